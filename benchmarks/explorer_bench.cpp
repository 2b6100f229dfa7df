// Filling the Movie Overview of a movie of 100 scenes of 100 key frames of
// 20 objects each (200,000 objects), against a plain QStandardItemModel
// given the same rows (the document, the main movie, the scenes, the key
// frames, their "Objects" entries and the objects, each with its text, its
// picture and its data).
//
//   Overview/lazy        what opening or refreshing the overview costs: the
//                        branches that are closed (the other scenes, the
//                        objects of each frame) are filled when opened
//   Overview/full        every branch filled at once, as a search needs it
//   QStandardItemModel   the same rows as Overview/full, in a model alone
//   QStandardItemModel/view  the same, shown by a tree view
//
// Each full fill runs three times, so that every mean holds one fill into
// fresh memory and two into memory freed by the fill before; the ratios
// are printed after the runs.
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "app/AllObjectsDlg.h"
#include "app/MainFrame.h"
#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kScenes = 100, kFramesPerScene = 100, kObjectsPerFrame = 20;
// The runs of each full fill (the benchmark names carry the count).
constexpr int kFullFills = 3;

// The program's window with the big movie and the overview open.
struct Program : qxbench::ProgramWindow
{
    std::vector<NSidedShape*> definitions;

    Program()
    {
        if (!IsOpen())
            return;
        for (int o = 0; o < kObjectsPerFrame; ++o) {
            CString name;
            name.Format("Object%d", o + 1);
            auto* pDef = new NSidedShape(name, 1);
            pDoc->AddShapeParent(pDef);
            definitions.push_back(pDef);
        }
        while (pDoc->GetKeyFrameCount() < kScenes * kFramesPerScene)
            pDoc->AppendNewKeyFrame();
        pDoc->GetScene(0)->SetFrameCount(kFramesPerScene);
        for (int s = 1; s < kScenes; ++s) {
            CString name;
            name.Format("Scene %d", s + 1);
            auto* pScene = new CScene(name);
            pScene->SetFrameCount(kFramesPerScene);
            pDoc->AddScene(pScene);
        }
        for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f) {
            CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(f);
            for (int o = 0; o < kObjectsPerFrame; ++o) {
                auto* pShape = new NSidedByFrame(definitions[static_cast<size_t>(o)], RGB(0, 0, 200), 0,
                                                 RGB(0, 0, 0), 1);
                for (auto [x, y] : {std::pair{0.f, 0.f}, {30.f, 0.f}, {30.f, 30.f}})
                    pShape->AddLineVertex(x + o * 5.f, y, 0);
                pKeyFrame->AddShape(pShape);
            }
        }
        pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        pFrame->SendMessage(WM_COMMAND, MainFrameIds::kMovieOverview, 0);
    }

    CTreeList* Model() const { return pFrame ? pFrame->FindListWindow(MainFrameIds::kMovieOverview) : nullptr; }
    CAllObjectsDlg* Overview() const { return pFrame ? dynamic_cast<CAllObjectsDlg*>(pFrame->m_pAllObjectsDlg) : nullptr; }
};

Program& TheProgram()
{
    return qxbench::TheProgramOf<Program>();
}

void BM_Overview(benchmark::State& state, bool bLazy)
{
    Program& p = TheProgram();
    CAllObjectsDlg* pOverview = p.Overview();
    CTreeList* pModel = p.Model();
    if (!pOverview || !pModel) {
        state.SkipWithError("no overview");
        return;
    }
    pOverview->GetOverviewTree().SetLazyFill(bLazy ? TRUE : FALSE);
    for (auto _ : state) {
        pModel->Rebuild(1);
        QCoreApplication::processEvents();
    }
    state.counters["entries"] = static_cast<double>(pOverview->GetOverviewTree().GetCount());
    pOverview->GetOverviewTree().SetLazyFill(TRUE);
}

// The rows of the full overview, in a model of Qt's own.
void FillStandardModel(QStandardItemModel& model)
{
    model.clear();
    QStandardItem* pRoot = new QStandardItem(QStringLiteral("Untitled"));
    pRoot->setData(37, Qt::UserRole + 1);
    model.invisibleRootItem()->appendRow(pRoot);
    QStandardItem* pMain = new QStandardItem(QStringLiteral("Main movie"));
    pMain->setData(35, Qt::UserRole + 1);
    pRoot->appendRow(pMain);
    for (int s = 0; s < kScenes; ++s) {
        QStandardItem* pScene = new QStandardItem(QStringLiteral("Scene %1").arg(s + 1));
        pScene->setData(40, Qt::UserRole + 1);
        pScene->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(s)), Qt::UserRole);
        pMain->appendRow(pScene);
        for (int f = 0; f < kFramesPerScene; ++f) {
            QStandardItem* pFrame = new QStandardItem(QStringLiteral("Key frame %1").arg(f + 1));
            pFrame->setData(10, Qt::UserRole + 1);
            pFrame->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(f)), Qt::UserRole);
            pScene->appendRow(pFrame);
            QStandardItem* pObjects = new QStandardItem(QStringLiteral("Objects"));
            pObjects->setData(13, Qt::UserRole + 1);
            pFrame->appendRow(pObjects);
            for (int o = kObjectsPerFrame; o > 0; --o) {
                QStandardItem* pObject = new QStandardItem(QStringLiteral("Object%1").arg(o));
                pObject->setData(14, Qt::UserRole + 1);
                pObject->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(o)), Qt::UserRole);
                pObjects->appendRow(pObject);
            }
        }
    }
}

void BM_StandardModel(benchmark::State& state, bool bView)
{
    QStandardItemModel model;
    std::unique_ptr<QTreeView> pView;
    if (bView) {
        pView = std::make_unique<QTreeView>();
        pView->setModel(&model);
        pView->resize(300, 500);
        pView->show();
    }
    for (auto _ : state) {
        FillStandardModel(model);
        if (pView)
            pView->expand(model.index(0, 0));
        QCoreApplication::processEvents();
    }
    int nRows = 0;
    std::function<void(const QModelIndex&)> count = [&](const QModelIndex& parent) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            ++nRows;
            count(model.index(r, 0, parent));
        }
    };
    count(QModelIndex());
    state.counters["entries"] = nRows;
}

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const std::string runs = "/iterations:" + std::to_string(kFullFills);
        const double lazy = Time("Overview/lazy"), full = Time("Overview/full" + runs);
        const double plain = Time("QStandardItemModel" + runs), view = Time("QStandardItemModel/view" + runs);
        std::printf("\n(real time in ms, lower is better)\n");
        if (full > 0 && plain > 0)
            std::printf("  full fill, overview / QStandardItemModel: %.2f\n", full / plain);
        if (full > 0 && view > 0)
            std::printf("  full fill, overview / QStandardItemModel in a view: %.2f\n", full / view);
        if (lazy > 0 && plain > 0)
            std::printf("  lazy fill of the overview / QStandardItemModel with every row: %.4f\n", lazy / plain);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qxbench::DefaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Overview/lazy", BM_Overview, true)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Overview/full", BM_Overview, false)->Unit(benchmark::kMillisecond)->UseRealTime()
        ->Iterations(kFullFills);
    benchmark::RegisterBenchmark("QStandardItemModel", BM_StandardModel, false)->Unit(benchmark::kMillisecond)
        ->UseRealTime()->Iterations(kFullFills);
    benchmark::RegisterBenchmark("QStandardItemModel/view", BM_StandardModel, true)->Unit(benchmark::kMillisecond)
        ->UseRealTime()->Iterations(kFullFills);
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
