// The gradient and image fill overlays as the author uses them: the
// Transforms command is offered for one selected object with such a fill,
// the overlay's handle is dragged on the canvas with the real mouse, the
// fill (not the outline) changes live, and each drag, or run of arrow keys,
// is one undo step.
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "tools/FillOverlays.h"
#include "tools/OverlayWindow.h"
#include "tools/TranslateFillDlg.h"
#include "support/DialogControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fill_overlay_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

// The menu and the overlay share these ids: m_nCurrentOverlay holds the command's id while its
// overlay is up, and 0 while none is.
constexpr UINT kEditUndo = 57643, kRotateShiftGradient = 32950, kScaleGradient = 33018, kScaleImage = 643,
               kRotateImage = 32999, kShiftImage = 33000;
// Two gradient commands followed by three image commands. The tests run over the whole list, so a
// command added here is also checked for being refused without its fill, without a selection and
// while points are selected.
constexpr UINT kFillCommands[] = {kRotateShiftGradient, kScaleGradient, kScaleImage, kRotateImage, kShiftImage};

enum class Fill { None, Gradient, Image };

// Fixture for the overlay tests. OpenFilled builds the movie and selects the rectangle, the
// inherited Start brings up an overlay by its command, and the mouse and key helpers then drive
// it. The helpers below read the result from the model, not from the overlay.
class FillOverlayTest : public qxtest::OverlayWindowTest
{
protected:
    // Key frames each holding a 200 x 100 rectangle at (50, 30), (150, 30)
    // ... with the fill, the first one's selected.
    void OpenFilled(const std::string& name, Fill fill, int nKeyFrames = 1, UINT nScope = kScopeThisFrame)
    {
        OpenMovie(name, nKeyFrames, 200, 100);
        if (fill == Fill::Image) {
            // An image of 8 x 8 pixels: the paint drops an image it cannot show.
            auto* pBitmap = new CShapeBitmap;
            // The pixels are handed over by unique_ptr, while the bitmap itself passes to the
            // movie as a plain pointer. An ASSERT that fails in here leaves this helper only, and
            // the calling test goes on.
            auto pDib = std::make_unique<CDibSection>();
            ASSERT_TRUE(pDib->Create(8, 8));
            pBitmap->SetDib(std::move(pDib));
            m_pDoc->GetCurrentMovie()->AddShapeBitmap(pBitmap);
            // The image is set once, on the shape definition behind the first rectangle. Its
            // offset is set per key frame in the loop below, which is what the shift tests compare
            // between frames.
            Rect(0)->GetParentShape()->SetShapeBitmap(pBitmap);
        }
        for (int i = 0; i < nKeyFrames; ++i) {
            // Each key frame gets a gradient object of its own. With a shared one, a drag in the
            // first frame would show in the second at once, and the scope test could not tell live
            // changes from those made on release.
            if (fill == Fill::Gradient)
                Rect(i)->SetGradient(new CGradient);
            // The image's origin at the rectangle's top-left corner.
            Rect(i)->SetBitmapTx(50.0f);
            Rect(i)->SetBitmapTy(30.0f);
        }
        // The scope is chosen before the rectangle is selected, so the selection is the last thing
        // done before a test starts its overlay.
        if (nScope != kScopeThisFrame) {
            ASSERT_TRUE(ChooseScope(nScope));
        }
        SelectRectangle();
    }
    // Works only after OpenFilled with Fill::Gradient, since the pointer is not checked. The
    // gradient is looked up again on each call, so no reference has to outlive an undo.
    const CGradient& Gradient(int i) const { return *Rect(i)->GetGradient(); }
    // The label of the frame's current history step, which tells the tests which command stored
    // the last change.
    CString Label(int i) const { return Frame(i)->GetCurrentMod()->m_strLabel; }
    // Undo, then the rectangle selected again as a click does.
    void Undo()
    {
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        SelectRectangle();
    }
    // Cuts off fractions, so a centre of (150.0, 80.0) becomes the pixel (150, 80).
    static QPoint At(float x, float y) { return QPoint(static_cast<int>(x), static_cast<int>(y)); }
};

