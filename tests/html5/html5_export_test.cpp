// File > Export/Publish Movie > As Html5 Web Page as the author reaches it at
// the HTML5 levels: the page chooser, the page, its script and style files,
// the runtime files copied beside it (with the message of one that is
// missing), the skeleton of both runtimes and of jQuery Mobile pages, the
// report of the motion scripts and transitions a page cannot play, the
// settings dialog, and the exported page opened in headless Chromium.
#include "model/ShapeButton.h"
#include "components/ComponentByFrame.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/MotionScriptEffect.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "html5/export/Html5Removals.h"
#include "html5/dialogs/Html5SettingsDlgs.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/ShapeSprite.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "actions/GoToFrame.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "platform/IdleUpdate.h"
#include "support/ChromiumPage.h"
#include "support/ClipboardText.h"
#include "support/PopupChoice.h"
#include "support/DialogControls.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Click;
using qxtest::Messages;

constexpr UINT kExportWebPage = 33268;
constexpr UINT kExportSettings = 33289;
constexpr UINT kRemovedScriptsCopy = 30050;

std::string ReadText(const fs::path& path)
{
    return qxtest::ReadFileText(path);
}

// The lines of a text written with CR LF line ends; a line feed alone, or
// a text not ending in a line end, shows as a line of its own.
std::string WithCrLf(const std::string& lines)
{
    std::string text;
    for (char c : lines) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

// The names of the files of a folder, sorted (folders end with "/").
std::vector<std::string> FilesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

class Html5ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        doc->m_crBackground = RGB(255, 8, 0);
        doc->m_nFrameRate = 12;
        program = fs::path(scratch.File("program"));
        qxtest::MakeHtml5ProgramFolder(program);
        doc->m_strExportProgramFolder = program.string().c_str();
        site = fs::path(scratch.File("site"));
        fs::create_directories(site);
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Chooses As Html5 Web Page; the chooser gets the page's path.
    void Export(const fs::path& page)
    {
        Choosers().QueuePath(page.string().c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportWebPage));
    }

    // The main movie gets key frames of these tween counts (the first is
    // the key frame it has), with the names given.
    void SetKeyFrames(const std::vector<std::pair<int, const char*>>& frames)
    {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (i > 0)
                doc->AppendNewKeyFrame();
            CKeyFrame* pFrame = doc->GetKeyFrame(static_cast<int>(i));
            ASSERT_NE(nullptr, pFrame);
            pFrame->SetTweenCountRaw(frames[i].first);
            pFrame->SetName(frames[i].second);
        }
        doc->GetScene(0)->SetFrameCount(static_cast<int>(frames.size()));
    }

    // A picture of the image file on the first key frame.
    void AddPicture(const std::string& file)
    {
        auto* pDef = new NSidedShape("Picture", TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pBitmap = new CShapeBitmap(file.c_str());
        doc->AddBitmap(pBitmap);
        pDef->SetShapeBitmap(pBitmap);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}, {0.0f, 4.0f}})
            pShape->AddLineVertex(px, py, 0);
        doc->GetKeyFrame(0)->AddShape(pShape);
    }

    qxtest::ProgramWindow window{QX_SKILL_HTML5_KEYFRAMES};
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path program, site;
};

const char* const kCanvasTest = "<script type=\"text/javascript\">\n"
                                "try{\n"
                                "document.createElement('canvas').getContext('2d');\n"
                                "} catch(e){\n"
                                "alert('HTML5 Canvas is not supported by this browser version.');\n"
                                "}\n"
                                "</script>\n";

