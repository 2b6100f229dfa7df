// Painting of the symbol instances of a drawing: the symbol's drawing under
// the instance's transform (with its drop shadow), the marks of its effects
// and the handles of the drawing's points.
#include "model/NonTextSymbol.h"

#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"
#include "view/paint/EffectMark.h"

void CNonTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    if (p == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask() && p->IsShowingMasking() && !a.bMaskPass)
        return;
    ShapeByFrame* pMaster = GetMaster();

    float s = 1.0f, t = 1.0f, u = 1.0f, v = 0.0f, w = 0.0f;
    float tx = m_fX, ty = m_fY, ox = 0.0f, oy = 0.0f;
    GetEffectValues(&s, &t, &u, &v, &w, &tx, &ty, &ox, &oy, p, p->GetTransitionCount(), p->GetSpinRotateCount(),
                    a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2, a.cx, a.cy);
    const float P = a.A * t + a.C * w, Q = a.D * t + a.B * v, R = a.B * u + a.D * v, U = a.C * u + a.A * w;
    const float sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    const float M11 = sx * P + k0 * Q, M12 = k1 * P + sy * Q, M21 = k0 * R + sx * U, M22 = sy * R + k1 * U;
    QxFoldTranslation(a, tx, ty);

    if (pMaster) {
        const COLORREF crBody = pMaster->GetBodyColor(), crBorder = pMaster->GetBorderColor();
        const int nBody = pMaster->GetBodyTransparency(), nBorder = pMaster->GetBorderTransparency();
        const int nThickness = pMaster->GetBorderThickness();
        const float mx = pMaster->GetX(), my = pMaster->GetY();

        int T = m_nBodyTransparency, TB = nBorder;
        for (int i = 0; i < p->GetTransitionCount(); ++i) {
            if (CEffect* pEffect = p->GetTransition(i))
                pEffect->AdjustColors(m_nOccurrence, 0, p->m_nTweenCount, 0, &T, &TB);
        }
        if (a.nBodyTransparency != kUnsetInt)
            T = a.nBodyTransparency;
        if (a.nBorderTransparency != kUnsetInt)
            TB = a.nBorderTransparency;

        if (pMaster->GetVertexCount() > 0) {
            ShapePaintArgs m = a;
            m.zoom = a.zoom * s;
            m.fScale = m.fScaleX = m.fScaleY = m.fSkew0 = m.fSkew1 = kUnsetFloat;
            m.n1 = m.n2 = m.cx = m.cy = kUnsetInt;
            m.nBodyTransparency = m.nBorderTransparency = kUnsetInt;
            m.fScaleFactor = 1.0f;
            m.A = M11;
            m.B = M22;
            m.C = M21;
            m.D = M12;
            m.F = tx;
            m.G = ty;
            m.bFoldTranslation = 0;
            if (p->m_bShadow && !a.bMaskPass) {
                pMaster->SetBodyColor(p->m_crShadow);
                pMaster->SetBorderColor(p->m_crShadow);
                pMaster->SetBodyTransparency(p->m_nShadowTransparency);
                pMaster->SetBorderTransparency(p->m_nShadowTransparency);
                if (pMaster->IsFilled())
                    pMaster->SetBorderThickness(0);
                pMaster->SetXTranslate(tx + mx + p->m_nShadowX);
                pMaster->SetYTranslate(ty + my + p->m_nShadowY);
                CShapeParent* pDrawing = pMaster->GetParentShape();
                CShapeBitmap* pBitmap = pDrawing ? pDrawing->GetShapeBitmap() : nullptr;
                if (pBitmap) {
                    pBitmap->AddRef();   // held across the pass
                    pDrawing->SetShapeBitmap(nullptr);
                }
                CGradient* pGradient = pMaster->GetGradient() ? pMaster->GetGradient()->Clone() : nullptr;
                if (pGradient)
                    pMaster->SetGradient(nullptr);
                m.fOffsetX = ox;
                m.fOffsetY = oy;
                pMaster->Paint(m);
                if (pBitmap) {
                    pDrawing->SetShapeBitmap(pBitmap);
                    pBitmap->Release();
                }
                if (pGradient)
                    pMaster->SetGradient(pGradient);
            }
            pMaster->SetXTranslate(tx + mx);
            pMaster->SetYTranslate(ty + my);
            pMaster->SetBodyColor(m_crBody);
            pMaster->SetBorderColor(crBorder);
            pMaster->SetBodyTransparency(T);
            pMaster->SetBorderTransparency(TB);
            pMaster->SetBorderThickness(nThickness);
            pMaster->SetMasked(HasMask());
            m.fOffsetX = ox;
            m.fOffsetY = oy;
            pMaster->Paint(m);
        }
        pMaster->SetMasked(0);
        pMaster->SetBodyColor(crBody);
        pMaster->SetBorderColor(crBorder);
        pMaster->SetBodyTransparency(nBody);
        pMaster->SetBorderTransparency(nBorder);
        pMaster->SetBorderThickness(nThickness);
        pMaster->SetXTranslate(mx);
        pMaster->SetYTranslate(my);
    }

    if (a.bNoMarks || a.pSurface == nullptr || pMaster == nullptr || pMaster->GetVertexCount() == 0)
        return;
    CRect box;
    GetBounds(box, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int margin = static_cast<int>(4.0f * a.zoom);
    COLORREF crFrame = 0;
    if (QxEffectMarkColour(p, crFrame))
        DrawRectOutline(a.pSurface, box, margin, crFrame);
}

