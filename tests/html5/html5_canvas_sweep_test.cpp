// A sweep of small movies as a user makes them, each exported through the
// File menu for both page runtimes and shown in headless Chromium, against
// the canvas play's pictures of the same frames. Each case says which
// frames it compares and how far apart the pictures may be; every figure is
// printed, those that agree too.
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "effects/EasingEquations.h"
#include "effects/described/CodeTemplates.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPages.h"
#include "support/GradientFixture.h"
#include "support/GroupFixtures.h"
#include "support/Html5MenuExport.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PictureFixture.h"
#include "support/ProgramWindow.h"
#include "support/SuiteBrowser.h"
#include "support/SymbolFixtures.h"
#include "support/ToolButtons.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/ShapeOutlines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace html5_canvas_sweep
{
namespace fs = std::filesystem;

constexpr int kEaseInOutCubic = 6;

// The two page runtimes: how a page is sent to a frame, when it is ready
// to be played on the test's clock, which frame it says it shows, and how
// many frame intervals pass before its first frame shows.
struct Runtime
{
    const char* name;
    BOOL bOwn;
    const char* show;
    const char* ready;
    const char* frame;
    int lead;
};
const Runtime kRuntimes[] = {
    {"own", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);", "!!(window.Quillaxon && Quillaxon.stages.length)",
     "Quillaxon.stages[0].root.currentFrame", 0},
    {"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();",
     "typeof _m === 'object' && !!_m && !!_m.stage"
     " && (typeof _preloader === 'undefined' || !_preloader || !!_preloader._started)",
     "_m.position", 1},
};

class Html5CanvasSweep : public qxtest::PaletteWindowTest
{
public:
    using PaletteWindowTest::Doc;
    static constexpr int kWidth = 200, kHeight = 100;

    // The white stage; the runtime files the build stages.
    void Stage(BOOL bLoop)
    {
        const fs::path runtime = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
        ASSERT_TRUE(fs::exists(runtime / "Javascripts for HTML" / "CreateJS" / "easeljs.min.js"))
            << "the build stages the runtime files (run ./setup)";
        Doc()->m_strProjectFolder = (m_dir.path().toStdString() + "/project/").c_str();
        Doc()->m_strExportProgramFolder = runtime.string().c_str();
        Doc()->m_Loop = bLoop;
        if (Doc()->m_EasingEquations.empty())
            AddStandardEasingEquations(Doc()->m_EasingEquations);
        ASSERT_NO_FATAL_FAILURE(MakeWhiteStage(kWidth, kHeight, m_left, m_top));
    }

    // Key frames of the tween counts given (the last 0) in the first scene.
    void KeyFrames(const std::vector<int>& tweens)
    {
        for (size_t k = 1; k < tweens.size(); ++k)
            Doc()->AppendNewKeyFrame();
        for (size_t k = 0; k < tweens.size(); ++k)
            Doc()->GetKeyFrame(static_cast<int>(k))->SetTweenCountRaw(tweens[k]);
        Doc()->GetScene(0)->SetFrameCount(static_cast<int>(tweens.size()));
    }

    // A drawing of the outline (points round its own origin) at (x, y) of
    // the stage in key frame k.
    NSidedByFrame* Drawing(const char* name, COLORREF fill, const std::vector<std::pair<float, float>>& outline,
                           int k, float x, float y)
    {
        NSidedByFrame* pShape = Outline(name, fill, outline, x, y);
        Doc()->GetKeyFrame(k)->AddShape(pShape);
        return pShape;
    }