TEST_F(FillOverlayTest, TheCommandsAreOfferedForExactlyOneSelectedObjectWithTheirFill)
{
    struct Case {
        Fill fill;
        bool gradientCommands, imageCommands;
    };
    // The plain rectangle comes first: a command that looked at the selection alone, and not at
    // the fill, would already show up there.
    for (const Case& c : {Case{Fill::None, false, false}, Case{Fill::Gradient, true, false},
                          Case{Fill::Image, false, true}}) {
        OpenFilled("fill_enable", c.fill);
        for (UINT nID : kFillCommands) {
            const bool bGradient = nID == kRotateShiftGradient || nID == kScaleGradient;
            EXPECT_EQ(bGradient ? c.gradientCommands : c.imageCommands, IsMenuEnabled(nID))
                << nID << " fill " << static_cast<int>(c.fill);
        }
        // Closes this case's movie so that the next OpenFilled starts afresh. The test framework
        // calls TearDown once more after the body, so it has to bear repeated calls.
        TearDown();
    }

    // Bones editing leaves the two scale commands out.
    OpenFilled("fill_enable_bones", Fill::Gradient);
    // The mode is set directly on the frame and put back to 0 before the window closes, so that
    // closing does not run in bones mode.
    m_pFrame->m_bBonesMode = 1;
    EXPECT_TRUE(IsMenuEnabled(kRotateShiftGradient));
    EXPECT_FALSE(IsMenuEnabled(kScaleGradient));
    m_pFrame->m_bBonesMode = 0;
    TearDown();

    // A second gradient-filled object selected beside the first.
    OpenFilled("fill_enable_two", Fill::Gradient);
    // A shape takes two objects: the definition, which goes to the document, and the per-frame
    // instance, which goes to the key frame. The instance is a 50 x 50 square moved 300 to the
    // right, clear of the first rectangle, which ends at x = 250.
    auto* pDef = new NSidedShape("R2", 1);
    m_pDoc->AddShapeParent(pDef);
    auto* pSecond = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
    for (auto [x, y] : {std::pair{0, 0}, {50, 0}, {50, 50}, {0, 50}})
        pSecond->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pSecond->SetXTranslate(300.0f);
    pSecond->SetGradient(new CGradient);
    ASSERT_TRUE(Frame(0)->AddShape(pSecond));
    pSecond->Select();
    // Select() was called on the shape itself, so the frame has to bring its selection state up to
    // date before the menu is asked.
    m_pFrame->UpdateSelectionState();
    EXPECT_FALSE(IsMenuEnabled(kRotateShiftGradient));
    EXPECT_FALSE(IsMenuEnabled(kScaleGradient));
}

TEST_F(FillOverlayTest, NothingStartsWithoutTheFillOrWithoutASelection)
{
    // The commands as a palette button or a stale menu would send them.
    OpenFilled("fill_no_gradient", Fill::None);
    for (UINT nID : kFillCommands) {
        // Sending the command goes past the greyed menu entry, so here the handler itself has to
        // refuse it.
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay) << nID;
        EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool) << nID;
    }
    TearDown();

    OpenFilled("fill_empty", Fill::Gradient);
    // The gradient is still there; only the selection is taken away, so a refusal can come from
    // nothing else.
    CGlobalUnselectShapes2(m_pFrame, Frame(0)).Execute();
    m_pFrame->UpdateSelectionState();
    for (UINT nID : kFillCommands) {
        EXPECT_FALSE(IsMenuEnabled(nID)) << nID;
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay) << nID;
    }
    // The refusals are silent: no message box is shown for either the missing fill or the missing
    // selection.
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(FillOverlayTest, TheFillCommandsStopWhilePointsAreSelected)
{
    OpenFilled("fill_points", Fill::Gradient);
    ASSERT_TRUE(ChooseMenu(kSelectPoints));
    // The rectangle's top-left corner on the canvas.
    const CPoint o = m_pFrame->m_ptMovieOrigin;
    // The rectangle lies at (50, 30) in the movie, and the movie's origin has to be added to reach
    // canvas coordinates.
    const QPoint corner(o.x + 50, o.y + 30);
    Mouse(QEvent::MouseButtonPress, corner);
    Release(corner);
    // Stops the test if the click missed the corner. Without a selected point the loop below would
    // not be testing what its name says.
    ASSERT_TRUE(m_pFrame->m_bPointsSelected);
    for (UINT nID : kFillCommands) {
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay) << nID;
    }
}

