// The edits of the Navigation Overview: which button's go-to-frame action
// leads to a key frame, whether a key frame stops the movie, and which
// button holds a get-URL action. They change the movie at once and touch
// only the action of the edited row; the caller keeps the undo step
// (CActionListsUndo), marks the document modified and refreshes what shows
// the actions.
#pragma once

#include "platform/String.h"

#include <functional>
#include <memory>
#include <vector>

class CAction;
class CKeyFrame;
class CShapeParent;
class CZivProjectFile;

// Whether the button definition holds a button go-to-frame action that goes
// to key frame nKeyFrame.
BOOL QxButtonGoesTo(const CShapeParent* pButton, int nKeyFrame);
// The go-to-frame cell of a key frame's row shows pAction of pOld (both
// null for an empty cell); pNew (null: no button) is chosen for it. The
// action moves to pNew with its settings and events; an empty cell gives
// pNew a new one (play on, on release); no button takes the action away. A
// button that already goes to the key frame gets no second action. Answers
// whether anything changed.
BOOL QxChooseGoToFrameButton(int nKeyFrame, CShapeParent* pOld, CAction* pAction, CShapeParent* pNew);
// Whether the key frame holds a stop-movie action.
BOOL QxKeyFrameStops(const CKeyFrame* pFrame);
// Gives the key frame one stop-movie action, or takes all of them away;
// whether anything changed.
BOOL QxSetKeyFrameStop(CKeyFrame* pFrame, BOOL bStop);

// Moves the get-URL action pAction of pOld to pNew with its URL, window
// and events; pOld's and pNew's other actions stay. Answers whether
// anything changed.
BOOL QxMoveGetUrlAction(CShapeParent* pOld, CAction* pAction, CShapeParent* pNew);
// Whether the current movie holds a button that is placed in a key frame.
BOOL QxHasButtonInUse(CZivProjectFile* pDoc);

// One undo step for an edit of the action lists of some key frames and
// definitions: made before the edit with the lists it may change, it
// copies them; Commit copies them again and gives Edit > Undo a step that
// puts the first copies back (and Redo the second). Owners that are no
// longer in the open document's current movie are left alone then.
class CActionListsUndo
{
public:
    CActionListsUndo(std::vector<CKeyFrame*> frames, std::vector<CShapeParent*> parents);
    // What the step needs of the window: its document of the moment when the
    // step is undone or redone, the recording of the step for Edit > Undo and
    // Redo, and the refresh of what shows the actions after a step put lists
    // back (the document is marked modified then).
    struct Window
    {
        std::function<CZivProjectFile*()> document;
        std::function<void(std::function<void()> undo, std::function<void()> redo)> record;
        std::function<void()> refresh;
    };
    // After the edit: whether the lists changed is the caller's; this
    // records the step through the window (nothing without a recorder).
    void Commit(const Window& window);

    struct List
    {
        CKeyFrame* pFrame = nullptr;       // not owned
        CShapeParent* pParent = nullptr;   // not owned
        std::vector<std::shared_ptr<CAction>> actions;
    };
    using Lists = std::vector<List>;

private:
    Lists Copy() const;
    std::vector<CKeyFrame*> m_frames;
    std::vector<CShapeParent*> m_parents;
    Lists m_before;
};
