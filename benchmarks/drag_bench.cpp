// Dragging one object across a key frame of 1,000 filled outlines at
// 1920 x 1080, and the full repaint of the same frame by the program's
// renderer, by QPainter and (where cairo was found at configuration) by
// cairo, drawing the same outlines (filled, anti-aliased, a black border
// one pixel wide) in the same run.
//
// One drag step is what the object selection tool does per mouse move: the
// hit test of the pointer (the objects from the top down), the move of the
// selection from its place before the drag, and the repaint of what changed
// (the union of the selection's old and new boxes widened by its border and
// handles, as the tool asks the view for it, painted again by the key
// frame's own paint of part of the canvas: at the real origin into the work
// surface, then copied into the canvas surface). The same step with a full
// repaint is measured beside it.
//
// The figures and their ratios are printed after the run.
#include "BenchRuns.h"
#include "model/ShapeByFrame.h"
#include "view/DibSurface.h"
#include "view/Mask.h"


#include <benchmark/benchmark.h>

#ifdef QX_BENCH_CAIRO
#include <cairo.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using qxbench::kHeight;
using qxbench::kWidth;
using qxbench::Shape;
using qxbench::Shapes;

const CPoint kOrigin(0, 0);
constexpr float kZoom = 1.0f;
// The border every side draws: one pixel, black.
constexpr int kBorder = 1;

// The top-most object under the point, as a click finds it; -1 for none.
int HitTest(CKeyFrame& frame, CPoint point)
{
    for (int i = frame.GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = frame.GetShape(i);
        if (pShape && pShape->ContainsPoint(point, kOrigin, kZoom))
            return i;
    }
    return -1;
}

// The selection's box as the object selection tool widens it for a drag
// step: its handles, their edge and its border.
CRect SelectionPaintBox(CKeyFrame& frame)
{
    CRect r;
    if (!frame.GetSelectionBounds(r, kOrigin, kZoom))
        return CRect(0, 0, 0, 0);
    int nBorder = 0;
    for (int i = 0; i < frame.GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = frame.GetShape(i); pShape && pShape->IsSelected())
            nBorder = std::max(nBorder, pShape->GetBorderThickness());
    const int nMargin = 2 * ShapeByFrame::GetHandleHalfSize() + 4 + nBorder;
    r.InflateRect(nMargin, nMargin);
    return r;
}

// One object dragged back and forth across the middle of the frame, 4
// units a step, repainting only what changed or the whole canvas.
void BM_DragStep(benchmark::State& state, bool bPartial)
{
    qxbench::BenchKeyFrame bench(Shapes(false), kBorder);
    CKeyFrame& frame = bench.Frame();
    CDibSurface canvas, work;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    frame.Paint(&canvas, &mask, client, nullptr, kOrigin, kZoom);

    // Pick the object under the middle of the canvas and start its drag:
    // the drag's undo version, from whose shapes every step moves.
    CPoint pointer(kWidth / 2, kHeight / 2);
    const int picked = HitTest(frame, pointer);
    if (picked < 0) {
        state.SkipWithError("no object under the middle of the canvas");
        return;
    }
    frame.GetShape(picked)->Select();
    frame.NewModFrame(0, "Move", 0);
    const CPoint start = pointer;
    int step = 4;
    for (auto _ : state) {
        if (pointer.x - start.x > 400 || pointer.x - start.x < -400)
            step = -step;
        pointer.Offset(step, step / 2);
        const int hit = HitTest(frame, pointer);
        benchmark::DoNotOptimize(hit);
        const CRect before = SelectionPaintBox(frame);
        frame.MoveSelectionByPixels(pointer.x - start.x, pointer.y - start.y, kZoom);
        if (!bPartial) {
            frame.Paint(&canvas, &mask, client, nullptr, kOrigin, kZoom);
        } else {
            CRect dirty;
            dirty.UnionRect(before, SelectionPaintBox(frame));
            if (!frame.PaintPart(&canvas, &work, &mask, client, dirty, nullptr, kOrigin, kZoom)) {
                state.SkipWithError("the frame was not painted in part");
                return;
            }
        }
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
}

void BM_RepaintQPainter(benchmark::State& state)
{
    qxbench::RunQPainterFill(state, Shapes(false), QPen(Qt::black, static_cast<qreal>(kBorder)));
}

#ifdef QX_BENCH_CAIRO
void BM_RepaintCairo(benchmark::State& state)
{
    const std::vector<Shape>& shapes = Shapes(false);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(cr, static_cast<double>(kBorder));
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Shape& s : shapes) {
            cairo_new_path(cr);
            cairo_move_to(cr, s.x[0], s.y[0]);
            for (size_t i = 1; i < s.x.size(); ++i)
                cairo_line_to(cr, s.x[i], s.y[i]);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, GetRValue(s.colour) / 255.0, GetGValue(s.colour) / 255.0,
                                 GetBValue(s.colour) / 255.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
#endif

// Prints the figures' ratios after the runs.
class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double partial = Time("DragStep/changed_only"), full = Time("DragStep/full_repaint");
        const double own = Time("Repaint/renderer"), qt = Time("Repaint/QPainter"), cairo = Time("Repaint/cairo");
        std::printf("\n(real time in ms, lower is better)\n");
        if (partial > 0 && full > 0)
            std::printf("  drag step, what changed: %.2f; with a full repaint: %.2f; ratio %.3f\n", partial, full,
                        partial / full);
        if (partial > 0 && own > 0)
            std::printf("  drag step / full repaint by the renderer: %.3f\n", partial / own);
        if (own > 0 && qt > 0)
            std::printf("  full repaint, renderer / QPainter: %.2f\n", own / qt);
        if (own > 0 && cairo > 0)
            std::printf("  full repaint, renderer / cairo: %.2f\n", own / cairo);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("DragStep/changed_only", BM_DragStep, true)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DragStep/full_repaint", BM_DragStep, false)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Repaint/renderer",
                                 [](benchmark::State& state) { qxbench::RunKeyFramePaint(state, kBorder); })
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Repaint/QPainter", BM_RepaintQPainter)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
#ifdef QX_BENCH_CAIRO
    benchmark::RegisterBenchmark("Repaint/cairo", BM_RepaintCairo)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
