// Play on the Sound page of the frame events dialog (F8) with an MP3 sound:
// the program does not decode MP3, so the sound goes into a movie of one
// frame (version 5, 200 x 100 pixels on white, 16 frames a second) that
// defines it and starts it once, written with its page into the preview
// folder and shown by the Play preference: in the program's "Play" window,
// or in the desktop's browser with the opener's failure told. A sound whose
// file went missing shows nothing and leaves the project's version alone.
#include "actions/dialogs/FrameActionsDlg.h"
#include "app/PreviewPages.h"
#include "common/WebBrowserDlg.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "platform/ShellOpen.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPage.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;
using Page = CFrameSoundPage;
using qxtest::Mp3Frames;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SoundTestPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_nBrowser = m_pApp->nBrowser;
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_folder = fs::temp_directory_path() / ("qx_sound_page_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_sound = m_folder / "beat.mp3";
        std::ofstream(m_sound, std::ios::binary) << Mp3Frames(40);
        fs::remove(QxPreviewMoviePath().GetString());
        fs::remove(QxPreviewPagePath().GetString());
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetShellOpenResponder(nullptr);
        qxtest::Choosers().Clear();
        m_pApp->nBrowser = m_nBrowser;
        m_w.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Opens the Sound page with F8, chooses the sound, lets fnBefore work
    // on it and presses Play. Answers the page the "Play" window was given
    // (empty when none showed).
    CString PlayOnPage(const std::function<void()>& fnBefore = nullptr)
    {
        qxtest::Choosers().QueuePath(m_sound.string().c_str());
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d)) {
                shown = pPlay->m_strPage;
                return;
            }
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            qxtest::Click(page, Page::IDC_CHOOSE);
            if (fnBefore)
                fnBefore();
            qxtest::Click(page, Page::IDC_PLAY);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        m_w->PressKey(Qt::Key_F8);
        CDialog::SetModalDriver(nullptr);
        return shown;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CZivApp* m_pApp = nullptr;
    int m_nBrowser = 0;
    fs::path m_folder, m_sound;
};

