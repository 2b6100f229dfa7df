// The canvas view: input from Qt events reaches the current overlay or tool,
// the wheel zooms about the pointer (in client coordinates) or scrolls, the
// scroll bars move the canvas origin, the context menu fits the selection
// and the skill level, and the hold timer tells a held button from a click.
#include "view/ZivView.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/DocTemplate.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace MainFrameIds;

// Handling one event can post further ones, such as the layout and resize events after a geometry
// change, so the queue is run three times rather than once.
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Records every call a tool or overlay receives.
struct CallLog
{
    std::vector<std::string> calls;
    void Add(const char* what, long a, long b = 0)
    {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

// Base is CDrawTool or COverlay: both take an id and a frame and have the same input handlers. The
// overrides log and do not call Base, so an event leaves no other effect through the recorder. The
// log is held by reference and must outlive the recorder.
template <class Base>
class Recording : public Base
{
public:
    Recording(UINT nID, CMainFrame* pFrame, CallLog& log) : Base(nID, pFrame), m_log(log) {}
    void OnKeyDown(UINT c, UINT, UINT) override { m_log.Add("key", static_cast<long>(c)); }
    void OnChar(UINT c, UINT, UINT) override { m_log.Add("char", static_cast<long>(c)); }
    void OnLButtonDown(UINT, CPoint& p) override { m_log.Add("down", p.x, p.y); }
    void OnLButtonUp(UINT, CPoint& p) override { m_log.Add("up", p.x, p.y); }
    void OnLButtonDblClk(UINT, CPoint& p) override { m_log.Add("dblclk", p.x, p.y); }
    void OnMouseMove(UINT, CPoint& p) override { m_log.Add("move", p.x, p.y); }

private:
    CallLog& m_log;
};

// Builds a real document, frame and view through the document template, then feeds the canvas
// widget synthetic Qt events. Preferences and the skill level are global, so SetUp puts both at
// known values before the window exists.
class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZivView::Prefs() = CZivView::Preferences();
        QxApp().nSkillLevel = 33096;
        m_pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                           RUNTIME_CLASS(CZivView));
        m_pDoc = dynamic_cast<CZivDoc*>(m_pTemplate->OpenDocumentFile(nullptr, TRUE));
        m_pFrame = dynamic_cast<CMainFrame*>(m_pTemplate->GetFrame());
        ASSERT_NE(nullptr, m_pFrame);
        // The tests rely on the document knowing its frame, so the link is set here by hand.
        m_pDoc->m_pMainFrame = m_pFrame;
        m_pView = m_pFrame->GetView();
        ASSERT_NE(nullptr, m_pView);
        // A window away from the screen's corner: screen and client
        // coordinates differ.
        m_pFrame->GetWidget()->setWindowState(Qt::WindowNoState);
        m_pFrame->GetWidget()->setGeometry(200, 150, 900, 700);
        // The new geometry must have reached the view before a test reads Client() or the stage's
        // origin.
        Pump();
    }
    void TearDown() override
    {
        // The frame goes first, while the document it shows still exists.
        m_pFrame->DestroyWindow();
        // The template owns the document and deletes it with itself.
        m_pTemplate.reset();
        // Scroll and wheel preferences changed by a test would otherwise carry over into later
        // tests of the same process.
        CZivView::Prefs() = CZivView::Preferences();
    }

    QWidget* Canvas() const { return m_pView->GetWidget(); }
    CSize Client() const
    {
        CRect rc;
        m_pView->GetClientRect(rc);
        return CSize(rc.Width(), rc.Height());
    }
    // A tool and an overlay that record what reaches them, found first.
    void InstallRecorders(UINT nTool, UINT nOverlay)
    {
        m_pFrame->m_Tools.InsertAt(0, new Recording<CDrawTool>(nTool, m_pFrame, m_tool));
        m_pFrame->m_Overlays.InsertAt(0, new Recording<COverlay>(nOverlay, m_pFrame, m_overlay));
    }
    // Sends a wheel turn at a client position; 120 is one notch, positive for up. The global
    // position is given too and differs from the client one because the window is moved off the
    // corner, so mixing the two up would show. sendEvent is synchronous: the effects can be
    // checked on return.
    void Wheel(QPoint client, int delta)
    {
        QWheelEvent e(QPointF(client), QPointF(Canvas()->mapToGlobal(client)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Canvas(), &e);
    }
    void Mouse(QEvent::Type type, QPoint client, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(type, QPointF(client), QPointF(Canvas()->mapToGlobal(client)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        // A Qt event's buttons are those still held after it, hence none for a release. A move
        // with the default button is therefore a drag; passing Qt::NoButton makes it a hover.
        QCoreApplication::sendEvent(Canvas(), &e);
    }
    // Sends a press without a release. With an empty text the view gets a key but no character, as
    // for the arrow keys.
    void Key(int key, const QString& text = QString())
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Canvas(), &e);
    }

    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CZivView* m_pView = nullptr;
    // The recorders refer to these two logs. TearDown destroys the frame and the template while
    // the fixture's members still exist, so the references stay valid.
    CallLog m_tool;
    CallLog m_overlay;
};

