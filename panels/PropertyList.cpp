// The property list: painting, the current row and its editor, the
// divider, scrolling, and the commit of typed values.
#include "panels/PropertyList.h"

#include "platform/Accelerators.h"

#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "platform/DC.h"
#include "platform/FrameWnd.h"
#include "platform/KeyMessages.h"
#include "platform/PaintDC.h"
#include "platform/PaintedList.h"
#include "platform/ScrollBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyList, CWnd)

namespace {

constexpr UINT kScrollBarId = 1219;
constexpr int kScrollBarWidth = 14;
constexpr int kDividerGrip = 5;
// The label's margin on either side in its cell, and the least room the
// values keep right of the divider when a long label moves it.
constexpr int kLabelMargin = 3, kValueRoom = 60;
constexpr COLORREF kLabelBack = RGB(247, 242, 242), kSeparator = RGB(48, 55, 48), kHiddenLabel = RGB(170, 170, 170);
constexpr COLORREF kHighlight = RGB(51, 102, 204), kHighlightText = RGB(255, 255, 255);
// Posted by a key pressed in the drop-down: arrives once the drop-down has
// taken the key, and with it any choice the key made.
constexpr UINT kChoiceKeyTaken = WM_APP + 0x31;

} // namespace

CPropertyList::CPropertyList()
{
    MapMessage(WM_PAINT, &CPropertyList::OnPaintMessage);
    MapMessage(WM_LBUTTONDOWN, &CPropertyList::OnLButtonDown);
    MapMessage(WM_MOUSEMOVE, &CPropertyList::OnMouseMove);
    MapMessage(WM_LBUTTONUP, &CPropertyList::OnLButtonUp);
    MapMessage(WM_SIZE, &CPropertyList::OnSizeMessage);
    MapMessage(WM_VSCROLL, &CPropertyList::OnVScroll);
    MapMessage(kChoiceKeyTaken, &CPropertyList::OnChoiceKeyTaken);
    MapNotify(CBN_SELCHANGE, kChoiceId, &CPropertyList::OnChoiceSelected);
    MapNotify(BN_CLICKED, kEllipsisId, &CPropertyList::OnEllipsisClicked);
}

CPropertyList::~CPropertyList()
{
    // The editors go with the window, before the rows they point at.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPropertyList::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_pScrollBar = QxCreatePaintedList(this, rect, pParentWnd, nID, kScrollBarWidth, kScrollBarId);
    if (!m_pScrollBar)
        return FALSE;
    // Select All, Delete and the arrows typed on a row are the list's, not
    // the canvas's.
    QxKeepEditingKeys(this);
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    m_HeadingFont.CreateFontIndirect(&lf);
    UpdateScrollBar();
    return TRUE;
}

void CPropertyList::AddPropertyItem(CPropertyItem* pItem)
{
    if (!pItem)
        return;
    m_Items.emplace_back(pItem);
    UpdateScrollBar();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

CPropertyItem* CPropertyList::FindPropertyItem(int nID) const
{
    for (const auto& pItem : m_Items)
        if (pItem->m_nID == nID)
            return pItem.get();
    return nullptr;
}

CPropertyItem* CPropertyList::GetPropertyItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPropertyCount() ? m_Items[static_cast<size_t>(nIndex)].get() : nullptr;
}

// ---------------------------------------------------------------------------
// Geometry

int CPropertyList::ClientWidthForRows() const
{
    CRect rc;
    GetClientRect(&rc);
    const BOOL bBar = m_pScrollBar && m_pScrollBar->GetSafeHwnd() && m_pScrollBar->IsWindowVisible();
    return rc.Width() - (bBar ? kScrollBarWidth : 0);
}

int CPropertyList::GetVisibleRowCount() const
{
    CRect rc;
    GetClientRect(&rc);
    return std::max(1, rc.Height() / kRowHeight);
}

CRect CPropertyList::GetRowRect(int nIndex) const
{
    const int y = (nIndex - m_nTopIndex) * kRowHeight;
    return CRect(0, y, ClientWidthForRows(), y + kRowHeight);
}

int CPropertyList::RowFromPoint(CPoint point) const
{
    if (point.y < 0)
        return -1;
    const int nIndex = m_nTopIndex + point.y / kRowHeight;
    return nIndex < GetPropertyCount() ? nIndex : -1;
}

