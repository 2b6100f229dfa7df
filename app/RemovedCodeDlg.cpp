/*
 * Lays out the two report dialogs and puts the text they got at construction into their edit
 * boxes. CRemovedAS1Code runs its own timer, started in OnInitDialog and stopped in OnTimer, while
 * CRemovedMotionScriptDlg leaves the timing to CFillOnceDialog and supplies Fill.
 */
#include "app/RemovedCodeDlg.h"

#include "common/TextFile.h"
#include "platform/MessageBox.h"

// ---------------------------------------------------------------------------
// CRemovedAS1Code

CRemovedAS1Code::CRemovedAS1Code(const CString& code, CWnd* pParent, const CString& caption)
    : CDialog(kTemplate, pParent), m_strCode(code), m_strCaption(caption.IsEmpty() ? CString("Removed AS1 Code") : caption)
{
    MapCommand(kCopyButton, &CRemovedAS1Code::OnCopyToClipboard);
}

void CRemovedAS1Code::BuildControls()
{
    SetTemplate(m_strCaption, 402, 274);
    // ES_AUTOHSCROLL with WS_HSCROLL keeps long code lines unwrapped; the motion script box leaves
    // both out, so its long lines wrap.
    AddEdit(kCodeBox, 7, 7, 388, 238, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                                          WS_HSCROLL | WS_BORDER);
    AddButton("Copy to Clipboard", kCopyButton, 7, 253, 80, 14);
    // The button carries IDCANCEL, so it closes the dialog the same way as Escape.
    AddButton("Continue", IDCANCEL, 345, 253, 50, 14);
}

BOOL CRemovedAS1Code::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    m_nTimer = SetTimer(kFillTimer, kFillDelay, nullptr);
    return bResult;
}

void CRemovedAS1Code::OnTimer(UINT_PTR nIDEvent)
{
    // The test of m_nTimer matters because KillTimer does not take back a tick already in the
    // message queue. A late tick would set the text again and wipe out what the author had typed
    // in the box.
    if (nIDEvent == kFillTimer && m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
        SetDlgItemText(static_cast<int>(kCodeBox), m_strCode);
    }
    CDialog::OnTimer(nIDEvent);
}

void CRemovedAS1Code::OnCopyToClipboard()
{
    CString text;
    GetDlgItemText(static_cast<int>(kCodeBox), text);
    CopyTextToClipboard(GetSafeHwnd(), text);
}

// ---------------------------------------------------------------------------
// CRemovedMotionScriptDlg

CRemovedMotionScriptDlg::CRemovedMotionScriptDlg(const CStringArray& scripts, CWnd* pParent)
    : CFillOnceDialog(kTemplate, pParent, kFillDelay)
{
    // An edit control breaks lines at CR LF, so each name gets one behind it, the last included:
    // names a and b give "a\r\nb\r\n".
    for (int i = 0; i < scripts.GetSize(); ++i)
        m_strList += scripts[i] + "\r\n";
    MapCommand(kCopyButton, &CRemovedMotionScriptDlg::OnCopyToClipboard);
}

void CRemovedMotionScriptDlg::BuildControls()
{
    SetTemplate("Removed Motion Scripts", 409, 139);
    AddStatic("The following motions scripts have been removed from the movie because they were incompatible "
              "with the type of export, Flash or Html5, or because the script file was missing.",
              IDC_STATIC, 7, 7, 395, 18);
    AddEdit(kListBox, 7, 29, 395, 82, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("Copy to Clipboard", kCopyButton, 165, 118, 80, 14, BS_DEFPUSHBUTTON);
}

void CRemovedMotionScriptDlg::Fill()
{
    SetDlgItemText(static_cast<int>(kListBox), m_strList);
}

void CRemovedMotionScriptDlg::OnCopyToClipboard()
{
    CopyTextToClipboard(GetSafeHwnd(), m_strList);
}
