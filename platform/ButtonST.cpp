/*
 * Paints an owner-drawn button directly into the pixels of the bitmap behind a device context and
 * turns Qt mouse events into Windows-style handler calls. Create puts an event filter on the Qt
 * widget; the filter finds the CButtonST behind that widget and calls its press, release and hover
 * handlers. The setters and the hover handler store state and invalidate the window, and DrawItem
 * later combines that state with the item state it is given. Strips are kept as plain pointers and
 * read again at each drawing, so a strip must outlive its use by the button.
 */
#include "platform/ButtonST.h"

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/View.h"
#include "platform/WndQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CButtonST, CButton)

namespace {

CButtonST* KitButtonOf(QObject* pWidget)
{
    return dynamic_cast<CButtonST*>(CWnd::FromWidget(qobject_cast<QWidget*>(pWidget)));
}

// On a release Qt's buttons() no longer holds the button that came up, so a left release arrives
// without MK_LBUTTON.
UINT MouseFlags(const QMouseEvent* pMouse)
{
    UINT nFlags = 0;
    if (pMouse->buttons() & Qt::LeftButton)
        nFlags |= MK_LBUTTON;
    if (pMouse->modifiers() & Qt::ShiftModifier)
        nFlags |= MK_SHIFT;
    if (pMouse->modifiers() & Qt::ControlModifier)
        nFlags |= MK_CONTROL;
    return nFlags;
}

// A cell of a strip as an image; null when the cell lies outside the strip.
QImage CellImage(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    const CDibSection* pSection = pStrip ? pStrip->GetSection() : nullptr;
    // Cells count from 0 and must fit whole: in a strip 64 pixels wide with 16-pixel cells, cell 3
    // ends at 64 and passes, while cell 4 would need 80 and gives a null image.
    if (!pSection || nCell < 0 || nCellWidth <= 0 || (nCell + 1) * nCellWidth > pSection->GetWidth())
        return QImage();
    // This image only wraps the section's pixels, at four bytes a pixel without row padding. The
    // copy below owns its pixels, so the result stays valid after the wrapper is gone.
    const QImage strip(reinterpret_cast<const uchar*>(pSection->GetBits()), pSection->GetWidth(),
                       pSection->GetHeight(), pSection->GetWidth() * 4, QImage::Format_RGB32);
    return strip.copy(nCell * nCellWidth, 0, nCellWidth, pSection->GetHeight());
}

// The picture as a disabled button shows it: grey, lighter, its background
// (the colour of the top-left pixel) kept.
QImage Greyed(const QImage& picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = grey.pixel(0, 0);
    // A pixel is background when each channel differs by less than 12: against (192, 192, 192),
    // the pixel (200, 190, 185) counts as background and (210, 192, 192) does not.
    auto nearBackground = [background](QRgb c) {
        return std::abs(qRed(c) - qRed(background)) < 12 && std::abs(qGreen(c) - qGreen(background)) < 12 &&
               std::abs(qBlue(c) - qBlue(background)) < 12;
    };
    for (int y = 0; y < grey.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            if (nearBackground(pLine[x])) {
                pLine[x] = background;
                continue;
            }
            const int g = qGray(pLine[x]);
            // Squeezes the grey range 0..255 into 128..255: black becomes 128, mid grey 100
            // becomes 178 and white stays 255.
            const int v = 128 + g / 2;
            pLine[x] = qRgb(v, v, v);
        }
    }
    return grey;
}

