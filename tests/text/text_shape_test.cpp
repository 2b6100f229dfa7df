// Static texts: the line layout and measurements of the definition, the
// painting of the per-frame text within the bounds it reports, the SVG
// element, the text records (long texts, a line that looks like the record
// end, older versions) and the text drawings of glyph holders.
//
// Most cases use a font of made-up square glyphs, whose numbers can be
// worked out by hand: at size 51 a design unit is a canvas unit.
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextGlyph.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include "../file/ProjectFixtures.h"
#include "../model/ShapeFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace qxtest;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

std::string Box(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + ","
           + std::to_string(r.bottom);
}

// A glyph drawn as a w x h box standing on the baseline, or a blank (w 0).
CCharGlyph* AddBoxGlyph(CZivDoc& doc, CShapeFont* pFont, UINT code, float w, float h, float advance)
{
    auto* pParent = new CGlyphParent("g");
    doc.AddTextParent(pParent);
    auto* pGlyph = new CCharGlyph(pParent, code, 0, 0, 0, 1);
    if (w > 0) {
        pGlyph->AddLineVertex(0, -h, 0);
        pGlyph->AddLineVertex(w, -h, 0);
        pGlyph->AddLineVertex(w, 0, 0);
        pGlyph->AddLineVertex(0, 0, 0);
    }
    pGlyph->SetAdvance(advance);
    pFont->AddGlyph(pGlyph);
    return pGlyph;
}

// A document with one font: 'A' 20 x 30 (advance 25), 'B' 10 x 40 (advance
// 15), 'e' with an accent above, U+00E9, 12 x 20 (advance 14), a blank of
// advance 10; the line height is 60.
struct TextFixture : ::testing::Test
{
    TestDocument test;
    CZivDoc& doc = *test.doc;
    CShapeFont* pFont = nullptr;

    void SetUp() override
    {
        Messages().Clear();
        pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        pFont->SetLineHeight(60);
        doc.AddFont(pFont);
        AddBoxGlyph(doc, pFont, 'A', 20, 30, 25);
        AddBoxGlyph(doc, pFont, 'B', 10, 40, 15);
        AddBoxGlyph(doc, pFont, 0xE9, 12, 20, 14);
        AddBoxGlyph(doc, pFont, ' ', 0, 0, 10);
    }

    // A text definition in the movie and its instance in the first key frame.
    CTextByFrame* AddText(const CString& text, int size, int alignment, float x, float y)
    {
        auto* pText = new CShapeText("t", text, pFont, size, 0);
        pText->SetAlignment(alignment);
        doc.AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        doc.GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    }
};

