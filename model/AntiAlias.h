// CAntiAlias: flattening of quadratic Bezier segments (start, one control
// point, end) into short runs of straight pieces, measured against a
// threshold in the refined units of the anti-aliasing filler. The base of
// every per-frame vertex.
#pragma once

#include "model/PolygonPoint.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

// A flattened point.
struct FlatPoint
{
    double x;
    double y;
};

// The most points one segment flattens into (depth 4).
constexpr int kMaxFlatDepth = 4;
constexpr int kFlatBufferSize = 30;

class CAntiAlias : public CObject
{
    DECLARE_DYNAMIC(CAntiAlias)
public:
    CAntiAlias() = default;
    ~CAntiAlias() override = default;

    // Appends the points of the segment from (x0, y0) through (x1, y1) to
    // (x2, y2), without the start point and always ending with the end
    // point; at most 2^depth points.
    void Flatten(float zoom, int depth, int factor, double x0, double y0, double x1, double y1, double x2,
                 double y2, FlatPoint* points, int* count) const;
    // The same with a finer test for the first split only.
    void FlattenFine(float zoom, int depth, int factor, double x0, double y0, double x1, double y1, double x2,
                     double y2, FlatPoint* points, int* count) const;
    // Flattens the segment from current through (cx, cy) to (ex, ey) taken
    // to the nearest pixel, appends the points with the restart flag and
    // moves current to the end. The flag when any point was appended, else 0.
    int AppendFlattened(float zoom, int depth, int factor, CPoint& current, double cx, double cy, double ex,
                        double ey, int restart, PolygonPoint* buffer, int& count) const;
};
