// Export for Web > Export as Animated GIF using ImageMagick > As Animated
// GIF... as the author reaches it: the capture options, the movie played
// slowed down in the program's browser window and saved as numbered PNG
// files, the GIF options (the converter's folder, the
// delay, the loops), and the two GIF files ImageMagick makes of the
// captures, read back with the Python imaging library.
#include "app/SwfCapture.h"
#include "media/dialogs/GifExportDlgs.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "platform/FolderBrowser.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/Settings.h"
#include "support/CapturedMovieFixture.h"
#include "support/DialogControls.h"
#include "support/ExportForWebPopup.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kAnimatedGif = 33337, kInstallImageMagick = 33339;

// Frames, the stored repeat count, each frame's delay in ms, and for each
// frame whether it shows the capture of the same number exactly.
std::string ReadGif(const fs::path& gif, const fs::path& captures)
{
    static const char* const kScript = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
delays, same = [], ''
for i in range(im.n_frames):
    im.seek(i)
    delays.append(str(im.info.get('duration')))
    cap = Image.open('%s/capture%05d.png' % (sys.argv[2], i + 1)).convert('RGB')
    same += '1' if list(im.convert('RGB').getdata()) == list(cap.getdata()) else '0'
print('%d frames, repeats %s, delays %s, same %s' % (im.n_frames, im.info.get('loop'), ','.join(delays), same))
)";
    QProcess p;
    p.start(QString::fromStdString(qxtest::PythonProgram()),
            {"-c", kScript, QString::fromStdString(gif.string()), QString::fromStdString(captures.string())});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().trimmed().toStdString();
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GifExport : public qxtest::CapturedMovieTest
{
protected:
    // The movie loops, as the GIF does: the captures that run past its end
    // show its start again, so every capture is a picture of its own.
    void SetUp() override
    {
        OpenMovie("qx_gif_export");
        if (m_pDoc)
            m_pDoc->m_bLoop = TRUE;
    }

    // Runs As Animated GIF...: the capture options get the capture folder,
    // the browser window captures until it closes, the GIF options the converter's folder (browsed to when given), the
    // delay typed (when not null) and the loops; the delay the dialog
    // offered is kept.
    void Export(const fs::path& converterFolder, const char* delay, const char* loops)
    {
        m_browsed = {m_captures};
        if (!converterFolder.empty())
            m_browsed.push_back(converterFolder);
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CExportAVI*>(&d)) {
                qxtest::Click(d, CExportAVI::IDC_BROWSE);
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CSwfCapture*>(&d)) {
                EXPECT_TRUE(qxtest::WaitUntilClosed(d)) << qxtest::kCaptureWindowWait;
            } else if (dynamic_cast<CGifExportOptions*>(&d)) {
                d.GetDlgItemText(CGifExportOptions::IDC_DELAY, m_offeredDelay);
                if (!converterFolder.empty())
                    qxtest::Click(d, CGifExportOptions::IDC_BROWSE);
                if (delay)
                    d.SetDlgItemText(CGifExportOptions::IDC_DELAY, delay);
                qxtest::Choose(d, CGifExportOptions::IDC_LOOPS, loops);
                qxtest::Click(d, IDOK);
            } else if (auto* pProgress = dynamic_cast<CGifProgress*>(&d)) {
                if (m_onProgress)
                    m_onProgress(*pProgress);
                EXPECT_TRUE(qxtest::WaitUntilClosed(d, 120000)) << "the GIF window did not close within 2 minutes";
            }
        });
        ASSERT_TRUE(qxtest::ChooseExportForWebEntry(m_pFrame, kAnimatedGif));
        CDialog::SetModalDriver(nullptr);
    }

    // A converter that notes its arguments, a line each, and ends with the
    // exit code.
    fs::path StubConverter(int nExitCode)
    {
        const fs::path folder = m_folder / ("stub" + std::to_string(nExitCode));
        fs::create_directories(folder);
        std::ofstream(folder / "convert") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << (folder / "args").string()
                                          << "'\nexit " << nExitCode << "\n";
        fs::permissions(folder / "convert", fs::perms::owner_all);
        return folder;
    }

    CString m_offeredDelay;
    // Sees the GIF window first, when set.
    std::function<void(CGifProgress&)> m_onProgress;
};

// ImageMagick's two files: one frame a capture, showing it, with the delay
// and the loop count chosen. A PNG file left in the folder by an earlier
// run is no frame of the new files.
TEST_F(GifExport, TheGifsHoldTheCapturesWithTheDelayAndLoops)
{
    std::ofstream(m_captures / "capture00090.png") << "left over";
    Export("/usr/bin", nullptr, "3");
    // The converter folds a picture that repeats into the frame before it;
    // a player that fell behind on a loaded machine gets up to two more runs.
    for (int again = 0; again < 2 && CWebBrowserCtrl::HasEngine(); ++again) {
        const std::string repeated = qxtest::RepeatedCapture(m_captures, "capture0000");
        if (repeated.empty())
            break;
        std::cout << "The player fell behind (" << repeated << "): exporting once more." << std::endl;
        Messages().Clear();
        Export("/usr/bin", nullptr, "3");
    }
    // A third of a second over the 3 steps between the 4 captures.
    EXPECT_EQ(CString("111"), m_offeredDelay);
    // The player draws the movie (a build without the engine shows a link).
    if (CWebBrowserCtrl::HasEngine())
        EXPECT_EQ(qxtest::DescribeCaptures(m_captures, "capture0000"),
                  "4 captures 608x406, the movie in each (rows 30-69), moving");
    // Only the time the captures take is told.
    EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();
    // Three plays: the first and two repeats. Without the engine every
    // capture is the same picture, which the converter's optimising folds
    // into fewer frames.
    for (const char* gif : {"animate_using_optimize.gif", "animate_using_optimizeplus.gif"}) {
        if (CWebBrowserCtrl::HasEngine())
            EXPECT_EQ(ReadGif(m_captures / gif, m_captures), "4 frames, repeats 2, delays 110,110,110,110, same 1111")
                << gif;
        else
            EXPECT_TRUE(fs::exists(m_captures / gif)) << gif;
    }
    CString kept;
    ASSERT_TRUE(Settings::ReadString(HKEY_CURRENT_USER, "Software\\Quillaxon", CGifExportOptions::kFolderValue, kept));
    EXPECT_EQ(CString("/usr/bin"), kept);
}

