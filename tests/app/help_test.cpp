// The Help menu as the user reaches it: the web and mail links go to the
// desktop's opener (never a shell) and a link that cannot be opened is told
// in words; the About box; the tip of the day with its tips file and its
// stored place; the help pages of the program and of the document's
// commands; the play folder, the loop flag and the web paths of media
// files; and the interactive tutorial.
#include "actions/JavascriptJQuery.h"
#include "app/AboutDlg.h"
#include "app/AddJQueryJavascript.h"
#include "app/GuideWizard.h"
#include "app/MainFrame.h"
#include "app/PlayerPath.h"
#include "app/SimpleTasksDlg.h"
#include "app/TipDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UrlOpen.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "text/dialogs/AddTextDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kAbout = 57664, kWebsite = 32922, kEmail = 32947, kForum = 32960, kInstallSupport = 33300,
               kTutorials = 33193, kExamples = 33194, kExchange = 33236, kTipOfTheDay = 33183, kFaq = 33209,
               kLoopMovie = 33102, kSetPlayDirectory = 33226, kCreateMobileApp = 33330, kDiagnose = 33217,
               kTutorial = 33220, kInsertCustomJavascript = 33329, kSimpleTasks = 33219, kListOfScenes = 33208, kPlayPopup = 496;

// The addresses handed to the desktop while it lives.
class OpenedLinks
{
public:
    OpenedLinks()
    {
        m_previous = QxSetUrlOpener([this](const CString& url) {
            m_urls.push_back(std::string(url.GetString()));
            return TRUE;
        });
    }
    ~OpenedLinks() { QxSetUrlOpener(m_previous); }
    std::vector<std::string> m_urls;

private:
    QxUrlOpener m_previous;
};

// The window of the program with a folder of its own as the program folder.
class HelpWindow : public qxtest::ProgramWindow
{
public:
    explicit HelpWindow(int nLevel = QX_SKILL_ADVANCED) : ProgramWindow(nLevel)
    {
        App()->m_strProgramFolder = m_folder.path().toUtf8().constData();
        App()->WriteProfileString("Tip", nullptr, nullptr);
    }
    ~HelpWindow() { App()->m_strProgramFolder.Empty(); }
    static CZivApp* App() { return QxGetZivApp(); }
    std::string Folder() const { return m_folder.path().toStdString(); }

    // Writes the tips file of the program folder.
    std::string WriteTips(const std::string& text) const
    {
        std::filesystem::create_directories(Folder() + "/Bin");
        const std::string path = Folder() + "/Bin/Tips.tip";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    QTemporaryDir m_folder;
};

// Runs the menu entry with a modal driver; answers the dialogs it met.
template <class Dialog>
std::vector<Dialog*> ChooseWithDriver(qxtest::ProgramWindow& w, UINT nID, std::function<void(Dialog&)> drive,
                                      int* pnShown = nullptr)
{
    std::vector<Dialog*> seen;
    int nShown = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nShown;
        // The driver ends its dialog or leaves it (then it is cancelled).
        if (auto* pDialog = dynamic_cast<Dialog*>(&d)) {
            seen.push_back(pDialog);
            drive(*pDialog);
        }
    });
    EXPECT_TRUE(w.ChooseMenu(nID)) << nID;
    CDialog::SetModalDriver(nullptr);
    if (pnShown)
        *pnShown = nShown;
    return seen;
}

// --- links ------------------------------------------------------------------

