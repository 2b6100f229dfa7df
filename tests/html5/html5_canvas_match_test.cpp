// A movie exported for each page runtime through the File menu and played
// in headless Chromium shows at its first, a middle and its last frame what
// the program's canvas paints of those frames: the page's screenshot, cut
// to its canvas, against the canvas's Play Once capture, pixel by pixel
// (a text, whose letters the browser draws itself, by the box of its ink).
#include "app/ZivApp.h"
#include "effects/EasingEquations.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "platform/IdleUpdate.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPages.h"
#include "support/CoverageProfile.h"
#include "support/GradientFixture.h"
#include "support/ImageDifference.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PictureFixture.h"
#include "support/PlayerRun.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace html5_canvas_match
{
namespace fs = std::filesystem;

constexpr UINT kExportWebPage = 33268;
constexpr UINT kExportMovieSwf = 4000;
constexpr UINT kConvertToSymbol = 508;
// The CreateJS-based page is ready to play once its stage stands and its
// pictures are loaded: the timeline is built only then, on the loads' own
// events, which the test's clock does not hold back.
constexpr const char* kCreateJsReady =
    "typeof _m === 'object' && !!_m && !!_m.stage"
    " && (typeof _preloader === 'undefined' || !_preloader || !!_preloader._started)";

class Html5CanvasMatch : public qxtest::PaletteWindowTest
{
protected:
    // The browser the suite's pages load in, started with the first.
    static qxtest::ChromiumPages& Pages()
    {
        if (!s_pPages)
            s_pPages = std::make_unique<qxtest::ChromiumPages>();
        return *s_pPages;
    }
    static void TearDownTestSuite() { s_pPages.reset(); }
    static inline std::unique_ptr<qxtest::ChromiumPages> s_pPages;

    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    // A picture w by h of one colour in the project folder.
    NSidedShape* Picture(const char* name, QRgb colour, int w, int h)
    {
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / (std::string(name) + ".png");
        NSidedShape* pDef = qxtest::AddPictureDefinition(Doc()->GetMainMovie(), name, file, colour, w, h);
        m_size[pDef] = {w, h};
        return pDef;
    }

    // The picture's instance with its top left at (x, y) of the stage; in
    // a later key frame a copy of the one before. The picture fills its
    // rectangle, as one placed on the canvas does, unless bZeroFill: then
    // its fill lies at the document's origin.
    void Place(NSidedShape* pDef, int k, float x, float y, bool bZeroFill = false)
    {
        const auto [w, h] = m_size[pDef];
        ShapeByFrame* pShape = nullptr;
        if (k > 0)
            pShape = Doc()->GetKeyFrame(k - 1)->FindShapeByParent(pDef)->CloneFrame();
        else {
            auto* pNew = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0.0f, 0.0f}, {float(w), 0.0f}, {float(w), float(h)}, {0.0f, float(h)}})
                pNew->AddLineVertex(px, py, 0);
            pShape = pNew;
        }
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        pShape->SetBitmapTx(bZeroFill ? 0.0f : m_left + x);
        pShape->SetBitmapTy(bZeroFill ? 0.0f : m_top + y);
        Doc()->GetKeyFrame(k)->AddShape(pShape);
    }

    // A w by h rectangle of the fill colour with a border, its top left at
    // (x, y) of the stage in key frame 0 and at (x2, y2) in key frame 1.
    NSidedShape* Rectangle(const char* name, COLORREF fill, int border, COLORREF line, float w, float h, float x,
                           float y, float x2, float y2)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        auto* pFirst = new NSidedByFrame(pDef, fill, border, line, 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pFirst->AddLineVertex(px, py, 0);
        pFirst->SetXTranslate(m_left + x);
        pFirst->SetYTranslate(m_top + y);
        Doc()->GetKeyFrame(0)->AddShape(pFirst);
        ShapeByFrame* pLast = pFirst->CloneFrame();
        pLast->SetXTranslate(m_left + x2);
        pLast->SetYTranslate(m_top + y2);
        Doc()->GetKeyFrame(1)->AddShape(pLast);
        return pDef;
    }

    // The off pixels outside the box (a text's), as Difference counts them.
    static double DifferenceOutside(const QImage& a, const QImage& b, const QRect& box)
    {
        if (a.size() != b.size())
            return 1.0;
        QImage x = a, y = b;
        for (int row = box.top(); row <= box.bottom(); ++row)
            for (int col = box.left(); col <= box.right(); ++col)
                if (x.valid(col, row))
                    x.setPixel(col, row, y.pixel(col, row));
        return Difference(x, y);
    }

    // The box of the near-black pixels (a black text's: all channels below
    // dark) inside the area; empty when there are none.
    static QRect InkBox(const QImage& image, const QRect& area, int dark = 90)
    {
        QRect ink;
        for (int row = area.top(); row <= area.bottom(); ++row)
            for (int col = area.left(); col <= area.right(); ++col) {
                const QRgb p = image.valid(col, row) ? image.pixel(col, row) : qRgb(255, 255, 255);
                if (std::max({qRed(p), qGreen(p), qBlue(p)}) < dark)
                    ink |= QRect(col, row, 1, 1);
            }
        return ink;
    }

    // The words of a text's lines in the columns from left, width wide:
    // the boxes of the runs of ink columns of the image (gaps of 5 pixels
    // or more between words) within each band of rows that the canvas's
    // picture shows ink in (3 rows or more without ink between lines; the
    // dots of the i stand closer); ink as InkBox finds it below dark.
    static std::vector<std::vector<QRect>> WordsOf(const QImage& image, const QImage& canvas, int left, int width,
                                                   int dark = 90)
    {
        std::vector<std::vector<QRect>> lines;
        const QRect area(left, 0, width, kHeight);
        for (int y = 0, top = -1, bottom = -1; y <= kHeight; ++y) {
            const bool inked = y < kHeight && !InkBox(canvas, QRect(left, y, width, 1), dark).isEmpty();
            if (inked) {
                top = top < 0 ? y : top;
                bottom = y;
            }
            if (top < 0 || (y < kHeight && y - bottom < 3))
                continue;
            std::vector<QRect> words;
            const QRect band = QRect(left, top - 1, width, bottom - top + 3) & area;
            for (int x = band.left(), lastInk = -99; x <= band.right(); ++x) {
                const QRect column = InkBox(image, QRect(x, band.top(), 1, band.height()), dark);
                if (column.isEmpty())
                    continue;
                if (x - lastInk > 5)
                    words.push_back(column);
                else
                    words.back() |= column;
                lastInk = x;
            }
            lines.push_back(words);
            top = -1;
        }
        return lines;
    }

    // Opens the page, shows the position and takes a screenshot: the
    // canvas's part of it, or a null image (the driver's words in why).
    // The CreateJS-based page's picture stopped at a position of its timeline.
    QImage CreateJsPageAt(const fs::path& page, int position, std::string& why)
    {
        return PageAtFrame(page, FALSE, position, why);
    }
    // The page of either runtime (bOwn: the program's own) sent to a frame.
    QImage PageAtFrame(const fs::path& page, BOOL bOwn, int frame, std::string& why)
    {
        char show[100];
        std::snprintf(show, sizeof show,
                      bOwn ? "Quillaxon.stages[0].root.gf(%d, 1);" : "_m.gotoAndStop(%d); _m.stage.update();", frame);
        return PageAt(page, show, why);
    }
    QImage PageAt(const fs::path& page, const std::string& show, std::string& why)
    {
        const fs::path shot = page.parent_path() / "shot.png";
        fs::remove(shot);
        // The check waits (up to 45 s) until the page's preloader is
        // done and every picture of the stage's objects has loaded, then
        // shows the position; a page still loading then answers so.
        const std::string check =
            "new Promise(function (done) {"
            " function busy(o) {"
            "  if (!o) return false;"
            "  if (o.image && !o.image.complete) return true;"
            "  var list = (o.children || []).map(function (c) { return c.object || c; });"
            "  list = list.concat([o.up, o.over, o.down]);"
            "  if (o._states) list = list.concat([o._states.up, o._states.over, o._states.down]);"
            "  return list.some(busy); }"
            " var start = Date.now();"
            " (function poll() {"
            "  var root = window.Quillaxon && Quillaxon.stages.length ? Quillaxon.stages[0].root : window._m;"
            "  var loading = (window._preloader && _preloader.pending > 0) || (root && busy(root));"
            "  if (loading && Date.now() - start < 45000) { setTimeout(poll, 50); return; }"
            "  if (loading) { done('still loading its pictures after 45 s'); return; }"
            "  " + show +
            "  var r = document.querySelector('canvas').getBoundingClientRect();"
            "  done(Math.round(r.left) + ' ' + Math.round(r.top)); })(); })";
        // The driver waits for the page to be in (its load event, fonts,
        // pictures and first frames) before it shows the position; the suite's pages load one
        // after another in one browser. A browser that crashed or did not
        // answer is started once more, and the test says so.
        why = Pages().Load(page, check, shot.string());
        int left = 0, top = 0;
        if (std::sscanf(why.c_str(), "{\"errors\":[],\"answer\":\"%d %d\"}", &left, &top) != 2)
            return QImage();
        const QImage screen(QString::fromStdString(shot.string()));
        return screen.isNull() ? QImage() : screen.copy(left, top, kWidth, kHeight).convertToFormat(QImage::Format_RGB32);
    }

    // Plays the page on a clock of the test's own (ChromiumPages::PlayOnClock,
    // in the suite's browser) from its start: once `ready` answers true, the
    // clock runs to the middle of each of the frames at the movie's rate
    // (the first shown `lead` frame intervals after the start) and the
    // page's canvas is taken there, and `report` says which frame the page
    // shows. Empty when the page did not play (the driver's words, with
    // what it waited for, in why).
    std::vector<QImage> PlayedFrames(const fs::path& page, const std::string& ready, const std::string& report,
                                     int lead, const std::vector<int>& frames, std::vector<int>& shownFrames,
                                     std::string& why)
    {
        const int rate = std::max(1, static_cast<int>(Doc()->m_nFrameRate));
        std::string times;
        for (const int frame : frames)
            times += (times.empty() ? "" : ",") + std::to_string((2 * (frame + lead) + 1) * 500 / rate);
        // The page's canvas stands where the check finds it.
        const std::string answer = "(function () { var r = document.querySelector('canvas').getBoundingClientRect();"
                                   " return Math.round(r.left) + ' ' + Math.round(r.top) + ' ' + (" +
                                   report + "); })()";
        const std::string prefix = (page.parent_path() / "clock-").string();
        why = Pages().PlayOnClock(page, ready, answer, times, prefix);
        std::vector<QImage> shots;
        const std::string head = "{\"errors\":[],\"waited\":\"ready\",\"answers\":[";
        if (why.compare(0, head.size(), head) != 0)
            return shots;
        const char* at = why.c_str() + head.size();
        shownFrames.clear();
        for (size_t i = 0; i < frames.size(); ++i) {
            int left = 0, top = 0, shown = -1, used = 0;
            if (std::sscanf(at, "\"%d %d %d\"%n", &left, &top, &shown, &used) != 3)
                return {};
            at += used + 1;
            shownFrames.push_back(shown);
            const QImage screen(QString::fromStdString(prefix + std::to_string(i) + ".png"));
            if (screen.isNull())
                return {};
            shots.push_back(screen.copy(left, top, kWidth, kHeight).convertToFormat(QImage::Format_RGB32));
        }
        return shots;
    }

    // The share of pixels whose colours differ by more than a quarter in
    // some channel (edges antialiased apart count only when far off).
    static double Difference(const QImage& a, const QImage& b) { return qxtest::ShareFarApart(a, b); }

    static double DifferenceBeyondAPixel(const QImage& a, const QImage& b)
    {
        return qxtest::DifferenceBeyondAPixel(a, b);
    }

    // The stage of the movies compared: white, kWidth x kHeight, exported
    // with the staged runtime files; m_left and m_top where it stands.
    void SetUpStage(BOOL bLoop)
    {
        const fs::path runtime = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
        ASSERT_TRUE(fs::exists(runtime / "Javascripts for HTML" / "CreateJS" / "easeljs.min.js"))
            << "the build stages the runtime files (run ./setup)";
        CZivDoc* doc = Doc();
        doc->m_nMovieWidth = kWidth;
        doc->m_nMovieHeight = kHeight;
        doc->m_crBackground = RGB(255, 255, 255);
        doc->m_strProjectFolder = (m_dir.path().toStdString() + "/project/").c_str();
        doc->m_strExportProgramFolder = runtime.string().c_str();
        if (!bLoop)
            doc->m_Loop = FALSE;
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        POINT corner = {0, 0};
        ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
        m_left = corner.x / 20.0f;
        m_top = corner.y / 20.0f;
    }

    // A second key frame, the first of the tweens (in-between frames) before
    // it, the second of none.
    void TwoKeyFrames(int tweens)
    {
        Doc()->AppendNewKeyFrame();
        Doc()->GetKeyFrame(0)->SetTweenCountRaw(tweens);
        Doc()->GetKeyFrame(1)->SetTweenCountRaw(0);
        Doc()->GetScene(0)->SetFrameCount(2);
    }

    // The movie exported through the File menu at the HTML5 level for the
    // page runtime (bOwn: the program's own), as folder/movie.html; empty
    // when no page was written.
    fs::path ExportPage(const std::string& folder, BOOL bOwn)
    {
        f->SwitchToSkillLevel(QX_SKILL_HTML5_KEYFRAMES);
        qxtest::PumpEvents();
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Doc()->m_bHtml5OwnRuntime = bOwn;
        Doc()->m_nHtml5Library = bOwn ? 1 : 0;
        const fs::path page = fs::path(m_dir.path().toStdString()) / folder / "movie.html";
        fs::create_directories(page.parent_path());
        qxtest::Choosers().QueuePath(page.string().c_str());
        if (!m_w->ChooseMenu(kExportWebPage) || !fs::exists(page)) {
            ADD_FAILURE() << "no page written: " << qxtest::Messages().Texts();
            return fs::path();
        }
        return page;
    }

    // A w x h rectangle (its border of the width and colour, none at 0) made
    // a symbol at (x, y) of the stage on the first key frame; null when the
    // conversion failed.
    ShapeByFrame* RectangleSymbol(const char* name, COLORREF fill, int border, COLORREF borderColor, float w,
                                  float h, float x, float y, CGradient* pGradient = nullptr)
    {
        CZivDoc* doc = Doc();
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, fill, border, borderColor, 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        if (pGradient)
            pShape->SetGradient(pGradient);
        doc->GetKeyFrame(0)->AddShape(pShape);
        pShape->Select();
        return qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pShape);
    }

    // The movie of the comparisons below: three key frames (tweens 6, 6
    // and 0: frames 0 to 14) and a second scene of one key frame (frame
    // 15): a drawn symbol turned 60 degrees and grown to 1.5 times at the
    // middle key frame and back at the last, further right in the second
    // scene, where nothing else shows; a drawn symbol filled left to right
    // from red to blue that stays; a drawn green symbol that fades from 0
    // through 50 to 100% transparency; a half see-through blue picture (the
    // definition glass makes) at (165, 40); a black text at (20, 80) that
    // fades in from 100 through 50 to 0% transparency.
    void TurnedGrownMovie(const std::function<NSidedShape*()>& glass)
    {
        CZivDoc* doc = Doc();
        doc->AppendNewKeyFrame();
        doc->AppendNewKeyFrame();
        doc->GetKeyFrame(0)->SetTweenCountRaw(6);
        doc->GetKeyFrame(1)->SetTweenCountRaw(6);
        doc->GetKeyFrame(2)->SetTweenCountRaw(0);
        doc->GetScene(0)->SetFrameCount(3);
        // A second scene of one key frame.
        doc->AppendNewKeyFrame();
        doc->GetKeyFrame(3)->SetTweenCountRaw(0);
        {
            auto* pSecond = new CScene("second");
            pSecond->SetFrameCount(1);
            doc->AddScene(pSecond);
        }

        // A drawn symbol of a w by h rectangle at (x, y) of the stage in every
        // key frame; its instance in key frame k.
        std::vector<std::vector<ShapeByFrame*>> symbols;
        auto symbol = [&](const char* name, COLORREF fill, float w, float h, float x, float y, CGradient* pGradient) {
            ShapeByFrame* pSymbol = RectangleSymbol(name, fill, 0, RGB(0, 0, 0), w, h, x, y, pGradient);
            std::vector<ShapeByFrame*> placed = {pSymbol};
            for (int k = 1; k < 3 && pSymbol; ++k) {
                placed.push_back(pSymbol->CloneFrame());
                doc->GetKeyFrame(k)->AddShape(placed.back());
            }
            symbols.push_back(placed);
            return placed;
        };
        const auto turned = symbol("turned", RGB(240, 200, 0), 40, 20, 30, 35, nullptr);
        ASSERT_EQ(3u, turned.size());
        // In the second scene the turned symbol stands further right.
        {
            ShapeByFrame* pLater = turned[2]->CloneFrame();
            pLater->SetXTranslate(pLater->GetX() + 80);
            doc->GetKeyFrame(3)->AddShape(pLater);
        }
        {
            // Turned 60 degrees and 1.5 times as large.
            const float c = 1.5f * std::cos(3.14159265f / 3), s = 1.5f * std::sin(3.14159265f / 3);
            turned[1]->SetScaleX(c);
            turned[1]->SetScaleY(c);
            turned[1]->SetRotateSkew0(s);
            turned[1]->SetRotateSkew1(-s);
        }
        const auto shaded = symbol("shaded", RGB(1, 1, 1), 40, 14, 110, 78,
                                   qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        ASSERT_EQ(3u, shaded.size());
        const auto fading = symbol("fading", RGB(0, 160, 0), 24, 24, 120, 10, nullptr);
        ASSERT_EQ(3u, fading.size());
        for (int k = 0; k < 3; ++k)
            fading[static_cast<size_t>(k)]->SetBodyTransparency(k == 0 ? 0 : k == 1 ? 128 : 255);
        NSidedShape* pGlass = glass();
        for (int k = 0; k < 3; ++k)
            Place(pGlass, k, 165, 40);
        // A black text that fades in: 100, 50 and 0% transparency.
        auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
        doc->AddFont(pFont);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(doc, logFont, pFont, "Fade", 0);
        auto* pText = new CShapeText("text", "Fade", pFont, 24, 0);
        pText->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pText);
        for (int k = 0; k < 3; ++k) {
            auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
            pPlaced->SetXTranslate(m_left + 20);
            pPlaced->SetYTranslate(m_top + 80);
            pPlaced->SetBodyTransparency(k == 0 ? 255 : k == 1 ? 128 : 0);
            doc->GetKeyFrame(k)->AddShape(pPlaced);
        }
    }

    QImage JustifiedTexts(const std::function<void(CShapeText*)>& animate,
                          std::pair<int, int> alignments = {CShapeText::kAlignJustify, CShapeText::kAlignJustify});
    void ExpectTypedWordsWhereTheCanvasShowsThem(std::pair<int, int> alignments);
    void ExpectAnimatedWordsWhereTheCanvasShowsThem(const char* name, const std::function<void(CShapeText*)>& animate,
                                                    const std::string& wait);
    static void ExpectWordsWhereTheCanvasShowsThem(const QImage& page, const QImage& canvas, const char* label);

    static constexpr int kWidth = 200, kHeight = 100;
    QTemporaryDir m_dir;
    std::map<const NSidedShape*, std::pair<int, int>> m_size;
    float m_left = 0, m_top = 0;
};

