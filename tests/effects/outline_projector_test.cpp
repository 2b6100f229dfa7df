// The 3D outline projector: which faces of an extruded outline it writes,
// in which order, where, and in what colour, recorded through a sink.
#include "effects/3d/OutlineProjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Records the faces: one entry per style change, with its points.
class RecordingSink : public Qx3dFaceSink
{
public:
    struct Face
    {
        bool first = false;
        COLORREF fill = 0;
        int transparency = 0;
        int lineWidth = 0;
        std::vector<std::pair<double, double>> points;   // move, then the ends of edges
        int curves = 0;
        int moves = 0;   // further moves inside the face (the contours of a cap)
    };
    std::vector<Face> faces;

    void SetOffset(int, int) override {}
    void StylesAndMove(bool bFirst, COLORREF fill, int transparency, int lineWidth, COLORREF, double x,
                       double y) override
    {
        faces.push_back({bFirst, fill, transparency, lineWidth, {{x, y}}, 0, 0});
    }
    void MoveTo(double x, double y) override
    {
        faces.back().points.push_back({x, y});
        ++faces.back().moves;
    }
    void LineTo(double x, double y) override { faces.back().points.push_back({x, y}); }
    void CurveTo(double, double, double x, double y) override
    {
        faces.back().points.push_back({x, y});
        ++faces.back().curves;
    }
};

// A closed square contour of side 2h centred on (cx, cy), clockwise on the
// screen (y down), the first vertex repeated at the end.
std::vector<Qx3dOutlineVertex> Square(float cx, float cy, float h, bool bRestart)
{
    std::vector<Qx3dOutlineVertex> v;
    const float xs[] = {cx - h, cx + h, cx + h, cx - h, cx - h};
    const float ys[] = {cy - h, cy - h, cy + h, cy + h, cy - h};
    for (int i = 0; i < 5; ++i)
        v.push_back({xs[i], ys[i], bRestart && i == 0, false, 0.0f, 0.0f});
    return v;
}

Qx3dOutline Outline(std::vector<Qx3dOutlineVertex> v)
{
    Qx3dOutline o;
    o.vertices = std::move(v);
    return o;
}

Qx3dLook Light(float ambient, float alpha = 100.0f)
{
    Qx3dLook look;
    look.perAmbient = ambient;
    look.alpha = alpha;
    return look;
}

RecordingSink DrawPlaced(const Qx3dOutline& outline, const Qx3dTransform& t, const Qx3dLook& look,
                         COLORREF fill = RGB(200, 100, 50), int thickness = 20)
{
    RecordingSink sink;
    C3dOutlineProjector projector(sink, POINT{0, 0});
    projector.DrawPlaced(outline, 1.0f, 0.0f, 0.0f, fill, thickness, t, look);
    return sink;
}

} // namespace

TEST(OutlineProjector, AtRestACentredSquareShowsItsFrontCapAtScaleOne)
{
    const RecordingSink sink = DrawPlaced(Outline(Square(0, 0, 10, true)), Qx3dTransform{}, Light(0));
    ASSERT_EQ(sink.faces.size(), 1u);
    const auto& cap = sink.faces[0];
    EXPECT_TRUE(cap.first);
    // The light comes from the viewer: the cap has the full colour.
    EXPECT_EQ(cap.fill, RGB(200, 100, 50));
    EXPECT_EQ(cap.transparency, 0);
    std::vector<std::pair<double, double>> corners;
    for (const auto& p : cap.points)
        corners.push_back({std::round(p.first * 1000) / 1000, std::round(p.second * 1000) / 1000});
    for (const auto& p : corners) {
        EXPECT_EQ(std::fabs(p.first - 150.0), 10.0);
        EXPECT_EQ(std::fabs(p.second - 150.0), 10.0);
    }
    EXPECT_EQ(corners.front(), corners.back());
}