TEST(HelpLinks, EveryLinkEntryOpensItsAddressThroughTheDesktop)
{
    HelpWindow w;
    OpenedLinks opened;
    const struct
    {
        UINT nID;
        const char* prefix;
    } cases[] = {
        {kWebsite, "https://"},  {kForum, "https://"},    {kTutorials, "https://"},
        {kExamples, "https://"}, {kExchange, "https://"}, {kEmail, "mailto:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        opened.m_urls.clear();
        Messages().Clear();
        ASSERT_TRUE(w.ChooseMenu(c.nID));
        ASSERT_EQ(1u, opened.m_urls.size());
        EXPECT_EQ(0u, opened.m_urls[0].rfind(c.prefix, 0)) << opened.m_urls[0];
        // Only the mail link says something afterwards: the spam notice.
        if (c.nID == kEmail) {
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_NE(-1, Messages().Last().Find("spam blocking"));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Last().GetString();
        }
    }
}

TEST(HelpLinks, WhilePlayingTheLinksAreOffAndDoNothing)
{
    HelpWindow w;
    OpenedLinks opened;
    w.Frame()->m_bPlaying = 1;
    for (UINT nID : {kWebsite, kEmail, kForum, kTutorials, kExamples, kExchange, kAbout}) {
        SCOPED_TRACE(nID);
        if (nID != kAbout) {
            ASSERT_NE(nullptr, w.MenuEntry(nID));
            EXPECT_FALSE(w.MenuEntry(nID)->isEnabled());
        }
        // Reached some other way (a key, a posted command), the command
        // still does nothing.
        w.Frame()->SendMessage(WM_COMMAND, nID, 0);
    }
    PumpEvents();
    w.Frame()->m_bPlaying = 0;
    EXPECT_TRUE(opened.m_urls.empty());
    EXPECT_EQ(0u, Messages().Count());
}

TEST(HelpLinks, ForumNeedsItsLinkAndInstallSupportHasNone)
{
    HelpWindow w;
    OpenedLinks opened;
    EXPECT_TRUE(w.MenuEntry(kForum)->isEnabled());
    EXPECT_FALSE(w.MenuEntry(kInstallSupport)->isEnabled());
    HelpWindow::App()->m_strForumLink.Empty();
    EXPECT_FALSE(w.MenuEntry(kForum)->isEnabled());
    w.Frame()->SendMessage(WM_COMMAND, kForum, 0);
    w.Frame()->SendMessage(WM_COMMAND, kInstallSupport, 0);
    EXPECT_TRUE(opened.m_urls.empty());
    HelpWindow::App()->LoadLinks();
    EXPECT_TRUE(w.MenuEntry(kForum)->isEnabled());
}

TEST(HelpLinks, LinksOfEveryKindAreOpenedOrRefusedInWords)
{
    HelpWindow w;
    OpenedLinks opened;
    const std::string existing = w.Folder() + "/page.html";
    std::ofstream(existing) << "<p>page</p>";
    const std::string missing = w.Folder() + "/none.html";
    const struct
    {
        std::string link;
        int nResult;          // above 32: opened
        const char* message;  // what the user is told, empty for nothing
    } cases[] = {
        {"https://www.mervolanth.example/support/", 42, ""},
        {"HTTPS://www.mervolanth.example/", 42, ""},
        {"http://www.mervolanth.example/", 42, ""},
        {"mailto:support@mervolanth.example", 42, ""},
        {existing, 42, ""},
        {"file://" + existing, 42, ""},
        {missing, 2, "The following file was not found: "},
        {"", 2, "The following file was not found: "},
        {"https://", 27, "The file name association is incomplete or invalid."},
        {"javascript:alert(1)", 27, "The file name association is incomplete or invalid."},
        {"ftp://host.example/file", 27, "The file name association is incomplete or invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        opened.m_urls.clear();
        Messages().Clear();
        EXPECT_EQ(c.nResult, CZivApp::ShellOpenLink(c.link.c_str()));
        opened.m_urls.clear();
        HelpWindow::App()->OpenLink(c.link.c_str());
        EXPECT_EQ(c.nResult > 32 ? 1u : 0u, opened.m_urls.size());
        if (*c.message == '\0') {
            EXPECT_EQ(0u, Messages().Count());
        } else {
            ASSERT_EQ(1u, Messages().Count());
            CString expected = c.message;
            if (c.nResult == 2)
                expected += c.link.c_str();
            EXPECT_EQ(expected, Messages().Last());
        }
    }
}

// The Help menu of every level names the edition the user knows.
TEST(HelpLinks, TheHelpMenusNameTheEdition)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BASIC, QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(nLevel);
        HelpWindow w(nLevel);
        for (UINT nID : {kWebsite, kAbout}) {
            QAction* pEntry = w.MenuEntry(nID);
            ASSERT_NE(nullptr, pEntry) << nID;
            EXPECT_TRUE(pEntry->text().contains("Mervolanth")) << pEntry->text().toStdString();
            EXPECT_FALSE(pEntry->text().contains("Quillaxon")) << pEntry->text().toStdString();
        }
    }
}

// The words of a failed link come from the string table.
TEST(HelpLinks, TheShellFailureTextsAreInTheStringTable)
{
    const struct
    {
        int nResult;
        UINT nString;
    } cases[] = {{3, 2010},  {5, 2011},  {27, 2012}, {30, 2013}, {29, 2014},
                 {28, 2015}, {32, 2016}, {31, 2017}, {8, 2018},  {26, 2019}};
    for (const auto& c : cases) {
        CString text;
        ASSERT_TRUE(AfxLoadString(c.nString, text)) << c.nString;
        EXPECT_EQ(text, CMainFrame::HelpFailureText(c.nResult, "x")) << c.nString;
    }
}

