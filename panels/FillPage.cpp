/*
 * Builds and reads the colour fields of a fill page; the text in each edit box is the value, and
 * the page keeps no copy. A field index picks the edit box, its up-down control and its label
 * alike. AddColorFields must run before InitColorFields, which skips any control that was not
 * created.
 */
#include "panels/FillPage.h"

#include "panels/FillDlg.h"

#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CFillPage, CDialog)

CFillPage::CFillPage(UINT nIDTemplate, CFillDlg* pFillDlg) : CDialog(nIDTemplate, pFillDlg), m_pFillDlg(pFillDlg) {}

CFillPage::~CFillPage() = default;

UINT CFillPage::FieldId(int nField)
{
    // The order fixes the index: red 0, green 1, blue 2, transparency 3. Any other index gives 0,
    // which callers take as no field.
    static constexpr UINT ids[4] = {IDC_RED, IDC_GREEN, IDC_BLUE, IDC_TRANSPARENCY};
    return nField >= 0 && nField < 4 ? ids[nField] : 0;
}

void CFillPage::AddColorFields(int x, int y)
{
    static constexpr UINT spins[4] = {IDC_RED_SPIN, IDC_GREEN_SPIN, IDC_BLUE_SPIN, IDC_TRANSPARENCY_SPIN};
    static const char* const labels[4] = {"Red", "Green", "Blue", "Transparency %"};
    static const char* const tips[4] = {"Red (0 - 255)", "Green (0 - 255)", "Blue (0 - 255)",
                                        "Transparency (0 - 100 %)"};
    for (int i = 0; i < 4; ++i) {
        const int yRow = y + i * 16;
        m_pLabels[i] = AddStatic(labels[i], IDC_STATIC, x, yRow + 3, 50, 8);
        AddEdit(FieldId(i), x + 52, yRow, 34, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER)->SetTip(tips[i]);
        // The up-down control covers the last 10 units of the edit box; MapDialogRect turns dialog
        // units into the pixels Create takes.
        CRect rc(x + 76, yRow, x + 86, yRow + 14);
        MapDialogRect(&rc);
        m_Spins[i].Create(WS_CHILD | WS_VISIBLE, rc, this, spins[i]);
    }
}

void CFillPage::InitColorFields()
{
    for (int i = 0; i < 4; ++i) {
        if (!m_Spins[i].GetSafeHwnd())
            continue;
        m_Spins[i].SetRange(0, i == kTransparency ? 100 : 255);
        m_Spins[i].SetBuddy(GetDlgItem(static_cast<int>(FieldId(i))));
        m_Spins[i].SetPos(GetColorField(i));
    }
}

int CFillPage::GetColorField(int nField) const
{
    const UINT nID = FieldId(nField);
    if (!nID || !GetDlgItem(static_cast<int>(nID)))
        return 0;
    CString text;
    GetDlgItemText(static_cast<int>(nID), text);
    // Empty text gives 0, and nothing is clamped: 300 in the red box comes back as 300.
    return std::atoi(text.GetString());
}

void CFillPage::SetColorField(int nField, int nValue)
{
    const UINT nID = FieldId(nField);
    if (!nID || !GetDlgItem(static_cast<int>(nID)))
        return;
    SetDlgItemText(static_cast<int>(nID), CString(std::to_string(nValue).c_str()));
    // FieldId has already refused an index outside 0 to 3, so this array access stays in range.
    if (m_Spins[nField].GetSafeHwnd())
        m_Spins[nField].SetPos(nValue & 0xFFFF);
}

void CFillPage::ApplyEditedColor(BOOL /*bRefreshCode*/) {}

void CFillPage::HideFieldLabel(int nField)
{
    if (nField >= 0 && nField < 4 && m_pLabels[nField] && m_pLabels[nField]->GetSafeHwnd())
        m_pLabels[nField]->ShowWindow(SW_HIDE);
}
