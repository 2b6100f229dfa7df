// CLinkNameDlg: "Symbol Linkage ID", the small dialog that edits the
// linkage identifier of one library asset of an ActionScript 1/2 movie. The
// text is taken as typed: the caller checks it against the other assets.
#pragma once

#include "platform/Dialog.h"

class CLinkNameDlg : public CDialog
{
    DECLARE_DYNAMIC(CLinkNameDlg)
public:
    static constexpr UINT IDD = 4601;
    static constexpr UINT IDC_NAME = 1646;

    explicit CLinkNameDlg(const CString& name, CWnd* pParentWnd = nullptr);

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
