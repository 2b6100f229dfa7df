// Geometry and hit testing of drawn outlines: bounds, extents, inside tests,
// vertex, control-point and segment hits, the point buffer limit, alignment
// and the effect values of a frame.
#include "model/ShapeWVByFrame.h"
#include "support/MessageLog.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

using qxtest::DrawnShape;
using qxtest::Messages;

namespace {

// Rectangles are compared as text so that a failed check prints all four edges.
std::string Str(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
           + std::to_string(r.bottom);
}

// Passes neutral values for the remaining placement arguments, so the box depends on the outline,
// the zoom and the origin alone.
CRect Bounds(ShapeByFrame& s, float zoom = 1.0f, CPoint origin = CPoint(0, 0))
{
    CRect r;
    s.GetBounds(r, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

class ShapeGeometryTest : public ::testing::Test
{
protected:
    // The handle size is static and shared by all shapes, so each test sets it again. The hit
    // table depends on the value: around vertex 1 at x = 110, a point at 113 hits and one at 114
    // misses, while around vertex 0 at (10, 20) the point (6, 16) still hits. The range is from -4
    // up to but not including +4.
    void SetUp() override { ShapeByFrame::SetHandleHalfSize(4); }
};

TEST_F(ShapeGeometryTest, BoundsOfTheDrawnKinds)
{
    DrawnShape rect = qxtest::MakeRectangle();
    DrawnShape ellipse = qxtest::MakeEllipse();
    DrawnShape star = qxtest::MakeStar();
    DrawnShape line = qxtest::MakeFreeHand();
    EXPECT_EQ(Str(Bounds(*rect.shape)), Str(CRect(10, 20, 110, 70)));
    // View coordinates are origin + zoom * canvas: 5 + 2 * 10 = 25 on the left and 5 + 2 * 110 =
    // 225 on the right.
    EXPECT_EQ(Str(Bounds(*rect.shape, 2.0f, CPoint(5, 5))), Str(CRect(25, 45, 225, 145)));
    EXPECT_EQ(Str(Bounds(*ellipse.shape)), Str(CRect(200, 0, 300, 100)));
    EXPECT_EQ(Str(Bounds(*star.shape)), Str(CRect(2, 0, 98, 90)));
    // The box follows the curve and not its control point: the control point is hit at y = -20 in
    // the table below, but the top is -9.
    EXPECT_EQ(Str(Bounds(*line.shape)), Str(CRect(0, -9, 80, 10)));

    CRect control;
    // The control points of the ellipse lie on the corners of its box, so this box equals the one
    // of the curve.
    ellipse.shape->GetControlBounds(control, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(Str(control), Str(CRect(200, 0, 300, 100)));

    // The flag adds the translation to the vertex offset instead.
    CRect flagged;
    rect.shape->GetBounds(flagged, CPoint(0, 0), 2.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 1);
    EXPECT_EQ(Str(flagged), Str(CRect(20, 40, 220, 140)));

    float l, t, r, b;
    rect.shape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(l, 10.0f);
    EXPECT_FLOAT_EQ(b, 70.0f);
}

TEST_F(ShapeGeometryTest, AFlatShapeGetsBoundsTwoUnitsWide)
{
    DrawnShape d = qxtest::MakeDrawnShape(0, 0, 0.0f, 0.0f);
    d.shape->AddLineVertex(5, 0, 0);
    d.shape->AddLineVertex(5, 30, 0);
    // Both points have x = 5. The integer box is widened by one on each side to 4 and 6, so that
    // it has a width, while the float bounds below keep the true value 5 on both sides.
    EXPECT_EQ(Str(Bounds(*d.shape)), Str(CRect(4, 0, 6, 30)));
    float l, t, r, b;
    d.shape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(l, 5.0f);
    EXPECT_FLOAT_EQ(r, 5.0f);
}

TEST_F(ShapeGeometryTest, ExtentsOfVerticesAndOfAnEmptyShape)
{
    DrawnShape rect = qxtest::MakeRectangle();
    float least, greatest;
    // Extents include the shape's position: local x runs from 0 to 100, the extent from 10 to 110.
    rect.shape->GetXExtent(least, greatest);
    EXPECT_FLOAT_EQ(least, 10.0f);
    EXPECT_FLOAT_EQ(greatest, 110.0f);
    rect.shape->GetYExtent(least, greatest);
    EXPECT_FLOAT_EQ(least, 20.0f);
    EXPECT_FLOAT_EQ(greatest, 70.0f);

    DrawnShape empty = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    empty.shape->GetXExtent(least, greatest);
    // With no vertices the start values of the search come back unchanged. The least is then
    // greater than the greatest, which a caller has to expect for an empty shape.
    EXPECT_FLOAT_EQ(least, 50000.0f);
    EXPECT_FLOAT_EQ(greatest, -50000.0f);
}

// One point with the expected answers of the four hit tests. An index of -1 stands for no hit.
// Segment i ends at vertex i, so segment 0 is the closing one, from the last vertex back to vertex
// 0.
struct HitCase
{
    const char* shape;   // "rect", "ellipse", "star", "line", "filled line"
    CPoint point;
    BOOL inside;
    int vertex;
    int control;
    int segment;
};

TEST_F(ShapeGeometryTest, HitTestsAtZoomOne)
{
    const HitCase cases[] = {
        // Rectangle (10, 20)-(110, 70).
        {"rect", CPoint(60, 45), 1, -1, -1, -1},
        {"rect", CPoint(5, 5), 0, -1, -1, -1},
        {"rect", CPoint(110, 20), 0, 1, -1, 2},   // right and bottom edges are outside
        {"rect", CPoint(113, 23), 0, 1, -1, -1},
        {"rect", CPoint(114, 20), 0, -1, -1, -1},
        {"rect", CPoint(6, 16), 0, 0, -1, -1},
        {"rect", CPoint(60, 17), 0, -1, -1, 1},   // 3 above the top edge: hit
        {"rect", CPoint(60, 23), 1, -1, -1, -1},  // 3 below it: not
        {"rect", CPoint(60, 67), 1, -1, -1, 3},
        {"rect", CPoint(10, 45), 1, -1, -1, 0},   // the closing segment
        // Ellipse in (200, 0)-(300, 100), control points on the corners.
        {"ellipse", CPoint(250, 50), 1, -1, -1, -1},
        {"ellipse", CPoint(202, 2), 0, -1, 0, -1},
        {"ellipse", CPoint(300, 0), 0, -1, 1, -1},
        {"ellipse", CPoint(250, 0), 0, 0, -1, 1},
        // Star about (50, 50).
        {"star", CPoint(50, 50), 1, -1, -1, -1},
        {"star", CPoint(50, 10), 1, -1, -1, 1},    // near both edges of the spike
        {"star", CPoint(50, 30), 1, -1, -1, -1},
        {"star", CPoint(70, 10), 0, -1, -1, -1},
        {"star", CPoint(50, 1), 1, 0, -1, 1},
        // Open, unfilled line: only near its segments, never the closing one.
        {"line", CPoint(20, -10), 1, -1, -1, 1},
        {"line", CPoint(20, -20), 0, -1, 1, -1},
        {"line", CPoint(60, -2), 0, -1, -1, -1},
        {"line", CPoint(40, 30), 0, -1, -1, -1},
        // The same line filled: inside as if closed.
        {"filled line", CPoint(20, -5), 1, -1, -1, 1},
        {"filled line", CPoint(20, 5), 0, -1, -1, -1},
    };
    DrawnShape rect = qxtest::MakeRectangle();
    DrawnShape ellipse = qxtest::MakeEllipse();
    DrawnShape star = qxtest::MakeStar();
    DrawnShape line = qxtest::MakeFreeHand();
    DrawnShape filled = qxtest::MakeFreeHand();
    // Filling is the sole difference from the line above. The outline stays open, yet the inside
    // test now treats it as an area.
    filled.shape->m_bFill = 1;
    for (const HitCase& c : cases) {
        const std::string kind = c.shape;
        // A shape name that matches none of the four comparisons falls through to the filled line,
        // so a mistyped name in the table would test the wrong shape without an error.
        NSidedByFrame* s = kind == "rect" ? rect.shape.get()
                           : kind == "ellipse" ? ellipse.shape.get()
                           : kind == "star" ? star.shape.get()
                           : kind == "line" ? line.shape.get() : filled.shape.get();
        const CPoint origin(0, 0);
        SCOPED_TRACE(kind + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(s->ContainsPoint(c.point, origin, 1.0f), c.inside);
        EXPECT_EQ(s->HitVertex(c.point, origin, 1.0f), c.vertex);
        EXPECT_EQ(s->HitControlPoint(c.point, origin, 1.0f), c.control);
        // For the filled line a segment of -1 means that the result is not checked. For the other
        // shapes it demands a miss.
        if (c.segment >= 0 || kind != "filled line") {
            EXPECT_EQ(s->HitSegment(c.point, origin, 1.0f), c.segment);
        }
    }
}

TEST_F(ShapeGeometryTest, TheClosingSegmentCountsOnlyForAClosedOutline)
{
    DrawnShape line = qxtest::MakeFreeHand();
    EXPECT_EQ(line.shape->HitSegment(CPoint(60, -2), CPoint(0, 0), 1.0f), -1);
    // The point is the same before and after. Closing the outline is what makes the stretch from
    // the last vertex to vertex 0 a segment that can be hit.
    line.shape->CloseOutline();
    EXPECT_EQ(line.shape->HitSegment(CPoint(60, -2), CPoint(0, 0), 1.0f), 0);
}

TEST_F(ShapeGeometryTest, HitsScaleWithZoomAndOrigin)
{
    DrawnShape rect = qxtest::MakeRectangle();
    const CPoint origin(100, 50);
    // Vertex 2 at zoom 2: 100 + 2 * 100 + 20 = 320, 50 + 2 * 50 + 40 = 190.
    EXPECT_EQ(rect.shape->HitVertex(CPoint(320, 190), origin, 2.0f), 2);
    EXPECT_TRUE(rect.shape->ContainsPoint(CPoint(200, 120), origin, 2.0f));
    // The point (60, 45) is inside at zoom 1 with no origin. Here the rectangle covers (120, 90)
    // to (320, 190), so it is outside.
    EXPECT_FALSE(rect.shape->ContainsPoint(CPoint(60, 45), origin, 2.0f));
}

TEST_F(ShapeGeometryTest, TooManyPointsStopsAtTheLimitWithOneMessage)
{
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    for (int i = 0; i < kMaxOutlinePoints; ++i)
        d.shape->AddLineVertex(static_cast<float>(i % 100), static_cast<float>(i / 100), 0);
    // The points before it fill the limit exactly, in rows of 100. This one is too many, and its
    // far position would blow up the box if it were taken in.
    d.shape->AddLineVertex(100000.0f, 100000.0f, 0);
    // The bottom edge is the last row, i / 100, so the expected 39 depends on kMaxOutlinePoints
    // and has to follow a change of it.
    EXPECT_EQ(Str(Bounds(*d.shape)), Str(CRect(0, 0, 99, 39)));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Too many points");
}

TEST_F(ShapeGeometryTest, ACurveStartedBelowTheLimitStaysInsideTheBuffer)
{
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    // One place below the limit is left, so the first curve may still start. Its 8 points then run
    // 7 past the limit, which the buffer needs room for. The second curve finds the limit passed.
    for (int i = 0; i < kMaxOutlinePoints - 1; ++i)
        d.shape->AddLineVertex(0.0f, 0.0f, 0);
    // Each large curve flattens into 8 points at depth 3.
    d.shape->AddCurveVertex(1000.0f, 0.0f, 500.0f, 800.0f, 0);
    d.shape->AddCurveVertex(2000.0f, 0.0f, 1500.0f, 800.0f, 0);
    const CRect r = Bounds(*d.shape);
    EXPECT_EQ(r.right, 1000);   // the first curve is in, the second is cut
    // The cut is reported once for the walk, however many points are left out.
    EXPECT_EQ(Messages().Count(), 1u);
}

TEST_F(ShapeGeometryTest, AlignmentMovesOnlySelectedEditableShapes)
{
    DrawnShape rect = qxtest::MakeRectangle();
    // An unselected shape is left alone and returns 0, so the results can be added up to the
    // number of shapes moved.
    EXPECT_EQ(rect.shape->AlignLeft(0.0f), 0);
    rect.shape->Select();
    int counter = 0;
    // The call returns 1 and also adds 1 to the counter passed in, which is why the counter must
    // start at 0.
    EXPECT_EQ(rect.shape->CountSelectedEditable(&counter), 1);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(rect.shape->AlignLeft(0.0f), 1);
    EXPECT_FLOAT_EQ(rect.shape->GetX(), 0.0f);
    EXPECT_EQ(rect.shape->AlignCenterY(100.0f), 1);
    // The rectangle is 50 high, so centring on y = 100 puts its edges at 75 and 125.
    EXPECT_EQ(Bounds(*rect.shape).CenterPoint().y, 100);
    rect.definition->m_bLocked = 1;
    // The shape is still selected; the lock alone makes it refuse the move.
    EXPECT_EQ(rect.shape->MoveIfSelected(5.0f, 5.0f), 0);
}

TEST_F(ShapeGeometryTest, EffectValuesWithoutEffectsChangeNothing)
{
    DrawnShape rect = qxtest::MakeRectangle();
    // These variables are read as well as written by the call, so they need their neutral values
    // and the shape's position before it.
    float scale = 1, sx = 1, sy = 1, k0 = 0, k1 = 0, x = 10, y = 20, dx = 0, dy = 0;
    rect.shape->GetEffectValues(&scale, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, rect.definition.get(), 0, 0,
                                kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, 0, 0, kUnsetInt,
                                kUnsetInt);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);

    CRect effect;
    // A false result means that no effect applies, but the rectangle is filled all the same, with
    // the plain bounds of the shape.
    EXPECT_FALSE(rect.shape->GetEffectBounds(effect, CPoint(0, 0), 1.0f, kUnsetFloat, kUnsetFloat, kUnsetFloat,
                                             kUnsetFloat, kUnsetFloat, 0, 0, kUnsetInt, kUnsetInt));
    EXPECT_EQ(Str(effect), Str(CRect(10, 20, 110, 70)));
}

TEST_F(ShapeGeometryTest, ForcedEffectValues)
{
    DrawnShape rect = qxtest::MakeRectangle();
    // A forced skew of 0 counts as a rotation: the position becomes the
    // centre of the bounds (60, 45), dx and dy the offset from it.
    float scale = 1, sx = 1, sy = 1, k0 = 0, k1 = 0, x = 10, y = 20, dx = 0, dy = 0;
    rect.shape->GetEffectValues(&scale, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, rect.definition.get(), 0, 0,
                                kUnsetFloat, kUnsetFloat, kUnsetFloat, 0.0f, kUnsetFloat, 0, 0, kUnsetInt, kUnsetInt);
    EXPECT_FLOAT_EQ(x, 60.0f);
    EXPECT_FLOAT_EQ(y, 45.0f);
    // The offset leads from the new position back to the old one: 10 - 60 = -50 and 20 - 45 = -25.
    EXPECT_FLOAT_EQ(dx, -50.0f);
    EXPECT_FLOAT_EQ(dy, -25.0f);

    // A forced scale of 0.5 about a given centre (0, 0): x = 10 * 0.5, then
    // divided by the scale.
    scale = 1, sx = 1, sy = 1, k0 = 0, k1 = 0, x = 10, y = 20;
    rect.shape->GetEffectValues(&scale, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, rect.definition.get(), 0, 0, 0.5f,
                                kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, 0, 0, 0, 0);
    // Scaling about 0 gives 5, and 5 / 0.5 is 10 again, so the stored position looks unchanged
    // although the scale was applied.
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);

    // A scale of 0 is raised to 0.01 before the division.
    scale = 1, x = 10, y = 20;
    rect.shape->GetEffectValues(&scale, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, rect.definition.get(), 0, 0, 0.0f,
                                kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, 0, 0, 100, 100);
    EXPECT_FLOAT_EQ(scale, 0.01f);
    // The position is scaled with the 0 itself and collapses onto the centre 100, and 100 / 0.01
    // is 10000. Raising the scale earlier would give 99.1 / 0.01 = 9910, so the order matters.
    EXPECT_NEAR(x, 10000.0f, 0.5f);
}

} // namespace

// The outline walk into the shared buffer, and the box folded vertex by
// vertex without it, from the same start under the same placement.
class OutlineProbe : public NSidedByFrame
{
public:
    using NSidedByFrame::NSidedByFrame;
    // The walk leaves its points in the shared buffer, and the box is taken from them at once,
    // before another walk can overwrite them.
    CRect WalkedBox(CPoint start, CPoint origin, CPoint offset, float zoom, float c, float d, float e, float f,
                    float g, float h)
    {
        return BoxOfPoints(EmitOutline(3, start, origin, offset, zoom, c, d, e, f, g, h, 0));
    }
    // Takes the same arguments in the same order as WalkedBox, so that a difference between the
    // two boxes can come only from the way they are computed.
    CRect FoldedBox(CPoint start, CPoint origin, CPoint offset, float zoom, float c, float d, float e, float f,
                    float g, float h)
    {
        return BoxOfOutline(start, origin, offset, zoom, c, d, e, f, g, h);
    }
};

// The box the bounds and the gradient fills take is the box of the
// outline's walk, for lines, curves after lines and before them, a lone
// point, under zooms, scales, turns and offsets that put points on or near
// half a pixel.
TEST_F(ShapeGeometryTest, TheOutlineBoxIsTheBoxOfItsWalk)
{
    struct Vertex
    {
        bool bCurve;
        // The entries for lines leave out cx and cy, which are then zero and are not read.
        float x, y, cx, cy;
    };
    struct Outline
    {
        const char* name;
        std::vector<Vertex> vertices;
    };
    const Outline outlines[] = {
        {"rectangle", {{false, 0, 0}, {false, 100, 0}, {false, 100, 50}, {false, 0, 50}}},
        {"halves", {{false, 0.5f, 0.5f}, {false, 10.5f, 0.49999f}, {false, 10.50001f, 7.5f}, {false, -3.5f, 7.49f}}},
        {"point", {{false, 12.5f, -7.5f}}},
        {"star", {{false, 50, 0}, {false, 61.7f, 33.8f}, {false, 97.6f, 34.5f}, {false, 69, 56.2f},
                  {false, 79.4f, 90.5f}, {false, 50, 70}, {false, 20.6f, 90.5f}, {false, 31, 56.2f},
                  {false, 2.4f, 34.5f}, {false, 38.3f, 33.8f}}},
        // The curves start from the rounded end of the line before them.
        {"lines then curves",
         {{false, 0.4f, 0.6f}, {false, 40.5f, 0.5f}, {true, 80.5f, 40.5f, 95.3f, -30.2f},
          {false, 60.49f, 70.51f}, {true, 0.4f, 0.6f, -45.7f, 88.1f}}},
        {"curves first", {{true, 50, 0, 0, 0}, {true, 100, 50, 100, 0}, {false, 100.5f, 100.5f}, {true, 0, 50, 0, 100}}},
    };
    struct Placement
    {
        CPoint start, origin, offset;
        float zoom, c, d, e, f, g, h;
    };
    // The first placement changes nothing and is the plain case. The others combine fractional
    // zooms, negative origins, a turn by 45 degrees (0.7071 is the sine and cosine) and a mirrored
    // axis, where rounding in a different order would show.
    const Placement placements[] = {
        {CPoint(0, 0), CPoint(0, 0), CPoint(0, 0), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {CPoint(3, -9), CPoint(7, -3), CPoint(13, 27), 1.37f, 1.0f, 1.0f, 0.0f, 0.0f, 0.25f, -0.75f},
        {CPoint(-60, 40), CPoint(-120, 64), CPoint(0, 0), 1.25f, 0.8f, 1.3f, 0.0f, 0.0f, 0.0f, 0.0f},
        {CPoint(300, 200), CPoint(300, 200), CPoint(-5, 5), 1.0f, 0.70710677f, 0.70710677f, 0.70710677f,
         -0.70710677f, 0.0f, 0.0f},
        {CPoint(31, 17), CPoint(31, 17), CPoint(91, -12), 2.25f, -1.0f, 0.6f, 0.35f, 0.2f, -12.5f, 4.5f},
    };
    for (const Outline& outline : outlines) {
        NSidedShape definition("S1", 1);
        {
            // The block makes sure that the probe is gone before the definition it refers to.
            OutlineProbe probe(&definition, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (const Vertex& v : outline.vertices) {
                if (v.bCurve)
                    probe.AddCurveVertex(v.x, v.y, v.cx, v.cy, 0);
                else
                    probe.AddLineVertex(v.x, v.y, 0);
            }
            // One probe serves all placements, so neither way of computing the box may change the
            // vertices.
            for (size_t k = 0; k < std::size(placements); ++k) {
                const Placement& p = placements[k];
                const CRect walked = probe.WalkedBox(p.start, p.origin, p.offset, p.zoom, p.c, p.d, p.e, p.f, p.g, p.h);
                const CRect folded = probe.FoldedBox(p.start, p.origin, p.offset, p.zoom, p.c, p.d, p.e, p.f, p.g, p.h);
                // The boxes hold whole pixels and must match exactly. A tolerance would hide the
                // very rounding differences that the outlines with half values are there to find.
                EXPECT_EQ(Str(folded), Str(walked)) << outline.name << ", placement " << k;
            }
        }
    }
}
