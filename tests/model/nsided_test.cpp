// The drawn-outline kind: the closed outline built around an open line of
// varying border width, and the fill transforms that keep a bitmap fill or a
// gradient in place while the shape is stretched, rotated or moved.
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/VertexParent.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using qxtest::DrawnShape;

namespace {

// Builds small outlines and rectangles, runs one geometry call on them and compares the result
// with coordinates worked out by hand. OpenLine makes an unclosed line with a border style and two
// thicknesses, from which BuildStrokeOutline makes a closed outline: along one side of the line
// and back along the other. The fill tests clone the shape as it was before a drag and pass the
// clone to each transform, which computes from that state and writes the result to the live shape.
DrawnShape OpenLine(int style, int w0, int w1, std::initializer_list<std::pair<float, float>> points)
{
    DrawnShape d = qxtest::MakeDrawnShape(0, 0, 0.0f, 0.0f);
    for (const auto& [x, y] : points)
        d.shape->AddLineVertex(x, y, 0);
    d.shape->SetBorderStyle(style);
    d.shape->SetBorderThickness(w0);
    d.shape->SetBorderThickness2(w1);
    return d;
}

TEST(NSidedStrokeTest, GrowingBorderOfATwoPointLine)
{
    // Style 2 grows from thickness 1 to 9. Each side is moved out by half of that, 0.5 at the
    // start and 4.5 at the end.
    DrawnShape d = OpenLine(2, 1, 9, {{0, 0}, {100, 0}});
    d.shape->BuildStrokeOutline();
    ASSERT_EQ(d.shape->GetStrokeOutlineCount(), 4);
    struct Expected { float x, y; bool t1; };
    // The outline goes out on the negative y side and comes back on the positive one. The way out
    // is marked T1, the way back T2.
    const Expected expected[] = {{0, -0.5f, true}, {100, -4.5f, true}, {100, 4.5f, false}, {0, 0.5f, false}};
    for (int i = 0; i < 4; ++i) {
        CVertexByFrame* v = d.shape->GetStrokeOutlineVertex(i);
        EXPECT_FLOAT_EQ(v->GetX(), expected[i].x) << i;
        EXPECT_FLOAT_EQ(v->GetY(), expected[i].y) << i;
        EXPECT_EQ(v->IsT1(), expected[i].t1) << i;
        EXPECT_EQ(v->IsT2(), !expected[i].t1) << i;
    }
    // The outline's vertices stand on the line's vertex parents.
    EXPECT_EQ(d.definition->GetVertexParent(0)->GetRefCount(), 3);
    // The count of 3 is one for the line's own vertex and one for each of the two outline vertices
    // at that end. Freeing the outline has to give both back.
    d.shape->FreeStrokeOutline();
    EXPECT_EQ(d.shape->GetStrokeOutlineCount(), 0);
    EXPECT_EQ(d.definition->GetVertexParent(0)->GetRefCount(), 1);
}

TEST(NSidedStrokeTest, ThickestInTheMiddle)
{
    // Style 1 is thickest at the middle vertex: half widths run from 1 to 5 and back to 1. Five
    // points give ten outline vertices, and since 5 to 9 run backwards, vertex 7 lies opposite
    // vertex 2.
    DrawnShape d = OpenLine(1, 2, 10, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    d.shape->BuildStrokeOutline();
    ASSERT_EQ(d.shape->GetStrokeOutlineCount(), 10);
    EXPECT_FLOAT_EQ(d.shape->GetStrokeOutlineVertex(0)->GetY(), -1.0f);
    EXPECT_FLOAT_EQ(d.shape->GetStrokeOutlineVertex(2)->GetY(), -5.0f);
    EXPECT_FLOAT_EQ(d.shape->GetStrokeOutlineVertex(4)->GetY(), -1.0f);
    EXPECT_FLOAT_EQ(d.shape->GetStrokeOutlineVertex(7)->GetY(), 5.0f);
}

TEST(NSidedStrokeTest, NothingForClosedOrTooShortOutlinesAndNoDivisionByZero)
{
    // A single point has no side to follow, so nothing is built.
    DrawnShape one = OpenLine(2, 1, 9, {{5, 5}});
    one.shape->BuildStrokeOutline();
    EXPECT_EQ(one.shape->GetStrokeOutlineCount(), 0);

    DrawnShape closed = OpenLine(2, 1, 9, {{0, 0}, {10, 0}, {10, 10}});
    // Three points would be enough for an open line. Closing it is what rules the outline out.
    closed.shape->CloseOutline();
    closed.shape->BuildStrokeOutline();
    EXPECT_EQ(closed.shape->GetStrokeOutlineCount(), 0);

    // Both points coincide, so the side has length zero and no direction. The outline is still
    // built, with finite values and no offset in y.
    DrawnShape same = OpenLine(3, 4, 2, {{7, 7}, {7, 7}});
    same.shape->BuildStrokeOutline();
    ASSERT_EQ(same.shape->GetStrokeOutlineCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(same.shape->GetStrokeOutlineVertex(i)->GetX()));
        EXPECT_FLOAT_EQ(same.shape->GetStrokeOutlineVertex(i)->GetY(), 7.0f);
    }
}

TEST(NSidedStrokeTest, CurveSidesOffsetTheirControlPoints)
{
    DrawnShape d = qxtest::MakeDrawnShape(0, 0, 0.0f, 0.0f);
    d.shape->AddLineVertex(0, 0, 0);
    d.shape->AddCurveVertex(100, 0, 50, -50, 0);
    // Style 3 shrinks from the second thickness to the first, here from 6 to 2. Half widths are 3
    // at the start and 1 at the end, and the control point gets the mean, 2: -50 becomes -52 on
    // the way out and -48 on the way back.
    d.shape->SetBorderStyle(3);
    d.shape->SetBorderThickness(2);
    d.shape->SetBorderThickness2(6);
    d.shape->BuildStrokeOutline();
    ASSERT_EQ(d.shape->GetStrokeOutlineCount(), 4);
    CVertexByFrame* side1 = d.shape->GetStrokeOutlineVertex(1);
    ASSERT_TRUE(side1->IsSpline());
    // The curve arrives from its control point in direction (50, 50), of length sqrt(5000). The x
    // part of the unit normal is 50 / sqrt(5000), times the half width of 1.
    EXPECT_NEAR(side1->GetX(), 100.0f + 50.0f / std::sqrt(5000.0f), 1e-4);
    EXPECT_FLOAT_EQ(side1->GetXControl(), 50.0f);
    EXPECT_FLOAT_EQ(side1->GetYControl(), -52.0f);
    // This vertex only crosses over at the line's end, so it is a straight step. The curve back
    // ends at vertex 3.
    EXPECT_FALSE(d.shape->GetStrokeOutlineVertex(2)->IsSpline());
    CVertexByFrame* back0 = d.shape->GetStrokeOutlineVertex(3);
    ASSERT_TRUE(back0->IsSpline());
    EXPECT_FLOAT_EQ(back0->GetY(), 3.0f);
    EXPECT_FLOAT_EQ(back0->GetXControl(), 50.0f);
    EXPECT_FLOAT_EQ(back0->GetYControl(), -48.0f);
}

class NSidedFillTest : public ::testing::Test
{
protected:
    // The point-editing state is global, so it is reset before and after each test to keep one
    // from affecting the next.
    void SetUp() override { QxPointEdit() = QxPointEditState(); }
    void TearDown() override
    {
        QxPointEdit() = QxPointEditState();
        // Members are destroyed in reverse order, so `bitmap` goes before `rect`. The definition
        // must let go of it first.
        rect.definition->SetShapeBitmap(nullptr);
    }
    DrawnShape rect = qxtest::MakeRectangle();
    CShapeBitmap bitmap;
};

TEST_F(NSidedFillTest, FillTransformsKeepTheBitmapInPlace)
{
    rect.definition->SetShapeBitmap(&bitmap);
    rect.shape->Select();
    // The state before the drag. Every transform below starts from it, so the results do not add
    // up.
    std::unique_ptr<NSidedByFrame> before(static_cast<NSidedByFrame*>(rect.shape->CloneFrame()));
    before->SetBitmapTx(100.0f);
    before->SetBitmapTy(50.0f);

    rect.shape->MoveBitmapFillWithShape(before.get(), 5.0f, -2.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTx(), 105.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTy(), 48.0f);

    // A quarter turn about the middle of (0, 0)-(100, 100).
    rect.shape->RotateBitmapFillWithShape(before.get(), 0, 100, 0, 100, 1.0f, 0.0f, 0.5f, 0.5f);
    // Worked from (100, 50), not from the moved fill: relative to the centre (50, 50) that is (50,
    // 0), which turns to (0, -50) and lands on (50, 0).
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTx(), 50.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTy(), 0.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapSkew0(), -1.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapSkew1(), 1.0f);

