// CTextMenuItemDlg: a label and a second text, in one of two forms: the
// label and value of a plain menu item ("Menu Item", 4763) or the label and
// id of a tree component's element ("Tree Element", 4771). Neither field
// is checked; the caller reads both after OK.
#pragma once

#include "platform/Dialog.h"

class CTextMenuItemDlg : public CDialog
{
public:
    static constexpr UINT kMenuItem = 4763, kTreeElement = 4771;
    static constexpr UINT IDC_LABEL = 30004, IDC_VALUE = 30102;

    CTextMenuItemDlg(UINT nTemplate, const CString& label, const CString& value, CWnd* pParent = nullptr);

    CString m_Value;   // the value of a menu item, the id of an element
    CString m_Label;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_nTemplate;
};

// The dialog of the template on the pair. Cancel: FALSE and nothing
// changes; OK: both taken, TRUE when either changed or bForce.
BOOL QxEditLabelPair(UINT nTemplate, CString& label, CString& value, BOOL bForce, CWnd* pParent);
