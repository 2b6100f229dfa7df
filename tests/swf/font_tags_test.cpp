// The font tags: DefineFont2 flags, layout, offsets and code table (with
// 32-bit offsets once the outlines pass 64 KB), DefineFont with its info
// tags, the device font of a text field, the device-font names; and fonts
// read back by the independent reader.
#include "font_tags_support.h"
#include "swf/ExportDriver.h"
#include "swf/SwfTagCodes.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fonttest;

namespace {

// Writes fonts into a movie buffer and compares the resulting tags byte by byte, then has a
// separate reader parse a finished file, so the layout is not judged by these offsets alone. A tag
// test starts the fixture's writer with Begin, fills a font owned by the fixture's document and
// runs the write inside Written, which returns just the tags added meanwhile. GlyphBytes encodes a
// glyph in a second writer and so supplies the outline bytes expected inside a tag. Begin must
// come before Written, and lengths are expected at 20 times the design units, so an advance of 25
// reads 500.
class FontTags : public FontFixture
{
};

// The bytes of one glyph's records as the font tags write them, made in a
// writer of their own: counts, the outline in design units, the end record.
std::vector<BYTE> GlyphBytes(const CCharGlyph& glyph)
{
    // A separate writer keeps these bytes out of the fixture's buffer, where Written would
    // otherwise pick them up as part of a tag.
    CExportSwf0 x;
    EXPECT_TRUE(x.Begin(8));
    const int start = x.GetBufferPosition();
    // Only end points are copied, which is enough for the straight-edged glyphs AddGlyph makes. A
    // glyph with curves could not be described by x and y alone.
    std::vector<SwfOutlineVertex> outline;
    for (int i = 0; i < glyph.GetVertexCount(); ++i) {
        SwfOutlineVertex v;
        v.x = glyph.GetVertex(i)->GetX();
        v.y = glyph.GetVertex(i)->GetY();
        outline.push_back(v);
    }
    // The counts of fill and line index bits, four bits each, open a glyph's shape. One and one
    // make the first byte 0x11.
    x.WriteBits(1, 4);
    x.WriteBits(1, 4);
    if (!outline.empty())
        x.WriteGlyphShapeRecords(outline);
    // Six zero bits are the end record. For a blank they follow the counts directly, so its 14
    // bits are padded to the two bytes 0x11 0x00.
    x.WriteBits(0, 6);
    x.CheckCapacity();
    std::vector<BYTE> bytes(x.GetBuffer() + start, x.GetBuffer() + x.GetBufferPosition());
    x.Close(TRUE);
    return bytes;
}

// Checks bytes 2 and 3 of the body, the flags and the language code. Version 5 states the
// character set by a flag and leaves the language zero; from version 6 the flag goes and the
// language code takes over. Character set 128 thus gives 0xC4 with language 0 in version 5, but
// 0x84 with language 2 in version 6.
TEST_F(FontTags, DefineFont2FlagsAndLanguageByVersionCharacterSetItalicAndWeight)
{
    struct Case
    {
        int version, charSet, italic, weight;
        int flags, language;
    };
    // The flags add up from 0x80 layout, 0x40 ShiftJIS, 0x10 ANSI, 0x04 wide codes, 0x02 italic
    // and 0x01 bold. The third row is 0x80 + 0x10 + 0x04 + 0x02 + 0x01 = 0x97. Weights 501 and 500
    // stand on either side of the bold limit.
    const Case cases[] = {
        {5, 128, 0, 400, 0xC4, 0}, // HasLayout, ShiftJIS, WideCodes
        {5, 0, 0, 400, 0x94, 0},   // HasLayout, ANSI, WideCodes
        {5, 0, 1, 700, 0x97, 0},
        {6, 0, 0, 400, 0x84, 1},
        {6, 128, 0, 400, 0x84, 2},
        {7, 129, 1, 400, 0x86, 3},
        {8, 134, 0, 501, 0x85, 4},
        {8, 136, 0, 500, 0x84, 5}, // 500 is not bold here
        {9, 204, 1, 900, 0x87, 0},
    };
    for (const Case& c : cases) {
        // The trace joins version and character set, 5128 for the first row. The second and third
        // rows both show 5000 and differ only in italic and weight.
        SCOPED_TRACE(c.version * 1000 + c.charSet);
        Begin(c.version);
        CShapeFont* pFont = NewFont("Verdana", c.weight, c.italic, c.charSet);
        AddBox(pFont, 'A', 20, 30, 25);
        const auto tags = Written([&] { w.WriteDefineFont2(pFont, 3); });
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].code, kTagDefineFont2);
        EXPECT_EQ(U16(tags[0].body, 0), 3);
        EXPECT_EQ(tags[0].body[2], c.flags);
        EXPECT_EQ(tags[0].body[3], c.language);
    }
}

