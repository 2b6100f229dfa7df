// The filler's end pixels and its edge storage: an end pixel mixes the fill
// with its neighbour channel by channel at every sub-line count and for
// opaque gradients as for plain colours; fills that follow one another, run
// inside one another or run on several threads at once paint what each
// paints alone; the plain kind's rows, written without a call through the
// virtual table, are what its hooks write called one at a time; sub-lines
// stepped in one go paint as sub-lines stepped one at a time.
#include "view/DibSurface.h"
#include "view/GradientPolygon.h"
#include "view/Mask.h"
#include "view/Polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace filler_words_test {

namespace {

constexpr int kWidth = 32;

// A table of one opaque colour, in the gradient's four tables.
std::vector<int> OneColourTable(COLORREF cr)
{
    std::vector<int> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[i] = GetRValue(cr);
        t[256 + i] = GetGValue(cr);
        t[512 + i] = GetBValue(cr);
        t[768 + i] = 0;
    }
    return t;
}

enum class Kind
{
    Plain,
    Radial
};

std::unique_ptr<CPolygon> MakeFill(Kind kind, CDibSurface* pSurface, unsigned nShift, COLORREF cr,
                                   const std::vector<int>& table)
{
    const unsigned n = 1u << nShift;
    if (kind == Kind::Plain)
        return std::make_unique<CSolidColorPolygon>(pSurface, nullptr, FALSE, TRUE, n, nShift, cr);
    const GradientColorTable gradient{FALSE, 0.5f, 0.5f, table.data(), table.data() + 256, table.data() + 512,
                                      table.data() + 768};
    auto p = std::make_unique<CRadGradientPolygon>(pSurface, nullptr, FALSE, TRUE, n, nShift, gradient,
                                                   RECT{0, 0, kWidth, 4}, FALSE, FALSE, 1.0f, 1.0f, 1.0f, 0.0f,
                                                   0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    p->Prepare();
    return p;
}

} // namespace

// The neighbour's share is a / n (left end, a the sub-pixel x in the
// pixel) or 1 - a / n (right end); outside the surface the neighbour reads
// black. Sub-line counts of 4, 256 (the most whose channel sums still fit
// 16 bits) and 1024.
TEST(FillerEndPixelTest, EndPixelsMixTheNeighbourChannelByChannel)
{
    struct Case
    {
        const char* name;
        bool bLeft;
        int col;
        COLORREF neighbour, fill;
        int quarters; // a in quarters of a pixel
        COLORREF expected;
    };
    const Case cases[] = {
        {"left, a quarter of the neighbour", true, 10, RGB(200, 100, 0), RGB(0, 40, 255), 1, RGB(50, 55, 191)},
        {"right, three quarters of the neighbour", false, 10, RGB(200, 100, 0), RGB(0, 40, 255), 1,
         RGB(150, 85, 63)},
        {"left, half of a white neighbour", true, 10, RGB(255, 255, 255), RGB(255, 0, 255), 2, RGB(255, 127, 255)},
        {"right, half of a white neighbour", false, 10, RGB(255, 255, 255), RGB(255, 0, 255), 2,
         RGB(255, 127, 255)},
        {"left at the first column", true, 0, RGB(200, 100, 0), RGB(0, 40, 255), 1, RGB(0, 30, 191)},
        {"right at the last column", false, kWidth - 1, RGB(200, 100, 0), RGB(0, 40, 255), 1, RGB(0, 10, 63)},
    };
    for (Kind kind : {Kind::Plain, Kind::Radial}) {
        for (unsigned nShift : {2u, 8u, 10u}) {
            for (const Case& c : cases) {
                CDibSurface surface;
                ASSERT_EQ(surface.Create(kWidth, 4), 1);
                surface.FillColor(RGB(9, 9, 9));
                const int neighbour = c.bLeft ? c.col - 1 : c.col + 1;
                surface.SetPixel(neighbour, 1, c.neighbour);
                const std::vector<int> table = OneColourTable(c.fill);
                std::unique_ptr<CPolygon> fill = MakeFill(kind, &surface, nShift, c.fill, table);
                const long long x = (static_cast<long long>(c.col) << nShift) + ((c.quarters << nShift) >> 2);
                if (c.bLeft)
                    fill->LeftEdgePixel(c.col, 1, x);
                else
                    fill->RightEdgePixel(c.col, 1, x);
                EXPECT_EQ(surface.GetPixel(c.col, 1), c.expected)
                    << c.name << (kind == Kind::Plain ? ", plain" : ", radial") << ", n = " << (1u << nShift);
            }
        }
    }
}

