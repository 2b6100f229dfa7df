#include "platform/VersionResource.h"

#include "platform/SystemPath.h"

#include <cstring>
#include <filesystem>
#include <system_error>

// The project's name and version, written by the build.
extern const char* const g_qxProductName;
extern const unsigned g_qxVersionParts[4];

// The block is a list of entries, each a 16-bit key length, the key, a
// 32-bit value length and the value, after the four bytes "QXVB" and the
// 32-bit size of the whole block. Numbers are little-endian.

namespace {

constexpr char kMagic[4] = {'Q', 'X', 'V', 'B'};

void PutNumber(CString& block, unsigned long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        block += static_cast<char>((value >> (8 * i)) & 0xFF);
}

unsigned long GetNumber(const unsigned char* p, int bytes)
{
    unsigned long value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

void PutEntry(CString& block, const CString& key, const char* value, size_t length)
{
    PutNumber(block, static_cast<unsigned long>(key.GetLength()), 2);
    block += key;
    PutNumber(block, static_cast<unsigned long>(length), 4);
    block.Append(value, static_cast<int>(length));
}

const CString& ProgramBlock()
{
    static const CString block = [] {
        auto version = [](unsigned hi, unsigned lo) { return static_cast<DWORD>((hi << 16) | (lo & 0xFFFF)); };
        VS_FIXEDFILEINFO fixed{};
        fixed.dwSignature = 0xFEEF04BD;
        fixed.dwStrucVersion = 0x00010000;
        fixed.dwFileVersionMS = version(g_qxVersionParts[0], g_qxVersionParts[1]);
        fixed.dwFileVersionLS = version(g_qxVersionParts[2], g_qxVersionParts[3]);
        fixed.dwProductVersionMS = fixed.dwFileVersionMS;
        fixed.dwProductVersionLS = fixed.dwFileVersionLS;
        fixed.dwFileFlagsMask = 0x3F;
        fixed.dwFileType = 1; // an application
        CString text;
        text.Format("%u.%u.%u.%u", g_qxVersionParts[0], g_qxVersionParts[1], g_qxVersionParts[2],
                    g_qxVersionParts[3]);
        return QxMakeVersionBlock(fixed, 0x0409, 0x04B0,
                                  {{"CompanyName", "Tarnwell"},
                                   {"FileDescription", g_qxProductName},
                                   {"FileVersion", text},
                                   {"ProductName", g_qxProductName},
                                   {"ProductVersion", text}});
    }();
    return block;
}

// Whether the file is the running program's own.
bool IsProgramFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return false;
    const CString self = SystemPath::ModuleFileName();
    if (self.IsEmpty())
        return false;
    std::error_code error;
    const bool same = std::filesystem::equivalent(SystemPath::ToSystem(lpszFileName).GetString(),
                                                  SystemPath::ToSystem(self).GetString(), error);
    return !error && same;
}

} // namespace

CString QxMakeVersionBlock(const VS_FIXEDFILEINFO& fixed, WORD wLanguage, WORD wCodePage,
                           const std::vector<std::pair<CString, CString>>& texts)
{
    CString entries;
    PutEntry(entries, "\\", reinterpret_cast<const char*>(&fixed), sizeof fixed);
    CString translation;
    PutNumber(translation, wLanguage, 2);
    PutNumber(translation, wCodePage, 2);
    PutEntry(entries, "\\VarFileInfo\\Translation", translation.GetString(), 4);
    CString prefix;
    prefix.Format("\\StringFileInfo\\%04x%04x\\", static_cast<unsigned>(wLanguage), static_cast<unsigned>(wCodePage));
    for (const auto& [name, value] : texts)
        PutEntry(entries, prefix + name, value.GetString(), static_cast<size_t>(value.GetLength()) + 1);
    CString block(kMagic, 4);
    PutNumber(block, static_cast<unsigned long>(entries.GetLength() + 8), 4);
    block += entries;
    return block;
}

DWORD GetFileVersionInfoSize(LPCTSTR lpszFileName, DWORD* lpdwHandle)
{
    if (lpdwHandle)
        *lpdwHandle = 0;
    return IsProgramFile(lpszFileName) ? static_cast<DWORD>(ProgramBlock().GetLength()) : 0;
}

BOOL GetFileVersionInfo(LPCTSTR lpszFileName, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData)
{
    if (!lpData || !IsProgramFile(lpszFileName))
        return FALSE;
    const CString& block = ProgramBlock();
    if (dwLen < static_cast<DWORD>(block.GetLength()))
        return FALSE;
    std::memcpy(lpData, block.GetString(), static_cast<size_t>(block.GetLength()));
    return TRUE;
}

BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen)
{
    if (!pBlock || !lpSubBlock || !lplpBuffer)
        return FALSE;
    const auto* p = static_cast<const unsigned char*>(pBlock);
    if (std::memcmp(p, kMagic, 4) != 0)
        return FALSE;
    const unsigned long size = GetNumber(p + 4, 4);
    const CString wanted(lpSubBlock);
    unsigned long at = 8;
    while (at + 2 <= size) {
        const unsigned long keyLength = GetNumber(p + at, 2);
        if (at + 2 + keyLength + 4 > size)
            break;
        const CString key(reinterpret_cast<const char*>(p + at + 2), static_cast<int>(keyLength));
        const unsigned long valueAt = at + 2 + keyLength + 4;
        const unsigned long valueLength = GetNumber(p + at + 2 + keyLength, 4);
        if (valueAt + valueLength > size)
            break;
        if (key.CompareNoCase(wanted) == 0) {
            *lplpBuffer = const_cast<unsigned char*>(p + valueAt);
            if (puLen)
                *puLen = static_cast<UINT>(valueLength);
            return TRUE;
        }
        at = valueAt + valueLength;
    }
    return FALSE;
}
