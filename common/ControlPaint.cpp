#include "common/ControlPaint.h"

#include "common/ColorModel.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

COLORREF QxEdgeColors::Face()
{
    return GetSysColor(COLOR_BTNFACE);
}

COLORREF QxEdgeColors::Highlight()
{
    return RGB(255, 255, 255);
}

COLORREF QxEdgeColors::Light()
{
    return RGB(227, 227, 227);
}

COLORREF QxEdgeColors::Shadow()
{
    return RGB(160, 160, 160);
}

COLORREF QxEdgeColors::DarkShadow()
{
    return RGB(105, 105, 105);
}

QxPixels::QxPixels(CDC* pDC)
{
    if (CDibSection* pBitmap = pDC ? pDC->GetSelectedBitmap() : nullptr) {
        m_pBits = pBitmap->GetBits();
        m_nWidth = pBitmap->GetWidth();
        m_nHeight = pBitmap->GetHeight();
    }
}

QxPixels::QxPixels(DWORD* pBits, int nWidth, int nHeight) : m_pBits(pBits), m_nWidth(nWidth), m_nHeight(nHeight)
{
    if (!m_pBits)
        m_nWidth = m_nHeight = 0;
}

void QxPixels::SetPixel(int x, int y, COLORREF cr)
{
    if (m_pBits && x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
        m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)] = ColorToPixel(cr);
}

COLORREF QxPixels::GetPixel(int x, int y) const
{
    if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return PixelToColor(m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)]);
}

void QxPixels::FillRect(const RECT& rc, COLORREF cr)
{
    const int left = std::max(0, static_cast<int>(rc.left)), right = std::min(m_nWidth, static_cast<int>(rc.right));
    const int top = std::max(0, static_cast<int>(rc.top)), bottom = std::min(m_nHeight, static_cast<int>(rc.bottom));
    if (!m_pBits || left >= right || top >= bottom)
        return;
    const DWORD px = ColorToPixel(cr);
    for (int y = top; y < bottom; ++y) {
        DWORD* pRow = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_nWidth);
        std::fill(pRow + left, pRow + right, px);
    }
}

void QxPixels::Line(int x1, int y1, int x2, int y2, COLORREF cr)
{
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        SetPixel(x, y, cr);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void QxPixels::FillPolygon(const POINT* pPoints, int nCount, COLORREF cr)
{
    if (!m_pBits || nCount < 3)
        return;
    int top = m_nHeight, bottom = -1;
    for (int i = 0; i < nCount; ++i) {
        top = std::min(top, static_cast<int>(pPoints[i].y));
        bottom = std::max(bottom, static_cast<int>(pPoints[i].y));
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, m_nHeight - 1);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (int i = 0; i < nCount; ++i) {
            const POINT& a = pPoints[i];
            const POINT& b = pPoints[(i + 1) % nCount];
            if ((a.y <= cy) == (b.y <= cy))
                continue;
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixel centres x + 0.5 inside [from, to).
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            FillRect(CRect(from, y, to, y + 1), cr);
        }
    }
}

void QxPixels::DrawEdge(const RECT& rcEdge, UINT nEdge, UINT nFlags)
{
    CRect rc(rcEdge);
    const bool bSunken = (nEdge & (BDR_SUNKENOUTER | BDR_SUNKENINNER)) != 0;
    // Outer and inner colours of the top-left and the bottom-right sides.
    const COLORREF outerTL = bSunken ? QxEdgeColors::Shadow() : QxEdgeColors::Light();
    const COLORREF outerBR = bSunken ? QxEdgeColors::Highlight() : QxEdgeColors::DarkShadow();
    const COLORREF innerTL = bSunken ? QxEdgeColors::DarkShadow() : QxEdgeColors::Highlight();
    const COLORREF innerBR = bSunken ? QxEdgeColors::Light() : QxEdgeColors::Shadow();
    if (rc.IsRectEmpty())
        return;

    if (nFlags & BF_DIAGONAL) {
        const bool bEndTopLeft = (nFlags & BF_TOP) != 0;
        // The diagonal runs from the opposite corner to the corner named.
        const CPoint from = bEndTopLeft ? CPoint(rc.right - 1, rc.bottom - 1) : CPoint(rc.right - 1, rc.top);
        const CPoint to = bEndTopLeft ? CPoint(rc.left, rc.top) : CPoint(rc.left, rc.bottom - 1);
        if (nFlags & BF_MIDDLE) {
            // The half on the side of the top edge.
            const POINT half[3] = {{rc.left, rc.top},
                                   {rc.right, rc.top},
                                   bEndTopLeft ? POINT{rc.right, rc.bottom} : POINT{rc.left, rc.bottom}};
            FillPolygon(half, 3, QxEdgeColors::Face());
        }
        // A diagonal facing up-left is lit, one facing down-right shaded.
        const COLORREF outer = bEndTopLeft ? outerBR : outerTL;
        const COLORREF inner = bEndTopLeft ? innerBR : innerTL;
        Line(from.x, from.y, to.x, to.y, outer);
        SetPixel(to.x, to.y, outer);
        const int dx = bEndTopLeft ? -1 : 1;
        Line(from.x + dx, from.y, to.x + dx, to.y, inner);
        return;
    }

    if (nFlags & BF_MIDDLE)
        FillRect(CRect(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2), QxEdgeColors::Face());
    for (int nRing = 0; nRing < 2; ++nRing) {
        const COLORREF tl = nRing == 0 ? outerTL : innerTL;
        const COLORREF br = nRing == 0 ? outerBR : innerBR;
        const CRect r(rc.left + nRing, rc.top + nRing, rc.right - nRing, rc.bottom - nRing);
        if (r.IsRectEmpty())
            break;
        if (nFlags & BF_LEFT)
            FillRect(CRect(r.left, r.top, r.left + 1, r.bottom), tl);
        if (nFlags & BF_TOP)
            FillRect(CRect(r.left, r.top, r.right, r.top + 1), tl);
        if (nFlags & BF_RIGHT)
            FillRect(CRect(r.right - 1, r.top, r.right, r.bottom), br);
        if (nFlags & BF_BOTTOM)
            FillRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), br);
    }
}
