// Vertex editing of drawn outlines: adding, inserting in every key frame,
// moving and removing points, turning points between line and curve, the
// transforms of the selected points, simplification, and copies.
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/NSidedShape.h"
#include "model/ShapeWVByFrame.h"
#include "model/Skeleton.h"
#include "model/VertexParent.h"
#include "support/MessageLog.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace shape_editing_test {

using qxtest::DrawnShape;

namespace {

struct Pt
{
    float x;
    float y;
};

// Reads the stored vertex position, which is relative to the shape's own position: corner 1 of the
// rectangle reads (100, 0) while it stands at canvas (110, 20). The index must name an existing
// vertex, as the pointer is dereferenced unchecked.
Pt At(const ShapeWVByFrame& s, int i)
{
    return {s.GetVertex(i)->GetX(), s.GetVertex(i)->GetY()};
}

// The point editing state is shared by the whole process, and the editing calls both read it (grid
// snapping) and write it (the last inserted parent). It is therefore set back to its defaults on
// both sides of a test, so that a grid turned on in one test cannot shift the points of the next.
class ShapeEditingTest : public ::testing::Test
{
protected:
    void SetUp() override { QxPointEdit() = QxPointEditState(); }
    void TearDown() override { QxPointEdit() = QxPointEditState(); }
};

TEST_F(ShapeEditingTest, AddingPointsMakesVertexParentsAndCountsThem)
{
    DrawnShape rect = qxtest::MakeRectangle();
    EXPECT_EQ(rect.definition->GetVertexParentCount(), 4);
    EXPECT_EQ(rect.shape->GetVertexCount(), 4);
    EXPECT_EQ(rect.shape->GetDrawnPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Vertex i and parent i must be the same pair. The parent carries the identity of a point
        // across key frames, and with a single frame it has exactly one user.
        EXPECT_EQ(rect.shape->GetVertex(i)->GetVertexParent(), rect.definition->GetVertexParent(i));
        EXPECT_EQ(rect.definition->GetVertexParent(i)->GetRefCount(), 1);
    }
    // From view values: (view - origin) / zoom, the translation not subtracted.
    rect.shape->AddLineVertexAtPoint(CPoint(30, 50), CPoint(10, 10), 2.0f, 1);
    EXPECT_FLOAT_EQ(At(*rect.shape, 4).x, 10.0f);
    EXPECT_FLOAT_EQ(At(*rect.shape, 4).y, 20.0f);
    EXPECT_TRUE(rect.shape->GetVertex(4)->IsRestart());
    // The outline now holds five vertices, but the one added with the restart flag leaves the
    // drawn count at 4.
    EXPECT_EQ(rect.shape->GetDrawnPointCount(), 4);
}

TEST_F(ShapeEditingTest, InsertingAPointInEveryKeyFrame)
{
    DrawnShape rect = qxtest::MakeRectangle();
    // A clone under the same definition stands for a second key frame. It shares the vertex
    // parents, so their reference counts rise from 1 to 2.
    std::unique_ptr<ShapeByFrame> other(rect.shape->CloneFrame());
    other->MoveBy(0.0f, 100.0f);
    EXPECT_EQ(rect.definition->GetVertexParent(1)->GetRefCount(), 2);

    // A click 2 pixels above the top edge: projected onto it.
    ASSERT_TRUE(rect.shape->InsertVertexAtClick(CPoint(60, 18), CPoint(0, 0), 1.0f, 0.0f, 0.0f));
    // The top edge ends at vertex 1, so the new point takes index 1 and the old vertex 1 moves up.
    // The click (60, 18) lands on the edge at canvas (60, 20), which is local (50, 0).
    ASSERT_EQ(rect.shape->GetVertexCount(), 5);
    EXPECT_FLOAT_EQ(At(*rect.shape, 1).x, 50.0f);
    EXPECT_FLOAT_EQ(At(*rect.shape, 1).y, 0.0f);
    CVertexParent* added = rect.shape->GetVertex(1)->GetVertexParent();
    // The parent has to enter the definition's list at the same index as the vertex, or the two
    // orders would no longer match.
    EXPECT_EQ(rect.definition->FindVertexParent(added), 1);
    EXPECT_FALSE(rect.shape->GetVertex(1)->IsSpline());
    // The insertion leaves the definition and the new parent in the shared state. They are the two
    // values that InsertVertexInOtherFrame takes below to repeat the insertion in the other key
    // frame.
    EXPECT_EQ(QxPointEdit().pInsertedParent, rect.definition.get());
    EXPECT_EQ(QxPointEdit().pInsertedVertexParent, added);

    // The other key frame inserts its vertex for the same parent midway.
    ASSERT_TRUE(other->InsertVertexInOtherFrame(rect.definition.get(), added));
    ASSERT_EQ(other->GetVertexCount(), 5);
    EXPECT_EQ(other->GetVertex(1)->GetVertexParent(), added);
    // The second frame does not reuse the click. It places the point halfway between its own
    // neighbours, x = (0 + 100) / 2 = 50, and takes a second reference on the parent.
    EXPECT_FLOAT_EQ(other->GetVertex(1)->GetX(), 50.0f);
    EXPECT_EQ(added->GetRefCount(), 2);
    // A shape of another definition refuses.
    DrawnShape stranger = qxtest::MakeRectangle();
    EXPECT_FALSE(stranger.shape->InsertVertexInOtherFrame(rect.definition.get(), added));
}

TEST_F(ShapeEditingTest, InsertingOnTheClosingSegmentGoesToIndexZero)
{
    DrawnShape rect = qxtest::MakeRectangle();
    std::unique_ptr<ShapeByFrame> other(rect.shape->CloneFrame());
    // The left edge runs from the last vertex back to vertex 0.
    ASSERT_TRUE(rect.shape->InsertVertexAtClick(CPoint(12, 45), CPoint(0, 0), 1.0f, 0.0f, 0.0f));
    // The click (12, 45) is projected onto the left edge at canvas (10, 45), so the local point is
    // (0, 25). It goes in front of the old vertex 0 instead of being appended as the last vertex.
    EXPECT_FLOAT_EQ(At(*rect.shape, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(At(*rect.shape, 0).y, 25.0f);
    CVertexParent* added = rect.shape->GetVertex(0)->GetVertexParent();
    EXPECT_EQ(rect.definition->FindVertexParent(added), 0);
    ASSERT_TRUE(other->InsertVertexInOtherFrame(rect.definition.get(), added));
    EXPECT_EQ(other->GetVertex(0)->GetVertexParent(), added);
    // Vertex 0 has no predecessor in the list, so the last vertex serves as its neighbour: halfway
    // between y = 50 and y = 0 is 25.
    EXPECT_FLOAT_EQ(other->GetVertex(0)->GetY(), 25.0f);
}

TEST_F(ShapeEditingTest, InsertedPointIsACurveOnlyBetweenTwoCurves)
{
    DrawnShape ellipse = qxtest::MakeEllipse();
    // The arc ending at vertex 1 (100, 50) starts at vertex 0 (50, 0).
    ellipse.shape->InsertVertexAt(1, CPoint(290, 10), CPoint(0, 0), 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(ellipse.shape->GetVertex(1)->IsSpline());
    // The old vertex 1 takes the midpoint of the click and itself as control.
    EXPECT_FLOAT_EQ(ellipse.shape->GetVertex(2)->GetXControl(), 95.0f);
    EXPECT_FLOAT_EQ(ellipse.shape->GetVertex(2)->GetYControl(), 30.0f);

    DrawnShape mixed = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    mixed.shape->AddLineVertex(0, 0, 0);
    mixed.shape->AddCurveVertex(100, 0, 50, -20, 0);
    mixed.shape->AddLineVertex(50, 80, 0);
    mixed.shape->InsertVertexAt(1, CPoint(50, -5), CPoint(0, 0), 1.0f, 0.0f, 0.0f);
    // The new point lies between line vertex 0 and the old curve vertex 1. One line neighbour is
    // enough to make it a line vertex.
    EXPECT_FALSE(mixed.shape->GetVertex(1)->IsSpline());
}

TEST_F(ShapeEditingTest, InsertedPointSnapsToTheGrid)
{
    DrawnShape rect = qxtest::MakeRectangle();
    QxPointEdit().bSnapToGrid = 1;
    QxPointEdit().nGridSize = 20;
    // The index is given here, so no hit test picks the segment, but the point is still projected
    // onto the edge before it is snapped. The x value goes from 57 to 60, the nearest multiple of
    // 20.
    rect.shape->InsertVertexAt(1, CPoint(57, 18), CPoint(0, 0), 1.0f, 0.0f, 0.0f);
    // (57, 20) snaps to (60, 20): local (50, 0).
    EXPECT_FLOAT_EQ(At(*rect.shape, 1).x, 50.0f);
    EXPECT_FLOAT_EQ(At(*rect.shape, 1).y, 0.0f);
}

TEST_F(ShapeEditingTest, AVertexParentLastInTheListGoesToTheStartOfOtherFrames)
{
    DrawnShape line = qxtest::MakeFreeHand();
    std::unique_ptr<ShapeByFrame> other(line.shape->CloneFrame());
    // The flag on the old end point shows that the selection moves on: after the append the new
    // end is flagged and the old one is not.
    line.shape->GetVertex(2)->SetFlagged();
    ASSERT_TRUE(line.shape->AddPointAtOpenEnd(CPoint(120, 0), CPoint(0, 0), 1.0f));
    ASSERT_EQ(line.shape->GetVertexCount(), 4);
    CVertexByFrame* added = line.shape->GetVertex(3);
    EXPECT_TRUE(added->IsFlagged());
    EXPECT_FALSE(line.shape->GetVertex(2)->IsFlagged());
    // The appended point is given a control point halfway from the old end: between x = 80, the
    // right end of the line, and x = 120, the click, lies 100.
    EXPECT_FLOAT_EQ(added->GetXControl(), 100.0f);
    EXPECT_EQ(QxPointEdit().nPointEditState2, 1);
    EXPECT_EQ(line.definition->FindVertexParent(added->GetVertexParent()), 3);
    ASSERT_TRUE(other->InsertVertexInOtherFrame(line.definition.get(), added->GetVertexParent()));
    // The new parent is at index 3, the last in the list, yet its vertex lands at index 0 of the
    // other frame and not at its end.
    EXPECT_EQ(other->GetVertex(0)->GetVertexParent(), added->GetVertexParent());
}

TEST_F(ShapeEditingTest, MovingPointsFromTheDragSnapshot)
{
    DrawnShape ellipse = qxtest::MakeEllipse();
    std::unique_ptr<ShapeByFrame> snapshot(ellipse.shape->CloneFrame());
    // The distance is in view pixels and is divided by the zoom, then added to the snapshot's
    // position: 100 + 10 / 2 = 105 and 50 - 4 / 2 = 48. A drag can thus send its total distance on
    // each mouse move, and a repeated call gives the same result.
    ellipse.shape->MoveVertexFrom(snapshot.get(), 1, 10, -4, 2.0f);
    ellipse.shape->MoveVertexFrom(snapshot.get(), 1, 10, -4, 2.0f);   // no accumulation
    EXPECT_FLOAT_EQ(At(*ellipse.shape, 1).x, 105.0f);
    EXPECT_FLOAT_EQ(At(*ellipse.shape, 1).y, 48.0f);
    ellipse.shape->MoveControlPointFrom(snapshot.get(), 1, 4, 4, 1.0f);
    EXPECT_FLOAT_EQ(ellipse.shape->GetVertex(1)->GetXControl(), 104.0f);

    DrawnShape rect = qxtest::MakeRectangle();
    std::unique_ptr<ShapeByFrame> lineSnapshot(rect.shape->CloneFrame());
    // A line vertex has no control point to drag, so the call has to leave the stored control
    // value at 0.
    rect.shape->MoveControlPointFrom(lineSnapshot.get(), 1, 4, 4, 1.0f);
    EXPECT_FLOAT_EQ(rect.shape->GetVertex(1)->GetXControl(), 0.0f);
}

TEST_F(ShapeEditingTest, RemovingPoints)
{
    DrawnShape rect = qxtest::MakeRectangle();
    CVertexParent* second = rect.definition->GetVertexParent(1);
    rect.shape->RemoveVertex(1);
    EXPECT_EQ(rect.shape->GetVertexCount(), 3);
    // RemoveVertex gives up the vertex's reference but leaves the parent in the definition's list
    // with a count of 0. Indices of vertices and parents therefore differ from here on.
    EXPECT_EQ(rect.definition->GetVertexParentCount(), 4);
    EXPECT_EQ(second->GetRefCount(), 0);
    EXPECT_EQ(rect.shape->GetDrawnPointCount(), 3);
    rect.shape->RemoveVertex(7);   // out of range: nothing
    EXPECT_EQ(rect.shape->GetVertexCount(), 3);

    DrawnShape line = qxtest::MakeDrawnShape(0, 0, 0.0f, 0.0f);
    line.shape->AddLineVertex(0, 0, 1);
    line.shape->AddLineVertex(10, 0, 0);
    line.shape->RemoveLastVertex();
    EXPECT_EQ(line.shape->GetVertexCount(), 1);
    // Unlike RemoveVertex, RemoveLastVertex takes the parent out of the definition's list as well,
    // so one vertex and one parent are left.
    EXPECT_EQ(line.definition->GetVertexParentCount(), 1);
    // The first point was added with the restart flag, but the single vertex left does not report
    // one.
    EXPECT_FALSE(line.shape->GetVertex(0)->IsRestart());
}

TEST_F(ShapeEditingTest, TurningAPointIntoACurveAndBack)
{
    DrawnShape rect = qxtest::MakeRectangle();
    CVertexParent* old = rect.definition->GetVertexParent(1);
    // The toggle is addressed by parent, not by index. Line and curve parents are different
    // classes, so the parent is replaced by one of the other kind at the same index. The pointer
    // in old must not be used after this call.
    rect.shape->ToggleVertexKind(old);
    CVertexByFrame* v = rect.shape->GetVertex(1);
    ASSERT_TRUE(v->IsSpline());
    EXPECT_FLOAT_EQ(v->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(v->GetXControl(), 50.0f);   // midway from the previous vertex
    EXPECT_FLOAT_EQ(v->GetYControl(), 0.0f);
    EXPECT_EQ(rect.definition->GetVertexParent(1), v->GetVertexParent());
    EXPECT_TRUE(v->GetVertexParent()->IsSpline());
    EXPECT_EQ(v->GetVertexParent()->GetRefCount(), 1);

    rect.shape->ToggleVertexKind(v->GetVertexParent());
    // The vertex is fetched again instead of read through v, as the toggle may have replaced the
    // object behind it.
    EXPECT_FALSE(rect.shape->GetVertex(1)->IsSpline());
    EXPECT_EQ(rect.definition->GetVertexParent(1)->GetRefCount(), 1);
}

struct TransformCase
{
    const char* name;
    // A plain function pointer is enough here because none of the lambdas in the table captures
    // anything.
    void (*apply)(ShapeWVByFrame& shape, ShapeByFrame* snapshot);
    Pt vertex1;   // vertex 1 of the rectangle afterwards, local
};

TEST_F(ShapeEditingTest, TransformsOfTheSelectedPoints)
{
    // The rectangle's box: left 10, right 110, top 20, bottom 70; vertex 1
    // stands at canvas (110, 20).
    const TransformCase cases[] = {
        {"stretch right edge by half the width",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.StretchVerticesFrom(p, 10, 110, 20, 70, 0, 0.5f, 0, 0); },
         {150.0f, 0.0f}},
        {"skew",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.SkewFrom(p, 10, 110, 20, 70, 0, 0.1f, 0, 0); }, {100.0f, 10.0f}},
        {"rotate a quarter turn about the centre",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.RotateFrom(p, 10, 110, 20, 70, 1.0f, 0.0f, 0.5f, 0.5f); },
         {25.0f, -25.0f}},
        {"taper",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.TaperFrom(p, 10, 110, 20, 70, 0, 0.1f, 0, 0, 0.5f, 0.5f); },
         {105.0f, -1.25f}},
        {"mirror about x = 0", [](ShapeWVByFrame& s, ShapeByFrame*) { s.MirrorX(0.0f); }, {-120.0f, 0.0f}},
        {"mirror about y = 0", [](ShapeWVByFrame& s, ShapeByFrame*) { s.MirrorY(0.0f); }, {100.0f, -40.0f}},
        {"scale about (10, 20)", [](ShapeWVByFrame& s, ShapeByFrame*) { s.ScaleAbout(2.0f, 10.0f, 20.0f); },
         {200.0f, 0.0f}},
        {"scale y about 70", [](ShapeWVByFrame& s, ShapeByFrame*) { s.ScaleYAbout(0.5f, 70.0f); },
         {100.0f, 25.0f}},
    };
    // The numbers follow from the box. Stretching gives 100 + 0.5 * 100 = 150, and skewing lowers
    // the right edge by 0.1 * 100 = 10. The turn takes the offset (50, -25) from the centre (60,
    // 45) to (-25, -50), which is local (25, -25). Mirroring takes canvas x 110 to -110, and less
    // the shape's position 10 that is -120.
    for (const TransformCase& c : cases) {
        DrawnShape rect = qxtest::MakeRectangle();
        // With the whole shape selected, the transforms act on all its points and none has to be
        // flagged.
        rect.shape->Select();
        std::unique_ptr<ShapeByFrame> snapshot(rect.shape->CloneFrame());
        // The transforms that start from the snapshot must give the same result when repeated. A
        // stretch computed from the already moved points would reach 225 on the second call
        // instead of 150.
        c.apply(*rect.shape, snapshot.get());
        c.apply(*rect.shape, snapshot.get() ? snapshot.get() : nullptr);
        // The branch is chosen by words in the case name. A case that works on the current points
        // needs "mirror" or "scale" in its name, and one that reads the snapshot must not contain
        // either, because this branch passes a null snapshot.
        if (std::string(c.name).find("mirror") != std::string::npos
            || std::string(c.name).find("scale") != std::string::npos) {
            // Mirror and scale work on the current points; applied twice they
            // are undone or doubled, so check a fresh shape.
            DrawnShape fresh = qxtest::MakeRectangle();
            fresh.shape->Select();
            c.apply(*fresh.shape, nullptr);
            EXPECT_NEAR(At(*fresh.shape, 1).x, c.vertex1.x, 1e-4) << c.name;
            EXPECT_NEAR(At(*fresh.shape, 1).y, c.vertex1.y, 1e-4) << c.name;
            continue;
        }
        EXPECT_NEAR(At(*rect.shape, 1).x, c.vertex1.x, 1e-4) << c.name;
        EXPECT_NEAR(At(*rect.shape, 1).y, c.vertex1.y, 1e-4) << c.name;
    }
}

// The bones of a selected shape go with a transform of its points: a joint
// that stands on a point of the outline stays on it, whatever the bone's
// own position. An unselected shape whose flagged points move leaves its
// bones where they are.
TEST_F(ShapeEditingTest, TransformsCarryTheSkeleton)
{
    struct Case
    {
        const char* name;
        void (*apply)(ShapeWVByFrame& shape, ShapeByFrame* snapshot);
        bool straight;   // maps straight lines to straight lines
    };
    const Case cases[] = {
        {"stretch", [](ShapeWVByFrame& s, ShapeByFrame* p) { s.StretchFrom(p, 10, 110, 20, 70, 0.2f, 0.5f, 0, 0.3f); },
         true},
        {"skew", [](ShapeWVByFrame& s, ShapeByFrame* p) { s.SkewFrom(p, 10, 110, 20, 70, 0, 0.1f, 0.2f, 0); }, true},
        {"taper",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.TaperFrom(p, 10, 110, 20, 70, 0, 0.1f, 0, 0, 0.5f, 0.5f); },
         false},
        {"rotate",
         [](ShapeWVByFrame& s, ShapeByFrame* p) { s.RotateFrom(p, 10, 110, 20, 70, 0.6f, 0.8f, 0.25f, 0.5f); },
         true},
        {"mirror x", [](ShapeWVByFrame& s, ShapeByFrame*) { s.MirrorX(30.0f); }, true},
        {"mirror y", [](ShapeWVByFrame& s, ShapeByFrame*) { s.MirrorY(-5.0f); }, true},
    };
    // Both passes move all four corners, once through the selection of the shape and once through
    // flags on its points. The bones may follow in the first pass only.
    for (BOOL bSelected : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bSelected ? ", selected" : ", points flagged"));
            // The rectangle's corners 1 and 3 stand on canvas (110, 20) and
            // (10, 70); the bone at (100, 10) has its joints there, one a
            // curve joint whose control point is at canvas (60, 45).
            NSidedShape boneDefinition("B1", 0);
            DrawnShape rect = qxtest::MakeRectangle();
            auto* pBone = new NSidedByFrame(&boneDefinition, 0, 1, 0, 0);
            pBone->SetXTranslate(100.0f);
            pBone->SetYTranslate(10.0f);
            pBone->AddLineVertex(10.0f, 10.0f, 0);
            pBone->AddCurveVertex(-90.0f, 60.0f, -40.0f, 35.0f, 0);
            // The test allocates the skeleton and its bone and deletes neither; they are handed
            // over to the shape. The bone's definition is declared before the shape, so it is
            // destroyed after it.
            auto* pSkeleton = new CSkeleton;
            pSkeleton->AddBone(pBone);
            rect.shape->SetSkeleton(pSkeleton);
            if (bSelected) {
                rect.shape->Select();
            } else {
                for (int i = 0; i < 4; ++i)
                    rect.shape->GetVertex(i)->SetFlagged();
            }
            // The snapshot has to be taken after the skeleton is attached, as its bones are the
            // reference for the transform and are read again at the end.
            std::unique_ptr<ShapeByFrame> snapshot(rect.shape->CloneFrame());
            c.apply(*rect.shape, snapshot.get());

            // The positions are read after the transform. Joint and corner are relative to
            // different origins, so they are compared on the canvas: joint plus the bone's
            // position (100, 10) against corner plus the shape's position.
            const float rx = rect.shape->GetX(), ry = rect.shape->GetY();
            const Pt corner1 = At(*rect.shape, 1), corner3 = At(*rect.shape, 3);
            const CVertexByFrame* j0 = pBone->GetVertex(0);
            const CVertexByFrame* j1 = pBone->GetVertex(1);
            if (bSelected) {
                EXPECT_NEAR(j0->GetX() + 100.0f, corner1.x + rx, 1e-3);
                EXPECT_NEAR(j0->GetY() + 10.0f, corner1.y + ry, 1e-3);
                EXPECT_NEAR(j1->GetX() + 100.0f, corner3.x + rx, 1e-3);
                EXPECT_NEAR(j1->GetY() + 10.0f, corner3.y + ry, 1e-3);
                // The control point halfway between the two corners stays
                // halfway under a transform that keeps lines straight.
                if (c.straight) {
                    EXPECT_NEAR(j1->GetXControl() + 100.0f, (corner1.x + corner3.x) / 2 + rx, 1e-3);
                    EXPECT_NEAR(j1->GetYControl() + 10.0f, (corner1.y + corner3.y) / 2 + ry, 1e-3);
                }
            } else {
                // The corners have moved, but joints and control point must still hold the values
                // they were given above.
                EXPECT_FLOAT_EQ(j0->GetX(), 10.0f);
                EXPECT_FLOAT_EQ(j1->GetY(), 60.0f);
                EXPECT_FLOAT_EQ(j1->GetXControl(), -40.0f);
            }
            // The snapshot's bones are the drag's reference and stay put.
            const ShapeByFrame* pFromBone = snapshot->GetSkeleton()->GetBone(0);
            // The transform has changed the bone of the live shape, so a value still at 10 shows
            // that the clone holds its own copy of the skeleton.
            EXPECT_FLOAT_EQ(pFromBone->GetVertex(0)->GetX(), 10.0f);
        }
    }
}

