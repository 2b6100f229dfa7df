// CTreeCtrlEx: the program's explorer tree, a tree control in which several
// items are selected at once. Each item's data is a CTreeItem of the movie
// model (a key frame, a scene, a per-frame shape...), which the tree never
// owns. Every explorer window holds one (the List of Objects, the lists of
// key frames, scenes and pages, the Movie Overview).
//
// Selection: a plain click selects the item alone and makes it the anchor;
// Ctrl+click adds or removes one item; Shift+click selects the visible run
// from the anchor to the item; Shift+Up and Shift+Down grow or shrink the
// selection. A press on an item that is already selected waits for the
// release, so that moving away keeps the whole selection. The tree keeps no
// list of its own: the selected state of each item is the tree view's, and
// every query walks the visible items in display order.
//
// Each change the user makes reaches OnItemSelected, which keeps a group
// item and its children together (unless m_bNoGroupSelect) and tells the
// explorer list model named by the list id (the command id of its window,
// found through the main frame), which applies the selection to the
// document.
//
// Renaming: a click on the label of the caret item opens the label editor
// (30 characters). A new name of an object with an instance name must be
// free in the movie and must start with a letter (or a character above
// ASCII) and hold no blank; the object, its instances and the label then
// take it.
//
// Painting: over the tree view's own drawing the labels of hidden and
// dimmed objects are drawn grey, and up to two small status pictures follow
// each label (PaintTree; subclasses draw their own).
#pragma once

#include "platform/TreeCtrl.h"

class CBitmap;
class CFont;
class CMainFrame;
class CTreeItem;

class CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)
public:
    CTreeCtrlEx() = default;
    ~CTreeCtrlEx() override = default;

    // True when the item carries the selected bit.
    BOOL IsItemSelected(HTREEITEM hItem) const;
    // Selects an item on behalf of the program. An item that is not the
    // caret becomes the caret (and the anchor); with bKeepPrevious the former
    // caret keeps its selection; answers 1. An item that is the caret already
    // stays selected with bKeepSelected (answer 0), else loses the caret and
    // its selection (answer 1).
    BOOL ToggleSelect(HTREEITEM hItem, BOOL bKeepPrevious, BOOL bKeepSelected);
    // Every visible selected item loses its bit (OnItemSelected told); the
    // caret too unless bKeepCaret.
    void ClearSelection(BOOL bKeepCaret);
    // The selected items, in display order (items in closed branches are
    // not seen).
    int GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    // Selects the visible run between the two items (both included) and
    // unselects every visible item outside it; hTo becomes the caret. FALSE
    // when neither end is a visible item.
    BOOL SelectRange(HTREEITEM hFrom, HTREEITEM hTo);
    // The selection a click makes on the item with the keys held (MK_SHIFT,
    // MK_CONTROL); the parent is told TVN_SELCHANGED afterwards.
    void SelectMultiple(HTREEITEM hItem, UINT nFlags);
    // Forgets the pending click and the anchor; the list models call it when
    // they refill the tree.
    void ResetSelectionState();
    // The command id of the list model this tree feeds.
    void SetListId(int nListId) { m_nListId = nListId; }
    int GetListId() const { return m_nListId; }
    // The main frame the tree asks for its list model and the renames; the
    // program's main window when none is given.
    void SetMainFrame(CMainFrame* pMainFrame) { m_pMainFrame = pMainFrame; }
    // The status pictures drawn after a label (the owning window keeps the
    // bitmaps alive); null takes one away.
    void SetMarkBitmap1(const CBitmap* pBitmap);
    void SetMarkBitmap2(const CBitmap* pBitmap);
    void SetMarkBitmap3(const CBitmap* pBitmap);
    // The item's data as the model object it shows.
    CTreeItem* GetItemObject(HTREEITEM hItem) const;

    // Called after the control changed the selection of one item on behalf
    // of the user: keeps groups together and tells the list model.
    virtual void OnItemSelected(HTREEITEM hItem, BOOL bSelected);
    // Draws over the tree view's painting: grey labels and status pictures.
    virtual void PaintTree(CTreePaintDC& dc);

    BOOL m_bRefreshAfterRename = 0;   // a rename also refreshes timeline, overview, properties
    BOOL m_bNoGroupSelect = 0;        // no selection passes between a group and its children
    HTREEITEM m_hAnchor = nullptr;    // anchor of Shift selection; not owned
    int m_nListId = 0;

protected:
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnContextMenu(CPoint point) override;
    BOOL OnKeyDown(UINT nChar, UINT nFlags) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnItemExpanded(HTREEITEM hItem, UINT nAction) override;
    BOOL OnBeginLabelEdit(HTREEITEM hItem) override;
    BOOL OnEndLabelEdit(HTREEITEM hItem, LPCTSTR pszText) override;
    void OnPaintOver(CTreePaintDC& dc) override;
    int GetLabelTrailingWidth(HTREEITEM hItem) const override;

    CMainFrame* MainFrame() const;
    // The label of the item: where it lies and the colour of its text.
    void RedrawLabel(CTreePaintDC& dc, HTREEITEM hItem, const CRect& rcLabel) const;
    // Draws the bitmap after the label at x, centred on the label's height.
    static void DrawMark(CTreePaintDC& dc, const CBitmap* pBitmap, int x, const CRect& rcLabel);
    // How far past the label's right edge the status bitmaps of the object
    // reach (0 when none is drawn).
    int StatusMarksWidth(CTreeItem* pObject) const;
    // Room left after the last picture.
    static constexpr int kTrailingMargin = 2;

    struct MarkBitmap
    {
        const CBitmap* pBitmap = nullptr;   // not owned
        int cx = 0, cy = 0;
    };
    MarkBitmap m_mark1, m_mark2, m_mark3;

private:
    // Sets a run of selected bits and tells OnItemSelected of each change.
    void SetSelected(HTREEITEM hItem, BOOL bSelected);
    // The most characters a label takes.
    static constexpr int kLabelLimit = 30;
    // Refuses or takes a new name; shows why a name is refused.
    BOOL TakeNewName(HTREEITEM hItem, const CString& name);

    BOOL m_bPendingSelect = 0;
    BOOL m_bNotifyParent = 1;
    CPoint m_ptButtonDown;
    HTREEITEM m_hClickedItem = nullptr;
    CMainFrame* m_pMainFrame = nullptr;   // not owned
};

// The entry after hItem in a walk of the whole tree (children first), or null.
HTREEITEM QxNextTreeEntry(const CTreeCtrl& tree, HTREEITEM hItem);

// The explorer trees' font: the interface face at the preferred point size,
// medium weight. FALSE when it could not be made.
BOOL QxCreateExplorerTreeFont(CFont& font);
