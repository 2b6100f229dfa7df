// Filling the Movie Clips page of the symbol library window with 5,000
// library clips, against a plain QStandardItemModel given the same rows
// (the symbol name, the use count and the linkage name, with the entry as
// the row's data), alone and shown by a tree view. The ratios are printed
// after the runs.
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "library/dialogs/SymbolLibrary.h"
#include "model/ZivMovie.h"
#include "platform/ListCtrl.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Times three fills of the same 5,000 rows: the program's own page, a bare Qt model, and that
// model with a tree view attached. The program window is built before the page's timing loop
// starts, so creating the clips stays out of the figures. The reporter then looks the mean times
// up by benchmark name, so the names registered in main and those asked for in PrintRatios must
// stay the same.
constexpr int kClips = 5000;
constexpr UINT kLibraryWindow = 33204;

// The program's window with 5,000 clips in the library and the library
// window open.
struct Program : qxbench::ProgramWindow
{
    Program()
    {
        // Without an open window neither the document nor the frame is touched; Page() then has to
        // cope with a null frame.
        if (!IsOpen())
            return;
        for (int i = 0; i < kClips; ++i) {
            auto* pClip = new CZivMovie;
            pClip->m_bMainMovie = 0;
            pClip->SetDocument(pDoc);
            pClip->AppendNewKeyFrame();
            pClip->m_Description.Format("Symbol %d", i + 1);
            pClip->m_LinkageName.Format("clip%d", i + 1);
            pDoc->AddLibMovieClip(pClip);
        }
        pFrame->SendMessage(WM_COMMAND, kLibraryWindow, 0);
        QCoreApplication::processEvents();
    }

    CSymbolLibraryPage* Page() const
    {
        // A null frame, a pointer of another window type or a missing sheet all end in a null
        // page, which the benchmark reports as an error.
        auto* pWindow = pFrame ? dynamic_cast<CSymbolLibrary*>(pFrame->m_pSymbolLibrary) : nullptr;
        CSymbolLibrarySheet* pSheet = pWindow ? pWindow->GetSheet() : nullptr;
        return pSheet ? &pSheet->m_movieClipsPage : nullptr;
    }
};

Program& TheProgram()
{
    return qxbench::TheProgramOf<Program>();
}

void BM_MovieClipsPage(benchmark::State& state)
{
    CSymbolLibraryPage* pPage = TheProgram().Page();
    if (!pPage || !pPage->GetList()) {
        state.SkipWithError("no library window");
        return;
    }
    for (auto _ : state) {
        pPage->FillList();
        // Events the fill has queued are handled inside the timed loop, so their cost counts too.
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = pPage->GetList()->GetItemCount();
    // Checked after the loop, so that a short list is not taken for a fast one.
    if (pPage->GetList()->GetItemCount() != kClips)
        state.SkipWithError("the page does not list every clip");
}

void FillStandardModel(QStandardItemModel& model)
{
    // Clearing drops the columns along with the rows, hence the column count set again; without it
    // a second run would hold 10,000 rows.
    model.clear();
    model.setColumnCount(3);
    for (int i = 0; i < kClips; ++i) {
        QList<QStandardItem*> row;
        auto* pName = new QStandardItem(QStringLiteral("Symbol %1").arg(i + 1));
        pName->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(i)), Qt::UserRole);
        row << pName << new QStandardItem(QStringLiteral("0")) << new QStandardItem(QStringLiteral("clip%1").arg(i + 1));
        model.appendRow(row);
    }
    // Orders by text, not by number: "Symbol 10" comes before "Symbol 2".
    model.sort(0);
}

void BM_StandardModel(benchmark::State& state, bool bView)
{
    QStandardItemModel model;
    // Declared after the model, so the view is destroyed first.
    std::unique_ptr<QTreeView> pView;
    if (bView) {
        pView = std::make_unique<QTreeView>();
        pView->setModel(&model);
        pView->resize(400, 300);
        pView->show();
    }
    for (auto _ : state) {
        FillStandardModel(model);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = model.rowCount();
}

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double page = Time("MovieClipsPage"), plain = Time("QStandardItemModel");
        const double view = Time("QStandardItemModel/view");
        std::printf("\n(real time in ms, lower is better)\n");
        // Skips a ratio when either time is not positive, which also avoids dividing by zero.
        // Times of 30 and 20 ms print 1.50.
        if (page > 0 && plain > 0)
            std::printf("  Movie Clips page / QStandardItemModel: %.2f\n", page / plain);
        if (page > 0 && view > 0)
            std::printf("  Movie Clips page / QStandardItemModel in a view: %.2f\n", page / view);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qxbench::DefaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("MovieClipsPage", BM_MovieClipsPage)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("QStandardItemModel", BM_StandardModel, false)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("QStandardItemModel/view", BM_StandardModel, true)->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
