#include "import/vector/ImportEpsPaint.h"

#include <algorithm>
#include <cmath>

namespace {

struct Point
{
    double x, y;
};

Point Lerp(const Point& a, const Point& b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// One segment of a sub-path: a line (two points) or a cubic (four).
struct Segment
{
    bool bCurve = false;
    Point p[4];
};

// The part of the cubic between t0 and t1 (0 <= t0 < t1 <= 1).
void SubCubic(const Point* p, double t0, double t1, Point* out)
{
    // Cut at t1 and keep the first part, then cut that at t0 / t1 and keep
    // the second.
    const auto cut = [](const Point* q, double t, Point* first, Point* second) {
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
    cut(head, t0 / t1, nullptr, out);
}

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
        return std::hypot(m_ia * dx + m_ic * dy, m_ib * dx + m_id * dy);
    }

    bool SubPath(const std::vector<Segment>& segments, std::vector<EpsPathElement>& out)
    {
        Restart();
        m_bOpen = false;
        for (const Segment& s : segments) {
            // Lengths along the segment at evenly spaced parameters.
            constexpr int kSamples = 32;
            double table[kSamples + 1];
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
                const double step = std::min(m_Left, total - at);
                if (m_bOn && step > 0.0) {
                    const double t0 = param(at), t1 = param(at + step);
                    if (!m_bOpen) {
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
                if (m_Left <= 1e-12 * m_Period) {
                    if (m_bOn)
                        m_bOpen = false;
                    Next();
                    if (++m_nSteps > 8 * kEpsMostDashPieces + 1000)
                        return false;
                }
            }
        }
        return true;
    }

    double m_Period = 0.0;

private:
    void Restart()
    {
        m_Index = 0;
        m_bOn = true;
        m_Left = m_Dash.lengths[0];
        double skip = std::fmod(m_Dash.offset, m_Period);
        if (skip < 0.0)
            skip += m_Period;
        while (skip > 0.0) {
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
        m_Index = (m_Index + 1) % m_Dash.lengths.size();
        m_bOn = !m_bOn;
        m_Left = m_Dash.lengths[m_Index];
    }

    const EpsDash& m_Dash;
    double m_ia, m_ib, m_ic, m_id;
    size_t m_Index = 0;
    bool m_bOn = true, m_bOpen = false;
    double m_Left = 0.0;
    size_t m_nPieces = 0, m_nSteps = 0;
};

} // namespace

bool QxDashEpsPath(std::vector<EpsPathElement>& path, const EpsDash& dash)
{
    if (dash.lengths.empty() || dash.lengths.size() > 64)
        return false;
    double sum = 0.0;
    for (double v : dash.lengths) {
        if (!std::isfinite(v) || v < 0.0)
            return false;
        sum += v;
    }
    if (!(sum > 0.0) || !std::isfinite(dash.offset) || std::fabs(dash.offset) > 1e9)
        return false;
    const double det = dash.a * dash.d - dash.b * dash.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    Dasher dasher(dash, dash.d / det, -dash.b / det, -dash.c / det, dash.a / det);
    dasher.m_Period = dash.lengths.size() % 2 ? 2 * sum : sum;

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
            s.p[1] = at = start;
            break;
        default:
            continue;
        }
        if (subPaths.empty())
            subPaths.emplace_back();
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
    return true;
}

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
        rows = static_cast<int>(std::min<size_t>(
            static_cast<size_t>(h), std::min(image.sources[0].size(), image.sources[1].size()) / rowBytes));
        if (rows == 0)
            return false;
        colors.assign(static_cast<size_t>(w) * rows, 0xFFFFFF);
        alpha.assign(static_cast<size_t>(w) * rows, 0);
        for (size_t at = 0; at < colors.size(); ++at) {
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
    const int baseComps = image.base == 'G' ? 1 : image.base == 'K' ? 4 : 3;
    if (image.space == 'X' && (image.highest < 0 || image.highest > 4095))
        return false;
    if ((image.kind == 'M') != (image.space == 'M'))
        return false;
    const double most = static_cast<double>((1u << bits) - 1);
    double dmin[4], dmax[4];
    for (int k = 0; k < comps; ++k) {
        if (image.decode.size() == static_cast<size_t>(2 * comps)) {
            dmin[k] = image.decode[2 * k];
            dmax[k] = image.decode[2 * k + 1];
        } else {
            dmin[k] = 0.0;
            dmax[k] = image.space == 'X' ? most : 1.0;
        }
    }
    const bool bPlanar = image.sources.size() > 1;
    const size_t rowBytes = (static_cast<size_t>(w) * (bPlanar ? 1 : comps) * bits + 7) / 8;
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
        if (bits == 12)
            return bit % 8 ? (byte(0) & 0x0F) << 8 | byte(1) : byte(0) << 4 | byte(1) >> 4;
        return (byte(0) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    };
    const auto unit = [](double v) { return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0); };
    const auto word = [&](double r, double g, double b) {
        return static_cast<DWORD>(std::lround(unit(r) * 255)) | static_cast<DWORD>(std::lround(unit(g) * 255)) << 8
               | static_cast<DWORD>(std::lround(unit(b) * 255)) << 16;
    };
    const auto fromCmyk = [&](double c, double m, double y, double k) {
        return word(1.0 - std::min(1.0, c + k), 1.0 - std::min(1.0, m + k), 1.0 - std::min(1.0, y + k));
    };
    // Rows the samples do not reach at all are left off: the picture takes
    // no more memory than its data can fill.
    size_t reached = static_cast<size_t>(h);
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
