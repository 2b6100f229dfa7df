// CColorSlider: the program's own painted slider of one colour component
// (a sunken groove and a thumb pointing both ways, no tick marks). Every
// movement of its thumb is reported through OnValueChanged: the tracked
// position while the thumb is dragged, the slider's position after any
// other movement (keys, clicks beside the thumb). Setting the position in
// code reports nothing.
//
// One subclass per slider of the "RGB and HSL Sliders" window, each handing
// the value to its handler of CColorAdjust, and the transparency slider of
// the grid options, which hands it to its page.
#pragma once

#include "platform/Slider.h"

class CColorAdjust;
class CViewOptionsPage;

class CColorSlider : public CSliderCtrl
{
    DECLARE_DYNAMIC(CColorSlider)
public:
    CColorSlider() = default;
    ~CColorSlider() override = default;

    // Stores the window, sets the range (with redraw) and the position.
    void Init(CColorAdjust* pAdjust, int nMin, int nMax, int nPos);
    // The reflected scroll notification: SB_THUMBTRACK passes nPos, every
    // other code the slider's current position.
    void HScroll(UINT nSBCode, UINT nPos) override;
    // The new value; empty here.
    virtual void OnValueChanged(int nValue);

    BOOL PaintsItself() const override { return TRUE; }
    void OnPaintSlider(CDC* pDC) override;

protected:
    CColorAdjust* m_pAdjust = nullptr;   // not owned
};

#define QX_COLOR_SLIDER(Name)                                                                                          \
    class Name : public CColorSlider                                                                                   \
    {                                                                                                                  \
        DECLARE_DYNAMIC(Name)                                                                                          \
    public:                                                                                                            \
        void OnValueChanged(int nValue) override;                                                                     \
    };

QX_COLOR_SLIDER(CRedSlider)
QX_COLOR_SLIDER(CGreenSlider)
QX_COLOR_SLIDER(CBlueSlider)
QX_COLOR_SLIDER(CHueSlider)
QX_COLOR_SLIDER(CSaturationSlider)
QX_COLOR_SLIDER(CLightnessSlider)
QX_COLOR_SLIDER(CTransparencySlider)

#undef QX_COLOR_SLIDER

// The grid transparency slider of the view options (0-100 percent).
class CGridTransSlider : public CColorSlider
{
    DECLARE_DYNAMIC(CGridTransSlider)
public:
    void Init(CViewOptionsPage* pOwner, int nMin, int nMax, int nPos);
    void OnValueChanged(int nValue) override;

private:
    CViewOptionsPage* m_pOwner = nullptr;   // not owned
};
