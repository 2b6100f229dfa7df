// The aliased, even-odd fill of an outline of whole-pixel points in one
// plain colour, written straight to a surface's words a scan line at a
// time. It paints exactly the pixels the device context's polygon paints
// (CDC::Polygon in its default alternate mode with no pen): a pixel is
// filled when its centre lies inside, with the same fixed-point stepping of
// the edges, the same ties on edges and vertices and the same clipping at
// the surface's sides, so that either may paint a picture.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <functional>

class CDibSurface;

// Whether the outline is one this fill paints as the context does: every
// point within kAliasedFillReach of the origin. Past that the context cuts
// the outline down before it fills it, and the caller leaves it to the
// context.
constexpr int kAliasedFillReach = 1 << 21;
bool QxAliasedFillFits(const POINT* pPoints, int nPoints);

// Fills the outline into the rows the surface writes (its band's), with
// the colour's word as the context writes it. Points in surface pixels.
void QxAliasedFill(CDibSurface& surface, const POINT* pPoints, int nPoints, COLORREF cr);

// The same pixels as spans, for a fill of another kind: run(row, x1, x2)
// for the pixels x1 .. x2 - 1 of each row of the surface's band, x2 > x1.
// pStarts (or null) flags the points that start an outline of their own,
// with no edge from the point before them.
void QxAliasedSpans(const CDibSurface& surface, const POINT* pPoints, const bool* pStarts, int nPoints,
                    const std::function<void(int, int, int)>& run);
// The same spans over a raster of nWidth x nHeight pixels, all its rows
// (the clip mask's).
void QxAliasedSpansIn(int nWidth, int nHeight, const POINT* pPoints, const bool* pStarts, int nPoints,
                      const std::function<void(int, int, int)>& run);
