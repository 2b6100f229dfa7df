// The mouse on a tool-palette button as a user works it: pressed at a client
// point and released after a while (0: at once), then the posted commands
// delivered.
#pragma once

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/IdleUpdate.h"
#include "platform/Wnd.h"
#include "support/PopupChoice.h"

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

// A press on a button's drawer mark, which opens its drawer at once (a
// held press elsewhere on the button waits out the hold first).
inline void OpenDrawerByMark(CToolbarBtn* pButton)
{
    if (!pButton)
        return;
    const CRect mark = pButton->GetDrawerMarkRect();
    PressToolButton(pButton, QPoint(mark.left + 2, mark.top + 2), 0);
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

// Chooses nID in the drawer of a button of the skill level's palette, the
// drawer opened as a pop-up menu; false when the palette lacks the button
// or the drawer does not offer the command enabled.
inline bool ChooseInPaletteDrawer(CMainFrame* pFrame, UINT nButton, UINT nID)
{
    QxGetZivApp()->nIconSubmenu = 0;   // drawers as pop-up menus
    CToolsDlgBase* pPalette = OpenSkillPalette(pFrame);
    CToolbarBtn* pButton = pPalette ? pPalette->GetButton(nButton) : nullptr;
    if (!pButton)
        return false;
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    const bool bChosen = ChooseInPopup([&] { OpenDrawerByMark(pButton); }, nID).bChosen;
    PumpEvents();
    return bChosen;
}

} // namespace qxtest
