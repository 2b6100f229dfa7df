// The timeline window's effects, actions and sounds, and story board pages,
// and the Story Board dialog, driven through their tabs, buttons, menus and
// the mouse.
#include "actions/dialogs/JavascriptDlgs.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/dialogs/FrameActionDlgs.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "actions/dialogs/GoToFrameDlgs.h"
#include "app/ScriptEditorDlg.h"
#include "common/ContextHelpDlg.h"
#include "effects/SimpleTransition.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "panels/RenameShapeDlg.h"
#include "panels/ScoreActionsPage.h"
#include "effects/dialogs/EffectSwitchDlgs.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "effects/text/ByCharEffect.h"
#include "panels/ScoreEffectsPage.h"
#include "platform/PointerTip.h"
#include "panels/ScoreWindow.h"
#include "panels/StoryBoardPage.h"
#include "platform/Dib.h"
#include "platform/IdleUpdate.h"
#include "platform/PaintDC.h"
#include "support/SoundFiles.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "support/PopupChoice.h"
#include "text/shapes/TextField.h"
#include "tools/EditWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <filesystem>
#include <vector>

namespace timeline_pages_test {

namespace {

using qxtest::EditWindowTest;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kScoreTimeline = 638, kEditUndo = 57643, kEditRedo = 57644, kStoryBoard = 33067;

void SendMouse(CWnd* pWnd, QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* pWidget = pWnd->GetWidget();
    const QPointF point(at.x, at.y);
    QMouseEvent event(type, point, pWidget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

class TimelinePagesTest : public EditWindowTest
{
protected:
    CScoreDlg* Score() const { return dynamic_cast<CScoreDlg*>(m_pFrame->m_pScoreDlg); }
    // Opens the window and clicks tab nTab.
    void OpenOnTab(int nTab)
    {
        ASSERT_TRUE(ChooseMenu(kScoreTimeline));
        ASSERT_NE(nullptr, Score());
        auto* pBar = Score()->GetWidget()->findChild<QTabBar*>();
        ASSERT_NE(nullptr, pBar);
        ASSERT_EQ(4, pBar->count());
        const QPoint at = pBar->tabRect(nTab).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, pBar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pBar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pBar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(pBar, &release);
        PumpEvents();
    }
    CEffectsListBox* Effects() const
    {
        auto* pPage = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
        return pPage ? pPage->GetEffectsList() : nullptr;
    }
    CActionSoundPage* ActionsPage() const
    {
        return dynamic_cast<CActionSoundPage*>(Score()->GetScorePage(CScoreDlg::kActionsPage));
    }
    CStoryBoardPage* Board() const
    {
        return dynamic_cast<CStoryBoardPage*>(Score()->GetScorePage(CScoreDlg::kStoryBoardPage));
    }
    // The story board as its window paints it.
    void PaintBoard() { (void)Board()->GetBoard().GetWidget()->grab(); }
    static void Paint(CWnd* pWnd)
    {
        CDibSection pixels;
        EXPECT_TRUE(QxPaintWindowInto(pWnd, pixels));
    }
    // The start (or end) bar the effects list painted for its first row.
    CRect Bar(BOOL bStart)
    {
        Paint(Effects());
        for (const QxEffectBarArea& area : Effects()->GetBarAreas())
            if (area.nRow == 0 && area.bStartBar == bStart)
                return area.rect;
        ADD_FAILURE() << "no bar painted";
        return CRect();
    }
    // Presses the right end of the start bar, moves the mouse to each x in
    // turn with the button held, and lets go.
    void DragStartBar(const std::vector<int>& xs)
    {
        const CRect bar = Bar(TRUE);
        const int y = bar.CenterPoint().y;
        SendMouse(Effects(), QEvent::MouseButtonPress, CPoint(bar.right - 1, y), Qt::LeftButton, Qt::LeftButton);
        for (int x : xs)
            SendMouse(Effects(), QEvent::MouseMove, CPoint(x, y), Qt::NoButton, Qt::LeftButton);
        const int xLast = xs.empty() ? bar.right - 1 : xs.back();
        SendMouse(Effects(), QEvent::MouseButtonRelease, CPoint(xLast, y), Qt::LeftButton, Qt::NoButton);
        PumpEvents();
    }
    int FadeInFrames() const
    {
        CShapeParent* pParent = Rect(0)->GetParentShape();
        for (int i = 0; i < pParent->GetTransitionCount(); ++i)
            if (pParent->GetTransition(i)->IsFadeIn())
                return pParent->GetTransition(i)->GetTransitionFrames();
        return -1;
    }
    // The rectangle fades in over two frames and out over two.
    void AddFades()
    {
        CShapeParent* pParent = Rect(0)->GetParentShape();
        auto* pIn = new CFadeIn;
        pIn->SetFrameCount(2);
        pParent->AddTransition(pIn);
        auto* pOut = new CFadeOut;
        pOut->SetFrameCount(2);
        pParent->AddTransition(pOut);
    }
    void ClickButton(CDialog* pDialog, UINT nID)
    {
        pDialog->GetDlgItem(nID)->SendMessage(BM_CLICK);
        PumpEvents();
    }
};

// A start bar dragged to 37 pixels gives 5 frames ((37 + 3.2) / 8); it
// cannot be made shorter than one column; a press without a move changes
// nothing; each drag is undone on its own.
TEST_F(TimelinePagesTest, DraggingAStartBarSetsTheFadeInFramesOneUndoableStepEach)
{
    OpenMovie("qx_pages_drag", 10);
    AddFades();
    OpenOnTab(1);
    ASSERT_EQ(CScoreDlg::kEffectsPage, Score()->GetActivePageId());
    ASSERT_EQ(1u, Effects()->GetRows().size());
    const CRect bar = Bar(TRUE);
    ASSERT_EQ(14, bar.Width()); // two columns
    ASSERT_EQ(2, CEffectsListBox::CountForWidth(bar.Width()));

    DragStartBar({});
    EXPECT_EQ(2, FadeInFrames());

    DragStartBar({bar.left + 20, bar.left + 37});
    EXPECT_EQ(5, FadeInFrames());
    EXPECT_EQ(bar.left + 5 * 8 - 2, Bar(TRUE).right); // the bar shows 5 columns

    // Shorter than a column is refused; the last place taken stands.
    DragStartBar({bar.left + 9, bar.left + 8, bar.left + 2});
    EXPECT_EQ(1, FadeInFrames());

    // Undo takes the drags back one by one.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(5, FadeInFrames());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(2, FadeInFrames());
    EXPECT_TRUE(m_pFrame->m_DefinitionUndos.empty());
}

// Redo does the undone drags again, newest undone first; a new drag, or an
// edit of the key frame made after the undo, leaves nothing to redo.
TEST_F(TimelinePagesTest, RedoDoesUndoneBarDragsAgainUntilSomethingElseIsDone)
{
    OpenMovie("qx_pages_redo", 10);
    AddFades();
    OpenOnTab(1);
    const CRect bar = Bar(TRUE);
    DragStartBar({bar.left + 37}); // 5 frames
    ASSERT_EQ(5, FadeInFrames());
    DragStartBar({bar.left + 9, bar.left + 8}); // 1 frame
    ASSERT_EQ(1, FadeInFrames());
    ASSERT_EQ(2u, m_pFrame->m_DefinitionUndos.size());
    // The idle pass updates the menu (and the rows an undo put out of date).
    const auto redoOffered = [&] {
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        PumpEvents();
        return MenuEntry(kEditRedo)->isEnabled();
    };
    EXPECT_FALSE(redoOffered());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(2, FadeInFrames());
    ASSERT_TRUE(redoOffered());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(5, FadeInFrames());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(1, FadeInFrames());
    EXPECT_FALSE(redoOffered());
    EXPECT_FALSE(ChooseMenu(kEditRedo));
    EXPECT_EQ(1, FadeInFrames());

    // A new drag after an undo: the undone one is gone from Redo.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(5, FadeInFrames());
    EXPECT_TRUE(redoOffered());
    DragStartBar({bar.left + 28}); // 3 frames
    EXPECT_EQ(3, FadeInFrames());
    EXPECT_FALSE(redoOffered());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(5, FadeInFrames());

    // An edit of the current key frame after the undo: Redo does not bring
    // the drag back over it.
    CKeyFrame* pFrame = Frame(m_pFrame->GetCurrentKeyFrameIndex());
    pFrame->NewModFrame(0, "Edit", 0);
    EXPECT_FALSE(redoOffered());
    EXPECT_EQ(5, FadeInFrames());

    // Undone after a drag's undo, the key frame's step comes back first.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(2, FadeInFrames());
    const int nUndos = pFrame->GetUndoCount();
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    ASSERT_EQ(nUndos - 1, pFrame->GetUndoCount());
    ASSERT_TRUE(redoOffered());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(nUndos, pFrame->GetUndoCount());
    EXPECT_EQ(2, FadeInFrames());
    ASSERT_TRUE(redoOffered());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(5, FadeInFrames());
}

// "add" asks for an object first; then its menu offers the effects of the
// skill level, whose editors are not here yet (disabled).
TEST_F(TimelinePagesTest, TheAddEffectMenuNeedsAnObjectAndFollowsTheSkillLevel)
{
    OpenMovie("qx_pages_add", 3);
    OpenOnTab(1);
    auto* pPage = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
    const auto add = [&] {
        return qxtest::ChooseInPopup([&] { ClickButton(pPage, CEffectsScorePage::IDC_ADD); }, 0);
    };
    EXPECT_FALSE(add().bShown);
    ASSERT_EQ(1u, Messages().Messages().size());
    EXPECT_EQ("First select an object from the list to the right.", std::string(Messages().Messages()[0].text));

    SelectRectangle();
    const struct
    {
        int nLevel;
        std::vector<UINT> ids;
    } cases[] = {
        {QX_SKILL_BASIC, {33126, 734, 735}},
        {QX_SKILL_ADVANCED, {33126, 33234, 734, 735}},
        {QX_SKILL_HTML5_KEYFRAMES, {33308, 33126, 734, 735}},
    };
    const int before = QxGetZivApp()->nSkillLevel;
    for (const auto& c : cases) {
        QxGetZivApp()->nSkillLevel = c.nLevel;
        const qxtest::OfferedPopup offered = add();
        EXPECT_EQ(c.ids, offered.Ids()) << c.nLevel;
        // Each entry is enabled: its command looks at the selection itself.
        EXPECT_EQ(std::vector<bool>(c.ids.size(), true), offered.enabled) << c.nLevel;
    }
    QxGetZivApp()->nSkillLevel = before;
    EXPECT_EQ(1u, Messages().Messages().size());

    // "edit" opens the List of Key Frames.
    ASSERT_FALSE(m_pFrame->m_bFramesDlgOpen);
    ClickButton(pPage, CEffectsScorePage::IDC_EDIT);
    EXPECT_TRUE(m_pFrame->m_bFramesDlgOpen);
}

// Fade/Size..., Spin/Rotate... and Motion Script... of the add menu open
// their dialogs on the object of the selected row.
TEST_F(TimelinePagesTest, TheAddMenuOpensTheEffectDialogsOfTheSelectedObject)
{
    OpenMovie("qx_pages_switch", 3);
    OpenOnTab(1);
    auto* pPage = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
    SelectRectangle();
    CShapeParent* pRectangle = Rect(0)->GetParentShape();
    pRectangle->AddMotionScript(CByCharAS::Create(33122));
    for (const auto& [nCommand, nTemplate] : {std::pair<UINT, UINT>{734, CFadeSizeTransitionsDlg::IDD},
                                               std::pair<UINT, UINT>{735, CRotateSpinEffectsDlg::IDD},
                                               std::pair<UINT, UINT>{33126, CMotionScriptDlg::IDD}}) {
        std::vector<UINT> opened;
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            opened.push_back(d.GetTemplateID());
            // The motion script dialog shows the object's own script.
            if (auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(CMotionScriptDlg::IDC_LIST));
                pList && d.GetTemplateID() == CMotionScriptDlg::IDD && pList->GetCurSel() >= 0)
                pList->GetText(pList->GetCurSel(), shown);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const qxtest::OfferedPopup offered =
            qxtest::ChooseInPopup([&] { ClickButton(pPage, CEffectsScorePage::IDC_ADD); }, nCommand);
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(offered.bChosen) << nCommand;
        EXPECT_EQ(std::vector<UINT>{nTemplate}, opened) << nCommand;
        if (nCommand == 33126)
            EXPECT_EQ(CString("Bounce"), shown);
    }
    EXPECT_EQ(0, pRectangle->GetTransitionCount());
    ASSERT_EQ(1, pRectangle->GetMotionScriptCount());
    EXPECT_TRUE(pRectangle->GetMotionScript(0)->IsTextEffect());
    EXPECT_TRUE(Messages().Messages().empty());
}

// The row menu of the effects list: none without a selected object; its
// Rename... renames the object of the one selected row.
TEST_F(TimelinePagesTest, TheEffectsRowMenuRenamesTheSelectedObject)
{
    OpenMovie("qx_pages_rename", 3);
    AddFades();
    OpenOnTab(1);
    const auto rightClick = [&](UINT nChoose) {
        const CRect bar = Bar(TRUE);
        return qxtest::ChooseInPopup(
            [&] {
                SendMouse(Effects(), QEvent::MouseButtonPress, CPoint(bar.left + 4, bar.CenterPoint().y),
                          Qt::RightButton, Qt::RightButton);
            },
            nChoose);
    };
    EXPECT_FALSE(rightClick(0).bShown);
    SelectRectangle();
    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(CRenameShapeDlg::IDC_NAME, "sun");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    const qxtest::OfferedPopup offered = rightClick(33101);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ((std::vector<UINT>{33101, 33126, 734, 735}), offered.Ids());
    EXPECT_TRUE(offered.bChosen);
    CString name;
    Rect(0)->GetParentShape()->GetName(name);
    EXPECT_EQ(CString("sun"), name);
    ASSERT_EQ(1u, Effects()->GetRows().size());
    EXPECT_EQ(CString("sun"), Effects()->GetRows()[0].strName);
}

// An end bar's left end moves as far as 5.6 pixels (truncated) after the
// start bar, and gives the fade-out frames.
TEST_F(TimelinePagesTest, AnEndBarStopsAfterTheStartBar)
{
    OpenMovie("qx_pages_end", 6);
    AddFades();
    OpenOnTab(1);
    const CRect start = Bar(TRUE), end = Bar(FALSE);
    const auto dragEnd = [&](int x) {
        const CRect bar = Bar(FALSE);
        const int y = bar.CenterPoint().y;
        SendMouse(Effects(), QEvent::MouseButtonPress, CPoint(bar.left, y), Qt::LeftButton, Qt::LeftButton);
        SendMouse(Effects(), QEvent::MouseMove, CPoint(x, y), Qt::NoButton, Qt::LeftButton);
        SendMouse(Effects(), QEvent::MouseButtonRelease, CPoint(x, y), Qt::LeftButton, Qt::NoButton);
        PumpEvents();
    };
    const auto fadeOutFrames = [&] {
        CShapeParent* pParent = Rect(0)->GetParentShape();
        for (int i = 0; i < pParent->GetTransitionCount(); ++i)
            if (pParent->GetTransition(i)->IsFadeOut())
                return pParent->GetTransition(i)->GetTransitionFrames();
        return -1;
    };
    dragEnd(start.right + 4);
    EXPECT_EQ(2, fadeOutFrames());
    dragEnd(start.right + 5);
    EXPECT_EQ(CEffectsListBox::CountForWidth(end.right - start.right - 5), fadeOutFrames());
    EXPECT_EQ(3, fadeOutFrames());
}

// A start bar stops before the end bar.
TEST_F(TimelinePagesTest, AStartBarStopsBeforeTheEndBar)
{
    OpenMovie("qx_pages_limit", 6);
    AddFades();
    OpenOnTab(1);
    const CRect start = Bar(TRUE), end = Bar(FALSE);
    ASSERT_EQ(start.left + 32, end.left);
    // The furthest place is 5.6 pixels (truncated) before the end bar.
    DragStartBar({end.left - 5, end.left, end.right});
    EXPECT_EQ(2, FadeInFrames());
    DragStartBar({end.left - 6});
    EXPECT_EQ(3, FadeInFrames());
}

// A bar end held back by a limit says why beside the pointer, as long as the
// mouse stays beyond it: the other bar, the scene's last frame, the one-frame
// least; a move the bar follows, and the release, take the tip away.
TEST_F(TimelinePagesTest, ABarEndHeldAtItsLimitTellsWhy)
{
    OpenMovie("qx_pages_tip", 6);
    AddFades();
    OpenOnTab(1);
    const CRect start = Bar(TRUE), end = Bar(FALSE);
    const int y = start.CenterPoint().y;
    const auto tipAt = [&](CPoint press, int x) {
        SendMouse(Effects(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        SendMouse(Effects(), QEvent::MouseMove, CPoint(x, y), Qt::NoButton, Qt::LeftButton);
        PumpEvents();
        return QxPointerTipText();
    };
    const auto release = [&](int x) {
        SendMouse(Effects(), QEvent::MouseButtonRelease, CPoint(x, y), Qt::LeftButton, Qt::NoButton);
        PumpEvents();
    };
    EXPECT_NE(-1, tipAt(CPoint(start.right - 1, y), end.right).Find("shorten the end bar"));
    // Back within the limits: the bar follows and the tip goes.
    SendMouse(Effects(), QEvent::MouseMove, CPoint(start.right + 4, y), Qt::NoButton, Qt::LeftButton);
    PumpEvents();
    EXPECT_TRUE(QxPointerTipText().IsEmpty());
    release(start.right + 4);

    EXPECT_NE(-1, tipAt(CPoint(Bar(TRUE).right - 1, y), start.left + 2).Find("at least one frame"));
    release(start.left + 2);
    EXPECT_TRUE(QxPointerTipText().IsEmpty());

    EXPECT_NE(-1, tipAt(CPoint(Bar(FALSE).left, y), start.left).Find("shorten the start bar"));
    release(start.left);

    // Without an end bar the start bar stops at the scene's last frame.
    CShapeParent* pParent = Rect(0)->GetParentShape();
    for (int i = pParent->GetTransitionCount() - 1; i >= 0; --i)
        if (pParent->GetTransition(i)->IsFadeOut())
            pParent->RemoveTransition(pParent->GetTransition(i));
    Score()->RebuildRows();
    const CRect alone = Bar(TRUE);
    EXPECT_NE(-1, tipAt(CPoint(alone.right - 1, y), alone.left + 8 * 40).Find("last frame of the scene"));
    release(alone.left + 8 * 40);
    EXPECT_TRUE(QxPointerTipText().IsEmpty());
}

// Rows that no longer stand for the movie are built again by the press that
// finds them, which does nothing else.
TEST_F(TimelinePagesTest, APressOnRowsOutOfDateRebuildsThemInsteadOfDragging)
{
    OpenMovie("qx_pages_stale", 6);
    AddFades();
    OpenOnTab(1);
    const CRect bar = Bar(TRUE);
    CShapeParent* pParent = Rect(0)->GetParentShape();
    // The frames let go of their shapes, which the test then owns.
    std::vector<std::unique_ptr<ShapeByFrame>> taken;
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < Frame(k)->GetShapeCount(); ++i)
            taken.emplace_back(Frame(k)->GetShape(i));
        Frame(k)->ClearShapes();
    }
    m_pFrame->MarkTimelineRowsDirty();
    SendMouse(Effects(), QEvent::MouseButtonPress, CPoint(bar.right - 1, bar.CenterPoint().y), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_FALSE(Effects()->IsDragging());
    EXPECT_TRUE(Effects()->GetRows().empty());
    SendMouse(Effects(), QEvent::MouseButtonRelease, CPoint(bar.left + 37, bar.CenterPoint().y), Qt::LeftButton,
              Qt::NoButton);
    EXPECT_EQ(2, pParent->GetTransition(0)->GetTransitionFrames());
}

// The "+ event" popup at each skill level, and what its entries add.
TEST_F(TimelinePagesTest, TheEventPopupFollowsTheSkillLevel)
{
    OpenMovie("qx_pages_levels", 2);
    OpenOnTab(2);
    const struct
    {
        int nLevel;
        int nSwfVersion;
        std::vector<UINT> ids;
    } cases[] = {
        {QX_SKILL_HTML5_KEYFRAMES, 6, {32962, 32972, 32956, 32955}},
        {QX_SKILL_JQUERY_MOBILE, 6, {32962, 32972, 32956, 32955}},
        {QX_SKILL_BASIC, 6, {32962, 32972, 1150, 32956, 32955, 32958}},
        {QX_SKILL_ADVANCED, 6,
         {1150, 587, 32962, 32972, 32957, 32959, 32956, 32955, 32958, 33064, 33068, 32992, 561}},
        {QX_SKILL_BONES, 9, {1150, 587, 32962, 32972, 32956, 32955, 32958}},
        {QX_SKILL_BASIC, 9, {32962, 32972, 1150, 32956, 32955, 32958}},
    };
    const int before = QxGetZivApp()->nSkillLevel;
    for (const auto& c : cases) {
        QxGetZivApp()->nSkillLevel = c.nLevel;
        m_pDoc->m_nSwfVersion = c.nSwfVersion;
        const qxtest::OfferedPopup offered =
            qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, 0);
        EXPECT_EQ(c.ids, offered.Ids()) << c.nLevel;
        // The dynamic text entries need a text field, which this movie
        // lacks.
        for (size_t i = 0; i < offered.entries.size(); ++i) {
            const UINT nID = offered.entries[i].first;
            const bool bClosed = nID == 33064 || nID == 33068;
            EXPECT_EQ(!bClosed, offered.enabled[i]) << nID;
        }
    }
    // With a text field in the movie the dynamic text entries open.
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    m_pDoc->m_nSwfVersion = 6;
    m_pDoc->GetCurrentMovie()->AddShapeParent(new CTextField);
    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, 0);
    for (size_t i = 0; i < offered.entries.size(); ++i)
        if (offered.entries[i].first == 33064 || offered.entries[i].first == 33068) {
            EXPECT_TRUE(offered.enabled[i]) << offered.entries[i].first;
        }
    QxGetZivApp()->nSkillLevel = before;
}

// Each action with settings opens its own dialog when added: OK adds the
// action with what was typed to the current key frame and marks the
// document modified; Cancel adds nothing and leaves the document as it was.
TEST_F(TimelinePagesTest, AddingAnActionWithSettingsRunsItsDialog)
{
    OpenMovie("qx_pages_add_edit", 2);
    m_pDoc->GetCurrentMovie()->AddShapeParent(new CTextField);
    const int before = QxGetZivApp()->nSkillLevel;
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    m_pDoc->m_nSwfVersion = 6;
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    OpenOnTab(2);
    const auto url = [](const CAction& a) {
        CString text;
        a.GetURL(text);
        return text;
    };
    const auto level = [](const CAction& a) {
        CString text;
        text.Format("%d", a.GetLevel());
        return text;
    };
    const struct
    {
        UINT nCommand;
        UINT nDialog;
        UINT nBox; // 0: OK as the dialog opened
        const char* pszTyped;
        std::function<CString(const CAction&)> value;
    } cases[] = {
        {587, CScriptEditorDlg::IDD, CScriptEditorDlg::IDC_EDIT, "stop();", url},
        {32962, CGetURLDlg::IDD, CGetURLDlg::IDC_URL, "http://a.example/", url},
        {32972, CGoToFrameDlg::IDD, 0, "go", [](const CAction& a) { return CString(a.IsGoTo() ? "go" : ""); }},
        {32957, CLoadMovieDlg::IDD, CLoadMovieDlg::IDC_URL, "clip.swf", url},
        {32959, CUnloadMovieDlg::IDD, CUnloadMovieDlg::IDC_LEVEL, "7", level},
        {32992, CFSCommandDlg::IDD, CFSCommandDlg::IDC_COMMAND, "quit", url},
        {561, CJavascriptDlg::IDD, CJavascriptDlg::IDC_CODE, "alert(1)", url},
        {33068, CLoadVariablesDlg::IDD, CLoadVariablesDlg::IDC_URL, "vars.txt", url},
        {33064, CSetDynamicTextDlg::IDD, CSetDynamicTextDlg::IDC_TEXT, "Hello",
         [](const CAction& a) {
             const auto* p = dynamic_cast<const CSetDynamicText*>(&a);
             return p ? p->m_strText : CString("not set dynamic text");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCommand);
        for (const UINT nButton : {IDCANCEL, IDOK}) {
            while (Frame(1)->GetActionCount() > 0)
                Frame(1)->RemoveActionAt(0);
            m_pDoc->SetModifiedFlag(FALSE);
            UINT nOpened = 0;
            CDialog::SetModalDriver([&](CDialog& d) {
                nOpened = d.GetTemplateID();
                if (c.nBox)
                    d.GetDlgItem(c.nBox)->SetWindowText(c.pszTyped);
                d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
            });
            EXPECT_TRUE(
                qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, c.nCommand)
                    .bChosen);
            CDialog::SetModalDriver(nullptr);
            EXPECT_EQ(c.nDialog, nOpened);
            if (nButton == IDCANCEL) {
                EXPECT_EQ(0, Frame(1)->GetActionCount());
                EXPECT_FALSE(m_pDoc->IsModified());
                continue;
            }
            ASSERT_EQ(1, Frame(1)->GetActionCount());
            EXPECT_EQ(CString(c.pszTyped), c.value(*Frame(1)->GetAction(0)));
            EXPECT_TRUE(m_pDoc->IsModified());
            EXPECT_EQ(1u, ActionsPage()->GetActionList()->GetRows().size());
        }
    }
    EXPECT_EQ(0, Frame(0)->GetActionCount());
    QxGetZivApp()->nSkillLevel = before;
}

// Edit... of the row menu opens the clicked action's dialog on its values:
// OK keeps the change and marks the document modified, Cancel keeps the
// action as it was; an action without settings offers no Edit....
TEST_F(TimelinePagesTest, EditOfTheRowMenuEditsTheClickedAction)
{
    OpenMovie("qx_pages_row_edit", 2);
    auto* pUrl = new CGetURL;
    pUrl->SetURL("a.htm");
    Frame(1)->AddAction(pUrl);
    Frame(0)->AddAction(new CPlayMovie);
    OpenOnTab(2);
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    const auto rightClickAt = [&](int nColumn, UINT nChoose) {
        Paint(pList);
        for (const auto& area : pList->GetCellAreas())
            if (area.nColumn == nColumn)
                return qxtest::ChooseInPopup(
                    [&] {
                        SendMouse(pList, QEvent::MouseButtonPress, area.rect.CenterPoint(), Qt::RightButton,
                                  Qt::RightButton);
                    },
                    nChoose);
        ADD_FAILURE() << "no mark in column " << nColumn;
        return qxtest::OfferedPopup();
    };
    const struct
    {
        UINT nButton;
        const char* pszTyped;
        const char* pszAfter;
        bool bModified;
    } cases[] = {{IDOK, "b.htm", "b.htm", true}, {IDCANCEL, "c.htm", "b.htm", false}, {IDOK, "b.htm", "b.htm", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        m_pDoc->SetModifiedFlag(FALSE);
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ(CGetURLDlg::IDD, d.GetTemplateID());
            d.GetDlgItemText(CGetURLDlg::IDC_URL, shown);
            d.SetDlgItemText(CGetURLDlg::IDC_URL, c.pszTyped);
            d.GetDlgItem(c.nButton)->SendMessage(BM_CLICK);
        });
        EXPECT_TRUE(rightClickAt(1, 33179).bChosen);
        CDialog::SetModalDriver(nullptr);
        ASSERT_EQ(1, Frame(1)->GetActionCount());
        ASSERT_EQ(pUrl, Frame(1)->GetAction(0));
        CString now;
        pUrl->GetURL(now);
        EXPECT_EQ(CString(c.pszAfter), now);
        EXPECT_EQ(c.bModified, m_pDoc->IsModified() != FALSE);
    }
    bool bOpened = false;
    CDialog::SetModalDriver([&](CDialog&) { bOpened = true; });
    const qxtest::OfferedPopup onPlay = rightClickAt(0, 33179);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(onPlay.bShown);
    ASSERT_EQ(33179u, onPlay.entries[0].first);
    EXPECT_FALSE(onPlay.enabled[0]);
    EXPECT_FALSE(bOpened);
}

// Two actions of one kind in a key frame take two rows; a stop in the first
// key frame is warned about; Delete... takes the clicked action out.
TEST_F(TimelinePagesTest, TwoActionsOfAKindInAFrameTakeTwoRows)
{
    OpenMovie("qx_pages_actions", 3);
    OpenOnTab(2);
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    ASSERT_NE(nullptr, pList);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, 32955)
                        .bChosen);
    ASSERT_EQ(2, Frame(0)->GetActionCount());
    // The warning comes with each addition to the first key frame.
    ASSERT_EQ(2u, Messages().Messages().size());
    EXPECT_EQ("It is unreliable to put a stop movie action in the first frame. ",
              std::string(Messages().Messages()[0].text));
    m_pFrame->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    EXPECT_TRUE(qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, 32956)
                    .bChosen);
    ASSERT_EQ(3u, pList->GetRows().size());
    EXPECT_EQ((std::vector<int>{0, -1, -1}), pList->GetRows()[0].cells);
    EXPECT_EQ((std::vector<int>{1, -1, -1}), pList->GetRows()[1].cells);
    EXPECT_EQ((std::vector<int>{-1, -1, 0}), pList->GetRows()[2].cells);
    EXPECT_EQ(pList->GetRows()[0].nType, pList->GetRows()[1].nType);

    // A right click on the second stop's mark, Delete... and Yes.
    Paint(pList);
    CRect mark;
    for (const auto& area : pList->GetCellAreas())
        if (area.nRow == 1 && area.nColumn == 0)
            mark = area.rect;
    ASSERT_FALSE(mark.IsRectEmpty());
    Messages().QueueAnswer(IDYES);
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { SendMouse(pList, QEvent::MouseButtonPress, mark.CenterPoint(), Qt::RightButton, Qt::RightButton); },
        33180);
    EXPECT_EQ((std::vector<UINT>{33179, 33180, 33188, 33189}), offered.Ids());
    EXPECT_TRUE(offered.bChosen);
    EXPECT_EQ(0, m_pFrame->GetCurrentKeyFrameIndex());
    ASSERT_EQ(1, Frame(0)->GetActionCount());
    EXPECT_EQ(2u, pList->GetRows().size());
}

