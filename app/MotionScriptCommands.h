// The motion-script dialog reached from elsewhere than the Effects menu.
#pragma once

#include "platform/WinTypes.h"

class CMainFrame;
class CShapeParent;

// The timeline effects page's Motion Script...: the dialog for an object
// chosen there, after the menu command's checks of it (its state in the
// current key frame, else in the first one that holds it). Answers FALSE
// when a check refused the object or the movie does not hold it.
BOOL QxEditMotionScriptOf(CMainFrame& frame, CShapeParent* pDef);