// Glyphs in ascending code order, the first glyph of each code; offsets
// from the start of the offset table to each glyph's records; the code
// table behind the last glyph; advances, bounds (all zero for a blank) and
// the ascent and descent of the outlined glyphs in em-square units.
TEST_F(FontTags, DefineFont2ListsGlyphsByCodeWithOffsetsCodeTableAndLayout)
{
    Begin(8);
    CShapeFont* pFont = NewFont("DejaVu Sans");
    // The glyphs are added out of code order, B before the blank before A, so the order found in
    // the tag must come from the writer.
    CCharGlyph* pB = AddGlyph(pFont, 'B', 15.3f, {{0, -40}, {10, -40}, {10, 5}, {0, 5}}, -5, 40);
    AddBlank(pFont, ' ', 10);
    CCharGlyph* pA = AddBox(pFont, 'A', 20, 30, 25);
    AddBox(pFont, 'A', 99, 99, 99);        // a second glyph of the code: not written
    AddBox(pFont, 0x1F600, 5, 5, 5);       // beyond the 16-bit codes: not written

    const auto tags = Written([&] { w.WriteDefineFont2(pFont, 2); });
    ASSERT_EQ(tags.size(), 1u);
    const std::vector<BYTE>& b = tags[0].body;
    const std::string name = "DejaVu Sans";
    ASSERT_EQ(b[4], name.size());
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 5 + static_cast<long>(name.size())), name);
    size_t at = 5 + name.size();
    ASSERT_EQ(U16(b, at), 3); // NumGlyphs
    // Offsets count from here, not from the start of the body. Three glyph offsets and the code
    // table's offset, two bytes each, fill 8 bytes, which is why the first glyph lies at 8.
    const size_t table = at + 2;
    const int offsets[3] = {U16(b, table), U16(b, table + 2), U16(b, table + 4)};
    const int codeTable = U16(b, table + 6);
    EXPECT_EQ(offsets[0], 8);
    // Index 1 is the blank, the second glyph added, although the tag lists it first: the font's
    // own index does not follow the tag's order.
    const std::vector<BYTE> blank = GlyphBytes(*pFont->GetGlyph(1));
    const std::vector<BYTE> a = GlyphBytes(*pA);
    const std::vector<BYTE> bGlyph = GlyphBytes(*pB);
    EXPECT_EQ(blank, (std::vector<BYTE>{0x11, 0x00}));
    EXPECT_EQ(std::vector<BYTE>(b.begin() + static_cast<long>(table) + offsets[0],
                                b.begin() + static_cast<long>(table) + offsets[1]),
              blank);
    EXPECT_EQ(std::vector<BYTE>(b.begin() + static_cast<long>(table) + offsets[1],
                                b.begin() + static_cast<long>(table) + offsets[2]),
              a);
    // The last glyph has no following offset, so its end is the start of the code table.
    EXPECT_EQ(std::vector<BYTE>(b.begin() + static_cast<long>(table) + offsets[2],
                                b.begin() + static_cast<long>(table) + codeTable),
              bGlyph);
    at = table + static_cast<size_t>(codeTable);
    EXPECT_EQ(U16(b, at), ' ');
    EXPECT_EQ(U16(b, at + 2), 'A');
    EXPECT_EQ(U16(b, at + 4), 'B');
    at += 6;
    EXPECT_EQ(U16(b, at), 800);     // ascent: B reaches 40 units up
    EXPECT_EQ(U16(b, at + 2), 99);  // descent: B reaches 5 units down (-99.5 truncated)
    EXPECT_EQ(U16(b, at + 4), 0);   // leading
    // Advances follow the code order too: 10, 25 and 15.3 units become 200, 500 and 306.
    EXPECT_EQ(S16(b, at + 6), 200);
    EXPECT_EQ(S16(b, at + 8), 500);
    EXPECT_EQ(S16(b, at + 10), 306);
    at += 12;
    // The bounds are packed in bits: a 5-bit field width, then four signed values of that width.
    // They need a bit reader, unlike the fields before them.
    swftest::BitReader r(b.data() + at, b.size() - at);
    struct Bounds
    {
        int xmin, xmax, ymin, ymax;
    };
    // The right bound is the advance, not the outline's width: A is 20 wide but advances 25, so
    // 500 and not 400. Upward is negative, so its height of 30 gives a ymin of -600.
    const Bounds expected[3] = {{0, 0, 0, 0}, {0, 500, -600, 0}, {0, 306, -800, 99}};
    for (const Bounds& e : expected) {
        const int n = static_cast<int>(r.U(5));
        EXPECT_EQ(r.S(n), e.xmin);
        EXPECT_EQ(r.S(n), e.xmax);
        EXPECT_EQ(r.S(n), e.ymin);
        EXPECT_EQ(r.S(n), e.ymax);
        // Each rectangle starts on a whole byte, so the padding bits must be skipped before the
        // next width is read.
        r.Align();
    }
    at += r.BytePosition();
    // The two bytes of the kerning count must be the last of the body. This also proves that the
    // three rectangles were read to their exact end.
    ASSERT_EQ(b.size(), at + 2);
    EXPECT_EQ(U16(b, at), 0); // KerningCount
}

