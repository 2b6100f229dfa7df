// Painting of the in-between outline of a shape with vertices at a tween
// frame: the outline is emitted once into a shared point buffer and every
// pass (shadow, fill or mask, border, border shadow) reads it; and the
// bounds of that outline.
#include "common/Globals.h"
#include "common/Numbers.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShapeWV.h"
#include "model/TweenSymbolShape.h"
#include "model/TweenVertex.h"
#include "model/ZivProject.h"
#include "view/BitmapPolygon.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/RenderBorders.h"
#include "view/RenderMask.h"
#include "view/RenderPolygon.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

// The outline buffer of the tween paints: 4,096 records and room past the
// end for the points of one more segment; emission stops at the limit.
constexpr int kTweenPoints = 4096;
constexpr int kTweenSlack = 1024;
PolygonPoint g_TweenPoints[kTweenPoints + kTweenSlack];
PolygonPoint g_TweenBoundsPoints[kTweenPoints + kTweenSlack];

// A view coordinate times the sub-line count, held where the filler's
// arithmetic stays in range.
int SubPixel(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -67108864.0, 67108864.0));
}

void MovePoints(PolygonPoint* pts, int count, int dx, int dy)
{
    for (int k = 0; k < count; ++k) {
        pts[k].x += dx;
        pts[k].y += dy;
    }
}

// The transform of one frame, starting at the identity.
struct FrameTransform
{
    float s = 1.0f, m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;
    float ox = 0.0f, oy = 0.0f;
    float px = 0.0f, py = 0.0f;
};

// Emits the tween vertices of frame i into the buffer: the current point
// starts at vertex `first` mapped, then the vertices in the order given.
// The places are the tween's own (GetPointX and its kin), so a shape that
// turns about its rotation centre is painted turned, as it is exported.
// Returns the count; sets the open count and the restart flag.
int EmitTweenOutline(const CTweenShapeWV& tween, PolygonPoint* buffer, int i, const FrameTransform& t, float z,
                     CPoint origin, UINT L, BOOL bCoarse, BOOL bFromLast, int* pOpen, BOOL* pRestart)
{
    const int N = tween.GetTweenVertexCount();
    *pOpen = 0;
    *pRestart = 0;
    if (N == 0)
        return 0;
    const CPoint offset(static_cast<int>(z * t.px), static_cast<int>(z * t.py));
    const int first = bFromLast ? N - 1 : 0;
    if (!tween.GetTweenVertex(first))
        return 0;
    const double u = z * (tween.GetPointX(first, i) + t.ox);
    const double v = z * (tween.GetPointY(first, i) + t.oy);
    const double X = t.m11 * u + t.m12 * v + offset.x;
    const double Y = t.m21 * u + t.m22 * v + offset.y;
    CPoint current(SubPixel((origin.x + X) * L + 0.5), SubPixel((origin.y + Y) * L + 0.5));
    int count = 0;
    for (int k = 0; k < N; ++k) {
        const int j = bFromLast ? k : (k + 1) % N;
        CTweenVertex* pv = tween.GetTweenVertex(j);
        if (pv && count < kTweenPoints) {
            const float x = tween.GetPointX(j, i), y = tween.GetPointY(j, i);
            const float cx = tween.GetControlX(j, i), cy = tween.GetControlY(j, i);
            const int r = bCoarse ? pv->AddOutlinePointsFrom(3, x, y, cx, cy, current, offset, origin, L, z, buffer,
                                                             count, t.m11, t.m22, t.m21, t.m12, t.ox, t.oy)
                                  : pv->AddPolygonPointsFrom(3, x, y, cx, cy, current, offset, origin, L, z, buffer,
                                                             count, t.m11, t.m22, t.m21, t.m12, t.ox, t.oy);
            if (r)
                *pRestart = 1;
        }
        if (k == N - 2)
            *pOpen = count;
    }
    if (N == 1)
        *pOpen = 0;
    return std::min(count, kTweenPoints + kTweenSlack);
}

CRect BoxOf(const PolygonPoint* pts, int count)
{
    if (count <= 0)
        return CRect(0, 0, 0, 0);
    int l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
    for (int k = 1; k < count; ++k) {
        l = std::min(l, pts[k].x);
        r = std::max(r, pts[k].x);
        t = std::min(t, pts[k].y);
        b = std::max(b, pts[k].y);
    }
    if (l == r) {
        --l;
        ++r;
    }
    if (t == b) {
        --t;
        ++b;
    }
    return CRect(l, t, r, b);
}

