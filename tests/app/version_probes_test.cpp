// The scripts' part in the automatic choice of the SWF version: a script that
// uses a player-6 or player-7 feature, wherever it hangs in the movie tree,
// raises the version that File > Export > As SWF writes, and the export
// settings' Reason names it; a fixed choice still wins. The probe compiles
// the scripts quietly, and the collecting pass of the export compiles for
// the export's version.
#include "actions/ScriptActions.h"
#include "app/ExportSettingsDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwf = 4000;
constexpr UINT kExportSettings = 33181;

class VersionProbesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        // As the application does once its window is up: the document's
        // writer and collecting pass are made.
        doc->InitDocument();
        doc->m_nSwfVersion = -1;
        doc->m_bCompressSwf = 0;
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A clip placed in the main movie's first key frame; its own movie has
    // one key frame.
    CShapeSprite* PlaceClip(const char* name)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pClip);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
        return pClip;
    }

    // File > Export > As SWF into the scratch folder, read back.
    swftest::ReaderResult ExportThroughMenu()
    {
        const fs::path swf = fs::path(scratch.File("probe.swf"));
        fs::remove(swf);
        qxtest::Choosers().QueuePath(swf.string().c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return swftest::ReadWithIndependentReader(swf.string());
    }

    // The minimum version and the text of Reason in the export settings,
    // which are then cancelled.
    std::pair<std::string, std::string> SettingsMinimumAndReason()
    {
        std::string minimum, reason;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pDialog = dynamic_cast<CExportSettingsDlg*>(&d);
            ASSERT_NE(nullptr, pDialog);
            CSwfSettingsPage& swf = pDialog->m_sheet.m_swfPage;
            CString text;
            swf.GetDlgItem(CSwfSettingsPage::IDC_MIN_VERSION)->GetWindowText(text);
            minimum = text.GetString();
            qxtest::Click(swf, CSwfSettingsPage::IDC_REASON);
            reason = Messages().Last().GetString();
            qxtest::Click(d, IDCANCEL);
        });
        EXPECT_TRUE(window.ChooseMenu(kExportSettings));
        CDialog::SetModalDriver(nullptr);
        return {minimum, reason};
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
};

// Where the script hangs and what it uses decide the version and its reason.
TEST_F(VersionProbesTest, ScriptFeaturesRaiseTheAutomaticVersion)
{
    enum Place { kMainFrame, kClipFrame, kObject };
    struct Case
    {
        const char* name;
        Place place;
        const char* script;
        const char* version;
        const char* reason;
    };
    const Case cases[] = {
        {"frame script, throw", kMainFrame, "throw e;", "7", "Flash 7 action script"},
        {"frame script, try", kMainFrame, "try { x = 1; } catch (e) { y = 2; }", "7", "Flash 7 action script"},
        {"frame script, player-6 name", kMainFrame, "onPress;", "6", "Flash 6 action script"},
        {"frame script, both", kMainFrame, "onPress; throw e;", "7", "Flash 7 action script"},
        {"a clip's frame script", kClipFrame, "throw e;", "7", "Flash 7 action script"},
        {"a clip's handlers", kObject, "onClipEvent (enterFrame) { throw e; }", "7", "Flash 7 action script"},
        {"a clip's construct event", kObject, "onClipEvent (construct) { x = 1; }", "7", "Flash 7 action script"},
        {"plain script", kMainFrame, "x = 1;", "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = -1;
        doc->m_bCompressSwf = 0;
        doc->m_strVersionReason.Empty();
        if (c.place == kMainFrame) {
            doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(c.script));
        } else {
            CShapeSprite* pClip = PlaceClip("clip");
            CZivMovie* pClipMovie = pClip->GetClipMovie();
            if (pClipMovie->GetKeyFrameCount() == 0)
                pClipMovie->AppendNewKeyFrame();
            if (c.place == kClipFrame)
                pClipMovie->GetKeyFrame(0)->AddAction(new CActionScripting(c.script));
            else
                pClip->AddAction(new CSpriteActionScripting(c.script));
        }
        const auto [minimum, reason] = SettingsMinimumAndReason();
        EXPECT_EQ(minimum, c.version);
        if (*c.reason) {
            EXPECT_EQ(reason, c.reason);
        }
        const swftest::ReaderResult read = ExportThroughMenu();
        ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
        EXPECT_EQ(read.Get("header.Version"), c.version);
        // Reason's box is all that showed: the probes compile quietly.
        EXPECT_EQ(Messages().Count(), 1u);
        Messages().Clear();
    }
}

// A fixed choice is written as it is, whatever the scripts use.
TEST_F(VersionProbesTest, FixedVersionWinsOverTheScripts)
{
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("throw e;"));
    doc->m_nSwfVersion = 6;
    const swftest::ReaderResult read = ExportThroughMenu();
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.Version"), "6");
}

// A script that does not compile is reported once, by the export: the probe
// that chose the version compiled it without a word.
TEST_F(VersionProbesTest, CompileFaultIsReportedOnceByTheExport)
{
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("x = ;"));
    const fs::path swf = fs::path(scratch.File("fault.swf"));
    qxtest::Choosers().QueuePath(swf.string().c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    EXPECT_FALSE(fs::exists(swf));
    // The compiler's message, then the export's own that no file was made.
    int compileMessages = 0;
    for (const auto& shown : Messages().Messages())
        compileMessages += std::string(shown.text).find("Line 1: x = ;") != std::string::npos;
    EXPECT_EQ(compileMessages, 1);
}

// An export whose automatic version comes out at 7 keeps the case of the
// strings it pools, in the collecting pass as in the writer: the repeated
// key is pooled once, as written.
TEST_F(VersionProbesTest, CollectingPassPoolsForTheExportVersion)
{
    doc->GetMainMovie()->GetKeyFrame(0)->AddAction(
        new CActionScripting("o[\"MixedKey\"] = 1;\r\no[\"MixedKey\"] = 2;\r\nthrow e;"));
    const swftest::ReaderResult read = ExportThroughMenu();
    ASSERT_EQ(read.status, 0);
    ASSERT_EQ(read.Get("header.Version"), "7");
    std::string poolPrefix;
    for (int t = 0; t < std::stoi(read.Get("tags")); ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "]";
        if (read.Get(tag).rfind("DoAction/", 0) == 0 && read.Get(tag + ".Actions[0].ActionName") == "ActionConstantPool")
            poolPrefix = tag + ".Actions[0].ConstantPool";
    }
    ASSERT_FALSE(poolPrefix.empty()) << "no constant pool";
    int mixed = 0, lowered = 0;
    for (int i = 0; i < std::stoi(read.Get(poolPrefix + ".count")); ++i) {
        const std::string entry = read.Get(poolPrefix + "[" + std::to_string(i) + "]");
        mixed += entry == "MixedKey";
        lowered += entry == "mixedkey";
    }
    EXPECT_EQ(mixed, 1);
    EXPECT_EQ(lowered, 0);
}

} // namespace
