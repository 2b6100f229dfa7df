// The CreateJS-based timeline played as a browser plays it: the writer's
// statements inside a small page with the program's runtime over EaselJS and
// TweenJS, run in headless chromium, the canvas read at chosen positions.
#include "html5/createjs/CreateJsTimelineWriter.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The runtime scripts as the build ships them beside the program (the
// test program lies one folder below it).
std::string Runtime()
{
    const CString folder = SystemPath::ProgramFolder();
    const int slash = folder.ReverseFind('/');
    return std::string(folder.Left(slash < 0 ? 0 : slash)) + "/Javascripts for HTML/CreateJS/";
}

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Copy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return in.good() && out.good();
}

// The folder holding the npm packages "easeljs" and "tweenjs" (CreateJS
// 1.0): QX_CREATEJS_MODULES, else the build's staged modules.
std::string CreateJsModules()
{
    if (const char* folder = std::getenv("QX_CREATEJS_MODULES"))
        return folder;
    for (const char* candidate : {"/resources/html5/node_modules", "/build/resources/html5/node_modules"})
    {
        const std::string folder = std::string(QX_SOURCE_DIR) + candidate;
        if (Exists(folder + "/easeljs/lib/easeljs.min.js"))
            return folder;
    }
    return std::string();
}

bool HasProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A page of a 200 by 100 stage around the timeline: the root clip at the
// stage's centre, as the writer's offsets expect. The script updates the
// stage tick by tick (each update advances the root clip) and writes, at
// the given positions, the first object's x and the canvas pixels at the
// probes into the page.
std::string FixturePage(const CString& timeline, const std::string& probes = std::string())
{
    std::string page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<script>var errors = []; window.onerror = function (m) { errors.push(String(m)); };</script>
<script src="easeljs.min.js"></script><script src="tweenx.min.js"></script><script src="zentjs.min.js"></script>
</head><body><canvas id="canvas" width="200" height="100"></canvas><pre id="out"></pre><script>
var stage = new createjs.Stage("canvas");
var _m1 = new MC(false, null);
_m1.x = 100; _m1.y = 50;
stage.addChild(_m1);
function body() {
)";
    page += std::string(timeline);
    page += R"(}
try { body(); } catch (e) { errors.push(String(e)); }
var lines = [];
function pixel(x, y) {
  var d = stage.canvas.getContext("2d").getImageData(x, y, 1, 1).data;
  return d[0] + "," + d[1] + "," + d[2] + "," + d[3];
}
var probes = null;
)" + probes + R"(
for (var tick = 0; tick < _m1.totalFrames && !probes; ++tick) {
  stage.update();
  lines.push("at " + _m1.position + " x=" + Math.round(_m1.children[0].x * 100) / 100 + " at15=" + pixel(15, 15) +
             " at100=" + pixel(100, 15) + " at125=" + pixel(125, 15) + " at185=" + pixel(185, 15));
}
if (probes)
  lines = probes();
document.getElementById("out").textContent = lines.join("\n") + "\nerrors:" + errors.join("|") + "\n";
</script></body></html>
)";
    return page;
}

// Plays the timeline in a page of its own folder and gives the page's text
// as the script left it.
std::string PlayPage(const std::string& name, const std::string& modules, const CString& timeline,
                     const std::string& probes = std::string())
{
    const std::string folder = testing::TempDir() + "qx_createjs_" + name;
    if (std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()) != 0)
        return "cannot make " + folder;
    if (!Copy(modules + "/easeljs/lib/easeljs.min.js", folder + "/easeljs.min.js")
        || !Copy(modules + "/tweenjs/lib/tweenjs.min.js", folder + "/tweenx.min.js")
        || !Copy(Runtime() + "zentjs.min.js", folder + "/zentjs.min.js"))
        return "cannot copy the scripts";
    {
        std::ofstream page(folder + "/page.html", std::ios::binary);
        page << FixturePage(timeline, probes);
    }
    const std::string dom = folder + "/dom.html";
    const std::string command = "timeout 120 chromium --headless --no-sandbox --disable-gpu "
                                "--allow-file-access-from-files --dump-dom 'file://"
                                + folder + "/page.html' > '" + dom + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return "chromium failed";
    return Read(dom);
}
}

// The program's own runtime scripts ship as valid scripts, minified: at
// most half the size of their readable sources.
TEST(CreateJsRuntime, ProgramRuntimeFilesAreValidScripts)
{
    if (!HasProgram("node"))
        GTEST_SKIP() << "node is not installed: the runtime files are not checked";
    for (const char* name : {"zentjs", "movieclip", "preloader", "slideshow"})
    {
        const std::string path = Runtime() + name + ".min.js";
        ASSERT_TRUE(Exists(path)) << path;
        EXPECT_EQ(std::system(("node --check '" + path + "'").c_str()), 0) << name;
        const std::string source = Read(std::string(QX_SOURCE_DIR) + "/resources/html5/runtime/" + name + ".js");
        ASSERT_FALSE(source.empty()) << name;
        EXPECT_LE(Read(path).size() * 2, source.size()) << name << " is not minified";
    }
}

