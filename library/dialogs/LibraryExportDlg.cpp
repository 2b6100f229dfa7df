#include "library/dialogs/LibraryExportDlg.h"

#include "library/dialogs/ExportOrder.h"

IMPLEMENT_DYNAMIC(CLibraryExportDlg, CDialog)

CLibraryExportDlg::CLibraryExportDlg(BOOL bShowOrder, int nExportOrder, BOOL bInclude, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_bShowOrder(bShowOrder), m_bIncludeInExport(bInclude ? 1 : 0),
      m_nExportOrder(nExportOrder)
{
}

void CLibraryExportDlg::BuildControls()
{
    SetTemplate("Export", 234, 46);
    AddButton("OK", IDOK, 177, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 177, 24, 50, 14);
    AddButton("Include in export", IDC_INCLUDE, 5, 7, 87, 10, BS_AUTOCHECKBOX);
    AddStatic("Order", IDC_ORDER_LABEL, 5, 22, 36, 8);
    AddComboBox(IDC_ORDER, 47, 20, 115, 88);
}

void CLibraryExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_INCLUDE, m_bIncludeInExport);
    DDX_CBIndex(pDX, IDC_ORDER, m_nExportOrder);
}

BOOL CLibraryExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxInitExportOrder(*this, IDC_ORDER_LABEL, IDC_ORDER, m_bShowOrder, m_nExportOrder);
    return TRUE;
}
