// CTreeList: the list model behind one explorer window (List of Objects,
// List of Key Frames, List of Scenes, List of Pages, Movie Overview, the
// script library and the tree component's contents), bound to the command
// id that opens the window. The main window makes one model per id when it
// is created and keeps them until it goes; a model reaches its window's
// tree through the main window only while it is asked to work.
//
// Rebuild empties the window's tree and fills it again from the document;
// ShowSelection (RefreshSelection) shows in the tree the selection the
// document holds; OnTreeSelection turns a selection the user made in the
// tree back into a change of the document. The base does nothing; each
// model (app/ExplorerLists.h) fills its own kind of tree.
#pragma once

#include "platform/Object.h"
#include "platform/TreeCtrlTypes.h"
#include "platform/WinTypes.h"

#include <cstdint>

class CMainFrame;
class CTreeItem;
class CWnd;

class CTreeList : public CObject
{
    DECLARE_DYNAMIC(CTreeList)
public:
    CTreeList(UINT nID, CMainFrame* pMainFrame) : m_nID(nID), m_pMainFrame(pMainFrame) {}
    ~CTreeList() override = default;

    UINT GetID() const { return m_nID; }
    // Empties the tree and fills it again; bFull makes the labels afresh.
    virtual void Rebuild(BOOL bFull) { (void)bFull; }
    // Shows in the tree the selection that the document holds.
    virtual void ShowSelection() {}
    // The tree's selection changed at hItem: the document follows it.
    virtual void OnTreeSelection(HTREEITEM hItem) { (void)hItem; }
    // Adds one object's entry (only the List of Objects does).
    virtual void AddObject(CTreeItem* pObject) { (void)pObject; }
    // The windows that hand themselves to their model.
    virtual void SetScriptLibraryWindow(CWnd* pWindow) { (void)pWindow; }
    virtual void SetTreeContentsWindow(CWnd* pWindow) { (void)pWindow; }
    virtual BOOL IsListBusy() const { return 0; }

    void RefreshSelection() { ShowSelection(); }

protected:
    UINT m_nID;
    CMainFrame* m_pMainFrame;   // not owned
    // What the last single selection made current (a key frame), or none.
    // Kept as the object's tree id, so that a deleted one is never read.
    std::uint64_t m_nCurrentId = 0;
};
