// The Play pop-up's entries that play the movie outside the canvas, as the
// author reaches them: Play in Stand-Alone Player (the movie written into
// the play folder and handed to the desktop's program for SWF files) and
// Play Portion of Movie > Absolute Frames... and Relative Frames... (only
// the key frames of the interval in the movie the browser gets).
#include "app/PlayCommands.h"
#include "app/PlayIntervalDlgs.h"
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "common/WebBrowserDlg.h"
#include "import/swf/InputScript.h"
#include "platform/IdleUpdate.h"
#include "platform/ShellOpen.h"
#include "support/CanvasWindowFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928, kStandAlone = 4241, kAbsolute = 33185, kRelative = 33274;

// The frames of a SWF file: those its header counts, and its ShowFrame tags
// when the header agrees; -1 when it cannot be read.
int SwfFrames(const CString& path)
{
    std::vector<BYTE> bytes = swftest::ReadAll(path.GetString());
    if (bytes.size() > 8 && bytes[0] == 'C') {
        // zlib after the first eight bytes; qUncompress wants the length first.
        const quint32 length = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<quint32>(bytes[7]) << 24;
        QByteArray packed;
        for (int shift : {24, 16, 8, 0})
            packed.append(static_cast<char>((length - 8) >> shift));
        packed.append(reinterpret_cast<const char*>(bytes.data() + 8), static_cast<qsizetype>(bytes.size() - 8));
        const QByteArray body = qUncompress(packed);
        bytes.resize(8);
        bytes[0] = 'F';
        bytes.insert(bytes.end(), body.begin(), body.end());
    }
    CSwfFileDetails details;
    if (bytes.empty() || !details.ImportBytes(bytes))
        return -1;
    int shown = 0;
    for (const swftest::SwfTag& tag : swftest::TagListOf(bytes))
        shown += tag.code == 1 ? 1 : 0;
    return shown == details.m_nFrameCount ? shown : -1000 * details.m_nFrameCount - shown;
}

class PlayOutside : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow("qx_play_outside", RGB(10, 200, 30));
        if (HasFatalFailure())
            return;
        // Five key frames without tweens.
        BuildRectangleMovie({{0, 20.0f}, {0, 60.0f}, {0, 100.0f}, {0, 140.0f}, {0, 180.0f}}, RGB(220, 0, 0));
        // What the desktop is handed, and the frames of the movie it plays
        // at that moment.
        // The Play preference names the desktop's browser.
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        m_savedBrowser = QxGetZivApp()->nBrowser;
        QxGetZivApp()->nBrowser = 1;
        QxSetShellOpenResponder([this](const CString& path) {
            m_opened.push_back(path);
            m_playedFrames.push_back(SwfFrames(m_swf));
            return m_nShellAnswer;
        });
    }
    void TearDown() override
    {
        QxSetShellOpenResponder(nullptr);
        if (QxGetZivApp())
            QxGetZivApp()->nBrowser = m_savedBrowser;
        CDialog::SetModalDriver(nullptr);
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
        m_pApp.reset();
    }

    // Chooses the entry in the navigation bar's Play pop-up.
    bool ChoosePlayEntry(UINT nID)
    {
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pNavBar, kPlayPopup);
        if (!pButton || !pButton->isEnabled())
            return false;
        return qxtest::ChooseInPopup(pButton, nID).bChosen;
    }

    void Reset()
    {
        m_opened.clear();
        m_playedFrames.clear();
        Messages().Clear();
    }

    std::vector<CString> m_opened;
    std::vector<int> m_playedFrames;
    int m_nShellAnswer = 42;
    int m_savedBrowser = 0;
    std::unique_ptr<CZivApp> m_pApp;
    CString m_swf = QxPreviewMoviePath();
};

