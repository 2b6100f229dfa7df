// The commands that change the key frames of the movie, as the author
// reaches them through the Frames menu, its keys and the navigation bar:
// Delete Frame with Undo and Redo, Delete Page, the four adding commands,
// Reverse Frames, Previous and Next Frame, the frame duration and Default
// Tweens.
#include "app/DefaultTweensDlg.h"
#include "app/TopToolBar.h"
#include "panels/FrameDurationDlg.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/TabCtrl.h"
#include "support/PopupChoice.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QToolBar>

namespace frame_commands_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kDeleteFrame = 4143, kDeletePage = 6217, kAddCopyToEnd = 142, kAddCopy = 32825,
               kAddBlankToEnd = 4001, kAddBlank = 32826, kDefaultTweens = 270, kAddFramePopup = 860,
               kReverseFrames = 32864, kPrevFrame = 33212, kNextFrame = 33211, kFrameDuration = 826,
               kEditUndo = 57643, kEditRedo = 57644, kUndoHistory = 32918, kFlipHoriz = 32811;

// Fixture for the key-frame commands. Tests compare the list of frame pointers for identity and
// order, the saved bytes for content, and the scenes' frame counts for the division into scenes.
class FrameCommandsTest : public qxtest::EditWindowTest
{
protected:
    // A snapshot of the pointers in movie order. Comparing two of them asks whether the very same
    // frame objects stand in the same places; an equal copy would not pass.
    std::vector<CKeyFrame*> Frames() const
    {
        std::vector<CKeyFrame*> frames;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            frames.push_back(Frame(i));
        return frames;
    }
    // Clears the old selection first, so that exactly the given frames are selected afterwards.
    void SelectFrames(std::initializer_list<int> indexes)
    {
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            Frame(i)->Deselect();
        for (int i : indexes)
            Frame(i)->Select();
    }
    // The tool bar action of a button of the navigation bar.
    QAction* NavButton(UINT nID) const
    {
        // The buttons are Qt actions that carry their command id as data. A button that is not
        // there gives null, which the callers check before using it.
        auto* pToolBar = qobject_cast<QToolBar*>(m_pFrame->m_pNavBar->GetWidget());
        for (QAction* pAction : pToolBar->actions())
            if (pAction->data().toUInt() == nID)
                return pAction;
        return nullptr;
    }
    int SceneFrames(int nScene) const { return m_pDoc->GetScene(nScene)->GetFrameCount(); }
    // The movie's key frames split into two scenes of nFirst and the rest.
    void SplitIntoTwoScenes(int nFirst)
    {
        const int count = m_pDoc->GetKeyFrameCount();
        // A scene holds just a count of frames out of the document's one list, so the counts must
        // add up to the list's length. Six frames split at 3 become 3 and 3.
        m_pDoc->GetScene(0)->SetFrameCount(nFirst);
        auto* pScene = new CScene("Second");
        pScene->SetFrameCount(count - nFirst);
        m_pDoc->AddScene(pScene);
        // The document was changed directly, without a command, so the navigation bar has to be
        // told.
        m_pFrame->RefreshNavBar();
    }
};

TEST_F(FrameCommandsTest, DeletedFramesComeBackInPlaceOnUndoAndGoAgainOnRedo)
{
    OpenMovie("frames_delete", 10);
    const std::vector<CKeyFrame*> before = Frames();
    // The bytes cover what the pointers do not: a frame object put back in its place but changed
    // inside would differ here.
    const std::string records = SavedBytes();
    SelectFrames({3, 4, 5});
    // The confirmation is modal and comes up inside ChooseMenu, so its answer has to be waiting
    // beforehand.
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeleteFrame));
    EXPECT_EQ(CString("Are you sure you want to delete frame(s)?"), Messages().Last());
    ASSERT_EQ(7, m_pDoc->GetKeyFrameCount());
    // Frames 3 to 5 are gone and the old frame 6 has moved up into index 3. The scene's count and
    // the navigation bar have to follow to 7.
    EXPECT_EQ(before[6], Frame(3));
    EXPECT_EQ(7, SceneFrames(0));
    EXPECT_EQ(7, m_pFrame->NavFrameCount());
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame) << "the frame before the deleted ones";

    // Ctrl+Z puts the same key frames back at index 3.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(before, Frames());
    EXPECT_EQ(10, SceneFrames(0));
    EXPECT_EQ(records, SavedBytes());
    EXPECT_TRUE(IsMenuEnabled(kEditRedo));

    // Ctrl+Y deletes them again, without asking; Undo brings them back.
    Messages().Clear();
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    // Redo asks nothing. The author has already confirmed this deletion once.
    EXPECT_TRUE(Messages().Messages().empty());
    ASSERT_EQ(7, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(before[2], Frame(2));
    EXPECT_EQ(before[6], Frame(3));
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(before, Frames());
    // A change of the key-frame list ends what Redo could delete again.
    ASSERT_TRUE(ChooseMenu(kAddBlankToEnd));
    // The list is back to its ten frames, exactly as it was when Redo was still possible, yet the
    // deletion must not come back.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_FALSE(IsMenuEnabled(kEditRedo));
}

