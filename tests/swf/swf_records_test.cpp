// The writer's display-list and shape records: placement flags and bodies,
// PlaceObject3 extras and clip actions, edge encodings and widths, shape
// styles and bounds, morph shapes; and a movie of them read back by the
// independent reader.
#include "swf/ExportSwf.h"

#include "support/MessageLog.h"
#include "swf/SwfTagCodes.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using swftest::BitReader;

namespace {

// Every test starts with a writer already begun at version 8 and appends to its buffer, so an
// expectation concerns only the bytes added since a remembered offset. A test that needs another
// version has to close the writer and begin it again, as the clip action test does.
class SwfRecords : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(w.Begin(8)); }
    void TearDown() override { w.Close(TRUE); }
    // The result is a copy, so it stays valid while the writer goes on appending. The buffer
    // pointers are taken after CheckCapacity, so a buffer replaced by that call would not be read
    // through an old address.
    std::vector<BYTE> From(int from)
    {
        w.CheckCapacity();
        return std::vector<BYTE>(w.GetBuffer() + from, w.GetBuffer() + w.GetBufferPosition());
    }
    // The bytes of what the action wrote.
    std::vector<BYTE> Written(const std::function<void(CExportSwf0&)>& action)
    {
        // The start is kept as an offset and not a pointer, because the action may make the buffer
        // grow. Earlier output stays in front of it, which lets a test call this several times on
        // one writer.
        const int start = w.GetBufferPosition();
        action(w);
        return From(start);
    }

    CExportSwf0 w;
};

// ---------------------------------------------------------------------------
// A reader of shape records, written from the file format's description.

struct ShapeRecord
{
    enum Kind { Style, Straight, Curve } kind = Style;
    // These five are the presence flags of a style change record, kept apart from the values
    // below. A flag can be set while its value is 0, which selects no style.
    int newStyles = 0, lineStyle = 0, fill1 = 0, fill0 = 0, moveTo = 0;
    int moveBits = 0, moveX = 0, moveY = 0;
    // -1 means the record carried no such field, while 0 means that index 0 was written. The tests
    // depend on the difference: an outline without a border has lineIndex -1, and the open side of
    // a bordered outline has lineIndex 0.
    int fillStyle0 = -1, fillStyle1 = -1, lineIndex = -1;
    // numBitsField is the raw four-bit value from the file, two less than the width of the deltas.
    // general and vert stay -1 where the record has no such bit, so a diagonal edge reads as
    // general 1 and vert -1.
    int numBitsField = 0, general = -1, vert = -1;
    // dx and dy belong to straight edges. For curves, cdx and cdy lead from the pen to the control
    // point, and adx and ady lead from the control point to the end, not from the pen.
    int dx = 0, dy = 0, cdx = 0, cdy = 0, adx = 0, ady = 0;
};

// Reads records up to the end record; endByte receives the number of bytes
// up to and including the one that holds it.
std::vector<ShapeRecord> ReadShapeRecords(BitReader& r, int fillBits, int lineBits, size_t* endByte = nullptr)
{
    std::vector<ShapeRecord> records;
    // The bound makes data without an end record fail the test instead of looping for as long as
    // the reader delivers set bits.
    for (int guard = 0; guard < 100000; ++guard) {
        ShapeRecord rec;
        if (r.U(1)) {
            const bool straight = r.U(1);
            rec.numBitsField = static_cast<int>(r.U(4));
            // Widths are stored less 2, so a field of 1 means 3-bit deltas and the largest field,
            // 15, means 17 bits. Signed 17-bit values reach from -65536 to 65535, the limit behind
            // the splitting and clamping tests below.
            const int n = rec.numBitsField + 2;
            if (straight) {
                rec.kind = ShapeRecord::Straight;
                rec.general = static_cast<int>(r.U(1));
                if (rec.general) {
                    rec.dx = r.S(n);
                    rec.dy = r.S(n);
                } else {
                    // A horizontal or vertical edge stores one delta only. The other keeps its 0,
                    // so callers can add up dx and dy of all straight edges without looking at the
                    // kind of edge.
                    rec.vert = static_cast<int>(r.U(1));
                    (rec.vert ? rec.dy : rec.dx) = r.S(n);
                }
            } else {
                rec.kind = ShapeRecord::Curve;
                rec.cdx = r.S(n);
                rec.cdy = r.S(n);
                rec.adx = r.S(n);
                rec.ady = r.S(n);
            }
        } else {
            rec.newStyles = static_cast<int>(r.U(1));
            rec.lineStyle = static_cast<int>(r.U(1));
            rec.fill1 = static_cast<int>(r.U(1));
            rec.fill0 = static_cast<int>(r.U(1));
            rec.moveTo = static_cast<int>(r.U(1));
            // Five clear flags are what marks the end, so a style change that changes nothing
            // cannot be expressed. The end record is not added to the result, and the record
            // counts in the tests leave it out.
            if (!rec.newStyles && !rec.lineStyle && !rec.fill1 && !rec.fill0 && !rec.moveTo) {
                if (endByte)
                    *endByte = r.BytePosition();
                return records;
            }
            // The values follow in another order than their flags: the move first, then fill 0,
            // fill 1 and line. Reading them in flag order would shift every later bit. A set
            // newStyles flag is only noted, and no style arrays are read after it, so the input
            // must keep to one set of styles.
            if (rec.moveTo) {
                // The width of a move is stored as it is, without the 2 that is added for edges.
                rec.moveBits = static_cast<int>(r.U(5));
                rec.moveX = r.S(rec.moveBits);
                rec.moveY = r.S(rec.moveBits);
            }
            if (rec.fill0)
                rec.fillStyle0 = static_cast<int>(r.U(fillBits));
            if (rec.fill1)
                rec.fillStyle1 = static_cast<int>(r.U(fillBits));
            if (rec.lineStyle)
                rec.lineIndex = static_cast<int>(r.U(lineBits));
        }
        records.push_back(rec);
    }
    // This failure does not stop the test, and the caller gets the records read so far. Callers
    // therefore assert the record count before they index into the result.
    ADD_FAILURE() << "no end record";
    return records;
}

// Counts pieces and not sides: a side that had to be split in two counts as 2, which is how the
// tests for long edges notice the split.
int CountEdges(const std::vector<ShapeRecord>& records)
{
    int edges = 0;
    for (const ShapeRecord& rec : records)
        edges += rec.kind != ShapeRecord::Style;
    return edges;
}

// Vertices given in twips, as pixels.
std::vector<SwfOutlineVertex> Twips(std::initializer_list<std::pair<int, int>> points)
{
    std::vector<SwfOutlineVertex> vertices;
    for (auto [x, y] : points) {
        SwfOutlineVertex v;
        // Dividing by 20.0 keeps the fraction, so a vertex at 3 twips becomes 0.15 pixels and can
        // return to 3 in the writer. Integer division would turn it into 0.
        v.x = x / 20.0;
        v.y = y / 20.0;
        vertices.push_back(v);
    }
    return vertices;
}

// ---------------------------------------------------------------------------
// Placements

