// The previews of one object in the motion-script and 3D effect dialogs,
// with "Preview all" off: the dialog's browser control shows the page
// scrolled so that the middle of the stage stands in the middle of the
// control, with the player in the object's place. The control shows the
// dialog's blank page first and each preview at that same address, which
// the browser treats as the same page shown again.
#include "app/PreviewPages.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "platform/SystemPath.h"
#include "platform/WebBrowserCtrl.h"
#include "support/DialogControls.h"
#include "support/PageLoads.h"
#include "app/TextEffectDialogFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace object_preview_scroll {

namespace fs = std::filesystem;
using qxtest::PumpEvents;

constexpr UINT kMotionScript = 731, kEffects3d = 33223;

// Runs the script in the control's page and waits for its answer.
std::optional<bool> Ask(CWebBrowserCtrl& browser, const CString& script)
{
    std::optional<bool> answer;
    if (!browser.AskPage(script, [&answer](BOOL b) { answer = b != FALSE; }))
        return answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer && clock.elapsed() < 10000)
        qxtest::PumpEventsFor(20);
    return answer;
}

class ObjectPreviewScrollTest : public qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>
{
};

TEST_F(ObjectPreviewScrollTest, ThePreviewShowsTheMiddleOfTheStageInTheControl)
{
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the page is not played here";
    struct Case
    {
        const char* name;
        UINT menu, dialog, list, browser;
        const char* folder;  // the program's scripts the dialog reads
        const char* choose;
    };
    const Case cases[] = {
        {"motion_script", kMotionScript, CMotionScriptDlg::IDD, CMotionScriptDlg::IDC_LIST,
         CMotionScriptDlg::IDC_BROWSER, "Motion Scripts", "Blur"},
        {"effect_3d", kEffects3d, CEffect3dDlg::IDD, CEffect3dDlg::IDC_LIST, CEffect3dDlg::IDC_BROWSER,
         "3D Scripts", "Tossing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTextWith("preview_scroll_", c.name, {c.folder}, {}, {});
        // The player staged beside the built program.
        fs::create_directory_symlink(fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "ruffle",
                                     m_program / "ruffle");
        int offX = -1, offY = -1;
        std::optional<bool> playerShown, scrolled, middleShown;
        qxtest::DialogScript script({{c.dialog, [&](CDialog& d) {
                                          auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(c.browser));
                                          ASSERT_NE(nullptr, pBrowser);
                                          PumpEvents();
                                          ASSERT_TRUE(qxtest::WaitForPageLoads(*pBrowser, 1));
                                          const int loads = pBrowser->GetLoadCount();
                                          qxtest::ChooseListEntry(d, c.list, c.choose);
                                          ASSERT_TRUE(qxtest::WaitForPageLoads(*pBrowser, loads + 1));
                                          CRect rc;
                                          pBrowser->GetClientRect(&rc);
                                          // A control larger than the stage: no scroll that way.
                                          offX = std::max(0, (m_pDoc->m_nMovieWidth - rc.Width()) / 2);
                                          offY = std::max(0, (m_pDoc->m_nMovieHeight - rc.Height()) / 2);
                                          // The player in the object's place, at the movie's size.
                                          CString player;
                                          player.Format("(function(){var p=document.querySelector('ruffle-object, "
                                                        "ruffle-embed');if(!p)return false;var r=p."
                                                        "getBoundingClientRect();return r.width==%d&&r.height==%d;})()",
                                                        m_pDoc->m_nMovieWidth, m_pDoc->m_nMovieHeight);
                                          QElapsedTimer clock;
                                          clock.start();
                                          while (clock.elapsed() < 60000 && !playerShown.value_or(false)) {
                                              qxtest::PumpEventsFor(200);
                                              playerShown = Ask(*pBrowser, player);
                                          }
                                          // The page scrolls as its load ends:
                                          // waited for (a minute at most).
                                          CString at;
                                          at.Format("document.documentElement.scrollLeft==%d&&"
                                                    "document.documentElement.scrollTop==%d",
                                                    offX, offY);
                                          clock.restart();
                                          do {
                                              qxtest::PumpEventsFor(50);
                                              scrolled = Ask(*pBrowser, at);
                                          } while (clock.elapsed() < 60000 && !scrolled.value_or(false));
                                          middleShown = Ask(*pBrowser,
                                                            "(function(){var r=document.querySelector('ruffle-object, "
                                                            "ruffle-embed').getBoundingClientRect();var x=r.left+r."
                                                            "width/2,y=r.top+r.height/2;return x>0&&y>0&&x<window."
                                                            "innerWidth&&y<window.innerHeight;})()");
                                          qxtest::Click(d, IDCANCEL);
                                      }}});
        ASSERT_TRUE(ChooseMenu(c.menu));
        ASSERT_EQ(std::vector<UINT>{c.dialog}, script.Seen());
        ASSERT_GT(offX, 0) << "a stage wider than the control";
        EXPECT_TRUE(playerShown.value_or(false)) << "the player did not take the object's place within a minute";
        EXPECT_TRUE(scrolled.value_or(false)) << "the page did not scroll to " << offX << ", " << offY << " within a minute";
        EXPECT_TRUE(middleShown.value_or(false)) << "the middle of the stage in the control";
    }
}

} // namespace object_preview_scroll
