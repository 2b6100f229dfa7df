// The small dialogs of the document's export and movie commands: where a
// SWF and its web page go (File > Export/Publish Movie > As SWF (Flash
// Movie) and HTML Page...), the statistics of a trial export (Movie > SWF
// File Statistics...) and the onion-skin settings (Options > Onion
// Skinning...).
#pragma once

#include "app/HtmlSettingsForm.h"
#include "platform/Collections.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

class CFileDialog;
class CZivDoc;

// The name an export of the project at the path proposes: the file's name
// less its folder and its last four characters; empty while unsaved.
CString QxExportName(const CString& project);

// The files to upload to the server for a SWF on a web page: with
// bScriptAndPage the embedding script and the page (htmlName, or a generic
// line); a line naming the subfolder when there is one; the SWF (swfName, or
// a generic line); then with bMedia the media files the movie's objects
// load (ended by a blank line), else a line saying to add them.
void QxRequiredSwfFiles(CZivDoc& doc, const CString& htmlName, const CString& swfName, const CString& subfolder,
                        BOOL bMedia, BOOL bScriptAndPage, CStringArray& lines);
// The lines joined with CR LF.
CString QxJoinLines(const CStringArray& lines);

// The help button's tool tip, "Help".
void QxSetHelpTip(CWnd& dialog, UINT nID);

// Export Options -- HTML Settings: the "Options..." of the web-publishing
// windows. It edits the values it was given; after OK the caller stores
// them in the project.
class CHtmlSettingsDlg : public CHtmlSettingsForm<CDialog>
{
public:
    static constexpr UINT IDD = 4715;
    static constexpr UINT IDC_HELP = 1674;

    CHtmlSettingsDlg(int bLoop, int bTransparent, int bAllowFullScreen, int bViewport, const CString& flashVars,
                     const CString& subfolder, int nEmbedMethod, CWnd* pParent = nullptr);

    // Opens the dialog on the document's web page settings and stores the
    // seven values back after OK; TRUE then.
    static BOOL EditDocumentSettings(CZivDoc& doc, CWnd* pParent);

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;

private:
    void OnHelp();
};

// Chooses the SWF path, the page path and whether the SWF sits in a
// subfolder of the page's folder; lists the files to upload. After OK the
// caller reads m_strSwfPath, m_strHtmlPath and m_strSubfolder (empty when
// the SWF sits beside the page).
class CExportSwfHtmlDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4706;
    static constexpr UINT IDC_HTML_PATH = 1333;
    static constexpr UINT IDC_HTML_BROWSE = 1334;
    static constexpr UINT IDC_SWF_BROWSE = 1336;
    static constexpr UINT IDC_SWF_PATH = 1340;
    static constexpr UINT IDC_SUBFOLDER = 30030;
    static constexpr UINT IDC_SAME_FOLDER = 30031;
    static constexpr UINT IDC_IN_SUBFOLDER = 30032;
    static constexpr UINT IDC_UPLOAD_LIST = 30049;
    static constexpr UINT IDC_COPY_LIST = 30050;
    static constexpr UINT IDC_OPTIONS = 1746;
    static constexpr UINT IDC_HELP = 1674;

    CExportSwfHtmlDlg(const CString& initialName, CZivDoc* pDoc, CWnd* pParent = nullptr);

    CString m_strInitialName;
    CString m_strHtmlPath;
    CString m_strSwfPath;
    CString m_strSubfolder;
    int m_nSubfolderMode = 0;   // 0 beside the page, 1 in the subfolder

    // The lines of the upload list for the current choices.
    CStringArray& GetUploadList() { return m_UploadList; }

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnBrowseSwf();
    void OnBrowseHtml();
    void OnSameFolder();
    void OnInSubfolder();
    void OnCopyList();
    void OnOptions();
    void OnHelp();
    void RefreshUploadList();
    // A chooser whose name names no folder starts in the project's.
    void StartBesideProject(CFileDialog& dialog) const;

    CZivDoc* m_pDoc;
    CStringArray m_UploadList;
};

// The sizes of a written SWF file by kind, in kilobytes of the file as
// written (compressed files scale every kind by the compression ratio), and
// the version the file was written for, which "Change..." sets.
class CSwfStatisticsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 380;
    static constexpr UINT IDC_SOUND = 1283;
    static constexpr UINT IDC_JPEG = 1284;
    static constexpr UINT IDC_TOTAL = 1285;
    static constexpr UINT IDC_VECTORS = 1286;
    static constexpr UINT IDC_PRELOADER = 1354;
    static constexpr UINT IDC_SCRIPTS = 1396;
    static constexpr UINT IDC_VERSION = 1620;
    static constexpr UINT IDC_VERSION_CHANGE = 1621;
    // The hidden default button: Enter presses it, so Enter in the dialog
    // leaves it open.
    static constexpr UINT IDC_ENTER = 1182;

    // pDoc: the document whose version "Change..." sets (none: no button).
    CSwfStatisticsDlg(LONGLONG soundBytes, LONGLONG jpegBytes, LONGLONG scriptBytes, LONGLONG totalBytes,
                      LONGLONG fileSize, BOOL bPreloader, int version, CZivDoc* pDoc = nullptr,
                      CWnd* pParent = nullptr);

    // The shown values, in KB.
    int m_nSoundKB = 0, m_nJpegKB = 0, m_nScriptsKB = 0, m_nVectorsKB = 0, m_nTotalKB = 0;
    CString m_strPreloader;
    int m_nVersion = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Version "Change...": the version chooser on the document's choice.
    void OnChangeVersion();

    CZivDoc* m_pDoc;
};

// Whether the canvas shows onion skins and how many key frames before and
// after the current one it shows (0 to 255 each). Each count has arrows
// that step it; a typed count is taken at once (a negative one as 0). The
// counts and their arrows are enabled while onion skinning is on.
class COnionSkinningDlg : public CDialog
{
public:
    static constexpr UINT IDD = 355;
    static constexpr UINT IDC_ONION = 1251;
    static constexpr UINT IDC_BEFORE = 1252;
    static constexpr UINT IDC_AFTER = 1253;
    static constexpr UINT IDC_BEFORE_SPIN = 1254;
    static constexpr UINT IDC_AFTER_SPIN = 1255;

    COnionSkinningDlg(BOOL bOn, int nBefore, int nAfter, CWnd* pParent = nullptr);

    int m_bOnionSkinning;
    int m_nFramesBefore;
    int m_nFramesAfter;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnToggle();
    void EnableCounts();
    // A count typed (EN_CHANGE) or stepped by its arrows.
    void OnCountTyped(UINT nEdit);
    void OnCountStepped(UINT nSpin);
    int& CountOf(UINT nEdit) { return nEdit == IDC_BEFORE ? m_nFramesBefore : m_nFramesAfter; }

    CSpinButtonCtrl m_spinBefore, m_spinAfter;
    BOOL m_bWriting = FALSE; // the dialog itself writes a count
};