// The picture CButton::SetImage gave the button, at its icon size: the
// icon's own disabled picture while disabled, when it has one (bOwnGrey).
QImage IconImage(QWidget* pWidget, BOOL bDisabled, BOOL& bOwnGrey)
{
    // Set before the early return, so the caller has a defined answer even without an icon. FALSE
    // tells DrawItem to grey a disabled picture itself.
    bOwnGrey = FALSE;
    auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
    if (!pButton || pButton->icon().isNull())
        return QImage();
    const QIcon icon = pButton->icon();
    bOwnGrey = bDisabled && !icon.availableSizes(QIcon::Disabled).isEmpty();
    return icon.pixmap(pButton->iconSize(), 1.0, bOwnGrey ? QIcon::Disabled : QIcon::Normal)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Gives the kit's button the left mouse button and the hovering before the
// button widget sees them.
class QxButtonSTMouse : public QObject
{
public:
    // As a child of the widget, the filter is deleted by Qt together with it; nothing else has to
    // keep the pointer.
    explicit QxButtonSTMouse(QWidget* pButton) : QObject(pButton) { pButton->installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        CButtonST* pOwner = pObject == parent() ? KitButtonOf(pObject) : nullptr;
        if (!pOwner)
            return QObject::eventFilter(pObject, pEvent);
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        // In a fast double click Qt sends the second press as MouseButtonDblClick. Handling it as
        // a press lets the second release click again.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            if (pMouse->button() != Qt::LeftButton)
                return QObject::eventFilter(pObject, pEvent);
            const QPoint at = pMouse->position().toPoint();
            // A disabled button swallows the left button here, so neither the kit's handlers nor
            // the widget act on it.
            if (!static_cast<QWidget*>(pObject)->isEnabled())
                return true;
            if (pEvent->type() == QEvent::MouseButtonRelease)
                pOwner->OnLButtonUp(MouseFlags(pMouse), CPoint(at.x(), at.y()));
            else
                pOwner->OnLButtonDown(MouseFlags(pMouse), CPoint(at.x(), at.y()));
            // The event ends here. Passed on, it would also start QAbstractButton's own press and
            // click handling beside the kit's.
            return true;
        }
        // Hover events are only observed: they go on to the widget through the call after the
        // switch.
        case QEvent::Enter: pOwner->OnMouseHover(TRUE); break;
        case QEvent::Leave: pOwner->OnMouseHover(FALSE); break;
        default: break;
        }
        return QObject::eventFilter(pObject, pEvent);
    }
};

CButtonST::CButtonST() = default;
CButtonST::~CButtonST() = default;

BOOL CButtonST::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Whatever button type the caller named is cleared before BS_OWNERDRAW goes in, since the type
    // bits hold one value and not independent flags.
    if (!CButton::Create(lpszCaption, (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, pParentWnd, nID))
        return FALSE;
    if (QWidget* pWidget = GetWidget()) {
        // A click on the button leaves the keyboard focus where it was.
        pWidget->setFocusPolicy(Qt::NoFocus);
        pWidget->setAttribute(Qt::WA_Hover, true);
        new QxButtonSTMouse(pWidget);
    }
    // Gives GetDrawerMarkPos an answer before the first drawing. The rectangle is moved to the
    // origin because the mark is kept in the button's own coordinates.
    RecordDrawerMark(RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top});
    return TRUE;
}

