#include "tools/ShapeOutlines.h"

#include "model/Bezier.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void AddLine(NewOutline& outline, float x, float y)
{
    outline.push_back(NewOutlineVertex{0, x, y, 0.0f, 0.0f});
}

void AddCurve(NewOutline& outline, float x, float y, float cx, float cy)
{
    outline.push_back(NewOutlineVertex{1, x, y, cx, cy});
}

// The centre and radius of the circle inscribed in a square box, in whole
// canvas units (truncated toward zero), and the angle step of n corners
// (the star and polygon take 3.1416 for pi).
struct RegularFigure
{
    int cx, cy, r;
    double step;
};

RegularFigure RegularFigureOf(CPoint anchor, CPoint corner, int n)
{
    RegularFigure f;
    f.cx = static_cast<int>((corner.x + anchor.x) * 0.5);
    f.cy = static_cast<int>((corner.y + anchor.y) * 0.5);
    f.r = std::abs(static_cast<int>((corner.x - anchor.x) * 0.5));
    f.step = 360.0 / n / 180.0 * 3.1416;
    return f;
}

void Rotate(double& x, double& y, double s, double c)
{
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

// The eight curves of a circle of radius r about (cx, cy), clockwise from
// the top; each control point lies on the ray halfway between its curve's
// anchors, a little inside the point where the end tangents meet.
void AddEightCurveCircle(NewOutline& outline, int cx, int cy, int r)
{
    const double a = 22.5 * 3.1415926535 / 180.0;
    const float P = static_cast<float>(r * std::cos(a) * 1.082);
    const float S = static_cast<float>(r * std::sin(a) * 1.082);
    const float G = static_cast<float>(r) * 0.7071068f;
    const float x = static_cast<float>(cx), y = static_cast<float>(cy), R = static_cast<float>(r);
    AddCurve(outline, x, y - R, x - S, y - P);
    AddCurve(outline, x + G, y - G, x + S, y - P);
    AddCurve(outline, x + R, y, x + P, y - S);
    AddCurve(outline, x + G, y + G, x + P, y + S);
    AddCurve(outline, x, y + R, x + S, y + P);
    AddCurve(outline, x - G, y + G, x - S, y + P);
    AddCurve(outline, x - R, y, x - P, y + S);
    AddCurve(outline, x - G, y - G, x - P, y - S);
}

// Halves rounded up, in whole canvas units.
int RoundedHalf(double v)
{
    return static_cast<int>(v / 2.0 + 0.5);
}

} // namespace

CPoint QxSquareCorner(CPoint anchor, CPoint pointer)
{
    const int y1 = pointer.x + (anchor.y - anchor.x);
    const int y2 = anchor.y + anchor.x - pointer.x;
    return CPoint(pointer.x, std::abs(pointer.y - y1) < std::abs(pointer.y - y2) ? y1 : y2);
}

void QxRectangleOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    outline.clear();
    AddLine(outline, static_cast<float>(anchor.x), static_cast<float>(anchor.y));
    AddLine(outline, static_cast<float>(corner.x), static_cast<float>(anchor.y));
    AddLine(outline, static_cast<float>(corner.x), static_cast<float>(corner.y));
    AddLine(outline, static_cast<float>(anchor.x), static_cast<float>(corner.y));
}

int QxRoundedCornerRadius(CPoint anchor, CPoint corner)
{
    const int w = std::abs(anchor.x - corner.x), h = std::abs(anchor.y - corner.y);
    int r = static_cast<int>(0.06 * w);
    if (0.4 * h < r)
        r = static_cast<int>(0.4 * h);
    return r;
}

void QxRoundedRectangleOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    outline.clear();
    const int r = QxRoundedCornerRadius(anchor, corner);
    const float c = 0.95f * static_cast<float>(r);
    const float d = static_cast<float>(r) - c;
    const int sx = anchor.x < corner.x ? 1 : -1;
    const int sy = anchor.y < corner.y ? 1 : -1;
    const float ax = static_cast<float>(anchor.x), ay = static_cast<float>(anchor.y);
    const float px = static_cast<float>(corner.x), py = static_cast<float>(corner.y);
    const float rx = static_cast<float>(sx * r), ry = static_cast<float>(sy * r);
    const float dx = static_cast<float>(sx) * d, dy = static_cast<float>(sy) * d;
    AddCurve(outline, ax + rx, ay, ax + dx, ay + dy);
    AddLine(outline, px - rx, ay);
    // This corner's control lies d outside the box on x where the others
    // lie inside; at a twentieth of the radius the difference does not show.
    AddCurve(outline, px, ay + ry, px + dx, ay + dy);
    AddLine(outline, px, py - ry);
    AddCurve(outline, px - rx, py, px - dx, py - dy);
    AddLine(outline, ax + rx, py);
    AddCurve(outline, ax, py - ry, ax + dx, py - dy);
    AddLine(outline, ax, ay + ry);
}

