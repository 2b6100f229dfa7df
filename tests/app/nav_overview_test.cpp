// Views > Navigation Overview...: the modal window with the go-to-frame page
// (every key frame, its buttons and its stop) and the go-to-URL page (every
// get-URL action of the buttons), both filled when the window opens.
#include "actions/dialogs/ButtonActionDlgs.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "actions/GoToFrame.h"
#include "app/NavOverviewDlg.h"
#include "model/FrameGroup.h"
#include "model/ShapeButton.h"
#include "panels/CboDlg.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/Cursor.h"
#include "platform/Dib.h"
#include "platform/PaintDC.h"
#include "platform/ScrollBar.h"
#include "support/DialogControls.h"
#include "support/PopupChoice.h"
#include "tools/EditWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {

using qxtest::EditWindowTest;
using qxtest::PumpEvents;

constexpr UINT kNavigationOverview = 33191;

// Each test opens a movie first, because the helpers work on the document and frame of that movie.
// What the window shows is checked in the callback given to RunOverview, while the window is open;
// the document is checked after RunOverview returns, when the window is gone.
class NavOverviewTest : public EditWindowTest
{
protected:
    // A button definition with two get-URL actions, and a stop in key frame 1.
    void AddNavigation()
    {
        // The button is only defined, never placed in a key frame, and the first test still finds
        // its two actions on the URL page: the page lists actions of definitions. The movie needs
        // two key frames or more, since the stop goes into the second.
        m_pButton = new CShapeButton("Btn");
        m_pDoc->AddShapeParent(m_pButton);
        for (const char* pszUrl : {"http://a.example/", "http://b.example/"}) {
            auto* pUrl = new CBtnGetURL;
            pUrl->m_strURL = pszUrl;
            pUrl->m_strWindow = pszUrl[7] == 'a' ? "_blank" : "";
            m_pButton->AddAction(pUrl);
        }
        // Frame counts from zero while the list counts from one, so this stop appears in the row
        // named "Key frame 2".
        Frame(1)->AddAction(new CStopMovie);
    }
    // Runs the command from the menu; the driver sees the open window.
    bool RunOverview(const std::function<void(CNavigationDlg&)>& look)
    {
        // Stays false when the command opens nothing, or opens another kind of dialog: the
        // assertion in the driver leaves only the driver, before the flag is raised. The caller
        // then sees false instead of checks that silently never ran.
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            auto* pDlg = dynamic_cast<CNavigationDlg*>(&dialog);
            ASSERT_NE(nullptr, pDlg);
            bShown = true;
            look(*pDlg);
        });
        const bool bChosen = ChooseMenu(kNavigationOverview);
        // The driver holds references to bShown and to the caller's callback, so it must be gone
        // before this function returns; a later dialog would otherwise call into dead locals.
        CDialog::SetModalDriver(nullptr);
        return bChosen && bShown;
    }
    // A press and release of the left button on a cell of the page's list.
    static void PressCell(CNavigationPage* pPage, int nRow, int nCol)
    {
        CNavigationList* pList = pPage->GetList();
        ASSERT_NE(nullptr, pList);
        // Scrolling comes before asking for the rectangle, because the cell's place in the widget
        // depends on the top row. A rectangle taken first would aim the press at another row.
        pList->EnsureVisible(nRow);
        const CPoint at = pList->GetCellRect(nRow, nCol).CenterPoint();
        QWidget* pWidget = pList->GetWidget();
        const QPointF point(at.x, at.y);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Both events name the left button as their cause, but the set of buttons held down
            // differs: it still contains the left one at the press and is empty at the release.
            QMouseEvent e(type, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pWidget, &e);
        }
        // sendEvent delivers at once; the pump then runs whatever the list's handlers posted, so
        // that callers see the finished state.
        PumpEvents();
    }
    // The chooser that a press laid over a cell; null while none shows.
    static CItemCboDlg* OpenChooser(CNavigationPage* pPage)
    {
        // The list can keep a chooser that is hidden, so visibility decides, not the pointer
        // alone. A page without a list also gives null.
        CNavigationList* pList = pPage->GetList();
        return pList && pList->IsChooserVisible() ? pList->GetChooser() : nullptr;
    }
    // Presses the cell and chooses the entry in the chooser it opens.
    static void ChooseInCell(CNavigationPage* pPage, int nRow, int nCol, const char* text)
    {
        // The press has to come first, as it opens the chooser for this very cell. If none opens,
        // the assertion ends this helper but not the test, and the caller's next check runs on an
        // unchanged cell.
        PressCell(pPage, nRow, nCol);
        CItemCboDlg* pChooser = OpenChooser(pPage);
        ASSERT_NE(nullptr, pChooser) << nRow << "," << nCol;
        qxtest::Choose(*pChooser, CCboDlgBase::IDC_COMBO, text);
        PumpEvents();
    }
    CShapeButton* m_pButton = nullptr;
};

