// In-between frames: tween vertices, the timing of a tween (fractions,
// easing, fades, angles) and the in-between geometry of shapes with vertices
// (position, scale, rotation, colour, outline morph, gradients), the stroke,
// cubic and symbol kinds and the per-frame shape made from a tween frame.
#include "app/ZivDoc.h"
#include "effects/EasingEqn.h"
#include "model/Gradient.h"
#include "model/MotionPath.h"
#include "model/TweenShapeWV.h"
#include "model/TweenSymbolShape.h"
#include "model/TweenVertex.h"
#include "model/VertexParent.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace tween_test {

using qxtest::DrawnShape;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// t x t.
class QuadraticInEasing : public CEasingEqn
{
public:
    // The id is how a shape finds its equation: the document is given the object, and a start
    // shape names the same number through SetEasingId. An id that no added equation has, such as 9
    // in the fraction test, leaves the timing plain.
    explicit QuadraticInEasing(int id) : CEasingEqn(id) {}
    // The product is taken in double, so the quarters come out exactly: 0.25 gives 0.0625, 0.5
    // gives 0.25 and 0.75 gives 0.5625, the values the fraction test expects. Both ends stay fixed
    // at 0 and 1.
    double Evaluate(float t) const override { return static_cast<double>(t) * t; }
};

// Starts behind the start and ends past the end.
class OvershootEasing : public CEasingEqn
{
public:
    explicit OvershootEasing(int id) : CEasingEqn(id) {}
    // Evaluates to -0.15 at t = 0, 0.5 at t = 0.5 and 1.15 at t = 1. The first and last frames
    // therefore lie outside the two key shapes, and a box taken from those shapes alone would be
    // too small.
    double Evaluate(float t) const override { return 1.3 * t - 0.15; }
};

// A start shape and, on the same definition and vertex parents, an end shape.
struct ShapePair
{
    DrawnShape d;
    // Declared after d because it leans on the definition and vertex parents that d holds, so it
    // has to be the first of the two to go.
    std::unique_ptr<NSidedByFrame> end;

    // Both getters lend a bare pointer and keep ownership in the pair. A tween built on them must
    // not be used after the pair is gone.
    ShapeByFrame* Start() const { return d.shape.get(); }
    ShapeByFrame* End() const { return end.get(); }
    ShapePair() = default;
    // Has to be spelled out, since the destructor below stops the compiler from supplying a move
    // constructor and PairOf returns the pair by value. Declaring it also rules out copying and
    // leaves no move assignment, so a pair can be initialised from PairOf but not assigned from
    // it.
    ShapePair(ShapePair&&) = default;
    // Frees the end shape while the definition and the vertex parents in d are still alive; the
    // members follow afterwards.
    ~ShapePair() { end.reset(); }
};

// Takes the drawn shape by value so that the pair becomes its owner; a named argument has to be
// moved in. The end starts as a clone of the start, so a test changes just the properties it is
// about and everything else is equal at both ends.
ShapePair PairOf(DrawnShape d)
{
    ShapePair p;
    p.d = std::move(d);
    // CloneFrame returns the base type. The cast down holds because the shape being cloned is
    // itself an NSidedByFrame.
    p.end.reset(static_cast<NSidedByFrame*>(p.d.shape->CloneFrame()));
    return p;
}

// A 100 x 100 square of line vertices about (50, 50), turned by the angle.
DrawnShape TurnedSquare(double degrees)
{
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    const double a = degrees * 3.14159265358979 / 180.0;
    const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (const auto& c : corners) {
        // The corner is taken relative to the centre (50, 50), turned, and moved back. With 90
        // degrees the corner (0, 0) is (-50, -50) from the centre, turns to (50, -50) and lands on
        // (100, 0).
        const double x = c[0] - 50, y = c[1] - 50;
        d.shape->AddLineVertex(static_cast<float>(50 + x * std::cos(a) - y * std::sin(a)),
                               static_cast<float>(50 + x * std::sin(a) + y * std::cos(a)), 0);
    }
    return d;
}

// Turns the vertices in place about (50, 50), the same centre TurnedSquare uses, so the angles of
// the two add up. The shape's own translation is not touched.
void Turn(NSidedByFrame* shape, double degrees)
{
    const double a = degrees * 3.14159265358979 / 180.0;
    for (int k = 0; k < shape->GetVertexCount(); ++k) {
        CVertexByFrame* v = shape->GetVertex(k);
        // Both coordinates are read before either is written, because the new y needs the old x as
        // well. Reading x again after SetX would shear the outline instead of turning it.
        const double x = v->GetX() - 50, y = v->GetY() - 50;
        v->SetX(static_cast<float>(50 + x * std::cos(a) - y * std::sin(a)));
        v->SetY(static_cast<float>(50 + x * std::sin(a) + y * std::cos(a)));
    }
}

class TweenTest : public ::testing::Test
{
protected:
    // The framework builds a new fixture for each test, so an easing equation added in one test is
    // unknown to the others. The document also outlives the tweens, which are locals of the test
    // bodies.
    CZivDoc doc;
};

// ---------------------------------------------------------------------------
// Tween vertices

TEST(TweenVertex, LinearPositionsDrawingAndParentCount)
{
    // The vertex parents are declared before the tween vertices, so they are destroyed after them
    // and the pointer that GetVertexParent returns stays valid throughout the test.
    CLineVertexParent lineParent;
    CSplineVertexParent splineParent;
    std::unique_ptr<CTweenVertex> line(lineParent.NewTweenVertex());
    std::unique_ptr<CTweenVertex> curve(splineParent.NewTweenVertex());
    ASSERT_TRUE(line && curve);
    // Making a tween vertex does not count as a use of its parent: the reference count is still 0
    // with the vertex alive.
    EXPECT_EQ(lineParent.GetRefCount(), 0);
    EXPECT_TRUE(curve->IsSpline());
    EXPECT_EQ(line->GetVertexParent(), &lineParent);

    line->SetStartX(1);
    line->SetStartY(2);
    line->SetEndX(3);
    line->SetEndY(6);
    // The two arguments are an extra movement in x and y added to the way from start to end. In x
    // the way is 3 - 1 + 10 = 12, so fraction 1 gives 1 + 12 = 13; in y it is 6 - 2 + 0 = 4, so
    // fraction 0.5 gives 2 + 2 = 4.
    line->ComputeDeltas(10, 0);
    EXPECT_FLOAT_EQ(line->GetXAt(0), 1.0f);
    EXPECT_FLOAT_EQ(line->GetXAt(1), 13.0f);
    EXPECT_FLOAT_EQ(line->GetYAt(0.5f), 4.0f);

    // Drawn at 2.7: the line vertex truncates, the curve vertex rounds.
    for (CTweenVertex* v : {line.get(), curve.get()}) {
        // Start and end are equal and the extra movement is 0, so the vertex sits at 2.7 at every
        // fraction, and the drawn pixel depends on nothing but how the vertex turns 2.7 into an
        // integer.
        v->SetStartX(2.7f);
        v->SetEndX(2.7f);
        v->SetStartY(0);
        v->SetEndY(0);
        v->ComputeDeltas(0, 0);
    }
    CPoint current(0, 0);
    line->DrawTo(nullptr, 0.5f, current, CPoint(100, 0));
    EXPECT_EQ(current.x, 102);
    // The point is written by DrawTo, so it is cleared between the calls; otherwise the line's 102
    // would still be there if the curve wrote nothing.
    current = CPoint(0, 0);
    curve->DrawTo(nullptr, 0.5f, current, CPoint(100, 0));
    EXPECT_EQ(current.x, 103);
}

