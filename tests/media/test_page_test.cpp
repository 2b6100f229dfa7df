// Ctrl+Space (Play in Web Browser) with no play folder set: the movie and
// its page go into the run's own preview folder, and the page shows the
// movie without margins, with its colour as six lower-case digits, the
// author's FlashVars percent-encoded, the player version's text and the
// project's page settings (loop, full screen, the viewport line).
#include "app/PreviewPages.h"
#include "effects/Preloader.h"
#include "platform/UserFolders.h"
#include "tools/AuditTrail.h"
#include "platform/ShellOpen.h"
#include "support/MessageLog.h"
#include "support/PlayPreference.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

std::string PageText(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TestPage, CtrlSpaceWritesThePageOfTheMovieIntoThePreviewFolder)
{
    struct Case
    {
        COLORREF colour;
        const char* flashVars;
        int nVersion;
        BOOL bLoop, bFullScreen, bViewport;
        std::vector<std::string> lines;     // each with its CR-LF
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {RGB(0x00, 0x0a, 0xff), "a=1 b", 8, 1, 1, 0,
         {"<BODY BGCOLOR=\"#000aff\" LEFTMARGIN=\"0\" MARGINWIDTH=\"0\" TOPMARGIN=\"0\" MARGINHEIGHT=\"0\">\r\n",
          " <param name=\"bgcolor\" value=\"#000aff\">\r\n", " <param name =\"FlashVars\" value=\"a=1%20b\">\r\n",
          "#version=8,0,0,0\">", " <param name=\"loop\" value=\"true\">\r\n",
          " <param name=\"allowFullScreen\" value=\"true\" />\r\n",
          "bgcolor=\"#000aff\" FlashVars=\"a=1%20b\" allowFullScreen=\"true\" quality=\"high\" loop=\"true\"');"},
         {"viewport"}},
        {RGB(0x10, 0x20, 0x03), "", 7, 0, 0, 1,
         {" <param name=\"bgcolor\" value=\"#102003\">\r\n", "#version=7,0,0,0\">",
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\r\n",
          " <param name=\"loop\" value=\"false\">\r\n"},
         {"FlashVars", "allowFullScreen"}},
        // A version outside the list: the main movie's fallback text.
        {RGB(0xff, 0xff, 0xff), "", 11, 0, 0, 0, {"#version=4,0,0,0\">"}, {}},
    };
    qxtest::ProgramWindow w;
    const qxtest::DesktopBrowserChosen desktop;
    std::vector<CString> opened;
    QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path);
        return 42;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        opened.clear();
        Messages().Clear();
        fs::remove(QxPreviewMoviePath().GetString());
        fs::remove(QxPreviewPagePath().GetString());
        CZivDoc* pDoc = w.Doc();
        pDoc->m_strWorkFolder.Empty();
        pDoc->m_crBackground = c.colour;
        pDoc->m_strFlashVars = c.flashVars;
        pDoc->m_nSwfVersion = c.nVersion;
        pDoc->m_bLoop = c.bLoop;
        pDoc->m_bAllowFullScreen = c.bFullScreen;
        pDoc->m_bMobileViewport = c.bViewport;
        w.PressKey(Qt::Key_Space, Qt::ControlModifier);
        ASSERT_EQ(1u, opened.size()) << Messages().Texts();
        EXPECT_NE(opened[0].Find("~test.html"), -1) << opened[0].GetString();
        EXPECT_TRUE(fs::exists(QxPreviewMoviePath().GetString()));
        EXPECT_EQ(pDoc->m_strPreviewPage, QxPreviewPagePath());
        const std::string page = PageText(QxPreviewPagePath());
        for (const std::string& line : c.lines)
            EXPECT_NE(page.find(line), std::string::npos) << line;
        for (const std::string& text : c.missing)
            EXPECT_EQ(page.find(text), std::string::npos) << text;
    }
    QxSetShellOpenResponder(nullptr);
}

// The page and its movie go into the project's play folder, the temporary
// folder where it has none; the command notes itself in the audit trail
// and the movie keeps its preloader, as it plays on the web.
TEST(TestPage, CtrlSpaceWritesIntoThePlayFolderWithThePreloader)
{
    const fs::path play = fs::temp_directory_path() / ("qx_play_folder_" + std::to_string(::getpid()));
    fs::create_directories(play);
    struct Case
    {
        CString playFolder;
        fs::path expected;
    };
    const Case cases[] = {
        {"", fs::path(UserFolders::TempFolder().GetString())},
        {play.string().c_str(), play},
        {(play.string() + "/").c_str(), play},
    };
    qxtest::ProgramWindow w;
    const qxtest::DesktopBrowserChosen desktop;
    std::vector<CString> opened;
    QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path);
        return 42;
    });
    CZivDoc* pDoc = w.Doc();
    pDoc->SetPreloader(new CGlowBarPreloader);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playFolder.GetString());
        std::uintmax_t sizes[2] = {};
        for (int bPreloader = 0; bPreloader < 2; ++bPreloader) {
            fs::remove(c.expected / "~player.swf");
            fs::remove(c.expected / "~test.html");
            opened.clear();
            pDoc->m_strWorkFolder = c.playFolder;
            pDoc->m_bHasPreloader = bPreloader;
            const int entries = pDoc->GetAuditTrail().GetCount();
            w.PressKey(Qt::Key_Space, Qt::ControlModifier);
            ASSERT_EQ(1u, opened.size()) << Messages().Texts();
            EXPECT_EQ(pDoc->m_strPreviewPage, CString((c.expected / "~test.html").string().c_str()));
            ASSERT_TRUE(fs::exists(c.expected / "~player.swf"));
            sizes[bPreloader] = fs::file_size(c.expected / "~player.swf");
            ASSERT_EQ(entries + 1, pDoc->GetAuditTrail().GetCount());
            EXPECT_EQ(CString("Play in Browser"), pDoc->GetAuditTrail().GetEntry(pDoc->GetAuditTrail().GetCount() - 1));
            EXPECT_EQ(bPreloader, pDoc->m_bHasPreloader);
        }
        EXPECT_GT(sizes[1], sizes[0]);
    }
    QxSetShellOpenResponder(nullptr);
    pDoc->m_strWorkFolder.Empty();
    std::error_code ignored;
    fs::remove_all(play, ignored);
}

} // namespace