// A frame sound is marked where it starts and in the key frames it plays
// through: until its length (times its loops) has passed, or up to a key
// frame that stops the sounds. Only a key frame's first sound shows.
TEST_F(TimelinePagesTest, SoundRowsFollowTheSoundsLengthAndItsStops)
{
    OpenMovie("qx_pages_sounds", 6);
    for (int k = 0; k < 6; ++k)
        Frame(k)->SetTweenCountRaw(4); // half a second each
    auto* pLong = new CSwfSound("long.wav");
    pLong->SetName("long");
    pLong->m_fDuration = 1.2f;
    auto* pOther = new CSwfSound("other.wav");
    pOther->SetName("other");
    m_pDoc->GetCurrentMovie()->AddSound(pLong);
    m_pDoc->GetCurrentMovie()->AddSound(pOther);
    const struct
    {
        int nRate;
        int nLoops;
        int nStopAt; // a Stop Sounds action there, or -1
        std::vector<int> cells;
    } cases[] = {
        {10, 0, -1, {2, 1, 1, 0, 0, 0}}, // key frame 3 starts at 1.5 s
        {10, 2, -1, {2, 1, 1, 1, 1, 0}}, // key frame 5 starts at 2.5 s
        {10, 0, 2, {2, 1, 0, 0, 0, 0}},
        {10, 0, 0, {2, 0, 0, 0, 0, 0}},
        {0, 0, -1, {2, 1, 1, 1, 1, 1}}, // no time passes
    };
    OpenOnTab(2);
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    for (const auto& c : cases) {
        for (int k = 0; k < 6; ++k)
            while (Frame(k)->GetActionCount() > 0)
                Frame(k)->RemoveActionAt(0);
        while (Frame(0)->GetSoundCount() > 0)
            Frame(0)->RemoveSoundAt(0, nullptr);
        Frame(0)->AddSound(pLong);
        Frame(0)->AddSound(pOther);
        Frame(0)->m_nSoundLoops = c.nLoops;
        m_pDoc->m_nFrameRate = c.nRate;
        if (c.nStopAt >= 0)
            Frame(c.nStopAt)->AddAction(new CStopSounds);
        ASSERT_TRUE(pList->AreRowsOutOfDate());
        pList->BuildRows();
        ASSERT_FALSE(pList->GetRows().empty());
        EXPECT_TRUE(pList->GetRows()[0].bSound);
        EXPECT_EQ(CString("long"), pList->GetRows()[0].strName);
        EXPECT_EQ(c.cells, pList->GetRows()[0].cells) << c.nRate << " " << c.nLoops << " " << c.nStopAt;
        EXPECT_EQ(c.nStopAt >= 0 ? 2u : 1u, pList->GetRows().size());
    }
}