// A segment is numbered 0, -1, -2 going forward, and -3 stands at the last key frame. A count is
// the number of frames between two keys, so each key lies count + 1 after the one before: 0, 0 +
// 2, 2 + 3 and 5 + 4. At segment -3 the index runs on past the last key, from 9 to 11 at fraction
// 0.5.
TEST(TweenVertex, CubicFrameIndexOfEachSegment)
{
    struct Case
    {
        int segment;
        float f;
        int index;
    };
    // Counts 1, 2, 3: key frames at 0, 2, 5 and 9.
    const Case cases[] = {{0, 0.0f, 0},  {0, 1.0f, 2},   {-1, 0.0f, 2}, {-1, 1.0f, 5},
                          {-2, 0.0f, 5}, {-2, 1.0f, 9},  {-3, 0.0f, 9}, {-3, 0.5f, 11}};
    CLineVertexParent parent;
    std::unique_ptr<CTweenVertex> v(parent.NewCubicTweenVertex());
    for (const Case& c : cases) {
        // After the segment come the three counts and then four offset pairs, one for each key
        // frame. The offsets are all 0 here because the frame index depends on the counts alone.
        v->SetCubicKeys(c.segment, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0);
        // Preset to a value that no case expects, so a call that leaves the index unwritten fails
        // the check.
        int index = -1;
        v->GetCubicFrameIndex(c.f, &index);
        EXPECT_EQ(index, c.index) << c.segment << " " << c.f;
    }
}

// Each result is the key plus its own offset minus the first key's offset. The second key gives
// (30 + 5 - 10, 60 + 5 - 20) = (25, 45), the third (60 + 0 - 10, 30 + 0 - 20) = (50, 10) and the
// last (90 - 10 - 10, 90 + 0 - 20) = (70, 70). The first key therefore stays at (0, 0) whatever
// its offset.
TEST(TweenVertex, CubicPassesThroughTheFourKeysRelativeToTheFirstOffset)
{
    struct Case
    {
        int segment;
        float f;
        float x, y;
    };
    // Keys (0,0), (30,60), (60,30), (90,90) with offsets (10,20), (5,5),
    // (0,0), (-10,0); all counts 0.
    const Case cases[] = {{0, 0.0f, 0, 0}, {0, 1.0f, 25, 45}, {-1, 1.0f, 50, 10}, {-2, 1.0f, 70, 70}};
    CSplineVertexParent parent;
    std::unique_ptr<CTweenVertex> v(parent.NewCubicTweenVertex());
    v->SetStartX(0);
    v->SetStartY(0);
    v->SetEndX(30);
    v->SetEndY(60);
    v->SetKey2X(60);
    v->SetKey2Y(30);
    v->SetKey3X(90);
    v->SetKey3Y(90);
    // The control points get the same x values as the keys, and the start's control is left at its
    // initial 0, which equals the start's x. The control curve must then match the x curve in
    // every case, so one expected value serves both.
    v->SetEndXControl(30);
    v->SetKey2XControl(60);
    v->SetKey3XControl(90);
    for (const Case& c : cases) {
        v->SetCubicKeys(c.segment, 0, 0, 0, 10, 20, 5, 5, 0, 0, -10, 0);
        EXPECT_NEAR(v->GetXAt(c.f), c.x, 1e-3) << c.segment << " " << c.f;
        EXPECT_NEAR(v->GetYAt(c.f), c.y, 1e-3) << c.segment << " " << c.f;
        EXPECT_NEAR(v->GetXControlAt(c.f), c.x, 1e-3) << c.segment << " " << c.f;
    }
}

// ---------------------------------------------------------------------------
// Timing

