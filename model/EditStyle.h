// The current drawing settings: the fill and border with which the drawing
// tools make new shapes, and which the style commands give the selected
// shapes. One record holds them for the whole program: the main window
// names its fields (CMainFrame::m_crFillColor and the others), the colour
// pickers and option pages write them, the drawing tools read them when
// they make a shape and the shapes' style edits read them when they change
// the selection.
//
// With them go the state of the one question a style or transform edit
// may ask before it changes the drawing every instance of a symbol shares:
// a command calls BeginCommand before it calls the shapes.
#pragma once

#include "platform/WinTypes.h"

struct QxEditStyleState
{
    BOOL bContinue = 1;            // cleared when the user declines the change of a symbol
    BOOL bAsked = 0;               // the question was shown during this command
    BOOL bAskSymbolChange = 1;     // preference: ask before changing every instance
    BOOL bApplyToAll = 0;          // transforms apply to editable shapes that are not selected
    // --- drawing settings
    COLORREF crBorder = 0;
    int nBorderTransparency = 0;
    int nBorderThickness = 1;      // 0: no border
    float fBorderScale = 1.0f;     // the fraction of a pixel of the two thin widths; 1.0 otherwise
    int nBorderStyle = 0;
    int nBorderThickness2 = 2;
    COLORREF crBody = 0;
    int nBodyTransparency = 0;
    BOOL bFilled = 1;              // new shapes are filled
    void BeginCommand()
    {
        bContinue = 1;
        bAsked = 0;
    }
    // The settings a new main window starts with, before the preferences.
    void ResetDrawingSettings()
    {
        crBorder = 0;
        nBorderTransparency = 0;
        nBorderThickness = 1;
        fBorderScale = 1.0f;
        crBody = 0x808000;
        nBodyTransparency = 0;
        bFilled = 1;
    }
};
QxEditStyleState& QxEditStyle();
