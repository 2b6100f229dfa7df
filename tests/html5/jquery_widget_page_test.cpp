// A jQuery Mobile page with widgets, exported through File > Export > As
// Html5 Web Page at the jQuery Mobile level and opened in headless Chromium
// as a visitor opens it: jQuery Mobile enhances the header bar, the control
// group and its radio buttons, and no script error occurs.
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kAsHtml5WebPage = 33268;

TEST(JQueryWidgetPage, WidgetsOfAPageLoadInChromiumWithoutErrors)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (!fs::exists("/usr/bin/chromium") || node.empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    const fs::path staged = fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML";
    ASSERT_TRUE(fs::exists(staged / "JQuery" / "jquery.mobile-1.4.3.min.js")) << "the build stages them (run ./setup)";

    qxtest::ProgramWindow window{QX_SKILL_HTML5_JQUERY};
    CZivDoc* doc = window.Doc();
    ASSERT_NE(doc, nullptr);
    doc->m_nMovieWidth = 550;
    doc->m_nMovieHeight = 400;
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program"), site = scratch.File("site");
    qxtest::MakeHtml5ProgramFolder(program);
    fs::create_directories(site);
    // The real scripts: the staged third-party ones and the program's own.
    for (const char* name :
         {"jquery.min.js", "jquery.mobile-1.4.3.min.js", "jquery.mobile-1.4.3.min.css", "images/ajax-loader.gif"})
        fs::copy_file(staged / "JQuery" / name, program / "Javascripts for HTML" / "JQuery" / name,
                      fs::copy_options::overwrite_existing);
    for (const char* name : {"easeljs.min.js", "tweenx.min.js", "preloadjs.min.js"})
        fs::copy_file(staged / "CreateJS" / name, program / "Javascripts for HTML" / "CreateJS" / name,
                      fs::copy_options::overwrite_existing);
    for (const char* name : {"zentjs.min.js", "movieclip.min.js", "preloader.min.js", "slideshow.min.js"})
        fs::copy_file(staged / "CreateJS" / name, program / "Javascripts for HTML" / "CreateJS" / name,
                      fs::copy_options::overwrite_existing);
    doc->m_strExportProgramFolder = program.string().c_str();
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";

    // A header toolbar with a button, a control group of two radio buttons
    // and a check box on their own.
    CZivMovie* pMovie = doc->GetMainMovie();
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    const auto define = [&](CShapeParent* p) {
        p->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(p);
        return p;
    };
    auto* pBar = new CJQueryToolbarShapeGroup(define(new CShapeJQueryToolbar("tbar1")));
    pFrame->AddShape(pBar);
    auto* pBack = new CShapeJQueryButton("jbtn1", "Back", pFont, 18);
    pBack->SetInToolbar();
    pBar->AddMember(new CJQueryButtonByFrame(define(pBack)));
    auto* pGroup = new CJQueryContainerShapeGroup(define(new CShapeJQueryContainer("contain1")));
    pGroup->SetXTranslate(100);
    pGroup->SetYTranslate(100);
    pFrame->AddShape(pGroup);
    for (const char* name : {"radio1", "radio2"}) {
        auto* pRadio = new CShapeJQueryRadioBox(name, name, pFont, 18);
        pRadio->SetInContainer();
        pGroup->AddMember(new CJQueryRadioBoxByFrame(define(pRadio)));
    }
    auto* pCheck = new CJQueryCheckBoxByFrame(define(new CShapeJQueryCheckBox("check1", "Agree", pFont, 18)));
    pCheck->SetXTranslate(100);
    pCheck->SetYTranslate(300);
    pFrame->AddShape(pCheck);

    const fs::path page = site / "page.html";
    Choosers().QueuePath(page.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kAsHtml5WebPage));
    ASSERT_TRUE(fs::exists(page)) << Messages().Last();
    // The style sheet's loading picture is copied beside it.
    EXPECT_TRUE(fs::exists(site / "js" / "images" / "ajax-loader.gif"));
    const fs::path shot = site / "page.png";
    QProcess run;
    run.start(QString::fromStdString(node),
              {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/load_page.mjs"), "/usr/bin/chromium",
               QString::fromStdString(page.string()),
               "JSON.stringify([$('.ui-page').length, $('#tbar1').hasClass('ui-header'), "
               "$('#jbtn1').length + $('#tbar1 a.ui-btn').length, $('#contain1').hasClass('ui-controlgroup'), "
               "$('input[name=contain1]').length, $('#check1').prop('type')])",
               QString::fromStdString(shot.string())});
    ASSERT_TRUE(run.waitForFinished(90000));
    const std::string output = run.readAllStandardOutput().toStdString();
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[1,true,1,true,2,\\\"checkbox\\\"]\"}\n", output)
        << run.readAllStandardError().toStdString();
}

} // namespace
