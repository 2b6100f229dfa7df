// Path data into outlines (see QxParseSvgPathData in ImportSvg.h).
#include "import/vector/ImportSvg.h"

#include "import/vector/AreaBoolean.h"
#include "import/vector/SvgTokenizer.h"
#include "model/Bezier.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>

using namespace std::string_view_literals;

namespace {

constexpr double kArcPi = 3.14159265358979323846;

// How far the one quadratic that stands for a cubic (its control point
// 0.75 (P1 + P2) - 0.25 (P0 + P3)) strays from it at most: from the third
// difference of the control points, across the chord (along it the two
// keep to the same line).
double SvgCubicStray(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double tx = x3 - 3.0 * x2 + 3.0 * x1 - x0, ty = y3 - 3.0 * y2 + 3.0 * y1 - y0;
    const double dx = x3 - x0, dy = y3 - y0;
    const double chord = std::sqrt(dx * dx + dy * dy);
    const double across = chord > 1e-9 ? std::fabs(ty * dx - tx * dy) / chord : std::sqrt(tx * tx + ty * ty);
    return std::sqrt(3.0) / 36.0 * across;
}

// The height the vertices travel up and down over their height (how many
// times a level line crosses their contour on the average); not a finite
// number when they have no height.
double SvgTangle(const std::vector<SvgVertex>& v)
{
    if (v.empty())
        return 0.0;
    double top = v[0].y, bottom = v[0].y, travel = 0.0;
    for (size_t k = 1; k < v.size(); ++k) {
        top = std::min(top, v[k].y);
        bottom = std::max(bottom, v[k].y);
        travel += std::fabs(v[k].y - v[k - 1].y);
    }
    return travel / (bottom - top);
}

class CSvgPathParser
{
public:
    CSvgPathParser(std::string_view data, std::vector<SvgOutline>& outlines, std::vector<SvgPathVertex>* pVertices,
                   std::vector<std::vector<SvgVertex>>* pSpare)
        : m_t(data), m_Outlines(outlines), m_pVertices(pVertices), m_pSpare(pSpare)
    {
        m_t.SetSingleLetterNames(true);
    }
    bool Run(std::string& error);

private:
    SvgOutline& Target() { return m_Outlines[m_nTarget]; }
    // Whether the command may add its vertices to the target: each outline
    // takes at most kSvgMaxShapeVertices, a command asking while fewer than
    // four places are left is refused and the outline marked cut.
    bool CanAdd()
    {
        if (m_nTarget < 0)
            return false;
        SvgOutline& o = Target();
        if (o.bTruncated)
            return false;
        if (static_cast<int>(o.vertices.size()) <= kSvgMaxShapeVertices - 4)
            return true;
        o.bTruncated = true;
        return false;
    }
    // Each vertex is written in its place: a copy of one made beside would
    // read its two flags back as one word before their bytes have settled.
    // (Inlined: a call for each vertex cost more than the vertex.)
    [[gnu::always_inline]] void AddLine(double x, double y, bool bRestart)
    {
        SvgVertex& v = Target().vertices.emplace_back();
        v.x = x;
        v.y = y;
        v.bRestart = bRestart;
    }
    [[gnu::always_inline]] void AddCurve(double x, double y, double cx, double cy)
    {
        SetCurve(Target().vertices.emplace_back(), x, y, cx, cy);
    }
    [[gnu::always_inline]] static void SetCurve(SvgVertex& v, double x, double y, double cx, double cy)
    {
        v.x = x;
        v.y = y;
        v.cx = cx;
        v.cy = cy;
        v.bCurve = true;
    }
    // The places of the next count vertices of the target, made in one step
    // (one call where each vertex was one), to be written with SetCurve.
    SvgVertex* AddPlaces(size_t count)
    {
        std::vector<SvgVertex>& vertices = Target().vertices;
        const size_t at = vertices.size();
        vertices.resize(at + count);
        return vertices.data() + at;
    }
    // A drawing command starts its contour at the sub-path start when a
    // close came before it.
    void BeginDrawing()
    {
        if (m_nTarget < 0)
            NewOutline(0.0, 0.0);
        if (m_bPending) {
            AddRestart(m_sx, m_sy);
            m_bPending = false;
        }
    }
    void AddRestart(double x, double y)
    {
        SvgOutline& o = Target();
        if (!o.vertices.empty())
            o.vertices.front().bRestart = true;
        AddLine(x, y, true);
    }
    void NewOutline(double x, double y)
    {
        SvgOutline& outline = m_Outlines.emplace_back();
        if (m_pSpare && !m_pSpare->empty()) {
            outline.vertices.swap(m_pSpare->back());
            m_pSpare->pop_back();
            outline.vertices.clear();
        }
        // The first outline of the data gets room for the vertices the rest
        // of it gives at about the shortest text per vertex (more grows the
        // list); later ones, one per moveto after drawing, grow as they go.
        const bool bFirst = m_nTarget < 0;
        m_nTarget = static_cast<int>(m_Outlines.size()) - 1;
        if (bFirst)
            Target().vertices.reserve(std::min<size_t>(m_t.Remaining() / 8 + 2, kSvgMaxShapeVertices));
        AddLine(x, y, false);
    }
    // The vertices markers stand on: a moveto's point, and the end of each
    // segment with the directions the segment leaves its start and reaches
    // its end in (the first of the candidates that is not nothing).
    void MarkMove(double x, double y)
    {
        if (!m_pVertices)
            return;
        m_nSubStart = m_pVertices->size();
        m_pVertices->push_back({x, y});
    }
    // (Inlined, so that a path read without markers does not even work out
    // the directions.)
    [[gnu::always_inline]] void MarkSegment(double x, double y, std::initializer_list<std::pair<double, double>> out,
                                            std::initializer_list<std::pair<double, double>> in)
    {
        if (m_pVertices)
            MarkSegmentHere(x, y, out, in);
    }
    void MarkSegmentHere(double x, double y, std::initializer_list<std::pair<double, double>> out,
                         std::initializer_list<std::pair<double, double>> in)
    {
        if (m_pVertices->empty())
            MarkMove(m_x, m_y);
        auto first = [](std::initializer_list<std::pair<double, double>> candidates, double& dx, double& dy) {
            for (const auto& c : candidates)
                if (c.first != 0.0 || c.second != 0.0) {
                    dx = c.first;
                    dy = c.second;
                    return true;
                }
            return false;
        };
        SvgPathVertex& last = m_pVertices->back();
        last.bOut = first(out, last.outX, last.outY) || last.bOut;
        SvgPathVertex v{x, y};
        v.bIn = first(in, v.inX, v.inY);
        if (!v.bIn && last.bIn) {
            v.inX = last.inX;
            v.inY = last.inY;
            v.bIn = true;
        }
        m_pVertices->push_back(v);
    }
    void MoveTo(double x, double y);
    void Close();
    void Cubic(double x1, double y1, double x2, double y2, double x, double y);
    void CubicPiece(double x0, double y0, double x1, double y1, double x2, double y2, double x, double y,
                    int depth);
    void Arc(double rx, double ry, double angle, bool bLarge, bool bSweep, double x, double y);
    bool Numbers(double* v, int n, std::string& error);
    [[gnu::noinline]] void NumbersMissing(std::string& error);

