// The HTML5 levels' preview and code commands as the author reaches them:
// Play in Web Browser from the Play pop-up (the page set it writes into the
// preview folder, the desktop's browser asked to open it or the program's
// own browser window), As Html5 Code from the File menu (the code written
// and shown, the files to upload, both copied), List Files to Upload from
// the Export for Web pop-up, the HTML5 effect catalogues over the shipped
// folders, and the page options of the pages window.
#include "app/PageOptionsDlg.h"
#include "app/PlayerPath.h"
#include "app/PreviewPages.h"
#include "app/ListWindowDlgs.h"
#include "app/TopToolBar.h"
#include "common/IntroDlg.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "html5/dialogs/Html5CodeDlgs.h"
#include "html5/dialogs/Html5SettingsDlgs.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "platform/Dib.h"
#include "platform/ShellOpen.h"
#include "support/ClipboardText.h"
#include "support/DialogControls.h"
#include "support/Html5ProgramFolder.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace h5preview {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kPlayPopup = 496, kPlayInWebBrowser = 33269, kSetPlayDirectory = 33226;
constexpr UINT kExportForWeb = 632, kListFilesToUpload = 33293;
constexpr UINT kAsHtml5Code = 33270;

std::string ReadText(const fs::path& path)
{
    return qxtest::ReadFileText(path);
}

bool Has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// A box's text, with the line ends the edit control gives back made CR LF.
std::string BoxText(CDialog& d, UINT nID)
{
    CString text;
    d.GetDlgItemText(static_cast<int>(nID), text);
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return std::string(text);
}

// The text as an edit box shows it: without the line end of its last line.
std::string WithoutLastLineEnd(std::string text)
{
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

// Waits (the dialog fills its boxes from a timer) until the box shows text.
std::string WaitForBoxText(CDialog& d, UINT nID)
{
    QElapsedTimer clock;
    clock.start();
    while (BoxText(d, nID).empty() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return BoxText(d, nID);
}

class Html5PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Open(QX_SKILL_HTML5_KEYFRAMES);
        previous = QxSetShellOpenResponder([this](const CString& path) {
            opened.push_back(std::string(path));
            return shellAnswer;
        });
        preview = fs::path(std::string(QxHtml5PreviewFolder(*doc)));
        fs::remove(preview / "~test.html");
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetShellOpenResponder(previous);
        if (QxGetZivApp())
            QxGetZivApp()->nBrowser = 0;
    }

    // A new window at the level, with a movie whose runtime files lie in a
    // program folder of the test's own.
    void Open(int nLevel)
    {
        window.reset();
        window = std::make_unique<qxtest::ProgramWindow>(nLevel);
        if (QxGetZivApp())
            QxGetZivApp()->nSkillLevel = nLevel;
        doc = window->Doc();
        ASSERT_NE(nullptr, doc);
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        doc->m_crBackground = RGB(255, 8, 0);
        program = fs::path(scratch.File("program"));
        qxtest::MakeHtml5ProgramFolder(program);
        doc->m_strExportProgramFolder = program.string().c_str();
    }

    // Play in Web Browser from the Play pop-up of the level's bar.
    bool PlayInWebBrowser()
    {
        CMainFrame* f = window->Frame();
        CWnd* pBar = QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY ? static_cast<CWnd*>(f->m_pPagesBar)
                                                                  : static_cast<CWnd*>(f->m_pNavBar);
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        QAction* pButton = qxtest::FindBarButton(pBar, kPlayPopup);
        if (!pButton || !pButton->isEnabled())
            return false;
        return qxtest::ChooseInPopup(pButton, kPlayInWebBrowser).bChosen;
    }

    // A picture in the project's folder, shown by an object of the movie.
    void AddPicture()
    {
        const fs::path project = fs::path(scratch.File("project"));
        fs::create_directories(project / "img");
        std::ofstream(project / "img" / "pic.png") << "png";
        doc->m_strProjectFolder = (project.string() + "/").c_str();
        auto* pDef = new NSidedShape("Picture", TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pBitmap = new CShapeBitmap("img/pic.png");
        doc->AddBitmap(pBitmap);
        pDef->SetShapeBitmap(pBitmap);
    }

    // An object of the movie with a CSS3 animation, and its style sheet
    // in the program folder.
    void AddCss3Object()
    {
        auto* pDef = new NSidedShape("Shaken", TRUE);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        pDef->AddCssEffect(new CCSSEffectParameters("shake", "animate.min.css"));
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}})
            pShape->AddLineVertex(px, py, 0);
        doc->GetKeyFrame(0)->AddShape(pShape);
        const fs::path sheet = program / "CSS3 Animation Effects" / "animate.min.css";
        fs::create_directories(sheet);
        std::ofstream(sheet / "animate.min.css") << ".shake{}\n";
    }

    std::unique_ptr<qxtest::ProgramWindow> window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path program, preview;
    std::vector<std::string> opened;
    int shellAnswer = 42;
    QxShellOpenResponder previous;
};

