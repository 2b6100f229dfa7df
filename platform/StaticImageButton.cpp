#include "platform/StaticImageButton.h"

#include "platform/WndQt.h"

#include <QEvent>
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

void CStaticImageButton::OnPressAt(CPoint point)
{
    m_ptLastPress = point;
    if (QWidget* pWidget = GetWidget())
        QxNotifyParent(pWidget, STN_CLICKED);
}
