#include "library/dialogs/PageTabs.h"

namespace {

// The height of the row of tabs above the pages.
constexpr int kTabRowHeight = 24;

} // namespace

CDialog* CPageTabs::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

int CPageTabs::GetPageIndex(const CDialog* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    return -1;
}

CRect CPageTabs::DisplayArea() const
{
    return CRect(m_rect.left, m_rect.top + kTabRowHeight, m_rect.right, m_rect.bottom);
}

BOOL CPageTabs::Create(CWnd* pParent, const CRect& rect, UINT nTabsId)
{
    m_rect = rect;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(rect.left, rect.top, rect.right, rect.top + kTabRowHeight), pParent, nTabsId))
        return FALSE;
    const CRect area = DisplayArea();
    for (int i = 0; i < GetPageCount(); ++i) {
        CDialog* pPage = m_pages[static_cast<size_t>(i)];
        OnCreatePage(pPage, pParent);
        if (!pPage->Create(pPage->GetTemplateID(), pParent))
            return FALSE;
        CString caption;
        pPage->GetWindowText(caption);
        m_tabs.InsertItem(i, caption);
        pPage->MoveWindow(area.left, area.top, area.Width(), area.Height());
        pPage->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CPageTabs::SetActivePage(int nIndex)
{
    CDialog* pPage = GetPage(nIndex);
    if (!pPage)
        return;
    if (CDialog* pShown = GetPage(m_nActive); pShown && pShown != pPage)
        pShown->ShowWindow(SW_HIDE);
    m_nActive = nIndex;
    m_tabs.SetCurSel(nIndex);
    pPage->ShowWindow(SW_SHOW);
    const CRect area = DisplayArea();
    OnPageShown(pPage, area.Width(), area.Height());
}
