// A jQuery Mobile page with widgets, exported through File > Export > As
// Html5 Web Page at the jQuery Mobile level and opened in headless Chromium
// as a visitor opens it: jQuery Mobile enhances the header bar, the control
// group and its radio buttons, and no script error occurs.
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "model/Scene.h"
#include "model/ShapeGroup.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/ShapeText.h"
#include "text/fonts/GlyphCreation.h"
#include "effects/described/CssEffects.h"
#include "actions/GoToFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPage.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/PictureFixture.h"
#include "model/NSidedByFrame.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <iterator>
#include <memory>
#include <fstream>
#include <initializer_list>
#include <string>

namespace
{
namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kAsHtml5WebPage = 33268;

// Part of a page's check, inside the function that holds its `answer`
// list: when(what, test, then) waits until test() answers true (up to a
// minute, a page change on a busy machine included), then goes on with
// then(); a wait that ran out is said in the answer ("not within 60 s:"
// and what it waited for).
const char* const kWhen =
    " function when(what, test, then) { var start = Date.now(); (function poll() {"
    "  if (test()) then();"
    "  else if (Date.now() - start > 60000) { answer.push('not within 60 s: ' + what); then(); }"
    "  else setTimeout(poll, 50); })(); }";

// The window at the jQuery Mobile level with a 550 x 400 movie, and a
// program folder of the real page scripts: the staged third-party ones and
// the program's own.
class JQueryWidgetPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_node = QStandardPaths::findExecutable("node").toStdString();
        if (!fs::exists("/usr/bin/chromium") || m_node.empty())
            GTEST_SKIP() << "needs chromium and node (./setup installs them)";
        const fs::path staged = fs::path(SystemPath::ProgramFolder().GetString()).parent_path() / "Javascripts for HTML";
        ASSERT_TRUE(fs::exists(staged / "JQuery" / "jquery.mobile-1.4.3.min.js")) << "the build stages them (run ./setup)";
        m_window = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_HTML5_JQUERY);
        doc = m_window->Doc();
        ASSERT_NE(doc, nullptr);
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        const fs::path program = m_scratch.File("program");
        site = m_scratch.File("site");
        qxtest::MakeHtml5ProgramFolder(program);
        fs::create_directories(site);
        for (const char* name : {"jquery.min.js", "jquery.mobile-1.4.3.min.js", "jquery.mobile-1.4.3.min.css",
                                 "images/ajax-loader.gif", "jquery.textillate.js", "jquery.lettering.js"})
            fs::copy_file(staged / "JQuery" / name, program / "Javascripts for HTML" / "JQuery" / name,
                          fs::copy_options::overwrite_existing);
        for (const char* name : {"easeljs.min.js", "tweenx.min.js", "preloadjs.min.js"})
            fs::copy_file(staged / "CreateJS" / name, program / "Javascripts for HTML" / "CreateJS" / name,
                          fs::copy_options::overwrite_existing);
        const fs::path built = staged.parent_path();
        fs::copy(built / "CSS3 Animation Effects", program / "CSS3 Animation Effects",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* name : {"zentjs.min.js", "movieclip.min.js", "preloader.min.js", "slideshow.min.js"})
            fs::copy_file(staged / "CreateJS" / name, program / "Javascripts for HTML" / "CreateJS" / name,
                          fs::copy_options::overwrite_existing);
        doc->m_strExportProgramFolder = program.string().c_str();
        m_keptFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    }
    void TearDown() override
    {
        if (m_window)
            QxGetZivApp()->m_strProgramFolder = m_keptFolder;
        m_window.reset();
    }
    template <class T> T* Define(T* p)
    {
        CZivMovie* pMovie = doc->GetMainMovie();
        p->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(p);
        return p;
    }
    // A button at (100, 100) of the key frame's page that goes to the page.
    void AddGoToPageButton(int nKeyFrame, const char* name, const char* text, CShapeFont* pFont, int nPage)
    {
        auto* pButton = Define(new CShapeJQueryButton(name, text, pFont, 18));
        pButton->AddAction(new CJQueryGoToPage(nPage));
        auto* pPlaced = new CJQueryButtonByFrame(pButton);
        pPlaced->SetXTranslate(100);
        pPlaced->SetYTranslate(100);
        doc->GetMainMovie()->GetKeyFrame(nKeyFrame)->AddShape(pPlaced);
    }
    // The movie as pages of one key frame each: a scene a page, named in
    // turn, the first the movie's own.
    void PagesOfOneKeyFrame(std::initializer_list<const char*> names)
    {
        CZivMovie* pMovie = doc->GetMainMovie();
        while (pMovie->GetKeyFrameCount() < static_cast<int>(names.size()))
            pMovie->AppendNewKeyFrame();
        doc->GetScene(0)->SetName(*names.begin());
        doc->GetScene(0)->SetFrameCount(1);
        for (auto name = names.begin() + 1; name != names.end(); ++name) {
            auto* pScene = new CScene(*name);
            pScene->SetFrameCount(1);
            doc->AddScene(pScene);
        }
    }
    // Exports through File > Export > As Html5 Web Page and opens the page in
    // headless Chromium (one browser for the suite's pages): its console
    // errors and the check's answer, as the loader's one line of JSON.
    std::string ExportAndLoad(const std::string& check, const std::string& shotName,
                              const std::string& pageName = "page.html", const std::string& hash = std::string())
    {
        const fs::path page = site / pageName;
        Choosers().QueuePath(page.string().c_str());
        EXPECT_TRUE(m_window->ChooseMenu(kAsHtml5WebPage));
        EXPECT_TRUE(fs::exists(page)) << Messages().Last();
        const fs::path shot = fs::path(testing::TempDir()) / shotName;
        const std::string report = qxtest::LoadPageInChromium(page, check, shot.string(), std::string(), hash);
        EXPECT_FALSE(report.empty()) << "chromium or node is missing";
        return report;
    }

    std::string m_node;
    std::unique_ptr<qxtest::ProgramWindow> m_window;
    swftest::ScratchFolder m_scratch;
    CString m_keptFolder;
    CZivDoc* doc = nullptr;
    fs::path site;
};

