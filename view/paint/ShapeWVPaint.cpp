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
#include "view/paint/InstancePaint.h"

#include <algorithm>
#include <cmath>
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
    // A glyph's fill starts at the glyph's place in the view.
    void StartAtGlyph(const Placement& o, CPoint origin)
    {
        glyphX = o.F * o.zoom + origin.x;
        glyphY = o.G * o.zoom + origin.y;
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
    const float bx = shape.GetBitmapTx() + (a.bFillAtOwnPlace ? shape.GetX() : 0.0f);
    const float by = shape.GetBitmapTy() + (a.bFillAtOwnPlace ? shape.GetY() : 0.0f);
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
        f.StartAtGlyph(o, origin);
        f.fillX = static_cast<float>(static_cast<int>(bx * z + 0.5f));
        f.fillY = static_cast<float>(static_cast<int>(by * z + 0.5f));
    }
}

// The shape's effect bounds at the zoom, with the paint's effect overrides.
CRect EffectBox(ShapeWVByFrame& shape, const ShapePaintArgs& a, float zoom)
{
    CRect box(0, 0, 0, 0);
    shape.GetEffectBounds(box, a.origin, zoom, a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2, a.cx,
                          a.cy);
    return box;
}

// The effect bounds under the paint's matrix, carried back through that
// matrix's inverse (a singular matrix counts as one of determinant 1): the
// box of a gradient that does not turn with the matrix.
CRect UnmappedEffectBox(ShapeWVByFrame& shape, const ShapePaintArgs& a, float zoom)
{
    EffectBoundsRecord r;
    r.origin = a.origin;
    r.zoom = zoom;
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
    return CRect(l, tp, rt, bt);
}