// The box of frame i's outline under the transform at zoom z, the points
// walked from the last vertex (coarse ones when bCoarse).
CRect TweenOutlineBox(const CTweenShapeWV& tween, int i, const FrameTransform& t, float z, CPoint origin,
                      BOOL bCoarse)
{
    int nOpen;
    BOOL bRestart;
    const int count = EmitTweenOutline(tween, g_TweenBoundsPoints, i, t, z, origin, 1, bCoarse, 1, &nOpen, &bRestart);
    return BoxOf(g_TweenBoundsPoints, count);
}

// The transform of frame i, with the definition's transitions, from the
// tween's start position.
FrameTransform TweenedTransform(CTweenShapeWV& tween, float startX, float startY, int i)
{
    FrameTransform t;
    t.px = startX;
    t.py = startY;
    CShapeParent* p = tween.GetParent();
    tween.GetTweenedTransform(&t.s, &t.m11, &t.m22, &t.m21, &t.m12, &t.px, &t.py, &t.ox, &t.oy, p,
                              p ? p->GetTransitionCount() : 0, i, 0);
    return t;
}

} // namespace

const std::vector<int>& CTweenShapeWV::BoxVertices()
{
    if (m_nBoxVerticesFound != 0)
        return m_BoxVertices;
    m_nBoxVerticesFound = -1;
    m_BoxVertices.clear();
    const int N = GetTweenVertexCount();
    if (m_bRotating || N == 0 || N > kTweenPoints)
        return m_BoxVertices;
    // Each coordinate at the start (0) and at the end (1) of the move; the
    // float sums of the frames between stay well within the pixel of margin
    // while the coordinates are below a million.
    constexpr float kLimit = 1.0e6f, kMargin = 1.0f;
    std::vector<float> at[2][2];   // [x or y][start or end]
    for (int j = 0; j < N; ++j) {
        const CTweenVertex* pv = GetTweenVertex(j);
        if (!pv || typeid(*pv) != typeid(CTweenLineVertex))
            return m_BoxVertices;
        const float values[2][2] = {{pv->GetXAt(0.0f), pv->GetXAt(1.0f)}, {pv->GetYAt(0.0f), pv->GetYAt(1.0f)}};
        for (int c = 0; c < 2; ++c)
            for (int e = 0; e < 2; ++e) {
                if (!(std::fabs(values[c][e]) < kLimit))
                    return m_BoxVertices;
                at[c][e].push_back(values[c][e]);
            }
    }
    // A vertex can be an edge on a side unless the vertex lying outermost
    // on that side at the start or at the end beats it at both ends.
    const auto canBeEdge = [&](int c, int sign, int j) {
        for (int e = 0; e < 2; ++e) {
            const std::vector<float>& v = at[c][e];
            const auto k = static_cast<int>(
                (sign < 0 ? std::min_element(v.begin(), v.end()) : std::max_element(v.begin(), v.end())) - v.begin());
            if (sign * (at[c][0][k] - at[c][0][j]) > kMargin && sign * (at[c][1][k] - at[c][1][j]) > kMargin)
                return false;
        }
        return true;
    };
    for (int j = 0; j < N; ++j)
        if (canBeEdge(0, -1, j) || canBeEdge(0, 1, j) || canBeEdge(1, -1, j) || canBeEdge(1, 1, j))
            m_BoxVertices.push_back(j);
    m_nBoxVerticesFound = 1;
    return m_BoxVertices;
}

void CTweenShapeWV::GetBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    FrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    // A kept tween's box from the vertices that can be its edges: each point
    // is placed with the arithmetic of the line vertices' own placing
    // (MapPoint, then the snap to the pixel), which keeps the order of the
    // coordinates, so the box is the same as the full outline's.
    if (m_bKeepCentres && zoom > 0.0f) {
        const float f = GetFraction(i);
        const std::vector<int>& box = BoxVertices();
        if (!box.empty() && f >= 0.0f && f <= 1.0f) {
            const CPoint offset(static_cast<int>(zoom * t.px), static_cast<int>(zoom * t.py));
            int count = 0;
            for (const int j : box) {
                const CTweenVertex* pv = GetTweenVertex(j);
                const double u = (static_cast<double>(pv->GetXAt(f)) + t.ox) * zoom;
                const double v = (static_cast<double>(pv->GetYAt(f)) + t.oy) * zoom;
                g_TweenBoundsPoints[count++] = {QxSnap((t.m11 * u + t.m12 * v + offset.x + origin.x) * 1u),
                                                QxSnap((t.m21 * u + t.m22 * v + offset.y + origin.y) * 1u), 0, 1};
            }
            rect = BoxOf(g_TweenBoundsPoints, count);
            return;
        }
    }
    rect = TweenOutlineBox(*this, i, t, zoom, origin, 0);
}

