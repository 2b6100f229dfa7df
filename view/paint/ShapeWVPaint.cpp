// Painting of the shapes with vertices: the outline flattened into the
// shared supersampled point buffers, then the fill (colour, gradient,
// bitmap or mask), the drop shadow, the border and the effect frames, each
// through a render pass made for the one call.
#include "common/Globals.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivProject.h"
#include "view/BitmapPolygon.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/PaintBands.h"
#include "view/RenderBorders.h"
#include "view/RenderMask.h"
#include "view/RenderPolygon.h"
#include "view/paint/EffectMark.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Far enough outside any surface to be clipped, near enough that the
// filler's sub-pixel arithmetic cannot overflow.
constexpr float kCoordLimit = 67108864.0f;

// A coordinate plus 0.5, truncated; out-of-range and undefined values are
// held at the limit so that huge outlines are clipped, not wrapped.
int ToInt(float v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v + 0.5f, -kCoordLimit, kCoordLimit);
    return static_cast<int>(v);
}

int RaiseByFade(int t, int fade)
{
    if (fade > 0)
        t = t + (((255 - t) * fade) >> 8);
    return std::clamp(t, 0, 255);
}

bool IsAxisRectangle(const PolygonPoint* pts)
{
    for (int i = 0; i < 4; ++i) {
        const PolygonPoint& a = pts[i];
        const PolygonPoint& b = pts[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y)
            return false;
    }
    return true;
}

