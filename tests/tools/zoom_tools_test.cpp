// The zoom and pan tools through the real window: chosen by their menu
// entries and keys, then clicked and dragged on the canvas.
#include "OverlayWindow.h"
#include "ToolWindow.h"

#include "app/TopToolBar.h"

#include "platform/Cursor.h"
#include "tools/DrawTool.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWheelEvent>

#include <cmath>

namespace {

using namespace MainFrameIds;
using qxtest::Pump;
using qxtest::ToolWindow;

constexpr UINT kZoomIn = 4149, kZoomOut = 108, kPan = 4133;

CSize ClientSize(ToolWindow& w)
{
    CRect rc;
    w.View()->GetClientRect(rc);
    return CSize(rc.Width(), rc.Height());
}

// The movie point under a canvas point.
CPoint MovieAt(ToolWindow& w, CPoint p)
{
    const CMainFrame* f = w.Frame();
    return CPoint(static_cast<int>(std::lround((p.x - f->m_ptMovieOrigin.x) / f->m_fZoom)),
                  static_cast<int>(std::lround((p.y - f->m_ptMovieOrigin.y) / f->m_fZoom)));
}

CPoint Centre(ToolWindow& w)
{
    const CSize c = ClientSize(w);
    return CPoint(c.cx / 2, c.cy / 2);
}

TEST(ZoomCommands, MenuAndKeysChooseTheToolsWithTheirCursorsAndRememberThePreviousTool)
{
    struct Case
    {
        const char* name;
        UINT nID;
        int nKey;          // 0: by the menu entry
        UINT nCursor;
        bool bKeepsOverlay;
    };
    const Case cases[] = {
        {"zoom in, menu", kZoomIn, 0, 4864, false},   {"zoom in, +", kZoomIn, Qt::Key_Plus, 4864, false},
        {"zoom in, F2", kZoomIn, Qt::Key_F2, 4864, false}, {"zoom out, menu", kZoomOut, 0, 4865, false},
        {"zoom out, -", kZoomOut, Qt::Key_Minus, 4865, false}, {"zoom out, F3", kZoomOut, Qt::Key_F3, 4865, false},
        {"zoom rectangle, menu", kZoomRectTool, 0, 377, true}, {"pan, menu", kPan, 0, 201, false},
        {"pan, H", kPan, Qt::Key_H, 201, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindow w;
        CMainFrame* f = w.Frame();
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        f->m_nCurrentOverlay = static_cast<int>(kScaleOverlay);
        if (c.nKey)
            w.PressKey(c.nKey);
        else
            ASSERT_TRUE(w.ChooseMenu(c.nID));
        EXPECT_EQ(static_cast<int>(c.nID), f->m_nCurrentTool);
        EXPECT_EQ(c.bKeepsOverlay ? static_cast<int>(kScaleOverlay) : 0, f->m_nCurrentOverlay);
        EXPECT_EQ(c.nCursor, QxCursorResourceId(f->m_hCurrentCursor));
        EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nPrevTool);
        if (c.nID != kZoomRectTool) {
            EXPECT_TRUE(w.MenuEntry(c.nID)->isChecked());
        }

        // Nothing while a movie plays.
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        f->m_bPlaying = 1;
        EXPECT_FALSE(w.ChooseMenu(c.nID));
        EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
        f->m_bPlaying = 0;
    }
}

TEST(ZoomTools, ClickZoomStepsAboutTheClickAndBackToTheSameView)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(kNoZoom));
    const CRect home = f->m_rcMovieFrame;
    const CPoint click(300, 260);
    const CPoint under = MovieAt(w, click);

    ASSERT_TRUE(w.ChooseMenu(kZoomIn));
    w.Click(QPoint(click.x, click.y));
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(static_cast<int>(kZoomIn), f->m_nCurrentTool);   // the click tools stay
    // The movie point that was clicked is now at the centre of the view.
    const CPoint centred = MovieAt(w, Centre(w));
    EXPECT_LE(std::abs(centred.x - under.x), 1);
    EXPECT_LE(std::abs(centred.y - under.y), 1);
    w.Click(QPoint(click.x, click.y));
    EXPECT_EQ(3.0f, f->m_fZoom);

    // Out: 3 to 2 about the click, 2 to 1 with the stage at home.
    ASSERT_TRUE(w.ChooseMenu(kZoomOut));
    w.Click(QPoint(500, 300));
    EXPECT_EQ(2.0f, f->m_fZoom);
    w.Click(QPoint(100, 100));
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(home, f->m_rcMovieFrame);
    EXPECT_TRUE(f->IsMovieFrameCentered());

    // 1 to 0.5 about the click; at 0.5 it stays 0.5 and zoom out is disabled.
    w.Click(QPoint(click.x, click.y));
    EXPECT_EQ(0.5f, f->m_fZoom);
    EXPECT_FALSE(w.MenuEntry(kZoomOut)->isEnabled());
    // Zoom in from 0.5 goes to 1 with the stage at home.
    ASSERT_TRUE(w.ChooseMenu(kZoomIn));
    w.Click(QPoint(700, 500));
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(home, f->m_rcMovieFrame);

    // A zoom set elsewhere steps from where it is.
    f->m_fZoom = 1.5f;
    w.Click(QPoint(click.x, click.y));
    EXPECT_EQ(2.5f, f->m_fZoom);
}