// The comparisons of eased, smooth, slanted and turning motion, those of
// fills, lines, shadows and fades, and those of texts: each group is a
// suite of its own, run in a process of its own, so that on a busy machine
// no one process takes most of a test's time.
class Html5CanvasMatchMotion : public Html5CanvasMatch
{
};
class Html5CanvasMatchFills : public Html5CanvasMatch
{
};
class Html5CanvasMatchTexts : public Html5CanvasMatch
{
};

TEST_F(Html5CanvasMatch, FirstMiddleAndLastFramesOfBothRuntimesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(TRUE));
    CZivDoc* doc = Doc();

    // Key frames of tweens 10 and 0: positions 0 to 11.
    TwoKeyFrames(10);

    // What both runtimes draw. A green picture moves across a grey one that
    // stays; a red one moves down and on into the right half; a blue one
    // covers the grey one's end all along; an orange one, its fill left at
    // the document's origin, stands away from the stage's corner. A drawn
    // symbol, yellow with a thick dark blue border, moves left; a black
    // text stands at the top left.
    NSidedShape* pGrey = Picture("grey", qRgb(128, 128, 128), 120, 30);
    NSidedShape* pGreen = Picture("green", qRgb(0, 200, 0), 30, 20);
    NSidedShape* pRed = Picture("red", qRgb(230, 0, 0), 24, 24);
    NSidedShape* pBlue = Picture("blue", qRgb(0, 0, 230), 20, 50);
    NSidedShape* pOrange = Picture("orange", qRgb(255, 140, 0), 16, 12);
    for (int k = 0; k < 2; ++k) {
        Place(pGrey, k, 20, 60);
        Place(pGreen, k, k ? 160 : 10, 65);
        Place(pRed, k, k ? 150 : 20, k ? 30 : 5);
        Place(pBlue, k, 120, 45);
        Place(pOrange, k, 90, 8, true);
    }
    {
        ShapeByFrame* pSymbol = RectangleSymbol("drawn", RGB(255, 230, 0), 3, RGB(0, 0, 120), 30, 20, 165, 8);
        ASSERT_NE(nullptr, pSymbol);
        ShapeByFrame* pLater = pSymbol->CloneFrame();
        pLater->SetXTranslate(pSymbol->GetX() - 70);
        pLater->SetYTranslate(pSymbol->GetY() + 22);
        doc->GetKeyFrame(1)->AddShape(pLater);
    }
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "Quill", 0);
    auto* pText = new CShapeText("text", "Quill", pFont, 20, 0);
    pText->AssignNextLevelIn(doc->GetMainMovie());
    doc->GetMainMovie()->AddShapeParent(pText);
    for (int k = 0; k < 2; ++k) {
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(m_left + 40);
        pPlaced->SetYTranslate(m_top + 40);
        doc->GetKeyFrame(k)->AddShape(pPlaced);
    }

    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;   // with %d for the position
    };
    const Runtime own = {"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);"};
    const Runtime createJs = {"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();"};
    // The pages are written at the HTML5 level, after the canvas has played.
    auto compare = [&](const Runtime& r, const std::vector<QImage>& canvas) {
        SCOPED_TRACE(r.name);
        const fs::path page = ExportPage(r.name, r.bOwn);
        ASSERT_FALSE(page.empty());
        // The text's area: where the canvas shows its letters, and a
        // margin.
        const QRect textArea = InkBox(canvas[0], QRect(0, 0, kWidth, kHeight)).adjusted(-4, -4, 4, 4);
        for (int position : {0, 5, 11}) {
            SCOPED_TRACE(position);
            char show[200];
            std::snprintf(show, sizeof show, r.show, position);
            std::string why;
            const QImage shown = PageAt(page, show, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(position)].convertToFormat(QImage::Format_RGB32);
            const double difference = DifferenceOutside(shown, painted, textArea);
            const QRect inkShown = InkBox(shown, textArea), inkPainted = InkBox(painted, textArea);
            std::printf("%s at %d: %.2f%% of the pixels differ from the canvas; text ink (%d,%d)-(%d,%d) on the "
                        "page, (%d,%d)-(%d,%d) on the canvas\n",
                        r.name, position, 100.0 * difference, inkShown.left(), inkShown.top(), inkShown.right(),
                        inkShown.bottom(), inkPainted.left(), inkPainted.top(), inkPainted.right(),
                        inkPainted.bottom());
            // At the key frames every object stands where the canvas shows
            // it: a picture two pixels off, or every picture one pixel off,
            // takes more than 0.4% of the stage with it (the canvas fills a
            // gradient one row further down, 0.2%). In between, edges may
            // round a pixel apart.
            EXPECT_LT(difference, position == 5 ? 0.01 : 0.004);
            ASSERT_FALSE(inkPainted.isEmpty());
            ASSERT_FALSE(inkShown.isEmpty());
            // The browser draws the letters with its own rasterizer: the
            // text's ink lies where the canvas's does, give or take 2 pixels.
            EXPECT_LE(std::abs(inkShown.left() - inkPainted.left()), 2);
            EXPECT_LE(std::abs(inkShown.top() - inkPainted.top()), 2);
            EXPECT_LE(std::abs(inkShown.right() - inkPainted.right()), 2);
            EXPECT_LE(std::abs(inkShown.bottom() - inkPainted.bottom()), 2);
        }
    };
    compare(own, PlayOnceCaptures(m_dir.path().toStdString() + "/both-", 12));

    // What the CreateJS-based runtime draws besides (the program's own runtime
    // has no vector shapes, gradients or clips): a white rectangle with a
    // thick magenta border moving right; a rectangle filled red to blue from
    // left to right, still; a clip of a blue square moving right.
    f->SwitchToSkillLevel(QX_SKILL_ADVANCED);
    qxtest::PumpEvents();
    Rectangle("bordered", RGB(255, 255, 255), 4, RGB(200, 0, 200), 26, 16, 50, 2, 100, 2);
    {
        NSidedShape* pShaded = Rectangle("shaded", RGB(1, 1, 1), 0, RGB(0, 0, 0), 40, 14, 150, 84, 150, 84);
        for (int k = 0; k < 2; ++k) {
            doc->GetKeyFrame(k)->FindShapeByParent(pShaded)->SetGradient(
                qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        }
    }
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->GetMainMovie()->AddShapeParent(pClip);
    if (pClip->GetClipMovie()->GetKeyFrameCount() == 0)
        pClip->GetClipMovie()->AppendNewKeyFrame();
    ASSERT_NE(nullptr, qxtest::AddBlueSquareToClip(pClip->GetClipMovie()));
    for (int k = 0; k < 2; ++k) {
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(m_left + (k ? 100 : 60));
        pPlaced->SetYTranslate(m_top + 78);
        doc->GetKeyFrame(k)->AddShape(pPlaced);
    }
    compare(createJs, PlayOnceCaptures(m_dir.path().toStdString() + "/all-", 12));
}

// Picture files whose names hold the marks an address gives a meaning of
// its own ("#" its fragment, "?" its query, "%" an escape) and a blank:
// each page, of either runtime, loads them from the addresses its script
// names and shows each picture where the canvas shows it, with nothing in
// the page's console.
TEST_F(Html5CanvasMatch, PicturesWhoseFileNamesHoldAddressMarksShowOnBothPages)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    struct Named
    {
        const char* name;
        QRgb colour;
        int x;
    };
    const Named pictures[] = {
        {"a#b", qRgb(0, 200, 0), 10},
        {"what?", qRgb(230, 0, 0), 60},
        {"100% b", qRgb(0, 0, 230), 110},
    };
    for (const Named& p : pictures)
        Place(Picture(p.name, p.colour, 30, 20), 0, static_cast<float>(p.x), 40);
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/marks-", 1);
    ASSERT_FALSE(canvas.empty());
    ASSERT_FALSE(canvas[0].isNull());
    for (const auto& [runtime, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(runtime);
        const fs::path page = ExportPage(std::string("marks-") + runtime, bOwn);
        ASSERT_FALSE(page.empty());
        for (const Named& p : pictures)
            EXPECT_TRUE(fs::exists(m_dir.path().toStdString() + "/project/" + p.name + ".png")) << p.name;
        std::string why;
        const QImage shown =
            PageAt(page, bOwn ? "Quillaxon.stages[0].root.gf(0, 1);" : "_m.gotoAndStop(0); _m.stage.update();", why);
        ASSERT_FALSE(shown.isNull()) << why;
        for (const Named& p : pictures) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(p.colour, canvas[0].pixel(p.x + 15, 50) | 0xff000000u) << "the canvas";
            EXPECT_EQ(p.colour, shown.pixel(p.x + 15, 50) | 0xff000000u) << "the page";
        }
    }
}