// Where the files go, what the page links, and the final message, for the
// runtime and the placement of the script: the CreateJS-based runtime with
// a separate script in the subfolder "js", the same with the script in the
// page beside it, and the program's own runtime.
TEST_F(Html5ExportTest, TheCommandWritesThePageSetWithTheRuntimeFiles)
{
    struct Case
    {
        const char* name;
        int library, loadJavascript, useSubdir;
        std::vector<std::string> besidePage, inSubfolder;
        std::string page, script;
        const char* lastLine;
    };
    const std::string createJsScript = "var _m;\n"
                                       "function init() {\n"
                                       "createjs.ColorPlugin.install();\n"
                                       "createjs.ShapeTweenPlugin.install();\n"
                                       "createjs.TransformPlugin.install();\n"
                                       "var stage = new createjs.Stage(\"canvas1\");\n"
                                       "createjs.Ticker.setFPS(12);\n"
                                       "createjs.Ticker.addEventListener(\"tick\",stage);\n"
                                       "stage.enableMouseOver();\n"
                                       "_m=new MC(false, null).set({x:275, y:200});\n"
                                       "stage.addChild(_m);\n"
                                       "body();\n"
                                       "createjs.Ticker.addListener(stage,false);\n"
                                       "}\n"
                                       "function body() {\n"
                                       "var Tw=createjs.Tween;\n"
                                       "}\n";
    const std::string head = "<!DOCTYPE html>\n<html>\n<head>\n<title>put title here</title>\n"
                             "<meta name=\"viewport\" content=\"width=device-width\">\n";
    const std::string createJsBody = "<body onload=\"init();\" style=\"background-color:#ff0800\">\n"
                                     "<div class=\"canvasHolder\" style=\"width: 550px; height: 400px; margin: 0 auto; "
                                     "position: relative;\">\n"
                                     "  <canvas id=\"canvas1\" width=\"550\" height=\"400\" style=\"position:absolute; "
                                     "top:0; left:0;\"></canvas>\n"
                                     "</div>\n</body>\n</html>\n";
    const Case cases[] = {
        {"intro", 0, 1, 1, {"intro.html", "js/"},
         {"easeljs.min.js", "intro.js", "movieclip.min.js", "tweenx.min.js", "zentjs.min.js"},
         head + kCanvasTest +
             "<script type=\"text/javascript\" src=\"js/easeljs.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"js/tweenx.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"js/movieclip.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"js/zentjs.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"js/intro.js\"></script>\n"
             "</head>\n" +
             createJsBody,
         createJsScript, "and the javascript and css files are in subdirectory js."},
        {"embedded", 0, 0, 0,
         {"easeljs.min.js", "embedded.html", "movieclip.min.js", "tweenx.min.js", "zentjs.min.js"},
         {},
         head + kCanvasTest +
             "<script type=\"text/javascript\" src=\"easeljs.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"tweenx.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"movieclip.min.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"zentjs.min.js\"></script>\n"
             "<script type=\"text/javascript\">\n" +
             createJsScript + "</script>\n</head>\n" + createJsBody,
         "", "as well as the javascript and css files."},
        {"own", 1, 0, 0, {"Core.js", "Ease.js", "ImageEffect.js", "own.html"}, {},
         head +
             "<script type=\"text/javascript\" src=\"Core.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"Ease.js\"></script>\n"
             "<script type=\"text/javascript\" src=\"ImageEffect.js\"></script>\n"
             "<script type=\"text/javascript\">\n"
             "function fn_canvas(){\n"
             "var root = this.root;\n"
             "root.totalFrames=1;\n"
             "}\n"
             "</script>\n"
             "</head>\n"
             "<body style=\"background-color:#ff0800\">\n"
             "<div style=\"width: 550px; height: 400px; margin: 0 auto; position: relative;\">\n"
             "  <canvas width=\"550\" height=\"400\" fps=\"12\" bgcolor=\"#ff0800\" init=\"fn_canvas\" "
             "style=\"position:absolute; top:0; left:0;\"></canvas>\n"
             "</div>\n</body>\n</html>\n",
         "", "as well as the javascript and css files."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_nHtml5Library = c.library;
        doc->m_bHtml5OwnRuntime = c.library == 1;
        doc->m_bLoadJavascript = c.loadJavascript;
        doc->m_nHtml5UseSubdir = c.useSubdir;
        const fs::path folder = site / c.name;
        fs::create_directories(folder);
        Messages().Clear();
        Export(folder / (std::string(c.name) + ".html"));
        EXPECT_EQ(c.besidePage, FilesOf(folder));
        EXPECT_EQ(c.inSubfolder, FilesOf(folder / "js"));
        EXPECT_EQ(WithCrLf(c.page), ReadText(folder / (std::string(c.name) + ".html")));
        if (!c.script.empty())
            EXPECT_EQ(WithCrLf(c.script), ReadText(folder / "js" / (std::string(c.name) + ".js")));
        // The runtime files are the program's, copied whole.
        EXPECT_EQ(ReadText(program / "Javascripts for HTML" / "Core.js"),
                  c.library == 1 ? ReadText(folder / "Core.js") : "// Core.js\n");
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(std::string("The project image/sound/video files have been copied\r\n"
                              "to the same folder with the Html5 file you just saved\r\n") +
                      c.lastLine,
                  Messages().Last().GetString());
    }
    // The chooser offers HTML pages under the project's name.
    doc->SetPathName(CString((site / "my movie.ziv").string().c_str()));
    Choosers().Clear();
    Export(site / "again.html");
    ASSERT_EQ(1u, Choosers().Count());
    EXPECT_EQ(CString("my movie"), Choosers().Choosers()[0].initialName);
    EXPECT_EQ(CString("html"), Choosers().Choosers()[0].defaultExt);
    EXPECT_EQ(CString("*.html, *.htm|*.html;*.htm||"), Choosers().Choosers()[0].filter);
    // A second export into a folder whose subfolder exists succeeds too.
    Messages().Clear();
    doc->m_nHtml5Library = 0;
    doc->m_bHtml5OwnRuntime = 0;
    doc->m_nHtml5UseSubdir = 1;
    Export(site / "intro" / "intro.html");
    const std::string last = Messages().Last().GetString();
    EXPECT_EQ(last.size() - 56, last.rfind("and the javascript and css files are in subdirectory js.")) << last;
}

// The program's own runtime draws pictures, texts, buttons and drawn
// symbols: a vector shape of the movie is named in the final message as
// one it does not show; the CreateJS-based runtime's message names none.
// Both show a text's drop shadow and motion script: neither message names
// an effect. Both widen the blanks of a justified text of several lines,
// of one whose letters a motion script moves and of one the page animates
// with a CSS3 effect and of one the Textillate plug-in animates line by
// line: neither message names them.
TEST_F(Html5ExportTest, TheOwnRuntimesMessageNamesTheObjectsItDoesNotShow)
{
    auto* pDef = new NSidedShape("Outline", TRUE);
    pDef->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}})
        pShape->AddLineVertex(px, py, 0);
    doc->GetKeyFrame(0)->AddShape(pShape);
    // A text with a drop shadow and a motion script, which both show.
    auto* pFont = new CShapeFont("Arial", 400, 0, 0, 0);
    doc->AddFont(pFont);
    auto* pText = new CShapeText("Title", "Hi", pFont, 20, 0);
    pText->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pText);
    doc->GetKeyFrame(0)->AddShape(new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1));
    pText->SetShadow(TRUE);
    const CString programFolder = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    auto* pScript = new CMotionScriptHtml5Parameters("Fade In");
    ASSERT_TRUE(pScript->IsAvailable());
    pText->AddMotionScript(pScript);
    auto* pJustified = new CShapeText("Block", "Hi there\nHi", pFont, 20, 0);
    pJustified->SetAlignment(CShapeText::kAlignJustify);
    pJustified->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pJustified);
    doc->GetKeyFrame(0)->AddShape(new CTextByFrame(pJustified, RGB(0, 0, 200), 0, 0, 1));
    auto* pMoved = new CShapeText("Moved", "Hi there\nHi", pFont, 20, 0);
    pMoved->SetAlignment(CShapeText::kAlignJustify);
    pMoved->AssignNextLevelIn(doc->GetCurrentMovie());
    doc->AddShapeParent(pMoved);
    doc->GetKeyFrame(0)->AddShape(new CTextByFrame(pMoved, RGB(0, 0, 200), 0, 0, 1));
    auto* pMovedScript = new CMotionScriptHtml5Parameters("Fade In");
    ASSERT_TRUE(pMovedScript->IsAvailable());
    pMoved->AddMotionScript(pMovedScript);
    for (const char* name : {"Bounced", "Lettered"}) {
        auto* pAnimated = new CShapeText(name, "Hi there\nHi", pFont, 20, 0);
        pAnimated->SetAlignment(CShapeText::kAlignJustify);
        pAnimated->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pAnimated);
        doc->GetKeyFrame(0)->AddShape(new CTextByFrame(pAnimated, RGB(0, 0, 200), 0, 0, 1));
        if (name[0] == 'B') {
            pAnimated->AddCssEffect(new CCSSEffectParameters("bounce", "animate.min.css"));
            continue;
        }
        auto* pLetters = new CTextillateEffect;
        pLetters->SetInEffect(new CTextillateInEffectParameters("fadeIn", "animate.min.css"));
        pAnimated->AddTextillateEffect(pLetters);
    }
    for (const BOOL bOwn : {TRUE, FALSE}) {
        SCOPED_TRACE(bOwn ? "own runtime" : "CreateJS-based runtime");
        doc->m_bHtml5OwnRuntime = bOwn;
        doc->m_nHtml5Library = bOwn ? 1 : 0;
        Messages().Clear();
        Export(site / (bOwn ? "own.html" : "createjs.html"));
        const std::string last = Messages().Last().GetString();
        const std::string note = "The program's own page runtime does not show these objects (the CreateJS-based "
                                 "runtime does): \"Outline\".";
        EXPECT_EQ(bOwn, last.find(note) != std::string::npos) << last;
        EXPECT_EQ(std::string::npos, last.find("effects")) << last;
        EXPECT_EQ(std::string::npos, last.find("Title")) << last;
        EXPECT_EQ(std::string::npos, last.find("justify")) << last;
        for (const char* name : {"Block", "Moved", "Bounced", "Lettered"})
            EXPECT_EQ(std::string::npos, last.find(name)) << last;
    }
    QxGetZivApp()->m_strProgramFolder = programFolder;
}

// A page named after a file of its runtime keeps both: its own script
// takes another name, and the runtime's file is the program's.
TEST_F(Html5ExportTest, APageNamedAfterARuntimeFileKeepsBothScripts)
{
    struct Case
    {
        const char* title;
        int library, useSubdir;
        const char* runtimeFolder;
        const char* scriptStart;
    };
    const Case cases[] = {
        {"Core", 1, 0, "", "function fn_canvas(){"},
        {"zentjs.min", 0, 1, "CreateJS", "var _m;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        doc->m_nHtml5Library = c.library;
        doc->m_bHtml5OwnRuntime = c.library == 1;
        doc->m_bLoadJavascript = 1;
        doc->m_nHtml5UseSubdir = c.useSubdir;
        const fs::path folder = site / (std::string("named ") + c.title);
        fs::create_directories(folder);
        Export(folder / (std::string(c.title) + ".html"));
        const fs::path scripts = c.useSubdir ? folder / "js" : folder;
        const std::string runtime = std::string(c.title) + ".js", own = std::string(c.title) + "_page.js";
        fs::path shipped = program / "Javascripts for HTML";
        if (*c.runtimeFolder)
            shipped /= c.runtimeFolder;
        EXPECT_EQ(ReadText(shipped / runtime), ReadText(scripts / runtime));
        EXPECT_EQ(0u, ReadText(scripts / own).find(c.scriptStart)) << ReadText(scripts / own);
        const std::string page = ReadText(folder / (std::string(c.title) + ".html"));
        EXPECT_NE(std::string::npos, page.find("src=\"" + std::string(c.useSubdir ? "js/" : "") + own + "\"")) << page;
    }
}

// The lines of the skeleton that the options and the movie's frames decide.
TEST_F(Html5ExportTest, TheSkeletonFollowsTheOptionsAndTheTimeline)
{
    struct Case
    {
        const char* name;
        int library, onload, centre, absolute, responsive;
        std::vector<std::pair<int, const char*>> frames;
        std::vector<std::string> lines;   // each a whole line of page or script, in this order
        std::vector<std::string> absent;  // text found in neither
    };
    const Case cases[] = {
        // The program's own runtime counts every key frame's tweens and one
        // position for itself, but not the last frame's tweens.
        {"tweens", 1, 0, 1, 1, 0, {{4, ""}, {0, ""}, {9, ""}}, {"root.totalFrames=7;"}, {"function init"}},
        // The CreateJS-based runtime places a key frame of no tweens on one
        // position, as the canvas shows it; labels are named in the frame
        // label object.
        {"labels", 0, 0, 1, 1, 0, {{4, "intro"}, {0, ""}, {9, "menu \"one\""}},
         {"_m=new MC(false, {\"intro\":0,\"menu \\\"one\\\"\":6}).set({x:275, y:200});"}, {}},
        {"listener", 0, 1, 1, 1, 0, {{0, ""}},
         {"<body style=\"background-color:#ff0800\">",
          "window.addEventListener ? window.addEventListener(\"load\",init,false) : window.attachEvent && "
          "window.attachEvent(\"onload\",init);"},
         {"onload=\"init();\""}},
        {"responsive", 0, 0, 1, 0, 1, {{0, ""}},
         {"<div class=\"canvasHolder\" style=\"max-width:550px; max-height:400px; width:100%; margin:0 auto\">",
          "  <canvas id=\"canvas1\" width=\"550\" height=\"400\" style=\"width:100%\"></canvas>"},
         {}},
        {"left", 0, 0, 0, 0, 0, {{0, ""}},
         {"<div class=\"canvasHolder\" style=\"width: 550px; height: 400px;\">",
          "  <canvas id=\"canvas1\" width=\"550\" height=\"400\"></canvas>"},
         {}},
        {"absolute-left", 0, 0, 0, 1, 0, {{0, ""}},
         {"<div class=\"canvasHolder\" style=\"width: 550px; height: 400px; position: relative;\">"}, {}},
    };
    doc->m_bLoadJavascript = 1;
    doc->m_nHtml5UseSubdir = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (doc->GetKeyFrameCount() > 1) {
            CKeyFrame* pLast = doc->GetKeyFrame(doc->GetKeyFrameCount() - 1);
            doc->RemoveKeyFrame(pLast);
            delete pLast;
        }
        SetKeyFrames(c.frames);
        doc->m_nHtml5Library = c.library;
        doc->m_bHtml5OwnRuntime = c.library == 1;
        doc->m_nHtml5Onload = c.onload;
        doc->m_bCenterDiv = c.centre;
        doc->m_bCanvasAbsolute = c.absolute;
        doc->m_bCanvasResponsive = c.responsive;
        const fs::path page = site / (std::string(c.name) + ".html");
        Export(page);
        const std::string text = ReadText(page) + ReadText(site / (std::string(c.name) + ".js"));
        size_t at = 0;
        for (const std::string& line : c.lines) {
            const size_t found = text.find("\n" + line + "\r\n", at);
            EXPECT_NE(std::string::npos, found) << line << "\n" << text;
            at = found == std::string::npos ? at : found;
        }
        for (const std::string& part : c.absent)
            EXPECT_EQ(std::string::npos, text.find(part)) << part;
    }
}

