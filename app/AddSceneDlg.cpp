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

CString QxSceneNameRefusal(const CString& name, BOOL bPage, const CZivDoc* pDoc, const CScene* pSelf)
{
    if (name.IsEmpty())
        return "Name is blank.";
    if (bPage && name.Find(' ') >= 0)
        return "A space is not allowed in the name.";
    // A page's name becomes its id and its links' target: a folder mark
    // or a step up a folder has no place there.
    if (bPage && (name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find("..") >= 0))
        return "A page name cannot contain \"/\", \"\\\" or \"..\".";
    if (pDoc) {
        for (int i = 0; i < pDoc->GetSceneCount(); ++i) {
            const CScene* pScene = pDoc->GetScene(i);
            if (pScene && pScene != pSelf && pScene->GetSceneName() == name)
                return "Name already used.";
        }
    }
    return CString();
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
