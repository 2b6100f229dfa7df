// Painting helpers of every per-frame shape (the two shortened paint forms
// the canvas and the tools use around Paint, the dashed outline of a
// rectangle, the area a painted outline covers), the fill dialog's colour
// picker, which reads the canvas, and the reach test of the bone binding,
// which keeps to the painted area of the shape's footprint.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/FillPreview.h"
#include "model/PolygonPoint.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"
#include "view/ShapeFootPrint.h"

#include <algorithm>

void ShapeByFrame::PaintWithEffects(const ShapePaintArgs& args)
{
    ShapePaintArgs a = args;
    a.bNoMarks = 0;
    a.bMaskPass = 0;
    a.fScaleFactor = 1.0f;
    a.A = 1.0f;
    a.B = 1.0f;
    a.C = 0.0f;
    a.D = 0.0f;
    a.F = 0.0f;
    a.G = 0.0f;
    a.fOffsetX = 0.0f;
    a.fOffsetY = 0.0f;
    a.bFoldTranslation = 0;
    WriteLinkedMask(a);
    Paint(a);
}

void ShapeByFrame::WriteLinkedMask(const ShapePaintArgs& args)
{
    // The mask that shows its masking is written into the mask first, once
    // however many shapes lie under it.
    ShapeByFrame* pMask = GetLinkedShape();
    const CShapeParent* pMaskParent = pMask ? pMask->GetParentShape() : nullptr;
    if (pMaskParent && pMaskParent->IsShowingMasking() && !pMask->m_bTweenDone) {
        pMask->m_bTweenDone = 1;
        ShapePaintArgs m = args;
        m.bMaskPass = 1;
        m.bEdge = 1;
        m.bOutlineOnly = 0;
        m.nFade = 0;
        pMask->Paint(m);
    }
}

void ShapeByFrame::PaintHighlighting(const CShapeParent* pHighlighted, const ShapePaintArgs& args)
{
    if (args.nFade != -1) {
        PaintWithEffects(args);
        return;
    }
    ShapePaintArgs a = args;
    a.nFade = pHighlighted == m_pParent ? 0 : 210;
    PaintWithEffects(a);
}

void ShapeByFrame::DrawRectOutline(CDibSurface* pSurface, const CRect& rect, int margin, COLORREF color)
{
    if (pSurface == nullptr)
        return;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int left = rect.left - margin, top = rect.top - margin;
    const int right = rect.right + margin, bottom = rect.bottom + margin;
    pSurface->SetLineStyle(2);
    pSurface->DrawLine(left, top, right, top, r, g, b);
    pSurface->DrawLine(right, top, right, bottom, r, g, b);
    pSurface->DrawLine(right, bottom, left, bottom, r, g, b);
    pSurface->DrawLine(left, bottom, left, top, r, g, b);
    pSurface->SetLineStyle(0);
}

BOOL QxMarkDrawnArea(const ShapePaintArgs& a, const PolygonPointF* pts, int count, int M, float* pMinX, float* pMaxX)
{
    if (count <= 0 || !a.pSurface)
        return 0;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    if (pMinX)
        *pMinX = minX;
    if (pMaxX)
        *pMaxX = maxX;
    const float m = static_cast<float>(M);
    if (a.pDirty) {
        a.pDirty->left = std::min(a.pDirty->left, minX / m);
        a.pDirty->right = std::max(a.pDirty->right, maxX / m);
        a.pDirty->top = std::min(a.pDirty->top, minY / m);
        a.pDirty->bottom = std::max(a.pDirty->bottom, maxY / m);
    }
    return (minX < m * static_cast<float>(a.pSurface->GetWidth())) && (maxX >= 0.0f)
        && (minY < m * static_cast<float>(a.pSurface->GetHeight())) && (maxY >= 0.0f);
}

void ShapeByFrame::BindToSkeleton(CSkeleton* pSkeleton, const CShapeFootPrint* pFootPrint, CPoint offset)
{
    // Only points the vertex reaches without leaving or entering the
    // painted area.
    BindToSkeletonWhere(pSkeleton, [&](CPoint bonePoint, CPoint vertex) {
        return !pFootPrint
               || pFootPrint->IsLineUniform(bonePoint.x + offset.x, bonePoint.y + offset.y, vertex.x + offset.x,
                                            vertex.y + offset.y);
    });
}

BOOL ShapeByFrame::PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas)
{
    const QxMainWindowState& window = QxMainWindow();
    if (!IsEditable() || m_pParent == nullptr
        || !ContainsPoint(point, CPoint(window.nOriginX, window.nOriginY), window.fZoom))
        return 0;
    if (m_pParent->GetShapeBitmap() == nullptr) {
        control.m_crColor = m_crBody;
        control.m_nTransparency = m_nBodyTransparency;
    } else if (pCanvas && pCanvas->IsInside(point.x, point.y)) {
        control.m_crColor = pCanvas->GetPixel(point.x, point.y);
        control.m_nTransparency = 0;
    }
    control.RepaintSample();
    return 1;
}
