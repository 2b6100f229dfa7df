// The polygon filler against QPainter: the same 1,000 random polygons of 3 to
// 50 vertices, anti-aliased, even-odd, into a 1920 x 1080 32-bit surface, on
// one thread. Two sets: star-shaped outlines of random size around random
// centres (what shapes look like), and vertices scattered over the whole
// surface (large, self-crossing outlines: mostly fill).
//
// The ratio filler / QPainter of each pair is printed after the run. The
// key frame of the star outlines is painted as the canvas paints it, without
// borders and with 6-pixel ones (printed against the 1 px border row below).
//
// The full repaint of that key frame (background and the 1,000 star
// outlines at 1920 x 1080, on the cores the process may use) is measured in
// three kinds beside QPainter and, where cairo was found at configuration,
// cairo drawing the same outlines: filled only, filled with a black border
// one pixel wide, and filled with a radial gradient centred on each outline's
// box and reaching its sides (three stops). The table of the three is printed
// after the runs, with checksums of the pictures (the 6-pixel one too).
#include "BenchRuns.h"
#include "view/DibSurface.h"
#include "view/Polygon.h"


#include <benchmark/benchmark.h>

#include <QRadialGradient>

#ifdef QX_BENCH_CAIRO
#include <cairo.h>
#endif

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

// The kinds of the full repaint.
enum class Kind
{
    Fill,
    Border,
    Radial
};

const char* KindName(Kind kind)
{
    return kind == Kind::Fill ? "fill" : (kind == Kind::Border ? "border1" : "radial");
}

void BM_RepaintOwn(benchmark::State& state, Kind kind)
{
    qxbench::RunKeyFramePaint(state, kind == Kind::Border ? 1 : 0, kind == Kind::Radial);
}

// A checksum (FNV-1a) of the pixels of our repaint of the kind, to tell
// whether a change of the renderer changed what it paints.
unsigned long long RepaintChecksum(int nBorder, bool bRadial)
{
    qxbench::BenchKeyFrame bench(Shapes(false), nBorder);
    if (bRadial)
        bench.SetRadialGradients();
    CDibSurface surface;
    CMask mask;
    qxbench::PaintKeyFrame(bench.Frame(), surface, mask);
    unsigned long long h = 14695981039346656037ull;
    const DWORD* p = surface.GetBits();
    for (size_t i = 0; p && i < static_cast<size_t>(surface.GetWidth()) * surface.GetHeight(); ++i) {
        h ^= p[i] & 0xFFFFFFu;
        h *= 1099511628211ull;
    }
    return h;
}

// The box of an outline.
struct Box
{
    double left, top, right, bottom;
};

Box BoxOf(const Shape& s)
{
    Box b{s.x[0], s.y[0], s.x[0], s.y[0]};
    for (size_t i = 1; i < s.x.size(); ++i) {
        b.left = std::min(b.left, s.x[i]);
        b.right = std::max(b.right, s.x[i]);
        b.top = std::min(b.top, s.y[i]);
        b.bottom = std::max(b.bottom, s.y[i]);
    }
    return b;
}

void BM_RepaintQPainter(benchmark::State& state, Kind kind)
{
    const std::vector<Shape>& shapes = Shapes(false);
    if (kind != Kind::Radial) {
        qxbench::RunQPainterFill(state, shapes, kind == Kind::Border ? QPen(Qt::black, 1.0) : QPen(Qt::NoPen));
        return;
    }
    std::vector<QBrush> brushes;
    for (const Shape& s : shapes) {
        const Box b = BoxOf(s);
        QRadialGradient gradient(QPointF(0, 0), 1.0);
        for (const auto& stop : qxbench::BenchKeyFrame::kRadialStops)
            gradient.setColorAt(stop.fPosition, QColor(GetRValue(stop.cr), GetGValue(stop.cr), GetBValue(stop.cr)));
        QBrush brush(gradient);
        brush.setTransform(QTransform()
                               .translate((b.left + b.right) / 2, (b.top + b.bottom) / 2)
                               .scale(std::max(b.right - b.left, 1.0) / 2, std::max(b.bottom - b.top, 1.0) / 2));
        brushes.push_back(brush);
    }
    qxbench::RunQPainterFill(state, shapes, QPen(Qt::NoPen), &brushes);
}