// --- the wheel ---------------------------------------------------------------

TEST_F(CanvasTest, WheelZoomKeepsTheMoviePointUnderThePointerAnchoredInClientCoordinates)
{
    // A notch changes the zoom by 1, and the movie point under the pointer moves to the view's
    // middle. Steps that end at 1.0 are left out because they send the stage home instead.
    struct Case
    {
        float zoom;     // before
        int delta;      // one notch in or out
        float expected; // after
        CPoint extra;   // the fixed shift after zooming in to 2, 3 or 4
    };
    const Case cases[] = {
        {0.75f, 120, 1.75f, {0, 0}},  {1.0f, 120, 2.0f, {-50, 180}}, {2.0f, 120, 3.0f, {-40, 140}},
        {3.0f, 120, 4.0f, {0, 90}},   {4.0f, 120, 5.0f, {0, 0}},     {1.75f, -120, 0.75f, {0, 0}},
        {1.5f, -120, 0.5f, {0, 0}},   {3.0f, -120, 2.0f, {0, 0}},
    };
    const QPoint cursor(120, 90);
    const CSize client = Client();
    for (const Case& c : cases) {
        m_pFrame->m_fZoom = c.zoom;
        m_pFrame->m_ptPanPosition = CPoint(40, 30);
        // With the scroll position at 0 the movie origin equals the pan position, which the
        // expected point below depends on.
        m_pFrame->m_ptScrollPos = CPoint(0, 0);
        m_pFrame->UpdateScrollOrigin();
        // The movie point under the pointer, rounded to a whole unit: at zoom 0.75, (120 - 40) /
        // 0.75 + 0.5 is 107.17, so 107. At zoom 1.0 the point is (80, 60), and after zooming to 2
        // the origin must satisfy o.x + 160 = half the client width - 50.
        const int mx = static_cast<int>((cursor.x() - 40) / c.zoom + 0.5f);
        const int my = static_cast<int>((cursor.y() - 30) / c.zoom + 0.5f);
        Wheel(cursor, c.delta);
        ASSERT_FLOAT_EQ(c.expected, m_pFrame->m_fZoom) << c.zoom;
        // That movie point now sits in the middle of the view (plus the shift).
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        // One pixel of tolerance allows for the origin being whole pixels while the zoomed point
        // and half the client size need not be.
        EXPECT_NEAR(client.cx / 2 + c.extra.x, o.x + mx * c.expected, 1.0) << c.zoom;
        EXPECT_NEAR(client.cy / 2 + c.extra.y, o.y + my * c.expected, 1.0) << c.zoom;
        EXPECT_EQ(m_pFrame->m_ptPanPosition, m_pFrame->m_ptLastPanPosition);
        EXPECT_EQ(CPoint(cursor.x(), cursor.y()), m_pFrame->m_ptLastClick);
        EXPECT_EQ(1, m_pView->m_bRefreshAfterEdit);
        // Cleared so that the next case has to set it again by itself.
        m_pView->m_bRefreshAfterEdit = 0;
    }
}

