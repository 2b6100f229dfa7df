// Play in Web Browser hands the preview page to the desktop's browser by an
// address of the program's own web server on the loopback interface (a
// browser lets a page of a file address fetch nothing, and the SWF player
// fetches its code and the movie): the page comes from there, names the
// player, which is served there too with its code as application/wasm, and
// the browser plays the movie. The desktop's opener is a stand-in on the
// PATH that records the address it was given and, where chromium is there,
// takes a picture of the page in it.
#include "app/AddMovieToPage.h"
#include "app/AddToWebPageWizard.h"
#include "app/MainFrame.h"
#include "app/PublishDlgs.h"
#include "app/Registry.h"
#include "app/WebPageCodeDlgs.h"
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/dialogs/SwfAddressDlg.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/LocalWebServer.h"
#include "platform/ShellOpen.h"
#include "platform/Settings.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "support/ChromiumPage.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/HttpFetch.h"
#include "support/NewDocument.h"
#include "support/PlayPreference.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/TestFolders.h"
#include "support/WebPageTestButtons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928;

// The desktop's opener as a stand-in on the PATH while it is alive: it
// records the address it was given.
class StandInOpener
{
public:
    StandInOpener()
    {
        EXPECT_TRUE(m_dir.isValid());
        const std::string bin = Path("bin");
        fs::create_directories(bin);
        m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        {
            std::ofstream opener(bin + "/xdg-open");
            opener << "#!/bin/sh\necho \"$1\" > '" << Path("opened") << "'\n";
            opener << "touch '" << Path("done") << "'\n";
        }
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        m_path = qgetenv("PATH");
        qputenv("PATH", QByteArray(bin.c_str()) + ":" + m_path);
    }
    ~StandInOpener() { qputenv("PATH", m_path); }
    std::string Path(const char* name) const { return m_dir.path().toStdString() + "/" + name; }
    bool HasChromium() const { return !m_chromium.isEmpty(); }

    // The address the opener was given, once it has done (the program's
    // events run meanwhile: its server answers the browser).
    std::string WaitForAddress()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 90000 && !fs::exists(Path("done")))
            qxtest::PumpEvents();
        std::string address;
        std::getline(std::ifstream(Path("opened")), address);
        return address;
    }

    // Whether the page at the address shows the movie's square: loaded from
    // the program's server in headless Chromium, which waits until the
    // player has read the movie, then until the square's middle shows its
    // blue (a picture every 50 ms, a minute at most); the load's report
    // goes into the test's output.
    bool SquareShown(const std::string& address) const
    {
        const std::string report = qxtest::LoadServedPageInChromium(
            address, "location.protocol", std::string(qxtest::kPlayerPicture) + " !== null",
            QJsonDocument(QJsonObject{{"origin", qxtest::kPlayerPicture},
                                      {"points", QJsonArray{QJsonArray{150, 100, "#0000ff"}}}})
                .toJson(QJsonDocument::Compact)
                .toStdString());
        std::fprintf(stderr, "[browser] %s\n", report.c_str());
        const QJsonObject seen = QJsonDocument::fromJson(QByteArray::fromStdString(report)).object();
        const QJsonArray drawn = seen["drawn"].toArray();
        if (seen.contains("waited") || drawn.size() != 1)
            return false;
        const QColor shown(drawn[0].toString());
        return shown.red() <= 24 && shown.green() <= 24 && shown.blue() >= 231;
    }

private:
    QTemporaryDir m_dir;
    QString m_chromium;
    QByteArray m_path;
};

