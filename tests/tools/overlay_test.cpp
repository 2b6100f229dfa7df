// The transform overlays as the author uses them: a Transforms command puts
// the overlay over the selection, the handles are dragged on the canvas with
// the real mouse, each move changes and repaints the current key frame, the
// release carries the change to the scope's other key frames, and every drag
// is one undo step.
#include "tools/OverlayWindow.h"
#include "platform/Cursor.h"
#include "tools/Overlay.h"
#include "tools/RotateOverlay.h"
#include "tools/TransformOverlays.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace overlay_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643;

using OverlayTest = qxtest::OverlayWindowTest;

TEST_F(OverlayTest, ScaleCornerDraggedTenRightGrowsAboutTheMiddleKeepingTheProportions)
{
    OpenBoxes("overlay_scale_corner", 1, 200, 100);
    auto* pScale = Start<CScaleOverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    const CRect bounds = pScale->GetBounds();
    ASSERT_EQ(200, bounds.Width());
    ASSERT_EQ(100, bounds.Height());
    const QPoint corner = Centre(pScale->m_rcHandles[CScaleOverlay::kCorner - 1]);
    EXPECT_EQ(QPoint(bounds.right, bounds.top), corner);
    const int mods = Frame(0)->GetModCount();

    PressAndMove(corner, corner + QPoint(10, 0));
    EXPECT_EQ(10, pScale->m_dRight);
    EXPECT_EQ(-10, pScale->m_dLeft);
    EXPECT_EQ(-4, pScale->m_dTop); // -5 + 0.5, truncated toward zero
    EXPECT_EQ(4, pScale->m_dBottom);
    EXPECT_FLOAT_EQ(-0.05f, pScale->m_fLeft);
    EXPECT_FLOAT_EQ(0.05f, pScale->m_fRight);
    EXPECT_FLOAT_EQ(-0.04f, pScale->m_fTop);
    EXPECT_FLOAT_EQ(0.04f, pScale->m_fBottom);
    // The frame already shows the change while the button is down.
    EXPECT_EQ(220, Box(0).Width());
    EXPECT_EQ(108, Box(0).Height());
    Release(corner + QPoint(10, 0));

    // One undo step for the whole drag; the box is measured anew and the
    // outline takes the drag.
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Scale"), Frame(0)->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(220, pScale->GetBounds().Width());
    EXPECT_EQ(108, pScale->GetBounds().Height());
    EXPECT_EQ(220, pScale->m_rcOutline.Width());
    EXPECT_EQ(0, pScale->m_dRight);
    EXPECT_EQ(0, m_pFrame->m_bDragging);
    EXPECT_EQ(static_cast<int>(kScaleOverlay), m_pFrame->m_nCurrentOverlay);
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(200, Box(0).Width());
    EXPECT_EQ(100, Box(0).Height());
}

TEST_F(OverlayTest, ScaleEdgeCannotPassTheOppositeHandle)
{
    OpenBoxes("overlay_scale_limit", 1, 200, 100);
    auto* pScale = Start<CScaleOverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    const QPoint right = Centre(pScale->m_rcHandles[CScaleOverlay::kRight - 1]);
    // First 50 to the left (allowed), then past the left handle (ignored).
    Mouse(QEvent::MouseButtonPress, right);
    Mouse(QEvent::MouseMove, right - QPoint(50, 0));
    Mouse(QEvent::MouseMove, right - QPoint(250, 0));
    EXPECT_EQ(-50, pScale->m_dRight);
    EXPECT_EQ(150, Box(0).Width());
    Release(right - QPoint(250, 0));
    EXPECT_EQ(150, Box(0).Width());
}

