// PrimitiveShapeTool: the base of the tools that make a new shape by
// dragging out a box, and the rectangle, rounded rectangle, square, star and
// polygon tools built on it.
//
// The press anchors the box (snapped to the grid when the snap is on); every
// move with the button held shows the box as a rubber band (the canvas paints
// it over the key frame) and the drawn bounds; the release builds the outline
// of the tool's kind from the box, makes a new filled, closed shape with the
// main window's drawing settings, adds it to the movie as one undo step "Add
// to Movie", selects it alone and, unless the author keeps drawing, hands the
// canvas back to the selection tool. A release within one unit of the anchor
// makes nothing.
//
// The square, star and polygon keep the box square (the corner on the
// nearer diagonal through the anchor). Shift at the press of the rectangle
// tool draws a square, and the square stays the current tool.
#pragma once

#include "tools/DrawTool.h"
#include "tools/ShapeOutlines.h"

class NSidedByFrame;
class ShapeWVByFrame;

class PrimitiveShapeTool : public CDrawTool
{
    DECLARE_DYNAMIC(PrimitiveShapeTool)
public:
    using CDrawTool::CDrawTool;

    // Starts the box drag at the point.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;

    // --- the making of a new drawn shape, shared with the free-hand tools
    // A new drawn shape with the main window's fill colour, border colour,
    // border thickness, transparencies and border width factor: its
    // definition is in the movie at the top of the stacking order; the
    // per-frame shape is in no key frame yet.
    // With ppInserted given and the draw-as-symbol switch on (outside a
    // button's state movie) the shape is drawn as a symbol: the answer is
    // the symbol's drawing, which takes the vertices, and *ppInserted the
    // symbol's instance, which the key frame takes; otherwise both are the
    // same plain shape.
    static NSidedByFrame* CreateNewShape(CMainFrame* pFrame, BOOL bClosed, BOOL bFilled,
                                         ShapeByFrame** ppInserted = nullptr);
    // Appends the outline's vertices, given in canvas coordinates.
    static void AddOutlineVertices(ShapeWVByFrame* pShape, const NewOutline& outline, CPoint origin, float zoom);
    // The tool adds the new shape to the movie (one undo step), selects it
    // alone and, unless the author keeps drawing, makes the selection tool
    // current. FALSE when the author cancelled the choice of frames (the
    // shape is then gone). Choosing the selection tool drops every
    // selection: with bKeepSelected the tool is made current at once and the
    // new shape selected again in it, so that it shows its handles and the
    // commands on the selection apply to it; otherwise the tool's command is
    // posted.
    static BOOL FinishNewShape(CDrawTool* pTool, ShapeByFrame* pShape, BOOL bKeepSelected = FALSE);
    // Makes the selection tool current at once with the objects of the
    // current key frame that are selected now still selected.
    static void SelectionToolKeepingSelection(CMainFrame* pFrame);
    // Deletes a new shape that was never added, and its definition with it
    // when nothing else uses it, so that a refused drawing leaves the movie
    // as it was.
    static void DiscardNewShape(CMainFrame* pFrame, ShapeByFrame* pShape);

protected:
    // How the release point becomes the box's corner.
    enum class Corner
    {
        Free,    // the pointer
        Square,  // the pointer's x on the nearer diagonal through the anchor
        Band,    // the last rubber band's corner
    };
    // One rubber-band step: nothing unless a drag is on and the left button
    // is down; the band and the drawn bounds follow the corner.
    void TrackBox(UINT nFlags, CPoint point, BOOL bSquare, BOOL bEllipse);
    // The release: ends the drag and, for a box of more than one unit,
    // makes the shape from the outline the tool builds.
    void ReleaseBox(CPoint point, Corner corner);
    // The release's first half: ends the drag (the band goes) and gives the
    // box's anchor and corner in canvas coordinates; FALSE when nothing is
    // to be made (no drag, a release after a double click, or a box of at
    // most one unit either way).
    BOOL EndBox(CPoint point, Corner corner, CPoint& anchor, CPoint& end);
    // EndBox with a free corner, the box then in model units (left, top,
    // right, bottom) at the canvas's zoom and origin; FALSE as EndBox, and
    // without a current movie.
    BOOL EndModelBox(CPoint point, CRect& box);
    // The outline of the tool's kind for the box from the anchor to the
    // corner; FALSE when the box gives none.
    virtual BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
    {
        (void)anchor; (void)corner; (void)outline;
        return 0;
    }
    // Changes the shape after its vertices are in (model units).
    virtual void AdjustNewShape(ShapeWVByFrame* pShape, CPoint anchor, CPoint corner)
    {
        (void)pShape; (void)anchor; (void)corner;
    }
    // Makes another tool current for the rest of the drag, and puts its
    // picture and command on the first palette's shape button that does not
    // carry it yet.
    void HandOverTo(UINT nTool, int nCell);
};

class DrawRectangleTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawRectangleTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;
    // Shift hands the drag over to the square.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;

protected:
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};

class DrawRoundedRectangleTool : public DrawRectangleTool
{
    DECLARE_DYNAMIC(DrawRoundedRectangleTool)
public:
    using DrawRectangleTool::DrawRectangleTool;
    // No hand-over: Shift is ignored.
    void OnLButtonDown(UINT nFlags, CPoint& point) override;

protected:
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};

// The tools whose box stays square.
class SquareBoxTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(SquareBoxTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
};

class DrawSquareTool : public SquareBoxTool
{
    DECLARE_DYNAMIC(DrawSquareTool)
public:
    using SquareBoxTool::SquareBoxTool;

protected:
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};

class DrawStarTool : public SquareBoxTool
{
    DECLARE_DYNAMIC(DrawStarTool)
public:
    using SquareBoxTool::SquareBoxTool;

protected:
    // As many points as the main window's star point count.
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};

class DrawPolygonTool : public SquareBoxTool
{
    DECLARE_DYNAMIC(DrawPolygonTool)
public:
    using SquareBoxTool::SquareBoxTool;

protected:
    // As many sides as the main window's polygon side count.
    BOOL BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline) override;
};