    CSvgTokenizer m_t;
    std::vector<SvgOutline>& m_Outlines;
    std::vector<SvgPathVertex>* m_pVertices;
    std::vector<std::vector<SvgVertex>>* m_pSpare;   // memory for the outlines' vertices
    size_t m_nSubStart = 0;          // the vertex of the sub-path start
    int m_nTarget = -1;
    double m_x = 0.0, m_y = 0.0;     // the current point
    double m_sx = 0.0, m_sy = 0.0;   // the sub-path start
    bool m_bPending = false;         // a contour start waits after a close
    bool m_bFirst = true;
    bool m_bDrawn = false;           // the target has drawing after its moveto
    int m_nCloses = 0;
    char m_cLast = 0;                // the previous command
    double m_lcx = 0.0, m_lcy = 0.0; // its last control point (curves)
};

// (Inlined where a command reads its numbers, so that the numbers are
// snapped to zero in a loop of a known count.)
[[gnu::always_inline]] inline bool CSvgPathParser::Numbers(double* v, int n, std::string& error)
{
    const int read = m_t.ReadNumbers(v, n);
    if (read == n) [[likely]] {
        for (int i = 0; i < n; ++i)
            v[i] = CSvgTokenizer::SnapZero(v[i]);
        return true;
    }
    for (int i = 0; i < read; ++i)
        v[i] = CSvgTokenizer::SnapZero(v[i]);
    NumbersMissing(error);
    return false;
}

void CSvgPathParser::NumbersMissing(std::string& error)
{
    error = "expecting float or integer\r\n\r\n" + m_t.Context();
}

void CSvgPathParser::MoveTo(double x, double y)
{
    if (m_nTarget < 0) {
        NewOutline(x, y);
    } else if (m_bPending) {
        if (CanAdd())
            AddRestart(x, y);
        m_bPending = false;
    } else if (!m_bDrawn && Target().vertices.size() == 1 && !Target().vertices.front().bRestart) {
        // Two movetos in a row: the later one is where drawing starts.
        Target().vertices.front().x = x;
        Target().vertices.front().y = y;
    } else {
        Target().bClosed = false;
        NewOutline(x, y);
    }
    m_bDrawn = false;
    m_x = m_sx = x;
    m_y = m_sy = y;
}

void CSvgPathParser::Close()
{
    if (m_pVertices && !m_pVertices->empty() && m_nSubStart < m_pVertices->size()) {
        // The closing segment ends on the sub-path's start: the vertex there
        // leaves the way the sub-path began, and the start comes in the way
        // the closing segment does.
        const double dx = m_sx - m_x, dy = m_sy - m_y;
        MarkSegment(m_sx, m_sy, {{dx, dy}}, {{dx, dy}});
        SvgPathVertex& start = (*m_pVertices)[m_nSubStart];
        SvgPathVertex& end = m_pVertices->back();
        if (start.bOut) {
            end.outX = start.outX;
            end.outY = start.outY;
            end.bOut = true;
        }
        if (end.bIn && !start.bIn) {
            start.inX = end.inX;
            start.inY = end.inY;
            start.bIn = true;
        }
    }
    ++m_nCloses;
    if (m_nTarget < 0)
        return;
    if (m_nCloses >= 2 && !Target().vertices.empty())
        Target().vertices.front().bRestart = true;
    if (m_bPending || m_nCloses >= 2 || !m_t.AtEnd()) {
        m_bPending = true;
        if (CanAdd())
            AddLine(m_sx, m_sy, false);
    } else {
        Target().bClosed = true;
    }
    m_x = m_sx;
    m_y = m_sy;
}

void CSvgPathParser::Cubic(double x1, double y1, double x2, double y2, double x, double y)
{
    CubicPiece(m_x, m_y, x1, y1, x2, y2, x, y, 0);
}

// A cubic segment as quadratic ones: a chord shorter than 30 units one, a
// longer one four; a segment that these would follow no closer than a
// tenth of a unit (one) or half a unit (four) is halved first, at most
// three times, as an S or a loop that turns within its chord is no
// quadratic.
void CSvgPathParser::CubicPiece(double x0, double y0, double x1, double y1, double x2, double y2, double x,
                                double y, int depth)
{
    // How far the one quadratic strays, and the four (each a 64th of that,
    // as a quarter of the cubic strays).
    constexpr double kOneStray = 0.1, kFourStray = 0.5 * 64.0;
    const double stray = SvgCubicStray(x0, y0, x1, y1, x2, y2, x, y);
    const double ddx = x - x0, ddy = y - y0;
    const bool bShort = ddx * ddx + ddy * ddy < 900.0;
    if (depth < 3 && stray > (bShort ? kOneStray : kFourStray)) {
        // Halved at its middle (de Casteljau).
        const double ax = (x0 + x1) / 2.0, ay = (y0 + y1) / 2.0, bx = (x1 + x2) / 2.0, by = (y1 + y2) / 2.0;
        const double cx = (x2 + x) / 2.0, cy = (y2 + y) / 2.0;
        const double abx = (ax + bx) / 2.0, aby = (ay + by) / 2.0, bcx = (bx + cx) / 2.0, bcy = (by + cy) / 2.0;
        const double mx = (abx + bcx) / 2.0, my = (aby + bcy) / 2.0;
        CubicPiece(x0, y0, ax, ay, abx, aby, mx, my, depth + 1);
        CubicPiece(mx, my, bcx, bcy, cx, cy, x, y, depth + 1);
        return;
    }
    if (!CanAdd())
        return;
    if (bShort) {
        AddCurve(x, y, 0.75 * (x1 + x2) - 0.25 * (x0 + x), 0.75 * (y1 + y2) - 0.25 * (y0 + y));
        return;
    }
    auto lerp = [](double p, double r, double t) { return p + (r - p) * t; };
    const double ax = lerp(x0, x1, 0.75), ay = lerp(y0, y1, 0.75);
    const double bx = lerp(x, x2, 0.75), by = lerp(y, y2, 0.75);
    const double dx = (x - x0) / 16.0, dy = (y - y0) / 16.0;
    const double c1x = lerp(x0, x1, 0.375), c1y = lerp(y0, y1, 0.375);
    const double c2x = lerp(ax, bx, 0.375) - dx, c2y = lerp(ay, by, 0.375) - dy;
    const double c3x = lerp(bx, ax, 0.375) + dx, c3y = lerp(by, ay, 0.375) + dy;
    const double c4x = lerp(x, x2, 0.375), c4y = lerp(y, y2, 0.375);
    SvgVertex* const w = AddPlaces(4);
    SetCurve(w[0], (c1x + c2x) / 2.0, (c1y + c2y) / 2.0, c1x, c1y);
    SetCurve(w[1], (ax + bx) / 2.0, (ay + by) / 2.0, c2x, c2y);
    SetCurve(w[2], (c3x + c4x) / 2.0, (c3y + c4y) / 2.0, c3x, c3y);
    SetCurve(w[3], x, y, c4x, c4y);
}

// The endpoint arc of SVG: radii too small for the chord grow until they fit;
// the arc is cut into pieces of equal angle (4 for a chord below about 89
// units, else 8), each one quadratic segment.
void CSvgPathParser::Arc(double rx, double ry, double angle, bool bLarge, bool bSweep, double x, double y)
{
    const double x1 = m_x, y1 = m_y;
    if (x1 == x && y1 == y)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        MarkSegment(x, y, {{x - x1, y - y1}}, {{x - x1, y - y1}});
        if (CanAdd())
            AddLine(x, y, false);
        return;
    }
    const double phi = std::fmod(angle, 360.0) * kArcPi / 180.0;
    // (An ellipse not turned, the common case, needs no cosine and sine
    // worked out: they are 1 and the angle itself, its zero's sign kept.)
    const double cs = phi == 0.0 ? 1.0 : std::cos(phi), sn = phi == 0.0 ? phi : std::sin(phi);
    const double dx = (x1 - x) / 2.0, dy = (y1 - y) / 2.0;
    const double h2 = dx * dx + dy * dy;
    const double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double k = den > 0.0 && num > 0.0 ? std::sqrt(num / den) : 0.0;
    if (bLarge == bSweep)
        k = -k;
    const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
    const double ccx = cs * cxp - sn * cyp + (x1 + x) / 2.0;
    const double ccy = sn * cxp + cs * cyp + (y1 + y) / 2.0;
    auto angleOf = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    const double theta1 = angleOf(1.0, 0.0, ux, uy);
    double delta = angleOf(ux, uy, vx, vy);
    if (!bSweep && delta > 0.0)
        delta -= 2.0 * kArcPi;
    else if (bSweep && delta < 0.0)
        delta += 2.0 * kArcPi;
    const int n = h2 < 2000.0 ? 4 : 8;
    const double step = delta / n;
    if (m_pVertices) {
        // The tangents at the ends, the way the arc runs (for markers only:
        // the cosines and sines are not worked out for nothing).
        const double sign = delta < 0.0 ? -1.0 : 1.0;
        const double c0 = std::cos(theta1), s0 = std::sin(theta1);
        const double c1 = std::cos(theta1 + delta), s1 = std::sin(theta1 + delta);
        const double ox = sign * (-cs * rx * s0 - sn * ry * c0), oy = sign * (-sn * rx * s0 + cs * ry * c0);
        const double ix = sign * (-cs * rx * s1 - sn * ry * c1), iy = sign * (-sn * rx * s1 + cs * ry * c1);
        MarkSegment(x, y, {{ox, oy}, {x - x1, y - y1}}, {{ix, iy}, {x - x1, y - y1}});
    }
    const double kappa = 4.0 / 3.0 * std::tan(step / 4.0);
    // The point and the tangent at an angle of the ellipse, from its cosine
    // and sine (each angle's taken once).
    auto point = [&](double cost, double sint, double& px, double& py) {
        px = cs * rx * cost - sn * ry * sint + ccx;
        py = sn * rx * cost + cs * ry * sint + ccy;
    };
    auto tangent = [&](double cost, double sint, double& tx, double& ty) {
        tx = -cs * rx * sint - sn * ry * cost;
        ty = -sn * rx * sint + cs * ry * cost;
    };
    double px = x1, py = y1;
    // The pieces' places made in one step when the target has room for all
    // of them (each piece would be let in); else each asks as it comes.
    SvgVertex* const w = m_nTarget >= 0 && !Target().bTruncated
                                 && static_cast<int>(Target().vertices.size()) + n - 1 <= kSvgMaxShapeVertices - 4
                             ? AddPlaces(static_cast<size_t>(n))
                             : nullptr;
    // A piece's end angle is mostly the next one's start to the bit: its
    // cosine and sine then serve both.
    double tLast = 0.0, cosLast = 0.0, sinLast = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t0 = theta1 + step * i, t1 = t0 + step;
        const bool bAgain = i > 0 && t0 == tLast;
        const double cos0 = bAgain ? cosLast : std::cos(t0), sin0 = bAgain ? sinLast : std::sin(t0);
        const double cos1 = std::cos(t1), sin1 = std::sin(t1);
        tLast = t1;
        cosLast = cos1;
        sinLast = sin1;
        double qx, qy, d0x, d0y, d1x, d1y;
        if (i == n - 1) {
            qx = x;
            qy = y;
        } else {
            point(cos1, sin1, qx, qy);
        }
        tangent(cos0, sin0, d0x, d0y);
        tangent(cos1, sin1, d1x, d1y);
        const double p1x = px + kappa * d0x, p1y = py + kappa * d0y;
        const double p2x = qx - kappa * d1x, p2y = qy - kappa * d1y;
        const double cx = 0.75 * (p1x + p2x) - 0.25 * (px + qx), cy = 0.75 * (p1y + p2y) - 0.25 * (py + qy);
        if (w) {
            SetCurve(w[i], qx, qy, cx, cy);
        } else {
            if (!CanAdd())
                return;
            AddCurve(qx, qy, cx, cy);
        }
        px = qx;
        py = qy;
    }
}

