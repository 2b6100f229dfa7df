/*
 * Turns mouse input on the canvas into selecting objects, dragging the selection, or resizing the
 * movie by an edge of its frame. The press settles what can follow: it leaves a selection box it
 * falls in alone, selects an unselected object under it, or takes hold of an edge. Moves preview
 * the change and the release completes it, while SelectByRelease makes the pick for both press and
 * release. The main window keeps the press point twice, snapped for measuring distances and raw
 * for hit tests. A drag of objects or a band begins only after the view's hold time has elapsed.
 */
#include "tools/SelectShapesTool.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Cursor.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(SelectShapesTool, CDrawTool)
IMPLEMENT_DYNAMIC(SelectShapesAllFrTool, SelectShapesTool)
IMPLEMENT_DYNAMIC(SelectShapesToStart, SelectShapesTool)
IMPLEMENT_DYNAMIC(SelectShapesToEnd, SelectShapesTool)

namespace {

constexpr UINT kPropertiesCommand = 32952;
constexpr UINT kEditTextCommand = 32905;   // Edit Text...
constexpr UINT kClosePanelDialogCommand = 1015;
// Modes 1 and 2 are the top and bottom edges, which move up and down; 3 and 4 are the left and
// right ones.
HCURSOR EdgeCursor(int nEdgeMode)
{
    return LoadStandardCursor(nEdgeMode <= 2 ? QxStandardCursor::SizeVer : QxStandardCursor::SizeHor);
}

} // namespace

SelectShapesTool::SelectShapesTool(UINT nID, CMainFrame* pMainFrame) : CDrawTool(nID, pMainFrame) {}

// Answers 1 for the top edge, 2 for the bottom, 3 for the left, 4 for the right and 0 for none.
// Each band reaches two pixels to either side of its edge, with the far side excluded. The bands
// overlap at the corners, where the first match wins: for a frame from (100, 100) to (500, 400),
// the point (101, 101) lies in bands 1 and 3 and gives 1.
int SelectShapesTool::EdgeBandAt(const CRect& rc, CPoint p)
{
    const CRect bands[4] = {
        CRect(rc.left, rc.top - 2, rc.right, rc.top + 2),
        CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom + 2),
        CRect(rc.left - 2, rc.top, rc.left + 2, rc.bottom),
        CRect(rc.right - 2, rc.top, rc.right + 2, rc.bottom),
    };
    for (int i = 0; i < 4; ++i)
        if (bands[i].PtInRect(p))
            return i + 1;
    return 0;
}

// An edge's travel counts twice and is divided by the zoom. With a start width of 550 at zoom 2,
// the right edge moved by 30 gives 30 * 2 / 2 + 550 = 580, and the left edge moved by -30 gives
// the same. The width is held to 10 through 5000 and the height to 10 through 2000. A zoom that is
// zero, negative or tiny counts as 1, which avoids the division.
CSize SelectShapesTool::ResizedMovie(CSize start, int edgeLeft, int edgeTop, int edgeRight, int edgeBottom,
                                     float zoom)
{
    if (!(zoom > 0.0001f))
        zoom = 1.0f;
    const int w = static_cast<int>(static_cast<float>(edgeRight - edgeLeft) * 2.0f / zoom) + start.cx;
    const int h = static_cast<int>(static_cast<float>(edgeBottom - edgeTop) * 2.0f / zoom) + start.cy;
    return CSize(std::clamp(w, 10, 5000), std::clamp(h, 10, 2000));
}

BOOL SelectShapesTool::EdgeResizeAllowed() const
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivDoc* pDoc = pFrame->GetDocument();
    // Without an application object the switch for resizing by dragging counts as on.
    const CZivApp* pApp = QxGetZivApp();
    return pDoc && !pFrame->m_bPlaying && !pFrame->IsEditingButtonMovie() && !pFrame->m_bBonesMode &&
           pDoc->GetCurrentMovie() == pDoc->GetMainMovie() && (!pApp || pApp->bDragResizingMovieFrame);
}

// ---------------------------------------------------------------------------
// Selection walks

namespace {

// Whether a walk may pick or drop the object: a hidden one is unselected
// and skipped, and so is a mask that shows its masking (it goes with the
// shapes it masks); a locked one is seen but never picked (a selected one
// still counts in bSelected).
bool IsPickable(ShapeByFrame* pShape, BOOL& bSelected)
{
    if (!pShape)
        return false;
    if (!pShape->IsVisible() || pShape->GetMaskState()) {
        pShape->Deselect();
        return false;
    }
    if (pShape->IsLocked()) {
        if (pShape->IsSelected())
            bSelected = 1;
        return false;
    }
    return true;
}

} // namespace

