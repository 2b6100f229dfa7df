// Whole pictures drawn by the filler and the surface, compared pixel by
// pixel with reference images under tests/data/view/. Every channel of every
// pixel must be within kTolerance of the reference (the floating-point
// transforms of gradients and bitmaps may differ by a step between
// compilers; the integer paths match exactly).
//
// QX_UPDATE_REFERENCE_IMAGES=1 rewrites the references from the current
// code; QX_RENDER_OVERVIEW=<file.png> writes all scenes side by side, large,
// for a person to look at.
#include "view/BitmapPolygon.h"
#include "view/DibSurface.h"
#include "view/GradientPolygon.h"
#include "view/Polygon.h"
#include "view/RenderBorders.h"

#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kTolerance = 1;
constexpr int kSize = 64;
constexpr unsigned kShift = 3;
constexpr unsigned kSubLines = 1u << kShift;

struct PointF
{
    double x, y;
    bool bMove = false;
};

std::vector<PolygonPoint> ToSubPixels(const std::vector<PointF>& points)
{
    std::vector<PolygonPoint> out;
    for (const PointF& p : points)
        out.push_back({static_cast<int>(std::lround(p.x * kSubLines)), static_cast<int>(std::lround(p.y * kSubLines)),
                       p.bMove ? 1 : 0, 1});
    return out;
}

void FillWith(CPolygon& polygon, const std::vector<PointF>& points)
{
    const std::vector<PolygonPoint> sub = ToSubPixels(points);
    ASSERT_EQ(polygon.Fill(PolygonPointList{static_cast<int>(sub.size()), sub.data()}), 1);
}

std::vector<PointF> Ellipse(double cx, double cy, double rx, double ry, int n)
{
    std::vector<PointF> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

std::vector<PointF> Star(double cx, double cy, double rOuter, double rInner)
{
    std::vector<PointF> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        const double r = i % 2 ? rInner : rOuter;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void FilledRectangle(CDibSurface& s)
{
    s.FillColor(RGB(255, 255, 255));
    CSolidColorPolygon p(&s, nullptr, FALSE, TRUE, kSubLines, kShift, RGB(200, 60, 40));
    FillWith(p, {{10.3, 12.6}, {50.75, 12.6}, {50.75, 47.2}, {10.3, 47.2}});
}

void RadialEllipse(CDibSurface& s)
{
    s.FillColor(RGB(255, 255, 255));
    // Yellow at the centre to dark blue at the rim.
    std::vector<int> table(1024);
    for (int i = 0; i < 256; ++i) {
        table[i] = 255 - i * 235 / 255;
        table[256 + i] = 230 - i * 200 / 255;
        table[512 + i] = 40 + i * 100 / 255;
        table[768 + i] = 0;
    }
    const GradientColorTable gradient{FALSE, 0.5f, 0.5f, table.data(), table.data() + 256, table.data() + 512, table.data() + 768};
    CRadGradientPolygon p(&s, nullptr, FALSE, TRUE, kSubLines, kShift, gradient, RECT{6, 14, 58, 50}, FALSE, FALSE,
                          1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    FillWith(p, Ellipse(32, 32, 26, 18, 72));
}

void StarWithBorder(CDibSurface& s)
{
    s.FillColor(RGB(230, 240, 255));
    const std::vector<PointF> star = Star(32, 34, 28, 11);
    CSolidColorPolygon p(&s, nullptr, FALSE, TRUE, kSubLines, kShift, RGB(250, 200, 30));
    FillWith(p, star);
    for (size_t i = 0; i < star.size(); ++i) {
        const PointF& a = star[i];
        const PointF& b = star[(i + 1) % star.size()];
        s.ThickLine(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                    static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)), RGB(120, 60, 0), 2, 0);
    }
}

// Thick outlines of several widths, opaque and see-through: joins that lie
// far from any other, joins close enough to share pixels (a small star, a
// zig-zag, two tiny ones whose joins overlap all round), joins clipped at
// the surface's sides, and an outline of width 3
// whose joins' top and bottom sub-lines lie within one pixel.
void ThickOutlines(CDibSurface& s)
{
    s.FillColor(RGB(240, 236, 220));
    struct Outline
    {
        std::vector<PolygonPoint> points;
        int nWidth;
        int nTransparency;
        COLORREF cr;
    };
    const auto star = [](int cx, int cy, int rOuter, int rInner) {
        std::vector<PolygonPoint> pts;
        for (const PointF& p : Star(cx, cy, rOuter, rInner))
            pts.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), 0, 1});
        return pts;
    };
    const Outline outlines[] = {
        {{{6, 6, 0, 1}, {40, 9, 0, 1}, {20, 30, 0, 1}}, 6, 0, RGB(30, 60, 160)},
        {star(46, 44, 13, 5), 5, 0, RGB(170, 40, 30)},
        {{{0, 40, 0, 1}, {5, 46, 0, 1}, {9, 41, 0, 1}, {13, 48, 0, 1}, {18, 42, 0, 1}, {22, 60, 0, 1}}, 4, 0,
         RGB(20, 120, 50)},
        {{{-2, 20, 0, 1}, {8, 22, 0, 1}, {2, 30, 0, 1}, {-3, 33, 0, 1}}, 7, 0, RGB(90, 20, 110)},
        {{{58, 50, 0, 1}, {66, 55, 0, 1}, {60, 61, 0, 1}}, 7, 0, RGB(90, 20, 110)},
        {{{30, 16, 0, 1}, {58, 4, 0, 1}, {60, 28, 0, 1}, {36, 26, 0, 1}}, 3, 0, RGB(0, 0, 0)},
        {{{8, 54, 0, 1}, {30, 30, 0, 1}, {30, 58, 0, 1}, {20, 44, 0, 1}}, 6, 110, RGB(200, 150, 0)},
        {{{48, 34, 0, 1}, {52, 33, 0, 1}, {50, 37, 0, 1}}, 6, 0, RGB(250, 250, 250)},
        {{{8, 8, 0, 1}, {13, 11, 0, 1}}, 5, 0, RGB(250, 250, 250)},
        {{{12, 14, 0, 1}, {14, 14, 0, 1}, {20, 20, 0, 1}}, 6, 0, RGB(250, 250, 250)},
        {{{44, 56, 0, 1}, {45, 57, 0, 1}, {52, 52, 0, 1}}, 6, 0, RGB(250, 250, 250)},
        {{{26, 4, 0, 1}, {27, 6, 0, 1}}, 6, 0, RGB(250, 250, 250)},
    };
    for (const Outline& o : outlines) {
        const int n = static_cast<int>(o.points.size());
        CRenderBorders(&s, nullptr, FALSE, TRUE, FALSE, FALSE, n, n, o.points.data(), o.cr, o.cr, o.nWidth,
                       o.nTransparency)
            .Render();
    }
}