TEST_F(NavOverviewTest, OpensOnTheFramePageWithBothPagesFilled)
{
    OpenMovie("qx_nav_overview", 3);
    AddNavigation();
    // Set before the window opens and different from the first key frame, so that a list which
    // merely selected row 0 would fail the check on the current row.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        EXPECT_STREQ("Navigation Overview", [&] {
            CString caption;
            dlg.GetWindowText(caption);
            return caption;
        }());
        CNavigationSheet& sheet = dlg.GetSheet();
        EXPECT_EQ(0, sheet.GetActiveIndex());
        CNavigationPage* pFrames = sheet.GetPage(0);
        CNavigationPage* pUrls = sheet.GetPage(1);
        ASSERT_TRUE(pFrames->IsWindowVisible());
        EXPECT_FALSE(pUrls->IsWindowVisible());
        // Every key frame, the current one selected, the stop in frame 2.
        ASSERT_EQ(3, pFrames->GetRowCount());
        EXPECT_EQ(1, pFrames->GetCurrentListRow());
        // The columns are label, first button, second button and stop. Both button columns are
        // empty here because the button has get-URL actions and none that goes to a frame.
        EXPECT_STREQ("Key frame 1 |  |  | no", pFrames->GetRowText(0));
        EXPECT_STREQ("Key frame 2 |  |  | yes", pFrames->GetRowText(1));
        // The other page is filled before the author turns to it.
        ASSERT_TRUE(pUrls->IsFilled());
        ASSERT_EQ(2, pUrls->GetRowCount());
        EXPECT_STREQ("http://a.example/ (_blank) | Btn", pUrls->GetRowText(0));
        EXPECT_STREQ("http://b.example/ | Btn", pUrls->GetRowText(1));

        // A tab switches the page.
        sheet.GetTabControl().SetCurSel(1);
        // Selecting a tab from code does not notify the parent, so the test sends the notice a
        // click would cause. The selection is set beforehand because the notice says that it
        // changed, not to which tab.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CNavigationSheet::IDC_TABS, TCN_SELCHANGE),
                          reinterpret_cast<LPARAM>(&sheet.GetTabControl()));
        EXPECT_EQ(1, sheet.GetActiveIndex());
        EXPECT_TRUE(pUrls->IsWindowVisible());
        EXPECT_FALSE(pFrames->IsWindowVisible());
    }));
}

