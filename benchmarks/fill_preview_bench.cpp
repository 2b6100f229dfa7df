// Previewing a gradient on 1,000 selected shapes at 1920 x 1080, as "Shape
// Fill" does on each "Preview": every selected shape takes the dialog's
// gradient (the first preview also makes each remember its fill), then the
// canvas repaints the frame. Against it, the floor: the renderer repainting
// the same frame with the same gradients already set. Each preview step
// moves the middle stop, so that every step is a new gradient.
//
// The same step over the first key frame of a movie whose key frames all
// show those shapes, as the program's document is, and the dialog's end
// there.
//
// A step with 114 of the shapes selected, painted in part as the dialog
// paints it: every shape in that part painted again, or from what the
// steps before kept of the shapes under and over the selected ones (and
// the dialog's first step, which keeps them); the same with the selected
// shapes moved over all the others.
//
// The figures and their ratio are printed after the run.
#include "BenchRuns.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "view/DibSurface.h"
#include "view/FillPreviewCache.h"
#include "view/Mask.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxbench::kHeight;
using qxbench::kWidth;
using qxbench::Shapes;

// Three stops, radial, the middle one at the position.
void SetStops(CFillPreviewValues& values, float fMiddle)
{
    values.DeleteMarkers();
    const struct
    {
        float fPosition;
        COLORREF cr;
    } stops[] = {{0.0f, RGB(255, 255, 255)}, {fMiddle, RGB(200, 40, 10)}, {1.0f, RGB(0, 0, 80)}};
    for (const auto& s : stops) {
        auto* pStop = new CMarker;
        pStop->m_fPosition = s.fPosition;
        pStop->m_crColor = s.cr;
        values.m_Markers.Add(pStop);
    }
    values.m_nKind = CFillPreviewValues::kGradient;
    values.m_bLinear = 0;
    const float matrix[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f};
    std::copy(matrix, matrix + 6, values.m_Matrix);
}

void SelectAll(CKeyFrame& frame)
{
    for (int i = 0; i < frame.GetShapeCount(); ++i)
        frame.GetShape(i)->Select();
}

