// What the program asks of the system about the screen, the user's language
// and fonts, the operating system's version and the placement of a top-level
// window.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CWnd;

// The work area of the primary screen (the screen without panels and
// docks); FALSE without a screen.
BOOL GetWorkArea(RECT& rect);

// The face name of the font that message boxes use; empty when unknown.
CString GetMessageFontFaceName();

// The language of the system as a language id (primary language in the low
// 10 bits, sublanguage above); 0x0400 when it has no id of its own here.
WORD GetSystemDefaultLangID();

// The version record of that platform. This system is not it, so the query
// always refuses and the record stays as it was.
struct OSVERSIONINFOEX
{
    DWORD dwOSVersionInfoSize = 0;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
    WORD wServicePackMajor = 0;
    WORD wServicePackMinor = 0;
    WORD wSuiteMask = 0;
    BYTE wProductType = 0;
    BYTE wReserved = 0;
};
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr DWORD VER_PLATFORM_WIN32_CE = 3;
BOOL GetVersionEx(OSVERSIONINFOEX* pInfo);

// The placement of a top-level window: its show state, the positions it
// takes minimised and maximised, and its normal rectangle (screen pixels).
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
struct WINDOWPLACEMENT
{
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition = {-1, -1};
    POINT ptMaxPosition = {-1, -1};
    RECT rcNormalPosition = {0, 0, 0, 0};
};
// FALSE when the window does not exist.
BOOL GetWindowPlacement(const CWnd* pWnd, WINDOWPLACEMENT* pPlacement);
// Moves the window to the normal rectangle and shows it by the show
// command; FALSE when the window does not exist.
BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement);

// Calls fn when the user (or the program, through WM_CLOSE) asks the
// top-level window to close, before anything of it goes.
void QxWhenWindowCloses(CWnd* pWnd, std::function<void()> fn);
