/*
 * Paints the colour sliders and passes their movements on. A scroll notification enters at
 * HScroll, which picks the right position and calls OnValueChanged; the subclass overriding it
 * forwards the number unscaled to one handler of the window stored by Init. Until Init has run
 * that pointer is null and movements are dropped. Painting takes its places from the control's own
 * channel and thumb rectangles, so the picture follows the position the control holds.
 */
#include "panels/ColorSlider.h"

#include "app/ViewOptionsPage.h"
#include "common/ControlPaint.h"
#include "panels/ColorAdjust.h"
#include "platform/View.h"

IMPLEMENT_DYNAMIC(CColorSlider, CSliderCtrl)
IMPLEMENT_DYNAMIC(CRedSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CGreenSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CBlueSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CHueSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CSaturationSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CLightnessSlider, CColorSlider)
IMPLEMENT_DYNAMIC(CTransparencySlider, CColorSlider)
IMPLEMENT_DYNAMIC(CGridTransSlider, CColorSlider)

void CColorSlider::Init(CColorAdjust* pAdjust, int nMin, int nMax, int nPos)
{
    m_pAdjust = pAdjust;
    // The range comes before the position, because a slider limits a new position to the range it
    // has at that moment.
    SetRange(nMin, nMax, TRUE);
    SetPos(nPos);
}

void CColorSlider::HScroll(UINT nSBCode, UINT nPos)
{
    OnValueChanged(nSBCode == SB_THUMBTRACK ? static_cast<int>(nPos) : GetPos());
}

void CColorSlider::OnValueChanged(int /*nValue*/) {}

void CColorSlider::OnPaintSlider(CDC* pDC)
{
    QxPixels px(pDC);
    // The whole control is repainted, which also wipes the thumb from its previous place.
    px.FillRect(CRect(0, 0, px.GetWidth(), px.GetHeight()), QxEdgeColors::Face());

    // The groove: a sunken band along the channel.
    CRect channel;
    GetChannelRect(&channel);
    px.FillRect(channel, RGB(255, 255, 255));
    px.DrawEdge(channel, BDR_SUNKENOUTER, BF_RECT);

    // The thumb: a bar pointing up and down, on the slider's own thumb.
    CRect thumb;
    GetThumbRect(&thumb);
    if (thumb.IsRectEmpty())
        return;
    // Only the centre and height come from the control's thumb; the width is fixed. A thumb from
    // 20 to 31 gives xMid = 25 and an outline from 20 to 30.
    const int xMid = (thumb.left + thumb.right) / 2;
    const int left = xMid - 5, right = xMid + 5;
    const int top = thumb.top, bottom = thumb.bottom - 1;
    const int nPoint = 4;
    // The fill's right and lower corners lie one pixel beyond those of the outline. For a thumb
    // from 2 to 22, bottom is 21: the outline's lower shoulders are at 17 and its tip at 21, the
    // fill's at 18 and 22.
    const POINT body[6] = {{xMid, top},         {right + 1, top + nPoint},     {right + 1, bottom - nPoint + 1},
                           {xMid, bottom + 1},  {left, bottom - nPoint + 1},   {left, top + nPoint}};
    const BOOL bEnabled = IsWindowEnabled();
    px.FillPolygon(body, 6, bEnabled ? QxEdgeColors::Face() : QxEdgeColors::Light());
    // A dark outline, lit inside on the left.
    const COLORREF outline = bEnabled ? QxEdgeColors::DarkShadow() : QxEdgeColors::Shadow();
    const POINT corners[6] = {{xMid, top},        {right, top + nPoint},  {right, bottom - nPoint},
                              {xMid, bottom},     {left, bottom - nPoint}, {left, top + nPoint}};
    for (int i = 0; i < 6; ++i) {
        const POINT& a = corners[i];
        // The remainder joins the last corner to the first and closes the outline.
        const POINT& b = corners[(i + 1) % 6];
        px.Line(a.x, a.y, b.x, b.y, outline);
    }
    // Drawn after the outline, one pixel inside it, so the dark lines cannot cover the light.
    px.Line(left + 1, top + nPoint, left + 1, bottom - nPoint + 1, QxEdgeColors::Highlight());
    px.Line(xMid, top + 1, left + 1, top + nPoint, QxEdgeColors::Highlight());
}

// While the thumb is dragged this runs for each tracked step, so the handler sees intermediate
// values too. The other component sliders work alike.
void CRedSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnRedChanged(nValue);
}

void CGreenSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnGreenChanged(nValue);
}

void CBlueSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnBlueChanged(nValue);
}

void CHueSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnHueChanged(nValue);
}

void CSaturationSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnSaturationChanged(nValue);
}

void CLightnessSlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnLightnessChanged(nValue);
}

void CTransparencySlider::OnValueChanged(int nValue)
{
    if (m_pAdjust)
        m_pAdjust->OnTransparencyChanged(nValue);
}

void CGridTransSlider::Init(CViewOptionsPage* pOwner, int nMin, int nMax, int nPos)
{
    // This Init hides the one of the base class and leaves m_pAdjust null; values go to the page
    // instead. Neither Init is virtual, so it must be called on a CGridTransSlider, not through a
    // CColorSlider pointer.
    m_pOwner = pOwner;
    SetRange(nMin, nMax, TRUE);
    SetPos(nPos);
}

void CGridTransSlider::OnValueChanged(int nValue)
{
    if (m_pOwner)
        m_pOwner->SetGridTransparency(nValue);
}
