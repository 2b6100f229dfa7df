// The Movie Overview (Views > Movie Overview..., Alt+F3): a floating window
// with one tree of everything the movie holds, scenes, key frames with
// their actions, sounds and objects, and the timelines of the clips.
//
// CTreeCtrlAllObjects is that tree. It owns the overview's items (one
// CMovieItem per entry that stands for a model object), highlights the
// entries that match the window's search text, and marks the current key
// frame and the objects selected on the canvas with small pictures. The
// overview's list model (CMovieList, app/ExplorerLists.h) empties and fills
// it; a selection the user makes in it goes back to that model.
//
// Filling is lazy where the tree is collapsed: a branch that is not open
// (a scene other than the current one, the objects of a frame whose objects
// were not open) gets a place-holder child and is filled when the user
// opens it, so a large movie never freezes the window. A search fills
// every branch first, so that it sees all entries.
//
// CAllObjectsDlg is the window: the tree and a column of buttons that
// switch what is listed (all actions, all sounds, all movie clips).
#pragma once

#include "app/ListWindowDlgs.h"
#include "app/MovieItems.h"
#include "app/TreeCtrlEx.h"
#include "model/MovieHolder.h"
#include "platform/Gdi.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class CAction;
class CMainFrame;
class CZivDoc;
class CAllObjectsDlg;

class CTreeCtrlAllObjects : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CTreeCtrlAllObjects)
public:
    CTreeCtrlAllObjects();
    ~CTreeCtrlAllObjects() override;

    void SetOwnerWindow(CAllObjectsDlg* pOwner) { m_pOwner = pOwner; }
    void SetDocument(CZivDoc* pDoc) { m_pDoc = pDoc; }

    // The items: every item made for the tree is handed to it first.
    void AddItem(CMovieItem* pItem);
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    CMovieItem* GetItemAt(int i) const { return m_Items[static_cast<size_t>(i)]; }
    // Stores into the key frames which of their branches are open, then
    // deletes every item (and forgets the branches not filled yet).
    void ReleaseItems();
    // An entry with its item: registered, inserted last under hParent with
    // the item's image, and the item told its entry.
    HTREEITEM InsertEntry(CMovieItem* pItem, const CString& label, HTREEITEM hParent);
    // The overview item of an entry; null for the entries without one.
    CMovieItem* GetMovieItem(HTREEITEM hItem) const;
    // The entry that lists an object, from this fill; null when none.
    HTREEITEM FindShapeEntry(std::uint64_t nShapeId) const;

    // Lazy filling: the branch is filled by fill when it is first opened.
    // With lazy filling off every branch is filled at once.
    void DeferFill(HTREEITEM hBranch, std::function<void()> fill);
    void SetLazyFill(BOOL bLazy) { m_bLazyFill = bLazy; }
    BOOL IsLazyFill() const { return m_bLazyFill; }
    BOOL HasPendingFill(HTREEITEM hBranch) const { return m_Pending.count(hBranch) != 0; }
    // Fills the branch now if it waits for filling.
    void FillBranch(HTREEITEM hBranch);
    // Fills every branch that waits.
    void FillAllPending();

    // Search: marks the matching items and the one to bring into view, then
    // brings it into view (opening it when it is an action block).
    void ShowCurrentItem();
    virtual void MarkSearchHits(const CString& text, BOOL bObjects, BOOL bFrames, BOOL bActions, int nCurrentHit);
    // Whether hit n exists; when it does, its entry is scrolled into view.
    BOOL FindHit(const CString& text, BOOL bObjects, BOOL bFrames, BOOL bActions, int n);

    CMovieItem* GetFirstSelectedObject();
    // Clears every entry's selection without telling anyone.
    void ClearAllSelection();

    void SetCurrentFrameBitmap(const CBitmap* pBitmap) { m_pCurrentFrameBitmap = pBitmap; }
    void SetSelectedBitmap(const CBitmap* pBitmap) { m_pSelectedBitmap = pBitmap; }

    // The search text and settings of the window.
    CString m_strSearch;
    CString m_strLastFind;
    BOOL m_bMatchObjects = 1, m_bMatchFrames = 1, m_bMatchActions = 0;
    int m_nCurrentHit = 0;

    void OnItemSelected(HTREEITEM hItem, BOOL bSelected) override;
    void PaintTree(CTreePaintDC& dc) override;