// A document with its main movie, for a page played in chromium; the tests
// are skipped where CreateJS or chromium are not there.
class CreateJsPlayback : public testing::Test
{
protected:
    void SetUp() override
    {
        modules = CreateJsModules();
        if (modules.empty() || !HasProgram("chromium"))
            GTEST_SKIP() << "no CreateJS packages staged (set QX_CREATEJS_MODULES to a folder with the npm packages "
                            "easeljs and tweenjs 1.0) or no chromium: the page is not played";
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        pMovie = doc->GetMainMovie();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    // A filled, borderless rectangle of a definition of its own in the
    // movie's first key frame.
    static NSidedByFrame* Rectangle(CZivMovie* pIn, int k, const char* name, float x, float y, float w, float h,
                                    COLORREF color)
    {
        auto* pDefinition = new NSidedShape(name, 1);
        pDefinition->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pDefinition);
        auto* pShape = new NSidedByFrame(pDefinition, color, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pIn->GetKeyFrame(k)->AddShape(pShape);
        return pShape;
    }

    // A button of the movie with this many key frames of its own, placed
    // at (x, y) in the movie's first key frame; its own movie.
    CZivMovie* PlacedButton(int states, float x, float y)
    {
        auto* pButton = new CShapeButton("b");
        pButton->InitMovie(doc.get());
        pButton->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pButton);
        CZivMovie* pStates = pButton->GetClipMovie();
        for (int k = 0; k < states; ++k)
            pStates->AppendNewKeyFrame();
        auto* pPlaced = new CButtonByFrame(pButton);
        pPlaced->SetXTranslate(x);
        pPlaced->SetYTranslate(y);
        pMovie->GetKeyFrame(0)->AddShape(pPlaced);
        return pStates;
    }

    // The main timeline's statements for a 200 by 100 stage.
    CString Script()
    {
        CHtml5Stream script;
        CCreateJsCounters counters;
        CCreateJsTimelineWriter writer(*doc, *pMovie, script);
        EXPECT_TRUE(writer.ExportHtml5ComponentSkins(counters, "_m1", 100, 50));
        return script.GetText();
    }

    std::string modules;
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    CZivMovie* pMovie = nullptr;
};

TEST_F(CreateJsPlayback, TweenedAndReshapedRectangleIsWhereTheCanvasShowsIt)
{
    // A red rectangle 40 by 20 at (10, 10) that moves to (110, 10) and
    // widens to 80 over a tween of 10: positions 0 to 11.
    NSidedByFrame* pFirst = Rectangle(pMovie, 0, "R", 10, 10, 40, 20, RGB(255, 0, 0));
    pMovie->GetKeyFrame(0)->SetTweenCount(10);
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    pMovie->AddKeyFrame(pFrame);
    auto* pLast = static_cast<NSidedByFrame*>(pFirst->CloneFrame());
    pLast->SetXTranslate(110);
    pLast->GetVertex(1)->SetX(80);
    pLast->GetVertex(2)->SetX(80);
    pFrame->AddShape(pLast);

    const CString script = Script();
    const std::string text = PlayPage("playback", modules, script);
    const std::string red = "255,0,0,255", clear = "0,0,0,0";

    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    // At the start the rectangle covers x 10 to 50; half way (position 5 of
    // 11) its left edge is at 10 + 100 * 5 / 11 and it is 40 + 40 * 5 / 11
    // wide; at the end it covers 110 to
    // 190, its right edge having moved with the shape tween.
    const struct
    {
        const char* line;
        const std::string& at15;
        const std::string& at100;
        const std::string& at125;
        const std::string& at185;
    } probes[] = {
        {"at 0 x=-90", red, clear, clear, clear},
        {"at 5 x=-44.55", clear, red, clear, clear},
        {"at 11 x=10", clear, clear, red, red},
    };
    for (const auto& p : probes)
    {
        const std::string line = std::string(p.line) + " at15=" + p.at15 + " at100=" + p.at100 + " at125=" + p.at125
                                 + " at185=" + p.at185 + "\n";
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

// Two rectangles of the same outline built one for each key frame (each
// adding its own corners to the definition) tween as one: the rectangle
// shows whole at the start, half way and at the end.
TEST_F(CreateJsPlayback, RectanglesBuiltApartTweenAsOne)
{
    NSidedByFrame* pFirst = Rectangle(pMovie, 0, "R", 10, 10, 40, 20, RGB(255, 0, 0));
    pMovie->GetKeyFrame(0)->SetTweenCount(10);
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    pMovie->AddKeyFrame(pFrame);
    auto* pLast = new NSidedByFrame(pFirst->GetParentShape(), RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}, {0.0f, 20.0f}})
        pLast->AddLineVertex(px, py, 0);
    pLast->SetXTranslate(110);
    pLast->SetYTranslate(10);
    pFrame->AddShape(pLast);
    ASSERT_EQ(8, pFirst->GetParentShape()->GetVertexParentCount());

    const CString script = Script();
    // The rectangle's middle and a corner's inside at positions 0, 5 and 11.
    const std::string probes = R"(probes = function () {
  var lines = [];
  [0, 5, 11].forEach(function (p) {
    _m1.gotoAndStop(p); stage.update();
    var left = 10 + Math.round(100 * p / 11);
    lines.push("at " + p + " " + pixel(left + 20, 20) + " " + pixel(left + 2, 12) + " " + pixel(left + 38, 28));
  });
  return lines;
};)";
    const std::string text = PlayPage("apart", modules, script, probes);
    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    const std::string red = "255,0,0,255";
    for (const char* p : {"0", "5", "11"})
        EXPECT_NE(text.find(std::string("at ") + p + " " + red + " " + red + " " + red + "\n"), std::string::npos)
            << p << "\n" << script << text;
}