    // The same drawing in no key frame yet, with a border of the width and
    // colour given (none for 0) and filled or not.
    NSidedByFrame* Outline(const char* name, COLORREF fill, const std::vector<std::pair<float, float>>& outline,
                           float x, float y, int border = 0, COLORREF line = RGB(0, 0, 0), BOOL bFill = 1)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, fill, border, line, bFill);
        for (const auto& [px, py] : outline)
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        return pShape;
    }

    // The selected drawing of the first key frame put into a new movie clip
    // or button through the Objects menu: the instance in its place.
    ShapeByFrame* Converted(ShapeByFrame* pShape, UINT command)
    {
        Doc()->ResetFrames();
        pShape->Select();
        f->UpdateSelectionState();
        EXPECT_TRUE(qxtest::ChooseMenuEntry(f, command)) << command;
        CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (pFrame->GetShape(i)->IsClipLike())
                return pFrame->GetShape(i);
        return nullptr;
    }

    // The drawing (or symbol) made a symbol in its place.
    ShapeByFrame* Symbol(ShapeByFrame* pDrawing, int k)
    {
        pDrawing->Select();
        return qxtest::ConvertToSymbolInPlace(*Doc(), Doc()->GetKeyFrame(k), pDrawing);
    }

    // A w by h picture of one colour, its top left at (x, y) of the stage
    // in key frame k, its fill over its rectangle.
    ShapeByFrame* Picture(const char* name, QRgb colour, int w, int h, float x, float y, int k = 0)
    {
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / (std::string(name) + ".png");
        NSidedShape* pDef = qxtest::AddPictureDefinition(Doc()->GetMainMovie(), name, file, colour, w, h);
        if (!pDef)
            return nullptr;
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (const auto& [px, py] :
             {std::pair{0.0f, 0.0f}, {float(w), 0.0f}, {float(w), float(h)}, {0.0f, float(h)}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        pShape->SetBitmapTx(m_left + x);
        pShape->SetBitmapTy(m_top + y);
        Doc()->GetKeyFrame(k)->AddShape(pShape);
        return pShape;
    }

    // A copy of the placement in key frame k, moved to (x, y) of the stage
    // (the picture's fill with it), turned by degrees and grown by scale.
    ShapeByFrame* Again(ShapeByFrame* pFirst, int k, float x, float y, float degrees = 0, float scale = 1)
    {
        ShapeByFrame* pShape = pFirst->CloneFrame();
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        if (pFirst->GetParentShape()->GetShapeBitmap()) {
            pShape->SetBitmapTx(m_left + x);
            pShape->SetBitmapTy(m_top + y);
        }
        Turn(pShape, degrees, scale);
        // A key frame that holds the placement's definition already takes
        // no second copy: that copy is freed with the test.
        if (!Doc()->GetKeyFrame(k)->AddShape(pShape))
            m_refused.emplace_back(pShape);
        return pShape;
    }

    static void Turn(ShapeByFrame* pShape, float degrees, float scale)
    {
        const float a = degrees * 3.14159265f / 180;
        pShape->SetScaleX(scale * std::cos(a));
        pShape->SetScaleY(scale * std::cos(a));
        pShape->SetRotateSkew0(scale * std::sin(a));
        pShape->SetRotateSkew1(-scale * std::sin(a));
    }

    // A black bold text at (x, y) of the stage in each key frame, at the
    // transparencies given.
    void FadingText(const char* words, const std::vector<std::pair<float, int>>& placesAndTransparencies, float y)
    {
        CShapeText* pText = Words("text", words, 24, CShapeText::kAlignLeft);
        for (size_t k = 0; k < placesAndTransparencies.size(); ++k) {
            auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
            pPlaced->SetXTranslate(m_left + placesAndTransparencies[k].first);
            pPlaced->SetYTranslate(m_top + y);
            pPlaced->SetBodyTransparency(placesAndTransparencies[k].second);
            Doc()->GetKeyFrame(static_cast<int>(k))->AddShape(pPlaced);
        }
    }

    // A text of a DejaVu Sans face (bold for 700) of the size and alignment,
    // in no key frame yet.
    CShapeText* Words(const char* name, const char* words, int size, int alignment, int weight = 700)
    {
        auto* pFont = new CShapeFont("DejaVu Sans", weight, 0, 0, 0);
        Doc()->AddFont(pFont);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(Doc(), logFont, pFont, words, 0);
        auto* pText = new CShapeText(name, words, pFont, size, 0);
        pText->SetAlignment(alignment);
        pText->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pText);
        return pText;
    }

    // The SVG file imported through the palette's Import Vector Graphic.
    void ImportVector(const std::string& svg)
    {
        CFileDialog::SetResponder([svg](CFileDialog& d) {
            d.SetPathName(svg.c_str());
            return IDOK;
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportDrawer);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVectorGraphic);
        ASSERT_NE(pVector, nullptr) << "the drawer's Import Vector Graphic button";
        pVector->trigger();
        qxtest::PumpEvents();
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        f->UpdateSelectionState();
    }
    static constexpr UINT kImportVectorGraphic = 32978, kImportDrawer = 1461;

    // The movie exported through the File menu as folder/movie.html; empty
    // when no page was written.
    fs::path Export(const std::string& folder, BOOL bOwn)
    {
        const fs::path page = fs::path(m_dir.path().toStdString()) / folder / "movie.html";
        return qxtest::ExportHtml5PageThroughMenu(*m_w, page, bOwn) ? page : fs::path();
    }

    // The page's canvas at the frame the runtime was sent to, or a null
    // image with the driver's words in why. The page is taken once its
    // preloader has finished and every picture of its objects is in.
    QImage Shot(const fs::path& page, const Runtime& r, int frame, std::string& why)
    {
        char show[160];
        std::snprintf(show, sizeof show, r.show, frame);
        const std::string check =
            "new Promise(function (done) {"
            " function loading(o) {"
            "  if (!o) return false;"
            "  if (o.image && !o.image.complete) return true;"
            "  var parts = (o.children || []).map(function (c) { return c.object || c; });"
            "  return parts.concat([o.up, o.over, o.down]).some(loading); }"
            " var since = Date.now();"
            " (function wait() {"
            "  var root = window.Quillaxon && Quillaxon.stages.length ? Quillaxon.stages[0].root : window._m;"
            "  var busy = (window._preloader && _preloader.pending > 0) || (root && loading(root));"
            "  if (busy && Date.now() - since < 45000) { setTimeout(wait, 50); return; }"
            "  if (busy) { done('its pictures were still loading after 45 s'); return; }"
            "  " + std::string(show) +
            "  var box = document.querySelector('canvas').getBoundingClientRect();"
            "  done(Math.round(box.left) + ' ' + Math.round(box.top)); })(); })";
        const fs::path shot = page.parent_path() / ("frame" + std::to_string(frame) + ".png");
        why = Pages().Load(page, check, shot.string());
        // A page with errors, or whose check did not answer with the
        // canvas's place, gives no picture.
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(why)).object();
        const QStringList corner = report["answer"].toString().split(' ');
        bool bLeft = false, bTop = false;
        const int left = corner.value(0).toInt(&bLeft), top = corner.value(1).toInt(&bTop);
        const QImage screen(QString::fromStdString(shot.string()));
        if (!report.contains("errors") || !report["errors"].toArray().isEmpty() || corner.size() != 2 || !bLeft
            || !bTop || screen.isNull())
            return QImage();
        return screen.copy(left, top, kWidth, kHeight).convertToFormat(QImage::Format_RGB32);
    }

    // The page played from its start on the test's clock (PlayOnClock):
    // the canvas in the middle of each frame interval given (counted from
    // the first frame shown), and the frame the runtime said it showed
    // there. Empty, with the driver's report in why, when it did not play
    // or the page reported errors; a browser that went away is started
    // once more.
    std::vector<QImage> Played(const fs::path& page, const Runtime& r, const std::vector<int>& intervals,
                               std::vector<int>& shown, std::string& why)
    {
        const int rate = std::max(1, static_cast<int>(Doc()->m_nFrameRate));
        QStringList times;
        for (const int i : intervals)
            times << QString::number((2 * (i + r.lead) + 1) * 500 / rate);
        const QString report = QString("(function () { var box = document.querySelector('canvas')"
                                       ".getBoundingClientRect(); return [Math.round(box.left), Math.round(box.top), "
                                       "%1].join(' '); })()")
                                   .arg(r.frame);
        const QString prefix = QString::fromStdString((page.parent_path() / "played-").string());
        QJsonObject answer;
        for (int attempt = 0; attempt < 2 && !answer.contains("waited"); ++attempt) {
            why = Pages().PlayOnClock(page, r.ready, report.toStdString(),
                                      times.join(',').toStdString(), prefix.toStdString());
            answer = QJsonDocument::fromJson(QByteArray::fromStdString(why)).object();
            if (!answer.contains("waited") && attempt == 0)
                std::printf("no report from the browser playing %s (%s): played again\n", page.string().c_str(),
                            why.c_str());
        }
        shown.clear();
        const QJsonArray answers = answer["answers"].toArray();
        if (answer["waited"].toString() != "ready" || !answer["errors"].toArray().isEmpty()
            || answers.size() != static_cast<int>(intervals.size()))
            return {};
        std::vector<QImage> pictures;
        for (int i = 0; i < answers.size(); ++i) {
            const QStringList parts = answers[i].toString().split(' ');
            const QImage screen(prefix + QString::number(i) + ".png");
            if (parts.size() != 3 || screen.isNull())
                return {};
            shown.push_back(parts[2].toInt());
            pictures.push_back(screen.copy(parts[0].toInt(), parts[1].toInt(), kWidth, kHeight)
                                   .convertToFormat(QImage::Format_RGB32));
        }
        return pictures;
    }

    // The pictures with the box's pixels made alike (a text's, which the
    // browser draws with its own letters).
    static void Blank(QImage& a, const QImage& b, const QRect& box)
    {
        for (int y = std::max(0, box.top()); y <= std::min(a.height() - 1, box.bottom()); ++y)
            for (int x = std::max(0, box.left()); x <= std::min(a.width() - 1, box.right()); ++x)
                a.setPixel(x, y, b.pixel(x, y));
    }

    // The box of the pixels darker than dark in every channel; empty for
    // none.
    static QRect InkBox(const QImage& image, int dark = 100)
    {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::max({qRed(p), qGreen(p), qBlue(p)}) < dark)
                    ink |= QRect(x, y, 1, 1);
            }
        return ink;
    }

    // The darkest grey of the picture: how far a black text has faded in.
    static int Darkest(const QImage& image)
    {
        int low = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qRed(p) - qBlue(p)) < 8)
                    low = std::min(low, qRed(p));
            }
        return low;
    }

    // The motion scripts the program ships, read from the sources, until the
    // test ends.
    void UseShippedScripts()
    {
        CZivApp* pApp = QxGetZivApp();
        if (!m_bOwnScripts)
            m_savedProgramFolder = pApp->m_strProgramFolder;
        m_bOwnScripts = true;
        pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    }

    void TearDown() override
    {
        if (m_bOwnScripts)
            QxGetZivApp()->m_strProgramFolder = m_savedProgramFolder;
        // Before the document whose definitions they name closes.
        m_refused.clear();
        PaletteWindowTest::TearDown();
    }

    static bool CanPlay() { return qxtest::SuiteBrowser::CanPlay(); }
    static qxtest::ChromiumPages& Pages() { return qxtest::SuiteBrowser::Pages(); }
    static void TearDownTestSuite() { qxtest::SuiteBrowser::Stop(); }

    QTemporaryDir m_dir;
    float m_left = 0, m_top = 0;
    bool m_bOwnScripts = false;
    std::vector<std::unique_ptr<ShapeByFrame>> m_refused;
    CString m_savedProgramFolder;
};