bool CSvgPathParser::Run(std::string& error)
{
    char cmd = 0;
    for (;;) {
        m_t.SkipSeparator();
        // A letter is a command of its own (letters make one-letter names).
        const char c = m_t.CurrentChar();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            cmd = c;
            m_t.SkipChar();
        } else if (const CSvgTokenizer::Token& next = m_t.Peek(); next.kind == CSvgTokenizer::End) {
            return true;
        } else if (next.kind == CSvgTokenizer::Name && next.text.size() == 1) {
            cmd = next.text[0];
            m_t.Next();
        } else if (next.kind == CSvgTokenizer::Number && cmd != 0 && cmd != 'z' && cmd != 'Z') {
            // Another group of numbers repeats the command; after a moveto
            // it is a lineto.
            if (cmd == 'M')
                cmd = 'L';
            else if (cmd == 'm')
                cmd = 'l';
        } else {
            error = "expecting a path command\r\n\r\n" + m_t.Context();
            return false;
        }
        const bool bRel = cmd >= 'a' && cmd <= 'z';
        const double ox = bRel ? m_x : 0.0, oy = bRel ? m_y : 0.0;
        double v[7];
        const char upper = static_cast<char>(bRel ? cmd - 32 : cmd);
        switch (upper) {
        case 'M':
            if (!Numbers(v, 2, error))
                return false;
            // A first relative moveto is absolute: the current point is 0, 0.
            MoveTo(v[0] + ox, v[1] + oy);
            MarkMove(m_x, m_y);
            m_bFirst = false;
            break;
        case 'L':
        case 'H':
        case 'V': {
            const int n = upper == 'L' ? 2 : 1;
            if (!Numbers(v, n, error))
                return false;
            double x = m_x, y = m_y;
            if (upper == 'L') {
                x = v[0] + ox;
                y = v[1] + oy;
            } else if (upper == 'H') {
                x = v[0] + ox;
            } else {
                y = v[0] + oy;
            }
            if (m_bFirst && upper == 'L') {
                // A lineto before any moveto draws nothing.
                m_bFirst = false;
                break;
            }
            BeginDrawing();
            MarkSegment(x, y, {{x - m_x, y - m_y}}, {{x - m_x, y - m_y}});
            if (CanAdd())
                AddLine(x, y, false);
            m_x = x;
            m_y = y;
            break;
        }
        case 'C':
        case 'S': {
            double x1, y1;
            if (upper == 'C') {
                if (!Numbers(v, 6, error))
                    return false;
                x1 = v[0] + ox;
                y1 = v[1] + oy;
            } else {
                if (!Numbers(v + 2, 4, error))
                    return false;
                const bool bAfterCubic = m_cLast == 'C' || m_cLast == 'S';
                x1 = bAfterCubic ? 2.0 * m_x - m_lcx : m_x;
                y1 = bAfterCubic ? 2.0 * m_y - m_lcy : m_y;
            }
            const double x2 = v[2] + ox, y2 = v[3] + oy, x = v[4] + ox, y = v[5] + oy;
            BeginDrawing();
            MarkSegment(x, y, {{x1 - m_x, y1 - m_y}, {x2 - m_x, y2 - m_y}, {x - m_x, y - m_y}},
                        {{x - x2, y - y2}, {x - x1, y - y1}, {x - m_x, y - m_y}});
            Cubic(x1, y1, x2, y2, x, y);
            m_lcx = x2;
            m_lcy = y2;
            m_x = x;
            m_y = y;
            break;
        }
        case 'Q':
        case 'T': {
            double x1, y1, x, y;
            if (upper == 'Q') {
                if (!Numbers(v, 4, error))
                    return false;
                x1 = v[0] + ox;
                y1 = v[1] + oy;
                x = v[2] + ox;
                y = v[3] + oy;
            } else {
                if (!Numbers(v, 2, error))
                    return false;
                const bool bAfterQuad = m_cLast == 'Q' || m_cLast == 'T';
                x1 = bAfterQuad ? 2.0 * m_x - m_lcx : m_x;
                y1 = bAfterQuad ? 2.0 * m_y - m_lcy : m_y;
                x = v[0] + ox;
                y = v[1] + oy;
            }
            BeginDrawing();
            MarkSegment(x, y, {{x1 - m_x, y1 - m_y}, {x - m_x, y - m_y}}, {{x - x1, y - y1}, {x - m_x, y - m_y}});
            if (CanAdd())
                AddCurve(x, y, x1, y1);
            m_lcx = x1;
            m_lcy = y1;
            m_x = x;
            m_y = y;
            break;
        }
        case 'A': {
            bool bLarge = false, bSweep = false;
            if (!Numbers(v, 3, error))
                return false;
            if (!m_t.ReadFlag(bLarge) || !m_t.ReadFlag(bSweep)) {
                error = "expecting an arc flag\r\n\r\n" + m_t.Context();
                return false;
            }
            if (!Numbers(v + 3, 2, error))
                return false;
            BeginDrawing();
            const double x = v[3] + ox, y = v[4] + oy;
            Arc(v[0], v[1], v[2], bLarge, bSweep, x, y);
            m_x = x;
            m_y = y;
            break;
        }
        case 'Z':
            Close();
            break;
        default:
            error = "unknown path command " + std::string(1, cmd) + "\r\n\r\n" + m_t.Context();
            return false;
        }
        if (upper != 'M' && upper != 'Z') {
            m_bDrawn = true;
            m_bFirst = false;
        }
        m_cLast = upper;
    }
}

