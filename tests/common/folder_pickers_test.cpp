/*
 * Checks the folder name and path helpers, then the dialogs built on them, against a real scratch
 * folder that is made anew for each test. A dialog blocks in DoModal, so a test first installs a
 * driver, which types, presses buttons and reads controls while the window is open. Answers to
 * message boxes are queued before the step that raises the question. The path helpers answer 0 for
 * success, 1 for an invalid path and 2 for a folder that cannot be made; AskCreateFolder adds -1
 * for a declined question.
 */
#include "common/FolderDialog.h"
#include "common/PathDialog.h"
#include "platform/FolderBrowser.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

using qxtest::Messages;

namespace {

namespace fs = std::filesystem;

class FolderPickersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name keeps the tests of one run apart. The seed is 0 unless the tests are
        // shuffled, so the same path can return in a later run, and what an aborted run left there
        // has to be removed first.
        m_dir = fs::temp_directory_path() /
                ("qx_folders_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The browser's own window, driven the way the user drives it.
        QxSetFolderBrowserResponder(nullptr);
    }
    void TearDown() override
    {
        // A driver usually captures locals of the test that has just ended, so it must not stay
        // installed for the next one.
        CDialog::SetModalDriver(nullptr);
        fs::remove_all(m_dir);
    }

    CString PathOf(const std::string& relative) const { return CString((m_dir / relative).string()); }
    CString Dir() const { return CString(m_dir.string()); }

    // Runs the picker with a driver for its browse window.
    static void Drive(std::function<void(CDialog&)> driver) { CDialog::SetModalDriver(std::move(driver)); }

    static CString EditText(CDialog& browser)
    {
        CString text;
        browser.GetDlgItemText(static_cast<int>(QX_IDC_BROWSE_EDIT), text);
        return text;
    }
    // Replaces the whole text of the edit box. The dialog updates its OK button in response, so
    // OKEnabled can be asked straight afterwards.
    static void Type(CDialog& browser, const CString& text)
    {
        browser.GetDlgItem(QX_IDC_BROWSE_EDIT)->SetWindowText(text);
    }
    static CString Title(CDialog& browser)
    {
        CString title;
        browser.GetWindowText(title);
        return title;
    }
    static BOOL OKEnabled(CDialog& browser) { return browser.GetDlgItem(IDOK)->IsWindowEnabled(); }
    // The click is handled before SendMessage returns, so the caller can check at once whether the
    // dialog stayed open.
    static void PressOK(CDialog& browser) { browser.GetDlgItem(IDOK)->SendMessage(BM_CLICK); }

    fs::path m_dir;
};

