/*
 * Joins the collected messages into one string and shows it modally; the data exchange carries
 * that string from m_strWarnings into the edit control.
 */
#include "import/dialogs/ImportErrorsDlg.h"

#include "platform/Controls.h"

CImportErrorsDlg::CImportErrorsDlg(const CString& text, CWnd* pParent) : CDialog(IDD, pParent), m_strWarnings(text) {}

CString CImportErrorsDlg::JoinLines(const CStringArray& lines)
{
    CString text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // The break goes before each line but the first, so "a" and "b" give "a\r\nb" with nothing
        // trailing. A multiline edit control breaks only at the pair.
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

void CImportErrorsDlg::ShowMessages(const CStringArray& lines, CWnd* pParent)
{
    if (lines.GetSize() == 0)
        return;
    CImportErrorsDlg dlg(JoinLines(lines), pParent);
    dlg.DoModal();
}

void CImportErrorsDlg::BuildControls()
{
    SetTemplate("Import Warnings", 293, 192);
    AddEdit(IDC_WARNINGS, 7, 7, 279, 178,
            ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER);
}

void CImportErrorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WARNINGS, m_strWarnings);
}