protected:
    void OnItemExpanded(HTREEITEM hItem, UINT nAction) override;
    // A right press selects as a left one does, then asks for the entry's menu.
    BOOL OnContextMenu(CPoint point) override;

private:
    // Whether the item is of a category the search looks at.
    static BOOL IsSearched(const CMovieItem* pItem, BOOL bObjects, BOOL bFrames, BOOL bActions);

    CAllObjectsDlg* m_pOwner = nullptr;   // not owned
    CZivDoc* m_pDoc = nullptr;            // not owned
    std::vector<CMovieItem*> m_Items;     // owned
    std::unordered_map<std::uint64_t, HTREEITEM> m_ShapeEntries;
    struct PendingFill
    {
        HTREEITEM hPlaceholder;
        std::function<void()> fill;
    };
    std::unordered_map<HTREEITEM, PendingFill> m_Pending;
    BOOL m_bLazyFill = 1;
    const CBitmap* m_pCurrentFrameBitmap = nullptr;   // the window's
    const CBitmap* m_pSelectedBitmap = nullptr;       // the window's
};

// The overview's "Find" dialog: a text, what to search (object names, key
// frame labels, action script variables) and which match to show.
class CAllObjectsFindDlg : public CDialog
{
    DECLARE_DYNAMIC(CAllObjectsFindDlg)
public:
    static constexpr UINT IDD = 4795;
    static constexpr UINT IDC_TEXT = 30118, IDC_OBJECTS = 30119, IDC_ACTIONS = 30120, IDC_FRAMES = 30121,
                          IDC_NEXT = 30122, IDC_PREVIOUS = 30123;
    explicit CAllObjectsFindDlg(CWnd* pParent) : CDialog(IDD, pParent)
    {
        MapCommand(IDC_NEXT, [this] { Step(+1); });
        MapCommand(IDC_PREVIOUS, [this] { Step(-1); });
    }

    CString m_strText;
    int m_bObjects = 1, m_bFrames = 1, m_bActions = 0;
    int m_nOccurrence = 0;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Find: the first match.
    void OnOK() override;
    // Find Next and Find Previous: the match after or before the last one.
    void Step(int nStep);
    void OnDestroy() override;
};

class CAllObjectsDlg : public CExplorerListDlg, public CMovieTreeTarget
{
    DECLARE_DYNAMIC(CAllObjectsDlg)
public:
    static constexpr UINT IDD = 4394;
    static constexpr UINT IDC_TREE = 1595;
    static constexpr UINT IDC_EDIT = 1636, IDC_ACTIONS = 1611, IDC_SOUNDS = 1612, IDC_ALL_CLIPS = 1677,
                          IDC_FIND = 30117, IDC_HELP = 1674, IDC_LIBRARY = 30084, IDC_COLLAPSE = 1626;
    // The entry menus' commands: edit or rename the entry the menu opened on.
    static constexpr UINT kItemEdit = 33169, kItemRename = 33176, kClearSelection = 768;
    // The help page of the window, and the help window's template.
    static constexpr UINT kHelpPage = 4479, kHelpTemplate = 4454;

    CAllObjectsDlg(CMainFrame* pMainFrame, CZivDoc* pDoc);
    ~CAllObjectsDlg() override;

    CTreeCtrlEx* GetTree() override { return &m_Tree; }
    CTreeCtrlAllObjects& GetOverviewTree() { return m_Tree; }
    UINT GetCloseCommand() const override { return 750; }

