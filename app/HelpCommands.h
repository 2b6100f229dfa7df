// Commands given as a table of entries, for a window that takes a set of
// commands from another file into its command map: the main window's
// Help > Interactive Tutorial... (app/MainFrameGuide.cpp).
#pragma once

#include "platform/CmdTarget.h"

#include <functional>
#include <vector>

class CMainFrame;

struct QxCommandEntry
{
    UINT nID;
    std::function<void()> run;
    std::function<void(CCmdUI*)> update; // none: always enabled
};

// Help > Interactive Tutorial... of the main window.
std::vector<QxCommandEntry> QxGuideCommands(CMainFrame* pFrame);

// The commands the properties rows of imported SWF objects and 3D models
// post: how a SWF object is loaded and the parameters it passes; a model's
// rotation, camera position, scaling, animation loops and sequence. Each
// does nothing while a movie plays; otherwise it hands the value to every
// selected, editable object of the kind in the current key frame, marks the
// document modified and refreshes the panel. A typed value is the text the
// panel's edited row committed (app/ImportedRowCommands.cpp).
std::vector<QxCommandEntry> QxImportedRowCommands(CMainFrame* pFrame);
