// The previews of the effect dialogs play in the dialog's browser control:
// the page a preview writes loads the SWF player the build staged beside the
// program (the web build of npm @ruffle-rs/ruffle), and the player shows the
// preview movie there. Effects > Flash 8 Filters... on a clip with a glow, as
// the author opens it.
#include "app/PreviewPages.h"
#include "effects/filters/NativeFilters.h"
#include "platform/SystemPath.h"
#include "platform/WebBrowserCtrl.h"
#include "support/SymbolFixtures.h"
#include "support/MessageLog.h"
#include "support/PageLoads.h"
#include "support/PlayerRun.h"
#include "tools/EffectTargetWindow.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::DialogScript;
using qxtest::PumpEvents;

constexpr UINT kFlash8Filters = 33227;
constexpr UINT kExportSwf = 4000;

std::string ReadText(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels of the picture that are mostly blue (the clip's square) and mostly
// green (its glow over the white stage).
struct Colours
{
    int nBlue = 0, nGreen = 0;
};

Colours CountColours(const QImage& image)
{
    Colours c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.blue() > p.red() + 100 && p.blue() > p.green() + 100)
                ++c.nBlue;
            else if (p.green() > p.red() + 60 && p.green() > p.blue() + 60)
                ++c.nGreen;
        }
    return c;
}

// More blue pixels than this: the clip's square shows.
constexpr int kSquareShown = 400;

