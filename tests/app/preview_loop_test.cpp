// The previews follow the movie's Loop Movie setting (Movie > Loop Movie), as
// the author's page does with its loop parameter: the SWF player of the
// previews (the web player staged beside the program) has no loop setting
// and starts every movie again at its end, so a preview of a movie that
// does not loop stops on its last frame, and one that loops starts again.
// Played as the author plays it: the Play pop-up's Play in Web Browser and
// Play in Stand-Alone Player (no program for SWF files here: the program's
// own Play window), watched in the Play window's browser.
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "common/WebBrowserDlg.h"
#include "platform/IdleUpdate.h"
#include "platform/ShellOpen.h"
#include "platform/SystemPath.h"
#include "platform/WebBrowserCtrl.h"
#include "support/CanvasWindowFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PageLoads.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace preview_loop_test {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928, kStandAlone = 4241, kLoopMovie = 33102, kExportSwf = 4000;

// What the Play window showed: the key frames its pictures showed, each
// change once ("RGB": red, green, blue), and what the wait took.
struct Watched
{
    std::string shown;
    std::string waited;
};

// The key frame a picture of the page shows by its colour: 'R', 'G', 'B',
// or 0 (the player's loading picture, a blank page).
char FrameShown(const QImage& picture)
{
    int counts[3] = {0, 0, 0};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            const int c[3] = {p.red(), p.green(), p.blue()};
            for (int i = 0; i < 3; ++i)
                if (c[i] > 150 && c[(i + 1) % 3] < 80 && c[(i + 2) % 3] < 80)
                    ++counts[i];
        }
    const int most = static_cast<int>(std::max_element(counts, counts + 3) - counts);
    return counts[most] > 4000 ? "RGB"[most] : 0;
}

// Watches the Play window's page: waits for it to load (a minute), then
// for the player to show the movie's first key frame again after a later one
// (bLoops; 90 s more), or, for a movie that does not loop, for it to show the
// last key frame (blue; 90 s) and then for at least two more lengths of the
// movie as the player plays it here (three times what it took from the
// first key frame to the last, and 3 s at the least). A browser that stops
// on the way loads the page once more.
Watched WatchPlayWindow(CWebBrowserDlg& play, bool bLoops)
{
    Watched w;
    CWebBrowserCtrl& browser = play.m_Browser;
    QElapsedTimer clock;
    clock.start();
    int nCrashes = browser.GetCrashCount();
    bool bRetried = false;
    int nLoads = 1;
    for (;;) {
        if (!qxtest::WaitForPageLoads(browser, nLoads, 60000)) {
            w.waited = "the Play window's page did not load within a minute";
            return w;
        }
        const qint64 loaded = clock.elapsed();
        qint64 firstShown = -1, lastShown = -1;
        w.shown.clear();
        bool bCrashed = false;
        while (!bCrashed) {
            qxtest::PumpEventsFor(25);
            if (browser.GetCrashCount() != nCrashes) {
                bCrashed = true;
                break;
            }
            const char frame = FrameShown(browser.GetWidget()->grab().toImage());
            if (frame && (w.shown.empty() || w.shown.back() != frame)) {
                w.shown += frame;
                if (firstShown < 0)
                    firstShown = clock.elapsed();
                if (frame == 'B' && lastShown < 0)
                    lastShown = clock.elapsed();
            }
            const qint64 now = clock.elapsed();
            const size_t later = w.shown.find_first_of("GB");
            if (bLoops && later != std::string::npos && w.shown.find('R', later) != std::string::npos) {
                w.waited = "waited " + std::to_string(now) + " ms for the page and the movie's start again";
                return w;
            }
            if (lastShown < 0 || bLoops) {
                if (now - loaded > 90000) {
                    w.waited = std::string("the player did not show ") +
                               (bLoops ? "the start again" : "the last key frame") +
                               " within 90 s of the page's load (shown: \"" + w.shown + "\")";
                    return w;
                }
                continue;
            }
            const qint64 passes = std::max<qint64>(3000, 3 * (lastShown - firstShown));
            if (now - lastShown > passes) {
                w.waited = "watched " + std::to_string(now - lastShown) + " ms past the last key frame (" +
                           std::to_string(now) + " ms in all)";
                return w;
            }
        }
        nCrashes = browser.GetCrashCount();
        if (bRetried) {
            w.waited = "the Play window's browser stopped twice";
            return w;
        }
        bRetried = true;
        std::cout << "[preview] the Play window's browser stopped; its page is loaded once more" << std::endl;
        nLoads = browser.GetLoadCount() + 1;
        browser.Refresh();
    }
}