TEST_F(TweenTest, FractionsWithEasingAndMotionPaths)
{
    // Registered before the loop, under the id the second case names. The tween looks the equation
    // up through the document it is built with.
    doc.AddEasingEquation(new QuadraticInEasing(7));
    struct Case
    {
        int easing;
        int path;   // 0 none, 1 linear, 2 quadratic
        float expected[5];
    };
    // With 3 in-between frames there are 4 steps, so frame i has the plain fraction i / 4: frame 0
    // is the start shape and frame 4 the end. The equation is applied to that fraction, which
    // turns 0.75 into 0.5625.
    const Case cases[] = {
        {0, 0, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {7, 0, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        {9, 2, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},     // missing equation: plain, path ignored
        {0, 2, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},       // a path that is not linear stops the motion
        {0, 1, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    };
    for (const Case& c : cases) {
        ShapePair p = PairOf(qxtest::MakeRectangle());
        p.d.shape->SetEasingId(c.easing);
        if (c.path == 1)
            p.d.definition->SetMotionPath(new CLinearMotionPath);
        else if (c.path == 2)
            p.d.definition->SetMotionPath(new CQuadraticMotionPath);
        // Built after the easing id and the motion path are set, since both are read from the
        // start shape and its definition. Each case has a pair of its own, so a path set in one
        // does not reach the next.
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
        tween.Compute();
        for (int i = 0; i <= 4; ++i)
            EXPECT_FLOAT_EQ(tween.GetFraction(i), c.expected[i]) << c.easing << " " << c.path << " " << i;
    }
}

// A tween kept for the export finds its box from the vertices that can be
// its edges; at every frame, zoom and origin that box is the one of the
// whole outline, however the vertices move.
TEST_F(TweenTest, AKeptTweenHasTheBoxOfTheWholeOutline)
{
    doc.AddEasingEquation(new OvershootEasing(8));
    struct Case
    {
        const char* name;
        double turn;        // degrees the end shape is turned by
        float dx, dy;       // and moved by
        float grow;         // its vertices scaled about the origin
        int easing;
    };
    // The cases cover fractional coordinates, changing distances between the vertices, fractions
    // outside 0 to 1 and very large coordinates. Near 3,000,000 a float moves in steps of 0.25, so
    // rounding can shift the vertices against each other.
    const Case cases[] = {
        {"moved by fractions", 0.0, 37.3f, -12.6f, 1.0f, 0},
        {"turned while moving", 37.0, 5.5f, 80.25f, 1.0f, 0},
        {"grown", 0.0, 0.0f, 0.0f, 1.7f, 0},
        {"eased past its ends", 10.0, -40.7f, 3.3f, 1.0f, 8},
        {"moved beyond a million", 0.0, 3.0e6f, 0.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned by 20 degrees, the square has a single corner on each edge of its box. An upright
        // square would have two corners tied on every edge, and choosing the wrong one of them
        // could go unnoticed.
        ShapePair p = PairOf(TurnedSquare(20.0));
        p.d.shape->SetEasingId(c.easing);
        Turn(p.end.get(), c.turn);
        for (int k = 0; k < p.end->GetVertexCount(); ++k) {
            CVertexByFrame* v = p.end->GetVertex(k);
            // Scales about the origin, not about the square's centre, so the outline also drifts
            // away: a corner at 100 goes to 170. It runs after the turn, and the translation set
            // below is not scaled.
            v->SetX(v->GetX() * c.grow);
            v->SetY(v->GetY() * c.grow);
        }
        p.end->SetXTranslate(p.end->m_fX + c.dx);
        p.end->SetYTranslate(p.end->m_fY + c.dy);
        CTweenShapeWV whole(&doc, 0, kWhite, p.Start(), 9, p.End(), 0);
        CTweenShapeWV kept(&doc, 0, kWhite, p.Start(), 9, p.End(), 0);
        whole.Compute();
        kept.Compute();
        // This call is the one difference between the two tweens. It follows Compute, so the
        // vertices it picks from already have their start, end and movement.
        kept.KeepBoundsCentres();
        for (int i = 0; i <= 10; ++i)
            for (const auto& [zoom, origin] : {std::pair{1.0f, CPoint(0, 0)}, {2.5f, CPoint(13, -7)}}) {
                // The boxes are whole pixels, so they are compared exactly. The zoom of 2.5 and
                // the negative origin bring in other roundings than the plain 1.0 at (0, 0).
                CRect a, b;
                whole.GetBounds(a, origin, zoom, i);
                kept.GetBounds(b, origin, zoom, i);
                EXPECT_EQ(a, b) << "frame " << i << " zoom " << zoom;
            }
    }
}

// With no in-between frames the step is 1 / (0 + 1), a single jump from start to end. Both the
// step and the size of the mark table are ready after construction, without Compute.
TEST_F(TweenTest, ZeroTweenFramesGiveOneStepAndOneTableEntry)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 0, p.End(), 0);
    EXPECT_DOUBLE_EQ(tween.m_dStep, 1.0);
    EXPECT_EQ(tween.m_nFrameMarkCount, 1);
    tween.SetFrameMark(0, 5);
    // Index 1 is past the one-entry table: the write is dropped, and reading it back below gives 0
    // while entry 0 keeps its 5.
    tween.SetFrameMark(1, 6);
    EXPECT_EQ(tween.GetFrameMark(0), 5);
    EXPECT_EQ(tween.GetFrameMark(1), 0);
}

TEST(TweenTiming, FadesRaiseTransparency)
{
    struct Case
    {
        int transparency, fade, expected;
    };
    // The fade takes its share of what is left up to 255: 100 + ((155 x 128) >> 8) = 100 + 77 =
    // 177. A fade of 0 or below changes nothing. The shift divides by 256, so a full fade of 255
    // lifts 0 to 254 and not to 255, and a value already at 255 stays there.
    const Case cases[] = {{100, 128, 177}, {100, 0, 100}, {100, -5, 100}, {0, 255, 254}, {255, 255, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(CTweenShape::RaiseByFade(c.transparency, c.fade), c.expected) << c.transparency << " " << c.fade;
}

TEST_F(TweenTest, FadeOverridesOfTransparencies)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    p.d.shape->SetBodyTransparency(100);
    p.end->SetBodyTransparency(200);
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    int ints[12];
    // Every slot needs the unset mark first, because 0 is a real setting and would be taken as an
    // override. The same 12 slots also carry the centre values.
    std::fill(ints, ints + 12, kTweenUnsetInt);
    ints[8] = 128;   // start fade
    ints[9] = 0;     // end fade
    tween.SetOverrides(nullptr, ints, nullptr, nullptr);
    tween.Compute();
    // The fades are reported as resulting transparencies: the start's 100 raised by 128 gives 177,
    // and the end's 200 raised by 0 stays 200.
    EXPECT_EQ(tween.GetStartFade(), 177);
    EXPECT_EQ(tween.GetEndFade(), 200);
    // Frame 2: base 150 raised by the fade 64: 150 + (105 x 64 >> 8).
    EXPECT_EQ(tween.GetBodyTransparencyAt(2), 176);
    // A start fade of 0 leaves the transparency to its own interpolation.
    ints[8] = 0;
    ints[9] = 255;
    // The overrides are given again after Compute without computing anew; the transparency at a
    // frame is worked out from them when it is asked for.
    tween.SetOverrides(nullptr, ints, nullptr, nullptr);
    EXPECT_EQ(tween.GetBodyTransparencyAt(2), 150);
    // Unset fades ask the definition's transitions (none here).
    std::fill(ints, ints + 12, kTweenUnsetInt);
    tween.SetOverrides(nullptr, ints, nullptr, nullptr);
    // With neither an override nor a transition, the start fade falls back to the start shape's
    // own body transparency.
    EXPECT_EQ(tween.GetStartFade(), 100);
    EXPECT_EQ(tween.GetBodyTransparencyAt(2), 150);
}

// Overrides come in pairs of start and end, and a pair counts only when both are set: with the
// start alone, the centre stays 0. Without a scale pair the transform answers with scale 1 and
// skew 0 and leaves position and origin as the caller had them.
TEST_F(TweenTest, OverridePairsAndIdentityTransform)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    tween.Compute();
    int ints[12];
    std::fill(ints, ints + 12, kTweenUnsetInt);
    ints[0] = 10;   // start centre x; the end stays unset
    tween.SetOverrides(nullptr, ints, nullptr, nullptr);
    EXPECT_EQ(tween.GetCentreXAt(2), 0);
    ints[1] = 51;
    tween.SetOverrides(nullptr, ints, nullptr, nullptr);
    EXPECT_EQ(tween.GetCentreXAt(2), 30);   // 41 x 0.5 truncated, plus 10

    // Most variables start with values an identity would not have, so the checks below tell the
    // ones the call writes from the ones it must leave alone.
    float scale = 1, sx = 0, sy = 0, k0 = 5, k1 = 5, x = 7, y = 8, ox = 3, oy = 4;
    tween.GetTweenedTransform(&scale, &sx, &sy, &k0, &k1, &x, &y, &ox, &oy, p.d.definition.get(), 0, 2, 0);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(k0, 0.0f);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 8.0f);
    EXPECT_EQ(ox, 3.0f);
    EXPECT_EQ(oy, 4.0f);

    // A set scale pair scales about the centre override.
    const float floats[6] = {1.0f, 3.0f, kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat};
    // Start and end are the same in both pairs, so the centre rests at (100, 50) in every frame
    // and just the scale changes, from 1 to 3. Frame 2 of 4 steps is halfway, which gives 2.
    ints[0] = ints[1] = 100;
    ints[2] = ints[3] = 50;
    tween.SetOverrides(floats, ints, nullptr, nullptr);
    x = 0;
    y = 0;
    tween.GetTweenedTransform(&scale, &sx, &sy, &k0, &k1, &x, &y, &ox, &oy, p.d.definition.get(), 0, 2, 1);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_FLOAT_EQ(x, -100.0f);   // 0 x 2 + 100 x (1 - 2)
    EXPECT_FLOAT_EQ(y, -50.0f);
}

TEST(TweenTiming, Angles)
{
    // The result is the first angle minus the second, brought to the shorter way round: 3 - (-3) =
    // 6 is more than half a turn, so a full turn is taken off and about -0.283 remains. The next
    // line shows that a small difference is left as it is.
    EXPECT_NEAR(CTweenShape::AngleDifference(3.0f, -3.0f), 6.0f - 6.2831855f, 1e-5);
    EXPECT_NEAR(CTweenShape::AngleDifference(1.0f, 0.5f), 0.5f, 1e-6);
    struct Case
    {
        float x, y, expected;
    };
    // The arctangent of y / x is the same for opposite points: (1, 1) and (-1, -1) both give
    // 0.785. The signs of x and y pick the right one, and the result runs from 0 to a full turn,
    // so (1, -1) becomes 5.498 and not -0.785.
    const Case cases[] = {{1, 1, 0.7853982f}, {-1, 1, 2.3561945f}, {-1, -1, 3.9269908f}, {1, -1, 5.4977871f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CTweenShape::PlaceAngleInQuadrant(c.x, c.y, std::atan(c.y / c.x)), c.expected, 1e-5)
            << c.x << " " << c.y;
}

// ---------------------------------------------------------------------------
// In-between geometry

TEST_F(TweenTest, PositionScaleColourAndThicknessAtSeveralFractions)
{
    // The 100 x 50 rectangle at (10, 20) goes to (60, 50), twice the size,
    // from red to blue, its border from 1 to 5.
    ShapePair p = PairOf(qxtest::MakeRectangle());
    p.end->SetXTranslate(60);
    p.end->SetYTranslate(50);
    for (int k = 0; k < 4; ++k) {
        // The vertices are relative to the shape's position, so doubling them leaves the corner
        // (0, 0) in place. Vertex 2 goes from (100, 50) to (200, 100), and its absolute end is (60
        // + 200, 50 + 100) = (260, 150).
        p.end->GetVertex(k)->SetX(p.end->GetVertex(k)->GetX() * 2);
        p.end->GetVertex(k)->SetY(p.end->GetVertex(k)->GetY() * 2);
    }
    p.d.shape->SetBodyColor(RGB(255, 0, 0));
    p.end->SetBodyColor(RGB(0, 0, 255));
    p.end->SetBorderThickness(5);
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    tween.Compute();
    ASSERT_EQ(tween.GetTweenVertexCount(), 4);
    EXPECT_FALSE(tween.IsRotating());
    struct Case
    {
        int i;
        float x2, y2;   // absolute position of vertex 2
        COLORREF body;
        int thickness;
    };
    // The colour change is cut to an integer before it is added. At frame 1 red changes by -63.75,
    // cut to -63, which gives 192, and blue by 63.75, cut to 63. Positions keep their fractions:
    // 110 + 150 x 0.25 = 147.5.
    const Case cases[] = {{0, 110, 70, RGB(255, 0, 0), 1},
                          {1, 147.5f, 90, RGB(192, 0, 63), 2},
                          {2, 185, 110, RGB(128, 0, 127), 3},
                          {4, 260, 150, RGB(0, 0, 255), 5}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(tween.GetAbsolutePointX(2, c.i), c.x2) << c.i;
        EXPECT_FLOAT_EQ(tween.GetAbsolutePointY(2, c.i), c.y2) << c.i;
        EXPECT_EQ(tween.GetBodyColor(c.i), c.body) << c.i;
        EXPECT_EQ(tween.GetBorderThickness(c.i), c.thickness) << c.i;
    }
    EXPECT_FLOAT_EQ(tween.GetOffsetXAt(2), 35.0f);
    EXPECT_TRUE(tween.HasMovement());
    EXPECT_TRUE(tween.HasChanges());
    EXPECT_FLOAT_EQ(tween.m_fBodyRedStep, -63.75f);

    // The per-frame shape of frame 2 keeps the start position; its vertices
    // carry the movement.
    std::unique_ptr<ShapeByFrame> made(tween.MakeShapeByFrame(2));
    ASSERT_TRUE(made);
    // The movement must not be counted twice. The absolute place of vertex 2 at frame 2 is (185,
    // 110); less the kept position (10, 20) this leaves the (175, 90) checked below.
    EXPECT_EQ(made->GetX(), 10.0f);
    EXPECT_EQ(made->GetBodyColor(), RGB(128, 0, 127));
    EXPECT_EQ(made->GetBorderThickness(), 3);
    ASSERT_EQ(made->GetVertexCount(), 4);
    EXPECT_FLOAT_EQ(made->GetVertex(2)->GetX(), 175.0f);
    EXPECT_FLOAT_EQ(made->GetVertex(2)->GetY(), 90.0f);
    // The made vertex refers to the definition's own vertex parent, so it can still be matched
    // with the vertices of other key frames.
    EXPECT_EQ(made->GetVertex(2)->GetVertexParent(), p.d.definition->GetVertexParent(2));
}

TEST_F(TweenTest, UnfilledStartBeginsAtTheBackground)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    p.d.shape->SetUnfilled();
    p.d.shape->SetBodyColor(RGB(0, 0, 0));
    p.end->SetBodyColor(RGB(100, 0, 0));
    CTweenShapeWV tween(&doc, 0, RGB(200, 200, 200), p.Start(), 3, p.End(), 0);
    tween.Compute();
    // One filled end is enough: the start has no fill here, but the tween between the two counts
    // as filled.
    EXPECT_TRUE(tween.IsFilled());
    EXPECT_EQ(tween.GetBodyColor(0), RGB(200, 200, 200));
    EXPECT_EQ(tween.GetBodyColor(2), RGB(250, 200, 200));
    EXPECT_EQ(tween.GetBodyColor(4), RGB(44, 200, 200));   // 300 wraps at 8 bits
    EXPECT_FLOAT_EQ(tween.m_fBodyRedStep, 0.25f * (100 - 200));
}

TEST_F(TweenTest, MissingVerticesAreInterpolatedBetweenPresentOnes)
{
    // Eight vertices on a line; the end key frame lacks vertices 3 and 4.
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    // Places vertex k at (10k, k squared). The y values are not evenly spaced, so an interpolated
    // point differs visibly from the vertex it replaces.
    for (int k = 0; k < 8; ++k)
        d.shape->AddLineVertex(k * 10.0f, static_cast<float>(k * k), 0);
    ShapePair p = PairOf(std::move(d));
    for (int k = 0; k < 2; ++k) {
        // Index 3 is right both times: once the first is taken out, the old vertex 4 has moved
        // down to 3. The vertex is deleted before its pointer leaves the array, since afterwards
        // nothing here would refer to it.
        delete p.end->GetVertex(3);
        p.end->m_Vertices.RemoveAt(3);
    }
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    tween.Compute();
    ASSERT_EQ(tween.GetTweenVertexCount(), 8);
    // (2 x point 2 + 1 x point 5) / 3 and (1 x point 2 + 2 x point 5) / 3.
    EXPECT_FLOAT_EQ(tween.GetEndPointX(3), 30.0f);
    // Vertex 3 lies one third of the way from vertex 2 (y = 4) to vertex 5 (y = 25), giving 11,
    // and vertex 4 two thirds, giving 18. The indices are those of the tween, so 5 still means the
    // old vertex 5 though it is now fourth in the end shape.
    EXPECT_FLOAT_EQ(tween.GetEndPointY(3), (2 * 4 + 25) / 3.0f);
    EXPECT_FLOAT_EQ(tween.GetEndPointY(4), (4 + 2 * 25) / 3.0f);
    EXPECT_FLOAT_EQ(tween.GetEndPointY(5), 25.0f);
    EXPECT_FLOAT_EQ(tween.GetStartPointY(3), 9.0f);
}

TEST_F(TweenTest, EachTweenVertexTakesTheFirstVertexOfItsParentInTheKeyFrame)
{
    // Five vertex parents at (10k, k); the end key frame holds vertices of
    // some of them, in any order, a parent perhaps twice. The cases run one
    // after another, so that what one matching learnt of the parents it met
    // must not carry over into the next.
    struct EndVertex
    {
        int parent;
        float x, y;
    };
    const struct
    {
        const char* name;
        std::vector<EndVertex> end;
        float x[5], y[5];
    } cases[] = {
        {"a parent held twice gives its first vertex",
         {{0, 0, 0}, {1, 111, 1}, {1, 999, 9}, {3, 300, 3}},
         {0, 111, 205.5f, 300, 150}, {0, 1, 2, 3, 1.5f}},
        {"reversed, the parents met before now missing",
         {{4, 400, 4}, {2, 200, 2}, {0, 0, 0}},
         {0, 100, 200, 300, 400}, {0, 1, 2, 3, 4}},
    };
    // A closed outline, so a gap after the last held vertex is filled across the joint. In the
    // first case parent 4 lies between parent 3 at (300, 3) and parent 0 at (0, 0), which gives
    // (150, 1.5).
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    for (int k = 0; k < 5; ++k)
        d.shape->AddLineVertex(k * 10.0f, static_cast<float>(k), 0);
    ShapePair p = PairOf(std::move(d));
    for (const auto& c : cases) {
        p.end->DeleteVertices();
        for (const EndVertex& e : c.end) {
            // A clone keeps the vertex parent of the start's vertex, and that parent is what the
            // matching goes by. The coordinates are then replaced, so the checks can tell which
            // end vertex was taken.
            CVertexByFrame* v = p.Start()->GetVertex(e.parent)->Clone();
            v->SetX(e.x);
            v->SetY(e.y);
            p.end->m_Vertices.Add(v);
        }
        // A new tween for each case, but on the same definition and vertex parents. Anything the
        // first matching had noted on a parent would still be there for the second.
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
        tween.Compute();
        ASSERT_EQ(tween.GetTweenVertexCount(), 5) << c.name;
        for (int k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(tween.GetStartPointX(k), k * 10.0f) << c.name << " " << k;
            EXPECT_FLOAT_EQ(tween.GetEndPointX(k), c.x[k]) << c.name << " " << k;
            EXPECT_FLOAT_EQ(tween.GetEndPointY(k), c.y[k]) << c.name << " " << k;
        }
    }
}

// On an open line there is no following vertex to interpolate towards, so the new end vertex
// starts where vertex 2 ends the start line, at (80, 0). Halfway to (120, 40) it is at (100, 20).
TEST_F(TweenTest, AnOpenLineGrowsItsNewVertexOutOfItsPredecessor)
{
    DrawnShape d = qxtest::MakeDrawnShape(0, 0, 0.0f, 0.0f);
    d.shape->AddCurveVertex(0, 0, 0, 0, 0);
    d.shape->AddCurveVertex(40, 0, 20, -20, 0);
    d.shape->AddCurveVertex(80, 0, 60, 20, 0);
    ShapePair p = PairOf(std::move(d));
    p.end->AddLineVertex(120, 40, 0);   // a new vertex parent, only in the end key frame
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    tween.Compute();
    ASSERT_EQ(tween.GetTweenVertexCount(), 4);
    EXPECT_FLOAT_EQ(tween.GetStartPointX(3), 80.0f);
    EXPECT_FLOAT_EQ(tween.GetStartPointY(3), 0.0f);
    EXPECT_FLOAT_EQ(tween.GetPointX(3, 2), 100.0f);
    EXPECT_FLOAT_EQ(tween.GetPointY(3, 2), 20.0f);
    EXPECT_FALSE(tween.IsVertexSpline(3));
    EXPECT_TRUE(tween.IsVertexSpline(1));
    // Four vertices plus one control point for each of the three spline vertices, the first one
    // included. The line vertex adds none.
    EXPECT_EQ(tween.GetPointCount(), 4 + 3);

    // A spline vertex of the made shape gets its control point too.
    std::unique_ptr<ShapeByFrame> made(tween.MakeShapeByFrame(2));
    ASSERT_EQ(made->GetVertexCount(), 4);
    EXPECT_TRUE(made->GetVertex(1)->IsSpline());
    // The control point (20, -20) is the same in both key frames, so it is also the one of the
    // frame in between.
    EXPECT_FLOAT_EQ(made->GetVertex(1)->GetXControl(), 20.0f);
    EXPECT_FLOAT_EQ(made->GetVertex(1)->GetYControl(), -20.0f);
}

TEST_F(TweenTest, TurningAboutTheRotationCentre)
{
    struct Case
    {
        double degrees;
        bool rotating;
    };
    // 10 degrees turns the diagonal too little; 90 degrees keeps x or y of
    // every corner.
    const Case cases[] = {{45, true}, {10, false}, {90, false}, {-60, true}};
    for (const Case& c : cases) {
        ShapePair p = PairOf(TurnedSquare(0));
        Turn(p.end.get(), c.degrees);
        // The polar motion is about this point of the definition. It is the centre Turn used, so
        // each corner keeps its distance from it.
        p.d.definition->m_fRx = 50;
        p.d.definition->m_fRy = 50;
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
        tween.Compute();
        EXPECT_EQ(tween.IsRotating() != 0, c.rotating) << c.degrees;
        if (!c.rotating)
            continue;
        // Corner (0, 0) is 70.71 away from the centre and at 225 degrees, since both its
        // differences are negative. A straight motion would cut inside the circle of that radius,
        // so the exact points tell the two kinds apart.
        const double r0 = std::hypot(0 - 50.0, 0 - 50.0);
        for (int i = 0; i <= 4; ++i) {
            const double a = (225 + c.degrees * i / 3.0) * 3.14159265358979 / 180.0;
            EXPECT_NEAR(tween.GetPointX(0, i), 50 + r0 * std::cos(a), 1e-3) << c.degrees << " " << i;
            EXPECT_NEAR(tween.GetPointY(0, i), 50 + r0 * std::sin(a), 1e-3) << c.degrees << " " << i;
        }
    }
    // The morphing hint turns the polar motion off.
    ShapePair p = PairOf(TurnedSquare(0));
    Turn(p.end.get(), 45);
    p.d.definition->m_fRx = 50;
    p.d.definition->m_fRy = 50;
    p.d.definition->SetMorphHintNu(1);
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    tween.Compute();
    EXPECT_FALSE(tween.IsRotating());
}

TEST_F(TweenTest, WindingFollowsTheTopVertexNeighbours)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    CTweenShapeWV clockwise(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    clockwise.Compute();
    EXPECT_EQ(clockwise.GetWinding(), 1);   // top vertex 0: successor (100,0), predecessor (0,50)
    // The same rectangle with its corners in the opposite order. Vertex 0 now has (0, 50) as
    // successor and (100, 0) as predecessor, and the answer turns from 1 to 0.
    DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    d.shape->AddLineVertex(0, 0, 0);
    d.shape->AddLineVertex(0, 50, 0);
    d.shape->AddLineVertex(100, 50, 0);
    d.shape->AddLineVertex(100, 0, 0);
    ShapePair q = PairOf(std::move(d));
    CTweenShapeWV other(&doc, 0, kWhite, q.Start(), 3, q.End(), 0);
    other.Compute();
    EXPECT_EQ(other.GetWinding(), 0);
    // A restart vertex in the start outline forces 1.
    q.d.shape->GetVertex(2)->GetVertexParent()->SetRestart(1);
    CTweenShapeWV restarted(&doc, 0, kWhite, q.Start(), 3, q.End(), 0);
    restarted.Compute();
    EXPECT_EQ(restarted.GetWinding(), 1);
    EXPECT_TRUE(restarted.IsVertexRestart(2));
}

// Both bands have the same colour, so the ramp between them is flat and a single table entry, such
// as 100, can stand for all of it. The caller gets a new gradient and passes it on to a shape.
CGradient* TwoBandGradient(COLORREF colour, int transparency)
{
    CGradient* g = new CGradient;
    for (double pos : {0.0, 1.0}) {
        auto* b = new CGradientBand;
        b->m_fPosition = pos;
        b->m_crColor = colour;
        b->m_nTransparency = transparency;
        g->AddBand(b);
    }
    return g;
}

TEST_F(TweenTest, GradientsBlendPerFrame)
{
    struct Case
    {
        int n;
        int bandColourAtLast;   // red channel of band 0 in the last per-frame gradient
    };
    // Below 3 frames the bands are the start's; from 3 on they blend.
    const Case cases[] = {{1, 0}, {2, 0}, {3, (128 * 0 + 384 * 200) >> 9}};
    for (const Case& c : cases) {
        ShapePair p = PairOf(qxtest::MakeRectangle());
        p.d.shape->SetGradient(TwoBandGradient(RGB(0, 0, 0), 0));
        p.end->SetGradient(TwoBandGradient(RGB(200, 0, 0), 0));
        p.end->GetGradient()->m_fScaleX = 3.0f;
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), c.n, p.End(), 0);
        tween.Compute();
        // There is one gradient for the start and one for each in-between frame, but none for the
        // end frame, which is why index n + 1 answers null.
        ASSERT_EQ(tween.GetGradientCount(), c.n + 1);
        EXPECT_EQ(tween.GetGradient(c.n + 1), nullptr);
        // Out of 512 parts, gradient i takes i x w from the end and the rest from the start. For 3
        // frames w is 128, so the last has 384 parts of the end: red is 150 and the scale (128 +
        // 384 x 3) / 512 = 2.5. The placement is blended below 3 frames too: with 1 frame the
        // scale is 2.
        const int w = 512 / (c.n + 1);
        CGradient* last = tween.GetGradient(c.n);
        // Painted, the last frame shows its bands' colour (both ends of its
        // ramp have it).
        last->BuildColorTable(0);
        EXPECT_EQ(last->m_Red[100], c.bandColourAtLast);
        EXPECT_FLOAT_EQ(last->m_fScaleX, ((512 - c.n * w) * 1.0f + c.n * w * 3.0f) / 512.0f);
        ASSERT_EQ(last->GetBandCount(), 2);
        EXPECT_EQ(static_cast<int>(last->GetBand(0)->m_crColor & 0xFF), c.bandColourAtLast);
        tween.GetGradient(0)->BuildColorTable(0);
        EXPECT_EQ(tween.GetGradient(0)->m_Red[100], 0);
    }
}

