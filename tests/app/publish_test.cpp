// The document's publishing commands reached through the menus: the SWF
// with its web page, the export settings, the SWF statistics, onion
// skinning and the trace image; and the SWF version that an export writes.
#include "app/ExportSettingsDlg.h"
#include "app/FlashVersionDlg.h"
#include "app/PublishDlgs.h"
#include "platform/Slider.h"
#include "platform/SystemPath.h"
#include "app/RemovedCodeDlg.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "effects/Preloader.h"
#include "panels/FillDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/ActionDoubles.h"
#include "support/DialogControls.h"
#include "support/ExportSwfHtmlAnswer.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "support/ProgramWindow.h"
#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <optional>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace publish_test {

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwf = 4000;
constexpr UINT kExportSwfHtml = 32948;
constexpr UINT kSaveAs = 57604;
constexpr UINT kExportSettings = 33181;
constexpr UINT kSwfStatistics = 32977;
constexpr UINT kOnionSkinning = 32961;
constexpr UINT kDisplayTraceImage = 32866;
constexpr UINT kClearTraceImage = 32870;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BoxText(CDialog& d, UINT nID)
{
    CString text;
    d.GetDlgItem(static_cast<int>(nID))->GetWindowText(text);
    return text.GetString();
}

// A program window whose program folder holds the shipped files as the build
// stages them (the embedding scripts), with a scratch folder for what the
// commands write.
class PublishTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_strProgramFolder = fs::path(SystemPath::ProgramFolder().GetString()).parent_path().c_str();
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        folder = fs::path(scratch.File(""));
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    fs::path folder;
};

// The page matches the expected file: the stage colour in hex, the title
// and every name escaped for HTML, the SWF by its path relative to the page,
// the embedding script beside the page; the SWF itself reads back.
TEST_F(PublishTest, SwfWithPageMatchesExpectedPage)
{
    doc->m_crBackground = RGB(0, 10, 255);
    doc->m_nMovieWidth = 550;
    doc->m_nMovieHeight = 400;
    doc->m_strMetadataTitle = "Tom & \"Jerry\" <2>";
    doc->m_bLoop = 1;
    doc->m_bMobileViewport = 1;
    doc->m_strFlashVars = "conf=conf.xml";
    fs::create_directories(folder / "swf");
    qxtest::AnswerExportSwfHtmlDialog(folder / "swf" / "my movie.swf", folder / "page.html", "swf");
    ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));

    EXPECT_EQ(ReadText(folder / "page.html"), ReadText(QX_TEST_DATA_DIR "/publish/swf_page.html"));
    EXPECT_EQ(doc->m_strSwfSubfolder, CString("swf"));
    EXPECT_TRUE(fs::exists(folder / "swfobject.js"));
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader((folder / "swf" / "my movie.swf").string());
    ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
    EXPECT_EQ(read.Get("header.Version"), "6");
    EXPECT_EQ(read.Get("header.FrameSize[1]"), "11000");
}

// The files to upload beside the page come from every movie of the tree: a
// video inside a clip is listed as well as one on the main timeline.
TEST_F(PublishTest, UploadListHoldsTheFilesOfClipMovies)
{
    doc->AddShapeParent(CShapeFlv::CShapeFlvFor("flv0", "media/main.flv", 320, 240));
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->AddShapeParent(pClip);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
    pClip->GetClipMovie()->AddShapeParent(CShapeFlv::CShapeFlvFor("flv1", "media/inner.flv", 320, 240));

    CString uploads;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (CWnd* pList = d.GetDlgItem(CExportSwfHtmlDlg::IDC_UPLOAD_LIST))
            pList->GetWindowText(uploads);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
    EXPECT_NE(uploads.Find("media/main.flv"), -1) << uploads.GetString();
    EXPECT_NE(uploads.Find("media/inner.flv"), -1) << uploads.GetString();
}

