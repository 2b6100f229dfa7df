// The SWF with its web page, written through the File menu and opened in
// headless Chromium with the embedding scripts as the build stages them; and
// the iframe code of a movie already on a server.
#include "app/PublishDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/SystemPath.h"
#include "publish/SwfEmbedCode.h"
#include "support/ChromiumPage.h"
#include "support/ExportSwfHtmlAnswer.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kExportSwfHtml = 32948;

class SwfWebPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripts beside the program as the build stages them.
        programFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_strProgramFolder = programFolder.c_str();
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        folder = fs::path(scratch.File(""));
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        doc->m_crBackground = RGB(0, 10, 255);
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Publishes the movie as folder/subfolder/swfName with folder/page.html.
    void Publish(const char* swfName, const char* subfolder)
    {
        fs::create_directories(folder / subfolder);
        const fs::path swf = folder / subfolder / swfName;
        const fs::path page = folder / "page.html";
        qxtest::AnswerExportSwfHtmlDialog(swf, page, subfolder);
        ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
        ASSERT_TRUE(fs::exists(swf));
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path folder, programFolder;
};

// Each embedding method's page loads with no script error, with the real
// library beside it; what reaches the page's script and markup is the
// movie's address, its size and the FlashVars exactly as typed (percent
// encoded), however many quotes and angle brackets they hold.
TEST_F(SwfWebPageTest, ThePageLoadsInChromiumWithTheMovieAndItsSettings)
{
    if (qxtest::LoadPageInChromium(folder / "none.html", "1").empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    ASSERT_TRUE(fs::exists(programFolder / "Javascripts for HTML" / "swfobject.js"))
        << "the build stages the embedding script (run ./setup)";

    struct Case
    {
        int method;
        const char* swf;
        const char* check;   // evaluated in the loaded page
        const char* answer;  // inside the report's JSON
    };
    const Case cases[] = {
        // The library itself (not a stand-in: it answers the player version
        // query) with the call's values; no player, so the fallback stays.
        {0, "my movie.swf",
         "[typeof swfobject.getFlashPlayerVersion, params.flashvars, params.base, params.bgcolor,"
         " !!document.getElementById('mymovie')].join('|')",
         R"("answer":"function|a=%22b%22&c=<d>%2c%27e%27|graphics|#000aff|true")"},
        // The active-content call writes the object and embed elements.
        {1, "movie.swf",
         "(function(){var e=document.querySelector('object embed');"
         "return [e.getAttribute('src'), e.getAttribute('width'), e.getAttribute('height'),"
         " e.getAttribute('FlashVars'), document.querySelector('object param[name=movie]').value,"
         " document.querySelector('object').getAttribute('id')].join('|');})()",
         R"("answer":"graphics/movie.swf|550|400|a=%22b%22&c=<d>%2c%27e%27|graphics/movie.swf|movie")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        doc->m_nEmbedMethod = c.method;
        doc->m_strFlashVars = "a=\"b\"&c=<d>,'e'";
        Publish(c.swf, "graphics");
        const char* script = c.method == 1 ? "AC_RunActiveContent.js" : "swfobject.js";
        ASSERT_TRUE(fs::exists(folder / script));
        const std::string report = qxtest::LoadPageInChromium(folder / "page.html", c.check);
        EXPECT_NE(report.find(R"("errors":[])"), std::string::npos) << report;
        EXPECT_NE(report.find(c.answer), std::string::npos)
            << report << "\n"
            << qxtest::ReadFileText(folder / "page.html");
    }
}

// The page writer's pages for a SWF on disk load as well: the SWF's facts
// come from the file, the responsive example with the shipped template.
TEST_F(SwfWebPageTest, ThePageWritersPagesLoadInChromium)
{
    if (qxtest::LoadPageInChromium(folder / "none.html", "1").empty())
        GTEST_SKIP() << "needs chromium and node (./setup installs them)";
    doc->m_nEmbedMethod = 1;
    Publish("movie.swf", "graphics");
    const CString swf = (folder / "graphics" / "movie.swf").c_str();
    const SwfMovieFacts facts = ReadSwfMovieFacts(swf);
    EXPECT_EQ(facts.width, 550);
    EXPECT_EQ(facts.height, 400);
    EXPECT_EQ(facts.background, RGB(0, 10, 255));
    SwfPageOptions options;
    options.responsiveHead =
        qxtest::ReadFileText(programFolder / "Bin" / "responsive" / "swfobject_responsive.html").c_str();
    ASSERT_FALSE(options.responsiveHead.IsEmpty());
    fs::copy_file(programFolder / "Javascripts for HTML" / "swfobject.js", folder / "swfobject.js");

    struct Case
    {
        int method;
        BOOL responsive;
        const char* check;
        const char* answer;
    };
    const Case cases[] = {
        {0, FALSE, "[params.base, document.getElementById('movie').tagName].join('|')", R"("answer":"graphics/|DIV")"},
        {0, TRUE, "getComputedStyle(document.getElementById('nonflashcontainer')).display", R"("answer":"none")"},
        {1, FALSE, "document.querySelector('object embed').getAttribute('src')", R"("answer":"graphics/movie.swf")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        doc->m_nEmbedMethod = c.method;
        std::ofstream(folder / "code.html", std::ios::binary)
            << WriteSwfPageCode(*doc, swf, facts, TRUE, TRUE, c.responsive, options).str();
        const std::string report = qxtest::LoadPageInChromium(folder / "code.html", c.check);
        EXPECT_NE(report.find(R"("errors":[])"), std::string::npos) << report;
        EXPECT_NE(report.find(c.answer), std::string::npos) << report;
    }
}

// The staged library is the package's script without its CommonJS export.
TEST_F(SwfWebPageTest, TheStagedLibraryIsThePackagesScript)
{
    const fs::path staged = programFolder / "Javascripts for HTML" / "swfobject.js";
    const fs::path package = fs::path(QX_SOURCE_DIR) / "resources/publish/node_modules/swfobject/index.js";
    if (!fs::exists(package))
        GTEST_SKIP() << "resources/publish has no installed packages (run ./setup)";
    const std::string text = qxtest::ReadFileText(staged);
    EXPECT_EQ(text.find("module.exports"), std::string::npos);
    EXPECT_NE(text.find("SWFObject v2.2"), std::string::npos);
    const std::string original = qxtest::ReadFileText(package);
    EXPECT_EQ(original.substr(0, original.find("module.exports")), text.substr(0, text.size() - 1));
}

// An embedding script that is not beside the program is named in its
// message; the page is written all the same.
TEST_F(SwfWebPageTest, AMissingEmbeddingScriptIsNamed)
{
    const fs::path empty = folder / "program";
    fs::create_directories(empty / "Javascripts for HTML");
    QxGetZivApp()->m_strProgramFolder = empty.c_str();
    for (const auto& [method, name] : {std::pair{0, "swfobject.js"}, std::pair{1, "AC_RunActiveContent.js"}}) {
        SCOPED_TRACE(name);
        doc->m_nEmbedMethod = method;
        qxtest::Messages().Clear();
        Publish("movie.swf", "graphics");
        ASSERT_EQ(1u, qxtest::Messages().Count());
        EXPECT_STREQ(CString("Can't find ") + name
                         + " in Javascripts for HTML folder.\r\n\r\nDownload from "
                           "https://www.mervolanth.example/links/active-content",
                     qxtest::Messages().Last());
        EXPECT_TRUE(fs::exists(folder / "page.html"));
        EXPECT_FALSE(fs::exists(folder / name));
    }
}

// The page writer's pieces for a SWF at /site/graphics/my movie.swf: the
// movie's address and id, the base with its slash in the page's script and
// without it in the block, FlashVars percent-encoded, the version's texts
// and download address, the responsive example's widths; CR LF line ends in
// the page, lone CR in the block.
TEST_F(SwfWebPageTest, PageWriterAndBlock)
{
    const CString swf = "/site/graphics/my movie.swf";
    SwfMovieFacts facts;
    facts.width = 550;
    facts.height = 400;
    facts.background = RGB(0, 10, 255);
    facts.version = 6;
    doc->m_strSwfSubfolder = "graphics";
    doc->m_strFlashVars = "conf=conf.xml";
    SwfPageOptions options;
    options.responsiveHead = "[#width #height #switchwidth]";

    struct Case
    {
        int method, version, width;
        BOOL full, head, responsive, block;
        std::vector<std::string> holds, lacks;
    };
    const std::vector<Case> cases = {
        {0, 6, 550, TRUE, TRUE, FALSE, FALSE,
         {"<script src=\"swfobject.js\" type=\"text/javascript\"></script>\r\n<script type=\"text/javascript\">\r\n"
          "var params = {\r\n   loop: \"false\",\r\n   flashvars: \"conf=conf%2exml\",\r\n   base: \"graphics/\",\r\n"
          "   bgcolor: \"#000aff\"\r\n};\r\nswfobject.embedSWF(\"graphics/my movie.swf\", \"mymovie\", \"550\", \"400\", "
          "\"6.0.65\", false, false, params, false);\r\n</script>\r\n</head>\r\n<body bgcolor=\"#000aff\">\r\n"
          "<CENTER>\r\n<div id=\"mymovie\"> <p>",
          "</div>\r\n</CENTER>\r\n</body>\r\n</html>"},
         {"</html>\r\n", "exactFit"}},
        {0, 6, 800, TRUE, TRUE, TRUE, FALSE,
         {"   scale: \"exactFit\",\r\n", "\"100%\", \"400\"", "\r\n[800 400 550]\r\n</head>",
          "<div id=\"container\">\r\n   <div id=\"flashcontainer\">\r\n      <div id=\"mymovie\">"},
         {"<CENTER>"}},
        {0, 6, 500, TRUE, TRUE, TRUE, FALSE, {"[500 400 350]"}, {}},
        {0, 6, 550, FALSE, TRUE, FALSE, FALSE,
         {"<!-- NOTE: paste following code between <head> and </head> tags -->\r\n<script src=\"swfobject.js\"",
          "</script>\r\n\r\n<!-- NOTE: paste following code where you want the swf to display on the page -->\r\n"
          "<div id=\"mymovie\">"},
         {"<html>"}},
        {0, 6, 550, FALSE, FALSE, FALSE, FALSE, {"<div id=\"mymovie\">"}, {"<script"}},
        {1, 11, 550, TRUE, TRUE, FALSE, FALSE,
         {"AC_FL_RunContent('codebase','https://player.example.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,0,0',"
          "'loop','false','FlashVars','conf=conf%2exml','bgcolor','#000aff','width','550','height','400','src',"
          "'mymovie'",
          "'movie','mymovie','base','graphics/');\r\n",
          "codebase=\"https://player.example.com/flash2/cabs/swflash.cab#version=4,0,0,0\">\r\n",
          " <param name =\"FlashVars\" value=\"conf=conf%2exml\" />\r\n",
          " <embed src=\"graphics/my movie.swf\"  width=550 height=400 bgcolor=\"#000aff\" quality=\"high\" "
          "loop=\"false\" FlashVars=\"conf=conf%2exml\" base=\"graphics/\"\r\n"},
         {"swfobject", "exactFit"}},
        {0, 6, 550, FALSE, FALSE, FALSE, TRUE,
         {"<script type=\"text/javascript\">\rvar params = {\r   loop: \"false\",\r   flashvars: \"conf=conf%2exml\",\r"
          "   base: \"graphics\",\r   bgcolor: \"#000aff\"\r};\r"},
         {"\n"}},
        {1, 9, 550, FALSE, FALSE, FALSE, TRUE,
         {"#version=9,0,115,0','loop'", "codebase=\"https://download.player.example.com/",
          " bgcolor=\"#000aff\" FlashVars=\"conf=conf%2exml\"\r base=\"graphics/\"\r quality=\"high\" loop=\"false\"\r"},
         {"\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        doc->m_nEmbedMethod = c.method;
        facts.version = c.version;
        facts.width = c.width;
        const std::string code =
            (c.block ? WriteSwfEmbedBlock(*doc, SwfEmbedValuesFor(*doc, swf, facts))
                     : WriteSwfPageCode(*doc, swf, facts, c.full, c.head, c.responsive, options))
                .str();
        for (const std::string& piece : c.holds)
            EXPECT_NE(code.find(piece), std::string::npos) << piece << "\n--- in ---\n" << code;
        for (const std::string& piece : c.lacks)
            EXPECT_EQ(code.find(piece), std::string::npos) << piece << "\n--- in ---\n" << code;
    }
}

// A subfolder that is not the SWF's folder is reported, as typed with a
// closing slash too, and the code is still written; an empty path writes
// nothing.
TEST_F(SwfWebPageTest, PageWriterReportsAMismatchedSubfolder)
{
    const SwfMovieFacts facts;
    struct Case
    {
        const char* subfolder;
        const char* path;
        bool reported;
    };
    const Case cases[] = {
        {"Graphics", "/site/graphics/movie.swf", false},
        {"graphics/", "/site/graphics/movie.swf", true},
        {"art", "/site/graphics/movie.swf", true},
        {"art", "movie.swf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subfolder);
        qxtest::Messages().Clear();
        doc->m_strSwfSubfolder = c.subfolder;
        const CString code = WriteSwfPageCode(*doc, c.path, facts, TRUE, TRUE, FALSE, SwfPageOptions());
        EXPECT_NE(code.Find("movie.swf"), -1);
        EXPECT_EQ(qxtest::Messages().Last().Find("There is an inconsistency") == 0, c.reported);
    }
    EXPECT_TRUE(WriteSwfPageCode(*doc, "", facts, TRUE, TRUE, FALSE, SwfPageOptions()).IsEmpty());
}

// The iframe code: the tag alone on one line, the small page around it with
// CR LF line ends and the stage colour, and the responsive template's
// placeholders with the switch width's floor and the whole-percent padding.
TEST_F(SwfWebPageTest, IframeCode)
{
    const CString url = "http://example.com/a b/movie.swf?x=1&y=\"2\"";
    const CString tag = "<iframe src=\"http://example.com/a b/movie.swf?x=1&amp;y=&quot;2&quot;\" width=\"550\" "
                        "height=\"400\" frameborder=\"0\"></iframe>";
    EXPECT_EQ(WriteIframeCode(*doc, url, 550, 400, IframeCodeKind::TagOnly), tag);
    EXPECT_EQ(WriteIframeCode(*doc, url, 550, 400, IframeCodeKind::FullPage),
              "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title></title>\r\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n</head>\r\n"
              "<body style=\"background-color:#000aff\">\r\n" +
                  tag + "\r\n</body>\r\n</html>");

    struct Case
    {
        int width, height;
        const char* filled;
    };
    const Case cases[] = {
        {800, 600, "u|800|600|550|75"},
        {1000, 333, "u|1000|333|750|33"},
        {600, 400, "u|600|400|350|66"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillIframeTemplate("#flashswf|#width|#height|#switchwidth|#paddingbottom", "u", c.width, c.height),
                  CString(c.filled))
            << c.width;

    // The shipped template keeps none of its placeholders.
    const std::string shipped =
        FillIframeTemplate(
            qxtest::ReadFileText(programFolder / "Bin" / "responsive" / "iframe_responsive.html").c_str(), url, 800,
            600)
            .str();
    EXPECT_NE(shipped.find("padding-bottom: 75%"), std::string::npos) << shipped;
    EXPECT_NE(shipped.find("max-width: 550px"), std::string::npos) << shipped;
    for (const char* placeholder : {"#flashswf", "#width", "#height", "#switchwidth", "#paddingbottom"})
        EXPECT_EQ(shipped.find(placeholder), std::string::npos) << placeholder;
}

} // namespace
