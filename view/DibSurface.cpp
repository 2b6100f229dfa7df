#include "view/DibSurface.h"

#include "view/Mask.h"
#include "view/PaintBands.h"

#include <algorithm>
#include <cstdint>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The walks of the lines call these for every pixel they touch: they are
// kept inside the walks.
#define QX_PIXEL_STEP_ATTRIBUTE __attribute__((always_inline))
#define QX_PIXEL_STEP inline QX_PIXEL_STEP_ATTRIBUTE

// a moved towards b by f / 512, per channel.
QX_PIXEL_STEP COLORREF Mix(COLORREF a, COLORREF b, int f)
{
    auto ch = [f](int ca, int cb) { return Clamp255(ca + ((cb * f) >> 9) - ((ca * f) >> 9)); };
    return RGB(ch(Red(a), Red(b)), ch(Green(a), Green(b)), ch(Blue(a), Blue(b)));
}

// Mix on pixel words: each channel of word a moved towards word b's by
// f / 512, as Mix does on their colours (the same channels, the top byte
// left clear): ColorToPixel(Mix(PixelToColor(a), PixelToColor(b), f)).
QX_PIXEL_STEP DWORD MixWords(DWORD a, DWORD b, int f)
{
    if (static_cast<unsigned>(f) < 512) {
        // The three channels at once, each in a lane of 21 bits of one
        // word: a channel times f stays within its lane, and after the
        // shift the lane's low 8 bits are the channel's share (the bits the
        // lane above shifted in lie above them). A channel less its share
        // is not below 0 and with the other's share not above 255, so no
        // lane borrows or carries and none needs the clamp.
        constexpr uint64_t kLanes = 0xFFull | (0xFFull << 21) | (0xFFull << 42);
        auto spread = [](DWORD w) { return (w & 0xFFull) | ((w & 0xFF00ull) << 13) | ((w & 0xFF0000ull) << 26); };
        const uint64_t A = spread(a), B = spread(b), F = static_cast<uint64_t>(f);
        const uint64_t r = A - (((A * F) >> 9) & kLanes) + (((B * F) >> 9) & kLanes);
        return static_cast<DWORD>((r & 0xFF) | ((r >> 13) & 0xFF00) | ((r >> 26) & 0xFF0000));
    }
    auto ch = [f](DWORD wa, DWORD wb, int shift) {
        const int ca = static_cast<int>((wa >> shift) & 0xFF), cb = static_cast<int>((wb >> shift) & 0xFF);
        return static_cast<DWORD>(Clamp255(ca + ((cb * f) >> 9) - ((ca * f) >> 9))) << shift;
    };
    return ch(a, b, 0) | ch(a, b, 8) | ch(a, b, 16);
}

// The core of a thick line: f / 512 of the colour and half of the rest from
// each outside neighbour.
QX_PIXEL_STEP COLORREF Core(COLORREF c, COLORREF a, COLORREF b, int f)
{
    auto ch = [f](int cc, int ca, int cb) {
        return Clamp255(((cc * f) >> 9) + ((ca + cb - ((ca * f) >> 9) - ((cb * f) >> 9)) >> 1));
    };
    return RGB(ch(Red(c), Red(a), Red(b)), ch(Green(c), Green(a), Green(b)), ch(Blue(c), Blue(a), Blue(b)));
}

int ToInt(long long v)
{
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

// The steps k (1 .. dx - 1) of a shallow walk from (x1, y1), column
// x1 + sx k and row y = y1 + k h / 65536, whose column lies on the W columns
// and whose rows y - d .. y - d + w meet the rows written, top .. bottom - 1:
// y grows with k, so they are one run (taken a step wider either way).
// False when no step can meet them.
bool ShallowSteps(long long x1, long long y1, long long dx, long long sx, long long h, long long W, long long top,
                  long long bottom, long long d, long long w, long long& k0, long long& k1)
{
    if (sx > 0) {
        k0 = -x1;
        k1 = W - 1 - x1;
    } else {
        k0 = x1 - (W - 1);
        k1 = x1;
    }
    k0 = std::max(k0, 1LL);
    k1 = std::min(k1, dx - 1);
    if (h > 0) {
        k0 = std::max(k0, ((top + d - w - y1) * 65536) / h - 1);
        k1 = std::min(k1, ((bottom + d - y1) * 65536) / h + 1);
    } else if (y1 - d + w < top || y1 - d > bottom - 1) {
        return false;
    }
    return true;
}

// The one-pixel anti-aliased line (width 1 or less), walked straight on
// the pixel words, through the mask when given. It writes the surface's
// rows (a band's) and reads the rows next to them as GetPixel answers. The
// mixes work on pixel words as on colours: each channel alike. Coordinates
// are kept wide, so a far-off line costs what one across the surface does.
class CThinWalk
{
public:
    CThinWalk(const CDibSurface& surface, const CMask* pMask, int nTransparency)
        : m_surface(surface)
        , m_pBits(surface.GetBits())
        , m_W(surface.GetWidth())
        , m_H(surface.GetHeight())
        , m_top(surface.GetBandTop())
        , m_bottom(surface.GetBandBottom())
        , m_pMask(pMask)
        , m_nTransparency(nTransparency)
    {
    }

    void Paint(long long x1, long long y1, long long x2, long long y2, COLORREF cr);

private:
    using ll = long long;

    bool Writes(ll y) const __attribute__((always_inline)) { return y >= m_top && y < m_bottom; }
    // The pixel as the line reads it: of the band's rows, of the rows next
    // to it as they were before the line, 0 elsewhere.
    DWORD Sample(ll x, ll y) const __attribute__((always_inline))
    {
        if (x < 0 || x >= m_W || y < 0 || y >= m_H)
            return 0;
        if (Writes(y))
            return m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_W) + static_cast<size_t>(x)];
        return ColorToPixel(m_surface.GetPixel(static_cast<int>(x), static_cast<int>(y)));
    }
    void Put(ll x, ll y, DWORD px) const __attribute__((always_inline))
    {
        if (x < 0 || x >= m_W || !Writes(y))
            return;
        if (m_pMask && m_pMask->GetCoverage(static_cast<int>(x), static_cast<int>(y)) == 0)
            return;
        DWORD& old = m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_W) + static_cast<size_t>(x)];
        if (m_nTransparency <= 0)
            old = px;
        else if (m_nTransparency < 255)
            old = CDibSurface::BlendWord(old, px, 255 - m_nTransparency);
    }

    const CDibSurface& m_surface;
    DWORD* m_pBits;
    ll m_W, m_H, m_top, m_bottom;
    const CMask* m_pMask;
    int m_nTransparency;
};

