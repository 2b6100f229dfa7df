// Static text records: DefineText2 of a text laid out as the canvas lays it
// out (alignment, justification, line pitch, offsets), glyph indexes of
// characters beyond Latin-1, long lines split into records; the text
// attributes of templates; the tween's colour and id; and a file of them read
// back by the independent reader.
#include "font_tags_support.h"
#include "model/KeyFrame.h"
#include "swf/ExportDriver.h"
#include "swf/SwfTagCodes.h"
#include "swf/swf_test_support.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

// One text record as the file format describes it.
struct Record
{
    // The flag byte that opens the record: 0x08 means font and height follow, 0x04 a colour, 0x01
    // an x and 0x02 a y. 0x8F therefore carries everything, 0x83 just a position and 0x82 just a
    // y.
    int type = 0;
    int font = -1;
    std::vector<int> rgba;
    int x = 0, y = 0, height = -1;
    std::vector<std::pair<int, int>> glyphs; // index, advance
    // Font, colour and height are left out, so the expected tables can keep -1 and {} there; the
    // tests check those fields on the first record separately.
    bool operator==(const Record& o) const
    {
        return type == o.type && x == o.x && y == o.y && glyphs == o.glyphs;
    }
};

// Lets gtest print a mismatch in readable form. It shows just the fields that operator== compares,
// and returns to decimal after the hexadecimal flags.
std::ostream& operator<<(std::ostream& out, const Record& r)
{
    out << "{" << std::hex << r.type << std::dec << " x" << r.x << " y" << r.y << " [";
    for (const auto& g : r.glyphs)
        out << g.first << ":" << g.second << " ";
    return out << "]}";
}

// The defaults stand for a tag that could not be read: no records and ended false, so a test that
// looks at either fails.
struct DefineText
{
    int id = 0;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<BYTE> matrix;
    int glyphBits = 0, advanceBits = 0;
    std::vector<Record> records;
    bool ended = false;
};

// Walks the body of a DefineText2 from front to back, without its tag header. Bit-packed parts
// (RECT, MATRIX, glyph entries) each get a reader of their own, and the byte position moves on by
// the whole bytes that reader used, because the part after them starts on a byte boundary.
DefineText ParseDefineText2(const std::vector<BYTE>& b)
{
    DefineText t;
    t.id = U16(b, 0);
    swftest::BitReader rect(b.data() + 2, b.size() - 2);
    // A RECT gives the width of its values in 5 bits, then xmin, xmax, ymin and ymax as signed
    // numbers of that width.
    const int n = static_cast<int>(rect.U(5));
    t.xmin = rect.S(n);
    t.xmax = rect.S(n);
    t.ymin = rect.S(n);
    t.ymax = rect.S(n);
    size_t at = 2 + rect.BytePosition();
    // The matrix of a static text is the identity: its byte length is read
    // from the bits it uses.
    swftest::BitReader m(b.data() + at, b.size() - at);
    // Scale and rotation are optional: a flag bit, then a 5-bit width and two values of it. The
    // values are skipped here, since the raw bytes are kept for comparison. The translation below
    // has no flag bit and is always present.
    if (m.U(1)) {
        const int s = static_cast<int>(m.U(5));
        m.U(2 * s);
    }
    if (m.U(1)) {
        const int s = static_cast<int>(m.U(5));
        m.U(2 * s);
    }
    const int tn = static_cast<int>(m.U(5));
    m.U(2 * tn);
    t.matrix.assign(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + m.BytePosition()));
    at += m.BytePosition();
    // These two widths are given once and hold for the glyph entries of all records in the tag.
    t.glyphBits = b[at++];
    t.advanceBits = b[at++];
    while (at < b.size()) {
        const int flags = b[at++];
        // A zero flag byte closes the list. Bytes left over after it keep ended false, so a body
        // that is too long shows up as well as one that lacks the end.
        if (flags == 0) {
            t.ended = at == b.size();
            break;
        }
        Record r;
        r.type = flags;
        if (flags & 0x08) {
            r.font = U16(b, at);
            at += 2;
        }
        if (flags & 0x04) {
            r.rgba.assign(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
            at += 4;
        }
        // An offset that is not in the file stays 0 in the record. That does not mean position 0:
        // without an x, the record goes on where the one before it stopped.
        if (flags & 0x01) {
            r.x = S16(b, at);
            at += 2;
        }
        if (flags & 0x02) {
            r.y = S16(b, at);
            at += 2;
        }
        // The height shares the font's flag but comes after the offsets in the file, so it cannot
        // be read together with the font id above.
        if (flags & 0x08) {
            r.height = U16(b, at);
            at += 2;
        }
        // One byte for the count limits a record to 255 glyphs.
        const int count = b[at++];
        swftest::BitReader g(b.data() + at, b.size() - at);
        for (int i = 0; i < count; ++i) {
            const int index = static_cast<int>(g.U(t.glyphBits));
            const int advance = g.S(t.advanceBits);
            r.glyphs.emplace_back(index, advance);
        }
        // The entries are padded to a full byte: two glyphs of 3 + 10 bits make 26 bits and take 4
        // bytes.
        at += g.BytePosition();
        t.records.push_back(r);
    }
    return t;
}

