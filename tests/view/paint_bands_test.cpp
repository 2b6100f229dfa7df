// A repaint in bands must be the one-thread repaint, byte for byte: the same
// fills, collected by CPaintBands and painted into 1 band and into many
// (thin bands, so that most fills cross boundaries), and whole key frames
// painted by the canvas with 1 band and with several.
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/Marker.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/PaintBands.h"
#include "view/RenderBorders.h"
#include "view/RenderPolygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace paint_bands {

constexpr int kWidth = 320;
constexpr int kHeight = 241;
constexpr unsigned kShift = 3;
constexpr int kSub = 1 << kShift;

struct Outline
{
    std::vector<PolygonPoint> points; // sub-pixels
    COLORREF cr = 0;
    int nTransparency = 0;
    int nGradient = -1; // index into the gradients, -1 for none
    BOOL bAntiAlias = TRUE;
};

// Star-shaped outlines of random size, some with spikes long enough for the
// ramps of shallow edges, around centres that may lie off the surface.
std::vector<Outline> Stars(unsigned seed, int nCount, double rMax, int nGradients)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Outline> out;
    for (int k = 0; k < nCount; ++k) {
        Outline o;
        const int n = 3 + static_cast<int>(unit(rng) * 40);
        const double cx = -40 + unit(rng) * (kWidth + 80), cy = -40 + unit(rng) * (kHeight + 80);
        const double r = 3 + rMax * unit(rng) * unit(rng);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * (i + unit(rng) * 0.8) / n;
            const double rr = r * (0.2 + 0.8 * unit(rng));
            o.points.push_back({static_cast<int>(std::lround((cx + rr * std::cos(a)) * kSub)),
                                static_cast<int>(std::lround((cy + rr * std::sin(a)) * kSub)), 0, 1});
        }
        o.cr = RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
        o.nTransparency = (k % 5 == 0) ? static_cast<int>(rng() % 200) : 0;
        o.nGradient = nGradients > 0 && k % 3 == 0 ? static_cast<int>(rng() % nGradients) : -1;
        o.bAntiAlias = k % 7 != 0;
        out.push_back(std::move(o));
    }
    return out;
}

// Outlines that cross themselves, meet edge on edge (two squares sharing a
// side, one drawn twice) and have many points.
std::vector<Outline> Awkward()
{
    std::vector<Outline> out;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ux(0, kWidth * kSub), uy(0, kHeight * kSub);
    Outline crossing;
    for (int i = 0; i < 40; ++i)
        crossing.points.push_back({static_cast<int>(ux(rng)), static_cast<int>(uy(rng)), 0, 1});
    crossing.cr = RGB(10, 200, 30);
    out.push_back(crossing);
    for (int twice = 0; twice < 2; ++twice) {
        Outline squares;
        const int a = 20 * kSub, b = 120 * kSub, c = 220 * kSub, t = 30 * kSub + 3, u = 200 * kSub + 5;
        squares.points = {{a, t, 0, 1}, {b, t, 0, 1}, {b, u, 0, 1}, {a, u, 0, 1},
                          {b, t, 1, 1}, {c, t, 0, 1}, {c, u, 0, 1}, {b, u, 0, 1}};
        squares.cr = RGB(200, 0, 100 * twice);
        out.push_back(squares);
    }
    // Tens of thousands of points: a fine spiky ring.
    Outline ring;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = (i & 1) ? 110 : 60;
        ring.points.push_back({static_cast<int>(std::lround((160 + r * std::cos(a)) * kSub)),
                               static_cast<int>(std::lround((120 + r * std::sin(a)) * kSub)), 0, 1});
    }
    ring.cr = RGB(0, 0, 255);
    out.push_back(ring);
    return out;
}

// One outline of many small slanted contours, each starting at a flagged
// point and closed by repeating it: contours end and begin within a row
// everywhere, band boundaries among them.
std::vector<Outline> Specks()
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> unit(0, 1);
    Outline o;
    for (int k = 0; k < 3000; ++k) {
        const double cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, r = 0.4 + 1.6 * unit(rng);
        const double turn = unit(rng) * std::numbers::pi;
        for (int i = 0; i <= 4; ++i) {
            const double a = turn + std::numbers::pi / 2 * (i % 4);
            o.points.push_back({static_cast<int>(std::lround((cx + r * std::cos(a)) * kSub)),
                                static_cast<int>(std::lround((cy + r * std::sin(a) * 0.7) * kSub)), i == 0, 1});
        }
    }
    o.cr = RGB(30, 60, 90);
    return {o};
}

// Far off the surface, and of no area.
std::vector<Outline> FarAndFlat()
{
    std::vector<Outline> out;
    const int far = 1 << 28;
    Outline o;
    o.points = {{-far, -far, 0, 1}, {far, -far + 7, 0, 1}, {far - 3, far, 0, 1}, {-far, far - 11, 0, 1}};
    o.cr = RGB(90, 90, 0);
    out.push_back(o);
    o.points = {{-far, 100 * kSub, 0, 1}, {far, 101 * kSub + 3, 0, 1}, {10 * kSub, 140 * kSub, 0, 1}};
    o.cr = RGB(0, 90, 90);
    out.push_back(o);
    o.points = {{10 * kSub, 50 * kSub, 0, 1}, {200 * kSub, 50 * kSub, 0, 1}, {300 * kSub, 50 * kSub, 0, 1}};
    out.push_back(o);
    o.points = {{40 * kSub, 10 * kSub, 0, 1}, {40 * kSub, 10 * kSub, 0, 1}, {40 * kSub, 10 * kSub, 0, 1}};
    out.push_back(o);
    o.points = {{30 * kSub, -far, 0, 1}, {31 * kSub, far, 0, 1}, {30 * kSub, far, 0, 1}};
    o.cr = RGB(250, 250, 250);
    out.push_back(o);
    return out;
}

