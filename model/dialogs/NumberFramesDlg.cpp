#include "model/dialogs/NumberFramesDlg.h"

#include <algorithm>
#include <cstdlib>

CNumberFramesDlg::CNumberFramesDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    AddCommandEntry(UDN_DELTAPOS, IDC_SPIN, IDC_SPIN, [this](UINT) { OnSpin(); });
}

void CNumberFramesDlg::BuildControls()
{
    SetTemplate("Number of Frames", 150, 54);
    AddStatic("Frames to add", IDC_STATIC, 10, 10, 50, 8);
    AddEdit(IDC_NUMBER, 62, 7, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    CRect rc(102, 7, 112, 21);
    MapDialogRect(&rc);
    m_spin.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_SPIN);
    AddButton("OK", IDOK, 20, 33, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 80, 33, 50, 14);
}

BOOL CNumberFramesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spin.SetRange(1, 999);
    m_spin.SetBuddy(GetDlgItem(IDC_NUMBER));
    m_spin.SetPos(m_nFrames);
    return TRUE;
}

void CNumberFramesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER, m_nFrames);
    DDV_MinMaxInt(pDX, m_nFrames, 1, 999);
}

// One more or one less than the number in the box, kept within 1 to 999.
void CNumberFramesDlg::OnSpin()
{
    CString text;
    GetDlgItemText(IDC_NUMBER, text);
    const int n = std::clamp(std::atoi(text) + m_spin.GetLastDelta(), 1, 999);
    CString number;
    number.Format("%d", n);
    SetDlgItemText(IDC_NUMBER, number);
}