// A movie of three key frames (tweens 6, 6 and 0: frames 0 to 14) and a
// second scene of one key frame (frame 15) for each runtime: a drawn symbol turned 60 degrees and grown to 1.5 times at
// the middle key frame and back at the last, further right in the second
// scene, where nothing else shows; a drawn symbol filled left to
// right from red to blue that stays; a drawn green symbol that fades from
// 0 through 50 to 100% transparency; a black text that fades in from 100
// through 50 to 0% transparency; a half see-through blue picture. The
// page shows at the key frames and in between what the canvas paints, sent
// to a frame and played from its start on the test's clock alike: the
// share of pixels far apart stays under 1% (a symbol 3 degrees or 2 pixels
// off moves more than 1.5% of the stage), the fading square's colour is
// the canvas's within 6 in each channel and the text's darkest grey within
// 8 (a fade tweened over the wrong span is 40 and more off in its middle).
// The picture, read as File > Import reads one, shows its half blue over
// the white stage on the canvas and on the page alike, within 6 of each
// other in each channel.
TEST_F(Html5CanvasMatch, TurnedGrownSymbolGradientFadeAndSeeThroughPictureOfTwoScenesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    ASSERT_NO_FATAL_FAILURE(TurnedGrownMovie([this] { return Picture("glass", qRgba(0, 0, 255, 128), 24, 20); }));
    // The darkest grey in the text's area: how far the text has faded in.
    auto darkest = [](const QImage& image) {
        int low = 255;
        for (int y = 55; y < 100; ++y)
            for (int x = 10; x < 100; ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::abs(qRed(p) - qBlue(p)) < 8 && std::abs(qRed(p) - qGreen(p)) < 8)
                    low = std::min(low, qRed(p));
            }
        return low;
    };

    // The colour the page and the canvas show at (x, y), channel by channel.
    auto near = [](const QImage& a, const QImage& b, int x, int y) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
    };
    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;
        const char* ready;   // for the play on the test's clock
        const char* frame;
        int lead;
    };
    // Both timelines give the key frame without tweens that ends the first
    // scene one position, as the canvas does: the second scene starts at
    // the canvas's frame 15 on both pages.
    const Runtime runtimes[] = {
        {"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);", "!!(window.Quillaxon && Quillaxon.stages.length)",
         "Quillaxon.stages[0].root.currentFrame", 0},
        {"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();",
         kCreateJsReady, "_m.position", 1},
    };
    const std::vector<int> frames = {0, 3, 7, 10, 14, 15};
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/turned-", 16);
    ASSERT_FALSE(canvas[14].isNull());
    const QRect textArea = InkBox(canvas[14], QRect(0, 55, 100, 45)).adjusted(-4, -4, 4, 4);
    ASSERT_FALSE(textArea.isEmpty());
    // The canvas itself shows each fade's key frames as the editor sets
    // them (the square opaque, half and clear; the text clear, half and
    // black) and moves on between them, neither stuck nor going back.
    {
        const struct
        {
            int frame;
            QRgb square;   // over the white stage
            int text;      // the darkest grey of the letters
        } keys[] = {{0, qRgb(0, 160, 0), 255}, {7, qRgb(127, 207, 127), 127}, {14, qRgb(255, 255, 255), 0}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.frame);
            const QRgb p = canvas[static_cast<size_t>(k.frame)].pixel(132, 22);
            EXPECT_LE(std::max({std::abs(qRed(p) - qRed(k.square)), std::abs(qGreen(p) - qGreen(k.square)),
                                std::abs(qBlue(p) - qBlue(k.square))}),
                      6)
                << "the fading square on the canvas: " << std::hex << p;
            EXPECT_NEAR(k.text, darkest(canvas[static_cast<size_t>(k.frame)]), 8) << "the fading text on the canvas";
        }
        for (int frame = 1; frame <= 14; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_GT(qRed(canvas[static_cast<size_t>(frame)].pixel(132, 22)),
                      qRed(canvas[static_cast<size_t>(frame - 1)].pixel(132, 22)))
                << "the square fades on at every frame";
            EXPECT_LT(darkest(canvas[static_cast<size_t>(frame)]), darkest(canvas[static_cast<size_t>(frame - 1)]))
                << "the text comes in at every frame";
        }
    }
    // The half see-through picture over the white stage, as its pixels say:
    // half blue; white in the second scene, which does not show it.
    auto seeThrough = [](QRgb p, int frame) {
        if (frame >= 15)
            return p == qRgb(255, 255, 255);
        return std::abs(qRed(p) - 127) <= 6 && std::abs(qGreen(p) - 127) <= 6 && qBlue(p) >= 249;
    };
    for (const Runtime& r : runtimes) {
        SCOPED_TRACE(r.name);
        const fs::path page = ExportPage(std::string("turned-") + r.name, r.bOwn);
        ASSERT_FALSE(page.empty());
        for (const int frame : frames) {
            SCOPED_TRACE(frame);
            const int position = frame;
            char show[200];
            std::snprintf(show, sizeof show, r.show, position);
            std::string why;
            const QImage shown = PageAt(page, show, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32);
            // The browser draws the letters itself: their box is left out
            // of the pixel count, their grey compared.
            const double difference = DifferenceOutside(shown, painted, textArea);
            std::printf("%s at %d: %.2f%% of the pixels differ; fade %d, picture %x on the page, %x on the canvas, "
                        "gradient %d apart; text grey %d on the page, %d on the canvas\n",
                        r.name, position, 100.0 * difference, near(shown, painted, 132, 22),
                        static_cast<unsigned>(shown.pixel(177, 50)), static_cast<unsigned>(painted.pixel(177, 50)),
                        near(shown, painted, 130, 85), darkest(shown), darkest(painted));
            EXPECT_LT(difference, 0.01);
            EXPECT_LE(near(shown, painted, 132, 22), 6) << "the fading square";
            // The half see-through picture over the white stage on both;
            // the second scene shows neither the picture nor the others.
            EXPECT_TRUE(seeThrough(shown.pixel(177, 50), frame))
                << "the see-through picture on the page: " << std::hex << shown.pixel(177, 50);
            EXPECT_TRUE(seeThrough(painted.pixel(177, 50), frame))
                << "the see-through picture on the canvas: " << std::hex << painted.pixel(177, 50);
            EXPECT_LE(near(shown, painted, 177, 50), 6) << "the see-through picture";
            EXPECT_LE(near(shown, painted, 130, 85), 12) << "the gradient's middle";
            EXPECT_LE(std::abs(darkest(shown) - darkest(painted)), 8) << "the fading text";
        }
        // Played from its start on the test's clock, the page reaches the
        // same frames at their times and shows them as the canvas does.
        std::string why;
        std::vector<int> reached;
        const std::vector<QImage> played = PlayedFrames(page, r.ready, r.frame, r.lead, frames, reached, why);
        ASSERT_EQ(frames.size(), played.size()) << why;
        EXPECT_EQ(frames, reached) << "the frames the page's clock reached";
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(frames[i]);
            const QImage painted = canvas[static_cast<size_t>(frames[i])].convertToFormat(QImage::Format_RGB32);
            const double difference = DifferenceOutside(played[i], painted, textArea);
            std::printf("%s played to %d: %.2f%% of the pixels differ; fade %d, picture %x, text grey %d on the page, "
                        "%d on the canvas\n",
                        r.name, frames[i], 100.0 * difference, near(played[i], painted, 132, 22),
                        static_cast<unsigned>(played[i].pixel(177, 50)), darkest(played[i]), darkest(painted));
            EXPECT_LT(difference, 0.01);
            EXPECT_LE(near(played[i], painted, 132, 22), 6) << "the fading square";
            EXPECT_TRUE(seeThrough(played[i].pixel(177, 50), frames[i]))
                << "the see-through picture played: " << std::hex << played[i].pixel(177, 50);
            EXPECT_LE(near(played[i], painted, 177, 50), 6) << "the see-through picture";
            EXPECT_LE(std::abs(darkest(played[i]) - darkest(painted)), 8) << "the fading text";
        }
    }
}

// The same movie exported through File > Export as a SWF movie and played
// in the tests' player: each of its 16 frames (both scenes) shows what the
// canvas play paints of it. Here the picture is a PNG file of the project
// read as File > Import reads one, which the canvas paints by its alpha:
// in both the picture shows its half blue over the white stage. The share
// of pixels far apart stays under 1%, as for the pages: 0 to 0.4%
// measured (the two antialias the turned edges and the letters apart;
// 0.2 to 0.8% while the canvas filled a row below each symbol, which the
// player leaves white), against 2 to 3.6% for the player's picture of the
// next frame.
TEST_F(Html5CanvasMatch, TurnedGrownSymbolGradientFadeAndSeeThroughPictureOfTwoScenesPlayInTheSwfAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    const fs::path png = fs::path(m_dir.path().toStdString()) / "project" / "glass.png";
    ASSERT_NO_FATAL_FAILURE(TurnedGrownMovie([&]() -> NSidedShape* {
        QImage image(24, 20, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 255, 128));
        fs::create_directories(png.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(png.string())));
        CShapeBitmap* pBitmap = Doc()->GetBitmapOfFile(png.string().c_str());
        EXPECT_NE(nullptr, pBitmap) << "the picture file";
        auto* pDef = new NSidedShape("glass", TRUE);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        pDef->SetShapeBitmap(pBitmap);
        m_size[pDef] = {24, 20};
        return pDef;
    }));
    const std::string folder = m_dir.path().toStdString();
    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/swf-", 16);
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/turned.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    std::string frames;
    for (int f = 1; f <= 16; ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, frames, folder + "/played"));
    for (int f = 1; f <= 16; ++f) {
        SCOPED_TRACE(f);
        const QImage painted = canvas[static_cast<size_t>(f - 1)].convertToFormat(QImage::Format_RGB32);
        const QImage played =
            QImage(QString::fromStdString(folder + "/played/turned-f" + std::to_string(f) + ".png"))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(painted.isNull());
        ASSERT_FALSE(played.isNull());
        const double difference = Difference(painted, played);
        // Measured against the next frame's picture: what one frame off gives.
        const QImage next =
            QImage(QString::fromStdString(folder + "/played/turned-f" + std::to_string(std::min(f + 1, 16)) + ".png"))
                .convertToFormat(QImage::Format_RGB32);
        std::printf("SWF frame %d: %.2f%% of the pixels differ (%.2f%% against the next frame), mean difference %.3f\n",
                    f, 100.0 * difference, 100.0 * Difference(painted, next), qxtest::MeanDifference(painted, played));
        EXPECT_LT(difference, 0.01);
        for (const QImage* picture : {&played, &painted}) {
            const QRgb glass = picture->pixel(177, 50);
            if (f < 16)
                EXPECT_TRUE(std::abs(qRed(glass) - 127) <= 6 && std::abs(qGreen(glass) - 127) <= 6
                            && qBlue(glass) >= 249)
                    << "the see-through picture: " << std::hex << glass << (picture == &played ? " played" : " painted");
            else
                EXPECT_EQ(glass, qRgb(255, 255, 255)) << "the picture in the second scene";
        }
    }
}

// A drawn 50 px square that turns 60 degrees while it grows to 1.5 times
// its width but keeps its height (key frames of tweens 6 and 0: frames 0 to
// 7). The canvas tweens the symbol's matrix, which slants in between; the
// CreateJS-based page shows at the key frames and at the middle frames what
// the canvas paints, within a pixel: under 0.1% of the stage (20 pixels)
// has a colour the other picture does not show within a pixel of it. The
// two draw the square's edges antialiased apart (about 0.5% of the pixels
// a quarter apart at every frame, none beyond a pixel); the square written
// as a turn and two scales stands up to 7 pixels off at its corners in the
// middle frames, over 2% beyond a pixel.
TEST_F(Html5CanvasMatch, ATurnWithUnequalScalesSlantsInBetweenAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    TwoKeyFrames(6);

    ShapeByFrame* pSymbol = RectangleSymbol("slanting", RGB(240, 200, 0), 0, RGB(0, 0, 0), 50, 50, 75, 25);
    ASSERT_NE(nullptr, pSymbol);
    ShapeByFrame* pLater = pSymbol->CloneFrame();
    doc->GetKeyFrame(1)->AddShape(pLater);
    // Turned 60 degrees, its x axis 1.5 long, its y axis 1.
    const float c = std::cos(3.14159265f / 3), s = std::sin(3.14159265f / 3);
    pLater->SetScaleX(1.5f * c);
    pLater->SetRotateSkew0(1.5f * s);
    pLater->SetRotateSkew1(-s);
    pLater->SetScaleY(c);

    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/slant-", 8);
    ASSERT_FALSE(canvas[7].isNull());
    const fs::path page = ExportPage("slant", FALSE);
    ASSERT_FALSE(page.empty());
    for (const int frame : {0, 3, 4, 7}) {
        SCOPED_TRACE(frame);
        std::string why;
        const QImage shown = CreateJsPageAt(page, frame, why);
        ASSERT_FALSE(shown.isNull()) << why;
        const double difference = Difference(shown, canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32));
        const double apart = DifferenceBeyondAPixel(shown, canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32));
        std::printf("slanting square at %d: %.2f%% of the pixels differ, %.2f%% by more than a pixel's shift\n", frame,
                    100.0 * difference, 100.0 * apart);
        EXPECT_LT(apart, 0.001);
    }
}

// A drawn 30 px square made a symbol that moves 140 px right over key
// frames of tweens 10 and 0 (frames 0 to 11), eased in and out (cubic) from
// its first key frame, as the Ease row sets it; below it two 20 px squares,
// eased alike, one fading out, one going from red to green. The canvas
// moves the first on the curve (3 px by frame 2, 128 px by frame 8) and
// fades and tints the others on it; each page, sent to a frame, shows the
// square where the canvas does: under 1% of the stage far apart (x is
// written in whole pixels), against 3.6 to 8.1% for the straight run the
// program's own runtime made of it; and the fading and tinted squares'
// colours within 6 of the canvas's in each channel (the straight runs were
// 18 to 49 off).
TEST_F(Html5CanvasMatchMotion, AnEasedSymbolMovesOnTheCanvassCurveOnBothPages)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // A new document of the program holds the standard easing equations.
    if (Doc()->m_EasingEquations.empty())
        AddStandardEasingEquations(Doc()->m_EasingEquations);
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    TwoKeyFrames(10);
    ShapeByFrame* pSymbol = RectangleSymbol("eased", RGB(200, 0, 0), 0, RGB(0, 0, 0), 30, 30, 10, 35);
    ASSERT_NE(nullptr, pSymbol);
    constexpr int kEaseInOutCubic = 6;
    pSymbol->SetEase(kEaseInOutCubic);
    ShapeByFrame* pLater = pSymbol->CloneFrame();
    pLater->SetXTranslate(pSymbol->GetX() + 140);
    Doc()->GetKeyFrame(1)->AddShape(pLater);
    for (const auto& [name, x] : {std::pair{"fading", 20.0f}, {"tinted", 60.0f}}) {
        ShapeByFrame* pSquare = RectangleSymbol(name, RGB(220, 0, 0), 0, RGB(0, 0, 0), 20, 20, x, 70);
        ASSERT_NE(nullptr, pSquare);
        pSquare->SetEase(kEaseInOutCubic);
        ShapeByFrame* pEnd = pSquare->CloneFrame();
        if (x < 40)
            pEnd->SetBodyTransparency(255);
        else
            pEnd->SetBodyColor(RGB(0, 200, 0));
        Doc()->GetKeyFrame(1)->AddShape(pEnd);
    }
    auto near = [](const QImage& a, const QImage& b, int x, int y) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
    };

    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/eased-", 12);
    ASSERT_FALSE(canvas[11].isNull());
    // The canvas eases: the square's left edge at frame 2.
    EXPECT_EQ(qRgb(200, 0, 0), canvas[2].pixel(15, 50) | 0xff000000u) << "the canvas's eased square at frame 2";
    EXPECT_EQ(qRgb(255, 255, 255), canvas[2].pixel(50, 50) | 0xff000000u) << "the canvas's square moved straight";
    for (const auto& [runtime, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(runtime);
        const fs::path page = ExportPage(std::string("eased-") + runtime, bOwn);
        ASSERT_FALSE(page.empty());
        for (const int frame : {0, 2, 5, 8, 11}) {
            SCOPED_TRACE(frame);
            std::string why;
            const QImage shown = PageAtFrame(page, bOwn, frame, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32);
            const double difference = Difference(shown, painted);
            std::printf("%s eased squares at %d: %.2f%% of the pixels differ, mean difference %.3f; fade %d, tint %d "
                        "apart\n",
                        runtime, frame, 100.0 * difference, qxtest::MeanDifference(shown, painted),
                        near(shown, painted, 30, 80), near(shown, painted, 70, 80));
            EXPECT_LT(difference, 0.01);
            EXPECT_LE(near(shown, painted, 30, 80), 6) << "the fading square";
            EXPECT_LE(near(shown, painted, 70, 80), 6) << "the tinted square";
        }
    }
}

// Smooth motion over four key frames of tweens 6, 6, 6 and 0 (frames 0 to
// 21): a drawn 16 px square and below it a 16 px picture, each zigzagging
// 50 px right and 20 px down or up from key frame to key frame, and at the
// bottom a symbol of a 14 px square moving right. The canvas moves the
// square and the picture on the curve through the four key frames (10 px
// off the straight run at frame 3) and the symbol straight from each key
// frame to the next; each page, sent to a frame, shows them where the
// canvas does: under 1% of the stage far apart (the program's own page
// places in whole pixels, and draws no vector shapes: there the rows below
// the square). Both pages moved the square and the picture straight (3.0 to
// 3.6% apart at frames 3 and 18).
TEST_F(Html5CanvasMatchMotion, SmoothMotionMovesADrawnSquareOnTheCanvassCurveOnThePages)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    for (int k = 1; k < 4; ++k)
        doc->AppendNewKeyFrame();
    for (int k = 0; k < 4; ++k)
        doc->GetKeyFrame(k)->SetTweenCountRaw(k < 3 ? 6 : 0);
    doc->GetScene(0)->SetFrameCount(4);
    NSidedShape* pDrawn = Rectangle("zigzag", RGB(0, 0, 200), 0, RGB(0, 0, 0), 16, 16, 10, 4, 60, 24);
    for (const auto& [k, x, y] : {std::tuple{2, 110.0f, 4.0f}, {3, 160.0f, 24.0f}}) {
        ShapeByFrame* pShape = doc->GetKeyFrame(1)->FindShapeByParent(pDrawn)->CloneFrame();
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        doc->GetKeyFrame(k)->AddShape(pShape);
    }
    pDrawn->SetSmoothMotion(1);
    NSidedShape* pPicture = Picture("picture", qRgb(0, 160, 0), 16, 16);
    for (int k = 0; k < 4; ++k)
        Place(pPicture, k, 10.0f + 50.0f * k, k % 2 ? 66.0f : 46.0f);
    pPicture->SetSmoothMotion(1);
    ShapeByFrame* pSymbol = RectangleSymbol("straight", RGB(200, 0, 0), 0, RGB(0, 0, 0), 14, 14, 10, 84);
    ASSERT_NE(nullptr, pSymbol);
    for (int k = 1; k < 4; ++k) {
        ShapeByFrame* pLater = pSymbol->CloneFrame();
        pLater->SetXTranslate(pSymbol->GetX() + 50.0f * k);
        doc->GetKeyFrame(k)->AddShape(pLater);
    }
    pSymbol->GetParentShape()->SetSmoothMotion(1);

    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/smooth-", 22);
    ASSERT_FALSE(canvas[21].isNull());
    // Below the square: where the own page has to show what the canvas
    // does.
    const QRect band(0, 43, kWidth, kHeight - 43);
    for (const auto& [runtime, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(runtime);
        const fs::path page = ExportPage(std::string("smooth-") + runtime, bOwn);
        ASSERT_FALSE(page.empty());
        for (const int frame : {0, 3, 7, 9, 11, 14, 18, 21}) {
            SCOPED_TRACE(frame);
            std::string why;
            const QImage shown = PageAtFrame(page, bOwn, frame, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32);
            const double difference =
                bOwn ? Difference(shown.copy(band), painted.copy(band)) : Difference(shown, painted);
            std::printf("%s smooth motion at %d: %.2f%% of the pixels differ\n", runtime, frame, 100.0 * difference);
            EXPECT_LT(difference, 0.01);
        }
    }
}

