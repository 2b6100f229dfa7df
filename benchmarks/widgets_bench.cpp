// The cost of drawing jQuery Mobile widgets: a key frame of 200 widgets in
// 20 control groups (buttons, check boxes and radio buttons, each with its
// label) laid out and painted at 1920 x 1080 by the program's renderer; in
// the same run the same frames and texts drawn with QPainter (the floor:
// rounded frames and labels at the places the layout gave). The ratio
// renderer / QPainter is printed after the run; the aim is 2 or less, and a
// repaint under 16 ms.
#include "BenchExportRatio.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "view/DibSurface.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "view/Mask.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The groups stand in a grid of 5 columns, so 20 groups fill 4 rows. A 21st would start at y = 20
// + 4 * 265 = 1080, below the bottom edge of the page.
constexpr int kWidth = 1920, kHeight = 1080, kGroups = 20, kMembers = 10;
// Painting and GetBounds take the same origin and zoom, so the boxes measured for QPainter lie
// where the renderer drew.
const CPoint kOrigin(0, 0);
constexpr float kZoom = 1.0f;

// The frame belongs to the movie of doc and the widgets hang below it, so both are used only while
// doc lives; nothing here deletes them.
struct Page
{
    std::unique_ptr<CZivDoc> doc;
    CKeyFrame* frame = nullptr;
    std::vector<ShapeByFrame*> widgets;   // the members, in drawing order
};

Page MakePage()
{
    Page p;
    p.doc = qxbench::NewExportDocument();
    CZivDoc* doc = p.doc.get();
    doc->m_nMovieWidth = kWidth;
    doc->m_nMovieHeight = kHeight;
    CZivMovie* movie = doc->GetMainMovie();
    p.frame = movie->GetKeyFrame(0);
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    // These characters cover each label made below, "Option 1" to "Option 10".
    QxCreateGlyphs(doc, logFont, pFont, "Option 0123456789", 0);
    // Gives a definition its level and adds it to the document before the object shown in the
    // frame is built from it.
    auto define = [&](CShapeParent* pDef) {
        pDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDef);
        return pDef;
    };
    for (int g = 0; g < kGroups; ++g) {
        CString name;
        name.Format("contain%d", g + 1);
        auto* pGroup = new CJQueryContainerShapeGroup(define(new CShapeJQueryContainer(name)));
        // Group 7, for example, is in column 2 and row 1: x = 20 + 2 * 380 = 780, y = 20 + 265 =
        // 285.
        pGroup->SetXTranslate(static_cast<float>(20 + (g % 5) * 380));
        pGroup->SetYTranslate(static_cast<float>(20 + (g / 5) * 265));
        p.frame->AddShape(pGroup);
        for (int m = 0; m < kMembers; ++m) {
            CString label, id;
            label.Format("Option %d", m + 1);
            // The id joins group and member, as in "w3_9", and so is unique on the page, while the
            // labels repeat in each group.
            id.Format("w%d_%d", g, m);
            ShapeByFrame* pMember = nullptr;
            CShapeJQuery* pWidget = nullptr;
            // Ten members give 4 buttons (0, 3, 6, 9), 3 check boxes and 3 radio buttons a group:
            // 80, 60 and 60 in all.
            switch (m % 3) {
            case 0:
                pWidget = new CShapeJQueryButton(id, label, pFont, 18);
                pMember = new CJQueryButtonByFrame(define(pWidget));
                break;
            case 1:
                pWidget = new CShapeJQueryCheckBox(id, label, pFont, 18);
                pMember = new CJQueryCheckBoxByFrame(define(pWidget));
                break;
            default:
                pWidget = new CShapeJQueryRadioBox(id, label, pFont, 18);
                pMember = new CJQueryRadioBoxByFrame(define(pWidget));
                break;
            }
            pWidget->SetInContainer();
            // Members go into the group and not into the frame, and get no position here. The
            // separate list lets the QPainter run reach them without walking the groups.
            pGroup->AddMember(pMember);
            p.widgets.push_back(pMember);
        }
    }
    return p;
}

void BM_WidgetsRenderer(benchmark::State& state)
{
    Page page = MakePage();
    // Canvas and mask outlive the iterations, so their construction is not timed.
    CDibSurface canvas;
    CMask mask;
    const CRect client(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        page.frame->Paint(&canvas, &mask, client, nullptr, kOrigin, kZoom);
        benchmark::DoNotOptimize(canvas.GetBits());
        benchmark::ClobberMemory();
    }
    // Clears the program's current document before page destroys it on return.
    QxSetDocument(nullptr);
}

void BM_WidgetsQPainter(benchmark::State& state)
{
    Page page = MakePage();
    // The places the layout gives: one paint by the renderer first.
    {
        CDibSurface canvas;
        CMask mask;
        page.frame->Paint(&canvas, &mask, CRect(0, 0, kWidth, kHeight), nullptr, kOrigin, kZoom);
    }
    struct Item
    {
        QRect box;
        QString text;
    };
    // Boxes and converted texts are gathered ahead of the timed loop, which then holds drawing
    // alone.
    std::vector<Item> items;
    std::vector<QRect> groups;
    for (int i = 0; i < page.frame->GetShapeCount(); ++i) {
        CRect r;
        page.frame->GetShape(i)->GetBounds(r, kOrigin, kZoom, 1, 1, 1, 0, 0, 0, 0, 0);
        groups.emplace_back(r.left, r.top, r.Width(), r.Height());
    }
    for (ShapeByFrame* pWidget : page.widgets) {
        CRect r;
        pWidget->GetBounds(r, kOrigin, kZoom, 1, 1, 1, 0, 0, 0, 0, 0);
        CString text;
        pWidget->GetParentShape()->GetText(text);
        items.push_back({QRect(r.left, r.top, r.Width(), r.Height()), QString::fromUtf8(text.GetString())});
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QFont font("Arial");
    // The size equals the 18 given to the widgets, and the weight stands for the 600 of their
    // font.
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        painter.setPen(QColor(150, 150, 150));
        // A new painter has no brush, so the groups come out as outlines. Drawn after the items,
        // whose brush stays set, they would be filled and cover the widgets.
        for (const QRect& g : groups)
            painter.drawRect(g);
        for (const Item& item : items) {
            painter.setPen(QColor(204, 204, 204));
            painter.setBrush(QColor(246, 246, 246));
            painter.drawRoundedRect(item.box, 5, 5);
            // drawText takes its colour from the pen, which therefore changes twice for each item.
            painter.setPen(QColor(51, 51, 51));
            painter.drawText(item.box, Qt::AlignCenter, item.text);
        }
        // Ending the painter inside the loop counts its finishing work and completes the picture
        // before the bits are read.
        painter.end();
        benchmark::DoNotOptimize(image.bits());
        benchmark::ClobberMemory();
    }
    QxSetDocument(nullptr);
}

// UseRealTime measures by the wall clock and adds "/real_time" to the reported name; with no fixed
// iteration count, the library chooses one.
BENCHMARK(BM_WidgetsRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WidgetsQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The two names passed on must match the registered ones with their suffix, so a renamed function
// or a changed option above needs the same change here.
int main(int argc, char** argv)
{
    // The widget templates beside the program's sources.
    return qxbench::RunAndPrintExportRatio(argc, argv, QX_SOURCE_DIR "/resources/program",
                                           "widgets drawn by the renderer / by QPainter",
                                           "BM_WidgetsRenderer/real_time", "BM_WidgetsQPainter/real_time");
}
