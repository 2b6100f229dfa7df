#include "app/AddAudioToAviDlg.h"

IMPLEMENT_DYNAMIC(CAddAudioToAVI, CDialog)

const char* const CAddAudioToAVI::kEditorPage = "https://video-editor.example.org/download";
const char* const CAddAudioToAVI::kConverterPage = "https://mp4-converter.example.org";

namespace {

// The address as its link shows it: without the scheme.
CString WithoutScheme(const CString& address)
{
    const int at = address.Find("://");
    return at < 0 ? address : address.Mid(at + 3);
}

} // namespace

CAddAudioToAVI::CAddAudioToAVI(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAddAudioToAVI::BuildControls()
{
    SetTemplate("Add Audio to AVI", 220, 86);
    AddStatic("To add audio or convert to mp4, you can use Windows Movie Maker which is a free download or "
              "bundled with Windows depending on your Windows version.",
              IDC_TEXT, 7, 7, 206, 34);
    AddStatic(WithoutScheme(kEditorPage), IDC_EDITOR_LINK, 7, 44, 206, 10);
    AddStatic(WithoutScheme(kConverterPage), IDC_CONVERTER_LINK, 7, 56, 206, 10);
    AddButton("OK", IDOK, 85, 68, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CAddAudioToAVI::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_EditorLink.SubclassDlgItem(IDC_EDITOR_LINK, this);
    m_EditorLink.SetURL(kEditorPage);
    m_ConverterLink.SubclassDlgItem(IDC_CONVERTER_LINK, this);
    m_ConverterLink.SetURL(kConverterPage);
    m_ConverterLink.ShowWindow(SW_HIDE);
    m_ConverterLink.EnableWindow(FALSE);
    return TRUE;
}
