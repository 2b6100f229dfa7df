// The drawing surface: pixel format, blending, clipping, lines and copies.
#include "platform/DC.h"
#include "platform/Dib.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dib_surface_test {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class DibSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_surface.Create(30, 20), 1);
        m_surface.FillColor(kBlack);
    }
    // Columns of row y whose pixel is not black.
    std::vector<int> LitColumns(int y) const
    {
        std::vector<int> cols;
        for (int x = 0; x < m_surface.GetWidth(); ++x)
            if (m_surface.GetPixel(x, y) != kBlack)
                cols.push_back(x);
        return cols;
    }
    int LitCount() const
    {
        int n = 0;
        for (int y = 0; y < m_surface.GetHeight(); ++y)
            n += static_cast<int>(LitColumns(y).size());
        return n;
    }
    CDibSurface m_surface;
};

TEST_F(DibSurfaceTest, PixelWordsHoldBlueInTheLowByteAndColoursSwapBack)
{
    m_surface.SetPixel(3, 4, RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(m_surface.GetBits()[4 * 30 + 3], 0x00112233u);
    EXPECT_EQ(m_surface.GetPixel(3, 4), RGB(0x11, 0x22, 0x33));
    const BITMAPINFOHEADER& h = m_surface.GetBitmapInfo().bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biHeight, -20);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biSizeImage, 30u * 20u * 4u);
    // Outside reads 0, outside writes are dropped.
    m_surface.SetPixel(-1, 0, kWhite);
    m_surface.SetPixel(30, 0, kWhite);
    EXPECT_EQ(m_surface.GetPixel(-1, 0), 0u);
    EXPECT_EQ(LitCount(), 1);
}

TEST_F(DibSurfaceTest, BlendPixelWeighsByTransparency)
{
    struct Case { int t; COLORREF over; COLORREF expected; };
    const Case cases[] = {
        {0, RGB(10, 20, 30), RGB(10, 20, 30)}, // exact colour, no blend
        {255, kWhite, kBlack},                 // leaves the pixel
        {128, kWhite, RGB(126, 126, 126)},     // weight 127: (255 * 127) >> 8
        {-5, RGB(1, 2, 3), RGB(1, 2, 3)},      // below 0 counts as opaque
    };
    for (const Case& c : cases) {
        m_surface.SetPixel(1, 1, kBlack);
        m_surface.BlendPixel(1, 1, c.t, c.over);
        EXPECT_EQ(m_surface.GetPixel(1, 1), c.expected) << "t = " << c.t;
    }
}

TEST_F(DibSurfaceTest, BlendRectWithFullWeightLeavesOneStepShortOfTheColour)
{
    m_surface.BlendRect(-5, -5, 10, 10, 255, 255, 255, 255);
    EXPECT_EQ(m_surface.GetPixel(0, 0), RGB(254, 254, 254));
    EXPECT_EQ(m_surface.GetPixel(4, 4), RGB(254, 254, 254));
    EXPECT_EQ(m_surface.GetPixel(5, 5), kBlack);
}

TEST_F(DibSurfaceTest, ClipRectTrimsToTheSurface)
{
    struct Case { int x, y, w, h; bool ok; int cx, cy, cw, ch; };
    const Case cases[] = {
        {-5, 2, 10, 3, true, 0, 2, 5, 3},
        {25, 15, 10, 10, true, 25, 15, 5, 5},
        {30, 0, 4, 4, false, 0, 0, 0, 0},
        {0, 0, 0, 5, false, 0, 0, 0, 0},
        {-1000000000, -1000000000, 2000000000, 2000000000, true, 0, 0, 30, 20},
        {-2147483647, 0, 2147483647, 5, false, 0, 0, 0, 0}, // ends at x = 0
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(m_surface.ClipRect(x, y, w, h), c.ok);
        if (c.ok) {
            EXPECT_EQ(x, c.cx);
            EXPECT_EQ(y, c.cy);
            EXPECT_EQ(w, c.cw);
            EXPECT_EQ(h, c.ch);
        }
    }
}

