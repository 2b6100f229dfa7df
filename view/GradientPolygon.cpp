#include "view/GradientPolygon.h"

#include "platform/WideUnits.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>


namespace {

int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

// Truncation toward zero of a product sum, kept within a range where the
// index arithmetic that follows cannot overflow.
long long Trunc(double v)
{
    constexpr double kLimit = 1e12;
    if (!(v > -kLimit))
        return v != v ? 0 : -static_cast<long long>(kLimit);
    if (v > kLimit)
        return static_cast<long long>(kLimit);
    return static_cast<long long>(v);
}

} // namespace

namespace {

const std::array<unsigned char, 65537>& RadialTable()
{
    static const std::array<unsigned char, 65537> table = [] {
        std::array<unsigned char, 65537> t{};
        long long r = 0;
        for (long long p = 0; p <= 65536; ++p) {
            while ((r + 1) * (r + 1) <= p)
                ++r;
            t[static_cast<size_t>(p)] = static_cast<unsigned char>(std::min<long long>(r, 255));
        }
        return t;
    }();
    return table;
}

// min(255, floor(sqrt(s))) for a squared distance s of 0 or more, s past
// 65536 read as 65536: the radial table's entry, without reading the
// table (64 KB, seldom all in the nearest cache). The float square root of
// a whole number below 2^17 truncates to its whole square root (one just
// below a whole number k lies more than 1 / (2k + 1) under it, far more
// than a float's rounding there).
inline int RootIndex(long long s)
{
    const int r = static_cast<int>(std::sqrt(static_cast<float>(s < 65536 ? s : 65536)));
    return r < 255 ? r : 255;
}

// Squared distances of 257 and more all read the last radial entry, as do
// the clamped ones: a coordinate clamped to 257 reads the same.
constexpr long long kRadialReach = 257;

long long ClampReach(long long p)
{
    return p < -kRadialReach ? -kRadialReach : (p > kRadialReach ? kRadialReach : p);
}

std::atomic<bool> s_bWideRuns{QxWideUnitsPresent()};

} // namespace

bool SetGradientWideRuns(bool bWide)
{
    s_bWideRuns = bWide && QxWideUnitsPresent();
    return s_bWideRuns;
}

int GradientRadialIndex(long long nSquaredDistance)
{
    const long long p = std::clamp<long long>(nSquaredDistance, 0, 65536);
    return RadialTable()[static_cast<size_t>(p)];
}

CGradientPolygon::CGradientPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                   unsigned nSubLines, unsigned nShift, const GradientColorTable& gradient,
                                   const RECT& rcBox, BOOL bGreenTint, BOOL bBlueTint, float, float a, float b,
                                   float c, float d, float e, float f, float g, float h, float, float, float, float,
                                   float fOriginX, float fOriginY)
    : CTransparentPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, 0, 0, bGreenTint, bBlueTint)
    , m_gradient(gradient)
    , m_nLeft(rcBox.left)
    , m_nTop(rcBox.top)
    , m_nRight(rcBox.right)
    , m_nBottom(rcBox.bottom)
    , m_ox(static_cast<int>(Trunc(fOriginX)))
    , m_oy(static_cast<int>(Trunc(fOriginY)))
    , m_a(a), m_b(b), m_c(c), m_d(d), m_e(e), m_f(f), m_g(g), m_h(h)
{
    // 130560 = 255 x 512: one box width spans the whole table.
    const long long w = static_cast<long long>(m_nRight) - m_nLeft;
    const long long hgt = static_cast<long long>(m_nBottom) - m_nTop;
    m_kx = 130560 / (w == 0 ? 1 : w);
    m_ky = 130560 / (hgt == 0 ? 1 : hgt);
    m_cx = static_cast<int>(Trunc(static_cast<double>(w) * gradient.fCenterX) + m_nLeft);
    m_cy = static_cast<int>(Trunc(static_cast<double>(hgt) * gradient.fCenterY) + m_nTop);
}

