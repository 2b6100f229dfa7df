// CMovieSettingsPage: "Step 4: Movie Settings" of the slide-show wizard.
// The author sizes the movie (fitted to the largest slide, or a width and a
// height of 2 to 2880 pixels), picks its background colour, and chooses
// whether the slides' images are embedded in the SWF file or loaded beside
// it, and how an image meets the stage (scaled to fit, scaled and cropped,
// or cropped). The sheet gives the page its settings record before it runs
// and reads it afterwards; the page copies its values into the record when
// the author leaves it with Back or Next. A sheet that has no use for the
// loading options hides them; their values then pass through unchanged.
#pragma once

#include "common/ColorBtn.h"
#include "platform/PropertySheet.h"

// The movie settings the wizard sheet keeps for its pages.
struct QxSlideShowMovieSettings
{
    int nHeight = 0;
    int nWidth = 0;
    int bUserDefined = 0;
    int bHideLoadingOptions = 0;
    int nCropScale = 2;   // 0 scale to fit, 1 scale and crop, 2 crop
    int nEmbedLoad = 0;   // 0 embed in the SWF file, 1 load from beside it
    COLORREF crBackground = 0;
};

class CMovieSettingsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CMovieSettingsPage)
public:
    static constexpr UINT IDD = 4558;
    static constexpr UINT IDC_WIDTH = 1049, IDC_HEIGHT = 1051, IDC_FIT = 1692, IDC_USER_DEFINED = 1693,
                          IDC_COLOR = 1458, IDC_EMBED_LOAD = 1975, IDC_CROP_SCALE = 1963,
                          IDC_LOADING_GROUP = 30014, IDC_EMBED_LABEL = 30015, IDC_CROP_LABEL = 30016;
    static constexpr int kMinSize = 2, kMaxSize = 2880;

    CMovieSettingsPage();

    // The sheet's record (not owned); the sheet sets it before the page runs.
    QxSlideShowMovieSettings* m_pSettings = nullptr;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bUserDefined = 0;
    COLORREF m_crBackground = 0;
    int m_nEmbedLoad = 0;
    int m_nCropScale = 2;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    // The edits follow the user-defined choice.
    void OnKickIdle() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnFit();
    void OnUserDefined();
    void OnColor();
    // Shows or hides the loading options as the sheet asks and fills their
    // lists with the current choices.
    void ShowLoadingOptions();
    BOOL LoadingOptionsHidden() const { return m_pSettings && m_pSettings->bHideLoadingOptions; }
    // The values into the sheet's record; -1 (stay) when a value is refused.
    LRESULT LeavePage();

    CColorBtn m_btnColor;
};