TEST_F(FillOverlayTest, TheGradientCrossHairStartsAtTheGradientsCentre)
{
    struct Case {
        float fx, fy;
    };
    // The centre is given as a fraction of the box: (0.25, 1.0) in a box of 200 x 100 lies 50
    // right of the left edge and on the bottom edge. The corner and edge values catch a centre
    // that is held inside the box.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{0.25f, 1.0f}}) {
        OpenFilled("fill_centre", Fill::Gradient);
        Rect(0)->GetGradient()->SetCenter(c.fx, c.fy);
        auto* pOverlay = Start<CGradientFillOverlay>(kRotateShiftGradient);
        ASSERT_NE(nullptr, pOverlay);
        const CRect b = pOverlay->GetBounds();
        EXPECT_EQ(200, b.Width());
        EXPECT_FLOAT_EQ(static_cast<float>(b.left) + 200.0f * c.fx, pOverlay->GetCentreX()) << c.fx;
        EXPECT_FLOAT_EQ(static_cast<float>(b.top) + 100.0f * c.fy, pOverlay->GetCentreY()) << c.fy;
        // The black cross-hair is drawn there: its left arm on the canvas.
        const int x = static_cast<int>(pOverlay->GetCentreX() + 1.0f) - 1;
        // The same rounding as for x: 1 is added before the cut and taken off after it, so a
        // centre between -1 and 0 goes down to -1 and not up to 0.
        const int y = static_cast<int>(pOverlay->GetCentreY() + 1.0f) - 1;
        // Four pixels left of the centre is on the arm, away from the point where the lines cross.
        EXPECT_EQ(RGB(0, 0, 0), m_pView->GetWindowPixel(x - 4, y)) << c.fx;
        TearDown();
    }
}

TEST_F(FillOverlayTest, DraggingTheGradientCentreMovesTheGradientLiveInOneStep)
{
    OpenFilled("fill_gradient_centre", Fill::Gradient);
    auto* pOverlay = Start<CGradientFillOverlay>(kRotateShiftGradient);
    ASSERT_NE(nullptr, pOverlay);
    // Counted after the overlay has started, so the difference later on is due to the drag alone.
    const int mods = Frame(0)->GetModCount();
    const float cx = pOverlay->GetCentreX(), cy = pOverlay->GetCentreY();
    const QPoint marker = Centre(pOverlay->m_rcCentreHandle);

    // The button stays down after this call. The checks up to Release therefore see the change
    // made live, before any history step is expected.
    PressAndMove(marker, marker + QPoint(30, 20));
    // 30 of 200 and 20 of 100 from the middle, unturned; the outline stays.
    EXPECT_FLOAT_EQ(0.65f, Gradient(0).m_fTranslateX);
    EXPECT_FLOAT_EQ(0.7f, Gradient(0).m_fTranslateY);
    EXPECT_FLOAT_EQ(1.0f, Gradient(0).m_fScaleX);
    // Scale and rotation keep their starting values, so dragging the cross-hair is a pure shift of
    // the matrix.
    EXPECT_FLOAT_EQ(0.0f, Gradient(0).m_fRotateB);
    EXPECT_EQ(200, Box(0).Width());
    Release(marker + QPoint(30, 20));

    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Gradient Rotate/Shift"), Label(0));
    EXPECT_FLOAT_EQ(cx + 30.0f, pOverlay->GetCentreX());
    EXPECT_FLOAT_EQ(cy + 20.0f, pOverlay->GetCentreY());
    // A click on the moved cross-hair changes nothing.
    const QPoint moved = Centre(pOverlay->m_rcCentreHandle);
    // Makes sure the next click lands on the handle. A click beside it would not test the
    // cross-hair.
    ASSERT_EQ(marker + QPoint(30, 20), moved);
    Mouse(QEvent::MouseButtonPress, moved);
    Release(moved);
    EXPECT_FLOAT_EQ(0.65f, Gradient(0).m_fTranslateX);
    EXPECT_FLOAT_EQ(0.7f, Gradient(0).m_fTranslateY);
    // The view moving the box keeps the cross-hair on the gradient's centre.
    m_pFrame->UpdateOverlayBounds();
    EXPECT_FLOAT_EQ(cx + 30.0f, pOverlay->GetCentreX());

    Undo();
    // One undo reaches the start value. Had the click without movement stored a step of its own,
    // this undo would stop at 0.65.
    EXPECT_FLOAT_EQ(0.5f, Gradient(0).m_fTranslateX);
    EXPECT_FLOAT_EQ(0.5f, Gradient(0).m_fTranslateY);
}

