// Rebinding the objects of one definition to another, the step behind the
// main window's Morph Source: the objects of a key frame that were drawn
// from one definition continue another, so that the tween from the
// previous key frame morphs out of that definition's object.
#include "model/KeyFrame.h"

#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"

namespace {

// Vertex i of the object, on pOld's vertex definition j, goes to pNew's
// vertex definition j. A line vertex that meets a curve definition takes
// its control point midway from the previous vertex.
void RebindVertices(CKeyFrame* pFrame, ShapeWVByFrame* pShape, CShapeParent* pOld, CShapeParent* pNew)
{
    const int n = pShape->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* v = pShape->GetVertex(i);
        CVertexParent* pFrom = v ? v->GetVertexParent() : nullptr;
        if (!pFrom)
            continue;
        int j = pOld->FindVertexParent(pFrom);
        if (j < 0)
            j = i;
        CVertexParent* pTo = pNew->GetVertexParent(j);
        if (!pTo || pTo == pFrom)
            continue;
        if (pTo->IsSpline() == pFrom->IsSpline()) {
            pFrom->Release();
            v->SetVertexParent(pTo);
            pTo->AddRef();
            continue;
        }
        CVertexByFrame* pConverted = nullptr;
        if (v->IsSpline()) {
            pConverted = v->ConvertKind(pTo);
        } else {
            const CVertexByFrame* prev = pShape->GetVertex(i == 0 ? n - 1 : i - 1);
            const float cx = prev ? (prev->GetX() + v->GetX()) / 2.0f : v->GetX();
            const float cy = prev ? (prev->GetY() + v->GetY()) / 2.0f : v->GetY();
            pConverted = v->ConvertKind(pTo, cx, cy);
        }
        if (!pConverted)
            continue;
        pTo->AddRef();
        pShape->PutVertexAt(i, pConverted);
        pShape->ReplaceMappedVertex(v, pConverted);
        pFrame->ReplaceMappedVertex(v, pConverted);
        delete v; // releases pFrom
    }
}

void Rebind(CKeyFrame* pFrame, ShapeByFrame* pShape, CShapeParent* pOld, CShapeParent* pNew)
{
    if (!pShape)
        return;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        Rebind(pFrame, pShape->GetMember(i), pOld, pNew);
    if (pShape->GetParentShape() != pOld)
        return;
    if (auto* pOutline = dynamic_cast<ShapeWVByFrame*>(pShape))
        RebindVertices(pFrame, pOutline, pOld, pNew);
    pShape->SetParent(pNew);
}

} // namespace

void CKeyFrame::ReplaceDefinition(CShapeParent* pOld, CShapeParent* pNew)
{
    if (!pOld || !pNew || pOld == pNew)
        return;
    for (int i = 0; i < GetShapeCount(); ++i)
        Rebind(this, GetShape(i), pOld, pNew);
    SetChanged();
}