// "Start Sound..." opens the sound dialog of the current key frame: one
// button, "OK", closes it and keeps what was chosen; a cancelled file
// chooser changes nothing.
TEST_F(TimelinePagesTest, StartSoundOpensTheSoundDialogOfTheCurrentKeyFrame)
{
    OpenMovie("qx_pages_start_sound", 2);
    m_pFrame->m_nCurrentKeyFrame = 1;
    OpenOnTab(2);
    CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    // The sound dialog reads the file it is given.
    qxtest::WriteWavFile("/tmp/qx-start-sound/bell.wav");
    for (const bool bChosen : {false, true}) {
        SCOPED_TRACE(bChosen);
        if (bChosen)
            qxtest::Choosers().QueuePath("/tmp/qx-start-sound/bell.wav");
        m_pDoc->SetModifiedFlag(FALSE);
        CString caption, okText;
        bool bHasOk = true;
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_NE(nullptr, dynamic_cast<CFrameSoundDlg*>(&d));
            d.GetWindowText(caption);
            bHasOk = d.GetDlgItem(IDOK) != nullptr;
            if (CWnd* pClose = d.GetDlgItem(IDCANCEL))
                pClose->GetWindowText(okText);
            d.GetDlgItem(CFrameSoundDlg::IDC_CHOOSE)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
        });
        EXPECT_TRUE(qxtest::ChooseInPopup([&] { ClickButton(ActionsPage(), CActionSoundPage::IDC_ADD); }, 1150)
                        .bChosen);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString("Sound"), caption);
        EXPECT_FALSE(bHasOk);
        EXPECT_EQ(CString("OK"), okText);
        EXPECT_EQ(0, Frame(0)->GetSoundCount());
        ASSERT_EQ(bChosen ? 1 : 0, Frame(1)->GetSoundCount());
        EXPECT_EQ(bChosen, m_pDoc->IsModified() != FALSE);
        // The page shows the new sound's row at once.
        const bool bSoundRow = !pList->GetRows().empty() && pList->GetRows()[0].bSound;
        EXPECT_EQ(bChosen, bSoundRow);
    }
    qxtest::Choosers().Clear();
}

