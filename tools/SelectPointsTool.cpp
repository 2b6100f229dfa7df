#include "tools/SelectPointsTool.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "platform/Cursor.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(SelectPointsTool, CDrawTool)
IMPLEMENT_DYNAMIC(SelectPointsAllFrTool, SelectPointsTool)
IMPLEMENT_DYNAMIC(SelectPointsToStart, SelectPointsTool)
IMPLEMENT_DYNAMIC(SelectPointsToEnd, SelectPointsTool)

namespace {

constexpr UINT kPointCursor = 4341;
// The objects whose points can be picked: shown, not locked, with vertices.
BOOL PointsPickable(const ShapeByFrame* pShape)
{
    return pShape && pShape->GetVertexCount() > 0 && pShape->IsVisible() && !pShape->IsLocked();
}

// The offset of the object's translation on the canvas, as the handles use it.
CPoint ShapeOffset(const ShapeByFrame* pShape, float zoom)
{
    return CPoint(static_cast<int>(zoom * pShape->GetX()), static_cast<int>(zoom * pShape->GetY()));
}

void SelectVertex(CMainFrame* pMainFrame, CVertexByFrame* v, BOOL bControl)
{
    if (bControl)
        CGlobalSelectControl(pMainFrame, v).Execute();
    else
        CGlobalSelectVertex(pMainFrame, v).Execute();
}

BOOL IsPointFlagged(const CVertexByFrame* v, BOOL bControl)
{
    return bControl ? v->IsControlFlagged() : v->IsFlagged();
}

void UnflagPoint(CVertexByFrame* v, BOOL bControl)
{
    if (bControl)
        v->ClearControlFlagged();
    else
        v->ClearFlagged();
}

// Calls fn(shape, vertex, bControl) for every point of the pickable
// objects, from the top object down; fn answers false to stop.
template <class Fn>
void ForEachPoint(CKeyFrame* pFrame, Fn fn)
{
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!PointsPickable(pShape))
            continue;
        for (int k = 0; k < pShape->GetVertexCount(); ++k) {
            CVertexByFrame* v = pShape->GetVertex(k);
            if (!v)
                continue;
            if (!fn(pShape, v, FALSE))
                return;
            if (v->IsCurve() && !fn(pShape, v, TRUE))
                return;
        }
    }
}

BOOL HitPoint(const ShapeByFrame* pShape, const CVertexByFrame* v, BOOL bControl, CPoint point, CPoint origin,
              float zoom, int large)
{
    const CPoint off = ShapeOffset(pShape, zoom);
    return bControl ? v->HitTestControl(point, off.x, off.y, origin, zoom, large)
                    : v->HitTestHandle(point, off.x, off.y, origin, zoom, large);
}

} // namespace

SelectPointsTool::SelectPointsTool(UINT nID, CMainFrame* pMainFrame) : CDrawTool(nID, pMainFrame) {}

// ---------------------------------------------------------------------------
// Selection walks

BOOL SelectPointsTool::HitsPoint(CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, BOOL bSelectedOnly,
                                 int large)
{
    BOOL bHit = 0;
    ForEachPoint(pFrame, [&](ShapeByFrame* pShape, CVertexByFrame* v, BOOL bControl) {
        if (bSelectedOnly && !IsPointFlagged(v, bControl))
            return true;
        bHit = HitPoint(pShape, v, bControl, point, origin, zoom, large);
        return !bHit;
    });
    return bHit;
}

BOOL SelectPointsTool::SelectPointsAtPoint(CMainFrame* pMainFrame, CKeyFrame* pFrame, CPoint point, CPoint origin,
                                           float zoom, BOOL bShift, BOOL& bAnySelected)
{
    BOOL bChanged = 0, bHit = 0;
    ForEachPoint(pFrame, [&](ShapeByFrame* pShape, CVertexByFrame* v, BOOL bControl) {
        const BOOL bFlagged = IsPointFlagged(v, bControl);
        if (!bHit && HitPoint(pShape, v, bControl, point, origin, zoom, 0)) {
            bHit = 1;
            if (bShift && bFlagged) {
                UnflagPoint(v, bControl);
                bChanged = 1;
            } else if (!bFlagged) {
                SelectVertex(pMainFrame, v, bControl);
                bChanged = 1;
            }
        } else if (!bShift && bFlagged) {
            UnflagPoint(v, bControl);
            bChanged = 1;
        }
        if (IsPointFlagged(v, bControl))
            bAnySelected = 1;
        return true;
    });
    return bChanged;
}

BOOL SelectPointsTool::SelectPointsInRect(CMainFrame* pMainFrame, CKeyFrame* pFrame, const CRect& rect,
                                          CPoint origin, float zoom, BOOL bShift, BOOL& bAnySelected)
{
    BOOL bChanged = 0;
    ForEachPoint(pFrame, [&](ShapeByFrame* pShape, CVertexByFrame* v, BOOL bControl) {
        const CPoint off = ShapeOffset(pShape, zoom);
        const CPoint at = bControl ? CPoint(v->GetScreenXControl(origin, zoom), v->GetScreenYControl(origin, zoom))
                                   : CPoint(v->GetScaledX(origin, zoom), v->GetScaledY(origin, zoom));
        const CPoint p(at.x + off.x, at.y + off.y);
        const BOOL bInside = p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
        const BOOL bFlagged = IsPointFlagged(v, bControl);
        if (bInside && !bFlagged) {
            SelectVertex(pMainFrame, v, bControl);
            bChanged = 1;
        } else if (!bInside && !bShift && bFlagged) {
            UnflagPoint(v, bControl);
            bChanged = 1;
        }
        if (IsPointFlagged(v, bControl))
            bAnySelected = 1;
        return true;
    });
    return bChanged;
}

