/*
 * Turns painted paths and images into forms that are simpler to fill or place. A path is a flat
 * list of M, L, C and Z elements; the stroke functions walk it one sub-path at a time, build a new
 * list and put it in place of the old one at the end. Dashing and stroke widening can hand part of
 * the work to a second list: dots to fill, or bands to fill. Small straight-sided fills become
 * cells, which are drawn together into an image of two drawings, one on white and one on black;
 * the image decoder then reads colour and transparency back from the pair.
 */
#include "import/vector/ImportEpsPaint.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

struct Point
{
    double x, y;
};


// The end of the sub-path that starts at i (the next moveto, or the end).
size_t SubPathEnd(const std::vector<EpsPathElement>& path, size_t i)
{
    // The search starts one past i, so the result is at least i + 1. Loops that set i to it
    // therefore move on even when the element at i is no moveto.
    size_t end = i + 1;
    while (end < path.size() && path[end].op != 'M')
        ++end;
    return end;
}

Point Lerp(const Point& a, const Point& b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// One segment of a sub-path: a line (two points) or a cubic (four).
struct Segment
{
    bool bCurve = false;
    // A line fills only p[0] and p[1] and leaves the other two without a value, so look at bCurve
    // before reading them.
    Point p[4];
};

// The part of the cubic between t0 and t1 (0 <= t0 < t1 <= 1).
void SubCubic(const Point* p, double t0, double t1, Point* out)
{
    // Cut at t1 and keep the first part, then cut that at t0 / t1 and keep
    // the second.
    const auto cut = [](const Point* q, double t, Point* first, Point* second) {
        // Each round of Lerp takes the points between neighbours until one is left: m, the point
        // on the curve at t. The first points of the rounds control the part before m and the last
        // points the part after it. Both parts hold the same m, so they meet without a gap.
        const Point a = Lerp(q[0], q[1], t), b = Lerp(q[1], q[2], t), c = Lerp(q[2], q[3], t);
        const Point ab = Lerp(a, b, t), bc = Lerp(b, c, t), m = Lerp(ab, bc, t);
        if (first) {
            first[0] = q[0], first[1] = a, first[2] = ab, first[3] = m;
        }
        if (second) {
            second[0] = m, second[1] = bc, second[2] = c, second[3] = q[3];
        }
    };
    Point head[4];
    cut(p, t1, head, nullptr);
    if (t0 <= 0.0) {
        std::copy(head, head + 4, out);
        return;
    }
    // The head runs its own parameter from 0 to 1 over the curve's 0 to t1, so t0 has to be scaled
    // to it. For the part from 0.25 to 0.5 the head ends at 0.5 and is cut at 0.25 / 0.5 = 0.5.
    cut(head, t0 / t1, nullptr, out);
}

// The cap of a stroke of no length at q, the path running along d (a
// unit vector): a circle of radius r, or for a square cap (2) a square
// twice r across turned along d, as a closed outline.
void AddDot(std::vector<EpsPathElement>& dots, const Point& q, const Point& d, int cap, double r)
{
    const auto put = [&](char op, std::initializer_list<Point> points) {
        EpsPathElement e;
        e.op = op;
        int k = 0;
        for (const Point& p : points) {
            e.p[k++] = p.x;
            e.p[k++] = p.y;
        }
        dots.push_back(e);
    };
    // The unit vector n is d turned a quarter turn, and the lambda below counts in radii along d
    // and across it. With q (10, 10), d (1, 0) and r 2, one radius along and minus one across is
    // (12, 8).
    const Point n{-d.y, d.x};
    const auto at = [&](double along, double across) {
        return Point{q.x + r * (along * d.x + across * n.x), q.y + r * (along * d.y + across * n.y)};
    };
    // A cap other than 2 gets the circle, a butt cap too, so callers have to leave cap 0 out
    // before they come here.
    if (cap == 2) {
        put('M', {at(-1, -1)});
        put('L', {at(1, -1)});
        put('L', {at(1, 1)});
        put('L', {at(-1, 1)});
    } else {
        // Four quarters of a circle.
        constexpr double k = 0.5522847498;
        put('M', {at(1, 0)});
        put('C', {at(1, k), at(k, 1), at(0, 1)});
        put('C', {at(-k, 1), at(-1, k), at(-1, 0)});
        put('C', {at(-1, -k), at(-k, -1), at(0, -1)});
        put('C', {at(k, -1), at(1, -k), at(1, 0)});
    }
    put('Z', {});
}

// Cuts segments into the pattern's dashes: lengths are measured in user space through the inverse
// matrix, while the pieces are written in page coordinates. Set m_Period before the first SubPath,
// and m_pDots if dots are wanted. The dash is held by reference and must outlive the object. One
// object serves all sub-paths of a path, so its piece and step counts limit the path as a whole.
class Dasher
{
public:
    Dasher(const EpsDash& dash, double ia, double ib, double ic, double id)
        : m_Dash(dash), m_ia(ia), m_ib(ib), m_ic(ic), m_id(id)
    {
    }

    // The length in user space of a step on the page.
    double Length(const Point& a, const Point& b) const
    {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // A difference of two points has no translation, so four numbers of the matrix are enough.
        // Where the matrix doubles x alone, a step of (4, 0) on the page is 2 long in user space;
        // dashes thus stretch with the page as the pattern does.
        return std::hypot(m_ia * dx + m_ic * dy, m_ib * dx + m_id * dy);
    }

    // The pattern starts afresh here and then runs on from segment to segment, so a dash that goes
    // round a corner stays one piece. False means a limit was passed; out and the dots then hold
    // only part of the result and are not to be used.
    bool SubPath(const std::vector<Segment>& segments, std::vector<EpsPathElement>& out)
    {
        Restart();
        m_bOpen = false;
        for (const Segment& s : segments) {
            // Lengths along the segment at evenly spaced parameters.
            constexpr int kSamples = 32;
            double table[kSamples + 1];
            // Entry i is the length of the curve from its start to the parameter i / 32, added up
            // from straight chords. A line needs no table, since its length grows evenly with the
            // parameter.
            table[0] = 0.0;
            if (s.bCurve) {
                Point last = s.p[0];
                for (int i = 1; i <= kSamples; ++i) {
                    const double t = static_cast<double>(i) / kSamples, u = 1.0 - t;
                    const Point q = {u * u * u * s.p[0].x + 3 * u * u * t * s.p[1].x + 3 * u * t * t * s.p[2].x
                                         + t * t * t * s.p[3].x,
                                     u * u * u * s.p[0].y + 3 * u * u * t * s.p[1].y + 3 * u * t * t * s.p[2].y
                                         + t * t * t * s.p[3].y};
                    table[i] = table[i - 1] + Length(last, q);
                    last = q;
                }
            }
            const double total = s.bCurve ? table[kSamples] : Length(s.p[0], s.p[1]);
            // Turns a length along the segment into its parameter. On a curve it finds the first
            // table entry not below the length and goes evenly between that one and the one
            // before: half way from entry 8 to entry 9 gives (8 + 0.5) / 32. The clamp keeps i - 1
            // inside the table for a length of 0, and i inside it for one that rounding put past
            // the end.
            const auto param = [&](double at) {
                if (!s.bCurve || total <= 0.0)
                    return total > 0.0 ? at / total : 0.0;
                const double* hit = std::lower_bound(table, table + kSamples + 1, at);
                const int i = std::clamp(static_cast<int>(hit - table), 1, kSamples);
                const double span = table[i] - table[i - 1];
                return (i - 1 + (span > 0.0 ? (at - table[i - 1]) / span : 0.0)) / kSamples;
            };
            double at = 0.0;
            while (at < total) {
                // The step ends at the pattern's entry or at the segment, whichever comes first.
                // An entry of 0 gives a step of 0: the position stays, the entry counts as used up
                // below and Next goes on to the following one.
                const double step = std::min(m_Left, total - at);
                // A dash of no length paints the cap alone (a butt cap
                // nothing).
                if (m_bOn && !(step > 0.0) && m_Dash.cap != 0 && m_pDots) {
                    if (++m_nPieces > kEpsMostDashPieces)
                        return false;
                    const double t = param(at), u = 1.0 - t;
                    const Point q = s.bCurve ? Point{u * u * u * s.p[0].x + 3 * u * u * t * s.p[1].x
                                                         + 3 * u * t * t * s.p[2].x + t * t * t * s.p[3].x,
                                                     u * u * u * s.p[0].y + 3 * u * u * t * s.p[1].y
                                                         + 3 * u * t * t * s.p[2].y + t * t * t * s.p[3].y}
                                             : Lerp(s.p[0], s.p[1], t);
                    // The way the path runs there.
                    Point d = s.bCurve ? Point{3 * u * u * (s.p[1].x - s.p[0].x) + 6 * u * t * (s.p[2].x - s.p[1].x)
                                                   + 3 * t * t * (s.p[3].x - s.p[2].x),
                                               3 * u * u * (s.p[1].y - s.p[0].y) + 6 * u * t * (s.p[2].y - s.p[1].y)
                                                   + 3 * t * t * (s.p[3].y - s.p[2].y)}
                                       : Point{s.p[1].x - s.p[0].x, s.p[1].y - s.p[0].y};
                    const double length = std::hypot(d.x, d.y);
                    // A curve whose control points fall together can have no direction at that
                    // point. The x axis stands in for it, as a division by 0 would spoil the dot's
                    // corners.
                    d = length > 0.0 && std::isfinite(length) ? Point{d.x / length, d.y / length} : Point{1.0, 0.0};
                    AddDot(*m_pDots, q, d, m_Dash.cap, m_Dash.width / 2.0);
                }
                if (m_bOn && step > 0.0) {
                    const double t0 = param(at), t1 = param(at + step);
                    if (!m_bOpen) {
                        // Counted when a dash begins, not for each segment it crosses, so a long
                        // dash over many short segments is one piece.
                        if (++m_nPieces > kEpsMostDashPieces)
                            return false;
                        EpsPathElement move;
                        move.op = 'M';
                        const Point start = s.bCurve ? Point{} : Lerp(s.p[0], s.p[1], t0);
                        Point sub[4];
                        if (s.bCurve)
                            SubCubic(s.p, t0, t1, sub);
                        move.p[0] = s.bCurve ? sub[0].x : start.x;
                        move.p[1] = s.bCurve ? sub[0].y : start.y;
                        out.push_back(move);
                        m_bOpen = true;
                    }
                    EpsPathElement e;
                    if (s.bCurve) {
                        Point sub[4];
                        SubCubic(s.p, t0, t1, sub);
                        e.op = 'C';
                        // A curve element holds the points after its start. The start, sub[0], is
                        // where the piece already stands: at its moveto or at the end of the
                        // segment before.
                        for (int k = 0; k < 3; ++k) {
                            e.p[2 * k] = sub[k + 1].x;
                            e.p[2 * k + 1] = sub[k + 1].y;
                        }
                    } else {
                        const Point end = Lerp(s.p[0], s.p[1], t1);
                        e.op = 'L';
                        e.p[0] = end.x;
                        e.p[1] = end.y;
                    }
                    out.push_back(e);
                }
                at += step;
                m_Left -= step;
                // Taking steps off again and again can leave a sliver of an entry through
                // rounding. Anything under this share of the period counts as used up; otherwise
                // the sliver would be walked as a step of its own.
                if (m_Left <= 1e-12 * m_Period) {
                    if (m_bOn)
                        m_bOpen = false;
                    Next();
                    // Gaps and entries of 0 count here too. The piece count alone would not see
                    // them, and a pattern of mostly gaps could run on for long.
                    if (++m_nSteps > 8 * kEpsMostDashPieces + 1000)
                        return false;
                }
            }
        }
        return true;
    }

    // Restart divides by this, so it has to be above 0 when SubPath is called.
    double m_Period = 0.0;
    // Null when dots are not wanted; a dash of no length then paints nothing.
    std::vector<EpsPathElement>* m_pDots = nullptr;

private:

    // Goes forward into the pattern by its offset. With lengths 3 and 2 and an offset of 4, the
    // dash uses up 3 and the last 1 comes off the gap, so the path starts in a gap with 1 left. An
    // offset of -1 comes to the same, as it is first raised by the period of 5.
    void Restart()
    {
        m_Index = 0;
        m_bOn = true;
        m_Left = m_Dash.lengths[0];
        double skip = std::fmod(m_Dash.offset, m_Period);
        if (skip < 0.0)
            skip += m_Period;
        while (skip > 0.0) {
            // An offset that ends just at an entry's end goes on to the next entry, so the walk
            // does not begin with a used-up dash that would look like a dash of no length.
            if (skip >= m_Left) {
                skip -= m_Left;
                Next();
            } else {
                m_Left -= skip;
                skip = 0.0;
            }
        }
    }
    void Next()
    {
        // The on state flips apart from the index, so in a pattern with an odd number of entries
        // the same entry is a dash on one round and a gap on the next.
        m_Index = (m_Index + 1) % m_Dash.lengths.size();
        m_bOn = !m_bOn;
        m_Left = m_Dash.lengths[m_Index];
    }

    const EpsDash& m_Dash;
    double m_ia, m_ib, m_ic, m_id;
    size_t m_Index = 0;
    bool m_bOn = true, m_bOpen = false;
    double m_Left = 0.0;
    // Restart leaves these alone, which makes them totals over the sub-paths handled so far.
    size_t m_nPieces = 0, m_nSteps = 0;
};

} // namespace

