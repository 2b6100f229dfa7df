// The render passes of an outline: which fill kind the fill pass picks, the
// outline passes' segments and colours, and the coverage passes.
#include "model/Gradient.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/RenderBorders.h"
#include "view/RenderMask.h"
#include "view/RenderPolygon.h"
#include "view/ShapeFootPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

struct Pt
{
    int x;
    int y;
    int restart = 0;
};

std::vector<PolygonPoint> Records(const std::vector<Pt>& points)
{
    std::vector<PolygonPoint> out;
    for (const Pt& p : points)
        out.push_back({p.x, p.y, p.restart, 1});
    return out;
}

std::vector<PolygonPointF> RecordsF(const std::vector<Pt>& points)
{
    std::vector<PolygonPointF> out;
    for (const Pt& p : points)
        out.push_back({static_cast<float>(p.x), static_cast<float>(p.y), p.restart, 1});
    return out;
}

// What the fill pass is given besides the points.
struct FillSetup
{
    BOOL bUseMask = FALSE;
    BOOL bAntiAlias = FALSE;
    unsigned n = 1, s = 0;
    COLORREF crFill = kWhite;
    int nTransparency = 0;
    BOOL bGlyph = FALSE;
    int nGlyphLeft = 0, nGlyphWidth = 0;
    const BitmapFillImage* pBitmap = nullptr;
    const CGradient* pGradient = nullptr;
};

void RenderFill(CDibSurface& surface, CMask* pMask, const FillSetup& f, const std::vector<Pt>& points)
{
    const std::vector<PolygonPoint> records = Records(points);
    CRenderPolygon pass(&surface, pMask, f.bUseMask, f.bAntiAlias, f.n, f.s, static_cast<int>(records.size()),
                        records.data(), f.crFill, f.nTransparency, f.bGlyph, f.nGlyphLeft, f.nGlyphWidth, FALSE,
                        FALSE, f.pBitmap, f.pGradient, RECT{0, 0, 20, 20}, 1.0f, 0, POINT{0, 0}, 1.0f, 1.0f, 0.0f,
                        0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    pass.Render();
}

class RenderPassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_surface.Create(40, 30), 1);
        m_surface.FillColor(kBlack);
        ASSERT_EQ(m_mask.Create(40, 30), 1);
    }
    int Lit() const
    {
        int n = 0;
        for (int y = 0; y < m_surface.GetHeight(); ++y)
            for (int x = 0; x < m_surface.GetWidth(); ++x)
                n += m_surface.GetPixel(x, y) != kBlack;
        return n;
    }
    CDibSurface m_surface;
    CMask m_mask;
};

TEST_F(RenderPassesTest, OpaquePlainFillsWithOneSubLineGoToTheDeviceContext)
{
    // A column one pixel wide: the device context fills it, and so do the
    // filler's kinds in whole pixels (by the pixels' centres, as it does),
    // with a restart point or a mask not in use.
    const std::vector<Pt> column = {{5, 0}, {6, 0}, {6, 10}, {5, 10}};
    const std::vector<Pt> columnWithMove = {{5, 0, 1}, {6, 0}, {6, 10}, {5, 10}, {5, 0}};
    struct Case { FillSetup setup; std::vector<Pt> points; int lit; };
    FillSetup viaDC;
    FillSetup masked;
    masked.bUseMask = TRUE;
    FillSetup fourSubLines;
    fourSubLines.n = 4;
    fourSubLines.s = 2;
    const Case cases[] = {
        {viaDC, column, 10},
        {viaDC, columnWithMove, 10},
        {masked, column, 10},
    };
    for (const Case& c : cases) {
        m_surface.FillColor(kBlack);
        RenderFill(m_surface, &m_mask, c.setup, c.points);
        EXPECT_EQ(Lit(), c.lit);
    }
    // Both roads fill a rectangle the same way.
    m_surface.FillColor(kBlack);
    RenderFill(m_surface, nullptr, viaDC, {{2, 3}, {12, 3}, {12, 9}, {2, 9}});
    EXPECT_EQ(Lit(), 60);
    EXPECT_EQ(m_surface.GetPixel(2, 3), kWhite);
    EXPECT_EQ(m_surface.GetPixel(11, 8), kWhite);
    EXPECT_EQ(m_surface.GetPixel(12, 8), kBlack);
    m_surface.FillColor(kBlack);
    RenderFill(m_surface, nullptr, fourSubLines, {{8, 12}, {48, 12}, {48, 36}, {8, 36}});
    EXPECT_EQ(Lit(), 70); // the filler adds the closing row below a bottom on a row boundary
    EXPECT_EQ(m_surface.GetPixel(5, 9), kWhite);
}