int CTweenShapeWV::GetTransformedBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    const FrameTransform t = TweenedTransform(*this, m_fStartX, m_fStartY, i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 0);
    return t.s != 1.0f;
}

int CTweenShapeWV::GetTransitionBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    FrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    t.s = GetTweenedScale(i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 0);
    return t.s != 1.0f;
}

int CTweenShapeWV::GetRotatedBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    const FrameTransform t = TweenedTransform(*this, m_fStartX, m_fStartY, i);
    rect = TweenOutlineBox(*this, i, t, zoom * t.s, origin, 1);
    if (m_bRotating)
        rect.InflateRect(40, 40);
    return t.s != 1.0f;
}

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
    const float f = GetFraction(i);

    // Reference rectangle of a turning bitmap fill: the start and end
    // shapes' own bounds, interpolated.
    CShapeBitmap* pBitmap = p->GetShapeBitmap();
    CRect R(0, 0, 0, 0);
    if (pBitmap && (HasRotateEffect() || HasRotatingGroup())) {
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
    FrameTransform t;
    t.px = m_fStartX;
    t.py = m_fStartY;
    GetTweenedTransform(&t.s, &t.m11, &t.m22, &t.m21, &t.m12, &t.px, &t.py, &t.ox, &t.oy, p,
                        p->GetTransitionCount(), i, 0);
    const float z = zoom * t.s;
    const CPoint offset(static_cast<int>(z * t.px), static_cast<int>(z * t.py));

    UINT L = 8;
    unsigned shift = 3;
    if (thickness != 0) {
        L = 1;
        shift = 0;
    } else if (bGlyph) {
        L = 4;
        shift = 2;
    }

    int nOpen = 0;
    BOOL bRestart = 0;
    PolygonPoint* pts = g_TweenPoints;
    const int count = EmitTweenOutline(*this, pts, i, t, z, origin, L, 0, 0, &nOpen, &bRestart);
    if (count == 0)
        return;

    int minX = pts[0].x, maxX = pts[0].x;
    for (int k = 1; k < count; ++k) {
        minX = std::min(minX, pts[k].x);
        maxX = std::max(maxX, pts[k].x);
    }
    const int left = static_cast<int>(L * std::floor(static_cast<double>(minX) / L));
    const int right = static_cast<int>(L * std::ceil(static_cast<double>(maxX) / L));
    const int width = right - left;

    const int shadowDx = static_cast<int>(z * p->m_nShadowX * L);
    const int shadowDy = static_cast<int>(z * p->m_nShadowY * L);
    const BOOL bMaskPartner = HasMaskPartner();

    if (m_bFilled) {
        CGradient* pGradient = GetGradientCount() != 0 ? GetGradient(i) : nullptr;
        if (pGradient)
            pGradient->BuildColorTable(0);
        float a = 1.0f, d = 1.0f, b = 0.0f, c = 0.0f;
        float tx = 0.0f, ty = 0.0f;
        const float q = t.s != 0.0f ? 1.0f / t.s : 1.0f;
        const BOOL bTurning = HasRotateEffect() || HasRotatingGroup();

        // The image of a bitmap fill, loaded on first use.
        if (pBitmap && !pBitmap->GetDib() && !pBitmap->m_bLoadFailed && pBitmap->IsImageFile()) {
            if (!pBitmap->LoadImage(QxProjectOf(pDoc ? pDoc : QxDocumentOf(QxGetProject())), 1, 1, 0))
                pBitmap->m_bLoadFailed = 1;
        }
        if (pBitmap && !pBitmap->GetDib())
            pBitmap = nullptr;

        if (pBitmap) {
            const float A = GetFillScaleX(i), D = GetFillScaleY(i);
            const float B = GetFillRotateSkew0(i), C = GetFillRotateSkew1(i);
            const float TX = GetFillTranslateX(i), TY = GetFillTranslateY(i);
            if (t.s != 1.0f || t.m11 != 1.0f || t.m22 != 1.0f || t.m12 != 0.0f || t.m21 != 0.0f || bTurning) {
                a = A * t.m11 + B * t.m21;
                c = C * t.m11 + D * t.m12;
                d = D * t.m22 + C * t.m12;
                b = B * t.m22 + A * t.m21;
                const float x = GetOffsetXAt(i), y = GetOffsetYAt(i);
                const float U = (R.left + t.ox) * z, V = (R.top + t.oy) * z;
                tx = origin.x + t.m11 * U + t.m12 * V + offset.x;
                ty = origin.y + t.m21 * U + t.m22 * V + offset.y;
                const float U2 = (TX - R.left - x) * z, V2 = (TY - R.top - y) * z;
                tx += t.m11 * U2 + t.m12 * V2;
                ty += t.m21 * U2 + t.m22 * V2;
            } else {
                a = A * q;
                d = D * q;
                b = B * q;
                c = C * q;
                tx = z * TX * q + origin.x;
                ty = z * TY * q + origin.y;
            }
        } else if (pGradient) {
            const float G1 = pGradient->m_fScaleX, G2 = pGradient->m_fScaleY;
            const float G3 = pGradient->m_fRotateB, G4 = pGradient->m_fRotateC;
            if (bTurning) {
                a = G1 * t.m11 + G3 * t.m21;
                c = G4 * t.m11 + G2 * t.m12;
                d = G2 * t.m22 + G4 * t.m12;
                b = G3 * t.m22 + G1 * t.m21;
            } else {
                a = G1;
                d = G2;
                b = G3;
                c = G4;
            }
            tx = pGradient->m_fTranslateX;
            ty = pGradient->m_fTranslateY;
            GetTransformedBounds(R, origin, z * q, i);
        }

        if (p->m_bShadow && !asMask) {
            MovePoints(pts, count, shadowDx, shadowDy);
            CRenderPolygon(pSurface, pMask, bMaskPartner, 1, L, shift, count, pts, p->m_crShadow,
                           p->m_nShadowTransparency, bGlyph, left, width, 0, 0, nullptr, nullptr, R, z, bRestart,
                           origin, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
                .Render();
            MovePoints(pts, count, -shadowDx, -shadowDy);
        }

        if (asMask) {
            if (pMask) {
                pMask->SetInUse(1);
                CRenderMask(pMask, L, shift, count, pts, R, z, bRestart, origin).Render();
            }
        } else {
            static std::vector<COLORREF> s_Pixels;
            static std::vector<BYTE> s_Alpha;
            BitmapFillImage image{};
            if (pBitmap)
                image = FillImageOf(*pBitmap, s_Pixels, s_Alpha);
            CRenderPolygon(pSurface, pMask, bMaskPartner, m_bAntiAlias && thickness == 0, L, shift, count, pts,
                           crBody, nBody, bGlyph, left, width, 0, 0, pBitmap ? &image : nullptr,
                           pBitmap ? nullptr : pGradient, R, z, bRestart, origin, 1.0f, 1.0f, 0.0f, 0.0f, a, d, b, c,
                           tx, ty, 0.0f, 0.0f, 0.0f, 0.0f)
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

void CTweenSymbolShape::GetBounds(CRect& rect, CPoint origin, float zoom, int i)
{
    ShapeByFrame* pStart = GetStartShape();
    if (!pStart) {
        rect.SetRect(0, 0, 0, 0);
        return;
    }
    CRect rs, re;
    pStart->GetBounds(rs, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    if (ShapeByFrame* pEnd = GetEndShape())
        pEnd->GetBounds(re, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    else
        re = rs;
    const float f = GetFraction(i);
    auto edge = [f](int s, int e) { return static_cast<int>((e - s) * f + 0.5f) + s; };
    rect.SetRect(edge(rs.left, re.left), edge(rs.top, re.top), edge(rs.right, re.right), edge(rs.bottom, re.bottom));
    if (rect.left == rect.right) {
        --rect.left;
        ++rect.right;
    }
    if (rect.top == rect.bottom) {
        --rect.top;
        ++rect.bottom;
    }
}
