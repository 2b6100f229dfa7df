// CTreeComponentTreeItem: one element of a tree component, a label shown
// for it and an id handed to the movie's script, with its children in
// display order. An element owns its children; the tree component owns the
// root and through it every element.
//
// The contents editor (components/dialogs/TreeContentsDlg.h) shows the
// elements in a tree control: each element remembers its row there, and its
// selected mark says which row is selected, and whose parent is open, when
// the control is filled again.
#pragma once

#include "model/TreeItem.h"
#include "platform/Collections.h"

class CTreeCtrl;
class CWnd;
class ZivInStream;
class ZivOutStream;

class CTreeComponentTreeItem : public CTreeItem
{
    DECLARE_DYNAMIC(CTreeComponentTreeItem)
public:
    // The reader's and the editor's new element: "label", id "1".
    CTreeComponentTreeItem();
    // A new root ("root label", "0") or a copy.
    CTreeComponentTreeItem(const CString& label, const CString& id);
    // Deletes the children, from the last to the first.
    ~CTreeComponentTreeItem() override;

    CTreeComponentTreeItem(const CTreeComponentTreeItem&) = delete;
    CTreeComponentTreeItem& operator=(const CTreeComponentTreeItem&) = delete;

    // --- children
    int GetChildCount() const { return m_Children.GetSize(); }
    // The child at the index, or none outside the list.
    CTreeComponentTreeItem* GetChild(int index) const;
    int IndexOfChild(const CTreeComponentTreeItem* pChild) const;
    // Appends and takes ownership; the child's parent becomes this element.
    void AddChild(CTreeComponentTreeItem* pChild);
    // Removes and deletes the child with its subtree; 1 when found.
    BOOL RemoveChild(CTreeComponentTreeItem* pChild);
    // Exchanges two children; nothing when either index is outside.
    void SwapChildren(int i, int j);
    // A deep copy with the same parent; its children are copies parented
    // to it.
    CTreeComponentTreeItem* Clone() const;

    // --- editing
    // The "Tree Element" dialog on the label and id. Cancel: FALSE, nothing
    // changes. OK: both fields taken; TRUE when either changed or bForce.
    BOOL Edit(BOOL bForce, CWnd* pParentWnd = nullptr);
    // Edit with force on the new element; appended as the last child when
    // it answers TRUE, else deleted. Answers what Edit answered.
    BOOL EditAndAddChild(CTreeComponentTreeItem* pNew, CWnd* pParentWnd = nullptr);

    // --- code
    // "<item label='L' id='I'>", the children's elements and "</item>",
    // each line ending in CR LF; label and id escaped for the XML literal.
    void WriteXml(CString& text) const;

    // --- record: "$tci$", "$n$", the label, "$v$", the id, every child,
    // "$tce$"; refuses an element that is not valid.
    BOOL Save(ZivOutStream& out) const;
    // "$n$" and the label, "$v$" and the id (the reader has read "$tci$").
    BOOL Load(ZivInStream& in, char* line);

    // --- the editor's tree control
    // Clears the selected mark of this element and of its direct children.
    void ClearSelectedMarks();
    BOOL IsSelectedMark() const { return m_Selected; }
    void SetSelectedMark(BOOL bSelected) { m_Selected = bSelected ? 1 : 0; }
    // Inserts this element's row under hParent (at the top level for none),
    // after its last child, then its children's rows under it.
    void FillTreeControl(CTreeCtrl& tree, HTREEITEM hParent);
    // Selects the rows of marked elements and opens every element that has
    // a marked direct child.
    void ExpandSelected(CTreeCtrl& tree);

    CTreeComponentTreeItem* m_Parent = nullptr;   // not owned; none for the root
    CTypedPtrArray<CObArray, CTreeComponentTreeItem*> m_Children;
    int m_nValid = 1;
    int m_Selected = 0;
    CString m_Label;
    CString m_Id;
};
