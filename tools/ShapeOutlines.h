// The outlines the box-dragging and free-hand tools build: rectangles,
// rounded rectangles, squares, stars, regular polygons, ellipses, circles of
// line segments or of curves, and the curve vertices fitted to a free-hand
// stroke. Each function only computes vertices; the tools put them into a
// new shape (tools/PrimitiveShapeTool.h, tools/FreehandTools.h).
//
// Box outlines are in the canvas view's logical coordinates (the tool turns
// them into model units with the canvas origin and the zoom as it adds
// them); the free-hand curves are already in model units.
#pragma once

#include "platform/Geometry.h"

#include <vector>

// One vertex of a new outline: a line vertex at (x, y), or a curve vertex
// whose segment is the quadratic curve from the previous vertex through the
// control point (cx, cy) to (x, y). The outline's first segment starts at
// its last vertex when the shape is closed.
struct NewOutlineVertex
{
    BOOL bCurve = 0;
    float x = 0.0f;
    float y = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
};
using NewOutline = std::vector<NewOutlineVertex>;

// The corner of a square box: the pointer's x and the y of the nearer of the
// two diagonals through the anchor (the second one on a tie).
CPoint QxSquareCorner(CPoint anchor, CPoint pointer);

// Four line vertices: the anchor, (corner x, anchor y), the corner, (anchor
// x, corner y). Also the square's outline when the corner is a square one.
void QxRectangleOutline(CPoint anchor, CPoint corner, NewOutline& outline);
// Four curved corners joined by four straight sides; the corner radius is 6 %
// of the width but at most 40 % of the height.
void QxRoundedRectangleOutline(CPoint anchor, CPoint corner, NewOutline& outline);
// The corner radius of the rounded rectangle of that box.
int QxRoundedCornerRadius(CPoint anchor, CPoint corner);
// A star of n points inscribed in the circle of the square box: 2n line
// vertices, inner and outer alternating, clockwise on the screen, the last
// one the top point.
void QxStarOutline(CPoint anchor, CPoint corner, int nPoints, NewOutline& outline);
// A regular polygon of n sides inscribed in the circle of the square box,
// from its top point clockwise on the screen.
void QxPolygonOutline(CPoint anchor, CPoint corner, int nSides, NewOutline& outline);

// The box of two canvas points, ordered.
CRect QxOrderedBox(CPoint a, CPoint b);
// The ellipse of the box: a circle of eight curves as wide as the box,
// clockwise from the top, with the factor by which its y values are then
// scaled about its centre line to give the box's height. A box without
// width or height has no ellipse: the answer is 0 and nothing is built.
BOOL QxEllipseOutline(const CRect& box, NewOutline& outline, float& heightRatio, CPoint& centre);
// The circle of the box's width as 24 line vertices (36 when the radius is
// above 100), from the rightmost point counter-clockwise on the screen.
void QxCircleSegmentsOutline(const CRect& box, NewOutline& outline);
// The circle of the box's width as curves: four when it is less than 20
// model units across at the given zoom, else the ellipse's eight.
void QxCircleCurvesOutline(const CRect& box, float zoom, NewOutline& outline);

// The free-hand fit: the samples (canvas points) in runs of nine, the
// remainder dropped; for each run one curve vertex in model units, the end
// of the cubic fitted to six of its samples with the cubic's two inner
// control points folded into the one quadratic control point. Strokes of
// fewer than three runs get no curves (the tool keeps them as lines).
constexpr int kFreehandRun = 9;
constexpr int kFreehandMinCurveSamples = 3 * kFreehandRun;
void QxFitFreehandCurves(const CPoint* samples, int count, CPoint origin, float zoom, NewOutline& curves);
