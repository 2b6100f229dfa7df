/*
 * Paints button frames, text and bitmaps straight into the pixels of the bitmap selected in a
 * memory context. Frames, fills and text go through a QPainter on a QImage laid over those pixels,
 * while QxDrawBitmap copies pixel by pixel. Without a selected bitmap nothing is drawn. The last
 * two functions draw nothing: they take a text's size and a background colour from a window's
 * widget, with defaults when there is none.
 */
#include "platform/ButtonFace.h"

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace {

// The selected bitmap of a memory context as an image over its pixels.
QImage ImageOf(CDC* pDC)
{
    // The image borrows the section's memory, so painting changes the bitmap at once and the image
    // must not outlive it. Rows are four bytes a pixel without padding. A null image tells callers
    // that there is nothing to paint on.
    CDibSection* pSection = pDC ? pDC->GetSelectedBitmap() : nullptr;
    if (!pSection || !pSection->GetBits())
        return QImage();
    return QImage(reinterpret_cast<uchar*>(pSection->GetBits()), pSection->GetWidth(), pSection->GetHeight(),
                  pSection->GetWidth() * 4, QImage::Format_RGB32);
}

QColor ColorOf(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

QRect RectOf(const RECT& rc)
{
    // The right and bottom of a RECT lie just outside it, while those of a QRect are its last
    // pixels: left 10 and right 30 give a width of 20 and a last column of 29. Edge relies on
    // this.
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// The edge colours of a 3-D frame.
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(227, 227, 227);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDarkShadow = RGB(105, 105, 105);

// One pixel wide lines along the four edges: top and left in one colour,
// bottom and right in the other.
void Edge(QPainter& painter, const QRect& r, COLORREF crTopLeft, COLORREF crBottomRight)
{
    // A small button can leave no room for the inner ring. Bottom and right are painted last, so
    // the top right and bottom left corners take their colour.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ColorOf(crTopLeft));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ColorOf(crTopLeft));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ColorOf(crBottomRight));
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ColorOf(crBottomRight));
}

} // namespace

BOOL DrawFrameControl(CDC* pDC, LPRECT lprc, UINT uType, UINT uState)
{
    QImage image = ImageOf(pDC);
    if (uType != DFC_BUTTON || image.isNull() || !lprc)
        return FALSE;
    const QRect r = RectOf(*lprc);
    QPainter painter(&image);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Averaging each channel with 255 turns 240 into 247.
    if (uState & DFCS_CHECKED) {
        // A latched button: the face half-way to white.
        face = RGB((GetRValue(face) + 255) / 2, (GetGValue(face) + 255) / 2, (GetBValue(face) + 255) / 2);
    }
    painter.fillRect(r, ColorOf(face));
    // Dark lines at the top and left make the button look sunken, light ones make it look raised.
    // The second ring lies one pixel further in.
    if (uState & (DFCS_PUSHED | DFCS_CHECKED)) {
        Edge(painter, r, kDarkShadow, kHighlight);
        Edge(painter, r.adjusted(1, 1, -1, -1), kShadow, kLight);
    } else {
        Edge(painter, r, kHighlight, kDarkShadow);
        Edge(painter, r.adjusted(1, 1, -1, -1), kLight, kShadow);
    }
    return TRUE;
}

void QxFillSolidRect(CDC* pDC, const RECT& rc, COLORREF cr)
{
    QImage image = ImageOf(pDC);
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.fillRect(RectOf(rc), ColorOf(cr));
}

void QxDrawText(CDC* pDC, const CWnd* pFontOf, const CString& text, const RECT& rc, UINT uFormat,
                COLORREF crText)
{
    QImage image = ImageOf(pDC);
    if (image.isNull() || text.IsEmpty())
        return;
    QPainter painter(&image);
    if (const QWidget* pWidget = pFontOf ? pFontOf->GetWidget() : nullptr)
        painter.setFont(pWidget->font());
    painter.setPen(ColorOf(crText));
    const QRect r = RectOf(rc);
    // Text too long for the rectangle is cut at its edge instead of running over its neighbours.
    painter.setClipRect(r);
    // Only centring is read from uFormat; any other flag has no effect, and the text stays on one
    // line.
    int flags = Qt::TextSingleLine;
    flags |= (uFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (uFormat & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    painter.drawText(r, flags, QxToQString(text));
}

// Copies a strip that starts at column xSrc and always at row 0, so images side by side in one
// bitmap can be drawn singly. Pixels outside either bitmap are skipped, so x and y may be
// negative, and TRUE does not mean that a pixel was drawn.
BOOL QxDrawBitmap(CDC* pDC, int x, int y, const CBitmap* pBitmap, int xSrc, int nWidth, int nHeight,
                  BOOL bDisabled)
{
    CDibSection* pTarget = pDC ? pDC->GetSelectedBitmap() : nullptr;
    CDibSection* pSource = pBitmap ? pBitmap->GetSection() : nullptr;
    if (!pTarget || !pTarget->GetBits() || !pSource || !pSource->GetBits())
        return FALSE;
    const int nTargetWidth = pTarget->GetWidth(), nTargetHeight = pTarget->GetHeight();
    const int nSourceWidth = pSource->GetWidth(), nSourceHeight = pSource->GetHeight();
    for (int row = 0; row < nHeight; ++row) {
        const int ty = y + row, sy = row;
        if (ty < 0 || ty >= nTargetHeight || sy >= nSourceHeight)
            continue;
        for (int col = 0; col < nWidth; ++col) {
            const int tx = x + col, sx = xSrc + col;
            if (tx < 0 || tx >= nTargetWidth || sx < 0 || sx >= nSourceWidth)
                continue;
            DWORD word = pSource->GetBits()[static_cast<size_t>(sy) * nSourceWidth + sx];
            if (bDisabled) {
                // Grey by luminance, then half-way to white.
                const int r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
                // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives
                // 76, which the next step lifts to 165.
                const int grey = (r * 299 + g * 587 + b * 114) / 1000;
                const DWORD v = static_cast<DWORD>((grey + 255) / 2);
                word = (v << 16) | (v << 8) | v;
            }
            pTarget->GetBits()[static_cast<size_t>(ty) * nTargetWidth + tx] = word & 0x00FFFFFF;
        }
    }
    return TRUE;
}

// Given the same window, this measures with the font QxDrawText paints with. The height is that of
// the font, so an empty text has one too.
CSize QxGetTextExtent(const CWnd* pFontOf, const CString& text)
{
    const QWidget* pWidget = pFontOf ? pFontOf->GetWidget() : nullptr;
    const QFontMetrics metrics(pWidget ? pWidget->font() : QFont());
    return CSize(metrics.horizontalAdvance(QxToQString(text)), metrics.height());
}

COLORREF QxGetSurroundingFace(const CWnd* pWnd)
{
    const QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    const QColor c = pWidget ? pWidget->palette().color(QPalette::Window) : QColor(240, 240, 240);
    return RGB(c.red(), c.green(), c.blue());
}
