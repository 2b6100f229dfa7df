// The bounds of an outline of straight edges are the box of its vertices'
// points, to the pixel what the walk of the shared point buffer gives (the
// control-polygon bounds walk the buffer with the same point for each
// straight vertex), under any placement; a curve still bounds its bulge,
// not only its vertices.
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"

#include <gtest/gtest.h>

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

} // namespace

TEST(OutlineBounds, StraightEdgesGiveTheBoxTheBufferWalkGives)
{
    for (const Outline& o : kOutlines) {
        SCOPED_TRACE(o.name);
        ShapeWV definition;
        ShapeWVByFrame shape;
        shape.SetParent(&definition);
        for (auto [x, y] : o.points)
            shape.AddLineVertex(x, y, FALSE);
        shape.SetVertexCount(shape.GetVertexCount() + o.emptyEntries);
        shape.SetXTranslate(o.x);
        shape.SetYTranslate(o.y);
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(p.name);
            CRect bounds, walked;
            shape.GetBounds(bounds, p.origin, p.zoom, p.scale, p.c, p.d, p.e, p.f, p.g, p.h, p.bFlag);
            shape.GetControlBounds(walked, p.origin, p.zoom, p.scale, p.c, p.d, p.e, p.f, p.g, p.h, p.bFlag);
            EXPECT_EQ(bounds, walked);
            EXPECT_GT(bounds.Width(), 0);
            EXPECT_GT(bounds.Height(), 0);
        }
    }
}

TEST(OutlineBounds, ACurveBoundsItsBulgeAndAnEmptyOutlineNothing)
{
    ShapeWV definition;
    ShapeWVByFrame shape;
    shape.SetParent(&definition);
    CRect bounds;
    shape.GetBounds(bounds, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(bounds, CRect(0, 0, 0, 0));

    // A flat line out, and a curve back whose control point lies 40 below:
    // the curve reaches about 20 below the line; the vertices alone would
    // give a box two high.
    shape.AddLineVertex(0.0f, 0.0f, FALSE);
    shape.AddLineVertex(30.0f, 0.0f, FALSE);
    shape.AddCurveVertex(0.0f, 0.0f, 15.0f, 40.0f, FALSE);
    shape.GetBounds(bounds, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_GE(bounds.bottom, 18);
    EXPECT_LE(bounds.bottom, 21);
}
