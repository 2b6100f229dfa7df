// The native filters: spreads evaluated over the object's life, the FILTER
// records they write, their project records and the band text of the
// gradient filters.
#include "effects/filters/NativeFilters.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "app/ZivApp.h"
#include "app/AppLists.h"
#include "../file/ProjectFixtures.h"
#include "support/EffectRecordText.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;

// The bytes a call writes.
std::vector<int> Bytes(const std::function<void(CExportSwf0&)>& write)
{
    // The start is taken after Begin, so anything Begin itself puts in the buffer is left out of
    // the result. The bytes become ints so that they compare with plain lists and print as
    // numbers.
    CExportSwf0 w;
    EXPECT_TRUE(w.Begin(8));
    const int start = w.GetBufferPosition();
    write(w);
    std::vector<int> bytes;
    for (int i = start; i < w.GetBufferPosition(); ++i)
        bytes.push_back(w.GetBuffer()[i]);
    return bytes;
}

// t is the point in the object's life, from 0 at its start to 1 at its end. At the default 0 a
// spread gives its value at the start.
std::vector<int> FilterBytes(const CFilterEffectV8& filter, float t = 0.0f)
{
    return Bytes([&](CExportSwf0& w) { filter.WriteSwfFilter(w, t); });
}

TEST(NativeFilters, SpreadsScaleTheValueAlongTheirPoints)
{
    struct Case
    {
        const char* spread;
        float t;
        float factor;
    };
    // A spread is a list of "#percent|position" points, joined by straight lines.
    // "#-100|0#100|100" at 0.25 lies a quarter of the way from -100 to 100, which is -50, so the
    // factor is -0.5. In the shared-point case the segment ending at 50 gives 40 and the one
    // starting there would give 80; the result is 0.4.
    const Case cases[] = {
        {kQxDefaultSpread, 0.0f, 1.0f},
        {kQxDefaultSpread, 0.37f, 1.0f},
        {"#0|0#100|100", 0.5f, 0.5f},
        {"#0|0#100|100", 0.0f, 0.0f},
        {"#-100|0#100|100", 0.25f, -0.5f},
        // Outside the points, or with one point, the value stands.
        {"#50|20#100|100", 0.1f, 1.0f},
        {"#50|0#70|80", 0.9f, 1.0f},
        {"#40|50", 0.5f, 1.0f},
        // A point two segments share: the earlier one decides.
        {"#0|0#40|50#80|50#100|100", 0.5f, 0.4f},
        // Past the end counts as the end.
        {"#100|0#50|100", 1.5f, 0.5f},
        {"", 0.5f, 1.0f},
        // Texts the program never writes still end their reading.
        {"#50", 0.5f, 1.0f},
        {"abc", 0.5f, 1.0f},
        {"#70|x#", 0.5f, 1.0f},
        {"||||####", 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CFilterEffectV8::EvaluateSpread(c.spread, c.t), c.factor, 1e-6) << c.spread << " at " << c.t;

    // A spread that stays at 100 isn't animated, and one that moves from 100 to 50 is. The empty
    // text counts as animated although EvaluateSpread gives the factor 1 for it.
    const std::pair<const char*, BOOL> animated[] = {
        {kQxDefaultSpread, 0}, {"#100|0#100|100", 0}, {"#100|0#50|100", 1}, {"", 1}, {"#100|0#100", 0}};
    for (const auto& [spread, expected] : animated)
        EXPECT_EQ(CFilterEffectV8::IsSpreadAnimated(spread), expected) << spread;
}

// The spread "#50|0#50|100" is 50 percent at any time. For the first check, -1.5 times 65536 is
// -98304, or 0xFFFE8000, stored with its low byte first as 00 80 FE FF.
TEST(NativeFilters, FixedValuesAnglesAlphasAndStrengthsAreWrittenInTheirForms)
{
    // -3 at half: -1.5 as 16.16, fraction word first.
    EXPECT_EQ(Bytes([](CExportSwf0& w) { CFilterEffectV8::WriteSpreadFixed(w, -3, "#50|0#50|100", 0.3f); }),
              (std::vector<int>{0x00, 0x80, 0xFE, 0xFF}));
    // -90 degrees goes out as 270 degrees in radians.
    const int n = static_cast<int>(std::trunc(270.0 * 3.141592653 / 180.0 * 65536.0));
    // 270 degrees is about 4.712 radians, which times 65536 and cut to a whole number is 308831,
    // or 0x0004B65F. The bytes are therefore 5F B6 04 00.
    EXPECT_EQ(Bytes([](CExportSwf0& w) { CFilterEffectV8::WriteSpreadAngle(w, -90, kQxDefaultSpread, 0.0f); }),
              (std::vector<int>{n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, (n >> 24) & 0xFF}));
    // An alpha scaled past 255 stays 255.
    EXPECT_EQ(Bytes([](CExportSwf0& w) {
                  // 150 percent of 200 is 300, which wouldn't fit the alpha byte. The spread
                  // touches the alpha only; the colour goes out as red, green, blue, with red
                  // taken from the high byte.
                  CFilterEffectV8::WriteAnimatedRgba(w, 0x102030, 200, "#150|0#150|100", 0.5f);
              }),
              (std::vector<int>{0x10, 0x20, 0x30, 0xFF}));
    // The strength is a percentage written as an 8.8 fixed number: 1000 percent is 10.0, or
    // 0x0A00, low byte first.
    EXPECT_EQ(Bytes([](CExportSwf0& w) { CFilterEffectV8::WriteStrength(w, 1000); }), (std::vector<int>{0x00, 0x0A}));
    EXPECT_EQ(Bytes([](CExportSwf0& w) { CFilterEffectV8::WriteStrength(w, 0); }), (std::vector<int>{0x00, 0x00}));
}

// Compares whole records made from default values, then single fields. A drop shadow has its kind,
// four colour bytes, two blurs, angle, distance, strength and flags, 24 bytes in all. The angle
// bytes 0F C9 00 00 are 0xC90F, which over 65536 is 0.785 radians, or 45 degrees.
TEST(NativeFilters, EachKindWritesItsRecordFromItsValues)
{
    CDropShadowFilter shadow;
    CBlurFilter blur;
    CGlowFilter glow;
    CBevelFilter bevel;
    CDropShadowFilter hidden;
    hidden.m_nHideObject = 1;
    CDropShadowFilter high;
    high.m_nQuality = 2;
    CBevelFilter full;
    full.m_nBevelType = 2;
    CBevelFilter outer;
    outer.m_nBevelType = 1;
    struct Case
    {
        const char* name;
        const CFilterEffectV8& filter;
        std::vector<int> bytes;
    };
    // The last byte of the blur record is 0x08 because its pass count sits in the upper five bits.
    // In the other records the passes are the low bits, so 0x21 is the composite bit 0x20 plus one
    // pass, and the bevel's 0xA1 adds the inner bit 0x80.
    const Case cases[] = {
        {"drop shadow", shadow, {0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00,
                                 0x0F, 0xC9, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0x21}},
        {"blur", blur, {0x01, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x08}},
        {"glow", glow, {0x02, 0xFF, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x01,
                        0x21}},
        {"bevel", bevel, {0x03, 0xF9, 0xF9, 0xF9, 0xFF, 0x33, 0x33, 0x33, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                          0x05, 0x00, 0x0F, 0xC9, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x01, 0xA1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterBytes(c.filter), c.bytes) << c.name;

    // The flag byte alone: hide object composites no source, high quality
    // makes three passes, a full bevel is on top and not inner, an outer
    // one neither.
    const std::pair<const CFilterEffectV8*, int> flags[] = {
        {&hidden, 0x01}, {&high, 0x23}, {&full, 0x31}, {&outer, 0x21}};
    // The flags close the record, so back() finds them whatever the record's length. 0x23 is the
    // composite bit with three passes, and 0x31 is composite, on top (0x10) and one pass.
    for (const auto& [pFilter, flag] : flags)
        EXPECT_EQ(FilterBytes(*pFilter).back(), flag);

    // Values follow their spreads over the object's life; the colour not.
    CDropShadowFilter moving;
    moving.m_nDistance = 10;
    moving.m_strDistanceSpread = "#0|0#100|100";
    EXPECT_TRUE(moving.IsAnimated());
    // The distance starts at byte 17, after the kind (1), the colour (4), two blurs (8) and the
    // angle (4). Half of 10 is 5.0, which as 16.16 is 00 00 05 00.
    const std::vector<int> atHalf = FilterBytes(moving, 0.5f);
    EXPECT_EQ(std::vector<int>(atHalf.begin() + 17, atHalf.begin() + 21), (std::vector<int>{0x00, 0x00, 0x05, 0x00}));
    CDropShadowFilter coloured;
    coloured.m_nColor = 0x123456;
    EXPECT_FALSE(coloured.IsAnimated());
    EXPECT_FALSE(CBevelFilter().IsAnimated());
}

// Writes each filter's record, reads it into a new filter of the same kind and compares the two.
// Then it reads a record whose numbers are out of range, and last one with a wrong tag.
TEST(NativeFilters, RecordsReadBackTheSameAndKeepValuesInTheirRanges)
{
    CDropShadowFilter shadow;
    shadow.m_nAngle = -30;
    shadow.m_strAlphaSpread = "#0|0#100|100";
    CBlurFilter blur;
    blur.m_nQuality = 2;
    CGlowFilter glow;
    glow.m_nColor = 0x00FF00;
    CBevelFilter bevel;
    bevel.m_nBevelType = 2;
    bevel.m_strDistanceSpread = "#-100|0#100|100";
    struct Case
    {
        CFilterEffectV8& filter;
        // Reading fills an existing filter, so each case brings a maker for an empty one of its
        // own class.
        std::function<std::unique_ptr<CFilterEffectV8>()> make;
    };
    const Case cases[] = {
        {shadow, [] { return std::make_unique<CDropShadowFilter>(); }},
        {blur, [] { return std::make_unique<CBlurFilter>(); }},
        {glow, [] { return std::make_unique<CGlowFilter>(); }},
        {bevel, [] { return std::make_unique<CBevelFilter>(); }},
    };
    for (const Case& c : cases) {
        const std::string record = qxtest::Record(c.filter);
        auto pRead = c.make();
        Messages().Clear();
        ASSERT_EQ(qxtest::Read(*pRead, record), 1) << record << Messages().Last().str();
        EXPECT_EQ(qxtest::Record(*pRead), record);
        // At 0.25 the spreads count as well: the shadow's alpha is a quarter of its value there,
        // so a spread lost in reading would change the bytes.
        EXPECT_EQ(FilterBytes(*pRead, 0.25f), FilterBytes(c.filter, 0.25f));
        std::unique_ptr<CEffect> pCopy(c.filter.Clone());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(qxtest::Record(*pCopy), record);
    }

    // Out-of-range values come back within their rows.
    CDropShadowFilter wild;
    // The fields have to stand in this order because the reader checks each tag as it comes. The
    // empty alpha spread has the factor 1, so the alpha goes out unscaled.
    const std::string record = qxtest::Lines({"$dsf$", "$al$", "999", "$an$", "-720", "$bx$", "300", "$by$", "-4",
                                              "$di$", "400", "$st$", "5000", "$ho$", "7", "$in$", "3", "$kn$", "2",
                                              "$qu$", "9", "$co$", "-1", "$als$", "", "$ans$", kQxDefaultSpread,
                                              "$bxs$", kQxDefaultSpread, "$bys$", kQxDefaultSpread, "$dis$",
                                              kQxDefaultSpread});
    // The read succeeds, since numbers out of range are adjusted rather than refused. In the flag
    // byte below, 0x43 is the knockout bit 0x40 plus three passes; the composite bit 0x20 is
    // missing because the object is hidden, and the inner bit 0x80 because the shadow is outer.
    ASSERT_EQ(qxtest::Read(wild, record), 1);
    // Alpha 255, angle -360 (none), blur 255 and 0, distance 255, strength
    // 1000 %; hidden, outer, knockout, high quality.
    EXPECT_EQ(FilterBytes(wild), (std::vector<int>{0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00,
                                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,
                                                    0x00, 0x00, 0x0A, 0x43}));

    // A wrong tag stops the record with the tag it expected.
    CDropShadowFilter broken;
    Messages().Clear();
    EXPECT_EQ(qxtest::Read(broken, qxtest::Lines({"$dsf$", "$al$", "127", "$an$", "45", "$bx$", "5", "$by$", "5",
                                                  "$da$", "3"})),
              0);
    // The message names the tag the reader wanted next, not the "$da$" it found.
    EXPECT_EQ(Messages().Last().str(), "expected $di$ in CDropShadowFilter");
}

// Reads the rows by index, so a row added or moved in BuildParameters changes which value these
// checks see.
TEST(NativeFilters, RowsShowTheValuesAndReadThemBack)
{
    CBevelFilter bevel;
    bevel.m_nAngle = -45;
    bevel.m_strAngleSpread = "#-100|0#100|100";
    bevel.m_nHighlightColor = 0x102030;
    bevel.m_nBevelType = 2;
    bevel.BuildParameters();
    ASSERT_EQ(bevel.GetParameterCount(), 12);
    CString text;
    bevel.GetParameter(2)->GetText(text);
    // The colour row gives its text as "#" and a decimal number with a full alpha in the top byte:
    // 0x102030 becomes 0xFF102030, or 4279246896.
    EXPECT_EQ(std::string(text), "#" + std::to_string(0xFF102030u));
    int value = -1;
    bevel.GetParameter(9)->GetValue(value);
    EXPECT_EQ(value, 2);

    // Choices outside their lists select the Part's fallback.
    CDropShadowFilter shadow;
    // 7 and 5 are outside the lists of choices. Both rows then show choice 1 instead of an index
    // that has no entry.
    shadow.m_nQuality = 7;
    shadow.m_nObjectArea = 5;
    shadow.BuildParameters();
    shadow.GetParameter(8)->GetValue(value);
    EXPECT_EQ(value, 1) << "quality";
    shadow.GetParameter(7)->GetValue(value);
    EXPECT_EQ(value, 1) << "object area";
    CString spread;
    shadow.GetParameter(0)->GetSpread(spread);
    EXPECT_EQ(std::string(spread), kQxDefaultSpread);
}

// The band text holds "#colour|position" for each band. The colour is a decimal number with alpha
// on top and then red, green and blue; the position is in ten-thousandths. The field has red in
// the low byte and a transparency instead of an alpha, so both are turned round on the way out and
// on the way in.
TEST(NativeFilters, BandTextsCarryColourAlphaAndPositionBothWays)
{
    CGlowFilter filter;
    auto* pBand = new CFilterGradientBand;
    pBand->m_crColor = 0x332211;   // red in the low byte
    pBand->m_nTransparency = 0;
    pBand->m_fPosition = 0.33335;
    filter.AddBand(pBand);
    auto* pClear = new CFilterGradientBand;
    pClear->m_crColor = 0x000000;
    pClear->m_nTransparency = 300;   // clamped to invisible
    pClear->m_fPosition = 1.0;
    filter.AddBand(pClear);
    // 0x332211 with transparency 0 becomes 0xFF112233, which is 4279312947. The position 0.33335
    // gives 3333.5 and is cut to 3333. The second band's 300 counts as 255, so its alpha is 0 and,
    // being black, its whole number is 0.
    EXPECT_EQ(std::string(filter.GetBandText()), "#4279312947|3333#0|10000");

    // Setting the text replaces the bands, so the count is 2 and not 4. 16777215 is 0x00FFFFFF,
    // white with alpha 0 and thus transparency 255; 4278190080 is 0xFF000000, opaque black.
    filter.SetBandText("#16777215|0#4278190080|10000");
    ASSERT_EQ(filter.GetBandCount(), 2);
    EXPECT_EQ(filter.GetBand(0)->m_crColor, 0xFFFFFFu);
    EXPECT_EQ(filter.GetBand(0)->m_nTransparency, 255);
    EXPECT_EQ(filter.GetBand(1)->m_crColor, 0u);
    EXPECT_EQ(filter.GetBand(1)->m_nTransparency, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(filter.GetBand(1)->m_fPosition), 1.0f);
    filter.SetBandText("#4279312947|3333");
    // Only four decimals survive the text, so 0.33335 comes back as 0.3333. The colour comes back
    // whole.
    EXPECT_FLOAT_EQ(static_cast<float>(filter.GetBand(0)->m_fPosition), 0.3333f);
    EXPECT_EQ(filter.GetBand(0)->m_crColor, 0x332211u);
}

} // namespace

namespace {

TEST(NativeFilters, GradientFiltersWriteTheirBandsAfterTheDefaultsAreMade)
{
    CGradientGlowFilter glow;
    // Byte 1 of a gradient record is the number of bands. BuildParameters is what adds the default
    // bands, so a new filter has to go through it before it writes any.
    EXPECT_EQ(FilterBytes(glow)[1], 0) << "no bands before the rows are made";
    glow.BuildParameters();
    // After the count come all the colours, four bytes each, and then all the ratios, one byte
    // each. Here that is transparent white, opaque black, then 0x00 and 0xFF. The other fields
    // follow as in a drop shadow.
    EXPECT_EQ(FilterBytes(glow), (std::vector<int>{0x04, 0x02, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,
                                                   0x00, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00,
                                                   0x0F, 0xC9, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x01,
                                                   0x21}));
    CGradientBevelFilter bevel;
    bevel.BuildParameters();
    // With three bands the middle default ratio is 0x80, or 128, unlike the 127 that a position of
    // 5000 gives in the glow below.
    EXPECT_EQ(FilterBytes(bevel), (std::vector<int>{0x07, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                                    0x00, 0x00, 0x00, 0xFF, 0x00, 0x80, 0xFF, 0x00, 0x00, 0x05,
                                                    0x00, 0x00, 0x00, 0x05, 0x00, 0x0F, 0xC9, 0x00, 0x00, 0x00,
                                                    0x00, 0x03, 0x00, 0x00, 0x01, 0xA1}));
    // The glow keeps a middle band's 127; ends land on 255 and 254.
    glow.SetBandText("#4278190080|5000#4278190080|10000#4278190080|9990");
    // Three colours take 12 bytes from byte 2, so the ratios start at byte 14. 5000 is half of
    // 255, 127.5, cut to 127, and 9990 gives 254.7, cut to 254. The bands keep the order of the
    // text; 9990 stays behind 10000.
    const std::vector<int> bytes = FilterBytes(glow);
    EXPECT_EQ(std::vector<int>(bytes.begin() + 14, bytes.begin() + 17), (std::vector<int>{127, 255, 254}));

    // A gradient row edited to one band keeps one; building the rows again
    // adds the two defaults to it.
    CGradientGlowFilter edited;
    edited.SetBandText("#4278190335|5000");
    ASSERT_EQ(edited.GetBandCount(), 1);
    edited.BuildParameters();
    EXPECT_EQ(edited.GetBandCount(), 3);
    // Clone takes over the three bands as they are. If it built its defaults as well, the band
    // count and so the bytes would differ.
    std::unique_ptr<CEffect> pCopy(edited.Clone());
    EXPECT_EQ(FilterBytes(*dynamic_cast<CFilterEffectV8*>(pCopy.get())), FilterBytes(edited));
}

// Reads the four values of the first four matrix rows as floats.
std::vector<float> MatrixOf(const CAdjustColorFilter& filter, float t = 0.0f)
{
    const std::vector<int> bytes = FilterBytes(filter, t);
    // One byte for the kind and 20 floats of four bytes make 81.
    EXPECT_EQ(bytes.size(), 81u);
    std::vector<float> values;
    // Starts behind the kind byte. The bound i + 3 keeps the loop within the vector even when the
    // size check above has failed, since an EXPECT doesn't stop the function.
    for (size_t i = 1; i + 3 < bytes.size(); i += 4) {
        const std::uint32_t bits = static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8)
                                 | (static_cast<std::uint32_t>(bytes[i + 2]) << 16)
                                 | (static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        float f = 0;
        // Copying the bits is the defined way to see an integer's bytes as a float; a pointer cast
        // would break the aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    return values;
}

// The matrix is four rows of five: factors for red, green, blue and alpha, then an amount to add.
// Brightness 50 therefore shows up as the fifth entry of the first three rows, and the alpha row
// never changes.
TEST(NativeFilters, AdjustColorMakesOneMatrixInItsOrder)
{
    const std::vector<float> identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    const std::vector<float> grey = {0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                                     0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};
    struct Case
    {
        const char* name;
        int hue, saturation, brightness, contrast;
        std::vector<float> matrix;
    };
    // Contrast turns about the level 63.5. At 100 the factor is 11 and the added amount 63.5 - 11
    // * 63.5, which is -635; at -100 the factor is 0 and each colour becomes 63.5.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, identity},
        {"brightness", 0, 0, 50, 0, {1, 0, 0, 0, 50, 0, 1, 0, 0, 50, 0, 0, 1, 0, 50, 0, 0, 0, 1, 0}},
        {"grey", 0, -100, 0, 0, grey},
        // The hue goes first, and every hue row sums to 1.
        {"hue then grey", 90, -100, 0, 0, grey},
        {"most contrast", 0, 0, 0, 100, {11, 0, 0, 0, -635, 0, 11, 0, 0, -635, 0, 0, 11, 0, -635, 0, 0, 0, 1, 0}},
        {"least contrast", 0, 0, 0, -100, {0, 0, 0, 0, 63.5f, 0, 0, 0, 0, 63.5f, 0, 0, 0, 0, 63.5f, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CAdjustColorFilter filter;
        filter.m_nHue = c.hue;
        filter.m_nSaturation = c.saturation;
        filter.m_nBrightness = c.brightness;
        filter.m_nContrast = c.contrast;
        const std::vector<float> matrix = MatrixOf(filter);
        ASSERT_EQ(matrix.size(), 20u);
        for (size_t i = 0; i < 20; ++i)
            EXPECT_NEAR(matrix[i], c.matrix[i], 1e-4) << c.name << " entry " << i;
    }
    // Half a contrast step takes the table's first entry: no change.
    CAdjustColorFilter half;
    half.m_nContrast = 1;
    half.m_strContrastSpread = "#50|0#50|100";
    // Half of 1 is 0.5, which picks entry 0. The comparison is exact here, with no tolerance as in
    // the table above.
    EXPECT_EQ(MatrixOf(half), identity);
    // 1.0 is 0x3F800000 and goes out low byte first, so byte 4, the last of the first float, is
    // 3F.
    EXPECT_EQ(FilterBytes(CAdjustColorFilter()).at(4), 0x3F) << "1.0 ends in 3F";
}

// The nine cells and the bias of a convolution record as floats.
std::vector<float> KernelOf(const CConvolutionFilter& filter, float t = 0.0f)
{
    const std::vector<int> bytes = FilterBytes(filter, t);
    // Kind, columns and rows take 3 bytes, then come 11 floats, four colour bytes and one flag
    // byte: 52 in all.
    EXPECT_EQ(bytes.size(), 3u + 11 * 4 + 4 + 1);
    std::vector<float> values;
    // Stops before the colour and the flags, which aren't floats.
    for (size_t i = 3; i + 3 < 3 + 11 * 4; i += 4) {
        const std::uint32_t bits = static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8)
                                 | (static_cast<std::uint32_t>(bytes[i + 2]) << 16)
                                 | (static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    return values;   // divisor, bias, nine cells
}

// Each cell written is strength * cell + (1 - strength) * identity cell, where the identity has 1
// in the centre and 0 elsewhere. Strength 0 thus leaves the picture as it is.
TEST(NativeFilters, ConvolutionBlendsItsKernelWithTheIdentityByItsStrength)
{
    CConvolutionFilter plain;
    const std::vector<int> bytes = FilterBytes(plain);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 7), (std::vector<int>{0x05, 0x03, 0x03, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(std::vector<int>(bytes.end() - 5, bytes.end()), (std::vector<int>{0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(KernelOf(plain), (std::vector<float>{1.0f, 0.0f, 0.045f, 0.122f, 0.045f, 0.122f, 0.332f, 0.122f, 0.045f,
                                                   0.122f, 0.045f}));
    CConvolutionFilter none;
    none.m_nStrength = 0;
    EXPECT_EQ(KernelOf(none), (std::vector<float>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    CConvolutionFilter half;
    half.m_nStrength = 50;
    half.m_Cells[4] = 5.0f;
    // Index 6 is the centre, behind the divisor, the bias and four cells. At 50 percent it is half
    // of 5 plus half of 1, which is 3.
    EXPECT_FLOAT_EQ(KernelOf(half)[6], 3.0f);
    CConvolutionFilter biased;
    biased.m_nBias = -100;
    biased.m_strBiasSpread = "#50|0#50|100";
    // Index 1 is the bias: half of -100 is -50.
    EXPECT_FLOAT_EQ(KernelOf(biased, 0.5f)[1], -50.0f);
    // The filter counts as animated even though its bias spread holds 50 from start to end.
    EXPECT_TRUE(biased.IsAnimated());
}

} // namespace

namespace {

// The kernel presets of a file: in file order, lines of too few fields and
// repeated keys left out; choosing another preset brings its cells and bias.
TEST(NativeFilters, KernelPresetsComeFromTheirFileAndAChoiceBringsItsValues)
{
    // An app is made only when the process has none yet, and this pointer keeps it alive to the
    // end of the test. Otherwise the existing one is used.
    std::unique_ptr<CZivApp> pOwnApp;
    if (!AfxGetApp())
        pOwnApp = std::make_unique<CZivApp>();
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    const std::string folder = qxtest::TestFolder("kernel_presets");
    const std::string path = folder + "/convolution_matrices.txt";
    {
        // The stream lives in its own block, so it is closed and its text is on disk before the
        // app opens the file.
        std::ofstream out(path);
        // A line holds a key, a bias, one more field, nine cells and a name. "5 0 0 1 2" is too
        // short, and "Again" repeats key 4, which Sharpen already has. The Emboss line shows that
        // runs of spaces and a third field that isn't a number are accepted.
        out << "3\r\n"
            << "3 0 0 0.045 0.122 0.045 0.122 0.332 0.122 0.045 0.122 0.045 Blur\r\n"
            << "4 12 0 0 -1 0 -1 5 -1 0 -1 0 Sharpen\r\n"
            << "5 0 0 1 2\r\n"
            << "4 0 0 1 1 1 1 1 1 1 1 1 Again\r\n"
            << "9  -7  x  1  0  0  0  2  0  0  0  -1   Emboss\r\n";
    }
    Messages().Clear();
    ASSERT_TRUE(pApp->ReadConvolutionMatrices(path.c_str()));
    ASSERT_EQ(pApp->GetConvolutionMatrixCount(), 3);
    const char* const names[] = {"Blur", "Sharpen", "Emboss"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(pApp->GetConvolutionMatrix(i)->m_strName), names[i]);
    EXPECT_EQ(pApp->GetConvolutionMatrix(2)->m_nBias, -7);
    EXPECT_FLOAT_EQ(pApp->GetConvolutionMatrix(2)->m_fCells[8], -1.0f);

    CConvolutionFilter filter;
    filter.BuildParameters();
    ASSERT_EQ(filter.GetParameterCount(), 12);
    int selected = -1;
    filter.GetParameter(0)->GetValue(selected);
    // The row's value is a position in the list of presets, not the key: key 3 is at position 0.
    EXPECT_EQ(selected, 0) << "key 3 is the first preset";
    CFilterEffectParmList list;
    for (int i = 0; i < filter.GetParameterCount(); ++i)
        list.AddRow(QxCreateParameterRow(filter.GetParameter(i), nullptr));
    // The author picks "Sharpen" and, in the same go, types a cell: the
    // preset wins, and the rows are asked to be made again.
    list.FindRowByParameterId(3828)->m_nChoice = 1;
    list.FindRowByParameterId(3833)->m_Value = "9.0";
    // Counts the calls, since the rows must be asked for exactly once although both a choice and a
    // cell were changed.
    int rebuilt = 0;
    list.SetRebuild([&] { ++rebuilt; });
    filter.FillPropertyList(&list);
    EXPECT_EQ(rebuilt, 1);
    // Choice 1 is the second preset kept, whose key is 4. The filter stores that key, not the
    // position.
    EXPECT_EQ(filter.m_nKernelKey, 4);
    EXPECT_EQ(filter.m_nBias, 12);
    // These cells are Sharpen's own 5 and 0; the typed 9.0 doesn't get through.
    EXPECT_FLOAT_EQ(filter.m_Cells[4], 5.0f);
    EXPECT_FLOAT_EQ(filter.m_Cells[0], 0.0f);

    // A missing file says so and leaves no presets.
    Messages().Clear();
    // The three presets read before are gone after this failed read, so the list never mixes an
    // old file with a new one. The presets belong to the app, which is left without any when the
    // test ends.
    EXPECT_FALSE(pApp->ReadConvolutionMatrices((folder + "/none.txt").c_str()));
    EXPECT_EQ(pApp->GetConvolutionMatrixCount(), 0);
    EXPECT_EQ(Messages().Last().str(), "can't find convolution_matrices.txtin Bin folder");
}

} // namespace
