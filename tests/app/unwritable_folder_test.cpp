// The exports into a folder nothing can be written to, chosen through the
// File menu: one message names the folder and every file that could not be
// written there, and no message is without a name.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "support/ExportSwfHtmlAnswer.h"
#include "support/Html5ProgramFolder.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwfHtml = 32948;
constexpr UINT kExportHtml5WebPage = 33268;

// A folder that exists and takes no new file: the scratch folder's "site"
// without write permission, or, for root (whom permissions do not stop),
// the system's read-only "/sys".
fs::path ReadOnlyFolder(const swftest::ScratchFolder& scratch)
{
    if (geteuid() == 0)
        return "/sys";
    const fs::path folder = scratch.File("site");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return folder;
}

// Every message named the folder and the system's reason; the one message
// holds each file's name.
void ExpectOneMessageNaming(const fs::path& folder, const std::vector<std::string>& files)
{
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    const std::string text = Messages().Last().GetString();
    EXPECT_NE(std::string::npos, text.find(folder.string())) << text;
    // A file is refused by the folder's permissions; a folder inside "/sys"
    // is not permitted even to root.
    const bool denied = text.find(std::string("(") + std::strerror(EACCES) + ")") != std::string::npos
                        || text.find(std::string("(") + std::strerror(EPERM) + ")") != std::string::npos;
    EXPECT_TRUE(denied) << text;
    for (const std::string& file : files)
        EXPECT_NE(std::string::npos, text.find(file)) << file << " in " << text;
}

TEST(UnwritableFolder, TheSwfAndHtmlExportSaysOnceWhatCouldNotBeWritten)
{
    qxtest::ProgramWindow window;
    ASSERT_NE(nullptr, window.Doc());
    // The embedding script the page loads, in a program folder of the test's.
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program");
    fs::create_directories(program / "Javascripts for HTML");
    std::ofstream(program / "Javascripts for HTML" / "swfobject.js") << "// swfobject.js\n";
    const CString savedProgramFolder = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = program.string().c_str();
    const fs::path readOnly = ReadOnlyFolder(scratch);
    const fs::path writable = scratch.File("writable");
    fs::create_directories(writable);
    struct Case
    {
        const char* name;
        fs::path swfFolder, pageFolder;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"both in the folder", readOnly, readOnly, {"movie.swf"}},
        {"the page in the folder", writable, readOnly, {"movie.html", "swfobject.js"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::AnswerExportSwfHtmlDialog(c.swfFolder / "movie.swf", c.pageFolder / "movie.html", nullptr);
        Messages().Clear();
        ASSERT_TRUE(window.ChooseMenu(kExportSwfHtml));
        CDialog::SetModalDriver(nullptr);
        ExpectOneMessageNaming(c.pageFolder, c.named);
    }
    QxGetZivApp()->m_strProgramFolder = savedProgramFolder;
}

TEST(UnwritableFolder, TheSwfExportSaysWhatCouldNotBeWrittenAndWhy)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    swftest::ScratchFolder scratch;
    const fs::path readOnly = ReadOnlyFolder(scratch);
    // A compressed movie is compressed into its file, an uncompressed one
    // written whole: either way the message says why.
    for (const BOOL compress : {TRUE, FALSE}) {
        SCOPED_TRACE(compress ? "compressed" : "uncompressed");
        doc->m_bCompressSwf = compress;
        Messages().Clear();
        qxtest::Choosers().QueuePath((readOnly / "movie.swf").string().c_str());
        ASSERT_TRUE(window.ChooseMenu(CZivDoc::kCmdExportSwf));
        ExpectOneMessageNaming(readOnly, {"movie.swf"});
        EXPECT_FALSE(fs::exists(readOnly / "movie.swf"));
    }
}

TEST(UnwritableFolder, TheHtml5ExportSaysOnceWhatCouldNotBeWritten)
{
    qxtest::ProgramWindow window{QX_SKILL_HTML5_KEYFRAMES};
    CZivDoc* doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    swftest::ScratchFolder scratch;
    const fs::path program = fs::path(scratch.File("program"));
    qxtest::MakeHtml5ProgramFolder(program);
    doc->m_strExportProgramFolder = program.string().c_str();
    struct Case
    {
        const char* name;
        BOOL bOwnRuntime;
        int nUseSubfolder;
        std::vector<std::string> named;   // besides the folder
    };
    const Case cases[] = {
        {"CreateJS-based runtime", FALSE, 0, {"page.html", "page.js", "easeljs.min.js"}},
        {"own runtime", TRUE, 0, {"page.html", "page.js"}},
        {"scripts in a subfolder", FALSE, 1, {"/js"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_bHtml5OwnRuntime = c.bOwnRuntime;
        doc->m_nHtml5UseSubdir = c.nUseSubfolder;
        doc->m_strHtml5Subdir = "js";
        doc->m_bLoadJavascript = 1;
        const fs::path folder = ReadOnlyFolder(scratch);
        Messages().Clear();
        qxtest::Choosers().QueuePath((folder / "page.html").string().c_str());
        ASSERT_TRUE(window.ChooseMenu(kExportHtml5WebPage));
        ExpectOneMessageNaming(folder, c.named);
    }
}

} // namespace
