#include "media/GifExport.h"

#include "common/PathDialog.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/SafeFile.h"
#include "platform/Settings.h"
#include "platform/SystemPath.h"

#include <algorithm>

namespace {

constexpr const char* kGifSettingsKey = "Software\\Quillaxon";
constexpr int kGifLoopChoices = 10;

CString GifJoinPath(const CString& folder, const char* name)
{
    if (folder.IsEmpty() || folder.Right(1) == "/" || folder.Right(1) == "\\")
        return folder + name;
    return folder + "/" + name;
}

CString GifConverterOf(const CString& folder)
{
    return GifJoinPath(folder, "convert");
}

} // namespace

std::vector<CString> QxGifConvertArguments(const CString& optimisation, int nDelayMs, int nLoops,
                                           const std::vector<CString>& captures, const CString& gifFile)
{
    CString delay, loops;
    delay.Format("%dx100", nDelayMs / 10);
    loops.Format("%d", nLoops);
    std::vector<CString> arguments = {"-layers", optimisation, "-delay", delay};
    arguments.insert(arguments.end(), captures.begin(), captures.end());
    arguments.insert(arguments.end(), {"-loop", loops, gifFile});
    return arguments;
}

CString QxGifOutputFolder(const std::vector<CString>& captures)
{
    if (captures.empty())
        return CString();
    const CString& first = captures.front();
    const int slash = std::max(first.ReverseFind('/'), first.ReverseFind('\\'));
    return slash < 0 ? CString() : first.Left(slash);
}

BOOL QxRunImageMagick(const CString& folder, int nDelayMs, int nLoops, const std::vector<CString>& captures)
{
    if (captures.empty())
        return FALSE;
    // Never a converter that the search path happens to find.
    if (folder.IsEmpty()) {
        AfxMessageBox("Choose the folder of ImageMagick, the one that holds convert.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const CString program = GifConverterOf(folder);
    const CString output = QxGifOutputFolder(captures);
    static const struct
    {
        const char* optimisation;
        const char* file;
    } kRuns[] = {{"Optimize", "animate_using_optimize.gif"}, {"OptimizePlus", "animate_using_optimizeplus.gif"}};
    std::vector<CGifProgress::Run> runs;
    for (const auto& run : kRuns) {
        const CString gif = GifJoinPath(output, run.file);
        runs.push_back({QxGifConvertArguments(run.optimisation, nDelayMs, nLoops, captures, gif), gif});
    }
    CGifProgress progress(program, std::move(runs));
    progress.DoModal();
    return progress.AllMade();
}

// ---------------------------------------------------------------------------
// CGifProgress

IMPLEMENT_DYNAMIC(CGifProgress, CDialog)

CGifProgress::CGifProgress(const CString& program, std::vector<Run> runs, CWnd* pParent)
    : CDialog(IDD, pParent), m_Program(program), m_Runs(std::move(runs))
{
}

void CGifProgress::BuildControls()
{
    SetTemplate("Making Animated GIF...", 240, 62);
    AddStatic("", IDC_STATUS, 7, 7, 226, 8);
    CRect rc(7, 20, 7 + 226, 20 + 10);
    MapDialogRect(&rc);
    m_Progress.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PROGRESS);
    AddTemplateItem(IDC_PROGRESS, 7, 20, 226, 10);
    AddButton("Cancel", IDCANCEL, 95, 40, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CGifProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SetRange32(0, static_cast<int>(m_Runs.size()));
    StartNext();
    return TRUE;
}

void CGifProgress::StartNext()
{
    if (m_nMade >= static_cast<int>(m_Runs.size())) {
        EndDialog(IDOK);
        return;
    }
    const Run& run = m_Runs[static_cast<size_t>(m_nMade)];
    CString status;
    const CString name = run.file.Mid(std::max(run.file.ReverseFind('/'), run.file.ReverseFind('\\')) + 1);
    status.Format("Making %s (%d of %d)", name.GetString(), m_nMade + 1, static_cast<int>(m_Runs.size()));
    SetDlgItemText(IDC_STATUS, status);
    m_Progress.SetPos(m_nMade);
    CString error;
    const CString folder = QxGifOutputFolder({run.file});
    if (!m_Process.Start(m_Program, run.arguments, folder, [this](int nExitCode) { Ended(nExitCode); }, &error)) {
        CString text;
        text.Format("Unable to start \"%s\": %s", m_Program.GetString(), error.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
    }
}

void CGifProgress::Ended(int nExitCode)
{
    const Run& run = m_Runs[static_cast<size_t>(m_nMade)];
    if (nExitCode != 0) {
        SafeFile::Remove(run.file);
        CString text;
        text.Format("ImageMagick could not make \"%s\" (exit code %d).", run.file.GetString(), nExitCode);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return;
    }
    ++m_nMade;
    StartNext();
}

void CGifProgress::OnCancel()
{
    // The file the converter was writing is not a whole GIF.
    if (m_Process.IsRunning()) {
        m_Process.Cancel();
        if (m_nMade < static_cast<int>(m_Runs.size()))
            SafeFile::Remove(m_Runs[static_cast<size_t>(m_nMade)].file);
    }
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
    if (Settings::ReadString(HKEY_CURRENT_USER, kGifSettingsKey, kFolderValue, folder))
        m_ImageMagickFolder = folder;
    if (auto* pLoops = static_cast<CComboBox*>(GetDlgItem(IDC_LOOPS))) {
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
    DDV_MinMaxInt(pDX, m_nDelay, 5, 10000);
    DDX_CBIndex(pDX, IDC_LOOPS, m_nLoopIndex);
    DDV_MinMaxInt(pDX, m_nLoopIndex, 0, kGifLoopChoices);
}

void CGifExportOptions::OnBrowse()
{
    CPathDialog chooser("Select Folder", nullptr, nullptr, nullptr);
    if (chooser.DoModal() == IDOK) {
        m_ImageMagickFolder = chooser.GetPathName();
        if (!SystemPath::TargetIsFile(GifConverterOf(m_ImageMagickFolder))) {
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
    m_Link.SubclassDlgItem(IDC_LINK, this);
    m_Link.SetURL(kDownloadPage);
    return TRUE;
}
