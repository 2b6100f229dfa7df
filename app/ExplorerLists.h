// The list models of the explorer windows (CTreeList, app/TreeList.h):
//
//   CFrameList   4145   List of Key Frames   the key frames of the current scene
//   CSceneList   33208  List of Scenes       the scenes of the document
//   CPageList    33317  List of Pages        the same, shown as pages
//   CMovieList   33150  Movie Overview       everything the movie holds
//   CScriptList  30100  the script library   (no window of its own yet)
//   CTreeComponentList 6194 the tree component's contents (likewise)
//
// The objects list (4144) has its model beside the Shapes panel.
//
// A model fills its window's tree from the document and turns a selection
// made there back into a change of the document. It remembers, for every
// entry it filled, the id of the object the entry shows, and finds the
// object again by that id: an object deleted while the list still shows it
// is seen as gone and never read.
#pragma once

#include "app/TreeList.h"
#include "platform/String.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

class CExplorerListDlg;
class CAllObjectsDlg;
class CTreeCtrlEx;
class CZivDoc;

// What the models share: the window, its tree and the entries' objects.
class CExplorerList : public CTreeList
{
public:
    using CTreeList::CTreeList;
    // The user's gesture in the tree ended (its window was told the
    // selection changed): a key frame or scene selected alone becomes the
    // current one. Deciding only then keeps the passing states of one click
    // (a Ctrl+click first selects the item alone) from changing anything.
    virtual void SettleSelection() {}

protected:
    // Asks the window to settle the selection once the gesture is over
    // (the window's settle command, posted).
    void PostSettle();

public:

protected:
    // The window of this model while it is open, else null.
    CExplorerListDlg* Window() const;
    CTreeCtrlEx* Tree() const;
    CZivDoc* Doc() const;
    // Empties the tree and the table of entries, and inserts the root.
    HTREEITEM StartFill(CTreeCtrlEx* pTree, const CString& rootText, int nImage);
    // An entry for an object, last under hParent (first with bFirst).
    HTREEITEM InsertObjectEntry(CTreeCtrlEx* pTree, CTreeItem* pObject, const CString& text, HTREEITEM hParent,
                                int nImage = 0, BOOL bFirst = FALSE);
    // The live object an entry of this fill shows; null for the root, for an
    // entry this model did not fill and for an object that is gone.
    CTreeItem* ObjectOf(HTREEITEM hItem) const;
    // The entry of this fill that shows the object, or null. (The object's
    // own entry handle may be another window's: scenes are listed by the
    // scenes and the pages windows at once.)
    HTREEITEM EntryOf(const CTreeItem* pObject) const;
    // The user changed the tree's selection: each of the nCount objects
    // (objectAt(i); null ones skipped) takes its entry's selection, then
    // the tree repaints and the selection is settled once the gesture is
    // over. An object without an entry stops the walk with lpszMissing.
    void TakeTreeSelection(CTreeCtrlEx* pTree, int nFirst, int nEnd, const std::function<CTreeItem*(int)>& objectAt,
                           LPCTSTR lpszMissing);
    // The object of the one selected entry below the root, or null.
    CTreeItem* OnlySelectedObject(CTreeCtrlEx* pTree) const;

    HTREEITEM m_hRoot = nullptr;

private:
    std::unordered_map<HTREEITEM, std::uint64_t> m_EntryIds;
    std::unordered_map<std::uint64_t, HTREEITEM> m_Entries;
};

class CFrameList : public CExplorerList
{
public:
    CFrameList(CMainFrame* pMainFrame) : CExplorerList(4145, pMainFrame) {}
    void Rebuild(BOOL bFull) override;
    void ShowSelection() override;
    void OnTreeSelection(HTREEITEM hItem) override;
    void SettleSelection() override;

private:
    // Selects the entries of the selected key frames, and of each frame
    // group none of whose later members is unselected.
    void SelectSelectedFrames(CTreeCtrlEx* pTree, BOOL bKeepFirst);
    int m_nShownScene = -1;
};

class CSceneList : public CExplorerList
{
public:
    explicit CSceneList(CMainFrame* pMainFrame, UINT nID = 33208) : CExplorerList(nID, pMainFrame) {}
    void Rebuild(BOOL bFull) override;
    void ShowSelection() override;
    void OnTreeSelection(HTREEITEM hItem) override;
    void SettleSelection() override;

protected:
    virtual CString RootText() const;

private:
    std::uint64_t m_nCurrentSceneId = 0;
};

class CPageList : public CSceneList
{
public:
    explicit CPageList(CMainFrame* pMainFrame) : CSceneList(pMainFrame, 33317) {}

protected:
    CString RootText() const override { return "Pages"; }
};

class CMovieList : public CExplorerList
{
public:
    explicit CMovieList(CMainFrame* pMainFrame) : CExplorerList(33150, pMainFrame) {}
    void Rebuild(BOOL bFull) override;
    void ShowSelection() override;
    void OnTreeSelection(HTREEITEM hItem) override;

    BOOL m_bFilled = 0;
    int m_nRebuilds = 0;

private:
    CAllObjectsDlg* Overview() const;
};

// The script library's and the tree component editor's models keep the
// window that hands itself to them; neither window exists in the program
// yet, so they list nothing.
class CScriptList : public CExplorerList
{
public:
    explicit CScriptList(CMainFrame* pMainFrame) : CExplorerList(30100, pMainFrame) {}
    void SetScriptLibraryWindow(CWnd* pWindow) override { m_pWindow = pWindow; }

private:
    CWnd* m_pWindow = nullptr;   // not owned
};

class CTreeComponentList : public CExplorerList
{
public:
    explicit CTreeComponentList(CMainFrame* pMainFrame) : CExplorerList(6194, pMainFrame) {}
    void SetTreeContentsWindow(CWnd* pWindow) override { m_pWindow = pWindow; }
    // Fills the bound Tree Contents dialog's tree from its root.
    void Rebuild(BOOL bFull) override;

private:
    CWnd* m_pWindow = nullptr;   // not owned
};
