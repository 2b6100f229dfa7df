// The entities of a DXF drawing as dxflib reads them: lines, polylines
// (their vertices, each with the bulge of the segment that leaves it), arcs
// and circles, each with its colour index (a "by layer" colour is the
// layer's).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

struct QxDxfEntity
{
    enum Kind { kLine, kPolyline, kArc, kCircle } kind = kLine;
    int color = 7;
    BOOL bClosed = FALSE;                 // polylines
    std::vector<double> points;           // x, y pairs: line ends, polyline vertices
    std::vector<double> bulges;           // polylines: one a vertex, tan(a quarter of the arc's angle)
    double cx = 0, cy = 0, radius = 0;    // arcs and circles
    double angle1 = 0, angle2 = 0;        // arcs: degrees, counter-clockwise
};

// FALSE when the file cannot be read as DXF.
BOOL QxReadDxfEntities(const CString& path, std::vector<QxDxfEntity>& entities);
