// CShapeReuse: which definition already in the file shows a drawn frame, and
// with which matrix.
#include "swf/ExportShapeReuse.h"

#include "swf/ExportSwf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How far, in twips, a point shown under the matrix may lie from the
// outline the frame's own definition would have: a tenth of a pixel.
constexpr double kTolerance = 2.0;
// How many edges before and after a point of the same number are searched.
constexpr size_t kWindow = 4;

using Point = CShapeReuse::Point;

// The points of an outline as DefineShape3 writes them (twips less the
// origin): each vertex, and the control point of each curved one.
void WrittenPoints(const SwfTweenFrame& f, int ox, int oy, std::vector<Point>& points)
{
    size_t count = f.vertices.size();
    for (const SwfOutlineVertex& v : f.vertices)
        count += v.curve ? 1 : 0;
    points.resize(count);
    Point* to = points.data();
    for (const SwfOutlineVertex& v : f.vertices) {
        *to++ = {static_cast<double>(CExportSwf0::ToTwips(v.x)) - ox,
                 static_cast<double>(CExportSwf0::ToTwips(v.y)) - oy};
        if (v.curve)
            *to++ = {static_cast<double>(CExportSwf0::ToTwips(v.cx)) - ox,
                     static_cast<double>(CExportSwf0::ToTwips(v.cy)) - oy};
    }
}

int Fixed(double value)
{
    return SwfTrunc(std::floor(value * 65536.0 + 0.5));
}

int Whole(double value)
{
    return SwfTrunc(std::floor(value + 0.5));
}

// Whether DefineShape3 writes the frame's fill as a bitmap.
bool HasBitmapFill(const SwfTweenFrame& f)
{
    return f.filled && f.bitmap && !f.bitmap->fileMissing;
}

// Everything but the outline's place that DefineShape3 writes the same.
// With pAlpha the fill and the border may differ in transparency, both by
// the same amount within one step, which is given back as the alpha that
// turns a's into b's; with bOtherColours their colours and transparencies
// are not compared.
bool SameStyles(const SwfTweenFrame& a, const SwfTweenFrame& b, int* pAlpha = nullptr, bool bOtherColours = false)
{
    if (a.vertices.size() != b.vertices.size() || a.forward != b.forward || a.filled != b.filled
        || a.closed != b.closed || HasBitmapFill(a) != HasBitmapFill(b))
        return false;
    // The styles first, the vertices' marks last: a frame of other colours
    // is told apart without a walk of its outline.
    if (a.filled && HasBitmapFill(a)) {
        const SwfBitmapFill &p = *a.bitmap, &q = *b.bitmap;
        if (p.characterId != q.characterId || p.movieFlag != q.movieFlag || p.parentTest != q.parentTest
            || p.clipped != q.clipped)
            return false;
    } else if (a.filled) {
        if (a.gradient.has_value() != b.gradient.has_value())
            return false;
        if (a.gradient) {
            if (a.gradient->linear != b.gradient->linear || a.gradient->bands != b.gradient->bands)
                return false;
        } else if (!bOtherColours
                   && (a.fillColor != b.fillColor || (!pAlpha && a.fillTransparency != b.fillTransparency))) {
            return false;
        }
    }
    const int widthA = SwfTrunc(a.borderWidthF * 20.0);
    const int widthB = SwfTrunc(b.borderWidthF * 20.0);
    if (widthA != widthB || (a.borderWidth > 0) != (b.borderWidth > 0))
        return false;
    if (widthA != 0 && !bOtherColours
        && (a.borderColor != b.borderColor || (!pAlpha && a.borderTransparency != b.borderTransparency)))
        return false;
    if (pAlpha) {
        // Alpha is 255 less the transparency.
        const bool bSolid = a.filled && !a.gradient && !HasBitmapFill(a);
        const int fill = a.fillTransparency - b.fillTransparency;
        const int border = a.borderTransparency - b.borderTransparency;
        if (bSolid && widthA != 0 && std::abs(fill - border) > 1)
            return false;
        *pAlpha = bSolid ? fill : widthA != 0 ? border : 0;
    }
    // A drop shadow is the outline moved by its offset, in its own colour.
    if (a.shadowColor != b.shadowColor || a.shadowTransparency != b.shadowTransparency)
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i].restart != b.vertices[i].restart || a.vertices[i].curve != b.vertices[i].curve)
            return false;
    return true;
}

