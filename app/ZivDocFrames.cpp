// The document's forwarders to the movie being edited for undo and redo
// across key frames, the history windows' jumps, the moves of the key-frame
// list and the refreshes after the current key frame changed or key frames
// were deleted.
#include "app/ZivDoc.h"
#include "model/ZivMovie.h"

void CZivDoc::Undo(int index)
{
    if (Movie())
        Movie()->UndoMovieEdit(index);
}

void CZivDoc::Redo(int index)
{
    if (Movie())
        Movie()->RedoMovieEdit(index);
}

void CZivDoc::HistoryStepBack(CZivMovie::HistoryList& list)
{
    if (Movie())
        Movie()->UndoToHistoryEntry(list);
}

void CZivDoc::HistoryStepForward(CZivMovie::HistoryList& list)
{
    if (Movie())
        Movie()->RedoToHistoryEntry(list);
}

void CZivDoc::MoveSelectedKeyFramesLater()
{
    if (Movie())
        Movie()->MoveSelectedKeyFramesLater();
}

void CZivDoc::MoveSelectedKeyFramesEarlier()
{
    if (Movie())
        Movie()->MoveSelectedKeyFramesEarlier();
}

int CZivDoc::ExtendAfterLastFrame()
{
    return Movie() ? Movie()->CopyToNextFrame() : -1;
}

void CZivDoc::RenumberSceneNames()
{
    if (Movie())
        Movie()->RenumberSceneNames();
}

void CZivDoc::RefreshKeyFrameItems()
{
    if (Movie())
        Movie()->RefreshKeyFrameItems();
}

void CZivDoc::AfterKeyFramesDeleted()
{
    if (Movie())
        Movie()->AfterKeyFramesDeleted();
}