// The quadratic segment from p0 through c to p1 as points, halved at most
// four times and not below a piece of one unit: each piece adds its end.
void FlattenSvgQuadratic(BezierPoint p0, BezierPoint c, BezierPoint p1, int depth, std::vector<BezierPoint>& points)
{
    const double w = std::max({p0.x, c.x, p1.x}) - std::min({p0.x, c.x, p1.x});
    const double h = std::max({p0.y, c.y, p1.y}) - std::min({p0.y, c.y, p1.y});
    if (depth >= 4 || w + h < 1.0) {
        points.push_back(p1);
        return;
    }
    const BezierPoint a = {(p0.x + c.x) / 2.0, (p0.y + c.y) / 2.0};
    const BezierPoint b = {(c.x + p1.x) / 2.0, (c.y + p1.y) / 2.0};
    const BezierPoint m = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    FlattenSvgQuadratic(p0, a, m, depth + 1, points);
    FlattenSvgQuadratic(m, b, p1, depth + 1, points);
}

// How far the two quadratic segments p0 -> p1 (control c1) and p1 -> p2
// (control c2) stray at most from the one quadratic p0 -> m (control mc)
// that stands for them: points along each, measured to the nearest of
// sixteen straight steps of the one. Past `most` it stops early and
// answers what it found.
double SvgQuadraticPairStray(BezierPoint p0, BezierPoint c1, BezierPoint p1, BezierPoint c2, BezierPoint p2,
                             BezierPoint mc, BezierPoint m, double most)
{
    constexpr int kSteps = 16;
    BezierPoint steps[kSteps + 1];
    for (int s = 0; s <= kSteps; ++s) {
        const double t = static_cast<double>(s) / kSteps, u = 1.0 - t;
        steps[s] = {u * u * p0.x + 2 * u * t * mc.x + t * t * m.x, u * u * p0.y + 2 * u * t * mc.y + t * t * m.y};
    }
    const auto distance = [&](double x, double y) {
        double best = 1e300;
        for (int s = 0; s < kSteps; ++s) {
            const BezierPoint& a = steps[s];
            const BezierPoint& b = steps[s + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
            double t = len > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / len : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
        return std::sqrt(best);
    };
    double worst = 0.0;
    for (const auto& q : {std::make_pair(p0, std::make_pair(c1, p1)), std::make_pair(p1, std::make_pair(c2, p2))})
        for (int s = 1; s <= 4 && worst <= most; ++s) {
            const double t = s / 4.0, u = 1.0 - t;
            const BezierPoint& a = q.first;
            const BezierPoint& c = q.second.first;
            const BezierPoint& b = q.second.second;
            worst = std::max(worst, distance(u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                                             u * u * a.y + 2 * u * t * c.y + t * t * b.y));
        }
    return worst;
}

// How far a merged curve may stray from the two it stands for: a 150th of
// the width or height of its contour, whichever is larger, so that a
// small drawing's thin ring or dot of many curves keeps its shape (the
// fit, through points a unit apart, lets a curve wander half a unit or
// more: across the ring, or over the whole dot). Contours of 150 units
// and more are left to the fit alone.
constexpr double kMergeStrayPerSize = 1.0 / 150.0;

} // namespace

void QxReduceSvgOutline(SvgOutline& outline)
{
    std::vector<SvgVertex>& v = outline.vertices;
    std::vector<BezierPoint> run;
    if (v.size() <= 100)
        return;
    std::vector<double> allowed;
    for (int pass = 0; pass < 10; ++pass) {
        const size_t n = v.size();
        // What a merge within each vertex's contour may stray.
        allowed.assign(n, 1.0);
        for (size_t first = 0; first < n;) {
            size_t end = first + 1;
            while (end < n && !v[end].bRestart)
                ++end;
            double left = v[first].x, right = left, top = v[first].y, bottom = top;
            for (size_t k = first; k < end; ++k) {
                left = std::min(left, v[k].x), right = std::max(right, v[k].x);
                top = std::min(top, v[k].y), bottom = std::max(bottom, v[k].y);
            }
            const double most = kMergeStrayPerSize * std::max(right - left, bottom - top);
            std::fill(allowed.begin() + first, allowed.begin() + end, most);
            first = end;
        }
        // Two curve vertices in a row within a contour become one: the
        // later one goes, the earlier one takes the end and a control point
        // that follows both.
        size_t w = 0;
        for (size_t r = 0; r < n;) {
            const bool bMerge = r > 0 && r + 1 < n && v[r].bCurve && !v[r].bRestart && v[r + 1].bCurve
                                && !v[r + 1].bRestart;
            if (!bMerge) {
                v[w++] = v[r++];
                continue;
            }
            const SvgVertex& p = v[w - 1];
            run.assign(1, BezierPoint{p.x, p.y});
            FlattenSvgQuadratic({p.x, p.y}, {v[r].cx, v[r].cy}, {v[r].x, v[r].y}, 0, run);
            FlattenSvgQuadratic({v[r].x, v[r].y}, {v[r + 1].cx, v[r + 1].cy}, {v[r + 1].x, v[r + 1].y}, 0, run);
            CCubicBezier fit;
            fit.FitCurve(run.data(), static_cast<int>(run.size()), 0.5);
            // Only where one cubic follows both within the bound (the fit
            // did not split the run) and one quadratic follows that cubic
            // as closely: else the pair stays as it is.
            if (fit.x0 != run.front().x || fit.y0 != run.front().y
                || SvgCubicStray(fit.x0, fit.y0, fit.x1, fit.y1, fit.x2, fit.y2, fit.x3, fit.y3) > 0.5) {
                v[w++] = v[r++];
                continue;
            }
            SvgVertex merged = v[r];
            merged.x = fit.x3;
            merged.y = fit.y3;
            merged.cx = 0.75 * (fit.x1 + fit.x2) - 0.25 * (fit.x0 + fit.x3);
            merged.cy = 0.75 * (fit.y1 + fit.y2) - 0.25 * (fit.y0 + fit.y3);
            if (allowed[r] < 1.0
                && SvgQuadraticPairStray({p.x, p.y}, {v[r].cx, v[r].cy}, {v[r].x, v[r].y}, {v[r + 1].cx, v[r + 1].cy},
                                      {v[r + 1].x, v[r + 1].y}, {merged.cx, merged.cy}, {merged.x, merged.y},
                                      allowed[r])
                > allowed[r]) {
                v[w++] = v[r++];
                continue;
            }
            v[w++] = merged;
            r += 2;
        }
        v.resize(w);
        if (w < 100 || n - w < 5)
            break;
    }
}

bool QxParseSvgPathData(std::string_view data, std::vector<SvgOutline>& outlines, std::string& error,
                        std::vector<SvgPathVertex>* pVertices, std::vector<std::vector<SvgVertex>>* pSpare)
{
    CSvgPathParser parser(data, outlines, pVertices, pSpare);
    const bool bRead = parser.Run(error);
    // Measured here, where the vertices were just written (the thread that
    // reads path data ahead), so that the walk need not look at them.
    for (SvgOutline& o : outlines)
        o.tangle = SvgTangle(o.vertices);
    return bRead;
}

namespace {

// One contour of a path: its vertices (the first a restart), the polygon
// that follows it closely enough to tell inside from outside, its box and
// which way it runs.
struct SvgContour
{
    std::vector<SvgVertex> vertices;
    std::vector<BezierPoint> polygon;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    int direction = 0;   // +1 or -1 by the sign of its area, 0 for none
};

bool SvgPolygonHolds(const std::vector<BezierPoint>& polygon, double x, double y)
{
    bool bInside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const BezierPoint& a = polygon[i];
        const BezierPoint& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            bInside = !bInside;
    }
    return bInside;
}

void MeasureContour(SvgContour& c)
{
    c.polygon.clear();
    const std::vector<SvgVertex>& v = c.vertices;
    // A curve is followed in two straight steps, or in more (at most
    // eight) that stray from it by a twentieth of a unit at most, so that
    // a contour close inside a large round one (a thin ring of two curves
    // a quarter turn long) lies inside its polygon too.
    constexpr double kPlacingStray = 0.05;
    constexpr int kMostPlacingSteps = 8;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].bCurve && i > 0) {
            const SvgVertex& from = v[i - 1];
            const double ddx = from.x - 2.0 * v[i].cx + v[i].x, ddy = from.y - 2.0 * v[i].cy + v[i].y;
            const double bend = std::sqrt(ddx * ddx + ddy * ddy);
            const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4.0 * kPlacingStray)))), 2,
                                         kMostPlacingSteps);
            for (int k = 1; k < steps; ++k) {
                const double t = static_cast<double>(k) / steps, u = 1.0 - t;
                c.polygon.push_back({u * u * from.x + 2.0 * u * t * v[i].cx + t * t * v[i].x,
                                     u * u * from.y + 2.0 * u * t * v[i].cy + t * t * v[i].y});
            }
        }
        c.polygon.push_back({v[i].x, v[i].y});
    }
    c.left = c.right = c.polygon.front().x;
    c.top = c.bottom = c.polygon.front().y;
    double area = 0.0;
    for (size_t i = 0; i < c.polygon.size(); ++i) {
        const BezierPoint& a = c.polygon[i];
        const BezierPoint& b = c.polygon[(i + 1) % c.polygon.size()];
        area += a.x * b.y - b.x * a.y;
        c.left = std::min(c.left, a.x);
        c.right = std::max(c.right, a.x);
        c.top = std::min(c.top, a.y);
        c.bottom = std::max(c.bottom, a.y);
    }
    c.direction = area > 0.0 ? 1 : area < 0.0 ? -1 : 0;
}

