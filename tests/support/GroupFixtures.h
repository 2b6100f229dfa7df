// Groups for model tests.
#pragma once

#include "app/ZivDoc.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"

#include <initializer_list>

namespace qxtest {

// A group of the shapes, in order, on a new group definition of the current
// movie named as the program names new groups. The group is in no frame yet.
inline CShapeGroup* NewGroupOf(CZivDoc& doc, std::initializer_list<ShapeByFrame*> members)
{
    CString name;
    doc.GetNewGroupName(name);
    auto* pDef = new CShapeGroupParent(name);
    pDef->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pDef);
    auto* pGroup = new CShapeGroup(pDef);
    for (ShapeByFrame* p : members)
        pGroup->AddMember(p);
    return pGroup;
}

} // namespace qxtest
