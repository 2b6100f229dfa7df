/*
 * Shows a message with a check box. BuildControls lays out the controls with an empty message, and
 * OnInitDialog fills in the constructor's strings. m_bDontShowAgain sets the box at the start and
 * then follows its clicks.
 */
#include "common/InfoAskAgain.h"

IMPLEMENT_DYNAMIC(CInfoAskAgain, CDialog)

CInfoAskAgain::CInfoAskAgain(LPCTSTR lpszCaption, LPCTSTR lpszText, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strText(lpszText), m_strCaption(lpszCaption)
{
    MapCommand(IDC_DONT_SHOW, &CInfoAskAgain::OnDontShowAgain);
}

void CInfoAskAgain::BuildControls()
{
    SetTemplate("", 230, 98);
    AddStatic("", IDC_MESSAGE, 10, 10, 210, 56);
    AddButton("Don't show again", IDC_DONT_SHOW, 10, 76, 110, 12, BS_AUTOCHECKBOX);
    AddButton("Close", IDCANCEL, 170, 74, 50, 14, BS_DEFPUSHBUTTON);
}

void CInfoAskAgain::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The box starts from the member, so the two agree before the first click; OnDontShowAgain
    // only flips and relies on that.
    int nCheck = m_bDontShowAgain ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(pDX, IDC_DONT_SHOW, nCheck);
    if (pDX->m_bSaveAndValidate)
        m_bDontShowAgain = nCheck == BST_CHECKED;
}

BOOL CInfoAskAgain::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_MESSAGE, m_strText);
    return TRUE;
}

void CInfoAskAgain::OnDontShowAgain()
{
    // Close is Cancel, which takes nothing from the controls: the member
    // follows the check box click by click.
    m_bDontShowAgain = !m_bDontShowAgain;
}