void CGradientPolygon::Prepare()
{
    float det1 = m_a * m_b - m_c * m_d;
    float det2 = m_e * m_f - m_g * m_h;
    if (det1 == 0)
        det1 = 1;
    if (det2 == 0)
        det2 = 1;
    m_i11 = m_b / det1;
    m_i12 = -m_c / det1;
    m_i21 = -m_d / det1;
    m_i22 = m_a / det1;
    m_j11 = m_f / det2;
    m_j12 = -m_g / det2;
    m_j21 = -m_h / det2;
    m_j22 = m_e / det2;
    RadialTable();
    if (!m_pShared)
        m_own.Build(m_gradient, m_bGreenTint, m_bBlueTint);
    const GradientPixelTable& table = m_pShared ? *m_pShared : m_own;
    m_entries = table.entries;
    m_rootWords = table.rootWords;
    m_rootBytes = s_bWideRuns.load(std::memory_order_relaxed) && table.bThreeBytes ? table.rootBytes : nullptr;
    m_bOpaque = table.bOpaque;
    m_kind = GetKind();
    m_bIdentity = m_i11 == 1.0f && m_i12 == 0.0f && m_i21 == 0.0f && m_i22 == 1.0f && m_j11 == 1.0f
                  && m_j21 == 0.0f && (m_kind == Kind::Linear || (m_j12 == 0.0f && m_j22 == 1.0f));
}

void GradientPixelTable::Build(const GradientColorTable& gt, BOOL bGreenTint, BOOL bBlueTint)
{
    // Entries 1 .. 256 from the tables (tint applied), the ends repeating
    // them; no tables read black.
    // No entry lets the old pixel through unless one of the tables' does.
    bOpaque = true;
    if (!gt.pRed || !gt.pGreen || !gt.pBlue || !gt.pTransparency) {
        std::fill(std::begin(entries), std::end(entries), Entry{ColorToPixel(RGB(0, 0, 0)), 0});
    } else {
        // One loop for each tint, with nothing to decide per entry: the
        // loops vectorise.
        auto build = [&](auto green, auto blue) {
            int nClear = 0;
            for (int i = 0; i < 256; ++i) {
                const int t = gt.pTransparency[i];
                entries[i + 1] = Entry{ColorToPixel(RGB(gt.pRed[i], green(gt.pGreen[i]), blue(gt.pBlue[i]))), t};
                nClear += t >= 1;
            }
            bOpaque = nClear == 0;
        };
        const auto same = [](int v) { return v; };
        const auto tinted = [](int v) { return std::min(v + 30, 255); };
        if (bGreenTint)
            build(tinted, same);
        else if (bBlueTint)
            build(same, tinted);
        else
            build(same, same);
        entries[0] = entries[1];
        entries[kEntries - 1] = entries[kEntries - 2];
    }
    DWORD high = 0;
    for (int r = 0; r < 256; ++r) {
        const DWORD px = entries[r + 1].px;
        rootWords[r] = px;
        rootBytes[0][r] = static_cast<unsigned char>(px & 0xFF);
        rootBytes[1][r] = static_cast<unsigned char>((px >> 8) & 0xFF);
        rootBytes[2][r] = static_cast<unsigned char>((px >> 16) & 0xFF);
        high |= px & 0xFF000000u;
    }
    bThreeBytes = high == 0;
    std::fill(rootWords + 256, rootWords + kRootWords, entries[256].px);
}

int CGradientPolygon::GradientIndex(long long, long long) const
{
    return 0;
}

int CGradientPolygon::LinearIndex(long long u, long long v) const
{
    return LinearIndexOf(Trunc(u * static_cast<double>(m_j11) + v * static_cast<double>(m_j21)));
}

int CGradientPolygon::LinearIndexOf(long long p) const
{
    const long long half = (static_cast<long long>(m_nRight) - m_nLeft) >> 1;
    return static_cast<int>(std::clamp<long long>(((p + half) * m_kx) / 512, -1, 256));
}

// Radial: the squared distance from the centre in table units; the sums are
// taken in 64 bits so that far pixels reach the last entry, not the first.
int CGradientPolygon::RadialIndex(long long u, long long v) const
{
    return RadialIndexOf(Trunc(u * static_cast<double>(m_j11) + v * static_cast<double>(m_j21)),
                         Trunc(u * static_cast<double>(m_j12) + v * static_cast<double>(m_j22)));
}

