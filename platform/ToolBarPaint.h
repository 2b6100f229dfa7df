// Painting over a tool bar's separators. A bar may hold child windows of
// the program (a combo box, a label) placed over its separators; the bar's
// own painting would still draw the separator lines around such a window.
// A paint hook lets the bar's owner paint the separators' places after the
// bar has drawn them, with a device context in the bar's client
// coordinates (see CSeparatorsHidingToolBar).
#pragma once

#include "platform/DC.h"
#include "platform/ToolBar.h"

#include <functional>

// The rectangle of item nIndex (a button or a separator) in the bar's
// client coordinates. FALSE when the bar has no window, the index is bad or
// the item is not laid out (hidden, or out of the bar's room).
BOOL QxGetToolBarItemRect(const CToolBar* pBar, int nIndex, CRect& rc);

// The colour the bar's background is painted with; FALSE without a window.
BOOL QxGetToolBarBackground(const CToolBar* pBar, COLORREF& cr);

// After the bar has painted a separator, hook gets a device context in the
// bar's client coordinates whose clip box is that separator's rectangle;
// what it draws shows over the bar's painting, what it leaves alone stays.
// Separators stay beneath the bar's child windows. A second call replaces
// the hook; an empty hook removes it.
void QxSetToolBarPaintHook(CToolBar* pBar, std::function<void(CDC*)> hook);