TEST_F(NavOverviewTest, DeleteRemovesTheSelectedUrlAction)
{
    OpenMovie("qx_nav_delete", 2);
    AddNavigation();
    // Cleared after the setup, which edits the document too; the final check on the flag then
    // speaks for the deletion alone.
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationPage* pUrls = dlg.GetSheet().GetPage(1);
        // Delete acts on the selected row, so the press on row 0 decides that the first address
        // goes and the second stays.
        PressCell(pUrls, 0, CGoToUrlPage::kColUrl);
        pUrls->GetDlgItem(CGoToUrlPage::IDC_DELETE)->SendMessage(BM_CLICK, 0, 0);
        ASSERT_EQ(1, pUrls->GetRowCount());
        EXPECT_STREQ("http://b.example/ | Btn", pUrls->GetRowText(0));
    }));
    ASSERT_EQ(1, m_pButton->GetActionCount());
    CString url;
    m_pButton->GetAction(0)->GetURL(url);
    EXPECT_STREQ("http://b.example/", url);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(NavOverviewTest, NamesTheSceneOfEachScenesFirstKeyFrame)
{
    OpenMovie("qx_nav_scenes", 3);
    // The three key frames are divided as 1 + 2, so row 0 is the first scene, and rows 1 and 2 are
    // key frames 1 and 2 of "Second". Row 2 carries no scene name because it does not begin a
    // scene.
    m_pDoc->GetScene(0)->SetFrameCount(1);
    m_pDoc->AddScene(new CScene("Second"));
    m_pDoc->GetScene(1)->SetFrameCount(2);
    CString first;
    m_pDoc->GetScene(0)->GetName(first);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationPage* pFrames = dlg.GetSheet().GetPage(0);
        ASSERT_EQ(3, pFrames->GetRowCount());
        EXPECT_STREQ("Key frame 1 [" + first + "] |  |  | no", pFrames->GetRowText(0));
        // Numbered within their scene.
        EXPECT_STREQ("Key frame 1 [Second] |  |  | no", pFrames->GetRowText(1));
        EXPECT_STREQ("Key frame 2 |  |  | no", pFrames->GetRowText(2));
    }));
}

TEST_F(NavOverviewTest, IsRefusedWhilePlaying)
{
    OpenMovie("qx_nav_playing", 1);
    m_pFrame->m_bPlaying = 1;
    // Runs the command update handlers, so that the menu entry is looked at after the playing flag
    // has been taken into account.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    PumpEvents();
    EXPECT_FALSE(MenuEntry(kNavigationOverview)->isEnabled());
    // The empty callback is never reached: false comes back because the entry could not be chosen
    // or no window appeared.
    EXPECT_FALSE(RunOverview([](CNavigationDlg&) {}));
    m_pFrame->m_bPlaying = 0;
}

// ---------------------------------------------------------------------------
// Edits through the pages: they apply at once, mark the document modified,
// and stay when the window is closed with Escape.

class NavOverviewEditTest : public NavOverviewTest
{
protected:
    // Two buttons, the first placed in key frame 1.
    void AddButtons()
    {
        // Both buttons are definitions and so appear in the choosers, although B2 is in no key
        // frame.
        for (const char* name : {"B1", "B2"}) {
            auto* pButton = new CShapeButton(name);
            m_pDoc->AddShapeParent(pButton);
            m_buttons.push_back(pButton);
        }
        // One placed button is enough to enable Add on the URL page; with a mere definition that
        // entry stays disabled, as the last test shows.
        Frame(0)->AddShape(new CButtonByFrame(m_buttons[0]));
    }
    // nKeyFrame is an index from zero in the movie and counts frame groups too. With a group at
    // index 2, the row "Key frame 3" belongs to index 3. The kind of action is tested first, so
    // the target is asked of go-to-frame actions alone.
    static int GoToFramesTo(CShapeParent* pButton, int nKeyFrame)
    {
        int n = 0;
        for (int a = 0; a < pButton->GetActionCount(); ++a) {
            const CAction* pAction = pButton->GetAction(a);
            n += pAction->IsButtonGoToFrame() && pAction->GetGoToFrame() == nKeyFrame;
        }
        return n;
    }
    // Counts stops instead of looking for one, since a key frame can hold several and "no" must
    // remove them all.
    static int StopsIn(CKeyFrame* pFrame)
    {
        int n = 0;
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            n += pFrame->GetAction(a)->IsStopMovie();
        return n;
    }
    static void Escape(CNavigationDlg& dlg) { qxtest::PressKeyOn(dlg.GetWidget(), Qt::Key_Escape); }

