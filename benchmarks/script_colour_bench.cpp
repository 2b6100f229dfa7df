// The script editor's colouring over a generated script of 100,000 lines
// (keywords, names, numbers, strings, line and block comments, #include
// lines). In the same run a plain scan reads the same bytes once, sorting
// each into letter, digit, quote or other: the floor of any colouring. The
// ratio colouring / scan is printed after the runs, with the time the
// editor takes to colour again after one character is typed in the middle
// of the loaded script (and deleted again), the time to load and colour the
// whole script in the editor, and "/*" typed near the top of a script whose
// comments are all line comments (a comment opened there runs to the end)
// and deleted again: the slowest of those keystrokes, and apart the colouring
// the editor does on idle after them.
#include "app/ScriptView.h"
#include "platform/WndQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;

std::map<std::string, double> g_times;
double g_idleMs = 0;

// The script; with bLineComments its two-line block comment is a line of
// code and a line comment, so that no "*/" closes a comment opened above.
std::string MakeScript(bool bLineComments)
{
    const char* const kLinesOfKind[] = {
        "var count%d:Number = 0x1F + 12 * 1e5; // running total",
        "if (score%d > 10) { gotoAndPlay(\"end\"); } else { stop(); }",
        bLineComments ? "note = \"a note that spans\";" : "/* a note that spans",
        bLineComments ? "// two lines %d\ttrace(\"value: \" + value);" : "   two lines %d */ trace(\"value: \" + value);",
        "#include \"helpers%d.as\"",
        "this.onEnterFrame = function() { _root.clip%d._x += Math.random() * 4; };",
        "s = 'single %d' + \"double \\\" quoted\";",
        "",
    };
    std::string s;
    char line[160];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, kLinesOfKind[i % 8], i);
        s += line;
        if (i + 1 < kLines)
            s += "\r\n";
    }
    return s;
}

const std::string& Script()
{
    static const std::string text = MakeScript(false);
    return text;
}

const std::vector<std::u16string>& Lines()
{
    static const std::vector<std::u16string> lines = [] {
        std::vector<std::u16string> out;
        const QStringList split = QxToQString(Script().c_str()).split(QStringLiteral("\r\n"));
        for (const QString& l : split)
            out.emplace_back(reinterpret_cast<const char16_t*>(l.utf16()), static_cast<size_t>(l.size()));
        return out;
    }();
    return lines;
}

