// Point and joint picks of a per-frame shape: which of its vertices and
// curve control points (or the joints of its skeleton's bones) a click or
// a rubber band selects, and whether a selected one lies under the press
// that starts a drag. The point tools run them over the shapes of the key
// frame from the topmost down, with one QxPointPick for the whole walk.
//
// A symbol instance of a drawing shows its symbol's master drawing: its
// points are the master's, seen through the instance's translation and
// matrix. While one instance edits the master in the running gesture, the
// other instances of the symbol leave their points alone.
#include "model/ShapeByFrame.h"

#include "model/NonTextSymbol.h"
#include "model/PointPick.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "text/fonts/GlyphHolder.h"

namespace {

// Where the points of a shape stand on the canvas: the shape whose vertices
// they are (the master for a symbol instance), the view offset and origin
// of their handles, and the instance through which they are seen.
struct PointView
{
    ShapeByFrame* pOwner = nullptr;
    CPoint off;
    CPoint origin;
    const CNonTextByFrame* pInstance = nullptr;
};

int Round(float v)
{
    return static_cast<int>(v + 0.5f);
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

float PointX(const CVertexByFrame* v, BOOL bControl)
{
    return bControl ? v->GetXControl() : v->GetX();
}

float PointY(const CVertexByFrame* v, BOOL bControl)
{
    return bControl ? v->GetYControl() : v->GetY();
}

// The canvas position of a point, rounded.
CPoint ViewPosition(const PointView& view, const CVertexByFrame* v, BOOL bControl, float zoom)
{
    const float x = PointX(v, bControl), y = PointY(v, bControl);
    if (const CNonTextByFrame* pInstance = view.pInstance) {
        const float mx = (view.pOwner->GetX() + x) * zoom, my = (view.pOwner->GetY() + y) * zoom;
        const float vx = pInstance->GetScaleX() * mx + pInstance->GetRotateSkew1() * my;
        const float vy = pInstance->GetRotateSkew0() * mx + pInstance->GetScaleY() * my;
        return CPoint(Round(vx + pInstance->GetX() * zoom + static_cast<float>(view.origin.x)),
                      Round(vy + pInstance->GetY() * zoom + static_cast<float>(view.origin.y)));
    }
    return CPoint(Round(x * zoom) + view.origin.x + view.off.x, Round(y * zoom) + view.origin.y + view.off.y);
}

BOOL HitsHandle(const PointView& view, const CVertexByFrame* v, BOOL bControl, CPoint point, float zoom, int large)
{
    return bControl ? v->HitTestControl(point, view.off.x, view.off.y, view.origin, zoom, large)
                    : v->HitTestHandle(point, view.off.x, view.off.y, view.origin, zoom, large);
}

// Calls fn(vertex, bControl) for each vertex of the shape and, after a
// curve vertex, for its control point.
template <class Fn>
void EachPoint(const ShapeByFrame* pShape, Fn fn)
{
    for (int k = 0; k < pShape->GetVertexCount(); ++k) {
        CVertexByFrame* v = pShape->GetVertex(k);
        if (!v)
            continue;
        fn(v, FALSE);
        if (v->IsCurve())
            fn(v, TRUE);
    }
}

// Selects the point (through the pick's own selection when it has one) and
// counts it; a counted point is the pick's last.
void SelectPoint(QxPointPick& pick, CVertexByFrame* v, BOOL bControl, CPoint at, BOOL bCount)
{
    if (pick.select)
        pick.select(v, bControl);
    else if (bControl)
        v->SetControlFlagged();
    else
        v->SetFlagged();
    pick.bSelected = pick.bChanged = pick.bAnySelected = 1;
    if (bCount) {
        ++pick.nCount;
        pick.ptLast = at;
    }
}

// A click on one point: a hit keeps or selects the first point under the
// click (with Shift it toggles every point under it); without Shift every
// other point is unselected.
void ClickRule(QxPointPick& pick, CVertexByFrame* v, BOOL bControl, BOOL bHit, CPoint at, BOOL bCount)
{
    const BOOL bFlagged = IsPointFlagged(v, bControl);
    if (bHit && bFlagged) {
        if (pick.bShift || pick.bSelected) {
            UnflagPoint(v, bControl);
            pick.bChanged = 1;
        } else {
            pick.bSelected = 1;
            pick.bAnySelected = 1;
            pick.nCount += bCount;
        }
    } else if (bHit && (!pick.bSelected || pick.bShift)) {
        SelectPoint(pick, v, bControl, at, bCount);
    } else if (!bHit && !pick.bShift) {
        if (bFlagged) {
            UnflagPoint(v, bControl);
            pick.bChanged = 1;
        }
    } else if (bFlagged) {
        pick.bAnySelected = 1;
        pick.nCount += bCount;
    }
}

// A band: the points inside it are selected (with Shift, the selected ones
// inside are unselected); without Shift the points outside are unselected.
void BoxRule(QxPointPick& pick, CVertexByFrame* v, BOOL bControl, BOOL bInside, CPoint at, BOOL bCount)
{
    const BOOL bFlagged = IsPointFlagged(v, bControl);
    if (bInside && !bFlagged) {
        SelectPoint(pick, v, bControl, at, bCount);
    } else if (bFlagged && (bInside == pick.bShift)) {
        // Inside with Shift, or outside without it.
        UnflagPoint(v, bControl);
        pick.bChanged = 1;
    } else if (bFlagged) {
        pick.bAnySelected = 1;
        pick.nCount += bCount;
    }
}

BOOL Inside(const CRect& rect, CPoint p)
{
    return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
}

} // namespace

// The view of the shape's own points; for a symbol instance, its master's,
// or none while another instance edits the master.
static BOOL GetPointView(ShapeByFrame* pShape, CPoint origin, float zoom, PointView& view)
{
    if (pShape->IsNonText()) {
        auto* pInstance = DYNAMIC_DOWNCAST(CNonTextByFrame, pShape);
        ShapeByFrame* pMaster = pInstance ? pInstance->GetMaster() : nullptr;
        if (!pMaster)
            return FALSE;
        CShapeParent* pParent = pShape->GetParentShape();
        const CGlyphHolder* pHolder = pParent ? pParent->GetGlyphHolder() : nullptr;
        if (pHolder && pHolder->m_bChangedOnce && !pShape->m_bEditsMaster)
            return FALSE;
        view.pOwner = pMaster;
        view.off = CPoint(static_cast<int>(pMaster->GetX() * zoom), static_cast<int>(pMaster->GetY() * zoom));
        view.origin = CPoint(0, 0);
        view.pInstance = pInstance;
        return TRUE;
    }
    view.pOwner = pShape;
    view.off = CPoint(static_cast<int>(pShape->GetX() * zoom), static_cast<int>(pShape->GetY() * zoom));
    view.origin = origin;
    return TRUE;
}

// A view point in the space the handles of the view are tested in.
static CPoint PickPoint(const PointView& view, CPoint point, CPoint origin, float zoom)
{
    if (!view.pInstance)
        return point;
    CPoint q(point.x - static_cast<int>(view.pInstance->GetX() * zoom + static_cast<float>(origin.x)),
             point.y - static_cast<int>(view.pInstance->GetY() * zoom + static_cast<float>(origin.y)));
    view.pInstance->InverseTransformPoint(q);
    return q;
}

// The bones of the skeleton whose joints can be picked: in order, up to
// the first one that is not open to point editing.
template <class Fn>
static void EachEditableBone(const ShapeByFrame* pShape, CPoint origin, float zoom, Fn fn)
{
    const CSkeleton* pSkeleton = pShape->GetSkeleton();
    for (int b = 0; pSkeleton && b < pSkeleton->GetBoneCount(); ++b) {
        ShapeByFrame* pBone = pSkeleton->GetBone(b);
        if (!pBone)
            continue;
        if (!pBone->m_bPointEditing)
            return;
        PointView view;
        view.pOwner = pBone;
        view.off = CPoint(Round(pBone->GetX() * zoom), Round(pBone->GetY() * zoom));
        view.origin = origin;
        fn(view);
    }
}

void ShapeByFrame::ClickSelectPoints(QxPointPick& pick, CPoint point)
{
    PointView view;
    if (!m_bPointEditing || !GetPointView(this, pick.origin, pick.zoom, view))
        return;
    const CPoint at = PickPoint(view, point, pick.origin, pick.zoom);
    EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
        ClickRule(pick, v, bControl, HitsHandle(view, v, bControl, at, pick.zoom, 0),
                  ViewPosition(view, v, bControl, pick.zoom), TRUE);
    });
}

