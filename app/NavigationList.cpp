#include "app/NavigationList.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "panels/CboDlg.h"
#include "platform/ButtonFace.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/PaintedList.h"
#include "platform/ScrollBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNavigationList, CWnd)

namespace {

// The weight of the rows' font, a little heavier than the window's.
constexpr LONG kMediumWeight = 500;
// The button mark: its size, its place in the kind strip and beside the
// text, and how far it pushes the text.
constexpr int kMarkWidth = 10, kMarkHeight = 11, kMarkStripX = 0, kMarkIndent = 16;

} // namespace

CNavigationList::CNavigationList()
{
    MapMessage(WM_PAINT, &CNavigationList::OnPaintMessage);
    MapMessage(WM_LBUTTONDOWN, &CNavigationList::OnLButtonDown);
    MapMessage(WM_MOUSEMOVE, &CNavigationList::OnMouseMove);
    MapMessage(WM_VSCROLL, &CNavigationList::OnVScroll);
    MapMessage(WM_SIZE, &CNavigationList::OnSizeMessage);
}

CNavigationList::~CNavigationList() = default;

BOOL CNavigationList::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, CNavigationListOwner* pOwner,
                             std::unique_ptr<CItemCboDlg> pChooser)
{
    m_pOwner = pOwner;
    m_pChooser = std::move(pChooser);
    m_pScrollBar = QxCreatePaintedList(this, rect, pParentWnd, nID, kScrollBarWidth, kScrollBarId);
    if (!m_pScrollBar)
        return FALSE;
    m_bmpMarks.LoadBitmap(kButtonMarks);
    if (CMainFrame* pFrame = QxGetMainFrame(); pFrame && pFrame->m_fontUI.IsCreated()) {
        LOGFONT lf = pFrame->m_fontUI.GetLogFont();
        lf.lfWeight = kMediumWeight;
        m_Font.CreateFontIndirect(&lf);
    }
    return TRUE;
}

void CNavigationList::AddColumn(LPCTSTR lpszHeading, int nUnits, BOOL bChooser)
{
    Column column;
    column.heading = lpszHeading;
    column.nUnits = nUnits;
    column.bChooser = bChooser;
    m_Columns.push_back(column);
}

int CNavigationList::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return 0;
    CRect rc;
    GetClientRect(&rc);
    return rc.Width() * m_Columns[static_cast<size_t>(nCol)].nUnits / 240;
}

int CNavigationList::RowCount() const
{
    return m_pOwner ? m_pOwner->GetListRowCount() : 0;
}

CRect CNavigationList::GetCellRect(int nRow, int nCol) const
{
    int left = 0;
    for (int i = 0; i < nCol; ++i)
        left += GetColumnWidth(i);
    const int top = kHeaderHeight + (nRow - m_nTopRow) * kRowHeight;
    return CRect(left, top, left + GetColumnWidth(nCol), top + kRowHeight);
}

int CNavigationList::HitTestCell(CPoint point, int& nCol, CRect& rcCell) const
{
    nCol = -1;
    const int nLast = std::min(RowCount(), m_nTopRow + GetVisibleRowCount());
    for (int nRow = m_nTopRow; nRow < nLast; ++nRow) {
        const CRect rcRow = GetCellRect(nRow, 0);
        if (point.y < rcRow.top || point.y >= rcRow.bottom)
            continue;
        // Each column from its left edge to its left edge plus its width,
        // both ends included.
        for (int c = 0; c < GetColumnCount(); ++c) {
            const CRect rc = GetCellRect(nRow, c);
            if (point.x >= rc.left && point.x <= rc.right) {
                nCol = c;
                rcCell = rc;
                return nRow;
            }
        }
    }
    return -1;
}

int CNavigationList::GetVisibleRowCount() const
{
    CRect rc;
    GetClientRect(&rc);
    return std::max(1, (rc.Height() - kHeaderHeight) / kRowHeight);
}

void CNavigationList::UpdateScrollBar()
{
    const int nMaxTop = std::max(0, RowCount() - GetVisibleRowCount());
    m_nTopRow = std::clamp(m_nTopRow, 0, nMaxTop);
    if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    m_pScrollBar->MoveWindow(rc.right - kScrollBarWidth, 0, kScrollBarWidth, rc.Height());
    m_pScrollBar->SetScrollRange(0, nMaxTop, FALSE);
    m_pScrollBar->SetPageSize(static_cast<UINT>(GetVisibleRowCount()));
    m_pScrollBar->SetScrollPos(m_nTopRow);
    m_pScrollBar->ShowWindow(nMaxTop > 0 ? SW_SHOW : SW_HIDE);
}

void CNavigationList::RowsChanged()
{
    UpdateScrollBar();
    Invalidate();
}

void CNavigationList::SetTopRow(int nRow)
{
    nRow = std::clamp(nRow, 0, std::max(0, RowCount() - GetVisibleRowCount()));
    const int nAdvance = nRow - m_nTopRow;
    if (nAdvance == 0)
        return;
    m_nTopRow = nRow;
    // An open chooser goes with its row, or away when its row left the list.
    if (IsChooserVisible()) {
        CRect rc, rcClient;
        m_pChooser->GetWindowRect(&rc);
        ScreenToClient(&rc);
        GetClientRect(&rcClient);
        rc.OffsetRect(0, -nAdvance * kRowHeight);
        if (rc.top < kHeaderHeight - 3 || rc.bottom > rcClient.bottom + 3)
            HideChooser();
        else
            m_pChooser->MoveWindow(&rc);
    }
    UpdateScrollBar();
    Invalidate();
}

