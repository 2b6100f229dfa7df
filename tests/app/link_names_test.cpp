// The table of the names scripts reach the library's assets by, opened as
// the author opens it: the key frame's script editor (Frames menu), its
// symbol-names button. Its pages for clips, buttons, components, images,
// sounds and binary files: the tabs of each kind of movie, naming with the
// refusals of a name another entry bears, adding and deleting files, and
// the export settings of an ActionScript 3 movie.
#include "actions/ScriptActions.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "library/dialogs/LibraryExportDlg.h"
#include "library/dialogs/LinkNameDlg.h"
#include "library/dialogs/LinkNameTable.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "media/MP3Sound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/ListCtrl.h"
#include "support/As3Harness.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using Page = CLinkNamePage;

// Menu command numbers handed to ChooseMenu: RunTable uses the first to open the script editor,
// ExportAndPlay uses the second to write the movie.
constexpr UINT kEditScript = 33243, kExportSwf = 4000;

// Fixture that gives each test its own program window and document. A test sets the library up
// directly on the document, then works the table inside RunTable through a callback, because the
// dialogs are modal and can be driven only while they are open. State shared with the callbacks
// goes through answer, which a test replaces whenever the next press should be met differently.
class LinkNamesTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use m_pDoc without
    // checking it again.
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pDoc);
    }
    void TearDown() override
    {
        // The driver and the file responder are static hooks that outlive a test, and the lambdas
        // put in them refer to locals that are gone by now. Both are replaced before the window is
        // destroyed. The driver may still be set here, since RunTable leaves early when its menu
        // command fails.
        CDialog::SetModalDriver(nullptr);
        // The chooser queue shared by the test programs is put back rather than an empty
        // responder, so a later test in the same process finds the usual answers.
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_w.reset();
    }
    // Builds a library entry with one key frame and hands it to the document; the tests keep the
    // returned pointer just to read and set fields and never delete it. With both flags FALSE the
    // entry is a plain movie clip. The name goes into m_Description, which is the text of the
    // first column and so what ClickRowOf looks for.
    CZivMovie* AddLibraryClip(const char* name, BOOL bButton = FALSE, BOOL bComponent = FALSE)
    {
        auto* pMovie = new CZivMovie;
        pMovie->m_bMainMovie = 0;
        pMovie->SetDocument(m_pDoc);
        pMovie->m_bButtonMovie = bButton;
        pMovie->m_bComponentMovie = bComponent;
        pMovie->m_Description = name;
        pMovie->AppendNewKeyFrame();
        m_pDoc->AddLibMovieClip(pMovie);
        return pMovie;
    }
    // Opens the table from the script editor; drive runs in it, every
    // other dialog that opens goes to answer. The table and the editor are
    // closed afterwards.
    void RunTable(const std::function<void(CLinkNameTable&)>& drive)
    {
        int nTables = 0;
        // The driver is entered again for each modal dialog, nested inside the click that opened
        // it. The order is: editor opens, its symbol-names button is clicked, the table opens
        // within that click, drive runs, the table is cancelled, and then the editor's click
        // returns and the editor is cancelled too. Dialogs opened by drive nest one level deeper
        // and go to answer.
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pTable = dynamic_cast<CLinkNameTable*>(&d)) {
                ++nTables;
                drive(*pTable);
                qxtest::Click(d, IDCANCEL);
            } else if (dynamic_cast<CScriptEditorDlg*>(&d)) {
                qxtest::Click(d, CScriptEditorDlg::IDC_SYMBOL_NAMES);
                qxtest::Click(d, IDCANCEL);
            } else if (answer) {
                answer(d);
            } else {
                // A dialog nobody expected is recorded as a failure and closed at once, so that
                // the modal call waiting on it returns and the test can go on.
                ADD_FAILURE() << "unexpected dialog " << d.GetTemplateID();
                d.EndDialog(IDCANCEL);
            }
        });
        ASSERT_TRUE(m_w->ChooseMenu(kEditScript));
        // ChooseMenu has returned, so the dialogs are closed and the count is final. The driver
        // refers to nTables and drive, which end with this function, so it must not stay set
        // beyond this point.
        CDialog::SetModalDriver(nullptr);
        // Exactly one table must have opened. Without this check a menu command or button that
        // opened nothing would let a test pass with drive never run.
        EXPECT_EQ(1, nTables);
    }
    // Brings the page's tab up and gives its page.
    static Page& ShowPage(CLinkNameTable& table, const char* caption)
    {
        qxtest::ClickTab(table, CLinkNameSheet::IDC_TABS, caption);
        // The page is taken from the sheet's active page, so the tab has to be clicked first; a
        // caption that leads to a page of another class is reported with its name.
        CDialog* pPage = table.GetSheet()->GetActivePage();
        auto* pLinkPage = dynamic_cast<Page*>(pPage);
        EXPECT_NE(nullptr, pLinkPage) << caption;
        return *pLinkPage;
    }
    static std::vector<std::string> Tabs(CLinkNameTable& table)
    {
        std::vector<std::string> tabs;
        CTabCtrl& tabCtrl = table.GetSheet()->GetTabCtrl();
        for (int i = 0; i < tabCtrl.GetItemCount(); ++i)
            tabs.emplace_back(tabCtrl.GetItemText(i));
        return tabs;
    }
    // Every row's texts, a line each with the cells between bars, in the
    // list's order.
    static std::vector<std::string> Rows(Page& page)
    {
        std::vector<std::string> rows;
        CListCtrl* pList = page.GetList();
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            std::string row;
            // A bar goes before every cell but the first, so empty cells stay visible in the text:
            // a clip without a name gives "walk|" in the two-column list and "walk||yes" in the
            // three-column one.
            for (int c = 0; c < pList->GetColumnCount(); ++c)
                row += (c ? "|" : "") + std::string(pList->GetItemText(i, c));
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> Headings(Page& page)
    {
        std::vector<std::string> headings;
        for (int i = 0; i < page.GetList()->GetColumnCount(); ++i)
            headings.emplace_back(page.GetList()->GetColumnHeading(i));
        return headings;
    }
    // The buttons of the page the author sees.
    static std::vector<UINT> ShownButtons(Page& page)
    {
        std::vector<UINT> shown;
        // A button counts when it exists, is visible and is enabled. The result follows the order
        // of this list, not the layout, so expected lists must be written as Add, Linkage, Delete,
        // Export.
        for (UINT nID : {Page::IDC_ADD, Page::IDC_LINKAGE, Page::IDC_DELETE, Page::IDC_EXPORT})
            if (CWnd* p = page.GetDlgItem(static_cast<int>(nID)); p && p->IsWindowVisible() && p->IsWindowEnabled())
                shown.push_back(nID);
        return shown;
    }
    // Selects the first row whose first column equals the description. Its assertions leave just
    // this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would
    // go on to press buttons with the wrong row selected.
    static void ClickRowOf(Page& page, const char* description)
    {
        CListCtrl* pList = page.GetList();
        for (int i = 0; i < pList->GetItemCount(); ++i)
            if (pList->GetItemText(i, 0) == description) {
                qxtest::ClickListRow(page, Page::IDC_LIST, i);
                // Confirms that the click reached the page's own selection, since the page's
                // buttons act on the selected row.
                ASSERT_EQ(i, page.GetSelectedRow());
                return;
            }
        FAIL() << "no row " << description;
    }
    // Clicks a page button and then lets pending events run, so that the list is up to date when
    // the caller reads it. Any dialog the button opens is answered by the driver before Click
    // returns, so answer must be set beforehand.
    void Press(Page& page, UINT nID)
    {
        qxtest::Click(page, nID);
        qxtest::PumpEvents();
    }

    // Exports the movie through the menu as folder/name.swf with no message,
    // plays it and gives its trace lines.
    void ExportAndPlay(const std::string& folder, const char* name, std::vector<std::string>& trace)
    {
        const std::string swf = folder + "/" + name + ".swf";
        // This replaces the responder that the test used for adding files. It refers to swf, which
        // lives until this function returns, so a chooser opened later needs a responder of its
        // own.
        CFileDialog::SetResponder([&](CFileDialog& dialog) {
            dialog.SetPathName(swf.c_str());
            return IDOK;
        });
        // Earlier messages are dropped so that the count below speaks for this export alone.
        Messages().Clear();
        ASSERT_TRUE(m_w->ChooseMenu(kExportSwf));
        EXPECT_EQ(0u, Messages().Count()) << std::string(Messages().Last());
        ASSERT_TRUE(std::filesystem::exists(swf));
        std::string failure;
        // One movie is handed over, so one result is expected; a failure of the player itself
        // comes back in failure, while script errors are kept apart in the result's errors.
        const std::vector<as3test::Played> played = as3test::PlayMovies({swf}, folder + "/played", failure);
        ASSERT_EQ("", failure);
        ASSERT_EQ(1u, played.size());
        EXPECT_EQ("", played[0].errors);
        trace = played[0].trace;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    // Borrowed from the window; it must not be used once m_w has been reset.
    CZivDoc* m_pDoc = nullptr;
    // Answers dialogs other than the editor and the table while RunTable is running. While it is
    // empty, such a dialog is a test failure, which is how a test states that it expects none. The
    // lambdas stored here often refer to locals of one loop pass, so it has to be set anew before
    // the next press that opens a dialog.
    std::function<void(CDialog&)> answer;
};

TEST_F(LinkNamesTest, EachKindOfMovieShowsItsTabsHeadingsAndButtons)
{
    AddLibraryClip("walk");
    AddLibraryClip("press", TRUE);
    CZivMovie* pNamed = AddLibraryClip("slider", FALSE, TRUE);
    CZivMovie* pClassed = AddLibraryClip("knob", FALSE, TRUE);
    // One component gets a linkage name and the other a class name, so each version must list a
    // different one: version 8 shows slider with "SliderLink", version 9 shows knob with
    // "KnobClass". Listing both, or the same one twice, would break the expected rows.
    pNamed->m_LinkageName = "SliderLink";
    pClassed->m_ClassName = "KnobClass";
    using Ids = std::vector<UINT>;
    // Pages whose entries come from files have Add and Delete; the clip and button pages have
    // neither. Export joins them in the ActionScript 3 movie.
    const Ids kFiles = {Page::IDC_ADD, Page::IDC_LINKAGE, Page::IDC_DELETE};
    const Ids kFilesAS3 = {Page::IDC_ADD, Page::IDC_LINKAGE, Page::IDC_DELETE, Page::IDC_EXPORT};
    struct PageCase
    {
        const char* tab;
        std::vector<std::string> rows;
        Ids buttons;
    };
    struct Case
    {
        int nVersion;
        const char* caption;
        std::vector<std::string> tabs;
        std::vector<std::string> headings;
        const char* linkageCaption;
        std::vector<PageCase> pages;
    };
    // Both cases run over the same library, so every difference comes from the version alone.
    // Version 9 adds the Binaries and Fonts tabs and the Export column, and speaks of class names
    // where version 8 speaks of linkage IDs. The Fonts tab is checked by its caption and has no
    // page case.
    const Case cases[] = {
        {8, "Link Names", {"Images", "Sounds", "Movie Clips", "Buttons", "Components"},
         {"Symbol Description", "Linkage ID"}, "Linkage ID",
         {{"Movie Clips", {"walk|"}, {Page::IDC_LINKAGE}},
          {"Buttons", {"press|"}, {Page::IDC_LINKAGE}},
          // A component with a class name is not listed here.
          {"Components", {"slider|SliderLink"}, {}},
          {"Images", {}, kFiles},
          {"Sounds", {}, kFiles}}},
        {9, "Classes", {"Images", "Sounds", "Binaries", "Fonts", "Movie Clips", "Buttons", "Components"},
         {"Symbol Description", "Class Name", "Export"}, "Class Name",
         {{"Movie Clips", {"walk||yes"}, {Page::IDC_LINKAGE, Page::IDC_EXPORT}},
          {"Buttons", {"press||yes"}, {Page::IDC_LINKAGE, Page::IDC_EXPORT}},
          {"Components", {"knob|KnobClass"}, {}},
          {"Images", {}, kFilesAS3},
          {"Sounds", {}, kFilesAS3},
          {"Binaries", {}, kFilesAS3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The version is set before the table is opened, and each pass opens a new table.
        m_pDoc->m_nSwfVersion = c.nVersion;
        RunTable([&](CLinkNameTable& table) {
            CString caption;
            table.GetWindowText(caption);
            EXPECT_EQ(CString(c.caption), caption);
            EXPECT_EQ(c.tabs, Tabs(table));
            for (const PageCase& p : c.pages) {
                SCOPED_TRACE(p.tab);
                Page& page = ShowPage(table, p.tab);
                EXPECT_TRUE(page.IsWindowVisible());
                EXPECT_EQ(p.rows, Rows(page));
                EXPECT_EQ(p.buttons, ShownButtons(page));
                // The list fills the page beside the column of buttons.
                CRect list, client;
                page.GetList()->GetWindowRect(&list);
                // GetWindowRect gives screen coordinates; they are turned into the page's own so
                // that they can be compared with its client area and with the buttons.
                page.ScreenToClient(&list);
                page.GetClientRect(&client);
                EXPECT_GT(list.Width(), client.Width() / 2);
                // Checks that the buttons run downwards without overlap in the order expected.
                // Starting at -1 lets the first button sit at the very top, at 0; after that each
                // top must lie below the bottom of the button before it.
                int nTop = -1;
                for (UINT nID : p.buttons) {
                    CRect button;
                    page.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&button);
                    page.ScreenToClient(&button);
                    EXPECT_GT(button.left, list.right) << nID;
                    EXPECT_LE(button.right, client.right) << nID;
                    EXPECT_GT(button.top, nTop) << nID;
                    nTop = button.bottom;
                }
                // The Components page shows no button in either case, so its linkage caption is
                // not looked at, nor are its headings.
                if (std::string(p.tab) != "Components") {
                    EXPECT_EQ(c.headings, Headings(page));
                    CString linkage;
                    page.GetDlgItemText(Page::IDC_LINKAGE, linkage);
                    EXPECT_EQ(CString(c.linkageCaption), linkage);
                }
            }
        });
    }
    // Opening the table, going through its pages and closing it must not mark the movie as
    // changed.
    EXPECT_FALSE(m_pDoc->IsModified());
}

// ActionScript 1/2: one identifier per name among the clips, buttons and
// components; letter case tells names apart; Cancel and a refused name
// change nothing.
TEST_F(LinkNamesTest, LinkageIdsAreUniqueAcrossTheClipPagesAndCancelKeepsTheName)
{
    CZivMovie* pWalk = AddLibraryClip("walk");
    CZivMovie* pPress = AddLibraryClip("press", TRUE);
    CZivMovie* pSlider = AddLibraryClip("slider", FALSE, TRUE);
    // Set directly rather than through the table, so that a button can be refused a name held by a
    // component, which lives on another page.
    pSlider->m_LinkageName = "SliderLink";
    m_pDoc->m_nSwfVersion = 8;
    m_pDoc->SetModifiedFlag(FALSE);
    struct Step
    {
        const char* tab;
        const char* row;
        const char* typed;   // null: Cancel
        const char* message;
        std::string rowAfter;
    };
    // The steps share one table and build on each other. "Hero" given to walk first is what makes
    // the same name fail for press, and "hero" is then accepted because it differs in case.
    // Reordering the steps changes their expected results.
    const Step steps[] = {
        {"Movie Clips", "walk", "Hero", nullptr, "walk|Hero"},
        {"Buttons", "press", "Hero", "Linkage ID is already being used.", "press|"},
        {"Buttons", "press", "SliderLink", "Linkage ID is already being used.", "press|"},
        {"Buttons", "press", "hero", nullptr, "press|hero"},
        {"Movie Clips", "walk", nullptr, nullptr, "walk|Hero"},
        // Its own name again is accepted.
        {"Movie Clips", "walk", "Hero", nullptr, "walk|Hero"},
    };
    RunTable([&](CLinkNameTable& table) {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.tab) + " " + (s.typed ? s.typed : "cancel"));
            Page& page = ShowPage(table, s.tab);
            ASSERT_NO_FATAL_FAILURE(ClickRowOf(page, s.row));
            CString shown;
            answer = [&](CDialog& d) {
                ASSERT_EQ(CLinkNameDlg::IDD, d.GetTemplateID());
                d.GetDlgItemText(CLinkNameDlg::IDC_NAME, shown);
                if (!s.typed) {
                    // Text is typed before cancelling, so that a Cancel that stored the field
                    // would show up as "walk|Typed" instead of "walk|Hero".
                    d.SetDlgItemText(CLinkNameDlg::IDC_NAME, "Typed");
                    qxtest::Click(d, IDCANCEL);
                    return;
                }
                d.SetDlgItemText(CLinkNameDlg::IDC_NAME, s.typed);
                qxtest::Click(d, IDOK);
            };
            Messages().Clear();
            // Cleared before each press, like the messages, so that the checks below tell what
            // this step did and not what an earlier one left.
            m_pDoc->SetModifiedFlag(FALSE);
            Press(page, Page::IDC_LINKAGE);
            EXPECT_EQ(s.message ? 1u : 0u, Messages().Count());
            if (s.message)
                EXPECT_EQ(CString(s.message), Messages().Last());
            // The movie must be marked changed exactly when a name was accepted. Giving walk the
            // name it already has counts as accepted, so that step expects the mark too.
            EXPECT_EQ(s.typed && !s.message, m_pDoc->IsModified() != FALSE);
            EXPECT_EQ(std::vector<std::string>{s.rowAfter}, Rows(page));
        }
    });
    EXPECT_EQ(CString("Hero"), pWalk->m_LinkageName);
    EXPECT_EQ(CString("hero"), pPress->m_LinkageName);
    EXPECT_EQ(CString("SliderLink"), pSlider->m_LinkageName);
}

