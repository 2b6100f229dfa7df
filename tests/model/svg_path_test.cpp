// The SVG path of a shape with vertices: the path data of line, curve, open
// and closed outlines, the line breaks after six vertices, the fill and
// border attributes, and which shapes are written at all.
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SvgPathTest : public qxtest::DocumentTest
{
protected:
    // A shape at (x, y) under a new definition of the current movie.
    NSidedByFrame* NewShape(BOOL bClosed, float x, float y, COLORREF body, int border, BOOL bFill)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, bClosed);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, body, border, RGB(0, 0, 0), bFill);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }

    static std::string Svg(ShapeByFrame* p, BOOL bAll = 1, int dx = 0, int dy = 0)
    {
        CString svg;
        EXPECT_EQ(p->WriteSvg(svg, bAll, dx, dy), 1);
        return std::string(static_cast<LPCTSTR>(svg));
    }
};

TEST_F(SvgPathTest, PathDataOfLineAndCurveOutlines)
{
    // Closed, starting on a curve vertex: the closing curve comes back to
    // vertex 0 through its control point. The translation is truncated
    // before the offset is added.
    NSidedByFrame* pCurved = NewShape(1, 10.7f, 20.2f, RGB(255, 0, 0), 2, 1);
    pCurved->AddCurveVertex(0, 0, -5, 5, 0);
    pCurved->AddLineVertex(30.5f, 0, 0);
    pCurved->AddCurveVertex(30, 40, 40, 20, 0);
    EXPECT_EQ(Svg(pCurved, 1, 1, 2),
              "<path d=\"M11,22 L41.5,22 Q51,42 41,62 Q6,27 11,22 z\" fill=\"#ff0000\" fill-rule=\"evenodd\" stroke=\"#000000\" "
              "stroke-width=\"2\"/>\n");

    // Closed on a line vertex: " z" only. Open: no close at all, even when
    // vertex 0 is a curve vertex.
    NSidedByFrame* pLine = NewShape(1, 0, 0, RGB(0, 10, 255), 0, 1);
    pLine->AddLineVertex(0, 0, 0);
    pLine->AddLineVertex(10, 0, 0);
    pLine->AddLineVertex(10, 10, 0);
    EXPECT_EQ(Svg(pLine), "<path d=\"M0,0 L10,0 L10,10 z\" fill=\"#000aff\" fill-rule=\"evenodd\"/>\n");

    NSidedByFrame* pOpen = NewShape(0, 0, 0, 0, 0, 0);
    pOpen->AddCurveVertex(0, 0, 3, 3, 0);
    pOpen->AddLineVertex(1.25f, 2, 0);
    EXPECT_EQ(Svg(pOpen), "<path d=\"M0,0 L1.25,2\" fill=\"none\"/>\n");
}

TEST_F(SvgPathTest, ThirteenVerticesWriteThreeLinesAndPatternFillsAreGrey)
{
    NSidedByFrame* pShape = NewShape(0, 0, 0, RGB(1, 2, 3), 1, 1);
    for (int i = 0; i < 13; ++i)
        pShape->AddLineVertex(static_cast<float>(i), 0, 0);
    pShape->SetGradient(new CGradient);
    EXPECT_EQ(Svg(pShape), "<path d=\"M0,0 L1,0 L2,0 L3,0 L4,0 L5,0\n L6,0 L7,0 L8,0 L9,0 L10,0 L11,0\n L12,0\" "
                           "fill=\"#f0f0f0\" fill-rule=\"evenodd\" stroke=\"#000000\" stroke-width=\"1\"/>\n");
}

TEST_F(SvgPathTest, OnlySelectedEditableShapesWithoutTheForceFlag)
{
    NSidedByFrame* a = NewShape(1, 0, 0, 0, 0, 0);
    a->AddLineVertex(1, 1, 0);
    NSidedByFrame* b = NewShape(1, 0, 0, 0, 0, 0);
    b->AddLineVertex(2, 2, 0);
    EXPECT_EQ(Svg(a, 0), "");
    a->Select();
    EXPECT_EQ(Svg(a, 0), "<path d=\"M1,1 z\" fill=\"none\"/>\n");
    a->SetLock(1);
    EXPECT_EQ(Svg(a, 0), "");
    a->SetLock(0);

    // A selected group writes every member, in member order.
    auto* pGroupDef = new CShapeGroupParent("G1");
    pGroupDef->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pGroupDef);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    pFrame->RemoveShape(a);
    pFrame->RemoveShape(b);
    a->Deselect();
    auto* pGroup = new CShapeGroup(pGroupDef);
    pGroup->AddMember(a);
    pGroup->AddMember(b);
    ASSERT_TRUE(pFrame->AddShape(pGroup));
    EXPECT_EQ(Svg(pGroup, 0), "");
    pGroup->Select();
    EXPECT_EQ(Svg(pGroup, 0, 5, 0), "<path d=\"M6,1 z\" fill=\"none\"/>\n<path d=\"M7,2 z\" fill=\"none\"/>\n");
}

} // namespace
