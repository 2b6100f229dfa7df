// CInfoAskAgain: an information box with a "Don't show again" check box.
// The box reads and writes no preference itself: a caller shows it only
// while its own flag is clear, runs it modally and then copies
// m_bDontShowAgain into that flag. Its one button, "Close", is Cancel.
#pragma once

#include "platform/Dialog.h"

class CInfoAskAgain : public CDialog
{
    DECLARE_DYNAMIC(CInfoAskAgain)
public:
    static constexpr UINT IDD = 4866;
    static constexpr UINT IDC_DONT_SHOW = 1518, IDC_MESSAGE = 30192;

    CInfoAskAgain(LPCTSTR lpszCaption, LPCTSTR lpszText, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    BOOL m_bDontShowAgain = FALSE; // follows the check box

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnDontShowAgain();

    CString m_strText;
    CString m_strCaption;
};
