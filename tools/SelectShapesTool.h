// SelectShapesTool: Objects > Select/Move. A click selects the object under
// the pointer (Shift adds one or takes one away), a rubber band selects what
// it encloses, a drag of the selection moves it (one undo step "Move" per
// drag; a press on an object that is not selected selects it first, so the
// same drag moves it), a double click on a selected object opens the
// object's properties (on a static text, the text's own dialog),
// and a drag on an edge of the movie frame resizes the movie. The three
// subclasses differ only by their command id, which sets the selection
// scope; the scope acts through the edit operations the tool runs.
#pragma once

#include "platform/Geometry.h"
#include "tools/DrawTool.h"

class CKeyFrame;
class CMainFrame;
class ShapeByFrame;

class SelectShapesTool : public CDrawTool
{
    DECLARE_DYNAMIC(SelectShapesTool)
public:
    SelectShapesTool(UINT nID, CMainFrame* pMainFrame);

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;

    // Which edge band of the movie frame the canvas point lies in: 1 top,
    // 2 bottom, 3 left, 4 right (tested in that order), 0 none.
    static int EdgeBandAt(const CRect& rcFrame, CPoint point);
    // The movie size after an edge drag: the frame stays centred, so one
    // edge's movement counts twice; clamped to 10..5000 by 10..2000.
    static CSize ResizedMovie(CSize start, int edgeLeft, int edgeTop, int edgeRight, int edgeBottom, float zoom);

    // Selection walks over the objects of the key frame, from the top of
    // the stacking order down. They answer whether anything changed and
    // set bSelected when an object ends selected.
    static BOOL SelectByClick(CMainFrame* pMainFrame, CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom,
                              BOOL bShift, BOOL& bSelected);
    static BOOL SelectInBand(CMainFrame* pMainFrame, CKeyFrame* pFrame, const CRect& band, CPoint origin,
                             float zoom, BOOL bShift, BOOL& bSelected);

    int m_Dragging = 0;
    int m_EdgeTop = 0, m_EdgeBottom = 0, m_EdgeLeft = 0, m_EdgeRight = 0;
    int m_StartWidth = 0, m_StartHeight = 0;
    int m_EdgeMode = 0;

private:
    BOOL EdgeResizeAllowed() const;
    // One drag step of the selection (the framework's drag step) that
    // repaints only where the selection was and where it is now.
    void DragStep(UINT nFlags, CPoint point);
    // The box the selected objects paint over (their bounds with the border,
    // the anti-aliased edge and the selection handles), in view pixels;
    // false when nothing is selected.
    BOOL SelectionPaintBox(CRect& rc) const;
    // Records the movie-size change of an edge drag as one undo step.
    void FinishEdgeDrag();
    // The top-most visible object under the canvas point, when it is neither
    // selected nor locked; null otherwise.
    ShapeByFrame* UnselectedObjectAt(CKeyFrame* pKey, CPoint point) const;
    // A click (or, past 2 units both ways from the drag start, a band) at
    // the release point: the selection it makes, with the windows that show
    // it; answers whether anything changed.
    BOOL SelectByRelease(UINT nFlags, CPoint point, CPoint snapped);
    BOOL m_bBandShown = 0;
    // The press selected the object under it: the release adds no click.
    BOOL m_bSelectedByPress = 0;
};

class SelectShapesAllFrTool : public SelectShapesTool
{
    DECLARE_DYNAMIC(SelectShapesAllFrTool)
public:
    using SelectShapesTool::SelectShapesTool;
};

class SelectShapesToStart : public SelectShapesTool
{
    DECLARE_DYNAMIC(SelectShapesToStart)
public:
    using SelectShapesTool::SelectShapesTool;
};

class SelectShapesToEnd : public SelectShapesTool
{
    DECLARE_DYNAMIC(SelectShapesToEnd)
public:
    using SelectShapesTool::SelectShapesTool;
};