void CThinWalk::Paint(ll x1, ll y1, ll x2, ll y2, COLORREF cr)
{
    if (!m_pBits || m_nTransparency >= 255)
        return;
    const DWORD c = ColorToPixel(cr);
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const ll dx = std::llabs(x2 - x1);
    const ll sx = x2 < x1 ? -1 : 1;
    const ll dy = y2 - y1;

    if (dy == 0 || dx == 0) {
        // Horizontal or upright: the core takes from both neighbours.
        const bool bHorz = dy == 0;
        if (bHorz && dx == 0)
            return;
        const ll from = bHorz ? std::min(x1, x2) : y1;
        const ll to = bHorz ? std::max(x1, x2) - 1 : y2 - 1;
        const ll across = bHorz ? y1 : x1;
        if (bHorz && (across + 1 < m_top || across - 1 >= m_bottom))
            return;
        const ll vFirst = bHorz ? 0 : m_top, vLast = bHorz ? m_W - 1 : m_bottom - 1;
        const bool bCore = across >= 0 && across < (bHorz ? m_H : m_W);
        for (ll v = std::max(from, vFirst); v <= std::min(to, vLast); ++v) {
            if (bHorz) {
                const DWORD A = Sample(v, across - 1), B = Sample(v, across + 1);
                Put(v, across - 1, Mix(c, A, 480));
                if (bCore)
                    Put(v, across, Core(c, A, B, 480));
                Put(v, across + 1, Mix(c, B, 480));
            } else {
                const DWORD A = Sample(across - 1, v), B = Sample(across + 1, v);
                Put(across - 1, v, Mix(c, A, 480));
                if (bCore)
                    Put(across, v, Core(c, A, B, 480));
                Put(across + 1, v, Mix(c, B, 480));
            }
        }
        return;
    }

    if (dx == dy) {
        const ll i0 = std::max(0LL, m_top - y1), i1 = std::min(dy - 1, m_bottom - 1 - y1);
        for (ll i = i0; i <= i1; ++i) {
            const ll y = y1 + i, x = x1 + i * sx;
            const DWORD A = Sample(x - 1, y), B = Sample(x + 1, y);
            Put(x - 1, y, Mix(c, A, 448));
            Put(x, y, c);
            Put(x + 1, y, Mix(c, B, 448));
        }
        return;
    }

    // A plain line whose pixels and the neighbours they read all lie on
    // the rows written and on the surface: the same steps without a check
    // for each pixel.
    const bool bInside = !m_pMask && m_nTransparency <= 0 && std::min(x1, x2) >= 1 && std::max(x1, x2) < m_W - 1 &&
                         y1 - 1 >= m_top && y2 + 1 < m_bottom;

    if (dx < dy && bInside) {
        const ll g = ((dx * 65536) / dy) % 65536;
        auto row = [&](ll x, ll y, int f) __attribute__((always_inline)) {
            DWORD* p = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_W) + static_cast<size_t>(x);
            const DWORD first = Mix(c, p[-sx], f);
            const DWORD last = Mix(p[sx], c, f);
            p[0] = first;
            p[sx] = last;
        };
        row(x1, y1, 0);
        row(x2, y2, 0);
        for (ll k = 1; k <= dy - 1; ++k)
            row(x1 + sx * ((k * g) / 65536), y1 + k, static_cast<int>(((k * g) % 65536) >> 7));
        return;
    }

    if (dx > dy && bInside) {
        const ll h = ((dy * 65536) / dx) % 65536;
        const ptrdiff_t W = static_cast<ptrdiff_t>(m_W);
        auto column = [&](ll x, ll y, int f) __attribute__((always_inline)) {
            DWORD* p = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_W) + static_cast<size_t>(x);
            p[0] = Mix(c, p[-W], f);
            p[W] = Mix(p[W], c, f);
        };
        column(x1, y1, 0);
        column(x2, y2, 0);
        for (ll k = 1; k <= dx - 1; ++k)
            column(x1 + sx * k, y1 + (k * h) / 65536, static_cast<int>(((k * h) % 65536) >> 7));
        return;
    }

    if (dx < dy) {
        // Steep: one row at a time, the coverage moving from the first pixel
        // of the row to the next.
        auto row = [&](ll x, ll y, int f) __attribute__((always_inline)) {
            if (!Writes(y))
                return;
            const DWORD first = Mix(c, Sample(x - sx, y), f);
            const DWORD last = Mix(Sample(x + sx, y), c, f);
            Put(x, y, first);
            Put(x + sx, y, last);
        };
        const ll g = ((dx * 65536) / dy) % 65536;
        if (y1 >= 0 && y1 < m_H)
            row(x1, y1, 0);
        if (y2 >= 0 && y2 < m_H)
            row(x2, y2, 0);
        const ll k0 = std::max(1LL, m_top - y1), k1 = std::min(dy - 1, m_bottom - 1 - y1);
        constexpr ll kAhead = 6;
        for (ll k = k0; k <= k1; ++k) {
            if (k + kAhead <= k1) {
                const ll xa = x1 + sx * (((k + kAhead) * g) / 65536);
                if (xa >= 0 && xa < m_W)
                    __builtin_prefetch(m_pBits + static_cast<size_t>(y1 + k + kAhead) * m_W + xa, 1);
            }
            row(x1 + sx * ((k * g) / 65536), y1 + k, static_cast<int>(((k * g) % 65536) >> 7));
        }
        return;
    }

    // Shallow: one column at a time, the coverage moving from its pixel to
    // the one below.
    auto column = [&](ll x, ll y, int f) __attribute__((always_inline)) {
        if (Writes(y))
            Put(x, y, Mix(c, Sample(x, y - 1), f));
        if (Writes(y + 1))
            Put(x, y + 1, Mix(Sample(x, y + 1), c, f));
    };
    const ll h = ((dy * 65536) / dx) % 65536;
    if (x1 >= 0 && x1 < m_W)
        column(x1, y1, 0);
    if (x2 >= 0 && x2 < m_W)
        column(x2, y2, 0);
    ll k0, k1;
    if (!ShallowSteps(x1, y1, dx, sx, h, m_W, m_top, m_bottom, 0, 1, k0, k1))
        return;
    for (ll k = k0; k <= k1; ++k)
        column(x1 + sx * k, y1 + (k * h) / 65536, static_cast<int>(((k * h) % 65536) >> 7));
}

} // namespace