// In whole pixels every fill kind covers the pixels the opaque colour's
// fill covers (by their centres): a see-through, a gradient, a picture and
// a holed opaque triangle the very pixels of the opaque one, and an opaque
// triangle beside a see-through, gradient or picture one sharing their
// slanted side leave no pixel between them and cover none twice.
TEST_F(RenderPassesTest, InWholePixelsEveryKindCoversThePixelsOfTheOpaqueFill)
{
    CGradient gradient;
    gradient.m_bLinear = 1;
    for (int i = 0; i < 256; ++i) {
        gradient.m_Red[i] = 0;
        gradient.m_Green[i] = 255;
        gradient.m_Blue[i] = 0;
        gradient.m_Transparency[i] = 0;
    }
    FillSetup seeThrough;
    seeThrough.nTransparency = 100;
    FillSetup shaded;
    shaded.pGradient = &gradient;
    std::vector<COLORREF> pixels(4, kRed);
    const BitmapFillImage bitmap{pixels.data(), 2, 2, nullptr, FALSE, 0};
    FillSetup picture;
    picture.pBitmap = &bitmap;
    const std::vector<Pt> upper = {{1, 1}, {37, 1}, {1, 27}};
    const std::vector<Pt> lower = {{37, 1}, {37, 27}, {1, 27}};
    // The upper triangle with a hole, given after a restart point.
    std::vector<Pt> holed = upper;
    holed.push_back(upper[0]);
    for (Pt p : std::vector<Pt>{{3, 3}, {6, 3}, {3, 6}, {3, 3}})
        holed.push_back(p);
    holed[0].restart = 1;
    holed[upper.size() + 1].restart = 1;
    std::vector<Pt> hole = {{3, 3}, {6, 3}, {3, 6}};
    const auto covered = [&] {
        std::vector<bool> lit;
        for (int y = 0; y < m_surface.GetHeight(); ++y)
            for (int x = 0; x < m_surface.GetWidth(); ++x)
                lit.push_back(m_surface.GetPixel(x, y) != kBlack);
        return lit;
    };
    FillSetup opaque;
    RenderFill(m_surface, nullptr, opaque, upper);
    const std::vector<bool> upperPixels = covered();
    m_surface.FillColor(kBlack);
    RenderFill(m_surface, nullptr, opaque, hole);
    const std::vector<bool> holePixels = covered();
    struct Case { const char* name; FillSetup setup; std::vector<Pt> points; };
    const Case kinds[] = {{"see-through", seeThrough, upper},
                          {"gradient", shaded, upper},
                          {"picture", picture, upper},
                          {"holed", opaque, holed}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.name);
        m_surface.FillColor(kBlack);
        RenderFill(m_surface, nullptr, c.setup, c.points);
        std::vector<bool> expected = upperPixels;
        if (c.points.size() > upper.size())
            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] = expected[i] && !holePixels[i];
        EXPECT_EQ(covered(), expected);
    }
    for (const Case& c : kinds) {
        if (c.points.size() > upper.size())
            continue;
        SCOPED_TRACE(c.name);
        m_surface.FillColor(kBlack);
        RenderFill(m_surface, nullptr, opaque, lower);
        RenderFill(m_surface, nullptr, c.setup, upper);
        std::string gaps, twice;
        for (int y = 1; y < 27; ++y)
            for (int x = 1; x < 37; ++x) {
                const COLORREF cr = m_surface.GetPixel(x, y);
                if (cr == kBlack)
                    gaps += " " + std::to_string(x) + "," + std::to_string(y);
                else if (cr != kWhite && upperPixels[static_cast<size_t>(y * m_surface.GetWidth() + x)] == false)
                    twice += " " + std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ("", gaps);
        EXPECT_EQ("", twice);
    }
}

