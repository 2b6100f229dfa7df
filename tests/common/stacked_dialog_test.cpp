// Stacked dialogs: pages are made hidden at the placeholder, switched with
// their notifications in order, destroyed (and deleted) with the dialog;
// a tabbed dialog keeps the shown page above the tab control.
#include "common/StackedDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPlaceholder = 1653;
constexpr UINT kPageA = 4701, kPageB = 4702, kPageC = 4703;

// One log shared by the pages and the dialogs. As a function static it is made on first use and
// outlives the pages, which still write to it from their destructors.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Every id other than A and B is called "C", so a line about an unknown id would also read "C".
std::string Name(UINT nId)
{
    return nId == kPageA ? "A" : nId == kPageB ? "B" : "C";
}

class CLoggingPage : public TStackedPage
{
public:
    explicit CLoggingPage(UINT nId) : TStackedPage(nId) {}
    // Shows that the page object itself was freed, which "destroy" alone does not prove. The id is
    // still readable here because the base part is destroyed after this body.
    ~CLoggingPage() override { Log().push_back(Name(GetTemplateID()) + " deleted"); }
    void OnShowPage() override { Log().push_back(Name(GetTemplateID()) + " show"); }
    void OnHidePage() override { Log().push_back(Name(GetTemplateID()) + " hide"); }
    void OnCreatePage() override { Log().push_back(Name(GetTemplateID()) + " create"); }
    void OnDestroyPage() override { Log().push_back(Name(GetTemplateID()) + " destroy"); }

protected:
    void BuildControls() override
    {
        SetTemplate("", 80, 40, WS_CHILD);
        AddEdit(100, 4, 4, 60, 12);
    }
};

// Taking the base as a parameter lets the plain and the tabbed dialog run with the same pages.
// Inherited members need the TBase:: prefix, since names in a dependent base are not found by
// plain lookup.
template <class TBase>
class CLoggingStack : public TBase
{
public:
    CLoggingStack() : TBase(kPlaceholder, 4700) {}
    // Pages come from new and no test deletes them. They delete themselves once their window is
    // destroyed.
    TStackedPage* CreatePage(UINT nPageId) override { return new CLoggingPage(nPageId); }
    void OnPageChanged(UINT nPageId, BOOL bShown) override
    {
        Log().push_back("changed " + Name(nPageId) + (bShown ? " 1" : " 0"));
    }
    BOOL OnInitDialog() override
    {
        // The base class finishes its own start-up first, then the pages are added in the order A,
        // B, C, which the next-page and closing checks rely on.
        TBase::OnInitDialog();
        for (UINT nId : {kPageA, kPageB, kPageC})
            TBase::AddPage(nId);
        return TRUE;
    }

protected:
    void BuildControls() override
    {
        TBase::SetTemplate("Stack", 200, 120);
        // The tab control the pages overlap.
        TBase::AddStatic("", kPlaceholder, 10, 12, 150, 90, SS_ETCHEDFRAME);
        // Overlaps the placeholder's lower right corner, which spans 10 to 160 across and 12 to
        // 102 down, while the button starts at 140, 100.
        TBase::AddButton("OK", IDOK, 140, 100, 50, 14);
    }
};

// Swapping hands over the lines and leaves the shared log empty, so each expectation sees just
// what happened since the last call.
std::vector<std::string> TakeLog()
{
    std::vector<std::string> log;
    log.swap(Log());
    return log;
}

using Lines = std::vector<std::string>;

