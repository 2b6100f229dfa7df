// CImportErrorsDlg: "Import Warnings", the problems an import collected, one
// per line, in a read-only text box the author can scroll and copy from.
// Closing the window (or Escape) ends it; it keeps nothing of the run.
#pragma once

#include "platform/Collections.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CImportErrorsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4772;
    static constexpr UINT IDC_WARNINGS = 30107;

    explicit CImportErrorsDlg(const CString& text, CWnd* pParent = nullptr);

    // Shows the lines modally, one a line; nothing when there are none.
    static void ShowMessages(const CStringArray& lines, CWnd* pParent = nullptr);
    // The lines as the dialog's text.
    static CString JoinLines(const CStringArray& lines);

    CString m_strWarnings;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
