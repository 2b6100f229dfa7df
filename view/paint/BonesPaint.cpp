// Painting of the bones: each segment as a narrow kite, the joint handles
// and the marks of the joints that the mapped vertices follow; and the
// skeleton's walk over its bones for the handles and the marks.
#include "model/BonesShape.h"

#include "common/Globals.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/RenderBorders.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Far enough outside any surface to be clipped, near enough that the
// filler's sub-pixel arithmetic cannot overflow.
constexpr float kCoordLimit = 67108864.0f;

// The glyph colours: the short triangle, the long one, the outlines and the
// outline of a selected joint while rotation joints are being identified.
constexpr COLORREF kShortTriangle = RGB(235, 255, 245);
constexpr COLORREF kLongTriangle = RGB(235, 235, 255);
constexpr COLORREF kGlyphOutline = RGB(53, 53, 102);
constexpr COLORREF kRotationJointOutline = RGB(204, 51, 204);

// The joint-mark colours: followed as first and second joint, as first
// joint only, as second joint only.
constexpr COLORREF kBothJointsMark = RGB(60, 122, 40);
constexpr COLORREF kFirstJointColor = RGB(122, 60, 40);
constexpr COLORREF kSecondJointColor = RGB(40, 60, 122);

// A coordinate plus 0.5, truncated, held inside the filler's range
// (undefined values become 0).
int ToInt(float v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v + 0.5f, -kCoordLimit, kCoordLimit));
}

// A transparency raised towards 255 by the fade.
int RaiseByFade(int t, int fade)
{
    return std::clamp(((255 - t) * fade) / 256 + t, 0, 255);
}

// The handle half size of the per-frame shapes, grown with a large zoom of
// the main window.
int HandleHalfSize()
{
    int r = ShapeByFrame::GetHandleHalfSize();
    const float zoom = QxMainWindow().fZoom;
    if (zoom > 3.0f)
        r *= static_cast<int>(zoom * 0.33f);
    return r;
}

} // namespace

