// The version probes of the scripts: the project's choice of the lowest
// player version compiles every action of the movie tree into its SWF
// writer, in a trial write of its own, and reads the marks that the script
// actions hand on to the project when a compiled script uses a player-6 or
// player-7 feature (CZivProject::SetScriptNeedsVersion6/7). And the version the
// project's scripts are read in.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivProjectFile;
class CZivMovie;
class CZivProject;

// The probes themselves are CZivMovie::ActionsNeedVersion6/7 (one movie)
// and CZivProject::TreeNeedsVersion6Script/7Script (the movie tree).

// The trial write around one tree probe: the project's writer begun at
// version 5 with a 10 x 10 frame at rate 10, the mark cleared, the probe run
// over the main movie, the writer closed with its bytes dropped and
// its version word as it was. FALSE without a probe while the writer is
// writing a file (an export under way) or while a probe runs (the version
// is asked for while a script compiles).
BOOL QxRunScriptProbe(CZivProject& project, BOOL bVersion7);

// Whether a trial compile of the probes is running: its compile faults are
// not shown (the export that follows compiles the same scripts and shows
// them).
BOOL QxIsScriptProbeRunning();

// The SWF version the scripts of the project are read in: the project's,
// or that of its export's writer when it is higher; 0 without a project.
int QxScriptSourceVersion(CZivProject* pProject);
// Makes the path of a script's #include absolute against the project's
// folder (CZivProject::MakeAbsolutePath); without a project it stays as it is.
void QxMakeIncludePathAbsolute(const CZivProject* pProject, CString& path);