void CPropertyList::PlaceDivider()
{
    if (m_nDividerX != 0)
        return;
    // Half the owning dialog's width, as the panel has always opened.
    CRect rc;
    if (CWnd* pDlg = m_pPropertiesDlg; pDlg && pDlg->GetSafeHwnd())
        pDlg->GetWindowRect(&rc);
    else
        GetClientRect(&rc);
    m_nDividerX = (rc.Width() - 42) / 2 + 8;
    m_nDividerX = std::clamp(m_nDividerX, 10, std::max(10, ClientWidthForRows() - 10));
    // Further right where a label would be cut, as far as the values keep a
    // room of their own.
    const int nWhole = WidestLabel() + 2 * kLabelMargin;
    if (nWhole > m_nDividerX)
        m_nDividerX = std::max(m_nDividerX, std::min(nWhole, ClientWidthForRows() - kValueRoom));
}

int CPropertyList::WidestLabel() const
{
    // Measured as the paint draws them: a heading in its bold font.
    CDC dc, headingDc;
    dc.CreateCompatibleDC(nullptr);
    headingDc.CreateCompatibleDC(nullptr);
    if (m_HeadingFont.IsCreated())
        headingDc.SelectObject(const_cast<CFont*>(&m_HeadingFont));
    int nWidest = 0;
    for (const auto& pItem : m_Items) {
        const BOOL bBold = pItem->IsHeading() && m_HeadingFont.IsCreated();
        nWidest = std::max(nWidest, static_cast<int>((bBold ? headingDc : dc).GetTextExtent(pItem->m_Label).cx));
    }
    return nWidest;
}

void CPropertyList::UpdateScrollBar()
{
    if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd())
        return;
    const int nVisible = GetVisibleRowCount();
    const int nMaxTop = std::max(0, GetPropertyCount() - nVisible);
    m_nTopIndex = std::clamp(m_nTopIndex, 0, nMaxTop);
    CRect rc;
    GetClientRect(&rc);
    m_pScrollBar->MoveWindow(rc.right - kScrollBarWidth, 0, kScrollBarWidth, rc.Height());
    m_pScrollBar->SetScrollRange(0, nMaxTop, FALSE);
    m_pScrollBar->SetPageSize(static_cast<UINT>(nVisible));
    m_pScrollBar->SetScrollPos(m_nTopIndex);
    m_pScrollBar->ShowWindow(nMaxTop > 0 ? SW_SHOW : SW_HIDE);
}

void CPropertyList::SetTopIndex(int nIndex)
{
    const int nMaxTop = std::max(0, GetPropertyCount() - GetVisibleRowCount());
    nIndex = std::clamp(nIndex, 0, nMaxTop);
    if (nIndex != m_nTopIndex) {
        // The editors stand over a row that moves: they close.
        CloseInPlaceEditors();
        HideInPlaceEditors();
    }
    m_nTopIndex = nIndex;
    UpdateScrollBar();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Painting

LRESULT CPropertyList::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    if (!dc.IsPainting())
        return 0;
    PlaceDivider();
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    const int nLast = std::min(GetPropertyCount(), m_nTopIndex + GetVisibleRowCount() + 1);
    for (int i = m_nTopIndex; i < nLast; ++i) {
        const CPropertyItem* pItem = GetPropertyItem(i);
        const CRect rcRow = GetRowRect(i);
        for (int x = rcRow.left; x < rcRow.right; x += 2)
            dc.FillSolidRect(x, rcRow.bottom - 1, 1, 1, kSeparator);
        CRect rcLabel(rcRow.left, rcRow.top, m_nDividerX, rcRow.bottom - 1);
        const BOOL bSelected = i == m_nCurRow;
        dc.FillSolidRect(rcLabel, bSelected ? kHighlight : kLabelBack);
        COLORREF crText = RGB(0, 0, 0);
        if (!pItem->GetValueShown())
            crText = kHiddenLabel;
        if (bSelected)
            crText = kHighlightText;
        const COLORREF crOld = dc.SetTextColor(crText);
        // A heading's label is bold; the font goes back at once, even when
        // the one before was the list's own (none selected).
        const BOOL bBold = pItem->IsHeading() && m_HeadingFont.IsCreated();
        CFont* pOldFont = bBold ? dc.SelectObject(&m_HeadingFont) : nullptr;
        CRect rcText = rcLabel;
        rcText.DeflateRect(kLabelMargin, 0);
        dc.DrawText(pItem->m_Label, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (bBold)
            dc.SelectObject(pOldFont);
        dc.SetTextColor(crOld);
        if (!pItem->IsHeading()) {
            CRect rcValue(m_nDividerX + 3, rcRow.top, rcRow.right, rcRow.bottom - 1);
            pItem->DrawValue(&dc, rcValue);
        }
    }
    if (m_nDividerX > 0)
        dc.FillSolidRect(m_nDividerX, rcClient.top, 1, std::min(rcClient.bottom, (nLast - m_nTopIndex) * kRowHeight),
                         kSeparator);
    return 0;
}

// ---------------------------------------------------------------------------
// The mouse

LRESULT CPropertyList::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    PlaceDivider();
    if (std::abs(point.x - m_nDividerX) <= kDividerGrip) {
        // A drag of the divider: a typed text is dropped.
        HideInPlaceEditors();
        m_bDraggingDivider = TRUE;
        return 0;
    }
    const int nRow = RowFromPoint(point);
    if (nRow >= 0)
        SelectPropertyItem(nRow);
    return 0;
}

