// The EMF form of a DXF drawing, walked by the EMF importer like any other
// metafile. Lines, polylines, arcs, circles, ellipses and splines are
// written as EMF records with a pen of the entity's colour and no brush, so
// that closed outlines stay unfilled (the pen as wide as a polyline's band,
// or as its line weight says; a band whose width changes along it is
// filled instead, the outlines of its parts in the line's colour); arcs, circles and ellipses become
// cubic curves (as metafile ellipses they would have no outline of their
// own), and so does a polyline with arcs between its vertices (its
// straight parts as straight cubics); splines are followed in short
// straight steps; a line of a dashed or dotted line type becomes its
// dashes (each a line of its own) and dots, as ezdxf cuts them; solids and traces are filled, and so are solid hatches,
// their boundary loops followed in short straight steps and the loops
// inside others cut out of them as holes; a hatch of a pattern of lines
// becomes the pattern's lines within its loops (one too dense for the
// import is left out, and counted). Points become the figures the header
// asks for, leaders their lines and arrowheads. Closed curves are stroked paths with a closed figure, so
// that they come back to their start as outlines that close. Texts become
// the filled outlines of their characters. A block is drawn where it is
// inserted, moved, scaled and turned as the insert says, in every row and
// column of the insert; entities of colour or line type "by block" take
// the insert's, and those on layer 0 take the insert's layer's colour, line
// type and weight where they draw "by layer"; a character's counters are cut into its outline, so that each
// outer contour is one filled polygon with its holes open. y is turned
// downwards and the drawing starts at 0, 0; a drawing
// smaller than 100 units is enlarged to 400 so that its integer
// coordinates keep its shape, and one taller than the metafile's import
// keeps is made smaller to fit it.
//
// A file that declares counts larger than it could hold is damaged: the
// import fails with that said, and the movie stays as it was. What a file
// can make is bounded: inserts nest at most 16 deep, and a
// drawing stops growing at a million points (the rest is left out and the
// user is told), so that a few bytes of blocks inserting blocks cannot
// make the import run for ever.
#include "import/vector/ImportEmf.h"
#include "import/vector/ImportEpsPaint.h"
#include "import/vector/VectorImportEntry.h"

#include "common/RunReport.h"
#include "platform/DxfReader.h"
#include "platform/EnhMetaFile.h"
#include "platform/FontOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kMaxPoints = 1000000;
constexpr int kMaxInsertDepth = 16;
// Entities and insert cells walked: blocks that insert each other many times
// over can multiply work without adding a point (empty or missing blocks).
constexpr size_t kMaxVisits = 4000000;

struct DxfOutline
{
    enum Kind { kPolyline, kPolygon, kBezier, kFilled, kDot } kind = kPolyline;   // a dot: a pixel at its point
    bool bClosed = false;   // curves: a closed figure
    int color = 7;
    int weight = kDxfWeightDefault;   // the line weight, hundredths of a millimetre
    double band = 0;                  // a polyline's band's width, in the drawing's units
    // Lines of a dashed or dotted line type: the pattern (dash, gap, ...; 0 a dot), in the
    // drawing's units, from the line's start; empty for a whole line.
    std::vector<double> dashes;
    bool bBand = false;               // filled: a band of changing width, its outlines overlapping where they meet
    std::vector<MetaPoint> points;
    std::vector<uint32_t> counts;   // filled: the points of each contour
    bool bFine = false;             // curves cut into small pieces, written finer than whole units
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    MetaPoint operator()(const MetaPoint& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine Then(const Affine& o) const   // this first, then o
    {
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * e + o.c * f + o.e,
                o.b * e + o.d * f + o.f};
    }
    static Affine Move(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Affine Turn(double degrees)
    {
        const double r = degrees * kPi / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// The colour index: 1 to 9 the standard colours (7, black or white, draws
// black), 10 to 249 24 hues in steps of 15 degrees from red, each at five
// values (255, 165, 127, 76, 38) in full and half saturation, 250 to 255
// greys; a true colour as it stands.
COLORREF IndexColor(int index)
{
    if (index & kDxfTrueColor)
        return RGB((index >> 16) & 0xFF, (index >> 8) & 0xFF, index & 0xFF);
    static const COLORREF kColors[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(255, 255, 0),
                                       RGB(0, 255, 0),   RGB(0, 255, 255), RGB(0, 0, 255),
                                       RGB(255, 0, 255), RGB(0, 0, 0),     RGB(128, 128, 128),
                                       RGB(192, 192, 192)};
    static const int kGreys[] = {51, 80, 105, 130, 190, 255};
    index = std::abs(index);
    if (index >= 1 && index <= 9)
        return kColors[index];
    if (index >= 250 && index <= 255)
        return RGB(kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]);
    if (index < 10 || index > 249)
        return RGB(0, 0, 0);
    static const double kValues[] = {255, 165, 127, 76, 38};
    const double v = kValues[(index % 10) / 2], low = index % 2 ? std::floor(v / 2.0) : 0.0;
    const double hue = (index / 10 - 1) * 15.0;
    // The hue's place between its two primaries.
    const double f = std::fmod(hue, 60.0) / 60.0;
    const double up = low + (v - low) * f, down = v - (v - low) * f;
    double r = v, g = v, b = v;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = v, g = up, b = low; break;
    case 1: r = down, g = v, b = low; break;
    case 2: r = low, g = v, b = up; break;
    case 3: r = low, g = down, b = v; break;
    case 4: r = up, g = low, b = v; break;
    default: r = v, g = low, b = down; break;
    }
    const auto c = [](double x) { return static_cast<int>(x + 0.5); };
    return RGB(c(r), c(g), c(b));
}

// Coordinates, sizes and angles beyond these are no drawing's: such an
// entity is left out (and counted).
constexpr double kMaxCoordinate = 1e12, kMaxAngle = 1e6;

bool Finite(std::initializer_list<double> values, double limit = kMaxCoordinate)
{
    return std::all_of(values.begin(), values.end(), [limit](double v) { return std::isfinite(v) && std::fabs(v) <= limit; });
}

// A counter-clockwise sweep from a1 to a2 (radians): above 0 and at most a
// whole turn, whatever the size of the angles.
double Sweep(double a1, double a2)
{
    double sweep = std::fmod(a2 - a1, 2.0 * kPi);
    if (sweep <= 1e-12)
        sweep += 2.0 * kPi;
    return sweep;
}

// Counter-clockwise from angle a1 through sweep (radians), as cubic
// segments of at most a quarter turn each: the start, then three points a
// segment.
std::vector<MetaPoint> ArcPoints(double cx, double cy, double r, double a1, double sweep)
{
    // A negative sweep turns clockwise; more than a turn is one turn.
    sweep = std::clamp(sweep, -2.0 * kPi, 2.0 * kPi);
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2.0) - 1e-9)));
    const double step = sweep / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * r;
    std::vector<MetaPoint> points{{cx + r * std::cos(a1), cy + r * std::sin(a1)}};
    for (int s = 0; s < segments; ++s, a1 += step) {
        const double a2 = a1 + step;
        points.push_back({cx + r * std::cos(a1) - k * std::sin(a1), cy + r * std::sin(a1) + k * std::cos(a1)});
        points.push_back({cx + r * std::cos(a2) + k * std::sin(a2), cy + r * std::sin(a2) - k * std::cos(a2)});
        points.push_back({cx + r * std::cos(a2), cy + r * std::sin(a2)});
    }
    return points;
}

// A polyline whose vertices carry bulges: every segment as cubics, a
// straight one with its control points on the line, one with a bulge b as
// the arc of 4 atan(b) (counter-clockwise when b is positive) through both
// vertices. A closed polyline goes back to its first vertex the same way.
std::vector<MetaPoint> BulgedPoints(const QxDxfEntity& e)
{
    const size_t n = e.points.size() / 2;
    const auto at = [&](size_t i) { return MetaPoint{e.points[2 * (i % n)], e.points[2 * (i % n) + 1]}; };
    std::vector<MetaPoint> points{at(0)};
    const size_t segments = e.bClosed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const MetaPoint p0 = at(i), p1 = at(i + 1);
        // A bulge that is no number draws the segment straight.
        const double bulge = i < e.bulges.size() && std::isfinite(e.bulges[i]) ? e.bulges[i] : 0.0;
        const double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
        if (std::fabs(bulge) < 1e-9 || !(chord > 0.0) || !std::isfinite(chord)) {
            points.push_back({p0.x + dx / 3.0, p0.y + dy / 3.0});
            points.push_back({p0.x + 2.0 * dx / 3.0, p0.y + 2.0 * dy / 3.0});
            points.push_back(p1);
            continue;
        }
        const double angle = 4.0 * std::atan(bulge);
        // The centre lies on the chord's left for a counter-clockwise turn
        // of less than half a circle, at h from the chord's middle.
        const double h = chord / 2.0 / std::tan(angle / 2.0);
        const double cx = (p0.x + p1.x) / 2.0 - dy / chord * h, cy = (p0.y + p1.y) / 2.0 + dx / chord * h;
        const double r = std::hypot(p0.x - cx, p0.y - cy);
        std::vector<MetaPoint> arc = ArcPoints(cx, cy, r, std::atan2(p0.y - cy, p0.x - cx), angle);
        arc.back() = p1;
        points.insert(points.end(), arc.begin() + 1, arc.end());
    }
    return points;
}

// A polyline drawn as a band whose width changes along it, as the outlines
// of the band's parts, to be filled in the line's colour: each run of
// straight segments one outline, its sides the segments' edges offset by
// half the width at each end (the width changing evenly between them),
// met at the corners where the edges of the segments on either side cross
// (where they turn by less than 1.8 degrees, each segment's own corner),
// its ends square across the line; each arc one outline of its own, its
// sides the arc moved out and in by half the width, which changes evenly
// along it, in a step for every 5.6 degrees (at least three), its ends
// square across it. A closed polyline's last run goes on into its first,
// the corner where it closes met as the others.
struct BandStation
{
    MetaPoint v;
    double start, end;   // the widths along the segment that leaves it
};

bool Close(const MetaPoint& a, const MetaPoint& b)
{
    const auto near = [](double x, double y) { return std::fabs(x - y) <= std::max(1e-9 * std::max(std::fabs(x), std::fabs(y)), 1e-12); };
    return near(a.x, b.x) && near(a.y, b.y);
}

