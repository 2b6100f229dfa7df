/*
 * Keeps a pending fill in m_nTimer, which is non-zero only from a successful SetTimer until the
 * fill, the close box or Cancel clears it.
 */
#include "common/FillOnceDialog.h"

IMPLEMENT_DYNAMIC(CFillOnceDialog, CDialog)

BOOL CFillOnceDialog::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    StartFillTimer();
    return bResult;
}

void CFillOnceDialog::StartFillTimer()
{
    StopFillTimer();
    m_nTimer = SetTimer(kFillTimer, m_nFillDelay, nullptr);
    if (!m_nTimer)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void CFillOnceDialog::StopFillTimer()
{
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
}

void CFillOnceDialog::OnTimer(UINT_PTR nIDEvent)
{
    // The m_nTimer test drops a WM_TIMER still queued after KillTimer. Stopping before Fill keeps
    // a message loop run inside Fill from starting it again.
    if (nIDEvent == kFillTimer && m_nTimer) {
        StopFillTimer();
        Fill();
    }
    CDialog::OnTimer(nIDEvent);
}

void CFillOnceDialog::OnClose()
{
    StopFillTimer();
    CDialog::OnClose();
}

void CFillOnceDialog::OnCancel()
{
    StopFillTimer();
    CDialog::OnCancel();
}
