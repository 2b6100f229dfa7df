// The frame size of a SWF file: the header's frame rectangle (after the
// signature, version and length; the rest of a "CWS" file is inflated
// first), in pixels (twips / 20). Read from a file the author chose, so
// every count is checked against the bytes there are.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// FALSE for bytes that are not a SWF file with a whole frame rectangle.
BOOL QxSwfFrameSizeOf(const std::vector<BYTE>& file, int& width, int& height);
// The same for the file at the path; FALSE also when it cannot be read.
BOOL QxReadSwfFrameSize(const CString& path, int& width, int& height);
