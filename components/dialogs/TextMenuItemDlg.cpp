#include "components/dialogs/TextMenuItemDlg.h"

CTextMenuItemDlg::CTextMenuItemDlg(UINT nTemplate, const CString& label, const CString& value, CWnd* pParent)
    : CDialog(nTemplate, pParent), m_Value(value), m_Label(label), m_nTemplate(nTemplate)
{
}

void CTextMenuItemDlg::BuildControls()
{
    const bool bTree = m_nTemplate == kTreeElement;
    SetTemplate(bTree ? "Tree Element" : "Menu Item", 226, 70);
    AddStatic("Label", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_LABEL, 42, 7, 177, 14);
    AddStatic(bTree ? "Id" : "Value", IDC_STATIC, 7, 29, 30, 8);
    AddEdit(IDC_VALUE, 42, 27, 177, 14);
    AddButton("OK", IDOK, 114, 49, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 169, 49, 50, 14);
}

void CTextMenuItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LABEL, m_Label);
    DDX_Text(pDX, IDC_VALUE, m_Value);
}

BOOL QxEditLabelPair(UINT nTemplate, CString& label, CString& value, BOOL bForce, CWnd* pParent)
{
    CTextMenuItemDlg dlg(nTemplate, label, value, pParent);
    if (dlg.DoModal() != IDOK)
        return 0;
    const BOOL bChanged = dlg.m_Label != label || dlg.m_Value != value;
    label = dlg.m_Label;
    value = dlg.m_Value;
    return bChanged || bForce;
}
