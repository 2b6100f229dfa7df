#include "effects/dialogs/BevelSettingsDlg.h"

#include "platform/Controls.h"

#include <cstdlib>

namespace {

// The number an entry of a list shows; 0 for a list showing nothing.
int ShownNumber(const CComboBox* pList)
{
    const int nSel = pList ? pList->GetCurSel() : CB_ERR;
    if (nSel < 0)
        return 0;
    CString text;
    pList->GetLBText(nSel, text);
    return std::atoi(text);
}

// Selects the first entry that begins with the value's decimal text.
void SelectByPrefix(CComboBox* pList, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    if (pList->SelectString(-1, text) == CB_ERR)
        pList->SetCurSel(-1);
}

} // namespace

CBevelSettings::CBevelSettings(int nAngle, int nThickness, CWnd* pParent)
    : CDialog(IDD, pParent), m_nAngle(nAngle), m_nThickness(nThickness)
{
}

void CBevelSettings::BuildControls()
{
    SetTemplate("Bevel Settings", 160, 62);
    AddStatic("Bevel angle", IDC_STATIC, 7, 9, 60, 8);
    m_pAngles = AddComboBox(IDC_ANGLE, 70, 7, 30, 90);
    AddStatic("Bevel thickness", IDC_STATIC, 7, 27, 60, 8);
    m_pThicknesses = AddComboBox(IDC_THICKNESS, 70, 25, 30, 80);
    AddButton("OK", IDOK, 103, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 103, 25, 50, 14);
}

BOOL CBevelSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* angle : {"30", "35", "40", "45", "50", "55", "60"})
        m_pAngles->AddString(angle);
    for (const char* thickness : {"0", "1", "2", "3", "4", "5"})
        m_pThicknesses->AddString(thickness);
    SelectByPrefix(m_pAngles, m_nAngle);
    SelectByPrefix(m_pThicknesses, m_nThickness);
    return TRUE;
}

void CBevelSettings::OnOK()
{
    m_nAngle = ShownNumber(m_pAngles);
    m_nThickness = ShownNumber(m_pThicknesses);
    CDialog::OnOK();
}
