#include "common/StackedDialog.h"

IMPLEMENT_DYNAMIC(TStackedPage, CDialog)
IMPLEMENT_DYNAMIC(TStackedDialog, CDialog)

BOOL TStackedPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

TStackedDialog::TStackedDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nPlaceholderId(nPlaceholderId)
{
}

TStackedDialog::~TStackedDialog()
{
    // The pages' windows are children of the dialog's; destroy them first.
    for (Page& page : m_pages)
        if (page.pPage && page.pPage->GetSafeHwnd())
            page.pPage->DestroyWindow();
}

TStackedPage* TStackedDialog::AddPage(UINT nPageId, int, int, int)
{
    TStackedPage* pPage = CreatePage(nPageId);
    if (!pPage)
        return nullptr;
    m_pages.push_back({nPageId, std::unique_ptr<TStackedPage>(pPage)});
    if (!pPage->Create(nPageId, this))
        return pPage;
    if (CWnd* pPlace = GetDlgItem(static_cast<int>(m_nPlaceholderId))) {
        CRect rc;
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pPage->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pPage->EnableWindow(TRUE);
    pPage->ShowWindow(SW_HIDE);
    return pPage;
}

TStackedPage* TStackedDialog::GetPage(UINT nPageId) const
{
    for (const Page& page : m_pages)
        if (page.nId == nPageId)
            return page.pPage.get();
    return nullptr;
}

void TStackedDialog::ShowPage(UINT nPageId)
{
    TStackedPage* pNew = GetPage(nPageId);
    if (!pNew)
        return;
    if (m_nActivePage != 0) {
        if (TStackedPage* pOld = GetPage(m_nActivePage)) {
            pOld->ShowWindow(SW_HIDE);
            const UINT nOld = m_nActivePage;
            m_nActivePage = 0;
            OnPageChanged(nOld, FALSE);
        }
    }
    m_nActivePage = nPageId;
    pNew->ShowWindow(SW_SHOW);
    pNew->Invalidate();
    pNew->UpdateWindow();
    OnPageChanged(nPageId, TRUE);
}