void CNonTextByFrame::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                         COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    (void)pDoc;
    CShapeParent* p = m_pParent;
    ShapeByFrame* pMaster = GetMaster();
    if (pSurface == nullptr || p == nullptr || !p->m_bVisible || (p->IsMask() && p->IsShowingMasking())
        || pMaster == nullptr || pMaster->GetVertexCount() == 0 || bSkip)
        return;
    const float bx = static_cast<float>(static_cast<int>((pMaster->GetX() + m_fX) * zoom));
    const float by = static_cast<float>(static_cast<int>((pMaster->GetY() + m_fY) * zoom));
    if (IsLocked())
        crHandle = RGB(102, 102, 102);
    pSurface->SetLineWidth(1);
    pSurface->SetLineColor(crHandle);
    const COLORREF crRestart = RGB(102, 102, 204);
    const int h = GetHandleHalfSize();
    const BOOL bSelected = IsSelected();
    const BOOL bMarkers = bShowAll && m_bPointEditing;
    auto place = [&](float x, float y) {
        const float X = zoom * x, Y = zoom * y;
        return CPoint(static_cast<int>(origin.x + m_fScaleX * X + m_fRotateSkew1 * Y + bx + 0.5f),
                      static_cast<int>(origin.y + m_fRotateSkew0 * X + m_fScaleY * Y + by + 0.5f));
    };
    for (int i = 0; i < pMaster->GetVertexCount(); ++i) {
        CVertexByFrame* pv = pMaster->GetVertex(i);
        if (pv == nullptr)
            continue;
        const CPoint V = place(pv->GetX(), pv->GetY());
        if (bSelected || pv->IsFlagged()) {
            pSurface->SetLineColor(pv->IsRestart() ? crRestart : crHandle);
            pSurface->BlendRect(V.x - h, V.y - h, 2 * h + 1, 2 * h + 1, GetHandleRed(), GetHandleGreen(),
                                GetHandleBlue(), GetHandleAlpha());
            const RECT rc{V.x - h, V.y - h, V.x + h, V.y + h};
            pSurface->SetBorders(rc);
        } else if (bMarkers) {
            static const int ring[8][2] = {{-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}};
            for (const auto& d : ring)
                pSurface->SetPixel(V.x + d[0], V.y + d[1], crMarker);
        }
        if (!pv->IsCurve() || (i == 0 && !pMaster->IsClosed() && !pMaster->IsFilled()))
            continue;
        const BOOL bFlagged = pv->IsControlFlagged();
        const CPoint C = place(pv->GetControlX(), pv->GetYControl());
        if (bSelected || bFlagged) {
            pSurface->SetLineColor(crHandle);
            pSurface->DrawCutCornerFrame(C.x - h, C.y - h, C.x + h, C.y + h);
        } else if (bMarkers) {
            static const int small[8][2] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}};
            for (const auto& d : small)
                pSurface->SetPixel(C.x + d[0], C.y + d[1], crMarker);
        }
    }
}
