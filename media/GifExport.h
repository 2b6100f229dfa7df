// The animated GIF export: ImageMagick's converter makes two GIF files of
// the movie's numbered PNG captures, one with its "Optimize" and one with
// its "OptimizePlus" layer optimisation, beside the captures. The options
// dialog finds the converter's folder (kept in the user's settings) and
// takes the delay between the pictures and the loop count; the install
// dialog tells where to get ImageMagick.
#pragma once

#include "common/HyperlinkStatic.h"
#include "platform/Dialog.h"
#include "platform/Process.h"
#include "platform/ProgressCtrl.h"
#include "platform/String.h"

#include <vector>

// The converter's arguments for one GIF: the layer optimisation, the delay
// in hundredths of a second (whole milliseconds / 10), the captures in the
// order given (no pattern: a file left over in the folder is never taken),
// the loop count (0: endless) and the GIF file.
std::vector<CString> QxGifConvertArguments(const CString& optimisation, int nDelayMs, int nLoops,
                                           const std::vector<CString>& captures, const CString& gifFile);

// Runs "convert" of the folder twice over the captures, one run after the
// other, in "Making Animated GIF..." (CGifProgress), and writes
// animate_using_optimize.gif and animate_using_optimizeplus.gif into the
// captures' folder. A converter that cannot be started, or that ends with
// an error, is reported and ends the export. TRUE when both files were
// made.
BOOL QxRunImageMagick(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures);

// The captures' folder: the folder of the first capture.
CString QxGifOutputFolder(const std::vector<CString>& captures);

// "Making Animated GIF...": runs the converter for each GIF in turn while
// the program goes on taking input, with the file being made, a progress
// bar and Cancel. Cancel stops the converter and deletes the file it was
// writing (a GIF made before stays); so does a converter that fails.
class CGifProgress : public CDialog
{
    DECLARE_DYNAMIC(CGifProgress)
public:
    static constexpr UINT IDD = 4875;
    static constexpr UINT IDC_STATUS = 30212, IDC_PROGRESS = 30213;

    struct Run
    {
        std::vector<CString> arguments;
        CString file;  // what the run makes
    };
    CGifProgress(const CString& program, std::vector<Run> runs, CWnd* pParent = nullptr);

    // Whether every run made its file.
    BOOL AllMade() const { return m_nMade == static_cast<int>(m_Runs.size()); }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void StartNext();
    void Ended(int nExitCode);

    CString m_Program;
    std::vector<Run> m_Runs;
    int m_nMade = 0;
    CProcessRun m_Process;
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
