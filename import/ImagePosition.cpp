#include "import/ImagePosition.h"

#include "model/ZivProject.h"
#include "platform/FileDialog.h"

#include <algorithm>

CImagePosition::CImagePosition(const CString& path, int nLeft, int nTop, int nQuality, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strFile(path), m_nLeft(nLeft), m_nTop(nTop)
{
    m_strQuality.Format("%d", nQuality);
    MapCommand(IDC_BROWSE, &CImagePosition::OnBrowse);
    MapCommand(IDC_CLEAR, &CImagePosition::OnClear);
}

void CImagePosition::BuildControls()
{
    SetTemplate("Background Image", 260, 112);
    AddStatic("File", IDC_STATIC, 7, 9, 40, 8);
    AddEdit(IDC_FILE, 52, 7, 178, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 234, 7, 19, 14);
    AddStatic("Left position", IDC_STATIC, 7, 30, 44, 8);
    AddEdit(IDC_LEFT, 52, 28, 40, 14);
    AddStatic("pixels", IDC_STATIC, 96, 30, 30, 8);
    AddStatic("Top position", IDC_STATIC, 7, 49, 44, 8);
    AddEdit(IDC_TOP, 52, 47, 40, 14);
    AddStatic("pixels", IDC_STATIC, 96, 49, 30, 8);
    AddStatic("JPEG quality", IDC_STATIC, 7, 68, 44, 8);
    AddComboBox(IDC_QUALITY, 52, 66, 40, 120, CBS_DROPDOWN | WS_VSCROLL);
    AddButton("Clear", IDC_CLEAR, 7, 91, 50, 14);
    AddButton("OK", IDOK, 148, 91, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 203, 91, 50, 14);
}

BOOL CImagePosition::OnInitDialog()
{
    if (auto* pQuality = dynamic_cast<CComboBox*>(GetDlgItem(IDC_QUALITY))) {
        for (int q = 20; q <= 95; q += 5) {
            CString text;
            text.Format("%d", q);
            pQuality->AddString(text);
        }
    }
    return CDialog::OnInitDialog();
}

void CImagePosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILE, m_strFile);
    DDX_Text(pDX, IDC_LEFT, m_nLeft);
    DDX_Text(pDX, IDC_TOP, m_nTop);
    DDX_CBString(pDX, IDC_QUALITY, m_strQuality);
}

void CImagePosition::OnBrowse()
{
    CFileDialog dialog(TRUE, "jpg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Image Files (*.bmp;*.jpg;*.png;*.gif;*.tif;*.pcx)|*.bmp;*.jpg;*.png;*.gif;*.tif;*.pcx|"
                       "All Files (*.*)|*.*||",
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    // Kept relative to the project where it can be.
    CString path = dialog.GetPathName();
    if (const CZivProject* pProject = QxGetProject())
        path = pProject->MakeRelativePath(path);
    if (CWnd* pFile = GetDlgItem(IDC_FILE))
        pFile->SetWindowText(path);
}

void CImagePosition::OnClear()
{
    if (CWnd* pFile = GetDlgItem(IDC_FILE))
        pFile->SetWindowText("");
}
