#include "library/dialogs/LibraryUseage.h"

IMPLEMENT_DYNAMIC(CLibraryUseage, CDialog)

CLibraryUseage::CLibraryUseage(const std::vector<CString>* pLines, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pLines(pLines)
{
}

void CLibraryUseage::BuildControls()
{
    SetTemplate("Useage", 183, 92);
    AddListBox(IDC_LIST, 3, 3, 177, 86, LBS_SORT | LBS_NOSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER);
}

BOOL CLibraryUseage::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    for (size_t i = 0; pList && m_pLines && i < m_pLines->size(); ++i)
        pList->AddString((*m_pLines)[i]);
    return TRUE;
}
