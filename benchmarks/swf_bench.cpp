// The SWF export of generated movies, exported compressed through the
// document's entry. In the same run the bytes of the uncompressed export are
// compressed alone with compress2 at level 9: the floor of a compressed
// export. The ratio export / compression is printed after the run, for each
// movie:
// - the tweened movie: key frames of 110 tween frames each with 50 drawn
//   shapes that move, turn colour and change outline from key frame to key
//   frame, at 5, 10 and 50 key frames (at 50, a definition in every frame
//   would take 272,050 characters; at 200 it would have 22,001 frames, more
//   than a file may have);
// - the long movie: 200 key frames of 10 tween frames with 200 drawn stars
//   that move, turn and grow (2,001 frames; a definition in every frame
//   would take 400,200 characters);
// - the colour movie: key frames of 4 tween frames with 70 stars that
//   change colour and 70 bordered stars that grow and shrink, at 5, 50 and
//   200 key frames.
// With QX_SWF_BENCH_KEEP naming a folder, each movie's compressed and
// uncompressed exports are left there (to compare two builds' bytes).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/Zlib.h"
#include "tests/support/ColourStarsMovie.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTweens = 110;
constexpr int kShapes = 50;

std::map<std::string, double> g_times;

std::string Scratch(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("qx-swf-bench-") + name)).string();
}

// A new version-8 document of 800 x 600, made the current one, whose main
// movie has the key frames, each of the tween frames.
std::unique_ptr<CZivDoc> NewMovieDocument(int keyFrames, int tweens)
{
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    doc->OnNewDocument();
    doc->m_nSwfVersion = 8;
    doc->m_nMovieWidth = 800;
    doc->m_nMovieHeight = 600;
    CZivMovie* movie = doc->GetMainMovie();
    while (movie->GetKeyFrameCount() > 0)
        movie->RemoveKeyFrame(movie->GetKeyFrame(0));
    for (int k = 0; k < keyFrames; ++k) {
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(k)->SetTweenCountRaw(tweens);
    }
    return doc;
}

