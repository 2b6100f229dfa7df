// The free-hand tools: a drag draws a shape as the hand moves. Freehand
// Shape makes a closed, filled shape, Freehand Line an open, unfilled line,
// both with the main window's drawing settings.
//
// The press makes the new shape (the main window's shape in progress) with
// a vertex at the press point; every move after the first is kept as a
// sample (at most kMaxSamples) and the stroke shows on the canvas. At the
// release a stroke of at least 27 samples becomes the press vertex and one
// curve per run of nine samples (the remainder dropped), fitted as
// tools/ShapeOutlines.h says; a shorter stroke becomes its samples as line
// vertices (the press point once more first). The shape is then added to the
// movie like a box-drawn one; with fewer than three vertices it is refused
// with "Requires a minimum of 2 points." and leaves nothing behind.
//
// With the draw-as-symbol switch on (outside a button's state movie) the
// stroke goes into a new symbol's drawing, moved to its own origin at the
// release, and the key frame takes the symbol's instance.
#pragma once

#include "tools/DrawTool.h"

class DrawFreehandTool : public CDrawTool
{
    DECLARE_DYNAMIC(DrawFreehandTool)
public:
    static constexpr int kMaxSamples = 5000;

    using CDrawTool::CDrawTool;

    void BeginStroke(UINT nFlags, BOOL bClosed, BOOL bFilled, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    BOOL HasOutlineInProgress() const override;

    int sampleCount = 0;            // samples in the buffer
    int moveCount = 0;              // moves since the last sample
    CPoint samples[kMaxSamples];    // canvas points; the first is the press

private:
    // The stroke as it shows on the canvas.
    void ShowStroke();
};

class FreehandFilledTool : public DrawFreehandTool
{
    DECLARE_DYNAMIC(FreehandFilledTool)
public:
    using DrawFreehandTool::DrawFreehandTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
};

class FreehandLineTool : public DrawFreehandTool
{
    DECLARE_DYNAMIC(FreehandLineTool)
public:
    using DrawFreehandTool::DrawFreehandTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
};
