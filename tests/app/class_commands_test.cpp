// File > Action Script Classes, driven through the window's menu: the
// question that turns a movie into an ActionScript 3 movie first, the class
// file editor on a new or an opened file, the shared class paths with their
// search orders (kept for the next start), and the document class (kept in
// the project).
#include "app/ClassPathDlgs.h"
#include "app/Registry.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Choosers;
using qxtest::Messages;

// Each test runs the menu commands in a program window of its own and handles the dialogs from a
// callback, so a modal command runs from start to finish inside one call to Choose. Message box
// answers and file chooser paths are queued before the command, and what was shown is read from
// the same two logs afterwards. The application's class settings are saved and set to known values
// before a test and put back after it. Tests that are not about the ActionScript 3 question set
// version 9 or later first, as the commands ask it below that.
constexpr UINT kNewClass = 33247, kOpenClass = 33248, kRootPaths = 33251, kDocumentClass = 33260;

// A test starts with no shared class paths, the project folder searched first and the core classes
// last. These orders differ, so the class paths dialog closes without a refusal unless a test
// picks equal ones.
class ClassCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        // Copied into an array of the fixture's own, because the application's list is emptied a
        // few lines further down.
        m_saved.paths.Append(m_pApp->m_SharedClassPaths);
        m_saved.nProject = m_pApp->m_nProjectFolderOrder;
        m_saved.nCore = m_pApp->m_nCoreClassesOrder;
        m_saved.bDontAsk = m_pApp->bDontAskSaveClass;
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_nProjectFolderOrder = CZivApp::kSearchFirst;
        m_pApp->m_nCoreClassesOrder = CZivApp::kSearchLast;
        // The process id and the test's name make the folder unique, so tests running side by side
        // in several processes do not delete each other's files.
        m_dir = fs::temp_directory_path() /
                ("qx_classes_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run with the same process id may have left, so that a file a
        // test takes to be missing really is.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // A failed assertion in Choose returns before the driver is taken out, and that driver
        // refers to locals that are gone by now. It is dropped before anything else is taken down.
        CDialog::SetModalDriver(nullptr);
        // Append adds at the end, so without emptying the list first the test's paths would stay
        // in front of the saved ones.
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_saved.paths);
        m_pApp->m_nProjectFolderOrder = m_saved.nProject;
        m_pApp->m_nCoreClassesOrder = m_saved.nCore;
        m_pApp->bDontAskSaveClass = m_saved.bDontAsk;
        m_w.reset();
        fs::remove_all(m_dir);
        // What a test wrote to the settings store is not left for the next.
        QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()),
                        QSettings::IniFormat);
        // Drops every key in this settings file, not only those a test wrote. It comes after the
        // window is gone, so that anything stored while it closes is cleared too.
        store.clear();
        store.sync();
    }

    CZivDoc* Doc() const { return m_w->Doc(); }
    // Only builds the name and creates nothing, so it can also name a file that does not exist.
    CString PathOf(const std::string& relative) const { return CString((m_dir / relative).string()); }
    // Unlike PathOf, the folder exists when this returns; asking for the same one again does no
    // harm.
    CString Folder(const std::string& relative) const
    {
        fs::create_directories(m_dir / relative);
        return PathOf(relative);
    }

    // Chooses the command in the menu; every dialog that opens is named in
    // `opened` (by its caption) and handed to drive, which ends it.
    void Choose(UINT nID, const std::function<void(CDialog&)>& drive = {})
    {
        // The callback holds references to this call's arguments, so it must not outlive the call;
        // it is taken out again after the menu entry has been chosen. It runs once for each
        // dialog, also for one opened from inside another.
        CDialog::SetModalDriver([&](CDialog& d) {
            // The caption is read before drive runs, since drive may end the dialog.
            CString caption;
            d.GetWindowText(caption);
            // Captions pile up over several calls. A test that counts the windows of one command
            // clears m_opened first.
            m_opened.push_back(caption);
            // Without drive nothing ends a dialog, so leave it out only where the command is
            // expected to open none.
            if (drive)
                drive(d);
        });
        // The assertion leaves Choose but not the test that called it, which goes on with its own
        // checks.
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_w->Frame(), nID));
        CDialog::SetModalDriver(nullptr);
    }

    // The class paths dialog's buttons and list.
    static CString SelectedPath(CDialog& d) { return qxtest::ListSelected(d, CSharedClassPathsDlg::IDC_PATHS); }
    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    // Takes the way of the close box, which the dialog can refuse; EndDialog, used in other tests,
    // does not ask. After this call the dialog may still be open.
    static void Close(CDialog& d) { d.SendMessage(WM_CLOSE); }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CZivApp* m_pApp = nullptr;
    struct
    {
        CStringArray paths;
        int nProject = 0, nCore = 1;
        BOOL bDontAsk = 0;
    } m_saved;
    fs::path m_dir;
    // Captions in the order the dialogs opened. File choosers and message boxes are not among
    // them; they are counted in Choosers() and Messages().
    std::vector<CString> m_opened;
};

