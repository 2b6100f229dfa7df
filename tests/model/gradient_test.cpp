// Gradients: colour tables from the bands (fixed-point ramps, skipped bands,
// tails, fades), the radial look-up, clones and the records.
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using qxtest::Messages;

namespace {

struct Band
{
    COLORREF color;
    double position;
    int transparency;
};

// A gradient of the bands whose tables start at a marker value, so that
// entries no band writes stay recognisable.
void Build(CGradient& g, const std::vector<Band>& bands, int fade = 0, int marker = -1)
{
    for (const Band& b : bands) {
        CGradientBand* band = new CGradientBand;
        band->m_crColor = b.color;
        band->m_fPosition = b.position;
        band->m_nTransparency = b.transparency;
        g.AddBand(band);
    }
    for (int i = 0; i < 256; ++i)
        g.m_Red[i] = g.m_Green[i] = g.m_Blue[i] = g.m_Transparency[i] = marker;
    g.BuildColorTable(fade);
}

TEST(GradientTest, OneBandFillsEveryEntry)
{
    CGradient g;
    Build(g, {{RGB(255, 0, 0), 0.5, 0}});
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(g.GetRed(i), 255) << i;
        ASSERT_EQ(g.GetGreen(i), 0) << i;
        ASSERT_EQ(g.GetTransparency(i), 0) << i;
    }
}

TEST(GradientTest, BlackToWhiteRampsOneStepAnEntry)
{
    CGradient g;
    Build(g, {{RGB(0, 0, 0), 0.0, 0}, {RGB(255, 255, 255), 1.0, 0}});
    for (int j : {0, 1, 100, 254, 255}) {
        EXPECT_EQ(g.GetRed(j), j);
        EXPECT_EQ(g.GetBlue(j), j);
        EXPECT_EQ(g.GetTransparency(j), 0);
    }
}

TEST(GradientTest, RedToBlueBetweenAQuarterAndThreeQuarters)
{
    CGradient g;
    Build(g, {{RGB(255, 0, 0), 0.25, 0}, {RGB(0, 0, 255), 0.75, 0}});
    // 0..63 red, the ramp 63..191 (step -512 over 128 entries), then blue.
    EXPECT_EQ(g.GetRed(0), 255);
    EXPECT_EQ(g.GetRed(63), 255);
    EXPECT_EQ(g.GetRed(64), 253);
    EXPECT_EQ(g.GetBlue(127), 127);
    EXPECT_EQ(g.GetRed(191), 0);
    EXPECT_EQ(g.GetBlue(191), 255);
    EXPECT_EQ(g.GetBlue(255), 255);
    EXPECT_EQ(g.GetRed(255), 0);
}

TEST(GradientTest, BandsThatDoNotAdvanceAreSkipped)
{
    CGradient same;
    Build(same, {{RGB(10, 0, 0), 0.5, 0}, {RGB(99, 0, 0), 0.501, 0}});
    EXPECT_EQ(same.GetRed(127), 10);
    EXPECT_EQ(same.GetRed(128), -1);   // the skipped last band fills no tail

    CGradient falling;
    Build(falling, {{RGB(10, 0, 0), 0.8, 0}, {RGB(99, 0, 0), 0.2, 0}});
    EXPECT_EQ(falling.GetRed(204), 10);
    EXPECT_EQ(falling.GetRed(205), -1);
}

TEST(GradientTest, SmallRisesVanishInTheFixedPointSteps)
{
    CGradient g;
    Build(g, {{RGB(0, 0, 0), 0.0, 0}, {RGB(1, 0, 0), 1.0, 0}});
    for (int j = 0; j < 256; ++j)
        ASSERT_EQ(g.GetRed(j), 0) << j;
}

TEST(GradientTest, FadeRaisesTransparencies)
{
    struct Case { int transparency; int fade; int expected; };
    const Case cases[] = {{0, 256, 255}, {0, 128, 127}, {0, 0, 0}, {40, -20, 40}, {200, 256, 255}};
    for (const Case& c : cases) {
        CGradient g;
        Build(g, {{RGB(1, 2, 3), 0.5, c.transparency}}, c.fade);
        EXPECT_EQ(g.GetTransparency(10), c.expected) << c.transparency << " fade " << c.fade;
    }
    // The bands themselves keep their values.
    CGradient g;
    Build(g, {{RGB(1, 2, 3), 0.5, 0}}, 256);
    EXPECT_EQ(g.GetBand(0)->m_nTransparency, 0);
}