TEST_F(TextFixture, LayoutMeasuresLinesSpacingPitchAndSkippedCharacters)
{
    struct Case
    {
        const char* name;
        const char* text;
        int size, spacing, pitch;
        int lines, advance;          // line count, widest advance
        CRect bounds;                // ink at the origin; the glyphs' integer
                                     // bounds put an h-high box at -(h - 1)..0
    };
    const Case cases[] = {
        {"empty", "", 51, 0, 100, 1, 0, CRect(0, 0, 0, 0)},
        {"two glyphs", "AB", 51, 0, 100, 1, 40, CRect(0, -39, 35, 0)},
        // Spacing follows every character, the last too; the ink does not
        // reach into the trailing spacing.
        {"letter spacing", "AB", 51, 5, 100, 1, 50, CRect(0, -39, 40, 0)},
        {"tab and missing glyph take no room", "A\tzB", 51, 0, 100, 1, 40, CRect(0, -39, 35, 0)},
        {"second line one line step lower", "A\r\nB", 51, 0, 100, 2, 25, CRect(0, -29, 20, 60)},
        {"line pitch", "A\r\nB", 51, 0, 50, 2, 25, CRect(0, -29, 20, 30)},
        {"size scales by size / 51", "AB", 102, 0, 100, 1, 80, CRect(0, -79, 70, 0)},
        // Blanks typed before a line break do not count.
        {"blanks before a break", "A   \r\nB", 51, 0, 100, 2, 25, CRect(0, -29, 20, 60)},
        {"blank inside", "A B", 51, 0, 100, 1, 50, CRect(0, -39, 45, 0)},
        {"blanks and missing glyphs only", "zz", 51, 0, 100, 1, 0, CRect(0, 0, 0, 0)},
        {"two-byte character", "A\xC3\xA9", 51, 0, 100, 1, 39, CRect(0, -29, 37, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText text("t", c.text, pFont, c.size, c.spacing);
        text.SetLinePitch(c.pitch);
        EXPECT_EQ(text.GetLineCount(), c.lines);
        EXPECT_EQ(text.GetTextAdvanceWidth(), c.advance);
        CRect bounds(-1, -1, -1, -1);
        text.GetTextBounds(bounds);
        EXPECT_EQ(Box(bounds), Box(c.bounds));
        EXPECT_EQ(text.GetTextWidth(), c.bounds.Width());
        EXPECT_EQ(text.GetTextHeight(), c.bounds.Height());
    }
}

TEST_F(TextFixture, SingleCharactersAscentAndFontUses)
{
    CShapeText text("two\r\nlines", "AB\r\nB", pFont, 51, 0);
    CString name;
    text.GetName(name);
    EXPECT_EQ(std::string(name.str()), "two lines");
    EXPECT_EQ(pFont->GetUseCount(), 1);
    // A lone blank covers its advance over a tenth of the design height; a
    // lone line break or a missing character covers nothing.
    EXPECT_EQ(text.GetLineWidth(" "), 10);
    EXPECT_EQ(text.GetLineWidth("\n"), 0);
    EXPECT_EQ(text.GetLineWidth("z"), 0);
    EXPECT_EQ(text.GetLineWidth("B"), 10);
    // The highest ink of the first line, and of the whole string.
    EXPECT_FLOAT_EQ(text.GetFirstLineAscent(), 40.0f);
    EXPECT_EQ(text.GetInkAscent("A"), 29);
    EXPECT_EQ(text.GetInkAscent("  "), 0);

    // Copies move the target's font use to the copied font.
    auto* pOther = new CShapeFont("DejaVu Sans", 700, 0, 0);
    doc.AddFont(pOther);
    CShapeText target("x", "x", pOther, 10, 0);
    EXPECT_EQ(pOther->GetUseCount(), 1);
    text.SetAlignment(CShapeText::kAlignJustify);
    text.SetLeading(4);
    text.SetLinePitch(80);
    text.CopyTo(&target);
    EXPECT_EQ(pOther->GetUseCount(), 0);
    EXPECT_EQ(pFont->GetUseCount(), 2);
    EXPECT_EQ(target.GetFont(), pFont);
    EXPECT_TRUE(target.IsJustified());
    EXPECT_EQ(target.GetLeading(), 4);
    EXPECT_EQ(target.GetLinePitch(), 80);
    EXPECT_EQ(std::string(target.GetStoredText().str()), "AB\r\nB");
    {
        std::unique_ptr<CShapeParent> clone(text.CloneWithName("a\r\nb"));
        EXPECT_EQ(pFont->GetUseCount(), 3);
        clone->GetName(name);
        EXPECT_EQ(std::string(name.str()), "a b");
    }
    EXPECT_EQ(pFont->GetUseCount(), 2);
}

// Every painted pixel lies within the bounds the text reports, at several
// zooms, alignments and transforms.
TEST_F(TextFixture, PaintStaysWithinTheReportedBounds)
{
    struct Case
    {
        const char* name;
        int alignment;
        float zoom;
        float sx, sy, cs, sn;
    };
    const Case cases[] = {
        {"left", CShapeText::kAlignLeft, 1.0f, 1, 1, 0, 0},
        {"centred, zoomed", CShapeText::kAlignCenter, 1.5f, 1, 1, 0, 0},
        {"right, scaled", CShapeText::kAlignRight, 1.0f, 1.4f, 0.8f, 0, 0},
        {"justified, skewed", CShapeText::kAlignJustify, 1.0f, 1, 1, 0.2f, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextByFrame* pShape = AddText("A B A\r\nBB A\r\nA", 34, c.alignment, 30.0f, 40.0f);
        pShape->SetScaleX(c.sx);
        pShape->SetScaleY(c.sy);
        pShape->SetRotateSkew0(c.cs);
        pShape->SetRotateSkew1(c.sn);
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(200, 200));
        surface.FillColor(kWhite);
        ShapePaintArgs args;
        args.pSurface = &surface;
        args.zoom = c.zoom;
        args.origin = CPoint(5, 3);
        pShape->Paint(args);
        CRect bounds;
        pShape->GetBounds(bounds, args.origin, c.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        int painted = 0, outside = 0;
        std::string where;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (surface.GetPixel(x, y) == kWhite)
                    continue;
                ++painted;
                if (x < bounds.left || x > bounds.right || y < bounds.top || y > bounds.bottom) {
                    ++outside;
                    where += " " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_GT(painted, 200);
        EXPECT_EQ(outside, 0) << Box(bounds) << ":" << where;
    }
}

// A caller's extra offset lands a text where it lands a drawn shape of the
// same outline: 'A' is a 20 x 30 box on the baseline, and so is the drawn
// rectangle, both at the text's position. Folded, the offset moves the
// position through the caller's matrix; not folded, it shifts the outline.
TEST_F(TextFixture, ExtraOffsetPlacesTextLikeADrawnShape)
{
    struct Case
    {
        const char* name;
        float A, B, C, D;   // the caller's matrix: m00, m11, m10, m01
        BOOL bFold;
    };
    const Case cases[] = {
        {"scaled, folded", 2.0f, 1.5f, 0.0f, 0.0f, 1},
        {"sheared, folded", 1.0f, 1.0f, 0.5f, -0.25f, 1},
        {"scaled, not folded", 2.0f, 1.5f, 0.0f, 0.0f, 0},
    };
    const COLORREF body = RGB(0, 0, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextByFrame* pText = AddText("A", 51, CShapeText::kAlignLeft, 20.0f, 50.0f);
        qxtest::DrawnShape drawn = qxtest::MakeDrawnShape(1, 1, 20.0f, 50.0f);
        drawn.shape->SetBorderThickness(0);
        drawn.shape->SetBodyColor(body);
        drawn.shape->AddLineVertex(0, -30, 0);
        drawn.shape->AddLineVertex(20, -30, 0);
        drawn.shape->AddLineVertex(20, 0, 0);
        drawn.shape->AddLineVertex(0, 0, 0);

        CDibSurface surfaces[2];
        ShapeByFrame* shapes[2] = {pText, drawn.shape.get()};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(surfaces[i].Create(200, 200));
            surfaces[i].FillColor(kWhite);
            ShapePaintArgs args;
            args.pSurface = &surfaces[i];
            args.bNoMarks = 1;
            args.origin = CPoint(3, 4);
            args.A = c.A;
            args.B = c.B;
            args.C = c.C;
            args.D = c.D;
            args.fOffsetX = 6.0f;
            args.fOffsetY = 8.0f;
            args.bFoldTranslation = c.bFold;
            shapes[i]->Paint(args);
        }
        // Glyphs and drawn outlines shade their edge pixels each in their
        // own way: the ink must cover the same pixels to within one.
        CRect ink[2];
        int painted = 0;
        for (int i = 0; i < 2; ++i) {
            ink[i].SetRect(200, 200, -1, -1);
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 200; ++x) {
                    if (surfaces[i].GetPixel(x, y) == kWhite)
                        continue;
                    painted += i == 0;
                    ink[i].SetRect(std::min<int>(ink[i].left, x), std::min<int>(ink[i].top, y),
                                   std::max<int>(ink[i].right, x), std::max<int>(ink[i].bottom, y));
                }
            }
        }
        EXPECT_GT(painted, 500);
        EXPECT_NEAR(ink[0].left, ink[1].left, 1) << Box(ink[0]) << " against " << Box(ink[1]);
        EXPECT_NEAR(ink[0].top, ink[1].top, 1) << Box(ink[0]) << " against " << Box(ink[1]);
        EXPECT_NEAR(ink[0].right, ink[1].right, 1) << Box(ink[0]) << " against " << Box(ink[1]);
        EXPECT_NEAR(ink[0].bottom, ink[1].bottom, 1) << Box(ink[0]) << " against " << Box(ink[1]);
        if (c.bFold) {
            // The box's centre (10, -15) goes with the position: it lands
            // at the origin plus M (20 + 6 + 10, 50 + 8 - 15).
            const float u = 36.0f, v = 43.0f;
            EXPECT_EQ(surfaces[0].GetPixel(3 + static_cast<int>(c.A * u + c.D * v),
                                           4 + static_cast<int>(c.C * u + c.B * v)),
                      body);
        }
    }
}

// The rightmost ink column of each painted line, -1 for an empty line.
int RightmostInk(CDibSurface& surface, int top, int bottom)
{
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            if (surface.GetPixel(x, y) != kWhite)
                right = std::max(right, x);
        }
    }
    return right;
}