// The multiply and add terms of one channel that take the values from to
// the values to (two at most: the fill's and the border's), each within
// one step as the player computes the transform ((value x mult) / 256 +
// add). False when none does within the terms' bits.
bool ChannelTerms(const int* from, const int* to, int count, int& mult, int& add)
{
    mult = 256;
    add = to[0] - from[0];
    if (count == 2 && from[1] != from[0])
        mult = Whole(256.0 * (to[1] - to[0]) / (from[1] - from[0]));
    else if (count == 2 && to[1] != to[0])
        return false;
    if (mult != 256)
        add = Whole(to[0] - from[0] * mult / 256.0);
    if (std::abs(mult) > 16383 || std::abs(add) > 16383)
        return false;
    for (int i = 0; i < count; ++i)
        if (std::abs(std::clamp(from[i] * mult / 256 + add, 0, 255) - to[i]) > 1)
            return false;
    return true;
}

// The colour transform that turns a's solid fill and border into b's; false
// when a or b has a gradient or a bitmap, or no transform does.
bool ColourTerms(const SwfTweenFrame& a, const SwfTweenFrame& b, CShapeReuse::Colour& colour)
{
    const bool bFill = a.filled;
    const bool bLine = SwfTrunc(a.borderWidthF * 20.0) != 0;
    if (a.gradient || b.gradient || a.bitmap || b.bitmap)
        return false;
    const auto channels = [](COLORREF c, int transparency, int out[4]) {
        out[0] = GetRValue(c);
        out[1] = GetGValue(c);
        out[2] = GetBValue(c);
        out[3] = 255 - transparency;
    };
    int fa[4], fb[4], la[4], lb[4];
    channels(a.fillColor, a.fillTransparency, fa);
    channels(b.fillColor, b.fillTransparency, fb);
    channels(a.borderColor, a.borderTransparency, la);
    channels(b.borderColor, b.borderTransparency, lb);
    for (int k = 0; k < 4; ++k) {
        int from[2], to[2], count = 0;
        if (bFill) {
            from[count] = fa[k];
            to[count++] = fb[k];
        }
        if (bLine) {
            from[count] = la[k];
            to[count++] = lb[k];
        }
        if (count == 0)
            continue;
        if (!ChannelTerms(from, to, count, colour.mult[k], colour.add[k]))
            return false;
    }
    return true;
}

// The gradient's square of b is a's under the matrix, within a pixel and a
// hundredth of its size.
bool GradientFits(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, const int m[6])
{
    int ga[6], gb[6];
    CExportSwf0::GradientMatrix(*a.gradient, a.box, ox, oy,
                                a.spinRotate || a.morphTarget ? &a.transform : nullptr, ga);
    CExportSwf0::GradientMatrix(*b.gradient, b.box, ox, oy,
                                b.spinRotate || b.morphTarget ? &b.transform : nullptr, gb);
    const double sx = m[0] / 65536.0, r0 = m[1] / 65536.0, r1 = m[2] / 65536.0, sy = m[3] / 65536.0;
    // MATRIX order: scale x, rotate-skew 0, rotate-skew 1, scale y; a
    // gradient point (u, v) lies at (sx·u + r1·v, r0·u + sy·v).
    const double terms[4] = {sx * ga[0] + r1 * ga[1], r0 * ga[0] + sy * ga[1], sx * ga[2] + r1 * ga[3],
                             r0 * ga[2] + sy * ga[3]};
    for (int k = 0; k < 4; ++k)
        if (std::fabs(terms[k] - gb[k]) > 60.0 + 0.01 * std::fabs(static_cast<double>(gb[k])))
            return false;
    const double tx = sx * ga[4] + r1 * ga[5] + m[4];
    const double ty = r0 * ga[4] + sy * ga[5] + m[5];
    return std::fabs(tx - gb[4]) <= 30.0 && std::fabs(ty - gb[5]) <= 30.0;
}

// The bitmap fill of b is a's under the matrix: its terms within a
// five-hundredth, its origin within a pixel (the writer puts the origin
// of a frame's own fill on the half pixel).
bool BitmapFits(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, const int m[6], int version,
                BOOL bClip)
{
    int ba[6], bb[6];
    CExportSwf0::TweenBitmapMatrix(a, version, bClip, ox, oy, ba);
    CExportSwf0::TweenBitmapMatrix(b, version, bClip, ox, oy, bb);
    const double sx = m[0] / 65536.0, r0 = m[1] / 65536.0, r1 = m[2] / 65536.0, sy = m[3] / 65536.0;
    const double terms[4] = {sx * ba[0] + r1 * ba[1], r0 * ba[0] + sy * ba[1], sx * ba[2] + r1 * ba[3],
                             r0 * ba[2] + sy * ba[3]};
    const double size = std::max(std::hypot(bb[0], bb[1]), std::hypot(bb[2], bb[3]));
    for (int k = 0; k < 4; ++k)
        if (std::fabs(terms[k] - bb[k]) > 0.002 * size + 2.0)
            return false;
    const double tx = sx * ba[4] + r1 * ba[5] + m[4];
    const double ty = r0 * ba[4] + sy * ba[5] + m[5];
    return std::fabs(tx - bb[4]) <= 20.0 && std::fabs(ty - bb[5]) <= 20.0;
}

