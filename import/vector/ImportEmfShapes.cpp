/*
 * Turns the drawing records of a metafile into shapes of the movie: coordinates go through the
 * mapping, outlines are smoothed or kept as corners, then cut by a clip and placed on rising
 * levels. The shape builder keeps what it makes in one list it owns until the commit hands the
 * shapes to the key frame. Dashes, masks and exclusive-or drawings are settled late, when the next
 * shape, a new clip path or the commit comes, so those steps depend on their order. Clipping works
 * on disjoint rectangles while it can, and on general areas within a budget of work after that.
 */
#include "import/vector/ImportEmfShapes.h"

#include "common/RunReport.h"
#include "import/vector/AreaBoolean.h"
#include "import/vector/ImportEpsPaint.h"
#include "model/Bezier.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FontOutline.h"
#include "platform/MultiByte.h"
#include "platform/SafeFile.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <numeric>

namespace {

// The points of each group handed to the curve fit, by reduction level.
const int kSamples1[] = {0, 2, 4};
// The length of each list and its last entry go with the fit and step tables in the builder's
// constructor: 6 samples out of a group of 9 here, 3 out of 5 and 7 out of 19 in the others.
// Change one and the groups no longer end where the tail of the outline is reckoned to begin.
const int kSamples2[] = {0, 1, 3, 5, 7, 8};
const int kSamples3[] = {0, 1, 5, 9, 13, 17, 18};

bool IsSampled(int nLevel, int j)
{
    const int* first = kSamples3;
    const int* last = std::end(kSamples3);
    if (nLevel == 1) {
        first = kSamples1;
        last = std::end(kSamples1);
    } else if (nLevel == 2) {
        first = kSamples2;
        last = std::end(kSamples2);
    }
    return std::find(first, last, j) != last;
}

// Whether every point lies near the midpoint of its neighbours: the mean of
// the squared distances is at most 6.
bool IsSmoothOutline(const std::vector<MetaPoint>& points)
{
    // Neighbours wrap round, so the outline counts as closed. A square of side 10 has each corner
    // (5, 5) off the midpoint of its neighbours, a squared distance of 50, and fails; a finely
    // traced curve stays under 6. The caller checks the number of points first, so the division
    // has a count above zero.
    const size_t n = points.size();
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const MetaPoint& a = points[(i + n - 1) % n];
        const MetaPoint& b = points[(i + 1) % n];
        const double dx = points[i].x - (a.x + b.x) / 2.0;
        const double dy = points[i].y - (a.y + b.y) / 2.0;
        sum += dx * dx + dy * dy;
    }
    return sum / static_cast<double>(n) <= 6.0;
}

QxOutlineVertex Corner(const MetaPoint& p, bool bRestart = false)
{
    QxOutlineVertex v;
    v.x = static_cast<float>(p.x);
    v.y = static_cast<float>(p.y);
    v.bRestart = bRestart;
    return v;
}

QxOutlineVertex CubicVertex(MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3)
{
    QxOutlineVertex v;
    v.x = static_cast<float>(p3.x);
    v.y = static_cast<float>(p3.y);
    // The control point is chosen so that both curves meet halfway. With the cubic (0,0), (0,4),
    // (8,4), (8,0) it becomes (4,6): the quadratic passes (4,3) at its middle, and so does the
    // cubic. The start point is not stored; a curve vertex is drawn from whatever vertex stands
    // before it.
    v.cx = static_cast<float>(0.75 * (p1.x + p2.x) - 0.25 * (p0.x + p3.x));
    v.cy = static_cast<float>(0.75 * (p1.y + p2.y) - 0.25 * (p0.y + p3.y));
    v.bCurve = true;
    return v;
}

// How far the cubic's curve lies from that of its one control point
// (CubicVertex), at most: the largest distance of the cubic's points at
// each eighth of its way from the other curve, taken as sixteen straight
// steps.
double QuadraticStray(MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3)
{
    const MetaPoint c = {0.75 * (p1.x + p2.x) - 0.25 * (p0.x + p3.x), 0.75 * (p1.y + p2.y) - 0.25 * (p0.y + p3.y)};
    MetaPoint steps[17];
    for (int k = 0; k <= 16; ++k) {
        const double t = k / 16.0, u = 1.0 - t;
        steps[k] = {u * u * p0.x + 2 * u * t * c.x + t * t * p3.x, u * u * p0.y + 2 * u * t * c.y + t * t * p3.y};
    }
    double most = 0.0;
    for (int eighth = 1; eighth < 8; ++eighth) {
        const double t = eighth / 8.0, u = 1.0 - t;
        const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
        const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
        double nearest = std::numeric_limits<double>::max();
        // Distance is taken to the nearest of the sixteen steps, not to the point of the same
        // parameter, so two curves along the same track at different pace count as equal. The
        // projection is clamped to the ends of a step, and a step of no length is measured from
        // its start.
        for (int k = 0; k < 16; ++k) {
            const MetaPoint& a = steps[k];
            const double dx = steps[k + 1].x - a.x, dy = steps[k + 1].y - a.y;
            const double length = dx * dx + dy * dy;
            const double along = length > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, std::hypot(x - a.x - along * dx, y - a.y - along * dy));
        }
        most = std::max(most, nearest);
    }
    return most;
}

