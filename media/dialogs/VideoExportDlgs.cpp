/*
 * Lets the author set how a movie is captured as frames and which codec an AVI gets, then builds
 * the video file behind a progress window. The two option dialogs derive a default number of
 * captures from the movie's duration and the interval, and work it out again when the interval
 * changes. Lists are read by row number, so the order of the text tables, the step units and the
 * index arithmetic must agree. The progress dialog builds on the thread of its own window, started
 * by a timer tick, and handles waiting messages between frames so that Cancel gets through.
 */
#include "media/dialogs/VideoExportDlgs.h"

#include "common/ContextHelpDlg.h"
#include "common/FolderDialog.h"
#include "common/RunReport.h"
#include "media/VideoExport.h"
#include "platform/FolderBrowser.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/ScriptEditCtrl.h"
#include "platform/StringTable.h"

#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------
// The capture options

namespace {

constexpr UINT kCaptureHelpTopic = 885;

void ShowCaptureHelp(CWnd* pOwner)
{
    CContextHelpDlg help(kCaptureHelpTopic, CContextHelpDlg::IDD, pOwner);
    help.DoModal();
}

// The step of an interval's index in seconds, kept as a 32-bit float.
float StepOf(int nIndex, double fUnit)
{
    // Row 0 is one unit, not zero, hence the + 1: row 2 with the unit 0.1 gives 0.3 s.
    return static_cast<float>((nIndex + 1) * fUnit);
}

// Writes the default number of captures for the interval chosen.
void ShowCaptureCount(CDialog& dialog, UINT nInterval, UINT nCaptures, float fDuration, double fUnit)
{
    auto* pList = static_cast<CComboBox*>(dialog.GetDlgItem(nInterval));
    const int nIndex = pList ? pList->GetCurSel() : -1;
    // With no list or no row selected (-1) the number already shown stays; going on would give a
    // step of 0.
    if (nIndex < 0)
        return;
    CString text;
    text.Format("%d", QxCaptureCount(fDuration, StepOf(nIndex, fUnit)));
    // Only the edit control changes here, replacing a number the user may have typed; the dialog's
    // m_nCaptures follows at the next data exchange.
    dialog.SetDlgItemText(nCaptures, text);
}

} // namespace

int QxCaptureCount(float fDuration, float fStep)
{
    // Written as a negation so that a NaN step is caught along with zero and negative ones, before
    // the division.
    if (!(fStep > 0))
        return 1;
    // Dividing as doubles keeps the float's small excess visible: 2 s at 0.1 gives 19.9999997, so
    // 19 + 1 = 20 captures, while 0.5 is exact in binary and gives 4 + 1 = 5.
    return static_cast<int>(std::trunc(static_cast<double>(fDuration) / static_cast<double>(fStep))) + 1;
}

int QxCaptureSeconds(int nIntervalMs, float fSlowdown, int nCaptures)
{
    // Adding 0.5 before truncating rounds to the nearest second: 100 ms, slowdown 2 and 20
    // captures make 4 s, and with the 4 s of start the result is 8.
    return static_cast<int>(std::trunc(nIntervalMs * 0.001 * fSlowdown * nCaptures + 0.5)) + 4;
}

IMPLEMENT_DYNAMIC(CSwfCaptureOptions, CDialog)

namespace {
// Row i must read (i + 1) * kBrowserUnit seconds, and GetIntervalMs counts the same rows in steps
// of 100 ms: ".3" is row 2, 300 ms. A row added out of step would capture at another interval than
// the one shown.
const char* const kBrowserIntervals[] = {".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1.0"};
const char* const kExportIntervals[] = {".05", ".1", ".15", ".2", ".25", ".3", ".35", ".4", ".45", ".5"};
constexpr double kBrowserUnit = 0.1, kExportUnit = 0.05;
} // namespace

