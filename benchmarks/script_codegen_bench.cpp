// The ActionScript 1/2 code generation over a generated ActionScript 2
// program of 100,000 lines (functions, loops, conditions, calls, member
// access, string and number literals), compiled as frame scripts of 1,000
// lines, each into a DoAction of its own, as the export writes them: the
// collecting pass, the constant pool and the action records built in an
// action buffer, then copied into the writer. In the same run
// the same scripts are parsed alone, so the time the generation adds is the
// difference; it is printed after the runs beside the parse.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "platform/MessageBox.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfExportRun.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The lines/s counters of both runs rest on this number, so Scripts() has to yield exactly this
// many lines.
constexpr int kLines = 100000;
constexpr int kLinesPerScript = 1000;

// Mean times in milliseconds, keyed by the full benchmark name; Reporter fills it and main reads
// it once the runs are over.
std::map<std::string, double> g_times;

// The program as scripts of kLinesPerScript lines, kLines in all; each
// script stands alone (its functions and variables are its own).
const std::vector<CString>& Scripts()
{
    static const std::vector<CString> scripts = [] {
        // The fixed seed and the plain remainders below, with no library distribution, give the
        // same text on every run, so the times of two builds compare.
        std::mt19937 rng(17);
        std::vector<CString> list;
        std::string s;
        int lines = 0, total = 0, n = 0;
        auto add = [&](const std::string& l) {
            s += l;
            s += "\r\n";
            ++lines;
        };
        while (total < kLines) {
            // The number goes up on each pass, also on one that only closes a script, so names
            // built from it never repeat, though some numbers are skipped.
            const std::string id = std::to_string(n++);
            // Lines left in the current script. The longest block below, the function, has 9
            // lines, so with 9 or more left any block fits. At 991 lines a function fills the
            // script exactly; at 993 the room is 7, and seven filler lines bring it to 1,000.
            const int room = std::min(kLinesPerScript, kLines - total) - lines;
            if (room < 9) {
                // The limit uses the total before this script is added to it, so the total may
                // only grow after the padding. A new kind of block longer than 9 lines needs a
                // higher threshold above, or scripts would overrun their length.
                while (lines < std::min(kLinesPerScript, kLines - total))
                    add("done = done + 1;");
                list.emplace_back(s.c_str());
                total += lines;
                s.clear();
                lines = 0;
                continue;
            }
            switch (rng() % 6) {
            case 0:
                add("// step " + id + " of the program");
                add("var count" + id + " = " + std::to_string(rng() % 1000) + ";");
                add("var name" + id + " = \"item " + id + "\";");
                break;
            case 1:
                add("function scale" + id + "(a, b) {");
                add("    var r = a * b + (a - b) / 2;");
                add("    if (r > 100) {");
                add("        r = r % 100;");
                add("    } else {");
                add("        r += 0.5;");
                add("    }");
                add("    return r;");
                add("}");
                break;
            case 2:
                add("for (var i" + id + " = 0; i" + id + " < 10; i" + id + "++) {");
                add("    _root.clip" + id + "._x += i" + id + " * 2;");
                add("    total = total + items[i" + id + "].value;");
                add("}");
                break;
            case 3:
                add("if (score >= " + std::to_string(rng() % 500) + " && lives != 0 || bonus) {");
                add("    message.text = \"Level \" + level + \" done\";");
                add("    gotoAndPlay(\"next\");");
                add("}");
                break;
            case 4:
                add("while (k > 0) { k--; sum += k << 1; }");
                add("point = {x: 10, y: 20, label: 'p" + id + "'};");
                break;
            default:
                add("list" + id + " = [1, 2.5, 0x1F, \"three\", true, null];");
                add("obj.method(list" + id + ".length, typeof obj == \"object\" ? 1 : 0);");
                break;
            }
        }
        return list;
    }();
    return scripts;
}

// Times the parse alone, with a fresh compiler for each script, as RunCompile does, so that its
// time can be subtracted from that run's.
void RunParse(benchmark::State& state)
{
    auto doc = std::make_unique<CZivDoc>();
    doc->m_nSwfVersion = 8;
    for (auto _ : state) {
        for (const CString& script : Scripts()) {
            CActionScriptCompiler compiler(doc.get());
            compiler.Parse(script);
            if (compiler.m_bError) {
                // SkipWithError only marks the run as failed; the return is what leaves the loop.
                state.SkipWithError("a generated script did not parse");
                return;
            }
            benchmark::DoNotOptimize(compiler.GetStatementCount());
        }
    }
    // The value is taken per iteration and turned into a rate: 100,000 lines at 50 ms an iteration
    // show as 2 million lines/s.
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

// Each iteration writes one whole output, from Begin to Close, with one action block per script.
// Starting and closing the writer is therefore part of the time that main puts down to generation.
void RunCompile(benchmark::State& state)
{
    auto doc = std::make_unique<CZivDoc>();
    doc->m_nSwfVersion = 8;
    doc->OnNewDocument();
    const CSwfExportRun run(*doc);
    CExportSwf0* pWriter = &run.Writer();
    LONGLONG bytes = 0;
    for (auto _ : state) {
        if (!pWriter->Begin(8)) {
            state.SkipWithError("the writer did not start");
            return;
        }
        for (const CString& script : Scripts()) {
            pWriter->BeginDoAction();
            CActionScriptCompiler compiler(doc.get());
            // The lambda's result comes back as the compile result, where zero means failure. The
            // writer keeps a failure state of its own, so both are checked before the block is
            // ended.
            const int compiled = QxCompileIntoWriter(*pWriter, [&](CScriptContext& context, CSwfActionBuffer& out) {
                return compiler.CompileActions(script, context, out);
            });
            if (!compiled || pWriter->HasFailed()) {
                state.SkipWithError("a generated script did not compile");
                return;
            }
            pWriter->EndActions();
        }
        // Taken before Close, so the count is the position after the last action block. Each
        // iteration overwrites it, and the counter shows the last one.
        bytes = pWriter->GetFilePosition();
        pWriter->Close(TRUE);
    }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Keeps each run's mean real time for the comparison printed after the runs.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregate rows such as mean or median are passed over; with repetitions the last one
        // stays in the map.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                g_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

// The function name becomes the map key that main looks up. Options that add to the name, such as
// UseRealTime, would make that lookup miss; the unit must stay milliseconds to match the printed
// text.
BENCHMARK(RunParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RunCompile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. The final
    // 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::string firstMessage;
    // Message boxes get their default answer, and the first non-empty text is kept to be printed
    // after the runs. The string is captured by reference, so it must outlive the runs.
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
    // A benchmark left out by a filter has no entry, and the lookup then gives 0; the test below
    // skips the comparison and avoids a division by zero. With 40 ms for the parse and 100 ms for
    // the compile, generation adds 60.0 ms, 1.50 of the parse.
    const double parse = g_times["RunParse"];
    const double compile = g_times["RunCompile"];
    if (parse > 0 && compile > 0)
        std::printf("%d lines in %zu scripts: parse alone %.1f ms, parse and generation %.1f ms: "
                    "generation adds %.1f ms (%.2f of the parse)\n",
                    kLines, Scripts().size(), parse, compile, compile - parse, (compile - parse) / parse);
    return 0;
}
