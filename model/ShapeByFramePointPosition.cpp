// The position of the one selected point of a key frame, as Points > Get
// Position... reads it and Points > Set Position... changes it: a point is
// a flagged vertex or the flagged control point of a curve vertex, in stage
// units with the shape's translation added.
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"

BOOL ShapeByFrame::GetSelectedPoint(BOOL* pFound, float* pX, float* pY)
{
    if (!IsEditable())
        return 1;
    // Each point met takes the outputs; a second one ends the search.
    auto take = [&](float x, float y) {
        if (*pFound)
            return FALSE;
        *pFound = 1;
        *pX = m_fX + x;
        *pY = m_fY + y;
        return TRUE;
    };
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (!pVertex)
            continue;
        if (pVertex->IsFlagged() && !take(pVertex->GetX(), pVertex->GetY()))
            return 0;
        if (pVertex->IsControlFlagged() && !take(pVertex->GetControlX(), pVertex->GetControlY()))
            return 0;
    }
    return 1;
}

BOOL ShapeByFrame::SetSelectedPoint(float x, float y)
{
    if (!IsEditable())
        return 0;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = GetVertex(i);
        if (!pVertex)
            continue;
        if (pVertex->IsFlagged()) {
            pVertex->SetX(x - m_fX);
            pVertex->SetY(y - m_fY);
            return 1;
        }
        if (pVertex->IsControlFlagged()) {
            pVertex->SetControlX(x - m_fX);
            pVertex->SetControlY(y - m_fY);
            return 1;
        }
    }
    return 0;
}

BOOL CKeyFrame::MoveSelectedPoint(float x, float y)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->SetSelectedPoint(x, y)) {
            SetChanged();
            return 1;
        }
    }
    return 0;
}