void ShapeByFrame::BoxSelectPoints(QxPointPick& pick, const CRect& rect)
{
    PointView view;
    if (!m_bPointEditing || !GetPointView(this, pick.origin, pick.zoom, view))
        return;
    EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
        const CPoint at = ViewPosition(view, v, bControl, pick.zoom);
        BoxRule(pick, v, bControl, Inside(rect, at), at, TRUE);
    });
}

BOOL ShapeByFrame::HasPointHandleAt(CPoint point, CPoint origin, float zoom, BOOL bSelectedOnly, int large)
{
    PointView view;
    if (!m_bPointEditing || !GetPointView(this, origin, zoom, view))
        return FALSE;
    const CPoint at = PickPoint(view, point, origin, zoom);
    BOOL bHit = FALSE;
    EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
        if (!bHit && (!bSelectedOnly || IsPointFlagged(v, bControl)))
            bHit = HitsHandle(view, v, bControl, at, zoom, large);
    });
    return bHit;
}

BOOL ShapeByFrame::HasSelectedPointAtPress(CPoint press, CPoint origin, float zoom)
{
    return HasPointHandleAt(press, origin, zoom, TRUE, 1);
}

void ShapeByFrame::ClickSelectBonePoints(QxPointPick& pick, CPoint point)
{
    EachEditableBone(this, pick.origin, pick.zoom, [&](const PointView& view) {
        EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
            ClickRule(pick, v, bControl, HitsHandle(view, v, bControl, point, pick.zoom, 0),
                      ViewPosition(view, v, bControl, pick.zoom), FALSE);
        });
    });
}

void ShapeByFrame::BoxSelectBonePoints(QxPointPick& pick, const CRect& rect)
{
    EachEditableBone(this, pick.origin, pick.zoom, [&](const PointView& view) {
        EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
            const CPoint at = ViewPosition(view, v, bControl, pick.zoom);
            BoxRule(pick, v, bControl, Inside(rect, at), at, FALSE);
        });
    });
}

BOOL ShapeByFrame::HasSelectedBonePointAtPress(CPoint press, CPoint origin, float zoom)
{
    BOOL bHit = FALSE;
    EachEditableBone(this, origin, zoom, [&](const PointView& view) {
        EachPoint(view.pOwner, [&](CVertexByFrame* v, BOOL bControl) {
            if (!bHit && IsPointFlagged(v, bControl))
                bHit = HitsHandle(view, v, bControl, press, zoom, 0);
        });
    });
    return bHit;
}