TEST_F(TextFixture, AlignmentAndJustificationPlaceTheLines)
{
    // Lines at size 51 stand 60 apart: the first baseline lies at y 40, so
    // the boxes fill rows 10..39, 70..99 and 130..159. "A A A" is 90 wide
    // (the text width), "A A" 55 and "A" 20; the text starts at x 10.
    struct Case
    {
        const char* name;
        int alignment;
        int right[3];   // rightmost ink column of each line
    };
    const Case cases[] = {
        {"left", CShapeText::kAlignLeft, {99, 64, 29}},
        {"right", CShapeText::kAlignRight, {99, 99, 99}},
        {"centre", CShapeText::kAlignCenter, {99, 82, 64}},
        // The middle line's blank grows until the line spans the text; the
        // last line keeps its spacing.
        {"justified", CShapeText::kAlignJustify, {99, 99, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextByFrame* pShape = AddText("A A A\r\nA A\r\nA", 51, c.alignment, 10.0f, 40.0f);
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(120, 180));
        surface.FillColor(kWhite);
        ShapePaintArgs args;
        args.pSurface = &surface;
        pShape->Paint(args);
        EXPECT_NEAR(RightmostInk(surface, 12, 38), c.right[0], 1);
        EXPECT_NEAR(RightmostInk(surface, 72, 98), c.right[1], 1);
        EXPECT_NEAR(RightmostInk(surface, 132, 158), c.right[2], 1);
    }
    // A one-line text paints the same whatever its alignment.
    CDibSurface left, right;
    ASSERT_TRUE(left.Create(120, 60));
    ASSERT_TRUE(right.Create(120, 60));
    left.FillColor(kWhite);
    right.FillColor(kWhite);
    ShapePaintArgs args;
    args.pSurface = &left;
    AddText("A B", 51, CShapeText::kAlignLeft, 10.0f, 40.0f)->Paint(args);
    args.pSurface = &right;
    AddText("A B", 51, CShapeText::kAlignRight, 10.0f, 40.0f)->Paint(args);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(left.GetBits()), 120 * 60 * 4),
              std::string(reinterpret_cast<const char*>(right.GetBits()), 120 * 60 * 4));
}