// ActionScript 3: the class details of a clip, with its export order, and
// the export settings of a clip and of an image; a class name of another
// entry of the same list is refused, one of another list is not; Cancel in
// either dialog changes nothing.
TEST_F(LinkNamesTest, ClassNamesAndExportSettingsOfClipsAndImages)
{
    CZivMovie* pWalk = AddLibraryClip("walk");
    CZivMovie* pPress = AddLibraryClip("press", TRUE);
    // The button's class is set directly. The clip is then refused it, which shows that clips and
    // buttons share one set of class names although they have separate pages.
    pPress->m_ClassName = "PressButton";
    auto* pSky = new CShapeBitmap("sky.png");
    m_pDoc->AddLibBitmap(pSky);
    m_pDoc->m_nSwfVersion = 9;
    RunTable([&](CLinkNameTable& table) {
        Page& clips = ShowPage(table, "Movie Clips");
        ASSERT_NO_FATAL_FAILURE(ClickRowOf(clips, "walk"));
        // The lambda below reads this variable by reference, so assigning a new name later changes
        // what the same answer types.
        const char* className = "PressButton";
        answer = [&](CDialog& d) {
            ASSERT_EQ(CSymbolClassDetailsDlg::IDD, d.GetTemplateID());
            EXPECT_TRUE(d.GetDlgItem(CSymbolClassDetailsDlg::IDC_ORDER)->IsWindowVisible());
            d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, className);
            qxtest::Choose(d, CSymbolClassDetailsDlg::IDC_ORDER, "export when needed");
            qxtest::Click(d, IDOK);
        };
        Press(clips, Page::IDC_LINKAGE);
        EXPECT_EQ(CString("Class name is already used."), Messages().Last());
        EXPECT_EQ(CString(), pWalk->m_ClassName);
        // The order was chosen in the refused dialog as well, so this proves that a refusal drops
        // all of the entry's settings and not just the class. The value 0 goes with "export at
        // beginning" and 1 with "export when needed".
        EXPECT_EQ(0, pWalk->m_nExportOrder);
        className = "Walker";
        Messages().Clear();
        Press(clips, Page::IDC_LINKAGE);
        EXPECT_EQ(0u, Messages().Count());
        EXPECT_EQ(CString("Walker"), pWalk->m_ClassName);
        EXPECT_EQ(1, pWalk->m_nExportOrder);
        EXPECT_EQ(std::vector<std::string>{"walk|Walker|yes"}, Rows(clips));

        // Export: shown with the clip's order; Cancel keeps both.
        struct ExportStep
        {
            UINT nEnd;
            BOOL bInclude;
            int nOrder;
            const char* row;
        };
        // Both passes make the same changes in the dialog and differ in the closing button. Cancel
        // must leave include at TRUE and the order at 1; OK must store FALSE and 0, and the row
        // turns from "yes" to "no". Cancel has to come first, because both passes expect the
        // dialog to open with "export when needed".
        for (const ExportStep& s : {ExportStep{IDCANCEL, TRUE, 1, "walk|Walker|yes"},
                                    ExportStep{IDOK, FALSE, 0, "walk|Walker|no"}}) {
            SCOPED_TRACE(s.nEnd == IDOK ? "OK" : "Cancel");
            CString order;
            answer = [&](CDialog& d) {
                ASSERT_EQ(CLibraryExportDlg::IDD, d.GetTemplateID());
                order = qxtest::Selected(d, CLibraryExportDlg::IDC_ORDER);
                // The click toggles the box; the clip starts out included, so this clears it.
                qxtest::Click(d, CLibraryExportDlg::IDC_INCLUDE);
                qxtest::Choose(d, CLibraryExportDlg::IDC_ORDER, "export at beginning");
                qxtest::Click(d, s.nEnd);
            };
            Press(clips, Page::IDC_EXPORT);
            EXPECT_EQ(CString("export when needed"), order);
            EXPECT_EQ(s.bInclude, pWalk->m_bIncludeInExport);
            EXPECT_EQ(s.nOrder, pWalk->m_nExportOrder);
            EXPECT_EQ(std::vector<std::string>{s.row}, Rows(clips));
            if (s.nEnd == IDOK)
                pWalk->m_nExportOrder = 1;
        }

        // An image may bear a clip's class name; its export shows no order.
        Page& images = ShowPage(table, "Images");
        ASSERT_NO_FATAL_FAILURE(ClickRowOf(images, "sky.png"));
        answer = [&](CDialog& d) {
            ASSERT_EQ(CSymbolClassDetailsDlg::IDD, d.GetTemplateID());
            EXPECT_EQ(CString("flash.display.BitmapData"), qxtest::Selected(d, CSymbolClassDetailsDlg::IDC_BASE));
            d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, "Walker");
            qxtest::Click(d, IDOK);
        };
        Messages().Clear();
        Press(images, Page::IDC_LINKAGE);
        EXPECT_EQ(0u, Messages().Count());
        EXPECT_EQ(CString("Walker"), pSky->m_ClassName);
        // Starts as TRUE so that the check after the press fails if the dialog never opens.
        BOOL bOrderShown = TRUE;
        answer = [&](CDialog& d) {
            ASSERT_EQ(CLibraryExportDlg::IDD, d.GetTemplateID());
            // For an image the order control is still found in the dialog but must be hidden.
            bOrderShown = d.GetDlgItem(CLibraryExportDlg::IDC_ORDER)->IsWindowVisible();
            qxtest::Click(d, CLibraryExportDlg::IDC_INCLUDE);
            qxtest::Click(d, IDOK);
        };
        Press(images, Page::IDC_EXPORT);
        EXPECT_FALSE(bOrderShown);
        EXPECT_FALSE(pSky->m_bExport);
        EXPECT_EQ(std::vector<std::string>{"sky.png|Walker|no"}, Rows(images));
    });
    EXPECT_TRUE(m_pDoc->IsModified());
}

