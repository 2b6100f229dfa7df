#include "model/TweenSymbolShape.h"

#include "effects/Effect.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/Gradient.h"
#include "import/ShapeBitmap.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_DYNAMIC(CTweenSymbolShape, CTweenShape)
IMPLEMENT_DYNAMIC(CTweenShapeText, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenMaskText, CTweenShapeText)
IMPLEMENT_DYNAMIC(CTweenTextField, CTweenShapeText)
IMPLEMENT_DYNAMIC(CTweenMaskTextField, CTweenTextField)
IMPLEMENT_DYNAMIC(CTweenShapeNonText, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenMaskNonText, CTweenShapeNonText)
IMPLEMENT_DYNAMIC(CTweenShapeSwf, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeFlv, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeDiv, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeJQuery, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryText, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryButton, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryToolbar, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryListView, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryNavbar, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryTextInput, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryCheckBox, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryRadioBox, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeJQueryContainer, CTweenShapeJQuery)
IMPLEMENT_DYNAMIC(CTweenShapeGifSprite, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeImported3DSprite, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeSprite, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenShapeFlvSprite, CTweenShapeSprite)
IMPLEMENT_DYNAMIC(CTweenShapeButton, CTweenShapeSprite)
IMPLEMENT_DYNAMIC(CTweenMaskSprite, CTweenShapeSprite)
IMPLEMENT_DYNAMIC(CTweenMaskFlvSprite, CTweenMaskSprite)
IMPLEMENT_DYNAMIC(CTweenMaskGifSprite, CTweenMaskSprite)
IMPLEMENT_DYNAMIC(CTweenMaskImported3DSprite, CTweenMaskSprite)
IMPLEMENT_DYNAMIC(CTweenMaskButton, CTweenMaskSprite)
IMPLEMENT_DYNAMIC(CTweenShapeComponent, CTweenSymbolShape)
IMPLEMENT_DYNAMIC(CTweenScrollBar, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenPushButton, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenCheckBox, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenSlider, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenListBox, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenComboBox, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenScrollPane, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenSlideShow, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenMediaPlayer, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenSpectrumAnalyzer, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenRichTextEditor, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenDateChooser, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenColorPicker, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenKnob, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenMenu, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenTree, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenWindow, CTweenShapeComponent)
IMPLEMENT_DYNAMIC(CTweenGroupBtn, CTweenShape)

CTweenSymbolShape::CTweenSymbolShape(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int n, ShapeByFrame* pEnd, int paintOffsetX)
    : CTweenShape(pDoc, bAntiAlias, background, pStart, n, pEnd, paintOffsetX),
      m_bSymbolRotating(0),
      m_fStartAngle(0.0f),
      m_fEndAngle(0.0f)
{
}

float CTweenSymbolShape::ShapeEntry(const ShapeByFrame* pShape, int which)
{
    // The per-frame matrix: a scale x, b scale y, c and d the rotate-skews.
    switch (which) {
    case 0: return pShape->GetMatrixA();
    case 1: return pShape->GetMatrixB();
    case 2: return pShape->GetMatrixC();
    default: return pShape->GetMatrixD();
    }
}

float CTweenSymbolShape::MatrixEntry(int which, int i, BOOL b1616) const
{
    const float fc = ClampedFraction(i);
    float value;
    if (m_bSymbolRotating) {
        // The turn keeps the symbol's scale, going from the start key
        // frame's to the end key frame's.
        float start[4], end[4], turned[4];
        for (int k = 0; k < 4; ++k) {
            start[k] = ShapeEntry(m_pStartShape, k);
            end[k] = ShapeEntry(m_pEndShape, k);
        }
        TurnMatrix(start, m_fStartAngle, end, m_fEndAngle, fc, turned);
        value = turned[which];
    } else {
        const float s = ShapeEntry(m_pStartShape, which);
        const float e = ShapeEntry(m_pEndShape, which);
        value = s + fc * (e - s);
    }
    return b1616 ? value * 65536.0f : value;
}