TEST_F(SoundTestPage, PlayShowsTheSoundsOwnMovieInTheProgramsWindow)
{
    m_w->Doc()->m_nSwfVersion = 8;
    m_pApp->nBrowser = 0;
    const CString shown = PlayOnPage();
    EXPECT_EQ(shown, QxPreviewPagePath());
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(8, m_w->Doc()->m_nSwfVersion);

    // The page: the movie's box of 200 x 100 on white, version 5, the plain
    // body; it starts playing once, never looping.
    const std::string page = FileText(QxPreviewPagePath().GetString());
    for (const char* line : {"<BODY BGCOLOR=\"#ffffff\">\r\n", "id=test width=200 height=100 codebase=\"#version=5,0,0,0\">",
                             " <param name=\"movie\" value=\"~player.swf\">", " <param name=\"loop\" value=\"false\">\r\n",
                             " <param name=\"bgcolor\" value=\"#ffffff\">\r\n", "ruffle.js\"></script>\r\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
    EXPECT_EQ(page.find("http"), std::string::npos) << "the page names no outside site";

    // The movie, read by an independent reader: the sound's frames defined
    // as character 1 and started once in the one frame.
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(QxPreviewMoviePath().GetString());
    ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
    EXPECT_EQ("5", read.Get("header.Version"));
    EXPECT_EQ("4096", read.Get("header.FrameRate")) << "16 frames a second, in 8.8 fixed point";
    EXPECT_EQ("1", read.Get("header.FrameCount"));
    EXPECT_EQ("4000", read.Get("header.FrameSize[1]"));
    EXPECT_EQ("2000", read.Get("header.FrameSize[3]"));
    std::vector<std::string> tags;
    for (int i = 0; read.values.count("tag[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = read.Get("tag[" + std::to_string(i) + "]");
        tags.push_back(tag.substr(0, tag.find('/')));
    }
    ASSERT_EQ((std::vector<std::string>{"SetBackgroundColor", "DefineSceneAndFrameLabelData", "DefineSound",
                                        "StartSound", "ShowFrame"}),
              tags);
    EXPECT_EQ("255", read.Get("tag[0].BackgroundColor[1]"));
    // Character 1, MP3 at 44 kHz, 16-bit stereo, 40 frames of 1,152 samples.
    EXPECT_EQ("01002f00b40000", read.Get("tag[2].raw_payload").substr(0, 14));
    // Character 1 started once.
    EXPECT_EQ("0100040100", read.Get("tag[3].raw_payload"));
}

// The desktop's browser gets the page; an opener that cannot open it is
// told by the shell's text.
TEST_F(SoundTestPage, TheDesktopsBrowserGetsThePageOrTheFailureIsTold)
{
    struct Case
    {
        int nAnswer;
        const char* message;
    };
    const Case cases[] = {
        {42, nullptr},
        {QX_SHELL_NO_ASSOCIATION, "There is no application associated with this file extension."},
        {QX_SHELL_FILE_NOT_FOUND, "The following file was not found: ~test.html"},
    };
    m_pApp->nBrowser = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAnswer);
        Messages().Clear();
        std::vector<CString> opened;
        QxSetShellOpenResponder([&](const CString& address) {
            opened.push_back(address);
            return c.nAnswer;
        });
        EXPECT_TRUE(PlayOnPage().IsEmpty()) << "no window of the program";
        ASSERT_EQ(1u, opened.size());
        EXPECT_NE(opened[0].Find("~test.html"), -1) << opened[0].GetString();
        if (c.message) {
            ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
            EXPECT_EQ(Messages().Last(), CString(c.message));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        }
    }
}

// A sound whose file went away after it was chosen, or that the program
// marked missing: no page shows (an earlier page's movie would play), and
// the project's version is as it was.
TEST_F(SoundTestPage, AMissingSoundShowsNoPage)
{
    struct Case
    {
        const char* name;
        bool bRemoveFile;
        const char* message;   // null: none
    };
    const Case cases[] = {
        {"file removed", true, "Can't read sound file"},
        {"marked missing", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        std::ofstream(m_sound, std::ios::binary) << Mp3Frames(40);
        m_w->Doc()->m_nSwfVersion = 7;
        const CString shown = PlayOnPage([&] {
            if (c.bRemoveFile) {
                fs::remove(m_sound);
            } else {
                CKeyFrame* pFrame = m_w->Doc()->GetKeyFrame(0);
                ASSERT_EQ(1, pFrame->GetSoundCount());
                pFrame->GetSound(0)->SetMissing(TRUE);
            }
        });
        EXPECT_TRUE(shown.IsEmpty());
        EXPECT_FALSE(fs::exists(QxPreviewMoviePath().GetString()));
        EXPECT_FALSE(fs::exists(QxPreviewPagePath().GetString()));
        if (c.message)
            EXPECT_EQ(Messages().Last(), CString(c.message));
        else
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(7, m_w->Doc()->m_nSwfVersion);
    }
}

// The page plays in a real browser without a script error (where chromium
// and the browser driver are installed).
TEST_F(SoundTestPage, ThePageLoadsInChromiumWithoutAnError)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (!fs::exists("/usr/bin/chromium") || node.empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    m_pApp->nBrowser = 0;
    // The page loads the player the build staged beside the program (one
    // folder above the tests).
    const CString programFolder = m_pApp->m_strProgramFolder;
    m_pApp->m_strProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
    ASSERT_TRUE(fs::exists(QxPreviewPlayerFolder().GetString() + std::string("/ruffle.js"))) << "run ./setup";
    const CString shown = PlayOnPage();
    m_pApp->m_strProgramFolder = programFolder;
    ASSERT_FALSE(shown.IsEmpty());
    // The test process's browser (a crashed one is started again once, and
    // the output says so); the check runs once the page is in.
    const std::string answer = qxtest::LoadPageInChromium(
        QxPreviewPagePath().GetString(),
        "JSON.stringify([!!window.RufflePlayer, document.querySelectorAll('ruffle-object, ruffle-embed, "
        "ruffle-player').length > 0])");
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[true,true]\"}\n", answer);
}

} // namespace