TEST_F(OverlayTest, ADoubleClickOnAHandleChangesNothingAndLeavesTheOverlayReady)
{
    OpenBoxes("overlay_double_click", 1, 200, 100);
    auto* pScale = Start<CScaleOverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    const QPoint right = Centre(pScale->m_rcHandles[CScaleOverlay::kRight - 1]);
    const int mods = Frame(0)->GetModCount();
    Mouse(QEvent::MouseButtonPress, right);
    Mouse(QEvent::MouseButtonRelease, right);
    Mouse(QEvent::MouseButtonDblClick, right);
    Mouse(QEvent::MouseButtonRelease, right);
    qxtest::PumpEvents();
    EXPECT_EQ(0, m_pFrame->m_bDragging);
    // No move, so no change of this frame and no step.
    EXPECT_EQ(mods, Frame(0)->GetModCount());
    EXPECT_EQ(200, Box(0).Width());
    // The next press and drag work as ever, as one step.
    Drag(right, right + QPoint(20, 0));
    EXPECT_EQ(220, Box(0).Width());
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
}

// The handle drags of slant, squish and perspective, each by the handle's
// place as the overlay drew it.
TEST_F(OverlayTest, SlantSquishAndPerspectiveTurnTheHandleOffsetIntoTheirParameters)
{
    OpenBoxes("overlay_handles", 1, 100, 100);

    auto* pSlant = Start<CSlantOverlay>(kSlantOverlay);
    ASSERT_NE(nullptr, pSlant);
    const QPoint top = Centre(pSlant->m_rcHandles[0]);
    PressAndMove(top, top + QPoint(10, 0));
    EXPECT_EQ(10, pSlant->m_dTop);
    EXPECT_FLOAT_EQ(0.12f, pSlant->m_fTop); // 10 x 1.2 / 100
    Release(top + QPoint(10, 0));
    // The committed outline keeps the slanted top edge.
    EXPECT_EQ(pSlant->GetBounds().left + 10, pSlant->m_xTL);
    EXPECT_EQ(CString("Slant"), Frame(0)->GetCurrentMod()->m_strLabel);

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    auto* pSquish = Start<CSquishOverlay>(kSquishOverlay);
    ASSERT_NE(nullptr, pSquish);
    const QPoint squishTop = Centre(pSquish->m_rcHandles[0]);
    PressAndMove(squishTop, squishTop + QPoint(0, 10));
    // The width becomes 10000 / 90 = 111.1: each side goes out by 5.56, rounded to 6.
    EXPECT_EQ(10, pSquish->m_dTop);
    EXPECT_EQ(-6, pSquish->m_dLeft);
    EXPECT_EQ(6, pSquish->m_dRight);
    EXPECT_FLOAT_EQ(0.1f, pSquish->m_fTop);
    EXPECT_FLOAT_EQ(-0.06f, pSquish->m_fLeft);
    Release(squishTop + QPoint(0, 10));
    EXPECT_EQ(CString("Squish"), Frame(0)->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(90, Box(0).Height());

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    auto* pPerspective = Start<CPerspectiveOverlay>(kPerspectiveOverlay);
    ASSERT_NE(nullptr, pPerspective);
    const QPoint pRight = Centre(pPerspective->m_rcHandles[3]);
    PressAndMove(pRight, pRight + QPoint(10, 0));
    EXPECT_EQ(10, pPerspective->m_dRight);
    EXPECT_FLOAT_EQ(0.2f, pPerspective->m_fRight); // 2 x 10 / 100
    EXPECT_FLOAT_EQ(0.5f, pPerspective->GetRelativeCentreX());
    Release(pRight + QPoint(10, 0));
    EXPECT_EQ(CString("Perspective"), Frame(0)->GetCurrentMod()->m_strLabel);
}

TEST_F(OverlayTest, RotatingFromRightOfTheCentreToStraightAboveShowsMinusNinetyDegrees)
{
    OpenBoxes("overlay_rotate", 1, 200, 100);
    auto* pRotate = Start<CRotateOverlay>(kRotateOverlay);
    ASSERT_NE(nullptr, pRotate);
    const QPoint c(static_cast<int>(pRotate->GetCentreX()), static_cast<int>(pRotate->GetCentreY()));
    const CRect before = SelectionBox(0);

    PressAndMove(c + QPoint(60, 0), c + QPoint(0, -60));
    EXPECT_EQ(CString("  Rotation: -90 degrees"), StatusText());
    // A quarter turn: the 200 x 100 box stands 100 x 200 about the same centre.
    EXPECT_NEAR(100, Box(0).Width(), 1);
    EXPECT_NEAR(200, Box(0).Height(), 1);
    EXPECT_NEAR(before.CenterPoint().x, SelectionBox(0).CenterPoint().x, 1);
    EXPECT_NEAR(before.CenterPoint().y, SelectionBox(0).CenterPoint().y, 1);
    // On over the top to the left of the centre, along the circle: the arc
    // tangent jumps once, the half-turn counter keeps the rotation continuous.
    for (int degrees = 95; degrees <= 180; degrees += 5) {
        const double a = degrees * 3.14159265358979 / 180.0;
        Mouse(QEvent::MouseMove, c + QPoint(static_cast<int>(std::lround(60 * std::cos(a))),
                                            -static_cast<int>(std::lround(60 * std::sin(a)))));
    }
    EXPECT_EQ(CString("  Rotation: -180 degrees"), StatusText());
    EXPECT_EQ(-1, pRotate->m_nHalfTurnCounter);
    EXPECT_NEAR(200, Box(0).Width(), 1);
    Release(c + QPoint(-60, 0));
    EXPECT_EQ(CString("Rotate"), Frame(0)->GetCurrentMod()->m_strLabel);
    // A half turn of a rectangle about its middle covers the same box.
    EXPECT_NEAR(before.left, SelectionBox(0).left, 1);
    EXPECT_NEAR(before.top, SelectionBox(0).top, 1);
}

// Over the scale overlay's corner handle and over the rotate overlay away
// from its centre the pointer takes the program's own cursors.
TEST_F(OverlayTest, TheScaleCornerAndTheRotationShowTheirOwnCursors)
{
    OpenBoxes("overlay_cursors", 1, 200, 100);
    auto* pScale = Start<CScaleOverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    Mouse(QEvent::MouseMove, Centre(pScale->m_rcHandles[CScaleOverlay::kCorner - 1]));
    EXPECT_EQ(COverlay::kCornerCursor, QxCursorResourceId(::GetCursor()));

    auto* pRotate = Start<CRotateOverlay>(kRotateOverlay);
    ASSERT_NE(nullptr, pRotate);
    const QPoint c(static_cast<int>(pRotate->GetCentreX()), static_cast<int>(pRotate->GetCentreY()));
    Mouse(QEvent::MouseMove, c + QPoint(60, 0));
    EXPECT_EQ(COverlay::kRotateCursor, QxCursorResourceId(::GetCursor()));
}

TEST_F(OverlayTest, AMovedRotationCentreIsStoredOnTheObjectsAndComesBackOnTheNextStart)
{
    OpenBoxes("overlay_rotate_centre", 1, 200, 100);
    auto* pRotate = Start<CRotateOverlay>(kRotateOverlay);
    ASSERT_NE(nullptr, pRotate);
    const float cx = pRotate->GetCentreX(), cy = pRotate->GetCentreY();
    const QPoint marker = Centre(pRotate->m_rcCentreHandle);
    Drag(marker, marker + QPoint(30, 20));
    EXPECT_FLOAT_EQ(cx + 30.0f, pRotate->GetCentreX());
    EXPECT_FLOAT_EQ(cy + 20.0f, pRotate->GetCentreY());
    // Moving the centre turns nothing.
    EXPECT_EQ(200, Box(0).Width());

    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay);
    // Select/Move (which Esc chooses) drops the selection; the author picks
    // the same object again.
    pRotate->SetBounds(CRect(0, 0, 10, 10));
    SelectRectangle();
    Start<CRotateOverlay>(kRotateOverlay);
    EXPECT_FLOAT_EQ(cx + 30.0f, pRotate->GetCentreX());
    EXPECT_FLOAT_EQ(cy + 20.0f, pRotate->GetCentreY());
}