std::vector<std::unique_ptr<CGradient>> Gradients()
{
    std::vector<std::unique_ptr<CGradient>> out;
    for (int k = 0; k < 3; ++k) {
        auto g = std::make_unique<CGradient>();
        g->m_bLinear = k == 0;
        g->m_fTranslateX = 0.3f + 0.2f * k;
        g->m_fTranslateY = 0.6f - 0.1f * k;
        for (int i = 0; i < 256; ++i) {
            g->m_Red[i] = (i * (k + 1)) & 0xFF;
            g->m_Green[i] = 255 - i;
            g->m_Blue[i] = (i * 7) & 0xFF;
            g->m_Transparency[i] = k == 2 ? i / 2 : 0;
        }
        out.push_back(std::move(g));
    }
    return out;
}

// The fills through CPaintBands into the surface, in the given bands.
void Paint(CDibSurface& surface, const std::vector<Outline>& outlines, const std::vector<std::unique_ptr<CGradient>>& g,
           int nBands)
{
    surface.FillColor(RGB(255, 255, 255));
    CPaintBands bands(surface, nBands);
    surface.SetBands(&bands);
    for (size_t i = 0; i < outlines.size(); ++i) {
        const Outline& o = outlines[i];
        const CGradient* pGradient = o.nGradient >= 0 ? g[static_cast<size_t>(o.nGradient)].get() : nullptr;
        const int x = static_cast<int>(i % 200), y = static_cast<int>(i % 150);
        CRenderPolygon(&surface, nullptr, FALSE, o.bAntiAlias, kSub, kShift, static_cast<int>(o.points.size()),
                       o.points.data(), o.cr, o.nTransparency, FALSE, 0, 0, FALSE, i % 11 == 0, nullptr, pGradient,
                       RECT{x, y, x + 90, y + 70}, 1.0f, 0, POINT{0, 0}, 1.0f, 1.0f, 0.1f * (i % 3), 0.0f, 1.0f,
                       1.0f, 0.0f, 0.05f * (i % 4), 0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(i % 13), 0.0f)
            .Render();
    }
    surface.SetBands(nullptr);
    bands.Flush();
}

// The first differing pixel as text, empty when the surfaces agree.
std::string FirstDifference(const CDibSurface& a, const CDibSurface& b)
{
    if (!a.HasSize(b.GetWidth(), b.GetHeight()))
        return "sizes differ";
    const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    if (std::memcmp(a.GetBits(), b.GetBits(), n * sizeof(DWORD)) == 0)
        return {};
    for (size_t i = 0; i < n; ++i)
        if (a.GetBits()[i] != b.GetBits()[i])
            return "pixel (" + std::to_string(i % a.GetWidth()) + ", " + std::to_string(i / a.GetWidth()) + ")";
    return {};
}

TEST(PaintBandsTest, BandsPaintWhatOneThreadPaints)
{
    const auto gradients = Gradients();
    const struct
    {
        const char* name;
        std::vector<Outline> outlines;
    } cases[] = {
        {"plain, transparent and unsmoothed stars", Stars(1, 400, 60, 0)},
        {"large stars", Stars(2, 60, 400, 0)},
        {"gradient stars", Stars(3, 200, 80, 3)},
        {"crossing, shared edges, 30,000 points", Awkward()},
        {"far off and flat", FarAndFlat()},
        {"many small contours in one outline", Specks()},
    };
    for (const auto& c : cases) {
        CDibSurface one, many;
        ASSERT_EQ(one.Create(kWidth, kHeight), 1);
        ASSERT_EQ(many.Create(kWidth, kHeight), 1);
        Paint(one, c.outlines, gradients, 1);
        for (int nBands : {2, 3, 7, 15}) {
            Paint(many, c.outlines, gradients, nBands);
            EXPECT_EQ(FirstDifference(one, many), "") << c.name << ", " << nBands << " bands";
        }
        // Not all white: the case draws.
        const DWORD white = ColorToPixel(RGB(255, 255, 255));
        bool bDrawn = false;
        for (int i = 0; i < kWidth * kHeight && !bDrawn; ++i)
            bDrawn = one.GetBits()[i] != white;
        EXPECT_TRUE(bDrawn) << c.name;
    }
}

// Stars with one-pixel borders of every slope (flat, upright, diagonal,
// steep, shallow), some see-through, some reaching far off the surface,
// painted as the canvas paints them: fill, then border. The first
// nUnbordered have no border (the bands start without lines); every
// nThickEvery-th has a border of nThick pixels (its segments and joins are
// items of the bands too), and every fifth of those an open end in a second
// colour.
struct BorderedCase
{
    const char* name;
    int nUnbordered;
    int nThickEvery;
    int nThick;
};

