#include "library/dialogs/NameSymbolLibrary.h"

#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CNameSymbolLibrary, CDialog)

CNameSymbolLibrary::CNameSymbolLibrary(const CString& name, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strName(name)
{
}

void CNameSymbolLibrary::BuildControls()
{
    SetTemplate("Description of Symbol", 197, 45);
    AddEdit(IDC_NAME, 5, 7, 122, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("Assign class name for ActionScript 3", IDC_ASSIGN_CLASS, 5, 26, 135, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 142, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 142, 24, 50, 14);
}

void CNameSymbolLibrary::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Check(pDX, IDC_ASSIGN_CLASS, m_bAssignClass);
}

BOOL CNameSymbolLibrary::OnInitDialog()
{
    CDialog::OnInitDialog();
    CZivProject* pProject = QxGetProject();
    if (!pProject || !pProject->IsAS3()) {
        CWnd* pBox = GetDlgItem(IDC_ASSIGN_CLASS);
        pBox->ShowWindow(SW_HIDE);
        pBox->EnableWindow(FALSE);
    }
    return TRUE;
}
