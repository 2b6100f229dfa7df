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
    if (m_strName.IsEmpty()) {
        AfxMessageBox("Name is blank.", MB_OK);
        return;
    }
    if (m_bPage && m_strName.Find(' ') >= 0) {
        AfxMessageBox("A space is not allowed in the name.", MB_OK);
        return;
    }
    // A page's name becomes its id and its links' target: a folder mark
    // or a step up a folder has no place there.
    if (m_bPage && (m_strName.Find('/') >= 0 || m_strName.Find('\\') >= 0 || m_strName.Find("..") >= 0)) {
        AfxMessageBox("A page name cannot contain \"/\", \"\\\" or \"..\".", MB_OK);
        return;
    }
    if (m_pDoc) {
        for (int i = 0; i < m_pDoc->GetSceneCount(); ++i) {
            CString name;
            m_pDoc->GetScene(i)->GetName(name);
            if (name == m_strName) {
                AfxMessageBox("Name already used.", MB_OK);
                return;
            }
        }
    }
    EndDialog(IDOK);
}
