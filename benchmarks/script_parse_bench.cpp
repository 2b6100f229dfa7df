// The script compiler's front end over a generated ActionScript 2 program of
// 100,000 lines (functions, loops, conditions, calls, member access, string
// and number literals, comments), parsed into syntax trees by the frame
// script compiler. In the same run a trivial scanner reads the same bytes
// and splits them into token strings: the floor of any parse. Lines per
// second and the ratio parse / scan are printed after the runs.
//
// Each benchmark warms up first, so that all three are measured on memory
// the process already has (the scanner's token list is kept from run to
// run, the parser's node pool likewise); the first parse of the process,
// which also takes the pages of the pool from the system, is timed once on
// its own and printed as well, and divided by the next parses' wall time and
// by their processor time.
#include "platform/MessageBox.h"
#include "script/JSCompiler.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;

std::map<std::string, double> g_times;
std::map<std::string, double> g_cpuTimes;

// A program of exactly kLines lines.
const std::string& Program()
{
    static const std::string text = [] {
        std::mt19937 rng(11);
        std::string s;
        s.reserve(kLines * 32);
        int line = 0;
        auto add = [&](const std::string& l) {
            s += l;
            s += '\n';
            ++line;
        };
        int n = 0;
        while (line + 12 <= kLines) {
            const std::string id = std::to_string(n++);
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
        while (line < kLines)
            add("done = done + 1;");
        return s;
    }();
    return text;
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The floor: every token as a string of its own, nothing else.
void RunTrivialScan(benchmark::State& state)
{
    const std::string& text = Program();
    std::vector<std::string> tokens;
    tokens.reserve(text.size() / 3);
    for (auto _ : state) {
        tokens.clear();
        const size_t n = text.size();
        size_t i = 0;
        while (i < n) {
            const char c = text[i];
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            const size_t start = i;
            if (IsNameChar(c)) {
                while (i < n && IsNameChar(text[i]))
                    ++i;
            } else if (c == '"' || c == '\'') {
                ++i;
                while (i < n && text[i] != c)
                    ++i;
                ++i;
            } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
                while (i < n && text[i] != '\n')
                    ++i;
                continue;
            } else {
                ++i;
            }
            tokens.emplace_back(text, start, i - start);
        }
        benchmark::DoNotOptimize(tokens.data());
    }
    state.counters["tokens"] = static_cast<double>(tokens.size());
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

// The lexer alone: every token of the program with its value.
void RunLex(benchmark::State& state)
{
    const CString text(Program());
    size_t tokens = 0;
    for (auto _ : state) {
        CJSCompiler compiler;
        CStreamString stream(text);
        stream.SetVersion(8);
        CTokenValue value;
        int line = 0;
        tokens = 0;
        while (compiler.Lex(&stream, value, line) != Tok::End)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

void RunParse(benchmark::State& state)
{
    const CString text(Program());
    for (auto _ : state) {
        CActionScriptCompiler compiler;
        compiler.Parse(text);
        if (compiler.m_bError) {
            state.SkipWithError("the generated program did not parse");
            break;
        }
        benchmark::DoNotOptimize(compiler.GetStatementCount());
    }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps each run's mean real time for the ratio printed after the runs.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                g_times[run.run_name.function_name] = run.GetAdjustedRealTime();
                g_cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
    }
};

} // namespace

BENCHMARK(RunTrivialScan)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(RunLex)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(RunParse)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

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
    // The process's first parse, before any benchmark has run.
    // Its processor time is printed too: on a busy machine the wall time
    // of a single run says more about the neighbours than about the parse.
    // It is the process's, so it counts the pages of the next blocks that
    // the pool has made beside the parse as well.
    double firstParse = 0;
    double firstParseCpu = 0;
    {
        const CString text(Program());
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        {
            CActionScriptCompiler compiler;
            compiler.Parse(text);
        }
        firstParse = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        firstParseCpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!firstMessage.empty())
        std::printf("first message: %s\n", firstMessage.c_str());
    const double scan = g_times["RunTrivialScan"];
    const double lex = g_times["RunLex"];
    const double parse = g_times["RunParse"];
    if (scan > 0 && lex > 0 && parse > 0)
        std::printf("%d lines: parse %.1f ms (%.0f lines/s), lexer alone %.1f ms, trivial scan %.1f ms: "
                    "parse / scan = %.2f, lexer / scan = %.2f\n",
                    kLines, parse, kLines / (parse / 1000.0), lex, scan, parse / scan, lex / scan);
    std::printf("first parse of the process (pages of the node pool taken from the system): %.1f ms, "
                "processor time %.1f ms; the next parses: processor time %.1f ms\n",
                firstParse, firstParseCpu, g_cpuTimes["RunParse"]);
    // What an author waits for is the wall time: the first parse against the
    // next ones, by wall time and by processor time.
    if (parse > 0 && g_cpuTimes["RunParse"] > 0)
        std::printf("the next parses: wall time %.1f ms; first / next: wall %.2f, against their processor time %.2f\n",
                    parse, firstParse / parse, firstParse / g_cpuTimes["RunParse"]);
    return 0;
}
