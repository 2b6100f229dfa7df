/*
 * Collects the points of a mouse drag in a fixed buffer and turns them into the vertices of one
 * shape when the button comes up. The two subclasses differ in the closed and filled flags they
 * hand to BeginStroke; move and release are shared. The shape in progress and the dragging flag
 * live in the main window, so the move and release handlers test both before they touch the
 * samples.
 */
#include "tools/FreehandTools.h"

#include "app/MainFrame.h"
#include "model/NSidedByFrame.h"
#include "platform/MessageBox.h"
#include "tools/PrimitiveShapeTool.h"
#include "tools/ShapeOutlines.h"
#include "view/ZivView.h"

#include <vector>

IMPLEMENT_DYNAMIC(DrawFreehandTool, CDrawTool)
IMPLEMENT_DYNAMIC(FreehandFilledTool, DrawFreehandTool)
IMPLEMENT_DYNAMIC(FreehandLineTool, DrawFreehandTool)

void DrawFreehandTool::BeginStroke(UINT nFlags, BOOL bClosed, BOOL bFilled, CPoint point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    ToCanvas(point);
    if (!f->m_pDrawingShape) {
        // Drawn as a symbol, the vertices go into the symbol's drawing and
        // the key frame takes the instance.
        ShapeByFrame* pInserted = nullptr;
        f->m_pDrawingShape = PrimitiveShapeTool::CreateNewShape(f, bClosed, bFilled, &pInserted);
        // The instance is kept only together with a shape, so a failed creation leaves no instance
        // pointer in the main window.
        f->m_pDrawingInserted = f->m_pDrawingShape ? pInserted : nullptr;
        if (!f->m_pDrawingShape)
            return;
    }
    f->m_ptDragStart = point;
    f->m_ptLastDrag = point;
    f->m_bDragging = 1;
    sampleCount = 0;
    moveCount = 0;
    samples[sampleCount++] = point;
    f->m_pDrawingShape->AddLineVertexAtPoint(point, f->m_ptMovieOrigin, f->m_fZoom, 0);
    ShowStroke();
}

void DrawFreehandTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f || !f->m_pDrawingShape || !f->m_bDragging)
        return;
    CPoint p = point;
    ToCanvas(p);
    // The first move after the press is skipped; every later one is kept
    // while there is room.
    if (moveCount >= 1 && sampleCount < kMaxSamples) {
        samples[sampleCount++] = p;
        // Reset here and raised again below, the count stands at 1 on the next move; only the
        // first move after the press finds 0.
        moveCount = 0;
        f->m_ptLastDrag = p;
        ShowStroke();
    }
    ++moveCount;
}

void DrawFreehandTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    if (!f || !f->m_pDrawingShape || !f->m_bDragging) {
        CDrawTool::OnLButtonUp(nFlags, point);
        return;
    }
    f->m_bDragging = 0;
    ClearTransient();
    ShapeByFrame* pShape = f->m_pDrawingShape;
    ShapeByFrame* pInserted = f->m_pDrawingInserted ? f->m_pDrawingInserted : pShape;
    // Both pointers are cleared before the shape is finished or discarded, so the main window
    // keeps none to a discarded shape.
    f->m_pDrawingShape = nullptr;
    f->m_pDrawingInserted = nullptr;

    if (sampleCount >= kFreehandMinCurveSamples) {
        NewOutline curves;
        QxFitFreehandCurves(samples, sampleCount, f->m_ptMovieOrigin, f->m_fZoom, curves);
        for (const NewOutlineVertex& v : curves)
            pShape->AddCurveVertex(v.x, v.y, v.cx, v.cy, 0);
    } else {
        for (int i = 0; i < sampleCount; ++i)
            pShape->AddLineVertexAtPoint(samples[i], f->m_ptMovieOrigin, f->m_fZoom, 0);
    }

    // A plain click has one sample and the press vertex, two in all, and is refused. Two moves add
    // one sample, which makes three vertices and passes.
    if (pShape->GetVertexCount() >= 3) {
        // A symbol's drawing starts at its own origin; the instance carries
        // the position.
        pShape->MoveOutlineToOrigin(pInserted);
        PrimitiveShapeTool::FinishNewShape(this, pInserted, TRUE);
        return;
    }
    PrimitiveShapeTool::DiscardNewShape(f, pInserted);
    if (CZivView* pView = f->GetView())
        pView->Invalidate(TRUE);
    AfxMessageBox("Requires a minimum of 2 points.", MB_OK);
}

BOOL DrawFreehandTool::HasOutlineInProgress() const
{
    return m_pMainFrame && m_pMainFrame->m_bDragging && m_pMainFrame->m_pDrawingShape != nullptr;
}

void DrawFreehandTool::ShowStroke()
{
    SetTransientPath(std::vector<CPoint>(samples, samples + sampleCount), 0);
}

void FreehandFilledTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    BeginStroke(nFlags, 1, 1, point);
}

void FreehandLineTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    BeginStroke(nFlags, 0, 0, point);
}