int CGradientPolygon::RadialIndexOf(long long pu, long long pv) const
{
    // Beyond this every distance is clamped anyway; the cap keeps the
    // squares inside 64 bits.
    constexpr long long kCap = 1LL << 24;
    const long long p = std::clamp<long long>((pu * m_kx) >> 9, -kCap, kCap);
    const long long q = std::clamp<long long>((pv * m_ky) >> 9, -kCap, kCap);
    return RootIndex(p * p + q * q);
}

int CGradientPolygon::IndexAt(int x, int y) const
{
    if (m_bIdentity && m_kind != Kind::None) {
        // Both matrices the identity: the position is the pixel's offset
        // from the centre, whole numbers far inside what Trunc keeps, and
        // the products are the position itself.
        const long long u = static_cast<long long>(x) - m_ox - m_cx;
        const long long v = static_cast<long long>(y) - m_oy - m_cy;
        return m_kind == Kind::Linear ? LinearIndexOf(u) : RadialIndexOf(u, v);
    }
    const double X = static_cast<double>(x) - m_ox, Y = static_cast<double>(y) - m_oy;
    const long long u = Trunc(X * m_i11 + Y * m_i21) - m_cx;
    const long long v = Trunc(X * m_i12 + Y * m_i22) - m_cy;
    switch (m_kind) {
    case Kind::Linear:
        return LinearIndex(u, v);
    case Kind::Radial:
        return RadialIndex(u, v);
    case Kind::None:
        break;
    }
    return GradientIndex(u, v);
}

inline const CGradientPolygon::Entry& CGradientPolygon::EntryOf(int x, int y) const
{
    if (m_kind == Kind::Radial && m_bIdentity) {
        // As IndexAt and RadialIndexOf have it: a coordinate past the reach
        // reads the last entry whether clamped there or further.
        const long long p = ClampReach(((static_cast<long long>(x) - m_ox - m_cx) * m_kx) >> 9);
        const long long q = ClampReach(((static_cast<long long>(y) - m_oy - m_cy) * m_ky) >> 9);
        return m_entries[RootIndex(p * p + q * q) + 1];
    }
    return EntryAt(x, y);
}

COLORREF CGradientPolygon::ColorAt(int x, int y, int& nTransparency) const
{
    const Entry& e = EntryAt(x, y);
    nTransparency = e.t;
    return PixelToColor(e.px);
}

DWORD CGradientPolygon::Over(DWORD old, const Entry& e)
{
    if (e.t < 1)
        return e.px;
    const int t = e.t;
    auto ch = [t](DWORD o, DWORD v, int shift) {
        const int a = static_cast<int>((o >> shift) & 0xFF), b = static_cast<int>((v >> shift) & 0xFF);
        return static_cast<DWORD>((((a - b) * t + b * 256) >> 8) & 0xFF) << shift;
    };
    return ch(old, e.px, 0) | ch(old, e.px, 8) | ch(old, e.px, 16);
}

void CGradientPolygon::WriteColor(int x, int y, COLORREF crOld, COLORREF cr, int t)
{
    if (t < 1)
        m_pSurface->SetPixel(x, y, cr);
    else
        m_pSurface->SetPixel(x, y, Mix(crOld, Red(cr), Green(cr), Blue(cr), t));
}

