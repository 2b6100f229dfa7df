// File > Export Settings...: the per-project settings of the SWF export and
// of the web page that embeds the SWF. The dialog keeps its own copy of
// every value; its two pages (the SWF file, the web page) change that copy
// as the user works, and the document takes the copy back only after OK.
#pragma once

#include "app/HtmlSettingsForm.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"

class CExportSettingsDlg;
class CZivDoc;

// The SWF page: quality, version, placement of media and the options of
// version 6 and later.
class CSwfSettingsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CSwfSettingsPage)
public:
    static constexpr UINT IDD = 4455;
    static constexpr UINT IDC_JPEG_QUALITY = 1145;
    static constexpr UINT IDC_WAV_COMPRESSION = 1282;
    static constexpr UINT IDC_PLACEMENT = 1526;
    static constexpr UINT IDC_MIN_VERSION = 1620;
    static constexpr UINT IDC_VERSION = 1625;
    static constexpr UINT IDC_HELP_BUTTON = 1674;
    static constexpr UINT IDC_TEXT_VARIABLE = 1686;
    static constexpr UINT IDC_OPTIONS_GROUP = 1687;
    static constexpr UINT IDC_VERSION6_COMPONENTS = 1712;
    static constexpr UINT IDC_COMPRESS = 1714;
    static constexpr UINT IDC_VERSION8_COMPONENTS = 1935;
    static constexpr UINT IDC_PLAYBACK_SECURITY = 1941;
    static constexpr UINT IDC_REASON = 1944;
    static constexpr UINT IDC_COMPONENTS_MORE = 1968;
    static constexpr UINT IDC_METADATA = 30020;
    static constexpr UINT IDC_METADATA_EDIT = 30022;
    static constexpr UINT IDC_IMAGE_OPTIONS = 30025;
    static constexpr UINT IDC_VERSION_OPTIONS = 30092;

    CSwfSettingsPage();

    CExportSettingsDlg* m_pOwner = nullptr;
    // The page's copies.
    CString m_strJpegQuality;
    CString m_strMinVersion;
    CString m_strMetadata;
    int m_bTextVariable = 0;
    int m_bVersion6Components = 0;
    int m_bVersion8Components = 0;
    int m_bCompress = 0;
    int m_nPlaybackSecurity = 0;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;

private:
    void OnJpegQualityEdited();
    void OnJpegQualityChosen();
    void OnWavChosen();
    void OnPlacementChosen();
    void OnVersionChosen();
    void OnSecurityChosen();
    void OnToggleTextVariable();
    void OnToggleVersion6Components();
    void OnToggleCompress();
    void OnToggleVersion8Components();
    void OnReason();
    void OnVersionOptions();
    void OnComponentsMore();
    void OnImageOptions();
    void OnMetadata();
    void OnHelp();
    // Clears and unchecks the four options that need version 6.
    void ClearVersion6Options();
    void EnableVersion6Options(BOOL bEnable);
    int CheckOf(UINT nID) const;
};

// The web page: loop, transparency, full screen, viewport, embedding
// script, FlashVars and the SWF's subfolder; every change goes straight
// into the owner's copy.
class CHtmlSettingsPage : public CHtmlSettingsForm<CPropertyPage>
{
    DECLARE_DYNAMIC(CHtmlSettingsPage)
public:
    static constexpr UINT IDD = 4473;

    CHtmlSettingsPage();

    CExportSettingsDlg* m_pOwner = nullptr;

protected:
    void BuildControls() override;
    void OnSettingChanged() override;
};

class CExportSettingsSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CExportSettingsSheet)
public:
    CExportSettingsSheet();
    CSwfSettingsPage m_swfPage;
    CHtmlSettingsPage m_htmlPage;
};

class CExportSettingsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4472;
    static constexpr UINT IDC_SHEET_PLACE = 1079;

    // The entries of the version list and the versions they store.
    static constexpr int kVersionEntries = 8;
    static const char* const kVersionTexts[kVersionEntries];
    // The index that a stored version selects (-2 the entry of the minimum,
    // at least 6); -1 when it selects nothing.
    static int VersionIndexOf(int storedVersion, int minimumVersion);
    // The stored version of an index; `unchanged` for an index outside the list.
    static int StoredVersionOf(int index, int unchanged);

    CExportSettingsDlg(CZivDoc& doc, int minimumVersion, CWnd* pParent = nullptr);

    // Whether the version chosen is 6 or later (the automatic entry counts
    // by the minimum version).
    BOOL IsVersion6OrLater() const;

    CZivDoc& m_Doc;
    CString m_strJpegQuality;
    CString m_strMinVersion;
    int m_nWavIndex = 0;
    int m_nVersionIndex = 0;
    int m_nPlacementIndex = 0;
    int m_bTextVariable = 0;
    int m_bVersion6Components = 0;
    int m_bVersion8Components = 0;
    int m_bCompress = 0;
    int m_bTransitions = 0;
    int m_nAlphaCompression = 0;
    int m_nSkinQuality = 90;
    int m_bHtmlText = 0;
    int m_nPlaybackSecurity = 0;
    CString m_strMetaTitle;
    CString m_strMetaDescription;
    int m_bLoop = 0;
    int m_bTransparent = 0;
    int m_bAllowFullScreen = 0;
    int m_bViewport = 1;
    int m_nEmbedMethod = 0;
    CString m_strFlashVars;
    CString m_strSubfolder;

    CExportSettingsSheet m_sheet;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnDestroy() override;
};

// "More": whether the transitions image of the slide-show components is
// written beside the SWF.
class CFlash8ComponentMoreDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4680;
    static constexpr UINT IDC_TRANSITIONS = 1969;
    CFlash8ComponentMoreDlg(int bTransitions, CWnd* pParent = nullptr)
        : CDialog(IDD, pParent), m_bTransitions(bTransitions)
    {
    }
    int m_bTransitions;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Image Compression Options": how 24-bit images with an alpha channel are
// compressed (0 zlib, 1 jpeg) and the JPEG quality of media player skins
// (index 0 to 3 for 80, 85, 90, 95).
class CJpeg32BitImages : public CDialog
{
public:
    static constexpr UINT IDD = 4702;
    static constexpr UINT IDC_ALPHA_COMPRESSION = 30027;
    static constexpr UINT IDC_SKIN_QUALITY = 30028;
    CJpeg32BitImages(int nJpeg, int nQuality, CWnd* pParent = nullptr);
    int m_nCompression;
    int m_nQualityIndex;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Meta Data": the title and description written into SWF files.
class CMetaData : public CDialog
{
public:
    static constexpr UINT IDD = 4700;
    static constexpr UINT IDC_TITLE = 30023;
    static constexpr UINT IDC_DESCRIPTION = 30024;
    CMetaData(const CString& title, const CString& description, CWnd* pParent = nullptr)
        : CDialog(IDD, pParent), m_strTitle(title), m_strDescription(description)
    {
    }
    CString m_strTitle;
    CString m_strDescription;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