    std::vector<CShapeButton*> m_buttons;
};

TEST_F(NavOverviewEditTest, FrameRowsChooseTheirButtonAndStop)
{
    using Page = CGoToFrameOverView;
    OpenMovie("qx_nav_frame_edits", 3);
    AddButtons();
    // A frame group before the last key frame: its row still names key frame 3.
    m_pDoc->GetMainMovie()->InsertKeyFrameAt(2, new CFrameGroup);
    // Two stops in one key frame: the row shows a single "yes", and choosing "no" must bring
    // StopsIn down to 0, not 1.
    Frame(3)->AddAction(new CStopMovie);
    Frame(3)->AddAction(new CStopMovie);
    // B1 also goes to key frame 1: that action is another row's and stays.
    m_buttons[0]->AddAction(new CBtnGoToFrame(1, 1, 0, 0, 1));
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        auto* pPage = static_cast<Page*>(dlg.GetSheet().GetPage(0));
        // The movie now holds four entries, but the frame group gets no row. Row 2 therefore
        // stands for index 3, which the counts after the window closes rely on.
        ASSERT_EQ(3, pPage->GetRowCount());
        // The label column opens nothing.
        PressCell(pPage, 2, Page::kColLabel);
        EXPECT_EQ(2, pPage->GetCurrentListRow());
        EXPECT_EQ(nullptr, OpenChooser(pPage));
        PressCell(pPage, 2, Page::kColStop);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        EXPECT_STREQ("yes", qxtest::Selected(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        PressCell(pPage, 2, Page::kColButton1);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        // The empty entry comes first and means no button. It is the selected one here because
        // B1's existing action goes to index 1, not to this row's frame.
        EXPECT_EQ(std::vector<CString>({"", "B1", "B2"}), qxtest::Entries(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        EXPECT_STREQ("", qxtest::Selected(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        qxtest::Choose(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO, "B2");
        PumpEvents();
        EXPECT_EQ(nullptr, OpenChooser(pPage));
        ChooseInCell(pPage, 2, Page::kColStop, "no");
        EXPECT_STREQ("Key frame 3 | B2 |  | no", pPage->GetRowText(2));
        // Another button takes the first one's place, with the action.
        ChooseInCell(pPage, 2, Page::kColButton1, "B1");
        EXPECT_STREQ("Key frame 3 | B1 |  | no", pPage->GetRowText(2));
        ChooseInCell(pPage, 0, Page::kColStop, "yes");
        Escape(dlg);
    }));
    // B1 ends with two actions: the one that passed from B2 to it for index 3, and its own for
    // index 1. B2 is left with none, which shows that the action was moved, not copied.
    EXPECT_EQ(1, GoToFramesTo(m_buttons[0], 3));
    EXPECT_EQ(1, GoToFramesTo(m_buttons[0], 1));
    EXPECT_EQ(0, m_buttons[1]->GetActionCount());
    EXPECT_EQ(0, StopsIn(Frame(3)));
    EXPECT_EQ(1, StopsIn(Frame(0)));
    EXPECT_TRUE(m_pDoc->IsModified());

    // The empty entry takes only this row's action away.
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        auto* pPage = static_cast<Page*>(dlg.GetSheet().GetPage(0));
        PressCell(pPage, 2, Page::kColButton1);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        EXPECT_STREQ("B1", qxtest::Selected(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        qxtest::Choose(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO, "");
        PumpEvents();
    }));
    EXPECT_EQ(0, GoToFramesTo(m_buttons[0], 3));
    EXPECT_EQ(1, GoToFramesTo(m_buttons[0], 1));
}

// Each choice is one step of Edit > Undo, taken back newest first, and Redo
// makes it again.
TEST_F(NavOverviewEditTest, EveryChoiceIsOneUndoStep)
{
    using Page = CGoToFrameOverView;
    constexpr UINT kEditUndo = 57643, kEditRedo = 57644;
    OpenMovie("qx_nav_undo", 2);
    AddButtons();
    auto* pGoTo = new CBtnGoToFrame(1, 1, 0, 0, 1);
    // A mark to recognise the action by: the checks after the move and after its undo read it
    // back, so an action built anew without its settings would be noticed.
    pGoTo->m_bRollOver = 1;
    m_buttons[0]->AddAction(pGoTo);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        auto* pPage = static_cast<Page*>(dlg.GetSheet().GetPage(0));
        ChooseInCell(pPage, 1, Page::kColButton1, "B2");
        ChooseInCell(pPage, 1, Page::kColStop, "yes");
    }));
    ASSERT_EQ(1, GoToFramesTo(m_buttons[1], 1));
    // The action moved with its settings.
    EXPECT_EQ(1, m_buttons[1]->GetAction(0)->m_bRollOver);
    ASSERT_EQ(1, StopsIn(Frame(1)));

    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // The stop was chosen last and is taken back first; the go-to action must still be with B2 at
    // this point.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(0, StopsIn(Frame(1)));
    EXPECT_EQ(1, GoToFramesTo(m_buttons[1], 1));
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // Taking the action from B1 and giving it to B2 counts as one step, so a single Undo reverses
    // both halves.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(1, GoToFramesTo(m_buttons[0], 1));
    EXPECT_EQ(0, m_buttons[1]->GetActionCount());
    EXPECT_EQ(1, m_buttons[0]->GetAction(0)->m_bRollOver);

    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // Redo starts with the step undone last, which is the move between the buttons; the stop would
    // need a second Redo.
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(0, m_buttons[0]->GetActionCount());
    EXPECT_EQ(1, GoToFramesTo(m_buttons[1], 1));
}

