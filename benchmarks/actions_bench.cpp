// Frame actions in a large project: saving and opening 10,000 key frames of
// five actions each, against the floor of writing the same bytes to a file
// and splitting them into lines again; and the SWF export of that many key
// frames with a go-to-frame action in each against the same movie with a
// play action in each.
//
// The figures and their ratios are printed after the run.
#include "BenchRuns.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/GoToFrame.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kKeyFrames = 10000;

// A project of kKeyFrames empty key frames without tweens, each given its
// actions.
std::unique_ptr<CZivDoc> Project(const std::function<void(CKeyFrame*, int)>& addActions)
{
    SetMessageBoxResponder([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "message: %s\n", text.GetString());
        return DefaultMessageBoxAnswer(type);
    });
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    doc->OnNewDocument();
    doc->m_bSaveCompressed = 0;
    for (int k = 0; k < kKeyFrames; ++k) {
        if (k > 0)
            doc->AppendNewKeyFrame();
        CKeyFrame* pFrame = doc->GetKeyFrame(doc->GetKeyFrameCount() - 1);
        // No tweens: the SWF format takes at most 16,000 frames.
        pFrame->SetTweenCountRaw(0);
        addActions(pFrame, k);
    }
    return doc;
}

// Five actions a key frame: play, stop, a go-to-frame, a get-URL and a script.
CZivDoc& FiveActions()
{
    static std::unique_ptr<CZivDoc> doc = Project([](CKeyFrame* pFrame, int k) {
        pFrame->AddAction(new CPlayMovie);
        pFrame->AddAction(new CStopMovie);
        pFrame->AddAction(new CGoToFrame(1, 1, 0, 0, (k + 1) % kKeyFrames));
        auto* pGetURL = new CGetURL;
        pGetURL->SetURL("https://example.org/page.html");
        pGetURL->SetWindow("_blank");
        pFrame->AddAction(pGetURL);
        pFrame->AddAction(new CActionScripting("x = x + 1;\r\n"));
    });
    QxSetDocument(doc.get());
    return *doc;
}

CString Path(const char* name)
{
    return UserFolders::TempFolder() + "/" + name;
}

void BM_Save(benchmark::State& state)
{
    CZivDoc& doc = FiveActions();
    const CString path = Path("actions.ziv");
    for (auto _ : state) {
        if (!doc.OnSave(path, 0))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(SafeFile::Size(path));
}

void BM_Open(benchmark::State& state)
{
    CZivDoc& doc = FiveActions();
    const CString path = Path("actions-open.ziv");
    doc.OnSave(path, 0);
    CZivDoc reader;
    QxSetDocument(&reader);
    reader.OnNewDocument();
    for (auto _ : state) {
        if (!reader.OpenProject(path))
            state.SkipWithError("open failed");
    }
    QxSetDocument(&doc);
}

// The floor: the saved bytes written to a file, read back and split into lines.
void BM_WriteAndSplitFloor(benchmark::State& state)
{
    CZivDoc& doc = FiveActions();
    const CString saved = Path("actions-floor.ziv");
    doc.OnSave(saved, 0);
    std::ifstream in;
    SafeFile::OpenInput(saved, in);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string copy = std::string(static_cast<LPCTSTR>(Path("actions-copy.txt")));
    for (auto _ : state) {
        {
            std::ofstream out(copy, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream back(copy, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(back, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

// The export with a go-to-frame action in every key frame, and with a play
// action in every key frame.
void RunExport(benchmark::State& state, bool bGoTo)
{
    static std::unique_ptr<CZivDoc> goTo;
    static std::unique_ptr<CZivDoc> play;
    std::unique_ptr<CZivDoc>& doc = bGoTo ? goTo : play;
    if (!doc) {
        doc = Project([bGoTo](CKeyFrame* pFrame, int k) {
            if (bGoTo)
                pFrame->AddAction(new CGoToFrame(0, 1, 0, 0, (k + 7) % kKeyFrames));
            else
                pFrame->AddAction(new CPlayMovie);
        });
    }
    QxSetDocument(doc.get());
    const CString path = Path(bGoTo ? "goto.swf" : "play.swf");
    for (auto _ : state) {
        if (!doc->ExportSwf(path, TRUE, TRUE, FALSE))
            state.SkipWithError("export failed");
    }
}

void BM_ExportGoTo(benchmark::State& state) { RunExport(state, true); }
void BM_ExportPlay(benchmark::State& state) { RunExport(state, false); }

} // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteAndSplitFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportGoTo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    qxbench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.Time("BM_Save/iterations:3");
    const double open = reporter.Time("BM_Open/iterations:3");
    const double floor = reporter.Time("BM_WriteAndSplitFloor/iterations:3");
    const double goTo = reporter.Time("BM_ExportGoTo/iterations:3");
    const double play = reporter.Time("BM_ExportPlay/iterations:3");
    if (floor > 0 && save > 0 && open > 0)
        std::printf("save and open: %.1f ms against the floor's %.1f ms: %.2fx\n", save + open, floor,
                    (save + open) / floor);
    if (goTo > 0 && play > 0)
        std::printf("export with go-to-frame actions: %.1f ms against play actions' %.1f ms: %.2fx\n", goTo, play,
                    goTo / play);
    benchmark::Shutdown();
    return 0;
}
