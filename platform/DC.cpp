#include "platform/DC.h"

#include "platform/Dib.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstring>

CDC::CDC() = default;

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_bMemory = TRUE;
    m_pBitmap = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    const BOOL bWas = m_bMemory;
    m_bMemory = FALSE;
    m_pBitmap = nullptr;
    m_pBrush = nullptr;
    m_pPen = nullptr;
    return bWas;
}

CDibSection* CDC::SelectObject(CDibSection* pBitmap)
{
    CDibSection* pOld = m_pBitmap;
    m_pBitmap = pBitmap;
    return pOld;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (dwRop != SRCCOPY || !pSrcDC || !m_pBitmap || !pSrcDC->m_pBitmap)
        return FALSE;
    const CDibSection& src = *pSrcDC->m_pBitmap;
    CDibSection& dst = *m_pBitmap;
    if (!src.GetBits() || !dst.GetBits())
        return FALSE;
    // Clip the copy to both bitmaps, moving the source with the destination.
    long long x0 = x, y0 = y, sx = xSrc, sy = ySrc, w = nWidth, h = nHeight;
    if (x0 < 0) { sx -= x0; w += x0; x0 = 0; }
    if (y0 < 0) { sy -= y0; h += y0; y0 = 0; }
    if (sx < 0) { x0 -= sx; w += sx; sx = 0; }
    if (sy < 0) { y0 -= sy; h += sy; sy = 0; }
    w = std::min({w, dst.GetWidth() - x0, src.GetWidth() - sx});
    h = std::min({h, dst.GetHeight() - y0, src.GetHeight() - sy});
    if (w <= 0 || h <= 0)
        return TRUE;
    for (long long r = 0; r < h; ++r) {
        const DWORD* pFrom = src.GetBits() + (sy + r) * src.GetWidth() + sx;
        DWORD* pTo = dst.GetBits() + (y0 + r) * dst.GetWidth() + x0;
        std::memmove(pTo, pFrom, static_cast<size_t>(w) * sizeof(DWORD));
    }
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case HORZRES: return m_pBitmap ? m_pBitmap->GetWidth() : 0;
    case VERTRES: return m_pBitmap ? m_pBitmap->GetHeight() : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush;
    return pOld;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* pOld = m_pPen;
    m_pPen = pPen;
    return pOld;
}

int CDC::SetPolyFillMode(int nMode)
{
    const int nOld = m_nPolyFillMode;
    if (nMode == ALTERNATE || nMode == WINDING)
        m_nPolyFillMode = nMode;
    return nOld;
}

BOOL CDC::Polygon(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount < 2 || !m_pBitmap || !m_pBitmap->GetBits())
        return FALSE;
    // Paint straight onto the section's pixels.
    QImage image(reinterpret_cast<uchar*>(m_pBitmap->GetBits()), m_pBitmap->GetWidth(), m_pBitmap->GetHeight(),
                 m_pBitmap->GetWidth() * 4, QImage::Format_RGB32);
    QPolygon polygon(nCount);
    for (int i = 0; i < nCount; ++i)
        polygon.setPoint(i, pPoints[i].x, pPoints[i].y);
    const COLORREF crBrush = m_pBrush ? m_pBrush->GetColor() : RGB(255, 255, 255);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!m_pPen || m_pPen->GetStyle() == PS_NULL) {
        painter.setPen(Qt::NoPen);
    } else {
        const COLORREF cr = m_pPen->GetColor();
        QPen pen(QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
        pen.setWidth(m_pPen->GetWidth() <= 1 ? 0 : m_pPen->GetWidth());
        painter.setPen(pen);
    }
    painter.setBrush(QColor(GetRValue(crBrush), GetGValue(crBrush), GetBValue(crBrush)));
    painter.drawPolygon(polygon, m_nPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    return previous;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    CRect rc(0, 0, 0, 0);
    if (m_pBitmap)
        rc = CRect(0, 0, m_pBitmap->GetWidth(), m_pBitmap->GetHeight());
    if (m_bClip)
        rc.IntersectRect(rc, m_rcClip);
    if (lpRect)
        *lpRect = rc;
    return rc.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    if (!m_pBitmap || !m_pBitmap->GetBits())
        return FALSE;
    if (m_pPen && m_pPen->GetStyle() == PS_NULL)
        return TRUE;
    QImage image(reinterpret_cast<uchar*>(m_pBitmap->GetBits()), m_pBitmap->GetWidth(), m_pBitmap->GetHeight(),
                 m_pBitmap->GetWidth() * 4, QImage::Format_RGB32);
    const COLORREF cr = m_pPen ? m_pPen->GetColor() : RGB(0, 0, 0);
    QPen pen(QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
    pen.setWidth(!m_pPen || m_pPen->GetWidth() <= 1 ? 0 : m_pPen->GetWidth());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawLine(from.x, from.y, x, y);
    return TRUE;
}