LRESULT CPropertyList::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (!m_bDraggingDivider)
        return 0;
    const int x = GET_X_LPARAM(lParam);
    // The divider stays inside the list, 10 pixels from either side.
    m_nDividerX = std::clamp(x, 10, std::max(10, ClientWidthForRows() - 10));
    Invalidate(FALSE);
    return 0;
}

LRESULT CPropertyList::OnLButtonUp(WPARAM, LPARAM lParam)
{
    if (!m_bDraggingDivider)
        return 0;
    m_bDraggingDivider = FALSE;
    OnMouseMove(0, lParam);
    m_bDraggingDivider = FALSE;
    return 0;
}

LRESULT CPropertyList::OnSizeMessage(WPARAM, LPARAM)
{
    HideInPlaceEditors();
    if (m_nDividerX > 0)
        m_nDividerX = std::clamp(m_nDividerX, 10, std::max(10, ClientWidthForRows() - 10));
    UpdateScrollBar();
    Invalidate(FALSE);
    return 0;
}

LRESULT CPropertyList::OnVScroll(WPARAM wParam, LPARAM)
{
    int nTop = m_nTopIndex;
    if (QxScrolledTopRow(wParam, m_nTopIndex, GetVisibleRowCount(), nTop))
        SetTopIndex(nTop);
    return 0;
}

// ---------------------------------------------------------------------------
// The current row and its editor

void CPropertyList::ShowDescription(const CPropertyItem* pItem)
{
    if (m_pPropertiesDlg && pItem)
        m_pPropertiesDlg->ShowHelpText(pItem->m_Description);
}

void CPropertyList::SelectPropertyItem(int nIndex)
{
    CPropertyItem* pItem = GetPropertyItem(nIndex);
    if (!pItem)
        return;
    // A typed text or choice goes to its own row before another row's
    // editor opens; a refused text keeps its row current.
    EndPendingChoice(TRUE);
    if (m_bTextPending && !CommitPendingText())
        return;
    HideInPlaceEditors();
    m_nCurRow = nIndex;
    m_nLastRowID = pItem->m_nID;
    ShowDescription(pItem);
    // The current row is always in view.
    if (nIndex < m_nTopIndex)
        SetTopIndex(nIndex);
    else if (nIndex >= m_nTopIndex + GetVisibleRowCount())
        SetTopIndex(nIndex - GetVisibleRowCount() + 1);
    OpenEditorForCurrentRow();
    Invalidate(FALSE);
}

