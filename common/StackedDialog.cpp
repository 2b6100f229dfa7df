/*
 * Keeps a list of page entries and drives each page's window through creation, showing, hiding and
 * destruction. The list owns the entries, while a page object deletes itself in PostNcDestroy, so
 * an entry's page pointer must be cleared once the window is gone. Switching by first, next or id
 * ends in the virtual ActivatePage, which looks up entries by their m_bActive flag and id. The
 * resizing dialog routes window messages to its layout base and has its own OnDestroy, which
 * removes the pages before it saves the size.
 */
#include "common/StackedDialog.h"

#include "common/Globals.h"
#include "platform/FrameWnd.h"

IMPLEMENT_DYNAMIC(TStackedPageHelper, CObject)
IMPLEMENT_DYNAMIC(TStackedPage, CDialog)
IMPLEMENT_DYNAMIC(TStackedSetDpiPage, TStackedPage)
IMPLEMENT_DYNAMIC(TStackedDialog, CDialog)
IMPLEMENT_DYNAMIC(CStackedResizingDialog, TStackedDialog)
IMPLEMENT_DYNAMIC(CTabbedDialog, CStackedResizingDialog)

// ---------------------------------------------------------------------------
// TStackedPageHelper

TStackedPageHelper::TStackedPageHelper(const TStackedPageHelper& other)
    : CObject(), m_bCreated(other.m_bCreated), m_bActive(other.m_bActive), m_nPageId(other.m_nPageId),
      m_pPage(other.m_pPage), m_dwData1(other.m_dwData1), m_dwData2(other.m_dwData2), m_dwData3(other.m_dwData3)
{
}

// Does nothing in a copied entry: the copy constructor leaves m_pDialog null.
void TStackedPageHelper::Activate()
{
    if (m_pDialog)
        m_pDialog->ActivatePage(m_nPageId);
}

void TStackedPageHelper::Deactivate()
{
    if (m_pDialog)
        m_pDialog->DeactivateActivePage();
}

// ---------------------------------------------------------------------------
// TStackedPage

BOOL TStackedPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void TStackedPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

void TStackedPage::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // Must stay the last statement, since no member may be touched after the delete.
    if (m_bAutoDelete)
        delete this;
}

BOOL TStackedSetDpiPage::OnInitDialog()
{
    TStackedPage::OnInitDialog();
    const CAppValues* pApp = QxAppValues();
    // Without application values the scale falls back to 130.0.
    const double dScale = pApp ? pApp->PaletteFontScale() : 130.0;
    m_dpi.Attach(AfxGetResourceHandle(), this, m_nTemplateId, dScale);
    return TRUE;
}

// ---------------------------------------------------------------------------
// TStackedDialog

TStackedDialog::TStackedDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nPlaceholderId(nPlaceholderId)
{
}

TStackedDialog::~TStackedDialog()
{
    // Runs this class's OnDestroy, as the derived parts are already gone. OnPageChanged is pure
    // virtual at this point, and the destroy path does not call it.
    DestroyWindow();
    // Entries of a dialog whose window never existed.
    for (int i = m_PageList.GetSize() - 1; i >= 0; --i)
        delete m_PageList.GetAt(i);
    m_PageList.RemoveAll();
}

BOOL TStackedDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Keyboard navigation enters the pages: Qt's focus chain runs through
    // child dialogs without a style for it.
    return TRUE;
}

