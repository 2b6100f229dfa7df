#include "platform/PictureButton.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/WndQt.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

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

} // namespace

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
    QObject::connect(pButton, &QToolButton::pressed, pButton, [pButton] { QxNotifyParent(pButton, BN_CLICKED); });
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
    pButton->setIcon(QIcon(pButton->property(pszWhich).value<QPixmap>()));
    const QSignalBlocker quiet(pButton);
    pButton->setChecked(m_bPressed != FALSE);
}
