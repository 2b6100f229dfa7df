// The timeline window's object rows for a scene of 1,600 key frames and 300
// objects, each object in 800 consecutive key frames (240,000 objects):
//
//   Score/rebuild        the rows built again from the key frames, as after
//                        every edit the timeline is told of
//   QStandardItemModel   the same rows and marks put into a model of Qt's
//                        own: a name item and one item per mark
//   Score/repaint        one paint of the row list, grown to a screenful
//                        (1,600 x 900 pixels), with its hit areas
//
// The ratio of the rebuild to the model fill is printed after the runs.
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "panels/ScoreListBox.h"
#include "panels/ScoreWindow.h"
#include "platform/Dib.h"
#include "platform/PaintDC.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kKeyFrames = 1600, kObjects = 300, kSpan = 800;
constexpr int kScreenWidth = 1600, kScreenHeight = 900;
constexpr UINT kScoreTimeline = 638;

struct Program : qxbench::ProgramWindow
{
    Program()
    {
        if (!IsOpen())
            return;
        std::vector<NSidedShape*> definitions;
        for (int o = 0; o < kObjects; ++o) {
            CString name;
            name.Format("Object%d", o + 1);
            auto* pDef = new NSidedShape(name, 1);
            pDef->AssignNextLevelIn(pDoc->GetCurrentMovie());
            pDoc->AddShapeParent(pDef);
            definitions.push_back(pDef);
        }
        while (pDoc->GetKeyFrameCount() < kKeyFrames)
            pDoc->AppendNewKeyFrame();
        for (int f = 0; f < kKeyFrames; ++f) {
            CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(f);
            for (int o = 0; o < kObjects; ++o)
                if (Present(o, f))
                    pKeyFrame->AddShape(new NSidedByFrame(definitions[static_cast<size_t>(o)], RGB(0, 0, 200), 0,
                                                          RGB(0, 0, 0), 1));
        }
        pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        pFrame->SendMessage(WM_COMMAND, kScoreTimeline, 0);
        if (CScoreDlg* pScore = Score())
            pScore->SetWindowPos(nullptr, 0, 0, kScreenWidth, kScreenHeight, SWP_NOMOVE | SWP_NOZORDER);
        QCoreApplication::processEvents();
    }

    // Object o lies in the 800 key frames from frame 5 o on (wrapping round).
    static bool Present(int o, int f) { return (f - 5 * o % kKeyFrames + kKeyFrames) % kKeyFrames < kSpan; }

    CScoreDlg* Score() const { return pFrame ? dynamic_cast<CScoreDlg*>(pFrame->m_pScoreDlg) : nullptr; }
};

Program& TheProgram()
{
    return qxbench::TheProgramOf<Program>();
}

void BM_ScoreRebuild(benchmark::State& state)
{
    CScoreDlg* pScore = TheProgram().Score();
    if (!pScore) {
        state.SkipWithError("no timeline window");
        return;
    }
    for (auto _ : state) {
        pScore->RebuildRows();
        benchmark::DoNotOptimize(pScore->GetRows().data());
    }
    state.counters["rows"] = static_cast<double>(pScore->GetRows().size());
}

void BM_StandardModel(benchmark::State& state)
{
    TheProgram();
    for (auto _ : state) {
        QStandardItemModel model(kObjects, kKeyFrames + 1);
        for (int o = kObjects - 1; o >= 0; --o) {
            const int r = kObjects - 1 - o;
            model.setItem(r, 0, new QStandardItem(QStringLiteral("Object%1").arg(o + 1)));
            for (int f = 0; f < kKeyFrames; ++f)
                if (Program::Present(o, f)) {
                    auto* pMark = new QStandardItem;
                    pMark->setData(1, Qt::UserRole);
                    model.setItem(r, f + 1, pMark);
                }
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_ScoreRepaint(benchmark::State& state)
{
    CScoreDlg* pScore = TheProgram().Score();
    CScoreListBox* pList = pScore ? pScore->GetRowList() : nullptr;
    if (!pList) {
        state.SkipWithError("no row list");
        return;
    }
    CDibSection pixels;
    for (auto _ : state) {
        QxPaintWindowInto(pList, pixels);
        benchmark::DoNotOptimize(pixels.GetBits());
    }
    CRect rc;
    pList->GetClientRect(&rc);
    state.counters["width"] = rc.Width();
    state.counters["rows"] = pList->GetVisibleRowCount();
    state.counters["areas"] = static_cast<double>(pList->GetCellAreas().size());
}

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double rebuild = Time("Score/rebuild"), model = Time("QStandardItemModel");
        std::printf("\n(real time in ms, lower is better)\n");
        if (rebuild > 0 && model > 0)
            std::printf("  score rebuild / QStandardItemModel fill: %.3f\n", rebuild / model);
        std::printf("  one repaint of a screenful of rows: %.3f ms\n", Time("Score/repaint"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    qxbench::DefaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Score/rebuild", BM_ScoreRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("QStandardItemModel", BM_StandardModel)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Score/repaint", BM_ScoreRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