// How much of the band 2 to 8 pixels out from the square's box is mostly
// green (the glow around the square), from 0 to 1; 0 when no square shows.
double GlowAroundSquare(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.blue() > p.red() + 100 && p.blue() > p.green() + 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return 0.0;
    int nBand = 0, nGreen = 0;
    for (int y = top - 8; y <= bottom + 8; ++y)
        for (int x = left - 8; x <= right + 8; ++x) {
            const int out = std::max({left - x, x - right, top - y, y - bottom});
            if (out < 2 || x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            ++nBand;
            const QColor p = image.pixelColor(x, y);
            if (p.green() > p.red() + 60 && p.green() > p.blue() + 60)
                ++nGreen;
        }
    return nBand ? static_cast<double>(nGreen) / nBand : 0.0;
}

// The rows of the tests below that run on a display, in a process of their
// own started by the last test (the engine's answer to whether its pages
// have WebGL is kept for the run, and the platform is chosen once a run).
constexpr const char* kOnDisplayRow = "QX_PREVIEW_ON_DISPLAY";

bool OnDisplayRow()
{
    return std::getenv(kOnDisplayRow) != nullptr;
}

class PreviewPlayerTest : public qxtest::EffectTargetWindowTest
{
protected:
    // A clip holding a blue 40 x 40 square, with a green glow, in the middle
    // of the stage and selected; the program's folder is the built
    // program's (the test's own folder is in it).
    void MakeGlowingClip()
    {
        OpenMovie("qx_preview_player", 1);
        m_savedFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
        auto* pClip = static_cast<CShapeSprite*>(PlaceObject(true, 275.0f, 200.0f));
        CZivMovie* pInner = pClip->GetClipMovie();
        ASSERT_NE(nullptr, qxtest::AddBlueSquareToClip(pInner));
        auto* pGlow = new CGlowFilter;
        pGlow->m_nColor = 0x00FF00;
        pGlow->m_nAlpha = 255;
        pGlow->m_nBlurX = pGlow->m_nBlurY = 24;
        pGlow->m_nStrength = 300;
        pClip->AddFilterEffect(pGlow);
    }
    void TearDown() override
    {
        if (QxGetZivApp() && !m_savedFolder.IsEmpty())
            QxGetZivApp()->m_strProgramFolder = m_savedFolder;
        EffectTargetWindowTest::TearDown();
    }
    CString m_savedFolder;
};

// The page the dialog's preview writes loads the staged player, whose code
// lies beside it; in the control the player shows the clip's square. The
// glow is drawn by the player through WebGL, which the control lacks on a
// platform without OpenGL (the offscreen platform without a display): there
// the preview movie shows it in the tests' player, and so does the movie
// File > Export writes. On a display the control has WebGL, a software
// OpenGL's too (the row on a virtual screen), and shows the glow around the
// square from the player's first frame.
TEST_F(PreviewPlayerTest, AFilterPreviewPlaysInTheDialogsBrowser)
{
    const bool bOnDisplay = OnDisplayRow();
    ASSERT_NO_FATAL_FAILURE(MakeGlowingClip());
    const CString player = QxPreviewPlayerFolder();
    EXPECT_TRUE(fs::is_regular_file((player + "/ruffle.js").GetString())) << player.GetString();
    bool bWasm = false;
    if (fs::is_directory(player.GetString()))
        for (const auto& entry : fs::directory_iterator(player.GetString()))
            bWasm = bWasm || entry.path().extension() == ".wasm";
    EXPECT_TRUE(bWasm) << "the player's code (.wasm) lies beside ruffle.js";

    std::string page;
    Colours shown;
    QImage picture;   // the control's, once the square shows
    int bWebGl = -1;   // not known
    QTemporaryDir played;
    const std::string movie = played.path().toStdString() + "/preview.swf";
    DialogScript script({{CFilterEffectsDlg::IDD, [&](CDialog& d) {
                              auto* pBrowser =
                                  dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(CFilterEffectsDlg::IDC_BROWSER));
                              ASSERT_NE(nullptr, pBrowser);
                              // The preview the dialog builds as it opens (the
                              // blank page, then the movie's in its place).
                              PumpEvents();
                              page = ReadText(QxPreviewPagePath());
                              fs::copy_file(QxPreviewMoviePath().GetString(), movie);
                              if (CWebBrowserCtrl::HasEngine()) {
                                  ASSERT_TRUE(qxtest::WaitForPageLoads(*pBrowser, 1)) << "the preview did not load";
                                  // Whether the control's pages have WebGL (a
                                  // platform with OpenGL gives it, a software
                                  // one too; the offscreen platform alone
                                  // gives none).
                                  ASSERT_TRUE(pBrowser->AskPage(
                                      "!!document.createElement('canvas').getContext('webgl2')",
                                      [&](BOOL bAnswer) { bWebGl = bAnswer ? 1 : 0; }));
                                  QElapsedTimer clock;
                                  clock.start();
                                  while (clock.elapsed() < 10000 && bWebGl < 0)
                                      qxtest::PumpEventsFor(20);
                                  // The player reads its code and the movie,
                                  // then draws its first frame: waited for
                                  // until the square shows whole (a minute
                                  // and a half at most: the engine and a
                                  // software OpenGL start slowly on a busy
                                  // machine).
                                  clock.restart();
                                  while (clock.elapsed() < 90000 && shown.nBlue <= kSquareShown) {
                                      qxtest::PumpEventsFor(200);
                                      picture = pBrowser->GetWidget()->grab().toImage();
                                      shown = CountColours(picture);
                                  }
                              }
                              qxtest::Click(d, IDCANCEL);
                          }}});
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    ASSERT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD}, script.Seen());
    EXPECT_NE(std::string::npos, page.find("~player.swf")) << page;
    EXPECT_NE(std::string::npos, page.find(std::string(QxPreviewPlayerScript().GetString()) + "\r\n</head>"))
        << page;
    EXPECT_NE(std::string::npos, page.find("/ruffle/ruffle.js\"></script>")) << page;
    if (CWebBrowserCtrl::HasEngine()) {
        EXPECT_GT(shown.nBlue, kSquareShown) << "the player did not show the clip's square in the control";
    }
    if (bOnDisplay) {
        ASSERT_EQ(1, bWebGl) << "a display with OpenGL, a software one too, gives the control's pages WebGL";
        const double glow = GlowAroundSquare(picture);
        EXPECT_GE(glow, 0.9) << "of the band around the square in the player's first frame, only " << glow
                             << " shows the glow's green";
        return;
    }

    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", played.path().toStdString()));
    const Colours inPlayer = CountColours(QImage(QString::fromStdString(played.path().toStdString() + "/preview-f1.png")));
    EXPECT_GT(inPlayer.nBlue, 400) << "the clip's square";
    EXPECT_GT(inPlayer.nGreen, 400) << "its glow";
    // The movie File > Export writes shows the glow in the player too.
    const std::string exported = played.path().toStdString() + "/exported.swf";
    qxtest::Choosers().QueuePath(exported.c_str());
    ASSERT_TRUE(ChooseMenu(kExportSwf));
    ASSERT_EQ("", qxtest::PlayInPlayer({exported}, "1", played.path().toStdString()));
    const Colours inExport =
        CountColours(QImage(QString::fromStdString(played.path().toStdString() + "/exported-f1.png")));
    EXPECT_GT(inExport.nBlue, 400) << "the exported clip's square";
    EXPECT_GT(inExport.nGreen, 400) << "the exported clip's glow";

    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the page is not played here";
    ASSERT_NE(-1, bWebGl) << "the control did not say whether it has WebGL";
    if (bWebGl == 1)
        EXPECT_GE(GlowAroundSquare(picture), 0.9) << "the player did not show the clip's glow in the control";
    else
        std::fprintf(stderr, "[preview] the control has no WebGL here: the glow is not drawn in the preview\n");
}

