/*
 * Offers the folder browser in two ways that share no state. CFolderDialog keeps its settings in
 * m_bi; DoModal opens the browser, whose events come to BrowseCallbackProc, which finds the object
 * and passes them to the virtual handlers. The operations that steer the open browser send
 * messages to m_hBrowseWnd, which is set only while such an event is handled, so at other times
 * they do nothing. BrowseForFolder uses a plain callback of its own and a record on its stack.
 */
#include "common/FolderDialog.h"

#include "platform/MessageBox.h"
#include "platform/SystemPath.h"

#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------------------
// CFolderDialog

CFolderDialog::CFolderDialog(LPCTSTR lpszTitle, LPCTSTR lpszFolderName, CWnd* pParentWnd, UINT uFlags)
    : CDialog(0, pParentWnd), m_strTitle(lpszTitle), m_strInitialFolder(lpszFolderName)
{
    m_bi.hwndOwner = pParentWnd;
    m_bi.pidlRoot = nullptr;
    m_bi.pszDisplayName = m_szDisplayName;
    m_bi.lpszTitle = m_strTitle;
    m_bi.ulFlags = uFlags;
    m_bi.lpfn = BrowseCallbackProc;
    // The browser hands this value back as lpData, which is how the static callback reaches the
    // object.
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
}

CFolderDialog::~CFolderDialog()
{
    ILFree(m_pidlRoot);
}

INT_PTR CFolderDialog::DoModal()
{
    // Owner and root are taken anew for each run: the main window may not have existed at
    // construction, and SetRootFolder may have replaced the item list since.
    m_bi.hwndOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_bi.pidlRoot = m_pidlRoot;
    // Emptied first, so that a cancelled run or an item without a path does not leave the folder
    // of an earlier run.
    m_strFolderPath.Empty();
    LPITEMIDLIST pidl = SHBrowseForFolder(&m_bi);
    if (!pidl)
        return IDCANCEL;
    CString path;
    const INT_PTR nResult = SHGetPathFromIDList(pidl, path) ? IDOK : -1;
    if (nResult == IDOK)
        m_strFolderPath = path;
    ILFree(pidl);
    return nResult;
}

BOOL CFolderDialog::SetRootFolder(LPCTSTR lpszPath)
{
    if (!lpszPath) {
        ILFree(m_pidlRoot);
        m_pidlRoot = nullptr;
        return TRUE;
    }
    // The new item is looked up before the old one is freed, so a path that names no folder leaves
    // the present root in force.
    LPITEMIDLIST pidl = QxFolderItemFromPath(lpszPath);
    if (!pidl)
        return FALSE;
    ILFree(m_pidlRoot);
    m_pidlRoot = pidl;
    return TRUE;
}

BOOL CFolderDialog::GetRootFolder(CString& path) const
{
    return SHGetPathFromIDList(m_pidlRoot, path);
}

void CFolderDialog::SetSelection(LPCTSTR lpszPath)
{
    // The second argument tells the browser how to read the third: TRUE for a path, FALSE for an
    // item list as in the overload below. SetExpanded follows the same rule.
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(lpszPath));
}

void CFolderDialog::SetSelection(LPCITEMIDLIST pidl)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETSELECTION, FALSE, reinterpret_cast<LPARAM>(pidl));
}

void CFolderDialog::SetExpanded(LPCTSTR lpszPath)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETEXPANDED, TRUE, reinterpret_cast<LPARAM>(lpszPath));
}

void CFolderDialog::SetExpanded(LPCITEMIDLIST pidl)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETEXPANDED, FALSE, reinterpret_cast<LPARAM>(pidl));
}

void CFolderDialog::SetOKText(LPCTSTR lpszText)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETOKTEXT, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFolderDialog::EnableOK(BOOL bEnable)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_ENABLEOK, 0, bEnable);
}