void CPropertyList::OpenEditorForCurrentRow()
{
    CPropertyItem* pItem = GetPropertyItem(m_nCurRow);
    if (!pItem || !pItem->GetValueShown() || pItem->IsHeading() || pItem->IsReadOnly())
        return;
    PlaceDivider();
    const CRect rcRow = GetRowRect(m_nCurRow);
    CRect rcValue(m_nDividerX, rcRow.top, rcRow.right, rcRow.bottom);
    if (pItem->IsChoice()) {
        if (!m_ChoiceEditor.GetSafeHwnd())
            m_ChoiceEditor.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, rcValue, this, kChoiceId);
        if (!m_ChoiceEditor.GetSafeHwnd())
            return;
        m_bFillingChoices = TRUE;
        m_ChoiceEditor.MoveWindow(&rcValue);
        m_ChoiceEditor.ResetContent();
        for (int i = 0; i < pItem->GetChoiceCount(); ++i)
            m_ChoiceEditor.AddString(pItem->GetChoiceText(i));
        m_ChoiceEditor.SetCurSel(pItem->m_nChoice);
        m_bFillingChoices = FALSE;
        m_ChoiceEditor.ShowWindow(SW_SHOW);
        m_ChoiceEditor.SetFocus();
    } else if (pItem->IsTextEdit()) {
        if (!m_TextEditor.GetSafeHwnd())
            m_TextEditor.Create(WS_CHILD | ES_AUTOHSCROLL, rcValue, this, kEditId);
        if (!m_TextEditor.GetSafeHwnd())
            return;
        m_TextEditor.MoveWindow(&rcValue);
        m_TextEditor.SetWindowText(pItem->m_Value);
        m_TextEditor.ShowWindow(SW_SHOW);
        m_TextEditor.SetFocus();
        m_TextEditor.SetSel(0, -1);
        m_nEditRow = m_nCurRow;
        m_bTextPending = TRUE;
    } else {
        CRect rcButton = rcValue;
        if (rcButton.Width() > 25)
            rcButton.left = rcButton.right - 16;
        if (!m_EllipsisButton.GetSafeHwnd())
            m_EllipsisButton.Create("...", WS_CHILD | BS_PUSHBUTTON, rcButton, this, kEllipsisId);
        if (!m_EllipsisButton.GetSafeHwnd())
            return;
        m_EllipsisButton.MoveWindow(&rcButton);
        m_EllipsisButton.ShowWindow(SW_SHOW);
    }
}

void CPropertyList::HideInPlaceEditors()
{
    EndPendingChoice(FALSE);
    if (m_EllipsisButton.GetSafeHwnd())
        m_EllipsisButton.ShowWindow(SW_HIDE);
    if (m_ChoiceEditor.GetSafeHwnd())
        m_ChoiceEditor.ShowWindow(SW_HIDE);
    if (m_TextEditor.GetSafeHwnd())
        m_TextEditor.ShowWindow(SW_HIDE);
    m_bTextPending = FALSE;
    m_nEditRow = -1;
}

void CPropertyList::CloseInPlaceEditors()
{
    EndPendingChoice(TRUE);
    if (m_ChoiceEditor.GetSafeHwnd())
        m_ChoiceEditor.ShowWindow(SW_HIDE);
    if (m_bTextPending && CommitPendingText())
        HideInPlaceEditors();
}

CString CPropertyList::GetEditText() const
{
    CString text;
    if (m_TextEditor.GetSafeHwnd())
        m_TextEditor.GetWindowText(text);
    return text;
}

BOOL CPropertyList::CommitPendingText()
{
    if (!m_bTextPending)
        return TRUE;
    CPropertyItem* pItem = GetPropertyItem(m_nEditRow);
    if (!pItem || !pItem->IsTextEdit() || !m_TextEditor.GetSafeHwnd()) {
        m_bTextPending = FALSE;
        return TRUE;
    }
    const CString previous = pItem->m_Value;
    pItem->SetValue(GetEditText());
    BOOL bValid = FALSE;
    {
        // A message about the text waits for the author: the panel, and
        // this row with it, stays meanwhile.
        const CPropertiesDlg::QxBusyScope busy(m_pPropertiesDlg);
        bValid = pItem->Validate();
    }
    if (!bValid) {
        // Nothing applies; the editor stays with the text to correct.
        pItem->SetValue(previous);
        m_TextEditor.SetFocus();
        return FALSE;
    }
    m_TextEditor.SetWindowText(pItem->m_Value);
    m_bTextPending = FALSE;
    m_nLastRowIndex = m_nEditRow;
    m_nLastRowID = pItem->m_nID;
    m_LastText = pItem->m_Value;
    if (m_pPropertiesDlg)
        m_pPropertiesDlg->SetEditedList(this);
    m_TextEditor.ShowWindow(SW_HIDE);
    ApplyRow(m_nEditRow);
    m_nEditRow = -1;
    return TRUE;
}

