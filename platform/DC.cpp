#include "platform/DC.h"

#include "platform/Dib.h"

#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The painter of the last polygons a thread drew, open on the pixels of the
// bitmap it drew them on (its bits, width and height): opening a painter
// costs more than most polygons do. It is let go on that thread when the
// bitmap leaves its device context or is destroyed, and at the thread's
// end, so that it never outlives the pixels it is open on.
class CPolygonPainter
{
public:
    static QPainter& On(DWORD* pBits, int nWidth, int nHeight)
    {
        std::unique_ptr<CPolygonPainter>& pLast = Last();
        if (!pLast || pLast->m_pBits != pBits || pLast->m_nWidth != nWidth || pLast->m_nHeight != nHeight) {
            pLast.reset();
            pLast.reset(new CPolygonPainter(pBits, nWidth, nHeight));
        }
        return pLast->m_painter;
    }
    static void LetGoOf(const DWORD* pBits)
    {
        std::unique_ptr<CPolygonPainter>& pLast = Last();
        if (pBits && pLast && pLast->m_pBits == pBits)
            pLast.reset();
    }

private:
    static std::unique_ptr<CPolygonPainter>& Last()
    {
        thread_local std::unique_ptr<CPolygonPainter> s_pLast;
        return s_pLast;
    }

    CPolygonPainter(DWORD* pBits, int nWidth, int nHeight)
        : m_pBits(pBits)
        , m_nWidth(nWidth)
        , m_nHeight(nHeight)
        , m_image(reinterpret_cast<uchar*>(pBits), nWidth, nHeight, nWidth * 4, QImage::Format_RGB32)
        , m_painter(&m_image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }

    DWORD* m_pBits;
    int m_nWidth;
    int m_nHeight;
    QImage m_image;
    QPainter m_painter;
};

} // namespace

CDC::CDC() = default;

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_bMemory = TRUE;
    if (m_pBitmap)
        CPolygonPainter::LetGoOf(m_pBitmap->GetBits());
    m_pBitmap = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    const BOOL bWas = m_bMemory;
    m_bMemory = FALSE;
    if (m_pBitmap)
        CPolygonPainter::LetGoOf(m_pBitmap->GetBits());
    m_pBitmap = nullptr;
    m_pBrush = nullptr;
    m_pPen = nullptr;
    return bWas;
}

CDibSection* CDC::SelectObject(CDibSection* pBitmap)
{
    CDibSection* pOld = m_pBitmap;
    if (pOld && pOld != pBitmap)
        CPolygonPainter::LetGoOf(pOld->GetBits());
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
    // Both positions are logical: each context's origin is taken off.
    x -= m_ptOrigin.x;
    y -= m_ptOrigin.y;
    xSrc -= pSrcDC->m_ptOrigin.x;
    ySrc -= pSrcDC->m_ptOrigin.y;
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
    QPolygon polygon(nCount);
    for (int i = 0; i < nCount; ++i)
        polygon.setPoint(i, pPoints[i].x - m_ptOrigin.x, pPoints[i].y - m_ptOrigin.y);
    const COLORREF crBrush = m_pBrush ? m_pBrush->GetColor() : RGB(255, 255, 255);
    QPainter& painter = CPolygonPainter::On(m_pBitmap->GetBits(), m_pBitmap->GetWidth(), m_pBitmap->GetHeight());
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
    rc.OffsetRect(m_ptOrigin.x, m_ptOrigin.y);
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
    painter.drawLine(from.x - m_ptOrigin.x, from.y - m_ptOrigin.y, x - m_ptOrigin.x, y - m_ptOrigin.y);
    return TRUE;
}

// Text, filling and the window origin.

