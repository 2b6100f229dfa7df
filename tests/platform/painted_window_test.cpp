// Windows that paint themselves and take the mouse through messages: the
// right button and the menu key reach them, and filling a rectangle clips
// to the bitmap painted on.
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/PaintDC.h"
#include "platform/View.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

class CClickedWnd : public CWnd
{
public:
    CClickedWnd()
    {
        MapMessage(WM_RBUTTONDOWN, &CClickedWnd::OnMessage<WM_RBUTTONDOWN>);
        MapMessage(WM_CONTEXTMENU, &CClickedWnd::OnMessage<WM_CONTEXTMENU>);
        MapMessage(WM_LBUTTONDOWN, &CClickedWnd::OnMessage<WM_LBUTTONDOWN>);
    }
    struct Seen
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> m_seen;

private:
    template <UINT kMessage>
    LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
    {
        m_seen.push_back({kMessage, wParam, lParam});
        return 0;
    }
};

TEST(PaintedWindow, TheRightButtonAndTheMenuKeyReachTheWindow)
{
    CClickedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "clicked", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    QxRouteWindowMessages(&wnd);
    QWidget* pWidget = wnd.GetWidget();
    const QPointF at(30, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, pWidget->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    // The release of the right button and a context menu asked for by the
    // mouse bring nothing more.
    QMouseEvent release(QEvent::MouseButtonRelease, at, pWidget->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at.toPoint(), pWidget->mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(pWidget, &byMouse);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), pWidget->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(pWidget, &byKey);

    ASSERT_EQ(2u, wnd.m_seen.size());
    EXPECT_EQ(WM_RBUTTONDOWN, wnd.m_seen[0].message);
    EXPECT_EQ(static_cast<WPARAM>(MK_RBUTTON | MK_SHIFT), wnd.m_seen[0].wParam);
    EXPECT_EQ(30, GET_X_LPARAM(wnd.m_seen[0].lParam));
    EXPECT_EQ(12, GET_Y_LPARAM(wnd.m_seen[0].lParam));
    EXPECT_EQ(WM_CONTEXTMENU, wnd.m_seen[1].message);
    EXPECT_EQ(static_cast<LPARAM>(-1), wnd.m_seen[1].lParam);
    wnd.DestroyWindow();
}

// Rectangles partly or wholly off the bitmap fill only what lies on it.
TEST(PaintedWindow, FilledRectanglesClipToTheBitmap)
{
    CDibSection bitmap;
    ASSERT_TRUE(bitmap.Create(10, 6));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    struct Case
    {
        CRect rect;
        int nFilled;
    };
    const Case cases[] = {
        {CRect(12, 1, 13, 4), 0},   // right of it
        {CRect(-5, 1, -2, 4), 0},   // left of it
        {CRect(2, 7, 4, 9), 0},     // below it
        {CRect(8, 4, 14, 9), 4},    // over its bottom right corner
        {CRect(-3, -3, 2, 1), 2},   // over its top left corner
    };
    for (const Case& c : cases) {
        dc.FillSolidRect(0, 0, 10, 6, RGB(255, 255, 255));
        dc.FillSolidRect(c.rect, RGB(0, 0, 0));
        int nFilled = 0;
        for (int i = 0; i < 10 * 6; ++i)
            nFilled += (bitmap.GetBits()[i] & 0xFFFFFF) == 0;
        EXPECT_EQ(c.nFilled, nFilled) << c.rect.left << "," << c.rect.top;
    }
    dc.SelectObject(static_cast<CDibSection*>(nullptr));
}

} // namespace
