#include "media/VideoExportDlgs.h"

#include "common/FolderDialog.h"
#include "platform/FolderBrowser.h"
#include "platform/ImageFileQueue.h"
#include "platform/ImagePixels.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"

#include <utility>

// ---------------------------------------------------------------------------
// CExportAVI

IMPLEMENT_DYNAMIC(CExportAVI, CDialog)

namespace {
const char* const kCorrections[] = {"+50%", "+40%", "+30%", "+20%", "+10%", "0%",
                                    "-10%", "-20%", "-30%", "-40%", "-50%"};
constexpr int kCorrectionCount = static_cast<int>(sizeof kCorrections / sizeof kCorrections[0]);
} // namespace

CExportAVI::CExportAVI(float fMovieDuration, CWnd* pParent, UINT nTemplate)
    : CDialog(nTemplate, pParent), m_fMovieDuration(fMovieDuration)
{
    MapCommand(IDC_BROWSE, &CExportAVI::OnBrowse);
}

int CExportAVI::CorrectedRate(int nRate, int nCorrectionIndex)
{
    // The correction is kept as a 32-bit float, so "-10%" of 10 is 8, not 9.
    const float correction = static_cast<float>(5 - nCorrectionIndex) * 0.1f;
    const int rate = static_cast<int>((static_cast<double>(correction) + 1.0) * nRate);
    return rate < 1 ? 1 : rate;
}

void CExportAVI::BuildControls()
{
    const BOOL bGif = m_nIDTemplate == IDD_GIF;
    SetTemplate(bGif ? "Animated GIF Export Screen Capture Options" : "AVI Export Screen Capture Options", 301,
                bGif ? 88 : 120);
    AddButton("Options for capturing movie as frames", IDC_STATIC, 7, 4, 287, 28, BS_GROUPBOX);
    AddStatic("Duration of movie, sec.", IDC_STATIC, 14, 16, 90, 8);
    AddEdit(IDC_DURATION, 108, 14, 50, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Folder to save captures", IDC_STATIC, 7, 36, 287, 28, BS_GROUPBOX);
    AddStatic("Folder", IDC_STATIC, 14, 48, 24, 8);
    AddEdit(IDC_FOLDER, 42, 46, 226, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 272, 46, 16, 12);
    const int buttons = bGif ? 68 : 100;
    if (!bGif) {
        AddButton("Frame rate correction for AVI movie", IDC_STATIC, 7, 68, 180, 28, BS_GROUPBOX);
        AddStatic("Correction (%)", IDC_STATIC, 14, 80, 60, 8);
        AddComboBox(IDC_CORRECTION, 78, 78, 50, 120);
    }
    AddButton("Proceed", IDOK, 190, buttons, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, buttons, 50, 14);
}

BOOL CExportAVI::OnInitDialog()
{
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_CORRECTION)))
        for (const char* text : kCorrections)
            pList->AddString(text);
    return CDialog::OnInitDialog();
}

void CExportAVI::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DURATION, m_fMovieDuration);
    DDX_Text(pDX, IDC_FOLDER, m_Folder);
    if (GetDlgItem(IDC_CORRECTION)) {
        DDX_CBIndex(pDX, IDC_CORRECTION, m_nCorrectionIndex);
        DDV_MinMaxInt(pDX, m_nCorrectionIndex, 0, kCorrectionCount - 1);
    }
}

void CExportAVI::OnBrowse()
{
    CFolderDialog folders("", "", this, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    if (folders.DoModal() != IDOK)
        return;
    CString folder = folders.GetFolderPath();
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    m_Folder = folder;
    SetDlgItemText(IDC_FOLDER, m_Folder);
}

void CExportAVI::OnOK()
{
    CString folder;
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
    if (m_nTimerId && GetSafeHwnd())
        KillTimer(m_nTimerId);
}

void CAVIProgress::BuildControls()
{
    SetTemplate("Building AVI...", 186, 62);
    AddStatic("", IDC_STATUS, 7, 7, 172, 8);
    CRect rc(7, 20, 7 + 172, 20 + 10);
    MapDialogRect(&rc);
    m_Progress.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PROGRESS);
    AddTemplateItem(IDC_PROGRESS, 7, 20, 172, 10);
    AddButton("Cancel", IDCANCEL, 68, 40, 50, 14);
}

BOOL CAVIProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SetRange32(0, static_cast<int>(m_Captures.size()));
    m_nTimerId = SetTimer(kBuildTimer, 50, nullptr);
    if (!m_nTimerId)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
    return TRUE;
}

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
    KillTimer(m_nTimerId);
    m_nTimerId = 0;
    m_bBuilding = 1;
    Build();
    m_bBuilding = 0;
    EndDialog(m_bCancel ? IDCANCEL : IDOK);
}

void CAVIProgress::Build()
{
    const int count = static_cast<int>(m_Captures.size());
    CAviWriter writer;
    BOOL bOpen = FALSE;
    // The captures are read ahead while the frames are written.
    CImageFileQueue captures(m_Captures);
    ImageFilePixels image;
    for (int i = 0; i < count && !m_bCancel; ++i) {
        CString status;
        status.Format("File %d of %d (%d %%)", i, count, i * 100 / count);
        SetDlgItemText(IDC_STATUS, status);
        m_Progress.SetPos(i);
        if (!captures.Next(image)) {
            CString text;
            text.Format("Could not read the capture \"%s\".", m_Captures[static_cast<size_t>(i)].GetString());
            AfxMessageBox(text, MB_OK);
            break;
        }
        if (!bOpen) {
            if (!writer.Open(m_OutputFile, m_nRate, image.width, image.height, m_Codec)) {
                AfxMessageBox(writer.GetError(), MB_OK);
                return;
            }
            bOpen = TRUE;
        }
        if (!writer.AddFrame(image)) {
            AfxMessageBox(writer.GetError(), MB_OK);
            break;
        }
        // Cancel is seen between the frames.
        QxPumpWaitingMessages();
    }
    if (!bOpen)
        return;
    if (m_bCancel) {
        writer.Abandon();
        return;
    }
    const int frames = writer.GetFrameCount();
    if (frames == 0 || !writer.Close()) {
        if (!writer.GetError().IsEmpty() && frames > 0)
            AfxMessageBox(writer.GetError(), MB_OK);
        writer.Abandon();
        return;
    }
    m_nWritten = frames;
}
