/*
 * Paints polygon spans with a bitmap by mapping each surface pixel back to a bitmap pixel. Prepare
 * inverts the two transforms and decides from the outline whether positions outside the bitmap
 * wrap or stop at its border, so it has to run before the span methods. Those go pixel by pixel
 * through SampleAt, which gets its position from BitmapPosition and yields a colour with a
 * transparency, or a skip, and they hand the result to the surface's BlendPixel. FillImageOf, with
 * PaintAlphaOf for the alpha, turns a loaded bitmap into the image the fill reads.
 */
#include "view/BitmapPolygon.h"

#include "common/ColorModel.h"
#include "import/ShapeBitmap.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <algorithm>
#include <cmath>

namespace {

int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

// Truncates toward zero, so -0.5 and 0.5 both give 0. Casting a double that long long cannot hold
// is undefined, hence the limits, which also leave room to add two results.
long long Trunc(double v)
{
    constexpr double kLimit = 1e15;
    // Written as a negation so that NaN, which fails every comparison, lands here too and becomes
    // 0.
    if (!(v > -kLimit))
        return v != v ? 0 : -static_cast<long long>(kLimit);
    if (v > kLimit)
        return static_cast<long long>(kLimit);
    return static_cast<long long>(v);
}

// The remainder of a negative number is negative in C++, so n is added once more: -1 in a width of
// 8 gives -1, then 7. n must be above 0.
long long Wrap(long long v, int n)
{
    return ((v % n) + n) % n;
}

} // namespace

COLORREF BitmapFillImage::GetPixel(int x, int y) const
{
    if (!pPixels || nWidth <= 0 || nHeight <= 0)
        return RGB(255, 255, 255);
    x = std::clamp(x, 0, nWidth - 1);
    y = std::clamp(y, 0, nHeight - 1);
    return pPixels[static_cast<size_t>(y) * nWidth + x] & 0x00FFFFFF;
}

void PaintAlphaOf(const CShapeBitmap& bitmap, std::vector<BYTE>& alpha)
{
    alpha.clear();
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    const auto translucent = [](BYTE a) { return a != 255; };
    // An alpha plane settles the matter: when it is opaque throughout, alpha stays empty and the
    // colour table is not consulted.
    if (const BYTE* plane = bitmap.GetAlphaPlane()) {
        // Many files carry an alpha channel that is opaque throughout.
        if (std::any_of(plane, plane + count, translucent))
            alpha.assign(plane, plane + count);
        return;
    }
    // A colour-mapped image: the table (three or four bytes an entry, the
    // fourth its alpha), then one index a pixel in rows padded to 4 bytes.
    const BYTE* data = bitmap.GetColorMappedData();
    const int entries = bitmap.GetPaletteSize();
    if (!data || !bitmap.IsColorMapped() || entries <= 0)
        return;
    // Rounds the row up to a multiple of 4 bytes: a width of 5 gives 8.
    const size_t stride = (static_cast<size_t>(w) + 3) & ~static_cast<size_t>(3);
    const size_t size = static_cast<size_t>(bitmap.GetColorMappedSize());
    // The size tells the two table layouts apart: what the index rows leave over must be exactly
    // four bytes an entry. The first test keeps the unsigned subtraction from wrapping.
    if (size < stride * h || (size - stride * h) != static_cast<size_t>(entries) * 4)
        return;   // no alpha in the table
    const BYTE* rows = data + static_cast<size_t>(entries) * 4;
    alpha.resize(count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // An index past the table has no alpha to read and counts as opaque.
            const int index = rows[static_cast<size_t>(y) * stride + x];
            alpha[static_cast<size_t>(y) * w + x] = index < entries ? data[static_cast<size_t>(index) * 4 + 3] : 255;
        }
    if (std::none_of(alpha.begin(), alpha.end(), translucent))
        alpha.clear();
}

// The returned image points into pixels and alpha, so both vectors must outlive it and keep their
// storage. Without a DIB it has no pixels and no size.
BitmapFillImage FillImageOf(const CShapeBitmap& bitmap, std::vector<COLORREF>& pixels, std::vector<BYTE>& alpha)
{
    const CDibSection* pDib = bitmap.GetDib();
    if (!pDib) {
        pixels.clear();
        alpha.clear();
        return BitmapFillImage{nullptr, 0, 0, nullptr, FALSE, 0};
    }
    const size_t n = static_cast<size_t>(pDib->GetWidth()) * static_cast<size_t>(pDib->GetHeight());
    pixels.resize(n);
    const DWORD* bits = pDib->GetBits();
    for (size_t i = 0; i < n; ++i)
        pixels[i] = PixelToColor(bits[i]);
    PaintAlphaOf(bitmap, alpha);
    return BitmapFillImage{pixels.data(), pDib->GetWidth(), pDib->GetHeight(), alpha.empty() ? nullptr : alpha.data(),
                           FALSE, 0};
}

