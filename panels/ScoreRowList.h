// What the painted row lists of the timeline window's effects and actions
// pages share: a list window with a vertical scroll bar that paints its rows
// itself, 19 pixels each, a name column on the left and one 8-pixel column
// per key frame of the current scene after the frame origin, from the
// window's frame position on. A subclass tells how many rows there are and
// paints one; rows it paints may leave areas to click.
#pragma once

#include "platform/Gdi.h"
#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

#include <memory>

class CDC;
class CScoreDlg;

class CScoreRowList : public CWnd
{
public:
    static constexpr int kRowHeight = 19;
    static constexpr int kCellWidth = 8;
    static constexpr int kScrollBarWidth = 14;
    static constexpr UINT kScrollBarId = 1;
    // The name column ends this far left of the frame cells.
    static constexpr int kIconGap = 31;

    CScoreRowList();
    ~CScoreRowList() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetScoreWindow(CScoreDlg* pScoreDlg) { m_pScoreDlg = pScoreDlg; }
    void SetFrameOrigin(int x) { m_nFrameOrigin = x; }
    int GetFrameOrigin() const { return m_nFrameOrigin; }
    void SetRowFont(CFont* pFont) { m_pRowFont = pFont; }

    // The rows changed: the top row stays where it can and the list is
    // painted again.
    void RowsChanged();
    int GetTopIndex() const { return m_nTopIndex; }
    void SetTopIndex(int nIndex);
    int GetVisibleRowCount() const;

protected:
    virtual int GetRowCount() const = 0;
    // Paints row nRow in rcItem (the whole width up to the scroll bar).
    virtual void DrawRow(CDC& dc, int nRow, const CRect& rcItem) = 0;
    // The areas the last paint left are no longer where they were.
    virtual void DeleteHitAreas() {}

    // The dotted line under a row, its name column (highlighted when asked)
    // with the name indented by nIndent; answers the row's cell area.
    CRect DrawNameColumn(CDC& dc, const CRect& rcItem, const CString& name, BOOL bHighlight, int nIndent);
    // The x of the centre of key frame column i in a cell area starting at left.
    int ColumnX(int left, int i) const;
    int FirstVisibleColumn() const;

    static int XOf(LPARAM lParam);
    static int YOf(LPARAM lParam);

    CScoreDlg* m_pScoreDlg = nullptr; // not owned
    CFont* m_pRowFont = nullptr;      // not owned
    int m_nFrameOrigin = 0;
    int m_nTopIndex = 0;

private:
    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM wParam, LPARAM);
    void UpdateScrollBar();

    std::unique_ptr<CScrollBar> m_pScrollBar;
};
