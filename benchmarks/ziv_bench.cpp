// The project file at three sizes: generated projects of 100, 1,000 and
// 10,000 key frames (tween count 4 each), each with the same 20 drawn
// outlines of 30 vertices (straight and curved) filled with gradients, moved
// and reshaped from key frame to key frame; saved and opened plain and
// gzip-compressed; and a plain save of one key frame, which shows what a
// save costs whatever its size. Each is measured against its floor on the
// same bytes:
//
//   save: writing the plain bytes to a file; for a compressed save, gzip of
//         the plain bytes at level 9 (the project's own level) to a file;
//   open: reading the file and splitting it into lines; for a compressed
//         file, gunzip and the same split.
//
// A save writes to a path that does not exist yet, so no backup copy of a
// former file is made; the backup copy is timed apart (BM_BackupCopy). The
// save's progress notes (a dozen short lines to its debug file,
// "debugsave.txt") stay in the timed save, and are timed apart as well
// (BM_SaveNotes: the notes that save wrote, written again the way it writes
// them), so that their share shows beside the save. Each save also counts
// its processor time on all the process's threads (cpu_s: the compression's
// threads with the formatting), which a busy machine changes less than the
// time the save takes.
// The ratios to the floors are printed after the run, with the time per key
// frame of the save and of the open and the save's time per key frame at
// 10,000 against 100. The open also counts how far it raised the process's
// peak memory (the memory freed before given back to the system and the
// high-water mark set back to the resident size before the opens, where the
// system allows it), and that rise against the size of the plain file,
// compressed projects too: after the first open (into an empty document),
// after the second (the first over a former project) and over all of them
// (what the allocator keeps of the memory that opens one after another
// free and take again comes on top); the same for opens over a project with
// one edit to undo (BM_OpenOverEdited), which the open cannot write aside
// whole. Each measure runs as often as its floor: 30
// opens and 10 saves of the smallest project, 5 opens of the middle one, 3
// of everything else.
//
//   ziv_bench --benchmark_filter=/1000/   one size only
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"
#include "tests/support/GeneratedOutlines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int kShapes = 20;
constexpr int kVertices = 30;
constexpr int kTweens = 4;

std::map<std::string, double> g_times;
std::map<std::string, double> g_counters;

// A project of the given number of key frames, made once per size.
CZivDoc& Project(int keyFrames)
{
    static std::map<int, std::unique_ptr<CZivDoc>> projects;
    std::unique_ptr<CZivDoc>& slot = projects[keyFrames];
    if (slot) {
        QxSetDocument(slot.get());
        return *slot;
    }
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    slot = std::make_unique<CZivDoc>();
    CZivDoc& d = *slot;
    QxSetDocument(&d);
    d.OnNewDocument();
    qxtest::GeneratedOutlines g;
    g.nShapes = kShapes;
    g.nVertices = kVertices;
    g.nKeyFrames = keyFrames;
    g.tweensOf = [](int) { return kTweens; };
    qxtest::BuildGeneratedOutlines(d, g);
    return d;
}

CString Path(const char* name, int keyFrames, bool bCompressed)
{
    CString path;
    path.Format("%s/zivbench-%d%s%s", UserFolders::TempFolder().GetString(), keyFrames, bCompressed ? "-gz" : "",
                name);
    return path;
}

// The project's plain bytes as a save writes them.
std::vector<char> PlainBytes(int keyFrames)
{
    CZivDoc& doc = Project(keyFrames);
    doc.m_bSaveCompressed = 0;
    const CString plain = Path("-bytes.ziv", keyFrames, false);
    SafeFile::Remove(plain);
    doc.OnSave(plain, 0);
    std::ifstream in;
    SafeFile::OpenInput(plain, in);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SafeFile::Remove(plain);
    return bytes;
}

// The size of the project's plain file, in bytes, without holding them.
long long PlainSize(int keyFrames)
{
    CZivDoc& doc = Project(keyFrames);
    const BOOL bCompressed = doc.m_bSaveCompressed;
    doc.m_bSaveCompressed = 0;
    const CString plain = Path("-size.ziv", keyFrames, false);
    SafeFile::Remove(plain);
    doc.OnSave(plain, 0);
    const long long size = SafeFile::Size(plain);
    SafeFile::Remove(plain);
    doc.m_bSaveCompressed = bCompressed;
    return size;
}