CBitmapPolygon::CBitmapPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                               unsigned nSubLines, unsigned nShift, const BitmapFillImage& bitmap, float fScale,
                               int nTransparency, float a, float b, float c, float d, float e, float f, float g,
                               float h, float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX,
                               float fBitmapOffsetY, int nOriginX, int nOriginY)
    : CPolygon(pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, FALSE, FALSE)
    , m_bitmap(bitmap)
    , m_nWidth(bitmap.nWidth)
    , m_nHeight(bitmap.nHeight)
    , m_nTransparency(std::clamp(nTransparency, 0, 255))
    , m_fScale(fScale)
    , m_a(a), m_b(b), m_c(c), m_d(d), m_e(e), m_f(f), m_g(g), m_h(h)
    , m_fFillOffsetX(fFillOffsetX)
    , m_fFillOffsetY(fFillOffsetY)
    , m_fBitmapOffsetX(fBitmapOffsetX)
    , m_fBitmapOffsetY(fBitmapOffsetY)
    , m_ox(nOriginX)
    , m_oy(nOriginY)
{
}

void CBitmapPolygon::Prepare()
{
    // Inverts the matrix with rows (a, c) and (d, b), applied to row vectors. With a = b = 2 and c
    // = d = 0 the determinant is 4 and i11 = i22 = 0.5: two surface pixels make one unit of the
    // fill.
    float det1 = m_a * m_b - m_c * m_d;
    if (det1 == 0)
        det1 = 1;
    m_i11 = m_b / det1;
    m_i12 = -m_c / det1;
    m_i21 = -m_d / det1;
    m_i22 = m_a / det1;
    // A zero scale would divide by zero like a zero determinant: both count
    // as 1.
    float det2 = m_e * m_f - m_g * m_h;
    if (det2 == 0)
        det2 = 1;
    float div = m_fScale * det2;
    if (div == 0)
        div = det2;
    m_j11 = m_f / div;
    m_j12 = -m_g / div;
    m_j21 = -m_h / div;
    m_j22 = m_e / div;
    // Comes last because LiesOnPicture maps the outline with the coefficients set above.
    m_bClamped = LiesOnPicture();
}

bool CBitmapPolygon::LiesOnPicture() const
{
    const PolygonPointList& list = m_outline;
    if (m_nWidth <= 0 || m_nHeight <= 0 || list.nCount < 3 || !list.pPoints)
        return false;
    // The bitmap's pixels a step of one surface pixel across and one down
    // moves by, as BitmapPosition maps it (but for its truncations).
    const double pX = static_cast<double>(m_i11) * m_j11 + static_cast<double>(m_i12) * m_j21;
    const double qX = static_cast<double>(m_i11) * m_j12 + static_cast<double>(m_i12) * m_j22;
    const double pY = static_cast<double>(m_i21) * m_j11 + static_cast<double>(m_i22) * m_j21;
    const double qY = static_cast<double>(m_i21) * m_j12 + static_cast<double>(m_i22) * m_j22;
    // A pixel and a half of the stage (1.5 zoomed pixels, no fewer than 1.5
    // of the surface) in any direction, in the bitmap's pixels: the
    // outline's rounding, the samples taken at the pixels' corners and the
    // truncations stay within it.
    const double reach = 1.5 * std::max(1.0, static_cast<double>(m_fScale));
    const double reachP = reach * std::hypot(pX, pY), reachQ = reach * std::hypot(qX, qY);
    const double n = static_cast<double>(1u << m_s);
    for (int i = 0; i < list.nCount; ++i) {
        // The outline is in sub-pixels, so it is divided down to surface pixels before the origin
        // is taken off.
        const double X = list.pPoints[i].x / n - m_ox, Y = list.pPoints[i].y / n - m_oy;
        const double u = X * m_i11 + Y * m_i21 - m_fFillOffsetX;
        const double v = X * m_i12 + Y * m_i22 - m_fFillOffsetY;
        const double p = u * m_j11 + v * m_j21 + m_fBitmapOffsetX;
        const double q = u * m_j12 + v * m_j22 + m_fBitmapOffsetY;
        // One point beyond the margin makes the whole fill tile. The negated test also rejects a
        // NaN position.
        if (!(p >= -reachP && p <= m_nWidth + reachP && q >= -reachQ && q <= m_nHeight + reachQ))
            return false;
    }
    return true;
}

void CBitmapPolygon::BitmapPosition(int x, int y, int& p, int& q) const
{
    const double X = static_cast<double>(x) - m_ox, Y = static_cast<double>(y) - m_oy;
    // Each product and each offset is truncated on its own, so adding them first and truncating
    // once could pick a neighbouring pixel.
    const long long u = Trunc(X * m_i11 + Y * m_i21) - Trunc(m_fFillOffsetX);
    const long long v = Trunc(X * m_i12 + Y * m_i22) - Trunc(m_fFillOffsetY);
    long long lp = Trunc(u * static_cast<double>(m_j11) + v * static_cast<double>(m_j21)) + Trunc(m_fBitmapOffsetX);
    long long lq = Trunc(u * static_cast<double>(m_j12) + v * static_cast<double>(m_j22)) + Trunc(m_fBitmapOffsetY);
    // With identity transforms, no offsets, scale 2 and a width of 8, x = 21 gives 10.5, then 10:
    // clamped that is column 7, wrapped it is column 2.
    if (m_bClamped) {
        lp = std::clamp<long long>(lp, 0, m_nWidth - 1);
        lq = std::clamp<long long>(lq, 0, m_nHeight - 1);
    } else {
        if (m_nWidth > 0)
            lp = Wrap(lp, m_nWidth);
        if (m_nHeight > 0)
            lq = Wrap(lq, m_nHeight);
    }
    p = static_cast<int>(std::clamp<long long>(lp, INT32_MIN, INT32_MAX));
    q = static_cast<int>(std::clamp<long long>(lq, INT32_MIN, INT32_MAX));
}

