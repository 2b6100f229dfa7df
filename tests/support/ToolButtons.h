// The mouse on a tool-palette button as a user works it: pressed at a client
// point and released after a while (0: at once), then the posted commands
// delivered.
#pragma once

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "platform/Wnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

namespace qxtest {

inline void PressToolButton(CWnd* pButton, QPoint at, int nHoldMs)
{
    QWidget* pWidget = pButton ? pButton->GetWidget() : nullptr;
    if (!pWidget)
        return;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(pWidget->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    if (nHoldMs > 0) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < nHoldMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(pWidget->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A short click away from the drawer mark.
inline void ClickToolButton(CWnd* pButton)
{
    PressToolButton(pButton, QPoint(3, 3), 0);
}

// The palette of the window's skill level, made as the main window makes it.
inline CToolsDlgBase* OpenSkillPalette(CMainFrame* pFrame)
{
    pFrame->CreateToolPalette();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    for (CToolsDlgBase* p : {pFrame->m_pToolsZ, pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM,
                             pFrame->m_pToolsJ})
        if (p)
            return p;
    return nullptr;
}

} // namespace qxtest
