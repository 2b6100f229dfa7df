#include "common/PathDialog.h"

#include "platform/MessageBox.h"
#include "platform/SystemPath.h"

#include <vector>

namespace {

// The root of an absolute path: "/" (not "//", a network path) or a drive
// and a separator. Its length, or 0 when the path has no such root.
int RootLength(const CString& path)
{
    if (path.GetLength() >= 1 && path[0] == '/')
        return path.GetLength() >= 2 && SystemPath::IsSeparator(path[1]) ? 0 : 1;
    const char c = path.GetLength() >= 3 ? path[0] : '\0';
    if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':' && SystemPath::IsSeparator(path[2]))
        return 3;
    return 0;
}

CString FolderMessage(const char* tail, const CString& path)
{
    CString text;
    text.Format("The folder:\n\n%s\n\n%s", path.GetString(), tail);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Folder names and paths

BOOL IsValidFolderName(LPCTSTR lpszName)
{
    if (!lpszName || !*lpszName)
        return FALSE;
    const CString name(lpszName);
    const char first = name[0];
    const char last = name[name.GetLength() - 1];
    for (char edge : {first, last})
        if (edge == '\t' || edge == ' ' || edge == '.')
            return FALSE;
    return name.FindOneOf("\"*/:<>?\\|") < 0 ? TRUE : FALSE;
}

int CreateFolderPath(LPCTSTR lpszPath, BOOL bCheckOnly)
{
    if (!lpszPath)
        return 1;
    const CString path(lpszPath);
    const int nRoot = RootLength(path);
    if (nRoot == 0)
        return 1;
    const CString root = nRoot == 1 ? CString("/") : path.Left(2) + "/";
    if (path.GetLength() == nRoot)
        return bCheckOnly || SystemPath::IsDirectory(root) ? 0 : 2;

    // Every folder name after the root must be valid; an empty one (a
    // separator at the end, or two in a row) is not.
    std::vector<CString> names;
    CString name;
    for (int i = nRoot; i <= path.GetLength(); ++i) {
        if (i == path.GetLength() || SystemPath::IsSeparator(path[i])) {
            if (!IsValidFolderName(name))
                return 1;
            names.push_back(name);
            name.Empty();
        } else {
            name += path[i];
        }
    }
    if (bCheckOnly)
        return 0;
    CString folder = root;
    for (size_t i = 0; i < names.size(); ++i) {
        folder += (i == 0 ? "" : "/") + names[i];
        CreateDirectory(folder, nullptr); // it may be there already
        if (!SystemPath::IsDirectory(folder))
            return 2;
    }
    return 0;
}

int AskCreateFolder(LPCTSTR lpszPath)
{
    const CString path(lpszPath ? lpszPath : "");
    int nCode = CreateFolderPath(lpszPath, TRUE);
    if (nCode == 0) {
        if (SystemPath::IsDirectory(path))
            return 0;
        if (AfxMessageBox(FolderMessage("does not exist. Do you want the folder to be created?", path),
                          MB_ICONQUESTION | MB_YESNO) != IDYES)
            return -1;
        nCode = CreateFolderPath(lpszPath, FALSE);
        if (nCode == 0)
            return 0;
    }
    if (nCode == 1)
        AfxMessageBox(FolderMessage("is invalid. Please reenter.", path), MB_ICONEXCLAMATION);
    else
        AfxMessageBox(FolderMessage("can not be created. Please double check.", path), MB_ICONEXCLAMATION);
    return nCode;
}

int AppendPathPart(CString& path, LPCTSTR lpszName)
{
    if (path.GetLength() <= 2 && path != "/")
        return 1;
    if (lpszName) {
        if (RootLength(path) != path.GetLength() && !SystemPath::IsSeparator(path[path.GetLength() - 1]))
            path += '/';
        path += lpszName;
    }
    return 0;
}

void MoveWindowToRect(CWnd* pWnd, const RECT& rect, BOOL bRepaint)
{
    if (pWnd)
        pWnd->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bRepaint);
}

void ScreenRectToClient(CWnd* pWnd, RECT& rect)
{
    if (pWnd)
        pWnd->ScreenToClient(&rect);
}

// ---------------------------------------------------------------------------
// CPathDialog

CPathDialogSub::CPathDialogSub()
{
    MapCommand(IDOK, &CPathDialogSub::OnOK);
    MapNotify(EN_CHANGE, QX_IDC_BROWSE_EDIT, &CPathDialogSub::OnChangeEditPath);
}

