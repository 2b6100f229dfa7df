// The ActionScript 3 export of whole movies against haxe compiling the same
// classes and code (benchmarks/as3_classes_gen.py writes both):
// - ClassPath: a document class naming 200 class files (chains of ten
//   classes under ten interfaces, fields, getters, statics, overrides,
//   loops) exported as a version-10 movie, the class files read, compiled
//   and written into its one ABC block;
// In the same run haxe compiles the program into a SWF movie; the times and
// their ratios are printed after the runs, and our movies are checked by
// the independent ABC verifier.
//
// Needs python3 (the generator, the verifier) and haxe (Debian haxe).
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "swf/ExportAS3.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kClasses = 200;

std::map<std::string, double> g_times;

std::string Generated(const std::string& name, const std::string& arguments)
{
    const std::string dir = (std::filesystem::temp_directory_path() / ("qx-as3-movie-bench-" + name)).string();
    std::filesystem::remove_all(dir);
    const std::string command = "python3 '" + std::string(QX_SOURCE_DIR) + "/benchmarks/as3_classes_gen.py' " +
                                arguments + " '" + dir + "' > /dev/null";
    return std::system(command.c_str()) == 0 ? dir : std::string();
}

const std::string& ClassFolder()
{
    static const std::string folder = Generated("classes", "--classes " + std::to_string(kClasses));
    return folder;
}

// The application whose one class path is the folder.
CZivApp& App(const std::string& classPath)
{
    static std::unique_ptr<CZivApp> own;
    if (!QxGetZivApp())
        own = std::make_unique<CZivApp>();
    CZivApp& app = *QxGetZivApp();
    app.m_SharedClassPaths.RemoveAll();
    if (!classPath.empty())
        app.AddSharedClassPath(CString(classPath.c_str()));
    app.m_nCoreClassesOrder = CZivApp::kDontSearch;
    app.m_nProjectFolderOrder = CZivApp::kDontSearch;
    return app;
}

void ExportClassPath(benchmark::State& state)
{
    if (ClassFolder().empty()) {
        state.SkipWithError("the program was not generated (python3)");
        return;
    }
    CZivApp& app = App(ClassFolder() + "/as3");
    const std::string movie = ClassFolder() + "/ours.swf";
    for (auto _ : state) {
        CZivDoc doc;
        doc.m_pApp = &app;
        doc.OnNewDocument();
        doc.m_nSwfVersion = 10;
        doc.m_bCompressSwf = 0;
        doc.m_strAS3DocClass = "Main";
        if (!QxExportSwfAS3(doc, movie.c_str(), FALSE, TRUE, FALSE)) {
            state.SkipWithError("the movie was not exported");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(movie));
}

void CompileHaxe(benchmark::State& state, const std::string& folder)
{
    if (folder.empty()) {
        state.SkipWithError("the program was not generated (python3)");
        return;
    }
    const std::string movie = folder + "/haxe.swf";
    const std::string command = "cd '" + folder + "/hx' && nice -n 19 haxe -cp . -main Main -swf '" + movie +
                                "' -swf-version 10 > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("haxe did not compile the program (Debian package haxe)");
            return;
        }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(movie));
}

void HaxeClassPath(benchmark::State& state)
{
    CompileHaxe(state, ClassFolder());
}


// Keeps each run's mean real time for the comparison printed after the runs.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                g_times[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
    }
};

void Compare(const char* what, const std::string& ours, const std::string& haxe, const std::string& folder)
{
    if (g_times.count(ours) && g_times.count(haxe) && g_times[haxe] > 0)
        std::printf("%s: ours %.1f ms, haxe %.1f ms: ours takes %.2f of haxe's time\n", what, g_times[ours],
                    g_times[haxe], g_times[ours] / g_times[haxe]);
    const std::string movie = folder + "/ours.swf";
    if (folder.empty() || !std::filesystem::exists(movie))
        return;
    const std::string verify =
        "python3 '" + std::string(QX_SOURCE_DIR) + "/tests/tools/abc_verify.py' '" + movie + "' > /dev/null";
    std::printf("  our movie %s the ABC verifier\n", std::system(verify.c_str()) == 0 ? "passes" : "FAILS");
}

} // namespace

BENCHMARK(ExportClassPath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HaxeClassPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::string firstMessage;
    SetMessageBoxResponder([&firstMessage](const CString& text, const CString&, UINT type) {
        if (firstMessage.empty())
            firstMessage = text.str();
        return DefaultMessageBoxAnswer(type);
    });
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!firstMessage.empty())
        std::printf("first message: %s\n", firstMessage.c_str());
    Compare("200 class files under a document class", "ExportClassPath", "HaxeClassPath", ClassFolder());
    return 0;
}
