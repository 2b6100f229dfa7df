// The shapes in the explorer's objects tree: a per-frame shape shows itself
// as one entry (its instance name, the icon of its kind, itself as the item
// data), shows its canvas selection there and takes a selection made in the
// tree back; a group's entry (image 34, its instance name) holds the entries
// of its members, from the last member to the first.
#include "app/TreeCtrlEx.h"
#include "app/ZivDoc.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/GlobalSelect.h"

namespace {

constexpr int kGroupIcon = 34;

// Skips empty slots. The order matters to the insert methods, which append: members 0, 1, 2 become
// entries 2, 1, 0.
template <class Fn>
void EachMemberFromLast(const CTypedPtrArray<CObArray, ShapeByFrame*>& members, Fn fn)
{
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

// The entry's name: the definition's instance name.
CString InstanceNameOf(const ShapeByFrame& shape)
{
    CString name;
    if (const CShapeParent* p = shape.GetParentShape())
        p->GetName(name);
    return name;
}

HTREEITEM InsertGroupItem(CTreeCtrlEx* pTree, HTREEITEM hParent, CShapeGroup* pGroup, const CString& name)
{
    HTREEITEM hItem = pTree->InsertItem(name, kGroupIcon, kGroupIcon, hParent, TVI_LAST);
    // SelectFromTree and CShapeList::IsTreeOf compare the item data with the CTreeItem base
    // pointer, so every insert must store it through this cast.
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(pGroup)));
    return hItem;
}

} // namespace

// ---------------------------------------------------------------------------
// ShapeByFrame

void ShapeByFrame::InsertTreeItem(CTreeCtrlEx* pTree, HTREEITEM hParent)
{
    if (!pTree)
        return;
    const CString name = InstanceNameOf(*this);
    SetTreeName(name);
    int nImage = 0, nSelected = 0;
    GetTreeImages(nImage, nSelected, 0);
    HTREEITEM hItem = pTree->InsertItem(name, nImage, nSelected, hParent, TVI_LAST);
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(this)));
    // The select and deselect methods reach the entry through this handle; they do not search the
    // tree.
    SetHTreeItem(hItem);
}

// Unlike InsertTreeItem, this leaves the stored tree name and handle alone, so the entry made here
// does not become the one the selection methods act on. A plain shape has nothing to expand.
void ShapeByFrame::InsertTreeItemUnder(CTreeCtrlEx* pTree, HTREEITEM hParent, BOOL bExpand)
{
    (void)bExpand;
    if (!pTree)
        return;
    int nImage = 0, nSelected = 0;
    GetTreeImages(nImage, nSelected, 1);
    HTREEITEM hItem = pTree->InsertItem(InstanceNameOf(*this), nImage, nSelected, hParent, TVI_LAST);
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(this)));
}

BOOL ShapeByFrame::SelectTreeItem(CTreeCtrlEx* pTree)
{
    if (!pTree || !IsSelected())
        return 0;
    if (!GetHTreeItem()) {
        // The tree was not built from this frame; nothing to select.
        AfxMessageBox("hItem is NULL(1) -- write this down");
        return 0;
    }
    return pTree->ToggleSelect(GetHTreeItem(), 1, 1);
}

BOOL ShapeByFrame::DeselectTreeItem(CTreeCtrlEx* pTree)
{
    if (!pTree || !GetHTreeItem())
        return 0;
    // State 0 under the mask TVIS_SELECTED clears that one bit and leaves the others, such as
    // expansion, as they are.
    return pTree->SetItemState(GetHTreeItem(), 0, TVIS_SELECTED);
}

// *pFirst starts at 0 and becomes 1 with the first entry selected, so the old selection is cleared
// once per pass and later entries are added.
void ShapeByFrame::SelectTreeItemAdd(CTreeCtrlEx* pTree, BOOL* pFirst)
{
    if (!pTree || !pFirst || !IsSelected() || !GetHTreeItem())
        return;
    if (!*pFirst)
        pTree->ClearSelection(0);
    pTree->ToggleSelect(GetHTreeItem(), 1, 1);
    *pFirst = 1;
}