class PreviewLoop : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        OpenWindow("qx_preview_loop", RGB(255, 255, 255));
        if (HasFatalFailure())
            return;
        // The program's folder is the built program's, where the build
        // staged the player; the Play preference names the Play window.
        m_savedFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
        m_savedBrowser = QxGetZivApp()->nBrowser;
        QxGetZivApp()->nBrowser = 0;
        // No program for SWF files: the stand-alone player is the Play window.
        QxSetShellOpenResponder([](const CString&) { return QX_SHELL_NO_ASSOCIATION; });
        BuildThreeFrames();
    }
    void TearDown() override
    {
        QxSetShellOpenResponder(nullptr);
        if (QxGetZivApp()) {
            QxGetZivApp()->nBrowser = m_savedBrowser;
            if (!m_savedFolder.IsEmpty())
                QxGetZivApp()->m_strProgramFolder = m_savedFolder;
        }
        CDialog::SetModalDriver(nullptr);
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
        m_pApp.reset();
    }

    // Three key frames without tweens at 4 frames a second on a white
    // 200 x 150 stage: a red, a green and a blue rectangle over most of it,
    // each in its own key frame.
    void BuildThreeFrames()
    {
        m_pDoc->m_nMovieWidth = 200;
        m_pDoc->m_nMovieHeight = 150;
        m_pDoc->m_nFrameRate = 4;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        const COLORREF colours[] = {RGB(230, 0, 0), RGB(0, 200, 0), RGB(0, 0, 230)};
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                m_pDoc->AppendNewKeyFrame();
            CKeyFrame* pKey = m_pDoc->GetKeyFrame(k);
            ASSERT_NE(nullptr, pKey);
            pKey->SetTweenCount(0);
            auto* pDef = new NSidedShape(("frame" + std::to_string(k + 1)).c_str(), 1);
            m_pDoc->AddShapeParent(pDef);
            auto* pShape = new NSidedByFrame(pDef, colours[k], 0, colours[k], 1);
            for (auto [x, y] : {std::pair{0, 0}, {180, 0}, {180, 130}, {0, 130}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            // 10 pixels inside the stage's corner on the canvas.
            pShape->SetXTranslate(static_cast<float>(m_pFrame->m_ptFrameTopLeftTwips.x / 20 + 10));
            pShape->SetYTranslate(static_cast<float>(m_pFrame->m_ptFrameTopLeftTwips.y / 20 + 10));
            ASSERT_TRUE(pKey->AddShape(pShape));
        }
        ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    }

    // Movie > Loop Movie chosen until the setting is the one asked for.
    void SetLoop(bool bLoop)
    {
        for (int i = 0; i < 2 && (m_pDoc->m_bLoop != 0) != bLoop; ++i)
            ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kLoopMovie));
        ASSERT_EQ(bLoop, m_pDoc->m_bLoop != 0);
    }

    // Chooses the Play pop-up's entry; the Play window it opens is watched
    // until it has shown what the loop setting tells, then closed.
    Watched Play(UINT nEntry, bool bLoops)
    {
        Watched w;
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d);
            if (!pPlay)
                return;   // closed as it opened
            bShown = true;
            w = WatchPlayWindow(*pPlay, bLoops);
        });
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pNavBar, kPlayPopup);
        EXPECT_TRUE(pButton && pButton->isEnabled());
        if (pButton && pButton->isEnabled())
            EXPECT_TRUE(qxtest::ChooseInPopup(pButton, nEntry).bChosen);
        CDialog::SetModalDriver(nullptr);
        if (!bShown)
            w.waited = "no Play window was shown";
        std::cout << "[preview] " << w.waited << "; shown: \"" << w.shown << "\"" << std::endl;
        return w;
    }

    std::unique_ptr<CZivApp> m_pApp;
    CString m_savedFolder;
    int m_savedBrowser = 0;
};

