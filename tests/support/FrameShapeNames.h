// The names of a key frame's definitions, for tests that check what an
// insertion placed where.
#pragma once

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"

#include <string>
#include <vector>

namespace qxtest {

inline CString NameOf(const CShapeParent* pParent)
{
    CString name;
    if (pParent)
        pParent->GetName(name);
    return name;
}

// The names of the definitions of a key frame's shapes, in order.
inline std::vector<std::string> ShapeNames(const CKeyFrame* pFrame)
{
    std::vector<std::string> names;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        names.push_back(NameOf(pFrame->GetShape(i)->GetParentShape()).str());
    return names;
}

} // namespace qxtest