void CNavigationList::EnsureVisible(int nRow)
{
    if (nRow < 0 || nRow >= RowCount())
        return;
    if (nRow < m_nTopRow)
        SetTopRow(nRow);
    else if (nRow >= m_nTopRow + GetVisibleRowCount())
        SetTopRow(nRow - GetVisibleRowCount() + 1);
}

CItemCboDlg* CNavigationList::GetChooser() const
{
    return m_bChooserCreated ? m_pChooser.get() : nullptr;
}

BOOL CNavigationList::IsChooserVisible() const
{
    return m_bChooserCreated && m_pChooser->GetSafeHwnd() && m_pChooser->IsWindowVisible();
}

CItemCboDlg* CNavigationList::ShowChooser(const CRect& rcCell)
{
    if (!m_pChooser)
        return nullptr;
    if (!m_bChooserCreated)
        m_bChooserCreated = m_pChooser->Create(CCboDlgBase::IDD, this);
    if (!m_bChooserCreated)
        return nullptr;
    CRect rcChooser;
    m_pChooser->GetWindowRect(&rcChooser);
    m_pChooser->MoveWindow(rcCell.left, rcCell.top - 1, rcCell.Width(), rcChooser.Height());
    m_pChooser->ResetContent();
    m_pChooser->m_nRememberedIndex = -1;
    m_pChooser->ShowWindow(SW_SHOW);
    m_pChooser->GetComboBox().SetFocus();
    return m_pChooser.get();
}

void CNavigationList::HideChooser()
{
    if (m_bChooserCreated && m_pChooser->GetSafeHwnd())
        m_pChooser->ShowWindow(SW_HIDE);
}

LRESULT CNavigationList::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    if (!dc.IsPainting())
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient, GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_Font.IsCreated() ? dc.SelectObject(&m_Font) : nullptr;
    dc.FillSolidRect(0, 0, rcClient.Width(), kHeaderHeight, GetSysColor(COLOR_BTNFACE));
    for (int c = 0; c < GetColumnCount(); ++c) {
        CRect rc = GetCellRect(m_nTopRow, c);
        rc.top = 0;
        rc.bottom = kHeaderHeight;
        rc.left += 2;
        dc.DrawText(m_Columns[static_cast<size_t>(c)].heading, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc.FillSolidRect(rc.right - 1, 0, 1, kHeaderHeight, RGB(160, 160, 160));
    }
    const int nCurrent = m_pOwner ? m_pOwner->GetCurrentListRow() : -1;
    const int nLast = std::min(RowCount(), m_nTopRow + GetVisibleRowCount() + 1);
    for (int nRow = m_nTopRow; nRow < nLast; ++nRow)
        PaintRow(dc, nRow, nRow == nCurrent);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return 0;
}

void CNavigationList::PaintRow(CDC& dc, int nRow, BOOL bSelected)
{
    CRect rcRow = GetCellRect(nRow, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    rcRow.left = 0;
    rcRow.right = rcClient.right;
    dc.FillSolidRect(rcRow, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF crOld = dc.SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int c = 0; c < GetColumnCount(); ++c) {
        CRect rc = GetCellRect(nRow, c);
        rc.left += 2;
        const CString text = m_pOwner->GetCellText(nRow, c);
        if (!text.IsEmpty() && m_pOwner->IsButtonCell(nRow, c)) {
            QxDrawBitmap(&dc, rc.left + 1, rc.top + 4, &m_bmpMarks, kMarkStripX, kMarkWidth, kMarkHeight);
            rc.left += kMarkIndent;
        }
        dc.DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SetTextColor(crOld);
}

LRESULT CNavigationList::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    int nCol = -1;
    CRect rcCell;
    const int nRow = HitTestCell(point, nCol, rcCell);
    HideChooser();
    if (m_pOwner)
        m_pOwner->OnCellPressed(nRow, nCol, rcCell);
    Invalidate();
    return 0;
}

LRESULT CNavigationList::OnMouseMove(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // Over a column that a press edits (at any height) the cursor says so.
    BOOL bChooser = FALSE;
    for (int c = 0; c < GetColumnCount() && !bChooser; ++c) {
        const CRect rc = GetCellRect(m_nTopRow, c);
        bChooser = m_Columns[static_cast<size_t>(c)].bChooser && point.x >= rc.left && point.x <= rc.right;
    }
    SetCursor(bChooser ? AfxLoadCursor(kChooserCursor) : LoadStandardCursor(IDC_ARROW));
    return 0;
}

LRESULT CNavigationList::OnVScroll(WPARAM wParam, LPARAM)
{
    int nTop = m_nTopRow;
    if (QxScrolledTopRow(wParam, m_nTopRow, GetVisibleRowCount(), nTop))
        SetTopRow(nTop);
    return 0;
}

LRESULT CNavigationList::OnSizeMessage(WPARAM, LPARAM)
{
    HideChooser();
    UpdateScrollBar();
    Invalidate();
    return 0;
}
