#include "effects/BaseParameterList.h"

#include "effects/Parameter.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/KeyMessages.h"
#include "platform/OwnerDraw.h"

IMPLEMENT_DYNAMIC(CBaseParameterList, CListBox)

namespace {

constexpr int kParameterRowHeight = 16;

} // namespace

// ---------------------------------------------------------------------------
// CBaseParameterList

CBaseParameterList::CBaseParameterList() = default;
CBaseParameterList::~CBaseParameterList() = default;

void CBaseParameterList::Attach(CWnd* pDialog, std::function<void(CParameterRow*)> onSelect)
{
    m_pDialog = pDialog;
    m_onSelect = std::move(onSelect);
    const CRect none(0, 0, 10, 10);
    m_Edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, none, pDialog, kEditId);
    m_Choice.Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, none, pDialog, kChoiceId);
    m_Ellipsis.Create("...", WS_CHILD | BS_PUSHBUTTON, none, pDialog, kEllipsisId);
    if (HasSpreadColumn())
        m_SpreadButton.Create("...", WS_CHILD | BS_PUSHBUTTON, none, pDialog, kSpreadButtonId);
    // Enter in the line editor commits the typed text, Escape drops it.
    QxSetKeyPreTranslator(&m_Edit, [this](const MSG& msg) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)
            return FALSE;
        if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)
            return FALSE;
        if (msg.message == WM_KEYDOWN)
            HandleEditorKey(static_cast<UINT>(msg.wParam));
        return TRUE;
    });
}

void CBaseParameterList::OnRowSelected(CParameterRow* pRow)
{
    if (m_onSelect)
        m_onSelect(pRow);
}

BOOL CBaseParameterList::HandleEditorKey(UINT nChar)
{
    if (m_nEditRow < 0 || !m_bTextPending)
        return FALSE;
    if (nChar == VK_RETURN) {
        EndEditing();
        Invalidate(FALSE);
        return TRUE;
    }
    if (nChar == VK_ESCAPE) {
        CancelEditing();
        return TRUE;
    }
    return FALSE;
}

void CBaseParameterList::CancelEditing()
{
    HideEditors();
    Invalidate(FALSE);
}

int CBaseParameterList::GetListWidth() const
{
    CRect rc;
    GetWindowRect(&rc);
    return rc.Width();
}

void CBaseParameterList::PlaceColumns()
{
    if (m_nLabelWidth == 0)
        GetLabelWidth(GetListWidth(), &m_nLabelWidth);
}

void CBaseParameterList::AddRow(std::unique_ptr<CParameterRow> pRow)
{
    if (!pRow)
        return;
    m_bFilling = TRUE;
    AddString(pRow->m_Label + ": " + pRow->GetValueText());
    m_bFilling = FALSE;
    m_Rows.push_back(std::move(pRow));
}

void CBaseParameterList::DeleteAllRows()
{
    HideEditors();
    m_bFilling = TRUE;
    ResetContent();
    m_bFilling = FALSE;
    m_Rows.clear();
    m_nLastRow = -1;
}

CParameterRow* CBaseParameterList::GetRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetRowCount() ? m_Rows[static_cast<size_t>(nIndex)].get() : nullptr;
}

int CBaseParameterList::GetCurRow() const
{
    return GetCurSel();
}

void CBaseParameterList::SelectRow(int nIndex)
{
    m_bFilling = TRUE;
    SetCurSel(nIndex);
    m_bFilling = FALSE;
    OnSelectionChanged();
}

void CBaseParameterList::OnSelectionChanged()
{
    if (m_bFilling)
        return;
    const int nIndex = GetCurSel();
    if (m_nEditRow != nIndex)
        EndEditing();
    OnRowSelected(GetRow(nIndex));
    OpenEditor(nIndex);
}

CRect CBaseParameterList::ValueRect(int nIndex) const
{
    CRect rc;
    GetWindowRect(&rc);
    if (m_pDialog)
        m_pDialog->ScreenToClient(&rc);
    const_cast<CBaseParameterList*>(this)->PlaceColumns();
    const int x = rc.left + m_nLabelWidth;
    // Where the row was painted last (the list may have scrolled), else
    // where it stands unscrolled.
    const int nTop = nIndex < static_cast<int>(m_RowTops.size()) && m_RowTops[static_cast<size_t>(nIndex)] >= 0
                         ? m_RowTops[static_cast<size_t>(nIndex)]
                         : nIndex * kParameterRowHeight;
    const int y = rc.top + 1 + nTop;
    const int right = GetSpreadColumn() > 0 ? rc.left + GetSpreadColumn() : rc.right - 2;
    return CRect(x, y, right, y + kParameterRowHeight + 2);
}

void CBaseParameterList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct)
        lpMeasureItemStruct->itemHeight = kParameterRowHeight;
}

