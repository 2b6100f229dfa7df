#include "app/SvgOptionsDlg.h"

#include "platform/Controls.h"

IMPLEMENT_DYNAMIC(CSvgOptionsDlg, CDialog)

CSvgOptionsDlg::CSvgOptionsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_SELECTED, &CSvgOptionsDlg::OnSelected);
    MapCommand(IDC_ALL, &CSvgOptionsDlg::OnAll);
}

void CSvgOptionsDlg::BuildControls()
{
    SetTemplate("SVG Export", 232, 56);
    AddButton("Export Scope", IDC_STATIC, 7, 4, 160, 45, BS_GROUPBOX);
    AddButton("Selected shapes in current frame", IDC_SELECTED, 14, 17, 148, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("All shapes in current frame", IDC_ALL, 14, 32, 148, 10, BS_AUTORADIOBUTTON);
    AddButton("OK", IDOK, 175, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 175, 24, 50, 14);
    // The dialog has no help page: its help button stays hidden.
    CButton* pHelp = AddButton("", IDC_HELP_BUTTON, 207, 41, 18, 12);
    pHelp->ShowWindow(SW_HIDE);
    pHelp->EnableWindow(FALSE);
}

BOOL CSvgOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The two ids are not in order: each button is set on its own.
    CheckDlgButton(IDC_SELECTED, m_nScope == 1 ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_ALL, m_nScope == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CSvgOptionsDlg::OnSelected()
{
    m_nScope = 0;
}

void CSvgOptionsDlg::OnAll()
{
    m_nScope = 1;
}
