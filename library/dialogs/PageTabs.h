// CPageTabs: a row of tabs over a rectangle of a window, with one child page
// (a CDialog made with WS_CHILD) per tab. The pages belong to the owner of
// the tabs; this class creates their windows, shows the active one in the
// area below the tabs and tells the subclass when a page comes up, so that
// it can lay the page out. The linkage table and the symbol library window
// hold their pages this way.
#pragma once

#include "platform/Dialog.h"
#include "platform/TabCtrl.h"

#include <vector>

class CPageTabs
{
public:
    CPageTabs() = default;
    virtual ~CPageTabs() = default;
    CPageTabs(const CPageTabs&) = delete;
    CPageTabs& operator=(const CPageTabs&) = delete;

    // The pages in tab order.
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CDialog* GetPage(int nIndex) const;
    int GetPageIndex(const CDialog* pPage) const;
    int GetActiveIndex() const { return m_nActive; }
    CDialog* GetActivePage() const { return GetPage(m_nActive); }
    CTabCtrl& GetTabCtrl() { return m_tabs; }
    // The area below the tabs, in the parent's client coordinates.
    CRect DisplayArea() const;

    // Makes the tabs (control nTabsId) and the page windows in pParent, over
    // the rectangle; each tab is captioned with its page's caption.
    BOOL Create(CWnd* pParent, const CRect& rect, UINT nTabsId);
    // Shows the page and lays it out in the tab area.
    void SetActivePage(int nIndex);

protected:
    void AddPage(CDialog* pPage) { m_pages.push_back(pPage); }
    // Before a page's window is made, and each time it comes up with the
    // size of the tab area.
    virtual void OnCreatePage(CDialog* /*pPage*/, CWnd* /*pParent*/) {}
    virtual void OnPageShown(CDialog* /*pPage*/, int /*cx*/, int /*cy*/) {}

private:
    std::vector<CDialog*> m_pages;   // not owned
    CTabCtrl m_tabs;
    CRect m_rect;
    int m_nActive = -1;
};
