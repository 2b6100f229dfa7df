// The filler's geometry: edge stepping, row starts, spans, end pixels, ramps
// and the closing row, observed through a kind that records its calls.
#include "view/DibSurface.h"
#include "view/Polygon.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

struct Call
{
    char kind; // 'R' run, 'L'/'r' left/right end pixel, '<'/'>' left/right ramp
    long long a, b, c, d;
    bool operator==(const Call&) const = default;
};

class RecordingPolygon : public CPolygon
{
public:
    RecordingPolygon(CDibSurface* pSurface, unsigned n, unsigned s, BOOL bClosingRow = TRUE, BOOL bAntiAlias = TRUE)
        : CPolygon(pSurface, nullptr, FALSE, bAntiAlias, n, s, FALSE, FALSE)
        , m_bClosingRow(bClosingRow)
    {
    }
    BOOL DrawsClosingRow() const override { return m_bClosingRow; }
    void FillRun(int x0, int x1, int row) override { calls.push_back({'R', x0, x1, row, 0}); }
    void LeftEdgePixel(int x, int row, long long xL) override { calls.push_back({'L', x, row, xL, 0}); }
    void RightEdgePixel(int x, int row, long long xR) override { calls.push_back({'r', x, row, xR, 0}); }
    void LeftRamp(long long a, long long b, int y, int dir) override { calls.push_back({'<', a, b, y, dir}); }
    void RightRamp(long long a, long long b, int y, int dir) override { calls.push_back({'>', a, b, y, dir}); }

    std::set<long long> RunRows() const
    {
        std::set<long long> rows;
        for (const Call& c : calls)
            if (c.kind == 'R')
                rows.insert(c.c);
        return rows;
    }
    int Count(char kind) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.kind == kind;
        return n;
    }
    // Runs by row.
    std::map<long long, std::vector<std::pair<long long, long long>>> Runs() const
    {
        std::map<long long, std::vector<std::pair<long long, long long>>> runs;
        for (const Call& c : calls)
            if (c.kind == 'R')
                runs[c.c].push_back({c.a, c.b});
        return runs;
    }

    std::vector<Call> calls;

private:
    BOOL m_bClosingRow;
};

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

std::set<long long> Range(long long from, long long to)
{
    std::set<long long> s;
    for (long long v = from; v <= to; ++v)
        s.insert(v);
    return s;
}

class PolygonFillerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_surface.Create(100, 100), 1); }
    CDibSurface m_surface;
};

TEST_F(PolygonFillerTest, RowStartsAndTheClosingRow)
{
    struct Case { int bottom; BOOL closing; unsigned n, s; std::set<long long> rows; };
    const Case cases[] = {
        {40, TRUE, 4, 2, Range(0, 10)},  // bottom on a row boundary: closing row 10
        {40, FALSE, 4, 2, Range(0, 9)},  // kinds without a closing row
        {39, TRUE, 4, 2, Range(0, 9)},   // bottom inside row 9
        {41, TRUE, 4, 2, Range(0, 10)},  // row 10 from its own row start
        {10, TRUE, 1, 0, Range(0, 9)},   // one sub-line: never a closing row
    };
    for (const Case& c : cases) {
        RecordingPolygon p(&m_surface, c.n, c.s, c.closing);
        EXPECT_EQ(Fill(p, Rect(8, 0, 40, c.bottom)), 1);
        EXPECT_EQ(p.RunRows(), c.rows) << "bottom " << c.bottom << " n " << c.n;
    }
}

TEST_F(PolygonFillerTest, AnOutlineStartingInsideARowSkipsThatRow)
{
    RecordingPolygon p(&m_surface, 4, 2);
    Fill(p, Rect(8, 37, 40, 60));
    EXPECT_EQ(*p.RunRows().begin(), 10);
}

TEST_F(PolygonFillerTest, SpansRunFromTheLeftEdgeToTheRightEdgeLessOne)
{
    RecordingPolygon p(&m_surface, 4, 2, FALSE);
    Fill(p, Rect(9, 0, 42, 4)); // x 9 / 4 = pixel 2, right 41 / 4 = pixel 10
    ASSERT_EQ(p.calls.size(), 3u);
    EXPECT_EQ(p.calls[0], (Call{'R', 2, 10, 0, 0}));
    EXPECT_EQ(p.calls[1], (Call{'L', 2, 0, 9, 0}));
    EXPECT_EQ(p.calls[2], (Call{'r', 10, 0, 41, 0}));
}

