/*
 * Keeps a list of paths, newest first, and carries it between the profile and a menu. Add, Remove
 * and ReadList change m_paths alone; the menu and the profile follow when UpdateMenu and WriteList
 * are called. Entry i has the command m_nStart + i, and the number i + 1 in its menu text and
 * profile key.
 */
#include "platform/RecentFileList.h"

#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/SystemPath.h"
#include "platform/WinApp.h"

#include <algorithm>

namespace {

CString FileNameOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

// A negative size counts as 0, with which Add ignores every path and ReadList loads none.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryPrefix, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryPrefix(lpszEntryPrefix), m_nSize(std::max(nSize, 0))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    // The full path is what gets compared and stored, so a file named relative to the current
    // directory replaces its own older entry.
    const CString path = SystemPath::FullPathName(lpszPathName);
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (static_cast<int>(m_paths.size()) > m_nSize)
        m_paths.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_paths.erase(m_paths.begin() + nIndex);
}

CString CRecentFileList::GetDisplayName(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    const CString& path = m_paths[static_cast<size_t>(nIndex)];
    const CString name = FileNameOf(path);
    bool bShared = false;
    for (int i = 0; i < GetCount(); ++i)
        if (i != nIndex && FileNameOf(m_paths[static_cast<size_t>(i)]) == name)
            bShared = true;
    CString shown = bShared ? path : name;
    // A "&" of the name is shown as itself, not as a mnemonic mark.
    shown.Replace("&", "&&");
    CString text;
    // "R&D.txt" at index 0 becomes "&1 R&&D.txt": the single & makes the digit the mnemonic.
    text.Format("&%d %s", nIndex + 1, shown.GetString());
    return text;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) const
{
    if (pCmdUI && pCmdUI->m_pMenu)
        UpdateMenu(pCmdUI->m_pMenu, pCmdUI->m_nID);
}

void CRecentFileList::UpdateMenu(CMenu* pMenu, UINT nBeforeID) const
{
    if (!pMenu)
        return;
    // At least one id counts as an entry, so the placeholder is recognised even at size 0. A start
    // of 100 and a size of 4 give 100 to 103.
    const UINT nLast = m_nStart + static_cast<UINT>(std::max(m_nSize, 1)) - 1;
    auto isEntry = [&](int nPos) {
        const UINT nID = pMenu->GetMenuItemID(nPos);
        return nID >= m_nStart && nID <= nLast;
    };
    auto isSeparator = [&](int nPos) {
        return nPos >= 0 && nPos < pMenu->GetMenuItemCount() && pMenu->GetMenuItemID(nPos) == 0;
    };

    // The entries shown before go, and the separator that closed them.
    int nAt = -1;
    // Deleting moves the later items down, so the index advances only past items that stay. nAt
    // keeps the place of the first entry found.
    for (int i = 0; i < pMenu->GetMenuItemCount();) {
        if (isEntry(i)) {
            if (nAt < 0)
                nAt = i;
            pMenu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
        } else {
            ++i;
        }
    }
    // The separators on both sides of the removed entries are now neighbours, and an empty list
    // would show a double line.
    if (nAt >= 0 && isSeparator(nAt) && isSeparator(nAt - 1))
        pMenu->DeleteMenu(static_cast<UINT>(nAt), MF_BYPOSITION);
    if (nAt < 0) {
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            if (pMenu->GetMenuItemID(i) == nBeforeID)
                nAt = i;
    }
    // With an empty list the placeholder is gone by now; a later refresh finds its place through
    // nBeforeID.
    if (nAt < 0 || m_paths.empty())
        return;

    for (int i = 0; i < GetCount(); ++i)
        pMenu->InsertMenu(static_cast<UINT>(nAt + i), MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i),
                          GetDisplayName(i));
    const int nAfter = nAt + GetCount();
    if (nAfter < pMenu->GetMenuItemCount() && !isSeparator(nAfter))
        pMenu->InsertMenu(static_cast<UINT>(nAfter), MF_BYPOSITION | MF_SEPARATOR);
}

void CRecentFileList::ReadList()
{
    m_paths.clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format("%s%d", m_strEntryPrefix.GetString(), i + 1);
        const CString path = pApp->GetProfileString(m_strSection, entry);
        // Gaps and repeats are skipped: if only File1 and File3 exist, they become entries 0 and
        // 1.
        if (!path.IsEmpty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The section is written afresh, so that entries that went are gone.
    pApp->WriteProfileString(m_strSection, nullptr, nullptr);
    for (int i = 0; i < GetCount(); ++i) {
        CString entry;
        entry.Format("%s%d", m_strEntryPrefix.GetString(), i + 1);
        pApp->WriteProfileString(m_strSection, entry, m_paths[static_cast<size_t>(i)]);
    }
}
