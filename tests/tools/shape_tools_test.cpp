// The box-drawing tools through the real canvas: each tool chosen from the
// menu bar, a drag of synthetic mouse events on the canvas, and the new
// object checked in the key frame: its kind of outline, its closure, its
// place, the one undo step "Add to Movie" (Edit > Undo and Redo give back
// the key frames' records byte for byte), the tool that is current
// afterwards, and the drags that must make nothing (the saved project stays
// as it was).
#include "ShapeToolWindow.h"

#include "app/ToolPalette.h"
#include "platform/Dialog.h"

#include <QMouseEvent>

namespace shape_tools_test {

namespace {

using qxtest::ShapeToolTest;

constexpr UINT kRectangle = 32775, kSquare = 32780, kStar = 945, kPolygon = 946, kRounded = 32997,
               kEllipse = 32779, kCircle = 32778, kCircleCurves = 287, kSelectObjects = 32882;
constexpr UINT kUndo = 57643, kRedo = 57644;

class ShapeTools : public ShapeToolTest
{
protected:
    // The shape's extent in canvas units, from its vertices.
    void Extent(ShapeByFrame* pShape, float& left, float& right, float& top, float& bottom) const
    {
        pShape->GetXExtent(left, right);
        pShape->GetYExtent(top, bottom);
        const float z = Frame()->m_fZoom;
        left = left * z + static_cast<float>(Frame()->m_ptMovieOrigin.x);
        right = right * z + static_cast<float>(Frame()->m_ptMovieOrigin.x);
        top = top * z + static_cast<float>(Frame()->m_ptMovieOrigin.y);
        bottom = bottom * z + static_cast<float>(Frame()->m_ptMovieOrigin.y);
    }
};

TEST_F(ShapeTools, RectangleDragAddsOneClosedObjectAsOneUndoStep)
{
    const std::string before = FrameRecords();
    ASSERT_TRUE(ChooseMenu(kRectangle));
    ASSERT_EQ(static_cast<int>(kRectangle), Frame()->m_nCurrentTool);
    const int undoBefore = KeyFrame()->GetUndoCount();

    Drag(QPoint(10, 10), QPoint(110, 60), 10);

    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    ShapeByFrame* pShape = KeyFrame()->GetShape(0);
    EXPECT_TRUE(pShape->IsClosed());
    EXPECT_TRUE(pShape->IsFilled());
    ASSERT_EQ(4, pShape->GetVertexCount());
    const QPoint corners[4] = {{10, 10}, {110, 10}, {110, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        float x = 0, y = 0;
        ToModel(corners[i], x, y);
        EXPECT_FLOAT_EQ(x, pShape->GetVertex(i)->GetX() + pShape->GetX()) << i;
        EXPECT_FLOAT_EQ(y, pShape->GetVertex(i)->GetY() + pShape->GetY()) << i;
        EXPECT_FALSE(pShape->GetVertex(i)->IsCurve());
    }
    EXPECT_EQ(undoBefore + 1, KeyFrame()->GetUndoCount());
    EXPECT_EQ(CString("Add to Movie"), LastEditLabel());
    // The canvas goes back to the selection tool.
    EXPECT_EQ(static_cast<int>(kSelectObjects), Frame()->m_nCurrentTool);

    const std::string after = FrameRecords();
    EXPECT_NE(before, after);
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(0, KeyFrame()->GetShapeCount());
    EXPECT_EQ(before, FrameRecords());
    ASSERT_TRUE(ChooseMenu(kRedo));
    EXPECT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_EQ(after, FrameRecords());
}

TEST_F(ShapeTools, EachToolMakesItsOutline)
{
    // The star and polygon commands ask for the count first: OK keeps the
    // count set below.
    CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    struct Case
    {
        const char* name;
        UINT tool;
        QPoint from, to;
        int starPoints, polygonSides;
        int vertices, curves;
        CRect box;  // the expected extent, or empty when not checked
    } cases[] = {
        {"rectangle", kRectangle, {300, 300}, {100, 200}, 5, 5, 4, 0, {100, 200, 300, 300}},
        // The square keeps the pointer's x on the nearer diagonal.
        {"square", kSquare, {100, 100}, {300, 180}, 5, 5, 4, 0, {100, 100, 300, 300}},
        {"star of seven", kStar, {100, 100}, {300, 300}, 7, 5, 14, 0, {}},
        {"hexagon", kPolygon, {100, 100}, {300, 300}, 5, 6, 6, 0, {}},
        {"rounded rectangle", kRounded, {100, 100}, {300, 200}, 5, 5, 8, 4, {100, 100, 300, 200}},
        {"ellipse", kEllipse, {100, 100}, {300, 200}, 5, 5, 8, 8, {100, 100, 300, 200}},
        {"circle", kCircle, {100, 100}, {200, 220}, 5, 5, 24, 0, {100, 100, 200, 200}},
        {"large circle", kCircle, {100, 100}, {402, 402}, 5, 5, 36, 0, {100, 100, 402, 402}},
        {"circle of curves", kCircleCurves, {100, 100}, {300, 300}, 5, 5, 8, 8, {100, 100, 300, 300}},
        {"small circle of curves", kCircleCurves, {100, 100}, {115, 115}, 5, 5, 4, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame()->m_nStarPoints = c.starPoints;
        Frame()->m_nPolygonSides = c.polygonSides;
        const int nBefore = KeyFrame()->GetShapeCount();
        ASSERT_TRUE(ChooseMenu(c.tool));
        Drag(c.from, c.to);
        ASSERT_EQ(nBefore + 1, KeyFrame()->GetShapeCount());
        // The new object is the topmost.
        ShapeByFrame* pShape = KeyFrame()->GetShape(KeyFrame()->GetShapeCount() - 1);
        EXPECT_TRUE(pShape->IsClosed());
        EXPECT_EQ(c.vertices, pShape->GetVertexCount());
        EXPECT_EQ(c.curves, CurveCount(pShape));
        if (!c.box.IsRectEmpty()) {
            float l = 0, r = 0, t = 0, b = 0;
            Extent(pShape, l, r, t, b);
            EXPECT_NEAR(c.box.left, l, 0.5);
            EXPECT_NEAR(c.box.right, r, 0.5);
            EXPECT_NEAR(c.box.top, t, 0.5);
            EXPECT_NEAR(c.box.bottom, b, 0.5);
        }
        EXPECT_EQ(CString("Add to Movie"), LastEditLabel());
    }
}

// Boxes within one unit of the anchor make nothing, and an ellipse box
// without width or height is refused instead of saving an outline of
// non-numbers.
TEST_F(ShapeTools, TinyAndFlatBoxesMakeNothing)
{
    CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    struct Case
    {
        const char* name;
        UINT tool;
        QPoint from, to;
    } cases[] = {
        {"rectangle of one unit", kRectangle, {100, 100}, {101, 101}},
        {"vertical ellipse drag", kEllipse, {200, 100}, {200, 300}},
        {"horizontal ellipse drag", kEllipse, {100, 200}, {300, 200}},
        {"click with the star", kStar, {150, 150}, {150, 150}},
    };
    const std::string before = SavedBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseMenu(c.tool));
        const int undoBefore = KeyFrame()->GetUndoCount();
        Drag(c.from, c.to);
        EXPECT_EQ(0, KeyFrame()->GetShapeCount());
        EXPECT_EQ(undoBefore, KeyFrame()->GetUndoCount());
        // The drawing tool stays.
        EXPECT_EQ(static_cast<int>(c.tool), Frame()->m_nCurrentTool);
        EXPECT_EQ(before, SavedBytes());
    }
}

// Shift at the press draws the rectangle tool's square and the ellipse
// tool's circle of curves; that tool then stays current for the author who
// keeps drawing, and the palette's shape button carries it.
TEST_F(ShapeTools, ShiftHandsTheDragToTheSquareOrTheCircle)
{
    QxGetZivApp()->bDrawModeAfter = 1;
    struct Case
    {
        UINT tool, handedTo;
        int vertices, curves;
    } cases[] = {{kRectangle, kSquare, 4, 0}, {kEllipse, kCircleCurves, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_TRUE(ChooseMenu(c.tool));
        const int nBefore = KeyFrame()->GetShapeCount();
        Drag(QPoint(100, 100), QPoint(300, 180), 5, Qt::ShiftModifier);
        ASSERT_EQ(nBefore + 1, KeyFrame()->GetShapeCount());
        EXPECT_EQ(static_cast<int>(c.handedTo), Frame()->m_nCurrentTool);
        ShapeByFrame* pShape = KeyFrame()->GetShape(KeyFrame()->GetShapeCount() - 1);
        // Kept drawing: the new object stays the one selected.
        EXPECT_TRUE(pShape->IsSelected());
        EXPECT_EQ(c.vertices, pShape->GetVertexCount());
        EXPECT_EQ(c.curves, CurveCount(pShape));
        float l = 0, r = 0, t = 0, b = 0;
        pShape->GetXExtent(l, r);
        pShape->GetYExtent(t, b);
        EXPECT_NEAR(r - l, b - t, 0.5) << "square box";
        if (Frame()->m_pToolsA) {
            EXPECT_EQ(c.handedTo, Frame()->m_pToolsA->GetButtonCommand(1462));
        }
    }
}

} // namespace

}  // namespace shape_tools_test
