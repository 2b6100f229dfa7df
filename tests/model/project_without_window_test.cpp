// The shapes work on a project of their own: no document, no main window
// and no application object in the process, only a project set as the one
// the model works on. What the shapes used to ask of the document (the
// current movie's lists) and of the main window (the selection scope) they
// now have from the project and from the published window state.
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <gtest/gtest.h>

namespace {

struct ProjectWithoutWindow : ::testing::Test
{
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    NSidedShape* pDefinition = new NSidedShape("R1", 1);

    void SetUp() override
    {
        ASSERT_EQ(QxGetDocument(), nullptr);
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
