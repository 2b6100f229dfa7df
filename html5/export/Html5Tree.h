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

// The name under which the media file at path is published: the path
// itself unless a web-publishing run renamed the files outside the
// project's folder (the project's m_bPublishRenamed), else the name the
// table gives it, else its bare file name. bSlashes compares the table's
// paths with "\\" turned into "/".
CString QxGetPublishedMediaPath(const CZivProject& project, const CString& path, BOOL bSlashes);

// Rebuilds the project's table of published names from the movie's media
// paths: files outside the project's folder whose names clash with an
// earlier one's get "_1" ... "_99" before their extension.
void QxBuildPublishedMediaNames(CZivProject& project, const CStringArray& paths);

// The file name of a path: what follows its last "/" or "\\".
CString QxHtml5FileName(const CString& path);
// The image file a definition shows, or none.
const CShapeBitmap* QxHtml5ImageOf(const CShapeParent* pDef);
