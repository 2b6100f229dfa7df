// The shared helpers of files as parts of a run: a text file or an XML file
// that cannot be read or written tells the run's report, with the words and
// buttons its message box had and the file as its subject, and shows no box;
// outside a run the same failure shows the box.
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "common/XmlDocument.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a fresh temporary folder and an empty message log, so paths and
// recorded boxes come from that test alone.
class HelperReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("qx_helper_reports_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Without shuffling the seed is 0, so the folder name repeats from run to run; leftovers
        // of an interrupted run must go first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The mismatched tags make the file readable but not well-formed. The unnamed stream
        // closes at the end of the statement, so the content is on disk before a test loads it.
        std::ofstream(m_dir / "broken.xml", std::ios::binary) << "<a><b></a>";
        qxtest::Messages().Clear();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const char* name) const { return CString((m_dir / name).string()); }

    fs::path m_dir;
};

TEST_F(HelperReports, EachFailureReachesTheRunsReportAsItsMessageBoxShowedIt)
{
    struct Case
    {
        const char* name;
        // Called twice per case, first outside a run and then inside one, so each lambda builds
        // its own text or document and leaves nothing behind for the second call.
        std::function<BOOL()> run;
        BOOL result;
        // Left empty where the wording is checked by its beginning only.
        std::vector<CString> texts;    // the messages in order
        CString subject;               // the last message's
    };
    const CString missing = PathOf("missing.txt");
    // The folder is never created, so opening the file for writing fails as well.
    const CString unwritable = PathOf("no-folder/out.txt");
    const CString broken = PathOf("broken.xml");
    // This case yields two messages from one call, the failed copy and then the failed open, which
    // also tests their order.
    const CString longPath = PathOf(std::string(2600, 'p').c_str());
    const Case cases[] = {
        {"a text file that is not there", [&] { CString text; return ReadTextFile(missing, text); }, 0,
         {"Could not open the file " + missing}, missing},
        {"a text file in a folder that is not there", [&] { return WriteTextFile(unwritable, "x"); }, 0,
         {"Could not open the file " + unwritable}, unwritable},
        {"a path too long to copy, then not there", [&] { CString text; return ReadTextFile(longPath, text); }, 0,
         {longPath + " -- couldn't be copied in GetCharPointer", "Could not open the file " + longPath}, longPath},
        {"a file a project names", [] { ReportFileNotFound(CString("/x/y.ziv")); return TRUE; }, TRUE,
         {"The following file was not found: /x/y.ziv"}, "/x/y.ziv"},
        {"an XML file that is not there", [&] { CXmlDocument xml; return xml.LoadFile(PathOf("gone.xml")); }, 0,
         {"can't find " + PathOf("gone.xml")}, PathOf("gone.xml")},
        {"an XML file that is not XML", [&] { CXmlDocument xml; return xml.LoadFile(broken); }, 0,
         {}, broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::Messages().Clear();
        EXPECT_EQ(c.run(), c.result);
        const std::vector<qxtest::ShownMessage> boxes = qxtest::Messages().Messages();
        // Stops the test here, since back() below needs at least one box.
        ASSERT_FALSE(boxes.empty());
        for (size_t i = 0; i < c.texts.size() && i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].text, c.texts[i]);
        // Find must return 0, so the message has to start with this text; what follows the
        // parenthesis is left open.
        if (c.texts.empty())
            EXPECT_EQ(boxes.back().text.Find("The file " + broken + " is not valid XML ("), 0) << boxes.back().text;

        qxtest::Messages().Clear();
        CScriptedAsker asker;
        CRunReport report(&asker);
        {
            // The scope ends before the checks, so they read a finished run. The report is
            // declared outside it to stay readable.
            CRunScope scope(report);
            EXPECT_EQ(c.run(), c.result);
        }
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        // The boxes of the first call are the expected entries. Equal counts are required before
        // indexing both lists together: the overlong path needs two entries, not one.
        ASSERT_EQ(report.GetEntries().size(), boxes.size()) << report.Text();
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(report.GetEntries()[i].text, boxes[i].text);
            EXPECT_EQ(report.GetEntries()[i].type, boxes[i].type);
            EXPECT_EQ(report.GetEntries()[i].severity, ReportSeverity::kError);
        }
        EXPECT_EQ(report.GetEntries().back().subject, c.subject);
    }
}

} // namespace
