// A movie exported for each page runtime through the File menu and played
// in headless Chromium shows at its first, a middle and its last frame what
// the program's canvas paints of those frames: the page's screenshot, cut
// to its canvas, against the canvas's Play Once capture, pixel by pixel.
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"
#include "platform/SystemPath.h"
#include "support/PaletteWindow.h"
#include "support/PictureFixture.h"
#include "support/SymbolFixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace html5_canvas_match
{
namespace fs = std::filesystem;

constexpr UINT kExportWebPage = 33268;

class Html5CanvasMatch : public qxtest::PaletteWindowTest
{
protected:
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
    // a later key frame a copy of the one before.
    void Place(NSidedShape* pDef, int k, float x, float y)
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
        // The picture fills its rectangle, as one placed on the canvas does.
        pShape->SetBitmapTx(m_left + x);
        pShape->SetBitmapTy(m_top + y);
        Doc()->GetKeyFrame(k)->AddShape(pShape);
    }

    // Opens the page, shows the position and takes a screenshot: the
    // canvas's part of it, or a null image (the driver's words in why).
    QImage PageAt(const fs::path& page, const std::string& show, std::string& why)
    {
        const fs::path shot = page.parent_path() / "shot.png";
        fs::remove(shot);
        const std::string check = "(function () { " + show
                                  + " var r = document.querySelector('canvas').getBoundingClientRect();"
                                    " return Math.round(r.left) + ' ' + Math.round(r.top); })()";
        QProcess run;
        run.start(QStandardPaths::findExecutable("node"),
                  {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/load_page.mjs"),
                   "/usr/bin/chromium", QString::fromStdString(page.string()), QString::fromStdString(check),
                   QString::fromStdString(shot.string())});
        run.waitForFinished(90000);
        why = run.readAllStandardOutput().toStdString() + run.readAllStandardError().toStdString();
        int left = 0, top = 0;
        if (std::sscanf(why.c_str(), "{\"errors\":[],\"answer\":\"%d %d\"}", &left, &top) != 2)
            return QImage();
        const QImage screen(QString::fromStdString(shot.string()));
        return screen.isNull() ? QImage() : screen.copy(left, top, kWidth, kHeight).convertToFormat(QImage::Format_RGB32);
    }

    // The share of pixels whose colours differ by more than a quarter in
    // some channel (edges antialiased apart count only when far off).
    static double Difference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return 1.0;
        int off = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                    || std::abs(qBlue(p) - qBlue(q)) > 64)
                    ++off;
            }
        return static_cast<double>(off) / (a.width() * a.height());
    }

    static constexpr int kWidth = 200, kHeight = 100;
    QTemporaryDir m_dir;
    std::map<const NSidedShape*, std::pair<int, int>> m_size;
    float m_left = 0, m_top = 0;
};

TEST_F(Html5CanvasMatch, FirstMiddleAndLastFramesOfBothRuntimesMatchTheCanvas)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    const fs::path runtime = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
    ASSERT_TRUE(fs::exists(runtime / "Javascripts for HTML" / "CreateJS" / "easeljs.min.js"))
        << "the build stages the runtime files (run ./setup)";
    CZivDoc* doc = Doc();
    doc->m_nMovieWidth = kWidth;
    doc->m_nMovieHeight = kHeight;
    doc->m_crBackground = RGB(255, 255, 255);
    doc->m_strProjectFolder = (m_dir.path().toStdString() + "/project/").c_str();
    doc->m_strExportProgramFolder = runtime.string().c_str();
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    POINT corner = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
    m_left = corner.x / 20.0f;
    m_top = corner.y / 20.0f;

    // Key frames of tweens 10 and 0: positions 0 to 11. A green picture
    // moves across a grey one that stays; a red one moves down and on into
    // the right half; a blue one covers the grey one's end all along.
    doc->AppendNewKeyFrame();
    doc->GetKeyFrame(0)->SetTweenCountRaw(10);
    doc->GetKeyFrame(1)->SetTweenCountRaw(0);
    doc->GetScene(0)->SetFrameCount(2);
    NSidedShape* pGrey = Picture("grey", qRgb(128, 128, 128), 120, 30);
    NSidedShape* pGreen = Picture("green", qRgb(0, 200, 0), 30, 20);
    NSidedShape* pRed = Picture("red", qRgb(230, 0, 0), 24, 24);
    NSidedShape* pBlue = Picture("blue", qRgb(0, 0, 230), 20, 50);
    for (int k = 0; k < 2; ++k) {
        Place(pGrey, k, 20, 60);
        Place(pGreen, k, k ? 160 : 10, 65);
        Place(pRed, k, k ? 150 : 20, k ? 30 : 5);
        Place(pBlue, k, 120, 45);
    }

    const std::string prefix = m_dir.path().toStdString() + "/canvas-";
    const std::vector<QImage> canvas = PlayOnceCaptures(prefix, 12);
    ASSERT_EQ(12u, canvas.size());

    struct Runtime
    {
        const char* name;
        BOOL bOwn;
        const char* show;   // with %d for the position
    };
    const Runtime runtimes[] = {
        {"CreateJS-based", FALSE, "_m.gotoAndStop(%d); _m.stage.update();"},
        {"Quillaxon", TRUE, "Quillaxon.stages[0].root.gf(%d, 1);"},
    };
    // The pages are written at the HTML5 level.
    f->SwitchToSkillLevel(QX_SKILL_HTML5_KEYFRAMES);
    qxtest::PumpEvents();
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (const Runtime& r : runtimes) {
        SCOPED_TRACE(r.name);
        doc->m_bHtml5OwnRuntime = r.bOwn;
        doc->m_nHtml5Library = r.bOwn ? 1 : 0;
        const fs::path page = fs::path(m_dir.path().toStdString()) / r.name / "movie.html";
        fs::create_directories(page.parent_path());
        qxtest::Choosers().QueuePath(page.string().c_str());
        ASSERT_TRUE(m_w->ChooseMenu(kExportWebPage));
        ASSERT_TRUE(fs::exists(page)) << qxtest::Messages().Texts();
        for (int position : {0, 5, 11}) {
            SCOPED_TRACE(position);
            char show[200];
            std::snprintf(show, sizeof show, r.show, position);
            std::string why;
            const QImage shown = PageAt(page, show, why);
            ASSERT_FALSE(shown.isNull()) << why;
            const QImage painted = canvas[static_cast<size_t>(position)].convertToFormat(QImage::Format_RGB32);
            const double difference = Difference(shown, painted);
            std::printf("%s at %d: %.2f%% of the pixels differ from the canvas\n", r.name, position,
                        100.0 * difference);
            // Edges may fall a pixel apart (the program's runtime places
            // pictures one pixel higher than the canvas paints them).
            EXPECT_LT(difference, 0.03);
        }
    }
}

} // namespace html5_canvas_match