TEST_F(JQueryWidgetPage, WidgetsOfAPageLoadInChromiumWithoutErrors)
{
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

    const std::string output =
        ExportAndLoad("JSON.stringify([$('.ui-page').length, $('#tbar1').hasClass('ui-header'), "
                      "$('#jbtn1').length + $('#tbar1 a.ui-btn').length, $('#contain1').hasClass('ui-controlgroup'), "
                      "$('input[name=contain1]').length, $('#check1').prop('type')])",
                      "qx_jquery_page.png");
    // The style sheet's loading picture is copied beside it.
    EXPECT_TRUE(fs::exists(site / "js" / "images" / "ajax-loader.gif"));
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[1,true,1,true,2,\\\"checkbox\\\"]\"}\n", output);
}

// A button placed on its own, then added to a header toolbar with Objects >
// Add to Group (its key, as the author presses it): the page's markup holds
// the button once, as the toolbar's, inside the toolbar's element: neither
// a free widget's placed element of its own (its margin) nor a free
// button's role and id; and the page loads without errors, the toolbar a
// header holding the one button.
TEST_F(JQueryWidgetPage, AWidgetAddedToAToolbarIsWrittenOnceAsItsMember)
{
    CZivMovie* pMovie = doc->GetMainMovie();
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    CShapeJQueryToolbar* pBarDef = Define(new CShapeJQueryToolbar("tbar1"));
    auto* pBar = new CJQueryToolbarShapeGroup(pBarDef);
    ASSERT_TRUE(pFrame->AddShape(pBar));
    auto* pButton = new CJQueryButtonByFrame(Define(new CShapeJQueryButton("jbtn1", "Go", pFont, 18)));
    pButton->SetXTranslate(100);
    pButton->SetYTranslate(200);
    ASSERT_TRUE(pFrame->AddShape(pButton));
    pMovie->NumberParentsByFirstUse();
    pBar->Select();
    pButton->Select();
    m_window->Frame()->UpdateSelectionState();
    m_window->PressKey(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    const auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pFrame->FindShapeByParent(pBarDef));
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(1, pGroup->GetMemberCount()) << "the button did not join the toolbar";

    const std::string output = ExportAndLoad(
        "JSON.stringify([$('#tbar1').hasClass('ui-header'), $('#tbar1 a').length, $('a').length])",
        "qx_jquery_added_to_toolbar.png");
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[true,1,1]\"}\n", output) << Messages().Texts();
    std::ifstream in(site / "page.html", std::ios::binary);
    const std::string markup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t bar = markup.find("<div id=\"tbar1\""), barEnd = markup.find("<!-- end of toolbar -->", bar);
    ASSERT_NE(std::string::npos, barEnd) << markup;
    const size_t button = markup.find(">Go</a>");
    EXPECT_TRUE(button > bar && button < barEnd) << markup;
    EXPECT_EQ(std::string::npos, markup.find(">Go</a>", button + 1)) << markup;
    EXPECT_EQ(std::string::npos, markup.find("jbtn1")) << markup;
    EXPECT_EQ(std::string::npos, markup.find("data-role=\"button\"")) << markup;
}

