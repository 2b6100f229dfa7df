// The Toolbars, Messages/Warnings, Play, Save, Audio Editors and Image
// Editors pages of the Preferences dialog: every control writes its value
// into the dialog's working copy at once, hidden controls keep theirs, the
// editor pages edit the dialog's editor lists (six at most); the editor
// dialog, the custom size dialog and the blank options pane.
#include "app/BlankOptions.h"
#include "app/CustomSizeDlg.h"
#include "app/EditorPages.h"
#include "app/PreferencePages.h"
#include "app/PreferencesDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/ListCtrl.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using V = QxPreferenceValues;

// Gives each test a running program window at the advanced level, which serves as parent for the
// pages and dialogs the test creates. The pages are built directly on a CPreferencesDlg object, so
// most tests never run the dialog itself.
class PreferencePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        // A fatal failure here makes gtest skip the test body, so the tests can use the frame
        // without checking it again.
        ASSERT_NE(nullptr, m_window->Frame());
    }
    void TearDown() override
    {
        // The driver is set through a static call and outlives the test that set it. The drivers
        // capture test locals or the fixture by reference or pointer, so one left in place would
        // reach dead objects when the next modal dialog runs.
        CDialog::SetModalDriver(nullptr);
        m_window.reset();
    }

    // Opens the page on the dialog's working copy, as the dialog does: back
    // pointer, values copied, then the window.
    void Open(CPreferencePage& page, CPreferencesDlg& prefs)
    {
        // LoadFromWorkingCopy takes no argument and finds the values through this pointer, so the
        // pointer has to be set first.
        page.SetPreferencesDlg(&prefs);
        page.LoadFromWorkingCopy();
        // A fatal assertion in a helper leaves only the helper. If Create fails, the page is not
        // shown, the failure is recorded, and the calling test still goes on with its next line.
        ASSERT_TRUE(page.Create(page.GetTemplateID(), m_window->Frame()));
        page.ShowWindow(SW_SHOW);
    }

    static bool Checked(CDialog& page, UINT nID)
    {
        // Comparing with BST_CHECKED makes an indeterminate box count as not checked.
        return page.IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_window;
};

// ---------------------------------------------------------------------------
// Check boxes, lists and hidden controls

// Each visible check box of the four value pages and the value it writes.
struct FlagCase
{
    const char* page;
    UINT nID;
    // A pointer to a member of the values type. It is applied both to a plain QxPreferenceValues,
    // to set the start, and to a CPreferencesDlg, to read the result, which works because the
    // dialog class derives from the values type.
    BOOL V::*pValue;
};

// The page text does two jobs: MakePage picks the class by it, and the check box test compares it
// with the window title. A new row must use the exact caption.
const FlagCase kFlagCases[] = {
    {"Toolbars", CToolBarPage::IDC_THREE_ICONS, &V::bThreeToolbarIcons},
    {"Toolbars", CToolBarPage::IDC_SCENES_ICON, &V::bScenesIconPref},
    {"Toolbars", CToolBarPage::IDC_LIMIT_POPUPS, &V::bLimitCheckPopups},
    {"Messages/Warnings", CWarningsPage::IDC_CHANGE_ALL, &V::bChangeAllInstances},
    {"Messages/Warnings", CWarningsPage::IDC_ADD_TO_MOVIE, &V::bAddToMovieMsg},
    {"Messages/Warnings", CWarningsPage::IDC_FTP_NOTICE, &V::bNotifySwfHtmlExport},
    {"Messages/Warnings", CWarningsPage::IDC_TASK_HINTS, &V::bTaskHints},
    {"Play", CPlayerOptionPage::IDC_MARK_OF_WEB, &V::bMarkOfWeb},
    {"Save", CSaveOptions::IDC_COMPRESSED, &V::bSaveCompressed},
    {"Save", CSaveOptions::IDC_AUTO_SAVE, &V::bAutoSave},
};

// Any caption that is not one of the three tested here yields the Save page, so a misspelt caption
// does not fail in this function. The check box test notices it by the window title; the other
// tables have no such check.
std::unique_ptr<CPreferencePage> MakePage(const std::string& caption)
{
    if (caption == "Toolbars")
        return std::make_unique<CToolBarPage>();
    if (caption == "Messages/Warnings")
        return std::make_unique<CWarningsPage>();
    if (caption == "Play")
        return std::make_unique<CPlayerOptionPage>();
    return std::make_unique<CSaveOptions>();
}

