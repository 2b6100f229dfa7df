/*
 * Carries a button's sounds between the button and the sheet's pages while the modal dialog runs.
 * On opening, the pages get their data before the sheet window is created, and the sheet is then
 * laid over a hidden placeholder. On closing, the sounds are written back and the pages' change
 * flags are folded into one, which the caller reads after DoModal.
 */
#include "actions/dialogs/ButtonEventsDlg.h"

#include "model/ShapeParent.h"

CButtonEventsSheet::CButtonEventsSheet(BOOL bSounds)
{
    AddPage(&m_ActionsPage);
    if (bSounds) {
        AddPage(&m_OverPage);
        AddPage(&m_DownPage);
    }
}

void CButtonEventsSheet::BuildControls()
{
    SetTemplate("", 150, 100, WS_CHILD | WS_VISIBLE);
}

CButtonEvents::CButtonEvents(CShapeParent* pButton, CWnd* pParentWnd) : CButtonEvents(pButton, pParentWnd, TRUE) {}

CButtonEvents::CButtonEvents(CShapeParent* pButton, CWnd* pParentWnd, BOOL bSounds)
    : CDialog(IDD, pParentWnd), m_Sheet(bSounds), m_pButton(pButton), m_bSounds(bSounds)
{
}

void CButtonEvents::BuildControls()
{
    SetTemplate(m_bSounds ? "Button Actions and Sounds" : "Button Actions", 150, 100);
    // The hidden static spans the whole template, so its window rectangle later gives the sheet's
    // place in pixels.
    AddStatic("", IDC_PLACEHOLDER, 0, 0, 150, 100)->ShowWindow(SW_HIDE);
}

BOOL CButtonEvents::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Sheet.m_ActionsPage.m_pButton = m_pButton;
    if (m_bSounds && m_pButton) {
        m_Sheet.m_OverPage.m_pSound = m_pButton->GetOverSound();
        m_Sheet.m_DownPage.m_pSound = m_pButton->GetDownSound();
        m_Sheet.m_OverPage.m_nLoops = m_pButton->GetOverSoundLoop();
        m_Sheet.m_DownPage.m_nLoops = m_pButton->GetDownSoundLoop();
    }
    if (!m_Sheet.Create(this))
        return TRUE;
    // The sheet takes the placeholder's place.
    if (CWnd* pPlaceholder = GetDlgItem(IDC_PLACEHOLDER)) {
        CRect rc;
        pPlaceholder->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_Sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Every page is made once, from the last to the first, which stays active.
    for (int i = m_Sheet.GetPageCount() - 1; i >= 0; --i)
        m_Sheet.SetActivePage(i);
    m_Sheet.LayoutPages();
    return TRUE;
}

void CButtonEvents::OnCancel()
{
    BOOL bChanged = m_Sheet.m_ActionsPage.m_bChanged;
    if (m_bSounds && m_pButton) {
        const CButtonSoundPage& over = m_Sheet.m_OverPage;
        const CButtonSoundPage& down = m_Sheet.m_DownPage;
        // The sounds are written back whether they changed or not; the flags only decide what the
        // caller is told.
        m_pButton->SetOverSound(over.m_pSound);
        m_pButton->SetDownSound(down.m_pSound);
        m_pButton->SetOverSoundLoop(over.m_nLoops);
        m_pButton->SetDownSoundLoop(down.m_nLoops);
        bChanged = bChanged || over.m_bChanged || down.m_bChanged;
    }
    if (bChanged)
        m_bChanged = 1;
    CDialog::OnCancel();
}

void CButtonEvents::OnDestroy()
{
    CDialog::OnDestroy();
    // A parent gets WM_DESTROY before its children are destroyed, so the sheet can still have its
    // window here. The handle test covers a sheet that was never created.
    if (m_Sheet.GetSafeHwnd())
        m_Sheet.DestroyWindow();
}

CJQueryButtonEvents::CJQueryButtonEvents(CShapeParent* pButton, CWnd* pParentWnd)
    : CButtonEvents(pButton, pParentWnd, FALSE)
{
}
