// Version information of executable files, as the platform's version
// resources give it: a block of data read from the file, queried by path
// ("\" for the fixed record, "\VarFileInfo\Translation" for the table of
// language and code-page pairs, "\StringFileInfo\<lang><codepage>\<name>"
// for texts such as "ProductName" and "ProductVersion").
//
// Executables on this system carry no such resource. The program's own
// block is made when it is built, from the project's name and version
// (language 0x0409, code page 0x04B0, as the program always had); the
// running program's file answers it, every other file has none.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <utility>
#include <vector>

// The fixed part of a version block: 13 32-bit values, 52 bytes.
struct VS_FIXEDFILEINFO
{
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// The size in bytes of the file's version block, 0 when it has none.
// *lpdwHandle (when given) is set to 0.
DWORD GetFileVersionInfoSize(LPCTSTR lpszFileName, DWORD* lpdwHandle);
// Copies the file's version block (at most dwLen bytes; FALSE when that is
// too few or the file has none).
BOOL GetFileVersionInfo(LPCTSTR lpszFileName, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// Finds a value in a block read above: a pointer into the block and its
// length in bytes (texts: with their terminating null). Paths are compared
// without regard to case. FALSE when the block has no such value.
BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen);

// Layer code and tests: a version block holding the fixed record, one
// translation and the texts given as (name, value) pairs.
CString QxMakeVersionBlock(const VS_FIXEDFILEINFO& fixed, WORD wLanguage, WORD wCodePage,
                           const std::vector<std::pair<CString, CString>>& texts);
