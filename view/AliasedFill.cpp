#include "view/AliasedFill.h"

#include "common/ColorModel.h"
#include "view/DibSurface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Positions are 16.16 fixed point. An edge of integer ends (x0, y0) - (x1,
// y1), y0 < y1, crosses the centres of rows y0 .. y1 - 1; its position on a
// row is the crossing at the row's centre plus half a pixel, stepped from
// row to row by its slope truncated to 16.16, and the pixels from the floor
// of one crossing up to the one before the floor of the next are inside.
// Where an edge runs out of the surface's sides its rows there keep to the
// side: a crossing at 0 or at the width.

namespace {

using Fixed = int64_t;
constexpr Fixed kOne = 65536;
constexpr Fixed kHalf = kOne / 2;

struct Edge
{
    Fixed x;
    Fixed dx;
    int top;
    int bottom; // the last row
};

// What one thread keeps from one fill to the next.
struct Lists
{
    std::vector<Edge> edges;
    std::vector<Edge> active;
};

Lists& ThreadLists()
{
    thread_local Lists s_lists;
    return s_lists;
}

// The part of a sloped edge beyond one side becomes an upright edge on that
// side; true when nothing of the sloped edge is left.
bool KeepToSide(std::vector<Edge>& edges, Fixed& x, int& top, int& bottom, Fixed dx, Fixed side, bool bRight)
{
    auto upright = [&edges, side](int t, int b) { edges.push_back(Edge{side, 0, t, b}); };
    if (x == side) {
        // Starts on the side: all beyond it or all within.
        if ((dx > 0) != bRight)
            return false;
        upright(top, bottom);
        return true;
    }
    const Fixed last = x + dx * (bottom - top);
    if (last == side) {
        if ((dx < 0) != bRight)
            return false;
        upright(top, bottom);
        return true;
    }
    const bool bStartsLeft = x < side;
    if ((last < side) != bStartsLeft) {
        // Crosses the side: the rows before the crossing, in floating point
        // from the stepped slope.
        const Fixed rows = static_cast<Fixed>(static_cast<double>(side - x) / (static_cast<double>(dx) / kOne));
        if (bStartsLeft != bRight) {
            // Beyond the side first.
            const int nBeyond = static_cast<int>((rows + 1) >> 16);
            const int nMiddle = top + nBeyond;
            upright(top, nMiddle);
            if (nMiddle == bottom)
                return true;
            x += dx * (nBeyond + 1);
            top = nMiddle + 1;
        } else {
            const int nMiddle = top + static_cast<int>(rows >> 16);
            if (nMiddle != bottom) {
                upright(nMiddle + 1, bottom);
                bottom = nMiddle;
            }
        }
        return false;
    }
    if (bStartsLeft != bRight) {
        // Wholly beyond the side.
        upright(top, bottom);
        return true;
    }
    return false;
}

// Adds the edge from a to b for the rows nTop .. nBottom.
void AddEdge(std::vector<Edge>& edges, POINT a, POINT b, int nTop, int nBottom, Fixed right)
{
    if (a.y > b.y)
        std::swap(a, b);
    const int top = std::max(nTop, static_cast<int>(a.y));
    const int bottom = std::min(nBottom, static_cast<int>(b.y) - 1);
    if (top > bottom)
        return;
    const Fixed x0 = kHalf + static_cast<Fixed>(a.x) * kOne;
    if (a.x == b.x) {
        edges.push_back(Edge{std::clamp<Fixed>(x0, 0, right), 0, top, bottom});
        return;
    }
    const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    const Fixed dx = static_cast<Fixed>(slope * static_cast<double>(kOne));
    Fixed x = x0 + ((dx * ((static_cast<Fixed>(top) - a.y) * kOne + kHalf)) >> 16);
    int t = top, bm = bottom;
    if (KeepToSide(edges, x, t, bm, dx, 0, false) || KeepToSide(edges, x, t, bm, dx, right, true))
        return;
    edges.push_back(Edge{x, dx, t, bm});
}

} // namespace

bool QxAliasedFillFits(const POINT* pPoints, int nPoints)
{
    if (!pPoints || nPoints < 0)
        return false;
    return std::all_of(pPoints, pPoints + nPoints, [](const POINT& p) {
        return p.x >= -kAliasedFillReach && p.x <= kAliasedFillReach && p.y >= -kAliasedFillReach &&
               p.y <= kAliasedFillReach;
    });
}

