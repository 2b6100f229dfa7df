/*
 * Lets the user pick a background image and its offsets, keeping the preview, the edit boxes and
 * the spin arrows in step. Commands wired in the constructor lead to the handlers; choosing or
 * clearing a file changes m_strFile, the file box and the preview together. The position handlers
 * work on the text in the boxes, and m_nLeft and m_nTop change only when the data exchange reads
 * those boxes back. The controls must exist before OnInitDialog fills the quality list and pairs
 * each spin with its edit box.
 */
#include "panels/ImagePosition.h"

#include "common/Globals.h"
#include "import/dialogs/ImportImageDlg.h"
#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"
#include "platform/ScriptEditCtrl.h"

#include <cstdlib>

namespace {

// The canvas area a new background image is centred in.
constexpr int kCanvasWidth = 638, kCanvasHeight = 406, kCanvasLeftMargin = 15;
// The browse picture: a cell of the main window's 16-pixel button strip.

} // namespace

CImagePosition::CImagePosition(const CString& path, int nLeft, int nTop, int nQuality, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strFile(path), m_nLeft(path.IsEmpty() ? 0 : nLeft),
      m_nTop(path.IsEmpty() ? 0 : nTop)
{
    m_strQuality.Format("%d", nQuality);
    MapCommand(IDC_BROWSE, &CImagePosition::OnBrowse);
    MapCommand(IDC_CLEAR, &CImagePosition::OnClear);
    // Both spins share one handler, as do both edit boxes below; the id passed in tells left from
    // top.
    for (UINT nSpin : {IDC_LEFT_SPIN, IDC_TOP_SPIN})
        AddCommandEntry(UDN_DELTAPOS, nSpin, nSpin, [this](UINT nID) { OnStepped(nID); });
    for (UINT nEdit : {IDC_LEFT, IDC_TOP})
        AddCommandEntry(EN_CHANGE, nEdit, nEdit, [this](UINT nID) { OnTyped(nID); });
}

void CImagePosition::BuildControls()
{
    SetTemplate("Background Image", 320, 72);
    AddStatic("File", IDC_STATIC, 48, 7, 44, 8);
    AddEdit(IDC_FILE, 97, 4, 140, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    CButton* pBrowse = AddButton("...", IDC_BROWSE, 238, 4, 16, 14);
    QxSetToolTip(pBrowse, "Select Image");
    // Without the strip the button keeps its "..." text.
    if (const CBitmap* pStrip = QxModelHost().SharedButtonImages(CModelHost::kSmallButtonStrip))
        pBrowse->SetImage(pStrip, CModelHost::kSmallBrowseCell, CModelHost::kSmallButtonWidth);
    AddStatic("Left position", IDC_STATIC, 48, 24, 46, 8);
    AddEdit(IDC_LEFT, 97, 21, 32, 14);
    AddStatic("pixels", IDC_STATIC, 156, 24, 30, 8);
    AddStatic("Top position", IDC_STATIC, 48, 41, 46, 8);
    AddEdit(IDC_TOP, 97, 38, 32, 14);
    AddStatic("pixels", IDC_STATIC, 156, 41, 30, 8);
    AddStatic("JPEG quality", IDC_QUALITY_LABEL, 48, 58, 46, 8);
    AddComboBox(IDC_QUALITY, 97, 55, 40, 120, CBS_DROPDOWN | WS_VSCROLL);
    // Coordinates are dialog units until MapDialogRect turns them into pixels. Each spin starts at
    // 130, just right of its edit box, which ends at 97 + 32 = 129.
    for (auto [pSpin, nID, x, y] : {std::tuple{&m_spinLeft, IDC_LEFT_SPIN, 130, 21}, {&m_spinTop, IDC_TOP_SPIN, 130, 38}}) {
        CRect rc(x, y, x + 10, y + 14);
        MapDialogRect(&rc);
        pSpin->Create(WS_CHILD | WS_VISIBLE, rc, this, nID);
    }
    AddButton("OK", IDOK, 267, 4, 50, 14);
    AddButton("Cancel", IDCANCEL, 267, 21, 50, 14);
    AddButton("Clear", IDC_CLEAR, 267, 42, 50, 14);
    // The default button is hidden and does nothing: Enter in a position
    // box does not end the dialog.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, 187, 47, 50, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
    CRect rc(3, 4, 3 + 38, 4 + 63);
    MapDialogRect(&rc);
    m_preview.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_DISABLED, rc, this, IDC_PREVIEW);
}

BOOL CImagePosition::ShowInPreview(const CString& path)
{
    // An empty path is never loaded and counts as not shown. After a failed load the preview is
    // given an empty path, so the previous image does not linger beside a file that could not be
    // read.
    const BOOL bShown = !path.IsEmpty() && m_preview.SetBitmapFile(path);
    if (!bShown)
        m_preview.SetBitmapFile(CString());
    if (m_preview.GetSafeHwnd())
        m_preview.Invalidate();
    return bShown;
}

BOOL CImagePosition::OnInitDialog()
{
    // The list is filled before the base call, whose data exchange puts m_strQuality into the
    // combo box. The box can be typed in, so a quality between the steps, such as 72, can also be
    // shown.
    if (auto* pQuality = dynamic_cast<CComboBox*>(GetDlgItem(IDC_QUALITY))) {
        for (int q = 20; q <= 95; q += 5) {
            CString text;
            text.Format("%d", q);
            pQuality->AddString(text);
        }
    }
    const BOOL bDone = CDialog::OnInitDialog();
    // The result is ignored here: a stored file that cannot be shown keeps its path and position,
    // whereas OnBrowse drops a newly chosen one.
    if (!m_strFile.IsEmpty())
        ShowInPreview(m_strFile);
    // The range is set before the position, so that a negative start such as -200 already lies
    // within it.
    m_spinLeft.SetRange(-kMostOffset, kMostOffset);
    m_spinLeft.SetBuddy(GetDlgItem(IDC_LEFT));
    m_spinLeft.SetPos(m_nLeft);
    m_spinTop.SetRange(-kMostOffset, kMostOffset);
    m_spinTop.SetBuddy(GetDlgItem(IDC_TOP));
    m_spinTop.SetPos(m_nTop);
    // The HTML5 pages take their pictures as they are.
    if (QxIsHtml5Level(QxApp().nSkillLevel)) {
        // The hidden combo box still takes part in the data exchange, so the quality given to the
        // constructor comes back unchanged after OK.
        for (UINT nID : {IDC_QUALITY_LABEL, IDC_QUALITY}) {
            if (CWnd* pItem = GetDlgItem(static_cast<int>(nID))) {
                pItem->EnableWindow(FALSE);
                pItem->ShowWindow(SW_HIDE);
            }
        }
    }
    return bDone;
}

void CImagePosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The read-only box is read back on OK, so code that changes m_strFile must change the box as
    // well, or the old path returns.
    DDX_Text(pDX, IDC_FILE, m_strFile);
    DDX_Text(pDX, IDC_LEFT, m_nLeft);
    // Each range check directly follows the exchange of its own box, because a failed check puts
    // the focus on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nLeft, -kMostOffset, kMostOffset);
    DDX_Text(pDX, IDC_TOP, m_nTop);
    DDV_MinMaxInt(pDX, m_nTop, -kMostOffset, kMostOffset);
    DDX_CBString(pDX, IDC_QUALITY, m_strQuality);
}

