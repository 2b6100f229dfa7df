// The SWF import as an editable movie of a compressed SWF of about 5 MB:
// 1,000 shapes of 1,100 edges each, placed one a frame in frames 1 to
// 1,000 and moved one a frame in frames 1,001 to 2,000; against the floor
// of inflating the same file and walking its tag headers, in the same run.
//
// The figures and their ratio are printed after the run. Then the import
// report window taking 1,000 and 5,000 lines as an import adds them (each
// line followed by a turn of the window's messages): the time a line stays
// the same at both sizes when lines are added in linear time.
#include "common/Globals.h"
#include "BenchProgram.h"
#include "import/swf/ExtractSwf.h"
#include "import/dialogs/SwfImportProgressDlg.h"
#include "model/NonTextSymbol.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/Zlib.h"
#include "support/SwfFixture.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kShapes = 1000;
constexpr int kEdges = 1100;
constexpr int kFrames = 2000;

using qxtest::SwfBits;
using qxtest::SwfFixture;

// A DefineShape3 of one path of random straight edges, solid filled.
SwfFixture::Bytes EdgeShape(int id, std::mt19937& random)
{
    SwfFixture::Bytes body;
    SwfFixture::Put16(body, id);
    SwfFixture::Append(body, SwfFixture::Rect(0, 11000, 0, 8000));
    body.push_back(1);
    SwfFixture::Append(body, {0x00, BYTE(random()), BYTE(random()), BYTE(random()), 255});
    body.push_back(0);   // no line styles
    SwfBits s;
    s.Put(1, 4);   // fill bits
    s.Put(0, 4);   // line bits
    s.Put(0, 1);   // style change
    s.Put(0, 2);   // no new styles, no line style
    s.Put(1, 1);   // fill style 1
    s.Put(0, 1);   // no fill style 0
    s.Put(1, 1);   // move-to
    s.Put(14, 5);
    s.PutSigned(4000, 14);
    s.PutSigned(4000, 14);
    s.Put(1, 1);   // fill style 1
    std::uniform_int_distribution<int> delta(-8000, 8000);
    for (int e = 0; e < kEdges; ++e) {
        s.Put(1, 1);   // edge
        s.Put(1, 1);   // straight
        s.Put(12, 4);  // 14 bits
        s.Put(1, 1);   // general line
        s.PutSigned(delta(random), 14);
        s.PutSigned(delta(random), 14);
    }
    s.Put(0, 6);   // end of shape
    SwfFixture::Append(body, s.Bytes());
    return body;
}

const SwfFixture::Bytes& File()
{
    static const SwfFixture::Bytes file = [] {
        std::mt19937 random(7);
        SwfFixture swf;
        for (int i = 1; i <= kShapes; ++i)
            swf.Tag(32, EdgeShape(i, random), true);
        for (int f = 0; f < kFrames; ++f) {
            const int depth = f % kShapes + 1;
            swf.Place(depth, f < kShapes ? depth : 0, (f % 50) * 20, (f % 40) * 20);
            swf.ShowFrame();
        }
        swf.End();
        return swf.File(true, 11000, 8000, 0x0C00, kFrames);
    }();
    return file;
}

double g_importSeconds = 0.0, g_floorSeconds = 0.0;
// Each import of the run (the first in the process apart) and the page
// faults it took (first writes to memory new to the process).
std::vector<double> g_importRuns;
std::vector<long> g_importFaults;

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportCompressedSwf(benchmark::State& state)
{
    SetMessageBoxResponder([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "message: %s\n", text.GetString());
        return DefaultMessageBoxAnswer(type);
    });
    const SwfFixture::Bytes& file = File();
    for (auto _ : state) {
        CZivProject project;
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        QxSetProject(&project);
        const long faults = MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        {
            CExtractSwf run(project, 0, 1, TRUE);
            run.SetQuiet(TRUE);
            benchmark::DoNotOptimize(run.ImportBytes(file));
        }
        g_importSeconds = Seconds(start);
        g_importRuns.push_back(g_importSeconds);
        g_importFaults.push_back(MinorFaults() - faults);
        state.counters["key frames"] = pMovie->GetKeyFrameCount();
        QxSetProject(nullptr);
        delete pMovie;
    }
    state.counters["file MB"] = static_cast<double>(file.size()) / 1e6;
}

// The tags of the inflated body (past the frame size rectangle, rate and
// count), by their headers.
int WalkTagHeaders(const std::vector<BYTE>& data, size_t at)
{
    at += ((data[at] >> 3) * 4 + 5 + 7) / 8 + 4;
    int tags = 0;
    while (at + 2 <= data.size()) {
        const int header = data[at] | data[at + 1] << 8;
        size_t length = header & 63;
        at += 2;
        if (length == 63 && at + 4 <= data.size()) {
            length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<size_t>(data[at + 3]) << 24;
            at += 4;
        }
        at += length;
        ++tags;
        if ((header >> 6) == 0)
            break;
    }
    return tags;
}

// The floor: zlib's inflation, its output grown as needed.
void BM_InflateAndWalkTagHeaders(benchmark::State& state)
{
    const SwfFixture::Bytes& file = File();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<BYTE> data;
        ZlibInflate(file.data() + 8, static_cast<ULONG>(file.size() - 8), data, 256u * 1024u * 1024u);
        benchmark::DoNotOptimize(WalkTagHeaders(data, 0));
        g_floorSeconds = Seconds(start);
    }
}

// The same with the inflation the import uses: the whole body in one pass
// into room of the length the header gives.
double g_wholeFloorSeconds = 0.0;

void BM_InflateWholeAndWalkTagHeaders(benchmark::State& state)
{
    const SwfFixture::Bytes& file = File();
    const ULONG declared = file[4] | file[5] << 8 | file[6] << 16 | static_cast<ULONG>(file[7]) << 24;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<BYTE> data;
        ZlibInflateAppend(file.data() + 8, static_cast<ULONG>(file.size() - 8), data, declared - 8);
        benchmark::DoNotOptimize(WalkTagHeaders(data, 0));
        g_wholeFloorSeconds = Seconds(start);
    }
}

void BM_ReportLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CSwfImportProgressDlg report(nullptr);
        report.CreateShown();
        report.Begin(1000);
        for (int i = 0; i < lines; ++i) {
            report.AddLine(SwfText("Missing shape/text %d", i));
            report.Pump();
        }
        report.SetDone();
        report.Pump();
    }
    state.counters["us a line"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReportLines)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportCompressedSwf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InflateAndWalkTagHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InflateWholeAndWalkTagHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qxbench::DefaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (size_t i = 0; i < g_importRuns.size(); ++i)
        std::printf("import %zu: %.1f ms, %ld page faults\n", i + 1, g_importRuns[i] * 1000.0, g_importFaults[i]);
    if (g_floorSeconds > 0.0)
        std::printf("import %.1f ms, floor (inflate + tag headers) %.1f ms: %.1fx the floor\n",
                    g_importSeconds * 1000.0, g_floorSeconds * 1000.0, g_importSeconds / g_floorSeconds);
    if (g_wholeFloorSeconds > 0.0)
        std::printf("floor with the import's inflation %.1f ms: %.1fx that floor\n", g_wholeFloorSeconds * 1000.0,
                    g_importSeconds / g_wholeFloorSeconds);
    // The copy of each object shown in every key frame, most of the model's
    // bytes here (in the slabs, with nothing between one and the next).
    std::printf("a symbol instance: %zu bytes\n", sizeof(CNonTextByFrame));
    benchmark::Shutdown();
    return 0;
}
