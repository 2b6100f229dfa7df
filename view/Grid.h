// The canvas grid: square lines drawn over the whole drawing surface, one
// step of the grid apart (the grid size in movie units times the zoom),
// through the grid origin in window pixels. The points that snap to the grid
// land on the same lines.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDibSurface;

// The window-pixel step of a grid of nGridSize movie units at a zoom; 0 or
// less means no grid (no size, a size that a small zoom truncates to
// nothing, or a zoom that is not above 0).
int QxGridStep(int nGridSize, float fZoom);

// Where the first line lies on an axis: the origin's remainder by the step
// (with the origin's sign) plus one step. Lines follow every step after it.
int QxFirstGridLine(int nOrigin, int nStep);

// Draws the grid lines over the whole surface: the horizontal lines, then
// the vertical ones, in the colour given (red in the low byte). With a
// transparency below 2 percent the lines are opaque; otherwise they are
// blended with the alpha 255 - (transparency x 255 / 100, rounded). A
// step of 0 or less draws nothing.
void QxDrawGrid(CDibSurface* pSurface, CPoint origin, int nStep, COLORREF color, unsigned nTransparencyPercent);