TStackedPageHelper* TStackedDialog::AddPage(UINT nPageId, DWORD dwData1, DWORD dwData2, DWORD dwData3)
{
    auto* pHelper = new TStackedPageHelper;
    pHelper->m_nPageId = nPageId;
    pHelper->m_dwData1 = dwData1;
    pHelper->m_dwData2 = dwData2;
    pHelper->m_dwData3 = dwData3;
    // The entry is listed before its page exists and stays listed if the page cannot be made; the
    // caller then gets an entry whose GetPage() is null. Ids are not checked for duplicates, and
    // FindPage answers the first match.
    m_PageList.Add(pHelper);
    pHelper->m_pDialog = this;

    TStackedPage* pPage = CreatePage(nPageId);
    pHelper->m_pPage = pPage;
    if (!pPage)
        return pHelper;
    // Set before Create, so that the page already owns itself when its window comes into being.
    pPage->m_bAutoDelete = TRUE;
    if (!pPage->Create(nPageId, this)) {
        delete pPage;
        pHelper->m_pPage = nullptr;
        return pHelper;
    }
    pPage->ShowWindow(SW_HIDE);
    // Only the placeholder's top-left corner counts: SWP_NOSIZE keeps the page's own size. Without
    // a placeholder the page stays where Create put it.
    if (CWnd* pPlace = GetDlgItem(static_cast<int>(m_nPlaceholderId))) {
        CRect rc;
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pPage->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pPage->EnableWindow(TRUE);
    pPage->OnCreatePage();
    // Set last, so DestroyPage ignores this entry while OnCreatePage is still running.
    pHelper->m_bCreated = TRUE;
    return pHelper;
}

// The page is painted at once by UpdateWindow, before OnShowPage. During OnShowPage GetActivePage
// does not yet answer this entry; during OnPageChanged it does. An entry without a page object is
// still marked active and reported.
void TStackedDialog::ShowPage(TStackedPageHelper* pPage)
{
    if (TStackedPage* pWnd = pPage->m_pPage) {
        pWnd->ShowWindow(SW_SHOW);
        pWnd->Invalidate(TRUE);
        pWnd->UpdateWindow();
        pWnd->OnShowPage();
    }
    pPage->m_bActive = TRUE;
    OnPageChanged(pPage->m_nPageId, TRUE);
}

// Mirrors ShowPage: OnHidePage runs while the window is not yet hidden and the entry still counts
// as active, and OnPageChanged follows once the flag is cleared.
void TStackedDialog::HidePage(TStackedPageHelper* pPage)
{
    if (TStackedPage* pWnd = pPage->m_pPage) {
        pWnd->OnHidePage();
        pWnd->ShowWindow(SW_HIDE);
    }
    pPage->m_bActive = FALSE;
    OnPageChanged(pPage->m_nPageId, FALSE);
}

void TStackedDialog::ActivatePage(UINT nPageId)
{
    // Both found before anything changes.
    TStackedPageHelper* pShown = GetActivePage();
    // An unknown id gives null here, so the shown page is hidden and no page replaces it.
    TStackedPageHelper* pWanted = FindPage(nPageId);
    if (pShown)
        HidePage(pShown);
    if (pWanted)
        ShowPage(pWanted);
}

void TStackedDialog::DeactivateActivePage()
{
    if (TStackedPageHelper* pShown = GetActivePage())
        HidePage(pShown);
}

TStackedPageHelper* TStackedDialog::GetFirstPage() const
{
    return m_PageList.GetSize() > 0 ? m_PageList.GetAt(0) : nullptr;
}

TStackedPageHelper* TStackedDialog::GetActivePage() const
{
    for (int i = 0; i < m_PageList.GetSize(); ++i)
        if (m_PageList.GetAt(i)->m_bActive)
            return m_PageList.GetAt(i);
    return nullptr;
}

// The remainder wraps the index: with three pages and index 2 active, (2 + 1) % 3 gives 0. A
// single page is its own successor, so ActivateNextPage hides and shows it again.
TStackedPageHelper* TStackedDialog::GetNextPage() const
{
    for (int i = 0; i < m_PageList.GetSize(); ++i)
        if (m_PageList.GetAt(i)->m_bActive)
            return m_PageList.GetAt((i + 1) % m_PageList.GetSize());
    return nullptr;
}

TStackedPageHelper* TStackedDialog::FindPage(UINT nPageId) const
{
    for (int i = 0; i < m_PageList.GetSize(); ++i)
        if (m_PageList.GetAt(i)->m_nPageId == nPageId)
            return m_PageList.GetAt(i);
    return nullptr;
}

TStackedPage* TStackedDialog::GetPage(UINT nPageId) const
{
    TStackedPageHelper* pPage = FindPage(nPageId);
    return pPage ? pPage->GetPage() : nullptr;
}

UINT TStackedDialog::GetActivePageId() const
{
    TStackedPageHelper* pPage = GetActivePage();
    return pPage ? pPage->GetPageId() : 0;
}

void TStackedDialog::ActivateFirstPage()
{
    // Goes through the virtual ActivatePage, so that the reordering in CTabbedDialog happens here
    // too.
    if (TStackedPageHelper* pPage = GetFirstPage())
        ActivatePage(pPage->m_nPageId);
}

void TStackedDialog::ActivateNextPage()
{
    if (TStackedPageHelper* pPage = GetNextPage())
        ActivatePage(pPage->m_nPageId);
}

// Deletes the entry, so the caller's pointer is invalid afterwards. Removing the active page
// leaves none shown, and OnPageChanged is not called.
void TStackedDialog::RemovePage(TStackedPageHelper* pPage)
{
    if (!pPage)
        return;
    DestroyPage(pPage);
    for (int i = 0; i < m_PageList.GetSize(); ++i) {
        if (m_PageList.GetAt(i) == pPage) {
            m_PageList.RemoveAt(i);
            delete pPage;
            return;
        }
    }
}

void TStackedDialog::DestroyPage(TStackedPageHelper* pPage)
{
    if (!pPage || !pPage->m_bCreated)
        return;
    // Cleared first, so that a nested call for the same entry, made from one of the page's
    // handlers, returns at the test above.
    pPage->m_bCreated = FALSE;
    if (TStackedPage* pWnd = pPage->m_pPage) {
        // Called even if the page was never shown, so an OnHidePage override must not count on an
        // earlier OnShowPage.
        pWnd->OnHidePage();
        pWnd->OnDestroyPage();
        // The page deletes itself with its window.
        pWnd->DestroyWindow();
        pPage->m_pPage = nullptr;
    }
}

// Works in two passes: every entry stays valid while the pages' handlers run and is deleted only
// afterwards. With an empty list a further call does nothing.
void TStackedDialog::DestroyAllPages()
{
    for (int i = 0; i < m_PageList.GetSize(); ++i)
        DestroyPage(m_PageList.GetAt(i));
    for (int i = m_PageList.GetSize() - 1; i >= 0; --i)
        delete m_PageList.GetAt(i);
    m_PageList.RemoveAll();
}

void TStackedDialog::OnDestroy()
{
    // A parent gets WM_DESTROY before its children, so the page windows still exist here and their
    // handlers can use them.
    DestroyAllPages();
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------------------
// CStackedResizingDialog

CStackedResizingDialog::CStackedResizingDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd)
    : TStackedDialog(nPlaceholderId, nIDTemplate, pParentWnd), CResizingLayout(nIDTemplate)
{
    // Mapped in the constructor, before the window exists, so that WM_CREATE already reaches the
    // layout.
    MapMessage(WM_CREATE, &CStackedResizingDialog::OnCreateMessage);
    MapMessage(WM_SIZE, &CStackedResizingDialog::OnSizeMessage);
    MapMessage(WM_GETMINMAXINFO, &CStackedResizingDialog::OnGetMinMaxInfoMessage);
    MapMessage(WM_PAINT, &CStackedResizingDialog::OnPaintMessage);
    MapMessage(WM_NCHITTEST, &CStackedResizingDialog::OnNcHitTestMessage);
}

CStackedResizingDialog::~CStackedResizingDialog()
{
    // While this part exists, so that its own WM_DESTROY runs.
    DestroyWindow();
}

void CStackedResizingDialog::GetProfileSection(CString& section)
{
    section = FormatProfileSection();
}

BOOL CStackedResizingDialog::OnInitDialog()
{
    TStackedDialog::OnInitDialog();
    CString section;
    // Virtual, so a subclass can choose the section; OnDestroy asks again and must get the same
    // one for the size to be found next time.
    GetProfileSection(section);
    RestoreSize(this, section);
    return FALSE;
}

void CStackedResizingDialog::OnSize(UINT nType, int cx, int cy)
{
    LayoutOnSize(this, nType, cx, cy);
}

LRESULT CStackedResizingDialog::OnNcHitTest(CPoint point)
{
    // The casts through short and WORD keep the low 16 bits of negative screen coordinates, as on
    // a monitor left of the primary one: -5 becomes 0xFFFB.
    return LayoutOnNcHitTest(
        this, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<short>(point.x)),
                                           static_cast<WORD>(static_cast<short>(point.y)))));
}

