#pragma once

// The steps the instance-like kinds (texts, text fields, symbols of a
// drawing, loaded SWF objects and videos) take alike when they paint: the
// mask pass, the effects at the frame, the matrices, the transparencies, the
// arguments of what they paint inside them and the marks round them.

#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeParent.h"
#include "model/ShapeSymbol.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"

#include <optional>

// Whether an object that writes no outline of its own into the mask shows in
// this pass. A mask definition clears the mask it is given and, while the
// canvas shows the masking, is left to the mask pass.
inline BOOL QxShowsInPass(const CShapeParent& p, const ShapePaintArgs& a)
{
    if (!p.IsMask())
        return 1;
    if (a.pMask)
        a.pMask->Clear();
    return !p.IsShowingMasking() || a.bMaskPass;
}

// What the definition's transitions and spins make of an instance at its
// frame: the zoom factor, the matrix (scale x, scale y and the two skews),
// the position and the offset.
struct QxEffectValues
{
    float zoom = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f, skew0 = 0.0f, skew1 = 0.0f;
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
};

// The effect values from the position (x, y) and offset (dx, dy) the
// instance starts from, under the caller's overrides.
inline QxEffectValues QxEffectsAtFrame(ShapeByFrame& shape, CShapeParent& p, const ShapePaintArgs& a, float x,
                                       float y, float dx, float dy)
{
    QxEffectValues e;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    shape.GetEffectValues(&e.zoom, &e.scaleX, &e.scaleY, &e.skew0, &e.skew1, &e.x, &e.y, &e.dx, &e.dy, &p,
                          p.GetTransitionCount(), p.GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0,
                          a.fSkew1, a.n1, a.n2, a.cx, a.cy);
    return e;
}

// A 2x2 matrix in the order the paint arguments keep one.
struct QxMatrix22
{
    float m00, m11, m10, m01;
};

// The caller's matrix with the effects' one: what an instance's own matrix
// is applied under.
inline QxMatrix22 QxEffectMatrix(const ShapePaintArgs& a, const QxEffectValues& e)
{
    return {a.A * e.scaleX + a.C * e.skew1, a.B * e.scaleY + a.D * e.skew0, a.C * e.scaleY + a.A * e.skew1,
            a.D * e.scaleX + a.B * e.skew0};
}

// The instance's own scale and skews under m.
inline QxMatrix22 QxInstanceMatrix(const CSymbolByFrame& shape, const QxMatrix22& m)
{
    const float sx = shape.m_fScaleX, sy = shape.m_fScaleY, k0 = shape.m_fRotateSkew0, k1 = shape.m_fRotateSkew1;
    return {sx * m.m00 + k0 * m.m01, sy * m.m11 + k1 * m.m10, k0 * m.m11 + sx * m.m10, k1 * m.m00 + sy * m.m01};
}

struct QxTransparencies
{
    int body;
    int border;
};

// The body and border transparencies of an object at its key frame (an
// instance, a clip, a shape with vertices): the definition's transitions
// change the object's own, then the caller's overrides replace them.
inline QxTransparencies QxKeyFrameTransparencies(const CShapeParent& p, int occurrence, int body, int border,
                                                 const ShapePaintArgs& a)
{
    QxTransparencies t{body, border};
    for (int i = 0; i < p.GetTransitionCount(); ++i) {
        if (CEffect* pEffect = p.GetTransition(i))
            pEffect->AdjustColors(occurrence, 0, p.m_nTweenCount, 0, &t.body, &t.border);
    }
    if (a.nBodyTransparency != kUnsetInt)
        t.body = a.nBodyTransparency;
    if (a.nBorderTransparency != kUnsetInt)
        t.border = a.nBorderTransparency;
    return t;
}