void MovePoints(PolygonPoint* pts, int count, int dx, int dy)
{
    for (int i = 0; i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
}

// Copies the image into the surface at (x, y), scaled to w x h (nearest
// pixel); the caller has checked that the target lies inside the surface.
void BlitImage(CDibSurface* pSurface, const CDibSection& dib, int x, int y, int w, int h)
{
    DWORD* bits = pSurface->GetBits();
    const int sw = pSurface->GetWidth();
    const int iw = dib.GetWidth(), ih = dib.GetHeight();
    for (int row = 0; row < h; ++row) {
        const int sy = static_cast<int>(static_cast<long long>(row) * ih / h);
        DWORD* dst = bits + static_cast<size_t>(y + row) * sw + x;
        const DWORD* src = dib.GetBits() + static_cast<size_t>(sy) * iw;
        for (int col = 0; col < w; ++col)
            dst[col] = src[static_cast<long long>(col) * iw / w];
    }
}

// The body and border transparencies of the frame: the shape's own, with
// the fades of the definition's transitions, then the caller's overrides.
void FrameTransparencies(CShapeParent* p, int nOccurrence, const ShapePaintArgs& a, int& T, int& TB)
{
    for (int i = 0; i < p->GetTransitionCount(); ++i) {
        if (CEffect* e = p->GetTransition(i))
            e->AdjustColors(nOccurrence, 0, p->m_nTweenCount, 0, &T, &TB);
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nBorderTransparency != kUnsetInt)
        TB = a.nBorderTransparency;
}

// The rectangle blit case: an opaque, untransformed bitmap rectangle of four
// straight sides on the axes. (Whether every pixel is opaque is known once
// the image is loaded.)
BOOL IsBlitCase(const ShapeWVByFrame& shape, const ShapePaintArgs& a, BOOL bUntransformed, int T, BOOL filled)
{
    if (!(shape.GetVertexCount() == 4 && T == 0 && bUntransformed && shape.GetBitmapScaleX() == 1.0f
          && shape.GetBitmapScaleY() == 1.0f && shape.GetBitmapSkew0() == 0.0f && shape.GetBitmapSkew1() == 0.0f
          && shape.GetBitmapTx() == 0.0f && shape.GetBitmapTy() == 0.0f && a.nFade == 0 && filled
          && !shape.HasMask() && !a.bMaskPass))
        return 0;
    for (int i = 0; i < 4; ++i) {
        const CVertexByFrame* p1 = shape.GetVertex(i);
        const CVertexByFrame* p2 = shape.GetVertex((i + 1) % 4);
        if (!p1 || !p2 || p1->IsCurve() || (p1->GetX() != p2->GetX() && p1->GetY() != p2->GetY()))
            return 0;
    }
    return 1;
}

// Sub-lines a pixel (M) with its shift (N), and the depth of the curve
// subdivision, of one paint.
struct Supersampling
{
    int M = 8, N = 3, Dsub = 4;
};

Supersampling ChooseSupersampling(BOOL bBlit, BOOL bCharGlyph, BOOL bOutlineOnly, int nVertices, int W, float zoom)
{
    Supersampling s;
    if (bBlit) {
        s.M = 1; s.N = 0;
    } else if (bCharGlyph && bOutlineOnly) {
        s.M = 1; s.N = 0;
    } else if (bCharGlyph) {
        s.M = 4; s.N = 2;
    } else if (nVertices > 200) {
        s.M = 1; s.N = 0; s.Dsub = 2;
    } else if (W > 0 || zoom >= 4.0f) {
        // The program's rule: a bordered shape fills at one sub-line, its border covering the edge.
        s.M = 1; s.N = 0;
        s.Dsub = zoom > 10.0f ? 1 : (zoom >= 4.0f ? 2 : 4);
    } else if (zoom >= 3.0f) {
        s.M = 2; s.N = 1; s.Dsub = 3;
    } else if (zoom >= 2.0f) {
        s.M = 4; s.N = 2;
    }
    return s;
}

// What the fill reads of the outline's placement (see OutlinePlacement).
struct Placement
{
    float s, t, u, v, w;
    float F, G;
    float S, P, Q, R, U;
    float stx, sty, ox, oy;
    float zoom;
};

// Where the fill's colour, gradient or image lies: its matrix and origin,
// the glyph's offset, the gradient's reference box, and the outline matrix
// and offset the filler maps the fill with.
struct FillSource
{
    float fm[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    float fillX = 0.0f, fillY = 0.0f;
    float glyphX = 0.0f, glyphY = 0.0f;
    CRect box{0, 0, 0, 0};
    float Pf, Rf, Uf, Qf, oxf, oyf;
    BOOL bOriginWithoutMarks = 0;

    explicit FillSource(const Placement& o)
        : Pf(o.P), Rf(o.R), Uf(o.U), Qf(o.Q), oxf(o.ox), oyf(o.oy)
    {
    }
    // The fill turns with the shape: the filler maps it with the identity.
    void TurnWithShape()
    {
        Pf = Rf = 1.0f;
        Qf = Uf = 0.0f;
        oxf = oyf = 0.0f;
    }
};

// The bitmap fill's matrix and origin. E is the shape's own box without its
// translation (used when the fill turns).
void BitmapFillSource(const ShapeWVByFrame& shape, const ShapePaintArgs& a, const Placement& o, BOOL bTurning,
                      BOOL bIdentityArg, BOOL bIdentityEffect, const CRect& E, FillSource& f)
{
    const CPoint origin = a.origin;
    const float z = o.zoom;
    const float g = o.s != 0.0f ? 1.0f / o.s : 1.0f;
    const float sx = shape.GetBitmapScaleX(), sy = shape.GetBitmapScaleY();
    const float q0 = shape.GetBitmapSkew0(), q1 = shape.GetBitmapSkew1();
    const float bx = shape.GetBitmapTx(), by = shape.GetBitmapTy();
    if (o.s == 1.0f && bIdentityEffect && bIdentityArg && !bTurning) {
        f.fm[0] = sx * g; f.fm[1] = sy * g; f.fm[2] = q0 * g; f.fm[3] = q1 * g;
        if (a.bNoMarks) {
            f.fillX = static_cast<float>(static_cast<int>(bx * z * g + origin.x + 0.5f));
            f.fillY = static_cast<float>(static_cast<int>(by * z * g + origin.y + 0.5f));
            f.bOriginWithoutMarks = 1;
        } else {
            f.fillX = static_cast<float>(static_cast<int>((bx + o.F) * z * g + origin.x + 0.5f));
            f.fillY = static_cast<float>(static_cast<int>((by + o.G) * z * g + origin.y + 0.5f));
        }
    } else {
        const float t = o.t, u = o.u, v = o.v, w = o.w;
        const float P = o.P, Q = o.Q, R = o.R, U = o.U, S = o.S;
        f.fm[0] = sx * t + q0 * w; f.fm[1] = sy * u + q1 * v;
        f.fm[2] = sx * w + q0 * u; f.fm[3] = sy * v + q1 * t;
        const float X0 = (E.left + o.ox) * S, Y0 = (E.top + o.oy) * S;
        f.fillX = origin.x + P * X0 + Q * Y0 + o.stx;
        f.fillY = origin.y + U * X0 + R * Y0 + o.sty;
        const float X1 = (bx - E.left - shape.GetX()) * S, Y1 = (by - E.top - shape.GetY()) * S;
        f.fillX += P * X1 + Q * Y1;
        f.fillY += U * X1 + R * Y1;
        if (a.bNoMarks) {
            const float m1 = f.fm[0], m2 = f.fm[1], m3 = f.fm[2], m4 = f.fm[3];
            f.fm[0] = P * m1 + Q * m3; f.fm[1] = R * m2 + U * m4;
            f.fm[2] = R * m3 + Q * m1; f.fm[3] = P * m4 + U * m2;
            f.bOriginWithoutMarks = 1;
        }
        f.TurnWithShape();
    }
    if (shape.IsGlyph()) {
        f.glyphX = o.F * z + origin.x;
        f.glyphY = o.G * z + origin.y;
        f.fillX = static_cast<float>(static_cast<int>(bx * z + 0.5f));
        f.fillY = static_cast<float>(static_cast<int>(by * z + 0.5f));
    }
}

// The gradient's matrix and reference box. glyphBox gives a glyph's box at
// zoom z with its translation moved back by (F, G).
void GradientFillSource(ShapeWVByFrame& shape, const CGradient& gradient, const ShapePaintArgs& a, const Placement& o,
                        BOOL bTurning, BOOL bIdentityArg, const std::function<CRect(float z)>& glyphBox,
                        FillSource& f)
{
    const CPoint origin = a.origin;
    const float z = o.zoom;
    const float g = o.s != 0.0f ? 1.0f / o.s : 1.0f;
    const float t = o.t, u = o.u, v = o.v, w = o.w;
    const float g1 = gradient.m_fScaleX, g2 = gradient.m_fScaleY;
    const float g3 = gradient.m_fRotateB, g4 = gradient.m_fRotateC;
    if (bTurning) {
        f.fm[0] = g1 * t + g3 * w; f.fm[1] = g2 * u + g4 * v;
        f.fm[2] = g3 * u + g1 * w; f.fm[3] = g4 * t + g2 * v;
        f.TurnWithShape();
        if (!shape.IsGlyph())
            shape.GetEffectBounds(f.box, origin, z * g, a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1,
                                  a.n2, a.cx, a.cy);
    } else {
        f.fm[0] = g1; f.fm[1] = g2; f.fm[2] = g3; f.fm[3] = g4;
        if (shape.IsGlyph()) {
        } else if (bIdentityArg) {
            shape.GetEffectBounds(f.box, origin, z * g, a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1,
                                  a.n2, a.cx, a.cy);
        } else {
            EffectBoundsRecord r;
            r.origin = origin;
            r.zoom = z * g;
            r.fScale = a.fScale; r.fScaleX = a.fScaleX; r.fScaleY = a.fScaleY;
            r.fSkew0 = a.fSkew0; r.fSkew1 = a.fSkew1;
            r.n1 = a.n1; r.n2 = a.n2; r.cx = a.cx; r.cy = a.cy;
            r.m11 = a.A; r.m22 = a.B; r.m21 = a.C; r.m12 = a.D;
            r.scale = a.fScaleFactor;
            r.tx = shape.GetX(); r.ty = shape.GetY();
            r.dx = a.fOffsetX; r.dy = a.fOffsetY;
            shape.GetEffectBoundsTransformed(r);
            float det = a.A * a.B - a.C * a.D;
            if (det == 0.0f)
                det = 1.0f;
            const int xs[4] = {r.rect.left, r.rect.right, r.rect.right, r.rect.left};
            const int ys[4] = {r.rect.top, r.rect.top, r.rect.bottom, r.rect.bottom};
            int l = 2147483647, tp = 2147483647, rt = -2147483647, bt = -2147483647;
            for (int k = 0; k < 4; ++k) {
                const int X = static_cast<int>((a.B * xs[k] - a.D * ys[k]) / det);
                const int Y = static_cast<int>((a.A * ys[k] - a.C * xs[k]) / det);
                l = std::min(l, X); rt = std::max(rt, X);
                tp = std::min(tp, Y); bt = std::max(bt, Y);
            }
            f.box.SetRect(l, tp, rt, bt);
        }
    }
    if (shape.IsGlyph()) {
        f.glyphX = o.F * z + origin.x;
        f.glyphY = o.G * z + origin.y;
        f.box = glyphBox(z);
        f.box.OffsetRect(static_cast<int>(o.ox * z), static_cast<int>(o.oy * z));
    }
}

// The image of a bitmap fill, loaded on first use; one that cannot be had
// is dropped from the definition for good. The bitmap to fill with, none
// when it was dropped.
CShapeBitmap* LoadedFillBitmap(CShapeParent* p, CShapeBitmap* pBitmap)
{
    if (!pBitmap || pBitmap->GetDib() != nullptr)
        return pBitmap;
    BOOL bLoaded = 0;
    if (!pBitmap->m_bLoadFailed && pBitmap->IsImageFile())
        bLoaded = pBitmap->LoadImage(QxGetProject(), 1, 1, 0);
    if (!bLoaded || !pBitmap->GetDib() || pBitmap->GetWidth() <= 0 || pBitmap->GetHeight() <= 0) {
        pBitmap->m_bLoadFailed = 1;
        p->SetShapeBitmap(nullptr);
        return nullptr;
    }
    return pBitmap;
}

// The dashed frame around a shape whose definition carries effects: violet
// for scripted, 3D, filter, CSS and blend effects, green for transitions
// and spins.
void DrawEffectFrame(ShapeWVByFrame& shape, CShapeParent* p, const ShapePaintArgs& a)
{
    COLORREF crFrame = 0;
    const BOOL bFrame = QxEffectMarkColour(p, crFrame);
    if (bFrame) {
        CRect rc;
        shape.GetBounds(rc, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        a.pSurface->FlushBands();
        ShapeByFrame::DrawRectOutline(a.pSurface, rc, static_cast<int>(4 * a.zoom), crFrame);
    }
}

// The vertices of a repaint's outlines are seldom in the cache: the walk
// asks for the vertex a few places ahead, and for the parent of the one
// asked for before it (whose restart and selection flags are read next).
template <typename Vertices>
inline __attribute__((always_inline)) void PrefetchVertices(const Vertices& vertices, int j, int n)
{
    constexpr int kAhead = 8, kParentAhead = 4;
    if (j + kAhead < n)
        __builtin_prefetch(vertices.GetAt(j + kAhead));
    if (j + kParentAhead < n) {
        if (const CVertexByFrame* q = vertices.GetAt(j + kParentAhead))
            __builtin_prefetch(q->GetVertexParent());
    }
}

// What the border passes draw with.
struct BorderPass
{
    CMask* pMask;
    BOOL bLinked, bClosed, filled;
    int nOpen, count, W, Tborder;
    COLORREF crBody, crBorder;
};

// The border, in software or through the surface's GL road; then, for an
// unfilled shape with a shadow, the border's shadow. The points are in
// pixels.
void PaintBorder(CDibSurface* pSurface, CShapeParent* p, const ShapePaintArgs& a, const BorderPass& b,
                 PolygonPoint* pts, PolygonPointF* fpts, float zoom)
{
    int nRestarts = 0;
    for (int i = 0; i < b.count; ++i)
        nRestarts += pts[i].restart ? 1 : 0;
    BOOL bSoftware = !pSurface->IsGLReady() || nRestarts > 1 || (b.bLinked && b.pMask && b.pMask->IsInUse());
    if (b.W == 1) {
        if (b.count == 2 && (pts[0].x == pts[1].x || pts[0].y == pts[1].y))
            bSoftware = 1;
        if (b.count == 4 && IsAxisRectangle(pts))
            bSoftware = 1;
    }
    if (bSoftware) {
        CRenderBorders(pSurface, b.pMask, b.bLinked, a.bEdge, b.bClosed, b.filled, b.nOpen, b.count, pts, b.crBody,
                       b.crBorder, b.W, b.Tborder)
            .Render();
    } else {
        CRenderBordersGL(pSurface, b.pMask, b.bLinked, a.bEdge, b.bClosed, b.filled, b.nOpen, b.count, fpts, b.crBody,
                         b.crBorder, b.W, b.Tborder)
            .Render();
    }
    if (p->m_bShadow && !b.filled) {
        const int dx = static_cast<int>(p->m_nShadowX * zoom);
        const int dy = static_cast<int>(p->m_nShadowY * zoom);
        MovePoints(pts, b.count, dx, dy);
        CRenderBorders(pSurface, b.pMask, b.bLinked, a.bEdge, b.bClosed, b.filled, b.nOpen, b.count, pts, b.crBody,
                       p->m_crShadow, b.W, p->m_nShadowTransparency)
            .Render();
        MovePoints(pts, b.count, -dx, -dy);
    }
}

} // namespace

void ShapeWVByFrame::PlaceOutline(const ShapePaintArgs& a, OutlinePlacement& o)
{
    CShapeParent* p = m_pParent;
    o = OutlinePlacement();
    o.tx = m_fX;
    o.ty = m_fY;
    o.ox = a.fOffsetX;
    o.oy = a.fOffsetY;
    GetEffectValues(&o.s, &o.t, &o.u, &o.v, &o.w, &o.tx, &o.ty, &o.ox, &o.oy, p, p->GetTransitionCount(),
                    p->GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2, a.cx,
                    a.cy);
    o.F = a.F;
    o.G = a.G;
    if (a.bFoldTranslation) {
        o.ox += o.tx;
        o.oy += o.ty;
        o.F -= o.tx;
        o.G -= o.ty;
        o.tx = o.ty = 0.0f;
    }
    o.zoom = a.zoom * o.s;
    o.stx = o.tx * o.zoom;
    o.sty = o.ty * o.zoom;
    o.S = o.zoom * a.fScaleFactor;
    o.P = a.A * o.t + a.C * o.w;
    o.Q = a.D * o.t + a.B * o.v;
    o.R = a.B * o.u + a.D * o.v;
    o.U = a.C * o.u + a.A * o.w;
}

int ShapeWVByFrame::FlattenOutlineF(const CTypedPtrArray<CObArray, CVertexByFrame*>& vertices,
                                    const OutlinePlacement& o, CPoint origin, int M, int depth, int* pOpen,
                                    BOOL* pRestart, bool* pAnyFlagged)
{
    const int n = vertices.GetSize();
    *pOpen = 0;
    *pRestart = 0;
    CVertexByFrame* v0 = n > 0 ? vertices.GetAt(0) : nullptr;
    if (v0 == nullptr)
        return 0;
    float curX, curY;
    {
        const float X = (v0->GetX() + o.ox) * o.S;
        const float Y = (v0->GetY() + o.oy) * o.S;
        curX = (origin.x + o.P * X + o.Q * Y + o.stx) * M;
        curY = (origin.y + o.U * X + o.R * Y + o.sty) * M;
    }
    PolygonPointF* fpts = GetOutlinePointBufferF();
    int count = 0;
    bool bFlagged = false;
    for (int j = 1; j <= n; ++j) {
        PrefetchVertices(vertices, j, n);
        CVertexByFrame* pv = vertices.GetAt(j == n ? 0 : j);
        if (pv) {
            if (count >= kMaxOutlinePoints) {
                ShowTooManyPoints();
                bFlagged = true;
                break;
            }
            if (pv->EmitPointsF(depth, curX, curY, o.stx, o.sty, origin, static_cast<UINT>(M), o.S, fpts, count, o.P,
                                o.R, o.U, o.Q, o.ox, o.oy))
                *pRestart = 1;
            // The vertex and its parent are in the cache now.
            if (pAnyFlagged && !bFlagged)
                bFlagged = pv->IsFlagged() || pv->IsControlFlagged();
        }
        if (j == n - 1)
            *pOpen = count;
    }
    if (n == 1)
        *pOpen = 0;
    if (pAnyFlagged)
        *pAnyFlagged = bFlagged;
    return count;
}

void ShapeWVByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (!p || !pSurface || !pSurface->GetBits())
        return;
    if (!(m_bFill || m_nBorderThickness != 0) || !p->m_bVisible)
        return;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return;
    }
    const int n = GetVertexCount();
    if (n == 0 || GetVertex(0) == nullptr)
        return;

    const BOOL bTurning = p->HasRotateEffect() || a.fSkew0 != kUnsetFloat;
    CShapeBitmap* pBitmap = p->GetShapeBitmap();

    // Reference box of a turning bitmap fill: the shape's own bounds without
    // its translation.
    CRect E(0, 0, 0, 0);
    if (pBitmap && bTurning) {
        const float sx = m_fX, sy = m_fY;
        m_fX = m_fY = 0.0f;
        GetBounds(E, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        m_fX = sx;
        m_fY = sy;
    }

    // Effects.
    OutlinePlacement place;
    PlaceOutline(a, place);
    const Placement o{place.s, place.t, place.u, place.v, place.w, place.F, place.G, place.S, place.P, place.Q,
                      place.R, place.U, place.stx, place.sty, place.ox, place.oy, place.zoom};
    a.fOffsetX = o.ox;
    a.fOffsetY = o.oy;

    // Border width, zoom, fill.
    int W = std::max(m_nBorderThickness, 0);
    if (a.zoom > 1.0f)
        W = static_cast<int>(W * a.zoom);
    const float zoom = o.zoom;
    BOOL filled = m_bFill;
    if (a.bOutlineOnly) {
        W = 1;
        filled = 0;
    }

    int T = m_nBodyTransparency, TB = m_nBorderTransparency;
    FrameTransparencies(p, m_nOccurrence, a, T, TB);

    const BOOL bIdentityArg = a.A == 1.0f && a.B == 1.0f && a.C == 0.0f && a.D == 0.0f;
    const BOOL bIdentityEffect = o.t == 1.0f && o.u == 1.0f && o.v == 0.0f && o.w == 0.0f;
    BOOL bBlit = pBitmap && IsBlitCase(*this, a, bIdentityArg && bIdentityEffect && o.ox == 0.0f && o.oy == 0.0f, T,
                                       filled);
    const Supersampling ss = ChooseSupersampling(bBlit, IsCharGlyph(), a.bOutlineOnly, n, W, zoom);
    const int M = ss.M, N = ss.N;

    // Transform and flattening.
    const CPoint origin = a.origin;
    PolygonPointF* fpts = GetOutlinePointBufferF();
    int nOpen = 0;
    BOOL bRestart = 0;
    bool bAnyFlagged = true;
    const int count = FlattenOutlineF(m_Vertices, place, origin, M, ss.Dsub, &nOpen, &bRestart, &bAnyFlagged);
    NotePointFlags(bAnyFlagged);
    if (count == 0)
        return;

    // Drawn area; a shape entirely outside the surface is not painted.
    float minX = 0.0f, maxX = 0.0f;
    if (!QxMarkDrawnArea(a, fpts, count, M, &minX, &maxX)) {
        if (a.bMaskPass && a.pMask)
            a.pMask->SetInUse(1);
        return;
    }

    const float cMinX = std::clamp(minX, -kCoordLimit, kCoordLimit);
    const float cMaxX = std::clamp(maxX, -kCoordLimit, kCoordLimit);
    const int nFirstColumn = M * static_cast<int>(std::floor(cMinX / M));
    const int nColumns = M * static_cast<int>(std::ceil(cMaxX / M)) - nFirstColumn;
    // The integer points of the passes, from the floating outline. The bounds
    // queries below reuse the shared integer buffer, so the points are made
    // again right before each pass that reads them.
    PolygonPoint* pts = GetOutlinePointBuffer();
    auto makeIntegerPoints = [&](int divisor) {
        for (int i = 0; i < count; ++i)
            pts[i] = PolygonPoint{ToInt(fpts[i].x / divisor), ToInt(fpts[i].y / divisor), fpts[i].restart, 1};
    };

    CMask* pMask = a.pMask;
    const BOOL bLinked = HasMask();
    CGradient* pGradient = GetGradient();

    if (filled && count > 2) {
        const int Tfill = RaiseByFade(T, a.nFade);
        FillSource fill(o);
        if (pBitmap) {
            BitmapFillSource(*this, a, o, bTurning, bIdentityArg, bIdentityEffect, E, fill);
        } else if (pGradient) {
            pGradient->BuildColorTable(Tfill);
            const auto glyphBox = [&](float z) {
                CRect box(0, 0, 0, 0);
                const float sx = m_fX, sy = m_fY;
                m_fX = sx - o.F;
                m_fY = sy - o.G;
                GetBounds(box, CPoint(0, 0), z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
                m_fX = sx;
                m_fY = sy;
                return box;
            };
            GradientFillSource(*this, *pGradient, a, o, bTurning, bIdentityArg, glyphBox, fill);
        }

        // Drop shadow under the fill.
        makeIntegerPoints(1);
        if (p->m_bShadow && !a.bMaskPass) {
            const int dx = static_cast<int>(p->m_nShadowX * zoom * M);
            const int dy = static_cast<int>(p->m_nShadowY * zoom * M);
            MovePoints(pts, count, dx, dy);
            CRenderPolygon(pSurface, pMask, bLinked, 1, M, N, count, pts, p->m_crShadow, p->m_nShadowTransparency,
                           IsCharGlyph(), nFirstColumn, nColumns, a.bCaller1, a.bCaller2, nullptr, nullptr, fill.box,
                           zoom, bRestart, origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                           0.0f, 0.0f, 0.0f)
                .Render();
            MovePoints(pts, count, -dx, -dy);
        }

        if (a.bMaskPass) {
            if (pMask) {
                pMask->SetInUse(1);
                CRenderMask(pMask, M, N, count, pts, fill.box, zoom, bRestart, origin).Render();
            }
        } else {
            pBitmap = LoadedFillBitmap(p, pBitmap);
            if (!pBitmap)
                bBlit = 0;
            static std::vector<COLORREF> s_Pixels;
            static std::vector<BYTE> s_Alpha;
            if (bBlit && pBitmap) {
                PaintAlphaOf(*pBitmap, s_Alpha);
                if (!s_Alpha.empty())
                    bBlit = 0;   // some pixel shows what is beneath
            }
            int blitW = 0, blitH = 0;
            if (pBitmap) {
                CRect bounds;
                GetBounds(bounds, origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
                blitW = std::min(static_cast<int>(pBitmap->GetWidth() * zoom), bounds.Width());
                blitH = std::min(static_cast<int>(pBitmap->GetHeight() * zoom), bounds.Height());
            }
            makeIntegerPoints(1);
            const int bx = static_cast<int>(fill.fillX + fill.glyphX), by = static_cast<int>(fill.fillY + fill.glyphY);
            if (bBlit && pBitmap && blitW > 0 && blitH > 0 && bx > 0 && by > 0 && bx + blitW < pSurface->GetWidth()
                && by + blitH < pSurface->GetHeight()) {
                pSurface->FlushBands();
                BlitImage(pSurface, *pBitmap->GetDib(), bx, by, blitW, blitH);
            } else {
                BitmapFillImage image{};
                if (pBitmap)
                    image = FillImageOf(*pBitmap, s_Pixels, s_Alpha);
                const float nox = fill.bOriginWithoutMarks ? 0.0f : -fill.oxf;
                const float noy = fill.bOriginWithoutMarks ? 0.0f : -fill.oyf;
                // The program's rule: the fill of a bordered shape is not anti-aliased.
                CRenderPolygon(pSurface, pMask, bLinked, W > 0 ? 0 : a.bEdge, M, N, count, pts, m_crBody, Tfill,
                               IsCharGlyph(), nFirstColumn, nColumns, a.bCaller1, a.bCaller2,
                               pBitmap ? &image : nullptr, pBitmap ? nullptr : pGradient, fill.box, zoom, bRestart,
                               origin, fill.Pf, fill.Rf, fill.Uf, fill.Qf, fill.fm[0], fill.fm[1], fill.fm[2],
                               fill.fm[3], fill.fillX, fill.fillY, nox, noy, fill.glyphX, fill.glyphY)
                    .Render();
            }
        }
    }

    if (!a.bNoMarks)
        DrawEffectFrame(*this, p, a);

    // Border.
    if (W <= 0 || a.bMaskPass)
        return;
    if (!IsClosed() && !filled && GetVariableBorderStyle() != 0)
        return;
    // The border passes draw in pixels: a supersampled outline (text
    // characters) is brought back to pixels first.
    makeIntegerPoints(M);
    if (M > 1) {
        for (int i = 0; i < count; ++i) {
            fpts[i].x /= M;
            fpts[i].y /= M;
        }
    }
    const BorderPass border{pMask, bLinked, p->m_bClosed, filled, nOpen, count, W, RaiseByFade(TB, a.nFade),
                            m_crBody, IsBones() ? a.crBones : m_crBorder};
    PaintBorder(pSurface, p, a, border, pts, fpts, zoom);
}

namespace {

// The frame of a vertex handle: what the surface's DrawFrame draws at the
// line width of one, written straight into its rows (a selection of many
// shapes has many thousands of handles).
void FrameHandle(CDibSurface* pSurface, int x1, int y1, int x2, int y2, DWORD px)
{
    if (!pSurface->GetBits() || pSurface->GetLineWidth() != 1 || x2 - x1 < 1 || y2 - y1 < 1) {
        pSurface->DrawFrame(x1, y1, x2, y2);
        return;
    }
    QxFrameWithinRows(*pSurface, 0, pSurface->GetHeight(), x1, y1, x2, y2, 1, px);
}

} // namespace

void ShapeWVByFrame::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                        COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    (void)pDoc;
    CShapeParent* p = m_pParent;
    if (!pSurface || !p || !p->m_bVisible || (p->IsMask() && p->IsShowingMasking()) || GetVertexCount() == 0
        || bSkip)
        return;
    const CPoint offset(static_cast<int>(m_fX * zoom), static_cast<int>(m_fY * zoom));
    if (IsLocked())
        crHandle = RGB(102, 102, 102);
    pSurface->SetLineWidth(1);
    const COLORREF crRestart = RGB(102, 102, 204);
    int h = GetHandleHalfSize();
    const float zMain = QxMainWindow().fZoom;
    if (zMain > 3.0f)
        h *= static_cast<int>(zMain * 0.33f);
    const BOOL bSelected = IsSelected();
    const BOOL bMarkers = bShowAll && m_bPointEditing;
    const int n = GetVertexCount();
    // Without the selection and the markers only the points selected on
    // their own show: a shape with none is told by its points' flags alone.
    if (!bSelected && !bMarkers) {
        if (NotedNoneFlagged())
            return;
        bool bAny = false;
        for (int i = 0; i < n && !bAny; ++i) {
            PrefetchVertices(m_Vertices, i, m_Vertices.GetSize());
            const CVertexByFrame* pv = GetVertex(i);
            bAny = pv && (pv->IsFlagged() || pv->IsControlFlagged());
        }
        if (!bAny)
            return;
    }

    // The squares of the points go to the bands of a repaint when it has
    // them, the shape's as one item; anything else drawn first hands them
    // on and paints what the bands hold.
    CPaintBands* pBands = pSurface->GetBands();
    thread_local std::vector<CPaintBands::Frame> t_frames;
    t_frames.clear();
    auto handOn = [&] {
        if (pBands && !t_frames.empty())
            pBands->AddFrames(t_frames.data(), t_frames.size());
        t_frames.clear();
    };
    auto marker = [&](int x, int y) {
        handOn();
        pSurface->FlushBands();
        if (zoom <= 6.0f) {
            pSurface->SetPixel(x, y, crMarker);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    pSurface->SetPixel(x + dx, y + dy, crMarker);
        }
    };

    // The words of the two frame colours, as the surface writes them.
    const DWORD pxRestart = ColorToPixel(crRestart), pxHandle = ColorToPixel(crHandle);
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pv = GetVertex(i);
        if (!pv)
            continue;
        // The next vertices and their parents are asked for while one is
        // drawn.
        PrefetchVertices(m_Vertices, i, m_Vertices.GetSize());
        const CPoint P(pv->GetScaledX(origin, zoom) + offset.x, pv->GetScaledY(origin, zoom) + offset.y);
        if (bSelected || pv->IsFlagged()) {
            const BOOL bRestart = pv->IsRestart();
            pSurface->SetLineColor(bRestart ? crRestart : crHandle);
            const DWORD px = bRestart ? pxRestart : pxHandle;
            if (pBands)
                t_frames.push_back(CPaintBands::Frame{P.x - h, P.y - h, P.x + h, P.y + h, 1, px});
            else
                FrameHandle(pSurface, P.x - h, P.y - h, P.x + h, P.y + h, px);
        } else if (bMarkers) {
            const int xs[3] = {P.x - h, P.x, P.x + h};
            const int ys[3] = {P.y - h, P.y, P.y + h};
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi)
                    if (xi != 1 || yi != 1)
                        marker(xs[xi], ys[yi]);
        }
    }
    handOn();

    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pv = GetVertex(i);
        if (!pv || !pv->IsCurve())
            continue;
        if (i == 0 && !p->m_bClosed && !m_bFill)
            continue;
        const BOOL bFlagged = pv->IsControlFlagged();
        if (!(bMarkers || bSelected || bFlagged))
            continue;
        const CPoint C(pv->GetScaledControlX(origin, zoom) + offset.x, pv->GetScaledControlY(origin, zoom) + offset.y);
        if (bSelected || bFlagged) {
            pSurface->FlushBands();
            pSurface->SetLineColor(crHandle);
            pSurface->DrawCutCornerFrame(C.x - h, C.y - h, C.x + h, C.y + h);
        } else {
            static const int small[8][2] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}};
            const int k = zoom <= 6.0f ? 1 : 3;
            for (const auto& d : small)
                marker(C.x + d[0] * k, C.y + d[1] * k);
        }
    }
}