// Three scenes are three pages of one document: a header toolbar holding a
// navbar whose second item leads to the second page, a control group of
// radio buttons, a list view on the second page and a Textillate text on
// the third. Loaded as a visitor loads it: no error, one page per scene,
// the radios of the group exclusive, the navbar reaching page 2, the text
// split into letters for its animation.
TEST_F(JQueryWidgetPage, AThreePageSiteLinksItsPages)
{
    CZivMovie* pMovie = doc->GetMainMovie();
    PagesOfOneKeyFrame({"Home", "Shop", "Help"});
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    auto button = [&](const char* name, const char* text) {
        auto* p = Define(new CShapeJQueryButton(name, text, pFont, 18));
        return p;
    };

    // Page 1: the header with its navbar, and a control group of radios.
    CKeyFrame* pHome = pMovie->GetKeyFrame(0);
    auto* pBar = new CJQueryToolbarShapeGroup(Define(new CShapeJQueryToolbar("tbar1")));
    pHome->AddShape(pBar);
    auto* pNavDef = Define(new CShapeJQueryNavbar("nbar1"));
    pNavDef->SetInToolbar();
    auto* pNav = new CJQueryNavbarShapeGroup(pNavDef);
    pBar->AddMember(pNav);
    int page = 0;
    for (const char* name : {"jbtn1", "jbtn2"}) {
        CShapeJQueryButton* pItem = button(name, page == 0 ? "Home" : "Shop");
        pItem->SetInNavbar();
        pItem->AddAction(new CJQueryGoToPage(page++));
        pNav->AddMember(new CJQueryButtonByFrame(pItem));
    }
    auto* pGroup = new CJQueryContainerShapeGroup(Define(new CShapeJQueryContainer("contain1")));
    pGroup->SetXTranslate(100);
    pGroup->SetYTranslate(100);
    pHome->AddShape(pGroup);
    for (const char* name : {"radio1", "radio2", "radio3"}) {
        auto* pRadio = Define(new CShapeJQueryRadioBox(name, name, pFont, 18));
        pRadio->SetInContainer();
        pGroup->AddMember(new CJQueryRadioBoxByFrame(pRadio));
    }
    // Page 2: a list view of two buttons.
    auto* pList = new CJQueryListViewShapeGroup(Define(new CShapeJQueryListView("listv1")));
    pList->SetXTranslate(50);
    pList->SetYTranslate(50);
    pMovie->GetKeyFrame(1)->AddShape(pList);
    for (const char* name : {"jbtn3", "jbtn4"}) {
        CShapeJQueryButton* pItem = button(name, name);
        pItem->SetInListView();
        pList->AddMember(new CJQueryButtonByFrame(pItem));
    }
    // Page 3: a text animated by Textillate.
    auto* pTextFont = new CShapeFont("DejaVu Sans", 700, 0, 0, 0);
    doc->AddFont(pTextFont);
    LOGFONT logFont = QxDesignLogFont(*pTextFont);
    ASSERT_TRUE(QxCreateGlyphs(doc, logFont, pTextFont, "Welcome", 0));
    auto* pText = Define(new CShapeText("welcome", "Welcome", pTextFont, 20, 0));
    auto* pEffect = new CTextillateEffect;
    pEffect->SetInEffect(new CTextillateInEffectParameters("fadeInLeftBig", "animate.min.css"));
    pText->AddTextillateEffect(pEffect);
    auto* pTextState = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
    pTextState->SetXTranslate(60);
    pTextState->SetYTranslate(80);
    pMovie->GetKeyFrame(2)->AddShape(pTextState);

    const std::string output = ExportAndLoad(
        "new Promise(function (done) {"
        " var answer = [$('[data-role=page]').length,"
        "  $('[data-role=page]').map(function () { return this.id; }).get().join(' '),"
        "  $('input[name=contain1]').length];"
        " $('#radio1').click(); $('#radio3').click();"
        " answer.push([$('#radio1').prop('checked'), $('#radio2').prop('checked'), $('#radio3').prop('checked')].join());"
        " answer.push($('#nbar1').hasClass('ui-navbar'));"
        // Each page change is waited for (kWhen): the page active, the
        // third's text split into its letters.
        + std::string(kWhen) +
        " $('#nbar1 a').eq(1).click();"
        " when('the page Shop', function () { return $('.ui-page-active').attr('id') === 'Shop'; }, function () {"
        "  answer.push($('.ui-page-active').attr('id'), $('#listv1').hasClass('ui-listview'));"
        "  $.mobile.changePage('#Help');"
        "  when('the page Help with its text in letters', function () {"
        "    return $('.ui-page-active').attr('id') === 'Help' && $('#Help [class*=anim] span').length > 0; },"
        "   function () {"
        "   answer.push($('.ui-page-active').attr('id'), $('#Help [class*=anim] span').length > 0);"
        "   done(JSON.stringify(answer));"
        "  });"
        " }); })",
        "qx_jquery_three_pages.png");
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[3,\\\"Home Shop Help\\\",3,\\\"false,false,true\\\",true,"
              "\\\"Shop\\\",true,\\\"Help\\\",true]\"}\n",
              output)
        << Messages().Texts();
}