TEST_F(RenderPassesTest, TheFirstFittingFillKindWins)
{
    std::vector<COLORREF> pixels(4, kRed);
    const BitmapFillImage bitmap{pixels.data(), 2, 2, nullptr, FALSE, 0};
    CGradient gradient;
    gradient.m_bLinear = 1;
    for (int i = 0; i < 256; ++i) {
        gradient.m_Red[i] = 0;
        gradient.m_Green[i] = 255;
        gradient.m_Blue[i] = 0;
        gradient.m_Transparency[i] = 0;
    }
    const std::vector<Pt> half = {{0, 0}, {2, 0}, {2, 4}, {0, 4}}; // half of pixel 0, n = 4
    FillSetup glyph;
    glyph.n = 4;
    glyph.s = 2;
    glyph.bGlyph = TRUE;
    glyph.nGlyphWidth = 8;
    glyph.pBitmap = &bitmap;
    glyph.pGradient = &gradient;
    RenderFill(m_surface, nullptr, glyph, half);
    EXPECT_EQ(m_surface.GetPixel(0, 0), RGB(127, 127, 127)); // the glyph's own colour, supersampled

    FillSetup both;
    both.pBitmap = &bitmap;
    both.pGradient = &gradient;
    m_surface.FillColor(kBlack);
    RenderFill(m_surface, nullptr, both, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(m_surface.GetPixel(4, 4), kRed);
    both.pBitmap = nullptr;
    RenderFill(m_surface, nullptr, both, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(m_surface.GetPixel(4, 4), kGreen);
}

TEST_F(RenderPassesTest, TransparencyIsClampedAtConstruction)
{
    struct Case { int t; COLORREF expected; };
    for (const Case& c : {Case{-5, kWhite}, Case{300, kBlack}}) {
        m_surface.FillColor(kBlack);
        FillSetup f;
        f.n = 4;
        f.s = 2;
        f.nTransparency = c.t;
        RenderFill(m_surface, nullptr, f, {{0, 0}, {40, 0}, {40, 40}, {0, 40}});
        EXPECT_EQ(m_surface.GetPixel(4, 4), c.expected) << c.t;
    }
}

TEST_F(RenderPassesTest, FewerThanThreePointsFillNothing)
{
    RenderFill(m_surface, nullptr, FillSetup{}, {{0, 0}, {30, 30}});
    CMask mask;
    mask.Create(40, 30);
    mask.SetInUse(TRUE);
    const std::vector<PolygonPoint> two = Records({{0, 0}, {30, 30}});
    CRenderMask(&mask, 1, 0, 2, two.data(), RECT{}, 1.0f, 0, POINT{}).Render();
    CShapeFootPrint grid;
    grid.Create(40, 30);
    CRenderFootPrint(&grid, 2, two.data()).Render();
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(mask.GetCoverage(5, 5), 0);
    EXPECT_EQ(grid.GetCell(5, 5), 0);
}

TEST_F(RenderPassesTest, CoveragePassesFillTheMaskAndTheFootprint)
{
    m_mask.SetInUse(TRUE);
    const std::vector<PolygonPoint> box = Records({{8, 8}, {40, 8}, {40, 24}, {8, 24}});
    CRenderMask(&m_mask, 4, 2, 4, box.data(), RECT{}, 1.0f, 0, POINT{}).Render();
    EXPECT_EQ(m_mask.GetCoverage(5, 3), 255);
    EXPECT_EQ(m_mask.GetCoverage(5, 7), 0);
    CShapeFootPrint grid;
    ASSERT_EQ(grid.Create(40, 30), 1);
    const std::vector<PolygonPoint> pixels = Records({{10, 10}, {20, 10}, {20, 15}, {10, 15}});
    CRenderFootPrint(&grid, 4, pixels.data()).Render();
    EXPECT_EQ(grid.GetCell(8, 12), 1);  // grown 2 sideways
    EXPECT_EQ(grid.GetCell(7, 12), 0);
    EXPECT_EQ(grid.GetCell(12, 9), 1);  // and 1 up
    EXPECT_EQ(grid.GetCell(12, 8), 0);
}

// At a zoom of 4 and more shapes fill in whole pixels, by the pixels'
// centres: a shape's mask lets it show in just the pixels a fill of the
// mask's own outline covers, along slanted edges steep and shallow, from a
// mask at whole and at fractional places.
TEST(MaskAtZoomTest, AShapeUnderASlantedMaskShowsInThePixelsOfTheMasksOwnFill)
{
    constexpr int kWidth = 300, kHeight = 280;
    struct Case
    {
        const char* name;
        float zoom;
        float dx, dy; // where the mask's outline lies
    };
    const Case cases[] = {
        {"zoom 4", 4.0f, 0.0f, 0.0f},
        {"zoom 8", 8.0f, 0.0f, 0.0f},
        {"zoom 4, the mask at fractions of a pixel", 4.0f, 0.37f, 0.61f},
    };
    // The mask's outline: edges steep, shallow and between.
    const std::pair<float, float> outline[] = {{3.2f, 2.1f}, {30.7f, 5.6f}, {25.3f, 30.9f}, {1.4f, 19.2f}};
    NSidedShape maskDefinition("mask", 1);
    NSidedShape coveredDefinition("covered", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](ShapeByFrame& shape, CDibSurface& surface, CMask& mask) {
            ShapePaintArgs a;
            a.pSurface = &surface;
            a.pMask = &mask;
            a.zoom = c.zoom;
            shape.PaintWithEffects(a);
        };
        NSidedByFrame maskShape(&maskDefinition, kRed, 0, kBlack, 1);
        for (auto [x, y] : outline)
            maskShape.AddLineVertex(x + c.dx, y + c.dy, 0);
        NSidedByFrame covered(&coveredDefinition, kRed, 0, kBlack, 1);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {34.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 34.0f}})
            covered.AddLineVertex(x, y, 0);
        // The mask's outline filled as a shape of its own.
        CDibSurface own, masked;
        CMask mask;
        ASSERT_EQ(own.Create(kWidth, kHeight), 1);
        ASSERT_EQ(masked.Create(kWidth, kHeight), 1);
        ASSERT_EQ(mask.Create(kWidth, kHeight), 1);
        own.FillColor(kWhite);
        masked.FillColor(kWhite);
        maskDefinition.SetIsMask(0);
        maskDefinition.m_bShowMasking = 0;
        paint(maskShape, own, mask);
        // The square beneath the same outline as its mask.
        maskDefinition.SetIsMask(1);
        maskDefinition.m_bShowMasking = 1;
        covered.SetLinkedShape(&maskShape);
        paint(covered, masked, mask);
        covered.SetLinkedShape(nullptr);
        std::string more, fewer;
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool bOwn = own.GetPixel(x, y) != kWhite, bMasked = masked.GetPixel(x, y) != kWhite;
                lit += bOwn;
                if (bMasked && !bOwn)
                    more += " " + std::to_string(x) + "," + std::to_string(y);
                else if (bOwn && !bMasked)
                    fewer += " " + std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_GT(lit, static_cast<int>(500 * c.zoom * c.zoom)) << "the mask's own fill";
        EXPECT_EQ("", more) << "the square beyond the mask's own fill";
        EXPECT_EQ("", fewer) << "the mask's own fill left out";
    }
}