// The font of the text fixture, in design units (a face 51 high, so a text
// of size 51 has 20 twips to a unit): a blank (advance 10), 'A' 20 x 30
// (advance 25), 'B' 10 x 40 (advance 15), U+00E9 12 x 20 (advance 14),
// U+4E2D 40 x 40 (advance 45); line height 60. By code their indexes are
// 0 to 4.
class TextRecords : public FontFixture
{
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        Begin(8);
        pFont = NewFont("DejaVu Sans");
        AddBox(pFont, 'A', 20, 30, 25);
        AddBox(pFont, 'B', 10, 40, 15);
        // The blank is added after 'A' and 'B' on purpose for the indexes: it still gets index 0,
        // which shows that they follow the character code and not the order of adding.
        AddBlank(pFont, ' ', 10);
        AddBox(pFont, 0xE9, 12, 20, 14);
        AddBox(pFont, 0x4E2D, 40, 40, 45);
    }

    // The size is in points of 20 twips, so size 51 gives a height of 1020 and matches the design
    // height of the fixture's font.
    CShapeText* NewText(const char* text, int size, int alignment = CShapeText::kAlignLeft)
    {
        auto* pText = new CShapeText("t", text, pFont, size, 0);
        pText->SetAlignment(alignment);
        doc.AddShapeParent(pText);
        return pText;
    }

    // Writes the text as id 6 with font id 9 and parses the result. The caller opens the tag and
    // WriteDefineText2 completes it, so no EndTag follows; a second BeginTag may come straight
    // after, as in the read-back test.
    DefineText Write(CShapeText* pText, double ox = 0, double oy = 0, COLORREF color = RGB(1, 2, 3),
                     int transparency = 0)
    {
        const auto tags = Written([&] {
            w.BeginTag(kTagDefineText2);
            w.WriteDefineText2(pText, 6, 9, color, transparency, ox, oy);
        });
        EXPECT_EQ(tags.size(), 1u);
        // EXPECT_EQ does not stop the function, so this return keeps tags[0] from being read in an
        // empty list.
        if (tags.empty())
            return {};
        EXPECT_EQ(tags[0].code, kTagDefineText2);
        return ParseDefineText2(tags[0].body);
    }

    CShapeFont* pFont = nullptr;
};

std::vector<std::pair<int, int>> Repeat(std::pair<int, int> glyph, int count)
{
    return std::vector<std::pair<int, int>>(static_cast<size_t>(count), glyph);
}

// Index and advance at size 51, 20 twips to a unit: 'A' 25 units is 500, 'B' 15 units is 300, the
// blank 10 units is 200.
const std::pair<int, int> kA{1, 500}, kB{2, 300}, kBlank{0, 200};