TEST_F(FillOverlayTest, TurningTheGradientRotatesItsMatrixAboutItsCentre)
{
    OpenFilled("fill_gradient_turn", Fill::Gradient);
    auto* pOverlay = Start<CGradientFillOverlay>(kRotateShiftGradient);
    ASSERT_NE(nullptr, pOverlay);
    const QPoint c = At(pOverlay->GetCentreX(), pOverlay->GetCentreY());
    // From a point right of the centre to one straight above it. The canvas y axis points down, so
    // this quarter turn against the clock counts as -90 degrees.
    PressAndMove(c + QPoint(60, 0), c + QPoint(0, -60));
    EXPECT_EQ(CString("  Rotation: -90 degrees"), m_pFrame->GetStatusBar().GetPaneText(0));
    Release(c + QPoint(0, -60));
    // The cosine of -90 degrees is not exactly 0 in floating point, hence the tolerance. The sine
    // gives -1 in m_fRotateB and its negative, 1, in m_fRotateC.
    EXPECT_NEAR(0.0f, Gradient(0).m_fScaleX, 1e-5f);
    EXPECT_NEAR(0.0f, Gradient(0).m_fScaleY, 1e-5f);
    EXPECT_NEAR(-1.0f, Gradient(0).m_fRotateB, 1e-5f);
    EXPECT_NEAR(1.0f, Gradient(0).m_fRotateC, 1e-5f);
    // The centre stays at one half because the turn is about that very point. A turn about the
    // box's corner would have moved it.
    EXPECT_FLOAT_EQ(0.5f, Gradient(0).m_fTranslateX);
    EXPECT_FLOAT_EQ(0.5f, Gradient(0).m_fTranslateY);
    EXPECT_EQ(200, Box(0).Width());
    EXPECT_EQ(CString("Gradient Rotate/Shift"), Label(0));
}

TEST_F(FillOverlayTest, ScalingTheGradientStretchesTheFillNotTheOutline)
{
    OpenFilled("fill_gradient_scale", Fill::Gradient);
    auto* pOverlay = Start<CGradientScaleOverlay>(kScaleGradient);
    ASSERT_NE(nullptr, pOverlay);
    const int mods = Frame(0)->GetModCount();
    // The handle constants count from 1 and the array from 0.
    const QPoint right = Centre(pOverlay->m_rcHandles[CScaleOverlay::kRight - 1]);
    PressAndMove(right, right + QPoint(20, 0));
    // 20 of 200 pixels is 0.1, so the scale becomes 1.1. The left edge stays put, so the centre
    // moves by half the growth, from 0.5 to 0.55.
    EXPECT_FLOAT_EQ(0.1f, pOverlay->m_fRight);
    EXPECT_FLOAT_EQ(1.1f, Gradient(0).m_fScaleX);
    EXPECT_FLOAT_EQ(1.0f, Gradient(0).m_fScaleY);
    EXPECT_FLOAT_EQ(0.55f, Gradient(0).m_fTranslateX);
    Release(right + QPoint(20, 0));
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Gradient Scale"), Label(0));
    // The outline shows the fill's extent; the box stays the object's.
    EXPECT_EQ(220, pOverlay->m_rcOutline.Width());
    EXPECT_EQ(200, pOverlay->GetBounds().Width());
    EXPECT_EQ(200, Box(0).Width());
    Undo();
    EXPECT_FLOAT_EQ(1.0f, Gradient(0).m_fScaleX);
}