TEST(PreviewInDesktopBrowser, ThePageComesFromTheLocalServerAndPlays)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const qxtest::BuiltProgramFolder folder;
    const qxtest::DesktopBrowserChosen desktop;
    ASSERT_NO_FATAL_FAILURE(qxtest::AddBlueSquare(window.Frame(), doc));

    StandInOpener opener;
    QAction* pPlay = qxtest::FindBarButton(window.Frame()->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    ASSERT_TRUE(qxtest::ChooseInPopup(pPlay, kPlayInBrowser).bChosen);
    const std::string address = opener.WaitForAddress();
    const QUrl page(QString::fromStdString(address));
    ASSERT_EQ("http", page.scheme().toStdString()) << address;
    EXPECT_EQ("127.0.0.1", page.host().toStdString()) << address;
    EXPECT_EQ(QxPreviewPageAddress(QxPreviewPagePath()).GetString(), address);

    const qxtest::HttpAnswer pageAnswer = qxtest::Get(page);
    ASSERT_EQ(200, pageAnswer.nStatus);
    EXPECT_EQ("text/html", pageAnswer.contentType);
    const QString text = QString::fromUtf8(pageAnswer.body);
    const QRegularExpressionMatch player =
        QRegularExpression(QStringLiteral("<script src=\"([^\"]*ruffle\\.js)\"></script>")).match(text);
    ASSERT_TRUE(player.hasMatch()) << text.toStdString();
    const QUrl script = page.resolved(QUrl(player.captured(1)));
    const qxtest::HttpAnswer scriptAnswer = qxtest::Get(script);
    EXPECT_EQ(200, scriptAnswer.nStatus) << script.toString().toStdString();
    EXPECT_EQ("text/javascript", scriptAnswer.contentType);
    // The player's code beside its script, and the movie beside the page.
    std::string wasm;
    for (const auto& entry : fs::directory_iterator(QxPreviewPlayerFolder().GetString()))
        if (entry.path().extension() == ".wasm")
            wasm = entry.path().filename().string();
    ASSERT_FALSE(wasm.empty());
    const qxtest::HttpAnswer wasmAnswer = qxtest::Get(script.resolved(QUrl(QString::fromStdString(wasm))));
    EXPECT_EQ(200, wasmAnswer.nStatus);
    EXPECT_EQ("application/wasm", wasmAnswer.contentType);
    EXPECT_TRUE(wasmAnswer.body.startsWith(QByteArray("\0asm", 4)));
    const qxtest::HttpAnswer movieAnswer = qxtest::Get(page.resolved(QUrl(QStringLiteral("~player.swf"))));
    EXPECT_EQ(200, movieAnswer.nStatus);
    EXPECT_EQ("application/x-shockwave-flash", movieAnswer.contentType);

    if (!opener.HasChromium())
        GTEST_SKIP() << "no chromium: the page is not played";
    EXPECT_TRUE(opener.SquareShown(address)) << "the movie's square, played in the browser";
}

// The program started from a folder of the author's (a checkout, the home
// folder): Play > Play in Web Browser and the Test of the iframe code write
// their page (and the movie, the player's code) into the run's private
// temporary folder, which goes at exit, and nothing into the start folder,
// before the exit or after it. (The other Test buttons write their trial
// page where the author keeps the page or movie they work on: the code to
// paste and the wizard's code page beside the SWF, the movie put into the
// author's page beside that page.) Each button in a run of its own, from
// start to Exit; where chromium is there, the page shows the movie.
TEST(PreviewInDesktopBrowser, NothingIsWrittenIntoTheFolderTheProgramStartedFrom)
{
    const qxtest::KeepAppSettings keepSettings;
    QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()), QSettings::IniFormat);
    ASSERT_NE(store.fileName().indexOf(qxtest::ConfigFolder().c_str()), -1);
    store.clear();
    store.sync();
    CRegistry registry(HKEY_CURRENT_USER);
    registry.WriteDword(QX_PREFERENCES_KEY, "bDontAskGuideWizard", 1);
    registry.WriteDword(QX_PREFERENCES_KEY, "nSkillLevel", QX_SKILL_ADVANCED);
    registry.WriteDword(QX_PREFERENCES_KEY, "nBrowser", 1);
    QTemporaryDir start, host;
    ASSERT_TRUE(start.isValid() && host.isValid());
    const CString startedIn = SystemPath::CurrentDirectory();
    ASSERT_TRUE(SystemPath::SetCurrentDirectory(start.path().toUtf8().constData()));
    const auto startFolderFiles = [&] { return qxtest::FilesIn(start); };
    // The iframe shows the movie from where it was published: the
    // program's server stands in for the author's host.
    const std::string hosted = host.path().toStdString() + "/movie.swf";
    std::string published;
    struct Case
    {
        const char* name;
        UINT nCommand;
        std::function<void(CDialog&)> driver;   // null: no window opens
        std::function<std::string(CZivDoc&)> page;   // the page shown
    };
    const Case cases[] = {
        {"Play in Web Browser", qxtest::kPlayInWebBrowserMenu, nullptr,
         [](CZivDoc& doc) { return std::string(doc.m_strPreviewPage.GetString()); }},
        {"the iframe code's Test", qxtest::kCreateIframeTag, qxtest::IframeTestDriver(published, nullptr),
         // The trial page beside the play folder's player.
         [](CZivDoc& doc) { return (fs::path(doc.m_strWorkFolder.GetString()) / "~test.html").string(); }},
    };
    const CDialog::ModalDriver previousDriver = CDialog::SetModalDriver([](CDialog&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener opener;
        std::string address, page;
        {
            CZivApp app;
            ASSERT_TRUE(app.InitInstance());
            auto* f = dynamic_cast<CMainFrame*>(app.GetDocTemplate()->GetFrame());
            ASSERT_NE(f, nullptr);
            const qxtest::BuiltProgramFolder folder;
            app.nBrowser = 1;
            ASSERT_NO_FATAL_FAILURE(qxtest::AddBlueSquare(f, f->GetDocument()));
            fs::remove(hosted);
            ASSERT_TRUE(f->GetDocument()->ExportSwf(hosted.c_str(), 1, 1, 0));
            ASSERT_TRUE(QxLocalWebServer().AddFolder(host.path().toUtf8().constData()));
            published = QxLocalWebServer().AddressOf(hosted.c_str()).GetString();
            CDialog::SetModalDriver(c.driver ? c.driver : [](CDialog&) {});
            EXPECT_TRUE(qxtest::ChooseMenuEntry(f, c.nCommand));
            CDialog::SetModalDriver([](CDialog&) {});
            qxtest::PumpPostedAndDeleted();
            address = opener.WaitForAddress();
            page = c.page(*f->GetDocument());
            EXPECT_TRUE(UserFolders::IsInRunTempFolder(page)) << page;
            EXPECT_TRUE(fs::exists(page)) << page;
            EXPECT_EQ(QxPreviewPageAddress(page.c_str()).GetString(), address);
            EXPECT_EQ(std::vector<std::string>{}, startFolderFiles());
            if (opener.HasChromium()) {
                EXPECT_TRUE(opener.SquareShown(address)) << "the movie's square, played in the browser";
            }
            f->GetWidget()->close();
            qxtest::PumpPostedAndDeleted();
            app.ExitInstance();
        }
        QxSetMainFrame(nullptr);
        QxSetDocument(nullptr);
        EXPECT_FALSE(page.empty());
        EXPECT_FALSE(fs::exists(page)) << page;
        EXPECT_EQ(std::vector<std::string>{}, startFolderFiles());
    }
    CDialog::SetModalDriver(previousDriver);
    SystemPath::SetCurrentDirectory(startedIn);
}