// Add on the file pages: a file is taken into the library once and its
// name is asked at once; a file the page does not take is refused with the
// message (images) or passed over (sounds); Delete takes the entry out.
TEST_F(LinkNamesTest, TheFilePagesAddNameAndDeleteTheirFiles)
{
    QTemporaryDir dir;
    auto path = [&dir](const char* name) { return CString((dir.path() + "/" + name).toUtf8().constData()); };
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromUtf8(static_cast<LPCTSTR>(path("sky.png"))), "PNG"));
    // Three files for three outcomes: an MP3 with generated frames that is accepted, a text file
    // the image page must refuse, and a .wav holding four bytes that the sound page must pass
    // over. Each QFile is closed at the end of its pass, so the contents are on disk before the
    // table reads them.
    for (auto [name, bytes] : {std::pair<const char*, std::string>{"beep.mp3", qxtest::Mp3Frames(20)},
                               {"notes.txt", "notes"}, {"beep.wav", "RIFF"}}) {
        QFile file(QString::fromUtf8(static_cast<LPCTSTR>(path(name))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    m_pDoc->m_nSwfVersion = 8;
    CString chosen;
    // The responder reads chosen by reference on every call, so a step picks its file by assigning
    // it; an empty value stands for cancelling the chooser.
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        if (chosen.IsEmpty())
            return IDCANCEL;
        dialog.SetPathName(chosen);
        return IDOK;
    });
    struct Step
    {
        const char* tab;
        const char* file;    // empty: the chooser is cancelled
        const char* typed;   // the name given when the name dialog follows; null: none follows
        const char* message;
        // Library totals expected after the step, not what the step adds: adding sky.png a second
        // time therefore still expects 1 image.
        int nImages, nSounds;
    };
    const Step steps[] = {
        {"Images", "", nullptr, nullptr, 0, 0},
        {"Images", "notes.txt", nullptr, "Not a supported image format", 0, 0},
        {"Images", "sky.png", "SkyLink", nullptr, 1, 0},
        // The same file again: no second entry, its name is asked again.
        {"Images", "sky.png", "SkyLink", nullptr, 1, 0},
        {"Sounds", "beep.wav", nullptr, nullptr, 1, 0},
        {"Sounds", "beep.mp3", "BeepLink", nullptr, 1, 1},
    };
    RunTable([&](CLinkNameTable& table) {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.tab) + " " + s.file);
            Page& page = ShowPage(table, s.tab);
            chosen = *s.file ? path(s.file) : CString();
            int nNamed = 0;
            CString shown;
            answer = [&](CDialog& d) {
                ASSERT_EQ(CLinkNameDlg::IDD, d.GetTemplateID());
                ++nNamed;
                d.GetDlgItemText(CLinkNameDlg::IDC_NAME, shown);
                d.SetDlgItemText(CLinkNameDlg::IDC_NAME, s.typed);
                qxtest::Click(d, IDOK);
            };
            Messages().Clear();
            Press(page, Page::IDC_ADD);
            // Counts the name dialogs, so that a file that was refused, passed over or never
            // chosen must not lead to a question about its name.
            EXPECT_EQ(s.typed ? 1 : 0, nNamed);
            EXPECT_EQ(s.message ? 1u : 0u, Messages().Count()) << std::string(Messages().Last());
            if (s.message)
                EXPECT_EQ(CString(s.message), Messages().Last());
            EXPECT_EQ(s.nImages, m_pDoc->GetLibBitmapCount());
            EXPECT_EQ(s.nSounds, m_pDoc->GetLibSoundCount());
        }
        Page& images = ShowPage(table, "Images");
        ASSERT_EQ(1u, Rows(images).size());
        // The description of an added image is its full path, so the row reads as the path, a bar
        // and the name.
        EXPECT_EQ(path("sky.png") + "|SkyLink", CString(Rows(images)[0].c_str()));
        ASSERT_EQ(1, m_pDoc->GetLibSoundCount());
        EXPECT_EQ(CString("BeepLink"), m_pDoc->GetLibSound(0)->m_LinkageName);

        // Delete takes the selected entry out; without a row it does nothing.
        Page& sounds = ShowPage(table, "Sounds");
        // A state of 0 under the selected mask takes the selection off row 0, so Delete is pressed
        // with no row chosen and the sound must still be there afterwards.
        sounds.GetList()->SetItemState(0, 0, LVIS_SELECTED);
        Press(sounds, Page::IDC_DELETE);
        EXPECT_EQ(1, m_pDoc->GetLibSoundCount());
        ASSERT_NO_FATAL_FAILURE(ClickRowOf(sounds, path("beep.mp3")));
        Press(sounds, Page::IDC_DELETE);
        EXPECT_EQ(0, m_pDoc->GetLibSoundCount());
        EXPECT_TRUE(Rows(sounds).empty());
    });
    EXPECT_TRUE(m_pDoc->IsModified());
}

