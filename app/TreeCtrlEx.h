// CTreeCtrlEx: the program's explorer tree, a tree control in which several
// items are selected at once. Each item's data is a CTreeItem of the movie
// model (a key frame, a scene, a per-frame shape...), which the tree never
// owns. The objects show their selection in it through ToggleSelect and
// read it back through IsItemSelected.
#pragma once

#include "platform/TreeCtrl.h"

class CTreeItem;

class CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)
public:
    // True when the item carries the selected bit.
    BOOL IsItemSelected(HTREEITEM hItem) const;
    // Selects an item on behalf of the program. An item that is not the
    // caret becomes the caret (and the anchor); with bKeepPrevious the former
    // caret keeps its selection; answers 1. An item that is the caret already
    // stays selected with bKeepSelected (answer 0), else loses the caret and
    // its selection (answer 1).
    BOOL ToggleSelect(HTREEITEM hItem, BOOL bKeepPrevious, BOOL bKeepSelected);
    // Every selected item loses its bit; the caret too unless bKeepCaret.
    void ClearSelection(BOOL bKeepCaret);
    // The selected items, in display order.
    int GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    // The item's data as the model object it shows.
    CTreeItem* GetItemObject(HTREEITEM hItem) const;

    HTREEITEM m_hAnchor = nullptr;   // the last item selected alone; not owned
};
