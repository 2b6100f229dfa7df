// The dialogs of the video export: the capture options (the movie's length,
// the folder for the captures, the frame-rate correction), the choice of the
// codec, and the progress of building the AVI file from the captures.
#pragma once

#include "platform/AviWriter.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ProgressCtrl.h"

#include <vector>

// The default number of captures of a movie of fDuration seconds taken
// fStep seconds apart: one at the start and one a step after; the step is
// kept as a 32-bit float, so a duration that is a whole number of steps
// whose float lies above the decimal (0.1, 0.2, ...) gets one fewer.
int QxCaptureCount(float fDuration, float fStep);
// The seconds the browser captures take, as the author is told before they
// start: nCaptures ticks nIntervalMs of movie time apart, each slowed down
// by fSlowdown, and the four seconds of the page's start.
int QxCaptureSeconds(int nIntervalMs, float fSlowdown, int nCaptures);

// "Capture Options" of the frame captures from the browser: the time
// between captures (".1" to "1.0" s), their number and the files' format.
class CSwfCaptureOptions : public CDialog
{
    DECLARE_DYNAMIC(CSwfCaptureOptions)
public:
    static constexpr UINT IDD = 4577;
    static constexpr UINT IDC_INTERVAL = 1759, IDC_DURATION = 1760, IDC_CAPTURES = 1761, IDC_BMP = 1617,
                          IDC_JPG = 1618, IDC_PNG = 1619, IDC_HELP = 1674;

    explicit CSwfCaptureOptions(float fMovieDuration, CWnd* pParent = nullptr);

    // Milliseconds between captures of the interval chosen.
    int GetIntervalMs() const { return (m_nIntervalIndex + 1) * 100; }

    int m_nIntervalIndex = 0;
    int m_nFormat = 2;  // "BMP" 0, "JPG" 1, "PNG" 2
    float m_fMovieDuration = 0;
    int m_nCaptures = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnInterval();
    void OnHelp();
};

class CExportAVI : public CDialog
{
    DECLARE_DYNAMIC(CExportAVI)
public:
    static constexpr UINT IDD = 4814;
    // The animated GIF export's options: no frame-rate correction.
    static constexpr UINT IDD_GIF = 4871;
    static constexpr UINT IDC_DURATION = 1760, IDC_FOLDER = 1333, IDC_BROWSE = 1334, IDC_CORRECTION = 30175,
                          IDC_INTERVAL = 1759, IDC_CAPTURES = 1761, IDC_HELP = 1674;

    CExportAVI(float fMovieDuration, CWnd* pParent = nullptr, UINT nTemplate = IDD);

    // The rate of the AVI file for captures fInterval seconds apart, with
    // the correction chosen ("+50%" is index 0, "0%" index 5, "-50%" index
    // 10); at least 1.
    static int CorrectedRate(double fInterval, int nCorrectionIndex);

    // Milliseconds between captures of the interval chosen (".05" to ".5").
    int GetIntervalMs() const { return (m_nIntervalIndex + 1) * 50; }
    // The captures asked for: at least 2.
    int GetCaptures() const { return m_nCaptures < 2 ? 2 : m_nCaptures; }

    float m_fMovieDuration = 0;
    int m_nIntervalIndex = 1;
    int m_nCaptures = 0;
    CString m_Folder;
    int m_nCorrectionIndex = 5;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnBrowse();
    void OnInterval();
    void OnHelp();
};

// In place of a compression dialog: the codecs the program writes.
class CAviCodecDlg : public CDialog
{
    DECLARE_DYNAMIC(CAviCodecDlg)
public:
    static constexpr UINT IDD = 4815;
    static constexpr UINT IDC_CODEC = 30173;

    explicit CAviCodecDlg(CWnd* pParent = nullptr);

    int m_nCodec = 0;  // an AviCodec

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Building AVI...": opens, and 50 ms later writes every capture into the
// file (AVI, or MP4 by the file's extension) with the sound track, showing which; Cancel stops the build and deletes the half file.
// A capture that cannot be read ends the file with the frames before it.
class CAVIProgress : public CDialog
{
    DECLARE_DYNAMIC(CAVIProgress)
public:
    static constexpr UINT IDD = 4816;
    static constexpr UINT IDC_STATUS = 30171, IDC_PROGRESS = 1727;
    static constexpr UINT_PTR kBuildTimer = 1223;

    CAVIProgress(std::vector<CString> captures, const CString& outputFile, int nRate, AviCodec codec,
                 CWnd* pParent = nullptr);
    ~CAVIProgress() override;

    // The file is complete and holds this many frames (0: no file).
    int GetFramesWritten() const { return m_nWritten; }
    // The file's sound (interleaved stereo samples at nSampleRate), from
    // its first frame; none: a silent file.
    void SetSoundTrack(std::vector<float> samples, int nSampleRate)
    {
        m_Sound = std::move(samples);
        m_nSoundRate = nSampleRate;
    }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void Build();

    std::vector<CString> m_Captures;
    CString m_OutputFile;
    std::vector<float> m_Sound;
    int m_nSoundRate = 0;
    int m_nRate = 1;
    AviCodec m_Codec = AviCodec::Mjpeg;
    BOOL m_bCancel = 0;
    BOOL m_bBuilding = 0;
    UINT_PTR m_nTimerId = 0;
    int m_nWritten = 0;
    CProgressCtrl m_Progress;
};
