/*
 * Makes a list window with its own scroll bar and turns scroll codes into the row to show at the
 * top. Wheel turns reach the list as the same WM_VSCROLL line codes that QxScrolledTopRow reads,
 * so one handler serves both. The caller owns the returned bar; the list object must outlive the
 * widget's wheel filter, which holds a plain pointer to it.
 */
#include "platform/PaintedList.h"

#include "platform/PaintDC.h"

#include <QApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The wheel scrolls a painted list as its scroll bar's arrows would: the
// desktop's lines per notch, each a line up or down sent to the list.
class QxWheelToScroll : public QObject
{
public:
    QxWheelToScroll(QWidget* pWidget, CWnd* pList) : QObject(pWidget), m_pList(pList) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Wheel)
            return QObject::eventFilter(pWatched, pEvent);
        // Partial steps (touch pads) add up until they make a notch.
        m_nEighths += static_cast<QWheelEvent*>(pEvent)->angleDelta().y();
        // Division truncates toward zero and the remainder keeps its sign: 200 makes one notch up
        // and leaves 80, -200 makes one down and leaves -80.
        const int nNotches = m_nEighths / 120;
        m_nEighths -= nNotches * 120;
        const int nLines = nNotches * std::max(1, QApplication::wheelScrollLines());
        for (int i = 0; i < std::abs(nLines); ++i)
            m_pList->SendMessage(WM_VSCROLL, nLines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        // Taken even when no notch is full yet, so the event goes no further.
        return true;
    }

private:
    CWnd* m_pList;
    int m_nEighths = 0;
};

} // namespace

std::unique_ptr<CScrollBar> QxCreatePaintedList(CWnd* pList, const RECT& rect, CWnd* pParent, UINT nID,
                                                int nBarWidth, UINT nBarId)
{
    if (!pList->CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID))
        return nullptr;
    QxRouteWindowMessages(pList);
    if (QWidget* pWidget = pList->GetWidget())
        pWidget->installEventFilter(new QxWheelToScroll(pWidget, pList));
    auto pBar = std::make_unique<CScrollBar>();
    CRect rc;
    pList->GetClientRect(&rc);
    pBar->Create(WS_CHILD | SBS_VERT, CRect(rc.right - nBarWidth, 0, rc.right, rc.bottom), pList, nBarId);
    pBar->SetOwnerPlacesThumb(TRUE);
    return pBar;
}

// The result is not held to the list's rows: SB_LINEUP at row 0 gives -1, and limiting it is left
// to the caller.
BOOL QxScrolledTopRow(WPARAM wParam, int nTop, int nPage, int& nNewTop)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP: nNewTop = nTop - 1; return TRUE;
    case SB_LINEDOWN: nNewTop = nTop + 1; return TRUE;
    case SB_PAGEUP: nNewTop = nTop - nPage; return TRUE;
    case SB_PAGEDOWN: nNewTop = nTop + nPage; return TRUE;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nNewTop = static_cast<short>(HIWORD(wParam)); return TRUE;
    default: return FALSE;
    }
}
