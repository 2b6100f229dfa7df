// How the component row tests answer what a row opens and commits: the
// colour picker, and the text a typed row committed in the properties panel.
#pragma once

#include "app/MainFrame.h"
#include "panels/FillDlg.h"
#include "panels/FillPage.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyList.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

namespace qxtest {

// The colour picker answered with red 10, green 20, blue 30 (and, where the
// picker has one, a transparency of 100) and the button, OK or Cancel.
inline void DrivePicker(CDialog& d, UINT nButton)
{
    auto* pPicker = dynamic_cast<CFillDlg*>(&d);
    ASSERT_NE(nullptr, pPicker);
    CWnd* pPage = pPicker->GetFieldsPage();
    pPage->GetDlgItem(CFillPage::IDC_RED)->SetWindowText("10");
    pPage->GetDlgItem(CFillPage::IDC_GREEN)->SetWindowText("20");
    pPage->GetDlgItem(CFillPage::IDC_BLUE)->SetWindowText("30");
    if (CWnd* pTransparency = pPage->GetDlgItem(CFillPage::IDC_TRANSPARENCY))
        pTransparency->SetWindowText("100");
    d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
}

// The panel (opened with Objects > Properties when it is not open) holds
// the text as its edited row committed it.
inline void CommitRowText(CMainFrame& frame, const char* text)
{
    if (!frame.m_pPropertiesDlg) {
        frame.SendMessage(WM_COMMAND, 32952, 0);
        PumpEvents();
    }
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(frame.m_pPropertiesDlg);
    ASSERT_NE(nullptr, pPanel);
    CPropertyList* pList = pPanel->GetEditedList();
    ASSERT_NE(nullptr, pList);
    pList->m_LastText = text;
}

} // namespace qxtest
