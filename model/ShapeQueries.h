// Small queries over per-frame shapes that the key frame, its history and
// the joints of a bones pose share.
#pragma once

#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"

// The stacking level of a shape's definition; -1 for an empty entry.
inline int QxLevelOf(const ShapeByFrame* pShape)
{
    if (!pShape || !pShape->GetParentShape())
        return -1;
    return pShape->GetParentShape()->GetLevel();
}

// The shape itself when it shows the definition, else the group member that
// does, else none.
inline ShapeByFrame* QxFindByParent(ShapeByFrame* pShape, CShapeParent* pParent)
{
    if (!pShape)
        return nullptr;
    if (pShape->GetParentShape() == pParent)
        return pShape;
    return pShape->ContainsParent(pParent) ? pShape->FindGroupOfParent(pParent) : nullptr;
}

// The shape's vertex with the given identity, or none.
inline CVertexByFrame* QxFindVertexByParent(const ShapeByFrame* pShape, const CVertexParent* pVertexParent)
{
    if (!pShape || !pVertexParent)
        return nullptr;
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = pShape->GetVertex(i);
        if (pVertex && pVertex->GetVertexParent() == pVertexParent)
            return pVertex;
    }
    return nullptr;
}
