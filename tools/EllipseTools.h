// The box-dragging tools that draw round shapes: the ellipse (eight curves),
// the circle of line segments and the circle of curves. Their band is the
// ellipse inscribed in the box, and they build the figure from the box of
// the last band shown rather than from the release point. The circles keep
// the box square; Shift at the press of the ellipse tool draws a circle of
// curves, which stays the current tool. An ellipse box without width or
// height makes nothing.
#pragma once

#include "tools/PrimitiveShapeTool.h"

class DrawEllipseTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawEllipseTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;
    // Shift hands the drag over to the circle of curves.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;

protected:
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
    // Scales the circle to the box's height about its centre line.
    void AdjustNewShape(ShapeWVByFrame* pShape, CPoint anchor, CPoint corner) override;
};

class DrawCircleTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawCircleTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;

protected:
    // 24 line vertices, 36 above a radius of 100.
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};

class DrawCircleSplineTool : public DrawCircleTool
{
    DECLARE_DYNAMIC(DrawCircleSplineTool)
public:
    using DrawCircleTool::DrawCircleTool;

protected:
    // Four curves below 20 model units across, else eight.
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};
