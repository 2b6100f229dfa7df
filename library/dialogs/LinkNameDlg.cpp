#include "library/dialogs/LinkNameDlg.h"

IMPLEMENT_DYNAMIC(CLinkNameDlg, CDialog)

CLinkNameDlg::CLinkNameDlg(const CString& name, CWnd* pParentWnd) : CDialog(IDD, pParentWnd), m_strName(name) {}

void CLinkNameDlg::BuildControls()
{
    SetTemplate("Symbol Linkage ID", 143, 45);
    AddEdit(IDC_NAME, 7, 7, 129, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 31, 26, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 86, 26, 50, 14);
}

void CLinkNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}
