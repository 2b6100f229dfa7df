// DefineButton2 made of character ids, single button records and the white
// rectangle of a hit area, read back by the independent reader; and the
// bytes where the reader cannot tell (an omitted scale, the short header).
#include "swf/ExportSwf.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

swftest::ReaderResult WriteAndRead(const std::function<void(CExportSwf0&)>& body)
{
    swftest::ScratchFolder folder;
    CExportSwf0 w;
    EXPECT_TRUE(w.Begin(8));
    w.WriteFrameRect(200, 200);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    w.WriteSetBackgroundColor(RGB(255, 255, 255));
    body(w);
    w.WriteShowFrame();
    w.PatchFrameCount(1);
    w.WriteEndTag();
    const std::string out = folder.File("buttons.swf");
    EXPECT_TRUE(w.Finish(out.c_str()));
    return swftest::ReadWithIndependentReader(out);
}

// The button's actions, as its callers append them: one last condition
// (on release) holding only ActionEnd; then the end of the tag.
void EndWithRelease(CExportSwf0& w)
{
    w.WriteU16(0);
    w.WriteU16(0x0008);
    w.WriteU8(0);
    w.EndTagShort();
}

// A RECT field as the reader gives it: the bits of the value in the
// record's field width, read unsigned.
std::string RectField(int value, std::initializer_list<int> all)
{
    int bits = 0;
    for (int v : all)
        bits = std::max(bits, CExportSwf0::BitsForSigned(v));
    return std::to_string(value & ((1 << bits) - 1));
}

// A signed bit field that the reader gives as its unsigned bits.
int Signed(const swftest::ReaderResult& read, const std::string& key, const std::string& bitsKey)
{
    const long long value = std::stoll(read.Get(key));
    const int bits = std::stoi(read.Get(bitsKey));
    return static_cast<int>(value >= (1LL << (bits - 1)) ? value - (1LL << bits) : value);
}

// The state flags of a record as the reader splits them.
int StateFlags(const swftest::ReaderResult& read, const std::string& record)
{
    return std::stoi(read.Get(record + ".ButtonStateUp")) | std::stoi(read.Get(record + ".ButtonStateOver")) << 1
           | std::stoi(read.Get(record + ".ButtonStateDown")) << 2
           | std::stoi(read.Get(record + ".ButtonStateHitTest")) << 3;
}

// States without a character of their own show the up character: its
// record carries their flags.
TEST(ButtonTags, AbsentStatesMergeIntoTheUpRecord)
{
    struct Case { int over, down, hit; std::vector<int> flags; std::vector<int> ids; };
    const Case cases[] = {
        {0, 0, 0, {15}, {1}},
        {2, 0, 0, {13, 2}, {1, 2}},
        {0, 3, 4, {3, 4, 8}, {1, 3, 4}},
        {2, 3, 4, {1, 2, 4, 8}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const swftest::ReaderResult read = WriteAndRead([&](CExportSwf0& w) {
            for (int id = 1; id <= 4; ++id)
                w.WriteHitRectShape(id, 0, 10, 0, 10);
            w.WriteButtonFromIds(9, 1, c.over, c.down, c.hit, 3, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0);
            EndWithRelease(w);
        });
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        const std::string button = "tag[5]";
        ASSERT_EQ(read.Get(button), "DefineButton2/DefineButton2");
        EXPECT_EQ(read.Get(button + ".ButtonId"), "9");
        ASSERT_EQ(read.Get(button + ".Characters.count"), std::to_string(c.flags.size()));
        for (size_t r = 0; r < c.flags.size(); ++r) {
            const std::string record = button + ".Characters[" + std::to_string(r) + "]";
            EXPECT_EQ(StateFlags(read, record), c.flags[r]) << r;
            EXPECT_EQ(read.Get(record + ".CharacterId"), std::to_string(c.ids[r]));
            EXPECT_EQ(read.Get(record + ".PlaceDepth"), "3");
        }
    }
}

// The over and down records carry their factors and translations, the hit
// record its whole-pixel translation; the up record stands at the origin
// without scale terms. ActionOffset points past the records.
TEST(ButtonTags, StateMatricesAndActionOffset)
{
    int start = 0, end = 0;
    const swftest::ReaderResult read = WriteAndRead([&](CExportSwf0& w) {
        for (int id = 1; id <= 4; ++id)
            w.WriteHitRectShape(id, 0, 10, 0, 10);
        start = w.GetBufferPosition();
        w.WriteButtonFromIds(9, 1, 2, 3, 4, 1, 2.5, -1.0, 0.0, 3.0, 1.5, 0.5, 0.25, -0.25, 1.0, 1.0, 0.0, 0.0, 7, -2);
        end = w.GetBufferPosition();
        EndWithRelease(w);
    });
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const std::string b = "tag[5].Characters";
    EXPECT_EQ(read.Get(b + "[0].PlaceMatrix.HasScale"), "0");
    EXPECT_EQ(read.Get(b + "[0].PlaceMatrix.HasRotate"), "0");
    struct Row { int record; int sx, sy, r0, r1, tx, ty; };
    const Row rows[] = {
        {1, 98304, 32768, 16384, -16384, 50, -20},
        {2, 65536, 65536, 0, 0, 0, 60},
    };
    for (const Row& row : rows) {
        const std::string m = b + "[" + std::to_string(row.record) + "].PlaceMatrix.";
        EXPECT_EQ(read.Get(m + "HasScale"), "1");
        EXPECT_EQ(Signed(read, m + "ScaleX", m + "NScaleBits"), row.sx);
        EXPECT_EQ(Signed(read, m + "ScaleY", m + "NScaleBits"), row.sy);
        if (row.r0 || row.r1) {
            EXPECT_EQ(Signed(read, m + "RotateSkew0", m + "NRotateBits"), row.r0);
            EXPECT_EQ(Signed(read, m + "RotateSkew1", m + "NRotateBits"), row.r1);
        } else {
            EXPECT_EQ(read.Get(m + "HasRotate"), "0");
        }
        EXPECT_EQ(Signed(read, m + "TranslateX", m + "NTranslateBits"), row.tx);
        EXPECT_EQ(Signed(read, m + "TranslateY", m + "NTranslateBits"), row.ty);
    }
    const std::string hit = b + "[3].PlaceMatrix.";
    EXPECT_EQ(read.Get(hit + "HasScale"), "0");
    EXPECT_EQ(Signed(read, hit + "TranslateX", hit + "NTranslateBits"), 140);
    EXPECT_EQ(Signed(read, hit + "TranslateY", hit + "NTranslateBits"), -40);
    // From the ActionOffset field (after the tag header, id and flags) to
    // the end of the records.
    EXPECT_EQ(read.Get("tag[5].ActionOffset"), std::to_string(end - (start + 2 + 2 + 1)));
}

TEST(ButtonTags, ButtonRecordWritesScaleOneAndAddTerms)
{
    struct Case { int red, green, blue, alpha; std::vector<BYTE> bytes; };
    const Case cases[] = {
        // flags 2, id 5, depth 3; HasScale 1, 18 bits of 65536 twice, no
        // rotation, 1-bit zero translation; the empty colour transform.
        {0, 0, 0, 0, {0x02, 0x05, 0x00, 0x03, 0x00, 0xC9, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00, 0x04}},
        // Add terms only, 9 bits each: 10, -5, 0, -128.
        {10, -5, 0, -128, {0x02, 0x05, 0x00, 0x03, 0x00, 0xC9, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00, 0xA4, 0x15, 0xFB,
                           0x00, 0x60, 0x00}},
    };
    for (const Case& c : cases) {
        CExportSwf0 w;
        ASSERT_TRUE(w.Begin(8));
        const int start = w.GetBufferPosition();
        w.WriteButtonRecord(2, 5, 3, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, c.red, c.green, c.blue, c.alpha);
        w.CheckCapacity();
        EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()), c.bytes) << c.red;
        w.Close(TRUE);
    }
}

