#include "import/vector/SvgRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples a pixel takes on each axis.
constexpr int kRasterSamples = 4;

struct RasterEdge
{
    double x0, y0, x1, y1;
    int winding;
};

double SignedArea(const std::vector<SvgRasterPoint>& polygon)
{
    double area = 0.0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const SvgRasterPoint& a = polygon[i];
        const SvgRasterPoint& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

// The polygon running the positive way round, so that stroke pieces
// filled together by the nonzero rule add up instead of cancelling.
void AddPositive(std::vector<std::vector<SvgRasterPoint>>& pieces, std::vector<SvgRasterPoint> polygon)
{
    if (SignedArea(polygon) < 0.0)
        std::reverse(polygon.begin(), polygon.end());
    pieces.push_back(std::move(polygon));
}

} // namespace

CSvgRaster::CSvgRaster(int width, int height)
    : m_nWidth(std::max(width, 1)), m_nHeight(std::max(height, 1)),
      m_Pixels(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight) * 4, 0.0f)
{
}

bool CSvgRaster::Coverage(const std::vector<std::vector<SvgRasterPoint>>& contours, bool bEvenOdd,
                          std::vector<int>& coverage) const
{
    std::vector<RasterEdge> edges;
    double top = 1e300, bottom = -1e300;
    for (const std::vector<SvgRasterPoint>& c : contours)
        for (size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) {
            const SvgRasterPoint& a = c[i];
            const SvgRasterPoint& b = c[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)
                || a.y == b.y)
                continue;
            edges.push_back({a.x, a.y, b.x, b.y, b.y > a.y ? 1 : -1});
            top = std::min({top, a.y, b.y});
            bottom = std::max({bottom, a.y, b.y});
        }
    if (edges.empty())
        return false;
    const int S = kRasterSamples;
    const int columns = m_nWidth * S;
    coverage.assign(static_cast<size_t>(m_nWidth) * m_nHeight, 0);
    // (Taken within the picture before they become whole numbers.)
    const int firstRow = static_cast<int>(std::clamp(std::floor(top * S), 0.0, double(m_nHeight * S)));
    const int lastRow = static_cast<int>(std::clamp(std::ceil(bottom * S), -1.0, double(m_nHeight * S - 1)));
    // The edges by their top; those a row crosses are kept in a list that
    // takes each edge once and lets it go below its bottom.
    std::sort(edges.begin(), edges.end(), [](const RasterEdge& a, const RasterEdge& b) {
        return std::min(a.y0, a.y1) < std::min(b.y0, b.y1);
    });
    size_t next = 0;
    std::vector<const RasterEdge*> active;
    std::vector<std::pair<double, int>> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = (row + 0.5) / S;
        while (next < edges.size() && std::min(edges[next].y0, edges[next].y1) <= y)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const RasterEdge* e) { return std::max(e->y0, e->y1) <= y; }),
                     active.end());
        crossings.clear();
        for (const RasterEdge* e : active) {
            const double lo = std::min(e->y0, e->y1), hi = std::max(e->y0, e->y1);
            if (y < lo || y >= hi)
                continue;
            crossings.emplace_back(e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->winding);
        }
        if (crossings.size() < 2)
            continue;
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        int* pRow = coverage.data() + static_cast<size_t>(row / S) * m_nWidth;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            const bool bInside = bEvenOdd ? (winding & 1) != 0 : winding != 0;
            if (!bInside)
                continue;
            const int from = static_cast<int>(std::clamp(std::ceil(crossings[i].first * S - 0.5), 0.0, double(columns)));
            const int to = static_cast<int>(std::clamp(std::ceil(crossings[i + 1].first * S - 0.5), 0.0, double(columns)));
            for (int c = from; c < to; ++c)
                ++pRow[c / S];
        }
    }
    return true;
}

void CSvgRaster::Fill(const std::vector<std::vector<SvgRasterPoint>>& contours, COLORREF color, double opacity,
                      bool bEvenOdd)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    std::vector<int> coverage;
    if (opacity <= 0.0 || !Coverage(contours, bEvenOdd, coverage))
        return;
    const int S = kRasterSamples;
    const float r = GetRValue(color) / 255.0f, g = GetGValue(color) / 255.0f, b = GetBValue(color) / 255.0f;
    const float full = static_cast<float>(S * S);
    for (size_t i = 0; i < coverage.size(); ++i) {
        if (coverage[i] == 0)
            continue;
        float a = static_cast<float>(std::min(coverage[i], S * S)) / full * static_cast<float>(opacity);
        if (!m_Clip.empty())
            a *= m_Clip[i];
        float* p = m_Pixels.data() + i * 4;
        p[0] = r * a + p[0] * (1.0f - a);
        p[1] = g * a + p[1] * (1.0f - a);
        p[2] = b * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
        m_bDrawn = true;
    }
}

