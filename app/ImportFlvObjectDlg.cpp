/*
 * Runs the dialog that picks a video file and a size for a video object. The size lives in
 * m_nWidth and m_nHeight, which the click handlers set directly; DoDataExchange carries just the
 * radio choice and the file name. OnCommand routes the clicks: a preset copies its numbers and
 * turns the custom controls off, while the last choice turns them on and lets OnCustomSize change
 * the numbers in a second dialog. OnBrowse stores the bare file name and hands the folder to the
 * document, if there is one.
 */
#include "app/ImportFlvObjectDlg.h"

#include "app/CustomSizeDlg.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/ModelHost.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ScriptEditCtrl.h"

namespace {

// The index here is the choice number and matches kSizeIds and kPresetSizes; the sixth text has no
// preset, so its size comes from the custom dialog.
const char* const kSizeTexts[6] = {"128 x 96", "160 x 120", "176 x 144", "320 x 240", "352 x 288", "Other..."};
constexpr int kPresetSizes[5][2] = {{128, 96}, {160, 120}, {176, 144}, {320, 240}, {352, 288}};
constexpr const char* kVideoFilter =
    "All Formats|*.flv;*.mp4;*.m4v;*.mov;*.3gp|FLV (Flash Video)|*.flv|MPEG-4|*.mp4;*.m4v|QuickTime Movie|*.mov|"
    "3GP|*.3gp||";
constexpr const char* kCodecNote =
    "If this video doesn't display in the Flash player, it is probably because it's video format is not H.264 "
    "(the only codec supported by the Flash player). There are applications which can convert movies to "
    "different formats, e.g. AVS Video Converter. The minimum version of the Flash player to support H.264 "
    "encoded movies is 9.0.115.0.";
// The browse and help pictures: cells of the main window's 16-pixel button
// strip.
constexpr UINT kHelpPage = 917;   // "Context Help\importflv.htm"

} // namespace

CImportFlvObjectDlg::CImportFlvObjectDlg(CWnd* pParent, CZivDoc* pDoc) : CDialog(IDD, pParent), m_pDoc(pDoc)
{
}

void CImportFlvObjectDlg::BuildControls()
{
    SetTemplate("Import Video as an Object", 230, 150);
    AddStatic("Video file", IDC_STATIC, 7, 9, 40, 8);
    AddEdit(IDC_VIDEO_FILE, 50, 7, 140, 14);
    CButton* pBrowse = AddButton("...", IDC_BROWSE, 194, 7, 16, 14);
    CButton* pHelp = AddButton("help", IDC_HELP_BUTTON, 212, 7, 14, 14);
    QxSetToolTip(pBrowse, "Select File");
    QxSetToolTip(pHelp, "Help");
    if (const CBitmap* pStrip = QxModelHost().SharedButtonImages(CModelHost::kSmallButtonStrip)) {
        pBrowse->SetImage(pStrip, CModelHost::kSmallBrowseCell, CModelHost::kSmallButtonWidth);
        pHelp->SetImage(pStrip, CModelHost::kSmallHelpCell, CModelHost::kSmallButtonWidth);
    }
    AddButton("Movie Size (Pixels)", IDC_STATIC, 7, 28, 216, 92, BS_GROUPBOX);
    // The radio buttons are created in choice order, and WS_GROUP on the first one marks where the
    // group starts. The rows are 12 units apart, which puts the last at 100, beside the custom
    // size box at 98.
    for (int i = 0; i < 6; ++i)
        AddButton(kSizeTexts[i], kSizeIds[i], 15, 40 + i * 12, 80, 10,
                  i == 0 ? (BS_AUTORADIOBUTTON | WS_GROUP) : BS_AUTORADIOBUTTON);
    AddEdit(IDC_SIZE_TEXT, 100, 98, 80, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_CUSTOM_SIZE, 184, 98, 16, 14);
    AddButton("OK", IDOK, 118, 128, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 173, 128, 50, 14);
}

void CImportFlvObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Radio stores the position of the checked button within the group, counted from 0, so it
    // needs the id of the first button. The starting choice 3 checks "320 x 240", the size the
    // width and height start with.
    DDX_Radio(pDX, kSizeIds[0], m_nSizeChoice);
    DDX_Text(pDX, IDC_VIDEO_FILE, m_strVideoFile);
}

BOOL CImportFlvObjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Clicks handled here return TRUE and do not reach the base class; the OK and Cancel buttons
    // and other notifications go on to CDialog.
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int i = 0; i < 5; ++i) {
            if (nID == kSizeIds[i]) {
                OnPresetSize(i);
                return TRUE;
            }
        }
        switch (nID) {
        case kSizeIds[5]: OnOtherSize(); return TRUE;
        case IDC_CUSTOM_SIZE: OnCustomSize(); return TRUE;
        case IDC_BROWSE: OnBrowse(); return TRUE;
        case IDC_HELP_BUTTON: {
            CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
            help.DoModal();
            return TRUE;
        }
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The choice must be 0 to 4, because kPresetSizes has five rows.
void CImportFlvObjectDlg::OnPresetSize(int choice)
{
    m_nSizeChoice = choice;
    m_nWidth = kPresetSizes[choice][0];
    m_nHeight = kPresetSizes[choice][1];
    SetDlgItemText(IDC_SIZE_TEXT, "");
    if (CWnd* p = GetDlgItem(IDC_SIZE_TEXT))
        p->EnableWindow(FALSE);
    if (CWnd* p = GetDlgItem(IDC_CUSTOM_SIZE))
        p->EnableWindow(FALSE);
}

// The width and height are kept, so the custom size starts from the last one chosen: after the
// preset 176 x 144 the box shows "176 x 144".
void CImportFlvObjectDlg::OnOtherSize()
{
    m_nSizeChoice = 5;
    if (CWnd* p = GetDlgItem(IDC_SIZE_TEXT))
        p->EnableWindow(TRUE);
    if (CWnd* p = GetDlgItem(IDC_CUSTOM_SIZE))
        p->EnableWindow(TRUE);
    ShowCustomSize();
}

void CImportFlvObjectDlg::ShowCustomSize()
{
    CString text;
    text.Format("%d x %d", m_nWidth, m_nHeight);
    SetDlgItemText(IDC_SIZE_TEXT, text);
}

void CImportFlvObjectDlg::OnCustomSize()
{
    CCustomSize size(m_nWidth, m_nHeight, this);
    if (size.DoModal() != IDOK)
        return;
    m_nWidth = size.m_nWidth;
    m_nHeight = size.m_nHeight;
    ShowCustomSize();
}

void CImportFlvObjectDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kVideoFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind('/');
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = slash > 0 ? path.Left(slash) : CString();
    CString ext = dialog.GetFileExt();
    ext.TrimRight();
    ext.MakeLower();
    if (ext != "flv" && ext != "mp4" && ext != "m4v" && ext != "mov" && ext != "3gp")
        return;
    if (ext == "mp4" || ext == "mov" || ext == "3gp")
        AfxMessageBox(kCodecNote, MB_OK);
    // For "/clips/a.mp4" the slash is at 6 and the name is "a.mp4"; without a slash ReverseFind
    // gives -1 and the whole path is kept.
    m_strVideoFile = path.Mid(slash + 1);
    SetDlgItemText(IDC_VIDEO_FILE, m_strVideoFile);
}