// A case of the sweep: the movie its builder makes, the number of frames
// the canvas plays, the frames compared, and whether the program's own
// runtime can show it (it draws no vector shapes). With bText the text's
// box is left out of the pixel count and its grey and place are compared
// instead (the browser draws the letters itself); with lines, each line's
// box, the line compared by the edge it is aligned by.
// A line of a still text: the box of the stage it stands in and the
// alignment by whose edge it is compared.
struct TextLine
{
    QRect box;
    int alignment;
};
struct Case
{
    const char* name;
    void (*build)(Html5CanvasSweep&);
    int frames;
    std::vector<int> compared;
    bool bOwn;
    bool bText;
    std::vector<TextLine> lines;   // when given, each line is compared by itself
    // When above 0, the most the mean difference of a frame's pictures may
    // be (a faint colour too small to count as far apart by share).
    double mean = 0;
    // Whether the program's own runtime's export names objects of the case
    // in its report as left out (it draws no clips or vector shapes).
    bool bReported = false;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Four key frames of tweens 6, 6, 6 and 0 (frames 0 to 21).
void FourKeyFrames(Html5CanvasSweep& t) { t.KeyFrames({6, 6, 6, 0}); }

// Smooth motion through four key frames, turning 0, 40, 80 and 40 degrees
// and growing 1, 1.4, 1 and 1.2 times: a 30 by 16 drawing about its centre
// (its first point off its origin) and a 16 by 12 picture.
void SmoothTurningDrawing(Html5CanvasSweep& t)
{
    FourKeyFrames(t);
    NSidedByFrame* pFirst = t.Drawing("zigzag", RGB(0, 0, 200), {{-15, -8}, {15, -8}, {15, 8}, {-15, 8}}, 0, 25, 30);
    const float places[][4] = {{75, 65, 40, 1.4f}, {125, 30, 80, 1.0f}, {170, 65, 40, 1.2f}};
    for (int k = 1; k < 4; ++k)
        t.Again(pFirst, k, places[k - 1][0], places[k - 1][1], places[k - 1][2], places[k - 1][3]);
    pFirst->GetParentShape()->SetSmoothMotion(1);
}

void SmoothTurningPicture(Html5CanvasSweep& t)
{
    FourKeyFrames(t);
    ShapeByFrame* pFirst = t.Picture("tile", qRgb(0, 150, 0), 16, 12, 15, 20);
    const float places[][4] = {{70, 60, 40, 1.4f}, {120, 20, 80, 1.0f}, {165, 60, 40, 1.2f}};
    for (int k = 1; k < 4; ++k)
        t.Again(pFirst, k, places[k - 1][0], places[k - 1][1], places[k - 1][2], places[k - 1][3]);
    pFirst->GetParentShape()->SetSmoothMotion(1);
}

// Smooth motion of a drawing whose outline tweens: a 20 px square whose
// first corner is drawn 8 px up and left in the second key frame and whose
// third is drawn out 14 px right and down there and 14 px left of its
// place in the third. The canvas moves each point on a curve of its own;
// the CreateJS-based page moved the shape on its first point's curve with
// the outline tweened straight, that point's change counted twice (3.2% of
// the stage far apart at frame 3, 1.3 to 1.5% at 10 and 17).
void SmoothOutlineTween(Html5CanvasSweep& t)
{
    FourKeyFrames(t);
    NSidedByFrame* pFirst = t.Drawing("kite", RGB(200, 0, 0), {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 0, 10, 10);
    const float places[][2] = {{60, 50}, {110, 10}, {160, 50}};
    const float first[][2] = {{-8, -8}, {0, 0}, {0, 0}};
    const float third[][2] = {{34, 34}, {6, 20}, {20, 20}};
    for (int k = 1; k < 4; ++k) {
        ShapeByFrame* pShape = t.Again(pFirst, k, places[k - 1][0], places[k - 1][1]);
        pShape->GetVertex(0)->SetX(first[k - 1][0]);
        pShape->GetVertex(0)->SetY(first[k - 1][1]);
        pShape->GetVertex(2)->SetX(third[k - 1][0]);
        pShape->GetVertex(2)->SetY(third[k - 1][1]);
    }
    pFirst->GetParentShape()->SetSmoothMotion(1);
}

// Smooth motion of a square that changes colour (red, green, blue, red)
// and transparency (0, 50%, 0, 80%) at its key frames: drawn, or made a
// symbol (which the canvas moves straight, and the program's own runtime
// shows too).
void SmoothColourAndFadeOf(Html5CanvasSweep& t, bool bSymbol)
{
    FourKeyFrames(t);
    ShapeByFrame* pFirst = t.Drawing("tinted", RGB(220, 0, 0), {{0, 0}, {24, 0}, {24, 24}, {0, 24}}, 0, 10, 10);
    if (bSymbol)
        pFirst = t.Symbol(pFirst, 0);
    ASSERT_NE(nullptr, pFirst);
    const COLORREF colours[] = {RGB(0, 180, 0), RGB(0, 0, 220), RGB(220, 0, 0)};
    const int clear[] = {128, 0, 204};
    const float places[][2] = {{60, 60}, {110, 10}, {160, 60}};
    for (int k = 1; k < 4; ++k) {
        ShapeByFrame* pShape = t.Again(pFirst, k, places[k - 1][0], places[k - 1][1]);
        pShape->SetBodyColor(colours[k - 1]);
        pShape->SetBodyTransparency(clear[k - 1]);
    }
    pFirst->GetParentShape()->SetSmoothMotion(1);
}
void SmoothColourAndFade(Html5CanvasSweep& t) { SmoothColourAndFadeOf(t, false); }
void SmoothColourAndFadeSymbol(Html5CanvasSweep& t) { SmoothColourAndFadeOf(t, true); }

// A symbol eased in and out (cubic) over 10 tweens as it turns 90 degrees,
// grows 1.5 times and moves 110 px right.
void EasedTurnedSymbol(Html5CanvasSweep& t)
{
    t.KeyFrames({10, 0});
    ShapeByFrame* pFirst =
        t.Symbol(t.Drawing("eased", RGB(200, 100, 0), {{0, 0}, {36, 0}, {36, 18}, {0, 18}}, 0, 20, 40), 0);
    ASSERT_NE(nullptr, pFirst);
    pFirst->SetEase(kEaseInOutCubic);
    t.Again(pFirst, 1, 130, 40, 90, 1.5f);
}

// A text that moves 100 px right and fades from opaque to 80% clear.
void MovingFadingText(Html5CanvasSweep& t)
{
    t.KeyFrames({8, 0});
    t.FadingText("Move", {{10, 0}, {110, 204}}, 30);
}

// A drawing whose linear gradient goes from red-to-blue to green-to-yellow
// over 8 tweens. The CreateJS-based page kept the first gradient to the
// end (the whole shape, 16% of the stage, far apart from frame 4 on).
void GradientTween(Html5CanvasSweep& t)
{
    t.KeyFrames({8, 0});
    NSidedByFrame* pFirst = t.Drawing("shaded", RGB(1, 1, 1), {{0, 0}, {80, 0}, {80, 40}, {0, 40}}, 0, 60, 30);
    pFirst->SetGradient(qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
    ShapeByFrame* pLast = t.Again(pFirst, 1, 60, 30);
    pLast->SetGradient(qxtest::NewLinearGradient({{RGB(0, 200, 0), 0.0, 0}, {RGB(255, 220, 0), 1.0, 0}}));
}

// Gradients of different band counts from key frame to key frame, on an
// 80 by 40 drawing. From a key frame whose gradient tweens to one of another
// band count the canvas shows only the bands the two share (the first
// ones), the key frame itself too, each blended by its index from one to
// the other, and at the next key frame that one's gradient; a tween of
// fewer than three frames (unless smooth) keeps the first key frame's bands
// in between, of the same count or not. The CreateJS-based page kept the
// first key frame's gradient up to the last (7 to 16% of the stage far
// apart from the middle frames on, 4.8% at a first key frame of three
// bands), and tweened a short tween's bands straight.
struct GradientBands
{
    std::vector<int> tweens;                               // of the key frames, the last 0
    std::vector<std::vector<qxtest::GradientStop>> bands;   // of each key frame
    bool bLinear;
    bool bSmooth;   // moving on a smooth curve, 40 px up and down
};

// count bands evenly from 0 to 1, every second one of the transparency,
// their colours taken from shift on.
std::vector<qxtest::GradientStop> Bands(int count, int transparency, int shift = 0)
{
    static const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 200, 0), RGB(255, 220, 0),
                                        RGB(120, 0, 160)};
    std::vector<qxtest::GradientStop> bands;
    for (int b = 0; b < count; ++b)
        bands.push_back(
            {kColours[(b + count + shift) % 5], static_cast<double>(b) / (count - 1), b % 2 ? transparency : 0});
    return bands;
}

const GradientBands kGradientBands[] = {
    {{8, 0}, {Bands(2, 0), Bands(3, 0)}, true, false},
    {{8, 0}, {Bands(3, 160), Bands(2, 160)}, true, false},
    {{8, 0}, {Bands(2, 0), Bands(5, 0)}, false, false},
    {{8, 0}, {Bands(2, 200), Bands(5, 120)}, true, false},
    {{2, 0}, {Bands(3, 160), Bands(2, 0)}, false, false},
    {{2, 0}, {Bands(2, 0), Bands(2, 0, 2)}, true, false},
    {{6, 6, 6, 0}, {Bands(2, 0), Bands(3, 160), Bands(5, 0), Bands(2, 200)}, false, true},
    {{6, 6, 6, 0}, {Bands(3, 0), Bands(2, 0), Bands(5, 120), Bands(3, 0)}, true, true},
};

template <int Index>
void GradientBandsTween(Html5CanvasSweep& t)
{
    const GradientBands& g = kGradientBands[Index];
    t.KeyFrames(g.tweens);
    NSidedByFrame* pFirst = nullptr;
    for (size_t k = 0; k < g.bands.size(); ++k) {
        const float x = g.bSmooth ? 10.0f + 35.0f * k : 60.0f, y = g.bSmooth && k % 2 ? 50.0f : 10.0f;
        ShapeByFrame* pShape =
            k == 0 ? (pFirst = t.Drawing("banded", RGB(1, 1, 1), {{0, 0}, {80, 0}, {80, 40}, {0, 40}}, 0, x, y))
                   : t.Again(pFirst, static_cast<int>(k), x, y);
        CGradient* pGradient = qxtest::NewLinearGradient({});
        pGradient->m_bLinear = g.bLinear ? 1 : 0;
        for (const qxtest::GradientStop& band : g.bands[k]) {
            auto* pBand = new CGradientBand;
            pBand->m_crColor = band.color;
            pBand->m_fPosition = band.position;
            pBand->m_nTransparency = band.transparency;
            pGradient->AddBand(pBand);
        }
        pShape->SetGradient(pGradient);
    }
    pFirst->GetParentShape()->SetSmoothMotion(g.bSmooth ? 1 : 0);
}

// Two scenes: in the first a symbol moves right over 6 tweens (frames 0
// to 7); in the second (frames 8 to 13) a picture moves down over 4.
void TwoScenes(Html5CanvasSweep& t)
{
    CZivDoc* doc = t.Doc();
    t.KeyFrames({6, 0});
    ShapeByFrame* pFirst =
        t.Symbol(t.Drawing("mover", RGB(160, 0, 160), {{0, 0}, {24, 0}, {24, 24}, {0, 24}}, 0, 10, 30), 0);
    ASSERT_NE(nullptr, pFirst);
    t.Again(pFirst, 1, 150, 30);
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(2)->SetTweenCountRaw(4);
    doc->GetKeyFrame(3)->SetTweenCountRaw(0);
    auto* pSecond = new CScene("second");
    pSecond->SetFrameCount(2);
    doc->AddScene(pSecond);
    ShapeByFrame* pPicture = t.Picture("drop", qRgb(0, 140, 0), 20, 20, 90, 5, 2);
    ASSERT_NE(nullptr, pPicture);
    t.Again(pPicture, 3, 90, 70);
}

constexpr UINT kConvertToClip = 33081, kConvertToButton = 33222;

// A w by h box's outline from its top left.
std::vector<std::pair<float, float>> Box(float w, float h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// Outlines without a fill: a rectangle and a triangle, 3 and 6 wide, the
// triangle turning 60 degrees as both move by whole pixels a frame (the
// canvas puts a tweened drawing on whole pixels, the page where the tween
// has it).
void StrokesAlone(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    NSidedByFrame* pBox = t.Outline("frame", RGB(255, 0, 0), Box(40, 30), 15, 20, 3, RGB(0, 140, 0), 0);
    NSidedByFrame* pThree =
        t.Outline("wedge", RGB(255, 0, 0), {{0, -18}, {16, 10}, {-16, 10}}, 120, 40, 6, RGB(120, 0, 160), 0);
    t.Doc()->GetKeyFrame(0)->AddShape(pBox);
    t.Doc()->GetKeyFrame(0)->AddShape(pThree);
    t.Again(pBox, 1, 57, 48);
    t.Again(pThree, 1, 162, 54, 60);
}

// A five-pointed star and a hexagon as the star and polygon tools draw
// them (40 px across), turned 72 degrees and grown 1.3 times over 6 tweens.
void StarAndPolygon(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    NewOutline star, hexagon;
    QxStarOutline(CPoint(-20, -20), CPoint(20, 20), 5, star);
    QxPolygonOutline(CPoint(-20, -20), CPoint(20, 20), 6, hexagon);
    const auto points = [](const NewOutline& o) {
        std::vector<std::pair<float, float>> p;
        for (const NewOutlineVertex& v : o)
            p.emplace_back(v.x, v.y);
        return p;
    };
    NSidedByFrame* pStar = t.Drawing("star", RGB(230, 180, 0), points(star), 0, 40, 50);
    NSidedByFrame* pHexagon =
        t.Outline("hexagon", RGB(0, 120, 220), points(hexagon), 140, 50, 2, RGB(0, 0, 0));
    t.Doc()->GetKeyFrame(0)->AddShape(pHexagon);
    t.Again(pStar, 1, 70, 50, 72, 1.3f);
    t.Again(pHexagon, 1, 150, 50, 72, 1.3f);
}

// An ellipse of the ellipse tool's eight curves (60 by 30) with a 3 px
// border, and a circle of 30 without one, growing 1.4 times and moving.
void Ellipses(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    for (const auto& [w, h, x, border] : {std::tuple{60, 30, 45.0f, 3}, {30, 30, 140.0f, 0}}) {
        NewOutline o;
        float ratio = 1;
        CPoint centre;
        ASSERT_TRUE(QxEllipseOutline(CRect(-w / 2, -h / 2, w / 2, h / 2), o, ratio, centre));
        NSidedByFrame* pShape =
            t.Outline(border ? "ellipse" : "circle", border ? RGB(0, 170, 90) : RGB(200, 0, 90), {}, x, 40, border,
                      RGB(0, 0, 120));
        for (const NewOutlineVertex& v : o)
            if (v.bCurve)
                pShape->AddCurveVertex(v.x, v.y, v.cx, v.cy, 0);
            else
                pShape->AddLineVertex(v.x, v.y, 0);
        pShape->ScaleYAbout(ratio, static_cast<float>(centre.y));
        t.Doc()->GetKeyFrame(0)->AddShape(pShape);
        t.Again(pShape, 1, x + 10, 55, 0, 1.4f);
    }
}

// A group of a red square and a blue bar that moves 100 px right and 30
// down over 6 tweens.
void MovingGroup(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    CShapeGroup* pGroup = qxtest::NewGroupOf(*t.Doc(), {t.Outline("gsquare", RGB(220, 0, 0), Box(20, 20), 10, 10),
                                                        t.Outline("gbar", RGB(0, 0, 220), Box(40, 10), 35, 15)});
    ASSERT_TRUE(t.Doc()->GetKeyFrame(0)->AddShape(pGroup));
    ShapeByFrame* pLast = pGroup->CloneFrame();
    pLast->SetXTranslate(pGroup->GetX() + 100);
    pLast->SetYTranslate(pGroup->GetY() + 30);
    ASSERT_TRUE(t.Doc()->GetKeyFrame(1)->AddShape(pLast));
}

// A movie clip (Convert to Movie Clip) of a symbol turned 30 degrees and
// grown 1.2 times in it (a 30 by 14 bar), the clip turned 60 degrees and
// grown 1.5 times over 8 tweens.
void NestedTurnedSymbols(Html5CanvasSweep& t)
{
    t.KeyFrames({8, 0});
    ShapeByFrame* pInner =
        t.Symbol(t.Drawing("bar", RGB(160, 60, 0), {{-15, -7}, {15, -7}, {15, 7}, {-15, 7}}, 0, 40, 50), 0);
    ASSERT_NE(nullptr, pInner);
    Html5CanvasSweep::Turn(pInner, 30, 1.2f);
    ShapeByFrame* pOuter = t.Converted(pInner, kConvertToClip);
    ASSERT_NE(nullptr, pOuter);
    t.Again(pOuter, 1, 150, 50, 60, 1.5f);
}

// A circle mask moving over a red and a blue rectangle.
void MaskOverShapes(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    NSidedByFrame* pRed = t.Drawing("under1", RGB(220, 0, 0), Box(80, 60), 0, 20, 20);
    NSidedByFrame* pBlue = t.Drawing("under2", RGB(0, 0, 220), Box(80, 60), 0, 100, 20);
    NewOutline o;
    float ratio = 1;
    CPoint centre;
    ASSERT_TRUE(QxEllipseOutline(CRect(-25, -25, 25, 25), o, ratio, centre));
    NSidedByFrame* pMask = t.Outline("hole", RGB(0, 0, 0), {}, 40, 50);
    for (const NewOutlineVertex& v : o)
        pMask->AddCurveVertex(v.x, v.y, v.cx, v.cy, 0);
    t.Doc()->GetKeyFrame(0)->AddShape(pMask);
    pMask->GetParentShape()->SetIsMask(1);
    pMask->GetParentShape()->SetMaskDepth(2);
    for (ShapeByFrame* p : {static_cast<ShapeByFrame*>(pRed), static_cast<ShapeByFrame*>(pBlue)})
        t.Again(p, 1, p->GetX() - t.m_left, p->GetY() - t.m_top);
    t.Again(pMask, 1, 160, 50);
}

// A picture filling a trapezoid it is larger than (the fill cut by the
// outline), moved over 6 tweens.
void PictureFill(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    ShapeByFrame* pFirst = t.Picture("wall", qRgb(0, 90, 200), 50, 40, 20, 20);
    ASSERT_NE(nullptr, pFirst);
    pFirst->GetVertex(0)->SetX(15);
    pFirst->GetVertex(3)->SetY(25);
    t.Again(pFirst, 1, 120, 40);
}

// Texts of one line that a motion script moves (the shipped "Wave", its
// letters bobbing by a pixel), one on the stage and one in a button's
// states, the script given to the button's text: their letters start where
// the canvas starts them. The program's own page placed the button's text
// by its ink's left, the browser then adding the first letter's side
// bearing once more (the 30-point "Bow" 2 px right of the canvas); the
// CreateJS-based page left it at the button's centre (28 px right).
void WavingTexts(Html5CanvasSweep& t)
{
    t.KeyFrames({0});
    t.UseShippedScripts();
    const auto wave = [](CShapeParent* pText) {
        auto* pEffect = new CMotionScriptHtml5TextParameters("Wave");
        pEffect->AddValue("#height", "1");
        pEffect->AddValue("#speed", "0.1");
        pText->AddMotionScript(pEffect);
    };
    for (const float x : {10.0f, 110.0f}) {
        CShapeText* pText = t.Words(x < 100 ? "alone" : "pressed", "Bow", 30, CShapeText::kAlignLeft, 400);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(t.m_left + x);
        pPlaced->SetYTranslate(t.m_top + 50);
        t.Doc()->GetKeyFrame(0)->AddShape(pPlaced);
        if (x < 100) {
            wave(pText);
            continue;
        }
        ShapeByFrame* pButton = t.Converted(pPlaced, kConvertToButton);
        ASSERT_TRUE(pButton && pButton->GetParentShape()->GetClipMovie());
        CZivMovie* pStates = pButton->GetParentShape()->GetClipMovie();
        for (int k = 0; k < pStates->GetKeyFrameCount(); ++k)
            for (int i = 0; i < pStates->GetKeyFrame(k)->GetShapeCount(); ++i)
                if (ShapeByFrame* pState = pStates->GetKeyFrame(k)->GetShape(i);
                    pState && pState->IsText() && pState->GetParentShape()->GetMotionScriptCount() == 0)
                    wave(pState->GetParentShape());
    }
}

// Key frames whose objects do not match (no tween): a square held over the
// 3 tweens of the first key frame, then a bar over those of the second,
// then the square again elsewhere.
void HeldKeyFrames(Html5CanvasSweep& t)
{
    t.KeyFrames({3, 3, 0});
    NSidedByFrame* pSquare = t.Drawing("held", RGB(0, 120, 0), Box(30, 30), 0, 20, 20);
    t.Drawing("other", RGB(200, 0, 120), Box(60, 14), 1, 80, 60);
    t.Again(pSquare, 2, 150, 40);
}

// Texts as Add Text makes them: two lines centred at 18 points, a line
// right-aligned at 12 and one left-aligned at 30 of the book face. The
// program's own page placed a text of one line by its ink's left, the
// browser then adding the first letter's side bearing once more ("Big" 2 px
// right of the canvas).
void AlignedTexts(Html5CanvasSweep& t)
{
    t.KeyFrames({0});
    const struct
    {
        const char* name;
        const char* words;
        int size, alignment, weight;
        float x, y;
    } texts[] = {{"centred", "Two\r\nlonger lines", 18, CShapeText::kAlignCenter, 700, 10, 20},
                 {"right", "Right side", 12, CShapeText::kAlignRight, 700, 120, 12},
                 {"big", "Big", 30, CShapeText::kAlignLeft, 400, 120, 55}};
    for (const auto& w : texts) {
        auto* pPlaced =
            new CTextByFrame(t.Words(w.name, w.words, w.size, w.alignment, w.weight), RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(t.m_left + w.x);
        pPlaced->SetYTranslate(t.m_top + w.y);
        t.Doc()->GetKeyFrame(0)->AddShape(pPlaced);
    }
}

// The colours and transparencies of a recoloured instance's three key
// frames: opaque red, half see-through blue, a fifth see-through green.
constexpr COLORREF kTints[3] = {RGB(220, 0, 0), RGB(0, 0, 220), RGB(0, 160, 0)};
constexpr int kFades[3] = {0, 128, 51}, kHalf[3] = {128, 128, 128};

// Three key frames of 6, 6 and 0 tweens (frames 0 to 12), the object of
// the first in each, moved right by dx a key frame, its instance taking
// the colour and the transparency of the key frame.
void RecolouredInEveryKeyFrame(Html5CanvasSweep& t, ShapeByFrame* pFirst, float dx, const COLORREF (&colours)[3],
                               const int (&transparencies)[3])
{
    ASSERT_NE(nullptr, pFirst);
    ShapeByFrame* placed[3] = {pFirst, nullptr, nullptr};
    for (int k = 1; k < 3; ++k)
        placed[k] = t.Again(pFirst, k, pFirst->GetX() - t.m_left + dx * k, pFirst->GetY() - t.m_top);
    for (int k = 0; k < 3; ++k) {
        placed[k]->SetBodyColor(colours[k]);
        placed[k]->SetBodyTransparency(transparencies[k]);
    }
}

// A movie clip (Convert to Movie Clip) of a red 40 px symbol see-through by
// inner, its instance coloured and faded by the key frame: the canvas fades
// the clip by its instance's transparency and keeps the clip's own colours.
template <int Inner, const int (&Transparencies)[3]>
void FadedClip(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 6, 0});
    ShapeByFrame* pSymbol = t.Symbol(t.Drawing("inner", RGB(220, 0, 0), Box(40, 40), 0, 20, 30), 0);
    ASSERT_NE(nullptr, pSymbol);
    pSymbol->SetBodyTransparency(Inner);
    RecolouredInEveryKeyFrame(t, t.Converted(pSymbol, kConvertToClip), 60, kTints, Transparencies);
}

// A symbol of a red 40 px drawing with a black border of the width (filled
// with a gradient with bShaded), its instance coloured and faded by the key
// frame: the canvas keeps the border black and opaque, and a gradient its
// own colours. With masked, a still mask across the middle of its way
// masks it. The own runtime's page faded the border with the fill (3.2%
// of the stage far apart), and tweened the instance's colour into the
// place of a gradient's kind, which then drew round (3.8 to 6.1%).
template <int Border, bool bShaded, bool bMasked>
void RecolouredBorder(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 6, 0});
    NSidedByFrame* pDrawn = t.Outline("edged", RGB(220, 0, 0), Box(40, 40), 20, 30, Border, RGB(0, 0, 0));
    if (bShaded)
        pDrawn->SetGradient(qxtest::NewLinearGradient(
            {{RGB(255, 0, 0), 0.0, 0}, {RGB(255, 220, 0), 0.4, 0}, {RGB(0, 0, 255), 1.0, 0}}));
    t.Doc()->GetKeyFrame(0)->AddShape(pDrawn);
    RecolouredInEveryKeyFrame(t, t.Symbol(pDrawn, 0), 60, kTints, kFades);
    if (!bMasked)
        return;
    NSidedByFrame* pMask = t.Drawing("band", RGB(0, 0, 0), Box(160, 24), 0, 20, 38);
    pMask->GetParentShape()->SetIsMask(1);
    pMask->GetParentShape()->SetMaskDepth(1);
    for (int k = 1; k < 3; ++k)
        t.Again(pMask, k, 20, 38);
}