TEST_F(DibSurfaceTest, DrawFrameLeavesRightAndBottomOut)
{
    m_surface.SetLineColor(kWhite);
    m_surface.SetLineWidth(1);
    m_surface.DrawFrame(20, 20, 10, 10); // corners in any order
    std::vector<int> edge, side{10, 19};
    for (int x = 10; x < 20; ++x)
        edge.push_back(x);
    EXPECT_EQ(LitColumns(10), edge);
    EXPECT_EQ(LitColumns(19), edge);
    for (int y = 11; y <= 18; ++y)
        EXPECT_EQ(LitColumns(y), side) << y;
    EXPECT_TRUE(LitColumns(9).empty());
    // 19 is the last row of a 20-row surface; nothing beyond.
    EXPECT_EQ(LitCount(), 10 + 10 + 8 * 2);
}

TEST_F(DibSurfaceTest, OnePixelLinesLeaveTheEndPointOut)
{
    m_surface.DrawLine(0, 0, 5, 0, 255, 255, 255);
    EXPECT_EQ(LitColumns(0), (std::vector<int>{0, 1, 2, 3, 4}));

    // Dotted: two drawn, four skipped.
    m_surface.FillColor(kBlack);
    m_surface.SetLineStyle(2);
    m_surface.SetLineColor(kWhite);
    m_surface.SetOffset(0, 3);
    m_surface.LineTo(12, 3);
    EXPECT_EQ(LitColumns(3), (std::vector<int>{0, 1, 6, 7}));
    EXPECT_EQ(m_surface.GetOffset(), CPoint(12, 3));

    // A line left of the surface draws nothing; one crossing the right
    // border stops short of the last column.
    m_surface.FillColor(kBlack);
    m_surface.SetLineStyle(0);
    m_surface.DrawLine(-10, 2, -3, 8, 255, 255, 255);
    EXPECT_EQ(LitCount(), 0);
    m_surface.DrawLine(25, 5, 40, 5, 255, 255, 255);
    EXPECT_EQ(LitColumns(5), (std::vector<int>{25, 26, 27, 28}));
    // Far-off ends are clipped without overflow.
    m_surface.FillColor(kBlack);
    m_surface.DrawLine(-2000000000, -2000000000, 2000000000, 2000000000, 255, 255, 255);
    EXPECT_GT(LitCount(), 0);
    for (int y = 0; y < 20; ++y)
        for (int x : LitColumns(y))
            EXPECT_LE(std::abs(x - y), 1);
}

TEST_F(DibSurfaceTest, MaskedLinesWriteOnlyWhereTheMaskCovers)
{
    CMask mask;
    ASSERT_EQ(mask.Create(30, 20), 1);
    mask.SetInUse(TRUE);
    mask.FillSpan(0, 2, 0, 255);
    m_surface.DrawMaskedLine(&mask, 0, 0, 10, 0, 255, 255, 255);
    EXPECT_EQ(LitColumns(0), (std::vector<int>{0, 1, 2}));
    // A mask not in use never clips.
    mask.Clear();
    m_surface.DrawMaskedLine(&mask, 0, 1, 10, 1, 255, 255, 255);
    EXPECT_EQ(LitColumns(1).size(), 10u);
}

TEST_F(DibSurfaceTest, ThickHorizontalLineHasEdgesAboveAndBelow)
{
    for (auto [x1, x2] : {std::pair{10, 20}, std::pair{20, 10}}) {
        m_surface.FillColor(kBlack);
        m_surface.ThickLine(x1, 5, x2, 5, kWhite, 1, 0);
        std::vector<int> cols;
        for (int x = 10; x < 20; ++x)
            cols.push_back(x);
        // Edges take 1/16 of white: 255 - (255 * 480 >> 9) = 16; the core
        // takes 15/16 of it: 255 * 480 >> 9 = 239.
        EXPECT_EQ(LitColumns(4), cols);
        EXPECT_EQ(LitColumns(6), cols);
        EXPECT_EQ(LitColumns(5), cols);
        EXPECT_EQ(m_surface.GetPixel(12, 4), RGB(16, 16, 16));
        EXPECT_EQ(m_surface.GetPixel(12, 5), RGB(239, 239, 239));
        EXPECT_EQ(LitCount(), 30);
    }
}

