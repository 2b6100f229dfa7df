// CDrawTool: a canvas tool, bound to the command id of the menu entry or
// palette button that chooses it. The canvas view hands it the mouse and the
// keyboard while it is the main window's current tool (and no transform
// overlay is current); points are in the view's client coordinates and may
// be changed by the tool (snapping).
//
// The base gives every tool its common services:
//   - ToCanvas: client (device) point to canvas point;
//   - SnapToGrid: the point to the nearest grid point when the snap is on;
//   - SetDrawBounds: the box of what is drawn, for the status bar;
//   - DragSelection: one drag step of the selected objects;
//   - AddNewShape: a newly drawn object into the current key frame or, by
//     the author's choice in "Add to Movie", into more key frames, as one
//     undo step;
//   - OnKeyDown: the arrow-key nudge of the selected objects;
//   - the transient outline: what a gesture shows while it goes on (a
//     rubber band, the outline being drawn). The tool publishes it with
//     SetTransientRect / SetTransientPath / ClearTransient; the canvas paints
//     it on top of the key frame at every paint (DrawTransient), so nothing
//     is drawn straight onto the window and nothing is left behind.
// The other operations do nothing here; each tool does what its kind needs.
#pragma once

#include "platform/WinTypes.h"
#include "tools/CanvasTarget.h"

#include <functional>
#include <vector>

class CDibSurface;
class CKeyFrame;
class ShapeByFrame;

class CDrawTool : public CCanvasTarget
{
    DECLARE_DYNAMIC(CDrawTool)
public:
    CDrawTool(UINT nID, CMainFrame* pMainFrame);

    UINT GetCommandId() const { return m_nID; }

    // --- input (the view's routing hands these on)
    // Arrow keys nudge the selected objects by one canvas unit; a run of
    // keys is one undo step "Move".
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The point-by-point and freehand tools start an outline here.
    virtual void BeginStroke(UINT nFlags, BOOL bClosed, BOOL bFilled, CPoint point)
    {
        (void)nFlags; (void)bClosed; (void)bFilled; (void)point;
    }
    // A double click: the release that follows it is ignored.
    void OnLButtonDblClk(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    // The point-by-point tools finish the shape being drawn (Esc).
    virtual void Finish() {}
    // The component tools make their component at its default size.
    virtual void AddAtDefaultSize() {}
    // Whether an outline is being drawn point by point or freehand.
    virtual BOOL HasOutlineInProgress() const { return 0; }

    // --- services
    // The client point as a canvas point (the coordinates all canvas
    // arithmetic uses).
    void ToCanvas(CPoint& point) const;
    // Moves the point to the nearest grid point when the snap is on.
    void SnapToGrid(CPoint& point) const;
    // The box of the two points, in movie units, as the main window's drawn bounds.
    void SetDrawBounds(CPoint a, CPoint b) const;
    // A press that starts a drag at the canvas point.
    void BeginDrag(CPoint point) const;
    // Whether a move continues a drag begun here (the button still down).
    BOOL IsDragging(UINT nFlags) const;
    // One drag step of the selected objects toward the point; redraw, when
    // given, shows the step instead of a repaint of the whole canvas.
    void DragSelection(UINT nFlags, CPoint point, const std::function<void()>& redraw = {});
    // Adds the new object to the key frame, or to more key frames as the
    // author chooses; TRUE when it was added. When the author cancels, the
    // object is deleted.
    BOOL AddNewShape(CKeyFrame* pKeyFrame, ShapeByFrame* pShape);

    // --- the transient outline, in client coordinates
    // Paints the outline on the canvas surface; the canvas calls it after the
    // key frame at every paint while the tool is current.
    virtual void DrawTransient(CDibSurface* pSurface) const;
    // A rubber band (replaces what was shown).
    void SetTransientRect(const CRect& rc);
    // A polyline, closed back to its first point with bClosed (replaces
    // what was shown); AddTransientPath adds one more.
    void SetTransientPath(const std::vector<CPoint>& points, BOOL bClosed);
    void AddTransientPath(const std::vector<CPoint>& points, BOOL bClosed);
    void ClearTransient();
    BOOL HasTransient() const { return !m_Transient.empty(); }

    // The largest offset a move may reach in either direction (canvas units).
    static constexpr int kMaxMoveOffset = 3000;
    static bool WithinMoveRange(int dx, int dy)
    {
        return dx >= -kMaxMoveOffset && dx <= kMaxMoveOffset && dy >= -kMaxMoveOffset && dy <= kMaxMoveOffset;
    }

    BOOL m_IgnoreButtonUp = 0;       // set by a double click, cleared by the next release
    COLORREF m_BodyColor = RGB(255, 255, 255);
    COLORREF m_OutlineColor = 0;
    int m_State = 0;                 // a word for the tool's own state

protected:
    struct TransientPath
    {
        std::vector<CPoint> points;
        BOOL bClosed = 0;
    };
    // One arrow key of a nudge run: adds the key's step to the run's total
    // offset (the run's first key starts it anew) and hands the total to
    // move while it is within reach; FALSE for any other key.
    BOOL NudgeByArrowKey(UINT nChar, const std::function<void(CPoint)>& move);
    // Invalidates the canvas so that the next paint shows the transient outline.
    void InvalidateCanvas() const;
    // A drag step that moved the canvas (pan position or movie frame): the
    // scroll origin and the movie frame's place anew, the canvas repainted,
    // the point kept as the drag's last.
    void ShowPannedCanvas(CPoint point) const;

    std::vector<TransientPath> m_Transient;

private:
    // The selected objects at their place before the nudge run or the drag
    // plus the offset (canvas units), as one undo step "Move".
    void MoveSelectionOnKey(CPoint offset);
    void MoveSelectionByDrag(CPoint offset);
};
