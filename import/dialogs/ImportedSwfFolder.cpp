/*
 * Asks for a folder and keeps the answer in m_strFolder, which fills the edit when the dialog
 * opens and takes its text back through the data exchange. The short constructor passes fixed
 * wording to the general one, so both forms share the same controls and handlers.
 */
#include "import/dialogs/ImportedSwfFolder.h"

#include "common/PathDialog.h"
#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CImportedSwfFolder, CDialog)

CImportedSwfFolder::CImportedSwfFolder(const CString& folder, CWnd* pParent)
    : CImportedSwfFolder(IDD, "Folder for Imported Images and Sounds",
                         "Select a folder to contain the images and sounds associated with this imported swf:", folder,
                         pParent)
{
}

CImportedSwfFolder::CImportedSwfFolder(UINT nIDTemplate, const CString& caption, const CString& text,
                                       const CString& folder, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_strFolder(folder), m_strCaption(caption), m_strText(text)
{
}

void CImportedSwfFolder::BuildControls()
{
    SetTemplate(m_strCaption, 283, 48);
    AddStatic(m_strText, IDC_STATIC, 6, 6, 215, 18);
    AddEdit(IDC_FOLDER, 6, 28, 192, 14);
    AddButton("...", IDC_BROWSE, 200, 28, 16, 14);
    AddButton("OK", IDOK, 228, 11, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 228, 28, 50, 14);
}

BOOL CImportedSwfFolder::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pBrowse = dynamic_cast<CButton*>(GetDlgItem(IDC_BROWSE)))
        pBrowse->SetTip("Select Path");
    return TRUE;
}

void CImportedSwfFolder::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOLDER, m_strFolder);
}

BOOL CImportedSwfFolder::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_BROWSE)
        return CDialog::OnCommand(wParam, lParam);
    // The typed text is read first, so that the browser starts from it and not from an older
    // m_strFolder. If the browser is cancelled, the edit keeps what was typed.
    UpdateData(TRUE);
    CPathDialog browser("Select Folder", "Select Folder", m_strFolder, this);
    if (browser.DoModal() == IDOK) {
        m_strFolder = browser.GetPathName();
        UpdateData(FALSE);
    }
    // TRUE marks the browse command as handled, whether or not a folder was chosen.
    return TRUE;
}
