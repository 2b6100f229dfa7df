#include "app/Import3DDlg.h"

#include "platform/FileDialog.h"

namespace {

constexpr const char* kModelFilter =
    "3D Models|*.3ds;*.ase;*.obj;*.md2|3DS|*.3ds|ASE (ASCII Scene Export)|*.ase|OBJ|*.obj|MD2|*.md2||";
constexpr const char* kTextureFilter = "Images|*.png;*.jpg;*.gif;*.bmp|PNG|*.png|JPG (JPEG)|*.jpg||";

} // namespace

CImport3DDlg::CImport3DDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_MODEL_BROWSE, [this] { Browse(IDC_MODEL_FILE, kModelFilter); });
    MapCommand(IDC_TEXTURE_BROWSE, [this] { Browse(IDC_TEXTURE_FILE, kTextureFilter); });
}

void CImport3DDlg::BuildControls()
{
    SetTemplate("Import 3D Model as an Object", 250, 104);
    AddStatic("Model File", IDC_STATIC, 7, 9, 70, 8);
    AddEdit(IDC_MODEL_FILE, 80, 7, 140, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("...", IDC_MODEL_BROWSE, 224, 7, 18, 14);
    AddStatic("Texture File (optional)", IDC_STATIC, 7, 29, 70, 8);
    AddEdit(IDC_TEXTURE_FILE, 80, 27, 140, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("...", IDC_TEXTURE_BROWSE, 224, 27, 18, 14);
    AddStatic("Width", IDC_STATIC, 7, 51, 40, 8);
    AddEdit(IDC_WIDTH, 80, 49, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 7, 69, 40, 8);
    AddEdit(IDC_HEIGHT, 80, 67, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("OK", IDOK, 138, 84, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 192, 84, 50, 14);
}

void CImport3DDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MODEL_FILE, m_strModelFile);
    DDX_Text(pDX, IDC_TEXTURE_FILE, m_strTextureFile);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, kMinSize, kMaxSize);
}

void CImport3DDlg::Browse(UINT nEdit, const char* pszFilter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, pszFilter, this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(static_cast<int>(nEdit), dialog.GetPathName());
}