// Symbols of a 20 px drawing with a border of 1 to 5 pixels, turned a
// quarter at the first key frame and a half at the second: the canvas draws
// an odd border half a pixel right of and below its outline on the stage's
// pixels, whichever way the symbol is turned. The page put the half pixel
// along the symbol's own axes, a turned border a pixel off its side (1.2%
// of the stage far apart at the quarter turn, 2.3% at the half).
void TurnedOddBorders(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    for (int width = 1; width <= 5; ++width) {
        NSidedByFrame* pDrawn =
            t.Outline("edged", RGB(220, 120, 0), Box(20, 20), 30.0f + 38.0f * (width - 1), 30, width, RGB(0, 0, 0));
        t.Doc()->GetKeyFrame(0)->AddShape(pDrawn);
        ShapeByFrame* pSymbol = t.Symbol(pDrawn, 0);
        ASSERT_NE(nullptr, pSymbol);
        Html5CanvasSweep::Turn(pSymbol, 90, 1);
        t.Again(pSymbol, 1, pSymbol->GetX() - t.m_left, 70, 180);
    }
}

// An SVG drawing of a red and a blue rectangle clipped by a frame round a
// hole (its two contours turning the same way, cut by the even-odd rule)
// and of a green one clipped by two overlapping discs, imported through
// the tool palette.
void ImportedClipPaths(Html5CanvasSweep& t)
{
    t.KeyFrames({0});
    const std::string svg = t.m_dir.path().toStdString() + "/clips.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                          "<defs><clipPath id='frame'><path clip-rule='evenodd'"
                          " d='M10 10 H110 V90 H10 Z M35 30 H85 V70 H35 Z'/></clipPath>"
                          "<clipPath id='discs'><circle cx='140' cy='50' r='25'/><circle cx='165' cy='50'"
                          " r='25'/></clipPath></defs>"
                          "<g clip-path='url(#frame)'><rect x='0' y='0' width='60' height='100' fill='#dd0000'/>"
                          "<rect x='60' y='0' width='60' height='100' fill='#0000dd'/></g>"
                          "<rect x='110' y='0' width='90' height='100' fill='#00a000' clip-path='url(#discs)'/>"
                          "</svg>";
    ASSERT_NO_FATAL_FAILURE(t.ImportVector(svg));
}