TEST_F(PreferencePagesTest, EveryCheckBoxStartsFromTheWorkingCopyAndWritesItsFlagAtOnce)
{
    for (const FlagCase& c : kFlagCases) {
        // Both starting states, against the pages' own defaults.
        for (BOOL bStart : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.nID) + " from " + std::to_string(bStart));
            QxPreferenceValues values;
            // The start value goes in before the dialog is constructed from the values, so the
            // page has to pick it up from there. With FALSE the box opens unticked, the first
            // click makes the flag 1, the second makes it 0, and leaving the tab keeps 0.
            values.*c.pValue = bStart;
            CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
            std::unique_ptr<CPreferencePage> pPage = MakePage(c.page);
            Open(*pPage, prefs);
            EXPECT_EQ(c.page, pPage->GetWidget()->windowTitle().toStdString());
            EXPECT_EQ(bool(bStart), Checked(*pPage, c.nID));

            qxtest::Click(*pPage, c.nID);
            // The flag is read from the dialog right after the click, before OnKillActive, which
            // is what proves that the write does not wait for the tab to be left.
            EXPECT_EQ(!bStart, prefs.*c.pValue);
            EXPECT_EQ(!bStart, Checked(*pPage, c.nID));
            qxtest::Click(*pPage, c.nID);
            EXPECT_EQ(bStart, prefs.*c.pValue);
            // Leaving the tab keeps what the box shows.
            EXPECT_TRUE(pPage->OnKillActive());
            EXPECT_EQ(bStart, prefs.*c.pValue);
            // The page's window is closed before the next round opens another page on the same
            // frame. The page object then goes before the dialog it points to, since locals are
            // destroyed in reverse order.
            pPage->DestroyWindow();
        }
    }
}

// Controls that are never shown: hidden, disabled, and their values stay.
struct HiddenCase
{
    const char* page;
    UINT nID;
    // A function instead of a member pointer, because two rows have no value in the dialog to
    // compare. Theirs return true whatever happens, so for them the visibility check is the one
    // that counts.
    std::function<bool(const CPreferencesDlg&)> unchanged;
};

TEST_F(PreferencePagesTest, HiddenControlsAreNeverShownAndNeverChangeTheirValue)
{
    QxPreferenceValues values;
    // These values are all non-zero, so a page that cleared one of them while loading, on a click
    // or on leaving the tab would be caught by the row's function.
    values.bAnimationMissing = TRUE;
    values.bMFCYieldExtra = TRUE;
    values.nIconSize = 1;
    values.nIconSubmenu = 1;
    values.nIconSpacing = 2;
    values.nIconColumns = 1;
    const std::vector<HiddenCase> cases = {
        {"Toolbars", CToolBarPage::IDC_TOOLS_TOOLBAR, [](const CPreferencesDlg&) { return true; }},
        {"Toolbars", CToolBarPage::IDC_STATUS_BAR, [](const CPreferencesDlg&) { return true; }},
        {"Toolbars", CToolBarPage::IDC_ICON_SIZE, [](const CPreferencesDlg& d) { return d.nIconSize == 1; }},
        {"Toolbars", CToolBarPage::IDC_ICON_SUBMENU, [](const CPreferencesDlg& d) { return d.nIconSubmenu == 1; }},
        {"Toolbars", CToolBarPage::IDC_ICON_SPACING, [](const CPreferencesDlg& d) { return d.nIconSpacing == 2; }},
        {"Toolbars", CToolBarPage::IDC_ICON_COLUMNS, [](const CPreferencesDlg& d) { return d.nIconColumns == 1; }},
        {"Messages/Warnings", CWarningsPage::IDC_ANIMATION_MISSING,
         [](const CPreferencesDlg& d) { return d.bAnimationMissing == TRUE; }},
        {"Play", CPlayerOptionPage::IDC_STABILITY, [](const CPreferencesDlg& d) { return d.bMFCYieldExtra == TRUE; }},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.nID));
        CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
        std::unique_ptr<CPreferencePage> pPage = MakePage(c.page);
        Open(*pPage, prefs);
        CWnd* pControl = pPage->GetDlgItem(static_cast<int>(c.nID));
        ASSERT_NE(nullptr, pControl);
        EXPECT_FALSE(pControl->IsWindowVisible());
        // The click message goes straight to the control, although a user could not reach it. The
        // value must survive that, and it is compared again after OnKillActive, the other moment
        // at which a page could write its controls back.
        pControl->SendMessage(BM_CLICK);
        EXPECT_TRUE(c.unchanged(prefs));
        EXPECT_TRUE(pPage->OnKillActive());
        EXPECT_TRUE(c.unchanged(prefs));
        pPage->DestroyWindow();
    }
    // The stability box shows its value although it is hidden.
    CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
    // Declared after prefs, so the page is destroyed first and its back pointer never outlives the
    // dialog. Both go before TearDown removes the parent window.
    CPlayerOptionPage play;
    Open(play, prefs);
    EXPECT_TRUE(Checked(play, CPlayerOptionPage::IDC_STABILITY));
    EXPECT_FALSE(play.GetDlgItem(CPlayerOptionPage::IDC_STABILITY)->IsWindowEnabled());
}

