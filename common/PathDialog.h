// CPathDialog: the folder chooser with an edit box in which a folder can be
// typed. It runs the folder browser (platform/FolderBrowser.h), puts its own
// edit box above the folder tree and takes over the browser's OK button
// (CPathDialogSub): a typed folder that does not exist is offered to be
// created, an invalid one is refused, and the chooser stays open until a
// folder is accepted or the user cancels.
//
// The folder functions below check and create folder paths. A path is
// absolute: it begins with "/" (or, written on Windows, with a drive such
// as "C:\"); its folder names are separated by "/" or "\" and each must be
// a valid folder name.
#pragma once

#include "platform/Controls.h"
#include "platform/FolderBrowser.h"
#include "platform/String.h"
#include "platform/Wnd.h"

class CPathDialog;

class CPathDialogSub : public CWnd
{
public:
    CPathDialogSub();
    CPathDialog* m_pPathDialog = nullptr;

protected:
    void OnOK();
    void OnChangeEditPath();
};

class CPathDialog
{
    friend class CPathDialogSub;

public:
    // The caption is the chooser's window title; the title is a line shown
    // above the tree (may be null); the chooser opens at the initial folder
    // (the working folder when null or empty).
    CPathDialog(LPCTSTR lpszCaption, LPCTSTR lpszTitle, LPCTSTR lpszInitialPath, CWnd* pParent = nullptr);
    virtual ~CPathDialog() = default;

    // IDOK (1) when the user accepted a folder, -1 otherwise.
    virtual int DoModal();
    CString GetPathName() const { return m_strPathName; }
    const CString& GetCaption() const { return m_strCaption; }

private:
    static int BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM pData);
    void OnInitialized(HWND hwnd);
    void OnSelChanged(LPCITEMIDLIST pidl);

    CString m_strCaption;
    CString m_strTitle;
    CString m_strInitialPath;
    CString m_strPathName;
    BROWSEINFO m_bi;
    HWND m_hWnd = nullptr;
    CWnd* m_pParent = nullptr;
    BOOL m_bGetSuccess = FALSE;
    CPathDialogSub m_PathDialogSub;
    CEdit m_Edit;
};

// Whether the name may be a folder name: not empty, not beginning or ending
// with a tab, a blank or a point, and without " * / : < > ? \ |.
BOOL IsValidFolderName(LPCTSTR lpszName);
// 0 when the path is valid (and, unless bCheckOnly, exists now, created as
// needed level by level), 1 when it is invalid, 2 when it cannot be created.
int CreateFolderPath(LPCTSTR lpszPath, BOOL bCheckOnly);
// Makes sure the folder exists, asking the user before creating it. 0 when
// it exists or was created, -1 when the user declined, else the code of
// CreateFolderPath after a message that says what is wrong.
int AskCreateFolder(LPCTSTR lpszPath);
// Appends a separator (unless the path is a root) and the name, when one
// is given. 1 (nothing appended) for a path of 2 characters or fewer other
// than the root "/", else 0.
int AppendPathPart(CString& path, LPCTSTR lpszName);

// Moves the window to the rectangle (in its parent's client coordinates).
void MoveWindowToRect(CWnd* pWnd, const RECT& rect, BOOL bRepaint = TRUE);
// Turns a rectangle in screen coordinates into the window's client coordinates.
void ScreenRectToClient(CWnd* pWnd, RECT& rect);
