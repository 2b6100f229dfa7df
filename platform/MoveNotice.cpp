/*
 * An event filter on a window's widget turns changes of its client corner into WM_MOVE.
 * QxTellMoves attaches it once; at each Move or Show event it compares the corner with the last
 * one told and sends only a difference.
 */
#include "platform/MoveNotice.h"

#include "platform/WndQt.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>


namespace {

constexpr const char* kTelling = "qxTellsMoves";

// Sends WM_MOVE when the client area's corner lands somewhere new.
class QxMoveNotice : public QObject
{
public:
    explicit QxMoveNotice(QWidget* pWidget) : QObject(pWidget), m_told(pWidget->mapToGlobal(QPoint(0, 0)))
    {
        pWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pObject == parent() && (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Show)) {
            auto* pWidget = static_cast<QWidget*>(pObject);
            const QPoint corner = pWidget->mapToGlobal(QPoint(0, 0));
            if (!pWidget->isMinimized() && corner != m_told) {
                // Stored before sending, so a move made inside the WM_MOVE handler is compared
                // with this corner.
                m_told = corner;
                if (CWnd* pWnd = CWnd::FromWidget(pWidget))
                    pWnd->SendMessage(WM_MOVE, 0,
                                      static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<short>(corner.x())),
                                                                   static_cast<WORD>(static_cast<short>(corner.y())))));
            }
        }
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    QPoint m_told;
};

} // namespace

BOOL QxTellMoves(CWnd* pWnd)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!pWidget)
        return FALSE;
    // The mark on the widget keeps a repeated call from adding a second filter, which would send
    // each move twice.
    if (!pWidget->property(kTelling).toBool()) {
        pWidget->setProperty(kTelling, true);
        new QxMoveNotice(pWidget);
    }
    return TRUE;
}
