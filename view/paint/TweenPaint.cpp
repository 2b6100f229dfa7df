// Painting of the in-between outline of a shape with vertices at a tween
// frame: the outline is emitted once into a shared point buffer and every
// pass (shadow, fill or mask, border, border shadow) reads it.
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeByFrame.h"
#include "model/PolygonPoint.h"
#include "model/ShapeParent.h"
#include "model/TweenShapeWV.h"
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

// The outline buffer of the tween paints.
PolygonPoint g_TweenPoints[CTweenShapeWV::kOutlinePoints + CTweenShapeWV::kOutlineSlack];

void MovePoints(PolygonPoint* pts, int count, int dx, int dy)
{
    for (int k = 0; k < count; ++k) {
        pts[k].x += dx;
        pts[k].y += dy;
    }
}

// Sub-lines a pixel of the fill, with the shift.
struct SubLines
{
    UINT L = 8;
    unsigned shift = 3;
};

SubLines ChooseSubLines(int thickness, BOOL bGlyph)
{
    SubLines s;
    if (thickness != 0) {
        // The program's rule, as for a key frame's shape: a bordered in-between fills at one sub-line.
        s.L = 1;
        s.shift = 0;
    } else if (bGlyph) {
        s.L = 4;
        s.shift = 2;
    }
    return s;
}

// The first sub-pixel column of the outline and the width of its columns,
// each on a whole pixel.
void OutlineColumns(const PolygonPoint* pts, int count, UINT L, int& left, int& width)
{
    int minX = pts[0].x, maxX = pts[0].x;
    for (int k = 1; k < count; ++k) {
        minX = std::min(minX, pts[k].x);
        maxX = std::max(maxX, pts[k].x);
    }
    left = static_cast<int>(L * std::floor(static_cast<double>(minX) / L));
    const int right = static_cast<int>(L * std::ceil(static_cast<double>(maxX) / L));
    width = right - left;
}

// The fill's matrix (a, d, b, c) and translation.
struct TweenFillMatrix
{
    float a = 1.0f, d = 1.0f, b = 0.0f, c = 0.0f;
    float tx = 0.0f, ty = 0.0f;
};

// The bitmap fill of frame i: turned and scaled with the frame's transform
// about the reference rectangle R, or only scaled back by the overall scale.
TweenFillMatrix BitmapFillMatrix(const CTweenShapeWV& tween, int i, const TweenFrameTransform& t, float z,
                                 const CRect& R, CPoint origin, CPoint offset, BOOL bTurning)
{
    TweenFillMatrix m;
    const float q = t.s != 0.0f ? 1.0f / t.s : 1.0f;
    const float A = tween.GetFillScaleX(i), D = tween.GetFillScaleY(i);
    const float B = tween.GetFillRotateSkew0(i), C = tween.GetFillRotateSkew1(i);
    const float TX = tween.GetFillTranslateX(i), TY = tween.GetFillTranslateY(i);
    if (t.s != 1.0f || t.m11 != 1.0f || t.m22 != 1.0f || t.m12 != 0.0f || t.m21 != 0.0f || bTurning) {
        m.a = A * t.m11 + B * t.m21;
        m.c = C * t.m11 + D * t.m12;
        m.d = D * t.m22 + C * t.m12;
        m.b = B * t.m22 + A * t.m21;
        const float x = tween.GetOffsetXAt(i), y = tween.GetOffsetYAt(i);
        const float U = (R.left + t.ox) * z, V = (R.top + t.oy) * z;
        m.tx = origin.x + t.m11 * U + t.m12 * V + offset.x;
        m.ty = origin.y + t.m21 * U + t.m22 * V + offset.y;
        const float U2 = (TX - R.left - x) * z, V2 = (TY - R.top - y) * z;
        m.tx += t.m11 * U2 + t.m12 * V2;
        m.ty += t.m21 * U2 + t.m22 * V2;
    } else {
        m.a = A * q;
        m.d = D * q;
        m.b = B * q;
        m.c = C * q;
        m.tx = z * TX * q + origin.x;
        m.ty = z * TY * q + origin.y;
    }
    return m;
}