// What an in-between gradient shows: its bands, placement and the colour
// tables as a paint builds them from the bands, folded into one number. The
// expected numbers were taken from the blend that mixed the two ends' colour
// tables entry by entry for every in-between frame; the colours must not
// change with the way the blend is made. The cases include bands that leave
// table entries unwritten (falling or repeated stops, none at all), where
// the mixed tables of the two ends show through.
std::uint64_t PaintedDigest(CGradient& g)
{
    // Has to come first: the table entries mixed in below are the ones a paint would use, not
    // those left from an earlier build.
    g.BuildColorTable(0);
    std::uint64_t h = 1469598103934665603ull;
    // Each value is folded into the result so far, so the order counts as well as the values: two
    // swapped entries give another number. The product wraps in unsigned arithmetic, which is well
    // defined.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int i = 0; i < 256; ++i) {
        mix(static_cast<std::uint32_t>(g.GetRed(i)));
        mix(static_cast<std::uint32_t>(g.GetGreen(i)));
        mix(static_cast<std::uint32_t>(g.GetBlue(i)));
        mix(static_cast<std::uint32_t>(g.GetTransparency(i)));
    }
    for (int k = 0; k < g.GetBandCount(); ++k) {
        const CGradientBand* b = g.GetBand(k);
        std::uint32_t position;
        const float f = static_cast<float>(b->m_fPosition);
        // The bits are copied and not the value converted, so a change in the last place of the
        // float is noticed too. A memcpy is the lawful way to read them as an integer.
        std::memcpy(&position, &f, sizeof position);
        mix(position);
        mix(b->m_crColor);
        mix(static_cast<std::uint32_t>(b->m_nTransparency));
    }
    float placement[6] = {g.m_fScaleX, g.m_fScaleY, g.m_fRotateB, g.m_fRotateC, g.m_fTranslateX, g.m_fTranslateY};
    for (float v : placement) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    return h;
}