// Each segment of the bone is drawn as a narrow kite: a short triangle from
// the start joint to the widest point, 8 pixels along the segment (at zoom 1)
// and as wide, and a long triangle from there to the end joint; a segment
// shorter than that widens at its middle. A joint that is a rotation joint
// turns its segment round. Bones show paler than shapes.
void CBonesByFrame::Paint(ShapePaintArgs& a)
{
    const QxMainWindowState& state = QxMainWindow();
    if (state.bBonesMode) {
        ShapeWVByFrame::Paint(a);
        return;
    }
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (!p || !pSurface || !pSurface->GetBits())
        return;
    if (!(m_bFill || m_nBorderThickness != 0) || !p->m_bVisible)
        return;
    int fade = a.nFade;
    if (!state.bRotationJointMode)
        fade = static_cast<int>(76.5f + 0.7f * static_cast<float>(fade));
    if (IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (GetMaskState() && !a.bMaskPass)
            return;
    }
    const float zoom = a.zoom;
    int W = std::max(m_nBorderThickness, 0);
    if (zoom > 1.0f)
        W = static_cast<int>(static_cast<float>(W) * zoom);
    BOOL bFill = 1;
    if (a.bOutlineOnly) {
        W = 1;
        bFill = 0;
    }
    int T = m_nBodyTransparency, TB = m_nBorderTransparency;
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nBorderTransparency != kUnsetInt)
        TB = a.nBorderTransparency;

    // Supersampling and curve subdivision, as for every outline.
    int M = 8, N = 3, Dsub = 4;
    if (W > 0 || zoom >= 4.0f) {
        M = 1;
        N = 0;
        Dsub = zoom > 10.0f ? 1 : (zoom >= 4.0f ? 2 : 4);
    } else if (zoom >= 3.0f) {
        M = 2;
        N = 1;
        Dsub = 3;
    } else if (zoom >= 2.0f) {
        M = 4;
        N = 2;
    }

    const int n = GetVertexCount();
    if (n == 0)
        return;
    const CPoint origin = a.origin;
    const float S = zoom * a.fScaleFactor;
    const float stx = m_fX * zoom, sty = m_fY * zoom;
    float curX = 0.0f, curY = 0.0f;
    if (const CVertexByFrame* v0 = GetVertex(0)) {
        const float X = v0->GetX() * S, Y = v0->GetY() * S;
        curX = (origin.x + a.A * X + a.D * Y + stx) * M;
        curY = (origin.y + a.C * X + a.B * Y + sty) * M;
    }
    // The joints from vertex 1 round to vertex 0 into the shared buffer.
    PolygonPointF* pts = GetOutlinePointBufferF();
    int count = 0;
    for (int j = 1; j <= n; ++j) {
        CVertexByFrame* pv = GetVertex(j == n ? 0 : j);
        if (!pv)
            continue;
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        pv->EmitPointsF(Dsub, curX, curY, stx, sty, origin, static_cast<UINT>(M), S, pts, count, a.A, a.B, a.C, a.D,
                        0.0f, 0.0f);
    }
    if (count == 0)
        return;

    if (!QxMarkDrawnArea(a, pts, count, M)) {
        if (a.bMaskPass && a.pMask)
            a.pMask->SetInUse(1);
        return;
    }

    const int Tbody = RaiseByFade(T, fade);
    const int Tline = RaiseByFade(TB, fade);
    const BOOL bMasked = HasMask();
    for (int j = 0; j < count - 1; ++j) {
        // The glyph is worked out in pixels, whatever the supersampling.
        const PolygonPointF& from = pts[j == 0 ? count - 1 : j - 1];
        const PolygonPointF& to = pts[j];
        float sx = from.x / M, sy = from.y / M, ex = to.x / M, ey = to.y / M;
        const CVertexByFrame* pv = GetVertex(j);
        if (pv && pv->GetVertexParent() && pv->GetVertexParent()->GetBoneOrientation()) {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        const float dx = ex - sx, dy = ey - sy;
        const float length = std::sqrt(dx * dx + dy * dy);
        float f = 8.0f * zoom / length;
        if (!(f <= 1.0f))
            f = 0.5f;
        const float cx = sx + f * dx, cy = sy + f * dy;
        const float wx = f * dx / 2.0f, wy = f * dy / 2.0f;
        const float xs[4] = {sx, cx + wy, ex, cx - wy};   // S, P1, E, P2
        const float ys[4] = {sy, cy - wx, ey, cy + wx};

        if (bFill) {
            auto fillTriangle = [&](int i0, int i1, int i2, COLORREF color) {
                const int idx[3] = {i0, i1, i2};
                PolygonPoint tri[3];
                int lo = 2147483647, hi = -2147483647;
                for (int k = 0; k < 3; ++k) {
                    tri[k] = PolygonPoint{ToInt(xs[idx[k]] * M), ToInt(ys[idx[k]] * M), 0, 1};
                    lo = std::min(lo, tri[k].x);
                    hi = std::max(hi, tri[k].x);
                }
                const int first = M * static_cast<int>(std::floor(static_cast<double>(lo) / M));
                const int columns = M * static_cast<int>(std::ceil(static_cast<double>(hi) / M)) - first;
                CRenderPolygon(pSurface, a.pMask, bMasked, a.bEdge, static_cast<unsigned>(M), static_cast<unsigned>(N),
                               3, tri, color, Tbody, 0, first, columns, a.bCaller1, a.bCaller2, nullptr, nullptr,
                               CRect(0, 0, 0, 0), zoom, 0, origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
                    .Render();
            };
            fillTriangle(0, 1, 3, kShortTriangle);
            fillTriangle(1, 2, 3, kLongTriangle);
        }

        const COLORREF crLine =
            state.bRotationJointMode && pv && pv->IsFlagged() ? kRotationJointOutline : kGlyphOutline;
        if (pSurface->IsGLReady()) {
            auto point = [&](int k) {
                return PolygonPointF{static_cast<float>(ToInt(xs[k])), static_cast<float>(ToInt(ys[k])), 0, 1};
            };
            const PolygonPointF first[3] = {point(0), point(1), point(3)};
            const PolygonPointF second[3] = {point(1), point(2), point(3)};
            CRenderBordersGL(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, Tline).Render();
            CRenderBordersGL(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, second, crLine, crLine, 1, Tline).Render();
        } else {
            auto point = [&](int k) { return PolygonPoint{ToInt(xs[k]), ToInt(ys[k]), 0, 1}; };
            const PolygonPoint first[3] = {point(0), point(1), point(3)};
            const PolygonPoint second[3] = {point(1), point(2), point(3)};
            // The second outline is left open, so that the cross edge from
            // P2 back to P1 is drawn once.
            CRenderBorders(pSurface, a.pMask, bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, Tline).Render();
            CRenderBorders(pSurface, a.pMask, bMasked, a.bEdge, 1, 0, 0, 3, second, crLine, crLine, 1, Tline).Render();
        }
    }
}

void CBonesByFrame::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll,
                                       COLORREF crHandle, COLORREF crMark, CPoint origin, float zoom)
{
    (void)pDoc;
    const QxMainWindowState& state = QxMainWindow();
    if (!pSurface || !m_pParent || !m_pParent->m_bVisible || state.bRotationJointMode || GetVertexCount() == 0
        || bSuppress)
        return;
    const CPoint offset(static_cast<int>(m_fX * zoom), static_cast<int>(m_fY * zoom));
    pSurface->SetLineWidth(state.bBonesMode ? 1 : 2);
    pSurface->SetLineColor(crHandle);
    const int r = HandleHalfSize();
    const BOOL bSelected = IsSelected();
    for (int i = 0; i < GetVertexCount(); ++i) {
        const CVertexByFrame* pv = GetVertex(i);
        if (!pv)
            continue;
        const int px = pv->GetScaledX(origin, zoom) + offset.x;
        const int py = pv->GetScaledY(origin, zoom) + offset.y;
        if (bSelected || pv->IsFlagged()) {
            pSurface->SetBorders(RECT{px - r, py - r, px + r, py + r});
        } else if (bShowAll && m_bPointEditing) {
            static const int mark[6][2] = {{0, -2}, {1, 0}, {-1, 0}, {2, 2}, {0, 2}, {-2, 2}};
            for (const auto& d : mark)
                pSurface->SetPixel(px + d[0], py + d[1], crMark);
        }
    }
}

