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
#include "view/paint/TweenMaskPass.h"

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

// The bounds of a key frame's shape about its own origin: its position is
// set aside while they are measured.
CRect OwnBounds(ShapeByFrame* pShape)
{
    CRect r(0, 0, 0, 0);
    const float x = pShape->m_fX, y = pShape->m_fY;
    pShape->m_fX = pShape->m_fY = 0.0f;
    pShape->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pShape->m_fX = x;
    pShape->m_fY = y;
    return r;
}

// The reference rectangle of a turning bitmap fill: the start and end
// shapes' own bounds, interpolated at the frame's fraction.
CRect TurningBitmapReference(const CTweenShapeWV& tween, int i)
{
    const float f = tween.GetFraction(i);
    const CRect rs = OwnBounds(tween.GetStartShape());
    const CRect re = tween.GetEndShape() ? OwnBounds(tween.GetEndShape()) : rs;
    return CRect(static_cast<int>(rs.left + (re.left - rs.left) * f), static_cast<int>(rs.top + (re.top - rs.top) * f),
                 static_cast<int>(rs.right + (re.right - rs.right) * f),
                 static_cast<int>(rs.bottom + (re.bottom - rs.bottom) * f));
}

// What one in-between frame is painted with.
struct TweenFrame
{
    int i = 0;                       // the tween frame
    CPoint origin;
    TweenFrameTransform t;
    float z = 1.0f;                  // the zoom times the frame's overall scale
    CPoint offset;                   // the frame's position under z
    BOOL bTurning = 0;               // the shape turns with an effect or a rotating group
    BOOL bGlyph = 0;                 // the shape is a character's glyph
    int thickness = 0;               // of the border; 0 without one
    COLORREF crBody = 0;
    int nBody = 0, nBorder = 0;      // transparencies
};

// The colours, transparencies and transform of frame i, with the zoom under
// its overall scale.
TweenFrame FrameAt(CTweenShapeWV& tween, int i, CPoint origin, float zoom, int thickness, BOOL bTurning, BOOL bGlyph)
{
    TweenFrame frame;
    frame.i = i;
    frame.origin = origin;
    frame.bTurning = bTurning;
    frame.bGlyph = bGlyph;
    frame.thickness = thickness;
    frame.crBody = tween.GetBodyColor(i);
    frame.nBody = tween.GetBodyTransparencyAt(i);
    frame.nBorder = tween.GetBorderTransparencyAt(i);
    frame.t = tween.FrameTransformAt(i);
    frame.z = zoom * frame.t.s;
    frame.offset = CPoint(static_cast<int>(frame.z * frame.t.px), static_cast<int>(frame.z * frame.t.py));
    return frame;
}

// The frame's outline in the shared buffer at the fill's sub-lines, with
// what every pass over it reads.
struct TweenOutline
{
    PolygonPoint* pts = g_TweenPoints;
    int count = 0;
    int nOpen = 0;                   // the open count for the border
    BOOL bRestart = 0;
    SubLines sub;
    int left = 0, width = 0;         // the columns, in sub-pixels
    int shadowDx = 0, shadowDy = 0;  // the shadow's offset, in sub-pixels
};

// Emits the frame's outline; FALSE when it has no points.
BOOL PlaceOutline(const CTweenShapeWV& tween, const TweenFrame& frame, TweenOutline& o)
{
    o.sub = ChooseSubLines(frame.thickness, frame.bGlyph);
    const UINT L = o.sub.L;
    o.count = tween.EmitFrameOutline(o.pts, frame.i, frame.t, frame.z, frame.origin, L, 0, 0, &o.nOpen, &o.bRestart);
    if (o.count == 0)
        return 0;
    OutlineColumns(o.pts, o.count, L, o.left, o.width);
    const CShapeParent* p = tween.GetParent();
    o.shadowDx = static_cast<int>(frame.z * p->m_nShadowX * L);
    o.shadowDy = static_cast<int>(frame.z * p->m_nShadowY * L);
    return 1;
}

