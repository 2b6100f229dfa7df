// A movie exported through File > Export/Publish Movie > As Html5 Web Page
// for the program's own page runtime and played in headless Chromium as a
// visitor opens it: no script error, and a moving picture stands at the
// frame chosen where its tweens put it, in the canvas's own pixels.
#include "actions/GoToFrame.h"
#include "app/ZivApp.h"
#include "effects/SimpleTransition.h"
#include "effects/described/CodeTemplates.h"
#include "effects/SpinRotateEffect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPage.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PictureFixture.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"
#include "support/SymbolFixtures.h"
#include "swf/swf_test_support.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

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

    // A picture 20 by 10 of one colour in the project folder.
    NSidedShape* Picture(CZivMovie* pMovie, const char* name, QRgb colour)
    {
        return qxtest::AddPictureDefinition(pMovie, name, project / (std::string(name) + ".png"), colour, 20, 10);
    }

    // The picture's instance at (x, y) in the key frame.
    static void Place(NSidedShape* pDef, CKeyFrame* pFrame, float x, float y)
    {
        auto* pShape = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pFrame->AddShape(pShape);
    }

    // Exports the movie as a page and opens it: the load's errors and the
    // answer of the check (or what the browser's driver said instead);
    // script gets the page's script. The runtime makes the stage's pictures
    // as the page's load ends, and they come in after it: the check runs once
    // the stage is there, every picture of it has come in and the stage has
    // painted since.
    std::string ExportAndOpen(const char* check, std::string& script)
    {
        static const char* const kStagePainted =
            "(function () {"
            "  var stage = window.Quillaxon && Quillaxon.stages[0];"
            "  if (!stage) return false;"
            "  var coming = function (o) {"
            "    if (!o) return false;"
            "    if (o.image && !o.image.complete) return true;"
            "    return (o.children || []).map(function (c) { return c.object || c; })"
            "      .concat([o.up, o.over, o.down]).some(coming); };"
            "  if (coming(stage.root)) return false;"
            "  if (window.qxPicturesIn === undefined) window.qxPicturesIn = Date.now();"
            "  return stage.frameTime > window.qxPicturesIn;"
            "})()";
        const fs::path runtime =
            fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML";
        EXPECT_TRUE(fs::exists(runtime / "Core.js")) << runtime;
        doc->m_strExportProgramFolder = runtime.parent_path().string().c_str();
        doc->m_nHtml5UseSubdir = 1;
        doc->m_bLoadJavascript = 1;
        const fs::path page = site / "movie.html";
        Choosers().QueuePath(page.string().c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportWebPage));
        script = ReadText(site / "js" / "movie.js");
        return qxtest::LoadPageInChromium(page, check, (site / "movie.png").string(), std::string(), std::string(),
                                          kStagePainted);
    }

    // The main movie's key frames with these tween counts, one scene of
    // them all.
    void KeyFrames(std::initializer_list<int> tweens)
    {
        int k = 0;
        for (int t : tweens) {
            if (k > 0)
                doc->AppendNewKeyFrame();
            doc->GetKeyFrame(k++)->SetTweenCountRaw(t);
        }
        doc->GetScene(0)->SetFrameCount(k);
    }

    // A button of the main movie whose own movie has this many key frames.
    CShapeButton* Button(int states)
    {
        auto* pButton = new CShapeButton("b");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pButton);
        CZivMovie* pStates = pButton->GetClipMovie();
        EXPECT_NE(nullptr, pStates);
        for (int k = pStates ? pStates->GetKeyFrameCount() : states; k < states; ++k) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pStates->AddKeyFrame(pFrame);
        }
        return pButton;
    }

    static bool CanPlay()
    {
        return fs::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }

    qxtest::ProgramWindow window{QX_SKILL_HTML5_KEYFRAMES};
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path project, site;
};

