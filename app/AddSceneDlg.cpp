#include "app/AddSceneDlg.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/MessageBox.h"

CAddScene::CAddScene(BOOL bPage, CWnd* pParentWnd, CZivDoc* pDoc)
    : CDialog(IDD, pParentWnd), m_bPage(bPage), m_pDoc(pDoc ? pDoc : QxGetDocument())
{
}

void CAddScene::BuildControls()
{
    SetTemplate("Add Scene", 186, 54);
    AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_NAME, 40, 7, 139, 14);
    AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
}

void CAddScene::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

BOOL CAddScene::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bPage)
        SetWindowText("New Page");
    return TRUE;
}

void CAddScene::OnOK()
{
    GetDlgItemText(IDC_NAME, m_strName);
    const CString refusal = QxSceneNameRefusal(m_strName, m_bPage, m_pDoc, nullptr);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
