// The frame size of a SWF file in pixels (twips / 20), read by the SWF
// details reader (import/swf/InputScript.h) without message boxes: FALSE for
// bytes that are not a readable SWF header.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// FALSE for bytes that are not a SWF file with a whole frame rectangle.
BOOL QxSwfFrameSizeOf(const std::vector<BYTE>& file, int& width, int& height);
// The same for the file at the path; FALSE also when it cannot be read.
BOOL QxReadSwfFrameSize(const CString& path, int& width, int& height);