TEST_F(TweenTest, InBetweenGradientsPaintTheColoursOfTheTableBlend)
{
    struct Stop
    {
        double position;
        COLORREF colour;
        int transparency;
    };
    using Stops = std::vector<Stop>;
    const Stops twoStops = {{0.0, RGB(255, 0, 0), 0}, {1.0, RGB(0, 0, 255), 40}};
    const Stops threeStops = {{0.1, RGB(10, 200, 30), 0}, {0.5, RGB(250, 250, 0), 128}, {0.9, RGB(0, 90, 255), 10}};
    const Stops otherThree = {{0.0, RGB(0, 0, 0), 255}, {0.3, RGB(90, 20, 200), 0}, {1.0, RGB(255, 255, 255), 60}};
    const Stops falling = {{0.8, RGB(10, 0, 0), 0}, {0.2, RGB(99, 50, 0), 20}};
    const Stops repeatedLast = {{0.0, RGB(1, 2, 3), 0}, {0.5, RGB(200, 100, 50), 0}, {0.5, RGB(9, 9, 9), 0}};
    const Stops none = {};
    struct Case
    {
        const Stops* start;
        const Stops* end;
        int tweens;
        int startBodyTransparency;
        int endBodyTransparency;
        // Has tweens + 1 entries, the start's gradient first. The three cases that begin with
        // twoStops and a body transparency of 0 share their first number, because gradient 0
        // depends on the start alone.
        std::vector<std::uint64_t> expected;   // one per in-between gradient
    };
    const Case cases[] = {
        {&twoStops, &twoStops, 1, 0, 0,
         {3077478534063333962ull, 1197116788827759178ull}},
        {&twoStops, &threeStops, 2, 0, 0,
         {3077478534063333962ull, 7509427600992477770ull, 3823251151443075658ull}},
        {&threeStops, &otherThree, 3, 0, 0,
         {843772595731117934ull, 2133309492879931114ull, 7521283800535954004ull, 2200019582680477066ull}},
        {&threeStops, &otherThree, 5, 30, 200,
         {9278875721459062369ull, 12697868692863649430ull, 6376923820814915067ull, 2391055967829905518ull,
          7178524321355893098ull, 5569868246244251205ull}},
        {&twoStops, &falling, 4, 0, 0,
         {3077478534063333962ull, 4419527398739077337ull, 15270147358920997659ull, 17153336138001994753ull,
          4661161737446869103ull}},
        {&falling, &falling, 3, 0, 100,
         {7664002260955897190ull, 14274836940000044404ull, 10040570667693523079ull, 14912043780031540810ull}},
        {&repeatedLast, &twoStops, 3, 0, 0,
         {17368879964201231753ull, 15607955617334456812ull, 6668602131075552313ull, 15080256484629822163ull}},
        {&repeatedLast, &repeatedLast, 2, 50, 0,
         {14636433760993594208ull, 15467527549272607584ull, 17844632429624085344ull}},
        {&none, &twoStops, 3, 0, 0,
         {1547301977221679659ull, 17623720584771460107ull, 17571946182472368587ull, 12674355622766427063ull}},
    };
    // The scale also sets a quarter of itself as the rotation part. The start gets 1.0 and 0.25,
    // the end 2.5 and 0.625, so the placement has to be blended even in cases where both ends have
    // the same stops.
    auto gradientOf = [](const Stops& stops, float scale) {
        CGradient* g = new CGradient;
        for (const Stop& s : stops) {
            auto* b = new CGradientBand;
            b->m_fPosition = s.position;
            b->m_crColor = s.colour;
            b->m_nTransparency = s.transparency;
            g->AddBand(b);
        }
        g->m_fScaleX = scale;
        g->m_fRotateB = scale / 4;
        return g;
    };
    int index = 0;
    for (const Case& c : cases) {
        ShapePair p = PairOf(qxtest::MakeRectangle());
        p.d.shape->SetGradient(gradientOf(*c.start, 1.0f));
        p.end->SetGradient(gradientOf(*c.end, 2.5f));
        p.d.shape->SetBodyTransparency(c.startBodyTransparency);
        p.end->SetBodyTransparency(c.endBodyTransparency);
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), c.tweens, p.End(), 0);
        tween.Compute();
        ASSERT_EQ(tween.GetGradientCount(), c.tweens + 1) << index;
        // The numbers are gathered first and compared as a whole, so a failure shows every frame
        // of the case at once.
        std::vector<std::uint64_t> got;
        for (int i = 0; i <= c.tweens; ++i)
            got.push_back(PaintedDigest(*tween.GetGradient(i)));
        EXPECT_EQ(got, c.expected) << "case " << index;
        ++index;
    }
}