TEST_F(ShapeEditingTest, TransformsMoveOnlyFlaggedPointsOfAnUnselectedShape)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.shape->GetVertex(2)->SetFlagged();
    std::unique_ptr<ShapeByFrame> snapshot(rect.shape->CloneFrame());
    // Vertices 1 and 2 both stand on the right edge and would both go to 150. Only vertex 2 is
    // flagged, so vertex 1 stays at 100.
    rect.shape->StretchVerticesFrom(snapshot.get(), 10, 110, 20, 70, 0, 0.5f, 0, 0);
    EXPECT_FLOAT_EQ(At(*rect.shape, 1).x, 100.0f);
    EXPECT_FLOAT_EQ(At(*rect.shape, 2).x, 150.0f);
    // A locked shape changes nothing.
    rect.definition->m_bLocked = 1;
    // A factor of 1.0 from the same snapshot would put vertex 2 at 200. With the lock on, it keeps
    // the 150 of the earlier call.
    rect.shape->StretchVerticesFrom(snapshot.get(), 10, 110, 20, 70, 0, 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(At(*rect.shape, 2).x, 150.0f);
}

TEST_F(ShapeEditingTest, StretchScalesTheBitmapFillByAxesThatChangeMoreThanOnePixel)
{
    CShapeBitmap bitmap;
    struct Case { float f; float h; float sx; float sy; };
    // Width 100, height 50: f = 0.01 changes the width by exactly 1 pixel.
    const Case cases[] = {{0.5f, 0.5f, 1.5f, 1.5f}, {0.5f, 0.0f, 1.5f, 1.0f}, {0.01f, 0.5f, 1.0f, 1.5f},
                          {0.01f, 0.0f, 1.0f, 1.0f}};
    // A factor of 0.5 changes the width by 50 and the height by 25, so the fill scale becomes 1 +
    // 0.5 on that axis. A change of exactly 1 pixel does not count, and each axis is judged on its
    // own.
    for (const Case& c : cases) {
        DrawnShape rect = qxtest::MakeRectangle();
        rect.definition->SetShapeBitmap(&bitmap);
        rect.shape->Select();
        std::unique_ptr<ShapeByFrame> snapshot(rect.shape->CloneFrame());
        rect.shape->StretchFrom(snapshot.get(), 10, 110, 20, 70, 0, c.f, 0, c.h);
        EXPECT_FLOAT_EQ(rect.shape->GetBitmapScaleX(), c.sx) << c.f << " " << c.h;
        EXPECT_FLOAT_EQ(rect.shape->GetBitmapScaleY(), c.sy) << c.f << " " << c.h;
    }
    // The shape and its snapshot are destroyed at the end of each pass, so no use of the bitmap
    // may be left. The bitmap is declared before the loop and outlives them.
    EXPECT_EQ(bitmap.GetUseCount(), 0);
}

