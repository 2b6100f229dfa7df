// Keyboard messages as a window sees them before its controls do. A window
// can ask for every key pressed or released while the keyboard is in it or
// in one of its controls; its filter gets the message first and may take
// it, so that neither the control nor the window handles that key. The
// floating windows use this to pass a few keys on to the main window.
//
// A message carries the virtual-key code in wParam and, in lParam, the
// repeat count (bits 0-15), the scan code (bits 16-23), the extended-key
// flag (bit 24), the context code (bit 29, set while Alt is down), the
// previous key state (bit 30, set for a repeated press and for a release)
// and the transition state (bit 31, set for a release). A key pressed or
// released with Alt and without Ctrl comes as WM_SYSKEYDOWN or WM_SYSKEYUP.
#pragma once

#include "platform/View.h"  // the virtual-key codes
#include "platform/Wnd.h"

#include <functional>

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;

struct MSG
{
    HWND hwnd = nullptr;  // the window the key was aimed at
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The filter answers TRUE when it took the message. A second call for the
// same window replaces its filter; an empty filter removes it. The filter
// goes when the window does.
void QxSetKeyPreTranslator(CWnd* pWnd, std::function<BOOL(const MSG&)> filter);

// For layer code: the virtual-key code of a Qt key (0 for a key without
// one), and the set-1 scan code of a virtual key (0 when unknown).
UINT QxVirtualKey(int nQtKey);
UINT QxScanCodeOfVirtualKey(UINT nVirtKey);
