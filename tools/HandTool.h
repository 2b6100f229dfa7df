// HandTool: pans the canvas. A drag moves the stage with the pointer; the
// release gives the canvas back to the tool that was current before (even
// after a plain click).
#pragma once

#include "tools/DrawTool.h"

class HandTool : public CDrawTool
{
    DECLARE_DYNAMIC(HandTool)
public:
    using CDrawTool::CDrawTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;

    CPoint framePosAtPress{0, 0};   // the stage's place when the button went down
};
