/*
 * Fills a combo box with one row per scene, so that a row number doubles as a page index, and
 * copies each new selection straight into m_nPage. OK has no copying step of its own: the member
 * already changes while the dialog is open, so a caller has to look at the dialog's result before
 * using it.
 */
#include "html5/dialogs/JQueryGoToPageDlg.h"

#include "model/Scene.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"

CJQueryGoToPageDlg::CJQueryGoToPageDlg(int nPage, const CZivProject* pProject, CWnd* pParent)
    : CDialog(IDD, pParent), m_nPage(nPage), m_pProject(pProject)
{
    MapNotify(CBN_SELCHANGE, IDC_PAGES, &CJQueryGoToPageDlg::OnSelChange);
}

void CJQueryGoToPageDlg::BuildControls()
{
    SetTemplate("Go to Page", 150, 51);
    AddStatic("Go to page ", IDC_STATIC, 10, 11, 39, 8);
    AddComboBox(IDC_PAGES, 53, 9, 85, 30);
    AddButton("OK", IDOK, 35, 32, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 89, 32, 50, 14);
}

BOOL CJQueryGoToPageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pPages = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAGES));
    const int count = m_pProject ? m_pProject->GetSceneCount() : 0;
    for (int i = 0; pPages && i < count; ++i) {
        const CScene* pScene = m_pProject->GetScene(i);
        // A missing scene still takes an empty row; skipping it would shift the index of each
        // later page.
        pPages->AddString(pScene ? pScene->GetSceneName() : CString());
    }
    // An index equal to the count (or beyond) selects nothing.
    if (pPages && m_nPage >= 0 && m_nPage < count)
        pPages->SetCurSel(m_nPage);
    return TRUE;
}

void CJQueryGoToPageDlg::OnSelChange()
{
    auto* pPages = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAGES));
    const int nRow = pPages ? pPages->GetCurSel() : -1;
    if (nRow >= 0)
        m_nPage = nRow;
}
