// QxPointPick: one pick of points or joints by the point tools, a click or
// a rubber band run over every shape of the key frame from the topmost
// down. It carries the view, the Shift key and the way a point is selected
// (an undoable step the tool supplies), and collects what the walk did.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <functional>

class CVertexByFrame;

struct QxPointPick
{
    CPoint origin;          // the canvas origin of the view, pixels
    float zoom = 1.0f;
    BOOL bShift = 0;        // Shift adds to the selection (and toggles what it hits)
    // Selects the vertex, or its control point with bControl; a pick
    // without it flags the point in this frame only.
    std::function<void(CVertexByFrame* pVertex, BOOL bControl)> select;

    BOOL bChanged = 0;      // some point changed its selection
    BOOL bSelected = 0;     // a point was selected or kept by this pick (a click keeps one)
    BOOL bAnySelected = 0;  // some point ends selected
    int nCount = 0;         // the points selected or kept
    CPoint ptLast;          // view position of the last point selected
};
