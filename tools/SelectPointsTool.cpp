/*
 * Picks and moves vertices and control points of the current key frame through a press, moves and
 * a release. The press only records where it happened; the moves decide between dragging the
 * points and drawing a band, and the release completes the move or makes the selection. The steps
 * share their state through the main window: the press point, the last drag point, the button flag
 * and the flag that points are selected. Moves are previewed with Execute and completed with
 * Propagate on the global change objects, and an arrow key runs both at once.
 */
#include "tools/SelectPointsTool.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/PointPick.h"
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

// The pick over the frame's objects: the view of the main window and its
// selection scope for every point selected.
} // namespace

// One pick serves a whole walk over the objects, so its bAnySelected and bChanged gather the
// result of them all. The callback holds the main window's pointer, so the pick must not outlive
// that window.
QxPointPick SelectPointsTool::MakePick(CMainFrame* pMainFrame, CPoint origin, float zoom, BOOL bShift)
{
    QxPointPick pick;
    pick.origin = origin;
    pick.zoom = zoom;
    pick.bShift = bShift;
    pick.select = [pMainFrame](CVertexByFrame* v, BOOL bControl) {
        if (bControl)
            CGlobalSelectControl(pMainFrame, v).Execute();
        else
            CGlobalSelectVertex(pMainFrame, v).Execute();
    };
    return pick;
}

SelectPointsTool::SelectPointsTool(UINT nID, CMainFrame* pMainFrame) : CDrawTool(nID, pMainFrame) {}

// ---------------------------------------------------------------------------
// Selection walks

BOOL SelectPointsTool::HitsPoint(CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, BOOL bSelectedOnly,
                                 int large)
{
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (PointsPickable(pShape) && pShape->HasPointHandleAt(point, origin, zoom, bSelectedOnly, large))
            return 1;
    }
    return 0;
}

// The walk does not stop at a hit, because objects further down may still have points to unselect.
// Hidden, locked and empty objects are passed over, so their points are neither picked nor
// dropped. The answer is merged into bAnySelected and never clears it, so the caller starts it at
// 0.
BOOL SelectPointsTool::SelectPointsAtPoint(CMainFrame* pMainFrame, CKeyFrame* pFrame, CPoint point, CPoint origin,
                                           float zoom, BOOL bShift, BOOL& bAnySelected)
{
    QxPointPick pick = MakePick(pMainFrame, origin, zoom, bShift);
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); PointsPickable(pShape))
            pShape->ClickSelectPoints(pick, point);
    bAnySelected = bAnySelected || pick.bAnySelected;
    return pick.bChanged;
}

BOOL SelectPointsTool::SelectPointsInRect(CMainFrame* pMainFrame, CKeyFrame* pFrame, const CRect& rect,
                                          CPoint origin, float zoom, BOOL bShift, BOOL& bAnySelected)
{
    QxPointPick pick = MakePick(pMainFrame, origin, zoom, bShift);
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); PointsPickable(pShape))
            pShape->BoxSelectPoints(pick, rect);
    bAnySelected = bAnySelected || pick.bAnySelected;
    return pick.bChanged;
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
    // Nothing is selected or unselected yet: a press on a selected point may begin a drag, which
    // needs the selection intact.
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
        // Over a point the handle stays null and the arrow is shown; elsewhere the tool's own
        // cursor is used, with the arrow again if it does not load.
        const BOOL bOver = HitsPoint(pKey, point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, FALSE, 0);
        HCURSOR hCursor = bOver ? nullptr : AfxLoadCursor(kPointCursor);
        ::SetCursor(hCursor ? hCursor : LoadStandardCursor(IDC_ARROW));
        return;
    }
    // The press point is tested, not the current one, since the pointer may have left the handle
    // by the first move. Once dragging is set, later moves go straight to OnDragPoints.
    if (pFrame->m_bPointsSelected &&
        HitsPoint(pKey, pFrame->m_ptDragStart, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, TRUE, 1)) {
        dragging = 1;
        OnDragPoints(nFlags, point);
        return;
    }
    ShowBand(point);
}

// Both distances must exceed 2: a release 3 across and 3 down is a band, while one 40 across and 2
// down is still a click.
BOOL SelectPointsTool::IsBand(CPoint start, CPoint end)
{
    return std::abs(end.x - start.x) > 2 && std::abs(end.y - start.y) > 2;
}

void SelectPointsTool::ShowBand(CPoint point)
{
    CRect band(m_pMainFrame->m_ptDragStart, point);
    // A drag up or to the left gives a rectangle with its sides swapped; this puts them in order.
    band.NormalizeRect();
    SetTransientRect(band);
    m_bBandShown = 1;
    m_pMainFrame->m_ptLastDrag = point;
}

BOOL SelectPointsTool::BeginRelease()
{
    // The band is cleared before the ignored release is looked at, so that it cannot stay on the
    // canvas.
    if (m_bBandShown) {
        ClearTransient();
        m_bBandShown = 0;
    }
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        dragging = 0;
        return FALSE;
    }
    return TRUE;
}

void SelectPointsTool::OnDragPoints(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bPointsSelected || !pFrame->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    CZivView* pView = pFrame->GetView();
    pFrame->m_bVertexDrag = 1;
    // The offset is the whole way from the press, not the step since the last move. OnLButtonUp
    // measures it the same way for Propagate.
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
    if (!BeginRelease())
        return;
    pFrame->m_bDragging = 0;
    if (dragging) {
        dragging = 0;
        const int dx = point.x - pFrame->m_ptDragStart.x, dy = point.y - pFrame->m_ptDragStart.y;
        // The snapshot flag is cleared at the press, so a drag during which it was never set is
        // not propagated.
        if (WithinMoveRange(dx, dy) && pFrame->IsDragSnapshotTaken())
            CGlobalMovePoints(pFrame, dx, dy, pFrame->m_fZoom).Propagate();
        pFrame->SetDragSnapshotTaken(0);
        pView->SetFocus();
        pFrame->m_bVertexDrag = 0;
        return;
    }

    // The marking has to come before the unselecting, which would leave it nothing to mark.
    pFrame->m_bCarrySelection = pFrame->MarkSelectionForOtherFrames();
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
        if (IsBand(start, point)) {
            // The band ends at the last move's point, which is the rectangle the author saw,
            // although the release point decided that it is a band. A click uses the release
            // point.
            CRect band(start, pFrame->m_ptLastDrag);
            band.NormalizeRect();
            bChanged = SelectPointsInRect(pFrame, pKey, band, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift,
                                          bAny);
        } else {
            bChanged = SelectPointsAtPoint(pFrame, pKey, point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift,
                                           bAny);
        }
        pFrame->SetAskOnce(1);
        // This flag lets the next press start a points drag and lets the arrow keys work; in a
        // frame without objects it stays 0 from above.
        pFrame->m_bPointsSelected = bAny;
        pKey->SelectJointPartners();
        if (bChanged) {
            pView->Invalidate(TRUE);
            pView->m_bRefreshAfterEdit = 1;
        }
    }
    // Done last, because start above refers to m_ptDragStart itself and would change with it.
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
    pView->SetFocus();
}

void SelectPointsTool::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    // Windows sends the double click in place of the second press, and its release still follows.
    // BeginRelease swallows that one release and clears the mark.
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