// A desktop whose opener runs but starts no browser: the author is told,
// with the address to open by hand.
TEST(PreviewInDesktopBrowser, ABrowserThatCannotStartIsTold)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const qxtest::BuiltProgramFolder folder;
    const qxtest::DesktopBrowserChosen desktop;
    ASSERT_NO_FATAL_FAILURE(qxtest::AddBlueSquare(window.Frame(), doc));
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    {
        std::ofstream opener(bin.path().toStdString() + "/xdg-open");
        opener << "#!/bin/sh\necho 'no browser here' >&2\nexit 3\n";
    }
    fs::permissions(bin.path().toStdString() + "/xdg-open", fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    qxtest::Messages().Clear();
    QAction* pPlay = qxtest::FindBarButton(window.Frame()->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    const bool bChosen = qxtest::ChooseInPopup(pPlay, kPlayInBrowser).bChosen;
    // The opener's end comes through the event loop.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && qxtest::Messages().Count() == 0)
        qxtest::PumpEvents();
    qputenv("PATH", path);
    ASSERT_TRUE(bChosen);
    ASSERT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    const std::string said = qxtest::Messages().Last().GetString();
    EXPECT_EQ(0u, said.find("The web browser could not be started to show the page http://127.0.0.1:")) << said;
}

// The web page windows' Test buttons play the movie, as the author's page
// will, with the player the previews use: Add to Web Page's "paste the code"
// window, its Test, the page beside the SWF served to the browser.
TEST(PreviewInDesktopBrowser, TheWebPageTestButtonPlaysTheMovie)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const qxtest::BuiltProgramFolder folder;
    const qxtest::DesktopBrowserChosen desktop;
    ASSERT_NO_FATAL_FAILURE(qxtest::AddBlueSquare(window.Frame(), doc));
    QTemporaryDir site;
    ASSERT_TRUE(site.isValid());
    const std::string swf = site.path().toStdString() + "/movie.swf";
    ASSERT_TRUE(doc->ExportSwf(swf.c_str(), 1, 1, 0));
    StandInOpener opener;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CAddToPageMethods*>(&d)) {
            qxtest::Click(d, CAddToPageMethods::IDC_PASTE);
            qxtest::Click(d, IDOK);
            return;
        }
        ASSERT_NE(nullptr, dynamic_cast<CPasteToHtmlDlg*>(&d));
        qxtest::Choosers().QueuePath(swf.c_str());
        qxtest::Click(d, CPasteToHtmlDlg::IDC_SWF_BROWSE);
        qxtest::Click(d, CPasteToHtmlDlg::IDC_FULL_HTML);
        qxtest::Click(d, CPasteToHtmlDlg::IDC_TEST);
        qxtest::Click(d, IDCANCEL);
    });
    const bool bChosen = window.ChooseMenu(qxtest::kAddToPageExpert);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bChosen);
    const std::string address = opener.WaitForAddress();
    const QUrl page(QString::fromStdString(address));
    ASSERT_EQ("http", page.scheme().toStdString()) << address;
    EXPECT_EQ("127.0.0.1", page.host().toStdString()) << address;
    EXPECT_EQ(QxPreviewPageAddress((site.path() + "/~test.html").toUtf8().constData()).GetString(), address);
    if (!opener.HasChromium())
        GTEST_SKIP() << "no chromium: the page is not played";
    EXPECT_TRUE(opener.SquareShown(address)) << "the movie's square, played in the browser";
}

