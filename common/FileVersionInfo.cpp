#include "common/FileVersionInfo.h"

#include <cstring>

namespace {

CString VersionText(DWORD ms, DWORD ls)
{
    CString text;
    text.Format("%u,%u,%u,%u", static_cast<unsigned>(ms >> 16), static_cast<unsigned>(ms & 0xFFFF),
                static_cast<unsigned>(ls >> 16), static_cast<unsigned>(ls & 0xFFFF));
    return text;
}

} // namespace

void CFileVersionInfo::Reset()
{
    m_pData.reset();
    m_dwTranslation = 0;
}

BOOL CFileVersionInfo::Create(LPCTSTR lpszFileName)
{
    Reset();
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSize(lpszFileName, &dwHandle);
    if (dwSize == 0)
        return FALSE;
    m_pData.reset(new BYTE[dwSize]);
    LPVOID pTranslation = nullptr;
    UINT nLength = 0;
    if (!GetFileVersionInfo(lpszFileName, dwHandle, dwSize, m_pData.get()) ||
        !VerQueryValue(m_pData.get(), "\\VarFileInfo\\Translation", &pTranslation, &nLength) || nLength < 4) {
        Reset();
        return FALSE;
    }
    // The first entry: language, then code page, 16 bits each.
    const auto* p = static_cast<const BYTE*>(pTranslation);
    const DWORD dwLanguage = static_cast<DWORD>(p[0] | (p[1] << 8));
    const DWORD dwCodePage = static_cast<DWORD>(p[2] | (p[3] << 8));
    m_dwTranslation = (dwLanguage << 16) | dwCodePage;
    return TRUE;
}

CString CFileVersionInfo::GetValue(LPCTSTR lpszName, DWORD dwTranslation) const
{
    if (!m_pData || !lpszName)
        return CString();
    CString path;
    path.Format("\\StringFileInfo\\%08lx\\%s", static_cast<unsigned long>(dwTranslation ? dwTranslation : m_dwTranslation),
                lpszName);
    LPVOID pValue = nullptr;
    UINT nLength = 0;
    if (!VerQueryValue(m_pData.get(), path, &pValue, &nLength) || nLength == 0)
        return CString();
    // The text ends at its null (or at the end of the value).
    const auto* text = static_cast<const char*>(pValue);
    return CString(text, static_cast<int>(strnlen(text, nLength)));
}

BOOL CFileVersionInfo::GetFixedInfo(VS_FIXEDFILEINFO& info) const
{
    LPVOID pFixed = nullptr;
    UINT nLength = 0;
    if (!m_pData || !VerQueryValue(m_pData.get(), "\\", &pFixed, &nLength) || nLength < sizeof info)
        return FALSE;
    std::memcpy(&info, pFixed, sizeof info);
    return TRUE;
}

CString CFileVersionInfo::GetFileVersionText() const
{
    VS_FIXEDFILEINFO info{};
    return GetFixedInfo(info) ? VersionText(info.dwFileVersionMS, info.dwFileVersionLS) : CString();
}

CString CFileVersionInfo::GetProductVersionText() const
{
    VS_FIXEDFILEINFO info{};
    return GetFixedInfo(info) ? VersionText(info.dwProductVersionMS, info.dwProductVersionLS) : CString();
}