// An action taken out elsewhere leaves no row behind: the press that finds
// the rows out of date builds them again and offers no menu.
TEST_F(TimelinePagesTest, ActionRowsDoNotOutliveTheirActions)
{
    OpenMovie("qx_pages_gone", 2);
    Frame(0)->AddAction(new CPlayMovie);
    OpenOnTab(2);
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    ASSERT_EQ(1u, pList->GetRows().size());
    Paint(pList);
    ASSERT_EQ(1u, pList->GetCellAreas().size());
    const CPoint at = pList->GetCellAreas()[0].rect.CenterPoint();
    SendMouse(pList, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(pList->HasPicked());
    ASSERT_TRUE(Frame(0)->RemoveActionAt(0));
    EXPECT_FALSE(pList->HasPicked());
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { SendMouse(pList, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton); }, 33180);
    EXPECT_FALSE(offered.bShown);
    EXPECT_TRUE(pList->GetRows().empty());
    EXPECT_TRUE(Messages().Messages().empty());
}

// Shift Right moves the clicked action to the next key frame, and does
// nothing from the scene's last key frame.
TEST_F(TimelinePagesTest, ShiftRightMovesAnActionWithinTheScene)
{
    OpenMovie("qx_pages_shift", 2);
    Frame(0)->AddAction(new CPlayMovie);
    OpenOnTab(2);
    CActionSoundListBox* pList = ActionsPage()->GetActionList();
    const auto shiftRightAt = [&](int nColumn) {
        Paint(pList);
        for (const auto& area : pList->GetCellAreas())
            if (area.nColumn == nColumn)
                return qxtest::ChooseInPopup(
                           [&] {
                               SendMouse(pList, QEvent::MouseButtonPress, area.rect.CenterPoint(), Qt::RightButton,
                                         Qt::RightButton);
                           },
                           33188)
                    .bChosen;
        return false;
    };
    ASSERT_TRUE(shiftRightAt(0));
    EXPECT_EQ(0, Frame(0)->GetActionCount());
    EXPECT_EQ(1, Frame(1)->GetActionCount());
    ASSERT_TRUE(shiftRightAt(1));
    EXPECT_EQ(1, Frame(1)->GetActionCount());
}