// The preview's page for each runtime and level: written into the preview
// folder with its runtime and media files, with the head's compatibility
// line, the long canvas warning, the body and holder the preview always
// uses (the canvas placement and onload options do not apply), the grey
// body of the program's own runtime and the numbered stages of jQuery
// Mobile pages; then the desktop's browser is asked to open it.
TEST_F(Html5PreviewTest, PlayInWebBrowserWritesThePageSetAndAsksTheDesktopToOpenIt)
{
    struct Case
    {
        const char* name;
        int nLevel;
        BOOL bOwnRuntime;
        std::vector<std::string> present, absent, files;
        BOOL bCss3 = FALSE;   // an object of the movie has a CSS3 animation
    };
    const Case cases[] = {
        {"CreateJS-based",
         QX_SKILL_HTML5_KEYFRAMES,
         FALSE,
         {"<meta name=\"viewport\" content=\"width=device-width\">\r\n"
          "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\"/> \r\n",
          "alert('HTML5 Canvas is not supported by this browser version.\\r\\n\\r\\nCanvas is supported in Internet "
          "Explorer 9 or greater.\\r\\nTry switching to Default Browser in File > Preferences - Play tab.');\r\n",
          "</head>\r\n<body onload=\"init();\" style=\"background-color:#ff0800\">\r\n",
          "<div style=\"width: 550px; height: 400px; margin: 0 auto; position: relative;\">\r\n"
          "  <canvas id=\"canvas1\"  width=\"550\" height=\"400\" style=\"position:absolute; top:0; left:0;\"></canvas>\r\n",
          "src=\"easeljs.min.js\"", "src=\"preloader.min.js\""},
         {"window.addEventListener", "canvasHolder", "<!-- NOTE", "src=\"js/"},
         {"easeljs.min.js", "tweenx.min.js", "movieclip.min.js", "zentjs.min.js", "preloader.min.js", "img/pic.png"}},
        {"own runtime",
         QX_SKILL_HTML5_KEYFRAMES,
         TRUE,
         {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\"/> \r\n",
          "</head>\r\n<body bgcolor=\"#777777\">\r\n", "bgcolor=\"#ff0800\" init=\"fn_canvas\"",
          "<script type=\"text/javascript\" src=\"Core.js\"></script>\r\n"},
         {"background-color", "<!-- NOTE"},
         {"Core.js", "Ease.js", "ImageEffect.js"}},
        {"jQuery Mobile pages",
         QX_SKILL_HTML5_JQUERY,
         TRUE,
         {"var stage1=new createjs.Stage(\"canvas1\");\r\ncreatejs.Ticker.addEventListener(\"tick\",stage1);\r\n"
          "stage1.enableMouseOver();\r\n",
          "stage1.addChild(_m1);", "createjs.Ticker.addListener(stage1,false);",
          "var stage2=new createjs.Stage(\"canvas2\");", "createjs.Ticker.addListener(stage2,false);",
          "<body style=\"background-color:#ff0800\">\r\n", "<canvas id=\"canvas2\"",
          "_m1.add(bg1);", "_m2.add(bg2);"},
         {"var stage=", "onload", "var bg="},
         {"jquery.min.js", "jquery.mobile-1.4.3.min.js", "easeljs.min.js"}},
        // The style file and the effect's sheet beside the page, and the
        // head's later compatibility line.
        {"a CSS3 animation",
         QX_SKILL_HTML5_KEYFRAMES,
         FALSE,
         {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=10\"/> \r\n",
          "<link rel=\"stylesheet\" href=\"animate.min.css\"/>\r\n<link rel=\"stylesheet\" href=\"~test.css\"/>\r\n"},
         {"IE=9", "href=\"js/"},
         {"~test.css", "animate.min.css", "easeljs.min.js"},
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.nLevel);
        fs::remove_all(preview / "img");
        for (const auto& [folder, name] : qxtest::Html5RuntimeFiles())
            fs::remove(preview / name);
        fs::remove(preview / "~test.html");
        doc->m_bHtml5OwnRuntime = c.bOwnRuntime;
        doc->m_nHtml5Library = c.bOwnRuntime ? 1 : 0;
        // Options the preview does not follow.
        doc->m_nHtml5Onload = 1;
        doc->m_bLoadJavascript = 1;
        doc->m_nHtml5UseSubdir = 1;
        doc->m_strHtml5Subdir = "js";
        doc->m_bCanvasResponsive = 1;
        if (c.nLevel == QX_SKILL_HTML5_JQUERY) {
            // A background image, which each page adds under a name of its own.
            const fs::path project = fs::path(scratch.File("project"));
            fs::create_directories(project);
            CDibSection image;
            ASSERT_TRUE(image.Create(4, 3));
            ASSERT_TRUE(image.SavePng((project / "back.png").string().c_str()));
            doc->m_strProjectFolder = (project.string() + "/").c_str();
            doc->m_strBackgroundImageFile = "back.png";
            ASSERT_EQ(1, doc->LoadBackgroundImage());
            doc->AppendNewKeyFrame();
            auto* pScene = new CScene("Second");
            pScene->SetFrameCount(1);
            doc->AddScene(pScene);
        } else {
            AddPicture();
        }
        if (c.bCss3)
            AddCss3Object();
        fs::remove(preview / "~test.css");
        fs::remove(preview / "animate.min.css");
        // The author's play folder, which the preview leaves alone.
        const fs::path work = fs::path(scratch.File("work")) / c.name;
        fs::create_directories(work);
        doc->m_strWorkFolder = work.string().c_str();
        QxGetZivApp()->nBrowser = 1;
        opened.clear();
        ASSERT_TRUE(PlayInWebBrowser());
        const fs::path page = preview / "~test.html";
        ASSERT_EQ(std::vector<std::string>{page.string()}, opened);
        EXPECT_TRUE(fs::is_empty(work));
        const std::string text = ReadText(page);
        EXPECT_EQ(0u, text.find("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>put title here</title>\r\n")) << text;
        EXPECT_TRUE(Has(text, "</body>\r\n</html>\r\n")) << text;
        for (const std::string& piece : c.present)
            EXPECT_TRUE(Has(text, piece)) << piece << "\n" << text;
        for (const std::string& piece : c.absent)
            EXPECT_FALSE(Has(text, piece)) << piece << "\n" << text;
        for (const std::string& file : c.files)
            EXPECT_TRUE(fs::exists(preview / file)) << file;
        // Nothing goes into a subfolder, the play folder or the working folder.
        EXPECT_FALSE(fs::exists(preview / "js"));
        EXPECT_FALSE(fs::exists(fs::current_path() / "~test.html"));
        // The project is left as it was: no separate script file.
        EXPECT_FALSE(fs::exists(preview / "~test.js"));
    }
}

