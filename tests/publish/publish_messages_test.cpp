// What publishing tells about inputs crafted to go wrong: the SWF page's
// code for a movie whose path lacks the subfolder the settings name, and
// the files an HTML5 animation takes to the author's own page editor put
// into a folder that cannot take them (below a plain file, a script folder
// whose name a file holds), with a picture whose file is not there or a
// program folder without the runtime. Each run goes the way its dialog or
// wizard drives it, with no main window, no document and no application
// object; its messages in the run's report as the boxes showed them, kept
// in publish-messages.txt beside this test (support/RoadReplay.h).
#include "common/Globals.h"
#include "html5/html5_lone_project.h"
#include "import/ShapeBitmap.h"
#include "model/NSidedShape.h"
#include "publish/Html5EditorFiles.h"
#include "publish/SwfEmbedCode.h"
#include "support/Html5ProgramFolder.h"
#include "support/RoadReplay.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace publish_messages {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

// A picture of the movie at the path, as the project stores it (below the
// project's folder), written there unless bMissing.
void AddPicture(CZivProject& project, const fs::path& projectFolder, const std::string& stored, int nNumber,
                bool bMissing)
{
    const fs::path file = projectFolder / stored;
    if (!bMissing) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "png " << stored;
    }
    auto* pDef = new NSidedShape(("Picture" + std::to_string(nNumber)).c_str(), TRUE);
    pDef->AssignNextLevelIn(project.m_pMainMovie);
    project.AddShapeParent(pDef);
    auto* pBitmap = new CShapeBitmap(stored.c_str());
    project.AddBitmap(pBitmap);
    pDef->SetShapeBitmap(pBitmap);
}

// The files the page needs, put into the folder as the wizard's last page
// does once the folder is chosen; what the folder holds after.
std::string AssembleFiles(CZivProject& project, const fs::path& upload)
{
    CHtml5EditorNames names;
    names.scriptFolder = "js";
    names.jsFile = "MyAnim2.js";
    names.cssFile = "MyAnim2.css";
    QxSetProject(&project);
    const BOOL bAll = QxAssembleHtml5EditorFiles(project, names, upload.string().c_str());
    QxSetProject(nullptr);
    std::error_code failed;
    return "all put " + std::to_string(bAll) + ", script " + std::to_string(fs::is_regular_file(upload / "js/MyAnim2.js", failed))
           + ", runtime " + std::to_string(fs::is_regular_file(upload / "js/easeljs.min.js", failed)) + ", picture "
           + std::to_string(fs::is_regular_file(upload / "img/pic.png", failed));
}

TEST(PublishMessages, EachPublishingRunTellsWhatItsBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    swftest::ScratchFolder scratch;
    const fs::path folder = fs::path(scratch.File("x")).parent_path();
    qxtest::RoadReplay replay((kSource / "tests" / "publish" / "publish-messages.txt").string(), {folder.string()});

    // The SWF page's code, the whole page or the movie's part, for a path
    // whose last folder is not the subfolder named (either separator).
    struct CodeRow
    {
        const char* name;
        const char* subfolder;
        const char* path;
        bool bFullPage;
    };
    const CodeRow codeRows[] = {
        {"a page whose movie's folder is not the subfolder", "art", "/site/graphics/movie.swf", true},
        {"the movie's part, its folder not the subfolder", "Art", "/site/graphics/movie.swf", false},
        {"a page whose movie's path has no folder", "graphics", "movie.swf", true},
        {"a page whose movie's path has backslashes", "graphic", "C:\\site\\graphics\\movie.swf", true},
    };
    for (const CodeRow& row : codeRows)
        replay.Row(std::string("page code: ") + row.name, {}, [&] {
            html5test::LoneProject lone(folder / "program");
            lone.project.m_SwfSubfolder = row.subfolder;
            const CString code = WriteSwfPageCode(lone.project, row.path, SwfMovieFacts(), row.bFullPage ? TRUE : FALSE,
                                                  TRUE, FALSE, SwfPageOptions());
            return std::string("code naming movie.swf ") + std::to_string(code.Find("movie.swf") >= 0);
        });

    // The page editor's files.
    const fs::path program = folder / "program";
    qxtest::MakeHtml5ProgramFolder(program);
    const fs::path bare = folder / "bare-program";
    fs::create_directories(bare);
    const fs::path plainFile = folder / "plain-file";
    std::ofstream(plainFile) << "not a folder";
    struct FilesRow
    {
        const char* name;
        bool bBelowFile;     // the folder chosen lies below a plain file
        bool bScriptIsFile;  // the script folder's name is a plain file's
        bool bMissingPicture;
        bool bBareProgram;
    };
    const FilesRow filesRows[] = {
        {"a folder below a plain file", true, false, false, false},
        {"a script folder whose name a file holds", false, true, false, false},
        {"a picture whose file is not there", false, false, true, false},
        {"a program folder without the runtime", false, false, false, true},
    };
    for (const FilesRow& row : filesRows)
        replay.Row(std::string("editor files: ") + row.name, {}, [&] {
            html5test::LoneProject lone(row.bBareProgram ? bare : program);
            const fs::path project = folder / "project";
            fs::remove_all(project);
            fs::create_directories(project / "img");
            lone.project.m_strProjectFolder = (project.string() + "/").c_str();
            AddPicture(lone.project, project, "img/pic.png", 1, false);
            if (row.bMissingPicture)
                AddPicture(lone.project, project, "img/gone.png", 2, true);
            fs::path upload = folder / "upload";
            fs::remove_all(upload);
            fs::create_directories(upload);
            if (row.bScriptIsFile)
                std::ofstream(upload / "js") << "not a folder";
            if (row.bBelowFile)
                upload = plainFile / "upload";
            return AssembleFiles(lone.project, upload);
        });

    replay.Check();
}

} // namespace publish_messages