TEST_F(TextRecords, LinesAlignmentJustificationAndOffsets)
{
    struct Case
    {
        const char* name;
        const char* text;
        // Lines are aligned within the widest line, measured by advances. "B" is 300 wide and
        // "AAB" 1300, so "B" starts at 1000 when right-aligned and at 500 when centred. A single
        // line is its own widest line and stays at 0.
        int alignment;
        // In design units, and subtracted: ox 2 moves the right-aligned "B" from 1000 to 960, and
        // oy -2 moves a baseline down by 40.
        double ox, oy;
        // Justified words become records of their own. "A A A" is 1900 wide against 2500 for
        // "AAAAA"; the 600 to spare over two blanks is 300 each, so the words start at 0, 500 +
        // 200 + 300 = 1000, and 2000. The blank keeps its advance of 200; the x of the next record
        // makes the gap. A line without blanks has nowhere to put the spare width and stays at the
        // left.
        std::vector<Record> records;
        // The order here differs from the file's xmin, xmax, ymin, ymax. The right edge is that of
        // the last glyph's box, not its advance: "AB" ends at 500 + 200 = 700. A margin is added
        // on each side, 40 in the one-line cases and 80 in the two-line ones, where an empty line
        // counts too.
        int xmin, ymin, xmax, ymax;
    };
    // An empty line writes no record but still takes its pitch of 1200, and the font and colour
    // then go with the first record that is written. Tab and 'Z' have no glyph in the font; they
    // are skipped and take no width.
    const Case cases[] = {
        {"one line", "AB", CShapeText::kAlignLeft, 0, 0, {{0x8F, -1, {}, 0, 0, -1, {kA, kB}}}, -40, -840, 740, 40},
        {"two lines", "AB\r\nB", CShapeText::kAlignLeft, 0, 0,
         {{0x8F, -1, {}, 0, 0, -1, {kA, kB}}, {0x83, -1, {}, 0, 1200, -1, {kB}}}, -80, -880, 780, 1280},
        {"right", "B\r\nAAB", CShapeText::kAlignRight, 2, 0,
         {{0x8F, -1, {}, 960, 0, -1, {kB}}, {0x83, -1, {}, -40, 1200, -1, {kA, kA, kB}}}, -120, -880, 1240, 1280},
        {"centre", "B\r\nAAB", CShapeText::kAlignCenter, 0, 0,
         {{0x8F, -1, {}, 500, 0, -1, {kB}}, {0x83, -1, {}, 0, 1200, -1, {kA, kA, kB}}}, -80, -880, 1280, 1280},
        {"right, one line", "AB", CShapeText::kAlignRight, 0, 0, {{0x8F, -1, {}, 0, 0, -1, {kA, kB}}}, -40, -840,
         740, 40},
        {"justified", "A A A\r\nAAAAA", CShapeText::kAlignJustify, 0, 0,
         {{0x8F, -1, {}, 0, 0, -1, {kA, kBlank}},
          {0x83, -1, {}, 1000, 0, -1, {kA, kBlank}},
          {0x83, -1, {}, 2000, 0, -1, {kA}},
          {0x83, -1, {}, 0, 1200, -1, Repeat(kA, 5)}},
         -80, -680, 2480, 1280},
        {"justified without blanks", "AB\r\nAAAAA", CShapeText::kAlignJustify, 0, 0,
         {{0x8F, -1, {}, 0, 0, -1, {kA, kB}}, {0x83, -1, {}, 0, 1200, -1, Repeat(kA, 5)}}, -80, -880, 2480, 1280},
        {"offsets", "AB", CShapeText::kAlignLeft, 1, -2, {{0x8F, -1, {}, -20, 40, -1, {kA, kB}}}, -60, -800, 720,
         80},
        {"empty first line", "\r\nAB", CShapeText::kAlignLeft, 0, 0, {{0x8F, -1, {}, 0, 1200, -1, {kA, kB}}}, -80,
         320, 780, 1280},
        {"line ending at the end", "AB\r\n", CShapeText::kAlignLeft, 0, 0, {{0x8F, -1, {}, 0, 0, -1, {kA, kB}}},
         -80, -880, 780, 80},
        {"beyond Latin-1, controls, missing glyphs", "\xC3\xA9\t\xE4\xB8\xADZA", CShapeText::kAlignLeft, 0, 0,
         {{0x8F, -1, {}, 0, 0, -1, {{3, 280}, {4, 900}, kA}}}, -40, -840, 1620, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText* pText = NewText(c.text, 51, c.alignment);
        const DefineText t = Write(pText, c.ox, c.oy);
        EXPECT_EQ(t.id, 6);
        // The identity in bits: no scale, no rotation, a translation width of 1 and two zero bits.
        // That is 9 bits, padded to 2 bytes.
        EXPECT_EQ(t.matrix, (std::vector<BYTE>{0x02, 0x00}));
        // The width comes from the font, whose highest index is 4, and not from the text: "AB"
        // uses no index above 2 and is still written with 3 bits.
        EXPECT_EQ(t.glyphBits, 3);
        EXPECT_TRUE(t.ended);
        EXPECT_EQ(t.records, c.records);
        // The checks below read records[0], so an empty list has to end the test here.
        ASSERT_FALSE(t.records.empty());
        EXPECT_EQ(t.records[0].font, 9);
        EXPECT_EQ(t.records[0].rgba, (std::vector<int>{1, 2, 3, 255}));
        EXPECT_EQ(t.records[0].height, 1020);
        EXPECT_EQ(t.xmin, c.xmin);
        EXPECT_EQ(t.ymin, c.ymin);
        EXPECT_EQ(t.xmax, c.xmax);
        EXPECT_EQ(t.ymax, c.ymax);
        // The tag uses the smallest signed width that holds its widest advance: 500 needs 9 bits
        // and a sign, so 10, and 900 needs 11.
        int advanceBits = 0;
        for (const Record& r : c.records)
            for (const auto& g : r.glyphs)
                advanceBits = std::max(advanceBits, CExportSwf0::BitsForSigned(g.second));
        EXPECT_EQ(t.advanceBits, advanceBits);
    }
}

// The whole tag of a one-line text, byte by byte.
TEST_F(TextRecords, AOneLineTextByteByByte)
{
    CShapeText* pText = NewText("AB", 51);
    const auto tags = Written([&] {
        w.BeginTag(kTagDefineText2);
        w.WriteDefineText2(pText, 6, 9, RGB(1, 2, 3), 0, 0, 0);
    });
    ASSERT_EQ(tags.size(), 1u);
    // The RECT takes 5 + 4 * 11 = 49 bits, so 7 bytes; -840 is what asks for 11 bits. Numbers
    // outside the bit-packed parts have their low byte first, as in 0xFC, 0x03 for 1020.
    const std::vector<BYTE> expected = {
        0x06, 0x00,                               // id
        0x5F, 0xD8, 0x5C, 0x92, 0xE0, 0x14, 0x00, // RECT: 11 bits, -40, 740, -840, 40
        0x02, 0x00,                               // identity MATRIX
        0x03, 0x0A,                               // GlyphBits, AdvanceBits
        0x8F, 0x09, 0x00, 0x01, 0x02, 0x03, 0xFF, // font, colour,
        0x00, 0x00, 0x00, 0x00, 0xFC, 0x03,       // x, y, height 1020
        0x02, 0x2F, 0xA2, 0x4B, 0x00,             // 2 glyphs: (1, 500), (2, 300)
        0x00};                                    // end of records
    EXPECT_EQ(tags[0].body, expected);
    // The body is 32 bytes long, and the short tag header holds lengths up to 62.
    EXPECT_FALSE(tags[0].longHeader);
}

// The export bounds the text keeps: the glyphs' extent less the offsets,
// without the margin.
TEST_F(TextRecords, TheTextKeepsTheBoundsItWasExportedWith)
{
    CShapeText* pText = NewText("AB\r\nB", 51);
    // The parsed result is not needed: writing the text is what stores the bounds in it.
    Write(pText, 1, -2);
    // The glyphs reach from 0 to 700 and from -800 to 1200. Less the offsets of 20 and -40 twips,
    // that gives -20, 680, -760 and 1240.
    EXPECT_EQ(pText->GetExportLeft(), -20);
    EXPECT_EQ(pText->GetExportRight(), 680);
    EXPECT_EQ(pText->GetExportTop(), -760);
    EXPECT_EQ(pText->GetExportBottom(), 1240);
}

// Rounded advances and extents at a size that does not divide evenly, and
// the text height in twips.
TEST_F(TextRecords, ASmallSizeRoundsAdvancesAndExtents)
{
    CShapeText* pText = NewText("ABA", 12);
    const DefineText t = Write(pText);
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].height, 240);
    // 240 / 51 twips to a unit: 25 -> 118, 15 -> 71; tops 30 -> 141, 40 -> 188.
    EXPECT_EQ(t.records[0].glyphs, (std::vector<std::pair<int, int>>{{1, 118}, {2, 71}, {1, 118}}));
    CRect box(0, 0, 0, 0);
    pText->GetTextBounds(box);
    // The sides are the text's own box times 20 with the one-line margin of 40, while the top
    // comes from the rounded height of the tallest glyph, 'B'.
    EXPECT_EQ(t.xmin, box.left * 20 - 40);
    EXPECT_EQ(t.xmax, box.right * 20 + 40);
    EXPECT_EQ(t.ymin, -188 - 40);
    EXPECT_EQ(t.ymax, 0 + 40);
}