// A binary file added in an ActionScript 3 movie asks for its class at once
// with the kind's base class; cancelling leaves the entry without one.
TEST_F(LinkNamesTest, ABinaryFileAddedAsksItsClassAndKeepsTheEntryOnCancel)
{
    QTemporaryDir dir;
    const CString data = (dir.path() + "/level.bin").toUtf8().constData();
    {
        QFile file(dir.path() + "/level.bin");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12345");
    }
    m_pDoc->m_nSwfVersion = 9;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(data);
        return IDOK;
    });
    CString base;
    // Starts as FALSE so that the later check shows both that the dialog opened and that its
    // include box was ticked by default.
    BOOL bInclude = FALSE;
    RunTable([&](CLinkNameTable& table) {
        Page& page = ShowPage(table, "Binaries");
        answer = [&](CDialog& d) {
            ASSERT_EQ(CSymbolClassDetailsDlg::IDD, d.GetTemplateID());
            base = qxtest::Selected(d, CSymbolClassDetailsDlg::IDC_BASE);
            bInclude = static_cast<CButton*>(d.GetDlgItem(CSymbolClassDetailsDlg::IDC_INCLUDE))->GetCheck();
            d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, "Level");
            qxtest::Click(d, IDCANCEL);
        };
        Press(page, Page::IDC_ADD);
        // The entry is in the library before its class is asked, so cancelling leaves a row with
        // the path, an empty class and "yes".
        EXPECT_EQ(std::vector<std::string>{std::string(data) + "||yes"}, Rows(page));
    });
    EXPECT_EQ(CString("flash.utils.ByteArray"), base);
    EXPECT_TRUE(bInclude);
    ASSERT_EQ(1, m_pDoc->GetLibBinaryCount());
    EXPECT_EQ(CString(), dynamic_cast<CSwfBinary*>(m_pDoc->GetLibBinary(0))->m_ClassName);
}