// A name that holds the quotes or brackets of the page's languages stays one
// value: escaped in the script's string and in the element's attribute.
TEST_F(PublishTest, SwfNamesAreEscapedInScriptAndMarkup)
{
    struct Case
    {
        const char* file;
        const char* script;   // in the embedSWF call
        const char* element;  // the div of the page's body
    };
    const Case cases[] = {
        {"a\"b.swf", "swfobject.embedSWF(\"a\\\"b.swf\", \"a\\\"b\"", "<div id=\"a&quot;b\">"},
        {"it's.swf", "swfobject.embedSWF(\"it\\'s.swf\", \"it\\'s\"", "<div id=\"it&#39;s\">"},
        {"x<b>.swf", "swfobject.embedSWF(\"x\\x3Cb>.swf\", \"x\\x3Cb>\"", "<div id=\"x&lt;b&gt;\">"},
        {"back\\slash.swf", "swfobject.embedSWF(\"back\\\\slash.swf\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qxtest::AnswerExportSwfHtmlDialog(folder / c.file, folder / "page.html", nullptr);
        ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
        const std::string page = ReadText(folder / "page.html");
        EXPECT_NE(page.find(c.script), std::string::npos) << page;
        if (c.element) {
            EXPECT_NE(page.find(c.element), std::string::npos) << page;
        }
        EXPECT_TRUE(fs::exists(folder / c.file));
    }
}

// The dialog keeps the command from going on without both paths; a page
// that cannot be written is reported and nothing claims success.
TEST_F(PublishTest, SwfWithPageRefusesBlankPathsAndReportsUnwritablePage)
{
    CDialog::SetModalDriver([&](CDialog& d) {
        // Both boxes emptied, choosing the same folder and then cancelling
        // changes nothing.
        d.GetDlgItem(CExportSwfHtmlDlg::IDC_SWF_PATH)->SetWindowText("");
        d.GetDlgItem(CExportSwfHtmlDlg::IDC_HTML_PATH)->SetWindowText("");
        qxtest::Click(d, CExportSwfHtmlDlg::IDC_SAME_FOLDER);
        qxtest::Click(d, IDOK);
        EXPECT_EQ(Messages().Last(), CString("Html file is blank."));
        qxtest::Choosers().QueuePath((folder / "page.html").string().c_str());
        qxtest::Click(d, CExportSwfHtmlDlg::IDC_HTML_BROWSE);
        qxtest::Click(d, IDOK);
        EXPECT_EQ(Messages().Last(), CString("Swf file is blank."));
        qxtest::Click(d, IDCANCEL);
    });
    doc->m_strSwfSubfolder = "swf";
    ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
    EXPECT_FALSE(fs::exists(folder / "page.html"));
    EXPECT_EQ(doc->m_strSwfSubfolder, CString("swf"));

    Messages().Clear();
    qxtest::AnswerExportSwfHtmlDialog(folder / "movie.swf", folder / "no such folder" / "page.html", nullptr);
    ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
    EXPECT_TRUE(fs::exists(folder / "movie.swf"));
    EXPECT_FALSE(fs::exists(folder / "no such folder"));
    // One message names the folder, the page and the script beside it
    // (after the dialog's own about the subfolder).
    const std::string told = Messages().Last().GetString();
    EXPECT_EQ(0u, told.find("These files could not be written in " + (folder / "no such folder").string() + " ("))
        << told;
    EXPECT_NE(std::string::npos, told.find("):\r\nswfobject.js\r\npage.html")) << told;
    EXPECT_EQ(std::string::npos, Messages().Texts().find("Could not create the file")) << Messages().Texts();
}

// The export with a page opens with both files named after the saved
// project, beside it; paths typed into the boxes are the ones written, and
// the end says where both went.
TEST_F(PublishTest, SwfWithPageOpensNamedTakesTypedPathsAndSaysWhenDone)
{
    const fs::path project = folder / "Rocket.ziv";
    qxtest::Choosers().QueuePath(project.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kSaveAs));
    ASSERT_TRUE(fs::exists(project));
    fs::create_directories(folder / "site");
    const fs::path swf = folder / "site" / "typed.swf", page = folder / "site" / "typed.html";
    std::string shownSwf, shownPage;
    CDialog::SetModalDriver([&](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CExportSwfHtmlDlg*>(&d));
        shownSwf = BoxText(d, CExportSwfHtmlDlg::IDC_SWF_PATH);
        shownPage = BoxText(d, CExportSwfHtmlDlg::IDC_HTML_PATH);
        d.GetDlgItem(CExportSwfHtmlDlg::IDC_SWF_PATH)->SetWindowText(swf.string().c_str());
        d.GetDlgItem(CExportSwfHtmlDlg::IDC_HTML_PATH)->SetWindowText(page.string().c_str());
        qxtest::Click(d, IDOK);
    });
    Messages().Clear();
    ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
    EXPECT_EQ((folder / "Rocket.swf").string(), shownSwf);
    EXPECT_EQ((folder / "Rocket.html").string(), shownPage);
    EXPECT_TRUE(fs::exists(swf));
    EXPECT_NE(std::string::npos, ReadText(page).find("typed.swf"));
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ("The movie was exported to " + swf.string() + " and its web page to " + page.string() + ".",
              std::string(Messages().Last().GetString()));
}