TEST_F(DibSurfaceTest, ThickLinesOfEverySlopeStayNearTheirPath)
{
    struct Case { int x1, y1, x2, y2, w; };
    const Case cases[] = {
        {2, 2, 2, 15, 1}, {2, 2, 2, 15, 4}, {2, 2, 15, 15, 1}, {15, 2, 2, 15, 3},
        {3, 1, 8, 18, 1}, {3, 1, 8, 18, 5}, {1, 3, 27, 9, 1}, {27, 3, 1, 9, 4},
    };
    for (const Case& c : cases) {
        m_surface.FillColor(kBlack);
        m_surface.ThickLine(c.x1, c.y1, c.x2, c.y2, kWhite, c.w, 0);
        EXPECT_GT(LitCount(), 0);
        // Every lit pixel lies within the width of the segment.
        const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        for (int y = 0; y < 20; ++y)
            for (int x : LitColumns(y)) {
                const double dist = std::abs((c.x2 - c.x1) * (c.y1 - y) - (c.x1 - x) * (c.y2 - c.y1)) / len;
                EXPECT_LE(dist, c.w / 2.0 + 2.5) << x << "," << y;
            }
    }
    // Huge coordinates are walked only where they can show.
    m_surface.FillColor(kBlack);
    m_surface.ThickLine(-1000000000, -999999990, 1000000000, 1000000010, kWhite, 3, 0);
    m_surface.ThickLine(5, -2000000000, 6, 2000000000, kWhite, 1000000, 0);
    EXPECT_GT(LitCount(), 0);
}

// A sloped thick line's ink, row by row (steep) or column by column
// (shallow), is centred where the line crosses that row or column: on the
// pixels' edge for an even width, half a pixel right of (below) it for an
// odd one, whichever way the line leans and whichever end comes first.
TEST(ThickLineCentreTest, SlopedLinesAreCentredOnTheirPathLeaningEitherWay)
{
    struct Case
    {
        int x1, y1, x2, y2, w;
    };
    const Case cases[] = {
        {20, 4, 32, 40, 2}, {32, 4, 20, 40, 2}, {20, 40, 32, 4, 2}, {32, 40, 20, 4, 2},
        {20, 4, 35, 40, 8}, {35, 4, 20, 40, 8}, {20, 4, 23, 40, 6}, {23, 4, 20, 40, 6},
        {20, 4, 32, 40, 3}, {32, 4, 20, 40, 3}, {20, 4, 35, 40, 7}, {35, 4, 20, 40, 7},
        {4, 20, 40, 32, 4}, {40, 20, 4, 32, 4}, {4, 20, 40, 30, 5}, {40, 20, 4, 30, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " w " << c.w);
        CDibSurface s;
        ASSERT_EQ(s.Create(60, 60), 1);
        s.FillColor(kBlack);
        s.ThickLine(c.x1, c.y1, c.x2, c.y2, kWhite, c.w, 0);
        const bool bSteep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
        const double odd = (c.w & 1) ? 0.5 : 0.0;
        // The rows (columns) between the ends'.
        const int from = (bSteep ? std::min(c.y1, c.y2) : std::min(c.x1, c.x2)) + 1;
        const int to = bSteep ? std::max(c.y1, c.y2) : std::max(c.x1, c.x2);
        for (int a = from; a < to; ++a) {
            double ink = 0, moment = 0;
            for (int b = 0; b < 60; ++b) {
                const double v = GetRValue(bSteep ? s.GetPixel(b, a) : s.GetPixel(a, b)) / 255.0;
                ink += v;
                moment += v * (b + 0.5);
            }
            ASSERT_GT(ink, 0.0) << a;
            const double along = bSteep ? c.x1 + double(c.x2 - c.x1) * (a - c.y1) / (c.y2 - c.y1)
                                        : c.y1 + double(c.y2 - c.y1) * (a - c.x1) / (c.x2 - c.x1);
            EXPECT_NEAR(moment / ink, along + odd, 0.1) << (bSteep ? "row " : "column ") << a;
        }
    }
}

