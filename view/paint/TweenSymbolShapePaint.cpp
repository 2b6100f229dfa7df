// Painting of the symbol tweens while the movie plays on the canvas: the
// per-frame shape made for the tween frame paints itself with the play's
// arguments (no marks), masks cleared for mask definitions.
#include "model/TweenSymbolShape.h"

#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "text/fonts/GlyphHolder.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"
#include "view/paint/InstancePaint.h"
#include "view/paint/TweenMaskPass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The paint of a symbol's per-frame shape as the canvas shows it while the
// movie plays: no selection marks, effect frames or name labels.
ShapePaintArgs PlayPaintArgs(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int asMask, CPoint origin,
                             float zoom, int antiAlias)
{
    ShapePaintArgs args;
    args.pDoc = pDoc;
    args.pSurface = pSurface;
    args.pMask = pMask;
    args.bNoMarks = 1;
    args.bMaskPass = asMask;
    args.bEdge = antiAlias;
    args.origin = origin;
    args.zoom = zoom;
    return args;
}

// Where a symbol's drawing stands at a tween frame.
struct SymbolPlacement
{
    float u = 0.0f, v = 0.0f;        // the position
    float ox = 0.0f, oy = 0.0f;      // the effects' offset (from the pivot under a rigid rotation)
    float a = 1.0f, d = 1.0f, b = 0.0f, c = 0.0f;   // the tween's matrix under the effects' transform
    float z = 1.0f;                  // the zoom times the overall scale
};

// The position (the pivot's under a rigid rotation that no effect turns),
// the tween's matrix and the effects' transform at frame i, combined.
SymbolPlacement PlaceSymbol(CTweenShapeNonText& tween, CShapeParent* p, int i, float zoom)
{
    SymbolPlacement at;
    const float f = tween.GetFraction(i);
    at.u = tween.m_fStartX + (tween.m_fEndX - tween.m_fStartX) * f;
    at.v = tween.m_fStartY + (tween.m_fEndY - tween.m_fStartY) * f;
    if (p->m_bRigidRotation && !tween.HasRotateEffect()) {
        at.u = p->m_fPivotX;
        at.v = p->m_fPivotY;
        at.ox = -p->m_fPivotSymbolX;
        at.oy = -p->m_fPivotSymbolY;
    }
    const float A = tween.GetMatrixA(i), D = tween.GetMatrixD(i), B = tween.GetMatrixB(i), C = tween.GetMatrixC(i);
    float s = 1.0f, m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;
    tween.GetTweenedTransform(&s, &m11, &m22, &m21, &m12, &at.u, &at.v, &at.ox, &at.oy, p, p->GetTransitionCount(),
                              i, 0);
    at.a = A * m11 + B * m21;
    at.d = D * m22 + C * m12;
    at.b = B * m22 + A * m21;
    at.c = C * m11 + D * m12;
    at.z = zoom * s;
    return at;
}

// The arguments that paint the drawing where the tween has it.
void PlaceArgs(ShapePaintArgs& args, const SymbolPlacement& at)
{
    args.fScaleFactor = 1.0f;
    args.A = at.a;
    args.B = at.d;
    args.C = at.b;
    args.D = at.c;
    args.F = at.u;
    args.G = at.v;
    args.fOffsetX = at.ox;
    args.fOffsetY = at.oy;
    // The drawing stands at the tween's place while it paints: its picture
    // fill goes along, as it does with the placed symbol on a still frame.
    args.bFillAtOwnPlace = 1;
}

// The tween's colours at frame i on the drawing's own border, at the
// tween's place.
QxDrawingLook TweenedLook(const CTweenShapeNonText& tween, int i, const QxDrawingLook& own, const SymbolPlacement& at)
{
    return {tween.GetBodyColor(i), tween.GetBorderColor(i), tween.GetBodyTransparencyAt(i),
            tween.GetBorderTransparencyAt(i), own.thickness, at.u, at.v};
}