// The version the export writes: a new project 6, the automatic choice 5,
// a fixed 7 with a blend mode 8 (the choice becomes automatic, floor 6).
TEST_F(PublishTest, ExportWritesTheVersionTheMovieNeeds)
{
    struct Case
    {
        int choice;
        bool blend;
        const char* version;
        int choiceAfter;
    };
    const Case cases[] = {
        {-2, false, "6", -2},
        {-1, false, "5", -1},
        {7, false, "7", 7},
        {7, true, "8", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = c.choice;
        if (c.blend) {
            auto* pParent = new NSidedShape("S1", 1);
            pParent->SetBlendMode(3);
            doc->GetMainMovie()->AddShapeParent(pParent);
            ShapeByFrame* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            pShape->AddLineVertex(0, 0, 0);
            pShape->AddLineVertex(100, 0, 0);
            pShape->AddLineVertex(100, 50, 0);
            doc->GetMainMovie()->GetKeyFrame(0)->AddShape(pShape);
        }
        const fs::path swf = folder / "version.swf";
        qxtest::Choosers().QueuePath(swf.string().c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportSwf));
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(swf.string());
        ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
        EXPECT_EQ(read.Get("header.Version"), c.version);
        EXPECT_EQ(doc->m_nSwfVersion, c.choiceAfter);
    }
}