TEST_F(CanvasTest, WheelZoomToOneHundredPercentReturnsTheStageHome)
{
    // The home origin comes from the frame, since it is not a constant of the test. The pan of (7,
    // 9) below first moves the stage away from it.
    int hx = 0, hy = 0;
    m_pFrame->GetDefaultMovieOrigin(hx, hy);
    for (float zoom : {0.5f, 2.0f}) { // in from 0.5, out from 2
        m_pFrame->m_fZoom = zoom;
        m_pFrame->m_ptPanPosition = CPoint(7, 9);
        m_pFrame->UpdateScrollOrigin();
        Wheel(QPoint(50, 60), zoom < 1.0f ? 120 : -120);
        EXPECT_FLOAT_EQ(1.0f, m_pFrame->m_fZoom);
        EXPECT_EQ(CPoint(hx, hy), m_pFrame->m_ptMovieOrigin);
        // At 100 % the movie frame lies 29 right of and 53 below the origin and measures 550 by
        // 300.
        EXPECT_EQ(CRect(hx + 29, hy + 53, hx + 579, hy + 353), m_pFrame->m_rcMovieFrame);
    }
    // A full step down from 1.05 would leave 0.05, so the result stops at 0.5.
    m_pFrame->m_fZoom = 1.05f; // out from just above 1 gives 50 %
    Wheel(QPoint(50, 60), -120);
    EXPECT_FLOAT_EQ(0.5f, m_pFrame->m_fZoom);
}

TEST_F(CanvasTest, WheelScrollsWithAVerticalBarUnlessItAlwaysZooms)
{
    CZivView::Prefs().bVerticalScroll = 1;
    m_pView->ApplyScrollPreferences();
    ASSERT_TRUE(m_pView->HasScrollBar(SB_VERT));
    ASSERT_FALSE(m_pView->HasScrollBar(SB_HORZ));
    m_pFrame->m_ptPanPosition = CPoint(10, 20);
    m_pFrame->UpdateScrollOrigin();
    // One tenth of a page, which is itself a tenth of the total: 30 pixels.
    const int line = m_pView->GetLineSize().cy;  // 3000 / 10 / 10
    Wheel(QPoint(50, 50), -120);                 // one notch down
    // A notch scrolls the system's number of lines but at most one page. With 3 lines that is
    // min(90, 300) = 90, and the origin's y goes from 20 to -70.
    const int step = std::min(QxWheelScrollLines() * line, static_cast<int>(m_pView->GetPageSize().cy));
    EXPECT_EQ(step, m_pFrame->m_ptScrollPos.y);
    EXPECT_EQ(20 - step, m_pFrame->m_ptMovieOrigin.y);
    EXPECT_FLOAT_EQ(1.0f, m_pFrame->m_fZoom);
    Wheel(QPoint(50, 50), 120 * 5); // far up: never above 0
    EXPECT_EQ(0, m_pFrame->m_ptScrollPos.y);
    // This preference outranks the scroll bar: the same wheel turn now zooms from 1 to 2, although
    // the vertical bar is still there.
    CZivView::Prefs().nMouseWheel = 1;
    Wheel(QPoint(50, 50), 120);
    EXPECT_FLOAT_EQ(2.0f, m_pFrame->m_fZoom);
}

TEST_F(CanvasTest, WheelDoesNothingWhilePlaying)
{
    m_pFrame->m_bPlaying = 1;
    Wheel(QPoint(50, 50), 120);
    EXPECT_FLOAT_EQ(1.0f, m_pFrame->m_fZoom);
}

// --- scroll bars ---------------------------------------------------------------

