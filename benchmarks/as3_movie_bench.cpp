// The ActionScript 3 export of whole movies against haxe compiling the same
// classes and code (benchmarks/as3_classes_gen.py writes both):
// - ClassPath: a document class naming 200 class files (chains of ten
//   classes under ten interfaces, fields, getters, statics, overrides,
//   loops) exported as a version-10 movie, the class files read, compiled
//   and written into its one ABC block;
// - Symbols: a movie of 200 clips, each linked to a class of its own
//   (sym.S0...) and carrying a frame script, and 100 key frames, each with
//   a frame script and two tweens moving a drawn shape, exported as a
//   version-10 movie (the clips' and the main timeline's classes generated,
//   every frame script compiled).
// In the same run haxe compiles the program into a SWF movie, and an empty
// program (a main that does nothing) to time its own start-up: the export
// runs in this process, so haxe's figure is given both as measured and with
// that start-up taken out, and the ratios are against the latter. Our
// movies are checked by the independent ABC verifier.
//
// Needs python3 (the generator, the verifier) and haxe (Debian haxe).
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "actions/ScriptActions.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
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
constexpr int kSymbols = 200;
constexpr int kKeyFrames = 100;
constexpr int kTweens = 2;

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

const std::string& SymbolFolder()
{
    static const std::string folder = Generated(
        "symbols", "--symbols " + std::to_string(kSymbols) + " --frames " + std::to_string(kKeyFrames));
    return folder;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A 20 x 20 square of the definition at (x, y) in the key frame.
void PlaceSquare(NSidedShape* pDef, CKeyFrame* pFrame, float x, float y)
{
    auto* pSquare = new NSidedByFrame(pDef, RGB(0, 90, 200), 1, RGB(0, 90, 200), 1);
    for (auto [px, py] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
        pSquare->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
    pSquare->SetXTranslate(x);
    pSquare->SetYTranslate(y);
    pFrame->AddShape(pSquare);
}

// The symbol movie: the generated program's clips and frame scripts, the
// scripts of the frames read from the generator's files.
bool BuildSymbolMovie(CZivDoc& doc, const std::string& folder)
{
    CZivMovie* pMain = doc.GetMainMovie();
    for (int i = 0; i < kSymbols; ++i) {
        const std::string n = std::to_string(i);
        auto* pClip = new CShapeSprite(("S" + n).c_str());
        pClip->InitMovie(&doc);
        pClip->AssignNextLevelIn(pMain);
        doc.AddShapeParent(pClip);
        CZivMovie* pClipMovie = pClip->GetClipMovie();
        if (!pClipMovie)
            return false;
        pClipMovie->m_ClassName = ("sym.S" + n).c_str();
        if (pClipMovie->GetKeyFrameCount() == 0)
            pClipMovie->AppendNewKeyFrame();
        auto* pPart = new NSidedShape(("part" + n).c_str(), 1);
        pPart->AssignNextLevelIn(pClipMovie);
        pClipMovie->AddShapeParent(pPart);
        PlaceSquare(pPart, pClipMovie->GetKeyFrame(0), 0, 0);
        pClipMovie->GetKeyFrame(0)->AddAction(new CActionScripting(
            ("var n" + n + ":int = " + n + ";\r\nif (n" + n + " > 100) { trace(\"s" + n + "\"); }\r\n").c_str()));
        auto* pInstance = new CSpriteByFrame(pClip);
        pInstance->SetXTranslate(static_cast<float>(20 * (i % 20)));
        pInstance->SetYTranslate(static_cast<float>(20 * (i / 20)));
        pMain->GetKeyFrame(0)->AddShape(pInstance);
    }
    auto* pMover = new NSidedShape("mover", 1);
    pMover->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pMover);
    while (pMain->GetKeyFrameCount() < kKeyFrames)
        pMain->AppendNewKeyFrame();
    for (int k = 0; k < kKeyFrames; ++k) {
        CKeyFrame* pFrame = pMain->GetKeyFrame(k);
        pFrame->SetTweenCountRaw(kTweens);
        PlaceSquare(pMover, pFrame, static_cast<float>(4 * k), 300);
        const std::string script = ReadFile(folder + "/as3/frame" + std::to_string(k) + ".as");
        if (script.empty())
            return false;
        pFrame->AddAction(new CActionScripting(script.c_str()));
    }
    return true;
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

void ExportSymbols(benchmark::State& state)
{
    if (SymbolFolder().empty()) {
        state.SkipWithError("the program was not generated (python3)");
        return;
    }
    CZivApp& app = App(std::string());
    const std::string movie = SymbolFolder() + "/ours.swf";
    CZivDoc doc;
    doc.m_pApp = &app;
    doc.OnNewDocument();
    doc.m_nSwfVersion = 10;
    doc.m_bCompressSwf = 0;
    if (!BuildSymbolMovie(doc, SymbolFolder())) {
        state.SkipWithError("the movie was not built");
        return;
    }
    for (auto _ : state)
        if (!QxExportSwfAS3(doc, movie.c_str(), FALSE, TRUE, FALSE)) {
            state.SkipWithError("the movie was not exported");
            return;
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

// An empty program: what every haxe run costs before it reads a class.
const std::string& EmptyFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qx-as3-movie-bench-empty";
        std::error_code error;
        std::filesystem::remove_all(dir, error);
        std::filesystem::create_directories(dir / "hx", error);
        std::ofstream(dir / "hx" / "Main.hx") << "class Main {\n  static function main() {}\n}\n";
        return std::filesystem::exists(dir / "hx" / "Main.hx") ? dir.string() : std::string();
    }();
    return folder;
}

void HaxeStartUp(benchmark::State& state)
{
    CompileHaxe(state, EmptyFolder());
}

void HaxeClassPath(benchmark::State& state)
{
    CompileHaxe(state, ClassFolder());
}

void HaxeSymbols(benchmark::State& state)
{
    CompileHaxe(state, SymbolFolder());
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
    if (g_times.count(ours) && g_times.count(haxe) && g_times[haxe] > 0) {
        const double startUp = g_times.count("HaxeStartUp") ? g_times["HaxeStartUp"] : 0;
        const double net = g_times[haxe] - startUp;
        std::printf("%s: ours %.1f ms, haxe %.1f ms as measured, %.1f ms without its start-up of %.1f ms\n", what,
                    g_times[ours], g_times[haxe], net, startUp);
        if (net > 0)
            std::printf("  ours takes %.2f of haxe's time without its start-up (%.2f with it)\n",
                        g_times[ours] / net, g_times[ours] / g_times[haxe]);
        else
            std::printf("  haxe's start-up takes all of its time: no ratio\n");
    }
    const std::string movie = folder + "/ours.swf";
    if (folder.empty() || !std::filesystem::exists(movie))
        return;
    const std::string verify =
        "python3 '" + std::string(QX_SOURCE_DIR) + "/tests/tools/abc_verify.py' '" + movie + "' > /dev/null";
    std::printf("  our movie %s the ABC verifier\n", std::system(verify.c_str()) == 0 ? "passes" : "FAILS");
}

} // namespace

BENCHMARK(HaxeStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ExportClassPath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HaxeClassPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ExportSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HaxeSymbols)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
    Compare("200 classed symbols, 100 scripted tweened key frames", "ExportSymbols", "HaxeSymbols",
            SymbolFolder());
    return 0;
}
