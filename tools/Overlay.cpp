// COverlay: the drag protocol's shared steps, the keyboard, and the drawing
// conventions of every overlay (dotted black outline, grey handles, the
// centre cross-hair).
#include "tools/Overlay.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

// Carries out the steps that the on-canvas transform overlays have in common. The progress of a
// drag lives in the main window (dragging flag, drag start, last point), while the box, the centre
// and the double-click mark live in the overlay. BeginDrag raises the flag, IsDragMove tests it
// for each move, ReleaseEndsDrag decides whether a release counts, and EndDrag lowers it.
// MeasureBounds stores the selection's box in canvas pixels, and MovieBounds converts that box to
// movie units for the edits.
IMPLEMENT_DYNAMIC(COverlay, CObject)

COverlay::COverlay(UINT nID, CMainFrame* pMainFrame) : CCanvasTarget(nID, pMainFrame)
{
    if (m_pMainFrame)
        m_pMainFrame->SetDragSnapshotTaken(0);
}

void COverlay::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    if (nChar == VK_ESCAPE && m_pMainFrame)
        m_pMainFrame->EndCurrentMode(1, 0);
}

void COverlay::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    // Windows follows the double-click message with one more button release; the mark lets
    // ReleaseEndsDrag recognise that release.
    m_bDblClkPending = 1;
}

// ---------------------------------------------------------------------------
// The drag protocol

CKeyFrame* COverlay::CurrentKeyFrame() const
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    return pDoc ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
}

BOOL COverlay::HasSelection() const
{
    return m_pMainFrame->m_bObjectsSelected || m_pMainFrame->m_bPointsSelected;
}

BOOL COverlay::IsDragMove(UINT nFlags) const
{
    // Both tests are needed: the flag alone would let a move without the button continue a drag,
    // and the button alone would accept a press that started none.
    return m_pMainFrame->m_bDragging && (nFlags & MK_LBUTTON);
}

void COverlay::BeginDrag(CPoint point)
{
    // The canvas keeps the mouse while the button is held, so the drag sees
    // every move and the release even outside the view.
    CMainFrame* f = m_pMainFrame;
    f->m_ptDragStart = f->m_ptLastDrag = point;
    f->m_bDragging = 1;
}

BOOL COverlay::ReleaseEndsDrag()
{
    // The mark is checked before the dragging flag and is used up here, so it swallows one release
    // and the next is judged by the flag again.
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return 0;
    }
    return m_pMainFrame->m_bDragging ? 1 : 0;
}

void COverlay::EndDrag(CPoint point)
{
    CMainFrame* f = m_pMainFrame;
    f->m_bDragging = 0;
    f->m_ptDragStart = f->m_ptLastDrag = point;
    ShowCurrentCursor();
}

void COverlay::MeasureBounds(BOOL bObjectsOnly)
{
    CKeyFrame* pFrame = CurrentKeyFrame();
    if (!pFrame)
        return;
    CMainFrame* f = m_pMainFrame;
    CRect rc(0, 0, 0, 0);
    // Selected points take precedence over selected objects unless bObjectsOnly is set.
    const BOOL bFound = (f->m_bPointsSelected && !bObjectsOnly)
                            ? pFrame->GetSelectedPointsBounds(rc, f->m_ptMovieOrigin, f->m_fZoom)
                            : pFrame->GetSelectionBounds(rc, f->m_ptMovieOrigin, f->m_fZoom);
    if (!bFound)
        return;
    // A selection that collapsed to a line keeps a box of one pixel, so
    // that the next drag's fractions have a divisor.
    if (rc.Width() == 0)
        rc.right += 1;
    if (rc.Height() == 0)
        rc.bottom += 1;
    // Assigned only after a successful measurement, so a failed one leaves the former box in
    // place.
    m_rcBounds = rc;
}

void COverlay::MovieBounds(float& l, float& r, float& t, float& b) const
{
    const CPoint o = m_pMainFrame->m_ptMovieOrigin;
    const float z = m_pMainFrame->m_fZoom;
    // With the origin at 50 and a zoom of 2, a left edge at pixel 150 gives (150 - 50) / 2 = 50
    // movie units.
    l = (static_cast<float>(m_rcBounds.left) - static_cast<float>(o.x)) / z;
    r = (static_cast<float>(m_rcBounds.right) - static_cast<float>(o.x)) / z;
    t = (static_cast<float>(m_rcBounds.top) - static_cast<float>(o.y)) / z;
    b = (static_cast<float>(m_rcBounds.bottom) - static_cast<float>(o.y)) / z;
}

void COverlay::RepaintNow() const
{
    if (CZivView* pView = m_pMainFrame->GetView()) {
        pView->Invalidate(FALSE);
        // UpdateWindow paints before returning, so each drag step shows at once instead of waiting
        // for the message queue.
        pView->UpdateWindow();
    }
}

void COverlay::InvalidateAfterDrag() const
{
    if (CZivView* pView = m_pMainFrame->GetView()) {
        pView->Invalidate(TRUE);
        pView->m_bRefreshAfterTransform = 1;
    }
}

void COverlay::TakeRememberedCentre()
{
    CMainFrame* f = m_pMainFrame;
    if (!f->m_bReactivateOverlay)
        return;
    SetCentreX(f->m_fOverlayState1);
    SetCentreY(f->m_fOverlayState2);
    // Clearing the flag makes the remembered centre good for one use; a later call keeps the
    // overlay's own centre.
    f->m_bReactivateOverlay = 0;
}

void COverlay::ShowCursor(HCURSOR hCursor)
{
    if (hCursor)
        ::SetCursor(hCursor);
}

void COverlay::ShowCurrentCursor() const
{
    ShowCursor(m_pMainFrame->m_hCurrentCursor);
}

// ---------------------------------------------------------------------------
// Drawing

void COverlay::BeginOutline(CDibSurface* pSurface)
{
    pSurface->SetLineWidth(1);
    pSurface->SetLineColor(RGB(0, 0, 0));
    pSurface->SetLineStyle(2);
}

void COverlay::DrawClosed(CDibSurface* pSurface, const CPoint (&corners)[4])
{
    pSurface->SetOffset(corners[0].x, corners[0].y);
    // The fourth step wraps to corner 0 (4 % 4), which draws the closing side.
    for (int i = 1; i <= 4; ++i)
        pSurface->LineTo(corners[i % 4].x, corners[i % 4].y);
}

CRect COverlay::DrawHandle(CDibSurface* pSurface, int x, int y, int half)
{
    // The rectangle reaches half a side each way: at (100, 50) with half 4 it runs from (96, 46)
    // to (104, 54), 8 pixels wide and high.
    const CRect rc(x - half, y - half, x + half, y + half);
    pSurface->FillRect(rc.left, rc.top, rc.Width(), rc.Height(), 102, 102, 102);
    return rc;
}

void COverlay::DrawCentreMarker(CDibSurface* pSurface, int x, int y)
{
    const CPoint square[4] = {{x - 2, y - 2}, {x + 2, y - 2}, {x + 2, y + 2}, {x - 2, y + 2}};
    DrawClosed(pSurface, square);
    // Each arm runs from 5 pixels out to the edge of the square at 2 pixels, leaving the middle
    // open.
    const int arms[4][4] = {{x - 5, y, x - 2, y}, {x + 5, y, x + 2, y}, {x, y - 5, x, y - 2}, {x, y + 5, x, y + 2}};
    for (const auto& arm : arms) {
        pSurface->SetOffset(arm[0], arm[1]);
        pSurface->LineTo(arm[2], arm[3]);
    }
}