TEST_F(PlayOutside, TheStandAlonePlayerGetsTheMovieOfThePlayFolder)
{
    const CString play = CString((m_folder / "play").string().c_str());
    fs::create_directories(m_folder / "play");
    struct Case
    {
        CString workFolder;
        int nAnswer;
        CString movie;
        const char* message;
        CString shownPage;  // in the program's own player window
    };
    const Case cases[] = {
        // No play folder: the run's own preview folder.
        {"", 42, QxPreviewMoviePath(), "", ""},
        {play + "/", 42, play + "/~player.swf", "", ""},
        // No program for SWF files: the program's own player plays it.
        {play, QX_SHELL_NO_ASSOCIATION, play + "/~player.swf", "", play + "/~test.html"},
        {play, QX_SHELL_FILE_NOT_FOUND, play + "/~player.swf", "The following file was not found: ~player.swf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie.GetString());
        Reset();
        fs::remove(c.movie.GetString());
        m_pDoc->m_strWorkFolder = c.workFolder;
        m_nShellAnswer = c.nAnswer;
        m_swf = c.movie;
        CString shown;
        bool bLoaded = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d)) {
                shown = pPlay->m_strPage;
                // The window's browser loads the page (the player then takes it).
                QElapsedTimer clock;
                clock.start();
                while (pPlay->m_Browser.GetLoadCount() == 0 && clock.elapsed() < 60000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                bLoaded = pPlay->m_Browser.GetLoadCount() > 0;
            }
            // The author closes the window.
        });
        ASSERT_TRUE(ChoosePlayEntry(kStandAlone));
        CDialog::SetModalDriver(nullptr);
        ASSERT_EQ(m_opened, std::vector<CString>{c.movie});
        EXPECT_EQ(m_playedFrames, std::vector<int>{5});
        EXPECT_EQ(Messages().Last(), CString(c.message)) << Messages().Texts();
        EXPECT_EQ(shown, c.shownPage);
        if (!c.shownPage.IsEmpty()) {
            EXPECT_TRUE(bLoaded) << "the player window did not load its page within a minute";
            std::ifstream in(c.shownPage.GetString(), std::ios::binary);
            const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(std::string::npos, page.find("<param name=\"movie\" value=\"~player.swf\">")) << page;
        }
    }
}

// A movie that could not be written is not played: the folder would hand
// the player the file of an earlier export.
TEST_F(PlayOutside, AMovieThatCouldNotBeWrittenIsNotPlayed)
{
    fs::create_directories(m_folder / "play" / "~player.swf");
    m_pDoc->m_strWorkFolder = CString((m_folder / "play").string().c_str());
    ASSERT_TRUE(ChoosePlayEntry(kStandAlone));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(Messages().Last().Find("Can't write " + m_pDoc->m_strWorkFolder + "/~player.swf"), 0)
        << Messages().Texts();
}

// The same for Play in Web Browser: after a preview whose movie could not
// be written, no page is shown or kept, since it would play the movie of
// the earlier preview.
TEST_F(PlayOutside, ABrowserPreviewThatCouldNotBeWrittenShowsNoEarlierMovie)
{
    ASSERT_TRUE(ChoosePlayEntry(kPlayInBrowser));
    ASSERT_EQ(m_playedFrames, std::vector<int>{5});
    EXPECT_EQ(m_pDoc->m_strPreviewPage, QxPreviewPagePath());
    Reset();
    const fs::path movie = QxPreviewMoviePath().GetString();
    fs::remove(movie);
    fs::create_directories(movie);
    ASSERT_TRUE(ChoosePlayEntry(kPlayInBrowser));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_pDoc->m_strPreviewPage.IsEmpty());
    fs::remove(movie);
}