// Whether a line w pixels wide, drawn under the matrix terms, stays within
// a tenth of a pixel of its width along every direction: the matrix's
// largest and smallest stretch (its singular values) lie that close to 1.
bool KeepsLineWidth(double w, double sx, double r0, double r1, double sy)
{
    const double p = (sx * sx + r0 * r0 + r1 * r1 + sy * sy) / 2.0;
    const double det = sx * sy - r0 * r1;
    const double q = std::sqrt(std::max(0.0, p * p - det * det));
    const double largest = std::sqrt(p + q), smallest = std::sqrt(std::max(0.0, p - q));
    const double width = std::max(std::fabs(w), 1.0);
    return std::fabs(largest - 1.0) * width <= 0.1 && std::fabs(smallest - 1.0) * width <= 0.1;
}

// Whether a definition written as a, its odd border moved off its outline,
// shows that border where the canvas draws it, half a pixel right of and
// below the outline on the stage's pixels, under the matrix's linear part
// (within 3 twips); one written on its outline shows it so under any.
bool KeepsBorderShift(const SwfTweenFrame& a, double sx, double r0, double r1, double sy)
{
    const POINT written = CExportSwf0::TweenBorderShift(a), stage = CExportSwf0::OddBorderShift(a.borderWidth);
    if (written.x == 0 && written.y == 0)
        return true;
    const double x = sx * written.x + r1 * written.y, y = r0 * written.x + sy * written.y;
    return std::fabs(x - stage.x) <= 3.0 && std::fabs(y - stage.y) <= 3.0;
}

double SegmentDistance(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Whether every point of from lies on the outline through the points of to
// (within the tolerance): on the point of the same number, or on a straight
// edge near it. A tween may space the points of its outline anew in every
// frame; a point that slides along a straight edge changes nothing drawn.
// Curves are matched point to point.
bool NearOutline(const std::vector<Point>& from, const std::vector<Point>& to, const SwfTweenFrame& shape,
                 double tolerance = kTolerance)
{
    const size_t n = to.size();
    bool bCurves = false;
    for (const SwfOutlineVertex& v : shape.vertices)
        bCurves = bCurves || v.curve || v.restart;
    for (size_t i = 0; i < n; ++i) {
        const double dx = from[i].x - to[i].x, dy = from[i].y - to[i].y;
        if (std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance)
            continue;
        if (bCurves || n < 2)
            return false;
        bool bFound = false;
        for (size_t k = 0; k < 2 * kWindow && !bFound; ++k) {
            const size_t e = (i + n + k - kWindow) % n;
            bFound = SegmentDistance(from[i], to[e], to[(e + 1) % n]) <= tolerance;
        }
        if (!bFound)
            return false;
    }
    return true;
}

// Every style two morphs are written with, but for their outlines' place.
bool SameMorphStyles(const SwfMorphShape& a, const SwfMorphShape& b)
{
    const auto width = [](double pixels) { return SwfTrunc(pixels * 20.0); };
    return a.start.size() == b.start.size() && a.end.size() == b.end.size() && a.start.size() == a.end.size()
           && a.forward == b.forward && a.filled == b.filled && a.startWiden == b.startWiden
           && a.endWiden == b.endWiden && a.spinRotate == b.spinRotate && a.morphTarget == b.morphTarget
           && a.startBorderWidth == b.startBorderWidth && a.endBorderWidth == b.endBorderWidth
           && width(a.startBorderWidthF) == width(b.startBorderWidthF)
           && width(a.endBorderWidthF) == width(b.endBorderWidthF) && a.startFillColor == b.startFillColor
           && a.endFillColor == b.endFillColor && a.startFade == b.startFade && a.endFade == b.endFade
           && a.startBorderColor == b.startBorderColor && a.endBorderColor == b.endBorderColor
           && a.startBorderTransparency == b.startBorderTransparency
           && a.endBorderTransparency == b.endBorderTransparency && !a.startGradient && !a.endGradient
           && !b.startGradient && !b.endGradient && a.shadowColor == b.shadowColor
           && a.shadowTransparency == b.shadowTransparency && a.shadowOffsetX == b.shadowOffsetX
           && a.shadowOffsetY == b.shadowOffsetY && a.startScale == b.startScale && a.endScale == b.endScale;
}

// A morph's start and end outlines as one frame: the end follows the start
// as a contour of its own, with the start's marks, so that the two are
// matched point to point. Its border is the wider of the two.
SwfTweenFrame BothOutlines(const SwfMorphShape& m)
{
    SwfTweenFrame f;
    f.vertices = m.start;
    f.vertices.insert(f.vertices.end(), m.end.begin(), m.end.end());
    for (size_t i = 0; i < m.end.size(); ++i) {
        SwfOutlineVertex& v = f.vertices[m.start.size() + i];
        v.restart = i == 0 || m.start[i].restart;
        v.curve = m.start[i].curve;
    }
    f.forward = m.forward;
    f.filled = m.filled;
    f.borderWidth = std::max(m.startBorderWidth, m.endBorderWidth);
    f.borderWidthF = std::max(m.startBorderWidthF, m.endBorderWidthF);
    return f;
}

// The centre of written points: their sums over the count n.
void CentreOfWritten(const std::vector<CShapeReuse::Point>& points, double n, double& x, double& y)
{
    for (const CShapeReuse::Point& q : points) {
        x += q.x;
        y += q.y;
    }
    x /= n;
    y /= n;
}

} // namespace

