// Where the author sets the drawing defaults that new shapes and lines take
// (the main window's fill and border colours, transparencies, border
// thickness and width factor):
// - CDrawShapeOptionDlg, the shape page: fill and border swatches and the
//   border width list ("0", ".25", ".5", "1" .. "8");
// - CDrawLineOptionDlg, the line page: the line swatch and the width list
//   (".25", ".5", "1" .. "8");
// - the colour windows the swatches open, modeless, one open at a time
//   (the main window's open fill dialog): CDrawFillColorDlg ("Fill Color"),
//   CDrawBorderColorDlg ("Border Color") and CDrawLineColorDlg ("Line
//   Color"). OK stores the colour and transparency as the defaults; every
//   way out closes the window through the main window's command 497.
// Nothing here is stored in the project.
#pragma once

#include "common/ColorBtn.h"
#include "common/StackedDialog.h"
#include "panels/FillDlg.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CMainFrame;

// The width lists and the defaults they stand for.
struct QxDrawWidth
{
    int nThickness;
    float fFactor;
};
// Shape page: -1 (nothing chosen) 1 x 1.0; 0 "0" no border; 1 ".25"; 2 ".5";
// i >= 3 thickness i - 2.
QxDrawWidth QxShapeWidthOfIndex(int nIndex);
// Line page: -1 1 x 1.0; 0 ".25"; 1 ".5"; i >= 2 thickness i - 1.
QxDrawWidth QxLineWidthOfIndex(int nIndex);
// The entry that shows a thickness and factor (may lie past the list's end).
int QxShapeIndexOfWidth(int nThickness, float fFactor);
int QxLineIndexOfWidth(int nThickness, float fFactor);

class CDrawOptionPage : public TStackedPage
{
public:
    static constexpr UINT IDC_WIDTH_LIST = 1454, IDC_FILL_SWATCH = 1455, IDC_BORDER_SWATCH = 1456;

    // The page sits inside pPalette; pMainFrame keeps the defaults.
    CDrawOptionPage(UINT nIDTemplate, CMainFrame* pMainFrame, CWnd* pPalette);
    ~CDrawOptionPage() override;

    // Shows the defaults again (swatches and the list's entry).
    virtual void ShowDefaults() = 0;
    // Selects an entry of the width list; an index past the list's end
    // (or -1) leaves no entry selected.
    void ShowWidthIndex(int nIndex);
    // The palette the page sits in.
    CWnd* GetPalette() const { return m_pPalette; }

protected:
    BOOL OnInitDialog() override;
    // Opens the colour window for a swatch: the open fill dialog is closed
    // first; the new one is the main window's open fill dialog.
    void OpenColorDialog(class CDrawFillColorDlg* pDlg, const char* pszCaption);

    CMainFrame* m_pMainFrame;
    CWnd* m_pPalette;
    CComboBox m_WidthList;
    CColorBtn m_BorderSwatch;
};

class CDrawShapeOptionDlg : public CDrawOptionPage
{
public:
    static constexpr UINT IDD = 4328;

    CDrawShapeOptionDlg(CMainFrame* pMainFrame, CWnd* pPalette);

    void ShowDefaults() override;
    CColorBtn& GetFillSwatch() { return m_FillSwatch; }
    CColorBtn& GetBorderSwatch() { return m_BorderSwatch; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnFillColorButton();
    void OnBorderColorButton();
    void OnThicknessChange();

    CColorBtn m_FillSwatch;
    int m_nIndex = -1;
};

class CDrawLineOptionDlg : public CDrawOptionPage
{
public:
    static constexpr UINT IDD = 4331;

    CDrawLineOptionDlg(CMainFrame* pMainFrame, CWnd* pPalette);

    void ShowDefaults() override;
    CColorBtn& GetLineSwatch() { return m_BorderSwatch; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnLineColorButton();
    void OnThicknessChange();

    int m_nIndex = -1;
};

// The colour window of the fill default: a solid colour and a transparency.
class CDrawFillColorDlg : public CFillDlg
{
public:
    static constexpr UINT IDD = 275;
    // The fields, on the window's page (GetFieldsPage).
    static constexpr UINT IDC_RED = 1080, IDC_GREEN = 1081, IDC_BLUE = 1082, IDC_TRANSPARENCY = 400;

    // pOpener is the page whose swatches show the result.
    CDrawFillColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame, CDrawOptionPage* pOpener);

    void SetCaption(const CString& caption) { m_strCaption = caption; }
    int GetTransparency() const { return m_nTransparency; }
    void ForgetOpener(CDrawOptionPage* pPage)
    {
        if (m_pOpener == pPage)
            m_pOpener = nullptr;
    }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    // Takes the chosen colour and transparency as the defaults.
    virtual void StoreDefaults();
    // Asks the main window to close this window.
    void PostClose();

    CMainFrame* m_pMainFrame;
    CDrawOptionPage* m_pOpener;
    CString m_strCaption;
    int m_nRed, m_nGreen, m_nBlue;
    int m_nTransparency;
};

// Border and line windows: the border colour and transparency defaults.
class CDrawBorderColorDlg : public CDrawFillColorDlg
{
public:
    using CDrawFillColorDlg::CDrawFillColorDlg;

protected:
    void StoreDefaults() override;
};

class CDrawLineColorDlg : public CDrawBorderColorDlg
{
public:
    using CDrawBorderColorDlg::CDrawBorderColorDlg;
};