DWORD CDibSurface::MixPixelWords(DWORD a, DWORD b, int f)
{
    return MixWords(a, b, f);
}

void CDibSurface::FillWords(DWORD* p, size_t n, DWORD px)
{
    // Four words a store.
    typedef DWORD Words __attribute__((vector_size(16)));
    const Words words = {px, px, px, px};
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            p[i] = px;
        return;
    }
    for (size_t i = 0; i + 4 <= n; i += 4)
        std::memcpy(p + i, &words, sizeof words);
    // The last four words once more (some of them a second time) instead
    // of a loop over the one to three left, whose count varies from run to
    // run.
    std::memcpy(p + n - 4, &words, sizeof words);
}

CDibSurface::CDibSurface() = default;

CDibSurface::~CDibSurface()
{
    Destroy();
}

int CDibSurface::Create(int nWidth, int nHeight)
{
    Destroy();
    BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    h.biSize = 40;
    h.biWidth = nWidth;
    h.biHeight = -nHeight;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(static_cast<long long>(nWidth) * nHeight * 4);

    m_pDC = std::make_unique<CDC>();
    m_pDC->CreateCompatibleDC(nullptr);
    m_hBitmap = std::make_unique<CDibSection>();
    if (!m_hBitmap->Create(nWidth, nHeight) || !m_hBitmap->GetBits()) {
        Destroy();
        return 0;
    }
    m_pBits = m_hBitmap->GetBits();
    m_hOldBitmap = m_pDC->SelectObject(m_hBitmap.get());
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nTop = 0;
    m_nBottom = nHeight;
    m_bValid = TRUE;
    if (m_bUseOpenGL)
        SetupOpenGL();
    return 1;
}

void CDibSurface::Destroy()
{
    m_bGLReady = FALSE;
    if (m_pDC)
        m_pDC->SelectObject(m_hOldBitmap);
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_hBitmap.reset();
    m_pDC.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nTop = m_nBottom = 0;
    m_bmi = BITMAPINFO{};
    m_bValid = FALSE;
}

CDibSurface::CDibSurface(const CDibSurface& whole, int nTop, int nBottom)
    : m_bValid(whole.m_bValid)
    , m_bmi(whole.m_bmi)
    , m_nWidth(whole.m_nWidth)
    , m_nHeight(whole.m_nHeight)
    , m_nTop(std::clamp(nTop, 0, whole.m_nHeight))
    , m_nBottom(std::clamp(nBottom, m_nTop, whole.m_nHeight))
    , m_pBits(whole.m_pBits)
{
    // The context paints the band's rows as a picture of their own, its
    // origin the band's top.
    if (!m_pBits || m_nBottom <= m_nTop)
        return;
    m_hBitmap = std::make_unique<CDibSection>();
    if (!m_hBitmap->Attach(m_pBits + static_cast<size_t>(m_nTop) * m_nWidth, m_nWidth, m_nBottom - m_nTop)) {
        m_hBitmap.reset();
        return;
    }
    m_pDC = std::make_unique<CDC>();
    m_pDC->CreateCompatibleDC(nullptr);
    m_hOldBitmap = m_pDC->SelectObject(m_hBitmap.get());
    m_pDC->SetWindowOrg(0, m_nTop);
}

void CDibSurface::FlushBands()
{
    if (m_pBands)
        m_pBands->Flush();
}

void CDibSurface::EnsureSize(int nWidth, int nHeight)
{
    if (nWidth > 0 && nHeight > 0 && !HasSize(nWidth, nHeight))
        Create(nWidth, nHeight);
}

// Memory surfaces here carry no OpenGL rendering context: the set-up fails
// quietly and the outline pass draws with the surface's own lines instead.
void CDibSurface::SetupOpenGL()
{
    m_bGLReady = FALSE;
}

// ---------------------------------------------------------------------------
// Whole surface and rectangles

void CDibSurface::FillColor(COLORREF cr)
{
    if (m_pBits && m_nWidth > 0 && m_nHeight > 0)
        FillWords(m_pBits, static_cast<size_t>(m_nWidth) * m_nHeight, ColorToPixel(cr));
}

void CDibSurface::FillRGB(int r, int g, int b)
{
    FillColor(RGB(r, g, b));
}

bool CDibSurface::ClipRect(int& x, int& y, int& w, int& h) const
{
    long long lx = x, ly = y, lw = w, lh = h;
    if (lx + lw >= m_nWidth)
        lw = m_nWidth - lx;
    if (lx < 0) {
        lw += lx;
        lx = 0;
    }
    if (ly + lh >= m_nHeight)
        lh = m_nHeight - ly;
    if (ly < 0) {
        lh += ly;
        ly = 0;
    }
    x = ToInt(lx);
    y = ToInt(ly);
    w = ToInt(lw);
    h = ToInt(lh);
    return !(ly > m_nHeight || lx > m_nWidth || lw <= 0 || lh <= 0);
}

