// Painting of the symbol instances' selection: the four corner handles of
// the instance's box.
#include "model/ShapeSymbol.h"

#include "common/Globals.h"
#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"
#include "view/paint/EffectMark.h"

void CSymbolByFrame::DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState,
                                              COLORREF crSelected, COLORREF crUnselected, CPoint origin, float zoom)
{
    (void)nPointState;
    PaintVertexHandles(pDoc, pSurface, 0, QxMainWindow().bPointEditMode, crSelected, crUnselected, origin, zoom);
}

void CSymbolByFrame::PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                        COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    (void)pDoc;
    (void)bShowAll;
    (void)crMarker;
    if (pSurface == nullptr || m_pParent == nullptr || !m_pParent->m_bVisible || bSkip || !IsSelected())
        return;
    if (m_pParent->IsMask() && m_pParent->m_bShowMasking)
        return;
    CRect box;
    GetBounds(box, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pSurface->SetLineWidth(1);
    pSurface->SetLineColor(m_pParent->m_bLocked ? RGB(102, 102, 102) : crHandle);
    const int s = GetHandleHalfSize();
    const CPoint corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                               {box.left, box.bottom}};
    for (const CPoint& c : corners) {
        pSurface->BlendRect(c.x - s, c.y - s, 2 * s + 1, 2 * s + 1, GetHandleRed(), GetHandleGreen(), GetHandleBlue(),
                            GetHandleAlpha());
        const RECT rc = {c.x - s, c.y - s, c.x + s, c.y + s};
        pSurface->SetBorders(rc);
    }
}

void CSymbolByFrame::PaintCrossedBox(ShapePaintArgs& a, float width, float height)
{
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    const float z = a.zoom;
    pSurface->SetLineColor(RGB(0, 0, 0));
    pSurface->SetLineWidth(1);
    const int x0 = static_cast<int>(z * m_fX) + a.origin.x;
    const int y0 = static_cast<int>(z * m_fY) + a.origin.y;
    const int x1 = static_cast<int>(z * width) + x0;
    const int y1 = static_cast<int>(z * height) + y0;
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
    if (QxHasEffectMark(p)) {
        CRect box;
        GetBounds(box, a.origin, z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        DrawRectOutline(pSurface, box, static_cast<int>(4.0f * z), kEffectMarkColour);
    }
    DrawNameLabel(a.pDoc, pSurface, x0, x1 - 1, y0, 12);
}