// A text's drop shadow lies under its characters at the shadow's offset, in
// the shadow's colour; the font's glyphs, which every text shares, keep
// their place and look.
TEST_F(TextFixture, ShadowLiesUnderTheCharacters)
{
    for (const bool bShadow : {false, true}) {
        SCOPED_TRACE(bShadow ? "shadow" : "none");
        // 'A' fills (10, 10)-(29, 39), 'B' (35, 0)-(44, 39); the shadow lies
        // 6 right and 5 down of them.
        CTextByFrame* pShape = AddText("AB", 51, CShapeText::kAlignLeft, 10.0f, 40.0f);
        CShapeParent* pText = pShape->GetParentShape();
        pText->SetShadow(bShadow);
        pText->SetShadowX(6);
        pText->SetShadowY(5);
        pText->SetShadowColor(RGB(0, 160, 0));
        pText->SetShadowTransparency(0);
        CCharGlyph* pGlyph = CShapeText::FindTextGlyph(pFont, 'A');
        ASSERT_NE(pGlyph, nullptr);
        const float x = pGlyph->GetX(), y = pGlyph->GetY();
        CDibSurface surface;
        ASSERT_TRUE(surface.Create(80, 60));
        surface.FillColor(kWhite);
        ShapePaintArgs args;
        args.pSurface = &surface;
        pShape->Paint(args);
        EXPECT_EQ(surface.GetPixel(33, 42), bShadow ? RGB(0, 160, 0) : kWhite);
        EXPECT_EQ(surface.GetPixel(47, 42), bShadow ? RGB(0, 160, 0) : kWhite);
        EXPECT_EQ(surface.GetPixel(20, 30), RGB(0, 0, 200));
        EXPECT_EQ(surface.GetPixel(40, 5), RGB(0, 0, 200));
        EXPECT_FLOAT_EQ(pGlyph->GetX(), x);
        EXPECT_FLOAT_EQ(pGlyph->GetY(), y);
        EXPECT_EQ(pGlyph->GetBodyTransparency(), 0);
    }
}

