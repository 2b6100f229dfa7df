// The canvas state that a key frame's paint reads besides the document: the
// main window's layers and view settings and the application's painting
// preferences. The main window keeps it up to date; without one it keeps
// these neutral values. The paint also writes the two bounds rectangles
// here (reset at the start of every canvas paint).
#pragma once

#include "model/RectFloat.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

struct QxCanvasPaintState
{
    // Onion skins.
    BOOL bOnionSkin = 0;
    int nOnionBefore = 0;
    int nOnionAfter = 0;
    // Grid.
    BOOL bGrid = 0;
    BOOL bGridOnTop = 0;            // application preference
    int nGridSpacing = 10;          // canvas units
    int nGridTransparency = 0;      // percent
    // Stage: the movie's stage in window pixels; empty means "the movie size
    // at the stage origin and zoom".
    CRect rcStage;
    int nStageBorder = 1;
    COLORREF crStageFrame = RGB(0, 0, 0);
    // Shape rendering: anti-aliased edges and wireframe drawing.
    BOOL bAntiAlias = 1;
    BOOL bOutlineOnly = 0;
    // Current tool (command id).
    int nToolId = 0;
    // Bounds written by the paint: everything selected, and the drag bounds.
    CRectFloat rcSelectionBounds;
    CRectFloat rcDragBounds;
};
QxCanvasPaintState& QxCanvasPaint();
