// The Export for Web pop-up of the lists bar, as the author uses it: the
// bar's button pressed and an entry (or an entry of a sub-menu) chosen.
#pragma once

#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "platform/IdleUpdate.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

namespace qxtest {

inline constexpr UINT kExportForWebButton = 632;

// False when the button is missing or disabled, or the entry is missing or
// disabled.
inline bool ChooseExportForWebEntry(CMainFrame* pFrame, UINT nID)
{
    CWnd* pBar = pFrame->GetDockingBar(BarIds::kListsBarA);
    if (!pBar)
        pBar = pFrame->GetDockingBar(BarIds::kListsBarW);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pButton = FindBarButton(pBar, kExportForWebButton);
    if (!pButton || !pButton->isEnabled())
        return false;
    return ChooseInPopup(pButton, nID).bChosen;
}

} // namespace qxtest