// Help > Help Topics hands the help page to the desktop's opener, which runs
// the browser and ends with its outcome: a browser that does not start (one
// that refuses to run as the root user, say) is told, naming the page's
// file; one that starts is not. The opener here is a stand-in on the PATH
// that ends with the exit code of the case.
TEST(HelpTopics, ABrowserThatDoesNotStartIsToldWithThePagesFile)
{
    constexpr UINT kHelpTopics = 57670;
    const struct
    {
        int nExit;
        bool bTold;
    } cases[] = {{3, true}, {4, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nExit);
        HelpWindow w;
        const std::string page = w.Folder() + "/help/index.html";
        std::filesystem::create_directories(w.Folder() + "/help");
        std::ofstream(page) << "<html><body>Help</body></html>";
        const std::string bin = w.Folder() + "/bin", ran = w.Folder() + "/opened";
        std::filesystem::create_directories(bin);
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho \"$1\" > '" << ran << "'\nexit " << c.nExit << "\n";
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray(bin.c_str()) + ":" + path);
        Messages().Clear();
        ASSERT_TRUE(w.ChooseMenu(kHelpTopics));
        qputenv("PATH", path);
        // The opener's end comes through the event loop.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && Messages().Count() == 0 && !(c.nExit == 0 && clock.elapsed() > 1500))
            PumpEvents();
        std::ifstream opened(ran);
        std::string argument;
        std::getline(opened, argument);
        EXPECT_EQ(page, argument) << "the opener was given the page";
        if (c.bTold) {
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_EQ("The web browser could not be started to show the help. The help is the page " + page,
                      Messages().Last().str());
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        }
    }
}

TEST(HelpLinks, ProductNameIsReplacedWhereverItStands)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"About Quillaxon...", "About Mervolanth..."},
        {"Quillaxon and Quillaxon", "Mervolanth and Mervolanth"},
        {"quillaxon stays", "quillaxon stays"},
        {"", ""},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        CZivApp::ReplaceProductName(text);
        EXPECT_EQ(CString(c.expected), text);
    }
}

// --- About box -----------------------------------------------------------------

TEST(AboutBox, ShowsTheProgramsNameVersionAndCredits)
{
    HelpWindow w;
    CString caption, version, credits;
    const auto seen = ChooseWithDriver<CAboutDlg>(w, kAbout, [&](CAboutDlg& d) {
        d.GetWindowText(caption);
        d.GetDlgItemText(CAboutDlg::IDC_VERSION, version);
        d.GetDlgItemText(CAboutDlg::IDC_CREDITS, credits);
    });
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(CString("About Mervolanth"), caption);
    // The running program's own version information, its version less the
    // last part.
    EXPECT_EQ(0, version.Find("Mervolanth ")) << version.GetString();
    EXPECT_GT(version.GetLength(), CString("Mervolanth ").GetLength());
    EXPECT_NE('.', version[version.GetLength() - 1]);
    // The four credits, in order, a blank line apart.
    CString expected;
    for (UINT nID : {21208u, 2627u, 2822u, 3694u}) {
        CString part;
        ASSERT_TRUE(AfxLoadString(nID, part)) << nID;
        EXPECT_FALSE(part.IsEmpty());
        expected += expected.IsEmpty() ? part : "\r\n\r\n" + part;
    }
    EXPECT_EQ(expected, CAboutDlg::CreditsText());
    credits.Replace("\r\n", "\n");
    expected.Replace("\r\n", "\n");
    EXPECT_EQ(expected, credits);
}

TEST(AboutBox, VersionLineOfAFileWithoutVersionIsEmpty)
{
    QTemporaryDir folder;
    const CString file = CString(folder.path().toUtf8().constData()) + "/other.exe";
    std::ofstream(file.GetString()) << "not a program";
    EXPECT_EQ(CString(" "), CAboutDlg::VersionLine(file));
    EXPECT_EQ(CString(" "), CAboutDlg::VersionLine(file + ".missing"));
}

TEST(AboutBox, ShortVersionDropsTheLastPart)
{
    const struct
    {
        const char* version;
        const char* expected;
    } cases[] = {
        {"1, 9, 5, 0", "1.9.5"}, {"2, 0, 0, 1", "2.0.0"}, {"0.1.0.0", "0.1.0"}, {"7", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), CAboutDlg::ShortVersion(c.version)) << c.version;
}

// --- tip of the day -------------------------------------------------------------

const char* const kTips = "; Tips of the test\n"
                          "\n"
                          "  an indented line is no tip\n"
                          "\tnor is a tabbed one\n"
                          "Tip one\n"
                          "; a comment between\n"
                          "Tip two\n"
                          "Tip three\n"
                          "Tip four\n";