class BordersTest : public RenderPassesTest
{
protected:
    void Borders(const std::vector<Pt>& points, int nClosed, BOOL bAntiAlias, BOOL bMain, BOOL bSecond)
    {
        const std::vector<PolygonPoint> records = Records(points);
        CRenderBorders(&m_surface, nullptr, FALSE, bAntiAlias, bMain, bSecond, nClosed,
                       static_cast<int>(records.size()), records.data(), kGreen, kRed, 1, 0)
            .Render();
    }
};

TEST_F(BordersTest, PlainClosedOutlinesIncludeTheClosingSegment)
{
    const std::vector<Pt> square = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    Borders(square, 4, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_surface.GetPixel(5, 10), kRed); // from (5, 15) back to (5, 5)
    EXPECT_EQ(m_surface.GetPixel(10, 5), kRed);
    EXPECT_EQ(m_surface.GetLineColor(), kRed);

    m_surface.FillColor(kBlack);
    std::vector<Pt> moved = square;
    moved[0].restart = 1;
    Borders(moved, 4, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_surface.GetPixel(5, 10), kBlack);
    EXPECT_EQ(m_surface.GetPixel(10, 5), kRed);
}

TEST_F(BordersTest, TheContinuationTakesItsOwnColour)
{
    const std::vector<Pt> points = {{5, 5}, {15, 5}, {15, 15}, {25, 15}, {25, 25}};
    // Second colour only: drawn anti-aliased, skipped in plain mode.
    Borders(points, 3, TRUE, FALSE, TRUE);
    EXPECT_EQ(m_surface.GetPixel(20, 15), RGB(0, 239, 0));
    EXPECT_EQ(m_surface.GetPixel(10, 5), RGB(239, 0, 0));
    m_surface.FillColor(kBlack);
    Borders(points, 3, FALSE, FALSE, TRUE);
    EXPECT_EQ(m_surface.GetPixel(20, 15), kBlack);
    EXPECT_EQ(m_surface.GetPixel(25, 20), kBlack);
    EXPECT_EQ(m_surface.GetPixel(10, 5), kRed);
    // In the main colour it is drawn in both modes.
    m_surface.FillColor(kBlack);
    Borders(points, 3, FALSE, TRUE, FALSE);
    EXPECT_EQ(m_surface.GetPixel(20, 15), kRed);
    // With no closed part the continuation starts at its first point.
    m_surface.FillColor(kBlack);
    Borders(points, 0, FALSE, TRUE, FALSE);
    EXPECT_EQ(m_surface.GetPixel(10, 5), kRed);
    EXPECT_EQ(m_surface.GetPixel(5, 10), kBlack);
}