bool CBitmapPolygon::SampleAt(int x, int y, COLORREF& cr, int& nTransparency) const
{
    int p, q;
    BitmapPosition(x, y, p, q);
    cr = m_bitmap.GetPixel(p, q);
    // BitmapPosition has brought p and q inside a bitmap that has a size, so the index is valid.
    // With an alpha plane the transparent colour is not looked at.
    if (m_bitmap.pAlpha && m_nWidth > 0 && m_nHeight > 0) {
        const int alpha = m_bitmap.pAlpha[static_cast<size_t>(q) * m_nWidth + p];
        if (alpha == 0)
            return false;
        // Joins the pixel's alpha with the fill's transparency, where 0 is opaque: alpha 128 gives
        // 127 in an opaque fill, and 64 - 128 + 255 = 191 at transparency 128.
        nTransparency = std::clamp(((alpha * m_nTransparency) >> 8) - alpha + 255, 0, 255);
        return true;
    }
    if (m_bitmap.bHasTransparentColor && cr == (m_bitmap.crTransparent & 0x00FFFFFF))
        return false;
    nTransparency = m_nTransparency;
    return true;
}

// x1 is included. A skipped sample leaves the surface pixel as it was.
void CBitmapPolygon::FillRun(int x0, int x1, int row)
{
    if (row < 0 || row >= m_pSurface->GetHeight())
        return;
    for (int x = std::max(x0, 0); x <= x1 && x < m_pSurface->GetWidth(); ++x) {
        COLORREF cr;
        int t;
        if (SampleAt(x, row, cr, t))
            m_pSurface->BlendPixel(x, row, t, cr);
    }
}

// The end pixels mix the neighbour outside the span with the sample one
// pixel inward.
void CBitmapPolygon::LeftEdgePixel(int col, int row, long long xL)
{
    // The sub-pixels of this pixel left of the edge, which weigh the outside neighbour. With n =
    // 4, a = 1, a neighbour of 200 and a sample of 100, the channel is (200 + 300) >> 2 = 125.
    const long long a = xL - static_cast<long long>(col) * m_n;
    if (a == 0 || !m_pSurface->IsInside(col, row))
        return;
    COLORREF cr;
    int t;
    if (!SampleAt(col + 1, row, cr, t))
        return;
    const COLORREF old = m_pSurface->GetPixel(col - 1, row);
    const int na = static_cast<int>(a), nb = static_cast<int>(m_n) - na;
    auto ch = [&](int o, int s) { return (o * na + s * nb) >> m_s; };
    m_pSurface->BlendPixel(col, row, t, RGB(ch(Red(old), Red(cr)), ch(Green(old), Green(cr)), ch(Blue(old), Blue(cr))));
}

void CBitmapPolygon::RightEdgePixel(int col, int row, long long xR)
{
    // Here a counts the sub-pixels inside the span, so the weights swap: the same numbers give
    // (600 + 100) >> 2 = 175.
    const long long a = xR - static_cast<long long>(col) * m_n;
    if (a == 0 || !m_pSurface->IsInside(col, row))
        return;
    COLORREF cr;
    int t;
    if (!SampleAt(col - 1, row, cr, t))
        return;
    const COLORREF old = m_pSurface->GetPixel(col + 1, row);
    const int na = static_cast<int>(a), nb = static_cast<int>(m_n) - na;
    auto ch = [&](int o, int s) { return (o * nb + s * na) >> m_s; };
    m_pSurface->BlendPixel(col, row, t, RGB(ch(Red(old), Red(cr)), ch(Green(old), Green(cr)), ch(Blue(old), Blue(cr))));
}

void CBitmapPolygon::MaskedRun(int x0, int x1, int row)
{
    for (int x = std::max(x0, 0); x <= x1 && x < m_pSurface->GetWidth(); ++x) {
        const int m = m_pMask->GetCoverage(x, row);
        if (m == 0)
            continue;
        COLORREF cr;
        int w;
        if (!SampleAt(x, row, cr, w))
            continue;
        // Partial coverage takes away a share of the remaining opacity: w = 100 and m = 128 give
        // (155 * 127 >> 8) + 100 = 176. Full coverage skips this and keeps w exact.
        if (m != 255)
            w = std::clamp((((255 - w) * (255 - m)) >> 8) + w, 0, 255);
        m_pSurface->BlendPixel(x, row, w, cr);
    }
}
