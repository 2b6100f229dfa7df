// The SWF writer's core: bit fields, records, tag framing, strings, the
// bounded buffer with its flush and overflow, the header, the frame-count
// patch and the finished file, plain and compressed, read back by an
// independent reader.
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"

#include "platform/File.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"
#include "support/MessageLog.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using swftest::BitReader;

namespace {

// Google Test builds a new fixture object for each test, so a test starts with a writer of its
// own. After Begin the buffer holds the file's first 8 bytes, which is why most tests read their
// output back from offset 8.
class SwfWriter : public ::testing::Test
{
protected:
    // A failed ASSERT_TRUE returns from this helper, not from the test that called it, so the
    // failure is recorded but the test body goes on. ASSERT macros need a function returning void,
    // which this is; WriteMovie below returns an int and has to begin its movie through this
    // helper.
    void Begin(int version = 8) { ASSERT_TRUE(w.Begin(version)); }
    void TearDown() override { w.Close(TRUE); }
    // Takes offsets in the buffer, not in the file: the range is from inclusive to to exclusive.
    // The result is a copy, so it keeps its bytes while the test goes on writing. A flush sets the
    // buffer back to position 0, so an offset taken before one no longer points at the same bytes.
    std::vector<BYTE> Bytes(int from, int to) const
    {
        return std::vector<BYTE>(w.GetBuffer() + from, w.GetBuffer() + to);
    }
    // The bytes from an offset up to the write position, with a bit record
    // still open finished first.
    std::vector<BYTE> From(int from)
    {
        // Has to run before the position is read. It closes the open bit field and steps past the
        // partly filled last byte; without it that byte would be missing from the copy.
        w.CheckCapacity();
        return Bytes(from, w.GetBufferPosition());
    }

