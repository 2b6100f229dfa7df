#include "platform/PaintedList.h"

#include "platform/PaintDC.h"

std::unique_ptr<CScrollBar> QxCreatePaintedList(CWnd* pList, const RECT& rect, CWnd* pParent, UINT nID,
                                                int nBarWidth, UINT nBarId)
{
    if (!pList->CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID))
        return nullptr;
    QxRouteWindowMessages(pList);
    auto pBar = std::make_unique<CScrollBar>();
    CRect rc;
    pList->GetClientRect(&rc);
    pBar->Create(WS_CHILD | SBS_VERT, CRect(rc.right - nBarWidth, 0, rc.right, rc.bottom), pList, nBarId);
    pBar->SetOwnerPlacesThumb(TRUE);
    return pBar;
}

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
