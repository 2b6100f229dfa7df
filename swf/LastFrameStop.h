// The stop that ends a preview movie of ActionScript 1/2 on its last frame.
// The previews' player starts every movie again once its main timeline has
// run out, whatever the page's loop parameter says; a movie that does not
// loop is written for the previews with a stop action opening its last frame
// (before the frame's own actions, so that a script there that goes on
// playing still does). The author's own files never get it. An ActionScript
// 3 movie gets its stop as a frame script (swf/ExportAS3Program.cpp).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// The uncompressed file's bytes ("FWS") with a DoAction holding stop put
// first in the last frame of the main timeline, the header's file length
// raised with it. A movie of one frame, an ActionScript 3 movie (its
// FileAttributes say so) and bytes that are no whole SWF file are left as
// they are; TRUE when the stop was put in.
BOOL QxPutStopInLastFrame(std::vector<BYTE>& file);

// The same for the SWF file at the path, compressed ("CWS") or not; the file
// is replaced whole (compressed again when it was) or left as it was. FALSE,
// with "Can't write" and the path told, when the new file could not be
// written; TRUE otherwise, also when the movie needed no stop.
BOOL QxStopSwfFileOnLastFrame(const CString& path);