// The position steps along the row: x * i11 and x * i12 are exact in a
// double while |x| stays below 2^28 (a float has 24 bits), so adding i11 and
// i12 per pixel gives the very products ColorAt takes, and the sums round
// as they do there. Farther off, each pixel takes its products afresh.
//
// Where every position of the run and every product of the index lies well
// inside the range Trunc keeps, the clamps cannot act: the run takes the
// plain conversions (SpanOf). With both matrices the identity the position
// is the pixel's own offset from the centre, whole numbers throughout.
template <CGradientPolygon::Kind K>
void CGradientPolygon::FillRunOf(int x0, int x1, int row)
{
    DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
    const double Y = static_cast<double>(row) - m_oy;
    const double yu = Y * m_i21, yv = Y * m_i22;
    const double i11 = m_i11, i12 = m_i12;
    constexpr double kExact = 268435456.0;
    const double X0 = static_cast<double>(x0) - m_ox, X1 = static_cast<double>(x1) - m_ox;
    const bool bStep = X0 > -kExact && X1 < kExact && std::isfinite(i11) && std::isfinite(i12);
    if (bStep && SpanOf<K>(p, x0, x1, row))
        return;
    double xu = X0 * i11, xv = X0 * i12;
    for (int x = x0; x <= x1; ++x) {
        if (!bStep) {
            const double X = static_cast<double>(x) - m_ox;
            xu = X * i11;
            xv = X * i12;
        }
        const long long u = Trunc(xu + yu) - m_cx;
        const long long v = Trunc(xv + yv) - m_cy;
        int nIndex;
        if constexpr (K == Kind::Linear)
            nIndex = LinearIndex(u, v);
        else
            nIndex = RadialIndex(u, v);
        p[x] = Over(p[x], m_entries[nIndex + 1]);
        xu += i11;
        xv += i12;
    }
}