TEST_F(DibSurfaceTest, RunsClipAndRefuseOnePixelSpans)
{
    // Clipped runs: a one-pixel run or one right of the surface draws nothing.
    m_surface.ClippedHorizontalLine(5, 0, 5, 255, 255, 255);
    m_surface.ClippedHorizontalLine(40, 1, 50, 255, 255, 255);
    EXPECT_EQ(LitCount(), 0);
    m_surface.ClippedHorizontalLine(-3, 2, 2, 255, 255, 255);
    EXPECT_EQ(LitColumns(2), (std::vector<int>{0, 1, 2}));
    // Blended twins end one pixel short.
    m_surface.BlendHorizontalLine(0, 3, 3, 255, 255, 255, 255);
    EXPECT_EQ(LitColumns(3), (std::vector<int>{0, 1, 2}));
    m_surface.ClippedVerticalLine(7, -1, 2, 255, 255, 255);
    m_surface.BlendVerticalLine(8, 0, 3, 255, 255, 255, 128);
    EXPECT_EQ(m_surface.GetPixel(7, 2), kWhite);
    EXPECT_EQ(m_surface.GetPixel(8, 2), RGB(127, 127, 127));
    EXPECT_EQ(m_surface.GetPixel(8, 3), kBlack);
    // The plain runs include both ends and keep to the surface.
    m_surface.FillColor(kBlack);
    m_surface.HorizontalLine(-10, 4, 100, 255, 255, 255);
    m_surface.VerticalLine(0, -50, 50, 255, 255, 255);
    m_surface.HorizontalLine(3, 40, 5, 255, 255, 255);
    EXPECT_EQ(LitColumns(4).size(), 30u);
    EXPECT_EQ(LitCount(), 30 + 19);
}

TEST_F(DibSurfaceTest, EnsureSizeRecreatesOnlyForANewPositiveSize)
{
    m_surface.EnsureSize(0, 100);
    EXPECT_TRUE(m_surface.HasSize(30, 20));
    m_surface.EnsureSize(-4, -4);
    EXPECT_TRUE(m_surface.HasSize(30, 20));
    m_surface.SetLineWidth(3);
    m_surface.EnsureSize(8, 6);
    EXPECT_TRUE(m_surface.HasSize(8, 6));
    EXPECT_EQ(m_surface.GetLineWidth(), 3); // line settings survive
    m_surface.Destroy();
    EXPECT_FALSE(m_surface.IsValid());
    EXPECT_EQ(m_surface.GetWidth(), 0);
    // Drawing on an empty surface writes nothing and does not fail.
    m_surface.FillColor(kWhite);
    m_surface.FillRect(0, 0, 5, 5, 1, 2, 3);
    m_surface.DrawLine(0, 0, 5, 5, 1, 2, 3);
    m_surface.ThickLine(0, 0, 5, 9, kWhite, 3, 0);
    EXPECT_EQ(m_surface.Create(0, 5), 0);
    EXPECT_FALSE(m_surface.IsValid());
}

TEST_F(DibSurfaceTest, OpenGlRequestSurvivesButNoContextIsMade)
{
    m_surface.EnableOpenGL(TRUE);
    ASSERT_EQ(m_surface.Create(4, 4), 1);
    EXPECT_FALSE(m_surface.IsGLReady());
}

