// A compressed save made on one thread, on two or on eight is the plain
// save's text once expanded by gzip itself, and opens again; the files made
// on more than one thread are the same bytes whatever their count.
#include "file/ZivFile.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace qxtest;

namespace {

// The file expanded by the system's gzip; "(failed)" when gzip refuses it.
std::string Gunzip(const std::string& path)
{
    std::string text;
    FILE* pipe = popen(("gzip -dc '" + path + "'").c_str(), "r");
    if (!pipe)
        return "(failed)";
    char chunk[65536];
    size_t count = 0;
    while ((count = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        text.append(chunk, count);
    return pclose(pipe) == 0 ? text : "(failed)";
}

struct SaveThreadsKept
{
    ~SaveThreadsKept() { ZivSetSaveThreads(0); }
};

TEST(CompressedSave, EveryThreadCountExpandsToThePlainSave)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("compressed_save_threads");
    TestDocument built;
    // Enough key frames for several blocks of the compressor.
    BuildProject(*built.doc, 900);
    built.doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(built.doc->OnSave((folder + "/plain.ziv").c_str(), 0), 1);
    const std::string plain = ReadBytes(folder + "/plain.ziv");
    ASSERT_GT(plain.size(), 4u * 128 * 1024);

    std::string blocks, oneStream;
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const std::string path = folder + "/c" + std::to_string(threads) + ".ziv";
        ZivSetSaveThreads(threads);
        QxSetDocument(built.doc.get());
        built.doc->m_bSaveCompressed = TRUE;
        ASSERT_EQ(built.doc->OnSave(path.c_str(), 0), 1);
        EXPECT_TRUE(Gunzip(path) == plain);
        const std::string bytes = ReadBytes(path);
        EXPECT_LT(bytes.size(), plain.size() / 4);
        if (threads == 1)
            oneStream = bytes;
        else {
            EXPECT_TRUE(bytes != oneStream) << "not compressed in blocks";
            if (blocks.empty())
                blocks = bytes;
            EXPECT_TRUE(bytes == blocks) << "the blocks depend on the thread count";
        }
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1);
        EXPECT_EQ(reopened.doc->GetKeyFrameCount(), 900);
    }
}

} // namespace
