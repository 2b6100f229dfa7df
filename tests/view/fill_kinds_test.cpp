// What each fill kind writes: runs, end pixels, ramps, masked runs, gradient
// indices, bitmap sampling, glyph supersampling, mask coverage, footprints.
#include "view/BitmapPolygon.h"
#include "view/CharGlyphPolygon.h"
#include "view/DibSurface.h"
#include "view/GradientPolygon.h"
#include "view/Mask.h"
#include "view/MaskPolygon.h"
#include "view/ShapeFootPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace fill_kinds_test {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A point written as {x, y} or {x, y, restart}.
struct Pt
{
    int x;
    int y;
    int restart = 0;
};

int Fill(CPolygon& polygon, const std::vector<Pt>& points)
{
    std::vector<PolygonPoint> records;
    for (const Pt& p : points)
        records.push_back({p.x, p.y, p.restart, 1});
    return polygon.Fill(PolygonPointList{static_cast<int>(records.size()), records.data()});
}

std::vector<Pt> Rect(int x0, int y0, int x1, int y1)
{
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// Red rises with the index, blue falls, opaque throughout.
std::vector<int> RampTable(int nTransparency = 0)
{
    std::vector<int> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[i] = i;
        t[256 + i] = 0;
        t[512 + i] = 255 - i;
        t[768 + i] = nTransparency;
    }
    return t;
}

template <class Kind>
std::unique_ptr<Kind> MakeGradient(CDibSurface* pSurface, const std::vector<int>& table, RECT box,
                                   BOOL bGreen = FALSE, BOOL bBlue = FALSE)
{
    const GradientColorTable gradient{std::is_same_v<Kind, CLinGradientPolygon>, 0.5f, 0.5f, table.data(), table.data() + 256, table.data() + 512, table.data() + 768};
    auto p = std::make_unique<Kind>(pSurface, nullptr, FALSE, TRUE, 4, 2, gradient, box, bGreen, bBlue, 1.0f,
                                    1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    p->Prepare();
    return p;
}

class FillKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_surface.Create(40, 20), 1);
        m_surface.FillColor(kBlack);
    }
    CDibSurface m_surface;
};

TEST_F(FillKindsTest, TransparentRunsBlendWithTheOpacity)
{
    struct Case { int t; int expected; };
    for (const Case& c : {Case{1, 253}, Case{255, 0}, Case{0, 254}, Case{128, 126}}) {
        m_surface.FillColor(kBlack);
        CTransparentPolygon p(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, c.t, FALSE, FALSE);
        p.FillRun(2, 5, 1);
        EXPECT_EQ(m_surface.GetPixel(3, 1), RGB(c.expected, c.expected, c.expected)) << c.t;
        EXPECT_EQ(m_surface.GetPixel(6, 1), kBlack);
    }
}

TEST_F(FillKindsTest, TintsRaiseGreenOrElseBlue)
{
    struct Case { COLORREF colour; BOOL green, blue; COLORREF expected; };
    const Case cases[] = {
        {RGB(10, 240, 10), TRUE, FALSE, RGB(10, 255, 10)},
        {RGB(10, 20, 30), FALSE, TRUE, RGB(10, 20, 60)},
        {RGB(10, 20, 30), TRUE, TRUE, RGB(10, 50, 30)}, // both: green only
    };
    for (const Case& c : cases) {
        CTransparentPolygon p(&m_surface, nullptr, FALSE, TRUE, 4, 2, c.colour, 0, c.green, c.blue);
        p.LeftEdgePixel(5, 2, 5 * 4); // on the pixel boundary: the fill itself
        EXPECT_EQ(m_surface.GetPixel(5, 2), c.expected);
    }
}

TEST_F(FillKindsTest, EndPixelsWeighTheSubPixelPosition)
{
    CSolidColorPolygon p(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite);
    m_surface.SetPixel(9, 0, RGB(0, 0, 0));
    p.LeftEdgePixel(10, 0, 41);  // a = 1: 3/4 of the fill
    p.RightEdgePixel(20, 0, 81); // a = 1: 1/4 of the fill
    EXPECT_EQ(m_surface.GetPixel(10, 0), RGB(191, 191, 191));
    EXPECT_EQ(m_surface.GetPixel(20, 0), RGB(63, 63, 63));
}