TEST_F(PreferencePagesTest, TheColumnsListIsEnabledOnlyWithTheLargerIcons)
{
    // Size 0 must leave the columns list disabled and size 1 must enable it. The list stays hidden
    // either way, so the enabled state is the one visible trace of the rule.
    for (int nIconSize : {0, 1}) {
        QxPreferenceValues values;
        values.nIconSize = nIconSize;
        CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
        CToolBarPage page;
        Open(page, prefs);
        EXPECT_EQ(nIconSize != 0, bool(page.GetDlgItem(CToolBarPage::IDC_ICON_COLUMNS)->IsWindowEnabled()))
            << nIconSize;
        // The size list is disabled in both rounds, so the state of the columns list follows from
        // the loaded value and not from a choice made on the page.
        EXPECT_FALSE(page.GetDlgItem(CToolBarPage::IDC_ICON_SIZE)->IsWindowEnabled());
        page.DestroyWindow();
    }
}

TEST_F(PreferencePagesTest, ListsShowTheWorkingCopysIndexAndWriteTheChosenOne)
{
    struct ListCase
    {
        const char* page;
        UINT nID;
        // The value holds the position in the list, not the number shown there. In the Save row
        // the start 5 selects "60", and choosing "20" writes 1.
        int V::*pValue;
        // Also used as an unchecked subscript into entries, so it must lie within that list.
        int nStart;
        std::vector<CString> entries;
        const char* choice;
        int nChosen;
    };
    const ListCase cases[] = {
        {"Toolbars", CToolBarPage::IDC_NAV_POSITION, &V::nNavBarPosition, 0,
         {"Frame navigation toolbar on bottom", "Frame navigation toolbar on top"}, "Frame navigation toolbar on top", 1},
        {"Toolbars", CToolBarPage::IDC_NAV_POSITION, &V::nNavBarPosition, 1,
         {"Frame navigation toolbar on bottom", "Frame navigation toolbar on top"},
         "Frame navigation toolbar on bottom", 0},
        {"Save", CSaveOptions::IDC_INTERVAL, &V::nAutoSaveInterval, 5, {"10", "20", "30", "40", "50", "60"}, "20", 1},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.nStart));
        QxPreferenceValues values;
        values.*c.pValue = c.nStart;
        CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
        std::unique_ptr<CPreferencePage> pPage = MakePage(c.page);
        Open(*pPage, prefs);
        // The whole list is compared, order included, because the stored index has a meaning only
        // as long as the entries keep their places.
        EXPECT_EQ(c.entries, qxtest::Entries(*pPage, c.nID));
        EXPECT_EQ(c.entries[static_cast<size_t>(c.nStart)], qxtest::Selected(*pPage, c.nID));
        qxtest::Choose(*pPage, c.nID, c.choice);
        EXPECT_EQ(c.nChosen, prefs.*c.pValue);
        pPage->DestroyWindow();
    }
}

// ---------------------------------------------------------------------------
// Play

TEST_F(PreferencePagesTest, PlayPageBrowserRadiosAndPlayFolder)
{
    QxPreferenceValues values;
    values.nBrowser = 7; // any non-zero value means the default browser
    values.strWorkFolder = "/tmp/play here";
    CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
    CPlayerOptionPage page;
    Open(page, prefs);
    EXPECT_TRUE(Checked(page, CPlayerOptionPage::IDC_DEFAULT_BROWSER));
    EXPECT_FALSE(Checked(page, CPlayerOptionPage::IDC_INTERNAL_BROWSER));
    CString shown;
    page.GetDlgItemText(CPlayerOptionPage::IDC_PLAY_FOLDER, shown);
    EXPECT_STREQ("/tmp/play here", shown);
    EXPECT_STREQ("Select Path", static_cast<CButton*>(page.GetDlgItem(CPlayerOptionPage::IDC_SELECT_PATH))->GetTip());

    qxtest::Click(page, CPlayerOptionPage::IDC_INTERNAL_BROWSER);
    // The radios write 0 for the internal and 1 for the default browser. The 7 loaded at the start
    // is therefore not restored when the default browser is chosen again; it becomes 1.
    EXPECT_EQ(0, prefs.nBrowser);
    qxtest::Click(page, CPlayerOptionPage::IDC_DEFAULT_BROWSER);
    EXPECT_EQ(1, prefs.nBrowser);

    // A cancelled chooser changes nothing; a chosen folder goes to the box
    // and the working copy. The chooser opens at the current folder.
    qxtest::Click(page, CPlayerOptionPage::IDC_SELECT_PATH);
    // No path was queued for this click, so the chooser counts as cancelled. It is still logged,
    // which lets the test see the folder it opened with.
    ASSERT_EQ(1u, qxtest::Choosers().Count());
    EXPECT_STREQ("/tmp/play here", qxtest::Choosers().Choosers()[0].initialName);
    EXPECT_STREQ("/tmp/play here", prefs.strWorkFolder);
    // The answer must be queued before the click, because the chooser runs and returns within it.
    qxtest::Choosers().QueuePath("/srv/movies");
    qxtest::Click(page, CPlayerOptionPage::IDC_SELECT_PATH);
    EXPECT_STREQ("/srv/movies", prefs.strWorkFolder);
    page.GetDlgItemText(CPlayerOptionPage::IDC_PLAY_FOLDER, shown);
    EXPECT_STREQ("/srv/movies", shown);
    EXPECT_TRUE(page.OnKillActive());
    // Leaving the tab must write the same 1 again and not bring back the 7 the page was loaded
    // with.
    EXPECT_EQ(1, prefs.nBrowser);
}

