// SelectPointsTool: Points > Select/Move. In points mode it selects the
// vertices and curve control points of the objects of the current key frame
// and moves them: a click selects the point under the pointer (Shift adds
// or toggles), a rubber band selects the points inside it, a drag that
// starts on a selected point moves the point selection (one undo step
// "Move"), and the arrow keys nudge it. The three subclasses differ only by
// their command id, which sets the selection scope.
#pragma once

#include "model/PointPick.h"
#include "platform/Geometry.h"
#include "tools/DrawTool.h"

class CKeyFrame;
class CMainFrame;
class ShapeByFrame;

class SelectPointsTool : public CDrawTool
{
    DECLARE_DYNAMIC(SelectPointsTool)
public:
    SelectPointsTool(UINT nID, CMainFrame* pMainFrame);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    // One step of a drag of the selected points.
    virtual void OnDragPoints(UINT nFlags, CPoint& point);

    // Point selection over the objects of the key frame, from the top of
    // the stacking order down; each answers whether anything changed and
    // sets bAnySelected when a point of the frame ends selected. A click
    // keeps (or, with Shift, toggles) the first point hit; without Shift
    // every other point is unselected. A band selects the points inside it;
    // without Shift the points outside are unselected.
    static BOOL SelectPointsAtPoint(CMainFrame* pMainFrame, CKeyFrame* pFrame, CPoint point, CPoint origin,
                                    float zoom, BOOL bShift, BOOL& bAnySelected);
    static BOOL SelectPointsInRect(CMainFrame* pMainFrame, CKeyFrame* pFrame, const CRect& rect, CPoint origin,
                                   float zoom, BOOL bShift, BOOL& bAnySelected);
    // Whether a selected vertex or control point lies under the point (the
    // large handle size); with bAny, whether any point handle does.
    static BOOL HitsPoint(CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, BOOL bSelectedOnly,
                          int large);

    // A pick with the main window's view and Shift; each point it selects
    // is selected in the key frames of the selection scope.
    static QxPointPick MakePick(CMainFrame* pMainFrame, CPoint origin, float zoom, BOOL bShift);

    // A release this far from the press (both ways) ends a rubber band; a
    // nearer one is a click.
    static BOOL IsBand(CPoint start, CPoint end);

    int dragging = 0;

protected:
    // A drag step that moves no points: the rubber band from the press to
    // the point.
    void ShowBand(CPoint point);
    // The release's opening: the band goes; FALSE for the release the tool
    // ignores (its mark and the points drag are cleared).
    BOOL BeginRelease();

    BOOL m_bBandShown = 0;
};

class SelectPointsAllFrTool : public SelectPointsTool
{
    DECLARE_DYNAMIC(SelectPointsAllFrTool)
public:
    using SelectPointsTool::SelectPointsTool;
};

class SelectPointsToStart : public SelectPointsTool
{
    DECLARE_DYNAMIC(SelectPointsToStart)
public:
    using SelectPointsTool::SelectPointsTool;
};

class SelectPointsToEnd : public SelectPointsTool
{
    DECLARE_DYNAMIC(SelectPointsToEnd)
public:
    using SelectPointsTool::SelectPointsTool;
};
