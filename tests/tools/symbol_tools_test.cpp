// Shapes drawn as symbols through the real canvas: with the draw-as-symbol
// switch on, the box tools put a symbol's instance into the key frame while
// its drawing, moved to its own origin, sits in a glyph holder of the movie;
// one undo step takes the instance away and brings it back.
#include "ShapeToolWindow.h"

#include "app/ZivApp.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"

namespace symbol_tools_test {

namespace {

using qxtest::ShapeToolTest;

constexpr UINT kRectangle = 32775, kEllipse = 32779;
constexpr UINT kUndo = 57643, kRedo = 57644;

class SymbolTools : public ShapeToolTest
{
};

TEST_F(SymbolTools, BoxToolsDrawAnInstanceWhoseDrawingStartsAtItsOrigin)
{
    ASSERT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
    struct Case
    {
        const char* name;
        UINT tool;
        QPoint from, to;
    } cases[] = {
        {"rectangle", kRectangle, {300, 300}, {100, 200}},
        {"ellipse", kEllipse, {120, 110}, {320, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nBefore = KeyFrame()->GetShapeCount();
        ASSERT_TRUE(ChooseMenu(c.tool));
        Drag(c.from, c.to);
        ASSERT_EQ(nBefore + 1, KeyFrame()->GetShapeCount());
        ShapeByFrame* pInstance = KeyFrame()->GetShape(KeyFrame()->GetShapeCount() - 1);
        ASSERT_TRUE(pInstance->IsNonText());
        CShapeParent* pSymbol = pInstance->GetParentShape();
        EXPECT_TRUE(pSymbol->IsNonTextDefinition());
        ShapeByFrame* pDrawing = pSymbol->GetGlyphHolder()->GetCurrentShape();
        ASSERT_NE(pDrawing, nullptr);
        CZivMovie* pMovie = Frame()->GetDocument()->GetCurrentMovie();
        EXPECT_GE(Frame()->GetDocument()->GetSymbolGlyphParentIndex(pDrawing->GetParentShape()), 0);
        EXPECT_GE(pMovie->FindGlyphHolderIndex(pSymbol->GetGlyphHolder()), 0);

        // The drawing's box starts at its origin; the instance stands at the
        // top left of the box drawn.
        CRect drawing;
        pDrawing->GetBounds(drawing, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
        EXPECT_EQ(0, drawing.left);
        EXPECT_EQ(0, drawing.top);
        float x = 0, y = 0;
        ToModel(QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())), x, y);
        EXPECT_NEAR(x, pInstance->GetX(), 1.0f);
        EXPECT_NEAR(y, pInstance->GetY(), 1.0f);
        CRect box;
        pInstance->GetBounds(box, Frame()->m_ptMovieOrigin, Frame()->m_fZoom, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0);
        EXPECT_NEAR(std::min(c.from.x(), c.to.x()), box.left, 1);
        EXPECT_NEAR(std::max(c.from.x(), c.to.x()), box.right, 1);
        EXPECT_EQ(CString("Add to Movie"), LastEditLabel());

        // One undo step.
        ASSERT_TRUE(ChooseMenu(kUndo));
        EXPECT_EQ(nBefore, KeyFrame()->GetShapeCount());
        ASSERT_TRUE(ChooseMenu(kRedo));
        EXPECT_EQ(nBefore + 1, KeyFrame()->GetShapeCount());
    }
}

TEST_F(SymbolTools, WithTheSwitchOffTheToolDrawsAPlainShape)
{
    QxGetZivApp()->m_bDrawSymbolsEffective = 0;
    ASSERT_TRUE(ChooseMenu(kRectangle));
    Drag(QPoint(100, 100), QPoint(200, 160));
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_FALSE(KeyFrame()->GetShape(0)->IsSymbol());
    EXPECT_EQ(0, Frame()->GetDocument()->GetCurrentMovie()->GetGlyphHolderCount());
}

} // namespace

// A shape drawn as a symbol is picked and dragged like any other object.
TEST_F(SymbolTools, AnInstanceDrawnWithTheToolIsDraggedBySelectObjects)
{
    constexpr UINT kSelectObjects = 32882;
    ASSERT_TRUE(ChooseMenu(kRectangle));
    Drag(QPoint(100, 100), QPoint(200, 160));
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    ShapeByFrame* pInstance = KeyFrame()->GetShape(0);
    ASSERT_TRUE(pInstance->IsNonText());
    const float x = pInstance->GetX(), y = pInstance->GetY();
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    Drag(QPoint(150, 130), QPoint(150, 130), 0);   // a click picks it
    ASSERT_TRUE(pInstance->IsSelected());
    Drag(QPoint(150, 130), QPoint(190, 150), 10, Qt::NoModifier, true);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    pInstance = KeyFrame()->GetShape(0);   // the edit step keeps copies
    EXPECT_TRUE(pInstance->IsNonText());
    float dx = 0, dy = 0, x0 = 0, y0 = 0;
    ToModel(QPoint(150, 130), x0, y0);
    ToModel(QPoint(190, 150), dx, dy);
    EXPECT_NEAR(x + dx - x0, pInstance->GetX(), 1.0f);
    EXPECT_NEAR(y + dy - y0, pInstance->GetY(), 1.0f);
    EXPECT_EQ(CString("Move"), LastEditLabel());
}

}  // namespace symbol_tools_test
