// CTreeList: the list model behind one floating list window (List of
// Objects, List of Key Frames, Movie Overview...), bound to the command id
// that opens the window. Rebuild empties and refills the window's tree from
// the document; ShowSelection marks the current selection in it. Both do
// nothing here; each list fills its own kind of tree.
#pragma once

#include "platform/Object.h"
#include "platform/TreeCtrlTypes.h"

class CMainFrame;

class CTreeList : public CObject
{
    DECLARE_DYNAMIC(CTreeList)
public:
    CTreeList(UINT nID, CMainFrame* pMainFrame) : m_nID(nID), m_pMainFrame(pMainFrame) {}
    ~CTreeList() override = default;

    UINT GetID() const { return m_nID; }
    virtual void Rebuild(BOOL bFull) { (void)bFull; }
    virtual void ShowSelection() {}
    // The user changed the selection of the item in the window's tree.
    virtual void OnTreeSelection(HTREEITEM hItem) { (void)hItem; }

protected:
    UINT m_nID;
    CMainFrame* m_pMainFrame;
};
