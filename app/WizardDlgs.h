// The dialogs of the wizards' steps. CMovieSettingsWizardDlg ("Movie
// Settings") is the first step of the Banner wizard: the movie's size,
// chosen from standard banner sizes or typed ("User defined", 2 to 2880
// pixels each way), and its background colour. The caller stores the
// values read after OK.
#pragma once

#include "common/ColorBtn.h"
#include "platform/Dialog.h"

class CMovieSettingsWizardDlg : public CDialog
{
    DECLARE_DYNAMIC(CMovieSettingsWizardDlg)
public:
    static constexpr UINT IDD = 4511;
    static constexpr UINT IDC_WIDTH = 1049, IDC_HEIGHT = 1051, IDC_PRESETS = 1691, IDC_STANDARD = 1692,
                          IDC_USER_DEFINED = 1693, IDC_COLOR = 1458;
    static constexpr int kPresetCount = 7;

    CMovieSettingsWizardDlg(int nWidth, int nHeight, COLORREF crBackground, CWnd* pParentWnd = nullptr);

    int m_nWidth;
    int m_nHeight;
    int m_bUserDefined = 0;
    COLORREF m_crBackground;

    // The size of preset i ("88 x 31" ...); FALSE for an index out of range.
    static BOOL PresetSize(int nPreset, int& nWidth, int& nHeight);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPresetChange();
    void OnStandard();
    void OnUserDefined();
    void OnColor();

private:
    // The edits while the size is typed, the presets while it is standard.
    void UpdateControls();
    // The mode radio buttons (1692 / 1693) as a number for DDX_Radio.
    int m_nMode = 0;
    // The swatch of the background colour (1458).
    CColorBtn m_btnColor;
};