namespace {

// Far inside the range where Trunc clamps (1e12), with room for the
// rounding of the bounds taken below.
constexpr double kPlainRange = 1e11;

// The radial indexes of the pixels from .. to of a stretch where |a >> 9|
// stays below 256 (a growing by step a pixel): the table's entry for
// (a >> 9)^2 + q2, min(255, floor(sqrt)), given to put(x, index). Four
// pixels go at a time: the squares and the sums are whole numbers below
// 2^24, exact in a float, and the float square root of a whole number
// below 2^17 truncates to the whole square root (a square root just below a
// whole number k <= 362 lies more than 1 / 725 under it, far more than a
// float's rounding there), so the result is the table's.
// put4(x, roots) takes four at once, each the whole square root itself
// (up to 361: the sums stay below 255^2 + 2^16), not yet capped at 255.
template <class Put, class Put4>
inline void RadialStretch(int a, int step, int nq2, int from, int to, const unsigned char* radial, Put&& put,
                          Put4&& put4)
{
    int x = from;
#ifdef __SSE2__
    if (to - from >= 3) {
        typedef int Ints __attribute__((vector_size(16)));
        typedef float Floats __attribute__((vector_size(16)));
        typedef unsigned long long Pairs __attribute__((vector_size(16)));
        Ints va = {a, a + step, a + 2 * step, a + 3 * step};
        const Ints vstep = {4 * step, 4 * step, 4 * step, 4 * step};
        const float q = static_cast<float>(nq2);
        const Floats vq = {q, q, q, q};
        for (; x + 3 <= to; x += 4) {
            const Floats pa = __builtin_convertvector(va >> 9, Floats);
            const Ints vroot = __builtin_convertvector(__builtin_ia32_sqrtps(pa * pa + vq), Ints);
            va += vstep;
            const Pairs pairs = (Pairs)vroot;
            put4(x, pairs[0], pairs[1]);
        }
        a += (x - from) * step;
    }
#endif
    for (; x <= to; ++x, a += step) {
        const int pa = a >> 9, sum = pa * pa + nq2;
        put(x, radial[sum < 65536 ? sum : 65536]);
    }
}

// The four roots of put4: two in each 64-bit half, the lower one first.
inline unsigned LowRoot(unsigned long long pair) { return static_cast<unsigned>(pair & 0xFFFFFFFFu); }
inline unsigned HighRoot(unsigned long long pair) { return static_cast<unsigned>(pair >> 32); }

// The table's index for a (the position times the scale, 9 fractional
// bits) and the square of the other coordinate.
inline int RadialIndexOfSum(long long a, long long q2, const unsigned char* radial)
{
    const long long p = ClampReach(a >> 9);
    (void)radial;
    return RootIndex(p * p + q2);
}

// The radial indexes of the pixels x0 .. x1 of a row with both matrices the
// identity: u0 the position of x0 from the centre (one more each pixel), v
// the row's; kx, ky the scales. Given to put(x, index) where the squared
// distance may pass the 32 bits of a stretch, run(from, to, index) for a
// stretch of the last entry, and stretch(a, step, q2, from, to) for the one
// stretch where the index is below the last entry's (as RadialStretch takes
// it).
template <class Put, class Run, class Stretch>
inline void RadialIdentityRun(long long u0, long long v, long long kx, long long ky, int x0, int x1,
                              const unsigned char* radial, Put&& put, Run&& run, Stretch&& stretch)
{
    const long long q = ClampReach((v * ky) >> 9), q2 = q * q;
    const long long a0 = u0 * kx;
    if (kx <= 0 || q2 >= 65536) {
        long long a = a0;
        for (int x = x0; x <= x1; ++x, a += kx)
            put(x, RadialIndexOfSum(a, q2, radial));
        return;
    }
    // Only where |a >> 9| < 256 is the squared distance below the last
    // entry's; a grows along the run, so that is one stretch between two of
    // the last entry.
    constexpr long long kLow = -255 * 512, kHigh = 256 * 512 - 1;
    const long long n = static_cast<long long>(x1) - x0;
    const long long iFirst = a0 >= kLow ? 0 : (kLow - a0 + kx - 1) / kx;
    const long long iLast = a0 > kHigh ? -1 : std::min(n, (kHigh - a0) / kx);
    const int nLast = radial[65536];
    if (iFirst > iLast) {
        run(x0, x1, nLast);
        return;
    }
    if (iFirst > 0)
        run(x0, static_cast<int>(x0 + iFirst - 1), nLast);
    // Inside the stretch a and the sums fit 32 bits.
    stretch(static_cast<int>(a0 + iFirst * kx), static_cast<int>(kx), static_cast<int>(q2),
            static_cast<int>(x0 + iFirst), static_cast<int>(x0 + iLast));
    if (iLast < n)
        run(static_cast<int>(x0 + iLast + 1), x1, nLast);
}

// The writes of an opaque run into its row: each pixel its entry's word,
// a stretch of one entry in one fill, four roots read from the words by
// root, or the whole stretch sixty-four at a time where the processor can.
struct OpaqueWrites
{
    DWORD* p;
    const CGradientPolygon::Entry* entries;
    const DWORD* words;
    const unsigned char (*bytes)[256];
    const unsigned char* radial;
    auto Put() const
    {
        return [p = p, entries = entries](int x, int nIndex) { p[x] = entries[nIndex].px; };
    }
    auto Run() const
    {
        return [p = p, entries = entries](int from, int to, int nIndex) {
            CDibSurface::FillWords(p + from, static_cast<size_t>(to - from) + 1, entries[nIndex].px);
        };
    }
    auto Put4() const
    {
        return [p = p, words = words](int x, unsigned long long lo, unsigned long long hi) {
            p[x] = words[LowRoot(lo)];
            p[x + 1] = words[HighRoot(lo)];
            p[x + 2] = words[LowRoot(hi)];
            p[x + 3] = words[HighRoot(hi)];
        };
    }
    auto Stretch() const
    {
        return [w = *this](int a, int step, int nq2, int from, int to) {
            if (w.bytes) {
                QxWideRootWords(w.p + from, a, step, nq2, to - from + 1, w.bytes);
                return;
            }
            RadialStretch(a, step, nq2, from, to, w.radial, w.Put(), w.Put4());
        };
    }
};

} // namespace

