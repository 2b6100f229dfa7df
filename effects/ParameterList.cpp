#include "effects/ParameterList.h"

#include "common/Numbers.h"
#include "effects/Parameter.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/OwnerDraw.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CParameterList, CBaseParameterList)

namespace {

constexpr int kParameterRowHeight = 16;

// The commands the rows post.
constexpr UINT kParmArrayCmd = 756, kParmColorCmd = 758, kParmFontCmd = 759, kParmNumberCmd = 760, kParmTextCmd = 761,
               kParmTrueCmd = 764, kParmFalseCmd = 765, kParmChoiceCmd = 829, kParmIntegerCmd = 836, kParmGradientCmd = 997,
               kParmZivFileCmd = 1007;

// The number check of a typed value; bInteger checks a whole number and
// writes its bounds as integers.
BOOL ValidateParameterNumber(CParameterRow& row, BOOL bInteger)
{
    const BOOL bValid = bInteger ? IsValidIntegerString(row.m_Value) : IsValidFloatString(row.m_Value);
    if (!bValid) {
        AfxMessageBox(bInteger ? "Value is not an integer. Re-enter." : "Value is not a number. Re-enter.", MB_OK);
        row.m_Value = "0";
        return FALSE;
    }
    CString value = row.m_Value;
    const float v = ParseFloat(value);
    CString maximum, minimum;
    row.m_pParameter->GetMax(maximum);
    row.m_pParameter->GetMin(minimum);
    auto bound = [bInteger](const CString& text) {
        if (!bInteger)
            return text;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(static_cast<float>(std::atof(text))));
        return CString(buffer);
    };
    if (!maximum.IsEmpty() && static_cast<float>(std::atof(maximum)) < v) {
        const CString text = bound(maximum);
        AfxMessageBox(CString("Value cannot be greater than ") + text, MB_OK);
        row.m_Value = text;
        return FALSE;
    }
    if (!minimum.IsEmpty() && static_cast<float>(std::atof(minimum)) > v) {
        const CString text = bound(minimum);
        AfxMessageBox(CString("Value cannot be less than ") + text, MB_OK);
        row.m_Value = text;
        return FALSE;
    }
    return TRUE;
}

// A number kind's value brought into its range before its row is made.
void ClampParameterNumber(CParameter* pParameter)
{
    CString value, minimum, maximum;
    pParameter->GetText(value);
    pParameter->GetMin(minimum);
    pParameter->GetMax(maximum);
    float v = static_cast<float>(std::atof(value));
    if (!minimum.IsEmpty() && static_cast<float>(std::atof(minimum)) > v) {
        pParameter->SetText(minimum);
        v = static_cast<float>(std::atof(minimum));
    }
    if (!maximum.IsEmpty() && static_cast<float>(std::atof(maximum)) < v)
        pParameter->SetText(maximum);
}

} // namespace

// ---------------------------------------------------------------------------
// CParameterRow

CParameterRow::CParameterRow(CWnd* pOwner, CParameter* pParameter, int nRowId, QxParmEditor editor, UINT nCommand)
    : m_pOwner(pOwner), m_pParameter(pParameter), m_nRowId(nRowId), m_editor(editor), m_nCommand(nCommand)
{
    pParameter->GetName(m_Label);
    m_Help = pParameter->GetHelp();
}

CString CParameterRow::GetValueText() const
{
    if (m_editor == QxParmEditor::Choice)
        return m_nChoice >= 0 && m_nChoice < static_cast<int>(m_Choices.size()) ? m_Choices[m_nChoice] : CString();
    return m_Value;
}

BOOL CParameterRow::Validate()
{
    if (m_nCommand == kParmNumberCmd)
        return ValidateParameterNumber(*this, FALSE);
    if (m_nCommand == kParmIntegerCmd)
        return ValidateParameterNumber(*this, TRUE);
    if (dynamic_cast<CHexColorParm*>(m_pParameter) && !IsHtmlColorString(m_Value)) {
        AfxMessageBox("Require a hex number formatted like #CCCCCC or #FFF", MB_OK);
        m_Value = "#000000";
        return FALSE;
    }
    return TRUE;
}

UINT CParameterRow::GetApplyCommand() const
{
    if (m_nCommand == kParmTrueCmd) {
        if (!m_bValueShown)
            return 0;
        return m_nChoice == 0 ? kParmTrueCmd : m_nChoice == 1 ? kParmFalseCmd : 0;
    }
    if (m_nCommand == kParmChoiceCmd)
        return m_bValueShown ? kParmChoiceCmd : 0;
    return m_nCommand;
}

