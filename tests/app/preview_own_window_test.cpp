// With the Play preference on the program's own Play window, the buttons
// that show the movie on a web page show it there: the window's browser
// control loads the page, whose player reads the movie and draws it.
#include "app/PreferencesDlg.h"
#include "app/PreviewPages.h"
#include "common/WebBrowserDlg.h"
#include "platform/ShellOpen.h"
#include "platform/WebBrowserCtrl.h"
#include "support/NewDocument.h"
#include "support/PageLoads.h"
#include "support/ProgramWindow.h"
#include "support/WebPageTestButtons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

namespace preview_own_window_test {

constexpr UINT kPreferences = 32908;

// The page's answer to the script (a number; a truth as 1 or 0), once it
// has come; none when the control cannot ask or no answer came within 10 s
// (a later answer finds its place still there).
std::optional<double> PageNumber(CWebBrowserCtrl& browser, const std::string& script)
{
    const auto answer = std::make_shared<std::optional<double>>();
    if (!browser.AskPageNumber(script.c_str(), [answer](double value) { *answer = value; }))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (!*answer && clock.elapsed() < 10000)
        qxtest::PumpEventsFor(20);
    return *answer;
}

// Whether the colour is the one meant within 24 a channel.
bool Near(const QColor& shown, const QColor& meant)
{
    return std::abs(shown.red() - meant.red()) <= 24 && std::abs(shown.green() - meant.green()) <= 24 &&
           std::abs(shown.blue() - meant.blue()) <= 24;
}

// What the Play window showed of the movie: whether its page loaded,
// whether the player read the movie, the colours at two points of the
// movie's picture (the stage at (20, 20), the square's middle at
// (150, 100)), and, when it did not show the movie, what was waited for.
struct Shown
{
    bool bLoaded = false, bRead = false, bDrawn = false;
    QColor stage, square;
    std::string waited;
};

// Watches the Play window: waits until its page has loaded, then (polling
// every 200 ms, a minute at most) until the page's player has read the
// movie, and until the view shows the stage's orange and the square's blue
// at their points of the player's picture.
Shown WatchPlayWindow(CWebBrowserDlg& play)
{
    Shown shown;
    CWebBrowserCtrl& browser = play.m_Browser;
    shown.bLoaded = qxtest::WaitForPageLoads(browser, 1, 60000) && browser.GetLastLoadOk();
    if (!shown.bLoaded) {
        shown.waited = "the page to load";
        return shown;
    }
    const std::string origin = qxtest::kPlayerPicture;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        qxtest::PumpEventsFor(200);
        shown.bRead = PageNumber(browser, origin + " !== null ? 1 : 0").value_or(0) == 1;
        if (!shown.bRead)
            continue;
        const std::optional<double> x = PageNumber(browser, origin + "[0]"), y = PageNumber(browser, origin + "[1]");
        if (!x || !y)
            continue;
        const QImage view = browser.GetWidget()->grab().toImage();
        const double scale = view.devicePixelRatio();
        const auto at = [&](int dx, int dy) {
            const QPoint p(static_cast<int>((*x + dx) * scale), static_cast<int>((*y + dy) * scale));
            return view.rect().contains(p) ? view.pixelColor(p) : QColor();
        };
        shown.stage = at(20, 20);
        shown.square = at(150, 100);
        shown.bDrawn = Near(shown.stage, QColor(255, 200, 0)) && Near(shown.square, QColor(0, 0, 255));
        if (shown.bDrawn)
            return shown;
    }
    shown.waited = shown.bRead ? "the stage's orange at (20, 20) and the square's blue at (150, 100), seen " +
                                     shown.stage.name().toStdString() + " and " + shown.square.name().toStdString()
                               : "the player to read the movie";
    return shown;
}

// Every button that shows the movie on a web page, pressed as the author
// does once File > Preferences' Play page names the program's own window:
// the iframe code's Test, the Test of the code to paste, of the movie put
// into the author's page and of the wizard's code page, and Play in Web
// Browser. Each opens the Play window, and the page there shows the movie;
// no message comes, the desktop's browser is not asked, and nothing is left
// in the folder the program runs in.
TEST(PreviewInOwnWindow, EveryTestButtonShowsTheMovie)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const qxtest::BuiltProgramFolder folder;
    const qxtest::KeepAppSettings keepSettings;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const int savedBrowser = pApp->nBrowser;
    pApp->nBrowser = 1;
    bool bPreferences = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pPrefs = dynamic_cast<CPreferencesDlg*>(&d);
        ASSERT_NE(nullptr, pPrefs);
        CPlayerOptionPage& play = pPrefs->GetSheet().m_playerPage;
        ASSERT_TRUE(pPrefs->GetSheet().SetActivePage(&play));
        qxtest::Click(play, CPlayerOptionPage::IDC_INTERNAL_BROWSER);
        qxtest::Click(d, IDOK);
        bPreferences = true;
    });
    const bool bChosen = window.ChooseMenu(kPreferences);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bChosen && bPreferences);
    ASSERT_EQ(0, pApp->nBrowser) << "the Play preference names the program's own window";

    qxtest::TestButtonSite site;
    ASSERT_NO_FATAL_FAILURE(site.Make(window.Frame(), doc, RGB(255, 200, 0)));
    qxtest::TestButtonStart start;
    ASSERT_TRUE(start.Enter());
    std::vector<std::string>& opened = start.opened;

    std::vector<Shown> plays;
    std::string page;
    const std::function<void()> look = [&] { EXPECT_EQ(1u, plays.size()) << "the Play window opened by Test"; };
    for (const qxtest::TestButtonCase& c : qxtest::WebPageTestButtons(site, look)) {
        SCOPED_TRACE(c.name);
        opened.clear();
        plays.clear();
        page.clear();
        qxtest::Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d)) {
                page = pPlay->m_strPage.GetString();
                plays.push_back(CWebBrowserCtrl::HasEngine() ? WatchPlayWindow(*pPlay) : Shown());
                return;
            }
            ASSERT_TRUE(c.driver) << "a window opened: " << typeid(d).name();
            c.driver(d);
        });
        const bool bPressed = window.ChooseMenu(c.nCommand);
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(bPressed);
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        EXPECT_EQ(std::vector<std::string>{}, opened) << "the desktop's browser was asked";
        EXPECT_EQ(std::vector<std::string>{}, qxtest::FilesIn(start.folder));
        ASSERT_EQ(1u, plays.size()) << "the Play window, once";
        std::fprintf(stderr, "[play window] %s: %s\n", c.name, page.c_str());
        if (!CWebBrowserCtrl::HasEngine())
            continue;
        const Shown& shown = plays[0];
        EXPECT_TRUE(shown.bLoaded && shown.bRead && shown.bDrawn)
            << "the movie in the Play window, " << page << ": waited a minute for " << shown.waited;
    }
    pApp->nBrowser = savedBrowser;
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the pages are not played here";
}

} // namespace preview_own_window_test
