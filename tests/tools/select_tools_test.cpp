// The object and point selection tools, driven through the real canvas view
// with mouse and key events as the user gives them: clicks and Shift-clicks
// follow the stacking order, a rubber band selects what it encloses, a drag
// is one undo step "Move" (in every key frame of the scope after one
// question), undo and redo give back the key frames record for record,
// points are picked, dragged and nudged, and an edge drag of the movie
// frame resizes the movie as an undoable edit.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "support/MessageLog.h"
#include "tools/ToolWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace MainFrameIds;

constexpr UINT kUndo = 57643, kRedo = 57644;

class SelectToolsTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        Redraw();
    }

    // A rectangle (model units) on a definition of its own, in every key
    // frame given, above the objects there; answers the definition.
    CShapeParent* AddRect(const char* name, int x, int y, int w, int h, std::vector<int> frames = {0})
    {
        auto* pDef = new NSidedShape(name, 1);
        m_pDoc->AddShapeParent(pDef);
        // The later key frames hold copies that share the first one's
        // vertices, as a new key frame's copy of the shapes does.
        NSidedByFrame* pFirst = nullptr;
        for (int f : frames) {
            NSidedByFrame* pShape = nullptr;
            if (!pFirst) {
                pShape = pFirst = new NSidedByFrame(pDef, RGB(200, 40, 40), 0, RGB(0, 0, 0), 1);
                for (auto [vx, vy] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}})
                    pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            } else {
                pShape = static_cast<NSidedByFrame*>(pFirst->CloneFrame());
            }
            pShape->SetXTranslate(static_cast<float>(x));
            pShape->SetYTranslate(static_cast<float>(y));
            EXPECT_TRUE(m_pDoc->GetKeyFrame(f)->AddShape(pShape));
        }
        return pDef;
    }
    CKeyFrame* Key(int i = 0) const { return m_pDoc->GetKeyFrame(i); }
    ShapeByFrame* Shape(int frame, CShapeParent* pDef) const { return Key(frame)->FindShapeByParent(pDef); }


    void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) { m_w->Click(p, mods); }
    // The button held past the view's hold time, when the tool started it
    // (the point tool keeps none: nothing to wait for).
    void WaitForHold()
    {
        QElapsedTimer clock;
        clock.start();
        while (m_pView->m_nHoldTimer != 0 && !m_pView->m_bHoldElapsed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Press, hold, the moves in equal steps to the end (the last one stops
    // short of the release with bKeepHeld), release.
    void Drag(QPoint from, QPoint to, int moves, Qt::KeyboardModifiers mods = Qt::NoModifier, bool bKeepHeld = false)
    {
        m_w->Mouse(QEvent::MouseButtonPress, from, mods);
        WaitForHold();
        for (int i = 1; i <= moves; ++i)
            m_w->Mouse(QEvent::MouseMove, from + (to - from) * i / moves, mods);
        if (bKeepHeld)
            return;
        m_w->Mouse(QEvent::MouseButtonRelease, to, mods);
        qxtest::Pump();
    }
    bool ChooseMenu(UINT nID) { return m_w->ChooseMenu(nID); }
    // The canvas as the window shows it.
    std::vector<DWORD> WindowPixels() const
    {
        const CDibSection& image = m_pView->GetWindowImage();
        return std::vector<DWORD>(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    }
    std::string SavedBytes() const { return m_w->FrameRecords(); }
    // The labels of the key frame's undo steps, oldest first.
    std::vector<std::string> UndoLabels(int frame = 0) const
    {
        std::vector<std::string> labels;
        for (int i = 0; i < Key(frame)->GetUndoCount(); ++i)
            labels.emplace_back(static_cast<const char*>(Key(frame)->GetUndoModAt(i)->m_strLabel));
        return labels;
    }

};

// --- object selection ----------------------------------------------------------

TEST_F(SelectToolsTest, ClickAndShiftClickFollowTheStackingOrder)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    CShapeParent* pLower = AddRect("Lower", 40, 40, 100, 80);
    CShapeParent* pUpper = AddRect("Upper", 90, 70, 100, 80);
    Redraw();
    const QPoint overlap = At(110, 100), lowerOnly = At(50, 50), empty = At(300, 250);
    struct Case
    {
        const char* what;
        bool upperBefore, lowerBefore;
        QPoint at;
        bool shift;
        bool upperAfter, lowerAfter;
    } cases[] = {
        {"a click on two stacked objects picks the upper", false, false, overlap, false, true, false},
        {"a second click keeps the upper", true, false, overlap, false, true, false},
        {"Shift swaps the selected upper for the lower", true, false, overlap, true, false, true},
        {"Shift adds the object under the pointer", true, false, lowerOnly, true, true, true},
        {"Shift takes a selected object away", true, true, lowerOnly, true, true, false},
        {"a click on empty canvas unselects everything", true, true, empty, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape(0, pUpper)->Deselect();
        Shape(0, pLower)->Deselect();
        if (c.upperBefore)
            Shape(0, pUpper)->Select();
        if (c.lowerBefore)
            Shape(0, pLower)->Select();
        m_pFrame->m_bObjectsSelected = c.upperBefore || c.lowerBefore;
        Click(c.at, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(c.upperAfter, Shape(0, pUpper)->IsSelected() != 0);
        EXPECT_EQ(c.lowerAfter, Shape(0, pLower)->IsSelected() != 0);
        EXPECT_EQ(c.upperAfter || c.lowerAfter, m_pFrame->m_bObjectsSelected != 0);
    }
}

TEST_F(SelectToolsTest, ANewClickKeepsTheSelectionBeforeItForLastSelection)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    CShapeParent* pLower = AddRect("Lower", 40, 40, 100, 80);
    CShapeParent* pUpper = AddRect("Upper", 200, 40, 60, 60);
    Redraw();
    Click(At(50, 50));
    ASSERT_TRUE(Shape(0, pLower)->IsSelected());
    // Picking another object remembers the one before it...
    Click(At(220, 60));
    ASSERT_TRUE(Shape(0, pUpper)->IsSelected());
    ASSERT_FALSE(Shape(0, pLower)->IsSelected());
    // ...and Objects > Last Selection gives it back.
    ASSERT_TRUE(ChooseMenu(32991));
    EXPECT_TRUE(Shape(0, pLower)->IsSelected());
    EXPECT_FALSE(Shape(0, pUpper)->IsSelected());
}

TEST_F(SelectToolsTest, RubberBandSelectsWhatItEnclosesAndANarrowBandIsAClick)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    CShapeParent* pLeft = AddRect("Left", 20, 20, 60, 40);
    CShapeParent* pRight = AddRect("Right", 150, 20, 60, 40);
    CShapeParent* pHidden = AddRect("Hidden", 30, 80, 30, 30);
    Redraw();
    Shape(0, pHidden)->Select();
    pHidden->m_bVisible = 0;

    // Around the left object and across half of the right one.
    Drag(At(5, 5), At(180, 140), 4);
    EXPECT_TRUE(Shape(0, pLeft)->IsSelected());
    EXPECT_FALSE(Shape(0, pRight)->IsSelected());
    EXPECT_FALSE(Shape(0, pHidden)->IsSelected()) << "a hidden object is always unselected";

    // With Shift a band around the selected object takes it away and
    // leaves the rest.
    Shape(0, pRight)->Select();
    Drag(At(5, 5), At(100, 70), 3, Qt::ShiftModifier);
    EXPECT_FALSE(Shape(0, pLeft)->IsSelected());
    EXPECT_TRUE(Shape(0, pRight)->IsSelected());

    // A band only 2 units wide is a click at the release point: on the
    // left object it selects that one alone.
    const QPoint start = At(40, 5);
    Drag(start, QPoint(start.x() + 2, At(40, 30).y()), 3);
    EXPECT_TRUE(Shape(0, pLeft)->IsSelected());
    EXPECT_FALSE(Shape(0, pRight)->IsSelected());
}

TEST_F(SelectToolsTest, DragIsOneMoveStepAndUndoRedoGiveBackTheRecords)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    CShapeParent* pDef = AddRect("Box", 40, 40, 60, 40);
    Redraw();
    Click(At(60, 60));
    ASSERT_TRUE(Shape(0, pDef)->IsSelected());
    const std::string before = SavedBytes();
    const size_t steps = UndoLabels().size();

    Drag(At(60, 60), At(90, 80), 10);
    EXPECT_FLOAT_EQ(70.0f, Shape(0, pDef)->GetX());
    EXPECT_FLOAT_EQ(60.0f, Shape(0, pDef)->GetY());
    std::vector<std::string> labels = UndoLabels();
    ASSERT_EQ(steps + 1, labels.size()) << "ten moves make one step";
    EXPECT_EQ("Move", labels.back());
    const std::string moved = SavedBytes();
    EXPECT_NE(before, moved);

    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(before, SavedBytes());
    ASSERT_TRUE(ChooseMenu(kRedo));
    EXPECT_EQ(moved, SavedBytes());
}

TEST_F(SelectToolsTest, APressOnAnUnselectedObjectSelectsItAndTheSameDragMovesIt)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    CShapeParent* pSelected = AddRect("Selected", 200, 40, 40, 40);
    CShapeParent* pDef = AddRect("Box", 40, 40, 60, 40);
    Redraw();
    Click(At(210, 50));
    ASSERT_TRUE(Shape(0, pSelected)->IsSelected());
    const size_t steps = UndoLabels().size();

    // No click first: the press picks the box, the drag moves it alone.
    Drag(At(60, 60), At(90, 80), 10);
    EXPECT_TRUE(Shape(0, pDef)->IsSelected());
    EXPECT_FALSE(Shape(0, pSelected)->IsSelected());
    EXPECT_FLOAT_EQ(70.0f, Shape(0, pDef)->GetX());
    EXPECT_FLOAT_EQ(60.0f, Shape(0, pDef)->GetY());
    EXPECT_FLOAT_EQ(200.0f, Shape(0, pSelected)->GetX());
    std::vector<std::string> labels = UndoLabels();
    ASSERT_EQ(steps + 1, labels.size());
    EXPECT_EQ("Move", labels.back());

    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_FLOAT_EQ(40.0f, Shape(0, pDef)->GetX());
    EXPECT_FLOAT_EQ(40.0f, Shape(0, pDef)->GetY());

    // A locked object is not picked by the press: the drag draws a band.
    Click(At(300, 250));
    pDef->m_bLocked = 1;
    Drag(At(60, 60), At(90, 80), 10);
    EXPECT_FALSE(Shape(0, pDef)->IsSelected());
    EXPECT_FLOAT_EQ(40.0f, Shape(0, pDef)->GetX());
}