// What the converter is given, and what the author is told when it fails.
TEST_F(GifExport, TheConverterGetsTheCapturesByNameAndItsFailureIsReported)
{
    struct Case
    {
        int nExitCode;
        const char* delay;
        const char* loops;
        const char* delayArgument;
        const char* loopArgument;
        int runs;
    };
    const Case cases[] = {
        {0, "104", "infinite", "10x100", "0", 2},
        {0, "5", "10", "0x100", "10", 2},
        // The first run fails: no second one.
        {3, nullptr, "1", "11x100", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay ? c.delay : "default");
        Messages().Clear();
        const fs::path stub = StubConverter(c.nExitCode);
        fs::remove(stub / "args");
        Export(stub, c.delay, c.loops);
        std::string expected;
        const char* const optimisations[2] = {"Optimize", "OptimizePlus"};
        const char* const gifs[2] = {"animate_using_optimize.gif", "animate_using_optimizeplus.gif"};
        for (int run = 0; run < c.runs; ++run) {
            expected += std::string("-layers\n") + optimisations[run] + "\n-delay\n" + c.delayArgument + "\n";
            for (int n = 1; n <= 4; ++n)
                expected += (m_captures / ("capture0000" + std::to_string(n) + ".png")).string() + "\n";
            expected += std::string("-loop\n") + c.loopArgument + "\n" + (m_captures / gifs[run]).string() + "\n";
        }
        EXPECT_EQ(ReadText(stub / "args"), expected);
        if (c.nExitCode == 0)
            EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();
        else
            EXPECT_EQ(Messages().Last(), CString(("ImageMagick could not make \"" +
                                                  (m_captures / "animate_using_optimize.gif").string() +
                                                  "\" (exit code 3).")
                                                     .c_str()));
    }
}

// The converter runs aside: the window takes input meanwhile, and Cancel
// stops it and leaves no half-written GIF.
TEST_F(GifExport, CancelStopsTheConverterAndLeavesNoHalfFile)
{
    // A converter that writes part of its file, then takes its time.
    const fs::path stub = m_folder / "slow";
    fs::create_directories(stub);
    std::ofstream(stub / "convert") << "#!/bin/sh\nfor last; do :; done\nprintf 'GIF89a' > \"$last\"\nexec sleep 60\n";
    fs::permissions(stub / "convert", fs::perms::owner_all);
    QElapsedTimer clock;
    m_onProgress = [&](CGifProgress& d) {
        CString status;
        // The window answers while the converter runs: Cancel once the
        // first file has begun.
        QElapsedTimer wait;
        wait.start();
        while (!fs::exists(m_captures / "animate_using_optimize.gif") && wait.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        d.GetDlgItemText(CGifProgress::IDC_STATUS, status);
        EXPECT_EQ(CString("Making animate_using_optimize.gif (1 of 2)"), status);
        clock.start();
        qxtest::Click(d, IDCANCEL);
    };
    Export(stub, nullptr, "infinite");
    EXPECT_LT(clock.elapsed(), 30000) << "Cancel did not stop the converter";
    EXPECT_FALSE(fs::exists(m_captures / "animate_using_optimize.gif"));
    EXPECT_FALSE(fs::exists(m_captures / "animate_using_optimizeplus.gif"));
    EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();
}

// The folder browser takes only a folder that holds the converter; a
// converter that is not there when the export runs is reported.
TEST_F(GifExport, AFolderWithoutTheConverterIsRefused)
{
    Export(m_folder, nullptr, "infinite");
    ASSERT_EQ(3u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(Messages().Messages()[1].text, CString("convert isn't in the folder you selected -- select another."));
    EXPECT_EQ(Messages().Messages()[2].text, CString("Choose the folder of ImageMagick, the one that holds convert."));
    CString kept("unchanged");
    ASSERT_TRUE(Settings::ReadString(HKEY_CURRENT_USER, "Software\\Quillaxon", CGifExportOptions::kFolderValue, kept));
    EXPECT_EQ(CString(""), kept);
    EXPECT_FALSE(fs::exists(m_captures / "animate_using_optimize.gif"));
}

TEST_F(GifExport, InstallImageMagickShowsWhereToGetIt)
{
    CString link;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CDownloadImageMagick*>(&d)) {
            if (auto* pLink = dynamic_cast<CHyperlinkStatic*>(d.GetDlgItem(CDownloadImageMagick::IDC_LINK)))
                link = pLink->GetURL();
            qxtest::Click(d, IDCANCEL);
        }
    });
    ASSERT_TRUE(qxtest::ChooseExportForWebEntry(m_pFrame, kInstallImageMagick));
    EXPECT_EQ(CString(CDownloadImageMagick::kDownloadPage), link);
}

} // namespace