// With Loop Movie off the preview stays on its last key frame once it has
// run past its end; with it on it shows the first again. ActionScript 1/2
// and 3 movies, compressed or not, on both roads to the Play window; a
// script of the last key frame that plays on from the first (behind an
// import, in ActionScript 3) still does with the loop off.
TEST_F(PreviewLoop, ThePreviewStopsOnItsLastFrameUnlessTheMovieLoops)
{
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: no page is played here";
    struct Case
    {
        const char* what;
        UINT nEntry;
        int nVersion;
        BOOL bCompress;
        bool bLoop;
        const char* lastFrameScript;
        bool bStartsAgain;
    };
    const Case cases[] = {
        {"Play in Web Browser, version 8, no loop", kPlayInBrowser, 8, FALSE, false, nullptr, false},
        {"Play in Web Browser, version 8, loop", kPlayInBrowser, 8, FALSE, true, nullptr, true},
        {"Play in Web Browser, version 9, no loop", kPlayInBrowser, 9, FALSE, false, nullptr, false},
        {"Play in Web Browser, version 9, loop", kPlayInBrowser, 9, FALSE, true, nullptr, true},
        {"Play in Stand-Alone Player, version 8 compressed, no loop", kStandAlone, 8, TRUE, false, nullptr, false},
        {"version 8, no loop, the last frame plays on", kPlayInBrowser, 8, FALSE, false, "gotoAndPlay(1);", true},
        {"version 9, no loop, the last frame plays on", kPlayInBrowser, 9, FALSE, false,
         "import flash.display.MovieClip;\r\nvar clip:MovieClip = this;\r\nclip.gotoAndPlay(1);", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_pDoc->m_nSwfVersion = c.nVersion;
        m_pDoc->m_bCompressSwf = c.bCompress;
        CKeyFrame* pLast = m_pDoc->GetKeyFrame(2);
        while (pLast->GetActionCount() > 0)
            pLast->RemoveActionAt(0);
        if (c.lastFrameScript)
            pLast->AddAction(new CActionScripting(c.lastFrameScript));
        ASSERT_NO_FATAL_FAILURE(SetLoop(c.bLoop));
        const Watched w = Play(c.nEntry, c.bStartsAgain);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        if (c.bStartsAgain) {
            const size_t later = w.shown.find_first_of("GB");
            EXPECT_TRUE(later != std::string::npos && w.shown.find('R', later) != std::string::npos)
                << "the movie did not start again: " << w.waited;
        } else {
            const size_t last = w.shown.find('B');
            ASSERT_NE(std::string::npos, last) << w.waited;
            EXPECT_EQ("B", w.shown.substr(last)) << "the movie went on past its last key frame: " << w.waited;
        }
    }
}

// Play in Web Browser opens the Play window large enough to show the whole
// stage of a movie larger than the window's own size (the page shows the
// movie without margins); Replay stays below the page, inside the window.
TEST_F(PreviewLoop, ThePlayWindowShowsALargerStageWhole)
{
    m_pDoc->m_nMovieWidth = 700;
    m_pDoc->m_nMovieHeight = 500;
    m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
    CRect page, replay, window;
    bool bShown = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d);
        if (!pPlay)
            return;
        bShown = true;
        pPlay->m_Browser.GetWindowRect(&page);
        d.GetDlgItem(CWebBrowserDlg::IDC_REPLAY)->GetWindowRect(&replay);
        d.GetWindowRect(&window);
        d.EndDialog(IDCANCEL);
    });
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(qxtest::ChooseInPopup(pButton, kPlayInBrowser).bChosen);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bShown) << Messages().Texts();
    EXPECT_GE(page.Width(), 700);
    EXPECT_GE(page.Height(), 500);
    EXPECT_GE(replay.top, page.bottom) << "Replay below the page";
    EXPECT_LE(replay.right, window.right) << "Replay inside the window";
    EXPECT_LE(replay.bottom, window.bottom) << "Replay inside the window";
}

// The stop is the preview's alone: the preview movie is the movie the author
// exports (File > Export SWF) with one DoAction of stop first in its last
// frame, and the author's file has none.
TEST_F(PreviewLoop, OnlyThePreviewMovieStops)
{
    m_pDoc->m_nSwfVersion = 8;
    m_pDoc->m_bCompressSwf = FALSE;
    ASSERT_NO_FATAL_FAILURE(SetLoop(false));
    const fs::path exported = m_folder / "movie.swf";
    qxtest::Choosers().QueuePath(exported.string().c_str());
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kExportSwf));
    // The Play window is closed as it opens.
    CDialog::SetModalDriver([](CDialog&) {});
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(qxtest::ChooseInPopup(pButton, kPlayInBrowser).bChosen);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();

    const auto codes = [](const std::vector<swftest::SwfTag>& tags) {
        std::string text;
        for (const swftest::SwfTag& tag : tags)
            text += std::to_string(tag.code) + (tag.code == 12 && tag.body == std::vector<BYTE>{0x07, 0x00} ? "stop" : "")
                    + " ";
        return text;
    };
    std::vector<swftest::SwfTag> expected = swftest::TagListOf(swftest::ReadAll(exported.string()));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::string::npos, codes(expected).find("stop")) << codes(expected);
    // After the second ShowFrame of three.
    int nShown = 0;
    auto at = std::find_if(expected.begin(), expected.end(), [&](const swftest::SwfTag& t) {
        return t.code == 1 && ++nShown == 2;
    });
    ASSERT_NE(expected.end(), at);
    expected.insert(at + 1, swftest::SwfTag{12, {0x07, 0x00}});
    EXPECT_EQ(codes(expected), codes(swftest::TagListOf(swftest::ReadAll(QxPreviewMoviePath().GetString()))));
}

} // namespace preview_loop_test
