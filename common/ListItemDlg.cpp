#include "common/ListItemDlg.h"

#include "effects/Parameter.h"
#include "platform/Controls.h"

CListItem::CListItem(const CString& item, const CString& value, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_strValue(value), m_strItem(item)
{
}

void CListItem::BuildControls()
{
    SetTemplate("List Item", 220, 78);
    AddStatic("List item", IDC_STATIC, 7, 9, 50, 8);
    AddEdit(IDC_ITEM, 60, 7, 153, 14);
    AddStatic("Value", IDC_STATIC, 7, 29, 50, 8);
    AddStatic("(optional)", IDC_STATIC, 7, 38, 50, 8);
    AddEdit(IDC_VALUE, 60, 27, 153, 14);
    AddButton("OK", IDOK, 106, 57, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 163, 57, 50, 14);
}

void CListItem::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
    DDX_Text(pDX, IDC_ITEM, m_strItem);
}

BOOL CTextParmNoHelp::Edit(BOOL bNew, CWnd* pParentWnd)
{
    CListItem dlg(m_strName, m_strValue, pParentWnd);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const BOOL bChanged = dlg.m_strItem != m_strName || dlg.m_strValue != m_strValue;
    m_strName = dlg.m_strItem;
    m_strValue = dlg.m_strValue;
    return bChanged || bNew;
}
