// The zoom tools: zoom in or out one step about the clicked point, and zoom
// so that a dragged rectangle fills the view. They change the main window's
// zoom and the stage's place on the canvas, keep the zoom list in step and
// repaint; the movie itself does not change. Every zoom they reach is
// clamped to the range CMainFrame::ClampZoom gives.
#pragma once

#include "tools/DrawTool.h"

class ZoomTool : public CDrawTool
{
    DECLARE_DYNAMIC(ZoomTool)
public:
    using CDrawTool::CDrawTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override { (void)nFlags; (void)point; }

protected:
    // The movie point under the canvas point at the current zoom.
    CPoint MoviePointAt(CPoint point) const;
};

// Zoom levels 0.5, 1, 2, 3 ...: from below 0.6 to 1 with the stage at home,
// else one more, centred on the click.
class ZoomInTool : public ZoomTool
{
    DECLARE_DYNAMIC(ZoomInTool)
public:
    using ZoomTool::ZoomTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
};

// One less, down to 0.5; reaching 1 brings the stage home.
class ZoomOutTool : public ZoomTool
{
    DECLARE_DYNAMIC(ZoomOutTool)
public:
    using ZoomTool::ZoomTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
};

// A one-shot tool: the drag shows a rubber band, the release zooms so that
// the band fills the view and gives the canvas back to the tool before.
class ZoomInToFitTool : public CDrawTool
{
    DECLARE_DYNAMIC(ZoomInToFitTool)
public:
    using CDrawTool::CDrawTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};