// Where the preview cannot draw filters (its pages have no WebGL) the filter
// dialog says so in a line under the preview; where it can, nothing more
// shows. Both as the author opens the dialog from the Effects menu: under
// the offscreen platform, which has no OpenGL, and on a display with it (the
// row on a virtual screen).
TEST_F(PreviewPlayerTest, TheFilterDialogSaysWhereItsPreviewCannotDrawFilters)
{
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the desktop's browser plays the preview";
    const bool bOnDisplay = OnDisplayRow();
    const bool bOffscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!bOnDisplay && !bOffscreen)
        GTEST_SKIP() << "the rows run under the offscreen platform and, by their own run, on an Xvfb";

    ASSERT_NO_FATAL_FAILURE(MakeGlowingClip());
    int nWebGl = -1;   // the engine's answer, once given
    bool bNoteShown = false;
    CRect rcNote, rcBrowser, rcClient;
    DialogScript script({{CFilterEffectsDlg::IDD, [&](CDialog& d) {
                              auto* pBrowser =
                                  dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(CFilterEffectsDlg::IDC_BROWSER));
                              CWnd* pNote = d.GetDlgItem(CFilterEffectsDlg::IDC_NO_FILTERS_SHOWN);
                              ASSERT_NE(nullptr, pBrowser);
                              ASSERT_NE(nullptr, pNote);
                              // Asked after the dialog, so answered after it.
                              ASSERT_TRUE(pBrowser->WhenWebGlKnown([&](BOOL b) { nWebGl = b ? 1 : 0; }));
                              QElapsedTimer clock;
                              clock.start();
                              while (clock.elapsed() < 60000 && nWebGl < 0)
                                  qxtest::PumpEventsFor(50);
                              PumpEvents();
                              bNoteShown = pNote->IsWindowVisible() != FALSE;
                              pNote->GetWindowRect(&rcNote);
                              d.ScreenToClient(&rcNote);
                              pBrowser->GetWindowRect(&rcBrowser);
                              d.ScreenToClient(&rcBrowser);
                              d.GetClientRect(&rcClient);
                              qxtest::Click(d, IDCANCEL);
                          }}});
    ASSERT_TRUE(ChooseMenu(kFlash8Filters));
    ASSERT_EQ(std::vector<UINT>{CFilterEffectsDlg::IDD}, script.Seen());
    ASSERT_NE(-1, nWebGl) << "the browser did not say within a minute whether its pages have WebGL";
    if (bOnDisplay) {
        EXPECT_EQ(1, nWebGl) << "a display with OpenGL gives the pages WebGL";
        EXPECT_FALSE(bNoteShown) << "the preview draws filters here: the dialog says nothing of them";
        return;
    }
    EXPECT_EQ(0, nWebGl) << "the offscreen platform has no OpenGL";
    EXPECT_TRUE(bNoteShown) << "the dialog does not say that its preview cannot draw filters";
    // One line in the margin under the preview, within the dialog.
    EXPECT_GE(rcNote.top, rcBrowser.bottom);
    EXPECT_LE(rcNote.bottom, rcClient.bottom);
    EXPECT_EQ(rcBrowser.left, rcNote.left);
    EXPECT_EQ(rcBrowser.right, rcNote.right);
}

// The rows on a display: the tests above again, in a process of their own,
// under the X platform on a virtual X screen (Xvfb) started here, whose
// software OpenGL gives the engine's pages WebGL as a desktop's does.
TEST_F(PreviewPlayerTest, OnAVirtualScreen)
{
    if (OnDisplayRow())
        GTEST_SKIP() << "the run on the virtual screen itself";
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the desktop's browser plays the preview";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    ASSERT_FALSE(xvfb.isEmpty()) << "no Xvfb (./setup installs the package xvfb)";
    // The server takes the first free display and, once it accepts
    // connections, writes its number on a line of its output.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000)) << "Xvfb did not start";
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 30000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display within half a minute: "
                                       << server.readAllStandardError().toStdString();

    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString suite = QLatin1String(pInfo->test_suite_name());
    const QString filter =
        QStringLiteral("--gtest_filter=%1.*:-%1.%2").arg(suite, QLatin1String(pInfo->name()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kOnDisplayRow), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(self, {filter});
    ASSERT_TRUE(run.waitForStarted(10000));
    ASSERT_TRUE(run.waitForFinished(240000)) << "the run on the virtual screen did not end within four minutes";
    const QString output = QString::fromLocal8Bit(run.readAll());
    server.terminate();
    server.waitForFinished(10000);
    EXPECT_EQ(0, run.exitCode()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << output.toStdString();
}

} // namespace