void CBonesByFrame::DrawMappedJointMarks(CZivDoc* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
{
    (void)pDoc;
    if (!pSurface || QxMainWindow().bRotationJointMode || GetVertexCount() == 0)
        return;
    const CPoint offset(static_cast<int>(m_fX * zoom), static_cast<int>(m_fY * zoom));
    pSurface->SetLineWidth(1);
    const int r = HandleHalfSize();
    for (int i = 0; i < GetVertexCount(); ++i) {
        const CVertexByFrame* pv = GetVertex(i);
        const int marks = pv ? pv->m_nJointMarks & (kFirstJointMark | kSecondJointMark) : 0;
        if (marks == 0)
            continue;
        const COLORREF color = marks == (kFirstJointMark | kSecondJointMark)
            ? kBothJointsMark
            : (marks == kFirstJointMark ? kFirstJointColor : kSecondJointColor);
        const int px = pv->GetScaledX(origin, zoom) + offset.x;
        const int py = pv->GetScaledY(origin, zoom) + offset.y;
        pSurface->SetLineColor(color);
        pSurface->SetBorders(RECT{px - r, py - r, px + r, py + r});
    }
}

// The skeleton's handles and marks, bone by bone in list order.

void CSkeleton::DrawBoneHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll,
                                COLORREF crHandle, COLORREF crMark, CPoint origin, float zoom) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (ShapeByFrame* pBone = m_Bones[i])
            pBone->PaintVertexHandles(pDoc, pSurface, bSuppress, bShowAll, crHandle, crMark, origin, zoom);
    }
}

void CSkeleton::DrawMappedJoints(CZivDoc* pDoc, CDibSurface* pSurface, CPoint origin, float zoom) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, m_Bones[i]))
            pBone->DrawMappedJointMarks(pDoc, pSurface, origin, zoom);
    }
}
