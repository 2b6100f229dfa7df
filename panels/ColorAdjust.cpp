/*
 * Keeps two sets of colour sliders and the page's fields in step. A red, green or blue move is
 * written to the page and converted to move the HSL sliders; an HSL move is converted the other
 * way and moves the RGB sliders. Each path ends in the page's ApplyEditedColor, which reads the
 * fields, so they are written first. The window deletes itself when destroyed, after telling the
 * fill dialog to forget it.
 */
#include "panels/ColorAdjust.h"

#include "panels/FillDlg.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CColorAdjust, CDialog)

// ---------------------------------------------------------------------------
// Colour model

void CColorAdjust::RgbToHsl(int r, int g, int b, int& h, int& s, int& l)
{
    const int nMax = std::max({r, g, b});
    const int nMin = std::min({r, g, b});
    const double d = nMax - nMin;
    l = nMax;
    // A grey has no hue, and the divisions below would be by zero; black would also divide by
    // nMax.
    if (d == 0) {
        s = 0;
        h = 0;
        return;
    }
    s = static_cast<int>(d / nMax * 255);
    double hue;
    if (r == nMax)
        hue = (g - b) / d;
    else if (g == nMax)
        hue = (b - r) / d + 2;
    else
        hue = (r - g) / d + 4;
    hue *= 60;
    // Hues between magenta and red come out negative: (200, 0, 100) gives -30, which becomes 330.
    if (hue < 0)
        hue += 360;
    if (hue == 360)
        hue = 0;
    h = static_cast<int>(hue);
}

// The largest component is v and the smallest is m; the third lies between them according to the
// position in the 60-degree sector. Hue 210, saturation 255, lightness 200 gives C = 200, m = 0
// and H = 3.5, so red is 0, green is 0 - (3.5 - 4) * 200 = 100 and blue is 200. The three range
// tests together cover 0 to 360 without overlap; a hue outside that range is not supported.
void CColorAdjust::HslToRgb(int hue, int s, int v, int& r, int& g, int& b)
{
    const double C = static_cast<double>(s) * v / 255;
    const double m = v - C;
    const double H = hue / 60.0;
    if (hue <= 60 || hue > 300) {
        r = v;
        // Red's sector wraps round zero, so this side measures back from 360: hue 330 with C = 200
        // and m = 0 gives blue 100.
        if (hue > 300) {
            g = static_cast<int>(m);
            b = static_cast<int>(m + C * (360 - hue) / 60);
        } else {
            b = static_cast<int>(m);
            g = static_cast<int>(m + H * C);
        }
    }
    if (hue > 60 && hue < 180) {
        g = v;
        if (hue < 120) {
            b = static_cast<int>(m);
            r = static_cast<int>(m - (H - 2) * C);
        } else {
            r = static_cast<int>(m);
            b = static_cast<int>(m + (H - 2) * C);
        }
    }
    if (hue >= 180 && hue <= 300) {
        b = v;
        if (hue < 240) {
            r = static_cast<int>(m);
            g = static_cast<int>(m - (H - 4) * C);
        } else {
            g = static_cast<int>(m);
            r = static_cast<int>(m + (H - 4) * C);
        }
    }
}

// ---------------------------------------------------------------------------
// The window

CColorAdjust::CColorAdjust(UINT nIDTemplate, CColorFields* pPage, CFillDlg* pFillDlg, COLORREF crColor,
                           int nTransparency, int x, int y)
    : CDialog(nIDTemplate, pPage ? pPage->GetFieldsWindow() : nullptr), x(x), y(y),
      m_nInitialTransparency(nTransparency), m_crInitialColor(crColor), m_pFillDlg(pFillDlg), m_pPage(pPage)
{
}

CColorAdjust::~CColorAdjust() = default;

void CColorAdjust::BuildControls()
{
    // Any template other than 469 shows the transparency row.
    const bool bTransparency = m_nIDTemplate != kTemplateNoTransparency;
    SetTemplate("RGB and HSL Sliders", bTransparency ? 174 : 175, bTransparency ? 135 : 120);
    const struct
    {
        const char* pszGroup;
        int y;
        struct
        {
            const char* pszLabel;
            CColorSlider* pSlider;
            UINT nID;
        } rows[3];
    } groups[] = {
        {"RGB", 4, {{"Red", &m_RedSlider, IDC_RED}, {"Green", &m_GreenSlider, IDC_GREEN}, {"Blue", &m_BlueSlider, IDC_BLUE}}},
        {"HSL",
         58,
         {{"Hue", &m_HueSlider, IDC_HUE},
          {"Saturation", &m_SaturationSlider, IDC_SATURATION},
          {"Lightness", &m_LightnessSlider, IDC_LIGHTNESS}}},
    };
    for (const auto& group : groups) {
        AddButton(group.pszGroup, IDC_STATIC, 7, group.y, 160, 52, BS_GROUPBOX);
        int yRow = group.y + 10;
        for (const auto& row : group.rows) {
            AddStatic(row.pszLabel, IDC_STATIC, 13, yRow + 3, 38, 8);
            CRect rc(52, yRow, 52 + 110, yRow + 13);
            // The row layout is in dialog units, but Create needs pixels.
            MapDialogRect(&rc);
            row.pSlider->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, row.nID);
            yRow += 13;
        }
    }
    CWnd* pLabel = AddStatic("Transparency", IDC_STATIC, 7, 117, 44, 8);
    CRect rc(52, 114, 52 + 104, 114 + 13);
    MapDialogRect(&rc);
    m_TransparencySlider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_TRANSPARENCY);
    CWnd* pPercent = AddStatic("%", IDC_STATIC, 158, 117, 8, 8);
    if (!bTransparency) {
        // The transparency row exists but is hidden and disabled.
        for (CWnd* pChild : {pLabel, static_cast<CWnd*>(&m_TransparencySlider), pPercent}) {
            pChild->ShowWindow(SW_HIDE);
            pChild->EnableWindow(FALSE);
        }
    }
}