#ifdef QX_BENCH_CAIRO
void BM_RepaintCairo(benchmark::State& state, Kind kind)
{
    const std::vector<Shape>& shapes = Shapes(false);
    std::vector<cairo_pattern_t*> patterns;
    if (kind == Kind::Radial) {
        for (const Shape& s : shapes) {
            const Box b = BoxOf(s);
            cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            for (const auto& stop : qxbench::BenchKeyFrame::kRadialStops)
                cairo_pattern_add_color_stop_rgb(pattern, stop.fPosition, GetRValue(stop.cr) / 255.0,
                                                 GetGValue(stop.cr) / 255.0, GetBValue(stop.cr) / 255.0);
            // The pattern's matrix maps the surface onto the unit circle.
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, 2 / std::max(b.right - b.left, 1.0), 2 / std::max(b.bottom - b.top, 1.0));
            cairo_matrix_translate(&m, -(b.left + b.right) / 2, -(b.top + b.bottom) / 2);
            cairo_pattern_set_matrix(pattern, &m);
            patterns.push_back(pattern);
        }
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(cr, 1.0);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t k = 0; k < shapes.size(); ++k) {
            const Shape& s = shapes[k];
            cairo_new_path(cr);
            cairo_move_to(cr, s.x[0], s.y[0]);
            for (size_t i = 1; i < s.x.size(); ++i)
                cairo_line_to(cr, s.x[i], s.y[i]);
            cairo_close_path(cr);
            if (kind == Kind::Radial)
                cairo_set_source(cr, patterns[k]);
            else
                cairo_set_source_rgb(cr, GetRValue(s.colour) / 255.0, GetGValue(s.colour) / 255.0,
                                     GetBValue(s.colour) / 255.0);
            if (kind == Kind::Border) {
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_stroke(cr);
            } else {
                cairo_fill(cr);
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (cairo_pattern_t* pattern : patterns)
        cairo_pattern_destroy(pattern);
}
#endif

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
        std::printf("\nfull repaint of the star key frame (real time in ms; ratio ours / peer, lower is better):\n");
        std::printf("  %-8s %8s %9s %7s %8s %7s\n", "kind", "ours", "QPainter", "ratio", "cairo", "ratio");
        for (Kind kind : {Kind::Fill, Kind::Border, Kind::Radial}) {
            const std::string k = KindName(kind);
            const double own = Time("Repaint/ours/" + k), qt = Time("Repaint/QPainter/" + k),
                         cairo = Time("Repaint/cairo/" + k);
            if (own < 0)
                continue;
            std::printf("  %-8s %8.2f", k.c_str(), own);
            if (qt > 0)
                std::printf(" %9.2f %7.2f", qt, own / qt);
            if (cairo > 0)
                std::printf(" %8.2f %7.2f", cairo, own / cairo);
            std::printf("\n");
        }
        // The key frame with 6 px borders against the same frame without
        // borders and with 1 px ones (aim: within 2 times the 1 px row).
        const double thick = Time("KeyFramePaint/star_border6"), bare = Time("KeyFramePaint/star"),
                     thin = Time("Repaint/ours/border1");
        if (thick > 0 && bare > 0 && thin > 0)
            std::printf("  6 px borders %.2f ms: %.2f times the frame without borders, %.2f times the 1 px row\n",
                        thick, thick / bare, thick / thin);
        std::printf("  checksums of our pictures:");
        for (Kind kind : {Kind::Fill, Kind::Border, Kind::Radial})
            std::printf(" %s %016llx", KindName(kind), RepaintChecksum(kind == Kind::Border ? 1 : 0, kind == Kind::Radial));
        std::printf(" border6 %016llx\n", RepaintChecksum(6, false));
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
    for (Kind kind : {Kind::Fill, Kind::Border, Kind::Radial}) {
        const std::string k = KindName(kind);
        benchmark::RegisterBenchmark(("Repaint/ours/" + k).c_str(), BM_RepaintOwn, kind)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Repaint/QPainter/" + k).c_str(), BM_RepaintQPainter, kind)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef QX_BENCH_CAIRO
        benchmark::RegisterBenchmark(("Repaint/cairo/" + k).c_str(), BM_RepaintCairo, kind)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