// An anti-aliased outline of one pixel around a closed rectangle (its
// closing segment the continuation, back to its first corner, as a closed
// shape paints it) paints every pixel of its path, the four corners
// included, whichever way round it goes and from whichever corner, through
// both outline passes.
TEST_F(BordersTest, ThinAntiAliasedRectanglesHaveAllFourCorners)
{
    const std::vector<Pt> corners = {{5, 5}, {20, 5}, {20, 14}, {5, 14}};
    for (bool bOpenGlOrder : {false, true})
        for (bool bBackwards : {false, true})
            for (size_t first = 0; first < corners.size(); ++first) {
                SCOPED_TRACE(testing::Message() << (bOpenGlOrder ? "OpenGL pass, " : "") << (bBackwards ? "backwards, " : "")
                                                << "from corner " << first);
                std::vector<Pt> outline;
                for (size_t k = 0; k <= corners.size(); ++k)
                    outline.push_back(corners[(bBackwards ? first + corners.size() - k : first + k) % corners.size()]);
                m_surface.FillColor(kBlack);
                if (bOpenGlOrder) {
                    const std::vector<PolygonPointF> points = RecordsF(outline);
                    CRenderBordersGL(&m_surface, nullptr, FALSE, TRUE, TRUE, FALSE, 4, 5, points.data(), kGreen, kRed,
                                     1, 0)
                        .Render();
                } else {
                    Borders(outline, 4, TRUE, TRUE, FALSE);
                }
                std::string missing;
                for (int y = 5; y <= 14; ++y)
                    for (int x = 5; x <= 20; ++x) {
                        const bool bOnPath = x == 5 || x == 20 || y == 5 || y == 14;
                        if (bOnPath && GetRValue(m_surface.GetPixel(x, y)) < 200)
                            missing += " " + std::to_string(x) + "," + std::to_string(y);
                    }
                EXPECT_EQ("", missing);
            }
}

TEST_F(BordersTest, TheOpenGlOrderDrawsTheClosingSegmentDespiteAMove)
{
    const std::vector<PolygonPointF> points = RecordsF({{5, 5, 1}, {15, 5}, {15, 15}, {5, 15}});
    CRenderBordersGL(&m_surface, nullptr, FALSE, TRUE, FALSE, FALSE, 4, 4, points.data(), kGreen, kRed, 1, 0)
        .Render();
    EXPECT_EQ(m_surface.GetPixel(5, 10), RGB(239, 0, 0));
    EXPECT_EQ(m_surface.GetPixel(10, 5), RGB(239, 0, 0));
}