// On a movie below version 9 every command asks first; No leaves the
// version and opens nothing, Yes sets version 9 and goes on.
TEST_F(ClassCommandsTest, EachCommandOffersToSwitchTheMovieToActionScript3)
{
    struct Case
    {
        UINT nID;
        const char* opens;   // the caption of the window that opens after Yes
    };
    const Case cases[] = {{kNewClass, "Action Script Class Editor"},
                          {kOpenClass, nullptr},   // the file chooser, cancelled
                          {kRootPaths, "Root Paths for Classes"},
                          {kDocumentClass, "Document Class"}};
    // Keeps the hint on saving classes away, so that New Class opens exactly one window like the
    // others.
    m_pApp->bDontAskSaveClass = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        for (const int nAnswer : {IDNO, IDYES}) {
            // Set again for each answer, because a Yes leaves the movie at version 9 and the next
            // command would then not ask.
            Doc()->m_nSwfVersion = 8;
            // Cleared after the version is set, so that a modified document afterwards is the
            // command's doing.
            Doc()->SetModifiedFlag(FALSE);
            Messages().Clear();
            Choosers().Clear();
            m_opened.clear();
            Messages().QueueAnswer(nAnswer);
            Choose(c.nID, [](CDialog& d) { d.EndDialog(IDCANCEL); });
            ASSERT_EQ(1u, Messages().Count());
            const qxtest::ShownMessage& asked = Messages().Messages()[0];
            // Find must give 0: the message has to begin with this text, but more may follow it.
            EXPECT_EQ(0, asked.text.Find("In order to create or edit a class, the editor must be set for Action "
                                         "Script 3.0.\r\n\r\nDo you want the Flash export to be changed to "
                                         "version 9 with Action Script 3.0 capability?"));
            // The masks leave just the button set and the icon to compare; other flags, such as a
            // default button, do not matter.
            EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), asked.type & (MB_TYPEMASK | MB_ICONMASK));
            if (nAnswer == IDNO) {
                EXPECT_EQ(8, Doc()->m_nSwfVersion);
                EXPECT_FALSE(Doc()->IsModified());
                EXPECT_TRUE(m_opened.empty());
                EXPECT_EQ(0u, Choosers().Count());
                continue;
            }
            EXPECT_EQ(9, Doc()->m_nSwfVersion);
            EXPECT_TRUE(Doc()->IsModified());
            if (c.opens) {
                ASSERT_EQ(1u, m_opened.size());
                EXPECT_STREQ(c.opens, m_opened[0]);
            } else {
                // The chooser does not go through the modal driver, so it shows up in this count
                // and not in m_opened.
                EXPECT_EQ(1u, Choosers().Count());
            }
        }
    }
    // An ActionScript 3 movie is not asked.
    Messages().Clear();
    m_opened.clear();
    // The last round answered Yes, so the document is still at version 9 here.
    Choose(kDocumentClass, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(1u, m_opened.size());
}

