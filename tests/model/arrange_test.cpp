// The key frame's operations over its selection: bounds, align, centre,
// flip and even spacing.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qxtest::BoxShape;
using qxtest::TestParent;

namespace {

// Selected boxes of known position and size are put in a new document's first key frame, one of
// its operations runs, and the resulting left and top edges are compared with hand-worked numbers.
// Box() gives each shape a definition of its own, kept in parents until TearDown, and selects it
// unless told otherwise. The frame pointer belongs to the document's main movie, so it is valid
// just while doc lives.
class ArrangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        frame = doc->GetMainMovie()->GetKeyFrame(0);
    }
    void TearDown() override
    {
        // The movie drops its shapes first because they stand on the definitions deleted next.
        doc->GetMainMovie()->DeleteContents();
        for (auto* p : parents)
            delete p;
        QxSetDocument(nullptr);
    }
    BoxShape* Box(float x, float y, float w, float h, BOOL bSelected = TRUE)
    {
        parents.push_back(new TestParent);
        auto* pBox = new BoxShape(parents.back(), x, y, w, h);
        if (bSelected)
            pBox->Select();
        frame->AddShape(pBox);
        return pBox;
    }

    std::unique_ptr<CZivDoc> doc;
    CKeyFrame* frame = nullptr;
    std::vector<TestParent*> parents;
};

TEST_F(ArrangeTest, BoundsOfNothingSelected)
{
    Box(0, 0, 10, 10, FALSE);
    CRect rc;
    EXPECT_FALSE(frame->GetSelectionBounds(rc, CPoint(0, 0), 1.0f));
    // With no shape to widen it, the rectangle stays inverted (left 5000, right -5000), so callers
    // must test the return value before using it.
    EXPECT_EQ(rc, CRect(5000, 5000, -5000, -5000));
    EXPECT_TRUE(frame->GetShapesBounds(rc, CPoint(0, 0), 1.0f));
    EXPECT_EQ(rc, CRect(0, 0, 10, 10));
    float x = 1, y = 1;
    EXPECT_FALSE(frame->GetSelectedPoint(x, y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(ArrangeTest, AlignToTheSelectionsEdges)
{
    BoxShape* pA = Box(10, 0, 10, 10);
    BoxShape* pB = Box(30, 20, 20, 20);
    BoxShape* pOther = Box(70, 70, 5, 5, FALSE);
    frame->AlignSelectionLeft();
    EXPECT_FLOAT_EQ(pA->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(pB->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(pOther->GetX(), 70.0f);
    frame->AlignSelectionBottom();
    // The bottoms are 0 + 10 = 10 and 20 + 20 = 40, so A moves down to 40 - 10 = 30.
    EXPECT_FLOAT_EQ(pA->GetY(), 30.0f);
    EXPECT_FLOAT_EQ(pB->GetY(), 20.0f);
}

TEST_F(ArrangeTest, ZeroWidthSelectionIsLeftAlone)
{
    BoxShape* pA = Box(10, 0, 0, 10);
    BoxShape* pB = Box(10, 30, 0, 10);
    // Both boxes sit at x = 10 with width 0, so the selection is 0 wide though 40 high.
    frame->AlignSelectionTop();
    frame->CenterSelection();
    EXPECT_FLOAT_EQ(pA->GetY(), 0.0f);
    EXPECT_FLOAT_EQ(pB->GetY(), 30.0f);
    EXPECT_FLOAT_EQ(pB->GetX(), 10.0f);
}

TEST_F(ArrangeTest, CentreOnTheStage)
{
    BoxShape* pA = Box(0, 0, 10, 10);
    frame->CenterSelection();
    // The 550 x 300 stage is centred on (304, 203).
    EXPECT_FLOAT_EQ(pA->GetX(), 299.0f);
    EXPECT_FLOAT_EQ(pA->GetY(), 198.0f);
}

TEST_F(ArrangeTest, FlipAboutTheSelectionsCentre)
{
    BoxShape* pA = Box(0, 0, 10, 10);
    BoxShape* pB = Box(30, 0, 10, 10);
    frame->FlipSelectionHorizontally();
    // The selection spans 0 to 40, so the left edge becomes 40 - 0 - 10 = 30.
    EXPECT_FLOAT_EQ(pA->GetX(), 30.0f);
    EXPECT_FLOAT_EQ(pB->GetX(), 0.0f);
}

TEST_F(ArrangeTest, SpacingEvenly)
{
    struct Case { std::vector<std::vector<float>> boxes; std::vector<float> lefts; };
    const Case cases[] = {
        // Only the middle one of three moves.
        {{{0, 10}, {15, 10}, {100, 10}}, {0, 50, 100}},
        // Two shapes: nothing to space.
        {{{0, 10}, {15, 10}}, {0, 15}},
        // Sorted by the left edge: the wide shape that starts first stays first.
        {{{50, 10}, {0, 200}, {300, 10}}, {245, 0, 300}},
    };
    for (const Case& c : cases) {
        frame->ClearShapes();
        std::vector<BoxShape*> boxes;
        for (const auto& b : c.boxes)
            boxes.push_back(Box(b[0], 0, b[1], 10));
        // The gaps are made equal, not the distances between centres: in the last case 300 - 200 -
        // 10 leaves 90 free, 45 on each side, so the middle box lands at 245.
        frame->SpaceSelectionHorizontally();
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_FLOAT_EQ(boxes[i]->GetX(), c.lefts[i]) << "box " << i;
        for (auto* p : boxes)
            delete p;
    }
    // The boxes are already deleted, so the frame must drop its pointers before TearDown empties
    // the movie.
    frame->ClearShapes();
}

TEST_F(ArrangeTest, MovesAreMadeFromThePreviousVersion)
{
    Box(10, 10, 5, 5);
    frame->NewModFrame(0, "Move", 0);
    // The repeated calls of a drag do not add up.
    frame->MoveSelection(3, 4);
    frame->MoveSelection(3, 4);
    EXPECT_FLOAT_EQ(frame->GetShape(0)->GetX(), 13.0f);
    EXPECT_FLOAT_EQ(frame->GetShape(0)->GetY(), 14.0f);
}

} // namespace
