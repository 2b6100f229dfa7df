// Bone bindings of a per-frame shape: binding each vertex to the nearest
// bone points of a skeleton, carrying the bindings and joints over to a
// copy, marking the bone points that selected vertices follow, and keeping
// the mappings in step when shapes leave or vertices go or change kind.
// A vertex that goes must take its mappings with it: a mapping left behind
// would name a deleted vertex.
#include "model/ShapeByFrame.h"

#include "model/BoneMapping.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"

#include <climits>
#include <vector>

namespace {

// Removes and deletes, from the last entry to the first, every mapping
// that the test picks.
template <typename Pick>
void RemoveMappings(CSkeleton* pSkeleton, Pick pick)
{
    for (int i = pSkeleton ? pSkeleton->GetMappingCount() - 1 : -1; i >= 0; --i) {
        CBonesMapping* pMapping = pSkeleton->GetMapping(i);
        if (pMapping && pick(pMapping)) {
            pSkeleton->RemoveMapping(pMapping);
            delete pMapping;
        }
    }
}

// The vertex at the index of pOld in pOldShape, in pNewShape; none when
// either is missing.
CVertexByFrame* VertexAtIndexOf(const ShapeByFrame* pNewShape, const ShapeByFrame* pOldShape,
                                const CVertexByFrame* pOld)
{
    const int index = CSkeleton::IndexOfVertexIn(pOldShape, pOld);
    return index >= 0 && pNewShape ? pNewShape->GetVertex(index) : nullptr;
}

// One candidate bone point of the binding, with its squared distance.
struct BonePoint
{
    CVertexByFrame* pVertex = nullptr;
    ShapeByFrame* pBone = nullptr;
    long long d = INT_MAX;
    void Clear() { *this = BonePoint(); }
};

// Integer canvas position of a vertex: the translation and the vertex
// position, each truncated.
CPoint AbsolutePosition(const ShapeByFrame* pShape, const CVertexByFrame* pVertex)
{
    return CPoint(static_cast<int>(pShape->GetX()) + static_cast<int>(pVertex->GetX()),
                  static_cast<int>(pShape->GetY()) + static_cast<int>(pVertex->GetY()));
}

} // namespace

void ShapeByFrame::BindToSkeletonWhere(CSkeleton* pSkeleton,
                                       const std::function<bool(CPoint bonePoint, CPoint vertex)>& reaches)
{
    if (pSkeleton == nullptr)
        return;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v == nullptr)
            continue;
        const CPoint pv = AbsolutePosition(this, v);
        BonePoint best, second;
        for (int b = 0; b < pSkeleton->GetBoneCount(); ++b) {
            ShapeByFrame* pBone = pSkeleton->GetBone(b);
            for (int k = 0; pBone && k < pBone->GetVertexCount(); ++k) {
                CVertexByFrame* p = pBone->GetVertex(k);
                if (p == nullptr)
                    continue;
                const CPoint pp = AbsolutePosition(pBone, p);
                if (!reaches(pp, pv))
                    continue;
                // One point of a joint is enough.
                if (pSkeleton->AreJoined(p, best.pVertex) || pSkeleton->AreJoined(p, second.pVertex))
                    continue;
                const long long dx = pv.x - pp.x, dy = pv.y - pp.y;
                const long long d = dx * dx + dy * dy;
                if (d < best.d) {
                    if (best.d < second.d)
                        second = best;
                    best = {p, pBone, d};
                    if (pSkeleton->AreNotNeighbours(second.pVertex, second.pBone, best.pVertex, best.pBone))
                        second.Clear();
                } else if (d < second.d) {
                    second = {p, pBone, d};
                    if (pSkeleton->AreNotNeighbours(second.pVertex, second.pBone, best.pVertex, best.pBone))
                        second.Clear();
                }
            }
        }
        if (best.pVertex == nullptr)
            continue;
        // Without a neighbour the vertex follows its one point.
        if (second.pVertex == nullptr)
            second = best;
        auto bind = [&](CBonesMapping* pMapping) {
            pMapping->m_pShapeVertex = v;
            pMapping->m_pJointA = best.pVertex;
            pMapping->m_pJointB = second.pVertex;
            pMapping->m_pShape = this;
            pMapping->m_pBoneA = best.pBone;
            pMapping->m_pBoneB = second.pBone;
            pSkeleton->AddMapping(pMapping);
        };
        bind(new CLineBonesMapping);
        if (v->IsSpline())
            bind(new CSplineBonesMapping);
    }
}

