// The shapes work on a project of their own: no document, no main window
// and no application object in the process, only a project set as the one
// the model works on. What the shapes used to ask of the document (the
// current movie's lists) and of the main window (the selection scope) they
// now have from the project and from the published window state.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ProjectWithoutWindow : ::testing::Test
{
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    NSidedShape* pDefinition = new NSidedShape("R1", 1);

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        QxSetProject(&project);
        QxMainWindow() = QxMainWindowState();
        pMovie->AddShapeParent(pDefinition);
    }
    void TearDown() override
    {
        QxSetProject(nullptr);
        QxMainWindow() = QxMainWindowState();
        delete pMovie;
    }

    // A filled rectangle of the definition in a new key frame of the movie.
    NSidedByFrame* AddRectangleFrame()
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pMovie->AddKeyFrame(pFrame);
        auto* pShape = new NSidedByFrame(pDefinition, RGB(200, 40, 40), 1, RGB(0, 0, 255), 1);
        for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        EXPECT_TRUE(pFrame->AddShape(pShape));
        return pShape;
    }
};

TEST_F(ProjectWithoutWindow, ADrawnShapeBecomesASymbolListedInTheProjectsMovie)
{
    NSidedByFrame* pShape = AddRectangleFrame();
    pShape->Select();
    const int nShapeParents = pMovie->GetShapeParentCount();
    BOOL bAsk = 0;
    int answer = 0;
    ShapeByFrame* pInstance = pShape->ConvertSelectedToSymbol(&bAsk, &answer);
    ASSERT_NE(pInstance, nullptr);
    EXPECT_TRUE(pInstance->IsNonText());
    EXPECT_EQ(pMovie->GetSymbolGlyphParentCount(), 1);
    EXPECT_EQ(pMovie->GetGlyphHolderCount(), 1);
    EXPECT_EQ(pMovie->GetShapeParentCount(), nShapeParents + 1);
    EXPECT_EQ(pMovie->FindShapeParent(pInstance->GetParentShape()), nShapeParents);
    delete pInstance;
}

// What the model refuses or asks goes to the run's report with its words and
// buttons, no box is shown, and the answer of a question takes its branch.
TEST_F(ProjectWithoutWindow, RefusalsAndQuestionsGoToTheRunsReport)
{
    struct Case
    {
        std::vector<int> answers;
        bool bEverywhere;   // the definition's shapes in the other frames become instances too
    };
    for (const Case& c : {Case{{}, true}, Case{{IDOK, IDOK, IDNO}, false}}) {
        NSidedByFrame* pShape = AddRectangleFrame();
        CKeyFrame* pFrame = pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1);
        AddRectangleFrame();
        CKeyFrame* pOther = pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1);
        CScriptedAsker asker(c.answers);
        CRunReport report(&asker);
        ShapeByFrame* pInstance = nullptr;
        int answer = 0;
        {
            CRunScope scope(report);
            EXPECT_FALSE(pFrame->Undo(1));
            // A second shape of the frame's one definition is refused.
            NSidedByFrame second(pDefinition, RGB(0, 0, 0), 1, RGB(0, 0, 0), 1);
            EXPECT_FALSE(pFrame->AddShape(&second));
            pShape->Select();
            BOOL bAsk = 1;
            pInstance = pShape->ConvertSelectedToSymbol(&bAsk, &answer);
        }
        ASSERT_NE(pInstance, nullptr);
        delete pInstance;
        EXPECT_EQ(answer, c.bEverywhere ? IDYES : IDNO);
        EXPECT_EQ(pOther->GetShape(0)->IsNonText() != 0, c.bEverywhere);
        const std::vector<ReportEntry>& told = report.GetEntries();
        ASSERT_EQ(told.size(), 3u) << report.Text();
        EXPECT_EQ(told[0].text, QxLoadText(2178));
        EXPECT_EQ(told[1].text, QxLoadText(2177));
        EXPECT_EQ(told[1].severity, ReportSeverity::kError);
        EXPECT_EQ(told[2].text, QxLoadText(2886));
        EXPECT_EQ(told[2].type, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(told[2].answer, answer);
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
}

TEST_F(ProjectWithoutWindow, RecordedSelectionsFollowThePublishedScope)
{
    // The same definition in three key frames; the one in the middle frame,
    // the current frame, was selected by a selection command.
    struct Case
    {
        int nScope;
        bool bFirstSelected, bLastSelected;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, false, true}};
    NSidedByFrame* shapes[3] = {AddRectangleFrame(), AddRectangleFrame(), AddRectangleFrame()};
    QxMainWindow().nCurrentKeyFrame = pMovie->GetKeyFrameCount() - 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nScope);
        for (NSidedByFrame* p : shapes)
            p->Deselect();
        pDefinition->m_bSelectedAll = 0;
        pDefinition->m_bSelectionChanged = 1;
        QxMainWindow().nSelectionScope = c.nScope;
        EXPECT_TRUE(shapes[1]->RecordSelectionChanges(0));
        EXPECT_TRUE(shapes[1]->IsSelected());
        EXPECT_EQ(shapes[0]->IsSelected() != 0, c.bFirstSelected);
        EXPECT_EQ(shapes[2]->IsSelected() != 0, c.bLastSelected);
    }
}

} // namespace
