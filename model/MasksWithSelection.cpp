#include "model/MasksWithSelection.h"

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <algorithm>

bool CMasksWithSelection::IsMaskedBy(const ShapeByFrame* pShape, const ShapeByFrame* pMask)
{
    if (!pShape)
        return false;
    if (pShape->GetLinkedShape() == pMask)
        return true;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (IsMaskedBy(pShape->GetMember(i), pMask))
            return true;
    return false;
}

CMasksWithSelection::CMasksWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie)
{
    if (!pFrame || !pMovie)
        return;
    // The links as the canvas draws them: each mask to the shapes it covers.
    pFrame->AssignMaskLinks(pMovie, 0, FALSE);
    const int n = pFrame->GetShapeCount();
    for (int m = 0; m < n; ++m) {
        ShapeByFrame* pMask = pFrame->GetShape(m);
        CShapeParent* pDef = pMask ? pMask->GetParentShape() : nullptr;
        if (!pDef || !pDef->IsMask() || !pDef->IsShowingMasking())
            continue;
        int masked = 0;
        bool bAll = true;
        for (int i = 0; i < n && bAll; ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (i == m || !IsMaskedBy(pShape, pMask))
                continue;
            ++masked;
            bAll = pShape->IsSelectedAndEditable();
        }
        if (masked == 0 || !bAll) {
            pMask->Deselect();
            continue;
        }
        pMask->Select();
        if (std::find(m_Carried.begin(), m_Carried.end(), pDef) == m_Carried.end())
            m_Carried.push_back(pDef);
    }
    for (CShapeParent* pDef : m_Carried)
        pDef->SetShowMasking(0);
}

CMasksWithSelection::~CMasksWithSelection()
{
    for (CShapeParent* pDef : m_Carried)
        pDef->SetShowMasking(1);
}

void QxShowMaskingOfAll(CZivMovie* pMovie, int bShow)
{
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pDef = pMovie->GetShapeParent(i))
            pDef->SetShowMasking(bShow);
}

void QxShowMaskingAsIn(const ShapeByFrame* pOriginal, ShapeByFrame* pCopy)
{
    if (!pOriginal || !pCopy)
        return;
    const CShapeParent* pFrom = pOriginal->GetParentShape();
    CShapeParent* pTo = pCopy->GetParentShape();
    if (pFrom && pTo && pFrom != pTo && pTo->IsMask())
        pTo->SetShowMasking(pFrom->IsShowingMasking());
    if (pOriginal->GetMemberCount() != pCopy->GetMemberCount())
        return;
    for (int i = 0; i < pCopy->GetMemberCount(); ++i)
        QxShowMaskingAsIn(pOriginal->GetMember(i), pCopy->GetMember(i));
}
