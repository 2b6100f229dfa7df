// The question asked before an element that needs ActionScript 3 (or the
// removal of one) moves the movie across the line between export version 8
// and 9.
#pragma once

#include "platform/WinTypes.h"

class CZivDoc;

// TRUE when the user agreed, or when the change stays on one side of the line
// (then nothing is asked).
BOOL QxConfirmFlashVersionSwitch(CZivDoc& doc, int oldVersion, int newVersion);