// The first count uses row 0, the default of m_nIntervalIndex; the two must change together, or
// the dialog opens with a count that doesn't fit its interval.
CSwfCaptureOptions::CSwfCaptureOptions(float fMovieDuration, CWnd* pParent)
    : CDialog(IDD, pParent), m_fMovieDuration(fMovieDuration),
      m_nCaptures(QxCaptureCount(fMovieDuration, StepOf(0, kBrowserUnit)))
{
    MapNotify(CBN_SELCHANGE, IDC_INTERVAL, &CSwfCaptureOptions::OnInterval);
    MapCommand(IDC_HELP, &CSwfCaptureOptions::OnHelp);
}

void CSwfCaptureOptions::BuildControls()
{
    SetTemplate("Capture Options", 250, 130);
    AddButton("help", IDC_HELP, 200, 4, 43, 14);
    AddStatic("* See Context Help (upper, right)", IDC_STATIC, 7, 7, 150, 8);
    AddButton("Timing", IDC_STATIC, 7, 20, 160, 62, BS_GROUPBOX);
    AddStatic("Duration of movie, sec.", IDC_STATIC, 14, 34, 90, 8);
    AddEdit(IDC_DURATION, 106, 32, 44, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("*", IDC_STATIC, 153, 34, 8, 8);
    AddStatic("Seconds between capture", IDC_STATIC, 14, 50, 90, 8);
    AddComboBox(IDC_INTERVAL, 106, 48, 44, 120);
    AddStatic("Number of captures", IDC_STATIC, 14, 66, 90, 8);
    AddEdit(IDC_CAPTURES, 106, 64, 44, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("*", IDC_STATIC, 153, 66, 8, 8);
    AddButton("Save As", IDC_STATIC, 175, 20, 68, 62, BS_GROUPBOX);
    // The radio buttons must be created in the order of m_nFormat's values, since DDX_Radio
    // numbers them from this WS_GROUP button; the WS_GROUP on OK closes the group.
    AddButton("BMP", IDC_BMP, 183, 34, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("JPG", IDC_JPG, 183, 48, 50, 10, BS_AUTORADIOBUTTON);
    AddButton("PNG", IDC_PNG, 183, 62, 50, 10, BS_AUTORADIOBUTTON);
    AddButton("OK", IDOK, 136, 108, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP);
    AddButton("Cancel", IDCANCEL, 193, 108, 50, 14);
}

BOOL CSwfCaptureOptions::OnInitDialog()
{
    // The rows go in before the base class's OnInitDialog, which as in MFC moves the members into
    // the controls: selecting m_nIntervalIndex needs a filled list.
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_INTERVAL)))
        for (const char* text : kBrowserIntervals)
            pList->AddString(text);
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        QxSetToolTip(pHelp, AfxLoadStringOr(2793, "Help"));
    return CDialog::OnInitDialog();
}

void CSwfCaptureOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_INTERVAL, m_nIntervalIndex);
    DDX_Radio(pDX, IDC_BMP, m_nFormat);
    DDX_Text(pDX, IDC_DURATION, m_fMovieDuration);
    DDV_MinMaxFloat(pDX, m_fMovieDuration, 0, 10000);
    DDX_Text(pDX, IDC_CAPTURES, m_nCaptures);
    // Each range check directly follows the exchange of its own field, the order MFC asks for so
    // that a failed check returns the focus to the right control.
    DDV_MinMaxInt(pDX, m_nCaptures, 1, 10000);
}

void CSwfCaptureOptions::OnInterval()
{
    ShowCaptureCount(*this, IDC_INTERVAL, IDC_CAPTURES, m_fMovieDuration, kBrowserUnit);
}

void CSwfCaptureOptions::OnHelp()
{
    ShowCaptureHelp(this);
}

// ---------------------------------------------------------------------------
// CExportAVI

IMPLEMENT_DYNAMIC(CExportAVI, CDialog)