// False leaves both path and *pDots as they were, so the caller can still stroke the path
// undashed. The results are built apart and moved in only once each sub-path has been cut.
bool QxDashEpsPath(std::vector<EpsPathElement>& path, const EpsDash& dash, std::vector<EpsPathElement>* pDots)
{
    if (dash.lengths.empty() || dash.lengths.size() > 64)
        return false;
    double sum = 0.0;
    for (double v : dash.lengths) {
        if (!std::isfinite(v) || v < 0.0)
            return false;
        sum += v;
    }
    // A pattern of zeros would give a period of 0, and the offset could not be brought into it.
    // Writing the test as not greater than 0 refuses a sum that is not a number as well.
    if (!(sum > 0.0) || !std::isfinite(dash.offset) || std::fabs(dash.offset) > 1e9)
        return false;
    // A matrix that flattens the plane has no inverse, so lengths on the page could not be taken
    // back to user space.
    const double det = dash.a * dash.d - dash.b * dash.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    Dasher dasher(dash, dash.d / det, -dash.b / det, -dash.c / det, dash.a / det);
    // With an odd number of entries it takes two rounds for dashes and gaps to stand as they did
    // at the start: 1, 2, 3 runs on 1, off 2, on 3, off 1, on 2, off 3, a period of 12.
    dasher.m_Period = dash.lengths.size() % 2 ? 2 * sum : sum;
    std::vector<EpsPathElement> dots;
    if (pDots && dash.width > 0.0 && std::isfinite(dash.width))
        dasher.m_pDots = &dots;

    // The sub-paths as segments, a closed one with its closing line.
    std::vector<std::vector<Segment>> subPaths;
    Point start{0, 0}, at{0, 0};
    double length = 0.0;
    for (const EpsPathElement& e : path) {
        Segment s;
        switch (e.op) {
        case 'M':
            subPaths.emplace_back();
            start = at = {e.p[0], e.p[1]};
            continue;
        case 'L':
            s.p[0] = at;
            s.p[1] = at = {e.p[0], e.p[1]};
            break;
        case 'C':
            s.bCurve = true;
            s.p[0] = at;
            s.p[1] = {e.p[0], e.p[1]};
            s.p[2] = {e.p[2], e.p[3]};
            s.p[3] = at = {e.p[4], e.p[5]};
            break;
        case 'Z':
            s.p[0] = at;
            // The closing line is dashed like any other segment. When the path already stands at
            // its start, the line has no length and the walk passes over it. What follows without
            // a new moveto goes on from the start point.
            s.p[1] = at = start;
            break;
        default:
            continue;
        }
        if (subPaths.empty())
            subPaths.emplace_back();
        // A curve counts with its chord and the sides of its control polygon, which together are
        // not shorter than the curve, so the estimate errs towards too long. The check below turns
        // it into pattern entries passed: a length of 1,000 under lengths 3 and 2 gives 1,000 / 5
        // * 2 = 400.
        length += dasher.Length(s.p[0], s.p[s.bCurve ? 3 : 1]) + (s.bCurve ? dasher.Length(s.p[0], s.p[1])
                                                                                    + dasher.Length(s.p[1], s.p[2])
                                                                                    + dasher.Length(s.p[2], s.p[3])
                                                                              : 0.0);
        subPaths.back().push_back(s);
    }
    // A pattern so fine against the path's length that it would make more
    // pieces than are kept is not followed.
    if (!std::isfinite(length) || length / sum * static_cast<double>(dash.lengths.size()) > 4.0 * kEpsMostDashPieces)
        return false;
    std::vector<EpsPathElement> out;
    for (const std::vector<Segment>& segments : subPaths)
        if (!dasher.SubPath(segments, out))
            return false;
    path = std::move(out);
    // The caller's dots are replaced, not added to; QxEpsLoneDots and QxEpsBands add to their
    // lists instead.
    if (pDots)
        *pDots = std::move(dots);
    return true;
}