TEST_F(FillKindsTest, RampWeightsStepBy512DivTheWidth)
{
    CSolidColorPolygon p(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite);
    // Left ramp going right: this row, old from the row below; weights 0,
    // 168, 336, 504 of 512.
    p.LeftRamp(0, 24, 8, 1);
    const int left[] = {0, 83, 167, 251};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetRValue(m_surface.GetPixel(x, 1)), left[x]) << x;
    EXPECT_EQ(m_surface.GetPixel(4, 1), kBlack);
    // Right ramp going right: the row above, falling from full weight, the
    // end column excluded.
    p.RightRamp(0, 24, 8, 1);
    const int right[] = {255, 171, 87};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(GetRValue(m_surface.GetPixel(x, 0)), right[x]) << x;
    EXPECT_EQ(m_surface.GetPixel(3, 0), kBlack);
    // Nothing for a ramp within one pixel.
    p.LeftRamp(40, 47, 8, -1);
    EXPECT_EQ(m_surface.GetPixel(5, 0), kBlack);
}

TEST_F(FillKindsTest, MaskedRunsFollowTheCoverage)
{
    CMask mask;
    ASSERT_EQ(mask.Create(40, 20), 1);
    mask.SetInUse(TRUE);
    mask.SetCoverage(1, 0, 255);
    mask.SetCoverage(2, 0, 128);
    CSolidColorPolygon solid(&m_surface, &mask, TRUE, TRUE, 4, 2, kWhite);
    solid.MaskedRun(0, 3, 0);
    EXPECT_EQ(m_surface.GetPixel(0, 0), kBlack);
    EXPECT_EQ(m_surface.GetPixel(1, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(2, 0), RGB(127, 127, 127)); // weight 128
    // The transparent kind combines its transparency with the coverage.
    m_surface.FillColor(kBlack);
    CTransparentPolygon trans(&m_surface, &mask, TRUE, TRUE, 4, 2, kWhite, 100, FALSE, FALSE);
    trans.MaskedRun(0, 3, 0);
    EXPECT_EQ(GetRValue(m_surface.GetPixel(1, 0)), (255 * 155) >> 8);
    const int w = (((255 - 100) * (255 - 128)) >> 8) + 100;
    EXPECT_EQ(GetRValue(m_surface.GetPixel(2, 0)), (255 * (255 - w)) >> 8);
    // A whole fill through the mask only touches covered pixels.
    m_surface.FillColor(kBlack);
    CSolidColorPolygon fill(&m_surface, &mask, TRUE, TRUE, 4, 2, kWhite);
    Fill(fill, Rect(0, 0, 160, 80));
    EXPECT_EQ(m_surface.GetPixel(1, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(5, 5), kBlack);
}

TEST_F(FillKindsTest, ClosingRowBelongsToTheColourKinds)
{
    const std::vector<int> table = RampTable();
    const BitmapFillImage bitmap{nullptr, 0, 0, nullptr, FALSE, 0};
    CMask mask;
    mask.Create(40, 20);
    CShapeFootPrint footPrint;
    struct Case { std::unique_ptr<CPolygon> p; BOOL closing; };
    Case cases[] = {
        {std::make_unique<CSolidColorPolygon>(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite), 1},
        {std::make_unique<CTransparentPolygon>(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, 5, FALSE, FALSE), 1},
        {MakeGradient<CLinGradientPolygon>(&m_surface, table, RECT{0, 0, 10, 10}), 1},
        {std::make_unique<CBitmapPolygon>(&m_surface, nullptr, FALSE, TRUE, 4, 2, bitmap, 1.0f, 0, 1.0f, 1.0f, 0.0f,
                                          0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0), 0},
        {std::make_unique<CMaskPolygon>(&mask, 4, 2), 0},
        {std::make_unique<CFootPrintPolygon>(&footPrint), 0},
        {std::make_unique<CTransparentCharGlyphPolygon>(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, 5, FALSE,
                                                        FALSE, 0, 16), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p->DrawsClosingRow(), c.closing);
    EXPECT_TRUE(cases[2].p->IsGradientFill());
    EXPECT_TRUE(cases[3].p->IsBitmapFill());
    EXPECT_FALSE(cases[0].p->IsGradientFill() || cases[0].p->IsBitmapFill());
}

// A level edge part way down a row blends that row by the part covered,
// for every kind that paints the surface: a rectangle from y 2.5 to 6.5
// (eight sub-lines) shows rows 2 and 6 half over the black, rows 3 to 5
// whole, rows 1 and 7 not at all; a step in the middle (the left part's
// bottom at 4.5) blends row 4 there only; a level edge on a row boundary
// blends nothing.
TEST_F(FillKindsTest, LevelEdgesInsideARowBlendItByThePartCovered)
{
    const std::vector<int> table = RampTable();
    std::vector<COLORREF> pixels(16, RGB(200, 100, 40));
    const BitmapFillImage bitmap{pixels.data(), 4, 4, nullptr, FALSE, 0};
    using Make = std::function<std::unique_ptr<CPolygon>()>;
    struct Case { const char* name; Make make; };
    const Case kinds[] = {
        {"solid", [&] { return std::make_unique<CSolidColorPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite); }},
        {"see-through",
         [&] {
             return std::make_unique<CTransparentPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite, 100, FALSE,
                                                          FALSE);
         }},
        {"gradient",
         [&]() -> std::unique_ptr<CPolygon> {
             const GradientColorTable gradient{true, 0.5f, 0.5f, table.data(), table.data() + 256, table.data() + 512,
                                               table.data() + 768};
             auto p = std::make_unique<CLinGradientPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, gradient,
                                                            RECT{0, 0, 40, 20}, FALSE, FALSE, 1.0f, 1.0f, 1.0f, 0.0f,
                                                            0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                            0.0f);
             p->Prepare();
             return p;
         }},
        {"picture",
         [&] {
             return std::make_unique<CBitmapPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, bitmap, 1.0f, 0, 1.0f, 1.0f,
                                                     0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0);
         }},
    };
    // Each channel of (x, y) is half that of (x, full) or, where whole,
    // the same.
    auto weighs = [&](int x, int y, int full, bool bHalf) {
        const COLORREF a = m_surface.GetPixel(x, y), b = m_surface.GetPixel(x, full);
        for (int shift : {0, 8, 16}) {
            const int va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
            if (std::abs(va - (bHalf ? vb / 2 : vb)) > 1)
                return false;
        }
        return GetRValue(b) + GetGValue(b) + GetBValue(b) > 0;
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.name);
        m_surface.FillColor(kBlack);
        Fill(*c.make(), Rect(64, 20, 192, 52));
        for (int x : {8, 16, 23}) {
            EXPECT_EQ(m_surface.GetPixel(x, 1), kBlack) << x;
            EXPECT_TRUE(weighs(x, 2, 4, true)) << x;
            EXPECT_TRUE(weighs(x, 3, 4, false)) << x;
            EXPECT_TRUE(weighs(x, 6, 4, true)) << x;
            EXPECT_EQ(m_surface.GetPixel(x, 7), kBlack) << x;
        }
        m_surface.FillColor(kBlack);
        Fill(*c.make(), {{64, 16}, {192, 16}, {192, 56}, {128, 56}, {128, 36}, {64, 36}});
        for (int x : {8, 15}) {
            EXPECT_TRUE(weighs(x, 2, 3, false)) << x;
            EXPECT_TRUE(weighs(x, 4, 3, true)) << x;
            EXPECT_EQ(m_surface.GetPixel(x, 5), kBlack) << x;
        }
        for (int x : {16, 23})
            EXPECT_TRUE(weighs(x, 4, 3, false)) << x;
    }
}

