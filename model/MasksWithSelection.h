// CMasksWithSelection: a mask that shows its masking is never picked or
// edited by itself; it goes with the shapes it masks. While one of these
// lives over a key frame, each such mask there whose masked shapes are all
// selected and editable is selected and edited with them (its showing of
// the masking is lifted for the time, and given back after), so that a
// masked drawing moves, turns, goes and is copied as one. A mask whose
// masked shapes are not all selected is unselected and stays as it is.
// QxShowMaskingOfAll: what Show All Masking does to the masks of a movie;
// QxShowMaskingAsIn: a pasted copy's masks show their masking as those
// they were copied from do.
#pragma once

#include <vector>

class CKeyFrame;
class CShapeParent;
class CZivMovie;
class ShapeByFrame;

class CMasksWithSelection
{
public:
    // The movie is the key frame's: its key frames decide which shapes each
    // mask covers.
    CMasksWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie);
    ~CMasksWithSelection();
    CMasksWithSelection(const CMasksWithSelection&) = delete;
    CMasksWithSelection& operator=(const CMasksWithSelection&) = delete;

    // How many masks go with the selection.
    int GetCarriedCount() const { return static_cast<int>(m_Carried.size()); }

private:
    std::vector<CShapeParent*> m_Carried;   // counted by the frame's shapes; not owned
};

// Every mask of the movie shows its masking (bShow 1) or stops showing it.
void QxShowMaskingOfAll(CZivMovie* pMovie, int bShow);

// The masks among the copy and its members show their masking as the
// corresponding ones of the original do (the copy's definitions are new).
void QxShowMaskingAsIn(const ShapeByFrame* pOriginal, ShapeByFrame* pCopy);
