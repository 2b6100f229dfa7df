// How much wider than its template a small tool window must be for the window
// manager to show its caption whole instead of cutting it to a few letters.
#pragma once

#include "platform/String.h"

class CDialog;

// The extra width in dialog units: the caption in a bold face, beside the
// title bar's icon and three buttons (each about as wide as the bar is high)
// and the room around them, less the template's width; 0 when it fits.
int QxCaptionExtraWidth(CDialog& dialog, const CString& caption, int nTemplateWidth);
