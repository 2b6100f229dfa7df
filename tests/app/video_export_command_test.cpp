// File > Export/Publish Movie > As AVI/MP4 Movie... as the author reaches it:
// the capture options, the movie played slowed down in the program's browser
// window and saved as numbered PNG files, the file chooser, the codec, the
// build with its progress and Cancel, and the AVI or MP4 file, with the
// movie's sound, read back by ffprobe and ffmpeg.
#include "media/WavSound.h"
#include "app/SwfCapture.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "platform/FolderBrowser.h"
#include "platform/WebBrowserCtrl.h"
#include "support/CapturedMovieFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <fstream>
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
                if (m_nCapturesAsked > 0)
                    d.SetDlgItemText(CExportAVI::IDC_CAPTURES, std::to_string(m_nCapturesAsked).c_str());
                qxtest::Choose(d, CExportAVI::IDC_CORRECTION, correction);
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CSwfCapture*>(&d)) {
                EXPECT_TRUE(qxtest::WaitUntilClosed(d)) << qxtest::kCaptureWindowWait;
            } else if (dynamic_cast<CAviCodecDlg*>(&d)) {
                qxtest::Choose(d, CAviCodecDlg::IDC_CODEC, codec);
                qxtest::Click(d, IDOK);
            } else if (auto* pProgress = dynamic_cast<CAVIProgress*>(&d)) {
                if (onProgress)
                    onProgress(*pProgress);
                QElapsedTimer clock;
                clock.start();
                while (d.IsWindowVisible() && clock.elapsed() < 120000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                EXPECT_FALSE(d.IsWindowVisible()) << "the build did not end within 2 minutes";
            } else {
                m_Others.push_back(d.GetRuntimeClass() ? d.GetRuntimeClass()->m_lpszClassName : "a window");
                qxtest::Click(d, IDCANCEL);
            }
        });
        for (const fs::path& target : targets)
            Choosers().QueuePath(target.string().c_str());
        // The time the captures take, "Finished captures.", the advice on
        // the codecs, then the answers to another compression.
        for (int i = 0; i < 3 + nFailedCaptures; ++i)
            Messages().QueueAnswer(IDOK);
        for (int answer : compressionAnswers)
            Messages().QueueAnswer(answer);
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kExportAvi));
        CDialog::SetModalDriver(nullptr);
    }

    // Puts a sound on the movie's third frame (its second key frame): 0.25 s
    // of a loud 16-bit mono square wave at 22,050 Hz.
    void AddBeepToThirdFrame()
    {
        const fs::path wav = m_folder / "beep.wav";
        {
            std::string bytes = qxtest::WavBytes(1, 1, 22050, 16, 11026);
            // Without the fixture's odd LIST chunk, as sound programs write it.
            bytes.erase(12, 12);
            const uint32_t riff = static_cast<uint32_t>(bytes.size() - 8);
            for (int i = 0; i < 4; ++i)
                bytes[4 + i] = static_cast<char>(riff >> (8 * i) & 0xFF);
            const size_t data = bytes.size() - 11026;
            for (size_t i = 0; i + 1 < 11026; i += 2) {
                const int16_t v = (i / 2) % 50 < 25 ? 20000 : -20000;
                bytes[data + i] = static_cast<char>(v & 0xFF);
                bytes[data + i + 1] = static_cast<char>((v >> 8) & 0xFF);
            }
            std::ofstream(wav, std::ios::binary) << bytes;
        }
        auto* pSound = new CWavSound(wav.string().c_str());
        ASSERT_TRUE(pSound->Load(m_pDoc, CSwfSound::kLoadInfoWithoutOutput));
        m_pDoc->GetMainMovie()->AddSound(pSound);
        m_pDoc->GetKeyFrame(1)->AddSound(pSound);
    }

    // The file's sound decoded to 8 kHz mono 16-bit samples.
    static std::vector<int16_t> DecodedSound(const fs::path& file)
    {
        QProcess decode;
        decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file.string()), "-map", "0:a", "-ac",
                                "1", "-ar", "8000", "-f", "s16le", "-"});
        decode.waitForFinished(60000);
        const QByteArray pcm = decode.readAllStandardOutput();
        std::vector<int16_t> samples(static_cast<size_t>(pcm.size()) / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(static_cast<uint8_t>(pcm[static_cast<int>(2 * i)]) |
                                              static_cast<uint8_t>(pcm[static_cast<int>(2 * i + 1)]) << 8);
        return samples;
    }

    // The captures typed into the options (0: those offered).
    int m_nCapturesAsked = 0;
    // Windows the export was not expected to open.
    std::vector<std::string> m_Others;
    // What the last capture options offered: the duration and the captures.
    std::string m_offered;
};

