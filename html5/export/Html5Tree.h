// The walks the HTML5 writers share over the project's timelines, and the
// names under which media files are published beside a page.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CShapeBitmap;
class CShapeParent;
class CZivMovie;
class CZivProject;

// Applies the operation to the movie, then, for each clip definition of it
// in list order (plain clips only: neither buttons nor components), to the
// clip's movie and, in the same way, to the movies below that. A clip whose
// movie is the movie walked, or one of the movies the walk is inside, is
// not entered again.
void QxApplyToMovieTree(CZivMovie* pMovie, const std::function<void(CZivMovie&)>& operation);

// The address under which a page finds the media file at path (as the
// project stores it): its web path (below the project's folder, else its bare
// file name), or the unique name the project's table gives a file whose bare
// name another media file of the page already uses. Unescaped, with "/"
// between folders.
CString QxGetPublishedMediaPath(CZivProject& project, const CString& path);
// A relative path as a page addresses it: every byte but letters, digits,
// "-", ".", "_", "~" and "/" percent-encoded ("a#b.png" gives "a%23b.png",
// a blank "%20").
CString QxHtml5Url(const CString& path);
// The published path of a media file as a page addresses it.
CString QxGetPublishedMediaUrl(CZivProject& project, const CString& path);

// Rebuilds the project's table of published names from the media paths of
// a page set (as the project stores them): a file published under its bare
// name that another file's address already uses (letter case ignored) gets
// "_1", "_2" ... before its extension, the first name no other file uses.
void QxBuildPublishedMediaNames(CZivProject& project, const CStringArray& paths);

// The file name of a path: what follows its last "/" or "\\".
CString QxHtml5FileName(const CString& path);
// The image file a definition shows, or none.
const CShapeBitmap* QxHtml5ImageOf(const CShapeParent* pDef);