// The outline of a run of straight segments.
std::vector<MetaPoint> StraightBand(const std::vector<BandStation>& s)
{
    const size_t count = s.size();
    if (count < 2)
        return {};
    struct Line
    {
        MetaPoint at, dir;   // a point and a unit direction
    };
    struct Edges
    {
        MetaPoint up1, up2, down1, down2;   // left of the segment at its start and end, then right
    };
    std::vector<Edges> edges;
    for (size_t i = 0; i + 1 < count; ++i) {
        const MetaPoint a = s[i].v, b = s[i + 1].v;
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        const double h1 = s[i].start / 2.0, h2 = s[i].end / 2.0;
        edges.push_back({{a.x + nx * h1, a.y + ny * h1}, {b.x + nx * h2, b.y + ny * h2},
                         {a.x - nx * h1, a.y - ny * h1}, {b.x - nx * h2, b.y - ny * h2}});
    }
    const auto line = [&](size_t i, bool bUp) {
        const MetaPoint p1 = bUp ? edges[i].up1 : edges[i].down1, p2 = bUp ? edges[i].up2 : edges[i].down2;
        MetaPoint d{p2.x - p1.x, p2.y - p1.y};
        // Ends too close to give a direction: the segment's, backwards.
        if (Close(p1, p2))
            d = {s[i].v.x - s[i + 1].v.x, s[i].v.y - s[i + 1].v.y};
        const double len = std::hypot(d.x, d.y);
        return Line{p1, {d.x / len, d.y / len}};
    };
    // Where two edges cross; nearly parallel ones, the given point.
    const auto cross = [](const Line& l1, const Line& l2, const MetaPoint& other) {
        const double cosine = std::clamp(l1.dir.x * l2.dir.x + l1.dir.y * l2.dir.y, -1.0, 1.0);
        const double det = l1.dir.x * l2.dir.y - l1.dir.y * l2.dir.x;
        if (std::acos(cosine) < 0.031415 || det == 0.0)
            return other;
        const double t = ((l2.at.x - l1.at.x) * l2.dir.y - (l2.at.y - l1.at.y) * l2.dir.x) / det;
        return MetaPoint{l1.at.x + l1.dir.x * t, l1.at.y + l1.dir.y * t};
    };
    const bool bClosed = Close(s.front().v, s.back().v);
    const size_t n = edges.size();
    Line up = line(0, true), down = line(0, false), prevUp = up, prevDown = down;
    MetaPoint lastUp2 = edges[n - 1].up2, lastDown2 = edges[n - 1].down2;
    std::vector<MetaPoint> right, left;
    const auto push = [](std::vector<MetaPoint>& side, const MetaPoint& p) {
        if (side.empty() || !Close(side.back(), p))
            side.push_back(p);
    };
    for (size_t i = 0; i < n; ++i) {
        MetaPoint v0, v1, v2, v3;
        if (i == 0) {
            v0 = edges[0].up1, v1 = edges[0].down1;
            if (bClosed) {
                v0 = cross(line(n - 1, true), up, edges[0].up1);
                v1 = cross(line(n - 1, false), down, edges[0].down1);
                lastUp2 = v0, lastDown2 = v1;
            }
            prevUp = up, prevDown = down;
        } else {
            v0 = cross(prevUp, up, edges[i].up1);
            v1 = cross(prevDown, down, edges[i].down1);
        }
        if (i + 1 < n) {
            const Line nextUp = line(i + 1, true), nextDown = line(i + 1, false);
            v2 = cross(nextDown, down, edges[i].down2);
            v3 = cross(nextUp, up, edges[i].up2);
            prevUp = up, prevDown = down;
            up = nextUp, down = nextDown;
        } else {
            v2 = lastDown2, v3 = lastUp2;
        }
        push(right, v1), push(right, v2);
        push(left, v0), push(left, v3);
    }
    right.insert(right.end(), left.rbegin(), left.rend());
    return right;
}

// The outline of the arc of a bulge from p0 to p1, w0 wide at p0 and w1 at
// p1.
std::vector<MetaPoint> ArcBand(const MetaPoint& p0, const MetaPoint& p1, double bulge, double w0, double w1)
{
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
    if (!(chord > 0.0) || !std::isfinite(chord))
        return {};
    const double angle = 4.0 * std::atan(bulge);
    const double h = chord / 2.0 / std::tan(angle / 2.0);
    const double cx = (p0.x + p1.x) / 2.0 - dy / chord * h, cy = (p0.y + p1.y) / 2.0 + dx / chord * h;
    const double r = std::hypot(p0.x - cx, p0.y - cy), a0 = std::atan2(p0.y - cy, p0.x - cx);
    if (!(r > 0.0))
        return {};
    const int steps = std::max(static_cast<int>(std::ceil(std::fabs(angle) / (2.0 * kPi) * 64.0 - 1e-9)), 3);
    std::vector<MetaPoint> outer, inner;
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps, a = a0 + angle * t, half = (w0 + (w1 - w0) * t) / 2.0;
        const double ux = std::cos(a), uy = std::sin(a);
        outer.push_back({cx + (r + half) * ux, cy + (r + half) * uy});
        inner.push_back({cx + (r - half) * ux, cy + (r - half) * uy});
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

// The outlines of the band of a polyline whose vertices give widths of
// their own.
std::vector<std::vector<MetaPoint>> BandOutlines(const QxDxfEntity& e)
{
    std::vector<BandStation> points;
    std::vector<double> bulges;
    for (size_t i = 0; 2 * i + 1 < e.points.size() && 2 * i + 1 < e.widths.size(); ++i) {
        points.push_back({{e.points[2 * i], e.points[2 * i + 1]}, e.widths[2 * i], e.widths[2 * i + 1]});
        bulges.push_back(i < e.bulges.size() && std::isfinite(e.bulges[i]) ? e.bulges[i] : 0.0);
    }
    if (points.size() < 2)
        return {};
    if (e.bClosed && !Close(points.front().v, points.back().v)) {
        points.push_back(points.front());
        bulges.push_back(bulges.front());
    }
    // Runs of straight segments, each arc on its own.
    std::vector<std::vector<BandStation>> runs;
    std::vector<std::vector<MetaPoint>> arcs;
    std::vector<BandStation> run;
    const auto station = [](std::vector<BandStation>& r, const BandStation& p) {
        if (!r.empty() && Close(r.back().v, p.v))
            r.pop_back();
        r.push_back(p);
    };
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && bulges[i - 1] != 0.0) {
            std::vector<MetaPoint> arc = ArcBand(points[i - 1].v, points[i].v, bulges[i - 1], points[i - 1].start,
                                                 points[i - 1].end);
            if (!arc.empty())
                arcs.push_back(std::move(arc));
        }
        if (bulges[i] != 0.0 && i + 1 < points.size()) {
            if (!run.empty()) {
                station(run, points[i]);
                runs.push_back(std::move(run));
                run.clear();
            }
            continue;
        }
        station(run, points[i]);
    }
    if (!run.empty())
        runs.push_back(std::move(run));
    // A closed polyline's first run goes on from its last.
    if (e.bClosed && runs.size() > 1 && bulges.front() == 0.0 && bulges[points.size() - 2] == 0.0) {
        for (const BandStation& p : runs.front())
            station(runs.back(), p);
        runs.erase(runs.begin());
    }
    std::vector<std::vector<MetaPoint>> outlines;
    for (const std::vector<BandStation>& r : runs)
        if (std::vector<MetaPoint> o = StraightBand(r); o.size() >= 3)
            outlines.push_back(std::move(o));
    for (std::vector<MetaPoint>& a : arcs)
        outlines.push_back(std::move(a));
    return outlines;
}

// The curve a spline given by its fit points alone passes through them: a
// cubic of each coordinate against the length along the points (a chord
// each), smooth in its second derivative at every inner point, its ends
// leaving in the direction of the parabola through the first (last) three
// points (or in the directions given), followed in eight steps a span, at
// most 4,000 in all. Of degree 1, or of two points, the points are joined.
std::vector<MetaPoint> FitPointCurve(const std::vector<double>& fit, int degree,
                                     const std::pair<MetaPoint, MetaPoint>* pEnds = nullptr)
{
    std::vector<MetaPoint> q;
    for (size_t i = 0; i + 1 < fit.size(); i += 2)
        if (q.empty() || fit[i] != q.back().x || fit[i + 1] != q.back().y)
            q.push_back({fit[i], fit[i + 1]});
    const size_t n = q.size();
    if (degree < 2 || n < 3)
        return q;
    std::vector<double> h(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        h[i] = std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
    if (!std::all_of(h.begin(), h.end(), [](double v) { return std::isfinite(v) && v > 0.0; }))
        return q;
    // The second derivatives at the points, of one coordinate: a
    // tridiagonal system solved by elimination.
    const auto seconds = [&](auto coord) {
        const auto y = [&](size_t i) { return coord(q[i]); };
        const double a0 = h[0], a1 = h[1];
        const double b0 = h[n - 2], b1 = h[n - 3];
        // The derivatives against the length along the points: of a unit
        // vector where the directions are given.
        const double start = pEnds ? coord(pEnds->first)
                                   : -(2 * a0 + a1) / (a0 * (a0 + a1)) * y(0) + (a0 + a1) / (a0 * a1) * y(1)
                                         - a0 / (a1 * (a0 + a1)) * y(2);
        const double end = pEnds ? coord(pEnds->second)
                                 : (2 * b0 + b1) / (b0 * (b0 + b1)) * y(n - 1) - (b0 + b1) / (b0 * b1) * y(n - 2)
                                       + b0 / (b1 * (b0 + b1)) * y(n - 3);
        std::vector<double> diag(n), upper(n), rhs(n), m(n);
        diag[0] = 2 * h[0];
        upper[0] = h[0];
        rhs[0] = 6 * ((y(1) - y(0)) / h[0] - start);
        for (size_t i = 1; i + 1 < n; ++i) {
            diag[i] = 2 * (h[i - 1] + h[i]);
            upper[i] = h[i];
            rhs[i] = 6 * ((y(i + 1) - y(i)) / h[i] - (y(i) - y(i - 1)) / h[i - 1]);
        }
        diag[n - 1] = 2 * h[n - 2];
        rhs[n - 1] = 6 * (end - (y(n - 1) - y(n - 2)) / h[n - 2]);
        // The sub-diagonal is h[i - 1] in row i.
        for (size_t i = 1; i < n; ++i) {
            const double f = h[i - 1] / diag[i - 1];
            diag[i] -= f * upper[i - 1];
            rhs[i] -= f * rhs[i - 1];
        }
        m[n - 1] = rhs[n - 1] / diag[n - 1];
        for (size_t i = n - 1; i-- > 0;)
            m[i] = (rhs[i] - upper[i] * m[i + 1]) / diag[i];
        return m;
    };
    const std::vector<double> mx = seconds([](const MetaPoint& p) { return p.x; });
    const std::vector<double> my = seconds([](const MetaPoint& p) { return p.y; });
    const size_t steps = std::max<size_t>(1, std::min<size_t>(8, 4000 / (n - 1)));
    std::vector<MetaPoint> points{q[0]};
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t s = 1; s <= steps; ++s) {
            const double u = h[i] * static_cast<double>(s) / static_cast<double>(steps), v = h[i] - u;
            const auto at = [&](double y0, double y1, double m0, double m1) {
                return (m0 * v * v * v + m1 * u * u * u) / (6 * h[i]) + (y0 / h[i] - m0 * h[i] / 6) * v
                       + (y1 / h[i] - m1 * h[i] / 6) * u;
            };
            points.push_back(s == steps ? q[i + 1]
                                        : MetaPoint{at(q[i].x, q[i + 1].x, mx[i], mx[i + 1]),
                                                    at(q[i].y, q[i + 1].y, my[i], my[i + 1])});
        }
    if (!std::all_of(points.begin(), points.end(),
                     [](const MetaPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }))
        return q;
    return points;
}

// A B-spline (rational when it has weights) followed in steps: eight a
// knot span, at most 4,000 in all. Without control points the curve
// through the fit points.
std::vector<MetaPoint> SplinePoints(const QxDxfEntity& e)
{
    std::vector<MetaPoint> points;
    const size_t n = e.points.size() / 2;
    const int p = std::max(1, e.degree);
    std::vector<double> knots = e.knots;
    if (n < 2 || n <= static_cast<size_t>(p)) {
        points = FitPointCurve(e.fitPoints, e.degree);
        if (points.empty())
            for (size_t i = 0; i < n; ++i)
                points.push_back({e.points[2 * i], e.points[2 * i + 1]});
        return points;
    }
    // Knots that are missing or do not fit: clamped and uniform.
    if (knots.size() != n + static_cast<size_t>(p) + 1
        || !std::is_sorted(knots.begin(), knots.end())
        || !std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); })) {
        knots.clear();
        for (size_t i = 0; i < n + static_cast<size_t>(p) + 1; ++i)
            knots.push_back(static_cast<double>(std::clamp<long>(static_cast<long>(i) - p, 0, static_cast<long>(n) - p)));
    }
    const double t0 = knots[static_cast<size_t>(p)], t1 = knots[n];
    if (!(t1 > t0))
        return points;
    const size_t steps = std::min<size_t>(4000, 8 * (n - static_cast<size_t>(p)) + 8);
    std::vector<double> wx(static_cast<size_t>(p) + 1), wy(wx.size()), ww(wx.size());
    for (size_t s = 0; s <= steps; ++s) {
        const double t = s == steps ? t1 : t0 + (t1 - t0) * static_cast<double>(s) / static_cast<double>(steps);
        // The knot span of t.
        size_t k = static_cast<size_t>(p);
        while (k + 1 < n && knots[k + 1] <= t)
            ++k;
        for (int j = 0; j <= p; ++j) {
            const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
            const double w = i < e.weights.size() && e.weights[i] > 0.0 ? e.weights[i] : 1.0;
            wx[static_cast<size_t>(j)] = e.points[2 * i] * w;
            wy[static_cast<size_t>(j)] = e.points[2 * i + 1] * w;
            ww[static_cast<size_t>(j)] = w;
        }
        // de Boor's steps.
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
                const double den = knots[i + static_cast<size_t>(p) + 1 - static_cast<size_t>(r)] - knots[i];
                const double alpha = den > 0.0 ? (t - knots[i]) / den : 0.0;
                const size_t u = static_cast<size_t>(j);
                wx[u] = (1.0 - alpha) * wx[u - 1] + alpha * wx[u];
                wy[u] = (1.0 - alpha) * wy[u - 1] + alpha * wy[u];
                ww[u] = (1.0 - alpha) * ww[u - 1] + alpha * ww[u];
            }
        const size_t last = static_cast<size_t>(p);
        if (ww[last] != 0.0)
            points.push_back({wx[last] / ww[last], wy[last] / ww[last]});
    }
    return points;
}