// Overlapping objects stack on the page as on the canvas: the later object
// of a key frame covers the earlier, on the timeline as in a button's state,
// also for two definitions that share a depth level (a project whose levels
// repeat), once the writer has put the levels in order.
TEST_F(CreateJsPlayback, OverlappingObjectsStackInKeyFrameOrder)
{
    // Red below blue, each 40 by 20, blue 20 further right.
    auto overlap = [](CZivMovie* pIn, float x, float y, int level) {
        for (auto [name, color] : {std::pair{"below", RGB(255, 0, 0)}, {"top", RGB(0, 0, 255)}})
        {
            auto* pDefinition = new NSidedShape(name, 1);
            pDefinition->SetLevel(level);
            pIn->AddShapeParent(pDefinition);
            auto* pShape = new NSidedByFrame(pDefinition, color, 0, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}, {0.0f, 20.0f}})
                pShape->AddLineVertex(px, py, 0);
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
            pIn->GetKeyFrame(0)->AddShape(pShape);
            x += 20;
            ++level;
        }
    };
    // On the timeline at (10, 10), the two definitions of one level.
    overlap(pMovie, 10, 10, 1);
    pMovie->GetShapeParent(1)->SetLevel(1);
    // In the up state of a button at (10, 50).
    auto* pButton = new CShapeButton("b");
    pButton->InitMovie(doc.get());
    pButton->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    for (int k = 0; k < 3; ++k)
        pStates->AppendNewKeyFrame();
    overlap(pStates, 0, 0, 0);
    auto* pPlaced = new CButtonByFrame(pButton);
    pPlaced->SetXTranslate(10);
    pPlaced->SetYTranslate(50);
    pMovie->GetKeyFrame(0)->AddShape(pPlaced);

    const CString script = Script();
    const std::string probes = R"(probes = function () {
  stage.update();
  return ["timeline " + pixel(15, 20) + " " + pixel(40, 20) + " " + pixel(65, 20),
          "button " + pixel(15, 60) + " " + pixel(40, 60) + " " + pixel(65, 60)];
};)";
    const std::string text = PlayPage("stacking", modules, script, probes);
    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    const std::string stacked = " 255,0,0,255 0,0,255,255 0,0,255,255\n";
    EXPECT_NE(text.find("timeline" + stacked), std::string::npos) << script << text;
    EXPECT_NE(text.find("button" + stacked), std::string::npos) << script << text;
}

TEST_F(CreateJsPlayback, HoverShowsTheButtonsOverState)
{
    // A button whose up state is a red and whose over state a blue
    // rectangle, 40 by 20 at (10, 10) of the stage.
    CZivMovie* pStates = PlacedButton(2, 10, 10);
    Rectangle(pStates, 0, "up", 0, 0, 40, 20, RGB(255, 0, 0));
    Rectangle(pStates, 1, "over", 0, 0, 40, 20, RGB(0, 0, 255));
    const CString script = Script();

    const std::string probes = R"(probes = function () {
  stage.update();
  var before = pixel(30, 20);
  _m1.children[0].dispatchEvent("mouseover"); stage.update();
  var over = pixel(30, 20);
  _m1.children[0].dispatchEvent("mouseout"); stage.update();
  return ["up " + before, "over " + over, "out " + pixel(30, 20)];
};)";
    const std::string text = PlayPage("hover", modules, script, probes);
    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    EXPECT_NE(text.find("up 255,0,0,255\nover 0,0,255,255\nout 255,0,0,255\n"), std::string::npos)
        << script << text;
}