// A preloader project that cannot be read stops the export, and the
// document's own movie, its frames, objects and libraries come back.
TEST_F(PublishTest, FailedPreloaderExportRestoresTheMovie)
{
    CZivMovie* pMain = doc->GetMainMovie();
    doc->AppendNewKeyFrame();
    auto* pParent = new NSidedShape("S1", 1);
    pMain->AddShapeParent(pParent);
    ShapeByFrame* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
    pShape->AddLineVertex(0, 0, 0);
    pShape->AddLineVertex(100, 0, 0);
    pShape->AddLineVertex(100, 50, 0);
    pMain->GetKeyFrame(0)->AddShape(pShape);
    const int frames = pMain->GetKeyFrameCount();
    const int parents = pMain->GetShapeParentCount();

    const fs::path loader = folder / "loader.ziv";
    std::ofstream(loader) << "this is not a project\n";
    auto* pPreloader = new CZivFilePreloader;
    pPreloader->SetFileName(loader.string().c_str());
    doc->SetPreloader(pPreloader);
    doc->m_bHasPreloader = 1;

    const fs::path swf = folder / "with preloader.swf";
    qxtest::Choosers().QueuePath(swf.string().c_str());
    // The run the command's export joins, for a look at what it parked.
    std::optional<CSwfExportRun> exportRun(std::in_place, *doc);
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    EXPECT_FALSE(fs::exists(swf));
    EXPECT_EQ(doc->GetMainMovie(), pMain);
    EXPECT_EQ(doc->GetCurrentMovie(), pMain);
    EXPECT_EQ(pMain->GetKeyFrameCount(), frames);
    EXPECT_EQ(pMain->GetShapeParentCount(), parents);
    EXPECT_EQ(pMain->GetShapeParent(0), pParent);
    ASSERT_EQ(pMain->GetKeyFrame(0)->GetShapeCount(), 1);
    EXPECT_EQ(pMain->GetKeyFrame(0)->GetShape(0)->GetParentShape(), pParent);
    EXPECT_FALSE(exportRun->m_ParkedExport.bParked);
    exportRun.reset();

    // The movie still exports once the preloader is gone.
    doc->m_bHasPreloader = 0;
    qxtest::Choosers().QueuePath(swf.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    EXPECT_TRUE(fs::exists(swf));
}

// Every value the export settings edit, as the document holds it.
struct Snapshot
{
    int quality, skin, adpcm, version, atStart, loop, transparent, full, viewport, embed, htmlText, security,
        textVar, v6, v8, transitions, compress, alpha;
    std::string flashVars, title, description, subfolder;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CZivDoc& d)
{
    return {d.m_nJpegQuality, d.m_nSkinJpegQuality, d.m_nAdpcmBits, d.m_nSwfVersion, d.m_bMediaAtStart,
            d.m_bLoop, d.m_bWindowModeTransparent, d.m_bAllowFullScreen, d.m_bMobileViewport, d.m_nEmbedMethod,
            d.m_bHtmlTextNeedsVersion8, d.m_nPlaybackSecurity, d.m_bTextVariableIsObjectName,
            d.m_bIncludeVersion6Components, d.m_bIncludeVersion8Components, d.m_bExportTransitionsGif,
            d.m_bCompressSwf, d.m_nAlphaImageCompression, d.m_strFlashVars.str(), d.m_strMetadataTitle.str(),
            d.m_strMetadataDescription.str(), d.m_strSwfSubfolder.str()};
}

// Changes every control of both pages as a user does.
void EditEverything(CExportSettingsDlg& d)
{
    CSwfSettingsPage& swf = d.m_sheet.m_swfPage;
    CHtmlSettingsPage& html = d.m_sheet.m_htmlPage;
    qxtest::Choose(swf, CSwfSettingsPage::IDC_VERSION, "7 - ActionScript 1.0");
    qxtest::Choose(swf, CSwfSettingsPage::IDC_WAV_COMPRESSION, "5 bits");
    qxtest::Choose(swf, CSwfSettingsPage::IDC_PLACEMENT, "Export images and sounds as they are used");
    qxtest::Choose(swf, CSwfSettingsPage::IDC_PLAYBACK_SECURITY, "Access network only");
    qxtest::Click(swf, CSwfSettingsPage::IDC_COMPRESS);
    qxtest::Click(swf, CSwfSettingsPage::IDC_TEXT_VARIABLE);
    // A typed quality above 95 is taken as 95.
    auto* pQuality = qobject_cast<QComboBox*>(swf.GetDlgItem(CSwfSettingsPage::IDC_JPEG_QUALITY)->GetWidget());
    ASSERT_NE(nullptr, pQuality);
    pQuality->lineEdit()->setText("120");
    Q_EMIT pQuality->lineEdit()->textEdited("120");
    EXPECT_EQ(pQuality->currentText(), QString("95"));
    qxtest::Click(html, CHtmlSettingsPage::IDC_LOOP);
    qxtest::Click(html, CHtmlSettingsPage::IDC_TRANSPARENT);
    qxtest::Choose(html, CHtmlSettingsPage::IDC_EMBED_METHOD, "AC_RunActiveContent.js");
    html.GetDlgItem(CHtmlSettingsPage::IDC_FLASHVARS)->SetWindowText("conf=conf.xml");
    qxtest::Click(html, CHtmlSettingsPage::IDC_IN_SUBFOLDER);
    html.GetDlgItem(CHtmlSettingsPage::IDC_SUBFOLDER)->SetWindowText("graphics");
}

// Cancel leaves the document as it was; OK takes every edited value.
TEST_F(PublishTest, ExportSettingsApplyOnOkOnly)
{
    doc->m_nSwfVersion = -2;
    doc->SetModifiedFlag(FALSE);
    const Snapshot before = Take(*doc);
    CDialog::SetModalDriver([](CDialog& d) {
        auto* pDialog = dynamic_cast<CExportSettingsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        EditEverything(*pDialog);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_TRUE(Take(*doc) == before);
    EXPECT_FALSE(doc->IsModified());

    CDialog::SetModalDriver([](CDialog& d) {
        auto* pDialog = dynamic_cast<CExportSettingsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        // A new project opens on the entry of its minimum version, at least 6.
        EXPECT_EQ(qxtest::Selected(pDialog->m_sheet.m_swfPage, CSwfSettingsPage::IDC_VERSION),
                  CString("6 - ActionScript 1.0"));
        EditEverything(*pDialog);
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ(doc->m_nSwfVersion, 7);
    EXPECT_EQ(doc->m_nJpegQuality, 95);
    EXPECT_EQ(doc->m_nAdpcmBits, 5);
    EXPECT_EQ(doc->m_bMediaAtStart, 0);
    EXPECT_EQ(doc->m_nPlaybackSecurity, 1);
    EXPECT_EQ(doc->m_bCompressSwf, !before.compress);
    EXPECT_EQ(doc->m_bTextVariableIsObjectName, !before.textVar);
    EXPECT_EQ(doc->m_bLoop, !before.loop);
    EXPECT_EQ(doc->m_bWindowModeTransparent, !before.transparent);
    EXPECT_EQ(doc->m_nEmbedMethod, 1);
    EXPECT_EQ(doc->m_strFlashVars, CString("conf=conf.xml"));
    EXPECT_EQ(doc->m_strSwfSubfolder, CString("graphics"));
    EXPECT_EQ(doc->m_nSwfVersionWord, 7);
    EXPECT_TRUE(doc->IsModified());
}

// With the automatic entry and nothing that needs version 6, the options
// of version 6 open cleared and disabled; the version-8 components move the
// choice to version 8 without asking, and a refused change of road puts the
// former entry back.
TEST_F(PublishTest, ExportSettingsVersionRules)
{
    doc->m_nSwfVersion = -1;
    doc->m_bCompressSwf = 1;
    CDialog::SetModalDriver([](CDialog& d) {
        auto* pDialog = dynamic_cast<CExportSettingsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        CSwfSettingsPage& swf = pDialog->m_sheet.m_swfPage;
        EXPECT_EQ(qxtest::Selected(swf, CSwfSettingsPage::IDC_VERSION), CString("Use above minimum version"));
        CString minimum;
        swf.GetDlgItem(CSwfSettingsPage::IDC_MIN_VERSION)->GetWindowText(minimum);
        EXPECT_EQ(minimum, CString("5"));
        for (UINT id : {CSwfSettingsPage::IDC_COMPRESS, CSwfSettingsPage::IDC_TEXT_VARIABLE,
                        CSwfSettingsPage::IDC_VERSION6_COMPONENTS, CSwfSettingsPage::IDC_VERSION8_COMPONENTS}) {
            EXPECT_FALSE(swf.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_EQ(static_cast<CButton*>(swf.GetDlgItem(id))->GetCheck(), BST_UNCHECKED) << id;
        }
        // Version 6 opens them again.
        qxtest::Choose(swf, CSwfSettingsPage::IDC_VERSION, "6 - ActionScript 1.0");
        EXPECT_TRUE(swf.GetDlgItem(CSwfSettingsPage::IDC_COMPRESS)->IsWindowEnabled());
        qxtest::Click(swf, CSwfSettingsPage::IDC_VERSION8_COMPONENTS);
        EXPECT_EQ(qxtest::Selected(swf, CSwfSettingsPage::IDC_VERSION), CString("8 - ActionScript 1.0"));
        // Crossing to ActionScript 3 with scripts in the movie asks; No keeps version 8.
        pDialog->m_Doc.GetMainMovie()->GetKeyFrame(0)->AddAction(new qxtest::ScriptDouble("x = 1;"));
        Messages().QueueAnswer(IDNO);
        qxtest::Choose(swf, CSwfSettingsPage::IDC_VERSION, "10 - ActionScript 3.0");
        EXPECT_EQ(qxtest::Selected(swf, CSwfSettingsPage::IDC_VERSION), CString("8 - ActionScript 1.0"));
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ(doc->m_nSwfVersion, 8);
    EXPECT_EQ(doc->m_bIncludeVersion8Components, 1);
    EXPECT_EQ(doc->m_bCompressSwf, 0);
}

// The two options behind an Advanced button of the SWF page, the
// minimum-version options and the transitions image of the slide shows:
// each switch reaches the document only through its dialog's OK and then
// the settings' OK, and the transitions switch stays in the project file.
TEST_F(PublishTest, AdvancedOptionsFromTheSettings)
{
    struct Case
    {
        const char* what;
        UINT advanced;   // the button of the SWF page
        UINT check;      // the check box of the dialog it opens
        int CZivProjectSettings::*member;
    } cases[] = {
        {"version options", CSwfSettingsPage::IDC_VERSION_OPTIONS, CVersionOptions::IDC_HTML_TEXT_V8,
         &CZivProjectSettings::m_HtmlTextNeedsV8},
        {"transitions image", CSwfSettingsPage::IDC_COMPONENTS_MORE, CFlash8ComponentMoreDlg::IDC_TRANSITIONS,
         &CZivProjectSettings::m_ExportTransitionsGif},
    };
    doc->m_nSwfVersion = 8;
    for (const Case& c : cases)
        for (const UINT optionsButton : {IDCANCEL, IDOK})
            for (const UINT settingsButton : {IDCANCEL, IDOK}) {
                SCOPED_TRACE(c.what);
                doc->*c.member = 0;
                CDialog::SetModalDriver([&](CDialog& d) {
                    if (!dynamic_cast<CExportSettingsDlg*>(&d)) {
                        qxtest::Click(d, c.check);
                        qxtest::Click(d, optionsButton);
                        return;
                    }
                    CSwfSettingsPage& swf = static_cast<CExportSettingsDlg&>(d).m_sheet.m_swfPage;
                    ASSERT_TRUE(swf.GetDlgItem(c.advanced)->IsWindowVisible());
                    ASSERT_TRUE(swf.GetDlgItem(c.advanced)->IsWindowEnabled());
                    qxtest::Click(swf, c.advanced);
                    qxtest::Click(d, settingsButton);
                });
                ASSERT_TRUE(window.ChooseMenu(kExportSettings));
                const int expected = optionsButton == IDOK && settingsButton == IDOK ? 1 : 0;
                EXPECT_EQ(doc->*c.member, expected) << optionsButton << " " << settingsButton;
            }
    // The transitions switch, set above, is kept by the project.
    ASSERT_EQ(doc->m_bExportTransitionsGif, 1);
    const std::string project = (folder / "transitions.ziv").string();
    ASSERT_EQ(doc->OnSave(project.c_str(), 0), 1);
    doc->m_bExportTransitionsGif = 0;
    ASSERT_TRUE(doc->OnOpenDocument(project.c_str()));
    EXPECT_EQ(doc->m_bExportTransitionsGif, 1);
}

// The statistics come from a trial export whose file does not stay.
TEST_F(PublishTest, SwfStatisticsShowTheTrialExport)
{
    int total = -1;
    int version = 0;
    CString preloader;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDialog = dynamic_cast<CSwfStatisticsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        total = pDialog->m_nTotalKB;
        version = pDialog->m_nVersion;
        d.GetDlgItem(CSwfStatisticsDlg::IDC_PRELOADER)->GetWindowText(preloader);
        EXPECT_EQ(pDialog->m_nSoundKB + pDialog->m_nJpegKB + pDialog->m_nScriptsKB + pDialog->m_nVectorsKB, total);
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
    EXPECT_GE(total, 0);
    EXPECT_EQ(version, 6);
    EXPECT_EQ(preloader, CString("No"));
    EXPECT_FALSE(fs::exists(std::string(doc->GetExportTemporaryFolder().str()) + "~temp2.swf"));
}

// The version "Change..." of the statistics opens the version chooser on the
// document's choice: OK stores the chosen version (the automatic one as -1,
// shown as the version it exports), Cancel changes nothing.
TEST_F(PublishTest, StatisticsChangeTheVersionThroughTheChooser)
{
    struct Case
    {
        const char* choose;   // none: Cancel in the chooser
        int stored;
        const char* shown;
        bool modified;
    };
    const Case cases[] = {
        {nullptr, -2, "6", false},
        {"7 - ActionScript 1.0", 7, "7", true},
        {"Use above minimum version", -1, "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose ? c.choose : "cancel");
        doc->m_nSwfVersion = -2;
        doc->SetModifiedFlag(FALSE);
        CString opened, shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CFlashVersion*>(&d)) {
                opened = qxtest::Selected(d, CFlashVersion::IDC_VERSION);
                if (c.choose)
                    qxtest::Choose(d, CFlashVersion::IDC_VERSION, c.choose);
                qxtest::Click(d, c.choose ? IDOK : IDCANCEL);
                return;
            }
            ASSERT_NE(nullptr, dynamic_cast<CSwfStatisticsDlg*>(&d));
            qxtest::Click(d, CSwfStatisticsDlg::IDC_VERSION_CHANGE);
            d.GetDlgItem(CSwfStatisticsDlg::IDC_VERSION)->GetWindowText(shown);
            qxtest::Click(d, IDOK);
        });
        ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
        EXPECT_EQ(opened, CString("6 - ActionScript 1.0"));
        EXPECT_EQ(doc->m_nSwfVersion, c.stored);
        EXPECT_EQ(shown, CString(c.shown));
        EXPECT_EQ(doc->IsModified() != 0, c.modified);
    }
}

// A change to ActionScript 3 from the statistics, once confirmed, takes the
// ActionScript 1/2 code of the objects out and shows what was removed.
TEST_F(PublishTest, StatisticsVersionChangeToActionScript3RemovesOldCode)
{
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->AddShapeParent(pClip);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
    pClip->AddAction(new qxtest::ScriptDouble("gotoAndPlay(3);"));
    doc->m_nSwfVersion = 8;
    bool bReportShown = false;
    Messages().QueueAnswer(IDYES);
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CFlashVersion*>(&d)) {
            qxtest::Choose(d, CFlashVersion::IDC_VERSION, "9 - ActionScript 3.0");
            qxtest::Click(d, IDOK);
        } else if (dynamic_cast<CRemovedAS1Code*>(&d)) {
            bReportShown = true;
        } else {
            qxtest::Click(d, CSwfStatisticsDlg::IDC_VERSION_CHANGE);
            qxtest::Click(d, IDOK);
        }
    });
    ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
    EXPECT_EQ(doc->m_nSwfVersion, 9);
    EXPECT_NE(std::string(Messages().Last()).find("changing the Flash version to 9?"), std::string::npos);
    EXPECT_EQ(pClip->GetActionCount(), 0);
    EXPECT_TRUE(bReportShown);
}

// "Use above minimum version" in a movie that needs version 9 is an
// ActionScript 3 export: moving to it from 8 is confirmed, and OK takes the
// ActionScript 1/2 code out as a move to "9" itself would.
TEST_F(PublishTest, TheAutomaticVersionOfAVersion9MovieIsActionScript3)
{
    struct Version9Component : qxtest::TestParent
    {
        Version9Component() : TestParent("component") {}
        BOOL IsVersion9Component() const override { return 1; }
    };
    auto* pComponent = new Version9Component;
    doc->GetMainMovie()->AddShapeParent(pComponent);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pComponent)));
    auto* pClip = new CShapeSprite("clip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(doc->GetMainMovie());
    doc->AddShapeParent(pClip);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
    pClip->AddAction(new qxtest::ScriptDouble("gotoAndPlay(3);"));
    doc->m_nSwfVersion = 8;
    Messages().QueueAnswer(IDYES);
    CString minimum;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDialog = dynamic_cast<CExportSettingsDlg*>(&d);
        if (!pDialog)
            return;   // the report of the removed code
        CSwfSettingsPage& swf = pDialog->m_sheet.m_swfPage;
        swf.GetDlgItem(CSwfSettingsPage::IDC_MIN_VERSION)->GetWindowText(minimum);
        qxtest::Choose(swf, CSwfSettingsPage::IDC_VERSION, "Use above minimum version");
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kExportSettings));
    EXPECT_EQ(minimum, CString("9"));
    EXPECT_NE(std::string(Messages().Last()).find("changing the Flash version to 9?"), std::string::npos)
        << Messages().Last();
    EXPECT_EQ(doc->m_nSwfVersion, -1);
    EXPECT_EQ(pClip->GetActionCount(), 0);
}

