// Play in Web Browser hands the preview page to the desktop's browser by an
// address of the program's own web server on the loopback interface (a
// browser lets a page of a file address fetch nothing, and the SWF player
// fetches its code and the movie): the page comes from there, names the
// player, which is served there too with its code as application/wasm, and
// the browser plays the movie. The desktop's opener is a stand-in on the
// PATH that records the address it was given and, where chromium is there,
// takes a picture of the page in it.
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "platform/SystemPath.h"
#include "support/HttpFetch.h"
#include "support/NewDocument.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr UINT kPlayPopup = 496, kPlayInBrowser = 32928;

// The program's folder is the built program's (the test's own folder is in
// it), where the build staged the player; the test's afterwards.
struct BuiltProgramFolder
{
    BuiltProgramFolder() : saved(QxGetZivApp()->m_strProgramFolder)
    {
        QxGetZivApp()->m_strProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
    }
    ~BuiltProgramFolder() { QxGetZivApp()->m_strProgramFolder = saved; }
    CString saved;
};

TEST(PreviewInDesktopBrowser, ThePageComesFromTheLocalServerAndPlays)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    const BuiltProgramFolder folder;
    doc->m_nMovieWidth = 300;
    doc->m_nMovieHeight = 200;
    doc->m_crBackground = RGB(255, 255, 255);
    auto* pDef = new NSidedShape("square", 1);
    doc->AddShapeParent(pDef);
    auto* pSquare = new NSidedByFrame(pDef, RGB(0, 0, 255), 0, RGB(0, 0, 255), 1);
    for (auto [x, y] : {std::pair{100, 50}, {200, 50}, {200, 150}, {100, 150}})
        pSquare->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pSquare));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string bin = dir.path().toStdString() + "/bin", ran = dir.path().toStdString() + "/opened",
                      shot = dir.path().toStdString() + "/shot.png", done = dir.path().toStdString() + "/done";
    fs::create_directories(bin);
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    {
        std::ofstream opener(bin + "/xdg-open");
        opener << "#!/bin/sh\necho \"$1\" > '" << ran << "'\n";
        // The test's own browser run: headless, and unsandboxed as the
        // tests may run as root.
        if (!chromium.isEmpty())
            opener << "'" << chromium.toStdString()
                   << "' --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=400,300"
                      " --virtual-time-budget=20000 --screenshot='"
                   << shot << "' \"$1\" >/dev/null 2>&1\n";
        opener << "touch '" << done << "'\n";
    }
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray(bin.c_str()) + ":" + path);
    QAction* pPlay = qxtest::FindBarButton(window.Frame()->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    const bool bChosen = qxtest::ChooseInPopup(pPlay, kPlayInBrowser).bChosen;
    qputenv("PATH", path);
    ASSERT_TRUE(bChosen);
    // The browser reads the page while the program's events run.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 90000 && !fs::exists(done))
        qxtest::PumpEvents();
    std::string address;
    std::getline(std::ifstream(ran), address);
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

    if (chromium.isEmpty())
        GTEST_SKIP() << "no chromium: the page is not played";
    const auto blueIn = [](const QString& file) {
        const QImage picture(file);
        int nBlue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                nBlue += p.blue() > p.red() + 100 && p.blue() > p.green() + 100 ? 1 : 0;
            }
        return nBlue;
    };
    ASSERT_FALSE(QImage(QString::fromStdString(shot)).isNull()) << "chromium took no picture";
    int nBlue = blueIn(QString::fromStdString(shot));
    // The browser's clock for the picture runs while the player is still
    // fetching and compiling on a busy machine: the page is played again,
    // with more time each round, before the picture counts as empty.
    for (int nRound = 1; nRound <= 3 && nBlue <= 1500; ++nRound) {
        QProcess browser;
        browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                 QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                                 QStringLiteral("--window-size=400,300"),
                                 QStringLiteral("--virtual-time-budget=%1").arg(20000 * (nRound + 1)),
                                 QStringLiteral("--screenshot=") + QString::fromStdString(shot),
                                 QString::fromStdString(address)});
        ASSERT_TRUE(browser.waitForStarted());
        clock.restart();
        // The server answers on this thread: its events run while the
        // browser reads.
        while (browser.state() != QProcess::NotRunning && clock.elapsed() < 90000)
            qxtest::PumpEvents();
        if (browser.state() != QProcess::NotRunning) {
            browser.kill();
            browser.waitForFinished();
        }
        nBlue = blueIn(QString::fromStdString(shot));
    }
    EXPECT_GT(nBlue, 1500) << "the movie's square, played in the browser";
}

} // namespace
