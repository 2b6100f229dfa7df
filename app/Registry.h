// CRegistry: typed values (numbers, texts, lists of texts) under a key path
// relative to one root key of the user's settings store. Every operation
// answers true on success; a missing value, or one stored with another
// type, reads as a failure and leaves the output as it was.
#pragma once

#include "platform/Collections.h"
#include "platform/Settings.h"
#include "platform/String.h"

class CRegistry
{
public:
    explicit CRegistry(HKEY hRoot) : m_hRoot(hRoot) {}
    virtual ~CRegistry() = default;

    bool ReadDword(LPCTSTR lpszPath, LPCTSTR lpszName, DWORD& value) const;
    bool ReadString(LPCTSTR lpszPath, LPCTSTR lpszName, CString& value) const;
    // Empties the array and fills it with the list's texts, up to the first
    // empty one.
    bool ReadStringArray(LPCTSTR lpszPath, LPCTSTR lpszName, CStringArray& values) const;

    // Whether a value of the name exists, whatever its type.
    bool ValueExists(LPCTSTR lpszPath, LPCTSTR lpszName) const;

    bool WriteDword(LPCTSTR lpszPath, LPCTSTR lpszName, DWORD value);
    bool WriteString(LPCTSTR lpszPath, LPCTSTR lpszName, LPCTSTR lpszValue);
    bool WriteStringArray(LPCTSTR lpszPath, LPCTSTR lpszName, const CStringArray& values);

private:
    HKEY m_hRoot;
};
