// The folder browser: the system's dialog for choosing a folder, here a
// dialog of our own with a tree of the file system's folders. Callers fill
// a BROWSEINFO and call SHBrowseForFolder; a callback hears of the
// browser's events (BFFM_INITIALIZED, BFFM_SELCHANGED, BFFM_VALIDATEFAILED)
// and steers it with the BFFM_ messages sent to the browse window. An item
// is a folder known by its path; items handed out are freed with ILFree.
//
// The browse window (CFolderBrowseWnd) is a dialog with these controls:
// the title text (14146), the status text (14147, shown with
// BIF_STATUSTEXT), the folder tree (14145), an edit box for typing a folder
// (14148, with BIF_EDITBOX) and OK and Cancel. OK answers the folder typed
// in the edit box (absolute, or relative to the selected folder) when it
// exists, else the selected folder; a typed folder that does not exist goes
// to the callback as BFFM_VALIDATEFAILED with BIF_VALIDATE (a non-zero
// answer keeps the browser open, 0 closes it with no folder).
//
// Tests: a responder (QxSetFolderBrowserResponder) answers instead of the
// user, after the browser was initialised: it may read the window and
// answers IDOK with a chosen path, or IDCANCEL. Without a responder a
// modal driver (CDialog::SetModalDriver) may drive the real window.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

// Flags of BROWSEINFO::ulFlags.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;

// Events of the callback.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_VALIDATEFAILED = 3;
constexpr UINT BFFM_IUNKNOWN = 5;

// Messages to the browse window. SETSELECTION and SETEXPANDED take a path
// text in lParam when wParam is TRUE, else an item; SETSTATUSTEXT and
// SETOKTEXT take a text; ENABLEOK takes the flag in lParam.
constexpr UINT BFFM_SETSTATUSTEXT = WM_USER + 100;
constexpr UINT BFFM_ENABLEOK = WM_USER + 101;
constexpr UINT BFFM_SETSELECTION = WM_USER + 102;
constexpr UINT BFFM_SETOKTEXT = WM_USER + 105;
constexpr UINT BFFM_SETEXPANDED = WM_USER + 106;

// Controls of the browse window.
constexpr UINT QX_IDC_BROWSE_TREE = 14145;
constexpr UINT QX_IDC_BROWSE_TITLE = 14146;
constexpr UINT QX_IDC_BROWSE_STATUS = 14147;
constexpr UINT QX_IDC_BROWSE_EDIT = 14148;

// An item of the browser.
struct QxFolderItem;
typedef QxFolderItem* LPITEMIDLIST;
typedef const QxFolderItem* LPCITEMIDLIST;

typedef int (*BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO
{
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr;  // the tree's top folder; null: the whole file system
    LPTSTR pszDisplayName = nullptr;   // receives the chosen folder's name (260 bytes) when given
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};

// Runs the browser modally: the chosen folder's item, or null.
LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* lpbi);
// The folder's path; FALSE (and an empty path) for an item without one.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, CString& path);
// The item of an existing folder, or null.
LPITEMIDLIST QxFolderItemFromPath(const CString& path);
void ILFree(LPITEMIDLIST pidl);

// Special folders (CSIDL_): the desktop, the user's documents, the whole
// computer (the root of the file system) and the user's home folder.
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_DRIVES = 0x0011;
constexpr int CSIDL_PROFILE = 0x0028;
// The path of a special folder; FALSE when the number names none here.
BOOL QxSpecialFolderPath(int nFolder, CString& path);

// Creates one folder, as written (its parent must exist); FALSE when it
// cannot be made or exists already.
BOOL CreateDirectory(LPCTSTR lpPathName, LPVOID lpSecurityAttributes);

// Whether the path is a shortcut: a symbolic link, whatever it leads to.
BOOL QxIsShortcut(const CString& path);

// The error sound (any type, MB_ICONHAND..., gives the one sound).
BOOL MessageBeep(UINT uType);

class CFolderTreeCtrl;

class CFolderBrowseWnd : public CDialog
{
public:
    explicit CFolderBrowseWnd(BROWSEINFO& info);
    ~CFolderBrowseWnd() override;

    // The folder selected in the tree (also one the tree cannot show), or empty.
    const CString& GetSelectedPath() const { return m_strSelection; }
    // Selects the folder as the user would, telling the callback.
    void SelectFolder(const CString& path);
    // Commands of this window go to the hook first while it is set (a
    // window that takes over the browser's buttons).
    void SetCommandHook(CCmdTarget* pHook) { m_pHook = pHook; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The chosen folder once the window ended with IDOK.
    const CString& GetChosenPath() const { return m_strChosen; }
    void SetChosenPath(const CString& path) { m_strChosen = path; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void BuildControls() override;

private:
    int Callback(UINT uMsg, LPARAM lParam);
    LRESULT OnSetStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSelection(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetOKText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExpanded(WPARAM wParam, LPARAM lParam);

    BROWSEINFO& m_info;
    CFolderTreeCtrl* m_pTree = nullptr;
    CString m_strSelection;
    CString m_strChosen;
    CCmdTarget* m_pHook = nullptr;
};

using QxFolderBrowserResponder = std::function<int(CFolderBrowseWnd& window, CString& chosenPath)>;
// Installs a responder (or none); answers the previous one.
QxFolderBrowserResponder QxSetFolderBrowserResponder(QxFolderBrowserResponder responder);