// A 20 px picture of 5 px checks, yellow and blue, used twice: grown to
// 40 px with its fill (the fill scaled 2 times), and at 20 px with its fill
// scaled 2 times, which the rectangle cuts to a quarter of the grown image.
// The canvas paints 10 px checks in both. The CreateJS-based page shows
// both as the canvas does; the program's own page shows the grown one grown
// (it drew its image at 20 px, 7% of the stage apart) and cannot show the
// cut one, which it draws as the image and its report names. Outside that
// one, under 1% of the stage far apart (the browser smooths the grown
// image's checks into each other at their edges).
TEST_F(Html5CanvasMatch, AGrownPictureShowsGrownOnBothPagesAndACutFillIsReported)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    const fs::path png = fs::path(m_dir.path().toStdString()) / "project" / "checks.png";
    QImage image(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, (x / 5 + y / 5) % 2 ? qRgb(0, 0, 200) : qRgb(255, 200, 0));
    fs::create_directories(png.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
    CShapeBitmap* pBitmap = Doc()->GetBitmapOfFile(png.string().c_str());
    ASSERT_NE(nullptr, pBitmap);
    struct Use
    {
        const char* name;
        int size;
        float x;
    };
    const Use grown = {"grown", 40, 100}, cut = {"cut", 20, 20};
    for (const Use& use : {grown, cut}) {
        auto* pDef = new NSidedShape(use.name, TRUE);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        pDef->SetShapeBitmap(pBitmap);
        m_size[pDef] = {use.size, use.size};
        Place(pDef, 0, use.x, 20);
        ShapeByFrame* pShape = Doc()->GetKeyFrame(0)->FindShapeByParent(pDef);
        pShape->SetBitmapScaleX(2.0f);
        pShape->SetBitmapScaleY(2.0f);
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/checks-", 1);
    ASSERT_FALSE(canvas[0].isNull());
    const QImage painted = canvas[0].convertToFormat(QImage::Format_RGB32);
    // 10 px checks on the canvas: blue right of the first at both.
    for (const Use& use : {grown, cut}) {
        EXPECT_EQ(qRgb(255, 200, 0), painted.pixel(static_cast<int>(use.x) + 7, 27)) << use.name;
        EXPECT_EQ(qRgb(0, 0, 200), painted.pixel(static_cast<int>(use.x) + 12, 27)) << use.name;
    }
    for (const auto& [runtime, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(runtime);
        qxtest::Messages().Clear();
        const fs::path page = ExportPage(std::string("checks-") + runtime, bOwn);
        ASSERT_FALSE(page.empty());
        const std::string said = qxtest::Messages().Texts();
        EXPECT_EQ(bOwn != 0, said.find("shows these pictures as their image at its own size, without the cut, "
                                       "tiling or turn of their fill (the CreateJS-based runtime shows them): "
                                       "\"cut\".") != std::string::npos)
            << said;
        std::string why;
        const QImage shown =
            PageAt(page, bOwn ? "Quillaxon.stages[0].root.gf(0, 1);" : "_m.gotoAndStop(0); _m.stage.update();", why);
        ASSERT_FALSE(shown.isNull()) << why;
        const double difference =
            bOwn ? DifferenceOutside(shown, painted, QRect(18, 18, 24, 24)) : Difference(shown, painted);
        std::printf("%s checks: %.2f%% of the pixels differ, mean difference %.3f\n", runtime, 100.0 * difference,
                    qxtest::MeanDifference(shown, painted));
        EXPECT_LT(difference, 0.01);
    }
}

// A drawn orange rectangle with a thick dark blue border made a button
// with Convert to Button: its up state shows on the CreateJS-based page as
// on the canvas (under 1% of the stage far apart). The program's own
// runtime draws no vector shapes, in a button's states neither (its page
// showed nothing where the button is), and its export's report says so,
// naming the button.
TEST_F(Html5CanvasMatch, AButtonOfADrawingShowsOnThePageOrIsReported)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    TwoKeyFrames(2);
    NSidedShape* pDrawn = Rectangle("press", RGB(255, 140, 0), 3, RGB(0, 0, 120), 60, 30, 30, 30, 30, 30);
    ShapeByFrame* pShape = Doc()->GetKeyFrame(0)->FindShapeByParent(pDrawn);
    ASSERT_NE(nullptr, pShape);
    pShape->Select();
    f->OnConvertToButton();
    qxtest::PumpEvents();
    ASSERT_TRUE(Doc()->GetKeyFrame(0)->GetShape(0)->IsButton());
    CString name;
    Doc()->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetName(name);
    Doc()->GetKeyFrame(0)->UnselectShapes(0);
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/button-", 1);
    ASSERT_FALSE(canvas[0].isNull());
    const QImage painted = canvas[0].convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(qRgb(255, 140, 0), painted.pixel(60, 45)) << "the button on the canvas";
    for (const auto& [runtime, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(runtime);
        qxtest::Messages().Clear();
        const fs::path page = ExportPage(std::string("button-") + runtime, bOwn);
        ASSERT_FALSE(page.empty());
        const std::string said = qxtest::Messages().Texts();
        const std::string note = "The program's own page runtime does not show these objects (the CreateJS-based "
                                 "runtime does): \""
                                 + std::string(name.GetString()) + "\" (the drawings of its states).";
        EXPECT_EQ(bOwn != 0, said.find(note) != std::string::npos) << said;
        if (bOwn)
            continue;
        std::string why;
        const QImage shown = PageAt(page, "_m.gotoAndStop(0); _m.stage.update();", why);
        ASSERT_FALSE(shown.isNull()) << why;
        const double difference = Difference(shown, painted);
        std::printf("%s button: %.2f%% of the pixels differ, mean difference %.3f\n", runtime, 100.0 * difference,
                    qxtest::MeanDifference(shown, painted));
        EXPECT_LT(difference, 0.01);
    }
}

// Three drawn squares of 30 px over key frames of tweens 6 and 0 (frames 0
// to 7), exported for each page runtime and played from the start on the
// test's clock: one slanted at both key frames (its y axis leaning half a
// pixel right for each pixel down) that moves down; one that turns 60
// degrees while it grows to 1.5 times its width but keeps its height (the
// canvas tweens the matrix, which slants in between); one that goes from
// upright to slanted (its x axis rising 0.6 pixels for each pixel right)
// while it moves down. At the key frames and in between each page shows,
// at the frame its clock has reached, what the canvas paints, within a
// pixel: under 0.1% of the stage (20 pixels) has a colour the other picture
// does not show within a pixel of it (with the slants dropped, the squares
// drawn upright or turned, 2 to 5% of the stage).
TEST_F(Html5CanvasMatchMotion, SlantedSymbolsShowTheirSlantAtTheKeyFramesAndInBetweenOnBothPages)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    TwoKeyFrames(6);

    // Each square's instance in key frame 1, a copy of the one in key
    // frame 0 moved by (dx, dy).
    auto square = [&](const char* name, COLORREF fill, float x, float y, float dx, float dy) -> ShapeByFrame* {
        ShapeByFrame* pSymbol = RectangleSymbol(name, fill, 0, RGB(0, 0, 0), 30, 30, x, y);
        if (!pSymbol)
            return nullptr;
        ShapeByFrame* pLater = pSymbol->CloneFrame();
        pLater->SetXTranslate(pLater->GetX() + dx);
        pLater->SetYTranslate(pLater->GetY() + dy);
        doc->GetKeyFrame(1)->AddShape(pLater);
        return pSymbol;
    };
    ShapeByFrame* pSlanted = square("slanted", RGB(0, 120, 220), 10, 8, 0, 50);
    ASSERT_NE(nullptr, pSlanted);
    for (ShapeByFrame* pShape : {pSlanted, doc->GetKeyFrame(1)->FindShapeByParent(pSlanted->GetParentShape())})
        pShape->SetRotateSkew1(0.5f);
    ShapeByFrame* pTurning = square("turning", RGB(240, 200, 0), 100, 20, 0, 0);
    ASSERT_NE(nullptr, pTurning);
    {
        ShapeByFrame* pLater = doc->GetKeyFrame(1)->FindShapeByParent(pTurning->GetParentShape());
        const float c = std::cos(3.14159265f / 3), s = std::sin(3.14159265f / 3);
        pLater->SetScaleX(1.5f * c);
        pLater->SetRotateSkew0(1.5f * s);
        pLater->SetRotateSkew1(-s);
        pLater->SetScaleY(c);
    }
    ShapeByFrame* pLeaning = square("leaning", RGB(200, 0, 160), 150, 5, 0, 20);
    ASSERT_NE(nullptr, pLeaning);
    doc->GetKeyFrame(1)->FindShapeByParent(pLeaning->GetParentShape())->SetRotateSkew0(0.6f);

    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/slanted-", 8);
    ASSERT_FALSE(canvas[7].isNull());
    // The program's own runtime paints the first frame when the page has
    // loaded, the CreateJS-based one at its ticker's first tick, a frame's
    // time later; each then shows a frame a tick.
    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* ready;
        const char* frame;
        int lead;
    };
    const Runtime runtimes[] = {
        {"Quillaxon", TRUE, "!!(window.Quillaxon && Quillaxon.stages.length)", "Quillaxon.stages[0].root.currentFrame",
         0},
        {"CreateJS-based", FALSE, kCreateJsReady, "_m.position", 1},
    };
    const std::vector<int> frames = {0, 3, 4, 7};
    for (const Runtime& r : runtimes) {
        SCOPED_TRACE(r.name);
        const fs::path page = ExportPage(std::string("slanted-") + r.name, r.bOwn);
        ASSERT_FALSE(page.empty());
        std::string why;
        std::vector<int> shown;
        const std::vector<QImage> played = PlayedFrames(page, r.ready, r.frame, r.lead, frames, shown, why);
        ASSERT_EQ(frames.size(), played.size()) << why;
        EXPECT_EQ(frames, shown) << "the frames the page's clock reached";
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(frames[i]);
            const QImage painted = canvas[static_cast<size_t>(frames[i])].convertToFormat(QImage::Format_RGB32);
            const double difference = Difference(played[i], painted);
            const double apart = DifferenceBeyondAPixel(played[i], painted);
            std::printf("%s, slanted squares at %d: %.2f%% of the pixels differ, %.2f%% by more than a pixel's "
                        "shift\n",
                        r.name, frames[i], 100.0 * difference, 100.0 * apart);
            EXPECT_LT(apart, 0.001);
        }
    }
}

// Shapes of several contours, as an import makes them (an outline with two
// holes, each contour starting anew, and a last point that starts a
// contour with nothing after it, as an EPS glyph's advance gives), over key
// frames of tweens 6 and 0: a symbol drawn so that stays, on both pages,
// and for the CreateJS-based one besides a drawn shape whose second hole
// moves right. Each page shows the holes where the canvas does and nothing
// between the contours' starts, at the key frames and in between (joined
// as one outline, the pages filled the shapes between the contours' starts
// and the last point: 1.5 to 2% of the stage; filled by the nonzero rule,
// the hole that turns the outline's way showed filled: 1.6% for each shape).
TEST_F(Html5CanvasMatchFills, ShapesOfSeveralContoursShowTheirHolesOnBothPagesAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    TwoKeyFrames(6);

    // An 80 x 60 outline of the colour at (x, y) of the stage in key frame
    // 0; each contour closes on its own start, the first hole turns the
    // other way, the second the same way (as a metafile's polygons may).
    auto holes = [&](const char* name, COLORREF fill, float x, float y) {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, fill, 2, RGB(0, 0, 0), 1);
        struct Point
        {
            float x, y;
            BOOL bRestart;
        };
        const Point points[] = {{0, 0, 1},   {80, 0, 0},  {80, 60, 0}, {0, 60, 0},  {0, 0, 0},
                                {10, 10, 1}, {10, 30, 0}, {30, 30, 0}, {30, 10, 0}, {10, 10, 0},
                                {45, 25, 1}, {65, 25, 0}, {65, 45, 0}, {45, 45, 0}, {45, 25, 0},
                                {75, 55, 1}};
        for (const Point& p : points)
            pShape->AddLineVertex(p.x, p.y, p.bRestart);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    };
    {
        NSidedByFrame* pDrawn = holes("symbol", RGB(220, 60, 0), 10, 20);
        pDrawn->Select();
        ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pDrawn);
        ASSERT_NE(nullptr, pSymbol);
        doc->GetKeyFrame(1)->AddShape(pSymbol->CloneFrame());
    }

    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;   // with %d for the position
    };
    auto compare = [&](const Runtime& r, const std::vector<QImage>& canvas) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(canvas[7].isNull());
        const fs::path page = ExportPage(std::string("holes-") + r.name, r.bOwn);
        ASSERT_FALSE(page.empty());
        for (const int frame : {0, 3, 7}) {
            SCOPED_TRACE(frame);
            char show[200];
            std::snprintf(show, sizeof show, r.show, frame);
            std::string why;
            const QImage shown = PageAt(page, show, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(frame)].convertToFormat(QImage::Format_RGB32);
            const double apart = DifferenceBeyondAPixel(shown, painted);
            std::printf("%s, shapes with holes at %d: %.2f%% of the pixels differ, %.2f%% by more than a pixel's "
                        "shift\n",
                        r.name, frame, 100.0 * Difference(shown, painted), 100.0 * apart);
            EXPECT_LT(apart, 0.001);
        }
    };
    compare({"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);"},
            PlayOnceCaptures(m_dir.path().toStdString() + "/holes-own-", 8));

    // The program's own runtime has no vector shapes: the CreateJS-based one
    // shows besides a drawn shape whose second hole moves right.
    f->SwitchToSkillLevel(QX_SKILL_ADVANCED);
    qxtest::PumpEvents();
    NSidedByFrame* pFirst = holes("drawn", RGB(0, 120, 220), 110, 20);
    ShapeByFrame* pLater = pFirst->CloneFrame();
    for (int i = 10; i < 15; ++i)
        pLater->GetVertex(i)->SetX(pLater->GetVertex(i)->GetX() + 8);
    doc->GetKeyFrame(1)->AddShape(pLater);
    compare({"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();"},
            PlayOnceCaptures(m_dir.path().toStdString() + "/holes-all-", 8));
}