void BM_PreviewStep(benchmark::State& state)
{
    qxbench::BenchKeyFrame bench(Shapes(false));
    CKeyFrame& frame = bench.Frame();
    SelectAll(frame);
    CDibSurface canvas;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    CFillPreviewValues values;
    int step = 0;
    for (auto _ : state) {
        SetStops(values, 0.2f + 0.6f * static_cast<float>(step++ % 50) / 50.0f);
        frame.ApplyFillPreview(values, nullptr);
        if (!frame.GetShape(0)->GetGradient()) {
            state.SkipWithError("the shapes took no gradient");
            return;
        }
        frame.Paint(&canvas, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
    frame.RestoreFill();
    frame.EndFillPreview();
}

// The same key frame as the first of a movie of kMovieFrames key frames
// that each show the same 1,000 shapes (one definition each, as an object
// that stays on the stage), in the project the model works on: a preview
// step also places the fills of every shape of the changed definitions in
// every key frame.
constexpr int kMovieFrames = 20;

class BenchMovie
{
public:
    BenchMovie()
    {
        m_pHolder = new CZivMovieHolder(new CZivMovie);
        m_pHolder->AddRef();
        CZivMovie* pMovie = m_pHolder->GetMovie();
        m_project.m_pMainMovie = m_project.ZvDocCurrentMovie = pMovie;
        m_project.m_pMainMovieHolder = m_project.m_pCurrentMovieHolder = m_pHolder;
        QxSetProject(&m_project);
        std::vector<NSidedShape*> definitions;
        for (const qxbench::Shape& s : Shapes(false)) {
            (void)s;
            definitions.push_back(new NSidedShape("S", 1));
            pMovie->AddShapeParent(definitions.back());
        }
        for (int k = 0; k < kMovieFrames; ++k) {
            pMovie->AppendNewKeyFrame();
            CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            for (size_t i = 0; i < definitions.size(); ++i) {
                const qxbench::Shape& s = Shapes(false)[i];
                auto* pShape = new NSidedByFrame(definitions[i], s.colour, 0, RGB(0, 0, 0), 1);
                for (size_t v = 0; v < s.x.size(); ++v)
                    pShape->AddLineVertex(static_cast<float>(s.x[v] + k), static_cast<float>(s.y[v]), 0);
                pFrame->AddShape(pShape);
            }
        }
    }
    ~BenchMovie()
    {
        QxSetProject(nullptr);
        m_pHolder->GetMovie()->DeleteContents();
        m_pHolder->Release();
        delete m_pHolder;
    }
    BenchMovie(const BenchMovie&) = delete;
    BenchMovie& operator=(const BenchMovie&) = delete;

    CKeyFrame& Frame() { return *m_pHolder->GetMovie()->GetKeyFrame(0); }

private:
    CZivProject m_project;
    CZivMovieHolder* m_pHolder = nullptr;
};

// The dialog's later steps (its first preview made before the timing), or
// with bFirst each step the first of a new dialog, Cancel after each.
void BM_PreviewStepInMovie(benchmark::State& state, bool bFirst)
{
    BenchMovie bench;
    CKeyFrame& frame = bench.Frame();
    SelectAll(frame);
    CDibSurface canvas;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    auto pValues = std::make_unique<CFillPreviewValues>();
    SetStops(*pValues, 0.5f);
    if (!bFirst)
        frame.ApplyFillPreview(*pValues, nullptr);
    int step = 0;
    for (auto _ : state) {
        if (bFirst) {
            state.PauseTiming();
            frame.RestoreFill();
            frame.EndFillPreview();
            pValues = std::make_unique<CFillPreviewValues>();
            state.ResumeTiming();
        }
        SetStops(*pValues, 0.2f + 0.6f * static_cast<float>(step++ % 50) / 50.0f);
        frame.ApplyFillPreview(*pValues, nullptr);
        frame.Paint(&canvas, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
    frame.RestoreFill();
    frame.EndFillPreview();
}

// The end of a dialog in the same movie (Cancel after its first step): the
// key frames not shown take the fills the step left to place.
void BM_PreviewEndInMovie(benchmark::State& state)
{
    BenchMovie bench;
    CKeyFrame& frame = bench.Frame();
    SelectAll(frame);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pValues = std::make_unique<CFillPreviewValues>();
        SetStops(*pValues, 0.2f + 0.6f * static_cast<float>(step++ % 50) / 50.0f);
        frame.ApplyFillPreview(*pValues, nullptr);
        state.ResumeTiming();
        frame.RestoreFill();
        frame.EndFillPreview();
        benchmark::ClobberMemory();
    }
}

// Whether the shape starts in the top left eighth of the surface.
bool InTopLeftEighth(const qxbench::Shape& s)
{
    return !s.x.empty() && s.x[0] < kWidth / 4 && s.y[0] < kHeight / 2;
}

// The 1,000 shapes with those of the top left eighth last, over the others.
std::vector<qxbench::Shape> TopLeftOnTop()
{
    std::vector<qxbench::Shape> shapes;
    for (bool bTopLeft : {false, true})
        for (const qxbench::Shape& s : Shapes(false))
            if (InTopLeftEighth(s) == bTopLeft)
                shapes.push_back(s);
    return shapes;
}

// A step with a few of the 1,000 shapes selected (those that start in the
// top left eighth of the surface; with bOnTop, those shapes moved over all
// the others): the canvas keeps its last paint and only
// the area the selected shapes paint in before and after the step is
// painted again, as the dialog shows it (kCached: from what the steps
// before kept of the other shapes; kFirstCached: each step the dialog's
// first, which makes that cache; kPart: every shape in the area painted
// again); against it, the same step painting the whole canvas (kWhole).
enum StepOfFew { kWhole, kPart, kCached, kFirstCached };

void BM_PreviewStepOfFew(benchmark::State& state, StepOfFew how, bool bOnTop)
{
    const bool bPart = how != kWhole;
    const std::vector<qxbench::Shape> shapes = bOnTop ? TopLeftOnTop() : Shapes(false);
    qxbench::BenchKeyFrame bench(shapes);
    CKeyFrame& frame = bench.Frame();
    int nSelected = 0;
    for (int i = 0; i < frame.GetShapeCount(); ++i) {
        if (InTopLeftEighth(shapes[static_cast<size_t>(i)])) {
            frame.GetShape(i)->Select();
            ++nSelected;
        }
    }
    CRect area;
    if (frame.GetFillPreviewArea(area, CPoint(0, 0), 1.0f)) {
        state.counters["selected"] = nSelected;
        state.counters["area_percent"] = 100.0 * area.Width() * area.Height() / (kWidth * kHeight);
    }
    CDibSurface canvas, work;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    frame.Paint(&canvas, &mask, client, nullptr, CPoint(0, 0), 1.0f);
    CFillPreviewValues values;
    CFillPreviewCache cache;
    int step = 0;
    for (auto _ : state) {
        if (how == kFirstCached)
            cache.Drop();
        SetStops(values, 0.2f + 0.6f * static_cast<float>(step++ % 50) / 50.0f);
        CRect before, after;
        const BOOL bBefore = frame.GetFillPreviewArea(before, CPoint(0, 0), 1.0f);
        frame.ApplyFillPreview(values, nullptr);
        if (bPart && bBefore && frame.GetFillPreviewArea(after, CPoint(0, 0), 1.0f)) {
            CRect changed;
            changed.UnionRect(before, after);
            const BOOL bPainted = how == kPart
                ? frame.PaintPart(&canvas, &work, &mask, client, changed, nullptr, CPoint(0, 0), 1.0f)
                : frame.PaintFillPreviewStep(cache, &canvas, &work, &mask, client, changed, nullptr, CPoint(0, 0),
                                             1.0f);
            if (!bPainted) {
                state.SkipWithError("the frame cannot be painted in part");
                return;
            }
        } else {
            frame.Paint(&canvas, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        }
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
    if (how == kCached && cache.GetReuseCount() + 1 < static_cast<int>(state.iterations()))
        state.SkipWithError("the steps did not paint from the cache");
    frame.RestoreFill();
    frame.EndFillPreview();
}

void BM_RepaintWithGradients(benchmark::State& state)
{
    qxbench::BenchKeyFrame bench(Shapes(false));
    CKeyFrame& frame = bench.Frame();
    SelectAll(frame);
    CFillPreviewValues values;
    SetStops(values, 0.5f);
    frame.ApplyFillPreview(values, nullptr);
    frame.EndFillPreview();
    if (!frame.GetShape(0)->GetGradient()) {
        state.SkipWithError("the shapes took no gradient");
        return;
    }
    CDibSurface canvas;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        frame.Paint(&canvas, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
}

// A checksum (FNV-1a) of the pixels of the key frame painted after two
// preview steps (the middle stop at 0.3, then at 0.5), to tell whether a
// change of the preview or the renderer changed what the canvas shows.
unsigned long long PreviewChecksum()
{
    qxbench::BenchKeyFrame bench(Shapes(false));
    CKeyFrame& frame = bench.Frame();
    SelectAll(frame);
    CDibSurface canvas;
    CMask mask;
    CFillPreviewValues values;
    for (float fMiddle : {0.3f, 0.5f}) {
        SetStops(values, fMiddle);
        frame.ApplyFillPreview(values, nullptr);
        frame.Paint(&canvas, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
    }
    unsigned long long h = 14695981039346656037ull;
    const DWORD* p = canvas.GetBits();
    for (size_t i = 0; p && i < static_cast<size_t>(canvas.GetWidth()) * canvas.GetHeight(); ++i) {
        h ^= p[i] & 0xFFFFFFu;
        h *= 1099511628211ull;
    }
    frame.RestoreFill();
    frame.EndFillPreview();
    return h;
}

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double preview = Time("Preview/gradient_step"), floor = Time("Repaint/with_gradients");
        std::printf("\n(real time in ms, lower is better)\n");
        if (preview > 0 && floor > 0)
            std::printf("  preview step: %.2f; repaint with the fills set: %.2f; ratio %.3f\n", preview, floor,
                        preview / floor);
        const double inMovie = Time("Preview/gradient_step_in_movie"),
                     first = Time("Preview/first_gradient_step_in_movie");
        if (inMovie > 0 && floor > 0)
            std::printf("  preview step, the key frame in a movie of %d key frames: %.2f; ratio %.3f\n",
                        kMovieFrames, inMovie, inMovie / floor);
        if (first > 0 && floor > 0)
            std::printf("  a dialog's first preview there: %.2f; ratio %.3f\n", first, first / floor);
        const double end = Time("Preview/end_in_movie");
        if (end > 0 && floor > 0)
            std::printf("  the dialog's end there (Cancel after one step): %.2f; ratio %.3f\n", end, end / floor);
        const double part = Time("Preview/step_of_few_in_part"), whole = Time("Preview/step_of_few_whole");
        if (part > 0 && whole > 0)
            std::printf("  a step of a few selected shapes, painted in part: %.2f; painted whole: %.2f; ratio %.3f\n",
                        part, whole, part / whole);
        for (const char* onTop : {"", "_on_top"}) {
            const std::string name = std::string("step_of_few") + onTop;
            const double inPart = Time("Preview/" + name + "_in_part"), cached = Time("Preview/" + name + "_cached"),
                         firstCached = Time("Preview/first_" + name + "_cached");
            if (*onTop && inPart > 0)
                std::printf("  the few shapes over all the others, painted in part: %.2f\n", inPart);
            if (cached > 0 && inPart > 0)
                std::printf("  the step from the kept objects under and over them: %.2f; ratio to in part %.3f\n",
                            cached, cached / inPart);
            if (firstCached > 0 && inPart > 0)
                std::printf("  the first such step, which keeps them: %.2f; ratio to in part %.3f%s\n", firstCached,
                            firstCached / inPart,
                            floor > 0 ? (", to the repaint " + std::to_string(firstCached / floor)).c_str() : "");
        }
        std::printf("  checksum of the key frame after two steps: %016llx\n", PreviewChecksum());
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Preview/gradient_step", BM_PreviewStep)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Preview/gradient_step_in_movie", BM_PreviewStepInMovie, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Preview/first_gradient_step_in_movie", BM_PreviewStepInMovie, true)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Preview/end_in_movie", BM_PreviewEndInMovie)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (bool bOnTop : {false, true}) {
        const std::string name = bOnTop ? "Preview/step_of_few_on_top" : "Preview/step_of_few";
        const std::string first = bOnTop ? "Preview/first_step_of_few_on_top" : "Preview/first_step_of_few";
        benchmark::RegisterBenchmark((name + "_in_part").c_str(), BM_PreviewStepOfFew, kPart, bOnTop)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((name + "_cached").c_str(), BM_PreviewStepOfFew, kCached, bOnTop)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((first + "_cached").c_str(), BM_PreviewStepOfFew, kFirstCached, bOnTop)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        if (!bOnTop)
            benchmark::RegisterBenchmark((name + "_whole").c_str(), BM_PreviewStepOfFew, kWhole, bOnTop)
                ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RegisterBenchmark("Repaint/with_gradients", BM_RepaintWithGradients)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