BOOL CShapeReuse::FitMorph(const SwfMorphShape& a, const SwfMorphShape& b, int ox, int oy, Matrix& matrix)
{
    return SameMorphStyles(a, b) && !a.start.empty() && FitMatrix(BothOutlines(a), BothOutlines(b), ox, oy, matrix);
}

BOOL CShapeReuse::FindMorph(const void* owner, const SwfMorphShape& m, int ox, int oy, int& character,
                            Matrix& matrix, MorphSearch* pSearch) const
{
    thread_local MorphSearch own;
    MorphSearch& search = pSearch ? *pSearch : own;
    search.both.reset();
    search.points.taken = false;
    const auto found = m_RecentMorphs.find(owner);
    if (found == m_RecentMorphs.end())
        return FALSE;
    // FitMorph against each, m's outlines joined once.
    std::optional<SwfTweenFrame>& both = search.both;
    Points& points = search.points;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        const MorphEntry& e = *it;
        if (!SameMorphStyles(e.morph, m) || e.morph.start.empty())
            continue;
        if (!both)
            both = BothOutlines(m);
        Look look;
        if (Fit(e.both, &WrittenFor(e.both, e.written, e.ox, e.oy, ox, oy), *both, ox, oy, Allow::kNothing, look, 8,
                FALSE, &points)) {
            matrix = look.matrix;
            character = e.character;
            return TRUE;
        }
    }
    return FALSE;
}

void CShapeReuse::RememberMorph(const void* owner, const SwfMorphShape& m, int character, MorphSearch* pSearch)
{
    auto& recent = m_RecentMorphs[owner];
    // The search's joined outlines and their written points (the ones the
    // next search compares with) serve the remembered morph.
    const bool bSearched = pSearch && pSearch->both;
    recent.push_back(MorphEntry{m, character, bSearched ? std::move(*pSearch->both) : BothOutlines(m), {}, 0, 0});
    if (bSearched && pSearch->points.taken) {
        MorphEntry& e = recent.back();
        e.written.points = std::move(pSearch->points.points);
        SumWritten(e.written);
        e.ox = pSearch->points.ox;
        e.oy = pSearch->points.oy;
    }
    if (pSearch) {
        pSearch->both.reset();
        pSearch->points.taken = false;
    }
    if (recent.size() > kRecent)
        recent.pop_front();
}

BOOL CShapeReuse::MorphShowsStyles(const SwfMorphShape& m, double ratio, const SwfTweenFrame& f)
{
    if (m.start.size() != m.end.size() || m.start.empty() || m.startGradient || m.endGradient || f.gradient
        || f.bitmap || f.forward != m.forward || f.filled != m.filled)
        return FALSE;
    const auto mix = [ratio](double a, double b) { return a + (b - a) * ratio; };
    const auto step = [&](double a, double b, double value) { return std::fabs(mix(a, b) - value) <= 1.0; };
    const auto sameColour = [&](COLORREF a, COLORREF b, COLORREF c) {
        return step(GetRValue(a), GetRValue(b), GetRValue(c)) && step(GetGValue(a), GetGValue(b), GetGValue(c))
               && step(GetBValue(a), GetBValue(b), GetBValue(c));
    };
    if (f.filled
        && (!sameColour(m.startFillColor, m.endFillColor, f.fillColor)
            || !step(m.startFade, m.endFade, f.fillTransparency)))
        return FALSE;
    const double width = mix(m.startBorderWidthF, m.endBorderWidthF);
    if (std::fabs(width * 20.0 - f.borderWidthF * 20.0) > 1.0)
        return FALSE;
    return SwfTrunc(f.borderWidthF * 20.0) == 0
           || (sameColour(m.startBorderColor, m.endBorderColor, f.borderColor)
               && step(m.startBorderTransparency, m.endBorderTransparency, f.borderTransparency));
}

