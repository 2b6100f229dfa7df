// The floating hints beside the canvas: opened by the main window's hint
// commands, their "Don't show again" box stores its preference at once (the
// general hints share one, the HTML5 video hint has its own), and the page
// stretches with the window while the box keeps to the bottom.
#include "app/ListWindowDlgs.h"
#include "app/ZivApp.h"
#include "support/ListWindowClicks.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <utility>

namespace {

using qxtest::ProgramWindow;

// The button states' hint's command, which Add Button posts once the new
// button is made; the command of the menu entry.
constexpr UINT kButtonStatesHint = 6134, kAddButton = 33221;

CFloatingHelpDlg* OpenHintBy(ProgramWindow& w, UINT nCommand)
{
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; // where the hints' pages are
    w.Frame()->SendMessage(WM_COMMAND, nCommand, 0);
    qxtest::PumpPostedAndDeleted();
    return dynamic_cast<CFloatingHelpDlg*>(w.Frame()->m_pFloatingHelpDlg);
}

// The button states' hint as the author meets it: Insert > Add Button makes
// the new button and offers it.
CFloatingHelpDlg* OpenButtonHint(ProgramWindow& w)
{
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; // where the hints' pages are
    EXPECT_EQ(w.Frame()->m_pFloatingHelpDlg, nullptr);
    EXPECT_TRUE(w.ChooseMenu(kAddButton));
    qxtest::PumpPostedAndDeleted();
    EXPECT_TRUE(w.Frame()->IsEditingButtonMovie());
    return dynamic_cast<CFloatingHelpDlg*>(w.Frame()->m_pFloatingHelpDlg);
}

CRect ClientPlace(CDialog& d, UINT nID)
{
    CRect rc;
    d.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&rc);
    d.ScreenToClient(&rc);
    return rc;
}

TEST(FloatingHints, DontShowAgainStoresTheHintsOwnPreferenceAtOnce)
{
    ProgramWindow w;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    // command, page, whether it is the video hint
    struct Case
    {
        UINT nCommand;
        UINT nPage;
        bool bVideo;
    };
    // The button states' hint last: Add Button leaves the window editing the new button.
    for (const Case& c : {Case{1020, 1021, false}, Case{762, 126, true}, Case{kButtonStatesHint, 6137, false}}) {
        SCOPED_TRACE(c.nCommand);
        pApp->bDontAskSuggestions = 0;
        pApp->bDontShowHtml5Video = 0;
        CFloatingHelpDlg* pHint = c.nCommand == kButtonStatesHint ? OpenButtonHint(w) : OpenHintBy(w, c.nCommand);
        ASSERT_NE(pHint, nullptr);
        EXPECT_EQ(pHint->GetPageStringId(), c.nPage);
        CWnd* pBox = pHint->GetDlgItem(CFloatingHelpDlg::IDC_DONT_SHOW);
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(pBox->IsWindowVisible());

        BOOL& mine = c.bVideo ? pApp->bDontShowHtml5Video : pApp->bDontAskSuggestions;
        const BOOL& other = c.bVideo ? pApp->bDontAskSuggestions : pApp->bDontShowHtml5Video;
        pBox->SendMessage(BM_CLICK);
        EXPECT_TRUE(mine);
        EXPECT_FALSE(other);
        // Ticked twice, the hints come again.
        pBox->SendMessage(BM_CLICK);
        EXPECT_FALSE(mine);
        pBox->SendMessage(BM_CLICK);
        EXPECT_TRUE(mine);

        // Closing keeps the choice and clears the main window's record.
        pHint->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(w.Frame()->m_pFloatingHelpDlg, nullptr);
        EXPECT_FALSE(w.Frame()->m_bFloatingHelpOpen);
        EXPECT_TRUE(mine);
    }
    pApp->bDontAskSuggestions = 0;
    pApp->bDontShowHtml5Video = 0;
}

TEST(FloatingHints, TheHintOpensAtItsPlaceAndItsPageStretchesAboveTheBox)
{
    ProgramWindow w;
    CFloatingHelpDlg* pHint = OpenButtonHint(w);
    ASSERT_NE(pHint, nullptr);
    CRect rcWindow;
    pHint->GetWindowRect(&rcWindow);
    // (250, 5) from the canvas's top left corner: below the window's bars.
    CPoint canvas(250, 5);
    w.Frame()->GetView()->ClientToScreen(&canvas);
    EXPECT_EQ(rcWindow.TopLeft(), canvas);
    CRect rcBar;
    w.Frame()->m_wndToolBar.GetWindowRect(&rcBar);
    EXPECT_GE(rcWindow.top, rcBar.bottom) << "the hint covers the tool bar";

    CRect rcClient;
    pHint->GetClientRect(&rcClient);
    const CRect rcPage = ClientPlace(*pHint, CContextHelpDlg::IDC_BROWSER);
    const CRect rcBox = ClientPlace(*pHint, CFloatingHelpDlg::IDC_DONT_SHOW);
    // The page fills the width above the box.
    EXPECT_EQ(rcPage.Width(), rcClient.Width());
    EXPECT_LE(rcPage.bottom, rcBox.top);

    pHint->SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 60, rcWindow.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
    const CRect rcPageAfter = ClientPlace(*pHint, CContextHelpDlg::IDC_BROWSER);
    const CRect rcBoxAfter = ClientPlace(*pHint, CFloatingHelpDlg::IDC_DONT_SHOW);
    EXPECT_EQ(rcPage.Width() + 60, rcPageAfter.Width());
    EXPECT_EQ(rcPage.Height() + 40, rcPageAfter.Height());
    EXPECT_EQ(rcBox.left, rcBoxAfter.left);
    EXPECT_EQ(rcBox.top + 40, rcBoxAfter.top);
    pHint->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
}

TEST(FloatingHints, TheSlideShowAndMediaPlayerToolsOfferTheirHintUnlessHintsAreOff)
{
    ProgramWindow w;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    // Objects > Add Component > Slide Show/Rotating Images and Media Player.
    for (const auto [nTool, nPage] : {std::pair<UINT, UINT>{33233, 6208}, {6084, 6209}}) {
        SCOPED_TRACE(nTool);
        for (const BOOL bHintsOff : {FALSE, TRUE}) {
            pApp->bDontAskSuggestions = bHintsOff;
            ASSERT_TRUE(qxtest::ChooseMenuEntry(w.Frame(), nTool));
            qxtest::PumpPostedAndDeleted();
            EXPECT_EQ(static_cast<UINT>(w.Frame()->m_nCurrentTool), nTool);
            auto* pHint = dynamic_cast<CFloatingHelpDlg*>(w.Frame()->m_pFloatingHelpDlg);
            if (bHintsOff) {
                EXPECT_EQ(pHint, nullptr);
                continue;
            }
            ASSERT_NE(pHint, nullptr);
            EXPECT_EQ(pHint->GetPageStringId(), nPage);
            pHint->GetWidget()->close();
            qxtest::PumpPostedAndDeleted();
        }
    }
    pApp->bDontAskSuggestions = 0;
}

} // namespace