// Takes the sub-paths whose points all equal their first one out of the path, and adds a dot for
// each under a round or square cap. With a butt cap or an unusable width such a sub-path goes
// without a dot. M 5 5 L 5 5 with a width of 4 and round caps becomes a circle of radius 2 about
// (5, 5). Having no direction, a square dot is laid along the x axis.
void QxEpsLoneDots(std::vector<EpsPathElement>& path, int cap, double width, std::vector<EpsPathElement>& dots)
{
    std::vector<EpsPathElement> kept;
    for (size_t i = 0; i < path.size();) {
        const size_t end = SubPathEnd(path, i);
        const EpsPathElement& first = path[i];
        bool bLone = first.op == 'M';
        for (size_t k = i + 1; k < end && bLone; ++k) {
            const EpsPathElement& e = path[k];
            // A C carries three points, a Z none and the others one. The comparison is exact, so a
            // sub-path with even a tiny extent stays a stroke.
            for (int j = 0; j < (e.op == 'C' ? 3 : e.op == 'Z' ? 0 : 1) && bLone; ++j)
                bLone = e.p[2 * j] == first.p[0] && e.p[2 * j + 1] == first.p[1];
        }
        // A moveto alone paints nothing: a stroke of no length needs a
        // segment (a lineto to its own point, or a closepath).
        if (!bLone || end == i + 1)
            kept.insert(kept.end(), path.begin() + static_cast<std::ptrdiff_t>(i),
                        path.begin() + static_cast<std::ptrdiff_t>(end));
        else if (cap != 0 && width > 0.0 && std::isfinite(width))
            AddDot(dots, {first.p[0], first.p[1]}, {1.0, 0.0}, cap, width / 2.0);
        i = end;
    }
    path = std::move(kept);
}

