// Turning tweens: the direction of a matrix, a symbol that turns rigidly
// about its pivot between two key frames and a bitmap fill that turns, each
// keeping its scale through the turn.
#include "app/ZivDoc.h"
#include "model/ShapeParent.h"
#include "model/TweenShapeWV.h"
#include "model/TweenSymbolShape.h"
#include "ShapeFixtures.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tween_turn_test {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr COLORREF kWhite = RGB(255, 255, 255);

double Radians(double degrees) { return degrees * kPi / 180.0; }

// A symbol instance with a matrix of its own (x scale, y scale, skew 0,
// skew 1), set to a turn by an angle at a scale.
class TurnedSymbol : public qxtest::TestShape
{
public:
    TurnedSymbol(CShapeParent* pParent, double degrees, double scale) : TestShape(pParent)
    {
        const double r = Radians(degrees);
        a = b = static_cast<float>(scale * std::cos(r));
        c = static_cast<float>(scale * std::sin(r));
        d = -c;
    }
    BOOL IsSymbol() const override { return 1; }
    float GetMatrixA() const override { return a; }
    float GetMatrixB() const override { return b; }
    float GetMatrixC() const override { return c; }
    float GetMatrixD() const override { return d; }
    float a, b, c, d;
};

// The direction of (x, y) is that of atan2, in 0..2pi; on the x axis left of
// the origin and next to the quadrants' edges as well.
TEST(TweenTurn, DirectionOfAPointAndOfAMatrix)
{
    struct Case
    {
        double x, y;
    };
    const Case cases[] = {
        {1, 0},  {0.5, 0.5},  {-1, 0},     {-2, 1e-9},  {-2, -1e-9},    {-1, 1},     {-1, -1},
        {1, -1}, {-1, 20000}, {-1, -20000}, {-2, 1.2e-16}, {0.7, -0.7},
    };
    for (const Case& c : cases) {
        const float x = static_cast<float>(c.x), y = static_cast<float>(c.y);
        double expected = std::atan2(c.y, c.x);
        if (expected < 0)
            expected += 2 * kPi;
        EXPECT_NEAR(CTweenShape::PlaceAngleInQuadrant(x, y, std::atan(y / x)), expected, 1e-5)
            << c.x << ", " << c.y;
        EXPECT_NEAR(CTweenShape::MatrixAngle(x, y), expected, 1e-5) << c.x << ", " << c.y;
    }
    // Straight up or down: the matrix's x scale is about 0.
    EXPECT_NEAR(CTweenShape::MatrixAngle(0.0005f, 2.0f), kPi / 2, 1e-5);
    EXPECT_NEAR(CTweenShape::MatrixAngle(-0.0005f, -2.0f), 3 * kPi / 2, 1e-5);
}

class TweenTurnTest : public ::testing::Test
{
protected:
    CZivDoc doc;
};

// A symbol turning about its pivot from 0 degrees at one scale to an angle
// at another scale, seen at the middle in-between frame of three: it has
// turned half way the short way round and its scale is half way too.
TEST_F(TweenTurnTest, SymbolTurnsTheShortWayAndKeepsItsScale)
{
    struct Case
    {
        double degrees;      // the end key frame's angle
        double middle;       // the angle at the middle frame
        double from, to;     // the scales of the two key frames
    };
    const Case cases[] = {
        {0, 0, 1, 1},      {90, 45, 1, 1},      {180, 90, 1, 1},  {-90, -45, 1, 1},  {270, -45, 1, 1},
        {0, 0, 2, 2},      {90, 45, 2, 2},      {180, 90, 2, 2},  {-90, -45, 2, 2},  {270, -45, 2, 2},
        {0, 0, 1, 3},      {90, 45, 1, 3},      {180, 90, 1, 3},  {-90, -45, 1, 3},  {270, -45, 1, 3},
    };
    for (const Case& c : cases) {
        CShapeParent parent;
        parent.m_bRigidRotation = 1;
        TurnedSymbol start(&parent, 0, c.from);
        TurnedSymbol end(&parent, c.degrees, c.to);
        CTweenShapeNonText tween(&doc, 0, kWhite, &start, 3, &end, 0);
        tween.Compute();
        const std::string what = std::to_string(c.degrees) + " degrees, scale " + std::to_string(c.from) +
                                 " to " + std::to_string(c.to);
        EXPECT_EQ(tween.IsSymbolRotating(), c.degrees != 0 ? 1 : 0) << what;
        const double s = (c.from + c.to) / 2, r = Radians(c.middle);
        EXPECT_NEAR(tween.GetMatrixA(2), s * std::cos(r), 1e-4) << what;
        EXPECT_NEAR(tween.GetMatrixD(2), s * std::cos(r), 1e-4) << what;
        EXPECT_NEAR(tween.GetMatrixB(2), s * std::sin(r), 1e-4) << what;
        EXPECT_NEAR(tween.GetMatrixC(2), -s * std::sin(r), 1e-4) << what;
        // The key frames themselves are the shapes' own matrices.
        EXPECT_NEAR(tween.GetMatrixA(4, 1), end.a * 65536.0, 1.0) << what;
        EXPECT_NEAR(tween.GetMatrixB(4, 1), end.c * 65536.0, 1.0) << what;
    }
}

