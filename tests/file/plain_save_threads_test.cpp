// A plain save formats its key frames on the cores, each piece of frames
// into memory of its own, written in their order: the file is the same
// bytes whatever the thread count, and the same as a save on one thread,
// which writes every frame in turn. The projects are the project
// benchmark's generated outlines at its sizes, and the same with a few key
// frames among them that are written in turn between the pieces (a shape
// with a skeleton). Every save is chosen from the window's File menu.
// The benchmark's projects are also held to the size and hash of the bytes
// their save has always written: a change to the formatting that changes a
// byte of a large file shows here.
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "platform/SafeFile.h"
#include "support/GeneratedOutlines.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qxtest;

namespace {

// The sizes and hashes of the benchmark's projects of 100 and 1,000 key
// frames, saved plain.
constexpr std::size_t kSize100 = 4004014;
constexpr std::uint64_t kHash100 = 10505441562907334324ull;
constexpr std::size_t kSize1000 = 39900055;
constexpr std::uint64_t kHash1000 = 5269817173306496246ull;

struct SaveThreadsKept
{
    ~SaveThreadsKept() { ZivSetSaveThreads(0); }
};

struct SaveWindow : DocumentWindow
{
    SaveWindow() { CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); }); }
    ~SaveWindow() { CFileDialog::SetResponder(nullptr); }
    bool SaveAs(const std::string& path)
    {
        Doc()->m_bSaveCompressed = 0;
        Choosers().QueuePath(path.c_str());
        return ChooseMenu(ID_FILE_SAVE_AS);
    }
};

std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(PlainSaveThreads, EveryThreadCountWritesTheBytesOfOneThread)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("plain_save_threads");
    struct Case
    {
        int keyFrames;
        bool bInTurn;   // a few key frames hold a shape with a skeleton
        // The bytes' size and hash as the save has always written them
        // (0: not held to them).
        std::size_t size;
        std::uint64_t hash;
    };
    for (const Case c : {Case{100, false, kSize100, kHash100}, Case{1000, false, kSize1000, kHash1000},
                         Case{1000, true, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.keyFrames) + (c.bInTurn ? " with frames written in turn" : ""));
        SaveWindow w;
        GeneratedOutlines g;
        g.nKeyFrames = c.keyFrames;
        BuildGeneratedOutlines(*w.Doc(), g);
        if (c.bInTurn) {
            auto* pDef = new NSidedShape("Boned", 1);
            w.Doc()->AddShapeParent(pDef);
            for (const int f : {0, 1, 2, 60, 61, 499, c.keyFrames - 1})
                AddOutline(*w.Doc(), w.Doc()->GetKeyFrame(f), pDef, 1, static_cast<float>(f));
        }
        std::string oneThread;
        for (const int threads : {1, 2, 3, 8}) {
            SCOPED_TRACE(threads);
            ZivSetSaveThreads(threads);
            const std::string path = folder + "/t" + std::to_string(threads) + ".ziv";
            ASSERT_TRUE(w.SaveAs(path));
            const std::string bytes = ReadBytes(path);
            if (threads == 1) {
                oneThread = bytes;
                // Pieces of frames for the threads to share.
                ASSERT_GT(bytes.size(), c.keyFrames * 30000u);
                if (c.size != 0) {
                    EXPECT_EQ(bytes.size(), c.size);
                    EXPECT_EQ(Fnv1a(bytes), c.hash) << "not the bytes the save has always written";
                }
            } else {
                EXPECT_TRUE(bytes == oneThread) << "differ from one thread's save";
            }
        }
        ZivSetSaveThreads(0);
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject((folder + "/t8.ziv").c_str()), 1);
        EXPECT_EQ(reopened.doc->GetKeyFrameCount(), c.keyFrames);
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().str();
    }
}