// In jQuery Mobile mode every scene is a page of its own with its canvas,
// its start function and its body function; the plug-ins are installed by
// the first page only, and the CreateJS-based runtime is forced.
TEST_F(Html5ExportTest, JQueryMobilePagesAreOnePerScene)
{
    QxApp().nSkillLevel = QX_SKILL_HTML5_JQUERY;
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_JQUERY;
    doc->m_nHtml5Library = 1;
    doc->m_bHtml5OwnRuntime = 1;
    doc->m_bLoadJavascript = 0;
    doc->m_nHtml5UseSubdir = 0;
    doc->GetScene(0)->SetName("My page");
    for (const char* name : {"Second", "Third <x>"}) {
        doc->AppendNewKeyFrame();
        auto* pScene = new CScene(name);
        pScene->SetFrameCount(1);
        doc->AddScene(pScene);
    }
    doc->GetScene(1)->m_strTheme = "b";
    doc->GetScene(2)->m_bDialog = 1;
    // The first page's buttons lead to the other two; the third's page is
    // past the last, and it leads to the last.
    const CString keptProgram = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    int target = 1;
    for (const char* name : {"jbtn1", "jbtn2", "jbtn3"}) {
        auto* pButton = new CShapeJQueryButton(name, name, pFont, 18);
        pButton->AssignNextLevelIn(doc->GetMainMovie());
        doc->GetMainMovie()->AddShapeParent(pButton);
        pButton->AddAction(new CJQueryGoToPage(target));
        target += target == 2 ? 5 : 1;
        doc->GetKeyFrame(0)->AddShape(new CJQueryButtonByFrame(pButton));
    }
    Export(site / "pages.html");
    QxGetZivApp()->m_strProgramFolder = keptProgram;
    const std::string text = ReadText(site / "pages.html");
    EXPECT_EQ(0, doc->m_nHtml5Library);
    EXPECT_FALSE(doc->m_bHtml5OwnRuntime);
    auto count = [&](const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(1u, count("createjs.ColorPlugin.install();"));
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_EQ(1u, count(std::string("function init") + n + "() {\r\n"));
        EXPECT_EQ(1u, count(std::string("function body") + n + "() {\r\n"));
        EXPECT_EQ(1u, count(std::string("<canvas id=\"canvas") + n + "\"  width=\"550\" height=\"400\"></canvas>"));
        EXPECT_EQ(1u, count(std::string("       init") + n + "();\r\n"));
        EXPECT_EQ(1u, count(std::string("var stage=new createjs.Stage(\"canvas") + n + "\");\r\n"));
    }
    EXPECT_EQ(3u, count("<!-- Start of page-->\r\n"));
    EXPECT_EQ(3u, count("</div><!-- end of page -->\r\n"));
    // Page ids lose blanks and whatever a selector cannot take as it stands.
    EXPECT_EQ(1u, count("<div data-role=\"page\" id=\"Mypage\">\r\n"));
    EXPECT_EQ(1u, count("<div data-role=\"page\" id=\"Second\" data-theme=\"b\">\r\n"));
    EXPECT_EQ(1u, count("<div data-role=\"page\" id=\"Thirdx\" data-dialog=\"true\">\r\n"));
    EXPECT_EQ(1u, count("    $('#Mypage').on('pagecreate', function() {\r\n"));
    // A button leads to its page by that id.
    EXPECT_EQ(1u, count("<a href=\"#Second\" data-role=\"button\" id=\"jbtn1\""));
    EXPECT_EQ(1u, count("<a href=\"#Thirdx\" data-role=\"button\" id=\"jbtn2\""));
    EXPECT_EQ(1u, count("<a href=\"#Thirdx\" data-role=\"button\" id=\"jbtn3\""));
    EXPECT_EQ(0u, text.find(WithCrLf("<!DOCTYPE html>\n<html>\n<head>\n<title>put title here</title>\n"
                                     "<meta name=\"viewport\" content=\"width=device-width\">\n"
                                     "<link rel=\"stylesheet\" href=\"jquery.mobile-1.4.3.min.css\" />\n"
                                     "<script type=\"text/javascript\" src=\"jquery.min.js\"></script>\n"
                                     "<script type=\"text/javascript\" src=\"jquery.mobile-1.4.3.min.js\"></script>\n")));
    EXPECT_NE(std::string::npos, text.find("\r\n<body style=\"background-color:#ff0800\">\r\n"));
    // The style sheet's loading picture goes into images/ beside it.
    EXPECT_EQ((std::vector<std::string>{"easeljs.min.js", "images/", "jquery.min.js", "jquery.mobile-1.4.3.min.css",
                                        "jquery.mobile-1.4.3.min.js", "movieclip.min.js", "pages.html", "tweenx.min.js",
                                        "zentjs.min.js"}),
              FilesOf(site));
}

