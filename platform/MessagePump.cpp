/*
 * Runs Qt's pending events on request, keeping a per-thread depth of such calls.
 */
#include "platform/MessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// A count, so that a nested pump's end leaves the outer one still reported.
thread_local int t_nPumping = 0;

} // namespace

BOOL QxPumpWaitingMessages()
{
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return FALSE;
    struct Depth
    {
        Depth() { ++t_nPumping; }
        ~Depth() { --t_nPumping; }
    } depth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return QCoreApplication::closingDown() ? FALSE : TRUE;
}

BOOL QxIsPumpingMessages()
{
    return t_nPumping > 0 ? TRUE : FALSE;
}
