// CGradientPage: the gradient page of the fill dialog. It edits the
// dialog's colour stops on a multi-stop slider above a strip that previews
// the gradient; the selected stop's colour and transparency are edited in
// the page's fields, with the colour wheel or with the "RGB and HSL
// Sliders" window; "Add" arms the slider to add a stop at the next click,
// "Delete" removes the selected one (asking first). "Linear" and "Radial"
// choose the dialog's kind of gradient.
//
// CBasicGradientNoTransDlg: the modal gradient picker that shows the page;
// its caller reads the stops after OK.
#pragma once

#include "common/ColorSample.h"
#include "common/GradientSlider.h"
#include "panels/FillDlg.h"
#include "panels/FillPage.h"
#include "platform/Cursor.h"

class CGradient;

class CGradientPage : public CFillPage
{
    DECLARE_DYNAMIC(CGradientPage)
public:
    static constexpr UINT IDD = 317;
    static constexpr UINT IDC_SLIDER = 1191, IDC_SWATCH = 1192, IDC_STRIP = 1193, IDC_DELETE_STOP = 1195,
                          IDC_LINEAR = 1196, IDC_RADIAL = 1197, IDC_WHEEL = 1198, IDC_ADD_STOP = 1201,
                          IDC_POSITION = 1701;

    explicit CGradientPage(CFillDlg* pFillDlg);
    ~CGradientPage() override;

    // Shows the selected stop in the swatch, the fields and the position.
    void ShowSelectedStop();
    void OnCurrentMarkerChanged() { ShowSelectedStop(); }
    // Re-reads the fields into the selected stop and repaints what shows it.
    void ApplyEditedColor(BOOL bRefreshCode) override;
    // Loads a gradient's kind, placement and bands as the dialog's stops.
    void SetGradient(const CGradient& gradient);
    // The wheel's colour for the selected stop.
    void TakeWheelColor(COLORREF cr);

    void RepaintStrip();
    void ShowPosition(float fPosition);
    // "Transparency or position can't be changed.", once per page.
    void ShowLockMessageOnce();
    HCURSOR GetAddCursor() const { return m_hAddCursor; }
    // The delete button works only while more than two stops exist.
    void UpdateDeleteButton();

    CMultiSlider& GetSlider() { return m_Slider; }
    CGradientStrip& GetStrip() { return m_Strip; }
    CMarkerColor& GetSwatch() { return m_Swatch; }
    CGPageColorWheel& GetWheel() { return m_Wheel; }

    // IDC_ADD_STOP while the next click on the slider adds a stop, else 0.
    int m_nAddMode = 0;
    int m_bMessageShown = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    // A stop that may not change its transparency or position.
    bool IsSelectedLocked(bool bNeedInitialised) const;
    void OnDeleteStop();
    void OnAddStop();
    void OnLinear();
    void OnRadial();
    void OnSlidersButton();
    void OnFieldSpin(UINT nID);
    void OnFieldEdited(UINT nID);

    CMultiSlider m_Slider;
    CGradientStrip m_Strip;
    CMarkerColor m_Swatch;
    CGPageColorWheel m_Wheel;
    int m_nRed = 0, m_nGreen = 0, m_nBlue = 0, m_nTransparency = 0;
    int m_bInitialised = 0;
    int m_bUpdating = 0;
    HCURSOR m_hAddCursor = nullptr;
};

class CBasicGradientNoTransDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CBasicGradientNoTransDlg)
public:
    static constexpr UINT IDD = 470;
    // Starts from the gradient's stops (two default stops without one).
    CBasicGradientNoTransDlg(const CGradient* pGradient, CWnd* pParent);
    ~CBasicGradientNoTransDlg() override;

    CGradientPage& GetPage() { return m_Page; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CGradientPage m_Page;
    CColorSample m_Sample;
};
