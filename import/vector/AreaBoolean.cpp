/*
 * Builds the outline of the area that a caller's rule keeps out of several sets of contours, and
 * counts how often the sides of contours cross. The first job sweeps downwards through bands
 * bounded by the corners' heights and by crossings, turns each kept span of a band into a
 * trapezoid, and joins the trapezoids' remaining edges into closed contours. Joining matches end
 * points by exact equality, so the x of a side at a height has to come from AreaXAt wherever it is
 * needed. Both jobs charge their work to the caller's budget and give up once it falls below zero.
 */
#include "import/vector/AreaBoolean.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// One side of a contour that is not level, from its upper end (y0) to its
// lower one; dir is +1 where the contour runs downwards along it.
struct AreaSide
{
    // y0 is strictly less than y1, since level sides are dropped before one of these is made; the
    // division in AreaXAt relies on it.
    double x0, y0, x1, y1;
    // Index of the contour's set, used both for its winding count and for its bit in the flags.
    int set;
    int dir;
};

// Where the side is at y: always the same value for the same y, so that
// the trapezoids of two bands meet exactly.
double AreaXAt(const AreaSide& s, double y)
{
    // At or beyond an end the stored x comes back untouched, not interpolated, so sides that share
    // a corner give bit-identical values there.
    if (y <= s.y0)
        return s.x0;
    if (y >= s.y1)
        return s.x1;
    return s.x0 + (s.x1 - s.x0) * ((y - s.y0) / (s.y1 - s.y0));
}

struct AreaSegment
{
    AreaPoint a, b;
};

struct AreaPointKey
{
    double x, y;
    bool operator==(const AreaPointKey& o) const { return x == o.x && y == o.y; }
};

struct AreaPointHash
{
    size_t operator()(const AreaPointKey& k) const
    {
        uint64_t a = 0, b = 0;
        // The two zeros compare equal in operator==, so they must hash alike too; otherwise a walk
        // could miss a segment that ends at the same point.
        const double x = k.x == 0.0 ? 0.0 : k.x, y = k.y == 0.0 ? 0.0 : k.y;   // -0 as 0
        std::memcpy(&a, &x, sizeof a);
        std::memcpy(&b, &y, sizeof b);
        return static_cast<size_t>(a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL + (a << 6) + (a >> 2)));
    }
};

// A budget of exactly 0 still passes. The total stays reduced for the caller, so several calls can
// share one allowance.
bool AreaSpend(long long& budget, long long cost)
{
    budget -= cost;
    return budget >= 0;
}

// The pieces of the line at y that the level edges of the trapezoids
// above and below leave after those two of them share cancel out: where an
// odd number of the intervals covers the line.
void AreaLevelEdges(double y, const std::vector<std::pair<double, double>>& above,
                const std::vector<std::pair<double, double>>& below, std::vector<AreaSegment>& out)
{
    // Only parity matters, so both lists go into one sorted row of ends. With 0 to 10 above and 4
    // to 10 below, the row is 0, 4, 10, 10: the piece 0 to 4 is kept, 4 to 10 is covered twice and
    // goes, and the empty piece at 10 is skipped.
    std::vector<double> xs;
    xs.reserve(2 * (above.size() + below.size()));
    for (const auto* list : {&above, &below})
        for (const auto& [a, b] : *list)
            if (a != b) {
                xs.push_back(a);
                xs.push_back(b);
            }
    std::sort(xs.begin(), xs.end());
    bool odd = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        odd = !odd;
        if (odd && i + 1 < xs.size() && xs[i + 1] > xs[i])
            out.push_back({{xs[i], y}, {xs[i + 1], y}});
    }
}

bool AreaCollinear(const AreaPoint& a, const AreaPoint& b, const AreaPoint& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double cross = ux * vy - uy * vx;
    // The tolerance grows with the lengths of both legs, so the test does not depend on the
    // drawing's size. A leg of length zero passes as well, which removes repeated points, and so
    // does a path that doubles back on itself.
    return std::fabs(cross) <= 1e-12 * (std::fabs(ux) + std::fabs(uy)) * (std::fabs(vx) + std::fabs(vy));
}

