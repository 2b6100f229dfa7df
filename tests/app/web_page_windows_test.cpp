// The web-publishing windows as the author reaches them from the File menu:
// the HTML settings behind "Options...", the iframe code of a movie on a
// server, the code to paste into a page, and the movie put into a page of
// the author's own.
#include "app/AddMovieToPage.h"
#include "app/PublishDlgs.h"
#include "app/WebPageCodeDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/InfoAskAgain.h"
#include "common/WebBrowserDlg.h"
#include "model/dialogs/SwfAddressDlg.h"
#include "platform/ShellOpen.h"
#include "platform/SystemPath.h"
#include "support/ChromiumPage.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kPlayInWebBrowser = 6203;
constexpr UINT kExportSwfHtml = 32948, kCreateIframeTag = 33342, kAddToPageExpert = 33149, kCopySwfToInternet = 33345;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CString Text(CDialog& d, UINT nID)
{
    CString text;
    d.GetDlgItem(static_cast<int>(nID))->GetWindowText(text);
    return text;
}

class WebPageWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path programFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path();
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strProgramFolder = programFolder.c_str();
            savedLevel = pApp->nSkillLevel;
            pApp->bDontResponsiveAgain = 1;
            pApp->bDontResponsive2Again = 1;
            // The trial pages go to the desktop's browser unless a test says otherwise.
            savedBrowser = pApp->nBrowser;
            pApp->nBrowser = 1;
        }
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        folder = fs::path(scratch.File(""));
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        // The trial pages reach the desktop's browser by the program's
        // local server: the file an address stands for is the address's
        // path after the server's token.
        previousOpener = QxSetShellOpenResponder([this](const CString& path) {
            const QUrl address(QString::fromUtf8(path.GetString()));
            if (address.scheme() == "http" && address.host() == "127.0.0.1") {
                const QString served = address.path(QUrl::FullyDecoded);
                opened.push_back(served.mid(served.indexOf('/', 1)).toStdString());
            } else {
                opened.push_back(path.GetString());
            }
            return 33;
        });
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetShellOpenResponder(previousOpener);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nSkillLevel = QxApp().nSkillLevel = savedLevel;
            pApp->nBrowser = savedBrowser;
        }
    }

    // Runs the menu command; the dialogs it opens are answered by their
    // classes' drivers, in whatever order they open.
    void Run(UINT nCommand, std::function<void(CDialog&)> driver)
    {
        CDialog::SetModalDriver(driver);
        ASSERT_TRUE(window.ChooseMenu(nCommand));
        CDialog::SetModalDriver(nullptr);
    }

    // A SWF of the movie written by the export, for the windows to embed.
    fs::path ExportMovie(const char* name)
    {
        const fs::path swf = folder / name;
        EXPECT_TRUE(doc->ExportSwf(swf.string().c_str(), 1, 1, 0));
        return swf;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path folder;
    std::vector<std::string> opened;
    QxShellOpenResponder previousOpener;
    int savedLevel = 0;
    int savedBrowser = 0;
};

