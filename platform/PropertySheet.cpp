/*
 * Shows one page dialog at a time inside a sheet dialog, switched by a tab row or, in wizard mode,
 * by buttons. The mode has to be set before the window is built, because BuildControls and
 * OnInitDialog read it to choose between the two. Tab clicks go through SetActivePage, which asks
 * the old page to let go; wizard buttons go through OnWizardButton, which asks the page's wizard
 * hooks instead. Both create a page's window when it is first needed, and change m_nActive only
 * after the new page has agreed.
 */
#include "platform/PropertySheet.h"

#include "platform/IdleUpdate.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
// The height of the tab row, in dialog units.
constexpr int kTabRowHeight = 14;
// The row of a wizard's buttons below its pages, in dialog units.
constexpr int kWizardButtonRow = 26;
} // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, LPCTSTR lpszCaption)
    : CDialog(nIDTemplate), m_strCaption(lpszCaption ? lpszCaption : "")
{
}

CPropertySheet::CPropertySheet(UINT nTabsId) : CDialog(0), m_nTabsId(nTabsId)
{
    MapNotify(TCN_SELCHANGE, m_nTabsId, &CPropertySheet::OnTabChange);
    MapMessage(WM_KICKIDLE, &CPropertySheet::OnKickIdleMessage);
    // One handler serves the three buttons and tells them apart by the id it is passed.
    for (UINT nID : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH})
        AddCommandEntry(CN_COMMAND, nID, nID, [this](UINT n) { OnWizardButton(n); });
    MapMessage(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizardButtonsMessage);
}

// The pages' windows are children of the sheet's and go with it; the page
// objects belong to whoever added them (often members of a derived sheet,
// already gone here), so they are not touched.
CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // Before the window exists the page just waits in m_pages. OnInitDialog then makes the tabs in
    // the same order, which keeps tab index and page index equal.
    if (m_tabs.GetSafeHwnd())
        m_tabs.InsertItem(m_tabs.GetItemCount(), pPage->GetCaption());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // Takes any index, including the -1 that m_nActive holds before the first activation and that
    // GetPageIndex answers for an unknown page.
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    return -1;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    return CDialog::Create(0, pParentWnd);
}

void CPropertySheet::BuildControls()
{
    if (m_bWizard) {
        // With the default 280 by 140 page the dialog measures 280 by 166 units and the buttons
        // start at 146.
        const int cx = m_cxWizardPage, cy = m_cyWizardPage + kWizardButtonRow;
        SetTemplate("", cx, cy);
        const int y = m_cyWizardPage + 6;
        AddButton("< Back", ID_WIZBACK, cx - 218, y, 50, 14);
        AddButton("Next >", ID_WIZNEXT, cx - 168, y, 50, 14, BS_DEFPUSHBUTTON);
        // Finish shares the spot of Next and starts hidden; SetWizardButtons swaps the two.
        AddButton("Finish", ID_WIZFINISH, cx - 168, y, 50, 14)->ShowWindow(SW_HIDE);
        AddButton("Cancel", IDCANCEL, cx - 57, y, 50, 14);
        return;
    }
    // Sized by the owner (LayoutPages places the rest).
    SetTemplate("", 100, 100, WS_CHILD | WS_VISIBLE);
}

void CPropertySheet::SetWizardMode(int cxPage, int cyPage)
{
    m_bWizard = TRUE;
    m_cxWizardPage = cxPage;
    m_cyWizardPage = cyPage;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (!m_bWizard)
        return;
    // Recorded before the window test, since OnOK reads these flags to choose between Finish and
    // Next.
    m_dwWizardButtons = dwFlags;
    if (!GetSafeHwnd())
        return;
    if (CWnd* pBack = GetDlgItem(ID_WIZBACK))
        pBack->EnableWindow((dwFlags & PSWIZB_BACK) != 0);
    CWnd* pNext = GetDlgItem(ID_WIZNEXT);
    CWnd* pFinish = GetDlgItem(ID_WIZFINISH);
    const bool bFinish = (dwFlags & PSWIZB_FINISH) != 0;
    if (pNext) {
        pNext->ShowWindow(bFinish ? SW_HIDE : SW_SHOW);
        pNext->EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
    }
    if (pFinish) {
        pFinish->ShowWindow(bFinish ? SW_SHOW : SW_HIDE);
        pFinish->EnableWindow(bFinish);
    }
}

LRESULT CPropertySheet::OnSetWizardButtonsMessage(WPARAM, LPARAM lParam)
{
    SetWizardButtons(static_cast<DWORD>(lParam));
    return 0;
}