// Opens the tip of the day through its menu entry; drive sees the dialog.
std::vector<CString> ShowTips(HelpWindow& w, const std::function<void(CTipDlg&, std::vector<CString>&)>& drive,
                              int* pnShown = nullptr)
{
    std::vector<CString> shown;
    ChooseWithDriver<CTipDlg>(
        w, kTipOfTheDay,
        [&](CTipDlg& d) {
            shown.push_back(d.m_TipText);
            drive(d, shown);
        },
        pnShown);
    return shown;
}

void PressNext(CTipDlg& d, std::vector<CString>& shown)
{
    d.GetDlgItem(CTipDlg::IDC_NEXTTIP)->SendMessage(BM_CLICK);
    shown.push_back(d.m_TipText);
}

TEST(TipOfTheDay, SkipsCommentsWrapsAndResumesWhereItStopped)
{
    HelpWindow w;
    w.WriteTips(kTips);
    // First opening: the first real tip; Next twice: tips two and three.
    auto shown = ShowTips(w, [](CTipDlg& d, std::vector<CString>& s) {
        PressNext(d, s);
        PressNext(d, s);
    });
    EXPECT_EQ((std::vector<CString>{"Tip one\n", "Tip two\n", "Tip three\n"}), shown);
    // The next opening goes on with tip four, then wraps to the first.
    shown = ShowTips(w, [](CTipDlg& d, std::vector<CString>& s) {
        PressNext(d, s);
        PressNext(d, s);
    });
    EXPECT_EQ((std::vector<CString>{"Tip four\n", "Tip one\n", "Tip two\n"}), shown);
    EXPECT_EQ(0u, Messages().Count());
}

TEST(TipOfTheDay, ChangedFileStartsFromTheFirstTip)
{
    HelpWindow w;
    const std::string path = w.WriteTips(kTips);
    auto shown = ShowTips(w, [](CTipDlg& d, std::vector<CString>& s) { PressNext(d, s); });
    ASSERT_EQ(2u, shown.size());
    // The file is saved again: a new modification time.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    shown = ShowTips(w, [](CTipDlg&, std::vector<CString>&) {});
    EXPECT_EQ((std::vector<CString>{"Tip one\n"}), shown);
}

