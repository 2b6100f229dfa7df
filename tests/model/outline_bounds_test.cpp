// The bounds of an outline of straight edges are the box of its vertices'
// points, to the pixel what the walk of the shared point buffer gives (the
// control-polygon bounds walk the buffer with the same point for each
// straight vertex), under any placement; a curve still bounds its bulge,
// not only its vertices. Outlines with curves give the boxes of their
// flattened points, to the pixel what the buffer's walk gave them, and an
// outline past the point limit is cut where the walk cuts it, with its
// message once.
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace {

struct Placement
{
    const char* name;
    CPoint origin;
    float zoom, scale, c, d, e, f, g, h;
    BOOL bFlag;
};

const Placement kPlacements[] = {
    {"plain", CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
    {"zoomed from an origin", CPoint(37, -12), 2.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
    {"scaled and offset", CPoint(5, 5), 1.0f, 0.75f, 1.0f, 1.0f, 0.0f, 0.0f, 3.25f, -7.5f, 0},
    {"turned", CPoint(100, 100), 1.0f, 1.0f, 0.8f, 0.8f, 0.6f, -0.6f, 0.0f, 0.0f, 0},
    {"skewed, position folded in", CPoint(0, 0), 1.5f, 1.0f, 1.0f, 1.0f, 0.3f, 0.0f, 1.5f, 2.5f, 1},
};

struct Outline
{
    const char* name;
    std::vector<std::pair<float, float>> points;
    float x, y;   // the shape's position
    int emptyEntries;   // entries left empty at the end of the list
};

const Outline kOutlines[] = {
    {"rectangle", {{0.0f, 0.0f}, {16.0f, 0.0f}, {16.0f, 16.0f}, {0.0f, 16.0f}}, 10.0f, 20.0f, 0},
    {"points on the half pixel, negative side",
     {{-0.5f, -3.5f}, {4.49f, -0.5f}, {2.5f, 7.5f}, {-9.51f, 1.0f}},
     -20.25f, 3.75f, 0},
    {"vertical line (box widened)", {{3.0f, 0.0f}, {3.0f, 40.0f}}, 0.0f, 0.0f, 0},
    {"one vertex (box widened both ways)", {{7.0f, 9.0f}}, 1.5f, 1.5f, 0},
    {"empty entries in the list", {{0.0f, 0.0f}, {12.0f, 5.0f}, {-4.0f, 9.0f}}, 6.0f, -6.0f, 2},
};

struct Vertex
{
    bool bCurve;
    float x, y, cx, cy;
    BOOL bRestart;
};

// An outline with curves and its box under each placement, as the walk of
// the shared point buffer gave it.
struct CurvedOutline
{
    const char* name;
    std::vector<Vertex> vertices;
    float x, y;   // the shape's position
    CRect expected[std::size(kPlacements)];
};

const CurvedOutline kCurvedOutlines[] = {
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

void Fill(ShapeWVByFrame& shape, const std::vector<Vertex>& vertices)
{
    for (const Vertex& v : vertices)
        if (v.bCurve)
            shape.AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            shape.AddLineVertex(v.x, v.y, v.bRestart);
}

// A shape of a definition of its own, with no vertices yet.
struct OutlineShape
{
    ShapeWV definition;
    ShapeWVByFrame shape;
    OutlineShape() { shape.SetParent(&definition); }
};

CRect BoundsOf(ShapeWVByFrame& shape, const Placement& p)
{
    CRect bounds;
    shape.GetBounds(bounds, p.origin, p.zoom, p.scale, p.c, p.d, p.e, p.f, p.g, p.h, p.bFlag);
    return bounds;
}

} // namespace

TEST(OutlineBounds, StraightEdgesGiveTheBoxTheBufferWalkGives)
{
    for (const Outline& o : kOutlines) {
        SCOPED_TRACE(o.name);
        OutlineShape outline;
        ShapeWVByFrame& shape = outline.shape;
        for (auto [x, y] : o.points)
            shape.AddLineVertex(x, y, FALSE);
        shape.SetVertexCount(shape.GetVertexCount() + o.emptyEntries);
        shape.SetXTranslate(o.x);
        shape.SetYTranslate(o.y);
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(p.name);
            const CRect bounds = BoundsOf(shape, p);
            CRect walked;
            shape.GetControlBounds(walked, p.origin, p.zoom, p.scale, p.c, p.d, p.e, p.f, p.g, p.h, p.bFlag);
            EXPECT_EQ(bounds, walked);
            EXPECT_GT(bounds.Width(), 0);
            EXPECT_GT(bounds.Height(), 0);
        }
    }
}

TEST(OutlineBounds, ACurveBoundsItsBulgeAndAnEmptyOutlineNothing)
{
    OutlineShape outline;
    ShapeWVByFrame& shape = outline.shape;
    CRect bounds = BoundsOf(shape, kPlacements[0]);
    EXPECT_EQ(bounds, CRect(0, 0, 0, 0));

    // A flat line out, and a curve back whose control point lies 40 below:
    // the curve reaches about 20 below the line; the vertices alone would
    // give a box two high.
    shape.AddLineVertex(0.0f, 0.0f, FALSE);
    shape.AddLineVertex(30.0f, 0.0f, FALSE);
    shape.AddCurveVertex(0.0f, 0.0f, 15.0f, 40.0f, FALSE);
    bounds = BoundsOf(shape, kPlacements[0]);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_GE(bounds.bottom, 18);
    EXPECT_LE(bounds.bottom, 21);
}

TEST(OutlineBounds, CurvedOutlinesGiveTheBoxesOfTheirFlattenedPoints)
{
    for (const CurvedOutline& o : kCurvedOutlines) {
        SCOPED_TRACE(o.name);
        OutlineShape outline;
        ShapeWVByFrame& shape = outline.shape;
        Fill(shape, o.vertices);
        shape.SetXTranslate(o.x);
        shape.SetYTranslate(o.y);
        for (size_t i = 0; i < std::size(kPlacements); ++i) {
            SCOPED_TRACE(kPlacements[i].name);
            EXPECT_EQ(BoundsOf(shape, kPlacements[i]), o.expected[i]);
        }
    }
}

TEST(OutlineBounds, AnOutlinePastThePointLimitIsCutWithTheMessage)
{
    // Waves one after another, each flattened into several points: the
    // limit falls a third of the way along, and the box ends there.
    OutlineShape outline;
    ShapeWVByFrame& shape = outline.shape;
    shape.AddLineVertex(0.0f, 0.0f, 0);
    for (int i = 1; i <= 2000; ++i)
        shape.AddCurveVertex(i * 10.0f, 0.0f, i * 10.0f - 5.0f, i % 2 ? 30.0f : -30.0f, 0);
    qxtest::Messages().Clear();
    const CRect bounds = BoundsOf(shape, kPlacements[0]);
    EXPECT_EQ(bounds, CRect(0, -14, 6670, 15));
    EXPECT_EQ(qxtest::Messages().Count(), 1u) << qxtest::Messages().Texts();
}