// A play folder the author chose with Set Play Directory... takes the
// preview; the folder the program started in never does.
TEST_F(Html5PreviewTest, APlayFolderChosenByTheAuthorTakesThePreview)
{
    const fs::path chosen = fs::path(scratch.File("chosen"));
    fs::create_directories(chosen);
    QxGetZivApp()->nBrowser = 1;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pDialog = dynamic_cast<CPlayerPath*>(&d)) {
            pDialog->m_strFolder = chosen.string().c_str();
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        }
    });
    QAction* pPlay = qxtest::FindBarButton(window->Frame()->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    ASSERT_TRUE(qxtest::ChooseInPopup(pPlay, kSetPlayDirectory).bChosen);
    CDialog::SetModalDriver(nullptr);
    opened.clear();
    ASSERT_TRUE(PlayInWebBrowser());
    EXPECT_EQ(std::vector<std::string>{(chosen / "~test.html").string()}, opened);
    EXPECT_TRUE(fs::exists(chosen / "easeljs.min.js"));
    EXPECT_FALSE(fs::exists(preview / "~test.html"));
}

// With the program's own browser chosen in the preferences the page shows
// in the browser window at the movie's size, captioned "Play", and the
// desktop is not asked; the desktop's failures are told by their messages.
TEST_F(Html5PreviewTest, TheOwnBrowserShowsThePageAndTheDesktopsFailuresAreTold)
{
    QxGetZivApp()->nBrowser = 0;
    CString shownPage, caption;
    int shownWidth = 0;
    bool bEngine = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pBrowser = dynamic_cast<CIntroDlg*>(&d);
        ASSERT_NE(nullptr, pBrowser);
        shownPage = pBrowser->GetPagePath();
        d.GetWindowText(caption);
        CRect rc;
        pBrowser->GetPageWindow().GetWindowRect(&rc);
        shownWidth = rc.Width();
        bEngine = dynamic_cast<CWebBrowserCtrl*>(&pBrowser->GetPageWindow()) != nullptr;
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(PlayInWebBrowser());
    EXPECT_EQ(CString((preview / "~test.html").string().c_str()), shownPage);
    EXPECT_EQ(CString("Play"), caption);
    EXPECT_GE(shownWidth, 550);
    // The page's scripts run: the browser engine shows it, where there is one.
    EXPECT_EQ(static_cast<bool>(CWebBrowserCtrl::HasEngine()), bEngine);
    EXPECT_TRUE(opened.empty());
    CDialog::SetModalDriver(nullptr);

    QxGetZivApp()->nBrowser = 1;
    const std::pair<int, const char*> failures[] = {
        {QX_SHELL_FILE_NOT_FOUND, "The following file was not found: ~test.html"},
        {QX_SHELL_NO_ASSOCIATION, "There is no application associated with this file extension."},
    };
    for (const auto& [answer, message] : failures) {
        shellAnswer = answer;
        Messages().Clear();
        ASSERT_TRUE(PlayInWebBrowser());
        EXPECT_EQ(CString(message), Messages().Last());
    }
    shellAnswer = 42;
    Messages().Clear();
    ASSERT_TRUE(PlayInWebBrowser());
    EXPECT_EQ(0u, Messages().Count());
}

