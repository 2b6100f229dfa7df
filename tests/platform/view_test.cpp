// The frame, view and document layer: creation hooks of the frame, command
// routing from the frame through the view to the document, the scroll
// view's bars and steps, menus from the program's resources, status panes.
#include "platform/Controls.h"
#include "platform/DocCommands.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/Menu.h"
#include "platform/StatusBar.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Maps command 4242 in its constructor and counts each run. The handler captures this, so it
// counts on the very object that was constructed; a copy's handler would still point at the first
// one.
class CountingDoc : public CDocument
{
public:
    CountingDoc() { MapCommand(4242, std::function<void()>([this] { ++nRuns; })); }
    int nRuns = 0;
};

// Records keys and characters in the order they arrive, in two separate lists, so a test can tell
// a key that gave a character from one that gave none.
class KeyView : public CScrollView
{
public:
    void OnKeyDown(UINT nChar, UINT, UINT) override { keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) override { chars.push_back(nChar); }
    std::vector<UINT> keys, chars;
};

// Returns -1 from OnCreate, the value by which a window refuses its own creation.
class FailingFrame : public CFrameWnd
{
public:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

TEST(FrameViewDocument, CommandsReachTheDocumentThroughTheView)
{
    // Declared before the frame and view that point to it, and the frame is destroyed at the end
    // of the test, so the document outlives both.
    CountingDoc doc;
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    auto* pView = new KeyView;
    ASSERT_TRUE(pView->Create(pFrame, AFX_IDW_PANE_FIRST, &doc));
    pFrame->SetActiveView(pView);
    EXPECT_EQ(&doc, pFrame->GetActiveDocument());
    pFrame->SendMessage(WM_COMMAND, 4242, 0);
    EXPECT_EQ(1, doc.nRuns);
    // The count staying at 1 shows that an unmapped id doesn't fall through to the handler of
    // 4242.
    pFrame->SendMessage(WM_COMMAND, 4243, 0); // nobody's command
    EXPECT_EQ(1, doc.nRuns);
    pFrame->DestroyWindow(); // the view goes with it
}

// A document that saves nowhere: its Save and Save As are counted.
class SavingDoc : public CDocument
{
public:
    BOOL OnSaveDocument(LPCTSTR) override
    {
        // The count goes up before FALSE is returned, so an attempt counts although nothing is
        // saved.
        ++nSaves;
        return FALSE;
    }
    int nSaves = 0;
};

// The document's file commands: claimed for a command (not for an update or
// a notification), and replaced by a derived class's own entry of the id.
TEST(FrameViewDocument, FileCommandsAreTheDocumentsUnlessTheDerivedClassMapsThem)
{
    struct Case
    {
        UINT nID;
        int nCode;
        bool bClaimed;
    };
    for (const Case& c : {Case{ID_FILE_SAVE, CN_COMMAND, true}, Case{ID_FILE_SAVE_AS, CN_COMMAND, true},
                          Case{ID_FILE_CLOSE, CN_COMMAND, true}, Case{ID_FILE_SAVE, CN_UPDATE_COMMAND_UI, false},
                          Case{ID_FILE_SAVE, EN_CHANGE, false}, Case{ID_FILE_OPEN, CN_COMMAND, false}}) {
        SCOPED_TRACE(c.nID);
        CDocument doc;
        // A new document and info for each case, so that a target set by a claimed command can't
        // be taken for the next case's result.
        AFX_CMDHANDLERINFO info;
        EXPECT_EQ(c.bClaimed, doc.OnCmdMsg(c.nID, c.nCode, nullptr, &info) != FALSE);
        EXPECT_EQ(c.bClaimed ? &doc : nullptr, info.pTarget);
    }

    // A named document saves to its path with Save; Save As without a
    // template has no chooser and saves nothing.
    SavingDoc saving;
    saving.SetPathName("/nowhere/movie.ziv");
    // TRUE here means that the command was claimed, not that the save worked: OnSaveDocument has
    // just returned FALSE.
    EXPECT_TRUE(saving.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, saving.nSaves);
    EXPECT_TRUE(saving.OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, saving.nSaves);

    // Its entry for ID_FILE_SAVE has to win over the one the document brings. nSaves staying at 0
    // shows that the document's own handling doesn't run as well.
    struct OwnSave : SavingDoc
    {
        OwnSave() { MapCommand(ID_FILE_SAVE, std::function<void()>([this] { ++nOwnSaves; })); }
        int nOwnSaves = 0;
    } own;
    own.SetPathName("/nowhere/movie.ziv");
    EXPECT_TRUE(own.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, own.nOwnSaves);
    EXPECT_EQ(0, own.nSaves);
}

TEST(FrameViewDocument, AbandonedCreationLeavesNoWindow)
{
    FailingFrame frame;
    EXPECT_FALSE(frame.Create(nullptr, "Frame"));
    EXPECT_EQ(nullptr, frame.GetSafeHwnd());
}

TEST(FrameViewDocument, ScrollViewShowsBarsOnlyForTotalsBeyondTheClient)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    // A fixed size makes the cases certain: a total of 1 fits either way, and 3000 exceeds both
    // 400 and 300.
    pFrame->GetWidget()->resize(400, 300);
    auto* pView = new KeyView;
    ASSERT_TRUE(pView->Create(pFrame, AFX_IDW_PANE_FIRST, nullptr));
    struct Case
    {
        CSize total;
        bool bHorz, bVert;
    };
    const Case cases[] = {{{1, 1}, false, false}, {{3000, 1}, true, false}, {{1, 3000}, false, true},
                          {{3000, 3000}, true, true}};
    // One view goes through all the cases, so bars must also disappear: the horizontal one shown
    // for 3000 by 1 has to be gone for 1 by 3000.
    for (const Case& c : cases) {
        pView->SetScrollSizes(MM_TEXT, c.total);
        EXPECT_EQ(c.bHorz, pView->HasScrollBar(SB_HORZ) != FALSE) << c.total.cx;
        EXPECT_EQ(c.bVert, pView->HasScrollBar(SB_VERT) != FALSE) << c.total.cy;
    }
    // SetScrollSizes was given no page or line size, so they follow from the last total: a page is
    // a tenth of 3000, which is 300, and a line a tenth of that, 30. Reordering the cases would
    // change these numbers.
    EXPECT_EQ(CSize(300, 300), pView->GetPageSize());
    EXPECT_EQ(CSize(30, 30), pView->GetLineSize());
    // The client area leaves the bars out.
    CRect rc;
    pView->GetClientRect(rc);
    // The last case shows both bars. The view's widget is just the client area, so it equals the
    // client width, while its parent is wider by the vertical bar.
    EXPECT_LT(rc.Width(), pView->GetWidget()->parentWidget()->width());
    EXPECT_EQ(rc.Width(), pView->GetWidget()->width());
    // From position 0, one page down lands on 300, the page size checked above.
    pView->OnVScroll(SB_PAGEDOWN, 0, nullptr);
    EXPECT_EQ(300, pView->GetScrollPos(SB_VERT));
    pFrame->DestroyWindow();
}

