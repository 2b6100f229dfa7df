// Groups for model tests.
#pragma once

#include "app/ZivDoc.h"
#include "model/ShapeGroup.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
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

// The group "G1" of two blue 30 x 20 rectangles "M1" and "M2", at (200, 100)
// and (250, 100), on definitions of the current movie; the members are
// given back in pMembers. The group is in no frame yet.
inline CShapeGroup* NewGroupOfTwoRectangles(CZivDoc& doc, ShapeByFrame* (&pMembers)[2])
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    auto* pGroupDef = new CShapeGroupParent("G1");
    pGroupDef->AssignNextLevelIn(pMovie);
    doc.AddShapeParent(pGroupDef);
    auto* pGroup = new CShapeGroup(pGroupDef);
    for (int i = 0; i < 2; ++i) {
        auto* pDef = new NSidedShape(i == 0 ? "M1" : "M2", 1);
        pDef->AssignNextLevelIn(pMovie);
        doc.AddShapeParent(pDef);
        auto* pMember = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pMember->AddLineVertex(static_cast<float>(x + 200 + 50 * i), static_cast<float>(y + 100), 0);
        pGroup->AddMember(pMember);
        pMembers[i] = pMember;
    }
    return pGroup;
}

} // namespace qxtest
