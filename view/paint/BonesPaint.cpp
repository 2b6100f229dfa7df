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

// The fill's supersampling (M sub-lines a pixel, 2^N of them) and the
// subdivision depth of curved segments.
struct Sampling
{
    int M = 8;
    int N = 3;
    int Dsub = 4;
};

// What every kite of one paint is drawn with.
struct GlyphPaint
{
    const ShapePaintArgs& a;
    Sampling sampling;
    BOOL bFill = 1;
    int bodyTransparency = 0;   // faded
    int lineTransparency = 0;
    BOOL bMasked = 0;
};

// The corners of a segment's kite, in pixels: the start joint S, the wing
// points P1 and P2 either side of its widest point, and the end joint E.
enum KiteCorner { kStart, kWing1, kEnd, kWing2 };
struct Kite
{
    float xs[4];
    float ys[4];
};

// Whether the bone shows at all: a visible definition, a surface to paint
// on, and a fill or an outline.
bool ShowsGlyphs(const CBonesByFrame& bone, const CDibSurface* pSurface)
{
    const CShapeParent* p = bone.m_pParent;
    if (!p || !pSurface || !pSurface->GetBits())
        return false;
    return (bone.m_bFill || bone.m_nBorderThickness != 0) && p->m_bVisible;
}

// A bone that is a mask starts its mask afresh; while masking is shown it
// is drawn in the mask's pass only. Answers whether this paint goes on.
bool PrepareOwnMask(const CBonesByFrame& bone, const ShapePaintArgs& a)
{
    if (!bone.IsMask())
        return true;
    if (a.pMask)
        a.pMask->Clear();
    return !(bone.GetMaskState() && !a.bMaskPass);
}

// The outline width the supersampling is chosen by: the border thickness,
// grown with a zoom in, or 1 in the outline-only drawing.
int OutlineWidth(const CBonesByFrame& bone, const ShapePaintArgs& a)
{
    if (a.bOutlineOnly)
        return 1;
    int W = std::max(bone.m_nBorderThickness, 0);
    if (a.zoom > 1.0f)
        W = static_cast<int>(static_cast<float>(W) * a.zoom);
    return W;
}

// The transparencies of body and outline: the bone's own, or the paint's
// where it gives them, raised by the fade. Bones show paler than shapes:
// outside the identifying of rotation joints, the fade starts 30% of the way
// up and takes 70% of the rest.
void ChooseTransparencies(const CBonesByFrame& bone, const ShapePaintArgs& a, GlyphPaint& g)
{
    int fade = a.nFade;
    if (!QxMainWindow().bRotationJointMode)
        fade = static_cast<int>(76.5f + 0.7f * static_cast<float>(fade));
    const int T = a.nBodyTransparency != kUnsetInt ? a.nBodyTransparency : bone.m_nBodyTransparency;
    const int TB = a.nBorderTransparency != kUnsetInt ? a.nBorderTransparency : bone.m_nBorderTransparency;
    g.bodyTransparency = RaiseByFade(T, fade);
    g.lineTransparency = RaiseByFade(TB, fade);
}

// Supersampling and curve subdivision, as for every outline.
Sampling ChooseSupersampling(int outlineWidth, float zoom)
{
    if (outlineWidth > 0 || zoom >= 4.0f)
        return Sampling{1, 0, zoom > 10.0f ? 1 : (zoom >= 4.0f ? 2 : 4)};
    if (zoom >= 3.0f)
        return Sampling{2, 1, 3};
    if (zoom >= 2.0f)
        return Sampling{4, 2, 4};
    return Sampling{};
}

