// The outlines of the box-dragging tools and the curve fit of the free-hand
// tools, computed on their own: vertex counts, turning direction, the corner
// radius and control offsets of the rounded rectangle, the star's inner
// points, the limits between the circle variants and the refusal of boxes
// that have no ellipse.
#include "tools/ShapeOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Twice the signed area in screen coordinates (y down): positive when the
// outline turns clockwise on the screen.
double ScreenTurn(const NewOutline& o)
{
    double a = 0.0;
    for (size_t i = 0; i < o.size(); ++i) {
        const NewOutlineVertex& p = o[i];
        const NewOutlineVertex& q = o[(i + 1) % o.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a;
}

int CurveCount(const NewOutline& o)
{
    int n = 0;
    for (const NewOutlineVertex& v : o)
        n += v.bCurve ? 1 : 0;
    return n;
}

TEST(SquareCorner, TakesThePointersXAndTheNearerDiagonal)
{
    struct Case
    {
        CPoint anchor, pointer, expected;
    } cases[] = {
        {{10, 10}, {50, 40}, {50, 50}},    // nearer the falling diagonal
        {{10, 10}, {50, -20}, {50, -30}},  // nearer the rising diagonal
        {{10, 10}, {-30, 40}, {-30, 50}},  // to the left and down
        {{0, 0}, {10, 0}, {10, -10}},      // exactly between: the second diagonal
    };
    for (const Case& c : cases) {
        const CPoint q = QxSquareCorner(c.anchor, c.pointer);
        EXPECT_EQ(c.expected.x, q.x);
        EXPECT_EQ(c.expected.y, q.y) << "pointer " << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(RectangleOutline, FollowsTheDragDirection)
{
    NewOutline forward, backward;
    QxRectangleOutline(CPoint(10, 10), CPoint(110, 60), forward);
    QxRectangleOutline(CPoint(110, 60), CPoint(10, 10), backward);
    ASSERT_EQ(4u, forward.size());
    ASSERT_EQ(4u, backward.size());
    const float expected[4][2] = {{10, 10}, {110, 10}, {110, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(forward[i].bCurve);
        EXPECT_EQ(expected[i][0], forward[i].x);
        EXPECT_EQ(expected[i][1], forward[i].y);
    }
    EXPECT_EQ(110.0f, backward[0].x);
    EXPECT_EQ(60.0f, backward[0].y);
    // Same box, same turn: both go anchor, then along x first.
    EXPECT_GT(ScreenTurn(forward), 0.0);
    EXPECT_GT(ScreenTurn(backward), 0.0);
    QxRectangleOutline(CPoint(110, 10), CPoint(10, 60), backward);
    EXPECT_LT(ScreenTurn(backward), 0.0);
}

TEST(RoundedRectangleOutline, RadiusIsAShareOfTheWidthLimitedByTheHeight)
{
    struct Case
    {
        int w, h, radius;
    } cases[] = {
        {110, 110, 6},  // 6.6 truncated
        {110, 12, 4},   // the height limit, 4.8 truncated
        {16, 100, 0},   // too narrow for a corner
        {1000, 5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.radius, QxRoundedCornerRadius(CPoint(0, 0), CPoint(c.w, c.h))) << c.w << "x" << c.h;
}

TEST(RoundedRectangleOutline, CornerControlsFollowTheDragDirection)
{
    // 110 x 110: r = 6, control offset d = 6 - 0.95 * 6 = 0.3.
    const float d = 6.0f - 0.95f * 6.0f;
    struct Case
    {
        CPoint a, p;
        // vertex 1 and its control; vertex 3's control
        float x1, y1, cx1, cy1, cx3, cy3;
    } cases[] = {
        {{0, 0}, {110, 110}, 6, 0, d, d, 110 + d, d},
        {{110, 110}, {0, 0}, 104, 110, 110 - d, 110 - d, -d, 110 - d},
    };
    for (const Case& c : cases) {
        NewOutline o;
        QxRoundedRectangleOutline(c.a, c.p, o);
        ASSERT_EQ(8u, o.size());
        EXPECT_EQ(4, CurveCount(o));
        for (size_t i = 0; i < o.size(); ++i)
            EXPECT_EQ(i % 2 == 0, static_cast<bool>(o[i].bCurve)) << i;
        EXPECT_FLOAT_EQ(c.x1, o[0].x);
        EXPECT_FLOAT_EQ(c.y1, o[0].y);
        EXPECT_FLOAT_EQ(c.cx1, o[0].cx);
        EXPECT_FLOAT_EQ(c.cy1, o[0].cy);
        EXPECT_FLOAT_EQ(c.cx3, o[2].cx);
        EXPECT_FLOAT_EQ(c.cy3, o[2].cy);
    }
}

TEST(StarAndPolygonOutline, CountsTurnAndRadii)
{
    // A square box 200 across: centre (100, 100), radius 100.
    const CPoint a(0, 0), q(200, 200);
    for (int n : {5, 7, 20}) {
        NewOutline star, polygon;
        QxStarOutline(a, q, n, star);
        QxPolygonOutline(a, q, n, polygon);
        ASSERT_EQ(static_cast<size_t>(2 * n), star.size());
        ASSERT_EQ(static_cast<size_t>(n), polygon.size());
        EXPECT_EQ(0, CurveCount(star));
        EXPECT_GT(ScreenTurn(star), 0.0) << n;
        EXPECT_GT(ScreenTurn(polygon), 0.0) << n;
        // The star ends and the polygon starts on the top point.
        // (The figures take 3.1416 for pi: a full turn ends a hair off.)
        EXPECT_NEAR(100.0, star.back().x, 0.01);
        EXPECT_NEAR(0.0, star.back().y, 0.01);
        EXPECT_NEAR(100.0, polygon.front().x, 0.01);
        EXPECT_NEAR(0.0, polygon.front().y, 0.01);
        // The first inner point lies just right of the top.
        EXPECT_GT(star.front().x, 100.0f);
        // Every outer point on the circle; every inner one where the chords
        // joining every other outer point cross.
        const double t = 2.0 * 3.1416 / n;
        const double inner = 100.0 * std::cos(t) / std::cos(t / 2.0);
        for (size_t i = 0; i < star.size(); ++i) {
            const double r = std::hypot(star[i].x - 100.0, star[i].y - 100.0);
            EXPECT_NEAR(i % 2 ? 100.0 : inner, r, 0.01) << n << " point " << i;
        }
    }
    NewOutline five;
    QxStarOutline(a, q, 5, five);
    EXPECT_NEAR(38.2, std::hypot(five[0].x - 100.0, five[0].y - 100.0), 0.05);
}

TEST(EllipseOutline, EightCurvesAsWideAsTheBoxAndTheHeightRatio)
{
    NewOutline o;
    float ratio = 0.0f;
    CPoint centre;
    ASSERT_TRUE(QxEllipseOutline(CRect(0, 0, 200, 100), o, ratio, centre));
    ASSERT_EQ(8u, o.size());
    EXPECT_EQ(8, CurveCount(o));
    EXPECT_FLOAT_EQ(0.5f, ratio);
    EXPECT_EQ(100, centre.x);
    EXPECT_EQ(50, centre.y);
    // Radius 100: the top, right, bottom and left anchors.
    EXPECT_FLOAT_EQ(100.0f, o[0].x);
    EXPECT_FLOAT_EQ(-50.0f, o[0].y);
    EXPECT_FLOAT_EQ(200.0f, o[2].x);
    EXPECT_FLOAT_EQ(150.0f, o[4].y);
    EXPECT_FLOAT_EQ(0.0f, o[6].x);
    EXPECT_GT(ScreenTurn(o), 0.0);
    // Every control point at 1.082 r from the centre.
    for (const NewOutlineVertex& v : o)
        EXPECT_NEAR(108.2, std::hypot(v.cx - 100.0, v.cy - 50.0), 1e-3);
}

TEST(EllipseOutline, BoxWithoutWidthOrHeightIsRefused)
{
    const CRect boxes[] = {CRect(50, 10, 50, 80), CRect(10, 40, 90, 40), CRect(5, 5, 5, 5)};
    for (const CRect& box : boxes) {
        NewOutline o(3);
        float ratio = 7.0f;
        CPoint centre;
        EXPECT_FALSE(QxEllipseOutline(box, o, ratio, centre));
        EXPECT_TRUE(o.empty());
    }
}

TEST(CircleOutlines, SegmentAndCurveCountsChangeAtTheirLimits)
{
    struct Case
    {
        const char* what;
        CRect box;
        float zoom;
        bool curves;
        size_t count;
    } cases[] = {
        {"radius 100", CRect(0, 0, 200, 200), 1.0f, false, 24},
        {"radius 100.5", CRect(0, 0, 201, 201), 1.0f, false, 36},
        {"19 across", CRect(0, 0, 19, 19), 1.0f, true, 4},
        {"20 across", CRect(0, 0, 20, 20), 1.0f, true, 8},
        {"39 across at zoom 2", CRect(0, 0, 39, 39), 2.0f, true, 4},
        {"40 across at zoom 2", CRect(0, 0, 40, 40), 2.0f, true, 8},
    };
    for (const Case& c : cases) {
        NewOutline o;
        if (c.curves)
            QxCircleCurvesOutline(c.box, c.zoom, o);
        else
            QxCircleSegmentsOutline(c.box, o);
        EXPECT_EQ(c.count, o.size()) << c.what;
        EXPECT_EQ(c.curves ? static_cast<int>(c.count) : 0, CurveCount(o)) << c.what;
    }
    // The segments start at the rightmost point and turn counter-clockwise
    // on the screen; the curves start at the top and turn clockwise.
    NewOutline segments, curves;
    QxCircleSegmentsOutline(CRect(0, 0, 200, 200), segments);
    QxCircleCurvesOutline(CRect(0, 0, 200, 200), 1.0f, curves);
    EXPECT_FLOAT_EQ(200.0f, segments[0].x);
    EXPECT_FLOAT_EQ(100.0f, segments[0].y);
    EXPECT_LT(ScreenTurn(segments), 0.0);
    EXPECT_FLOAT_EQ(0.0f, curves[0].y);
    EXPECT_GT(ScreenTurn(curves), 0.0);
}

// Samples of a free-hand stroke along a parabola, as canvas points.
std::vector<CPoint> Parabola(int count)
{
    std::vector<CPoint> s;
    for (int i = 0; i < count; ++i)
        s.push_back(CPoint(20 + 6 * i, 300 - (i * (count - i)) / 2));
    return s;
}

double DistanceToPolyline(double x, double y, const CPoint* p, int n)
{
    double best = 1e300;
    for (int i = 0; i + 1 < n; ++i) {
        const double ax = p[i].x, ay = p[i].y, dx = p[i + 1].x - ax, dy = p[i + 1].y - ay;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

TEST(FreehandFit, OneCurvePerRunOfNineEndingOnTheRunsLastSample)
{
    struct Case
    {
        int samples;
        size_t curves;
    } cases[] = {{26, 0}, {27, 3}, {35, 3}, {36, 4}, {90, 10}};
    const CPoint origin(20, 10);
    const float zoom = 2.0f;
    for (const Case& c : cases) {
        const std::vector<CPoint> s = Parabola(c.samples);
        NewOutline curves;
        QxFitFreehandCurves(s.data(), c.samples, origin, zoom, curves);
        ASSERT_EQ(c.curves, curves.size()) << c.samples;
        for (size_t k = 0; k < curves.size(); ++k) {
            const CPoint& end = s[k * 9 + 8];
            EXPECT_TRUE(curves[k].bCurve);
            EXPECT_NEAR((end.x - origin.x) / zoom, curves[k].x, 1e-3) << c.samples << " curve " << k;
            EXPECT_NEAR((end.y - origin.y) / zoom, curves[k].y, 1e-3) << c.samples << " curve " << k;
            EXPECT_TRUE(std::isfinite(curves[k].cx) && std::isfinite(curves[k].cy));
        }
    }
}

TEST(FreehandFit, QuadraticFollowsTheStroke)
{
    // On a straight stroke the control point lies on the line, between the
    // run's ends; on a curved one the quadratic's middle stays near the
    // middle sample.
    std::vector<CPoint> line;
    for (int i = 0; i < 27; ++i)
        line.push_back(CPoint(10 + 4 * i, 20 + 2 * i));
    NewOutline curves;
    QxFitFreehandCurves(line.data(), 27, CPoint(0, 0), 1.0f, curves);
    ASSERT_EQ(3u, curves.size());
    for (const NewOutlineVertex& v : curves) {
        EXPECT_NEAR(20.0 + (v.cx - 10.0) / 2.0, v.cy, 1e-3);
        EXPECT_LT(v.cx, v.x);
    }
    const std::vector<CPoint> s = Parabola(27);
    QxFitFreehandCurves(s.data(), 27, CPoint(0, 0), 1.0f, curves);
    ASSERT_EQ(3u, curves.size());
    for (size_t k = 0; k < 3; ++k) {
        // Points of the quadratic from the run's first sample stay within
        // a few units of the stroke's polyline.
        const CPoint& p0 = s[k * 9];
        for (double u : {0.25, 0.5, 0.75}) {
            const double w0 = (1 - u) * (1 - u), w1 = 2 * u * (1 - u), w2 = u * u;
            const double x = w0 * p0.x + w1 * curves[k].cx + w2 * curves[k].x;
            const double y = w0 * p0.y + w1 * curves[k].cy + w2 * curves[k].y;
            EXPECT_LT(DistanceToPolyline(x, y, s.data() + k * 9, 9), 3.0) << "run " << k << " at " << u;
        }
    }
}

} // namespace