void CParameterRow::Apply() const
{
    const UINT nCommand = GetApplyCommand();
    if (nCommand && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
}

std::unique_ptr<CParameterRow> QxCreateParameterRow(CParameter* pParameter, CWnd* pOwner)
{
    if (!pParameter)
        return nullptr;
    std::unique_ptr<CParameterRow> pRow;
    auto make = [&](int nRowId, QxParmEditor editor, UINT nCommand) {
        pRow = std::make_unique<CParameterRow>(pOwner, pParameter, nRowId, editor, nCommand);
        pParameter->GetText(pRow->m_Value);
    };
    if (pParameter->IsNumber()) {
        ClampParameterNumber(pParameter);
        make(48, QxParmEditor::Line, dynamic_cast<CIntegerParm*>(pParameter) ? kParmIntegerCmd : kParmNumberCmd);
    } else if (pParameter->IsArray()) {
        make(44, QxParmEditor::Line, kParmArrayCmd);
    } else if (pParameter->IsBoolean()) {
        make(dynamic_cast<CBooleanIntParm*>(pParameter) ? 142 : 45, QxParmEditor::Choice, kParmTrueCmd);
        pRow->m_Choices = {"true", "false"};
        pParameter->GetValue(pRow->m_nChoice);
    } else if (pParameter->IsColor()) {
        make(46, QxParmEditor::Button, kParmColorCmd);
    } else if (pParameter->IsFont()) {
        make(47, QxParmEditor::Button, kParmFontCmd);
    } else if (dynamic_cast<CHexColorParm*>(pParameter)) {
        make(49, QxParmEditor::Button, kParmColorCmd);
    } else if (pParameter->IsText()) {
        make(49, QxParmEditor::Line, kParmTextCmd);
    } else if (pParameter->IsChoice()) {
        make(69, QxParmEditor::Choice, kParmChoiceCmd);
        for (int i = 0; i < pParameter->GetItemCount(); ++i)
            if (CCboItem* pItem = pParameter->GetItem(i))
                pRow->m_Choices.push_back(pItem->m_strText);
        pParameter->GetValue(pRow->m_nChoice);
    } else if (pParameter->IsGradient()) {
        make(89, QxParmEditor::Button, kParmGradientCmd);
    } else if (dynamic_cast<CZivFileParm*>(pParameter)) {
        make(90, QxParmEditor::Button, kParmZivFileCmd);
    }
    return pRow;
}

// ---------------------------------------------------------------------------
// CParameterList

CParameterList::CParameterList() = default;
CParameterList::~CParameterList() = default;

void CParameterList::Attach(CWnd* pDialog, std::function<void(CParameterRow*)> onSelect)
{
    m_pDialog = pDialog;
    m_onSelect = std::move(onSelect);
    const CRect none(0, 0, 10, 10);
    m_Edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, none, pDialog, kEditId);
    m_Choice.Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, none, pDialog, kChoiceId);
    m_Ellipsis.Create("...", WS_CHILD | BS_PUSHBUTTON, none, pDialog, kEllipsisId);
}

void CParameterList::AddRow(std::unique_ptr<CParameterRow> pRow)
{
    if (!pRow)
        return;
    m_bFilling = TRUE;
    AddString(pRow->m_Label + ": " + pRow->GetValueText());
    m_bFilling = FALSE;
    m_Rows.push_back(std::move(pRow));
}

void CParameterList::DeleteAllRows()
{
    HideEditors();
    m_bFilling = TRUE;
    ResetContent();
    m_bFilling = FALSE;
    m_Rows.clear();
    m_nLastRow = -1;
}

CParameterRow* CParameterList::GetRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetRowCount() ? m_Rows[static_cast<size_t>(nIndex)].get() : nullptr;
}

int CParameterList::GetCurRow() const
{
    return GetCurSel();
}

void CParameterList::SelectRow(int nIndex)
{
    m_bFilling = TRUE;
    SetCurSel(nIndex);
    m_bFilling = FALSE;
    OnSelectionChanged();
}

void CParameterList::OnSelectionChanged()
{
    if (m_bFilling)
        return;
    const int nIndex = GetCurSel();
    if (m_nEditRow != nIndex)
        EndEditing();
    if (m_onSelect)
        m_onSelect(GetRow(nIndex));
    OpenEditor(nIndex);
}

CRect CParameterList::ValueRect(int nIndex) const
{
    CRect rc;
    GetWindowRect(&rc);
    if (m_pDialog)
        m_pDialog->ScreenToClient(&rc);
    const int x = rc.left + ValueColumnX(rc.Width());
    // Where the row was painted last (the list may have scrolled), else
    // where it stands unscrolled.
    const int nTop = nIndex < static_cast<int>(m_RowTops.size()) && m_RowTops[static_cast<size_t>(nIndex)] >= 0
                         ? m_RowTops[static_cast<size_t>(nIndex)]
                         : nIndex * kParameterRowHeight;
    const int y = rc.top + 1 + nTop;
    return CRect(x, y, rc.right - 2, y + kParameterRowHeight + 2);
}

void CParameterList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct)
        lpMeasureItemStruct->itemHeight = kParameterRowHeight;
}