void PaintBordered(CDibSurface& surface, int nBands, const BorderedCase& c)
{
    surface.FillColor(RGB(255, 255, 255));
    CPaintBands bands(surface, nBands);
    surface.SetBands(&bands);
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> unit(0, 1);
    const int far = 1 << 24;
    const std::vector<std::vector<POINT>> fixed = {
        {{10, 30}, {300, 30}, {300, 31}, {10, 31}},       // flat edges a row apart
        {{40, 0}, {40, 240}, {41, 240}},                   // upright across every band
        {{0, 0}, {240, 240}, {0, 240}},                    // diagonal
        {{-far, 100}, {far, 120}, {160, 200}},             // far off, nearly flat
        {{150, -far}, {152, far}, {170, 120}},             // far off, nearly upright
        {{60, 60}, {60, 60}, {61, 60}},                    // next to nothing
    };
    for (int k = 0; k < 120; ++k) {
        std::vector<POINT> corners;
        if (k < static_cast<int>(fixed.size())) {
            corners = fixed[static_cast<size_t>(k)];
        } else {
            const double cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, r = 4 + 70 * unit(rng);
            const int n = 3 + static_cast<int>(unit(rng) * 12);
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * (i + 0.7 * unit(rng)) / n;
                corners.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                                   static_cast<int>(std::lround(cy + r * std::sin(a)))});
            }
        }
        std::vector<PolygonPoint> points;
        for (const POINT& p : corners)
            points.push_back({p.x, p.y, 0, 1});
        const int n = static_cast<int>(points.size());
        const COLORREF cr = RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
        // Without anti-aliasing, opaque: the device context's own polygon.
        CRenderPolygon(&surface, nullptr, FALSE, FALSE, 1, 0, n, points.data(), cr, 0, FALSE, 0, 0, FALSE, FALSE,
                       nullptr, nullptr, RECT{0, 0, 0, 0}, 1.0f, 0, POINT{0, 0}, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
            .Render();
        if (k < c.nUnbordered)
            continue;
        const int nTransparency = k % 4 == 1 ? 120 : 0;
        const bool bThick = c.nThickEvery > 0 && k % c.nThickEvery == 0;
        const int nWidth = bThick ? c.nThick : 1;
        const bool bSecond = bThick && k % 5 == 0 && n > 3;
        CRenderBorders(&surface, nullptr, FALSE, TRUE, !bSecond, TRUE, bSecond ? n - 2 : n, n, points.data(),
                       RGB(k & 0xFF, 0, 200), RGB(0, k & 0xFF, 0), nWidth, nTransparency)
            .Render();
    }
    surface.SetBands(nullptr);
    bands.Flush();
}

TEST(PaintBandsTest, BordersInBandsPaintWhatOneThreadPaints)
{
    const BorderedCase cases[] = {
        {"bordered from the first", 0, 0, 1},
        {"after many without borders", 40, 0, 1},
        {"some borders thick", 0, 7, 3},
        {"every border 6 px", 0, 1, 6},
        {"every border 2 px, after many without", 40, 1, 2},
    };
    for (const BorderedCase& c : cases) {
        CDibSurface one, many;
        ASSERT_EQ(one.Create(kWidth, kHeight), 1);
        ASSERT_EQ(many.Create(kWidth, kHeight), 1);
        PaintBordered(one, 1, c);
        for (int nBands : {2, 3, 7, 15}) {
            PaintBordered(many, nBands, c);
            EXPECT_EQ(FirstDifference(one, many), "") << c.name << ", " << nBands << " bands";
        }
        // The case draws: the flat pair of edges a row apart shows.
        EXPECT_NE(one.GetPixel(200, 30), RGB(255, 255, 255)) << c.name;
    }
}

// See-through thick borders painted in the bands of a repaint: five-pointed
// stars drawn in one stroke (each segment crosses two others) and outlines
// with a sharp turn, laid across the bands' boundaries, none on another.
// Each is one coverage however many of its pieces reach a pixel and in
// whichever band: no pixel is darker than one coat of its colour, and the
// picture is the one thread's.
TEST(PaintBandsTest, SeeThroughThickBordersCoverOnceInBands)
{
    constexpr int kTransparency = 140;
    constexpr int kBorder = 7;
    const auto paint = [&](CDibSurface& surface, int nBands) {
        surface.FillColor(RGB(255, 255, 255));
        CPaintBands bands(surface, nBands);
        surface.SetBands(&bands);
        for (int k = 0; k < 24; ++k) {
            const double cx = 30 + (k % 6) * 52, cy = 30 + (k / 6) * 58, r = 20;
            std::vector<PolygonPoint> points;
            const int n = k % 2 == 0 ? 5 : 3;
            for (int i = 0; i < n; ++i) {
                // The star's points in the order of one stroke; the other a
                // narrow wedge.
                const double a = k % 2 == 0 ? 2 * std::numbers::pi * (2 * i) / 5 : (i == 1 ? 0.25 : -0.25) * i;
                const double rr = k % 2 == 0 || i > 0 ? r : 0;
                points.push_back({static_cast<int>(std::lround(cx + rr * std::sin(a))),
                                  static_cast<int>(std::lround(cy - rr * std::cos(a))), 0, 1});
            }
            CRenderBorders(&surface, nullptr, FALSE, TRUE, TRUE, FALSE, n, n, points.data(), RGB(0, 0, 0),
                           RGB(0, 0, 0), kBorder, kTransparency)
                .Render();
        }
        surface.SetBands(nullptr);
        bands.Flush();
    };
    CDibSurface one, many;
    ASSERT_EQ(one.Create(kWidth, kHeight), 1);
    ASSERT_EQ(many.Create(kWidth, kHeight), 1);
    paint(one, 1);
    CDibSurface coat;
    ASSERT_EQ(coat.Create(1, 1), 1);
    coat.FillColor(RGB(255, 255, 255));
    coat.BlendPixel(0, 0, kTransparency, RGB(0, 0, 0));
    const int once = GetRValue(coat.GetPixel(0, 0));
    for (int nBands : {3, 7, 15}) {
        paint(many, nBands);
        EXPECT_EQ(FirstDifference(one, many), "") << nBands << " bands";
        int nCoated = 0, nDarker = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int v = GetRValue(many.GetPixel(x, y));
                nCoated += v == once;
                nDarker += v < once;
            }
        EXPECT_GT(nCoated, 2000) << nBands << " bands";
        EXPECT_EQ(nDarker, 0) << nBands << " bands";
    }
}