// The arguments of a shape an instance paints inside it, at the zoom, scale
// factor, matrix and translation the instance gives it. The instance has
// applied the effects' overrides, the transparencies and the folding of its
// offset: the inner shape gets none of them again.
inline ShapePaintArgs QxInnerPaintArgs(const ShapePaintArgs& a, float zoom, float scaleFactor, const QxMatrix22& m,
                                       float tx, float ty)
{
    ShapePaintArgs inner = a;
    inner.zoom = zoom;
    inner.fScale = inner.fScaleX = inner.fScaleY = inner.fSkew0 = inner.fSkew1 = kUnsetFloat;
    inner.n1 = inner.n2 = inner.cx = inner.cy = kUnsetInt;
    inner.nBodyTransparency = inner.nBorderTransparency = kUnsetInt;
    inner.fScaleFactor = scaleFactor;
    inner.A = m.m00;
    inner.B = m.m11;
    inner.C = m.m10;
    inner.D = m.m01;
    inner.F = tx;
    inner.G = ty;
    inner.bFoldTranslation = 0;
    return inner;
}

// The marks the canvas draws round an instance, unless the picture leaves
// marks out: the frame of its effects 4 units out from its bounds (with
// bTextAnimation a text animation counts as an effect) and, with
// bNameLabel, its instance name over its bounds. The bounds are only
// measured where something is drawn round them.
inline void QxPaintInstanceMarks(CSymbolByFrame& shape, const CShapeParent& p, const ShapePaintArgs& a,
                                 BOOL bNameLabel, BOOL bTextAnimation = 0)
{
    if (a.bNoMarks)
        return;
    COLORREF crFrame = 0;
    const BOOL bFrame = QxEffectMarkColour(&p, crFrame, bTextAnimation);
    if (!bFrame && !bNameLabel)
        return;
    CRect bounds;
    shape.GetBounds(bounds, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    if (bFrame)
        ShapeByFrame::DrawRectOutline(a.pSurface, bounds, static_cast<int>(4.0f * a.zoom), crFrame);
    if (bNameLabel)
        shape.DrawNameLabel(a.pDoc, a.pSurface, bounds.left, bounds.right, bounds.top, 12);
}

// The colours, transparencies, border and position a symbol's drawing paints
// in, which an instance or a tween changes while the drawing paints for it
// and gives back after; without a thickness the drawing keeps its own border.
struct QxDrawingLook
{
    COLORREF crBody = 0, crBorder = 0;
    int nBody = 0, nBorder = 0;
    std::optional<int> thickness;
    float x = 0.0f, y = 0.0f;
};

inline QxDrawingLook QxLookOfDrawing(const ShapeByFrame& drawing)
{
    return {drawing.GetBodyColor(),         drawing.GetBorderColor(),      drawing.GetBodyTransparency(),
            drawing.GetBorderTransparency(), drawing.GetBorderThickness(), drawing.GetX(),
            drawing.GetY()};
}

inline void QxWearLook(ShapeByFrame& drawing, const QxDrawingLook& look)
{
    drawing.SetBodyColor(look.crBody);
    drawing.SetBorderColor(look.crBorder);
    drawing.SetBodyTransparency(look.nBody);
    drawing.SetBorderTransparency(look.nBorder);
    if (look.thickness)
        drawing.SetBorderThickness(*look.thickness);
    drawing.SetXTranslate(look.x);
    drawing.SetYTranslate(look.y);
}

// The fills a drop shadow leaves out: the drawing's bitmap (held across the
// pass) and its gradient (kept as a copy), taken off for the shadow's paint
// and put back after.
struct QxSetAsideFills
{
    CShapeParent* pDefinition = nullptr;
    CShapeBitmap* pBitmap = nullptr;
    CGradient* pGradient = nullptr;
};

inline QxSetAsideFills QxSetFillsAside(ShapeByFrame& drawing)
{
    QxSetAsideFills aside;
    aside.pDefinition = drawing.GetParentShape();
    aside.pBitmap = aside.pDefinition ? aside.pDefinition->GetShapeBitmap() : nullptr;
    if (aside.pBitmap) {
        aside.pBitmap->AddRef();
        aside.pDefinition->SetShapeBitmap(nullptr);
    }
    aside.pGradient = drawing.GetGradient() ? drawing.GetGradient()->Clone() : nullptr;
    if (aside.pGradient)
        drawing.SetGradient(nullptr);
    return aside;
}

inline void QxPutFillsBack(ShapeByFrame& drawing, const QxSetAsideFills& aside)
{
    if (aside.pBitmap) {
        aside.pDefinition->SetShapeBitmap(aside.pBitmap);
        aside.pBitmap->Release();
    }
    if (aside.pGradient)
        drawing.SetGradient(aside.pGradient);
}