// A record counts its glyphs in one byte: a longer line goes on in further
// records from where the previous one stopped, named by its x while the
// 16-bit offset holds it.
TEST_F(TextRecords, ALineOfMoreThan255GlyphsIsSplitIntoRecords)
{
    struct Case
    {
        int count, size, advance;
        std::vector<int> split;
        // xNamed is false where the next start does not fit a signed 16-bit number: 255 * 500 =
        // 127500 is beyond 32767, while 510 * 49 = 24990 still fits.
        bool xNamed;
    };
    // 100 / 51 twips to a unit: 25 -> 49; at size 51, 25 -> 500.
    const Case cases[] = {{255, 5, 49, {255}, true},
                          {256, 5, 49, {255, 1}, true},
                          {600, 5, 49, {255, 255, 90}, true},
                          {300, 51, 500, {255, 45}, false}};
    for (const Case& c : cases) {
        // Count and size in one number for the failure message: 600 glyphs at size 5 show as
        // 60005.
        SCOPED_TRACE(c.count * 100 + c.size);
        CShapeText* pText = NewText(std::string(static_cast<size_t>(c.count), 'A').c_str(), c.size);
        const DefineText t = Write(pText);
        ASSERT_EQ(t.records.size(), c.split.size());
        int x = 0;
        for (size_t i = 0; i < c.split.size(); ++i) {
            if (i == 0)
                EXPECT_EQ(t.records[i].type, 0x8F);
            else
                EXPECT_EQ(t.records[i].type, c.xNamed ? 0x83 : 0x82);
            // The parser leaves 0 for an x that is not in the record, so that is what is expected
            // when the line goes on without one.
            EXPECT_EQ(t.records[i].x, i == 0 || c.xNamed ? x : 0);
            EXPECT_EQ(t.records[i].y, 0);
            EXPECT_EQ(t.records[i].glyphs, Repeat({1, c.advance}, c.split[i]));
            x += c.advance * c.split[i];
        }
        EXPECT_TRUE(t.ended);
    }
}

