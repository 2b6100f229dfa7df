// Number boxes with arrows beside them: the box holds the number, and the
// arrows step the box's number rather than their own position. The box is
// the control nBox of the window that holds it (a dialog, a page).
#pragma once

#include "platform/Slider.h"
#include "platform/Wnd.h"

// The number the box shows: its leading digits (at most nine characters
// are looked at), 0 without any.
int QxBoxNumber(const CWnd& parent, UINT nBox);
// Writes the number into the box in decimal.
void QxSetBoxNumber(CWnd& parent, UINT nBox, int nValue);
// An arrow beside a number box: the box's number moves by the arrow's step
// and goes into value. The arrows' own position (range up to 1000) goes
// back to the middle, 500, before it can reach an end, so that they keep
// stepping whatever the box holds.
void QxOnNumberArrow(CWnd& parent, UINT nBox, CSpinButtonCtrl& spin, int& value);
