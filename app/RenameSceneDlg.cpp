/*
 * Lays out the dialog, moves the name between the edit box and m_strName, and on OK holds back a
 * name that QxSceneNameRefusal objects to when CheckAsPage has set a page.
 */
#include "app/RenameSceneDlg.h"

#include "model/Scene.h"
#include "platform/MessageBox.h"

void CRenameScene::BuildControls()
{
    SetTemplate("Rename Scene", 186, 54);
    AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_NAME, 40, 7, 139, 14);
    AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
}

void CRenameScene::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

void CRenameScene::OnOK()
{
    if (m_pPage) {
        CString name;
        // Read straight from the box, since m_strName gets the new name only in the exchange that
        // CDialog::OnOK runs.
        GetDlgItemText(IDC_NAME, name);
        const CString refusal = QxSceneNameRefusal(name, TRUE, m_pPageProject, m_pPage);
        if (!refusal.IsEmpty()) {
            AfxMessageBox(refusal, MB_OK);
            return;
        }
    }
    CDialog::OnOK();
}