void ShapeByFrame::BindToOwnSkeleton(const CShapeFootPrint* pFootPrint, CPoint offset)
{
    if (CSkeleton* pSkeleton = GetSkeleton())
        BindToSkeleton(pSkeleton, pFootPrint, offset);
}

void ShapeByFrame::RetargetJointsAndMappings(CSkeleton* pSkeleton, ShapeByFrame* pOther)
{
    if (pSkeleton == nullptr || pOther == nullptr)
        return;
    for (int j = 0; j < pSkeleton->GetJointCount(); ++j) {
        const CSharedJoint* pJoint = pSkeleton->GetJoint(j);
        for (int p = 0; pJoint && p < pJoint->GetPointCount(); ++p) {
            CBonesPoint* pPoint = pJoint->GetPoint(p);
            if (pPoint && pPoint->pShape == pOther) {
                pPoint->pShape = this;
                pPoint->pVertex = pPoint->pVertex ? FindVertexByParent(pPoint->pVertex->GetVertexParent()) : nullptr;
            }
        }
    }
    for (int m = 0; m < pSkeleton->GetMappingCount(); ++m) {
        CBonesMapping* pMapping = pSkeleton->GetMapping(m);
        if (pMapping == nullptr)
            continue;
        auto retarget = [&](ShapeByFrame*& pShape, CVertexByFrame*& pVertex) {
            if (pShape != pOther)
                return;
            pShape = this;
            pVertex = pVertex ? FindVertexByParent(pVertex->GetVertexParent()) : nullptr;
        };
        retarget(pMapping->m_pShape, pMapping->m_pShapeVertex);
        retarget(pMapping->m_pBoneA, pMapping->m_pJointA);
        retarget(pMapping->m_pBoneB, pMapping->m_pJointB);
    }
}

void ShapeByFrame::RetargetOwnSkeleton(ShapeByFrame* pOther)
{
    if (CSkeleton* pSkeleton = GetSkeleton())
        RetargetJointsAndMappings(pSkeleton, pOther);
}

void ShapeByFrame::SelectBone(CSkeleton* pSkeleton, BOOL bFlag)
{
    if (pSkeleton)
        pSkeleton->AlignSharedJoints(bFlag);
}

void ShapeByFrame::SelectOwnBone(BOOL bFlag)
{
    if (CSkeleton* pSkeleton = GetSkeleton())
        SelectBone(pSkeleton, bFlag);
}

void ShapeByFrame::CopyMappings(const CSkeleton* pSource, CSkeleton* pTarget, const ShapeByFrame* pSourceShape)
{
    if (pSource == nullptr || pTarget == nullptr)
        return;
    // The entries that hold a mapping pair up in order: the copy has no
    // empty slots.
    int t = 0;
    for (int s = 0; s < pSource->GetMappingCount(); ++s) {
        const CBonesMapping* pFrom = pSource->GetMapping(s);
        if (pFrom == nullptr)
            continue;
        CBonesMapping* pTo = nullptr;
        while (t < pTarget->GetMappingCount() && (pTo = pTarget->GetMapping(t++)) == nullptr) {
        }
        if (pTo == nullptr)
            return;
        // The copy holds the bones without the source's empty slots.
        auto newBoneOf = [&](const ShapeByFrame* pOldBone) {
            return pTarget->GetBone(pSource->WrittenIndexOfBone(pOldBone));
        };
        pTo->m_pShape = this;
        pTo->m_pShapeVertex = VertexAtIndexOf(this, pSourceShape, pFrom->m_pShapeVertex);
        pTo->m_pBoneA = newBoneOf(pFrom->m_pBoneA);
        pTo->m_pJointA = VertexAtIndexOf(pTo->m_pBoneA, pFrom->m_pBoneA, pFrom->m_pJointA);
        pTo->m_pBoneB = newBoneOf(pFrom->m_pBoneB);
        pTo->m_pJointB = VertexAtIndexOf(pTo->m_pBoneB, pFrom->m_pBoneB, pFrom->m_pJointB);
        pTo = nullptr;
    }
}