// A shape tween: a square drawn as a kite in the next key frame, red with a
// black border of 1 turning blue with a green one of 5 (8 tweens). The
// CreateJS-based page kept the first border to the end (3.2% of the stage
// far apart at frame 8); the canvas takes its width in whole pixels.
void ShapeMorph(Html5CanvasSweep& t)
{
    t.KeyFrames({8, 0});
    NSidedByFrame* pSquare = t.Outline("kite", RGB(220, 0, 0), Box(40, 40), 20, 20, 1, RGB(0, 0, 0));
    t.Doc()->GetKeyFrame(0)->AddShape(pSquare);
    ShapeByFrame* pKite = t.Again(pSquare, 1, 30, 25);
    const float kite[][2] = {{20, -10}, {45, 20}, {20, 60}, {-5, 20}};
    for (int v = 0; v < 4; ++v) {
        pKite->GetVertex(v)->SetX(kite[v][0]);
        pKite->GetVertex(v)->SetY(kite[v][1]);
    }
    pKite->SetBodyColor(RGB(0, 0, 220));
    pKite->SetBorderColor(RGB(0, 150, 0));
    pKite->SetBorderThickness(5);
}

// A symbol and a drawing that move and turn over three key frames (6 and
// 6 tweens) on a motion path, a straight line or a curve (which the canvas
// plays as the tweens between the key frames too).
template <int Kind>
void OnMotionPath(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 6, 0});
    ShapeByFrame* pSymbol =
        t.Symbol(t.Drawing("guided", RGB(0, 120, 200), Box(24, 24), 0, 10, 10), 0);
    ASSERT_NE(nullptr, pSymbol);
    NSidedByFrame* pDrawn = t.Drawing("led", RGB(200, 60, 0), Box(20, 20), 0, 10, 60);
    for (ShapeByFrame* p : {pSymbol, static_cast<ShapeByFrame*>(pDrawn)}) {
        const float y = p->GetY() - t.m_top;
        t.Again(p, 1, 90, y + 20, 45);
        t.Again(p, 2, 170, y);
        p->GetParentShape()->SetMotionPath(Kind == 1 ? static_cast<CMotionPath*>(new CLinearMotionPath)
                                                     : static_cast<CMotionPath*>(new CQuadraticMotionPath));
    }
}