    // The box is 100 wide: stretching its right edge by half the width.
    rect.shape->ScaleBitmapFillWithShape(before.get(), 10, 110, 20, 70, 0.0f, 0.5f, 0.0f, 0.0f);
    // The factor is 1.5 with the left edge, x = 10, fixed: 10 + (100 - 10) * 1.5 = 145. The height
    // is unchanged, so the y scale stays 1.
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTx(), 145.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapScaleY(), 1.0f);

    // Nothing while points are selected for editing.
    QxPointEdit().bPointsSelected = 1;
    rect.shape->MoveBitmapFillWithShape(before.get(), 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetBitmapTx(), 145.0f);
}

TEST_F(NSidedFillTest, FillTransformsOfTheGradient)
{
    rect.shape->SetGradient(new CGradient);
    rect.shape->Select();
    std::unique_ptr<NSidedByFrame> before(static_cast<NSidedByFrame*>(rect.shape->CloneFrame()));
    rect.shape->ScaleGradientWithShape(before.get(), 10, 110, 20, 70, 0.0f, 0.5f, 0.0f, 0.5f);
    // Fetched once and read again after the rotation, so the transforms have to change this
    // gradient in place and not replace it.
    const CGradient* g = rect.shape->GetGradient();
    EXPECT_FLOAT_EQ(g->m_fTranslateX, 0.75f);
    EXPECT_FLOAT_EQ(g->m_fTranslateY, 0.75f);
    EXPECT_FLOAT_EQ(g->m_fScaleX, 1.5f);
    EXPECT_FLOAT_EQ(g->m_fScaleY, 1.5f);

    // Starts from `before` again, so the scale of 1.5 is gone. Sine 1 and cosine 0 give scale 0
    // and the pair -1 and 1, and the new position is the one passed in.
    rect.shape->RotateGradientWithShape(before.get(), 1.0f, 0.0f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(g->m_fTranslateX, 0.2f);
    EXPECT_FLOAT_EQ(g->m_fScaleX, 0.0f);
    EXPECT_FLOAT_EQ(g->m_fRotateB, -1.0f);
    EXPECT_FLOAT_EQ(g->m_fRotateC, 1.0f);
}

TEST_F(NSidedFillTest, MorphHintThroughTheSelectedShape)
{
    // Without a selection the call is ignored and the definition keeps 0.
    rect.shape->SetMorphHintNu(1);
    EXPECT_EQ(rect.definition->GetMorphHintNu(), 0);
    rect.shape->Select();
    rect.shape->SetMorphHintNu(1);
    EXPECT_EQ(rect.definition->GetMorphHintNu(), 1);
}

} // namespace