void ShapeByFrame::RetargetMappings(CSkeleton* pSkeleton, ShapeByFrame* pOther)
{
    for (int m = 0; pSkeleton && m < pSkeleton->GetMappingCount(); ++m) {
        CBonesMapping* pMapping = pSkeleton->GetMapping(m);
        if (pMapping && pMapping->m_pShape == pOther) {
            pMapping->m_pShape = this;
            pMapping->m_pShapeVertex =
                pMapping->m_pShapeVertex ? FindVertexByParent(pMapping->m_pShapeVertex->GetVertexParent()) : nullptr;
        }
    }
}

void ShapeByFrame::MarkBoundVertices(CSkeleton* pSkeleton)
{
    if (pSkeleton)
        pSkeleton->MarkFollowedJoints();
}

void ShapeByFrame::MarkOwnBoundVertices()
{
    MarkBoundVertices(GetSkeleton());
}

void ShapeByFrame::ClearBoneVertexFlags(CSkeleton* pSkeleton)
{
    if (pSkeleton)
        pSkeleton->ClearJointMarks();
}

void ShapeByFrame::ClearOwnBoneVertexFlags()
{
    ClearBoneVertexFlags(GetSkeleton());
}

void ShapeByFrame::RemoveMappingsOfShape(CSkeleton* pSkeleton, const ShapeByFrame* pShape)
{
    RemoveMappings(pSkeleton, [&](const CBonesMapping* p) { return p->m_pShape == pShape; });
}

void ShapeByFrame::RemoveOwnMappingsOfShape(const ShapeByFrame* pShape)
{
    RemoveMappingsOfShape(GetSkeleton(), pShape);
}

void ShapeByFrame::RemoveMappingsOfVertex(CSkeleton* pSkeleton, const CVertexByFrame* pVertex)
{
    RemoveMappings(pSkeleton, [&](const CBonesMapping* p) { return p->m_pShapeVertex == pVertex; });
}

void ShapeByFrame::ReleaseVertexBinding(const CVertexByFrame* pVertex)
{
    RemoveMappingsOfVertex(GetSkeleton(), pVertex);
}

void ShapeByFrame::ReplaceVertexInMappings(CSkeleton* pSkeleton, const CVertexByFrame* pOld, CVertexByFrame* pNew)
{
    if (pSkeleton == nullptr || pOld == nullptr)
        return;
    std::vector<CBonesMapping*> mappings;
    BOOL bHasLine = 0, bHasSpline = 0;
    for (int i = 0; i < pSkeleton->GetMappingCount(); ++i) {
        CBonesMapping* pMapping = pSkeleton->GetMapping(i);
        if (pMapping == nullptr || pMapping->m_pShapeVertex != pOld)
            continue;
        pMapping->m_pShapeVertex = pNew;
        mappings.push_back(pMapping);
        (pMapping->IsSpline() ? bHasSpline : bHasLine) = 1;
    }
    // The vertex keeps following the same bone points, with the mappings a
    // fresh binding gives its kind: a line mapping for the vertex, and a
    // spline mapping too for the control point of a curve vertex.
    const BOOL bCurve = pNew && pNew->IsSpline();
    for (CBonesMapping* pMapping : mappings) {
        if (pMapping->IsSpline() && !bCurve) {
            if (!bHasLine) {
                // The curve mapping becomes the line mapping, in its place.
                CBonesMapping* pLine = pMapping->CopyTo(new CLineBonesMapping);
                pSkeleton->ReplaceMapping(pMapping, pLine);
                bHasLine = 1;
            } else {
                pSkeleton->RemoveMapping(pMapping);
            }
            delete pMapping;
        } else if (!pMapping->IsSpline() && bCurve && !bHasSpline) {
            pSkeleton->AddMapping(pMapping->CopyTo(new CSplineBonesMapping));
            bHasSpline = 1;
        }
    }
}

void ShapeByFrame::ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew)
{
    ReplaceVertexInMappings(GetSkeleton(), pOld, pNew);
}
