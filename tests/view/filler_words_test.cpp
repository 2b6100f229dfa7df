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

#include <cmath>
#include <memory>
#include <numbers>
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
            CollectSubLine(y);
            AdvanceActiveEdges();
            SortActiveEdges();
        }
        if (!HasEdgesLeft() && m_n > 1 && IsRowStart(y))
            EmitRow(y);
        FreeEdges();
        return 1;
    }
};

} // namespace

// Sub-lines taken in one go (edges ending on the way, neighbours close to
// one another near a vertex or crossing) leave the row starts as stepping
// them one by one does.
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
    };
    ExpectSamePixels<CSolidColorPolygon, SteppedOneByOne>(cases, nullptr);
}

} // namespace filler_words_test