CShapeReuse::MorphColours::MorphColours(const SwfMorphShape& m)
    : m_bFilled(m.filled),
      m_Fill{{GetRValue(m.startFillColor) * 1.0, GetRValue(m.endFillColor) * 1.0},
             {GetGValue(m.startFillColor) * 1.0, GetGValue(m.endFillColor) * 1.0},
             {GetBValue(m.startFillColor) * 1.0, GetBValue(m.endFillColor) * 1.0},
             {m.startFade * 1.0, m.endFade * 1.0}},
      m_Border{{GetRValue(m.startBorderColor) * 1.0, GetRValue(m.endBorderColor) * 1.0},
               {GetGValue(m.startBorderColor) * 1.0, GetGValue(m.endBorderColor) * 1.0},
               {GetBValue(m.startBorderColor) * 1.0, GetBValue(m.endBorderColor) * 1.0},
               {m.startBorderTransparency * 1.0, m.endBorderTransparency * 1.0}},
      m_Width(m.startBorderWidthF, m.endBorderWidthF)
{
}

BOOL CShapeReuse::MorphColours::Shows(double ratio, const SwfFrameColours& c) const
{
    const auto sameColour = [ratio](const Blend* blend, COLORREF colour, int transparency) {
        return blend[0].Near(ratio, GetRValue(colour)) && blend[1].Near(ratio, GetGValue(colour))
               && blend[2].Near(ratio, GetBValue(colour)) && blend[3].Near(ratio, transparency);
    };
    if (m_bFilled && !sameColour(m_Fill, c.fillColor, c.fillTransparency))
        return FALSE;
    if (std::fabs(m_Width.At(ratio) * 20.0 - c.borderWidthF * 20.0) > 1.0)
        return FALSE;
    return SwfTrunc(c.borderWidthF * 20.0) == 0 || sameColour(m_Border, c.borderColor, c.borderTransparency);
}

BOOL CShapeReuse::MorphShowsFrame(const SwfMorphShape& m, double ratio, const SwfTweenFrame& f)
{
    if (f.vertices.size() != m.start.size() || !MorphShowsStyles(m, ratio, f))
        return FALSE;
    const auto mix = [ratio](double a, double b) { return a + (b - a) * ratio; };
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kTolerance / 20.0; };
    for (size_t i = 0; i < f.vertices.size(); ++i) {
        const SwfOutlineVertex &a = m.start[i], &b = m.end[i], &v = f.vertices[i];
        if (v.restart != a.restart || v.curve != a.curve || !near(mix(a.x, b.x), v.x) || !near(mix(a.y, b.y), v.y))
            return FALSE;
        if (v.curve && (!near(mix(a.cx, b.curve ? b.cx : b.x), v.cx) || !near(mix(a.cy, b.curve ? b.cy : b.y), v.cy)))
            return FALSE;
    }
    return TRUE;
}