// The absolute interval: rows stand for the key frames they show, also when
// the lists leave a frame group out; the choice is offered again next time,
// an interval that ends before it starts is refused, and the next export
// has every key frame again.
TEST_F(PlayOutside, AnAbsoluteIntervalPlaysItsKeyFramesOnly)
{
    m_pDoc->GetKeyFrame(1)->m_bMarked = 1;
    struct Step
    {
        const char* offeredStart;
        const char* offeredEnd;
        const char* start;
        const char* end;
        const char* refusal;
        int frames;   // played, -1 none
    };
    const Step steps[] = {
        {"Key frame 1", "Key frame 5", "Key frame 3", "Key frame 4", "", 2},
        {"Key frame 3", "Key frame 4", "Key frame 4", "Key frame 3", "Start frame is after end frame.", -1},
        {"Key frame 3", "Key frame 4", "Key frame 1", "Key frame 1", "", 1},
        {"Key frame 1", "Key frame 5", "Key frame 1", "Key frame 5", "", 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.start);
        Reset();
        std::vector<CString> rows;
        CString offeredStart, offeredEnd;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!dynamic_cast<CPlayIntervalDlg*>(&d))
                return;
            rows = qxtest::Entries(d, CPlayIntervalDlg::IDC_END);
            offeredStart = qxtest::Selected(d, CPlayIntervalDlg::IDC_START);
            offeredEnd = qxtest::Selected(d, CPlayIntervalDlg::IDC_END);
            qxtest::Choose(d, CPlayIntervalDlg::IDC_START, s.start);
            qxtest::Choose(d, CPlayIntervalDlg::IDC_END, s.end);
            qxtest::Click(d, IDOK);
            if (d.IsWindowVisible())
                qxtest::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(ChoosePlayEntry(kAbsolute));
        EXPECT_EQ(rows, (std::vector<CString>{"Key frame 1", "Key frame 3", "Key frame 4", "Key frame 5"}));
        EXPECT_EQ(offeredStart, CString(s.offeredStart));
        EXPECT_EQ(offeredEnd, CString(s.offeredEnd));
        EXPECT_EQ(Messages().Last(), CString(s.refusal));
        EXPECT_EQ(m_playedFrames, s.frames < 0 ? std::vector<int>{} : std::vector<int>{s.frames});
        for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k)
            EXPECT_EQ(0, m_pDoc->GetKeyFrame(k)->m_bOutsidePlayInterval) << k;
    }
    // The next export has every key frame again.
    Reset();
    m_pDoc->GetKeyFrame(1)->m_bMarked = 0;
    ASSERT_TRUE(ChoosePlayEntry(kStandAlone));
    EXPECT_EQ(m_playedFrames, std::vector<int>{5});
}

TEST_F(PlayOutside, ARelativeIntervalIsCutAtTheMoviesEnds)
{
    struct Case
    {
        int nCurrent;
        const char* before;
        const char* after;
        const char* offeredBefore;
        const char* offeredAfter;
        int frames;
    };
    const Case cases[] = {
        {0, "5", "2", "0", "2", 3},    // nothing remembered: 0 and 2
        {4, "1", "9", "5", "2", 2},
        {2, "1", "1", "1", "9", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCurrent);
        Reset();
        m_pFrame->m_nCurrentKeyFrame = c.nCurrent;
        CString offeredBefore, offeredAfter;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!dynamic_cast<CPlayIntervalRelativeDlg*>(&d))
                return;
            offeredBefore = qxtest::Selected(d, CPlayIntervalRelativeDlg::IDC_BEFORE);
            offeredAfter = qxtest::Selected(d, CPlayIntervalRelativeDlg::IDC_AFTER);
            qxtest::Choose(d, CPlayIntervalRelativeDlg::IDC_BEFORE, c.before);
            qxtest::Choose(d, CPlayIntervalRelativeDlg::IDC_AFTER, c.after);
            qxtest::Click(d, IDOK);
        });
        ASSERT_TRUE(ChoosePlayEntry(kRelative));
        EXPECT_EQ(offeredBefore, CString(c.offeredBefore));
        EXPECT_EQ(offeredAfter, CString(c.offeredAfter));
        EXPECT_EQ(m_playedFrames, std::vector<int>{c.frames});
    }
    // Cancel plays nothing and marks nothing.
    Reset();
    CDialog::SetModalDriver([](CDialog& d) { qxtest::Click(d, IDCANCEL); });
    ASSERT_TRUE(ChoosePlayEntry(kRelative));
    EXPECT_TRUE(m_opened.empty());
    for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k)
        EXPECT_EQ(0, m_pDoc->GetKeyFrame(k)->m_bOutsidePlayInterval) << k;
}

} // namespace
