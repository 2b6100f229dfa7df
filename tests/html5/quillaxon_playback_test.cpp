// A movie exported through File > Export/Publish Movie > As Html5 Web Page
// for the program's own page runtime and played in headless Chromium as a
// visitor opens it: no script error, and a moving picture stands at the
// frame chosen where its tweens put it, in the canvas's own pixels.
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quillaxon_playback
{
namespace fs = std::filesystem;
using qxtest::Choosers;

constexpr UINT kExportWebPage = 33268;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class QuillaxonPlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        doc->m_nMovieWidth = 300;
        doc->m_nMovieHeight = 200;
        doc->m_crBackground = RGB(255, 255, 255);
        doc->m_nFrameRate = 12;
        doc->m_nHtml5Library = 1;
        doc->m_bHtml5OwnRuntime = 1;
        project = fs::path(scratch.File("project"));
        fs::create_directories(project);
        doc->m_strProjectFolder = (project.string() + "/").c_str();
        site = fs::path(scratch.File("site"));
        fs::create_directories(site);
    }

    // A red picture 20 by 10 that moves on the stage from (10, 50) in the
    // first key frame (tween count 9) to (110, 50) in the second and stays
    // there in the third. The canvas places the stage's corner at the
    // window's stage origin.
    void BuildMovingPicture()
    {
        POINT origin = {0, 0};
        ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
        const float left = origin.x / 20.0f, top = origin.y / 20.0f;
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(image.save(QString::fromStdString((project / "red.png").string())));
        auto* pDef = new NSidedShape("Picture", TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        pDef->SetShapeBitmap(new CShapeBitmap((project / "red.png").string().c_str()));
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                doc->AppendNewKeyFrame();
            CKeyFrame* pFrame = doc->GetKeyFrame(k);
            ASSERT_NE(nullptr, pFrame);
            pFrame->SetTweenCountRaw(k == 0 ? 9 : 0);
            auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
                pShape->AddLineVertex(px, py, 0);
            pShape->SetXTranslate(left + (k == 0 ? 10.0f : 110.0f));
            pShape->SetYTranslate(top + 50.0f);
            pFrame->AddShape(pShape);
        }
        doc->GetScene(0)->SetFrameCount(3);
    }

    qxtest::ProgramWindow window{QX_SKILL_HTML5_KEYFRAMES};
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path project, site;
};

TEST_F(QuillaxonPlaybackTest, AMovingPictureStandsWhereItsTweenPutsIt)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (!fs::exists("/usr/bin/chromium") || node.empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    // The runtime's files lie beside the program, one folder above the tests.
    const fs::path runtime = fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML";
    ASSERT_TRUE(fs::exists(runtime / "Core.js")) << runtime;
    doc->m_strExportProgramFolder = runtime.parent_path().string().c_str();
    BuildMovingPicture();
    doc->m_nHtml5UseSubdir = 1;
    doc->m_bLoadJavascript = 1;
    const fs::path page = site / "movie.html";
    Choosers().QueuePath(page.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportWebPage));
    for (const char* name : {"Core.js", "Ease.js", "ImageEffect.js", "movie.js"})
        EXPECT_TRUE(fs::exists(site / "js" / name)) << name;
    ASSERT_TRUE(fs::exists(site / "red.png"));
    const std::string script = ReadText(site / "js" / "movie.js");

    // Stopped at frame 5 of the run from 10 (frame 0) to 100 (frame 9, one
    // step short of 110 at frame 10): the picture's left edge is at 60, its
    // top at 49; red inside it, the background just left of it.
    const char* check = "(function () {"
                        "  var stage = Quillaxon.stages[0], root = stage.root;"
                        "  root.gf(5, 1);"
                        "  var v = root.children[0].object;"
                        "  var at = function (x, y) {"
                        "    var p = stage.context.getImageData(x, y, 1, 1).data; return p[0] + ',' + p[1] + ',' + p[2]; };"
                        "  return JSON.stringify({frames: root.totalFrames, frame: root.currentFrame,"
                        "    x: Math.round(v.matrix.e), y: Math.round(v.matrix.f),"
                        "    inside: at(Math.round(v.matrix.e) + 10, Math.round(v.matrix.f) + 5),"
                        "    before: at(Math.round(v.matrix.e) - 3, Math.round(v.matrix.f) + 5)});"
                        "})()";
    const fs::path shot = site / "movie.png";
    QProcess run;
    run.start(QString::fromStdString(node),
              {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/load_page.mjs"), "/usr/bin/chromium",
               QString::fromStdString(page.string()), check, QString::fromStdString(shot.string())});
    ASSERT_TRUE(run.waitForFinished(90000));
    const std::string output = run.readAllStandardOutput().toStdString();
    EXPECT_EQ("{\"errors\":[],\"answer\":\"{\\\"frames\\\":12,\\\"frame\\\":5,\\\"x\\\":60,\\\"y\\\":49,"
              "\\\"inside\\\":\\\"255,0,0\\\",\\\"before\\\":\\\"255,255,255\\\"}\"}\n",
              output)
        << run.readAllStandardError().toStdString() << script;
    EXPECT_TRUE(fs::exists(shot));
}
} // namespace
