// The edits of the Navigation Overview: which button goes to a key frame,
// whether a key frame stops the movie, and which button holds a get-URL
// action. They change the movie at once; the caller marks the document
// modified and refreshes what shows the actions.
#pragma once

#include "platform/String.h"

class CKeyFrame;
class CShapeParent;
class CZivDoc;

// The last button definition of the current movie, in definition order,
// that holds a button go-to-frame action going to key frame nKeyFrame; null
// when none does.
CShapeParent* QxLastButtonGoingTo(CZivDoc* pDoc, int nKeyFrame);
// Makes pNew (null: no button) the button that goes to key frame nKeyFrame
// in place of pOld: every button go-to-frame action of pOld goes; pNew keeps
// only those that go to nKeyFrame and gets one (play on, on release) when it
// has none. Nothing changes when the two are the same.
void QxSetGoToFrameButton(int nKeyFrame, CShapeParent* pOld, CShapeParent* pNew);
// Whether the key frame holds a stop-movie action.
BOOL QxKeyFrameStops(const CKeyFrame* pFrame);
// Gives the key frame one stop-movie action, or takes all of them away.
void QxSetKeyFrameStop(CKeyFrame* pFrame, BOOL bStop);

// The last button definition, in definition order, that holds a button
// get-URL action with this URL and target window; null when none does.
CShapeParent* QxLastButtonWithUrl(CZivDoc* pDoc, const CString& url, const CString& window);
// Moves the get-URL actions of pOld to pNew: every button get-URL action of
// pOld goes (the first of them, in list order, gives the URL, the window and
// the mouse events); pNew keeps only its get-URL actions to that URL and
// window and gets one with them when it has none. Nothing changes when the
// two are the same.
void QxMoveGetUrlActions(CShapeParent* pOld, CShapeParent* pNew);
// Whether the current movie holds a button that is placed in a key frame.
BOOL QxHasButtonInUse(CZivDoc* pDoc);