namespace {
// Row i stands for (5 - i) * 10 percent, and CorrectedRate has that 5 built in, so "0%" has to
// stay at row 5, the default of m_nCorrectionIndex.
const char* const kCorrections[] = {"+50%", "+40%", "+30%", "+20%", "+10%", "0%",
                                    "-10%", "-20%", "-30%", "-40%", "-50%"};
constexpr int kCorrectionCount = static_cast<int>(sizeof kCorrections / sizeof kCorrections[0]);
} // namespace

// The default count is taken for row 1 (0.1 s), matching m_nIntervalIndex's initial value of 1.
// The template number also selects the variant: IDD_GIF builds the dialog without the correction
// list.
CExportAVI::CExportAVI(float fMovieDuration, CWnd* pParent, UINT nTemplate)
    : CDialog(nTemplate, pParent), m_fMovieDuration(fMovieDuration),
      m_nCaptures(QxCaptureCount(fMovieDuration, StepOf(1, kExportUnit)))
{
    MapCommand(IDC_BROWSE, &CExportAVI::OnBrowse);
    MapNotify(CBN_SELCHANGE, IDC_INTERVAL, &CExportAVI::OnInterval);
    MapCommand(IDC_HELP, &CExportAVI::OnHelp);
}

int CExportAVI::CorrectedRate(double fInterval, int nCorrectionIndex)
{
    // The correction is kept as a 32-bit float, so "-10%" at ".1" is 8, not 9.
    const float correction = static_cast<float>(5 - nCorrectionIndex) * 0.1f;
    if (!(fInterval > 0))
        return 1;
    // The cast drops the fraction: "0%" at 0.1 s gives 10 frames a second, while "-50%" at 1 s
    // gives 0.5, cut to 0 and then raised to 1.
    const int rate = static_cast<int>((static_cast<double>(correction) + 1.0) / fInterval);
    return rate < 1 ? 1 : rate;
}

void CExportAVI::BuildControls()
{
    const BOOL bGif = m_nIDTemplate == IDD_GIF;
    SetTemplate(bGif ? "Animated GIF Export Screen Capture Options" : "AVI Export Screen Capture Options", 301,
                bGif ? 136 : 168);
    AddButton("help", IDC_HELP, 251, 4, 43, 14);
    AddStatic("* See Context Help (upper, right)", IDC_STATIC, 7, 7, 150, 8);
    AddButton("Options for capturing movie as frames", IDC_STATIC, 7, 20, 287, 60, BS_GROUPBOX);
    AddStatic("Duration of movie, sec.", IDC_STATIC, 14, 32, 90, 8);
    AddEdit(IDC_DURATION, 108, 30, 50, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("*", IDC_STATIC, 161, 32, 8, 8);
    AddStatic("Seconds between capture", IDC_STATIC, 14, 48, 90, 8);
    AddComboBox(IDC_INTERVAL, 108, 46, 50, 120);
    AddStatic("Number of captures", IDC_STATIC, 14, 64, 90, 8);
    AddEdit(IDC_CAPTURES, 108, 62, 50, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("*", IDC_STATIC, 161, 64, 8, 8);
    AddButton("Folder to save captures", IDC_STATIC, 7, 84, 287, 28, BS_GROUPBOX);
    AddStatic("Folder", IDC_STATIC, 14, 96, 24, 8);
    AddEdit(IDC_FOLDER, 42, 94, 226, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 272, 94, 16, 12);
    // Without the correction group the GIF variant is 32 units shorter, and its buttons move up by
    // the same 32.
    const int buttons = bGif ? 116 : 148;
    if (!bGif) {
        AddButton("Frame rate correction for AVI movie", IDC_STATIC, 7, 116, 180, 28, BS_GROUPBOX);
        AddStatic("Correction (%)", IDC_STATIC, 14, 128, 60, 8);
        AddComboBox(IDC_CORRECTION, 78, 126, 50, 120);
    }
    AddButton("Proceed", IDOK, 190, buttons, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, buttons, 50, 14);
}

BOOL CExportAVI::OnInitDialog()
{
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_INTERVAL)))
        for (const char* text : kExportIntervals)
            pList->AddString(text);
    // The GIF variant has no such control, so the lookup yields null and the filling is skipped.
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_CORRECTION)))
        for (const char* text : kCorrections)
            pList->AddString(text);
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        QxSetToolTip(pHelp, AfxLoadStringOr(2793, "Help"));
    return CDialog::OnInitDialog();
}