// A button's up state drawn round the button's own point: the mouse finds
// the button wherever its state shows and nowhere else.
TEST_F(CreateJsPlayback, TheMouseFindsAButtonWhereItsStateShows)
{
    // A red rectangle 40 by 20 round the button's point, the button at
    // (60, 40) of the stage: it covers 40 to 80 across, 30 to 50 down.
    CZivMovie* pStates = PlacedButton(1, 60, 40);
    Rectangle(pStates, 0, "up", -20, -10, 40, 20, RGB(255, 0, 0));
    const CString script = Script();

    const std::string probes = R"(probes = function () {
  stage.update();
  var button = _m1.children.filter(function (c) { return c instanceof Btn; })[0];
  var finds = function (x, y) { return pixel(x, y) + " " + (stage.getObjectUnderPoint(x, y, 1) === button); };
  return ["corners " + finds(42, 32) + " " + finds(78, 48), "outside " + finds(90, 45) + " " + finds(60, 55)];
};)";
    const std::string text = PlayPage("button_hit", modules, script, probes);
    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    EXPECT_NE(text.find("corners 255,0,0,255 true 255,0,0,255 true\noutside 0,0,0,0 false 0,0,0,0 false\n"),
              std::string::npos)
        << script << text;
}

TEST_F(CreateJsPlayback, MaskShowsOnlyWhatItCovers)
{
    // A red rectangle over the whole stage under a 20 by 20 mask at (50, 20).
    Rectangle(pMovie, 0, "below", 0, 0, 200, 100, RGB(255, 0, 0));
    CShapeParent* pMask = Rectangle(pMovie, 0, "mask", 50, 20, 20, 20, RGB(255, 0, 0))->GetParentShape();
    pMask->SetIsMask(1);
    pMask->SetMaskDepth(1);
    const CString script = Script();

    const std::string probes = R"(probes = function () {
  stage.update();
  return ["outside " + pixel(10, 10), "inside " + pixel(60, 30), "beside " + pixel(75, 30)];
};)";
    const std::string text = PlayPage("mask", modules, script, probes);
    EXPECT_NE(text.find("errors:\n"), std::string::npos) << "the page raised a script error:\n" << text;
    EXPECT_NE(text.find("outside 0,0,0,0\ninside 255,0,0,255\nbeside 0,0,0,0\n"), std::string::npos)
        << script << text;
}

// The page's main timeline plays once and stops at its last position when
// the movie does not loop; a looping movie starts over. A rectangle moves
// over a tween of 10 (positions 0 to 11); the stage is ticked 30 times.
TEST_F(CreateJsPlayback, MainTimelineStopsAtItsEndUnlessTheMovieLoops)
{
    NSidedByFrame* pFirst = Rectangle(pMovie, 0, "R", 10, 10, 40, 20, RGB(255, 0, 0));
    pMovie->GetKeyFrame(0)->SetTweenCount(10);
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    pMovie->AddKeyFrame(pFrame);
    ShapeByFrame* pLast = pFirst->CloneFrame();
    pLast->SetXTranslate(110);
    pFrame->AddShape(pLast);
    const std::string probes = R"(probes = function () {
  var seen = [];
  for (var tick = 0; tick < 30; ++tick) {
    stage.update();
    seen.push(_m1.position);
  }
  return ["positions " + seen.join(",")];
};)";
    for (const BOOL bLoop : {FALSE, TRUE})
    {
        SCOPED_TRACE(bLoop ? "Loop Movie on" : "Loop Movie off");
        doc->m_Loop = bLoop;
        const std::string text = PlayPage(bLoop ? "loops" : "once", modules, Script(), probes);
        EXPECT_NE(text.find("errors:\n"), std::string::npos) << text;
        const size_t at = text.find("positions ");
        ASSERT_NE(at, std::string::npos) << text;
        std::vector<int> positions;
        std::istringstream list(text.substr(at + 10, text.find('\n', at) - at - 10));
        for (std::string item; std::getline(list, item, ',');)
            positions.push_back(std::atoi(item.c_str()));
        ASSERT_EQ(positions.size(), 30u) << text;
        EXPECT_EQ(positions[11], 11) << text;
        if (bLoop)
            EXPECT_NE(std::find(positions.begin() + 12, positions.end(), 0), positions.end())
                << "the looping movie does not start over: " << text;
        else
            EXPECT_EQ(std::vector<int>(positions.begin() + 11, positions.end()), std::vector<int>(19, 11))
                << "the movie that does not loop goes on after its end: " << text;
    }
}
