// A tip shown beside the pointer: a short text that tells why a drag does
// not follow the mouse, gone when the pointer moves on or the tip is hidden.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"

class CWnd;

// Shows text at the client point of the window (replacing a tip shown before).
void QxShowPointerTip(CWnd* pWnd, CPoint clientPoint, const CString& text);
// Hides the tip, if one is shown.
void QxHidePointerTip();
// The text of the tip shown now (empty when none is).
CString QxPointerTipText();
