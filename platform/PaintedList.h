// A list window that paints its rows itself: a bordered child window whose
// messages the layer routes to it, with a vertical scroll bar along its right
// edge that the list places, thumb included.
#pragma once

#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

#include <memory>

// Creates the window and its scroll bar (hidden until the list shows it);
// the scroll bar, or none when the window could not be made.
std::unique_ptr<CScrollBar> QxCreatePaintedList(CWnd* pList, const RECT& rect, CWnd* pParent, UINT nID,
                                                int nBarWidth, UINT nBarId);
// The top row after a WM_VSCROLL of the list's scroll bar: a line or a page
// (nPage rows) up or down, or where the thumb was dragged; FALSE for the
// codes that move nothing (the end of a drag, say).
BOOL QxScrolledTopRow(WPARAM wParam, int nTop, int nPage, int& nNewTop);
