// Painting of the HTML div objects: the crossed box with the marks of its
// effects and its name label.
#include "model/ShapeDiv.h"

#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"

void CDivByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    const float z = a.zoom;
    pSurface->SetLineColor(RGB(0, 0, 0));
    pSurface->SetLineWidth(1);
    const int w = static_cast<int>(GetBoxWidth()), ht = static_cast<int>(GetBoxHeight());
    const int x0 = static_cast<int>(z * m_fX) + a.origin.x;
    const int y0 = static_cast<int>(z * m_fY) + a.origin.y;
    const int x1 = static_cast<int>(z * static_cast<float>(w)) + x0;
    const int y1 = static_cast<int>(z * static_cast<float>(ht)) + y0;
    pSurface->DrawFrame(x0, y0, x1, y1);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(x0);
        a.pDirty->right = static_cast<float>(x1);
        a.pDirty->top = static_cast<float>(y0);
        a.pDirty->bottom = static_cast<float>(y1);
    }
    pSurface->ThickLine(x0, y0, x1 - 1, y1 - 1, RGB(0, 0, 0), 1, 0);
    pSurface->ThickLine(x1 - 1, y0, x0, y1 - 1, RGB(0, 0, 0), 1, 0);

    // The marks are left out of a picture drawn without them, as every
    // other kind leaves them out.
    if (a.bNoMarks)
        return;
    if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
        || p->HasCssEffectFlag() || p->GetBlendMode() > 1) {
        CRect box;
        GetBounds(box, a.origin, z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        DrawRectOutline(pSurface, box, static_cast<int>(4.0f * z), RGB(150, 130, 255));
    }
    DrawNameLabel(a.pDoc, pSurface, x0, x1 - 1, y0, 12);
}