TEST_F(PreferencePagesTest, TheHtml5LevelsShowNoMarkOfWebBoxAndKeepItsValue)
{
    struct LevelCase
    {
        int nLevel;
        bool bShown;
    };
    for (const LevelCase& c : {LevelCase{QX_SKILL_ADVANCED, true}, LevelCase{QX_SKILL_BASIC, true},
                               LevelCase{QX_SKILL_HTML5_KEYFRAMES, false}, LevelCase{QX_SKILL_JQUERY_MOBILE, false}}) {
        // The level is given to the program object as well as to the dialog, so that the page sees
        // the same one wherever it looks. SetUp had started the program at the advanced level.
        QxGetZivApp()->nSkillLevel = c.nLevel;
        QxPreferenceValues values;
        values.bMarkOfWeb = TRUE;
        CPreferencesDlg prefs(values, c.nLevel);
        CPlayerOptionPage page;
        Open(page, prefs);
        CWnd* pBox = page.GetDlgItem(CPlayerOptionPage::IDC_MARK_OF_WEB);
        EXPECT_EQ(c.bShown, bool(pBox->IsWindowVisible())) << c.nLevel;
        EXPECT_EQ(c.bShown, bool(pBox->IsWindowEnabled())) << c.nLevel;
        pBox->SendMessage(BM_CLICK);
        // The value starts as TRUE. Where the box is shown, the click clears it to FALSE; where it
        // is hidden and disabled, the same click must leave TRUE.
        EXPECT_EQ(c.bShown ? FALSE : TRUE, prefs.bMarkOfWeb) << c.nLevel;
        page.DestroyWindow();
    }
}

// ---------------------------------------------------------------------------
// The editor pages

struct EditorKind
{
    // Becomes the last part of the test name in the instantiation below, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    std::function<std::unique_ptr<COutsideEditorsPage>()> make;
    // The list and the Edit button have their own ids on the two pages, while Add and Delete use
    // the ids of the common base page. That is why those two are missing from this table.
    UINT nListId;
    UINT nEditId;
    // Compared character by character. The two messages differ in more than the kind: the audio
    // text ends with a full stop, the image text writes "Image" with a capital and has none.
    const char* limitMessage;
    const char* addCaption;
    const char* editCaption;
    std::function<int(const CPreferencesDlg&)> count;
    // Hands back the common base type, so that name and location can be read the same way for both
    // kinds.
    std::function<COutsideEditor*(const CPreferencesDlg&, int)> get;
    std::function<void(CPreferencesDlg&, const char*, const char*)> add;
};

const EditorKind kAudio{"audio",
                        [] { return std::make_unique<CAudioEditorsPage>(); },
                        CAudioEditorsPage::IDC_LIST,
                        CAudioEditorsPage::IDC_EDIT,
                        "A maximum of 6 audio editors can be listed.",
                        "Add Audio Editor",
                        "Edit Audio Editor",
                        [](const CPreferencesDlg& d) { return d.GetAudioEditorCount(); },
                        [](const CPreferencesDlg& d, int i) -> COutsideEditor* { return d.GetAudioEditor(i); },
                        [](CPreferencesDlg& d, const char* n, const char* l) {
                            // The new editor is passed to the dialog's list, and the tests keep no
                            // pointer to it and never delete it.
                            d.AddAudioEditor(new CAudioEditor(n, l));
                        }};
const EditorKind kImage{"image",
                        [] { return std::make_unique<CImageEditorsPage>(); },
                        CImageEditorsPage::IDC_LIST,
                        CImageEditorsPage::IDC_EDIT,
                        "A maximum of 6 Image editors can be listed",
                        "Add Image Editor",
                        "Edit Image Editor",
                        [](const CPreferencesDlg& d) { return d.GetImageEditorCount(); },
                        [](const CPreferencesDlg& d, int i) -> COutsideEditor* { return d.GetImageEditor(i); },
                        [](CPreferencesDlg& d, const char* n, const char* l) {
                            d.AddImageEditor(new CImageEditor(n, l));
                        }};

