// Static texts and text fields of an imported SWF: DefineText and
// DefineText2 become texts in the embedded font (or, when their advances do
// not fit its outlines, in the installed face), DefineEditText becomes a
// text field with its options, variable, text, box, colour and alignment.
#include "import/SwfOutlinedField.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using qxtest::SwfFixture;

namespace {

class SwfImportTexts : public qxtest::SwfImportProject
{
protected:
    // The shapes of the first key frame.
    std::vector<ShapeByFrame*> FirstFrame() const
    {
        std::vector<ShapeByFrame*> shapes;
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(0))
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                shapes.push_back(pFrame->GetShape(i));
        return shapes;
    }
};

// Glyphs for A, B and a glyph the code table gives no character (code 0
// through a code table of 'A', 'B', 0).
std::vector<std::pair<int, SwfFixture::Bytes>> Glyphs()
{
    return {{'A', SwfFixture::GlyphOutline({{0, 0}, {600, 0}, {300, -700}})},
            {'B', SwfFixture::GlyphOutline({{0, 0}, {500, 0}, {500, -700}, {0, -700}})},
            {0, SwfFixture::GlyphOutline({{0, 0}, {400, 0}, {200, -300}})}};
}

using Record = SwfFixture::TextRecord;

TEST_F(SwfImportTexts, StaticTextsTakeTheirCharactersFontSizeColourAndPlace)
{
    const auto style = [](int fontId, int height, uint32_t rgba, int x, int y) {
        Record r;
        r.fontId = fontId;
        r.height = height;
        r.bColor = true;
        r.rgba = rgba;
        r.bX = r.bY = true;
        r.x = x;
        r.y = y;
        return r;
    };
    const auto glyphs = [](std::vector<std::pair<int, int>> entries) {
        Record r;
        r.glyphs = std::move(entries);
        return r;
    };
    Record later = glyphs({{0, 300}});
    later.fontId = 9;   // a later font id changes nothing
    later.height = 240;
    // An offset after the first glyphs moves no origin: the line starts
    // where the first one does (lines that start at other places are each
    // a text of their own, which the corpus test compares with the player).
    later.bX = true;
    later.x = -40;
    struct Case
    {
        const char* name;
        int code;
        std::vector<Record> records;
        std::string text, symbolName;
        int size, transparency;
        COLORREF color;
        float x, y;          // the instance's origin
        float advanceOfA;    // in the em of the glyphs
        bool bEmbedded;
    } const cases[] = {
        // 300 twips at 12 pixels: 300 / (240 / 51) = 63.75.
        {"two glyph records, two lines", 33,
         {style(1, 240, 0x204080C0, -40, 300), glyphs({{0, 300}, {1, 200}}), later},
         "AB\r\nA", "ABA", 12, 255 - 0xC0, RGB(0x20, 0x40, 0x80), 100.0f - 2.0f + 10.0f, 200.0f + 15.0f + 5.0f,
         63.75f, true},
        // DefineText: colours without alpha; a glyph without character and
        // an index past the glyphs are dropped.
        {"DefineText", 11, {style(1, 240, 0x10203000, 0, 0), glyphs({{1, 200}, {2, 200}, {7, 200}, {0, 255}})},
         "BA", "BA", 12, 0, RGB(0x10, 0x20, 0x30), 110.0f, 205.0f, 54.1875f, true},
        // 320 twips give 68: the outlines do not fit, the installed face
        // of the font's name is used.
        {"wide advances", 33, {style(1, 240, 0x000000FF, 0, 0), glyphs({{0, 320}, {1, 200}})}, "AB", "AB", 12, 0,
         RGB(0, 0, 0), 110.0f, 205.0f, 68.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        swf.Font2(1, "arial", Glyphs(), false, false, 1);
        swf.Text(c.code, 5, c.records, 200, 100);   // the text matrix moves it 10, 5 pixels
        swf.Place(1, 5, 2000, 4000);
        swf.ShowFrame();
        swf.End();
        CExtractSwf run(project, 0, 7, TRUE);
        run.SetReport(&report);
        ASSERT_TRUE(run.ImportBytes(swf.File(false)));
        const std::vector<ShapeByFrame*> shapes = FirstFrame();
        ASSERT_EQ(shapes.size(), 1u);
        auto* pInstance = dynamic_cast<CTextByFrame*>(shapes[0]);
        ASSERT_NE(pInstance, nullptr);
        CShapeText* pText = pInstance->GetText();
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::string(pText->GetStoredText()), c.text);
        CString name;
        pText->GetName(name);
        EXPECT_EQ(std::string(name), c.symbolName);
        EXPECT_EQ(pText->GetFontSize(), c.size);
        EXPECT_EQ(pInstance->GetBodyColor(), c.color);
        EXPECT_EQ(pInstance->GetBodyTransparency(), c.transparency);
        EXPECT_FLOAT_EQ(pInstance->GetX(), c.x);
        EXPECT_FLOAT_EQ(pInstance->GetY(), c.y);
        CShapeFont* pFont = pText->GetTextFont();
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->IsImported() != 0, c.bEmbedded);
        EXPECT_GE(pMovie->FindFontIndex(pFont), 0) << "the movie holds the font";
        CFontTagObject* pTag = run.FindFontTagById(1);
        ASSERT_NE(pTag, nullptr);
        EXPECT_NEAR(pTag->GetFont()->GetGlyph(0)->GetAdvance(), c.advanceOfA, 0.001f);
        // Every character of the text has a glyph of the font it is set in.
        for (const char ch : c.text) {
            if (ch != '\r' && ch != '\n') {
                EXPECT_NE(pFont->FindGlyph(static_cast<UINT>(ch)), nullptr) << ch;
            }
        }
        if (c.bEmbedded) {
            // The glyphs' height from their outlines: A reaches 700 units
            // (35 pixels in the em of 51.2) above the baseline.
            EXPECT_NEAR(pFont->GetGlyph(0)->GetY2(), 35.0f, 0.001f);
            EXPECT_NEAR(pFont->GetGlyph(0)->GetY1(), 0.0f, 0.001f);
        } else {
            EXPECT_FALSE(pTag->m_Used) << "the unused embedded font is freed at the end";
        }
    }
    pMovie->DeleteContents();
}

