/*
 * Edits the gap between key frames, held as a whole tween count whatever unit is on show.
 * FormatTweens turns the count into text and ParseTweens turns text back, both at the rate
 * FrameRate gives. Typed text reaches the count only through TakeTypedValue, on a unit change or
 * OK, while a pick from the list sets it directly. The same class also serves as the nested
 * defaults dialog.
 */
#include "panels/FrameDurationDlg.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// The counts the value box offers, in list order.
constexpr int kPresets[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                            15, 16, 17, 18, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 160};

} // namespace

CFrameDurationDlg::CFrameDurationDlg(UINT nIDTemplate, int nTweens, int nUnit, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nTweens(nTweens < 0 ? 0 : nTweens), m_nUnit(nUnit == 1 ? 1 : 0)
{
    MapNotify(CBN_SELCHANGE, IDC_UNIT, &CFrameDurationDlg::OnUnitChange);
    MapNotify(CBN_SELCHANGE, IDC_VALUE, &CFrameDurationDlg::OnValueChange);
    MapCommand(IDC_DEFAULTS, &CFrameDurationDlg::OnDefaultSettings);
    MapCommand(IDC_HELP, &CFrameDurationDlg::OnHelp);
}

int CFrameDurationDlg::FrameRate() const
{
    const CZivDoc* pDoc = QxGetDocument();
    // The fallback of 12 also keeps the rate above zero for the division in FormatTweens.
    return pDoc && pDoc->m_nFrameRate > 0 ? pDoc->m_nFrameRate : 12;
}

CString CFrameDurationDlg::FormatTweens(int nTweens, int nUnit, int nFrameRate)
{
    CString text;
    if (nUnit != 1 || nFrameRate <= 0) {
        text.Format("%d", nTweens);
        return text;
    }
    // n tweens span n + 1 frame steps, so at 12 frames a second 11 tweens show as 1.000 and 0
    // tweens as 0.083. The width of 8 pads short numbers with blanks, which TrimLeft removes.
    text.Format("%#8.3f", static_cast<double>(nTweens + 1) / nFrameRate);
    text.TrimLeft();
    return text;
}

int CFrameDurationDlg::ParseTweens(const CString& text, int nUnit, int nFrameRate, int nPrevious)
{
    const std::string s(text.GetString());
    int nPoints = 0;
    for (char c : s) {
        // Only the first point in seconds is skipped; a second one, a sign or a blank falls
        // through to the digit test and keeps the previous count.
        if (c == '.' && nUnit == 1 && ++nPoints == 1)
            continue;
        if (c < '0' || c > '9')
            return nPrevious;
    }
    if (s.empty())
        return 0;
    if (nUnit != 1) {
        // A count beyond what the box can mean stays where it was.
        const long long n = std::strtoll(s.c_str(), nullptr, 10);
        return n > 1000000 ? nPrevious : static_cast<int>(n);
    }
    const double t = std::strtod(s.c_str(), nullptr);
    // Rounds to whole frame steps, then takes one off: 1.5 s at 12 gives 18 steps and 17 tweens.
    // Rounding also recovers a count from its three-decimal text: 0.083 gives 0.996, so 1 step and
    // 0 tweens.
    const double n = std::floor(nFrameRate * t + 0.5) - 1.0;
    // Tested before the cast, since converting a double too large for int is undefined.
    if (n > 1000000.0)
        return nPrevious;
    return n < 0.0 ? 0 : static_cast<int>(n);
}

void CFrameDurationDlg::BuildControls()
{
    const BOOL bDefault = GetTemplateID() == IDD_DEFAULT;
    SetTemplate(bDefault ? "Default Settings" : "Between This Key Frame and Next", 186, 76);
    AddComboBox(IDC_VALUE, 7, 10, 70, 120, CBS_DROPDOWN | WS_VSCROLL);
    AddComboBox(IDC_UNIT, 84, 10, 50, 60);
    // The defaults dialog leaves this button out, so it cannot open another copy of itself.
    if (!bDefault) {
        AddButton("Default Settings...", IDC_DEFAULTS, 7, 32, 90, 14);
        if (CButton* pHelp = AddButton("help", IDC_HELP, 7, 55, 16, 14))
            pHelp->SetTip(AfxLoadStringOr(2793, "Help"));
    }
    AddButton("OK", IDOK, 74, 55, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 55, 50, 14);
}

BOOL CFrameDurationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pUnit = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT))) {
        // The list position is the unit number, so "tweens" must stay first and "sec" second.
        pUnit->AddString(AfxLoadStringOr(2884, "tweens"));
        pUnit->AddString(AfxLoadStringOr(2885, "sec"));
        pUnit->SetCurSel(m_nUnit);
    }
    FillValueList();
    ShowValue();
    return TRUE;
}