// Lengthens each open sub-path by h, half the line's width, at both ends. With h 3, M 0 0 L 10 0
// becomes M -3 0 L 13 0. A length that is not above 0 or not finite leaves the path alone.
void QxSquareEpsCaps(std::vector<EpsPathElement>& path, double h)
{
    if (!(h > 0.0) || !std::isfinite(h))
        return;
    // Gives false for points that practically coincide, so the searches below go on to the next
    // point instead of taking a direction from rounding noise.
    const auto unit = [](double dx, double dy, Point& d) {
        const double length = std::hypot(dx, dy);
        if (!(length > 1e-9) || !std::isfinite(length))
            return false;
        d = {dx / length, dy / length};
        return true;
    };
    std::vector<EpsPathElement> out;
    out.reserve(path.size() + 8);
    for (size_t i = 0; i < path.size();) {
        if (path[i].op != 'M') {
            out.push_back(path[i++]);
            continue;
        }
        const size_t end = SubPathEnd(path, i);
        // The sub-path from i to end.
        const bool bClosed = std::any_of(path.begin() + static_cast<std::ptrdiff_t>(i),
                                         path.begin() + static_cast<std::ptrdiff_t>(end),
                                         [](const EpsPathElement& e) { return e.op == 'Z'; });
        std::vector<EpsPathElement> sub(path.begin() + static_cast<std::ptrdiff_t>(i),
                                        path.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
        // The name out_ is the direction at the sub-path's end, while out is the list being built.
        Point in{}, out_{};
        bool bIn = false, bOut = false;
        // The way it leaves its start: towards the first point apart from it.
        const Point start{sub[0].p[0], sub[0].p[1]};
        // The control points of a curve count as well: the first one apart from the start gives
        // the curve's tangent there.
        for (size_t k = 1; k < sub.size() && !bIn; ++k)
            for (int j = 0; j < (sub[k].op == 'C' ? 3 : 1) && !bIn; ++j)
                bIn = unit(sub[k].p[2 * j] - start.x, sub[k].p[2 * j + 1] - start.y, in);
        // The way it comes into its end: from the last point apart from it.
        Point last = start;
        if (sub.size() > 1) {
            const EpsPathElement& e = sub.back();
            last = e.op == 'C' ? Point{e.p[4], e.p[5]} : Point{e.p[0], e.p[1]};
        }
        // Runs backwards through the points. The end point itself comes first and has no distance
        // to last, so it is refused and the one before it is tried; on a curve that is its second
        // control point.
        for (size_t k = sub.size(); k-- > 0 && !bOut;) {
            const EpsPathElement& e = sub[k];
            const int n = e.op == 'C' ? 3 : e.op == 'Z' ? 0 : 1;
            for (int j = n; j-- > 0 && !bOut;)
                bOut = unit(last.x - e.p[2 * j], last.y - e.p[2 * j + 1], out_);
        }
        // A closed sub-path has no ends to cap, and one without a direction cannot be lengthened.
        // Both go through unchanged.
        if (bClosed || !bIn || !bOut || sub.size() < 2) {
            out.insert(out.end(), sub.begin(), sub.end());
            continue;
        }
        // A first line can simply start earlier. Moving the start of a curve would bend it, so
        // there the old moveto becomes a lineto and a new moveto goes in ahead of it: a curve
        // leaving (0, 0) to the right with h 2 begins M -2 0 L 0 0.
        if (sub[1].op == 'L') {
            sub[0].p[0] -= h * in.x;
            sub[0].p[1] -= h * in.y;
        } else {
            EpsPathElement move = sub[0];
            move.p[0] -= h * in.x;
            move.p[1] -= h * in.y;
            sub[0].op = 'L';
            sub.insert(sub.begin(), move);
        }
        // The same at the other end. Both directions and last were taken before either end moved,
        // so lengthening the start does not turn the end.
        if (sub.back().op == 'L') {
            sub.back().p[0] += h * out_.x;
            sub.back().p[1] += h * out_.y;
        } else {
            EpsPathElement line;
            line.op = 'L';
            line.p[0] = last.x + h * out_.x;
            line.p[1] = last.y + h * out_.y;
            sub.push_back(line);
        }
        out.insert(out.end(), sub.begin(), sub.end());
    }
    path = std::move(out);
}

// Replaces each open stroke by the outline it paints, with h half the width, and adds the outlines
// to bands for a nonzero fill. Closed sub-paths, those with fewer than two distinct points, and
// those with too many or non-finite ones stay in path as strokes. The band ends flat at its end
// points, so square caps have to be lengthened beforehand. A join of 0 is mitred, 1 round, others
// bevelled.
void QxEpsBands(std::vector<EpsPathElement>& path, double h, int join, double miterLimit,
                std::vector<EpsPathElement>& bands)
{
    if (!(h > 0.0) || !std::isfinite(h))
        return;
    constexpr double kPi = 3.14159265358979323846;
    std::vector<EpsPathElement> kept;
    kept.reserve(path.size());
    for (size_t i = 0; i < path.size();) {
        if (path[i].op != 'M') {
            kept.push_back(path[i++]);
            continue;
        }
        const size_t end = SubPathEnd(path, i);
        const auto first = path.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = path.begin() + static_cast<std::ptrdiff_t>(end);
        i = end;
        const bool bClosed = std::any_of(first, last, [](const EpsPathElement& e) { return e.op == 'Z'; });
        // The sub-path's points, its curves in straight steps by their size.
        std::vector<Point> pts{{first->p[0], first->p[1]}};
        // Leaves out points that nearly coincide with the one before. The directions below are
        // divided by the distance between neighbours, which must not be 0.
        const auto add = [&](const Point& q) {
            if (std::hypot(q.x - pts.back().x, q.y - pts.back().y) > 1e-6 * (1.0 + h))
                pts.push_back(q);
        };
        for (auto e = first + 1; e != last && pts.size() <= kEpsMostBandPoints; ++e) {
            if (e->op == 'L') {
                add({e->p[0], e->p[1]});
            } else if (e->op == 'C') {
                const Point p0 = pts.back(), p1{e->p[0], e->p[1]}, p2{e->p[2], e->p[3]}, p3{e->p[4], e->p[5]};
                const double hull = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y)
                                    + std::hypot(p3.x - p2.x, p3.y - p2.y);
                // About one step for each 3 units of the control polygon, held between 2 and 64: a
                // polygon 30 long gives 10 steps, one 300 long gives 64 instead of 100.
                const int steps = static_cast<int>(std::clamp(std::ceil(hull / 3.0), 2.0, 64.0));
                for (int s = 1; s <= steps; ++s) {
                    const double t = static_cast<double>(s) / steps, u = 1.0 - t;
                    add({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                         u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
                }
            }
        }
        const bool bFinite = std::all_of(pts.begin(), pts.end(), [](const Point& q) {
            return std::isfinite(q.x) && std::isfinite(q.y);
        });
        if (bClosed || pts.size() < 2 || pts.size() > kEpsMostBandPoints || !bFinite) {
            kept.insert(kept.end(), first, last);
            continue;
        }
        const size_t n = pts.size();
        // Entry k is the unit direction from point k to point k + 1, so there is one fewer than
        // there are points, and corner k lies between d[k - 1] and d[k].
        std::vector<Point> d(n - 1);
        for (size_t k = 0; k + 1 < n; ++k) {
            const double dx = pts[k + 1].x - pts[k].x, dy = pts[k + 1].y - pts[k].y, length = std::hypot(dx, dy);
            d[k] = {dx / length, dy / length};
        }
        // One side of the band, from the start to the end: sign 1 the left
        // of the way the path runs, -1 the right.
        const auto side = [&](double sign, std::vector<Point>& out) {
            // Moves a point out to the side by h, square to the direction. For a path running
            // along (1, 0) with h 5, sign 1 gives y + 5 and sign -1 gives y - 5.
            const auto off = [&](const Point& q, const Point& dir) {
                return Point{q.x - sign * h * dir.y, q.y + sign * h * dir.x};
            };
            out.push_back(off(pts[0], d[0]));
            for (size_t k = 1; k + 1 < n; ++k) {
                const Point& a = d[k - 1];
                const Point& b = d[k];
                const double cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
                // The angle is signed, above 0 when the path turns to its left. A cross product
                // with the same sign as the side thus means that this side lies on the inside of
                // the corner.
                const double turn = std::atan2(cross, dot);
                if (sign * cross > 0.0) {
                    // The inside of the corner: where the two sides meet,
                    // when both segments reach that far; else round the
                    // corner's point, which the nonzero fill covers.
                    const double back = h * std::tan(std::fabs(turn) / 2.0);
                    const double la = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
                    const double lb = std::hypot(pts[k + 1].x - pts[k].x, pts[k + 1].y - pts[k].y);
                    // The inner sides meet a distance back along both segments. At a turn of 50
                    // degrees with h 10 that is 10 * tan 25, about 4.7; on a shorter segment the
                    // meeting point would lie beyond its far end and the outline would fold over.
                    if (std::fabs(turn) < kPi / 3.0 && back <= la && back <= lb) {
                        // The sum of the two unit directions points half way between them, and its
                        // normal runs through both the corner and the meeting point. At turns
                        // under 60 degrees neither its length nor the cosine comes near 0.
                        const Point m{a.x + b.x, a.y + b.y};
                        const double ml = std::hypot(m.x, m.y);
                        const double reach = h / std::cos(turn / 2.0);
                        out.push_back({pts[k].x - sign * reach * m.y / ml, pts[k].y + sign * reach * m.x / ml});
                    } else {
                        out.push_back(off(pts[k], a));
                        out.push_back(pts[k]);
                        out.push_back(off(pts[k], b));
                    }
                } else if (join != 1 && std::fabs(turn) > 1e-9) {
                    // The outside of a mitred corner: where the two sides
                    // meet, unless that lies further than the miter limit
                    // (of the width) from the corner; else bevelled.
                    const double reach = 1.0 / std::cos(turn / 2.0);
                    // The reach is the mitre's length over the line's width. A right angle gives
                    // about 1.41; a turn of 170 degrees gives about 11.5, which under a limit of
                    // 10 is bevelled. A path that doubles back has a vast reach, so the limit also
                    // keeps its point from flying off.
                    if (join == 0 && reach <= miterLimit) {
                        const Point m{a.x + b.x, a.y + b.y};
                        const double ml = std::hypot(m.x, m.y);
                        out.push_back({pts[k].x - sign * h * reach * m.y / ml, pts[k].y + sign * h * reach * m.x / ml});
                    } else {
                        out.push_back(off(pts[k], a));
                        out.push_back(off(pts[k], b));
                    }
                } else {
                    // The outside of a round corner.
                    const int steps = static_cast<int>(std::ceil(std::fabs(turn) / (kPi / 12.0)));
                    // The angle of the side's normal on the incoming segment. Normals turn by the
                    // same angle as the directions, so adding the signed turn ends at the outgoing
                    // normal on either side.
                    const double from = std::atan2(sign * a.x, -sign * a.y);
                    for (int s = 0; s <= steps; ++s) {
                        const double t = from + turn * (steps > 0 ? static_cast<double>(s) / steps : 0.0);
                        out.push_back({pts[k].x + h * std::cos(t), pts[k].y + h * std::sin(t)});
                    }
                }
            }
            out.push_back(off(pts[n - 1], d[n - 2]));
        };
        std::vector<Point> left, right;
        side(1.0, left);
        side(-1.0, right);
        if (left.size() + right.size() > 2 * kEpsMostBandPoints) {
            kept.insert(kept.end(), first, last);
            continue;
        }
        // Out along the left side and back along the right, so the right one is taken in reverse;
        // taken forwards, the outline would cross itself. A line from (0, 0) to (10, 0) with h 2
        // gives (0, 2), (10, 2), (10, -2), (0, -2).
        left.insert(left.end(), right.rbegin(), right.rend());
        for (size_t k = 0; k < left.size(); ++k) {
            EpsPathElement e;
            e.op = k == 0 ? 'M' : 'L';
            e.p[0] = left[k].x;
            e.p[1] = left[k].y;
            bands.push_back(e);
        }
        EpsPathElement close;
        close.op = 'Z';
        bands.push_back(close);
    }
    path = std::move(kept);
}

// Keeps the chain's two ends, and the points in their order, while each dropped point lies within
// the tolerance of the line between the kept points around it. The open spans are kept in a list
// instead of by recursion, so a long chain does not use up the call stack.
std::vector<std::pair<double, double>> QxThinnedChain(const std::vector<std::pair<double, double>>& chain,
                                                      double tolerance)
{
    if (chain.size() < 3)
        return chain;
    // Splits each span at its point furthest from the line between its
    // ends while that point lies further than the tolerance.
    std::vector<bool> kept(chain.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<size_t, size_t>> spans{{0, chain.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        const double ax = chain[a].first, ay = chain[a].second;
        const double dx = chain[b].first - ax, dy = chain[b].second - ay;
        const double length = std::hypot(dx, dy);
        // Stays below 0 for a span with no points between its ends. Such a span is not split
        // again, and so the work comes to an end.
        double furthest = -1.0;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            const double px = chain[i].first - ax, py = chain[i].second - ay;
            // The cross product over the span's length is the distance from its line. For (0, 0),
            // (5, 0.05), (10, 0) it is 0.5 / 10 = 0.05, so a tolerance of 0.1 drops the middle
            // point. Where both ends are the same point there is no line, and the distance to that
            // point is taken.
            const double d = length > 0.0 ? std::fabs(px * dy - py * dx) / length : std::hypot(px, py);
            if (d > furthest) {
                furthest = d;
                at = i;
            }
        }
        if (furthest > tolerance) {
            kept[at] = true;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
    std::vector<std::pair<double, double>> thinned;
    for (size_t i = 0; i < chain.size(); ++i)
        if (kept[i])
            thinned.push_back(chain[i]);
    return thinned;
}

// Recognises a fill made of rows of upright rectangles, some of no height, and gives the rows
// enough height to meet. On false the path is unchanged. The tests ask for at least three
// rectangles, one of them flat, on at least two heights that do not overlap; a curve ends the
// attempt.
bool QxEpsRowsAsBands(std::vector<EpsPathElement>& path)
{
    // Each sub-path an upright rectangle: its top, bottom and ends.
    struct Band
    {
        double top, bottom, left, right;
    };
    std::vector<Band> bands;
    std::vector<std::pair<double, double>> corners;
    // Checks the latest rectangle once its points are all in, since its box is not known before.
    // Each point has to stand on a corner of the box, compared exactly. It runs at each new moveto
    // and once more after the loop for the last one.
    const auto finish = [&] {
        if (bands.empty())
            return true;
        const Band& r = bands.back();
        for (const auto& [x, y] : corners)
            if ((x != r.left && x != r.right) || (y != r.top && y != r.bottom))
                return false;
        return true;
    };
    for (const EpsPathElement& e : path) {
        if (e.op == 'M') {
            if (!finish())
                return false;
            bands.push_back({e.p[1], e.p[1], e.p[0], e.p[0]});
            corners.assign(1, {e.p[0], e.p[1]});
        } else if (e.op == 'L' && !bands.empty()) {
            Band& r = bands.back();
            r.left = std::min(r.left, e.p[0]);
            r.right = std::max(r.right, e.p[0]);
            r.top = std::min(r.top, e.p[1]);
            r.bottom = std::max(r.bottom, e.p[1]);
            corners.emplace_back(e.p[0], e.p[1]);
        } else if (e.op != 'Z' || bands.empty()) {
            return false;
        }
    }
    if (!finish() || bands.size() < 3
        || std::none_of(bands.begin(), bands.end(), [](const Band& r) { return r.top == r.bottom; }))
        return false;
    // The heights the bands keep to, which may not overlap.
    std::vector<std::pair<double, double>> levels;
    for (const Band& r : bands)
        levels.emplace_back(r.top, r.bottom);
    // Rectangles side by side share one height, so repeats go. Sorted by top, only neighbours need
    // comparing below. Heights that just touch are allowed.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (levels.size() < 2)
        return false;
    for (size_t i = 1; i < levels.size(); ++i)
        if (levels[i].first < levels[i - 1].second)
            return false;
    // Each band reaches half way to the next one up and down, at most half
    // a unit; one at an end reaches out as far as it does inwards.
    const auto reach = [&](const Band& r, double& top, double& bottom) {
        // For flat rows at 0, 1 and 2, the row at 1 grows to 0.5 to 1.5. The row at 0 has nothing
        // above it, which -1 marks, so it takes the 0.5 from below and grows to -0.5 to 0.5. With
        // two or more levels at least one neighbour is there, so -1 is not used as a distance.
        const size_t at = std::lower_bound(levels.begin(), levels.end(), std::make_pair(r.top, r.bottom)) - levels.begin();
        const double up = at > 0 ? std::min(r.top - levels[at - 1].second, 1.0) / 2 : -1;
        const double down = at + 1 < levels.size() ? std::min(levels[at + 1].first - r.bottom, 1.0) / 2 : -1;
        top = r.top - (up >= 0 ? up : down);
        bottom = r.bottom + (down >= 0 ? down : up);
    };
    // One band at each height, each overlapping the next: one outline
    // down their right ends and up their left ones.
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    bool bOneOutline = bands.size() == levels.size();
    // Rows that follow each other must share some stretch of x, touching included. Otherwise one
    // outline would run across the empty space between them.
    for (size_t i = 1; bOneOutline && i < bands.size(); ++i)
        bOneOutline = bands[i].left <= bands[i - 1].right && bands[i].right >= bands[i - 1].left;
    std::vector<EpsPathElement> shape;
    if (bOneOutline) {
        // The steps of rows a fraction of a unit high, as a renderer
        // draws them at most a tenth of a unit from where they stand: a
        // region of a few thousand rows would otherwise have more points
        // than one shape holds.
        std::vector<std::pair<double, double>> right, left;
        for (const Band& r : bands) {
            double top = 0, bottom = 0;
            reach(r, top, bottom);
            right.emplace_back(r.right, top);
            right.emplace_back(r.right, bottom);
        }
        // Goes back from the last band to the first, each bottom before its top, so that this side
        // carries on where the right one ended.
        for (size_t i = bands.size(); i-- > 0;) {
            double top = 0, bottom = 0;
            reach(bands[i], top, bottom);
            left.emplace_back(bands[i].left, bottom);
            left.emplace_back(bands[i].left, top);
        }
        // The two sides are thinned apart from each other, as thinning keeps a chain's ends: the
        // four corners at the top and bottom of the region stay where they are.
        for (const auto* side : {&right, &left})
            for (const auto& [x, y] : QxThinnedChain(*side, 0.1))
                shape.push_back({shape.empty() ? 'M' : 'L', {x, y}});
        shape.push_back({'Z', {}});
    } else {
        shape.reserve(bands.size() * 5);
        for (const Band& r : bands) {
            double top = 0, bottom = 0;
            reach(r, top, bottom);
            shape.push_back({'M', {r.left, top}});
            shape.push_back({'L', {r.right, top}});
            shape.push_back({'L', {r.right, bottom}});
            shape.push_back({'L', {r.left, bottom}});
            shape.push_back({'Z', {}});
        }
    }
    path = std::move(shape);
    return true;
}

// Decodes samples to one colour and one alpha for each pixel. A colour has red in its lowest byte,
// then green, then blue. The count in rows can be below the image's height when the data ends
// early, and colors and alpha are sized by it. Pixels without data, or not painted by a mask, stay
// white with alpha 0. On false the outputs are not to be used.
bool QxEpsImagePixels(const EpsImage& image, std::vector<DWORD>& colors, std::vector<BYTE>& alpha, int& rows)
{
    const int w = image.width, h = image.height, bits = image.bits;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kEpsMostImagePixels)
        return false;
    if (image.space == 'A') {
        // Drawn twice, on white and on black: where the two differ the
        // image lets the background through, by as much as they differ.
        if (bits != 8 || image.kind != 'C' || image.sources.size() != 2)
            return false;
        const size_t rowBytes = static_cast<size_t>(w) * 3;
        // Both drawings are needed for a pixel, so the shorter one sets how many full rows there
        // are.
        rows = static_cast<int>(std::min<size_t>(
            static_cast<size_t>(h), std::min(image.sources[0].size(), image.sources[1].size()) / rowBytes));
        if (rows == 0)
            return false;
        colors.assign(static_cast<size_t>(w) * rows, 0xFFFFFF);
        alpha.assign(static_cast<size_t>(w) * rows, 0);
        for (size_t at = 0; at < colors.size(); ++at) {
            // Full red at half cover reads (255, 128, 128) on white and (128, 0, 0) on black. The
            // largest difference is 128, so alpha is 127. Red divided back by alpha is (128 * 255
            // + 63) / 127 = 257, which is why it is capped at 255.
            int onWhite[3], onBlack[3], through = 0;
            for (int k = 0; k < 3; ++k) {
                onWhite[k] = static_cast<unsigned char>(image.sources[0][3 * at + k]);
                onBlack[k] = static_cast<unsigned char>(image.sources[1][3 * at + k]);
                through = std::max(through, onWhite[k] - onBlack[k]);
            }
            const int a = 255 - through;
            alpha[at] = static_cast<BYTE>(a);
            if (a == 0)
                continue;
            DWORD color = 0;
            for (int k = 0; k < 3; ++k)
                color |= static_cast<DWORD>(std::min(255, (onBlack[k] * 255 + a / 2) / a)) << (8 * k);
            colors[at] = color;
        }
        return true;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 12 && bits != 16)
        return false;
    int comps = 0;
    switch (image.space) {
    case 'G':
    case 'X':
    case 'M':
        comps = 1;
        break;
    case 'R':
        comps = 3;
        break;
    case 'K':
        comps = 4;
        break;
    default:
        return false;
    }
    // The number of bytes in a palette entry; it matters to space X alone.
    const int baseComps = image.base == 'G' ? 1 : image.base == 'K' ? 4 : 3;
    if (image.space == 'X' && (image.highest < 0 || image.highest > 4095))
        return false;
    if ((image.kind == 'M') != (image.space == 'M'))
        return false;
    const double most = static_cast<double>((1u << bits) - 1);
    double dmin[4], dmax[4];
    for (int k = 0; k < comps; ++k) {
        // A decode list of the wrong size is passed over for the default range. For a palette
        // image that range ends at the largest sample, so that a sample of 7 decodes to entry 7.
        if (image.decode.size() == static_cast<size_t>(2 * comps)) {
            dmin[k] = image.decode[2 * k];
            dmax[k] = image.decode[2 * k + 1];
        } else {
            dmin[k] = 0.0;
            dmax[k] = image.space == 'X' ? most : 1.0;
        }
    }
    const bool bPlanar = image.sources.size() > 1;
    // Each row starts on a whole byte: 5 samples of 1 bit take 1 byte, and 10 pixels of three
    // 4-bit samples take 15. With a source for each component, a row holds just one sample for
    // each pixel.
    const size_t rowBytes = (static_cast<size_t>(w) * (bPlanar ? 1 : comps) * bits + 7) / 8;
    // The index counts samples within the row. Past the end of the data it clears bHave and gives
    // 0, and the caller then leaves the pixel out instead of painting it from half its components.
    const auto sample = [&](int source, int row, long long index, bool& bHave) {
        if (static_cast<size_t>(source) >= image.sources.size()) {
            bHave = false;
            return 0u;
        }
        const std::string& data = image.sources[source];
        const size_t bit = static_cast<size_t>(index) * bits;
        const size_t at = rowBytes * row + bit / 8;
        const size_t need = bits >= 8 ? static_cast<size_t>(bits + 7) / 8 : 1;
        if (at + need > data.size()) {
            bHave = false;
            return 0u;
        }
        const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(data[at + i])); };
        if (bits == 8)
            return byte(0);
        if (bits == 16)
            return byte(0) << 8 | byte(1);
        // Two 12-bit samples share three bytes: AB CD EF holds ABC and DEF. The odd one starts in
        // the middle of a byte.
        if (bits == 12)
            return bit % 8 ? (byte(0) & 0x0F) << 8 | byte(1) : byte(0) << 4 | byte(1) >> 4;
        // Samples fill a byte from its high bits down. In B4 with 2 bits each they are 2, 3, 1, 0:
        // for the second, the shift is 8 - 2 - 2 = 4.
        return (byte(0) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    };
    const auto unit = [](double v) { return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0); };
    const auto word = [&](double r, double g, double b) {
        return static_cast<DWORD>(std::lround(unit(r) * 255)) | static_cast<DWORD>(std::lround(unit(g) * 255)) << 8
               | static_cast<DWORD>(std::lround(unit(b) * 255)) << 16;
    };
    // Black is added to each ink and the sum held at full: cyan 0.2 with black 0.5 leaves red at
    // 0.3.
    const auto fromCmyk = [&](double c, double m, double y, double k) {
        return word(1.0 - std::min(1.0, c + k), 1.0 - std::min(1.0, m + k), 1.0 - std::min(1.0, y + k));
    };
    // Rows the samples do not reach at all are left off: the picture takes
    // no more memory than its data can fill.
    size_t reached = static_cast<size_t>(h);
    // Rounded up, so a row begun counts and its missing pixels stay transparent: 75 bytes at 30 to
    // the row give 3 rows. With separate sources the shortest one decides, and a missing one gives
    // 0.
    for (size_t k = 0; k < (bPlanar ? static_cast<size_t>(comps) : 1); ++k)
        reached = std::min(reached, k < image.sources.size() ? (image.sources[k].size() + rowBytes - 1) / rowBytes : 0);
    if (reached == 0)
        return false;
    rows = static_cast<int>(reached);
    colors.assign(static_cast<size_t>(w) * rows, 0xFFFFFF);
    alpha.assign(static_cast<size_t>(w) * rows, 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < w; ++x) {
            double v[4] = {0, 0, 0, 0};
            bool bHave = true;
            for (int k = 0; k < comps && bHave; ++k) {
                const unsigned s = bPlanar ? sample(k, y, x, bHave) : sample(0, y, static_cast<long long>(x) * comps + k, bHave);
                // Spreads the sample over its decode range. The range may run backwards: with 1 to
                // 0, an 8-bit sample of 255 decodes to 0.
                v[k] = dmin[k] + s * (dmax[k] - dmin[k]) / most;
            }
            if (!bHave)
                continue;
            const size_t at = static_cast<size_t>(y) * w + x;
            DWORD color = 0;
            switch (image.space) {
            case 'G':
                color = word(v[0], v[0], v[0]);
                break;
            case 'R':
                color = word(v[0], v[1], v[2]);
                break;
            case 'K':
                color = fromCmyk(v[0], v[1], v[2], v[3]);
                break;
            case 'M':
                // A decoded 0 paints.
                if (v[0] >= 0.5)
                    continue;
                color = word(image.red, image.green, image.blue);
                break;
            case 'X': {
                // The index is held within the palette, since a decode range can lead outside it.
                // A palette shorter than its highest index gives 0 for the bytes it lacks.
                const long index = std::clamp<long>(std::lround(std::isfinite(v[0]) ? v[0] : 0.0), 0, image.highest);
                double e[4] = {0, 0, 0, 0};
                for (int k = 0; k < baseComps; ++k) {
                    const size_t i = static_cast<size_t>(index) * baseComps + k;
                    e[k] = i < image.lookup.size() ? static_cast<unsigned char>(image.lookup[i]) / 255.0 : 0.0;
                }
                color = baseComps == 1 ? word(e[0], e[0], e[0])
                        : baseComps == 4 ? fromCmyk(e[0], e[1], e[2], e[3])
                                         : word(e[0], e[1], e[2]);
                break;
            }
            default:
                break;
            }
            colors[at] = color;
            alpha[at] = 255;
        }
    return true;
}

// Takes a path as a cell when it is one small sub-path of straight lines with few corners. The
// cell is reset first, so its colour has to be set after this call. True with no points means the
// path has no area: it counts as a cell but has nothing to draw.
bool QxEpsPathCell(const std::vector<EpsPathElement>& elements, bool bEvenOdd, EpsCell& cell)
{
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    cell = EpsCell();
    cell.bEvenOdd = bEvenOdd;
    for (size_t i = 0; i < elements.size(); ++i) {
        const EpsPathElement& e = elements[i];
        if (e.op == 'Z' && i + 1 == elements.size())
            break;
        // A moveto must stand first and nowhere else, so a second sub-path is refused, as is a
        // closepath before the last element.
        if ((e.op == 'M') != (i == 0) || (e.op != 'M' && e.op != 'L') || !std::isfinite(e.p[0])
            || !std::isfinite(e.p[1]))
            return false;
        if (cell.points.empty() || !same(e.p[0], cell.points.back().first) || !same(e.p[1], cell.points.back().second))
            cell.points.emplace_back(e.p[0], e.p[1]);
        if (cell.points.size() > kEpsMostCellCorners)
            return false;
    }
    if (cell.points.empty())
        return false;
    cell.left = cell.right = cell.points[0].first;
    cell.bottom = cell.top = cell.points[0].second;
    for (const auto& [x, y] : cell.points) {
        cell.left = std::min(cell.left, x), cell.right = std::max(cell.right, x);
        cell.bottom = std::min(cell.bottom, y), cell.top = std::max(cell.top, y);
    }
    if (cell.right - cell.left > kEpsMostCellSide || cell.top - cell.bottom > kEpsMostCellSide)
        return false;
    if (cell.points.size() < 3 || cell.right <= cell.left || cell.top <= cell.bottom)
        cell.points.clear();
    return true;
}

// Draws the cells in their order, later ones over earlier ones, at one pixel to a page unit. The
// result has the form QxEpsImagePixels reads as space A. False, when no cell has an area or the
// picture would be too large, leaves image and place alone.
bool QxEpsCellsPicture(const std::vector<EpsCell>& cells, EpsImage& image, double place[6])
{
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const EpsCell& c : cells)
        if (!c.points.empty()) {
            x0 = std::min(x0, c.left), y0 = std::min(y0, c.bottom);
            x1 = std::max(x1, c.right), y1 = std::max(y1, c.top);
        }
    // Without a cell to draw, the bounds are still the infinities they began with and fail this
    // test.
    if (!(x1 > x0))
        return false;
    // Rounded outwards to whole units, so the pixels lie on the page's unit grid and no cell is
    // cut at the edge.
    x0 = std::floor(x0), y0 = std::floor(y0), x1 = std::ceil(x1), y1 = std::ceil(y1);
    const double wide = x1 - x0, high = y1 - y0;
    // Checked as doubles before the conversion to int, which a huge extent would not fit.
    if (!(wide * high <= static_cast<double>(kEpsMostCellPicturePixels)) || wide < 1 || high < 1)
        return false;
    const int w = static_cast<int>(wide), h = static_cast<int>(high);
    constexpr int kSamples = 4;
    image = EpsImage();
    image.kind = 'C';
    image.space = 'A';
    image.bits = 8;
    image.width = w;
    image.height = h;
    image.sources.assign(2, std::string(static_cast<size_t>(w) * h * 3, '\0'));
    // One row of pixels at a time: its samples, each the colour of the
    // last cell over it (0 where none is; a colour has the bit above it).
    const size_t across = static_cast<size_t>(w) * kSamples;
    std::vector<DWORD> strip(across * kSamples);
    std::vector<std::pair<double, int>> crossings;
    for (int row = 0; row < h; ++row) {
        std::fill(strip.begin(), strip.end(), 0);
        const double rowTop = y1 - row;
        for (const EpsCell& c : cells) {
            // Page y points up while rows run down, so row 0 lies under the top edge y1 and each
            // row spans one unit downwards from rowTop.
            if (c.points.empty() || c.bottom >= rowTop || c.top <= rowTop - 1)
                continue;
            const DWORD color =
                0x1000000u | c.red | (static_cast<DWORD>(c.green) << 8) | (static_cast<DWORD>(c.blue) << 16);
            for (int sy = 0; sy < kSamples; ++sy) {
                // Where the sides cross the samples' row, and which way.
                const double y = rowTop - (sy + 0.5) / kSamples;
                crossings.clear();
                for (size_t i = 0; i < c.points.size(); ++i) {
                    const auto& a = c.points[i];
                    const auto& b = c.points[(i + 1) % c.points.size()];
                    // An end on the samples' row counts as lying below it. A corner between two
                    // rising sides is thus crossed once, not twice, and a level side not at all,
                    // which also keeps the division below from being by 0.
                    if ((a.second <= y) == (b.second <= y))
                        continue;
                    const double x = a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second);
                    crossings.emplace_back(x, b.second > a.second ? 1 : -1);
                }
                std::sort(crossings.begin(), crossings.end());
                int winding = 0;
                for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                    winding += crossings[i].second;
                    // The crossings are sorted by x, so this is the space between crossing i and
                    // the next. Under the even-odd rule the spaces with odd i lie outside; under
                    // the nonzero rule, those where the rising and falling sides passed so far
                    // cancel out.
                    if (c.bEvenOdd ? (i % 2 == 1) : winding == 0)
                        continue;
                    // The samples whose centres lie from this crossing to the next.
                    const double from = (crossings[i].first - x0) * kSamples - 0.5;
                    const double to = (crossings[i + 1].first - x0) * kSamples - 0.5;
                    // Both ends are rounded up, so a sample on a side shared by two cells goes to
                    // just one of them. With x0 at 0, a cell from x 2 to 3 gives 7.5 and 11.5 and
                    // fills samples 8 to 11, the four across pixel 2.
                    const long first = std::max(0L, static_cast<long>(std::ceil(from)));
                    const long end = std::min(static_cast<long>(across), static_cast<long>(std::ceil(to)));
                    if (end > first)
                        std::fill(strip.begin() + static_cast<std::ptrdiff_t>(sy * across + first),
                                  strip.begin() + static_cast<std::ptrdiff_t>(sy * across + end), color);
                }
            }
        }
        for (int col = 0; col < w; ++col) {
            int covered = 0, sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const DWORD s = strip[sy * across + static_cast<size_t>(col) * kSamples + sx];
                    if (s == 0)
                        continue;
                    ++covered;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += static_cast<int>((s >> (8 * k)) & 0xFF);
                }
            constexpr int kAll = kSamples * kSamples;
            const size_t at = (static_cast<size_t>(row) * w + col) * 3;
            for (int k = 0; k < 3; ++k) {
                // The colour covering the pixel by its share, over white
                // and over black.
                const int onBlack = (sum[k] + kAll / 2) / kAll;
                // With 8 of the 16 samples at red 200, red is 1,600 / 16 = 100 on black and 100 +
                // 128 = 228 on white. Decoding finds the difference of 128, an alpha of 127 and a
                // red of 201, so the colour comes back to within rounding.
                image.sources[0][at + k] =
                    static_cast<char>(std::min(255, onBlack + (255 * (kAll - covered) + kAll / 2) / kAll));
                image.sources[1][at + k] = static_cast<char>(onBlack);
            }
        }
    }
    // Takes a pixel position to the page, with the rows turned over: with x0 10 and y1 50, column
    // 3 of row 2 lies at (13, 48).
    const double map[6] = {1, 0, 0, -1, x0, y1};
    std::copy(map, map + 6, place);
    return true;
}
