// The framework's idle updates: whenever the event loop has handled what was
// waiting and is about to wait, a window that asked for them receives
// WM_IDLEUPDATECMDUI (through SendMessage, so its message table handles it),
// where it brings the states of its buttons and floating windows up to date.
#pragma once

#include "platform/Wnd.h"

constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_KICKIDLE = 0x036A;

// Sends pWnd the idle message while its window exists.
void QxEnableIdleUpdates(CWnd* pWnd);
