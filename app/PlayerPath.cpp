/*
 * Shows the play folder in a read-only field and changes it through the folder browser alone, so
 * the dialog needs no data exchange or check of typed text.
 */
#include "app/PlayerPath.h"

#include "common/PathDialog.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CPlayerPath, CDialog)

CPlayerPath::CPlayerPath(const CString& folder, CWnd* pParent) : CDialog(IDD, pParent), m_strFolder(folder)
{
    MapCommand(IDC_BROWSE, &CPlayerPath::OnBrowse);
}

void CPlayerPath::BuildControls()
{
    SetTemplate("Select Directory for Playing the Animation", 238, 42);
    AddEdit(IDC_FOLDER, 7, 7, 200, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 211, 7, 20, 12);
    AddButton("OK", IDOK, 127, 23, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 181, 23, 50, 14);
}

BOOL CPlayerPath::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_FOLDER, m_strFolder);
    if (auto* pBrowse = dynamic_cast<CButton*>(GetDlgItem(IDC_BROWSE)))
        pBrowse->SetTip(AfxLoadStringOr(1495, "Select Path"));
    // The caller has to set the caption before DoModal, since it is read once, here.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    return TRUE;
}

void CPlayerPath::OnBrowse()
{
    CPathDialog chooser(AfxLoadStringOr(2705, "Select Folder"), nullptr, m_strFolder, this);
    if (chooser.DoModal() != IDOK)
        return;
    // The member changes as soon as the browser is confirmed, not at OK, so after Cancel it may
    // already hold the new folder.
    m_strFolder = chooser.GetPathName();
    SetDlgItemText(IDC_FOLDER, m_strFolder);
}
