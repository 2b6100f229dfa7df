// Script actions made from text by code below the actions: an import that
// turns byte code back into script text hangs it on a key frame, a button
// or a movie clip. The script action classes live above the model, so they
// register their maker when the program starts.
#pragma once

#include "platform/String.h"

class CAction;

// Where a script runs: a key frame, a button's on() handlers, a clip's
// onClipEvent() handlers.
enum class QxScriptPlace { Frame, Button, Clip };

using QxScriptActionMaker = CAction* (*)(QxScriptPlace place, const CString& script);

void QxSetScriptActionMaker(QxScriptActionMaker maker);
// A new "Action Script" action of the place holding the text (CR LF
// between lines), or none when no maker is registered.
CAction* QxMakeScriptAction(QxScriptPlace place, const CString& script);