void CExportAVI::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DURATION, m_fMovieDuration);
    DDV_MinMaxFloat(pDX, m_fMovieDuration, 0, 10000);
    DDX_CBIndex(pDX, IDC_INTERVAL, m_nIntervalIndex);
    // The lower bound turns away -1, the index of a list with no selection; the upper one is far
    // above the last row, 9.
    DDV_MinMaxInt(pDX, m_nIntervalIndex, 0, 1000);
    DDX_Text(pDX, IDC_CAPTURES, m_nCaptures);
    DDV_MinMaxInt(pDX, m_nCaptures, 0, 10000);
    DDX_Text(pDX, IDC_FOLDER, m_Folder);
    // For a GIF the exchange is skipped and m_nCorrectionIndex keeps its value, 5 unless the
    // caller set another.
    if (GetDlgItem(IDC_CORRECTION)) {
        DDX_CBIndex(pDX, IDC_CORRECTION, m_nCorrectionIndex);
        DDV_MinMaxInt(pDX, m_nCorrectionIndex, 0, kCorrectionCount - 1);
    }
}

void CExportAVI::OnInterval()
{
    ShowCaptureCount(*this, IDC_INTERVAL, IDC_CAPTURES, m_fMovieDuration, kExportUnit);
}

void CExportAVI::OnHelp()
{
    ShowCaptureHelp(this);
}

void CExportAVI::OnBrowse()
{
    CFolderDialog folders("", "", this, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    if (folders.DoModal() != IDOK)
        return;
    CString folder = folders.GetFolderPath();
    // Trailing separators of both kinds are dropped, but a single character is left alone so that
    // the root "/" survives: "/tmp/out//" becomes "/tmp/out".
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    m_Folder = folder;
    SetDlgItemText(IDC_FOLDER, m_Folder);
}

void CExportAVI::OnOK()
{
    CString folder;
    // Reads the control because m_Folder is exchanged only in the base class's OnOK; returning
    // before that call keeps the dialog open with its entries.
    GetDlgItemText(IDC_FOLDER, folder);
    if (folder.IsEmpty()) {
        AfxMessageBox("You didn't select/create a folder for the screen captures, located at the bottom of the "
                      "dialog window.",
                      MB_OK);
        return;
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CAviCodecDlg

IMPLEMENT_DYNAMIC(CAviCodecDlg, CDialog)

CAviCodecDlg::CAviCodecDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAviCodecDlg::BuildControls()
{
    SetTemplate("Video Compression", 200, 62);
    AddStatic("Compressor:", IDC_STATIC, 7, 9, 50, 8);
    AddComboBox(IDC_CODEC, 60, 7, 133, 80);
    AddStatic("Motion JPEG makes small files; PNG and uncompressed RGB keep every pixel.", IDC_STATIC, 7, 24, 186,
              16);
    AddButton("OK", IDOK, 89, 43, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 143, 43, 50, 14);
}

BOOL CAviCodecDlg::OnInitDialog()
{
    // Rows are added in the order of the AviCodec values from 0, so the selected row can be cast
    // straight back to a codec.
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_CODEC)))
        for (int i = 0; i < kAviCodecCount; ++i)
            pList->AddString(AviCodecName(static_cast<AviCodec>(i)));
    return CDialog::OnInitDialog();
}

void CAviCodecDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_CODEC, m_nCodec);
    DDV_MinMaxInt(pDX, m_nCodec, 0, kAviCodecCount - 1);
}

// ---------------------------------------------------------------------------
// CAVIProgress

IMPLEMENT_DYNAMIC(CAVIProgress, CDialog)

CAVIProgress::CAVIProgress(std::vector<CString> captures, const CString& outputFile, int nRate, AviCodec codec,
                           CWnd* pParent)
    : CDialog(IDD, pParent), m_Captures(std::move(captures)), m_OutputFile(outputFile), m_nRate(nRate),
      m_Codec(codec)
{
}

CAVIProgress::~CAVIProgress()
{
    // The timer is still armed only if the dialog goes away before its first tick; OnTimer sets
    // the id to 0.
    if (m_nTimerId && GetSafeHwnd())
        KillTimer(m_nTimerId);
}

void CAVIProgress::BuildControls()
{
    SetTemplate("Building AVI...", 186, 62);
    AddStatic("", IDC_STATUS, 7, 7, 172, 8);
    CRect rc(7, 20, 7 + 172, 20 + 10);
    // The bar is created directly and needs pixels, while AddTemplateItem below takes dialog
    // units; both must describe the same rectangle.
    MapDialogRect(&rc);
    m_Progress.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PROGRESS);
    AddTemplateItem(IDC_PROGRESS, 7, 20, 172, 10);
    AddButton("Cancel", IDCANCEL, 68, 40, 50, 14);
}

BOOL CAVIProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SetRange32(0, static_cast<int>(m_Captures.size()));
    // Starting the build from a timer lets this method return and the window appear first. If no
    // timer is to be had, no build starts, and the dialog stays open until Cancel.
    m_nTimerId = SetTimer(kBuildTimer, 50, nullptr);
    if (!m_nTimerId)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
    return TRUE;
}

// Before the first tick nothing is being built and the dialog closes at once. During a build this
// is reached through the message pump inside Build, so ending the dialog is left to OnTimer.
void CAVIProgress::OnCancel()
{
    m_bCancel = 1;
    // A build in progress sees the flag after its frame and ends the dialog.
    if (!m_bBuilding)
        CDialog::OnCancel();
}

void CAVIProgress::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBuildTimer || !m_nTimerId) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer must be off before Build, which pumps messages: another tick would start a second
    // build inside the first. With the id at 0, a tick already queued goes to the base class.
    KillTimer(m_nTimerId);
    m_nTimerId = 0;
    m_bBuilding = 1;
    Build();
    m_bBuilding = 0;
    // IDOK says only that the user didn't cancel; whether a file exists, and with how many frames,
    // is told by GetFramesWritten.
    EndDialog(m_bCancel ? IDCANCEL : IDOK);
}

void CAVIProgress::Build()
{
    CVideoBuild build;
    build.captures = m_Captures;
    build.outputFile = m_OutputFile;
    build.nRate = m_nRate;
    build.codec = m_Codec;
    build.sound = m_Sound;
    build.nSoundRate = m_nSoundRate;
    CRunReport report;
    CRunScope scope(report);
    m_nWritten = QxBuildVideoFile(build, [this](int nFrame, int nCount) {
        // Cancel is seen between the frames.
        if (nFrame > 0)
            QxPumpWaitingMessages();
        // Returning FALSE asks the builder to stop; the flag can have been set by the pump just
        // above.
        if (m_bCancel)
            return FALSE;
        // The last index shown is nCount - 1, so a call with nFrame equal to nCount only looks for
        // Cancel. Frame 3 of 12 reads "File 3 of 12 (25 %)".
        if (nFrame < nCount) {
            CString status;
            status.Format("File %d of %d (%d %%)", nFrame, nCount, nFrame * 100 / nCount);
            SetDlgItemText(IDC_STATUS, status);
            m_Progress.SetPos(nFrame);
        }
        return TRUE;
    });
}
