// The clip mask and the footprint grid.
#include "view/Mask.h"
#include "view/ShapeFootPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskTest, AMaskNotInUseCoversEverything)
{
    CMask mask;
    EXPECT_EQ(mask.GetCoverage(0, 0), 255);
    ASSERT_EQ(mask.Create(10, 10), 1);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{9, 9}, std::pair{-1, 3}, std::pair{50, 50}})
        EXPECT_EQ(mask.GetCoverage(x, y), 255);
    mask.SetInUse(TRUE);
    EXPECT_EQ(mask.GetCoverage(3, 3), 0);
    EXPECT_EQ(mask.GetCoverage(-1, 3), 0);
    EXPECT_EQ(mask.GetCoverage(10, 3), 0);
    mask.SetCoverage(3, 3, 300);
    mask.SetCoverage(4, 3, 77);
    mask.SetCoverage(-1, 3, 77);
    mask.SetCoverage(10, 3, 77);
    EXPECT_EQ(mask.GetCoverage(3, 3), 255);
    EXPECT_EQ(mask.GetCoverage(4, 3), 77);
    mask.Clear();
    EXPECT_FALSE(mask.IsInUse());
    mask.SetInUse(TRUE);
    EXPECT_EQ(mask.GetCoverage(3, 3), 0);
}

TEST(MaskTest, SpansClampAndRefuseWhenTheEndsMeet)
{
    struct Case { int x0, x1, y; int first, last; };
    const Case cases[] = {
        {-5, 2, 0, 0, 2},
        {9, 20, 0, -1, -1},  // both ends clamp to 9
        {4, 4, 0, -1, -1},   // one pixel
        {2, 6, 10, -1, -1},  // row outside
        {2, 6, -1, -1, -1},
        {-3, 30, 5, 0, 9},
    };
    for (const Case& c : cases) {
        CMask mask;
        ASSERT_EQ(mask.Create(10, 10), 1);
        mask.SetInUse(TRUE);
        mask.FillSpan(c.x0, c.x1, c.y, 255);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool bIn = y == c.y && c.first >= 0 && x >= c.first && x <= c.last;
                EXPECT_EQ(mask.GetCoverage(x, y), bIn ? 255 : 0) << c.x0 << ".." << c.x1 << " at " << x << "," << y;
            }
    }
}

TEST(MaskTest, ReleaseEmptiesAndCreateClears)
{
    CMask mask;
    ASSERT_EQ(mask.Create(4, 4), 1);
    mask.SetInUse(TRUE);
    mask.FillSpan(0, 3, 0, 255);
    ASSERT_EQ(mask.Create(4, 4), 1);
    EXPECT_FALSE(mask.IsInUse());
    mask.SetInUse(TRUE);
    EXPECT_EQ(mask.GetCoverage(1, 0), 0);
    mask.Release();
    EXPECT_EQ(mask.GetWidth(), 0);
    mask.FillSpan(0, 3, 0, 255); // nothing to write into
    EXPECT_EQ(mask.GetCoverage(1, 0), 0);
}

class FootPrintTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_grid.Create(20, 20), 1); }
    // Spans of one cell are refused: set two, clear the second.
    void Set(int x, int y)
    {
        m_grid.FillSpan(x, x + 1, y, 1);
        m_grid.FillSpan(x + 1, x + 2, y, 0);
    }
    CShapeFootPrint m_grid;
};

TEST_F(FootPrintTest, CellsOutsideReadClear)
{
    Set(0, 0);
    EXPECT_EQ(m_grid.GetCell(0, 0), 1);
    EXPECT_EQ(m_grid.GetCell(-1, 0), 0);
    EXPECT_EQ(m_grid.GetCell(0, 20), 0);
}

// Which cells a walk tests shows in its answer: a single set cell among
// clear ones breaks the uniformity only when it is tested.
TEST_F(FootPrintTest, WalksTestTheCellsUpToTheEnd)
{
    struct Case { int x0, y0, x1, y1; int setX, setY; bool tested; };
    const Case cases[] = {
        // Rightward: cells 0..3 of the row.
        {0, 5, 4, 5, 3, 5, true}, {0, 5, 4, 5, 4, 5, false},
        // Leftward from 4: cells 3..1 (4 itself not, 0 the skipped end).
        {4, 5, 0, 5, 4, 5, false}, {4, 5, 0, 5, 1, 5, true}, {4, 5, 0, 5, 0, 5, false},
        // Vertical and diagonal.
        {2, 0, 2, 6, 2, 5, true}, {2, 0, 2, 6, 2, 6, false},
        {0, 0, 5, 5, 4, 4, true},
        // Upward walks run from the lower end: (0, 0) is the given end here.
        {5, 5, 0, 0, 1, 1, true}, {5, 5, 0, 0, 0, 0, false},
        // Shallow: the start cell is not tested, the 9 after it are.
        {0, 0, 10, 2, 0, 0, false}, {0, 0, 10, 2, 9, 1, true}, {0, 0, 10, 2, 5, 1, false},
        // Steep: 10 cells from the start cell on.
        {0, 0, 2, 10, 0, 0, true}, {0, 0, 2, 10, 2, 10, false},
    };
    for (const Case& c : cases) {
        m_grid.Clear();
        Set(c.setX, c.setY);
        EXPECT_EQ(m_grid.IsLineUniform(c.x0, c.y0, c.x1, c.y1), c.tested ? 0 : 1)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1 << " set " << c.setX << "," << c.setY;
    }
}

TEST_F(FootPrintTest, SegmentsInsideOrOutsideABandAreUniform)
{
    for (int y = 8; y <= 12; ++y)
        m_grid.FillSpan(0, 19, y, 1);
    EXPECT_EQ(m_grid.IsLineUniform(1, 1, 18, 5), 1);  // all clear
    EXPECT_EQ(m_grid.IsLineUniform(1, 9, 18, 11), 1); // all set
    EXPECT_EQ(m_grid.IsLineUniform(3, 2, 6, 16), 0);  // crosses the band
    EXPECT_EQ(m_grid.IsLineUniform(7, 7, 7, 7), 1);   // nothing tested
    EXPECT_EQ(m_grid.IsLineUniform(-2000000000, 9, -1000000000, 2000000000), 1); // beside the grid
}

} // namespace