// The shadow's colour all over, at the shadow's offset; a filled drawing
// casts it without its border.
QxDrawingLook ShadowLook(const ShapeByFrame& drawing, const CShapeParent& p, const SymbolPlacement& at)
{
    QxDrawingLook look;
    look.crBody = look.crBorder = p.m_crShadow;
    look.nBody = look.nBorder = p.m_nShadowTransparency;
    if (drawing.IsFilled())
        look.thickness = 0;
    look.x = static_cast<float>(static_cast<int>(p.m_nShadowX * at.z)) + at.u;
    look.y = static_cast<float>(static_cast<int>(at.z * p.m_nShadowY)) + at.v;
    return look;
}

void PaintDrawingShadow(ShapeByFrame* pDrawing, const CShapeParent& p, const SymbolPlacement& at,
                        const ShapePaintArgs& args)
{
    QxWearLook(*pDrawing, ShadowLook(*pDrawing, p, at));
    const QxSetAsideFills aside = QxSetFillsAside(*pDrawing);
    ShapePaintArgs shadow = args;
    pDrawing->Paint(shadow);
    QxPutFillsBack(*pDrawing, aside);
}

// The frame's shape is a copy of the key frame's, whose paint would apply
// the definition's fades at that key frame, the same value for every frame
// of the tween: the tween's own transparencies at frame i (the fades at
// that frame included) are given instead, as the export writes them.
void FadeAt(const CTweenShape& tween, ShapePaintArgs& args, int i)
{
    const CShapeParent* p = tween.GetParent();
    if (!p || p->GetTransitionCount() == 0)
        return;
    args.nBodyTransparency = tween.GetBodyTransparencyAt(i);
    args.nBorderTransparency = tween.GetBorderTransparencyAt(i);
}

// The same with the transitions' growth, shrinking and zooms and with the
// spins and turns: the frame's shape would take them at its key frame, the
// key frame's size, level or at the key frame's angle all through the
// tween. The tween's terms at frame i are given instead, about the tween's
// centre there, as the export places the object and as a drawn shape grows
// and turns.
void EffectsAt(CTweenShape& tween, ShapePaintArgs& args, int i)
{
    const CShapeParent* p = tween.GetParent();
    if (!p)
        return;
    const BOOL bSizes = p->GetTransitionCount() > 0;
    const BOOL bTurns = p->HasSpinRotate() || tween.HasRotatingGroup();
    if (!bSizes && !bTurns)
        return;
    if (bSizes)
        args.fScale = tween.GetTweenedScale(i);
    if (bTurns) {
        args.fScaleX = tween.GetScaleXAt(i);
        args.fScaleY = tween.GetScaleYAt(i);
        if (tween.HasRotateEffect() || tween.HasRotatingGroup()) {
            args.fSkew0 = tween.GetRotateSkew0At(i);
            args.fSkew1 = tween.GetRotateSkew1At(i);
        }
    }
    if (tween.m_nStartCentreX != kTweenUnsetInt && tween.m_nEndCentreX != kTweenUnsetInt
        && tween.m_nStartCentreY != kTweenUnsetInt && tween.m_nEndCentreY != kTweenUnsetInt) {
        args.cx = tween.GetCentreXAt(i);
        args.cy = tween.GetCentreYAt(i);
        return;
    }
    CRect bounds(0, 0, 0, 0);
    tween.GetBounds(bounds, CPoint(0, 0), 1.0f, i);
    const CPoint centre = bounds.CenterPoint();
    args.cx = centre.x;
    args.cy = centre.y;
}