// An open chooser scrolls with its row and goes away once its row leaves
// the list; leaving the page puts it away too.
TEST_F(NavOverviewEditTest, TheChooserFollowsItsRow)
{
    using Page = CGoToFrameOverView;
    OpenMovie("qx_nav_scroll", 40);
    AddButtons();
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        auto* pPage = static_cast<Page*>(dlg.GetSheet().GetPage(0));
        CNavigationList* pList = pPage->GetList();
        // The list must be too short for 40 rows, or the scroll messages below would have nothing
        // to move.
        ASSERT_GT(40, pList->GetVisibleRowCount());
        pList->SetTopRow(0);
        PressCell(pPage, 3, Page::kColStop);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        // Gives the chooser's top edge in the list's own coordinates, to compare with a cell
        // rectangle. It needs an open chooser, so the check for one comes before each use.
        const auto top = [&] {
            CRect rc;
            OpenChooser(pPage)->GetWindowRect(&rc);
            pList->ScreenToClient(&rc);
            return rc.top;
        };
        const int before = top();
        // The chooser begins one pixel above its cell.
        EXPECT_EQ(pList->GetCellRect(3, Page::kColStop).top - 1, before);
        pList->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        EXPECT_EQ(before - CNavigationList::kRowHeight, top());
        // The position travels in the high word: row 10 becomes the top row, so row 3 lies above
        // the visible part and its chooser must close. Row 12, pressed next, is below that top.
        pList->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
        EXPECT_EQ(nullptr, OpenChooser(pPage));

        PressCell(pPage, 12, Page::kColStop);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        dlg.GetSheet().SetActivePage(1);
        EXPECT_EQ(nullptr, OpenChooser(pPage));
    }));
}