// Walks from the top of the stacking order down. Without Shift the first object hit ends up
// selected and the others are dropped: if A lies over a selected B, A is selected, bHit is set,
// and B then reaches the last branch and is deselected. With Shift a selected object under the
// point is dropped and the walk goes on, until an unselected one is added or the objects run out.
BOOL SelectShapesTool::SelectByClick(CMainFrame* pMainFrame, CKeyFrame* pFrame, CPoint point, CPoint origin,
                                     float zoom, BOOL bShift, BOOL& bSelected)
{
    BOOL bChanged = 0, bHit = 0;
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!IsPickable(pShape, bSelected))
            continue;
        if (pShape->ContainsPoint(point, origin, zoom)) {
            if (!pShape->IsSelected()) {
                if (!bHit || bShift) {
                    CGlobalSelectShape(pMainFrame, pShape).Execute();
                    bHit = bChanged = 1;
                    pMainFrame->SetAskOnce(1);
                    if (bShift) {
                        bSelected = 1;
                        break;   // Shift adds exactly one object
                    }
                }
            } else if (!bHit && !bShift) {
                bHit = 1;   // the top-most hit stays the selection
            } else {
                pShape->Deselect();
                bChanged = 1;
            }
        } else if (!bShift && pShape->IsSelected()) {
            pShape->Deselect();
            bChanged = 1;
        }
        if (pShape->IsSelected())
            bSelected = 1;
    }
    // Objects below the one Shift added keep their state; they still count.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelected())
            bSelected = 1;
    return bChanged;
}

// The whole box of an object has to lie strictly inside the band: with the band's left side at
// 100, an object starting at 100 is out and one at 101 can be in. Shift toggles the objects inside
// and leaves those outside as they are. Unlike a click with Shift, the walk goes through all
// objects.
BOOL SelectShapesTool::SelectInBand(CMainFrame* pMainFrame, CKeyFrame* pFrame, const CRect& band, CPoint origin,
                                    float zoom, BOOL bShift, BOOL& bSelected)
{
    BOOL bChanged = 0;
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!IsPickable(pShape, bSelected))
            continue;
        CRect r;
        pShape->GetBounds(r, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const BOOL bInside = r.left > band.left && r.right < band.right && r.top > band.top && r.bottom < band.bottom;
        if (bInside) {
            if (!pShape->IsSelected()) {
                CGlobalSelectShape(pMainFrame, pShape).Execute();
                pMainFrame->SetAskOnce(1);
                bChanged = 1;
            } else if (bShift) {
                pShape->Deselect();
                bChanged = 1;
            }
        } else if (!bShift && pShape->IsSelected()) {
            pShape->Deselect();
            bChanged = 1;
        }
        if (pShape->IsSelected())
            bSelected = 1;
    }
    return bChanged;
}

// ---------------------------------------------------------------------------
// Drag step

BOOL SelectShapesTool::SelectionPaintBox(CRect& rc) const
{
    const CMainFrame* pFrame = m_pMainFrame;
    CZivDoc* pDoc = pFrame->GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pKey || !pKey->GetSelectionBounds(rc, pFrame->m_ptMovieOrigin, pFrame->m_fZoom))
        return 0;
    int nBorder = 0;
    for (int i = 0; i < pKey->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pKey->GetShape(i); pShape && pShape->IsSelected())
            nBorder = std::max(nBorder, pShape->GetBorderThickness());
    // The selection's box leaves out what is painted around it, so it grows by room for the
    // handles and the widest selected border. Below zoom 1 the border still counts in full: a
    // thickness of 3 adds 3 at zoom 0.5 and 6 at zoom 2.
    const int nMargin = 2 * ShapeByFrame::GetHandleHalfSize() + 4 +
                        static_cast<int>(static_cast<float>(nBorder) * std::max(pFrame->m_fZoom, 1.0f));
    rc.InflateRect(nMargin, nMargin);
    return 1;
}

