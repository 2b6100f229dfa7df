// The windows of the bones tools.
//
// CBonesOptionsPage is the "Bones" page of the preferences: it shows the
// colour the bones are drawn in on a swatch; a click on the swatch runs the
// bones colour picker (CBonesColorDlg), whose OK hands the chosen colour
// back to the page. The page keeps its working copy of the colour; the
// program's setting changes only when the page is accepted (Apply, which
// its OK runs when the page is shown on its own). Three more swatches for
// point colours are shown without a purpose, as the page has always had
// them; their labels are hidden.
//
// CBonesToolsDlg is the bones palette, a small modeless window "Tools"
// with nine buttons that post the commands of bones editing to the main
// window. At idle time each button is enabled as the main window allows
// and shows pressed while its tool is the current one. The palette keeps
// the place the tool palettes share; only the main window ends it.
#pragma once

#include "common/ColorBtn.h"
#include "panels/FillDlg.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/PictureButton.h"

#include <array>
#include <memory>

class CMainFrame;

class CBonesOptionsPage : public CDialog
{
    DECLARE_DYNAMIC(CBonesOptionsPage)
public:
    static constexpr UINT kTemplate = 567;
    static constexpr UINT IDC_BONES_COLOR = 1376, IDC_SHAPE_POINTS = 1377, IDC_JOINT_POINTS = 1379,
                          IDC_CURVE_POINTS = 1386;

    // The page with the colour to start from.
    CBonesOptionsPage(CMainFrame* pMainFrame, COLORREF crBones, CWnd* pParent = nullptr);
    // A new page with the program's bones colour (the caller owns it).
    static CBonesOptionsPage* CreatePage(CMainFrame* pMainFrame);

    // The working copy of the bones colour.
    COLORREF GetBonesColor() const { return m_crBones; }
    // Stores the working colour and repaints the swatch with it.
    void SetBonesColor(COLORREF crBones);
    // Makes the working colour the program's bones colour.
    void Apply() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CColorBtn m_btnBones, m_btnShapePoints, m_btnJointPoints, m_btnCurvePoints;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBonesColor();
    void OnPointsColor() {}

private:
    CMainFrame* m_pMainFrame;
    COLORREF m_crBones;
};

// The colour picker of the option pages: the fill dialog without its
// apply, preview and revert steps.
class COptionsColorDlg : public CFillDlg
{
    DECLARE_DYNAMIC(COptionsColorDlg)
public:
    COptionsColorDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pMainWnd) : CFillDlg(nIDTemplate, crColor, pMainWnd)
    {
    }
    void ApplyFill() override {}
    void PreviewFill() override {}
    void RevertFill() override {}
};

// The bones colour picker: OK gives the chosen colour to the page.
class CBonesColorDlg : public COptionsColorDlg
{
    DECLARE_DYNAMIC(CBonesColorDlg)
public:
    CBonesColorDlg(CBonesOptionsPage* pPage, COLORREF crColor, CWnd* pMainWnd)
        : COptionsColorDlg(CBasicColorNoTransDlg::kTemplate, crColor, pMainWnd), m_pPage(pPage)
    {
    }
    void OnOK() override;

private:
    CBonesOptionsPage* m_pPage;   // not owned
};

// One button of the bones palette.
struct QxBonesButton
{
    UINT nControlId;
    int nCell;                // picture of the strip
    UINT nCommand;            // the command it posts
    UINT nTipId;
    const char* pszTip;
    int x, y;                 // place in dialog units
    UINT pressedWhile[7];     // current tools for which it shows pressed (0 ends)
};

class CBonesToolsDlg : public CDialog
{
    DECLARE_DYNAMIC(CBonesToolsDlg)
public:
    static constexpr UINT kTemplate = 4320;
    static constexpr int kButtonCount = 9;
    static const std::array<QxBonesButton, kButtonCount>& Buttons();

    explicit CBonesToolsDlg(CMainFrame* pMainFrame);
    ~CBonesToolsDlg() override;

    CPictureButton* GetButton(UINT nControlId) const;
    BOOL IsInitialized() const { return m_bInitialized; }
    // The buttons' enabled and pressed states from the main window.
    void UpdateButtons();

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The user cannot close the palette.
    void OnClose() override {}
    void OnCancel() override {}
    void OnOK() override {}
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    // Whether the main window lets the button's command run now.
    BOOL IsButtonEnabled(const QxBonesButton& button) const;

    BOOL m_bInitialized = FALSE;
    int m_nCellWidth;
    CMainFrame* m_pMainFrame;
    CBitmap m_bmpNormal, m_bmpPressed;
    std::array<std::unique_ptr<CPictureButton>, kButtonCount> m_buttons;
};
