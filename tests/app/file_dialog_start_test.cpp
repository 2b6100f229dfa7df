// Where File > Open, Save As and the exports' file choosers open: in the
// project's folder with the project's name and the export's extension once
// the project is saved; before that in the folder last chosen in any file
// chooser, which the program keeps.
#include "app/PublishDlgs.h"
#include "app/SvgOptionsDlg.h"
#include "platform/FileDialog.h"
#include "platform/SystemPath.h"
#include "platform/WinApp.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT kChooserOpen = 57601, kChooserSaveAs = 57604, kChooserSwf = 4000, kChooserSvg = 33184, kChooserSwfHtml = 32948;

TEST(FileDialogStart, ChoosersStartBesideTheProjectOrInTheLastFolder)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("qx_chooser_start_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"a", "b", "c"})
        fs::create_directories(root / folder);
    const auto in = [&](const char* file) { return (root / file).string(); };

    qxtest::DocumentWindow w;
    const std::string untitled = std::string(w.Doc()->GetTitle()) + ".ziv";
    // The dialogs around the SVG and SWF-with-page choosers go on to them.
    qxtest::DialogScript dialogs({
        {CSvgOptionsDlg::IDD, [](CDialog& d) { qxtest::Click(d, IDOK); }},
        {CExportSwfHtmlDlg::IDD, [](CDialog& d) { qxtest::Click(d, CExportSwfHtmlDlg::IDC_SWF_BROWSE); }},
    });

    struct Step
    {
        const char* what;
        UINT nCommand;
        std::string proposed;   // what the chooser shows when it opens
        std::string chosen;     // empty: cancelled
    };
    const Step steps[] = {
        {"a first export", kChooserSwf, "", in("a/first.swf")},
        {"save as an unsaved project", kChooserSaveAs, in("a/") + untitled, in("b/Movie.ziv")},
        {"export to another folder", kChooserSwf, in("b/Movie.swf"), in("c/other.swf")},
        {"export again", kChooserSwf, in("b/Movie.swf"), ""},
        {"SVG", kChooserSvg, in("b/Movie.svg"), ""},
        {"SWF and page", kChooserSwfHtml, in("b/Movie.swf"), ""},
        {"open", kChooserOpen, in("b/"), ""},
        {"save as", kChooserSaveAs, in("b/Movie.ziv"), ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::string proposed = "no chooser";
        CFileDialog::SetResponder([&](CFileDialog& dialog) {
            proposed = dialog.GetProposedPath().GetString();
            if (step.chosen.empty())
                return IDCANCEL;
            dialog.SetPathName(step.chosen.c_str());
            return IDOK;
        });
        ASSERT_TRUE(w.ChooseMenu(step.nCommand));
        if (!step.proposed.empty())
            EXPECT_EQ(step.proposed, proposed);
        if (!step.chosen.empty())
            EXPECT_TRUE(fs::exists(step.chosen));
    }
    CFileDialog::SetResponder(nullptr);
    fs::remove_all(root);
}

// With no project and no folder chosen before, a chooser opens in the
// user's documents folder, else in home: never in the folder the program
// was started from.
TEST(FileDialogStart, WithNothingToGoByChoosersOpenInDocumentsElseHome)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("qx_chooser_home_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::create_directories(root / "started here");
    const QByteArray home = qgetenv("HOME"), documents = qgetenv("XDG_DOCUMENTS_DIR");
    const CString startedIn = SystemPath::CurrentDirectory();
    qputenv("HOME", (root / "home").string().c_str());
    qunsetenv("XDG_DOCUMENTS_DIR");
    SystemPath::SetCurrentDirectory((root / "started here").string().c_str());

    qxtest::DocumentWindow w;
    AfxGetApp()->WriteProfileString("File Dialogs", "Last Folder", "");
    struct Case
    {
        const char* what;
        bool bDocuments;   // ~/Documents made first
        fs::path proposedFolder;
    };
    const Case cases[] = {{"no documents folder", false, root / "home"},
                          {"a documents folder", true, root / "home" / "Documents"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bDocuments)
            fs::create_directories(root / "home" / "Documents");
        std::string proposed;
        CFileDialog::SetResponder([&](CFileDialog& dialog) {
            proposed = dialog.GetProposedPath().GetString();
            return IDCANCEL;
        });
        ASSERT_TRUE(w.ChooseMenu(kChooserOpen));
        EXPECT_EQ((c.proposedFolder / "").string(), proposed);
    }
    CFileDialog::SetResponder(nullptr);
    SystemPath::SetCurrentDirectory(startedIn);
    qputenv("HOME", home);
    if (!documents.isEmpty())
        qputenv("XDG_DOCUMENTS_DIR", documents);
    fs::remove_all(root);
}

} // namespace
