#include "model/MasksWithSelection.h"

#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Visits the shapes of the key frame, a group's members in its place: the
// links to masks and the masks themselves are the members'.
template <class Visit> void EachShape(ShapeByFrame* pShape, Visit& visit)
{
    if (!pShape)
        return;
    if (auto* pGroup = dynamic_cast<CShapeGroup*>(pShape)) {
        for (int i = 0; i < pGroup->GetMemberCount(); ++i)
            EachShape(pGroup->GetMember(i), visit);
        return;
    }
    visit(pShape);
}

template <class Visit> void EachShapeOf(CKeyFrame* pFrame, Visit visit)
{
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        EachShape(pFrame->GetShape(i), visit);
}

} // namespace

BOOL QxShowsItsMasking(const ShapeByFrame* pShape)
{
    const CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
    return pDef && pDef->IsMask() && pDef->IsShowingMasking();
}

std::vector<ShapeByFrame*> QxMasksGoingWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie)
{
    std::vector<ShapeByFrame*> going;
    if (!pFrame || !pMovie)
        return going;
    // The links as the canvas draws them: each mask to the shapes it covers.
    pFrame->AssignMaskLinks(pMovie, 0, FALSE);
    // Per mask: whether it covers a shape, and whether all it covers are
    // selected and editable.
    struct Covered
    {
        bool bAny = false, bAll = true;
    };
    std::unordered_map<const ShapeByFrame*, Covered> covered;
    EachShapeOf(pFrame, [&](ShapeByFrame* pShape) {
        if (const ShapeByFrame* pMask = pShape->GetLinkedShape()) {
            Covered& c = covered[pMask];
            c.bAny = true;
            c.bAll = c.bAll && pShape->IsSelectedAndEditable();
        }
    });
    EachShapeOf(pFrame, [&](ShapeByFrame* pMask) {
        if (!QxShowsItsMasking(pMask))
            return;
        const auto it = covered.find(pMask);
        if (it != covered.end() && it->second.bAny && it->second.bAll)
            going.push_back(pMask);
    });
    return going;
}

CMasksWithSelection::CMasksWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie)
{
    const std::vector<ShapeByFrame*> going = QxMasksGoingWithSelection(pFrame, pMovie);
    if (!pFrame)
        return;
    // A mask that does not go is not edited by itself.
    EachShapeOf(pFrame, [&](ShapeByFrame* pMask) {
        if (QxShowsItsMasking(pMask) && std::find(going.begin(), going.end(), pMask) == going.end())
            pMask->Deselect();
    });
    for (ShapeByFrame* pMask : going) {
        pMask->Select();
        CShapeParent* pDef = pMask->GetParentShape();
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

CMasksFollowingSelection::CMasksFollowingSelection(CKeyFrame* pFrame, CZivMovie* pMovie)
{
    for (ShapeByFrame* pMask : QxMasksGoingWithSelection(pFrame, pMovie)) {
        Followed followed{pMask, {}};
        EachShapeOf(pFrame, [&](ShapeByFrame* pShape) {
            if (pShape->GetLinkedShape() == pMask)
                followed.shapes.push_back({pShape, pShape->GetX(), pShape->GetY()});
        });
        m_Masks.push_back(std::move(followed));
    }
}

void CMasksFollowingSelection::Follow()
{
    // The mean of the moves of the shapes it masks: their one move where
    // they move as one, else the middle of their moves, so that the mask
    // stays over the middle of what it masks.
    for (const Followed& m : m_Masks) {
        if (m.shapes.empty())
            continue;
        const float dx0 = m.shapes.front().pShape->GetX() - m.shapes.front().x;
        const float dy0 = m.shapes.front().pShape->GetY() - m.shapes.front().y;
        bool bOne = true;
        double dx = 0.0, dy = 0.0;
        for (const Place& p : m.shapes) {
            const float sx = p.pShape->GetX() - p.x, sy = p.pShape->GetY() - p.y;
            bOne = bOne && sx == dx0 && sy == dy0;
            dx += sx;
            dy += sy;
        }
        const double n = static_cast<double>(m.shapes.size());
        if (bOne)
            m.pMask->MoveBy(dx0, dy0);
        else
            m.pMask->MoveBy(static_cast<float>(dx / n), static_cast<float>(dy / n));
    }
    m_Masks.clear();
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

void QxShowImportedMasks(CZivMovie& movie, const std::vector<CShapeParent*>& masks)
{
    if (masks.empty())
        return;
    // Placed and centred with the rest, the masks show their masking: the
    // canvas keeps them out of sight and draws what they let through.
    QxModelHost().ShowAllMasking(movie);
}