TEST_F(TextFixture, SvgTextIsEscapedUtf8)
{
    CTextByFrame* pShape = AddText("B&\"<\xC3\xA9>&amp;", 24, 0, 12.7f, 30.2f);
    pShape->SetBodyColor(RGB(255, 5, 0));
    CString svg;
    ASSERT_TRUE(pShape->WriteSvg(svg, 0, 0, 0));
    EXPECT_TRUE(svg.IsEmpty()) << "not selected";
    ASSERT_TRUE(pShape->WriteSvg(svg, 1, 3, 4));
    EXPECT_EQ(std::string(svg.str()),
              "<text x=\"15\" y=\"34\" fill=\"#ff0500\" font-weight=\"400\" font-size=\"24\" font-style=\"normal\" "
              "font-family=\"DejaVu Sans\">B&amp;&quot;&lt;\xC3\xA9&gt;&amp;amp;</text>\n");
}

// --- records

// Saves the definition's record alone and reads it back into a new text.
std::string SaveText(CZivDoc& doc, CShapeText& text)
{
    std::ostringstream out;
    ZivOutStream stream(out, doc);
    EXPECT_TRUE(text.SaveParent(stream, &doc, 1));
    return out.str();
}

TEST_F(TextFixture, TextRecordsKeepAnyTextWhole)
{
    std::string longText;
    for (int i = 0; longText.size() < 70000; ++i)
        longText += "line " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
    const std::string cases[] = {
        "A B",
        std::string(70000, 'A'),                 // one line beyond any buffer
        longText,                                // many lines, > 64 KB
        "first\r\n$txe$\r\nafter the end line",  // looks like the record's end
        "\r\nleading break",
        "lone\nfeed and lone\rreturn",
        std::string("\x01starts with the escape mark"),
        "trailing break\r\n",
    };
    for (const std::string& value : cases) {
        SCOPED_TRACE(value.substr(0, 40));
        CShapeText text("t", CString(value.c_str(), static_cast<int>(value.size())), pFont, 40, 3);
        text.SetAlignment(CShapeText::kAlignJustify);
        const std::string bytes = SaveText(doc, text);
        EXPECT_EQ(bytes.rfind("$tp$\r\n", 0), 0u);

        std::istringstream in(bytes);
        ZivInStream stream(in, doc);
        char line[kZivLineLimit + 1];
        stream.ReadLine(line);
        CShapeText back;
        ASSERT_TRUE(back.LoadParent(stream, &doc, line));
        EXPECT_EQ(back.GetStoredText().str(), value);
        EXPECT_TRUE(back.IsJustified());
        EXPECT_EQ(back.GetFont(), pFont);
        EXPECT_EQ(SaveText(doc, back), bytes);
    }
    EXPECT_TRUE(Messages().Messages().empty());
}

// The text's own fields, read on their own (the symbol record before them
// has versions of its own).
struct TextFieldsReader : CShapeText
{
    int Read(ZivInStream& in, CZivDoc* pDoc, char* line) { return LoadTextFields(in, pDoc, line); }
};