TEST_F(FrameCommandsTest, FramesDeletedApartReturnToTheirOwnScenesAndPlaces)
{
    OpenMovie("frames_delete_apart", 6);
    SplitIntoTwoScenes(3);
    const std::vector<CKeyFrame*> before = Frames();
    // One frame out of each scene: index 1 belongs to the first three frames, index 4 to the last
    // three. A deletion treated as one block could not put them back where they were.
    SelectFrames({1, 4});
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeleteFrame));
    ASSERT_EQ(4, m_pDoc->GetKeyFrameCount());
    // Each scene loses its own frame, 3 down to 2. On undo both counts have to rise again, not one
    // of them by two.
    EXPECT_EQ(2, SceneFrames(0));
    EXPECT_EQ(2, SceneFrames(1));
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(before, Frames());
    EXPECT_EQ(3, SceneFrames(0));
    EXPECT_EQ(3, SceneFrames(1));
}

TEST_F(FrameCommandsTest, AnEditAfterDeleteFrameEndsTheFrameUndo)
{
    OpenMovie("frames_delete_edit", 5);
    SelectFrames({3});
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeleteFrame));
    ASSERT_EQ(4, m_pDoc->GetKeyFrameCount());
    // With the frames kept and nothing to undo in this frame, the Undo
    // History is offered.
    EXPECT_TRUE(IsMenuEnabled(kUndoHistory));
    SelectRectangle();
    // Taken after the deletion, so it describes the movie with four frames that undoing the flip
    // has to return to.
    const std::string records = SavedBytes();
    ASSERT_TRUE(ChooseMenu(kFlipHoriz));
    // The edit lets go of the deleted frames that were kept for Undo. From here on Undo belongs to
    // the flip.
    EXPECT_EQ(0, m_pDoc->GetCopiedKeyFrameCount());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(4, m_pDoc->GetKeyFrameCount()) << "the flip is undone, not the deletion";
    EXPECT_EQ(records, SavedBytes());
}

