/*
 * Puts windows around the ImageMagick export: one collects the converter's folder, delay and loop
 * count, one shows a run's progress, and one tells how to install the package. The options dialog
 * keeps its folder in the user's settings, where the next opening finds it. QxRunImageMagick takes
 * plain values, builds the run and drives it through the modal progress window. The run reports
 * back to that window by callbacks, so it must not outlive the window while it is still working.
 */
#include "media/dialogs/GifExportDlgs.h"

#include "common/PathDialog.h"
#include "common/RunReport.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/SystemPath.h"

#include <algorithm>

namespace {

constexpr const char* kGifSettingsKey = "Software\\Quillaxon";
constexpr int kGifLoopChoices = 10;

} // namespace

BOOL QxRunImageMagick(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures)
{
    CRunReport report;
    // The order of these locals matters: the run is given the report and the progress window keeps
    // a reference to the run, so each is destroyed before what it uses.
    CGifExportRun run(folder, nDelayMs, nLoops, captures, report);
    // A run that can't start ends here, before a progress window appears.
    if (!run.CanRun())
        return FALSE;
    CGifProgress progress(run);
    progress.DoModal();
    // The answer comes from the run itself, so the way the window was closed does not matter.
    return run.AllMade();
}

// ---------------------------------------------------------------------------
// CGifProgress

IMPLEMENT_DYNAMIC(CGifProgress, CDialog)

CGifProgress::CGifProgress(CGifExportRun& run, CWnd* pParent) : CDialog(IDD, pParent), m_run(run) {}

void CGifProgress::BuildControls()
{
    SetTemplate("Making Animated GIF...", 240, 62);
    AddStatic("", IDC_STATUS, 7, 7, 226, 8);
    // The numbers are dialog units, and Create wants pixels, hence the conversion. The template
    // item below repeats the same place in dialog units: 7, 20, 226 wide, 10 high.
    CRect rc(7, 20, 7 + 226, 20 + 10);
    MapDialogRect(&rc);
    m_Progress.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PROGRESS);
    AddTemplateItem(IDC_PROGRESS, 7, 20, 226, 10);
    AddButton("Cancel", IDCANCEL, 95, 40, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CGifProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SetRange32(0, static_cast<int>(m_run.Steps().size()));
    // Started after the base call and SetRange32, so that the status text and the bar are ready
    // when the first step is reported. Both callbacks hold this dialog; the second closes it when
    // the run ends.
    m_run.Start([this](int nStep) { ShowStep(nStep); },
                [this](BOOL bAllMade) { EndDialog(bAllMade ? IDOK : IDCANCEL); });
    return TRUE;
}

void CGifProgress::ShowStep(int nStep)
{
    const CString& file = m_run.Steps()[static_cast<size_t>(nStep)].file;
    CString status;
    // The part after the last slash of either kind. With no slash both searches give -1, and
    // Mid(0) keeps the whole name.
    const CString name = file.Mid(std::max(file.ReverseFind('/'), file.ReverseFind('\\')) + 1);
    status.Format("Making %s (%d of %d)", name.GetString(), nStep + 1, static_cast<int>(m_run.Steps().size()));
    SetDlgItemText(IDC_STATUS, status);
    // nStep counts from 0, so the bar shows the steps already finished: with two steps, the second
    // reads "(2 of 2)" and stands at 1.
    m_Progress.SetPos(nStep);
}

