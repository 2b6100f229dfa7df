#include "app/TreeCtrlEx.h"

#include "model/TreeItem.h"

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

namespace {

// The item after hItem in display order (children first), or null.
HTREEITEM NextInOrder(const CTreeCtrl& tree, HTREEITEM hItem)
{
    if (HTREEITEM hChild = tree.GetChildItem(hItem))
        return hChild;
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h)) {
        if (HTREEITEM hNext = tree.GetNextSiblingItem(h))
            return hNext;
    }
    return nullptr;
}

} // namespace

BOOL CTreeCtrlEx::IsItemSelected(HTREEITEM hItem) const
{
    return hItem && (GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) ? 1 : 0;
}

BOOL CTreeCtrlEx::ToggleSelect(HTREEITEM hItem, BOOL bKeepPrevious, BOOL bKeepSelected)
{
    HTREEITEM hCaret = GetSelectedItem();
    if (hItem != hCaret) {
        const BOOL bPreviousSelected = IsItemSelected(hCaret);
        SelectItem(hItem);
        m_hAnchor = hItem;
        if (bKeepPrevious && hCaret && bPreviousSelected)
            SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
        return 1;
    }
    if (bKeepSelected) {
        SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        return 0;
    }
    SelectItem(nullptr);
    return 1;
}

void CTreeCtrlEx::ClearSelection(BOOL bKeepCaret)
{
    if (!bKeepCaret)
        SelectItem(nullptr);
    for (HTREEITEM h = GetRootItem(); h; h = NextInOrder(*this, h)) {
        if (IsItemSelected(h))
            SetItemState(h, 0, TVIS_SELECTED);
    }
}

int CTreeCtrlEx::GetSelectedCount() const
{
    int nCount = 0;
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
        ++nCount;
    return nCount;
}

HTREEITEM CTreeCtrlEx::GetFirstSelectedItem() const
{
    for (HTREEITEM h = GetRootItem(); h; h = NextInOrder(*this, h)) {
        if (IsItemSelected(h))
            return h;
    }
    return nullptr;
}

HTREEITEM CTreeCtrlEx::GetNextSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = hItem ? NextInOrder(*this, hItem) : nullptr; h; h = NextInOrder(*this, h)) {
        if (IsItemSelected(h))
            return h;
    }
    return nullptr;
}

CTreeItem* CTreeCtrlEx::GetItemObject(HTREEITEM hItem) const
{
    return reinterpret_cast<CTreeItem*>(GetItemData(hItem));
}