// The processor time of the whole process so far (every thread), in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Args: key frames, compressed.
void BM_Save(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool bCompressed = state.range(1) != 0;
    CZivDoc& doc = Project(n);
    doc.m_bSaveCompressed = bCompressed;
    const CString path = Path("-save.ziv", n, bCompressed);
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SafeFile::Remove(path);
        const double cpuBefore = ProcessCpuSeconds();
        state.ResumeTiming();
        if (!doc.OnSave(path, 0))
            state.SkipWithError("save failed");
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
    }
    state.counters["bytes"] = static_cast<double>(SafeFile::Size(path));
    // The processor time of the save on all its threads (the compression's
    // too), which a busy machine changes less than the time it takes.
    state.counters["cpu_s"] = cpuSeconds / static_cast<double>(state.iterations());
    SafeFile::Remove(path);
}

void BM_SaveFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool bCompressed = state.range(1) != 0;
    const std::vector<char> bytes = PlainBytes(n);
    const CString path = Path("-floor.ziv", n, bCompressed);
    for (auto _ : state) {
        // The save writes a file that is not there yet (its former one is
        // removed outside its timing): so does the floor, or the floor would
        // count the emptying of the file it wrote before.
        state.PauseTiming();
        SafeFile::Remove(path);
        state.ResumeTiming();
        if (bCompressed) {
            CGzFile gz;
            gz.Open(path, "wb9");
            gz.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
            gz.Close();
        } else {
            std::ofstream out;
            SafeFile::OpenOutput(path, out);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    SafeFile::Remove(path);
}

// The backup copy a save makes of the file it replaces.
void BM_BackupCopy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CZivDoc& doc = Project(n);
    doc.m_bSaveCompressed = 0;
    const CString path = Path("-backup.ziv", n, false);
    const CString copy = Path("-backup-copy.ziv", n, false);
    doc.OnSave(path, 0);
    for (auto _ : state)
        SafeFile::Copy(path, copy);
    SafeFile::Remove(copy);
    SafeFile::Remove(path);
}

// The save's progress notes: those the last save wrote to its debug file,
// written again to that file through the same log each run (opened, one
// write per note, closed).
void BM_SaveNotes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool bCompressed = state.range(1) != 0;
    CZivDoc& doc = Project(n);
    doc.m_bSaveCompressed = bCompressed;
    const CString path = Path("-notes.ziv", n, bCompressed);
    SafeFile::Remove(path);
    doc.OnSave(path, 0);
    SafeFile::Remove(path);
    std::vector<std::string> notes;
    {
        std::ifstream in;
        SafeFile::OpenInput(UserFolders::DataFolder() + "/debugsave.txt", in);
        for (std::string line; std::getline(in, line);)
            notes.push_back(line);
    }
    if (notes.empty())
        state.SkipWithError("no notes");
    for (auto _ : state) {
        UserFolders::CDataFileLog log;
        if (!log.Open("debugsave.txt"))
            state.SkipWithError("debug file");
        for (const std::string& note : notes)
            log.Note(note.c_str());
        log.Close();
    }
    state.counters["notes"] = static_cast<double>(notes.size());
}

// The peak resident size of the process so far, in kilobytes: the system's
// high-water mark of this process where it tells it, which ResetPeak sets
// back; otherwise the peak of the process's whole life.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Sets the high-water mark back to the resident size now, where the system
// allows it, so that a measure's rise is not hidden by an earlier peak (a
// larger project built or saved before); the memory freed since goes back
// to the system first, or the open would reuse it unseen.
void ResetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// One edit in the reader's second key frame (its first shape moved, as an
// undoable version of the key frame): the open that follows replaces a
// project with an edit history.
void EditOneKeyFrame(CZivDoc& doc)
{
    CKeyFrame* pFrame = doc.GetKeyFrame(doc.GetKeyFrameCount() > 1 ? 1 : 0);
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    pFrame->NewModFrame(FALSE, "Move", pFrame->NewEditNumber());
    if (ShapeByFrame* pShape = pFrame->GetShape(0))
        pShape->SetXTranslate(pShape->m_fX + 5.0f);
}

