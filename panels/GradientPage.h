// CGradientPage: the gradient page of the fill dialog. It edits the
// dialog's colour stops on a multi-stop slider above a strip that previews
// the gradient; the selected stop's colour and transparency are edited in
// the page's fields, with the colour wheel or with the "RGB and HSL
// Sliders" window; "Add" arms the slider to add a stop at the next click,
// "Delete" removes the selected one (asking first). "Linear" and "Radial"
// choose the dialog's kind of gradient.
//
// CBasicGradientNoTransDlg: the modal gradient picker that shows the page;
// its caller reads the stops after OK. QxPickGradient runs it for any
// window and answers the gradient chosen.
#pragma once

#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "panels/FillPage.h"
#include "panels/GradientSlider.h"
#include "platform/Cursor.h"
#include "platform/MouseWatch.h"

#include <memory>

class CGradient;

class CGradientPage : public CFillPage
{
    DECLARE_DYNAMIC(CGradientPage)
public:
    static constexpr UINT IDD = 317;
    static constexpr UINT IDC_SLIDER = 1191, IDC_SWATCH = 1192, IDC_STRIP = 1193, IDC_DELETE_STOP = 1195,
                          IDC_LINEAR = 1196, IDC_RADIAL = 1197, IDC_WHEEL = 1198, IDC_ADD_STOP = 1201,
                          IDC_POSITION = 1701, IDC_GRAB = 701;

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
    // The grab tool: a later click on a shape on the canvas hands its
    // gradient to the dialog.
    void OnGrabButton();
    void OnFieldSpin(UINT nID);
    void OnFieldEdited(UINT nID);
    // The page's own area: a press there ends the add mode; the cursor is
    // the add cursor while the mode lasts.
    void OnPageLButtonDown(UINT nFlags, CPoint point);
    void OnPageMouseMove(UINT nFlags, CPoint point);

    CMultiSlider m_Slider;
    CGradientStrip m_Strip;
    CMarkerColor m_Swatch;
    CGPageColorWheel m_Wheel;
    int m_nRed = 0, m_nGreen = 0, m_nBlue = 0, m_nTransparency = 0;
    int m_bInitialised = 0;
    int m_bUpdating = 0;
    HCURSOR m_hAddCursor = nullptr;
    CMouseWatch m_MouseWatch;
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

// A stop the gradient picker keeps fully transparent and in its place: the
// one at the middle (within 0.01 of 0.5), or the first.
enum class QxLockedStop { kNone, kMiddle, kFirst };

// The gradient picker for any window: runs modal over pParent on the
// gradient (the white-to-black one when null) and answers the gradient
// chosen - the stops as edited, the kind and the placement as given - or
// null when the picker was cancelled.
std::unique_ptr<CGradient> QxPickGradient(CWnd* pParent, const CGradient* pCurrent,
                                          QxLockedStop lock = QxLockedStop::kNone);
