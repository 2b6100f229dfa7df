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
// And the panel following the selection from one component to the next: a
// second key frame holds 20 components of the seventeen kinds, placed so
// that neighbours differ in kind; each run selects the next one alone, and
// the refresh replaces the dialog by the new kind's.
//
//   Panel/switch-component   one selection change and refresh, the new
//                            dialog built, shown and painted
//   Floor/component-rows     the same summary gathered from the objects and
//                            the same rows made with their values, in no
//                            window
//
// The ratios are printed after the runs.
#include "BenchProgram.h"
#include "BenchRuns.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ShapePropertyValues.h"
#include "panels/ComponentPropertiesDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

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
        AddComponentFrame();
        pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        pFrame->UpdateSelectionState();
        pFrame->SendMessage(WM_COMMAND, kObjectsProperties, 0);
        QCoreApplication::processEvents();
    }
    CPropertiesDlg* Panel() const { return pFrame ? dynamic_cast<CPropertiesDlg*>(pFrame->m_pPropertiesDlg) : nullptr; }

    // The second key frame: kComponents components, none selected.
    static constexpr int kComponentFrame = 1, kComponents = 20;
    template <class Kind, class ByFrame>
    void PlaceComponent(CKeyFrame* pKeyFrame, int nIndex)
    {
        auto* pComponent = new Kind;
        CString name;
        name.Format("C%d", nIndex + 1);
        pComponent->SetName(name);
        pComponent->SetComponentVersion(kComponentVersion9);
        pDoc->AddShapeParent(pComponent);
        auto* pShape = new ByFrame(pComponent);
        pShape->SetXTranslate(static_cast<float>(nIndex % 5) * 130.f);
        pShape->SetYTranslate(static_cast<float>(nIndex / 5) * 90.f);
        pShape->SetWidth(120.f);
        pShape->SetHeight(80.f);
        pKeyFrame->AddShape(pShape);
    }
    void AddComponentFrame()
    {
        pDoc->AppendNewKeyFrame();
        CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(kComponentFrame);
        if (!pKeyFrame)
            return;
        using Place = void (Program::*)(CKeyFrame*, int);
        const Place kinds[] = {
            &Program::PlaceComponent<CShapeScrollBar, CScrollBarByFrame>,
            &Program::PlaceComponent<CShapePushButton, CPushButtonByFrame>,
            &Program::PlaceComponent<CShapeCheckBox, CCheckBoxByFrame>,
            &Program::PlaceComponent<CShapeListBox, CListBoxByFrame>,
            &Program::PlaceComponent<CShapeComboBox, CComboBoxByFrame>,
            &Program::PlaceComponent<CShapeSlider, CSliderByFrame>,
            &Program::PlaceComponent<CShapeScrollPane, CScrollPaneByFrame>,
            &Program::PlaceComponent<CShapeSlideShow, CSlideShowByFrame>,
            &Program::PlaceComponent<CShapeMediaPlayer, CMediaPlayerByFrame>,
            &Program::PlaceComponent<CShapeColorPicker, CColorPickerByFrame>,
            &Program::PlaceComponent<CShapeDateChooser, CDateChooserByFrame>,
            &Program::PlaceComponent<CShapeKnob, CKnobByFrame>,
            &Program::PlaceComponent<CShapeRichTextEditor, CRichTextEditorByFrame>,
            &Program::PlaceComponent<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>,
            &Program::PlaceComponent<CShapeMenu, CMenuByFrame>,
            &Program::PlaceComponent<CShapeTree, CTreeByFrame>,
            &Program::PlaceComponent<CShapeWindow, CWindowByFrame>,
        };
        constexpr int nKinds = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
        for (int i = 0; i < kComponents; ++i)
            (this->*kinds[i % nKinds])(pKeyFrame, i);
    }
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

// The component frame made current, its objects unselected; the rectangles'
// frame current again when the scope ends.
class ComponentFrameScope
{
public:
    explicit ComponentFrameScope(Program& p) : m_p(p)
    {
        m_p.pFrame->SetCurrentKeyFrame(Program::kComponentFrame, 0, 0, 0, 0, 0, 0);
        QCoreApplication::processEvents();
    }
    ~ComponentFrameScope()
    {
        CKeyFrame* pKeyFrame = m_p.pDoc->GetKeyFrame(Program::kComponentFrame);
        for (int i = 0; pKeyFrame && i < pKeyFrame->GetShapeCount(); ++i)
            pKeyFrame->GetShape(i)->Deselect();
        m_p.pFrame->SetCurrentKeyFrame(0, 0, 0, 0, 0, 0, 0);
        m_p.pFrame->UpdateSelectionState();
        m_p.pFrame->RefreshPropertiesPanel();
        QCoreApplication::processEvents();
    }

private:
    Program& m_p;
};

// The component frame, or null (the run skipped) when it is missing.
CKeyFrame* ComponentFrame(Program& p, benchmark::State& state)
{
    CKeyFrame* pKeyFrame = p.pDoc->GetKeyFrame(Program::kComponentFrame);
    if (pKeyFrame && pKeyFrame->GetShapeCount() == Program::kComponents)
        return pKeyFrame;
    state.SkipWithError("no component frame");
    return nullptr;
}