    CExportSwf0 w;
};

TEST(SwfBitWidths, SignedAndUnsignedWidths)
{
    // The signed width includes the sign bit. 255 needs 8 bits and a sign, so 9; -256 still fits
    // in 9 bits of two's complement, but 256 needs 10. Zero takes one bit, and so does -1. The
    // lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    struct Case { int value; int signedBits; };
    const Case cases[] = {{0, 1}, {1, 2}, {-1, 1}, {-2, 2}, {255, 9}, {-255, 9}, {-256, 9},
                          {256, 10}, {65535, 17}, {-65535, 17}, {2147483647, 32}, {-2147483647 - 1, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(CExportSwf0::BitsForSigned(c.value), c.signedBits) << c.value;
    // Unsigned zero needs no bits at all, unlike signed zero, which takes one.
    EXPECT_EQ(CExportSwf0::BitsForUnsigned(0), 0);
    EXPECT_EQ(CExportSwf0::BitsForUnsigned(1), 1);
    EXPECT_EQ(CExportSwf0::BitsForUnsigned(255), 8);
    EXPECT_EQ(CExportSwf0::BitsForUnsigned(0xFFFFFFFFu), 32);
    // The largest value is never taken as less than 0: for -5 and -7 the result is 0, not -5.
    const int values[] = {-5, -7};
    EXPECT_EQ(CExportSwf0::MaxOf(values, 2), 0);
}

// Twips and fixed-point fields are truncated toward zero and held within
// the int range; a value that is no number gives 0.
TEST(SwfFieldValues, TruncatedTowardZeroAndHeldWithinTheIntRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; int field; };
    // Values such as 1.5 and 199.99999 tell truncation from rounding, which would give 2 and 200.
    // The limits are symmetric: anything too small is held at -2147483647, one above the lowest
    // int, so negating a result cannot overflow.
    const Case cases[] = {{0.0, 0}, {-0.0, 0}, {0.999, 0}, {-0.999, 0}, {1.5, 1}, {-1.5, -1}, {2.5, 2},
                          {-2.5, -2}, {199.99999, 199}, {-199.99999, -199}, {2147483646.75, 2147483646},
                          {-2147483646.75, -2147483646}, {2147483647.5, 2147483647}, {-2147483647.5, -2147483647},
                          {2147483648.0, 2147483647}, {-2147483649.0, -2147483647}, {1e300, 2147483647},
                          {-1e300, -2147483647}, {inf, 2147483647}, {-inf, -2147483647},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SwfTrunc(c.value), c.field) << c.value;
}

TEST_F(SwfWriter, BitFieldsPackMostSignificantFirstAndPadBeforeBytes)
{
    Begin();
    // The byte written next must start on a byte boundary, so the three bits 101 are first padded
    // with zeros to 10100000, which is 0xA0.
    w.WriteBits(5, 3);
    w.WriteU8(0xFF);
    w.WriteBits(-1, 5);
    // Five ones leave three bits free in their byte, and these take the top bits 000 of
    // 0x12345678, giving 0xF8. The other 29 bits fill 0x91, 0xA2 and 0xB3 and leave 11000, which
    // is padded to 0xC0 before the 16-bit value follows with its low byte first.
    w.WriteBits(0x12345678, 32);
    w.WriteU16(0xBEEF);
    // 101 padded; FF; 11111 then the 32 bits straddling four more bytes.
    EXPECT_EQ(From(8), (std::vector<BYTE>{0xA0, 0xFF, 0xF8 | 0x0, 0x91, 0xA2, 0xB3, 0xC0, 0xEF, 0xBE}));
}

// Fields are ORed into the buffer a word at a time: every width at every bit
// position reads back whole, a record (a RECT of that width) packs the same
// way, and nothing is set past the last field.
TEST_F(SwfWriter, FieldsOfEveryWidthAtEveryBitPositionReadBack)
{
    Begin();
    // All bits set, alternating bits, and only the two outermost bits of a word: between them they
    // show bits that are lost, shifted or spilled into a neighbouring field.
    const int patterns[] = {-1, 0x5A5A5A5A, static_cast<int>(0x80000001u)};
    // Leads of 0 to 7 bits put the field at each position within a byte; a lead of 8 fills one
    // byte whole, so the field starts just after a byte boundary that the bit writer itself
    // crossed.
    for (int lead = 0; lead < 9; ++lead) {
        for (int width = 1; width <= 32; ++width) {
            for (const int value : patterns) {
                SCOPED_TRACE(testing::Message() << "lead " << lead << ", width " << width << ", value " << value);
                // Closes the last bit of the previous round, so that start lies on a byte boundary
                // and the reader's bit 0 is the first bit of this round.
                w.CheckCapacity();
                const int start = w.GetBufferPosition();
                if (lead > 0)
                    w.WriteBits(-1, lead);
                w.WriteBits(value, width);
                // A single set bit after the value shows that the value took exactly its width:
                // one bit too many or too few would move it.
                w.WriteBits(1, 1);
                // Read while the bit field is still open, so the byte at end may hold the closing
                // bit. The check that follows therefore starts one byte further on.
                const int end = w.GetBufferPosition();
                // The bytes after the last field's byte stay clear.
                for (int k = 1; k <= 12; ++k)
                    ASSERT_EQ(w.GetBuffer()[end + k], 0) << k;
                const std::vector<BYTE> bytes = From(start);
                BitReader r(bytes.data(), bytes.size());
                EXPECT_EQ(r.U(lead), lead > 0 ? (1u << lead) - 1 : 0u);
                // Only the low bits of a value are written: 0x5A5A5A5A in a width of 4 reads back
                // as 0xA. Width 32 needs its own case because shifting a 32-bit value by 32 is
                // undefined.
                const unsigned mask = width == 32 ? ~0u : (1u << width) - 1;
                EXPECT_EQ(r.U(width), static_cast<unsigned>(value) & mask);
                EXPECT_EQ(r.U(1), 1u);
                // BitReader returns zeros past the end of its data, so reading alone would not
                // show a wrong length. This comparison shows that the record ended in exactly the
                // last byte.
                EXPECT_EQ(r.BytePosition(), bytes.size());

                // A RECT of this width after lead bits, as one record (its
                // width field holds at most 31).
                const int bits = std::clamp(width, 2, 31);
                // The last side of the rectangle is the largest value that fits in the chosen
                // width, so it alone decides the width. With 5 bits, half is 8 and the last side
                // is 15, which needs 4 bits and a sign; -8 and 7 would fit in 4. The lower clamp
                // of 2 keeps the shift count from going negative.
                const int half = 1 << (bits - 2);
                const RECT rect{-half, half - 1, -1, (1 << (bits - 1)) - 1};
                w.CheckCapacity();
                const int rectStart = w.GetBufferPosition();
                if (lead > 0)
                    w.WriteBits(-1, lead);
                w.WriteRect(rect);
                w.WriteBits(1, 1);
                const int rectEnd = w.GetBufferPosition();
                for (int k = 1; k <= 12; ++k)
                    ASSERT_EQ(w.GetBuffer()[rectEnd + k], 0) << k;
                const std::vector<BYTE> record = From(rectStart);
                BitReader rr(record.data(), record.size());
                rr.U(lead);
                ASSERT_EQ(static_cast<int>(rr.U(5)), bits);
                // The record holds left, right, top and bottom in this order, which is not the
                // order of the members in a RECT.
                EXPECT_EQ(rr.S(bits), rect.left);
                EXPECT_EQ(rr.S(bits), rect.right);
                EXPECT_EQ(rr.S(bits), rect.top);
                EXPECT_EQ(rr.S(bits), rect.bottom);
                EXPECT_EQ(rr.U(1), 1u);
                EXPECT_EQ(rr.BytePosition(), record.size());
            }
        }
    }
}

TEST_F(SwfWriter, RectTakesTheWidestFieldAndFrameHeaderFollows)
{
    Begin(8);
    // The size is given in pixels and stored in twips, 20 to a pixel: 550 becomes 11000 and 400
    // becomes 8000. 11000 needs 14 bits and a sign, so all four fields get 15 bits, though 8000
    // would fit in 14.
    w.WriteFrameRect(550, 400);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    std::vector<BYTE> bytes = From(8);
    BitReader r(bytes.data(), bytes.size());
    EXPECT_EQ(r.U(5), 15u);
    EXPECT_EQ(r.S(15), 0);
    EXPECT_EQ(r.S(15), 11000);
    EXPECT_EQ(r.S(15), 0);
    EXPECT_EQ(r.S(15), 8000);
    // The RECT takes 5 + 4 * 15 = 65 bits, so 7 bits of padding follow in its ninth byte before
    // the frame rate starts.
    r.Align();
    size_t at = r.BytePosition();
    // The rate is 8.8 fixed point with the low byte first, so 12 frames a second is 0x0C00, stored
    // as 00 0C. The low byte of the frame count comes right after it.
    EXPECT_EQ(bytes[at], 0x00);
    EXPECT_EQ(bytes[at + 1], 0x0C);
    EXPECT_EQ(bytes[at + 2], 0x01);

    const int start = w.GetBufferPosition();
    // This variant does not fit the width to its values: -1 to 4 would go into 4 bits, but the
    // field width is 24.
    w.WriteRect24(RECT{-1, 2, 3, 4});
    std::vector<BYTE> rect24 = From(start);
    BitReader r24(rect24.data(), rect24.size());
    EXPECT_EQ(r24.U(5), 24u);
    EXPECT_EQ(r24.S(24), -1);
}

TEST_F(SwfWriter, MatrixFieldsAndWidths)
{
    struct Case
    {
        int m[6]; // scale x, skew 0, skew 1, scale y, tx, ty
        int hasScale, scaleBits, hasRotate, rotateBits, translateBits;
    };
    // Widths follow the wider term of each pair. In the third case -255 needs 9 bits and 3 needs
    // 3, so both skews get 9; 40 needs 7 and -20 needs 6, so both moves get 7. A scale of 4096 in
    // both directions means the scale is left out, while 65536 is written in 18 bits. One term off
    // 4096, as with 4097, is enough to write both.
    const Case cases[] = {
        {{4096, 0, 0, 4096, 0, 0}, 0, 0, 0, 0, 1},
        {{65536, 0, 0, 65536, 0, 0}, 1, 18, 0, 0, 1},
        {{65536, -255, 3, 32768, 40, -20}, 1, 18, 1, 9, 7},
        {{4096, 0, 0, 4097, 11000, 8000}, 1, 14, 0, 0, 15},
    };
    Begin();
    for (const Case& c : cases) {
        const int start = w.GetBufferPosition();
        w.WriteMatrix(c.m);
        std::vector<BYTE> bytes = From(start);
        BitReader r(bytes.data(), bytes.size());
        ASSERT_EQ(static_cast<int>(r.U(1)), c.hasScale);
        if (c.hasScale) {
            ASSERT_EQ(static_cast<int>(r.U(5)), c.scaleBits);
            // The scale terms sit at indexes 0 and 3 of the array and the skews at 1 and 2, but
            // the record stores them pair by pair, so the reading order is 0, 3, 1, 2, 4, 5.
            EXPECT_EQ(r.S(c.scaleBits), c.m[0]);
            EXPECT_EQ(r.S(c.scaleBits), c.m[3]);
        }
        ASSERT_EQ(static_cast<int>(r.U(1)), c.hasRotate);
        if (c.hasRotate) {
            ASSERT_EQ(static_cast<int>(r.U(5)), c.rotateBits);
            EXPECT_EQ(r.S(c.rotateBits), c.m[1]);
            EXPECT_EQ(r.S(c.rotateBits), c.m[2]);
        }
        // The move has no flag in front of it: its width is there even when both terms are 0, and
        // is then 1.
        ASSERT_EQ(static_cast<int>(r.U(5)), c.translateBits);
        EXPECT_EQ(r.S(c.translateBits), c.m[4]);
        EXPECT_EQ(r.S(c.translateBits), c.m[5]);
        EXPECT_EQ(r.BytePosition(), bytes.size());
    }
    const int identity[6] = {4096, 0, 0, 4096, 0, 0};
    const int start = w.GetBufferPosition();
    w.WriteMatrix(identity);
    // Two clear flags, the width 00001 and two zero bits for the move make nine bits, 00000010 0,
    // padded to the bytes 02 00.
    EXPECT_EQ(From(start), (std::vector<BYTE>{0x02, 0x00}));
}

// A MATRIX or CXFORM is packed as one record: its bytes and the bit position
// it leaves (a field written next shares its last byte) are those of the same
// fields written one by one, also where the record ends on a byte boundary.
TEST_F(SwfWriter, RecordsLeaveTheBitsAndPositionOfTheirFieldsWrittenOneByOne)
{
    struct Case
    {
        const char* name;
        int m[6];
    };
    // The second case ends on a byte boundary: 1 + 5 + 2 * 18 bits of scale, 1 flag without skew
    // and 5 + 2 * 8 bits of move make 64. The identity stops one bit into its second byte. So a
    // field written next starts a new byte in one case and shares a byte in the other.
    const Case cases[] = {
        {"identity, 9 bits", {4096, 0, 0, 4096, 0, 0}},
        {"scale and 8-bit move, 64 bits", {65536, 0, 0, 65536, 100, -100}},
        {"turned, scaled and moved far", {-46341, 46341, -46341, -46341, -300000, 300000}},
        {"widest terms", {-2147483647 - 1, 2147483647, -1, 1, 2147483647, -2147483647 - 1}},
    };
    Begin();
    // The reference path: one WriteBits call for each field, so nothing of the record packing is
    // used on this side of the comparison.
    const auto fields = [&](int value, int count) { w.WriteBits(value, count); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int* m = c.m;
        // Both versions must start on a byte boundary, or the same fields would give different
        // bytes. Here it closes whatever the previous case left open; the second version gets its
        // boundary from the call to From.
        w.CheckCapacity();
        const int start = w.GetBufferPosition();
        w.WriteMatrix(m);
        // Three bits written straight after the record share its last byte when there is room.
        // They land in the wrong place if the record left a wrong bit position, even where its own
        // bytes are right.
        fields(0b101, 3);
        const std::vector<BYTE> record = From(start);
        const int again = w.GetBufferPosition();
        if (m[0] == CExportSwf0::kMatrixNoScale && m[3] == CExportSwf0::kMatrixNoScale) {
            fields(0, 1);
        } else {
            const int scaleBits = std::max(CExportSwf0::BitsForSigned(m[0]), CExportSwf0::BitsForSigned(m[3]));
            fields(1, 1);
            fields(scaleBits, 5);
            fields(m[0], scaleBits);
            fields(m[3], scaleBits);
        }
        if (m[1] != 0 || m[2] != 0) {
            const int rotateBits = std::max(CExportSwf0::BitsForSigned(m[1]), CExportSwf0::BitsForSigned(m[2]));
            fields(1, 1);
            fields(rotateBits, 5);
            fields(m[1], rotateBits);
            fields(m[2], rotateBits);
        } else {
            fields(0, 1);
        }
        const int translateBits = std::max(CExportSwf0::BitsForSigned(m[4]), CExportSwf0::BitsForSigned(m[5]));
        fields(translateBits, 5);
        fields(m[4], translateBits);
        fields(m[5], translateBits);
        fields(0b101, 3);
        EXPECT_EQ(record, From(again));
    }
    const short terms[4] = {-255, 255, 1, -1};
    w.CheckCapacity();
    const int start = w.GetBufferPosition();
    // Two bits are left open on purpose before the colour transform, to show what it does with an
    // unfinished byte.
    fields(1, 2);
    w.WriteColorTransform(terms);
    fields(0b11, 2);
    const std::vector<BYTE> record = From(start);
    const int again = w.GetBufferPosition();
    fields(1, 2);
    // The colour transform starts on a byte boundary, so the separate fields have to close the two
    // open bits here too. The matrix comparison above has no such step between its fields.
    w.CheckCapacity();
    fields(1, 1);
    fields(0, 1);
    fields(9, 4);
    for (short t : terms)
        fields(t, 9);
    // After the boundary the transform takes 2 flags, 4 bits of width and 4 * 9 bits of terms, 42
    // in all. These two bits therefore still fit into its sixth byte.
    fields(0b11, 2);
    EXPECT_EQ(record, From(again));
}

TEST_F(SwfWriter, ColorTransformHasAddTermsOnlyInNineBits)
{
    Begin();
    const short zero[4] = {0, 0, 0, 0};
    int start = w.GetBufferPosition();
    w.WriteColorTransform(zero);
    // The flags 1 and 0 (add terms, no multiply terms) and the width 1001 give 101001. With the
    // first two zero bits of the terms that is 10100100, or 0xA4. Terms that are all zero are
    // written out as well, not left out.
    EXPECT_EQ(From(start), (std::vector<BYTE>{0xA4, 0, 0, 0, 0, 0}));
    // From -255 to 255 a term fits in 9 signed bits, so the width need not be worked out from the
    // values.
    const short terms[4] = {-255, 255, 1, -1};
    start = w.GetBufferPosition();
    w.WriteColorTransform(terms);
    std::vector<BYTE> bytes = From(start);
    BitReader r(bytes.data(), bytes.size());
    EXPECT_EQ(r.U(1), 1u);
    EXPECT_EQ(r.U(1), 0u);
    EXPECT_EQ(r.U(4), 9u);
    for (short t : terms)
        EXPECT_EQ(r.S(9), t);
}

TEST_F(SwfWriter, ColoursFromTransparency)
{
    Begin();
    w.WriteRgb(RGB(1, 2, 3));
    // Transparency runs against alpha: 55 is written as 255 - 55 = 200. Values outside 0 to 255
    // are held at the ends, so -7 becomes fully opaque, 255, and 300 fully transparent, 0.
    w.WriteRgbaFromTransparency(RGB(10, 20, 30), 55);
    w.WriteRgbaFromTransparency(RGB(10, 20, 30), -7);
    w.WriteRgbaFromTransparency(RGB(10, 20, 30), 300);
    EXPECT_EQ(From(8), (std::vector<BYTE>{1, 2, 3, 10, 20, 30, 200, 10, 20, 30, 255, 10, 20, 30, 0}));
}

// A shape's gradient fill holds every band up to the version's limit (8
// before version 8, 15 from it); past it bands are merged away, the first
// and the last kept.
TEST_F(SwfWriter, GradientFillBandsUpToTheVersionsLimit)
{
    struct Case
    {
        int version;
        int bands;
        int written;
    };
    const Case cases[] = {{7, 1, 1}, {7, 2, 2}, {7, 8, 8}, {7, 9, 8}, {7, 20, 8}, {8, 15, 15}, {8, 16, 15}};
    for (const Case& c : cases) {
        Begin(c.version);
        SwfTweenFrame frame;
        frame.bounds = frame.box = RECT{0, 0, 100, 50};
        frame.gradient = SwfGradient();
        // Bands are spread evenly from 0 to 1, and the red part is the band's number counted from
        // 1, so the bands read back can be told apart. A single band gets position 0.0, since
        // dividing by the band count less one would divide by zero.
        for (int k = 0; k < c.bands; ++k)
            frame.gradient->bands.push_back({c.bands > 1 ? k / (c.bands - 1.0) : 0.0, RGB(k + 1, 0, 0), 0});
        w.WriteTweenShape(frame, FALSE, 1, 0, 0);
        const std::vector<BYTE> tag = From(8);

        BitReader r(tag.data(), tag.size());
        // The tag header is stored low byte first, while BitReader takes the most significant bit
        // first, so the two bytes are read separately and put together. The low byte is read in a
        // statement of its own because the order in which the two sides of the | would call the
        // reader is not fixed.
        const unsigned low = r.U(8);
        const unsigned header = low | r.U(8) << 8;
        ASSERT_EQ(header >> 6, static_cast<unsigned>(kTagDefineShape3)) << c.version << " " << c.bands;
        // A length field of 63 means that the real length follows in 32 bits. It is only stepped
        // over, since a tag with few bands is short and one with many bands is long.
        if ((header & 0x3F) == 0x3F)
            r.U(32);
        r.U(16); // the character
        // Skips the four sides by reading them as one field. It may be wider than 32 bits; the
        // value is thrown away and only the reader's position matters.
        r.U(4 * static_cast<int>(r.U(5))); // the bounds
        r.Align();
        ASSERT_EQ(r.U(8), 1u);    // one fill style
        ASSERT_EQ(r.U(8), 0x10u); // linear gradient
        // Scale and rotation each start with a flag and, when it is set, hold a 5-bit width and
        // two terms. The translation after them has no flag.
        for (int part = 0; part < 2; ++part)
            if (r.U(1))
                r.U(2 * static_cast<int>(r.U(5))); // scale, rotation
        r.U(2 * static_cast<int>(r.U(5)));         // translation
        r.Align();
        const int count = static_cast<int>(r.U(8));
        EXPECT_EQ(count, c.written) << c.version << " " << c.bands;
        std::vector<std::pair<unsigned, unsigned>> bands; // ratio and red
        for (int k = 0; k < count; ++k) {
            const unsigned ratio = r.U(8);
            bands.push_back({ratio, r.U(8)});
            // Green, blue and alpha are skipped: the red part already tells which band this is.
            r.U(24);
        }
        ASSERT_EQ(bands.size(), static_cast<size_t>(c.written));
        // The first band must still be there with ratio 0 and red 1, however many were merged.
        EXPECT_EQ(bands.front(), std::make_pair(0u, 1u)) << c.version << " " << c.bands;
        if (c.bands > 1) {
            // The last position, 1.0, becomes ratio 255, and its red part is the number of bands
            // put in. With 20 bands in version 7 that is red 20, though only 8 bands are written.
            EXPECT_EQ(bands.back(), std::make_pair(255u, static_cast<unsigned>(c.bands))) << c.version << " " << c.bands;
        }
        w.Close(TRUE);
    }
}

TEST_F(SwfWriter, TagHeadersShortAndLong)
{
    struct Case { int body; BOOL forceLong; int growth; };
    // A short header has 6 bits for the length, and 63 is taken as the mark of the long form. So
    // 62 is the longest short body, and a body of 63 bytes already gets the four extra length
    // bytes. An empty body gets them only when asked for.
    const Case cases[] = {{0, FALSE, 0}, {62, FALSE, 0}, {63, FALSE, 4}, {0, TRUE, 4}, {300, FALSE, 4}};
    Begin();
    for (const Case& c : cases) {
        const int start = w.GetBufferPosition();
        w.BeginTag(kTagDoAction);
        // Numbering the bytes shows whether the body is still whole and in order after the header
        // has grown. Past 255 the numbers wrap, which the cast to BYTE in the comparison follows.
        for (int i = 0; i < c.body; ++i)
            w.WriteU8(i + 1);
        // EndTag returns by how many bytes the header grew: 0 for the 2-byte form, 4 for the
        // 6-byte form.
        EXPECT_EQ(w.EndTag(c.forceLong), c.growth);
        std::vector<BYTE> bytes = From(start);
        const int header = bytes[0] | (bytes[1] << 8);
        EXPECT_EQ(header >> 6, kTagDoAction);
        if (c.growth == 0) {
            EXPECT_EQ(header & 63, c.body);
            ASSERT_EQ(static_cast<int>(bytes.size()), 2 + c.body);
        } else {
            EXPECT_EQ(header & 63, 63);
            EXPECT_EQ(bytes[2] | (bytes[3] << 8) | (bytes[4] << 16) | (bytes[5] << 24), c.body);
            ASSERT_EQ(static_cast<int>(bytes.size()), 6 + c.body);
        }
        const int bodyAt = c.growth ? 6 : 2;
        for (int i = 0; i < c.body; ++i)
            ASSERT_EQ(bytes[bodyAt + i], static_cast<BYTE>(i + 1));
    }
}

TEST_F(SwfWriter, NestedTagsOfAnActionScript3MovieAreAlwaysLong)
{
    for (int version : {8, 9}) {
        Begin(version);
        w.BeginTag(kTagDefineSprite);
        w.WriteU16(1);
        const int inner = w.GetBufferPosition();
        // ShowFrame has code 1 and no body. The short header is 1 * 64 = 0x40; the long one is 1 *
        // 64 + 63 = 0x7F, followed by a length of four zero bytes.
        w.BeginNestedTag(kTagShowFrame);
        w.EndNestedTag();
        // Copied while the sprite tag is still open, so that closing the outer tag has no part in
        // the bytes compared.
        std::vector<BYTE> bytes = From(inner);
        if (version > 8)
            EXPECT_EQ(bytes, (std::vector<BYTE>{0x7F, 0x00, 0, 0, 0, 0})) << version;
        else
            EXPECT_EQ(bytes, (std::vector<BYTE>{0x40, 0x00})) << version;
        w.EndTag(FALSE);
    }
}

TEST_F(SwfWriter, SmallTags)
{
    Begin(6);
    w.WriteShowFrame();
    w.WriteFrameLabel("a b");
    w.WriteEmptyTag51();
    w.WriteEndTag();
    // Each header is code * 64 + length, low byte first. The label is code 43 with 4 bytes, its
    // zero included: 2756, or 0x0AC4. Tag 51 holds four zero bytes: 3268, or 0x0CC4. The end tag
    // is two zero bytes.
    EXPECT_EQ(From(8), (std::vector<BYTE>{0x40, 0x00, 0xC4, 0x0A, 'a', ' ', 'b', 0, 0xC4, 0x0C, 0, 0,
                                          0, 0, 0x00, 0x00}));
}

TEST_F(SwfWriter, StringsByVersion)
{
    struct Case { int version; const char* text; std::vector<BYTE> bytes; };
    // Before version 6 the bytes go out as they are. From version 6 text that is valid UTF-8 is
    // kept, and a lone 0xE9, which is not, is turned into the two bytes of é. Converting valid
    // text again would spoil it.
    const Case cases[] = {
        {5, "\xE9", {0xE9, 0}},
        {6, "\xE9", {0xC3, 0xA9, 0}},
        {6, "\xC3\xA9", {0xC3, 0xA9, 0}},          // an é already in the code page
        {6, "A\xE2\x82\xAC", {'A', 0xE2, 0x82, 0xAC, 0}},
        {6, "\xF0\x9F\x98\x80", {0xF0, 0x9F, 0x98, 0x80, 0}},
        {4, "\xC3\xA9", {0xC3, 0xA9, 0}},
    };
    for (const Case& c : cases) {
        Begin(c.version);
        w.WriteString(c.text, TRUE);
        EXPECT_EQ(From(8), c.bytes) << c.version << " " << c.text;
        // The length leaves out the closing zero but counts the bytes as they are written for this
        // version: the single byte 0xE9 counts as 2 in version 6 and as 1 in version 5.
        EXPECT_EQ(w.GetStringLength(c.text), static_cast<int>(c.bytes.size()) - 1);
    }
}

TEST_F(SwfWriter, SeekRestoreAndMove)
{
    Begin();
    w.WriteU32(0x11223344);
    w.WriteBits(1, 1);
    // The position is saved with a bit field open. After the byte at offset 8 has been changed
    // from 0x44 to 0x99, the next bit joins the first one in the same byte: 11 padded gives 0xC0.
    // If only the byte position came back, the two bits would not end up side by side.
    w.SaveAndSeek(8);
    w.WriteU8(0x99);
    w.RestorePosition();
    w.WriteBits(1, 1);
    EXPECT_EQ(From(8), (std::vector<BYTE>{0x99, 0x33, 0x22, 0x11, 0xC0}));
    // The arguments are destination, source and count. The write position ends up behind the copy,
    // at 20 + 4 = 24.
    w.MoveBytes(20, 8, 4);
    EXPECT_EQ(w.GetBufferPosition(), 24);
    EXPECT_EQ(Bytes(20, 24), (std::vector<BYTE>{0x99, 0x33, 0x22, 0x11}));
    // Positions outside the buffer are never taken.
    w.Seek(-5);
    EXPECT_EQ(w.GetBufferPosition(), 0);
    // The source range would run 8 bytes past the end of the buffer, so nothing is moved and the
    // position stays at 0 instead of going to 10. No message is shown for this.
    w.MoveBytes(0, CExportSwf0::BufferSize - 2, 10);
    EXPECT_EQ(w.GetBufferPosition(), 0);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST_F(SwfWriter, FlushMovesHalfABufferAndKeepsTheAbsolutePosition)
{
    Begin();
    // Stops just below the threshold, so that the first Flush has to leave the buffer as it is.
    // The second loop then fills it byte by byte to exactly the threshold.
    while (w.GetBufferPosition() + 4 < CExportSwf0::FlushThreshold)
        w.WriteU32(0x01010101);
    w.Flush(FALSE);
    EXPECT_EQ(w.GetFlushCount(), 0);
    while (w.GetBufferPosition() < CExportSwf0::FlushThreshold)
        w.WriteU8(7);
    // The file position is the bytes already flushed plus the position in the buffer. A flush only
    // shifts bytes from one part to the other, so the sum must not change.
    const LONGLONG before = w.GetFilePosition();
    w.Flush(FALSE);
    EXPECT_EQ(w.GetFlushCount(), 1);
    EXPECT_EQ(w.GetBufferPosition(), 0);
    EXPECT_EQ(w.GetFilePosition(), before);
    EXPECT_EQ(w.GetBytesFlushed(), before);
    // This byte held the F of the signature before the flush. Bits are ORed into the buffer, so
    // old contents left here would mix with the next field.
    EXPECT_EQ(w.GetBuffer()[0], 0); // cleared for the bit writer
    const std::vector<BYTE>& flushed = w.GetFlushedBytes();
    ASSERT_EQ(static_cast<LONGLONG>(flushed.size()), before);
    EXPECT_EQ(std::string(flushed.begin(), flushed.begin() + 3), "FWS");
    EXPECT_EQ(flushed.back(), 7);
}

// The movie stays in memory until Finish: nothing is written to the
// temporary folder on the way, and a writer that never began writes nothing.
TEST_F(SwfWriter, OnlyFinishWritesAFile)
{
    const std::filesystem::path tempFolder = UserFolders::TempFolder().GetString();
    const auto entries = [&tempFolder] {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(tempFolder))
            names.push_back(entry.path());
        // A directory is listed in no fixed order, so the names are sorted before two listings are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    // A snapshot of the program's own temporary folder. The scratch folder made further down still
    // exists at the last comparison, so the test needs the two to lie in different places and
    // nobody else to write into the first one meanwhile.
    const std::vector<std::filesystem::path> before = entries();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_FALSE(w.Finish("never.swf"));
    EXPECT_FALSE(std::filesystem::exists("never.swf"));

    Begin();
    EXPECT_TRUE(w.IsOpen());
    // Flush(FALSE) does nothing until the buffer reaches the threshold, so this writes just enough
    // for one real flush.
    while (w.GetFlushCount() == 0) {
        w.WriteU32(0x01010101);
        w.Flush(FALSE);
    }
    EXPECT_EQ(entries(), before);
    swftest::ScratchFolder folder;
    ASSERT_TRUE(w.Finish(folder.File("out.swf").c_str()));
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(w.GetFlushedBytes().empty());
    EXPECT_EQ(entries(), before);
    // The finished movie is the single entry in its folder: nothing from the making of the file is
    // left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST_F(SwfWriter, TagWhoseHeaderWasFlushedIsLeftAlone)
{
    Begin();
    w.BeginTag(kTagDefineBitsJpeg2);
    // The tag's header goes out with this flush, and the buffer starts again at 0. The offset at
    // which the tag began now means nothing in the buffer.
    while (w.GetBufferPosition() < CExportSwf0::FlushThreshold)
        w.WriteU32(0xA5A5A5A5);
    w.Flush(FALSE);
    ASSERT_EQ(w.GetFlushCount(), 1);
    w.WriteU8(1);
    // A growth of 0 and an untouched buffer: had EndTag patched the header at its old offset, it
    // would have changed bytes that belong to the tag's body or lie beyond it.
    EXPECT_EQ(w.EndTag(FALSE), 0);
    EXPECT_EQ(From(0), (std::vector<BYTE>{1}));
}

TEST_F(SwfWriter, RecordsLargerThanTheBufferAreRefusedOnceWithoutOverrun)
{
    Begin();
    // Bytes flushed before the record are dropped with it.
    w.WriteU32(0x01010101);
    // TRUE flushes below the threshold too, here with only 12 bytes in the buffer: the 8 of the
    // file header and the 4 just written.
    w.Flush(TRUE);
    ASSERT_FALSE(w.GetFlushedBytes().empty());
    w.BeginTag(kTagDefineBinaryData);
    // A record of 4 MB written through every kind of primitive.
    for (int i = 0; i < 1000000; ++i) {
        w.WriteU32(0xFFFFFFFF);
        w.WriteBits(-1, 32);
        w.WriteU16(1);
        w.WriteS32(-1);
        w.WriteString("abc", TRUE);
        // Checked in each round, also in the one where the writer fails. The calls left in that
        // round still run, so the primitives have to hold the limit after the failure as well as
        // before it.
        ASSERT_LT(w.GetBufferPosition(), CExportSwf0::WriteLimit);
        if (w.HasFailed() && i > 10)
            break;
    }
    // Calls made after the failure change nothing and add no second message, so exporting code may
    // run on to its end and look at HasFailed or at the result of Finish.
    EXPECT_EQ(w.EndTag(FALSE), 0);
    w.WriteMatrix(std::vector<int>{65536, 0, 0, 65536, 1, 1}.data());
    EXPECT_TRUE(w.HasFailed());
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    // Compares the 41 characters up to the first carriage return; what the message says after that
    // is not checked here.
    EXPECT_EQ(qxtest::Messages().Last().Left(41), CString("Exceeded size of SWF 2 MB output buffer.\r"));
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(w.GetFlushedBytes().empty());
    swftest::ScratchFolder folder;
    EXPECT_FALSE(w.Finish(folder.File("out.swf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.swf")));
    EXPECT_EQ(qxtest::Messages().Count(), 1u);

    // The next file starts clean.
    Begin();
    EXPECT_FALSE(w.HasFailed());
    w.WriteU8(1);
    EXPECT_EQ(w.GetBufferPosition(), 9);
}

TEST_F(SwfWriter, FileAttributesAndMetadata)
{
    struct Case
    {
        DWORD flags;
        const char* title;
        const char* description;
        BOOL as3;
        DWORD written;
        const char* metadataPart; // null: no Metadata tag
    };
    // An ActionScript 3 movie adds 8 to the flags, and a title or a description adds 16, so 1 with
    // a title becomes 17. With both texts empty no Metadata tag follows. Carriage returns and line
    // feeds are taken out of the texts, while the space in "About it" stays.
    const Case cases[] = {
        {1, "", "", FALSE, 1, nullptr},
        {0, "", "", TRUE, 8, nullptr},
        {1, "My\r\nTitle", "", FALSE, 17, "<dc:title>MyTitle</dc:title><dc:description></dc:description>"},
        {0, "", "About\r\r\n it", FALSE, 16, "<dc:title></dc:title><dc:description>About it</dc:description>"},
    };
    for (const Case& c : cases) {
        Begin(8);
        w.WriteFileAttributes(c.flags, c.title, c.description, c.as3);
        std::vector<BYTE> bytes = From(8);
        ASSERT_GE(bytes.size(), 6u);
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), 69 * 64 + 4);
        EXPECT_EQ(static_cast<DWORD>(bytes[2] | (bytes[3] << 8)), c.written);
        if (!c.metadataPart) {
            EXPECT_EQ(bytes.size(), 6u);
            continue;
        }
        const int header = bytes[6] | (bytes[7] << 8);
        EXPECT_EQ(header >> 6, kTagMetadata);
        // The text starts at 12: 6 bytes of FileAttributes, then a Metadata header in its 6-byte
        // long form. Building the string this way needs the closing zero that ends the text in the
        // tag.
        std::string text(reinterpret_cast<const char*>(bytes.data()) + 12);
        EXPECT_NE(text.find(c.metadataPart), std::string::npos) << text;
        EXPECT_EQ(text.rfind("<rdf:RDF", 0), 0u);
    }
}

// A whole small movie written, finished and read back by the independent reader.
class SwfFile : public SwfWriter
{
protected:
    // Writes a two-frame movie of the given version; the frame count is
    // patched after the last frame.
    // With a file named, its bytes follow the filler as a DefineBinaryData,
    // whose header is patched once they are written.
    // How the filler of a long movie is written: as tags of the first
    // frame, as frames of their own, or as the frames of a clip.
    enum class Filler { kTags, kFrames, kClipFrames };

    // The movie's frame count: 2, and the filler's frames.
    int WriteMovie(int version, int extraBytes = 0, const std::string& binaryFile = {},
                   Filler filler = Filler::kTags)
    {
        Begin(version);
        w.WriteFrameRect(550, 400);
        w.WriteFixed8(12);
        w.WriteFrameCountPlaceholder(1);
        // These tags come only from version 8, so in older movies each later tag stands two places
        // further forward.
        if (version >= 8)
            w.WriteFileAttributes(1, "Title", "", FALSE);
        w.WriteSetBackgroundColor(RGB(0x10, 0x20, 0x30));
        w.BeginDefineShape3(1, 0, 0, 200, 200);
        w.WriteU8(0); // no fills
        w.WriteU8(0); // no lines
        // Zero bits for the fill index and zero for the line index, 4 bits each, which matches the
        // two empty style lists before it.
        w.WriteBits(0, 8);
        w.EndShapeTag();
        w.WritePlaceTransformed(1, 1, 40, 60, 65536, 65536, 0, 0, -20, 10, 0, 0, TRUE, 0);
        w.WriteShowFrame();
        // Filler tags, so that a long movie passes the flush threshold.
        const int fillerFrames = (extraBytes + 1005) / 1006;
        // The sprite's frame count goes into its header before the frames are written, so it has
        // to be worked out beforehand and agree with the loop below. The division rounds up: 1
        // extra byte gives 1 frame, 1007 give 2.
        if (filler == Filler::kClipFrames)
            w.BeginDefineSprite(3, fillerFrames);
        // One filler tag is 1006 bytes: a 6-byte long header, 1000 letters and a closing zero. The
        // step has to match this size, or the movie would not reach the length a test asks for.
        for (int written = 0; written < extraBytes; written += 1006) {
            w.BeginTag(kTagMetadata);
            for (int i = 0; i < 1000; ++i)
                w.WriteU8('x');
            w.WriteU8(0);
            w.EndTag(FALSE);
            if (filler == Filler::kTags)
                w.Flush(FALSE);
            else
                w.WriteShowFrame();
        }
        if (filler == Filler::kClipFrames)
            w.EndDefineSprite();
        // The shape has character 1, this data 2 and the clip 3, so no two definitions share a
        // number.
        if (!binaryFile.empty())
            w.WriteDefineBinaryData(2, binaryFile.c_str());
        w.WriteRemoveObject2(1);
        w.WriteShowFrame();
        // Frames inside the clip belong to the clip and do not count for the movie. With 2,000,000
        // extra bytes as frames there are 1989 of them and the movie has 1991; as clip frames the
        // movie still has 2.
        const int frames = 2 + (filler == Filler::kFrames ? fillerFrames : 0);
        // Replaces the placeholder of 1. In a long movie that byte has already left the buffer, so
        // the patch must reach flushed bytes as well.
        w.PatchFrameCount(frames);
        w.WriteEndTag();
        return frames;
    }

    // Each test gets its own folder, removed together with the fixture, so fixed names such as
    // movie.swf do not clash between tests.
    swftest::ScratchFolder folder;
};

TEST_F(SwfFile, PlainFileIsReadBackWithItsHeaderAndTags)
{
    WriteMovie(8);
    const std::string out = folder.File("movie.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));
    EXPECT_TRUE(w.GetFlushedBytes().empty());
    std::vector<BYTE> file = swftest::ReadAll(out);
    // What comes before the first tag is already 21 bytes: 8 of file header, 9 of RECT, 2 of frame
    // rate and 2 of frame count.
    ASSERT_GT(file.size(), 21u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "FWS");
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(file[4] | (file[5] << 8) | (file[6] << 16) | (file[7] << 24), static_cast<int>(file.size()));

    swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
    // The byte checks above need no outside program and have run by now; only the reading back is
    // skipped when the reader is missing.
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.Signature"), "FWS");
    EXPECT_EQ(read.Get("header.Version"), "8");
    // The frame size is a list, so the reader prints a value for each element and none under the
    // plain name.
    EXPECT_EQ(read.Get("header.FrameSize"), "<none>");
    EXPECT_EQ(read.Get("header.FrameSize[1]"), "11000");
    EXPECT_EQ(read.Get("header.FrameSize[3]"), "8000");
    // 12 frames a second as the raw 8.8 value: 12 * 256 = 3072.
    EXPECT_EQ(read.Get("header.FrameRate"), "3072");
    EXPECT_EQ(read.Get("header.FrameCount"), "2");
    EXPECT_EQ(read.Get("tags"), "8"); // the reader stops at End
    const char* const names[] = {"FileAttributes", "Metadata", "SetBackgroundColor", "DefineShape3",
                                 "PlaceObject2", "ShowFrame", "RemoveObject2", "ShowFrame"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(read.Get("tag[" + std::to_string(i) + "]"), std::string(names[i]) + "/" + names[i]) << i;
    // The movie was given the flag 1 and a title. The flag shows up as UseNetwork, and the title
    // has set HasMetadata.
    EXPECT_EQ(read.Get("tag[0].HasMetadata"), "1");
    EXPECT_EQ(read.Get("tag[0].UseNetwork"), "1");
    EXPECT_EQ(read.Get("tag[2].BackgroundColor[2]"), "48");
    EXPECT_EQ(read.Get("tag[3].ShapeId"), "1");
    EXPECT_EQ(read.Get("tag[4].CharacterId"), "1");
    EXPECT_EQ(read.Get("tag[4].Matrix.ScaleX"), "65536");
    EXPECT_EQ(read.Get("tag[4].Matrix.NScaleBits"), "18");
    EXPECT_EQ(read.Get("tag[4].Matrix.TranslateY"), "60");
    EXPECT_EQ(read.Get("tag[4].ColorTransform.HasMultTerms"), "0");
    EXPECT_EQ(read.Get("tag[4].ColorTransform.NBits"), "9");
    EXPECT_EQ(read.Get("tag[4].ColorTransform.RedAddTerm"), "10");
    EXPECT_EQ(read.Get("tag[6].Depth"), "1");
}

TEST_F(SwfFile, CompressedFileFromVersionSix)
{
    for (int version : {5, 6, 8}) {
        w.SetCompression(TRUE);
        WriteMovie(version);
        const std::string out = folder.File("movie" + std::to_string(version) + ".swf");
        ASSERT_TRUE(w.Finish(out.c_str()));
        std::vector<BYTE> file = swftest::ReadAll(out);
        ASSERT_GT(file.size(), 8u);
        const int length = file[4] | (file[5] << 8) | (file[6] << 16) | (file[7] << 24);
        EXPECT_EQ(file[3], version);
        // Compression is asked for here too, but a version 5 file stays plain, and its length
        // field is simply the size of the file.
        if (version == 5) {
            EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "FWS");
            EXPECT_EQ(length, static_cast<int>(file.size()));
            continue;
        }
        EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "CWS");
        std::vector<BYTE> body;
        // The first 8 bytes are never compressed, so the zlib data starts right behind them. The
        // length in the header is that of the expanded file: the expanded body plus these 8 bytes.
        ASSERT_EQ(ZlibInflate(file.data() + 8, static_cast<ULONG>(file.size() - 8), body, 1 << 24), ZLIB_OK);
        EXPECT_EQ(static_cast<int>(body.size()) + 8, length);

        swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("header.Signature"), "CWS");
        EXPECT_EQ(read.Get("header.FrameCount"), "2");
        // Without the two tags that version 8 adds at the front, the fifth tag of the version 6
        // movie is RemoveObject2 instead of PlaceObject2.
        EXPECT_EQ(read.Get("tag[4]"), version >= 8 ? "PlaceObject2/PlaceObject2" : "RemoveObject2/RemoveObject2");
    }
}

// The room a compressed file is read back and compressed in is kept from
// one file to the next: a file after a larger one, and a larger one after
// it, hold their own bytes only.
TEST_F(SwfFile, CompressedFilesOneAfterAnotherHoldTheirOwnBytes)
{
    // The order matters: a long file, the shortest, a middle one and then the longest, so kept
    // memory is met both larger and smaller than the new file needs.
    const int sizes[] = {CExportSwf0::FlushThreshold + 5000, 0, 40000, CExportSwf0::FlushThreshold * 2};
    for (int extra : sizes) {
        WriteMovie(8, extra);
        const std::string plain = folder.File("plain.swf");
        ASSERT_TRUE(w.Finish(plain.c_str()));
        w.SetCompression(TRUE);
        WriteMovie(8, extra);
        const std::string packed = folder.File("packed.swf");
        ASSERT_TRUE(w.Finish(packed.c_str()));
        // The same writer makes the next round's plain file, so compression has to be switched off
        // again.
        w.SetCompression(FALSE);

        const std::vector<BYTE> expected = swftest::ReadAll(plain);
        const std::vector<BYTE> file = swftest::ReadAll(packed);
        ASSERT_GT(file.size(), 8u) << extra;
        EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "CWS") << extra;
        // Bytes 3 to 7, the version and the uncompressed length, are the same in both files; of
        // the first 8 bytes only the signature differs.
        EXPECT_TRUE(std::equal(file.begin() + 3, file.begin() + 8, expected.begin() + 3)) << extra;
        std::vector<BYTE> body;
        ASSERT_EQ(ZlibInflate(file.data() + 8, static_cast<ULONG>(file.size() - 8), body, 1 << 26), ZLIB_OK);
        EXPECT_TRUE(body == std::vector<BYTE>(expected.begin() + 8, expected.end())) << extra;
    }
}

