// Gradients: colour tables from the bands (fixed-point ramps, skipped bands,
// tails, fades), the radial look-up, clones and the records.
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "model/SvgGradient.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <utility>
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

// Gradients that took their tables from one built with the same bands
// share what a painter keeps of them (one form for all), each only while
// its own tables stay as they were taken.
TEST(GradientTest, TakenTablesShareWhatIsKeptUntilTheirOwnTablesAreWritten)
{
    CGradient built;
    Build(built, {{RGB(250, 0, 0), 0.0, 0}, {RGB(0, 0, 250), 1.0, 40}});
    std::unique_ptr<CGradient> first(built.Clone()), second(built.Clone());
    first->TakeBuiltTables(built);
    second->TakeBuiltTables(built);
    for (int i : {0, 100, 255}) {
        EXPECT_EQ(first->GetRed(i), built.GetRed(i)) << i;
        EXPECT_EQ(second->GetTransparency(i), built.GetTransparency(i)) << i;
    }
    // Building again from the same bands writes nothing.
    first->BuildColorTable(0);
    const auto formA = std::make_shared<int>(1), formB = std::make_shared<int>(2);
    first->KeepPaintForm(1, formA);
    EXPECT_EQ(second->GetPaintForm(1), formA);
    EXPECT_EQ(built.GetPaintForm(1), formA);
    EXPECT_EQ(second->GetPaintForm(0), nullptr) << "another key";

    // A fade writes the second's tables: it no longer reads the form, and
    // what it keeps is its own.
    second->BuildColorTable(128);
    EXPECT_GT(second->GetTransparency(0), built.GetTransparency(0));
    EXPECT_EQ(second->GetPaintForm(1), nullptr);
    second->KeepPaintForm(1, formB);
    EXPECT_EQ(second->GetPaintForm(1), formB);
    EXPECT_EQ(first->GetPaintForm(1), formA);

    // A table written by hand leaves the built gradient alone too.
    built.m_Red[3] = 7;
    EXPECT_EQ(built.GetPaintForm(1), nullptr);
    EXPECT_EQ(first->GetPaintForm(1), formA);
    // Keys past those kept side by side are not kept.
    first->KeepPaintForm(CGradient::kPaintFormKeys, formB);
    EXPECT_EQ(first->GetPaintForm(CGradient::kPaintFormKeys), nullptr);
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

// A band becomes a stop of the gradient slider and back: the colour and the
// position stay, the transparency goes to percent and back to 0..255.
TEST(GradientTest, BandsAndSliderStopsTurnIntoEachOther)
{
    struct Case
    {
        int transparency, percent, back;
    };
    const Case cases[] = {{0, 0, 0}, {3, 1, 3}, {128, 50, 128}, {200, 78, 199}, {255, 100, 255}};
    for (const Case& c : cases) {
        CGradientBand band;
        band.m_crColor = RGB(10, 20, 30);
        band.m_fPosition = 0.25;
        band.m_nTransparency = c.transparency;
        std::unique_ptr<CMarker> marker(band.ToMarker());
        EXPECT_EQ(marker->m_nTransparency, c.percent) << c.transparency;
        EXPECT_EQ(marker->m_crColor, RGB(10, 20, 30));
        EXPECT_FLOAT_EQ(marker->m_fPosition, 0.25f);
        std::unique_ptr<CGradientBand> again(marker->ToGradientBand());
        EXPECT_EQ(again->m_nTransparency, c.back) << c.transparency;
        EXPECT_EQ(again->m_crColor, RGB(10, 20, 30));
        EXPECT_DOUBLE_EQ(again->m_fPosition, 0.25);
    }
    // A new stop has no place yet and is hit only inside its rectangles.
    CMarker stop;
    EXPECT_FLOAT_EQ(stop.m_fPosition, -1.0f);
    EXPECT_FALSE(stop.HitTest(0, 0));
    stop.m_rcBox = CRect(10, 0, 20, 10);
    stop.m_rcLeftHalf = CRect(10, 10, 15, 14);
    stop.m_rcRightHalf = CRect(15, 10, 20, 14);
    EXPECT_TRUE(stop.HitTest(12, 5));
    EXPECT_TRUE(stop.HitTest(11, 12));
    EXPECT_TRUE(stop.HitTest(18, 12));
    EXPECT_FALSE(stop.HitTest(20, 5));
    EXPECT_FALSE(stop.HitTest(12, 14));
}

// A gradient as an SVG file states it: the defaults of the elements, its
// stops in order.
TEST(GradientTest, SvgGradientHoldsItsStops)
{
    CSvgGradient g;
    EXPECT_TRUE(g.m_bLinear);
    EXPECT_FALSE(g.m_bHasTransform);
    EXPECT_EQ(g.m_nUnits, 1);
    EXPECT_FLOAT_EQ(g.m_fX2, 1.0f);
    EXPECT_FLOAT_EQ(g.m_fR, 0.5f);
    EXPECT_FLOAT_EQ(g.m_Transform.m11, 1.0f);
    EXPECT_FLOAT_EQ(g.m_Transform.dx, 0.0f);
    for (double position : {0.0, 0.5, 1.0}) {
        auto* pStop = new CGradientBand;
        pStop->m_fPosition = position;
        g.AddStop(pStop);
    }
    ASSERT_EQ(g.GetStopCount(), 3);
    EXPECT_DOUBLE_EQ(g.GetStop(1)->m_fPosition, 0.5);
    EXPECT_EQ(g.GetStop(3), nullptr);
    EXPECT_EQ(g.GetStop(-1), nullptr);
}

// The gradient transform: operations append to the matrix, a product maps
// as the two in turn, the inverse maps back, and a matrix without an
// inverse is kept.
TEST(GradientTest, SvgGradientTransform)
{
    auto map = [](const CMatrix& m, float x, float y) {
        return std::pair<float, float>(m.m11 * x + m.m21 * y + m.dx, m.m12 * x + m.m22 * y + m.dy);
    };
    CMatrix m;
    m.Scale(2.0f, 3.0f);
    m.Translate(5.0f, -1.0f);
    m.Rotate(static_cast<float>(3.14159265358979 / 2));
    // (1, 1) -> (2, 3) -> (7, 2) -> turned a quarter: (-2, 7).
    auto p = map(m, 1.0f, 1.0f);
    EXPECT_NEAR(p.first, -2.0f, 1e-5);
    EXPECT_NEAR(p.second, 7.0f, 1e-5);

    CMatrix n;
    n.Translate(10.0f, 20.0f);
    n.Scale(0.5f, 1.0f);
    CMatrix product;
    product.Copy(m);
    product.Multiply(n);
    const auto q = map(product, 1.0f, 1.0f);
    const auto r = map(n, p.first, p.second);
    EXPECT_NEAR(q.first, r.first, 1e-5);
    EXPECT_NEAR(q.second, r.second, 1e-5);

    CMatrix inverse;
    inverse.Copy(product);
    inverse.Invert();
    const auto back = map(inverse, q.first, q.second);
    EXPECT_NEAR(back.first, 1.0f, 1e-5);
    EXPECT_NEAR(back.second, 1.0f, 1e-5);

    CMatrix flat;
    flat.m11 = flat.m22 = 0.0f;
    flat.dx = 4.0f;
    flat.Invert();
    flat.Rotate(0.0f);
    EXPECT_FLOAT_EQ(flat.m11, 0.0f);
    EXPECT_FLOAT_EQ(flat.m22, 0.0f);
    EXPECT_FLOAT_EQ(flat.dx, 4.0f);
}

} // namespace