// The static text of a tween: its colour and start transparency, the id
// given to its start text, and the drop shadow in a colour of its own.
TEST_F(TextRecords, TweenTextTakesItsColourAndKeepsItsId)
{
    // The shape's transparency of 55 becomes an alpha of 255 - 55 = 200. Both tween calls open
    // their own tag, unlike WriteDefineText2.
    CShapeText* pText = NewText("AB", 51);
    auto* pShape = new CTextByFrame(pText, RGB(10, 20, 30), 0, 0, 1);
    pShape->SetBodyTransparency(55);
    doc.GetKeyFrame(0)->AddShape(pShape);
    CKeyFrameTween tween(pShape, nullptr, 0);

    auto tags = Written([&] { w.WriteTweenText(tween, 21, 9, 0, 0); });
    ASSERT_EQ(tags.size(), 1u);
    DefineText t = ParseDefineText2(tags[0].body);
    EXPECT_EQ(t.id, 21);
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].rgba, (std::vector<int>{10, 20, 30, 200}));
    EXPECT_EQ(pShape->m_nCharId, 21);

    // The shadow is written under id 20 and must not replace the id 21 kept in the shape. Its
    // offset of 0.5 units is 10 twips, hence the x of -10, and a transparency of 128 gives an
    // alpha of 127.
    tags = Written([&] { w.WriteTweenTextAt(tween, 20, 9, 0.5, 0.5, RGB(90, 90, 90), 128); });
    ASSERT_EQ(tags.size(), 1u);
    t = ParseDefineText2(tags[0].body);
    EXPECT_EQ(t.id, 20);
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].rgba, (std::vector<int>{90, 90, 90, 127}));
    EXPECT_EQ(t.records[0].x, -10);
    EXPECT_EQ(pShape->m_nCharId, 21);
}

