// The catalogue of canvas tools: every tool the main window makes, in the
// order it makes them, with the command id that chooses it, the name of its
// class and the function that makes it. CMainFrame::CreateTools walks it;
// tests walk it too (each id makes its class, each tool survives a gesture).
#pragma once

#include "platform/WinTypes.h"

#include <span>

class CDrawTool;
class CMainFrame;

struct QxToolEntry
{
    UINT nID;
    const char* pszClass;
    CDrawTool* (*pfnMake)(UINT nID, CMainFrame* pMainFrame);
};

std::span<const QxToolEntry> QxToolCatalogue();