// Runs each editor test once for the audio page and once for the image page. Rows reads what the
// list control shows and Working what the dialog holds; both write an editor as name|location, so
// comparing the two proves that page and working list are in step.
class EditorPagesTest : public PreferencePagesTest, public ::testing::WithParamInterface<EditorKind>
{
protected:
    void SetUp() override
    {
        PreferencePagesTest::SetUp();
        m_pPrefs = std::make_unique<CPreferencesDlg>(QxPreferenceValues(), QX_SKILL_ADVANCED);
    }
    void TearDown() override
    {
        // The page is missing when a test ends before OpenWith. Otherwise its window goes first,
        // then the page, then the dialog it points to, and the base class removes the parent
        // window last.
        if (m_pPage)
            m_pPage->DestroyWindow();
        m_pPage.reset();
        m_pPrefs.reset();
        PreferencePagesTest::TearDown();
    }

    // Opens the page on a working list of the named editors.
    void OpenWith(const std::vector<const char*>& names)
    {
        // The editors are added before the page exists, so its first rows come from loading the
        // working list and not from the Add button. The location is derived from the name: "Paint"
        // gets /opt/Paint.
        for (const char* name : names)
            GetParam().add(*m_pPrefs, name, (std::string("/opt/") + name).c_str());
        m_pPage = GetParam().make();
        Open(*m_pPage, *m_pPrefs);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        CListCtrl* pList = m_pPage->GetList();
        for (int i = 0; i < pList->GetItemCount(); ++i)
            rows.push_back(std::string(pList->GetItemText(i, 0)) + "|" + std::string(pList->GetItemText(i, 1)));
        return rows;
    }
    std::vector<std::string> Working() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < GetParam().count(*m_pPrefs); ++i) {
            const COutsideEditor* pEditor = GetParam().get(*m_pPrefs, i);
            entries.push_back(std::string(pEditor->m_strName) + "|" + std::string(pEditor->m_strLocation));
        }
        return entries;
    }
    // True when Edit and Delete are both in the asked state. Asking for false is not the opposite
    // of asking for true: with one button enabled and the other disabled, both questions give
    // false.
    bool ButtonsEnabled(bool bEnabled) const
    {
        // The idle pass is called by hand, so that the page can bring its buttons up to date
        // before they are read.
        m_pPage->OnKickIdle();
        return bool(m_pPage->GetDlgItem(static_cast<int>(GetParam().nEditId))->IsWindowEnabled()) == bEnabled &&
               bool(m_pPage->GetDlgItem(COutsideEditorsPage::IDC_DELETE)->IsWindowEnabled()) == bEnabled;
    }
    // Answers the editor dialog: the caption and name it shows are kept,
    // then the name typed, the location chosen through "...", and OK.
    void AnswerEditorDialog(const char* name, const char* location)
    {
        // Only installs the answer, so it has to be called before the click that opens the dialog.
        // The driver keeps the two character pointers, not the text; the callers pass literals,
        // which stay valid. The same dialog class and ids serve both kinds of editor.
        CDialog::SetModalDriver([this, name, location](CDialog& d) {
            m_shownCaption = d.GetWidget()->windowTitle().toStdString();
            // Read before anything is typed, so this is the name the dialog opened with: empty for
            // Add, the old name for Edit.
            d.GetDlgItemText(CAddAudioEditorDlg::IDC_NAME, m_shownName);
            d.SetDlgItemText(CAddAudioEditorDlg::IDC_NAME, name);
            qxtest::Choosers().QueuePath(location);
            qxtest::Click(d, CAddAudioEditorDlg::IDC_BROWSE);
            qxtest::Click(d, IDOK);
        });
    }

    std::unique_ptr<CPreferencesDlg> m_pPrefs;
    std::unique_ptr<COutsideEditorsPage> m_pPage;
    // Stays empty until a dialog has been answered. An empty m_shownName alone would therefore not
    // prove that Add opened one; the caption does.
    std::string m_shownCaption;
    CString m_shownName;
};

TEST_P(EditorPagesTest, OpensWithTheWorkingListAndHoldsTheLastRow)
{
    OpenWith({"Paint", "Draw"});
    EXPECT_EQ((std::vector<std::string>{"Paint|/opt/Paint", "Draw|/opt/Draw"}), Rows());
    CListCtrl* pList = m_pPage->GetList();
    ASSERT_EQ(2, pList->GetColumnCount());
    EXPECT_STREQ("Program", pList->GetColumnHeading(0));
    EXPECT_STREQ("Location", pList->GetColumnHeading(1));
    // The held row is the one Edit and Delete work on. With two editors the page opens holding
    // index 1, without any click.
    EXPECT_EQ(1, m_pPage->GetHeldRow());
    EXPECT_TRUE(ButtonsEnabled(true));
    // No row clicked: Delete removes the last one.
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ((std::vector<std::string>{"Paint|/opt/Paint"}), Working());
    EXPECT_EQ(Working(), Rows());
}

