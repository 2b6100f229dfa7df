// The painted list of the Navigation Overview's pages: a row of column
// headings, then one 19-pixel row per entry, each cell painted from the
// owner's texts. A cell that names a button shows the button mark (the
// button's picture of the timeline's kind strip) before the name.
//
// Some columns are edited in place: a press on such a cell lays the list's
// chooser (a small drop-down list) over the cell, and the owner fills it and
// takes the choice. While the pointer is over one of those columns the
// cursor says so. The chooser scrolls with its row and goes away when its
// row leaves the list.
#pragma once

#include "platform/Gdi.h"
#include "platform/Wnd.h"

#include <memory>
#include <vector>

class CItemCboDlg;
class CScrollBar;

// What the list asks of the page that owns it.
class CNavigationListOwner
{
public:
    virtual ~CNavigationListOwner() = default;
    virtual int GetListRowCount() const = 0;
    virtual CString GetCellText(int nRow, int nCol) const = 0;
    // The cell names a button: the mark goes before its text.
    virtual BOOL IsButtonCell(int nRow, int nCol) const = 0;
    // The row the page works on (-1: none); the list paints it selected.
    virtual int GetCurrentListRow() const = 0;
    // A press of the left button: the row (-1 beside every cell), the
    // column and the cell rectangle (client pixels).
    virtual void OnCellPressed(int nRow, int nCol, const CRect& rcCell) = 0;
};

class CNavigationList : public CWnd
{
    DECLARE_DYNAMIC(CNavigationList)
public:
    static constexpr int kRowHeight = 19, kHeaderHeight = 18, kScrollBarWidth = 14;
    static constexpr UINT kScrollBarId = 1, kChooserCursor = 4366, kButtonMarks = 4367;

    CNavigationList();
    ~CNavigationList() override;

    // The window, and the chooser it will use (owned from now on).
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, CNavigationListOwner* pOwner,
                std::unique_ptr<CItemCboDlg> pChooser);
    // The columns: their headings and widths in units of a 240th of the
    // list's width; bChooser for those that a press edits.
    void AddColumn(LPCTSTR lpszHeading, int nUnits, BOOL bChooser);
    int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
    int GetColumnWidth(int nCol) const;

    // The rows changed: the scroll bar follows and the list is painted again.
    void RowsChanged();
    int GetTopRow() const { return m_nTopRow; }
    void SetTopRow(int nRow);
    int GetVisibleRowCount() const;
    void EnsureVisible(int nRow);

    // The cell under a point (client pixels): its row (-1 for none), column
    // and rectangle.
    int HitTestCell(CPoint point, int& nCol, CRect& rcCell) const;
    CRect GetCellRect(int nRow, int nCol) const;

    // The chooser, made the first time it is laid over a cell; the owner
    // fills it after ShowChooser and reads it when its choice changes.
    CItemCboDlg* GetChooser() const;
    // Lays the chooser over the cell (made on first use), empties it and
    // shows it; null when it could not be made.
    CItemCboDlg* ShowChooser(const CRect& rcCell);
    void HideChooser();
    BOOL IsChooserVisible() const;

protected:
    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM, LPARAM);

private:
    struct Column
    {
        CString heading;
        int nUnits = 0;
        BOOL bChooser = FALSE;
    };
    void PaintRow(class CDC& dc, int nRow, BOOL bSelected);
    void UpdateScrollBar();
    int RowCount() const;

    CNavigationListOwner* m_pOwner = nullptr; // not owned
    std::vector<Column> m_Columns;
    int m_nTopRow = 0;
    std::unique_ptr<CScrollBar> m_pScrollBar;
    std::unique_ptr<CItemCboDlg> m_pChooser;
    BOOL m_bChooserCreated = FALSE;
    CBitmap m_bmpMarks;
    CFont m_Font;
};
