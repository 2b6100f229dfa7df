#include "text/dialogs/TextFieldLeadingDlg.h"

IMPLEMENT_DYNAMIC(CTextFieldLeadingDlg, CDialog)

CTextFieldLeadingDlg::CTextFieldLeadingDlg(int leading, CWnd* pParent)
    : CDialog(IDD, pParent), m_Leading(leading), m_LeadingIndex(leading / 2)
{
}

void CTextFieldLeadingDlg::BuildControls()
{
    SetTemplate("Dynamic Text Leading", 125, 44);
    CComboBox* pList = AddComboBox(IDC_LEADING, 7, 7, 50, 80);
    for (const char* item : {"0", "2", "4", "6", "8", "10"})
        pList->AddString(item);
    AddButton("OK", IDOK, 68, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 68, 24, 50, 14);
}

void CTextFieldLeadingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_LEADING, m_LeadingIndex);
}

void CTextFieldLeadingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_LeadingIndex >= 0)
        m_Leading = m_LeadingIndex * 2;
    EndDialog(IDOK);
}