void CDibSurface::FillRect(int x, int y, int w, int h, int r, int g, int b)
{
    if (!m_pBits || !ClipRect(x, y, w, h))
        return;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    DWORD* p = m_pBits + static_cast<size_t>(y) * m_nWidth + x;
    // Rows that span the surface lie end to end: one run for all of them.
    if (w == m_nWidth) {
        FillWords(p, static_cast<size_t>(w) * static_cast<size_t>(h), px);
        return;
    }
    for (int row = 0; row < h; ++row, p += m_nWidth)
        FillWords(p, static_cast<size_t>(w), px);
}

void CDibSurface::FillRectColor(const RECT& rc, COLORREF cr)
{
    FillRect(rc.left, rc.top, rc.right, rc.bottom, Red(cr), Green(cr), Blue(cr));
}

void CDibSurface::BlendRect(int x, int y, int w, int h, int r, int g, int b, int nWeight)
{
    if (!m_pBits || !ClipRect(x, y, w, h))
        return;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int row = y; row < y + h; ++row) {
        DWORD* p = m_pBits + static_cast<size_t>(row) * m_nWidth;
        for (int col = x; col < x + w; ++col)
            p[col] = BlendWord(p[col], px, nWeight);
    }
}

void CDibSurface::DrawFrame(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int L = m_nLineWidth;
    const COLORREF c = PixelToColor(m_crLine);
    FillRect(x1, y1, x2 - x1, L, Red(c), Green(c), Blue(c));
    FillRect(x1, y2 - L, x2 - x1, L, Red(c), Green(c), Blue(c));
    FillRect(x1, y1 + L, L, y2 - y1 - 2 * L, Red(c), Green(c), Blue(c));
    FillRect(x2 - L, y1 + L, L, y2 - y1 - 2 * L, Red(c), Green(c), Blue(c));
}

void CDibSurface::SetBorders(const RECT& rc)
{
    DrawFrame(rc.left, rc.top, rc.right, rc.bottom);
}

void CDibSurface::DrawCutCornerFrame(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int L = m_nLineWidth;
    const int t = std::max((x2 - x1) / 3, 1);
    const COLORREF c = PixelToColor(m_crLine);
    const int r = Red(c), g = Green(c), b = Blue(c);
    FillRect(x1 + t, y1, x2 - x1 - 2 * t + 1, L, r, g, b);
    FillRect(x1 + t, y2 - L + 1, x2 - x1 - 2 * t + 1, L, r, g, b);
    FillRect(x1, y1 + t, L, y2 - y1 - 2 * t + 1, r, g, b);
    FillRect(x2 - L + 1, y1 + t, L, y2 - y1 - 2 * t + 1, r, g, b);
    DrawLine(x2 - t, y1, x2, y1 + t, r, g, b);
    DrawLine(x2, y2 - t, x2 - t, y2, r, g, b);
    DrawLine(x1 + t, y2, x1, y2 - t, r, g, b);
    DrawLine(x1, y1 + t, x1 + t, y1, r, g, b);
}

void CDibSurface::DrawTriangleMarker(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int L = m_nLineWidth;
    const COLORREF c = PixelToColor(m_crLine);
    const int r = Red(c), g = Green(c), b = Blue(c);
    FillRect(x1, y2 - L + 1, x2 - x1, L, r, g, b);
    DrawLine(x1, y2, (x1 + x2) / 2, y1, r, g, b);
    DrawLine(x2, y2, (x1 + x2) / 2, y1, r, g, b);
}

// ---------------------------------------------------------------------------
// Runs

bool CDibSurface::ClipVertical(int x, int& y1, int& y2) const
{
    if (y1 >= m_nHeight)
        y1 = m_nHeight - 1;
    if (y2 >= m_nHeight)
        y2 = m_nHeight - 1;
    if (y1 < 0)
        y1 = 0;
    if (y2 < 0)
        y2 = 0;
    return y1 != y2 && x >= 0 && x < m_nWidth;
}

// The plain runs keep to the surface too: a caller's coordinate outside it
// must not write into memory beyond the pixels.
void CDibSurface::HorizontalLine(int x1, int y, int x2, int r, int g, int b)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (!m_pBits || y < 0 || y >= m_nHeight || x2 < 0 || x1 >= m_nWidth)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_nWidth - 1);
    DWORD* p = m_pBits + static_cast<size_t>(y) * m_nWidth;
    std::fill(p + x1, p + x2 + 1, ColorToPixel(RGB(r, g, b)));
}

void CDibSurface::VerticalLine(int x, int y1, int y2, int r, int g, int b)
{
    if (y2 < y1)
        std::swap(y1, y2);
    if (!m_pBits || x < 0 || x >= m_nWidth || y2 < 0 || y1 >= m_nHeight)
        return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_nHeight - 1);
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int y = y1; y <= y2; ++y)
        m_pBits[static_cast<size_t>(y) * m_nWidth + x] = px;
}

void CDibSurface::ClippedHorizontalLine(int x1, int y, int x2, int r, int g, int b)
{
    if (!ClipSpan(x1, y, x2))
        return;
    DWORD* p = m_pBits + static_cast<size_t>(y) * m_nWidth;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int x = x1; x <= x2; ++x)
        p[x] = px;
}

void CDibSurface::BlendHorizontalLine(int x1, int y, int x2, int r, int g, int b, int nWeight)
{
    if (!ClipSpan(x1, y, x2))
        return;
    DWORD* p = m_pBits + static_cast<size_t>(y) * m_nWidth;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int x = x1; x < x2; ++x)
        p[x] = BlendWord(p[x], px, nWeight);
}

void CDibSurface::ClippedVerticalLine(int x, int y1, int y2, int r, int g, int b)
{
    if (!ClipVertical(x, y1, y2))
        return;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int y = y1; y <= y2; ++y)
        m_pBits[static_cast<size_t>(y) * m_nWidth + x] = px;
}

void CDibSurface::BlendVerticalLine(int x, int y1, int y2, int r, int g, int b, int nWeight)
{
    if (!ClipVertical(x, y1, y2))
        return;
    const DWORD px = ColorToPixel(RGB(r, g, b));
    for (int y = y1; y < y2; ++y) {
        DWORD& p = m_pBits[static_cast<size_t>(y) * m_nWidth + x];
        p = BlendWord(p, px, nWeight);
    }
}