// Outlines of many close points, as small shapes of many points have:
// joins in clusters on the lines and on one another, over patches of the
// outlines' own colour and speckles of others, opaque and see-through.
void CloseJoins(CDibSurface& s)
{
    s.FillColor(RGB(240, 236, 220));
    s.FillRect(6, 20, 40, 6, 20, 20, 20);
    s.FillRect(30, 40, 6, 20, 160, 30, 30);
    for (int y = 0; y < kSize; y += 3)
        for (int x = (y * 7) % 5; x < kSize; x += 5)
            s.SetPixel(x, y, (x + y) % 2 ? RGB(20, 20, 20) : RGB(90, 180, 60));
    // The same points on every run and compiler: the generator's words
    // alone, without a distribution.
    std::mt19937 rng(117);
    const auto below = [&rng](unsigned n) { return static_cast<int>(rng() % n); };
    const COLORREF colours[] = {RGB(20, 20, 20), RGB(160, 30, 30), RGB(250, 250, 250)};
    for (int k = 0; k < 14; ++k) {
        const int cx = 4 + below(56), cy = 4 + below(56), r = 3 + below(12), n = 6 + below(30);
        std::vector<int> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(below(3600));
        std::sort(angles.begin(), angles.end());
        std::vector<PolygonPoint> pts;
        for (int a : angles) {
            const double rr = r * (40 + below(61)) / 100.0, t = a * std::numbers::pi / 1800;
            pts.push_back({static_cast<int>(std::lround(cx + rr * std::cos(t))),
                           static_cast<int>(std::lround(cy + rr * std::sin(t))), 0, 1});
        }
        const int nPts = static_cast<int>(pts.size());
        CRenderBorders(&s, nullptr, FALSE, TRUE, FALSE, FALSE, nPts, nPts, pts.data(), colours[k % 3],
                       colours[k % 3], 3 + k % 5, k % 7 == 6 ? 90 : 0)
            .Render();
    }
}

void ShapeWithHole(CDibSurface& s)
{
    s.FillColor(RGB(255, 255, 255));
    s.FillRect(0, 28, kSize, 8, 60, 90, 220); // shows through the hole
    CTransparentPolygon p(&s, nullptr, FALSE, TRUE, kSubLines, kShift, RGB(20, 150, 60), 40, FALSE, FALSE);
    std::vector<PointF> outline = {{8, 6, true}, {57, 9}, {54, 58}, {6, 55}, {8, 6}};
    for (PointF q : Ellipse(31.5, 32, 13, 11, 40)) {
        q.bMove = outline.size() == 5;
        outline.push_back(q);
    }
    outline.push_back(outline[5]);
    outline.back().bMove = false;
    FillWith(p, outline);
}

