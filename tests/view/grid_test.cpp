// The canvas grid's lines on a drawing surface: where the first line lies
// for an origin, the step at a zoom, and opaque and blended lines.
#include "view/DibSurface.h"
#include "view/Grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace grid_test {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kGrid = RGB(0, 0, 200);

// The columns of row y that hold the colour.
std::vector<int> ColumnsOf(const CDibSurface& s, int y, COLORREF cr)
{
    std::vector<int> xs;
    for (int x = 0; x < s.GetWidth(); ++x)
        if (s.GetPixel(x, y) == cr)
            xs.push_back(x);
    return xs;
}

std::vector<int> RowsOf(const CDibSurface& s, int x, COLORREF cr)
{
    std::vector<int> ys;
    for (int y = 0; y < s.GetHeight(); ++y)
        if (s.GetPixel(x, y) == cr)
            ys.push_back(y);
    return ys;
}

TEST(CanvasGrid, StepIsTheZoomedSizeAndNothingWithoutOne)
{
    struct Case
    {
        int nSize;
        float fZoom;
        int nStep;
    };
    const Case cases[] = {{10, 1.5f, 15}, {10, 1.0f, 10}, {6, 0.5f, 3}, {1, 0.5f, 0}, {0, 2.0f, 0},
                          {-6, 1.0f, 0},  {10, 0.0f, 0},  {10, -2.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nStep, QxGridStep(c.nSize, c.fZoom)) << c.nSize << " at " << c.fZoom;
}

TEST(CanvasGrid, LinesStartOneStepPastTheOriginsRemainder)
{
    struct Case
    {
        CPoint origin;
        int nStep;
        std::vector<int> xs, ys;
    };
    // A 60 x 40 surface.
    const Case cases[] = {
        {CPoint(304, 203), 15, {19, 34, 49}, {23, 38}}, // 10 pixels at zoom 1.5
        {CPoint(-7, -22), 15, {8, 23, 38, 53}, {8, 23, 38}},
        {CPoint(0, 45), 15, {15, 30, 45}, {15, 30}},
        {CPoint(3, 3), 1000000, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.x);
        CDibSurface s;
        ASSERT_TRUE(s.Create(60, 40));
        s.FillColor(kWhite);
        QxDrawGrid(&s, c.origin, c.nStep, kGrid, 0);
        EXPECT_EQ(c.xs, ColumnsOf(s, c.ys.empty() ? 0 : c.ys[0] + 1, kGrid));
        EXPECT_EQ(c.ys, RowsOf(s, c.xs.empty() ? 0 : c.xs[0] + 1, kGrid));
        // The horizontal lines cross the whole surface.
        for (int y : c.ys) {
            EXPECT_EQ(kGrid, s.GetPixel(0, y));
            EXPECT_EQ(kGrid, s.GetPixel(59, y));
        }
    }
}

TEST(CanvasGrid, AStepOfNothingDrawsNothing)
{
    for (int nStep : {0, -15}) {
        CDibSurface s;
        ASSERT_TRUE(s.Create(30, 20));
        s.FillColor(kWhite);
        QxDrawGrid(&s, CPoint(304, 203), nStep, kGrid, 0);
        for (int y = 0; y < 20; ++y)
            EXPECT_TRUE(ColumnsOf(s, y, kGrid).empty()) << nStep;
    }
    QxDrawGrid(nullptr, CPoint(0, 0), 10, kGrid, 0);
}

TEST(CanvasGrid, TransparencyBlendsTheLinesFromTwoPercent)
{
    struct Case
    {
        unsigned nPercent;
        int nGreen; // of black lines on a white surface, off the crossings
    };
    // 50 %: the line's alpha is 255 - 128 = 127 and half the white shows.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 5}, {50, 128}, {100, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPercent);
        CDibSurface s;
        ASSERT_TRUE(s.Create(40, 40));
        s.FillColor(kWhite);
        QxDrawGrid(&s, CPoint(0, 0), 15, RGB(0, 0, 0), c.nPercent);
        EXPECT_NEAR(c.nGreen, GetGValue(s.GetPixel(15, 5)), 1);
        EXPECT_NEAR(c.nGreen, GetGValue(s.GetPixel(5, 30)), 1);
        EXPECT_EQ(255, GetGValue(s.GetPixel(5, 5)));
    }
}

} // namespace

}  // namespace grid_test
