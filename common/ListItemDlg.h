// CListItem: the "List Item" dialog that edits one item of a list
// component: its text and its optional value.
#pragma once

#include "platform/Dialog.h"

class CListItem : public CDialog
{
public:
    static constexpr UINT IDD = 4538;
    static constexpr UINT IDC_VALUE = 1647;
    static constexpr UINT IDC_ITEM = 1646;

    CListItem(const CString& item, const CString& value, CWnd* pParentWnd = nullptr);

    CString m_strValue;
    CString m_strItem;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
