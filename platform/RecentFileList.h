// CRecentFileList: the most recently opened or saved documents, newest
// first, kept in the application's profile (section "Recent File List",
// entries "File1", "File2"...) and shown as numbered entries of the File
// menu ("&1 movie.ziv"), whose commands are nStart, nStart + 1...
//
// The entries go where the menu holds the first entry's command (a
// placeholder) or, when it has none, before the menu's Exit entry, followed
// by a separator. UpdateMenu refreshes them; an empty list shows nothing.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CCmdUI;
class CMenu;

class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryPrefix, int nSize);

    int GetSize() const { return m_nSize; }
    // The number of entries held.
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    const CString& operator[](int nIndex) const { return m_paths[static_cast<size_t>(nIndex)]; }

    // Puts the path first (as a full path); a path already listed moves up,
    // the oldest entry beyond the size goes.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);

    // The entry's menu text: its number and the file name, or the whole path
    // when another entry has the same file name.
    CString GetDisplayName(int nIndex) const;

    // Shows the entries in the menu of the update (a menu update only).
    void UpdateMenu(CCmdUI* pCmdUI) const;
    // Shows the entries in the popup menu: at the placeholder of the first
    // command, or before the entry of nBeforeID.
    void UpdateMenu(CMenu* pMenu, UINT nBeforeID) const;

    void ReadList();
    void WriteList() const;

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryPrefix; // "File": entries File1, File2...
    int m_nSize;
    std::vector<CString> m_paths;
};