// The three image overlays, each by one drag, from the image at the
// rectangle's corner (50, 30) and unit scale.
TEST_F(FillOverlayTest, TheImageOverlaysScaleTurnAndShiftTheImage)
{
    OpenFilled("fill_image", Fill::Image);
    auto* pScale = Start<CBitmapScaleOverlay>(kScaleImage);
    ASSERT_NE(nullptr, pScale);
    const QPoint right = Centre(pScale->m_rcHandles[CScaleOverlay::kRight - 1]);
    Drag(right, right + QPoint(20, 0));
    EXPECT_EQ(CString("Bitmap Scale"), Label(0));
    EXPECT_FLOAT_EQ(1.1f, Rect(0)->GetBitmapScaleX());
    EXPECT_FLOAT_EQ(50.0f, Rect(0)->GetBitmapTx()); // the left edge stays
    // The next overlay has to start from the unscaled image at (50, 30), or the numbers expected
    // below would not hold.
    Undo();

    // A quarter turn about the middle (150, 80) of the box.
    auto* pRotate = Start<CBitmapRotate>(kRotateImage);
    ASSERT_NE(nullptr, pRotate);
    const QPoint c = At(pRotate->GetCentreX(), pRotate->GetCentreY());
    Drag(c + QPoint(60, 0), c + QPoint(0, -60));
    EXPECT_EQ(CString("Image Rotate"), Label(0));
    // The image's origin (50, 30) lies at (-100, -50) from the middle (150, 80). Turned by -90
    // degrees that becomes (-50, 100), which puts the origin at (100, 180).
    EXPECT_NEAR(100.0f, Rect(0)->GetBitmapTx(), 1e-3f);
    EXPECT_NEAR(180.0f, Rect(0)->GetBitmapTy(), 1e-3f);
    EXPECT_NEAR(0.0f, Rect(0)->GetBitmapScaleX(), 1e-5f);
    EXPECT_NEAR(-1.0f, Rect(0)->GetBitmapSkew0(), 1e-5f);
    EXPECT_NEAR(1.0f, Rect(0)->GetBitmapSkew1(), 1e-5f);
    EXPECT_EQ(200, Box(0).Width());
    Undo();

    // Anywhere on the canvas, even beside the object.
    Start<CBitmapShift>(kShiftImage);
    const int mods = Frame(0)->GetModCount();
    // The move is by (15, 5), which is added straight to the origin (50, 30) and gives (65, 35)
    // while the button is still down.
    PressAndMove(QPoint(20, 20), QPoint(35, 25));
    EXPECT_FLOAT_EQ(65.0f, Rect(0)->GetBitmapTx());
    EXPECT_FLOAT_EQ(35.0f, Rect(0)->GetBitmapTy());
    Release(QPoint(35, 25));
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Image Shift"), Label(0));
    EXPECT_EQ(200, Box(0).Width());
    Undo();
    EXPECT_FLOAT_EQ(50.0f, Rect(0)->GetBitmapTx());
}

