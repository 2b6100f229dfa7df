// The small SWF option dialogs as the export settings reach them: the
// metadata (escaped as XML in the file the export writes) and the image
// compression options, each applied by OK and left alone by Cancel; and the
// move of a movie to ActionScript 3, which keeps a copy of a saved project
// before it takes the objects' old code out.
#include "app/ExportSettingsDlg.h"
#include "app/FlashVersionDlg.h"
#include "app/PublishDlgs.h"
#include "app/RemovedCodeDlg.h"
#include "actions/ScriptActions.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwf = 4000;
constexpr UINT kExportSettings = 33181;
constexpr UINT kSwfStatistics = 32977;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SwfOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Opens the export settings, lets the SWF page's button open its dialog,
    // which `inner` drives, and closes the settings with `outer`.
    void DriveSettings(UINT button, const std::function<void(CDialog&)>& inner, UINT outer)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pSettings = dynamic_cast<CExportSettingsDlg*>(&d)) {
                qxtest::Click(pSettings->m_sheet.m_swfPage, button);
                qxtest::Click(d, outer);
                return;
            }
            inner(d);
        });
        ASSERT_TRUE(window.ChooseMenu(kExportSettings));
        CDialog::SetModalDriver(nullptr);
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
};

// OK of both dialogs stores the title and description; Cancel of either
// keeps the former ones. What the author typed reaches the file's Metadata
// as text of its elements, whatever characters it holds.
TEST_F(SwfOptionsTest, MetadataAppliesOnOkAndIsEscapedInTheFile)
{
    const char* title = "Tom & <Jerry>";
    const char* description = "a \"quoted\" 'one' </dc:description><x>";
    struct Case
    {
        UINT inner, outer;
        bool applied;
    };
    for (const Case c : {Case{IDCANCEL, IDOK, false}, Case{IDOK, IDCANCEL, false}, Case{IDOK, IDOK, true}}) {
        doc->m_strMetadataTitle = "old title";
        doc->m_strMetadataDescription = "old description";
        DriveSettings(
            CSwfSettingsPage::IDC_METADATA_EDIT,
            [&](CDialog& d) {
                ASSERT_NE(nullptr, dynamic_cast<CMetaData*>(&d));
                CString shown;
                d.GetDlgItem(CMetaData::IDC_TITLE)->GetWindowText(shown);
                EXPECT_EQ(shown, CString("old title"));
                d.GetDlgItem(CMetaData::IDC_TITLE)->SetWindowText(title);
                d.GetDlgItem(CMetaData::IDC_DESCRIPTION)->SetWindowText(description);
                qxtest::Click(d, c.inner);
            },
            c.outer);
        EXPECT_EQ(std::string(doc->m_strMetadataTitle), c.applied ? title : "old title");
        EXPECT_EQ(std::string(doc->m_strMetadataDescription), c.applied ? description : "old description");
    }

    doc->m_nSwfVersion = 8;
    doc->m_bCompressSwf = 0;
    const fs::path swf = fs::path(scratch.File("meta.swf"));
    qxtest::Choosers().QueuePath(swf.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(swf.string());
    ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
    std::string metadata;
    for (int t = 0; t < std::stoi(read.Get("tags")); ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "]";
        if (read.Get(tag).rfind("Metadata/", 0) == 0)
            metadata = read.Get(tag + ".Metadata");
    }
    EXPECT_NE(metadata.find("<dc:title>Tom &amp; &lt;Jerry&gt;</dc:title>"), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("<dc:description>a &quot;quoted&quot; &#39;one&#39; &lt;/dc:description&gt;&lt;x&gt;"
                            "</dc:description>"),
              std::string::npos)
        << metadata;
}

// The image compression options open on the settings' values (a quality
// between the four entries opens on the one below, one under 80 on "80")
// and store what OK leaves; Cancel keeps them.
TEST_F(SwfOptionsTest, ImageCompressionOptions)
{
    struct Case
    {
        int jpeg, quality;
        const char* openCompression;
        const char* openQuality;
        UINT inner, outer;
        int jpegAfter, qualityAfter;
    };
    const Case cases[] = {
        {0, 87, "zlib", "85", IDOK, IDOK, 1, 95},
        {1, 60, "jpeg", "80", IDOK, IDOK, 0, 90},
        {1, 95, "jpeg", "95", IDCANCEL, IDOK, 1, 95},
        {0, 80, "zlib", "80", IDOK, IDCANCEL, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + (c.inner == IDOK ? " ok" : " cancel"));
        doc->m_nAlphaImageCompression = c.jpeg;
        doc->m_nSkinJpegQuality = c.quality;
        DriveSettings(
            CSwfSettingsPage::IDC_IMAGE_OPTIONS,
            [&](CDialog& d) {
                ASSERT_NE(nullptr, dynamic_cast<CJpeg32BitImages*>(&d));
                EXPECT_EQ(qxtest::Selected(d, CJpeg32BitImages::IDC_ALPHA_COMPRESSION), CString(c.openCompression));
                EXPECT_EQ(qxtest::Selected(d, CJpeg32BitImages::IDC_SKIN_QUALITY), CString(c.openQuality));
                qxtest::Choose(d, CJpeg32BitImages::IDC_ALPHA_COMPRESSION, c.jpeg ? "zlib" : "jpeg");
                qxtest::Choose(d, CJpeg32BitImages::IDC_SKIN_QUALITY, c.jpeg ? "90" : "95");
                qxtest::Click(d, c.inner);
            },
            c.outer);
        EXPECT_EQ(doc->m_nAlphaImageCompression, c.jpegAfter);
        EXPECT_EQ(doc->m_nSkinJpegQuality, c.qualityAfter);
    }
}

// The statistics show the script bytes of their trial export: the version
// they show is found by compiling the scripts again through the same writer,
// which must not wipe the counts first.
TEST_F(SwfOptionsTest, StatisticsKeepTheScriptBytesOfTheExport)
{
    doc->InitDocument();
    doc->m_nSwfVersion = -1;
    doc->m_bCompressSwf = 0;
    const std::string text(2400, 'x');
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(
        new CActionScripting(("s = \"" + text + "\";\r\nthrow s;").c_str()));
    int scripts = -1, version = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDialog = dynamic_cast<CSwfStatisticsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        scripts = pDialog->m_nScriptsKB;
        version = pDialog->m_nVersion;
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
    EXPECT_EQ(scripts, 2);
    EXPECT_EQ(version, 7);
}

// Moving a saved project to version 9 from the statistics keeps a copy of
// the project beside it, with the object's script, before the script is
// taken out; the report names the copy. A project never saved has no place
// for a copy, and its report says so.
TEST_F(SwfOptionsTest, VersionChangeToActionScript3KeepsACopyFirst)
{
    for (const bool bSaved : {true, false}) {
        SCOPED_TRACE(bSaved ? "saved" : "never saved");
        ASSERT_TRUE(doc->OnNewDocument());
        auto* pClip = new CShapeSprite("clip");
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pClip);
        ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
        pClip->AddAction(new CSpriteActionScripting("onClipEvent (load) { keptScript = 1; }"));
        doc->m_nSwfVersion = 8;
        const fs::path project = fs::path(scratch.File("my movie.ziv"));
        const fs::path copy = project.parent_path() / "VersionChange_my movie.ziv";
        fs::remove(copy);
        doc->m_bSaveCompressed = 0;   // plain text, for the test to read
        if (bSaved) {
            ASSERT_TRUE(doc->OnSaveDocument(project.string().c_str()));
            doc->SetPathName(project.string().c_str());
            // An edit after the save: the copy holds the project as it stands.
            doc->SetModifiedFlag(TRUE);
        }
        CString report;
        Messages().QueueAnswer(IDYES);
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CFlashVersion*>(&d)) {
                qxtest::Choose(d, CFlashVersion::IDC_VERSION, "9 - ActionScript 3.0");
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CRemovedAS1Code*>(&d)) {
                // The report fills its box from a timer a moment after it opens.
                QElapsedTimer clock;
                clock.start();
                while (report.IsEmpty() && clock.elapsed() < 2000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    d.GetDlgItemText(static_cast<int>(CRemovedAS1Code::kCodeBox), report);
                }
            } else {
                qxtest::Click(d, CSwfStatisticsDlg::IDC_VERSION_CHANGE);
                qxtest::Click(d, IDOK);
            }
        });
        ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(doc->m_nSwfVersion, 9);
        EXPECT_EQ(pClip->GetActionCount(), 0);
        EXPECT_NE(std::string(report).find("keptScript = 1;"), std::string::npos) << report.GetString();
        if (bSaved) {
            ASSERT_TRUE(fs::exists(copy));
            EXPECT_NE(ReadText(copy).find("keptScript = 1;"), std::string::npos);
            EXPECT_NE(std::string(report).find(copy.string()), std::string::npos) << report.GetString();
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(std::string(doc->GetPathName()), project.string());
        } else {
            EXPECT_FALSE(fs::exists(copy));
            EXPECT_NE(std::string(report).find("no copy of it was kept"), std::string::npos) << report.GetString();
        }
        doc->SetPathName("");
    }
}

} // namespace
