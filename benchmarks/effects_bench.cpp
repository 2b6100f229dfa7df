// The cost of the effects in painting and export: a movie of 1,000 drawn
// outlines moving over 100 frames (two key frames, 99 tween frames), each
// outline with a fade in, a grow, a rotation and an ease, painted frame by
// frame into a 1280 x 720 surface and exported as a SWF file; in the same
// run the same movie without the effects (the floor). The ratios effects /
// floor are printed after the run.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/EasingEquations.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 1000;
constexpr int kTweens = 99;
constexpr int kWidth = 1280, kHeight = 720;

std::map<std::string, double> g_times;

std::unique_ptr<CZivDoc> MakeMovie(bool bEffects, int nObjects = kObjects)
{
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    doc->OnNewDocument();
    if (doc->m_EasingEquations.empty())
        AddStandardEasingEquations(doc->m_EasingEquations);
    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    doc->m_nMovieWidth = kWidth;
    doc->m_nMovieHeight = kHeight;
    CZivMovie* movie = doc->GetMainMovie();
    while (movie->GetKeyFrameCount() > 0)
        movie->RemoveKeyFrame(movie->GetKeyFrame(0));
    for (int k = 0; k < 2; ++k) {
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(k)->SetTweenCountRaw(k == 0 ? kTweens : 0);
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(0, kWidth - 60), uy(0, kHeight - 60);
    for (int s = 0; s < nObjects; ++s) {
        auto* pParent = new NSidedShape("S", 1);
        movie->AddShapeParent(pParent);
        auto* pFirst = new NSidedByFrame(pParent, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF), 1, RGB(0, 0, 0), 1);
        const int n = 4 + s % 6;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            pFirst->AddLineVertex(static_cast<float>(20 + 18 * std::cos(a)), static_cast<float>(20 + 18 * std::sin(a)),
                                  0);
        }
        pFirst->SetXTranslate(ux(rng));
        pFirst->SetYTranslate(uy(rng));
        ShapeByFrame* pLast = pFirst->CloneFrame();
        pLast->SetXTranslate(ux(rng));
        pLast->SetYTranslate(uy(rng));
        if (bEffects) {
            pParent->AddTransition(new CFadeIn);
            pParent->AddTransition(new CExpand);
            pParent->AddSpinRotate(new CRotateEffect);
            pFirst->SetEase(3);
        }
        movie->GetKeyFrame(0)->AddShape(pFirst);
        movie->GetKeyFrame(1)->AddShape(pLast);
    }
    doc->NumberShapeOccurrences(0);
    return doc;
}

// Every tween frame of the first key frame, as the canvas plays it: the
// objects' tweens are made once, then each frame is painted on the stage.
void BM_PaintFrames(benchmark::State& state)
{
    auto doc = MakeMovie(state.range(0) != 0);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    CKeyFrame* pNext = doc->GetKeyFrame(1);
    CDibSurface surface;
    surface.Create(kWidth, kHeight);
    CMask mask;
    mask.Create(kWidth, kHeight);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CTweenShape>> tweens;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            ShapeByFrame* pEnd = pNext->FindShapeByParent(pShape->GetParentShape());
            CTweenShape* pTween = pShape->GetParentShape()->CreateTween(doc.get(), 1, doc->m_crBackground, pShape,
                                                                        kTweens, pEnd, 0);
            pTween->SetTweenIndex(pShape->GetOccurrence());
            pTween->Compute();
            tweens.emplace_back(pTween);
        }
        for (int j = 0; j <= kTweens; ++j) {
            surface.FillColor(RGB(255, 255, 255));
            for (const auto& pTween : tweens)
                pTween->Paint(doc.get(), &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, j);
        }
        benchmark::DoNotOptimize(surface.GetBits()[kWidth * 10 + 10]);
    }
    QxSetDocument(nullptr);
}
BENCHMARK(BM_PaintFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One picture of the canvas play of a movie of 200 moving outlines (with
// and without the effects), its tweens made once as the play makes them per
// key frame: the play keeps a 16 fps movie's rate when a picture takes less
// than the 62.5 ms a frame has, and skips pictures when it takes more.
void BM_PlayPicture(benchmark::State& state)
{
    constexpr int kPlayObjects = 200;
    auto doc = MakeMovie(state.range(0) != 0, kPlayObjects);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    CKeyFrame* pNext = doc->GetKeyFrame(1);
    CDibSurface surface;
    surface.Create(kWidth, kHeight);
    CMask mask;
    mask.Create(kWidth, kHeight);
    std::vector<std::unique_ptr<CTweenShape>> tweens;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        ShapeByFrame* pEnd = pNext->FindShapeByParent(pShape->GetParentShape());
        CTweenShape* pTween =
            pShape->GetParentShape()->CreateTween(doc.get(), 1, doc->m_crBackground, pShape, kTweens, pEnd, 0);
        pTween->SetTweenIndex(pShape->GetOccurrence());
        pTween->Compute();
        tweens.emplace_back(pTween);
    }
    int j = 0;
    for (auto _ : state) {
        surface.FillColor(RGB(255, 255, 255));
        for (const auto& pTween : tweens)
            pTween->Paint(doc.get(), &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, j);
        j = (j + 1) % (kTweens + 1);
        benchmark::DoNotOptimize(surface.GetBits()[kWidth * 10 + 10]);
    }
    QxSetDocument(nullptr);
}
BENCHMARK(BM_PlayPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);

// A fading, growing, turning outline is written as its outline without the
// effects, placed frame by frame with a matrix and a colour transform; its
// one-pixel border lets a definition be scaled by a tenth at most, so the
// grow takes a new definition now and then. The second argument is the
// number of objects: 1,000 of them took more character ids than a SWF file
// has when each frame was a definition of its own.
void BM_ExportSwf(benchmark::State& state)
{
    auto doc = MakeMovie(state.range(0) != 0, static_cast<int>(state.range(1)));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qx-effects-bench-" + std::to_string(state.range(0)) + ".swf"))
            .string();
    for (auto _ : state) {
        if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            state.SkipWithError("the export failed");
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    QxSetDocument(nullptr);
}
BENCHMARK(BM_ExportSwf)
    ->Args({0, kObjects})
    ->Args({1, kObjects})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
    SetMessageBoxResponder([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "message: %s\n", text.GetString());
        return DefaultMessageBoxAnswer(type);
    });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* what : {"BM_PaintFrames/%d", "BM_ExportSwf/%d/1000", "BM_ExportSwf/%d/500"}) {
        char floorName[64], effectsName[64];
        std::snprintf(floorName, sizeof floorName, what, 0);
        std::snprintf(effectsName, sizeof effectsName, what, 1);
        const double floor = g_times[std::string(floorName) + "/iterations:3"];
        const double effects = g_times[std::string(effectsName) + "/iterations:3"];
        if (floor > 0)
            std::printf("%s: with effects / without: %.3f (%+.1f%%)\n", effectsName, effects / floor,
                        100.0 * (effects / floor - 1));
    }
    for (const char* name : {"BM_PlayPicture/0/iterations:50", "BM_PlayPicture/1/iterations:50"})
        if (const double ms = g_times[name]; ms > 0)
            std::printf("%s: %.2f ms a picture, %.1f%% of a frame's 62.5 ms at 16 fps\n", name, ms, ms / 62.5 * 100);
    benchmark::Shutdown();
    return 0;
}