// ---------------------------------------------------------------------------
// One-pixel lines

void CDibSurface::LineTo(int x, int y)
{
    LineWalk(nullptr, m_ptPen.x, m_ptPen.y, x, y, m_crLine);
    m_ptPen = CPoint(x, y);
}

void CDibSurface::MaskedLineTo(const CMask* pMask, int x, int y)
{
    LineWalk(pMask, m_ptPen.x, m_ptPen.y, x, y, m_crLine);
    m_ptPen = CPoint(x, y);
}

void CDibSurface::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b)
{
    LineWalk(nullptr, x1, y1, x2, y2, ColorToPixel(RGB(r, g, b)));
}

void CDibSurface::DrawMaskedLine(const CMask* pMask, int x1, int y1, int x2, int y2, int r, int g, int b)
{
    LineWalk(pMask, x1, y1, x2, y2, ColorToPixel(RGB(r, g, b)));
}

// Clips the line to the surface by moving its ends onto the borders, then
// walks it with Bresenham's steps; the end point is not drawn.
void CDibSurface::LineWalk(const CMask* pMask, int nx1, int ny1, int nx2, int ny2, DWORD px)
{
    if (!m_pBits)
        return;
    long long x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    auto code = [this](long long x, long long y) {
        return (x < 0 ? 8 : 0) | (x >= m_nWidth ? 4 : 0) | (y < 0 ? 2 : 0) | (y >= m_nHeight ? 1 : 0);
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each move puts one end on a border; a handful of moves always settles
    // a line, the bound only guards against a rounding ping-pong.
    for (int nMoves = 0; c1 | c2; ++nMoves) {
        if ((c1 & c2) || nMoves > 16)
            return;
        const long long dx = x2 - x1, dy = y2 - y1;
        const bool bFirst = c1 != 0;
        long long& x = bFirst ? x1 : x2;
        long long& y = bFirst ? y1 : y2;
        const int c = bFirst ? c1 : c2;
        if (c & 8) {
            y += (0 - x) * dy / dx;
            x = 0;
        } else if (c & 4) {
            y += (m_nWidth - 1 - x) * dy / dx;
            x = m_nWidth - 1;
        } else if (c & 2) {
            x += (0 - y) * dx / dy;
            y = 0;
        } else {
            x += (m_nHeight - 1 - y) * dx / dy;
            y = m_nHeight - 1;
        }
        (bFirst ? c1 : c2) = code(x, y);
    }

    int x = static_cast<int>(x1), y = static_cast<int>(y1);
    const int xe = static_cast<int>(x2), ye = static_cast<int>(y2);
    const int dx = xe - x, dy = ye - y;
    const int ax = 2 * std::abs(dx), ay = 2 * std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool bDotted = m_nLineStyle == 2;
    int nDot = 0;
    auto plot = [&](int px0, int py0) {
        if (bDotted) {
            ++nDot;
            if (nDot >= 3) {
                if (nDot == 6)
                    nDot = 0;
                return;
            }
        }
        if (pMask && pMask->GetCoverage(px0, py0) == 0)
            return;
        m_pBits[static_cast<size_t>(py0) * m_nWidth + px0] = px;
    };
    if (ax > ay) {
        int e = ay - (ax >> 1);
        while (x != xe) {
            plot(x, y);
            if (e >= 0) {
                y += sy;
                e -= ax;
            }
            x += sx;
            e += ay;
        }
    } else {
        int e = ax - (ay >> 1);
        while (y != ye) {
            plot(x, y);
            if (e >= 0) {
                x += sx;
                e -= ay;
            }
            y += sy;
            e += ax;
        }
    }
}

// ---------------------------------------------------------------------------
// Anti-aliased thick lines

void CDibSurface::ThickLine(int x1, int y1, int x2, int y2, COLORREF cr, int nWidth, int nTransparency)
{
    ThickWalk(nullptr, x1, y1, x2, y2, cr, nWidth, nTransparency);
}

void CDibSurface::MaskedThickLine(const CMask* pMask, int x1, int y1, int x2, int y2, COLORREF cr, int nWidth,
                                  int nTransparency)
{
    ThickWalk(pMask, x1, y1, x2, y2, cr, nWidth, nTransparency);
}

// Lines of two pixels and more (thinner ones take their own walk). Only
// rows and columns that can touch the surface (a band: its rows) are
// walked; the steps of the sloped walks are jumped to the first of them, so
// a far-off line costs no more than one that crosses the surface.
void CDibSurface::ThickWalk(const CMask* pMask, int nx1, int ny1, int nx2, int ny2, COLORREF C, int nWidth,
                            int nTransparency)
{
    if (!m_pBits)
        return;
    if (nWidth <= 1) {
        CThinWalk(*this, pMask, nTransparency).Paint(nx1, ny1, nx2, ny2, C);
        return;
    }
    long long x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const long long dx = std::llabs(x2 - x1);
    const long long sx = x2 < x1 ? -1 : 1;
    const long long dy = y2 - y1;
    const long long w = nWidth;
    const long long d = w / 2;
    const long long nDiag = static_cast<long long>(std::trunc(nWidth * 1.4 + 0.5));
    const long long W = m_nWidth, H = m_nHeight;
    // The rows written (a band's): the pixels of other rows are read only
    // where a pixel of these takes them.
    const long long rowTop = m_nTop, rowEnd = m_nBottom;
    auto writes = [&](long long y) QX_PIXEL_STEP_ATTRIBUTE { return y >= rowTop && y < rowEnd; };

    auto inside = [&](long long x, long long y) QX_PIXEL_STEP_ATTRIBUTE { return x >= 0 && y >= 0 && x < W && y < H; };
    auto sample = [&](long long x, long long y) QX_PIXEL_STEP_ATTRIBUTE -> COLORREF {
        return inside(x, y) ? GetPixel(static_cast<int>(x), static_cast<int>(y)) : 0;
    };
    auto plot = [&](long long x, long long y, COLORREF c) QX_PIXEL_STEP_ATTRIBUTE {
        if (!inside(x, y))
            return;
        if (pMask && pMask->GetCoverage(static_cast<int>(x), static_cast<int>(y)) == 0)
            return;
        BlendPixel(static_cast<int>(x), static_cast<int>(y), nTransparency, c);
    };
    // A straight run of plain colour along one axis, limited to the surface
    // and the rows written: the pixels plot() would write, written in a row
    // as one fill where nothing is blended or masked.
    auto plotRun = [&](bool bAlongX, long long fixed, long long from, long long to, COLORREF c) {
        if (nTransparency >= 255)
            return;
        long long x = fixed, y = fixed;
        if (bAlongX) {
            if (!writes(fixed))
                return;
            from = std::max(from, 0LL);
            to = std::min(to, W - 1);
            x = from;
        } else {
            if (fixed < 0 || fixed >= W)
                return;
            from = std::max(from, rowTop);
            to = std::min(to, rowEnd - 1);
            y = from;
        }
        if (from > to)
            return;
        const DWORD px = ColorToPixel(c);
        DWORD* p = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x);
        const size_t n = static_cast<size_t>(to - from) + 1;
        if (bAlongX && !pMask && nTransparency <= 0) {
            FillWords(p, n, px);
            return;
        }
        const size_t step = bAlongX ? 1 : static_cast<size_t>(W);
        for (size_t i = 0; i < n; ++i, p += step, bAlongX ? ++x : ++y) {
            if (pMask && pMask->GetCoverage(static_cast<int>(x), static_cast<int>(y)) == 0)
                continue;
            *p = nTransparency <= 0 ? px : BlendWord(*p, px, 255 - nTransparency);
        }
    };

    if (dy == 0 || dx == 0) {
        // Horizontal (columns) or vertical (rows): edge, core band, edge.
        const bool bHorz = dy == 0;
        if (bHorz && dx == 0)
            return;
        const long long from = bHorz ? std::min(x1, x2) : y1;
        const long long to = bHorz ? std::max(x1, x2) - 1 : y2 - 1;
        const long long lim = bHorz ? W : H;
        const long long across = bHorz ? y1 : x1;
        if (bHorz && (across - d + w < rowTop || across - d - 1 >= rowEnd))
            return;
        const long long vFirst = bHorz ? 0 : rowTop, vLast = bHorz ? lim - 1 : rowEnd - 1;
        // A horizontal line's edge rows are read only where they are
        // written: a row that another band writes is not waited for. Its
        // lower edge pixel that mixes with the row under the band (an even
        // width's) is handed to that row when it takes mixes.
        const bool bMixBelow = bHorz && !pMask && nTransparency <= 0 && m_pRowBelow && across + d + 1 == rowEnd
                               && across - d + w == rowEnd - 1 && m_pRowBelow->TakesMixes();
        const DWORD pxC = ColorToPixel(C);
        for (long long v = std::max(from, vFirst); v <= std::min(to, vLast); ++v) {
            auto at = [&](long long a) { return bHorz ? sample(v, a) : sample(a, v); };
            auto put = [&](long long a, COLORREF c) { bHorz ? plot(v, a, c) : plot(a, v, c); };
            if (!bHorz || writes(across - d - 1))
                put(across - d - 1, Mix(C, at(across - d - 1), 480));
            // The band of a thick line is its own colour, as on the sloped
            // walks.
            const long long lim2 = bHorz ? H : W;
            for (long long a = std::max(across - d, 0LL); a <= std::min(across - d + w - 1, lim2 - 1); ++a)
                put(a, C);
            if (bMixBelow)
                m_pRowBelow->TakeMix(static_cast<int>(v), pxC, 480, false);
            else if (!bHorz || writes(across - d + w))
                put(across - d + w, Mix(C, at(across + d + 1), 480));
        }
        return;
    }

    if (dx == dy) {
        const long long i0 = std::max(0LL, rowTop - y1), i1 = std::min(dy - 1, rowEnd - 1 - y1);
        for (long long i = i0; i <= i1; ++i) {
            const long long y = y1 + i, x = x1 + i * sx;
            const COLORREF A = sample(x - d - 1, y), B = sample(x + d + 1, y);
            const long long h = nDiag / 2;
            plot(x - h - 1, y, Mix(C, A, 448));
            plotRun(true, y, x - h, x - h + nDiag - 1, C);
            plot(x - h + nDiag, y, Mix(C, B, 448));
        }
        return;
    }

    if (dx < dy) {
        // Steep: one row at a time, the coverage moving between the first
        // and the last pixel of the row. A row is the mirror of a row of
        // the line leaning the other way; an even width's centre lies on
        // the pixels' edge, so a line leaning left mirrors about the edge
        // left of its column, not about the column's middle (which would
        // stand it a pixel right of its ends).
        if (sx < 0 && (w & 1) == 0) {
            --x1;
            --x2;
        }
        const long long v = sx * (d + 1);
        // An opaque row whose pixels, with the one read on each side, lie
        // well within the surface's columns is written straight on the
        // words: the same reads and writes in the same order as through
        // sample() and plot().
        const bool bPlainRows = !pMask && nTransparency <= 0;
        const DWORD pxC = ColorToPixel(C);
        auto row = [&](long long x, long long y, int f) QX_PIXEL_STEP_ATTRIBUTE {
            if (!writes(y))
                return;
            if (bPlainRows && y >= 0 && y < H && x - w - 2 >= 0 && x + w + 2 < W) {
                DWORD* const r = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(W);
                const DWORD first = MixWords(pxC, r[x - v], f);
                const DWORD last = MixWords(r[x + v], pxC, f);
                r[x - d * sx] = first;
                const long long a = x + (1 - d) * sx, b = x + (w - 1 - d) * sx;
                FillWords(r + std::min(a, b), static_cast<size_t>(std::llabs(b - a)) + 1, pxC);
                r[x + (w - d) * sx] = last;
                return;
            }
            const COLORREF first = Mix(C, sample(x - v, y), f);
            const COLORREF last = Mix(sample(x + v, y), C, f);
            plot(x - d * sx, y, first);
            const long long a = x + (1 - d) * sx, b = x + (w - 1 - d) * sx;
            plotRun(true, y, std::min(a, b), std::max(a, b), C);
            plot(x + (w - d) * sx, y, last);
        };
        const long long g = ((dx * 65536) / dy) % 65536;
        if (y1 >= 0 && y1 < H)
            row(x1, y1, 0);
        if (y2 >= 0 && y2 < H)
            row(x2, y2, 0);
        const long long k0 = std::max(1LL, rowTop - y1), k1 = std::min(dy - 1, rowEnd - 1 - y1);
        // Each row is a cache line of its own: the row a few steps on is
        // fetched ahead.
        constexpr long long kAhead = 6;
        // The rows' columns lie between the ends' (k g / 65536 runs from 0
        // to under dx): where every row is written straight on the words,
        // the rows are walked without row()'s checks, the same reads and
        // writes in the same order.
        if (bPlainRows && k0 <= k1 && y1 + k0 >= 0 && y1 + k1 < H && std::min(x1, x2) - w - 2 >= 0
            && std::max(x1, x2) + w + 2 < W) {
            const long long nFirst = -d * sx, nLast = (w - d) * sx;
            const long long nCore = std::min((1 - d) * sx, (w - 1 - d) * sx);
            const size_t nCoreWords = static_cast<size_t>(w - 1);
            const size_t nStride = static_cast<size_t>(W);
            DWORD* r = m_pBits + static_cast<size_t>(y1 + k0) * nStride;
            for (long long k = k0; k <= k1; ++k, r += nStride) {
                if (k + kAhead <= k1)
                    __builtin_prefetch(r + static_cast<size_t>(kAhead) * nStride + x1 + sx * (((k + kAhead) * g) >> 16), 1);
                const long long q = k * g;
                const long long x = x1 + sx * (q >> 16);
                const int f = static_cast<int>((q & 0xFFFF) >> 7);
                const DWORD first = MixWords(pxC, r[x - v], f);
                const DWORD last = MixWords(r[x + v], pxC, f);
                r[x + nFirst] = first;
                FillWords(r + x + nCore, nCoreWords, pxC);
                r[x + nLast] = last;
            }
            return;
        }
        for (long long k = k0; k <= k1; ++k) {
            if (k + kAhead <= k1) {
                const long long xa = x1 + sx * (((k + kAhead) * g) / 65536);
                if (xa >= 0 && xa < W)
                    __builtin_prefetch(m_pBits + static_cast<size_t>(y1 + k + kAhead) * W + xa, 1);
            }
            const long long acc = (k * g) % 65536;
            row(x1 + sx * ((k * g) / 65536), y1 + k, static_cast<int>(acc >> 7));
        }
        return;
    }

    // Shallow: the transposed walk, one column at a time. An opaque column
    // whose rows, with the one read on each side, lie within the rows
    // written is written straight on the words: the same reads and writes
    // in the same order as through sample() and plot().
    const bool bPlainColumns = !pMask && nTransparency <= 0;
    const DWORD pxC = ColorToPixel(C);
    auto column = [&](long long x, long long y, int f) QX_PIXEL_STEP_ATTRIBUTE {
        if (bPlainColumns && x >= 0 && x < W && y - d - 1 >= std::max(rowTop, 0LL) && y + d + 1 < std::min(rowEnd, H)) {
            DWORD* p = m_pBits + static_cast<size_t>(y - d) * static_cast<size_t>(W) + static_cast<size_t>(x);
            const size_t step = static_cast<size_t>(W);
            *p = MixWords(pxC, *(p - step), f);
            for (long long i = 1; i < w; ++i)
                p[static_cast<size_t>(i) * step] = pxC;
            DWORD& last = p[static_cast<size_t>(w) * step];
            last = MixWords(p[static_cast<size_t>(2 * d + 1) * step], pxC, f);
            return;
        }
        // An edge pixel that mixes with the row of the band above or below
        // is handed to that row when it takes mixes, rather than waiting
        // for it.
        const bool bIn = bPlainColumns && x >= 0 && x < W;
        if (writes(y - d)) {
            if (bIn && m_pRowAbove && y - d == rowTop && m_pRowAbove->TakesMixes())
                m_pRowAbove->TakeMix(static_cast<int>(x), pxC, f, false);
            else
                plot(x, y - d, Mix(C, sample(x, y - d - 1), f));
        }
        plotRun(false, x, y - d + 1, y - d + w - 1, C);
        if (writes(y - d + w)) {
            if (bIn && m_pRowBelow && y + d + 1 == rowEnd && m_pRowBelow->TakesMixes())
                m_pRowBelow->TakeMix(static_cast<int>(x), pxC, f, true);
            else
                plot(x, y - d + w, Mix(sample(x, y + d + 1), C, f));
        }
    };
    const long long h = ((dy * 65536) / dx) % 65536;
    if (x1 >= 0 && x1 < W)
        column(x1, y1, 0);
    if (x2 >= 0 && x2 < W)
        column(x2, y2, 0);
    long long k0, k1;
    if (!ShallowSteps(x1, y1, dx, sx, h, W, rowTop, rowEnd, d, w, k0, k1))
        return;
    // The columns' rows grow with k: where the first column's and the
    // last's, with the rows read on either side, lie within the rows
    // written, every column is written straight on the words, walked
    // without column()'s checks (the same reads and writes in the same
    // order).
    if (bPlainColumns && k0 <= k1) {
        const long long xa = x1 + sx * k0, xb = x1 + sx * k1;
        const long long ya = y1 + (k0 * h) / 65536, yb = y1 + (k1 * h) / 65536;
        if (k0 >= 0 && std::min(xa, xb) >= 0 && std::max(xa, xb) < W && ya - d - 1 >= std::max(rowTop, 0LL)
            && yb + d + 1 < std::min(rowEnd, H)) {
            const size_t step = static_cast<size_t>(W);
            for (long long k = k0; k <= k1; ++k) {
                const long long q = k * h;
                const long long x = x1 + sx * k, y = y1 + (q >> 16);
                const int f = static_cast<int>((q & 0xFFFF) >> 7);
                DWORD* p = m_pBits + static_cast<size_t>(y - d) * step + static_cast<size_t>(x);
                *p = MixWords(pxC, *(p - step), f);
                for (long long i = 1; i < w; ++i)
                    p[static_cast<size_t>(i) * step] = pxC;
                DWORD& last = p[static_cast<size_t>(w) * step];
                last = MixWords(p[static_cast<size_t>(2 * d + 1) * step], pxC, f);
            }
            return;
        }
    }
    for (long long k = k0; k <= k1; ++k) {
        const long long acc = (k * h) % 65536;
        column(x1 + sx * k, y1 + (k * h) / 65536, static_cast<int>(acc >> 7));
    }
}