TEST_F(FillOverlayTest, ArrowKeysShiftTheImageAsOneStepPerRun)
{
    OpenFilled("fill_keys", Fill::Image);
    // The step count below depends on this. With earlier history the extra first version would not
    // be expected, and the run would add one step instead of two.
    ASSERT_FALSE(Frame(0)->CanUndoMod());
    Start<CBitmapShift>(kShiftImage);
    const int mods = Frame(0)->GetModCount();
    for (int i = 0; i < 3; ++i)
        PressKey(Qt::Key_Right, Qt::NoModifier);
    // Each key press moves the image by one pixel, so three presses take it from 50 to 53.
    EXPECT_FLOAT_EQ(53.0f, Rect(0)->GetBitmapTx());
    EXPECT_FLOAT_EQ(30.0f, Rect(0)->GetBitmapTy());
    // Without earlier history a version "Image Shift" comes first.
    EXPECT_EQ(mods + 2, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Move"), Label(0));
    EXPECT_EQ(CString("Image Shift"), Frame(0)->GetPreviousMod()->m_strLabel);
    // Other keys are ignored; the overlay stays.
    PressKey(Qt::Key_A, Qt::NoModifier);
    // A key without a meaning for the overlay must not close it or fall through to a command that
    // changes the tool.
    EXPECT_EQ(static_cast<int>(kShiftImage), m_pFrame->m_nCurrentOverlay);
    EXPECT_FLOAT_EQ(53.0f, Rect(0)->GetBitmapTx());
    Undo();
    EXPECT_FLOAT_EQ(50.0f, Rect(0)->GetBitmapTx());

    // A drag ends a run: the next keys start from zero in a new step.
    Start<CBitmapShift>(kShiftImage);
    PressKey(Qt::Key_Right, Qt::NoModifier);
    Drag(QPoint(20, 20), QPoint(20, 30));
    EXPECT_FLOAT_EQ(51.0f, Rect(0)->GetBitmapTx());
    EXPECT_FLOAT_EQ(40.0f, Rect(0)->GetBitmapTy());
    // Two different arrows in a row still make one run. From (51, 40) they lead to (50, 39).
    PressKey(Qt::Key_Up, Qt::NoModifier);
    PressKey(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(CString("Move"), Label(0));
    // The step before the current one is the drag's. If Up and Left had stored a step each, a
    // "Move" would stand here.
    EXPECT_EQ(CString("Image Shift"), Frame(0)->GetPreviousMod()->m_strLabel);
    EXPECT_FLOAT_EQ(50.0f, Rect(0)->GetBitmapTx());
    EXPECT_FLOAT_EQ(39.0f, Rect(0)->GetBitmapTy());
    // Keys during a drag do nothing.
    Mouse(QEvent::MouseButtonPress, QPoint(20, 20));
    PressKey(Qt::Key_Down, Qt::NoModifier);
    EXPECT_FLOAT_EQ(39.0f, Rect(0)->GetBitmapTy());
    // Ends the drag begun by the press above, so the window is not closed with the button still
    // held.
    Release(QPoint(20, 20));
}

TEST_F(FillOverlayTest, AcrossTheScopeOneUndoTakesBackTheWholeRunOfKeysInEveryFrame)
{
    OpenFilled("fill_keys_scope", Fill::Image, 2, kScopeAllFrames);
    Start<CBitmapShift>(kShiftImage);
    // Has to be queued before the first key, because the question comes up while that key is being
    // handled.
    Messages().QueueAnswer(IDYES);
    for (int i = 0; i < 3; ++i)
        PressKey(Qt::Key_Down, Qt::NoModifier);
    // One question for the whole run: the second and third presses do not ask again.
    EXPECT_EQ(1u, Messages().Count());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(33.0f, Rect(i)->GetBitmapTy()) << i;
        EXPECT_EQ(CString("Move"), Label(i)) << i;
    }
    // Undo is chosen once, in the current frame, and has to take the other frame of the scope back
    // with it.
    Undo();
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(30.0f, Rect(i)->GetBitmapTy()) << i;
}

TEST_F(FillOverlayTest, TheGradientDragReachesTheScopesOtherFramesOnRelease)
{
    OpenFilled("fill_gradient_scope", Fill::Gradient, 2, kScopeAllFrames);
    auto* pOverlay = Start<CGradientFillOverlay>(kRotateShiftGradient);
    ASSERT_NE(nullptr, pOverlay);
    const QPoint marker = Centre(pOverlay->m_rcCentreHandle);
    Messages().QueueAnswer(IDYES);
    PressAndMove(marker, marker + QPoint(-40, 0));
    // While the button is down the second frame keeps its 0.5; it gets the change on release. The
    // move is 40 of 200 to the left, so both frames then stand at 0.3.
    EXPECT_FLOAT_EQ(0.5f, Gradient(1).m_fTranslateX);
    Release(marker + QPoint(-40, 0));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(0.3f, Gradient(i).m_fTranslateX) << i;
        EXPECT_EQ(CString("Gradient Rotate/Shift"), Label(i)) << i;
    }
    Undo();
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(0.5f, Gradient(i).m_fTranslateX) << i;
}

} // namespace

