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
#include "view/RenderBorders.h"
#include "view/RenderMask.h"
#include "view/RenderPolygon.h"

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
                                    BOOL* pRestart)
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
    for (int j = 1; j <= n; ++j) {
        CVertexByFrame* pv = vertices.GetAt(j == n ? 0 : j);
        if (pv) {
            if (count >= kMaxOutlinePoints) {
                ShowTooManyPoints();
                break;
            }
            if (pv->EmitPointsF(depth, curX, curY, o.stx, o.sty, origin, static_cast<UINT>(M), o.S, fpts, count, o.P,
                                o.R, o.U, o.Q, o.ox, o.oy))
                *pRestart = 1;
        }
        if (j == n - 1)
            *pOpen = count;
    }
    if (n == 1)
        *pOpen = 0;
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
    CVertexByFrame* v0 = GetVertex(0);
    if (n == 0 || v0 == nullptr)
        return;

    const BOOL bRotateOverride = a.fSkew0 != kUnsetFloat;
    CShapeBitmap* pBitmap = p->GetShapeBitmap();

    // Reference box of a rotated bitmap fill: the shape's own bounds without
    // its translation.
    CRect E(0, 0, 0, 0);
    if (pBitmap && (p->HasRotateEffect() || bRotateOverride)) {
        const float sx = m_fX, sy = m_fY;
        m_fX = m_fY = 0.0f;
        GetBounds(E, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        m_fX = sx;
        m_fY = sy;
    }

    // Effects.
    OutlinePlacement place;
    PlaceOutline(a, place);
    const float s = place.s, t = place.t, u = place.u, v = place.v, w = place.w;
    const float tx = place.tx, ty = place.ty;
    const float ox = place.ox, oy = place.oy;
    const float F = place.F, G = place.G;
    a.fOffsetX = ox;
    a.fOffsetY = oy;

    // Border width, zoom, fill.
    int W = std::max(m_nBorderThickness, 0);
    if (a.zoom > 1.0f)
        W = static_cast<int>(W * a.zoom);
    const float zoom = place.zoom;
    const float stx = place.stx, sty = place.sty;
    (void)tx;
    (void)ty;
    BOOL filled = m_bFill;
    if (a.bOutlineOnly) {
        W = 1;
        filled = 0;
    }

    // Transparencies.
    int T = m_nBodyTransparency, TB = m_nBorderTransparency;
    for (int i = 0; i < p->GetTransitionCount(); ++i) {
        if (CEffect* e = p->GetTransition(i))
            e->AdjustColors(m_nOccurrence, 0, p->m_nTweenCount, 0, &T, &TB);
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nBorderTransparency != kUnsetInt)
        TB = a.nBorderTransparency;

    const BOOL bIdentityArg = a.A == 1.0f && a.B == 1.0f && a.C == 0.0f && a.D == 0.0f;
    const BOOL bIdentityEffect = t == 1.0f && u == 1.0f && v == 0.0f && w == 0.0f;

    // The rectangle blit case: an opaque, untransformed bitmap rectangle.
    // (Whether every pixel is opaque is known once the image is loaded.)
    BOOL bBlit = 0;
    if (pBitmap && n == 4 && T == 0 && bIdentityArg
        && bIdentityEffect && GetBitmapScaleX() == 1.0f && GetBitmapScaleY() == 1.0f && GetBitmapSkew0() == 0.0f
        && GetBitmapSkew1() == 0.0f && GetBitmapTx() == 0.0f && GetBitmapTy() == 0.0f && ox == 0.0f && oy == 0.0f
        && a.nFade == 0 && filled && !HasMask() && !a.bMaskPass) {
        bBlit = 1;
        for (int i = 0; i < 4 && bBlit; ++i) {
            const CVertexByFrame* p1 = GetVertex(i);
            const CVertexByFrame* p2 = GetVertex((i + 1) % 4);
            if (!p1 || !p2 || p1->IsCurve() || (p1->GetX() != p2->GetX() && p1->GetY() != p2->GetY()))
                bBlit = 0;
        }
    }

    // Supersampling and curve subdivision.
    int M = 8, N = 3, Dsub = 4;
    if (bBlit) {
        M = 1; N = 0;
    } else if (IsCharGlyph() && a.bOutlineOnly) {
        M = 1; N = 0;
    } else if (IsCharGlyph()) {
        M = 4; N = 2;
    } else if (n > 200) {
        M = 1; N = 0; Dsub = 2;
    } else if (W > 0 || zoom >= 4.0f) {
        // The program's rule: a bordered shape fills at one sub-line, its border covering the edge.
        M = 1; N = 0;
        Dsub = zoom > 10.0f ? 1 : (zoom >= 4.0f ? 2 : 4);
    } else if (zoom >= 3.0f) {
        M = 2; N = 1; Dsub = 3;
    } else if (zoom >= 2.0f) {
        M = 4; N = 2;
    }

    // Transform and flattening.
    const float S = place.S;
    const float P = place.P, Q = place.Q, R = place.R, U = place.U;
    const CPoint origin = a.origin;
    PolygonPointF* fpts = GetOutlinePointBufferF();
    int nOpen = 0;
    BOOL bRestart = 0;
    const int count = FlattenOutlineF(m_Vertices, place, origin, M, Dsub, &nOpen, &bRestart);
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
        float fm[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        float fillX = 0.0f, fillY = 0.0f;
        float glyphX = 0.0f, glyphY = 0.0f;
        CRect box(0, 0, 0, 0);
        float Pf = P, Rf = R, Uf = U, Qf = Q, oxf = ox, oyf = oy;
        const float z = zoom;
        const float g = s != 0.0f ? 1.0f / s : 1.0f;
        BOOL bOriginWithoutMarks = 0;

        if (pBitmap) {
            const float sx = GetBitmapScaleX(), sy = GetBitmapScaleY();
            const float q0 = GetBitmapSkew0(), q1 = GetBitmapSkew1();
            const float bx = GetBitmapTx(), by = GetBitmapTy();
            if (s == 1.0f && bIdentityEffect && bIdentityArg && !p->HasRotateEffect() && !bRotateOverride) {
                fm[0] = sx * g; fm[1] = sy * g; fm[2] = q0 * g; fm[3] = q1 * g;
                if (a.bNoMarks) {
                    fillX = static_cast<float>(static_cast<int>(bx * z * g + origin.x + 0.5f));
                    fillY = static_cast<float>(static_cast<int>(by * z * g + origin.y + 0.5f));
                    bOriginWithoutMarks = 1;
                } else {
                    fillX = static_cast<float>(static_cast<int>((bx + F) * z * g + origin.x + 0.5f));
                    fillY = static_cast<float>(static_cast<int>((by + G) * z * g + origin.y + 0.5f));
                }
            } else {
                fm[0] = sx * t + q0 * w; fm[1] = sy * u + q1 * v;
                fm[2] = sx * w + q0 * u; fm[3] = sy * v + q1 * t;
                const float X0 = (E.left + ox) * S, Y0 = (E.top + oy) * S;
                fillX = origin.x + P * X0 + Q * Y0 + stx;
                fillY = origin.y + U * X0 + R * Y0 + sty;
                const float X1 = (bx - E.left - m_fX) * S, Y1 = (by - E.top - m_fY) * S;
                fillX += P * X1 + Q * Y1;
                fillY += U * X1 + R * Y1;
                if (a.bNoMarks) {
                    const float m1 = fm[0], m2 = fm[1], m3 = fm[2], m4 = fm[3];
                    fm[0] = P * m1 + Q * m3; fm[1] = R * m2 + U * m4;
                    fm[2] = R * m3 + Q * m1; fm[3] = P * m4 + U * m2;
                    bOriginWithoutMarks = 1;
                }
                Pf = Rf = 1.0f;
                Qf = Uf = 0.0f;
                oxf = oyf = 0.0f;
            }
            if (IsGlyph()) {
                glyphX = F * z + origin.x;
                glyphY = G * z + origin.y;
                fillX = static_cast<float>(static_cast<int>(bx * z + 0.5f));
                fillY = static_cast<float>(static_cast<int>(by * z + 0.5f));
            }
        } else if (pGradient) {
            pGradient->BuildColorTable(Tfill);
            const float g1 = pGradient->m_fScaleX, g2 = pGradient->m_fScaleY;
            const float g3 = pGradient->m_fRotateB, g4 = pGradient->m_fRotateC;
            if (p->HasRotateEffect() || bRotateOverride) {
                fm[0] = g1 * t + g3 * w; fm[1] = g2 * u + g4 * v;
                fm[2] = g3 * u + g1 * w; fm[3] = g4 * t + g2 * v;
                Pf = Rf = 1.0f;
                Qf = Uf = 0.0f;
                oxf = oyf = 0.0f;
                if (!IsGlyph())
                    GetEffectBounds(box, origin, z * g, a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1,
                                    a.n2, a.cx, a.cy);
            } else {
                fm[0] = g1; fm[1] = g2; fm[2] = g3; fm[3] = g4;
                if (IsGlyph()) {
                } else if (bIdentityArg) {
                    GetEffectBounds(box, origin, z * g, a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1,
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
                    r.tx = m_fX; r.ty = m_fY;
                    r.dx = a.fOffsetX; r.dy = a.fOffsetY;
                    GetEffectBoundsTransformed(r);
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
                    box.SetRect(l, tp, rt, bt);
                }
            }
            if (IsGlyph()) {
                glyphX = F * z + origin.x;
                glyphY = G * z + origin.y;
                const float sx = m_fX, sy = m_fY;
                m_fX = sx - F;
                m_fY = sy - G;
                GetBounds(box, CPoint(0, 0), z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
                m_fX = sx;
                m_fY = sy;
                box.OffsetRect(static_cast<int>(ox * z), static_cast<int>(oy * z));
            }
        }

        // Drop shadow under the fill.
        makeIntegerPoints(1);
        if (p->m_bShadow && !a.bMaskPass) {
            const int dx = static_cast<int>(p->m_nShadowX * zoom * M);
            const int dy = static_cast<int>(p->m_nShadowY * zoom * M);
            MovePoints(pts, count, dx, dy);
            CRenderPolygon(pSurface, pMask, bLinked, 1, M, N, count, pts, p->m_crShadow, p->m_nShadowTransparency,
                           IsCharGlyph(), nFirstColumn, nColumns, a.bCaller1, a.bCaller2, nullptr, nullptr, box,
                           zoom, bRestart, origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                           0.0f, 0.0f, 0.0f)
                .Render();
            MovePoints(pts, count, -dx, -dy);
        }

        if (a.bMaskPass) {
            if (pMask) {
                pMask->SetInUse(1);
                CRenderMask(pMask, M, N, count, pts, box, zoom, bRestart, origin).Render();
            }
        } else {
            // The image of a bitmap fill, loaded on first use; one that
            // cannot be had is dropped from the definition for good.
            if (pBitmap && pBitmap->GetDib() == nullptr) {
                BOOL bLoaded = 0;
                if (!pBitmap->m_bLoadFailed && pBitmap->IsImageFile())
                    bLoaded = pBitmap->LoadImage(QxGetProject(), 1, 1, 0);
                if (!bLoaded || !pBitmap->GetDib() || pBitmap->GetWidth() <= 0 || pBitmap->GetHeight() <= 0) {
                    pBitmap->m_bLoadFailed = 1;
                    p->SetShapeBitmap(nullptr);
                    pBitmap = nullptr;
                    bBlit = 0;
                }
            }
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
            const int bx = static_cast<int>(fillX + glyphX), by = static_cast<int>(fillY + glyphY);
            if (bBlit && pBitmap && blitW > 0 && blitH > 0 && bx > 0 && by > 0 && bx + blitW < pSurface->GetWidth()
                && by + blitH < pSurface->GetHeight()) {
                pSurface->FlushBands();
                BlitImage(pSurface, *pBitmap->GetDib(), bx, by, blitW, blitH);
            } else {
                BitmapFillImage image{};
                if (pBitmap)
                    image = FillImageOf(*pBitmap, s_Pixels, s_Alpha);
                const float nox = bOriginWithoutMarks ? 0.0f : -oxf;
                const float noy = bOriginWithoutMarks ? 0.0f : -oyf;
                // The program's rule: the fill of a bordered shape is not anti-aliased.
                CRenderPolygon(pSurface, pMask, bLinked, W > 0 ? 0 : a.bEdge, M, N, count, pts, m_crBody, Tfill,
                               IsCharGlyph(), nFirstColumn, nColumns, a.bCaller1, a.bCaller2,
                               pBitmap ? &image : nullptr, pBitmap ? nullptr : pGradient, box, zoom, bRestart, origin,
                               Pf, Rf, Uf, Qf, fm[0], fm[1], fm[2], fm[3], fillX, fillY, nox, noy, glyphX, glyphY)
                    .Render();
            }
        }
    }

    // Frames around shapes that carry effects.
    if (!a.bNoMarks) {
        COLORREF crFrame = 0;
        BOOL bFrame = 0;
        if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
            || p->HasCssEffectFlag() || p->GetBlendMode() > 1) {
            crFrame = RGB(150, 130, 255);
            bFrame = 1;
        } else if (p->HasTransition() || p->HasSpinRotate()) {
            crFrame = RGB(0, 155, 70);
            bFrame = 1;
        }
        if (bFrame) {
            CRect rc;
            GetBounds(rc, origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pSurface->FlushBands();
            DrawRectOutline(pSurface, rc, static_cast<int>(4 * a.zoom), crFrame);
        }
    }

    // Border.
    if (W <= 0 || a.bMaskPass)
        return;
    if (!IsClosed() && !filled && GetVariableBorderStyle() != 0)
        return;
    const int Tborder = RaiseByFade(TB, a.nFade);
    const COLORREF crBorder = IsBones() ? a.crBones : m_crBorder;
    // The border passes draw in pixels: a supersampled outline (text
    // characters) is brought back to pixels first.
    makeIntegerPoints(M);
    if (M > 1) {
        for (int i = 0; i < count; ++i) {
            fpts[i].x /= M;
            fpts[i].y /= M;
        }
    }
    int nRestarts = 0;
    for (int i = 0; i < count; ++i)
        nRestarts += pts[i].restart ? 1 : 0;
    BOOL bSoftware = !pSurface->IsGLReady() || nRestarts > 1 || (bLinked && pMask && pMask->IsInUse());
    if (W == 1) {
        if (count == 2 && (pts[0].x == pts[1].x || pts[0].y == pts[1].y))
            bSoftware = 1;
        if (count == 4 && IsAxisRectangle(pts))
            bSoftware = 1;
    }
    const BOOL bClosed = p->m_bClosed;
    if (bSoftware) {
        CRenderBorders(pSurface, pMask, bLinked, a.bEdge, bClosed, filled, nOpen, count, pts, m_crBody, crBorder, W,
                       Tborder)
            .Render();
    } else {
        CRenderBordersGL(pSurface, pMask, bLinked, a.bEdge, bClosed, filled, nOpen, count, fpts, m_crBody, crBorder,
                         W, Tborder)
            .Render();
    }
    if (p->m_bShadow && !filled) {
        const int dx = static_cast<int>(p->m_nShadowX * zoom);
        const int dy = static_cast<int>(p->m_nShadowY * zoom);
        MovePoints(pts, count, dx, dy);
        CRenderBorders(pSurface, pMask, bLinked, a.bEdge, bClosed, filled, nOpen, count, pts, m_crBody,
                       p->m_crShadow, W, p->m_nShadowTransparency)
            .Render();
        MovePoints(pts, count, -dx, -dy);
    }
}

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

    auto marker = [&](int x, int y) {
        if (zoom <= 6.0f) {
            pSurface->SetPixel(x, y, crMarker);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    pSurface->SetPixel(x + dx, y + dy, crMarker);
        }
    };

    for (int i = 0; i < GetVertexCount(); ++i) {
        CVertexByFrame* pv = GetVertex(i);
        if (!pv)
            continue;
        const CPoint P(pv->GetScaledX(origin, zoom) + offset.x, pv->GetScaledY(origin, zoom) + offset.y);
        if (bSelected || pv->IsFlagged()) {
            pSurface->SetLineColor(pv->IsRestart() ? crRestart : crHandle);
            const RECT rc{P.x - h, P.y - h, P.x + h, P.y + h};
            pSurface->SetBorders(rc);
        } else if (bMarkers) {
            const int xs[3] = {P.x - h, P.x, P.x + h};
            const int ys[3] = {P.y - h, P.y, P.y + h};
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi)
                    if (xi != 1 || yi != 1)
                        marker(xs[xi], ys[yi]);
        }
    }

    for (int i = 0; i < GetVertexCount(); ++i) {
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