TEST_F(ShapeEditingTest, RotationTurnsTheGradientWithTheShape)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.shape->SetGradient(new CGradient);
    rect.shape->Select();
    std::unique_ptr<ShapeByFrame> snapshot(rect.shape->CloneFrame());
    // The first two factors are the sine and the cosine of the turn, here a quarter turn. The
    // centre is given as fractions of the box, and they differ so that a mix-up of x and y would
    // show.
    rect.shape->RotateFrom(snapshot.get(), 10, 110, 20, 70, 1.0f, 0.0f, 0.25f, 0.75f);
    const CGradient* g = rect.shape->GetGradient();
    EXPECT_FLOAT_EQ(g->m_fTranslateX, 0.25f);
    EXPECT_FLOAT_EQ(g->m_fTranslateY, 0.75f);
    // The diagonal of the gradient's matrix holds the cosine, 0, and the two other entries hold
    // the sine with opposite signs.
    EXPECT_FLOAT_EQ(g->m_fScaleX, 0.0f);
    EXPECT_FLOAT_EQ(g->m_fRotateB, -1.0f);
    EXPECT_FLOAT_EQ(g->m_fRotateC, 1.0f);
}

TEST_F(ShapeEditingTest, SimplifyingCurves)
{
    // A closed run of curve vertices close together merges; a line vertex or
    // a restart vertex next to a curve stops it.
    auto make = [](bool withLine, bool withRestart) {
        // Eight vertices are laid out at x = 0, 2, ... 14. With withLine, the one at x = 8 is a
        // line vertex and the rest stay curves.
        DrawnShape d = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
        d.shape->AddCurveVertex(0, 0, -2, 2, withRestart ? 1 : 0);
        for (int i = 1; i < 8; ++i) {
            if (withLine && i == 4)
                d.shape->AddLineVertex(static_cast<float>(i * 2), 0, 0);
            else
                d.shape->AddCurveVertex(static_cast<float>(i * 2), 0, static_cast<float>(i * 2 - 1), 1, 0);
        }
        return d;
    };
    DrawnShape copyOnly = make(false, false);
    copyOnly.shape->SimplifyCurve(0.0f);
    EXPECT_EQ(copyOnly.shape->GetSimplifiedVertexCount(), 8);
    // A factor of 0 merges nothing, but the simplified list is still filled. Its vertices refer to
    // the same parents as the outline, which is why the count is 2.
    EXPECT_EQ(copyOnly.definition->GetVertexParent(0)->GetRefCount(), 2);

    DrawnShape merged = make(false, false);
    merged.shape->SimplifyCurve(100.0f);
    EXPECT_LT(merged.shape->GetSimplifiedVertexCount(), 8);
    EXPECT_GE(merged.shape->GetSimplifiedVertexCount(), 2);
    EXPECT_EQ(merged.shape->GetVertexCount(), 8);   // the outline itself is kept

    DrawnShape withLine = make(true, false);
    withLine.shape->SimplifyCurve(100.0f);
    // Vertices 3, 4 and 5 neighbour the line vertex and stay.
    bool lineKept = false;
    // Merging may shift indices, so the line vertex is searched for by its kind and not expected
    // at index 4.
    for (int i = 0; i < withLine.shape->GetSimplifiedVertexCount(); ++i)
        lineKept = lineKept || !withLine.shape->GetSimplifiedVertex(i)->IsSpline();
    EXPECT_TRUE(lineKept);

    DrawnShape tight = make(false, false);
    tight.shape->SimplifyCurve(0.5f);   // limit 1: neighbours 4 apart never merge
    EXPECT_EQ(tight.shape->GetSimplifiedVertexCount(), 8);
}