// The in-between gradients are freed and made again with every computation,
// together with one added from outside; a frame's shape takes a copy that
// outlives the tween.
TEST_F(TweenTest, RecomputedTweenGradientsMatchTheFirstComputation)
{
    for (int tweens : {0, 1, 5}) {
        ShapePair p = PairOf(qxtest::MakeRectangle());
        p.d.shape->SetGradient(TwoBandGradient(RGB(10, 20, 30), 0));
        p.end->SetGradient(TwoBandGradient(RGB(200, 100, 0), 90));
        // Held by pointer so that the tween can be destroyed in the middle of the test, while the
        // frame's shape lives on.
        auto tween = std::make_unique<CTweenShapeWV>(&doc, 0, kWhite, p.Start(), tweens, p.End(), 0);
        tween->Compute();
        std::vector<std::uint64_t> first;
        for (int i = 0; i <= tweens; ++i)
            first.push_back(PaintedDigest(*tween->GetGradient(i)));
        // Lands behind the computed ones, at index tweens + 1. The tween owns it from then on: the
        // next Compute frees it, so the pointer must not be used after that.
        CGradient* added = TwoBandGradient(RGB(1, 1, 1), 0);
        tween->AddGradient(added);
        ASSERT_EQ(tween->GetGradientCount(), tweens + 2) << tweens;
        EXPECT_EQ(tween->GetGradient(tweens + 1), added) << tweens;
        tween->Compute();
        ASSERT_EQ(tween->GetGradientCount(), tweens + 1) << tweens;
        std::vector<std::uint64_t> again;
        for (int i = 0; i <= tweens; ++i)
            again.push_back(PaintedDigest(*tween->GetGradient(i)));
        EXPECT_EQ(again, first) << tweens;
        // Asks for the last frame that has a gradient of its own. With 0 in-between frames that is
        // frame 0, whose gradient is the start's.
        std::unique_ptr<ShapeByFrame> frame(tween->MakeShapeByFrame(tweens));
        ASSERT_TRUE(frame && frame->GetGradient()) << tweens;
        tween.reset();
        // Run after the tween and its gradients are gone, so it succeeds only if the shape holds a
        // copy of its own.
        EXPECT_EQ(PaintedDigest(*frame->GetGradient()), first.back()) << tweens;
    }
}

