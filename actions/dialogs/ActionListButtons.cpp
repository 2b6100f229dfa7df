/*
 * Sets up a dialog's buttons by control id and runs popup menus below them. The helpers that look
 * up a control skip it when the dialog lacks it. While a menu is tracked the dialog is its owner,
 * so its menu-popup handler can call QxUpdatePopupEntries before the entries show.
 */
#include "actions/dialogs/ActionListButtons.h"

#include "app/MainFrame.h"
#include "platform/Menu.h"

void QxDecorateListButtons(CDialog* pDialog, CMainFrame* pFrame, const QxListButton* pButtons, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        auto* pButton = dynamic_cast<CButton*>(pDialog->GetDlgItem(pButtons[i].nID));
        if (!pButton)
            continue;
        if (pFrame)
            pButton->SetImage(&pFrame->m_bmpShared3, pButtons[i].nCell, QxListButtonCells::kWidth, &pFrame->m_bmpShared4);
        // Outside the pFrame test, so a button without a main window to take a picture from still
        // gets its tip.
        pButton->SetTip(pButtons[i].pszTip);
    }
}

void QxEnableDlgItem(CDialog* pDialog, UINT nID, BOOL bEnable)
{
    if (CWnd* pItem = pDialog->GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

void QxTrackMenuBelowButton(CDialog* pDialog, UINT nButton, const QxMenuEntry* pEntries, int nCount)
{
    CWnd* pButton = pDialog->GetDlgItem(nButton);
    CMenu menu;
    if (!pButton || !menu.CreatePopupMenu())
        return;
    for (int i = 0; i < nCount; ++i) {
        if (pEntries[i].nID == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING, pEntries[i].nID, pEntries[i].pszText);
    }
    CRect rc;
    pButton->GetWindowRect(&rc);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom, pDialog);
}

void QxUpdatePopupEntries(CWnd* pOwner, CMenu* pPopup)
{
    if (!pOwner || !pPopup)
        return;
    CCmdUI state;
    state.m_pMenu = pPopup;
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        const UINT nID = pPopup->GetMenuItemID(i);
        // GetMenuItemID gives 0 for a separator and -1 for an entry that opens a submenu; neither
        // has a command to update.
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
        state.m_nID = nID;
        state.DoUpdate(pOwner, TRUE);
    }
}
