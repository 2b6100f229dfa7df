// Painting helpers of every per-frame shape (the dashed outline of a
// rectangle, the area a painted outline covers), the fill dialog's colour
// picker, which reads the canvas, and the bone binding, which keeps to the
// painted area of the shape's footprint.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/BoneMapping.h"
#include "model/FillPreview.h"
#include "model/PolygonPoint.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"
#include "view/ShapeFootPrint.h"

#include <algorithm>
#include <climits>

namespace {

// One candidate bone point of the binding, with its squared distance.
struct BonePoint
{
    CVertexByFrame* pVertex = nullptr;
    ShapeByFrame* pBone = nullptr;
    long long d = INT_MAX;
    void Clear() { *this = BonePoint(); }
};

// Integer canvas position of a vertex: the translation and the vertex
// position, each truncated.
CPoint AbsolutePosition(const ShapeByFrame* pShape, const CVertexByFrame* pVertex)
{
    return CPoint(static_cast<int>(pShape->GetX()) + static_cast<int>(pVertex->GetX()),
                  static_cast<int>(pShape->GetY()) + static_cast<int>(pVertex->GetY()));
}

} // namespace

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
    if (pSkeleton == nullptr)
        return;
    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* v = GetVertex(i);
        if (v == nullptr)
            continue;
        const CPoint pv = AbsolutePosition(this, v);
        BonePoint best, second;
        for (int b = 0; b < pSkeleton->GetBoneCount(); ++b) {
            ShapeByFrame* pBone = pSkeleton->GetBone(b);
            for (int k = 0; pBone && k < pBone->GetVertexCount(); ++k) {
                CVertexByFrame* p = pBone->GetVertex(k);
                if (p == nullptr)
                    continue;
                const CPoint pp = AbsolutePosition(pBone, p);
                // Only points the vertex reaches without leaving or entering
                // the painted area.
                if (pFootPrint
                    && !pFootPrint->IsLineUniform(pp.x + offset.x, pp.y + offset.y, pv.x + offset.x,
                                                  pv.y + offset.y))
                    continue;
                // One point of a joint is enough.
                if (pSkeleton->AreJoined(p, best.pVertex) || pSkeleton->AreJoined(p, second.pVertex))
                    continue;
                const long long dx = pv.x - pp.x, dy = pv.y - pp.y;
                const long long d = dx * dx + dy * dy;
                if (d < best.d) {
                    if (best.d < second.d)
                        second = best;
                    best = {p, pBone, d};
                    if (pSkeleton->AreNotNeighbours(second.pVertex, second.pBone, best.pVertex, best.pBone))
                        second.Clear();
                } else if (d < second.d) {
                    second = {p, pBone, d};
                    if (pSkeleton->AreNotNeighbours(second.pVertex, second.pBone, best.pVertex, best.pBone))
                        second.Clear();
                }
            }
        }
        if (best.pVertex == nullptr)
            continue;
        // Without a neighbour the vertex follows its one point.
        if (second.pVertex == nullptr)
            second = best;
        auto bind = [&](CBonesMapping* pMapping) {
            pMapping->m_pShapeVertex = v;
            pMapping->m_pJointA = best.pVertex;
            pMapping->m_pJointB = second.pVertex;
            pMapping->m_pShape = this;
            pMapping->m_pBoneA = best.pBone;
            pMapping->m_pBoneB = second.pBone;
            pSkeleton->AddMapping(pMapping);
        };
        bind(new CLineBonesMapping);
        if (v->IsSpline())
            bind(new CSplineBonesMapping);
    }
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