// As Html5 Code writes the code into the preview folder (with the separate
// script file in the subfolder, which it makes, or embedded), shows it and
// the files to upload, and copies either box; a subfolder name that would
// lead elsewhere is not followed.
TEST_F(Html5PreviewTest, AsHtml5CodeShowsTheCodeAndTheFilesToUpload)
{
    struct Case
    {
        const char* name;
        BOOL bSeparate;
        int nUseSubdir;
        const char* subdir;
        std::string files;
        std::vector<std::string> present, absent;
        const char* scriptFile;   // beside the page, empty for none
    };
    const Case cases[] = {
        {"separate script in a subfolder",
         TRUE,
         1,
         "jsx",
         "jsx/[replace with name of animation].js\r\njsx/easeljs.min.js \r\njsx/tweenx.min.js \r\njsx/movieclip.min.js \r\n"
         "jsx/zentjs.min.js \r\njsx/preloadjs.min.js \r\njsx/preloader.min.js \r\nimg/pic.png\r\n  ",
         {"<!-- NOTE: paste following code between <head> and </head> tags -->",
          "<script type=\"text/javascript\" src=\"jsx/[replace with name of animation].js\"></script>"},
         {"<!DOCTYPE", "function body() {"},
         "jsx/[replace with name of animation].js"},
        {"embedded, beside the page",
         FALSE,
         0,
         "jsx",
         "easeljs.min.js \r\ntweenx.min.js \r\nmovieclip.min.js \r\nzentjs.min.js \r\npreloadjs.min.js \r\n"
         "preloader.min.js \r\nimg/pic.png\r\n  ",
         {"<script type=\"text/javascript\" src=\"easeljs.min.js\"></script>", "function body() {"},
         {"<!DOCTYPE", "<!-- NOTE"},
         ""},
        {"a subfolder name leading out",
         FALSE,
         1,
         "../out",
         "easeljs.min.js \r\ntweenx.min.js \r\nmovieclip.min.js \r\nzentjs.min.js \r\npreloadjs.min.js \r\n"
         "preloader.min.js \r\nimg/pic.png\r\n  ",
         {"src=\"easeljs.min.js\""},
         {"../out"},
         ""},
    };
    AddPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(preview / "jsx");
        doc->m_bLoadJavascript = c.bSeparate;
        doc->m_nHtml5UseSubdir = c.nUseSubdir;
        doc->m_strHtml5Subdir = c.subdir;
        std::string code, files, copiedCode, copiedFiles, folder;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!dynamic_cast<CAddHtml5Code*>(&d)) {
                ADD_FAILURE() << "another dialog";
                d.EndDialog(IDCANCEL);
                return;
            }
            code = WaitForBoxText(d, CAddHtml5Code::IDC_CODE);
            files = BoxText(d, CAddHtml5Code::IDC_FILES);
            folder = BoxText(d, CAddHtml5Code::IDC_BASE_FOLDER);
            qxtest::Click(d, CAddHtml5Code::IDC_COPY_CODE);
            copiedCode = qxtest::ClipboardText();
            qxtest::Click(d, CAddHtml5Code::IDC_COPY_FILES);
            copiedFiles = qxtest::ClipboardText();
            d.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(window->ChooseMenu(kAsHtml5Code));
        const fs::path page = preview / "~test.html";
        EXPECT_EQ(WithoutLastLineEnd(ReadText(page)), code);
        EXPECT_EQ(c.files, files);
        EXPECT_EQ(preview.string(), folder);
        EXPECT_EQ(code, copiedCode);
        EXPECT_EQ(files, copiedFiles);
        for (const std::string& piece : c.present)
            EXPECT_TRUE(Has(code, piece)) << piece << "\n" << code;
        for (const std::string& piece : c.absent)
            EXPECT_FALSE(Has(code, piece)) << piece << "\n" << code;
        if (*c.scriptFile) {
            const std::string script = ReadText(preview / c.scriptFile);
            EXPECT_TRUE(Has(script, "function body() {")) << script;
        }
        EXPECT_FALSE(fs::exists(preview.parent_path() / "out"));
    }
}