// The captions give the time each key frame starts at: 30 frames before a
// key frame at 12 frames a second make 2.5 seconds; at a rate of 0 there is
// no time. A movie without an area draws no pictures. The masking option
// is as it was after every drawing.
TEST_F(TimelinePagesTest, StoryBoardCaptionsAndMasking)
{
    OpenMovie("qx_pages_board", 4);
    for (int k = 0; k < 3; ++k)
        Frame(k)->SetTweenCountRaw(9);
    auto* pMask = new qxtest::TestParent("mask", 5);
    pMask->SetIsMask(1);
    pMask->SetShowMasking(1);
    m_pDoc->GetCurrentMovie()->AddShapeParent(pMask);
    m_pFrame->m_bShowAllMasking = 1;
    OpenOnTab(3);
    ASSERT_EQ(CScoreDlg::kStoryBoardPage, Score()->GetActivePageId());
    const struct
    {
        int nRate;
        const char* pszTime;
    } cases[] = {{12, "2.5s  "}, {0, "  "}};
    for (const auto& c : cases) {
        m_pDoc->m_nFrameRate = c.nRate;
        PaintBoard();
        ASSERT_EQ(4u, Board()->GetCaptions().size());
        EXPECT_EQ(0, Board()->GetCaptions()[3].Find(c.pszTime)) << Board()->GetCaptions()[3];
        EXPECT_TRUE(m_pFrame->m_bShowAllMasking);
        EXPECT_TRUE(pMask->IsShowingMasking());
    }
    m_pFrame->m_rcMovieFrame = CRect(50, 50, 50, 50);
    PaintBoard();
    EXPECT_TRUE(Board()->GetCaptions().empty());
    EXPECT_TRUE(m_pFrame->m_bShowAllMasking);
    EXPECT_TRUE(pMask->IsShowingMasking());
}

