// Painting of the drawn shapes: the shape with its bones, the skeleton's
// handles and marks, the variable-width border of an open line, and the
// shape's footprint.
#include "model/NSidedByFrame.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"
#include "view/RenderMask.h"
#include "view/RenderPolygon.h"
#include "view/ShapeFootPrint.h"

#include <algorithm>
#include <cmath>

void NSidedByFrame::DrawFootprint(CShapeFootPrint* pFootPrint, CPoint origin)
{
    const int n = GetVertexCount();
    if (pFootPrint == nullptr || m_pParent == nullptr || !m_pParent->m_bVisible || n == 0)
        return;
    CVertexByFrame* pFirst = GetVertex(0);
    if (pFirst == nullptr)
        return;
    PolygonPoint* buffer = GetOutlinePointBuffer();
    const CPoint offset(static_cast<int>(m_fX), static_cast<int>(m_fY));
    CPoint current(pFirst->GetScaledX(origin, 1.0f) + offset.x, pFirst->GetScaledY(origin, 1.0f) + offset.y);
    int count = 0;
    // From vertex 1 round to vertex 0, which closes the outline.
    for (int k = 1; k <= n; ++k) {
        CVertexByFrame* v = GetVertex(k % n);
        if (v == nullptr)
            continue;
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        v->AddPolygonPoints(3, current, origin, offset, 1, 1.0f, buffer, count, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (count <= 2)
        return;
    const CRect box = BoxOfPoints(count);
    if (box.right < 0 || box.bottom < 0 || box.left >= pFootPrint->GetWidth() || box.top >= pFootPrint->GetHeight())
        return;
    CRenderFootPrint(pFootPrint, count, buffer).Render();
}

void NSidedByFrame::PaintSkeletonHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                         COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    if (m_pSkeleton && IsEditable())
        m_pSkeleton->DrawBoneHandles(pDoc, pSurface, bSkip, bShowAll, crHandle, crMarker, origin, zoom);
}

void NSidedByFrame::PaintSkeletonMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
{
    if (m_pSkeleton && IsEditable())
        m_pSkeleton->DrawMappedJoints(pDoc, pSurface, origin, zoom);
}

void NSidedByFrame::DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState,
                                             COLORREF crSelected, COLORREF crUnselected, CPoint origin, float zoom)
{
    (void)nPointState;
    PaintVertexHandles(pDoc, pSurface, 0, QxMainWindow().bPointEditMode, crSelected, crUnselected, origin, zoom);
}

void NSidedByFrame::Paint(ShapePaintArgs& args)
{
    // The bones and the variable-width border get the arguments as the
    // shape got them, not as its own paint left them.
    const ShapePaintArgs given = args;
    ShapeWVByFrame::Paint(args);
    if (m_pSkeleton) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = m_pSkeleton->GetBone(i)) {
                ShapePaintArgs boneArgs = given;
                pBone->Paint(boneArgs);
            }
        }
    }
    PaintVariableBorder(given);
}

// An open, unfilled line with a variable-width border style is drawn as the
// closed outline around its centre line, filled in the border colour.
void NSidedByFrame::PaintVariableBorder(const ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (!p || !pSurface || !pSurface->GetBits() || !p->m_bVisible || a.bMaskPass)
        return;
    if (GetBorderStyle() == 0 || IsClosed() || a.bOutlineOnly || m_bFill)
        return;
    if (p->IsMask() && p->IsShowingMasking())
        return;
    BuildStrokeOutline();
    if (m_StrokeOutline.GetSize() == 0)
        return;

    OutlinePlacement place;
    PlaceOutline(a, place);
    int M = 8, N = 3, depth = 4;
    if (a.zoom >= 4.0f) {
        M = 1;
        N = 0;
        depth = a.zoom > 10.0f ? 1 : 2;
    } else if (a.zoom >= 3.0f) {
        M = 2;
        N = 1;
        depth = 3;
    } else if (a.zoom >= 2.0f) {
        M = 4;
        N = 2;
    }
    int nOpen = 0;
    BOOL bRestart = 0;
    const int count = FlattenOutlineF(m_StrokeOutline, place, a.origin, M, depth, &nOpen, &bRestart);
    FreeStrokeOutline();
    if (count == 0)
        return;

    const PolygonPointF* fpts = GetOutlinePointBufferF();
    if (!QxMarkDrawnArea(a, fpts, count, M))
        return;
    constexpr float kLimit = 67108864.0f;
    PolygonPoint* pts = GetOutlinePointBuffer();
    // Raised by half a pixel, the outline is drawn where it covers the
    // rows' centres, as a shape's body is.
    const int nRaise = M > 1 ? M / 2 : 0;
    for (int i = 0; i < count; ++i) {
        const float x = std::clamp(fpts[i].x, -kLimit, kLimit), y = std::clamp(fpts[i].y, -kLimit, kLimit);
        pts[i] = PolygonPoint{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)) - nRaise,
                              fpts[i].restart, 1};
    }
    CRenderPolygon border(pSurface, a.pMask, HasMask(), a.bEdge, static_cast<unsigned>(M), static_cast<unsigned>(N),
                          count, pts, m_crBorder, 0, 0, 0, 0, a.bCaller1, a.bCaller2, nullptr, nullptr,
                          CRect(0, 0, 0, 0), place.zoom, 0, CPoint(0, 0), 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    border.LeaveOutClosingRow();
    border.Render();
}