TEST_F(ShapeEditingTest, ReplacingAVertexParentThatIsNotListed)
{
    NSidedShape def;
    CLineVertexParent* kept = new CLineVertexParent;
    def.AddVertexParent(kept);
    CSplineVertexParent* replacement = new CSplineVertexParent;
    // The replacement is not taken over when the old parent is missing from the list, so the same
    // pointer can be used again below.
    def.ReplaceVertexParent(new CLineVertexParent, replacement);   // deleted, list unchanged
    EXPECT_EQ(def.GetVertexParentCount(), 1);
    EXPECT_EQ(def.GetVertexParent(0), kept);
    // The replacement takes the index of the parent it replaces. The pointer in kept must not be
    // used after this call.
    def.ReplaceVertexParent(kept, replacement);
    EXPECT_EQ(def.GetVertexParent(0), replacement);
    CLineVertexParent* before = new CLineVertexParent;
    def.InsertVertexParentBefore(before, replacement);
    // This parent lives on the stack, so the list must not take it: the definition would otherwise
    // hold a pointer to a local object.
    CLineVertexParent orphan;
    def.InsertVertexParentBefore(&orphan, nullptr);   // absent: nothing
    EXPECT_EQ(def.GetVertexParentCount(), 2);
    EXPECT_EQ(def.FindVertexParent(before), 0);
}