// Drawn 24 px squares made symbols, placed at whole and at half pixels,
// unscaled and grown to 1.5 times, and PNG pictures of 24 x 24 and 30 x 20
// pixels (one as File > Import places it, one at half pixels) and a 16 px
// picture made a symbol with the properties panel's command, with plain
// drawn squares beside them, each in a colour of its own on one key frame:
// the canvas shows each row by row and column by column as the SWF movie
// exported through the File menu and played in the tests' player shows it,
// and as both page runtimes show it (the program's own runtime has no plain
// shapes). A row's or column's weight is the sum of the object's coverage
// along it (a pixel between the stage's white and the object's colour
// weighs by how far it lies toward the colour). For the symbols and the
// pictures each line's weight stays within half the object's width and a
// pixel of the other picture's (an edge on a half pixel, half covered
// there, may be drawn whole or left out), and so does the sum of all (the
// object's area). A 24 px symbol shown 25 rows high (the filler's closing
// row below a bottom on a whole pixel) is a row of 24 off and 24 pixels
// too many; the same symbol at half pixels drawn half a pixel below the
// movie's rows (the filler's rows taken at their tops, not their centres)
// is a row of 24 off the program's own runtime, which draws it on the
// whole pixel above. The picture made a symbol drawn a row below its top
// on the program's own runtime is a row of 16 off; shown white in the SWF
// movie, it is missing. The plain shapes stay within a pixel: each line's
// weight within a pixel and a half of the other picture's lines beside it
// (a closing row would add one to each column).
TEST_F(Html5CanvasMatchFills, SymbolsAndPicturesCoverTheRowsAndColumnsTheMovieAndThePagesShow)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    struct Placed
    {
        const char* name;
        COLORREF colour;
        bool bPlain;   // not shown by the program's own runtime
        int width;     // on the stage
    };
    std::vector<Placed> placed;
    auto symbol = [&](const char* name, COLORREF colour, float x, float y, float scale) {
        ShapeByFrame* pSymbol = RectangleSymbol(name, colour, 0, RGB(0, 0, 0), 24, 24, x, y);
        ASSERT_NE(nullptr, pSymbol);
        pSymbol->SetScaleX(scale);
        pSymbol->SetScaleY(scale);
        placed.push_back({name, colour, false, static_cast<int>(24 * scale)});
    };
    ASSERT_NO_FATAL_FAILURE(symbol("whole", RGB(0, 0, 200), 44, 8, 1.0f));
    ASSERT_NO_FATAL_FAILURE(symbol("half", RGB(0, 160, 0), 80.5f, 8.5f, 1.0f));
    ASSERT_NO_FATAL_FAILURE(symbol("grown", RGB(200, 0, 200), 114, 8, 1.5f));
    ASSERT_NO_FATAL_FAILURE(symbol("grownHalf", RGB(0, 160, 160), 160.5f, 8.5f, 1.5f));
    auto picture = [&](const char* name, QRgb colour, int w, int h, float x, float y) {
        Place(Picture(name, colour, w, h), 0, x, y);
        placed.push_back({name, RGB(qRed(colour), qGreen(colour), qBlue(colour)), false, w});
    };
    picture("square", qRgb(200, 120, 0), 24, 24, 8, 56);
    picture("wide", qRgb(120, 0, 200), 30, 20, 48, 56);
    picture("halfPicture", qRgb(150, 150, 0), 24, 24, 156.5f, 56.5f);
    {
        // A picture as File > Import places one, moved to (126, 56).
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / "imported.png";
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(qRgb(0, 60, 120));
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        ShapeByFrame* pImported = QxImportImageFile(*Doc(), *Doc()->GetMainMovie(), file.string().c_str());
        ASSERT_NE(nullptr, pImported);
        float l = 0, t = 0, r = 0, b = 0;
        pImported->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pImported->MoveBy(m_left + 126 - l, m_top + 56 - t);
        placed.push_back({"imported", RGB(0, 60, 120), false, 24});
    }
    {
        // A picture as File > Import places one, made a symbol with the
        // properties panel's command and moved to (182, 60).
        const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / "symbol.png";
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(qRgb(120, 60, 0));
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
        ShapeByFrame* pImported = QxImportImageFile(*Doc(), *Doc()->GetMainMovie(), file.string().c_str());
        ASSERT_NE(nullptr, pImported);
        CKeyFrame* pFrame = Doc()->GetKeyFrame(0);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            pFrame->GetShape(i)->Deselect();
        pImported->Select();
        f->SendMessage(WM_COMMAND, kConvertToSymbol, 0);
        qxtest::PumpEvents();
        ShapeByFrame* pSymbol = pFrame->GetShape(pFrame->GetShapeCount() - 1);
        ASSERT_TRUE(pSymbol->IsNonText());
        ASSERT_NE(nullptr, pSymbol->GetParentShape()->GetShapeBitmap());
        float l = 0, t = 0, r = 0, b = 0;
        pSymbol->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pSymbol->MoveBy(m_left + 182 - l, m_top + 60 - t);
        pSymbol->Deselect();
        placed.push_back({"pictureSymbol", RGB(120, 60, 0), false, 16});
    }
    // The plain shapes, within a pixel of the movie.
    auto plain = [&](const char* name, COLORREF colour, float x, float y) {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetMainMovie());
        Doc()->GetMainMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, colour, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {24.0f, 0.0f}, {24.0f, 24.0f}, {0.0f, 24.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        Doc()->GetKeyFrame(0)->AddShape(pShape);
        placed.push_back({name, colour, true, 24});
    };
    plain("plain", RGB(200, 0, 0), 8, 8);
    plain("plainHalf", RGB(90, 90, 90), 96.5f, 56.5f);

    auto profile = [](const QImage& image, COLORREF colour) {
        return qxtest::CoverageOf(image, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    };
    // The lines of a whose weights lie further than the tolerance from
    // those of b's lines within `reach` of them.
    auto beyond = [](const std::vector<double>& a, const std::vector<double>& b, double tolerance, int reach) {
        std::string off;
        for (int i = 0; i < static_cast<int>(a.size()); ++i) {
            double low = 1e9, high = -1e9;
            for (int j = std::max(0, i - reach); j <= i + reach && j < static_cast<int>(b.size()); ++j)
                low = std::min(low, b[static_cast<size_t>(j)]), high = std::max(high, b[static_cast<size_t>(j)]);
            if (a[static_cast<size_t>(i)] < low - tolerance || a[static_cast<size_t>(i)] > high + tolerance) {
                char line[64];
                std::snprintf(line, sizeof line, " %d: %.1f/%.1f", i, a[static_cast<size_t>(i)],
                              b[static_cast<size_t>(i)]);
                off += line;
            }
        }
        return off;
    };
    auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    auto compare = [&](const char* what, const QImage& shown, const QImage& painted, bool bPlainShown) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(shown.isNull());
        ASSERT_EQ(painted.size(), shown.size());
        for (const Placed& object : placed) {
            if (object.bPlain && !bPlainShown)
                continue;
            SCOPED_TRACE(object.name);
            const qxtest::CoverageProfile a = profile(painted, object.colour), b = profile(shown, object.colour);
            EXPECT_GT(*std::max_element(a.rows.begin(), a.rows.end()), 0.9 * object.width) << "on the canvas";
            EXPECT_GT(*std::max_element(b.rows.begin(), b.rows.end()), 0.9 * object.width) << "in " << what;
            if (object.bPlain) {
                for (const auto& [mine, theirs] : {std::pair{&a.rows, &b.rows}, {&a.cols, &b.cols}}) {
                    EXPECT_EQ("", beyond(*mine, *theirs, 1.5, 1)) << "canvas/" << what;
                    EXPECT_EQ("", beyond(*theirs, *mine, 1.5, 1)) << what << "/canvas";
                }
                continue;
            }
            const double tolerance = object.width / 2.0 + 1.0;
            EXPECT_EQ("", beyond(a.rows, b.rows, tolerance, 0)) << "rows: canvas/" << what;
            EXPECT_EQ("", beyond(a.cols, b.cols, tolerance, 0)) << "columns: canvas/" << what;
            EXPECT_NEAR(sum(a.rows), sum(b.rows), tolerance) << "the area";
        }
    };

    const std::string folder = m_dir.path().toStdString();
    const QImage canvas = PlayOnceCaptures(folder + "/cover-", 1)[0].convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(canvas.isNull());
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/cover.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", folder + "/played"));
    compare("the SWF movie", QImage(QString::fromStdString(folder + "/played/cover-f1.png")).convertToFormat(
                                 QImage::Format_RGB32),
            canvas, true);

    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;
    };
    const Runtime runtimes[] = {{"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(0, 1);"},
                                {"CreateJS-based", FALSE, "_m.gotoAndStop(0); _m.stage.update();"}};
    for (const Runtime& r : runtimes) {
        const fs::path page = ExportPage(std::string("cover-") + r.name, r.bOwn);
        ASSERT_FALSE(page.empty());
        std::string why;
        const QImage shown = PageAt(page, r.show, why);
        ASSERT_FALSE(shown.isNull()) << why;
        compare(r.name, shown, canvas, !r.bOwn);
    }
}

// Three texts of the same letters spaced 0, 5 and -2 font units apart (at
// 24 pixels a unit adds about half a pixel after each letter: 5 units make
// the word 14 pixels wider, -2 units 5.6 narrower) stand on both pages
// where the canvas shows them: the box of each one's ink starts within 2
// pixels of the canvas's and ends within 3 (the browser's letters of the
// unspaced word already come out 2 pixels narrower), and the spacing
// widens or narrows the word on the page by what it does on the canvas,
// within a pixel; so too in a browser whose canvas has no letter spacing
// of its own, where the pages place the letters one by one. Beside them
// two texts of two lines, a short one above a longer one, centred and
// aligned right: the short line stands where the canvas aligns it, within
// the same pixels (drawn from the text's left on the program's own page,
// it stood 9 and 19 pixels left of the canvas's). In the next key frame,
// played to on the page's clock, two justified texts of five lines (a
// paragraph ends at the second, the third is empty), one of them spaced:
// each word of each line starts on the page within 2 pixels of where the
// canvas starts it and ends within 3, on the lines whose blanks the canvas
// widens (the first two) as on the last, which it does not (1 and 2
// measured; drawn from their starts, the words of the widened lines stood
// up to 42 pixels left of the canvas's).
TEST_F(Html5CanvasMatchTexts, SpacedTextsStandOnBothPagesWhereTheCanvasShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "Spacing otsu", 0);
    ASSERT_NO_FATAL_FAILURE(TwoKeyFrames(0));
    struct Row
    {
        int spacing, baseline;
        int alignment = CShapeText::kAlignLeft;
        const char* text = "Spacing";
        int left = 0, width = 128;   // the columns where its first line's ink is looked for
        float x = 10;
        int frame = 0, size = 24;    // the key frame that shows it, the text's size
    };
    // The aligned texts' second lines stand below their first lines' bands.
    const char* const justified = "a in on\nit is\n\nsin tonus\nin it";
    const Row rows[] = {{0, 26},
                        {5, 58},
                        {-2, 90},
                        {0, 26, CShapeText::kAlignCenter, "an\nSpin", 128, kWidth - 128, 135},
                        {0, 84, CShapeText::kAlignRight, "an\nSpin", 128, kWidth - 128, 135},
                        {0, 15, CShapeText::kAlignJustify, justified, 0, 96, 4, 1, 16},
                        {3, 15, CShapeText::kAlignJustify, justified, 96, kWidth - 96, 100, 1, 16}};
    for (const Row& row : rows) {
        auto* pText = new CShapeText(("spaced" + std::to_string(row.spacing) + "-" + std::to_string(row.baseline)).c_str(),
                                     row.text, pFont, row.size, row.spacing);
        pText->SetAlignment(row.alignment);
        pText->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(m_left + row.x);
        pPlaced->SetYTranslate(m_top + row.baseline);
        doc->GetKeyFrame(row.frame)->AddShape(pPlaced);
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/spaced-", 2);
    ASSERT_FALSE(canvas[0].isNull());
    ASSERT_FALSE(canvas[1].isNull());
    const QImage painted = canvas[0].convertToFormat(QImage::Format_RGB32);
    const QImage paintedJustified = canvas[1].convertToFormat(QImage::Format_RGB32);
    const char* const readies[] = {"!!(window.Quillaxon && Quillaxon.stages.length)",
                                   kCreateJsReady};
    const char* const reports[] = {"Quillaxon.stages[0].root.currentFrame", "_m.position"};
    const std::pair<const char*, BOOL> runtimes[] = {{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}};
    const char* const shows[] = {"Quillaxon.stages[0].root.gf(0, 1);", "_m.gotoAndStop(0); _m.stage.update();"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(runtimes[r % 2].first);
        const bool bOwnSpacing = r < 2;
        SCOPED_TRACE(bOwnSpacing ? "the canvas's letter spacing" : "letter by letter");
        const fs::path page = ExportPage(std::string("spaced-") + runtimes[r % 2].first, runtimes[r % 2].second);
        ASSERT_FALSE(page.empty());
        std::string why;
        const std::string show =
            std::string(bOwnSpacing ? "" : "delete CanvasRenderingContext2D.prototype.letterSpacing;") + shows[r % 2];
        const QImage shown = PageAt(page, show, why);
        ASSERT_FALSE(shown.isNull()) << why;
        auto inkOf = [](const QImage& image, const Row& row) {
            return InkBox(image, QRect(row.left, row.baseline - 22, row.width, 30));
        };
        for (const Row& row : rows) {
            if (row.frame != 0)
                continue;
            SCOPED_TRACE(row.spacing);
            SCOPED_TRACE(row.alignment);
            const QRect onPage = inkOf(shown, row), onCanvas = inkOf(painted, row);
            ASSERT_FALSE(onCanvas.isEmpty());
            ASSERT_FALSE(onPage.isEmpty());
            std::printf("%s, %s, spacing %d: ink from %d to %d (%d wide) on the page, from %d to %d (%d) on "
                        "the canvas\n",
                        runtimes[r % 2].first, bOwnSpacing ? "the canvas's spacing" : "letter by letter", row.spacing, onPage.left(), onPage.right(), onPage.width(),
                        onCanvas.left(), onCanvas.right(), onCanvas.width());
            EXPECT_LE(std::abs(onPage.left() - onCanvas.left()), 2);
            EXPECT_LE(std::abs(onPage.right() - onCanvas.right()), 3);
            if (row.alignment != CShapeText::kAlignLeft)
                continue;
            const int widerOnPage = onPage.width() - inkOf(shown, rows[0]).width();
            const int widerOnCanvas = onCanvas.width() - inkOf(painted, rows[0]).width();
            EXPECT_LE(std::abs(widerOnPage - widerOnCanvas), 1) << widerOnPage << " wider on the page, "
                                                                << widerOnCanvas << " on the canvas";
        }
        // The justified texts, the page played to their key frame on its clock.
        std::vector<int> reached;
        const std::string ready =
            std::string(bOwnSpacing ? "" : "delete CanvasRenderingContext2D.prototype.letterSpacing, ") + readies[r % 2];
        const std::vector<QImage> played = PlayedFrames(page, ready, reports[r % 2], r % 2, {1}, reached, why);
        ASSERT_EQ(1u, played.size()) << why;
        EXPECT_EQ(std::vector<int>{1}, reached) << "the frame the page's clock reached";
        for (const Row& row : rows) {
            if (row.frame != 1)
                continue;
            SCOPED_TRACE(row.spacing);
            const auto onPage = WordsOf(played[0], paintedJustified, row.left, row.width),
                       onCanvas = WordsOf(paintedJustified, paintedJustified, row.left, row.width);
            ASSERT_EQ(4u, onCanvas.size()) << "the lines with ink on the canvas";
            ASSERT_EQ(onCanvas.size(), onPage.size());
            for (size_t line = 0; line < onCanvas.size(); ++line) {
                SCOPED_TRACE(line);
                ASSERT_EQ(onCanvas[line].size(), onPage[line].size()) << "the words of the line";
                for (size_t word = 0; word < onCanvas[line].size(); ++word) {
                    const QRect& a = onPage[line][word];
                    const QRect& b = onCanvas[line][word];
                    std::printf("%s, %s, justified, spacing %d, line %zu, word %zu: from %d to %d on the page, "
                                "from %d to %d on the canvas\n",
                                runtimes[r % 2].first, bOwnSpacing ? "the canvas's spacing" : "letter by letter",
                                row.spacing, line, word, a.left(), a.right(), b.left(), b.right());
                    EXPECT_LE(std::abs(a.left() - b.left()), 2);
                    EXPECT_LE(std::abs(a.right() - b.right()), 3);
                }
            }
        }
    }
}

