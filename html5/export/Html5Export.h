// The export of an HTML5 page set once the author has named the page: the
// script subfolder, the runtime and media files beside the page, the
// numbers of the animated objects, then the script file and the page.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CShapeParent;
class CZivProject;

// The subfolder the export uses: the project's subfolder name when the
// options ask for one and the name is one plain path component, else none.
CString QxHtml5EffectiveSubfolder(const CZivProject& project);
// Whether a subfolder name typed by the author is one path component: not
// empty, no slash or backslash, not "." or "..".
BOOL QxIsPlainFolderName(const CString& name);

// The media files the movie tree uses (images of objects, slides and
// button states, the shown background image, the sounds of buttons and key
// frames with the files beside them that the audio elements offer, the
// media players' videos), as their paths are stored.
void QxCollectHtml5MediaFiles(CZivProject& project, CStringArray& files);
// Collects them and gives the project's table of published names afresh,
// so that two files of the same name outside the project's folder are
// published under different names.
void QxPublishHtml5MediaNames(CZivProject& project, CStringArray& files);

// Where the media file at path (as stored) is copied below the page's
// folder, "/"-separated: its page address where that stays below the
// folder, else its bare file name beside the page.
CString QxHtml5MediaPlace(CZivProject& project, const CString& path);

// Creates the folder unless it is there; FALSE after the message
// "Couldn't create subdirectory" when it cannot be made.
BOOL QxMakeHtml5Folder(const CString& path);

// Copies each media file of the movie tree to its place below the folder
// (a folder that cannot be made is reported and its file left out). The
// places of the files that were not copied are added to pFailed.
void QxCopyHtml5MediaFiles(CZivProject& project, const CString& outputFolder, CStringArray* pFailed = nullptr);

// Numbers the objects with CSS3 or Textillate effects over the movie tree
// from 0, as every page writing needs them.
void QxNumberHtml5AnimationsInTree(CZivProject& project);

// The names of the main movie's used objects that the program's own page
// runtime does not draw (vector shapes and movie clips), quoted and
// separated by ", "; empty when the page is for the CreateJS-based runtime.
CString QxHtml5OwnRuntimeLeftOut(CZivProject& project);
// The names of the main movie's pictures whose fill the program's own page
// runtime cannot show (cut by the picture's rectangle, tiled or turned, in
// some key frame), which it draws as their image; the same form.
CString QxHtml5OwnRuntimeImageFills(CZivProject& project);
// Where the canvas starts each word (each run of characters between blanks)
// of one line of a justified text of several lines, its blanks widened:
// pixels from the line's start at the text's own size. Empty for a line
// the canvas does not widen: the text's last (bLineFeedFollows not set),
// one without blanks, or a line of a text not justified.
std::vector<float> QxHtml5JustifiedWordStarts(const CShapeParent* pParent, const CString& line,
                                              BOOL bLineFeedFollows);
// Where the canvas starts each word of each line of a text of several
// lines (parted by line feeds) that is justified, centred or aligned
// right, in the lines' order, as QxHtml5JustifiedWordStarts gives them,
// the words of a centred or right-aligned line moved as the canvas aligns
// it (empty for a line it leaves as it is); empty when no line has any.
std::vector<std::vector<float>> QxHtml5LineWordStarts(const CShapeParent* pParent, const CString& text);

// Writes the page set for the page at pagePath; the final message tells
// where the files went and which objects the program's own runtime does
// not show. FALSE when the export ended before the page was written
// (reported).
BOOL QxExportHtml5WebPage(CZivProject& project, const CString& pagePath);