// How contour a lies to contour b.
enum class SvgPlacement { Apart, Inside, Crossing };

SvgPlacement PlaceContour(const SvgContour& a, const SvgContour& b)
{
    if (a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom)
        return SvgPlacement::Apart;
    // A few points of a spread along it, each inside b or not.
    const size_t n = a.polygon.size();
    const size_t step = std::max<size_t>(1, n / 8);
    int inside = 0, outside = 0;
    for (size_t i = 0; i < n; i += step)
        (SvgPolygonHolds(b.polygon, a.polygon[i].x, a.polygon[i].y) ? inside : outside)++;
    if (outside == 0)
        return SvgPlacement::Inside;
    return inside == 0 ? SvgPlacement::Apart : SvgPlacement::Crossing;
}

// How far a straight step may stray from the curve it stands for where
// the nonzero rule's area cuts the curve (a twentieth of a unit, less than
// the stage shows), and the most steps a curve takes.
constexpr double kStepStray = 0.05;
constexpr int kMostCurveSteps = 32;

// The curves of a contour polygon: where each begins in it, in how many
// steps it is followed, and its control point.
struct SvgCurveSteps
{
    size_t first;
    int steps;
    double cx, cy;
};

// A contour as a polygon (closed from its last point to its first), each
// curve followed in eight straight steps, or in more that stray from it by
// at most kStepStray (a quadratic strays from n equal steps by a quarter
// of its second difference over n squared).
std::vector<AreaPoint> ContourPolygon(const std::vector<SvgVertex>& v, std::vector<SvgCurveSteps>* pCurves = nullptr)
{
    std::vector<AreaPoint> polygon;
    for (size_t k = 0; k < v.size(); ++k) {
        const SvgVertex& p = v[k];
        if (p.bCurve && k > 0) {
            const SvgVertex& from = v[k - 1];
            const double ddx = from.x - 2.0 * p.cx + p.x, ddy = from.y - 2.0 * p.cy + p.y;
            const double bend = std::sqrt(ddx * ddx + ddy * ddy);
            const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4.0 * kStepStray)))), 8,
                                         kMostCurveSteps);
            if (pCurves)
                pCurves->push_back({polygon.size() - 1, steps, p.cx, p.cy});
            for (int s = 1; s < steps; ++s) {
                const double t = static_cast<double>(s) / steps, u = 1.0 - t;
                polygon.push_back(
                    {u * u * from.x + 2 * u * t * p.cx + t * t * p.x, u * u * from.y + 2 * u * t * p.cy + t * t * p.y});
            }
        }
        polygon.push_back({p.x, p.y});
    }
    if (polygon.size() > 1 && polygon.back().x == polygon.front().x && polygon.back().y == polygon.front().y)
        polygon.pop_back();
    return polygon;
}