// ---------------------------------------------------------------------------
// Images

void CDibSurface::CopyFromBitmap(CDC*, CDibSection* pBitmap)
{
    // The surface is expected to have the bitmap's size; only the part that
    // both share is copied.
    if (!m_pBits || !pBitmap || !pBitmap->GetBits())
        return;
    const int w = std::min(m_nWidth, pBitmap->GetWidth());
    const int h = std::min(m_nHeight, pBitmap->GetHeight());
    for (int y = 0; y < h; ++y) {
        const DWORD* pFrom = pBitmap->GetBits() + static_cast<size_t>(y) * pBitmap->GetWidth();
        DWORD* pTo = m_pBits + static_cast<size_t>(y) * m_nWidth;
        for (int x = 0; x < w; ++x)
            pTo[x] = pFrom[x] & 0x00FFFFFF;
    }
}

// Scaled copies sample the source at the nearest pixel in 16.16 fixed point,
// measured from the unclipped destination corner, so a copy that is clipped
// on the left or top keeps the same source pixels in the same places.
void CDibSurface::ScaledWalk(const CDibSurface* pSource, int x, int y, double dFactorX, double dFactorY,
                             bool bBlend, int nWeight)
{
    if (!m_pBits || !pSource || !pSource->m_pBits || !(dFactorX > 0) || !(dFactorY > 0))
        return;
    const int sw = pSource->m_nWidth, sh = pSource->m_nHeight;
    const double dw = std::trunc(sw * dFactorX), dh = std::trunc(sh * dFactorY);
    int cw = dw > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(dw);
    int ch = dh > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(dh);
    int cx = x, cy = y;
    if (!ClipRect(cx, cy, cw, ch))
        return;
    const long long offX = static_cast<long long>(cx) - x, offY = static_cast<long long>(cy) - y;
    const bool bOneToOne = dFactorX == 1.0 && dFactorY == 1.0;
    const long long stepX = static_cast<long long>(std::trunc(65536.0 / dFactorX));
    const long long stepY = static_cast<long long>(std::trunc(65536.0 / dFactorY));
    for (int i = 0; i < ch; ++i) {
        const long long sy = bOneToOne ? offY + i : ((offY + i) * stepY) >> 16;
        if (sy < 0 || sy >= sh)
            continue;
        const DWORD* pSrcRow = pSource->m_pBits + static_cast<size_t>(sy) * sw;
        DWORD* pDstRow = m_pBits + static_cast<size_t>(cy + i) * m_nWidth + cx;
        for (int j = 0; j < cw; ++j) {
            const long long sx = bOneToOne ? offX + j : ((offX + j) * stepX) >> 16;
            if (sx < 0 || sx >= sw)
                continue;
            pDstRow[j] = bBlend ? BlendWord(pDstRow[j], pSrcRow[sx], nWeight) : (pSrcRow[sx] & 0x00FFFFFF);
        }
    }
}

