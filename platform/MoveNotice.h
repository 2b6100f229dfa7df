// Tells a top-level window where it went: after QxTellMoves, each change of
// the screen position of the window's client area reaches the window as
// WM_MOVE, lParam MAKELONG(x, y) of that corner, whether the user dragged
// the window or the program moved it. The position the window has at the
// call is taken as known: only a move away from it is told.
#pragma once

#include "platform/Wnd.h"

constexpr UINT WM_MOVE = 0x0003;

// FALSE without a window.
BOOL QxTellMoves(CWnd* pWnd);

// The command a dialog posts to itself once it shows where it opens, to
// call QxTellMoves then: from that moment on its moves are told.
constexpr UINT kWatchMovesCommand = 30999;
