// Objects that stand on the movie's glyph holders and fonts travel between
// timelines through the temporary project file: a shape drawn as a symbol
// goes into a new clip or button by the Objects menu's conversions and is
// copied into a clip and back out of it; a text takes its font along. Each
// time the receiving movie gets its own holder, drawing definition, font
// and glyph definitions, and the object paints as it did.
#include "ShapeToolWindow.h"

#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "model/MovieHolder.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace symbol_copy_test {

namespace {

using namespace qxtest;

constexpr UINT kRectangle = 32775, kEllipse = 32779;
constexpr UINT kConvertToClip = 33081, kConvertToButton = 33222, kAddClip = 33082;
constexpr UINT kCopy = 57634, kPaste = 57637, kDeleteObjects = 32796, kExitClip = 703;

class SymbolCopy : public ShapeToolTest
{
protected:
    CZivDoc* Doc() const { return Frame()->GetDocument(); }
    CZivMovie* Movie() const { return Doc()->GetCurrentMovie(); }

    // A rectangle or ellipse drawn with the tool; with the draw-as-symbol
    // switch on, the instance of a symbol whose drawing sits in a holder.
    ShapeByFrame* DrawSymbol(UINT tool, QPoint from, QPoint to)
    {
        EXPECT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
        EXPECT_TRUE(ChooseMenu(tool));
        Drag(from, to);
        ShapeByFrame* pShape = KeyFrame()->GetShape(KeyFrame()->GetShapeCount() - 1);
        EXPECT_TRUE(pShape->IsNonText());
        return pShape;
    }
    // A text "AB" of a font of two box glyphs, selected.
    ShapeByFrame* AddText(float x, float y)
    {
        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        pFont->SetLineHeight(60);
        Doc()->AddFont(pFont);
        for (UINT code : {'A', 'B'}) {
            auto* pParent = new CGlyphParent("g");
            Doc()->AddTextParent(pParent);
            auto* pGlyph = new CCharGlyph(pParent, code, 0, 0, 0, 1);
            for (auto [vx, vy] : {std::pair{0, -30}, {20, -30}, {20, 0}, {0, 0}})
                pGlyph->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pGlyph->SetAdvance(25);
            pFont->AddGlyph(pGlyph);
        }
        auto* pText = new CShapeText("t", "AB", pFont, 51, 0);
        pText->AssignNextLevelIn(Movie());
        Doc()->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        KeyFrame()->AddShape(pShape);
        KeyFrame()->SelectOnly(pShape);
        Frame()->UpdateSelectionState();
        return pShape;
    }
    void SelectOnly(ShapeByFrame* pShape)
    {
        Doc()->ResetFrames();
        if (pShape)
            pShape->Select();
        Frame()->UpdateSelectionState();
    }
    // The canvas as it paints with nothing selected.
    QImage Canvas()
    {
        Doc()->ResetFrames();
        Frame()->UpdateSelectionState();
        Frame()->GetView()->Invalidate(TRUE);
        Pump();
        return m_window.Canvas()->grab().toImage();
    }
    ShapeByFrame* ClipInstance() const
    {
        for (int i = 0; i < KeyFrame()->GetShapeCount(); ++i)
            if (KeyFrame()->GetShape(i)->IsClipLike())
                return KeyFrame()->GetShape(i);
        return nullptr;
    }
};

// What a drawn symbol or a text stands on must belong to the movie that
// holds the object: its holder and the holder's drawing definition, or its
// font and the font's glyph definitions; a drawing keeps its points.
void ExpectAssetsOf(CZivMovie* pMovie, ShapeByFrame* pShape, int drawingPoints = 4)
{
    ASSERT_NE(pShape, nullptr);
    CShapeParent* pDefinition = pShape->GetParentShape();
    ASSERT_NE(pDefinition, nullptr);
    if (pShape->IsNonText()) {
        CGlyphHolder* pHolder = pDefinition->GetGlyphHolder();
        ASSERT_NE(pHolder, nullptr);
        EXPECT_GE(pMovie->FindGlyphHolderIndex(pHolder), 0);
        ShapeByFrame* pDrawing = pHolder->GetCurrentShape();
        ASSERT_NE(pDrawing, nullptr);
        EXPECT_GE(pMovie->FindSymbolGlyphParent(pDrawing->GetParentShape()), 0);
        EXPECT_EQ(drawingPoints, pDrawing->GetVertexCount());
    } else {
        CShapeFont* pFont = pDefinition->GetTextFont();
        ASSERT_NE(pFont, nullptr);
        EXPECT_GE(pMovie->FindFontIndex(pFont), 0);
        EXPECT_EQ(CString("DejaVu Sans"), pFont->GetFontName());
        ASSERT_EQ(2, pFont->GetGlyphCount());
        for (int g = 0; g < pFont->GetGlyphCount(); ++g) {
            EXPECT_GE(pMovie->FindCharGlyphParent(pFont->GetGlyph(g)->GetParentShape()), 0);
            EXPECT_EQ(4, pFont->GetGlyph(g)->GetVertexCount());
        }
    }
}

TEST_F(SymbolCopy, ConversionsPutADrawnSymbolIntoTheNewClipOrButton)
{
    struct Case
    {
        const char* name;
        UINT command, tool;
        bool button;
    } cases[] = {
        {"convert a rectangle to a button", kConvertToButton, kRectangle, true},
        {"convert an ellipse to a movie clip", kConvertToClip, kEllipse, false},
    };
    const QImage empty = Canvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeByFrame* pDrawn = DrawSymbol(c.tool, {120, 110}, {220, 170});
        const int points = pDrawn->GetParentShape()->GetGlyphHolder()->GetCurrentShape()->GetVertexCount();
        const QImage before = Canvas();
        ASSERT_FALSE(before == empty);
        SelectOnly(pDrawn);
        Messages().Clear();
        ASSERT_TRUE(ChooseMenu(c.command));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();

        ShapeByFrame* pInstance = ClipInstance();
        ASSERT_NE(pInstance, nullptr);
        EXPECT_EQ(1, KeyFrame()->GetShapeCount());
        EXPECT_EQ(c.button, pInstance->GetParentShape()->IsButton() != 0);
        CZivMovie* pClip = pInstance->GetParentShape()->GetClipMovie();
        ASSERT_NE(pClip, nullptr);
        ASSERT_EQ(c.button ? 3 : 1, pClip->GetKeyFrameCount());
        ASSERT_EQ(1, pClip->GetKeyFrame(0)->GetShapeCount());
        ShapeByFrame* pInside = pClip->GetKeyFrame(0)->GetShape(0);
        EXPECT_TRUE(pInside->IsNonText());
        ExpectAssetsOf(pClip, pInside, points);
        EXPECT_TRUE(Canvas() == before);

        // The next case starts on an empty frame.
        SelectOnly(pInstance);
        ASSERT_TRUE(ChooseMenu(kDeleteObjects));
        ASSERT_EQ(0, KeyFrame()->GetShapeCount());
    }
}

