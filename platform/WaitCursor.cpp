/*
 * Pushes a wait cursor on Qt's override stack while an object lives, and passes pointer position
 * calls to QCursor.
 */
#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor() : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_bShown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    // Pops only if the constructor pushed, so nested objects stay balanced on the stack.
    if (m_bShown)
        QGuiApplication::restoreOverrideCursor();
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    const QPoint at = QCursor::pos();
    lpPoint->x = at.x();
    lpPoint->y = at.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}
