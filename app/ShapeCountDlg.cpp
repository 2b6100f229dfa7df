/*
 * Lays out a label, a list of counts and OK/Cancel; the choice travels through m_nIndex as a
 * position in the list, not as the count itself.
 */
#include "app/ShapeCountDlg.h"

#include "platform/Controls.h"

CShapeCountDlg::CShapeCountDlg(UINT nIDTemplate, LPCTSTR lpszCaption, LPCTSTR lpszLabel, int nFirst, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_strCaption(lpszCaption), m_strLabel(lpszLabel), m_nFirst(nFirst)
{
}

void CShapeCountDlg::BuildControls()
{
    SetTemplate(m_strCaption, 160, 62);
    AddStatic(m_strLabel, IDC_STATIC, 7, 9, 100, 8);
    AddComboBox(IDC_COUNT, 110, 7, 40, 120);
    AddButton("OK", IDOK, 46, 40, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 102, 40, 50, 14);
}

// The list is filled before the base call, whose data exchange selects entry m_nIndex. With
// m_nFirst 5, index 2 selects 7.
BOOL CShapeCountDlg::OnInitDialog()
{
    if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COUNT))) {
        for (int n = m_nFirst; n <= 20; ++n) {
            CString text;
            text.Format("%d", n);
            pCombo->AddString(text);
        }
    }
    return CDialog::OnInitDialog();
}

void CShapeCountDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_COUNT, m_nIndex);
}