// A runtime file that is not beside the program is reported, and the files
// after it in the copy order are not copied; the page is written anyway.
// The loading picture of the jQuery Mobile style sheet comes after the
// jQuery files, and when it is missing the others are copied all the same.
TEST_F(Html5ExportTest, AMissingRuntimeFileIsReportedAndEndsTheCopying)
{
    struct Case
    {
        const char* missing;
        int library;
        int skill;
        const char* message;
        std::vector<std::string> copied;
    };
    const Case cases[] = {
        {"movieclip.min.js", 0, QX_SKILL_HTML5_KEYFRAMES,
         "Can't find movieclip.min.js in Javascripts for HTML\\CreateJS folder.",
         {"easeljs.min.js", "page.html", "tweenx.min.js"}},
        {"tweenx.min.js", 0, QX_SKILL_HTML5_KEYFRAMES,
         "Can't find tweenx.min.js in Javascripts for HTML\\CreateJS folder", {"easeljs.min.js", "page.html"}},
        {"Ease.js", 1, QX_SKILL_HTML5_KEYFRAMES, "Can't find Ease.js in Javascripts for HTML folder.",
         {"Core.js", "page.html"}},
        {"jquery.min.js", 0, QX_SKILL_HTML5_JQUERY, "Can't find jquery.min.js in Javascripts for HTML\\JQuery folder.",
         {"easeljs.min.js", "jquery.mobile-1.4.3.min.css", "movieclip.min.js", "page.html", "tweenx.min.js",
          "zentjs.min.js"}},
        {"images/ajax-loader.gif", 0, QX_SKILL_HTML5_JQUERY,
         "Can't find images/ajax-loader.gif in Javascripts for HTML\\JQuery folder.",
         {"easeljs.min.js", "jquery.min.js", "jquery.mobile-1.4.3.min.css", "jquery.mobile-1.4.3.min.js",
          "movieclip.min.js", "page.html", "tweenx.min.js", "zentjs.min.js"}},
    };
    doc->m_bLoadJavascript = 0;
    doc->m_nHtml5UseSubdir = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        QxApp().nSkillLevel = c.skill;
        QxGetZivApp()->nSkillLevel = c.skill;
        for (const auto& [folder, name] : qxtest::Html5RuntimeFiles())
            if (name == c.missing)
                fs::rename(program / "Javascripts for HTML" / folder / name, scratch.File("aside"));
        doc->m_nHtml5Library = c.library;
        doc->m_bHtml5OwnRuntime = c.library == 1;
        const fs::path folder = site / fs::path(c.missing).filename();
        fs::create_directories(folder);
        Messages().Clear();
        Export(folder / "page.html");
        // The page is written once: one message for the copies, then the
        // final one.
        ASSERT_EQ(2u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(std::string(c.message), Messages().Messages()[0].text.GetString());
        EXPECT_EQ(c.copied, FilesOf(folder));
        for (const auto& [where, name] : qxtest::Html5RuntimeFiles())
            if (name == c.missing)
                fs::rename(scratch.File("aside"), program / "Javascripts for HTML" / where / name);
    }
}

// Motion scripts a page cannot play come off the project and are listed
// for the author: one without an HTML5 form, and an HTML5 one whose script
// is not beside the program; one that is found is written. A slide's
// transition whose script is missing is listed after them. Only a script
// that went missing marks the project changed; a later export has nothing
// left to list.
TEST_F(Html5ExportTest, MotionScriptsAndTransitionsPagesCannotPlayAreRemovedAndListed)
{
    const CString programFolder = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = program.string().c_str();
    fs::create_directories(program / "Motion Scripts Html5");
    std::ofstream(program / "Motion Scripts Html5" / "Fade In.xml") << "<script/>";
    const struct
    {
        const char* name;
        BOOL bMissing; // an HTML5 motion script and a slide transition whose scripts are missing
        const char* shown;
    } cases[] = {
        {"a script without an HTML5 form", FALSE, "Ball, non-Html5 motion script \"Bounce\" removed\r\n"},
        {"with scripts that went missing", TRUE,
         "Ball, motion script \"No Such Script\" removed due to missing script\r\n"
         "Ball, non-Html5 motion script \"Bounce\" removed\r\n"
         "Show, transition \"Lost\" removed due to missing script\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own objects; those of the case before have
        // nothing left to remove.
        doc->m_nHtml5UseSubdir = 0;
        auto* pDef = new NSidedShape("Ball", TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pKept = new CMotionScriptHtml5Parameters("Fade In");
        ASSERT_TRUE(pKept->IsAvailable());
        pDef->AddMotionScript(new CMotionScriptAS3Parameters("Bounce"));
        pDef->AddMotionScript(pKept);
        auto* pShow = new CShapeSlideShow;
        pShow->SetName("Show");
        pShow->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pShow);
        auto* pSlide = new CSlidePage;
        pShow->AddSlide(pSlide);
        if (c.bMissing) {
            auto* pMissing = new CMotionScriptHtml5Parameters("No Such Script");
            pMissing->SetId("no-such-id");
            pDef->AddMotionScript(pMissing);
            auto* pLost = new CTransitionHtml5Parameters("Lost");
            pLost->SetId("no-such-id");
            pSlide->SetHtml5Transition(pLost);
        }
        doc->SetModifiedFlag(FALSE);
        int shownCount = 0;
        std::string shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(CString("Removed Motion Scripts"), caption);
            Click(d, kRemovedScriptsCopy);
            shown = qxtest::ClipboardText();
            ++shownCount;
            d.EndDialog(IDOK);
        });
        Export(site / "scripts.html");
        EXPECT_EQ(1, shownCount);
        EXPECT_EQ(c.shown, shown);
        ASSERT_EQ(1, pDef->GetMotionScriptCount());
        EXPECT_EQ(pKept, pDef->GetMotionScript(0));
        EXPECT_FALSE(pSlide->HasHtml5Transition());
        EXPECT_EQ(c.bMissing, doc->IsModified());
        const std::string page = ReadText(site / "scripts.html");
        EXPECT_EQ(std::string::npos, page.find("no-such-id"));
        // Nothing is left to remove: the next page is written without a list.
        Export(site / "again.html");
        EXPECT_EQ(1, shownCount);
        EXPECT_EQ(1, pDef->GetMotionScriptCount());
        CDialog::SetModalDriver(nullptr);
        doc->SetModifiedFlag(FALSE);
    }
    QxGetZivApp()->m_strProgramFolder = programFolder;
}

// An image of the movie (here a picture inside the project's folder and one
// outside it) is preloaded: the page loads the preloader's scripts, which
// are copied beside it, starts the movie through the preloader, and the
// picture files are copied to the addresses the page uses.
TEST_F(Html5ExportTest, ImagesArePreloadedAndCopiedToThePageAddresses)
{
    const fs::path project = fs::path(scratch.File("project"));
    fs::create_directories(project / "img");
    std::ofstream(project / "img" / "pic.png") << "png";
    std::ofstream(fs::path(scratch.File("far.png"))) << "far";
    // Another picture of the same name outside the project's folder.
    fs::create_directories(scratch.File("other"));
    std::ofstream(fs::path(scratch.File("other")) / "far.png") << "other";
    doc->m_strProjectFolder = (project.string() + "/").c_str();
    for (const std::string& file :
         {std::string("img/pic.png"), scratch.File("far.png"), (fs::path(scratch.File("other")) / "far.png").string()}) {
        AddPicture(file);
    }
    doc->m_nHtml5UseSubdir = 1;
    doc->m_bLoadJavascript = 1;
    Export(site / "pictures.html");
    const std::string page = ReadText(site / "pictures.html");
    const std::string script = ReadText(site / "js" / "pictures.js");
    EXPECT_NE(std::string::npos, page.find(WithCrLf("<script type=\"text/javascript\" src=\"js/movieclip.min.js\"></script>\n"
                                                   "<script type=\"text/javascript\" src=\"js/preloadjs.min.js\"></script>\n"
                                                   "<script type=\"text/javascript\" src=\"js/preloader.min.js\"></script>\n"
                                                   "<script type=\"text/javascript\" src=\"js/zentjs.min.js\"></script>\n")))
        << page;
    EXPECT_EQ(0u, script.find(WithCrLf("var _m;\nvar _preloader;\n")));
    EXPECT_NE(std::string::npos,
              script.find("\r\n_preloader=new sld.Preloader(['img/pic.png','far.png','far_1.png'],_m,body,100,'#333',120,5,2);"
                          "\r\n"))
        << script;
    for (const char* asset : {"getAsset('img/pic.png')", "getAsset('far.png')", "getAsset('far_1.png')"})
        EXPECT_NE(std::string::npos, script.find(asset)) << asset;
    EXPECT_EQ(std::string::npos, script.find("body();"));
    EXPECT_EQ((std::vector<std::string>{"easeljs.min.js", "movieclip.min.js", "pictures.js", "preloader.min.js",
                                        "preloadjs.min.js", "tweenx.min.js", "zentjs.min.js"}),
              FilesOf(site / "js"));
    EXPECT_EQ("png", ReadText(site / "img" / "pic.png"));
    EXPECT_EQ("far", ReadText(site / "far.png"));
    EXPECT_EQ("other", ReadText(site / "far_1.png"));
}