// A drag step paints again only where the object was and is, and what the
// window then shows is what a paint of the whole canvas shows. A frame
// holding an object whose paint reaches past its bounds (a drop shadow) is
// painted whole at every step.
TEST_F(SelectToolsTest, DragStepPaintsOnlyWhatChangedWithTheSamePixelsAsAFullPaint)
{
    constexpr UINT kZoomIn = 4149;
    struct Case
    {
        const char* what;
        bool zoomIn;        // the step at zoom 2, zoomed by the zoom tool
        int border;         // border width of every object
        bool shadow;        // one object under the dragged one casts a shadow
        bool comb;          // narrow objects right of the drag, one a unit
        bool partOnly;      // the step paints part of the window
    } cases[] = {
        {"plain outlines", false, 1, false, false, true},
        {"thick borders, zoomed in", true, 4, false, true, true},
        {"a drop shadow in the frame", false, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a new window.
        TearDown();
        SetUp();
        if (c.zoomIn) {
            ASSERT_TRUE(ChooseMenu(kZoomIn));
            Click(At(100, 90));
        }
        ASSERT_TRUE(ChooseMenu(kSelectObjects));
        EXPECT_EQ(c.zoomIn, m_pFrame->m_fZoom > 1.0f);
        std::vector<CShapeParent*> backs;
        for (int i = 0; i < 12; ++i)
            backs.push_back(AddRect(("Back" + std::to_string(i)).c_str(), 10 + 25 * i, 20 + 15 * (i % 4), 70, 50));
        // Right of where the drag ends, flat objects one above the other
        // whose left edges lie one unit apart: whichever lies just outside
        // the repainted part still reaches into it with its border.
        for (int k = 0; c.comb && k < 15; ++k)
            backs.push_back(AddRect(("Comb" + std::to_string(k)).c_str(), 172 + k, 52 + 6 * k, 20, 4));
        CShapeParent* pDef = AddRect("Box", 60, 60, 60, 40);
        for (CShapeParent* p : backs)
            Shape(0, p)->SetBorderThickness(c.border);
        Shape(0, pDef)->SetBorderThickness(c.border);
        if (c.shadow) {
            backs[3]->SetShadow(1);
            backs[3]->SetShadowX(6);
            backs[3]->SetShadowY(6);
        }
        Redraw();
        Click(At(80, 80));
        ASSERT_TRUE(Shape(0, pDef)->IsSelected());
        Redraw();
        CRect client;
        m_pView->GetClientRect(client);
        ASSERT_EQ(client, m_pView->GetLastPaintArea());
        const std::vector<DWORD> before = WindowPixels();

        Drag(At(80, 80), At(130, 110), 5, Qt::NoModifier, true);
        qxtest::Pump();
        const CRect painted = m_pView->GetLastPaintArea();
        if (c.partOnly) {
            EXPECT_FALSE(painted.IsRectEmpty());
            EXPECT_LT(painted.Width() * painted.Height(), client.Width() * client.Height() / 2)
                << "painted " << painted.left << "," << painted.top << " " << painted.Width() << "x"
                << painted.Height();
        } else {
            EXPECT_EQ(client, painted);
        }
        const std::vector<DWORD> stepped = WindowPixels();
        EXPECT_TRUE(before != stepped) << "the step shows the move";
        Redraw();
        EXPECT_EQ(client, m_pView->GetLastPaintArea());
        const std::vector<DWORD> full = WindowPixels();
        ASSERT_EQ(full.size(), stepped.size());
        size_t differ = 0;
        for (size_t k = 0; k < full.size(); ++k)
            differ += full[k] != stepped[k];
        EXPECT_EQ(0u, differ) << "pixels that differ from a full paint";
        m_w->Mouse(QEvent::MouseButtonRelease, At(130, 110));
        qxtest::Pump();
        EXPECT_FLOAT_EQ(110.0f, Shape(0, pDef)->GetX());
    }
}

// The canvas keeps its last paint for the same key frame, origin, zoom and
// size only: a paint of part of the window after the stage moved paints
// the whole canvas.
TEST_F(SelectToolsTest, APaintOfPartOfTheWindowAfterTheStageMovedPaintsTheWholeCanvas)
{
    AddRect("Box", 60, 60, 60, 40);
    Redraw();
    m_pFrame->m_ptPanPosition.Offset(7, 5);
    m_pFrame->UpdateScrollOrigin();
    m_pView->InvalidateRect(CRect(10, 10, 200, 200), FALSE);
    qxtest::Pump();
    CRect client;
    m_pView->GetClientRect(client);
    EXPECT_EQ(client, m_pView->GetLastPaintArea());
    const std::vector<DWORD> shown = WindowPixels();
    Redraw();
    EXPECT_TRUE(shown == WindowPixels()) << "the window shows the canvas at the new place";
}

TEST_F(SelectToolsTest, AllFramesDragMovesEveryKeyFrameAfterOneYesWithOneChangeNumber)
{
    m_w->MakeFrames(3);
    CShapeParent* pDef = AddRect("Box", 40, 40, 60, 40, {0, 1, 2});
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    ASSERT_TRUE(ChooseMenu(kScopeAllFrames));
    ASSERT_EQ(1, m_pFrame->m_nSelectionScope);
    Redraw();
    Click(At(60, 60));
    for (int f = 0; f < 3; ++f)
        ASSERT_TRUE(Shape(f, pDef)->IsSelected()) << f;

    qxtest::Messages().Clear();
    qxtest::Messages().QueueAnswer(IDYES);
    Drag(At(60, 60), At(80, 70), 10);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString("Are you sure you want to change other frames?"), qxtest::Messages().Last());
    const int number = Key(0)->GetModEditNumber();
    EXPECT_NE(0, number);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ("Move", UndoLabels(f).back());
        EXPECT_EQ(number, Key(f)->GetModEditNumber());
        EXPECT_FLOAT_EQ(60.0f, Shape(f, pDef)->GetX());
        EXPECT_FLOAT_EQ(50.0f, Shape(f, pDef)->GetY());
    }
}

