// Play in Web Browser while a clip of an ActionScript 1/2 movie is edited:
// the clip's timeline is written alone into "~player.swf" (version 5, or 6
// when the clip carries a motion script that needs it) as the instance
// "test" in the middle of the stage (a button's timeline as a button), with
// its page "~test.html", which names no outside site.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivDoc;
class CZivMovie;

// Writes both files into the folder; FALSE (a failed export reported by the
// writer) when either could not be written. The page's path is kept in the
// document's m_strPreviewPage.
BOOL QxPreviewClip(CZivDoc& doc, CZivMovie& clip, const CString& folder);

// The end of a clip's preview movie on either road, once its one frame is
// placed: the frame count, the End tag, "~player.swf" written and the page
// "~test.html" naming the version; the export's marks and lists cleared.
BOOL QxFinishClipPreview(CZivDoc& doc, CZivMovie& clip, const CString& folder, int version,
                         const CString& fallbackVersion);