template <CGradientPolygon::Kind K>
bool CGradientPolygon::SpanOf(DWORD* p, int x0, int x1, int row) const
{
    const double Y = static_cast<double>(row) - m_oy;
    const double yu = Y * m_i21, yv = Y * m_i22;
    const double i11 = m_i11, i12 = m_i12;
    const double X0 = static_cast<double>(x0) - m_ox, X1 = static_cast<double>(x1) - m_ox;
    const double j11 = m_j11, j12 = m_j12, j21 = m_j21, j22 = m_j22;
    // With both matrices the identity the positions are the offsets
    // themselves: whole numbers of 32 bits and |X| below 2^28 (the caller's
    // bound), far inside the plain range.
    const bool bIdentity = m_bIdentity;
    if (!bIdentity) {
        const double du0 = X0 * i11 + yu, du1 = X1 * i11 + yu;
        const double dv0 = X0 * i12 + yv, dv1 = X1 * i12 + yv;
        if (!(std::fabs(du0) < kPlainRange && std::fabs(du1) < kPlainRange && std::fabs(dv0) < kPlainRange
              && std::fabs(dv1) < kPlainRange))
            return false;
        // The positions are monotonic along the run: its ends bound them.
        const double uMax = std::max(std::fabs(static_cast<double>(static_cast<long long>(du0) - m_cx)),
                                     std::fabs(static_cast<double>(static_cast<long long>(du1) - m_cx)));
        const double vMax = std::max(std::fabs(static_cast<double>(static_cast<long long>(dv0) - m_cy)),
                                     std::fabs(static_cast<double>(static_cast<long long>(dv1) - m_cy)));
        if (!(uMax * std::fabs(j11) + vMax * std::fabs(j21) < kPlainRange))
            return false;
        if (K == Kind::Radial && !(uMax * std::fabs(j12) + vMax * std::fabs(j22) < kPlainRange))
            return false;
    }

    const Entry* entries = m_entries + 1;
    const unsigned char* radial = RadialTable().data();
    const long long half = (static_cast<long long>(m_nRight) - m_nLeft) >> 1;
    const long long kx = m_kx, ky = m_ky;
    auto linear = [half, kx](long long pu) {
        const long long i = ((pu + half) * kx) / 512;
        return static_cast<int>(i < -1 ? -1 : (i > 256 ? 256 : i));
    };
    // The indexes of the run, each given to put(x, index); run(from, to,
    // index) for a stretch of one index.
    auto walk = [&](auto put, auto run, auto put4) {
        if (bIdentity) {
            // u = x - ox - cx and v = row - oy - cy exactly, and the
            // products are u and v themselves.
            const long long u0 = static_cast<long long>(x0) - m_ox - m_cx;
            const long long v = static_cast<long long>(row) - m_oy - m_cy;
            if constexpr (K == Kind::Linear) {
                for (int x = x0; x <= x1; ++x)
                    put(x, linear(u0 + (x - x0)));
            } else {
                RadialIdentityRun(u0, v, kx, ky, x0, x1, radial, put, run, put4);
            }
            return;
        }
        double xu = X0 * i11, xv = X0 * i12;
        for (int x = x0; x <= x1; ++x) {
            const long long u = static_cast<long long>(xu + yu) - m_cx;
            const long long v = static_cast<long long>(xv + yv) - m_cy;
            const double du = static_cast<double>(u), dv = static_cast<double>(v);
            const long long pu = static_cast<long long>(du * j11 + dv * j21);
            if constexpr (K == Kind::Linear) {
                put(x, linear(pu));
            } else {
                const long long pv = static_cast<long long>(du * j12 + dv * j22);
                const long long q = ClampReach((pv * ky) >> 9);
                put(x, RadialIndexOfSum(pu * kx, q * q, radial));
            }
            xu += i11;
            xv += i12;
        }
    };
    if (m_bOpaque) {
        const OpaqueWrites w{p, entries, m_rootWords, m_rootBytes, radial};
        walk(w.Put(), w.Run(), w.Stretch());
    } else {
        const auto put = [p, entries](int x, int nIndex) { p[x] = Over(p[x], entries[nIndex]); };
        walk(
            put,
            [&put](int from, int to, int nIndex) {
                for (int x = from; x <= to; ++x)
                    put(x, nIndex);
            },
            [&put, radial](int a, int step, int nq2, int from, int to) {
                RadialStretch(a, step, nq2, from, to, radial, put,
                              [&put](int x, unsigned long long lo, unsigned long long hi) {
                                  const unsigned roots[4] = {LowRoot(lo), HighRoot(lo), LowRoot(hi), HighRoot(hi)};
                                  for (int i = 0; i < 4; ++i)
                                      put(x + i, static_cast<int>(std::min(roots[i], 255u)));
                              });
            });
    }
    return true;
}