// The hit rectangle: a white filled box with 50 twips of margin in its
// bounds and a line style that no edge uses.
TEST(ButtonTags, HitRectangle)
{
    struct Case { int left, right, top, bottom; };
    for (const Case c : {Case{0, 10, 0, 10}, Case{-6, 6, -3, 9}}) {
        const swftest::ReaderResult read = WriteAndRead([&](CExportSwf0& w) {
            w.WriteHitRectShape(1, c.left, c.right, c.top, c.bottom, 4000, 4000);
        });
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        const std::string s = "tag[1].";
        ASSERT_EQ(read.Get("tag[1]"), "DefineShape3/DefineShape3");
        const int bounds[4] = {c.left * 20 - 50, c.right * 20 + 50, c.top * 20 - 50, c.bottom * 20 + 50};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(read.Get(s + "ShapeBounds[" + std::to_string(k) + "]"),
                      RectField(bounds[k], {bounds[0], bounds[1], bounds[2], bounds[3]}))
                << k;
        const std::string fill = s + "Shapes.FillStyles.FillStyles[0].";
        EXPECT_EQ(read.Get(fill + "FillStyleType"), "0");
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(read.Get(fill + "Color[" + std::to_string(k) + "]"), "255");
        EXPECT_EQ(read.Get(s + "Shapes.LineStyles.LineStyles[0].Width"), "20");
        // Move to the top-left corner, then four edges around the box.
        const std::string records = s + "Shapes.ShapeRecords";
        ASSERT_EQ(read.Get(records + ".count"), "5");
        EXPECT_EQ(Signed(read, records + "[0].MoveDeltaX", records + "[0].MoveBits"), c.left * 20);
        EXPECT_EQ(Signed(read, records + "[0].MoveDeltaY", records + "[0].MoveBits"), c.top * 20);
        EXPECT_EQ(read.Get(records + "[0].StateLineStyle"), "0");
        EXPECT_EQ(read.Get(records + "[0].FillStyle1"), "1");
        const int w = (c.right - c.left) * 20, h = (c.bottom - c.top) * 20;
        const int dx[4] = {w, 0, -w, 0}, dy[4] = {0, h, 0, -h};
        for (int e = 0; e < 4; ++e) {
            const std::string r = records + "[" + std::to_string(e + 1) + "].";
            const int bits = std::stoi(read.Get(r + "NumBits")) + 2;
            const auto field = [&](const std::string& name) {
                const std::string v = read.Get(r + name);
                if (v == "<none>")
                    return 0;
                const long long u = std::stoll(v);
                return static_cast<int>(u >= (1LL << (bits - 1)) ? u - (1LL << bits) : u);
            };
            EXPECT_EQ(field("DeltaX"), dx[e]) << e;
            EXPECT_EQ(field("DeltaY"), dy[e]) << e;
        }
    }
}

} // namespace