// A ramp of four pixels at n = 4 gives its columns 0, 1/4, 1/2, 3/4 and all
// of the fill (a left ramp) or the reverse (a right one) over the pixel of
// the row it reads as old: the row below when it goes the ramp's own way,
// the row it writes when it goes back; in a band, a row outside it reads
// black where the band has no copy of it.
TEST(FillerEndPixelTest, RampsMixTheOldRowChannelByChannel)
{
    struct Case
    {
        const char* name;
        bool bLeft;
        int dir;
        int rowWritten, rowOld;
        bool bBand; // the band of row 1 alone
        std::vector<COLORREF> expected; // columns 0 on
    };
    const COLORREF old = RGB(200, 100, 0), fill = RGB(0, 40, 255), other = RGB(9, 9, 9);
    const Case cases[] = {
        {"left, going right", true, 1, 1, 2, false,
         {old, RGB(150, 85, 63), RGB(100, 70, 127), RGB(50, 55, 191), fill, other}},
        {"right, going left", false, -1, 1, 2, false,
         {fill, RGB(50, 55, 191), RGB(100, 70, 127), RGB(150, 85, 63), other}},
        {"left, going left", true, -1, 0, 0, false,
         {old, RGB(150, 85, 63), RGB(100, 70, 127), RGB(50, 55, 191), fill, other}},
        {"left, going right, the row below outside the band", true, 1, 1, 2, true,
         {0, RGB(0, 10, 63), RGB(0, 20, 127), RGB(0, 30, 191), fill, other}},
    };
    for (const Case& c : cases) {
        CDibSurface whole;
        ASSERT_EQ(whole.Create(kWidth, 4), 1);
        whole.FillColor(other);
        for (int x = 0; x < 5; ++x)
            whole.SetPixel(x, c.rowOld, old);
        CDibSurface band(whole, 1, 2);
        CSolidColorPolygon polygon(c.bBand ? &band : &whole, nullptr, FALSE, TRUE, 4, 2, fill);
        if (c.bLeft)
            polygon.LeftRamp(0, 16, 4, c.dir);
        else
            polygon.RightRamp(0, 16, 4, c.dir);
        for (size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(whole.GetPixel(static_cast<int>(x), c.rowWritten), c.expected[x]) << c.name << ", column " << x;
    }
}

namespace {

// A star of n points around (cx, cy), in sub-pixels of 8 a pixel.
std::vector<PolygonPoint> Star(int n, double cx, double cy, double r)
{
    std::vector<PolygonPoint> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, rr = (i & 1) ? r * 0.45 : r;
        points.push_back({static_cast<int>(std::lround((cx + rr * std::cos(a)) * 8)),
                          static_cast<int>(std::lround((cy + rr * std::sin(a)) * 8)), 0, 1});
    }
    return points;
}

std::vector<DWORD> Pixels(const CDibSurface& surface)
{
    return std::vector<DWORD>(surface.GetBits(),
                              surface.GetBits() + static_cast<size_t>(surface.GetWidth()) * surface.GetHeight());
}

// The star painted alone on a white surface of 120 x 120.
std::vector<DWORD> PaintAlone(const std::vector<PolygonPoint>& star, COLORREF cr)
{
    CDibSurface surface;
    surface.Create(120, 120);
    surface.FillColor(RGB(255, 255, 255));
    CSolidColorPolygon fill(&surface, nullptr, FALSE, TRUE, 8, 3, cr);
    fill.Fill(PolygonPointList{static_cast<int>(star.size()), star.data()});
    return Pixels(surface);
}

// A plain fill that, on its first run, paints another outline onto another
// surface, as a kind that draws through another would.
class FillWithinAFill : public CSolidColorPolygon
{
public:
    FillWithinAFill(CDibSurface* pSurface, CDibSurface* pOther, const std::vector<PolygonPoint>& inner)
        : CSolidColorPolygon(pSurface, nullptr, FALSE, TRUE, 8, 3, RGB(200, 0, 0))
        , m_pOther(pOther)
        , m_inner(inner)
    {
    }
    void FillRun(int x0, int x1, int row) override
    {
        if (!m_bDone) {
            m_bDone = true;
            CSolidColorPolygon inner(m_pOther, nullptr, FALSE, TRUE, 8, 3, RGB(0, 0, 200));
            inner.Fill(PolygonPointList{static_cast<int>(m_inner.size()), m_inner.data()});
        }
        CSolidColorPolygon::FillRun(x0, x1, row);
    }

private:
    CDibSurface* m_pOther;
    std::vector<PolygonPoint> m_inner;
    bool m_bDone = false;
};

} // namespace