TEST_F(SelectToolsTest, MovieFrameEdgeDragResizesTheMovieAsAnUndoableEdit)
{
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    AddRect("Box", 40, 40, 60, 40);
    Redraw();
    m_pDoc->SetModifiedFlag(FALSE);
    const std::string before = SavedBytes();
    m_pDoc->SetModifiedFlag(FALSE);
    const CRect frame = m_pFrame->m_rcMovieFrame;
    const int mid = (frame.top + frame.bottom) / 2;
    // The right edge 10 units outward at zoom 1: 20 pixels wider.
    Drag(QPoint(frame.right, mid), QPoint(frame.right + 10, mid), 5);
    EXPECT_EQ(420, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(300, m_pDoc->m_nMovieHeight);
    EXPECT_TRUE(m_pDoc->IsModified());

    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(400, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(before, SavedBytes());
    ASSERT_TRUE(ChooseMenu(kRedo));
    EXPECT_EQ(420, m_pDoc->m_nMovieWidth);

    // The size stays within its limits however far the edge goes.
    const CRect now = m_pFrame->m_rcMovieFrame;
    Drag(QPoint(now.left, mid), QPoint(now.left + 2000, mid), 2);
    EXPECT_EQ(10, m_pDoc->m_nMovieWidth);
}

// --- point selection -------------------------------------------------------------

TEST_F(SelectToolsTest, PointsArePickedByClickAndBand)
{
    CShapeParent* pDef = AddRect("Box", 40, 40, 100, 60);
    Redraw();
    ASSERT_TRUE(ChooseMenu(kSelectPoints));
    ShapeByFrame* pShape = Shape(0, pDef);
    auto flagged = [&] {
        std::string s;
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            s += pShape->GetVertex(i)->IsFlagged() ? '1' : '0';
        return s;
    };
    Click(At(40, 40));
    EXPECT_EQ("1000", flagged());
    EXPECT_TRUE(m_pFrame->m_bPointsSelected);
    Click(At(140, 40), Qt::ShiftModifier);
    EXPECT_EQ("1100", flagged()) << "Shift adds";
    Click(At(140, 40), Qt::ShiftModifier);
    EXPECT_EQ("1000", flagged()) << "Shift toggles";
    Click(At(140, 100));
    EXPECT_EQ("0010", flagged()) << "a plain click keeps only the point hit";
    // A band around the bottom edge; a release 2 units across is a click.
    Drag(At(20, 80), At(160, 120), 3);
    EXPECT_EQ("0011", flagged());
    Drag(At(40, 0), At(42, 40), 3);
    EXPECT_EQ("1000", flagged());
    Click(At(300, 250));
    EXPECT_EQ("0000", flagged());
    EXPECT_FALSE(m_pFrame->m_bPointsSelected);
}

TEST_F(SelectToolsTest, PointDragMovesTheSelectionInOneStepAndAnUnselectedStartDrawsABand)
{
    CShapeParent* pDef = AddRect("Box", 40, 40, 100, 60);
    Redraw();
    ASSERT_TRUE(ChooseMenu(kSelectPoints));
    ShapeByFrame* pShape = Shape(0, pDef);
    Click(At(140, 40));
    const size_t steps = UndoLabels().size();
    Drag(At(140, 40), At(160, 30), 10);
    pShape = Shape(0, pDef);
    EXPECT_FLOAT_EQ(120.0f, pShape->GetVertex(1)->GetX());
    EXPECT_FLOAT_EQ(-10.0f, pShape->GetVertex(1)->GetY());
    EXPECT_FLOAT_EQ(0.0f, pShape->GetVertex(0)->GetX()) << "unselected points stay";
    ASSERT_EQ(steps + 1, UndoLabels().size());
    EXPECT_EQ("Move", UndoLabels().back());

    // From the unselected first point the drag is a band: nothing moves.
    Drag(At(40, 40), At(60, 110), 4);
    pShape = Shape(0, pDef);
    EXPECT_FLOAT_EQ(0.0f, pShape->GetVertex(0)->GetX());
    EXPECT_EQ(steps + 1, UndoLabels().size());
}

TEST_F(SelectToolsTest, PointDragLandsOnTheGridWhenItsSnapIsOn)
{
    CShapeParent* pDef = AddRect("Box", 40, 40, 100, 60);
    m_pFrame->m_bSnapToGrid = 1;
    m_pFrame->m_nGridSize = 10;
    Redraw();
    ASSERT_TRUE(ChooseMenu(kSelectPoints));
    Click(At(140, 40));
    // The grid's lines start at the stage's corner: the dragged point lands
    // on the line nearest to where the pointer took it (view pixels at zoom
    // 1, halves away from the grid's origin), in the shape's coordinates.
    ASSERT_FLOAT_EQ(m_pFrame->m_fZoom, 1.0f);
    const CPoint grid = m_pFrame->GetGridOrigin(), origin = m_pFrame->m_ptMovieOrigin;
    auto landing = [](int view, int line) {
        const int d = view - line;
        return line + 10 * static_cast<int>(d > 0 ? d / 10.0 + 0.5 : d / 10.0 - 0.5);
    };
    Drag(At(140, 40), At(154, 46), 7);
    ShapeByFrame* pShape = Shape(0, pDef);
    const float x = static_cast<float>(landing(origin.x + 154, grid.x) - origin.x - 40);
    const float y = static_cast<float>(landing(origin.y + 46, grid.y) - origin.y - 40);
    EXPECT_FLOAT_EQ(x, pShape->GetVertex(1)->GetX());
    EXPECT_FLOAT_EQ(y, pShape->GetVertex(1)->GetY());
    EXPECT_TRUE(x != 114.0f || y != 6.0f) << "the pointer fell on the grid: nothing shows the snap";
    EXPECT_EQ("Move", UndoLabels().back());

    // Without the snap the point goes where the pointer went.
    m_pFrame->m_bSnapToGrid = 0;
    Drag(At(40 + x, 40 + y), At(53 + x, 47 + y), 3);
    pShape = Shape(0, pDef);
    EXPECT_FLOAT_EQ(x + 13.0f, pShape->GetVertex(1)->GetX());
    EXPECT_FLOAT_EQ(y + 7.0f, pShape->GetVertex(1)->GetY());
}

TEST_F(SelectToolsTest, PointNudgeInAllFramesMovesThePointInEveryKeyFrame)
{
    m_w->MakeFrames(3);
    CShapeParent* pDef = AddRect("Box", 40, 40, 100, 60, {0, 1, 2});
    Redraw();
    ASSERT_TRUE(ChooseMenu(kSelectPointsAll));
    ASSERT_EQ(1, m_pFrame->m_nSelectionScope);
    Click(At(40, 40));
    ASSERT_TRUE(m_pFrame->m_bPointsSelected);
    qxtest::Messages().Clear();
    qxtest::Messages().QueueAnswer(IDYES);
    m_w->PressKey(Qt::Key_Right);
    m_w->PressKey(Qt::Key_Right);
    m_w->PressKey(Qt::Key_Down);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_FLOAT_EQ(2.0f, Shape(f, pDef)->GetVertex(0)->GetX());
        EXPECT_FLOAT_EQ(1.0f, Shape(f, pDef)->GetVertex(0)->GetY());
        EXPECT_FLOAT_EQ(100.0f, Shape(f, pDef)->GetVertex(1)->GetX());
    }
    EXPECT_LE(qxtest::Messages().Count(), 1u) << "one question for the run of keys";
}

} // namespace