// TRUE asks for the check alone, so none of these folders is made. A path must start at "/" or at
// a drive with its backslash, and each part after that must be a valid folder name. A separator at
// the end leaves an empty last name and is refused, except where it belongs to the root itself.
TEST_F(FolderPickersTest, FolderNamesAndPathsAreChecked)
{
    struct Case { const char* path; int code; };
    const Case cases[] = {
        {"/", 0},
        {"C:\\", 0},
        {"/usr/lib", 0},
        {"C:\\New\\Sub", 0},
        {"/a/", 1},           // an empty name at the end
        {"C:\\a\\\\b", 1},    // and in the middle
        {"/a//b", 1},
        {"C:\\con?", 1},
        {"/.hidden", 1},
        {"/name. ", 1},
        {"/ lead", 1},
        {"/a/b:c", 1},
        {"relative/path", 1},
        {"C:", 1},
        {"//server/share", 1},
        {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, CreateFolderPath(c.path, TRUE)) << c.path;
    EXPECT_EQ(1, CreateFolderPath(nullptr, TRUE));

    struct Name { const char* name; BOOL valid; };
    // Bytes above 0x7F are valid, so UTF-8 names pass. A dot is refused at either end but accepted
    // in the middle, as in "a.b".
    const Name names[] = {{"ok name", TRUE}, {"\xC3\xA9t\xC3\xA9", TRUE}, {"a.b", TRUE}, {"", FALSE},
                          {".a", FALSE},     {"a.", FALSE},             {"\ta", FALSE}, {"a|b", FALSE},
                          {"a\"b", FALSE},   {"a<b", FALSE},            {"a>b", FALSE}, {"a*b", FALSE}};
    for (const Name& n : names)
        EXPECT_EQ(n.valid, IsValidFolderName(n.name)) << n.name;
    EXPECT_FALSE(IsValidFolderName(nullptr));
}

TEST_F(FolderPickersTest, CreatingMakesEveryLevelAndReportsWhatCannotBeMade)
{
    const CString deep = PathOf("one/two/three");
    // The check succeeds although no level exists yet, and the next line shows that it left the
    // disk alone.
    EXPECT_EQ(0, CreateFolderPath(deep, TRUE));
    EXPECT_FALSE(fs::exists(deep.GetString()));
    EXPECT_EQ(0, CreateFolderPath(deep, FALSE));
    EXPECT_TRUE(fs::is_directory(deep.GetString()));
    EXPECT_EQ(0, CreateFolderPath(deep, FALSE)); // already there

    // A file where a folder should be.
    fs::create_directories(m_dir / "f");
    fs::remove(m_dir / "f");
    { std::FILE* f = std::fopen((m_dir / "f").c_str(), "w"); std::fclose(f); }
    // The path is well formed, so the answer is not 1; it is 2 because "f" is a file and cannot
    // hold a folder.
    EXPECT_EQ(2, CreateFolderPath(PathOf("f/sub"), FALSE));

    // The separator follows the style of the path, and none is added after a root that already
    // ends in one: "/" and "usr" give "/usr", not "//usr".
    CString path = "/";
    EXPECT_EQ(0, AppendPathPart(path, "usr"));
    EXPECT_EQ(0, AppendPathPart(path, "lib"));
    EXPECT_STREQ("/usr/lib", path);
    CString drive = "C:\\";
    EXPECT_EQ(0, AppendPathPart(drive, "x"));
    EXPECT_STREQ("C:\\x", drive);
    // A drive without its backslash is too short to be a root. The call answers 1 and must leave
    // the string as it was.
    CString tooShort = "C:";
    EXPECT_EQ(1, AppendPathPart(tooShort, "x"));
    EXPECT_STREQ("C:", tooShort);
}

TEST_F(FolderPickersTest, AskingBeforeCreatingAFolder)
{
    // An existing folder is taken without a question.
    EXPECT_EQ(0, AskCreateFolder(Dir()));
    EXPECT_EQ(0u, Messages().Count());

    // No: nothing is made.
    Messages().QueueAnswer(IDNO);
    EXPECT_EQ(-1, AskCreateFolder(PathOf("new/sub")));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(MB_ICONQUESTION | MB_YESNO, Messages().Messages()[0].type);
    EXPECT_STREQ(CString("The folder:\n\n") + PathOf("new/sub") +
                     "\n\ndoes not exist. Do you want the folder to be created?",
                 Messages().Last());
    EXPECT_FALSE(fs::exists(m_dir / "new"));

    // Yes: both levels.
    Messages().QueueAnswer(IDYES);
    EXPECT_EQ(0, AskCreateFolder(PathOf("new/sub")));
    EXPECT_TRUE(fs::is_directory(m_dir / "new" / "sub"));

    // Empties the record so that index 0 below is the message of the next call.
    Messages().Clear();
    // The path is checked before its existence matters: an invalid one gets a warning and no
    // question, so no answer is queued.
    EXPECT_EQ(1, AskCreateFolder(PathOf("a/")));
    EXPECT_STREQ(CString("The folder:\n\n") + PathOf("a/") + "\n\nis invalid. Please reenter.", Messages().Last());
    EXPECT_EQ(MB_ICONEXCLAMATION, Messages().Messages()[0].type);
}

TEST_F(FolderPickersTest, ThePathDialogOffersToCreateATypedFolder)
{
    const CString typed = PathOf("New/Sub");
    // Starts with the opposite of the expected value, so the check after DoModal also fails if the
    // driver never ran.
    BOOL bOKWhenEmpty = TRUE;
    CString shownAtStart;
    int nRounds = 0;
    Drive([&](CDialog& browser) {
        EXPECT_STREQ("Select Folder", Title(browser));
        shownAtStart = EditText(browser);
        Type(browser, "");
        bOKWhenEmpty = OKEnabled(browser);
        Type(browser, typed);
        EXPECT_TRUE(OKEnabled(browser));
        // No: the dialog stays open with the focus in the edit box.
        Messages().QueueAnswer(IDNO);
        PressOK(browser);
        EXPECT_TRUE(browser.GetWidget()->isVisible());
        // focusWidget() names the child that holds the focus within its window even when that
        // window is not the active one, so the check does not depend on the desktop.
        EXPECT_EQ(browser.GetDlgItem(QX_IDC_BROWSE_EDIT)->GetWidget(), browser.GetWidget()->focusWidget());
        // Yes: both levels are made and the dialog ends.
        Messages().QueueAnswer(IDYES);
        PressOK(browser);
        ++nRounds;
    });
    CPathDialog dialog("Select Folder", nullptr, Dir());
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, nRounds);
    EXPECT_STREQ(Dir(), shownAtStart);
    EXPECT_FALSE(bOKWhenEmpty);
    EXPECT_STREQ(typed, dialog.GetPathName());
    EXPECT_TRUE(fs::is_directory(typed.GetString()));
    // One question for each press of OK, the declined one and the accepted one; typing alone asks
    // nothing.
    EXPECT_EQ(2u, Messages().Count());
}