// A red picture moves on the stage from (10, 50) in the first key frame
// (tween count 9) to (110, 50) in the second and stays there in the third;
// the canvas places the stage's corner at the window's stage origin.
TEST_F(QuillaxonPlaybackTest, AMovingPictureStandsWhereItsTweenPutsIt)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    NSidedShape* pDef = Picture(doc->GetCurrentMovie(), "red", qRgb(255, 0, 0));
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            doc->AppendNewKeyFrame();
        CKeyFrame* pFrame = doc->GetKeyFrame(k);
        ASSERT_NE(nullptr, pFrame);
        pFrame->SetTweenCountRaw(k == 0 ? 9 : 0);
        Place(pDef, pFrame, origin.x / 20.0f + (k == 0 ? 10 : 110), origin.y / 20.0f + 50);
    }
    doc->GetScene(0)->SetFrameCount(3);

    // Stopped at frame 5 of the run from 10 (frame 0) to 100 (frame 9, one
    // step short of 110 at frame 10): the picture's left edge is at 60, its
    // top at 50, where the canvas paints it; red inside it, the background
    // just left of it.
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
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    for (const char* name : {"Core.js", "Ease.js", "ImageEffect.js", "movie.js"})
        EXPECT_TRUE(fs::exists(site / "js" / name)) << name;
    EXPECT_TRUE(fs::exists(site / "red.png"));
    EXPECT_TRUE(fs::exists(site / "movie.png"));
    EXPECT_EQ("{\"errors\":[],\"answer\":\"{\\\"frames\\\":12,\\\"frame\\\":5,\\\"x\\\":60,\\\"y\\\":50,"
              "\\\"inside\\\":\\\"255,0,0\\\",\\\"before\\\":\\\"255,255,255\\\"}\"}\n",
              output)
        << script;
}
} // namespace

namespace quillaxon_playback
{
// A button whose over state is another picture: under the mouse the canvas
// shows the over picture, away from it the up picture again.
TEST_F(QuillaxonPlaybackTest, AButtonShowsItsOverStateUnderTheMouse)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    CShapeButton* pButton = Button(2);
    CZivMovie* pStates = pButton->GetClipMovie();
    ASSERT_NE(nullptr, pStates);
    Place(Picture(pStates, "up", qRgb(255, 0, 0)), pStates->GetKeyFrame(0), 0, 0);
    Place(Picture(pStates, "over", qRgb(0, 0, 255)), pStates->GetKeyFrame(1), 0, 0);
    auto* pPlaced = new CButtonByFrame(pButton);
    pPlaced->SetXTranslate(origin.x / 20.0f + 100);
    pPlaced->SetYTranslate(origin.y / 20.0f + 50);
    doc->GetKeyFrame(0)->AddShape(pPlaced);

    // The up picture's top edge where the canvas paints it (stage row 50,
    // the row above it the background); then the mouse at the button's
    // middle, then far from it, the canvas read at the same point each time.
    const char* check = "(function () {"
                              "  var stage = Quillaxon.stages[0], canvas = stage.canvas, box = canvas.getBoundingClientRect();"
                              "  var b = stage.root.children[0].object;"
                              "  var x = Math.round(b.matrix.e) + 10, y = Math.round(b.matrix.f) + 5;"
                              "  var pixel = function (px, py) {"
                              "    var p = stage.context.getImageData(px, py, 1, 1).data; return p[0] + ',' + p[1] + ',' + p[2]; };"
                              "  var at = function () { return pixel(x, y); };"
                              "  var move = function (px, py) { canvas.dispatchEvent(new MouseEvent('mousemove',"
                              "    {clientX: box.left + px, clientY: box.top + py, bubbles: true})); };"
                              "  var seen = [pixel(x, 49), pixel(x, 50), at()];"
                              "  move(x, y); seen.push(at(), canvas.style.cursor);"
                              "  move(x + 200, y + 100); seen.push(at());"
                              "  return seen.join(' ');"
                              "})()";
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    EXPECT_EQ("{\"errors\":[],\"answer\":\"255,255,255 255,0,0 255,0,0 0,0,255 pointer 255,0,0\"}\n", output)
        << script;
}

// A button that goes to the third key frame and plays a sound when it is
// pressed: a click does both, whatever order the page gives them in.
TEST_F(QuillaxonPlaybackTest, AClickRunsEveryActionOfTheButtonAndItsSound)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    KeyFrames({9, 0, 0});
    CShapeButton* pButton = Button(1);
    CZivMovie* pStates = pButton->GetClipMovie();
    ASSERT_NE(nullptr, pStates);
    Place(Picture(pStates, "up", qRgb(255, 0, 0)), pStates->GetKeyFrame(0), 0, 0);
    for (int k = 0; k < 3; ++k) {
        auto* pPlaced = new CButtonByFrame(pButton);
        pPlaced->SetXTranslate(origin.x / 20.0f + 100);
        pPlaced->SetYTranslate(origin.y / 20.0f + 50);
        doc->GetKeyFrame(k)->AddShape(pPlaced);
    }
    pButton->AddAction(new CBtnGoToFrame(1, 1, 0, 0, 2));
    qxtest::WriteWavFile(project / "beep.wav");
    auto* pSound = new CSwfSound((project / "beep.wav").string().c_str());
    doc->AddSound(pSound);
    pButton->SetDownSound(pSound);

    // Stopped at the first frame, the mouse pressed and let go over the
    // button; what the page's audio elements were asked to play is noted.
    const char* check = "(function () {"
                        "  var played = [];"
                        "  HTMLMediaElement.prototype.play = function () { played.push(this.id); return Promise.resolve(); };"
                        "  var stage = Quillaxon.stages[0], canvas = stage.canvas, box = canvas.getBoundingClientRect();"
                        "  var root = stage.root;"
                        "  root.gf(0, 1);"
                        "  var b = root.children[0].object;"
                        "  var x = Math.round(b.matrix.e) + 10, y = Math.round(b.matrix.f) + 5;"
                        "  ['mousemove', 'mousedown', 'mouseup'].forEach(function (kind) {"
                        "    canvas.dispatchEvent(new MouseEvent(kind, {clientX: box.left + x, clientY: box.top + y, bubbles: true})); });"
                        "  return JSON.stringify({frame: root.currentFrame, playing: root.playing, played: played});"
                        "})()";
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    EXPECT_TRUE(fs::exists(site / "beep.wav"));
    EXPECT_EQ("{\"errors\":[],\"answer\":\"{\\\"frame\\\":11,\\\"playing\\\":false,"
              "\\\"played\\\":[\\\"aud0\\\"]}\"}\n",
              output)
        << script;
}