void OpenProjects(benchmark::State& state, bool bEdited)
{
    const int n = static_cast<int>(state.range(0));
    const bool bCompressed = state.range(1) != 0;
    CZivDoc& doc = Project(n);
    doc.m_bSaveCompressed = bCompressed;
    const CString path = Path("-open.ziv", n, bCompressed);
    SafeFile::Remove(path);
    doc.OnSave(path, 0);
    const double plainMegabytes = static_cast<double>(PlainSize(n)) / (1024.0 * 1024.0);
    // The open's peak memory: how far the process's peak rose above the
    // project in memory and everything before, against the plain file.
    ResetPeak();
    const long peakBefore = PeakKilobytes();
    {
        CZivDoc reader;
        QxSetDocument(&reader);
        reader.OnNewDocument();
        long peakFirst = 0, peakSecond = 0;
        for (auto _ : state) {
            if (!reader.OpenProject(path))
                state.SkipWithError("open failed");
            if (peakFirst == 0) {
                peakFirst = PeakKilobytes();
            } else if (peakSecond == 0) {
                state.PauseTiming();
                peakSecond = PeakKilobytes();
                state.ResumeTiming();
            }
            if (bEdited) {
                state.PauseTiming();
                EditOneKeyFrame(reader);
                state.ResumeTiming();
            }
        }
        // The first open reads into an empty document; the later ones keep
        // the project they replace until the new one is read (or write it
        // aside): the second open is the first of those, and the peak of all
        // of them shows what more opens add.
        state.counters["first_rise_MB"] = static_cast<double>(peakFirst - peakBefore) / 1024.0;
        if (peakSecond > 0)
            state.counters["second_rise_MB"] = static_cast<double>(peakSecond - peakBefore) / 1024.0;
    }
    state.counters["peak_rise_MB"] = static_cast<double>(PeakKilobytes() - peakBefore) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(SafeFile::Size(path)) / (1024.0 * 1024.0);
    state.counters["plain_MB"] = plainMegabytes;
    QxSetDocument(&doc);
    SafeFile::Remove(path);
}

void BM_Open(benchmark::State& state)
{
    OpenProjects(state, false);
}

// The same opens, each but the first over the project before it with one
// edit to undo.
void BM_OpenOverEdited(benchmark::State& state)
{
    OpenProjects(state, true);
}

// Splits the bytes into lines as a reader must: the count of lines.
size_t SplitLines(const char* p, size_t size, std::vector<std::string>& lines)
{
    lines.clear();
    const char* end = p + size;
    while (p < end) {
        const char* eol = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = eol ? eol : end;
        lines.emplace_back(p, stop);
        p = stop + 1;
    }
    return lines.size();
}

void BM_OpenFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool bCompressed = state.range(1) != 0;
    const std::vector<char> plain = PlainBytes(n);
    const CString path = Path("-openfloor.ziv", n, bCompressed);
    if (bCompressed) {
        CGzFile gz;
        gz.Open(path, "wb9");
        gz.Write(plain.data(), static_cast<unsigned>(plain.size()));
        gz.Close();
    } else {
        std::ofstream out;
        SafeFile::OpenOutput(path, out);
        out.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    }
    std::vector<std::string> lines;
    std::vector<char> bytes(plain.size());
    for (auto _ : state) {
        size_t size = 0;
        if (bCompressed) {
            CGzFile gz;
            gz.Open(path, "rb");
            int got;
            while (size < bytes.size()
                   && (got = gz.Read(bytes.data() + size, static_cast<unsigned>(bytes.size() - size))) > 0)
                size += static_cast<size_t>(got);
            gz.Close();
        } else {
            std::ifstream in;
            SafeFile::OpenInput(path, in);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            size = static_cast<size_t>(in.gcount());
        }
        benchmark::DoNotOptimize(SplitLines(bytes.data(), size, lines));
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    SafeFile::Remove(path);
}

// Each measure and its floor run the same number of times: more at the
// small sizes, where a single run is a few milliseconds and the machine's
// swings would otherwise decide the ratio.
int OpenRuns(int keyFrames)
{
    return keyFrames <= 100 ? 30 : keyFrames <= 1000 ? 5 : 3;
}

int SaveRuns(int keyFrames)
{
    return keyFrames <= 1 ? 100 : keyFrames <= 100 ? 10 : 3;
}

template <int (*Runs)(int)>
void Register(const char* name, void (*function)(benchmark::State&))
{
    for (int n : {100, 1000, 10000})
        for (int c : {0, 1})
            benchmark::RegisterBenchmark(name, function)
                ->Args({n, c})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Runs(n));
}