// The joints from vertex 1 round to vertex 0, in sub-pixels, into the
// outline buffer, walked on from joint 0's place. Answers how many points
// it holds.
int PlaceJoints(const CBonesByFrame& bone, const ShapePaintArgs& a, const Sampling& s, PolygonPointF* pts)
{
    const int n = bone.GetVertexCount();
    const float S = a.zoom * a.fScaleFactor;
    const float stx = bone.m_fX * a.zoom, sty = bone.m_fY * a.zoom;
    float curX = 0.0f, curY = 0.0f;
    if (const CVertexByFrame* v0 = bone.GetVertex(0)) {
        const float X = v0->GetX() * S, Y = v0->GetY() * S;
        curX = (a.origin.x + a.A * X + a.D * Y + stx) * s.M;
        curY = (a.origin.y + a.C * X + a.B * Y + sty) * s.M;
    }
    int count = 0;
    for (int j = 1; j <= n; ++j) {
        CVertexByFrame* pv = bone.GetVertex(j == n ? 0 : j);
        if (!pv)
            continue;
        if (count >= kMaxOutlinePoints) {
            ShowTooManyPoints();
            break;
        }
        pv->EmitPointsF(s.Dsub, curX, curY, stx, sty, a.origin, static_cast<UINT>(s.M), S, pts, count, a.A, a.B,
                        a.C, a.D, 0.0f, 0.0f);
    }
    return count;
}