TEST_F(TextFixture, OlderAndDamagedTextRecords)
{
    // Version 14 has no leading, line pitch or alignment; 15 to 17 no line
    // pitch or alignment; the long tags are read too.
    struct Case
    {
        int version;
        const char* fields;
        int leading, pitch, alignment;
        const char* message;   // null: the record reads
    };
    const Case cases[] = {
        {14, "$font$\r\n0\r\n$fontsize$\r\n20\r\n$spacing$\r\n1\r\n$text$\r\nAB\r\n", 0, 100, 0, nullptr},
        {17, "$f$\r\n0\r\n$z$\r\n20\r\n$sp$\r\n1\r\n$le$\r\n5\r\n$txm$\r\nA\r\nB\r\n$txe$\r\n", 5, 100, 0, nullptr},
        {18, "$f$\r\n0\r\n$z$\r\n20\r\n$sp$\r\n1\r\n$le$\r\n5\r\n$lp$\r\n90\r\n$al$\r\n2\r\n$tx$\r\nAB\r\n", 5, 90, 2,
         nullptr},
        {18, "$f$\r\n7\r\n$z$\r\n20\r\n", 0, 100, 0, "bad value for $f$ in CShapeText"},
        {18, "$f$\r\n-1\r\n", 0, 100, 0, "bad value for $f$ in CShapeText"},
        {18, "$z$\r\n0\r\n", 0, 100, 0, "expected $f$ in CShapeText"},
        {18, "$f$\r\n0\r\n$sp$\r\n0\r\n", 0, 100, 0, "expected $fontsize$ in ShapeText"},
        {18, "$f$\r\n0\r\n$z$\r\n20\r\n$sp$\r\n1\r\n$lp$\r\n5\r\n", 0, 100, 0, "expected $le$ in ShapeText"},
        {14, "$f$\r\n0\r\n$z$\r\n20\r\n$sp$\r\n1\r\n$n$\r\nx\r\n", 0, 100, 0, "expected $tx$ or $txm$ in ShapeText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Messages().Clear();
        std::istringstream in(c.fields);
        const int version = doc.m_FileVersion;
        doc.m_FileVersion = c.version;
        ZivInStream stream(in, doc);
        char line[kZivLineLimit + 1];
        TextFieldsReader back;
        const int ok = back.Read(stream, &doc, line);
        doc.m_FileVersion = version;
        if (!c.message) {
            ASSERT_TRUE(ok);
            EXPECT_EQ(back.GetLeading(), c.leading);
            EXPECT_EQ(back.GetLinePitch(), c.pitch);
            EXPECT_EQ(back.GetAlignment(), c.alignment);
            EXPECT_EQ(back.GetLineCount(), 1 + (std::string(c.fields).find("$txm$") != std::string::npos));
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(std::string(Messages().Messages()[0].text.str()), c.message);
    }
}

// A whole project with a justified text of several lines and a glyph
// holder's text drawing saves and reopens to the same bytes.
TEST_F(TextFixture, ProjectWithTextsReopensToTheSameBytes)
{
    const std::string folder = TestFolder("text_project");
    CTextByFrame* pShape = AddText("A B A\r\nBB \xC3\xA9" "A\r\n$txe$\r\nA", 30, CShapeText::kAlignJustify, 30.0f, 40.0f);
    // Every character of the text has its glyph, as the editor keeps it: the
    // open makes none of its own.
    for (UINT code : {'$', 't', 'x', 'e'})
        AddBoxGlyph(doc, pFont, code, 10, 30, 12);
    pShape->SetScaleX(1.5f);
    pShape->SetRotateSkew1(0.25f);
    auto* pDrawing = new CTextGlyphParent;
    CShapeText("d", "A\r\nB", pFont, 20, 2).CopyTo(pDrawing);
    doc.AddSpriteParent(pDrawing);
    auto* pHolder = new CGlyphHolder;
    doc.AddGlyphHolder(pHolder);
    auto* pGlyph = new CTextGlyph;
    pGlyph->SetParent(pDrawing);
    pGlyph->SetXTranslate(7.5f);
    pGlyph->SetBodyColor(RGB(1, 2, 3));
    pGlyph->SetScaleY(0.5f);
    pHolder->SetShape(pGlyph);
    // The holder is the text's over state: a holder nothing uses goes with
    // the clean-up.
    pShape->GetText()->SetHasStates(1);
    pShape->GetText()->SetOverState(pHolder);

    // The definitions' levels follow their use, as the editor keeps them.
    doc.GetMainMovie()->NumberParentsByFirstUse();
    const std::string first = folder + "/a.ziv", second = folder + "/b.ziv";
    doc.m_bSaveCompressed = 0;
    ASSERT_EQ(doc.OnSave(first.c_str(), 0), 1);
    const std::string bytes = ReadBytes(first);
    EXPECT_NE(bytes.find("$tp$\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$ts$\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$tgp$\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$tg$\r\n"), std::string::npos);

    TestDocument reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    auto* pText = dynamic_cast<CTextByFrame*>(reopened.doc->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(pText, nullptr);
    ASSERT_NE(pText->GetText(), nullptr);
    EXPECT_TRUE(pText->GetText()->IsJustified());
    EXPECT_EQ(pText->GetText()->GetLineCount(), 4);
    EXPECT_EQ(pText->GetText()->GetTextWidth(), dynamic_cast<CTextByFrame*>(pShape)->GetText()->GetTextWidth());
    doc.m_bSaveCompressed = 0;
    reopened.doc->m_bSaveCompressed = 0;
    ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), bytes);
}

} // namespace