// Opaque thick outlines painted in the bands of a repaint and straight on the
// surface: the same picture whichever way, and however many bands (their
// joins are made by the bands). Outlines of every width from 2 to 8, with
// joins far apart, joins close enough to share pixels, joins on and beyond
// the surface's sides and corners, and outlines drawn over others.
TEST(PaintBandsTest, OpaqueThickBordersInBandsPaintWhatTheSurfacePaints)
{
    struct ThickOutline
    {
        std::vector<PolygonPoint> points;
        int nWidth;
        COLORREF cr;
    };
    std::vector<ThickOutline> outlines;
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 60; ++k) {
        // Stars of many points, the smaller ones with joins a few pixels
        // apart, about centres that may lie off the surface, one over the
        // other.
        ThickOutline o;
        const double cx = -20 + unit(rng) * (kWidth + 40), cy = -20 + unit(rng) * (kHeight + 40);
        const double r = 3 + 60 * unit(rng) * unit(rng);
        const int n = 3 + static_cast<int>(unit(rng) * 30);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * (i + 0.7 * unit(rng)) / n;
            const double rr = r * (0.3 + 0.7 * unit(rng));
            o.points.push_back({static_cast<int>(std::lround(cx + rr * std::cos(a))),
                                static_cast<int>(std::lround(cy + rr * std::sin(a))), 0, 1});
        }
        o.nWidth = 2 + k % 7;
        o.cr = RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
        outlines.push_back(std::move(o));
    }
    // Drawn last, over the stars.
    const ThickOutline fixed[] = {
        {{{-3, -2, 0, 1}, {30, 4, 0, 1}, {6, 25, 0, 1}}, 8, RGB(20, 40, 200)},                     // the first corner
        {{{kWidth - 20, kHeight - 4, 0, 1}, {kWidth + 5, kHeight + 2, 0, 1}, {kWidth - 2, kHeight - 30, 0, 1}},
         7, RGB(200, 40, 20)},                                                                     // the last corner
        {{{0, 100, 0, 1}, {4, 104, 0, 1}, {1, 109, 0, 1}, {5, 113, 0, 1}}, 6, RGB(0, 120, 0)},     // joins on the side
        {{{150, 60, 0, 1}, {152, 61, 0, 1}, {151, 63, 0, 1}}, 6, RGB(90, 0, 90)},                 // joins all round
        {{{kWidth - 1, 10, 0, 1}, {kWidth - 1, 200, 0, 1}, {kWidth - 6, 120, 0, 1}}, 5, RGB(0, 0, 0)},
    };
    outlines.insert(outlines.end(), std::begin(fixed), std::end(fixed));
    const auto paint = [&](CDibSurface& surface, int nBands) {
        surface.FillColor(RGB(255, 255, 255));
        std::unique_ptr<CPaintBands> pBands;
        if (nBands > 0) {
            pBands = std::make_unique<CPaintBands>(surface, nBands);
            surface.SetBands(pBands.get());
        }
        for (const ThickOutline& o : outlines) {
            const int n = static_cast<int>(o.points.size());
            CRenderBorders(&surface, nullptr, FALSE, TRUE, FALSE, FALSE, n, n, o.points.data(), o.cr, o.cr, o.nWidth,
                           0)
                .Render();
        }
        if (pBands) {
            surface.SetBands(nullptr);
            pBands->Flush();
        }
    };
    CDibSurface direct, banded;
    ASSERT_EQ(direct.Create(kWidth, kHeight), 1);
    ASSERT_EQ(banded.Create(kWidth, kHeight), 1);
    paint(direct, 0);
    for (int nBands : {1, 2, 3, 7, 15}) {
        paint(banded, nBands);
        EXPECT_EQ(FirstDifference(direct, banded), "") << nBands << " bands";
    }
    // The outlines show: the side's joins among them.
    EXPECT_EQ(direct.GetPixel(2, 106), RGB(0, 120, 0));
}

// One-pixel lines at the boundaries of the bands: along the last row of a
// band and along the first of the next, crossing a boundary at every slope,
// ending on one, see-through or not, over a speckled picture (a line's
// pixels take from their neighbours, so a band that reads or writes a row
// it should not shows). Each boundary gets the same lines; later lines
// cross earlier ones.
struct BoundaryLine
{
    int x1, dy1, x2, dy2; // rows relative to the boundary
    int nTransparency;
};

const BoundaryLine kBoundaryLines[] = {
    {5, -1, 310, -1, 0},   // along the band's last row
    {8, 0, 300, 0, 0},     // along the next band's first row
    {20, -1, 290, -1, 90}, // see-through, over the first
    {12, -1, 305, 1, 0},   // shallow, across
    {300, 0, 15, -1, 0},   // shallow, up across
    {40, -8, 43, 8, 0},    // steep
    {60, -6, 72, 6, 0},    // diagonal
    {80, 5, 68, -7, 140},  // diagonal up, see-through
    {100, -4, 100, 4, 0},  // upright
    {120, -10, 126, 0, 0}, // ending on the boundary
    {140, -1, 150, 9, 0},  // starting on the last row
    {160, 0, 175, -12, 0}, // starting on the first row, going up
};

