// File > Export/Publish Movie > As AVI/MP4 Movie... as the author reaches it:
// the capture options, the movie played slowed down in the program's browser
// window and saved as numbered PNG files, the file chooser, the codec, the
// build with its progress and Cancel, and the AVI file read back by ffprobe
// and ffmpeg.
#include "app/AddAudioToAviDlg.h"
#include "app/SwfCapture.h"
#include "media/VideoExportDlgs.h"
#include "platform/FolderBrowser.h"
#include "platform/WebBrowserCtrl.h"
#include "support/CapturedMovieFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kExportAvi = 33303;

std::string RunTool(const QStringList& arguments, const QString& program = "ffprobe")
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// Frames, size and rate of the file's video stream, as ffprobe counts them.
std::string Probe(const fs::path& file)
{
    return RunTool({"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                "stream=nb_read_frames,width,height,r_frame_rate", "-of", "csv=p=0",
                QString::fromStdString(file.string())});
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class VideoExportCommand : public qxtest::CapturedMovieTest
{
protected:
    void SetUp() override { OpenMovie("qx_video_export"); }

    // Runs the command through the menu: the options get the capture
    // folder and the correction, the browser window captures until it
    // closes, each file chooser gets one of the paths (none left:
    // cancelled), the codec dialog the codec, and the progress dialog runs
    // until it ends (onProgress sees it first). nFailedCaptures messages on
    // captures that could not be saved come before the end of the captures.
    void Export(const char* correction, const char* codec, std::vector<fs::path> targets,
                std::function<void(CAVIProgress&)> onProgress = {}, std::vector<int> compressionAnswers = {IDNO},
                int nFailedCaptures = 0)
    {
        m_offered.clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CExportAVI*>(&d)) {
                CString duration, captures;
                d.GetDlgItemText(CExportAVI::IDC_DURATION, duration);
                d.GetDlgItemText(CExportAVI::IDC_CAPTURES, captures);
                m_offered = std::string(duration) + " s, " + std::string(captures) + " captures";
                qxtest::Click(d, CExportAVI::IDC_BROWSE);
                qxtest::Choose(d, CExportAVI::IDC_CORRECTION, correction);
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CSwfCapture*>(&d)) {
                EXPECT_TRUE(qxtest::WaitUntilClosed(d)) << "the capture window did not close by itself";
            } else if (dynamic_cast<CAviCodecDlg*>(&d)) {
                qxtest::Choose(d, CAviCodecDlg::IDC_CODEC, codec);
                qxtest::Click(d, IDOK);
            } else if (auto* pProgress = dynamic_cast<CAVIProgress*>(&d)) {
                if (onProgress)
                    onProgress(*pProgress);
                QElapsedTimer clock;
                clock.start();
                while (d.IsWindowVisible() && clock.elapsed() < 30000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            } else if (dynamic_cast<CAddAudioToAVI*>(&d)) {
                CString caption, link, converter;
                d.GetWindowText(caption);
                d.GetDlgItemText(CAddAudioToAVI::IDC_EDITOR_LINK, link);
                CWnd* pConverter = d.GetDlgItem(CAddAudioToAVI::IDC_CONVERTER_LINK);
                m_Advice.push_back(std::string(caption) + "|" + std::string(link) + "|" +
                                   (pConverter && !pConverter->IsWindowVisible() && !pConverter->IsWindowEnabled()
                                        ? "converter hidden"
                                        : "converter shown"));
                qxtest::Click(d, IDOK);
            }
        });
        for (const fs::path& target : targets)
            Choosers().QueuePath(target.string().c_str());
        // The time the captures take, "Finished captures.", the advice,
        // then the answers to another compression.
        for (int i = 0; i < 3 + nFailedCaptures; ++i)
            Messages().QueueAnswer(IDOK);
        for (int answer : compressionAnswers)
            Messages().QueueAnswer(answer);
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kExportAvi));
        CDialog::SetModalDriver(nullptr);
    }

    // What each "Add Audio to AVI" window showed: caption, link, converter.
    std::vector<std::string> m_Advice;
    // What the last capture options offered: the duration and the captures.
    std::string m_offered;
};