TEST_F(FolderPickersTest, ThePathDialogRefusesAnInvalidFolderAndCancels)
{
    Drive([&](CDialog& browser) {
        Type(browser, PathOf("bad/"));
        PressOK(browser);
        // A failed ASSERT in a lambda leaves only the lambda, not the test.
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_NE(-1, Messages().Last().Find("is invalid. Please reenter."));
        EXPECT_TRUE(browser.GetWidget()->isVisible());
        // The refused path has left the dialog open, so it still has to be ended.
        browser.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    CPathDialog dialog("Select Folder", nullptr, Dir());
    // This dialog answers -1 when cancelled, unlike CFolderDialog, which answers IDCANCEL.
    EXPECT_EQ(-1, dialog.DoModal());
}

TEST_F(FolderPickersTest, TheFolderDialogAnswersTheChosenFolderOrCancel)
{
    fs::create_directories(m_dir / "pick");
    CString status;
    Drive([&](CDialog& browser) {
        // The initial folder is selected and shown as the status text.
        browser.GetDlgItemText(static_cast<int>(QX_IDC_BROWSE_STATUS), status);
        PressOK(browser);
    });
    CFolderDialog dialog(nullptr, PathOf("pick"), nullptr, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_STREQ(PathOf("pick"), dialog.GetFolderPath());
    EXPECT_STREQ(PathOf("pick"), status);

    // The same object is run again on purpose: a cancelled run must clear the path that the
    // earlier one chose.
    Drive([](CDialog& browser) { browser.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_STREQ("", dialog.GetFolderPath());

    // A missing folder is refused as root, an existing one is stored, and null removes the root
    // again, after which GetRootFolder answers FALSE.
    EXPECT_FALSE(dialog.SetRootFolder(PathOf("missing")));
    EXPECT_TRUE(dialog.SetRootFolder(Dir()));
    CString root;
    EXPECT_TRUE(dialog.GetRootFolder(root));
    EXPECT_STREQ(Dir(), root);
    EXPECT_TRUE(dialog.SetRootFolder(nullptr));
    EXPECT_FALSE(dialog.GetRootFolder(root));
}

TEST_F(FolderPickersTest, BrowseForFolderTakesOnlyRealFolders)
{
    fs::create_directories(m_dir / "real");
    // The link leads to a real folder and must still be refused, so the check has to look at the
    // link itself and not follow it.
    fs::create_directory_symlink(m_dir / "real", m_dir / "link");
    // Filled beforehand, so that an empty string afterwards shows that the call cleared the
    // buffer.
    char buffer[300] = "x";
    char small[100] = "x";
    // A buffer of 100 bytes is refused whatever the length of the path, and so is a null one. The
    // 300 bytes used below are enough.
    EXPECT_EQ(0, BrowseForFolder(nullptr, Dir(), -1, "Pick", small, sizeof small, FALSE));
    EXPECT_EQ(0, BrowseForFolder(nullptr, Dir(), -1, "Pick", nullptr, 300, FALSE));

    struct Case { const char* folder; BOOL bOK; };
    const Case cases[] = {{"real", TRUE}, {"link", FALSE}, {"missing", FALSE}};
    for (const Case& c : cases) {
        BOOL bEnabled = FALSE;
        Drive([&](CDialog& browser) {
            EXPECT_STREQ("Pick", Title(browser));
            EXPECT_EQ(nullptr, browser.GetDlgItem(QX_IDC_BROWSE_EDIT));
            // TRUE says that the last argument is a path string and not an item list. The
            // temporary string lives until the end of this statement, which is long enough because
            // SendMessage returns after the message is handled.
            browser.SendMessage(BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(PathOf(c.folder).GetString()));
            bEnabled = OKEnabled(browser);
            // For the link and the missing folder OK stays disabled, and the driver returns
            // without ending the dialog; the call must then answer 0.
            if (bEnabled)
                PressOK(browser);
        });
        const int nResult = BrowseForFolder(nullptr, Dir(), -1, "Pick", buffer, sizeof buffer, FALSE);
        EXPECT_EQ(c.bOK, bEnabled) << c.folder;
        EXPECT_EQ(c.bOK ? 1 : 0, nResult) << c.folder;
        // The buffer is shared by the cases. After "real" it holds a path, which the refused
        // "link" has to replace with an empty string.
        EXPECT_STREQ(c.bOK ? PathOf(c.folder).GetString() : "", buffer) << c.folder;
    }
}

} // namespace