// With no glyphs the tag still carries its layout part. A text field's device font has the same
// empty tail, but leaves out the wide codes flag and may carry a suffixed name.
TEST_F(FontTags, AFontWithoutGlyphsAndTheDeviceFontOfATextFieldHaveEmptyTables)
{
    Begin(6);
    CShapeFont* pFont = NewFont("Verdana");
    auto tags = Written([&] { w.WriteDefineFont2(pFont, 5); });
    ASSERT_EQ(tags.size(), 1u);
    // After the name come a glyph count of 0 and a code table offset of 2, which is the size of
    // that offset itself. The eight zero bytes are ascent, descent, leading and kerning count.
    const std::vector<BYTE> empty = {5,    0,   0x84, 1,   7,   'V', 'e', 'r', 'd', 'a', 'n', 'a',
                                     0,    0,   2,    0,   0,   0,   0,   0,   0,   0,   0,   0};
    EXPECT_EQ(tags[0].body, empty);

    struct Case
    {
        int version, charSet, italic, weight;
        const char* face;
        std::vector<BYTE> head; // flags, language, name length, name
    };
    // Without wide codes the flags are 4 lower than for a shape font: 0x80 + 0x02 + 0x01 = 0x83 in
    // the first row. The length byte counts the suffix, so "Arial CYR" gives 9.
    const Case cases[] = {
        {6, 204, 1, 700, "Arial", {0x83, 0, 9, 'A', 'r', 'i', 'a', 'l', ' ', 'C', 'Y', 'R'}},
        {8, 0, 0, 500, "Courier New", {0x80, 1, 11, 'C', 'o', 'u', 'r', 'i', 'e', 'r', ' ', 'N', 'e', 'w'}},
        {5, 128, 0, 400, "Osaka", {0xC0, 0, 5, 'O', 's', 'a', 'k', 'a'}},
        {5, 0, 0, 400, "Osaka", {0x90, 0, 5, 'O', 's', 'a', 'k', 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Begin(c.version);
        CTextField field;
        field.SetCharset(static_cast<BYTE>(c.charSet));
        field.SetItalic(c.italic);
        field.SetWeight(c.weight);
        field.SetFontName(c.face);
        tags = Written([&] { w.WriteTextFieldFont(field, 7); });
        ASSERT_EQ(tags.size(), 1u);
        std::vector<BYTE> expected = {7, 0};
        expected.insert(expected.end(), c.head.begin(), c.head.end());
        expected.insert(expected.end(), {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(tags[0].code, kTagDefineFont2);
        EXPECT_EQ(tags[0].body, expected);
    }
}

// The face is matched as a whole and without regard to case, while the caller's spelling is kept:
// "arial" gives "arial CE". "Arial Black" only begins like a listed face and gets no suffix, and
// neither does character set 0.
TEST_F(FontTags, DeviceFontNamesTakeTheSuffixOfTheirCharacterSet)
{
    struct Case
    {
        const char* face;
        int charSet;
        const char* name;
    };
    const Case cases[] = {
        {"Arial", 204, "Arial CYR"},          {"arial", 238, "arial CE"},
        {"Times New Roman", 186, "Times New Roman Baltic"}, {"TIMES NEW ROMAN", 161, "TIMES NEW ROMAN Greek"},
        {"Courier New", 162, "Courier New TUR"}, {"Arial", 0, "Arial"},
        {"Verdana", 204, "Verdana"},          {"Arial Black", 204, "Arial Black"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CExportSwf0::GetDeviceFontName(c.face, c.charSet).GetString()), c.name) << c.face;
}

// DefineFont with DefineFontInfo up to version 5 (wide codes only when a code
// needs them, bold above 400) and DefineFontInfo2 from version 6 (wide codes
// always, the language code).
TEST_F(FontTags, DefineFontWithItsInfoTags)
{
    struct Case
    {
        int version;
        UINT secondCode;
        int weight, charSet, italic, smallText;
        int infoCode;
        std::vector<BYTE> infoTail; // after id and name
    };
    // The info flags have their own layout: 0x20 small text, 0x10 ShiftJIS, 0x04 italic, 0x02
    // bold, 0x01 wide codes. The last row is 0x20 + 0x04 + 0x01 = 0x25. Weight 500 counts as bold
    // here, though DefineFont2 does not take it so. Wide codes are stored low byte first, 0x4E2D
    // as 0x2D 0x4E.
    const Case cases[] = {
        {5, 'B', 500, 0, 0, 0, kTagDefineFontInfo, {0x02, 'A', 'B'}},
        {5, 'B', 400, 128, 1, 0, kTagDefineFontInfo, {0x14, 'A', 'B'}},
        {5, 0x4E2D, 400, 0, 0, 0, kTagDefineFontInfo, {0x01, 'A', 0, 0x2D, 0x4E}},
        {6, 'B', 500, 0, 0, 0, kTagDefineFontInfo2, {0x03, 1, 'A', 0, 'B', 0}},
        {8, 'B', 400, 129, 1, 1, kTagDefineFontInfo2, {0x25, 3, 'A', 0, 'B', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 100000 + static_cast<int>(c.secondCode));
        Begin(c.version);
        CShapeFont* pFont = NewFont("Tahoma", c.weight, c.italic, c.charSet);
        pFont->m_bSmallText = c.smallText;
        // The higher code is added first, so finding A in front shows that both the outlines and
        // the code table are sorted.
        CCharGlyph* pSecond = AddBox(pFont, c.secondCode, 10, 10, 12);
        CCharGlyph* pA = AddBox(pFont, 'A', 20, 30, 25);
        // The F2 setting is left as NewFont gives it, which leads to the pair of tags. An ASSERT
        // inside the lambda leaves only the lambda, so the tag count below is what stops the test.
        const auto tags = Written([&] { ASSERT_TRUE(w.DefineFontAsset(9, pFont)); });
        ASSERT_EQ(tags.size(), 2u);
        ASSERT_EQ(tags[0].code, kTagDefineFont);
        const std::vector<BYTE>& font = tags[0].body;
        EXPECT_EQ(U16(font, 0), 9);
        // The offset table starts at byte 2, after the id. Its first entry is also its size, so 4
        // means two glyphs; there is no separate count.
        ASSERT_EQ(U16(font, 2), 4); // two offsets
        const int second = U16(font, 4);
        const std::vector<BYTE> a = GlyphBytes(*pA);
        EXPECT_EQ(second, 4 + static_cast<int>(a.size()));
        EXPECT_EQ(std::vector<BYTE>(font.begin() + 6, font.begin() + 2 + second), a);
        // DefineFont holds no code table, so the last glyph runs to the end of the body. The codes
        // travel in the info tag.
        EXPECT_EQ(std::vector<BYTE>(font.begin() + 2 + second, font.end()), GlyphBytes(*pSecond));

        EXPECT_EQ(tags[1].code, c.infoCode);
        const std::vector<BYTE>& info = tags[1].body;
        EXPECT_EQ(U16(info, 0), 9);
        ASSERT_EQ(info[2], 6);
        EXPECT_EQ(std::string(info.begin() + 3, info.begin() + 9), "Tahoma");
        EXPECT_EQ(std::vector<BYTE>(info.begin() + 9, info.end()), c.infoTail);
    }
}

// A font whose outlines pass 64 KB: 32-bit offsets in DefineFont2, and
// DefineFont2 in place of DefineFont (whose offsets cannot be wide).
TEST_F(FontTags, OutlinesBeyond64KilobytesTakeWideOffsets)
{
    Begin(8);
    auto makeLarge = [&](CShapeFont* pFont) {
        // Passing 64 KB with 70 glyphs takes about 936 bytes a glyph. Hence 200 points each, with
        // x swinging by 1800 units so that the edges need many bits.
        for (UINT code = 'A'; code < 'A' + 70; ++code) {
            std::vector<std::pair<float, float>> zigzag;
            for (int i = 0; i < 200; ++i)
                zigzag.emplace_back(static_cast<float>(i % 2 ? 900 : -900), static_cast<float>(i * 3));
            AddGlyph(pFont, code, 30, zigzag, 0, 40);
        }
    };
    // Both settings must end in a single DefineFont2 tag: 1 asks for it, and 0 is overruled by the
    // size of the outlines.
    for (int flag2 : {1, 0}) {
        SCOPED_TRACE(flag2);
        CShapeFont* pFont = NewFont("DejaVu Sans");
        pFont->SetF2(flag2);
        makeLarge(pFont);
        const auto tags = Written([&] { ASSERT_TRUE(w.DefineFontAsset(4, pFont)); });
        ASSERT_EQ(tags.size(), 1u);
        ASSERT_EQ(tags[0].code, kTagDefineFont2);
        const std::vector<BYTE>& b = tags[0].body;
        EXPECT_EQ(b[2], 0x84 | 0x08);
        const size_t table = 5 + b[4] + 2;
        ASSERT_EQ(U16(b, table - 2), 70);
        // 70 glyph offsets and the code table's offset, four bytes each, put the first glyph at
        // 284.
        EXPECT_EQ(U32(b, table), 4 * 70 + 4);
        const long codeTable = U32(b, table + 4 * 70);
        EXPECT_GT(codeTable, 0xFFFF);
        long previous = 0;
        for (int i = 0; i < 70; ++i) {
            const long offset = U32(b, table + 4 * static_cast<size_t>(i));
            const std::vector<BYTE> glyph = GlyphBytes(*pFont->GetGlyph(i));
            const long next = i + 1 < 70 ? U32(b, table + 4 * static_cast<size_t>(i + 1)) : codeTable;
            ASSERT_GT(offset, previous);
            // The gap between neighbouring offsets must equal the glyph's encoded size. The glyphs
            // were added in code order, so index i names the same glyph in the font and in the
            // tag.
            EXPECT_EQ(next - offset, static_cast<long>(glyph.size())) << i;
            EXPECT_EQ(std::vector<BYTE>(b.begin() + static_cast<long>(table) + offset,
                                        b.begin() + static_cast<long>(table) + next),
                      glyph);
            previous = offset;
        }
        // Only the offsets widen; the codes stay at two bytes each.
        for (int i = 0; i < 70; ++i)
            EXPECT_EQ(U16(b, table + static_cast<size_t>(codeTable) + 2 * static_cast<size_t>(i)), 'A' + i);
    }
    EXPECT_FALSE(w.HasFailed());
}

// Fonts of both offset widths, the info tags and a text field's device font
// in one file, as the independent reader reads them.
TEST_F(FontTags, FontsReadBackByTheIndependentReader)
{
    swftest::ScratchFolder folder;
    Begin(8);
    // Frame size, frame rate and frame count complete the movie header, so they must be written
    // before the first tag for the file to be readable.
    w.WriteFrameRect(100, 100);
    w.WriteFixed8(24);
    w.WriteFrameCountPlaceholder(1);
    CShapeFont* pSmall = NewFont("DejaVu Sans", 700, 1);
    pSmall->SetF2(1);
    AddBox(pSmall, 'b', 10, 40, 15);
    AddBlank(pSmall, ' ', 10);
    AddBox(pSmall, 0xE9, 12, 20, 14);
    CShapeFont* pLarge = NewFont("DejaVu Serif");
    pLarge->SetF2(1);
    for (UINT code = 0x4E00; code < 0x4E00 + 70; ++code) {
        std::vector<std::pair<float, float>> zigzag;
        for (int i = 0; i < 200; ++i)
            zigzag.emplace_back(static_cast<float>(i % 2 ? 900 : -900), static_cast<float>(i * 3));
        AddGlyph(pLarge, code, 30, zigzag, 0, 40);
    }
    // F2 is not set on this font, so it becomes two tags, and the four fonts of the file fill tag
    // 0 to tag 4.
    CShapeFont* pPlain = NewFont("Arial", 400, 0, 204);
    AddBox(pPlain, 'x', 10, 10, 12);
    CTextField field;
    field.SetFontName("Verdana");
    ASSERT_TRUE(w.DefineFontAsset(1, pSmall));
    ASSERT_TRUE(w.DefineFontAsset(2, pLarge));
    ASSERT_TRUE(w.DefineFontAsset(3, pPlain));
    w.WriteTextFieldFont(field, 4);
    w.WriteShowFrame();
    w.WriteEndTag();
    const std::string out = folder.File("fonts.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));

    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
    // Status 3 is tested on its own first, so that a missing reader is reported as such and not as
    // a bad file.
    ASSERT_NE(read.status, 3) << "python3-yaswfp must be installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("tag[0]"), "DefineFont2/DefineFont2");
    EXPECT_EQ(read.Get("tag[0].FontID"), "1");
    EXPECT_EQ(read.Get("tag[0].FontName"), "DejaVu Sans");
    EXPECT_EQ(read.Get("tag[0].FontFlagsBold"), "1");
    EXPECT_EQ(read.Get("tag[0].FontFlagsItalic"), "1");
    EXPECT_EQ(read.Get("tag[0].FontFlagsWideOffsets"), "0");
    EXPECT_EQ(read.Get("tag[0].NumGlyphs"), "3");
    EXPECT_EQ(read.Get("tag[0].CodeTable[0]"), "32");
    EXPECT_EQ(read.Get("tag[0].CodeTable[1]"), "98");
    EXPECT_EQ(read.Get("tag[0].CodeTable[2]"), "233");
    // The third glyph by code is 0xE9, whose advance of 14 units reads 280. The ascent below comes
    // from the tallest box, 40 units or 800.
    EXPECT_EQ(read.Get("tag[0].FontAdvanceTable[2]"), "280");
    EXPECT_EQ(read.Get("tag[0].FontAscent"), "800");
    EXPECT_EQ(read.Get("tag[0].KerningCount"), "0");
    EXPECT_EQ(read.Get("tag[1]"), "DefineFont2/DefineFont2");
    EXPECT_EQ(read.Get("tag[1].FontFlagsWideOffsets"), "1");
    EXPECT_EQ(read.Get("tag[1].NumGlyphs"), "70");
    EXPECT_EQ(read.Get("tag[1].CodeTable[69]"), std::to_string(0x4E00 + 69));
    EXPECT_EQ(read.Get("tag[1].FontAdvanceTable[69]"), "600");
    EXPECT_EQ(read.Get("tag[1].GlyphShapeTable[69].ShapeRecords.count"), "201");
    // The reader returns these two tags as unknown objects, so only their codes and their order
    // are checked here. Their bytes are covered by the test of the info tags.
    EXPECT_EQ(read.Get("tag[2]"), "DefineFont/UnknownObject");
    EXPECT_EQ(read.Get("tag[3]"), "DefineFontInfo2/UnknownObject");
    EXPECT_EQ(read.Get("tag[4]"), "DefineFont2/DefineFont2");
    EXPECT_EQ(read.Get("tag[4].FontID"), "4");
    EXPECT_EQ(read.Get("tag[4].FontName"), "Verdana");
    EXPECT_EQ(read.Get("tag[4].NumGlyphs"), "0");
    EXPECT_EQ(read.Get("tag[4].FontFlagsWideCodes"), "0");
}

// The font pre-pass and the library reach the writer through the hook the
// font assets install (once more here: other tests empty it).
TEST_F(FontTags, TheExportsFontHookDefinesTheAsset)
{
    // The hook is shared by the whole test program. Emptying it first makes the check below prove
    // that the install call set it, not an earlier test.
    QxExport().defineFont = nullptr;
    QxInstallFontExportHooks();
    ASSERT_TRUE(QxExport().defineFont);
    Begin(8);
    CShapeFont* pFont = NewFont("DejaVu Sans");
    pFont->SetF2(1);
    AddBox(pFont, 'A', 20, 30, 25);
    // The call goes through the hook with the fixture's writer, so Written sees its output. The id
    // 12 must arrive in the tag's first two bytes.
    const auto tags = Written([&] { ASSERT_TRUE(QxExport().defineFont(w, 12, pFont)); });
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, kTagDefineFont2);
    EXPECT_EQ(U16(tags[0].body, 0), 12);
}

} // namespace
