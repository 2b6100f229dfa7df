/*
 * Ties a window to the event dispatcher of the application's thread. Each call adds a connection,
 * so asking twice for one window sends the message twice.
 */
#include "platform/IdleUpdate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void QxEnableIdleUpdates(CWnd* pWnd)
{
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()
                                                                                   ? QCoreApplication::instance()->thread()
                                                                                   : nullptr);
    if (!pWidget || !pDispatcher)
        return;
    QPointer<QWidget> pGuard(pWidget);
    // A handler that runs its own event loop would bring the signal again; the flag, shared with
    // the lambda, drops those nested rounds.
    auto bBusy = std::make_shared<bool>(false);
    // The connection goes with the widget.
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pWidget, [pGuard, bBusy] {
        if (!pGuard || *bBusy)
            return;
        // Looked up anew each time rather than keeping pWnd, whose object may be gone.
        CWnd* pTarget = CWnd::FromWidget(pGuard);
        if (!pTarget)
            return;
        *bBusy = true;
        pTarget->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        *bBusy = false;
    });
}
