// The dialogs of the JavaScript actions that are no script editor:
// "Javascript" (436), the code of a frame's Javascript command, and "Load
// TextArea" (4818), the text area and the text file of an HTML5 action that
// loads the file into the area. Each works on its own copies; the action
// reads them back after OK.
#pragma once

#include "actions/dialogs/ButtonActionDlgs.h"

class CJavascriptDlg : public CDialog
{
    DECLARE_DYNAMIC(CJavascriptDlg)
public:
    static constexpr UINT IDD = 436, IDC_CODE = 1349;
    static constexpr int kMaxCode = 10000;
    explicit CJavascriptDlg(const CString& code, CWnd* pParent = nullptr);

    CString m_Code;

protected:
    void BuildControls() override;
    // An empty code starts as "Javascript:".
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CLoadTextAreaHtml5Dlg : public CActionDlgBase
{
    DECLARE_DYNAMIC(CLoadTextAreaHtml5Dlg)
public:
    static constexpr UINT IDD = 4818, IDC_OBJECT = 1404, IDC_TEXT_FILE = 1189;
    CLoadTextAreaHtml5Dlg(const CString& object, const CString& textFile, CWnd* pParent = nullptr);

    CString m_Object;     // the id of the text area: a text field's name
    CString m_TextFile;   // the URL of the text file

protected:
    void BuildControls() override;
    // Lists the names of the movie's text fields, sorted, and selects the
    // object's (the first one for none).
    BOOL OnInitDialog() override;
    // Refused with "Missing text file" while the file is empty.
    void OnOK() override;
};