TEST_P(EditorPagesTest, AddAppendsAnEditorAndHoldsIt)
{
    OpenWith({});
    // With an empty list no row is held, which is -1, and Edit and Delete are disabled.
    EXPECT_EQ(-1, m_pPage->GetHeldRow());
    EXPECT_TRUE(ButtonsEnabled(false));
    AnswerEditorDialog("Sound Forge", "/usr/bin/forge");
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_ADD);
    EXPECT_EQ(GetParam().addCaption, m_shownCaption);
    EXPECT_STREQ("", m_shownName);
    EXPECT_EQ((std::vector<std::string>{"Sound Forge|/usr/bin/forge"}), Working());
    EXPECT_EQ(Working(), Rows());
    EXPECT_EQ(0, m_pPage->GetHeldRow());
    EXPECT_TRUE(ButtonsEnabled(true));

    // Cancel in the editor dialog adds nothing.
    CDialog::SetModalDriver([](CDialog& d) { qxtest::Click(d, IDCANCEL); });
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_ADD);
    // The count stays at one from the first Add, so cancelling must not leave a half-made entry
    // behind.
    EXPECT_EQ(1u, Working().size());
    EXPECT_EQ(Working(), Rows());
}

TEST_P(EditorPagesTest, ASeventhEditorIsRefusedUntilOneIsDeleted)
{
    // Six is exactly the limit: the list may be opened full, and only a further Add is refused.
    OpenWith({"a", "b", "c", "d", "e", "f"});
    bool bAsked = false;
    // Cancels a dialog that should not appear, so that a missing limit check ends in a failed
    // expectation and not in a dialog waiting for an answer.
    CDialog::SetModalDriver([&](CDialog& d) {
        bAsked = true;
        qxtest::Click(d, IDCANCEL);
    });
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_ADD);
    EXPECT_FALSE(bAsked);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_STREQ(GetParam().limitMessage, qxtest::Messages().Last());
    EXPECT_EQ(6u, Working().size());
    EXPECT_EQ(Working(), Rows());

    // The page still holds its last row, so "f" goes and five remain. "g" then becomes the sixth
    // entry, and the message count stays at one because this Add is within the limit.
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    AnswerEditorDialog("g", "/opt/g");
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_ADD);
    EXPECT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ((std::vector<std::string>{"a|/opt/a", "b|/opt/b", "c|/opt/c", "d|/opt/d", "e|/opt/e", "g|/opt/g"}),
              Working());
    EXPECT_EQ(Working(), Rows());
}

TEST_P(EditorPagesTest, EditChangesTheClickedRowAndItsEntry)
{
    OpenWith({"one", "two", "three"});
    qxtest::ClickListRow(*m_pPage, GetParam().nListId, 0);
    EXPECT_EQ(0, m_pPage->GetHeldRow());
    AnswerEditorDialog("uno", "/opt/uno");
    // The entry must change in place. Removing and appending it would give the same names, but the
    // comparison below expects "uno" still at index 0.
    qxtest::Click(*m_pPage, GetParam().nEditId);
    EXPECT_EQ(GetParam().editCaption, m_shownCaption);
    EXPECT_STREQ("one", m_shownName);
    EXPECT_EQ((std::vector<std::string>{"uno|/opt/uno", "two|/opt/two", "three|/opt/three"}), Working());
    EXPECT_EQ(Working(), Rows());

    // Deleting the clicked middle row holds the row that took its place.
    qxtest::ClickListRow(*m_pPage, GetParam().nListId, 1);
    // Row 1 of uno, two, three is deleted; "three" moves up to index 1, and the held row stays 1.
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ((std::vector<std::string>{"uno|/opt/uno", "three|/opt/three"}), Working());
    EXPECT_EQ(1, m_pPage->GetHeldRow());
    EXPECT_EQ(Working(), Rows());
}

TEST_P(EditorPagesTest, DeletingTheLastRowsMovesTheHeldRowAndFinallyDisablesTheButtons)
{
    OpenWith({"one", "two", "three"});
    // Of three rows, index 2 is held and deleted, so the hold moves back to 1. Then row 0 is
    // clicked and deleted, and "two" slides into index 0. Deleting that one empties the list and
    // leaves -1.
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ(1, m_pPage->GetHeldRow());
    qxtest::ClickListRow(*m_pPage, GetParam().nListId, 0);
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ(0, m_pPage->GetHeldRow());
    EXPECT_EQ((std::vector<std::string>{"two|/opt/two"}), Working());
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ(-1, m_pPage->GetHeldRow());
    EXPECT_TRUE(Working().empty());
    EXPECT_EQ(0, m_pPage->GetList()->GetItemCount());
    EXPECT_TRUE(ButtonsEnabled(false));
}

