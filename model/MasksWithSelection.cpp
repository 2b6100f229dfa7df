#include "model/MasksWithSelection.h"

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The masks the shape, or a member of it, lies under.
void CollectMasks(const ShapeByFrame* pShape, std::vector<const ShapeByFrame*>& masks)
{
    if (!pShape)
        return;
    if (const ShapeByFrame* pMask = pShape->GetLinkedShape();
        pMask && std::find(masks.begin(), masks.end(), pMask) == masks.end())
        masks.push_back(pMask);
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        CollectMasks(pShape->GetMember(i), masks);
}

} // namespace

CMasksWithSelection::CMasksWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie)
{
    if (!pFrame || !pMovie)
        return;
    // The links as the canvas draws them: each mask to the shapes it covers.
    pFrame->AssignMaskLinks(pMovie, 0, FALSE);
    // Per mask: whether it covers a shape, and whether all it covers are
    // selected and editable.
    struct Covered
    {
        bool bAny = false, bAll = true;
    };
    std::unordered_map<const ShapeByFrame*, Covered> covered;
    std::vector<const ShapeByFrame*> masks;
    const int n = pFrame->GetShapeCount();
    for (int i = 0; i < n; ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        masks.clear();
        CollectMasks(pShape, masks);
        for (const ShapeByFrame* pMask : masks) {
            Covered& c = covered[pMask];
            c.bAny = true;
            c.bAll = c.bAll && pShape->IsSelectedAndEditable();
        }
    }
    for (int m = 0; m < n; ++m) {
        ShapeByFrame* pMask = pFrame->GetShape(m);
        CShapeParent* pDef = pMask ? pMask->GetParentShape() : nullptr;
        if (!pDef || !pDef->IsMask() || !pDef->IsShowingMasking())
            continue;
        const auto it = covered.find(pMask);
        if (it == covered.end() || !it->second.bAny || !it->second.bAll) {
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
