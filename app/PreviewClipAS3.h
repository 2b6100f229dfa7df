// Play in Web Browser (32928): the movie, or the clip being edited, shown
// from the run's private temporary folder where the Play preference says
// (the program's Play window, or the desktop's browser). A clip
// of an ActionScript 3 movie is written alone into a version-9 movie
// "~player.swf" (its classes, its frames, placed once in the middle of the
// stage) with its page "~test.html", which names no outside site.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivDoc;
class CZivMovie;

// Writes "~player.swf" and "~test.html" of the clip into the folder;
// FALSE (with the reason shown) when either could not be written. The
// page's path is kept in the document's m_strPreviewPage.
BOOL QxPreviewClipAS3(CZivDoc& doc, CZivMovie& clip, const CString& folder);