TEST_F(SwfRecords, PlaceObject2FlagsAndSkippedCases)
{
    struct Case
    {
        const char* name;
        std::function<void(CExportSwf0&)> write;
        int flags; // -1: no tag at all
    };
    // The expected byte is a sum of bits: 0x01 move, 0x02 character, 0x04 matrix, 0x08 colour
    // transform, 0x10 ratio, 0x20 name, 0x40 clip depth. The named placement with colour and clip
    // thus gives 0x02 + 0x04 + 0x08 + 0x20 + 0x40 = 0x6E. Character 0 leaves the tag out for most
    // of these calls, but a ratio change still goes out as a plain move, 0x11. A clip count of -1
    // sets no clip bit.
    const Case cases[] = {
        {"replace", [](CExportSwf0& x) { x.WriteReplaceCharacter(5, 10, 0); }, 0x03},
        {"replace clip", [](CExportSwf0& x) { x.WriteReplaceCharacter(5, 10, 3); }, 0x43},
        {"replace none", [](CExportSwf0& x) { x.WriteReplaceCharacter(0, 10, 3); }, -1},
        {"ratio", [](CExportSwf0& x) { x.WritePlaceRatio(5, 10, 7, 0); }, 0x13},
        {"ratio no character", [](CExportSwf0& x) { x.WritePlaceRatio(0, 10, 7, 0); }, 0x11},
        {"ratio clip", [](CExportSwf0& x) { x.WritePlaceRatio(0, 10, 7, 3); }, 0x51},
        {"matrix", [](CExportSwf0& x) { x.WritePlaceWithMatrix(5, 10, 1, 2, 65536, 65536, 0, 0, 0); }, 0x06},
        {"matrix clip", [](CExportSwf0& x) { x.WritePlaceWithMatrix(5, 10, 1, 2, 65536, 65536, 0, 0, -1); }, 0x06},
        {"matrix none", [](CExportSwf0& x) { x.WritePlaceWithMatrix(0, 10, 1, 2, 65536, 65536, 0, 0, 0); }, -1},
        {"move matrix", [](CExportSwf0& x) { x.WriteMoveMatrix(10, 1, 2, 4096, 4096, 0, 0); }, 0x05},
        {"translated", [](CExportSwf0& x) { x.WritePlaceTranslated(5, 10, 1, 2, 0, 0, 0, 0, FALSE, 0); }, 0x06},
        {"translated colour", [](CExportSwf0& x) { x.WritePlaceTranslated(5, 10, 1, 2, 1, 2, 3, 4, TRUE, 2); }, 0x4E},
        {"transformed", [](CExportSwf0& x) { x.WritePlaceTransformed(5, 10, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, TRUE, 0); }, 0x0E},
        {"transformed none", [](CExportSwf0& x) { x.WritePlaceTransformed(0, 10, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, TRUE, 0); }, -1},
        {"move transformed", [](CExportSwf0& x) { x.WriteMoveTransformed(10, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, FALSE); }, 0x05},
        {"move transformed colour", [](CExportSwf0& x) { x.WriteMoveTransformed(10, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, TRUE); }, 0x0D},
        {"move colour", [](CExportSwf0& x) { x.WriteMoveColorTransform(10, 1, 2, 3, 4); }, 0x09},
        {"named", [](CExportSwf0& x) { x.WritePlaceNamedTransformed(5, 10, "a", nullptr, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, FALSE, 0); }, 0x26},
        {"named colour clip", [](CExportSwf0& x) { x.WritePlaceNamedTransformed(5, 10, "a", nullptr, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, TRUE, 1); }, 0x6E},
        {"place object2", [](CExportSwf0& x) { x.WritePlaceObject2(5, 10, "a", nullptr, 1, 2, 3, 4, 5, 6, 1); }, 0x66},
        {"named translated", [](CExportSwf0& x) { x.WritePlaceNamedTranslated(5, 10, "a", nullptr, 1, 2, 0, 0, 0, 0, TRUE, 0); }, 0x2E},
        {"named none", [](CExportSwf0& x) { x.WritePlaceNamedTranslated(0, 10, "a", nullptr, 1, 2, 0, 0, 0, 0, TRUE, 0); }, -1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = Written(c.write);
        if (c.flags < 0) {
            EXPECT_TRUE(bytes.empty()) << c.name;
            continue;
        }
        // Two header bytes, one flag byte and two depth bytes are the least that the checks below
        // index.
        ASSERT_GE(bytes.size(), 5u) << c.name;
        // The header is a little-endian word with the tag code in the upper ten bits and the body
        // length in the lower six. The fixed offsets for flags and depth hold because these bodies
        // are shorter than 63 bytes, so no separate length field comes in between.
        EXPECT_EQ((bytes[0] | (bytes[1] << 8)) >> 6, kTagPlaceObject2) << c.name;
        EXPECT_EQ(bytes[2], c.flags) << c.name;
        EXPECT_EQ(bytes[3] | (bytes[4] << 8), 10) << c.name;
    }
}

// The first expectation spells out a whole tag. The header 0x0687 is code 26 with a body of 7
// bytes, the ratio 300 is 0x012C with its low byte first, and the clip depth is the depth 10 plus
// the 3 masked depths.
TEST_F(SwfRecords, PlacementBodiesInTheStandardOrder)
{
    // A ratio change without character, masking 3 depths: depth, ratio, ClipDepth 13.
    EXPECT_EQ(Written([](CExportSwf0& x) { x.WritePlaceRatio(0, 10, 300, 3); }),
              (std::vector<BYTE>{0x87, 0x06, 0x51, 10, 0, 0x2C, 0x01, 13, 0}));
    // Translate-only matrix (HasScale 0, HasRotate 0, 7-bit translation),
    // colour transform, the name without blanks, ClipDepth.
    std::vector<BYTE> bytes = Written([](CExportSwf0& x) {
        x.WritePlaceNamedTranslated(300, 2, " my  clip ", nullptr, 40, -20, 0, 255, -255, 0, TRUE, 1);
    });
    // Header, flags, depth and character take 2 + 1 + 2 + 2 = 7 bytes, so the bit-packed matrix
    // starts at index 7.
    ASSERT_GT(bytes.size(), 7u);
    EXPECT_EQ(bytes[2], 0x6E);
    EXPECT_EQ(bytes[5] | (bytes[6] << 8), 300);
    BitReader r(bytes.data() + 7, bytes.size() - 7);
    EXPECT_EQ(r.U(1), 0u);
    EXPECT_EQ(r.U(1), 0u);
    // Both translations share one width, set by the larger: 40 needs six bits and a sign. -20
    // alone would fit in six bits in all.
    EXPECT_EQ(r.U(5), 7u);
    EXPECT_EQ(r.S(7), 40);
    EXPECT_EQ(r.S(7), -20);
    // The matrix ends inside a byte, here after 2 + 5 + 14 = 21 bits, and the colour transform
    // begins on the next whole byte. Without this step the three padding bits would be read as its
    // flags.
    r.Align();
    // The add terms are present and the multiply terms are not. The four values share a nine-bit
    // width, since 255 takes eight bits and a sign.
    EXPECT_EQ(r.U(1), 1u);
    EXPECT_EQ(r.U(1), 0u);
    EXPECT_EQ(r.U(4), 9u);
    EXPECT_EQ(r.S(9), 255);  // red
    EXPECT_EQ(r.S(9), -255); // green
    EXPECT_EQ(r.S(9), 0);    // blue
    EXPECT_EQ(r.S(9), 0);    // alpha
    r.Align();
    const size_t at = 7 + r.BytePosition();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + at)), "myclip");
    // The name is six letters and a terminating zero, so the clip depth lies 7 bytes on. It is the
    // depth 2 plus the 1 masked depth, and nothing may follow it.
    EXPECT_EQ(bytes[at + 7] | (bytes[at + 8] << 8), 3);
    EXPECT_EQ(bytes.size(), at + 9);
    EXPECT_EQ(Written([](CExportSwf0& x) { x.WriteRemoveObject2(0x1234); }),
              (std::vector<BYTE>{0x02, 0x07, 0x34, 0x12}));
}

