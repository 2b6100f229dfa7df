/*
 * Selects and drags bone points in the current key frame, and ties points of different objects
 * together in a shared joint. Both tools keep the press point, the last drag point and the
 * dragging flag in the main frame, so a press, its moves and its release must arrive in that
 * order. SelectJointsTool applies a move while the mouse travels and propagates it on release; a
 * release without a drag makes a new selection. JoinPointsTool collects points only on release and
 * changes the key frame only when at least two objects take part.
 */
#include "tools/JointTools.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/PointPick.h"
#include "model/SharedJoint.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(SelectJointsTool, SelectPointsTool)
IMPLEMENT_DYNAMIC(SelectJointsAllFrTool, SelectJointsTool)
IMPLEMENT_DYNAMIC(SelectJointsToStart, SelectJointsTool)
IMPLEMENT_DYNAMIC(SelectJointsToEnd, SelectJointsTool)
IMPLEMENT_DYNAMIC(JoinPointsTool, CDrawTool)

namespace {

// May return null, with no document or no such key frame, so callers test the result before use.
CKeyFrame* CurrentKey(CMainFrame* pFrame)
{
    CZivDoc* pDoc = pFrame->GetDocument();
    return pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// SelectJointsTool

void SelectJointsTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    // Once a drag has begun the hit test is skipped, because the points have already left the
    // place where they were pressed.
    if (dragging) {
        OnDragPoints(nFlags, point);
        return;
    }
    CKeyFrame* pKey = CurrentKey(pFrame);
    if (!pKey || !pFrame->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    if (pFrame->m_bJointsSelected) {
        for (int i = pKey->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pKey->GetShape(i);
            // Tests the press position, not the current one, so a fast first move still catches
            // the point under the press. Without a hit the gesture becomes a selection band.
            if (pShape && pShape->HasSelectedBonePointAtPress(pFrame->m_ptDragStart, pFrame->m_ptMovieOrigin,
                                                              pFrame->m_fZoom)) {
                dragging = 1;
                OnDragPoints(nFlags, point);
                return;
            }
        }
    }
    ShowBand(point);
}

void SelectJointsTool::OnDragPoints(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bJointsSelected || !pFrame->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    // The distance is measured from the press, not from the previous move. A press at x 100
    // followed by moves to 103 and 107 gives 3, then 7, not 3 and 4.
    const int dx = point.x - pFrame->m_ptDragStart.x, dy = point.y - pFrame->m_ptDragStart.y;
    if (WithinMoveRange(dx, dy))
        CGlobalMoveBonesPoints(pFrame, dx, dy, pFrame->m_fZoom).Execute();
    InvalidateCanvas();
    pFrame->m_ptLastDrag = point;
}

void SelectJointsTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    CZivView* pView = pFrame->GetView();
    if (!pView || !pFrame->GetDocument())
        return;
    if (!BeginRelease())
        return;
    pFrame->m_bDragging = 0;
    if (dragging) {
        dragging = 0;
        const int dx = point.x - pFrame->m_ptDragStart.x, dy = point.y - pFrame->m_ptDragStart.y;
        // Without a snapshot no move has been recorded, so there is nothing to propagate. The flag
        // is cleared below in either case, ready for the next drag.
        if (WithinMoveRange(dx, dy) && pFrame->IsDragSnapshotTaken())
            CGlobalMoveBonesPoints(pFrame, dx, dy, pFrame->m_fZoom).Propagate();
        pFrame->SetDragSnapshotTaken(0);
        // Returning here keeps the dragged points selected; the code below would clear them.
        return;
    }

    // Has to run while the old selection still exists, as the next call clears it.
    pFrame->m_bCarrySelection = pFrame->MarkSelectionForOtherFrames();
    CGlobalUnselectBonesPoints(pFrame).Execute();
    pFrame->m_bObjectsSelected = 0;
    pFrame->m_bPointsSelected = 0;
    pFrame->m_bJointsSelected = 0;
    CKeyFrame* pKey = CurrentKey(pFrame);
    if (pKey && pKey->GetShapeCount() > 0) {
        QxPointPick pick = MakePick(pFrame, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, (nFlags & MK_SHIFT) != 0);
        const BOOL bBand = IsBand(pFrame->m_ptDragStart, point);
        CRect band(pFrame->m_ptDragStart, pFrame->m_ptLastDrag);
        band.NormalizeRect();
        for (int i = pKey->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pKey->GetShape(i);
            if (!pShape)
                continue;
            // One pick goes through all the shapes, so its flags describe the whole key frame and
            // are read only after the loop.
            if (bBand)
                pShape->BoxSelectBonePoints(pick, band);
            else
                pShape->ClickSelectBonePoints(pick, point);
        }
        pFrame->m_bJointsSelected = pick.bAnySelected;
        if (pick.bChanged) {
            pView->Invalidate(TRUE);
            pView->m_bRefreshAfterEdit = 1;
        }
    }
    // Both points collapse onto the release point, so no old band extent remains.
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
}

void SelectJointsTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bJointsSelected)
        return;
    // A key press has no release to wait for, so each nudge executes and propagates in one step.
    NudgeByArrowKey(nChar, [pFrame](CPoint total) {
        CGlobalMoveBonesPointsOnKey move(pFrame, total.x, total.y, pFrame->m_fZoom);
        move.Execute();
        move.Propagate();
    });
}

