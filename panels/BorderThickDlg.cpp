/*
 * Offers the border width as a list whose entry index is the width itself, so the exchange needs
 * no conversion. The entries are added before the base initialisation, which makes the initial
 * selection, and a choice past "20" is refused on OK.
 */
#include "panels/BorderThickDlg.h"

#include "platform/Controls.h"
#include "platform/MessageBox.h"

CBorderThickDlg::CBorderThickDlg(int nWidth, CWnd* pParent) : CDialog(IDD, pParent), m_nWidth(nWidth) {}

void CBorderThickDlg::BuildControls()
{
    SetTemplate("Line Thickness", 150, 44);
    AddButton("OK", IDOK, 95, 4, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 95, 22, 50, 14);
    AddStatic("Thickness", IDC_STATIC, 6, 6, 36, 8);
    AddComboBox(IDC_WIDTH, 42, 4, 28, 164);
}

BOOL CBorderThickDlg::OnInitDialog()
{
    if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WIDTH))) {
        // Text and index must stay equal: "7" is entry 7 and gives m_nWidth 7.
        for (int n = 0; n <= 20; ++n) {
            CString text;
            text.Format("%d", n);
            pCombo->AddString(text);
        }
        for (int n = 21; n < kEntryCount; ++n)
            pCombo->AddString("");
    }
    return CDialog::OnInitDialog();
}

void CBorderThickDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_WIDTH, m_nWidth);
    // The empty entries after "20" name no thickness.
    if (pDX->m_bSaveAndValidate && m_nWidth > 20) {
        // Fail abandons the exchange, so the dialog stays open for another choice.
        AfxMessageBox("Choose a thickness from 0 to 20.", MB_OK);
        pDX->Fail();
    }
}
