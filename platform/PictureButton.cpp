/*
 * Wraps a flat QToolButton that shows a picture cut from a strip and reports presses to the parent
 * window. A plain button reports from Qt's pressed signal; for a drawer button that signal tells
 * nothing, and an event filter feeds presses and releases to OnDrawerPressAt and OnDrawerReleased,
 * which use a single-shot timer to tell a click from a hold. Pictures are kept as properties of
 * the widget, and ShowPicture sets icon and checked state from them and the flags. Create must
 * come first, since the picture setters fail without a widget.
 */
#include "platform/PictureButton.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

IMPLEMENT_DYNAMIC(CPictureButton, CWnd)

namespace {

QToolButton* ButtonOf(const CWnd* pWnd)
{
    return qobject_cast<QToolButton*>(pWnd->GetWidget());
}

// Cells count from 0, and a cell must lie wholly inside the strip: with 16-pixel cells in a
// 48-pixel strip nCell 2 passes (48 is not beyond 48) and 3 fails. On failure picture is left
// untouched.
bool CutCell(const CBitmap* pStrip, int nCell, int nCellWidth, QPixmap& picture)
{
    const CDibSection* pSection = pStrip ? pStrip->GetSection() : nullptr;
    if (!pSection || nCell < 0 || nCellWidth <= 0 || (nCell + 1) * nCellWidth > pSection->GetWidth())
        return false;
    // This QImage only borrows the section's bits, at 4 bytes a pixel; copy() below gives the cell
    // pixels of its own, so the strip may change or go afterwards.
    const QImage strip(reinterpret_cast<const uchar*>(pSection->GetBits()), pSection->GetWidth(),
                       pSection->GetHeight(), pSection->GetWidth() * 4, QImage::Format_RGB32);
    picture = QPixmap::fromImage(strip.copy(nCell * nCellWidth, 0, nCellWidth, pSection->GetHeight()));
    return true;
}

constexpr const char* kNormalPicture = "qxNormalPicture";
constexpr const char* kPressedPicture = "qxPressedPicture";

// The drawer mark: a small black and grey corner over the picture.
QPixmap WithDrawerMark(const QPixmap& picture)
{
    if (picture.isNull())
        return picture;
    // Painting detaches the copy, so the picture kept in the widget's property stays without the
    // mark.
    QPixmap marked = picture;
    QPainter painter(&marked);
    const int w = marked.width(), h = marked.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    painter.drawPolygon(QPolygon({QPoint(w - 1, h - 5), QPoint(w - 1, h - 1), QPoint(w - 5, h - 1)}));
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(w - 1, h - 3), QPoint(w - 1, h - 1), QPoint(w - 3, h - 1)}));
    return marked;
}

constexpr const char* kHoldTimerName = "qxHoldTimer";

// The button object of a widget while it has it; null once the object let
// the widget go (the widget itself goes later).
CPictureButton* ButtonObjectOf(QObject* pWidget)
{
    return dynamic_cast<CPictureButton*>(CWnd::FromWidget(qobject_cast<QWidget*>(pWidget)));
}

} // namespace

// Sees the left button of a drawer button go down and up before the button does.
class QxDrawerPress : public QObject
{
public:
    explicit QxDrawerPress(QWidget* pButton) : QObject(pButton) { pButton->installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        CPictureButton* pOwner = pObject == parent() ? ButtonObjectOf(pObject) : nullptr;
        if (pOwner && pOwner->HasDrawer()) {
            // Qt sends the second press of a double click as MouseButtonDblClick; without it that
            // press would not start the hold timer and its release would tell nothing.
            if (pEvent->type() == QEvent::MouseButtonPress || pEvent->type() == QEvent::MouseButtonDblClick) {
                const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
                if (pMouse->button() == Qt::LeftButton) {
                    const QPoint at = pMouse->position().toPoint();
                    pOwner->OnDrawerPressAt(CPoint(at.x(), at.y()));
                }
            } else if (pEvent->type() == QEvent::MouseButtonRelease) {
                if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
                    pOwner->OnDrawerReleased();
            }
        }
        // The event still goes on to the button, which needs it for its own raised and sunken
        // look.
        return QObject::eventFilter(pObject, pEvent);
    }
};