void ShapeByFrame::SelectFromTree(CZivDoc* pDoc, CTreeCtrlEx* pTree, CKeyFrame* pFrame)
{
    (void)pFrame;
    if (!pTree || !GetHTreeItem())
        return;
    // The handle counts only if the entry's data points back to this shape; otherwise another
    // object's highlight would decide this shape's selection.
    CTreeItem* pData = pTree->GetItemObject(GetHTreeItem());
    if (pData != static_cast<CTreeItem*>(this)) {
        // The tree and the frame disagree: nothing is selected, the user is
        // told and the trace file notes it.
        AfxMessageBox("Bad shape pointer -- what operation occurred before select?");
        if (pDoc)
            pDoc->WriteBugReport("Bad shape pointer");
        AfxMessageBox(AfxLoadStringOr(2026, "Changes cannot be saved."));
        return;
    }
    if (pTree->IsItemSelected(GetHTreeItem())) {
        CGlobalSelectShape(pDoc, this).Execute();
        if (pDoc)
            pDoc->m_bSelectionMade = 1;
    } else {
        // An unselected entry clears the shape's own mark directly, and the definition's
        // m_bSelectedAll along with it.
        m_bSelected = 0;
        if (m_pParent)
            m_pParent->m_bSelectedAll = 0;
    }
}

// ---------------------------------------------------------------------------
// CShapeGroup

void CShapeGroup::InsertTreeItem(CTreeCtrlEx* pTree, HTREEITEM hParent)
{
    if (!pTree)
        return;
    CString name;
    if (m_pParent)
        m_pParent->GetName(name);
    SetTreeName(name);
    // The group's entry comes first because its handle is the parent of the members' entries. A
    // member that is itself a group adds its own members in turn.
    HTREEITEM hItem = InsertGroupItem(pTree, hParent, this, name);
    SetHTreeItem(hItem);
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->InsertTreeItem(pTree, hItem); });
}

void CShapeGroup::InsertTreeItemUnder(CTreeCtrlEx* pTree, HTREEITEM hParent, BOOL bExpand)
{
    if (!pTree)
        return;
    CString name;
    if (m_pParent)
        m_pParent->GetName(name);
    HTREEITEM hItem = InsertGroupItem(pTree, hParent, this, name);
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->InsertTreeItemUnder(pTree, hItem, bExpand); });
    // Expanding waits for the members, since a tree item without children cannot expand.
    if (bExpand)
        pTree->Expand(hItem, TVE_EXPAND);
}

BOOL CShapeGroup::SelectTreeItem(CTreeCtrlEx* pTree)
{
    if (!pTree)
        return 0;
    BOOL bAnswer = 0;
    if (!GetHTreeItem()) {
        // The members may still have entries of their own.
        AfxMessageBox("hItem is NULL(1) -- write this down");
    } else if (IsSelected()) {
        bAnswer = pTree->ToggleSelect(GetHTreeItem(), 1, 1);
    }
    BOOL bMemberSelected = 0;
    // Members are visited even if the group is unselected or has no entry. Unselected members are
    // called too, because a nested group may hold selected ones.
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) {
        if (p->IsSelected())
            bMemberSelected = 1;
        p->SelectTreeItem(pTree);
    });
    // Opens the group so that the entry of a selected member can be seen.
    if (bMemberSelected && GetHTreeItem())
        pTree->Expand(GetHTreeItem(), TVE_EXPAND);
    return bAnswer;
}

BOOL CShapeGroup::DeselectTreeItem(CTreeCtrlEx* pTree)
{
    if (!pTree)
        return 0;
    BOOL bAnswer = ShapeByFrame::DeselectTreeItem(pTree);
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { bAnswer = p->DeselectTreeItem(pTree); });
    return bAnswer;
}

void CShapeGroup::SelectTreeItemAdd(CTreeCtrlEx* pTree, BOOL* pFirst)
{
    // Group and members share pFirst, so the old selection is cleared once for all of them. With
    // the group unselected and members 2 and 0 selected, member 2 clears it and member 0 is added.
    ShapeByFrame::SelectTreeItemAdd(pTree, pFirst);
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->SelectTreeItemAdd(pTree, pFirst); });
}

void CShapeGroup::SelectFromTree(CZivDoc* pDoc, CTreeCtrlEx* pTree, CKeyFrame* pFrame)
{
    if (!pTree)
        return;
    // The members read their entries first, even when the group has none of its own; the group's
    // entry is read last.
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->SelectFromTree(pDoc, pTree, pFrame); });
    if (!GetHTreeItem())
        return;
    // Unselecting a group also deselects the groups around it, which the base method does not do.
    // A selected entry, or one whose data is not this group, goes on to the base method, which
    // selects the group or reports the mismatch.
    if (pTree->GetItemObject(GetHTreeItem()) == static_cast<CTreeItem*>(this) && !pTree->IsItemSelected(GetHTreeItem())) {
        m_bSelected = 0;
        if (m_pParent)
            m_pParent->m_bSelectedAll = 0;
        DeselectEnclosingGroups(pFrame);
        return;
    }
    ShapeByFrame::SelectFromTree(pDoc, pTree, pFrame);
}
