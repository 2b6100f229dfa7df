// Compressing a block at level 9 and inflating it again, with the failures
// a reader of damaged or oversized data meets.
#include "platform/Zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Compressed(const std::vector<BYTE>& data)
{
    ULONG length = ZlibCompressBound(static_cast<ULONG>(data.size()));
    std::vector<BYTE> out(length);
    EXPECT_EQ(ZlibCompress2(out.data(), &length, data.data(), static_cast<ULONG>(data.size()), 9), ZLIB_OK);
    out.resize(length);
    return out;
}

TEST(Zlib, RoundTripAndFailures)
{
    std::vector<BYTE> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>((i * 7) % 251);
    const std::vector<BYTE> packed = Compressed(data);
    ASSERT_LT(packed.size(), data.size());

    std::vector<BYTE> out;
    EXPECT_EQ(ZlibInflate(packed.data(), static_cast<ULONG>(packed.size()), out, 1 << 20), ZLIB_OK);
    EXPECT_EQ(out, data);

    struct Case { const char* name; std::vector<BYTE> input; ULONG max; int result; };
    std::vector<BYTE> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    std::vector<BYTE> garbage(64, 0x5A);
    const Case cases[] = {
        {"truncated", truncated, 1 << 20, ZLIB_DATA_ERROR},
        {"garbage", garbage, 1 << 20, ZLIB_DATA_ERROR},
        {"larger than allowed", packed, 50000, ZLIB_BUF_ERROR},
        {"empty", {}, 100, ZLIB_DATA_ERROR},
    };
    for (const Case& c : cases) {
        out.assign(3, 1);
        EXPECT_EQ(ZlibInflate(c.input.data(), static_cast<ULONG>(c.input.size()), out, c.max), c.result) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }

    // Too small an output area, and a bad level.
    ULONG small = 10;
    std::vector<BYTE> tiny(small);
    EXPECT_EQ(ZlibCompress2(tiny.data(), &small, data.data(), static_cast<ULONG>(data.size()), 9), ZLIB_BUF_ERROR);
    ULONG room = ZlibCompressBound(16);
    std::vector<BYTE> area(room);
    EXPECT_EQ(ZlibCompress2(area.data(), &room, data.data(), 16, 12), ZLIB_STREAM_ERROR);
}