// The gates: ActionScript 3 from version 9, the version-10 features from 10.
// The class editor opens in the dialect they give.
TEST_F(ClassCommandsTest, TheVersionGatesChooseTheClassEditorsDialect)
{
    struct Case
    {
        int nVersion;
        bool bAS3, bSwf10;
        int nLanguage;   // of both editors; -1 when the movie is asked first
    };
    const Case cases[] = {{-2, false, false, -1}, {5, false, false, -1}, {8, false, false, -1},
                          {9, true, false, 1},    {10, true, true, 2}};
    const CString path = PathOf("Gate.as");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Open Class reads it.
    std::ofstream(path.GetString(), std::ios::binary) << "package {}\r\n";
    m_pApp->bDontAskSaveClass = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        Doc()->m_nSwfVersion = c.nVersion;
        // Comparing with FALSE first turns the BOOL into a bool, so any nonzero value counts as
        // true.
        EXPECT_EQ(c.bAS3, Doc()->IsAS3() != FALSE);
        EXPECT_EQ(c.bSwf10, Doc()->IsSwf10OrLater() != FALSE);
        // Below version 9 the command would put up its question, and no answer is queued for it.
        if (c.nLanguage < 0)
            continue;
        for (const UINT nID : {kNewClass, kOpenClass}) {
            // Stays -1 if no class editor opens, so a missing editor fails the comparison instead
            // of passing on an earlier value.
            int nLanguage = -1;
            Choosers().QueuePath(path);
            Choose(nID, [&](CDialog& d) {
                if (auto* pEditor = dynamic_cast<CPackageScriptEditorDlg*>(&d))
                    nLanguage = pEditor->m_nLanguage;
                d.EndDialog(IDCANCEL);
            });
            EXPECT_EQ(c.nLanguage, nLanguage) << nID;
            Choosers().Clear();
        }
    }
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(ClassCommandsTest, TheCommandsAreClosedWhileTheMoviePlays)
{
    for (const UINT nID : {kNewClass, kOpenClass, kRootPaths, kDocumentClass}) {
        SCOPED_TRACE(nID);
        m_w->Frame()->m_bPlaying = 1;
        // Looked up after the flag is set, and again after it is reset, so that each check reads
        // the entry as it is in that state.
        QAction* pEntry = m_w->MenuEntry(nID);
        ASSERT_NE(nullptr, pEntry);
        EXPECT_FALSE(pEntry->isEnabled());
        // Shows that the playing flag alone closes the entry, and leaves the frame stopped for the
        // next command.
        m_w->Frame()->m_bPlaying = 0;
        EXPECT_TRUE(m_w->MenuEntry(nID)->isEnabled());
    }
}

// OK stores the name (an empty one too), Cancel nothing; the name goes
// with the project.
TEST_F(ClassCommandsTest, TheDocumentClassIsKeptInTheProject)
{
    Doc()->m_nSwfVersion = 9;
    struct Case
    {
        const char* typed;
        UINT nButton;
        const char* kept;
    };
    // The rows build on each other: after "Other" is cancelled the third dialog must open on
    // "game.Main", and after the empty name is accepted the fourth must open on an empty field.
    const Case cases[] = {{"game.Main", IDOK, "game.Main"},
                          {"Other", IDCANCEL, "game.Main"},
                          {"", IDOK, ""},
                          {"Main", IDOK, "Main"}};
    Doc()->m_strAS3DocClass = "Start";
    CString previous = "Start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A mark no row expects, so a dialog that never opened is not mistaken for one showing an
        // empty name.
        CString shown = "?";
        Choose(kDocumentClass, [&](CDialog& d) {
            d.GetDlgItemText(CDocumentClass::IDC_CLASS_NAME, shown);
            d.SetDlgItemText(CDocumentClass::IDC_CLASS_NAME, c.typed);
            qxtest::Click(d, c.nButton);
        });
        // The dialog opens on the document's name.
        EXPECT_STREQ(previous, shown);
        EXPECT_STREQ(c.kept, Doc()->m_strAS3DocClass);
        previous = Doc()->m_strAS3DocClass;
    }

    const CString project = PathOf("movie.ziv");
    // Saved uncompressed so that the file can be searched as plain text below.
    Doc()->m_bSaveCompressed = 0;
    ASSERT_TRUE(Doc()->OnSaveDocument(project));
    std::ifstream file(project.GetString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("$doc$")) << "the project names the document class";
    // With another name in memory, "Main" can only come back from the file.
    Doc()->m_strAS3DocClass = "changed";
    ASSERT_TRUE(Doc()->OnOpenDocument(project));
    EXPECT_STREQ("Main", Doc()->m_strAS3DocClass);
}

