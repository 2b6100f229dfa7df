// Placement and the shortened paint forms of a per-frame shape: the handle
// size at deep zooms, a shape placed from a drag's snapshot with its bones,
// the mask painted once before the shapes under it, and the highlight fade.
#include "common/Globals.h"
#include "model/Skeleton.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <vector>

using qxtest::TestParent;
using qxtest::TestShape;

namespace {

// A shape that notes the paints it gets.
class PaintLog : public TestShape
{
public:
    using TestShape::TestShape;
    void Paint(ShapePaintArgs& args) override { paints.push_back(args); }
    std::vector<ShapePaintArgs> paints;
};

class PlacementTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        ShapeByFrame::SetHandleHalfSize(4);
        DocumentTest::TearDown();
    }
};

TEST_F(PlacementTest, HandlesGrowInWholeStepsAboveZoomThree)
{
    ShapeByFrame::SetHandleHalfSize(4);
    const std::pair<float, int> cases[] = {{1.0f, 4}, {3.0f, 4}, {3.1f, 4}, {6.1f, 8}, {10.0f, 12}};
    for (auto [zoom, size] : cases) {
        QxMainWindow().fZoom = zoom;
        EXPECT_EQ(ShapeByFrame::GetHandleHalfSize(), size) << zoom;
    }
}

TEST_F(PlacementTest, PlacedFromTheSnapshotNeverFromTheLastStep)
{
    TestParent def("S1");
    TestShape shape(&def);
    shape.SetXTranslate(5);
    std::unique_ptr<ShapeByFrame> pSnapshot(shape.CloneFrame());
    pSnapshot->SetXTranslate(10);
    pSnapshot->SetYTranslate(20);
    // Each step places from the snapshot, never from the last step.
    shape.PlaceFrom(pSnapshot.get(), 1.5f, -2.0f);
    shape.PlaceFrom(pSnapshot.get(), 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(shape.GetX(), 13.0f);
    EXPECT_FLOAT_EQ(shape.GetY(), 24.0f);

    // The drag form moves only a selected, editable shape.
    shape.DragSelectionFrom(doc->GetKeyFrame(0), pSnapshot.get(), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(shape.GetX(), 13.0f);
    shape.Select();
    shape.DragSelectionFrom(doc->GetKeyFrame(0), pSnapshot.get(), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(shape.GetX(), 10.0f);
}

TEST_F(PlacementTest, TheMaskPaintsOncePerPassBeforeTheShapesUnderIt)
{
    TestParent maskDef("M"), aDef("A"), bDef("B");
    maskDef.SetIsMask(1);
    maskDef.SetShowMasking(1);
    PaintLog mask(&maskDef), a(&aDef), b(&bDef);
    a.SetLinkedShape(&mask);
    b.SetLinkedShape(&mask);
    ShapePaintArgs args;
    args.nFade = 40;
    args.bNoMarks = 1;
    args.A = 2.0f;
    args.fOffsetX = 7.0f;
    a.PaintWithEffects(args);
    b.PaintWithEffects(args);
    ASSERT_EQ(mask.paints.size(), 1u);
    EXPECT_EQ(mask.paints[0].bMaskPass, 1);
    EXPECT_EQ(mask.paints[0].nFade, 0);
    ASSERT_EQ(a.paints.size(), 1u);
    ASSERT_EQ(b.paints.size(), 1u);
    // The shapes themselves: the fade as given, no marks off, no mask pass,
    // and the neutral transform.
    for (const ShapePaintArgs& p : {a.paints[0], b.paints[0]}) {
        EXPECT_EQ(p.nFade, 40);
        EXPECT_EQ(p.bNoMarks, 0);
        EXPECT_EQ(p.bMaskPass, 0);
        EXPECT_FLOAT_EQ(p.A, 1.0f);
        EXPECT_FLOAT_EQ(p.fOffsetX, 0.0f);
    }

    // The highlight: -1 fades every shape but those of the definition.
    args.nFade = -1;
    a.PaintHighlighting(&aDef, args);
    b.PaintHighlighting(&aDef, args);
    EXPECT_EQ(a.paints.back().nFade, 0);
    EXPECT_EQ(b.paints.back().nFade, 210);
    args.nFade = 90;
    b.PaintHighlighting(&aDef, args);
    EXPECT_EQ(b.paints.back().nFade, 90);
}

} // namespace
