// The AVI writer building a 600-frame 1280 x 720 Motion JPEG file from PNG
// captures (read from disk ahead of their turn, as the video export reads
// them), against
// the ffmpeg command encoding the same PNG files with the same codec and
// quality, in the same run.
//
// The figures and their ratio are printed after the run.
#include "platform/AviWriter.h"
#include "platform/ImageFileQueue.h"
#include "platform/ImagePixels.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The rate goes to both sides, and 600 frames at 25 a second give each file 24 seconds of picture.
constexpr int kFrames = 600, kWidth = 1280, kHeight = 720, kRate = 25;
const std::string kFolder = "/tmp/avi_bench";

// Each benchmark stores its own wall time here for main to print. A value still at 0.0 means that
// benchmark has not run, for instance because a filter left it out.
double g_writerSeconds = 0.0;
double g_ffmpegSeconds = 0.0;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Frame numbers start at 1 and are padded to five digits: 7 gives /tmp/avi_bench/capture00007.png.
// The ffmpeg command spells out the same pattern, so the two must change together.
std::string Capture(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "/capture%05d.png", n);
    return kFolder + name;
}

// Captures of a moving picture: a gradient stage with shapes that move.
void MakeCaptures()
{
    QDir().mkpath(QString::fromStdString(kFolder));
    for (int n = 1; n <= kFrames; ++n) {
        // Captures left by an earlier run are kept. A missing or unreadable file loads as a null
        // image of size 0 x 0 and is drawn again. Only the size is compared, so after a change to
        // the drawing below the folder has to be emptied by hand.
        if (QImage(QString::fromStdString(Capture(n))).size() == QSize(kWidth, kHeight))
            continue;
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient stage(0, 0, kWidth, kHeight);
        stage.setColorAt(0, QColor(20, 60, 160));
        stage.setColorAt(1, QColor(240, 220, 120));
        p.fillRect(image.rect(), stage);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 12; ++i) {
            // Hue and place both follow n: in frame 600 the first ellipse has hue 240 and its
            // centre at x = 1800 % 1280 = 520, so shapes that leave on the right come back on the
            // left.
            p.setBrush(QColor::fromHsv((i * 30 + n) % 360, 200, 230));
            p.drawEllipse(QPointF((n * 3 + i * 100) % kWidth, 100 + i * 45), 60, 40);
        }
        p.end();
        image.save(QString::fromStdString(Capture(n)));
    }
}

void BM_AviWriterMjpeg(benchmark::State& state)
{
    MakeCaptures();
    for (auto _ : state) {
        // The clock starts before the queue exists, so reading and decoding the PNG files count
        // here as they do inside the ffmpeg process.
        const auto start = std::chrono::steady_clock::now();
        CAviWriter writer;
        std::vector<CString> captures;
        for (int n = 1; n <= kFrames; ++n)
            captures.emplace_back(Capture(n).c_str());
        CImageFileQueue queue(captures);
        ImageFilePixels image;
        bool bOk = true;
        for (int n = 1; n <= kFrames && bOk; ++n) {
            bOk = queue.Next(image);
            // The file is opened only once the first capture has arrived, because its width and
            // height come from that image. From then on bOk carries the first failure: it ends the
            // loop and skips Close.
            if (bOk && n == 1)
                bOk = writer.Open((kFolder + "/writer.avi").c_str(), kRate, image.width, image.height,
                                  AviCodec::Mjpeg);
            bOk = bOk && writer.AddFrame(image);
        }
        bOk = bOk && writer.Close();
        if (!bOk)
            state.SkipWithError(writer.GetError().GetString());
        g_writerSeconds = Seconds(start);
    }
}

void BM_FfmpegCommandMjpeg(benchmark::State& state)
{
    MakeCaptures();
    // -y overwrites the file of an earlier run instead of asking, which would stall the benchmark.
    // The measured time includes starting the shell and the process.
    const std::string command = "ffmpeg -v error -y -framerate " + std::to_string(kRate) + " -i " + kFolder +
                                "/capture%05d.png -c:v mjpeg -q:v 2 -pix_fmt yuvj420p " + kFolder + "/ffmpeg.avi";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ffmpeg failed");
        g_ffmpegSeconds = Seconds(start);
    }
}

// One iteration already writes all 600 frames, and the stored seconds are those of the last
// iteration, not a mean.
BENCHMARK(BM_AviWriterMjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FfmpegCommandMjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The test avoids a division by zero when the ffmpeg side did not run. With 1500 ms against
    // 3000 ms the line ends in 0.50x, so a figure below 1 means the writer was faster.
    if (g_ffmpegSeconds > 0.0)
        std::printf("AVI writer %.0f ms, ffmpeg command %.0f ms: %.2fx the command\n", g_writerSeconds * 1000.0,
                    g_ffmpegSeconds * 1000.0, g_writerSeconds / g_ffmpegSeconds);
    return 0;
}