TEST_P(EditorPagesTest, AClickBesideTheRowsHoldsNone)
{
    OpenWith({"one", "two"});
    qxtest::ClickListRow(*m_pPage, GetParam().nListId, 0);
    EXPECT_EQ(0, m_pPage->GetHeldRow());
    // Index -1 stands for a click in the list outside its rows.
    qxtest::ClickListRow(*m_pPage, GetParam().nListId, -1);
    EXPECT_EQ(-1, m_pPage->GetHeldRow());
    EXPECT_TRUE(ButtonsEnabled(false));
    // With no row held, Delete must do nothing. It must not fall back to the last row, which a
    // freshly opened page would have held.
    qxtest::Click(*m_pPage, COutsideEditorsPage::IDC_DELETE);
    EXPECT_EQ(2u, Working().size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorPagesTest, ::testing::Values(kAudio, kImage),
                         [](const ::testing::TestParamInfo<EditorKind>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The pages inside the running dialog

TEST_F(PreferencePagesTest, ThePagesSitInTheDialogsTabsAndTheirChangesReachTheProgramAfterOK)
{
    CZivApp* pApp = QxGetZivApp();
    // Put into the program's own list, not into a dialog. The dialog has to copy it into its
    // working list when it starts, which the item count of one inside the driver confirms.
    pApp->m_ImageEditors.Add(new CImageEditor("Paint", "/opt/paint"));
    // This flag runs opposite to the check box: FALSE opens the hints box ticked, and the single
    // click that unticks it must end as TRUE here.
    pApp->bDontAskSuggestions = FALSE;
    m_window->Doc()->m_bSaveCompressed = FALSE;
    std::vector<std::string> tabs;
    // Runs while the menu command below is still inside the modal dialog. A failed ASSERT leaves
    // only this function, before OK is pressed.
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDlg = dynamic_cast<CPreferencesDlg*>(&d);
        ASSERT_NE(nullptr, pDlg);
        CPreferencesSheet& sheet = pDlg->GetSheet();
        // The captions are copied out here because the sheet belongs to the dialog and is not
        // reachable once the command has returned.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            tabs.push_back(std::string(sheet.GetPage(i)->GetCaption()));
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_savePage));
        qxtest::Click(sheet.m_savePage, CSaveOptions::IDC_COMPRESSED);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_warningsPage));
        qxtest::Click(sheet.m_warningsPage, CWarningsPage::IDC_TASK_HINTS);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_imageEditorsPage));
        EXPECT_EQ(1, sheet.m_imageEditorsPage.GetList()->GetItemCount());
        // Removes the editor from the working list. The program's list is checked after OK, when
        // the working copy has been taken over.
        qxtest::Click(sheet.m_imageEditorsPage, COutsideEditorsPage::IDC_DELETE);
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_window->Frame(), 32908)); // File > Preferences...
    EXPECT_EQ((std::vector<std::string>{"View", "Drawing/Selection", "Toolbars", "Messages/Warnings", "Play", "Save",
                                        "Audio Editors", "Image Editors", "Scripting"}),
              tabs);
    EXPECT_EQ(TRUE, m_window->Doc()->m_bSaveCompressed);
    // The hints box was unticked: the hints are not offered any more.
    EXPECT_EQ(TRUE, pApp->bDontAskSuggestions);
    EXPECT_EQ(0, pApp->m_ImageEditors.GetSize());
}

// ---------------------------------------------------------------------------
// The editor dialog, the custom size dialog, the blank options pane

TEST_F(PreferencePagesTest, TheEditorDialogTakesANameOfAtMostAHundredCharactersAndAChosenProgram)
{
    CAddAudioEditorDlg dlg("Add Audio Editor", "", "", m_window->Frame());
    // One character above the limit, followed later by exactly 100, so both sides of the boundary
    // are tested.
    const std::string tooLong(101, 'n');
    std::vector<std::string> messages;
    CDialog::SetModalDriver([&](CDialog& d) {
        EXPECT_STREQ("Open File", static_cast<CButton*>(d.GetDlgItem(CAddAudioEditorDlg::IDC_BROWSE))->GetTip());
        qxtest::Choosers().QueuePath("/usr/bin/audio tool");
        qxtest::Click(d, CAddAudioEditorDlg::IDC_BROWSE);
        d.SetDlgItemText(CAddAudioEditorDlg::IDC_NAME, tooLong.c_str());
        qxtest::Click(d, IDOK);
        // The refused OK leaves the dialog open, so the same driver call can correct the name and
        // press OK again. The message is copied at this point to show that it came from the first
        // attempt.
        messages.push_back(std::string(qxtest::Messages().Last()));
        d.SetDlgItemText(CAddAudioEditorDlg::IDC_NAME, std::string(100, 'n').c_str());
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"Enter no more than 100 characters."}), messages);
    EXPECT_EQ(std::string(100, 'n'), std::string(dlg.m_strName));
    EXPECT_STREQ("/usr/bin/audio tool", dlg.m_strLocation);
    ASSERT_EQ(1u, qxtest::Choosers().Count());
    EXPECT_TRUE(qxtest::Choosers().Choosers()[0].bOpen);
}