// No to another compression ends the command with the window on adding
// audio; Yes asks for the next file, and a Cancel there ends it without.
TEST_F(VideoExportCommand, TheCommandEndsWithTheAdviceOnAddingAudio)
{
    struct Case
    {
        const char* name;
        int nTargets;
        std::vector<int> answers;
        size_t nAdvice;
    };
    const Case cases[] = {
        {"no", 1, {IDNO}, 1},
        {"yes, then no", 2, {IDYES, IDNO}, 1},
        {"yes, then cancel", 1, {IDYES}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Advice.clear();
        std::vector<fs::path> targets;
        for (int i = 0; i < c.nTargets; ++i)
            targets.push_back(m_folder / ("advice" + std::to_string(n++) + ".avi"));
        Export("0%", "Motion JPEG", targets, {}, c.answers);
        ASSERT_EQ(c.nAdvice, m_Advice.size()) << Messages().Texts();
        if (c.nAdvice)
            EXPECT_EQ("Add Audio to AVI|video-editor.example.org/download|converter hidden", m_Advice[0]);
        EXPECT_EQ(std::string::npos, Messages().Texts().find("To add audio")) << Messages().Texts();
    }
}

// The movie, a third of a second long, is captured ".1" apart: 4 captures
// of the movie's size, each showing it, as it moves. The AVI holds one
// frame a capture at the rate of the interval with the correction, which
// is kept as a 32-bit float ("-10%" gives 8 a second, not 9).
TEST_F(VideoExportCommand, TheAviHoldsTheCapturesAtTheCorrectedRate)
{
    struct Case
    {
        const char* correction;
        const char* codec;
        const char* probed;  // size, rate, frames
    };
    const Case cases[] = {
        {"0%", "PNG (lossless)", "608,406,10/1,4\n"},
        {"+50%", "Motion JPEG", "608,406,15/1,4\n"},
        {"-10%", "Uncompressed RGB", "608,406,8/1,4\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codec);
        Messages().Clear();
        const fs::path target = m_folder / ("movie" + std::to_string(n++) + ".avi");
        Export(c.correction, c.codec, {target});
        EXPECT_EQ(Probe(target), c.probed) << Messages().Texts();
        EXPECT_EQ(m_offered, "0.333333 s, 4 captures");
        // The player draws the movie (a build without the engine shows a link).
        if (CWebBrowserCtrl::HasEngine())
            EXPECT_EQ(qxtest::DescribeCaptures(m_captures, "capture"),
                      "4 captures 608x406, the movie in each (rows 30-69), moving");
        ASSERT_FALSE(Messages().Messages().empty());
        // ".1" of movie time at 4 frames a second instead of 12: 4 captures
        // take trunc(0.3 * 4 + 0.5) + 4 seconds.
        EXPECT_EQ(Messages().Messages()[0].text,
                  CString("Screen captures will be taken while the animation plays at a slower than normal speed. "
                          "Please be patient.\r\n\r\nIt should take about 5 seconds."));
    }
    EXPECT_EQ(FilesIn(m_captures), (std::vector<std::string>{"capture00001.png", "capture00002.png",
                                                             "capture00003.png", "capture00004.png"}));
}

TEST_F(VideoExportCommand, PngFramesDecodeToTheCaptures)
{
    const fs::path target = m_folder / "movie.avi";
    Export("0%", "PNG (lossless)", {target});
    const fs::path decoded = m_folder / "decoded";
    fs::create_directories(decoded);
    ASSERT_EQ(RunTool({"-v", "error", "-i", QString::fromStdString(target.string()), "-pix_fmt", "rgb24",
                   QString::fromStdString((decoded / "%05d.png").string())},
                  "ffmpeg"),
              "");
    ASSERT_EQ(FilesIn(decoded).size(), 4u);
    bool bFramesDiffer = false;
    for (int i = 1; i <= 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%05d.png", i);
        const QImage frame = QImage(QString::fromStdString((decoded / name).string())).convertToFormat(QImage::Format_RGB32);
        const QImage capture = QImage(QString::fromStdString((m_captures / ("capture" + std::string(name))).string()))
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(capture.isNull()) << i;
        EXPECT_TRUE(frame == capture) << "frame " << i;
        if (i > 1)
            bFramesDiffer = bFramesDiffer || !(frame == QImage(QString::fromStdString((decoded / "00001.png").string()))
                                                                .convertToFormat(QImage::Format_RGB32));
    }
    // The rectangle moves: the frames are not one picture four times (a
    // build without the engine captures the same link each time).
    if (CWebBrowserCtrl::HasEngine())
        EXPECT_TRUE(bFramesDiffer);
}

TEST_F(VideoExportCommand, ACaptureThatFailsIsNotInTheMovie)
{
    // A folder in the way of the second capture's file.
    fs::create_directories(m_captures / "capture00002.png");
    const fs::path target = m_folder / "movie.avi";
    Export("0%", "PNG (lossless)", {target}, {}, {IDNO}, 1);
    EXPECT_EQ(Probe(target), "608,406,10/1,3\n") << Messages().Texts();
}

TEST_F(VideoExportCommand, CancelStopsTheBuildAndLeavesNoFile)
{
    const fs::path target = m_folder / "movie.avi";
    // Pressed before the build starts.
    Export("0%", "PNG (lossless)", {target}, [](CAVIProgress& d) { qxtest::Click(d, IDCANCEL); });
    EXPECT_FALSE(fs::exists(target));

    // Pressed while the build writes its first frame.
    Export("0%", "Motion JPEG", {target}, [](CAVIProgress& d) {
        auto* pTimer = new QTimer(d.GetWidget());
        QObject::connect(pTimer, &QTimer::timeout, [&d, pTimer] {
            CString status;
            d.GetDlgItemText(CAVIProgress::IDC_STATUS, status);
            if (status.Find("File 0 of 4") == 0) {
                qxtest::Click(d, IDCANCEL);
                pTimer->stop();
            }
        });
        pTimer->start(0);
    });
    EXPECT_FALSE(fs::exists(target));
    // The captures stay for another try.
    EXPECT_EQ(FilesIn(m_captures).size(), 4u);
}

} // namespace