TEST_F(PolygonFillerTest, EvenOddLeavesTheOverlapOfTwoOutlinesEmpty)
{
    // Two squares in one list, each starting at a flagged point and closed
    // by repeating its first point.
    const std::vector<Pt> points = {
        {0, 0, 1}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0, 0},
        {10, 10, 1}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0}, {10, 10, 0},
    };
    RecordingPolygon p(&m_surface, 1, 0, FALSE, FALSE);
    Fill(p, points);
    const auto runs = p.Runs();
    EXPECT_EQ(runs.at(5), (std::vector<std::pair<long long, long long>>{{0, 19}}));
    EXPECT_EQ(runs.at(15), (std::vector<std::pair<long long, long long>>{{0, 9}, {20, 29}}));
    EXPECT_EQ(runs.at(25), (std::vector<std::pair<long long, long long>>{{10, 29}}));
}

TEST_F(PolygonFillerTest, DegenerateListsDrawNothing)
{
    const std::vector<std::vector<Pt>> lists = {
        {},
        {{5, 5, 0}},
        {{5, 5, 0}, {50, 50, 0}},
        {{5, 5, 0}, {30, 5, 0}, {60, 5, 0}},     // one horizontal line
        {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}},       // one point
        {{5, 5, 1}, {50, 50, 1}, {5, 50, 1}},    // every point flagged
    };
    for (const auto& points : lists) {
        RecordingPolygon p(&m_surface, 4, 2);
        EXPECT_EQ(Fill(p, points), 1);
        EXPECT_TRUE(p.calls.empty()) << points.size();
    }
}

TEST_F(PolygonFillerTest, EdgesStepExactlyForEitherSlope)
{
    // Right edge from (50, 0) to (50 + dx, h): on sub-line m its x is
    // 50 + ceil(m * dx / h).
    for (int dx : {0, 5, -5, 13, -13, 40, -40, 45}) {
        const int h = 17;
        RecordingPolygon p(&m_surface, 1, 0, FALSE, FALSE);
        Fill(p, {{-200, 0, 0}, {50, 0, 0}, {50 + dx, h, 0}, {-200, h, 0}});
        const auto runs = p.Runs();
        for (int m = 0; m < h; ++m) {
            const long long expected = 50 + static_cast<long long>(std::ceil(static_cast<double>(m) * dx / h));
            ASSERT_TRUE(runs.count(m)) << dx << " " << m;
            EXPECT_EQ(runs.at(m)[0].second, expected - 1) << "dx " << dx << " m " << m;
        }
    }
}

TEST_F(PolygonFillerTest, FastEdgesGetRampsInsteadOfEndPixels)
{
    // Left edge moving 3 pixels a row (n = 4: 12 sub-pixels a row).
    {
        RecordingPolygon p(&m_surface, 4, 2, FALSE);
        Fill(p, {{0, 0, 0}, {200, 0, 0}, {200, 40, 0}, {120, 40, 0}});
        // Row 0: no previous row start, so end pixels and no ramps.
        EXPECT_EQ(p.calls[0].kind, 'R');
        EXPECT_EQ(p.calls[1].kind, 'L');
        // Later rows: a left ramp of direction +1 from the previous x, no
        // left end pixel.
        std::vector<Call> row1;
        for (const Call& c : p.calls)
            if ((c.kind == 'R' && c.c == 1) || (c.kind == '<' && c.c == 4) || (c.kind == 'L' && c.b == 1))
                row1.push_back(c);
        ASSERT_EQ(row1.size(), 2u);
        EXPECT_EQ(row1[0], (Call{'R', 3, 49, 1, 0}));
        EXPECT_EQ(row1[1], (Call{'<', 0, 12, 4, 1}));
        EXPECT_EQ(p.Count('>'), 0);
    }
    // Two pixels a row: end pixels, no ramps.
    {
        RecordingPolygon p(&m_surface, 4, 2, FALSE);
        Fill(p, {{0, 0, 0}, {200, 0, 0}, {200, 40, 0}, {80, 40, 0}});
        EXPECT_EQ(p.Count('<'), 0);
        EXPECT_EQ(p.Count('L'), 10);
    }
    // A right edge moving left fast: a right ramp of direction -1.
    {
        RecordingPolygon p(&m_surface, 4, 2, FALSE);
        Fill(p, {{0, 0, 0}, {200, 0, 0}, {80, 40, 0}, {0, 40, 0}});
        ASSERT_GT(p.Count('>'), 0);
        for (const Call& c : p.calls)
            if (c.kind == '>') {
                EXPECT_EQ(c.d, -1);
                EXPECT_LT(c.a, c.b); // from the new x to the previous one
            }
    }
}