std::unique_ptr<CZivDoc> MakeMovie(int kKeyFrames)
{
    auto doc = NewMovieDocument(kKeyFrames, kTweens);
    CZivMovie* movie = doc->GetMainMovie();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ux(0, 700), uy(0, 500), unit(0, 1);
    for (int s = 0; s < kShapes; ++s) {
        auto* pParent = new NSidedShape("S", 1);
        movie->AddShapeParent(pParent);
        ShapeByFrame* pFirst = nullptr;
        for (int k = 0; k < kKeyFrames; ++k) {
            ShapeByFrame* pShape;
            if (!pFirst) {
                pShape = new NSidedByFrame(pParent, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF), 1,
                                           RGB(0, 0, 0), 1);
                const int n = 5 + s % 8;
                for (int i = 0; i < n; ++i) {
                    const double a = 2 * std::numbers::pi * i / n;
                    const double r = i % 2 ? 20 : 45;
                    pShape->AddLineVertex(static_cast<float>(50 + r * std::cos(a)),
                                          static_cast<float>(50 + r * std::sin(a)), 0);
                }
                pFirst = pShape;
            } else {
                pShape = pFirst->CloneFrame();
                pShape->SetBodyColor(RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
                pShape->ScaleAbout(0.5f + unit(rng), 50, 50);
            }
            pShape->SetXTranslate(ux(rng));
            pShape->SetYTranslate(uy(rng));
            movie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    return doc;
}

// 200 key frames of 10 tween frames, 200 stars that move, turn and grow.
std::unique_ptr<CZivDoc> MakeLongMovie()
{
    constexpr int kLongKeyFrames = 200, kLongTweens = 10, kLongShapes = 200, kPoints = 10;
    auto doc = NewMovieDocument(kLongKeyFrames, kLongTweens);
    CZivMovie* movie = doc->GetMainMovie();
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> ux(0, 740), uy(0, 540), unit(0, 1);
    for (int s = 0; s < kLongShapes; ++s) {
        auto* pParent = new NSidedShape("S", 1);
        movie->AddShapeParent(pParent);
        ShapeByFrame* pFirst = nullptr;
        for (int k = 0; k < kLongKeyFrames; ++k) {
            const double turn = 0.3 * k + unit(rng);
            const double grow = 0.6 + unit(rng);
            ShapeByFrame* pShape = pFirst ? pFirst->CloneFrame()
                                          : new NSidedByFrame(pParent, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF),
                                                              0, RGB(0, 0, 0), 1);
            for (int i = 0; i < kPoints; ++i) {
                const double a = 2 * std::numbers::pi * i / kPoints + turn;
                const double r = (i % 2 ? 8 : 20) * grow;
                const float x = static_cast<float>(30 + r * std::cos(a));
                const float y = static_cast<float>(30 + r * std::sin(a));
                if (pFirst) {
                    pShape->GetVertex(i)->SetX(x);
                    pShape->GetVertex(i)->SetY(y);
                } else {
                    pShape->AddLineVertex(x, y, 0);
                }
            }
            if (!pFirst)
                pFirst = pShape;
            pShape->SetXTranslate(ux(rng));
            pShape->SetYTranslate(uy(rng));
            movie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    return doc;
}

// Key frames of 4 tween frames: 70 stars that change colour from key frame
// to key frame, 70 bordered stars that grow and shrink.
std::unique_ptr<CZivDoc> MakeColourMovie(int keyFrames)
{
    auto doc = NewMovieDocument(keyFrames, 4);
    qxtest::AddColourStars(*doc->GetMainMovie(), 740, 540);
    return doc;
}

// Argument 0: the movie (0 tweened, 1 long, 2 colour); 1: its key frames.
std::unique_ptr<CZivDoc> MakeBenchMovie(const benchmark::State& state)
{
    const int keyFrames = static_cast<int>(state.range(1));
    switch (state.range(0)) {
    case 1: return MakeLongMovie();
    case 2: return MakeColourMovie(keyFrames);
    default: return MakeMovie(keyFrames);
    }
}

// Copies an export into the folder QX_SWF_BENCH_KEEP names, if any, as
// <kind>-<movie>-<key frames>.swf.
void KeepExport(const std::string& path, const char* kind, const benchmark::State& state)
{
    const char* folder = std::getenv("QX_SWF_BENCH_KEEP");
    if (!folder || !*folder)
        return;
    const std::string name = std::string(kind) + "-" + std::to_string(state.range(0)) + "-"
                             + std::to_string(state.range(1)) + ".swf";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::copy_file(path, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

void BM_ExportCompressed(benchmark::State& state)
{
    auto doc = MakeBenchMovie(state);
    doc->m_bCompressSwf = 1;
    const std::string path = Scratch("export.swf");
    for (auto _ : state) {
        if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            state.SkipWithError("export failed");
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    KeepExport(path, "compressed", state);
    std::filesystem::remove(path, ignored);
    QxSetDocument(nullptr);
}

void BM_CompressExportedBytes(benchmark::State& state)
{
    auto doc = MakeBenchMovie(state);
    doc->m_bCompressSwf = 0;
    const std::string path = Scratch("plain.swf");
    if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE)) {
        state.SkipWithError("export failed");
        QxSetDocument(nullptr);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<BYTE> out(ZlibCompressBound(static_cast<ULONG>(bytes.size())));
    ULONG length = 0;
    for (auto _ : state) {
        length = static_cast<ULONG>(out.size());
        ZlibCompress2(out.data(), &length, bytes.data() + 8, static_cast<ULONG>(bytes.size() - 8), 9);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["compressed"] = static_cast<double>(length + 8);
    KeepExport(path, "plain", state);
    std::filesystem::remove(path);
    QxSetDocument(nullptr);
}

// The movies and key frame counts measured.
// (The tweened movie at 200 key frames has 22,001 frames, more than a
// file may have: the export refuses it.)
const std::vector<std::pair<int, int>> kMovies = {{0, 5}, {0, 10}, {0, 50}, {1, 200}, {2, 5}, {2, 50}, {2, 200}};

void MovieArgs(benchmark::internal::Benchmark* b)
{
    for (const auto& [movie, keyFrames] : kMovies)
        b->Args({movie, keyFrames});
}

BENCHMARK(BM_ExportCompressed)->Apply(MovieArgs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompressExportedBytes)->Apply(MovieArgs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the real time of each run for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            g_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A message (a failed export) is printed, not shown.
    SetMessageBoxResponder([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "message: %s\n", text.GetString());
        return DefaultMessageBoxAnswer(type);
    });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    static const char* const kNames[] = {"tweened movie", "long movie", "colour movie"};
    for (const auto& [movie, keyFrames] : kMovies) {
        const std::string args = "/" + std::to_string(movie) + "/" + std::to_string(keyFrames) + "/iterations:3";
        const double exportTime = g_times["BM_ExportCompressed" + args];
        const double compressTime = g_times["BM_CompressExportedBytes" + args];
        if (compressTime > 0)
            std::printf("%s, %d key frames: export / compress2 of its bytes: %.2f (%.1f ms / %.1f ms)\n",
                        kNames[movie], keyFrames, exportTime / compressTime, exportTime, compressTime);
        else
            std::printf("%s, %d key frames: not exported\n", kNames[movie], keyFrames);
    }
    benchmark::Shutdown();
    return 0;
}
