#include "common/ColorSlider.h"

#include "app/ViewOptionsPage.h"
#include "common/ColorAdjust.h"
#include "common/ControlPaint.h"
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
    px.FillRect(CRect(0, 0, px.GetWidth(), px.GetHeight()), QxEdgeColors::Face());

    // The groove: a sunken band along the channel.
    CRect channel;
    GetChannelRect(&channel);
    px.FillRect(channel, RGB(255, 255, 255));
    px.DrawEdge(channel, BDR_SUNKENOUTER, BF_RECT);

    // The thumb: a bar pointing up and down.
    CRect thumb;
    GetThumbRect(&thumb);
    if (thumb.IsRectEmpty())
        return;
    const int left = thumb.left + 2, right = thumb.right - 2;
    const int xMid = (left + right) / 2;
    const int nPoint = (right - left) / 2;
    const int top = thumb.top, bottom = thumb.bottom - 1;
    const POINT outline[6] = {{xMid, top},       {right, top + nPoint},    {right, bottom - nPoint},
                              {xMid, bottom},    {left, bottom - nPoint},  {left, top + nPoint}};
    const POINT fill[6] = {{xMid, top},       {right + 1, top + nPoint},    {right + 1, bottom - nPoint + 1},
                           {xMid, bottom + 1}, {left, bottom - nPoint + 1}, {left, top + nPoint}};
    const BOOL bEnabled = IsWindowEnabled();
    px.FillPolygon(fill, 6, bEnabled ? QxEdgeColors::Face() : QxEdgeColors::Light());
    // Lit on the upper left, shaded on the lower right.
    const COLORREF lit = QxEdgeColors::Highlight();
    const COLORREF dark = bEnabled ? QxEdgeColors::DarkShadow() : QxEdgeColors::Shadow();
    const COLORREF colours[6] = {dark, dark, dark, lit, lit, lit};
    for (int i = 0; i < 6; ++i) {
        const POINT& a = outline[i];
        const POINT& b = outline[(i + 1) % 6];
        px.Line(a.x, a.y, b.x, b.y, colours[i]);
    }
    px.SetPixel(xMid, bottom, dark);
}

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
    m_pOwner = pOwner;
    SetRange(nMin, nMax, TRUE);
    SetPos(nPos);
}

void CGridTransSlider::OnValueChanged(int nValue)
{
    if (m_pOwner)
        m_pOwner->SetGridTransparency(nValue);
}