namespace {

// The spans of the fill: run(row, x1, x2) for the pixels x1 .. x2 - 1 of
// each row of the band, x2 > x1. pStarts, when given, flags the points that
// start an outline of their own (no edge joins them to the point before).
// The rows written are nBandTop .. nBandBottom - 1 of a target nWidth
// pixels wide.
template <class Run>
void AliasedSpans(int nWidth, int nBandTop, int nBandBottom, const POINT* pPoints, const bool* pStarts, int nPoints,
                  Run&& run)
{
    if (nWidth <= 0 || !pPoints || nPoints < 3)
        return;
    long long minY = pPoints[0].y, maxY = pPoints[0].y;
    for (int i = 1; i < nPoints; ++i) {
        minY = std::min<long long>(minY, pPoints[i].y);
        maxY = std::max<long long>(maxY, pPoints[i].y);
    }
    const int nTop = static_cast<int>(std::max<long long>(nBandTop, minY));
    const int nBottom = static_cast<int>(std::min<long long>(nBandBottom - 1, maxY - 1));
    if (nTop > nBottom)
        return;

    Lists& lists = ThreadLists();
    std::vector<Edge>& edges = lists.edges;
    edges.clear();
    const Fixed right = static_cast<Fixed>(nWidth) * kOne;
    for (int i = 0; i < nPoints; ++i) {
        const int j = i + 1 < nPoints ? i + 1 : 0;
        if (!pStarts || !pStarts[j])
            AddEdge(edges, pPoints[i], pPoints[j], nTop, nBottom, right);
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });

    // The active edges by value, in order of position.
    std::vector<Edge>& active = lists.active;
    active.resize(edges.size());
    Edge* pActive = active.data();
    size_t nActive = 0;
    size_t nNext = 0;
    for (int y = edges.front().top; y <= nBottom; ++y) {
        if (nActive == 0) {
            if (nNext == edges.size())
                break;
            y = std::max(y, edges[nNext].top);
            if (y > nBottom)
                break;
        }
        // Edges that start on this row join; the order is mostly that of
        // the row before.
        for (; nNext < edges.size() && edges[nNext].top == y; ++nNext)
            pActive[nActive++] = edges[nNext];
        for (size_t i = 1; i < nActive; ++i) {
            if (pActive[i].x >= pActive[i - 1].x)
                continue;
            const Edge edge = pActive[i];
            size_t j = i;
            for (; j > 0 && edge.x < pActive[j - 1].x; --j)
                pActive[j] = pActive[j - 1];
            pActive[j] = edge;
        }
        // Even-odd: inside from every other crossing to the next. The
        // crossings lie within 0 .. width.
        for (size_t i = 0; i + 1 < nActive; i += 2) {
            const int x1 = static_cast<int>(pActive[i].x >> 16);
            const int x2 = static_cast<int>(pActive[i + 1].x >> 16);
            if (x2 > x1)
                run(y, x1, x2);
        }
        // Drop the edges that end here, then step on. The edges are moved
        // only on the rows where some end, before their positions are
        // stepped where they lie (an edge copied whole just after its
        // position was stored would wait for the store).
        bool bEnds = false;
        for (size_t i = 0; i < nActive; ++i)
            bEnds |= pActive[i].bottom == y;
        if (bEnds) {
            size_t n = 0;
            for (size_t i = 0; i < nActive; ++i)
                if (pActive[i].bottom != y)
                    pActive[n++] = pActive[i];
            nActive = n;
        }
        for (size_t i = 0; i < nActive; ++i)
            pActive[i].x += pActive[i].dx;
    }
}

} // namespace

void QxAliasedFill(CDibSurface& surface, const POINT* pPoints, int nPoints, COLORREF cr)
{
    DWORD* pBits = surface.GetBits();
    const size_t nWidth = static_cast<size_t>(surface.GetWidth());
    const DWORD px = 0xFF000000u | ColorToPixel(cr);
    if (!pBits)
        return;
    const auto fill = [pBits, nWidth, px](int y, int x1, int x2) {
        CDibSurface::FillWords(pBits + static_cast<size_t>(y) * nWidth + x1, static_cast<size_t>(x2 - x1), px);
    };
    AliasedSpans(surface.GetWidth(), surface.GetBandTop(), surface.GetBandBottom(), pPoints, nullptr, nPoints, fill);
}

void QxAliasedSpans(const CDibSurface& surface, const POINT* pPoints, const bool* pStarts, int nPoints,
                    const std::function<void(int, int, int)>& run)
{
    if (surface.GetBits())
        AliasedSpans(surface.GetWidth(), surface.GetBandTop(), surface.GetBandBottom(), pPoints, pStarts, nPoints, run);
}

void QxAliasedSpansIn(int nWidth, int nHeight, const POINT* pPoints, const bool* pStarts, int nPoints,
                      const std::function<void(int, int, int)>& run)
{
    AliasedSpans(nWidth, 0, nHeight, pPoints, pStarts, nPoints, run);
}