void CSvgRaster::FillWithTile(const std::vector<std::vector<SvgRasterPoint>>& contours, const DWORD* colors,
                              const BYTE* alpha, int width, int height, const double matrix[6], double opacity,
                              bool bEvenOdd)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    const double a = matrix[0], b = matrix[1], c = matrix[2], d = matrix[3], e = matrix[4], f = matrix[5];
    const double det = a * d - b * c;
    if (!colors || width <= 0 || height <= 0 || !(opacity > 0.0) || !std::isfinite(det) || std::fabs(det) < 1e-12)
        return;
    std::vector<int> coverage;
    if (!Coverage(contours, bEvenOdd, coverage))
        return;
    // These pixels back into the tile's, which repeats both ways.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double ie = -(ia * e + ic * f), iff = -(ib * e + id * f);
    if (!std::isfinite(ie) || !std::isfinite(iff))
        return;
    auto wrap = [](double v, int size) {
        if (!std::isfinite(v))
            return 0;
        const double r = std::fmod(v, static_cast<double>(size));
        return static_cast<int>(std::clamp(r < 0.0 ? r + size : r, 0.0, static_cast<double>(size - 1)));
    };
    const int S = kRasterSamples;
    const float full = static_cast<float>(S * S);
    for (int py = 0; py < m_nHeight; ++py)
        for (int px = 0; px < m_nWidth; ++px) {
            const size_t i = static_cast<size_t>(py) * m_nWidth + px;
            if (coverage[i] == 0)
                continue;
            const double X = px + 0.5, Y = py + 0.5;
            const size_t t = static_cast<size_t>(wrap(ib * X + id * Y + iff, height)) * width
                             + static_cast<size_t>(wrap(ia * X + ic * Y + ie, width));
            float share = static_cast<float>(std::min(coverage[i], S * S)) / full * static_cast<float>(opacity);
            if (!m_Clip.empty())
                share *= m_Clip[i];
            const float al = (alpha ? alpha[t] / 255.0f : 1.0f) * share;
            if (al <= 0.0f)
                continue;
            float* p = m_Pixels.data() + i * 4;
            p[0] = GetRValue(colors[t]) / 255.0f * al + p[0] * (1.0f - al);
            p[1] = GetGValue(colors[t]) / 255.0f * al + p[1] * (1.0f - al);
            p[2] = GetBValue(colors[t]) / 255.0f * al + p[2] * (1.0f - al);
            p[3] = al + p[3] * (1.0f - al);
            m_bDrawn = true;
        }
}

void CSvgRaster::Stroke(const std::vector<std::vector<SvgRasterPoint>>& lines, bool bClosed, double width,
                        COLORREF color, double opacity)
{
    const double h = width / 2.0;
    if (!(h > 0.0) || !std::isfinite(h))
        return;
    // Each segment a band, each point a round join: filled together.
    std::vector<std::vector<SvgRasterPoint>> pieces;
    constexpr int kSides = 12;
    auto join = [&](const SvgRasterPoint& p) {
        std::vector<SvgRasterPoint> round(kSides);
        for (int k = 0; k < kSides; ++k) {
            const double a = 2.0 * 3.14159265358979323846 * k / kSides;
            round[k] = {p.x + h * std::cos(a), p.y + h * std::sin(a)};
        }
        AddPositive(pieces, std::move(round));
    };
    for (const std::vector<SvgRasterPoint>& line : lines) {
        const size_t n = line.size();
        const size_t segments = bClosed ? n : (n > 0 ? n - 1 : 0);
        for (size_t i = 0; i < segments; ++i) {
            const SvgRasterPoint& p = line[i];
            const SvgRasterPoint& q = line[(i + 1) % n];
            const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
            if (!(len > 0.0))
                continue;
            const double nx = -dy / len * h, ny = dx / len * h;
            AddPositive(pieces, {{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}});
        }
        for (const SvgRasterPoint& p : line)
            join(p);
    }
    Fill(pieces, color, opacity, false);
}