// The contour without the corners that lie on a straight run through
// their neighbours (the trapezoids of one side, band after band).
std::vector<AreaPoint> AreaSimplified(const std::vector<AreaPoint>& points)
{
    std::vector<AreaPoint> out;
    out.reserve(points.size());
    for (const AreaPoint& p : points) {
        out.push_back(p);
        // Dropping a corner gives the new point another neighbour, so the test repeats until the
        // last three points make a real turn.
        while (out.size() >= 3 && AreaCollinear(out[out.size() - 3], out[out.size() - 2], out.back()))
            out.erase(out.end() - 2);
    }
    size_t first = 0;
    bool changed = true;
    // The pass above never tested the corners around the seam between last and first point. The
    // front is only skipped by index here and erased once at the end.
    while (changed && out.size() - first >= 3) {
        changed = false;
        if (AreaCollinear(out[out.size() - 2], out.back(), out[first])) {
            out.pop_back();
            changed = true;
        } else if (AreaCollinear(out.back(), out[first], out[first + 1])) {
            ++first;
            changed = true;
        }
    }
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first));
    if (out.size() < 3)
        out.clear();
    return out;
}

} // namespace

// Returns false for more than 32 sets or a spent budget, and out is then empty, because contours
// are added only after the last check. True with an empty out means that no area is kept. The rule
// gets one bit per set, bit s for sets[s]; it should reject 0, as the sweep takes the far left of
// a band as outside without asking.
bool QxCombineAreas(const std::vector<const AreaSet*>& sets, const std::function<bool(unsigned)>& inside,
                    long long& budget, std::vector<std::vector<AreaPoint>>& out)
{
    out.clear();
    if (sets.size() > 32)
        return false;
    std::vector<AreaSide> sides;
    double scale = 1.0;
    for (size_t s = 0; s < sets.size(); ++s) {
        // A null set keeps its place in the numbering, and its bit stays 0.
        if (!sets[s])
            continue;
        for (const std::vector<AreaPoint>& contour : sets[s]->contours) {
            const size_t n = contour.size();
            if (!AreaSpend(budget, static_cast<long long>(n)))
                return false;
            if (n < 3)
                continue;
            // Coordinates far beyond any drawing would overflow the
            // arithmetic of the sides: such a contour is left out too.
            constexpr double kFarthest = 1e15;
            // A NaN coordinate fails these comparisons as well, so its contour is skipped here and
            // cannot upset the sorting further down.
            if (!std::all_of(contour.begin(), contour.end(), [](const AreaPoint& p) {
                    return std::fabs(p.x) <= kFarthest && std::fabs(p.y) <= kFarthest;
                }))
                continue;
            for (size_t i = 0; i < n; ++i) {
                const AreaPoint& p = contour[i];
                const AreaPoint& q = contour[(i + 1) % n];
                scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
                // Level sides add nothing to a band's winding; the level edges of the result are
                // rebuilt from the trapezoids instead.
                if (p.y == q.y)
                    continue;
                if (p.y < q.y)
                    sides.push_back({p.x, p.y, q.x, q.y, static_cast<int>(s), 1});
                else
                    sides.push_back({q.x, q.y, p.x, p.y, static_cast<int>(s), -1});
            }
        }
    }
    // Catches a budget that was already negative on entry when no contour was there to be charged.
    if (budget < 0)
        return false;
    if (sides.empty())
        return true;
    std::vector<bool> nonzero(sets.size(), false);
    for (size_t s = 0; s < sets.size(); ++s)
        nonzero[s] = sets[s] && sets[s]->bNonzero;

    // Order by upper end lets the sweep take up sides with a single index that only moves forward.
    std::sort(sides.begin(), sides.end(), [](const AreaSide& a, const AreaSide& b) { return a.y0 < b.y0; });
    std::vector<double> ys;
    ys.reserve(2 * sides.size());
    for (const AreaSide& s : sides) {
        ys.push_back(s.y0);
        ys.push_back(s.y1);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    if (!AreaSpend(budget, static_cast<long long>(ys.size() + sides.size())))
        return false;

    // Differences smaller than this are rounding.
    const double eps = scale * 1e-11;
    std::vector<AreaSegment> segments;
    std::vector<int> active;
    std::vector<int> winding(sets.size(), 0);
    std::vector<std::pair<double, double>> lastBottoms, tops, bottoms;
    double lastY = 0.0;
    bool bLast = false;
    size_t next = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const double ya = ys[k];
        // Each y0 and y1 is a band limit, so a side left in active after these two steps spans the
        // whole band from ya to the next height.
        active.erase(std::remove_if(active.begin(), active.end(), [&](int i) { return sides[i].y1 <= ya; }),
                     active.end());
        while (next < sides.size() && sides[next].y0 <= ya)
            active.push_back(static_cast<int>(next++));
        // The band, cut further where two sides cross inside it.
        double lo = ya;
        // A stack of lower limits with the nearest on top. A crossing pushes a nearer one, the
        // upper part is tried again, and the rest of the band follows once that part is done.
        std::vector<double> ends{ys[k + 1]};
        std::vector<std::pair<double, int>> order;
        while (!ends.empty()) {
            const double hi = ends.back();
            const double mid = lo + (hi - lo) / 2.0;
            if (!AreaSpend(budget, static_cast<long long>(active.size()) + 1))
                return false;
            order.clear();
            for (int i : active)
                order.push_back({AreaXAt(sides[i], mid), i});
            // The order is taken at mid height because sides may meet at the band's limits, where
            // their order would be ambiguous.
            std::sort(order.begin(), order.end());
            double split = 0.0;
            bool bSplit = false;
            for (size_t i = 0; i + 1 < order.size() && !bSplit; ++i) {
                const AreaSide& a = sides[order[i].second];
                const AreaSide& b = sides[order[i + 1].second];
                const double dm = order[i + 1].first - order[i].first;
                const double dlo = AreaXAt(b, lo) - AreaXAt(a, lo), dhi = AreaXAt(b, hi) - AreaXAt(a, hi);
                double y = 0.0;
                // The gap dm is not negative after the sort, so a negative gap at a limit means
                // the two swap in between. For lo 0, mid 5, dlo -2 and dm 3, the crossing is at 0
                // + 5 * (-2 / -5) = 2.
                if (dlo < -eps)
                    y = lo + (mid - lo) * (dlo / (dlo - dm));
                else if (dhi < -eps)
                    y = mid + (hi - mid) * (dm / (dm - dhi));
                else
                    continue;
                // A crossing within rounding of a limit counts as lying on it; splitting there
                // would cut off slivers and could find the same crossing again.
                if (y > lo + eps && y < hi - eps) {
                    split = y;
                    bSplit = true;
                }
            }
            if (bSplit) {
                ends.push_back(split);
                continue;
            }
            // The spans of the band the rule keeps, between two sides each.
            tops.clear();
            bottoms.clear();
            std::fill(winding.begin(), winding.end(), 0);
            unsigned flags = 0;
            bool bIn = false;
            int from = -1;
            for (const auto& [x, i] : order) {
                const AreaSide& s = sides[i];
                winding[s.set] += s.dir;
                // Under the nonzero rule a winding of 2 is inside, under the even-odd rule it is
                // outside.
                const bool bInSet = nonzero[s.set] ? winding[s.set] != 0 : (winding[s.set] & 1) != 0;
                flags = bInSet ? flags | (1u << s.set) : flags & ~(1u << s.set);
                const bool bNow = inside(flags);
                if (bNow == bIn)
                    continue;
                bIn = bNow;
                if (bIn) {
                    from = i;
                    continue;
                }
                const AreaSide& l = sides[from];
                const double lTop = AreaXAt(l, lo), lBottom = AreaXAt(l, hi), rTop = AreaXAt(s, lo), rBottom = AreaXAt(s, hi);
                // Sides that coincide throughout the band enclose nothing, so no edges are made
                // for them.
                if (lTop == rTop && lBottom == rBottom)
                    continue;
                segments.push_back({{rTop, lo}, {rBottom, hi}});
                segments.push_back({{lBottom, hi}, {lTop, lo}});
                tops.push_back({lTop, rTop});
                bottoms.push_back({lBottom, rBottom});
            }
            // The level edges where this band meets the one before.
            if (bLast && lastY == lo) {
                // Where a kept area runs on through this height, its bottom and top edges cancel,
                // which leaves no seam between the bands.
                AreaLevelEdges(lo, lastBottoms, tops, segments);
            } else {
                if (bLast)
                    AreaLevelEdges(lastY, lastBottoms, {}, segments);
                AreaLevelEdges(lo, {}, tops, segments);
            }
            std::swap(lastBottoms, bottoms);
            lastY = hi;
            bLast = true;
            if (!AreaSpend(budget, static_cast<long long>(tops.size()) * 4))
                return false;
            lo = hi;
            ends.pop_back();
        }
    }
    // The last band has nothing below it, so its bottom edges are all kept.
    if (bLast)
        AreaLevelEdges(lastY, lastBottoms, {}, segments);
    if (!AreaSpend(budget, static_cast<long long>(segments.size())))
        return false;

    // The segments into closed contours: every end point is shared by an
    // even number of them, so a walk from one always comes back.
    std::unordered_map<AreaPointKey, std::vector<int>, AreaPointHash> at;
    at.reserve(segments.size() * 2);
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        at[{segments[i].a.x, segments[i].a.y}].push_back(i);
        at[{segments[i].b.x, segments[i].b.y}].push_back(i);
    }
    std::vector<bool> used(segments.size(), false);
    for (size_t s = 0; s < segments.size(); ++s) {
        if (used[s])
            continue;
        used[s] = true;
        std::vector<AreaPoint> contour{segments[s].a};
        const AreaPoint start = segments[s].a;
        AreaPoint cur = segments[s].b;
        while (cur.x != start.x || cur.y != start.y) {
            contour.push_back(cur);
            std::vector<int>& list = at[{cur.x, cur.y}];
            int found = -1;
            // Entries used from their other end are discarded on the way. Each entry is popped at
            // most once, which keeps the whole walk linear in the number of segments.
            while (!list.empty()) {
                const int i = list.back();
                list.pop_back();
                if (!used[i]) {
                    found = i;
                    break;
                }
            }
            if (found < 0)
                break;
            used[found] = true;
            const AreaSegment& g = segments[found];
            // A segment may be walked from either end, so the resulting contours have no fixed
            // direction, and a hole is not marked by running the other way.
            cur = g.a.x == cur.x && g.a.y == cur.y ? g.b : g.a;
        }
        std::vector<AreaPoint> simple = AreaSimplified(contour);
        if (!simple.empty())
            out.push_back(std::move(simple));
    }
    return true;
}

