// The compressing stream buffer of a compressed save: whatever the amount
// written (nothing, less than a buffer, exactly one, several and a part),
// the gzip file reads back as the bytes written; a file that takes no bytes
// fails the stream whether the bytes fit in one buffer or not.
#include "file/GzStreamBuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kBufferSize = 64;

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    unsigned seed = 7;
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 17);
    }
    return bytes;
}

std::string ReadBack(const CString& path)
{
    CGzFile in;
    if (!in.Open(path, "rb"))
        return "(not readable)";
    std::string bytes;
    char chunk[100];
    int count = 0;
    while ((count = in.Read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<size_t>(count));
    return count < 0 ? "(damaged)" : bytes;
}

class GzStreamBufTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/qx-gzbuf-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string m_folder;
};

TEST_F(GzStreamBufTest, WhatIsWrittenReadsBack)
{
    for (size_t size : {size_t(0), size_t(10), size_t(kBufferSize - 1), size_t(kBufferSize),
                        size_t(kBufferSize + 1), size_t(5 * kBufferSize + 7)}) {
        SCOPED_TRACE(size);
        const CString path = CString(m_folder.c_str()) + "/out.gz";
        const std::string bytes = Pattern(size);
        CGzFile gz;
        ASSERT_TRUE(gz.Open(path, "wb9"));
        {
            CGzStreamBuf buffer(gz, kBufferSize);
            std::ostream out(&buffer);
            // Partly a character at a time, partly in blocks, as records are written.
            const size_t half = size / 2;
            for (size_t i = 0; i < half; ++i)
                out.put(bytes[i]);
            out.write(bytes.data() + half, static_cast<std::streamsize>(size - half));
            out.flush();
            EXPECT_TRUE(out.good());
        }
        ASSERT_EQ(gz.Close(), ZLIB_OK);
        EXPECT_EQ(ReadBack(path), bytes);
    }
}

TEST_F(GzStreamBufTest, AFileThatTakesNothingFailsTheStream)
{
    for (size_t size : {size_t(10), size_t(5 * kBufferSize + 7)}) {
        SCOPED_TRACE(size);
        CGzFile gz; // never opened: every write fails
        CGzStreamBuf buffer(gz, kBufferSize);
        std::ostream out(&buffer);
        const std::string bytes = Pattern(size);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        EXPECT_FALSE(out.good());
    }
}

} // namespace
