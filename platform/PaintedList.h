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
