// The polygon filler against QPainter: the same 1,000 random polygons of 3 to
// 50 vertices, anti-aliased, even-odd, into a 1920 x 1080 32-bit surface, on
// one thread. Two sets: star-shaped outlines of random size around random
// centres (what shapes look like), and vertices scattered over the whole
// surface (large, self-crossing outlines: mostly fill).
//
// The ratio filler / QPainter of each pair is printed after the run. The
// key frame of the star outlines is painted as the canvas paints it, without
// borders and with 6-pixel ones.
#include "BenchRuns.h"
#include "view/DibSurface.h"
#include "view/Polygon.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    qxbench::RunQPainterFill(state, Shapes(bScattered), QPen(Qt::NoPen));
}

// Prints the ratios filler / QPainter after the runs.
class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        std::printf("\nfiller / QPainter (real time, lower is better):\n");
        for (const char* set : {"star", "scattered"}) {
            const double q = Time(std::string("QPainter/") + set);
            if (q < 0)
                continue;
            for (const char* n : {"4", "8"}) {
                const double f = Time(std::string("Filler_n") + n + "/" + set);
                if (f >= 0)
                    std::printf("  %-10s n = %s: %.2f\n", set, n, f / q);
            }
        }
    }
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
    benchmark::RegisterBenchmark("KeyFramePaint/star", qxbench::RunKeyFramePaint)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("KeyFramePaint/star_border6",
                                 [](benchmark::State& state) { qxbench::RunKeyFramePaint(state, 6); })
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
