// CAddJQueryJavascript: "Insert Custom Javascript", the editor of a jQuery
// Mobile project's own script, which the page carries just after the
// program's runtime script. Constructed with the script; after OK
// m_strScript holds the edited text (lines separated by CR LF).
#pragma once

#include "platform/Dialog.h"

class CAddJQueryJavascript : public CDialog
{
    DECLARE_DYNAMIC(CAddJQueryJavascript)
public:
    static constexpr UINT IDD = 4846;
    static constexpr UINT IDC_SCRIPT = 1356;

    explicit CAddJQueryJavascript(const CString& script, CWnd* pParent = nullptr);

    CString m_strScript;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