// A binary file taken on the Binaries page of an ActionScript 3 movie and
// given a class there is written into the exported movie: its script makes
// the class and reads the file's bytes.
TEST_F(LinkNamesTest, ABinaryFileNamedOnTheBinariesPageIsReadInTheExportedMovie)
{
    // The exported movie has to be played to check it; where no player is installed the test ends
    // here.
    if (!as3test::PlayerInstalled())
        return;
    QTemporaryDir dir;
    const CString data = (dir.path() + "/level.bin").toUtf8().constData();
    {
        // The inner block closes the file, which writes its bytes out before the table or the
        // export reads it.
        QFile file(dir.path() + "/level.bin");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12345");
    }
    m_pDoc->m_nSwfVersion = 9;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(data);
        return IDOK;
    });
    RunTable([&](CLinkNameTable& table) {
        Page& page = ShowPage(table, "Binaries");
        answer = [](CDialog& d) {
            ASSERT_EQ(CSymbolClassDetailsDlg::IDD, d.GetTemplateID());
            d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, "LevelData");
            qxtest::Click(d, IDOK);
        };
        Press(page, Page::IDC_ADD);
    });
    ASSERT_EQ(1, m_pDoc->GetLibBinaryCount());
    // Fatal, because the script added next names this class and could not work without it.
    ASSERT_EQ(CString("LevelData"), dynamic_cast<CSwfBinary*>(m_pDoc->GetLibBinary(0))->m_ClassName);

    // The file holds the five characters "12345", so the trace must be the length, a space and the
    // text: "5 12345".
    m_pDoc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "var b:ByteArray = new LevelData();\n"
        "trace(b.length + \" \" + b.readUTFBytes(5));\n"
        "stop();\n"));
    std::vector<std::string> trace;
    ASSERT_NO_FATAL_FAILURE(ExportAndPlay(dir.path().toStdString(), "binaries", trace));
    EXPECT_EQ(std::vector<std::string>{"5 12345"}, trace);
}