TEST_F(SymbolCopy, CopiesTravelIntoAClipAndBackWithWhatTheyStandOn)
{
    // A clip to copy into, left again at once.
    ASSERT_TRUE(ChooseMenu(kAddClip));
    CZivMovie* pClip = Movie();
    ASSERT_FALSE(pClip->m_bMainMovie);
    QAction* pBack = FindBarButton(Frame()->m_pSpriteBar, kExitClip);
    ASSERT_NE(pBack, nullptr);
    pBack->trigger();
    Pump();
    CZivMovie* pMain = Movie();
    ASSERT_TRUE(pMain->m_bMainMovie);

    struct Case
    {
        const char* name;
        std::function<ShapeByFrame*()> make;
    } cases[] = {
        {"drawn symbol", [&] { return DrawSymbol(kRectangle, {60, 60}, {140, 100}); }},
        {"text", [&] { return AddText(50, 80); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeByFrame* pObject = c.make();
        const bool bSymbol = pObject->IsNonText();
        SelectOnly(pObject);
        ASSERT_TRUE(ChooseMenu(kCopy));
        ASSERT_EQ(1, Doc()->GetCopiedShapeCount());

        // Into the clip: the clipboard comes along and pastes there.
        ASSERT_NE(ClipInstance(), nullptr);
        SelectOnly(ClipInstance());
        PressKeyOn(m_window.Canvas(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(pClip, Movie());
        ASSERT_EQ(1, Doc()->GetCopiedShapeCount());
        ExpectAssetsOf(pClip, Doc()->GetCopiedShape(0));
        const int before = KeyFrame()->GetShapeCount();
        ASSERT_TRUE(ChooseMenu(kPaste));
        ASSERT_EQ(before + 1, KeyFrame()->GetShapeCount());
        ShapeByFrame* pPasted = KeyFrame()->GetShape(before);
        EXPECT_EQ(bSymbol, pPasted->IsNonText() != 0);
        ExpectAssetsOf(pClip, pPasted);

        // And back out: copied inside, pasted into the main movie.
        SelectOnly(pPasted);
        ASSERT_TRUE(ChooseMenu(kCopy));
        pBack = FindBarButton(Frame()->m_pSpriteBar, kExitClip);
        ASSERT_NE(pBack, nullptr);
        pBack->trigger();
        Pump();
        ASSERT_EQ(pMain, Movie());
        ASSERT_EQ(1, Doc()->GetCopiedShapeCount());
        ExpectAssetsOf(pMain, Doc()->GetCopiedShape(0));
        const int outside = KeyFrame()->GetShapeCount();
        ASSERT_TRUE(ChooseMenu(kPaste));
        ASSERT_EQ(outside + 1, KeyFrame()->GetShapeCount());
        ExpectAssetsOf(pMain, KeyFrame()->GetShape(outside));
    }
}

TEST_F(SymbolCopy, AConversionThatCannotWriteItsCopyChangesNothing)
{
    ShapeByFrame* pDrawn = DrawSymbol(kRectangle, {120, 110}, {220, 170});
    CZivMovie* pMovie = Movie();
    const int holders = pMovie->GetGlyphHolderCount();
    const int drawings = pMovie->GetSymbolGlyphParentCount();
    const int definitions = pMovie->GetShapeParentCount();
    SelectOnly(pDrawn);
    Messages().Clear();
    SafeFile::SetWriteLimitForTesting(0);
    ASSERT_TRUE(ChooseMenu(kConvertToButton));
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_NE(0u, Messages().Count());
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_EQ(pDrawn, KeyFrame()->GetShape(0));
    EXPECT_EQ(holders, pMovie->GetGlyphHolderCount());
    EXPECT_EQ(drawings, pMovie->GetSymbolGlyphParentCount());
    EXPECT_EQ(definitions, pMovie->GetShapeParentCount());
}

} // namespace

}  // namespace symbol_copy_test