TEST(FillerEdgeStorageTest, FillsInTurnWithinOneAnotherAndOnThreadsPaintAsAlone)
{
    const std::vector<PolygonPoint> small = Star(6, 60, 60, 30), large = Star(4000, 61, 59, 55),
                                    medium = Star(40, 58, 62, 50);
    const std::vector<DWORD> smallAlone = PaintAlone(small, RGB(0, 0, 200)),
                             largeAlone = PaintAlone(large, RGB(0, 120, 0)),
                             mediumAlone = PaintAlone(medium, RGB(200, 0, 0));

    // In turn on one thread, each larger than the last, then a smaller one.
    EXPECT_EQ(PaintAlone(small, RGB(0, 0, 200)), smallAlone);
    EXPECT_EQ(PaintAlone(medium, RGB(200, 0, 0)), mediumAlone);
    EXPECT_EQ(PaintAlone(large, RGB(0, 120, 0)), largeAlone);
    EXPECT_EQ(PaintAlone(small, RGB(0, 0, 200)), smallAlone);

    // One inside the other: the inner fill starts while the outer one's
    // edges are still being stepped.
    {
        CDibSurface outer, other;
        outer.Create(120, 120);
        other.Create(120, 120);
        outer.FillColor(RGB(255, 255, 255));
        other.FillColor(RGB(255, 255, 255));
        FillWithinAFill fill(&outer, &other, small);
        fill.Fill(PolygonPointList{static_cast<int>(medium.size()), medium.data()});
        EXPECT_EQ(Pixels(outer), mediumAlone);
        EXPECT_EQ(Pixels(other), smallAlone);
    }

    // On four threads at once, each painting all three in turn many times.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k) {
                wrong[t] += PaintAlone(large, RGB(0, 120, 0)) != largeAlone;
                wrong[t] += PaintAlone(small, RGB(0, 0, 200)) != smallAlone;
                wrong[t] += PaintAlone(medium, RGB(200, 0, 0)) != mediumAlone;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

namespace {

// The plain kind as a kind derived from it sees it: every run, end pixel
// and ramp called through the virtual table.
class PlainThroughTheTable : public CSolidColorPolygon
{
public:
    using CSolidColorPolygon::CSolidColorPolygon;
};

template <class T>
struct KindOf
{
    using Fill = T;
};

// A background that differs from pixel to pixel, so that an end pixel that
// read the wrong neighbour shows.
void PaintPattern(CDibSurface& surface)
{
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            surface.SetPixel(x, y, RGB((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
}

std::vector<PolygonPoint> Scaled(std::vector<PolygonPoint> points, unsigned nShift)
{
    for (PolygonPoint& p : points) {
        p.x = static_cast<int>((static_cast<long long>(p.x) << nShift) >> 3);
        p.y = static_cast<int>((static_cast<long long>(p.y) << nShift) >> 3);
    }
    return points;
}

constexpr int kSide = 100;

// A point in eighths of a pixel.
PolygonPoint P8(double x, double y, int restart = 0)
{
    return PolygonPoint{static_cast<int>(std::lround(x * 8)), static_cast<int>(std::lround(y * 8)), restart, 1};
}

struct OutlineCase
{
    const char* name;
    std::vector<PolygonPoint> outline; // in eighths of a pixel
};

// Paints each outline over a patterned surface of kSide x kSide with kind A
// and with kind B at 4, 8 and 256 sub-lines, on the whole surface and on a
// band of its rows (and, given a mask, through it too), and expects the
// same pixels of both.
template <class A, class B>
void ExpectSamePixels(const std::vector<OutlineCase>& cases, CMask* pMask)
{
    for (unsigned nShift : {2u, 3u, 8u}) {
        const unsigned n = 1u << nShift;
        for (const OutlineCase& c : cases) {
            const std::vector<PolygonPoint> outline = Scaled(c.outline, nShift);
            const PolygonPointList list{static_cast<int>(outline.size()), outline.data()};
            for (int nBand : {0, 1}) {
                for (bool bMask : {false, true}) {
                    if (bMask && !pMask)
                        continue;
                    CDibSurface a, b;
                    ASSERT_EQ(a.Create(kSide, kSide), 1);
                    ASSERT_EQ(b.Create(kSide, kSide), 1);
                    PaintPattern(a);
                    PaintPattern(b);
                    auto paint = [&](CDibSurface& whole, auto kind) {
                        CDibSurface band(whole, 30, 70);
                        CDibSurface* pTarget = nBand ? &band : &whole;
                        typename decltype(kind)::Fill fill(pTarget, bMask ? pMask : nullptr, bMask, TRUE, n, nShift,
                                                           RGB(250, 30, 90));
                        EXPECT_EQ(fill.Fill(list), 1);
                    };
                    paint(a, KindOf<A>());
                    paint(b, KindOf<B>());
                    EXPECT_EQ(Pixels(a), Pixels(b)) << c.name << ", n = " << n << (nBand ? ", band" : "")
                                                    << (bMask ? ", masked" : "");
                }
            }
        }
    }
}

} // namespace

TEST(FillerEdgeStorageTest, PlainRowsAreWhatTheHooksWriteOneAtATime)
{
    // Two outlines of one list: each closed by its first point again, each
    // first point starting an outline.
    std::vector<PolygonPoint> twoStars;
    for (const std::vector<PolygonPoint>& star : {Star(40, 40, 45, 35), Star(9, 60, 50, 30)}) {
        twoStars.insert(twoStars.end(), star.begin(), star.end());
        twoStars.push_back(star.front());
        twoStars[twoStars.size() - star.size() - 1].restart = 1;
    }
    const std::vector<OutlineCase> cases = {
        {"a star of 40 points", Star(40, 50, 50, 40)},
        {"slivers whose edges jump pixels a row (ramps)",
         {P8(2, 10), P8(97, 14), P8(3, 16.5), P8(96, 60), P8(5, 63)}},
        {"past every side of the surface", Star(12, 50, 50, 75)},
        {"two crossing stars of one outline", twoStars},
        {"edges that meet and part again", {P8(10, 10), P8(90, 90), P8(90, 10), P8(10, 90)}},
        {"far outside on the left", {P8(-2e5, 20), P8(-2e5 + 30, 20), P8(-2e5 + 10, 80)}},
        {"no area", {P8(10, 10), P8(50, 50), P8(90, 90)}},
    };
    CMask mask;
    ASSERT_EQ(mask.Create(kSide, kSide), 1);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            mask.SetCoverage(x, y, (x * 13 + y * 7) % 3 == 0 ? 0 : ((x * 29 + y) & 0xFF));
    mask.SetInUse(TRUE);
    ExpectSamePixels<CSolidColorPolygon, PlainThroughTheTable>(cases, &mask);
}

namespace {

// The plain kind with its sub-lines stepped one at a time: each edge
// advanced and the list sorted on every sub-line, none taken in one go.
class SteppedOneByOne : public CSolidColorPolygon
{
public:
    using CSolidColorPolygon::CSolidColorPolygon;

    int Fill(const PolygonPointList& list) override
    {
        Prepare();
        if (!AllocateEdges(list.nCount))
            return 0;
        BuildEdgeTable(list);
        if (!HasEdgesLeft()) {
            FreeEdges();
            return 1;
        }
        int y = StartSubLine(list);
        const int nStop = StopSubLine();
        for (; HasEdgesLeft() && y < nStop; ++y) {
            AddStartingEdges(y);
            if (FollowsLevelEdges(y))
                FollowLevelEdges(y);
            CollectSubLine(y);
            AdvanceActiveEdges();
            SortActiveEdges();
        }
        EndLevelEdges(HasEdgesLeft());
        if (!HasEdgesLeft() && m_n > 1 && IsRowStart(y))
            EmitRow(y);
        FreeEdges();
        return 1;
    }
};

// n outlines of m points each at random angles and radii (from rMin to
// rMax) around random centres, each its own outline of the list (closed by its first point
// again), in eighths of a pixel.
std::vector<PolygonPoint> RandomStars(int n, int m, unsigned seed = 5, double rMin = 5, double rMax = 45)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<PolygonPoint> points;
    for (int i = 0; i < n; ++i) {
        const double cx = 20 + 60 * unit(rng), cy = 20 + 60 * unit(rng), r = rMin + (rMax - rMin) * unit(rng);
        std::vector<double> angles;
        for (int j = 0; j < m; ++j)
            angles.push_back(2 * std::numbers::pi * unit(rng));
        std::sort(angles.begin(), angles.end());
        for (size_t j = 0; j < angles.size(); ++j) {
            const double rr = r * (0.2 + 0.8 * unit(rng));
            points.push_back(P8(cx + rr * std::cos(angles[j]), cy + rr * std::sin(angles[j]), j == 0));
        }
        points.push_back(points[points.size() - angles.size()]);
        points.back().restart = 0;
    }
    return points;
}

} // namespace

// Sub-lines taken in one go (edges ending and starting on the way,
// neighbours close to one another near a vertex, level or crossing) leave
// the row starts as stepping them one by one does.
TEST(FillerEdgeStorageTest, SubLinesSteppedTogetherPaintAsOneByOne)
{
    const std::vector<OutlineCase> cases = {
        {"a star of 40 points", Star(40, 50, 50, 40)},
        {"a star of 10 points", Star(10, 48.3, 51.6, 44)},
        {"vertices a sub-line apart inside rows",
         {P8(20, 10.125), P8(60, 10.25), P8(61, 30.375), P8(40, 30.5), P8(80, 30.625), P8(70, 60.75),
          P8(10, 60.875)}},
        {"edges that meet and part again", {P8(10, 10), P8(90, 90), P8(90, 10), P8(10, 90)}},
        {"edges that cross within a row", {P8(10, 10), P8(90, 11), P8(10, 12), P8(90, 13.5)}},
        {"close steep edges that touch", {P8(50, 5), P8(50.25, 95), P8(50.125, 5.5), P8(49.875, 95)}},
        {"spikes of one sub-line", {P8(5, 50), P8(95, 50.125), P8(5, 50.25), P8(95, 50.375), P8(5, 52)}},
        {"slivers whose edges jump pixels a row (ramps)",
         {P8(2, 10), P8(97, 14), P8(3, 16.5), P8(96, 60), P8(5, 63)}},
        {"edges that start and end within one row",
         {P8(10, 20.125), P8(50, 20.5), P8(20, 20.875), P8(35, 21.25), P8(80, 60), P8(5, 58.625)}},
        {"steep edges from a vertex inside a row, level at the next row start",
         {P8(50, 10.5), P8(50.125, 90), P8(49.875, 90)}},
        {"two outlines whose vertices meet inside a row",
         {P8(20, 10, 1), P8(60, 30.375), P8(20, 50), P8(20, 10), P8(60, 30.375, 1), P8(90, 12), P8(90, 48),
          P8(60, 30.375)}},
        {"random stars with vertices on many sub-lines of a row", RandomStars(5, 60)},
        {"small contours that end and begin between row starts", RandomStars(150, 4, 7, 0.3, 2.5)},
    };
    ExpectSamePixels<CSolidColorPolygon, SteppedOneByOne>(cases, nullptr);
}

namespace {

struct ListEntry
{
    int y;
    long long x;
    int direction;
    long long rowsLeft;
    bool operator==(const ListEntry&) const = default;
};

// A kind that keeps the list of edges at every row start: x, direction and
// sub-lines left of each, in the list's order (which decides the ramps of
// edges at the same x).
template <class Base>
class ListAtRowStarts : public Base
{
public:
    using Base::Base;

    void CollectSubLine(int y) override
    {
        if (this->IsRowStart(y))
            for (int i = 0; i < this->m_nActive; ++i) {
                const PolygonEdge& e = this->m_pActive[i];
                rows.push_back({y, e.x, e.direction, e.rowsLeft});
            }
        Base::CollectSubLine(y);
    }

    std::vector<ListEntry> rows;
};

} // namespace

// Edges at the same x on a row start stay in the order the single sub-lines
// leave them in, also where they started or met on the way: many small
// outlines with vertices on most sub-lines, steep edges from one vertex.
TEST(FillerEdgeStorageTest, LevelEdgesKeepTheOrderOfSingleSubLines)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::vector<PolygonPoint> outline = RandomStars(4, 40, seed, 3, 12);
        const PolygonPointList list{static_cast<int>(outline.size()), outline.data()};
        CDibSurface surface;
        ASSERT_EQ(surface.Create(kSide, kSide), 1);
        ListAtRowStarts<CSolidColorPolygon> together(&surface, nullptr, FALSE, TRUE, 8, 3, RGB(250, 30, 90));
        ListAtRowStarts<SteppedOneByOne> alone(&surface, nullptr, FALSE, TRUE, 8, 3, RGB(250, 30, 90));
        EXPECT_EQ(together.Fill(list), 1);
        EXPECT_EQ(alone.Fill(list), 1);
        ASSERT_FALSE(alone.rows.empty());
        EXPECT_TRUE(together.rows == alone.rows) << "seed " << seed;
    }
}

} // namespace filler_words_test