TEST_F(TweenTest, AMissingGradientIsCompletedInTheShapesBodyColour)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    p.d.shape->SetGradient(TwoBandGradient(RGB(0, 0, 0), 0));
    p.end->SetBodyColor(RGB(0, 0, 90));
    p.end->SetBodyTransparency(40);
    CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 1, p.End(), 0);
    tween.Compute();
    // Compute changes the key frame's shape itself and not just the tween: the end shape had no
    // gradient before and has one now, in its own colour and transparency, so that both ends have
    // bands to blend.
    ASSERT_NE(p.end->GetGradient(), nullptr);
    EXPECT_EQ(p.end->GetGradient()->GetBand(1)->m_crColor, RGB(0, 0, 90));
    EXPECT_EQ(p.end->GetGradient()->GetBand(1)->m_nTransparency, 40);
}

TEST_F(TweenTest, TinyVertexChangesAreNoChange)
{
    struct Case
    {
        float dx;
        bool changes;
    };
    const Case cases[] = {{0.004f, false}, {0.02f, true}};
    for (const Case& c : cases) {
        ShapePair p = PairOf(qxtest::MakeRectangle());
        // Vertex 1 is at x = 100 in the start, so the two ends differ by dx and nothing else. The
        // limit for a change lies somewhere between 0.004 and 0.02.
        p.end->GetVertex(1)->SetX(100 + c.dx);
        CTweenShapeWV tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
        tween.Compute();
        EXPECT_EQ(tween.HasChanges() != 0, c.changes) << c.dx;
    }
}

// ---------------------------------------------------------------------------
// Factories, stroke, cubic and symbol kinds

TEST_F(TweenTest, FactoriesOfShapesWithVertices)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    ShapeWV* def = p.d.definition.get();
    std::unique_ptr<CTweenShape> normal(def->CreateTween(&doc, 1, kWhite, p.Start(), 3, p.End(), 0));
    std::unique_ptr<CTweenShape> stroke(def->CreateTLTween(&doc, 1, 1, kWhite, p.Start(), 3, p.End(), 0));
    std::unique_ptr<CTweenShape> mask(def->CreateMaskTween(&doc, 1, p.Start(), 3, p.End(), 0));
    // The one end shape serves as second, third and fourth key frame. That is enough here, because
    // the test looks at the kind of the result and never computes it.
    std::unique_ptr<CTweenShape> cubic(def->CreateCubicTween(&doc, 0, 1, kWhite, p.Start(), 3, p.End(), 3,
                                                             p.End(), 3, p.End(), 0));
    ASSERT_TRUE(normal && stroke && mask && cubic);
    EXPECT_TRUE(normal->IsKindOf(RUNTIME_CLASS(CTweenShapeWV)));
    EXPECT_TRUE(stroke->IsKindOf(RUNTIME_CLASS(CTweenShapeWVTL)));
    EXPECT_TRUE(mask->IsMask());
    // The mask factory takes no background colour, and its tween stays at 0, while the normal one
    // has the red part of the white it was given.
    EXPECT_EQ(mask->m_nBackgroundRed, 0);
    EXPECT_EQ(normal->m_nBackgroundRed, 255);
    EXPECT_TRUE(cubic->IsCubic());
    EXPECT_FALSE(normal->IsMask());
    EXPECT_EQ(normal->GetGradient(0), nullptr);
    EXPECT_EQ(normal->m_nTweenIndex, -1);
}