void CFolderDialog::SetStatusText(LPCTSTR lpszText)
{
    if (m_hBrowseWnd)
        m_hBrowseWnd->SendMessage(BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFolderDialog::OnInitialized()
{
    if (!m_strInitialFolder.IsEmpty())
        SetSelection(m_strInitialFolder.GetString());
}

void CFolderDialog::OnSelChanged(LPCITEMIDLIST pidl)
{
    if (!(m_bi.ulFlags & BIF_STATUSTEXT))
        return;
    CString path;
    SHGetPathFromIDList(pidl, path);
    SetStatusText(path);
}

int CFolderDialog::OnValidateFailed(LPCTSTR /*lpszFolder*/)
{
    MessageBeep(MB_ICONHAND);
    return 1;
}

void CFolderDialog::OnIUnknown(void* /*pUnknown*/) {}

int CFolderDialog::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    auto* pDialog = reinterpret_cast<CFolderDialog*>(lpData);
    if (!pDialog)
        return 0;
    // Events may nest (a selection made while initialising is reported at once).
    const HWND hPrevious = pDialog->m_hBrowseWnd;
    pDialog->m_hBrowseWnd = hwnd;
    int nResult = 0;
    switch (uMsg) {
    case BFFM_INITIALIZED: pDialog->OnInitialized(); break;
    case BFFM_SELCHANGED: pDialog->OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(lParam)); break;
    case BFFM_VALIDATEFAILED: nResult = pDialog->OnValidateFailed(reinterpret_cast<LPCTSTR>(lParam)); break;
    case BFFM_IUNKNOWN: pDialog->OnIUnknown(reinterpret_cast<void*>(lParam)); break;
    default: break;
    }
    // Puts back the outer event's window instead of null: a selection sent from OnInitialized can
    // bring a nested BFFM_SELCHANGED, and the outer handler must still be able to steer the
    // browser afterwards. When the outermost event ends, this is null again.
    pDialog->m_hBrowseWnd = hPrevious;
    return nResult;
}

// ---------------------------------------------------------------------------
// BrowseForFolder

namespace {

// What BrowseForFolderCallback needs from its caller. It lives on the stack of BrowseForFolder,
// which is enough because the browser returns before that function does.
struct BrowseRecord
{
    CString caption;
    CString initialFolder;
    UINT flags = 0;
};

int BrowseForFolderCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    const auto* pRecord = reinterpret_cast<const BrowseRecord*>(lpData);
    if (!pRecord)
        return 0;
    if (uMsg == BFFM_INITIALIZED) {
        if (!pRecord->initialFolder.IsEmpty())
            hwnd->SendMessage(BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(pRecord->initialFolder.GetString()));
        if (!pRecord->caption.IsEmpty())
            hwnd->SetWindowText(pRecord->caption);
    } else if (uMsg == BFFM_SELCHANGED) {
        // Only an existing folder of the file system, not a link to one.
        CString path;
        // The tests run left to right and stop at the first that fails, so the directory and
        // shortcut tests see only a path that was really obtained.
        const bool bFolder = SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path) &&
                             SystemPath::IsDirectory(path) && !QxIsShortcut(path);
        hwnd->SendMessage(BFFM_ENABLEOK, 0, bFolder ? 1 : 0);
    }
    return 0;
}

} // namespace

int BrowseForFolder(CWnd* pOwner, LPCTSTR lpszInitialFolder, int nRootFolder, LPCTSTR lpszCaption,
                    LPTSTR lpszBuffer, DWORD nSize, BOOL bEditBox)
{
    if (!lpszBuffer || nSize < 260)
        return 0;
    // Cleared after the size test: a refused buffer stays untouched, while a cancelled choice
    // gives an empty string.
    lpszBuffer[0] = '\0';
    BROWSEINFO bi;
    bi.hwndOwner = pOwner ? pOwner : AfxGetMainWnd();
    LPITEMIDLIST pidlRoot = nullptr;
    CString rootPath;
    // With -1, or a special folder that has no path, the root stays null and the tree is not
    // narrowed.
    if (nRootFolder != -1 && QxSpecialFolderPath(nRootFolder, rootPath))
        pidlRoot = QxFolderItemFromPath(rootPath);
    bi.pidlRoot = pidlRoot;

    BrowseRecord record;
    record.caption = lpszCaption;
    // The pointer's numeric value decides its meaning. A value of 5 is taken as special folder 5
    // and never read as text; anything above 0xFFFF is a real string. With null, the current
    // directory is preselected, but only without a root, since it might lie outside that root's
    // tree.
    const auto initial = reinterpret_cast<std::uintptr_t>(lpszInitialFolder);
    if (initial > 0xFFFF)
        record.initialFolder = lpszInitialFolder;
    else if (lpszInitialFolder)
        QxSpecialFolderPath(static_cast<int>(initial), record.initialFolder);
    else if (!pidlRoot)
        record.initialFolder = SystemPath::CurrentDirectory();
    record.flags = BIF_RETURNONLYFSDIRS | BIF_NONEWFOLDERBUTTON | (bEditBox ? BIF_EDITBOX : 0);
    bi.ulFlags = record.flags;
    bi.lpfn = BrowseForFolderCallback;
    bi.lParam = reinterpret_cast<LPARAM>(&record);

    int nResult = 0;
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    CString path;
    if (pidl && SHGetPathFromIDList(pidl, path)) {
        // strncpy writes no terminator when the path fills the count, so the last byte is set by
        // hand. With nSize 260, at most 259 bytes are copied and index 259 ends the string.
        std::strncpy(lpszBuffer, path, nSize - 1);
        lpszBuffer[nSize - 1] = '\0';
        nResult = 1;
    }
    ILFree(pidl);
    ILFree(pidlRoot);
    return nResult;
}