TEST_F(ShapeEditingTest, CopiesAndClonesUnderAnotherDefinition)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.shape->SetBorderScale(2.0f);
    rect.shape->SetBorderStyle(2);
    rect.shape->SetGradient(new CGradient);
    NSidedShape other;
    {
        // The inner block destroys the copy before the reference count of its definition is
        // checked. Unlike CloneFrame, this clone makes new parents under the other definition, so
        // the original parents keep a count of 1.
        std::unique_ptr<ShapeByFrame> copy(rect.shape->CloneUnderParent(&other));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetParentShape(), &other);
        EXPECT_EQ(other.GetRefCount(), 1);
        EXPECT_EQ(other.GetVertexParentCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(copy->GetVertex(i)->GetVertexParent(), other.GetVertexParent(i));
            EXPECT_EQ(other.GetVertexParent(i)->GetRefCount(), 1);
            EXPECT_EQ(rect.definition->GetVertexParent(i)->GetRefCount(), 1);
        }
        EXPECT_NE(copy->GetGradient(), nullptr);
        // The gradient has to be a separate object, or a change to the copy's fill would show in
        // the original.
        EXPECT_NE(copy->GetGradient(), rect.shape->GetGradient());
        // The clone comes back as a pointer to the base class. The cast relies on the copy having
        // the same class as the shape it was made from.
        EXPECT_FLOAT_EQ(static_cast<ShapeWVByFrame*>(copy.get())->GetBorderScale(), 2.0f);
    }
    EXPECT_EQ(other.GetRefCount(), 0);

    // CopyTo from a shape without vertices leaves the target's list alone.
    DrawnShape empty = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    NSidedByFrame target;
    // The null entry only marks the list: a count of 1 after the copy shows that the list was
    // neither emptied nor extended.
    target.AddVertex(nullptr);
    empty.shape->CopyTo(&target);
    EXPECT_EQ(target.GetVertexCount(), 1);
    // The copy also ties the target to the source's definition, which now has two frames referring
    // to it. The target is declared later and so is destroyed first.
    EXPECT_EQ(empty.definition->GetRefCount(), 2);
}

} // namespace

}  // namespace shape_editing_test
