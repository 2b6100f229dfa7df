// Previewing a gradient on 1,000 selected shapes at 1920 x 1080, as "Shape
// Fill" does on each "Preview": every selected shape takes the dialog's
// gradient (the first preview also makes each remember its fill), then the
// canvas repaints the frame. Against it, the floor: the renderer repainting
// the same frame with the same gradients already set. Each preview step
// moves the middle stop, so that every step is a new gradient.
//
// The figures and their ratio are printed after the run.
#include "BenchRuns.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "model/ShapeByFrame.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <benchmark/benchmark.h>

#include <cstdio>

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
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Preview/gradient_step", BM_PreviewStep)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Repaint/with_gradients", BM_RepaintWithGradients)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