void CPathDialogSub::OnChangeEditPath()
{
    CPathDialog* pDialog = m_pPathDialog;
    if (!pDialog || !pDialog->m_hWnd)
        return;
    pDialog->m_hWnd->GetDlgItemText(static_cast<int>(QX_IDC_BROWSE_EDIT), pDialog->m_strPathName);
    pDialog->m_hWnd->SendMessage(BFFM_ENABLEOK, 0, pDialog->m_strPathName.IsEmpty() ? 0 : 1);
}

void CPathDialogSub::OnOK()
{
    CPathDialog* pDialog = m_pPathDialog;
    if (!pDialog || !pDialog->m_hWnd)
        return;
    pDialog->m_hWnd->GetDlgItemText(static_cast<int>(QX_IDC_BROWSE_EDIT), pDialog->m_strPathName);
    if (AskCreateFolder(pDialog->m_strPathName) != 0) {
        if (CWnd* pEdit = pDialog->m_hWnd->GetDlgItem(QX_IDC_BROWSE_EDIT))
            pEdit->SetFocus();
        return;
    }
    pDialog->m_bGetSuccess = TRUE;
    if (auto* pBrowser = dynamic_cast<CFolderBrowseWnd*>(pDialog->m_hWnd)) {
        pBrowser->SetChosenPath(pDialog->m_strPathName);
        pBrowser->EndDialog(IDOK);
    }
}

CPathDialog::CPathDialog(LPCTSTR lpszCaption, LPCTSTR lpszTitle, LPCTSTR lpszInitialPath, CWnd* pParent)
    : m_strCaption(lpszCaption), m_strTitle(lpszTitle), m_strInitialPath(lpszInitialPath), m_pParent(pParent)
{
    m_bi.hwndOwner = pParent ? pParent : AfxGetMainWnd();
    m_bi.pidlRoot = nullptr;
    m_bi.pszDisplayName = nullptr;
    m_bi.lpszTitle = m_strTitle;
    m_bi.ulFlags = BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
    m_bi.lpfn = BrowseCallbackProc;
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
    m_PathDialogSub.m_pPathDialog = this;
}

int CPathDialog::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM pData)
{
    auto* pDialog = reinterpret_cast<CPathDialog*>(pData);
    if (!pDialog)
        return 0;
    if (uMsg == BFFM_INITIALIZED)
        pDialog->OnInitialized(hwnd);
    else if (uMsg == BFFM_SELCHANGED)
        pDialog->OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(lParam));
    return 0;
}

void CPathDialog::OnInitialized(HWND hwnd)
{
    m_hWnd = hwnd;
    if (!m_strCaption.IsEmpty())
        hwnd->SetWindowText(m_strCaption);
    if (auto* pBrowser = dynamic_cast<CFolderBrowseWnd*>(hwnd))
        pBrowser->SetCommandHook(&m_PathDialogSub);

    // The edit box takes the place of the status line, just above the tree.
    if (CWnd* pStatus = hwnd->GetDlgItem(QX_IDC_BROWSE_STATUS))
        pStatus->ShowWindow(SW_HIDE);
    if (CWnd* pTree = hwnd->GetDlgItem(QX_IDC_BROWSE_TREE)) {
        CRect tree;
        pTree->GetWindowRect(&tree);
        ScreenRectToClient(hwnd, tree);
        const CRect edit(tree.left, tree.top - 27, tree.right, tree.top - 4);
        m_Edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, edit, hwnd,
                      QX_IDC_BROWSE_EDIT);
    }
    const CString start = m_strInitialPath.IsEmpty() ? SystemPath::CurrentDirectory() : m_strInitialPath;
    hwnd->SendMessage(BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(start.GetString()));
}

void CPathDialog::OnSelChanged(LPCITEMIDLIST pidl)
{
    CString path;
    // Only a folder of this computer can be accepted, not a network one.
    if (!SHGetPathFromIDList(pidl, path) || RootLength(path) == 0)
        path.Empty();
    m_hWnd->SendMessage(BFFM_ENABLEOK, 0, path.IsEmpty() ? 0 : 1);
    m_hWnd->SendMessage(BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path.GetString()));
    m_hWnd->SetDlgItemText(static_cast<int>(QX_IDC_BROWSE_EDIT), path);
}

int CPathDialog::DoModal()
{
    m_bGetSuccess = FALSE;
    LPITEMIDLIST pidl = SHBrowseForFolder(&m_bi);
    m_hWnd = nullptr;
    if (pidl && !m_bGetSuccess) {
        // The browser itself answered a folder.
        m_bGetSuccess = SHGetPathFromIDList(pidl, m_strPathName);
    }
    ILFree(pidl);
    return m_bGetSuccess ? IDOK : -1;
}
