// For platform code only: a Qt mouse event as the window messages give it,
// the flags of its buttons and keys (MK_LBUTTON, MK_RBUTTON, MK_SHIFT,
// MK_CONTROL) and its point in the widget's coordinates.
#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

#include <QMouseEvent>

inline UINT QxMouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT nFlags = 0;
    if (buttons & Qt::LeftButton)
        nFlags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        nFlags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        nFlags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        nFlags |= MK_CONTROL;
    return nFlags;
}

inline UINT QxMouseFlags(const QMouseEvent* pEvent)
{
    return QxMouseFlags(pEvent->buttons(), pEvent->modifiers());
}

inline CPoint QxMousePoint(const QMouseEvent* pEvent)
{
    const QPoint p = pEvent->position().toPoint();
    return CPoint(p.x(), p.y());
}