// The selection summary with the one object of the key frame selected, as
// the objects and the final pass give it, without the window.
CSelectionSummary SummaryWithOnly(CKeyFrame* pKeyFrame, int nIndex, const QxSummaryContext& context)
{
    pKeyFrame->SelectOnly(pKeyFrame->GetShape(nIndex));
    CSelectionSummary summary;
    ShapePropertyValues merged;
    for (int j = 0; j < pKeyFrame->GetShapeCount(); ++j)
        pKeyFrame->GetShape(j)->FillPropertyValues(merged);
    QxFinishSelectionSummary(merged, TRUE, context, summary);
    return summary;
}

void BM_SwitchComponent(benchmark::State& state)
{
    Program& p = TheProgram();
    ComponentFrameScope scope(p);
    CKeyFrame* pKeyFrame = ComponentFrame(p, state);
    if (!pKeyFrame)
        return;
    int nNext = 0, nReplaced = 0;
    for (auto _ : state) {
        pKeyFrame->SelectOnly(pKeyFrame->GetShape(nNext));
        nNext = (nNext + 1) % Program::kComponents;
        // (A new dialog may take the old one's address: its kind tells.)
        const int nKindBefore = p.Panel() ? p.Panel()->GetSummaryKind() : -1;
        p.pFrame->UpdateSelectionState();
        p.pFrame->RefreshPropertiesPanel();
        QCoreApplication::processEvents();
        nReplaced += p.Panel() && p.Panel()->GetSummaryKind() != nKindBefore ? 1 : 0;
    }
    // Every switch goes to another kind: the panel must have followed.
    if (nReplaced < static_cast<int>(state.iterations()) - 1)
        state.SkipWithError("the panel did not follow the selection");
}

// The component dialogs' row tables, read without opening a window.
class ComponentRows : public CComponentPropertiesDlg
{
public:
    using CComponentPropertiesDlg::CComponentPropertiesDlg;
    using CComponentPropertiesDlg::GetRows;
    void TakeValues(const CPropertyValues& values) { m_Values = values; }
};

void BM_ComponentRowsFloor(benchmark::State& state)
{
    Program& p = TheProgram();
    ComponentFrameScope scope(p);
    CKeyFrame* pKeyFrame = ComponentFrame(p, state);
    if (!pKeyFrame)
        return;
    QxSummaryContext context;
    context.nSkillLevel = p.pApp->nSkillLevel;
    const unsigned nLevelBit = QxLevel::FromSkillLevel(context.nSkillLevel);
    // One table per component, of its kind.
    std::vector<std::unique_ptr<ComponentRows>> tables;
    for (int i = 0; i < Program::kComponents; ++i) {
        const CSelectionSummary summary = SummaryWithOnly(pKeyFrame, i, context);
        int nKind = 0;
        for (int k = 45; k <= 85 && !nKind; ++k)
            if (summary.m_nInt[k] && CComponentPropertiesDlg::IsComponentKind(k))
                nKind = k;
        if (!nKind) {
            state.SkipWithError("a component without its dialog kind");
            return;
        }
        tables.push_back(std::make_unique<ComponentRows>("", CPropertyValues(summary), FALSE, p.pFrame, nKind));
    }
    int nNext = 0;
    std::vector<std::unique_ptr<CPropertyItem>> items;
    for (auto _ : state) {
        const int nIndex = nNext;
        nNext = (nNext + 1) % Program::kComponents;
        const CPropertyValues values(SummaryWithOnly(pKeyFrame, nIndex, context));
        ComponentRows& table = *tables[static_cast<size_t>(nIndex)];
        table.TakeValues(values);
        const QxRowContext rowContext = {values, nLevelBit, FALSE, FALSE};
        items.clear();
        for (const QxDialogRow& row : table.GetRows()) {
            if (!(row.nLevels & nLevelBit))
                continue;
            const QxRowDef* pDef = QxFindRowDef(row.nRowId);
            if (!pDef)
                continue;
            const BOOL bShown = row.shown ? row.shown(rowContext) : TRUE;
            for (int nPage = 0; nPage < 4; ++nPage) {
                if (!(row.nPages & (1u << nPage)))
                    continue;
                auto pItem = std::make_unique<CPropertyItem>(*pDef, bShown, row.pszLabel, row.pszDescription);
                if (row.nInt >= 0)
                    pItem->SetChoiceIndex(values.Int(row.nInt));
                if (row.nText >= 0 && values.Text(row.nText) != "-1")
                    pItem->SetValue(values.Text(row.nText));
                items.push_back(std::move(pItem));
            }
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["rows/switch"] = static_cast<double>(items.size());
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
        const double rows = Time("Floor/component-rows");
        const double change = Time("Panel/switch-component");
        std::printf("  %-24s %.3f ms\n  %-24s %.3f ms", "component rows floor:", rows, "Panel/switch-component",
                    change);
        if (change > 0 && rows > 0)
            std::printf(", / floor: %.1f", change / rows);
        std::printf("\n");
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
    benchmark::RegisterBenchmark("Panel/switch-component", BM_SwitchComponent)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Floor/component-rows", BM_ComponentRowsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
    RatioReporter reporter;
    return qxbench::RunAndPrintRatios(argc, argv, reporter);
}