TEST(TipOfTheDay, StartUpChoiceIsStoredOnOkOnly)
{
    HelpWindow w;
    w.WriteTips(kTips);
    CZivApp* pApp = HelpWindow::App();
    // Ticked by default ("StartUp" 0). Cleared and closed with the close
    // box: nothing stored.
    ShowTips(w, [](CTipDlg& d, std::vector<CString>&) {
        EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(CTipDlg::IDC_STARTUP));
        d.CheckDlgButton(CTipDlg::IDC_STARTUP, BST_UNCHECKED);
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(7u, pApp->GetProfileInt("Tip", "StartUp", 7));
    // Cleared, then Next: the box is as it was when the dialog opened.
    ShowTips(w, [](CTipDlg& d, std::vector<CString>& s) {
        d.CheckDlgButton(CTipDlg::IDC_STARTUP, BST_UNCHECKED);
        PressNext(d, s);
        EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(CTipDlg::IDC_STARTUP));
    });
    // Cleared and OK: "StartUp" 1, and the next opening shows the box clear.
    ShowTips(w, [](CTipDlg& d, std::vector<CString>&) {
        d.CheckDlgButton(CTipDlg::IDC_STARTUP, BST_UNCHECKED);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(1u, pApp->GetProfileInt("Tip", "StartUp", 7));
    ShowTips(w, [](CTipDlg& d, std::vector<CString>&) {
        EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(CTipDlg::IDC_STARTUP));
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(1u, pApp->GetProfileInt("Tip", "StartUp", 7));
}

TEST(TipOfTheDay, MissingFileIsToldAndNoDialogShows)
{
    HelpWindow w;
    int nShown = -1;
    ShowTips(w, [](CTipDlg&, std::vector<CString>&) {}, &nShown);
    EXPECT_EQ(0, nShown);
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("Tips file does not exist in the prescribed directory."), Messages().Last());
    EXPECT_EQ(9u, HelpWindow::App()->GetProfileInt("Tip", "FilePos", 9));
}

TEST(TipOfTheDay, FilesWithoutTipsOrWithOverlongLinesEndSoundly)
{
    HelpWindow w;
    const std::string longTip = "Long " + std::string(3000, 'x') + "\n";
    const struct
    {
        std::string text;
        std::vector<CString> expected; // the first tip, then two Nexts
    } cases[] = {
        // No tip line at all: an empty tip, and no endless search.
        {"; only comments\n\n   indented\n", {"", "", ""}},
        {"", {"", "", ""}},
        // A last line without its line end is a tip too.
        {"Only tip", {"Only tip", "Only tip", "Only tip"}},
        // A line longer than the buffer is cut to it; its rest is no tip.
        {longTip + "Short\n",
         {CString(longTip.substr(0, CTipDlg::kLineBuffer - 1).c_str()), "Short\n",
          CString(longTip.substr(0, CTipDlg::kLineBuffer - 1).c_str())}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        HelpWindow::App()->WriteProfileString("Tip", nullptr, nullptr);
        w.WriteTips(c.text);
        const auto shown = ShowTips(w, [](CTipDlg& d, std::vector<CString>& s) {
            PressNext(d, s);
            PressNext(d, s);
        });
        EXPECT_EQ(c.expected, shown);
    }
}

TEST(TipOfTheDay, ProgramsTipsFileHoldsTipsOfOneLineEach)
{
    const std::string path = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/Tips.tip";
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path;
    int nTips = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';' || line[0] == ' ' || line[0] == '\t')
            continue;
        ++nTips;
        EXPECT_LT(line.size() + 1, CTipDlg::kLineBuffer) << line;
    }
    EXPECT_GE(nTips, 20);
}

// --- help pages ---------------------------------------------------------------

TEST(HelpPages, EveryPageTheProgramNamesIsShipped)
{
    // Every help page the string table names (the windows' and commands'
    // help buttons and topics), read through the program's own string table.
    std::ifstream table(std::string(QX_SOURCE_DIR) + "/resources/strings.txt");
    ASSERT_TRUE(table.good());
    int nPages = 0;
    std::string line;
    while (std::getline(table, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.compare(tab + 1, 13, "Context Help\\") != 0)
            continue;
        const UINT nID = static_cast<UINT>(std::stoul(line.substr(0, tab)));
        CString page;
        ASSERT_TRUE(AfxLoadString(nID, page)) << nID;
        page.Replace('\\', '/');
        const std::string file = std::string(QX_SOURCE_DIR) + "/resources/program/help/" + page.GetString();
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << nID << " " << file;
        ++nPages;
    }
    EXPECT_GE(nPages, 30);
}

TEST(HelpPages, DocumentCommandsShowTheirPage)
{
    HelpWindow w(QX_SKILL_HTML5_KEYFRAMES);
    HelpWindow::App()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    const struct
    {
        UINT nCommand;
        UINT nPage;
    } cases[] = {{kFaq, 929}, {kCreateMobileApp, 6227}, {kDiagnose, 6202}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCommand);
        CString location, text;
        UINT nHelpId = 0;
        const auto seen = ChooseWithDriver<CContextHelpDlg>(w, c.nCommand, [&](CContextHelpDlg& d) {
            nHelpId = d.GetHelpId();
            location = d.m_Browser.GetLocationPath();
            text = d.m_Browser.GetPlainText();
        });
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.nPage, nHelpId);
        EXPECT_EQ(QxHelpPagePath(c.nPage), location);
        EXPECT_FALSE(text.IsEmpty());
    }
}

TEST(HelpPages, HelpWindowStretchesItsPageAndHintKeepsItsButtonsInTheCorners)
{
    CContextHelpDlg help(929, CContextHelpDlg::IDD);
    ASSERT_TRUE(help.Create(CContextHelpDlg::IDD));
    CRect rcBefore;
    help.m_Browser.GetWindowRect(&rcBefore);
    CRect rcWindow;
    help.GetWindowRect(&rcWindow);
    help.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 60, rcWindow.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcAfter;
    help.m_Browser.GetWindowRect(&rcAfter);
    EXPECT_EQ(rcBefore.Width() + 60, rcAfter.Width());
    EXPECT_EQ(rcBefore.Height() + 40, rcAfter.Height());
    help.DestroyWindow();

    CHelpWithContinue hint(2793, 6147, 175, 5);
    ASSERT_TRUE(hint.Create(CHelpWithContinue::IDD));
    auto place = [&hint](UINT nID) {
        CRect rc;
        hint.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&rc);
        hint.ScreenToClient(&rc);
        return rc;
    };
    CRect rcClient;
    hint.GetClientRect(&rcClient);
    const CRect rcContinue = place(IDCANCEL), rcCheck = place(CHelpWithContinue::IDC_DONT_SHOW);
    hint.GetWindowRect(&rcWindow);
    hint.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 50, rcWindow.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcClientAfter;
    hint.GetClientRect(&rcClientAfter);
    EXPECT_EQ(rcClient.right - rcContinue.right, rcClientAfter.right - place(IDCANCEL).right);
    EXPECT_EQ(rcClient.bottom - rcContinue.bottom, rcClientAfter.bottom - place(IDCANCEL).bottom);
    EXPECT_EQ(rcCheck.left, place(CHelpWithContinue::IDC_DONT_SHOW).left);
    EXPECT_EQ(rcClient.bottom - rcCheck.bottom, rcClientAfter.bottom - place(CHelpWithContinue::IDC_DONT_SHOW).bottom);
    CString caption;
    hint.GetWindowText(caption);
    EXPECT_EQ(AfxLoadStringOr(2793, "?"), caption);
    // Each click flips the choice; twice leaves it off.
    hint.GetDlgItem(CHelpWithContinue::IDC_DONT_SHOW)->SendMessage(BM_CLICK);
    EXPECT_TRUE(hint.m_DontShowAgain);
    hint.GetDlgItem(CHelpWithContinue::IDC_DONT_SHOW)->SendMessage(BM_CLICK);
    EXPECT_FALSE(hint.m_DontShowAgain);
    hint.DestroyWindow();
}