TEST_F(ClassCommandsTest, OpenClassOpensTheChosenFileInTheClassEditor)
{
    Doc()->m_nSwfVersion = 10;
    const CString path = PathOf("Ball Game.as");
    {
        // The inner block closes the stream, so the whole text is written before the command opens
        // the file.
        std::ofstream file(path.GetString(), std::ios::binary);
        file << "package game {\r\n\tpublic class Ball {}\r\n}\r\n";
    }
    CString text, caption, okText;
    Choosers().QueuePath(path);
    Choose(kOpenClass, [&](CDialog& d) {
        auto* pEditor = dynamic_cast<CPackageScriptEditorDlg*>(&d);
        ASSERT_NE(nullptr, pEditor);
        text = pEditor->m_strScript;
        d.GetWindowText(caption);
        d.GetDlgItemText(IDOK, okText);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(1u, Choosers().Count());
    EXPECT_TRUE(Choosers().Choosers()[0].bOpen);
    EXPECT_STREQ("as", Choosers().Choosers()[0].defaultExt);
    EXPECT_STREQ("*.as|*.as||", Choosers().Choosers()[0].filter);
    // The editor's text differs from the file: the tab before "public" has become three spaces and
    // the line break after the last brace is gone, while the inner line breaks stay.
    EXPECT_STREQ("package game {\r\n   public class Ball {}\r\n}", text);
    EXPECT_STREQ("Action Script Class Editor", caption);
    EXPECT_STREQ("Save to File", okText);

    // A file that cannot be read opens nothing.
    m_opened.clear();
    Choosers().Clear();
    // A path is queued, so the chooser is not cancelled; it is the reading of the file that fails.
    Choosers().QueuePath(PathOf("missing.as"));
    Choose(kOpenClass);
    EXPECT_TRUE(m_opened.empty());
}

// The hint on saving classes comes first until the user asks not to see it
// again; the editor then opens empty.
TEST_F(ClassCommandsTest, NewClassShowsTheSavingHintUntilDismissed)
{
    Doc()->m_nSwfVersion = 9;
    m_pApp->bDontAskSaveClass = FALSE;
    struct Round
    {
        bool bTickDontShow;
        std::vector<std::string> opened;
        BOOL bDontAskAfter;
    };
    // The rounds share the application's flag: the first leaves it FALSE, so the hint returns in
    // the second, where the tick sets it to TRUE, and the third goes straight to the editor.
    const Round rounds[] = {
        {false, {"Instructions for Saving Class in Package", "Action Script Class Editor"}, FALSE},
        {true, {"Instructions for Saving Class in Package", "Action Script Class Editor"}, TRUE},
        {false, {"Action Script Class Editor"}, TRUE},
    };
    for (const Round& round : rounds) {
        m_opened.clear();
        CString page, script = "?";
        Choose(kNewClass, [&](CDialog& d) {
            if (auto* pHint = dynamic_cast<CHelpWithContinue*>(&d)) {
                page = pHint->GetPagePath();
                if (round.bTickDontShow)
                    qxtest::Click(d, CHelpWithContinue::IDC_DONT_SHOW);
                // Cancel closes only the hint and does not call off the command: the editor is
                // expected right after it.
                qxtest::Click(d, IDCANCEL);
            } else if (auto* pEditor = dynamic_cast<CPackageScriptEditorDlg*>(&d)) {
                script = pEditor->m_strScript;
                d.EndDialog(IDCANCEL);
            }
        });
        // Must stop the test on a difference, since the loop below indexes the expected captions
        // by the number of windows opened.
        ASSERT_EQ(round.opened.size(), m_opened.size());
        for (size_t i = 0; i < m_opened.size(); ++i)
            EXPECT_STREQ(round.opened[i].c_str(), m_opened[i]);
        if (round.opened.size() == 2) {
            EXPECT_NE(-1, page.Find("saveclassinpackage.htm"));
        }
        // The mark "?" would still be here if the editor had not opened.
        EXPECT_STREQ("", script);
        EXPECT_EQ(round.bDontAskAfter, m_pApp->bDontAskSaveClass);
    }
}

// Adding takes every folder chosen, also one already listed; delete and
// the moves keep the selection where the list says.
TEST_F(ClassCommandsTest, RootPathsAddDeleteAndMoveKeepTheSelection)
{
    Doc()->m_nSwfVersion = 9;
    m_pApp->AddSharedClassPath("/shared/first");
    const CString a = Folder("a"), b = Folder("b");
    // The state expected after the action, each step starting from the one before. Delete needs a
    // selection, Up one that is not first, Down one that is not last.
    struct Step
    {
        const char* action;   // "add <folder>", "del", "up", "down", "select <index>"
        std::vector<std::string> paths;
        std::string selected;
        bool bDel, bUp, bDown;
    };
    const std::string sa(a.GetString()), sb(b.GetString());
    // The flags also tell equal entries apart. After the second "add a" the list holds the folder
    // twice, and Down being closed shows that the lower one is selected. After the first "del" Up
    // is closed, so the selected entry is the one at index 0 and not its twin at index 2.
    const std::vector<Step> steps = {
        {"", {"/shared/first"}, "/shared/first", true, false, false},
        {"add a", {"/shared/first", sa}, sa, true, true, false},
        {"add a", {"/shared/first", sa, sa}, sa, true, true, false},
        {"add b", {"/shared/first", sa, sa, sb}, sb, true, true, false},
        {"up", {"/shared/first", sa, sb, sa}, sb, true, true, true},
        {"select 0", {"/shared/first", sa, sb, sa}, "/shared/first", true, false, true},
        {"down", {sa, "/shared/first", sb, sa}, "/shared/first", true, true, true},
        {"del", {sa, sb, sa}, sa, true, false, true},   // the entry above is selected
        {"del", {sb, sa}, "", false, false, false},      // deleting the first leaves none
        {"up", {sb, sa}, "", false, false, false},    // nothing to move
        {"select 1", {sb, sa}, sa, true, true, false},
        {"down", {sb, sa}, sa, true, true, false},    // already the last
        {"del", {sb}, sb, true, false, false},
        {"del", {}, "", false, false, false},
    };
    CString helpPage;
    Choose(kRootPaths, [&](CDialog& d) {
        // The help page opens while the paths dialog is still up, so this callback is entered a
        // second time; returning here keeps the steps from running on the help dialog.
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
            helpPage = pHelp->GetPagePath();
            d.EndDialog(IDCANCEL);
            return;
        }
        qxtest::Click(d, CSharedClassPathsDlg::IDC_HELP_BUTTON);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.action);
            const std::string action = step.action;
            if (action.rfind("add ", 0) == 0) {
                // Queued before the click, because Add takes its folder from the chooser.
                Choosers().QueuePath(action == "add a" ? a : b);
                qxtest::Click(d, CSharedClassPathsDlg::IDC_ADD);
            } else if (action.rfind("select ", 0) == 0) {
                // The entry is looked up by index but chosen by its text, so a "select" step
                // should name one whose text occurs once in the list, as both do here.
                auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(CSharedClassPathsDlg::IDC_PATHS));
                CString text;
                pList->GetText(std::stoi(action.substr(7)), text);
                qxtest::ChooseListEntry(d, CSharedClassPathsDlg::IDC_PATHS, text);
                qxtest::PumpEvents();
            } else if (action == "del") {
                // Delete and the moves are sent as commands instead of clicks, so they also arrive
                // while their button is closed. That lets the steps check that moving without a
                // selection, or moving the last entry down, changes nothing.
                d.SendMessage(WM_COMMAND, CSharedClassPathsDlg::IDC_DELETE);
            } else if (action == "up") {
                d.SendMessage(WM_COMMAND, CSharedClassPathsDlg::IDC_UP);
            } else if (action == "down") {
                d.SendMessage(WM_COMMAND, CSharedClassPathsDlg::IDC_DOWN);
            }
            std::vector<std::string> listed, kept;
            for (const CString& entry : qxtest::ListEntries(d, CSharedClassPathsDlg::IDC_PATHS))
                listed.push_back(entry.GetString());
            // Compared after every step, since the dialog has to pass each change to the
            // application at once and not only when it closes.
            for (int i = 0; i < m_pApp->GetSharedClassPathCount(); ++i)
                kept.push_back(m_pApp->GetSharedClassPath(i).GetString());
            EXPECT_EQ(step.paths, listed);
            EXPECT_EQ(step.paths, kept);
            EXPECT_EQ(step.selected, std::string(SelectedPath(d).GetString()));
            EXPECT_EQ(step.bDel, Enabled(d, CSharedClassPathsDlg::IDC_DELETE));
            EXPECT_EQ(step.bUp, Enabled(d, CSharedClassPathsDlg::IDC_UP));
            EXPECT_EQ(step.bDown, Enabled(d, CSharedClassPathsDlg::IDC_DOWN));
        }
        Close(d);
    });
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_NE(-1, helpPage.Find("sharedclasseshelp.htm"));
}