// A copy that fails (a media file whose folder's place holds a file, a
// runtime file whose place holds a folder) leaves the page written and is
// listed; the page set is then never said to have been copied.
TEST_F(Html5ExportTest, AFailedCopyIsListedAndNeverClaimed)
{
    const fs::path project = fs::path(scratch.File("project"));
    fs::create_directories(project / "img");
    std::ofstream(project / "img" / "pic.png") << "png";
    doc->m_strProjectFolder = (project.string() + "/").c_str();
    AddPicture("img/pic.png");
    doc->m_nHtml5UseSubdir = 0;
    doc->m_bLoadJavascript = 1;
    struct Case
    {
        const char* name;
        const char* blocked;
        bool bFolder;
        std::vector<std::string> before;
        const char* failed;
    };
    const Case cases[] = {
        {"media", "img", false, {"Couldn't create subdirectory "}, "img/pic.png"},
        {"runtime", "tweenx.min.js", true, {}, "tweenx.min.js"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = site / c.name;
        fs::create_directories(folder);
        if (c.bFolder)
            fs::create_directories(folder / c.blocked);
        else
            std::ofstream(folder / c.blocked) << "in the way";
        Messages().Clear();
        Export(folder / "page.html");
        std::vector<std::string> expected = c.before;
        if (!expected.empty())
            expected.back() += (folder / c.blocked).string() + " (" + std::strerror(EEXIST) + ")";
        expected.push_back(std::string("The Html5 file has been saved, but these files could not be copied beside it:\r\n") +
                           c.failed);
        std::vector<std::string> shown;
        for (const auto& message : Messages().Messages())
            shown.push_back(message.text.GetString());
        EXPECT_EQ(expected, shown);
        EXPECT_NE(std::string::npos, ReadText(folder / "page.html").find("easeljs.min.js"));
        EXPECT_TRUE(fs::exists(folder / "page.js"));
    }
}

// A font face is the author's text too: one holding an apostrophe, a
// backslash and a double quote, with and without a blank, leaves the
// script of either runtime one that parses.
TEST_F(Html5ExportTest, AFontFaceOfAnyCharactersKeepsTheScriptWhole)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (node.empty())
        GTEST_SKIP() << "needs node (./setup installs it)";
    CZivMovie* pMovie = doc->GetMainMovie();
    int n = 0;
    for (const char* face : {"O'Neil\\Sans", "Ma'am \\ \"Serif\"", "end\\"}) {
        auto* pFont = new CShapeFont(face, 400, 0, 0, 0);
        doc->AddFont(pFont);
        auto* pText = new CShapeText(("t" + std::to_string(n)).c_str(), "text", pFont, 20, 0);
        pText->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pText);
        auto* pPlaced = new CTextByFrame(pText, RGB(0, 0, 200), 0, 0, 1);
        pPlaced->SetXTranslate(10.0f * ++n);
        doc->GetKeyFrame(0)->AddShape(pPlaced);
    }
    doc->m_nHtml5UseSubdir = 0;
    doc->m_bLoadJavascript = 1;
    for (const BOOL bOwn : {FALSE, TRUE}) {
        SCOPED_TRACE(bOwn ? "own runtime" : "CreateJS-based runtime");
        doc->m_bHtml5OwnRuntime = bOwn;
        const fs::path folder = site / (bOwn ? "own" : "createjs");
        fs::create_directories(folder);
        Export(folder / "fonts.html");
        const std::string script = ReadText(folder / "fonts.js");
        EXPECT_NE(std::string::npos, script.find("Neil")) << script;
        EXPECT_EQ(0, std::system(("'" + node + "' --check '" + (folder / "fonts.js").string() + "' 2>&1").c_str()))
            << script;
    }
}

// The walk over the timelines enters each clip's movie, but never a movie
// it is already inside.
TEST_F(Html5ExportTest, TheTreeWalkDoesNotEnterAMovieItIsInside)
{
    CZivMovie* pMain = doc->GetMainMovie();
    auto* pClip = new CShapeSprite("outer");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pClip);
    CZivMovie* pInner = pClip->GetClipMovie();
    ASSERT_NE(nullptr, pInner);
    // Inside the clip: a clip that shows the main movie again, and one that
    // shows the clip's own movie.
    std::vector<CShapeParent*> backs;
    for (CZivMovieHolder* pHolder : {doc->GetMainMovieHolder(), pClip->GetClipHolder()}) {
        auto* pBack = new CShapeSprite("back");
        backs.push_back(pBack);
        pHolder->AddRef();
        pBack->SetClipHolder(pHolder);
        pBack->AssignNextLevelIn(pInner);
        pInner->AddShapeParent(pBack);
    }
    std::vector<const CZivMovie*> walked;
    QxApplyToMovieTree(pMain, [&](CZivMovie& movie) { walked.push_back(&movie); });
    EXPECT_EQ((std::vector<const CZivMovie*>{pMain, pInner}), walked);
    // The clips that show a movie they sit in would keep it alive: take them
    // out so that closing the document frees the tree.
    for (CShapeParent* pBack : backs) {
        pInner->RemoveShapeParent(pBack);
        delete pBack;
    }
}

// At the Flash levels, Export for Web > Export as Html5 Animation and File >
// Export/Publish Movie > As Html5 Animation warn that much of a Flash
// project may be left out, switch to the HTML5 level and then export the
// page set as As Html5 Web Page does.
TEST_F(Html5ExportTest, AsHtml5AnimationSwitchesToTheHtml5LevelAndExports)
{
    CMainFrame* f = window.Frame();
    const struct
    {
        const char* name;
        std::function<bool()> choose;
    } routes[] = {
        {"the Export for Web pop-up",
         [&] {
             QAction* pButton = qxtest::FindBarButton(f->GetDockingBar(BarIds::kListsBarA), 632);
             if (!pButton)
                 return false;
             const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pButton, 33273);
             qxtest::PumpEvents();
             return offered.bChosen;
         }},
        {"the File menu", [&] { return window.ChooseMenu(33273); }},
    };
    doc->m_nHtml5UseSubdir = 0;
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        f->SwitchToSkillLevel(QX_SKILL_ADVANCED);
        qxtest::PumpEvents();
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Messages().Clear();
        fs::remove(site / "flash.html");
        Choosers().QueuePath((site / "flash.html").string().c_str());
        ASSERT_TRUE(route.choose());
        EXPECT_EQ(QX_SKILL_HTML5_KEYFRAMES, QxApp().nSkillLevel);
        ASSERT_EQ(2u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(0, std::string(Messages().Messages()[0].text.GetString()).find("Html5 export from a Flash project"));
        EXPECT_NE(std::string::npos, ReadText(site / "flash.html").find("<canvas id=\"canvas1\""));
    }
}

// A slide's HTML5 transition whose script is not beside the program is
// deleted with its line (naming the movie after " in " when a label is
// given), the last slide first; a slide without a transition adds nothing,
// and the project is marked changed.
TEST_F(Html5ExportTest, SlideTransitionsWithoutTheirScriptAreRemovedAndListed)
{
    for (const char* label : {"intro", ""}) {
        SCOPED_TRACE(label);
        auto* pShow = new CShapeSlideShow;
        pShow->SetName("Show");
        pShow->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pShow);
        for (const char* transition : {"Gone", "", "Lost"}) {
            auto* pSlide = new CSlidePage;
            if (*transition) {
                auto* pEffect = new CTransitionHtml5Parameters(transition);
                pEffect->SetId("no-such-id");
                pSlide->SetHtml5Transition(pEffect);
            }
            pShow->AddSlide(pSlide);
        }
        doc->SetModifiedFlag(FALSE);
        CStringArray report;
        QxRemoveNonHtml5Transitions(*doc->GetMainMovie(), label, report);
        for (int i = 0; i < pShow->GetSlideCount(); ++i)
            EXPECT_FALSE(pShow->GetSlidePage(i)->HasHtml5Transition()) << i;
        std::string lines;
        for (int i = 0; i < report.GetSize(); ++i)
            lines += std::string(report[i].GetString()) + "\n";
        const std::string in = *label ? " in intro" : "";
        EXPECT_EQ("Show" + in + ", transition \"Lost\" removed due to missing script\nShow" + in +
                      ", transition \"Gone\" removed due to missing script\n",
                  lines);
        EXPECT_TRUE(doc->IsModified());
    }
}