void SelectShapesTool::DragStep(UINT nFlags, CPoint point)
{
    // Only the boxes the selection leaves and enters are painted again.
    CRect before;
    // Has to be measured before DragSelection moves the objects; the callback measures again
    // afterwards. If the box ran from 10 to 60 and now runs from 30 to 80, 10 to 80 is painted,
    // which also erases the old place. When either box is missing, the whole canvas is painted
    // instead.
    const BOOL bBefore = SelectionPaintBox(before);
    DragSelection(nFlags, point, [&] {
        CZivView* pView = m_pMainFrame->GetView();
        CRect after;
        const BOOL bAfter = SelectionPaintBox(after);
        if (pView && bBefore && bAfter) {
            CRect changed;
            changed.UnionRect(before, after);
            pView->InvalidateChangedArea(changed);
        } else {
            InvalidateCanvas();
        }
    });
}

// ---------------------------------------------------------------------------
// Mouse

void SelectShapesTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    if (!pView || !pDoc)
        return;
    pView->StartHoldTimer();
    CPoint snapped = point;
    SnapToGrid(snapped);
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = snapped;
    // The raw point is kept as well, because snapping can carry the press out of the selection's
    // box and OnMouseMove tests that box again.
    pFrame->m_ptRawPress = point;
    m_Dragging = 0;
    pFrame->SetDragSnapshotTaken(0);
    pFrame->m_bDragging = 1;
    m_EdgeTop = m_EdgeBottom = m_EdgeLeft = m_EdgeRight = 0;
    m_EdgeMode = 0;
    m_bBandShown = 0;

    // A press that selected and then turned into a drag leaves this mark set, because the release
    // returns before clearing it. Without the reset the next release would skip its own pick.
    m_bSelectedByPress = 0;

    CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
    if (pKey && pKey->GetShapeCount() > 0) {
        CRect rcSel;
        // The whole bounding box counts, gaps between the selected objects included. The selection
        // is left untouched here; if no drag follows, the release makes the click.
        if (pKey->GetSelectionBounds(rcSel, pFrame->m_ptMovieOrigin, pFrame->m_fZoom) && rcSel.PtInRect(point))
            return;   // a drag of the selection may follow
        // A press on an object that is not selected selects it as a click
        // does, and a drag of it may follow; Shift keeps its click.
        if (!(nFlags & MK_SHIFT) && UnselectedObjectAt(pKey, point)) {
            // The drag start already equals the snapped point, so the distance is zero and this
            // runs as a click, never as a band.
            SelectByRelease(nFlags, point, snapped);
            m_bSelectedByPress = 1;
            // SelectByRelease clears the flag when the selection changed; without setting it
            // again, OnMouseMove would treat the held button as a hover.
            pFrame->m_bDragging = 1;
            return;
        }
    }
    if (EdgeResizeAllowed()) {
        m_EdgeMode = EdgeBandAt(pFrame->m_rcMovieFrame, point);
        if (m_EdgeMode) {
            ::SetCursor(EdgeCursor(m_EdgeMode));
            // The size at the press is the base for each resize step and the size before for the
            // undo step.
            m_StartWidth = pDoc->m_nMovieWidth;
            m_StartHeight = pDoc->m_nMovieHeight;
            return;
        }
    }
    ::SetCursor(pFrame->m_hCurrentCursor);
}

void SelectShapesTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (m_Dragging) {
        DragStep(nFlags, point);
        return;
    }
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    if (!pView || !pDoc)
        return;
    if (!pFrame->m_bDragging || !(nFlags & MK_LBUTTON)) {
        // Hover: the sizing arrows over an edge band of the movie frame.
        int nEdge = 0;
        if (EdgeResizeAllowed()) {
            nEdge = EdgeBandAt(pFrame->m_rcMovieFrame, point);
            CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
            CRect rcSel;
            // An edge covered by the selection's box shows no sizing arrow, because a press there
            // goes to the selection first.
            if (nEdge && pKey && pKey->GetSelectionBounds(rcSel, pFrame->m_ptMovieOrigin, pFrame->m_fZoom) &&
                rcSel.PtInRect(point))
                nEdge = 0;
        }
        if (nEdge)
            ::SetCursor(EdgeCursor(nEdge));
        return;
    }
    if (m_EdgeMode) {
        // Only the held edge gets an offset; the other three stay 0 from the press.
        switch (m_EdgeMode) {
        case 1: m_EdgeTop = point.y - pFrame->m_ptDragStart.y; break;
        case 2: m_EdgeBottom = point.y - pFrame->m_ptDragStart.y; break;
        case 3: m_EdgeLeft = point.x - pFrame->m_ptDragStart.x; break;
        default: m_EdgeRight = point.x - pFrame->m_ptDragStart.x; break;
        }
        ::SetCursor(EdgeCursor(m_EdgeMode));
        // Computed from the size at the press with the full offset, so that rounding and clamping
        // do not add up from move to move.
        const CSize size = ResizedMovie(CSize(m_StartWidth, m_StartHeight), m_EdgeLeft, m_EdgeTop, m_EdgeRight,
                                        m_EdgeBottom, pFrame->m_fZoom);
        pDoc->m_nMovieWidth = size.cx;
        pDoc->m_nMovieHeight = size.cy;
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nMovieWidth = size.cx;
            pApp->nMovieHeight = size.cy;
        }
        // Needs the new size in the document, and has to precede the repaint.
        pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
        pView->Invalidate(FALSE);
        pFrame->m_ptLastDrag = point;
        return;
    }
    ::SetCursor(pFrame->m_hCurrentCursor);
    // Until the hold time is over a small slip of the mouse starts neither a drag nor a band, and
    // the release still makes its click.
    if (!pView->m_bHoldElapsed)
        return;
    CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
    CRect rcSel;
    if (pFrame->m_bObjectsSelected && pKey && pKey->GetShapeCount() > 0 &&
        pKey->GetSelectionBounds(rcSel, pFrame->m_ptMovieOrigin, pFrame->m_fZoom) &&
        rcSel.PtInRect(pFrame->m_ptRawPress)) {
        // The step runs at once, so that the move which starts the drag already shifts the
        // objects.
        m_Dragging = 1;
        DragStep(nFlags, point);
        return;
    }
    if (pFrame->HasObjectsInFrame()) {
        // The rubber band: a transient overlay the view paints.
        CRect band(pFrame->m_ptDragStart, point);
        band.NormalizeRect();
        SetTransientRect(band);
        m_bBandShown = 1;
        pFrame->m_ptLastDrag = point;
    }
}

void SelectShapesTool::FinishEdgeDrag()
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivDoc* pDoc = pFrame->GetDocument();
    // An edge pressed and released at the same size leaves no undo step and no modified mark.
    if (!pDoc || (pDoc->m_nMovieWidth == m_StartWidth && pDoc->m_nMovieHeight == m_StartHeight))
        return;
    // The new size is an edit like any other: it takes an undo step of the
    // current key frame (which carries the size before and after) and marks
    // the document modified.
    CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
    if (!pKey)
        return;
    if (CModifiedFrame* pMod = pKey->NewModFrame(0, "Movie size", 0)) {
        pMod->m_nStageWidthBefore = m_StartWidth;
        pMod->m_nStageHeightBefore = m_StartHeight;
        pMod->m_nStageWidthAfter = pDoc->m_nMovieWidth;
        pMod->m_nStageHeightAfter = pDoc->m_nMovieHeight;
    }
    pDoc->SetModifiedFlag(TRUE);
}

void SelectShapesTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (pFrame->m_bGroupSelectOpen)
        return;
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    if (!pView || !pDoc)
        return;
    // The timer and the band are dealt with before the ignored release returns, so neither
    // outlives the button.
    pView->StopHoldTimer();
    if (m_bBandShown) {
        ClearTransient();
        m_bBandShown = 0;
    }
    if (m_IgnoreButtonUp) {
        m_Dragging = 0;
        m_IgnoreButtonUp = 0;
        return;
    }
    // Must come before the reset below, since it depends on the mode; it compares the size now in
    // the document with the one stored at the press.
    if (m_EdgeMode)
        FinishEdgeDrag();
    m_EdgeTop = m_EdgeBottom = m_EdgeLeft = m_EdgeRight = 0;
    m_EdgeMode = 0;
    ::SetCursor(pFrame->m_hCurrentCursor);
    pFrame->m_bDragging = 0;
    CPoint snapped = point;
    SnapToGrid(snapped);

    if (m_Dragging) {
        m_Dragging = 0;
        // Both ends have gone through SnapToGrid, so the offset is taken between snapped points.
        const int dx = snapped.x - pFrame->m_ptDragStart.x, dy = snapped.y - pFrame->m_ptDragStart.y;
        if (WithinMoveRange(dx, dy) && pFrame->IsDragSnapshotTaken())
            CGlobalMoveShapes(pFrame, dx, dy, pFrame->m_fZoom).Propagate();
        pFrame->SetDragSnapshotTaken(0);
        pFrame->m_bMovedByDrag = 0;
        // Posted, not sent: the command is handled after this method has returned.
        pFrame->PostMessage(WM_COMMAND, kClosePanelDialogCommand, 0);
        pFrame->RefreshPropertiesPanel();
        return;
    }

    // The press made the click already.
    if (m_bSelectedByPress) {
        m_bSelectedByPress = 0;
        pFrame->m_ptDragStart = pFrame->m_ptLastDrag = snapped;
        pFrame->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
        return;
    }
    SelectByRelease(nFlags, point, snapped);
}