// A button's name in a list carries the button mark; an empty cell has none.
TEST_F(NavOverviewEditTest, ButtonCellsShowTheButtonMark)
{
    using Page = CGoToFrameOverView;
    OpenMovie("qx_nav_marks", 2);
    AddButtons();
    // Target index 1 is the second row, so its first button cell is the one cell expected to carry
    // a mark; the cells above and beside it serve as empty comparisons.
    m_buttons[0]->AddAction(new CBtnGoToFrame(1, 1, 0, 0, 1));
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        auto* pPage = static_cast<Page*>(dlg.GetSheet().GetPage(0));
        CNavigationList* pList = pPage->GetList();
        CDibSection pixels;
        ASSERT_TRUE(QxPaintWindowInto(pList, pixels));
        // The pixels of the mark's place in a cell, other than the row's own.
        const auto marked = [&](int nRow, int nCol) {
            const CRect rc = pList->GetCellRect(nRow, nCol);
            // Sampled near the right edge of the same cell, because a selected row can have
            // another colour than its neighbours. Pixels lie row after row from the top, hence y
            // times the width plus x.
            const DWORD background = pixels.GetBits()[rc.top * pixels.GetWidth() + rc.right - 2];
            int n = 0;
            // Covers 11 rows of 10 pixels, 110 in all. A mark must change more than 10 of them, an
            // empty cell none.
            for (int y = rc.top + 4; y < rc.top + 15; ++y)
                for (int x = rc.left + 3; x < rc.left + 13; ++x)
                    n += pixels.GetBits()[y * pixels.GetWidth() + x] != background;
            return n;
        };
        EXPECT_GT(marked(1, Page::kColButton1), 10);
        EXPECT_EQ(0, marked(0, Page::kColButton1));
        EXPECT_EQ(0, marked(1, Page::kColButton2));
        // Over the columns a press edits, at any height, the cursor says so.
        const auto cursorAt = [&](int nCol, int y) {
            // Only x comes from the column; y is a height in the list, not within a row. The label
            // column is tried between two columns that open choosers, so a cursor left over from
            // the previous move would be noticed.
            QWidget* pWidget = pList->GetWidget();
            const QPointF point(pList->GetCellRect(0, nCol).CenterPoint().x, y);
            QMouseEvent move(QEvent::MouseMove, point, pWidget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(pWidget, &move);
            return QxCursorResourceId(GetCursor());
        };
        EXPECT_EQ(CNavigationList::kChooserCursor, cursorAt(Page::kColStop, 2));
        EXPECT_EQ(0u, cursorAt(Page::kColLabel, 30));
        EXPECT_EQ(CNavigationList::kChooserCursor, cursorAt(Page::kColButton2, 30));
    }));
}

