/*
 * Pans by setting the stage's place afresh on each move from the values held since the press, so
 * skipped mouse moves add no error.
 */
#include "tools/HandTool.h"

#include "app/MainFrame.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(HandTool, CDrawTool)

void HandTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    framePosAtPress = f->m_ptPanPosition;
    BeginDrag(point);
}

void HandTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!IsDragging(nFlags))
        return;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    // With the stage at (10, 20) and the drag started at (100, 50), a pointer at (130, 45) gives
    // (40, 15).
    f->m_ptPanPosition = CPoint(framePosAtPress.x + point.x - f->m_ptDragStart.x,
                                framePosAtPress.y + point.y - f->m_ptDragStart.y);
    ShowPannedCanvas(point);
}

void HandTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    CMainFrame* f = m_pMainFrame;
    // Swallows one release, leaving the drag state and current tool untouched.
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    f->m_bDragging = 0;
    f->RestorePreviousTool();
    if (CZivView* pView = f->GetView()) {
        pView->Invalidate(TRUE);
        pView->m_bInvalidateOnClick = 1;
        pView->SetFocus();
    }
}