namespace {

QColor QxColorOf(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// The pixels of a section as an image that paints straight onto them.
QImage QxSectionImage(CDibSection* pBitmap)
{
    return QImage(reinterpret_cast<uchar*>(pBitmap->GetBits()), pBitmap->GetWidth(), pBitmap->GetHeight(),
                  pBitmap->GetWidth() * 4, QImage::Format_RGB32);
}

// Qt's flags for a DT_ format.
int QxTextFlags(UINT nFormat)
{
    int flags = 0;
    if (nFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (nFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (nFormat & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
        if (nFormat & DT_WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    if (nFormat & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    return flags;
}

// A single-line format draws the text's line ends as blanks.
QString QxTextFor(const CString& text, UINT nFormat)
{
    QString q = QxToQString(text);
    if (nFormat & DT_SINGLELINE) {
        q.replace(QLatin1String("\r\n"), QLatin1String(" "));
        q.replace(QLatin1Char('\n'), QLatin1Char(' '));
        q.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return q;
}

} // namespace

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = m_ptOrigin;
    m_ptOrigin = CPoint(x, y);
    return previous;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF cr)
{
    FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, cr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    if (!m_pBitmap || !m_pBitmap->GetBits() || cx <= 0 || cy <= 0)
        return;
    const int width = m_pBitmap->GetWidth(), height = m_pBitmap->GetHeight();
    const long long x0 = std::max<long long>(0, static_cast<long long>(x) - m_ptOrigin.x);
    const long long y0 = std::max<long long>(0, static_cast<long long>(y) - m_ptOrigin.y);
    const long long x1 = std::min<long long>(width, static_cast<long long>(x) - m_ptOrigin.x + cx);
    const long long y1 = std::min<long long>(height, static_cast<long long>(y) - m_ptOrigin.y + cy);
    // Wholly outside the bitmap: nothing to fill.
    if (x0 >= x1 || y0 >= y1)
        return;
    const DWORD word = 0xFF000000u | (static_cast<DWORD>(GetRValue(cr)) << 16) |
                       (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
    for (long long r = y0; r < y1; ++r)
        std::fill(m_pBitmap->GetBits() + r * width + x0, m_pBitmap->GetBits() + r * width + x1, word);
}

BOOL CDC::Rectangle(const RECT& rect)
{
    if (!m_pBitmap || !m_pBitmap->GetBits())
        return FALSE;
    const CRect rc(rect.left - m_ptOrigin.x, rect.top - m_ptOrigin.y, rect.right - m_ptOrigin.x,
                   rect.bottom - m_ptOrigin.y);
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return TRUE;
    QImage image = QxSectionImage(m_pBitmap);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()),
                     QxColorOf(m_pBrush ? m_pBrush->GetColor() : RGB(255, 255, 255)));
    if (!m_pPen || m_pPen->GetStyle() != PS_NULL) {
        painter.setPen(QxColorOf(m_pPen ? m_pPen->GetColor() : RGB(0, 0, 0)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
    }
    return TRUE;
}

void CDC::DrawFocusRect(const RECT& rect)
{
    if (!m_pBitmap || !m_pBitmap->GetBits())
        return;
    const int width = m_pBitmap->GetWidth(), height = m_pBitmap->GetHeight();
    const int l = rect.left - m_ptOrigin.x, t = rect.top - m_ptOrigin.y;
    const int r = rect.right - m_ptOrigin.x - 1, b = rect.bottom - m_ptOrigin.y - 1;
    DWORD* pBits = m_pBitmap->GetBits();
    // Every other pixel of the frame is inverted.
    auto invert = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pBits[static_cast<size_t>(y) * width + x] ^= 0x00FFFFFFu;
    };
    for (int x = l; x <= r; x += 2) {
        invert(x, t);
        if (b != t)
            invert(x, b);
    }
    for (int y = t + 2; y < b; y += 2) {
        invert(l, y);
        if (r != l)
            invert(r, y);
    }
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* pOld = m_pFont;
    m_pFont = pFont;
    return pOld;
}

COLORREF CDC::SetTextColor(COLORREF cr)
{
    const COLORREF old = m_crText;
    m_crText = cr;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF cr)
{
    const COLORREF old = m_crBack;
    m_crBack = cr;
    return old;
}

int CDC::SetBkMode(int nMode)
{
    const int old = m_nBkMode;
    if (nMode == TRANSPARENT || nMode == OPAQUE)
        m_nBkMode = nMode;
    return old;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    const CSize size = GetTextExtent(text);
    CRect rc(x, y, x + size.cx, y + size.cy);
    DrawText(text, &rc, DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    return m_pBitmap != nullptr;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    const QFont font = m_pFont && m_pFont->GetQFont() ? *m_pFont->GetQFont() : QApplication::font();
    const QFontMetrics metrics(font);
    const QString q = QxToQString(text);
    return CSize(metrics.horizontalAdvance(q), metrics.height());
}

int CDC::DrawText(const CString& text, LPRECT lpRect, UINT nFormat)
{
    if (!lpRect)
        return 0;
    const QFont font = m_pFont && m_pFont->GetQFont() ? *m_pFont->GetQFont() : QApplication::font();
    const QFontMetrics metrics(font);
    const QString q = QxTextFor(text, nFormat);
    const int flags = QxTextFlags(nFormat);
    const int width = std::max(0, static_cast<int>(lpRect->right - lpRect->left));
    if (nFormat & DT_CALCRECT) {
        QRect bound;
        if (nFormat & DT_SINGLELINE)
            bound = QRect(0, 0, metrics.horizontalAdvance(q), metrics.height());
        else
            bound = metrics.boundingRect(QRect(0, 0, width > 0 ? width : 1 << 20, 1 << 20), flags, q);
        if ((nFormat & DT_SINGLELINE) || !(nFormat & DT_WORDBREAK))
            lpRect->right = lpRect->left + bound.width();
        lpRect->bottom = lpRect->top + bound.height();
        return bound.height();
    }
    if (!m_pBitmap || !m_pBitmap->GetBits())
        return 0;
    const QRect box(lpRect->left - m_ptOrigin.x, lpRect->top - m_ptOrigin.y, width,
                    std::max(0, static_cast<int>(lpRect->bottom - lpRect->top)));
    QImage image = QxSectionImage(m_pBitmap);
    QPainter painter(&image);
    painter.setFont(font);
    if (!(nFormat & DT_NOCLIP))
        painter.setClipRect(box);
    QRect drawn = painter.boundingRect(box, flags, q);
    if (m_nBkMode == OPAQUE)
        painter.fillRect(drawn, QxColorOf(m_crBack));
    painter.setPen(QxColorOf(m_crText));
    painter.drawText(box, flags, q);
    return drawn.height();
}

void QxLetGoOfPolygonPainter(const DWORD* pBits)
{
    CPolygonPainter::LetGoOf(pBits);
}