TEST_F(FillKindsTest, LinearGradientIndicesSpanTheBox)
{
    const std::vector<int> table = RampTable();
    auto lin = MakeGradient<CLinGradientPolygon>(&m_surface, table, RECT{0, 0, 100, 100});
    struct Case { long long u; int index; };
    for (const Case& c : {Case{-50, 0}, Case{49, 252}, Case{0, 127}})
        EXPECT_EQ(lin->GradientIndex(c.u, 0), c.index) << c.u;
    // Colours come from the tables with the index clamped; the box centre
    // is (50, 50).
    int t;
    EXPECT_EQ(lin->ColorAt(50, 7, t), RGB(127, 0, 128));
    EXPECT_EQ(lin->ColorAt(-500, 7, t), RGB(0, 0, 255));
    EXPECT_EQ(lin->ColorAt(500, 7, t), RGB(255, 0, 0));
    auto tinted = MakeGradient<CLinGradientPolygon>(&m_surface, table, RECT{0, 0, 100, 100}, FALSE, TRUE);
    EXPECT_EQ(tinted->ColorAt(500, 7, t), RGB(255, 0, 30));
}

TEST_F(FillKindsTest, RadialGradientIndicesAreTheDistanceFromTheCentre)
{
    const std::vector<int> table = RampTable();
    auto rad = MakeGradient<CRadGradientPolygon>(&m_surface, table, RECT{0, 0, 100, 100});
    struct Case { long long u, v; int index; };
    const Case cases[] = {
        {0, 0, 0}, {50, 0, 254}, {0, 50, 254}, {0, -50, 255}, {51, 0, 255},
        {30, 40, 253},
        // Far positions stay at the last entry instead of wrapping round.
        {100000, 0, 255}, {40000, 40000, 255}, {-3000000000LL, 0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rad->GradientIndex(c.u, c.v), c.index) << c.u << "," << c.v;
    EXPECT_EQ(GradientRadialIndex(-5), 0);
    EXPECT_EQ(GradientRadialIndex(99), 9);
    EXPECT_EQ(GradientRadialIndex(100), 10);
    EXPECT_EQ(GradientRadialIndex(1LL << 40), 255);
}

TEST_F(FillKindsTest, GradientTableTransparencyMixesWithThePixel)
{
    const std::vector<int> table = RampTable(128);
    auto lin = MakeGradient<CLinGradientPolygon>(&m_surface, table, RECT{0, 0, 100, 100});
    m_surface.FillColor(kWhite);
    lin->FillRun(0, 3, 0);
    // Index 0 at x = 0: blue 255 over white stays 255; red 0 over white.
    const COLORREF c = m_surface.GetPixel(0, 0);
    EXPECT_EQ(GetBValue(c), 255);
    EXPECT_EQ(GetRValue(c), (255 * 128) >> 8);
}

// A run computes its pixels' positions along the row (and takes shortcuts
// where it can); each pixel must still be the table colour of its own
// position, mixed with the old pixel by the table's transparency. Fills
// placed by each matrix, on a surface of many columns, over rows far from
// the box and near it.
TEST(GradientRunTest, EveryPixelOfARunIsTheColourOfItsPosition)
{
    CDibSurface surface;
    ASSERT_EQ(surface.Create(700, 3), 1);
    const std::vector<int> opaque = RampTable(), seeThrough = RampTable(100);
    struct Matrix
    {
        const char* name;
        float a, b, c, d, e, f, g, h, ox, oy;
    };
    const Matrix matrices[] = {
        {"none", 1, 1, 0, 0, 1, 1, 0, 0, 0, 0},
        {"offset origin", 1, 1, 0, 0, 1, 1, 0, 0, -37, 12},
        {"scaled gradient", 1, 1, 0, 0, 0.37f, 2.5f, 0, 0, 0, 0},
        {"turned gradient", 1, 1, 0, 0, 0.8660254f, 0.8660254f, -0.5f, 0.5f, 0, 0},
        {"turned and skewed shape", 0.7f, 1.3f, 0.4f, -0.2f, 1, 1, 0, 0, 5, -9},
        {"far origin", 1, 1, 0, 0, 1, 1, 0, 0, 3.0e8f, -2.0e8f},
        {"tiny gradient scale", 1, 1, 0, 0, 1.0e-7f, 1.0e-7f, 0, 0, 0, 0},
        {"flat shape matrix", 1, 0, 0, 0, 1, 1, 0, 0, 0, 0},
    };
    for (const Matrix& m : matrices) {
        for (BOOL bLinear : {FALSE, TRUE}) {
            for (const std::vector<int>* pTable : {&opaque, &seeThrough}) {
                const std::vector<int>& t = *pTable;
                const GradientColorTable table{bLinear, 0.5f, 0.5f, t.data(), t.data() + 256, t.data() + 512,
                                               t.data() + 768};
                std::unique_ptr<CGradientPolygon> fill;
                const RECT box{40, -20, 300, 60};
                if (bLinear)
                    fill = std::make_unique<CLinGradientPolygon>(&surface, nullptr, FALSE, TRUE, 4, 2, table, box,
                                                                 FALSE, FALSE, 1.0f, m.a, m.b, m.c, m.d, m.e, m.f,
                                                                 m.g, m.h, 0.0f, 0.0f, 0.0f, 0.0f, m.ox, m.oy);
                else
                    fill = std::make_unique<CRadGradientPolygon>(&surface, nullptr, FALSE, TRUE, 4, 2, table, box,
                                                                 FALSE, FALSE, 1.0f, m.a, m.b, m.c, m.d, m.e, m.f,
                                                                 m.g, m.h, 0.0f, 0.0f, 0.0f, 0.0f, m.ox, m.oy);
                fill->Prepare();
                for (int row = 0; row < 3; ++row) {
                    for (int x = 0; x < 700; ++x)
                        surface.SetPixel(x, row, RGB(x & 0xFF, 90, row * 100));
                    fill->FillRun(0, 699, row);
                    for (int x = 0; x < 700; ++x) {
                        int nTransparency = 0;
                        const COLORREF cr = fill->ColorAt(x, row, nTransparency);
                        const COLORREF expected = nTransparency < 1
                                                      ? cr
                                                      : MixTransparent(RGB(x & 0xFF, 90, row * 100), GetRValue(cr),
                                                                       GetGValue(cr), GetBValue(cr), nTransparency);
                        ASSERT_EQ(surface.GetPixel(x, row), expected)
                            << m.name << (bLinear ? ", linear" : ", radial")
                            << (pTable == &opaque ? ", opaque" : ", see-through") << " at " << x << "," << row;
                    }
                }
            }
        }
    }
}

// An opaque radial run is worked out many pixels at a time, sixty-four
// where the processor has the wide units and four elsewhere, the rest one by
// one: runs of every length about those counts, starting anywhere about the
// centre, on boxes of large and small steps, each pixel the table colour of
// its position and nothing written beside the run, both ways. The run's end
// pixels then mix the words the run kept of its ends as a fill that made no
// run mixes its table's.
TEST(GradientRunTest, OpaqueRadialRunsOfEveryLengthAndPlaceBothWays)
{
    CDibSurface surface, reference;
    ASSERT_EQ(surface.Create(800, 1), 1);
    ASSERT_EQ(reference.Create(800, 1), 1);
    // The three bytes of each entry differ, so that a byte taken from the
    // wrong table or the wrong pixel shows.
    std::vector<int> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[i] = i;
        t[256 + i] = (i * 7 + 3) & 0xFF;
        t[512 + i] = 255 - i;
        t[768 + i] = 0;
    }
    const GradientColorTable table{FALSE, 0.5f, 0.5f, t.data(), t.data() + 256, t.data() + 512, t.data() + 768};
    struct Box
    {
        const char* name;
        RECT rc;
        int row;
    };
    const Box boxes[] = {
        {"small box, the row through the centre", {300, -4, 310, 6}, 0},
        {"box of 260, the row near its top", {40, -5, 300, 60}, 0},
        {"box of 260, the row through the centre", {40, -30, 300, 30}, 0},
        {"wide box, steps below one entry", {-3000, -400, 3000, 400}, 0},
        {"row outside the box", {100, 20, 200, 60}, 0},
    };
    struct Run
    {
        int x0, x1;
    };
    std::vector<Run> runs;
    for (int length : {1, 2, 3, 4, 5, 15, 16, 17, 63, 64, 65, 66, 127, 128, 129, 200, 255, 800})
        for (int x0 : {0, 37, 150, 171, 299, 305, 600})
            if (x0 + length <= 800)
                runs.push_back({x0, x0 + length - 1});
    const bool bHadWide = SetGradientWideRuns(true);
    for (bool bWide : {true, false}) {
        SetGradientWideRuns(bWide);
        for (const Box& box : boxes) {
            CRadGradientPolygon fill(&surface, nullptr, FALSE, TRUE, 4, 2, table, box.rc, FALSE, FALSE, 1.0f, 1, 1,
                                     0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
            CRadGradientPolygon fresh(&reference, nullptr, FALSE, TRUE, 4, 2, table, box.rc, FALSE, FALSE, 1.0f, 1,
                                      1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
            fill.Prepare();
            fresh.Prepare();
            for (const Run& run : runs) {
                for (int x = 0; x < 800; ++x)
                    surface.SetPixel(x, box.row, RGB(1, 2, 3));
                fill.FillRun(run.x0, run.x1, box.row);
                for (int x = std::max(run.x0 - 1, 0); x <= std::min(run.x1 + 1, 799); ++x) {
                    int nTransparency = 0;
                    const COLORREF expected = x < run.x0 || x > run.x1 ? RGB(1, 2, 3)
                                                                       : fill.ColorAt(x, box.row, nTransparency);
                    ASSERT_EQ(surface.GetPixel(x, box.row), expected)
                        << box.name << (bWide ? ", wide" : ", four at a time") << ", run " << run.x0 << ".."
                        << run.x1 << " at " << x;
                }
                for (int x = 0; x < 800; ++x)
                    reference.SetPixel(x, box.row, surface.GetPixel(x, box.row));
                // A quarter of the neighbour at each end (a run of one pixel
                // has its right end alone).
                const long long xL = 4LL * run.x0 + 1, xR = 4LL * run.x1 + 3;
                for (CRadGradientPolygon* pFill : {&fill, &fresh}) {
                    if (run.x1 > run.x0)
                        pFill->LeftEdgePixel(run.x0, box.row, xL);
                    pFill->RightEdgePixel(run.x1, box.row, xR);
                }
                for (int x : {run.x0, run.x1})
                    ASSERT_EQ(surface.GetPixel(x, box.row), reference.GetPixel(x, box.row))
                        << box.name << (bWide ? ", wide" : ", four at a time") << ", end pixel of the run "
                        << run.x0 << ".." << run.x1 << " at " << x;
            }
        }
    }
    SetGradientWideRuns(bHadWide);
}

class BitmapFillTest : public FillKindsTest
{
protected:
    // A 10 x 2 bitmap: column x has red 10 * x, row 1 is green.
    BitmapFillTest()
    {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 10; ++x)
                m_pixels.push_back(RGB(10 * x + 5, y ? 200 : 0, 0));
    }
    std::unique_ptr<CBitmapPolygon> Make(const BitmapFillImage& image, float fBitmapOffsetX, int t = 0)
    {
        auto p = std::make_unique<CBitmapPolygon>(&m_surface, nullptr, FALSE, TRUE, 4, 2, image, 1.0f, t, 1.0f, 1.0f,
                                                  0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, fBitmapOffsetX, 0.0f,
                                                  0, 0);
        p->Prepare();
        return p;
    }
    BitmapFillImage Image() const { return {m_pixels.data(), 10, 2, nullptr, FALSE, 0}; }
    std::vector<COLORREF> m_pixels;
};

TEST_F(BitmapFillTest, TheBitmapTilesThePlane)
{
    auto p = Make(Image(), -10);
    int px, py;
    p->BitmapPosition(0, 0, px, py);
    EXPECT_EQ(px, 0); // p = -10
    p->BitmapPosition(9, 3, px, py);
    EXPECT_EQ(px, 9); // p = -1
    EXPECT_EQ(py, 1);
    p->FillRun(0, 12, 0);
    EXPECT_EQ(m_surface.GetPixel(12, 0), RGB(25, 0, 0));
}

TEST_F(BitmapFillTest, TransparentSamplesAreSkipped)
{
    BitmapFillImage image = Image();
    image.bHasTransparentColor = TRUE;
    image.crTransparent = RGB(25, 0, 0); // column 2
    m_surface.FillColor(kWhite);
    Make(image, 0)->FillRun(0, 5, 0);
    EXPECT_EQ(m_surface.GetPixel(2, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(3, 0), RGB(35, 0, 0));

    // With an alpha plane: 0 skips, others weigh in.
    std::vector<BYTE> alpha(20, 255);
    alpha[1] = 0;
    alpha[3] = 128;
    image = Image();
    image.pAlpha = alpha.data();
    m_surface.FillColor(kWhite);
    Make(image, 0)->FillRun(0, 5, 0);
    EXPECT_EQ(m_surface.GetPixel(1, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(2, 0), RGB(25, 0, 0));
    // alpha 128, transparency 0: written with transparency 127.
    EXPECT_EQ(GetRValue(m_surface.GetPixel(3, 0)), ((35 - 255) * 128 + 255 * 256) >> 8);
}

TEST_F(BitmapFillTest, EndPixelsMixTheNeighbourAndTheInwardSample)
{
    auto p = Make(Image(), 0);
    p->FillRun(3, 8, 0);
    const COLORREF run = m_surface.GetPixel(3, 0);
    p->LeftEdgePixel(3, 0, 12); // a = 0: keeps the run's value
    EXPECT_EQ(m_surface.GetPixel(3, 0), run);
    p->LeftEdgePixel(3, 0, 14); // a = 2: half the black neighbour, half column 4
    EXPECT_EQ(m_surface.GetPixel(3, 0), RGB(45 / 2, 0, 0));
    p->RightEdgePixel(8, 0, 33); // a = 1: 1/4 of column 7
    EXPECT_EQ(m_surface.GetPixel(8, 0), RGB(75 / 4, 0, 0));
}

TEST_F(BitmapFillTest, AMissingBitmapReadsWhite)
{
    auto p = Make(BitmapFillImage{nullptr, 0, 0, nullptr, FALSE, 0}, 0);
    Fill(*p, Rect(0, 0, 16, 8));
    EXPECT_EQ(m_surface.GetPixel(1, 1), kWhite);
}

TEST_F(FillKindsTest, GlyphPixelsAverageTheirSamples)
{
    // Half of pixel 0's 4 x 4 samples: the average of 8 glyph samples and
    // 8 background samples.
    CCharGlyphPolygon glyph(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, 0, 8);
    EXPECT_EQ(Fill(glyph, Rect(0, 0, 2, 4)), 1);
    EXPECT_EQ(m_surface.GetPixel(0, 0), RGB(127, 127, 127));
    EXPECT_EQ(m_surface.GetPixel(1, 0), kBlack);

    // A glyph that ends inside its last row still writes that row.
    m_surface.FillColor(kBlack);
    CCharGlyphPolygon tall(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, 0, 16);
    Fill(tall, Rect(0, 0, 16, 6));
    EXPECT_EQ(m_surface.GetPixel(2, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(2, 1), RGB(127, 127, 127));
    EXPECT_EQ(m_surface.GetPixel(2, 2), kBlack);

    // The transparent kind mixes the average with the pixel.
    m_surface.FillColor(kBlack);
    CTransparentCharGlyphPolygon trans(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, 64, FALSE, FALSE, 0, 16);
    Fill(trans, Rect(0, 0, 16, 4));
    EXPECT_EQ(GetRValue(m_surface.GetPixel(1, 0)), (255 * 192) >> 8);

    // Glyphs partly off the surface write only what lies on it.
    m_surface.FillColor(kBlack);
    CCharGlyphPolygon off(&m_surface, nullptr, FALSE, TRUE, 4, 2, kWhite, -40, 400);
    Fill(off, Rect(-40, -40, 400, 8));
    EXPECT_EQ(m_surface.GetPixel(0, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(39, 1), kWhite);
    EXPECT_EQ(m_surface.GetPixel(0, 2), kBlack);
}

// At 8 x 8 samples a pixel, runs that start and end inside pixels: each
// pixel averages its own background with the glyph by the samples covered;
// a pixel between two glyphs of the row and the rows below keep their colour.
TEST_F(FillKindsTest, GlyphRunsInsidePixelsAverageEachPixelsOwnBackground)
{
    const COLORREF kBack[5] = {RGB(16, 32, 64), RGB(200, 100, 0), RGB(8, 8, 8), RGB(1, 2, 3), RGB(90, 0, 180)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            m_surface.SetPixel(x, y, kBack[x]);
    // Sub-columns 3..20 (5 of pixel 0's 8, all of pixel 1, 5 of pixel 2),
    // then 34..35 (2 of pixel 4's), over all 8 sub-rows of row 0.
    CCharGlyphPolygon left(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite, 0, 24);
    EXPECT_EQ(Fill(left, Rect(3, 0, 21, 8)), 1);
    CCharGlyphPolygon right(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite, 32, 8);
    EXPECT_EQ(Fill(right, Rect(34, 0, 36, 8)), 1);
    auto mixed = [](COLORREF back, int nCovered) {
        auto channel = [&](int c) { return (nCovered * 8 * 255 + (8 - nCovered) * 8 * c) >> 6; };
        return RGB(channel(GetRValue(back)), channel(GetGValue(back)), channel(GetBValue(back)));
    };
    EXPECT_EQ(m_surface.GetPixel(0, 0), mixed(kBack[0], 5));
    EXPECT_EQ(m_surface.GetPixel(1, 0), kWhite);
    EXPECT_EQ(m_surface.GetPixel(2, 0), mixed(kBack[2], 5));
    EXPECT_EQ(m_surface.GetPixel(3, 0), kBack[3]);
    EXPECT_EQ(m_surface.GetPixel(4, 0), mixed(kBack[4], 2));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(m_surface.GetPixel(x, 1), kBack[x]) << x;
}

// Every kind, given outlines with no area, a single point or coordinates at
// the ends of the 32-bit range: nothing drawn where nothing lies, no fault,
// no long scan.
TEST_F(FillKindsTest, DegenerateAndHugeOutlinesAreSafeForEveryKind)
{
    const std::vector<int> table = RampTable();
    std::vector<COLORREF> pixels(4, kWhite);
    const BitmapFillImage bitmap{pixels.data(), 2, 2, nullptr, FALSE, 0};
    CMask mask;
    ASSERT_EQ(mask.Create(40, 20), 1);
    mask.SetInUse(TRUE);
    const int kBig = 2147483000;
    auto kinds = [&]() {
        std::vector<std::unique_ptr<CPolygon>> k;
        k.push_back(std::make_unique<CSolidColorPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite));
        k.push_back(std::make_unique<CTransparentPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite, 9, FALSE,
                                                          FALSE));
        k.push_back(MakeGradient<CRadGradientPolygon>(&m_surface, table, RECT{0, 0, 10, 10}));
        k.push_back(std::make_unique<CBitmapPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, bitmap, 1.0f, 0, 1.0f,
                                                     1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                     0, 0));
        k.push_back(std::make_unique<CCharGlyphPolygon>(&m_surface, nullptr, FALSE, TRUE, 8, 3, kWhite, -(1 << 30),
                                                        (1 << 30) + 4096));
        k.push_back(std::make_unique<CMaskPolygon>(&mask, 8, 3));
        return k;
    };
    const std::vector<std::vector<Pt>> nothing = {
        {{80, 80}, {80, 80}, {80, 80}},
        {{8, 8}, {200, 8}, {100, 8}},
        {{8, 8}, {100, 100}, {200, 200}}, // on one line
        {{-kBig, -kBig}, {kBig, -kBig}, {0, -kBig + 100}},
        {{-kBig, kBig - 100}, {kBig, kBig - 100}, {0, kBig}},
        {{-kBig, -kBig}, {-kBig + 50, -kBig}, {-kBig + 50, kBig}, {-kBig, kBig}},
    };
    for (auto& kind : kinds())
        for (const auto& points : nothing)
            EXPECT_EQ(Fill(*kind, points), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(m_surface.GetPixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(mask.GetCoverage(10, 10), 0);

    // An outline far larger than the surface covers all of it.
    for (auto& kind : kinds()) {
        m_surface.FillColor(kBlack);
        EXPECT_EQ(Fill(*kind, {{-kBig, -kBig}, {kBig, -kBig}, {kBig, kBig}, {-kBig, kBig}}), 1);
        if (kind->IsGradientFill())
            continue; // coloured by position
        if (dynamic_cast<CMaskPolygon*>(kind.get()))
            EXPECT_EQ(mask.GetCoverage(20, 10), 255);
        else
            EXPECT_NE(m_surface.GetPixel(20, 10), kBlack);
    }
}

TEST(MaskPolygonTest, CoverageOfTheEndPixels)
{
    CMask mask;
    ASSERT_EQ(mask.Create(20, 10), 1);
    mask.SetInUse(TRUE);
    CMaskPolygon p(&mask, 4, 2);
    Fill(p, Rect(5, 0, 42, 8)); // left edge a quarter into pixel 1, right edge at sub-pixel 41
    EXPECT_EQ(mask.GetCoverage(1, 0), 191);
    EXPECT_EQ(mask.GetCoverage(5, 1), 255);
    EXPECT_EQ(mask.GetCoverage(10, 0), (1 * 255) >> 2);
    EXPECT_EQ(mask.GetCoverage(11, 0), 0);
    EXPECT_EQ(mask.GetCoverage(5, 2), 0);
    EXPECT_TRUE(mask.IsInUse());
}

TEST(FootPrintPolygonTest, RunsAreGrownSidewaysAndUpAndDown)
{
    CShapeFootPrint grid;
    ASSERT_EQ(grid.Create(20, 10), 1);
    CFootPrintPolygon p(&grid);
    p.FillRun(6, 6, 4);
    auto count = [&](int y) {
        int n = 0;
        for (int x = 0; x < 20; ++x)
            n += grid.GetCell(x, y) != 0;
        return n;
    };
    EXPECT_EQ(count(3), 3);
    EXPECT_EQ(count(4), 5);
    EXPECT_EQ(count(5), 3);
    EXPECT_EQ(count(2) + count(6), 0);
    EXPECT_EQ(grid.GetCell(4, 4), 1);
    // A fill of a rectangle just right of the grid still reaches into it.
    grid.Clear();
    Fill(p, Rect(20, 2, 30, 5));
    EXPECT_NE(grid.GetCell(18, 3), 0);
}

} // namespace

}  // namespace fill_kinds_test
