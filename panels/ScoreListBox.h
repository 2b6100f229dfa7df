// The row list of the timeline window's selection page. It paints its rows
// itself: a name column on the left, then one 8-pixel column per key frame
// of the current scene from the window's frame position on. A row of an
// object marks the key frames that hold it with a hollow circle, and those
// where it is selected with a filled one; the current key frame's column is
// shaded. While a row is painted it leaves hit areas behind (the marks of
// its cells, the expand or collapse box of a group); the mouse works on
// those areas only, so that what can be clicked is what was drawn.
//
// Between the name and the cells a row shows the kind of its object (a
// button, a text, a clip, a component...) and, for a mask or an object a
// mask covers, a second picture; both come from one strip of 10 x 11 cells.
//
// A click on a mark selects the object in that key frame as one "Select
// objects" step and makes the key frame current; Shift keeps the selection
// there was. A click on a name goes to the first key frame of the scene
// that holds the object and selects it there. A click on a group's box
// opens the group (its members get rows) or closes it. The right button,
// or the menu key, opens the page's row menu while a row is selected.
#pragma once

#include "panels/ScoreRowList.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"

#include <memory>
#include <vector>

class CScoreDlg;
class CShapeParent;

// Where a row left something to click when it was last painted.
struct CScoreHitArea
{
    int nColumn = -1;   // the key frame column
    CRect rect;         // list client coordinates
    int nRow = -1;      // the row, by index
    CShapeParent* pParent = nullptr; // the row's definition; not owned
};

// The pictures between a row's name and its cells: the strip of 10 x 11
// cells, and where in it (x) the kind of a definition and its mask layer
// are drawn; -1 for none.
constexpr UINT kScoreKindIcons = 4367;
int QxScoreKindIcon(const CShapeParent* pParent);
int QxScoreLayerIcon(char layer);
// Draws both pictures of a row whose cells begin at nFrameOrigin: the kind's
// (QxScoreKindIcon of the row's definition when the row was built) and the
// layer's.
void QxDrawScoreRowIcons(CDC& dc, const CBitmap& strip, int nFrameOrigin, int top, int nKindIcon, char layer);

class CScoreListBox : public CScoreRowList
{
public:
    CScoreListBox();
    ~CScoreListBox() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The selection marks changed: the list is painted again.
    void MarksChanged();

    // The client height that shows nRows rows whole.
    static int HeightForRows(int nRows) { return nRows * kRowHeight; }

    // The areas the last paint left.
    const std::vector<CScoreHitArea>& GetCellAreas() const { return m_Cells; }
    // The boxes of the closed groups (a click opens them) and of the open ones.
    const std::vector<CScoreHitArea>& GetExpandAreas() const { return m_Expand; }
    const std::vector<CScoreHitArea>& GetCollapseAreas() const { return m_Collapse; }
    void DeleteHitAreas() override;

protected:
    int GetRowCount() const override;
    void DrawRow(CDC& dc, int nRow, const CRect& rcItem) override;

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    // The row menu at a client point, when a row is selected.
    void ShowRowMenu(CPoint point);
    // The selection row's cells, from the frame position on.
    void DrawCells(CDC& dc, int nRow, const CRect& rcCells);
    void OnNameClicked(int nRow, BOOL bShift);

    std::vector<CScoreHitArea> m_Cells;
    std::vector<CScoreHitArea> m_Expand, m_Collapse;
    HCURSOR m_hPointer = nullptr;
    CBitmap m_kindIcons;
};
