// Images entering a movie: the bitmap asset shared by every use of one
// image file, and File > Import Image's bitmap-filled rectangle.
#pragma once

#include "platform/String.h"

class CShapeBitmap;
class ShapeByFrame;
class CZivMovie;
class CZivProject;

// The extensions of the image files the program reads, in the order tried.
inline constexpr const char* kImageFileExtensions[] = {"bmp", "jpg", "png", "gif", "tif", "pcx"};
BOOL QxIsImageFileName(const CString& path);

// The movie's bitmap for the image file (path as stored: relative to the
// project's folder where it can be): the one already loaded from it, else a
// new one read from the file and added to the movie. Null, after a message,
// for another extension or a file that cannot be read.
CShapeBitmap* QxGetBitmap(CZivProject& project, CZivMovie& movie, const CString& path);

// Adds the image to the movie's current key frame as a rectangle of its
// pixel size filled with its bitmap, placed on the stage centre into the
// key frames the author picks ("Add to Movie", one undo step). Answers the
// rectangle of the current key frame, selected alone; null when nothing
// was placed. The caller takes up Select/Move (before selecting again:
// taking up the tool empties the selection).
ShapeByFrame* QxImportImageFile(CZivProject& project, CZivMovie& movie, const CString& path);