// Returns the number of crossing pairs, stopping as soon as it reaches most, or -1 when the budget
// runs out first.
int QxCountAreaCrossings(const std::vector<std::vector<AreaPoint>>& contours, int most, long long& budget)
{
    struct Side
    {
        AreaPoint a, b;
        double top, bottom, left, right;
    };
    std::vector<Side> sides;
    for (const std::vector<AreaPoint>& c : contours) {
        if (!AreaSpend(budget, static_cast<long long>(c.size())))
            return -1;
        for (size_t i = 0, n = c.size(); n >= 2 && i < n; ++i) {
            const AreaPoint& p = c[i];
            const AreaPoint& q = c[(i + 1) % n];
            // Sides of length zero have no direction for the turn test and are left out.
            if (p.x != q.x || p.y != q.y)
                sides.push_back({p, q, std::min(p.y, q.y), std::max(p.y, q.y), std::min(p.x, q.x), std::max(p.x, q.x)});
        }
    }
    std::sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) { return l.top < r.top; });
    // The sign of the turn from a to b to c.
    const auto turn = [](const AreaPoint& a, const AreaPoint& b, const AreaPoint& c) {
        const double d = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return d > 0.0 ? 1 : d < 0.0 ? -1 : 0;
    };
    // The sides the sweep has reached and not yet left. Sides that share an
    // end (neighbours among them) meet there, not inside both.
    std::vector<const Side*> active;
    int crossings = 0;
    for (const Side& s : sides) {
        if (!AreaSpend(budget, static_cast<long long>(active.size()) + 1))
            return -1;
        for (size_t i = 0; i < active.size();) {
            const Side& o = *active[i];
            // Later sides start at s.top or lower, so this one can at most touch them. The last
            // entry moves into its slot, and i stays put so that entry is tested too.
            if (o.bottom <= s.top) {
                active[i] = active.back();
                active.pop_back();
                continue;
            }
            ++i;
            if (o.right < s.left || s.right < o.left)
                continue;
            // Each side must have the other's ends strictly on opposite sides. (0,0)-(10,10) and
            // (0,10)-(10,0) give turns 1 and -1 and count once; if the second began at (5,5), a
            // turn of 0 would make it a mere touch. Overlapping collinear sides do not count
            // either.
            if (turn(s.a, s.b, o.a) * turn(s.a, s.b, o.b) < 0 && turn(o.a, o.b, s.a) * turn(o.a, o.b, s.b) < 0
                && ++crossings >= most)
                return crossings;
        }
        active.push_back(&s);
    }
    return crossings;
}
