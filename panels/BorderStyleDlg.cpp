/*
 * Lets the user pick a taper style and a widest width by list index. The lists are filled before
 * the base initialisation, which selects the entries from the two members through DoDataExchange;
 * the same exchange reads them back and checks them on OK. The taper style also decides whether
 * the width list is enabled, at the start and after each change.
 */
#include "panels/BorderStyleDlg.h"

#include "platform/Controls.h"
#include "platform/MessageBox.h"

#include <string>

CBorderStyleDlg::CBorderStyleDlg(int nTaper, int nWidestIndex, CWnd* pParent)
    : CDialog(IDD, pParent), m_nTaper(nTaper), m_nWidestIndex(nWidestIndex)
{
    MapNotify(CBN_SELCHANGE, IDC_TAPER, &CBorderStyleDlg::OnTaperChanged);
}

void CBorderStyleDlg::BuildControls()
{
    SetTemplate("Line Style", 241, 44);
    AddButton("OK", IDOK, 186, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 186, 24, 50, 14);
    AddStatic("Line style", IDC_STATIC, 6, 9, 59, 8);
    AddComboBox(IDC_TAPER, 69, 7, 103, 89);
    AddStatic("Widest line width", IDC_STATIC, 6, 25, 60, 8);
    AddComboBox(IDC_WIDEST, 69, 23, 48, 101);
}

BOOL CBorderStyleDlg::OnInitDialog()
{
    // Index 0 is "2", so a width of 5 is entry 3.
    if (auto* pWidest = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WIDEST)))
        for (int n = 2; n <= 10; ++n)
            pWidest->AddString(std::to_string(n).c_str());
    // The order must match the values of m_nTaper, because the index is stored as the style.
    if (auto* pTaper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TAPER)))
        for (const char* text : {"None", "Tapered both ends", "Tapered end 1", "Tapered end 2"})
            pTaper->AddString(text);
    CDialog::OnInitDialog();
    EnableWidest();
    return TRUE;
}

void CBorderStyleDlg::EnableWidest()
{
    if (CWnd* pWidest = GetDlgItem(IDC_WIDEST))
        pWidest->EnableWindow(m_nTaper != 0);
}

void CBorderStyleDlg::OnTaperChanged()
{
    // Writes the member at once, without waiting for OK, so after a cancel it may differ from what
    // the caller passed.
    if (auto* pTaper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TAPER)))
        m_nTaper = pTaper->GetCurSel();
    EnableWidest();
}

void CBorderStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_TAPER, m_nTaper);
    DDX_CBIndex(pDX, IDC_WIDEST, m_nWidestIndex);
    // A tapered line needs its widest width: a width past the list (above
    // 10) shows no entry and is not taken.
    if (pDX->m_bSaveAndValidate && m_nTaper != 0 && (m_nWidestIndex < 0 || m_nWidestIndex >= kWidestEntries)) {
        // Not reached for style 0, where the index is left unchecked and can be -1.
        AfxMessageBox("Choose the widest line width, 2 to 10.", MB_OK);
        pDX->Fail();
    }
}
