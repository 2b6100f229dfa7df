// The frame events dialog as the author reaches it: F8 on the canvas opens
// "Frame Actions and Sound" for the current key frame; its add button opens
// the add menu of the skill level (updated before it shows); added actions
// go into the key frame at once, with the first-frame warning for a stop
// action; delete and the move buttons keep the selection where the author
// expects it; the opener learns of every change.
#include "actions/ButtonMovieControl.h"
#include "actions/dialogs/ActionListButtons.h"
#include "actions/dialogs/FrameActionsDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "text/shapes/TextField.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <string>
#include <vector>

namespace frame_actions_test {

constexpr UINT kList = QxListButtonIds::kList, kAdd = QxListButtonIds::kAdd, kEdit = QxListButtonIds::kEdit,
               kDelete = QxListButtonIds::kDelete, kUp = QxListButtonIds::kUp, kDown = QxListButtonIds::kDown,
               kLock = QxListButtonIds::kLock;
using qxtest::Messages;

constexpr const char* kFirstFrameWarning = "It is unreliable to put a stop movie action in the first frame. ";

CFrameActionsPage& PageOf(CDialog& d)
{
    auto* pDialog = dynamic_cast<CFrameEvents*>(&d);
    EXPECT_NE(nullptr, pDialog);
    return pDialog->m_Sheet.m_ActionsPage;
}

void Click(CDialog& page, UINT nID)
{
    page.GetDlgItem(nID)->SendMessage(BM_CLICK);
}

bool Enabled(CDialog& page, UINT nID)
{
    return page.GetDlgItem(nID)->IsWindowEnabled() != FALSE;
}

// Chooses nEntry in the add menu; answers what the menu offered.
qxtest::OfferedPopup Add(CDialog& page, UINT nEntry)
{
    return qxtest::ChooseInPopup([&] { Click(page, kAdd); }, nEntry);
}

int CountMessages(const char* text)
{
    int n = 0;
    for (const auto& shown : Messages().Messages())
        if (shown.text == text)
            ++n;
    return n;
}

class FrameActionsTest : public ::testing::Test
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
};

// F8 on the first key frame; Stop Movie warns once, and Play Movie added
// after it warns once more (a stop is still there); Stop Sounds added to the
// second key frame warns not at all.
TEST_F(FrameActionsTest, F8OpensTheDialogAndAStopInTheFirstFrameWarnsOnce)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    w.Doc()->AppendNewKeyFrame();
    CKeyFrame* pFirst = w.Doc()->GetKeyFrame(0);
    w.Doc()->SetModifiedFlag(FALSE);

    bool bOpened = false;
    int nWarningsAfterStop = -1, nWarningsAfterPlay = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        bOpened = true;
        CFrameActionsPage& page = PageOf(d);
        for (UINT nID : {kEdit, kDelete, kUp, kDown})
            EXPECT_FALSE(Enabled(page, nID)) << nID;
        EXPECT_TRUE(Add(page, CFrameActionsPage::kAddStopMovie).bChosen);
        nWarningsAfterStop = CountMessages(kFirstFrameWarning);
        EXPECT_TRUE(Add(page, CFrameActionsPage::kAddPlayMovie).bChosen);
        nWarningsAfterPlay = CountMessages(kFirstFrameWarning);
        // The new entry is selected; stop and play have no editor.
        EXPECT_EQ(1, page.m_nSel);
        EXPECT_FALSE(Enabled(page, kEdit));
        EXPECT_TRUE(Enabled(page, kDelete));
        EXPECT_TRUE(Enabled(page, kUp));
        EXPECT_FALSE(Enabled(page, kDown));
    });
    w.PressKey(Qt::Key_F8);
    ASSERT_TRUE(bOpened);
    EXPECT_EQ(1, nWarningsAfterStop);
    EXPECT_EQ(2, nWarningsAfterPlay);
    ASSERT_EQ(2, pFirst->GetActionCount());
    EXPECT_TRUE(pFirst->GetAction(0)->IsStopMovie());
    EXPECT_FALSE(pFirst->GetAction(1)->IsStopMovie());
    EXPECT_TRUE(w.Doc()->IsModified());

    // Another key frame: no warning.
    w.Frame()->m_nCurrentKeyFrame = 1;
    Messages().Clear();
    CDialog::SetModalDriver([&](CDialog& d) { Add(PageOf(d), CFrameActionsPage::kAddStopMovie); });
    w.PressKey(Qt::Key_F8);
    EXPECT_EQ(1, w.Doc()->GetKeyFrame(1)->GetActionCount());
    EXPECT_EQ(0, CountMessages(kFirstFrameWarning));
}

