// CDrawTool: a canvas tool, bound to the command id of the menu entry or
// palette button that chooses it. The canvas view hands it the mouse and the
// keyboard while it is the main window's current tool (and no transform
// overlay is current); points are in the view's client coordinates and may
// be changed by the tool (snapping). Every operation does nothing here; each
// tool does what its kind needs.
#pragma once

#include "tools/CanvasTarget.h"

class CDrawTool : public CCanvasTarget
{
    DECLARE_DYNAMIC(CDrawTool)
public:
    using CCanvasTarget::CCanvasTarget;

    // The point-by-point tools finish the shape being drawn.
    virtual void FinishPoints() {}
    // Whether an outline is being drawn point by point or freehand.
    virtual BOOL HasOutlineInProgress() const { return 0; }
};