// Onion skinning: OK takes the three values, a count out of 0 to 255 is
// refused, Cancel changes nothing; the entry is checked while it is on.
TEST_F(PublishTest, OnionSkinningSettings)
{
    struct Case
    {
        const char* before;
        const char* after;
        bool ok;
    };
    const Case cases[] = {{"2", "7", true}, {"300", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        doc->m_bOnionSkinning = 0;
        doc->m_nOnionFramesBefore = doc->m_nOnionFramesAfter = 4;
        Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            qxtest::Click(d, COnionSkinningDlg::IDC_ONION);
            d.GetDlgItem(COnionSkinningDlg::IDC_BEFORE)->SetWindowText(c.before);
            d.GetDlgItem(COnionSkinningDlg::IDC_AFTER)->SetWindowText(c.after);
            qxtest::Click(d, IDOK);
            if (!c.ok)
                qxtest::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(window.ChooseMenu(kOnionSkinning));
        EXPECT_EQ(doc->m_bOnionSkinning, c.ok ? 1 : 0);
        EXPECT_EQ(doc->m_nOnionFramesBefore, c.ok ? 2 : 4);
        EXPECT_EQ(doc->m_nOnionFramesAfter, c.ok ? 7 : 4);
        EXPECT_EQ(Messages().Count(), c.ok ? 0u : 1u);
        EXPECT_EQ(window.MenuEntry(kOnionSkinning)->isChecked(), c.ok);
    }
}

// The arrows of the two counts step them within 0 to 255 and are greyed
// with the counts while onion skinning is off; a typed negative count
// becomes 0.
TEST_F(PublishTest, OnionSkinningArrowsStepTheCounts)
{
    doc->m_bOnionSkinning = 0;
    doc->m_nOnionFramesBefore = 0;
    doc->m_nOnionFramesAfter = 254;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pBefore = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(COnionSkinningDlg::IDC_BEFORE_SPIN));
        auto* pAfter = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(COnionSkinningDlg::IDC_AFTER_SPIN));
        ASSERT_NE(nullptr, pBefore);
        ASSERT_NE(nullptr, pAfter);
        EXPECT_FALSE(pBefore->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(COnionSkinningDlg::IDC_AFTER)->IsWindowEnabled());
        qxtest::Click(d, COnionSkinningDlg::IDC_ONION);
        EXPECT_TRUE(pBefore->IsWindowEnabled());
        EXPECT_TRUE(pAfter->IsWindowEnabled());
        CString text;
        pBefore->Step(-1);
        d.GetDlgItemText(COnionSkinningDlg::IDC_BEFORE, text);
        EXPECT_EQ(CString("0"), text);
        for (int i = 0; i < 3; ++i)
            pAfter->Step(1);
        d.GetDlgItemText(COnionSkinningDlg::IDC_AFTER, text);
        EXPECT_EQ(CString("255"), text);
        d.GetDlgItem(COnionSkinningDlg::IDC_BEFORE)->SetWindowText("-3");
        d.GetDlgItemText(COnionSkinningDlg::IDC_BEFORE, text);
        EXPECT_EQ(CString("0"), text);
        d.GetDlgItem(COnionSkinningDlg::IDC_BEFORE)->SetWindowText("12");
        EXPECT_EQ(12, pBefore->GetPos());
        pBefore->Step(1);
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kOnionSkinning));
    EXPECT_EQ(1, doc->m_bOnionSkinning);
    EXPECT_EQ(13, doc->m_nOnionFramesBefore);
    EXPECT_EQ(255, doc->m_nOnionFramesAfter);
}

