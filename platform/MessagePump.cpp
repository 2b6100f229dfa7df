#include "platform/MessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>

BOOL QxPumpWaitingMessages()
{
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return FALSE;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return QCoreApplication::closingDown() ? FALSE : TRUE;
}