// Live drawing, one undo step per key frame per drag, and the propagation
// over the scope at the release.
TEST_F(OverlayTest, ADragChangesAndRepaintsTheCurrentFrameLiveAndTheScopeOnRelease)
{
    OpenBoxes("overlay_scope", 3, 200, 100, kScopeAllFrames);
    auto* pScale = Start<CScaleOverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    std::vector<int> mods;
    for (int i = 0; i < 3; ++i)
        mods.push_back(Frame(i)->GetModCount());
    const QPoint right = Centre(pScale->m_rcHandles[CScaleOverlay::kRight - 1]);
    // A point 20 pixels right of the box, still the canvas colour.
    const QPoint beyond = right + QPoint(20, 0);
    EXPECT_NE(RGB(200, 0, 0), m_pView->GetWindowPixel(beyond.x(), beyond.y()));

    Messages().QueueAnswer(IDYES);
    PressAndMove(right, right + QPoint(40, 0), 8);
    // Painted at once, without waiting for the event loop.
    EXPECT_EQ(RGB(200, 0, 0), m_pView->GetWindowPixel(beyond.x(), beyond.y()));
    EXPECT_EQ(240, Box(0).Width());
    EXPECT_EQ(200, Box(1).Width());
    EXPECT_EQ(mods[0] + 1, Frame(0)->GetModCount());
    EXPECT_EQ(mods[1], Frame(1)->GetModCount());
    EXPECT_EQ(0u, Messages().Count());
    Release(right + QPoint(40, 0));

    ASSERT_EQ(1u, Messages().Count());
    const int number = Frame(0)->GetCurrentMod()->m_nEditNumber;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(240, Box(i).Width()) << i;
        EXPECT_EQ(mods[static_cast<size_t>(i)] + 1, Frame(i)->GetModCount()) << i;
        EXPECT_EQ(CString("Scale"), Frame(i)->GetCurrentMod()->m_strLabel) << i;
        EXPECT_EQ(number, Frame(i)->GetCurrentMod()->m_nEditNumber) << i;
    }
    // A second drag is a second step.
    const QPoint right2 = Centre(pScale->m_rcHandles[CScaleOverlay::kRight - 1]);
    Drag(right2, right2 + QPoint(10, 0));
    EXPECT_EQ(mods[0] + 2, Frame(0)->GetModCount());
    EXPECT_EQ(250, Box(2).Width());
}