struct SvgPointKey
{
    double x, y;
    bool operator==(const SvgPointKey& o) const { return x == o.x && y == o.y; }
};

struct SvgPointHash
{
    size_t operator()(const SvgPointKey& k) const
    {
        return std::hash<double>()(k.x + 0.0) * 0x9E3779B97F4A7C15ULL ^ std::hash<double>()(k.y + 0.0);
    }
};

// The contours of an area, whose corners are corners of the polygons or
// points where their sides cross, as vertices: where a run of corners is
// every step of one of the polygons' curves, one way or the other, it is
// that curve again (the area did not cut it). Each contour begins with a
// restart vertex and ends back at its start.
class CSvgCurvesBack
{
public:
    CSvgCurvesBack(const std::vector<std::vector<AreaPoint>>& polygons,
                   const std::vector<std::vector<SvgCurveSteps>>& curves)
        : m_Polygons(polygons)
    {
        for (size_t c = 0; c < polygons.size(); ++c) {
            const std::vector<AreaPoint>& polygon = polygons[c];
            // The corners of the contour's own vertices, not its curves' steps.
            std::vector<bool> step(polygon.size(), false);
            for (const SvgCurveSteps& curve : curves[c])
                for (int s = 1; s < curve.steps; ++s)
                    step[(curve.first + static_cast<size_t>(s)) % polygon.size()] = true;
            for (size_t i = 0; i < polygon.size(); ++i)
                if (!step[i])
                    m_Corners[{polygon[i].x, polygon[i].y}];
            for (const SvgCurveSteps& curve : curves[c]) {
                const AreaPoint& a = polygon[curve.first];
                const AreaPoint& b = polygon[(curve.first + curve.steps) % polygon.size()];
                m_Corners[{a.x, a.y}].push_back({c, curve, false});
                m_Corners[{b.x, b.y}].push_back({c, curve, true});
            }
        }
    }