void CFrameDurationDlg::FillValueList()
{
    auto* pValue = dynamic_cast<CComboBox*>(GetDlgItem(IDC_VALUE));
    if (!pValue)
        return;
    pValue->ResetContent();
    // Entries keep the order of kPresets, because OnValueChange uses the list position as an index
    // into it.
    for (int n : kPresets)
        pValue->AddString(FormatTweens(n, m_nUnit, FrameRate()));
}

void CFrameDurationDlg::ShowValue()
{
    if (CWnd* pValue = GetDlgItem(IDC_VALUE))
        pValue->SetWindowText(FormatTweens(m_nTweens, m_nUnit, FrameRate()));
}

void CFrameDurationDlg::TakeTypedValue()
{
    CString text;
    if (CWnd* pValue = GetDlgItem(IDC_VALUE))
        pValue->GetWindowText(text);
    m_nTweens = ParseTweens(text, m_nUnit, FrameRate(), m_nTweens);
    // Showing the count again replaces what was typed with what was understood: at 12 frames a
    // second, 1.04 s becomes 11 tweens and reads 1.000.
    ShowValue();
}

void CFrameDurationDlg::OnUnitChange()
{
    // The value typed so far counts in the unit it was typed in.
    TakeTypedValue();
    // The unit changes only after the text was parsed. With 1.000 s at 12 the count is already 11
    // here; read as tweens, the point would have made the text invalid.
    if (auto* pUnit = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT)))
        m_nUnit = pUnit->GetCurSel() == 1 ? 1 : 0;
    FillValueList();
    ShowValue();
}

void CFrameDurationDlg::OnValueChange()
{
    auto* pValue = dynamic_cast<CComboBox*>(GetDlgItem(IDC_VALUE));
    const int nSel = pValue ? pValue->GetCurSel() : -1;
    // Taking the count from the table avoids parsing rounded text; with nothing selected the count
    // stays.
    if (nSel >= 0 && nSel < static_cast<int>(std::size(kPresets)))
        m_nTweens = kPresets[nSel];
    ShowValue();
}

void CFrameDurationDlg::OnDefaultSettings()
{
    CZivDoc* pDoc = QxGetDocument();
    if (!pDoc)
        return;
    // Starts from the document's default count and the program's unit, not from the values being
    // edited here, which stay as they are afterwards.
    CFrameDurationDlg dialog(IDD_DEFAULT, pDoc->m_nDefaultTweens, QxApp().nTweenUnit, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The count goes to the document and both application objects, the unit to the application
    // objects only; Cancel has already returned with nothing changed.
    pDoc->m_nDefaultTweens = dialog.m_nTweens;
    QxApp().nDefaultTweens = dialog.m_nTweens;
    QxApp().nTweenUnit = dialog.m_nUnit;
    if (CZivApp* pApp = QxGetZivApp()) {
        pApp->nDefaultTweens = dialog.m_nTweens;
        pApp->nTweenUnit = dialog.m_nUnit;
    }
    pDoc->SetModifiedFlag(TRUE);
}

void CFrameDurationDlg::OnHelp()
{
    CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CFrameDurationDlg::OnOK()
{
    // The text must be taken before the base call closes the dialog, since callers read m_nTweens
    // afterwards.
    TakeTypedValue();
    CDialog::OnOK();
}
