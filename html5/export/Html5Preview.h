// The page set of Play in Web Browser: the whole movie as "~test.html" in
// the preview folder, with its runtime, media and style files beside it.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivProject;

// The preview page's name in its folder.
constexpr const char* kHtml5PreviewPage = "~test.html";

// Writes the preview's page set into folder (the program's preview folder,
// never the working folder): the runtime files, the media files, the style
// file "~test.css" when the page needs one, and the page, with the script
// in it; pagePath gets the page's path. FALSE when the page or its style
// file could not be written (reported); missing runtime files are reported
// and the page is written all the same.
BOOL QxWriteHtml5PreviewPage(CZivProject& project, const CString& folder, CString& pagePath);