TEST_F(DibSurfaceTest, ScaledBlendSamplesFromTheUnclippedCorner)
{
    CDibSurface source;
    ASSERT_EQ(source.Create(3, 3), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, RGB(10 * x, 10 * y, 1));
    m_surface.BlendScaled(&source, -1, -1, 2.0, 255);
    // A 6 x 6 block clipped by one row and one column: destination column j
    // shows source column (j + 1) / 2.
    const int expected[] = {0, 1, 1, 2, 2};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const COLORREF c = m_surface.GetPixel(j, i);
            EXPECT_EQ(GetRValue(c), (10 * expected[j] * 255) >> 8) << j << "," << i;
            EXPECT_EQ(GetGValue(c), (10 * expected[i] * 255) >> 8) << j << "," << i;
        }
    EXPECT_EQ(m_surface.GetPixel(5, 0), kBlack);
    EXPECT_EQ(m_surface.GetPixel(0, 5), kBlack);

    // Plain stretched copies.
    m_surface.FillColor(kBlack);
    m_surface.Stretch(&source, 10, 10, 3.0, 2.0);
    EXPECT_EQ(m_surface.GetPixel(10 + 8, 10 + 5), source.GetPixel(2, 2));
    EXPECT_EQ(m_surface.GetPixel(10 + 9, 10), kBlack);
    m_surface.StretchX(&source, 0, 0, 2.0);
    EXPECT_EQ(m_surface.GetPixel(3, 2), source.GetPixel(1, 2));
    EXPECT_EQ(m_surface.GetPixel(0, 3), kBlack);
    // One to one.
    m_surface.BlendScaled(&source, 20, 0, 1.0, 255);
    EXPECT_EQ(GetRValue(m_surface.GetPixel(22, 1)), (20 * 255) >> 8);
}

TEST_F(DibSurfaceTest, BlitCopiesToADeviceContextAndBitmapsCopyIn)
{
    m_surface.SetPixel(2, 3, RGB(1, 2, 3));
    CDibSection target;
    ASSERT_TRUE(target.Create(30, 20));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    m_surface.BlitTo(&dc, 0, 0);
    EXPECT_EQ(target.GetBits()[3 * 30 + 2], ColorToPixel(RGB(1, 2, 3)));

    CDibSection bitmap;
    ASSERT_TRUE(bitmap.Create(30, 20));
    for (int i = 0; i < 600; ++i)
        bitmap.GetBits()[i] = 0xFF000000u | static_cast<DWORD>(i);
    m_surface.CopyFromBitmap(&dc, &bitmap);
    EXPECT_EQ(m_surface.GetBits()[599], 599u); // the unused byte is 0
}

TEST_F(DibSurfaceTest, CutCornerFrameAndTriangleMarkerIncludeTheFarEdges)
{
    m_surface.SetLineColor(kWhite);
    m_surface.DrawCutCornerFrame(3, 3, 12, 12);
    // t = 3: bands start 3 in from each corner, and include x 12 / y 12.
    EXPECT_EQ(m_surface.GetPixel(6, 3), kWhite);
    EXPECT_EQ(m_surface.GetPixel(3, 3), kBlack);
    EXPECT_EQ(m_surface.GetPixel(12, 6), kWhite);
    EXPECT_EQ(m_surface.GetPixel(6, 12), kWhite);
    EXPECT_EQ(m_surface.GetPixel(4, 5), kWhite); // corner cut line
    m_surface.FillColor(kBlack);
    m_surface.DrawTriangleMarker(0, 0, 10, 8);
    // The base band is 10 wide; the right line starts at (10, 8).
    EXPECT_EQ(LitColumns(8).size(), 11u);
    // The apex is both lines' end point: not drawn; one pixel of each line
    // in the row below it.
    EXPECT_TRUE(LitColumns(0).empty());
    EXPECT_EQ(LitColumns(1).size(), 2u);
}

// The span store writes four words at a time and ends with the last four
// once more: every count of words, from every alignment, writes exactly its
// words.
TEST(DibSurfaceWordsTest, SpanStoresWriteExactlyTheirWords)
{
    constexpr DWORD kGuard = 0x00123456, kFill = 0x00ABCDEF;
    for (size_t nStart = 0; nStart < 4; ++nStart) {
        for (size_t n = 0; n <= 13; ++n) {
            std::vector<DWORD> words(nStart + n + 8, kGuard);
            CDibSurface::FillWords(words.data() + nStart, n, kFill);
            for (size_t i = 0; i < words.size(); ++i) {
                const bool bInside = i >= nStart && i < nStart + n;
                EXPECT_EQ(words[i], bInside ? kFill : kGuard)
                    << "word " << i << " of " << n << " from " << nStart;
            }
        }
    }
}

} // namespace

}  // namespace dib_surface_test