TEST_F(SwfRecords, PlaceObject3FlagWordAndExtras)
{
    std::vector<double> positions;
    SwfPlacementExtras extras;
    extras.filterCount = 2;
    extras.framesWritten = 3;
    extras.framesPlaced = 7;
    // The callback writes a marker byte in place of a real filter and notes the position it was
    // given. The test can thus check the order of the filters, their place in the tag and the
    // interpolation apart from any filter's own encoding.
    extras.writeFilter = [&](CExportSwf0& x, int i, double p) {
        positions.push_back(p);
        x.WriteU8(0x40 + i);
    };
    extras.blendMode = 2;
    extras.cacheAsBitmap = true;

    struct Case
    {
        const char* name;
        std::function<void(CExportSwf0&)> write;
        std::vector<BYTE> bytes;
    };
    SwfPlacementExtras normal;
    normal.blendMode = 1;
    // PlaceObject3 has two flag bytes, and the second is 0x07 for filters (1), blend mode (2) and
    // cache (4). In the last row these follow the depth as the count 2, the two marker bytes,
    // blend mode 2 and cache byte 1. Unlike WriteReplaceCharacter, which writes nothing for
    // character 0, the PlaceObject3 call writes it as an id.
    const Case cases[] = {
        {"ratio without character, no extras", [](CExportSwf0& x) { x.WritePlace3Ratio(0, 4, 9, 0, nullptr); },
         {0x86, 0x11, 0x11, 0x00, 4, 0, 9, 0}},
        {"character 0 is still written", [](CExportSwf0& x) { x.WritePlace3ReplaceCharacter(0, 4, 0, nullptr); },
         {0x86, 0x11, 0x03, 0x00, 4, 0, 0, 0}},
        {"blend mode 1 is normal", [&](CExportSwf0& x) { x.WritePlace3Move(4, &normal); },
         {0x84, 0x11, 0x01, 0x00, 4, 0}},
        {"filters, blend mode, cache", [&](CExportSwf0& x) { x.WritePlace3Move(4, &extras); },
         {0x89, 0x11, 0x01, 0x07, 4, 0, 2, 0x40, 0x41, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.name;
    // Only the last case uses these extras, and its two filters call back once each. The position
    // is framesWritten over framesPlaced - 1, here 3 / 6 = 0.5.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_DOUBLE_EQ(positions[0], 0.5);

    // Placed on fewer than two frames the position is 0; past the end at most 1.
    positions.clear();
    // The lambda passes extras by reference, so changing its fields is enough for the next call.
    // With one placed frame the divisor would be 0, which is why the position is fixed at 0 there.
    // With 3 placed and 5 written, 5 / 2 = 2.5 is held at 1.
    extras.framesPlaced = 1;
    Written([&](CExportSwf0& x) { x.WriteFilterList(extras); });
    extras.framesPlaced = 3;
    extras.framesWritten = 5;
    Written([&](CExportSwf0& x) { x.WriteFilterList(extras); });
    EXPECT_EQ(positions, (std::vector<double>{0.0, 0.0, 1.0, 1.0}));
}

TEST_F(SwfRecords, ClipActionsByVersionAndKind)
{
    SwfPlacementExtras clip;
    clip.isSprite = true;
    clip.clipEventCount = 1;
    clip.cacheAsBitmap = true;
    // The callback stands for a single event record: flags, a length of 1 and one byte of action.
    // AddEventFlags tells the writer which events occurred, and the 4 in front of the record in
    // the expected bytes is that union. It has to be called from within the callback, while the
    // records are being written.
    clip.writeClipEventRecords = [](CExportSwf0& x) {
        x.WriteU32(0x00000004); // the record's event flags
        x.WriteU32(1);
        x.WriteU8(0);
        x.AddEventFlags(0x4);
    };
    for (int version : {5, 6, 9}) {
        // SetUp has already begun a version 8 movie, so it is closed before the writer begins
        // again with the version under test.
        w.Close(TRUE);
        ASSERT_TRUE(w.Begin(version));
        std::vector<BYTE> bytes = Written([&](CExportSwf0& x) {
            x.WritePlaceObject3(2, 1, "", &clip, 0, 0, 4096, 4096, 0, 0, 0);
        });
        ASSERT_GT(bytes.size(), 4u);
        // The flag word is read low byte first. 0x04A6 is the cache bit in the high byte and, in
        // the low one, clip actions 0x80, name 0x20, matrix 0x04 and character 0x02. Version 9
        // differs by the missing 0x80 alone.
        const int flags = bytes[2] | (bytes[3] << 8);
        if (version > 8) {
            EXPECT_EQ(flags, 0x0426) << "no clip actions in an ActionScript 3 movie";
            continue;
        }
        EXPECT_EQ(flags, 0x04A6) << version;
        // depth, id, matrix (2 bytes), empty name, cache byte, then CLIPACTIONS.
        const std::vector<BYTE> tail(bytes.begin() + 11, bytes.end());
        // The writer's own fields, the union of events and the closing zero flags, take two bytes
        // each in version 5 and four from version 6, so the tail is 16 or 20 bytes long. The
        // record between them is the same in both, because the callback writes it with fixed
        // widths.
        if (version == 5)
            EXPECT_EQ(tail, (std::vector<BYTE>{1, 0, 0, 4, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
        else
            EXPECT_EQ(tail, (std::vector<BYTE>{1, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    // A button's tween, or a clip without events, carries none.
    clip.isButtonTween = true;
    EXPECT_FALSE(w.HasClipActions(&clip));
    clip.isButtonTween = false;
    clip.clipEventCount = 0;
    EXPECT_FALSE(w.HasClipActions(&clip));
    clip.isClipActionComponent = true;
    EXPECT_FALSE(w.HasClipActions(&clip)); // version 9: ActionScript 3
}

// ---------------------------------------------------------------------------
// Shapes

TEST(SwfShapeRules, TwipsWindingAndBitmapOrigin)
{
    // The three results agree with adding half a twip and cutting towards zero: -0.5 × 20 + 0.5 =
    // -9.5 gives -9, and 10.5 gives 10. Negative coordinates are therefore not the mirror image of
    // positive ones.
    EXPECT_EQ(CExportSwf0::ToTwips(-0.5), -9);
    EXPECT_EQ(CExportSwf0::ToTwips(0.5), 10);
    EXPECT_EQ(CExportSwf0::ToTwips(1.0), 20);
    auto pixels = [](std::initializer_list<std::pair<double, double>> points) {
        std::vector<SwfOutlineVertex> vertices;
        for (auto [x, y] : points)
            vertices.push_back(SwfOutlineVertex{x, y});
        return vertices;
    };
    // The shoelace sum of these points is -100, and 100 with the first two exchanged, so forward
    // goes with a positive sum. With y growing downwards that is clockwise on the screen.
    EXPECT_FALSE(CExportSwf0::IsForwardWinding(pixels({{0, 0}, {10, 0}, {5, -10}})));
    EXPECT_TRUE(CExportSwf0::IsForwardWinding(pixels({{10, 0}, {0, 0}, {5, -10}})));
    auto restarted = pixels({{0, 0}, {10, 0}, {5, -10}});
    // The points are unchanged and only the restart mark on the second one turns the answer round,
    // so the mark takes part in the calculation and must be set before the winding is asked for.
    restarted[1].restart = true;
    EXPECT_TRUE(CExportSwf0::IsForwardWinding(restarted));

    struct Case { int version; BOOL tween, m, p, clip; LONG x, y; };
    // Rows that look alike can differ by version alone: the first two have the same flags, yet x
    // moves by -10 in version 5 and by -20 in version 6. The adjustment is a set of special cases,
    // and a simplified rule has to reproduce each row.
    const Case cases[] = {
        {5, TRUE, TRUE, TRUE, FALSE, -10, -10}, {6, TRUE, TRUE, TRUE, FALSE, -20, -10},
        {7, TRUE, TRUE, FALSE, TRUE, -10, -10}, {7, TRUE, FALSE, FALSE, FALSE, 0, 0},
        {6, TRUE, FALSE, FALSE, TRUE, -10, -10}, {10, TRUE, TRUE, TRUE, TRUE, 0, 0},
        {5, FALSE, TRUE, TRUE, FALSE, 0, -10}, {7, FALSE, TRUE, FALSE, FALSE, -10, 10},
        {6, FALSE, FALSE, FALSE, FALSE, -20, 0}, {8, FALSE, FALSE, FALSE, TRUE, 0, 10},
    };
    for (const Case& c : cases) {
        POINT adjust = CExportSwf0::BitmapOriginAdjustment(c.version, c.tween, c.m, c.p, c.clip);
        EXPECT_EQ(adjust.x, c.x) << c.version << c.tween << c.m << c.p << c.clip;
        EXPECT_EQ(adjust.y, c.y) << c.version << c.tween << c.m << c.p << c.clip;
    }
}

TEST_F(SwfRecords, EdgeEncodingsAndWidths)
{
    struct Case
    {
        const char* name;
        int dx, dy;
        int numBitsField, general, vert;
    };
    // The deltas share one width. Three signed bits hold -4 to 3, so (3, -4) fits and 4 forces a
    // fourth bit. A delta of 1 would fit in two bits, but three are expected as the least. 100
    // needs eight bits, stored as 6, and 65535 needs 17, stored as 15.
    const Case cases[] = {
        {"diagonal fits 3 bits", 3, -4, 1, 1, -1},
        {"diagonal needs 4 bits", 4, -4, 2, 1, -1},
        {"tiny horizontal still 3 bits", 1, 0, 1, 0, 0},
        {"vertical", 0, 100, 6, 0, 1},
        {"wide", 65535, 1, 15, 1, -1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = Written([&](CExportSwf0& x) {
            x.WriteGlyphShapeRecords(Twips({{20, 20}, {20 + c.dx, 20 + c.dy}}));
            // WriteGlyphShapeRecords leaves out the end record, so the test supplies its six zero
            // bits. Without them ReadShapeRecords would run on past the data.
            x.WriteBits(0, 6);
        });
        BitReader r(bytes.data(), bytes.size());
        std::vector<ShapeRecord> records = ReadShapeRecords(r, 1, 1);
        // The move with its styles, the edge under test and the edge back to the start make three.
        // The outline holds only two vertices, so the closing edge is added by the writer.
        ASSERT_EQ(records.size(), 3u) << c.name;
        const ShapeRecord& first = records[0];
        EXPECT_EQ(first.lineStyle, 1);
        EXPECT_EQ(first.fill1, 1);
        EXPECT_EQ(first.fill0, 0);
        EXPECT_EQ(first.moveX, 20);
        // 20 needs five bits and a sign, and the move's width is stored without a bias.
        EXPECT_EQ(first.moveBits, 6);
        EXPECT_EQ(first.fillStyle1, 1);
        EXPECT_EQ(first.lineIndex, 0);
        const ShapeRecord& edge = records[1];
        ASSERT_EQ(edge.kind, ShapeRecord::Straight) << c.name;
        EXPECT_EQ(edge.numBitsField, c.numBitsField) << c.name;
        EXPECT_EQ(edge.general, c.general) << c.name;
        EXPECT_EQ(edge.vert, c.vert) << c.name;
        EXPECT_EQ(edge.dx, c.dx) << c.name;
        EXPECT_EQ(edge.dy, c.dy) << c.name;
        EXPECT_EQ(records[2].dx, -c.dx) << c.name;
        EXPECT_EQ(records[2].dy, -c.dy) << c.name;
    }
}

TEST_F(SwfRecords, EdgesBeyondTheFieldAreSplitAndCurvesClamped)
{
    // A straight edge of 70,000 twips goes in two pieces that add up.
    std::vector<BYTE> bytes = Written([&](CExportSwf0& x) {
        // The side is 70000 twips long and an edge reaches 65535 at most, so it takes two pieces.
        // The way back takes two more, which gives the four edges counted below.
        x.WriteGlyphShapeRecords(Twips({{20, 20}, {70020, 20}}));
        x.WriteBits(0, 6);
    });
    BitReader r(bytes.data(), bytes.size());
    std::vector<ShapeRecord> records = ReadShapeRecords(r, 1, 1);
    int sum = 0;
    for (const ShapeRecord& rec : records) {
        if (rec.kind == ShapeRecord::Straight) {
            EXPECT_LE(rec.numBitsField, 15);
            sum += rec.dx;
        }
    }
    EXPECT_EQ(CountEdges(records), 4);
    // The pieces out and back cancel only if none of the length was lost in splitting.
    EXPECT_EQ(sum, 0);

    // A curve vertex holds the control point of the segment that leads to it.
    auto glyph = Twips({{20, 20}, {220, 20}, {220, 220}});
    // The control point lies at (120, 100000) twips and the pen at (20, 20), so the deltas would
    // be 99980 down and 99980 back up. Both are held at 65535 in size. They still cancel, so the
    // curve ends at the right height and the following edges are not displaced.
    glyph[1].curve = true;
    glyph[1].cx = 120 / 20.0;
    glyph[1].cy = 100000 / 20.0;
    bytes = Written([&](CExportSwf0& x) {
        x.WriteGlyphShapeRecords(glyph);
        x.WriteBits(0, 6);
    });
    BitReader rc(bytes.data(), bytes.size());
    records = ReadShapeRecords(rc, 1, 1);
    ASSERT_EQ(records.size(), 4u);
    ASSERT_EQ(records[1].kind, ShapeRecord::Curve);
    EXPECT_EQ(records[1].cdx, 100);
    EXPECT_EQ(records[1].cdy, 65535);   // clamped
    EXPECT_EQ(records[1].adx, 100);
    EXPECT_EQ(records[1].ady, -65535);  // clamped
    EXPECT_EQ(records[1].numBitsField, 15);
}

// The bitmap rectangle (DefineShape of a background image): a move to its
// top-left corner and edges around it. A side longer than an edge's 17-bit
// field goes in pieces, so the shape still closes and reads back.
TEST_F(SwfRecords, BitmapRectangleEdgesFitTheirFields)
{
    struct Case { const char* name; int left, right, top, bottom; int edges; };
    // 4000 pixels are 80000 twips, more than the 65535 an edge can hold, so the top and bottom
    // sides take two pieces each: 2 × 2 + 2 = 6 edges.
    const Case cases[] = {
        {"small", 2, 102, 3, 53, 4},
        {"wider than one edge", 0, 4000, 10, 30, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = Written([&](CExportSwf0& x) {
            x.WriteBitmapRectShape(7, 5, c.left, c.right, c.top, c.bottom, 0, 0);
        });
        const int header = bytes[0] | (bytes[1] << 8);
        EXPECT_EQ(header >> 6, kTagDefineShape);
        // A length of 63 in the header announces the long form, in which the real length follows
        // as four bytes. The body then starts at 6 instead of 2. Bytes at fixed offsets would be
        // misread whenever a shape grows past 62 bytes.
        const size_t at = (header & 63) == 63 ? 6 : 2;
        EXPECT_EQ(bytes[at] | (bytes[at + 1] << 8), 7);
        BitReader r(bytes.data() + at + 2, bytes.size() - at - 2);
        const int rectBits = static_cast<int>(r.U(5));
        for (int i = 0; i < 4; ++i)
            r.S(rectBits);
        r.Align();
        EXPECT_EQ(r.U(8), 1u);      // one fill style:
        EXPECT_EQ(r.U(8), 0x41u);   // the clipped bitmap
        // The bit reader takes the high bit first, while the character id 5 is stored low byte
        // first as 05 00. It therefore reads as 0x0500.
        EXPECT_EQ(r.U(16), 0x0500u);
        // Each of the two pairs is optional and has its own width, so the skipping follows the
        // flags. The translation after them has no flag and is always there.
        for (int pair = 0; pair < 2; ++pair) {   // scale, rotation
            if (r.U(1)) {
                const int n = static_cast<int>(r.U(5));
                r.S(n);
                r.S(n);
            }
        }
        const int translateBits = static_cast<int>(r.U(5));
        r.S(translateBits);
        r.S(translateBits);
        r.Align();
        EXPECT_EQ(r.U(8), 1u);   // one line style: width and RGB
        r.U(16);
        r.U(24);
        const int fillBits = static_cast<int>(r.U(4));
        const int lineBits = static_cast<int>(r.U(4));
        const std::vector<ShapeRecord> records = ReadShapeRecords(r, fillBits, lineBits);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].moveTo, 1);
        EXPECT_EQ(records[0].moveX, c.left * 20);
        EXPECT_EQ(records[0].moveY, c.top * 20);
        EXPECT_EQ(records[0].fillStyle1, 1);
        // The position is counted from the move, so the start is (0, 0) and the largest x is the
        // width of the shape. The final zeros show that the pieces of the long sides close the
        // rectangle.
        int x = 0, y = 0, right = 0;
        for (const ShapeRecord& rec : records) {
            if (rec.kind != ShapeRecord::Straight)
                continue;
            EXPECT_LE(rec.numBitsField, 15);
            x += rec.dx;
            y += rec.dy;
            right = std::max(right, x);
        }
        EXPECT_EQ(CountEdges(records), c.edges);
        EXPECT_EQ(right, (c.right - c.left) * 20);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
}

// A square of 10 pixels, given as vertices in twips and as bounds in pixels. A transparency of 55
// has to appear in the file as alpha 255 - 55 = 200. The winding is set by hand to match the order
// of the vertices, and must be changed along with them.
SwfTweenFrame Square(bool filled, int border)
{
    SwfTweenFrame tween;
    tween.vertices = Twips({{0, 0}, {200, 0}, {200, 200}, {0, 200}});
    tween.forward = true;
    tween.filled = filled;
    tween.bounds = RECT{0, 0, 10, 10};
    tween.box = tween.bounds;
    tween.borderWidth = border;
    tween.borderWidthF = border;
    tween.fillColor = RGB(255, 0, 0);
    tween.fillTransparency = 55;
    tween.borderColor = RGB(0, 0, 255);
    return tween;
}

// Reads a DefineShape3 written at the start of bytes.
struct DefinedShape
{
    int id = 0;
    RECT bounds{};
    std::vector<BYTE> fillStyles; // the raw fill style array after its count
    int fillCount = 0, lineCount = 0, lineWidth = 0;
    int fillBits = 0, lineBits = 0;
    std::vector<ShapeRecord> records;
};

// Fill styles differ in length by type, so the caller states how many bytes to take: 5 for a solid
// fill (type and RGBA), 0 for none. A wrong number shifts everything after the fills. Checks in
// here are EXPECTs, because a fatal assertion cannot be used in a function that returns a value.
DefinedShape ReadDefineShape3(const std::vector<BYTE>& bytes, size_t fillStyleBytes)
{
    DefinedShape shape;
    const int header = bytes[0] | (bytes[1] << 8);
    EXPECT_EQ(header >> 6, kTagDefineShape3);
    size_t at = (header & 63) == 63 ? 6 : 2;
    shape.id = bytes[at] | (bytes[at + 1] << 8);
    at += 2;
    BitReader r(bytes.data() + at, bytes.size() - at);
    const int nbits = static_cast<int>(r.U(5));
    shape.bounds.left = r.S(nbits);
    shape.bounds.right = r.S(nbits);
    shape.bounds.top = r.S(nbits);
    shape.bounds.bottom = r.S(nbits);
    // BytePosition counts a partly read byte as used, which skips the padding after the bounds
    // without a call to Align.
    at += r.BytePosition();
    shape.fillCount = bytes[at++];
    shape.fillStyles.assign(bytes.begin() + at, bytes.begin() + at + fillStyleBytes);
    at += fillStyleBytes;
    shape.lineCount = bytes[at++];
    if (shape.lineCount) {
        shape.lineWidth = bytes[at] | (bytes[at + 1] << 8);
        // One line style is a two-byte width and four bytes of RGBA. Only a single style is
        // stepped over.
        at += 6;
    }
    BitReader rs(bytes.data() + at, bytes.size() - at);
    shape.fillBits = static_cast<int>(rs.U(4));
    shape.lineBits = static_cast<int>(rs.U(4));
    shape.records = ReadShapeRecords(rs, shape.fillBits, shape.lineBits);
    return shape;
}

TEST_F(SwfRecords, TweenShapeBoundsStylesAndEdges)
{
    struct Case
    {
        const char* name;
        bool filled;
        int border;
        bool widen;
        RECT bounds;
    };
    // The square spans 0 to 200 twips and is always widened by 20. A border adds 10 for each pixel
    // of width, so 4 gives 200 + 20 + 40 = 260, and widening doubles that to 300. Filled with
    // border 1 is the uneven case: the extra 20 goes to the left and top only.
    const Case cases[] = {
        {"filled, no border", true, 0, false, {-20, -20, 220, 220}},
        {"border 1", true, 1, false, {-40, -40, 220, 220}},
        {"border 4", true, 4, false, {-60, -60, 260, 260}},
        {"unfilled, border 4, widened", false, 4, true, {-100, -100, 300, 300}},
        {"unfilled, no border", false, 0, false, {-20, -20, 220, 220}},
        {"unfilled, border 3", false, 3, false, {-50, -50, 250, 250}},
    };
    for (const Case& c : cases) {
        SwfTweenFrame tween = Square(c.filled, c.border);
        tween.widen = c.widen;
        std::vector<BYTE> bytes = Written([&](CExportSwf0& x) { x.WriteTweenShape(tween, FALSE, 7, 0, 0); });
        DefinedShape shape = ReadDefineShape3(bytes, c.filled ? 5 : 0);
        EXPECT_EQ(shape.id, 7) << c.name;
        EXPECT_EQ(shape.bounds.left, c.bounds.left) << c.name;
        EXPECT_EQ(shape.bounds.top, c.bounds.top) << c.name;
        EXPECT_EQ(shape.bounds.right, c.bounds.right) << c.name;
        EXPECT_EQ(shape.bounds.bottom, c.bounds.bottom) << c.name;
        EXPECT_EQ(shape.fillCount, c.filled ? 1 : 0) << c.name;
        EXPECT_EQ(shape.fillBits, c.filled ? 1 : 0) << c.name;
        EXPECT_EQ(shape.lineCount, c.border ? 1 : 0) << c.name;
        EXPECT_EQ(shape.lineBits, c.border ? 1 : 0) << c.name;
        EXPECT_EQ(shape.lineWidth, c.border * 20) << c.name;
        if (c.filled) {
            EXPECT_EQ(shape.fillStyles, (std::vector<BYTE>{0x00, 255, 0, 0, 200})) << c.name;
        }
        // A border of an odd number of pixels lies half a pixel right of
        // and below the outline, as the canvas draws it: after a fill's
        // path, on a path of its own.
        const bool bOdd = c.border % 2 == 1, bOwnPath = bOdd && c.filled;
        // A path is one style record and four edges. A filled square with an odd border has two
        // paths, hence ten records; the others have five, with fill and line on the same edges.
        ASSERT_EQ(shape.records.size(), bOwnPath ? 10u : 5u) << c.name;
        const ShapeRecord& first = shape.records[0];
        EXPECT_EQ(first.lineStyle, c.border && !bOwnPath ? 1 : 0) << c.name;
        // The fill flag is set for an unfilled square too, with index 0. The line flag, in
        // contrast, is left out when this path draws no line, which the reader reports as -1.
        EXPECT_EQ(first.fill1, 1) << c.name;
        EXPECT_EQ(first.fillStyle1, c.filled ? 1 : 0) << c.name;
        EXPECT_EQ(first.lineIndex, c.border && !bOwnPath ? 1 : -1) << c.name;
        // Without a fill there is no second path to shift, so the only path starts 10 twips, half
        // a pixel, right and down.
        EXPECT_EQ(first.moveX, bOdd && !c.filled ? 10 : 0) << c.name;
        EXPECT_EQ(first.moveY, bOdd && !c.filled ? 10 : 0) << c.name;
        // The steps of 5 rest on the record count asserted above. Each path has to return to its
        // own start, or the outline would show a gap.
        for (size_t path = 0; path < shape.records.size(); path += 5) {
            const ShapeRecord& start = shape.records[path];
            int x = start.moveX, y = start.moveY;
            for (size_t i = path + 1; i < path + 5; ++i) {
                x += shape.records[i].dx;
                y += shape.records[i].dy;
            }
            EXPECT_EQ(x, start.moveX) << c.name << ", path at " << path;
            EXPECT_EQ(y, start.moveY) << c.name << ", path at " << path;
        }
        if (bOwnPath) {
            const ShapeRecord& border = shape.records[5];
            EXPECT_EQ(border.kind, ShapeRecord::Style) << c.name;
            EXPECT_EQ(border.moveX, first.moveX + 10) << c.name;
            EXPECT_EQ(border.moveY, first.moveY + 10) << c.name;
            EXPECT_EQ(border.fillStyle1, 0) << c.name;
            EXPECT_EQ(border.lineIndex, 1) << c.name;
        }
    }
}

TEST_F(SwfRecords, ReverseWindingOpenOutlineAndOrigin)
{
    // These are the points the winding test finds not forward, so the writer goes through them
    // backwards. The nine records are a style and three edges for the fill, then a style, two
    // edges, another style change and the closing edge for the border.
    SwfFrameShape shape;
    shape.vertices = Twips({{0, 0}, {200, 0}, {100, -200}});
    shape.closed = false;
    shape.filled = true;
    shape.borderWidth = 1;
    shape.scaledBorderWidth = 1.0;
    shape.bounds = RECT{0, -10, 10, 0};
    shape.x = 10;
    shape.y = 20;
    std::vector<BYTE> bytes = Written([&](CExportSwf0& x) {
        x.WriteFrameShape(shape, FALSE, 3, 1.0, 2.0, 1.0, 1.0, 0.0, 0.0);
    });
    DefinedShape read = ReadDefineShape3(bytes, 5);
    // Own box × 20, out by 20, border 1 on the left and top, less the origin.
    EXPECT_EQ(read.bounds.left, -60);
    // Worked through for the top: -10 × 20 = -200, less 20 all round, less 20 for the border, less
    // 2 × 20 for the origin, gives -280. The bottom has no border share: 0 + 20 - 40 = -20.
    EXPECT_EQ(read.bounds.top, -280);
    EXPECT_EQ(read.bounds.right, 200);
    EXPECT_EQ(read.bounds.bottom, -20);
    // The fill's path, and the 1-pixel border's half a pixel right and down.
    ASSERT_EQ(read.records.size(), 9u);
    // Reverse order: starts at the last vertex, moved by (x - ox, y - oy) pixels.
    EXPECT_EQ(read.records[0].moveX, 100 + 180);
    EXPECT_EQ(read.records[0].moveY, -200 + 360);
    EXPECT_EQ(read.records[0].lineStyle, 0);
    // The pen goes from (100, -200) to (200, 0), a delta of (100, 200). Forward order would have
    // started at (0, 0).
    EXPECT_EQ(read.records[1].dx, 100);   // to vertex 1
    EXPECT_EQ(read.records[1].dy, 200);
    EXPECT_EQ(read.records[2].dx, -200);  // to vertex 0
    EXPECT_EQ(read.records[3].dx, 100);   // back to vertex 2, filled
    EXPECT_EQ(read.records[3].dy, -200);
    EXPECT_EQ(read.records[4].moveX, 100 + 180 + 10);
    EXPECT_EQ(read.records[4].moveY, -200 + 360 + 10);
    EXPECT_EQ(read.records[4].lineIndex, 1);
    EXPECT_EQ(read.records[4].fillStyle1, 0);
    // Before the closing edge of the open outline: line style 0.
    EXPECT_EQ(read.records[7].kind, ShapeRecord::Style);
    EXPECT_EQ(read.records[7].lineStyle, 1);
    // Only the line style changes and the pen stays where it is. A move here would break the path
    // before its closing edge.
    EXPECT_EQ(read.records[7].moveTo, 0);
    EXPECT_EQ(read.records[7].lineIndex, 0);
    EXPECT_EQ(read.records[8].dx, 100);   // back to vertex 2
    EXPECT_EQ(read.records[8].dy, -200);
}

TEST_F(SwfRecords, GradientAndBitmapFills)
{
    SwfTweenFrame tween = Square(true, 0);
    SwfGradient gradient;
    gradient.linear = false;
    gradient.bands = {{0.0, RGB(1, 2, 3), 0}, {0.5, RGB(4, 5, 6), 255}, {1.0, RGB(7, 8, 9), 10}};
    tween.gradient = gradient;
    std::vector<BYTE> bytes = Written([&](CExportSwf0& x) { x.WriteTweenShape(tween, FALSE, 1, 0, 0); });
    // Type 0x12, the MATRIX (scales 40 × 10 = 400: 10 bits; translation 100: 9 bits).
    std::vector<BYTE> expectedStyles{0x12};
    // The expected matrix comes from the writer's own WriteMatrix, so this test checks which
    // numbers go into it and where it stands, not how its bits are laid out.
    const std::vector<BYTE> matrix = Written([](CExportSwf0& x) {
        const int m[6] = {400, 0, 0, 400, 100, 100};
        x.WriteMatrix(m);
    });
    expectedStyles.insert(expectedStyles.end(), matrix.begin(), matrix.end());
    // After the count, each band is a ratio, RGB and alpha. The ratio 0.5 × 255 = 127.5 is cut to
    // 127, and transparencies 0, 255 and 10 become alphas 255, 0 and 245.
    for (BYTE b : {3, 0, 1, 2, 3, 255, 127, 4, 5, 6, 0, 255, 7, 8, 9, 245})
        expectedStyles.push_back(b);
    DefinedShape shape = ReadDefineShape3(bytes, expectedStyles.size());
    EXPECT_EQ(shape.fillStyles, expectedStyles);

    // A bitmap whose file is missing falls back to the gradient; a found one is written.
    SwfBitmapFill bitmap;
    bitmap.characterId = 0x0203;
    bitmap.fileMissing = true;
    tween.bitmap = bitmap;
    bytes = Written([&](CExportSwf0& x) { x.WriteTweenShape(tween, FALSE, 1, 0, 0); });
    EXPECT_EQ(ReadDefineShape3(bytes, expectedStyles.size()).fillStyles, expectedStyles);
    // The gradient is still set, so the bitmap takes precedence once its file is there.
    tween.bitmap->fileMissing = false;
    bytes = Written([&](CExportSwf0& x) { x.WriteTweenShape(tween, FALSE, 1, 0, 0); });
    // Only the type and the two id bytes are taken, low byte first. The fill's matrix comes after
    // them, so the other fields of this result are read from the wrong place and mean nothing.
    std::vector<BYTE> styles = ReadDefineShape3(bytes, 3).fillStyles;
    EXPECT_EQ(styles, (std::vector<BYTE>{0x40, 0x03, 0x02}));
}

TEST_F(SwfRecords, NewStylesAndEndRecords)
{
    std::vector<BYTE> bytes = Written([](CExportSwf0& x) { x.WriteNewStylesRecord(); });
    // 0 11111, MoveBits 00001, two 1-bit zeros, three style bits of 0.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x7C, 0x20}));
    // The end record closes the shape's tag; a second end of the same tag
    // leaves its header alone.
    bytes = Written([](CExportSwf0& x) {
        // The header 0x080A is code 32 with a length of 10: two bytes of id, four of bounds, the
        // three zero bytes written here and one for the end record. The 0x55 is written before the
        // second EndTag and still is not counted, which shows that the length was left alone.
        x.BeginDefineShape3(1, 0, 0, 20, 20);
        x.WriteU8(0);
        x.WriteU8(0);
        x.WriteBits(0, 8);
        x.EndShapeTag();
        x.WriteU8(0x55);
        x.EndTag(FALSE);
    });
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x0A, 0x08, 1, 0, 0x30, 0x0A, 0x00, 0xA0, 0, 0, 0, 0, 0x55}));
}

// ---------------------------------------------------------------------------
// Morph shapes

SwfMorphShape Morph(bool filled, int border)
{
    SwfMorphShape morph;
    morph.start = Twips({{0, 0}, {200, 0}, {200, 200}, {0, 200}});
    morph.end = Twips({{0, 0}, {400, 0}, {400, 400}, {0, 400}});
    morph.filled = filled;
    morph.startBounds = RECT{0, 0, 10, 10};
    morph.endBounds = RECT{0, 0, 20, 20};
    morph.startBorderWidth = border;
    morph.endBorderWidth = border;
    morph.startBorderWidthF = border;
    morph.endBorderWidthF = border;
    morph.startFillColor = RGB(10, 20, 30);
    morph.endFillColor = RGB(40, 50, 60);
    morph.startFade = 0;
    morph.endFade = 255;
    morph.shadowColor = RGB(1, 1, 1);
    morph.shadowTransparency = 100;
    morph.shadowOffsetX = 2;
    morph.shadowOffsetY = 3;
    return morph;
}

struct DefinedMorph
{
    RECT startBounds{}, endBounds{};
    int offset = 0;
    // The distance measured while parsing, to be compared with the offset stated in the tag. A
    // player uses the stated one to find the end edges, so a difference would make it start in the
    // wrong place.
    size_t offsetActual = 0;
    int fillCount = 0;
    std::vector<BYTE> styles; // fill and line style arrays
    int fillBits = 0, lineBits = 0;
    std::vector<ShapeRecord> start, end;
};

// fillBytes counts the fill styles without their leading count: 9 for one solid fill (type and two
// RGBA colours), 0 for none. The bounds, styles and start edges vary in length, so each part is
// found only by reading the ones before it.
DefinedMorph ReadMorph(const std::vector<BYTE>& bytes, size_t fillBytes)
{
    DefinedMorph morph;
    const int header = bytes[0] | (bytes[1] << 8);
    EXPECT_EQ(header >> 6, kTagDefineMorphShape);
    // These are the short and long header plus the two bytes of the shape's id, which is stepped
    // over.
    size_t at = (header & 63) == 63 ? 8 : 4;
    auto rect = [&](RECT& out) {
        BitReader r(bytes.data() + at, bytes.size() - at);
        const int n = static_cast<int>(r.U(5));
        out.left = r.S(n);
        out.right = r.S(n);
        out.top = r.S(n);
        out.bottom = r.S(n);
        at += r.BytePosition();
    };
    rect(morph.startBounds);
    rect(morph.endBounds);
    morph.offset = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
    at += 4;
    // The stated offset counts from the byte after its own field, so the measurement starts here.
    const size_t mark = at;
    morph.fillCount = bytes[at];
    // The sum is the fill count, the fills, the line count and 12 bytes for each line style: two
    // widths of 2 bytes and two RGBA colours of 4.
    const size_t styleBytes = 1 + fillBytes + 1 + 12 * bytes[at + 1 + fillBytes];
    morph.styles.assign(bytes.begin() + at, bytes.begin() + at + styleBytes);
    at += styleBytes;
    BitReader r(bytes.data() + at, bytes.size() - at);
    morph.fillBits = static_cast<int>(r.U(4));
    morph.lineBits = static_cast<int>(r.U(4));
    size_t endByte = 0;
    morph.start = ReadShapeRecords(r, morph.fillBits, morph.lineBits, &endByte);
    morph.offsetActual = at + endByte - mark;
    at += endByte;
    BitReader re(bytes.data() + at, bytes.size() - at);
    // The end edges start on a whole byte and declare zero bits for fill and line indexes, since
    // the styles come from the start edges. That is why they are read with widths 0 and 0.
    EXPECT_EQ(re.U(8), 0u);
    morph.end = ReadShapeRecords(re, 0, 0);
    return morph;
}

TEST_F(SwfRecords, MorphPassesStylesAndOffset)
{
    struct Case { const char* name; bool filled; int border; int edgesPerSide; };
    // With a border the outline is written twice, once for the line and once for the fill, so each
    // side list has 8 edges. Start and end must have equal counts, because a player pairs their
    // edges one by one.
    const Case cases[] = {
        {"filled without border: one pass, left fill, no line style", true, 0, 4},
        {"filled with border: line pass then fill pass", true, 2, 8},
        {"unfilled", false, 1, 4},
    };
    for (const Case& c : cases) {
        SwfMorphShape morph = Morph(c.filled, c.border);
        std::vector<BYTE> bytes = Written([&](CExportSwf0& x) { EXPECT_TRUE(x.WriteMorphShape(morph, 9, 0, 0)); });
        DefinedMorph read = ReadMorph(bytes, c.filled ? 9 : 0);
        EXPECT_EQ(static_cast<size_t>(read.offset), read.offsetActual) << c.name;
        EXPECT_EQ(read.fillCount, c.filled ? 1 : 0) << c.name;
        EXPECT_EQ(read.fillBits, c.filled ? 1 : 0) << c.name;
        // A borderless morph has no line style at all: a line of width 0
        // would be drawn as a hairline.
        EXPECT_EQ(read.styles[c.filled ? 10 : 1], c.border == 0 ? 0 : 1) << c.name;
        EXPECT_EQ(read.lineBits, c.border == 0 ? 0 : 1) << c.name;
        EXPECT_EQ(CountEdges(read.start), c.edgesPerSide) << c.name;
        EXPECT_EQ(CountEdges(read.end), c.edgesPerSide) << c.name;
        const ShapeRecord& first = read.start[0];
        EXPECT_EQ(first.fill1, 0) << c.name;
        EXPECT_EQ(first.fill0, c.border == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(first.lineStyle, c.border == 0 ? 0 : 1) << c.name;
        EXPECT_EQ(first.lineIndex, c.border == 0 ? -1 : 1) << c.name;
        EXPECT_EQ(read.end[0].moveTo, 1) << c.name;
        EXPECT_EQ(read.end[0].lineStyle, 0) << c.name;
        if (c.filled) {
            // Solid: start colour, end colour with the end fade.
            EXPECT_EQ(std::vector<BYTE>(read.styles.begin() + 1, read.styles.begin() + 10),
                      (std::vector<BYTE>{0x00, 10, 20, 30, 255, 40, 50, 60, 0}))
                << c.name;
        }
        if (c.edgesPerSide == 8) {
            // Record 0 is the style change and 1 to 4 are the edges of the line pass, so the fill
            // pass starts at 5. The outline has closed by then and the pen is back at its start,
            // so no move is needed.
            EXPECT_EQ(read.start[5].fill0, 1);
            EXPECT_EQ(read.start[5].moveTo, 0);
            EXPECT_EQ(read.start[5].fillStyle0, 1);
        }
        // A border adds to these bounds only from 2 pixels up: 400 + 20 + 2 × 10 = 440, while a
        // border of 1 leaves 420.
        EXPECT_EQ(read.endBounds.right, 400 + 20 + (c.border > 1 ? c.border * 10 : 0)) << c.name;
    }
}

TEST_F(SwfRecords, MorphGradientNeedsBothEnds)
{
    SwfMorphShape morph = Morph(true, 0);
    SwfGradient gradient;
    gradient.bands = {{0.0, RGB(0, 0, 0), 0}, {1.0, RGB(9, 9, 9), 100}};
    morph.startGradient = gradient;
    morph.bandCount = 2;
    std::vector<BYTE> bytes = Written([&](CExportSwf0& x) { x.WriteMorphShape(morph, 9, 0, 0); });
    // With a gradient at the start only, the fill falls back to solid, type 0x00, as one style
    // record has to describe both ends.
    EXPECT_EQ(ReadMorph(bytes, 9).styles[1], 0x00);

    morph.endGradient = gradient;
    morph.startFade = 128;
    bytes = Written([&](CExportSwf0& x) { x.WriteMorphShape(morph, 9, 0, 0); });
    const int header = bytes[0] | (bytes[1] << 8);
    ASSERT_EQ(header >> 6, kTagDefineMorphShape);
    // Find the fill type after the two bounds and the offset by reading them.
    size_t at = (header & 63) == 63 ? 8 : 4;
    for (int i = 0; i < 2; ++i) {
        BitReader r(bytes.data() + at, bytes.size() - at);
        const int n = static_cast<int>(r.U(5));
        r.U(4 * n);
        at += r.BytePosition();
    }
    at += 4;
    EXPECT_EQ(bytes[at], 1);
    EXPECT_EQ(bytes[at + 1], 0x10);
    // The band records follow the two matrices, each band's transparency
    // raised by its end's fade (128 at the start, 255 at the end).
    const std::vector<BYTE> tail(bytes.begin() + at, bytes.end());
    // Each band holds ratio and RGBA for the start, then the same for the end. The alphas agree
    // with transparency + (255 - transparency) × fade / 256, cut to a whole number. For 100 and
    // fade 128 that is 100 + 77 = 177, so alpha 78. A full fade of 255 leaves alpha 1, not 0.
    const std::vector<BYTE> bands{2, 0, 0, 0, 0, 128, 0, 0, 0, 0, 1, 255, 9, 9, 9, 78, 255, 9, 9, 9, 1};
    EXPECT_NE(std::search(tail.begin(), tail.end(), bands.begin(), bands.end()), tail.end());
}

TEST_F(SwfRecords, ShadowMorphAndMismatchedOutlines)
{
    SwfMorphShape morph = Morph(true, 2);
    // Both ends take the shadow colour with alpha 255 - 100 = 155. The end fade of 255 set by
    // Morph has no effect on the shadow.
    std::vector<BYTE> bytes = Written([&](CExportSwf0& x) { EXPECT_TRUE(x.WriteMorphShadowShape(morph, 8, 0, 0)); });
    DefinedMorph read = ReadMorph(bytes, 9);
    EXPECT_EQ(std::vector<BYTE>(read.styles.begin() + 1, read.styles.begin() + 10),
              (std::vector<BYTE>{0x00, 1, 1, 1, 155, 1, 1, 1, 155}));
    // The shadow of a filled shape is a fill only: no line style.
    EXPECT_EQ(std::vector<BYTE>(read.styles.begin() + 10, read.styles.end()), (std::vector<BYTE>{0}));
    EXPECT_EQ(read.lineBits, 0);
    EXPECT_EQ(CountEdges(read.start), 4);
    EXPECT_EQ(read.start[0].lineStyle, 0);
    EXPECT_EQ(read.start[0].fill0, 1);
    EXPECT_EQ(read.start[0].moveX, 40);
    EXPECT_EQ(read.start[0].moveY, 60);
    EXPECT_EQ(read.startBounds.left, -20 + 40);
    EXPECT_EQ(read.startBounds.top, -20 + 60);
    EXPECT_EQ(static_cast<size_t>(read.offset), read.offsetActual);

    // Three end vertices against four at the start cannot be paired. The call returns false and
    // has to leave the buffer untouched, or the movie would contain part of a tag.
    morph.end.pop_back();
    EXPECT_TRUE(Written([&](CExportSwf0& x) { EXPECT_FALSE(x.WriteMorphShape(morph, 9, 0, 0)); }).empty());
}

// A ramp of 20 bands from red to blue with one white band in its middle.
std::vector<SwfGradientBand> TwentyBands()
{
    std::vector<SwfGradientBand> bands;
    // Dividing by 19.0 puts the last band at exactly 1.0. Its colour is (255 - 247, 0, 247) and
    // its transparency 40 becomes alpha 215, the values looked up in the file below.
    for (int k = 0; k < 20; ++k)
        bands.push_back({k / 19.0, RGB(255 - k * 13, 0, k * 13), k == 19 ? 40 : 0});
    // This is the only band with any green, so a search for green 255 finds it wherever the
    // reduced list has put it.
    bands[10].color = RGB(255, 255, 255);
    return bands;
}

// Many bands and morphs as a player reads them: the band count fits the
// file's field (8 before version 8, 15 from it) with the first and last
// bands and the ramp's sharpest band kept; a morph's gradients sit where its
// edges sit, at the stage origin; a borderless morph has no line style.
TEST(SwfGradientsAndMorphs, ReadBackByTheIndependentReader)
{
    struct Case { int version; int bands; };
    for (const Case c : {Case{7, 8}, Case{8, 15}}) {
        swftest::ScratchFolder folder;
        CExportSwf0 x;
        ASSERT_TRUE(x.Begin(c.version));
        x.WriteFrameRect(100, 100);
        x.WriteFixed8(24);
        x.WriteFrameCountPlaceholder(1);
        x.WriteSetBackgroundColor(RGB(255, 255, 255));
        SwfTweenFrame tween = Square(true, 0);
        SwfGradient gradient;
        gradient.bands = TwentyBands();
        tween.gradient = gradient;
        x.WriteTweenShape(tween, FALSE, 1, 0, 0);

        SwfMorphShape morph = Morph(true, 0);
        morph.startBox = morph.startBounds;
        morph.endBox = morph.endBounds;
        morph.startGradient = gradient;
        // startGradient already holds its own copy, so this changes the end only: the middle band
        // goes from white to black.
        gradient.bands[10].color = RGB(0, 0, 0);
        morph.endGradient = gradient;
        morph.bandCount = 20;
        // Morph sets a full end fade, which is taken away so that the end colours stay opaque.
        morph.endFade = 0;
        ASSERT_TRUE(x.WriteMorphShape(morph, 2, 40, 60));
        x.WriteShowFrame();
        // The frame count stands in the header, before the tags, and is filled in over the
        // placeholder once the frames are written. It has to happen before Finish writes the file.
        x.PatchFrameCount(1);
        x.WriteEndTag();
        const std::string out = folder.File("gradients.swf");
        ASSERT_TRUE(x.Finish(out.c_str()));

        swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
        // Status 3 means that the Python reader is missing. The skip leaves the whole test, so the
        // second version is not tried either.
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        const std::string n = std::to_string(c.bands);
        const std::string last = std::to_string(c.bands - 1);
        const std::string fill = "tag[1].Shapes.FillStyles.FillStyles[0].Gradient.";
        ASSERT_EQ(read.Get("tag[1]"), "DefineShape3/DefineShape3") << c.version;
        EXPECT_EQ(read.Get(fill + "NumGradients"), n) << c.version;
        EXPECT_EQ(read.Get(fill + "GradientRecords[0].Ratio"), "0") << c.version;
        EXPECT_EQ(read.Get(fill + "GradientRecords[0].Color[0]"), "255") << c.version;
        EXPECT_EQ(read.Get(fill + "GradientRecords[" + last + "].Ratio"), "255") << c.version;
        EXPECT_EQ(read.Get(fill + "GradientRecords[" + last + "].Color[2]"), "247") << c.version;
        EXPECT_EQ(read.Get(fill + "GradientRecords[" + last + "].Color[3]"), "215") << c.version;
        bool white = false;
        for (int k = 0; k < c.bands; ++k)
            white = white || read.Get(fill + "GradientRecords[" + std::to_string(k) + "].Color[1]") == "255";
        EXPECT_TRUE(white) << c.version;
        // What follows the bands reads as the styles and edges of the shape.
        EXPECT_EQ(read.Get("tag[1].Shapes.LineStyles.LineStyleCount"), "0") << c.version;
        // One style record and four edges; the end record is not counted. Too many bands written,
        // or a wrong count, would shift the bits and spoil this number.
        EXPECT_EQ(read.Get("tag[1].Shapes.ShapeRecords.count"), "5") << c.version;

        const std::string m = "tag[2].Morph.";
        ASSERT_EQ(read.Get("tag[2]").rfind("DefineMorphShape/", 0), 0u) << c.version;
        EXPECT_EQ(read.Get(m + "FillStyles[0].NumGradients"), n) << c.version;
        EXPECT_EQ(read.Get(m + "FillStyles[0].GradientRecords[" + last + "].EndRatio"), "255") << c.version;
        // The box's centre (100 twips in, 200 at the end) less the origin.
        EXPECT_EQ(read.Get(m + "FillStyles[0].StartGradientMatrix.TranslateX"), "60") << c.version;
        EXPECT_EQ(read.Get(m + "FillStyles[0].StartGradientMatrix.TranslateY"), "40") << c.version;
        EXPECT_EQ(read.Get(m + "FillStyles[0].EndGradientMatrix.TranslateX"), "160") << c.version;
        EXPECT_EQ(read.Get(m + "LineStyleCount"), "0") << c.version;
        EXPECT_EQ(read.Get(m + "StartEdges.NumLineBits"), "0") << c.version;
        EXPECT_EQ(read.Get(m + "StartEdges.ShapeRecords[0].StateLineStyle"), "0") << c.version;
        EXPECT_EQ(read.Get(m + "StartEdges.ShapeRecords[0].FillStyle0"), "1") << c.version;
        // The first vertex is (0, 0), and less the origin of (40, 60) it becomes (-40, -60). The
        // gradient's matrix is moved by the same amount, so fill and edges stay together.
        EXPECT_EQ(read.Get(m + "StartEdges.ShapeRecords[0].MoveDeltaX"), "-40") << c.version;
        EXPECT_EQ(read.Get(m + "StartEdges.ShapeRecords[0].MoveDeltaY"), "-60") << c.version;
        EXPECT_EQ(read.Get(m + "OffsetMatches"), "1") << c.version;
        EXPECT_EQ(read.Get(m + "EndEdges.ShapeRecords.count"), "5") << c.version;
    }
}

// ---------------------------------------------------------------------------
// A movie of these records read back by the independent reader.

TEST_F(SwfRecords, MovieReadBackByTheIndependentReader)
{
    swftest::ScratchFolder folder;
    w.WriteFrameRect(100, 100);
    w.WriteFixed8(24);
    w.WriteFrameCountPlaceholder(1);
    w.WriteFileAttributes(0, "", "", FALSE);
    w.WriteSetBackgroundColor(RGB(255, 255, 255));
    w.WriteTweenShape(Square(true, 1), FALSE, 1, 0, 0);
    SwfPlacementExtras extras;
    extras.blendMode = 3;
    extras.cacheAsBitmap = true;
    extras.isSprite = true;
    extras.clipEventCount = 1;
    extras.writeClipEventRecords = [](CExportSwf0& x) {
        x.WriteU32(0x1);
        x.WriteU32(1);
        x.WriteU8(0);
        x.AddEventFlags(0x1);
    };
    // The three placements use depths 1, 2 and 3, so none replaces another. The later colour
    // change and removal address their objects by these depths alone.
    w.WritePlaceObject2(1, 1, "a b", nullptr, 200, 300, 65536, 65536, 0, 0, 0);
    w.WritePlace3Transformed(1, 2, 20, 20, 4096, 4096, 0, 0, 0, 50, 0, 0, TRUE, 0, &extras);
    w.WritePlaceObject3(1, 3, "clip", &extras, 0, 0, 4096, 4096, 0, 0, 0);
    w.WriteShowFrame();
    w.WriteMoveColorTransform(1, 0, 0, 0, 100);
    w.WriteRemoveObject2(2);
    w.WriteShowFrame();
    // The number given here has to match the two WriteShowFrame calls, as the writer is simply
    // told the count.
    w.PatchFrameCount(2);
    w.WriteEndTag();
    const std::string out = folder.File("records.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));

    swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.FrameCount"), "2");
    // File attributes, background, shape, three placements, a frame, the colour change, the
    // removal and a second frame make ten. The end tag is not counted. The indexes used below
    // follow this order, so a tag added above shifts them.
    EXPECT_EQ(read.Get("tags"), "10");
    EXPECT_EQ(read.Get("tag[0].HasMetadata"), "0");
    EXPECT_EQ(read.Get("tag[2]"), "DefineShape3/DefineShape3");
    EXPECT_EQ(read.Get("tag[2].Shapes.FillStyles.FillStyleCount"), "1");
    EXPECT_EQ(read.Get("tag[2].Shapes.FillStyles.FillStyles[0].Color[3]"), "200");
    EXPECT_EQ(read.Get("tag[2].Shapes.LineStyles.LineStyles[0].Width"), "20");
    // The fill's path and the 1-pixel border's own, half a pixel right and down.
    EXPECT_EQ(read.Get("tag[2].Shapes.ShapeRecords.count"), "10");
    EXPECT_EQ(read.Get("tag[2].Shapes.ShapeRecords[1].DeltaX"), "200");
    EXPECT_EQ(read.Get("tag[2].Shapes.ShapeRecords[5].MoveDeltaX"), "10");
    EXPECT_EQ(read.Get("tag[2].Shapes.ShapeRecords[5].MoveDeltaY"), "10");
    EXPECT_EQ(read.Get("tag[3]"), "PlaceObject2/PlaceObject2");
    EXPECT_EQ(read.Get("tag[3].Name"), "ab");
    EXPECT_EQ(read.Get("tag[3].Matrix.TranslateY"), "300");
    EXPECT_EQ(read.Get("tag[4]"), "PlaceObject3/PlaceObject3");
    EXPECT_EQ(read.Get("tag[4].PlaceFlagHasBlendMode"), "1");
    EXPECT_EQ(read.Get("tag[4].BlendMode"), "3");
    EXPECT_EQ(read.Get("tag[4].BitmapCache"), "1");
    EXPECT_EQ(read.Get("tag[4].ColorTransform.RedAddTerm"), "50");
    EXPECT_EQ(read.Get("tag[5]"), "PlaceObject3/PlaceObject3");
    EXPECT_EQ(read.Get("tag[5].PlaceFlagHasClipActions"), "1");
    EXPECT_EQ(read.Get("tag[7].PlaceFlagMove"), "1");
    EXPECT_EQ(read.Get("tag[7].ColorTransform.BlueAddTerm"), "100");
    EXPECT_EQ(read.Get("tag[8]"), "RemoveObject2/RemoveObject2");
}

} // namespace