// A picture, a drawn symbol and a text with drop shadows of their own
// colours, opacities and offsets: the program's own runtime shows them as
// the CreateJS-based page does. Outside the text the two pages differ in
// under 0.1% of the pixels by more than a pixel's shift (2.7% without the
// own runtime's shadows); the text's shadow, red under black letters, covers the
// same box on both within 2 pixels.
TEST_F(Html5CanvasMatchFills, DropShadowsShowOnTheOwnRuntimesPageAsOnTheCreateJsBasedOne)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    auto shade = [](CShapeParent* pDef, COLORREF colour, int transparency, int x, int y) {
        pDef->SetShadow(TRUE);
        pDef->SetShadowColor(colour);
        pDef->SetShadowTransparency(transparency);
        pDef->SetShadowX(x);
        pDef->SetShadowY(y);
    };
    NSidedShape* pGrey = Picture("grey", qRgb(128, 128, 128), 40, 20);
    Place(pGrey, 0, 12, 10);
    shade(pGrey, RGB(0, 0, 0), 128, 4, 4);
    ShapeByFrame* pSymbol = RectangleSymbol("drawn", RGB(255, 230, 0), 0, RGB(0, 0, 0), 30, 24, 80, 12);
    ASSERT_NE(nullptr, pSymbol);
    shade(pSymbol->GetParentShape(), RGB(0, 0, 200), 0, -3, 6);
    auto* pFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "Shade", 0);
    auto* pText = new CShapeText("text", "Shade", pFont, 24, 0);
    pText->AssignNextLevelIn(doc->GetMainMovie());
    doc->GetMainMovie()->AddShapeParent(pText);
    auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
    pPlaced->SetXTranslate(m_left + 20);
    pPlaced->SetYTranslate(m_top + 80);
    doc->GetKeyFrame(0)->AddShape(pPlaced);
    shade(pText, RGB(255, 0, 0), 0, 3, 3);

    // The box of the shadow's red beside the letters.
    auto redBox = [](const QImage& image) {
        QRect box;
        for (int y = 50; y < kHeight; ++y)
            for (int x = 0; x < 130; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) - qGreen(p) > 80 && qRed(p) - qBlue(p) > 80)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    QImage shown[2];
    const std::pair<const char*, BOOL> runtimes[] = {{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}};
    const char* const shows[] = {"Quillaxon.stages[0].root.gf(0, 1);", "_m.gotoAndStop(0); _m.stage.update();"};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(runtimes[r].first);
        const fs::path page = ExportPage(std::string("shadows-") + runtimes[r].first, runtimes[r].second);
        ASSERT_FALSE(page.empty());
        std::string why;
        shown[r] = PageAt(page, shows[r], why);
        ASSERT_FALSE(shown[r].isNull()) << why;
    }
    // The text and its shadow, whose letters the two draw a pixel or two
    // apart, are compared by their boxes.
    QImage without[2] = {shown[0], shown[1]};
    for (QImage& image : without)
        for (int y = 50; y < kHeight; ++y)
            for (int x = 0; x < 130; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
    const double apart = DifferenceBeyondAPixel(without[0], without[1]);
    const QRect ownRed = redBox(shown[0]), createJsRed = redBox(shown[1]);
    std::printf("shadows: %.2f%% of the pixels differ by more than a pixel's shift; the text's shadow (%d,%d)-(%d,%d) "
                "on the own runtime's page, (%d,%d)-(%d,%d) on the CreateJS-based one\n",
                100.0 * apart, ownRed.left(), ownRed.top(), ownRed.right(), ownRed.bottom(), createJsRed.left(),
                createJsRed.top(), createJsRed.right(), createJsRed.bottom());
    EXPECT_LT(apart, 0.001);
    // The picture's half black shadow darkens the white right of and below
    // it; the symbol's blue one shows left of and below it.
    EXPECT_LT(qRed(shown[0].pixel(53 + 1, 20)), 200) << std::hex << shown[0].pixel(54, 20);
    EXPECT_GT(qBlue(shown[0].pixel(79, 40)), qRed(shown[0].pixel(79, 40)) + 60) << std::hex << shown[0].pixel(79, 40);
    ASSERT_FALSE(createJsRed.isEmpty());
    ASSERT_FALSE(ownRed.isEmpty());
    EXPECT_LE(std::abs(ownRed.left() - createJsRed.left()), 2);
    EXPECT_LE(std::abs(ownRed.top() - createJsRed.top()), 2);
    EXPECT_LE(std::abs(ownRed.right() - createJsRed.right()), 2);
    EXPECT_LE(std::abs(ownRed.bottom() - createJsRed.bottom()), 2);
}

// A text whose motion script types it (the shipped "Typewriter", two
// letters a second) and one whose letters rise into its box (the shipped
// "Rise Up", clipped to the box, 4 s to rise) show on the program's own
// runtime's page what the CreateJS-based page shows at the same time after
// it started, on the test's clock: two letters at 1.3 s, four at 2.3 s,
// the rising letters' tops 12 and 6 pixels below their places, the boxes
// of their ink the same within 2 pixels (the whole word is 30 pixels wider
// than two letters; without the script the rising letters would stand in
// their places). A typed text spaced 5 font units apart (9 pixels wider
// for it), typed in full by then, stands on both where the canvas shows
// it: its ink from within 2 pixels of the canvas's to within 3.
TEST_F(Html5CanvasMatchTexts, TextMotionScriptsMoveTheLettersOnTheOwnRuntimesPageAsOnTheCreateJsBasedOne)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(TRUE));
    CZivDoc* doc = Doc();
    doc->m_nFrameRate = 12;
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "TypedRisenSpac", 0);
    CZivApp* pApp = QxGetZivApp();
    const CString savedProgram = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    // The text spaced so at (x, baseline) of the stage with the script and
    // its values.
    auto scripted = [&](const char* text, int spacing, float x, float baseline, const char* script,
                        std::initializer_list<std::pair<const char*, const char*>> values) {
        auto* pText = new CShapeText(text, text, pFont, 24, spacing);
        pText->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(m_left + x);
        pPlaced->SetYTranslate(m_top + baseline);
        doc->GetKeyFrame(0)->AddShape(pPlaced);
        auto* pEffect = new CMotionScriptHtml5TextParameters(script);
        for (const auto& [name, value] : values)
            pEffect->AddValue(name, value);
        pText->AddMotionScript(pEffect);
    };
    scripted("Typed", 0, 30, 40, "Typewriter", {{"#rate", "2"}});
    scripted("Risen", 0, 30, 85, "Rise Up", {{"#gap", "0"}, {"#rise", "4000"}, {"#clip2pic", "true"}});
    scripted("Space", 5, 118, 40, "Typewriter", {{"#rate", "100"}});
    const QRect typedBand(0, 0, 110, 55), risenBand(0, 56, kWidth, kHeight - 56), spacedBand(110, 0, 90, 55);
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/typed-", 1);
    ASSERT_FALSE(canvas[0].isNull());
    const QRect spacedOnCanvas = InkBox(canvas[0].convertToFormat(QImage::Format_RGB32), spacedBand);
    ASSERT_FALSE(spacedOnCanvas.isEmpty());

    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* ready;
        const char* frame;
        int lead;   // the CreateJS-based page's motion starts at its first tick
    };
    const Runtime runtimes[] = {
        {"Quillaxon", TRUE, "!!(window.Quillaxon && Quillaxon.stages.length)", "Quillaxon.stages[0].root.currentFrame",
         0},
        {"CreateJS-based", FALSE, kCreateJsReady, "_m.position", 1},
    };
    // Frames 15 and 27 of 12 a second: 1.29 and 2.29 s after the start.
    const std::vector<int> frames = {15, 27};
    std::vector<QRect> ink[2], risen[2];
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(runtimes[r].name);
        const fs::path page = ExportPage(std::string("typed-") + runtimes[r].name, runtimes[r].bOwn);
        ASSERT_FALSE(page.empty());
        std::string why;
        std::vector<int> reached;
        const std::vector<QImage> played =
            PlayedFrames(page, runtimes[r].ready, runtimes[r].frame, runtimes[r].lead, frames, reached, why);
        ASSERT_EQ(frames.size(), played.size()) << why;
        for (const QImage& image : played) {
            ink[r].push_back(InkBox(image, typedBand));
            risen[r].push_back(InkBox(image, risenBand));
            const QRect spaced = InkBox(image, spacedBand);
            std::printf("%s: the spaced text's ink from %d to %d on the page, from %d to %d on the canvas\n",
                        runtimes[r].name, spaced.left(), spaced.right(), spacedOnCanvas.left(),
                        spacedOnCanvas.right());
            EXPECT_LE(std::abs(spaced.left() - spacedOnCanvas.left()), 2);
            EXPECT_LE(std::abs(spaced.right() - spacedOnCanvas.right()), 3);
        }
    }
    pApp->m_strProgramFolder = savedProgram;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        const QRect& own = ink[0][i];
        const QRect& createJs = ink[1][i];
        std::printf("typed at frame %d: ink (%d,%d)-(%d,%d) on the own runtime's page, (%d,%d)-(%d,%d) on the "
                    "CreateJS-based one\n",
                    frames[i], own.left(), own.top(), own.right(), own.bottom(), createJs.left(), createJs.top(),
                    createJs.right(), createJs.bottom());
        ASSERT_FALSE(own.isEmpty());
        ASSERT_FALSE(createJs.isEmpty());
        EXPECT_LE(std::abs(own.left() - createJs.left()), 2);
        EXPECT_LE(std::abs(own.right() - createJs.right()), 2);
        const QRect& ownRisen = risen[0][i];
        const QRect& createJsRisen = risen[1][i];
        std::printf("risen at frame %d: ink (%d,%d)-(%d,%d) on the own runtime's page, (%d,%d)-(%d,%d) on the "
                    "CreateJS-based one\n",
                    frames[i], ownRisen.left(), ownRisen.top(), ownRisen.right(), ownRisen.bottom(),
                    createJsRisen.left(), createJsRisen.top(), createJsRisen.right(), createJsRisen.bottom());
        ASSERT_FALSE(ownRisen.isEmpty());
        ASSERT_FALSE(createJsRisen.isEmpty());
        EXPECT_LE(std::abs(ownRisen.top() - createJsRisen.top()), 2);
        EXPECT_LE(std::abs(ownRisen.bottom() - createJsRisen.bottom()), 2);
    }
    // Two more letters show a second later; the rising letters have risen.
    EXPECT_GT(ink[0][1].right(), ink[0][0].right() + 15);
    EXPECT_GT(ink[1][1].right(), ink[1][0].right() + 15);
    EXPECT_LT(risen[0][1].top(), risen[0][0].top() - 3);
    EXPECT_LT(risen[1][1].top(), risen[1][0].top() - 3);
}


// Two justified texts of five lines (a paragraph ends at the second line,
// the third is empty), 16 high, side by side, the left one's lines parted
// as the editor parts them (a carriage return and a line feed), the right
// one's by line feeds alone and spaced 3 font units, each given its
// animation by animate; the canvas's picture of them. Aligned instead as
// alignments says (the left text's, the right one's).
QImage Html5CanvasMatch::JustifiedTexts(const std::function<void(CShapeText*)>& animate,
                                        std::pair<int, int> alignments)
{
    CZivDoc* doc = Doc();
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0, 0);
    doc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(doc, logFont, pFont, "a in otsu", 0);
    for (const int spacing : {0, 3}) {
        auto* pText = new CShapeText(("justified" + std::to_string(spacing)).c_str(),
                                     spacing == 0 ? "a in on\r\nit is\r\n\r\nsin tonus\r\nin it"
                                                  : "a in on\nit is\n\nsin tonus\nin it",
                                     pFont, 16, spacing);
        pText->SetAlignment(spacing == 0 ? alignments.first : alignments.second);
        pText->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
        pPlaced->SetXTranslate(m_left + (spacing == 0 ? 4 : 100));
        pPlaced->SetYTranslate(m_top + 15);
        doc->GetKeyFrame(0)->AddShape(pPlaced);
        animate(pText);
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/justified-", 1);
    return canvas.empty() || canvas[0].isNull() ? QImage() : canvas[0].convertToFormat(QImage::Format_RGB32);
}

// Each word of each line of the two texts JustifiedTexts places starts in
// the page's picture within 2 pixels of where the canvas starts it and ends
// within 3: its ink the pixels darker than middle grey (a stem the page
// draws across two columns of pixels, where the canvas fills one, shows
// lighter in both).
void Html5CanvasMatch::ExpectWordsWhereTheCanvasShowsThem(const QImage& page, const QImage& canvas,
                                                          const char* label)
{
    for (const auto& [left, width] : {std::pair{0, 96}, {96, kWidth - 96}}) {
        SCOPED_TRACE(left == 0 ? "not spaced" : "spaced");
        const auto onPage = WordsOf(page, canvas, left, width, 128),
                   onCanvas = WordsOf(canvas, canvas, left, width, 128);
        ASSERT_EQ(4u, onCanvas.size()) << "the lines with ink on the canvas";
        ASSERT_EQ(onCanvas.size(), onPage.size());
        for (size_t line = 0; line < onCanvas.size(); ++line) {
            SCOPED_TRACE(line);
            ASSERT_EQ(onCanvas[line].size(), onPage[line].size()) << "the words of the line";
            for (size_t word = 0; word < onCanvas[line].size(); ++word) {
                const QRect& a = onPage[line][word];
                const QRect& b = onCanvas[line][word];
                std::printf("%s, %s, line %zu, word %zu: from %d to %d on the page, from %d to %d on the canvas\n",
                            label, left == 0 ? "not spaced" : "spaced", line, word, a.left(), a.right(), b.left(),
                            b.right());
                EXPECT_LE(std::abs(a.left() - b.left()), 2);
                EXPECT_LE(std::abs(a.right() - b.right()), 3);
            }
        }
    }
}

// The two texts of JustifiedTexts aligned so, typed by their motion script
// (the shipped "Typewriter", 100 letters a second: typed in full at 1.3 s,
// on the page's clock), stand on both pages word by word where the canvas
// shows them.
void Html5CanvasMatch::ExpectTypedWordsWhereTheCanvasShowsThem(std::pair<int, int> alignments)
{
    ASSERT_NO_FATAL_FAILURE(SetUpStage(TRUE));
    Doc()->m_nFrameRate = 12;
    CZivApp* pApp = QxGetZivApp();
    const CString savedProgram = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    const QImage canvas = JustifiedTexts(
        [](CShapeText* pText) {
            auto* pEffect = new CMotionScriptHtml5TextParameters("Typewriter");
            pEffect->AddValue("#rate", "100");
            pText->AddMotionScript(pEffect);
        },
        alignments);
    ASSERT_FALSE(canvas.isNull());
    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* ready;
        const char* frame;
        int lead;
    };
    const Runtime runtimes[] = {
        {"Quillaxon", TRUE, "!!(window.Quillaxon && Quillaxon.stages.length)", "Quillaxon.stages[0].root.currentFrame",
         0},
        {"CreateJS-based", FALSE, kCreateJsReady, "_m.position", 1},
    };
    for (const Runtime& runtime : runtimes) {
        SCOPED_TRACE(runtime.name);
        const fs::path page = ExportPage(std::string("typed-justified-") + runtime.name, runtime.bOwn);
        ASSERT_FALSE(page.empty());
        std::string why;
        std::vector<int> reached;
        const std::vector<QImage> played =
            PlayedFrames(page, runtime.ready, runtime.frame, runtime.lead, {15}, reached, why);
        ASSERT_EQ(1u, played.size()) << why;
        ExpectWordsWhereTheCanvasShowsThem(played[0], canvas, runtime.name);
    }
    pApp->m_strProgramFolder = savedProgram;
}