TEST_F(FrameCommandsTest, DeleteFrameRefusesToLeaveAMovieOrSceneWithoutFrames)
{
    OpenMovie("frames_delete_refused", 4);
    // Gives each frame a history, so the checks below can notice a refused deletion that cleared
    // it on the way.
    for (int i = 0; i < 4; ++i)
        Frame(i)->NewModFrame(0, "Move", 0);
    const int nUndos = Frame(0)->GetUndoCount();
    ASSERT_GT(nUndos, 0);
    const std::vector<CKeyFrame*> before = Frames();
    // Taken before the movie is split and compared after it as well, so these bytes must not
    // depend on how the frames are divided into scenes.
    const std::string records = SavedBytes();
    struct Case {
        const char* name;
        std::vector<int> selected;
        int nFirstScene; // 0: one scene
        int answer;
        const char* message;
    };
    // The first two cases say yes and are refused for what is selected; in the last one the
    // selection is fine and the answer stops the command.
    const Case cases[] = {
        {"every frame", {0, 1, 2, 3}, 0, IDYES, "Not allowed to delete all the frames."},
        {"a whole scene", {2, 3}, 2, IDYES, "Not allowed to delete all the frames."},
        {"the author says no", {1}, 0, IDNO, "Are you sure you want to delete frame(s)?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Splits at most once, since a second split would add a third scene.
        if (c.nFirstScene > 0 && m_pDoc->GetSceneCount() == 1)
            SplitIntoTwoScenes(c.nFirstScene);
        for (int i = 0; i < 4; ++i)
            Frame(i)->Deselect();
        for (int i : c.selected)
            Frame(i)->Select();
        Messages().Clear();
        // The answer is ready in each case, and only the last message is compared, so a question
        // asked before the refusal does not matter.
        Messages().QueueAnswer(c.answer);
        ASSERT_TRUE(ChooseMenu(kDeleteFrame));
        EXPECT_EQ(CString(c.message), Messages().Last());
        EXPECT_EQ(before, Frames());
        EXPECT_EQ(records, SavedBytes());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(nUndos, Frame(i)->GetUndoCount()) << "the history of frame " << i << " stays";
        // A refused command must not leave deleted frames waiting for an Undo that has nothing to
        // put back.
        EXPECT_EQ(0, m_pDoc->GetCopiedKeyFrameCount());
    }
}

TEST_F(FrameCommandsTest, WithoutAFrameSelectionDeleteFrameTakesTheCurrentOne)
{
    OpenMovie("frames_delete_current", 3);
    const std::vector<CKeyFrame*> before = Frames();
    // Makes the middle frame current without selecting it for a frame command, so Delete Frame has
    // to fall back on it.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeleteFrame));
    EXPECT_EQ((std::vector<CKeyFrame*>{before[0], before[2]}), Frames());
    // The frame before the deleted one becomes current, index 0 here.
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
}

TEST_F(FrameCommandsTest, AddingCommandsPutTheFrameInItsPlaceAndUndoTakesItBack)
{
    struct Case {
        const char* name;
        UINT nID;
        int nKey; // 0: the menu entry
        Qt::KeyboardModifiers modifiers;
        int nAt;
        int nShapes;
    };
    // The current frame is index 1 of 3, so "after the current" gives index 2 and "at the end"
    // gives 3. A copy brings the rectangle along, a blank frame has no shape.
    const Case cases[] = {
        {"copy after the current", kAddCopy, Qt::Key_K, Qt::NoModifier, 2, 1},
        {"copy at the end", kAddCopyToEnd, Qt::Key_End, Qt::ControlModifier, 3, 1},
        {"blank after the current", kAddBlank, Qt::Key_B, Qt::ControlModifier, 2, 0},
        {"blank at the end", kAddBlankToEnd, 0, Qt::NoModifier, 3, 0},
    };
    bool bOpen = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (bOpen) {
            // Each case opens a movie of its own. The old window is closed first and its pending
            // events are handled before the next one opens.
            CloseWindow();
            qxtest::PumpEvents();
        }
        OpenMovie("frames_add", 3);
        bOpen = true;
        m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
        const std::vector<CKeyFrame*> before = Frames();
        if (c.nKey)
            PressKey(c.nKey, c.modifiers);
        else
            ASSERT_TRUE(ChooseMenu(c.nID));
        ASSERT_EQ(4, m_pDoc->GetKeyFrameCount());
        EXPECT_EQ(c.nAt, m_pFrame->m_nCurrentKeyFrame);
        EXPECT_EQ(c.nShapes, Frame(c.nAt)->GetShapeCount());
        EXPECT_EQ(4, SceneFrames(0));
        EXPECT_EQ(4, m_pFrame->NavFrameCount());
        // The navigation bar names the new frame.
        CString caption;
        // The caption counts from 1: the frame at index 2 is shown as "Key frame 3".
        caption.Format("Key frame %d", c.nAt + 1);
        EXPECT_NE(-1, m_pFrame->m_pNavBar->GetFrameText().Find(caption)) << m_pFrame->m_pNavBar->GetFrameText();
        EXPECT_TRUE(IsMenuEnabled(kEditUndo));
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(before, Frames());
        EXPECT_EQ(3, SceneFrames(0));
        // Undo goes to the frame in front of the added one, not to the one that was current
        // before. For a frame added at the end that is index 2, although the command was given
        // from index 1.
        EXPECT_EQ(c.nAt - 1, m_pFrame->m_nCurrentKeyFrame) << "the frame it was added after";
    }
}