// Runs a paint of the outline moved by the shadow's offset, then moves it
// back.
template <typename TPaint>
void AtShadowOffset(TweenOutline& o, TPaint&& paint)
{
    MovePoints(o.pts, o.count, o.shadowDx, o.shadowDy);
    paint();
    MovePoints(o.pts, o.count, -o.shadowDx, -o.shadowDy);
}

// The fill's matrix (a, d, b, c) and translation; the identity by default.
struct TweenFillMatrix
{
    float a = 1.0f, d = 1.0f, b = 0.0f, c = 0.0f;
    float tx = 0.0f, ty = 0.0f;
};

// The bitmap fill of frame i: turned and scaled with the frame's transform
// about the reference rectangle R, or only scaled back by the overall scale.
TweenFillMatrix BitmapFillMatrix(const CTweenShapeWV& tween, const TweenFrame& frame, const CRect& R)
{
    TweenFillMatrix m;
    const int i = frame.i;
    const TweenFrameTransform& t = frame.t;
    const float z = frame.z;
    const float q = t.s != 0.0f ? 1.0f / t.s : 1.0f;
    const float A = tween.GetFillScaleX(i), D = tween.GetFillScaleY(i);
    const float B = tween.GetFillRotateSkew0(i), C = tween.GetFillRotateSkew1(i);
    const float TX = tween.GetFillTranslateX(i), TY = tween.GetFillTranslateY(i);
    if (t.s != 1.0f || t.m11 != 1.0f || t.m22 != 1.0f || t.m12 != 0.0f || t.m21 != 0.0f || frame.bTurning) {
        m.a = A * t.m11 + B * t.m21;
        m.c = C * t.m11 + D * t.m12;
        m.d = D * t.m22 + C * t.m12;
        m.b = B * t.m22 + A * t.m21;
        const float x = tween.GetOffsetXAt(i), y = tween.GetOffsetYAt(i);
        const float U = (R.left + t.ox) * z, V = (R.top + t.oy) * z;
        m.tx = frame.origin.x + t.m11 * U + t.m12 * V + frame.offset.x;
        m.ty = frame.origin.y + t.m21 * U + t.m22 * V + frame.offset.y;
        const float U2 = (TX - R.left - x) * z, V2 = (TY - R.top - y) * z;
        m.tx += t.m11 * U2 + t.m12 * V2;
        m.ty += t.m21 * U2 + t.m22 * V2;
    } else {
        m.a = A * q;
        m.d = D * q;
        m.b = B * q;
        m.c = C * q;
        m.tx = z * TX * q + frame.origin.x;
        m.ty = z * TY * q + frame.origin.y;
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
CShapeBitmap* LoadedTweenBitmap(CShapeBitmap* pBitmap, CZivProjectFile* pDoc)
{
    if (pBitmap && !pBitmap->GetDib() && !pBitmap->m_bLoadFailed && pBitmap->IsImageFile()) {
        if (!pBitmap->LoadImage(QxProjectOf(pDoc ? pDoc : QxProjectFileOf(QxGetProject())), 1, 1, 0))
            pBitmap->m_bLoadFailed = 1;
    }
    return pBitmap && pBitmap->GetDib() ? pBitmap : nullptr;
}

// The body's fill at the frame: a bitmap, else a gradient, else the flat
// colour, with the matrix and the rectangle that place it.
struct TweenBodyFill
{
    CShapeBitmap* pBitmap = nullptr;
    CGradient* pGradient = nullptr;
    TweenFillMatrix m;
    CRect R;
};

// The bitmap is placed about the turning reference R; a gradient spans the
// frame's bounds, taken without the overall scale.
TweenBodyFill ChooseBodyFill(CTweenShapeWV& tween, const TweenFrame& frame, CShapeBitmap* pBitmap, const CRect& R,
                             CZivProjectFile* pDoc)
{
    TweenBodyFill fill;
    fill.R = R;
    fill.pGradient = tween.GetGradientCount() != 0 ? tween.GetGradient(frame.i) : nullptr;
    if (fill.pGradient)
        fill.pGradient->BuildColorTable(0);
    fill.pBitmap = LoadedTweenBitmap(pBitmap, pDoc);
    if (fill.pBitmap) {
        fill.m = BitmapFillMatrix(tween, frame, R);
    } else if (fill.pGradient) {
        fill.m = GradientFillMatrix(*fill.pGradient, frame.t, frame.bTurning);
        const float unscaled = frame.z * (frame.t.s != 0.0f ? 1.0f / frame.t.s : 1.0f);
        tween.GetTransformedBounds(fill.R, frame.origin, unscaled, frame.i);
    }
    return fill;
}

// Where the passes paint.
struct TweenTarget
{
    CDibSurface* pSurface = nullptr;
    CMask* pMask = nullptr;
    BOOL bMaskPartner = 0;           // the shape lies under a mask
    BOOL bAntiAlias = 0;
};

// One fill of the outline in a colour, a gradient or an image.
struct TweenFillPaint
{
    COLORREF cr = 0;
    int nTransparency = 0;
    BOOL bAntiAlias = 0;
    const BitmapFillImage* pImage = nullptr;
    const CGradient* pGradient = nullptr;
    TweenFillMatrix m;
};

// Runs a fill of the outline raised by half a pixel, then moves it back.
// The filler draws a row where the outline covers the row's first
// sub-line; raised, the outline is drawn where it covers the rows' centres,
// as the exported movie's player fills its pixels (and as a key frame's
// shape is drawn). A text character's fill averages all the sub-lines of
// each row already.
template <typename TPaint>
void AtRowCentres(const TweenOutline& o, const TweenFrame& frame, TPaint&& paint)
{
    const int nRaise = o.sub.L > 1 && !frame.bGlyph ? static_cast<int>(o.sub.L / 2) : 0;
    MovePoints(o.pts, o.count, 0, -nRaise);
    paint();
    MovePoints(o.pts, o.count, 0, nRaise);
}

inline void RenderFill(const TweenTarget& target, const TweenOutline& o, const TweenFrame& frame, const CRect& R,
                const TweenFillPaint& fill)
{
    const TweenFillMatrix& m = fill.m;
    AtRowCentres(o, frame, [&] {
        CRenderPolygon polygon(target.pSurface, target.pMask, target.bMaskPartner, fill.bAntiAlias, o.sub.L,
                               o.sub.shift, o.count, o.pts, fill.cr, fill.nTransparency, frame.bGlyph, o.left,
                               o.width, 0, 0, fill.pImage, fill.pGradient, R, frame.z, o.bRestart, frame.origin,
                               1.0f, 1.0f, 0.0f, 0.0f, m.a, m.d, m.b, m.c, m.tx, m.ty, 0.0f, 0.0f, 0.0f, 0.0f);
        polygon.LeaveOutClosingRow();
        polygon.RaisedBy(o.sub.L > 1 && !frame.bGlyph ? static_cast<int>(o.sub.L / 2) : 0);
        polygon.Render();
    });
}

// The shadow under the body: the outline filled flat in the shadow's
// colour at its offset, always anti-aliased.
void PaintBodyShadow(const TweenTarget& target, TweenOutline& o, const TweenFrame& frame, const CShapeParent& p,
                     const CRect& R)
{
    TweenFillPaint shadow;
    shadow.cr = p.m_crShadow;
    shadow.nTransparency = p.m_nShadowTransparency;
    shadow.bAntiAlias = 1;
    AtShadowOffset(o, [&] { RenderFill(target, o, frame, R, shadow); });
}

// In the mask pass the outline is drawn into the mask, which it puts in use.
void FillMask(CMask* pMask, const TweenOutline& o, const TweenFrame& frame, const CRect& R)
{
    if (!pMask)
        return;
    pMask->SetInUse(1);
    AtRowCentres(o, frame, [&] {
        CRenderMask(pMask, o.sub.L, o.sub.shift, o.count, o.pts, R, frame.z, o.bRestart, frame.origin).Render();
    });
}

void FillBody(const TweenTarget& target, const TweenOutline& o, const TweenFrame& frame, const TweenBodyFill& body)
{
    static std::vector<COLORREF> s_Pixels;
    static std::vector<BYTE> s_Alpha;
    BitmapFillImage image{};
    if (body.pBitmap)
        image = FillImageOf(*body.pBitmap, s_Pixels, s_Alpha);
    TweenFillPaint fill;
    fill.cr = frame.crBody;
    fill.nTransparency = frame.nBody;
    // The program's rule, as for a key frame's shape: a bordered in-between's fill is not anti-aliased.
    fill.bAntiAlias = target.bAntiAlias && frame.thickness == 0;
    fill.pImage = body.pBitmap ? &image : nullptr;
    fill.pGradient = body.pBitmap ? nullptr : body.pGradient;
    fill.m = body.m;
    RenderFill(target, o, frame, body.R, fill);
}

inline void RenderBorder(const TweenTarget& target, const TweenOutline& o, const CTweenShapeWV& tween,
                  const TweenFrame& frame, COLORREF crBorder, int nTransparency)
{
    CRenderBorders(target.pSurface, target.pMask, target.bMaskPartner, target.bAntiAlias, tween.GetParent()->m_bClosed,
                   tween.IsFilled(), o.nOpen, o.count, o.pts, frame.crBody, crBorder, frame.thickness, nTransparency)
        .Render();
}

// The border in the frame's colour; an unfilled shape's border also casts
// the shadow, painted after it.
void StrokeBorder(const TweenTarget& target, TweenOutline& o, const CTweenShapeWV& tween, const TweenFrame& frame)
{
    RenderBorder(target, o, tween, frame, tween.GetBorderColor(frame.i), frame.nBorder);
    const CShapeParent& p = *tween.GetParent();
    if (p.m_bShadow && !tween.IsFilled())
        AtShadowOffset(o, [&] { RenderBorder(target, o, tween, frame, p.m_crShadow, p.m_nShadowTransparency); });
}

} // namespace

void CTweenShapeWV::Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
                          float zoom, int i)
{
    (void)spare;
    CShapeParent* p = GetParent();
    ShapeByFrame* pStart = GetStartShape();
    if (!p || !pStart || !pSurface || !pSurface->GetBits() || !QxTweenOwnMaskPrologue(p, pMask, asMask))
        return;
    const int thickness = GetBorderThickness(i);
    if (!m_bFilled && thickness == 0)
        return;

    const BOOL bTurning = HasRotateEffect() || HasRotatingGroup();
    CShapeBitmap* pBitmap = p->GetShapeBitmap();
    const CRect R = pBitmap && bTurning ? TurningBitmapReference(*this, i) : CRect(0, 0, 0, 0);
    const TweenFrame frame = FrameAt(*this, i, origin, zoom, thickness, bTurning, pStart->IsCharGlyph());
    TweenOutline outline;
    if (!PlaceOutline(*this, frame, outline))
        return;
    const TweenTarget target{pSurface, pMask, HasMaskPartner(), m_bAntiAlias};

    if (m_bFilled) {
        const TweenBodyFill body = ChooseBodyFill(*this, frame, pBitmap, R, pDoc);
        if (p->m_bShadow && !asMask)
            PaintBodyShadow(target, outline, frame, *p, body.R);
        if (asMask)
            FillMask(pMask, outline, frame, body.R);
        else
            FillBody(target, outline, frame, body);
    }
    if (thickness != 0 && !asMask)
        StrokeBorder(target, outline, *this, frame);
}
