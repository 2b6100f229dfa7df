// The SVG import of a file of about 10 MB: 20,000 path elements of cubic
// curves, arcs and lines in nested groups with transforms and gradients;
// against the floor of pugixml parsing the same text and doing nothing with
// it, in the same run. rsvg-convert rendering the file, when installed, is
// timed as a peer (--no-peer leaves it out).
//
// The figures and their ratio are printed after the run; with
// --imports=N (3 unless told) the import runs N times, and the median of
// the imports after the first of the process is printed too, with their
// processor time on the importing thread and on all threads (the path data
// is read on the other usable cores), and the first import's own figures. With
// --outlines=FILE the shapes of the first import are written to FILE, each
// value to the bit, so that two builds' imports can be compared.
#include "common/Globals.h"
#include "import/vector/ImportSvg.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kPaths = 20000;

const std::string& Text()
{
    static const std::string text = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> at(0.0, 400.0);
        std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">\n"
                        "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                        "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient></defs>\n";
        char buffer[256];
        for (int i = 0; i < kPaths; ++i) {
            if (i % 100 == 0)
                s += i == 0 ? "<g transform=\"translate(1,2) rotate(3)\" stroke=\"black\">\n"
                            : "</g>\n<g transform=\"translate(1,2) rotate(3)\" stroke=\"black\">\n";
            s += "<path fill=\"";
            s += i % 7 == 0 ? "url(#g)" : "#3a6";
            std::snprintf(buffer, sizeof buffer, "\" d=\"M%.2f,%.2f ", at(random), at(random));
            s += buffer;
            // Eight cubic curves, each followed by a line, then a smooth curve.
            for (int k = 0; k < 8; ++k) {
                std::snprintf(buffer, sizeof buffer, "C%.2f,%.2f %.2f,%.2f %.2f,%.2f L%.2f,%.2f ", at(random),
                              at(random), at(random), at(random), at(random), at(random), at(random), at(random));
                s += buffer;
            }
            std::snprintf(buffer, sizeof buffer, "S%.2f,%.2f %.2f,%.2f ", at(random), at(random), at(random),
                          at(random));
            s += buffer;
            std::snprintf(buffer, sizeof buffer, "A30 20 0 0 1 %.2f %.2f z\"/>\n", at(random), at(random));
            s += buffer;
        }
        s += "</g>\n</svg>\n";
        return s;
    }();
    return text;
}

double g_importSeconds = 0.0, g_floorSeconds = 0.0;
// Every import's time, and the imports a run makes (--imports=N, 3 unless
// told).
std::vector<double> g_imports;
// The processor time of each import: on the importing thread, and on all
// the process's threads.
std::vector<double> g_importCpu, g_importAllCpu;
int g_nImports = 3;
std::string g_outlinesPath;