TEST(HelpPages, DiagnoseIsOfferedWhereTheLevelExportsMovies)
{
    // The basic level has no Export/Publish Movie popup; the Flash level's
    // entry opens the server trouble-shooting wizard, the HTML5 levels' the
    // help page on HTML5 problems.
    const struct
    {
        int nLevel;
        const char* text;   // nullptr: no entry
    } cases[] = {{QX_SKILL_ADVANCED, "Diagnose Web Page Problems..."},
                 {QX_SKILL_BASIC, nullptr},
                 {QX_SKILL_HTML5_KEYFRAMES, "Diagnose Html5 Problems..."},
                 {QX_SKILL_JQUERY_MOBILE, "Diagnose Html5 Problems..."}};
    for (const auto& c : cases) {
        const int nLevel = c.nLevel;
        HelpWindow w(nLevel);
        QAction* pEntry = w.MenuEntry(kDiagnose);
        ASSERT_EQ(c.text != nullptr, pEntry != nullptr) << nLevel;
        if (pEntry)
            EXPECT_EQ(c.text, pEntry->text().toStdString()) << nLevel;
        // The help entries of every level.
        for (UINT nID : {kFaq, kTipOfTheDay, kAbout, kWebsite, kEmail})
            EXPECT_NE(nullptr, w.MenuEntry(nID)) << nLevel << " " << nID;
    }
}

// --- task chooser -------------------------------------------------------------

TEST(TaskChooser, EachLevelGetsItsListAndOkWithoutAChoiceDoesNothing)
{
    const struct
    {
        int nLevel;
        int nTasks;
        bool bJQuery;
    } cases[] = {{QX_SKILL_ADVANCED, 14, false}, {QX_SKILL_JQUERY_MOBILE, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLevel);
        HelpWindow w(c.nLevel);
        int nDialogs = 0, nChosen = 0, nTasks = 0;
        bool bJQuery = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nDialogs;
            auto* pChooser = dynamic_cast<CTaskChooserDlg*>(&d);
            if (!pChooser)
                return;
            bJQuery = dynamic_cast<CSimpleTasksJQuery*>(pChooser) != nullptr;
            nTasks = pChooser->GetTaskCount();
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            nChosen = pChooser->m_nChosen;
        });
        ASSERT_TRUE(w.ChooseMenu(kSimpleTasks));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.bJQuery, bJQuery);
        EXPECT_EQ(c.nTasks, nTasks);
        EXPECT_EQ(-1, nChosen);
        // Nothing follows the chooser.
        EXPECT_EQ(1, nDialogs);
        EXPECT_EQ(0u, Messages().Count());
    }
}

// --- play folder, loop flag, web paths ----------------------------------------

TEST(DocumentSettings, LoopMovieFlipsTheFlagAndMarksTheDocument)
{
    HelpWindow w;
    CZivDoc* pDoc = w.Doc();
    const BOOL bBefore = pDoc->m_bLoop;
    pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(w.ChooseMenu(kLoopMovie));
    EXPECT_NE(bBefore, pDoc->m_bLoop);
    EXPECT_EQ(pDoc->m_bLoop != 0, w.MenuEntry(kLoopMovie)->isChecked());
    ASSERT_TRUE(w.ChooseMenu(kLoopMovie));
    EXPECT_EQ(bBefore, pDoc->m_bLoop);
    EXPECT_EQ(pDoc->m_bLoop != 0, w.MenuEntry(kLoopMovie)->isChecked());
    EXPECT_TRUE(pDoc->IsModified());
}

