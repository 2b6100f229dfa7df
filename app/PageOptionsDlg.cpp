#include "app/PageOptionsDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/MessageBox.h"

void CPageOptions::BuildControls()
{
    SetTemplate("Page Properties", 161, 77);
    AddStatic("Color theme", IDC_STATIC, 7, 8, 46, 8);
    CComboBox* pThemes = AddComboBox(IDC_THEME, 57, 7, 48, 89);
    for (const char* theme : {"a", "b", "c", "d", "e"})
        pThemes->AddString(theme);
    AddButton("Style like a dialog popup", IDC_DIALOG_STYLE, 7, 24, 94, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 50, 56, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 104, 56, 50, 14);
}

void CPageOptions::OnThemeChosen()
{
    auto* pThemes = static_cast<CComboBox*>(GetDlgItem(IDC_THEME));
    if (pThemes && pThemes->GetCurSel() >= 0)
        pThemes->GetLBText(pThemes->GetCurSel(), m_strTheme);
}

BOOL CPageOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The first theme that begins with the page's; none when nothing does.
    if (auto* pThemes = static_cast<CComboBox*>(GetDlgItem(IDC_THEME))) {
        pThemes->SetCurSel(-1);
        for (int i = 0; i < pThemes->GetCount() && !m_strTheme.IsEmpty(); ++i) {
            CString text;
            pThemes->GetLBText(i, text);
            if (text.Find(m_strTheme) == 0) {
                pThemes->SetCurSel(i);
                break;
            }
        }
    }
    return TRUE;
}

void CPageOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DIALOG_STYLE, m_nDialogStyle);
}

void QxEditPageOptions(CZivDoc* pDoc)
{
    if (!pDoc || QxMainWindow().bPlaying)
        return;
    CMainFrame* pFrame = pDoc->CommandFrame();
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    CScene* pPage = nullptr;
    for (int i = 0; i < pDoc->GetSceneCount() && !pPage; ++i)
        if (pDoc->IsSceneSelected(i))
            pPage = pDoc->GetScene(i);
    if (!pPage) {
        AfxMessageBox("No page has been selected", MB_OK);
        return;
    }
    CPageOptions dialog(pPage->m_strTheme, pPage->m_bDialog, pFrame);
    if (dialog.DoModal() != IDOK)
        return;
    pPage->m_strTheme = dialog.m_strTheme;
    pPage->m_bDialog = dialog.m_nDialogStyle;
    pDoc->SetModifiedFlag(TRUE);
}
