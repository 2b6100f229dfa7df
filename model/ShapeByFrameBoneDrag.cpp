// Dragging the selected joints of a shape's skeleton. Every step of a drag
// starts again from the snapshot taken when the drag began, so repeated
// steps never accumulate: a dragged joint keeps its bone's length and turns
// about its neighbour, the bones glued to it by a shared joint follow, and
// the shape's vertices bound to the bones follow their two joints.
#include "model/ShapeByFrame.h"

#include "model/BoneMapping.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

#include <cmath>

namespace {

struct PointF
{
    float x, y;
};

PointF PositionOf(const CVertexByFrame* v)
{
    return {v->GetX(), v->GetY()};
}

// A joint link of a bone vertex: the mark that makes it a rotation joint.
BOOL HasJointLink(const CVertexByFrame* v)
{
    const CVertexParent* pParent = v ? v->GetVertexParent() : nullptr;
    return pParent && pParent->GetBoneOrientation() != 0;
}

// Moves vertex j of the bone so that it keeps its distance from the pivot
// (both as the snapshot had them) along the direction to the dragged
// place. Answers the displacement applied through (mx, my); FALSE when the
// dragged place lies on the pivot, which gives no direction.
BOOL TurnAboutPivot(ShapeByFrame* pBone, int j, PointF start, PointF pivot, float dx, float dy, float& mx, float& my)
{
    const double l0 = std::hypot(static_cast<double>(start.x - pivot.x), static_cast<double>(start.y - pivot.y));
    const double tx = static_cast<double>(start.x + dx - pivot.x), ty = static_cast<double>(start.y + dy - pivot.y);
    const double l1 = std::hypot(tx, ty);
    if (!(l1 > 0.0))
        return FALSE;
    CVertexByFrame* v = pBone->GetVertex(j);
    const float nx = pivot.x + static_cast<float>(tx * l0 / l1);
    const float ny = pivot.y + static_cast<float>(ty * l0 / l1);
    mx = nx - v->GetX();
    my = ny - v->GetY();
    v->SetX(nx);
    v->SetY(ny);
    return TRUE;
}

// The absolute place of a mapping's joint, for the weights of the vertices
// that follow it.
CBonesMapping::JointState JointAt(const ShapeByFrame* pBone, const CVertexByFrame* pJoint)
{
    CBonesMapping::JointState state;
    if (pBone && pJoint) {
        state.x = pBone->GetX() + pJoint->GetX();
        state.y = pBone->GetY() + pJoint->GetY();
    }
    return state;
}

} // namespace

void ShapeByFrame::MoveBonePointsFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    DragBonePoints(pReference, dx, dy);
}

void ShapeByFrame::MoveJointPartners(CSkeleton* pSkeleton, const CVertexByFrame* pVertex, float dx, float dy)
{
    for (int j = 0; pSkeleton && j < pSkeleton->GetJointCount(); ++j) {
        CSharedJoint* pJoint = pSkeleton->GetJoint(j);
        BOOL bMember = FALSE;
        for (int p = 0; pJoint && p < pJoint->GetPointCount() && !bMember; ++p)
            bMember = pJoint->GetPoint(p) && pJoint->GetPoint(p)->pVertex == pVertex;
        if (!bMember)
            continue;
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            CBonesPoint* pPoint = pJoint->GetPoint(p);
            if (!pPoint || !pPoint->pShape || pPoint->pVertex == pVertex)
                continue;
            pPoint->pShape->SetXTranslate(pPoint->pShape->GetX() + dx);
            pPoint->pShape->SetYTranslate(pPoint->pShape->GetY() + dy);
        }
    }
}

