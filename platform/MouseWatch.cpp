#include "platform/MouseWatch.h"

#include "platform/Cursor.h"
#include "platform/MouseFlags.h"
#include "platform/View.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// Mouse events that reach the watched widget itself: its own presses and
// those that its children (labels, empty group boxes) pass up to it.
class QxMouseFilter : public QObject
{
public:
    QxMouseFilter(QWidget* pWidget, CMouseWatch::Handler onDown, CMouseWatch::Handler onMove)
        : QObject(pWidget), m_pWidget(pWidget), m_onDown(std::move(onDown)), m_onMove(std::move(onMove))
    {
        pWidget->installEventFilter(this);
        if (m_onMove)
            pWidget->setMouseTracking(true);
    }
    ~QxMouseFilter() override
    {
        if (m_pWidget)
            m_pWidget->removeEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched != m_pWidget)
            return false;
        const QEvent::Type type = pEvent->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove)
            return false;
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const CPoint point = QxMousePoint(pMouse);
        if (type == QEvent::MouseButtonPress && pMouse->button() == Qt::LeftButton && m_onDown) {
            m_onDown(QxMouseFlags(pMouse), point);
        } else if (type == QEvent::MouseMove && m_onMove) {
            QxSetCursorWindow(m_pWidget);
            m_onMove(QxMouseFlags(pMouse), point);
        }
        return false;
    }

private:
    QPointer<QWidget> m_pWidget;
    CMouseWatch::Handler m_onDown, m_onMove;
};

} // namespace

struct CMouseWatch::Link
{
    QPointer<QObject> pFilter;
};

CMouseWatch::CMouseWatch() = default;

CMouseWatch::~CMouseWatch()
{
    Stop();
}

BOOL CMouseWatch::Watch(CWnd* pWnd, Handler onLButtonDown, Handler onMouseMove)
{
    Stop();
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return FALSE;
    m_pLink = std::make_unique<Link>();
    m_pLink->pFilter = new QxMouseFilter(pWidget, std::move(onLButtonDown), std::move(onMouseMove));
    return TRUE;
}

void CMouseWatch::Stop()
{
    // The filter is the widget's child and goes with it; the guarded
    // pointer tells whether it is still there.
    if (m_pLink && m_pLink->pFilter)
        delete m_pLink->pFilter.data();
    m_pLink.reset();
}