    // The whole overview: the root for the document, then the timelines
    // (through the movie holder's walk, which calls FillObjects).
    void Fill(CZivMovieHolder* pStart, const CString& rootLabel);
    // Registers an item with the tree.
    void RegisterItem(CMovieItem* pItem) { m_Tree.AddItem(pItem); }
    void ReleaseItems() { m_Tree.ReleaseItems(); }
    // The items go with the entries.
    void EmptyList() override
    {
        m_pPopupItem = nullptr;
        m_Tree.ReleaseItems();
        CExplorerListDlg::EmptyList();
    }

    // CMovieTreeTarget: one timeline's branch, and the clip entries of the
    // timelines above it.
    void FillObjects(CZivMovieHolder* pHolder, CShapeParent* pParent, const CString& path,
                     HTREEITEM hParent) override;
    HTREEITEM InsertClipItem(CZivMovieHolder* pHolder, const CString& label, int image,
                             HTREEITEM hParent) override;
    void Expand(HTREEITEM hItem) override;

    // The key frame at nIndex of the holder's movie, labelled for number
    // nNumber + 1, under hParent.
    HTREEITEM AddKeyFrameBranch(int nIndex, int nNumber, CZivMovieHolder* pHolder, HTREEITEM hParent);

    BOOL OnInitDialog() override;

    // The menu of an entry (the selected one, else hEntry under the point,
    // in the tree's client coordinates; (-1, -1) from the keyboard). None
    // for the clipboard's entries, sounds and button states.
    void ShowItemMenu(CPoint point, HTREEITEM hEntry);
    // The menu that an entry of this kind opens; 0 for none.
    static UINT MenuOfItem(const CMovieItem* pItem);
    CMovieItem* GetPopupItem() const { return m_pPopupItem; }
    // The picture button of a control id, or null.
    CBmpButton* GetButton(UINT nID);

protected:
    void BuildControls() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    int* PlaceX() const override;
    int* PlaceY() const override;

private:
    // The "Objects" entry of a frame with its objects, filled now when the
    // frame's objects were open at the last fill, else when it is opened.
    void AddObjectsBlock(CKeyFrame* pFrame, CZivMovieHolder* pHolder, HTREEITEM hParent, BOOL bClipboard);
    // The lines of action nAction of a key frame or of a definition (a
    // button, a clip's clip events) of the timeline of pOwnerHolder.
    void AddActionEntries(CAction* pAction, int nAction, CKeyFrame* pFrame, CShapeParent* pOwner,
                          CZivMovieHolder* pOwnerHolder, CZivMovieHolder* pHolder, HTREEITEM hParent);
    // The clipboard's objects and frames, and the buttons of the movie.
    void AddClipboardBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch);
    void AddButtonsBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch);
    // The components placed in the movie, each with its change script.
    void AddComponentsBranch(CZivMovieHolder* pHolder, HTREEITEM hBranch);
    void AddObjectsEntries(CKeyFrame* pFrame, CZivMovieHolder* pHolder, HTREEITEM hBlock);
    void AddShapeEntry(ShapeByFrame* pShape, CKeyFrame* pFrame, CZivMovieHolder* pHolder, HTREEITEM hParent);
    void OnToggle(UINT nID);
    // The find dialog, then the match it asks for brought into view.
    void OnFind();
    void OnEditSelected();
    void OnItemEdit();
    void OnItemRename();
    void OnHelp();
    void OnCollapseToTitleBar();
    CMovieItem* m_pPopupItem = nullptr; // the entry the last menu opened on; not owned

    CZivDoc* m_pDoc;   // not owned
    CTreeCtrlAllObjects m_Tree;
    CBitmap m_bmpCurrentFrame, m_bmpSelected, m_bmpStrip;
    // edit, act, sou, all, find, help, lib and the collapse button
    CBmpButton m_buttons[8];
};
