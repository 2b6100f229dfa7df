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