void CParameterList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    CParameterRow* pRow = GetRow(nIndex);
    if (!pRow)
        return;
    CDC* pDC = lpDrawItemStruct->hDC;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    if (m_RowTops.size() <= static_cast<size_t>(nIndex))
        m_RowTops.resize(static_cast<size_t>(nIndex) + 1, -1);
    m_RowTops[static_cast<size_t>(nIndex)] = rcItem.top;
    const int xValue = rcItem.left + ValueColumnX(rcItem.Width());
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const CRect rcLabel(rcItem.left, rcItem.top, xValue - 1, rcItem.bottom);
    CRect rcValue(xValue, rcItem.top, rcItem.right, rcItem.bottom);
    pDC->FillSolidRect(rcLabel, bSelected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
    pDC->FillSolidRect(xValue - 1, rcItem.top, 1, rcItem.Height(), GetSysColor(COLOR_WINDOWTEXT));
    pDC->FillSolidRect(rcValue, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    CRect rcText = rcLabel;
    rcText.left += 3;
    pDC->DrawText(pRow->m_Label, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const CString value = pRow->GetValueText();
    if (pRow->m_pParameter->IsColor() && value.GetLength() > 1 && value[0] == '#') {
        // "#" and the decimal colour: its low three bytes are red, green, blue.
        const unsigned long long n = std::strtoull(value.Mid(1), nullptr, 10);
        CRect rcSwatch = rcValue;
        rcSwatch.DeflateRect(2, 2);
        pDC->FillSolidRect(rcSwatch, RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF));
    } else {
        rcValue.left += 3;
        pDC->DrawText(value, &rcValue, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SetTextColor(crOld);
}

void CParameterList::OpenEditor(int nIndex)
{
    HideEditors();
    CParameterRow* pRow = GetRow(nIndex);
    if (!pRow || !m_pDialog)
        return;
    m_nEditRow = nIndex;
    const CRect rc = ValueRect(nIndex);
    switch (pRow->m_editor) {
    case QxParmEditor::Line:
        m_Edit.SetWindowText(pRow->m_Value);
        m_Edit.MoveWindow(&rc);
        m_Edit.ShowWindow(SW_SHOW);
        m_bTextPending = TRUE;
        break;
    case QxParmEditor::Choice:
        m_bFilling = TRUE;
        m_Choice.ResetContent();
        for (const CString& choice : pRow->m_Choices)
            m_Choice.AddString(choice);
        m_Choice.SetCurSel(pRow->m_nChoice);
        m_bFilling = FALSE;
        m_Choice.MoveWindow(rc.left, rc.top, rc.Width(), 120);
        m_Choice.ShowWindow(SW_SHOW);
        break;
    case QxParmEditor::Button:
        m_Ellipsis.MoveWindow(rc.right - 18, rc.top, 18, rc.Height());
        m_Ellipsis.ShowWindow(SW_SHOW);
        break;
    }
}

void CParameterList::HideEditors()
{
    if (m_Edit.GetSafeHwnd())
        m_Edit.ShowWindow(SW_HIDE);
    if (m_Choice.GetSafeHwnd())
        m_Choice.ShowWindow(SW_HIDE);
    if (m_Ellipsis.GetSafeHwnd())
        m_Ellipsis.ShowWindow(SW_HIDE);
    m_bTextPending = FALSE;
    m_nEditRow = -1;
}

void CParameterList::EndEditing()
{
    CParameterRow* pRow = GetRow(m_nEditRow);
    const int nRow = m_nEditRow;
    const BOOL bPending = m_bTextPending;
    HideEditors();
    if (!pRow || !bPending || pRow->m_editor != QxParmEditor::Line)
        return;
    CString text;
    m_Edit.GetWindowText(text);
    if (text == pRow->m_Value)
        return;
    pRow->m_Value = text;
    // A corrected value applies as corrected.
    pRow->Validate();
    m_LastText = pRow->m_Value;
    m_nLastRow = nRow;
    RefreshRow(pRow);
    pRow->Apply();
}

void CParameterList::ReopenEditor()
{
    if (m_nEditRow < 0 && GetCurSel() >= 0)
        OpenEditor(GetCurSel());
}

void CParameterList::OnChoiceSelected()
{
    if (m_bFilling)
        return;
    CParameterRow* pRow = GetRow(m_nEditRow);
    if (!pRow || pRow->m_editor != QxParmEditor::Choice)
        return;
    pRow->m_nChoice = m_Choice.GetCurSel();
    m_nLastRow = m_nEditRow;
    RefreshRow(pRow);
    pRow->Apply();
}

void CParameterList::OnEllipsis()
{
    CParameterRow* pRow = GetRow(m_nEditRow);
    if (!pRow || pRow->m_editor != QxParmEditor::Button)
        return;
    m_nLastRow = m_nEditRow;
    pRow->Apply();
}

CParameterRow* CParameterList::GetLastRow() const
{
    return GetRow(m_nLastRow);
}

int CParameterList::FindRow(const CParameterRow* pRow) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (m_Rows[static_cast<size_t>(i)].get() == pRow)
            return i;
    return -1;
}

void CParameterList::RefreshRow(CParameterRow* pRow)
{
    const int nIndex = FindRow(pRow);
    if (nIndex < 0)
        return;
    const int nSel = GetCurSel();
    m_bFilling = TRUE;
    DeleteString(static_cast<UINT>(nIndex));
    InsertString(nIndex, pRow->m_Label + ": " + pRow->GetValueText());
    SetCurSel(nSel);
    m_bFilling = FALSE;
}