TEST(GradientTest, RadialIndexIsTheCappedIntegerSquareRoot)
{
    struct Case { int d2; int r; };
    const Case cases[] = {{-5, 0}, {0, 0}, {99, 9}, {100, 10}, {65024, 254}, {65025, 255}, {1000000, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(CGradient::RadialIndex(c.d2), c.r) << c.d2;
}

TEST(GradientTest, CloneCopiesBandsOfTheirOwnKindAndThePlacement)
{
    CGradient g;
    g.SetLinear(0);
    g.m_fScaleX = 2.0f;
    g.SetCenter(0.1f, 0.9f);
    g.AddBand(new CFilterGradientBand);
    g.AddBand(new CGradientBand);
    std::unique_ptr<CGradient> copy(g.Clone());
    ASSERT_EQ(copy->GetBandCount(), 2);
    EXPECT_TRUE(copy->GetBand(0)->IsKindOf(RUNTIME_CLASS(CFilterGradientBand)));
    EXPECT_FALSE(copy->GetBand(1)->IsKindOf(RUNTIME_CLASS(CFilterGradientBand)));
    EXPECT_NE(copy->GetBand(0), g.GetBand(0));
    EXPECT_FALSE(copy->IsLinear());
    EXPECT_FLOAT_EQ(copy->m_fScaleX, 2.0f);
    EXPECT_FLOAT_EQ(copy->m_fTranslateY, 0.9f);
}

TEST(GradientTest, RecordsRoundTrip)
{
    CGradient g;
    g.SetLinear(0);
    g.SetCenter(0.25f, 0.5f);
    g.m_fRotateB = -0.5f;
    Build(g, {{RGB(255, 255, 255), 0.0, 128}, {RGB(0, 10, 0), 1.0, 0}});
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    ASSERT_TRUE(g.SaveAsShapeGradient(out, nullptr));
    EXPECT_EQ(text.str(), "$gra$\r\n$lin$\r\n0\r\n$gxt$\r\n0.25\r\n$gyt$\r\n0.5\r\n$gsx$\r\n1\r\n$gsy$\r\n1\r\n"
                          "$grb$\r\n-0.5\r\n$grc$\r\n0\r\n"
                          "$gbd$\r\n$col$\r\n16777215\r\n$pos$\r\n0\r\n$tra$\r\n128\r\n"
                          "$gbd$\r\n$col$\r\n2560\r\n$pos$\r\n1\r\n$tra$\r\n0\r\n");

    std::istringstream in(text.str());
    ZivInStream reader(in, context);
    char line[256];
    reader.ReadLine(line);
    CGradient back;
    ASSERT_TRUE(back.Load(reader, nullptr, line));
    while (reader.ReadLine(line) && std::string(line) == "$gbd$") {
        CGradientBand* band = new CGradientBand;
        back.AddBand(band);
        ASSERT_TRUE(band->Load(reader, nullptr, line));
    }
    EXPECT_FALSE(back.IsLinear());
    EXPECT_FLOAT_EQ(back.m_fTranslateX, 0.25f);
    EXPECT_FLOAT_EQ(back.m_fRotateB, -0.5f);
    ASSERT_EQ(back.GetBandCount(), 2);
    EXPECT_EQ(back.GetBand(0)->m_crColor, RGB(255, 255, 255));
    EXPECT_EQ(back.GetBand(0)->GetTransparencyPercent(), 50);
    EXPECT_EQ(back.GetBand(1)->m_crColor, RGB(0, 10, 0));
}

TEST(GradientTest, RecordFailures)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"$lin$\n2\n", "bad value for $lin$ in CGradient"},
        {"$lin$\n1\n$gyt$\n0\n", "expected $gxt$ in CGradient"},
        {"$lni$\n1\n", "expected $lin$ in CGradient"},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        std::istringstream in(c.text);
        ZivRecordContext context;
        ZivInStream reader(in, context);
        char line[256];
        CGradient g;
        EXPECT_FALSE(g.Load(reader, nullptr, line)) << c.text;
        EXPECT_EQ(Messages().Last(), c.message);
    }

    CGradient g;
    CGradientBand* bad = new CGradientBand;
    bad->m_nValid = 0;
    g.AddBand(bad);
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    EXPECT_FALSE(g.SaveAsSample(out, nullptr));
    EXPECT_EQ(context.m_strBugReport, "bad CGradientBand pointer\nm_GradientBands -- pBand->Save(out)\n");

    CFilterGradientBand filter;
    std::ostringstream filterText;
    ZivOutStream filterOut(filterText, context);
    ASSERT_TRUE(filter.SaveSecond(filterOut, nullptr));
    EXPECT_EQ(filterText.str().substr(0, 7), "$fbi$\r\n");
}

} // namespace
