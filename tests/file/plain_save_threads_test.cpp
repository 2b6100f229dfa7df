// A plain save formats its key frames on the cores, each piece of frames
// into memory of its own, written in their order: the file is the same
// bytes whatever the thread count, and the same as a save on one thread,
// which writes every frame in turn. The projects are the project
// benchmark's generated outlines at its sizes, and the same with a few key
// frames among them that are written in turn between the pieces (a shape
// with a skeleton). Every save is chosen from the window's File menu.
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "support/GeneratedOutlines.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace qxtest;

namespace {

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

TEST(PlainSaveThreads, EveryThreadCountWritesTheBytesOfOneThread)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("plain_save_threads");
    struct Case
    {
        int keyFrames;
        bool bInTurn;   // a few key frames hold a shape with a skeleton
    };
    for (const Case c : {Case{100, false}, Case{1000, false}, Case{1000, true}}) {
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

} // namespace