// The floor: every byte read once and sorted.
void RunPlainScan(benchmark::State& state)
{
    const std::string& text = Script();
    for (auto _ : state) {
        size_t counts[4] = {};
        for (unsigned char c : text) {
            const int kind = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 0
                             : (c >= '0' && c <= '9')                       ? 1
                             : (c == '"' || c == '\'')                      ? 2
                                                                            : 3;
            ++counts[kind];
        }
        benchmark::DoNotOptimize(counts);
    }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

// The colouring of every line with its colour runs, as the editor draws it.
void RunColourLines(benchmark::State& state)
{
    const std::vector<std::u16string>& lines = Lines();
    std::vector<QxColourBlock> blocks;
    blocks.reserve(64);
    size_t runs = 0;
    for (auto _ : state) {
        DWORD cookie = 0;
        runs = 0;
        for (const std::u16string& line : lines) {
            blocks.clear();
            cookie = CScriptView::ColourLine(cookie, line.data(), static_cast<int>(line.size()), &blocks, FALSE);
            runs += blocks.size();
        }
        benchmark::DoNotOptimize(cookie);
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

class HostWindow : public CWnd
{
public:
    HostWindow() { AttachWidget(new QWidget); }
};

// Loading the script into the editor, which colours every line.
void RunLoadInEditor(benchmark::State& state)
{
    HostWindow host;
    CScriptView view;
    view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000);
    const CString text(Script().c_str());
    for (auto _ : state)
        view.LoadText(text);
}

// The editor, counting the lines it colours.
class CountingView : public CScriptView
{
public:
    DWORD ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                    std::vector<QxColourBlock>* pBlocks) override
    {
        ++m_nLines;
        return CScriptView::ParseLine(dwCookie, pText, nLength, pBlocks);
    }
    long m_nLines = 0;
};

// One character typed into a line of the loaded script, and deleted again:
// the line is coloured again, and the lines after it only while their
// starting state changes. The line in the middle (its kind the longest of
// the script) becomes the widest line and then shrinks again, and the text
// control's layout then looks through every line for the widest; the
// empty line just after it changes no width that matters.
void RunTyping(benchmark::State& state, int nLine)
{
    HostWindow host;
    CountingView view;
    view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000);
    view.LoadText(Script().c_str());
    QTextDocument* pDoc = view.GetEdit()->document();
    const QTextBlock block = pDoc->findBlockByNumber(nLine);
    view.m_nLines = 0;
    for (auto _ : state) {
        QTextCursor cursor(pDoc);
        cursor.setPosition(block.position() + std::min(3, block.length() - 1));
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    state.counters["lines coloured"] = static_cast<double>(view.m_nLines) / static_cast<double>(state.iterations());
}
void RunRecolourAfterTyping(benchmark::State& state) { RunTyping(state, kLines / 2); }
void RunRecolourAfterTypingShortLine(benchmark::State& state) { RunTyping(state, kLines / 2 + 7); }

// "/*" typed at the start of line 10 and deleted again with two Backspaces,
// as key events: the "*" opens a comment down to the end of the script and
// the Backspace that deletes it closes it again. The time of a run is that of
// its slowest keystroke; the colouring the editor leaves for idle time is
// run to its end after each edit, timed apart.
void RunOpenCommentNearTop(benchmark::State& state)
{
    HostWindow host;
    CountingView view;
    view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000);
    view.LoadText(MakeScript(true).c_str());
    QPlainTextEdit* pEdit = view.GetEdit();
    double idleMs = 0;
    long mostLines = 0;
    auto press = [&](int nKey, const QString& text) {
        view.m_nLines = 0;
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(pEdit, &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(pEdit, &release);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        mostLines = std::max(mostLines, view.m_nLines);
        clock.start();
        while (view.IsColouring())
            QCoreApplication::processEvents();
        idleMs += static_cast<double>(clock.nsecsElapsed()) * 1e-6;
        return seconds;
    };
    for (auto _ : state) {
        view.SetCaret(10, 0);
        QCoreApplication::processEvents();
        double slowest = press('/', QStringLiteral("/"));
        slowest = std::max(slowest, press('*', QStringLiteral("*")));
        slowest = std::max(slowest, press(Qt::Key_Backspace, QString()));
        slowest = std::max(slowest, press(Qt::Key_Backspace, QString()));
        state.SetIterationTime(slowest);
    }
    g_idleMs = idleMs / static_cast<double>(state.iterations());
    state.counters["idle ms"] = g_idleMs;
    state.counters["most lines in a keystroke"] = static_cast<double>(mostLines);
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                g_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(RunPlainScan)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(RunColourLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(RunLoadInEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RunRecolourAfterTyping)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunRecolourAfterTypingShortLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunOpenCommentNearTop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double scan = g_times["RunPlainScan"];
    const double colour = g_times["RunColourLines"];
    if (scan > 0 && colour > 0)
        std::printf("colouring / plain scan of the same script: %.2fx\n", colour / scan);
    std::printf("colour again after one character typed and deleted: %.1f us (in the widest line), %.1f us "
                "(in an empty line)\n",
                g_times["RunRecolourAfterTyping"], g_times["RunRecolourAfterTypingShortLine"]);
    std::printf("load and colour the whole script in the editor: %.0f ms\n", g_times["RunLoadInEditor"]);
    if (g_times.count("RunOpenCommentNearTop"))
        std::printf("\"/*\" typed at line 10 and deleted (a comment to the end opened and closed): %.2f ms the "
                    "slowest keystroke (aim: under 8 ms), then %.0f ms of colouring on idle\n",
                    g_times["RunOpenCommentNearTop"], g_idleMs);
    return 0;
}