// One cubic segment as curve vertices: one, unless its control points lie
// on either side of its chord (an S, which one control point would draw
// straight), or one control point's curve lies off it by more than a
// hundredth of its chord and a unit (a deep bend, such as a crescent's
// long sides, which one control point draws too flat or too pointed). An S
// is halved, and the halves halved again while one control point stands
// for them more than half a unit off; a deep bend is halved while a piece
// of it is still one; at most four times.
void CubicVertices(MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3, std::vector<QxOutlineVertex>& out,
                   int depth = 0, bool bBend = false)
{
    const double chord = std::hypot(p3.x - p0.x, p3.y - p0.y);
    // Both sides are cross products with the chord, that is, the distance from the chord times its
    // length. That is why the test for an S compares them with half the chord: on a chord of 10, a
    // value of 5 is a control point half a unit off. A cubic that returns to its start has no
    // chord and is not taken for an S.
    const double side1 = (p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x);
    const double side2 = (p2.x - p0.x) * (p3.y - p0.y) - (p2.y - p0.y) * (p3.x - p0.x);
    // Control points half a unit or more off the chord, on its two sides.
    const bool bS = chord > 0.0 && side1 * side2 < 0.0 && std::min(std::fabs(side1), std::fabs(side2)) >= 0.5 * chord;
    const auto deep = [&] { return QuadraticStray(p0, p1, p2, p3) > std::max(1.0, chord / 100.0); };
    bool bClose = false;
    // Which measure applies is settled once, on the whole cubic, and passed down to the halves. A
    // bend goes on being tested as a bend, with the tolerance of at least one unit, while the
    // halves of an S use the closer half unit. An ordinary curve ends here with one vertex.
    if (depth == 0) {
        bBend = !bS && deep();
        bClose = !bS && !bBend;
    } else if (bBend) {
        bClose = !bS && !deep();
    } else {
        // How far the one control point's curve strays from the cubic, at most.
        const double stray = std::sqrt(3.0) / 36.0
                             * std::hypot(p3.x - 3.0 * p2.x + 3.0 * p1.x - p0.x, p3.y - 3.0 * p2.y + 3.0 * p1.y - p0.y);
        bClose = !bS && stray <= 0.5;
    }
    // The depth limit ends the halving whatever the shape, so one cubic gives at most 16 vertices.
    if (depth >= 4 || bClose) {
        out.push_back(CubicVertex(p0, p1, p2, p3));
        return;
    }
    const auto mid = [](const MetaPoint& a, const MetaPoint& b) {
        return MetaPoint{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    };
    // Halving by repeated midpoints: the two halves together are exactly the cubic given. They
    // share the point in the middle, and the first half is pushed before the second, so the
    // vertices come out in drawing order and join without a gap.
    const MetaPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
    const MetaPoint ab = mid(a, b), bc = mid(b, c), half = mid(ab, bc);
    CubicVertices(p0, a, ab, half, out, depth + 1, bBend);
    CubicVertices(half, bc, c, p3, out, depth + 1, bBend);
}

void AddVertices(NSidedByFrame& shape, const std::vector<QxOutlineVertex>& vertices)
{
    for (const QxOutlineVertex& v : vertices) {
        if (v.bCurve)
            shape.AddCurveVertex(v.x, v.y, v.cx, v.cy, v.bRestart);
        else
            shape.AddLineVertex(v.x, v.y, v.bRestart);
    }
}

double SignedArea(const std::vector<MetaPoint>& p)
{
    // The sum of cross products over the closed polygon. The sign tells which way the contour
    // turns, and the grouping of contours below relies on that to tell outlines from holes, so the
    // absolute value must not be taken here.
    double sum = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const MetaPoint& a = p[i];
        const MetaPoint& b = p[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

bool Inside(const std::vector<MetaPoint>& polygon, const MetaPoint& q)
{
    // Counts the edges a ray from the point crosses. An end on the ray belongs to one side only
    // (above or not above), so a corner shared by two edges is not counted twice, and a horizontal
    // edge is skipped before the division by its height.
    bool in = false;
    for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
        const MetaPoint& a = polygon[i];
        const MetaPoint& b = polygon[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

} // namespace

// ---------------------------------------------------------------------------
// Mapping.

void MetaMapping::PageScale(double& sx, double& sy) const
{
    // The fixed modes count y upwards, hence the negative y scale. A thousand units of mode 5 are
    // 25.4 millimetres, whatever extents have been set; the extents are read in modes 7 and 8
    // alone. Everything else, mode 1 included, maps one unit to one.
    const double mm = unitsPerMm;
    switch (mode) {
    case 2: sx = 0.1 * mm, sy = -sx; return;          // MM_LOMETRIC
    case 3: sx = 0.01 * mm, sy = -sx; return;         // MM_HIMETRIC
    case 4: sx = 0.254 * mm, sy = -sx; return;        // MM_LOENGLISH
    case 5: sx = 0.0254 * mm, sy = -sx; return;       // MM_HIENGLISH
    case 6: sx = 25.4 / 1440.0 * mm, sy = -sx; return;   // MM_TWIPS
    case 7:
    case 8: {
        sx = winExtX != 0.0 ? vpExtX / winExtX : 1.0;
        sy = winExtY != 0.0 ? vpExtY / winExtY : 1.0;
        // An example: extents of 100 by 200 shown on 400 by -400 give scales of 4 and -2; mode 7
        // makes them 2 and -2. The magnitudes become equal while a mirrored axis stays mirrored. A
        // window extent of zero has been taken as a scale of 1 before this.
        if (mode == 7) {
            // Isotropic: the smaller scale both ways, each keeping its sign.
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        return;
    }
    default: sx = sy = 1.0; return;
    }
}

MetaPoint MetaMapping::ToDevice(double x, double y) const
{
    // The world transform goes first and the page mapping after it, so the window origin is
    // subtracted in page units and the viewport origin added in device units. Swapping the two
    // steps would scale the world offset wrongly.
    const double wx = x * m11 + y * m21 + dx;
    const double wy = x * m12 + y * m22 + dy;
    double sx = 1.0, sy = 1.0;
    PageScale(sx, sy);
    return {(wx - winOrgX) * sx + vpOrgX, (wy - winOrgY) * sy + vpOrgY};
}

double MetaMapping::LengthScale() const
{
    double sx = 1.0, sy = 1.0;
    PageScale(sx, sy);
    // One factor for lengths under a transform that may stretch the axes differently: the root of
    // the area factor, the geometric mean of both. Scales of 2 and 8 give 4, and a mirrored axis
    // makes no difference. A transform that flattens everything gives 0.
    return std::sqrt(std::fabs((m11 * m22 - m12 * m21) * sx * sy));
}

void MetaMapping::SetMode(int nMode)
{
    if (nMode < 1 || nMode > 8)
        return;
    // Isotropic keeps the extents anisotropic had; the fixed modes set
    // their own.
    mode = nMode;
}

void MetaMapping::ModifyWorld(const double xf[6], int how)
{
    const double a[6] = {m11, m12, m21, m22, dx, dy};
    const auto multiply = [](const double* l, const double* r, double* out) {
        // out = l then r: a point goes through l first.
        out[0] = l[0] * r[0] + l[1] * r[2];
        out[1] = l[0] * r[1] + l[1] * r[3];
        out[2] = l[2] * r[0] + l[3] * r[2];
        out[3] = l[2] * r[1] + l[3] * r[3];
        out[4] = l[4] * r[0] + l[5] * r[2] + r[4];
        out[5] = l[4] * r[1] + l[5] * r[3] + r[5];
    };
    // Case 1 resets to the identity and does not read the matrix given. Cases 2 and 3 differ in
    // order: with a current scale of 2 and a given shift of 10, case 2 shifts first and ends with
    // an offset of 20, case 3 shifts afterwards and ends with 10. Case 4 replaces the transform.
    double out[6] = {1, 0, 0, 1, 0, 0};
    switch (how) {
    case 1: break;
    case 2: multiply(xf, a, out); break;
    case 3: multiply(a, xf, out); break;
    case 4: std::copy(xf, xf + 6, out); break;
    default: return;
    }
    // Checked before anything is stored: one value that is not finite, and the transform stays
    // wholly as it was rather than half changed.
    for (double v : out)
        if (!std::isfinite(v))
            return;
    m11 = out[0], m12 = out[1], m21 = out[2], m22 = out[3], dx = out[4], dy = out[5];
}

void MetaClip::Intersect(const MetaPoint& a, const MetaPoint& b)
{
    // The two corners may come in any order, as a mirrored mapping hands them over. The first call
    // sets the rectangle; later ones can shrink it until left exceeds right or top exceeds bottom.
    // Such a reversed rectangle is kept on purpose as it is: no point lies in it, so everything is
    // clipped away.
    const double l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    const double t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
    if (!bSet) {
        bSet = true;
        left = l, top = t, right = r, bottom = btm;
        return;
    }
    left = std::max(left, l), top = std::max(top, t);
    right = std::min(right, r), bottom = std::min(bottom, btm);
}

std::vector<MetaPoint> QxClipPolygon(const std::vector<MetaPoint>& points, const MetaClip& clip)
{
    if (!clip.bSet)
        return points;
    // A polygon wholly inside, its edges included, goes back untouched, so clipping adds no points
    // to shapes that do not need it. Without a set clip it is returned as it is too.
    bool bInside = true;
    for (const MetaPoint& p : points)
        bInside = bInside && p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom;
    if (bInside)
        return points;
    // One side of the rectangle after the other.
    std::vector<MetaPoint> in = points;
    for (int side = 0; side < 4 && !in.empty(); ++side) {
        const auto keep = [&](const MetaPoint& p) {
            switch (side) {
            case 0: return p.x >= clip.left;
            case 1: return p.x <= clip.right;
            case 2: return p.y >= clip.top;
            default: return p.y <= clip.bottom;
            }
        };
        const auto cross = [&](const MetaPoint& a, const MetaPoint& b) {
            const double edge = side == 0 ? clip.left : side == 1 ? clip.right : side == 2 ? clip.top : clip.bottom;
            // Called just for a pair of points on different sides of the edge, so the difference
            // divided by is not zero. From x 4 to x 16 with an edge at 10, t is 0.5.
            const double t = side < 2 ? (edge - a.x) / (b.x - a.x) : (edge - a.y) / (b.y - a.y);
            return MetaPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        std::vector<MetaPoint> out;
        for (size_t i = 0, n = in.size(); i < n; ++i) {
            const MetaPoint& cur = in[i];
            // The point before the first one is the last one, as the polygon is closed. The
            // crossing is pushed before the current point, which keeps the order round the
            // polygon. Each side works on what the side before left; a concave polygon cut into
            // several pieces stays one contour, joined along the edge.
            const MetaPoint& prev = in[(i + n - 1) % n];
            const bool bCur = keep(cur), bPrev = keep(prev);
            if (bCur != bPrev)
                out.push_back(cross(prev, cur));
            if (bCur)
                out.push_back(cur);
        }
        in = std::move(out);
    }
    if (in.size() < 3)
        in.clear();
    return in;
}

std::vector<std::vector<int>> QxGroupContours(const std::vector<std::vector<MetaPoint>>& contours, bool bWinding)
{
    std::vector<int> usable;
    for (int i = 0; i < static_cast<int>(contours.size()); ++i)
        if (contours[i].size() >= 3)
            usable.push_back(i);
    if (usable.empty())
        return {};
    // Past a few hundred contours the search for the ones around each hole
    // would take longer than the file is worth: they are one outline then.
    constexpr size_t kMostSearched = 500;
    // Without the winding rule the contours must stay together, since one outline of several
    // contours is what makes the overlaps holes. The result holds indexes into the contours given;
    // those of fewer than three points appear in no group.
    if (!bWinding || usable.size() == 1 || usable.size() > kMostSearched)
        return {usable};
    std::vector<double> area(contours.size(), 0.0);
    size_t points = 0;
    for (int i : usable) {
        area[i] = SignedArea(contours[i]);
        points += contours[i].size();
    }
    // Each hole is looked for in the outer contours: within a budget of
    // points visited.
    if (static_cast<double>(usable.size()) * static_cast<double>(points) > 2e7)
        return {usable};
    // Sorted by size so that the largest contour comes first. Its turning direction is taken as
    // that of an outer contour, and whatever turns the other way is a hole. The search for the
    // host below needs this order too.
    std::sort(usable.begin(), usable.end(),
              [&](int a, int b) { return std::fabs(area[a]) > std::fabs(area[b]); });
    const bool bPositive = area[usable.front()] >= 0.0;
    std::vector<std::vector<int>> groups;
    std::vector<int> outerOf(contours.size(), -1);
    for (int i : usable) {
        if ((area[i] >= 0.0) == bPositive) {
            outerOf[i] = static_cast<int>(groups.size());
            groups.push_back({i});
            continue;
        }
        // A hole of the smallest outer contour around it (the outer ones
        // come first, larger first, so the last one found is the smallest).
        int host = -1;
        // Outer contours not yet reached in the sorted order still have -1 and are passed over, so
        // a hole can go only to an outline at least as large. Areas of 100, -40 and 10, one within
        // the other, give two groups: the 100 with its hole, and the 10 alone. Just the first
        // point of the hole is tested.
        for (int j : usable)
            if (outerOf[j] >= 0 && Inside(contours[j], contours[i].front()))
                host = outerOf[j];
        // A contour turning like a hole but lying in no outline is still drawn, as a group of its
        // own.
        if (host >= 0)
            groups[host].push_back(i);
        else
            groups.push_back({i});
    }
    return groups;
}

namespace {

// Whether the bounds of any two groups of contours meet.
bool GroupBoundsMeet(const std::vector<std::vector<MetaPoint>>& contours, const std::vector<std::vector<int>>& groups)
{
    // Compares the bounds, not the outlines themselves, and touching counts as meeting. A wrong
    // yes costs the caller a few more shapes, while a wrong no would let one fill cover another's
    // border. Bounds start reversed at infinity, so the first point sets them.
    if (groups.size() < 2)
        return false;
    std::vector<std::array<double, 4>> bounds; // left, top, right, bottom
    for (const std::vector<int>& group : groups) {
        std::array<double, 4> b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (int i : group)
            for (const MetaPoint& p : contours[static_cast<size_t>(i)])
                b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
        bounds.push_back(b);
    }
    for (size_t i = 0; i < bounds.size(); ++i)
        for (size_t j = i + 1; j < bounds.size(); ++j)
            if (bounds[i][0] <= bounds[j][2] && bounds[j][0] <= bounds[i][2] && bounds[i][1] <= bounds[j][3]
                && bounds[j][1] <= bounds[i][3])
                return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Shapes.

CMetafileShapes::CMetafileShapes(CZivMovie& movie, CKeyFrame& frame, int nSmoothing)
    : m_movie(movie), m_frame(frame), m_nSmoothing(nSmoothing)
{
    // Step and fit size by smoothing level: level 2, for example, replaces each 9 points by one
    // curve fitted to 6 of them. Values outside 0 to 3 are taken as the nearest end for these
    // tables.
    static const int kStep[] = {1, 5, 9, 19};
    static const int kFit[] = {1, 3, 6, 7};
    const int level = nSmoothing < 0 ? 0 : (nSmoothing > 3 ? 3 : nSmoothing);
    m_nGroupStep = kStep[level];
    m_nFitPoints = kFit[level];
    m_nFrameShapes = frame.GetShapeCount();
    // Names and levels are counted once: each new shape takes the next.
    CString name;
    // The number is read behind the first character of the default name, so a name such as S12
    // gives 12, and anything unreadable gives 1. Counting on from here saves asking the movie for
    // a name for each new shape.
    m_movie.MakeDefaultShapeName(name);
    m_nNextName = std::max(1, std::atoi(name.GetString() + (name.GetLength() > 0 ? 1 : 0)));
    // Starting at -1 gives level 0 in a movie without shapes. Everything made later therefore lies
    // above what the movie already has.
    int maxLevel = -1;
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
        if (const CShapeParent* p = m_movie.GetShapeParent(i))
            maxLevel = std::max(maxLevel, p->m_nLevel);
    m_nNextLevel = maxLevel + 1;
}

CMetafileShapes::~CMetafileShapes()
{
    // The shapes still in the list belong to this object: it deletes them when no commit has taken
    // them over. Removed shapes left null entries, which delete ignores. The definitions were
    // given to the movie when they were made and are not touched here.
    for (ShapeByFrame* pShape : m_Made)
        delete pShape;
}

bool CMetafileShapes::Room(long long vertices)
{
    // Once refused, everything after is refused too, even a shape that would still fit, so an
    // import stops at a clean point instead of dropping shapes here and there. The vertices are
    // reserved by this call; the shape itself is counted when it is placed. A call with 0 asks
    // about the shape limit and changes no count.
    if (m_bTooMany || m_nFrameShapes + m_nCount >= kMaxShapes || m_nVertices + vertices > kMaxVertices) {
        m_bTooMany = true;
        return false;
    }
    m_nVertices += std::max(0LL, vertices);
    return true;
}

void CMetafileShapes::Place(ShapeByFrame* pShape)
{
    // The order of the list is the drawing order, and the list takes ownership. The exclusive-or
    // step under way notes the shape as well. A shape placed under a clip path joins the open run
    // for that path's mask, except while the mask itself is being made, which would otherwise mask
    // itself.
    pShape->Select();
    m_Made.push_back(pShape);
    ++m_nCount;
    switch (m_XorStep) {
    case XorStep::kFirst: m_XorFirst.push_back(pShape); break;
    case XorStep::kBetween: m_XorBetween.push_back(pShape); break;
    case XorStep::kSecond: m_XorSecond.push_back(pShape); break;
    case XorStep::kNone: break;
    }
    if (!m_bMaking && m_pClipPath) {
        m_pRunPath = m_pClipPath;
        m_Run.push_back(pShape);
    }
}

void CMetafileShapes::SetMix(int mode)
{
    constexpr int kXorPen = 7;
    // Drawing in exclusive-or, then one normal shape, then exclusive-or again is followed as three
    // steps, and leaving the second exclusive-or runs the cut. Setting the same mix again changes
    // nothing, so repeated records do not disturb the steps.
    const bool bXor = mode == kXorPen;
    if (bXor == m_bXor)
        return;
    m_bXor = bXor;
    // If anything but exactly one shape was drawn in between, this is not the second half of the
    // pattern; the step starts again as a first one and the earlier notes are dropped.
    if (bXor && m_XorStep == XorStep::kBetween && m_XorBetween.size() == 1) {
        m_XorStep = XorStep::kSecond;
        m_XorSecond.clear();
    } else if (bXor) {
        m_XorStep = XorStep::kFirst;
        m_XorFirst.clear();
    } else if (m_XorStep == XorStep::kFirst) {
        m_XorStep = XorStep::kBetween;
        m_XorBetween.clear();
    } else if (m_XorStep == XorStep::kSecond) {
        CutXorDrawing();
    }
}

void CMetafileShapes::CutXorDrawing()
{
    // Drawn twice in exclusive-or, a picture cancels itself out, except where black was painted in
    // between: there the second drawing shows alone. So the pattern means the picture cut to the
    // black shape, and it is made here as a mask. The step is set back first, so that shapes made
    // below are not noted as part of the pattern.
    const XorStep step = m_XorStep;
    m_XorStep = XorStep::kNone;
    const std::vector<ShapeByFrame*> first = std::move(m_XorFirst), second = std::move(m_XorSecond);
    m_XorFirst.clear(), m_XorSecond.clear();
    const std::vector<ShapeByFrame*> between = std::move(m_XorBetween);
    m_XorBetween.clear();
    const auto made = [this](ShapeByFrame* pShape) {
        // The noted pointers may belong to shapes removed since, and removal does not clear these
        // notes. They are looked up in the list before they are used. Shapes already under a mask
        // or in a run rule the cut out, as a shape is to stand under one mask here.
        return std::find(m_Made.begin(), m_Made.end(), pShape) != m_Made.end();
    };
    const auto masked = [this](ShapeByFrame* pShape) {
        return std::find(m_Run.begin(), m_Run.end(), pShape) != m_Run.end()
               || std::any_of(m_Masks.begin(), m_Masks.end(), [pShape](const MaskRun& run) {
                      return std::find(run.members.begin(), run.members.end(), pShape) != run.members.end();
                  });
    };
    // When a condition fails the shapes simply stay as they were drawn. Both drawings need the
    // same number of shapes, as the second has to repeat the first.
    if (step != XorStep::kSecond || between.size() != 1 || first.empty() || first.size() != second.size()
        || !std::all_of(first.begin(), first.end(), made) || !std::all_of(second.begin(), second.end(), made)
        || std::any_of(second.begin(), second.end(), masked))
        return;
    // The shape between must be a filled black one, its border black too if it has one. Any other
    // colour would leave something other than the second drawing behind.
    auto* pBlack = dynamic_cast<NSidedByFrame*>(between.front());
    if (!pBlack || !made(pBlack) || masked(pBlack) || !pBlack->IsFilled() || pBlack->GetBodyColor() != RGB(0, 0, 0)
        || (pBlack->GetBorderThickness() > 0 && pBlack->GetBorderColor() != RGB(0, 0, 0))
        || pBlack->GetVertexCount() < 3)
        return;
    // The outline is copied out before the black shape is deleted further down.
    std::vector<QxOutlineVertex> outline;
    for (int i = 0; i < pBlack->GetVertexCount(); ++i) {
        const CVertexByFrame& v = *pBlack->GetVertex(i);
        QxOutlineVertex o;
        o.x = v.GetX(), o.y = v.GetY();
        o.bCurve = v.IsSpline() != FALSE;
        o.cx = o.bCurve ? v.GetXControl() : 0.0f, o.cy = o.bCurve ? v.GetYControl() : 0.0f;
        o.bRestart = v.IsRestart() != FALSE;
        outline.push_back(o);
    }
    // Pending dashes become shapes of their own, and an open run is closed with its own path,
    // before the run is taken over below. Otherwise those shapes would end under this cut's mask,
    // or under none.
    DashPending();
    if (m_pRunPath)
        CloseMaskRun();
    for (ShapeByFrame* pShape : first)
        Remove(pShape);
    Remove(pBlack);
    m_pRunPath = std::make_shared<const std::vector<QxOutlineVertex>>(std::move(outline));
    // The black shape becomes the path, the second drawing the run under it, and closing the run
    // makes the mask. The first drawing is gone by then.
    m_Run = second;
    CloseMaskRun();
}

// Paths are compared as pointers, not by their points: an equal outline in a new object ends the
// run and starts another mask. Passing null ends it as well. The dashes come before the closing,
// since their pieces belong under the path of the shape they replace.
void CMetafileShapes::SetClipPath(std::shared_ptr<const std::vector<QxOutlineVertex>> path)
{
    // The dashes of the shape before under its own path.
    if (path != m_pClipPath)
        DashPending();
    // Under another path from here: the mask of the shapes before goes
    // first, on the level above theirs.
    if (m_pRunPath && m_pRunPath != path)
        CloseMaskRun();
    m_pClipPath = std::move(path);
}

void CMetafileShapes::MaskByRegion(ShapeByFrame* pShape, const MetaRegion& region)
{
    // Accepts nothing but the shape made last, so that the mask can go straight above it. Callers
    // must treat the pointer as possibly gone afterwards: where no rectangle of the region reaches
    // the shape, closing the run removes it.
    if (!pShape || !region.bSet || m_Made.empty() || m_Made.back() != pShape)
        return;
    float l = 0, t = 0, r = 0, b = 0;
    pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const MetaRect box{l - 1.0, t - 1.0, r + 1.0, b + 1.0};
    // A shape that one rectangle holds, with a unit of margin round it, needs no mask. A shape
    // spread over two adjoining rectangles does not pass this test and gets one.
    if (region.Holds(std::vector<MetaPoint>{{box.left, box.top}, {box.right, box.bottom}}))
        return;
    // The rectangles within the bounds, as the contours of one outline.
    std::vector<std::vector<QxOutlineVertex>> contours;
    for (const MetaRect& rect : region.rects) {
        const MetaRect c{std::max(rect.left, box.left), std::max(rect.top, box.top), std::min(rect.right, box.right),
                         std::min(rect.bottom, box.bottom)};
        if (c.left < c.right && c.top < c.bottom)
            contours.push_back(QxCornerOutline({{{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom},
                                                 {c.left, c.bottom}}}));
    }
    std::vector<const std::vector<QxOutlineVertex>*> parts;
    for (const std::vector<QxOutlineVertex>& c : contours)
        parts.push_back(&c);
    // It alone under the mask, which goes right above it.
    if (m_pRunPath)
        CloseMaskRun();
    m_Run.erase(std::remove(m_Run.begin(), m_Run.end(), pShape), m_Run.end());
    // With no rectangle left the outline is empty, which closing the run takes as a path of
    // nothing. One rectangle is used as it is; several are joined as contours of one outline.
    m_pRunPath = std::make_shared<const std::vector<QxOutlineVertex>>(
        parts.size() == 1 ? *parts.front() : (parts.empty() ? std::vector<QxOutlineVertex>() : JoinContours(parts)));
    m_Run = {pShape};
    CloseMaskRun();
}

// Counts what the outline comes to once its curves are drawn as lines, and keeps 16 points in
// reserve. Ten curves and five corners count as 165, and 181 must lie under the limit.
bool CMetafileShapes::FitsOneShape(const std::vector<QxOutlineVertex>& outline)
{
    // A curve is followed by at most 16 lines.
    long long points = 0;
    for (const QxOutlineVertex& v : outline)
        points += v.bCurve ? 16 : 1;
    return points + 16 < kMaxOutlinePoints;
}

bool CMetafileShapes::MaskOne(ShapeByFrame* pShape, const std::vector<QxOutlineVertex>& outline, int level)
{
    const auto it = std::find(m_Made.begin(), m_Made.end(), pShape);
    if (!pShape || it == m_Made.end() || outline.size() < 3)
        return false;
    // Too large for one mask: tried in parts first. If that fails too, the shape stays unmasked
    // and the flag remembers it.
    if (!FitsOneShape(outline)) {
        if (MaskInParts({pShape}, outline))
            return true;
        m_bMasksTooLarge = true;
        return false;
    }
    if (!Room(static_cast<long long>(outline.size()) + 1))
        return false;
    // The position is kept as an index, since inserting into the list invalidates the iterator.
    // The mask goes right behind its shape and on the level the caller gives, without the usual
    // placing, which would put it at the end and draw it into an open run.
    const size_t at = static_cast<size_t>(it - m_Made.begin());
    CString name;
    name.Format("S%d", m_nNextName++);
    auto* pDef = new NSidedShape(name, TRUE);
    pDef->SetLevel(level);
    m_movie.AddShapeParent(pDef);
    auto* pMask = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), TRUE);
    AddOutline(*pMask, outline);
    pMask->Select();
    m_Made.insert(m_Made.begin() + static_cast<std::ptrdiff_t>(at) + 1, pMask);
    ++m_nCount;
    // The shape leaves whatever run or mask it stood under before. A mask left without members
    // this way is removed at the commit.
    m_Run.erase(std::remove(m_Run.begin(), m_Run.end(), pShape), m_Run.end());
    for (MaskRun& run : m_Masks)
        run.members.erase(std::remove(run.members.begin(), run.members.end(), pShape), run.members.end());
    pDef->SetIsMask(1);
    pDef->SetMaskDepth(1);
    m_Masks.push_back({pMask, {pShape}});
    return true;
}

void CMetafileShapes::CloseMaskRun()
{
    // Path and members are taken out and the open run is reset before anything else, because
    // making the mask goes through the same code that fills runs. The local pointer keeps the
    // outline alive meanwhile.
    const std::shared_ptr<const std::vector<QxOutlineVertex>> path = m_pRunPath;
    std::vector<ShapeByFrame*> members = std::move(m_Run);
    m_Run.clear();
    m_pRunPath = nullptr;
    if (!path || members.empty())
        return;
    if (path->size() < 3) {
        // A path of nothing: nothing under it shows.
        for (ShapeByFrame* pShape : members)
            Remove(pShape);
        return;
    }
    // An area that reaches out to the whole surface (what the union or
    // either-but-not-both of clips leaves) masks within the shapes' own
    // bounds.
    // So does one of more points than a shape holds; what is still too
    // large is left to the region's bounds.
    constexpr double kFar = 1e6;
    std::vector<QxOutlineVertex> cut;
    const bool bFar = std::any_of(path->begin(), path->end(), [](const QxOutlineVertex& v) {
        return std::fabs(v.x) > kFar || std::fabs(v.y) > kFar || std::fabs(v.cx) > kFar || std::fabs(v.cy) > kFar;
    });
    // The cut is made to the joint bounds of the members, widened by a unit and the border
    // thickness, so that borders stay visible. The box starts reversed, so the first member sets
    // it. For a closed outline the cut gives at most one outline, and the first is therefore all
    // of it.
    if (bFar || !FitsOneShape(*path)) {
        MetaClip box;
        box.bSet = true;
        box.left = box.top = kFar;
        box.right = box.bottom = -kFar;
        for (ShapeByFrame* pShape : members) {
            float l = 0, t = 0, r = 0, b = 0;
            pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            const double margin = 1.0 + std::max(0, pShape->GetBorderThickness());
            box.left = std::min(box.left, l - margin), box.top = std::min(box.top, t - margin);
            box.right = std::max(box.right, r + margin), box.bottom = std::max(box.bottom, b + margin);
        }
        std::vector<std::vector<QxOutlineVertex>> parts = QxClipOutline(*path, true, box);
        // Nothing of the path reaches the members, so none of them would show; they are removed
        // rather than left unmasked.
        if (parts.empty() || parts.front().size() < 3) {
            for (ShapeByFrame* pShape : members)
                Remove(pShape);
            return;
        }
        cut = std::move(parts.front());
    }
    const std::vector<QxOutlineVertex>& outline = cut.empty() ? *path : cut;
    if (!FitsOneShape(outline)) {
        if (!MaskInParts(members, outline))
            m_bMasksTooLarge = true;
        return;
    }
    // The mark keeps the mask out of the very run it is to cover. When the limits refuse a new
    // shape the members stay without a mask.
    m_bMaking = true;
    NSidedByFrame* pMask = Room(static_cast<long long>(outline.size()))
                               ? NewShape(TRUE, RGB(0, 0, 0), 0, RGB(0, 0, 0), TRUE)
                               : nullptr;
    m_bMaking = false;
    if (!pMask)
        return;
    AddOutline(*pMask, outline);
    CShapeParent* pDef = pMask->GetParentShape();
    // A mask as the mask command makes one: it shows its masking where
    // the movie plays; on the canvas once the import has placed it.
    pDef->SetIsMask(1);
    // The depth counts the members below the mask, which has just taken the next higher level. It
    // is read before the list is moved away in the next step, and corrected at the commit if
    // members have gone by then.
    pDef->SetMaskDepth(static_cast<int>(members.size()));
    m_Masks.push_back({pMask, std::move(members)});
}

NSidedByFrame* CMetafileShapes::NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled)
{
    // Dashes of the shape before are made first: their pieces take the next levels and so lie
    // directly above it, below the new shape. The pieces come through this method as well; that
    // ends at once, because the pending shape is cleared before they are made.
    DashPending();
    if (!Room(0))
        return nullptr;
    CString name;
    name.Format("S%d", m_nNextName++);
    auto* pDef = new NSidedShape(name, bClosed);
    pDef->SetLevel(m_nNextLevel++);
    m_movie.AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, body, thickness, border, bFilled);
    Place(pShape);
    // The dashes are fetched now, with the pen of this moment, but applied later: the caller adds
    // the vertices after this returns, and dashing needs the whole outline. A piece of a dash is
    // made with thickness 0 and so asks for no dashes itself.
    if (thickness > 0 && m_DashSource) {
        m_PendingDashes = m_DashSource();
        if (!m_PendingDashes.empty())
            m_pDashed = pShape;
    }
    return pShape;
}

bool CMetafileShapes::JoinLine(const std::vector<MetaPoint>& points)
{
    // Only onto the shape made last, of a pen that draws whole lines.
    NSidedByFrame* pRun = m_pLineRun;
    if (!pRun || points.size() < 2 || m_Made.empty() || m_Made.back() != pRun || pRun->GetVertexCount() == 0
        || (m_DashSource && !m_DashSource().empty()))
        return false;
    const CVertexByFrame* pEnd = pRun->GetVertex(pRun->GetVertexCount() - 1);
    // The end is compared in single precision, as the vertices store it, so the test is exact.
    // When the line goes on, its first point is left out as a repeat; otherwise it is added with a
    // restart mark and begins a new contour within the same shape.
    const bool bGoesOn = pEnd->GetX() == static_cast<float>(points[0].x) && pEnd->GetY() == static_cast<float>(points[0].y);
    const size_t first = bGoesOn ? 1 : 0;
    const long long added = static_cast<long long>(points.size() - first);
    // Refusing here does not mark the import as too large: the caller may still make a shape of
    // its own, which asks for room in the usual way.
    if (pRun->GetVertexCount() + added > kMostRunVertices || m_nVertices + added > kMaxVertices)
        return false;
    m_nVertices += added;
    for (size_t i = first; i < points.size(); ++i)
        pRun->AddLineVertex(static_cast<float>(points[i].x), static_cast<float>(points[i].y), i == 0 ? 1 : 0);
    return true;
}

void QxSetPenDashes(MetaObject& pen, unsigned int style, bool bCosmetic, bool bExtended, double width)
{
    // The GDI's patterns: a cosmetic pen's in pixels, a geometric one's in
    // its widths. A pen that is not an extended one is dashed only as
    // wide as one pixel: a wider one draws whole lines.
    static const std::vector<double> kCosmetic[4] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    static const std::vector<double> kGeometric[4] = {{3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
    // Cleared first, so a solid style or one outside 1 to 4 leaves the pen drawing whole lines.
    pen.dashes.clear();
    pen.bDeviceDashes = false;
    if (style < 1 || style > 4 || (!bExtended && width > 1.0))
        return;
    if (bCosmetic || width <= 1.0) {
        pen.dashes = kCosmetic[style - 1];
        pen.bDeviceDashes = true;
        return;
    }
    // Lengths of a geometric pen grow with its width: style 1 at width 5 gives 15 on and 5 off.
    // They are not marked as device lengths, unlike the fixed patterns above.
    for (double d : kGeometric[style - 1])
        pen.dashes.push_back(d * width);
}

void CMetafileShapes::DashPending()
{
    // Cleared before any work, since the pieces made below come back here through the making of
    // new shapes. The shape may have been removed in the meantime and is therefore looked up in
    // the list before it is touched.
    NSidedByFrame* pShape = m_pDashed;
    m_pDashed = nullptr;
    if (!pShape || std::find(m_Made.begin(), m_Made.end(), pShape) == m_Made.end()
        || pShape->GetBorderThickness() <= 0 || pShape->GetVertexCount() < 2)
        return;
    // The outline as a path: each contour from its first vertex, a closed
    // shape's back to it (the first vertex's curve closing it).
    std::vector<EpsPathElement> path;
    const bool bClosed = pShape->IsClosed() != FALSE;
    const int count = pShape->GetVertexCount();
    // The path handed to the dashing knows cubics, so a vertex with one control point becomes a
    // cubic whose controls lie two thirds of the way from each end towards it. From (0,0) by (3,6)
    // to (6,0) they are (2,4) and (4,4), and the curve is the same.
    auto segmentTo = [&path](const CVertexByFrame& v, double fromX, double fromY) {
        EpsPathElement e;
        if (v.IsSpline()) {
            // The quadratic segment as the cubic of the same curve.
            const double qx = v.GetXControl(), qy = v.GetYControl();
            e.op = 'C';
            e.p[0] = fromX + 2.0 / 3.0 * (qx - fromX), e.p[1] = fromY + 2.0 / 3.0 * (qy - fromY);
            e.p[2] = v.GetX() + 2.0 / 3.0 * (qx - v.GetX()), e.p[3] = v.GetY() + 2.0 / 3.0 * (qy - v.GetY());
            e.p[4] = v.GetX(), e.p[5] = v.GetY();
        } else {
            e.op = 'L';
            e.p[0] = v.GetX(), e.p[1] = v.GetY();
        }
        path.push_back(e);
    };
    // One round for each contour: it ends before the next vertex marked as a restart. In a closed
    // shape the first vertex may itself be a curve; it then describes the closing side, which is
    // why the last step goes back to it.
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && !pShape->GetVertex(end)->IsRestart())
            ++end;
        const CVertexByFrame& start = *pShape->GetVertex(first);
        EpsPathElement m;
        m.p[0] = start.GetX(), m.p[1] = start.GetY();
        path.push_back(m);
        for (int i = first + 1; i < end; ++i)
            segmentTo(*pShape->GetVertex(i), pShape->GetVertex(i - 1)->GetX(), pShape->GetVertex(i - 1)->GetY());
        if (bClosed && end - first > 1)
            segmentTo(start, pShape->GetVertex(end - 1)->GetX(), pShape->GetVertex(end - 1)->GetY());
        first = end;
    }
    EpsDash dash;
    dash.lengths = m_PendingDashes;
    // The pattern's period, and the outline's length along it.
    double period = 0;
    for (double d : dash.lengths)
        period += d;
    // With an odd number of lengths, dashes and gaps swap at the second pass, and the pattern
    // repeats only after two: a single length of 3 has a period of 6.
    if (dash.lengths.size() % 2)
        period *= 2;
    double length = 0;
    MetaPoint from{0, 0};
    for (const EpsPathElement& e : path) {
        if (e.op == 'L') {
            length += std::hypot(e.p[0] - from.x, e.p[1] - from.y);
        } else if (e.op == 'C') {
            // A curve's length is taken along the straight lines between its vertices, which is
            // enough for the phase carried to the next line. The current point then moves to the
            // end of the element, found behind the two control points of a cubic.
            std::vector<QxOutlineVertex> flat;
            QxCubicVertices(from, {e.p[0], e.p[1]}, {e.p[2], e.p[3]}, {e.p[4], e.p[5]}, flat);
            MetaPoint at = from;
            for (const QxOutlineVertex& v : flat) {
                length += std::hypot(v.x - at.x, v.y - at.y);
                at = {v.x, v.y};
            }
        }
        const int n = e.op == 'C' ? 4 : 0;
        from = {e.p[n], e.p[n + 1]};
    }
    const CVertexByFrame& first = *pShape->GetVertex(0);
    const CVertexByFrame& last = *pShape->GetVertex(count - 1);
    // Lines drawn in several records go on with their pattern when the next open shape starts
    // where the last ended, with the same pattern, colour and thickness. With lengths of 18 and 6
    // the period is 24, so a line of 100 leaves a phase of 4 for the next. Resetting the carry
    // each time means a shape that does not join ends it, and a closed one neither takes nor
    // leaves a phase.
    const DashCarry carry = m_DashCarry;
    m_DashCarry = {};
    if (!bClosed && carry.bSet && carry.pattern == dash.lengths && carry.border == pShape->GetBorderColor()
        && carry.thickness == pShape->GetBorderThickness() && std::fabs(first.GetX() - carry.x) < 0.01f
        && std::fabs(first.GetY() - carry.y) < 0.01f)
        dash.offset = carry.phase;
    if (!bClosed && period > 0 && std::isfinite(length))
        m_DashCarry = {true, last.GetX(), last.GetY(), dash.lengths, pShape->GetBorderColor(),
                       pShape->GetBorderThickness(), std::fmod(dash.offset + length, period)};
    // Up to this point the shape is unchanged. When it cannot be dashed, or the pieces would pass
    // the total allowed, it keeps its border as a whole line.
    if (!QxDashEpsPath(path, dash))
        return;
    size_t pieces = 0;
    for (const EpsPathElement& e : path)
        pieces += e.op == 'M' ? 1 : 0;
    if (m_nDashPieces + pieces > kEpsMostDashPiecesInAll)
        return;
    m_nDashPieces += pieces;
    const int thickness = pShape->GetBorderThickness();
    const COLORREF border = pShape->GetBorderColor();
    // From here the pieces draw the border, and the shape keeps its fill alone. Thickness and
    // colour were read before this, as the pieces need them.
    pShape->SetBorderThickness(0);
    const BOOL bFills = pShape->IsFilled();
    std::vector<QxOutlineVertex> piece;
    MetaPoint at{0, 0};
    const auto makePiece = [&]() {
        // A piece needs two vertices to be a line. It is made with no thickness and given its
        // thickness afterwards: with one from the start it would be registered for dashing itself.
        if (piece.size() >= 2 && Room(static_cast<long long>(piece.size())))
            if (NSidedByFrame* pLine = NewShape(FALSE, RGB(255, 255, 255), 0, border, FALSE)) {
                pLine->SetBorderThickness(thickness);
                AddOutline(*pLine, piece);
            }
        piece.clear();
    };
    for (const EpsPathElement& e : path) {
        if (e.op == 'M') {
            makePiece();
            at = {e.p[0], e.p[1]};
            QxOutlineVertex v;
            v.x = static_cast<float>(at.x), v.y = static_cast<float>(at.y);
            piece.push_back(v);
        } else if (e.op == 'L') {
            at = {e.p[0], e.p[1]};
            QxOutlineVertex v;
            v.x = static_cast<float>(at.x), v.y = static_cast<float>(at.y);
            piece.push_back(v);
        } else if (e.op == 'C') {
            const MetaPoint end{e.p[4], e.p[5]};
            QxCubicVertices(at, {e.p[0], e.p[1]}, {e.p[2], e.p[3]}, end, piece);
            at = end;
        }
    }
    // A piece is finished by the start of the next one, so the last needs this call.
    makePiece();
    // Left out at FinishDashes: the importer may still hold it.
    if (!bFills)
        m_Hollow.push_back(pShape);
}

void CMetafileShapes::Remove(ShapeByFrame* pShape)
{
    // Deletes the shape and takes it out of the places that would still use it: the line run, the
    // open run, the members of the masks, the hollow shapes and the pending dashes. The notes of
    // the exclusive-or steps and a mask's own pointer are not among them, so the code using those
    // looks the shape up or clears the pointer itself.
    if (pShape == m_pLineRun)
        m_pLineRun = nullptr;
    const auto it = std::find(m_Made.begin(), m_Made.end(), pShape);
    if (it == m_Made.end() || !pShape)
        return;
    m_Run.erase(std::remove(m_Run.begin(), m_Run.end(), pShape), m_Run.end());
    for (MaskRun& run : m_Masks)
        run.members.erase(std::remove(run.members.begin(), run.members.end(), pShape), run.members.end());
    *it = nullptr;
    // The entry has become null instead of being erased, which keeps the positions of the others,
    // so loops over the list must expect null. The count goes down, while the vertices reserved
    // for the shape stay spent.
    --m_nCount;
    m_Hollow.erase(std::remove(m_Hollow.begin(), m_Hollow.end(), pShape), m_Hollow.end());
    if (m_pDashed == pShape)
        m_pDashed = nullptr;
    delete pShape;
}

void CMetafileShapes::FinishDashes()
{
    DashPending();
    // The list is moved out first because removing a shape also erases it from that list, which
    // must not happen while it is being walked. These shapes had no fill, so with their border
    // turned into pieces nothing of them is left to draw.
    const std::vector<NSidedByFrame*> hollow = std::move(m_Hollow);
    m_Hollow.clear();
    for (NSidedByFrame* pShape : hollow)
        Remove(pShape);
}

void CMetafileShapes::Commit()
{
    // The order matters. A drawing that ends in its second exclusive-or step is cut as if the mix
    // had been set back; dashes then become shapes while the clip path still stands; and just then
    // is the last run closed, so that the pieces lie under its mask too.
    if (m_XorStep == XorStep::kSecond)
        CutXorDrawing();
    FinishDashes();
    CloseMaskRun();
    // Each mask covers the shapes of its run that are left.
    for (MaskRun& run : m_Masks) {
        // A mask whose members have gone would cover nothing or something else. Its pointer is
        // cleared before it is deleted, so that the entry holds nothing stale.
        if (run.members.empty()) {
            NSidedByFrame* pMask = run.pMask;
            run.pMask = nullptr;
            Remove(pMask);
            continue;
        }
        CShapeParent* pDef = run.pMask->GetParentShape();
        pDef->SetMaskDepth(static_cast<int>(run.members.size()));
        // The shapes under the mask are linked to it, so that the canvas
        // shows them masked; nothing else of the key frame is touched.
        int floor = pDef->GetLevel();
        // The lowest level among the mask and its members, handed over with the mask's own level,
        // tells how far down the link may reach.
        for (ShapeByFrame* pShape : run.members)
            if (pShape->GetParentShape())
                floor = std::min(floor, pShape->GetParentShape()->GetLevel());
        for (ShapeByFrame* pShape : run.members)
            pShape->AttachUnderMask(run.pMask, pDef->GetLevel(), floor);
    }
    m_Masks.clear();
    std::vector<ShapeByFrame*> shapes;
    shapes.reserve(m_Made.size());
    for (ShapeByFrame* pShape : m_Made)
        if (pShape)
            shapes.push_back(pShape);
    m_Made.clear();
    m_nCount = 0;
    // The list was emptied before this, so ownership passes here: shapes the frame takes are its
    // own, and those it hands back as refused are deleted. The destructor then finds nothing to
    // delete twice.
    for (ShapeByFrame* pRefused : m_frame.AddDistinctShapes(shapes))
        delete pRefused;
}

void CMetafileShapes::AddOutline(NSidedByFrame& shape, const std::vector<QxOutlineVertex>& vertices)
{
    AddVertices(shape, vertices);
}

std::vector<QxOutlineVertex> CMetafileShapes::JoinContours(
    const std::vector<const std::vector<QxOutlineVertex>*>& figures)
{
    std::vector<QxOutlineVertex> all;
    for (const std::vector<QxOutlineVertex>* pFigure : figures) {
        if (pFigure->empty())
            continue;
        // A figure starts at its first corner; one that begins with a curve
        // starts where it ends.
        QxOutlineVertex start = pFigure->front().bCurve ? pFigure->back() : pFigure->front();
        start.bCurve = false;
        start.cx = start.cy = 0.0f;
        start.bRestart = true;
        all.push_back(start);
        all.insert(all.end(), pFigure->begin() + (pFigure->front().bCurve ? 0 : 1), pFigure->end());
        // The closing corner is added unless the figure ends exactly on its start. A restart at
        // the end, as with a figure of one point, does not count as closed.
        if (all.back().x != start.x || all.back().y != start.y || all.back().bRestart) {
            QxOutlineVertex close = start;
            close.bRestart = false;
            all.push_back(close);
        }
    }
    return all;
}

void CMetafileShapes::AddCubic(NSidedByFrame& shape, MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3)
{
    std::vector<QxOutlineVertex> vertices;
    CubicVertices(p0, p1, p2, p3, vertices);
    for (const QxOutlineVertex& v : vertices)
        shape.AddCurveVertex(v.x, v.y, v.cx, v.cy, 0);
}

std::vector<QxOutlineVertex> CMetafileShapes::OutlineOf(const std::vector<MetaPoint>& points, BOOL bAllTail) const
{
    std::vector<QxOutlineVertex> out;
    const int n = static_cast<int>(points.size());
    const int g = m_nGroupStep;
    const int whole = (n / g) * g;
    // Few points or a cornered outline stay as they are, since a fit would round the corners off.
    // The number of groups is tested before the smoothness, which also keeps an empty outline out
    // of that test.
    if (m_nSmoothing == 0 || n / g < 5 || !IsSmoothOutline(points)) {
        for (const MetaPoint& p : points)
            out.push_back(Corner(p));
        return out;
    }
    std::vector<BezierPoint> samples;
    int j = 0;
    for (int i = 0; i < whole; ++i, ++j) {
        // The counter runs within the group, and the sample lists end on its last point. Once
        // enough samples are there, the curve is fitted and the counter set to -1, so that the
        // loop's step brings it to 0 for the first point of the next group.
        if (IsSampled(m_nSmoothing, j))
            samples.push_back({points[i].x, points[i].y});
        if (static_cast<int>(samples.size()) < m_nFitPoints)
            continue;
        CCubicBezier fit;
        fit.FitCurve(samples.data(), static_cast<int>(samples.size()), 4.0);
        out.push_back(CubicVertex({fit.x0, fit.y0}, {fit.x1, fit.y1}, {fit.x2, fit.y2}, {fit.x3, fit.y3}));
        samples.clear();
        j = -1;
    }
    // Up to four points left over are dropped; the closing of the shape bridges them. With 50
    // points in groups of 9, five are left, from 45 on: they become corners, or point 47 alone
    // stands for them. Groups of 5 leave at most four, so there the tail is always dropped.
    if (n == whole + 1 || whole + 3 >= n - 1)
        return out;
    if (bAllTail) {
        for (int i = whole; i < n; ++i)
            out.push_back(Corner(points[i]));
    } else {
        out.push_back(Corner(points[(whole + n - 1) / 2]));
    }
    return out;
}

void CMetafileShapes::AddPolygonOutline(NSidedByFrame& shape, const std::vector<MetaPoint>& points,
                                        BOOL bAllTail) const
{
    AddVertices(shape, OutlineOf(points, bAllTail));
}

void CMetafileShapes::AddContours(NSidedByFrame& shape,
                                  const std::vector<const std::vector<MetaPoint>*>& contours) const
{
    if (contours.size() == 1) {
        AddPolygonOutline(shape, *contours.front(), TRUE);
        return;
    }
    std::vector<QxOutlineVertex> all;
    for (const std::vector<MetaPoint>* pPoints : contours) {
        if (pPoints->empty())
            continue;
        const MetaPoint& start = pPoints->front();
        std::vector<QxOutlineVertex> outline = OutlineOf(*pPoints, TRUE);
        // A curve vertex tells just where it ends, so each contour begins with a corner at its
        // first point, marked as a restart. If the outline begins with that very corner, it is
        // skipped there to avoid a double point.
        all.push_back(Corner(start, true));
        size_t first = 0;
        if (!outline.empty() && !outline.front().bCurve && outline.front().x == static_cast<float>(start.x)
            && outline.front().y == static_cast<float>(start.y))
            first = 1;
        all.insert(all.end(), outline.begin() + static_cast<std::ptrdiff_t>(first), outline.end());
        // Each contour is led back to its start before the next begins, so that the shape sees
        // closed contours and fills the inner ones as holes.
        const QxOutlineVertex& last = all.back();
        if (last.x != static_cast<float>(start.x) || last.y != static_cast<float>(start.y) || all.size() == 1)
            all.push_back(Corner(start));
    }
    AddVertices(shape, all);
}

void CMetafileShapes::AddPolyPolygon(const std::vector<std::vector<MetaPoint>>& polygons, bool bWinding,
                                     COLORREF body, int thickness, COLORREF border, BOOL bFilled,
                                     std::vector<NSidedByFrame*>* pMade)
{
    const std::vector<std::vector<int>> groups = QxGroupContours(polygons, bWinding);
    // Every outline of a poly-polygon is drawn over all of its fill. Where
    // the bounds of two groups meet, a later group's fill would cover the
    // outline of the one before: there all the groups are filled first and
    // outlined after, each outline a shape of its own.
    const bool bFillFirst = bFilled && thickness != 0 && GroupBoundsMeet(polygons, groups);
    for (int pass = 0; pass < (bFillFirst ? 2 : 1); ++pass)
        for (const std::vector<int>& group : groups) {
            // Two more for each contour: its starting and its closing corner. When the limit is
            // reached, the groups made so far stay and the rest is left out.
            long long vertices = 0;
            std::vector<const std::vector<MetaPoint>*> contours;
            for (int i : group) {
                contours.push_back(&polygons[static_cast<size_t>(i)]);
                vertices += static_cast<long long>(polygons[static_cast<size_t>(i)].size()) + 2;
            }
            if (!Room(vertices))
                return;
            NSidedByFrame* pShape = nullptr;
            if (!bFillFirst)
                pShape = NewShape(TRUE, body, thickness, border, bFilled);
            else if (pass == 0)
                pShape = NewShape(TRUE, body, 0, border, TRUE); // the fill alone
            else
                pShape = NewShape(TRUE, body, thickness, border, FALSE); // the border alone
            if (!pShape)
                return;
            AddContours(*pShape, contours);
            // With fills first, a group appears twice in the caller's list: all the fills in order
            // of the groups, then all the borders.
            if (pMade)
                pMade->push_back(pShape);
        }
}

ShapeByFrame* CMetafileShapes::AddText(const std::string& utf8, double x, double y, double em,
                                       const MetaObject& font, COLORREF color, int nAlign, double drop)
{
    CZivProject* pProject = m_movie.GetDocument();
    // Text of blanks alone draws nothing and makes no shape. The same position serves further
    // down, where the label is cut from the first visible character.
    const size_t firstInk = utf8.find_first_not_of(" \t\r\n");
    if (!pProject || firstInk == std::string::npos || !(em > 0.0) || !std::isfinite(x) || !std::isfinite(y))
        return nullptr;
    if (!Room(static_cast<long long>(utf8.size())))
        return nullptr;
    const CString face(font.face.empty() ? "Arial" : font.face.c_str());
    const BOOL bItalic = font.italic ? TRUE : FALSE;
    const int weight = font.weight > 0 ? font.weight : 400;
    LOGFONT logFont{};
    logFont.lfWeight = weight;
    logFont.lfItalic = static_cast<BYTE>(bItalic);
    std::strncpy(logFont.lfFaceName, face.GetString(), sizeof logFont.lfFaceName - 1);
    // A text's size is the face's line height; the metafile gives the em.
    LOGFONT probe = logFont;
    // A negative height asks the system for an em of that size, so the line height measured,
    // divided by 1000, is the factor wanted. A face of 1150 makes an em of 20 a size of 23. If
    // nothing can be measured, 1.15 is taken.
    probe.lfHeight = -1000;
    const int lineHeight = QxMeasureLineHeight(probe);
    const double perEm = lineHeight > 0 ? lineHeight / 1000.0 : 1.15;
    const int size = std::clamp(static_cast<int>(em * perEm + 0.5), 1, 5000);
    // A font the project already has is used again, so that texts of one face, weight and slant
    // share it.
    CShapeFont* pFont = pProject->FindFont(face, weight, bItalic, 0, 0, FALSE, 0);
    if (!pFont) {
        pFont = new CShapeFont(face, weight, bItalic, 0, 0);
        pProject->AddFont(pFont);
    }
    const CString content(utf8.c_str());
    QxCreateGlyphs(QxProjectFileOf(pProject), logFont, pFont, content, FALSE);
    auto* pText = new CShapeText;
    pText->SetContents(CString(utf8.substr(firstInk, 12).c_str()), content, pFont, size, 0);
    // Aligned to the right or the centre of the reference point.
    const double advance = pText->GetTextAdvanceWidth();
    double along = 0.0;
    // Centred has both bits set and right-aligned just one of them, so the test for both must come
    // first; in the other order centred text would be moved by its whole width.
    if ((nAlign & 6) == 6)
        along = -advance / 2.0;
    else if (nAlign & 2)
        along = -advance;
    // The base line's angle, counterclockwise as the screen shows it (y
    // counts downwards).
    const int tenths = font.escapement != 0 ? font.escapement : font.orientation;
    const double angle = std::fmod(static_cast<double>(tenths), 3600.0) / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Moves the reference point along the base line by the alignment and across it by the drop. At
    // 90 degrees a centred text of advance 100 has -50 along, so y grows by 50: it starts below
    // the point and runs up through it.
    x += along * c + drop * s;
    y += drop * c - along * s;
    pText->SetLevel(m_nNextLevel++);
    m_movie.AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, color, 1, color, 1);
    // Whole turns are left unrotated, as their remainder is zero. The sign of the skews follows y
    // counting downwards.
    if (tenths % 3600 != 0) {
        pShape->SetScaleX(static_cast<float>(c));
        pShape->SetScaleY(static_cast<float>(c));
        pShape->SetRotateSkew0(static_cast<float>(-s));
        pShape->SetRotateSkew1(static_cast<float>(s));
    }
    pShape->SetXTranslate(static_cast<float>(std::clamp(x, -100000.0, 100000.0)));
    pShape->SetYTranslate(static_cast<float>(std::clamp(y, -100000.0, 100000.0)));
    Place(pShape);
    return pShape;
}

void CMetafileShapes::AddCircle(NSidedByFrame& shape, double cx, double cy, double r,
                                const std::function<MetaPoint(MetaPoint)>& map)
{
    const double angle = 22.5 * 3.1415926535 / 180.0;
    // Eight curves of an eighth of a turn each. The control point lies where the tangents of both
    // ends meet, at the radius divided by the cosine of 22.5 degrees: 108.2 for a radius of 100.
    // The first vertex is the top, and its curve comes from the last vertex, so the shape has to
    // be a closed one.
    const double R = 1.082 * r;
    const double a = R * std::sin(angle);
    const double b = R * std::cos(angle);
    const double m = 0.7071068 * r;
    const double vertices[8][4] = {
        {cx, cy - r, cx - a, cy - b}, {cx + m, cy - m, cx + a, cy - b}, {cx + r, cy, cx + b, cy - a},
        {cx + m, cy + m, cx + b, cy + a}, {cx, cy + r, cx + a, cy + b}, {cx - m, cy + m, cx - a, cy + b},
        {cx - r, cy, cx - b, cy + a},     {cx - m, cy - m, cx - b, cy - a},
    };
    for (const auto& v : vertices) {
        MetaPoint anchor{v[0], v[1]};
        MetaPoint control{v[2], v[3]};
        // Both points go through the map, so a linear mapping with unequal scales gives the
        // ellipse that belongs to it. An empty map leaves the circle as it is.
        if (map) {
            anchor = map(anchor);
            control = map(control);
        }
        shape.AddCurveVertex(static_cast<float>(anchor.x), static_cast<float>(anchor.y),
                             static_cast<float>(control.x), static_cast<float>(control.y), 0);
    }
}

const MetaObject* QxMetaObjectOf(const std::vector<MetaObject>& table, int index, int kind)
{
    // An index out of range and an entry of another kind both give null, so a record that names a
    // brush where a pen is due selects nothing. The pointer leads into the table and does not
    // outlive a change of its size.
    if (index < 0 || static_cast<size_t>(index) >= table.size() || table[index].kind != kind)
        return nullptr;
    return &table[index];
}

void MetaSelected::Select(const MetaObject& o)
{
    // The object is copied, so what is selected stays as it was when the table entry is deleted or
    // replaced later. Kinds without a place of their own are ignored.
    std::shared_ptr<const MetaObject>* pPlace = o.kind == 1 ? &pen : o.kind == 2 ? &brush : o.kind == 6 ? &font : nullptr;
    if (pPlace)
        *pPlace = std::make_shared<const MetaObject>(o);
}

COLORREF QxMetaObjectColor(const MetaObject* pObject)
{
    return pObject ? RGB(pObject->red & 0xFF, pObject->green & 0xFF, pObject->blue & 0xFF) : RGB(0, 0, 0);
}

BOOL QxReadWholeFile(const CString& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in;
    if (!SafeFile::OpenInput(path, in))
        return FALSE;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string QxUtf8OfUtf16(const uint16_t* units, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        unsigned int c = units[i];
        if (c == 0)
            break;
        // A pair of surrogates makes one character: D83D with DE00 gives 0x10000 + 0xF400 + 0x200,
        // that is 0x1F600, and the second unit is skipped. Half a pair becomes the replacement
        // character. Text ends at a zero unit, even before the count is reached.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string QxUtf8OfLatin1(const char* bytes, size_t count)
{
    // The code page's letters between 0x80 and 0x9F that Latin-1 lacks.
    static const uint16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x2026, 0x2020, 0x2021, 0x02C6,
                                     0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const unsigned int c = static_cast<unsigned char>(bytes[i]);
        if (c == 0)
            break;
        // Bytes outside the table are their own code point: 0xE9 goes through as it is, while 0x80
        // is looked up and gives the euro sign. The byte was made unsigned before this, as a
        // negative index would miss the table.
        AppendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    }
    return out;
}

namespace {

// The system's default palette: the 20 colours every display has.
const COLORREF kDefaultPalette[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};


// The poly-Bezier of the ellipse about (cx, cy) with radii rx, ry from
// parameter angle t0 over sweep (radians; positive counterclockwise with y
// downwards), in segments of at most an eighth of a turn, as the ellipses
// of the importers have them: one control point each stays within a
// tenth of a percent of the ellipse.
std::vector<MetaPoint> EllipseBeziers(double cx, double cy, double rx, double ry, double t0, double sweep)
{
    // The small amount taken off keeps a sweep that is a hair over a whole number of eighths
    // through rounding from getting one segment more: a quarter turn gives two, not three. The
    // result has three points for each segment and one to start with.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 4.0) - 1e-9)));
    const double step = sweep / segments;
    // The usual length of the handles for an arc, as a part of the derivative at its ends. A
    // negative sweep makes it negative as well, which turns the handles the right way for a
    // clockwise arc.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    const auto at = [&](double t) { return MetaPoint{cx + rx * std::cos(t), cy - ry * std::sin(t)}; };
    // The derivative of the point by t.
    const auto slope = [&](double t) { return MetaPoint{-rx * std::sin(t), -ry * std::cos(t)}; };
    std::vector<MetaPoint> out{at(t0)};
    for (int i = 0; i < segments; ++i) {
        const double a = t0 + step * i, b = a + step;
        const MetaPoint p0 = at(a), p3 = at(b), d0 = slope(a), d3 = slope(b);
        out.push_back({p0.x + k * d0.x, p0.y + k * d0.y});
        out.push_back({p3.x - k * d3.x, p3.y - k * d3.y});
        out.push_back(p3);
    }
    return out;
}

bool InsideClip(const MetaClip& clip, double x, double y)
{
    return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

// The anchors of the outline's contours, each curve followed by short lines.
std::vector<std::vector<MetaPoint>> FlattenContours(const std::vector<QxOutlineVertex>& vertices, bool bClosed)
{
    std::vector<std::vector<MetaPoint>> contours;
    size_t first = 0;
    // Runs one step past the end so that the last contour is closed like the others. An empty
    // outline gives one contour without points.
    for (size_t i = 0; i <= vertices.size(); ++i) {
        if (i < vertices.size() && (i == first || !vertices[i].bRestart))
            continue;
        // vertices[first, i) is one contour.
        std::vector<MetaPoint> points;
        for (size_t j = first; j < i; ++j) {
            const QxOutlineVertex& v = vertices[j];
            const bool bFrom = j > first || bClosed;
            if (v.bCurve && bFrom) {
                // In a closed outline the curve of the first vertex starts at the contour's last
                // vertex. In an open one that vertex is just the starting point and its curve is
                // not drawn.
                const QxOutlineVertex& from = j > first ? vertices[j - 1] : vertices[i - 1];
                // Outlines of very many curves take fewer lines for each, so
                // that the lines stay within a few times the vertices.
                const int kSteps = vertices.size() > 20000 ? 2 : 12;
                for (int s = 1; s < kSteps; ++s) {
                    const double t = static_cast<double>(s) / kSteps, u = 1.0 - t;
                    points.push_back({u * u * from.x + 2 * u * t * v.cx + t * t * v.x,
                                      u * u * from.y + 2 * u * t * v.cy + t * t * v.y});
                }
            }
            points.push_back({v.x, v.y});
        }
        contours.push_back(std::move(points));
        first = i;
    }
    return contours;
}

QxOutlineVertex CornerAt(const MetaPoint& p, bool bRestart)
{
    QxOutlineVertex v;
    v.x = static_cast<float>(p.x);
    v.y = static_cast<float>(p.y);
    v.bRestart = bRestart;
    return v;
}

} // namespace

COLORREF QxPaletteColor(int index, const MetaObject* pPalette)
{
    if (pPalette && !pPalette->palette.empty()) {
        // An index past the palette's end gives its first entry, as does a negative one. Without a
        // palette of its own the object uses the 20 default colours, and black for an index
        // outside them.
        const size_t i = static_cast<size_t>(std::max(index, 0));
        return i < pPalette->palette.size() ? pPalette->palette[i] : pPalette->palette.front();
    }
    return index >= 0 && index < 20 ? kDefaultPalette[index] : kDefaultPalette[0];
}

COLORREF QxMetaObjectColor(const MetaObject* pObject, const MetaObject* pPalette)
{
    // A palette index, when there is one, wins over the red, green and blue of the object.
    if (pObject && pObject->paletteIndex >= 0)
        return QxPaletteColor(pObject->paletteIndex, pPalette);
    return QxMetaObjectColor(pObject);
}

std::vector<MetaPoint> QxArcBeziers(double left, double top, double right, double bottom, MetaPoint start,
                                    MetaPoint end, bool bClockwise)
{
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = std::fabs(right - left) / 2.0, ry = std::fabs(bottom - top) / 2.0;
    // The parameter where each ray meets the ellipse.
    const auto angle = [&](const MetaPoint& p) {
        const double dx = p.x - cx, dy = p.y - cy;
        // This is the parameter of the ellipse, not the angle of the ray: both differences are
        // weighted by the other radius, which also avoids dividing by a radius of zero. A ray
        // without direction counts as pointing to the right.
        return dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(-dy * rx, dx * ry);
    };
    const double t0 = angle(start), t1 = angle(end);
    double sweep = bClockwise ? t0 - t1 : t1 - t0;
    // Start and end on the same ray mean the whole ellipse, not nothing: a sweep of zero is raised
    // to a full turn. The callers that want a closed ellipse pass the same point twice.
    while (sweep <= 1e-12)
        sweep += 2.0 * std::numbers::pi;
    while (sweep > 2.0 * std::numbers::pi + 1e-12)
        sweep -= 2.0 * std::numbers::pi;
    return EllipseBeziers(cx, cy, rx, ry, t0, bClockwise ? -sweep : sweep);
}

std::vector<MetaPoint> QxAngleArcBeziers(double cx, double cy, double r, double startDeg, double sweepDeg)
{
    if (!std::isfinite(startDeg) || !std::isfinite(sweepDeg))
        return {};
    // More than a turn draws over itself, so the sweep is limited to one. The start is brought
    // within a turn to keep its precision.
    sweepDeg = std::clamp(sweepDeg, -360.0, 360.0);
    startDeg = std::fmod(startDeg, 360.0);
    return EllipseBeziers(cx, cy, r, r, startDeg * std::numbers::pi / 180.0, sweepDeg * std::numbers::pi / 180.0);
}

std::vector<MetaPoint> QxRoundRectBeziers(double left, double top, double right, double bottom, double w, double h)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Width and height of the corner ellipse are held to those of the box, so the corners meet at
    // most in the middle and no side runs backwards.
    const double rx = std::min(std::fabs(w), right - left) / 2.0;
    const double ry = std::min(std::fabs(h), bottom - top) / 2.0;
    // A straight side as a segment of a poly-Bezier.
    const auto line = [](std::vector<MetaPoint>& out, const MetaPoint& to) {
        const MetaPoint from = out.back();
        out.push_back({from.x + (to.x - from.x) / 3.0, from.y + (to.y - from.y) / 3.0});
        out.push_back({from.x + (to.x - from.x) * 2.0 / 3.0, from.y + (to.y - from.y) * 2.0 / 3.0});
        out.push_back(to);
    };
    // Each corner's quarter, clockwise as the screen shows it (negative
    // sweeps with y downwards).
    const auto corner = [&](std::vector<MetaPoint>& out, double cx, double cy, double t0) {
        const std::vector<MetaPoint> q = EllipseBeziers(cx, cy, rx, ry, t0, -std::numbers::pi / 2.0);
        // The first point of a quarter is where the side before it ended and is left out, so the
        // list keeps to the pattern of one start and three points per segment. Four sides of one
        // segment and four corners of two make 37 points, the last one equal to the first.
        out.insert(out.end(), q.begin() + 1, q.end());
    };
    std::vector<MetaPoint> out{{left + rx, top}};
    line(out, {right - rx, top});
    corner(out, right - rx, top + ry, std::numbers::pi / 2.0);
    line(out, {right, bottom - ry});
    corner(out, right - rx, bottom - ry, 0.0);
    line(out, {left + rx, bottom});
    corner(out, left + rx, bottom - ry, -std::numbers::pi / 2.0);
    line(out, {left, top + ry});
    corner(out, left + rx, top + ry, std::numbers::pi);
    return out;
}

void QxCubicVertices(MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3, std::vector<QxOutlineVertex>& out)
{
    CubicVertices(p0, p1, p2, p3, out);
}

std::vector<QxOutlineVertex> QxBezierOutline(const std::vector<MetaPoint>& beziers)
{
    std::vector<QxOutlineVertex> out;
    if (beziers.empty())
        return out;
    out.push_back(CornerAt(beziers.front(), false));
    // Takes three points at a time behind the start; one or two left over at the end are ignored.
    for (size_t i = 0; i + 3 < beziers.size(); i += 3) {
        const MetaPoint& p0 = beziers[i];
        const MetaPoint& p1 = beziers[i + 1];
        const MetaPoint& p2 = beziers[i + 2];
        const MetaPoint& p3 = beziers[i + 3];
        // A straight segment (its control points on it) stays a corner.
        const double cross1 = (p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x);
        const double cross2 = (p2.x - p0.x) * (p3.y - p0.y) - (p2.y - p0.y) * (p3.x - p0.x);
        // Both control points on the chord make the segment a plain corner, so the straight sides
        // of a rounded rectangle do not become curves.
        if (std::fabs(cross1) < 1e-9 && std::fabs(cross2) < 1e-9)
            out.push_back(CornerAt(p3, false));
        else
            QxCubicVertices(p0, p1, p2, p3, out);
    }
    return out;
}

namespace {

// The contours a clip left of a closed outline, as one outline of several
// contours (none when nothing is left).
void PushAsOneOutline(std::vector<std::vector<QxOutlineVertex>>& out,
                      std::vector<std::vector<QxOutlineVertex>>& contours)
{
    // One contour is passed on without a closing point; several are joined, each closed back to
    // its start.
    if (contours.size() == 1) {
        out.push_back(std::move(contours.front()));
    } else if (!contours.empty()) {
        std::vector<const std::vector<QxOutlineVertex>*> parts;
        for (const std::vector<QxOutlineVertex>& c : contours)
            parts.push_back(&c);
        out.push_back(CMetafileShapes::JoinContours(parts));
    }
}

} // namespace

std::vector<std::vector<QxOutlineVertex>> QxClipOutline(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                                        const MetaClip& clip)
{
    bool bInside = true;
    for (const QxOutlineVertex& v : vertices)
        bInside = bInside && InsideClip(clip, v.x, v.y) && (!v.bCurve || InsideClip(clip, v.cx, v.cy));
    // A curve lies within its end and control points, so when those are inside, nothing has to be
    // cut and the curves are kept. Otherwise the outline is turned into lines before it is cut,
    // and what comes back has no curves.
    if (!clip.bSet || bInside)
        return {vertices};
    std::vector<std::vector<QxOutlineVertex>> out;
    if (bClosed) {
        // Several contours left: each closed back to its start, so that
        // the canvas fills the ones inside as holes.
        std::vector<std::vector<QxOutlineVertex>> contours;
        for (const std::vector<MetaPoint>& contour : FlattenContours(vertices, true)) {
            // Each contour is cut by itself, and those left are joined again. A closed outline
            // thus gives at most one outline back, which callers rely on when they take the first
            // alone.
            const std::vector<MetaPoint> cut = QxClipPolygon(contour, clip);
            if (!cut.empty())
                contours.push_back(QxLineOutline(cut));
        }
        PushAsOneOutline(out, contours);
        return out;
    }
    // An open outline: each line cut to the rectangle (Liang and Barsky);
    // where it leaves the rectangle a run ends.
    for (const std::vector<MetaPoint>& contour : FlattenContours(vertices, false)) {
        std::vector<QxOutlineVertex> run;
        for (size_t i = 0; i + 1 < contour.size(); ++i) {
            const MetaPoint a = contour[i], b = contour[i + 1];
            // The part of the line inside runs from t0 to t1. From x -5 to 15 with a clip from 0
            // to 10, the left edge gives 0.25 and the right one 0.75. A line parallel to an edge
            // has nothing to divide by and is either wholly within that edge or not visible.
            double t0 = 0.0, t1 = 1.0;
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double p[4] = {-dx, dx, -dy, dy};
            const double q[4] = {a.x - clip.left, clip.right - a.x, a.y - clip.top, clip.bottom - a.y};
            bool bVisible = true;
            for (int k = 0; k < 4 && bVisible; ++k) {
                if (p[k] == 0.0) {
                    bVisible = q[k] >= 0.0;
                    continue;
                }
                const double t = q[k] / p[k];
                if (p[k] < 0.0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                bVisible = t0 <= t1;
            }
            if (!bVisible) {
                if (run.size() >= 2)
                    out.push_back(std::move(run));
                run.clear();
                continue;
            }
            const MetaPoint from{a.x + dx * t0, a.y + dy * t0}, to{a.x + dx * t1, a.y + dy * t1};
            // A start above 0 means that the line comes in from outside, so a new run begins; an
            // end below 1 means it leaves, and the run ends there. Between the two, lines just add
            // their end, which keeps joined lines one outline. Clearing after the move gives the
            // run a known state again.
            if (run.empty() || t0 > 0.0) {
                if (run.size() >= 2)
                    out.push_back(std::move(run));
                run.clear();
                run.push_back(CornerAt(from, false));
            }
            run.push_back(CornerAt(to, false));
            if (t1 < 1.0) {
                if (run.size() >= 2)
                    out.push_back(std::move(run));
                run.clear();
            }
        }
        if (run.size() >= 2)
            out.push_back(std::move(run));
    }
    return out;
}

std::vector<QxOutlineVertex> QxClippedEllipseOutline(double left, double top, double right, double bottom,
                                                     const MetaClip& clip,
                                                     const std::function<MetaPoint(double, double)>& map)
{
    // An empty result says that the ellipse needs no cutting and can be drawn as usual. Otherwise
    // the outline comes back whole and mapped, for the caller to clip.
    if (!clip.bSet)
        return {};
    const MetaPoint a = map(left, top), b = map(right, bottom);
    if (std::min(a.x, b.x) >= clip.left && std::max(a.x, b.x) <= clip.right && std::min(a.y, b.y) >= clip.top &&
        std::max(a.y, b.y) <= clip.bottom)
        return {};
    const double cy = (top + bottom) / 2.0;
    std::vector<MetaPoint> beziers = QxArcBeziers(left, top, right, bottom, {right, cy}, {right, cy}, false);
    for (MetaPoint& p : beziers)
        p = map(p.x, p.y);
    std::vector<QxOutlineVertex> vertices = QxBezierOutline(beziers);
    // The leading corner is dropped because the outline is closed: its first curve then starts at
    // the last vertex, the same point. Start and end on one ray gave the full turn above.
    vertices.erase(vertices.begin());
    return vertices;
}

// ---------------------------------------------------------------------------
// Clipping regions.

namespace {

// Far beyond any stage: the region of the whole surface.
constexpr double kWhole = 1e7;

bool Overlaps(const MetaRect& a, const MetaRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Empty(const MetaRect& r)
{
    return !(r.left < r.right && r.top < r.bottom);
}

// a less b: at most four rectangles, bands above and below b and the parts
// beside it.
void Subtract(const MetaRect& a, const MetaRect& b, std::vector<MetaRect>& out)
{
    // Cutting (3,3)-(6,6) out of (0,0)-(10,10) leaves the band above, 0 to 3, the band below, 6 to
    // 10, and between them 0 to 3 on the left and 6 to 10 on the right. The bands take the full
    // width and the side parts just the height in common, so the pieces do not overlap.
    if (!Overlaps(a, b)) {
        out.push_back(a);
        return;
    }
    const double top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    if (a.top < b.top)
        out.push_back({a.left, a.top, a.right, b.top});
    if (b.bottom < a.bottom)
        out.push_back({a.left, b.bottom, a.right, a.bottom});
    if (a.left < b.left)
        out.push_back({a.left, top, b.left, bottom});
    if (b.right < a.right)
        out.push_back({b.right, top, a.right, bottom});
}

// The rectangles of from less every one of given; FALSE when the pieces
// grow past the limit on the way.
bool SubtractAll(std::vector<MetaRect> from, const std::vector<MetaRect>& given, size_t limit,
                 std::vector<MetaRect>& out)
{
    // Each rectangle given is taken from the pieces the ones before left, so their number can grow
    // with every round; hence the check inside the loop. The result is written at the very end,
    // and the first argument is a copy, so a caller may pass the same list for both.
    for (const MetaRect& b : given) {
        std::vector<MetaRect> next;
        for (const MetaRect& a : from)
            Subtract(a, b, next);
        if (next.size() > limit)
            return false;
        from = std::move(next);
    }
    out = std::move(from);
    return true;
}

// Given rectangles (they may overlap) as disjoint ones.
bool Disjoint(const std::vector<MetaRect>& given, size_t limit, std::vector<MetaRect>& out)
{
    out.clear();
    for (const MetaRect& r : given) {
        if (Empty(r))
            continue;
        std::vector<MetaRect> piece{r};
        // Each rectangle keeps just what the earlier ones do not cover: x from 0 to 10 and then
        // from 5 to 15 give 0 to 10 and 10 to 15. The operations on regions count on that, as
        // pieces drawn twice would cancel out in an outline filled by alternation.
        if (!SubtractAll(piece, out, limit, piece))
            return false;
        out.insert(out.end(), piece.begin(), piece.end());
        if (out.size() > limit)
            return false;
    }
    return true;
}

MetaRect BoundsOf(const std::vector<MetaRect>& rects)
{
    // An empty list gives this reversed rectangle back, which counts as empty.
    MetaRect b{kWhole, kWhole, -kWhole, -kWhole};
    for (const MetaRect& r : rects) {
        b.left = std::min(b.left, r.left), b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right), b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

MetaClip ClipOf(const MetaRect& r)
{
    MetaClip c;
    c.bSet = true;
    c.left = r.left, c.top = r.top, c.right = r.right, c.bottom = r.bottom;
    return c;
}

bool Inside(const MetaRect& r, double x, double y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

MetaRect OutlineBounds(const std::vector<QxOutlineVertex>& vertices)
{
    MetaRect b{kWhole, kWhole, -kWhole, -kWhole};
    for (const QxOutlineVertex& v : vertices) {
        b.left = std::min<double>(b.left, v.x), b.right = std::max<double>(b.right, v.x);
        b.top = std::min<double>(b.top, v.y), b.bottom = std::max<double>(b.bottom, v.y);
        // Control points are included, so the bounds may be wider than the curve but do not cut
        // into it.
        if (v.bCurve) {
            b.left = std::min<double>(b.left, v.cx), b.right = std::max<double>(b.right, v.cx);
            b.top = std::min<double>(b.top, v.cy), b.bottom = std::max<double>(b.bottom, v.cy);
        }
    }
    return b;
}

// Whether the rectangle reaches the box (edges touching count).
bool Reaches(const MetaRect& r, const MetaRect& box)
{
    return r.left <= box.right && box.left <= r.right && r.top <= box.bottom && box.top <= r.bottom;
}

} // namespace

MetaRect MetaRegion::RectOf(const MetaPoint& a, const MetaPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void MetaRegion::Combine(const std::vector<MetaRect>& given, int mode, long long* pBudget)
{
    CombineRects(given, mode, pBudget, false);
}

bool MetaRegion::CombineExactly(const std::vector<MetaRect>& given, int mode, long long* pBudget)
{
    return CombineRects(given, mode, pBudget, true);
}

bool MetaRegion::CombineRects(const std::vector<MetaRect>& given, int mode, long long* pBudget, bool bExact)
{
    // Modes: 1 the overlap, 2 the union, 3 what is in just one of the two, 4 the region less the
    // given, 5 the given instead. Others leave the region alone and count as done. The exact form
    // returns false without changing the region, though the budget stays spent.
    if (mode < 1 || mode > 5)
        return true;
    // What making the rectangles disjoint and combining them may cost.
    const auto spend = [pBudget](long long cost) {
        if (!pBudget)
            return true;
        if (*pBudget < cost)
            return false;
        *pBudget -= cost;
        return true;
    };
    std::vector<MetaRect> other;
    // The count is capped before it is squared, which keeps the cost from overflowing for a very
    // long list. Ten rectangles cost 400 here; combining them with a region of one costs another 2
    // times 11 times 8, or 176.
    const long long n = static_cast<long long>(std::min(given.size(), kMaxRects + 1));
    if (given.size() > kMaxRects || !spend(n * n * 4) || !Disjoint(given, kMaxRects, other)) {
        if (bExact)
            return false;
        other = {BoundsOf(given)};
        bSimplified = true;
    }
    // A region not set stands for the whole surface, written out as one rectangle so that the
    // modes need no case of their own for it.
    const std::vector<MetaRect> mine = bSet ? rects : std::vector<MetaRect>{{-kWhole, -kWhole, kWhole, kWhole}};
    std::vector<MetaRect> out;
    bool bOk = spend(static_cast<long long>(mine.size() + 1) * static_cast<long long>(other.size() + 1) * 8);
    switch (bOk ? mode : 0) {
    case 0: break;
    case 1:
        // Both lists are disjoint, so their overlaps are too. No overlap at all leaves a set
        // region without rectangles, under which nothing shows.
        for (const MetaRect& a : mine)
            for (const MetaRect& b : other) {
                const MetaRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                                 std::min(a.bottom, b.bottom)};
                if (!Empty(r))
                    out.push_back(r);
            }
        bOk = out.size() <= kMaxRects;
        break;
    case 2:
        // The given part outside the region is added to the region as it is, which keeps the
        // pieces disjoint and the old ones whole.
        bOk = SubtractAll(other, mine, kMaxRects, out);
        out.insert(out.end(), mine.begin(), mine.end());
        break;
    case 3: {
        std::vector<MetaRect> back;
        bOk = SubtractAll(mine, other, kMaxRects, out) && SubtractAll(other, mine, kMaxRects, back);
        out.insert(out.end(), back.begin(), back.end());
        break;
    }
    case 4: bOk = SubtractAll(mine, other, kMaxRects, out); break;
    default: out = other; break;
    }
    if (!bOk || out.size() > kMaxRects) {
        if (bExact)
            return false;
        // Past the limit: the bounds of what the region may reach.
        std::vector<MetaRect> reach = mine;
        if (mode == 2 || mode == 3)
            reach.insert(reach.end(), other.begin(), other.end());
        else if (mode == 5)
            reach = other;
        out = {BoundsOf(reach)};
        bSimplified = true;
    }
    bSet = true;
    rects = std::move(out);
    return true;
}

void MetaRegion::Intersect(const MetaPoint& a, const MetaPoint& b, long long* pBudget)
{
    Combine({RectOf(a, b)}, 1, pBudget);
}

void MetaRegion::Exclude(const MetaPoint& a, const MetaPoint& b, long long* pBudget)
{
    Combine({RectOf(a, b)}, 4, pBudget);
}

void MetaRegion::Offset(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    for (MetaRect& r : rects)
        r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
}

bool MetaRegion::Holds(const std::vector<MetaPoint>& points) const
{
    if (!bSet)
        return true;
    // One rectangle has to hold all the points. An outline across two adjoining rectangles is
    // therefore reported as not held, although nothing of it is lost; it is then cut at their
    // common edge.
    for (const MetaRect& r : rects)
        if (std::all_of(points.begin(), points.end(), [&](const MetaPoint& p) { return Inside(r, p.x, p.y); }))
            return true;
    return false;
}

bool MetaRegion::Holds(const std::vector<QxOutlineVertex>& vertices) const
{
    if (!bSet)
        return true;
    const MetaRect box = OutlineBounds(vertices);
    for (const MetaRect& r : rects)
        if (Inside(r, box.left, box.top) && Inside(r, box.right, box.bottom))
            return true;
    return false;
}

MetaClip MetaRegion::AsClip() const
{
    if (!bSet)
        return MetaClip();
    if (rects.empty()) {
        // Nothing is drawn: a rectangle that nothing lies in.
        MetaClip c;
        c.bSet = true;
        // Reversed, so that every test against it fails and all is clipped. An unset clip would
        // mean the opposite, that nothing is clipped.
        c.left = c.top = kWhole;
        c.right = c.bottom = -kWhole;
        return c;
    }
    return ClipOf(BoundsOf(rects));
}

std::vector<std::vector<MetaPoint>> QxClipPolygon(const std::vector<MetaPoint>& points, const MetaRegion& region)
{
    if (region.Holds(points))
        return {points};
    std::vector<std::vector<MetaPoint>> out;
    for (const MetaRect& r : region.rects) {
        // The rectangles do not overlap, so neither do the pieces, one at most from each.
        std::vector<MetaPoint> cut = QxClipPolygon(points, ClipOf(r));
        if (cut.size() >= 3)
            out.push_back(std::move(cut));
    }
    return out;
}

std::vector<std::vector<QxOutlineVertex>> QxClipOutline(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                                        const MetaRegion& region)
{
    if (region.Holds(vertices))
        return {vertices};
    if (!region.IsPieces())
        return QxClipOutline(vertices, bClosed, region.AsClip());
    const MetaRect box = OutlineBounds(vertices);
    std::vector<std::vector<QxOutlineVertex>> out;
    // A closed outline: the contours of every rectangle's piece, as the
    // contours of one outline.
    std::vector<std::vector<QxOutlineVertex>> contours;
    for (const MetaRect& r : region.rects) {
        if (!Reaches(r, box))
            continue;
        for (std::vector<QxOutlineVertex>& part : QxClipOutline(vertices, bClosed, ClipOf(r))) {
            if (!bClosed) {
                out.push_back(std::move(part));
                continue;
            }
            for (QxOutlineVertex& v : part) {
                // The parts are taken apart into single contours at their restarts and at the
                // start of each part. The marks are cleared because joining sets them afresh, and
                // one left inside a contour would split it.
                if (v.bRestart || contours.empty() || &v == &part.front())
                    contours.emplace_back();
                v.bRestart = false;
                contours.back().push_back(v);
            }
        }
    }
    PushAsOneOutline(out, contours);
    return out;
}

std::vector<QxOutlineVertex> QxClippedEllipseOutline(double left, double top, double right, double bottom,
                                                     const MetaRegion& region,
                                                     const std::function<MetaPoint(double, double)>& map)
{
    if (!region.IsPieces())
        return QxClippedEllipseOutline(left, top, right, bottom, region.AsClip(), map);
    const MetaPoint a = map(left, top), b = map(right, bottom);
    if (region.Holds(std::vector<MetaPoint>{a, b}))
        return {};
    // The curves of the ellipse, from its right end round.
    MetaClip none;
    // A reversed clip that holds nothing, so the other form passes its own test for an ellipse
    // inside and gives the whole outline. The test against the pieces has been made above.
    none.bSet = true;
    none.left = none.top = kWhole;
    none.right = none.bottom = -kWhole;
    return QxClippedEllipseOutline(left, top, right, bottom, none, map);
}

std::vector<MetaPiece> QxClipPieces(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                    const MetaRegion& region)
{
    std::vector<MetaPiece> out;
    if (region.Holds(vertices) || !region.IsPieces()) {
        for (std::vector<QxOutlineVertex>& part : QxClipOutline(vertices, bClosed, region)) {
            MetaPiece piece;
            piece.vertices = std::move(part);
            piece.bClosed = bClosed;
            out.push_back(std::move(piece));
        }
        return out;
    }
    if (!bClosed) {
        for (std::vector<QxOutlineVertex>& run : QxClipOutline(vertices, false, region)) {
            MetaPiece piece;
            piece.vertices = std::move(run);
            piece.bFill = false;
            out.push_back(std::move(piece));
        }
        return out;
    }
    // Under a region of several rectangles the fill and the border must be cut apart: a border
    // drawn round each filled piece would also run along the edges where the rectangles meet. The
    // fill pieces carry no border, and the border follows as open lines without fill.
    for (std::vector<QxOutlineVertex>& part : QxClipOutline(vertices, true, region)) {
        MetaPiece piece;
        piece.vertices = std::move(part);
        piece.bClosed = true;
        piece.bBorder = false;
        out.push_back(std::move(piece));
    }
    // The border: each contour as an open line from its last vertex round
    // to it again, cut.
    std::vector<QxOutlineVertex> open;
    for (size_t first = 0; first < vertices.size();) {
        size_t end = first + 1;
        while (end < vertices.size() && !vertices[end].bRestart)
            ++end;
        // Starting from the last vertex turns the closing side into an ordinary one, also when the
        // first vertex is a curve. Four corners thus become an open line of five points. The
        // starting point must be plain, since an open outline does not draw its first vertex as a
        // curve.
        QxOutlineVertex from = vertices[end - 1];
        from.bCurve = false;
        from.bRestart = !open.empty();
        open.push_back(from);
        for (size_t i = first; i < end; ++i) {
            open.push_back(vertices[i]);
            open.back().bRestart = false;
        }
        first = end;
    }
    for (std::vector<QxOutlineVertex>& run : QxClipOutline(open, false, region)) {
        MetaPiece piece;
        piece.vertices = std::move(run);
        piece.bFill = false;
        out.push_back(std::move(piece));
    }
    return out;
}

std::vector<QxOutlineVertex> QxCornerOutline(const std::vector<std::vector<MetaPoint>>& polygons)
{
    std::vector<QxOutlineVertex> out;
    for (const std::vector<MetaPoint>& polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        // The first polygon used starts without a restart mark, each later one with it, also when
        // polygons of fewer than three points were skipped before it.
        for (size_t i = 0; i < polygon.size(); ++i)
            out.push_back(CornerAt(polygon[i], i == 0 && !out.empty()));
    }
    return out;
}

bool QxOutlineIsRect(const std::vector<QxOutlineVertex>& outline, MetaRect& rect)
{
    std::vector<QxOutlineVertex> v = outline;
    if (v.size() == 5 && v.back().x == v.front().x && v.back().y == v.front().y)
        v.pop_back();
    if (v.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const QxOutlineVertex& a = v[i];
        const QxOutlineVertex& b = v[(i + 1) % 4];
        // Neighbouring corners must share x or y exactly, so a turned rectangle fails. With four
        // such sides the first and the third corner are opposite ones and give the rectangle. A
        // fifth vertex was allowed above if it merely repeats the first.
        if (a.bCurve || (i > 0 && a.bRestart) || (a.x != b.x && a.y != b.y))
            return false;
    }
    rect = MetaRegion::RectOf({v[0].x, v[0].y}, {v[2].x, v[2].y});
    return !Empty(rect);
}

std::vector<QxOutlineVertex> QxLineOutline(const std::vector<MetaPoint>& points)
{
    std::vector<QxOutlineVertex> out;
    for (const MetaPoint& p : points)
        out.push_back(CornerAt(p, false));
    return out;
}

void QxTellClipping(int nNotFollowed, bool bSimplified, const CString& path)
{
    if (nNotFollowed > 0) {
        CString text;
        text.Format("%d clipping records could not be followed: what they clip is drawn whole.", nNotFollowed);
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }
    if (bSimplified) {
        CString text;
        text = "Clipping regions too large for the import were taken as their bounds.";
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, path);
    }
}

// ---------------------------------------------------------------------------
// Clipping areas.

namespace {

AreaSet AreaOfOutline(const std::vector<QxOutlineVertex>& outline, bool bNonzero)
{
    AreaSet set;
    set.bNonzero = bNonzero;
    // Curves become short lines here, so an area and the clip path made from it have corners
    // alone.
    for (const std::vector<MetaPoint>& contour : FlattenContours(outline, true)) {
        std::vector<AreaPoint> points;
        points.reserve(contour.size());
        for (const MetaPoint& p : contour)
            points.push_back({p.x, p.y});
        set.contours.push_back(std::move(points));
    }
    return set;
}

// Rectangles turning one way, so that under the nonzero rule overlapping
// ones are their union.
AreaSet AreaOfRects(const std::vector<MetaRect>& rects)
{
    AreaSet set;
    set.bNonzero = true;
    set.contours.reserve(rects.size());
    for (const MetaRect& r : rects)
        if (!Empty(r))
            set.contours.push_back({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
    return set;
}

// The combined clip from the areas: nothing, one rectangle, the whole
// surface, or an area within the bounds as region.
void SetClipFromArea(MetaRegion& region, MetaClipPath& path, const std::vector<std::vector<AreaPoint>>& contours)
{
    // The mark that something was simplified has to survive the reset, as the report at the end
    // depends on it.
    const bool bSimplified = region.bSimplified;
    path = nullptr;
    region = MetaRegion();
    region.bSet = true;
    region.bSimplified = bSimplified;
    // A set region without rectangles and no path: the combined clip is empty and nothing shows
    // under it.
    if (contours.empty())
        return;
    std::vector<std::vector<MetaPoint>> polygons;
    MetaRect bounds{kWhole, kWhole, -kWhole, -kWhole};
    for (const std::vector<AreaPoint>& c : contours) {
        std::vector<MetaPoint> polygon;
        polygon.reserve(c.size());
        for (const AreaPoint& p : c) {
            polygon.push_back({p.x, p.y});
            bounds.left = std::min(bounds.left, p.x), bounds.right = std::max(bounds.right, p.x);
            bounds.top = std::min(bounds.top, p.y), bounds.bottom = std::max(bounds.bottom, p.y);
        }
        polygons.push_back(std::move(polygon));
    }
    MetaRect rect;
    if (polygons.size() == 1 && QxOutlineIsRect(QxCornerOutline(polygons), rect)) {
        // An area as large as the whole surface is no clip at all, so the region goes back to
        // unset.
        if (rect.left <= -kWhole && rect.top <= -kWhole && rect.right >= kWhole && rect.bottom >= kWhole) {
            region = MetaRegion();
            region.bSimplified = bSimplified;
        } else {
            region.rects = {rect};
        }
        return;
    }
    // For any other area the region holds the bounds and the path the exact outline, and both
    // apply together. The path's contours are later read by the even-odd rule, so those inside one
    // another stay holes.
    region.rects = {bounds};
    std::vector<std::vector<QxOutlineVertex>> figures;
    figures.reserve(polygons.size());
    for (const std::vector<MetaPoint>& polygon : polygons)
        figures.push_back(QxLineOutline(polygon));
    std::vector<const std::vector<QxOutlineVertex>*> parts;
    for (const std::vector<QxOutlineVertex>& f : figures)
        parts.push_back(&f);
    path = std::make_shared<const std::vector<QxOutlineVertex>>(CMetafileShapes::JoinContours(parts));
}

// The clip (region and area, within the whole surface) with the area
// given, by the mode.
bool CombineClipAreas(MetaRegion& region, MetaClipPath& path, const AreaSet& given, int mode, long long& budget)
{
    if (mode < 1 || mode > 5)
        return true;
    const AreaSet whole = AreaOfRects({{-kWhole, -kWhole, kWhole, kWhole}});
    const AreaSet mine = region.bSet ? AreaOfRects(region.rects) : AreaSet();
    const AreaSet current = path ? AreaOfOutline(*path, false) : AreaSet();
    const bool bRegion = region.bSet, bPath = path != nullptr;
    // Bits: 1 the given area, 2 the region, 4 the clipping area, 8 the
    // whole surface.
    const auto rule = [bRegion, bPath, mode](unsigned in) {
        const bool bGiven = (in & 1) != 0;
        // A point lies in the clip when it is on the surface, in the region if one is set, and in
        // the path if there is one. With neither set, the bits 1 and 8 make it both clip and
        // given: kept by the overlap, dropped by the difference. The bits follow the order in
        // which the areas are passed below.
        const bool bClip = (in & 8) && (!bRegion || (in & 2)) && (!bPath || (in & 4));
        switch (mode) {
        case 1: return bClip && bGiven;
        case 2: return bClip || bGiven;
        case 3: return bClip != bGiven;
        case 4: return bClip && !bGiven;
        default: return bGiven;
        }
    };
    std::vector<std::vector<AreaPoint>> out;
    // On failure neither region nor path has been changed, so the caller can still choose another
    // way.
    if (!QxCombineAreas({&given, &mine, &current, &whole}, rule, budget, out))
        return false;
    SetClipFromArea(region, path, out);
    return true;
}

} // namespace

MetaClipResult QxCombineClip(MetaRegion& region, MetaClipPath& path, const std::vector<QxOutlineVertex>& outline,
                             bool bNonzero, int mode, long long& budget)
{
    return CombineClipAreas(region, path, AreaOfOutline(outline, bNonzero), mode, budget) ? MetaClipResult::kFollowed
                                                                                      : MetaClipResult::kNotFollowed;
}

MetaClipResult QxCombineClip(MetaRegion& region, MetaClipPath& path, const std::vector<MetaRect>& rects, int mode,
                             long long& budget)
{
    if (mode < 1 || mode > 5)
        return MetaClipResult::kFollowed;
    // The overlap and the difference leave an area as it is: the region
    // takes the rectangles.
    if (!path || mode == 1 || mode == 4 || mode == 5) {
        MetaRegion trial = region;
        if (trial.CombineExactly(rects, mode, &budget)) {
            region = std::move(trial);
            if (mode == 5)
                path = nullptr;
            return MetaClipResult::kFollowed;
        }
    }
    if (CombineClipAreas(region, path, AreaOfRects(rects), mode, budget))
        return MetaClipResult::kFollowed;
    // The region by itself cannot stand for a union with a path, so both stay as they were and the
    // result says so.
    if (path && (mode == 2 || mode == 3))
        return MetaClipResult::kNotFollowed;
    // Past the budget: the region as its bounds.
    if (mode == 5)
        path = nullptr;
    // A budget of zero makes the combining give up its exact work at once and take the bounds,
    // which is all that is wanted here.
    long long none = 0;
    region.Combine(rects, mode, &none);
    region.bSimplified = true;
    return MetaClipResult::kBounds;
}

MetaClipPath QxOffsetClipPath(const MetaClipPath& path, double dx, double dy)
{
    if (!path || !std::isfinite(dx) || !std::isfinite(dy))
        return path;
    // A moved copy, not a change in place: shapes already drawn may still hold the old path for
    // their mask, and the new pointer is what shows that the clip has changed.
    std::vector<QxOutlineVertex> moved = *path;
    for (QxOutlineVertex& v : moved) {
        v.x = static_cast<float>(v.x + dx), v.y = static_cast<float>(v.y + dy);
        v.cx = static_cast<float>(v.cx + dx), v.cy = static_cast<float>(v.cy + dy);
    }
    return std::make_shared<const std::vector<QxOutlineVertex>>(std::move(moved));
}

// ---------------------------------------------------------------------------
// Masks of more points than one shape holds.

namespace {

// The points of the polygons as the contours of one outline.
size_t OutlinePointsOf(const std::vector<std::vector<AreaPoint>>& polygons)
{
    size_t points = 0;
    // Two more for each polygon, the start and the closing corner that joining may add.
    for (const std::vector<AreaPoint>& p : polygons)
        points += p.size() + 2;
    return points;
}

// The area cut to the box, then halved across the box's longer side until
// each part fits one shape; FALSE past the budget or the depth.
bool SplitToFit(const AreaSet& area, const MetaRect& box, int depth, long long& budget,
                std::vector<std::vector<std::vector<AreaPoint>>>& parts)
{
    const AreaSet rect = AreaOfRects({box});
    std::vector<std::vector<AreaPoint>> inside;
    // The value 3 means inside both the area and the box. Each half below starts from what is left
    // here, not from the whole area, so the work shrinks on the way down. A box with nothing in it
    // is a success without a part.
    if (!QxCombineAreas({&area, &rect}, [](unsigned in) { return in == 3; }, budget, inside))
        return false;
    if (inside.empty())
        return true;
    // The same reserve of 16 as in the test for one shape, so a part accepted here passes that one
    // too. The contours have no curves, so points can be counted one by one.
    if (OutlinePointsOf(inside) + 16 < static_cast<size_t>(kMaxOutlinePoints)) {
        parts.push_back(std::move(inside));
        return true;
    }
    if (depth == 0)
        return false;
    AreaSet part;
    part.contours = std::move(inside);
    MetaRect first = box, second = box;
    if (box.right - box.left >= box.bottom - box.top)
        first.right = second.left = (box.left + box.right) / 2;
    else
        first.bottom = second.top = (box.top + box.bottom) / 2;
    return SplitToFit(part, first, depth - 1, budget, parts) && SplitToFit(part, second, depth - 1, budget, parts);
}

} // namespace

void CMetafileShapes::MakeRoomAbove(int level, int count)
{
    // Opens a gap of levels directly above the one given, for shapes to be put in the middle of
    // those made. The relative order of the raised ones stays, and the next free level moves by
    // the same amount.
    for (ShapeByFrame* pShape : m_Made)
        if (CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr; pDef && pDef->GetLevel() > level)
            pDef->SetLevel(pDef->GetLevel() + count);
    m_nNextLevel += count;
}

bool CMetafileShapes::MaskInParts(const std::vector<ShapeByFrame*>& members, const std::vector<QxOutlineVertex>& outline)
{
    if (members.empty())
        return false;
    // The work is charged to the shared budget where the importer has given one, else to the
    // object's own. It may end below zero, and is brought back to zero afterwards.
    long long& budget = m_pBudget ? *m_pBudget : m_nOwnBudget;
    const MetaRect bounds = OutlineBounds(outline);
    // Deep enough for a part of a 65,536th of the area; the shape limit
    // ends a cut into more parts than that first.
    constexpr int kMostHalvings = 16;
    std::vector<std::vector<std::vector<AreaPoint>>> cut;
    const bool bCut = bounds.left < bounds.right && bounds.top < bounds.bottom
                      && SplitToFit(AreaOfOutline(outline, false), bounds, kMostHalvings, budget, cut);
    budget = std::max(0LL, budget);
    if (!bCut || cut.empty())
        return false;
    // Each part's outline and bounds, the members that reach it.
    struct Part
    {
        std::vector<QxOutlineVertex> outline;
        std::vector<ShapeByFrame*> reached;
    };
    std::vector<Part> parts;
    size_t top = 0;
    int topLevel = -1;
    long long shapes = 0, vertices = 0;
    for (ShapeByFrame* pShape : members) {
        // Every member has to be among the shapes made. The highest place and level of them are
        // where the masks and copies will go.
        const auto it = std::find(m_Made.begin(), m_Made.end(), pShape);
        if (it == m_Made.end() || !pShape->GetParentShape())
            return false;
        top = std::max(top, static_cast<size_t>(it - m_Made.begin()));
        topLevel = std::max(topLevel, pShape->GetParentShape()->GetLevel());
    }
    for (size_t k = 0; k < cut.size(); ++k) {
        Part part;
        std::vector<std::vector<QxOutlineVertex>> figures;
        MetaRect box{kWhole, kWhole, -kWhole, -kWhole};
        for (const std::vector<AreaPoint>& polygon : cut[k]) {
            std::vector<MetaPoint> points;
            for (const AreaPoint& p : polygon) {
                points.push_back({p.x, p.y});
                box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
                box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
            }
            figures.push_back(QxLineOutline(points));
        }
        std::vector<const std::vector<QxOutlineVertex>*> pointers;
        for (const std::vector<QxOutlineVertex>& f : figures)
            pointers.push_back(&f);
        part.outline = figures.size() == 1 ? figures.front() : JoinContours(pointers);
        // The members under the first part as they are; copies of those
        // that reach each other part under it.
        for (ShapeByFrame* pShape : members) {
            float l = 0, t = 0, r = 0, b = 0;
            pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            const double margin = 1.0 + std::max(0, pShape->GetBorderThickness());
            // The first part takes all the members, also those it does not reach, since the
            // originals need a mask that hides them elsewhere. Each further part shows its share
            // through copies, so just the members whose bounds, with border, reach it are copied.
            if (k == 0 || (l - margin < box.right && r + margin > box.left && t - margin < box.bottom
                           && b + margin > box.top)) {
                part.reached.push_back(pShape);
                if (k > 0)
                    vertices += pShape->GetVertexCount();
            }
        }
        if (part.reached.empty())
            continue;
        // One mask for each part, and copies for the parts after the first: three members reached
        // by all of four parts come to 1 + 3 times 4, or 13 shapes. The same number is used below
        // to make room, so every level taken there must be counted here.
        shapes += 1 + (k > 0 ? static_cast<long long>(part.reached.size()) : 0);
        vertices += static_cast<long long>(part.outline.size());
        parts.push_back(std::move(part));
    }
    if (m_nFrameShapes + m_nCount + shapes > kMaxShapes || !Room(vertices)) {
        m_bTooMany = m_bTooMany || m_nFrameShapes + m_nCount + shapes > kMaxShapes;
        return false;
    }
    // Every copy can be made before anything is placed.
    std::vector<std::vector<std::pair<CShapeParent*, ShapeByFrame*>>> copies(parts.size());
    const auto discard = [&copies]() {
        for (auto& row : copies)
            for (auto& [pDef, pCopy] : row) {
                delete pCopy;
                delete pDef;
            }
    };
    // Copies come first, while a failure can still be undone by deleting them; up to here neither
    // the list nor the levels have been touched. The row of the first part stays empty.
    for (size_t k = 1; k < parts.size(); ++k)
        for (ShapeByFrame* pShape : parts[k].reached) {
            CShapeParent* pDef = pShape->GetParentShape()->CloneWithName("");
            ShapeByFrame* pCopy = pDef ? pShape->CloneUnderParent(pDef) : nullptr;
            if (!pCopy) {
                delete pDef;
                discard();
                return false;
            }
            copies[k].push_back({pDef, pCopy});
        }
    // Out of the masks they were under; the parts on the levels above the
    // highest member, right after it.
    for (ShapeByFrame* pShape : members) {
        m_Run.erase(std::remove(m_Run.begin(), m_Run.end(), pShape), m_Run.end());
        for (MaskRun& run : m_Masks)
            run.members.erase(std::remove(run.members.begin(), run.members.end(), pShape), run.members.end());
    }
    // Room is made for exactly as many levels as the steps below use up. The new shapes go in
    // behind the topmost member, so that what was drawn later still covers them.
    MakeRoomAbove(topLevel, static_cast<int>(shapes));
    int level = topLevel + 1;
    size_t at = top + 1;
    const auto place = [&](ShapeByFrame* pShape) {
        pShape->Select();
        m_Made.insert(m_Made.begin() + static_cast<std::ptrdiff_t>(at++), pShape);
        ++m_nCount;
    };
    const auto makeMask = [&](const std::vector<QxOutlineVertex>& outline, std::vector<ShapeByFrame*> under) {
        CString name;
        name.Format("S%d", m_nNextName++);
        auto* pDef = new NSidedShape(name, TRUE);
        pDef->SetLevel(level++);
        m_movie.AddShapeParent(pDef);
        auto* pMask = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), TRUE);
        AddOutline(*pMask, outline);
        place(pMask);
        pDef->SetIsMask(1);
        // The count is read before the list is moved away. The mask takes its level after its
        // copies have theirs, which puts it directly above them.
        pDef->SetMaskDepth(static_cast<int>(under.size()));
        m_Masks.push_back({pMask, std::move(under)});
    };
    makeMask(parts.front().outline, parts.front().reached);
    for (size_t k = 1; k < parts.size(); ++k) {
        std::vector<ShapeByFrame*> under;
        for (auto& [pDef, pCopy] : copies[k]) {
            CString name;
            name.Format("S%d", m_nNextName++);
            pDef->SetName(name);
            pDef->SetLevel(level++);
            m_movie.AddShapeParent(pDef);
            place(pCopy);
            under.push_back(pCopy);
        }
        makeMask(parts[k].outline, std::move(under));
    }
    return true;
}

std::vector<std::vector<QxOutlineVertex>> QxNativeGlyphContours(const std::vector<unsigned char>& native,
                                                                const std::function<MetaPoint(double, double)>& map)
{
    std::vector<std::vector<QxOutlineVertex>> contours;
    std::vector<QxOutlineVertex> contour;
    MetaPoint start{}, last{};
    const auto vertex = [&](double x, double y) {
        const MetaPoint m = map(x, y);
        QxOutlineVertex v;
        v.x = static_cast<float>(m.x);
        v.y = static_cast<float>(m.y);
        // The last point is remembered as the font gives it, before the mapping, so the closing
        // test compares exact values instead of rounded ones.
        last = {x, y};
        return v;
    };
    QxNativeOutlineSink sink;
    sink.start = [&](double x, double y) {
        // Starting a contour throws away whatever an unclosed one before it had left.
        contour.assign(1, vertex(x, y));
        start = last;
    };
    sink.line = [&](double x, double y) { contour.push_back(vertex(x, y)); };
    sink.quad = [&](double cx, double cy, double x, double y) {
        QxOutlineVertex v = vertex(x, y);
        const MetaPoint ctl = map(cx, cy);
        v.cx = static_cast<float>(ctl.x);
        v.cy = static_cast<float>(ctl.y);
        v.bCurve = true;
        contour.push_back(v);
    };
    sink.close = [&]() {
        // A contour not back at its start gets a line there. One with fewer than three vertices
        // encloses nothing and is dropped. The clearing after the move lets the next contour begin
        // with an empty list.
        if (last.x != start.x || last.y != start.y)
            contour.push_back(vertex(start.x, start.y));
        if (contour.size() >= 3)
            contours.push_back(std::move(contour));
        contour.clear();
    };
    QxWalkNativeOutline(native.data(), native.size(), sink);
    return contours;
}

