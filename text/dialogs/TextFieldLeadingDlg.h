// CTextFieldLeadingDlg: "Dynamic Text Leading", the choice of a text field's
// leading (the extra space between its lines) from 0 to 10 in steps of 2.
// The caller passes the leading of the first selected field and reads
// m_Leading after OK.
#pragma once

#include "platform/Dialog.h"

class CTextFieldLeadingDlg : public CDialog
{
    DECLARE_DYNAMIC(CTextFieldLeadingDlg)
public:
    static constexpr UINT IDD = 4632;
    static constexpr UINT IDC_LEADING = 1909;

    // Preselects the entry of leading / 2 (truncated toward zero); an odd
    // leading preselects the even one below it.
    explicit CTextFieldLeadingDlg(int leading, CWnd* pParent = nullptr);

    int m_Leading;        // the result
    int m_LeadingIndex;   // the list position

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // m_Leading becomes twice the chosen position. With no entry chosen (a
    // leading outside 0 to 10 came in and was left), the leading that came
    // in is kept.
    void OnOK() override;
};