void Speckle(CDibSurface& surface, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            surface.SetPixel(x, y, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
}

// Two surfaces of the same speckled picture; false when they cannot be made.
bool SpeckledPair(CDibSurface& one, CDibSurface& many, unsigned seed)
{
    if (one.Create(kWidth, kHeight) != 1 || many.Create(kWidth, kHeight) != 1)
        return false;
    Speckle(one, seed);
    Speckle(many, seed);
    return true;
}

// The lines of each boundary b, to add(x1, y1, x2, y2, colour,
// transparency).
template <typename Add>
void AddBoundaryLines(const std::vector<int>& boundaries, const Add& add)
{
    for (size_t i = 0; i < boundaries.size(); ++i) {
        const int b = boundaries[i];
        for (size_t k = 0; k < std::size(kBoundaryLines); ++k) {
            const BoundaryLine& l = kBoundaryLines[k];
            add(l.x1, b + l.dy1, l.x2, b + l.dy2, RGB(40 * k & 0xFF, 0, 200 - 10 * i), l.nTransparency);
        }
    }
}

TEST(PaintBandsTest, LinesAtBandBoundariesPaintWhatOneThreadPaints)
{
    for (int nBands : {2, 3, CPaintBands::kMaxLineBands}) {
        CDibSurface one, many;
        ASSERT_TRUE(SpeckledPair(one, many, 5));
        // The bands start on lines that draw nothing; where their
        // boundaries lie is known then.
        CPaintBands bands(many, nBands);
        for (int k = 0; k < CPaintBands::kMinFills; ++k)
            bands.AddLine(-2000000000, -5, -1999999000, 700, RGB(255, 0, 0), 0);
        const std::vector<int> tops = bands.GetBandTops();
        ASSERT_EQ(tops.size(), static_cast<size_t>(nBands));
        EXPECT_EQ(tops[0], 0);
        EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
        const std::vector<int> boundaries(tops.begin() + 1, tops.end());
        AddBoundaryLines(boundaries, [&](int x1, int y1, int x2, int y2, COLORREF cr, int t) {
            one.ThickLine(x1, y1, x2, y2, cr, 1, t);
            bands.AddLine(x1, y1, x2, y2, cr, t);
        });
        bands.Flush();
        EXPECT_EQ(FirstDifference(one, many), "") << nBands << " bands";
    }
}

// Thick lines of every way of walking (shallow, flat, steep, diagonal,
// upright) whose rows end at every distance from a boundary out to past
// their reach, each drawn over the ones before on a speckled surface, some
// see-through, alone (AddLine) and as the segments of an outline
// (AddLines): in bands as on the surface. The shallow and flat ones mix
// their edge pixels with the pixels above and below, across a boundary
// from the rows beside it as the band next to it left them.
TEST(PaintBandsTest, ThickLinesBesideBandBoundariesPaintWhatOneThreadPaints)
{
    struct Way
    {
        int dx, dy; // from the first end to the second
    };
    // Shallow, shallow up, flat, steep, diagonal, upright, shallow in
    // steps of several columns.
    const Way ways[] = {{37, 3}, {41, -2}, {30, 0}, {3, 25}, {9, 9}, {0, 14}, {29, 9}};
    for (int nBands : {2, 3, CPaintBands::kMaxLineBands}) {
        for (bool bOutlines : {false, true}) {
            CDibSurface one, many;
            ASSERT_TRUE(SpeckledPair(one, many, 11));
            CPaintBands bands(many, nBands);
            for (int k = 0; k < CPaintBands::kMinFills; ++k)
                bands.AddLine(-2000000000, -5, -1999999000, 700, RGB(255, 0, 0), 0);
            const std::vector<int> tops = bands.GetBandTops();
            ASSERT_EQ(tops.size(), static_cast<size_t>(nBands));
            int k = 0;
            for (size_t i = 1; i < tops.size(); ++i) {
                for (int nWidth = 2; nWidth <= 7; ++nWidth) {
                    for (const Way& way : ways) {
                        // The line's rows from w + 3 above the boundary to
                        // w + 3 below it; the columns cycle over a few
                        // places, so that the lines overlap.
                        std::vector<CPaintBands::LineEnds> outline;
                        for (int off = -(nWidth + 3) - std::max(way.dy, 0); off <= nWidth + 3 - std::min(way.dy, 0);
                             ++off, ++k) {
                            const int x1 = 10 + (k * 23) % (kWidth - 70), y1 = tops[i] + off;
                            const CPaintBands::LineEnds e{x1, y1, x1 + way.dx, y1 + way.dy};
                            const COLORREF cr = RGB(37 * k & 0xFF, 90 + nWidth, 23 * k & 0xFF);
                            const int t = k % 5 == 2 ? 110 : 0;
                            if (bOutlines && t == 0) {
                                outline.push_back(e);
                                continue;
                            }
                            one.ThickLine(e.x1, e.y1, e.x2, e.y2, cr, nWidth, t);
                            bands.AddLine(e.x1, e.y1, e.x2, e.y2, cr, t, nWidth);
                        }
                        // The outline's segments after the see-through lines
                        // among them, in their order.
                        const COLORREF crOutline = RGB(0, 40 * nWidth, 200);
                        for (const CPaintBands::LineEnds& e : outline)
                            one.ThickLine(e.x1, e.y1, e.x2, e.y2, crOutline, nWidth, 0);
                        if (!outline.empty())
                            bands.AddLines(outline.data(), outline.size(), crOutline, 0, nWidth);
                    }
                }
            }
            bands.Flush();
            EXPECT_EQ(FirstDifference(one, many), "")
                << nBands << " bands, " << (bOutlines ? "outlines" : "lines alone");
        }
    }
}

// An opaque thick line's edge pixel that mixes with the row of the band
// below is written by its band only once that band has copied the row; what
// the band paints meanwhile must not read or write that pixel first. Each
// case in a repaint of its own: a flat line of an even width whose lower
// edge pixels lie on a band's last row, then a steep line whose edge
// pixels or reads lie at every distance across from one of them; or an
// outline whose last side, shallow, mixes its lower edge pixels with the
// row below the boundary and ends by them, so that its joins, painted
// next, blend over them. The band above goes on to those items while the
// calling thread's band, below, has painted nothing (it paints on only
// after 32 items), so it must wait there for the copy where an item needs
// those pixels.
TEST(PaintBandsTest, WhatFollowsALineAcrossABoundaryWaitsForItsEdgePixels)
{
    struct Case
    {
        int nWidth;
        int off;      // across from the flat line's last pixel, or where the outline's side ends
        int nDown;    // the outline's side: how far down it ends
        bool bJoins;  // an outline, else a flat line and a steep one
    };
    std::vector<Case> cases;
    for (int nWidth : {2, 4, 6}) {
        for (int off = -(nWidth + 3); off <= nWidth + 3; ++off)
            cases.push_back({nWidth, off, 0, false});
        for (int off = -4; off <= 4; ++off)
            for (int nDown = 0; nDown <= 2; ++nDown)
                cases.push_back({nWidth, off, nDown, true});
    }
    int nTested = 0;
    for (const Case& c : cases) {
        CDibSurface one, many;
        ASSERT_TRUE(SpeckledPair(one, many, 31 + static_cast<unsigned>(c.off + 20)));
        CPaintBands bands(many, 2);
        // Lines far off the surface within the first band's rows start the
        // bands: no band waits on them.
        const auto addFarOff = [&bands] { bands.AddLine(-2000000000, 20, -1999999000, 21, RGB(255, 0, 0), 0); };
        for (int k = 0; k < CPaintBands::kMinFills; ++k)
            addFarOff();
        const std::vector<int> tops = bands.GetBandTops();
        ASSERT_EQ(tops.size(), 2u);
        const int b = tops[1], d = c.nWidth / 2, X = 150;
        const COLORREF crFlat = RGB(250, 200, 0), crNext = RGB(0, 60, 220);
        if (c.bJoins) {
            // The last side, from (X - 30, b - 3 - d) down to the last
            // point: its columns' lower edge pixels on row b - 1 mix with
            // row b. Its four items (three sides, reading across, and the
            // joins) are among the next eight.
            const std::vector<PolygonPoint> points = {{X + 10, b - 45, 0, 1},
                                                      {X - 30, b - 3 - d, 0, 1},
                                                      {X + c.off, b - 1 - d + c.nDown, 0, 1}};
            CRenderBorders(&one, nullptr, FALSE, TRUE, FALSE, FALSE, 3, 3, points.data(), crNext, crNext, c.nWidth, 0)
                .Render();
            many.SetBands(&bands);
            CRenderBorders(&many, nullptr, FALSE, TRUE, FALSE, FALSE, 3, 3, points.data(), crNext, crNext, c.nWidth,
                           0)
                .Render();
            many.SetBands(nullptr);
        } else {
            // The flat line's lower edge pixels on row b - 1 mix with row
            // b; the steep one ends on that row, above the boundary, and
            // reads nothing of the band below.
            one.ThickLine(X - 12, b - 1 - d, X + 12, b - 1 - d, crFlat, c.nWidth, 0);
            bands.AddLine(X - 12, b - 1 - d, X + 12, b - 1 - d, crFlat, 0, c.nWidth);
            one.ThickLine(X + c.off, b - 20, X + c.off + 1, b - 1, crNext, c.nWidth, 0);
            bands.AddLine(X + c.off, b - 20, X + c.off + 1, b - 1, crNext, 0, c.nWidth);
        }
        // The bands are told of items eight at a time: those of the case
        // lie within items 16 to 23, told of once 24 are collected; the
        // calling thread's band paints on once 32 are.
        for (int k = 0; k < 8; ++k)
            addFarOff();
        // Time for the band above to come to the items after the line
        // (where it does not, the case is only a repaint in bands as the
        // others).
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        bands.Flush();
        EXPECT_EQ(FirstDifference(one, many), "")
            << "width " << c.nWidth << ", " << (c.bJoins ? "an outline's joins " : "a steep line ") << c.off
            << " across, " << c.nDown << " down";
        ++nTested;
    }
    EXPECT_EQ(nTested, static_cast<int>(cases.size()));
}

// The squares of points, as the surface's DrawFrame draws them: across and
// beside every boundary, partly or wholly off the surface, of sides one and
// two pixels wide, mixed with lines that read the rows the squares wrote.
TEST(PaintBandsTest, FramesPaintWhatTheSurfaceDraws)
{
    for (int nBands : {2, 3, 7}) {
        CDibSurface one, many;
        ASSERT_TRUE(SpeckledPair(one, many, 7));
        // The bands start on squares off the surface (with as many bands as
        // asked: the first line past kMaxLineBands of them paints what they
        // hold and starts fewer).
        CPaintBands bands(many, nBands);
        for (int k = 0; k < CPaintBands::kMinFills; ++k)
            bands.AddFrame(-100, -100, -90, -90, 1, 0);
        const std::vector<int> tops = bands.GetBandTops();
        ASSERT_EQ(tops.size(), static_cast<size_t>(nBands));
        int k = 0;
        auto frame = [&](int x1, int y1, int x2, int y2, int nWidth) {
            const COLORREF cr = RGB(30 * k & 0xFF, 200, 17 * k & 0xFF);
            ++k;
            one.SetLineWidth(nWidth);
            one.SetLineColor(cr);
            one.DrawFrame(x1, y1, x2, y2);
            bands.AddFrame(x1, y1, x2, y2, nWidth, ColorToPixel(cr));
        };
        for (size_t i = 1; i < tops.size(); ++i) {
            const int b = tops[i];
            for (int dy = -5; dy <= 5; ++dy)
                frame(10 + 12 * (dy + 5), b + dy - 2, 14 + 12 * (dy + 5), b + dy + 2, 1 + (dy & 1));
            // A line over the squares reads what they wrote.
            one.ThickLine(5, b - 3, 300, b + 2, RGB(0, 0, 0), 1, 60);
            bands.AddLine(5, b - 3, 300, b + 2, RGB(0, 0, 0), 60);
            frame(200, b + 3, 196, b - 3, 1); // corners given the other way round
        }
        frame(-3, -3, 2, 2, 1);
        frame(kWidth - 2, kHeight - 2, kWidth + 3, kHeight + 3, 1);
        frame(-50, 100, -40, 110, 1);
        frame(100, kHeight + 5, 110, kHeight + 15, 1);
        frame(150, 60, 150, 60, 1);
        // The squares of one shape's points as one item: down across every
        // boundary, each overlapping the one before in another colour, some
        // off the surface and one of two-pixel sides.
        std::vector<CPaintBands::Frame> run;
        for (int y = -6; y < kHeight + 6; y += 3) {
            const int x = 240 + (y * 7) % 70;
            const int nWidth = y == 60 ? 2 : 1;
            const COLORREF cr = RGB(y & 0xFF, 90, 255 - (y & 0xFF));
            one.SetLineWidth(nWidth);
            one.SetLineColor(cr);
            one.DrawFrame(x + 8, y + 4, x - 4, y - 4);
            run.push_back(CPaintBands::Frame{x + 8, y + 4, x - 4, y - 4, nWidth, ColorToPixel(cr)});
        }
        bands.AddFrames(run.data(), run.size());
        bands.Flush();
        EXPECT_EQ(FirstDifference(one, many), "") << nBands << " bands";
    }
}

// More lines than the bands hold at once: the bands paint what they hold,
// then go on with the rest, in order (later lines cross earlier ones).
TEST(PaintBandsTest, MoreLinesThanTheBandsHoldPaintInOrder)
{
    CDibSurface one, many;
    ASSERT_EQ(one.Create(kWidth, kHeight), 1);
    ASSERT_EQ(many.Create(kWidth, kHeight), 1);
    Speckle(one, 11);
    Speckle(many, 11);
    CPaintBands bands(many, 3);
    std::mt19937 rng(3);
    for (size_t k = 0; k < CPaintBands::kMaxItems + 5000; ++k) {
        const int x = static_cast<int>(rng() % kWidth), y = static_cast<int>(rng() % kHeight);
        const int x2 = x + static_cast<int>(rng() % 41) - 20, y2 = y + static_cast<int>(rng() % 41) - 20;
        const COLORREF cr = RGB(k & 0xFF, (k >> 8) & 0xFF, 90);
        one.ThickLine(x, y, x2, y2, cr, 1, k % 3 == 0 ? 100 : 0);
        bands.AddLine(x, y, x2, y2, cr, k % 3 == 0 ? 100 : 0);
    }
    bands.Flush();
    EXPECT_EQ(FirstDifference(one, many), "");
}

TEST(PaintBandsTest, ABandWritesItsRowsOnly)
{
    CDibSurface whole;
    ASSERT_EQ(whole.Create(20, 40), 1);
    whole.FillColor(RGB(0, 0, 0));
    CDibSurface band(whole, 10, 20);
    band.FillSpan(0, 19, 9, 0xFFFFFF);
    band.FillSpan(0, 19, 20, 0xFFFFFF);
    band.SetPixel(3, 25, RGB(255, 255, 255));
    band.FillSpan(0, 19, 10, 0x0000FF);
    band.SetPixel(3, 19, RGB(0, 255, 0));
    EXPECT_EQ(whole.GetPixel(0, 9), RGB(0, 0, 0));
    EXPECT_EQ(whole.GetPixel(0, 20), RGB(0, 0, 0));
    EXPECT_EQ(whole.GetPixel(3, 25), RGB(0, 0, 0));
    EXPECT_EQ(whole.GetPixel(5, 10), RGB(0, 0, 255));
    EXPECT_EQ(whole.GetPixel(3, 19), RGB(0, 255, 0));
    // The row below reads from the row given, not from the surface.
    struct Row : CRowBelow
    {
        DWORD PixelAt(int x) const override { return x == 4 ? 0x00FFFF00 : 0; }
    } below;
    EXPECT_EQ(band.GetPixel(4, 20), 0u);
    band.SetRowBelow(&below);
    EXPECT_EQ(band.GetPixel(4, 20), PixelToColor(0x00FFFF00));
    EXPECT_EQ(band.GetPixel(5, 20), 0u);
}

// Whole key frames through the canvas paint.
class BandedFrame
{
public:
    BandedFrame(unsigned seed, int nBorder)
    {
        m_frame.InitHistory();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int k = 0; k < 150; ++k) {
            m_definitions.push_back(std::make_unique<NSidedShape>("S", 1));
            auto* pShape = new NSidedByFrame(m_definitions.back().get(), RGB(rng() & 0xFF, rng() & 0xFF, 90),
                                             nBorder, RGB(0, 0, 0), 1);
            const double cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, r = 5 + 90 * unit(rng) * unit(rng);
            const int n = 3 + static_cast<int>(unit(rng) * 20);
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n, rr = r * (0.3 + 0.7 * unit(rng));
                pShape->AddLineVertex(static_cast<float>(cx + rr * std::cos(a)), static_cast<float>(cy + rr * std::sin(a)),
                                      0);
            }
            m_frame.AddShape(pShape);
        }
    }
    ~BandedFrame()
    {
        std::vector<ShapeByFrame*> owned;
        for (int i = 0; i < m_frame.GetShapeCount(); ++i)
            owned.push_back(m_frame.GetShape(i));
        m_frame.ClearShapes();
        for (ShapeByFrame* pShape : owned)
            delete pShape;
    }
    BandedFrame(const BandedFrame&) = delete;
    BandedFrame& operator=(const BandedFrame&) = delete;

    CKeyFrame& Frame() { return m_frame; }

    // A radial gradient of three stops on every shape.
    void TakeGradient()
    {
        CFillPreviewValues values;
        const COLORREF stops[] = {RGB(255, 255, 255), RGB(200, 40, 10), RGB(0, 0, 80)};
        for (int i = 0; i < 3; ++i) {
            auto* pStop = new CMarker;
            pStop->m_fPosition = 0.5f * static_cast<float>(i);
            pStop->m_crColor = stops[i];
            values.m_Markers.Add(pStop);
        }
        values.m_nKind = CFillPreviewValues::kGradient;
        values.m_bLinear = 0;
        const float matrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        std::copy(matrix, matrix + 6, values.m_Matrix);
        for (int i = 0; i < m_frame.GetShapeCount(); ++i)
            m_frame.GetShape(i)->Select();
        m_frame.ApplyFillPreview(values, nullptr);
        m_frame.EndFillPreview();
        for (int i = 0; i < m_frame.GetShapeCount(); ++i)
            m_frame.GetShape(i)->Deselect();
    }