// Still texts of three faces and sizes, two of them turned (30 degrees and
// a quarter), each alone in its box.
void TurnedTexts(Html5CanvasSweep& t)
{
    t.KeyFrames({0});
    const struct
    {
        const char* name;
        const char* face;
        const char* words;
        int size, weight;
        float x, y, degrees;
    } texts[] = {{"serif", "DejaVu Serif", "Serif", 20, 400, 10, 10, 0},
                 {"mono", "DejaVu Sans Mono", "Mono", 14, 700, 10, 60, 30},
                 {"tall", "DejaVu Sans", "Up", 28, 400, 150, 20, 90}};
    for (const auto& w : texts) {
        auto* pFont = new CShapeFont(w.face, w.weight, 0, 0, 0);
        t.Doc()->AddFont(pFont);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(t.Doc(), logFont, pFont, w.words, 0);
        auto* pText = new CShapeText(w.name, w.words, pFont, w.size, 0);
        pText->AssignNextLevelIn(t.Doc()->GetMainMovie());
        t.Doc()->GetMainMovie()->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(t.m_left + w.x);
        pPlaced->SetYTranslate(t.m_top + w.y);
        if (w.degrees != 0)
            Html5CanvasSweep::Turn(pPlaced, w.degrees, 1);
        t.Doc()->GetKeyFrame(0)->AddShape(pPlaced);
    }
}

// Buttons (Convert to Button) of a green drawing with a border and of a
// picture, the first moving 100 px right over 6 tweens: the page shows
// their up states.
void ButtonUpStates(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    NSidedByFrame* pDrawn = t.Outline("pressme", RGB(0, 170, 0), Box(40, 24), 10, 20, 2, RGB(0, 0, 0));
    t.Doc()->GetKeyFrame(0)->AddShape(pDrawn);
    ShapeByFrame* pButton = t.Converted(pDrawn, kConvertToButton);
    ASSERT_NE(nullptr, pButton);
    t.Again(pButton, 1, pButton->GetX() - t.m_left + 100, pButton->GetY() - t.m_top);
    ShapeByFrame* pPicture = t.Picture("knob", qRgb(200, 0, 150), 30, 20, 80, 65);
    ASSERT_NE(nullptr, pPicture);
    ShapeByFrame* pPictureButton = t.Converted(pPicture, kConvertToButton);
    ASSERT_NE(nullptr, pPictureButton);
    t.Again(pPictureButton, 1, pPictureButton->GetX() - t.m_left, pPictureButton->GetY() - t.m_top);
}

// Pictures (not smooth) turned 45 degrees and grown 1.5 times, and turned
// back a quarter while shrinking to 0.6, over 6 tweens.
void GrownTurnedPictures(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 0});
    ShapeByFrame* pGrown = t.Picture("grown", qRgb(0, 150, 0), 30, 20, 20, 30);
    ShapeByFrame* pShrunk = t.Picture("shrunk", qRgb(0, 0, 200), 40, 30, 130, 30);
    ASSERT_TRUE(pGrown && pShrunk);
    t.Again(pGrown, 1, 60, 40, 45, 1.5f);
    t.Again(pShrunk, 1, 140, 40, -90, 0.6f);
}

// Three scenes: a symbol grows in the first (4 tweens, frames 0 to 5), the
// second holds a picture for two frames (6 and 7), in the third (frames 8
// to 13) the symbol turns as it moves down over 4 tweens.
void ThreeScenes(Html5CanvasSweep& t)
{
    CZivDoc* doc = t.Doc();
    t.KeyFrames({4, 0});
    ShapeByFrame* pFirst =
        t.Symbol(t.Drawing("actor", RGB(160, 0, 160), Box(24, 24), 0, 20, 30), 0);
    ASSERT_NE(nullptr, pFirst);
    t.Again(pFirst, 1, 20, 30, 0, 1.8f);
    for (int k = 0; k < 4; ++k)
        doc->AppendNewKeyFrame();
    const int tweens[] = {1, 0, 4, 0};
    for (int k = 0; k < 4; ++k)
        doc->GetKeyFrame(2 + k)->SetTweenCountRaw(tweens[k]);
    for (const char* name : {"middle", "last"}) {
        auto* pScene = new CScene(name);
        pScene->SetFrameCount(2);
        doc->AddScene(pScene);
    }
    ShapeByFrame* pPicture = t.Picture("still", qRgb(0, 140, 0), 20, 20, 90, 40, 2);
    ASSERT_NE(nullptr, pPicture);
    t.Again(pPicture, 3, 90, 40);
    t.Again(pFirst, 4, 120, 10);
    t.Again(pFirst, 5, 140, 60, 90, 1.2f);
}

