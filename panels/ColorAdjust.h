// CColorAdjust: the small modeless "RGB and HSL Sliders" window that a
// colour page of the fill dialog opens beside itself. Its red, green, blue,
// hue, saturation, lightness and transparency sliders write straight into
// the page's fields and ask the page to apply them; the window itself keeps
// only hue, saturation and lightness (red, green and blue live in the
// page's fields). Closing it undoes nothing.
//
// The colour conversions between red, green, blue and hue, saturation,
// lightness are static members, usable without a window.
//
// CColorFields is what the window needs of its page: four fields (red,
// green, blue 0-255 and the transparency percentage 0-100), each an edit
// box paired with an up-down control, and the page's apply operation.
#pragma once

#include "panels/ColorSlider.h"
#include "platform/Dialog.h"

class CFillDlg;

class CColorFields
{
public:
    enum Field { kRed = 0, kGreen = 1, kBlue = 2, kTransparency = 3 };
    virtual ~CColorFields() = default;

    // The leading decimal number of the field's text (0 when there is none).
    virtual int GetColorField(int nField) const = 0;
    // Writes the value with "%d" into the field and moves its up-down control.
    virtual void SetColorField(int nField, int nValue) = 0;
    // Re-reads the four fields, stores the colour and transparency and
    // repaints what shows them; bRefreshCode also rewrites the colour code.
    virtual void ApplyEditedColor(BOOL bRefreshCode) = 0;
    // The window of the fields (the adjust window's parent).
    virtual CWnd* GetFieldsWindow() = 0;
};

class CColorAdjust : public CDialog
{
    DECLARE_DYNAMIC(CColorAdjust)
public:
    // The templates: 398 with the transparency slider, 469 without.
    static constexpr UINT kTemplate = 398;
    static constexpr UINT kTemplateNoTransparency = 469;
    // The fill dialog's close command, posted by the close box.
    static constexpr UINT kCloseCommand = 498;
    static constexpr UINT IDC_HUE = 1092, IDC_SATURATION = 1093, IDC_LIGHTNESS = 1094, IDC_RED = 1095,
                          IDC_GREEN = 1096, IDC_BLUE = 1097, IDC_TRANSPARENCY = 1100;

    // x, y: the screen point of the opening button's bottom-right corner;
    // the window opens 34 pixels right of and 170 pixels above it.
    CColorAdjust(UINT nIDTemplate, CColorFields* pPage, CFillDlg* pFillDlg, COLORREF crColor, int nTransparency,
                 int x, int y);
    ~CColorAdjust() override;

    // Hue 0-360, saturation and lightness 0-255 of a colour; and back.
    static void RgbToHsl(int r, int g, int b, int& h, int& s, int& l);
    static void HslToRgb(int h, int s, int l, int& r, int& g, int& b);

    void OnRedChanged(int nValue);
    void OnGreenChanged(int nValue);
    void OnBlueChanged(int nValue);
    void OnHueChanged(int nValue);
    void OnSaturationChanged(int nValue);
    void OnLightnessChanged(int nValue);
    void OnTransparencyChanged(int nValue);

    // Move three sliders (no notification).
    void SetHslSliders(int h, int s, int l);
    void SetRgbSliders(int r, int g, int b);

    int GetHue() const { return m_nHue; }
    int GetSaturation() const { return m_nSaturation; }
    int GetLightness() const { return m_nLightness; }
    CColorSlider& GetSlider(UINT nID);

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The close box asks the fill dialog to close the window.
    void OnClose() override;
    // Tells the fill dialog the window is gone, then deletes the object.
    void PostNcDestroy() override;

private:
    void RgbChanged(int nField, int nValue);
    void HslChanged();

    int x;
    int y;
    int m_nInitialTransparency;
    COLORREF m_crInitialColor;
    CFillDlg* m_pFillDlg;     // not owned
    CColorFields* m_pPage;    // not owned
    CSaturationSlider m_SaturationSlider;
    CRedSlider m_RedSlider;
    CLightnessSlider m_LightnessSlider;
    CHueSlider m_HueSlider;
    CGreenSlider m_GreenSlider;
    CBlueSlider m_BlueSlider;
    CTransparencySlider m_TransparencySlider;
    int m_nBlue = 0, m_nGreen = 0;
    int m_nHue = 0;
    int m_nLightness = 0;
    int m_nRed = 0;
    int m_nSaturation = 0;
    int m_nTransparency = 0;
};
