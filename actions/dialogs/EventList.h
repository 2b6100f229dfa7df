// The event list of the actions and sounds overview: one row per listed key
// frame with its label, start time and duration, then a row of small icons
// for the key frame's own events (its sounds and frame actions) and one for
// the events of the buttons placed in it.
//
// The overview that owns the list fills the rows (QxFillEventRows does the
// filling) and answers the list's questions through CEventListOwner; the
// list paints the rows, hit-tests the icons and dispatches: a double-click
// on a frame-event icon opens the frame events dialog of exactly that row's
// key frame, one on a button-event icon the button events dialog of exactly
// that button, and a "..." button in the selected row's Duration cell edits
// the key frame's duration.
//
// Event codes: 0 empty, 1 a sound starts, 2 a sound started earlier still
// plays (a small black square, no icon and nothing to click), otherwise the
// action type codes, with 11 and 12 for go-to-frame actions that jump back
// and forward. A row holds as many codes as it has events.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

#include <chrono>
#include <memory>
#include <vector>

class CBitmap;
class CScrollBar;
class CKeyFrame;
class CMainFrame;
class CShapeParent;
class CZivDoc;

struct QxEventRow
{
    CKeyFrame* pKeyFrame = nullptr;
    // The key frame's index among all key frames of the movie (frame-group
    // entries counted), the index the main window knows it by.
    int nKeyFrameIndex = -1;
    CString strLabel;     // "Key frames": the key frame's label for its row number
    CString strStartTime; // "Sec": the time before the key frame, "%#5.1f"
    std::vector<int> frameCodes;
    std::vector<int> buttonCodes;
    std::vector<CShapeParent*> buttons; // the button of each button code
};

// The lanes of a frame's own events; a sound keeps its lane in the rows it
// plays in.
constexpr int kFrameEventLanes = 8;

// One row per key frame of the document's current movie that is not a
// frame-group entry, each with its lanes: a sound's start and the rows it
// still plays in (its first sound's length times its loop count; a Stop
// Sounds or Unload Movie action ends it), then the frame's actions.
std::vector<QxEventRow> QxFillEventRows(CZivDoc* pDoc);

// The Duration column: "%#8.3f" of (tweens + 1) / frame rate and " sec"
// for a key frame shown in seconds, else the count and " tweens".
CString QxEventDurationText(const CKeyFrame* pFrame, const CZivDoc* pDoc);

// What the list asks of the dialog that owns it.
class CEventListOwner
{
public:
    virtual ~CEventListOwner() = default;
    virtual CMainFrame* GetMainFrame() = 0;
    virtual int GetCurrentRow() = 0;
    virtual void SetCurrentRow(int nRow) = 0;
    virtual const std::vector<QxEventRow>& GetRows() = 0;
    // The icon strip: 16 x 16 cells in one row; none draws no icons.
    virtual const CBitmap* GetIconStrip() = 0;
    // Shows the current row's key frame in the owner's thumbnail.
    virtual void ShowCurrentKeyFrame() = 0;
    // Fills the rows again, then lets the list bring its scroll bar up to
    // date (UpdateScrollBar) and repaint.
    virtual void Refill() = 0;
};

class CEventListBox : public CWnd
{
    DECLARE_DYNAMIC(CEventListBox)
public:
    static constexpr int kRowHeight = 18, kHeaderHeight = 18, kCell = 16;
    static constexpr UINT kEllipsisId = 502;
    static constexpr UINT kIconCursor = 4366;
    // The command of the menu a right click on an icon opens; the owner
    // takes it and calls EditAgain.
    static constexpr UINT kEditEventCommand = 33179;

    CEventListBox();
    ~CEventListBox() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);
    CEventListOwner* m_pOwner = nullptr; // not owned

    // The five columns over the list's width; clears the last double-click.
    void SetupColumns();
    int GetColumnWidth(int nCol) const { return m_nColumns[nCol]; }

    // An icon drawn at a cell: its rectangle (client pixels) and what a
    // double-click there opens.
    struct HitArea
    {
        CRect rect;
        int nRow = -1;
        CKeyFrame* pKeyFrame = nullptr;
        CShapeParent* pButton = nullptr;
    };
    // The icons shown now: rebuilt as the rows are painted.
    const std::vector<HitArea>& GetHitAreas() const { return m_HitAreas; }
    void ClearHitAreas() { m_HitAreas.clear(); }
    const HitArea* HitAreaAt(CPoint point) const;

    // The cell rectangle of a row and column, in client pixels.
    CRect GetCellRect(int nRow, int nCol) const;
    int RowFromPoint(CPoint point) const;

    // A double-click at the point (client pixels): the row becomes current;
    // a frame-event icon opens the frame events dialog of its row's key
    // frame, a button-event icon the button events dialog of its button.
    // FALSE when no icon was there.
    BOOL DoubleClickAt(CPoint point);
    // Opens the events dialog of the last double-click again (the owner's
    // "Edit..." command): the current row's frame events, or the button's.
    void EditAgain();
    // The "..." button of the selected row: the duration dialog.
    void OnEllipsis();
    CButton* GetEllipsisButton() { return m_bEllipsisCreated ? &m_EllipsisBtn : nullptr; }

    // The first row shown; scrolling hides the "..." button first.
    int GetTopRow() const { return m_nTopRow; }
    void SetTopRow(int nRow);
    int GetVisibleRowCount() const;
    // Brings the scroll bar in step with the owner's rows.
    void UpdateScrollBar();

    BOOL m_bFrameEvents = 0;
    CShapeParent* m_pButton = nullptr;
    const HitArea* m_pHoverArea = nullptr;

protected:
    LRESULT OnPaintMessage(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM, LPARAM);

private:
    void PaintRow(class CDC& dc, int nRow, BOOL bSelected);
    void PaintCodes(class CDC& dc, int nRow, int nCol, const std::vector<int>& codes,
                    const std::vector<CShapeParent*>* pButtons, CKeyFrame* pKeyFrame);
    void PlaceEllipsis(int nRow);
    // Runs the frame events dialog for the row's key frame; TRUE on a change.
    BOOL EditFrameEvents(int nRow, BOOL bMarkEffectRows);
    // Runs the button events dialog of the button; TRUE on a change.
    BOOL EditButtonEvents(CShapeParent* pButton);

    int m_nColumns[5] = {};
    int m_nTopRow = 0;
    std::unique_ptr<CScrollBar> m_pScrollBar;
    std::vector<HitArea> m_HitAreas;
    CButton m_EllipsisBtn;
    BOOL m_bEllipsisCreated = FALSE;
    int m_nEllipsisRow = -1;   // the row the shown button stands in, -1 hidden
    CFont m_Font;
    std::chrono::steady_clock::time_point m_lastPress{};
    CPoint m_ptLastPress{-100, -100};
};