// A click on a picture of the board makes its key frame current; the size
// button offers the three sizes.
TEST_F(TimelinePagesTest, StoryBoardPageClicksAndSizes)
{
    OpenMovie("qx_pages_click", 6);
    OpenOnTab(3);
    PaintBoard();
    CStoryBoardPage* pBoard = Board();
    // The board is at least four pictures wide.
    const int nColumns = pBoard->m_nColumns;
    ASSERT_GE(nColumns, 4);
    ASSERT_EQ(static_cast<size_t>(std::min(6, pBoard->GetCellCount())), pBoard->GetCaptions().size());
    CRect rc;
    pBoard->GetBoard().GetClientRect(&rc);
    // The middle of the third picture.
    const int h = static_cast<int>(m_pFrame->m_rcMovieFrame.Height() * pBoard->m_fScale);
    const CPoint at(rc.Width() * 5 / (2 * nColumns), 5 + h / 2);
    SendMouse(&pBoard->GetBoard(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&pBoard->GetBoard(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    PumpEvents();
    EXPECT_EQ(2, m_pFrame->GetCurrentKeyFrameIndex());
    // Below the pictures' row nothing is hit.
    const CPoint below(at.x, 5 + h + 8);
    SendMouse(&pBoard->GetBoard(), QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(2, m_pFrame->GetCurrentKeyFrameIndex());

    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { ClickButton(pBoard, CStoryBoardPage::IDC_SIZE); }, CStoryBoardPage::kLarge);
    EXPECT_EQ((std::vector<UINT>{CStoryBoardPage::kSmall, CStoryBoardPage::kMedium, CStoryBoardPage::kLarge}),
              offered.Ids());
    EXPECT_EQ(CStoryBoardPage::kLargeSize, QxGetZivApp()->nStoryBoardSize);
    QxGetZivApp()->nStoryBoardSize = CStoryBoardPage::kSmallSize;
}

// The board starts at the window's frame position, but shows the scene's
// last key frame, when current, in the last column, and never starts so
// late that less than a row of key frames remains.
TEST_F(TimelinePagesTest, StoryBoardFirstKeyFrameShown)
{
    OpenMovie("qx_pages_first", 20);
    OpenOnTab(3);
    PaintBoard();
    // With C columns: the last key frame current starts the board at 20 - C.
    const int C = Board()->m_nColumns;
    ASSERT_GE(C, 4);
    ASSERT_LT(C, 12);
    const struct
    {
        int nCurrent;
        int nPosition;
        int nFirst;
    } cases[] = {{0, 0, 0}, {19, 0, 20 - C}, {0, 3, 3}, {0, 30, 20 - C}, {5, 2, 2}};
    for (const auto& c : cases) {
        m_pFrame->SetCurrentKeyFrame(c.nCurrent, 0, 1, 0, 1, 1, 0);
        Score()->SetFirstVisibleFrame(c.nPosition);
        PaintBoard();
        EXPECT_EQ(c.nFirst, Board()->GetFirstKeyFrame()) << c.nCurrent << " " << c.nPosition;
        EXPECT_EQ(static_cast<size_t>(std::min(20 - c.nFirst, Board()->GetCellCount())),
                  Board()->GetCaptions().size());
    }
}

// A click of the story board's ruler brings the key frame to the middle of
// the board, and makes it current; in a later scene the ruler and the board
// count the frames within the scene.
TEST_F(TimelinePagesTest, TheStoryBoardsRulerScrollsTheBoard)
{
    struct Case
    {
        int nFirstSceneFrames; // 0: one scene of all the frames
    };
    for (const Case c : {Case{0}, Case{4}}) {
        SCOPED_TRACE(c.nFirstSceneFrames);
        OpenMovie("qx_pages_ruler", 24);
        const int nSceneStart = c.nFirstSceneFrames;
        if (c.nFirstSceneFrames > 0) {
            m_pDoc->GetScene(0)->SetFrameCount(c.nFirstSceneFrames);
            m_pDoc->AddScene(new CScene("Second"));
            m_pDoc->GetScene(1)->SetFrameCount(24 - c.nFirstSceneFrames);
            m_pFrame->SetCurrentKeyFrame(nSceneStart, 0, 1, 0, 1, 1, 0);
            PumpEvents();
            ASSERT_EQ(1, m_pDoc->GetCurrentScene());
        }
        OpenOnTab(3);
        PaintBoard();
        const int nCells = Board()->GetCellCount();
        ASSERT_LE(nCells, 16);
        CWnd* pRuler = &Board()->GetHeader();
        const CPoint at(2 + 10 * 8 + 4, 5); // the scene's key frame 10
        SendMouse(pRuler, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(pRuler, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        PumpEvents();
        EXPECT_EQ(10 - nCells / 2, Score()->GetFirstVisibleFrame());
        EXPECT_EQ(nSceneStart + 10, m_pFrame->GetCurrentKeyFrameIndex());
        PaintBoard();
        EXPECT_EQ(nSceneStart + 10 - nCells / 2, Board()->GetFirstKeyFrame());
        TearDown();
    }
}

// The dialog turns pages of 24 key frames; Go To makes the key frame
// clicked current; Go To without a click keeps the current one.
TEST_F(TimelinePagesTest, StoryBoardDialogPagesByTwentyFourAndGoesTo)
{
    OpenMovie("qx_pages_dialog", 30);
    m_pFrame->SetCurrentKeyFrame(3, 0, 1, 0, 1, 1, 0);
    std::vector<std::string> trace;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& dlg = dynamic_cast<CStoryBoardDlg&>(d);
        const auto state = [&] {
            const bool bNext = d.GetDlgItem(CStoryBoardDlg::IDC_NEXT)->IsWindowEnabled();
            const bool bPrevious = d.GetDlgItem(CStoryBoardDlg::IDC_PREVIOUS)->IsWindowEnabled();
            return std::to_string(dlg.GetFirstKeyFrame()) + (bNext ? " N" : " -") + (bPrevious ? "P" : "-");
        };
        CWnd* pBoard = d.GetDlgItem(CStoryBoardDlg::IDC_BOARD);
        const auto caption = [&] {
            (void)pBoard->GetWidget()->grab();
            CString text;
            d.GetWindowText(text);
            return std::string(text);
        };
        trace.push_back(state() + " " + caption());
        ClickButton(&d, CStoryBoardDlg::IDC_NEXT);
        trace.push_back(state() + " " + caption());
        ClickButton(&d, CStoryBoardDlg::IDC_NEXT);
        trace.push_back(state());
        CRect rc;
        pBoard->GetClientRect(&rc);
        const int side = rc.Width() / 6;
        // The third cell of the page: key frame 26.
        SendMouse(pBoard, QEvent::MouseButtonPress, CPoint(side * 2 + side / 2, side / 2), Qt::LeftButton,
                  Qt::LeftButton);
        // A cell without a key frame selects nothing.
        SendMouse(pBoard, QEvent::MouseButtonPress, CPoint(side * 5 + side / 2, side + side / 2), Qt::LeftButton,
                  Qt::LeftButton);
        ClickButton(&d, CStoryBoardDlg::IDC_GOTO);
    });
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kStoryBoard, 0), 0);
    PumpEvents();
    EXPECT_EQ((std::vector<std::string>{"0 N- Story Board of Frames 1 to 24", "24 -P Story Board of Frames 25 to 30",
                                        "24 -P"}),
              trace);
    EXPECT_EQ(26, m_pFrame->GetCurrentKeyFrameIndex());

    // Go To without a click; a movie without an area shows empty cells.
    m_pFrame->m_rcMovieFrame = CRect(0, 0, 0, 0);
    CString shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        (void)d.GetDlgItem(CStoryBoardDlg::IDC_BOARD)->GetWidget()->grab();
        d.GetWindowText(shown);
        ClickButton(&d, CStoryBoardDlg::IDC_GOTO);
    });
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(kStoryBoard, 0), 0);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(26, m_pFrame->GetCurrentKeyFrameIndex());
    EXPECT_EQ(CString("Story Board of Frames 1 to 24"), shown);
}