BOOL CPictureButton::Create(LPCTSTR lpszTip, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pButton = new QToolButton(pParent);
    pButton->setAutoRaise(true);
    // Checked is the pressed look, which only the program changes.
    pButton->setCheckable(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->setGeometry(QxToQRect(rect));
    pButton->setToolTip(QxToQString(lpszTip));
    QObject::connect(pButton, &QToolButton::pressed, pButton, [pButton] {
        // A drawer button tells on release (or asks for its group instead).
        const CPictureButton* pOwner = ButtonObjectOf(pButton);
        if (!pOwner || !pOwner->HasDrawer())
            QxNotifyParent(pButton, BN_CLICKED);
    });
    new QxDrawerPress(pButton);
    auto* pHoldTimer = new QTimer(pButton);
    pHoldTimer->setObjectName(kHoldTimerName);
    pHoldTimer->setSingleShot(true);
    pHoldTimer->setInterval(kDrawerHoldMilliseconds);
    QObject::connect(pHoldTimer, &QTimer::timeout, pButton, [pButton] { QxNotifyParent(pButton, BN_QXDRAWER); });
    // A click toggles a checkable button by itself; this puts the check back to what SetPressed
    // last set.
    QObject::connect(pButton, &QToolButton::clicked, pButton, [pButton] {
        const QSignalBlocker quiet(pButton);
        const CPictureButton* pOwner = ButtonObjectOf(pButton);
        pButton->setChecked(pOwner && pOwner->IsPressed());
    });
    AttachWidget(pButton, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

BOOL CPictureButton::SetImage(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    QToolButton* pButton = ButtonOf(this);
    QPixmap picture;
    if (!pButton || !CutCell(pStrip, nCell, nCellWidth, picture))
        return FALSE;
    pButton->setProperty(kNormalPicture, picture);
    pButton->setIconSize(picture.size());
    ShowPicture();
    return TRUE;
}

BOOL CPictureButton::SetPressedImage(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    QToolButton* pButton = ButtonOf(this);
    QPixmap picture;
    if (!pButton || !CutCell(pStrip, nCell, nCellWidth, picture))
        return FALSE;
    pButton->setProperty(kPressedPicture, picture);
    m_bHasPressedPicture = TRUE;
    ShowPicture();
    return TRUE;
}

void CPictureButton::SetPressed(BOOL bPressed)
{
    if ((bPressed != FALSE) == (m_bPressed != FALSE))
        return;
    m_bPressed = bPressed != FALSE;
    ShowPicture();
}

void CPictureButton::SetTip(LPCTSTR lpszTip)
{
    if (QToolButton* pButton = ButtonOf(this))
        pButton->setToolTip(QxToQString(lpszTip));
}

CString CPictureButton::GetTip() const
{
    QToolButton* pButton = ButtonOf(this);
    return pButton ? QxFromQString(pButton->toolTip()) : CString();
}

void CPictureButton::ShowPicture()
{
    QToolButton* pButton = ButtonOf(this);
    if (!pButton)
        return;
    // Without a pressed picture the button keeps the normal one, and only the checked look tells
    // the state.
    const char* pszWhich = m_bPressed && m_bHasPressedPicture ? kPressedPicture : kNormalPicture;
    const QPixmap picture = pButton->property(pszWhich).value<QPixmap>();
    pButton->setIcon(QIcon(m_bDrawer ? WithDrawerMark(picture) : picture));
    const QSignalBlocker quiet(pButton);
    pButton->setChecked(m_bPressed != FALSE);
}

QTimer* CPictureButton::HoldTimer() const
{
    QWidget* pButton = GetWidget();
    return pButton ? pButton->findChild<QTimer*>(kHoldTimerName, Qt::FindDirectChildrenOnly) : nullptr;
}

void CPictureButton::SetDrawer(BOOL bDrawer)
{
    m_bDrawer = bDrawer != FALSE;
    // A hold begun as a drawer must not ask for the group after the button has turned plain.
    if (QTimer* pHoldTimer = HoldTimer(); pHoldTimer && !m_bDrawer)
        pHoldTimer->stop();
    ShowPicture();
}

CRect CPictureButton::GetDrawerMarkRect() const
{
    CRect rc;
    GetClientRect(&rc);
    // At a width of 24 the inset is 7 and the square touches the right edge; at 40 it is 10, so
    // the square runs from 30 up to 37 and leaves 3 pixels free.
    const int nInset = rc.Width() > 30 ? 10 : 7;
    return CRect(rc.right - nInset, rc.bottom - nInset, rc.right - nInset + 7, rc.bottom - nInset + 7);
}

// The timer of an earlier press is stopped first, so after a press on the mark none is running and
// the release that follows sends no BN_CLICKED.
void CPictureButton::OnDrawerPressAt(CPoint point)
{
    QTimer* pHoldTimer = HoldTimer();
    if (pHoldTimer)
        pHoldTimer->stop();
    if (GetDrawerMarkRect().PtInRect(point)) {
        // Once the press is through: the group may open a menu of its own.
        if (QWidget* pButton = GetWidget())
            QTimer::singleShot(0, pButton, [pButton] { QxNotifyParent(pButton, BN_QXDRAWER); });
        return;
    }
    if (pHoldTimer)
        pHoldTimer->start();
}

void CPictureButton::OnDrawerReleased()
{
    // Only a click that came up before the hold ended runs the button's command.
    QTimer* pHoldTimer = HoldTimer();
    // The timer is idle after a press on the mark or once the hold ran out; the group was asked
    // for then, and the release tells nothing more.
    if (!pHoldTimer || !pHoldTimer->isActive())
        return;
    pHoldTimer->stop();
    if (QWidget* pButton = GetWidget())
        QxNotifyParent(pButton, BN_CLICKED);
}