// Thick outlines as the author sees them: a 6-pixel outline is solid within
// its width all along, its sharp corner included (no notch between the two
// segments), and touches nothing a pixel beyond its width; a see-through one
// is one coverage, so no pixel where its segments overlap (the corner, a
// segment crossing another) is darker than one coat of it. Both outline
// passes paint it alike.
TEST_F(BordersTest, ThickOutlinesAreSolidAtTheirJoinsAndSeeThroughOnesCoverOnce)
{
    // An open polyline with a sharp corner at (60, 40), then a segment back
    // across the first.
    const std::vector<Pt> polyline = {{10, 40}, {60, 40}, {20, 12}, {30, 50}};
    const auto distance = [&](double px, double py) {
        double best = 1e9;
        for (size_t k = 1; k < polyline.size(); ++k) {
            const double ax = polyline[k - 1].x, ay = polyline[k - 1].y;
            const double dx = polyline[k].x - ax, dy = polyline[k].y - ay;
            const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
        }
        return best;
    };
    struct Case
    {
        const char* name;
        bool bOpenGlOrder;
        int nTransparency;
    };
    const Case cases[] = {
        {"opaque", false, 0},
        {"half see-through", false, 128},
        {"opaque, the OpenGL pass", true, 0},
        {"half see-through, the OpenGL pass", true, 128},
    };
    constexpr int kWidth = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_surface.Create(80, 60), 1);
        m_surface.FillColor(kWhite);
        // The outline is drawn in the continuation of an empty closed part.
        if (c.bOpenGlOrder) {
            const std::vector<PolygonPointF> points = RecordsF(polyline);
            CRenderBordersGL(&m_surface, nullptr, FALSE, TRUE, TRUE, FALSE, 0, static_cast<int>(points.size()),
                             points.data(), kGreen, kBlack, kWidth, c.nTransparency)
                .Render();
        } else {
            const std::vector<PolygonPoint> points = Records(polyline);
            CRenderBorders(&m_surface, nullptr, FALSE, TRUE, TRUE, FALSE, 0, static_cast<int>(points.size()),
                           points.data(), kGreen, kBlack, kWidth, c.nTransparency)
                .Render();
        }
        // One coat of the colour over the white.
        CDibSurface coat;
        ASSERT_EQ(coat.Create(1, 1), 1);
        coat.FillColor(kWhite);
        coat.BlendPixel(0, 0, c.nTransparency, kBlack);
        const int once = GetRValue(coat.GetPixel(0, 0));
        int inside = 0, wrong = 0, darker = 0, beyond = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const COLORREF px = m_surface.GetPixel(x, y);
                const double d = distance(x + 0.5, y + 0.5);
                // The open ends are cut square: their round neighbourhoods
                // are left out.
                const bool bNearEnd = std::hypot(x + 0.5 - 10, y + 0.5 - 40) < kWidth / 2.0 + 1.0 ||
                                      std::hypot(x + 0.5 - 30, y + 0.5 - 50) < kWidth / 2.0 + 1.0;
                // An opaque outline's segments are the surface's lines,
                // which run thinner on slopes: its joins are looked at.
                const bool bAtJoin = std::hypot(x + 0.5 - 60, y + 0.5 - 40) <= kWidth / 2.0 - 1.0 ||
                                     std::hypot(x + 0.5 - 20, y + 0.5 - 12) <= kWidth / 2.0 - 1.0;
                if (d <= kWidth / 2.0 - 1.0 && !bNearEnd && (c.nTransparency > 0 || bAtJoin)) {
                    ++inside;
                    wrong += px != RGB(once, once, once);
                } else if (d > kWidth / 2.0 + 1.0) {
                    beyond += px != kWhite;
                }
                darker += GetRValue(px) < once || GetGValue(px) < once || GetBValue(px) < once;
            }
        EXPECT_GT(inside, c.nTransparency > 0 ? 150 : 20);
        EXPECT_EQ(0, wrong);
        EXPECT_EQ(0, darker);
        EXPECT_EQ(0, beyond);
    }
}

} // namespace