// The four pages scroll together.
TEST_F(TimelinePagesTest, ThePagesScrollTogether)
{
    OpenMovie("qx_pages_scroll", 40);
    OpenOnTab(1);
    CScorePage* pEffects = Score()->GetScorePage(CScoreDlg::kEffectsPage);
    pEffects->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                          reinterpret_cast<LPARAM>(&pEffects->GetScrollBar()));
    PumpEvents();
    EXPECT_EQ(1, Score()->GetFirstVisibleFrame());
    for (const UINT nPage : {CScoreDlg::kSelectionPage, CScoreDlg::kEffectsPage, CScoreDlg::kActionsPage,
                             CScoreDlg::kStoryBoardPage})
        EXPECT_EQ(1, Score()->GetScorePage(nPage)->GetScrollBar().GetScrollPos()) << nPage;

    // The caption is the page's; the window opens again on it.
    CString caption;
    Score()->GetWindowText(caption);
    EXPECT_EQ(CString("Effects"), caption);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_EQ(nullptr, Score());
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_NE(nullptr, Score());
    EXPECT_EQ(CScoreDlg::kEffectsPage, Score()->GetActivePageId());
    QxGetZivApp()->nScorePage = CScoreDlg::kSelectionPage;
}

// Each page's help button opens the page's own help, which the program
// ships.
TEST_F(TimelinePagesTest, EachPagesHelpButtonOpensItsOwnPage)
{
    OpenMovie("qx_pages_help", 2);
    const char* const kPages[] = {"timelineobjects.htm", "timelineeffects.htm", "timelineactions.htm",
                                  "storyboard.htm"};
    for (int nTab = 0; nTab < 4; ++nTab) {
        SCOPED_TRACE(nTab);
        OpenOnTab(nTab);
        CScorePage* pPage = Score()->GetScorePage(Score()->GetActivePageId());
        ASSERT_NE(nullptr, pPage);
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d))
                shown = pHelp->GetPagePath();
            d.EndDialog(IDCANCEL);
        });
        ClickButton(pPage, CScorePage::IDC_HELP);
        CDialog::SetModalDriver(nullptr);
        const CString wanted = CString("Context Help/") + kPages[nTab];
        EXPECT_EQ(shown.GetLength() - wanted.GetLength(), shown.Find(wanted)) << shown.GetString();
        EXPECT_TRUE(std::filesystem::exists(std::string(QX_SOURCE_DIR) + "/resources/program/help/" +
                                            static_cast<const char*>(wanted)));
        // The window closes between the pages, as the user may.
        ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    }
}

} // namespace

}  // namespace timeline_pages_test