// The gradient of the frame: turned with the frame's transform when the
// shape turns.
TweenFillMatrix GradientFillMatrix(const CGradient& gradient, const TweenFrameTransform& t, BOOL bTurning)
{
    TweenFillMatrix m;
    const float G1 = gradient.m_fScaleX, G2 = gradient.m_fScaleY;
    const float G3 = gradient.m_fRotateB, G4 = gradient.m_fRotateC;
    if (bTurning) {
        m.a = G1 * t.m11 + G3 * t.m21;
        m.c = G4 * t.m11 + G2 * t.m12;
        m.d = G2 * t.m22 + G4 * t.m12;
        m.b = G3 * t.m22 + G1 * t.m21;
    } else {
        m.a = G1;
        m.d = G2;
        m.b = G3;
        m.c = G4;
    }
    m.tx = gradient.m_fTranslateX;
    m.ty = gradient.m_fTranslateY;
    return m;
}

// The image of a bitmap fill, loaded on first use; none when it cannot be
// had.
CShapeBitmap* LoadedTweenBitmap(CShapeBitmap* pBitmap, CZivDoc* pDoc)
{
    if (pBitmap && !pBitmap->GetDib() && !pBitmap->m_bLoadFailed && pBitmap->IsImageFile()) {
        if (!pBitmap->LoadImage(QxProjectOf(pDoc ? pDoc : QxDocumentOf(QxGetProject())), 1, 1, 0))
            pBitmap->m_bLoadFailed = 1;
    }
    return pBitmap && pBitmap->GetDib() ? pBitmap : nullptr;
}

} // namespace