TEST_F(CanvasTest, ScrollBarsMoveTheOriginWithinTheTotal)
{
    CZivView::Prefs().bHorizontalScroll = 1;
    CZivView::Prefs().bVerticalScroll = 1;
    m_pView->ApplyScrollPreferences();
    m_pFrame->m_ptPanPosition = CPoint(100, 100);
    m_pFrame->UpdateScrollOrigin();
    // The rows run in order and each starts where the one before it ended: vertically 0, 300, 330,
    // 300, then 2999, 1000, 700, 400. A thumb position of 5000 is cut to 2999, the last one in a
    // total of 3000. The position argument matters for the thumb codes; the other rows pass 0.
    struct Case
    {
        bool bVertical;
        UINT code;
        UINT pos;
        int expected;
    };
    const Case cases[] = {
        {true, SB_PAGEDOWN, 0, 300}, {true, SB_LINEDOWN, 0, 330},   {true, SB_LINEUP, 0, 300},
        {true, SB_THUMBTRACK, 5000, 2999}, {true, SB_THUMBPOSITION, 1000, 1000}, {true, SB_PAGEUP, 0, 700},
        {true, SB_PAGEUP, 0, 400},         {false, SB_LINEUP, 0, 0},
        {false, SB_THUMBPOSITION, 250, 250}, {false, SB_ENDSCROLL, 0, 250},
    };
    for (const Case& c : cases) {
        if (c.bVertical)
            m_pView->OnVScroll(c.code, c.pos, nullptr);
        else
            m_pView->OnHScroll(c.code, c.pos, nullptr);
        const int got = c.bVertical ? m_pFrame->m_ptScrollPos.y : m_pFrame->m_ptScrollPos.x;
        EXPECT_EQ(c.expected, got) << c.code;
        // Checked on both axes after every row, so a vertical scroll that disturbed x would show
        // too. At a vertical position of 400 the origin is (100, -300).
        EXPECT_EQ(CPoint(100 - m_pFrame->m_ptScrollPos.x, 100 - m_pFrame->m_ptScrollPos.y), m_pFrame->m_ptMovieOrigin);
    }
    // The bar's own buttons take the same road.
    m_pView->ScrollToPosition(0, 0);
    // The bars are looked up from the canvas's parent, not the canvas itself. Whichever is found
    // first will do: the orientation below picks the coordinate to read, and a page is 300 on both
    // axes.
    auto* pBar = Canvas()->parentWidget()->findChildren<QScrollBar*>().value(0);
    ASSERT_NE(nullptr, pBar);
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int moved = pBar->orientation() == Qt::Vertical ? m_pFrame->m_ptScrollPos.y : m_pFrame->m_ptScrollPos.x;
    EXPECT_EQ(300, moved);
}

TEST_F(CanvasTest, ScrollToPositionSetsTheFrameEvenWithoutBars)
{
    // No preference turns a bar on here, so the position has to be stored in the frame itself and
    // not read back from a bar.
    m_pView->ScrollToPosition(40, 70);
    EXPECT_EQ(CPoint(40, 70), m_pFrame->m_ptScrollPos);
    EXPECT_EQ(CPoint(m_pFrame->m_ptPanPosition.x - 40, m_pFrame->m_ptPanPosition.y - 70), m_pFrame->m_ptMovieOrigin);
}

// --- keys and mouse ------------------------------------------------------------

TEST_F(CanvasTest, InputGoesToTheOverlayElseToTheTool)
{
    InstallRecorders(32775, kScaleOverlay);
    m_pFrame->m_nCurrentTool = 32775;
    // One key press with a text gives two calls, first the key code 65 and then the character 97.
    Key(Qt::Key_A, "a");
    Mouse(QEvent::MouseButtonPress, QPoint(30, 40));
    Mouse(QEvent::MouseMove, QPoint(31, 41));
    Mouse(QEvent::MouseButtonRelease, QPoint(32, 42));
    EXPECT_EQ((std::vector<std::string>{"key 65 0", "char 97 0", "down 30 40", "move 31 41", "up 32 42"}),
              m_tool.calls);
    EXPECT_TRUE(m_overlay.calls.empty());

    m_tool.calls.clear();
    m_pFrame->m_nCurrentOverlay = kScaleOverlay;
    // The arrow has no text, so one call with the code 37 is expected and no character.
    Key(Qt::Key_Left);
    Mouse(QEvent::MouseButtonPress, QPoint(5, 6));
    Mouse(QEvent::MouseButtonDblClick, QPoint(5, 6));
    EXPECT_EQ((std::vector<std::string>{"key 37 0", "down 5 6", "dblclk 5 6"}), m_overlay.calls);
    EXPECT_TRUE(m_tool.calls.empty());
    EXPECT_EQ(static_cast<int>(kScaleOverlay), m_pFrame->m_nCurrentOverlay); // a click keeps the overlay
}