TEST_F(PreferencePagesTest, CustomSizeAcceptsTwoToFiveThousandAndReportsTheHeightFirst)
{
    struct SizeCase
    {
        const char* width;
        const char* height;
        const char* message; // null: accepted
        // Compared only in the refused rows; the accepted ones carry 0.
        UINT nFocus;
    };
    // The first two rows test both limits as valid values. In the row 1 x 0 both numbers are
    // wrong, and the focus on the height box is what shows that the height is checked first. An
    // empty box gets its own message, without the range.
    const SizeCase cases[] = {
        {"2", "5000", nullptr, 0},
        {"5000", "2", nullptr, 0},
        {"1", "100", "Enter an integer between 2 and 5000.", CCustomSize::IDC_WIDTH},
        {"5001", "100", "Enter an integer between 2 and 5000.", CCustomSize::IDC_WIDTH},
        {"100", "5001", "Enter an integer between 2 and 5000.", CCustomSize::IDC_HEIGHT},
        {"1", "0", "Enter an integer between 2 and 5000.", CCustomSize::IDC_HEIGHT},
        {"100", "", "Enter an integer.", CCustomSize::IDC_HEIGHT},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // The message count is checked for each row, so entries from the row before must be gone.
        qxtest::Messages().Clear();
        CCustomSize dlg(320, 240, m_window->Frame());
        bool bStillOpen = false;
        UINT nFocus = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CCustomSize::IDC_WIDTH, c.width);
            d.SetDlgItemText(CCustomSize::IDC_HEIGHT, c.height);
            qxtest::Click(d, IDOK);
            // Whether the dialog survived OK. The handle is tested first, because after an
            // accepted OK there may be no window to ask.
            bStillOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            // The box the dialog's focus went to (the window need not be active).
            for (UINT nID : {CCustomSize::IDC_WIDTH, CCustomSize::IDC_HEIGHT})
                if (d.GetWidget()->focusWidget() == d.GetDlgItem(static_cast<int>(nID))->GetWidget())
                    nFocus = nID;
            // A refused OK leaves the dialog running, and DoModal would not return without this.
            // It also proves that cancelling after a refusal keeps 320 x 240.
            if (c.message)
                qxtest::Click(d, IDCANCEL);
        });
        const INT_PTR result = dlg.DoModal();
        if (!c.message) {
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(0u, qxtest::Messages().Count());
            EXPECT_EQ(atoi(c.width), dlg.m_nWidth);
            EXPECT_EQ(atoi(c.height), dlg.m_nHeight);
        } else {
            EXPECT_TRUE(bStillOpen);
            EXPECT_EQ(IDCANCEL, result);
            ASSERT_EQ(1u, qxtest::Messages().Count());
            EXPECT_STREQ(c.message, qxtest::Messages().Last());
            EXPECT_EQ(c.nFocus, nFocus);
            // Refused or cancelled: the caller's values stay.
            EXPECT_EQ(320, dlg.m_nWidth);
            EXPECT_EQ(240, dlg.m_nHeight);
        }
    }
}

TEST_F(PreferencePagesTest, TheBlankOptionsPaneIsAnEmptyChildPage)
{
    CBlankOptions pane;
    ASSERT_TRUE(pane.Create(CBlankOptions::IDD, m_window->Frame()));
    QWidget* pWidget = pane.GetWidget();
    // In Qt a widget that is not a window is embedded in its parent, so the pane is a real child
    // of the frame and not a floating dialog.
    EXPECT_FALSE(pWidget->isWindow());
    const QList<QWidget*> children = pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Fatal, because taking the first element of an empty list below would be invalid. Only direct
    // children are counted.
    ASSERT_EQ(1, children.size());
    // The cast gives null for any other widget type, so the check after it also proves that the
    // single child is a label.
    auto* pLabel = qobject_cast<QLabel*>(children.front());
    ASSERT_NE(nullptr, pLabel);
    EXPECT_TRUE(pLabel->text().isEmpty());
    pane.DestroyWindow();
}

} // namespace