void CImagePosition::ShowPosition(int nLeft, int nTop)
{
    CString text;
    text.Format("%d", nLeft);
    SetDlgItemText(IDC_LEFT, text);
    text.Format("%d", nTop);
    SetDlgItemText(IDC_TOP, text);
}

void CImagePosition::OnBrowse()
{
    CImportImageDlg dialog("Import Image Graphic", TRUE, nullptr, nullptr, CImportImageDlg::kImageFlags,
                           CImportImageDlg::kImageFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Kept relative to the project where it can be.
    const CZivProject* pProject = QxGetProject();
    CString path = dialog.GetPathName();
    // An empty result means no relative form was found, and the path stays as the file dialog gave
    // it.
    if (pProject) {
        const CString relative = pProject->MakeRelativePath(path);
        if (!relative.IsEmpty())
            path = relative;
    }
    // An image that cannot be shown leaves the dialog as after Clear: the earlier file is dropped
    // too, not restored.
    if (!ShowInPreview(path)) {
        m_strFile.Empty();
        SetDlgItemText(IDC_FILE, "");
        ShowPosition(0, 0);
        return;
    }
    // The image is loaded by now, so its size can be used for centring. With the default origin
    // offset, a 200 by 100 image gets left (638 - 200) / 2 - 15 + 0 = 204 and top (406 - 100) / 2
    // + 1 = 154.
    m_strFile = path;
    SetDlgItemText(IDC_FILE, path);
    // On the middle of the canvas (divisions truncating toward zero).
    ShowPosition((kCanvasWidth - m_preview.GetImageWidth()) / 2 - kCanvasLeftMargin + m_nOriginDx,
                 (kCanvasHeight - m_preview.GetImageHeight()) / 2 + m_nOriginDy);
}

void CImagePosition::OnClear()
{
    ShowInPreview(CString());
    m_strFile.Empty();
    SetDlgItemText(IDC_FILE, "");
    ShowPosition(0, 0);
}

// Steps from the number in the edit box, not from the spin's own position: "12" with a delta of 1
// becomes "13". Text that is no number counts as 0.
void CImagePosition::OnStepped(UINT nSpin)
{
    const UINT nEdit = nSpin == IDC_LEFT_SPIN ? IDC_LEFT : IDC_TOP;
    CSpinButtonCtrl& spin = nSpin == IDC_LEFT_SPIN ? m_spinLeft : m_spinTop;
    CString text;
    GetDlgItemText(nEdit, text);
    // The sum may leave the range: OK then refuses it.
    CString sum;
    // Nine characters at most are converted, so neither the number nor the sum can overflow an
    // int.
    sum.Format("%d", std::atoi(text.Left(9)) + spin.GetLastDelta());
    SetDlgItemText(nEdit, sum);
}

// Brings the spin to the typed number, so that the arrows and the box agree on the current
// position.
void CImagePosition::OnTyped(UINT nEdit)
{
    CString text;
    GetDlgItemText(nEdit, text);
    (nEdit == IDC_LEFT ? m_spinLeft : m_spinTop).SetPos(std::atoi(text));
}
