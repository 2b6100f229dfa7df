// One refresh of the properties panel with 1,000 rectangles selected: the
// selection summary over every object, the reload of the open shape
// dialog's rows and the repaint of the panel; against a floor, one loop
// that reads the same values (fill, border colour and width, transparency,
// filled and closed, name) from the same objects.
//
//   Panel/refresh            CMainFrame::RefreshPropertiesPanel and the paint
//                            events, one value changed between runs
//   Panel/refresh-unchanged  the same without the change: the reload finds
//                            nothing new and the panel is not repainted
//   Panel/refresh-forced     unchanged values, the panel invalidated outright
//   Floor/read      the values read from the objects, nothing more
//
// The ratio is printed after the runs.
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "panels/PropertiesDlg.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kObjects = 1000;
constexpr UINT kObjectsProperties = 32952;

// The program's window with the key frame of rectangles, all selected, and
// the panel open on them.
struct Program : qxbench::ProgramWindow
{
    Program()
    {
        if (!IsOpen())
            return;
        pApp->nSkillLevel = QX_SKILL_ADVANCED;
        CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(0);
        for (int o = 0; o < kObjects; ++o) {
            CString name;
            name.Format("R%d", o + 1);
            auto* pDef = new NSidedShape(name, 1);
            pDoc->AddShapeParent(pDef);
            // Two fills, so that the summary has mixed colours to report.
            auto* pShape = new NSidedByFrame(pDef, o % 2 ? RGB(0, 0, 200) : RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [x, y] : {std::pair{0.f, 0.f}, {30.f, 0.f}, {30.f, 20.f}, {0.f, 20.f}})
                pShape->AddLineVertex(x, y, 0);
            pShape->SetXTranslate(static_cast<float>(o % 40) * 12.f);
            pShape->SetYTranslate(static_cast<float>(o / 40) * 12.f);
            pKeyFrame->AddShape(pShape);
            pShape->Select();
        }
        pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        pFrame->UpdateSelectionState();
        pFrame->SendMessage(WM_COMMAND, kObjectsProperties, 0);
        QCoreApplication::processEvents();
    }
    CPropertiesDlg* Panel() const { return pFrame ? dynamic_cast<CPropertiesDlg*>(pFrame->m_pPropertiesDlg) : nullptr; }
};

Program& TheProgram()
{
    return qxbench::TheProgramOf<Program>();
}

enum { kUnchanged, kChangeValue, kForceRepaint };

// Counts the paint events of the panel's window.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int& n) : m_n(n) {}
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_n;
        return QObject::eventFilter(pObject, pEvent);
    }

private:
    int& m_n;
};

void RunRefresh(benchmark::State& state, int nMode)
{
    Program& p = TheProgram();
    CPropertiesDlg* pDlg = p.Panel();
    if (!pDlg || pDlg->IsEmptyPropertiesDlg()) {
        state.SkipWithError("no shape dialog");
        return;
    }
    // A reload that changes nothing paints nothing; so that every refresh
    // measured repaints the panel, the first rectangle's border colour
    // flips between runs (the panel's border colour turns from one colour
    // to "mixed colors" and back), or the panel is invalidated outright.
    ShapeByFrame* pFirst = p.pDoc->GetKeyFrame(0)->GetShape(0);
    const COLORREF crBorder = pFirst->GetBorderColor();
    int nPaints = 0;
    PaintCounter counter(nPaints);
    if (QWidget* pWidget = pDlg->GetWidget())
        pWidget->installEventFilter(&counter);
    int nRun = 0;
    for (auto _ : state) {
        if (nMode == kChangeValue)
            pFirst->SetBorderColor(++nRun % 2 ? RGB(0, 200, 0) : crBorder);
        p.pFrame->RefreshPropertiesPanel();
        if (nMode == kForceRepaint)
            pDlg->Invalidate(TRUE);
        QCoreApplication::processEvents();
    }
    pFirst->SetBorderColor(crBorder);
    p.pFrame->RefreshPropertiesPanel();
    QCoreApplication::processEvents();
    state.counters["paints/run"] = static_cast<double>(nPaints) / static_cast<double>(state.iterations());
    if (p.Panel() != pDlg)
        state.SkipWithError("the dialog was replaced");
}

void BM_Floor(benchmark::State& state)
{
    Program& p = TheProgram();
    CKeyFrame* pKeyFrame = p.pDoc->GetKeyFrame(0);
    for (auto _ : state) {
        long long sum = 0;
        CString name;
        for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pKeyFrame->GetShape(i);
            if (!pShape->IsSelected())
                continue;
            sum += pShape->GetBodyColor() + pShape->GetBorderColor() + pShape->GetBorderThickness()
                   + pShape->GetBorderTransparency() + pShape->IsFilled() + pShape->IsClosed()
                   + static_cast<long long>(pShape->GetScaledBorderWidth() * 100.f);
            pShape->GetParentShape()->GetName(name);
            sum += name.GetLength();
        }
        benchmark::DoNotOptimize(sum);
    }
}

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double floor = Time("Floor/read");
        std::printf("\n(real time in ms, lower is better)\n  floor: %.3f ms\n", floor);
        for (const char* name : {"Panel/refresh", "Panel/refresh-unchanged", "Panel/refresh-forced"}) {
            const double refresh = Time(name);
            std::printf("  %-24s %.3f ms", name, refresh);
            if (refresh > 0 && floor > 0)
                std::printf(", / floor: %.1f", refresh / floor);
            std::printf("\n");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    qxbench::DefaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Panel/refresh", [](benchmark::State& s) { RunRefresh(s, kChangeValue); })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Panel/refresh-unchanged", [](benchmark::State& s) { RunRefresh(s, kUnchanged); })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Panel/refresh-forced", [](benchmark::State& s) { RunRefresh(s, kForceRepaint); })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Floor/read", BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
