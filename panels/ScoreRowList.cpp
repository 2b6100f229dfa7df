/*
 * Runs a scrolling list of fixed-height rows whose content a subclass supplies through GetRowCount
 * and DrawRow. Size, scroll and row changes all pass through UpdateScrollBar, which keeps
 * m_nTopIndex within range, and then ask for a repaint. Painting starts at m_nTopIndex and has the
 * subclass draw row after row. The areas to click are dropped whenever rows may move and are made
 * again by the next paint.
 */
#include "panels/ScoreRowList.h"
#include "panels/ScorePageShared.h"

#include "panels/ScoreWindow.h"
#include "platform/DC.h"
#include "platform/PaintDC.h"
#include "platform/FrameWnd.h"
#include "platform/PaintedList.h"
#include "platform/View.h"

#include <algorithm>

namespace {

using QxScore::kDots;

} // namespace

CScoreRowList::CScoreRowList()
{
    MapMessage(WM_PAINT, &CScoreRowList::OnPaintMessage);
    MapMessage(WM_SIZE, &CScoreRowList::OnSizeMessage);
    MapMessage(WM_VSCROLL, &CScoreRowList::OnVScroll);
}

CScoreRowList::~CScoreRowList()
{
    // The window is destroyed in the body because members such as m_pScrollBar are still alive
    // here; they are released after it.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CScoreRowList::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_pScrollBar = QxCreatePaintedList(this, rect, pParentWnd, nID, kScrollBarWidth, kScrollBarId);
    if (!m_pScrollBar)
        return FALSE;
    // A size message during creation would find m_pScrollBar still null and leave the bar
    // unplaced, so it is placed here.
    UpdateScrollBar();
    return TRUE;
}

// The cast to short keeps the sign: a low word of 0xFFFB is -5, a point left of the window, and
// not 65531.
int CScoreRowList::XOf(LPARAM lParam)
{
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
}

int CScoreRowList::YOf(LPARAM lParam)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}

int CScoreRowList::GetVisibleRowCount() const
{
    if (!GetSafeHwnd())
        return 0;
    CRect rc;
    GetClientRect(&rc);
    // Counts whole rows: a height of 100 gives 5. A window lower than one row still counts as 1.
    return std::max(1, rc.Height() / kRowHeight);
}

int CScoreRowList::FirstVisibleColumn() const
{
    return m_pScoreDlg ? m_pScoreDlg->GetFirstVisibleFrame() : 0;
}

int CScoreRowList::ColumnX(int left, int i) const
{
    // With left = 100 and column 3 first, column 5 lies at 116. Column 2 gives 92, left of the
    // area, so callers must expect places outside it.
    return left + kCellWidth * (i - FirstVisibleColumn());
}

void CScoreRowList::UpdateScrollBar()
{
    if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd())
        return;
    const int nVisible = GetVisibleRowCount();
    // The bar's positions are top rows: 20 rows with 5 visible give 0 to 15. If the rows drop to
    // 8, the limit becomes 3 and a top row of 10 is pulled back to 3.
    const int nMaxTop = std::max(0, GetRowCount() - nVisible);
    m_nTopIndex = std::clamp(m_nTopIndex, 0, nMaxTop);
    CRect rc;
    GetClientRect(&rc);
    m_pScrollBar->MoveWindow(rc.right - kScrollBarWidth, 0, kScrollBarWidth, rc.Height());
    m_pScrollBar->SetScrollRange(0, nMaxTop, FALSE);
    m_pScrollBar->SetPageSize(static_cast<UINT>(nVisible));
    m_pScrollBar->SetScrollPos(m_nTopIndex);
    m_pScrollBar->ShowWindow(nMaxTop > 0 ? SW_SHOW : SW_HIDE);
}

void CScoreRowList::SetTopIndex(int nIndex)
{
    // Before the window exists the visible count is 0, so the limit is the row count itself;
    // Create clamps again through UpdateScrollBar.
    m_nTopIndex = std::clamp(nIndex, 0, std::max(0, GetRowCount() - GetVisibleRowCount()));
    DeleteHitAreas();
    UpdateScrollBar();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CScoreRowList::RowsChanged()
{
    DeleteHitAreas();
    UpdateScrollBar();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

LRESULT CScoreRowList::OnSizeMessage(WPARAM, LPARAM)
{
    DeleteHitAreas();
    UpdateScrollBar();
    Invalidate(FALSE);
    return 0;
}

LRESULT CScoreRowList::OnVScroll(WPARAM wParam, LPARAM)
{
    int nTop = m_nTopIndex;
    if (QxScrolledTopRow(wParam, m_nTopIndex, GetVisibleRowCount(), nTop))
        SetTopIndex(nTop);
    return 0;
}

LRESULT CScoreRowList::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    if (!dc.IsPainting())
        return 0;
    CRect rcClient;
    // The bar covers the right edge only while it is shown; when hidden, the rows get its width
    // too.
    GetClientRect(&rcClient);
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd() && m_pScrollBar->IsWindowVisible())
        rcClient.right -= kScrollBarWidth;
    dc.FillSolidRect(rcClient, RGB(255, 255, 255));
    // Every paint leaves the areas of what it drew, and only those.
    DeleteHitAreas();
    const int nRows = GetRowCount();
    for (int i = m_nTopIndex; i < nRows; ++i) {
        const int top = (i - m_nTopIndex) * kRowHeight;
        // A row cut off by the lower edge is still drawn: at a height of 100 the sixth row starts
        // at 95.
        if (top >= rcClient.bottom)
            break;
        DrawRow(dc, i, CRect(rcClient.left, top, rcClient.right, top + kRowHeight));
    }
    return 0;
}

CRect CScoreRowList::DrawNameColumn(CDC& dc, const CRect& rcItem, const CString& name, BOOL bHighlight,
                                    int nIndent)
{
    for (int x = rcItem.left; x < rcItem.right; x += 2)
        dc.FillSolidRect(x, rcItem.bottom - 1, 1, 1, kDots);
    // With a frame origin of 120 the name column ends at 89 and the cell area returned starts at
    // 123. The lowest pixel line is left to the dots.
    CRect rcName(rcItem.left, rcItem.top, m_nFrameOrigin - kIconGap, rcItem.bottom - 1);
    dc.FillSolidRect(rcName, bHighlight ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
    const COLORREF crOldText = dc.SetTextColor(bHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_pRowFont ? dc.SelectObject(m_pRowFont) : nullptr;
    // Indented after the fill, so the highlight covers the whole column and only the text moves
    // in.
    rcName.left += nIndent;
    rcName.right -= 3;
    if (rcName.right > rcName.left)
        dc.DrawText(name, &rcName, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // Colour, mode and font are put back because one device context serves all rows of a paint.
    // The font is restored only if one was selected.
    if (m_pRowFont)
        dc.SelectObject(pOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(crOldText);
    return CRect(m_nFrameOrigin + 3, rcItem.top, rcItem.right, rcItem.bottom - 1);
}
