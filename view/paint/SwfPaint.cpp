// Painting of the loaded SWF objects: the crossed box that imported objects
// (loaded SWF files and videos) show on the canvas, with the marks of their
// effects and their name label.
#include "model/ShapeSwf.h"

#include "effects/Effect.h"
#include "model/RectFloat.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"

#include <algorithm>

void CSwfByFrame::Paint(ShapePaintArgs& args)
{
    CRect box;
    if (m_pParent)
        m_pParent->GetImportRect(box);
    QxPaintImportBox(*this, args, box);
}

void QxPaintImportBox(CSymbolByFrame& shape, ShapePaintArgs& a, const CRect& box)
{
    CShapeParent* p = shape.GetParentShape();
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return;
    }

    // The line transparency: the transitions at this key frame, the
    // override, then the fade.
    int T = 0, unusedBorder = 0;
    for (int i = 0; i < p->GetTransitionCount(); ++i) {
        if (CEffect* pEffect = p->GetTransition(i))
            pEffect->AdjustColors(shape.GetOccurrence(), 0, p->m_nTweenCount, 0, &T, &unusedBorder);
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nFade > 0)
        T = std::clamp(T + ((255 - T) * a.nFade >> 8), 0, 255);

    // The effects' scale, matrix and offsets, then the caller's matrix with
    // the instance's.
    float s = 1.0f, t = 1.0f, u = 1.0f, v = 0.0f, w = 0.0f;
    float tx = shape.GetX(), ty = shape.GetY(), ox = a.fOffsetX, oy = a.fOffsetY;
    shape.GetEffectValues(&s, &t, &u, &v, &w, &tx, &ty, &ox, &oy, p, p->GetTransitionCount(),
                          p->GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2,
                          a.cx, a.cy);
    const float P = a.A * t + a.C * w, Q = a.D * t + a.B * v, R = a.B * u + a.D * v, U = a.C * u + a.A * w;
    const float sx = shape.m_fScaleX, sy = shape.m_fScaleY, k0 = shape.m_fRotateSkew0, k1 = shape.m_fRotateSkew1;
    const float M11 = sx * P + k0 * Q, M12 = k1 * P + sy * Q, M21 = k0 * R + sx * U, M22 = sy * R + k1 * U;
    if (a.bFoldTranslation) {
        ox += tx;
        oy += ty;
        tx = ty = 0.0f;
    }
    const float z = a.zoom * s;

    const int x0 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.left) * t);
    const int x1 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.right) * t);
    const int y0 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.top) * u);
    const int y1 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.bottom) * u);
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    CPoint corner[4];
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(xs[i]), y = static_cast<float>(ys[i]);
        corner[i].x = static_cast<int>(x * z * M11 + y * z * M12 + tx * z + static_cast<float>(a.origin.x));
        corner[i].y = static_cast<int>(x * z * M21 + y * z * M22 + ty * z + static_cast<float>(a.origin.y));
    }
    const COLORREF black = RGB(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        pSurface->ThickLine(corner[i].x, corner[i].y, corner[(i + 1) % 4].x, corner[(i + 1) % 4].y, black, 1, T);
    pSurface->ThickLine(corner[0].x, corner[0].y, corner[2].x, corner[2].y, black, 1, T);
    pSurface->ThickLine(corner[1].x, corner[1].y, corner[3].x, corner[3].y, black, 1, T);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->right = static_cast<float>(std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->top = static_cast<float>(std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
        a.pDirty->bottom = static_cast<float>(std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
    }

    if (a.bNoMarks)
        return;
    CRect bounds;
    shape.GetBounds(bounds, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int margin = static_cast<int>(4.0f * a.zoom);
    COLORREF crFrame = 0;
    if (QxEffectMarkColour(p, crFrame))
        ShapeByFrame::DrawRectOutline(pSurface, bounds, margin, crFrame);
    shape.DrawNameLabel(a.pDoc, pSurface, bounds.left, bounds.right, bounds.top, 12);
}
