// Stacked dialogs: a dialog that shows one of several pages in the same
// place. Each page (a TStackedPage) is a child dialog built from its own
// template; the dialog makes it through CreatePage when the page is added
// (the page id is the page's template id), puts it hidden at the top-left
// corner of a placeholder control and switches between the pages: exactly
// one page is shown at a time. ActivatePage hides the shown page (the
// page's OnHidePage, then OnPageChanged(id, FALSE)) and shows the asked one
// (OnShowPage, then OnPageChanged(id, TRUE)); activating the shown page
// hides and shows it again. Closing the dialog hides and destroys every
// page (OnHidePage, OnDestroyPage) without OnPageChanged.
//
// Pages that a stacked dialog made delete themselves when their window is
// destroyed: CreatePage allocates them with new and nobody else deletes them.
//
// CStackedResizingDialog adds the size behaviour of CResizingDialog;
// CTabbedDialog keeps the shown page above its siblings (a tab control
// under it). TStackedSetDpiPage is a page that scales its font and layout
// with the palette font scale when it is initialised.
#pragma once

#include "common/ResizingDialog.h"
#include "common/dialogs/SetDpi.h"
#include "platform/Collections.h"
#include "platform/Dialog.h"

class TStackedDialog;
class TStackedPage;

// One page of a stacked dialog, owned by the dialog's page list.
class TStackedPageHelper : public CObject
{
    DECLARE_DYNAMIC(TStackedPageHelper)
public:
    TStackedPageHelper() = default;
    // Copies the flags, the id, the page and the caller values (not the owner).
    TStackedPageHelper(const TStackedPageHelper& other);
    ~TStackedPageHelper() override = default;
    TStackedPageHelper& operator=(const TStackedPageHelper&) = delete;

    TStackedPage* GetPage() const { return m_pPage; }
    BOOL IsActive() const { return m_bActive; }
    UINT GetPageId() const { return m_nPageId; }
    // The owner's ActivatePage with this page's id, or DeactivateActivePage.
    void Activate();
    void Deactivate();

    BOOL m_bCreated = FALSE;
    BOOL m_bActive = FALSE;
    UINT m_nPageId = 0;
    TStackedPage* m_pPage = nullptr;     // null once its window is gone
    TStackedDialog* m_pDialog = nullptr; // the owner
    DWORD m_dwData1 = 0;                 // caller values, not interpreted
    DWORD m_dwData2 = 0;
    DWORD m_dwData3 = 0;
};

class TStackedPage : public CDialog
{
    DECLARE_DYNAMIC(TStackedPage)
public:
    explicit TStackedPage(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

    // Called by the owning dialog; all do nothing here.
    virtual void OnShowPage() {}
    virtual void OnHidePage() {}
    virtual void OnCreatePage() {}
    virtual void OnDestroyPage() {}

    BOOL OnInitDialog() override;
    // Set by the stacked dialog that made the page: the page deletes itself
    // once its window is destroyed.
    BOOL m_bAutoDelete = FALSE;

protected:
    // A page is never ended by its own OK or Cancel.
    void OnOK() override {}
    void OnCancel() override {}
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
};

// A page that scales its font and layout from its template with the
// application's palette font scale when it is initialised, and puts its
// previous font back when it goes.
class TStackedSetDpiPage : public TStackedPage
{
    DECLARE_DYNAMIC(TStackedSetDpiPage)
public:
    explicit TStackedSetDpiPage(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : TStackedPage(nIDTemplate, pParentWnd), m_nTemplateId(nIDTemplate)
    {
    }
    BOOL OnInitDialog() override;

protected:
    CSetDpi m_dpi;
    UINT m_nTemplateId;
};

class TStackedDialog : public CDialog
{
    DECLARE_DYNAMIC(TStackedDialog)
public:
    TStackedDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Destroys the window when it still exists, and with it the pages.
    ~TStackedDialog() override;

    // Makes the page (CreatePage), creates its window hidden and enabled at
    // the placeholder's top-left corner, calls its OnCreatePage. Called by
    // subclasses in their initialisation, once per page. Null when
    // CreatePage makes no page for the id.
    virtual TStackedPageHelper* AddPage(UINT nPageId, DWORD dwData1 = 0, DWORD dwData2 = 0, DWORD dwData3 = 0);
    // Hides the shown page, if any, and shows the page nPageId, if any.
    virtual void ActivatePage(UINT nPageId);
    // Hides the shown page, if any.
    virtual void DeactivateActivePage();
    // The page object for a page id, allocated with new (its template id is
    // nPageId); the subclass knows every id it adds.
    virtual TStackedPage* CreatePage(UINT nPageId) = 0;
    // A page was shown (bShown TRUE) or hidden.
    virtual void OnPageChanged(UINT nPageId, BOOL bShown) = 0;

    TStackedPageHelper* GetFirstPage() const;
    TStackedPageHelper* GetActivePage() const;
    // The page after the active one (the first after the last); null when none is active.
    TStackedPageHelper* GetNextPage() const;
    TStackedPageHelper* FindPage(UINT nPageId) const;
    void ActivateFirstPage();
    void ActivateNextPage();
    // Destroys the page's window, then takes the entry out and deletes it.
    void RemovePage(TStackedPageHelper* pPage);
    // Hides (OnHidePage) and destroys (OnDestroyPage) the page's window.
    void DestroyPage(TStackedPageHelper* pPage);
    // Destroys every page, then deletes every entry.
    void DestroyAllPages();
    int GetPageCount() const { return m_PageList.GetSize(); }
    // By id: ShowPage is ActivatePage; the page object (null when there is
    // none or its window is gone); the shown page's id (0 when none).
    void ShowPage(UINT nPageId) { ActivatePage(nPageId); }
    TStackedPage* GetPage(UINT nPageId) const;
    UINT GetActivePageId() const;

    BOOL OnInitDialog() override;

protected:
    void ShowPage(TStackedPageHelper* pPage);
    void HidePage(TStackedPageHelper* pPage);
    void OnDestroy() override;

    UINT m_nPlaceholderId;
    CTypedPtrArray<CObArray, TStackedPageHelper*> m_PageList;
};

// A stacked dialog with the size behaviour of CResizingDialog: anchored
// controls, size grip, minimum size, size kept in the profile. Its pages are
// not laid out by it.
class CStackedResizingDialog : public TStackedDialog, public CResizingLayout
{
    DECLARE_DYNAMIC(CStackedResizingDialog)
public:
    CStackedResizingDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CStackedResizingDialog() override;

    virtual void GetProfileSection(CString& section);
    // Applies the stored size; answers FALSE.
    BOOL OnInitDialog() override;

    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNcHitTest(CPoint point);

protected:
    // Destroys the pages, then writes the size as CResizingDialog does.
    void OnDestroy() override;

private:
    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
};

// A resizing stacked dialog whose shown page stays above the other
// children (such as the tab control the pages sit in) after every switch.
class CTabbedDialog : public CStackedResizingDialog
{
    DECLARE_DYNAMIC(CTabbedDialog)
public:
    CTabbedDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : CStackedResizingDialog(nPlaceholderId, nIDTemplate, pParentWnd)
    {
    }
    TStackedPageHelper* AddPage(UINT nPageId, DWORD dwData1 = 0, DWORD dwData2 = 0, DWORD dwData3 = 0) override;
    void ActivatePage(UINT nPageId) override;
};
