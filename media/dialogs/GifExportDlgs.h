// The dialogs of the animated GIF export (media/GifExport.h): the options
// dialog finds the converter's folder (kept in the user's settings) and
// takes the delay between the pictures and the loop count, the progress
// window shows the converter's runs, the install dialog tells where to get
// ImageMagick.
#pragma once

#include "common/HyperlinkStatic.h"
#include "media/GifExport.h"
#include "platform/Dialog.h"
#include "platform/ProgressCtrl.h"
#include "platform/String.h"

#include <vector>

// Runs the GIF export of the captures (CGifExportRun) in "Making Animated
// GIF..." (CGifProgress), its messages shown in message boxes. TRUE when
// both files were made.
BOOL QxRunImageMagick(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures);

// "Making Animated GIF...": the export's steps in turn while the program
// goes on taking input, with the file being made, a progress bar and
// Cancel. Cancel stops the converter and deletes the file it was writing
// (a GIF made before stays).
class CGifProgress : public CDialog
{
    DECLARE_DYNAMIC(CGifProgress)
public:
    static constexpr UINT IDD = 4875;
    static constexpr UINT IDC_STATUS = 30212, IDC_PROGRESS = 30213;

    explicit CGifProgress(CGifExportRun& run, CWnd* pParent = nullptr);

    // Whether every step made its file.
    BOOL AllMade() const { return m_run.AllMade(); }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void ShowStep(int nStep);

    CGifExportRun& m_run;
    CProgressCtrl m_Progress;
};

class CGifExportOptions : public CDialog
{
    DECLARE_DYNAMIC(CGifExportOptions)
public:
    static constexpr UINT IDD = 4874;
    static constexpr UINT IDC_FOLDER = 1638, IDC_BROWSE = 1426, IDC_DELAY = 30210, IDC_LOOPS = 30211;
    // The user's setting that keeps the converter's folder.
    static constexpr const char* kFolderValue = "ImageMagickFolder";

    explicit CGifExportOptions(int nDefaultDelay, CWnd* pParent = nullptr);

    CString m_ImageMagickFolder;
    int m_nDelay = 0;
    int m_nLoopIndex = 0;  // 0 "infinite", n: n loops

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
};

class CDownloadImageMagick : public CDialog
{
    DECLARE_DYNAMIC(CDownloadImageMagick)
public:
    static constexpr UINT IDD = 4873;
    static constexpr UINT IDC_LINK = 30124;
    static constexpr const char* kDownloadPage = "https://imagemagick.org/script/download.php";

    explicit CDownloadImageMagick(CWnd* pParent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CHyperlinkStatic m_Link;
};
