// "Html Content for Div Element": the modal editor of the HTML text of an
// HTML div. It edits a copy of the text; after OK the caller reads the
// edited text back. The edit box stretches with the window, OK and Cancel
// follow its lower right corner, and the window's size is remembered.
#pragma once

#include "common/ResizingDialog.h"

class CHtmlDivEditorDlg : public CResizingDialog
{
public:
    static constexpr UINT IDD = 4849;
    static constexpr UINT IDC_HTML = 30186;

    CHtmlDivEditorDlg(const CString& html, CWnd* pParent = nullptr);

    CString m_strHtml;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