BOOL CButtonST::SetBitmaps(const CBitmap* pStrip, int nCell, int nCellWidth, UINT nCommandId)
{
    // The cell is cut out once just to test it. Nothing is stored before the test passes, so a
    // refused call leaves the former picture and command id in place.
    if (CellImage(pStrip, nCell, nCellWidth).isNull())
        return FALSE;
    m_pStrip = pStrip;
    m_nCell = nCell;
    m_nCellWidth = nCellWidth;
    m_nCommandId = nCommandId;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CButtonST::SetPressedBitmap(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    if (CellImage(pStrip, nCell, nCellWidth).isNull())
        return FALSE;
    m_pPressedStrip = pStrip;
    m_nPressedCell = nCell;
    m_nPressedCellWidth = nCellWidth;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CButtonST::SetChecked(BOOL bChecked)
{
    // Reduced to TRUE or FALSE first, so that another nonzero value compares equal to an already
    // checked state.
    bChecked = bChecked ? TRUE : FALSE;
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    if (GetSafeHwnd())
        Invalidate();
}

void CButtonST::SetDrawerMark(BOOL bOn)
{
    m_bDrawerMark = bOn ? TRUE : FALSE;
    if (GetSafeHwnd())
        Invalidate();
}

void CButtonST::RecordDrawerMark(const RECT& rc)
{
    // A 24 x 22 button at the origin gives (17, 15); one 40 pixels wide and 22 high gives (30,
    // 12).
    const int nInset = rc.right - rc.left > 30 ? 10 : 7;
    m_ptDrawerMark = CPoint(rc.right - nInset, rc.bottom - nInset);
}

void CButtonST::OnMouseHover(BOOL bOver)
{
    if ((bOver != FALSE) == (m_bMouseOver != FALSE))
        return;
    m_bMouseOver = bOver ? TRUE : FALSE;
    if (GetSafeHwnd())
        Invalidate();
}

void CButtonST::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bMouseDown = TRUE;
    if (auto* pButton = qobject_cast<QAbstractButton*>(GetWidget()))
        pButton->setDown(true);
}

void CButtonST::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The flag is read and cleared before the parent hears of the click, so a handler run by the
    // notification finds the button already released. A release without a press before it clicks
    // nothing, nor does one outside the client area; PtInRect leaves out the right and bottom
    // edges.
    const BOOL bWasDown = m_bMouseDown;
    m_bMouseDown = FALSE;
    auto* pButton = qobject_cast<QAbstractButton*>(GetWidget());
    if (pButton)
        pButton->setDown(false);
    CRect rc;
    GetClientRect(&rc);
    if (bWasDown && pButton && rc.PtInRect(point))
        QxNotifyParent(pButton, BN_CLICKED);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = lpDrawItemStruct ? lpDrawItemStruct->hDC : nullptr;
    CDibSection* pTarget = pDC ? pDC->GetSelectedBitmap() : nullptr;
    if (!pTarget)
        return;
    // The canvas shares the section's memory, so painting changes the bitmap itself and nothing is
    // copied back. It is declared before the painter because the painter must be destroyed first.
    QImage canvas(reinterpret_cast<uchar*>(pTarget->GetBits()), pTarget->GetWidth(), pTarget->GetHeight(),
                  pTarget->GetWidth() * 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const RECT& rcItem = lpDrawItemStruct->rcItem;
    const QRect rc(rcItem.left, rcItem.top, rcItem.right - rcItem.left, rcItem.bottom - rcItem.top);
    const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    const BOOL bDown = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // Disabled wins over pressed and checked. The pressed state comes from the item state, not
    // from m_bMouseDown.
    const BOOL bSunken = (bDown || m_bChecked) && !bDisabled;
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const QColor face(GetRValue(crFace), GetGValue(crFace), GetBValue(crFace));

    // The face: a little darker while checked, so that the chosen tool stands out.
    painter.fillRect(rc, m_bChecked && !bDisabled ? face.darker(112) : face);

    // The picture, centred; pushed one pixel while sunken.
    QImage picture;
    // The choice falls through on a null image: pressed cell, normal cell, then the widget's icon.
    if (m_bChecked && m_pPressedStrip)
        picture = CellImage(m_pPressedStrip, m_nPressedCell, m_nPressedCellWidth);
    if (picture.isNull())
        picture = CellImage(m_pStrip, m_nCell, m_nCellWidth);
    // A button given its picture as an icon (CButton::SetImage) shows that.
    BOOL bOwnGrey = FALSE;
    if (picture.isNull())
        picture = IconImage(GetWidget(), bDisabled, bOwnGrey);
    if (!picture.isNull()) {
        if (bDisabled && !bOwnGrey)
            picture = Greyed(picture);
        // A 16-pixel picture in a 24-pixel button starts at 4, or at 5 while sunken. A picture
        // larger than the button gets a negative offset and loses its borders on both sides.
        const int x = rc.left() + (rc.width() - picture.width()) / 2 + (bSunken ? 1 : 0);
        const int y = rc.top() + (rc.height() - picture.height()) / 2 + (bSunken ? 1 : 0);
        painter.drawImage(x, y, picture);
    }

    // The edge: sunken while pressed or checked, raised while hovered.
    const QColor light = face.lighter(135), dark = face.darker(160);
    const QRect edge = rc.adjusted(0, 0, -1, -1);
    if (bSunken || (m_bMouseOver && !bDisabled)) {
        painter.setPen(bSunken ? dark : light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bSunken ? light : dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    // The drawer mark: a small black triangle on a grey one, in the corner.
    RecordDrawerMark(rcItem);
    // The position is recorded above even when the mark is not drawn, so it follows the button's
    // size in either case.
    if (m_bDrawerMark && !bDisabled) {
        // QRect's right() and bottom() are the last pixels inside. For 24 x 22 at the origin r is
        // 21 and b is 19, so the grey triangle spans (17, 15) to (22, 20), starting at the
        // recorded corner. The smaller black one covers its corner and leaves a grey rim along the
        // slope.
        const int r = rc.right() - 2, b = rc.bottom() - 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 128, 128));
        painter.drawPolygon(QPolygon({QPoint(r + 1, b - 4), QPoint(r + 1, b + 1), QPoint(r - 4, b + 1)}));
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygon({QPoint(r + 1, b - 2), QPoint(r + 1, b + 1), QPoint(r - 2, b + 1)}));
    }
}