void CColorAdjust::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CColorAdjust::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Moves the window without resizing it: a button corner at (500, 400) puts it at (534, 230).
    SetWindowPos(nullptr, x + 34, y - 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    const int r = GetRValue(m_crInitialColor), g = GetGValue(m_crInitialColor), b = GetBValue(m_crInitialColor);
    m_RedSlider.Init(this, 0, 255, r);
    m_GreenSlider.Init(this, 0, 255, g);
    m_BlueSlider.Init(this, 0, 255, b);
    // Must come before the HSL sliders are set up, since they start from these members.
    RgbToHsl(r, g, b, m_nHue, m_nSaturation, m_nLightness);
    m_HueSlider.Init(this, 0, 360, m_nHue);
    m_SaturationSlider.Init(this, 0, 255, m_nSaturation);
    m_LightnessSlider.Init(this, 0, 255, m_nLightness);
    m_nTransparency = m_nInitialTransparency;
    m_TransparencySlider.Init(this, 0, 100, m_nInitialTransparency);
    return TRUE;
}

void CColorAdjust::OnClose()
{
    // The fill dialog closes the window (and clears what it knows of it).
    if (m_pFillDlg && m_pFillDlg->GetSafeHwnd())
        m_pFillDlg->PostMessage(WM_COMMAND, kCloseCommand, 0);
    else
        DestroyWindow();
}

void CColorAdjust::PostNcDestroy()
{
    if (m_pFillDlg)
        m_pFillDlg->ForgetColorAdjust(this);
    // The object must have been created with new, and nothing may touch its members after this.
    delete this;
}

CColorSlider& CColorAdjust::GetSlider(UINT nID)
{
    switch (nID) {
    case IDC_RED: return m_RedSlider;
    case IDC_GREEN: return m_GreenSlider;
    case IDC_BLUE: return m_BlueSlider;
    case IDC_HUE: return m_HueSlider;
    case IDC_SATURATION: return m_SaturationSlider;
    case IDC_LIGHTNESS: return m_LightnessSlider;
    // An unknown id also gets the transparency slider, so a valid reference is returned for every
    // id.
    default: return m_TransparencySlider;
    }
}

void CColorAdjust::SetHslSliders(int h, int s, int l)
{
    m_HueSlider.SetPos(h);
    m_SaturationSlider.SetPos(s);
    m_LightnessSlider.SetPos(l);
}

void CColorAdjust::SetRgbSliders(int r, int g, int b)
{
    m_RedSlider.SetPos(r);
    m_GreenSlider.SetPos(g);
    m_BlueSlider.SetPos(b);
}

void CColorAdjust::RgbChanged(int nField, int nValue)
{
    if (!m_pPage)
        return;
    int rgb[3];
    // The other two components come from the page, because the window's own m_nRed, m_nGreen and
    // m_nBlue change just on HSL moves and may be out of date.
    for (int i = 0; i < 3; ++i)
        rgb[i] = i == nField ? nValue : m_pPage->GetColorField(i);
    m_pPage->SetColorField(nField, nValue);
    m_pPage->ApplyEditedColor(1);
    // A grey result resets hue and saturation to 0 here.
    RgbToHsl(rgb[0], rgb[1], rgb[2], m_nHue, m_nSaturation, m_nLightness);
    SetHslSliders(m_nHue, m_nSaturation, m_nLightness);
}

void CColorAdjust::HslChanged()
{
    if (!m_pPage)
        return;
    // The HSL members are not recomputed from the rounded result. Hue and saturation therefore
    // survive a lightness of 0, where the colour is black, and return when lightness is raised
    // again.
    HslToRgb(m_nHue, m_nSaturation, m_nLightness, m_nRed, m_nGreen, m_nBlue);
    m_pPage->SetColorField(CColorFields::kRed, m_nRed);
    m_pPage->SetColorField(CColorFields::kGreen, m_nGreen);
    m_pPage->SetColorField(CColorFields::kBlue, m_nBlue);
    // Applied once after all three fields are written, so the page does not store a mix of old and
    // new components.
    m_pPage->ApplyEditedColor(1);
    SetRgbSliders(m_nRed, m_nGreen, m_nBlue);
}

void CColorAdjust::OnRedChanged(int nValue)
{
    RgbChanged(CColorFields::kRed, nValue);
}

void CColorAdjust::OnGreenChanged(int nValue)
{
    RgbChanged(CColorFields::kGreen, nValue);
}

void CColorAdjust::OnBlueChanged(int nValue)
{
    RgbChanged(CColorFields::kBlue, nValue);
}

void CColorAdjust::OnHueChanged(int nValue)
{
    m_nHue = nValue;
    HslChanged();
}

void CColorAdjust::OnSaturationChanged(int nValue)
{
    m_nSaturation = nValue;
    HslChanged();
}

void CColorAdjust::OnLightnessChanged(int nValue)
{
    m_nLightness = nValue;
    HslChanged();
}

void CColorAdjust::OnTransparencyChanged(int nValue)
{
    m_nTransparency = nValue;
    if (!m_pPage)
        return;
    // Transparency plays no part in the colour conversions, so the other sliders stay where they
    // are.
    m_pPage->SetColorField(CColorFields::kTransparency, nValue);
    m_pPage->ApplyEditedColor(1);
}
