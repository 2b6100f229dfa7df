#include "platform/StaticImageButton.h"

#include "platform/WndQt.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

IMPLEMENT_DYNAMIC(CStaticImageButton, CStatic)

namespace {

constexpr const char* kTracking = "qxTracksPresses";

// Sees the left button go down on the control's widget.
class QxStaticPress : public QObject
{
public:
    explicit QxStaticPress(QWidget* pWidget) : QObject(pWidget) { pWidget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pObject == parent() && pEvent->type() == QEvent::MouseButtonPress) {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            auto* pOwner = dynamic_cast<CStaticImageButton*>(CWnd::FromWidget(qobject_cast<QWidget*>(pObject)));
            if (pOwner && pMouse->button() == Qt::LeftButton) {
                const QPoint at = pMouse->position().toPoint();
                pOwner->OnPressAt(CPoint(at.x(), at.y()));
                return true;
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }
};

} // namespace

BOOL CStaticImageButton::TrackPresses()
{
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return FALSE;
    if (!pWidget->property(kTracking).toBool()) {
        pWidget->setProperty(kTracking, true);
        new QxStaticPress(pWidget);
    }
    return TRUE;
}

BOOL CStaticImageButton::SetImage(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    auto* pLabel = qobject_cast<QLabel*>(GetWidget());
    const CDibSection* pBits = pStrip ? pStrip->GetSection() : nullptr;
    if (!pLabel || !pBits || !pBits->GetBits() || nCell < 0 || nCellWidth <= 0 ||
        (nCell + 1) * nCellWidth > pBits->GetWidth())
        return FALSE;
    const QImage strip(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                       pBits->GetWidth() * 4, QImage::Format_RGB32);
    // A picture fills the control from its left edge, without a frame, so
    // that a press's x counts from the picture's left edge.
    pLabel->setFrameStyle(QFrame::NoFrame);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pLabel->setPixmap(QPixmap::fromImage(strip.copy(nCell * nCellWidth, 0, nCellWidth, pBits->GetHeight())));
    m_nCell = nCell;
    return TRUE;
}

void CStaticImageButton::OnPressAt(CPoint point)
{
    m_ptLastPress = point;
    if (QWidget* pWidget = GetWidget())
        QxNotifyParent(pWidget, STN_CLICKED);
}