// Writers of different documents take up the memory of each other's files:
// a short file after another writer's long one holds only its own bytes.
TEST_F(SwfFile, AFileAfterAnotherWritersLongerFileHoldsOnlyItsOwnBytes)
{
    const auto writeShort = [](CExportSwf0& writer, BOOL bCompress, const std::string& path) {
        writer.SetCompression(bCompress);
        ASSERT_TRUE(writer.Begin(8));
        writer.WriteFrameRect(100, 100);
        writer.WriteFixed8(12);
        writer.WriteFrameCountPlaceholder(1);
        writer.WriteSetBackgroundColor(RGB(1, 2, 3));
        writer.WriteShowFrame();
        writer.WriteEndTag();
        ASSERT_TRUE(writer.Finish(path.c_str()));
    };
    for (const BOOL bCompress : {FALSE, TRUE}) {
        const std::string expected = folder.File("expected.swf");
        {
            // The block ends this writer's life before the long file is written, and the later
            // block does the same for next, so the writers follow one another and do not overlap.
            CExportSwf0 first;
            writeShort(first, bCompress, expected);
        }
        w.SetCompression(bCompress);
        WriteMovie(8, CExportSwf0::FlushThreshold + 5000);
        ASSERT_TRUE(w.Finish(folder.File("long.swf").c_str()));
        const std::string after = folder.File("after.swf");
        {
            CExportSwf0 next;
            writeShort(next, bCompress, after);
        }
        EXPECT_EQ(swftest::ReadAll(after), swftest::ReadAll(expected)) << bCompress;
    }
}