TEST_F(OverlayTest, PerspectiveCentreDragPropagatesNothingAndTheNextEdgeDragUsesTheMovedCentre)
{
    OpenBoxes("overlay_perspective_centre", 2, 100, 100, kScopeAllFrames);
    auto* pPerspective = Start<CPerspectiveOverlay>(kPerspectiveOverlay);
    ASSERT_NE(nullptr, pPerspective);
    const int mods1 = Frame(1)->GetModCount();
    const QPoint centre = Centre(pPerspective->m_rcCentreHandle);
    Drag(centre, centre + QPoint(25, 0));
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(mods1, Frame(1)->GetModCount());
    m_pView->Invalidate(TRUE);
    qxtest::PumpEvents();
    const QPoint top = Centre(pPerspective->m_rcHandles[0]);
    Messages().QueueAnswer(IDYES);
    PressAndMove(top, top + QPoint(0, 10));
    EXPECT_FLOAT_EQ(0.75f, pPerspective->GetRelativeCentreX());
    Release(top + QPoint(0, 10));
    EXPECT_EQ(mods1 + 1, Frame(1)->GetModCount());
}

TEST_F(OverlayTest, OverlaysStartedOnAnEmptySelectionDoNothing)
{
    OpenMovie("overlay_empty", 1, 200, 100);
    CGlobalUnselectShapes(m_pFrame).Execute();
    m_pFrame->UpdateSelectionState();
    const UINT overlays[] = {kSlantOverlay, kScaleOverlay, kSquishOverlay, kPerspectiveOverlay, kRotateOverlay};
    // Nothing selected: the entries are disabled, and the command itself
    // (as a palette button sends it) starts nothing.
    for (UINT nID : overlays) {
        EXPECT_FALSE(IsMenuEnabled(nID)) << nID;
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay) << nID;
        EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool) << nID;
    }
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(OverlayTest, EachOverlayStartsFromItsKey)
{
    OpenBoxes("overlay_shortcuts", 1, 200, 100);
    struct Case
    {
        int nKey;
        Qt::KeyboardModifiers modifiers;
        UINT nOverlay;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    for (const Case& c : {Case{Qt::Key_S, Qt::NoModifier, kScaleOverlay}, Case{Qt::Key_R, Qt::NoModifier, kRotateOverlay},
                          Case{Qt::Key_S, ctrlAlt, kSlantOverlay}, Case{Qt::Key_Q, ctrlAlt, kSquishOverlay},
                          Case{Qt::Key_P, ctrlAlt, kPerspectiveOverlay}}) {
        SelectRectangle();
        PressKey(c.nKey, c.modifiers);
        EXPECT_EQ(static_cast<int>(c.nOverlay), m_pFrame->m_nCurrentOverlay) << c.nOverlay;
        PressKey(Qt::Key_Escape, Qt::NoModifier);
    }
}

TEST_F(OverlayTest, TheOutlineFollowsTheSelectionWhenTheWheelZooms)
{
    OpenBoxes("overlay_wheel", 1, 200, 100);
    Start<CScaleOverlay>(kScaleOverlay);
    const CRect before = m_pFrame->FindOverlay(kScaleOverlay)->GetBounds();
    const float zoom = m_pFrame->m_fZoom;
    QWheelEvent e(QPointF(300, 300), QPointF(m_pView->GetWidget()->mapToGlobal(QPoint(300, 300))), QPoint(),
                  QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_pView->GetWidget(), &e);
    qxtest::PumpEvents();
    ASSERT_NE(zoom, m_pFrame->m_fZoom);
    const CRect after = m_pFrame->FindOverlay(kScaleOverlay)->GetBounds();
    EXPECT_NE(before, after);
    CRect selection;
    Frame(0)->GetSelectionBounds(selection, m_pFrame->GetCanvasOrigin(), m_pFrame->m_fZoom);
    EXPECT_EQ(selection, after);
    EXPECT_EQ(static_cast<int>(kScaleOverlay), m_pFrame->m_nCurrentOverlay);
}

TEST_F(OverlayTest, EscEndsTheOverlayAndKeysDoNotReachTheTool)
{
    OpenBoxes("overlay_keys", 1, 200, 100);
    Start<CSquishOverlay>(kSquishOverlay);
    const std::string before = SavedBytes();
    PressKey(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(before, SavedBytes());
    EXPECT_EQ(static_cast<int>(kSquishOverlay), m_pFrame->m_nCurrentOverlay);
    PressKey(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay);
    EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
}

TEST_F(OverlayTest, ScaleRefusesTextFieldsMixedWithShapesAndGivesWayToSelectMove)
{
    OpenBoxes("overlay_scale_mix", 1, 200, 100);
    auto* pField = new CTextField("txt1", "text", nullptr, 12, 0);
    m_pDoc->AddShapeParent(pField);
    auto* pShape = new CTextFieldByFrame(pField);
    pShape->SetXTranslate(300.0f);
    pShape->SetYTranslate(30.0f);
    pShape->SetWidth(100.0f);
    pShape->SetHeight(40.0f);
    ASSERT_TRUE(Frame(0)->AddShape(pShape));
    pShape->Select();
    m_pFrame->UpdateSelectionState();
    qxtest::PumpEvents();
    ASSERT_TRUE(ChooseMenu(kScaleOverlay));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("You are not allowed to scale dynamic text and other types at the same time."),
              Messages().Last());
    EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay);
    EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
}

TEST_F(OverlayTest, TheMainWindowMakesEachTransformOverlayOfItsClass)
{
    OpenMovie("overlay_catalogue", 1);
    ASSERT_EQ(10u, QxOverlayCatalogue().size());
    for (const QxOverlayEntry& entry : QxOverlayCatalogue()) {
        COverlay* pOverlay = m_pFrame->FindOverlay(entry.nID);
        ASSERT_NE(nullptr, pOverlay) << entry.nID;
        EXPECT_STREQ(entry.pszClass, pOverlay->GetRuntimeClass()->m_lpszClassName) << entry.nID;
    }
}

} // namespace

}  // namespace overlay_test
