#include "panels/RenameFrameDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Controls.h"

CRenameFrameDlg::CRenameFrameDlg(CKeyFrame* pFrame, CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    if (pFrame)
        m_strName = pFrame->GetUserName();
}

void CRenameFrameDlg::BuildControls()
{
    SetTemplate("Rename", 186, 54);
    AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_NAME, 40, 7, 139, 14, ES_AUTOHSCROLL);
    AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
}

void CRenameFrameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxName);
}

BOOL CRenameFrameDlg::RenameKeyFrame(CKeyFrame* pFrame, CMainFrame* pMainFrame, CWnd* pParentWnd)
{
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!pFrame || !pDoc)
        return FALSE;
    const CString before = pFrame->GetUserName();
    CRenameFrameDlg dlg(pFrame, pParentWnd);
    if (dlg.DoModal() == IDOK)
        pFrame->SetName(dlg.m_strName);
    if (pFrame->GetUserName() == before)
        return FALSE;
    CString text;
    pFrame->GetDisplayName(text, pDoc->GetVisibleFrameNumber(pMainFrame->GetCurrentKeyFrameIndex()) + 1, TRUE, FALSE);
    pMainFrame->SetNavFrameText(text);
    pMainFrame->RefreshKeyFrameViews(TRUE);
    pMainFrame->RefreshMovieOverview(1);
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}