// Objects that the page holds in a container (a text of two lines, a text
// zoomed in about its centre, a drawn symbol that spins) turn from red to
// blue over the first key frame: what the container holds takes the colour,
// at the first frame red, at the last blue.
TEST_F(QuillaxonPlaybackTest, TheColourOfAContainerReachesWhatItHolds)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    CZivMovie* pMain = doc->GetCurrentMovie();
    KeyFrames({9, 0});
    const float ox = origin.x / 20.0f, oy = origin.y / 20.0f;

    auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
    doc->AddFont(pFont);
    auto text = [&](const char* name, const CString& content, float y) {
        auto* pText = new CShapeText(name, content, pFont, 20, 0);
        pText->AssignNextLevelIn(pMain);
        pMain->AddShapeParent(pText);
        for (int k = 0; k < 2; ++k) {
            auto* pShape = new CTextByFrame(pText, k == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255), 0, 0, 1);
            pShape->SetXTranslate(ox + 20);
            pShape->SetYTranslate(oy + y);
            doc->GetKeyFrame(k)->AddShape(pShape);
        }
        return pText;
    };
    text("lines", "A\r\nB", 40);
    auto* pZoom = new CZoomIn;
    pZoom->SetFrameCount(1);
    text("zoomed", "C", 120)->AddTransition(pZoom);

    auto* pDrawing = new NSidedShape("drawing", 1);
    pDrawing->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pDrawing);
    auto* pSquare = new NSidedByFrame(pDrawing, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 20.0f}, {0.0f, 20.0f}})
        pSquare->AddLineVertex(ox + 200 + px, oy + 50 + py, 0);
    doc->GetKeyFrame(0)->AddShape(pSquare);
    pSquare->Select();
    ShapeByFrame* pSymbol = qxtest::ConvertToSymbolInPlace(*doc, doc->GetKeyFrame(0), pSquare);
    ASSERT_NE(nullptr, pSymbol);
    pSymbol->SetBodyColor(RGB(255, 0, 0));
    ShapeByFrame* pLater = pSymbol->CloneUnderParent(pSymbol->GetParentShape());
    pLater->SetBodyColor(RGB(0, 0, 255));
    doc->GetKeyFrame(1)->AddShape(pLater);
    pSymbol->GetParentShape()->AddSpinRotate(new CSpinEffect);

    // Each root object's children: their kind and their colour at the
    // first frame and at the last.
    const char* check = "(function () {"
                        "  var root = Quillaxon.stages[0].root, seen = [];"
                        "  var colours = function () { return root.children.map(function (c) {"
                        "    return c.object.children.map(function (h) {"
                        "      return h.object.kind + ':' + (h.object.kind === D.VECTOR ? h.object.src[4] : h.object.color); }"
                        "    ).join(' '); }); };"
                        "  root.gf(0, 1); var first = colours();"
                        "  root.gf(root.totalFrames - 1, 1); var last = colours();"
                        "  return first.map(function (f, i) { return f + ' > ' + last[i]; }).join(' | ');"
                        "})()";
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    EXPECT_EQ("{\"errors\":[],\"answer\":\"1:#ff0000 1:#ff0000 > 1:#0000ff 1:#0000ff | 1:#ff0000 > 1:#0000ff | "
              "3:#ff0000 > 3:#0000ff\"}\n",
              output)
        << script;
}