TEST_F(CanvasTest, ZoomRectangleToolTakesTheButtonsFromTheOverlay)
{
    // The view's own routing, without the window's keys.
    QxInstallAccelerators(m_pFrame, nullptr);
    // The tool is registered under the zoom rectangle's id because the view's choice depends on
    // the current tool's id. Press and release then go to the tool, while keys and double clicks
    // stay with the overlay.
    InstallRecorders(kZoomRectTool, kScaleOverlay);
    m_pFrame->m_nCurrentTool = kZoomRectTool;
    m_pFrame->m_nCurrentOverlay = kScaleOverlay;
    Mouse(QEvent::MouseButtonPress, QPoint(1, 2));
    Mouse(QEvent::MouseButtonDblClick, QPoint(1, 2)); // double clicks still reach the overlay
    Mouse(QEvent::MouseButtonRelease, QPoint(3, 4));
    Key(Qt::Key_Delete);
    EXPECT_EQ((std::vector<std::string>{"down 1 2", "up 3 4"}), m_tool.calls);
    EXPECT_EQ((std::vector<std::string>{"dblclk 1 2", "key 46 0"}), m_overlay.calls);
}

TEST_F(CanvasTest, EscapeStopsPlayOnceOrInALoopAndGoesNoFurther)
{
    // The view's own handling of Esc, without the window's keys (whose Esc
    // command stops play and ends single step before the view sees it).
    QxInstallAccelerators(m_pFrame, nullptr);
    InstallRecorders(32775, kScaleOverlay);
    m_pFrame->m_nCurrentTool = 32775;
    // The loop runs over pointers to members, so playing once and playing in a loop go through the
    // same checks.
    for (BOOL CMainFrame::*mode : {&CMainFrame::m_bPlayOnce, &CMainFrame::m_bPlayLoop}) {
        m_pFrame->m_bPlaying = 1;
        m_pFrame->*mode = 1;
        Key(Qt::Key_Escape);
        EXPECT_EQ(0, m_pFrame->m_bPlaying);
        EXPECT_EQ(0, m_pFrame->*mode);
        m_pFrame->m_bPlaying = 1;
        m_pFrame->*mode = 1;
        // Called directly because the key press above carries no text and so produces no
        // character.
        m_pView->OnChar(VK_ESCAPE, 1, 0); // the character of Esc likewise
        EXPECT_EQ(0, m_pFrame->m_bPlaying);
    }
    // Neither the key nor the character of Esc was passed on while it was stopping play.
    EXPECT_TRUE(m_tool.calls.empty());
    m_pFrame->m_bSingleStep = 1; // Esc during single step is an ordinary key
    Key(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ((std::vector<std::string>{"key 27 0", "char 27 0"}), m_tool.calls);
}

TEST_F(CanvasTest, MouseMoveWhilePlayingOnlyShowsTheEscapeHint)
{
    InstallRecorders(32775, kScaleOverlay);
    m_pFrame->m_nCurrentTool = 32775;
    m_pFrame->m_bPlaying = 1;
    Mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    EXPECT_TRUE(m_tool.calls.empty());
    // The text is compared exactly, its two leading spaces included.
    EXPECT_EQ(CString("  To stop, press ESC."), m_pFrame->GetStatusBar().GetPaneText(0));
}

// --- context menu and hold timer ---------------------------------------------------

TEST_F(CanvasTest, ContextMenuFollowsToolSelectionAndSkillLevel)
{
    // With tool 32882 and no points selected the level decides: 33096 and 773 give menu 185, 33095
    // and 779 give 133, 6196 and 6213 give 4783. Any other tool listed gives 4522, and so do
    // selected points, even at level 33095.
    struct Case
    {
        int nLevel;
        int nTool;
        BOOL bPointsSelected;
        UINT expected;
    };
    const Case cases[] = {
        {33096, 32882, 0, 185}, {773, 32882, 0, 185},   {33095, 32882, 0, 133}, {779, 32882, 0, 133},
        {6196, 32882, 0, 4783}, {6213, 32882, 0, 4783}, {33096, 32881, 0, 4522}, {33096, 32786, 0, 4522},
        {33095, 32882, 1, 4522},
    };
    for (const Case& c : cases) {
        QxApp().nSkillLevel = c.nLevel;
        m_pFrame->m_nCurrentTool = c.nTool;
        m_pFrame->m_bPointsSelected = c.bPointsSelected;
        EXPECT_EQ(c.expected, m_pView->ChooseContextMenu()) << c.nLevel << " " << c.nTool;
        // Loading the menu shows that the chosen id names an existing resource and not just the
        // expected number.
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(c.expected)) << c.expected;
    }
    QxApp().nSkillLevel = 33096;
}

