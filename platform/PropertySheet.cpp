#include "platform/PropertySheet.h"

#include "platform/IdleUpdate.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
// The height of the tab row, in dialog units.
constexpr int kTabRowHeight = 14;
} // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, LPCTSTR lpszCaption)
    : CDialog(nIDTemplate), m_strCaption(lpszCaption ? lpszCaption : "")
{
}

CPropertySheet::CPropertySheet(UINT nTabsId) : CDialog(0), m_nTabsId(nTabsId)
{
    MapNotify(TCN_SELCHANGE, m_nTabsId, &CPropertySheet::OnTabChange);
    MapMessage(WM_KICKIDLE, &CPropertySheet::OnKickIdleMessage);
    MapCommand(ID_WIZBACK, &CPropertySheet::OnWizardBackButton);
    MapCommand(ID_WIZNEXT, &CPropertySheet::OnWizardNextButton);
    MapCommand(ID_WIZFINISH, &CPropertySheet::OnWizardFinishButton);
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
    if (m_tabs.GetSafeHwnd())
        m_tabs.InsertItem(m_tabs.GetItemCount(), pPage->GetCaption());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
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
        // The pages, a line, and the button row.
        const int cy = m_cyWizardPage;
        const int right = m_cxWizardPage - 7;
        SetTemplate(m_strTitle, m_cxWizardPage, cy + 30, WS_POPUP | WS_CAPTION | WS_SYSMENU);
        AddStatic("", IDC_STATIC, 0, cy + 4, m_cxWizardPage, 1, SS_GRAYRECT);
        AddButton("< &Back", ID_WIZBACK, right - 212, cy + 10, 50, 14);
        AddButton("&Next >", ID_WIZNEXT, right - 162, cy + 10, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("&Finish", ID_WIZFINISH, right - 162, cy + 10, 50, 14)->ShowWindow(SW_HIDE);
        AddButton("Cancel", IDCANCEL, right - 50, cy + 10, 50, 14);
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
    m_dwWizardButtons = dwFlags;
    if (!GetSafeHwnd())
        return;
    const bool bFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (CWnd* pBack = GetDlgItem(ID_WIZBACK))
        pBack->EnableWindow((dwFlags & PSWIZB_BACK) != 0);
    if (CWnd* pNext = GetDlgItem(ID_WIZNEXT)) {
        pNext->ShowWindow(bFinish ? SW_HIDE : SW_SHOW);
        pNext->EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
    }
    if (CWnd* pFinish = GetDlgItem(ID_WIZFINISH)) {
        pFinish->ShowWindow(bFinish ? SW_SHOW : SW_HIDE);
        pFinish->EnableWindow((dwFlags & PSWIZB_FINISH) != 0);
    }
}

LRESULT CPropertySheet::OnSetWizardButtonsMessage(WPARAM, LPARAM lParam)
{
    SetWizardButtons(static_cast<DWORD>(lParam));
    return 0;
}

void CPropertySheet::OnWizardBackButton()
{
    CPropertyPage* pPage = GetActivePage();
    if (!m_bWizard || !pPage || m_nActive == 0 || pPage->OnWizardBack() != 0)
        return;
    SetActivePage(m_nActive - 1);
}

void CPropertySheet::OnWizardNextButton()
{
    CPropertyPage* pPage = GetActivePage();
    if (!m_bWizard || !pPage || m_nActive + 1 >= GetPageCount() || pPage->OnWizardNext() != 0)
        return;
    SetActivePage(m_nActive + 1);
}

void CPropertySheet::OnWizardFinishButton()
{
    CPropertyPage* pPage = GetActivePage();
    if (m_bWizard && pPage && pPage->OnWizardFinish())
        EndDialog(ID_WIZFINISH);
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bWizard) {
        SetWizardButtons(m_dwWizardButtons);
        if (GetPageCount() > 0)
            SetActivePage(0);
        return TRUE;
    }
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
    if (m_bWizard) {
        CRect rcPage(0, 0, m_cxWizardPage, m_cyWizardPage);
        MapDialogRect(&rcPage);
        for (CPropertyPage* pPage : m_pages)
            if (pPage->GetSafeHwnd())
                pPage->SetWindowPos(nullptr, 0, 0, rc.Width(), rcPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CRect rcTab(0, 0, 0, kTabRowHeight);
    MapDialogRect(&rcTab);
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
    if (nPage == m_nActive)
        return TRUE;
    if (CPropertyPage* pActive = GetActivePage(); pActive && pActive->GetSafeHwnd() && !pActive->OnKillActive()) {
        if (m_tabs.GetSafeHwnd())
            m_tabs.SetCurSel(m_nActive);
        return FALSE;
    }
    if (!pPage->GetSafeHwnd()) {
        if (!pPage->Create(pPage->GetTemplateID(), this))
            return FALSE;
        LayoutPages();
    }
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
    // A wizard without a title of its own is captioned by its page.
    if (m_bWizard)
        SetWindowText(m_strTitle.IsEmpty() ? pPage->GetCaption() : m_strTitle);
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() != nPage)
        m_tabs.SetCurSel(nPage);
    return TRUE;
}

void CPropertySheet::KickIdle()
{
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