// An ActionScript 1/2 movie takes a library sound on the Sounds page and
// names it there; the exported movie's script attaches it by that name and
// plays it (an unknown name attaches nothing).
TEST_F(LinkNamesTest, ASoundNamedOnTheSoundsPagePlaysInTheExportedMovie)
{
    if (!as3test::PlayerInstalled())
        return;
    QTemporaryDir dir;
    const std::string mp3 = dir.path().toStdString() + "/beep.mp3";
    {
        QFile file(QString::fromStdString(mp3));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = qxtest::Mp3Frames(40);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    m_pDoc->m_nSwfVersion = 8;
    m_pDoc->m_nSwfVersionWord = 8;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(mp3.c_str());
        return IDOK;
    });
    RunTable([&](CLinkNameTable& table) {
        Page& page = ShowPage(table, "Sounds");
        answer = [](CDialog& d) {
            ASSERT_EQ(CLinkNameDlg::IDD, d.GetTemplateID());
            d.SetDlgItemText(CLinkNameDlg::IDC_NAME, "BeepLink");
            qxtest::Click(d, IDOK);
        };
        Press(page, Page::IDC_ADD);
    });
    ASSERT_EQ(1, m_pDoc->GetLibSoundCount());
    ASSERT_EQ(CString("BeepLink"), m_pDoc->GetLibSound(0)->m_LinkageName);

    // The second sound is the control: with an unknown name its duration stays undefined, while
    // the attached one is longer than 0, giving "true|true". The comparisons are in brackets
    // because + binds more tightly than > and ==.
    m_pDoc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "var s = new Sound();\n"
        "s.attachSound(\"BeepLink\");\n"
        "var t = new Sound();\n"
        "t.attachSound(\"Missing\");\n"
        "trace((s.duration > 0) + \"|\" + (t.duration == undefined));\n"
        "s.start();\n"
        "stop();\n"));
    std::vector<std::string> trace;
    ASSERT_NO_FATAL_FAILURE(ExportAndPlay(dir.path().toStdString(), "sounds", trace));
    EXPECT_EQ(std::vector<std::string>{"true|true"}, trace);
}

} // namespace