void CPropertySheet::OnWizardButton(UINT nID)
{
    CPropertyPage* pPage = GetActivePage();
    if (!m_bWizard || !pPage)
        return;
    if (nID == ID_WIZFINISH) {
        if (pPage->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        return;
    }
    const bool bBack = nID == ID_WIZBACK;
    const LRESULT answer = bBack ? pPage->OnWizardBack() : pPage->OnWizardNext();
    if (answer == -1)
        return;
    // Any other answer than 0 names the template of the page to go to.
    int nTarget = m_nActive + (bBack ? -1 : 1);
    if (answer != 0) {
        // An answer that matches no template stays at -1 and fails the range test below. The
        // search runs to the end, so among pages with the same template the last one wins.
        nTarget = -1;
        for (int i = 0; i < GetPageCount(); ++i)
            if (GetPage(i)->GetTemplateID() == static_cast<UINT>(answer))
                nTarget = i;
    }
    // Also stops Back on the first page (0 - 1 = -1) and Next on the last.
    if (nTarget < 0 || nTarget >= GetPageCount())
        return;
    // Moving in a wizard does not ask the page again to give up.
    CPropertyPage* pTarget = GetPage(nTarget);
    if (!pTarget->GetSafeHwnd()) {
        if (!pTarget->Create(pTarget->GetTemplateID(), this))
            return;
        // LayoutPages skips pages without a window, so it has to run again now that this one has
        // been created.
        LayoutPages();
    }
    // Asked before anything is hidden, so a refusal leaves the old page on screen and m_nActive
    // unchanged.
    if (!pTarget->OnSetActive())
        return;
    pPage->ShowWindow(SW_HIDE);
    pTarget->ShowWindow(SW_SHOW);
    m_nActive = nTarget;
    SetWindowText(m_strTitle.IsEmpty() ? pTarget->GetCaption() : m_strTitle);
}

void CPropertySheet::OnOK()
{
    // Return in a wizard presses the button offered.
    if (!m_bWizard)
        return;
    if (m_dwWizardButtons & PSWIZB_FINISH)
        OnWizardButton(ID_WIZFINISH);
    else
        OnWizardButton(ID_WIZNEXT);
}

void CPropertySheet::OnCancel()
{
    if (m_bWizard)
        EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnInitDialog()
{
    if (m_bWizard) {
        CDialog::OnInitDialog();
        // A wizard opens on its first page by itself; the tabbed branch below makes no such call.
        SetActivePage(0);
        if (CPropertyPage* pPage = GetActivePage())
            SetWindowText(m_strTitle.IsEmpty() ? pPage->GetCaption() : m_strTitle);
        return TRUE;
    }
    CDialog::OnInitDialog();
    CRect rcTabs(0, 0, 100, kTabRowHeight);
    MapDialogRect(&rcTabs);
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, rcTabs, this, m_nTabsId))
        for (int i = 0; i < GetPageCount(); ++i)
            m_tabs.InsertItem(i, GetPage(i)->GetCaption());
    return TRUE;
}

void CPropertySheet::LayoutPages()
{
    if (!GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    // The row heights are dialog units; MapDialogRect turns them into pixels before they are mixed
    // with the client rectangle.
    CRect rcTab(0, 0, 0, m_bWizard ? 0 : kTabRowHeight);
    MapDialogRect(&rcTab);
    if (m_bWizard) {
        CRect rcRow(0, 0, 0, kWizardButtonRow);
        MapDialogRect(&rcRow);
        rc.bottom -= rcRow.Height();
    }
    if (m_tabs.GetSafeHwnd())
        m_tabs.SetWindowPos(nullptr, 0, 0, rc.Width(), rcTab.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (CPropertyPage* pPage : m_pages)
        if (pPage->GetSafeHwnd())
            pPage->SetWindowPos(nullptr, 0, rcTab.Height(), rc.Width(), rc.Height() - rcTab.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage || !GetSafeHwnd())
        return FALSE;
    // Choosing the active page again succeeds without running OnKillActive or OnSetActive.
    if (nPage == m_nActive)
        return TRUE;
    if (CPropertyPage* pActive = GetActivePage(); pActive && pActive->GetSafeHwnd() && !pActive->OnKillActive()) {
        // After a tab click the row already shows the new tab, so a refusal has to put the
        // selection back.
        if (m_tabs.GetSafeHwnd())
            m_tabs.SetCurSel(m_nActive);
        return FALSE;
    }
    if (!pPage->GetSafeHwnd()) {
        if (!pPage->Create(pPage->GetTemplateID(), this))
            return FALSE;
        LayoutPages();
    }
    // By now the old page has passed its OnKillActive, though it remains the active one when the
    // new page refuses.
    if (!pPage->OnSetActive()) {
        if (m_tabs.GetSafeHwnd() && m_nActive >= 0)
            m_tabs.SetCurSel(m_nActive);
        return FALSE;
    }
    for (CPropertyPage* pOther : m_pages)
        if (pOther != pPage && pOther->GetSafeHwnd())
            pOther->ShowWindow(SW_HIDE);
    pPage->ShowWindow(SW_SHOW);
    m_nActive = nPage;
    // Needed when the change came from code and not from a click on the tab.
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() != nPage)
        m_tabs.SetCurSel(nPage);
    return TRUE;
}

void CPropertySheet::KickIdle()
{
    // Hidden pages are updated too, as long as their window exists.
    for (CPropertyPage* pPage : m_pages)
        if (pPage->GetSafeHwnd())
            pPage->OnKickIdle();
}

void CPropertySheet::OnTabChange()
{
    SetActivePage(m_tabs.GetCurSel());
}

LRESULT CPropertySheet::OnKickIdleMessage(WPARAM, LPARAM)
{
    KickIdle();
    return 0;
}