// Pages named in Cyrillic and "a#b", in a page file whose name holds "#"
// and whose script is a file of its own: the page loads its script, each
// page has an id, and the buttons lead from one page to the other and back.
// The check waits until the page it went to is the active one (kWhen) and
// answers which page was active then.
TEST_F(JQueryWidgetPage, PagesNamedInAnyScriptOrWithAddressMarksLoadAndLink)
{
    PagesOfOneKeyFrame({"Страница", "a#b"});
    doc->m_bLoadJavascript = TRUE;
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    AddGoToPageButton(0, "forth", "Forth", pFont, 1);
    AddGoToPageButton(1, "back", "Back", pFont, 0);

    const std::string output = ExportAndLoad(
        "new Promise(function (done) {"
        " var answer = [typeof fn_canvas1 === 'function' || typeof $ === 'function',"
        "  $('[data-role=page]').map(function () { return this.id; }).get().join(' ')];"
        + std::string(kWhen) +
        " var first = $('[data-role=page]').eq(0).attr('id'), second = $('[data-role=page]').eq(1).attr('id');"
        " when('a page active', function () { return $('.ui-page-active').length > 0; }, function () {"
        "  $('#forth').click();"
        "  when('the second page', function () { return $('.ui-page-active').attr('id') === second; }, function () {"
        "   answer.push($('.ui-page-active').attr('id'));"
        "   $('#back').click();"
        "   when('the first page', function () { return $('.ui-page-active').attr('id') === first; }, function () {"
        "    answer.push($('.ui-page-active').attr('id'));"
        "    done(JSON.stringify(answer));"
        "   });"
        "  });"
        " }); })",
        "qx_jquery_named_pages.png", "a#b.html");
    EXPECT_TRUE(fs::exists(site / "js" / "a#b.js") || fs::exists(site / "a#b.js"));
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[true,\\\"Страница ab\\\",\\\"ab\\\",\\\"Страница\\\"]\"}\n", output)
        << Messages().Texts();
}