// Each shape's name, colours, border, fill and gradient, then its vertices
// (a restart marked, a curve's control point after its end).
void WriteOutlines(const std::vector<ShapeByFrame*>& shapes, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    for (ShapeByFrame* s : shapes) {
        CString name;
        s->GetName(name);
        std::fprintf(f, "%s fill %d %06lx border %06lx %d %d body %d closed %d\n", static_cast<const char*>(name),
                     s->IsFilled() ? 1 : 0, static_cast<unsigned long>(s->GetBodyColor()),
                     static_cast<unsigned long>(s->GetBorderColor()), s->GetBorderThickness(),
                     s->GetBorderTransparency(), s->GetBodyTransparency(), s->IsClosed() ? 1 : 0);
        if (const CGradient* g = s->GetGradient())
            std::fprintf(f, " gradient %a %a %a %a %a %a\n", g->m_fScaleX, g->m_fScaleY, g->m_fRotateB, g->m_fRotateC,
                         g->m_fTranslateX, g->m_fTranslateY);
        for (int k = 0; k < s->GetVertexCount(); ++k)
            if (const CVertexByFrame* v = s->GetVertex(k)) {
                std::fprintf(f, " %s%a %a", v->IsRestart() ? "*" : "", v->GetX(), v->GetY());
                if (v->IsCurve())
                    std::fprintf(f, " ^%a %a", v->GetXControl(), v->GetYControl());
                std::fputc('\n', f);
            }
    }
    std::fclose(f);
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportSvg(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        CZivProject project;
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        QxSetProject(&project);
        pMovie->AppendNewKeyFrame();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds(RUSAGE_THREAD), allStart = CpuSeconds(RUSAGE_SELF);
        {
            CImportSvg svg(project, *pMovie, *pMovie->GetCurrentKeyFrame(), "bench.svg");
            benchmark::DoNotOptimize(svg.ImportText(text));
            state.counters["shapes"] = static_cast<double>(svg.m_Shapes.size());
            state.counters["messages"] = static_cast<double>(svg.m_Messages.GetSize());
            if (!g_outlinesPath.empty()) {
                WriteOutlines(svg.m_Shapes, g_outlinesPath);
                g_outlinesPath.clear();
            }
            if (svg.m_Messages.GetSize() > 0)
                std::printf("first message: %s\n", static_cast<const char*>(svg.m_Messages.GetAt(0)));
        }
        g_importSeconds = Seconds(start);
        g_imports.push_back(g_importSeconds);
        g_importCpu.push_back(CpuSeconds(RUSAGE_THREAD) - cpuStart);
        g_importAllCpu.push_back(CpuSeconds(RUSAGE_SELF) - allStart);
        QxSetProject(nullptr);
        pMovie->DeleteContents();
        delete pMovie;
    }
    state.counters["file MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_PugixmlParseOnly(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
        g_floorSeconds = Seconds(start);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool bPeer = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--outlines=", 0) == 0)
            g_outlinesPath = argv[i] + 11;
        if (std::string(argv[i]) == "--no-peer")
            bPeer = false;
        if (std::string(argv[i]).rfind("--imports=", 0) == 0)
            g_nImports = std::max(1, std::atoi(argv[i] + 10));
    }
    benchmark::RegisterBenchmark("BM_ImportSvg", BM_ImportSvg)->Unit(benchmark::kMillisecond)->Iterations(g_nImports);
    benchmark::RegisterBenchmark("BM_PugixmlParseOnly", BM_PugixmlParseOnly)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_floorSeconds > 0.0)
        std::printf("import %.1f ms, floor (pugixml parse) %.1f ms: %.1fx the floor\n", g_importSeconds * 1000.0,
                    g_floorSeconds * 1000.0, g_importSeconds / g_floorSeconds);
    // The first import of the process, which touches the model's memory
    // (and the threads' heaps) for the first time.
    if (!g_imports.empty())
        std::printf("first import %.1f ms, processor time %.1f ms on the importing thread, %.1f ms on all\n",
                    g_imports.front() * 1000.0, g_importCpu.front() * 1000.0, g_importAllCpu.front() * 1000.0);
    // The imports after the first of the process (which touches the model's
    // memory for the first time): their median.
    if (g_imports.size() > 2 && g_floorSeconds > 0.0) {
        std::vector<double> later(g_imports.begin() + 1, g_imports.end());
        std::sort(later.begin(), later.end());
        const double median = later[later.size() / 2];
        std::printf("later imports: median %.1f ms of %zu (%.1f to %.1f): %.1fx the floor\n", median * 1000.0,
                    later.size(), later.front() * 1000.0, later.back() * 1000.0, median / g_floorSeconds);
        const auto medianOf = [](std::vector<double> v) {
            v.erase(v.begin());
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("later imports' processor time: median %.1f ms on the importing thread, %.1f ms on all\n",
                    medianOf(g_importCpu) * 1000.0, medianOf(g_importAllCpu) * 1000.0);
    }
    // The peer: rsvg-convert rendering the same file (--no-peer leaves it out).
    if (!bPeer)
        return 0;
    const std::string path = "/tmp/svg_import_bench.svg";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(Text().data(), 1, Text().size(), f);
        std::fclose(f);
        const auto start = std::chrono::steady_clock::now();
        const std::string command = "rsvg-convert -o /tmp/svg_import_bench.png " + path + " 2>/dev/null";
        if (std::system(command.c_str()) == 0)
            std::printf("peer rsvg-convert %.1f ms\n", Seconds(start) * 1000.0);
        std::remove(path.c_str());
        std::remove("/tmp/svg_import_bench.png");
    }
    return 0;
}