void BitmapFill(CDibSurface& s)
{
    s.FillColor(RGB(255, 255, 255));
    // An 8 x 8 bitmap: four 4 x 4 squares, with a transparent square.
    std::vector<COLORREF> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = (x < 4) == (y < 4) ? RGB(180, 30, 120) : ((x < 4) ? RGB(40, 40, 40) : RGB(255, 0, 255));
    const BitmapFillImage image{pixels.data(), 8, 8, nullptr, TRUE, RGB(255, 0, 255)};
    // The fill turned by 30 degrees and drawn 1.5 times its size.
    const float c = static_cast<float>(std::cos(std::numbers::pi / 6)), sn = static_cast<float>(std::sin(std::numbers::pi / 6));
    CBitmapPolygon p(&s, nullptr, FALSE, TRUE, kSubLines, kShift, image, 1.5f, 0, 1.0f, 1.0f, 0.0f, 0.0f, c, c, -sn,
                     sn, 0.0f, 0.0f, 0.0f, 0.0f, 32, 32);
    FillWith(p, Ellipse(32, 32, 28, 28, 6));
}

struct Scene
{
    const char* pszFile;
    std::function<void(CDibSurface&)> draw;
    int nTolerance = kTolerance;
};

const Scene kScenes[] = {
    {"filled_rectangle.png", FilledRectangle},
    {"radial_ellipse.png", RadialEllipse},
    {"star_border.png", StarWithBorder},
    {"hole_even_odd.png", ShapeWithHole},
    {"bitmap_fill.png", BitmapFill},
    // Its coverage is summed in the same order on every compiler: exact.
    {"thick_outlines.png", ThickOutlines, 0},
    {"close_joins.png", CloseJoins, 0},
};

// All scenes side by side, four times their size.
bool WriteOverview(const char* pszPath)
{
    constexpr int kZoom = 4;
    CDibSurface overview;
    const int nScenes = static_cast<int>(std::size(kScenes));
    if (!overview.Create(kSize * kZoom * nScenes + (nScenes - 1) * 8, kSize * kZoom))
        return false;
    overview.FillColor(RGB(128, 128, 128));
    int x = 0;
    for (const Scene& scene : kScenes) {
        CDibSurface s;
        s.Create(kSize, kSize);
        scene.draw(s);
        overview.Stretch(&s, x, 0, kZoom, kZoom);
        x += kSize * kZoom + 8;
    }
    return qxtest::WriteSurfacePng(overview, pszPath);
}

TEST(GoldenImageTest, ScenesMatchTheirReferenceImages)
{
    if (const char* pszPath = std::getenv("QX_RENDER_OVERVIEW")) {
        EXPECT_TRUE(WriteOverview(pszPath));
    }
    for (const Scene& scene : kScenes) {
        CDibSurface surface;
        ASSERT_EQ(surface.Create(kSize, kSize), 1);
        scene.draw(surface);
        const qxtest::ImageDifference diff = qxtest::CompareWithReference(surface, scene.pszFile, scene.nTolerance);
        ASSERT_TRUE(diff.bLoaded) << scene.pszFile << " missing";
        ASSERT_TRUE(diff.bSameSize) << scene.pszFile;
        EXPECT_EQ(diff.nPixelsOver, 0) << scene.pszFile << ": first at " << diff.xFirst << "," << diff.yFirst
                                       << ", worst channel off by " << diff.nWorst;
    }
}

TEST(GoldenImageTest, TheSceneShapesLandWhereTheyShould)
{
    // Independent of the references: a few pixels the pictures must have.
    CDibSurface s;
    ASSERT_EQ(s.Create(kSize, kSize), 1);
    FilledRectangle(s);
    EXPECT_EQ(s.GetPixel(30, 30), RGB(200, 60, 40));
    EXPECT_EQ(s.GetPixel(9, 30), RGB(255, 255, 255));
    EXPECT_NE(s.GetPixel(10, 30), RGB(200, 60, 40)); // a partly covered edge pixel
    EXPECT_NE(s.GetPixel(10, 30), RGB(255, 255, 255));
    ShapeWithHole(s);
    EXPECT_EQ(s.GetPixel(31, 32), RGB(60, 90, 220)); // the hole shows the stripe
    EXPECT_NE(s.GetPixel(12, 32), RGB(60, 90, 220)); // the ring covers it
    RadialEllipse(s);
    EXPECT_EQ(s.GetPixel(32, 32), RGB(255, 230, 40)); // centre: first entry
    BitmapFill(s);
    EXPECT_EQ(s.GetPixel(32, 32), RGB(180, 30, 120)); // the origin sits on a corner of the tile
}

} // namespace