void CGradientPolygon::FillRun(int x0, int x1, int row)
{
    if (!m_pSurface->HasRow(row))
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_pSurface->GetWidth() - 1);
    if (x1 < x0)
        return;
    DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
    if (m_kind == Kind::Radial && m_bOpaque && m_bIdentity) {
        // The common radial fill: the position is the pixel's offset from
        // the centre (see SpanOf), every word its entry's.
        const unsigned char* radial = RadialTable().data();
        const long long u0 = static_cast<long long>(x0) - m_ox - m_cx, v = static_cast<long long>(row) - m_oy - m_cy;
        const OpaqueWrites w{p, m_entries + 1, m_rootWords, m_rootBytes, radial};
        // The words of the ends are taken as the run makes them: from the
        // stretch's registers, or the one word of a stretch of the last
        // entry (reading them back would wait on the stores, working them
        // out again on the square root's latency).
        DWORD dwFirst = 0, dwLast = 0;
        const auto ends = [&](int from, int to, DWORD first, DWORD last) {
            if (from == x0)
                dwFirst = first;
            if (to == x1)
                dwLast = last;
        };
        const auto put = [&](int x, int nIndex) {
            const DWORD px = w.entries[nIndex].px;
            p[x] = px;
            ends(x, x, px, px);
        };
        const auto run = [&](int from, int to, int nIndex) {
            const DWORD px = w.entries[nIndex].px;
            CDibSurface::FillWords(p + from, static_cast<size_t>(to - from) + 1, px);
            ends(from, to, px, px);
        };
        const auto stretch = [&](int a, int step, int nq2, int from, int to) {
            if (w.bytes) {
                const QxRootWordEnds e = QxWideRootWords(p + from, a, step, nq2, to - from + 1, w.bytes);
                ends(from, to, e.first, e.last);
                return;
            }
            RadialStretch(a, step, nq2, from, to, radial, w.Put(), w.Put4());
            ends(from, to, p[from], p[to]);
        };
        RadialIdentityRun(u0, v, m_kx, m_ky, x0, x1, radial, put, run, stretch);
        m_nRunRow = row;
        m_nRunX0 = x0;
        m_nRunX1 = x1;
        m_dwRunFirst = dwFirst;
        m_dwRunLast = dwLast;
        // The next row's run lies about here: its lines are asked for now,
        // while this row's stores drain, and the end pixels' neighbours
        // with them.
        if (m_pSurface->HasRow(row + 1)) {
            const DWORD* pNext = p + m_pSurface->GetWidth();
            const int from = std::max(x0 - 2, 0), to = std::min(x1 + 2, m_pSurface->GetWidth() - 1);
            for (int x = from; x <= to; x += 16)
                __builtin_prefetch(pNext + x, 1, 3);
            __builtin_prefetch(pNext + to, 1, 3);
        }
        return;
    }
    switch (m_kind) {
    case Kind::Linear:
        FillRunOf<Kind::Linear>(x0, x1, row);
        return;
    case Kind::Radial:
        FillRunOf<Kind::Radial>(x0, x1, row);
        return;
    case Kind::None:
        break;
    }
    for (int x = x0; x <= x1; ++x)
        p[x] = Over(p[x], EntryAt(x, row));
}


// An opaque entry mixes with its neighbour in pixel words, as the plain
// colour's end pixels do (the neighbour in the pixel's own row, 0 outside
// the surface as GetPixel has it).
void CGradientPolygon::LeftEdgePixel(int col, int row, long long xL)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    const long long a = xL - static_cast<long long>(col) * m_n;
    if (row == m_nRunRow && col == m_nRunX0) {
        DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
        p[col] = MixEndWord(col > 0 ? p[col - 1] : 0, m_dwRunFirst, static_cast<int>(a), m_s);
        m_nRunRow = m_nRunX1 == col ? -1 : row;
        m_nRunX0 = -1;
        return;
    }
    const Entry& e = EntryOf(col, row);
    if (e.t < 1) {
        DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
        p[col] = MixEndWord(col > 0 ? p[col - 1] : 0, e.px, static_cast<int>(a), m_s);
        return;
    }
    const COLORREF old = m_pSurface->GetPixel(col - 1, row);
    WriteColor(col, row, old, LeftEndValue(old, PixelToColor(e.px), a), e.t);
}

