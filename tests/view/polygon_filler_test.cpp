// The filler's geometry: edge stepping, row starts, spans, end pixels, ramps
// and the closing row, observed through a kind that records its calls.
#include "view/DibSurface.h"
#include "view/Polygon.h"
#include "support/Timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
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

// Ramps bridge the pixels an edge jumped since the row above, so they are
// only drawn where the row start holds the same edges (or the edges that
// follow them on their contours) at the same places: a contour that ends
// and another that begins within one row leave the count of edges as it
// was, but a ramp from one to the other would cross the empty space
// between them.
TEST_F(PolygonFillerTest, RampsOnlyJoinAnEdgeToTheOneItFollows)
{
    // Quads of a path drawn at a sub-line count of 8, each contour closed
    // by repeating its flagged first point; the third ends in row 203 and
    // the fourth begins there, far to its right.
    const std::vector<Pt> quads = {
        {2411, 1620, 1}, {2417, 1616}, {2413, 1609}, {2406, 1614}, {2411, 1620},
        {2451, 1618, 1}, {2456, 1623}, {2462, 1618}, {2456, 1612}, {2451, 1618},
        {2396, 1627, 1}, {2403, 1631}, {2406, 1625}, {2400, 1620}, {2396, 1627},
        {2460, 1629, 1}, {2463, 1635}, {2470, 1633}, {2467, 1625}, {2460, 1629},
    };
    // A left side that turns from down to fast across (5 pixels a row from
    // sub-line 50, inside row 6), given four ways; the ramp of row 7
    // follows the turn.
    const std::vector<Pt> turn = {{0, 0}, {400, 0}, {400, 98}, {240, 98}, {0, 50}};
    const std::vector<Pt> turnFromMiddle = {{0, 50, 1}, {0, 0}, {400, 0}, {400, 98}, {240, 98}, {0, 50}};
    const std::vector<Pt> turnFromMiddleBack = {{0, 50, 1}, {240, 98}, {400, 98}, {400, 0}, {0, 0}, {0, 50}};
    const std::vector<Pt> turnThroughLevel = {{0, 0}, {400, 0}, {400, 98}, {256, 98}, {16, 50}, {0, 50}};
    // A tall rectangle ending at sub-line 100 and one far right starting
    // at 101: the same count of edges at row starts 96 and 104, or at 96
    // and the closing row 104 when the second ends there.
    const auto pair = [](int bottom) {
        std::vector<Pt> p = {{0, 0, 1}, {80, 0}, {80, 100}, {0, 100}, {0, 0},
                             {400, 101, 1}, {480, 101}, {480, bottom}, {400, bottom}, {400, 101}};
        return p;
    };
    struct Case { const char* name; std::vector<Pt> points; long long rampY; }; // -1: no ramp at all
    const Case cases[] = {
        {"quads", quads, -1},
        {"one ends, one begins", pair(130), -1},
        {"one ends, one begins and ends: closing row", pair(104), -1},
        {"turn", turn, 56},
        {"turn at the first point", turnFromMiddle, 56},
        {"turn at the first point, the other way round", turnFromMiddleBack, 56},
        {"turn through a level edge", turnThroughLevel, 56},
    };
    for (const Case& c : cases) {
        CDibSurface big;
        ASSERT_EQ(big.Create(400, 260), 1);
        RecordingPolygon p(&big, 8, 3);
        Fill(p, c.points);
        bool bAt = false;
        for (const Call& call : p.calls) {
            if (call.kind != '<' && call.kind != '>')
                continue;
            EXPECT_NE(c.rampY, -1) << c.name << ": a ramp " << call.a << " to " << call.b << " at " << call.c;
            bAt = bAt || (call.kind == '<' && call.c == c.rampY);
        }
        EXPECT_EQ(bAt, c.rampY != -1) << c.name;
    }
}

// What any renderer shows of small outlines: nothing away from them.
TEST_F(PolygonFillerTest, SmallOutlinesPaintOnlyNearThemselves)
{
    const std::vector<std::vector<Pt>> contours = {
        {{2411, 1620}, {2417, 1616}, {2413, 1609}, {2406, 1614}},
        {{2451, 1618}, {2456, 1623}, {2462, 1618}, {2456, 1612}},
        {{2396, 1627}, {2403, 1631}, {2406, 1625}, {2400, 1620}},
        {{2460, 1629}, {2463, 1635}, {2470, 1633}, {2467, 1625}},
    };
    std::vector<Pt> points;
    std::vector<RECT> near;
    for (const auto& contour : contours) {
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (size_t i = 0; i <= contour.size(); ++i) {
            const Pt& q = contour[i % contour.size()];
            points.push_back({q.x, q.y, i == 0 ? 1 : 0});
            r = {std::min<LONG>(r.left, q.x >> 3), std::min<LONG>(r.top, q.y >> 3),
                 std::max<LONG>(r.right, q.x >> 3), std::max<LONG>(r.bottom, q.y >> 3)};
        }
        near.push_back({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    }
    CDibSurface surface;
    ASSERT_EQ(surface.Create(340, 230), 1);
    surface.FillColor(RGB(255, 255, 255));
    CSolidColorPolygon fill(&surface, nullptr, FALSE, TRUE, 8, 3, RGB(0, 0, 0));
    Fill(fill, points);
    int nPainted = 0;
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 340; ++x) {
            if (surface.GetPixel(x, y) == RGB(255, 255, 255))
                continue;
            ++nPainted;
            const bool bNear = std::any_of(near.begin(), near.end(), [&](const RECT& r) {
                return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            });
            EXPECT_TRUE(bNear) << "painted " << x << "," << y;
        }
    EXPECT_GT(nPainted, 6);
}

} // namespace