TEST_F(PolygonFillerTest, NoRampsWithOneSubLine)
{
    RecordingPolygon p(&m_surface, 1, 0);
    Fill(p, {{0, 0, 0}, {90, 0, 0}, {90, 10, 0}, {60, 10, 0}});
    EXPECT_EQ(p.Count('<'), 0);
    EXPECT_EQ(p.Count('>'), 0);
}

TEST_F(PolygonFillerTest, OnePixelSpanGetsOnlyTheRightEndPixel)
{
    RecordingPolygon p(&m_surface, 4, 2, FALSE);
    Fill(p, Rect(21, 0, 23, 4)); // pixel 5, sub-pixels 21..22
    ASSERT_EQ(p.calls.size(), 2u);
    EXPECT_EQ(p.calls[0], (Call{'R', 5, 5, 0, 0}));
    EXPECT_EQ(p.calls[1], (Call{'r', 5, 0, 22, 0}));
}

TEST_F(PolygonFillerTest, NegativeLeftStartsAtPixelZeroWithAFullEndPixel)
{
    RecordingPolygon p(&m_surface, 4, 2, FALSE);
    Fill(p, Rect(-30, 0, 23, 4));
    ASSERT_GE(p.calls.size(), 2u);
    EXPECT_EQ(p.calls[0], (Call{'R', 0, 5, 0, 0}));
    EXPECT_EQ(p.calls[1], (Call{'L', 0, 0, 0, 0}));
}

TEST_F(PolygonFillerTest, FarOffAndHugeOutlinesAreCheapAndClipped)
{
    const int kBig = 2000000000;
    const auto start = std::chrono::steady_clock::now();
    // A triangle far above, one far below, one far left, one covering all.
    {
        RecordingPolygon p(&m_surface, 8, 3);
        Fill(p, {{0, -kBig, 0}, {800, -kBig, 0}, {400, -kBig + 4000, 0}});
        Fill(p, {{0, kBig - 9, 0}, {800, kBig - 9, 0}, {400, kBig, 0}});
        Fill(p, {{-kBig, 0, 0}, {-kBig + 10, 0, 0}, {-kBig + 5, 800, 0}});
        EXPECT_TRUE(p.calls.empty());
    }
    {
        RecordingPolygon p(&m_surface, 8, 3);
        EXPECT_EQ(Fill(p, {{-kBig, -kBig, 0}, {kBig, -kBig, 0}, {kBig, kBig, 0}, {-kBig, kBig, 0}}), 1);
        EXPECT_EQ(p.RunRows(), Range(0, 100)); // rows past the surface stop the scan
        for (const Call& c : p.calls) {
            if (c.kind == 'R') {
                EXPECT_EQ(c.a, 0);
            }
        }
    }
    {
        // An edge entering from far above steps to the same x as when
        // scanned sub-line by sub-line.
        RecordingPolygon far(&m_surface, 1, 0, FALSE, FALSE);
        Fill(far, {{0, -1000000, 0}, {3, -1000000, 0}, {70, 50, 0}, {0, 50, 0}});
        for (long long m : {0, 1, 49}) {
            const long long steps = 1000000 + m;
            EXPECT_EQ(far.Runs().at(m)[0].second, 3 + (67 * steps + 1000050 - 1) / 1000050 - 1) << m;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(ms.count(), 2000 * qxtest::kTimeLimitScale);
}

TEST_F(PolygonFillerTest, AnEmptyTargetDrawsNothing)
{
    CDibSurface empty;
    RecordingPolygon p(&empty, 4, 2);
    EXPECT_EQ(Fill(p, Rect(0, 0, 40, 40)), 1);
    EXPECT_TRUE(p.calls.empty());
}

} // namespace
