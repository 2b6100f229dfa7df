// The document's side of the video import: the current movie makes the
// video object.
#include "app/ZivDoc.h"

BOOL CZivDoc::ImportVideo(const CString& path, int width, int height)
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (!pMovie)
        return 0;
    const BOOL bPlaced = pMovie->ImportVideoAsObject(path, width, height);
    if (bPlaced)
        SetModifiedFlag(TRUE);
    return bPlaced;
}