void CGradientPolygon::RightEdgePixel(int col, int row, long long xR)
{
    if (!m_pSurface->IsInside(col, row))
        return;
    const long long a = xR - static_cast<long long>(col) * m_n;
    if (row == m_nRunRow && col == m_nRunX1) {
        DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
        const DWORD old = col + 1 < m_pSurface->GetWidth() ? p[col + 1] : 0;
        p[col] = MixEndWord(old, m_dwRunLast, static_cast<int>(m_n) - static_cast<int>(a), m_s);
        m_nRunRow = m_nRunX0 == col ? -1 : row;
        m_nRunX1 = -1;
        return;
    }
    const Entry& e = EntryOf(col, row);
    if (e.t < 1) {
        DWORD* p = m_pSurface->GetBits() + static_cast<size_t>(row) * m_pSurface->GetWidth();
        const DWORD old = col + 1 < m_pSurface->GetWidth() ? p[col + 1] : 0;
        p[col] = MixEndWord(old, e.px, static_cast<int>(m_n) - static_cast<int>(a), m_s);
        return;
    }
    const COLORREF old = m_pSurface->GetPixel(col + 1, row);
    WriteColor(col, row, old, RightEndValue(old, PixelToColor(e.px), a), e.t);
}

void CGradientPolygon::LeftRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(true, start, end, y, dir, [this](int col, int row, int rowOld, int g) {
        if (!m_pSurface->IsInside(col, row))
            return;
        const COLORREF old = m_pSurface->GetPixel(col, rowOld);
        const Entry& e = EntryOf(col, row);
        WriteColor(col, row, old, RampValue(old, PixelToColor(e.px), g), e.t);
    });
}

void CGradientPolygon::RightRamp(long long start, long long end, int y, int dir)
{
    WalkRamp(false, start, end, y, dir, [this](int col, int row, int rowOld, int g) {
        if (!m_pSurface->IsInside(col, row))
            return;
        const COLORREF old = m_pSurface->GetPixel(col, rowOld);
        const Entry& e = EntryOf(col, row);
        WriteColor(col, row, old, RampValue(old, PixelToColor(e.px), g), e.t);
    });
}

void CGradientPolygon::MaskedRun(int x0, int x1, int row)
{
    for (int x = std::max(x0, 0); x <= x1 && x < m_pSurface->GetWidth(); ++x) {
        const int m = m_pMask->GetCoverage(x, row);
        if (m == 0)
            continue;
        const Entry& e = EntryOf(x, row);
        m_pSurface->BlendPixel(x, row, MaskedTransparency(e.t, m), PixelToColor(e.px));
    }
}

int CLinGradientPolygon::GradientIndex(long long u, long long v) const
{
    return LinearIndex(u, v);
}

CRadGradientPolygon::CRadGradientPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                         unsigned nSubLines, unsigned nShift, const GradientColorTable& gradient,
                                         const RECT& rcBox, BOOL bGreenTint, BOOL bBlueTint, float fScale, float a,
                                         float b, float c, float d, float e, float f, float g, float h,
                                         float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX,
                                         float fBitmapOffsetY, float fOriginX, float fOriginY)
    : CGradientPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, gradient, rcBox, bGreenTint,
                       bBlueTint, fScale, a, b, c, d, e, f, g, h, fFillOffsetX, fFillOffsetY, fBitmapOffsetX,
                       fBitmapOffsetY, fOriginX, fOriginY)
{
    // The radius of the table is half the box.
    m_kx *= 2;
    m_ky *= 2;
}

int CRadGradientPolygon::GradientIndex(long long u, long long v) const
{
    return RadialIndex(u, v);
}