TEST(OutlineProjector, FacesAndTheirShades)
{
    struct Case
    {
        const char* name;
        Qx3dTransform t;
        Qx3dOutline outline;
        size_t faces;         // faces written
        size_t sides;         // of which side faces (the first ones; a cap comes last)
        COLORREF side;        // the shade of the side faces
    };
    Qx3dTransform right;
    right.tx = 60.0f;   // the square right of the view axis shows its left side
    Qx3dTransform turned;
    turned.yrotate = 180.0f;   // its back faces the eye: the back cap
    Qx3dTransform edgeOn;
    edgeOn.yrotate = 90.0f;    // seen edge-on: sides only
    // The same square with its contour written the other way round.
    std::vector<Qx3dOutlineVertex> reversed = Square(0, 0, 10, true);
    std::reverse(reversed.begin(), reversed.end());
    reversed.front().restart = true;
    reversed.back().restart = false;
    Qx3dTransform reversedRight = right;
    const Case cases[] = {
        // Lit from the viewer, a side square to the view is half lit...
        {"right of the axis", right, Outline(Square(0, 0, 10, true)), 2, 1, RGB(100, 50, 25)},
        {"other winding", reversedRight, Outline(reversed), 2, 1, RGB(100, 50, 25)},
        {"turned round", turned, Outline(Square(0, 0, 10, true)), 1, 0, 0},
        // ... and one turned to face the viewer fully lit.
        {"edge-on", edgeOn, Outline(Square(0, 0, 10, true)), 1, 1, RGB(200, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSink sink = DrawPlaced(c.outline, c.t, Light(0));
        ASSERT_EQ(sink.faces.size(), c.faces);
        for (size_t i = 0; i < c.sides; ++i) {
            // A side face is a closed quadrilateral.
            EXPECT_EQ(sink.faces[i].points.size(), 5u);
            EXPECT_EQ(sink.faces[i].fill, c.side);
        }
    }
}

TEST(OutlineProjector, FillTransparencyAndShading)
{
    struct Case
    {
        float alpha;
        float ambient;
        int transparency;
        COLORREF fill;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 0, RGB(200, 100, 50)},
        {50.0f, 0.0f, 128, RGB(200, 100, 50)},   // the alpha byte written is 127
        {0.0f, 0.0f, 255, RGB(200, 100, 50)},
        {150.0f, 0.0f, 0, RGB(200, 100, 50)},    // held within 0..100
        {100.0f, 50.0f, 0, RGB(255, 150, 75)},   // 1.5 times, cut at 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        const RecordingSink sink = DrawPlaced(Outline(Square(0, 0, 10, true)), Qx3dTransform{}, Light(c.ambient, c.alpha));
        ASSERT_EQ(sink.faces.size(), 1u);
        EXPECT_EQ(sink.faces[0].transparency, c.transparency);
        EXPECT_EQ(sink.faces[0].fill, c.fill);
    }
}

TEST(OutlineProjector, ALetterPastTheEyeIsHeldOnTheNearPlane)
{
    Qx3dTransform t;
    t.tz = -400.0f;   // far behind the viewer
    const RecordingSink sink = DrawPlaced(Outline(Square(0, 0, 10, true)), t, Light(0));
    ASSERT_FALSE(sink.faces.empty());
    for (const auto& face : sink.faces)
        for (const auto& p : face.points) {
            EXPECT_TRUE(std::isfinite(p.first));
            EXPECT_TRUE(std::isfinite(p.second));
        }
}

TEST(OutlineProjector, ALetterWhoseHoleComesFirstKeepsItsSidesOutward)
{
    // A ring: the hole's contour first, then the outer contour around it,
    // seen from the left of the axis: the outer ring's left side and the
    // hole's right, top and bottom walls face the eye (the cap hides the
    // walls, the sort puts them first). With the winding read wrongly the
    // faces turn inward and the outer right side would show instead.
    std::vector<Qx3dOutlineVertex> v = Square(0, 0, 5, true);
    std::vector<Qx3dOutlineVertex> outer = Square(0, 0, 20, true);
    std::reverse(outer.begin(), outer.end());
    outer.front().restart = true;
    outer.back().restart = false;
    v.insert(v.end(), outer.begin(), outer.end());
    Qx3dTransform t;
    t.tx = 80.0f;
    const RecordingSink sink = DrawPlaced(Outline(v), t, Light(0));
    ASSERT_EQ(sink.faces.size(), 5u);   // four walls and the cap
    // The outer right side (projected beyond x 240) is not among the walls.
    for (size_t i = 0; i + 1 < sink.faces.size(); ++i)
        for (const auto& p : sink.faces[i].points)
            EXPECT_LT(p.first, 240.0) << i;
    // Farthest first: the hole's right wall before the outer left side.
    double firstX = 0, lastX = 0;
    for (const auto& p : sink.faces[0].points)
        firstX += p.first;
    for (const auto& p : sink.faces[3].points)
        lastX += p.first;
    EXPECT_GT(firstX, lastX);
    // The cap holds both contours: one further move.
    EXPECT_EQ(sink.faces[4].moves, 1);
}

TEST(OutlineProjector, CurvedSidesSplitWhereTheyTurnAway)
{
    // A lens of two quadratic arcs centred on the axis, turned about y so
    // that its rim is seen partly: the arcs' faces are written with curves.
    std::vector<Qx3dOutlineVertex> v;
    v.push_back({-20, 0, true, false, 0, 0});
    v.push_back({20, 0, false, true, 0, -20});
    v.push_back({-20, 0, false, true, 0, 20});
    Qx3dTransform t;
    t.xrotate = 70.0f;
    const RecordingSink sink = DrawPlaced(Outline(v), t, Light(0));
    ASSERT_GE(sink.faces.size(), 2u);
    int curves = 0;
    for (size_t i = 0; i + 1 < sink.faces.size(); ++i)
        curves += sink.faces[i].curves;
    EXPECT_EQ(curves, 2);
}

TEST(OutlineProjector, EyeDistanceOrdersLettersByDepth)
{
    RecordingSink sink;
    C3dOutlineProjector projector(sink, POINT{0, 0});
    const Qx3dOutline o = Outline(Square(0, 0, 10, true));
    Qx3dTransform nearer, farther;
    farther.tz = 100.0f;
    EXPECT_LT(projector.EyeDistanceSquared(o, true, 0, 0, 1, 0, 0, 20, nearer),
              projector.EyeDistanceSquared(o, true, 0, 0, 1, 0, 0, 20, farther));
    EXPECT_LT(projector.EyeDistanceSquared(o, false, 0, 0, 1, 0, 0, 20, nearer),
              projector.EyeDistanceSquared(o, false, 0, 0, 1, 0, 0, 20, farther));
    EXPECT_TRUE(sink.faces.empty());
}