// A trace image is centred in the 609 x 406 area, at (0, 0) when larger;
// Clear Image is open only while one is loaded.
TEST_F(PublishTest, TraceImageFromTheMenus)
{
    struct Case
    {
        int width, height, left, top;
    };
    const Case cases[] = {{200, 100, 204, 153}, {800, 600, 0, 0}};
    EXPECT_FALSE(window.MenuEntry(kClearTraceImage)->isEnabled());
    for (const Case& c : cases) {
        const fs::path bmp = folder / "trace.bmp";
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(bmp.string()), "BMP"));
        qxtest::Choosers().QueuePath(bmp.string().c_str());
        ASSERT_TRUE(window.ChooseMenu(kDisplayTraceImage));
        EXPECT_EQ(doc->m_TraceImageRect.left, c.left);
        EXPECT_EQ(doc->m_TraceImageRect.top, c.top);
        EXPECT_EQ(doc->m_TraceImageRect.Width(), c.width);
        EXPECT_TRUE(window.MenuEntry(kDisplayTraceImage)->isChecked());
        EXPECT_TRUE(window.MenuEntry(kClearTraceImage)->isEnabled());
    }
    ASSERT_TRUE(window.ChooseMenu(kClearTraceImage));
    EXPECT_FALSE(doc->m_bShowTraceImage);
    EXPECT_FALSE(window.MenuEntry(kDisplayTraceImage)->isChecked());
    EXPECT_FALSE(window.MenuEntry(kClearTraceImage)->isEnabled());
}