TEST_F(TweenTest, StrokeTweenVerticesAndColour)
{
    // The stroke is drawn as a filled outline, so the tween has a fill even on a line and no
    // border: the start thickness reads 0 though the shape has 4. These values are there before
    // Compute.
    ShapePair p = PairOf(qxtest::MakeFreeHand());
    p.d.shape->SetBorderColor(RGB(10, 20, 30));
    p.end->SetBorderColor(RGB(50, 20, 30));
    p.d.shape->SetBorderThickness(4);
    CTweenShapeWVTL tween(&doc, 0, kWhite, p.Start(), 3, p.End(), 0);
    EXPECT_EQ(tween.GetStartBorderThickness(), 0);
    EXPECT_EQ(tween.m_fStartStrokeScale, 0.0f);
    EXPECT_TRUE(tween.IsFilled());
    tween.Compute();
    ASSERT_EQ(tween.GetTweenVertexCount(), 6);
    // The outline goes along the line and back: 0, 1, 2 on one side, then 0 again and the rest in
    // reverse, 2 and 1. Three vertices of the line thus give six tween vertices.
    const int order[6] = {0, 1, 2, 0, 2, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(tween.GetTweenVertex(k)->GetVertexParent(), p.d.definition->GetVertexParent(order[k])) << k;
    // The fill takes the border colours of the key shapes: red goes from 10 to 50, so halfway it
    // is 30. The body colours play no part.
    EXPECT_EQ(tween.GetBodyColor(0), RGB(10, 20, 30));
    EXPECT_EQ(tween.GetBodyColor(2), RGB(30, 20, 30));
    EXPECT_EQ(tween.GetBodyColor(4), RGB(50, 20, 30));
    EXPECT_EQ(p.d.shape->GetStrokeOutlineCount(), 0);
}

TEST_F(TweenTest, CubicTweenThroughFourKeyFrames)
{
    ShapePair p = PairOf(qxtest::MakeRectangle());
    std::unique_ptr<NSidedByFrame> third(static_cast<NSidedByFrame*>(p.d.shape->CloneFrame()));
    std::unique_ptr<NSidedByFrame> fourth(static_cast<NSidedByFrame*>(p.d.shape->CloneFrame()));
    p.end->SetXTranslate(40);
    third->SetXTranslate(80);
    third->SetYTranslate(60);
    fourth->SetXTranslate(120);
    fourth->SetBodyColor(RGB(0, 255, 0));
    // The second key frame alone has vertex 1 at y = 30. Its absolute place there is (40 + 100, 20
    // + 30) = (140, 50), which differs from the start both by the shape's movement and by the
    // vertex's own.
    p.end->GetVertex(1)->SetY(30);
    struct Case
    {
        int segment;
        int frame;
        float x1, y1;   // absolute position of vertex 1 at the frame
    };
    // Counts 2, 2, 2 (N = 9): the end of segment 0 is key frame 1.
    const Case cases[] = {{0, 0, 110, 20}, {0, 3, 140, 50}};
    for (const Case& c : cases) {
        // A count of 2 gives 3 steps, so frame 3 of segment 0 is the second key frame, and the
        // curve has to pass through it exactly, up to float rounding.
        CTweenShapeWVCubic tween(&doc, c.segment, 0, kWhite, p.Start(), 2, p.End(), 2, third.get(), 2,
                                 fourth.get(), 0);
        tween.Compute();
        ASSERT_EQ(tween.GetTweenVertexCount(), 4);
        EXPECT_NEAR(tween.GetAbsolutePointX(1, c.frame), c.x1, 1e-3) << c.frame;
        EXPECT_NEAR(tween.GetAbsolutePointY(1, c.frame), c.y1, 1e-3) << c.frame;
    }
    // Segment -3 starts at the last key frame and has nothing to move towards, so its colour steps
    // are 0 although the fourth shape's green differs from the others.
    CTweenShapeWVCubic last(&doc, -3, 0, kWhite, p.Start(), 2, p.End(), 2, third.get(), 2, fourth.get(), 0);
    last.Compute();
    EXPECT_EQ(last.GetSegmentShape(), fourth.get());
    EXPECT_EQ(last.m_fBodyGreenStep, 0.0f);
    EXPECT_EQ(last.m_fBodyRedStep, 0.0f);
    // Segments run from 0 down to -3. Any other number, such as 5, can still be constructed with,
    // but has no shape of its own.
    CTweenShapeWVCubic odd(&doc, 5, 0, kWhite, p.Start(), 2, p.End(), 2, third.get(), 2, fourth.get(), 0);
    EXPECT_EQ(odd.GetSegmentShape(), nullptr);
}

TEST_F(TweenTest, SymbolTweenOfARigidRotationStaysOnItsPivot)
{
    // Declared before the two shapes that point to it, so it is destroyed after them.
    CShapeParent parent;
    parent.m_bRigidRotation = 1;
    parent.m_fPivotX = 30;
    parent.m_fPivotY = 40;
    ShapeByFrame start, end;
    start.SetParent(&parent);
    end.SetParent(&parent);
    start.SetXTranslate(5);
    end.SetXTranslate(90);
    CTweenShapeNonText tween(&doc, 0, kWhite, &start, 3, &end, 0);
    tween.Compute();
    EXPECT_TRUE(tween.IsSymbol());
    EXPECT_TRUE(tween.IsNonText());
    // The shapes are at x = 5 and x = 90, yet the tween does not move: a rigid rotation starts at
    // the pivot (30, 40) and stays there, and the positions of the key shapes are ignored.
    EXPECT_EQ(tween.m_fDeltaX, 0.0f);
    EXPECT_EQ(tween.m_fDeltaY, 0.0f);
    EXPECT_EQ(tween.m_fStartX, 30.0f);
    EXPECT_FALSE(tween.IsSymbolRotating());   // the two matrices are the same
    EXPECT_FLOAT_EQ(tween.GetMatrixA(2, 1), 65536.0f);
    // With the flag off, the same two shapes give an ordinary movement of 90 - 5 = 85. A new tween
    // is made for it, as the first was computed while the flag was on.
    parent.m_bRigidRotation = 0;
    CTweenShapeSprite moving(&doc, 0, kWhite, &start, 3, &end, 0);
    moving.Compute();
    EXPECT_EQ(moving.m_fDeltaX, 85.0f);
    EXPECT_TRUE(moving.HasMovement());
    EXPECT_TRUE(moving.IsSprite());
}

} // namespace

}  // namespace tween_test
