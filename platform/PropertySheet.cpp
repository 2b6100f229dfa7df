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
    // Sized by the owner (LayoutPages places the rest).
    SetTemplate("", 100, 100, WS_CHILD | WS_VISIBLE);
}

BOOL CPropertySheet::OnInitDialog()
{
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