TEST(ZoomTools, ADraggedRectangleFillsTheViewThenThePreviousToolComesBack)
{
    struct Case
    {
        CSize band;
        float fZoomBefore;
    };
    // Bands narrower than 60 or lower than 40 count as 60 and 40.
    const Case cases[] = {{{30, 20}, 1.0f}, {{200, 100}, 1.0f}, {{100, 100}, 2.0f}, {{120, 30}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.band.cx << " x " << c.band.cy << " at " << c.fZoomBefore);
        ToolWindow w;
        CMainFrame* f = w.Frame();
        f->m_fZoom = c.fZoomBefore;
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, f->m_fZoom);
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        ASSERT_TRUE(w.ChooseMenu(kZoomRectTool));
        const CSize client = ClientSize(w);
        const CPoint a(250, 200), b(a.x + c.band.cx, a.y + c.band.cy);
        const CPoint centreMovie = MovieAt(w, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));

        w.Mouse(QEvent::MouseButtonPress, QPoint(a.x, a.y));
        w.Mouse(QEvent::MouseMove, QPoint(b.x, b.y));
        EXPECT_TRUE(f->FindTool(kZoomRectTool)->HasTransient());   // the rubber band shows
        w.Mouse(QEvent::MouseButtonRelease, QPoint(b.x, b.y));
        Pump();

        const int rx = client.cx / std::max<int>(c.band.cx, 60);
        const int ry = client.cy / std::max<int>(c.band.cy, 40);
        const float expected = static_cast<float>(static_cast<int>(std::max(rx, ry) * c.fZoomBefore));
        EXPECT_EQ(expected, f->m_fZoom);
        const CPoint centred = MovieAt(w, Centre(w));
        EXPECT_LE(std::abs(centred.x - centreMovie.x), 1);
        EXPECT_LE(std::abs(centred.y - centreMovie.y), 1);
        EXPECT_FALSE(f->FindTool(kZoomRectTool)->HasTransient());
        EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    }
}

TEST(ZoomTools, ZoomIsClampedSoCanvasCoordinatesCannotOverflow)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    // Tiny bands, each multiplying the zoom by the view's size over 40.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(w.ChooseMenu(kZoomRectTool));
        w.Drag(QPoint(300, 300), QPoint(303, 302), 1);
        ASSERT_LE(f->m_fZoom, CMainFrame::kMaxZoom);
        EXPECT_LT(f->m_rcMovieFrame.left, f->m_rcMovieFrame.right);
        EXPECT_LT(f->m_rcMovieFrame.top, f->m_rcMovieFrame.bottom);
    }
    EXPECT_EQ(CMainFrame::kMaxZoom, f->m_fZoom);
    // Clicking zoom in at the top stays at the top; the stage still has its size.
    ASSERT_TRUE(w.ChooseMenu(kZoomIn));
    w.Click(QPoint(300, 300));
    EXPECT_EQ(CMainFrame::kMaxZoom, f->m_fZoom);
    const long long width = static_cast<long long>(w.Doc()->m_nMovieWidth) * static_cast<long long>(CMainFrame::kMaxZoom);
    EXPECT_NEAR(static_cast<double>(width), static_cast<double>(f->m_rcMovieFrame.Width()), 2.0 * CMainFrame::kMaxZoom);
    // The wheel stops there too.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent e(QPointF(300, 300), QPointF(w.Canvas()->mapToGlobal(QPoint(300, 300))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.Canvas(), &e);
    }
    EXPECT_EQ(CMainFrame::kMaxZoom, f->m_fZoom);
}

