// Global memory blocks and the clipboard, as the program calls them.
//
// A global memory block is a handle to a run of bytes (always zero-filled
// when made): lock it to get its bytes, unlock it when done, free it unless
// the clipboard took it. The handle and the locked pointer are the same
// address.
//
// The clipboard: open it (it fails while another window holds it open),
// empty it, hand it blocks by format (it then owns them), or read its
// blocks (owned by the clipboard: copy them before closing), and close it.
// CF_TEXT is text in the program's code page, UTF-8, ending with a zero
// byte; CF_UNICODETEXT is UTF-16 ending with a zero unit. The system
// clipboard is Qt's; private formats (RegisterClipboardFormat) travel as
// byte arrays.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A new block of dwBytes bytes, or null when there is no memory.
HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
// The block's bytes, or null for a null or freed handle.
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block is still locked after this unlock.
BOOL GlobalUnlock(HGLOBAL hMem);
// Null on success; the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL hMem);
// The block's size in bytes; 0 for a null or freed handle.
size_t GlobalSize(HGLOBAL hMem);

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Empties the clipboard (open); its blocks are freed.
BOOL EmptyClipboard();
// Puts the block on the clipboard (open) under the format; the clipboard
// owns it from now on. Answers the block, or null on failure.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard's block of that format (open), or null.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// A format id of its own for a name (from 0xC000 up; names compare without
// regard to case); 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
