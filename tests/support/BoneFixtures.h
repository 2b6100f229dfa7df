// Bones for model and tool tests.
#pragma once

#include "app/ZivDoc.h"
#include "model/BonesShape.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"

#include <initializer_list>
#include <utility>

namespace qxtest {

// A bone on a new bones definition of the current movie, at (x, y), with
// line joints at the points given. The bone is in no frame yet.
inline CBonesByFrame* NewBone(CZivDoc& doc, float x, float y, std::initializer_list<std::pair<float, float>> joints)
{
    CString name;
    doc.GetNewBonesName(name);
    auto* pDef = new CBonesShape(name);
    pDef->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddBonesShapeParent(pDef);
    auto* pBone = new CBonesByFrame(pDef);
    pBone->SetXTranslate(x);
    pBone->SetYTranslate(y);
    for (auto [jx, jy] : joints)
        pBone->AddLineVertex(jx, jy, 0);
    return pBone;
}

// The shape's skeleton of two new bones at (x, y) with the joints given,
// the first bone's last joint glued to the second's first; the shape owns
// it. Its vertices are not bound yet.
inline CSkeleton* RigWithTwoBones(CZivDoc& doc, ShapeByFrame& shape, float x, float y,
                                  std::initializer_list<std::pair<float, float>> first,
                                  std::initializer_list<std::pair<float, float>> second)
{
    auto* pSkeleton = new CSkeleton;
    CBonesByFrame* pA = NewBone(doc, x, y, first);
    CBonesByFrame* pB = NewBone(doc, x, y, second);
    pSkeleton->AddBone(pA);
    pSkeleton->AddBone(pB);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pA->GetVertex(pA->GetVertexCount() - 1));
    pJoint->AddPoint(pB, pB->GetVertex(0));
    pSkeleton->AddJoint(pJoint);
    shape.SetSkeleton(pSkeleton);
    return pSkeleton;
}

} // namespace qxtest