// ---------------------------------------------------------------------------
// JoinPointsTool

JoinPointsTool::JoinPointsTool(UINT nID, CMainFrame* pMainFrame) : CDrawTool(nID, pMainFrame) {}

// Also frees a joint left by a press that formed no band. The body stands here because the full
// CSharedJoint type is included in this file.
JoinPointsTool::~JoinPointsTool() = default;

void JoinPointsTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
    // Each press starts with an empty joint, and the assignment frees any left from an earlier
    // press.
    joint = std::make_unique<CSharedJoint>();
    pFrame->m_bDragging = 1;
}

void JoinPointsTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame->m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    CRect band(pFrame->m_ptDragStart, point);
    band.NormalizeRect();
    SetTransientRect(band);
    pFrame->m_ptLastDrag = point;
}

void JoinPointsTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* pFrame = m_pMainFrame;
    // Swallows a single release and touches neither the joint nor the dragging flag.
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    pFrame->m_bDragging = 0;
    ClearTransient();
    BOOL bChanged = 0;
    CKeyFrame* pKey = CurrentKey(pFrame);
    if (pKey && pKey->GetShapeCount() > 0 && joint && SelectPointsTool::IsBand(pFrame->m_ptDragStart, point)) {
        // The far corner is the last recorded move, so the points tested are those inside the
        // rectangle last drawn. Normalizing matters for drags up or left: from 50 to 20 gives left
        // 20 and right 50, where unswapped edges would reject every point.
        CRect band(pFrame->m_ptDragStart, pFrame->m_ptLastDrag);
        band.NormalizeRect();
        const CPoint origin = pFrame->m_ptMovieOrigin;
        const float zoom = pFrame->m_fZoom;
        for (int i = pKey->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pKey->GetShape(i);
            // Reset for each shape, so the limit of one point applies per object.
            BOOL bFound = 0;
            for (int k = 0; pShape && k < pShape->GetVertexCount(); ++k) {
                CVertexByFrame* v = pShape->GetVertex(k);
                if (!v)
                    continue;
                // The shape's own offset is scaled and rounded separately from the vertex: an
                // offset of 10.3 at zoom 2 is 20.6 and becomes 21.
                const CPoint at(v->GetScaledX(origin, zoom) + static_cast<int>(pShape->GetX() * zoom + 0.5f),
                                v->GetScaledY(origin, zoom) + static_cast<int>(pShape->GetY() * zoom + 0.5f));
                // Written out because points lying on the band's edges count, whereas PtInRect
                // would leave out the right and bottom edges.
                if (at.x < band.left || at.x > band.right || at.y < band.top || at.y > band.bottom)
                    continue;
                // Two points of one object would be glued to each other:
                // the whole join is abandoned.
                if (bFound) {
                    // Nothing has reached the key frame yet, so dropping the working joint undoes
                    // everything collected so far.
                    joint.reset();
                    return;
                }
                bFound = 1;
                joint->AddPoint(pShape, v);
            }
        }
        // Each object gives at most one point, so two points mean two different objects.
        if (joint->GetPointCount() >= 2) {
            // The key frame gets its own copy, which lets the tool free the working joint below.
            // Alignment follows the add so that it includes the new joint.
            pKey->AddJoint(joint->Clone());
            pKey->AlignJointPoints(0);
            bChanged = 1;
        }
        joint.reset();
    }
    if (bChanged) {
        if (CZivView* pView = pFrame->GetView()) {
            pView->Invalidate(TRUE);
            pView->m_bRefreshAfterEdit = 1;
        }
    }
    pFrame->m_ptDragStart = pFrame->m_ptLastDrag = point;
}
