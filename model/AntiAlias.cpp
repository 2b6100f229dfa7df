#include "model/AntiAlias.h"
#include "common/Numbers.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAntiAlias, CObject)

namespace {

double Extent(double x0, double y0, double x1, double y1, double x2, double y2)
{
    const double w = std::max({x0, x1, x2}) - std::min({x0, x1, x2});
    const double h = std::max({y0, y1, y2}) - std::min({y0, y1, y2});
    return w + h;
}

// The value rounded to float precision. The rounding goes through a
// volatile float: the optimiser of g++ 12 otherwise drops the float step of
// a double-float-double conversion of the two coordinates stored together.
double ToFloatPrecision(double v)
{
    volatile float f = static_cast<float>(v);
    return static_cast<double>(f);
}

void AppendEnd(double x2, double y2, FlatPoint* points, int* count)
{
    points[*count].x = ToFloatPrecision(x2);
    points[*count].y = ToFloatPrecision(y2);
    ++*count;
}

} // namespace

void CAntiAlias::Flatten(float zoom, int depth, int factor, double x0, double y0, double x1, double y1, double x2,
                         double y2, FlatPoint* points, int* count) const
{
    if (depth > 0) {
        int step = 0;
        if (zoom > 1.0f)
            step = static_cast<int>(zoom * 4.0f);
        else
            step = factor == 1 ? 8 : 4;
        if (static_cast<double>(step) * factor <= Extent(x0, y0, x1, y1, x2, y2)) {
            const double ax = (x0 + x1) / 2, ay = (y0 + y1) / 2;
            const double bx = (x1 + x2) / 2, by = (y1 + y2) / 2;
            const double mx = (ax + bx) / 2, my = (ay + by) / 2;
            Flatten(zoom, depth - 1, factor, x0, y0, ax, ay, mx, my, points, count);
            Flatten(zoom, depth - 1, factor, mx, my, bx, by, x2, y2, points, count);
            return;
        }
    }
    AppendEnd(x2, y2, points, count);
}

void CAntiAlias::FlattenFine(float zoom, int depth, int factor, double x0, double y0, double x1, double y1,
                             double x2, double y2, FlatPoint* points, int* count) const
{
    if (depth > 0 && static_cast<double>(factor) <= Extent(x0, y0, x1, y1, x2, y2)) {
        const double ax = (x0 + x1) / 2, ay = (y0 + y1) / 2;
        const double bx = (x1 + x2) / 2, by = (y1 + y2) / 2;
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        Flatten(zoom, depth - 1, factor, x0, y0, ax, ay, mx, my, points, count);
        Flatten(zoom, depth - 1, factor, mx, my, bx, by, x2, y2, points, count);
        return;
    }
    AppendEnd(x2, y2, points, count);
}

int CAntiAlias::AppendFlattened(float zoom, int depth, int factor, CPoint& current, double cx, double cy, double ex,
                                double ey, int restart, PolygonPoint* buffer, int& count) const
{
    const int nEndX = QxSnap(ex);
    const int nEndY = QxSnap(ey);
    FlatPoint flat[kFlatBufferSize];
    int n = 0;
    Flatten(zoom, std::clamp(depth, 0, kMaxFlatDepth), factor, current.x, current.y, cx, cy, nEndX, nEndY, flat, &n);
    for (int i = 0; i < n; ++i)
        buffer[count++] = {QxSnap(flat[i].x), QxSnap(flat[i].y), restart, 1};
    current = CPoint(nEndX, nEndY);
    return n > 0 ? restart : 0;
}