// The run is stopped before the base class closes the window, because its callbacks still point at
// this dialog.
void CGifProgress::OnCancel()
{
    m_run.Cancel();
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------
// CGifExportOptions

IMPLEMENT_DYNAMIC(CGifExportOptions, CDialog)

CGifExportOptions::CGifExportOptions(int nDefaultDelay, CWnd* pParent) : CDialog(IDD, pParent), m_nDelay(nDefaultDelay)
{
    MapCommand(IDC_BROWSE, &CGifExportOptions::OnBrowse);
}

void CGifExportOptions::BuildControls()
{
    SetTemplate("Options for GIF Export", 369, 135);
    AddButton("Locate ImageMagick folder (the folder that holds convert, e.g., /usr/bin)", IDC_STATIC, 7, 4, 355, 30,
              BS_GROUPBOX);
    AddStatic("ImageMagick folder", IDC_STATIC, 14, 17, 84, 8);
    AddEdit(IDC_FOLDER, 100, 15, 202, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Browse...", IDC_BROWSE, 306, 14, 50, 14);
    AddButton("Animated GIF Options", IDC_STATIC, 7, 38, 355, 46, BS_GROUPBOX);
    AddStatic("Delay between images", IDC_STATIC, 14, 51, 84, 8);
    AddEdit(IDC_DELAY, 100, 49, 40, 12);
    AddStatic("in milliseconds (default value corresponds to movie fps)", IDC_STATIC, 144, 51, 214, 8);
    AddStatic("Loops", IDC_STATIC, 14, 68, 84, 8);
    AddComboBox(IDC_LOOPS, 100, 66, 60, 120);
    AddStatic("After ImageMagick completes (a window shows its progress and can cancel it), two gif files "
              "using different ImageMagick optimization settings will be found in the same folder as the png "
              "screen captures.",
              IDC_STATIC, 7, 90, 355, 18);
    AddButton("Run ImageMagick", IDOK, 240, 114, 66, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 310, 114, 52, 14);
}

BOOL CGifExportOptions::OnInitDialog()
{
    CString folder;
    // The folder and the list entries must be in place before the base OnInitDialog, whose data
    // exchange fills the controls from the members. A selection made in an empty combo box would
    // be lost.
    if (Settings::ReadString(HKEY_CURRENT_USER, kGifSettingsKey, kFolderValue, folder))
        m_ImageMagickFolder = folder;
    if (auto* pLoops = static_cast<CComboBox*>(GetDlgItem(IDC_LOOPS))) {
        // "infinite" takes index 0, so each number stands at the index equal to itself: "3" is
        // entry 3. The index can then serve as the loop count without a table.
        pLoops->AddString("infinite");
        for (int n = 1; n <= kGifLoopChoices; ++n) {
            CString text;
            text.Format("%d", n);
            pLoops->AddString(text);
        }
    }
    return CDialog::OnInitDialog();
}

void CGifExportOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOLDER, m_ImageMagickFolder);
    DDX_Text(pDX, IDC_DELAY, m_nDelay);
    // Each range check stands right after the exchange of its own control, since a failed check
    // returns the focus to the control exchanged last. A delay of 4 is refused, 5 is accepted.
    DDV_MinMaxInt(pDX, m_nDelay, 5, 10000);
    DDX_CBIndex(pDX, IDC_LOOPS, m_nLoopIndex);
    // A combo box with nothing selected gives -1, which the lower bound refuses.
    DDV_MinMaxInt(pDX, m_nLoopIndex, 0, kGifLoopChoices);
}

void CGifExportOptions::OnBrowse()
{
    CPathDialog chooser("Select Folder", nullptr, nullptr, nullptr);
    if (chooser.DoModal() == IDOK) {
        m_ImageMagickFolder = chooser.GetPathName();
        // A folder counts only if the converter is found in it. Otherwise the member is emptied,
        // and so are the edit and the stored setting below, so the next opening starts without a
        // folder.
        if (!SystemPath::TargetIsFile(QxGifConverterOf(m_ImageMagickFolder))) {
            AfxMessageBox("convert isn't in the folder you selected -- select another.", MB_OK);
            m_ImageMagickFolder.Empty();
        }
        SetDlgItemText(IDC_FOLDER, m_ImageMagickFolder);
    }
    // Kept whether or not a folder was picked.
    Settings::WriteString(HKEY_CURRENT_USER, kGifSettingsKey, kFolderValue, m_ImageMagickFolder);
}

// ---------------------------------------------------------------------------
// CDownloadImageMagick

IMPLEMENT_DYNAMIC(CDownloadImageMagick, CDialog)

CDownloadImageMagick::CDownloadImageMagick(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDownloadImageMagick::BuildControls()
{
    SetTemplate("Install ImageMagick", 390, 109);
    AddButton("Get ImageMagick", IDC_STATIC, 7, 4, 376, 46, BS_GROUPBOX);
    AddStatic(kDownloadPage, IDC_LINK, 14, 16, 360, 8);
    AddStatic("Most Linux systems offer ImageMagick as a package: on Debian or Ubuntu install it with "
              "\"sudo apt install imagemagick\", on Fedora with \"sudo dnf install ImageMagick\".",
              IDC_STATIC, 14, 28, 362, 18);
    AddButton("Use ImageMagick", IDC_STATIC, 7, 54, 376, 30, BS_GROUPBOX);
    AddStatic("The package puts its convert command in /usr/bin: choose that folder as ImageMagick's folder in "
              "the animated GIF options.",
              IDC_STATIC, 14, 64, 362, 16);
    AddButton("Close", IDCANCEL, 333, 88, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CDownloadImageMagick::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The link control exists once the base OnInitDialog has run; it is attached to the member
    // first and given its address after that.
    m_Link.SubclassDlgItem(IDC_LINK, this);
    m_Link.SetURL(kDownloadPage);
    return TRUE;
}