TEST(PanTool, ADragMovesTheStageAndTheReleaseGivesTheCanvasBack)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(kNoZoom));
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    const CRect home = f->m_rcMovieFrame;
    const CPoint pan = f->m_ptPanPosition;

    w.PressKey(Qt::Key_H);
    ASSERT_EQ(static_cast<int>(kPan), f->m_nCurrentTool);
    w.Mouse(QEvent::MouseButtonPress, QPoint(300, 300));
    w.Mouse(QEvent::MouseMove, QPoint(320, 310));
    w.Mouse(QEvent::MouseMove, QPoint(350, 320));
    EXPECT_EQ(CPoint(pan.x + 50, pan.y + 20), f->m_ptPanPosition);
    EXPECT_EQ(home.left + 50, f->m_rcMovieFrame.left);
    EXPECT_EQ(home.top + 20, f->m_rcMovieFrame.top);
    EXPECT_EQ(static_cast<int>(kPan), f->m_nCurrentTool);   // still panning while the button is held
    w.Mouse(QEvent::MouseButtonRelease, QPoint(350, 320));
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    EXPECT_FALSE(f->IsMovieFrameCentered());

    // A plain click hands the canvas back as well, with the stage where it was.
    w.PressKey(Qt::Key_H);
    w.Click(QPoint(400, 400));
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    EXPECT_EQ(home.left + 50, f->m_rcMovieFrame.left);

    // Pan chosen while panning turns panning off: the stage goes home.
    w.PressKey(Qt::Key_H);
    w.PressKey(Qt::Key_H);
    EXPECT_TRUE(f->IsMovieFrameCentered());
    EXPECT_EQ(home, f->m_rcMovieFrame);
    EXPECT_NE(static_cast<int>(kPan), f->m_nCurrentTool);
}

// --- the zoom list with a selection ------------------------------------------------

using ZoomListSelection = qxtest::OverlayWindowTest;

TEST_F(ZoomListSelection, TheSelectionComesToTheMiddleAndTheOverlayIsReframed)
{
    OpenBoxes("zoom_list_selection", 1, 80, 60);
    auto* pScale = Start<COverlay>(kScaleOverlay);
    ASSERT_NE(nullptr, pScale);
    ASSERT_NE(nullptr, m_pFrame->m_pListsBarA);
    auto* pCombo = qobject_cast<QComboBox*>(m_pFrame->m_pListsBarA->GetZoomCombo().GetWidget());
    ASSERT_NE(nullptr, pCombo);
    CRect rcClient;
    m_pView->GetClientRect(rcClient);
    for (int nIndex : {4, 2, 1}) { // 4x, 2x, 1x
        SCOPED_TRACE(nIndex);
        pCombo->setCurrentIndex(nIndex);
        Q_EMIT pCombo->activated(nIndex);
        Pump();
        const float z = m_pFrame->m_fZoom;
        CRect rcSelection;
        ASSERT_TRUE(Frame(0)->GetSelectionBounds(rcSelection, m_pFrame->m_ptMovieOrigin, z));
        // The handles go round the selection as it is now shown.
        EXPECT_EQ(rcSelection, pScale->GetBounds());
        if (z == 1.0f) {
            EXPECT_TRUE(m_pFrame->IsMovieFrameCentered());
            continue;
        }
        // The selection's middle at the view's middle, the canvas origin
        // on a whole multiple of the zoom (negative ones too).
        EXPECT_NEAR(rcClient.Width() / 2, rcSelection.CenterPoint().x, z);
        EXPECT_NEAR(rcClient.Height() / 2, rcSelection.CenterPoint().y, z);
        const int nZoom = static_cast<int>(z);
        EXPECT_EQ(0, m_pFrame->m_ptPanPosition.x % nZoom) << m_pFrame->m_ptPanPosition.x;
        EXPECT_EQ(0, m_pFrame->m_ptPanPosition.y % nZoom) << m_pFrame->m_ptPanPosition.y;
    }
}

} // namespace
