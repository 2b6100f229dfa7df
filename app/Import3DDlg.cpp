/*
 * Runs the dialog that collects a 3D model file, an optional texture file and a display size,
 * which the caller reads from the public members after OK. BuildControls lays out the controls,
 * the command map set up in the constructor sends the two browse buttons to their handlers, and
 * DoDataExchange moves text between controls and members. A browse handler checks the extension,
 * shortens the path through Stored and writes member and control together. OnOK pulls the typed
 * values in before it tests them, so the members are current when the dialog ends.
 */
#include "app/Import3DDlg.h"

#include "app/ZivDoc.h"
#include "import/dialogs/ImportImageDlg.h"
#include "model/ModelHost.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

// The browse picture: a cell of the main window's 16-pixel button strip.

constexpr const char* kModelFilter = "All Formats|*.3ds;*.ase;*.md2;*.obj|3DS (3D Studio Max)|*.3ds|ASE (ASCII Scene "
                                     "Export)|*.ase|MD2 (Quake II)|*.md2|OBJ (Object 3D Wavefront)|*.obj||";
constexpr const char* kTextureFilter = "All Formats|*.gif;*.jpg;*.png|GIF (Graphics Interchange Format)|*.gif|JPG "
                                       "(JPEG)|*.jpg|PNG (Portable Network Graphics)|*.png||";

// The extension without its dot, trailing blanks dropped, in lower case.
CString ExtensionOf(const CFileDialog& dialog)
{
    CString ext = dialog.GetFileExt();
    ext.TrimRight();
    // Callers compare the result with lower-case literals, so MODEL.OBJ has to come out as "obj"
    // to be accepted.
    ext.MakeLower();
    return ext;
}

} // namespace

CImport3DDlg::CImport3DDlg(CWnd* pParent, CZivDoc* pDoc) : CDialog(IDD, pParent), m_pDoc(pDoc)
{
    MapCommand(IDC_MODEL_BROWSE, &CImport3DDlg::OnBrowseModel);
    MapCommand(IDC_TEXTURE_BROWSE, &CImport3DDlg::OnBrowseTexture);
}

void CImport3DDlg::BuildControls()
{
    SetTemplate("Import 3D Model as an Object", 250, 164);
    AddButton("Model File", IDC_STATIC, 7, 4, 236, 30, BS_GROUPBOX);
    AddStatic("File", IDC_STATIC, 14, 17, 20, 8);
    AddEdit(IDC_MODEL_FILE, 38, 15, 180, 14, ES_AUTOHSCROLL | WS_BORDER);
    CButton* pModelBrowse = AddButton("...", IDC_MODEL_BROWSE, 220, 15, 18, 14);
    AddButton("Texture File (optional)", IDC_STATIC, 7, 38, 236, 50, BS_GROUPBOX);
    AddStatic("File", IDC_STATIC, 14, 51, 20, 8);
    AddEdit(IDC_TEXTURE_FILE, 38, 49, 180, 14, ES_AUTOHSCROLL | WS_BORDER);
    CButton* pTextureBrowse = AddButton("...", IDC_TEXTURE_BROWSE, 220, 49, 18, 14);
    AddStatic("A class will be added to the bitmap symbol library associated with this texture file if there is one.",
              IDC_STATIC, 14, 67, 224, 18);
    AddButton("Size (approximate is fine)", IDC_STATIC, 7, 92, 236, 48, BS_GROUPBOX);
    AddStatic("Width", IDC_STATIC, 14, 106, 30, 8);
    AddEdit(IDC_WIDTH, 50, 104, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 14, 123, 30, 8);
    AddEdit(IDC_HEIGHT, 50, 121, 40, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("OK", IDOK, 138, 145, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 192, 145, 50, 14);
    if (const CBitmap* pStrip = QxModelHost().SharedButtonImages(CModelHost::kSmallButtonStrip))
        for (CButton* pBrowse : {pModelBrowse, pTextureBrowse})
            pBrowse->SetImage(pStrip, CModelHost::kSmallBrowseCell, CModelHost::kSmallButtonWidth);
}

void CImport3DDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MODEL_FILE, m_strModelFile);
    DDX_Text(pDX, IDC_TEXTURE_FILE, m_strTextureFile);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    // Each range check directly follows the transfer of its own field, since a failed check
    // returns the focus to the control handled last.
    DDV_MinMaxInt(pDX, m_nWidth, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, kMinSize, kMaxSize);
}

// With no document, or when MakeRelativePath returns an empty text, the full path stands
// unchanged.
CString CImport3DDlg::Stored(const CString& path) const
{
    const CString relative = m_pDoc ? m_pDoc->MakeRelativePath(path) : CString();
    return relative.IsEmpty() ? path : relative;
}

void CImport3DDlg::OnBrowseModel()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kModelFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString ext = ExtensionOf(dialog);
    // The filter does not bind the user, who can type another file name, so the extension is
    // tested before a member or the document changes.
    if (ext != "3ds" && ext != "ase" && ext != "obj" && ext != "md2") {
        AfxMessageBox("Not a supported 3D format", MB_OK);
        return;
    }
    const CString path = dialog.GetPathName();
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = CFileDialog::FolderOf(path);
    m_strModelFile = Stored(path);
    // This one control is set directly; a full UpdateData(FALSE) would also put the old members
    // back over a width, height or texture name typed but not yet read.
    SetDlgItemText(static_cast<int>(IDC_MODEL_FILE), m_strModelFile);
}

void CImport3DDlg::OnBrowseTexture()
{
    CImportImageDlg dialog("Import Image Graphic", TRUE, nullptr, nullptr, CImportImageDlg::kImageFlags,
                           kTextureFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString ext = ExtensionOf(dialog);
    if (ext != "jpg" && ext != "png" && ext != "gif") {
        AfxMessageBox("Not a supported image format", MB_OK);
        return;
    }
    m_strTextureFile = Stored(dialog.GetPathName());
    SetDlgItemText(static_cast<int>(IDC_TEXTURE_FILE), m_strTextureFile);
}

// A field that fails its range check makes UpdateData return FALSE; the dialog then stays open and
// the test of the model name is not reached.
void CImport3DDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strModelFile.IsEmpty()) {
        AfxMessageBox("Missing 3D model file.", MB_OK);
        return;
    }
    EndDialog(IDOK);
}