TEST(DocumentSettings, SetPlayDirectoryKeepsTheFolderOnOkOnly)
{
    HelpWindow w;
    CZivDoc* pDoc = w.Doc();
    CMainFrame* f = w.Frame();
    pDoc->m_strWorkFolder = "/old/folder";
    pDoc->SetModifiedFlag(FALSE);
    // The entry of the navigation bar's Play pop-up, with a driver for the
    // folder dialog it opens.
    auto choose = [&](const std::function<void(CPlayerPath&)>& drive) {
        int nDialogs = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pDialog = dynamic_cast<CPlayerPath*>(&d)) {
                ++nDialogs;
                drive(*pDialog);
            }
        });
        QAction* pPlay = qxtest::FindBarButton(f->m_pNavBar, kPlayPopup);
        EXPECT_NE(nullptr, pPlay);
        const bool bChosen = pPlay && qxtest::ChooseInPopup(pPlay, kSetPlayDirectory).bChosen;
        CDialog::SetModalDriver(nullptr);
        return bChosen ? nDialogs : -1;
    };
    CString shown;
    EXPECT_EQ(1, choose([&](CPlayerPath& d) {
        d.GetDlgItemText(CPlayerPath::IDC_FOLDER, shown);
        d.m_strFolder = "/new/folder";
    }));
    EXPECT_EQ(CString("/old/folder"), shown);
    EXPECT_EQ(CString("/old/folder"), pDoc->m_strWorkFolder);
    EXPECT_EQ(1, choose([](CPlayerPath& d) {
        d.m_strFolder = "/new/folder";
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    }));
    EXPECT_EQ(CString("/new/folder"), pDoc->m_strWorkFolder);
    EXPECT_FALSE(pDoc->IsModified());
    // Not in bones mode.
    f->m_bBonesMode = 1;
    EXPECT_EQ(-1, choose([](CPlayerPath&) {}));
    f->m_bBonesMode = 0;
}

TEST(DocumentSettings, WebPathsAreRelativeWithSlashesAndEscapedQuotes)
{
    HelpWindow w;
    CZivDoc* pDoc = w.Doc();
    pDoc->m_strProjectFolder = "/home/me/project/";
    pDoc->m_strWorkFolder = "/home/me/play";
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/me/project/images/bob's.png", "images/bob\\'s.png"},
        {"images/sky.png", "images/sky.png"},
        {"/home/me/project/a.png", "a.png"},
        {"/home/me/play/media/song.mp3", "media/song.mp3"},
        {"/elsewhere/pics/cat's.jpg", "cat\\'s.jpg"},
    };
    for (const auto& c : cases) {
        CString out;
        pDoc->MakeWebPath(c.path, out);
        EXPECT_EQ(CString(c.expected), out) << c.path;
    }
    EXPECT_EQ(CString("/home/me/project/"), pDoc->m_strProjectFolder);
}

