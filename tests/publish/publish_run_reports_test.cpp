// The publishing roads run with no main window and no document: the SWF
// page's code and the files an HTML5 animation takes to the author's own
// page editor tell what they have to say to the report their caller gives,
// with the words a message box showed, and show no box themselves.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "publish/Html5EditorFiles.h"
#include "publish/SwfEmbedCode.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/swf_test_support.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

class PublishRunReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        ASSERT_FALSE(QxModelHost().HasMainWindow());
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        QxSetProject(&project);
        Messages().Clear();
    }
    void TearDown() override
    {
        QxSetProject(nullptr);
        delete pMovie;
        // Nothing reached a message box.
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Texts();
    }

    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    swftest::ScratchFolder scratch;
};

constexpr const char* kMismatch =
    "There is an inconsistency which should be corrected. You indicated that the swf file is contained in a "
    "sub-folder relative to the html file, yet that folder is not present in the path you selected for the swf "
    "file.";

// A SWF subfolder that the movie's path does not end in is told as a
// warning about that path; the page's code is written all the same.
TEST_F(PublishRunReports, TheSwfPageTellsASubfolderThatThePathLacks)
{
    struct Case
    {
        const char* subfolder;
        const char* path;
        bool told;
    };
    const Case cases[] = {
        {"", "/site/graphics/movie.swf", false},
        {"Graphics", "/site/graphics/movie.swf", false},
        {"art", "/site/graphics/movie.swf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subfolder);
        project.m_SwfSubfolder = c.subfolder;
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        const CString code = WriteSwfPageCode(project, c.path, SwfMovieFacts(), TRUE, TRUE, FALSE, SwfPageOptions());
        EXPECT_NE(code.Find("movie.swf"), -1);
        ASSERT_EQ(report.GetEntries().size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(report.GetEntries()[0].text, CString(kMismatch));
            EXPECT_EQ(report.GetEntries()[0].severity, ReportSeverity::kWarning);
            EXPECT_EQ(report.GetEntries()[0].subject, CString(c.path));
        }
    }
}

// The files for the author's page editor: a folder that takes them tells
// nothing; one that cannot be written tells every file it could not take,
// the animation's script among them.
TEST_F(PublishRunReports, TheEditorsFilesThatCouldNotBePutIntoTheFolderAreTold)
{
    const fs::path program = scratch.File("program");
    qxtest::MakeHtml5ProgramFolder(program);
    project.m_strExportProgramFolder = program.string().c_str();
    CHtml5EditorNames names;
    names.scriptFolder = "js";
    names.jsFile = "MyAnim.js";
    names.cssFile = "MyAnim.css";

    const fs::path upload = scratch.File("upload");
    fs::create_directories(upload);
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        EXPECT_TRUE(QxAssembleHtml5EditorFiles(project, names, upload.string().c_str()));
        EXPECT_TRUE(report.GetEntries().empty()) << report.Text().GetString();
        EXPECT_TRUE(fs::exists(upload / "js" / "MyAnim.js"));
    }
    std::ofstream(scratch.File("plain-file")) << "not a folder";
    const CString unwritable = (fs::path(scratch.File("plain-file")) / "upload").string().c_str();
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        EXPECT_FALSE(QxAssembleHtml5EditorFiles(project, names, unwritable));
        // The list of what failed comes last, after what the page writer
        // itself had to say about each file.
        ASSERT_FALSE(report.GetEntries().empty());
        const ReportEntry& entry = report.GetEntries().back();
        EXPECT_EQ(entry.text.Find("These files could not be put into the folder:\r\n"), 0) << entry.text.GetString();
        EXPECT_NE(entry.text.Find("\r\njs/MyAnim.js"), -1) << entry.text.GetString();
        EXPECT_EQ(entry.subject, unwritable);
        EXPECT_EQ(entry.severity, ReportSeverity::kError);
        for (const auto& shown : Messages().Messages())
            EXPECT_EQ(shown.text.Find("These files could not"), -1);
    }
    // The HTML5 page writer's and folder maker's own messages are theirs to
    // route; this road's list went to the report.
    Messages().Clear();
}

} // namespace
