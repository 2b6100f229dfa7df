// TStackedDialog: a dialog that shows one of several pages in the place of
// a placeholder control. Each page (a TStackedPage) is a child dialog built
// from its own template; the dialog makes it through CreatePage when the
// page is added, keeps it hidden at the placeholder's top-left corner and
// owns it. ShowPage hides the page shown so far and shows another;
// OnPageChanged tells the dialog of both.
#pragma once

#include "platform/Dialog.h"

#include <memory>
#include <vector>

class TStackedPage : public CDialog
{
    DECLARE_DYNAMIC(TStackedPage)
public:
    explicit TStackedPage(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    BOOL OnInitDialog() override;
};

class TStackedDialog : public CDialog
{
    DECLARE_DYNAMIC(TStackedDialog)
public:
    TStackedDialog(UINT nPlaceholderId, UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~TStackedDialog() override;

    // Makes the page (CreatePage), creates its window inside the dialog at
    // the placeholder, enabled and hidden. The page's template id is nPageId.
    TStackedPage* AddPage(UINT nPageId, int nUnused1 = 0, int nUnused2 = 0, int nUnused3 = 0);
    // Hides the page shown so far and shows the page nPageId.
    void ShowPage(UINT nPageId);
    TStackedPage* GetPage(UINT nPageId) const;
    UINT GetActivePageId() const { return m_nActivePage; }

protected:
    // The page object for a page id, or null; the dialog owns it.
    virtual TStackedPage* CreatePage(UINT nPageId) = 0;
    // A page was shown (bShown 1) or hidden (0).
    virtual void OnPageChanged(UINT nPageId, BOOL bShown) = 0;

    UINT m_nPlaceholderId;

private:
    struct Page
    {
        UINT nId;
        std::unique_ptr<TStackedPage> pPage;
    };
    std::vector<Page> m_pages;
    UINT m_nActivePage = 0;
};