// Two justified texts of five lines typed by their motion script: on both
// pages each word of each line starts where the canvas starts it, within 2
// pixels, and ends within 3, on the lines whose blanks the canvas widens
// as on those it does not (the letters laid out one after another, the
// words of the widened lines stood up to 42 pixels left of the canvas's).
TEST_F(Html5CanvasMatchTexts, JustifiedTextsAScriptTypesStandWordByWordOnBothPagesWhereTheCanvasShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectTypedWordsWhereTheCanvasShowsThem({CShapeText::kAlignJustify, CShapeText::kAlignJustify});
}

// The same texts, the left one centred, the right one aligned right: each
// word stands where the canvas shows it, within the same pixels (laid out
// from each line's start, the words stood up to 42 pixels left of the
// canvas's).
TEST_F(Html5CanvasMatchTexts, CentredAndRightAlignedTextsAScriptTypesStandOnBothPagesWhereTheCanvasShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectTypedWordsWhereTheCanvasShowsThem({CShapeText::kAlignCenter, CShapeText::kAlignRight});
}

// The two texts of JustifiedTexts animated so, exported for both runtimes
// and shown once `wait` lets the page's script go on, their animations
// taken off: on both pages each word of each line starts where the canvas
// starts it, within 2 pixels, and ends within 3.
void Html5CanvasMatch::ExpectAnimatedWordsWhereTheCanvasShowsThem(const char* name,
                                                                  const std::function<void(CShapeText*)>& animate,
                                                                  const std::string& wait)
{
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivApp* pApp = QxGetZivApp();
    const CString savedProgram = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    const QImage canvas = JustifiedTexts(animate);
    ASSERT_FALSE(canvas.isNull());
    const std::pair<const char*, BOOL> runtimes[] = {{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}};
    const char* const shows[] = {"Quillaxon.stages[0].root.gf(0, 1);", "_m.gotoAndStop(0); _m.stage.update();"};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(runtimes[r].first);
        const fs::path page = ExportPage(std::string(name) + "-" + runtimes[r].first, runtimes[r].second);
        ASSERT_FALSE(page.empty());
        std::string why;
        const QImage shown = PageAt(
            page, wait + "document.getAnimations().forEach(function (a) { a.cancel(); });" + shows[r], why);
        ASSERT_FALSE(shown.isNull()) << why;
        ExpectWordsWhereTheCanvasShowsThem(shown, canvas, runtimes[r].first);
    }
    pApp->m_strProgramFolder = savedProgram;
}

// Two justified texts of five lines with the CSS3 effect "bounce", which
// the CreateJS-based page animates as elements of its own (the program's
// own runtime draws them on its canvas): each word stands where the canvas
// shows it (the element's lines drawn from their starts, the words of the
// widened lines stood up to 39 pixels left of the canvas's; the lines
// parted by line feeds alone ran together on one line).
TEST_F(Html5CanvasMatchTexts, JustifiedTextsThePageAnimatesStandWordByWordOnBothPagesWhereTheCanvasShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ExpectAnimatedWordsWhereTheCanvasShowsThem(
        "animated-justified",
        [](CShapeText* pText) { pText->AddCssEffect(new CCSSEffectParameters("bounce", "animate.min.css")); }, "");
}

// The same texts animated letter by letter with the Textillate effect
// "fadeIn", shown once every letter of them is in: each word stands where
// the canvas shows it (the plug-in laid out all the words of a text on one
// line, the last of a line and the first of the next joined).
TEST_F(Html5CanvasMatchTexts, JustifiedTextsTextillateAnimatesStandWordByWordOnBothPagesWhereTheCanvasShowsThem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // The page's check waits until each element the plug-in animates
    // shows all its letters.
    const std::string lettersIn =
        "if (Array.prototype.some.call(document.querySelectorAll('[data-in-effect]'), function (e) {"
        "  var c = e.querySelectorAll('[class^=char]');"
        "  return !c.length || Array.prototype.some.call(c, function (x) {"
        "   return getComputedStyle(x).visibility == 'hidden'; }); }) && Date.now() - start < 45000) {"
        "  setTimeout(poll, 50); return; }";
    ExpectAnimatedWordsWhereTheCanvasShowsThem(
        "lettered-justified",
        [](CShapeText* pText) {
            auto* pEffect = new CTextillateEffect;
            pEffect->SetInEffect(new CTextillateInEffectParameters("fadeIn", "animate.min.css"));
            pText->AddTextillateEffect(pEffect);
        },
        lettersIn);
}

// Drawn rectangles whose lines, 1, 4 and 9 pixels wide, are half see-through
// blue over their yellow bodies, moving right and down over key frames of
// tweens 4 and 0 (positions 0 to 5). The CreateJS-based page shows each
// line as see-through as the canvas does, round at its corners as the canvas
// paints a line, at the key frames and in between: under 0.03% of the stage
// (6 pixels) has a colour the other picture does not show within a pixel of
// it (written opaque, the lines took 6.6% of the stage; drawn square at
// the outline's start, the 9 pixel line's first corner 0.06%).
TEST_F(Html5CanvasMatchFills, SeeThroughLinesOfSeveralWidthsShowOnTheCreateJsBasedPageAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    TwoKeyFrames(4);
    float x = 20;
    for (const int width : {1, 4, 9}) {
        const std::string name = "line" + std::to_string(width);
        NSidedShape* pDef = Rectangle(name.c_str(), RGB(255, 255, 0), width, RGB(0, 0, 200), 24, 24, x, 20, x + 20,
                                      50);
        for (int k = 0; k < 2; ++k)
            Doc()->GetKeyFrame(k)->FindShapeByParent(pDef)->SetBorderTransparency(128);
        x += 50;
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/lines-", 6);
    const fs::path page = ExportPage("lines", FALSE);
    ASSERT_FALSE(page.empty());
    for (const int position : {0, 2, 5}) {
        SCOPED_TRACE(position);
        std::string why;
        const QImage shown = CreateJsPageAt(page, position, why);
        ASSERT_FALSE(shown.isNull()) << why;
        const QImage painted = canvas[static_cast<size_t>(position)].convertToFormat(QImage::Format_RGB32);
        const double difference = Difference(shown, painted), apart = DifferenceBeyondAPixel(shown, painted);
        std::printf("see-through lines at %d: %.2f%% of the pixels differ, %.2f%% by more than a pixel's shift, "
                    "mean difference %.3f\n",
                    position, 100.0 * difference, 100.0 * apart, qxtest::MeanDifference(shown, painted));
        EXPECT_LT(apart, 0.0003);
        // A half see-through blue over the white stage, where the canvas
        // paints the outer half of the 9 pixel line's left side.
        const int lineX = 117 + 4 * position, lineY = 32 + 6 * position;
        const QRgb line = shown.pixel(lineX, lineY);
        EXPECT_TRUE(std::abs(qRed(line) - 127) <= 8 && std::abs(qBlue(line) - 227) <= 8)
            << std::hex << line << " on the page, " << painted.pixel(lineX, lineY) << " on the canvas";
    }
}


// Rectangles with 6 pixel lines around see-through bodies, standing over
// key frames of tweens 4 and 0, in two rows: one whose black line is opaque,
// one whose body turns from opaque to 80% see-through under a line of its
// own transparency, one with an opaque line that fades in over 4 frames;
// below them a body filled red to blue turning 80% see-through, a half
// see-through picture that fades in, a half see-through body turning
// opaque and from yellow to cyan while it grows from nothing over the
// first key frame, and a half see-through gradient that grows and fades
// in. The CreateJS-based page shows each line in its own colour over the
// body, as the canvas does, at the key frames and in between (with the
// body's transparency on the object's alpha, the opaque lines showed grey,
// and under the fade the body showed as opaque as its line). The growing
// bodies are drawn in a container: their lines keep their width as the
// canvas keeps it, and their colours tween (with the body's transparency
// on the container's alpha, its colour tweened on the container, which
// has none, and the line grown with the container, 4.4% of the stage was
// apart at the middle position and 9.5% at the last; with the transparency
// alone mended, 1.1% and 2.9%). The fade lasts more key frames than the
// rectangle has, so it stops a quarter of the way at the rectangle's last
// key frame (stretched over the rectangle's own key frames, the page
// showed its line 84% opaque there, the canvas 25%).
TEST_F(Html5CanvasMatchFills, SeeThroughBodiesKeepTheirLinesOnTheCreateJsBasedPageAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    TwoKeyFrames(4);
    enum class Body { Plain, Gradient, Picture };
    struct Row
    {
        const char* name;
        Body kind;
        int body[2];          // the body's transparency in key frames 0 and 1
        COLORREF colour[2];   // a plain body's colour in them
        int line;             // the line's transparency
        BOOL bFadeIn, bGrow;  // a fade in over 4 frames; growing over the first key frame
    };
    constexpr COLORREF kYellow = RGB(255, 255, 0), kCyan = RGB(0, 255, 255);
    const Row rows[] = {
        {"still", Body::Plain, {128, 128}, {kYellow, kYellow}, 0, 0, 0},
        {"tweened", Body::Plain, {0, 204}, {kYellow, kYellow}, 100, 0, 0},
        {"faded", Body::Plain, {128, 128}, {kYellow, kYellow}, 0, 1, 0},
        {"gradient", Body::Gradient, {0, 204}, {kYellow, kYellow}, 0, 0, 0},
        {"picture", Body::Picture, {128, 128}, {kYellow, kYellow}, 0, 1, 0},
        {"grown", Body::Plain, {128, 0}, {kYellow, kCyan}, 0, 0, 1},
        {"grownGradient", Body::Gradient, {128, 128}, {kYellow, kYellow}, 0, 1, 1},
    };
    // Four to a row, 50 pixels apart; the rows 40 apart.
    auto left = [](size_t r) { return 20 + 50 * static_cast<int>(r % 4); };
    auto top = [](size_t r) { return 20 + 40 * static_cast<int>(r / 4); };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        const float x = static_cast<float>(left(r)), y = static_cast<float>(top(r));
        NSidedShape* pDef = nullptr;
        if (row.kind == Body::Picture) {
            pDef = Picture(row.name, qRgb(40, 160, 220), 30, 30);
            ASSERT_NE(nullptr, pDef);
            Place(pDef, 0, x, y);
            Doc()->GetKeyFrame(0)->FindShapeByParent(pDef)->SetBorderThickness(6);
            Place(pDef, 1, x, y);
        }
        else
            pDef = Rectangle(row.name, row.colour[0], 6, RGB(0, 0, 0), 30, 30, x, y, x, y);
        for (int k = 0; k < 2; ++k) {
            ShapeByFrame* pShape = Doc()->GetKeyFrame(k)->FindShapeByParent(pDef);
            pShape->SetBodyTransparency(row.body[k]);
            pShape->SetBorderTransparency(row.line);
            if (row.kind == Body::Plain)
                pShape->SetBodyColor(row.colour[k]);
            if (row.kind == Body::Gradient)
                pShape->SetGradient(qxtest::NewLinearGradient({{RGB(255, 0, 0), 0.0, 0}, {RGB(0, 0, 255), 1.0, 0}}));
        }
        if (row.bFadeIn) {
            auto* pFade = new CFadeIn;
            pFade->SetFrameCount(4);
            pDef->AddTransition(pFade);
        }
        if (row.bGrow) {
            auto* pGrow = new CExpand;
            pGrow->SetFrameCount(1);
            pDef->AddTransition(pGrow);
        }
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/bodies-", 6);
    const fs::path page = ExportPage("bodies", FALSE);
    ASSERT_FALSE(page.empty());
    for (const int position : {0, 2, 5}) {
        SCOPED_TRACE(position);
        std::string why;
        const QImage shown = CreateJsPageAt(page, position, why);
        ASSERT_FALSE(shown.isNull()) << why;
        const QImage painted = canvas[static_cast<size_t>(position)].convertToFormat(QImage::Format_RGB32);
        const double apart = DifferenceBeyondAPixel(shown, painted);
        std::printf("see-through bodies at %d: %.2f%% of the pixels differ by more than a pixel's shift, "
                    "mean difference %.3f\n",
                    position, 100.0 * apart, qxtest::MeanDifference(shown, painted));
        EXPECT_LT(apart, 0.0003);
        for (size_t r = 0; r < std::size(rows); ++r) {
            SCOPED_TRACE(rows[r].name);
            // Within the outer half of the line's left side, over the
            // white stage; and at the body's centre.
            for (const int at : {-2, 15}) {
                const QRgb on = shown.pixel(left(r) + at, top(r) + 15);
                const QRgb want = painted.pixel(left(r) + at, top(r) + 15);
                EXPECT_TRUE(std::abs(qRed(on) - qRed(want)) <= 8 && std::abs(qBlue(on) - qBlue(want)) <= 8)
                    << std::hex << on << " on the page, " << want << " on the canvas at " << std::dec << at;
            }
        }
    }
}

// Pictures that spin (about their upright or their level axis) or rotate,
// over key frames of tweens 3, 7 and 0 (positions 0 to 12): the canvas
// narrows a spinning picture by the cosine of an angle that grows by the
// degrees over each key frame's span, whatever its length, and turns a
// rotating one by its angle; each page, sent to a key frame or an
// in-between, shows every picture as the canvas does, and so does the SWF
// in the tests' player: in each picture's cell under 0.5% of the pixels
// (12) have a colour the other picture does not show within a pixel of
// it. One spins over two key frames only, its 90 degrees not a whole
// flip, and on over its last key frame's span; one rotates over the last
// two key frames only; one spins and rotates. The CreateJS-based page
// flipped the spins whole (the 90 degrees over two key frames not at
// all), the own runtime's eased half turns at the first key frame's pace,
// and both turned the rotations the other way at an even pace over the
// unequal spans: up to 20% of a cell apart.
TEST_F(Html5CanvasMatchMotion, SpinningAndRotatingPicturesTurnOnBothPagesAsOnTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(3);
    doc->GetKeyFrame(1)->SetTweenCountRaw(7);
    doc->GetKeyFrame(2)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(3);
    enum class Kind { Spin, Rotate, Both };
    struct Row
    {
        const char* name;
        Kind kind;
        int degrees;
        int direction;   // spin: 0 about the upright axis, 1 the level one; rotate: 0 to the right
        int keyFrames;   // the key frames that hold it, from the first
        int finalSpan;   // a rotate over the last key frames only, 0 over all
    };
    const Row rows[] = {
        {"spin90", Kind::Spin, 90, 0, 3, 0},
        {"spin45down", Kind::Spin, 45, 1, 3, 0},
        {"spin150", Kind::Spin, 150, 0, 3, 0},
        {"spin90short", Kind::Spin, 90, 0, 2, 0},
        {"rotate30", Kind::Rotate, 30, 0, 3, 0},
        {"rotate100left", Kind::Rotate, 100, 1, 3, 0},
        {"rotateFinal", Kind::Rotate, 90, 0, 3, 2},
        {"spinRotate", Kind::Both, 60, 0, 3, 0},
    };
    auto left = [](size_t r) { return 12 + 48 * static_cast<int>(r % 4); };
    auto top = [](size_t r) { return 12 + 50 * static_cast<int>(r / 4); };
    const QRgb colours[] = {qRgb(230, 0, 0), qRgb(0, 150, 0), qRgb(0, 0, 230), qRgb(200, 120, 0)};
    for (size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        NSidedShape* pDef = Picture(row.name, colours[r % 4], 30, 14);
        ASSERT_NE(nullptr, pDef);
        for (int k = 0; k < row.keyFrames; ++k)
            Place(pDef, k, static_cast<float>(left(r)), static_cast<float>(top(r)) + 8);
        if (row.kind != Kind::Rotate) {
            auto* pSpin = new CSpinEffect;
            pSpin->SetDegrees(row.degrees);
            pSpin->SetDirection(row.direction);
            pDef->AddSpinRotate(pSpin);
        }
        if (row.kind != Kind::Spin) {
            auto* pRotate = new CRotateEffect;
            pRotate->SetDegrees(row.degrees);
            pRotate->SetDirection(row.direction);
            if (row.finalSpan > 0) {
                pRotate->SetAllFramesFlag(0);
                pRotate->SetFinalFramesFlag(1);
                pRotate->SetFinalFrameCount(row.finalSpan);
            }
            pDef->AddSpinRotate(pRotate);
        }
    }
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/turns-", 13);
    ASSERT_FALSE(canvas[12].isNull());
    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;   // with %d for the position
    };
    const Runtime runtimes[] = {{"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();"},
                                {"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);"}};
    for (const Runtime& runtime : runtimes) {
        SCOPED_TRACE(runtime.name);
        const fs::path page = ExportPage(std::string("turns-") + (runtime.bOwn ? "own" : "createjs"), runtime.bOwn);
        ASSERT_FALSE(page.empty());
        for (const int position : {0, 1, 2, 4, 6, 7, 9, 11, 12}) {
            SCOPED_TRACE(position);
            char show[200];
            std::snprintf(show, sizeof show, runtime.show, position);
            std::string why;
            const QImage shown = PageAt(page, show, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(position)].convertToFormat(QImage::Format_RGB32);
            for (size_t r = 0; r < std::size(rows); ++r) {
                SCOPED_TRACE(rows[r].name);
                // The picture's cell: 48 by 50 pixels about it.
                const QRect cell(left(r) - 9, top(r) - 12, 48, 50);
                const double apart = DifferenceBeyondAPixel(shown.copy(cell), painted.copy(cell));
                std::printf("%s, %s at %d: %.2f%% of the cell differs by more than a pixel's shift\n", runtime.name,
                            rows[r].name, position, 100.0 * apart);
                // A tenth of a turn off at the picture's end is 2 pixels
                // of its edge, 2% of the cell.
                EXPECT_LT(apart, 0.005);
            }
        }
    }
    // The SWF, in the tests' player, frame by frame.
    f->SwitchToSkillLevel(QX_SKILL_ADVANCED);
    qxtest::PumpEvents();
    const std::string folder = m_dir.path().toStdString();
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/turns.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    std::string frames;
    for (int f = 1; f <= 13; ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, frames, folder + "/played", true));
    for (int f = 1; f <= 13; ++f) {
        SCOPED_TRACE(f);
        const QImage painted = canvas[static_cast<size_t>(f - 1)].convertToFormat(QImage::Format_RGB32);
        const QImage played = QImage(QString::fromStdString(folder + "/played/turns-f" + std::to_string(f) + ".png"))
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(played.isNull());
        for (size_t r = 0; r < std::size(rows); ++r) {
            SCOPED_TRACE(rows[r].name);
            const QRect cell(left(r) - 9, top(r) - 12, 48, 50);
            const double apart = DifferenceBeyondAPixel(played.copy(cell), painted.copy(cell));
            std::printf("SWF, %s at %d: %.2f%% of the cell differs by more than a pixel's shift\n", rows[r].name,
                        f - 1, 100.0 * apart);
            EXPECT_LT(apart, 0.005);
        }
    }
}