// The images a CreateJS-based page preloads, in the movie's order and each
// time it is shown: the background image first on the main timeline (never
// in a clip's list), a slide show's pictures (which mark the movie as
// holding one), the up, over and down states of a button (its hit state
// not; a state movie of one key frame gives that one for all three).
TEST_F(Html5ExportTest, ThePreloadListNamesEachImageAsTheMovieShowsIt)
{
    const fs::path project = fs::path(scratch.File("project"));
    fs::create_directories(project);
    doc->m_strProjectFolder = (project.string() + "/").c_str();
    QImage backdrop(4, 4, QImage::Format_RGB32);
    backdrop.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(backdrop.save(QString::fromStdString((project / "back.png").string())));
    doc->m_strBackgroundImageFile = (project / "back.png").string().c_str();
    ASSERT_EQ(1, doc->LoadBackgroundImage());
    ASSERT_TRUE(doc->IsBackgroundImageShown());

    // A definition showing the picture, in key frame k of the movie.
    auto picture = [&](CZivMovie* pIn, int k, const char* file) {
        auto* pDef = new NSidedShape(file, TRUE);
        pDef->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pDef);
        auto* pBitmap = new CShapeBitmap(file);
        doc->AddBitmap(pBitmap);
        pDef->SetShapeBitmap(pBitmap);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}, {0.0f, 4.0f}})
            pShape->AddLineVertex(px, py, 0);
        pIn->GetKeyFrame(k)->AddShape(pShape);
    };
    // A button of the movie whose state movie has one picture in each of
    // its key frames.
    auto button = [&](CZivMovie* pIn, std::initializer_list<const char*> states) {
        auto* pButton = new CShapeButton("b");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pButton);
        CZivMovie* pStates = pButton->GetClipMovie();
        int k = 0;
        for (const char* file : states) {
            while (pStates->GetKeyFrameCount() <= k)
                pStates->AppendNewKeyFrame();
            picture(pStates, k++, file);
        }
    };
    CZivMovie* pMain = doc->GetMainMovie();
    picture(pMain, 0, "pic.png");
    button(pMain, {"up.png", "over.png", "down.png", "hit.png"});
    auto* pShow = new CShapeSlideShow;
    pShow->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pShow);
    for (const char* file : {"s0.png", "s1.png"}) {
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = file;
        pShow->AddSlide(pSlide);
    }
    picture(pMain, 0, "pic.png");
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pClip);
    CZivMovie* pInner = pClip->GetClipMovie();
    ASSERT_NE(nullptr, pInner);
    button(pInner, {"only.png"});

    struct Case
    {
        CZivMovie* pMovie;
        const char* list;
        BOOL bSlideShow;
    };
    const Case cases[] = {
        {pMain, "'back.png','pic.png','up.png','over.png','down.png','s0.png','s1.png','pic.png'", TRUE},
        {pInner, "'only.png','only.png','only.png'", FALSE},
    };
    for (const Case& c : cases) {
        CString list;
        BOOL bSlideShow = FALSE;
        QxCollectHtml5PreloadList(*doc, *c.pMovie, list, bSlideShow);
        EXPECT_EQ(std::string(c.list), std::string(list.GetString()));
        EXPECT_EQ(c.bSlideShow, bSlideShow) << c.list;
    }
}

// A page that cannot be written is reported, and the export does not go on
// to say that the page set is complete. While a movie plays the commands
// are closed.
TEST_F(Html5ExportTest, AFailedWriteIsReportedAndNeverCalledComplete)
{
    doc->m_nHtml5UseSubdir = 0;
    Export(site / "no-such-folder" / "page.html");
    EXPECT_EQ("These files could not be written in " + (site / "no-such-folder").string()
                  + " (No such file or directory):\r\npage.js\r\npage.html\r\neaseljs.min.js\r\ntweenx.min.js"
                  "\r\nmovieclip.min.js\r\nzentjs.min.js",
              std::string(Messages().Last().GetString()))
        << Messages().Texts();
    EXPECT_EQ(std::string::npos, Messages().Texts().find("have been copied"));
    EXPECT_FALSE(fs::exists(site / "no-such-folder"));

    window.Frame()->m_bPlaying = TRUE;
    window.Frame()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (UINT nID : {kExportWebPage, kExportSettings}) {
        ASSERT_NE(nullptr, window.MenuEntry(nID)) << nID;
        EXPECT_FALSE(window.MenuEntry(nID)->isEnabled()) << nID;
    }
    window.Frame()->m_bPlaying = FALSE;
    window.Frame()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(window.MenuEntry(kExportWebPage)->isEnabled());
}

// Every HTML5 command opens by one rule: grey while a movie plays, while
// bones are made, while a button's states or a clip's timeline are edited;
// open on a timeline root at rest.
TEST_F(Html5ExportTest, TheCommandsOpenOnlyOnATimelineRootAtRest)
{
    auto* pClip = new CZivMovie;
    pClip->SetDocument(doc);
    pClip->AppendNewKeyFrame();
    auto* pHolder = new CZivMovieHolder(pClip);
    pHolder->AddRef();
    pHolder->SetParentHolder(doc->GetMainMovieHolder());
    struct Case
    {
        const char* name;
        BOOL bPlaying, bBones, bInClip, bRoot, bButton;
        bool bOpen;
    };
    const Case cases[] = {
        {"the main movie", 0, 0, 0, 1, 0, true},
        {"playing", 1, 0, 0, 1, 0, false},
        {"making bones", 0, 1, 0, 1, 0, false},
        {"a clip's timeline", 0, 0, 1, 0, 0, false},
        {"a button's states", 0, 0, 1, 1, 1, false},
        {"another timeline root", 0, 0, 1, 1, 0, true},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Frame()->m_bPlaying = c.bPlaying;
        window.Frame()->m_bBonesMode = c.bBones;
        pClip->m_bMainMovie = c.bRoot;
        pClip->m_bButtonMovie = c.bButton;
        CCurrentMovieSaver saver(doc);
        if (c.bInClip)
            saver.SetMovie(pHolder);
        window.Frame()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        for (UINT nID : {33268u, 33269u, 33270u, 33273u, 33289u, 33293u})
            if (QAction* pEntry = window.MenuEntry(nID)) {
                EXPECT_EQ(c.bOpen, pEntry->isEnabled()) << nID;
                ++checked;
            }
        saver.Restore();
    }
    window.Frame()->m_bPlaying = 0;
    window.Frame()->m_bBonesMode = 0;
    EXPECT_GE(checked, 2 * static_cast<int>(std::size(cases)));
    pHolder->Release();
    delete pHolder;
}

// The subfolder's name comes from the author: a name that is not one plain
// folder below the page's (a path, "." or "..") puts nothing outside the
// page's folder; the files then go beside the page.
TEST_F(Html5ExportTest, ASubfolderNameNeverLeadsOutOfThePageFolder)
{
    doc->m_nHtml5UseSubdir = 1;
    for (const char* name : {"../outside", "..", "/tmp/elsewhere", "a/b"}) {
        SCOPED_TRACE(name);
        doc->m_strHtml5Subdir = name;
        const fs::path folder = site / "pages" / "inner";
        fs::remove_all(site);
        fs::create_directories(folder);
        Messages().Clear();
        Export(folder / "page.html");
        EXPECT_EQ((std::vector<std::string>{"inner/"}), FilesOf(site / "pages"));
        EXPECT_NE(FilesOf(folder).end(), std::find(FilesOf(folder).begin(), FilesOf(folder).end(), "page.js"));
        EXPECT_NE(std::string::npos, std::string(Messages().Last().GetString()).find("as well as the javascript"));
    }
}

