// Frames > Increase Movie Length: Add Blank Frames... and Duplicate Last
// Frame... of the movie being edited. Both ask how many frames to add; the
// movie places them after the current scene (model/ZivMovieFrames.cpp).
// They stay open while a clip's timeline is edited.
#include "app/DocMovieCommands.h"
#include "app/ZivDoc.h"
#include "model/ZivMovie.h"

void QxAddBlankFrames(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    if (CZivMovie* pMovie = doc.GetCurrentMovie())
        pMovie->AddBlankFrames();
}

void QxDuplicateLastFrame(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    if (CZivMovie* pMovie = doc.GetCurrentMovie())
        pMovie->DuplicateLastFrame();
}