// The exports with the movie's sound, and Cancel: a suite of their own, run
// in a process of its own, as each capture run plays the movie in real time
// and on a busy machine the two groups together take most of a test's time.
class VideoExportCommandSound : public VideoExportCommand
{
};

// No to another compression ends the command; Yes asks for the next file,
// and a Cancel there ends it. No window sends the author elsewhere for the
// sound: the file has it.
TEST_F(VideoExportCommand, AnotherCompressionAsksForTheNextFile)
{
    struct Case
    {
        const char* name;
        int nTargets;
        std::vector<int> answers;
        size_t nBuilt;
    };
    const Case cases[] = {
        {"no", 1, {IDNO}, 1},
        {"yes, then no", 2, {IDYES, IDNO}, 2},
        {"yes, then cancel", 1, {IDYES}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Others.clear();
        Messages().Clear();
        std::vector<fs::path> targets;
        for (int i = 0; i < c.nTargets; ++i)
            targets.push_back(m_folder / ("round" + std::to_string(n++) + ".avi"));
        Export("0%", "Motion JPEG", targets, {}, c.answers);
        size_t built = 0;
        for (const fs::path& target : targets)
            built += fs::exists(target) ? 1 : 0;
        EXPECT_EQ(c.nBuilt, built) << Messages().Texts();
        EXPECT_TRUE(m_Others.empty()) << m_Others.front();
        EXPECT_EQ(std::string::npos, Messages().Texts().find("Movie Maker")) << Messages().Texts();
        EXPECT_EQ(CString("Do you want to try a different compression?"), Messages().Last());
    }
}

// A movie with a sound on its third frame: AVI and MP4 files carry a video
// stream of the captures and a sound stream as long as it, silent until
// the frame's time (2/12 s of the movie, at ".1" a capture is 1/10 s of
// the video: 1/6 s) and loud after it.
TEST_F(VideoExportCommandSound, TheFileCarriesTheMoviesSoundAtItsFrame)
{
    AddBeepToThirdFrame();

    struct Case
    {
        const char* file;
        const char* codecs;  // video, then sound
    };
    const Case cases[] = {
        {"sound.avi", "mjpeg,pcm_s16le"},
        {"sound.mp4", "h264,aac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Messages().Clear();
        const fs::path target = m_folder / c.file;
        Export("0%", "Motion JPEG", {target});
        ASSERT_TRUE(fs::exists(target)) << Messages().Texts();
        EXPECT_EQ(std::string::npos, Messages().Texts().find("could not be read")) << Messages().Texts();
        EXPECT_EQ(RunTool({"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0:s=,",
                           QString::fromStdString(target.string())})
                      .substr(0, std::string(c.codecs).size() + 1),
                  std::string(c.codecs).replace(std::string(c.codecs).find(','), 1, "\n") + "\n");
        // 4 captures at 10 a second: 0.4 s of video, and of sound.
        const std::string video = RunTool({"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                           "stream=nb_read_frames", "-of", "csv=p=0",
                                           QString::fromStdString(target.string())});
        EXPECT_EQ(video, "4\n");
        // The sound decoded to 8 kHz mono 16-bit: where it is loud.
        QProcess decode;
        decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(target.string()), "-map", "0:a", "-ac", "1",
                                "-ar", "8000", "-f", "s16le", "-"});
        ASSERT_TRUE(decode.waitForFinished(60000));
        const QByteArray pcm = decode.readAllStandardOutput();
        const size_t nSamples = static_cast<size_t>(pcm.size()) / 2;
        EXPECT_NEAR(static_cast<double>(nSamples) / 8000, 0.4, 0.03);
        size_t first = nSamples;
        for (size_t i = 0; i < nSamples && first == nSamples; ++i) {
            const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(pcm[static_cast<int>(2 * i)]) |
                                                   static_cast<uint8_t>(pcm[static_cast<int>(2 * i + 1)]) << 8);
            if (v > 4000 || v < -4000)
                first = i;
        }
        EXPECT_NEAR(static_cast<double>(first) / 8000, 1.0 / 6, 0.03);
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

// A movie that does not loop (its page setting) stops on its last frame:
// the captures past its end (the fifth on, at ".1" of a third of a second)
// show that frame, never the start again.
TEST_F(VideoExportCommand, CapturesPastTheEndOfAMovieThatDoesNotLoopKeepItsLastFrame)
{
    m_pDoc->m_bLoop = FALSE;
    m_nCapturesAsked = 7;
    const fs::path target = m_folder / "once.avi";
    Export("0%", "PNG (lossless)", {target});
    EXPECT_EQ(Probe(target), "608,406,10/1,7\n") << Messages().Texts();
    std::vector<QImage> captures;
    for (int i = 1; i <= 7; ++i)
        captures.push_back(QImage(QString::fromStdString((m_captures / ("capture0000" + std::to_string(i) + ".png"))
                                                             .string()))
                               .convertToFormat(QImage::Format_RGB32));
    for (int i = 4; i < 7; ++i) {
        ASSERT_FALSE(captures[static_cast<size_t>(i)].isNull()) << i + 1;
        EXPECT_TRUE(captures[static_cast<size_t>(i)] == captures[3]) << "capture " << i + 1 << " is not the last frame";
    }
}

// A movie that loops starts its sound again on each pass: with 8 captures
// (0.8 s of video) over a movie of a third of a second, the sound of the
// third frame plays from 1/6 s and again from 1/2 s; a movie that does not
// loop is silent after its one sound.
TEST_F(VideoExportCommandSound, ALoopingMovieStartsItsSoundAgainOnEachPass)
{
    AddBeepToThirdFrame();
    struct Case
    {
        BOOL bLoop;
        bool bLoudOnSecondPass;
    };
    for (const Case& c : {Case{TRUE, true}, Case{FALSE, false}}) {
        SCOPED_TRACE(c.bLoop ? "loops" : "plays once");
        Messages().Clear();
        m_pDoc->m_bLoop = c.bLoop;
        m_nCapturesAsked = 8;
        const fs::path target = m_folder / (c.bLoop ? "loops.avi" : "once.avi");
        Export("0%", "Motion JPEG", {target});
        const std::vector<int16_t> sound = DecodedSound(target);
        ASSERT_NEAR(static_cast<double>(sound.size()) / 8000, 0.8, 0.03) << Messages().Texts();
        // Loud in the first pass (0.2-0.4 s), silent between the passes
        // (0.43-0.49 s), and in the second (0.52-0.74 s) only when looping.
        auto loudness = [&](double from, double to) {
            int most = 0;
            for (size_t i = static_cast<size_t>(from * 8000); i < static_cast<size_t>(to * 8000) && i < sound.size();
                 ++i)
                most = std::max(most, std::abs(static_cast<int>(sound[i])));
            return most;
        };
        EXPECT_GT(loudness(0.2, 0.4), 4000);
        EXPECT_LT(loudness(0.43, 0.49), 1000);
        if (c.bLoudOnSecondPass)
            EXPECT_GT(loudness(0.52, 0.74), 4000);
        else
            EXPECT_LT(loudness(0.52, 0.8), 1000);
    }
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

TEST_F(VideoExportCommandSound, CancelStopsTheBuildAndLeavesNoFile)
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