void CBaseParameterList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    CParameterRow* pRow = GetRow(nIndex);
    if (!pRow)
        return;
    PlaceColumns();
    CDC* pDC = lpDrawItemStruct->hDC;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    if (m_RowTops.size() <= static_cast<size_t>(nIndex))
        m_RowTops.resize(static_cast<size_t>(nIndex) + 1, -1);
    m_RowTops[static_cast<size_t>(nIndex)] = rcItem.top;
    const int xValue = rcItem.left + m_nLabelWidth;
    const int xSpread = GetSpreadColumn() > 0 ? rcItem.left + GetSpreadColumn() : rcItem.right;
    const COLORREF grey = RGB(170, 170, 170), pale = RGB(247, 242, 242);
    // A dotted separator along the row's last line.
    for (int x = rcItem.left; x < rcItem.right; x += 2)
        pDC->FillSolidRect(x, rcItem.bottom - 1, 1, 1, RGB(48, 55, 48));
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const CRect rcLabel(rcItem.left, rcItem.top, xValue, rcItem.bottom - 1);
    COLORREF crText = pRow->m_bValueShown ? GetSysColor(COLOR_WINDOWTEXT) : grey;
    if (bSelected) {
        pDC->FillSolidRect(rcLabel, GetSysColor(COLOR_HIGHLIGHT));
        crText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        pDC->FillSolidRect(rcLabel, pale);
    }
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CRect rcText = rcLabel;
    rcText.DeflateRect(3, 0);
    pDC->DrawText(pRow->m_Label, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CRect rcValue(xValue, rcItem.top, xSpread, rcItem.bottom - 1);
    rcValue.left += 3;
    pRow->PaintValue(pDC, rcValue);
    if (GetSpreadColumn() > 0) {
        const CRect rcSpread(xSpread, rcItem.top, rcItem.right, rcItem.bottom - 1);
        pDC->FillSolidRect(rcSpread, pRow->IsSpread() ? RGB(255, 255, 255) : pale);
        pDC->SetTextColor(pRow->m_bValueShown ? GetSysColor(COLOR_WINDOWTEXT) : grey);
        if (pRow->IsSpread())
            pRow->PaintSpread(pDC, rcSpread);
    }
    pDC->SetTextColor(crOld);
}

void CBaseParameterList::OpenEditor(int nIndex)
{
    HideEditors();
    CParameterRow* pRow = GetRow(nIndex);
    if (!pRow || !m_pDialog)
        return;
    // A row whose value is not shown, and a read-only row, open no editor.
    if (!pRow->m_bValueShown || pRow->m_bReadOnly)
        return;
    m_nEditRow = nIndex;
    const CRect rc = ValueRect(nIndex);
    if (pRow->IsSpread() && m_SpreadButton.GetSafeHwnd()) {
        // The spread button at the right of the row's spread cell.
        CRect rcList;
        GetWindowRect(&rcList);
        m_pDialog->ScreenToClient(&rcList);
        m_SpreadButton.MoveWindow(rcList.right - 18, rc.top, 16, rc.Height());
        m_SpreadButton.ShowWindow(SW_SHOW);
    }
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

void CBaseParameterList::HideEditors()
{
    if (m_Edit.GetSafeHwnd())
        m_Edit.ShowWindow(SW_HIDE);
    if (m_Choice.GetSafeHwnd())
        m_Choice.ShowWindow(SW_HIDE);
    if (m_Ellipsis.GetSafeHwnd())
        m_Ellipsis.ShowWindow(SW_HIDE);
    if (m_SpreadButton.GetSafeHwnd())
        m_SpreadButton.ShowWindow(SW_HIDE);
    m_bTextPending = FALSE;
    m_nEditRow = -1;
}

void CBaseParameterList::EndEditing()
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

void CBaseParameterList::ReopenEditor()
{
    if (m_nEditRow < 0 && GetCurSel() >= 0)
        OpenEditor(GetCurSel());
}

void CBaseParameterList::OnChoiceSelected()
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

void CBaseParameterList::OnEllipsis()
{
    CParameterRow* pRow = GetRow(m_nEditRow);
    if (!pRow || pRow->m_editor != QxParmEditor::Button)
        return;
    m_nLastRow = m_nEditRow;
    pRow->Apply();
}

void CBaseParameterList::OnSpreadButton()
{
    CParameterRow* pRow = GetRow(m_nEditRow);
    if (!pRow || !pRow->m_bValueShown || !pRow->IsSpread())
        return;
    m_SpreadButton.ShowWindow(SW_HIDE);
    m_nLastRow = m_nEditRow;
    pRow->OnSpreadButton();
}

CParameterRow* CBaseParameterList::GetLastRow() const
{
    return GetRow(m_nLastRow);
}

int CBaseParameterList::FindRow(const CParameterRow* pRow) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (m_Rows[static_cast<size_t>(i)].get() == pRow)
            return i;
    return -1;
}

void CBaseParameterList::RefreshRow(CParameterRow* pRow)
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
