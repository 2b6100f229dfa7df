// CUrlSecurityDlg: the warning that web pages of other domains that the
// movie refers to may not show when the file plays with local file
// security, with a "Don't display again" check box.
#pragma once

#include "platform/Dialog.h"

class CUrlSecurityDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4689;
    static constexpr UINT IDC_DONT_SHOW = 1001;

    explicit CUrlSecurityDlg(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    int m_bDontShowAgain = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