// The colour of new text: OK takes the picked colour, Cancel keeps the old.
TEST_F(PublishTest, DefaultTextColour)
{
    constexpr UINT kDefaultTextColor = 33281;
    doc->m_crDefaultText = RGB(0, 0, 0);
    for (const bool ok : {false, true}) {
        CDialog::SetModalDriver([ok](CDialog& d) {
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("200");
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_GREEN)->SetWindowText("10");
            static_cast<CFillDlg&>(d).GetFieldsPage()->GetDlgItem(CBasicColorNoTransDlg::IDC_BLUE)->SetWindowText("30");
            qxtest::Click(d, ok ? IDOK : IDCANCEL);
        });
        ASSERT_TRUE(window.ChooseMenu(kDefaultTextColor));
        EXPECT_EQ(doc->m_crDefaultText, ok ? RGB(200, 10, 30) : RGB(0, 0, 0));
    }
}

// While a clip is edited the movie-wide commands close; onion skinning stays.
TEST_F(PublishTest, MovieWideCommandsCloseWhileAClipIsEdited)
{
    CZivMovie* pMain = doc->GetMainMovie();
    CZivMovie clip;
    clip.SetDocument(doc);
    clip.m_bMainMovie = 0;
    doc->ZvDocCurrentMovie = &clip;
    for (UINT id : {kExportSwfHtml, kExportSettings, kSwfStatistics})
        EXPECT_FALSE(window.MenuEntry(id)->isEnabled()) << id;
    EXPECT_TRUE(window.MenuEntry(kOnionSkinning)->isEnabled());
    doc->ZvDocCurrentMovie = pMain;
    for (UINT id : {kExportSwfHtml, kExportSettings, kSwfStatistics, kOnionSkinning})
        EXPECT_TRUE(window.MenuEntry(id)->isEnabled()) << id;
}

} // namespace

}  // namespace publish_test