void ShapeByFrame::DragBonePoints(ShapeByFrame* pSnapshot, float dx, float dy)
{
    if (IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsComponent())
        return;
    CSkeleton* pSkeleton = GetSkeleton();
    const CSkeleton* pBefore = pSnapshot ? pSnapshot->GetSkeleton() : nullptr;
    if (!pSkeleton || !pBefore)
        return;

    // The bones keep their lengths.
    for (int b = 0; b < pSkeleton->GetBoneCount(); ++b) {
        ShapeByFrame* pBone = pSkeleton->GetBone(b);
        const ShapeByFrame* pRef = pBefore->GetBone(b);
        if (!pBone || !pRef)
            continue;
        if (!pBone->m_bPointEditing)
            return;
        const int n = pBone->GetVertexCount();
        if (!m_bPointEditing || pRef->GetVertexCount() != n)
            continue;
        for (int j = 0; j < n; ++j) {
            CVertexByFrame* v = pBone->GetVertex(j);
            if (!v || !v->IsFlagged())
                continue;
            const PointF start = PositionOf(pRef->GetVertex(j));
            float mx = 0.0f, my = 0.0f;
            if (j == 0 || j == n - 1) {
                // An end turns about its one neighbour; a bone of one joint
                // has none and does not move.
                const int pivot = j == 0 ? 1 : n - 2;
                if (n >= 2 && TurnAboutPivot(pBone, j, start, PositionOf(pRef->GetVertex(pivot)), dx, dy, mx, my))
                    MoveJointPartners(pSkeleton, v, mx, my);
                continue;
            }
            // A middle joint turns about the joint before it, unless that
            // one is a rotation joint; then about the joint after it when
            // this one is. The joints on the far side follow rigidly.
            int pivot = -1;
            if (!HasJointLink(pBone->GetVertex(j - 1)) &&
                TurnAboutPivot(pBone, j, start, PositionOf(pRef->GetVertex(j - 1)), dx, dy, mx, my))
                pivot = j - 1;
            else if (HasJointLink(v) &&
                     TurnAboutPivot(pBone, j, start, PositionOf(pRef->GetVertex(j + 1)), dx, dy, mx, my))
                pivot = j + 1;
            if (pivot < 0)
                continue;
            MoveJointPartners(pSkeleton, v, mx, my);
            const int from = pivot < j ? j + 1 : 0, to = pivot < j ? n : j;
            for (int k = from; k < to; ++k) {
                CVertexByFrame* w = pBone->GetVertex(k);
                if (!w)
                    continue;
                w->SetX(w->GetX() + mx);
                w->SetY(w->GetY() + my);
                MoveJointPartners(pSkeleton, w, mx, my);
            }
            break;
        }
    }

    // The vertices bound to the bones follow their two joints.
    for (int m = 0; m < pSkeleton->GetMappingCount(); ++m) {
        CBonesMapping* pNow = pSkeleton->GetMapping(m);
        const CBonesMapping* pThen = pBefore->GetMapping(m);
        if (!pNow || !pThen || !pNow->m_pShapeVertex || !pThen->m_pShapeVertex || !pThen->m_pShape)
            continue;
        const BOOL bCurve = pNow->IsSpline();
        const CVertexByFrame* pPoint = pThen->m_pShapeVertex;
        const float px = bCurve ? pPoint->GetXControl() : pPoint->GetX();
        const float py = bCurve ? pPoint->GetYControl() : pPoint->GetY();
        float nx = 0.0f, ny = 0.0f;
        const CBonesMapping::JointState beforeA = JointAt(pThen->m_pBoneA, pThen->m_pJointA);
        const CBonesMapping::JointState beforeB = JointAt(pThen->m_pBoneB, pThen->m_pJointB);
        if (!CBonesMapping::Follow(pThen->m_pShape->GetX(), pThen->m_pShape->GetY(), px, py, beforeA, beforeB,
                                   JointAt(pNow->m_pBoneA, pNow->m_pJointA), JointAt(pNow->m_pBoneB, pNow->m_pJointB),
                                   nx, ny))
            continue;
        if (bCurve) {
            pNow->m_pShapeVertex->SetXControl(nx);
            pNow->m_pShapeVertex->SetYControl(ny);
        } else {
            pNow->m_pShapeVertex->SetX(nx);
            pNow->m_pShapeVertex->SetY(ny);
        }
    }
}