// The compressors are kept from call to call: every call, after a failed
// one and after one at another level, makes exactly zlib's own bytes.
TEST(Zlib, KeptCompressorMakesZlibsBytes)
{
    std::vector<BYTE> text(300000);
    unsigned seed = 7;
    for (BYTE& b : text) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<BYTE>("abcde fghij\n"[(seed >> 16) % 12]);
    }
    auto expected = [&](size_t size, int level) {
        uLongf length = compressBound(static_cast<uLong>(size));
        std::vector<BYTE> out(length);
        EXPECT_EQ(compress2(out.data(), &length, text.data(), static_cast<uLong>(size), level), Z_OK);
        out.resize(length);
        return out;
    };
    struct Step { size_t size; int level; bool bFits; };
    const Step steps[] = {{text.size(), 9, true}, {1000, 9, true},  {text.size(), 9, false}, {5000, 9, true},
                          {0, 9, true},           {70000, 6, true}, {70000, 9, true},        {1, 1, true}};
    for (const Step& step : steps) {
        const std::vector<BYTE> want = expected(step.size, step.level);
        ULONG length = step.bFits ? ZlibCompressBound(static_cast<ULONG>(step.size)) : 100;
        std::vector<BYTE> out(length);
        const int result = ZlibCompress2(out.data(), &length, text.data(), static_cast<ULONG>(step.size), step.level);
        if (!step.bFits) {
            EXPECT_EQ(result, ZLIB_BUF_ERROR);
            continue;
        }
        ASSERT_EQ(result, ZLIB_OK) << step.size << " at " << step.level;
        out.resize(length);
        EXPECT_EQ(out, want) << step.size << " at " << step.level;
    }

    // A gzip file written in pieces of any size has the bytes of zlib's own
    // gzip writer, file after file.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qx-zlib-kept-test";
    std::filesystem::create_directories(folder);
    auto readAll = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    struct File { const char* mode; size_t size; size_t piece; };
    const File files[] = {{"wb9", text.size(), 65535}, {"wb9", text.size(), 1}, {"wb9", 0, 10},
                          {"wb", 40000, 3000},          {"w6b", 40000, 100000}, {"wb9", 12345, 4096}};
    for (const File& f : files) {
        const std::filesystem::path ours = folder / "ours.gz", theirs = folder / "theirs.gz";
        gzFile gz = gzopen(theirs.c_str(), f.mode);
        ASSERT_NE(gz, nullptr);
        if (f.size > 0) {
            ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(f.size)), static_cast<int>(f.size));
        }
        ASSERT_EQ(gzclose(gz), Z_OK);
        CGzFile file;
        ASSERT_TRUE(file.Open(CString(ours.c_str()), f.mode));
        for (size_t at = 0; at < f.size; at += f.piece) {
            const unsigned count = static_cast<unsigned>(std::min(f.piece, f.size - at));
            ASSERT_EQ(file.Write(text.data() + at, count), static_cast<int>(count));
        }
        EXPECT_EQ(file.Close(), ZLIB_OK);
        EXPECT_EQ(readAll(ours), readAll(theirs)) << f.mode << " " << f.size << " in pieces of " << f.piece;
        // And it reads back.
        CGzFile in;
        ASSERT_TRUE(in.Open(CString(ours.c_str()), "rb"));
        std::vector<BYTE> back(f.size + 1);
        EXPECT_EQ(in.Read(back.data(), static_cast<unsigned>(back.size())), static_cast<int>(f.size));
        back.resize(f.size);
        EXPECT_TRUE(std::equal(back.begin(), back.end(), text.begin()));
    }
    // A file that cannot be made fails the open.
    CGzFile none;
    EXPECT_FALSE(none.Open(CString((folder / "no-such-folder" / "x.gz").c_str()), "wb9"));
    EXPECT_FALSE(none.IsOpen());
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Written on several threads, a gzip file of any size, in pieces of any size,
// expands through zlib's own reader to the bytes written; a file whose
// writes fail (a full disk) fails its close.
TEST(Zlib, GzipFileInBlocksOnThreadsExpandsToTheBytesWritten)
{
    std::string text(1000000, '\0');
    unsigned seed = 11;
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        c = "abcde fghij\n"[(seed >> 16) % 12];
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qx-zlib-blocks-test.gz";
    struct Case { int threads; size_t size; size_t piece; };
    const Case cases[] = {{2, text.size(), 65535}, {8, text.size(), 1000}, {8, 0, 10},
                          {4, 128 * 1024, 128 * 1024}, {3, 128 * 1024 + 1, 7}, {2, 5000, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.size) + " bytes");
        CGzFile file;
        ASSERT_TRUE(file.Open(CString(path.c_str()), "wb9"));
        file.SetWriteThreads(c.threads);
        for (size_t at = 0; at < c.size; at += c.piece) {
            const unsigned count = static_cast<unsigned>(std::min(c.piece, c.size - at));
            ASSERT_EQ(file.Write(text.data() + at, count), static_cast<int>(count));
        }
        ASSERT_EQ(file.Close(), ZLIB_OK);
        gzFile in = gzopen(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string back(c.size + 1, '\0');
        EXPECT_EQ(gzread(in, back.data(), static_cast<unsigned>(back.size())), static_cast<int>(c.size));
        EXPECT_EQ(gzclose(in), Z_OK);
        back.resize(c.size);
        EXPECT_TRUE(back == text.substr(0, c.size));
    }
    std::filesystem::remove(path);

    if (std::filesystem::exists("/dev/full")) {
        CGzFile full;
        ASSERT_TRUE(full.Open("/dev/full", "wb9"));
        full.SetWriteThreads(8);
        for (size_t at = 0; at < text.size(); at += 65535)
            full.Write(text.data() + at, static_cast<unsigned>(std::min<size_t>(65535, text.size() - at)));
        EXPECT_NE(full.Close(), ZLIB_OK);
    }
}

} // namespace
