// CFileFind: the entries of a folder that match a name pattern.
//
//     CFileFind ff;
//     BOOL more = ff.FindFile(folder + "/*.png");
//     while (more) {
//         more = ff.FindNextFile();
//         ... ff.GetFilePath() ...
//     }
//
// FindFile takes a snapshot of the matching entries; every FindNextFile
// moves to the next one and answers FALSE when that one is the last, so the
// loop above visits every match exactly once.
//
// The pattern's last component may hold "*" (any run of characters) and "?"
// (one character). "*.*" means every entry, and a pattern ending in ".*"
// also matches the name without any extension, as on the platform the
// program's users come from. Matching ignores case there too ("*.PNG" finds
// "pic.png", "Readme.txt" finds "README.TXT"): project files and galleries
// made on Windows spell names in any case. The folder part is a program
// path (see SystemPath). "." and ".." are reported like other folders
// (IsDots tells them apart). Entries come in name order, case ignored.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

#include <vector>

class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    // Starts a search; FALSE when nothing matches (or the folder cannot be
    // read). A null or empty pattern means "*.*" in the working folder.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next match; FALSE when that match is the last one.
    virtual BOOL FindNextFile();
    void Close();

    // The current match, after FindNextFile. The path is the absolute folder
    // of the pattern and the name.
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFileURL() const;
    // The folder searched (absolute, without a trailing separator except
    // for a root).
    virtual CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsHidden() const;
    BOOL IsReadOnly() const;
    BOOL GetLastWriteTime(CTime& refTime) const;

    // Whether a name matches a pattern of the kind FindFile takes.
    static bool MatchesPattern(const CString& name, const CString& pattern);

private:
    struct Entry
    {
        CString name;
        ULONGLONG size = 0;
        LONGLONG lastWriteTime = 0;
        bool isDirectory = false;
        bool isHidden = false;
        bool isReadOnly = false;
    };

    const Entry* Current() const;

    CString m_strRoot;
    std::vector<Entry> m_entries;
    int m_current = -1;
};