// The settings dialog of the HTML5 levels: the subfolder's choice with the
// Subdirectory dialog's refusals, the two canvas placements that exclude
// each other, and the values stored after OK only.
TEST_F(Html5ExportTest, TheSettingsDialogEditsTheExportOptions)
{
    std::vector<std::string> shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pSub = dynamic_cast<CJavascriptSubdirectory*>(&d)) {
            for (const char* name : {"a/b", "", "scripts"}) {
                pSub->SetDlgItemText(CJavascriptSubdirectory::IDC_NAME, name);
                Click(d, IDOK);
            }
            return;
        }
        using D = CHtml5ExportSettingsDlg;
        ASSERT_NE(nullptr, dynamic_cast<D*>(&d));
        shown.push_back(qxtest::Selected(d, D::IDC_LIBRARY).GetString());
        shown.push_back(qxtest::Selected(d, D::IDC_JAVASCRIPT_EXPORT).GetString());
        CString name;
        d.GetDlgItemText(D::IDC_SUBFOLDER_NAME, name);
        shown.push_back(name.GetString());
        // Same folder, then subfolder again: the name comes back.
        Click(d, D::IDC_SAME_FOLDER);
        d.GetDlgItemText(D::IDC_SUBFOLDER_NAME, name);
        shown.push_back(name.GetString());
        Click(d, D::IDC_SUBFOLDER);
        d.GetDlgItemText(D::IDC_SUBFOLDER_NAME, name);
        shown.push_back(name.GetString());
        Click(d, D::IDC_CHANGE);
        d.GetDlgItemText(D::IDC_SUBFOLDER_NAME, name);
        shown.push_back(name.GetString());
        Click(d, D::IDC_RESPONSIVE);
        shown.push_back(d.IsDlgButtonChecked(D::IDC_ABSOLUTE) ? "absolute" : "not absolute");
        Click(d, D::IDC_ABSOLUTE);
        shown.push_back(d.IsDlgButtonChecked(D::IDC_RESPONSIVE) ? "responsive" : "not responsive");
        qxtest::Choose(d, D::IDC_LIBRARY, "Quillaxon");
        qxtest::Choose(d, D::IDC_JAVASCRIPT_EXPORT, "Embed on web page");
        qxtest::Choose(d, D::IDC_PRECISION, "2 decimals");
        Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ((std::vector<std::string>{"CreateJS based", "Save to a separate .js file", "js", "", "js", "scripts",
                                        "not absolute", "not responsive"}),
              shown);
    EXPECT_EQ((std::vector<std::string>{
                  "Subdirectory name shouldn't contain a slash or backslash", "Subdirectory name shouldn't be blank",
                  "Responsive canvas and absolute positioning are incompatible, so absolute positioning has been "
                  "unchecked.",
                  "Responsive canvas and absolute positioning are incompatible, so responsive canvas has been "
                  "unchecked."}),
              [] {
                  std::vector<std::string> texts;
                  for (const auto& m : Messages().Messages())
                      texts.push_back(m.text.GetString());
                  return texts;
              }());
    EXPECT_EQ(1, doc->m_nHtml5Library);
    EXPECT_TRUE(doc->m_bHtml5OwnRuntime);
    EXPECT_FALSE(doc->m_bLoadJavascript);
    EXPECT_EQ(1, doc->m_nPrecision);
    EXPECT_EQ(CString("scripts"), doc->m_strHtml5Subdir);
    EXPECT_TRUE(doc->m_bCanvasAbsolute);
    EXPECT_FALSE(doc->m_bCanvasResponsive);

    // Cancel stores nothing, yet the page name a publishing run remembered
    // is forgotten as the dialog opens.
    doc->m_strWebPageName = "published.html";
    CDialog::SetModalDriver([&](CDialog& d) {
        qxtest::Choose(d, CHtml5ExportSettingsDlg::IDC_LIBRARY, "CreateJS based");
        Click(d, IDCANCEL);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ(1, doc->m_nHtml5Library);
    EXPECT_EQ(CString(""), doc->m_strWebPageName);
}

// At the jQuery Mobile level the pages' runtime and start are not the
// author's to choose: the settings show the CreateJS-based runtime and a
// blank onload approach, both closed, and OK keeps the stored approach.
TEST_F(Html5ExportTest, TheSettingsAtTheJQueryMobileLevelKeepRuntimeAndOnload)
{
    window.Frame()->SwitchToSkillLevel(QX_SKILL_HTML5_JQUERY);
    qxtest::PumpEvents();
    doc->m_nHtml5Library = 1;
    doc->m_bHtml5OwnRuntime = 1;
    doc->m_nHtml5Onload = 1;
    using D = CHtml5ExportSettingsDlg;
    std::vector<std::string> shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        for (UINT nID : {D::IDC_LIBRARY, D::IDC_ONLOAD})
            shown.push_back(std::string(qxtest::Selected(d, nID).GetString())
                            + (d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() ? " open" : " closed"));
        shown.push_back(std::to_string(qxtest::Entries(d, D::IDC_ONLOAD).size()));
        Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ((std::vector<std::string>{"CreateJS based closed", "  closed", "3"}), shown);
    EXPECT_EQ(0, doc->m_nHtml5Library);
    EXPECT_FALSE(doc->m_bHtml5OwnRuntime);
    EXPECT_EQ(1, doc->m_nHtml5Onload);
}

// Media files outside the project's folder are published flat under their
// own names; a name another file of the page set already uses (letter case
// ignored) gets the first free "_n" before its extension. Files below the
// project's folder keep their places.
TEST(Html5PublishedNames, NamesOutsideTheProjectAreMadeUnique)
{
    CZivProject project;
    project.m_strProjectFolder = "/work/site/project/";
    CStringArray paths;
    for (const char* path : {"../img/a.png", "../pics/a.png", "a_1.png", "../other/A.PNG", "img/b.png", "../img/a.png"})
        paths.Add(path);
    QxBuildPublishedMediaNames(project, paths);
    const struct
    {
        const char* path;
        const char* published;
    } cases[] = {
        {"../img/a.png", "a.png"},   {"../pics/a.png", "a_2.png"}, {"a_1.png", "a_1.png"},
        {"../other/A.PNG", "A_3.PNG"}, {"img/b.png", "img/b.png"}, {"../far/c.gif", "c.gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.published), QxGetPublishedMediaPath(project, c.path)) << c.path;
}

// Plays an exported page in headless Chromium (tests/html5/load_page.mjs,
// one browser for the test process's pages): the errors and the check's
// answer as one JSON line; "" when chromium or node is missing.
std::string LoadPage(const fs::path& page, const std::string& check, const std::string& shot = "-",
                     const std::string& hover = std::string(), const std::string& ready = std::string())
{
    return qxtest::LoadPageInChromium(page, check, shot, hover, std::string(), ready);
}

// The CreateJS-based runtime's files as the build stages them beside the
// program, one folder above the tests, into the test's program folder.
bool UseStagedRuntime(const fs::path& program)
{
    const fs::path staged =
        fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML" / "CreateJS";
    if (!fs::exists(staged / "easeljs.min.js"))
        return false;
    for (const auto& entry : fs::directory_iterator(staged))
        fs::copy_file(entry.path(), program / "Javascripts for HTML" / "CreateJS" / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    return true;
}

// The page of a small movie, exported with the program's runtime files as
// the build stages them, loads in headless Chromium without a script error:
// the stage is made on the page's canvas, the start function installs the
// plug-ins and sets the ticker's rate.
TEST_F(Html5ExportTest, TheExportedPageLoadsInChromiumWithoutErrors)
{
    if (LoadPage(site / "none.html", "1").empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_TRUE(UseStagedRuntime(program)) << "the build stages the runtime files (run ./setup)";
    doc->m_nHtml5UseSubdir = 1;
    doc->m_bLoadJavascript = 1;
    const fs::path page = site / "movie.html";
    Export(page);
    const fs::path shot = site / "movie.png";
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[\\\"object\\\",\\\"canvas1\\\",true,12]\"}\n",
              LoadPage(page,
                       "JSON.stringify([typeof _m, _m && _m.stage && _m.stage.canvas.id, "
                       "createjs.ColorPlugin.installed && createjs.ShapeTweenPlugin.installed && "
                       "createjs.TransformPlugin.installed, createjs.Ticker.framerate])",
                       shot.string()));
    EXPECT_TRUE(fs::exists(shot));
}

// An exported page plays as the movie does: a rectangle tweened across the
// stage is painted where the movie has it at the first, a middle and the
// last position; a slide show's slide comes in through its transition's
// class; the mouse over a button shows its over state.
TEST_F(Html5ExportTest, AnExportedPagePlaysItsTweenSlideTransitionAndButton)
{
    if (LoadPage(site / "none.html", "1").empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_TRUE(UseStagedRuntime(program)) << "the build stages the runtime files (run ./setup)";
    // The transition's template and the slide show's skin beside the program.
    const CString programFolder = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    doc->m_nMovieWidth = 200;
    doc->m_nMovieHeight = 100;
    doc->m_crBackground = RGB(255, 255, 255);
    doc->m_nHtml5UseSubdir = 0;
    doc->m_bLoadJavascript = 1;
    doc->m_strProjectFolder = (site.string() + "/").c_str();
    SetKeyFrames({{10, ""}, {0, ""}});
    CZivMovie* pMain = doc->GetMainMovie();
    // The stage's corner where the window shows it: the places below are
    // the stage's.
    POINT corner = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
    const float left = corner.x / 20.0f, top = corner.y / 20.0f;
    auto rectangle = [&](CZivMovie* pIn, int k, NSidedShape* pDef, float x, float y, COLORREF colour) {
        auto* pShape = new NSidedByFrame(pDef, colour, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 20.0f}, {0.0f, 20.0f}})
            pShape->AddLineVertex(px, py, 0);
        // A state of a button is placed in the button.
        pShape->SetXTranslate(pIn == pMain ? x + left : x);
        pShape->SetYTranslate(pIn == pMain ? y + top : y);
        pIn->GetKeyFrame(k)->AddShape(pShape);
    };
    auto define = [](CZivMovie* pIn, const char* name) {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(pIn);
        pIn->AddShapeParent(pDef);
        return pDef;
    };
    // Blue, 40 by 20 at (10, 10), then at (110, 10) and 80 wide after a
    // tween of 10.
    NSidedShape* pMoving = define(pMain, "moving");
    rectangle(pMain, 0, pMoving, 10, 10, RGB(0, 0, 255));
    auto* pMoved = static_cast<NSidedByFrame*>(pMain->GetKeyFrame(0)->GetShape(0)->CloneFrame());
    pMoved->SetXTranslate(110 + left);
    pMoved->GetVertex(1)->SetX(80);
    pMoved->GetVertex(2)->SetX(80);
    pMain->GetKeyFrame(1)->AddShape(pMoved);
    // A button at (150, 60): red up, green over.
    auto* pButton = new CShapeButton("button");
    pButton->InitMovie(doc);
    pButton->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    pStates->AppendNewKeyFrame();
    pStates->AppendNewKeyFrame();
    rectangle(pStates, 0, define(pStates, "up"), 0, 0, RGB(255, 0, 0));
    rectangle(pStates, 1, define(pStates, "over"), 0, 0, RGB(0, 255, 0));
    // Two slides of 20 by 10, the second coming in by a cross fade.
    auto* pShow = new CShapeSlideShow;
    pShow->SetName("show");
    pShow->AssignNextLevelIn(pMain);
    pMain->AddShapeParent(pShow);
    for (const char* name : {"s0.png", "s1.png"}) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(QString::fromStdString((site / name).string())));
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = name;
        pShow->AddSlide(pSlide);
    }
    pShow->GetSlidePage(1)->SetHtml5Transition(new CTransitionHtml5Parameters("Cross Fade"));
    for (int k = 0; k < 2; ++k) {
        auto* pPlaced = new CButtonByFrame(pButton);
        pPlaced->SetXTranslate(150 + left);
        pPlaced->SetYTranslate(60 + top);
        doc->GetKeyFrame(k)->AddShape(pPlaced);
        auto* pSlides = new CSlideShowByFrame(pShow);
        pSlides->SetXTranslate(40 + left);
        pSlides->SetYTranslate(70 + top);
        doc->GetKeyFrame(k)->AddShape(pSlides);
    }
    const fs::path page = site / "played.html";
    Export(page);
    // The same movie for the program's own runtime, in a folder of its own.
    doc->m_bHtml5OwnRuntime = TRUE;
    fs::create_directories(site / "own");
    Export(site / "own" / "played.html");
    doc->m_bHtml5OwnRuntime = FALSE;
    QxGetZivApp()->m_strProgramFolder = programFolder;
    // Every script of both page sets is one node accepts.
    int scripts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(site))
        if (entry.path().extension() == ".js") {
            ++scripts;
            EXPECT_EQ(0, std::system(("node --check '" + entry.path().string() + "' 2>&1").c_str())) << entry.path();
        }
    EXPECT_GE(scripts, 2 + 7);

    // At each position the canvas pixels where the rectangle was, is half
    // way and ends, and where its widened end reaches; then the incoming slide's opacity as the transition runs.
    // Held at the first position over a few ticks, the rectangle stays
    // there: its tween follows the timeline's positions alone.
    const std::string check = R"(new Promise(function (resolve) {
  var c = _m.stage.canvas.getContext("2d");
  function at(x, y) { var d = c.getImageData(x, y, 1, 1).data; return d[0] + "," + d[1] + "," + d[2]; }
  // (the canvas is clear where nothing is drawn)
  var lines = [];
  [0, 5, _m.totalFrames - 1].forEach(function (p) {
    _m.gotoAndStop(p); _m.stage.update();
    lines.push("at " + p + ": " + at(30, 20) + " " + at(80, 20) + " " + at(135, 20) + " " + at(180, 20));
  });
  var show = _m.children.filter(function (o) { return o instanceof sld.SlideShow; })[0];
  show.playing = false;
  show.show(1);
  var alphas = [show.slides[1].alpha];
  for (var i = 0; i < 14; ++i) { show._qxClips(); if (i == 5 || i == 13) alphas.push(show.slides[1].alpha); }
  lines.push("fade " + alphas.map(function (a) { return Math.round(a * 100) / 100; }).join(" ") + " previous shown " + show.slides[0].visible);
  _m.gotoAndStop(0);
  // Held over three ticks of the page's ticker (a minute at most).
  var ticks = createjs.Ticker.getTicks(), start = Date.now();
  (function held() {
    if (createjs.Ticker.getTicks() < ticks + 3 && Date.now() - start < 60000) { setTimeout(held, 20); return; }
    _m.stage.update();
    lines.push("held at 0" + (createjs.Ticker.getTicks() < ticks + 3 ? ' (not three ticks within 60 s)' : '') +
               ": " + at(30, 20));
    resolve(JSON.stringify(lines));
  })();
}))";
    // The movie's objects are placed once its pictures came in: the slide
    // show among them is what the check waits for.
    const std::string placedIn = "!!(window._m && _m.stage && !(window._preloader && _preloader.pending > 0)"
                                 " && _m.children.some(function (o) { return o instanceof sld.SlideShow; }))";
    const std::string blue = "0,0,255", clear = "0,0,0";
    const std::string positions = "\\\"at 0: " + blue + " " + clear + " " + clear + " " + clear + "\\\",\\\"at 5: "
                                  + clear + " " + blue + " " + clear + " " + clear + "\\\",\\\"at 11: " + clear + " "
                                  + clear + " " + blue + " " + blue + "\\\"";
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[" + positions + ",\\\"fade 0 0.5 1 previous shown false\\\",\\\"held at 0: " + blue + "\\\"]\"}\n",
              LoadPage(page, check, "-", std::string(), placedIn));
    // The screenshot of the last position shows what the canvas holds: the
    // rectangle at its end, nothing where it started.
    const fs::path shot = site / "played.png";
    const std::string placed = LoadPage(page,
                                        "(function () { _m.gotoAndStop(_m.totalFrames - 1); _m.stage.update();"
                                        " var r = _m.stage.canvas.getBoundingClientRect();"
                                        " return Math.round(r.left) + ' ' + Math.round(r.top); })()",
                                        shot.string(), std::string(), placedIn);
    int canvasLeft = -1, canvasTop = -1;
    ASSERT_EQ(2, std::sscanf(placed.c_str(), "{\"errors\":[],\"answer\":\"%d %d\"}", &canvasLeft, &canvasTop))
        << placed;
    const QImage screen(QString::fromStdString(shot.string()));
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(qRgb(0, 0, 255), screen.pixel(canvasLeft + 135, canvasTop + 20) & 0xffffff | 0xff000000);
    EXPECT_EQ(qRgb(255, 255, 255), screen.pixel(canvasLeft + 30, canvasTop + 20) & 0xffffff | 0xff000000);
    // The button's centre on the canvas, then with the mouse over it.
    const std::string button = "JSON.stringify(Array.from(_m.stage.canvas.getContext('2d')"
                               ".getImageData(170, 70, 1, 1).data.slice(0, 3)))";
    // The stage draws on the ticker's first tick, after the page is in:
    // the check waits until the stage has drawn once after its pictures
    // came in.
    const std::string drawn = "(function () {"
                              "  if (!window._m || !_m.stage || (window._preloader && _preloader.pending > 0))"
                              "    return false;"
                              "  if (!window.qxDraws) { window.qxDraws = [0];"
                              "    _m.stage.on('drawend', function () { ++qxDraws[0]; }); }"
                              "  return qxDraws[0] > 0; })()";
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[255,0,0]\"}\n", LoadPage(page, button, "-", std::string(), drawn));
    // The stage takes the mouse on a timer of its own and shows the over
    // state at its next tick: the check waits for the over state's green.
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[0,255,0]\"}\n",
              LoadPage(page, button, "-", "#canvas1@170,70", button + " === '[0,255,0]'"));
}

} // namespace
