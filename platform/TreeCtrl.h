// CTreeCtrl: a tree of labelled nodes, each with a pair of image indexes
// (normal, selected) and one value of item data. Every node has a selected
// state bit of its own, so that several nodes can be selected at once; one
// of them may be the caret (the current node). Changes made through these
// functions notify nobody.
//
// A node is named by its HTREEITEM handle, which stays valid until the node
// or the tree is deleted. TVI_ROOT stands for the invisible top of the tree;
// TVI_FIRST and TVI_LAST place a new node before or after its siblings.
#pragma once

#include "platform/TreeCtrlTypes.h"
#include "platform/Wnd.h"

#include <cstdint>

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

// Node state bits.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

class CTreeCtrl;

// Hands a press to a tree's OnLButtonDown (the widget's event filter).
struct CTreeCtrlPress
{
    static BOOL Deliver(CTreeCtrl* pTree, UINT nFlags, CPoint point);
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
    friend struct CTreeCtrlPress;
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Inserts a node with the text and images under hParent (TVI_ROOT for
    // the top level) after hInsertAfter (a sibling, TVI_FIRST or TVI_LAST).
    // Null without a window or for a sibling that is not a child of hParent.
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Deletes the node and everything below it.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;   // 0 for a null node
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);

    // The state bits in nStateMask (TVIS_SELECTED, TVIS_EXPANDED).
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL Expand(HTREEITEM hItem, UINT nCode);

    // The caret. Making a node the caret gives it the selected bit and takes
    // that bit from the former caret; null clears the caret.
    BOOL SelectItem(HTREEITEM hItem);
    HTREEITEM GetSelectedItem() const;

    // Navigation; null at the end.
    HTREEITEM GetRootItem() const;                   // the first top-level node
    HTREEITEM GetParentItem(HTREEITEM hItem) const;  // null for a top-level node
    HTREEITEM GetChildItem(HTREEITEM hItem) const;   // TVI_ROOT: the first top-level node
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    // The node shown at a point of the tree's item area, or null.
    HTREEITEM HitTest(CPoint point) const;
    // The node's rectangle in the item area; FALSE when it is not shown.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect) const;

protected:
    // A press of the left button in the item area. A tree that handles it
    // answers TRUE and the tree does nothing more; the base answers FALSE.
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
};
