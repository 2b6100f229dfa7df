#include "platform/StatusTip.h"

#include "platform/WndQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStatusTipEvent>
#include <QWidget>

namespace {

// Passes the status texts of a floating window on to the frame window.
class QxStatusTipForwarder : public QObject
{
public:
    QxStatusTipForwarder(QWidget* pFrom, QWidget* pFrame) : QObject(pFrom), m_pFrame(pFrame) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::StatusTip && pWatched == parent() && m_pFrame) {
            QStatusTipEvent copy(static_cast<QStatusTipEvent*>(pEvent)->tip());
            QCoreApplication::sendEvent(m_pFrame, &copy);
            return true;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QPointer<QWidget> m_pFrame;
};

} // namespace

void QxSetStatusTip(CWnd* pControl, LPCTSTR lpszText)
{
    if (pControl && pControl->GetWidget())
        pControl->GetWidget()->setStatusTip(QxToQString(lpszText));
}

CString QxGetStatusTip(const CWnd* pControl)
{
    return pControl && pControl->GetWidget() ? QxFromQString(pControl->GetWidget()->statusTip()) : CString();
}

void QxForwardStatusTips(CWnd* pFrom, CWnd* pFrame)
{
    QWidget* pFromWidget = pFrom ? pFrom->GetWidget() : nullptr;
    QWidget* pFrameWidget = pFrame ? pFrame->GetWidget() : nullptr;
    if (!pFromWidget || !pFrameWidget)
        return;
    pFromWidget->installEventFilter(new QxStatusTipForwarder(pFromWidget, pFrameWidget));
}