TEST_F(SwfImportTexts, ATextWithoutItsFontMakesNoObjectAndTheImportGoesOn)
{
    SwfFixture swf;
    Record r;
    r.fontId = 4;
    r.height = 240;
    Record g;
    g.glyphs = {{0, 100}};
    swf.Text(33, 5, {r, g});
    swf.RectangleShape(6, 0, 0, 200, 200, 0x00FF00FF);
    swf.Place(1, 5, 0, 0);
    swf.Place(2, 6, 0, 0);
    swf.ShowFrame();
    // A text tag cut inside its glyph record.
    swf.Tag(33, {7, 0, 0x00, 0x00, 8, 8, 0x05});
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    const std::vector<ShapeByFrame*> shapes = FirstFrame();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(dynamic_cast<CTextByFrame*>(shapes[0]), nullptr);
    EXPECT_TRUE(report.Has("Text 5: no font of id 4")) << "the text left out is reported";
    EXPECT_TRUE(report.Has("Tag 33 ends before its last field")) << "the cut tag is reported";
    pMovie->DeleteContents();
}

TEST_F(SwfImportTexts, EditTextsBecomeTextFieldsWithTheirSettings)
{
    using Edit = SwfFixture::EditText;
    Edit plain;
    plain.bText = true;
    plain.text = "one\rtwo";
    Edit full;
    full.xMin = 100;
    full.xMax = 2100;
    full.yMin = 200;
    full.yMax = 600;
    full.bWordWrap = full.bMultiline = full.bPassword = full.bReadOnly = full.bNoSelect = full.bBorder = true;
    full.bHtml = true;
    full.fontId = 1;
    full.height = 360;
    full.bColor = true;
    full.rgba = 0x11223380;
    full.maxLength = 20;
    full.alignment = 1;
    full.leading = 60;
    full.variable = "score";
    full.bText = true;
    full.text = "<b>hi</b>";
    Edit unknownFont = plain;
    unknownFont.fontId = 9;
    unknownFont.height = 600;
    unknownFont.alignment = 3;
    Edit centred = plain;
    centred.alignment = 2;
    Edit oddAlignment = plain;
    oddAlignment.alignment = 7;
    struct Case
    {
        const char* name;
        Edit edit;
        std::string text, variable, face;
        int size, weight, italic, alignment, leading;
        int flags[7];   // read-only, selectable, border, word wrap, multiline, password, HTML
        float width, height, x, y;
        COLORREF color;
        int transparency;
    } const cases[] = {
        {"no options", plain, "one\r\ntwo", "txt1var", "", 16, 400, 0, 0, CTextField::kDefaultLeading,
         {0, 1, 0, 0, 0, 0, 0}, 100.0f, 20.0f, 50.0f, 60.0f, RGB(255, 255, 255), 0},
        {"every option", full, "<b>hi</b>", "score", "Sans", 18, 700, 1, 2, 3, {1, 0, 1, 1, 1, 1, 1}, 100.0f,
         20.0f, 55.0f, 70.0f, RGB(0x11, 0x22, 0x33), 255 - 0x80},
        {"unknown font, justified", unknownFont, "one\r\ntwo", "txt1var", "arial", 16, 400, 0, 3, 0,
         {0, 1, 0, 0, 0, 0, 0}, 100.0f, 20.0f, 50.0f, 60.0f, RGB(255, 255, 255), 0},
        {"centred", centred, "one\r\ntwo", "txt1var", "", 16, 400, 0, 1, 0, {0, 1, 0, 0, 0, 0, 0}, 100.0f, 20.0f,
         50.0f, 60.0f, RGB(255, 255, 255), 0},
        {"unknown alignment", oddAlignment, "one\r\ntwo", "txt1var", "", 16, 400, 0, 0, 0, {0, 1, 0, 0, 0, 0, 0},
         100.0f, 20.0f, 50.0f, 60.0f, RGB(255, 255, 255), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        swf.Font2(1, "Sans", Glyphs(), true, true, 1);
        swf.DefineEditText(3, c.edit);
        swf.Place(1, 3, 1000, 1200);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        const std::vector<ShapeByFrame*> shapes = FirstFrame();
        ASSERT_EQ(shapes.size(), 1u);
        auto* pBox = dynamic_cast<CTextFieldByFrame*>(shapes[0]);
        ASSERT_NE(pBox, nullptr);
        CTextField* pField = pBox->GetTextField();
        ASSERT_NE(pField, nullptr);
        CString name;
        pField->GetName(name);
        EXPECT_EQ(std::string(name), "txt1");
        EXPECT_EQ(std::string(pField->GetStoredText()), c.text);
        EXPECT_EQ(std::string(pField->GetVariableName()), c.variable);
        EXPECT_EQ(std::string(pField->GetFontName()), c.face);
        EXPECT_EQ(pField->GetFontSize(), c.size);
        EXPECT_EQ(pField->GetWeight(), c.weight);
        EXPECT_EQ(pField->GetItalic(), c.italic);
        EXPECT_EQ(pField->GetAlignment(), c.alignment);
        EXPECT_EQ(pField->GetLeading(), c.leading);
        const int flags[7] = {pField->GetReadOnly(),  pField->GetSelectable(), pField->GetBorder(),
                              pField->GetWordWrap(),  pField->GetMultiline(),  pField->GetPassword(),
                              pField->GetHtml()};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(flags[i], c.flags[i]) << "flag " << i;
        EXPECT_FLOAT_EQ(pBox->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(pBox->GetHeight(), c.height);
        EXPECT_FLOAT_EQ(pBox->GetX(), c.x);
        EXPECT_FLOAT_EQ(pBox->GetY(), c.y);
        EXPECT_EQ(pBox->GetBodyColor(), c.color);
        EXPECT_EQ(pBox->GetBodyTransparency(), c.transparency);
    }
    pMovie->DeleteContents();
}

// Before version 6 a file's strings are in a code page: the font's for its
// face name and its one-byte character codes, the system's (1252 here) for
// frame labels. From version 6 they are UTF-8 and stand as read.
// A text field that clips the depth above it becomes a mask of its font's
// outlines, a static text of its characters in the size and place the
// player gives them (its lines broken where the player wraps them, a
// password field's characters each a '*', an HTML text's paragraphs), or
// where its lines start at different places a clip of a static text for
// each line, where it is drawn in the outlines of a font whose layout the
// file holds; else it stays a text field (in an installed face) that masks
// nothing, and a report line says why.
TEST_F(SwfImportTexts, ATextFieldThatClipsIsATextOfItsOutlinesOrStaysAFieldWithALine)
{
    struct Case
    {
        const char* name;
        void (*change)(qxtest::OutlinedField&);
        const char* line;   // none: a mask of the outlines
        // The mask's text; for a clip, the text of each line.
        std::vector<std::string> texts;
        bool bClip = false;
        bool bLayout = true, bStar = true;
    };
    using Field = qxtest::OutlinedField;
    const Case cases[] = {
        {"in its font's outlines", [](Field&) {}, nullptr, {"AA"}},
        {"in a font of the player's", [](Field& f) { f.bOutlines = false; }, "is drawn in a font of the player's", {}},
        {"in a font without advances", [](Field&) {}, "has a font without advances", {}, false, false},
        // The room between the gutters holds one 'A': the word of two
        // breaks after its first, the next line before the word that does
        // not fit.
        {"word-wrapped",
         [](Field& f) {
             f.bWordWrap = f.bMultiline = true;
             f.text = "AA A";
         },
         nullptr, {"A\r\nA\r\nA"}},
        {"of password text", [](Field& f) { f.bPassword = true, f.text = "AB A"; }, nullptr, {"****"}},
        {"of password text in a font without '*'", [](Field& f) { f.bPassword = true; },
         "is a password field whose font has no '*'", {}, false, true, false},
        {"of HTML text",
         [](Field& f) {
             f.bHtml = true;
             f.text = "<p align=\"left\"><font face=\"outlined\" color=\"#102030\">A&amp;A</font></p>";
         },
         nullptr, {"AA"}},
        {"of HTML text in two sizes",
         [](Field& f) {
             f.bHtml = true;
             f.text = "<font size=\"102\">A</font>A";
         },
         "mixes font sizes in its HTML text", {}},
        {"of HTML text in another font",
         [](Field& f) {
             f.bHtml = true;
             f.text = "<font face=\"Sans\">AA</font>";
         },
         "sets its HTML text in other fonts than the field's", {}},
        {"of bold HTML text",
         [](Field& f) {
             f.bHtml = true;
             f.text = "<b>AA</b>";
         },
         "holds the HTML tag <b>", {}},
        {"of centred lines of two widths",
         [](Field& f) {
             f.bMultiline = true;
             f.alignment = 2;
             f.text = "AA\rA";
         },
         nullptr, {"AA", "A"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMovie();
        SwfFixture swf;
        // 'A' advances 1100 of the em's 1024 units, the ascent 900.
        std::vector<qxtest::LaidOutGlyph> glyphs = {{'A', {{0, 0}, {1000, 0}, {1000, -800}}, 1100}, {' ', {}, 300}};
        if (c.bStar)
            glyphs.push_back({'*', {{0, 0}, {800, 0}, {800, -800}}, 900});
        qxtest::FontWithLayout(swf, 5, glyphs, 900, 200, false, c.bLayout);
        qxtest::OutlinedField field;
        field.xMin = 1000, field.yMin = 600;
        field.fontId = 5;
        field.height = 2048;
        field.text = "AA";
        c.change(field);
        qxtest::OutlinedEditText(swf, 1, field);
        swf.RectangleShape(2, 0, 0, 4000, 4000, 0x0000C8FF);
        swf.PlaceClip(1, 1, 2);
        swf.Place(2, 2, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        const std::vector<ShapeByFrame*> shapes = FirstFrame();
        ASSERT_EQ(shapes.size(), 2u);
        const std::string why = c.line ? std::string("Text field 1 masks the depths above it but ") + c.line : "";
        EXPECT_EQ(report.Has("Text field 1 masks"), c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(report.Has(why)) << why;
            EXPECT_TRUE(report.Has("Clip depth"));
            EXPECT_NE(dynamic_cast<CTextFieldByFrame*>(shapes[0]), nullptr);
            EXPECT_FALSE(shapes[0]->IsMask());
            continue;
        }
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        // The mask lies over the square it reaches; a clip's texts lie in
        // the field's coordinates, in its one key frame.
        EXPECT_TRUE(shapes[1]->IsMask());
        std::vector<CTextByFrame*> texts;
        if (c.bClip) {
            auto* pClip = dynamic_cast<CSpriteByFrame*>(shapes[1]);
            ASSERT_NE(pClip, nullptr);
            EXPECT_FLOAT_EQ(pClip->GetX(), 0.0f);
            const CZivMovie* pClipMovie = pClip->GetClipMovie();
            ASSERT_NE(pClipMovie, nullptr);
            ASSERT_EQ(pClipMovie->GetKeyFrameCount(), 1);
            for (int i = 0; i < pClipMovie->GetKeyFrame(0)->GetShapeCount(); ++i)
                texts.push_back(dynamic_cast<CTextByFrame*>(pClipMovie->GetKeyFrame(0)->GetShape(i)));
        } else {
            texts.push_back(dynamic_cast<CTextByFrame*>(shapes[1]));
        }
        ASSERT_EQ(texts.size(), c.texts.size());
        for (size_t k = 0; k < texts.size(); ++k) {
            ASSERT_NE(texts[k], nullptr);
            auto* pSymbol = dynamic_cast<CShapeText*>(texts[k]->GetParentShape());
            ASSERT_NE(pSymbol, nullptr);
            CString text;
            pSymbol->GetText(text);
            EXPECT_EQ(std::string(text), c.texts[k]);
            // 2048 twips are two em squares of 51.2 pixels: the size that
            // draws the outlines 102.4 pixels high in the 51-unit design
            // face.
            EXPECT_EQ(pSymbol->GetFontSize(), 102);
            // The first character's glyph takes its advance in the font: 'A'
            // 110 pixels, '*' 90.
            CCharGlyph* pGlyph = CShapeText::FindTextGlyph(pSymbol->GetTextFont(), static_cast<UINT>(c.texts[k][0]));
            ASSERT_NE(pGlyph, nullptr);
            EXPECT_NEAR(CShapeText::GlyphAdvance(pGlyph) * 102 / CShapeText::kDesignHeight,
                        c.texts[k][0] == '*' ? 90.0 : 110.0, 0.01);
        }
        if (c.bClip) {
            // The line wider than the room starts at the gutter, the line
            // of one 'A' centred in the room 18 pixels further on, a line
            // step (the ascent and the descent, 110 pixels) lower.
            EXPECT_FLOAT_EQ(texts[0]->GetX(), 52.0f);
            EXPECT_FLOAT_EQ(texts[1]->GetX() - texts[0]->GetX(), 18.0f);
            EXPECT_FLOAT_EQ(texts[1]->GetY() - texts[0]->GetY(), 110.0f);
            continue;
        }
        // The first baseline starts past the box's 2-pixel gutter, and lies
        // the ascent (90 pixels) below the top one.
        EXPECT_FLOAT_EQ(texts[0]->GetX(), 52.0f);
        EXPECT_FLOAT_EQ(texts[0]->GetY(), 122.0f);
    }
}

// A text's origin lies where its text matrix and first offsets put it, a
// text field's at its box's corner, in its placement's coordinates: a later
// placement's matrix moves, scales and turns the object with that point,
// as the first one does (before, a move put the object's own origin at the
// placement's translation).
TEST_F(SwfImportTexts, ATextOrFieldMovedByALaterPlacementTakesItsOriginAlong)
{
    struct Case
    {
        const char* name;
        bool bField;
        SwfFixture::Bytes move;
        float x, y;   // pixels, in the second key frame
    };
    const Case cases[] = {
        // The text's origin lies 10, 5 pixels into its placement, the
        // field's box 15, 20.
        {"a text moved", false, SwfFixture::Matrix(3000, 1000), 160.0f, 55.0f},
        {"a text scaled", false, SwfFixture::Matrix(2000, 4000, 2 * 65536, 2 * 65536), 120.0f, 210.0f},
        {"a text turned a right angle", false, SwfFixture::Matrix(2000, 4000, 0, 0, 65536, -65536), 95.0f, 210.0f},
        {"a field moved", true, SwfFixture::Matrix(3000, 1000), 165.0f, 70.0f},
        {"a field scaled", true, SwfFixture::Matrix(2000, 4000, 2 * 65536, 2 * 65536), 130.0f, 240.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMovie();
        SwfFixture swf;
        swf.Font2(1, "arial", Glyphs(), false, false, 1);
        if (c.bField) {
            SwfFixture::EditText field;
            field.xMin = 300, field.yMin = 400;
            field.fontId = 1;
            swf.DefineEditText(5, field);
        } else {
            Record style;
            style.fontId = 1;
            style.height = 240;
            Record glyph;
            glyph.glyphs = {{0, 300}};
            swf.Text(33, 5, {style, glyph}, 200, 100);
        }
        swf.Place(1, 5, 2000, 4000);
        swf.ShowFrame();
        swf.MoveTo(1, c.move);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 2);
        const ShapeByFrame* pFirst = pMovie->GetKeyFrame(0)->GetShape(0);
        const ShapeByFrame* pMoved = pMovie->GetKeyFrame(1)->GetShape(0);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pMoved, nullptr);
        EXPECT_FLOAT_EQ(pFirst->GetX(), c.bField ? 115.0f : 110.0f);
        EXPECT_FLOAT_EQ(pFirst->GetY(), c.bField ? 220.0f : 205.0f);
        EXPECT_FLOAT_EQ(pMoved->GetX(), c.x);
        EXPECT_FLOAT_EQ(pMoved->GetY(), c.y);
    }
}

TEST_F(SwfImportTexts, StringsOfOlderFilesAreReadInTheirCodePage)
{
    const std::string shiftJisGothic = "\x83\x53\x83\x56\x83\x62\x83\x4E";
    const struct {
        int version;
        const char* face;
        const char* text;    // the text of the glyph of code 0xB1
        const char* label;
    } cases[] = {
        {5, "\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "\xEF\xBD\xB1", "\xC3\xA9t\xC3\xA9"},
        {6, "\x83\x53\x83\x56\x83\x62\x83\x4E", "\xC2\xB1", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        // Language 2: Japanese, code page 932.
        swf.Font2(1, shiftJisGothic, {{0xB1, SwfFixture::GlyphOutline({{0, 0}, {600, 0}, {300, -700}})}}, false,
                  false, 2);
        Record r;
        r.fontId = 1;
        r.height = 240;
        r.bColor = true;
        r.rgba = 0x000000FF;
        r.glyphs = {{0, 200}};
        swf.Text(11, 5, {r});
        swf.FrameLabel("\xE9t\xE9");
        swf.Place(1, 5, 0, 0);
        swf.ShowFrame();
        swf.End();
        CExtractSwf run(project, 0, 7, TRUE);
        run.SetReport(&report);
        ASSERT_TRUE(run.ImportBytes(swf.File(false, 11000, 8000, 0x0C00, 1, c.version)));
        CFontTagObject* pTag = run.FindFontTagById(1);
        ASSERT_NE(pTag, nullptr);
        EXPECT_EQ(std::string(pTag->GetFont()->GetFontName()), c.face);
        const std::vector<ShapeByFrame*> shapes = FirstFrame();
        ASSERT_EQ(shapes.size(), 1u);
        auto* pInstance = dynamic_cast<CTextByFrame*>(shapes[0]);
        ASSERT_NE(pInstance, nullptr);
        EXPECT_EQ(std::string(pInstance->GetText()->GetStoredText()), c.text);
        CString label;
        pMovie->GetKeyFrame(0)->GetName(label);
        EXPECT_EQ(std::string(label), c.label);
    }
    pMovie->DeleteContents();
}

} // namespace
