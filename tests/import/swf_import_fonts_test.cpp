// The embedded fonts of an imported SWF: DefineFont with DefineFontInfo,
// DefineFont2 and DefineFont3 become font assets whose glyphs hold the
// outlines (the em square as 51.2 pixels) and the code table's characters.
#include "import/swf/ExtractSwf.h"
#include "model/VertexByFrame.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using qxtest::SwfFixture;

namespace {

class SwfImportFonts : public qxtest::SwfImportProject
{
protected:
    // The font of id 1 the run made of the file (null when none).
    CShapeFont* ImportedFontOne(CExtractSwf& run, const SwfFixture& swf)
    {
        run.SetReport(&report);
        if (!run.ImportBytes(swf.File(false)))
            return nullptr;
        CFontTagObject* pTag = run.FindFontTagById(1);
        return pTag ? pTag->GetFont() : nullptr;
    }
};

// A triangle and a square, in units of the em square (1024, or 20480 for
// DefineFont3: times k).
std::vector<std::pair<int, SwfFixture::Bytes>> Glyphs(int k)
{
    return {{'A', SwfFixture::GlyphOutline({{0, 0}, {1024 * k, 0}, {512 * k, -1024 * k}})},
            {'B', SwfFixture::GlyphOutline({{0, 0}, {512 * k, 0}, {512 * k, -512 * k}, {0, -512 * k}})}};
}

TEST_F(SwfImportFonts, EmbeddedFontsBecomeFontsWithOutlinesAndCodes)
{
    struct Case
    {
        const char* name;
        std::function<void(SwfFixture&)> define;   // font id 1
        const char* face;
        int weight, italic, charSet;
        bool bCodes;
    } const cases[] = {
        {"DefineFont2", [](SwfFixture& s) { s.Font2(1, "Sans", Glyphs(1), true, true, 2); }, "Sans", 700, 1, 128,
         true},
        {"DefineFont3", [](SwfFixture& s) { s.Font2(1, "Serif", Glyphs(20), false, false, 5, true); }, "Serif",
         400, 0, 136, true},
        {"DefineFont and DefineFontInfo2", [](SwfFixture& s) { s.Font1(1, "Mono", Glyphs(1), 3); }, "Mono", 700, 0,
         129, true},
        {"DefineFont and DefineFontInfo", [](SwfFixture& s) { s.Font1(1, "Mono", Glyphs(1)); }, "Mono", 700, 0, 0,
         true},
        // The code table is not where the glyphs end: no codes are read.
        {"misplaced code table", [](SwfFixture& s) { s.Font2(1, "Sans", Glyphs(1), false, false, 1, false, true); },
         "Sans", 400, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report.lines.clear();
        SwfFixture swf;
        c.define(swf);
        // Information for a font never defined changes nothing.
        swf.Tag(13, {9, 0, 5, 'O', 't', 'h', 'e', 'r', 0x01, 'Z', 0});
        swf.ShowFrame();
        swf.End();
        CExtractSwf run(project, 0, 7, TRUE);
        CShapeFont* pFont = ImportedFontOne(run, swf);
        ASSERT_NE(pFont, nullptr);
        EXPECT_TRUE(pFont->IsImported());
        EXPECT_EQ(std::string(pFont->GetFontName()), c.face);
        EXPECT_EQ(pFont->GetWeight(), c.weight);
        EXPECT_EQ(pFont->IsItalic(), c.italic);
        EXPECT_EQ(pFont->GetCharSet(), c.charSet);
        ASSERT_EQ(pFont->GetGlyphCount(), 2);
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        CCharGlyph* pTriangle = pFont->GetGlyph(0);
        EXPECT_EQ(pTriangle->GetCharCode(), c.bCodes ? UINT('A') : 0u);
        EXPECT_EQ(pFont->GetGlyph(1)->GetCharCode(), c.bCodes ? UINT('B') : 0u);
        EXPECT_EQ(pFont->GetGlyph(1)->GetVertexCount(), 5);
        // The move, three edges (the last back to the start).
        ASSERT_EQ(pTriangle->GetVertexCount(), 4);
        const float expected[4][2] = {{0, 0}, {51.2f, 0}, {25.6f, -51.2f}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const CVertexByFrame* v = pTriangle->GetVertex(i);
            EXPECT_NEAR(v->GetX(), expected[i][0], 0.001f) << i;
            EXPECT_NEAR(v->GetY(), expected[i][1], 0.001f) << i;
            EXPECT_EQ(v->IsRestart(), i == 0) << i;
        }
        EXPECT_EQ(run.FindFontTagById(9), nullptr);
    }
}

// An offset table whose first offset is 0 holds no glyphs: the font has
// none, and its code table reads none.
TEST_F(SwfImportFonts, AFontWhoseFirstOffsetIsZeroHasNoGlyphs)
{
    SwfFixture swf;
    swf.Tag(10, {1, 0, 0, 0});
    swf.Tag(13, {1, 0, 4, 'M', 'o', 'n', 'o', 0x01});
    swf.ShowFrame();
    swf.End();
    CExtractSwf run(project, 0, 7, TRUE);
    CShapeFont* pFont = ImportedFontOne(run, swf);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->GetGlyphCount(), 0);
    EXPECT_EQ(std::string(pFont->GetFontName()), "Mono");
}

} // namespace
