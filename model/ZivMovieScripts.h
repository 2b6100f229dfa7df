// The version probes of the scripts: the document's choice of the lowest
// player version compiles every action of the movie tree into its SWF
// writer, in a trial write of its own, and reads the marks that the code
// generators leave on the document when a script uses a player-6 or player-7
// feature (CZivDoc::SetScriptNeedsVersion6/7).
#pragma once

#include "platform/WinTypes.h"

class CZivDoc;
class CZivMovie;

// The probes themselves are CZivMovie::ActionsNeedVersion6/7 (one movie)
// and CZivDoc::TreeNeedsVersion6Script/7Script (the movie tree).

// The trial write around one tree probe: the document's writer begun at
// version 5 (the collecting pass too) with a 10 x 10 frame at rate 10, the
// mark cleared, the probe run over the main movie, the writer closed with
// its temporary file deleted and its version word as it was. FALSE without
// a probe while the writer is writing a file (an export under way) or while
// a probe runs (the compiler asks for the version as it parses).
BOOL QxRunScriptProbe(CZivDoc& doc, BOOL bVersion7);

// Whether a trial compile of the probes is running: its compile faults are
// not shown (the export that follows compiles the same scripts and shows
// them).
BOOL QxIsScriptProbeRunning();

// Set while a script that holds an #include is compiled: the collecting
// pass gathers no constant pool, so every string is pushed inline.
BOOL QxInlinePoolStrings();
void QxSetInlinePoolStrings(BOOL bInline);