// As Html5 Code of a saved project: the page's script is named after the
// project (its address percent-encoded), the files to upload name it so,
// and the movie's picture lies beside the page, where the page looks for it.
TEST_F(Html5PreviewTest, AsHtml5CodeOfASavedProjectNamesItsScriptAndHasItsPictures)
{
    AddPicture();
    doc->SetPathName((fs::path(scratch.File("project")) / "My movie.ziv").string().c_str());
    doc->m_bLoadJavascript = TRUE;
    doc->m_nHtml5UseSubdir = 0;
    fs::remove(preview / "img" / "pic.png");
    std::string code, files;
    CDialog::SetModalDriver([&](CDialog& d) {
        code = WaitForBoxText(d, CAddHtml5Code::IDC_CODE);
        files = BoxText(d, CAddHtml5Code::IDC_FILES);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(window->ChooseMenu(kAsHtml5Code));
    EXPECT_TRUE(Has(code, "<script type=\"text/javascript\" src=\"My%20movie.js\"></script>")) << code;
    EXPECT_FALSE(Has(code, "[replace with name of animation]")) << code;
    EXPECT_EQ(files.substr(0, files.find("\r\n")), "My movie.js");
    const std::string script = ReadText(preview / "My movie.js");
    EXPECT_TRUE(Has(script, "function body() {")) << script;
    EXPECT_TRUE(Has(script, "'img/pic.png'")) << script;
    EXPECT_TRUE(fs::exists(preview / "img" / "pic.png"));
}

// Options... opens the HTML5 export settings: after OK the code and the
// files to upload follow them; Cancel leaves them as they were.
TEST_F(Html5PreviewTest, TheCodeDialogsOptionsChangeTheCode)
{
    using S = CHtml5ExportSettingsDlg;
    doc->m_nHtml5UseSubdir = 0;
    const char* separate = "src=\"[replace with name of animation].js\"";
    struct Case
    {
        const char* name;
        UINT close;
        BOOL bSeparate;
    } cases[] = {{"cancelled", IDCANCEL, FALSE}, {"a separate script", IDOK, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_bLoadJavascript = 0;
        std::string before, after, files;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<S*>(&d)) {
                qxtest::Choose(d, S::IDC_JAVASCRIPT_EXPORT, "Save to a separate .js file");
                qxtest::Click(d, c.close);
                return;
            }
            before = WaitForBoxText(d, CAddHtml5Code::IDC_CODE);
            qxtest::Click(d, CAddHtml5Code::IDC_OPTIONS);
            after = BoxText(d, CAddHtml5Code::IDC_CODE);
            files = BoxText(d, CAddHtml5Code::IDC_FILES);
            d.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(window->ChooseMenu(kAsHtml5Code));
        EXPECT_FALSE(Has(before, separate)) << before;
        EXPECT_EQ(c.bSeparate, doc->m_bLoadJavascript);
        EXPECT_EQ(c.bSeparate, Has(after, separate)) << after;
        EXPECT_EQ(c.bSeparate, Has(files, "[replace with name of animation].js")) << files;
    }
}

// A written page longer than the typing limit is shown whole.
TEST_F(Html5PreviewTest, ALongPageIsShownWhole)
{
    // A frame label longer than the limit goes into the page's script.
    doc->m_bLoadJavascript = 0;
    doc->GetKeyFrame(0)->SetName(CString(std::string(60000, 'x').c_str()));
    std::string code;
    CDialog::SetModalDriver([&](CDialog& d) {
        code = WaitForBoxText(d, CAddHtml5Code::IDC_CODE);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(window->ChooseMenu(kAsHtml5Code));
    ASSERT_GT(code.size(), static_cast<size_t>(CAddHtml5Code::kTypingLimit));
    EXPECT_EQ(WithoutLastLineEnd(ReadText(preview / "~test.html")), code);
}

// List Files to Upload from the Export for Web pop-up lists the files the
// page set needs on the server and copies them: the support files each
// with a blank after it, the media files, a closing line of two blanks.
TEST_F(Html5PreviewTest, ListFilesToUploadShowsAndCopiesTheList)
{
    struct Case
    {
        const char* name;
        int level;
        BOOL bOwnRuntime, bSeparate;
        const char* subdir;   // empty: beside the page
        BOOL bCss3;           // an object of the movie has a CSS3 animation
        const char* files;
    };
    const Case cases[] = {
        {"separate script in a subfolder", QX_SKILL_HTML5_KEYFRAMES, FALSE, TRUE, "js", FALSE,
         "js/[replace with name of animation].js\r\njs/easeljs.min.js \r\njs/tweenx.min.js \r\n"
         "js/movieclip.min.js \r\njs/zentjs.min.js \r\njs/preloadjs.min.js \r\njs/preloader.min.js \r\n"
         "img/pic.png\r\n  "},
        {"the program's runtime", QX_SKILL_HTML5_KEYFRAMES, TRUE, FALSE, "", FALSE,
         "Core.js \r\nEase.js \r\nImageEffect.js \r\nimg/pic.png\r\n  "},
        // The jQuery files after the runtime's, then the style sheet's
        // loading picture.
        {"jQuery Mobile pages", QX_SKILL_HTML5_JQUERY, FALSE, FALSE, "js", FALSE,
         "js/easeljs.min.js \r\njs/tweenx.min.js \r\njs/movieclip.min.js \r\njs/zentjs.min.js \r\n"
         "js/preloadjs.min.js \r\njs/preloader.min.js \r\njs/jquery.mobile-1.4.3.min.css \r\n"
         "js/jquery.min.js \r\njs/jquery.mobile-1.4.3.min.js \r\njs/images/ajax-loader.gif \r\n"
         "img/pic.png\r\n  "},
        // The page's style file first, the effect's style sheet after the
        // runtime's scripts.
        {"a CSS3 animation", QX_SKILL_HTML5_KEYFRAMES, FALSE, TRUE, "js", TRUE,
         "js/[replace with name of animation].js\r\njs/[replace with name of animation].css\r\n"
         "js/easeljs.min.js \r\njs/tweenx.min.js \r\njs/movieclip.min.js \r\njs/zentjs.min.js \r\n"
         "js/preloadjs.min.js \r\njs/preloader.min.js \r\njs/animate.min.css \r\nimg/pic.png\r\n  "},
        // The program's runtime plays no CSS3 animation: no style file, no
        // style sheet.
        {"a CSS3 animation with the program's runtime", QX_SKILL_HTML5_KEYFRAMES, TRUE, FALSE, "", TRUE,
         "Core.js \r\nEase.js \r\nImageEffect.js \r\nimg/pic.png\r\n  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.level);
        CMainFrame* f = window->Frame();
        f->CreateToolPalette();
        doc->m_bHtml5OwnRuntime = c.bOwnRuntime;
        doc->m_nHtml5Library = c.bOwnRuntime ? 1 : 0;
        doc->m_bLoadJavascript = c.bSeparate;
        doc->m_nHtml5UseSubdir = *c.subdir ? 1 : 0;
        doc->m_strHtml5Subdir = c.subdir;
        AddPicture();
        if (c.bCss3)
            AddCss3Object();
        std::string files, copied = "<not copied>";
        CString caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            files = BoxText(d, CRequiredFilesDlg::IDC_FILES);
            qxtest::PutOnClipboard("before");
            qxtest::Click(d, CRequiredFilesDlg::IDC_COPY);
            copied = qxtest::ClipboardText();
            d.EndDialog(IDCANCEL);
        });
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        CTopToolBar* pBar = f->GetDockingBar(BarIds::kListsBarA);
        QAction* pButton = qxtest::FindBarButton(pBar, kExportForWeb);
        ASSERT_TRUE(pButton && pButton->isEnabled());
        EXPECT_TRUE(qxtest::ChooseInPopup(pButton, kListFilesToUpload).bChosen);
        EXPECT_EQ(CString("Required Files for Server"), caption);
        EXPECT_EQ(std::string(c.files), files);
        EXPECT_EQ(files, copied);
    }
}

// The catalogues of HTML5 effects list the files shipped beside the
// program, each by its file title with the script name of its first line.
TEST_F(Html5PreviewTest, TheCataloguesListTheShippedFiles)
{
    const fs::path shipped = fs::path(QX_SOURCE_DIR) / "resources" / "program";
    auto names = [](const fs::path& folder) {
        std::vector<std::string> titles;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                titles.push_back(entry.path().stem().string());
        std::sort(titles.begin(), titles.end());
        return titles;
    };
    auto firstLineName = [](const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        const size_t a = line.find('"'), b = a == std::string::npos ? a : line.find('"', a + 1);
        return b == std::string::npos ? std::string() : line.substr(a + 1, b - a - 1);
    };
    ASSERT_NE(nullptr, QxGetZivApp());
    const CString programFolder = QxGetZivApp()->m_strProgramFolder;
    const CString root = shipped.string().c_str();
    QxGetZivApp()->m_strProgramFolder = root;
    struct Family
    {
        const char* folder;
        std::function<void(CObArray&)> load;
    };
    const Family families[] = {
        {"Motion Scripts Html5",
         [&](CObArray& a) { QxLoadCatalogue<CMotionScriptHtml5Parameters>(a, CMotionScriptHtml5Parameters("").GetFolder()); }},
        {"Motion Scripts Html5 Text",
         [&](CObArray& a) {
             QxLoadCatalogue<CMotionScriptHtml5TextParameters>(a, CMotionScriptHtml5TextParameters("").GetFolder());
         }},
        {"Transitions Html5",
         [&](CObArray& a) { QxLoadCatalogue<CTransitionHtml5Parameters>(a, CTransitionHtml5Parameters("").GetFolder()); }},
        {"Bin/Html5/Skins/SlideShow", [&](CObArray& a) { QxLoadHtml5Skins(a); }},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.folder);
        CObArray catalogue;
        family.load(catalogue);
        family.load(catalogue);   // loading again lists each once
        std::vector<std::string> titles, ids, expectedIds;
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CMotionScriptHtml5Parameters*>(catalogue.GetAt(i));
            ASSERT_NE(nullptr, pEntry);
            titles.push_back(std::string(pEntry->GetName()));
            ids.push_back(std::string(pEntry->GetId()));
        }
        const std::vector<std::string> expected = names(shipped / family.folder);
        ASSERT_FALSE(expected.empty());
        std::vector<std::string> sorted = titles;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(expected, sorted);
        for (const std::string& title : titles)
            expectedIds.push_back(firstLineName(shipped / family.folder / (title + ".xml")));
        EXPECT_EQ(expectedIds, ids);
        QxClearCatalogue(catalogue);
    }
    QxGetZivApp()->m_strProgramFolder = programFolder;
}

// The pages window's page options: Cancel after changing the controls
// leaves the page as it was.
TEST_F(Html5PreviewTest, PageOptionsCancelChangesNothing)
{
    Open(QX_SKILL_HTML5_JQUERY);
    CMainFrame* f = window->Frame();
    doc->GetScene(0)->m_strTheme = "c";
    doc->GetScene(0)->m_bDialog = 0;
    doc->GetScene(0)->m_bSelected = 1;
    f->SendMessage(WM_COMMAND, 928, 0);
    f->SendMessage(WM_COMMAND, MainFrameIds::kListOfPages, 0);
    qxtest::PumpPostedAndDeleted();
    auto* pPages = dynamic_cast<CPagesDlg*>(f->m_pPagesDlg);
    ASSERT_NE(nullptr, pPages);
    CString shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        shown = qxtest::Selected(d, CPageOptions::IDC_THEME);
        qxtest::Choose(d, CPageOptions::IDC_THEME, "e");
        d.GetDlgItem(CPageOptions::IDC_DIALOG_STYLE)->SendMessage(BM_CLICK);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    pPages->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    auto* pButton = qobject_cast<QAbstractButton*>(pPages->GetButton(CScenesDlg::IDC_PLAY)->GetWidget());
    ASSERT_NE(nullptr, pButton);
    pButton->click();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(CString("c"), shown);
    EXPECT_EQ(CString("c"), doc->GetScene(0)->m_strTheme);
    EXPECT_EQ(0, doc->GetScene(0)->m_bDialog);
}

} // namespace h5preview