private:
    std::vector<std::unique_ptr<NSidedShape>> m_definitions;
    CKeyFrame m_frame;
};

TEST(PaintBandsTest, TheCanvasPaintsTheSameFrameInBands)
{
    const struct
    {
        const char* name;
        int nBorder;
        bool bGradient;
        bool bSelected;
    } cases[] = {{"fills", 0, false, false},
                 {"1 px borders", 1, false, false},
                 {"6 px borders", 6, false, false},
                 {"gradients", 0, true, false},
                 {"selected, with the squares of their points", 1, false, true}};
    for (const auto& c : cases) {
        BandedFrame bench(9, c.nBorder);
        if (c.bGradient) {
            bench.TakeGradient();
            ASSERT_NE(bench.Frame().GetShape(0)->GetGradient(), nullptr) << c.name;
        }
        for (int i = 0; c.bSelected && i < bench.Frame().GetShapeCount(); ++i)
            bench.Frame().GetShape(i)->Select();
        CDibSurface one, many;
        CMask mask;
        const CRect client(0, 0, kWidth, kHeight);
        CPaintBands::SetRepaintBandCount(1);
        bench.Frame().Paint(&one, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        for (int nBands : {3, 8}) {
            CPaintBands::SetRepaintBandCount(nBands);
            bench.Frame().Paint(&many, &mask, client, nullptr, CPoint(0, 0), 1.0f);
            EXPECT_EQ(FirstDifference(one, many), "") << c.name << ", " << nBands << " bands";
        }
        if (c.bSelected) {
            // The squares show: the frame unselected paints otherwise.
            for (int i = 0; i < bench.Frame().GetShapeCount(); ++i)
                bench.Frame().GetShape(i)->Deselect();
            CPaintBands::SetRepaintBandCount(1);
            bench.Frame().Paint(&many, &mask, client, nullptr, CPoint(0, 0), 1.0f);
            EXPECT_NE(FirstDifference(one, many), "") << c.name;
        }
        CPaintBands::SetRepaintBandCount(0);
    }
}

// The repaint notes whether a shape has points selected on their own while
// it walks the outline, and its squares take the note: a point selected
// after one repaint shows its square in the next and goes with it again,
// in bands and on one thread, and the squares drawn after a repaint read
// the points themselves.
TEST(PaintBandsTest, APointSelectedAfterARepaintShowsItsSquare)
{
    BandedFrame bench(9, 0);
    ShapeByFrame* pShape = bench.Frame().GetShape(7);
    ASSERT_NE(pShape, nullptr);
    ASSERT_NE(pShape->GetVertex(1), nullptr);
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    for (int nBands : {1, 3}) {
        CPaintBands::SetRepaintBandCount(nBands);
        CDibSurface none, flagged, again;
        bench.Frame().Paint(&none, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        pShape->GetVertex(1)->SetFlagged();
        bench.Frame().Paint(&flagged, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        EXPECT_NE(FirstDifference(none, flagged), "") << nBands << " bands";
        pShape->GetVertex(1)->ClearFlagged();
        bench.Frame().Paint(&again, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        EXPECT_EQ(FirstDifference(none, again), "") << nBands << " bands";

        pShape->GetVertex(1)->SetFlagged();
        CDibSurface after;
        ASSERT_EQ(after.Create(kWidth, kHeight), 1);
        after.CopyFrom(none, 0, 0);
        pShape->PaintVertexHandles(nullptr, &after, 0, 0, RGB(255, 0, 255), RGB(0, 0, 0), CPoint(0, 0), 1.0f);
        EXPECT_NE(FirstDifference(none, after), "") << nBands << " bands";
        pShape->GetVertex(1)->ClearFlagged();
    }
    CPaintBands::SetRepaintBandCount(0);
}

} // namespace paint_bands
