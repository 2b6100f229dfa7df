// Panels and their title bars as the author meets them: the symbol library
// opens with its hidden title bar, collapses to it with its own button,
// comes back where the title bar stands, and closes with it from either
// close box; the Objects panel stores its place on every move once it is
// open, and comes back there without drifting.
#include "app/MainFrame.h"
#include "app/ShapesDlg.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "library/dialogs/SymbolLibrary.h"
#include "support/ListWindowClicks.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>

namespace panel_title_bars_test {

namespace {

constexpr UINT kSymbolLibrary = 33204, kListOfObjects = 4144;

void Click(CWnd* pButton)
{
    ASSERT_NE(pButton, nullptr);
    qobject_cast<QAbstractButton*>(pButton->GetWidget())->click();
    qxtest::PumpPostedAndDeleted();
}

CRect OuterRect(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}

TEST(PanelTitleBars, TheSymbolLibraryCollapsesToItsTitleBarAndClosesWithIt)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(w.ChooseMenu(kSymbolLibrary));
    qxtest::PumpPostedAndDeleted();
    auto* pLibrary = dynamic_cast<CSymbolLibrary*>(f->m_pSymbolLibrary);
    ASSERT_NE(pLibrary, nullptr);
    auto* pTitle = dynamic_cast<CSymbolsTitleDlg*>(f->m_pSymbolsTitle);
    ASSERT_NE(pTitle, nullptr) << "made with the window";
    EXPECT_FALSE(pTitle->IsWindowVisible());
    ASSERT_NE(pLibrary->GetCollapseButton()->GetSafeHwnd(), nullptr);
    EXPECT_STREQ("Collapse to Title Bar", pLibrary->GetCollapseButton()->GetTip());

    // Collapsed: the title bar takes the caption and stands on the
    // window's top edge, right edges aligned.
    pLibrary->SetWindowPos(nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    qxtest::PumpPostedAndDeleted();
    const CRect rcLibrary = OuterRect(pLibrary);
    CString caption;
    pLibrary->GetWindowText(caption);
    Click(pLibrary->GetCollapseButton());
    EXPECT_FALSE(pLibrary->IsWindowVisible());
    ASSERT_TRUE(pTitle->IsWindowVisible());
    CRect rcTitle = OuterRect(pTitle);
    EXPECT_EQ(rcLibrary.right, rcTitle.right);
    EXPECT_EQ(rcLibrary.top, rcTitle.top);
    CString titleText;
    pTitle->GetWindowText(titleText);
    EXPECT_STREQ(caption, titleText);
    EXPECT_TRUE(f->m_bSymbolLibraryOpen) << "collapsed is still open";

    // Expanded where the title bar was moved to, its size kept.
    pTitle->SetWindowPos(nullptr, 900, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    qxtest::PumpPostedAndDeleted();
    rcTitle = OuterRect(pTitle);
    Click(pTitle->GetExpandButton());

    EXPECT_TRUE(pLibrary->IsWindowVisible());
    EXPECT_FALSE(pTitle->IsWindowVisible());
    const CRect rcNow = OuterRect(pLibrary);
    EXPECT_EQ(rcTitle.right, rcNow.right);
    EXPECT_EQ(rcTitle.top, rcNow.top);
    EXPECT_EQ(rcLibrary.Size(), rcNow.Size());

    // The title bar's close box closes the library and the title bar.
    Click(pLibrary->GetCollapseButton());
    pTitle->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pSymbolLibrary, nullptr);
    EXPECT_EQ(f->m_pSymbolsTitle, nullptr);
    EXPECT_FALSE(f->m_bSymbolLibraryOpen);

    // Opened again, then closed from the menu: the title bar goes too.
    ASSERT_TRUE(w.ChooseMenu(kSymbolLibrary));
    qxtest::PumpPostedAndDeleted();
    ASSERT_NE(f->m_pSymbolsTitle, nullptr);
    ASSERT_TRUE(w.ChooseMenu(kSymbolLibrary));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pSymbolLibrary, nullptr);
    EXPECT_EQ(f->m_pSymbolsTitle, nullptr);
}

TEST(PanelTitleBars, TheObjectsPanelStoresItsPlaceOnEveryMoveAndReopensThere)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    ASSERT_NE(f, nullptr);
    CZivApp* pApp = QxGetZivApp();
    pApp->nXShapesDlg = 500;
    pApp->nYShapesDlg = 70;
    ASSERT_TRUE(w.ChooseMenu(kListOfObjects));
    qxtest::PumpPostedAndDeleted();
    CWnd* pPanel = f->m_pShapesDlg;
    ASSERT_NE(pPanel, nullptr);
    // Opening stores nothing new.
    EXPECT_EQ(CPoint(500, 70), CPoint(pApp->nXShapesDlg, pApp->nYShapesDlg));
    EXPECT_EQ(CPoint(500, 70), OuterRect(pPanel).TopLeft());
    // Each move stores the place at once (the user drags the window).
    for (const QPoint to : {QPoint(230, 310), QPoint(40, 120)}) {
        pPanel->GetWidget()->move(to);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(OuterRect(pPanel).TopLeft(), CPoint(pApp->nXShapesDlg, pApp->nYShapesDlg));
        EXPECT_NE(CPoint(500, 70), CPoint(pApp->nXShapesDlg, pApp->nYShapesDlg));
    }
    const CRect left = OuterRect(pPanel);
    // Closed and reopened twice: the same place, no drift.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(w.ChooseMenu(kListOfObjects));
        qxtest::PumpPostedAndDeleted();
        ASSERT_EQ(f->m_pShapesDlg, nullptr);
        ASSERT_TRUE(w.ChooseMenu(kListOfObjects));
        qxtest::PumpPostedAndDeleted();
        ASSERT_NE(f->m_pShapesDlg, nullptr);
        EXPECT_EQ(left.TopLeft(), OuterRect(f->m_pShapesDlg).TopLeft()) << round;
    }
}

} // namespace

}  // namespace panel_title_bars_test