// Definitions written between tags empty a half-full buffer into the file
// first; inside an open sprite the buffer stays as it is.
TEST_F(TextRecords, AHalfFullBufferIsEmptiedBeforeATextOrFontOutsideASprite)
{
    CShapeText* pText = NewText("AB", 51);
    auto* pShape = new CTextByFrame(pText, RGB(10, 20, 30), 0, 0, 1);
    doc.GetKeyFrame(0)->AddShape(pShape);
    CKeyFrameTween tween(pShape, nullptr, 0);
    struct Case
    {
        const char* name;
        bool inSprite;
        // Run after Begin has restarted the writer and the buffer has been filled. The lambdas
        // hold references, so the tween has to outlive the table.
        std::function<void()> define;
    };
    const Case cases[] = {
        {"text", false, [&] { w.WriteTweenText(tween, 21, 9, 0, 0); }},
        {"text in a sprite", true, [&] { w.WriteTweenText(tween, 21, 9, 0, 0); }},
        {"font", false, [&] { w.DefineFontAsset(4, pFont); }},
        {"font in a sprite", true, [&] { w.DefineFontAsset(4, pFont); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh writer; otherwise the sprite left open by one case would still
        // be open in the next.
        Begin(8);
        if (c.inSprite)
            w.BeginNestedTag(kTagDefineSprite);
        w.BeginTag(kTagMetadata);
        // Fills the buffer up to the threshold inside a tag of no interest. The counters are read
        // after that tag ends, so what they show later comes from the definition alone.
        for (int i = 0; i < CExportSwf0::FlushThreshold; ++i)
            w.WriteU8(0);
        w.EndTag(FALSE);
        const int flushes = w.GetFlushCount();
        const LONGLONG position = w.GetFilePosition();
        c.define();
        EXPECT_EQ(w.GetFlushCount(), flushes + (c.inSprite ? 0 : 1));
        // The position grows in the sprite cases too, where nothing is flushed, so it includes
        // bytes still waiting in the buffer.
        EXPECT_GT(w.GetFilePosition(), position);
        EXPECT_FALSE(w.HasFailed());
    }
}

// A merged font: the text names the font it went into, by that font's id.
TEST_F(TextRecords, ATextOfAMergedFontNamesTheFontItWentInto)
{
    CShapeFont* pMerged = NewFont("DejaVu Sans");
    // The merged font gets no glyphs of its own here, so the indexes and advances of "AB" can come
    // just from the font behind the alias. Its export id 14 also wins over the 9 that Write
    // passes.
    pMerged->m_pAlias = pFont;
    pFont->m_nExportId = 14;
    auto* pText = new CShapeText("t", "AB", pMerged, 51, 0);
    doc.AddShapeParent(pText);
    const DefineText t = Write(pText);
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].font, 14);
    EXPECT_EQ(t.records[0].glyphs, (std::vector<std::pair<int, int>>{kA, kB}));
    pMerged->m_pAlias = nullptr;
}

