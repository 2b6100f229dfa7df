// The bounds of outlines with curves, to the pixel, under several
// placements: the boxes of their flattened points as the shared point
// buffer's walk gave them (the values below were taken from that walk), and
// an outline past the point limit cut where the walk cuts it, with its
// message once.
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Placement
{
    CPoint origin;
    float zoom, scale, c, d, e, f, g, h;
    BOOL bFlag;
};

// Plain; zoomed from an origin; scaled and offset; turned; skewed with the
// position folded in.
const Placement kPlacements[] = {
    {CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
    {CPoint(37, -12), 2.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
    {CPoint(5, 5), 1.0f, 0.75f, 1.0f, 1.0f, 0.0f, 0.0f, 3.25f, -7.5f, 0},
    {CPoint(100, 100), 1.0f, 1.0f, 0.8f, 0.8f, 0.6f, -0.6f, 0.0f, 0.0f, 0},
    {CPoint(0, 0), 1.5f, 1.0f, 1.0f, 1.0f, 0.3f, 0.0f, 1.5f, 2.5f, 1},
};
constexpr int kPlacementCount = sizeof(kPlacements) / sizeof(kPlacements[0]);

struct Vertex
{
    bool bCurve;
    float x, y, cx, cy;
    BOOL bRestart;
};

struct Outline
{
    const char* name;
    std::vector<Vertex> vertices;
    float x, y;   // the shape's position
    CRect expected[kPlacementCount];
};

const Outline kOutlines[] = {
    {"a line out and a curve back bulging below",
     {{false, 0.0f, 0.0f, 0, 0, 0}, {false, 30.0f, 0.0f, 0, 0, 0}, {true, 0.0f, 0.0f, 15.0f, 40.0f, 0}},
     0.0f,
     0.0f,
     {CRect(0, 0, 30, 20), CRect(37, -11, 112, 39), CRect(7, 0, 30, 15), CRect(97, 100, 124, 126),
      CRect(2, 4, 47, 41)}},
    {"a closed outline of curves only, the first one a curve",
     {{true, 20.0f, 0.0f, 10.0f, -15.0f, 0},
      {true, 20.0f, 20.0f, 35.0f, 10.0f, 0},
      {true, 0.0f, 20.0f, 10.0f, 33.0f, 0},
      {true, 0.0f, 0.0f, -12.0f, 10.0f, 0}},
     -5.5f,
     7.25f,
     {CRect(-10, 0, 23, 34), CRect(9, -12, 93, 72), CRect(-1, 1, 23, 26), CRect(82, 107, 113, 136),
      CRect(-14, 8, 35, 58)}},
    {"curves and lines mixed, one part restarted, on the half pixel",
     {{false, -0.5f, -3.5f, 0, 0, 0},
      {true, 12.5f, 4.5f, 14.5f, -9.5f, 0},
      {false, 2.5f, 7.5f, 0, 0, 0},
      {false, 40.0f, 40.0f, 0, 0, 1},
      {true, 60.5f, 41.5f, 50.0f, 70.0f, 0}},
     3.5f,
     -2.5f,
     {CRect(3, -6, 64, 54), CRect(44, -30, 196, 121), CRect(10, -5, 56, 39), CRect(100, 95, 126, 173),
      CRect(7, -2, 98, 108)}},
    {"a curve too small to flatten",
     {{false, 4.0f, 4.0f, 0, 0, 0}, {true, 5.0f, 4.0f, 4.5f, 4.5f, 0}},
     0.0f,
     0.0f,
     {CRect(4, 3, 5, 5), CRect(47, -1, 50, 0), CRect(10, 1, 11, 3), CRect(101, 105, 102, 107),
      CRect(8, 12, 10, 13)}},
};

CRect BoundsOf(ShapeWVByFrame& shape, const Placement& p)
{
    CRect bounds;
    shape.GetBounds(bounds, p.origin, p.zoom, p.scale, p.c, p.d, p.e, p.f, p.g, p.h, p.bFlag);
    return bounds;
}

void Fill(ShapeWVByFrame& shape, const std::vector<Vertex>& vertices)
{
    for (const Vertex& v : vertices)
        if (v.bCurve)
            shape.AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            shape.AddLineVertex(v.x, v.y, v.bRestart);
}

} // namespace

TEST(CurveBounds, CurvedOutlinesGiveTheBoxesOfTheirFlattenedPoints)
{
    for (const Outline& o : kOutlines) {
        SCOPED_TRACE(o.name);
        ShapeWV definition;
        ShapeWVByFrame shape;
        shape.SetParent(&definition);
        Fill(shape, o.vertices);
        shape.SetXTranslate(o.x);
        shape.SetYTranslate(o.y);
        for (int i = 0; i < kPlacementCount; ++i) {
            SCOPED_TRACE(i);
            const CRect bounds = BoundsOf(shape, kPlacements[i]);
            EXPECT_EQ(bounds, o.expected[i]);
        }
    }
}

TEST(CurveBounds, AnOutlinePastThePointLimitIsCutWithTheMessage)
{
    // Waves one after another, each flattened into several points: the
    // limit falls a third of the way along, and the box ends there.
    ShapeWV definition;
    ShapeWVByFrame shape;
    shape.SetParent(&definition);
    shape.AddLineVertex(0.0f, 0.0f, 0);
    for (int i = 1; i <= 2000; ++i)
        shape.AddCurveVertex(i * 10.0f, 0.0f, i * 10.0f - 5.0f, i % 2 ? 30.0f : -30.0f, 0);
    qxtest::Messages().Clear();
    const CRect bounds = BoundsOf(shape, kPlacements[0]);
    EXPECT_EQ(bounds, CRect(0, -14, 6670, 15));
    EXPECT_EQ(qxtest::Messages().Count(), 1u) << qxtest::Messages().Texts();
}