// The pages change the key frame at once: Escape closes the dialog and
// keeps what was done, and the opener hears of it.
TEST_F(FrameActionsTest, EscapeKeepsTheChangesMade)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    w.Doc()->AppendNewKeyFrame();
    w.Frame()->m_nCurrentKeyFrame = 1;
    bool bClosed = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        EXPECT_TRUE(Add(PageOf(d), CFrameActionsPage::kAddPlayMovie).bChosen);
        qxtest::PressKeyOn(d.GetWidget(), Qt::Key_Escape);
        bClosed = !d.GetWidget() || !d.GetWidget()->isVisible();
    });
    CFrameEvents dialog;
    dialog.DoModal();
    EXPECT_TRUE(bClosed);
    ASSERT_EQ(1, w.Doc()->GetKeyFrame(1)->GetActionCount());
    EXPECT_TRUE(dialog.m_bChanged);
}

// Five actions: delete the third selects the second; up on the first and
// down on the last change nothing and report nothing; a move alone is
// reported to the opener; deleting the only action leaves none selected.
TEST_F(FrameActionsTest, DeleteAndMoveKeepTheSelectionAndReportChanges)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    w.Doc()->AppendNewKeyFrame();
    w.Frame()->m_nCurrentKeyFrame = 1;
    CKeyFrame* pFrame = w.Doc()->GetKeyFrame(1);
    std::vector<CAction*> made;
    for (int i = 0; i < 5; ++i) {
        CAction* pAction = i % 2 ? static_cast<CAction*>(new CPlayMovie) : new CStopMovie;
        made.push_back(pAction);
        pFrame->AddAction(pAction);
    }
    struct Case
    {
        const char* name;
        int nSelect;
        UINT nButton;
        int nSelAfter;
        bool bChanged;
    };
    const Case cases[] = {
        {"up on the first", 0, kUp, 0, false},
        {"down on the last", 4, kDown, 4, false},
        {"down on the second", 1, kDown, 2, true},
        {"delete the third", 2, kDelete, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int nSelAfter = -2, bPageChanged = -1;
        CDialog::SetModalDriver([&](CDialog& d) {
            CFrameActionsPage& page = PageOf(d);
            EXPECT_EQ(0, page.m_nSel);
            auto* pList = dynamic_cast<CListBox*>(page.GetDlgItem(kList));
            ASSERT_NE(nullptr, pList);
            EXPECT_EQ(pFrame->GetActionCount(), pList->GetCount());
            qobject_cast<QListWidget*>(pList->GetWidget())->setCurrentRow(c.nSelect);
            // Moving up and down is closed where it would change nothing,
            // but a click that reaches the page anyway changes nothing.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(c.nButton, BN_CLICKED), 0);
            nSelAfter = page.m_nSel;
            bPageChanged = page.m_bChanged;
        });
        CFrameEvents dialog;
        dialog.DoModal();
        EXPECT_EQ(c.nSelAfter, nSelAfter);
        EXPECT_EQ(c.bChanged, bPageChanged != 0);
        EXPECT_EQ(c.bChanged, dialog.m_bChanged != 0);
    }
    // The order after the moves and the delete: 0, 2, 3, 4 of the made ones
    // with 1 and 2 swapped before 2 (now the made 1) went.
    ASSERT_EQ(4, pFrame->GetActionCount());
    EXPECT_EQ(made[0], pFrame->GetAction(0));
    EXPECT_EQ(made[2], pFrame->GetAction(1));
    EXPECT_EQ(made[3], pFrame->GetAction(2));
    EXPECT_EQ(made[4], pFrame->GetAction(3));

    // Down to one action, then deleting it leaves nothing selected.
    while (pFrame->GetActionCount() > 1)
        pFrame->RemoveActionAt(0);
    int nSelAfter = -2;
    CDialog::SetModalDriver([&](CDialog& d) {
        CFrameActionsPage& page = PageOf(d);
        Click(page, kDelete);
        nSelAfter = page.m_nSel;
        for (UINT nID : {kEdit, kDelete, kUp, kDown})
            EXPECT_FALSE(Enabled(page, nID)) << nID;
    });
    CFrameEvents last;
    last.DoModal();
    EXPECT_EQ(-1, nSelAfter);
    EXPECT_EQ(0, pFrame->GetActionCount());
}

