// Class files the export cannot take: a file that loops through links or
// leads outside the class path through one, a document class whose name is
// no dotted identifier, a file that cannot be read. Each is exported by File > Export SWF at version 9 from a
// saved project whose folder is the class path: the export names the file,
// writes no movie, and reads nothing from outside the class path.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A class outside the project folder: read, it would compile and trace.
constexpr const char* kSecret =
    "package {\n  public class Secret {\n    public function Secret() { trace('read from outside'); }\n  }\n}\n";

struct FaultCase
{
    const char* label;
    std::string frameScript;
    std::string docClass;
    // Set up beside the project folder (project) and its sibling (outside).
    void (*arrange)(const fs::path& project, const fs::path& outside);
    std::vector<std::string> said;   // every one in one message
};

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class As3ClassPathFaultsTest : public ::testing::Test
{
protected:
    // Exports the case's project; the messages shown.
    std::vector<std::string> Export(const FaultCase& c, const fs::path& folder, bool& bWrote)
    {
        CZivDoc* doc = nullptr;
        qxtest::NewWindowDocument(window, doc);
        if (!doc)
            return {"no document"};
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        doc->m_strAS3DocClass = c.docClass.c_str();
        if (!c.frameScript.empty())
            doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(c.frameScript.c_str()));
        const fs::path project = folder / "project", outside = folder / "outside";
        fs::create_directories(project);
        WriteText(outside / "Secret.as", kSecret);
        c.arrange(project, outside);
        EXPECT_TRUE(doc->OnSaveDocument((project / "movie.ziv").string().c_str()));
        qxtest::Messages().Clear();
        const std::string movie = (project / "movie.swf").string();
        qxtest::ExportThroughMenu(window, kExportSwf, movie);
        bWrote = fs::exists(movie) && fs::file_size(movie) > 0;
        std::vector<std::string> texts;
        for (const qxtest::ShownMessage& message : qxtest::Messages().Messages())
            texts.push_back(message.text.GetString());
        return texts;
    }

    static constexpr UINT kExportSwf = 4000;
    qxtest::ProgramWindow window;
};

TEST_F(As3ClassPathFaultsTest, TheExportNamesTheFileAndStops)
{
    const std::vector<FaultCase> cases = {
        {"a class file linked to itself",
         "var l:Loop = new Loop();\ntrace(l);\n", "",
         [](const fs::path& project, const fs::path&) { fs::create_symlink("Loop.as", project / "Loop.as"); },
         {"Loop.as", "loops through links"}},
        {"a class file linked to a file outside the class path",
         "var s:Secret = new Secret();\n", "",
         [](const fs::path& project, const fs::path& outside) {
             fs::create_symlink(outside / "Secret.as", project / "Secret.as");
         },
         {"Secret.as", "outside its class path folder"}},
        {"a package folder linked outside the class path",
         "import pkg.Secret;\nvar s:Secret = new Secret();\n", "",
         [](const fs::path& project, const fs::path& outside) { fs::create_directory_symlink(outside, project / "pkg"); },
         {"pkg/Secret.as", "outside its class path folder"}},
        {"package folders linked to each other",
         "import a.Secret;\nvar s:Secret = new Secret();\n", "",
         [](const fs::path& project, const fs::path&) {
             fs::create_directory_symlink("b", project / "a");
             fs::create_directory_symlink("a", project / "b");
         },
         {"a/Secret.as", "loops through links"}},
        {"a document class named by a path", "", "sub/Inner",
         [](const fs::path& project, const fs::path&) { WriteText(project / "sub" / "Inner.as", kSecret); },
         {"Can't find class file", "sub/Inner.as"}},
        {"a document class that is no identifier", "", "my-class",
         [](const fs::path& project, const fs::path&) { WriteText(project / "my-class.as", kSecret); },
         {"Can't find class file", "my-class.as"}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.label);
        swftest::ScratchFolder scratch;
        bool bWrote = true;
        const std::vector<std::string> said = Export(c, scratch.File("case"), bWrote);
        EXPECT_FALSE(bWrote) << "a movie was written";
        bool bNamed = false;
        for (const std::string& text : said) {
            bool bAll = text.find("read from outside") == std::string::npos;
            for (const std::string& part : c.said)
                bAll = bAll && text.find(part) != std::string::npos;
            bNamed = bNamed || bAll;
        }
        std::string all;
        for (const std::string& text : said)
            all += text + "\n";
        EXPECT_TRUE(bNamed) << "the export said:\n" << all;
    }
}

// The folders are listed once an export: a class file written after an
// export that missed it is found by the next.
TEST_F(As3ClassPathFaultsTest, TheNextExportSeesAClassFileAddedSinceTheLast)
{
    swftest::ScratchFolder scratch;
    const FaultCase c{"a document class file added between exports", "", "Late",
                      [](const fs::path&, const fs::path&) {}, {}};
    bool bWrote = true;
    const std::vector<std::string> first = Export(c, scratch.File("case"), bWrote);
    ASSERT_FALSE(first.empty()) << "the export took a document class that has no file";
    EXPECT_FALSE(bWrote);
    const fs::path project = fs::path(scratch.File("case")) / "project";
    WriteText(project / "Late.as",
              "package {\n  import flash.display.MovieClip;\n  public class Late extends MovieClip {\n  }\n}\n");
    qxtest::Messages().Clear();
    const std::string movie = (project / "movie.swf").string();
    qxtest::ExportThroughMenu(window, kExportSwf, movie);
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    EXPECT_TRUE(fs::exists(movie));
}

// A class file that is there but cannot be read: one without permissions
// (only where permissions hold: the super-user reads every file), a socket
// (no one opens it as a file), a link to nothing. The export names the
// file and writes no movie.
TEST_F(As3ClassPathFaultsTest, AClassFileThatCannotBeOpenedStopsTheExport)
{
    const auto locked = [](const fs::path& project, const fs::path&) {
        WriteText(project / "Locked.as", "package {\n  public class Locked {\n  }\n}\n");
        fs::permissions(project / "Locked.as", fs::perms::none);
    };
    const auto socketFile = [](const fs::path& project, const fs::path&) {
        const std::string path = (project / "Locked.as").string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof(address.sun_path)) << path;
        path.copy(address.sun_path, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(0, ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address))) << path;
        ::close(fd);
    };
    const auto dangling = [](const fs::path& project, const fs::path&) {
        fs::create_symlink("Nowhere.as", project / "Locked.as");
    };
    struct Row
    {
        FaultCase c;
        bool bNeedsPermissions;
    };
    const std::vector<Row> rows = {
        {{"an unreadable class file", "var s:Locked = new Locked();\n", "", locked, {"Locked.as"}}, true},
        {{"a socket for a class file", "var s:Locked = new Locked();\n", "", socketFile, {"Locked.as"}}, false},
        {{"a link to nothing", "var s:Locked = new Locked();\n", "", dangling, {"Locked.as"}}, false},
    };
    int tried = 0;
    for (const Row& row : rows) {
        if (row.bNeedsPermissions && ::geteuid() == 0)
            continue;   // permissions do not hold for the super-user
        SCOPED_TRACE(row.c.label);
        ++tried;
        swftest::ScratchFolder scratch;
        bool bWrote = true;
        const std::vector<std::string> said = Export(row.c, scratch.File("case"), bWrote);
        EXPECT_FALSE(bWrote);
        EXPECT_FALSE(said.empty());
        if (!said.empty())
            EXPECT_NE(std::string::npos, said.front().find("Locked.as")) << said.front();
    }
    EXPECT_GE(tried, 2);
}

} // namespace