BOOL CShapeReuse::MorphFollowsFractions(const SwfMorphShape& m, const std::vector<double>& fractions,
                                        const std::vector<double>& ratios, double offset)
{
    if (m.start.empty() || m.start.size() != m.end.size() || fractions.size() < 2
        || ratios.size() + 1 != fractions.size())
        return FALSE;
    const double f0 = fractions.front(), span = fractions.back() - f0;
    if (!std::isfinite(span) || span == 0.0 || !std::isfinite(offset))
        return FALSE;
    // The largest move of a point from start to end, and the largest
    // coordinate.
    double move = 0.0, extent = 0.0;
    for (size_t i = 0; i < m.start.size(); ++i) {
        const SwfOutlineVertex &a = m.start[i], &b = m.end[i];
        if (a.curve || b.curve)
            return FALSE;
        move = std::max({move, std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        extent = std::max({extent, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    }
    // The largest part of the way between the morph's ends that a frame's
    // point lies off the ratio its placement gives, and the largest
    // fraction.
    double off = 0.0, reach = std::fabs(fractions.back());
    for (size_t j = 0; j < ratios.size(); ++j) {
        off = std::max(off, std::fabs((fractions[j] - f0) - span * ratios[j]));
        reach = std::max(reach, std::fabs(fractions[j]));
    }
    // Each point is a float product and two float sums, each rounded by at
    // most 2^-24 of a value no larger than magnitude; the morph's ends and
    // the frame's point each so (four times that, to spare).
    const double perFraction = move / std::fabs(span);
    const double magnitude = extent + offset + perFraction * (reach + std::fabs(f0));
    const double rounding = 4.0 * 3.0 * std::ldexp(magnitude, -24);
    const double worst = (perFraction + 2.0 * rounding / std::fabs(span)) * off + 3.0 * rounding;
    return std::isfinite(worst) && worst <= kTolerance / 20.0;
}

BOOL CShapeReuse::FitMatrix(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Matrix& matrix,
                            int version, BOOL bClip)
{
    Look look;
    if (!Fit(a, nullptr, b, ox, oy, Allow::kNothing, look, version, bClip))
        return FALSE;
    matrix = look.matrix;
    return TRUE;
}

BOOL CShapeReuse::FitLook(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Look& look,
                          int version, BOOL bClip)
{
    return Fit(a, nullptr, b, ox, oy, Allow::kAlpha, look, version, bClip);
}

BOOL CShapeReuse::FitColour(const SwfTweenFrame& a, const SwfTweenFrame& b, int ox, int oy, Look& look)
{
    return Fit(a, nullptr, b, ox, oy, Allow::kColour, look, 8, FALSE);
}

void CShapeReuse::TakeWritten(const SwfTweenFrame& f, int ox, int oy, Written& written)
{
    WrittenPoints(f, ox, oy, written.points);
    SumWritten(written);
}

void CShapeReuse::SumWritten(Written& written)
{
    const std::vector<Point>& p = written.points;
    double cx = 0.0, cy = 0.0;
    CentreOfWritten(p, static_cast<double>(p.size()), cx, cy);
    written.cx = cx;
    written.cy = cy;
    written.centred.resize(p.size());
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const double x = p[i].x - cx, y = p[i].y - cy;
        written.centred[i] = {x, y};
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
    }
    written.sxx = sxx;
    written.sxy = sxy;
    written.syy = syy;
}

const CShapeReuse::Written& CShapeReuse::WrittenFor(const SwfTweenFrame& f, Written& written, int& wox, int& woy,
                                                    int ox, int oy)
{
    if (written.points.empty() || wox != ox || woy != oy) {
        TakeWritten(f, ox, oy, written);
        wox = ox;
        woy = oy;
    }
    return written;
}

const CShapeReuse::Written& CShapeReuse::WrittenOf(const Entry& e, int ox, int oy)
{
    return WrittenFor(e.frame, e.written, e.ox, e.oy, ox, oy);
}

BOOL CShapeReuse::Fit(const SwfTweenFrame& a, const Written* pWrittenA, const SwfTweenFrame& b, int ox, int oy,
                      Allow allow, Look& look, int version, BOOL bClip, Points* pPointsB)
{
    int alpha = 0;
    const bool bAlpha = allow == Allow::kAlpha;
    std::optional<Colour> colour;
    if (allow == Allow::kColour) {
        Colour terms;
        if (!ColourTerms(a, b, terms) || !SameStyles(a, b, nullptr, true) || a.vertices.empty())
            return FALSE;
        colour = terms;
    } else if (!SameStyles(a, b, bAlpha ? &alpha : nullptr) || a.vertices.empty()) {
        return FALSE;
    }
    // A frame is compared with several definitions: the points go into
    // buffers kept from one comparison to the next.
    thread_local Written ownA;
    thread_local Points ownB;
    thread_local std::vector<Point> mapped;
    if (!pWrittenA)
        TakeWritten(a, ox, oy, ownA);
    const Written& wa = pWrittenA ? *pWrittenA : ownA;
    const std::vector<Point>& pa = wa.points;
    // The styles being the same, b has as many points as a.
    Points& wb = pPointsB ? *pPointsB : ownB;
    if (!pPointsB || !wb.taken || wb.ox != ox || wb.oy != oy) {
        WrittenPoints(b, ox, oy, wb.points);
        wb.cx = wb.cy = 0.0;
        CentreOfWritten(wb.points, static_cast<double>(wb.points.size()), wb.cx, wb.cy);
        wb.taken = true;
        wb.ox = ox;
        wb.oy = oy;
    }
    const std::vector<Point>& pb = wb.points;
    // The matrix that brings a's points nearest to b's (least squares about
    // their centres); then every point must lie on the other's outline.
    const double bx = wb.cx, by = wb.cy;
    const double ax = wa.cx, ay = wa.cy, sxx = wa.sxx, sxy = wa.sxy, syy = wa.syy;
    double xu = 0.0, yu = 0.0, xv = 0.0, yv = 0.0;
    for (size_t i = 0; i < pa.size(); ++i) {
        const double x = wa.centred[i].x, y = wa.centred[i].y;
        const double u = pb[i].x - bx, v = pb[i].y - by;
        xu += x * u;
        yu += y * u;
        xv += x * v;
        yv += y * v;
    }
    double la = 1.0, lb = 0.0, lc = 0.0, ld = 1.0; // x' = la·x + lc·y, y' = lb·x + ld·y
    const double det = sxx * syy - sxy * sxy;
    // An outline without area (a point, a line) is only moved.
    if (det > 1e-9 * (sxx + syy) * (sxx + syy) && det > 0.0) {
        la = (xu * syy - yu * sxy) / det;
        lc = (yu * sxx - xu * sxy) / det;
        lb = (xv * syy - yv * sxy) / det;
        ld = (yv * sxx - xv * sxy) / det;
    }
    int m[6] = {Fixed(la), Fixed(lb), Fixed(lc), Fixed(ld), 0, 0};
    // (4096, 4096) is the writer's mark for no scale.
    if (m[0] == 4096 && m[3] == 4096)
        m[0] = m[3] = 4097;
    const double sx = m[0] / 65536.0, r0 = m[1] / 65536.0, r1 = m[2] / 65536.0, sy = m[3] / 65536.0;
    // A border keeps its width (asked first: it needs no point): the matrix may only move and turn it, or
    // for a look scale it by as much as keeps the width within a tenth of
    // a pixel. A border written to keep its width does so under any matrix.
    if ((SwfTrunc(a.borderWidthF * 20.0) != 0 || a.borderWidth > 0) && !a.fixedBorder) {
        const double tol = 1e-3;
        if (bAlpha ? !KeepsLineWidth(a.borderWidthF, sx, r0, r1, sy)
                   : std::fabs(sx * sx + r0 * r0 - 1.0) > tol || std::fabs(r1 * r1 + sy * sy - 1.0) > tol
                         || std::fabs(sx * r1 + r0 * sy) > tol)
            return FALSE;
    }
    if (!KeepsBorderShift(a, sx, r0, r1, sy))
        return FALSE;
    m[4] = Whole(bx - (sx * ax + r1 * ay));
    m[5] = Whole(by - (r0 * ax + sy * ay));
    // A definition shown larger shows its points' rounding to whole twips
    // larger too: a fit to one whose border keeps its width, which may be
    // shown much larger, allows for that beyond the tolerance.
    const double stretch = std::max(std::fabs(sx) + std::fabs(r1), std::fabs(r0) + std::fabs(sy));
    const double tolerance = kTolerance + (a.fixedBorder ? 0.5 * std::max(0.0, stretch - 1.0) : 0.0);
    // Points within the tolerance of each other, each of b's of the same
    // number, lie on both outlines; otherwise each outline's points are
    // looked for on the other's edges.
    const auto mappedPoint = [&](size_t i) {
        return Point{sx * pa[i].x + r1 * pa[i].y + m[4], r0 * pa[i].x + sy * pa[i].y + m[5]};
    };
    bool bClose = true;
    for (size_t i = 0; i < pa.size() && bClose; ++i) {
        const Point q = mappedPoint(i);
        bClose = std::fabs(q.x - pb[i].x) <= tolerance && std::fabs(q.y - pb[i].y) <= tolerance;
    }
    if (!bClose) {
        // A point away from its fellow may lie on the other's edge only
        // where the outline is one contour of straight edges (NearOutline):
        // else the point that was not close ends the fit.
        if (pa.size() < 2 || std::any_of(a.vertices.begin(), a.vertices.end(), [](const SwfOutlineVertex& v) {
                return v.curve || v.restart;
            }))
            return FALSE;
        mapped.resize(pa.size());
        for (size_t i = 0; i < pa.size(); ++i)
            mapped[i] = mappedPoint(i);
        if (!NearOutline(mapped, pb, a, tolerance) || !NearOutline(pb, mapped, a, tolerance))
            return FALSE;
    }
    if (HasBitmapFill(a) ? !BitmapFits(a, b, ox, oy, m, version, bClip)
                         : a.filled && a.gradient && !GradientFits(a, b, ox, oy, m))
        return FALSE;
    std::copy(m, m + 6, look.matrix.terms);
    look.alpha = alpha;
    look.colour = colour;
    return TRUE;
}

BOOL CShapeReuse::FindAllowing(const void* owner, const SwfTweenFrame& f, int ox, int oy, Allow allow,
                                int& character, Look& look, Points* pPoints) const
{
    const auto found = m_Recent.find(owner);
    if (found == m_Recent.end())
        return FALSE;
    // f's points are taken once for all the definitions.
    thread_local Points own;
    own.taken = false;
    Points& points = pPoints ? *pPoints : own;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if (Fit(it->frame, &WrittenOf(*it, ox, oy), f, ox, oy, allow, look, m_nVersion, m_bClip, &points)) {
            character = it->character;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CShapeReuse::Find(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character,
                       Matrix& matrix, Points* pPoints) const
{
    Look look;
    if (!FindAllowing(owner, f, ox, oy, Allow::kNothing, character, look, pPoints))
        return FALSE;
    matrix = look.matrix;
    return TRUE;
}

BOOL CShapeReuse::FindLook(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character,
                           Look& look) const
{
    return FindAllowing(owner, f, ox, oy, Allow::kAlpha, character, look);
}

BOOL CShapeReuse::FindColour(const void* owner, const SwfTweenFrame& f, int ox, int oy, int& character,
                             Look& look, Points* pPoints) const
{
    return FindAllowing(owner, f, ox, oy, Allow::kColour, character, look, pPoints);
}

BOOL CShapeReuse::PlainFits(const SwfTweenFrame& a, const std::vector<SwfOutlineVertex>& aPlain, const Map& aMap,
                            const SwfTweenFrame& plain, const Map& map, const SwfTweenFrame& f, int ox, int oy,
                            Look& look)
{
    int alpha = 0;
    if (a.vertices.empty() || a.gradient || HasBitmapFill(a) || plain.vertices.size() != aPlain.size() || !SameStyles(a, f, &alpha))
        return FALSE;
    // How far plain lies from aPlain: their centres apart, then every point
    // within the tolerance of that move.
    const double n = static_cast<double>(aPlain.size());
    double dx = 0.0, dy = 0.0;
    for (size_t i = 0; i < aPlain.size(); ++i) {
        dx += plain.vertices[i].x - aPlain[i].x;
        dy += plain.vertices[i].y - aPlain[i].y;
    }
    dx /= n;
    dy /= n;
    const double tolerance = kTolerance / 20.0;
    for (size_t i = 0; i < aPlain.size(); ++i) {
        const SwfOutlineVertex& p = plain.vertices[i];
        const SwfOutlineVertex& q = aPlain[i];
        if (p.curve != q.curve || std::fabs(p.x - q.x - dx) > tolerance || std::fabs(p.y - q.y - dy) > tolerance)
            return FALSE;
        if (p.curve && (std::fabs(p.cx - q.cx - dx) > tolerance || std::fabs(p.cy - q.cy - dy) > tolerance))
            return FALSE;
    }
    // A point q of a is aPlain's point c_a + A^-1 (q - c_a); moved by the
    // move and mapped about the centre it is shown at c + L (that - c). The
    // matrix's linear part is K = L A^-1.
    const double det = aMap.a * aMap.d - aMap.b * aMap.c;
    if (!(std::fabs(det) > 1e-12))
        return FALSE;
    const double ia = aMap.d / det, ib = -aMap.b / det, ic = -aMap.c / det, id = aMap.a / det;
    int m[6] = {Fixed(map.a * ia + map.b * ic), Fixed(map.c * ia + map.d * ic), Fixed(map.a * ib + map.b * id),
                Fixed(map.c * ib + map.d * id), 0, 0};
    // (4096, 4096) is the writer's mark for no scale.
    if (m[0] == 4096 && m[3] == 4096)
        m[0] = m[3] = 4097;
    const double sx = m[0] / 65536.0, r0 = m[1] / 65536.0, r1 = m[2] / 65536.0, sy = m[3] / 65536.0;
    // A border keeps its width within a tenth of a pixel, or under any
    // matrix where it was written to.
    if ((SwfTrunc(a.borderWidthF * 20.0) != 0 || a.borderWidth > 0) && !a.fixedBorder
        && !KeepsLineWidth(a.borderWidthF, sx, r0, r1, sy))
        return FALSE;
    if (!KeepsBorderShift(a, sx, r0, r1, sy))
        return FALSE;
    // In twips less the origin o: a written point Q is shown at
    // K Q + K o + 20 (c + L (c_a + move - c) - K c_a) - o.
    const double ux = aMap.cx + dx - map.cx, uy = aMap.cy + dy - map.cy;
    const double px = map.cx + map.a * ux + map.b * uy - (sx * aMap.cx + r1 * aMap.cy);
    const double py = map.cy + map.c * ux + map.d * uy - (r0 * aMap.cx + sy * aMap.cy);
    m[4] = Whole(sx * ox + r1 * oy + 20.0 * px - ox);
    m[5] = Whole(r0 * ox + sy * oy + 20.0 * py - oy);
    std::copy(m, m + 6, look.matrix.terms);
    look.alpha = alpha;
    return TRUE;
}

BOOL CShapeReuse::FindPlain(const void* owner, const SwfTweenFrame& plain, const Map& map, const SwfTweenFrame& f,
                            int ox, int oy, int& character, Look& look) const
{
    const auto found = m_Recent.find(owner);
    if (found == m_Recent.end())
        return FALSE;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if (it->hasPlain && PlainFits(it->frame, it->plain, it->map, plain, map, f, ox, oy, look)) {
            character = it->character;
            return TRUE;
        }
    }
    return FALSE;
}

void CShapeReuse::Remember(const void* owner, const SwfTweenFrame& f, int character,
                           const std::vector<SwfOutlineVertex>* pPlain, const Map* pMap)
{
    std::deque<Entry>& recent = m_Recent[owner];
    recent.push_back({f, character, pPlain && pMap, pPlain ? *pPlain : std::vector<SwfOutlineVertex>(),
                      pMap ? *pMap : Map(), {}, 0, 0});
    if (recent.size() > kRecent)
        recent.pop_front();
}