// The topmost visible object under the point decides alone. If it is selected or locked the answer
// is null, even with an unselected object beneath it, so a locked object shields what it covers.
// Masks that show their masking are looked through.
ShapeByFrame* SelectShapesTool::UnselectedObjectAt(CKeyFrame* pKey, CPoint point) const
{
    const CMainFrame* pFrame = m_pMainFrame;
    for (int i = pKey->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        if (!pShape || !pShape->IsVisible() || pShape->GetMaskState() ||
            !pShape->ContainsPoint(point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom))
            continue;
        return pShape->IsSelected() || pShape->IsLocked() ? nullptr : pShape;
    }
    return nullptr;
}

// Relies on its callers, OnLButtonDown and OnLButtonUp, to have checked the view and the document.
// Returns whether the walk changed a selection.
BOOL SelectShapesTool::SelectByRelease(UINT nFlags, CPoint point, CPoint snapped)
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivView* pView = pFrame->GetView();
    CZivDoc* pDoc = pFrame->GetDocument();
    // A click or a band. What was selected stays marked for Last Selection
    // and for the other frames.
    pFrame->m_bCarrySelection = pFrame->MarkSelectionForOtherFrames();
    CGlobalUnselectShapes(pFrame).Execute();
    pFrame->m_bObjectsSelected = 0;
    CKeyFrame* pKey = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame);
    BOOL bChanged = 0;
    if (pKey && pKey->GetShapeCount() > 0) {
        // A definition selected in every frame but absent from this one
        // forgets that mark.
        for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
            CShapeParent* pParent = pDoc->GetShapeParent(i);
            if (pParent && pParent->m_bSelectedAll && !pKey->FindShapeByParent(pParent))
                pParent->m_bSelectedAll = 0;
        }
        const BOOL bShift = (nFlags & MK_SHIFT) != 0;
        BOOL bSelected = 0;
        const CPoint& start = pFrame->m_ptDragStart;
        // Both snapped distances must exceed 2 for a band; 50 across and 2 down is a click at the
        // raw point. The band itself ends at the last move's point, as it was last shown.
        if (std::abs(snapped.x - start.x) > 2 && std::abs(snapped.y - start.y) > 2) {
            CRect band(start, pFrame->m_ptLastDrag);
            band.NormalizeRect();
            bChanged = SelectInBand(pFrame, pKey, band, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift, bSelected);
        } else {
            bChanged = SelectByClick(pFrame, pKey, point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, bShift,
                                     bSelected);
        }
        // OnMouseMove starts a drag of the objects only while this flag is set.
        pFrame->m_bObjectsSelected = bSelected;
        pKey->StoreSelectedPositions();
    }
    if (bChanged && pKey) {
        pFrame->m_bDragging = 0;
        if (pKey->m_bContentChanged)
            pFrame->RefreshObjectList(1);
        else
            pFrame->RefreshListSelections(1);
        if (pKey->m_bOverviewChanged)
            pFrame->RefreshMovieOverview(1);
        else
            pFrame->RefreshOverviewSelection();
        // New shapes take the border and fill of the object clicked; the
        // properties panel follows.
        pFrame->UpdateFromSelectedShape(nullptr);
        pView->Invalidate(TRUE);
        pView->m_bRefreshAfterEdit = 1;
    }
    // Comes after the walks, because start above refers to m_ptDragStart and the band is built
    // from both points.
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = snapped;
    pFrame->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    return bChanged;
}

void SelectShapesTool::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    CZivDoc* pDoc = pFrame->GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pKey)
        return;
    // Looks for the topmost selected object under the point, so an unselected one lying over it
    // does not block the double click. The loop ends at the first match, so at most one dialog
    // command is posted; without a match nothing happens.
    for (int i = pKey->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        if (!pShape || !pShape->IsVisible() || pShape->IsLocked())
            continue;
        if (pShape->IsSelected() && pShape->ContainsPoint(point, pFrame->m_ptMovieOrigin, pFrame->m_fZoom)) {
            // A static text opens on its text and font, as Edit Text does.
            pFrame->PostMessage(WM_COMMAND, pShape->IsText() ? kEditTextCommand : kPropertiesCommand, 0);
            break;
        }
    }
}
