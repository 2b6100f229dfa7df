/*
 * Draws colour swatch buttons and a small three-dot button straight into pixels. Setters store a
 * value and invalidate; the colour shown is worked out from m_crColor and m_nTransparency at each
 * paint, so the stored colour stays unblended. The drawing methods fill the face, let DrawFrame
 * draw the edges and then place the content inside the rectangle it hands back. That order
 * matters, because a pressed frame moves the rectangle.
 */
#include "common/ColorBtn.h"

#include "common/ColorModel.h"
#include "common/ControlPaint.h"
#include "common/Globals.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CColorBtn, CButton)
IMPLEMENT_DYNAMIC(CPaletteBtn, CColorBtn)
IMPLEMENT_DYNAMIC(CFlatEllipsisBtn, CColorBtn)

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kShadowPen = RGB(128, 135, 128);
const COLORREF kLightPen = RGB(224, 224, 224);
const COLORREF kSwatchBorder = RGB(102, 102, 51);

// A polyline drawn as the platform draws MoveTo/LineTo: each segment
// leaves out its end point.
void Polyline(QxPixels& px, std::initializer_list<CPoint> points, COLORREF cr)
{
    // The first point only sets the start; a list with fewer than two points draws nothing.
    const CPoint* pPrev = nullptr;
    for (const CPoint& p : points) {
        if (pPrev)
            px.Line(pPrev->x, pPrev->y, p.x, p.y, cr);
        pPrev = &p;
    }
}

// The frames: bFlat leaves out the shadow line of the raised look and the
// black line of the pressed one (palette and ellipsis buttons).
void DrawFrame(QxPixels& px, CRect& rc, bool bPressed, bool bFlat)
{
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    if (!bPressed) {
        Polyline(px, {{L, B - 1}, {R - 1, B - 1}, {R - 1, T}}, kBlack);
        // Line leaves out its end point, so the top pixel of the black right edge is set by
        // itself.
        px.SetPixel(R - 1, T, kBlack);
        if (!bFlat)
            Polyline(px, {{L + 1, B - 2}, {R - 2, B - 2}, {R - 2, T}}, kShadowPen);
        // Drawn after the dark lines. It stops short of (L, B - 1), so the bottom-left corner
        // stays black.
        Polyline(px, {{R - 2, T}, {L, T}, {L, B - 1}}, kLightPen);
        return;
    }
    Polyline(px, {{L, B - 1}, {L, T}, {R - 1, T}}, kShadowPen);
    Polyline(px, {{R - 1, T - 1}, {R - 1, B - 1}, {L + 1, B - 1}}, kLightPen);
    if (!bFlat)
        Polyline(px, {{L + 1, B - 2}, {L + 1, T + 1}, {R - 2, T + 1}}, kBlack);
    // rc is the caller's rectangle, so whatever is drawn next moves one pixel right and down with
    // the press.
    rc.OffsetRect(1, 1);
}

} // namespace

void CColorBtn::SetColor(COLORREF cr)
{
    m_crColor = cr;
    // Without a window only the value is kept; an owner-drawn button uses it at its first paint.
    if (!GetSafeHwnd())
        return;
    // A swatch made as a plain push button shows the colour on its face.
    if ((GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        SetFaceColor(cr);
    Invalidate();
}

void CColorBtn::SetTransparency(int nTransparency)
{
    // Kept as given, with no range check here; the blend receives it unchanged.
    m_nTransparency = nTransparency;
    if (GetSafeHwnd())
        Invalidate();
}

void CColorBtn::SetDrawEdge(BOOL bDrawEdge)
{
    m_bDrawEdge = bDrawEdge;
    if (GetSafeHwnd())
        Invalidate();
}

COLORREF CColorBtn::SwatchColor() const
{
    return QxBlendTowardWhite(m_crColor, m_nTransparency);
}

void CColorBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QxPixels px(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    px.FillRect(rc, QxEdgeColors::Face());
    // With the edge off the button is plain face: the swatch goes as well as the frame.
    if (!m_bDrawEdge)
        return;
    const COLORREF crSwatch = SwatchColor();
    DrawFrame(px, rc, (lpDrawItemStruct->itemState & ODS_SELECTED) != 0, false);
    // Read after DrawFrame, so that a pressed button's swatch follows the shift.
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    px.FillRect(CRect(L + 3, T + 3, R - 3, B - 3), crSwatch);
    // The border covers the outermost pixels of the fill. In a button 30 wide the fill runs from x
    // = 3 to 26, and R - 4 is 26. The side loop ends at B - 5 because row B - 4 is already drawn.
    for (int x = L + 3; x <= R - 4; ++x) {
        px.SetPixel(x, T + 3, kSwatchBorder);
        px.SetPixel(x, B - 4, kSwatchBorder);
    }
    for (int y = T + 3; y <= B - 5; ++y) {
        px.SetPixel(L + 3, y, kSwatchBorder);
        px.SetPixel(R - 4, y, kSwatchBorder);
    }
}

COLORREF CPaletteBtn::SwatchColor() const
{
    const CZivProject* pProject = QxGetProject();
    // Blends toward the project's background instead of white, with white standing in when no
    // project is open. The background is read at paint time, so a change of it shows at the next
    // repaint.
    return QxBlendToward(m_crColor, pProject ? pProject->m_crBackground : RGB(255, 255, 255), m_nTransparency);
}

void CPaletteBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QxPixels px(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    px.FillRect(rc, QxEdgeColors::Face());
    if (!m_bDrawEdge)
        return;
    const COLORREF crSwatch = SwatchColor();
    DrawFrame(px, rc, (lpDrawItemStruct->itemState & ODS_SELECTED) != 0, true);
    // The swatch, outlined by the light pen.
    const CRect swatch(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    // The light fill stays visible as a one-pixel outline, because the colour then covers all but
    // its rim: in a raised button 20 wide, light spans 2 to 17 and colour 3 to 16.
    px.FillRect(swatch, kLightPen);
    px.FillRect(CRect(swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1), crSwatch);
}

void CFlatEllipsisBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QxPixels px(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    px.FillRect(rc, QxEdgeColors::Face());
    // The pressed argument is fixed to false, so the button looks raised even while held down, and
    // rc does not move.
    DrawFrame(px, rc, false, true);
    // Three single pixels at fixed distances from the left edge; they do not re-centre in a wider
    // button. In a button 20 high they stand in row 14.
    for (int dx : {4, 7, 10})
        px.SetPixel(rc.left + dx, rc.bottom - 6, kBlack);
}
