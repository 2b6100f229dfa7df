/*
 * Shows one multiline edit box holding the caller's HTML text and lets the base dialog's data
 * exchange carry m_strHtml into the box and back out.
 */
#include "panels/HtmlDivEditorDlg.h"

CHtmlDivEditorDlg::CHtmlDivEditorDlg(const CString& html, CWnd* pParent)
    : CResizingDialog(IDD, pParent), m_strHtml(html)
{
    // The edit box takes both size anchors and the buttons both move anchors, so the box absorbs
    // extra room without running under OK and Cancel.
    SetControlInfo(static_cast<WORD>(IDC_HTML), ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(static_cast<WORD>(IDOK), ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(static_cast<WORD>(IDCANCEL), ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
}

void CHtmlDivEditorDlg::BuildControls()
{
    SetTemplate("Html Content for Div Element", 318, 189, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddEdit(IDC_HTML, 0, 0, 318, 167, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 202, 171, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 256, 171, 50, 14);
}

BOOL CHtmlDivEditorDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    return TRUE;
}

void CHtmlDivEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HTML, m_strHtml);
}
