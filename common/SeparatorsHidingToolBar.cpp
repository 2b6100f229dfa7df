/*
 * Hooks into the bar's own painting: CreateEx registers a callback that hands the paint DC to
 * PaintSeparatorBackground, which takes its colour from GetBackgroundBrush. Both methods are
 * virtual, so a subclass can replace either step.
 */
#include "common/SeparatorsHidingToolBar.h"

#include "platform/Wnd.h"
#include "platform/ToolBarPaint.h"

IMPLEMENT_DYNAMIC(CSeparatorsHidingToolBar, CToolBar)

BOOL CSeparatorsHidingToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                                        UINT nID)
{
    if (!CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    QxSetToolBarPaintHook(this, [this](CDC* pDC) { PaintSeparatorBackground(pDC); });
    return TRUE;
}

CBrush* CSeparatorsHidingToolBar::GetBackgroundBrush()
{
    COLORREF cr = 0;
    if (!GetSafeHwnd() || !QxGetToolBarBackground(this, cr))
        return nullptr;
    m_brBackground.CreateSolidBrush(cr);
    return &m_brBackground;
}

void CSeparatorsHidingToolBar::PaintSeparatorBackground(CDC* pDC)
{
    if (!pDC || !GetSafeHwnd())
        return;
    CBrush* pBrush = GetBackgroundBrush();
    CRect rcClip;
    if (!pBrush || pDC->GetClipBox(&rcClip) == NULLREGION)
        return;
    for (CWnd* pChild = QxGetWindow(this, GW_CHILD); pChild; pChild = QxGetWindow(pChild, GW_HWNDNEXT)) {
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        // GetWindowRect answers in screen coordinates; the overlap test needs the child in the
        // bar's client coordinates.
        ScreenToClient(&rcChild);
        for (int i = 0; i < GetCount(); ++i) {
            CRect rcItem, rcCommon;
            if (GetItemID(i) != ID_SEPARATOR || !QxGetToolBarItemRect(this, i, rcItem) ||
                !rcCommon.IntersectRect(&rcItem, &rcChild))
                continue;
            // Reuses rcCommon: the child only decides whether to fill, the clip box decides how
            // much. A separator from 100 to 180 under a child from 110 to 170 is filled from 100
            // to 180.
            if (rcCommon.IntersectRect(&rcItem, &rcClip))
                pDC->FillSolidRect(rcCommon, pBrush->GetColor());
        }
    }
}
