// The glyphs of the texts rebuilt from their fonts after a project is read:
// every character a text shows gets its glyph in the text's font, for texts
// and for symbol glyph texts, once per character however often it appears.
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <gtest/gtest.h>

namespace {

class TextGlyphsRebuildTest : public qxtest::DocumentTest
{
};

TEST_F(TextGlyphsRebuildTest, EveryCharacterOfEveryTextGetsItsGlyphOnce)
{
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    auto* pOther = new CShapeFont("DejaVu Sans", 700, 0, 0);
    movie->AddShapeFont(pFont);
    movie->AddShapeFont(pOther);
    movie->AddShapeParent(new CShapeText("a", "abba", pFont, 20, 0));
    movie->AddSymbolGlyphParent(new CShapeText("g", "c a", pFont, 20, 0));
    movie->AddShapeParent(new CShapeText("b", "x", pOther, 20, 0));
    ASSERT_EQ(pFont->GetGlyphCount(), 0);

    movie->RebuildTextGlyphs();
    // a, b, c and the blank; the other font only x.
    EXPECT_EQ(pFont->GetGlyphCount(), 4);
    EXPECT_EQ(pOther->GetGlyphCount(), 1);

    // Nothing more the second time: the fonts hold every character.
    movie->RebuildTextGlyphs();
    EXPECT_EQ(pFont->GetGlyphCount(), 4);
    EXPECT_EQ(pOther->GetGlyphCount(), 1);
}

} // namespace