[[maybe_unused]] const bool g_bRegistered = [] {
    Register<SaveRuns>("BM_Save", BM_Save);
    Register<SaveRuns>("BM_SaveFloor", BM_SaveFloor);
    // What a plain save costs whatever its size: a project of one key frame
    // (about 40 KB), against writing its bytes.
    for (auto* function : {BM_Save, BM_SaveFloor})
        benchmark::RegisterBenchmark(function == BM_Save ? "BM_Save" : "BM_SaveFloor", function)
            ->Args({1, 0})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(SaveRuns(1));
    Register<SaveRuns>("BM_SaveNotes", BM_SaveNotes);
    Register<OpenRuns>("BM_Open", BM_Open);
    Register<OpenRuns>("BM_OpenOverEdited", BM_OpenOverEdited);
    Register<OpenRuns>("BM_OpenFloor", BM_OpenFloor);
    return true;
}();
BENCHMARK(BM_BackupCopy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the real time of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            g_times[name] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                g_counters[name + ":" + counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-10s %-11s %12s %12s %7s %14s %12s %12s %7s %14s\n", "key frames", "file", "save ms", "floor ms",
                "ratio", "save ms/frame", "open ms", "floor ms", "ratio", "open ms/frame");
    for (int n : {1, 100, 1000, 10000}) {
        for (int c : {0, 1}) {
            const std::string args = "/" + std::to_string(n) + "/" + std::to_string(c);
            const double save = g_times["BM_Save" + args], saveFloor = g_times["BM_SaveFloor" + args];
            const double open = g_times["BM_Open" + args], openFloor = g_times["BM_OpenFloor" + args];
            if (save <= 0 && open <= 0)
                continue;
            std::printf("%-10d %-11s %12.1f %12.1f %7.2f %14.4f %12.1f %12.1f %7.2f %14.4f\n", n,
                        c ? "compressed" : "plain", save, saveFloor, saveFloor > 0 ? save / saveFloor : 0.0, save / n,
                        open, openFloor, openFloor > 0 ? open / openFloor : 0.0, open / n);
        }
    }
    // The save's debug file and the open's memory against the plain file.
    std::printf("\n%-10s %-11s %12s %12s %14s %14s %14s %12s %12s %12s\n", "key frames", "file", "notes ms",
                "plain MB", "first rise MB", "second rise MB", "peak rise MB", "first/plain", "second/plain",
                "peak/plain");
    for (int n : {100, 1000, 10000}) {
        for (int c : {0, 1}) {
            const std::string args = "/" + std::to_string(n) + "/" + std::to_string(c);
            const std::string open = "BM_Open" + args + ":";
            const double plain = g_counters[open + "plain_MB"];
            if (plain <= 0 && g_times["BM_SaveNotes" + args] <= 0)
                continue;
            const double first = g_counters[open + "first_rise_MB"], second = g_counters[open + "second_rise_MB"],
                         peak = g_counters[open + "peak_rise_MB"];
            std::printf("%-10d %-11s %12.3f %12.2f %14.1f %14.1f %14.1f %12.2f %12.2f %12.2f\n", n,
                        c ? "compressed" : "plain", g_times["BM_SaveNotes" + args], plain, first, second, peak,
                        plain > 0 ? first / plain : 0.0, plain > 0 ? second / plain : 0.0,
                        plain > 0 ? peak / plain : 0.0);
        }
    }
    // The same over a project with an edit history.
    std::printf("\n%-10s %-11s %12s %14s %14s %12s %12s %12s\n", "key frames", "file", "open ms", "second rise MB",
                "peak rise MB", "second/plain", "peak/plain", "over edited");
    for (int n : {100, 1000, 10000}) {
        for (int c : {0, 1}) {
            const std::string args = "/" + std::to_string(n) + "/" + std::to_string(c);
            const std::string open = "BM_OpenOverEdited" + args + ":";
            const double plain = g_counters[open + "plain_MB"];
            if (plain <= 0)
                continue;
            const double second = g_counters[open + "second_rise_MB"], peak = g_counters[open + "peak_rise_MB"];
            std::printf("%-10d %-11s %12.1f %14.1f %14.1f %12.2f %12.2f %12s\n", n, c ? "compressed" : "plain",
                        g_times["BM_OpenOverEdited" + args], second, peak, second / plain, peak / plain, "yes");
        }
    }
    // How the save's time per key frame grows from the smallest project to
    // the largest: 1.00 is a time in proportion to the key frames.
    for (int c : {0, 1}) {
        const std::string args = "/" + std::to_string(c);
        const double small = g_times["BM_Save/100" + args] / 100, large = g_times["BM_Save/10000" + args] / 10000;
        if (small > 0 && large > 0)
            std::printf("save ms/frame, 10,000 against 100 (%s): %.2f\n", c ? "compressed" : "plain", large / small);
    }
    benchmark::Shutdown();
    return 0;
}
