// Painting of the symbol instances' selection: the four corner handles of
// the instance's box.
#include "model/ShapeSymbol.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"

void CSymbolByFrame::DrawSelectionDecorations(CZivDoc* pDoc, CDibSurface* pSurface, int nPointState,
                                              COLORREF crSelected, COLORREF crUnselected, CPoint origin, float zoom)
{
    (void)nPointState;
    PaintVertexHandles(pDoc, pSurface, 0, QxMainWindow().bPointEditMode, crSelected, crUnselected, origin, zoom);
}

void CSymbolByFrame::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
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
