// Status texts of controls: the text a frame's status bar shows while the
// pointer rests on the control. Within a frame window the text travels up to
// the frame by itself; a floating window (a palette) hands the texts of its
// controls on to the frame it floats over.
#pragma once

#include "platform/Wnd.h"

void QxSetStatusTip(CWnd* pControl, LPCTSTR lpszText);
CString QxGetStatusTip(const CWnd* pControl);
// The status texts shown inside pFrom appear in the status bar of pFrame.
void QxForwardStatusTips(CWnd* pFrom, CWnd* pFrame);
