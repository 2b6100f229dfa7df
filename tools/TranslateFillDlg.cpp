/*
 * Lays the dialog out in code and moves two distances and their unit labels between members and
 * controls through DoDataExchange, which runs in both directions.
 */
#include "tools/TranslateFillDlg.h"

// One unit string serves both directions; the edit fields that show it are read-only.
CTranslateFillDlg::CTranslateFillDlg(const CString& unit, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strUnitHorizontal(unit), m_strUnitVertical(unit)
{
}

void CTranslateFillDlg::BuildControls()
{
    SetTemplate("Translate Fill", 259, 50);
    AddButton("OK", IDOK, 204, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 204, 24, 50, 14);
    AddStatic("Translate horizontally", IDC_STATIC, 6, 10, 76, 8);
    AddEdit(IDC_HORIZONTAL, 84, 7, 40, 14);
    AddEdit(IDC_UNIT_HORIZONTAL, 128, 10, 74, 14, ES_AUTOHSCROLL | ES_READONLY);
    AddStatic("Translate vertically", IDC_STATIC, 6, 28, 76, 8);
    AddEdit(IDC_VERTICAL, 84, 25, 40, 14);
    AddEdit(IDC_UNIT_VERTICAL, 128, 28, 75, 14, ES_AUTOHSCROLL | ES_READONLY);
}

BOOL CTranslateFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CTranslateFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_UNIT_HORIZONTAL), m_strUnitHorizontal);
    DDX_Text(pDX, static_cast<int>(IDC_UNIT_VERTICAL), m_strUnitVertical);
    DDX_Text(pDX, static_cast<int>(IDC_HORIZONTAL), m_fHorizontal);
    // Each range check directly follows the exchange of its own field, because a failed check
    // returns the focus to the control exchanged last. 2000 passes, 2000.5 is refused.
    DDV_MinMaxFloat(pDX, m_fHorizontal, -2000.0f, 2000.0f);
    DDX_Text(pDX, static_cast<int>(IDC_VERTICAL), m_fVertical);
    DDV_MinMaxFloat(pDX, m_fVertical, -2000.0f, 2000.0f);
}