// The orders go to the application as they are chosen; the close box is
// refused while both are first or both last.
TEST_F(ClassCommandsTest, RootPathsRefuseToCloseOnEqualSearchOrders)
{
    Doc()->m_nSwfVersion = 9;
    struct Case
    {
        const char* project;
        const char* core;
        bool bRefused;
        int nProject, nCore;
        bool bEscape = false;   // the Escape key instead of the close box: no check
    };
    // Equal orders are refused only for first and last; "Don't search" twice is accepted. The last
    // row repeats the refused pair 1/1, but leaves with Escape, which keeps it without a message.
    const Case cases[] = {
        {"Search first", "Search first", true, 0, 0},  {"Search last", "Search last", true, 1, 1},
        {"Don't search", "Don't search", false, 2, 2}, {"Search last", "Search first", false, 1, 0},
        {"Search first", "Don't search", false, 0, 2}, {"Search last", "Search last", false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " / " + c.core);
        // Set back for each case, because the dialog writes its choices straight into the
        // application and would otherwise open on those of the case before.
        m_pApp->m_nProjectFolderOrder = CZivApp::kSearchFirst;
        m_pApp->m_nCoreClassesOrder = CZivApp::kSearchLast;
        Messages().Clear();
        bool bOpenAfterClose = false;
        std::vector<CString> items;
        Choose(kRootPaths, [&](CDialog& d) {
            items = qxtest::Entries(d, CSharedClassPathsDlg::IDC_CORE_ORDER);
            EXPECT_STREQ("Search first", qxtest::Selected(d, CSharedClassPathsDlg::IDC_PROJECT_ORDER));
            EXPECT_STREQ("Search last", qxtest::Selected(d, CSharedClassPathsDlg::IDC_CORE_ORDER));
            qxtest::Choose(d, CSharedClassPathsDlg::IDC_PROJECT_ORDER, c.project);
            qxtest::Choose(d, CSharedClassPathsDlg::IDC_CORE_ORDER, c.core);
            // At once, also while the dialog stays open.
            EXPECT_EQ(c.nProject, m_pApp->m_nProjectFolderOrder);
            EXPECT_EQ(c.nCore, m_pApp->m_nCoreClassesOrder);
            if (c.bEscape)
                qxtest::PressKeyOn(d.GetWidget(), Qt::Key_Escape);
            else
                Close(d);
            // A dialog still visible after the close box was used has refused to close.
            bOpenAfterClose = d.GetWidget()->isVisible();
            if (bOpenAfterClose) {
                // "Don't search" differs from both refused values, so the second close goes
                // through and the modal call can return. It comes after the checks on the stored
                // orders, as it changes one of them.
                qxtest::Choose(d, CSharedClassPathsDlg::IDC_CORE_ORDER, "Don't search");
                Close(d);
            }
        });
        ASSERT_EQ(3u, items.size());
        EXPECT_STREQ("Don't search", items[2]);
        EXPECT_EQ(c.bRefused, bOpenAfterClose);
        if (c.bRefused) {
            // Exactly one message: the first close was refused and the second passed without
            // another.
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_STREQ("Search orders for current project and core classes are the same. Change one.",
                         Messages().Last());
        } else {
            EXPECT_EQ(0u, Messages().Count());
        }
    }
}