void CTweenSymbolShape::Compute()
{
    if (!m_pStartShape)
        return;
    SetUpEasing();
    m_fStartX = m_pStartShape->GetX();
    m_fStartY = m_pStartShape->GetY();
    m_fEndX = m_pEndShape->GetX();
    m_fEndY = m_pEndShape->GetY();
    const BOOL bRigid = m_pShapeParent && m_pShapeParent->m_bRigidRotation && !HasRotateEffect();
    if (bRigid) {
        m_fStartX = m_fEndX = m_pShapeParent->m_fPivotX;
        m_fStartY = m_fEndY = m_pShapeParent->m_fPivotY;
    }
    m_fDeltaX = m_fEndX - m_fStartX;
    m_fDeltaY = m_fEndY - m_fStartY;
    ComputeSteps(m_nTweenFrames, m_pStartShape->IsFilled(), m_pEndShape->IsFilled());
    if (bRigid) {
        m_fStartAngle = MatrixAngle(m_pStartShape->GetMatrixA(), m_pStartShape->GetMatrixC());
        m_fEndAngle = MatrixAngle(m_pEndShape->GetMatrixA(), m_pEndShape->GetMatrixC());
        m_bSymbolRotating = m_fStartAngle != m_fEndAngle ? 1 : 0;
    }
}

BOOL CTweenSymbolShape::HasMovement() const
{
    if (m_fDeltaX != 0.0f || m_fDeltaY != 0.0f || GetStartScale() != GetEndScale())
        return 1;
    for (int k = 0; k < 4; ++k)
        if (ShapeEntry(m_pStartShape, k) != ShapeEntry(m_pEndShape, k))
            return 1;
    return 0;
}

BOOL CTweenSymbolShape::HasTransform() const
{
    auto identity = [](const ShapeByFrame* s) {
        return s->GetMatrixA() == 1.0f && s->GetMatrixB() == 1.0f && s->GetMatrixC() == 0.0f &&
               s->GetMatrixD() == 0.0f;
    };
    if (!identity(m_pStartShape) || !identity(m_pEndShape))
        return 1;
    const float scales[6] = {GetStartScale(), GetEndScale(), GetStartScaleX(),
                             GetEndScaleX(),  GetStartScaleY(), GetEndScaleY()};
    for (float v : scales)
        if (v != 1.0f)
            return 1;
    return 0;
}

BOOL CTweenSymbolShape::HasChanges() const
{
    if (GetStartScale() != GetEndScale() || GetStartScaleX() != GetEndScaleX() ||
        GetStartScaleY() != GetEndScaleY() || GetStartFade() != GetEndFade() || m_crStartBody != m_crEndBody ||
        m_fStartX != m_fEndX || m_fStartY != m_fEndY)
        return 1;
    for (int k = 0; k < 4; ++k)
        if (ShapeEntry(m_pStartShape, k) != ShapeEntry(m_pEndShape, k))
            return 1;
    if (m_pShapeParent && m_pShapeParent->HasFilterFlag()) {
        for (int k = 0; k < m_pShapeParent->GetFilterEffectCount(); ++k)
            if (CEffect* e = m_pShapeParent->GetFilterEffect(k); e && e->IsAnimated())
                return 1;
    }
    return 0;
}

ShapeByFrame* CTweenSymbolShape::MakeShapeByFrame(int i)
{
    if (!m_pStartShape)
        return nullptr;
    ShapeByFrame* pShape = m_pStartShape->CloneFrame();
    if (!pShape)
        return nullptr;
    ApplyPaintAt(pShape, i);
    const float f = GetFraction(i);
    pShape->SetScaleX(GetMatrixA(i));
    pShape->SetScaleY(GetMatrixD(i));
    pShape->SetRotateSkew0(GetMatrixB(i));
    pShape->SetRotateSkew1(GetMatrixC(i));
    pShape->SetXTranslate(m_fStartX + (m_fEndX - m_fStartX) * f);
    pShape->SetYTranslate(m_fStartY + (m_fEndY - m_fStartY) * f);
    return pShape;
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
