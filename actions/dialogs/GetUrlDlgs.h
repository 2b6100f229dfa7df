// The edit dialogs of the get-URL frame action: CGetURLDlg ("Go to URL",
// the URL and the target window) and, for a get-URL button action at the
// two HTML5 levels, CGetUrlMobileBtn ("Go To URL", the URL alone). Both
// take URLs and targets of any length; the target box shows a target as it
// is and offers the empty entry and the four standard windows.
#pragma once

#include "actions/dialogs/ButtonActionDlgs.h"

class CGetURLDlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CGetURLDlg)
public:
    static constexpr UINT IDD = 359, IDC_URL = 1189, IDC_TARGET = 1194;
    static constexpr UINT kHelpString = 880;   // "Context Help\geturl.htm"
    CGetURLDlg(const CString& url, const CString& window, CWnd* pParent = nullptr);

    CString m_strURL;
    CString m_strWindow;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CGetUrlMobileBtn : public CDialog
{
    DECLARE_DYNAMIC(CGetUrlMobileBtn)
public:
    static constexpr UINT IDD = 4781, IDC_URL = 1189;
    explicit CGetUrlMobileBtn(const CString& url, CWnd* pParent = nullptr);

    CString m_strURL;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CShapeParent;

// "Add Get Url Action": the button that receives a new get-URL action,
// chosen from the buttons of the current movie. After OK m_pButton is the
// chosen button, or null when no entry was chosen.
class CAddGetUrlBtn : public CDialog
{
    DECLARE_DYNAMIC(CAddGetUrlBtn)
public:
    static constexpr UINT IDD = 4580, IDC_BUTTONS = 1763;
    explicit CAddGetUrlBtn(CWnd* pParent = nullptr);

    CShapeParent* m_pButton = nullptr;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