// What the dialog changed is in the settings store after the program
// ends, and the next start reads it back.
TEST_F(ClassCommandsTest, ClassPathsAndSearchOrdersSurviveARestart)
{
    const CString a = Folder("kept a"), b = Folder("kept b");
    Doc()->m_nSwfVersion = 9;
    Choose(kRootPaths, [&](CDialog& d) {
        // The first folder is added twice, so that the order and the repeated entry must both
        // survive the store.
        for (const CString& folder : {a, b, a}) {
            Choosers().QueuePath(folder);
            qxtest::Click(d, CSharedClassPathsDlg::IDC_ADD);
        }
        qxtest::Choose(d, CSharedClassPathsDlg::IDC_PROJECT_ORDER, "Search last");
        qxtest::Choose(d, CSharedClassPathsDlg::IDC_CORE_ORDER, "Don't search");
        Close(d);
    });
    CRegistry registry(HKEY_CURRENT_USER);
    // Called directly in place of ending the program, whose window is still needed by the fixture.
    ASSERT_TRUE(m_pApp->WritePreferences(registry));

    // A second application object plays the next start; it has none of the paths set in the dialog
    // until it reads the store.
    CZivApp next;
    next.ReadPreferences(registry, 1280, 1024);
    ASSERT_EQ(3, next.GetSharedClassPathCount());
    EXPECT_STREQ(a, next.GetSharedClassPath(0));
    EXPECT_STREQ(b, next.GetSharedClassPath(1));
    EXPECT_STREQ(a, next.GetSharedClassPath(2));
    EXPECT_EQ(CZivApp::kSearchLast, next.m_nProjectFolderOrder);
    EXPECT_EQ(CZivApp::kDontSearch, next.m_nCoreClassesOrder);
}

