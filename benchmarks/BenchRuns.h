// What more than one benchmark measures: the canvas paint of the key frame
// of star-shaped outlines, the same outlines filled by QPainter, and a
// console reporter that keeps each run's mean real time for the ratios
// printed after the runs, and the main loop that prints them.
#pragma once

#include "BenchShapes.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace qxbench {

// The key frame painted whole into the canvas surface (background, shapes,
// stage frame) at zoom 1.
inline void PaintKeyFrame(CKeyFrame& frame, CDibSurface& surface, CMask& mask)
{
    frame.Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
}

// The key frame of the star-shaped outlines as filled shapes with vertices
// (with borders of the given width, 0 for none; with radial gradients when
// asked), painted whole, again and again.
inline void RunKeyFramePaint(benchmark::State& state, int nBorder, bool bRadial = false)
{
    BenchKeyFrame bench(Shapes(false), nBorder);
    if (bRadial)
        bench.SetRadialGradients();
    CDibSurface surface;
    CMask mask;
    for (auto _ : state) {
        PaintKeyFrame(bench.Frame(), surface, mask);
        benchmark::DoNotOptimize(surface.GetBits());
        benchmark::ClobberMemory();
    }
}

inline void RunKeyFramePaint(benchmark::State& state) { RunKeyFramePaint(state, 0); }

// The outlines filled by QPainter, anti-aliased, even-odd, with the pen
// given for their borders (none: Qt::NoPen), in their colours or with the
// brushes given, one per outline.
inline void RunQPainterFill(benchmark::State& state, const std::vector<Shape>& shapes, const QPen& pen,
                            const std::vector<QBrush>* pBrushes = nullptr)
{
    std::vector<QPolygonF> polygons;
    for (const Shape& s : shapes) {
        QPolygonF p;
        for (size_t i = 0; i < s.x.size(); ++i)
            p << QPointF(s.x[i], s.y[i]);
        polygons.push_back(p);
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        for (size_t i = 0; i < shapes.size(); ++i) {
            const COLORREF c = shapes[i].colour;
            if (pBrushes)
                painter.setBrush((*pBrushes)[i]);
            else
                painter.setBrush(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            painter.drawPolygon(polygons[i], Qt::OddEvenFill);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

// Keeps the mean real time of each run (of the repetitions when there are
// any, else of the one run) under the run's name without "/real_time".
class MeanTimeReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool bMean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if (r.run_type != Run::RT_Iteration && !bMean)
                continue;
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find("/real_time"));
            if (bMean || !m_times.count(name))
                m_times[name] = r.GetAdjustedRealTime();
        }
    }
    // The run's time; -1 when it did not run.
    double Time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
};

// Runs the benchmarks registered, reporting to the reporter, then prints
// its ratios (its PrintRatios()). The answer for main.
template <typename Reporter>
int RunAndPrintRatios(int& argc, char** argv, Reporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

} // namespace qxbench
