// CListCtrl: a list of rows in columns under a header (the report view of
// the platform's list control). Each row has a text per column and a value
// of the program's (item data). LVS_SINGLESEL allows one selected row;
// LVS_SORTASCENDING keeps the rows sorted by their first column's text
// (letter case does not matter) as they are inserted.
//
// Changes made through these functions notify nobody. A click of the
// user's mouse in the list tells the parent window, once the selection has
// followed the click: WM_COMMAND with the control's id and NM_CLICK;
// GetClickedItem then answers the row clicked, or -1 beside the rows (a
// press there selects nothing, as in the platform's list). The keyboard's
// moves tell nobody. Before the list handles a press, the list's own window
// gets WM_LBUTTONDOWN with the point in its client coordinates (a class
// that maps it sees the press first).
//
// A text longer than its column shows whole in the row's tip.
#pragma once

#include "platform/Wnd.h"

// Styles.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
// Column alignment.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
// GetNextItem flags and item states.
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_SELECTED = 0x0002;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
// Notification.
constexpr int NM_CLICK = -2;

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Columns. InsertColumn answers the new column's index, or -1.
    int InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnCount() const;
    CString GetColumnHeading(int nCol) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);

    // Rows. InsertItem places the row at nItem (or where the sort puts it)
    // and answers its index, or -1.
    int GetItemCount() const;
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;

    // Selection: the next row after nItem (-1: from the top) with the
    // state of nFlags (LVNI_SELECTED), or any row (LVNI_ALL); -1 for none.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    // Selects (nState LVIS_SELECTED) or deselects the row; nMask says which
    // states change.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // The row at a point of the list's client area, or -1.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // Scrolls the row into view.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // The rows' font: the window's font (CWnd::SetFont).
    // The row of the last press of the mouse on a row (-1: none yet).
    int GetClickedItem() const { return m_nClickedItem; }

private:
    int m_nClickedItem = -1;
};
