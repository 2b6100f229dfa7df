// CFileVersionInfo: the version information of an executable file (see
// platform/VersionResource.h for what the program's own files carry). The
// about box shows the "ProductName" and "ProductVersion" it reads.
#pragma once

#include "platform/String.h"
#include "platform/VersionResource.h"
#include "platform/WinTypes.h"

#include <memory>

class CFileVersionInfo
{
public:
    CFileVersionInfo() = default;
    ~CFileVersionInfo() = default;
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // Reads the file's version block and keeps its first translation
    // (language in the high half, code page in the low half). FALSE, with
    // nothing kept, when the file has none.
    BOOL Create(LPCTSTR lpszFileName);
    // Forgets the block; translation 0.
    void Reset();

    // The text under "\StringFileInfo\<translation as %08lx>\<name>", for
    // the kept translation when dwTranslation is 0; empty without data or
    // when there is none.
    CString GetValue(LPCTSTR lpszName, DWORD dwTranslation = 0) const;
    // Copies the fixed record; FALSE without data or when there is none.
    BOOL GetFixedInfo(VS_FIXEDFILEINFO& info) const;
    // "%u,%u,%u,%u" of the file or product version, most significant part
    // first; empty without a fixed record.
    CString GetFileVersionText() const;
    CString GetProductVersionText() const;

    DWORD GetTranslation() const { return m_dwTranslation; }

private:
    std::unique_ptr<BYTE[]> m_pData;
    DWORD m_dwTranslation = 0;
};