void CTweenShapeWV::Paint(CZivDoc* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
                          float zoom, int i)
{
    (void)spare;
    CShapeParent* p = GetParent();
    ShapeByFrame* pStart = GetStartShape();
    if (!p || !pStart || !pSurface || !pSurface->GetBits())
        return;

    // Mask prologue: a mask shape paints only in the mask pass.
    if (p->IsMask()) {
        if (pMask)
            pMask->Clear();
        if (!asMask) {
            if (pMask)
                pMask->SetInUse(0);
            return;
        }
    }

    const int thickness = GetBorderThickness(i);
    if (!m_bFilled && thickness == 0)
        return;
    const BOOL bGlyph = pStart->IsCharGlyph();
    const BOOL bTurning = HasRotateEffect() || HasRotatingGroup();

    // Reference rectangle of a turning bitmap fill: the start and end
    // shapes' own bounds, interpolated.
    CShapeBitmap* pBitmap = p->GetShapeBitmap();
    CRect R(0, 0, 0, 0);
    if (pBitmap && bTurning) {
        const float f = GetFraction(i);
        CRect rs(0, 0, 0, 0), re(0, 0, 0, 0);
        ShapeByFrame* ends[2] = {pStart, GetEndShape()};
        CRect* rects[2] = {&rs, &re};
        for (int k = 0; k < 2; ++k) {
            ShapeByFrame* pShape = ends[k];
            if (!pShape)
                continue;
            const float x = pShape->m_fX, y = pShape->m_fY;
            pShape->m_fX = pShape->m_fY = 0.0f;
            pShape->GetBounds(*rects[k], CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pShape->m_fX = x;
            pShape->m_fY = y;
        }
        if (!GetEndShape())
            re = rs;
        R.SetRect(static_cast<int>(rs.left + (re.left - rs.left) * f), static_cast<int>(rs.top + (re.top - rs.top) * f),
                  static_cast<int>(rs.right + (re.right - rs.right) * f),
                  static_cast<int>(rs.bottom + (re.bottom - rs.bottom) * f));
    }

    const COLORREF crBody = GetBodyColor(i);
    const int nBody = GetBodyTransparencyAt(i);
    const int nBorder = GetBorderTransparencyAt(i);
    const TweenFrameTransform t = FrameTransformAt(i);
    const float z = zoom * t.s;
    const CPoint offset(static_cast<int>(z * t.px), static_cast<int>(z * t.py));
    const SubLines sub = ChooseSubLines(thickness, bGlyph);
    const UINT L = sub.L;

    int nOpen = 0;
    BOOL bRestart = 0;
    PolygonPoint* pts = g_TweenPoints;
    const int count = EmitFrameOutline(pts, i, t, z, origin, L, 0, 0, &nOpen, &bRestart);
    if (count == 0)
        return;
    int left = 0, width = 0;
    OutlineColumns(pts, count, L, left, width);

    const int shadowDx = static_cast<int>(z * p->m_nShadowX * L);
    const int shadowDy = static_cast<int>(z * p->m_nShadowY * L);
    const BOOL bMaskPartner = HasMaskPartner();

    if (m_bFilled) {
        CGradient* pGradient = GetGradientCount() != 0 ? GetGradient(i) : nullptr;
        if (pGradient)
            pGradient->BuildColorTable(0);
        pBitmap = LoadedTweenBitmap(pBitmap, pDoc);
        TweenFillMatrix m;
        if (pBitmap) {
            m = BitmapFillMatrix(*this, i, t, z, R, origin, offset, bTurning);
        } else if (pGradient) {
            m = GradientFillMatrix(*pGradient, t, bTurning);
            GetTransformedBounds(R, origin, z * (t.s != 0.0f ? 1.0f / t.s : 1.0f), i);
        }

        if (p->m_bShadow && !asMask) {
            MovePoints(pts, count, shadowDx, shadowDy);
            CRenderPolygon(pSurface, pMask, bMaskPartner, 1, L, sub.shift, count, pts, p->m_crShadow,
                           p->m_nShadowTransparency, bGlyph, left, width, 0, 0, nullptr, nullptr, R, z, bRestart,
                           origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
                .Render();
            MovePoints(pts, count, -shadowDx, -shadowDy);
        }

        if (asMask) {
            if (pMask) {
                pMask->SetInUse(1);
                CRenderMask(pMask, L, sub.shift, count, pts, R, z, bRestart, origin).Render();
            }
        } else {
            static std::vector<COLORREF> s_Pixels;
            static std::vector<BYTE> s_Alpha;
            BitmapFillImage image{};
            if (pBitmap)
                image = FillImageOf(*pBitmap, s_Pixels, s_Alpha);
            // The program's rule, as for a key frame's shape: a bordered in-between's fill is not anti-aliased.
            CRenderPolygon(pSurface, pMask, bMaskPartner, m_bAntiAlias && thickness == 0, L, sub.shift, count, pts,
                           crBody, nBody, bGlyph, left, width, 0, 0, pBitmap ? &image : nullptr,
                           pBitmap ? nullptr : pGradient, R, z, bRestart, origin, 1.0f, 1.0f, 0.0f, 0.0f, m.a, m.d,
                           m.b, m.c, m.tx, m.ty, 0.0f, 0.0f, 0.0f, 0.0f)
                .Render();
        }
    }

    if (thickness != 0 && !asMask) {
        const COLORREF crBorder = GetBorderColor(i);
        const BOOL bClosed = p->m_bClosed;
        CRenderBorders(pSurface, pMask, bMaskPartner, m_bAntiAlias, bClosed, m_bFilled, nOpen, count, pts, crBody,
                       crBorder, thickness, nBorder)
            .Render();
        if (p->m_bShadow && !m_bFilled) {
            MovePoints(pts, count, shadowDx, shadowDy);
            CRenderBorders(pSurface, pMask, bMaskPartner, m_bAntiAlias, bClosed, m_bFilled, nOpen, count, pts,
                           crBody, p->m_crShadow, thickness, p->m_nShadowTransparency)
                .Render();
            MovePoints(pts, count, -shadowDx, -shadowDy);
        }
    }
}