void CDibSurface::BlendScaled(const CDibSurface* pSource, int x, int y, double dZoom, int nWeight)
{
    ScaledWalk(pSource, x, y, dZoom, dZoom, true, nWeight);
}

void CDibSurface::StretchX(const CDibSurface* pSource, int x, int y, double dFactor)
{
    ScaledWalk(pSource, x, y, dFactor, 1.0, false, 0);
}

void CDibSurface::Stretch(const CDibSurface* pSource, int x, int y, double dFactorX, double dFactorY)
{
    ScaledWalk(pSource, x, y, dFactorX, dFactorY, false, 0);
}

void CDibSurface::BlitTo(CDC* pDC, int xSrc, int ySrc) const
{
    if (!m_bValid || !pDC)
        return;
    pDC->BitBlt(0, 0, m_nWidth, m_nHeight, m_pDC.get(), xSrc, ySrc, SRCCOPY);
}

void CDibSurface::BlitRectTo(CDC* pDC, const CRect& box) const
{
    if (!m_bValid || !pDC)
        return;
    pDC->BitBlt(box.left, box.top, box.Width(), box.Height(), m_pDC.get(), box.left, box.top, SRCCOPY);
}

void CDibSurface::CopyFrom(const CDibSurface& source, int x, int y)
{
    CopyFrom(source, CRect(0, 0, source.m_nWidth, source.m_nHeight), x, y);
}

void CDibSurface::CopyFrom(const CDibSurface& source, const CRect& box, int x, int y)
{
    if (!m_pBits || !source.m_pBits)
        return;
    CRect src;
    src.IntersectRect(box, CRect(0, 0, source.m_nWidth, source.m_nHeight));
    // (x, y) receives the box's top-left corner.
    const int dx = x - box.left, dy = y - box.top;
    const int x0 = std::max(src.left, -dx), x1 = std::min(src.right, m_nWidth - dx);
    if (x1 <= x0)
        return;
    for (int row = std::max(src.top, -dy); row < src.bottom && row + dy < m_nHeight; ++row)
        std::memcpy(m_pBits + static_cast<size_t>(row + dy) * m_nWidth + x0 + dx,
                    source.m_pBits + static_cast<size_t>(row) * source.m_nWidth + x0,
                    static_cast<size_t>(x1 - x0) * sizeof(DWORD));
}
