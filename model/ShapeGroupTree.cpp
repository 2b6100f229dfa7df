// CShapeGroup: the properties panel and the objects tree. A group selected
// and editable as a whole gives the panel its own values, as one shape;
// otherwise each member merges its own. In the tree the group's entry
// (image 34, its instance name) holds the entries of its members, from the
// last member to the first; selections pass between the group's entry, the
// members' entries and the shapes.
#include "model/ShapeGroup.h"

#include "app/TreeCtrlEx.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/GlobalSelect.h"

namespace {

constexpr int kGroupIcon = 34;

template <class Fn>
void EachMemberFromLast(const CTypedPtrArray<CObArray, ShapeByFrame*>& members, Fn fn)
{
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

HTREEITEM InsertGroupItem(CTreeCtrlEx* pTree, HTREEITEM hParent, CShapeGroup* pGroup, const CString& name)
{
    HTREEITEM hItem = pTree->InsertItem(name, kGroupIcon, kGroupIcon, hParent, TVI_LAST);
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(pGroup)));
    return hItem;
}

} // namespace

void CShapeGroup::FillPropertyValues(ShapePropertyValues& values)
{
    if (IsSelected() && IsEditable()) {
        ShapeByFrame::FillPropertyValues(values);
        return;
    }
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->FillPropertyValues(values);
    }
}

void CShapeGroup::InsertTreeItem(CTreeCtrlEx* pTree, HTREEITEM hParent)
{
    if (!pTree)
        return;
    CString name;
    if (m_pParent)
        m_pParent->GetName(name);
    SetTreeName(name);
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
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) {
        if (p->IsSelected())
            bMemberSelected = 1;
        p->SelectTreeItem(pTree);
    });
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
    ShapeByFrame::SelectTreeItemAdd(pTree, pFirst);
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->SelectTreeItemAdd(pTree, pFirst); });
}

void CShapeGroup::SelectFromTree(CZivDoc* pDoc, CTreeCtrlEx* pTree, CKeyFrame* pFrame)
{
    if (!pTree)
        return;
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->SelectFromTree(pDoc, pTree, pFrame); });
    if (!GetHTreeItem())
        return;
    if (pTree->GetItemObject(GetHTreeItem()) == static_cast<CTreeItem*>(this) && !pTree->IsItemSelected(GetHTreeItem())) {
        m_bSelected = 0;
        if (m_pParent)
            m_pParent->m_bSelectedAll = 0;
        DeselectEnclosingGroups(pFrame);
        return;
    }
    ShapeByFrame::SelectFromTree(pDoc, pTree, pFrame);
}

void CShapeGroup::NoteSelectionChange(BOOL bWithVertices)
{
    EachMemberFromLast(m_Members, [&](ShapeByFrame* p) { p->NoteSelectionChange(bWithVertices); });
    ShapeByFrame::NoteSelectionChange(0);
}

BOOL CShapeGroup::RecordSelectionChanges(BOOL bVertices)
{
    if (m_pParent && m_pParent->m_bSelectionChanged) {
        CGlobalSelectShape(QxGetMainFrame(), this).Execute();
        return 1;
    }
    BOOL bAny = 0;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        if (ShapeByFrame* p = m_Members.GetAt(i); p && p->RecordSelectionChanges(bVertices))
            bAny = 1;
    }
    return bAny;
}