// Key frames eased by the ease given, two symbols through three key frames
// (6 and 6 tweens), the second leg plain: both move, the first turns and
// grows, the second changes its colour. The CreateJS-based page tweened an
// ease it has no easing of (the overshooting ease out) straight (2.9 to
// 4.1% of the stage far apart).
template <int Ease>
void EasedKeyFrames(Html5CanvasSweep& t)
{
    t.KeyFrames({6, 6, 0});
    ShapeByFrame* pSymbol = t.Symbol(t.Drawing("eased", RGB(0, 120, 200), Box(30, 16), 0, 10, 15), 0);
    ShapeByFrame* pDrawn = t.Symbol(t.Drawing("easedtint", RGB(200, 0, 0), Box(20, 20), 0, 10, 65), 0);
    ASSERT_TRUE(pSymbol && pDrawn);
    pSymbol->SetEase(Ease);
    pDrawn->SetEase(Ease);
    t.Again(pSymbol, 1, 90, 30, 60, 1.3f)->SetEase(0);
    t.Again(pSymbol, 2, 160, 15);
    ShapeByFrame* pMiddle = t.Again(pDrawn, 1, 90, 60);
    pMiddle->SetBodyColor(RGB(0, 0, 220));
    pMiddle->SetEase(0);
    t.Again(pDrawn, 2, 160, 65);
}

const Case kCases[] = {
    {"smooth-turning-drawing", SmoothTurningDrawing, 22, {0, 3, 7, 10, 14, 17, 21}, false, false},
    {"smooth-turning-picture", SmoothTurningPicture, 22, {0, 3, 7, 10, 14, 17, 21}, true, false},
    {"smooth-outline-tween", SmoothOutlineTween, 22, {0, 3, 7, 10, 14, 17, 21}, false, false},
    {"smooth-colour-fade", SmoothColourAndFade, 22, {0, 3, 7, 10, 14, 17, 21}, false, false},
    {"smooth-colour-fade-symbol", SmoothColourAndFadeSymbol, 22, {0, 3, 7, 10, 14, 17, 21}, true, false},
    {"eased-turned-symbol", EasedTurnedSymbol, 11, {0, 2, 5, 8, 10}, true, false},
    {"moving-fading-text", MovingFadingText, 9, {0, 2, 4, 6, 8}, true, true},
    {"gradient-tween", GradientTween, 9, {0, 2, 4, 6, 8}, false, false},
    {"aligned-texts",
     AlignedTexts,
     1,
     {0},
     true,
     false,
     {{QRect(0, 0, 115, 19), CShapeText::kAlignCenter},
      {QRect(0, 21, 115, 22), CShapeText::kAlignCenter},
      {QRect(115, 0, 85, 15), CShapeText::kAlignLeft},   // alone on its line: by its left
      {QRect(115, 25, 85, 40), CShapeText::kAlignLeft}}},
    {"two-scenes", TwoScenes, 14, {0, 4, 7, 8, 10, 13}, true, false},
    {"gradient-2-to-3-bands", GradientBandsTween<0>, 10, {0, 1, 4, 8, 9}, false, false},
    {"gradient-3-to-2-bands-clear", GradientBandsTween<1>, 10, {0, 1, 4, 8, 9}, false, false},
    {"radial-2-to-5-bands", GradientBandsTween<2>, 10, {0, 1, 4, 8, 9}, false, false},
    {"gradient-2-to-5-bands-clear", GradientBandsTween<3>, 10, {0, 1, 4, 8, 9}, false, false},
    {"radial-3-to-2-bands-short", GradientBandsTween<4>, 4, {0, 1, 2, 3}, false, false},
    {"gradient-short-tween", GradientBandsTween<5>, 4, {0, 1, 2, 3}, false, false},
    {"smooth-radial-bands-clear", GradientBandsTween<6>, 22, {0, 1, 3, 6, 7, 10, 13, 14, 17, 20, 21}, false, false},
    {"smooth-gradient-bands", GradientBandsTween<7>, 22, {0, 1, 3, 6, 7, 10, 13, 14, 17, 20, 21}, false, false},
};

// Kinds as a user draws them in the window, each shown right by the pages
// where no other test shows it (a suite of its own: the browser's time
// for each table stays well inside the suite's limit under load).
const Case kKinds[] = {
    {"strokes-alone", StrokesAlone, 7, {0, 3, 6}, false, false},
    {"star-and-polygon", StarAndPolygon, 7, {0, 3, 6}, false, false},
    {"ellipses", Ellipses, 7, {0, 3, 6}, false, false},
    {"moving-group", MovingGroup, 7, {0, 3, 6}, false, false},
    {"nested-turned-symbols", NestedTurnedSymbols, 9, {0, 4, 8}, false, false},
    {"mask-over-shapes", MaskOverShapes, 7, {0, 3, 6}, false, false},
    {"picture-fill", PictureFill, 7, {0, 3, 6}, false, false, {}, 0, true},
    {"held-key-frames", HeldKeyFrames, 8, {0, 2, 3, 4, 6, 7}, false, false},
    {"waving-texts",
     WavingTexts,
     1,
     {0},
     true,
     false,
     {{QRect(0, 0, 100, 100), CShapeText::kAlignLeft}, {QRect(100, 0, 100, 100), CShapeText::kAlignLeft}}},
};

// Looks the canvas was lately changed to paint, each shown so by the
// CreateJS-based page: a clip faded by its instance and keeping its own
// colours, also of a half see-through symbol (a quarter of its red shows:
// weighed by the mean difference, 0.2 at most where the page agrees, over
// 3 where it shows none), a symbol's border kept in its own colour while
// the fill is recoloured and faded (plain, shaded, masked), odd borders of
// turned symbols and clip paths of an imported drawing. The program's own
// runtime shows the symbols too; its report names the clips and the masks
// it leaves out.
const Case kLooks[] = {
    {"clip-fade", FadedClip<0, kFades>, 13, {0, 3, 6, 9, 12}, false, false, {}, 0, true},
    {"clip-half-in-half", FadedClip<128, kHalf>, 13, {0, 6, 12}, false, false, {}, 1.0, true},
    {"border-recoloured", RecolouredBorder<4, false, false>, 13, {0, 3, 6, 9, 12}, true, false},
    {"border-recoloured-shaded", RecolouredBorder<4, true, false>, 13, {0, 3, 6, 9, 12}, true, false},
    {"shaded-symbol-recoloured", RecolouredBorder<0, true, false>, 13, {0, 3, 6, 9, 12}, true, false},
    {"border-recoloured-masked", RecolouredBorder<8, false, true>, 13, {0, 3, 6, 9, 12}, false, false, {}, 0, true},
    {"odd-borders-turned", TurnedOddBorders, 8, {0, 7}, true, false},
    {"imported-clip-paths", ImportedClipPaths, 1, {0}, false, false, {}, 0, true},
};

// What a user animates besides: a shape tween of outline, colour and
// border, motion paths, still texts of several faces turned, buttons' up
// states, pictures grown and turned, three scenes, and eased key frames
// (an ease in, an ease out that overshoots, and a bouncing one). The
// program's own runtime's export names the drawings and buttons it leaves
// out.
const Case kMotions[] = {
    {"shape-morph", ShapeMorph, 9, {0, 2, 4, 6, 8}, false, false, {}, 0, true},
    {"linear-motion-path", OnMotionPath<1>, 13, {0, 3, 6, 9, 12}, false, false, {}, 0, true},
    {"curved-motion-path", OnMotionPath<2>, 13, {0, 3, 6, 9, 12}, false, false, {}, 0, true},
    {"turned-texts",
     TurnedTexts,
     1,
     {0},
     true,
     false,
     {{QRect(0, 0, 100, 45), CShapeText::kAlignLeft},
      {QRect(0, 45, 100, 55), CShapeText::kAlignLeft},
      {QRect(120, 0, 80, 100), CShapeText::kAlignLeft}}},
    {"button-up-states", ButtonUpStates, 7, {0, 3, 6}, false, false, {}, 0, true},
    {"grown-turned-pictures", GrownTurnedPictures, 7, {0, 2, 4, 6}, true, false},
    {"three-scenes", ThreeScenes, 14, {0, 3, 5, 6, 7, 8, 10, 13}, true, false},
    {"eased-in", EasedKeyFrames<1>, 13, {0, 2, 4, 6, 9, 12}, true, false},
    {"eased-out-back", EasedKeyFrames<26>, 13, {0, 2, 4, 6, 9, 12}, true, false},
    {"eased-out-bounce", EasedKeyFrames<29>, 13, {0, 2, 4, 6, 9, 12}, true, false},
};