TEST(FrameViewDocument, KeysArriveAsVirtualKeysAndCharacters)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    auto* pView = new KeyView;
    ASSERT_TRUE(pView->Create(pFrame, AFX_IDW_PANE_FIRST, nullptr));
    struct Case
    {
        int key;
        QString text;
        UINT vk;
    };
    const Case cases[] = {{Qt::Key_A, "a", 'A'},          {Qt::Key_5, "5", '5'},   {Qt::Key_F1, "", VK_F1},
                          {Qt::Key_Delete, "", VK_DELETE}, {Qt::Key_Down, "", VK_DOWN}};
    for (const Case& c : cases) {
        // An empty text stands for a key that types nothing. sendEvent delivers before it returns,
        // so the event can live on the stack and both lists are full after the loop.
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        QCoreApplication::sendEvent(pView->GetWidget(), &e);
    }
    // All five keys give a key code, but only the two with text give a character: 'a' arrives as
    // key 'A' and as character 'a'.
    EXPECT_EQ((std::vector<UINT>{'A', '5', VK_F1, VK_DELETE, VK_DOWN}), pView->keys);
    EXPECT_EQ((std::vector<UINT>{'a', '5'}), pView->chars);
    pFrame->DestroyWindow();
}

TEST(MenuResources, LoadsNestedMenusByIdAndRefusesUnknownOnes)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(185)); // the canvas's context menu
    ASSERT_EQ(1, menu.GetMenuItemCount());
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(32952u, pPopup->GetMenuItemID(0));
    CString text;
    pPopup->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(CString("Show Properties..."), text);
    EXPECT_FALSE(menu.LoadMenu(185)); // it holds one already
    CMenu none;
    EXPECT_FALSE(none.LoadMenu(1));
}

TEST(StatusBarPanes, TextsByPane)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    // Two indicators make panes 0 and 1, so index 2 is the first one out of range.
    const UINT ids[] = {ID_SEPARATOR, 100};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_TRUE(bar.SetPaneText(1, "x: 10"));
    EXPECT_FALSE(bar.SetPaneText(2, "none"));
    EXPECT_EQ(CString("x: 10"), bar.GetPaneText(1));
    // Setting pane 1 must leave pane 0 alone, which was given no text and reads as empty.
    EXPECT_EQ(CString(), bar.GetPaneText(0));
    pFrame->DestroyWindow();
}

} // namespace