TEST(DocumentSettings, PageScriptIsEditedAndDroppedWhenLeftEmpty)
{
    HelpWindow w(QX_SKILL_JQUERY_MOBILE);
    CZivDoc* pDoc = w.Doc();
    auto script = [pDoc] {
        auto* pScript = dynamic_cast<CJavascriptJQuery*>(pDoc->GetJQueryScript());
        return pScript ? std::optional<CString>(pScript->m_strScript) : std::nullopt;
    };
    const struct
    {
        const char* typed;              // null: Cancel
        std::optional<CString> expected; // the page script afterwards
    } cases[] = {
        {nullptr, std::nullopt},                  // a new script cancelled: none is kept
        {"alert('hi');", CString("alert('hi');")}, // typed and OK
        {nullptr, CString("alert('hi');")},       // cancelled: the script stays
        {"", std::nullopt},                       // emptied: the script goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(cancel)");
        pDoc->SetModifiedFlag(FALSE);
        CString shown;
        const std::optional<CString> before = script();
        ChooseWithDriver<CAddJQueryJavascript>(w, kInsertCustomJavascript, [&](CAddJQueryJavascript& d) {
            d.GetDlgItemText(CAddJQueryJavascript::IDC_SCRIPT, shown);
            if (c.typed) {
                d.SetDlgItemText(CAddJQueryJavascript::IDC_SCRIPT, c.typed);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        EXPECT_EQ(before.value_or(CString()), shown);
        EXPECT_EQ(c.expected, script());
        // Marked changed however the dialog ended.
        EXPECT_TRUE(pDoc->IsModified());
    }
}

// --- interactive tutorial ------------------------------------------------------

CGuideWizard* Tutorial(qxtest::ProgramWindow& w)
{
    return dynamic_cast<CGuideWizard*>(w.Frame()->m_pGuideWizard);
}

void Click(CGuideWizard* pWizard, UINT nID)
{
    pWizard->GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK);
    PumpEvents();
}

TEST(InteractiveTutorial, OpensOnceAndPutsTheListWindowsAwayUntilItCloses)
{
    HelpWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(kListOfScenes));
    ASSERT_TRUE(f->m_bScenesDlgOpen);
    ASSERT_TRUE(w.ChooseMenu(kTutorial));
    CGuideWizard* pWizard = Tutorial(w);
    ASSERT_NE(nullptr, pWizard);
    EXPECT_TRUE(f->m_bGuideOpen);
    EXPECT_FALSE(f->m_bScenesDlgOpen);
    CRect rc;
    pWizard->GetWindowRect(&rc);
    EXPECT_EQ(CPoint(50, 5), rc.TopLeft());
    // A second request while it is open does nothing.
    EXPECT_FALSE(w.MenuEntry(kTutorial)->isEnabled());
    f->SendMessage(WM_COMMAND, kTutorial, 0);
    EXPECT_EQ(pWizard, Tutorial(w));
    // Cancel closes it and brings the list window back.
    Click(pWizard, IDCANCEL);
    EXPECT_EQ(nullptr, f->m_pGuideWizard);
    EXPECT_FALSE(f->m_bGuideOpen);
    EXPECT_TRUE(f->m_bScenesDlgOpen);
    EXPECT_TRUE(w.MenuEntry(kTutorial)->isEnabled());
    // Not while a movie plays.
    f->m_bPlaying = 1;
    f->SendMessage(WM_COMMAND, kTutorial, 0);
    EXPECT_EQ(nullptr, f->m_pGuideWizard);
    f->m_bPlaying = 0;
}

TEST(InteractiveTutorial, StepsPostTheRealCommandsAndFinishCloses)
{
    HelpWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(kTutorial));
    CGuideWizard* pWizard = Tutorial(w);
    ASSERT_NE(nullptr, pWizard);
    PumpEvents();
    EXPECT_EQ(0, pWizard->GetActiveIndex());
    EXPECT_FALSE(pWizard->GetDlgItem(ID_WIZBACK)->IsWindowEnabled());

    // Page 1, "Text" (the default): the text tool starts adding a text,
    // whose dialog the user cancels here.
    int nTextDialogs = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CAddTextDlg*>(&d))
            ++nTextDialogs;
    });
    Click(pWizard, ID_WIZNEXT);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, pWizard->GetActiveIndex());
    EXPECT_EQ(1, nTextDialogs);
    EXPECT_TRUE(pWizard->GetDlgItem(ID_WIZBACK)->IsWindowEnabled());

    // On to page 6, whose Next opens the Add Frame pop-up: "Add Copy of
    // Frame" there adds the second key frame.
    for (int i = 1; i < 5; ++i)
        Click(pWizard, ID_WIZNEXT);
    ASSERT_EQ(5, pWizard->GetActiveIndex());
    const int nFrames = w.Doc()->GetCurrentMovie()->GetKeyFrameCount();
    const qxtest::OfferedPopup popup =
        qxtest::ChooseInPopup([pWizard] { Click(pWizard, ID_WIZNEXT); }, 32825);
    EXPECT_TRUE(popup.bShown);
    EXPECT_TRUE(popup.bChosen);
    EXPECT_EQ(nFrames + 1, w.Doc()->GetCurrentMovie()->GetKeyFrameCount());
    EXPECT_EQ(6, pWizard->GetActiveIndex());

    // The last page offers Finish, which closes the tutorial.
    Click(pWizard, ID_WIZNEXT);
    ASSERT_EQ(7, pWizard->GetActiveIndex());
    EXPECT_TRUE(pWizard->GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
    EXPECT_FALSE(pWizard->GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
    Click(pWizard, ID_WIZFINISH);
    EXPECT_EQ(nullptr, f->m_pGuideWizard);
    EXPECT_FALSE(f->m_bGuideOpen);
}

TEST(InteractiveTutorial, ImageChoiceAsksForTheImageImport)
{
    HelpWindow w;
    ASSERT_TRUE(w.ChooseMenu(kTutorial));
    CGuideWizard* pWizard = Tutorial(w);
    ASSERT_NE(nullptr, pWizard);
    PumpEvents();
    pWizard->m_IntroPage.CheckRadioButton(CGuideIntroPage::IDC_TEXT, CGuideIntroPage::IDC_IMAGE,
                                          CGuideIntroPage::IDC_IMAGE);
    int nTextDialogs = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CAddTextDlg*>(&d))
            ++nTextDialogs;
    });
    Click(pWizard, ID_WIZNEXT);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, pWizard->m_IntroPage.m_nStart);
    EXPECT_EQ(1, pWizard->GetActiveIndex());
    // No text is started: the image import was asked for instead.
    EXPECT_EQ(0, nTextDialogs);
    Click(pWizard, IDCANCEL);
    EXPECT_EQ(nullptr, w.Frame()->m_pGuideWizard);
}

} // namespace
