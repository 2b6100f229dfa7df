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

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The paint of a symbol's per-frame shape as the canvas shows it while the
// movie plays: no selection marks, effect frames or name labels.
ShapePaintArgs PlayPaintArgs(CZivDoc* pDoc, CDibSurface* pSurface, CMask* pMask, int asMask, CPoint origin,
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

// A mask definition is painted by the mask pass only; the mask is cleared
// for it first. Answers whether painting goes on.
BOOL PassMaskPrologue(const CShapeParent* p, CMask* pMask, int asMask)
{
    if (!p || !p->IsMask())
        return 1;
    if (pMask)
        pMask->Clear();
    return asMask ? 1 : 0;
}

} // namespace

void CTweenSymbolShape::Paint(CZivDoc* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
                              CPoint origin, float zoom, int i)
{
    (void)spare;
    if (!pSurface || !m_pStartShape || !PassMaskPrologue(GetParent(), pMask, asMask))
        return;
    std::unique_ptr<ShapeByFrame> pShape(MakeShapeByFrame(i));
    if (!pShape)
        return;
    pShape->SetMasked(m_pStartShape->HasMask());
    ShapePaintArgs args = PlayPaintArgs(pDoc, pSurface, pMask, asMask, origin, zoom, m_bAntiAlias);
    pShape->Paint(args);
}

void CTweenShapeSprite::Paint(CZivDoc* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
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
    (pShape ? pShape.get() : m_pStartShape)->Paint(args);
}

void CTweenShapeText::DrawTextFrame(CDibSurface* pSurface, const CRect& rect, int margin) const
{
    ShapeByFrame::DrawRectOutline(pSurface, rect, margin, kEffectMarkColour);
}

void CTweenShapeNonText::Paint(CZivDoc* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask,
                               CPoint origin, float zoom, int i)
{
    (void)spare;
    CShapeParent* p = GetParent();
    CGlyphHolder* pHolder = p ? p->GetGlyphHolder() : nullptr;
    ShapeByFrame* pInner = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (!p || !m_pStartShape || !pInner || !pSurface)
        return;
    if (p->IsMask()) {
        if (pMask)
            pMask->Clear();
        if (!asMask) {
            if (pMask)
                pMask->SetInUse(0);
            return;
        }
    }

    // Position, pivot, matrix, effects' transform and the combined matrix.
    const float f = GetFraction(i);
    float u = m_fStartX + (m_fEndX - m_fStartX) * f;
    float v = m_fStartY + (m_fEndY - m_fStartY) * f;
    float ox = 0.0f, oy = 0.0f;
    if (p->m_bRigidRotation && !HasRotateEffect()) {
        u = p->m_fPivotX;
        v = p->m_fPivotY;
        ox = -p->m_fPivotSymbolX;
        oy = -p->m_fPivotSymbolY;
    }
    const float A = GetMatrixA(i), D = GetMatrixD(i), B = GetMatrixB(i), C = GetMatrixC(i);
    float s = 1.0f, m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;
    GetTweenedTransform(&s, &m11, &m22, &m21, &m12, &u, &v, &ox, &oy, p, p->GetTransitionCount(), i, 0);
    const float a = A * m11 + B * m21, d = D * m22 + C * m12, b = B * m22 + A * m21, c = C * m11 + D * m12;
    const float z = zoom * s;

    const COLORREF crBody = GetBodyColor(i), crBorder = GetBorderColor(i);
    const int nBody = GetBodyTransparencyAt(i), nBorder = GetBorderTransparencyAt(i);

    // The drawing's own values, put back at the end.
    const COLORREF crSavedBody = pInner->GetBodyColor(), crSavedBorder = pInner->GetBorderColor();
    const int nSavedBody = pInner->GetBodyTransparency(), nSavedBorder = pInner->GetBorderTransparency();
    const int nSavedThickness = pInner->GetBorderThickness();
    const float x0 = pInner->GetX(), y0 = pInner->GetY();

    if (pInner->GetVertexCount() > 0) {
        ShapePaintArgs args = PlayPaintArgs(pDoc, pSurface, pMask, asMask, origin, z, m_bAntiAlias);
        args.fScaleFactor = 1.0f;
        args.A = a;
        args.B = d;
        args.C = b;
        args.D = c;
        args.F = u;
        args.G = v;
        if (p->m_bShadow) {
            pInner->SetBodyColor(p->m_crShadow);
            pInner->SetBorderColor(p->m_crShadow);
            pInner->SetBodyTransparency(p->m_nShadowTransparency);
            pInner->SetBorderTransparency(p->m_nShadowTransparency);
            if (pInner->IsFilled())
                pInner->SetBorderThickness(0);
            pInner->SetXTranslate(static_cast<float>(static_cast<int>(p->m_nShadowX * z)) + u);
            pInner->SetYTranslate(static_cast<float>(static_cast<int>(z * p->m_nShadowY)) + v);
            CShapeParent* pDrawing = pInner->GetParentShape();
            CShapeBitmap* pBitmap = pDrawing ? pDrawing->GetShapeBitmap() : nullptr;
            if (pBitmap) {
                pBitmap->AddRef();   // held across the pass
                pDrawing->SetShapeBitmap(nullptr);
            }
            CGradient* pGradient = pInner->GetGradient() ? pInner->GetGradient()->Clone() : nullptr;
            if (pGradient)
                pInner->SetGradient(nullptr);
            ShapePaintArgs shadow = args;
            shadow.fOffsetX = ox;
            shadow.fOffsetY = oy;
            pInner->Paint(shadow);
            if (pBitmap) {
                pDrawing->SetShapeBitmap(pBitmap);
                pBitmap->Release();
            }
            if (pGradient)
                pInner->SetGradient(pGradient);
        }
        pInner->SetBodyColor(crBody);
        pInner->SetBorderColor(crBorder);
        pInner->SetBodyTransparency(nBody);
        pInner->SetBorderTransparency(nBorder);
        pInner->SetBorderThickness(nSavedThickness);
        pInner->SetXTranslate(u);
        pInner->SetYTranslate(v);
        pInner->SetMasked(m_pStartShape->HasMask());
        args.fOffsetX = ox;
        args.fOffsetY = oy;
        pInner->Paint(args);
    }
    pInner->SetMasked(0);
    pInner->SetBodyColor(crSavedBody);
    pInner->SetBorderColor(crSavedBorder);
    pInner->SetBodyTransparency(nSavedBody);
    pInner->SetBorderTransparency(nSavedBorder);
    pInner->SetBorderThickness(nSavedThickness);
    pInner->SetXTranslate(x0);
    pInner->SetYTranslate(y0);
}