void CSvgRaster::DrawPicture(const DWORD* colors, const BYTE* alpha, int width, int height, const double matrix[6],
                             double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    const double a = matrix[0], b = matrix[1], c = matrix[2], d = matrix[3], e = matrix[4], f = matrix[5];
    const double det = a * d - b * c;
    if (!colors || width <= 0 || height <= 0 || !(opacity > 0.0) || !std::isfinite(det) || std::fabs(det) < 1e-12)
        return;
    // The tile's pixels back into the picture's.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double ie = -(ia * e + ic * f), iff = -(ib * e + id * f);
    // Only the tile's pixels within the picture's box.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (int k = 0; k < 4; ++k) {
        const double x = k & 1 ? width : 0, y = k & 2 ? height : 0;
        const double X = a * x + c * y + e, Y = b * x + d * y + f;
        left = std::min(left, X), right = std::max(right, X), top = std::min(top, Y), bottom = std::max(bottom, Y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return;
    const auto within = [](double v, int most) { return static_cast<int>(std::clamp(v, 0.0, double(most))); };
    const int x0 = within(std::floor(left), m_nWidth), x1 = within(std::ceil(right), m_nWidth);
    const int y0 = within(std::floor(top), m_nHeight), y1 = within(std::ceil(bottom), m_nHeight);
    // A picture pixel's premultiplied colour and alpha, the nearest inside
    // for a place beyond its edge.
    auto texel = [&](int x, int y, float out[4]) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const size_t i = static_cast<size_t>(y) * width + x;
        const float al = alpha ? alpha[i] / 255.0f : 1.0f;
        out[0] = GetRValue(colors[i]) / 255.0f * al;
        out[1] = GetGValue(colors[i]) / 255.0f * al;
        out[2] = GetBValue(colors[i]) / 255.0f * al;
        out[3] = al;
    };
    const int S = kRasterSamples;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // The share of the pixel's samples that fall on the picture: all
            // of them when its corners do.
            const auto on = [&](double X, double Y) {
                const double u = ia * X + ic * Y + ie, v = ib * X + id * Y + iff;
                return u >= 0.0 && v >= 0.0 && u < width && v < height;
            };
            const bool bWhole = on(px, py) && on(px + 1, py) && on(px, py + 1) && on(px + 1, py + 1);
            int inside = bWhole ? S * S : 0;
            for (int sy = 0; sy < S && !bWhole; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    inside += on(px + (sx + 0.5) / S, py + (sy + 0.5) / S) ? 1 : 0;
                }
            if (inside == 0)
                continue;
            // The colour at the pixel's middle between the four nearest.
            const double X = px + 0.5, Y = py + 0.5;
            const double u = std::clamp(ia * X + ic * Y + ie - 0.5, -1.0, double(width)),
                         v = std::clamp(ib * X + id * Y + iff - 0.5, -1.0, double(height));
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const float fu = static_cast<float>(u - u0), fv = static_cast<float>(v - v0);
            float q[4][4];
            texel(u0, v0, q[0]);
            texel(u0 + 1, v0, q[1]);
            texel(u0, v0 + 1, q[2]);
            texel(u0 + 1, v0 + 1, q[3]);
            const size_t i = static_cast<size_t>(py) * m_nWidth + px;
            float share = static_cast<float>(inside) / static_cast<float>(S * S) * static_cast<float>(opacity);
            if (!m_Clip.empty())
                share *= m_Clip[i];
            if (share <= 0.0f)
                continue;
            float* p = m_Pixels.data() + i * 4;
            float mixed[4];
            for (int k = 0; k < 4; ++k)
                mixed[k] = ((q[0][k] * (1 - fu) + q[1][k] * fu) * (1 - fv) + (q[2][k] * (1 - fu) + q[3][k] * fu) * fv)
                           * share;
            for (int k = 0; k < 4; ++k)
                p[k] = mixed[k] + p[k] * (1.0f - mixed[3]);
            m_bDrawn = true;
        }
}

void CSvgRaster::SetClip(const std::vector<std::vector<SvgRasterPoint>>& contours)
{
    m_Clip.clear();
    if (contours.empty())
        return;
    // The area filled in white into a picture of its own: its alpha is
    // what passes.
    CSvgRaster area(m_nWidth, m_nHeight);
    area.Fill(contours, RGB(255, 255, 255), 1.0, true);
    m_Clip.resize(area.m_Pixels.size() / 4);
    for (size_t i = 0; i < m_Clip.size(); ++i)
        m_Clip[i] = area.m_Pixels[i * 4 + 3];
}

void CSvgRaster::GetColors(std::vector<DWORD>& colors, std::vector<BYTE>& alpha) const
{
    const size_t n = static_cast<size_t>(m_nWidth) * m_nHeight;
    colors.assign(n, 0);
    alpha.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float* p = m_Pixels.data() + i * 4;
        const float a = p[3];
        alpha[i] = static_cast<BYTE>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        if (a <= 0.0f)
            continue;
        auto channel = [&](float v) { return static_cast<DWORD>(std::clamp(v / a * 255.0f + 0.5f, 0.0f, 255.0f)); };
        colors[i] = channel(p[0]) | channel(p[1]) << 8 | channel(p[2]) << 16;
    }
}
