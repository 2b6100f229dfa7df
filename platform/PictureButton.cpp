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

bool CutCell(const CBitmap* pStrip, int nCell, int nCellWidth, QPixmap& picture)
{
    const CDibSection* pSection = pStrip ? pStrip->GetSection() : nullptr;
    if (!pSection || nCell < 0 || nCellWidth <= 0 || (nCell + 1) * nCellWidth > pSection->GetWidth())
        return false;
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

} // namespace

// Sees the left button of a drawer button go down and up before the button does.
class QxDrawerPress : public QObject
{
public:
    QxDrawerPress(QWidget* pButton, CPictureButton* pOwner) : QObject(pButton), m_pOwner(pOwner)
    {
        pButton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (m_pOwner->m_bDrawer && pObject == parent()) {
            if (pEvent->type() == QEvent::MouseButtonPress || pEvent->type() == QEvent::MouseButtonDblClick) {
                const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
                if (pMouse->button() == Qt::LeftButton)
                    m_pOwner->OnDrawerPress(CPoint(pMouse->position().toPoint().x(), pMouse->position().toPoint().y()));
            } else if (pEvent->type() == QEvent::MouseButtonRelease) {
                if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
                    m_pOwner->OnDrawerRelease();
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    CPictureButton* m_pOwner;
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
    QObject::connect(pButton, &QToolButton::pressed, pButton, [this, pButton] {
        // A drawer button tells on release (or asks for its group instead).
        if (!m_bDrawer)
            QxNotifyParent(pButton, BN_CLICKED);
    });
    new QxDrawerPress(pButton, this);
    m_pHoldTimer = new QTimer(pButton);
    m_pHoldTimer->setSingleShot(true);
    m_pHoldTimer->setInterval(kDrawerHoldMilliseconds);
    QObject::connect(m_pHoldTimer, &QTimer::timeout, pButton, [this] { OnDrawerHold(); });
    QObject::connect(pButton, &QToolButton::clicked, pButton, [this, pButton] {
        const QSignalBlocker quiet(pButton);
        pButton->setChecked(m_bPressed != FALSE);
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
    const char* pszWhich = m_bPressed && m_bHasPressedPicture ? kPressedPicture : kNormalPicture;
    const QPixmap picture = pButton->property(pszWhich).value<QPixmap>();
    pButton->setIcon(QIcon(m_bDrawer ? WithDrawerMark(picture) : picture));
    const QSignalBlocker quiet(pButton);
    pButton->setChecked(m_bPressed != FALSE);
}

void CPictureButton::SetDrawer(BOOL bDrawer)
{
    m_bDrawer = bDrawer != FALSE;
    if (!m_bDrawer && m_pHoldTimer)
        m_pHoldTimer->stop();
    ShowPicture();
}

CRect CPictureButton::GetDrawerMarkRect() const
{
    CRect rc;
    GetClientRect(&rc);
    const int nInset = rc.Width() > 30 ? 10 : 7;
    return CRect(rc.right - nInset, rc.bottom - nInset, rc.right - nInset + 7, rc.bottom - nInset + 7);
}

void CPictureButton::OnDrawerPress(CPoint point)
{
    if (m_pHoldTimer)
        m_pHoldTimer->stop();
    if (GetDrawerMarkRect().PtInRect(point)) {
        // Once the press is through: the group may open a menu of its own.
        if (QWidget* pButton = GetWidget())
            QTimer::singleShot(0, pButton, [pButton] { QxNotifyParent(pButton, BN_QXDRAWER); });
        return;
    }
    if (m_pHoldTimer)
        m_pHoldTimer->start();
}

void CPictureButton::OnDrawerHold()
{
    if (QWidget* pButton = GetWidget())
        QxNotifyParent(pButton, BN_QXDRAWER);
}

void CPictureButton::OnDrawerRelease()
{
    // Only a click that came up before the hold ended runs the button's command.
    if (!m_pHoldTimer || !m_pHoldTimer->isActive())
        return;
    m_pHoldTimer->stop();
    if (QWidget* pButton = GetWidget())
        QxNotifyParent(pButton, BN_CLICKED);
}
