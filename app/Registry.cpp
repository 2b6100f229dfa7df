/*
 * Passes typed reads and writes on to the Settings functions, under the root key that the object
 * holds. Pointer arguments are turned into strings by Text first, and the answer of Settings goes
 * back to the caller as it came, except where a list or a value's type needs a further step.
 */
#include "app/Registry.h"

namespace {

// A null pointer counts as an empty string, so WriteString with a null text stores an empty one.
CString Text(LPCTSTR lpsz)
{
    return CString(lpsz ? lpsz : "");
}

} // namespace

bool CRegistry::ReadDword(LPCTSTR lpszPath, LPCTSTR lpszName, DWORD& value) const
{
    return Settings::ReadDword(m_hRoot, Text(lpszPath), Text(lpszName), value);
}

bool CRegistry::ReadString(LPCTSTR lpszPath, LPCTSTR lpszName, CString& value) const
{
    return Settings::ReadString(m_hRoot, Text(lpszPath), Text(lpszName), value);
}

bool CRegistry::ReadStringArray(LPCTSTR lpszPath, LPCTSTR lpszName, CStringArray& values) const
{
    // The list goes into a local array first: clearing the caller's array before the read would
    // lose its contents when the read fails.
    CStringArray read;
    if (!Settings::ReadStringList(m_hRoot, Text(lpszPath), Text(lpszName), read))
        return false;
    values.RemoveAll();
    values.Append(read);
    return true;
}

bool CRegistry::WriteDword(LPCTSTR lpszPath, LPCTSTR lpszName, DWORD value)
{
    return Settings::WriteDword(m_hRoot, Text(lpszPath), Text(lpszName), value);
}

bool CRegistry::WriteString(LPCTSTR lpszPath, LPCTSTR lpszName, LPCTSTR lpszValue)
{
    return Settings::WriteString(m_hRoot, Text(lpszPath), Text(lpszName), Text(lpszValue));
}

bool CRegistry::ValueExists(LPCTSTR lpszPath, LPCTSTR lpszName) const
{
    return Settings::ValueType(m_hRoot, Text(lpszPath), Text(lpszName)) != REG_NONE;
}

bool CRegistry::WriteStringArray(LPCTSTR lpszPath, LPCTSTR lpszName, const CStringArray& values)
{
    return Settings::WriteStringList(m_hRoot, Text(lpszPath), Text(lpszName), values);
}
