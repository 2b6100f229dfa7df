// What the HTML5 export tells about the projects of the fuzz seeds and about
// page sets crafted to go wrong (a page in a folder that is not there, is
// a file or takes no file, a script folder that cannot be made, a runtime file missing from
// the program's folder, a disk that fills, page names that a page's address
// does not carry plainly): each export runs with no main window, no
// document and no application object, its messages in the run's report as
// the boxes showed them, kept in html5-export-messages.txt beside this test
// (support/RoadReplay.h).
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "html5/export/Html5Export.h"
#include "html5_lone_project.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/FileSizeLimit.h"
#include "support/Html5ProgramFolder.h"
#include "support/ProjectSeeds.h"
#include "support/RoadReplay.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace html5_export_messages {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using html5test::LoneProject;

// Exports the page as the export command does; what came of it.
std::string Export(CZivProject& project, const std::string& page)
{
    QxSetProject(&project);
    const BOOL bExported = QxExportHtml5WebPage(project, page.c_str());
    QxSetProject(nullptr);
    return "exported " + std::to_string(bExported) + (fs::exists(page) ? ", a page" : ", no page");
}

TEST(Html5ExportMessages, TheExportTellsWhatItsBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    swftest::ScratchFolder scratch;
    const fs::path folder = fs::path(scratch.File("x")).parent_path();
    const fs::path program = folder / "program";
    qxtest::MakeHtml5ProgramFolder(program);
    const fs::path site = folder / "site";
    qxtest::RoadReplay replay((kSource / "tests" / "html5" / "html5-export-messages.txt").string(),
                              {folder.string()});
    const auto freshSite = [&] {
        fs::remove_all(site);
        fs::create_directories(site);
    };

    // Every seed of the project fuzz target, opened as it is and exported
    // with its own settings but for the program's folder.
    for (const fs::path& seed : qxtest::ProjectSeeds()) {
        const std::string copy = (folder / seed.filename()).string();
        std::ofstream(copy, std::ios::binary) << ReadBytes(seed);
        auto opened = std::make_unique<CZivDoc>();
        ASSERT_TRUE(opened->OnNewDocument());
        {
            // The open's own messages are the open's replay.
            CScriptedAsker asker;
            CRunReport report(&asker);
            CRunScope scope(report);
            const CDialog::ModalDriver former = CDialog::SetModalDriver([](CDialog&) {});
            ASSERT_EQ(opened->OpenProject(copy.c_str()), 1) << seed;
            CDialog::SetModalDriver(former);
        }
        opened->m_strExportProgramFolder = program.string().c_str();
        opened->m_bLoadJavascript = 0;
        replay.Row("export " + fs::relative(seed, kSource).generic_string(), {}, [&] {
            freshSite();
            return Export(*opened, (site / "page.html").string());
        });
    }

    // Page sets crafted to go wrong, with either runtime.
    const std::string ease = (program / "Javascripts for HTML" / "Ease.js").string();
    struct Crafted
    {
        const char* name;
        std::string page;         // below the site folder
        int subfolder = 0;        // the script files in a subfolder of this name: "js"
        bool bEaseMissing = false;
        bool bFullDisk = false;
        bool bFileInTheWay = false;  // a file named as the page's folder (or the script folder)
        bool bFormerPage = false;    // the page of an export before is there
    };
    const Crafted crafted[] = {
        {"a page in a folder that is not there", "no-such-folder/page.html"},
        {"a page in a folder that is a file", "taken/page.html", 0, false, false, true},
        {"a script folder that is a file", "page.html", 1, false, false, true},
        {"a script folder", "page.html", 1},
        {"a runtime file missing", "page.html", 0, true},
        {"a disk that fills", "page.html", 0, false, true},
        {"a disk that fills over a former page", "page.html", 0, false, true, false, true},
        {"a page named with blanks, a quote and a hash", "my \"page\" #1.html"},
        {"a page named with accents", "p\xc3\xa2ge \xc3\xa9t\xc3\xa9.html"},
        {"a page named with no extension", "page"},
    };
    for (const Crafted& c : crafted) {
        for (const int library : {0, 1}) {
            replay.Row(std::string("export crafted/") + c.name + (library == 1 ? ", own runtime" : ", CreateJS"), {},
                       [&] {
                           freshSite();
                           LoneProject lone(program);
                           lone.project.m_nHtml5Library = library;
                           lone.project.m_bHtml5OwnRuntime = library == 1;
                           lone.project.m_nHtml5UseSubdir = c.subfolder;
                           if (c.bFileInTheWay)
                               std::ofstream(site / (c.subfolder ? "js" : "taken")) << "a file";
                           if (c.bEaseMissing)
                               fs::rename(ease, folder / "aside");
                           if (c.bFormerPage)
                               std::ofstream(site / c.page) << "former";
                           std::string outcome;
                           {
                               std::unique_ptr<qxtest::FileSizeLimit> full;
                               if (c.bFullDisk)
                                   full = std::make_unique<qxtest::FileSizeLimit>(64);
                               outcome = Export(lone.project, (site / c.page).string());
                           }
                           if (c.bEaseMissing)
                               fs::rename(folder / "aside", ease);
                           if (c.bFormerPage && fs::exists(site / c.page))
                               outcome += ReadBytes(site / c.page) == "former" ? ", the former page kept"
                                                                                : ", the former page replaced";
                           // Nothing but the pages and the files beside them.
                           for (const fs::directory_entry& entry : fs::directory_iterator(site))
                               if (entry.path().filename().string().find(".tmp") != std::string::npos
                                   || entry.path().filename().string()[0] == '.')
                                   outcome += ", " + entry.path().filename().string() + " left";
                           return outcome;
                       });
        }
    }
    // A folder that is there but takes no file, as a read-only one.
    for (const int library : {0, 1})
        replay.Row(std::string("export crafted/a page in a folder that takes no file") + (library == 1 ? ", own runtime" : ", CreateJS"),
                   {}, [&] {
                       LoneProject lone(program);
                       lone.project.m_nHtml5Library = library;
                       lone.project.m_bHtml5OwnRuntime = library == 1;
                       return Export(lone.project, "/proc/page.html");
                   });
    replay.Check();
}

} // namespace html5_export_messages