// Black 20 px pictures that fade in or out (Effects > Fade/Size) over key
// frames of tweens 1, 7, 3, 3 and 0 (positions 0, 2, 10, 14 and 18): the
// canvas adds an equal share of a fade at each of the picture's key frames
// and runs it straight between them, a fade longer than the picture's key
// frames stopping short (a fade in below opaque at its last key frame, a
// fade out below opaque at its first), and a picture gone before the
// movie's end goes on fading over its last key frame's tweens; a key frame
// the picture is away from counts no share; the picture's own transparency
// is multiplied with the fade's share, frame by frame where both change.
// Each page and the SWF in the tests' player show each picture's grey
// within 6 of the canvas's at every frame (0 to 2 apart measured; fades run
// evenly over all their frames, or over key frames before the picture's,
// were 40 to 255 off, a picture's own transparency was lost under a fade
// on both pages, and the SWF was 84 to 169 off at a last key frame after
// the picture's absence and up to 11 while the fade and the transparency
// both changed). Black pictures between the two lines grow, shrink or zoom
// (Effects > Fade/Size) the same way, by an equal share a key frame
// towards their small scale, a key frame the picture is away from counting
// no share: each page shows each square's side within 1.5 pixels of the
// canvas's at every frame (up to 1.1 apart measured, the pages drawing the
// pictures in whole pixels; run from the object's last key frames back, a
// shrink longer than the picture or of a picture that starts late began
// before the picture, and a grow ran over the whole span of its key frames,
// up to 7.8 pixels off on the CreateJS-based page; the own runtime's page
// drew most of them over their whole cells at most frames). One that also
// spins shows both, the spin narrowing the grown picture (the
// CreateJS-based page left the spin out, up to 10 pixels off, the own
// runtime's the growing, up to 3.6). So does the SWF (a zoom out at its
// last key frame after the picture's absence showed a side of 15.2 pixels
// where the canvas shows 5.9).
TEST_F(Html5CanvasMatchFills, FadesShowTheCanvassShareAtEachKeyFrameOnBothPagesAndInTheSwf)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_NO_FATAL_FAILURE(SetUpStage(FALSE));
    CZivDoc* doc = Doc();
    const int tweens[] = {1, 7, 3, 3, 0};
    for (int k = 1; k < 5; ++k)
        doc->AppendNewKeyFrame();
    for (int k = 0; k < 5; ++k)
        doc->GetKeyFrame(k)->SetTweenCountRaw(tweens[k]);
    doc->GetScene(0)->SetFrameCount(5);
    constexpr int kFrames = 19;
    struct Row
    {
        const char* name;
        int in, out;       // the key frames of its fade in and fade out, 0 for none
        int first, last;   // the key frames it stands in
        int away;          // a key frame between them it is not in, -1 for none
        int own, later;    // its own transparency, and from the third key frame on
        int grow = 0, shrink = 0;   // the key frames of its grow and its shrink, 0 for none
        int zoom = 0;               // a zoom in and out from and to this percent instead
        int spin = 0;               // the degrees of a spin about the upright axis, 0 for none
    };
    const Row rows[] = {
        {"in over 3 of unequal spans", 3, 0, 0, 4, -1, 0, 0},
        {"out over 3 of unequal spans", 0, 3, 0, 4, -1, 0, 0},
        {"in over 6, longer than the picture", 6, 0, 0, 4, -1, 0, 0},
        {"out over 6, longer than the picture", 0, 6, 0, 4, -1, 0, 0},
        {"in over 2 from the second key frame", 2, 0, 1, 4, -1, 0, 0},
        {"out over 4 from the second key frame", 0, 4, 1, 4, -1, 0, 0},
        {"in over 2, gone before the end", 2, 0, 0, 3, -1, 0, 0},
        {"in over 6, gone before the end", 6, 0, 0, 3, -1, 0, 0},
        {"out over 1, gone before the end", 0, 1, 0, 3, -1, 0, 0},
        {"in over 1 and out over 2", 1, 2, 0, 4, -1, 0, 0},
        {"in over 3, away from the third key frame", 3, 0, 0, 4, 2, 0, 0},
        {"out over 3, away from the third key frame", 0, 3, 0, 4, 2, 0, 0},
        {"in over 3, half see-through", 3, 0, 0, 4, -1, 128, 128},
        {"out over 3, half see-through", 0, 3, 0, 4, -1, 128, 128},
        {"in over 2, turning see-through", 2, 0, 0, 4, -1, 0, 192},
        {"grow over 3 of unequal spans", 0, 0, 0, 4, -1, 0, 0, 3, 0},
        {"shrink over 3 of unequal spans", 0, 0, 0, 4, -1, 0, 0, 0, 3},
        {"shrink over 6, longer than the picture", 0, 0, 0, 4, -1, 0, 0, 0, 6},
        {"grow over 2 from the second key frame", 0, 0, 1, 4, -1, 0, 0, 2, 0},
        {"shrink over 4 from the second key frame", 0, 0, 1, 4, -1, 0, 0, 0, 4},
        {"zoom in from half over 2, gone before the end", 0, 0, 0, 3, -1, 0, 0, 2, 0, 50},
        {"zoom out to 30% over 3, away from the third key frame", 0, 0, 0, 4, 2, 0, 0, 0, 3, 30},
        {"grow over 2 and shrink over 2", 0, 0, 0, 4, -1, 0, 0, 2, 2},
        {"grow over 3, spinning 60 degrees", 0, 0, 0, 4, -1, 0, 0, 3, 0, 0, 60},
    };
    // Fading pictures on two lines, the growing ones between them and then
    // after the fading ones.
    auto scaled = [&](size_t r) { return rows[r].grow > 0 || rows[r].shrink > 0; };
    size_t fading = 0;
    while (fading < std::size(rows) && !scaled(fading))
        ++fading;
    auto cellOf = [&](size_t r) {
        if (scaled(r) && r - fading < 8)
            return QPoint(24 * static_cast<int>(r - fading), 34);
        const size_t slot = scaled(r) ? r - 8 : r;
        return QPoint(24 * static_cast<int>(slot % 8), 11 + 45 * static_cast<int>(slot / 8));
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        // A black picture, which both runtimes show.
        NSidedShape* pDef = Picture(("square" + std::to_string(r)).c_str(), qRgb(0, 0, 0), 20, 20);
        ASSERT_NE(nullptr, pDef);
        for (int k = row.first; k <= row.last; ++k) {
            if (k == row.away)
                continue;
            const float x = m_left + 4 + static_cast<float>(cellOf(r).x());
            const float y = m_top + 4 + static_cast<float>(cellOf(r).y());
            auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 20.0f}, {0.0f, 20.0f}})
                pShape->AddLineVertex(px, py, 0);
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
            pShape->SetBitmapTx(x);
            pShape->SetBitmapTy(y);
            pShape->SetBodyTransparency(k < 2 ? row.own : row.later);
            doc->GetKeyFrame(k)->AddShape(pShape);
        }
        for (const auto& [frames, bIn] : {std::pair{row.in, true}, {row.out, false}}) {
            if (frames == 0)
                continue;
            CEffect* pFade = bIn ? static_cast<CEffect*>(new CFadeIn) : new CFadeOut;
            pFade->SetFrameCount(frames);
            pDef->AddTransition(pFade);
        }
        for (const auto& [frames, bGrow] : {std::pair{row.grow, true}, {row.shrink, false}}) {
            if (frames == 0)
                continue;
            CEffect* pScale = row.zoom == 0 ? (bGrow ? static_cast<CEffect*>(new CExpand) : new CShrink)
                                            : (bGrow ? static_cast<CEffect*>(new CZoomIn) : new CZoomOut);
            pScale->SetFrameCount(frames);
            if (row.zoom != 0)
                pScale->SetZoomPercent(row.zoom);
            pDef->AddTransition(pScale);
        }
        if (row.spin != 0) {
            auto* pSpin = new CSpinEffect;
            pSpin->SetDegrees(row.spin);
            pDef->AddSpinRotate(pSpin);
        }
    }
    // The grey at the middle of square r.
    auto grey = [&](const QImage& image, size_t r) { return qRed(image.pixel(cellOf(r) + QPoint(14, 14))); };
    // The side of growing square r in pixels, from the ink about it (each
    // pixel counted by its darkness), clear of the lines above and below.
    auto side = [&](const QImage& image, size_t r) {
        double ink = 0;
        for (int y = 2; y < 26; ++y)
            for (int x = 0; x < 24; ++x)
                ink += (255 - qRed(image.pixel(cellOf(r) + QPoint(x, y)))) / 255.0;
        return std::sqrt(ink);
    };
    const std::string folder = m_dir.path().toStdString();
    const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/fades-", kFrames);
    ASSERT_FALSE(canvas[kFrames - 1].isNull());
    std::vector<std::vector<QImage>> shown;
    std::vector<std::string> names;
    // The SWF first: the pages' export leaves the HTML5 level on.
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/fades.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    std::string list;
    for (int f = 1; f <= kFrames; ++f)
        list += (f > 1 ? "," : "") + std::to_string(f);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, list, folder + "/played"));
    shown.emplace_back();
    for (int f = 1; f <= kFrames; ++f)
        shown.back().push_back(QImage(QString::fromStdString(folder + "/played/fades-f" + std::to_string(f) + ".png"))
                                   .convertToFormat(QImage::Format_RGB32));
    names.push_back("SWF");
    // The pages sent to their first frame, then played from their start on
    // the test's clock for the others (the CreateJS-based page can report
    // its first frame before it has drawn it).
    std::vector<int> frames(kFrames - 1);
    std::iota(frames.begin(), frames.end(), 1);
    for (const auto& [name, bOwn] : {std::pair{"Quillaxon", TRUE}, {"CreateJS-based", FALSE}}) {
        SCOPED_TRACE(name);
        const fs::path page = ExportPage(std::string("fades-") + name, bOwn);
        ASSERT_FALSE(page.empty());
        std::string why;
        shown.push_back({PageAt(page, bOwn ? "Quillaxon.stages[0].root.gf(0, 1);" : "_m.gotoAndStop(0); _m.stage.update();",
                                why)});
        ASSERT_FALSE(shown.back()[0].isNull()) << why;
        std::vector<int> reached;
        const std::vector<QImage> played =
            bOwn ? PlayedFrames(page, "!!(window.Quillaxon && Quillaxon.stages.length)",
                                "Quillaxon.stages[0].root.currentFrame", 0, frames, reached, why)
                 : PlayedFrames(page, kCreateJsReady, "_m.position", 1, frames,
                                reached, why);
        ASSERT_EQ(frames.size(), played.size()) << why;
        EXPECT_EQ(frames, reached) << "the frames the page's clock reached";
        shown.back().insert(shown.back().end(), played.begin(), played.end());
        names.push_back(name);
    }
    for (size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].name);
        for (size_t v = 0; v < names.size(); ++v) {
            SCOPED_TRACE(names[v]);
            std::string greys = names[v] + " " + rows[r].name + ":";
            for (int f = 0; f < kFrames; ++f) {
                const QImage painted = canvas[static_cast<size_t>(f)].convertToFormat(QImage::Format_RGB32);
                const QImage& played = shown[v][static_cast<size_t>(f)];
                ASSERT_FALSE(played.isNull()) << f;
                if (scaled(r)) {
                    char sides[40];
                    std::snprintf(sides, sizeof sides, " %.1f/%.1f", side(played, r), side(painted, r));
                    greys += sides;
                    EXPECT_LE(std::abs(side(played, r) - side(painted, r)), 1.5) << "at frame " << f;
                    continue;
                }
                greys += " " + std::to_string(grey(played, r)) + "/" + std::to_string(grey(painted, r));
                EXPECT_LE(std::abs(grey(played, r) - grey(painted, r)), 6) << "at frame " << f;
            }
            std::printf("%s\n", greys.c_str());
        }
    }
}

} // namespace html5_canvas_match