// A paragraph text without its formatting: \P ends a line, \~ is a space,
// \\ \{ \} stand for themselves, other codes (\f...; \H...; \C...; and the
// like) and grouping braces go.
std::vector<std::string> ParagraphLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}')
            continue;
        if (c != '\\' || i + 1 >= text.size()) {
            lines.back() += c;
            continue;
        }
        const char code = text[++i];
        if (code == 'P' || code == 'n')
            lines.emplace_back();
        else if (code == '~')
            lines.back() += ' ';
        else if (code == '\\' || code == '{' || code == '}')
            lines.back() += code;
        else if (std::strchr("LlOoKk", code) == nullptr) {
            // A code with a value up to its semicolon.
            const size_t end = text.find(';', i);
            i = end == std::string::npos ? text.size() : end;
        }
    }
    return lines;
}

// Single-line texts: %%d, %%p and %%c for degree, plus-minus and diameter;
// %%u and %%o (under- and overline) draw nothing of their own.
std::string PlainText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
            i += 2;
            if (code == 'd')
                out += "\xB0";
            else if (code == 'p')
                out += "\xB1";
            else if (code == 'c')
                out += "\xD8";
            continue;
        }
        out += text[i];
    }
    return out;
}

// The characters of a text as Latin-1 codes (UTF-8 sequences decoded).
std::vector<UINT> Characters(const std::string& text)
{
    std::vector<UINT> chars;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0 && c < 0xE0 && i + 1 < text.size()) {
            chars.push_back(static_cast<UINT>((c & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
            ++i;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < text.size()) {
            chars.push_back(static_cast<UINT>((c & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6
                                              | (static_cast<unsigned char>(text[i + 2]) & 0x3F)));
            i += 2;
        } else {
            chars.push_back(c);
        }
    }
    return chars;
}

bool Inside(const MetaPoint& p, const std::vector<MetaPoint>& polygon)
{
    bool bInside = false;
    if (polygon.size() < 3)
        return false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const MetaPoint& a = polygon[i];
        const MetaPoint& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            bInside = !bInside;
    }
    return bInside;
}

// A character's contours as one polygon for each of its outer contours,
// its holes joined to it by a cut there and back from the nearest points:
// filled as a single polygon, a letter keeps its counters open whatever
// the fill rule.
std::vector<std::vector<MetaPoint>> JoinHoles(std::vector<std::vector<MetaPoint>> contours)
{
    // A contour inside an odd number of others is a hole.
    std::vector<int> depths(contours.size(), 0);
    for (size_t i = 0; i < contours.size(); ++i)
        for (size_t k = 0; k < contours.size(); ++k)
            if (k != i && Inside(contours[i].front(), contours[k]))
                ++depths[i];
    std::vector<std::vector<MetaPoint>> outers, holes;
    for (size_t i = 0; i < contours.size(); ++i)
        (depths[i] % 2 ? holes : outers).push_back(std::move(contours[i]));
    for (std::vector<MetaPoint>& hole : holes) {
        // The innermost outer contour that holds it.
        std::vector<MetaPoint>* pOuter = nullptr;
        for (std::vector<MetaPoint>& outer : outers)
            if (Inside(hole.front(), outer) && (!pOuter || Inside(outer.front(), *pOuter)))
                pOuter = &outer;
        if (!pOuter) {
            outers.push_back(std::move(hole));
            continue;
        }
        size_t bi = 0, bj = 0;
        double best = 1e300;
        for (size_t i = 0; i < pOuter->size(); ++i)
            for (size_t j = 0; j < hole.size(); ++j) {
                const double d = std::hypot((*pOuter)[i].x - hole[j].x, (*pOuter)[i].y - hole[j].y);
                if (d < best)
                    best = d, bi = i, bj = j;
            }
        std::vector<MetaPoint> joined(pOuter->begin(), pOuter->begin() + static_cast<std::ptrdiff_t>(bi) + 1);
        for (size_t k = 0; k <= hole.size(); ++k)
            joined.push_back(hole[(bj + k) % hole.size()]);
        joined.insert(joined.end(), pOuter->begin() + static_cast<std::ptrdiff_t>(bi), pOuter->end());
        *pOuter = std::move(joined);
    }
    return outers;
}

// The font the texts are drawn in, 1,000 units to the em.
class CTextFace
{
public:
    static constexpr double kEm = 1000.0;
    static constexpr double kCapHeight = 716.0;   // of the em, for the stand-in face's capitals

    CTextFace()
    {
        LOGFONT lf{};
        lf.lfHeight = -static_cast<LONG>(kEm);
        lf.lfWeight = 400;
        std::strcpy(lf.lfFaceName, "Arial");
        m_bReady = m_Font.CreateFontIndirect(&lf) != 0;
    }

    // The contours of one character from the origin, and its advance.
    double Glyph(UINT ch, std::vector<std::vector<MetaPoint>>& contours)
    {
        GLYPHMETRICS gm{};
        const MAT2 identity{QxFixedFromBits(65536), QxFixedFromBits(0), QxFixedFromBits(0), QxFixedFromBits(65536)};
        if (!m_bReady)
            return 0.0;
        const DWORD size = m_Font.GetGlyphOutline(ch, GGO_NATIVE, &gm, 0, nullptr, &identity);
        if (size == GDI_ERROR)
            return 0.0;
        std::vector<BYTE> buffer(size + 1);
        if (size > 0 && m_Font.GetGlyphOutline(ch, GGO_NATIVE, &gm, size, buffer.data(), &identity) == GDI_ERROR)
            return gm.gmCellIncX;
        // Each spline piece in four straight lines.
        std::vector<MetaPoint> contour;
        QxNativeOutlineSink sink;
        sink.start = [&](double x, double y) { contour.assign(1, MetaPoint{x, y}); };
        sink.line = [&](double x, double y) { contour.push_back({x, y}); };
        sink.quad = [&](double cx, double cy, double x, double y) {
            const MetaPoint from = contour.back();
            for (int s = 1; s <= 4; ++s) {
                const double t = s / 4.0, u = 1.0 - t;
                contour.push_back({u * u * from.x + 2 * u * t * cx + t * t * x, u * u * from.y + 2 * u * t * cy + t * t * y});
            }
        };
        sink.close = [&]() {
            if (contour.size() >= 3)
                contours.push_back(std::move(contour));
            contour.clear();
        };
        QxWalkNativeOutline(buffer.data(), size, sink);
        return gm.gmCellIncX;
    }

    double Width(const std::vector<UINT>& chars)
    {
        double w = 0.0;
        for (UINT ch : chars) {
            GLYPHMETRICS gm{};
            if (m_bReady && m_Font.GetGlyphOutline(ch, GGO_METRICS, &gm, 0, nullptr, nullptr) != GDI_ERROR)
                w += gm.gmCellIncX;
        }
        return w;
    }

private:
    COutlineFont m_Font;
    bool m_bReady = false;
};

class CExpander
{
public:
    CExpander(const QxDxfDrawing& drawing, std::vector<DxfOutline>& outlines) : m_Drawing(drawing), m_Outlines(outlines) {}

    void Expand(const std::vector<QxDxfEntity>& entities, const Affine& m, int blockColor, int blockWeight, int depth)
    {
        for (const QxDxfEntity& e : entities) {
            if (!Visit())
                return;
            // "By layer" left for the insert's layer (an entity of a block on
            // layer 0), then "by block", the insert's own.
            const QxDxfLayer& layer = LayerOf(e);
            int color = e.color == kDxfColorByLayer ? layer.color : e.color;
            color = color == 0 ? blockColor : color;
            int weight = e.weight == kDxfWeightByLayer ? layer.weight : e.weight;
            weight = weight == kDxfWeightByBlock ? blockWeight : weight;
            const std::string& lineType = e.lineType == "BYLAYER" ? layer.lineType : e.lineType;
            if (e.kind == QxDxfEntity::kInsert) {
                Insert(e, m, color, weight, lineType, depth);
                continue;
            }
            if (e.kind == QxDxfEntity::kText) {
                Text(e, m, color);
                continue;
            }
            if (e.kind == QxDxfEntity::kHatch) {
                Hatch(e, m, color, weight);
                continue;
            }
            if (e.kind == QxDxfEntity::kPoint) {
                if (!Finite({e.cx, e.cy}) || !Finite({e.angle}, kMaxAngle))
                    ++m_nOutOfRange;
                else if (m_Points.size() >= kMaxPoints)
                    m_bFull = true;
                else
                    m_Points.push_back({e.cx, e.cy, e.angle, m, color, weight});
                continue;
            }
            if (!InRange(e)) {
                ++m_nOutOfRange;
                continue;
            }
            if (e.kind == QxDxfEntity::kPolyline && Tapered(e)) {
                Band(e, m, color);
                continue;
            }
            // A leader's hook line goes on from its last vertex.
            QxDxfEntity hooked;
            if (e.kind == QxDxfEntity::kPolyline && (e.hookX != 0.0 || e.hookY != 0.0) && e.points.size() >= 2) {
                hooked = e;
                const double x = e.points[e.points.size() - 2], y = e.points.back();
                hooked.points.insert(hooked.points.end(), {x + e.hookX, y + e.hookY});
                hooked.bulges.push_back(0.0);
            }
            DxfOutline o = OutlineOf(hooked.points.empty() ? e : hooked);
            o.color = color;
            o.weight = weight;
            // A band as wide as the polyline, scaled as its outline is.
            if (e.kind == QxDxfEntity::kPolyline && Finite({e.bandWidth}))
                o.band = e.bandWidth * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            // A line's dashes (a band is filled, whole, as ezdxf draws it).
            if (o.kind != DxfOutline::kFilled && !(o.band > 0.0))
                o.dashes = Dashes(lineType == "BYBLOCK" ? m_BlockLineType : lineType, e.lineTypeScale);
            Add(std::move(o), m);
            if (e.kind == QxDxfEntity::kPolyline && e.arrowSize > 0.0 && e.points.size() >= 4)
                Arrow(e, m, color, weight, depth);
        }
    }

    // The points, drawn once the rest of the drawing is: a size relative
    // to the drawing is one of the height of all it draws.
    void DrawPoints()
    {
        if (m_Points.empty())
            return;
        double low = 1e300, high = -1e300;
        for (const DxfOutline& o : m_Outlines)
            for (const MetaPoint& p : o.points)
                low = std::min(low, p.y), high = std::max(high, p.y);
        for (const PointMark& mark : m_Points) {
            const MetaPoint p = mark.m({mark.x, mark.y});
            low = std::min(low, p.y), high = std::max(high, p.y);
        }
        const double height = high > low ? high - low : 1.0;
        const double given = m_Drawing.pointSize;
        const double size = given > 0.0 ? given : height * (given < 0.0 ? std::min(-given, 1000.0) : 5.0) / 100.0;
        for (const PointMark& mark : m_Points) {
            if (m_bFull)
                return;
            // The figure stands where an insert puts the point, of the size
            // the header gives whatever the insert's scale (as ezdxf draws
            // it), turned clockwise by the point's angle.
            const MetaPoint at = mark.m({mark.x, mark.y});
            const Affine place = Affine::Turn(-mark.angle).Then(Affine::Move(at.x, at.y));
            PointFigure(m_Drawing.pointMode, size, place, mark.color, mark.weight);
        }
    }

    bool Full() const { return m_bFull; }
    int OutOfRange() const { return m_nOutOfRange; }
    int PatternHatches() const { return m_nPatternHatches; }
    int DensePatterns() const { return m_nDensePatterns; }
    bool TooDeep() const { return m_bTooDeep; }

private:
    // The layer whose colour, weight and line type the entity takes "by
    // layer": its own, but on layer 0 that of the insert drawing it.
    const std::string& LayerNameOf(const QxDxfEntity& e) const { return e.layer == "0" ? m_InsertLayer : e.layer; }
    const QxDxfLayer& LayerOf(const QxDxfEntity& e) const
    {
        static const QxDxfLayer kNone;
        const auto it = m_Drawing.layers.find(LayerNameOf(e));
        return it != m_Drawing.layers.end() ? it->second : kNone;
    }

    // The pattern of the line type, scaled by the entity's scale and the
    // drawing's, as ezdxf draws it: no dash or gap shorter than a tenth of
    // the drawing's unit (a dot stays a dot), a last dash of an odd count
    // left off.
    std::vector<double> Dashes(const std::string& lineType, double scale) const
    {
        const auto it = m_Drawing.lineTypes.find(lineType);
        if (it == m_Drawing.lineTypes.end())
            return {};
        std::vector<double> dashes;
        for (size_t i = 0; i < it->second.size(); ++i) {
            const double v = it->second[i];
            dashes.push_back(i % 2 == 0 && v == 0.0 ? 0.0 : std::max(v * scale * m_Drawing.lineTypeScale, 0.1));
        }
        if (dashes.size() % 2)
            dashes.pop_back();
        const bool bDrawn = std::all_of(dashes.begin(), dashes.end(), [](double v) { return Finite({v}); });
        return bDrawn ? dashes : std::vector<double>();
    }

    bool Visit()
    {
        if (!m_bFull && ++m_nVisits > kMaxVisits)
            m_bFull = true;
        return !m_bFull;
    }

    void Add(DxfOutline o, const Affine& m)
    {
        if (o.points.empty())
            return;
        if (m_nPoints + o.points.size() > kMaxPoints) {
            m_bFull = true;
            return;
        }
        m_nPoints += o.points.size();
        for (MetaPoint& p : o.points)
            p = m(p);
        if (!std::all_of(o.points.begin(), o.points.end(), [](const MetaPoint& p) { return Finite({p.x, p.y}); }))
            return;
        m_Outlines.push_back(std::move(o));
    }

    // A line (or outline) of points given in a figure's own units, placed by m.
    void Lines(std::vector<MetaPoint> points, bool bClosed, const Affine& m, int color, int weight)
    {
        DxfOutline o;
        o.kind = bClosed ? DxfOutline::kPolygon : DxfOutline::kPolyline;
        o.color = color;
        o.weight = weight;
        o.points = std::move(points);
        Add(std::move(o), m);
    }
    void Circle(double cx, double cy, double r, bool bFilled, const Affine& m, int color, int weight)
    {
        DxfOutline o;
        o.color = color;
        o.weight = weight;
        o.points = ArcPoints(cx, cy, r, 0.0, 2.0 * kPi);
        if (bFilled) {
            o.kind = DxfOutline::kFilled;
            o.points = Flattened(o.points);
            o.counts = {static_cast<uint32_t>(o.points.size())};
        } else {
            o.kind = DxfOutline::kBezier;
            o.bClosed = true;
        }
        Add(std::move(o), m);
    }
    void Filled(std::vector<MetaPoint> points, const Affine& m, int color)
    {
        DxfOutline o;
        o.kind = DxfOutline::kFilled;
        o.color = color;
        o.counts = {static_cast<uint32_t>(points.size())};
        o.points = std::move(points);
        Add(std::move(o), m);
    }

    void Dot(const MetaPoint& at, const Affine& m, int color)
    {
        DxfOutline o;
        o.kind = DxfOutline::kDot;
        o.color = color;
        o.points = {at};
        Add(std::move(o), m);
    }

    // A point's figure as ezdxf draws it, size s: the mode's low three bits
    // a dot (0), nothing (1), a cross (2) or an X (3) reaching s from the
    // point each way, or a tick (4) of s / 2 upwards; 32 adds a circle and
    // 64 a square, both s across.
    void PointFigure(int mode, double s, const Affine& m, int color, int weight)
    {
        const int figure = mode & 7;
        const double r = s / 2.0;
        if (figure == 0) {
            Dot({0.0, 0.0}, m, color);
        } else if (figure == 2) {
            Lines({{-s, 0.0}, {s, 0.0}}, false, m, color, weight);
            Lines({{0.0, -s}, {0.0, s}}, false, m, color, weight);
        } else if (figure == 3) {
            Lines({{-s, -s}, {s, s}}, false, m, color, weight);
            Lines({{-s, s}, {s, -s}}, false, m, color, weight);
        } else if (figure == 4) {
            Lines({{0.0, 0.0}, {0.0, r}}, false, m, color, weight);
        }
        if (mode & 64)
            Lines({{-r, -r}, {r, -r}, {r, r}, {-r, r}}, true, m, color, weight);
        if (mode & 32)
            Circle(0.0, 0.0, r, false, m, color, weight);
    }

    // A leader's arrowhead at its first vertex, pointing away from the
    // second: the block its style names (a unit's size, scaled to the
    // arrow's) where the drawing has it, else the standard arrow of that
    // name, drawn as ezdxf draws it (one of the size long). A block whose
    // name is a standard arrow's after an underscore is that arrow: ezdxf
    // draws the standard shape, not the block.
    void Arrow(const QxDxfEntity& e, const Affine& m, int color, int weight, int depth)
    {
        const double x0 = e.points[0], y0 = e.points[1], x1 = e.points[2], y1 = e.points[3];
        const double s = e.arrowSize;
        if (!Finite({x0, y0, x1, y1, s}) || (x0 == x1 && y0 == y1) || !(s > 0.0))
            return;
        const double turn = std::atan2(y0 - y1, x0 - x1) * 180.0 / kPi;
        const Affine place = Affine::Scale(s, s).Then(Affine::Turn(turn)).Then(Affine::Move(x0, y0)).Then(m);
        std::string name;
        for (char c : e.arrowBlock)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        static const char* const kStandard[] = {
            "CLOSEDFILLED", "CLOSEDBLANK", "CLOSED", "OPEN", "OPEN30", "OPEN90", "DOT", "DOTSMALL", "DOTBLANK",
            "SMALL", "ORIGIN", "ORIGIN2", "OBLIQUE", "ARCHTICK", "BOXFILLED", "BOXBLANK", "DATUMFILLED", "DATUMBLANK",
            "INTEGRAL", "NONE"};
        const bool bStandard = !name.empty() && name[0] == '_'
                               && std::any_of(std::begin(kStandard), std::end(kStandard),
                                              [&](const char* n) { return name.compare(1, std::string::npos, n) == 0; });
        if (const auto it = m_Drawing.blocks.find(e.arrowBlock);
            !bStandard && !e.arrowBlock.empty() && it != m_Drawing.blocks.end()) {
            if (depth >= kMaxInsertDepth) {
                m_bTooDeep = true;
                return;
            }
            // An arrowhead's lines are whole; its entities on layer 0 take
            // the leader's layer, as an insert's do.
            const std::string outer = m_BlockLineType, outerLayer = m_InsertLayer;
            m_BlockLineType = "CONTINUOUS";
            m_InsertLayer = LayerNameOf(e);
            Expand(it->second.entities, Affine::Move(-it->second.baseX, -it->second.baseY).Then(place), color, weight,
                   depth + 1);
            m_BlockLineType = outer;
            m_InsertLayer = outerLayer;
            return;
        }
        if (!name.empty() && name[0] == '_')
            name.erase(0, 1);
        const auto open = [](double degrees) {
            const double h = std::sin(degrees / 2.0 * kPi / 180.0);
            return std::vector<MetaPoint>{{-1.0, h}, {0.0, 0.0}, {-1.0, -h}};
        };
        constexpr double kArrowAngle = 18.924644;
        const std::vector<MetaPoint> tail{{-0.5, 0.0}, {-1.0, 0.0}};
        // Where ezdxf's open arrows and its own arrows end their line: one
        // unit of the drawing from the tip, whatever the arrow's size.
        const MetaPoint unitTail{-1.0 / s, 0.0};
        const std::vector<MetaPoint> box{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
        const std::vector<MetaPoint> datum{{0.0, 0.57735027}, {0.0, -0.57735027}, {-1.0, 0.0}};
        if (name.empty() || name == "CLOSEDFILLED") {
            Filled(open(kArrowAngle), place, color);
        } else if (name == "CLOSEDBLANK" || name == "CLOSED") {
            Lines(open(kArrowAngle), true, place, color, weight);
            if (name == "CLOSED")
                Lines({{0.0, 0.0}, {-1.0, 0.0}}, false, place, color, weight);
        } else if (name == "OPEN" || name == "OPEN30" || name == "OPEN90") {
            Lines(open(name == "OPEN" ? kArrowAngle : name == "OPEN30" ? 30.0 : 90.0), false, place, color, weight);
            Lines({{0.0, 0.0}, unitTail}, false, place, color, weight);
        } else if (name == "DOT" || name == "DOTSMALL") {
            Circle(0.0, 0.0, name == "DOT" ? 0.5 : 0.125, true, place, color, weight);
            if (name == "DOT")
                Lines(tail, false, place, color, weight);
        } else if (name == "DOTBLANK" || name == "SMALL" || name == "ORIGIN" || name == "ORIGIN2") {
            Circle(0.0, 0.0, name == "SMALL" ? 0.25 : 0.5, false, place, color, weight);
            if (name == "ORIGIN2")
                Circle(0.0, 0.0, 0.25, false, place, color, weight);
            if (name == "DOTBLANK" || name == "ORIGIN2")
                Lines(tail, false, place, color, weight);
            else if (name == "ORIGIN")
                Lines({{0.0, 0.0}, {-1.0, 0.0}}, false, place, color, weight);
        } else if (name == "OBLIQUE") {
            Lines({{-0.5, -0.5}, {0.5, 0.5}}, false, place, color, weight);
        } else if (name == "ARCHTICK") {
            // A band of 0.15 of the size.
            DxfOutline o;
            o.color = color;
            o.weight = weight;
            o.points = {{-0.5, -0.5}, {0.5, 0.5}};
            o.band = 0.15 * s * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            Add(std::move(o), place);
        } else if (name == "INTEGRAL") {
            // Two quarter circles, from below the tip's left and to above its right.
            const double r = 0.3535534;
            for (const double side : {-1.0, 1.0}) {
                DxfOutline o;
                o.kind = DxfOutline::kBezier;
                o.color = color;
                o.weight = weight;
                o.points = ArcPoints(side * r, 0.0, r, side < 0.0 ? -kPi / 2.0 : kPi / 2.0, kPi / 2.0);
                Add(std::move(o), place);
            }
        } else if (name == "BOXFILLED" || name == "BOXBLANK") {
            if (name == "BOXFILLED")
                Filled(box, place, color);
            else
                Lines(box, true, place, color, weight);
            Lines(tail, false, place, color, weight);
        } else if (name == "DATUMFILLED") {
            Filled(datum, place, color);
        } else if (name == "DATUMBLANK") {
            Lines(datum, true, place, color, weight);
        } else if (name == "EZ_ARROW" || name == "EZ_ARROW_BLANK" || name == "EZ_ARROW_FILLED") {
            // ezdxf's own: a closed arrow whose back is notched at 45 degrees.
            const double h = std::sin(kArrowAngle / 2.0 * kPi / 180.0);
            const std::vector<MetaPoint> arrow{{-1.0, h}, {0.0, 0.0}, {-1.0, -h}, {-1.0 + h, 0.0}};
            if (name == "EZ_ARROW_FILLED")
                Filled(arrow, place, color);
            else
                Lines(arrow, true, place, color, weight);
            Lines({name == "EZ_ARROW" ? arrow[1] : arrow[3], unitTail}, false, place, color, weight);
        }
    }

    void Insert(const QxDxfEntity& e, const Affine& m, int color, int weight, const std::string& lineType, int depth)
    {
        const auto it = m_Drawing.blocks.find(e.text);
        if (it == m_Drawing.blocks.end())
            return;
        if (depth >= kMaxInsertDepth) {
            m_bTooDeep = true;
            return;
        }
        if (!Finite({e.cx, e.cy, e.sx, e.sy, e.colSpacing, e.rowSpacing}) || !Finite({e.angle}, kMaxAngle)) {
            ++m_nOutOfRange;
            return;
        }
        const QxDxfBlock& block = it->second;
        // Lines "by block" take the insert's line type, and entities on
        // layer 0 its layer, within it alone.
        const std::string outer = m_BlockLineType, outerLayer = m_InsertLayer;
        if (lineType != "BYBLOCK")
            m_BlockLineType = lineType;
        m_InsertLayer = LayerNameOf(e);
        // The block's base point goes to the insert's point, scaled and
        // turned about it; the rows and columns step along the turned axes.
        const int rows = std::min(e.rows, 1000), cols = std::min(e.cols, 1000);
        for (int r = 0; r < rows && !m_bFull; ++r)
            for (int c = 0; c < cols && Visit(); ++c) {
                const Affine local = Affine::Move(-block.baseX, -block.baseY)
                                         .Then(Affine::Scale(e.sx == 0.0 ? 1.0 : e.sx, e.sy == 0.0 ? 1.0 : e.sy))
                                         .Then(Affine::Move(c * e.colSpacing, r * e.rowSpacing))
                                         .Then(Affine::Turn(e.angle))
                                         .Then(Affine::Move(e.cx, e.cy));
                Expand(block.entities, local.Then(m), color, weight, depth + 1);
            }
        m_BlockLineType = outer;
        m_InsertLayer = outerLayer;
    }

    void Text(const QxDxfEntity& e, const Affine& m, int color)
    {
        if (!Finite({e.cx, e.cy, e.ax, e.ay, e.height, e.sx}) || !Finite({e.angle}, kMaxAngle)) {
            ++m_nOutOfRange;
            return;
        }
        if (!(e.height > 0.0))
            return;
        const double h = e.height, s = h / CTextFace::kCapHeight;
        std::vector<std::string> lines;
        double x0 = e.cx, y0 = e.cy;
        double across = 0.0, down = 0.0;   // the first baseline's offset, as parts of the line's width and of h
        const double lineStep = h * 5.0 / 3.0;
        if (e.bParagraph) {
            lines = ParagraphLines(e.text);
            const int attach = std::clamp(e.attachment, 1, 9);
            across = ((attach - 1) % 3) / 2.0;
            const int row = (attach - 1) / 3;   // top, middle, bottom
            const double total = h + lineStep * static_cast<double>(lines.size() - 1);
            down = row == 0 ? h : row == 1 ? h - total / 2.0 : h - total;
        } else {
            lines = {PlainText(e.text)};
            // Justified texts stand at their alignment point.
            if (e.hJust != 0 || e.vJust != 0)
                x0 = e.ax, y0 = e.ay;
            across = e.hJust == 1 || e.hJust == 4 ? 0.5 : e.hJust == 2 ? 1.0 : 0.0;
            down = e.vJust == 3 ? h : e.vJust == 2 || e.hJust == 4 ? h / 2.0 : e.vJust == 1 ? -0.3 * h : 0.0;
        }
        double xScale = e.bParagraph ? 1.0 : e.sx, yScale = 1.0, angle = e.angle;
        // A text aligned (3) or fitted (5) between its two points runs on
        // its baseline from the first to the second, stretched along it to
        // their distance, an aligned one as high as that makes it.
        if (!e.bParagraph && (e.hJust == 3 || e.hJust == 5)) {
            const double dx = e.ax - e.cx, dy = e.ay - e.cy, span = std::hypot(dx, dy);
            const double natural = m_Face.Width(Characters(lines[0])) * s * xScale;
            if (span > 0.0 && natural > 0.0 && std::isfinite(span / natural)) {
                x0 = e.cx, y0 = e.cy, across = 0.0, down = 0.0;
                angle = std::atan2(dy, dx) * 180.0 / kPi;
                xScale *= span / natural;
                yScale = e.hJust == 3 ? span / natural : 1.0;
            }
        }
        const Affine place = Affine::Turn(angle).Then(Affine::Move(x0, y0)).Then(m);
        for (size_t l = 0; l < lines.size() && !m_bFull; ++l) {
            const std::vector<UINT> chars = Characters(lines[l]);
            const double width = m_Face.Width(chars) * s * xScale;
            double pen = -across * width;
            const double baseline = -down - lineStep * static_cast<double>(l);
            DxfOutline o;
            o.kind = DxfOutline::kFilled;
            o.color = color;
            for (UINT ch : chars) {
                std::vector<std::vector<MetaPoint>> contours;
                const double advance = m_Face.Glyph(ch, contours);
                for (const std::vector<MetaPoint>& contour : JoinHoles(std::move(contours))) {
                    o.counts.push_back(static_cast<uint32_t>(contour.size()));
                    for (const MetaPoint& p : contour)
                        o.points.push_back({pen + p.x * s * xScale, baseline + p.y * s * yScale});
                }
                pen += advance * s * xScale;
            }
            Add(std::move(o), place);
        }
    }

    // The lines of a hatch's pattern within its loops, as ezdxf draws
    // them: each family's lines, one through its point and the others a
    // step from each other, cut at every crossing of a loop, the parts
    // between the first and second crossing, the third and fourth and so
    // on drawn, dashed from each line's origin as the family says (a dash
    // of no length a dot), in the hatch's colour. A pattern whose pieces
    // (dots among them) would pass what the import holds is left out whole,
    // and counted.
    void Pattern(const QxDxfEntity& e, const std::vector<std::vector<MetaPoint>>& contours, const Affine& m,
                 int color, int weight)
    {
        constexpr size_t kMostPieces = 4000;   // of all patterns: the metafile's import keeps 4,096 shapes
        constexpr double kMostWork = 1.0e8;    // crossings weighed, of all patterns
        std::vector<std::pair<MetaPoint, MetaPoint>> pieces;
        size_t edges = 0;
        for (const std::vector<MetaPoint>& c : contours)
            edges += c.size();
        double& work = m_fPatternWork;
        bool bDense = false;
        for (const QxDxfPatternLine& family : e.pattern) {
            if (!Finite({family.x, family.y, family.dx, family.dy}) || !Finite({family.angle}, kMaxAngle)) {
                ++m_nOutOfRange;
                return;
            }
            const double a = family.angle * kPi / 180.0, ux = std::cos(a), uy = std::sin(a);
            const double nx = -uy, ny = ux;
            // The lines' distance apart, across them.
            const double step = family.dx * nx + family.dy * ny;
            if (std::fabs(step) < 1e-4) {
                bDense = true;
                break;
            }
            double low = 1e300, high = -1e300;
            for (const std::vector<MetaPoint>& c : contours)
                for (const MetaPoint& p : c) {
                    const double d = (p.x - family.x) * nx + (p.y - family.y) * ny;
                    low = std::min(low, d), high = std::max(high, d);
                }
            if (low > high)
                continue;
            const double k0 = std::ceil(std::min(low / step, high / step)), k1 = std::floor(std::max(low / step, high / step));
            work += (k1 - k0 + 1.0) * static_cast<double>(edges);
            if (k1 - k0 > 1e6 || work > kMostWork) {
                bDense = true;
                break;
            }
            double length = 0.0;
            for (double d : family.dashes)
                length += std::fabs(d);
            std::vector<double> cuts;
            for (double k = k0; k <= k1 && !bDense; ++k) {
                // This line's origin, and the signed distance of a point from it.
                const double ox = family.x + k * family.dx, oy = family.y + k * family.dy;
                const auto across = [&](const MetaPoint& p) { return (p.x - ox) * nx + (p.y - oy) * ny; };
                cuts.clear();
                for (const std::vector<MetaPoint>& c : contours)
                    for (size_t i = 0; i < c.size(); ++i) {
                        const MetaPoint& p = c[i];
                        const MetaPoint& q = c[(i + 1) % c.size()];
                        const double dp = across(p), dq = across(q);
                        if ((dp > 0.0) == (dq > 0.0))
                            continue;
                        const double t = dp / (dp - dq);
                        const double x = p.x + (q.x - p.x) * t, y = p.y + (q.y - p.y) * t;
                        cuts.push_back((x - ox) * ux + (y - oy) * uy);
                    }
                std::sort(cuts.begin(), cuts.end());
                for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
                    const double from = cuts[i], to = cuts[i + 1];
                    const auto piece = [&](double w0, double w1) {
                        if (w1 - w0 > 1e-9 * std::max(1.0, std::fabs(w0)))
                            pieces.push_back({{ox + ux * w0, oy + uy * w0}, {ox + ux * w1, oy + uy * w1}});
                    };
                    // A dot is a piece from its point to itself.
                    const auto dot = [&](double w0) {
                        if (w0 >= from && w0 <= to)
                            pieces.push_back({{ox + ux * w0, oy + uy * w0}, {ox + ux * w0, oy + uy * w0}});
                    };
                    if (length < 1e-9 || family.dashes.empty()) {
                        piece(from, to);
                    } else {
                        // The dashes from the pattern's repeat before the part's start.
                        const double first = std::floor(from / length);
                        if ((to - from) / length > static_cast<double>(kMostPieces) || std::fabs(first) > 1e12) {
                            bDense = true;
                            break;
                        }
                        // Each repeat from its own start, so that dashes too
                        // short to move a far point along still end.
                        for (double r = first; r * length < to; ++r) {
                            double w = r * length;
                            for (double d : family.dashes) {
                                const double w1 = w + std::fabs(d);
                                if (d > 0.0)
                                    piece(std::max(w, from), std::min(w1, to));
                                else if (d == 0.0)
                                    dot(w);
                                w = w1;
                                if (w >= to)
                                    break;
                            }
                        }
                    }
                    if (m_nPatternLines + pieces.size() > kMostPieces)
                        bDense = true;
                }
            }
            if (bDense)
                break;
        }
        if (bDense) {
            ++m_nDensePatterns;
            return;
        }
        m_nPatternLines += pieces.size();
        for (const auto& [p, q] : pieces)
            if (p.x == q.x && p.y == q.y)
                Dot(p, m, color);
            else
                Lines({p, q}, false, m, color, weight);
    }

    // Whether a polyline's vertices give it more than one width.
    static bool Tapered(const QxDxfEntity& e)
    {
        return e.widths.size() == e.points.size() && e.widths.size() >= 4
               && std::any_of(e.widths.begin(), e.widths.end(), [&](double w) { return w != e.widths.front(); });
    }

    // A band of changing width: its outlines filled in the line's colour.
    void Band(const QxDxfEntity& e, const Affine& m, int color)
    {
        DxfOutline o;
        o.kind = DxfOutline::kFilled;
        o.bBand = true;
        o.color = color;
        for (const std::vector<MetaPoint>& outline : BandOutlines(e)) {
            o.counts.push_back(static_cast<uint32_t>(outline.size()));
            o.points.insert(o.points.end(), outline.begin(), outline.end());
        }
        Add(std::move(o), m);
    }

    // A solid hatch: each boundary loop a contour of its edges followed in
    // short straight steps, the loops inside others cut out of them as
    // holes, filled in the hatch's colour.
    void Hatch(const QxDxfEntity& e, const Affine& m, int color, int weight)
    {
        if (!e.bSolid && e.pattern.empty()) {
            ++m_nPatternHatches;
            return;
        }
        std::vector<std::vector<MetaPoint>> contours;
        size_t at = 0, points = 0;
        // The loops' flags go with the loops that have edges (dxflib gives
        // a polyline loop as two, one of them empty).
        const bool bFlags = static_cast<size_t>(std::count_if(e.loopEdges.begin(), e.loopEdges.end(), [](int n) {
                                return n > 0;
                            })) == e.loopFlags.size();
        size_t flagged = 0;
        for (size_t loop = 0; loop < e.loopEdges.size(); ++loop) {
            const int n = e.loopEdges[loop];
            // A pattern fills the loops its hatch style takes (a text's box
            // never): all of them, the outer loops and those marked
            // outermost, or the outer ones alone.
            if (!e.bSolid && bFlags && n > 0) {
                const int flags = e.loopFlags[flagged++];
                const bool bOuter = (flags & 1) != 0, bOutermost = (flags & 16) != 0;
                if ((flags & 8) || (e.hatchStyle == 1 && !bOuter && !bOutermost) || (e.hatchStyle == 2 && !bOuter)) {
                    at += static_cast<size_t>(std::max(n, 0));
                    continue;
                }
            }
            std::vector<MetaPoint> contour;
            for (int k = 0; k < n && at < e.edges.size(); ++k, ++at) {
                if (!InRange(e.edges[at])) {
                    ++m_nOutOfRange;
                    continue;
                }
                for (const MetaPoint& p : EdgePoints(e.edges[at]))
                    if (contour.empty() || p.x != contour.back().x || p.y != contour.back().y)
                        contour.push_back(p);
            }
            if (contour.size() >= 3) {
                points += contour.size();
                contours.push_back(std::move(contour));
            }
        }
        if (!e.bSolid) {
            Pattern(e, contours, m, color, weight);
            return;
        }
        // Finding the holes weighs every contour against every other: a
        // hatch of very many loops keeps them as they are.
        if (static_cast<double>(contours.size()) * static_cast<double>(points) <= 2.0e7)
            contours = JoinHoles(std::move(contours));
        DxfOutline o;
        o.kind = DxfOutline::kFilled;
        o.color = color;
        for (const std::vector<MetaPoint>& contour : contours) {
            o.counts.push_back(static_cast<uint32_t>(contour.size()));
            o.points.insert(o.points.end(), contour.begin(), contour.end());
        }
        Add(std::move(o), m);
    }

    // Cubic segments (the start, then three points a segment) in eight
    // straight steps each.
    static std::vector<MetaPoint> Flattened(const std::vector<MetaPoint>& cubic)
    {
        std::vector<MetaPoint> points;
        if (cubic.empty())
            return points;
        points.push_back(cubic[0]);
        for (size_t i = 0; i + 3 < cubic.size(); i += 3)
            for (int s = 1; s <= 8; ++s) {
                const double t = s / 8.0, u = 1.0 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                points.push_back({a * cubic[i].x + b * cubic[i + 1].x + c * cubic[i + 2].x + d * cubic[i + 3].x,
                                  a * cubic[i].y + b * cubic[i + 1].y + c * cubic[i + 2].y + d * cubic[i + 3].y});
            }
        return points;
    }

    // The points of a hatch's boundary edge, from its start to its end. Its
    // arcs' angles are in radians; a clockwise one gives the angles of the
    // arc mirrored, as the format keeps them.
    static std::vector<MetaPoint> EdgePoints(const QxDxfEntity& e)
    {
        switch (e.kind) {
        case QxDxfEntity::kLine:
            return {{e.points[0], e.points[1]}, {e.points[2], e.points[3]}};
        case QxDxfEntity::kPolyline: {
            if (e.points.size() >= 4 && std::any_of(e.bulges.begin(), e.bulges.end(), [](double b) { return b != 0.0; }))
                return Flattened(BulgedPoints(e));
            std::vector<MetaPoint> points;
            for (size_t i = 0; i + 1 < e.points.size(); i += 2)
                points.push_back({e.points[i], e.points[i + 1]});
            return points;
        }
        case QxDxfEntity::kArc:
        case QxDxfEntity::kEllipse: {
            const bool bEllipse = e.kind == QxDxfEntity::kEllipse;
            if (!Finite({e.cx, e.cy, e.radius, e.mx, e.my, e.ratio, e.angle1, e.angle2}))
                return {};
            const double sweep = Sweep(e.angle1, e.angle2);
            std::vector<MetaPoint> points = e.bClosed ? ArcPoints(0.0, 0.0, 1.0, -std::fmod(e.angle1, 2.0 * kPi), -sweep)
                                                      : ArcPoints(0.0, 0.0, 1.0, std::fmod(e.angle1, 2.0 * kPi), sweep);
            const Affine axes = bEllipse ? Affine{e.mx, e.my, -e.my * e.ratio, e.mx * e.ratio, e.cx, e.cy}
                                         : Affine{e.radius, 0.0, 0.0, e.radius, e.cx, e.cy};
            for (MetaPoint& p : points)
                p = axes(p);
            return Flattened(points);
        }
        case QxDxfEntity::kSpline:
            return SplinePoints(e);
        default:
            return {};
        }
    }

    // The numbers of an entity are those of a drawing.
    static bool InRange(const QxDxfEntity& e)
    {
        for (const std::vector<double>* list : {&e.points, &e.fitPoints, &e.knots})
            for (double v : *list)
                if (!Finite({v}))
                    return false;
        switch (e.kind) {
        case QxDxfEntity::kArc:
            return Finite({e.cx, e.cy, e.radius}) && Finite({e.angle1, e.angle2}, kMaxAngle);
        case QxDxfEntity::kCircle:
            return Finite({e.cx, e.cy, e.radius});
        case QxDxfEntity::kEllipse:
            return Finite({e.cx, e.cy, e.mx, e.my, e.ratio}) && Finite({e.angle1, e.angle2}, kMaxAngle);
        default:
            return true;
        }
    }

    static DxfOutline OutlineOf(const QxDxfEntity& e)
    {
        DxfOutline o;
        switch (e.kind) {
        case QxDxfEntity::kPolyline:
            if (e.bSplinePath && e.points.size() >= 6) {
                // A leader's curve leaves its first vertex toward the second
                // and comes to its last from the one before.
                const size_t n = e.points.size();
                const auto unit = [](double dx, double dy) {
                    const double l = std::hypot(dx, dy);
                    return l > 0.0 && std::isfinite(l) ? MetaPoint{dx / l, dy / l} : MetaPoint{0.0, 0.0};
                };
                const std::pair<MetaPoint, MetaPoint> ends{unit(e.points[2] - e.points[0], e.points[3] - e.points[1]),
                                                           unit(e.points[n - 2] - e.points[n - 4],
                                                                e.points[n - 1] - e.points[n - 3])};
                o.kind = DxfOutline::kPolyline;
                o.points = FitPointCurve(e.points, 3, &ends);
                break;
            }
            if (e.points.size() >= 4
                && std::any_of(e.bulges.begin(), e.bulges.end(), [](double b) { return b != 0.0; })) {
                o.kind = DxfOutline::kBezier;
                o.bClosed = e.bClosed;
                o.points = BulgedPoints(e);
                break;
            }
            [[fallthrough]];
        case QxDxfEntity::kLine:
            o.kind = e.bClosed ? DxfOutline::kPolygon : DxfOutline::kPolyline;
            for (size_t i = 0; i + 1 < e.points.size(); i += 2)
                o.points.push_back({e.points[i], e.points[i + 1]});
            break;
        case QxDxfEntity::kArc:
            if (!Finite({e.cx, e.cy, e.radius, e.angle1, e.angle2}))
                break;
            o.kind = DxfOutline::kBezier;
            o.points = ArcPoints(e.cx, e.cy, e.radius, std::fmod(e.angle1, 360.0) * kPi / 180.0,
                                 Sweep(e.angle1 * kPi / 180.0, e.angle2 * kPi / 180.0));
            break;
        case QxDxfEntity::kCircle:
            if (!Finite({e.cx, e.cy, e.radius}))
                break;
            o.kind = DxfOutline::kBezier;
            o.bClosed = true;
            o.points = ArcPoints(e.cx, e.cy, e.radius, 0.0, 2.0 * kPi);
            break;
        case QxDxfEntity::kEllipse: {
            if (!Finite({e.cx, e.cy, e.mx, e.my, e.ratio, e.angle1, e.angle2}))
                break;
            // The unit circle's arc, drawn on the ellipse's axes.
            const double sweep = Sweep(e.angle1, e.angle2);
            o.kind = DxfOutline::kBezier;
            o.bClosed = sweep >= 2.0 * kPi - 1e-9;
            o.points = ArcPoints(0.0, 0.0, 1.0, std::fmod(e.angle1, 2.0 * kPi), sweep);
            const Affine axes{e.mx, e.my, -e.my * e.ratio, e.mx * e.ratio, e.cx, e.cy};
            for (MetaPoint& p : o.points)
                p = axes(p);
            break;
        }
        case QxDxfEntity::kSpline:
            o.kind = e.bClosed ? DxfOutline::kPolygon : DxfOutline::kPolyline;
            o.points = SplinePoints(e);
            break;
        case QxDxfEntity::kSolid:
            o.kind = DxfOutline::kFilled;
            for (size_t i = 0; i + 1 < e.points.size(); i += 2)
                o.points.push_back({e.points[i], e.points[i + 1]});
            o.counts = {static_cast<uint32_t>(o.points.size())};
            break;
        case QxDxfEntity::kText:
        case QxDxfEntity::kInsert:
        case QxDxfEntity::kHatch:
            break;
        }
        return o;
    }

    struct PointMark
    {
        double x, y, angle;
        Affine m;
        int color, weight;
    };

    const QxDxfDrawing& m_Drawing;
    std::vector<DxfOutline>& m_Outlines;
    std::vector<PointMark> m_Points;
    std::string m_BlockLineType = "CONTINUOUS";   // the line type of lines "by block"
    std::string m_InsertLayer = "0";              // the layer of entities on layer 0
    CTextFace m_Face;
    size_t m_nPoints = 0;
    size_t m_nVisits = 0;
    bool m_bFull = false;
    bool m_bTooDeep = false;
    int m_nOutOfRange = 0;
    int m_nPatternHatches = 0;
    int m_nDensePatterns = 0;
    size_t m_nPatternLines = 0;   // the pieces of line that patterns drew, in all
    double m_fPatternWork = 0.0;  // the crossings their lines were weighed against, in all
};

// The outline as a path: its points joined by lines or by its cubic
// segments, a closed one back to its start.
std::vector<EpsPathElement> PathOf(const DxfOutline& o)
{
    std::vector<EpsPathElement> path;
    if (o.points.empty())
        return path;
    EpsPathElement e;
    e.p[0] = o.points[0].x, e.p[1] = o.points[0].y;
    path.push_back(e);
    const size_t step = o.kind == DxfOutline::kBezier ? 3 : 1;
    for (size_t i = 1; i + step - 1 < o.points.size(); i += step) {
        e.op = step == 3 ? 'C' : 'L';
        for (size_t k = 0; k < step; ++k)
            e.p[2 * k] = o.points[i + k].x, e.p[2 * k + 1] = o.points[i + k].y;
        path.push_back(e);
    }
    if (o.kind == DxfOutline::kPolygon || (o.kind == DxfOutline::kBezier && o.bClosed))
        path.push_back(EpsPathElement{'Z', {}});
    return path;
}

// The pieces of a path cut into dashes ('M', then 'L' and 'C'), each an
// open outline of the line's colour and weight: one of straight parts
// alone a polyline, one with a curve cubic segments (its straight parts
// straight cubics); or, with bDots, its dots (closed squares about them),
// each a pixel at its middle, as a hatch's dots are.
void AddPieces(const DxfOutline& line, const std::vector<EpsPathElement>& path, bool bDots, std::vector<DxfOutline>& out)
{
    for (size_t i = 0; i < path.size();) {
        size_t end = i + 1;
        while (end < path.size() && path[end].op != 'M')
            ++end;
        DxfOutline o;
        o.color = line.color;
        o.weight = line.weight;
        const bool bCurve = std::any_of(path.begin() + static_cast<std::ptrdiff_t>(i),
                                        path.begin() + static_cast<std::ptrdiff_t>(end),
                                        [](const EpsPathElement& e) { return e.op == 'C'; });
        o.kind = bCurve ? DxfOutline::kBezier : DxfOutline::kPolyline;
        MetaPoint at{path[i].p[0], path[i].p[1]};
        o.points.push_back(at);
        for (size_t k = i + 1; k < end; ++k) {
            const EpsPathElement& e = path[k];
            if (e.op == 'C') {
                o.points.insert(o.points.end(), {{e.p[0], e.p[1]}, {e.p[2], e.p[3]}, {e.p[4], e.p[5]}});
                at = {e.p[4], e.p[5]};
            } else if (e.op == 'L') {
                const MetaPoint to{e.p[0], e.p[1]};
                if (bCurve)
                    o.points.insert(o.points.end(), {{at.x + (to.x - at.x) / 3.0, at.y + (to.y - at.y) / 3.0},
                                                     {at.x + 2.0 * (to.x - at.x) / 3.0, at.y + 2.0 * (to.y - at.y) / 3.0}});
                o.points.push_back(to);
                at = to;
            }
        }
        if (bDots && !o.points.empty()) {
            MetaPoint middle{0.0, 0.0};
            const size_t corners = std::min<size_t>(o.points.size(), 4);
            for (size_t k = 0; k < corners; ++k)
                middle.x += o.points[k].x / corners, middle.y += o.points[k].y / corners;
            o.kind = DxfOutline::kDot;
            o.points = {middle};
            out.push_back(std::move(o));
        } else if (o.points.size() >= 2)
            out.push_back(std::move(o));
        i = end;
    }
}

// Lines of a dashed or dotted line type cut into their dashes, as ezdxf
// draws them: each dash a line of its own (its ends square with the line,
// as ezdxf's), each dot a pixel; a pattern whose period spans less than 3
// units of the stage (stage: stage units to the drawing's unit), or one of
// a gap under one unit of it, draws as the whole line it looks like there
// (ezdxf's smoothed edges show such gaps faintly or not at all; at whole
// units they would open a pixel or close). Lines whose
// dashes would take the shapes of the import past what a key frame holds,
// or would make one line more pieces than are kept, are drawn whole: the
// number of them.
int CutIntoDashes(std::vector<DxfOutline>& outlines, double stage)
{
    size_t shapes = 0;
    for (const DxfOutline& o : outlines)
        shapes += o.kind == DxfOutline::kFilled ? std::max<size_t>(1, o.counts.size()) : 1;
    int nWhole = 0;
    std::vector<DxfOutline> out;
    out.reserve(outlines.size());
    for (DxfOutline& o : outlines) {
        double period = 0.0, gap = 1e300;
        for (size_t i = 0; i < o.dashes.size(); ++i)
            period += o.dashes[i], gap = i % 2 ? std::min(gap, o.dashes[i]) : gap;
        if (o.dashes.empty() || !(period * stage >= 3.0) || !(gap * stage >= 1.0)) {
            out.push_back(std::move(o));
            continue;
        }
        // Lines whose dashes could not fit what is left are not cut at all:
        // their points' distances (no less than their length) tell how
        // many dashes they have at most.
        double length = 0.0;
        for (size_t i = 1; i < o.points.size(); ++i)
            length += std::hypot(o.points[i].x - o.points[i - 1].x, o.points[i].y - o.points[i - 1].y);
        if (o.kind == DxfOutline::kPolygon || o.bClosed)
            length += std::hypot(o.points.back().x - o.points[0].x, o.points.back().y - o.points[0].y);
        const double room = static_cast<double>(CMetafileShapes::kMaxShapes) + 1.0 - static_cast<double>(shapes);
        if (!(length / period * static_cast<double>(o.dashes.size()) / 2.0 <= 4.0 * room + 4.0)) {
            ++nWhole;
            out.push_back(std::move(o));
            continue;
        }
        std::vector<EpsPathElement> path = PathOf(o), dots;
        EpsDash dash;
        dash.lengths = o.dashes;
        dash.cap = 2;   // where the dots are
        dash.width = 1.0;
        const bool bCut = QxDashEpsPath(path, dash, &dots);
        const size_t pieces = static_cast<size_t>(std::count_if(path.begin(), path.end(), [](const EpsPathElement& e) {
                                  return e.op == 'M';
                              })) + static_cast<size_t>(std::count_if(dots.begin(), dots.end(), [](const EpsPathElement& e) {
                                  return e.op == 'M';
                              }));
        if (!bCut || shapes + pieces > static_cast<size_t>(CMetafileShapes::kMaxShapes) + 1) {
            ++nWhole;
            out.push_back(std::move(o));
            continue;
        }
        shapes = shapes + pieces - 1;
        AddPieces(o, path, false, out);
        AddPieces(o, dots, true, out);
    }
    outlines = std::move(out);
    return nWhole;
}

// Lines that go on from where another ends (or a hair from it, as a
// spline's last step may), in its colour, weight and width and without a
// dashed line type, are joined into one polyline of at most 4,000 points:
// some programs write a path as a line for each of its segments, and some
// write its straight segments after the curves between them or one the
// wrong way round, so that the same lines as shapes of their own passed
// what a key frame holds and the import left the rest of the drawing out.
// Only lines of one run of the file (none of another look between them) are
// joined, in any order and either way round, since the order of lines that
// look the same does not show; lines of no length and polygons of fewer
// than three corners, which draw nothing, do not end a run.
void JoinLines(std::vector<DxfOutline>& outlines)
{
    constexpr size_t kMostPoints = 4001;
    const auto joinable = [](const DxfOutline& o) {
        return o.kind == DxfOutline::kPolyline && o.points.size() >= 2 && o.dashes.empty() && !o.bBand;
    };
    const auto nothing = [](const DxfOutline& o) {
        return (o.kind == DxfOutline::kPolyline && o.points.size() < 2)
               || (o.kind == DxfOutline::kPolygon && o.points.size() < 3);
    };
    outlines.erase(std::remove_if(outlines.begin(), outlines.end(), nothing), outlines.end());
    std::vector<DxfOutline> joined;
    joined.reserve(outlines.size());
    for (size_t first = 0; first < outlines.size();) {
        const DxfOutline& look = outlines[first];
        size_t last = first + 1;
        if (joinable(look))
            while (last < outlines.size() && joinable(outlines[last]) && outlines[last].color == look.color
                   && outlines[last].weight == look.weight && outlines[last].band == look.band)
                ++last;
        if (last - first < 2) {
            joined.push_back(std::move(outlines[first]));
            first = last;
            continue;
        }
        // The lines' ends by the cell of a grid they lie in, a cell twice
        // as wide as ends that count as meeting may lie apart: ends near
        // each other lie in the same cell or in cells side by side.
        double reach = 1e-3;
        for (size_t i = first; i < last; ++i)
            for (const MetaPoint* p : {&outlines[i].points.front(), &outlines[i].points.back()})
                reach = std::max({reach, std::fabs(p->x), std::fabs(p->y)});
        const double cell = 2e-9 * reach;
        const auto key = [cell](const MetaPoint& p, int dx, int dy) {
            return std::make_pair(std::llround(std::floor(p.x / cell)) + dx, std::llround(std::floor(p.y / cell)) + dy);
        };
        // Both ends of every line, sorted by their cells.
        using Cell = std::pair<long long, long long>;
        std::vector<std::pair<Cell, size_t>> ends;
        ends.reserve(2 * (last - first));
        for (size_t i = first; i < last; ++i) {
            ends.emplace_back(key(outlines[i].points.front(), 0, 0), i);
            ends.emplace_back(key(outlines[i].points.back(), 0, 0), i);
        }
        std::sort(ends.begin(), ends.end());
        std::vector<bool> used(last - first, false);
        // The first end from the j'th on whose line is not yet taken; the
        // ends passed over lead straight to it from then on, so that a
        // point where many lines meet is not searched again and again.
        std::vector<size_t> skip(ends.size());
        for (size_t j = 0; j < skip.size(); ++j)
            skip[j] = j;
        const auto untaken = [&](size_t j) {
            size_t r = j;
            while (r < ends.size() && used[ends[r].second - first])
                r = skip[r] > r ? skip[r] : r + 1;
            for (size_t k = j; k < r;) {
                const size_t next = skip[k] > k ? skip[k] : k + 1;
                skip[k] = r;
                k = next;
            }
            return r;
        };
        // The first line not yet taken of each cell near p that has an
        // end at p and fits beside n points, the first of those in the file;
        // bFront: that end is its first point.
        const auto find = [&](const MetaPoint& p, size_t n, bool& bFront) -> size_t {
            size_t best = last;
            // An end near p lies in p's cell or in the one beside it on
            // the side of the cell's middle that p lies (ends are near
            // within half a cell).
            const int sx = p.x / cell - std::floor(p.x / cell) < 0.5 ? -1 : 1;
            const int sy = p.y / cell - std::floor(p.y / cell) < 0.5 ? -1 : 1;
            for (const int dx : {0, sx})
                for (const int dy : {0, sy}) {
                    const Cell c = key(p, dx, dy);
                    const size_t j = untaken(static_cast<size_t>(
                        std::lower_bound(ends.begin(), ends.end(), std::make_pair(c, first)) - ends.begin()));
                    if (j == ends.size() || ends[j].first != c)
                        continue;
                    const size_t i = ends[j].second;
                    const std::vector<MetaPoint>& q = outlines[i].points;
                    if (i < best && n + q.size() <= kMostPoints && (Close(q.front(), p) || Close(q.back(), p))) {
                        best = i;
                        bFront = Close(q.front(), p);
                    }
                }
            return best;
        };
        for (size_t i = first; i < last; ++i) {
            if (used[i - first])
                continue;
            used[i - first] = true;
            DxfOutline chain = std::move(outlines[i]);
            std::vector<MetaPoint>& pts = chain.points;
            // On from its end, then back from its start: each line taken
            // turned to leave from the end (to come to the start).
            const auto grow = [&](bool bAtEnd) {
                for (bool bFront = false;;) {
                    const size_t next = find(bAtEnd ? pts.back() : pts.front(), pts.size(), bFront);
                    if (next == last)
                        return;
                    used[next - first] = true;
                    std::vector<MetaPoint> q = outlines[next].points;
                    if (bFront != bAtEnd)
                        std::reverse(q.begin(), q.end());
                    if (bAtEnd)
                        pts.insert(pts.end(), q.begin() + 1, q.end());
                    else
                        pts.insert(pts.begin(), q.begin(), q.end() - 1);
                }
            };
            grow(true);
            grow(false);
            joined.push_back(std::move(chain));
        }
        first = last;
    }
    outlines = std::move(joined);
}

// The canvas draws a piece of curve a few units across as the straight
// line between its ends, so that a circle only a few units across, a
// quarter turn a piece, came in as a diamond. A cubic piece under 16 units
// across on the stage (stage: stage units to the drawing's unit) is cut in
// halves until it strays at most half a unit from that line, into 16
// pieces at most.
void CutSmallCurve(const MetaPoint& p0, const MetaPoint& p1, const MetaPoint& p2, const MetaPoint& p3, double stage,
                   int depth, std::vector<MetaPoint>& out)
{
    const double w = std::max({p0.x, p1.x, p2.x, p3.x}) - std::min({p0.x, p1.x, p2.x, p3.x});
    const double h = std::max({p0.y, p1.y, p2.y, p3.y}) - std::min({p0.y, p1.y, p2.y, p3.y});
    // The curve lies within three quarters of its control points' distance
    // from the line between its ends.
    const double chord = std::hypot(p3.x - p0.x, p3.y - p0.y);
    const auto off = [&](const MetaPoint& q) {
        return chord > 0.0 ? std::fabs((q.x - p0.x) * (p3.y - p0.y) - (q.y - p0.y) * (p3.x - p0.x)) / chord
                           : std::hypot(q.x - p0.x, q.y - p0.y);
    };
    const double stray = 0.75 * std::max(off(p1), off(p2)) * stage;
    if (depth >= 4 || (w + h) * stage >= 16.0 || stray <= 0.5) {
        out.insert(out.end(), {p1, p2, p3});
        return;
    }
    const auto mid = [](const MetaPoint& a, const MetaPoint& b) { return MetaPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const MetaPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), ab = mid(a, b), bc = mid(b, c), m = mid(ab, bc);
    CutSmallCurve(p0, a, ab, m, stage, depth + 1, out);
    CutSmallCurve(m, bc, c, p3, stage, depth + 1, out);
}

void CutSmallCurves(std::vector<DxfOutline>& outlines, double stage)
{
    for (DxfOutline& o : outlines) {
        if (o.kind != DxfOutline::kBezier || o.points.size() < 4)
            continue;
        std::vector<MetaPoint> cut{o.points.front()};
        for (size_t i = 0; i + 3 < o.points.size(); i += 3)
            CutSmallCurve(o.points[i], o.points[i + 1], o.points[i + 2], o.points[i + 3], stage, 0, cut);
        o.bFine = cut.size() > o.points.size();
        o.points = std::move(cut);
    }
}

U_COLORREF EmfColor(COLORREF c)
{
    return U_COLORREF{static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                      static_cast<uint8_t>(GetBValue(c)), 0};
}

} // namespace