// A glyph's box at zoom z, its translation moved back by the glyph offsets
// (F, G) and then by the effect offsets.
CRect GlyphFillBox(ShapeWVByFrame& shape, const Placement& o, float z)
{
    CRect box(0, 0, 0, 0);
    const float sx = shape.m_fX, sy = shape.m_fY;
    shape.m_fX = sx - o.F;
    shape.m_fY = sy - o.G;
    shape.GetBounds(box, CPoint(0, 0), z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    shape.m_fX = sx;
    shape.m_fY = sy;
    box.OffsetRect(static_cast<int>(o.ox * z), static_cast<int>(o.oy * z));
    return box;
}

// The gradient's matrix and reference box.
void GradientFillSource(ShapeWVByFrame& shape, const CGradient& gradient, const ShapePaintArgs& a, const Placement& o,
                        BOOL bTurning, BOOL bIdentityArg, FillSource& f)
{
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
            f.box = EffectBox(shape, a, z * g);
    } else {
        f.fm[0] = g1; f.fm[1] = g2; f.fm[2] = g3; f.fm[3] = g4;
        if (shape.IsGlyph()) {
        } else if (bIdentityArg) {
            f.box = EffectBox(shape, a, z * g);
        } else {
            f.box = UnmappedEffectBox(shape, a, z * g);
        }
    }
    if (shape.IsGlyph()) {
        f.StartAtGlyph(o, a.origin);
        f.box = GlyphFillBox(shape, o, z);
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


namespace {

// How the frame shows in one paint: the border's width in pixels (a
// wireframe draws one pixel and fills nothing), whether the body is filled,
// and the body and border transparencies.
struct VertexShapeLook
{
    int W = 0;
    BOOL filled = 0;
    int T = 0, TB = 0;
};

// The outline of one paint: the floating points of the flattening (in 1/M
// pixels), the shared integer buffer the passes read, the number of
// points and of those before the closing segment, whether a vertex starts
// a contour, and the supersampled columns the points span.
struct VertexShapeOutline
{
    PolygonPointF* fpts = nullptr;
    PolygonPoint* pts = nullptr;
    int count = 0, nOpen = 0;
    BOOL bRestart = 0;
    int nFirstColumn = 0, nColumns = 0;
};

// What the steps of one paint share, made as the paint goes.
struct VertexShapePaint
{
    ShapeWVByFrame& shape;
    CShapeParent* p;
    ShapePaintArgs& a;
    CShapeBitmap* pBitmap = nullptr;
    CGradient* pGradient = nullptr;
    BOOL bLinked = 0;          // the shape is masked by a linked mask
    BOOL bTurning = 0;         // a rotate effect or override turns the fill
    CRect E{0, 0, 0, 0};       // a turning bitmap's box, see UntranslatedBounds
    Placement o{};
    VertexShapeLook look;
    BOOL bIdentityArg = 0, bIdentityEffect = 0;
    BOOL bBlit = 0;            // an opaque image copied in, not filled
    Supersampling ss;
    VertexShapeOutline outline;

    VertexShapePaint(ShapeWVByFrame& rShape, CShapeParent* pParent, ShapePaintArgs& args)
        : shape(rShape), p(pParent), a(args)
    {
    }
};

// Whether anything of the shape can show: a surface to paint on, a fill or
// a border, a visible definition.
BOOL HasAnythingToShow(const ShapeWVByFrame& shape, const ShapePaintArgs& a)
{
    const CShapeParent* p = shape.m_pParent;
    if (!p || !a.pSurface || !a.pSurface->GetBits())
        return 0;
    return (shape.m_bFill || shape.m_nBorderThickness != 0) && p->m_bVisible;
}

// A mask starts each paint empty; one shown as masking paints in the mask
// pass only. Whether the paint goes on.
BOOL ClearMaskOf(CShapeParent* p, const ShapePaintArgs& a)
{
    if (!p->IsMask())
        return 1;
    if (a.pMask)
        a.pMask->Clear();
    return !(p->IsShowingMasking() && !a.bMaskPass);
}

// The reference box of a turning bitmap fill: the shape's own bounds
// without its translation.
CRect UntranslatedBounds(ShapeWVByFrame& shape)
{
    CRect E(0, 0, 0, 0);
    const float sx = shape.m_fX, sy = shape.m_fY;
    shape.m_fX = shape.m_fY = 0.0f;
    shape.GetBounds(E, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    shape.m_fX = sx;
    shape.m_fY = sy;
    return E;
}

VertexShapeLook ChooseLook(const ShapeWVByFrame& shape, CShapeParent* p, const ShapePaintArgs& a)
{
    VertexShapeLook look;
    look.W = std::max(shape.m_nBorderThickness, 0);
    if (a.zoom > 1.0f)
        look.W = static_cast<int>(look.W * a.zoom);
    look.filled = shape.m_bFill;
    if (a.bOutlineOnly) {
        look.W = 1;
        look.filled = 0;
    }
    const QxTransparencies t =
        QxKeyFrameTransparencies(*p, shape.GetOccurrence(), shape.m_nBodyTransparency, shape.m_nBorderTransparency, a);
    look.T = t.body;
    look.TB = t.border;
    return look;
}

// Whether the image of a body that could be copied in lies on whole
// pixels; one placed at a fraction of a pixel is filled, its edges
// blended by the part of their pixels they cover, as the exported movie
// shows it.
BOOL LiesOnWholePixels(const VertexShapePaint& s)
{
    const Placement& o = s.o;
    const ShapePaintArgs& a = s.a;
    const float g = o.s != 0.0f ? 1.0f / o.s : 1.0f;
    const float bx = s.shape.GetBitmapTx() + (a.bFillAtOwnPlace ? s.shape.GetX() : 0.0f);
    const float by = s.shape.GetBitmapTy() + (a.bFillAtOwnPlace ? s.shape.GetY() : 0.0f);
    const float x = (a.bNoMarks ? bx : bx + o.F) * o.zoom * g;
    const float y = (a.bNoMarks ? by : by + o.G) * o.zoom * g;
    const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1.0f / 512; };
    return whole(x) && whole(y);
}

// Whether the paint's and the effects' matrices leave the outline as it
// is, whether the body is then an image copied in, and how finely the
// outline is sampled.
void ChooseFillRoad(VertexShapePaint& s)
{
    const Placement& o = s.o;
    const ShapePaintArgs& a = s.a;
    s.bIdentityArg = a.A == 1.0f && a.B == 1.0f && a.C == 0.0f && a.D == 0.0f;
    s.bIdentityEffect = o.t == 1.0f && o.u == 1.0f && o.v == 0.0f && o.w == 0.0f;
    const BOOL bUntransformed = s.bIdentityArg && s.bIdentityEffect && o.ox == 0.0f && o.oy == 0.0f;
    s.bBlit = s.pBitmap && IsBlitCase(s.shape, a, bUntransformed, s.look.T, s.look.filled) && LiesOnWholePixels(s);
    s.ss = ChooseSupersampling(s.bBlit, s.shape.IsCharGlyph(), a.bOutlineOnly, s.shape.GetVertexCount(), s.look.W,
                               o.zoom);
}

// Widens the dirty area to the outline and notes the columns it spans.
// Whether any of it can fall on the surface; a mask whose shape falls
// outside is still in use.
BOOL MarkDrawnColumns(const ShapePaintArgs& a, int M, VertexShapeOutline& ol)
{
    float minX = 0.0f, maxX = 0.0f;
    if (!QxMarkDrawnArea(a, ol.fpts, ol.count, M, &minX, &maxX)) {
        if (a.bMaskPass && a.pMask)
            a.pMask->SetInUse(1);
        return 0;
    }
    const float cMinX = std::clamp(minX, -kCoordLimit, kCoordLimit);
    const float cMaxX = std::clamp(maxX, -kCoordLimit, kCoordLimit);
    ol.nFirstColumn = M * static_cast<int>(std::floor(cMinX / M));
    ol.nColumns = M * static_cast<int>(std::ceil(cMaxX / M)) - ol.nFirstColumn;
    return 1;
}

// The integer points of the passes, from the floating outline divided by
// the divisor, raised by nRaise sub-lines. The bounds queries reuse the
// shared integer buffer, so the points are made again right before each
// pass that reads them.
void MakeIntegerPoints(const VertexShapeOutline& ol, int divisor, int nRaise = 0)
{
    PolygonPoint* pts = ol.pts;
    const PolygonPointF* fpts = ol.fpts;
    const int count = ol.count;
    for (int i = 0; i < count; ++i)
        pts[i] = PolygonPoint{ToInt(fpts[i].x / divisor), ToInt(fpts[i].y / divisor) - nRaise, fpts[i].restart, 1};
}

// The sub-lines the body's outline is raised by. The filler draws a row
// where the outline covers the row's first sub-line; raised by half a
// pixel, the outline is drawn where it covers the rows' centres, as the
// exported movie's player fills its pixels. A text character's fill
// averages all the sub-lines of each row already.
int BodyRaise(const VertexShapePaint& s)
{
    return s.ss.M > 1 && !s.shape.IsCharGlyph() ? s.ss.M / 2 : 0;
}

// Where the fill's image or gradient lies; a gradient's colours are made
// once here, at the fill's transparency.
FillSource PlaceFillSource(const VertexShapePaint& s, int Tfill)
{
    FillSource fill(s.o);
    if (s.pBitmap) {
        BitmapFillSource(s.shape, s.a, s.o, s.bTurning, s.bIdentityArg, s.bIdentityEffect, s.E, fill);
    } else if (s.pGradient) {
        s.pGradient->BuildColorTable(Tfill);
        GradientFillSource(s.shape, *s.pGradient, s.a, s.o, s.bTurning, s.bIdentityArg, fill);
    }
    return fill;
}

// The drop shadow under the body: the outline moved by the shadow's offset
// and filled in the shadow's colour.
void PaintDropShadow(const VertexShapePaint& s, const CRect& box)
{
    const CShapeParent* p = s.p;
    const VertexShapeOutline& ol = s.outline;
    const int M = s.ss.M;
    const float zoom = s.o.zoom;
    const int dx = static_cast<int>(p->m_nShadowX * zoom * M);
    const int dy = static_cast<int>(p->m_nShadowY * zoom * M);
    MovePoints(ol.pts, ol.count, dx, dy);
    CRenderPolygon shadow(s.a.pSurface, s.a.pMask, s.bLinked, 1, M, s.ss.N, ol.count, ol.pts, p->m_crShadow,
                          p->m_nShadowTransparency, s.shape.IsCharGlyph(), ol.nFirstColumn, ol.nColumns,
                          s.a.bCaller1, s.a.bCaller2, nullptr, nullptr, box, zoom, ol.bRestart, s.a.origin, 1.0f,
                          1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    shadow.LeaveOutClosingRow();
    shadow.RaisedBy(BodyRaise(s));
    shadow.Render();
    MovePoints(ol.pts, ol.count, -dx, -dy);
}

// The mask pass writes the outline into the mask, and nothing else.
void WriteMask(const VertexShapePaint& s, const CRect& box)
{
    CMask* pMask = s.a.pMask;
    if (!pMask)
        return;
    pMask->SetInUse(1);
    CRenderMask(pMask, s.ss.M, s.ss.N, s.outline.count, s.outline.pts, box, s.o.zoom, s.outline.bRestart, s.a.origin)
        .Render();
}

// Whether every pixel of the image is opaque (else it has an alpha, which
// the fill reads too).
BOOL IsOpaqueImage(const CShapeBitmap& bitmap, std::vector<BYTE>& alpha)
{
    PaintAlphaOf(bitmap, alpha);
    return alpha.empty();
}

// Where an opaque image is copied: at the fill's origin, its size at the
// zoom but no larger than the shape's bounds.
struct BlitPlace
{
    int x = 0, y = 0, w = 0, h = 0;

    BOOL FitsWithin(const CDibSurface& surface) const
    {
        return w > 0 && h > 0 && x > 0 && y > 0 && x + w < surface.GetWidth() && y + h < surface.GetHeight();
    }
};

BlitPlace PlaceBlit(const VertexShapePaint& s, const FillSource& fill, const CShapeBitmap* pBitmap)
{
    BlitPlace b;
    b.x = static_cast<int>(fill.fillX + fill.glyphX);
    b.y = static_cast<int>(fill.fillY + fill.glyphY);
    if (pBitmap) {
        CRect bounds;
        s.shape.GetBounds(bounds, s.a.origin, s.a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        b.w = std::min(static_cast<int>(pBitmap->GetWidth() * s.o.zoom), bounds.Width());
        b.h = std::min(static_cast<int>(pBitmap->GetHeight() * s.o.zoom), bounds.Height());
    }
    return b;
}

// The filler's pass over the body, in the body colour, the gradient or the
// image.
void RenderFill(const VertexShapePaint& s, const FillSource& fill, int Tfill, CShapeBitmap* pBitmap,
                std::vector<COLORREF>& pixels, std::vector<BYTE>& alpha)
{
    BitmapFillImage image{};
    if (pBitmap)
        image = FillImageOf(*pBitmap, pixels, alpha);
    const float nox = fill.bOriginWithoutMarks ? 0.0f : -fill.oxf;
    const float noy = fill.bOriginWithoutMarks ? 0.0f : -fill.oyf;
    const VertexShapeOutline& ol = s.outline;
    const ShapePaintArgs& a = s.a;
    // The program's rule: the fill of a bordered shape is not anti-aliased.
    CRenderPolygon body(a.pSurface, a.pMask, s.bLinked, s.look.W > 0 ? 0 : a.bEdge, s.ss.M, s.ss.N, ol.count,
                        ol.pts, s.shape.m_crBody, Tfill, s.shape.IsCharGlyph(), ol.nFirstColumn, ol.nColumns,
                        a.bCaller1, a.bCaller2, pBitmap ? &image : nullptr, pBitmap ? nullptr : s.pGradient,
                        fill.box, s.o.zoom, ol.bRestart, a.origin, fill.Pf, fill.Rf, fill.Uf, fill.Qf, fill.fm[0],
                        fill.fm[1], fill.fm[2], fill.fm[3], fill.fillX, fill.fillY, nox, noy, fill.glyphX,
                        fill.glyphY);
    body.LeaveOutClosingRow();
    body.RaisedBy(BodyRaise(s));
    body.Render();
}

// The body in the surface: an opaque image on the axes that lies inside
// the surface is copied in; anything else goes through the filler.
void FillBody(const VertexShapePaint& s, const FillSource& fill, int Tfill)
{
    static std::vector<COLORREF> s_Pixels;
    static std::vector<BYTE> s_Alpha;
    CShapeBitmap* pBitmap = LoadedFillBitmap(s.p, s.pBitmap);
    const BOOL bBlit = s.bBlit && pBitmap && IsOpaqueImage(*pBitmap, s_Alpha);
    const BlitPlace blit = PlaceBlit(s, fill, pBitmap);
    MakeIntegerPoints(s.outline, 1, BodyRaise(s));
    if (bBlit && blit.FitsWithin(*s.a.pSurface)) {
        s.a.pSurface->FlushBands();
        BlitImage(s.a.pSurface, *pBitmap->GetDib(), blit.x, blit.y, blit.w, blit.h);
        return;
    }
    RenderFill(s, fill, Tfill, pBitmap, s_Pixels, s_Alpha);
}

// The body: the fill's source placed, the drop shadow beneath, then the
// outline written into the mask, or the body filled.
void PaintBody(const VertexShapePaint& s)
{
    const int Tfill = RaiseByFade(s.look.T, s.a.nFade);
    const FillSource fill = PlaceFillSource(s, Tfill);
    MakeIntegerPoints(s.outline, 1, BodyRaise(s));
    if (s.p->m_bShadow && !s.a.bMaskPass)
        PaintDropShadow(s, fill.box);
    if (s.a.bMaskPass)
        WriteMask(s, fill.box);
    else
        FillBody(s, fill, Tfill);
}

// Whether the border is drawn: never in the mask pass, nor along an open,
// unfilled outline of a variable border style.
BOOL BorderShows(const VertexShapePaint& s)
{
    if (s.look.W <= 0 || s.a.bMaskPass)
        return 0;
    return s.shape.IsClosed() || s.look.filled || s.shape.GetVariableBorderStyle() == 0;
}

// The border passes draw in pixels: a supersampled outline (text
// characters) is brought back to pixels first.
void StrokeBorder(const VertexShapePaint& s)
{
    const VertexShapeOutline& ol = s.outline;
    const int M = s.ss.M;
    MakeIntegerPoints(ol, M);
    if (M > 1) {
        for (int i = 0; i < ol.count; ++i) {
            ol.fpts[i].x /= M;
            ol.fpts[i].y /= M;
        }
    }
    const ShapeWVByFrame& shape = s.shape;
    const BorderPass border{s.a.pMask, s.bLinked, s.p->m_bClosed, s.look.filled, ol.nOpen, ol.count, s.look.W,
                            RaiseByFade(s.look.TB, s.a.nFade), shape.m_crBody,
                            shape.IsBones() ? s.a.crBones : shape.m_crBorder};
    PaintBorder(s.a.pSurface, s.p, s.a, border, ol.pts, ol.fpts, s.o.zoom);
}

} // namespace

void ShapeWVByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    if (!HasAnythingToShow(*this, a) || !ClearMaskOf(p, a) || GetVertexCount() == 0 || GetVertex(0) == nullptr)
        return;
    VertexShapePaint s(*this, p, a);
    s.bTurning = p->HasRotateEffect() || a.fSkew0 != kUnsetFloat;
    s.pBitmap = p->GetShapeBitmap();
    if (s.pBitmap && s.bTurning)
        s.E = UntranslatedBounds(*this);

    // The effects place the outline; the caller reads back their offsets.
    OutlinePlacement place;
    PlaceOutline(a, place);
    s.o = Placement{place.s, place.t, place.u, place.v, place.w, place.F, place.G, place.S, place.P, place.Q,
                    place.R, place.U, place.stx, place.sty, place.ox, place.oy, place.zoom};
    a.fOffsetX = s.o.ox;
    a.fOffsetY = s.o.oy;
    s.look = ChooseLook(*this, p, a);
    ChooseFillRoad(s);

    VertexShapeOutline& ol = s.outline;
    ol.fpts = GetOutlinePointBufferF();
    ol.pts = GetOutlinePointBuffer();
    bool bAnyFlagged = true;
    ol.count = FlattenOutlineF(m_Vertices, place, a.origin, s.ss.M, s.ss.Dsub, &ol.nOpen, &ol.bRestart, &bAnyFlagged);
    NotePointFlags(bAnyFlagged);
    // A shape entirely outside the surface is not painted.
    if (ol.count == 0 || !MarkDrawnColumns(a, s.ss.M, ol))
        return;

    s.bLinked = HasMask();
    s.pGradient = GetGradient();
    if (s.look.filled && ol.count > 2)
        PaintBody(s);
    if (!a.bNoMarks)
        DrawEffectFrame(*this, p, a);
    if (BorderShows(s))
        StrokeBorder(s);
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

// Whether the shape's handles can show at all: a visible definition that
// is not a mask shown as masking, and some vertex.
BOOL HandlesCanShow(const ShapeWVByFrame& shape)
{
    CShapeParent* p = shape.m_pParent;
    return p && p->m_bVisible && !(p->IsMask() && p->IsShowingMasking()) && shape.GetVertexCount() != 0;
}

// How the handles of one shape are drawn: where its points land, the half
// size of a square, whether every square shows (the shape is selected) and
// whether the markers do (its points are being edited), and the colours
// with the words the surface writes for them.
struct VertexHandleLook
{
    CPoint origin, offset;
    float zoom = 1.0f;
    int h = 0;
    BOOL bSelected = 0, bMarkers = 0;
    COLORREF crHandle = 0, crRestart = 0, crMarker = 0;
    DWORD pxHandle = 0, pxRestart = 0;
};

VertexHandleLook ChooseHandleLook(const ShapeWVByFrame& shape, BOOL bShowAll, COLORREF crHandle, COLORREF crMarker,
                                  CPoint origin, float zoom)
{
    VertexHandleLook look;
    look.origin = origin;
    look.zoom = zoom;
    look.offset = CPoint(static_cast<int>(shape.m_fX * zoom), static_cast<int>(shape.m_fY * zoom));
    // A locked shape's handles are grey; the points that start a contour
    // are violet.
    look.crHandle = shape.IsLocked() ? RGB(102, 102, 102) : crHandle;
    look.crRestart = RGB(102, 102, 204);
    look.crMarker = crMarker;
    look.pxHandle = ColorToPixel(look.crHandle);
    look.pxRestart = ColorToPixel(look.crRestart);
    look.h = ShapeByFrame::GetHandleHalfSize();
    const float zMain = QxMainWindow().fZoom;
    if (zMain > 3.0f)
        look.h *= static_cast<int>(zMain * 0.33f);
    look.bSelected = shape.IsSelected();
    look.bMarkers = bShowAll && shape.m_bPointEditing;
    return look;
}

// Whether some point or control point of the shape is selected on its own.
bool AnyPointFlagged(const ShapeWVByFrame& shape)
{
    const int n = shape.GetVertexCount();
    bool bAny = false;
    for (int i = 0; i < n && !bAny; ++i) {
        PrefetchVertices(shape.m_Vertices, i, shape.m_Vertices.GetSize());
        const CVertexByFrame* pv = shape.GetVertex(i);
        bAny = pv && (pv->IsFlagged() || pv->IsControlFlagged());
    }
    return bAny;
}

// Draws the handles of one shape. The squares of the points go to the
// bands of a repaint when it has them, the shape's as one item; anything
// else drawn first hands them on and paints what the bands hold.
class VertexHandlePen
{
public:
    VertexHandlePen(CDibSurface* pSurface, const VertexHandleLook& look)
        : m_pSurface(pSurface), m_look(look), m_pBands(pSurface->GetBands()), m_frames(Frames())
    {
        m_frames.clear();
    }

    // A point's square, in the restart colour for a point that starts a
    // contour.
    void PointSquare(CPoint P, BOOL bRestart)
    {
        const int h = m_look.h;
        m_pSurface->SetLineColor(bRestart ? m_look.crRestart : m_look.crHandle);
        const DWORD px = bRestart ? m_look.pxRestart : m_look.pxHandle;
        if (m_pBands)
            m_frames.push_back(CPaintBands::Frame{P.x - h, P.y - h, P.x + h, P.y + h, 1, px});
        else
            FrameHandle(m_pSurface, P.x - h, P.y - h, P.x + h, P.y + h, px);
    }
    // The eight markers on the square's corners and sides round a point
    // that is not selected.
    void PointMarkers(CPoint P)
    {
        const int h = m_look.h;
        const int xs[3] = {P.x - h, P.x, P.x + h};
        const int ys[3] = {P.y - h, P.y, P.y + h};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                if (xi != 1 || yi != 1)
                    Marker(xs[xi], ys[yi]);
    }
    // A control point's square with its corners cut.
    void ControlSquare(CPoint C)
    {
        const int h = m_look.h;
        m_pSurface->FlushBands();
        m_pSurface->SetLineColor(m_look.crHandle);
        m_pSurface->DrawCutCornerFrame(C.x - h, C.y - h, C.x + h, C.y + h);
    }
    // The ring of eight markers round a control point that is not
    // selected, wider when zoomed in.
    void ControlMarkers(CPoint C)
    {
        static const int ring[8][2] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}};
        const int k = m_look.zoom <= 6.0f ? 1 : 3;
        for (const auto& d : ring)
            Marker(C.x + d[0] * k, C.y + d[1] * k);
    }
    // Gives the squares gathered so far to the bands.
    void HandOn()
    {
        if (m_pBands && !m_frames.empty())
            m_pBands->AddFrames(m_frames.data(), m_frames.size());
        m_frames.clear();
    }

private:
    static std::vector<CPaintBands::Frame>& Frames()
    {
        thread_local std::vector<CPaintBands::Frame> t_frames;
        return t_frames;
    }
    // One marker: a pixel, or three by three when zoomed in.
    void Marker(int x, int y)
    {
        HandOn();
        m_pSurface->FlushBands();
        const COLORREF cr = m_look.crMarker;
        if (m_look.zoom <= 6.0f) {
            m_pSurface->SetPixel(x, y, cr);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    m_pSurface->SetPixel(x + dx, y + dy, cr);
        }
    }

    CDibSurface* m_pSurface;
    const VertexHandleLook& m_look;
    CPaintBands* m_pBands;
    std::vector<CPaintBands::Frame>& m_frames;
};

// The squares (or markers) of the points.
void PaintPointHandles(const ShapeWVByFrame& shape, const VertexHandleLook& look, VertexHandlePen& pen)
{
    const int n = shape.GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pv = shape.GetVertex(i);
        if (!pv)
            continue;
        // The next vertices and their parents are asked for while one is
        // drawn.
        PrefetchVertices(shape.m_Vertices, i, shape.m_Vertices.GetSize());
        const CPoint P(pv->GetScaledX(look.origin, look.zoom) + look.offset.x,
                       pv->GetScaledY(look.origin, look.zoom) + look.offset.y);
        if (look.bSelected || pv->IsFlagged())
            pen.PointSquare(P, pv->IsRestart());
        else if (look.bMarkers)
            pen.PointMarkers(P);
    }
}

// The squares (or markers) of the control points of the curves; the first
// vertex's belongs to no segment of an open, unfilled outline.
void PaintControlHandles(const ShapeWVByFrame& shape, const VertexHandleLook& look, VertexHandlePen& pen)
{
    const CShapeParent* p = shape.m_pParent;
    const int n = shape.GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVertexByFrame* pv = shape.GetVertex(i);
        if (!pv || !pv->IsCurve())
            continue;
        if (i == 0 && !p->m_bClosed && !shape.m_bFill)
            continue;
        const BOOL bFlagged = pv->IsControlFlagged();
        if (!(look.bMarkers || look.bSelected || bFlagged))
            continue;
        const CPoint C(pv->GetScaledControlX(look.origin, look.zoom) + look.offset.x,
                       pv->GetScaledControlY(look.origin, look.zoom) + look.offset.y);
        if (look.bSelected || bFlagged)
            pen.ControlSquare(C);
        else
            pen.ControlMarkers(C);
    }
}

} // namespace

void ShapeWVByFrame::PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                        COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    (void)pDoc;
    if (!pSurface || !HandlesCanShow(*this) || bSkip)
        return;
    pSurface->SetLineWidth(1);
    const VertexHandleLook look = ChooseHandleLook(*this, bShowAll, crHandle, crMarker, origin, zoom);
    // Without the selection and the markers only the points selected on
    // their own show: a shape with none is told by its points' flags alone.
    if (!look.bSelected && !look.bMarkers && (NotedNoneFlagged() || !AnyPointFlagged(*this)))
        return;
    VertexHandlePen pen(pSurface, look);
    PaintPointHandles(*this, look, pen);
    pen.HandOn();
    PaintControlHandles(*this, look, pen);
}