TEST(StackedDialogTest, PagesAreMadeHiddenAtThePlaceholderAndSwitchedInOrder)
{
    // Drops whatever an earlier test left in the shared log.
    TakeLog();
    CLoggingStack<TStackedDialog> dlg;
    ASSERT_TRUE(dlg.Create(4700));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(TakeLog(), (Lines{"A create", "B create", "C create"}));

    // Added pages sit hidden at the placeholder's corner.
    CRect place;
    dlg.GetDlgItem(kPlaceholder)->GetWindowRect(&place);
    for (UINT nId : {kPageA, kPageB, kPageC}) {
        TStackedPage* pPage = dlg.FindPage(nId)->GetPage();
        ASSERT_NE(pPage, nullptr);
        EXPECT_FALSE(pPage->IsWindowVisible());
        EXPECT_TRUE(pPage->IsWindowEnabled());
        CRect rc;
        pPage->GetWindowRect(&rc);
        // Only the corner is compared, because a page keeps the size of its own template, 80 by 40
        // units against the placeholder's 150 by 90.
        EXPECT_EQ(rc.TopLeft(), place.TopLeft());
    }
    EXPECT_EQ(dlg.GetActivePage(), nullptr);
    EXPECT_EQ(dlg.GetNextPage(), nullptr);

    dlg.ActivatePage(kPageA);
    EXPECT_EQ(TakeLog(), (Lines{"A show", "changed A 1"}));
    dlg.ActivatePage(kPageB);
    // The old page is left completely, including the dialog's notification, before the new one is
    // shown. In each half the page hears of the change before the dialog does.
    EXPECT_EQ(TakeLog(), (Lines{"A hide", "changed A 0", "B show", "changed B 1"}));
    EXPECT_FALSE(dlg.FindPage(kPageA)->GetPage()->IsWindowVisible());
    EXPECT_TRUE(dlg.FindPage(kPageB)->GetPage()->IsWindowVisible());
    // The shown page again: hidden and shown, with both notifications.
    dlg.ActivatePage(kPageB);
    EXPECT_EQ(TakeLog(), (Lines{"B hide", "changed B 0", "B show", "changed B 1"}));

    // Next page, wrapping after the last.
    dlg.ActivateNextPage();
    // B was shown, so the next page is C. After C the search wraps to A.
    EXPECT_EQ(dlg.GetActivePage()->GetPageId(), kPageC);
    EXPECT_EQ(dlg.GetNextPage()->GetPageId(), kPageA);
    TakeLog();

    // An unknown id hides the shown page and shows none.
    dlg.ActivatePage(4799);
    EXPECT_EQ(TakeLog(), (Lines{"C hide", "changed C 0"}));
    EXPECT_EQ(dlg.GetActivePage(), nullptr);
    EXPECT_EQ(dlg.FindPage(4799), nullptr);

    // Closing hides and destroys every page, shown or not, without
    // notifying the dialog, and the pages delete themselves.
    dlg.ActivatePage(kPageB);
    TakeLog();
    dlg.DestroyWindow();
    // Each page goes through all three steps before the next one starts. A and C get "hide"
    // although neither was showing.
    EXPECT_EQ(TakeLog(), (Lines{"A hide", "A destroy", "A deleted", "B hide", "B destroy", "B deleted", "C hide",
                                "C destroy", "C deleted"}));
    EXPECT_EQ(dlg.GetPageCount(), 0);
}

TEST(StackedDialogTest, OkOrCancelReachingAPageLeavesItOpen)
{
    CLoggingStack<TStackedDialog> dlg;
    ASSERT_TRUE(dlg.Create(4700));
    dlg.ShowWindow(SW_SHOW);
    dlg.ActivateFirstPage();
    TStackedPage* pPage = dlg.GetActivePage()->GetPage();
    for (UINT nCommand : {IDOK, IDCANCEL}) {
        // The low word carries the command and the high word the notification code, as a button
        // click would send them. The page has to absorb both commands, or it would close inside a
        // dialog that is still open.
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCommand), BN_CLICKED), 0);
        EXPECT_TRUE(pPage->GetSafeHwnd() != nullptr);
        EXPECT_TRUE(pPage->IsWindowVisible());
    }
    // A removed page goes at once, with its entry.
    dlg.RemovePage(dlg.FindPage(kPageC));
    EXPECT_EQ(dlg.FindPage(kPageC), nullptr);
    EXPECT_EQ(dlg.GetPageCount(), 2);
    dlg.DestroyWindow();
    TakeLog();
}

TEST(StackedDialogTest, TabbedDialogKeepsTheShownPageAboveTheTabControl)
{
    CLoggingStack<CTabbedDialog> dlg;
    ASSERT_TRUE(dlg.Create(4700));
    dlg.ShowWindow(SW_SHOW);
    // Follows the sibling chain to its end and returns the last child, which the test counts as
    // the one on top.
    auto topmost = [&] {
        CWnd* pLast = nullptr;
        for (CWnd* p = QxGetWindow(&dlg, GW_CHILD); p; p = QxGetWindow(p, GW_HWNDNEXT))
            pLast = p;
        return pLast;
    };
    // A comes twice, so a page that was shown before and then covered must be raised again.
    for (UINT nId : {kPageB, kPageA, kPageC, kPageA}) {
        dlg.ActivatePage(nId);
        EXPECT_EQ(topmost(), dlg.FindPage(nId)->GetPage()) << Name(nId);
    }
    dlg.DestroyWindow();
    TakeLog();
}

} // namespace
