// The files a page set needs on the web server beside its page: what the
// "Required Files for Server" list and the code dialog show for the author
// to upload.
#pragma once

#include "platform/String.h"

class CZivProject;

// The placeholder name of the page's script and style files that the
// author renames after pasting the code.
constexpr const char* kHtml5PlaceholderName = "[replace with name of animation]";

// The list, one file a line (CR LF between the lines, none after the
// last), as the page addresses them: the separate script file when the
// script goes into one, the style file of CSS3 animations, the runtime
// scripts, the effects' style sheets (the style file and sheets with the
// CreateJS-based runtime only) and the jQuery files (each of these three
// followed by one blank), all in the
// script subfolder when there is one, then the media files, then a
// closing line of two blanks.
CString QxHtml5UploadList(CZivProject& project);
// The same list for the subfolder given (none when empty) and the script
// and style files named: the script line when scriptFile is not empty.
CString QxHtml5UploadList(CZivProject& project, const CString& subfolder, const CString& scriptFile,
                          const CString& styleFile);