TEST_F(NavOverviewEditTest, UrlActionsAreAddedEditedAndMoved)
{
    OpenMovie("qx_nav_url_edits", 2);
    AddButtons();
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationSheet& sheet = dlg.GetSheet();
        sheet.GetTabControl().SetCurSel(1);
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CNavigationSheet::IDC_TABS, TCN_SELCHANGE),
                          reinterpret_cast<LPARAM>(&sheet.GetTabControl()));
        auto* pPage = static_cast<CGoToUrlPage*>(sheet.GetPage(1));
        CButton* pAdd = static_cast<CButton*>(pPage->GetDlgItem(CGoToUrlPage::IDC_ADD));
        // The new action's dialog cancelled: nothing is added.
        CDialog::SetModalDriver([&](CDialog& d) {
            // Adding asks two questions in turn: which button, then the action itself. The driver
            // serves both and tells them apart by type. Here the first is accepted and the second
            // cancelled, which must leave the list empty.
            if (dynamic_cast<CAddGetUrlBtn*>(&d)) {
                qxtest::Choose(d, CAddGetUrlBtn::IDC_BUTTONS, "B2");
                qxtest::Click(d, IDOK);
            } else {
                qxtest::Click(d, IDCANCEL);
            }
        });
        auto offered = qxtest::ChooseInPopup([&] { pAdd->SendMessage(BM_CLICK, 0, 0); }, CGoToUrlPage::ID_ADD_URL);
        // Shows that the entry could be chosen, so the missing row comes from the cancelled dialog
        // and not from a disabled entry.
        EXPECT_TRUE(offered.bChosen);
        EXPECT_EQ(0, pPage->GetRowCount());
        // Kept with OK.
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CAddGetUrlBtn*>(&d)) {
                qxtest::Choose(d, CAddGetUrlBtn::IDC_BUTTONS, "B2");
            } else {
                d.SetDlgItemText(CBtnGetURLDlg::IDC_URL, "https://a.example/");
                // Switches roll-over on beside the release event that a new action already has;
                // the final check expects both to be 1.
                qxtest::Click(d, CBtnEventsDlgBase::IDC_ROLL_OVER);
            }
            qxtest::Click(d, IDOK);
        });
        qxtest::ChooseInPopup([&] { pAdd->SendMessage(BM_CLICK, 0, 0); }, CGoToUrlPage::ID_ADD_URL);
        ASSERT_EQ(1, pPage->GetRowCount());
        EXPECT_STREQ("https://a.example/ | B2", pPage->GetRowText(0));
        // Edit takes the selected row's action.
        CDialog::SetModalDriver([&](CDialog& d) {
            // Edit opens the action's dialog without asking for a button, so this driver needs no
            // distinction. The address is left alone and must survive in the row's text.
            d.SetDlgItemText(CBtnGetURLDlg::IDC_TARGET, "_blank");
            qxtest::Click(d, IDOK);
        });
        PressCell(pPage, 0, CGoToUrlPage::kColUrl);
        pPage->GetDlgItem(CGoToUrlPage::IDC_EDIT)->SendMessage(BM_CLICK, 0, 0);
        CDialog::SetModalDriver(nullptr);
        EXPECT_STREQ("https://a.example/ (_blank) | B2", pPage->GetRowText(0));
        // The chooser moves it to the other button, with its events.
        PressCell(pPage, 0, CGoToUrlPage::kColButton);
        ASSERT_NE(nullptr, OpenChooser(pPage));
        // Unlike the button columns of the frame page, this list has no empty entry: the action
        // can change its button but not lose it here.
        EXPECT_EQ(std::vector<CString>({"B1", "B2"}), qxtest::Entries(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        EXPECT_STREQ("B2", qxtest::Selected(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO));
        qxtest::Choose(*OpenChooser(pPage), CCboDlgBase::IDC_COMBO, "B1");
        PumpEvents();
        EXPECT_STREQ("https://a.example/ (_blank) | B1", pPage->GetRowText(0));
        Escape(dlg);
    }));
    EXPECT_EQ(0, m_buttons[1]->GetActionCount());
    ASSERT_EQ(1, m_buttons[0]->GetActionCount());
    const CAction* pMoved = m_buttons[0]->GetAction(0);
    CString window;
    pMoved->GetWindow(window);
    EXPECT_STREQ("_blank", window);
    // Release and roll-over both arrive with B1, so the move kept the events along with the
    // address and window.
    EXPECT_EQ(std::make_pair(1, 1), std::make_pair(pMoved->m_bRelease, pMoved->m_bRollOver));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(NavOverviewEditTest, AddIsOfferedOnlyWhileAButtonIsPlaced)
{
    OpenMovie("qx_nav_url_add", 1);
    m_pDoc->AddShapeParent(new CShapeButton("Unplaced"));
    ASSERT_TRUE(RunOverview([&](CNavigationDlg& dlg) {
        CNavigationPage* pPage = dlg.GetSheet().GetPage(1);
        auto offered = qxtest::ChooseInPopup(
            [&] { pPage->GetDlgItem(CGoToUrlPage::IDC_ADD)->SendMessage(BM_CLICK, 0, 0); }, CGoToUrlPage::ID_ADD_URL);
        ASSERT_TRUE(offered.bShown);
        // A fatal check, because the lines after it read entry 0 of both lists.
        ASSERT_EQ(1u, offered.entries.size());
        EXPECT_EQ("Go To URL (URL Link)...", offered.entries[0].second);
        // The menu still opens and shows its entry, but disabled, and so the attempt to choose it
        // must report failure.
        EXPECT_FALSE(offered.enabled[0]);
        EXPECT_FALSE(offered.bChosen);
    }));
}

} // namespace