// Every button that shows the movie on a web page in the desktop's browser,
// pressed as the author does: the iframe code's Test, the Test of the code
// to paste, of the movie put into the author's page and of the wizard's
// code page, and Play in Web Browser. The page the program hands to the
// browser is loaded from its address of the program's server in headless
// Chromium; the load waits until the player has read the movie, then
// until the picture shows the stage's orange beside the square and the
// square's blue in its middle (a picture of each point every 50 ms, a
// minute at most). Nothing is left in the folder the program runs in.
TEST(PreviewInDesktopBrowser, EveryTestButtonShowsTheMovie)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const qxtest::BuiltProgramFolder folder;
    const qxtest::DesktopBrowserChosen desktop;
    qxtest::TestButtonSite site;
    ASSERT_NO_FATAL_FAILURE(site.Make(window.Frame(), doc, RGB(255, 200, 0)));
    qxtest::TestButtonStart start;
    ASSERT_TRUE(start.Enter());
    std::vector<std::string>& opened = start.opened;

    // Where each button's page is shown: loaded then, while its window is
    // open.
    std::string address, report;
    const std::function<void()> look = [&] {
        ASSERT_EQ(1u, opened.size());
        address = opened[0];
        report = qxtest::LoadServedPageInChromium(
            address, "location.protocol", std::string(qxtest::kPlayerPicture) + " !== null",
            QJsonDocument(QJsonObject{{"origin", qxtest::kPlayerPicture},
                                      {"points", QJsonArray{QJsonArray{20, 20, "#ffc800"},
                                                            QJsonArray{150, 100, "#0000ff"}}}})
                .toJson(QJsonDocument::Compact)
                .toStdString());
    };
    using Case = qxtest::TestButtonCase;
    const std::vector<Case> cases = qxtest::WebPageTestButtons(site, look);
    const auto startFolderFiles = [&] { return qxtest::FilesIn(start.folder); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        address.clear();
        report.clear();
        qxtest::Messages().Clear();
        CDialog::SetModalDriver(c.driver);
        const bool bChosen = window.ChooseMenu(c.nCommand);
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(bChosen);
        if (!c.driver)
            look();
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        EXPECT_EQ(std::vector<std::string>{}, startFolderFiles());
        ASSERT_EQ(0u, address.find("http://127.0.0.1:")) << address;
        if (report.empty())
            GTEST_SKIP() << "no chromium or node: the pages are not played";
        const QJsonObject seen = QJsonDocument::fromJson(QByteArray::fromStdString(report)).object();
        EXPECT_EQ("http:", seen["answer"].toString().toStdString()) << report;
        EXPECT_FALSE(seen.contains("waited")) << report;
        EXPECT_TRUE(seen["errors"].toArray().isEmpty()) << "the page's console: " << report;
        const QJsonArray drawn = seen["drawn"].toArray();
        ASSERT_EQ(2, drawn.size()) << report;
        // Within the wait's 24 a channel of the movie's colours.
        for (int i = 0; i < 2; ++i) {
            const QColor shown(drawn[i].toString()), meant(i == 0 ? "#ffc800" : "#0000ff");
            EXPECT_LE(std::abs(shown.red() - meant.red()), 24) << report;
            EXPECT_LE(std::abs(shown.green() - meant.green()), 24) << report;
            EXPECT_LE(std::abs(shown.blue() - meant.blue()), 24) << report;
        }
    }
}

} // namespace