void CStackedResizingDialog::OnDestroy()
{
    DestroyAllPages();
    CString section;
    GetProfileSection(section);
    SaveSizeAndReset(this, section);
    // Bypasses TStackedDialog::OnDestroy, whose only other work, destroying the pages, is done
    // above.
    CDialog::OnDestroy();
}

LRESULT CStackedResizingDialog::OnCreateMessage(WPARAM, LPARAM lParam)
{
    return LayoutOnCreate(lParam);
}

LRESULT CStackedResizingDialog::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const auto size = static_cast<DWORD_PTR>(lParam);
    // The width is in the low word and the height in the high word: 0x00C80140 gives cx 320 and cy
    // 200.
    OnSize(static_cast<UINT>(wParam), LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT CStackedResizingDialog::OnGetMinMaxInfoMessage(WPARAM, LPARAM lParam)
{
    LayoutOnGetMinMaxInfo(lParam);
    return 0;
}

LRESULT CStackedResizingDialog::OnPaintMessage(WPARAM, LPARAM)
{
    LayoutOnPaint(this);
    return 0;
}

LRESULT CStackedResizingDialog::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    return LayoutOnNcHitTest(this, lParam);
}

// ---------------------------------------------------------------------------
// CTabbedDialog

TStackedPageHelper* CTabbedDialog::AddPage(UINT nPageId, DWORD dwData1, DWORD dwData2, DWORD dwData3)
{
    return CStackedResizingDialog::AddPage(nPageId, dwData1, dwData2, dwData3);
}

void CTabbedDialog::ActivatePage(UINT nPageId)
{
    CStackedResizingDialog::ActivatePage(nPageId);
    // Asks for the active page again, because nPageId may have matched no entry or an entry
    // without a page. The zeros are ignored under SWP_NOMOVE and SWP_NOSIZE; only the stacking
    // order changes.
    if (TStackedPageHelper* pShown = GetActivePage())
        if (TStackedPage* pPage = pShown->GetPage())
            pPage->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
