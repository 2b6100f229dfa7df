// Bones for model and tool tests.
#pragma once

#include "app/ZivDoc.h"
#include "model/BonesShape.h"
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

} // namespace qxtest
