// The FILTER records of a PlaceObject3's filter list, encoded from their
// plain values: one table of {name, record, bytes} over the eight kinds,
// with the flag bytes split at their fields, the count limit of the
// gradient kinds, and a filter list of every kind read back by the
// independent reader.
#include "swf/SwfFilterRecords.h"

#include "swf/ExportSwf.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfShapeData.h"
#include "swf/SwfTagCodes.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> Encoded(const SwfFilter& filter)
{
    CExportSwf0 w;
    EXPECT_TRUE(w.Begin(8));
    const int start = w.GetBufferPosition();
    QxWriteSwfFilter(w, filter);
    w.CheckCapacity();
    std::vector<BYTE> bytes(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition());
    w.Close(TRUE);
    return bytes;
}

struct FilterCase
{
    const char* name;
    SwfFilter input;
    std::vector<BYTE> bytes;
};

// 45 degrees as the filters give it: 0.785398163 radians.
constexpr double kFortyFiveDegrees = 45 * 3.141592653 / 180.0;

std::vector<FilterCase> Cases()
{
    // Blurs, angle, distance, strength in percent; inner, knockout,
    // composite source, passes.
    SwfDropShadowFilter shadow;   // a new drop shadow's values
    shadow.color = {0, 0, 0, 0x7F};
    shadow.shadow = {5, 5, kFortyFiveDegrees, 3, 100, {false, false, true, 1}};

    SwfDropShadowFilter inner;
    inner.color = {0x12, 0x34, 0x56, 0xC8};
    inner.shadow = {17.25, 0, 0.5, -1.5, 250, {true, true, false, 3}};

    SwfDropShadowFilter held;     // past the range of 16.16 FIXED, and 33 passes
    held.shadow = {1e10, -1e10, 0.0, -0.00001, 1000, {false, false, true, 33}};

    SwfGlowFilter glow;
    glow.color = {0xFF, 0, 0, 0x7F};
    glow.blurX = glow.blurY = 5;
    glow.flags = {false, false, true, 1};

    SwfGlowFilter innerGlow;
    innerGlow.color = {0xAB, 0xCD, 0xEF, 0x1E};
    innerGlow.blurX = 9;
    innerGlow.blurY = 0.5;
    innerGlow.strengthPercent = 7;
    innerGlow.flags = {true, true, true, 3};

    SwfBevelFilter bevel;         // a new bevel's values
    bevel.highlight = {0xF9, 0xF9, 0xF9, 0xFF};
    bevel.shadowColor = {0x33, 0x33, 0x33, 0xFF};
    bevel.shadow = {5, 5, kFortyFiveDegrees, 5, 100, {true, false, true, 1}};

    SwfBevelFilter full = bevel;  // on top, three passes: the passes take 4 bits
    full.shadow.flags = {false, true, true, 3};
    full.onTop = true;

    SwfGradientFilter glowBands;
    glowBands.stops = {{{0xFF, 0xFF, 0xFF, 0xFF}, 0}, {{0, 0, 0, 0}, 255}};
    glowBands.shadow = {5, 5, 0, 5, 100, {false, false, true, 1}};

    SwfGradientFilter bevelBands;
    bevelBands.bevel = true;
    bevelBands.stops = {{{0xFF, 0xFF, 0xFF, 0}, 0}, {{0, 0, 0xFF, 0xFF}, 128}, {{0, 0, 0, 0}, 255 + 256}};
    bevelBands.shadow = {0.25, 0, 0.5, -3, 55, {false, true, true, 3}};
    bevelBands.onTop = true;

    SwfConvolutionFilter kernel;  // the 3 x 3 identity with a bias
    kernel.bias = -100;
    kernel.matrix = {0, 0, 0, 0, 1, 0, 0, 0, 0};

    SwfConvolutionFilter shortKernel;
    shortKernel.columns = 2;
    shortKernel.rows = 1;
    shortKernel.divisor = 2;
    shortKernel.bias = 0.5;
    shortKernel.matrix = {-1};
    shortKernel.defaultColor = {1, 2, 3, 4};
    shortKernel.clamp = true;
    shortKernel.preserveAlpha = false;

    SwfColorMatrixFilter matrix;
    matrix.matrix = {2, 0, 0, 0, 255, 0, 1, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, -1, 0};

    return {
        {"drop shadow", shadow,
         {0x00,                                 // FilterID
          0x00, 0x00, 0x00, 0x7F,               // colour RGBA
          0x00, 0x00, 0x05, 0x00,               // blur x 5.0
          0x00, 0x00, 0x05, 0x00,               // blur y
          0x0F, 0xC9, 0x00, 0x00,               // angle 0.785398
          0x00, 0x00, 0x03, 0x00,               // distance 3.0
          0x00, 0x01,                           // strength 1.0 (8.8)
          0b0'0'1'00001}},                      // inner, knockout, composite source, passes
        {"inner drop shadow without its source", inner,
         {0x00,
          0x12, 0x34, 0x56, 0xC8,
          0x00, 0x40, 0x11, 0x00,               // 17.25
          0x00, 0x00, 0x00, 0x00,
          0x00, 0x80, 0x00, 0x00,               // 0.5
          0x00, 0x80, 0xFE, 0xFF,               // -1.5
          0x80, 0x02,                           // 250 % x 2.56 = 640
          0b1'1'0'00011}},
        {"drop shadow past the fixed range", held,
         {0x00,
          0x00, 0x00, 0x00, 0xFF,
          0xFF, 0xFF, 0xFF, 0x7F,               // held at 2^31 - 1
          0x01, 0x00, 0x00, 0x80,               // -(2^31 - 1)
          0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00,               // -0.00001 truncates to 0
          0x00, 0x0A,                           // 1000 % = 10.0
          0b0'0'1'00001}},                      // 33 passes keep their low 5 bits
        {"blur", SwfBlurFilter{5, 5, 1},
         {0x01,
          0x00, 0x00, 0x05, 0x00,               // blur x
          0x00, 0x00, 0x05, 0x00,               // blur y
          0b00001'000}},                        // passes, reserved
        {"blur of three passes", SwfBlurFilter{255, 0.25, 3},
         {0x01,
          0x00, 0x00, 0xFF, 0x00,
          0x00, 0x40, 0x00, 0x00,
          0b00011'000}},
        {"glow", glow,
         {0x02,
          0xFF, 0x00, 0x00, 0x7F,               // colour RGBA
          0x00, 0x00, 0x05, 0x00,               // blur x
          0x00, 0x00, 0x05, 0x00,               // blur y
          0x00, 0x01,                           // strength
          0b0'0'1'00001}},                      // inner, knockout, composite source, passes
        {"inner knockout glow", innerGlow,
         {0x02,
          0xAB, 0xCD, 0xEF, 0x1E,
          0x00, 0x00, 0x09, 0x00,
          0x00, 0x80, 0x00, 0x00,
          0x11, 0x00,                           // 7 % x 2.56 = 17.92, truncated
          0b1'1'1'00011}},
        {"bevel", bevel,
         {0x03,
          0xF9, 0xF9, 0xF9, 0xFF,               // highlight RGBA
          0x33, 0x33, 0x33, 0xFF,               // shadow RGBA
          0x00, 0x00, 0x05, 0x00,               // blur x
          0x00, 0x00, 0x05, 0x00,               // blur y
          0x0F, 0xC9, 0x00, 0x00,               // angle
          0x00, 0x00, 0x05, 0x00,               // distance
          0x00, 0x01,                           // strength
          0b1'0'1'0'0001}},                     // inner, knockout, composite source, on top, passes
        {"full bevel", full,
         {0x03,
          0xF9, 0xF9, 0xF9, 0xFF,
          0x33, 0x33, 0x33, 0xFF,
          0x00, 0x00, 0x05, 0x00,
          0x00, 0x00, 0x05, 0x00,
          0x0F, 0xC9, 0x00, 0x00,
          0x00, 0x00, 0x05, 0x00,
          0x00, 0x01,
          0b0'1'1'1'0011}},
        {"gradient glow", glowBands,
         {0x04,                                 // FilterID
          0x02,                                 // colours
          0xFF, 0xFF, 0xFF, 0xFF,               // colour 1 RGBA
          0x00, 0x00, 0x00, 0x00,               // colour 2
          0x00, 0xFF,                           // ratios
          0x00, 0x00, 0x05, 0x00,               // blur x
          0x00, 0x00, 0x05, 0x00,               // blur y
          0x00, 0x00, 0x00, 0x00,               // angle
          0x00, 0x00, 0x05, 0x00,               // distance
          0x00, 0x01,                           // strength
          0b0'0'1'0'0001}},                     // inner, knockout, composite source, on top, passes
        {"gradient bevel", bevelBands,
         {0x07,
          0x03,
          0xFF, 0xFF, 0xFF, 0x00,
          0x00, 0x00, 0xFF, 0xFF,
          0x00, 0x00, 0x00, 0x00,
          0x00, 0x80, 0xFF,                     // a ratio keeps its low byte
          0x00, 0x40, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00,
          0x00, 0x80, 0x00, 0x00,
          0x00, 0x00, 0xFD, 0xFF,               // -3.0
          0x8C, 0x00,                           // 55 % x 2.56 = 140.8
          0b0'1'1'1'0011}},
        {"convolution", kernel,
         {0x05,                                 // FilterID
          0x03, 0x03,                           // columns, rows
          0x00, 0x00, 0x80, 0x3F,               // divisor 1.0f
          0x00, 0x00, 0xC8, 0xC2,               // bias -100.0f
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00,               // default colour RGBA
          0b000000'0'1}},                       // reserved, clamp, preserve alpha
        {"convolution short of its cells", shortKernel,
         {0x05,
          0x02, 0x01,
          0x00, 0x00, 0x00, 0x40,               // 2.0f
          0x00, 0x00, 0x00, 0x3F,               // 0.5f
          0x00, 0x00, 0x80, 0xBF,               // -1.0f
          0x00, 0x00, 0x00, 0x00,               // the missing cell
          0x01, 0x02, 0x03, 0x04,
          0b000000'1'0}},
        {"colour matrix", matrix,
         {0x06,                                 // FilterID, then 20 floats row by row
          0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x7F, 0x43,               // red: 2.0 x red + 255
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00,               // green: 1.0 x green
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00,               // blue: 0.5 x blue
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xBF,
          0x00, 0x00, 0x00, 0x00}},             // alpha: -1.0 x alpha
    };
}

TEST(SwfFilterRecords, EachRecordIsWrittenFromItsValues)
{
    for (const FilterCase& c : Cases()) {
        EXPECT_EQ(Encoded(c.input), c.bytes) << c.name;
        EXPECT_EQ(QxFilterIdOf(c.input), c.bytes[0]) << c.name;
    }
}

// The gradient kinds count their colours in one byte: past 255 the rest
// are left out, colours and ratios alike.
TEST(SwfFilterRecords, AGradientWritesAtMost255Colours)
{
    SwfGradientFilter many;
    for (int i = 0; i < 300; ++i)
        many.stops.push_back({{static_cast<BYTE>(i), 0, 0, 0xFF}, i});
    const std::vector<BYTE> bytes = Encoded(many);
    // FilterID, count, 255 colours and ratios, four FIXED, strength, flags.
    ASSERT_EQ(bytes.size(), 2u + 255 * 5 + 16 + 2 + 1);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2 + 254 * 4], 254) << "the last colour written";
    EXPECT_EQ(bytes[2 + 255 * 4 + 254], 254) << "the last ratio written";
}

// A PlaceObject3 whose list holds every case, read back by the independent
// reader's own filter readers.
TEST(SwfFilterRecords, TheIndependentReaderReadsAListOfEveryKind)
{
    const std::vector<FilterCase> cases = Cases();
    swftest::ScratchFolder folder;
    const std::string path = folder.File("filters.swf");
    CExportSwf0 w;
    ASSERT_TRUE(w.Begin(8));
    w.WriteFrameRect(100, 100);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    SwfPlacementExtras extras;
    extras.filterCount = static_cast<int>(cases.size());
    extras.writeFilter = [&cases](CExportSwf0& x, int i, double) {
        QxWriteSwfFilter(x, cases[static_cast<size_t>(i)].input);
    };
    w.BeginTag(kTagPlaceObject3);
    w.WriteU16(kPlaceHasFilterList | kPlaceHasCharacter);
    w.WriteU16(1);               // depth
    w.WriteU16(1);               // character
    w.WriteFilterList(extras);
    w.EndTag(FALSE);
    w.WriteShowFrame();
    w.PatchFrameCount(1);
    w.WriteEndTag();
    ASSERT_TRUE(w.Finish(path.c_str()));

    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    int place = -1;
    for (int i = 0; i < std::stoi(read.Get("tags")); ++i)
        if (read.Get("tag[" + std::to_string(i) + "]").rfind("PlaceObject3", 0) == 0)
            place = i;
    ASSERT_GE(place, 0);
    const std::string list = "tag[" + std::to_string(place) + "].SurfaceFilterList.";
    EXPECT_EQ(read.Get(list + "NumberOfFilters"), std::to_string(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(read.Get(list + "Filter[" + std::to_string(i) + "].FilterId"),
                  std::to_string(QxFilterIdOf(cases[i].input)))
            << cases[i].name;
    // A field behind every variable-length part: after the bands and after the kernel.
    EXPECT_EQ(read.Get(list + "Filter[10].GradientBevelFilter.Passes"), "3");
    EXPECT_EQ(read.Get(list + "Filter[12].ConvolutionFilter.Clamp"), "1");
    EXPECT_EQ(read.Get(list + "Filter[13].ColorMatrixFilter.Matrix[4]"), "255.0");
}

} // namespace