TEST_F(CanvasTest, HoldTimerMarksTheHoldAfterFiftyMilliseconds)
{
    m_pView->StartHoldTimer();
    EXPECT_EQ(CZivView::kHoldTimerId, m_pView->m_nHoldTimer);
    EXPECT_EQ(0, m_pView->m_bHoldElapsed);
    QElapsedTimer clock;
    clock.start();
    // The timer fires through the event loop, so events are run in slices of up to 10 ms. The
    // 2-second limit turns a timer that does not fire into a failure instead of a hang.
    while (!m_pView->m_bHoldElapsed && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(1, m_pView->m_bHoldElapsed);
    // The timer fires once: its id is back to 0 without a call to StopHoldTimer.
    EXPECT_EQ(0u, m_pView->m_nHoldTimer);
    // The clock starts after the timer and timers may fire slightly early, so 40 ms is accepted
    // for a hold of 50.
    EXPECT_GE(clock.elapsed(), 40);
    m_pView->StartHoldTimer(); // a release before the time is up
    m_pView->StopHoldTimer();
    EXPECT_EQ(1, m_pView->m_bHoldElapsed);
    // No events run between the start and the stop, so it is StopHoldTimer that clears the id
    // here, not the timer firing.
    EXPECT_EQ(0u, m_pView->m_nHoldTimer);
}

TEST_F(CanvasTest, SurfaceMaskAndFootprintFollowTheClientSize)
{
    const CSize client = Client();
    ASSERT_NE(nullptr, m_pView->GetSurface());
    ASSERT_NE(nullptr, m_pView->GetMask());
    EXPECT_EQ(client.cx, m_pView->GetSurface()->GetWidth());
    EXPECT_EQ(client.cy, m_pView->GetMask()->GetHeight());
    // The frame is resized, not the canvas, so the change has to travel through the window's
    // layout before the view can rebuild its buffers.
    m_pFrame->GetWidget()->resize(700, 500);
    Pump();
    const CSize smaller = Client();
    // Proves that the client area really shrank; otherwise the comparisons below would hold for
    // buffers left at their old size.
    EXPECT_LT(smaller.cx, client.cx);
    EXPECT_EQ(smaller.cx, m_pView->GetSurface()->GetWidth());
    EXPECT_EQ(smaller.cy, m_pView->GetSurface()->GetHeight());
    EXPECT_EQ(smaller.cx, m_pView->GetMask()->GetWidth());
    EXPECT_EQ(smaller.cy, m_pView->GetFootPrint().GetHeight());
}

} // namespace
