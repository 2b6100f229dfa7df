// Dragging flagged points of a per-frame shape: every step places the
// points afresh from the drag's snapshot; vertices land on the grid when its
// snap is on, with halves going away from the grid's origin, while control
// points never snap; objects without points of their own stay.
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FlaggedDragTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        QxPointEdit() = QxPointEditState();
    }
    void TearDown() override
    {
        QxPointEdit() = QxPointEditState();
        DocumentTest::TearDown();
    }
    // An open outline at (x, y): a line vertex at (0, 0), a curve vertex at
    // (50, 0) with its control point at (25, 20).
    NSidedByFrame* NewShape(float x, float y)
    {
        auto* pDef = new NSidedShape("S1", 0);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, 0, 1, 0, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->AddLineVertex(0, 0, 0);
        pShape->AddCurveVertex(50, 0, 25, 20, 0);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }
};

TEST_F(FlaggedDragTest, VerticesSnapToTheGridAwayFromItsOriginAndControlPointsNever)
{
    struct Case
    {
        float zoom;
        int originX, gridOriginX;   // view origin and grid origin, pixels
        float shapeX, dx;           // the shape's position and the drag
        float expectedX;            // vertex 0's new x
    };
    const Case cases[] = {
        {1.0f, 0, 0, 0.0f, 14.9f, 10.0f},
        {1.0f, 0, 0, 0.0f, 15.0f, 20.0f},
        {1.0f, 0, 0, 0.0f, -15.0f, -20.0f},
        // The shape's position counts: the vertex lands where the canvas
        // grid is, in the shape's own coordinates.
        {1.0f, 0, 0, 3.0f, 14.0f, 17.0f},
        // At zoom 2 the grid step is 20 pixels from a grid origin of 5.
        {2.0f, 5, 5, 0.0f, 14.0f, 10.0f},
        {2.0f, 5, 5, 0.0f, 16.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        QxMainWindow().fZoom = c.zoom;
        QxMainWindow().nOriginX = c.originX;
        QxPointEdit().bSnapToGrid = 1;
        QxPointEdit().nGridSize = 10;
        QxPointEdit().ptGridOrigin = CPoint(c.gridOriginX, 0);
        NSidedByFrame* pShape = NewShape(c.shapeX, 0);
        pShape->GetVertex(0)->SetFlagged();
        pShape->GetVertex(1)->SetControlFlagged();
        std::unique_ptr<ShapeByFrame> pSnapshot(pShape->CloneFrame());
        // Two steps of one drag: the second places from the snapshot again.
        pShape->MoveFlaggedVerticesFrom(pSnapshot.get(), 3.0f, 3.0f);
        pShape->MoveFlaggedVerticesFrom(pSnapshot.get(), c.dx, 0.0f);
        EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetX(), c.expectedX);
        EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetY(), 0.0f);
        EXPECT_FLOAT_EQ(pShape->GetVertex(1)->GetXControl(), 25.0f + c.dx);
        EXPECT_FLOAT_EQ(pShape->GetVertex(1)->GetX(), 50.0f) << "not flagged";
        // A nudge never snaps.
        pShape->MovePointsFromReference(pSnapshot.get(), 1.5f, 0.0f);
        EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetX(), 1.5f);
        doc->GetKeyFrame(0)->RemoveShape(pShape);
        delete pShape;
    }
}

TEST_F(FlaggedDragTest, LockedShapesAndShapesWithoutTheSnapMoveAsTheyShould)
{
    NSidedByFrame* pShape = NewShape(0, 0);
    pShape->GetVertex(0)->SetFlagged();
    std::unique_ptr<ShapeByFrame> pSnapshot(pShape->CloneFrame());
    pShape->MoveFlaggedVerticesFrom(pSnapshot.get(), 14.9f, 2.0f);
    EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetX(), 14.9f) << "snap off";
    pShape->SetLock(1);
    pShape->MoveFlaggedVerticesFrom(pSnapshot.get(), 30.0f, 2.0f);
    EXPECT_FLOAT_EQ(pShape->GetVertex(0)->GetX(), 14.9f) << "locked";
}

} // namespace
