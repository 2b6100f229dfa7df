// The entries of the lists the application object keeps for other parts of
// the program: the slide-show transitions (identifier and display name), the
// convolution kernel presets of the filters, and the script library's items
// and keyword index. The lists own their entries; the parts that read the
// files these come from fill them through CZivApp.
#pragma once

#include "model/TreeItem.h"
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/TreeCtrlTypes.h"

class CTreeCtrl;
class CZivDoc;
class CScriptLibraryDlg;

// One transition of the slide show: the identifier stored in a slide's
// settings and the name shown to the author.
class CTransitionID : public CObject
{
    DECLARE_DYNAMIC(CTransitionID)
public:
    CTransitionID() = default;
    CTransitionID(const CString& id, const CString& name) : m_strId(id), m_strName(name) {}

    CString m_strId;
    CString m_strName;
};

// One convolution kernel preset: its key (stored in a filter as the kernel
// it came from), the bias choosing it gives, the nine cells row by row and
// the name offered to the author. A new preset is all 0 with no name.
class CConvolutionMatrix : public CObject
{
    DECLARE_DYNAMIC(CConvolutionMatrix)
public:
    CConvolutionMatrix() = default;
    CConvolutionMatrix(int key, int bias, const float cells[9], const CString& name);

    int m_nKey = 0;
    int m_nBias = 0;
    float m_fCells[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    CString m_strName;
};

// A folder or file of the script library, as the library's tree shows it:
// its full path, its name with and without extension, and whether it is
// selected in the tree.
class CScriptLibraryTreeItem : public CTreeItem
{
    DECLARE_DYNAMIC(CScriptLibraryTreeItem)
public:
    CScriptLibraryTreeItem() = default;
    explicit CScriptLibraryTreeItem(const CString& path);

    // What folders (CScriptLibraryFolder) and snippet files
    // (CScriptLibraryFile, app/ScriptLibrary.h) do differently; the base
    // has no children, no parameters and does nothing.
    virtual int GetChildCount() const { return 0; }
    virtual int GetParameterCount() const { return 0; }
    virtual void AddChild(CScriptLibraryTreeItem* pItem) { (void)pItem; }
    virtual void InsertIntoTree(CTreeCtrl* pTree, HTREEITEM hParent) { (void)pTree; (void)hParent; }
    virtual void RestoreSelection(CTreeCtrl* pTree) { (void)pTree; }
    virtual void ClearHighlight(CTreeCtrl* pTree) { (void)pTree; }
    virtual void Reselect(CTreeCtrl* pTree, BOOL& bFirst) { (void)pTree; (void)bFirst; }
    virtual void SyncSelection(CZivDoc* pDoc, CTreeCtrl* pTree) { (void)pDoc; (void)pTree; }
    virtual void LoadDetails() {}
    virtual void ShowInDialog(CScriptLibraryDlg* pDialog) { (void)pDialog; }
    virtual void UpdateScript(CScriptLibraryDlg* pDialog) { (void)pDialog; }
    virtual void SetParameterValue(int nIndex, const CString& value) { (void)nIndex; (void)value; }
    virtual void GetParameterValue(int nIndex, CString& value) const { (void)nIndex; (void)value; }
    virtual void GetParameterDescription(int nIndex, CString& label) const { (void)nIndex; (void)label; }
    virtual CScriptLibraryTreeItem* GetChild(int nIndex) const { (void)nIndex; return nullptr; }

    BOOL m_bFlag = 1;
    BOOL m_bSelected = 0;
    CString m_strPath;
    CString m_strName;    // with extension
    CString m_strTitle;   // without extension
};

// One keyword of the script library's index and the item it leads to (not
// owned).
class CScriptLibraryIndex : public CObject
{
    DECLARE_DYNAMIC(CScriptLibraryIndex)
public:
    CScriptLibraryIndex(const CString& keyword, CScriptLibraryTreeItem* pItem) : m_strKeyword(keyword), m_pItem(pItem) {}

    CString m_strKeyword;
    CScriptLibraryTreeItem* m_pItem = nullptr;   // not owned
};

// A list that owns its entries: emptied and its entries deleted (last
// first) by DeleteAll and when it goes. PutAt stores an entry at an index,
// growing the list (an entry already there is deleted); At faults on an
// index outside the list as every array of the program does.
template <class T>
class CAppOwnedList
{
public:
    CAppOwnedList() = default;
    CAppOwnedList(const CAppOwnedList&) = delete;
    CAppOwnedList& operator=(const CAppOwnedList&) = delete;
    ~CAppOwnedList() { DeleteAll(); }

    int GetSize() const { return m_list.GetSize(); }
    T* At(int index) const { return m_list.GetAt(index); }
    void Append(T* pEntry) { m_list.Add(pEntry); }
    void PutAt(int index, T* pEntry)
    {
        if (index < m_list.GetSize()) {
            T* pOld = m_list.GetAt(index);
            if (pOld == pEntry)
                return;
            delete pOld;
        }
        m_list.SetAtGrow(index, pEntry);
    }
    void DeleteAll()
    {
        for (int i = m_list.GetSize() - 1; i >= 0; --i)
            delete m_list.GetAt(i);
        m_list.RemoveAll();
    }

private:
    CTypedPtrArray<CObArray, T*> m_list;
};
