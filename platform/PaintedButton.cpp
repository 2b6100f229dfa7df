/*
 * Provides a push button whose face is drawn by its CPaintedButton object while Qt does the
 * clicking. Create attaches a private Qt button widget, whose paint event has DrawItem draw into
 * an off-screen bitmap and then shows it. Mouse and size events call the owner's On... handlers;
 * for left press, left release and move the handler runs first and Qt's processing follows. Qt's
 * clicked signal goes to the parent window as BN_CLICKED.
 */
#include "platform/PaintedButton.h"

#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/MouseFlags.h"
#include "platform/View.h"
#include "platform/WndQt.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPaintedButton, CButton)

namespace {

class QxPaintedButton : public QAbstractButton
{
public:
    explicit QxPaintedButton(QWidget* pParent) : QAbstractButton(pParent) { setMouseTracking(true); }

protected:
    // Null when no window is attached to the widget or the window is not a CPaintedButton; the
    // event methods then leave the owner's handlers out.
    CPaintedButton* Owner() const { return dynamic_cast<CPaintedButton*>(CWnd::FromWidget(this)); }

    void paintEvent(QPaintEvent*) override
    {
        CPaintedButton* pButton = Owner();
        const int w = width(), h = height();
        CDibSection bitmap;
        if (!pButton || w <= 0 || h <= 0 || !bitmap.Create(w, h))
            return;
        const QColor c = palette().color(QPalette::Window);
        const DWORD px = (static_cast<DWORD>(c.red()) << 16) | (static_cast<DWORD>(c.green()) << 8) |
                         static_cast<DWORD>(c.blue());
        // DrawItem starts on the window's background colour, so it need not cover the whole face.
        std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(w) * static_cast<size_t>(h), px);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(pButton->GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        // The flags combine: an enabled button held down with the focus has ODS_SELECTED and
        // ODS_FOCUS.
        dis.itemState = (isDown() ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0);
        dis.hwndItem = pButton;
        dis.hDC = &dc;
        dis.rcItem = RECT{0, 0, w, h};
        pButton->DrawItem(&dis);
        dc.SelectObject(static_cast<CDibSection*>(nullptr));
        // The image uses the bitmap's own memory, so the bitmap has to stay alive until it is
        // drawn.
        const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), w, h, w * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (CPaintedButton* pButton = Owner(); pButton && pEvent->button() == Qt::LeftButton) {
            // Comes before the handler, so that a cursor the handler sets belongs to this widget.
            QxSetCursorWindow(this);
            pButton->OnLButtonDown(QxMouseFlags(pEvent), QxMousePoint(pEvent));
        } else if (pButton && pEvent->button() == Qt::RightButton) {
            QxSetCursorWindow(this);
            pButton->OnRButtonDown(QxMouseFlags(pEvent), QxMousePoint(pEvent));
            // A right press ends here and does not reach Qt's button code.
            return;
        }
        // The owner is looked up again because the handler may have changed what is attached;
        // without an owner, Qt's button code does not see the event.
        if (Owner())
            QAbstractButton::mousePressEvent(pEvent);
    }
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        if (CPaintedButton* pButton = Owner(); pButton && pEvent->button() == Qt::LeftButton) {
            QxSetCursorWindow(this);
            pButton->OnLButtonUp(QxMouseFlags(pEvent), QxMousePoint(pEvent));
        }
        // Qt sends clicked from this call, so OnLButtonUp has returned before the parent gets
        // BN_CLICKED.
        if (Owner())
            QAbstractButton::mouseReleaseEvent(pEvent);
    }
    // Replaces Qt's default, which would treat the second press as a normal one. OnLButtonDown is
    // not called for it and the button does not go down, so a double click gives one BN_CLICKED.
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override
    {
        if (CPaintedButton* pButton = Owner(); pButton && pEvent->button() == Qt::LeftButton) {
            QxSetCursorWindow(this);
            pButton->OnLButtonDblClk(QxMouseFlags(pEvent), QxMousePoint(pEvent));
        }
    }
    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        if (CPaintedButton* pButton = Owner()) {
            QxSetCursorWindow(this);
            pButton->OnMouseMove(QxMouseFlags(pEvent), QxMousePoint(pEvent));
        }
        if (Owner())
            QAbstractButton::mouseMoveEvent(pEvent);
    }
    void resizeEvent(QResizeEvent* pEvent) override
    {
        QAbstractButton::resizeEvent(pEvent);
        if (CPaintedButton* pButton = Owner())
            pButton->OnSize(0, width(), height());
    }
    // Reports the size the button has now, so its text has no influence on it.
    QSize sizeHint() const override { return size(); }
};

} // namespace

BOOL CPaintedButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    // Fails if this object already has a widget, or if there is no parent widget to hold the new
    // one.
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pButton = new QxPaintedButton(pParent);
    pButton->setText(QxToQString(lpszCaption));
    // With the button as context, the connection ends when the button is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(pButton, &QAbstractButton::clicked, pButton, [pButton] { QxNotifyParent(pButton, BN_CLICKED); });
    pButton->setGeometry(QxToQRect(rect));
    AttachWidget(pButton, nID);
    // Replaces the button type in the style and keeps the other bits: BS_DEFPUSHBUTTON with
    // WS_VISIBLE becomes BS_OWNERDRAW with WS_VISIBLE.
    ApplyCreateStyle((dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return TRUE;
}

// The handlers here are empty and return nothing, so they cannot hold an event back: pressing and
// clicking work the same without them.
void CPaintedButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}
void CPaintedButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {}
void CPaintedButton::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {}
void CPaintedButton::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}
void CPaintedButton::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {}
void CPaintedButton::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}