BOOL QxDxfToMetafile(const CString& path, std::vector<unsigned char>& emf)
{
    QxDxfDrawing drawing;
    BOOL bDamaged = FALSE;
    if (!QxReadDxfDrawing(path, drawing, &bDamaged))
        return FALSE;
    // A file that declares more than it holds is not imported in part.
    if (bDamaged)
        throw QxImportFailure("File is damaged. An identifiable header was encountered but the actual data does not "
                              "match the expected file structure for the format associated with that header.");
    std::vector<DxfOutline> outlines;
    CExpander expander(drawing, outlines);
    expander.Expand(drawing.entities, Affine(), 7, kDxfWeightDefault, 0);
    expander.DrawPoints();
    if (expander.Full())
        QxRunReport().Tell("The drawing has more parts than can be imported; the rest was left out.", MB_OK,
                           ReportSeverity::kWarning, path);
    if (expander.TooDeep())
        QxRunReport().Tell("Blocks inserted more than 16 deep were left out.", MB_OK, ReportSeverity::kWarning, path);
    if (const int n = expander.PatternHatches(); n > 0) {
        CString text;
        text.Format("%d %s filled with a pattern of lines %s left out (the file does not give %s pattern's lines).", n,
                    n == 1 ? "hatch" : "hatches", n == 1 ? "was" : "were", n == 1 ? "its" : "their");
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }
    if (const int n = expander.DensePatterns(); n > 0) {
        CString text;
        text.Format("%d %s filled with a pattern of lines %s left out (%s more lines than can be imported).", n,
                    n == 1 ? "hatch" : "hatches", n == 1 ? "was" : "were", n == 1 ? "its pattern has" : "their patterns have");
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }
    if (const int n = expander.OutOfRange(); n > 0) {
        CString text;
        text.Format("%d %s with numbers out of range %s left out.", n, n == 1 ? "entity" : "entities",
                    n == 1 ? "was" : "were");
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const DxfOutline& o : outlines)
        for (const MetaPoint& p : o.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    if (minX > maxX)
        minX = maxX = minY = maxY = 0.0;
    const double extent = std::max(maxX - minX, maxY - minY);
    double f = extent > 0.0 && extent < 100.0 ? 400.0 / extent : 1.0;
    // The metafile's import brings a drawing over 1,000 units wide to that
    // width and keeps 2,000 units of height: a drawing that would be
    // taller than that is made 2,000 high (and so under 1,000 wide), so that
    // it keeps its shape.
    if (const double wide = (maxX - minX) * f, high = (maxY - minY) * f;
        high * (wide > 1000.0 ? 1000.0 / wide : 1.0) > 2000.0)
        f *= 2000.0 / high;
    // A point in the metafile's units: on whole units (the edges of what
    // is straight fall on the stage's pixels), or fine times finer.
    const auto point = [&](const MetaPoint& p, int fine, bool bWhole) {
        const int whole = bWhole ? fine : 1, part = bWhole ? 1 : fine;
        const double x = std::clamp((p.x - minX) * f * part, -2e9 / whole, 2e9 / whole);
        const double y = std::clamp((maxY - p.y) * f * part, -2e9 / whole, 2e9 / whole);
        return point32_set(static_cast<int32_t>(std::lround(x) * whole), static_cast<int32_t>(std::lround(y) * whole));
    };

    const U_RECTL bounds = rectl_set(point32_set(0, 0), point({maxX, minY}, 1, true));
    // The pen's width in the metafile's units. A band's width is the
    // drawing's, scaled with it. A line weight is a width on the page: w mm
    // are drawn w units wide (a unit is a point; 0.25 mm, the default, and
    // every weight under 1.5 mm draw 1 unit wide, as all lines did), so its
    // pen is made as wide as the import's scaling to the stage will bring
    // down to that: the header's scale of a drawing over 1,000 units wide,
    // then the fit of one larger than 600 x 400.
    const double wide = static_cast<double>(bounds.right), high = static_cast<double>(bounds.bottom);
    const double headerScale = wide > 1000.0 ? 1000.0 / wide : 1.0;
    const double fitScale = wide * headerScale > 600.0 || high * headerScale > 400.0
                                ? std::min(wide > 0.0 ? 600.0 / (wide * headerScale) : 1.0,
                                           high > 0.0 ? 400.0 / (high * headerScale) : 1.0)
                                : 1.0;
    const auto whole = [](double w) { return std::isfinite(w) ? static_cast<int>(std::lround(std::clamp(w, 1.0, 1e9))) : 1; };
    const auto penWidth = [&](const DxfOutline& o) {
        if (o.band > 0.0)
            return whole(o.band * f);
        const double units = std::lround((o.weight >= 0 ? o.weight : 25) / 100.0);
        return units <= 1.0 ? 1 : whole(units / (headerScale * fitScale));
    };
    if (const int n = CutIntoDashes(outlines, f * headerScale * fitScale); n > 0) {
        CString text;
        text.Format("%d %s of a dashed or dotted line type %s drawn whole (%s more dashes than can be imported).", n,
                    n == 1 ? "line" : "lines", n == 1 ? "was" : "were", n == 1 ? "its pattern makes" : "their patterns make");
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }
    // The metafile's coordinates are whole numbers, and a drawing over 100
    // units across is written at its own size: the curves of a circle a few
    // units across, rounded to whole units, were out of shape. The points
    // of such small curves are written fine times finer (a power of two,
    // which the world transform brings back exactly), pens as much wider,
    // as far as both fit the metafile's numbers (a pen's width is read in
    // 16 bits); everything else stays on whole units.
    int fine = 16;
    {
        int widest = whole(1.0 / (headerScale * fitScale));
        for (const DxfOutline& o : outlines)
            if (o.kind != DxfOutline::kFilled && o.kind != DxfOutline::kDot)
                widest = std::max(widest, penWidth(o));
        const double span = std::max(wide, high);
        while (fine > 1 && (static_cast<double>(widest) * fine > 32767.0 || span * fine > 1e9))
            fine /= 2;
    }
    JoinLines(outlines);
    CutSmallCurves(outlines, f * headerScale * fitScale);
    const U_SIZEL device{1000, 1000};
    emf.clear();
    QxAppendEmfRecord(emf, U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, device, device, 0));
    if (fine > 1)
        QxAppendEmfRecord(emf, U_EMRSETWORLDTRANSFORM_set(
                                   xform_set(1.0f / static_cast<float>(fine), 0.0f, 0.0f,
                                             1.0f / static_cast<float>(fine), 0.0f, 0.0f)));
    QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    // Pens draw the outlines (one a colour and width), brushes fill the
    // texts' characters.
    std::map<std::pair<int, int>, uint32_t> pens, brushes;
    uint32_t nextObject = 1;
    bool bBrush = false;
    for (const DxfOutline& o : outlines) {
        const bool bFilled = o.kind == DxfOutline::kFilled || o.kind == DxfOutline::kDot;
        std::map<std::pair<int, int>, uint32_t>& objects = bFilled ? brushes : pens;
        const int width = bFilled ? 0 : penWidth(o) * fine;
        auto object = objects.find({o.color, width});
        if (object == objects.end()) {
            if (nextObject >= static_cast<uint32_t>(CImportEmf::kObjectCount))
                break;
            const U_COLORREF color = EmfColor(IndexColor(o.color));
            QxAppendEmfRecord(emf, bFilled ? U_EMRCREATEBRUSHINDIRECT_set(nextObject, logbrush_set(U_BS_SOLID, color, 0))
                                           : U_EMRCREATEPEN_set(nextObject, logpen_set(U_PS_SOLID, U_POINT{width, 0}, color)));
            object = objects.emplace(std::make_pair(o.color, width), nextObject++).first;
        }
        if (bFilled) {
            QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(U_NULL_PEN));
            QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(object->second));
            bBrush = true;
        } else {
            if (bBrush)
                QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
            bBrush = false;
            QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(object->second));
        }
        std::vector<U_POINTL> points;
        for (const MetaPoint& p : o.points)
            points.push_back(point(p, fine, !o.bFine));
        const uint32_t n = static_cast<uint32_t>(points.size());
        if (o.kind == DxfOutline::kDot && n == 1) {
            // A square a pixel across on the stage.
            const int32_t side = whole(1.0 / (headerScale * fitScale)) * fine, x = points[0].x, y = points[0].y;
            const U_POINTL square[4] = {point32_set(x, y), point32_set(x + side, y), point32_set(x + side, y + side),
                                        point32_set(x, y + side)};
            QxAppendEmfRecord(emf, U_EMRBEGINPATH_set());
            QxAppendEmfRecord(emf, U_EMRPOLYGON_set(bounds, 4, square));
            QxAppendEmfRecord(emf, U_EMRENDPATH_set());
            QxAppendEmfRecord(emf, U_EMRFILLPATH_set(bounds));
        } else if (bFilled && !o.counts.empty()) {
            // One polygon a contour, the holes joined to their contours, each
            // a filled path of its own: the points are the characters' own
            // outlines, which the point reduction of a metafile's polygons
            // would round off (a G lost its bar, an o and an s were notched).
            size_t at = 0;
            for (const uint32_t count : o.counts) {
                if (count >= 3 && at + count <= points.size()) {
                    QxAppendEmfRecord(emf, U_EMRBEGINPATH_set());
                    QxAppendEmfRecord(emf, U_EMRPOLYGON_set(bounds, count, points.data() + at));
                    QxAppendEmfRecord(emf, U_EMRENDPATH_set());
                    QxAppendEmfRecord(emf, U_EMRFILLPATH_set(bounds));
                }
                at += count;
            }
        }
        else if (o.kind == DxfOutline::kPolyline && n >= 2)
            QxAppendEmfRecord(emf, U_EMRPOLYLINE_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kPolygon && n >= 3)
            QxAppendEmfRecord(emf, U_EMRPOLYGON_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kBezier && n >= 4 && !o.bClosed)
            QxAppendEmfRecord(emf, U_EMRPOLYBEZIER_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kBezier && n >= 4) {
            QxAppendEmfRecord(emf, U_EMRBEGINPATH_set());
            QxAppendEmfRecord(emf, U_EMRPOLYBEZIER_set(bounds, n, points.data()));
            QxAppendEmfRecord(emf, U_EMRCLOSEFIGURE_set());
            QxAppendEmfRecord(emf, U_EMRENDPATH_set());
            QxAppendEmfRecord(emf, U_EMRSTROKEPATH_set(bounds));
        }
    }
    const uint32_t eof[] = {U_EMR_EOF, 20, 0, 16, 20};
    const auto* bytes = reinterpret_cast<const unsigned char*>(eof);
    emf.insert(emf.end(), bytes, bytes + sizeof eof);
    return TRUE;
}