// ---------------------------------------------------------------------------
// Mouse and keys

void SelectPointsTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    CZivView* pView = pFrame->GetView();
    if (!pView)
        return;
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
    pFrame->SetDragSnapshotTaken(0);
    dragging = 0;
    m_bBandShown = 0;
    pFrame->m_bDragging = 1;
}

void SelectPointsTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (dragging) {
        OnDragPoints(nFlags, point);
        return;
    }
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pView || !pKey)
        return;
    if (!pFrame->m_bDragging || !(nFlags & MK_LBUTTON)) {
        const BOOL bOver = HitsPoint(pKey, point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, FALSE, 0);
        HCURSOR hCursor = bOver ? nullptr : AfxLoadCursor(kPointCursor);
        ::SetCursor(hCursor ? hCursor : LoadStandardCursor(IDC_ARROW));
        return;
    }
    if (pFrame->m_bPointsSelected &&
        HitsPoint(pKey, pFrame->m_ptDragStart, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, TRUE, 1)) {
        dragging = 1;
        OnDragPoints(nFlags, point);
        return;
    }
    CRect band(pFrame->m_ptDragStart, point);
    band.NormalizeRect();
    SetTransientRect(band);
    m_bBandShown = 1;
    pFrame->m_ptLastDrag = point;
}

void SelectPointsTool::OnDragPoints(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bPointsSelected || !pFrame->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    CZivView* pView = pFrame->GetView();
    pFrame->m_bVertexDrag = 1;
    const int dx = point.x - pFrame->m_ptDragStart.x, dy = point.y - pFrame->m_ptDragStart.y;
    if (WithinMoveRange(dx, dy)) {
        CGlobalMovePoints move(pFrame, dx, dy, pFrame->m_fZoom);
        move.Execute();
    }
    InvalidateCanvas();
    pFrame->m_ptLastDrag = point;
    if (pView)
        pView->SetFocus();
}

void SelectPointsTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    if (!pView || !pDoc)
        return;
    if (m_bBandShown) {
        ClearTransient();
        m_bBandShown = 0;
    }
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        dragging = 0;
        return;
    }
    pFrame->m_bDragging = 0;
    if (dragging) {
        dragging = 0;
        const int dx = point.x - pFrame->m_ptDragStart.x, dy = point.y - pFrame->m_ptDragStart.y;
        if (WithinMoveRange(dx, dy) && pFrame->IsDragSnapshotTaken())
            CGlobalMovePoints(pFrame, dx, dy, pFrame->m_fZoom).Propagate();
        pFrame->SetDragSnapshotTaken(0);
        pView->SetFocus();
        pFrame->m_bVertexDrag = 0;
        return;
    }

    CGlobalUnselectPoints(pFrame).Execute();
    pFrame->m_bObjectsSelected = 0;
    pFrame->m_bPointsSelected = 0;
    CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
    if (pKey && pKey->GetShapeCount() > 0) {
        // A vertex definition selected in every frame that no object of this
        // frame uses forgets that mark.
        for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
            CShapeParent* pParent = pDoc->GetShapeParent(i);
            for (int k = 0; pParent && k < pParent->GetVertexParentCount(); ++k) {
                CVertexParent* pVertexParent = pParent->GetVertexParent(k);
                if (!pVertexParent || !(pVertexParent->IsFlagged() || pVertexParent->IsControlFlagged()))
                    continue;
                BOOL bUsed = 0;
                for (int s = 0; s < pKey->GetShapeCount() && !bUsed; ++s)
                    if (ShapeByFrame* pShape = pKey->GetShape(s))
                        bUsed = pShape->FindVertexOfParent(pVertexParent) != nullptr;
                if (!bUsed) {
                    pVertexParent->m_bFlagged = 0;
                    pVertexParent->m_bControlFlagged = 0;
                }
            }
        }
        const BOOL bShift = (nFlags & MK_SHIFT) != 0;
        BOOL bAny = 0, bChanged = 0;
        const CPoint& start = pFrame->m_ptDragStart;
        if (std::abs(point.x - start.x) < 3 || std::abs(point.y - start.y) < 3) {
            bChanged = SelectPointsAtPoint(pFrame, pKey, point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift,
                                           bAny);
        } else {
            CRect band(start, pFrame->m_ptLastDrag);
            band.NormalizeRect();
            bChanged = SelectPointsInRect(pFrame, pKey, band, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift,
                                          bAny);
        }
        pFrame->SetAskOnce(1);
        pFrame->m_bPointsSelected = bAny;
        pKey->SelectJointPartners();
        if (bChanged) {
            pView->Invalidate(TRUE);
            pView->m_bRefreshAfterEdit = 1;
        }
    }
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
    pView->SetFocus();
}

void SelectPointsTool::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    m_IgnoreButtonUp = 1;
}

void SelectPointsTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bPointsSelected)
        return;
    // The run's first key records the undo step, later keys change that
    // step with the total.
    const BOOL bArrow = NudgeByArrowKey(nChar, [pFrame](CPoint total) {
        CGlobalMovePointsOnKey move(pFrame, total.x, total.y, pFrame->m_fZoom);
        move.Execute();
        move.Propagate();
    });
    if (bArrow)
        if (CZivView* pView = pFrame->GetView())
            pView->SetFocus();
}