// Each case's chosen frames on each page that can show it, sent to the
// frame, against the canvas play's picture of it: under 1% of the stage
// far apart (0 to 0.5% measured: the turned edges antialias apart, and the
// own page places in whole pixels).
class Html5CanvasSweepCase : public Html5CanvasSweep, public ::testing::WithParamInterface<Case>
{
public:
    void ExpectChosenFramesMatchTheCanvas();
};
class Html5CanvasSweepKind : public Html5CanvasSweepCase
{
};
class Html5CanvasSweepLook : public Html5CanvasSweepCase
{
};
class Html5CanvasSweepMotion : public Html5CanvasSweepCase
{
};

TEST_P(Html5CanvasSweepCase, ChosenFramesOnBothPagesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectChosenFramesMatchTheCanvas();
}

TEST_P(Html5CanvasSweepKind, ChosenFramesOnBothPagesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectChosenFramesMatchTheCanvas();
}

TEST_P(Html5CanvasSweepLook, ChosenFramesOnBothPagesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectChosenFramesMatchTheCanvas();
}

TEST_P(Html5CanvasSweepMotion, ChosenFramesOnBothPagesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectChosenFramesMatchTheCanvas();
}

void Html5CanvasSweepCase::ExpectChosenFramesMatchTheCanvas()
{
    {
        const Case& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(Stage(FALSE));
        ASSERT_NO_FATAL_FAILURE(c.build(*this));
        const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/" + c.name + "-", c.frames);
        ASSERT_FALSE(canvas.back().isNull()) << "the canvas played every frame";
        for (const Runtime& r : kRuntimes) {
            SCOPED_TRACE(r.name);
            if (r.bOwn && !c.bOwn) {
                std::printf("%s, %s runtime: not compared (it draws no vector shapes)\n", c.name, r.name);
                if (!c.bReported)
                    continue;
                // The export's report says what the page leaves out.
                ASSERT_FALSE(Export(std::string(c.name) + "-" + r.name, r.bOwn).empty());
                const std::string report = qxtest::Messages().Texts();
                EXPECT_NE(std::string::npos, report.find("The program's own page runtime")) << report;
                continue;
            }
            const fs::path page = Export(std::string(c.name) + "-" + r.name, r.bOwn);
            ASSERT_FALSE(page.empty());
            for (const int frame : c.compared) {
                SCOPED_TRACE(frame);
                std::string why;
                QImage shown = Shot(page, r, frame, why);
                ASSERT_FALSE(shown.isNull()) << why;
                QImage painted = canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32);
                if (c.bText) {
                    const QRect canvasInk = InkBox(painted, 230), pageInk = InkBox(shown, 230);
                    const int canvasGrey = Darkest(painted), pageGrey = Darkest(shown);
                    std::printf("%s, %s runtime, frame %d: text from x %d on the page, %d on the canvas; darkest "
                                "grey %d on the page, %d on the canvas\n",
                                c.name, r.name, frame, pageInk.left(), canvasInk.left(), pageGrey, canvasGrey);
                    EXPECT_LE(std::abs(pageInk.left() - canvasInk.left()), 2) << "where the text stands";
                    EXPECT_LE(std::abs(pageGrey - canvasGrey), 10) << "how far the text has faded";
                    const QRect box = (canvasInk | pageInk).adjusted(-4, -4, 4, 4);
                    Blank(shown, painted, box);
                }
                // The browser's letters are a few pixels narrower or wider
                // over a line than the canvas's: a line stands within a
                // pixel by its left or right edge, within 2 by its middle
                // (0 to 1.5 measured).
                for (const TextLine& line : c.lines) {
                    const QRect pageInk = InkBox(shown.copy(line.box)), canvasInk = InkBox(painted.copy(line.box));
                    ASSERT_FALSE(canvasInk.isEmpty()) << "the canvas shows a line in " << line.box.x() << ","
                                                      << line.box.y();
                    const auto edge = [&line](const QRect& ink) {
                        return line.alignment == CShapeText::kAlignRight    ? ink.right() + 1.0
                               : line.alignment == CShapeText::kAlignCenter ? (ink.left() + ink.right() + 1) / 2.0
                                                                            : ink.left() + 0.0;
                    };
                    std::printf("%s, %s runtime, frame %d: the line in %d,%d stands by %.1f on the page, %.1f on "
                                "the canvas\n",
                                c.name, r.name, frame, line.box.x(), line.box.y(), edge(pageInk), edge(canvasInk));
                    EXPECT_LE(std::abs(edge(pageInk) - edge(canvasInk)),
                              line.alignment == CShapeText::kAlignCenter ? 2.0 : 1.0)
                        << "the line in " << line.box.x() << "," << line.box.y();
                    Blank(shown, painted, line.box);
                }
                const double apart = qxtest::ShareFarApart(shown, painted);
                const double mean = qxtest::MeanDifference(shown, painted);
                std::printf("%s, %s runtime, frame %d: %.2f%% of the pixels far apart, mean difference %.3f\n",
                            c.name, r.name, frame, 100.0 * apart, mean);
                EXPECT_LT(apart, 0.01);
                if (c.mean > 0)
                    EXPECT_LE(mean, c.mean) << "the mean difference";

            }
        }
    }
}

// Loop Movie off and on, played on the test's clock past the last frame: a
// symbol moves right over 6 tweens (frames 0 to 7). Without the loop both
// pages stay at the last frame, as the canvas's Play Once does; with it they
// start over at frame 0 after the last.
class Html5CanvasSweepLoop : public Html5CanvasSweep, public ::testing::WithParamInterface<BOOL>
{
};

TEST_P(Html5CanvasSweepLoop, PlayedPastTheLastFrameStopsThereOrStartsOver)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    {
        const BOOL bLoop = GetParam();
        ASSERT_NO_FATAL_FAILURE(Stage(bLoop));
        KeyFrames({6, 0});
        ShapeByFrame* pFirst =
            Symbol(Drawing("mover", RGB(0, 100, 200), {{0, 0}, {24, 0}, {24, 24}, {0, 24}}, 0, 10, 30), 0);
        ASSERT_NE(nullptr, pFirst);
        Again(pFirst, 1, 150, 30);
        const std::string name = bLoop ? "loop" : "once";
        const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", 8);
        ASSERT_FALSE(canvas.back().isNull());
        const std::vector<int> intervals = {6, 7, 8, 10};
        const std::vector<int> expected = bLoop ? std::vector<int>{6, 7, 0, 2} : std::vector<int>{6, 7, 7, 7};
        for (const Runtime& r : kRuntimes) {
            SCOPED_TRACE(r.name);
            const fs::path page = Export(name + "-" + r.name, r.bOwn);
            ASSERT_FALSE(page.empty());
            std::string why;
            std::vector<int> shown;
            const std::vector<QImage> played = Played(page, r, intervals, shown, why);
            ASSERT_EQ(intervals.size(), played.size()) << why;
            for (size_t i = 0; i < intervals.size(); ++i) {
                const QImage& painted = canvas[static_cast<size_t>(expected[i])];
                const double apart = qxtest::ShareFarApart(played[i], painted);
                std::printf("%s, %s runtime, %d intervals in: frame %d shown (%d expected), %.2f%% of the pixels "
                            "far apart from the canvas's frame %d\n",
                            name.c_str(), r.name, intervals[i], shown[i], expected[i], 100.0 * apart, expected[i]);
                EXPECT_LT(apart, 0.01) << intervals[i] << " intervals in";
            }
            EXPECT_EQ(expected, shown) << "the frames the page showed";
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}
INSTANTIATE_TEST_SUITE_P(Sweep, Html5CanvasSweepCase, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Sweep, Html5CanvasSweepKind, ::testing::ValuesIn(kKinds), CaseName);
INSTANTIATE_TEST_SUITE_P(Sweep, Html5CanvasSweepLook, ::testing::ValuesIn(kLooks), CaseName);
INSTANTIATE_TEST_SUITE_P(Sweep, Html5CanvasSweepMotion, ::testing::ValuesIn(kMotions), CaseName);
INSTANTIATE_TEST_SUITE_P(Sweep, Html5CanvasSweepLoop, ::testing::Values(FALSE, TRUE),
                         [](const ::testing::TestParamInfo<BOOL>& info) {
                             return std::string(info.param ? "LoopMovieOn" : "LoopMovieOff");
                         });

} // namespace html5_canvas_sweep