// The attributes tag: bounds, attribute pairs and the characters in chunks
// of 127, one 13 for each line end and one at the end.
TEST_F(TextRecords, TextAttributesCarryTheCharactersInChunks)
{
    pFont->m_nWeight = 700;
    pFont->m_bItalic = 1;
    CShapeText* pText = NewText(std::string(200, 'A').c_str(), 51, CShapeText::kAlignCenter);
    auto tags = Written([&] { w.WriteTextAttributesOf(pText, 9, RGB(1, 2, 3), 5); });
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, kTagTextAttributes);
    const std::vector<BYTE>& b = tags[0].body;
    swftest::BitReader rect(b.data(), b.size());
    const int n = static_cast<int>(rect.U(5));
    // Unlike the bounds of DefineText2, these have no margin and count the full advance of the
    // last glyph: 200 * 500, not 99900. The top is the height of 'A', 30 units.
    EXPECT_EQ(rect.S(n), 0);
    EXPECT_EQ(rect.S(n), 200 * 500);
    EXPECT_EQ(rect.S(n), -600);
    EXPECT_EQ(rect.S(n), 0);
    size_t at = rect.BytePosition();
    // Code bytes from 0x80 up, followed by their values. Recognisable from the call are font id 9
    // after 0x81, height 1020 after 0x82, the colour with alpha 255 - 5 after 0x83, and the
    // alignment after 0x88.
    const std::vector<BYTE> attributes = {0x81, 9,    0, 0x80, 3,    0x82, 0xFC, 0x03, 0x83, 1,    2, 3, 250,
                                          0x84, 0,    0x85, 0,    0, 0x88, 2,    0x89, 0,    0,    0x8A, 0, 0,
                                          0x8B, 0,    0,    0x8C, 0,    0};
    ASSERT_GE(b.size(), at + attributes.size());
    EXPECT_EQ(std::vector<BYTE>(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + attributes.size())),
              attributes);
    at += attributes.size();
    // 200 characters and the closing 13 are 201 units: a chunk of 127 and one of 74. A chunk is a
    // count byte and then 16-bit units.
    ASSERT_EQ(b[at], 127);
    for (int i = 0; i < 127; ++i)
        EXPECT_EQ(U16(b, at + 1 + 2 * static_cast<size_t>(i)), 'A');
    at += 1 + 2 * 127;
    ASSERT_EQ(b[at], 74);
    for (int i = 0; i < 73; ++i)
        EXPECT_EQ(U16(b, at + 1 + 2 * static_cast<size_t>(i)), 'A');
    EXPECT_EQ(U16(b, at + 1 + 2 * 73), 13);
    at += 1 + 2 * 74;
    // A count of 0 ends the chunks, and nothing follows it.
    EXPECT_EQ(b[at], 0);
    EXPECT_EQ(b.size(), at + 1);

    struct Case
    {
        const char* text;
        int alignment;
        // Units are UTF-16: the last character of the second text lies beyond 0xFFFF and takes
        // two, 0xD83D and 0xDE00. It has no glyph in the font but is kept here, whereas a text
        // record would skip it.
        std::vector<int> units;
    };
    const Case cases[] = {
        {"AB\r\n\r\nB\xC3\xA9", CShapeText::kAlignLeft, {'A', 'B', 13, 13, 'B', 0xE9, 13}},
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", CShapeText::kAlignRight, {0x4E2D, 0xD83D, 0xDE00, 13}},
        {"A A", CShapeText::kAlignJustify, {'A', ' ', 'A', 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pText = NewText(c.text, 51, c.alignment);
        tags = Written([&] { w.WriteTextAttributesOf(pText, 9, RGB(1, 2, 3), 5); });
        ASSERT_EQ(tags.size(), 1u);
        const std::vector<BYTE>& body = tags[0].body;
        swftest::BitReader r(body.data(), body.size());
        const int bits = static_cast<int>(r.U(5));
        r.U(4 * bits);
        // The attribute block has the same length for these texts, so its size from above leads
        // past it to the count byte of the chunk.
        at = r.BytePosition() + attributes.size();
        // Byte 19 of the block is the value after 0x88. The file's numbers for the alignments are
        // spelled out here, so the test does not depend on the values of the program's constants.
        EXPECT_EQ(body[at - attributes.size() + 19], [&] {
            switch (c.alignment) {
            case CShapeText::kAlignRight: return 1;
            case CShapeText::kAlignCenter: return 2;
            case CShapeText::kAlignJustify: return 3;
            default: return 0;
            }
        }());
        ASSERT_EQ(body[at], c.units.size());
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(U16(body, at + 1 + 2 * i), c.units[i]) << i;
        // One count byte, two bytes for each unit and the closing 0: these texts fit in a single
        // chunk.
        EXPECT_EQ(body.size(), at + 2 + 2 * c.units.size());
    }
}

// A font and its texts in one file, as the independent reader reads them.
TEST_F(TextRecords, TextsReadBackByTheIndependentReader)
{
    swftest::ScratchFolder folder;
    // The file header has a fixed order: frame rectangle, frame rate, frame count. It has to be
    // complete before the first tag is written.
    w.WriteFrameRect(100, 100);
    w.WriteFixed8(24);
    w.WriteFrameCountPlaceholder(1);
    // The font takes id 1 and comes first, since the two texts below refer to it by that id.
    ASSERT_TRUE(w.DefineFontAsset(1, pFont));
    w.BeginTag(kTagDefineText2);
    w.WriteDefineText2(NewText("A A A\r\nAAAAA", 51, CShapeText::kAlignJustify), 2, 1, RGB(200, 0, 0), 0, 0, 0);
    w.BeginTag(kTagDefineText2);
    w.WriteDefineText2(NewText(std::string(300, 'B').c_str(), 5), 3, 1, RGB(0, 0, 0), 0, 0, 0);
    w.WriteShowFrame();
    w.WriteEndTag();
    const std::string out = folder.File("texts.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));

    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
    ASSERT_NE(read.status, 3) << "python3-yaswfp must be installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("tag[2]"), "DefineText2/DefineText2");
    EXPECT_EQ(read.Get("tag[2].CharacterID"), "2");
    // Three records for the words of the justified line and one for the line below it.
    EXPECT_EQ(read.Get("tag[2].TextRecords.count"), "4");
    EXPECT_EQ(read.Get("tag[2].TextRecords[0].FontID"), "1");
    EXPECT_EQ(read.Get("tag[2].TextRecords[0].TextHeight"), "1020");
    EXPECT_EQ(read.Get("tag[2].TextRecords[0].TextColor[0]"), "200");
    EXPECT_EQ(read.Get("tag[2].TextRecords[1].XOffset"), "1000");
    EXPECT_EQ(read.Get("tag[2].TextRecords[3].YOffset"), "1200");
    EXPECT_EQ(read.Get("tag[2].TextRecords[3].GlyphCount"), "5");
    EXPECT_EQ(read.Get("tag[2].TextRecords[3].GlyphEntries[4].GlyphIndex"), "1");
    EXPECT_EQ(read.Get("tag[2].TextRecords[3].GlyphEntries[4].GlyphAdvance"), "500");
    EXPECT_EQ(read.Get("tag[2].EndOfRecordsFlag"), "0");
    EXPECT_EQ(read.Get("tag[3].CharacterID"), "3");
    EXPECT_EQ(read.Get("tag[3].TextRecords.count"), "2");
    EXPECT_EQ(read.Get("tag[3].TextRecords[0].GlyphCount"), "255");
    EXPECT_EQ(read.Get("tag[3].TextRecords[1].GlyphCount"), "45");
    // At size 5, 'B' advances 15 * 100 / 51 = 29.4, rounded to 29, so the second record starts at
    // 255 * 29 = 7395. That fits 16 bits, so its x is named.
    EXPECT_EQ(read.Get("tag[3].TextRecords[1].XOffset"), std::to_string(255 * 29));
    EXPECT_EQ(read.Get("tag[3].TextRecords[1].GlyphEntries[44].GlyphIndex"), "2");
}

} // namespace