// The add menu of each skill level, brought up to date before it opens:
// the dynamic text entries only while the movie holds a text field.
TEST_F(FrameActionsTest, TheAddMenuFollowsTheSkillLevelAndTheMovie)
{
    using P = CFrameActionsPage;
    struct Case
    {
        int nLevel;
        int nSwfVersion;
        std::vector<UINT> ids;
    };
    const std::vector<UINT> basic = {P::kAddGetURL, P::kAddGoToFrame, P::kAddPlayMovie, P::kAddStopMovie,
                                     P::kAddStopSounds};
    const std::vector<UINT> advanced = {P::kAddScript,         P::kAddGetURL,          P::kAddGoToFrame,
                                        P::kAddLoadMovie,      P::kAddUnloadMovie,     P::kAddPlayMovie,
                                        P::kAddStopMovie,      P::kAddStopSounds,      P::kAddSetDynamicText,
                                        P::kAddLoadDynamicText, P::kAddFSCommand,      P::kAddJavascript};
    const std::vector<UINT> as3 = {P::kAddScript,    P::kAddGetURL,    P::kAddGoToFrame,
                                   P::kAddPlayMovie, P::kAddStopMovie, P::kAddStopSounds};
    const std::vector<UINT> html5 = {P::kAddGetURL,   P::kAddGoToFrame,        P::kAddPlayMovie,
                                     P::kAddStopMovie, P::kAddLoadDynamicText, P::kAddHtml5Javascript};
    const Case cases[] = {
        {QX_SKILL_BASIC, -2, basic},          {QX_SKILL_WIZARDS, -2, basic},
        {QX_SKILL_ADVANCED, -2, advanced},    {QX_SKILL_BONES, -2, advanced},
        {QX_SKILL_ADVANCED, 9, as3},          {QX_SKILL_BONES, 10, as3},
        {QX_SKILL_HTML5_KEYFRAMES, -2, html5}, {QX_SKILL_JQUERY_MOBILE, -2, html5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.nLevel << ", version " << c.nSwfVersion);
        qxtest::ProgramWindow w(c.nLevel);
        w.Doc()->m_nSwfVersion = c.nSwfVersion;
        for (bool bTextField : {false, true}) {
            SCOPED_TRACE(bTextField ? "with a text field" : "without a text field");
            if (bTextField)
                w.Doc()->GetCurrentMovie()->AddShapeParent(new CTextField);
            qxtest::OfferedPopup offered;
            CDialog::SetModalDriver([&](CDialog& d) { offered = Add(PageOf(d), 0); });
            CFrameEvents dialog;
            dialog.DoModal();
            ASSERT_TRUE(offered.bShown);
            EXPECT_EQ(c.ids, offered.Ids());
            for (size_t i = 0; i < offered.entries.size(); ++i) {
                const UINT nID = offered.entries[i].first;
                bool bExpected = true;
                if (nID == P::kAddSetDynamicText || nID == P::kAddLoadDynamicText)
                    bExpected = bTextField;
                EXPECT_EQ(bExpected, offered.enabled[i]) << offered.entries[i].second;
            }
        }
    }
}

// Frames > Edit Actions/Sounds... and F8 open the dialog only while no
// movie plays and neither bones mode nor a button's states are edited.
TEST_F(FrameActionsTest, TheCommandIsClosedWhilePlayingOrInBonesMode)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    struct Case
    {
        const char* name;
        BOOL bPlaying;
        BOOL bBones;
        bool bOpens;
    };
    const Case cases[] = {
        {"editing", 0, 0, true},
        {"playing", 1, 0, false},
        {"bones mode", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Frame()->m_bPlaying = c.bPlaying;
        w.Frame()->m_bBonesMode = c.bBones;
        QAction* pEntry = w.MenuEntry(752);
        ASSERT_NE(nullptr, pEntry);
        EXPECT_EQ(c.bOpens, pEntry->isEnabled());
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog& d) { bOpened = dynamic_cast<CFrameEvents*>(&d) != nullptr; });
        w.PressKey(Qt::Key_F8);
        EXPECT_EQ(c.bOpens, bOpened);
    }
    w.Frame()->m_bPlaying = 0;
    w.Frame()->m_bBonesMode = 0;
}

} // namespace frame_actions_test