// A text in a group that fades or grows: the group handed its fades and
// its scale, with its centre, to the text's tween, as it hands them to the
// text's paint on a still frame. The tween's values at frame i are given,
// so that the text fades and grows with the group about the group's
// centre; values already given are left alone.
void GroupEffectsAt(const CTweenShape& tween, ShapePaintArgs& args, int i)
{
    if (!tween.IsText())
        return;
    if (tween.m_nStartFade != kTweenUnsetInt && tween.m_nEndFade != kTweenUnsetInt
        && args.nBodyTransparency == kUnsetInt && args.nBorderTransparency == kUnsetInt) {
        args.nBodyTransparency = tween.GetBodyTransparencyAt(i);
        args.nBorderTransparency = tween.GetBorderTransparencyAt(i);
    }
    if (tween.m_fStartScale == kTweenUnsetFloat || tween.m_fEndScale == kTweenUnsetFloat || args.fScale != kUnsetFloat)
        return;
    args.fScale = tween.GetTweenedScale(i);
    if ((args.cx == kUnsetInt || args.cy == kUnsetInt) && tween.m_nStartCentreX != kTweenUnsetInt
        && tween.m_nEndCentreX != kTweenUnsetInt && tween.m_nStartCentreY != kTweenUnsetInt
        && tween.m_nEndCentreY != kTweenUnsetInt) {
        args.cx = tween.GetCentreXAt(i);
        args.cy = tween.GetCentreYAt(i);
    }
}

} // namespace

void CTweenSymbolShape::Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
                              CPoint origin, float zoom, int i)
{
    (void)spare;
    if (!pSurface || !m_pStartShape || !QxTweenMaskPrologue(GetParent(), pMask, asMask))
        return;
    std::unique_ptr<ShapeByFrame> pShape(MakeShapeByFrame(i));
    if (!pShape)
        return;
    pShape->SetMasked(m_pStartShape->HasMask());
    ShapePaintArgs args = PlayPaintArgs(pDoc, pSurface, pMask, asMask, origin, zoom, m_bAntiAlias);
    FadeAt(*this, args, i);
    EffectsAt(*this, args, i);
    GroupEffectsAt(*this, args, i);
    pShape->Paint(args);
}

void CTweenShapeSprite::Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
                              CPoint origin, float zoom, int i)
{
    (void)spare;
    if (!pSurface || !m_pStartShape)
        return;
    // The clip stands where the tween has it at frame i, with the tween's
    // matrix and colours, as the exported movie places it; its content is
    // its first frame, as on the still frame.
    std::unique_ptr<ShapeByFrame> pShape(MakeShapeByFrame(i));
    ShapePaintArgs args = PlayPaintArgs(pDoc, pSurface, pMask, asMask, origin, zoom, m_bAntiAlias);
    FadeAt(*this, args, i);
    EffectsAt(*this, args, i);
    (pShape ? pShape.get() : m_pStartShape)->Paint(args);
}

void CTweenShapeText::DrawTextFrame(CDibSurface* pSurface, const CRect& rect, int margin) const
{
    ShapeByFrame::DrawRectOutline(pSurface, rect, margin, kEffectMarkColour);
}

// The symbol's drawing is lent to the tween frame: dressed in the tween's
// look (first in the shadow's, when the symbol casts one), painted, and
// given its own look back.
void CTweenShapeNonText::Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
                               CPoint origin, float zoom, int i)
{
    (void)spare;
    CShapeParent* p = GetParent();
    CGlyphHolder* pHolder = p ? p->GetGlyphHolder() : nullptr;
    ShapeByFrame* pInner = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (!p || !m_pStartShape || !pInner || !pSurface || !QxTweenOwnMaskPrologue(p, pMask, asMask))
        return;

    const SymbolPlacement at = PlaceSymbol(*this, p, i, zoom);
    const QxDrawingLook own = QxLookOfDrawing(*pInner);
    const QxDrawingLook tweened = TweenedLook(*this, i, own, at);
    if (pInner->GetVertexCount() > 0) {
        ShapePaintArgs args = PlayPaintArgs(pDoc, pSurface, pMask, asMask, origin, at.z, m_bAntiAlias);
        PlaceArgs(args, at);
        if (p->m_bShadow)
            PaintDrawingShadow(pInner, *p, at, args);
        QxWearLook(*pInner, tweened);
        pInner->SetMasked(m_pStartShape->HasMask());
        pInner->Paint(args);
    }
    pInner->SetMasked(0);
    QxWearLook(*pInner, own);
}