// Stored orders the dialog would not accept, or out of range, give the
// start-up defaults.
TEST_F(ClassCommandsTest, StoredSearchOrdersOutsideTheChoicesGiveTheDefaults)
{
    struct Case
    {
        DWORD project, core;
        int nProject, nCore;
    };
    // A pair is kept when both numbers are 0 to 2 and they are not both 0 or both 1: 2/2 stays,
    // 0/0 and 1/1 become 0/1. For 3/1 and 0/7 the number in range already equals its default, so
    // these rows do not show whether it is kept or reset.
    const Case cases[] = {{1, 0, 1, 0}, {2, 2, 2, 2}, {0, 0, 0, 1}, {1, 1, 0, 1}, {3, 1, 0, 1}, {0, 7, 0, 1}};
    CRegistry registry(HKEY_CURRENT_USER);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.project) + "/" + std::to_string(c.core));
        // Written straight to the store, since the dialog refuses to close on some of these pairs
        // and offers no choice for 3 or 7. Both values are replaced in each round, so nothing
        // carries over.
        registry.WriteDword(QX_PREFERENCES_KEY, "nProjectFolderOrder", c.project);
        registry.WriteDword(QX_PREFERENCES_KEY, "nCoreClassesOrder", c.core);
        // A new object for each pair, so that orders read in an earlier round cannot pass for the
        // defaults.
        CZivApp next;
        next.ReadPreferences(registry, 1280, 1024);
        EXPECT_EQ(c.nProject, next.m_nProjectFolderOrder);
        EXPECT_EQ(c.nCore, next.m_nCoreClassesOrder);
    }
}

} // namespace