TEST_F(FrameCommandsTest, AddingAtTheEndStaysInTheSceneAndSteppingAwayEndsItsUndo)
{
    OpenMovie("frames_add_scene", 4);
    // The first frame is current after opening, so the end meant by the command is the end of the
    // first scene, index 2, and not the end of the movie.
    SplitIntoTwoScenes(2);
    const std::vector<CKeyFrame*> before = Frames();
    ASSERT_TRUE(ChooseMenu(kAddCopyToEnd));
    ASSERT_EQ(5, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame) << "the new last frame of the first scene";
    EXPECT_EQ(3, SceneFrames(0));
    EXPECT_EQ(2, SceneFrames(1));
    // The second scene's first frame has moved one place on, but its scene still counts two
    // frames.
    EXPECT_EQ(before[2], Frame(3));
    // Another frame made current: Undo has no added frame to take back.
    PressKey(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_FALSE(IsMenuEnabled(kEditUndo));
    // The added frame stays in the movie; what is lost by stepping away is the chance to undo it.
    EXPECT_EQ(5, m_pDoc->GetKeyFrameCount());
}

TEST_F(FrameCommandsTest, TheNavigationBarsAddFrameMenuOffersTheFourWays)
{
    OpenMovie("frames_add_menu", 2);
    QAction* pButton = NavButton(kAddFramePopup);
    ASSERT_NE(nullptr, pButton);
    // Opens the button's pop-up and picks the blank frame. What the pop-up offered is kept for the
    // comparison below, which includes the order of the entries.
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pButton, kAddBlank);
    EXPECT_EQ((std::vector<UINT>{kAddCopy, kAddCopyToEnd, kAddBlank, kAddBlankToEnd}), offered.Ids());
    EXPECT_EQ(3, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(0, Frame(1)->GetShapeCount());
}

TEST_F(FrameCommandsTest, ReverseFramesSwapsTheSelectedFramesAmongTheirPlaces)
{
    OpenMovie("frames_reverse", 6);
    const std::vector<CKeyFrame*> f = Frames();
    SelectFrames({1});
    EXPECT_FALSE(m_pFrame->CanReverseFrames()) << "one selected frame";
    SelectFrames({1, 2, 4});
    EXPECT_TRUE(m_pFrame->CanReverseFrames());
    // Cleared first, so that the modified flag checked below can only come from the command.
    m_pDoc->SetModifiedFlag(FALSE);
    // The list windows post the command to the main window.
    m_pFrame->SendMessage(WM_COMMAND, kReverseFrames, 0);
    // The selected places 1, 2 and 4 are filled in reverse order: 1 and 4 change places and 2, in
    // the middle, stays. The unselected frames 0, 3 and 5 do not move.
    EXPECT_EQ((std::vector<CKeyFrame*>{f[0], f[4], f[2], f[3], f[1], f[5]}), Frames());
    EXPECT_TRUE(Frame(1)->IsSelected()) << "the selection travels with the frames";
    EXPECT_TRUE(m_pDoc->IsModified());
    // A selected frame inside a frame group keeps the order.
    Frame(1)->SetGroup(Frame(5));
    EXPECT_FALSE(m_pFrame->CanReverseFrames());
    m_pFrame->SendMessage(WM_COMMAND, kReverseFrames, 0);
    // The command was sent past the menu state, and the order from the first reversal still
    // stands, with the old frame 1 at index 4.
    EXPECT_EQ(f[1], Frame(4));
    Frame(1)->SetGroup(nullptr);
}

TEST_F(FrameCommandsTest, PreviousAndNextFrameStayInsideTheScene)
{
    OpenMovie("frames_step", 4);
    SplitIntoTwoScenes(2);
    EXPECT_FALSE(IsMenuEnabled(kPrevFrame));
    PressKey(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_FALSE(IsMenuEnabled(kNextFrame)) << "the last frame of the first scene";
    // The key is pressed at the scene's last frame although the third frame of the movie exists.
    // It must not cross into the next scene.
    PressKey(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    ASSERT_TRUE(ChooseMenu(kPrevFrame));
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    m_pFrame->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    EXPECT_FALSE(IsMenuEnabled(kPrevFrame)) << "the first frame of the second scene";
    ASSERT_TRUE(ChooseMenu(kNextFrame));
    EXPECT_EQ(3, m_pFrame->m_nCurrentKeyFrame);
    // Frame 3 is current, where Previous Frame is otherwise possible, so it is playing alone that
    // disables it.
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsMenuEnabled(kPrevFrame));
    m_pFrame->m_bPlaying = 0;
}

TEST(FrameDurationDlg, ValuesAreShownAndReadInTweensOrSeconds)
{
    // A key frame takes its tweens plus one step for itself, so 15 tweens at 16 frames a second
    // last (15 + 1) / 16 = 1 second.
    EXPECT_EQ(CString("1.000"), CFrameDurationDlg::FormatTweens(15, 1, 16));
    EXPECT_EQ(CString("15"), CFrameDurationDlg::FormatTweens(15, 0, 16));
    struct Case {
        const char* text;
        int nUnit;
        int nExpected;
    };
    // In seconds the steps are counted and one is taken off: 2.5 * 16 - 1 = 39. A time shorter
    // than a step, 0.05 * 16 = 0.8, gives 0 and not a negative count. Empty text means 0, while
    // text that cannot be read, or a fraction given as tweens, keeps the old value 7.
    const Case cases[] = {
        {"2.5", 1, 39}, {"0.05", 1, 0}, {"", 1, 0},   {"", 0, 0},
        {"1.2.3", 1, 7}, {"abc", 1, 7}, {"1.5", 0, 7}, {"12", 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.nExpected, CFrameDurationDlg::ParseTweens(c.text, c.nUnit, 16, 7));
    }
}

TEST_F(FrameCommandsTest, TheFrameDurationButtonSetsTheCurrentFramesTweens)
{
    OpenMovie("frames_duration", 2);
    m_pDoc->m_nFrameRate = 16;
    m_pDoc->m_nDefaultTweens = 10;
    // A stored -1 means that the frame follows the movie's default, which is 10 here.
    Frame(0)->SetTweenCountRaw(-1);
    Frame(0)->SetTweenUnit(0);
    QAction* pButton = NavButton(kFrameDuration);
    ASSERT_NE(nullptr, pButton);
    CString shown;
    auto type = [&](const char* text, int nUnit) {
        CDialog::SetModalDriver([&, text, nUnit](CDialog& dialog) {
            // Read before anything is changed, so it holds what the dialog showed on opening.
            dialog.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->GetWindowText(shown);
            // The unit chosen as the user chooses it.
            auto* pUnit = qobject_cast<QComboBox*>(dialog.GetDlgItem(CFrameDurationDlg::IDC_UNIT)->GetWidget());
            pUnit->setCurrentIndex(nUnit);
            // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is
            // raised by hand. The text is written after this, so a conversion caused by the new
            // unit cannot alter it.
            Q_EMIT pUnit->activated(nUnit);
            if (text)
                dialog.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->SetWindowText(text);
            dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        pButton->trigger();
        qxtest::PumpEvents();
        // The driver refers to local variables of this test and must not stay installed after the
        // button's dialog has closed.
        CDialog::SetModalDriver(nullptr);
    };
    // The default, confirmed as it is, keeps the frame on the default.
    m_pDoc->SetModifiedFlag(FALSE);
    type(nullptr, 0);
    EXPECT_EQ(CString("10"), shown);
    // The dialog showed 10, but confirming it unchanged must not store 10, or the frame would stop
    // following later changes of the default. The document still counts as modified.
    EXPECT_EQ(-1, Frame(0)->GetStoredTweens());
    EXPECT_TRUE(m_pDoc->IsModified());
    // 2.5 seconds at 16 frames a second.
    type("2.5", 1);
    // The count is stored in tweens, 2.5 * 16 - 1 = 39, with the unit beside it. Shown again it
    // gives (39 + 1) / 16 = 2.500, so nothing is lost on the way.
    EXPECT_EQ(39, Frame(0)->GetStoredTweens());
    EXPECT_EQ(1, Frame(0)->GetTweenUnit());
    EXPECT_EQ(CString("2.500"), CFrameDurationDlg::FormatTweens(Frame(0)->GetTweenCount(m_pDoc), 1, 16));
}

TEST_F(FrameCommandsTest, DefaultTweensAcceptsZeroToTenThousand)
{
    OpenMovie("frames_default_tweens", 1);
    m_pDoc->m_nDefaultTweens = 10;
    // Puts the frame on the default, so that the last check can see a new default reach it.
    Frame(0)->SetTweenCountRaw(-1);
    auto enter = [&](const char* text) {
        CDialog::SetModalDriver([text](CDialog& dialog) {
            dialog.GetDlgItem(CDefaultTweensDlg::IDC_TWEENS)->SetWindowText(text);
            dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_TRUE(ChooseMenu(kDefaultTweens));
        CDialog::SetModalDriver(nullptr);
    };
    m_pDoc->SetModifiedFlag(FALSE);
    // One above the upper limit. The old value has to stay, and a message has to say why.
    enter("10001");
    EXPECT_EQ(10, m_pDoc->m_nDefaultTweens);
    EXPECT_FALSE(Messages().Messages().empty()) << "the range is refused";
    enter("10");
    EXPECT_FALSE(m_pDoc->IsModified()) << "the same value changes nothing";
    enter("20");
    EXPECT_EQ(20, m_pDoc->m_nDefaultTweens);
    // The new value goes to the application as well as to this document.
    EXPECT_EQ(20, QxApp().nDefaultTweens);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(20, Frame(0)->GetTweenCount(m_pDoc));
    // The application's setting outlives this test, so it is set to 6 again for the tests that
    // follow.
    QxApp().nDefaultTweens = 6;
}

} // namespace

namespace {

// The same fixture with the application at the skill level for jQuery Mobile, where the main
// window has a pages bar and each scene is a page.
class PageCommandsTest : public FrameCommandsTest
{
protected:
    // Set before the test opens its movie, because the window is built after this point.
    void SetUp() override { QxApp().nSkillLevel = QX_SKILL_JQUERY_MOBILE; }
    void TearDown() override
    {
        // The window is closed while the level it was opened with still holds. The level belongs
        // to the application, so it is put back for later tests.
        FrameCommandsTest::TearDown();
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
    }
};

TEST_F(PageCommandsTest, DeletePageTakesTheCurrentPageWithItsFramesButNeverTheLast)
{
    OpenMovie("pages_delete", 4);
    ASSERT_NE(nullptr, m_pFrame->m_pPagesBar);
    EXPECT_FALSE(IsMenuEnabled(kDeletePage)) << "one page";
    SplitIntoTwoScenes(2);
    // The scene was added to the document directly, so its tab has to be added by hand to keep
    // tabs and scenes equal in number.
    m_pFrame->m_pPagesBar->AppendTab("Second");
    const std::vector<CKeyFrame*> before = Frames();
    m_pFrame->SetCurrentKeyFrame(3, 0, 1, 0, 1, 1, 0);
    // Selecting the tab goes with making frame 3 current, so that the bar and the current frame
    // both point to the second page.
    m_pFrame->m_pPagesBar->GetTabCtrl().SetCurSel(1);
    ASSERT_TRUE(IsMenuEnabled(kDeletePage));

    Messages().QueueAnswer(IDNO);
    ASSERT_TRUE(ChooseMenu(kDeletePage));
    EXPECT_EQ(CString("Are you sure you want to delete the current page?"), Messages().Last());
    // The answer no leaves both pages, and the same command can then be given again with yes.
    EXPECT_EQ(2, m_pDoc->GetSceneCount());

    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kDeletePage));
    EXPECT_EQ(1, m_pDoc->GetSceneCount());
    EXPECT_EQ(1, m_pFrame->m_pPagesBar->GetTabCount());
    // The page takes its two frames out of the movie with it, and the current frame falls back to
    // the first page.
    EXPECT_EQ((std::vector<CKeyFrame*>{before[0], before[1]}), Frames());
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    // With one page left the command is off again, so the last page cannot be deleted from the
    // menu.
    EXPECT_FALSE(IsMenuEnabled(kDeletePage));
}

TEST_F(FrameCommandsTest, CopyToNextFrameNeedsASelectionAndMakesAFrameAfterTheLast)
{
    OpenMovie("frames_copy_next", 2);
    // The last frame is made current, so there is no next frame to copy to and the command has to
    // make one.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    // The timeline's pop-up posts the command to the main window.
    m_pFrame->SendMessage(WM_COMMAND, 33159, 0);
    EXPECT_EQ(CString("First select a shape."), Messages().Last());
    EXPECT_EQ(2, m_pDoc->GetKeyFrameCount());
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, 33159, 0);
    ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    // The new frame holds the copied rectangle and nothing else. It also joins the scene, whose
    // count goes from 2 to 3.
    EXPECT_EQ(1, Frame(2)->GetShapeCount());
    EXPECT_EQ(3, SceneFrames(0));
    // The frame made by the copy is undone like one from the adding commands: a single Undo
    // removes it.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(2, m_pDoc->GetKeyFrameCount());
}

} // namespace

}  // namespace frame_commands_test
