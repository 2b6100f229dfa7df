// CMasksWithSelection: a mask that shows its masking is never picked or
// edited by itself; it goes with the shapes it masks. While one of these
// lives over a key frame, each such mask there (a group's member too) whose
// masked shapes are all selected and editable is selected and edited with
// them (its showing of the masking is lifted for the time, and given back
// after), so that a masked drawing moves, turns, goes, is copied, grouped
// and changes depth as one. A mask whose masked shapes are not all selected
// is unselected and stays as it is.
// CMasksFollowingSelection: for the edits that move each selected shape on
// its own (aligning, spacing), the same masks stay out of the edit and then
// follow the shapes they mask.
// QxShowMaskingOfAll: what Show All Masking does to the masks of a movie;
// QxShowMaskingAsIn: a pasted copy's masks show their masking as those
// they were copied from do.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CKeyFrame;
class CShapeParent;
class CZivMovie;
class ShapeByFrame;

// The shape is a mask that shows its masking.
BOOL QxShowsItsMasking(const ShapeByFrame* pShape);

// The masks of the key frame that show their masking and whose masked
// shapes are all selected and editable. The movie is the key frame's: its
// key frames decide which shapes each mask covers.
std::vector<ShapeByFrame*> QxMasksGoingWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie);

class CMasksWithSelection
{
public:
    CMasksWithSelection(CKeyFrame* pFrame, CZivMovie* pMovie);
    ~CMasksWithSelection();
    CMasksWithSelection(const CMasksWithSelection&) = delete;
    CMasksWithSelection& operator=(const CMasksWithSelection&) = delete;

    // How many masks go with the selection.
    int GetCarriedCount() const { return static_cast<int>(m_Carried.size()); }

private:
    std::vector<CShapeParent*> m_Carried;   // counted by the frame's shapes; not owned
};

class CMasksFollowingSelection
{
public:
    // Notes where the shapes under each mask that goes with the selection
    // stand; the edit follows.
    CMasksFollowingSelection(CKeyFrame* pFrame, CZivMovie* pMovie);

    // Each mask moves as the shapes it masks moved: by their one move where
    // they moved as one, else by the mean of their moves.
    void Follow();

private:
    struct Place
    {
        ShapeByFrame* pShape;
        float x, y;
    };
    struct Followed
    {
        ShapeByFrame* pMask;
        std::vector<Place> shapes;
    };
    std::vector<Followed> m_Masks;
};

// Every mask of the movie shows its masking (bShow 1) or stops showing it.
void QxShowMaskingOfAll(CZivMovie* pMovie, int bShow);

// The masks among the copy and its members show their masking as the
// corresponding ones of the original do (the copy's definitions are new).
void QxShowMaskingAsIn(const ShapeByFrame* pOriginal, ShapeByFrame* pCopy);

// The masks an import made (none after a failed one) show their masking on
// the canvas. The window's Show All Masking turns on with them, so that
// every mask of the movie shows its masking and the command's next use
// turns it off; the masks go with the shapes they mask when those are edited.
void QxShowImportedMasks(CZivMovie& movie, const std::vector<CShapeParent*>& masks);