void QxStarOutline(CPoint anchor, CPoint corner, int nPoints, NewOutline& outline)
{
    outline.clear();
    if (nPoints < 1)
        return;
    const RegularFigure f = RegularFigureOf(anchor, corner, nPoints);
    const double s = std::sin(f.step), c = std::cos(f.step);
    double ox = 0.0, oy = -f.r;
    // The inner points lie where the chords joining every other outer point
    // cross: half a step from each outer point.
    double iy = -f.r * c;
    double ix = std::tan(-f.step / 2.0) * iy;
    for (int k = 0; k < nPoints; ++k) {
        AddLine(outline, static_cast<float>(f.cx + ix), static_cast<float>(f.cy + iy));
        Rotate(ox, oy, s, c);
        AddLine(outline, static_cast<float>(f.cx + ox), static_cast<float>(f.cy + oy));
        Rotate(ix, iy, s, c);
    }
}

void QxPolygonOutline(CPoint anchor, CPoint corner, int nSides, NewOutline& outline)
{
    outline.clear();
    if (nSides < 1)
        return;
    const RegularFigure f = RegularFigureOf(anchor, corner, nSides);
    const double s = std::sin(f.step), c = std::cos(f.step);
    double vx = 0.0, vy = -f.r;
    for (int k = 0; k < nSides; ++k) {
        AddLine(outline, static_cast<float>(f.cx + vx), static_cast<float>(f.cy + vy));
        Rotate(vx, vy, s, c);
    }
}

CRect QxOrderedBox(CPoint a, CPoint b)
{
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

BOOL QxEllipseOutline(const CRect& box, NewOutline& outline, float& heightRatio, CPoint& centre)
{
    outline.clear();
    // A box without width has no height-to-width ratio, and one without
    // height would flatten the outline onto a line: neither is an ellipse.
    if (box.right <= box.left || box.bottom <= box.top)
        return 0;
    const int r = RoundedHalf(box.right - box.left);
    centre = CPoint(RoundedHalf(static_cast<double>(box.right) + box.left),
                    RoundedHalf(static_cast<double>(box.bottom) + box.top));
    heightRatio = static_cast<float>(box.bottom - box.top) / static_cast<float>(box.right - box.left);
    AddEightCurveCircle(outline, centre.x, centre.y, r);
    return 1;
}

void QxCircleSegmentsOutline(const CRect& box, NewOutline& outline)
{
    outline.clear();
    const double r = (static_cast<double>(box.right) - box.left) / 2.0;
    const double cx = (static_cast<double>(box.right) + box.left) / 2.0;
    const double cy = (static_cast<double>(box.bottom) + box.top) / 2.0;
    const int step = r > 100.0 ? 10 : 15;
    for (int angle = 0; angle < 360; angle += step) {
        const double a = angle / 180.0 * 3.1415926535;
        AddLine(outline, static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy - r * std::sin(a)));
    }
}

void QxCircleCurvesOutline(const CRect& box, float zoom, NewOutline& outline)
{
    outline.clear();
    const int w = box.right - box.left;
    const int r = RoundedHalf(w);
    const int cx = RoundedHalf(static_cast<double>(box.right) + box.left);
    const int cy = RoundedHalf(static_cast<double>(box.bottom) + box.top);
    if (20.0f * zoom > static_cast<float>(w)) {
        const float f = static_cast<float>(r) * 0.95f;
        const float x = static_cast<float>(cx), y = static_cast<float>(cy), R = static_cast<float>(r);
        AddCurve(outline, x, y - R, x - f, y - f);
        AddCurve(outline, x + R, y, x + f, y - f);
        AddCurve(outline, x, y + R, x + f, y + f);
        AddCurve(outline, x - R, y, x - f, y + f);
        return;
    }
    AddEightCurveCircle(outline, cx, cy, r);
}

void QxFitFreehandCurves(const CPoint* samples, int count, CPoint origin, float zoom, NewOutline& curves)
{
    curves.clear();
    const int runs = count / kFreehandRun;
    if (runs < 3 || !samples || zoom <= 0.0f)
        return;
    // Six of the nine samples of a run are enough to follow the hand and
    // keep the fit small.
    static constexpr int kPicked[6] = {0, 1, 3, 5, 7, 8};
    BezierPoint points[6];
    for (int run = 0; run < runs; ++run) {
        const CPoint* s = samples + run * kFreehandRun;
        for (int k = 0; k < 6; ++k) {
            points[k].x = (s[kPicked[k]].x - static_cast<double>(origin.x)) / zoom;
            points[k].y = (s[kPicked[k]].y - static_cast<double>(origin.y)) / zoom;
        }
        CCubicBezier fit;
        fit.FitCurve(points, 6, 4.0);
        // The cubic becomes one quadratic with the control point that keeps
        // its middle: 3/4 of the inner controls less 1/4 of the ends.
        const double qx = 0.75 * (fit.x1 + fit.x2) - 0.25 * (fit.x0 + fit.x3);
        const double qy = 0.75 * (fit.y1 + fit.y2) - 0.25 * (fit.y0 + fit.y3);
        curves.push_back(NewOutlineVertex{1, static_cast<float>(fit.x3), static_cast<float>(fit.y3),
                                          static_cast<float>(qx), static_cast<float>(qy)});
    }
}