namespace {

std::string ControlText(CDialog& d, UINT nID)
{
    // Reads the control through its window text, as the user sees it. The id must belong to the
    // dialog, since the result of GetDlgItem is not checked.
    CString text;
    d.GetDlgItem(static_cast<int>(nID))->GetWindowText(text);
    return text.GetString();
}

TEST(TranslateFillDlgTest, ShowsTheUnitAndTakesBothAmountsWithinTheirRange)
{
    struct Case
    {
        const char *h, *v;
        INT_PTR result;
        const char* message;
    };
    // The limits themselves are accepted, and 2000.5 and -2001 lie just beyond them, one in each
    // field. Text that is no number gets a message of its own.
    const Case cases[] = {
        {"12.5", "-0.25", IDOK, nullptr},
        {"-2000", "2000", IDOK, nullptr},
        {"2000.5", "0", IDCANCEL, "Enter a number between -2000 and 2000."},
        {"0", "-2001", IDCANCEL, "Enter a number between -2000 and 2000."},
        {"abc", "0", IDCANCEL, "Enter a number."},
    };
    for (const Case& c : cases) {
        CTranslateFillDlg dlg("pixels");
        std::string unitH, unitV;
        // The driver stands in for the user while DoModal runs. The unit texts are copied out
        // here, while the dialog's controls exist, and compared after it has closed.
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ("Translate Fill", d.GetWidget()->windowTitle().toStdString());
            unitH = ControlText(d, CTranslateFillDlg::IDC_UNIT_HORIZONTAL);
            unitV = ControlText(d, CTranslateFillDlg::IDC_UNIT_VERTICAL);
            d.GetDlgItem(CTranslateFillDlg::IDC_HORIZONTAL)->SetWindowText(c.h);
            d.GetDlgItem(CTranslateFillDlg::IDC_VERTICAL)->SetWindowText(c.v);
            qxtest::Click(d, IDOK);
        });
        Messages().Clear();
        // A refused value keeps the dialog open: the driver ends nothing.
        EXPECT_EQ(c.result, dlg.DoModal()) << c.h << " " << c.v;
        // Put back before the ASSERT below can leave the test, because the driver refers to
        // variables that end with this pass of the loop.
        CDialog::SetModalDriver(previous);
        EXPECT_EQ("pixels", unitH);
        EXPECT_EQ("pixels", unitV);
        if (c.message) {
            ASSERT_EQ(1u, Messages().Count()) << c.h;
            EXPECT_EQ(CString(c.message), Messages().Last());
            // A refused entry leaves both amounts at zero, so a caller cannot pick up half of the
            // input.
            EXPECT_FLOAT_EQ(0.0f, dlg.m_fHorizontal);
            EXPECT_FLOAT_EQ(0.0f, dlg.m_fVertical);
        } else {
            EXPECT_EQ(0u, Messages().Count());
            // Both fields are read back, each compared with its own text, so mixed-up directions
            // would show: 12.5 across and -0.25 down.
            EXPECT_FLOAT_EQ(std::stof(c.h), dlg.m_fHorizontal);
            EXPECT_FLOAT_EQ(std::stof(c.v), dlg.m_fVertical);
        }
    }
}

} // namespace

}  // namespace fill_overlay_test