// Pages whose names leave the same id ("a#b" and "ab"), or none ("#?"):
// each page gets an id of its own, and the buttons, named in Cyrillic and
// found by their ids, lead from each page to the next and from the last
// back to the first. The check waits until the page it went to is the
// active one (kWhen) and answers which page was active then.
TEST_F(JQueryWidgetPage, PagesWhoseNamesLeaveOneIdOrNoneGetIdsOfTheirOwnAndLink)
{
    PagesOfOneKeyFrame({"a#b", "ab", "#?"});
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    doc->AddFont(pFont);
    for (int k = 0; k < 3; ++k)
        AddGoToPageButton(k, ("далее" + std::to_string(k)).c_str(), "Next", pFont, (k + 1) % 3);

    const std::string output = ExportAndLoad(
        "new Promise(function (done) {"
        " var ids = $('[data-role=page]').map(function () { return this.id; }).get(), answer = [ids.join(' ')];"
        + std::string(kWhen) +
        " function visit(k) {"
        "  if (k === 3) { done(JSON.stringify(answer)); return; }"
        "  $('#далее' + k).click();"
        "  when('the page ' + ids[(k + 1) % 3], function () { return $('.ui-page-active').attr('id') === ids[(k + 1) % 3]; },"
        "   function () { answer.push($('.ui-page-active').attr('id')); visit(k + 1); });"
        " }"
        " when('the page ' + ids[0], function () { return $('.ui-page-active').attr('id') === ids[0]; },"
        "  function () { visit(0); }); })",
        "qx_jquery_same_ids.png");
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[\\\"ab ab-2 page3\\\",\\\"ab-2\\\",\\\"page3\\\",\\\"ab\\\"]\"}\n",
              output)
        << Messages().Texts();
}

// A visit that opens the second page of a page set with a picture first:
// the page's script finds its images (the preloader is made for whichever
// page comes first) and shows the picture, without errors.
TEST_F(JQueryWidgetPage, AVisitThatOpensTheSecondPageFirstShowsItsPicture)
{
    CZivMovie* pMovie = doc->GetMainMovie();
    PagesOfOneKeyFrame({"one", "two"});
    NSidedShape* pDef = qxtest::AddPictureDefinition(pMovie, "red", fs::path(m_scratch.File("project")) / "red.png",
                                                     qRgb(255, 0, 0), 40, 30);
    auto* pPlaced = new NSidedByFrame(pDef, RGB(255, 0, 0), 0, RGB(0, 0, 0), 1);
    for (auto [px, py] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 30.0f}, {0.0f, 30.0f}})
        pPlaced->AddLineVertex(px, py, 0);
    pMovie->GetKeyFrame(1)->AddShape(pPlaced);

    // The check waits (up to a minute) until page two is active and its picture
    // has loaded, then answers the active page and whether the picture
    // showed.
    const std::string output = ExportAndLoad(
        "new Promise(function (done) { var start = Date.now(); (function poll() {"
        " var ready = $('.ui-page-active').attr('id') === 'two' && typeof _preloader === 'object' && _preloader"
        "  && _preloader.pending === 0;"
        " if (ready || Date.now() - start > 60000)"
        "  done(JSON.stringify([$('.ui-page-active').attr('id'), !!ready]));"
        " else setTimeout(poll, 50); })(); })",
        "qx_jquery_second_first.png", "page.html", "#two");
    EXPECT_EQ("{\"errors\":[],\"answer\":\"[\\\"two\\\",true]\"}\n", output) << Messages().Texts();
}

} // namespace