// A segment's kite, worked out in pixels whatever the supersampling: a short
// triangle from the start joint to the widest point, 8 pixels along the
// segment (at zoom 1) and as wide, and a long one from there to the end
// joint; a segment shorter than that widens at its middle. A segment that
// starts at a rotation joint is turned round.
Kite ShapeKite(const PolygonPointF& from, const PolygonPointF& to, int M, bool bTurned, float zoom)
{
    float sx = from.x / M, sy = from.y / M, ex = to.x / M, ey = to.y / M;
    if (bTurned) {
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
    return Kite{{sx, cx + wy, ex, cx - wy}, {sy, cy - wx, ey, cy + wx}};
}

// Fills the triangle of three of the kite's corners, supersampled over the
// whole sub-pixel columns it covers.
void FillTriangle(const GlyphPaint& g, const Kite& kite, const KiteCorner (&corners)[3], COLORREF color)
{
    const ShapePaintArgs& a = g.a;
    const int M = g.sampling.M;
    PolygonPoint tri[3];
    int lo = 2147483647, hi = -2147483647;
    for (int k = 0; k < 3; ++k) {
        tri[k] = PolygonPoint{ToInt(kite.xs[corners[k]] * M), ToInt(kite.ys[corners[k]] * M), 0, 1};
        lo = std::min(lo, tri[k].x);
        hi = std::max(hi, tri[k].x);
    }
    const int first = M * static_cast<int>(std::floor(static_cast<double>(lo) / M));
    const int columns = M * static_cast<int>(std::ceil(static_cast<double>(hi) / M)) - first;
    CRenderPolygon(a.pSurface, a.pMask, g.bMasked, a.bEdge, static_cast<unsigned>(M),
                   static_cast<unsigned>(g.sampling.N), 3, tri, color, g.bodyTransparency, 0, first, columns,
                   a.bCaller1, a.bCaller2, nullptr, nullptr, CRect(0, 0, 0, 0), a.zoom, 0, a.origin, 1.0f, 1.0f,
                   0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
        .Render();
}

// The pale body: the short triangle S, P1, P2 and the long one P1, E, P2.
void FillKite(const GlyphPaint& g, const Kite& kite)
{
    static constexpr KiteCorner kShort[3] = {kStart, kWing1, kWing2};
    static constexpr KiteCorner kLong[3] = {kWing1, kEnd, kWing2};
    FillTriangle(g, kite, kShort, kShortTriangle);
    FillTriangle(g, kite, kLong, kLongTriangle);
}

// The outline of a joint's segment: that of a selected joint stands out
// while rotation joints are being identified.
COLORREF OutlineColour(const CVertexByFrame* pv)
{
    return QxMainWindow().bRotationJointMode && pv && pv->IsFlagged() ? kRotationJointOutline : kGlyphOutline;
}

// The outlines of the two triangles, one pixel wide, at whole pixels.
void OutlineKite(const GlyphPaint& g, const Kite& kite, COLORREF crLine)
{
    const ShapePaintArgs& a = g.a;
    CDibSurface* pSurface = a.pSurface;
    const int T = g.lineTransparency;
    if (pSurface->IsGLReady()) {
        auto point = [&](int k) {
            const float x = static_cast<float>(ToInt(kite.xs[k])), y = static_cast<float>(ToInt(kite.ys[k]));
            return PolygonPointF{x, y, 0, 1};
        };
        const PolygonPointF first[3] = {point(kStart), point(kWing1), point(kWing2)};
        const PolygonPointF second[3] = {point(kWing1), point(kEnd), point(kWing2)};
        CRenderBordersGL(pSurface, a.pMask, g.bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, T).Render();
        CRenderBordersGL(pSurface, a.pMask, g.bMasked, a.bEdge, 0, 0, 3, 3, second, crLine, crLine, 1, T).Render();
        return;
    }
    auto point = [&](int k) { return PolygonPoint{ToInt(kite.xs[k]), ToInt(kite.ys[k]), 0, 1}; };
    const PolygonPoint first[3] = {point(kStart), point(kWing1), point(kWing2)};
    const PolygonPoint second[3] = {point(kWing1), point(kEnd), point(kWing2)};
    // The second outline is left open, so that the cross edge from P2 back
    // to P1 is drawn once.
    CRenderBorders(pSurface, a.pMask, g.bMasked, a.bEdge, 0, 0, 3, 3, first, crLine, crLine, 1, T).Render();
    CRenderBorders(pSurface, a.pMask, g.bMasked, a.bEdge, 1, 0, 0, 3, second, crLine, crLine, 1, T).Render();
}

// One kite a segment, joint j's segment running from its joint to the next
// one (the buffer holds the points of joint 1 onwards, joint 0's last); the
// start joint turns its kite round and picks its outline's colour.
void PaintKites(const CBonesByFrame& bone, const GlyphPaint& g, const PolygonPointF* pts, int count)
{
    for (int j = 0; j < count - 1; ++j) {
        const CVertexByFrame* pv = bone.GetVertex(j);
        const bool bTurned = pv && pv->GetVertexParent() && pv->GetVertexParent()->GetBoneOrientation();
        const Kite kite = ShapeKite(pts[j == 0 ? count - 1 : j - 1], pts[j], g.sampling.M, bTurned, g.a.zoom);
        if (g.bFill)
            FillKite(g, kite);
        OutlineKite(g, kite, OutlineColour(pv));
    }
}

} // namespace

// Each segment of the bone is drawn as a narrow kite pointing from its start
// joint to its end joint (see ShapeKite). Bones show paler than shapes, and
// while bones are being made, as plain outlines.
void CBonesByFrame::Paint(ShapePaintArgs& a)
{
    if (QxMainWindow().bBonesMode) {
        ShapeWVByFrame::Paint(a);
        return;
    }
    if (!ShowsGlyphs(*this, a.pSurface) || !PrepareOwnMask(*this, a))
        return;
    GlyphPaint g{.a = a, .sampling = ChooseSupersampling(OutlineWidth(*this, a), a.zoom), .bFill = !a.bOutlineOnly};
    if (GetVertexCount() == 0)
        return;
    PolygonPointF* pts = GetOutlinePointBufferF();
    const int count = PlaceJoints(*this, a, g.sampling, pts);
    if (count == 0)
        return;
    if (!QxMarkDrawnArea(a, pts, count, g.sampling.M)) {
        // Wholly off the surface: a mask pass still marks its mask in use.
        if (a.bMaskPass && a.pMask)
            a.pMask->SetInUse(1);
        return;
    }
    ChooseTransparencies(*this, a, g);
    g.bMasked = HasMask();
    PaintKites(*this, g, pts, count);
}

void CBonesByFrame::PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll,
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

void CBonesByFrame::DrawMappedJointMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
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

void CSkeleton::DrawBoneHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll,
                                COLORREF crHandle, COLORREF crMark, CPoint origin, float zoom) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (ShapeByFrame* pBone = m_Bones[i])
            pBone->PaintVertexHandles(pDoc, pSurface, bSuppress, bShowAll, crHandle, crMark, origin, zoom);
    }
}

void CSkeleton::DrawMappedJoints(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom) const
{
    for (int i = 0; i < m_Bones.GetSize(); ++i) {
        if (CBonesByFrame* pBone = DYNAMIC_DOWNCAST(CBonesByFrame, m_Bones[i]))
            pBone->DrawMappedJointMarks(pDoc, pSurface, origin, zoom);
    }
}
