// Views > Navigation Overview...: the modal window with the go-to-frame page
// (every key frame, its buttons and its stop) and the go-to-URL page (every
// get-URL action of the buttons), both filled when the window opens.
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "app/NavOverviewDlg.h"
#include "model/ShapeButton.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "tools/EditWindow.h"

#include <QAction>

namespace {

using qxtest::EditWindowTest;
using qxtest::PumpEvents;

constexpr UINT kNavigationOverview = 33191;

class NavOverviewTest : public EditWindowTest
{
protected:
    // A button definition with two get-URL actions, and a stop in key frame 1.
    void AddNavigation()
    {
        m_pButton = new CShapeButton("Btn");
        m_pDoc->AddShapeParent(m_pButton);
        for (const char* pszUrl : {"http://a.example/", "http://b.example/"}) {
            auto* pUrl = new CBtnGetURL;
            pUrl->m_strURL = pszUrl;
            pUrl->m_strWindow = pszUrl[7] == 'a' ? "_blank" : "";
            m_pButton->AddAction(pUrl);
        }
        Frame(1)->AddAction(new CStopMovie);
    }
    // Runs the command from the menu; the driver sees the open window.
    bool RunOverview(const std::function<void(CNavigationDlg&)>& look)
    {
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            auto* pDlg = dynamic_cast<CNavigationDlg*>(&dialog);
            ASSERT_NE(nullptr, pDlg);
            bShown = true;
            look(*pDlg);
        });
        const bool bChosen = ChooseMenu(kNavigationOverview);
        CDialog::SetModalDriver(nullptr);
        return bChosen && bShown;
    }
    CShapeButton* m_pButton = nullptr;
};

TEST_F(NavOverviewTest, OpensOnTheFramePageWithBothPagesFilled)
{
    OpenMovie("qx_nav_overview", 3);
    AddNavigation();
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        EXPECT_STREQ("Navigation Overview", [&] {
            CString caption;
            dlg.GetWindowText(caption);
            return caption;
        }());
        CNavigationSheet& sheet = dlg.GetSheet();
        EXPECT_EQ(0, sheet.GetActiveIndex());
        CNavigationPage* pFrames = sheet.GetPage(0);
        CNavigationPage* pUrls = sheet.GetPage(1);
        ASSERT_TRUE(pFrames->IsWindowVisible());
        EXPECT_FALSE(pUrls->IsWindowVisible());
        // Every key frame, the current one selected, the stop in frame 2.
        ASSERT_EQ(3, pFrames->GetRowCount());
        EXPECT_EQ(1, pFrames->GetList()->GetCurSel());
        EXPECT_STREQ("Key frame 1 |  |  | no", pFrames->GetRowText(0));
        EXPECT_STREQ("Key frame 2 |  |  | yes", pFrames->GetRowText(1));
        // The other page is filled before the author turns to it.
        ASSERT_TRUE(pUrls->IsFilled());
        ASSERT_EQ(2, pUrls->GetRowCount());
        EXPECT_STREQ("http://a.example/ (_blank) | Btn", pUrls->GetRowText(0));
        EXPECT_STREQ("http://b.example/ | Btn", pUrls->GetRowText(1));

        // A tab switches the page.
        sheet.GetTabControl().SetCurSel(1);
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CNavigationSheet::IDC_TABS, TCN_SELCHANGE),
                          reinterpret_cast<LPARAM>(&sheet.GetTabControl()));
        EXPECT_EQ(1, sheet.GetActiveIndex());
        EXPECT_TRUE(pUrls->IsWindowVisible());
        EXPECT_FALSE(pFrames->IsWindowVisible());
    }));
}

TEST_F(NavOverviewTest, DeleteRemovesTheSelectedUrlAction)
{
    OpenMovie("qx_nav_delete", 2);
    AddNavigation();
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationPage* pUrls = dlg.GetSheet().GetPage(1);
        pUrls->GetList()->SetCurSel(0);
        pUrls->GetDlgItem(CGoToUrlPage::IDC_DELETE)->SendMessage(BM_CLICK, 0, 0);
        ASSERT_EQ(1, pUrls->GetRowCount());
        EXPECT_STREQ("http://b.example/ | Btn", pUrls->GetRowText(0));
    }));
    ASSERT_EQ(1, m_pButton->GetActionCount());
    CString url;
    m_pButton->GetAction(0)->GetURL(url);
    EXPECT_STREQ("http://b.example/", url);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(NavOverviewTest, NamesTheSceneOfEachScenesFirstKeyFrame)
{
    OpenMovie("qx_nav_scenes", 3);
    m_pDoc->GetScene(0)->SetFrameCount(1);
    m_pDoc->AddScene(new CScene("Second"));
    m_pDoc->GetScene(1)->SetFrameCount(2);
    CString first;
    m_pDoc->GetScene(0)->GetName(first);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationPage* pFrames = dlg.GetSheet().GetPage(0);
        ASSERT_EQ(3, pFrames->GetRowCount());
        EXPECT_STREQ("Key frame 1 [" + first + "] |  |  | no", pFrames->GetRowText(0));
        // Numbered within their scene.
        EXPECT_STREQ("Key frame 1 [Second] |  |  | no", pFrames->GetRowText(1));
        EXPECT_STREQ("Key frame 2 |  |  | no", pFrames->GetRowText(2));
    }));
}

TEST_F(NavOverviewTest, IsRefusedWhilePlaying)
{
    OpenMovie("qx_nav_playing", 1);
    m_pFrame->m_bPlaying = 1;
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    PumpEvents();
    EXPECT_FALSE(MenuEntry(kNavigationOverview)->isEnabled());
    EXPECT_FALSE(RunOverview([](CNavigationDlg&) {}));
    m_pFrame->m_bPlaying = 0;
}

} // namespace
