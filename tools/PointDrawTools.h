// The point-by-point drawing tools: a polygon or a line, one vertex per
// click. A click adds a straight vertex; pressing and dragging away from the
// new vertex bends the segment that ends there into a curve; a double click
// or Esc finishes the shape. With the closed tool a click on the first point
// also finishes it. In the Create bones mode the line tool draws a bone.
//
// The outline in progress belongs to the tool, together with its definition,
// until it is finished: only then does the definition join the movie and the
// shape the key frame (one undo step "Add to Movie"). An outline that is
// dropped (the tool chosen again, the tool left, the program closed) is
// deleted with its definition. While it is drawn, the canvas shows it as the
// tool's transient outline.
#pragma once

class CGlyphHolder;
class CZivDoc;

#include "tools/DrawTool.h"

class CShapeParent;
class ShapeWVByFrame;

class DrawPointsTool : public CDrawTool
{
    DECLARE_DYNAMIC(DrawPointsTool)
public:
    DrawPointsTool(UINT nID, CMainFrame* pMainFrame, BOOL bClosed, BOOL bFilled);
    ~DrawPointsTool() override;

    void BeginStroke(UINT nFlags, BOOL bClosed, BOOL bFilled, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    // Esc: finishes the shape; with none in progress, leaves the tool.
    void Finish() override;
    BOOL HasOutlineInProgress() const override { return m_pShape != nullptr; }

    // Forgets the outline in progress, deleting it and its definition.
    void DropOutline();
    // The vertices of the outline in progress (0 with none).
    int GetVertexCount() const;

    BOOL IsClosedTool() const { return m_bClosed; }
    BOOL IsFilledTool() const { return m_bFilled; }

private:
    void StartShape(BOOL bClosed, BOOL bFilled);
    // Inserts the outline (2 or more vertices) or discards it.
    void FinishShape();
    // The same for an outline drawn as a symbol: the instance goes in.
    void FinishSymbol(CZivDoc* pDoc, CKeyFrame* pFrame);
    // Selects Select/Move unless the author keeps drawing.
    void LeaveTool();
    // The Shift constraint to the last vertex.
    CPoint Constrain(UINT nFlags, CPoint point) const;
    // The control point of a curve drag for the pointer.
    CPoint ControlFor(CPoint pointer) const;
    // Rebuilds the transient outline from the vertices and the gesture.
    void ShowOutline();

    BOOL m_bClosed;
    BOOL m_bFilled;
    BOOL m_bButtonDown = 0;      // set by the press, cleared by the release and the double click
    BOOL m_bCurveDrag = 0;       // the press is being dragged into a curve
    BOOL m_bNoCurve = 0;         // this press added no vertex: it cannot bend one
    int m_nClicks = 0;           // presses of the shape in progress
    CPoint m_ptPress{0, 0};      // the new vertex (canvas)
    CPoint m_ptPrevious{0, 0};   // the vertex before it
    CPoint m_ptAnchor{0, 0};     // the last vertex
    CPoint m_ptLast{0, 0};       // the end of the rubber band
    CPoint m_ptCurvePointer{0, 0};
    BOOL m_bBones = 0;           // the outline is a bone
    ShapeWVByFrame* m_pShape = nullptr;   // owned until inserted
    CShapeParent* m_pDefinition = nullptr; // owned until inserted
    // Drawn as a symbol: m_pShape is the symbol's drawing under
    // m_pDefinition, held by m_pHolder; the key frame receives the instance
    // m_pInserted of m_pSymbol. All owned until inserted; none otherwise.
    CGlyphHolder* m_pHolder = nullptr;
    CShapeParent* m_pSymbol = nullptr;
    ShapeByFrame* m_pInserted = nullptr;
};

class PolyFilledTool : public DrawPointsTool
{
    DECLARE_DYNAMIC(PolyFilledTool)
public:
    PolyFilledTool(UINT nID, CMainFrame* pMainFrame) : DrawPointsTool(nID, pMainFrame, 1, 1) {}
};

class LineFilledTool : public DrawPointsTool
{
    DECLARE_DYNAMIC(LineFilledTool)
public:
    LineFilledTool(UINT nID, CMainFrame* pMainFrame) : DrawPointsTool(nID, pMainFrame, 0, 1) {}
};

class LineUnfilledTool : public DrawPointsTool
{
    DECLARE_DYNAMIC(LineUnfilledTool)
public:
    LineUnfilledTool(UINT nID, CMainFrame* pMainFrame) : DrawPointsTool(nID, pMainFrame, 0, 0) {}
};

// Forgets the outlines left unfinished by the point-by-point tools of the
// main window (choosing one of them again starts from nothing).
void QxDropPointOutlines(CMainFrame* pMainFrame);