// "Options..." of the export with a page edits the seven settings: each
// reaches the document on OK, none on Cancel; at the basic level the
// hidden embedding script and FlashVars keep the values that came in.
TEST_F(WebPageWindowsTest, TheHtmlSettingsReachTheDocumentOnOkOnly)
{
    struct Case
    {
        int nLevel;
        UINT nClose;
        bool bStored;          // the edited values reach the document
        bool bAdvancedShown;   // the embedding script and FlashVars are shown
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, IDCANCEL, false, true},
        {QX_SKILL_ADVANCED, IDOK, true, true},
        {QX_SKILL_BASIC, IDOK, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        SCOPED_TRACE(c.nClose);
        QxGetZivApp()->nSkillLevel = QxApp().nSkillLevel = c.nLevel;
        doc->m_bLoop = 0;
        doc->m_bWindowModeTransparent = 0;
        doc->m_bAllowFullScreen = 0;
        doc->m_bMobileViewport = 1;
        doc->m_strFlashVars = "a=1";
        doc->m_strSwfSubfolder = "";
        doc->m_nEmbedMethod = 0;
        bool bShown = false;
        std::string subfolderShown;
        Run(kExportSwfHtml, [&](CDialog& d) {
            using Form = CHtmlSettingsDlg;
            if (auto* pSettings = dynamic_cast<CHtmlSettingsDlg*>(&d)) {
                bShown = d.GetDlgItem(Form::IDC_EMBED_METHOD)->IsWindowVisible() &&
                         d.GetDlgItem(Form::IDC_FLASHVARS)->IsWindowVisible();
                qxtest::Click(d, Form::IDC_LOOP);
                qxtest::Click(d, Form::IDC_TRANSPARENT);
                qxtest::Click(d, Form::IDC_FULL_SCREEN);
                qxtest::Click(d, Form::IDC_VIEWPORT);
                qxtest::Click(d, Form::IDC_IN_SUBFOLDER);
                d.GetDlgItem(Form::IDC_SUBFOLDER)->SetWindowText("graphics");
                if (bShown) {
                    qxtest::Choose(d, Form::IDC_EMBED_METHOD, "AC_RunActiveContent.js");
                    d.GetDlgItem(Form::IDC_FLASHVARS)->SetWindowText("conf=conf.xml");
                }
                qxtest::Click(d, c.nClose);
                return;
            }
            qxtest::Click(d, CExportSwfHtmlDlg::IDC_OPTIONS);
            // The export's own subfolder follows, so that its OK keeps it.
            subfolderShown = Text(d, CExportSwfHtmlDlg::IDC_SUBFOLDER).GetString();
            qxtest::Click(d, IDCANCEL);
        });
        EXPECT_EQ(std::string(c.bStored ? "graphics" : ""), subfolderShown);
        EXPECT_EQ(c.bAdvancedShown, bShown);
        EXPECT_EQ(c.bStored, doc->m_bLoop != 0);
        EXPECT_EQ(c.bStored, doc->m_bWindowModeTransparent != 0);
        EXPECT_EQ(c.bStored, doc->m_bAllowFullScreen != 0);
        EXPECT_EQ(c.bStored, doc->m_bMobileViewport == 0);
        EXPECT_EQ(std::string(c.bStored ? "graphics" : ""), doc->m_strSwfSubfolder.GetString());
        const bool bScriptChanged = c.bStored && c.bAdvancedShown;
        EXPECT_EQ(bScriptChanged ? 1 : 0, doc->m_nEmbedMethod);
        EXPECT_EQ(std::string(bScriptChanged ? "conf=conf.xml" : "a=1"), doc->m_strFlashVars.GetString());
    }
}

