// CFolderDialog: a dialog object around the folder browser
// (platform/FolderBrowser.h) in the manner of the framework's common
// dialogs: construct it with a title, an initial folder, an owner and the
// browser's flags, run DoModal and read GetFolderPath. While the browser is
// open, its events reach the virtual operations below, and the Set...
// operations steer it.
//
// BrowseForFolder: a plain function that lets the user choose an existing
// folder (not a link to one), with or without an edit box.
#pragma once

#include "platform/Dialog.h"
#include "platform/FolderBrowser.h"
#include "platform/String.h"

class CFolderDialog : public CDialog
{
public:
    CFolderDialog(LPCTSTR lpszTitle = nullptr, LPCTSTR lpszFolderName = nullptr, CWnd* pParentWnd = nullptr,
                  UINT uFlags = BIF_RETURNONLYFSDIRS);
    ~CFolderDialog() override;

    // IDOK with a chosen folder, IDCANCEL when the user cancelled, -1 when
    // the chosen item has no path.
    INT_PTR DoModal() override;

    // The tree's top folder (null: the whole file system); FALSE when the
    // path names no folder.
    BOOL SetRootFolder(LPCTSTR lpszPath);
    BOOL GetRootFolder(CString& path) const;
    void SetSelectedFolder(LPCTSTR lpszPath) { m_strInitialFolder = lpszPath; }
    CString GetFolderPath() const { return m_strFolderPath; }
    const CString& GetInitialFolder() const { return m_strInitialFolder; }

    // While the browser is open.
    void SetSelection(LPCTSTR lpszPath);
    void SetSelection(LPCITEMIDLIST pidl);
    void SetExpanded(LPCTSTR lpszPath);
    void SetExpanded(LPCITEMIDLIST pidl);
    void SetOKText(LPCTSTR lpszText);
    void EnableOK(BOOL bEnable = TRUE);
    void SetStatusText(LPCTSTR lpszText);

protected:
    // Selects the initial folder when there is one.
    virtual void OnInitialized();
    // Shows the item's path as the status text when the flags ask for one.
    virtual void OnSelChanged(LPCITEMIDLIST pidl);
    // A typed folder was refused: beeps; non-zero keeps the browser open.
    virtual int OnValidateFailed(LPCTSTR lpszFolder);
    virtual void OnIUnknown(void* pUnknown);

    BROWSEINFO m_bi;
    CString m_strTitle;
    CString m_strInitialFolder;
    CString m_strFolderPath;
    char m_szDisplayName[260] = {};
    LPITEMIDLIST m_pidlRoot = nullptr;
    // The browse window while a callback runs.
    HWND m_hBrowseWnd = nullptr;

private:
    static int BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
};

// Lets the user choose a folder. The initial folder is a path, or (a value
// of 0xFFFF or less, given as a special-folder number) a special folder;
// nRootFolder a special folder as the tree's top, or -1. 1 and the chosen
// folder (cut to nSize - 1 bytes) when one was chosen, else 0; a buffer
// under 260 bytes gives 0 at once.
int BrowseForFolder(CWnd* pOwner, LPCTSTR lpszInitialFolder, int nRootFolder, LPCTSTR lpszCaption,
                    LPTSTR lpszBuffer, DWORD nSize, BOOL bEditBox);
