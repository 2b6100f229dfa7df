// "View", the first page of the Preferences dialog: the user-interface style
// (only "Wizards" and "Basic" can be chosen here), the canvas grid (colour,
// transparency, drawn on top), the colour around the stage, the interface
// font size, the canvas scroll bars and what the mouse wheel does. Every
// control handler writes the page's value and the dialog's working copy at
// once.
#pragma once

#include "app/BonesDialogs.h"
#include "app/PreferencePage.h"
#include "common/ColorBtn.h"
#include "panels/ColorSlider.h"
#include "platform/Slider.h"

class CViewOptionsPage;

// The colour pickers of the page: red, green and blue; OK hands the chosen
// colour to the Preferences dialog, Cancel changes nothing.
class CPreferenceColorDlg : public COptionsColorDlg
{
    DECLARE_DYNAMIC(CPreferenceColorDlg)
public:
    CPreferenceColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent, LPCTSTR lpszCaption);
    void OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Gives the colour to the Preferences dialog.
    virtual void HandOver(CPreferencesDlg* pPrefs, COLORREF cr) = 0;

private:
    CPreferencesDlg* m_pPrefs; // not owned
    CString m_strCaption;
    int m_nRed, m_nGreen, m_nBlue;
};

// The colour around the stage.
class COffstageColorDlg : public CPreferenceColorDlg
{
    DECLARE_DYNAMIC(COffstageColorDlg)
public:
    COffstageColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent);

protected:
    void HandOver(CPreferencesDlg* pPrefs, COLORREF cr) override;
};

class CGridColorDlg : public CPreferenceColorDlg
{
    DECLARE_DYNAMIC(CGridColorDlg)
public:
    CGridColorDlg(CPreferencesDlg* pPrefs, COLORREF crColor, CWnd* pParent);

protected:
    void HandOver(CPreferencesDlg* pPrefs, COLORREF cr) override;
};

class CViewOptionsPage : public CPreferencePage
{
    DECLARE_DYNAMIC(CViewOptionsPage)
public:
    static constexpr UINT IDD = 541;
    static constexpr UINT IDC_WIZARDS = 1690, IDC_BASIC = 1516, IDC_ADVANCED = 1517, IDC_CARTOONING = 1678,
                          IDC_HTML5 = 30112, IDC_JQUERY = 30183;
    static constexpr UINT IDC_GRID_COLOR = 1569, IDC_TRANSPARENCY = 1413, IDC_TRANS_SPIN = 1415,
                          IDC_TRANS_SLIDER = 1414, IDC_GRID_ON_TOP = 1294;
    static constexpr UINT IDC_CANVAS_COLOR = 1458, IDC_FONT_SIZE = 1501;
    static constexpr UINT IDC_VERTICAL = 30207, IDC_HORIZONTAL = 30208, IDC_MAX_V = 30214, IDC_MAX_H = 30215,
                          IDC_MOUSE_WHEEL = 30216;

    CViewOptionsPage();

    void LoadFromWorkingCopy() override;
    // Shows the transparency in box 1413 and the up-down control and stores
    // it in the page and the working copy.
    void SetGridTransparency(int nPercent);
    // The swatches show the colours (called by the dialog).
    void ShowCanvasColor(COLORREF cr);
    void ShowGridColor(COLORREF cr);

    // The page's values.
    int m_nSkillStyle = -1;
    int m_bGridOnTop = 0;
    int m_nGridTrans = 0;
    int m_nFontSize = 8;
    CString m_strFontSize = "8";
    int m_bVerticalScroll = 0;
    int m_bHorizontalScroll = 0;
    int m_nMaxVScroll = 3000;
    int m_nMaxHScroll = 3000;
    int m_nMouseWheel = 0;

    CColorBtn m_btnCanvasColor, m_btnGridColor;
    CGridTransSlider m_sliderTrans;
    CSpinButtonCtrl m_spinTrans;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnGridOnTop();
    void OnStyle(UINT nID);
    void OnTransparencyUpdate();
    void OnTransparencySpin(UINT nID);
    void OnCanvasColor();
    void OnGridColor();
    void OnFontSize();
    void OnVertical();
    void OnHorizontal();
    void OnMaxRange(UINT nID);
    void OnMouseWheel();
    void ShowMouseWheel();
    // Writes the value into the page's member and the working copy's field.
    void Store(int CViewOptionsPage::*pPageValue, int QxPreferenceValues::*pValue, int nValue);

    int m_bUpdatingTrans = 0;
};
