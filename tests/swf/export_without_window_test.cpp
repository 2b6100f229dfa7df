// The SWF export of a project on its own: no document, no main window and no
// application object in the process, only a project set as the one the model
// works on, exported through the project's export entry in a run of its own.
// The file is read back: its header, its frames and the shapes of a tween.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/WinApp.h"
#include "export_hooks_kept.h"
#include "support/MessageLog.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportAS12.h"
#include "swf/SwfExportRun.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SwfExportWithoutWindow : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    NSidedShape* pDefinition = new NSidedShape("R1", 1);

    void SetUp() override
    {
        // Nothing of the window is in the process, before or after.
        ASSERT_EQ(QxGetDocument(), nullptr);
        ASSERT_EQ(QxGetMainFrame(), nullptr);
        ASSERT_EQ(AfxGetApp(), nullptr);
        ASSERT_EQ(QxGetZivApp(), nullptr);
        QxMainWindow() = QxMainWindowState();
        qxtest::Messages().Clear();
        // The kinds that export themselves, as the program installs them.
        QxInstallMediaExportHooks();
        QxInstallSymbolExportHooks();
        QxInstallFontExportHooks();
        QxInstallClipExportHooks();
        QxInstallPreloaderExportHooks();
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        project.m_nMovieWidth = 550;
        project.m_nMovieHeight = 400;
        project.m_nFrameRate = 12;
        project.m_bCompressSwf = 0;
        QxSetProject(&project);
        pMovie->AddShapeParent(pDefinition);
    }
    void TearDown() override
    {
        EXPECT_EQ(QxGetDocument(), nullptr);
        EXPECT_EQ(QxGetMainFrame(), nullptr);
        EXPECT_EQ(AfxGetApp(), nullptr);
        EXPECT_EQ(CSwfExportRun::Of(&project), nullptr);
        QxSetProject(nullptr);
        QxMainWindow() = QxMainWindowState();
        delete pMovie;
    }

    // A key frame of the tween count holding a 100 x 50 rectangle of the
    // definition at (x, 30); the later key frames hold copies of the first
    // frame's shape, as the editor makes them.
    void AddKeyFrame(int tweens, float x)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pFrame->SetTweenCountRaw(tweens);
        ShapeByFrame* pShape = nullptr;
        if (pMovie->GetKeyFrameCount() > 0)
            if (ShapeByFrame* pFirst = pMovie->GetKeyFrame(0)->FindShapeByParent(pDefinition))
                pShape = pFirst->CloneFrame();
        if (!pShape) {
            pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        }
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(30);
        pMovie->AddKeyFrame(pFrame);
        ASSERT_TRUE(pFrame->AddShape(pShape));
    }
};

// Two key frames, the first with 4 tween frames, the rectangle moving from
// x = 0 to x = 50: six frames, each with a DefineShape3 of the frame's
// position placed at depth 1, at version 6 as the settings fix it.
TEST_F(SwfExportWithoutWindow, TweenedShapeExportsAtVersion6AndReadsBack)
{
    AddKeyFrame(4, 0);
    AddKeyFrame(0, 50);
    project.m_nSwfVersion = 6;
    const std::string path = scratch.File("alone.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE));
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();

    // The independent reader reads the file whole: the header, and per
    // frame a DefineShape3 of the frame's position, placed at depth 1, each
    // 10 pixels (200 twips) further right than the one before.
    const std::vector<BYTE> bytes = swftest::ReadAll(path);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.Version"), "6");
    EXPECT_EQ(read.Get("header.FrameCount"), "6");
    const int count = std::stoi(read.Get("tags"));
    std::vector<std::string> names;
    std::vector<int> moves;
    for (int i = 0; i < count; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string name = read.Get(tag);
        names.push_back(name.substr(0, name.find('/')));
        if (names.back() == "DefineShape3")
            moves.push_back(std::stoi(read.Get(tag + ".Shapes.ShapeRecords[0].MoveDeltaX")));
        if (names.back() == "PlaceObject2") {
            EXPECT_EQ(read.Get(tag + ".Depth"), "1") << i;
        }
    }
    const auto countOf = [&names](const char* name) { return std::count(names.begin(), names.end(), name); };
    EXPECT_EQ(countOf("ShowFrame"), 6);
    EXPECT_EQ(countOf("DefineShape3"), 6);
    EXPECT_EQ(countOf("PlaceObject2"), 6);
    ASSERT_EQ(moves.size(), 6u);
    for (size_t j = 0; j < moves.size(); ++j)
        EXPECT_EQ(moves[j] - moves[0], 200 * static_cast<int>(j)) << j;

    // A second export of the project in the same process writes the same bytes.
    const std::string again = scratch.File("again.swf");
    ASSERT_TRUE(QxExportProjectSwf(project, again.c_str(), FALSE, TRUE, FALSE));
    EXPECT_EQ(swftest::ReadAll(again), bytes);
}

} // namespace