void CPropertyList::ApplyRow(int nIndex)
{
    CPropertyItem* pItem = GetPropertyItem(nIndex);
    if (!pItem)
        return;
    m_nLastRowID = pItem->m_nID;
    m_nLastRowIndex = nIndex;
    if (m_pPropertiesDlg && pItem->GetApplyCommand())
        m_pPropertiesDlg->BeforeRowApplies(*pItem);
    pItem->Apply(m_pPropertiesDlg ? m_pPropertiesDlg->GetCommandTarget() : nullptr);
    Invalidate(FALSE);
}

void CPropertyList::EndPendingChoice(BOOL bApply)
{
    CPropertyItem* pItem = GetPropertyItem(m_nChoiceRow);
    const int nRow = m_nChoiceRow;
    m_nChoiceRow = -1;
    if (!pItem)
        return;
    if (m_ChoiceEditor.GetSafeHwnd())
        m_ChoiceEditor.ShowWindow(SW_HIDE);
    // Typed back to where it was, the row has nothing to apply (a yes/no
    // row's command switches the state).
    if (!bApply || pItem->m_nChoice == m_nChoiceBefore) {
        pItem->m_nChoice = m_nChoiceBefore;
        Invalidate(FALSE);
        return;
    }
    ApplyRow(nRow);
}

void CPropertyList::OnChoiceSelected()
{
    if (m_bFillingChoices || !m_ChoiceEditor.GetSafeHwnd())
        return;
    CPropertyItem* pItem = GetPropertyItem(m_nCurRow);
    if (!pItem || !pItem->IsChoice())
        return;
    const int nBefore = m_nChoiceRow == m_nCurRow ? m_nChoiceBefore : pItem->m_nChoice;
    pItem->SetChoiceIndex(m_ChoiceEditor.GetCurSel());
    m_nChoiceRow = m_nCurRow;
    m_nChoiceBefore = nBefore;
    // A typed choice waits in the open drop-down; a picked one applies.
    if (m_bKeyInChoice)
        Invalidate(FALSE);
    else
        EndPendingChoice(TRUE);
}

void CPropertyList::OnEllipsisClicked()
{
    CPropertyItem* pItem = GetPropertyItem(m_nCurRow);
    if (!pItem || !pItem->GetValueShown())
        return;
    m_EllipsisButton.ShowWindow(SW_HIDE);
    ApplyRow(m_nCurRow);
}

LRESULT CPropertyList::OnChoiceKeyTaken(WPARAM, LPARAM)
{
    m_bKeyInChoice = FALSE;
    return 0;
}

BOOL CPropertyList::HandleKey(const MSG& msg)
{
    const BOOL bDown = msg.message == WM_KEYDOWN;
    const BOOL bUp = msg.message == WM_KEYUP;
    if (!bDown && !bUp)
        return FALSE;
    const BOOL bInEditor = m_bTextPending || IsChoicePending();
    switch (msg.wParam) {
    case VK_RETURN:
        if (!bInEditor)
            return FALSE;
        if (bDown)
            CloseInPlaceEditors();
        return TRUE;
    case VK_ESCAPE:
        if (!bInEditor)
            return FALSE;
        if (bDown) {
            HideInPlaceEditors();
            Invalidate(FALSE);
        }
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // The arrows move the current row (in the drop-down too: it closes
        // without choosing).
        if (bDown && GetPropertyCount() > 0) {
            const int nStep = msg.wParam == VK_UP ? -1 : 1;
            const int nRow = std::clamp(m_nCurRow < 0 ? 0 : m_nCurRow + nStep, 0, GetPropertyCount() - 1);
            SelectPropertyItem(nRow);
        }
        return TRUE;
    default:
        // A key the drop-down takes may move its choice: that choice is typed.
        if (bDown && m_ChoiceEditor.GetSafeHwnd() && m_ChoiceEditor.IsWindowVisible()) {
            m_bKeyInChoice = TRUE;
            PostMessage(kChoiceKeyTaken, 0, 0);
        }
        return FALSE;
    }
}