    std::vector<SvgVertex> Contour(const std::vector<AreaPoint>& q) const
    {
        const size_t m = q.size();
        // Begun at a corner of a polygon, so that no curve runs on past the
        // end of the list.
        size_t r = 0;
        while (r < m && !m_Corners.count({q[r].x, q[r].y}))
            ++r;
        r = r == m ? 0 : r;
        const auto at = [&](size_t i) -> const AreaPoint& { return q[(r + i) % m]; };
        std::vector<SvgVertex> out;
        SvgVertex start;
        start.x = at(0).x;
        start.y = at(0).y;
        start.bRestart = true;
        out.push_back(start);
        for (size_t i = 0; i < m;) {
            const SvgCurveSteps* found = nullptr;
            if (const auto it = m_Corners.find({at(i).x, at(i).y}); it != m_Corners.end())
                for (const Run& run : it->second)
                    if (Follows(run, at, i, m)) {
                        found = &run.curve;
                        break;
                    }
            SvgVertex v;
            if (found) {
                i += static_cast<size_t>(found->steps);
                v.bCurve = true;
                v.cx = found->cx;
                v.cy = found->cy;
            } else {
                ++i;
            }
            v.x = at(i).x;
            v.y = at(i).y;
            out.push_back(v);
        }
        return out;
    }

private:
    // A curve that begins (or, followed backwards, ends) at a corner.
    struct Run
    {
        size_t polygon;
        SvgCurveSteps curve;
        bool bBackwards;
    };

    template <class At>
    bool Follows(const Run& run, const At& at, size_t i, size_t m) const
    {
        const size_t steps = static_cast<size_t>(run.curve.steps);
        if (i + steps > m)
            return false;
        const std::vector<AreaPoint>& polygon = m_Polygons[run.polygon];
        for (size_t s = 1; s <= steps; ++s) {
            const AreaPoint& p = polygon[(run.curve.first + (run.bBackwards ? steps - s : s)) % polygon.size()];
            if (p.x != at(i + s).x || p.y != at(i + s).y)
                return false;
        }
        return true;
    }

    const std::vector<std::vector<AreaPoint>>& m_Polygons;
    std::unordered_map<SvgPointKey, std::vector<Run>, SvgPointHash> m_Corners;
};

} // namespace

int QxCountSvgCrossings(const std::vector<SvgVertex>& v, double tangle)
{
    if (v.size() < 3)
        return 0;
    // A contour that a level line crosses many times on the average (a
    // scribble) is not looked at: its crossings would be many more than
    // its corners, past the work allowed to find its area.
    if (!((tangle < 0.0 ? SvgTangle(v) : tangle) <= kSvgMostTangle))
        return 0;
    // Each curve followed through its middle.
    std::vector<AreaPoint> p;
    p.reserve(2 * v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        if (v[k].bCurve && k > 0)
            p.push_back({0.25 * v[k - 1].x + 0.5 * v[k].cx + 0.25 * v[k].x, 0.25 * v[k - 1].y + 0.5 * v[k].cy + 0.25 * v[k].y});
        p.push_back({v[k].x, v[k].y});
    }
    if (p.size() > 1 && p.back().x == p.front().x && p.back().y == p.front().y)
        p.pop_back();
    long long budget = static_cast<long long>(2.0 * kSvgMostTangle * static_cast<double>(p.size())) + 64;
    return std::max(0, QxCountAreaCrossings({p}, kSvgMostSelfCrossings + 1, budget));
}