// A run of the timeline ends one position before the key frame it runs to;
// when no run starts there, the object still stands as that key frame has
// it: a picture that moves from x 10 to 30 and has its last key frame
// before the movie's last stands at 30 through that key frame, and one whose
// transparency goes to half and back is opaque again from the key frame
// that has it so.
TEST_F(QuillaxonPlaybackTest, AnObjectStandsAsItsKeyFrameHasItAfterTheLastRun)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    CZivMovie* pMain = doc->GetCurrentMovie();
    KeyFrames({9, 9, 9, 0});
    const float ox = origin.x / 20.0f, oy = origin.y / 20.0f;
    NSidedShape* pMoving = Picture(pMain, "moving", qRgb(255, 0, 0));
    Place(pMoving, doc->GetKeyFrame(0), ox + 10, oy + 50);
    Place(pMoving, doc->GetKeyFrame(1), ox + 30, oy + 50);
    NSidedShape* pFading = Picture(pMain, "fading", qRgb(0, 0, 255));
    for (int k = 0; k < 4; ++k) {
        Place(pFading, doc->GetKeyFrame(k), ox + 100, oy + 50);
        if (k == 1)
            static_cast<NSidedByFrame*>(doc->GetKeyFrame(k)->FindShapeByParent(pFading))->SetBodyTransparency(128);
    }

    // A zoom in from 500 percent over three key frames of a picture that
    // leaves before the movie's end: as on the canvas, its last key frame
    // (at 20) brings the last third over its tweens, so that it is half
    // way from 2.33 to its own size at frame 25.
    NSidedShape* pZooming = Picture(pMain, "zooming", qRgb(0, 255, 0));
    for (int k = 0; k < 3; ++k)
        Place(pZooming, doc->GetKeyFrame(k), ox + 200, oy + 50);
    auto* pZoom = new CZoomIn;
    pZoom->SetFrameCount(3);
    pZooming->AddTransition(pZoom);

    // The moving picture's x at frames 5 and 15 (its last key frame starts
    // at 10); the second's alpha at frames 10, 25 and 30; the third's scale
    // at frame 25.
    const char* check = "(function () {"
                        "  var root = Quillaxon.stages[0].root;"
                        "  var moving = root.children[0].object, fading = root.children[1].object,"
                        "      zooming = root.children[2].object;"
                        "  var at = function (frame, object, name) { root.gf(frame, 1);"
                        "    return Math.round(object[name] * 1000) / 1000; };"
                        "  return [at(5, moving, 'x'), at(15, moving, 'x'), at(10, fading, 'alpha'),"
                        "          at(25, fading, 'alpha'), at(30, fading, 'alpha'), at(25, zooming, 'scaleX')].join(' ');"
                        "})()";
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    EXPECT_EQ("{\"errors\":[],\"answer\":\"20 30 0.5 1 1 1.665\"}\n", output) << script;
}

// A picture that slides out to the right after a delay (the shipped "Slide
// Out" motion script, 10 s of delay, 1 s to go 300 pixels): on the page's
// own clock it stands still until the delay is over and is half-way in
// time (a quarter of the way, speeding up) half a second later.
TEST_F(QuillaxonPlaybackTest, AMotionScriptWaitsForItsDelay)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    POINT origin = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(origin));
    NSidedShape* pDef = Picture(doc->GetCurrentMovie(), "sliding", qRgb(255, 0, 0));
    Place(pDef, doc->GetKeyFrame(0), origin.x / 20.0f + 10, origin.y / 20.0f + 50);
    auto* pEffect = new CMotionScriptHtml5Parameters("Slide Out");
    pEffect->AddValue("#delay", "10000");
    pDef->AddMotionScript(pEffect);

    // The picture's own clock restarted, then read at 0, 9.9 s and 10.5 s:
    // the script's offset and transparency.
    const char* check = "(function () {"
                        "  var stage = Quillaxon.stages[0], e = stage.root.children[0].object, now = 0, seen = [];"
                        "  Date.now = function () { return now; };"
                        "  e.shownAt = -1;"
                        "  [0, 9900, 10500].forEach(function (t) { now = t; stage.paint();"
                        "    seen.push(Math.round(e.effect.x) + '/' + e.effect.alpha); });"
                        "  return (e instanceof ImageEffect) + ' ' + seen.join(' ');"
                        "})()";
    // The motion scripts the program ships.
    CZivApp* pApp = QxGetZivApp();
    const CString savedProgram = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    std::string script;
    const std::string output = ExportAndOpen(check, script);
    pApp->m_strProgramFolder = savedProgram;
    EXPECT_NE(std::string::npos, script.find("e0.every(10000,")) << script;
    EXPECT_EQ("{\"errors\":[],\"answer\":\"true 0/1 0/1 75/0.5\"}\n", output) << script;
}
} // namespace quillaxon_playback
