// The polygon filler against QPainter: the same 1,000 random polygons of 3 to
// 50 vertices, anti-aliased, even-odd, into a 1920 x 1080 32-bit surface, on
// one thread. Two sets: star-shaped outlines of random size around random
// centres (what shapes look like), and vertices scattered over the whole
// surface (large, self-crossing outlines: mostly fill).
//
// The ratio filler / QPainter of each pair is printed after the run.
#include "BenchShapes.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/Polygon.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using qxbench::kHeight;
using qxbench::kWidth;
using qxbench::Shape;
using qxbench::Shapes;

// The filler: solid colour, edge anti-aliasing with n sub-lines.
void BM_Filler(benchmark::State& state, bool bScattered, unsigned nShift)
{
    const std::vector<Shape>& shapes = Shapes(bScattered);
    const unsigned n = 1u << nShift;
    std::vector<std::vector<PolygonPoint>> points;
    for (const Shape& s : shapes) {
        std::vector<PolygonPoint> p;
        for (size_t i = 0; i < s.x.size(); ++i)
            p.push_back({static_cast<int>(std::lround(s.x[i] * n)), static_cast<int>(std::lround(s.y[i] * n)), 0, 1});
        points.push_back(std::move(p));
    }
    CDibSurface surface;
    surface.Create(kWidth, kHeight);
    for (auto _ : state) {
        surface.FillColor(RGB(255, 255, 255));
        for (size_t i = 0; i < shapes.size(); ++i) {
            CSolidColorPolygon polygon(&surface, nullptr, FALSE, TRUE, n, nShift, shapes[i].colour);
            polygon.Fill(PolygonPointList{static_cast<int>(points[i].size()), points[i].data()});
        }
        benchmark::DoNotOptimize(surface.GetBits());
        benchmark::ClobberMemory();
    }
}

void BM_QPainter(benchmark::State& state, bool bScattered)
{
    const std::vector<Shape>& shapes = Shapes(bScattered);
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
        painter.setPen(Qt::NoPen);
        for (size_t i = 0; i < shapes.size(); ++i) {
            const COLORREF c = shapes[i].colour;
            painter.setBrush(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            painter.drawPolygon(polygons[i], Qt::OddEvenFill);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

// A key frame of the same 1,000 star-shaped outlines as filled shapes with
// vertices, painted whole into the canvas surface (background, shapes,
// stage frame): the canvas paint at zoom 1.
void BM_KeyFramePaint(benchmark::State& state)
{
    qxbench::BenchKeyFrame bench(Shapes(false));
    CKeyFrame& frame = bench.Frame();
    CDibSurface surface;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        frame.Paint(&surface, &mask, client, nullptr, CPoint(0, 0), 1.0f);
        benchmark::DoNotOptimize(surface.GetBits());
        benchmark::ClobberMemory();
    }
}

// Collects the mean real time of each run to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The mean of repetitions when there are any, else the one run.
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
    void PrintRatios() const
    {
        std::printf("\nfiller / QPainter (real time, lower is better):\n");
        for (const char* set : {"star", "scattered"}) {
            const auto q = m_times.find(std::string("QPainter/") + set);
            if (q == m_times.end())
                continue;
            for (const char* n : {"4", "8"}) {
                const auto f = m_times.find(std::string("Filler_n") + n + "/" + set);
                if (f != m_times.end())
                    std::printf("  %-10s n = %s: %.2f\n", set, n, f->second / q->second);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    for (bool bScattered : {false, true}) {
        const std::string set = bScattered ? "scattered" : "star";
        benchmark::RegisterBenchmark(("Filler_n8/" + set).c_str(), BM_Filler, bScattered, 3u)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Filler_n4/" + set).c_str(), BM_Filler, bScattered, 2u)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("QPainter/" + set).c_str(), BM_QPainter, bScattered)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RegisterBenchmark("KeyFramePaint/star", BM_KeyFramePaint)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