// The iframe code: each form before any address, the address and size from
// "Edit", the responsive example filled in from the shipped template for a
// movie of 600 pixels or more, and "Test" trying the full page.
TEST_F(WebPageWindowsTest, TheIframeCodeComesInThreeForms)
{
    doc->m_crBackground = RGB(0, 10, 255);
    struct Step
    {
        int nWidth, nHeight;   // answered in "URL for Swf File"; 0 for no "Edit"
        UINT nKind;
        const char* expected;  // in the code box
        const char* message;   // shown, or nullptr
    };
    const Step steps[] = {
        {0, 0, CIframeCode::IDC_IFRAME_ONLY,
         "<iframe src=\"\" width=\"550\" height=\"400\" frameborder=\"0\"></iframe>", nullptr},
        {0, 0, CIframeCode::IDC_FULL_HTML, "<body style=\"background-color:#000aff\">\r\n<iframe src=\"\"", nullptr},
        {0, 0, CIframeCode::IDC_RESPONSIVE, "", "The responsive iframe example was designed for movies greater than "
                                                "600 pixels wide. Sorry."},
        {599, 400, CIframeCode::IDC_RESPONSIVE, "", "The responsive iframe example was designed for movies greater "
                                                    "than 600 pixels wide. Sorry."},
        {600, 300, CIframeCode::IDC_RESPONSIVE, "http://example.com/m.swf", nullptr},
        {800, 600, CIframeCode::IDC_IFRAME_ONLY,
         "<iframe src=\"http://example.com/m.swf\" width=\"800\" height=\"600\" frameborder=\"0\"></iframe>", nullptr},
    };
    std::vector<std::string> codes, messages;
    std::string responsive800;
    const Step* pStep = nullptr;
    Run(kCreateIframeTag, [&](CDialog& d) {
        if (dynamic_cast<CSwfUrl*>(&d)) {
            d.GetDlgItem(CSwfUrl::IDC_URL)->SetWindowText("http://example.com/m.swf");
            d.GetDlgItem(CSwfUrl::IDC_WIDTH)->SetWindowText(std::to_string(pStep->nWidth).c_str());
            d.GetDlgItem(CSwfUrl::IDC_HEIGHT)->SetWindowText(std::to_string(pStep->nHeight).c_str());
            qxtest::Click(d, IDOK);
            return;
        }
        ASSERT_NE(nullptr, dynamic_cast<CIframeCode*>(&d));
        for (const Step& s : steps) {
            Messages().Clear();
            pStep = &s;
            if (s.nWidth)
                qxtest::Click(d, CIframeCode::IDC_EDIT);
            qxtest::Click(d, s.nKind);
            codes.push_back(Text(d, CIframeCode::IDC_CODE).GetString());
            messages.push_back(Messages().Count() ? Messages().Last().GetString() : "");
        }
        qxtest::Click(d, CIframeCode::IDC_RESPONSIVE);
        responsive800 = Text(d, CIframeCode::IDC_CODE).GetString();
        qxtest::Click(d, CIframeCode::IDC_IFRAME_ONLY);
        qxtest::Click(d, CIframeCode::IDC_TEST);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_EQ(codes.size(), std::size(steps));
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(i);
        if (*steps[i].expected)
            EXPECT_NE(codes[i].find(steps[i].expected), std::string::npos) << codes[i];
        else
            EXPECT_EQ(codes[i], "");
        EXPECT_EQ(messages[i], steps[i].message ? steps[i].message : "");
    }
    // 800 x 600: the switch at 550 pixels, the height 75 percent of the width.
    EXPECT_NE(responsive800.find("max-width: 550px"), std::string::npos) << responsive800;
    EXPECT_NE(responsive800.find("padding-bottom: 75%"), std::string::npos) << responsive800;
    EXPECT_NE(responsive800.find("<iframe src=\"http://example.com/m.swf\" width=\"800\" height=\"600\""),
              std::string::npos);
    for (const char* placeholder : {"#flashswf", "#width", "#height", "#switchwidth", "#paddingbottom"})
        EXPECT_EQ(responsive800.find(placeholder), std::string::npos) << placeholder;
    // "Test" with the tag alone tries the small full page.
    ASSERT_EQ(opened.size(), 1u);
    const std::string trial = ReadBytes(opened[0]);
    EXPECT_EQ(fs::path(opened[0]).filename(), "~test.html");
    EXPECT_EQ(trial.rfind("<!DOCTYPE html>\r\n", 0), 0u) << trial;
    EXPECT_NE(trial.find("width=\"800\" height=\"600\""), std::string::npos) << trial;
    EXPECT_NE(trial.find("ruffle.js\"></script>\r\n"), std::string::npos) << "the previews' player: " << trial;
}

// Step 1 of the iframe way: the SWF exported from the animation (the box
// offers the export whether it is ticked or not), and the files to upload
// are the SWF and its media only; a file that is no SWF is refused.
TEST_F(WebPageWindowsTest, TheSwfForAnIframeIsExportedWithItsUploadList)
{
    std::string box, uploads, refusedBox;
    Run(kCopySwfToInternet, [&](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CHostSwfFile*>(&d));
        qxtest::Choosers().QueuePath((folder / "first.swf").string().c_str());
        qxtest::Click(d, CHostSwfFile::IDC_CREATE_SWF);
        qxtest::Choosers().QueuePath((folder / "movie.swf").string().c_str());
        qxtest::Click(d, CHostSwfFile::IDC_CREATE_SWF);
        box = Text(d, CHostSwfFile::IDC_SWF_PATH).GetString();
        uploads = Text(d, CHostSwfFile::IDC_UPLOAD_LIST).GetString();
        qxtest::Choosers().QueuePath((folder / "notes.txt").string().c_str());
        qxtest::Click(d, CHostSwfFile::IDC_SWF_BROWSE);
        refusedBox = Text(d, CHostSwfFile::IDC_SWF_PATH).GetString();
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(fs::exists(folder / "first.swf"));
    EXPECT_TRUE(fs::exists(folder / "movie.swf"));
    EXPECT_EQ(box, (folder / "movie.swf").string());
    EXPECT_EQ(uploads, "movie.swf [ftp as binary]\r\n  ");
    EXPECT_EQ(refusedBox, "");
    EXPECT_EQ(Messages().Last(), CString("Not a swf file."));
}

// The code to paste: a SWF chosen on disk gives the pieces with the two
// notes; the full page and, for a movie narrower than 600 pixels, no
// responsive code; a file that is no SWF is refused; the upload list asks
// for the media files the SWF does not embed.
TEST_F(WebPageWindowsTest, ThePasteCodeFollowsTheChosenForm)
{
    const fs::path swf = ExportMovie("movie.swf");
    std::string snippet, fullPage, responsive, uploads, notSwfBox;
    std::vector<std::string> messages;
    Run(kAddToPageExpert, [&](CDialog& d) {
        if (dynamic_cast<CAddToPageMethods*>(&d)) {
            qxtest::Click(d, CAddToPageMethods::IDC_PASTE);
            qxtest::Click(d, IDOK);
            return;
        }
        ASSERT_NE(nullptr, dynamic_cast<CPasteToHtmlDlg*>(&d));
        qxtest::Choosers().QueuePath((folder / "picture.png").string().c_str());
        qxtest::Click(d, CPasteToHtmlDlg::IDC_SWF_BROWSE);
        notSwfBox = Text(d, CPasteToHtmlDlg::IDC_SWF_PATH).GetString();
        messages.push_back(Messages().Last().GetString());
        qxtest::Choosers().QueuePath(swf.string().c_str());
        qxtest::Click(d, CPasteToHtmlDlg::IDC_SWF_BROWSE);
        snippet = Text(d, CPasteToHtmlDlg::IDC_CODE).GetString();
        uploads = Text(d, CPasteToHtmlDlg::IDC_UPLOAD_LIST).GetString();
        qxtest::Click(d, CPasteToHtmlDlg::IDC_FULL_HTML);
        fullPage = Text(d, CPasteToHtmlDlg::IDC_CODE).GetString();
        Messages().Clear();
        qxtest::Click(d, CPasteToHtmlDlg::IDC_RESPONSIVE);
        responsive = Text(d, CPasteToHtmlDlg::IDC_CODE).GetString();
        messages.push_back(Messages().Last().GetString());
        qxtest::Click(d, CPasteToHtmlDlg::IDC_CODE_ONLY);
        qxtest::Click(d, CPasteToHtmlDlg::IDC_TEST);
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(notSwfBox, "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Not a swf file.");
    EXPECT_EQ(snippet.rfind("<!-- NOTE: paste following code between <head> and </head> tags -->\r\n", 0), 0u)
        << snippet;
    EXPECT_NE(snippet.find("<!-- NOTE: paste following code where you want the swf to display on the page -->"),
              std::string::npos);
    EXPECT_NE(snippet.find("swfobject.embedSWF(\"movie.swf\", \"movie\", \"550\", \"400\""), std::string::npos);
    EXPECT_EQ(fullPage.rfind("<!DOCTYPE html PUBLIC", 0), 0u) << fullPage;
    EXPECT_EQ(responsive, "");
    EXPECT_EQ(messages[1], "The responsive example was designed for movies greater than 600 pixels wide. Sorry.");
    EXPECT_NE(uploads.find("movie.swf [ftp as binary]"), std::string::npos) << uploads;
    EXPECT_NE(uploads.find("any media files not embedded in the swf"), std::string::npos) << uploads;
    // "Test" with the pieces writes them, as shown, beside the SWF with its
    // script, after the lines of the player that plays the movie there.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0]), folder / "~test.html");
    const std::string trial = ReadBytes(opened[0]);
    EXPECT_EQ(trial.size() - snippet.size() - 2, trial.find(snippet + "\r\n")) << trial;
    EXPECT_NE(trial.find("ruffle.js\"></script>\r\n"), std::string::npos) << trial;
    EXPECT_TRUE(fs::exists(folder / "swfobject.js"));
}

// The movie put into the author's page: "Next ..." untouched takes this
// way; the page read, the SWF chosen, the movie in place of the chosen
// image; "Test" writes the trial page beside the page and leaving removes
// it; "Save As..." over the page itself keeps the page as it was under
// ".bak" first.
TEST_F(WebPageWindowsTest, TheMovieGoesIntoTheAuthorsPageAfterItsBackup)
{
    const fs::path swf = ExportMovie("my movie.swf");
    const fs::path page = folder / "index.html";
    const std::string original = "<html><HEAD><title>t</title></HEAD>\r\n<BODY>\r\n"
                                 "<p><img src=\"b.gif\"></p><p><img src=\"a.gif\"></p>\r\n</BODY></html>\r\n";
    std::ofstream(page, std::ios::binary) << original;
    std::vector<CString> images;
    bool bTrialWritten = false;
    std::string trial;
    Run(kAddToPageExpert, [&](CDialog& d) {
        if (dynamic_cast<CAddToPageMethods*>(&d)) {
            qxtest::Click(d, IDOK);
            return;
        }
        ASSERT_NE(nullptr, dynamic_cast<CAddMovieToHTML*>(&d));
        EXPECT_FALSE(d.GetDlgItem(CAddMovieToHTML::IDC_SAVE_AS)->IsWindowEnabled());
        qxtest::Choosers().QueuePath(page.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
        qxtest::Choosers().QueuePath(swf.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_SWF_BROWSE);
        images = qxtest::Entries(d, CAddMovieToHTML::IDC_IMAGES);
        qxtest::Click(d, CAddMovieToHTML::IDC_REPLACE);
        qxtest::Choose(d, CAddMovieToHTML::IDC_IMAGES, "a.gif");
        qxtest::Click(d, CAddMovieToHTML::IDC_TEST);
        bTrialWritten = fs::exists(folder / "~test.html");
        trial = ReadBytes(folder / "~test.html");
        qxtest::Choosers().QueuePath(page.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_SAVE_AS);
    });
    EXPECT_EQ(images, (std::vector<CString>{"b.gif", "a.gif"}));
    EXPECT_TRUE(bTrialWritten);
    // The trial plays the movie with the previews' player; the author's
    // page gets the embedding alone.
    EXPECT_NE(trial.find("ruffle.js\"></script>"), std::string::npos) << trial;
    EXPECT_NE(trial.find("<div id=\"mymovie\">"), std::string::npos) << trial;
    EXPECT_FALSE(fs::exists(folder / "~test.html"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(ReadBytes(folder / "index.html.bak"), original);
    const std::string changed = ReadBytes(page);
    EXPECT_NE(changed.find("<script src=\"swfobject.js\" type=\"text/javascript\"></script>\r\n"), std::string::npos)
        << changed;
    EXPECT_NE(changed.find("<p><img src=\"b.gif\"></p><p><div id=\"mymovie\">"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("a.gif"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("ruffle"), std::string::npos) << changed;
    EXPECT_TRUE(fs::exists(folder / "swfobject.js"));
    // The changed page loads with the script beside it, which finds the
    // movie's element (no player here: the text in it stays).
    std::ofstream(folder / "b.gif", std::ios::binary)
        << std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
    const std::string report = qxtest::LoadPageInChromium(
        page, "[typeof swfobject.embedSWF, params.bgcolor, !!document.getElementById('mymovie')].join('|')");
    if (!report.empty()) {
        EXPECT_NE(report.find(R"("errors":[])"), std::string::npos) << report;
        EXPECT_NE(report.find(R"("answer":"function|#)"), std::string::npos) << report;
        EXPECT_NE(report.find(R"(|true")"), std::string::npos) << report;
    }
}

// "Movie loops" of the window that puts the movie into the author's page
// is the page's: the code written loops as the box says, and the project's
// Loop Movie stays as the author set it in the Play menu.
TEST_F(WebPageWindowsTest, MovieLoopsIsThePagesAndLeavesTheProjectsLoopMovie)
{
    const fs::path swf = ExportMovie("movie.swf");
    const fs::path page = folder / "loops.html";
    struct Case
    {
        int bProjectLoops;
        const char* loopWritten;
    };
    for (const Case& c : {Case{0, "loop: \"true\""}, Case{1, "loop: \"false\""}}) {
        SCOPED_TRACE(c.bProjectLoops);
        std::ofstream(page, std::ios::binary) << "<html><head></head><body>\r\n<p>text</p>\r\n</body></html>\r\n";
        doc->m_bLoop = c.bProjectLoops;
        doc->SetModifiedFlag(FALSE);
        Run(kAddToPageExpert, [&](CDialog& d) {
            if (dynamic_cast<CAddToPageMethods*>(&d)) {
                qxtest::Click(d, IDOK);
                return;
            }
            ASSERT_NE(nullptr, dynamic_cast<CAddMovieToHTML*>(&d));
            qxtest::Choosers().QueuePath(page.string().c_str());
            qxtest::Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
            qxtest::Choosers().QueuePath(swf.string().c_str());
            qxtest::Click(d, CAddMovieToHTML::IDC_SWF_BROWSE);
            qxtest::Click(d, CAddMovieToHTML::IDC_LOOP);
            qxtest::Choosers().QueuePath(page.string().c_str());
            qxtest::Click(d, CAddMovieToHTML::IDC_SAVE_AS);
        });
        const std::string written = ReadBytes(page);
        EXPECT_NE(written.find(c.loopWritten), std::string::npos) << written;
        EXPECT_EQ(c.bProjectLoops, doc->m_bLoop);
        EXPECT_FALSE(doc->IsModified());
    }
}

// Play in Web Browser writes the project's FlashVars into its test page
// percent-encoded as every embedding code encodes them: blanks, quotes and
// the URL's own punctuation, while "=", "&" and a "%" already there stay
// (the variables keep their names and a value typed encoded stays so).
// The embed element is written by a script string, where a backslash is
// doubled to reach the element as typed.
TEST_F(WebPageWindowsTest, TheTestPageCarriesTheFlashVarsPercentEncoded)
{
    const struct
    {
        const char* typed;
        const char* param;
        const char* embed;
    } cases[] = {
        {"conf=conf.xml&who=a b", "conf=conf%2exml&who=a%20b", "conf=conf%2exml&who=a%20b"},
        {"q=' \"*+,./?@", "q=%27%20%22%2a%2b%2c%2e%2f%3f%40", "q=%27%20%22%2a%2b%2c%2e%2f%3f%40"},
        {"p=100%25~_-", "p=100%25~_-", "p=100%25~_-"},
        {"dir=a\\b", "dir=a\\b", "dir=a\\\\b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        doc->m_strFlashVars = c.typed;
        opened.clear();
        ASSERT_TRUE(window.ChooseMenu(kPlayInWebBrowser));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(fs::path(opened[0]).filename(), "~test.html");
        const std::string page = ReadBytes(opened[0]);
        EXPECT_NE(page.find(std::string("\r\n <param name =\"FlashVars\" value=\"") + c.param + "\">\r\n"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find(std::string(" FlashVars=\"") + c.embed + "\" quality=\"high\""), std::string::npos)
            << page;
    }
}

// "Test" shows the trial page in the browser the author chose: the desktop's
// (the preference 1) or the program's own window over the main window.
TEST_F(WebPageWindowsTest, TheTrialPageOpensInTheChosenBrowser)
{
    const fs::path swf = ExportMovie("movie.swf");
    const fs::path page = folder / "page.html";
    std::ofstream(page, std::ios::binary) << "<html><body>\r\n<p>text</p>\r\n</body></html>\r\n";
    const struct
    {
        int nBrowser;
        bool bDesktop;   // else the program's window
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nBrowser);
        QxGetZivApp()->nBrowser = c.nBrowser;
        opened.clear();
        int nWindows = 0;
        CString shownPage;
        CWnd* pOwner = nullptr;
        Run(kAddToPageExpert, [&](CDialog& d) {
            if (dynamic_cast<CAddToPageMethods*>(&d)) {
                qxtest::Click(d, IDOK);
                return;
            }
            if (auto* pPlay = dynamic_cast<CWebBrowserDlg*>(&d)) {
                ++nWindows;
                shownPage = pPlay->m_strPage;
                pOwner = pPlay->m_pFrame;
                return;
            }
            ASSERT_NE(nullptr, dynamic_cast<CAddMovieToHTML*>(&d));
            qxtest::Choosers().QueuePath(page.string().c_str());
            qxtest::Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
            qxtest::Choosers().QueuePath(swf.string().c_str());
            qxtest::Click(d, CAddMovieToHTML::IDC_SWF_BROWSE);
            qxtest::Click(d, CAddMovieToHTML::IDC_TEST);
            qxtest::Click(d, IDCANCEL);
        });
        const fs::path trial = folder / "~test.html";
        if (c.bDesktop) {
            ASSERT_EQ(1u, opened.size());
            EXPECT_EQ(trial, fs::path(opened[0]));
            EXPECT_EQ(0, nWindows);
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(1, nWindows);
            EXPECT_EQ(trial, fs::path(shownPage.GetString()));
            EXPECT_EQ(static_cast<CWnd*>(window.Frame()), pOwner);
        }
    }
}

// A page without a body start tag is refused with its message and leaves
// nothing to save; a cancelled save closes the window and changes nothing.
TEST_F(WebPageWindowsTest, APageWithoutBodyOrACancelledSaveChangesNothing)
{
    const fs::path swf = ExportMovie("movie.swf");
    const fs::path page = folder / "page.html";
    const std::string original = "<html><head></head>no body</html>";
    std::ofstream(page, std::ios::binary) << original;
    std::vector<std::string> messages;
    Run(kAddToPageExpert, [&](CDialog& d) {
        if (dynamic_cast<CAddToPageMethods*>(&d)) {
            qxtest::Click(d, IDOK);
            return;
        }
        qxtest::Choosers().QueuePath(page.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
        messages.push_back(Messages().Last().GetString());
        qxtest::Choosers().QueuePath(swf.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_SWF_BROWSE);
        Messages().Clear();
        qxtest::Click(d, CAddMovieToHTML::IDC_SAVE_AS);
        messages.push_back(Messages().Last().GetString());
        std::ofstream(page, std::ios::binary) << "<html><body></body></html>";
        qxtest::Choosers().QueuePath(page.string().c_str());
        qxtest::Click(d, CAddMovieToHTML::IDC_PAGE_BROWSE);
        // No path queued: the save dialog is cancelled.
        qxtest::Click(d, CAddMovieToHTML::IDC_SAVE_AS);
    });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Can't find BODY tag.");
    EXPECT_EQ(messages[1], "Web page file is missing.");
    EXPECT_EQ(ReadBytes(page), "<html><body></body></html>");
    EXPECT_FALSE(fs::exists(folder / "page.html.bak"));
}

} // namespace