// A bitmap fill that turns by a small angle or half a turn keeps its scale.
TEST_F(TweenTurnTest, TurningFillKeepsItsScale)
{
    struct Case
    {
        double degrees, scale;
    };
    const Case cases[] = {{30, 1}, {30, 2}, {-30, 2}, {180, 1}};
    for (const Case& c : cases) {
        qxtest::DrawnShape d = qxtest::MakeRectangle();
        std::unique_ptr<NSidedByFrame> end(static_cast<NSidedByFrame*>(d.shape->CloneFrame()));
        const float s = static_cast<float>(c.scale);
        d.shape->SetBitmapScaleX(s);
        d.shape->SetBitmapScaleY(s);
        d.shape->SetBitmapSkew0(0);
        d.shape->SetBitmapSkew1(0);
        const double r = Radians(c.degrees);
        end->SetBitmapScaleX(static_cast<float>(c.scale * std::cos(r)));
        end->SetBitmapScaleY(static_cast<float>(c.scale * std::cos(r)));
        end->SetBitmapSkew0(static_cast<float>(c.scale * std::sin(r)));
        end->SetBitmapSkew1(static_cast<float>(-c.scale * std::sin(r)));
        CTweenShapeWV tween(&doc, 0, kWhite, d.shape.get(), 1, end.get(), 0);
        tween.Compute();
        const std::string what = std::to_string(c.degrees) + " degrees, scale " + std::to_string(c.scale);
        EXPECT_TRUE(tween.m_bFillRotating) << what;
        const double m = r / 2;
        EXPECT_NEAR(tween.GetFillScaleX(1), c.scale * std::cos(m), 1e-4) << what;
        EXPECT_NEAR(tween.GetFillScaleY(1), c.scale * std::cos(m), 1e-4) << what;
        EXPECT_NEAR(tween.GetFillRotateSkew0(1), c.scale * std::sin(m), 1e-4) << what;
        EXPECT_NEAR(tween.GetFillRotateSkew1(1), -c.scale * std::sin(m), 1e-4) << what;
        end.reset();
    }
}

// A square turned about its definition's rotation centre, at an unchanged
// position, turns on the canvas in the in-between frames (as it is
// exported): every corner keeps its distance from the centre and is at the
// frame's angle, instead of cutting across to the end corner. A turn of 45
// degrees brings a corner straight left of the centre: it is reached the
// short way round. A key frame made from an in-between frame is the shape
// as painted.
TEST_F(TweenTurnTest, ShapeTurningAboutItsCentreIsPaintedTurned)
{
    const double cx = 40, cy = 32, h = 20;
    const double corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    CDibSurface surface;
    ASSERT_TRUE(surface.Create(96, 64));
    CMask mask;
    mask.Create(96, 64);
    for (double degrees : {45.0, -60.0}) {
        qxtest::DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
        d.definition->m_fRx = static_cast<float>(cx);
        d.definition->m_fRy = static_cast<float>(cy);
        for (const auto& c : corners)
            d.shape->AddLineVertex(static_cast<float>(cx + c[0]), static_cast<float>(cy + c[1]), 0);
        std::unique_ptr<NSidedByFrame> end(static_cast<NSidedByFrame*>(d.shape->CloneFrame()));
        const double r = Radians(degrees);
        for (int k = 0; k < 4; ++k) {
            const double x = corners[k][0], y = corners[k][1];
            end->GetVertex(k)->SetX(static_cast<float>(cx + x * std::cos(r) - y * std::sin(r)));
            end->GetVertex(k)->SetY(static_cast<float>(cy + x * std::sin(r) + y * std::cos(r)));
        }
        const int n = 3;
        CTweenShapeWV tween(&doc, 1, kWhite, d.shape.get(), n, end.get(), 0);
        tween.Compute();
        ASSERT_TRUE(tween.IsRotating()) << degrees;
        for (int i = 1; i <= n; ++i) {
            surface.FillColor(kWhite);
            tween.Paint(&doc, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, i);
            // Frame i has turned by i / n of the turn; a point 24 pixels out
            // towards each turned corner (28.3 out) lies inside the body.
            const double turned = Radians(degrees * i / n);
            for (int k = 0; k < 4; ++k) {
                const double a = std::atan2(corners[k][1], corners[k][0]) + turned;
                const int x = static_cast<int>(std::lround(cx + 24 * std::cos(a)));
                const int y = static_cast<int>(std::lround(cy + 24 * std::sin(a)));
                EXPECT_EQ(surface.GetPixel(x, y), RGB(255, 0, 0))
                    << degrees << " degrees, frame " << i << ", corner " << k;
            }
            // A key frame made from the frame has the corners where they
            // were painted.
            std::unique_ptr<ShapeByFrame> made(tween.MakeShapeByFrame(i));
            for (int k = 0; k < 4; ++k) {
                const double a = std::atan2(corners[k][1], corners[k][0]) + turned;
                EXPECT_NEAR(made->GetVertex(k)->GetX() + made->GetX(), cx + h * std::sqrt(2.0) * std::cos(a), 1e-3);
                EXPECT_NEAR(made->GetVertex(k)->GetY() + made->GetY(), cy + h * std::sqrt(2.0) * std::sin(a), 1e-3);
            }
        }
        end.reset();
    }
}

} // namespace

}  // namespace tween_turn_test