// A piece whose formatting tells of a problem (a shape whose definition
// the movie does not list) is written again on the save's thread, frame by
// frame, whichever thread formatted it (the save's own thread formats
// pieces too): the same bytes and the same messages for every thread count.
TEST(PlainSaveThreads, APieceThatTellsOfAProblemIsWrittenAgainInTurn)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("plain_save_threads_problem");
    SaveWindow w;
    GeneratedOutlines g;
    g.nKeyFrames = 300;
    BuildGeneratedOutlines(*w.Doc(), g);
    // Not added to the movie's definitions; its shapes go before it does.
    const std::unique_ptr<NSidedShape> pUnlisted = std::make_unique<NSidedShape>("Unlisted", 1);
    std::vector<std::pair<CKeyFrame*, NSidedByFrame*>> added;
    for (const int f : {3, 9, 10, 150, 299}) {
        CKeyFrame* pFrame = w.Doc()->GetKeyFrame(f);
        added.emplace_back(pFrame, AddOutline(*w.Doc(), pFrame, pUnlisted.get(), 0, static_cast<float>(f)));
    }
    struct ShapesGone
    {
        std::vector<std::pair<CKeyFrame*, NSidedByFrame*>>& added;
        ~ShapesGone()
        {
            for (auto [pFrame, pShape] : added)
                if (pFrame->RemoveShape(pShape))
                    delete pShape;
        }
    } shapesGone{added};
    std::string oneThread;
    std::vector<std::string> oneThreadMessages;
    for (const int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        ZivSetSaveThreads(threads);
        Messages().Clear();
        const std::string report = w.Doc()->GetBugReportPath().str();
        std::remove(report.c_str());
        const std::string path = folder + "/t" + std::to_string(threads) + ".ziv";
        w.SaveAs(path);
        const std::string bytes = ReadBytes(path);
        std::vector<std::string> told;
        for (const auto& message : Messages().Messages())
            told.push_back(message.text.str());
        // Each shape of the unlisted definition is reported once.
        const std::string reported = ReadBytes(report);
        int reports = 0;
        for (std::size_t at = reported.find("name = Unlisted"); at != std::string::npos;
             at = reported.find("name = Unlisted", at + 1))
            ++reports;
        EXPECT_EQ(reports, 5);
        if (threads == 1) {
            oneThread = bytes;
            oneThreadMessages = told;
            ASSERT_GT(bytes.size(), 300 * 30000u);
        } else {
            EXPECT_TRUE(bytes == oneThread) << "differ from one thread's save";
            EXPECT_EQ(told, oneThreadMessages);
        }
    }
}

// A save whose file fails part way (the disk full while the threads format
// the key frames) leaves the former file whole; the threads and their
// memory, kept for the next save, write the same bytes again then.
TEST(PlainSaveThreads, AFailedSaveLeavesTheFormerFileAndTheNextWritesTheSameBytes)
{
    struct WriteLimitKept
    {
        ~WriteLimitKept() { SafeFile::SetWriteLimitForTesting(-1); }
    } limitKept;
    const std::string folder = TestFolder("plain_save_threads_failed");
    const std::string path = folder + "/p.ziv";
    SaveWindow w;
    GeneratedOutlines g;
    g.nKeyFrames = 1000;
    BuildGeneratedOutlines(*w.Doc(), g);
    ASSERT_TRUE(w.SaveAs(path));
    const std::string former = ReadBytes(path);
    ASSERT_EQ(former.size(), kSize1000);
    for (const long long limit : {2LL << 20, 20LL << 20, static_cast<long long>(kSize1000) - 1}) {
        SCOPED_TRACE(limit);
        Messages().Clear();
        SafeFile::SetWriteLimitForTesting(limit);
        w.SaveAs(path);
        SafeFile::SetWriteLimitForTesting(-1);
        EXPECT_FALSE(Messages().Messages().empty()) << "a failed save tells it";
        EXPECT_TRUE(ReadBytes(path) == former) << "the former file changed";
    }
    Messages().Clear();
    ASSERT_TRUE(w.SaveAs(folder + "/again.ziv"));
    const std::string again = ReadBytes(folder + "/again.ziv");
    EXPECT_EQ(again.size(), kSize1000);
    EXPECT_EQ(Fnv1a(again), kHash1000);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().str();
}

} // namespace
