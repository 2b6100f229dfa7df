#include "app/ScrollBtn.h"

#include "platform/Gdi.h"
#include "platform/ButtonFace.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollBtn, CButton)
IMPLEMENT_DYNAMIC(CStartScrollBtn, CScrollBtn)
IMPLEMENT_DYNAMIC(CEndScrollBtn, CScrollBtn)

CScrollBtn::CScrollBtn()
{
    m_penBlack.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_penGrey.CreatePen(PS_SOLID, 1, kGlyphGrey);
    m_penLightGrey.CreatePen(PS_SOLID, 1, kEdgeGrey);
    m_penNull.CreatePen(PS_NULL, 1, 0);
    m_brushFace.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

void CScrollBtn::DrawGlyph(CDC* pDC, const CRect& rc, BOOL bPointLeft, COLORREF cr)
{
    // A 7-pixel high glyph, 6 wide, in the middle of the button: a
    // one-pixel bar at the outer side, the arrowhead's tip next to it.
    const int cx = rc.left + rc.Width() / 2, cy = rc.top + rc.Height() / 2;
    const int nBarX = bPointLeft ? cx - 3 : cx + 2;
    QxFillSolidRect(pDC, CRect(nBarX, cy - 3, nBarX + 1, cy + 4), cr);
    for (int d = 0; d <= 3; ++d) {
        // Column d away from the tip is 2d + 1 pixels high.
        const int x = bPointLeft ? cx - 1 + d : cx - d;
        QxFillSolidRect(pDC, CRect(x, cy - d, x + 1, cy + d + 1), cr);
    }
}

void CScrollBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CRect rc(lpDIS->rcItem);
    const BOOL bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    DrawFrameControl(lpDIS->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (bPressed ? DFCS_PUSHED : 0));
    if (!HasGlyph())
        return;
    if (bPressed)
        rc.OffsetRect(1, 1);
    const BOOL bGrey = bPressed || (lpDIS->itemState & ODS_DISABLED);
    // The light edge one pixel right and down, the glyph over it.
    CRect rcEdge(rc);
    rcEdge.OffsetRect(1, 1);
    DrawGlyph(lpDIS->hDC, rcEdge, PointsLeft(), kEdgeGrey);
    DrawGlyph(lpDIS->hDC, rc, PointsLeft(), bGrey ? m_penGrey.GetColor() : m_penBlack.GetColor());
}
