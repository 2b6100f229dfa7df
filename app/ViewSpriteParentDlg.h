// "Overlay Main Movie": while a clip's or a button's timeline is edited,
// whether the canvas shows the movie that contains it faded underneath, and
// how transparent that overlay is in percent. The transparency is typed
// (a number above 100 or below 0 is corrected in the box at once), stepped
// with the arrows or set with the slider; the slider moves the box and the
// arrows, not the other way round. OK validates 0 to 100.
#pragma once

#include "panels/ColorSlider.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

class CViewSpriteParent;

// The transparency slider of the dialog: every movement goes to the dialog.
class CViewParentTransSlider : public CColorSlider
{
    DECLARE_DYNAMIC(CViewParentTransSlider)
public:
    void Init(CViewSpriteParent* pOwner, int nMin, int nMax, int nPos);
    void OnValueChanged(int nValue) override;

private:
    CViewSpriteParent* m_pOwner = nullptr;   // not owned
};

class CViewSpriteParent : public CDialog
{
    DECLARE_DYNAMIC(CViewSpriteParent)
public:
    static constexpr UINT IDD = 4883;
    static constexpr UINT IDC_SHOW = 1294, IDC_TRANSPARENCY = 1413, IDC_SLIDER = 1414, IDC_SPIN = 1415;

    CViewSpriteParent(BOOL bShow, int nPercent, CWnd* pParent = nullptr);

    // The slider's new position: into the box, the arrows and the value.
    void OnSliderMoved(int nPos);

    int m_bShow = 0;
    CSpinButtonCtrl m_spin;
    CViewParentTransSlider m_slider;
    int m_nPercent = 0;    // 0 .. 100

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnShow();
    void OnTransparencyUpdate();
    void OnSpin(UINT nID);
    BOOL m_bSettingText = FALSE;
};

// The application keeps the transparency as 0 .. 255; the dialog shows
// percent (QxPercentToTransparency, model/FillPreview.h, goes back).
int QxTransparencyToPercent(int nTransparency);