// A long compressed file's body is compressed in blocks on the cores as it
// is flushed, with the frame count patched at the end and a definition's
// header patched after its bytes went to the compressor: at any thread
// count the file is the same, its body expands to exactly the plain file's
// body, and the independent reader reads it. A body of one block at most
// keeps compress2's bytes.
TEST_F(SwfFile, LongCompressedFileIsTheSameAtAnyThreadCountAndExpandsToThePlainFile)
{
    const std::string binary = folder.File("data.bin");
    {
        std::vector<BYTE> bytes(3500000);
        unsigned seed = 3;
        // The same bytes on each run: values rise by one within stretches of 97, and each stretch
        // gets a new starting value. The data compresses, but is not one short pattern repeated
        // throughout.
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % 97 == 0)
                seed = seed * 1103515245u + 12345u;
            bytes[i] = static_cast<BYTE>(i % 97 + (seed >> 24));
        }
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a movie reads it.
        std::ofstream(binary, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    }
    // Frames of a compressed body go to the compressor a block at a time; a
    // clip's frames only with the whole clip (its header is patched at its
    // end).
    using Filler = SwfFile::Filler;
    struct Case { const char* name; int extra; bool bBinary; bool bBlocks; Filler filler; };
    const Case cases[] = {
        {"filler of 3 MB", 3000000, false, true, Filler::kTags},
        {"a definition patched after it was compressed", 600000, true, true, Filler::kTags},
        {"of one block at most", 120000, false, false, Filler::kTags},
        {"of two blocks", 200000, false, true, Filler::kTags},
        {"frames of 2 MB", 2000000, false, true, Filler::kFrames},
        {"a clip of 600 KB", 600000, false, true, Filler::kClipFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frames = WriteMovie(8, c.extra, c.bBinary ? binary : std::string(), c.filler);
        const std::string plainPath = folder.File("plain.swf");
        ASSERT_TRUE(w.Finish(plainPath.c_str()));
        const std::vector<BYTE> plain = swftest::ReadAll(plainPath);
        ASSERT_GT(plain.size(), 8u);
        const std::vector<BYTE> plainBody(plain.begin() + 8, plain.end());
        // Ties the table to the real block size: should that size change, the case fails here
        // instead of quietly testing the other way of compressing.
        ASSERT_EQ(plainBody.size() > kZlibBlockSize, c.bBlocks);

        std::vector<BYTE> first;
        // The first round stores its file and the later ones are compared with it, so the order in
        // which threads finish must not show in the bytes.
        for (const int threads : {1, 2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            w.SetCompression(TRUE);
            w.SetCompressionThreads(threads);
            WriteMovie(8, c.extra, c.bBinary ? binary : std::string(), c.filler);
            const std::string packedPath = folder.File("packed.swf");
            ASSERT_TRUE(w.Finish(packedPath.c_str()));
            w.SetCompression(FALSE);
            // Puts the thread count back to 0 along with compression, so the next case writes its
            // plain file with the same settings as the first.
            w.SetCompressionThreads(0);
            const std::vector<BYTE> file = swftest::ReadAll(packedPath);
            ASSERT_GT(file.size(), 8u);
            EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "CWS");
            EXPECT_TRUE(std::equal(file.begin() + 3, file.begin() + 8, plain.begin() + 3));
            std::vector<BYTE> body;
            ASSERT_EQ(ZlibInflate(file.data() + 8, static_cast<ULONG>(file.size() - 8), body, 1 << 26), ZLIB_OK);
            EXPECT_TRUE(body == plainBody);
            if (first.empty())
                first = file;
            else
                EXPECT_TRUE(file == first);
        }
        // The body as compress2 makes it, or in blocks.
        std::vector<BYTE> expected(plainBody.size() + plainBody.size() / 50 + 64);
        // Goes in as the room available and comes back as the bytes used, hence the resize below.
        // The room is larger than the body because compressing can make data longer.
        ULONG length = static_cast<ULONG>(expected.size());
        ASSERT_EQ(c.bBlocks ? ZlibCompressInBlocks(expected.data(), &length, plainBody.data(), plainBody.size(), 9, 3)
                            : ZlibCompress2(expected.data(), &length, plainBody.data(),
                                            static_cast<ULONG>(plainBody.size()), 9),
                  ZLIB_OK);
        expected.resize(length);
        // With both ends given for each range, a difference in length counts as a difference too.
        EXPECT_TRUE(std::equal(first.begin() + 8, first.end(), expected.begin(), expected.end()));

        swftest::ReaderResult read = swftest::ReadWithIndependentReader(folder.File("packed.swf"));
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("header.Signature"), "CWS");
        EXPECT_EQ(read.Get("header.FrameCount"), std::to_string(frames));
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST_F(SwfFile, FrameCountPatchedAfterAFlushGoesIntoTheFile)
{
    WriteMovie(8, CExportSwf0::FlushThreshold + 5000);
    // Makes sure the movie was long enough: without a flush the count would still be in the
    // buffer, and the test would show nothing about patching flushed bytes.
    EXPECT_GE(w.GetFlushCount(), 1);
    const std::string out = folder.File("long.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));
    std::vector<BYTE> file = swftest::ReadAll(out);
    EXPECT_EQ(file[4] | (file[5] << 8) | (file[6] << 16) | (file[7] << 24), static_cast<int>(file.size()));
    // 8 header bytes, a 9-byte RECT (5 + 4 × 15 bits), the rate, then the count.
    EXPECT_EQ(file[8 + 9 + 2], 2);
    EXPECT_EQ(file[8 + 9 + 3], 0);
    swftest::ReaderResult read = swftest::ReadWithIndependentReader(out);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.FrameCount"), "2");
}

TEST_F(SwfFile, UnwritableDestinationIsReportedAndNeverSuccess)
{
    for (BOOL compress : {FALSE, TRUE}) {
        // Messages of the first round would otherwise be counted in the second, where exactly one
        // is expected.
        qxtest::Messages().Clear();
        w.SetCompression(compress);
        WriteMovie(8);
        // The folder in this path is not created, so opening the file has to fail, whatever rights
        // the test runs with.
        const std::string out = folder.File("missing-folder/movie.swf");
        EXPECT_FALSE(w.Finish(out.c_str()));
        EXPECT_FALSE(std::filesystem::exists(out));
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        // Compressed or written whole, the message names the file and says why.
        EXPECT_EQ(qxtest::Messages().Last(), CString("Can't create ") + out.c_str()
                                                 + "\r\n\r\nAll or part of the path is invalid (No such file or directory).");
    }
}

TEST_F(SwfFile, LargeFileIsWrittenAndThenReported)
{
    // The filler is rounded up to whole tags: 4971 of them make 5,000,826 bytes, enough to pass
    // the 5,000,000 checked below.
    WriteMovie(8, 5000001);
    const std::string out = folder.File("big.swf");
    ASSERT_TRUE(w.Finish(out.c_str()));
    EXPECT_GT(std::filesystem::file_size(out), 5000000u);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    // The mask picks the icon out of the message type, so the buttons do not matter. An
    // information icon and a TRUE result show that this is a notice about a finished file, not a
    // failure.
    EXPECT_EQ(qxtest::Messages().Messages()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(qxtest::Messages().Last().Left(38), CString("The swf file size is greater than 5 MB"));
}

TEST(SwfFileExceptionText, CausesAndTheirTexts)
{
    struct Case { int cause; const char* text; };
    const Case cases[] = {{0, ""}, {2, "The file could not be located."}, {13, "The disk is full."},
                          {14, "The end of file was reached."}, {15, ""}};
    for (const Case& c : cases) {
        CString message = "x ";
        // The text is added to what the message already holds, so "x " must stay in front. Causes
        // without a text, 0 and 15 here, leave the message as it was.
        CExportSwf0::FileExceptionText(c.cause, message);
        EXPECT_EQ(message, CString("x ") + c.text);
    }
}

TEST(SwfFirstPass, BeginResetsAndWritesNothing)
{
    CExportSwf1stPass pass;
    // Version 9 is what makes this an ActionScript 3 movie.
    EXPECT_TRUE(pass.Begin(9));
    EXPECT_TRUE(pass.IsActionScript3());
    pass.WriteU32(5);
    pass.BeginTag(kTagShowFrame);
    // Asked for the long form, the real writer returns 4 even for an empty tag. This one has no
    // header to grow and returns 0.
    EXPECT_EQ(pass.EndTag(TRUE), 0);
    // Not even the 8 bytes of the file header count: the position stays 0 after Begin, a 32-bit
    // value and a tag.
    EXPECT_EQ(pass.GetFilePosition(), 0);
    EXPECT_TRUE(pass.Finish("unused.swf"));
}

} // namespace
