#include "app/SwfImportDlgs.h"

#include "actions/ActionListButtons.h"
#include "app/SwfOptionDlgs.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/PathDialog.h"
#include "platform/Controls.h"

// ---------------------------------------------------------------------------
// CImportSwfWarningsDlg

CImportSwfWarningsDlg::CImportSwfWarningsDlg(int mode, BOOL bUseSwfSize, CWnd* pParent)
    : CDialog(IDD, pParent), m_nMode(1), m_bUseSwfSize(bUseSwfSize)
{
    (void)mode;
}

void CImportSwfWarningsDlg::BuildControls()
{
    // The choices are wide enough for their whole captions.
    SetTemplate("Import SWF Flash Movie", 240, 88);
    AddButton("?", IDC_HELP_BUTTON, 2, 1, 16, 14);
    AddButton("OK", IDOK, 185, 23, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 185, 40, 50, 14);
    AddButton("Import Mode", IDC_STATIC, 5, 19, 174, 47, BS_GROUPBOX);
    AddButton("Import as an object", IDC_AS_OBJECT, 10, 31, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_DISABLED);
    AddButton("Import as an editable movie *", IDC_AS_EDITABLE, 10, 48, 122, 10, BS_AUTORADIOBUTTON);
    AddButton("Options...", IDC_OBJECT_OPTIONS, 134, 28, 39, 14, WS_DISABLED);
    AddButton("Options...", IDC_EDITABLE_OPTIONS, 134, 45, 39, 14);
    AddStatic("* Read context help above for limitations", IDC_STATIC, 5, 76, 200, 8);
}

BOOL CImportSwfWarningsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    static const QxListButton kHelpButton[] = {
        {IDC_HELP_BUTTON, QxListButtonCells::kHelp, "?", "Help"},
    };
    QxDecorateListButtons(this, QxGetMainFrame(), kHelpButton, 1);
    UpdateOptionButtons();
    return TRUE;
}

void CImportSwfWarningsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_AS_OBJECT, m_nMode);
}

void CImportSwfWarningsDlg::UpdateOptionButtons()
{
    if (CWnd* p = GetDlgItem(IDC_EDITABLE_OPTIONS))
        p->EnableWindow(m_nMode == 1);
}

BOOL CImportSwfWarningsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_AS_EDITABLE:
        m_nMode = 1;
        UpdateOptionButtons();
        return TRUE;
    case IDC_HELP_BUTTON: {
        CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
        help.DoModal();
        return TRUE;
    }
    case IDC_EDITABLE_OPTIONS: {
        CEditableSwfOptionsDlg options(m_bUseSwfSize, this);
        if (options.DoModal() == IDOK)
            m_bUseSwfSize = options.m_bUseSwfSize;
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// CImportedSwfFolder

CImportedSwfFolder::CImportedSwfFolder(const CString& folder, CWnd* pParent)
    : CDialog(IDD, pParent), m_strFolder(folder)
{
}

void CImportedSwfFolder::BuildControls()
{
    SetTemplate("Folder for Imported Images and Sounds", 283, 48);
    AddStatic("Select a folder to contain the images and sounds associated with this imported swf:", IDC_STATIC,
              6, 6, 215, 18);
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
    UpdateData(TRUE);
    CPathDialog browser("Select Folder", "Select Folder", m_strFolder, this);
    if (browser.DoModal() == IDOK) {
        m_strFolder = browser.GetPathName();
        UpdateData(FALSE);
    }
    return TRUE;
}