void QxJoinSvgContours(std::vector<SvgOutline>& outlines, bool bEvenOdd)
{
    // A single contour filled by the nonzero rule that crosses itself (a
    // star of one line) is filled where the even-odd rule leaves holes: it
    // is taken as the crossing contours below.
    // (A scribble is not looked at: see QxCountSvgCrossings.)
    const int selfCrossings =
        !bEvenOdd && outlines.size() == 1 && outlines[0].vertices.size() >= 4
                && (outlines[0].curves >= 0 ? !outlines[0].bFirstRestarts : !outlines[0].vertices[0].bRestart)
            ? QxCountSvgCrossings(outlines[0].vertices, outlines[0].tangle)
            : 0;
    const bool bOneCrossing = selfCrossings > 0 && selfCrossings <= kSvgMostSelfCrossings;
    // (A measured outline tells its first vertex's restart without a look
    // at its vertices, which another core wrote.)
    if (outlines.empty()
        || (!bOneCrossing && outlines.size() == 1
            && (outlines[0].curves >= 0 ? !outlines[0].bFirstRestarts
                                        : outlines[0].vertices.empty() || !outlines[0].vertices[0].bRestart)))
        return;
    bool bTruncated = false;
    std::vector<SvgContour> contours;
    for (SvgOutline& o : outlines) {
        bTruncated = bTruncated || o.bTruncated;
        for (size_t i = 0; i < o.vertices.size(); ++i) {
            if (i == 0 || o.vertices[i].bRestart)
                contours.emplace_back();
            contours.back().vertices.push_back(o.vertices[i]);
        }
    }
    // Each contour closed back at its start.
    for (SvgContour& c : contours) {
        c.vertices.front().bRestart = true;
        const SvgVertex first = c.vertices.front();
        const SvgVertex& last = c.vertices.back();
        if (c.vertices.size() > 1 && (last.x != first.x || last.y != first.y)) {
            SvgVertex end;
            end.x = first.x;
            end.y = first.y;
            c.vertices.push_back(end);
        }
    }
    contours.erase(std::remove_if(contours.begin(), contours.end(),
                                  [](const SvgContour& c) { return c.vertices.size() < 3; }),
                   contours.end());
    size_t n = contours.size();
    // Which contours go together into one outline: all of them by the
    // even-odd rule; by the nonzero rule, the contours that bound a filled
    // area, grouped so that none crosses another of its outline.
    std::vector<std::vector<size_t>> bins;
    // Weighing each contour against every other takes a few points of each
    // through the polygon of every other: past a bound of that work the
    // contours are taken as the even-odd rule takes them.
    size_t points = 0;
    for (const SvgContour& c : contours)
        points += 2 * c.vertices.size();
    // (A contour's polygon for the weighing takes up to eight points a
    // curve, so the work is at most four times the bound.)
    constexpr double kMostWeighing = 2.0e8;
    // The most work of finding the area that crossing contours fill; past
    // it they are taken as below.
    constexpr long long kMostResolving = 4000000;
    if (bEvenOdd || (n <= 1 && !bOneCrossing) || 8.0 * static_cast<double>(n) * static_cast<double>(points) > kMostWeighing) {
        bins.emplace_back();
        for (size_t i = 0; i < n; ++i)
            bins.back().push_back(i);
    } else {
        for (SvgContour& c : contours)
            MeasureContour(c);
        std::vector<SvgPlacement> placement(n * n, SvgPlacement::Apart);
        bool bCrossing = false;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                if (i != j) {
                    placement[i * n + j] = PlaceContour(contours[i], contours[j]);
                    bCrossing = bCrossing || placement[i * n + j] == SvgPlacement::Crossing;
                }
        // Contours that cross one another or themselves. Where no area is
        // wound an even number of times but zero, the even-odd rule fills
        // them as the nonzero rule does, and they go together as they are;
        // else they become contours of the area they fill, which the
        // even-odd rule fills the same.
        // (A scribble, as above, is taken as it is.)
        for (size_t i = 0; i < n && !bCrossing && !bOneCrossing; ++i) {
            const int crossings = QxCountSvgCrossings(contours[i].vertices);
            bCrossing = crossings > 0 && crossings <= kSvgMostSelfCrossings;
        }
        bCrossing = bCrossing || bOneCrossing;
        bool bResolved = false;
        std::vector<std::vector<SvgVertex>> resolved;
        if (bCrossing) {
            std::vector<std::vector<AreaPoint>> polygons;
            std::vector<std::vector<SvgCurveSteps>> curves(contours.size());
            for (size_t i = 0; i < contours.size(); ++i)
                polygons.push_back(ContourPolygon(contours[i].vertices, &curves[i]));
            const AreaSet nonzero{std::move(polygons), true};
            const AreaSet evenOdd{nonzero.contours, false};
            // The work allowed grows with the contours' points: many
            // crossings of long contours are given up soon.
            size_t points = 0;
            for (const std::vector<AreaPoint>& c : nonzero.contours)
                points += c.size();
            long long budget = std::min<long long>(kMostResolving, 4096 + 32 * static_cast<long long>(points));
            std::vector<std::vector<AreaPoint>> twice, covered;
            if (QxCombineAreas({&nonzero, &evenOdd}, [](unsigned in) { return in == 1; }, budget, twice)) {
                if (twice.empty()) {
                    if (bOneCrossing)
                        return;
                    bResolved = true;
                    bins.emplace_back();
                    for (size_t i = 0; i < n; ++i)
                        bins.back().push_back(i);
                } else if (QxCombineAreas({&nonzero}, [](unsigned in) { return in == 1; }, budget, covered)) {
                    // The curves that the area's outline follows whole come
                    // back as curves.
                    const CSvgCurvesBack back(nonzero.contours, curves);
                    size_t count = 0;
                    for (const std::vector<AreaPoint>& c : covered) {
                        resolved.push_back(back.Contour(c));
                        count += resolved.back().size();
                    }
                    bResolved = !covered.empty() && count <= static_cast<size_t>(kSvgMaxShapeVertices);
                }
            }
            if (bResolved && !resolved.empty()) {
                contours.clear();
                bins.emplace_back();
                for (std::vector<SvgVertex>& c : resolved) {
                    bins.back().push_back(contours.size());
                    contours.emplace_back().vertices = std::move(c);
                }
            }
        }
        if (!bResolved && bOneCrossing)
            return;
        if (bResolved)
            n = 0;
        // The winding number just inside and just outside each contour.
        std::vector<bool> kept(n, false);
        for (size_t i = 0; i < n; ++i) {
            int inside = contours[i].direction;
            for (size_t j = 0; j < n; ++j)
                if (placement[i * n + j] == SvgPlacement::Inside)
                    inside += contours[j].direction;
            const int outside = inside - contours[i].direction;
            kept[i] = (inside != 0) != (outside != 0);
        }
        // Each kept contour belongs to the outermost kept contour around it.
        std::vector<size_t> root(n);
        for (size_t i = 0; i < n; ++i) {
            root[i] = i;
            double area = -1.0;
            for (size_t j = 0; j < n; ++j)
                if (kept[j] && placement[i * n + j] == SvgPlacement::Inside) {
                    const double a = (contours[j].right - contours[j].left) * (contours[j].bottom - contours[j].top);
                    if (a > area)
                        area = a, root[i] = j;
                }
        }
        for (size_t r = 0; r < n; ++r) {
            if (!kept[r] || root[r] != r)
                continue;
            std::vector<size_t> group;
            for (size_t i = 0; i < n; ++i)
                if (kept[i] && root[i] == r)
                    group.push_back(i);
            size_t b = 0;
            for (; b < bins.size(); ++b) {
                bool bClash = false;
                for (size_t i : group)
                    for (size_t j : bins[b])
                        bClash = bClash || placement[i * n + j] == SvgPlacement::Crossing
                                 || placement[j * n + i] == SvgPlacement::Crossing;
                if (!bClash)
                    break;
            }
            if (b == bins.size())
                bins.emplace_back();
            bins[b].insert(bins[b].end(), group.begin(), group.end());
        }
        for (std::vector<size_t>& bin : bins)
            std::sort(bin.begin(), bin.end());
    }
    std::vector<SvgOutline> joined;
    for (const std::vector<size_t>& bin : bins) {
        SvgOutline o;
        for (size_t i : bin) {
            const std::vector<SvgVertex>& v = contours[i].vertices;
            if (!o.vertices.empty() && o.vertices.size() + v.size() > static_cast<size_t>(kSvgMaxShapeVertices)) {
                joined.push_back(std::move(o));
                o = SvgOutline();
            }
            o.vertices.insert(o.vertices.end(), v.begin(), v.end());
        }
        if (!o.vertices.empty())
            joined.push_back(std::move(o));
    }
    // A single contour is a closed outline of its own.
    for (SvgOutline& o : joined) {
        size_t restarts = 0;
        for (const SvgVertex& v : o.vertices)
            restarts += v.bRestart ? 1 : 0;
        if (restarts == 1) {
            o.vertices.front().bRestart = false;
            if (!o.vertices.back().bCurve)
                o.vertices.pop_back();
            o.bClosed = true;
        }
    }
    if (!joined.empty())
        joined.front().bTruncated = bTruncated;
    outlines = std::move(joined);
}
