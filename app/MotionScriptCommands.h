// The effect dialogs reached from elsewhere than the Effects menu.
#pragma once

#include "platform/WinTypes.h"

class CMainFrame;
class CShapeParent;

// The timeline effects page's Motion Script...: the dialog for an object
// chosen there, after the menu command's checks of it (its state in the
// current key frame, else in the first one that holds it). Answers FALSE
// when a check refused the object or the movie does not hold it.
BOOL QxEditMotionScriptOf(CMainFrame& frame, CShapeParent* pDef);

// The timeline effects page's CSS3 Animation...: refuses the kinds of
// object and the objects with other effects that the page refuses, shows
// the note on browser support, then the CSS3 animation dialog; OK is one
// step of the undo history. Answers FALSE when the object was refused.
BOOL QxEditCss3AnimationOf(CMainFrame& frame, CShapeParent* pDef);

// The timeline effects page's 3D...: only texts and shapes with points
// without a picture fill; OK of the 3D dialog is one step of the undo
// history. Answers FALSE when the object was refused.
BOOL QxEdit3dEffectOf(CMainFrame& frame, CShapeParent* pDef);
