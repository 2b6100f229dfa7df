// The HTML5 export of a project on its own: no document, no main window and
// no application object in the process, the page set written under a run
// report whose scripted asker answers; what the export has to tell (a
// missing runtime file, a page that cannot be written, where the files
// went) is in the report, in order, and no message box is shown.
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "html5/export/Html5Export.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/WinApp.h"
#include "html5_lone_project.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Told
{
    std::string text;
    ReportSeverity severity;
    std::string subject;
};

TEST(Html5ExportWithoutWindow, TheReportCarriesWhatTheExportTells)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    ASSERT_EQ(QxGetZivApp(), nullptr);
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program");
    qxtest::MakeHtml5ProgramFolder(program);
    const fs::path site = scratch.File("site");
    fs::create_directories(site);

    html5test::LoneProject lone(program);
    CZivProject& project = lone.project;
    QxSetProject(&project);

    const std::string page = (site / "page.html").string();
    const std::string unwritableFolder = (site / "no-such-folder").string();
    const std::string unwritable = (site / "no-such-folder" / "page.html").string();
    const std::string ease = (program / "Javascripts for HTML" / "Ease.js").string();
    const std::string note = "The project image/sound/video files have been copied\r\n"
                             "to the same folder with the Html5 file you just saved\r\n"
                             "as well as the javascript and css files.";
    struct Case
    {
        const char* name;
        int library;
        bool bEaseMissing;
        std::string pagePath;
        bool bExported;
        std::vector<Told> told;
    };
    const Case cases[] = {
        {"CreateJS-based runtime", 0, false, page, true, {{note, ReportSeverity::kNote, page}}},
        {"own runtime, a runtime file missing", 1, true, page, true,
         {{"Can't find Ease.js in Javascripts for HTML folder.", ReportSeverity::kError, ease},
          {note, ReportSeverity::kNote, page}}},
        {"a page that cannot be written", 0, false, unwritable, false,
         // One message for every file the folder did not take.
         {{"These files could not be written in " + unwritableFolder +
               " (No such file or directory):\r\npage.html\r\neaseljs.min.js\r\ntweenx.min.js\r\n"
               "movieclip.min.js\r\nzentjs.min.js",
           ReportSeverity::kError, unwritableFolder}}},
    };
    qxtest::Messages().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.m_nHtml5Library = c.library;
        project.m_bHtml5OwnRuntime = c.library == 1;
        if (c.bEaseMissing)
            fs::rename(ease, scratch.File("aside"));
        CScriptedAsker asker;
        CRunReport report(&asker);
        BOOL bExported = FALSE;
        {
            CRunScope scope(report);
            bExported = QxExportHtml5WebPage(project, c.pagePath.c_str());
        }
        if (c.bEaseMissing)
            fs::rename(scratch.File("aside"), ease);
        EXPECT_EQ(c.bExported, bool(bExported));
        EXPECT_EQ(c.bExported, fs::exists(c.pagePath));
        ASSERT_EQ(c.told.size(), report.GetEntries().size()) << report.Text().GetString();
        for (size_t i = 0; i < c.told.size(); ++i) {
            const ReportEntry& entry = report.GetEntries()[i];
            EXPECT_EQ(c.told[i].text, entry.text.GetString()) << i;
            EXPECT_EQ(c.told[i].severity, entry.severity) << i;
            EXPECT_EQ(c.told[i].subject, entry.subject.GetString()) << i;
            EXPECT_EQ(UINT(MB_OK), entry.type & MB_TYPEMASK) << i;
        }
        EXPECT_EQ(std::any_of(c.told.begin(), c.told.end(),
                              [](const Told& t) { return t.severity == ReportSeverity::kError; }),
                  report.HasErrors());
    }
    // Nothing reached a message box, and nothing of the window was made.
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    // Fatal, yet the project is let go below.
    qxtest::AssertNothingOfTheWindow();
    QxSetProject(nullptr);
}

} // namespace
