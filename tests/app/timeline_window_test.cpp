// The timeline window as the author opens and closes it (Views menu,
// Shift+F3, its close box), its score of the current scene, the navigation
// bar's side for the next start, and the insertion of key frames behind a
// key frame that the effect dialogs and the timeline use.
#include "common/BmpButton.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ZivMovie.h"
#include "app/ScenePickDlg.h"
#include "model/Scene.h"
#include "panels/ScoreActionsPage.h"
#include "panels/ScoreEffectsPage.h"
#include "panels/StoryBoardPage.h"
#include "panels/ScoreListBox.h"
#include "platform/ImageList.h"
#include "panels/ScorePage.h"
#include "panels/ScoreWindow.h"
#include "platform/Dib.h"
#include "platform/PaintDC.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "support/GroupFixtures.h"
#include "support/ModelDoubles.h"
#include "support/PopupChoice.h"
#include "tools/EditWindow.h"
#include "panels/ScoreObjectOps.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "panels/RenameShapeDlg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <set>

namespace timeline_window_test {

namespace {

using qxtest::EditWindowTest;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kScoreTimeline = 638;

class TimelineWindowTest : public EditWindowTest
{
protected:
    CScoreDlg* Score() const { return dynamic_cast<CScoreDlg*>(m_pFrame->m_pScoreDlg); }
    // The idle pass that brings the bars and the floating windows up to date.
    void Idle()
    {
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        PumpEvents();
    }
    std::vector<std::string> RowTexts() const
    {
        std::vector<std::string> rows;
        for (const QxScoreRow& row : Score() ? Score()->GetRows() : std::vector<QxScoreRow>())
            rows.emplace_back(static_cast<const char*>(CScoreDlg::RowText(row)));
        return rows;
    }
    // Objects a, b, c, ... on stacking levels above the rectangle's, in the
    // key frames given for each.
    std::vector<qxtest::TestParent*> AddObjects(const std::vector<std::vector<int>>& frames)
    {
        std::vector<qxtest::TestParent*> parents;
        Rect(0)->GetParentShape()->SetLevel(0);
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            auto* pParent = new qxtest::TestParent(name.c_str(), static_cast<int>(i) + 1);
            m_pDoc->GetCurrentMovie()->AddShapeParent(pParent);
            for (int k : frames[i])
                EXPECT_TRUE(Frame(k)->AddShape(new qxtest::TestShape(pParent)));
            parents.push_back(pParent);
        }
        return parents;
    }
    CScoreListBox* List() const { return Score() ? Score()->GetRowList() : nullptr; }
    // Paints the row list as the screen would; answers the rows it painted
    // marks in.
    std::set<int> PaintRows() const
    {
        CDibSection pixels;
        EXPECT_TRUE(QxPaintWindowInto(List(), pixels));
        std::set<int> rows;
        for (const CScoreHitArea& area : List()->GetCellAreas())
            rows.insert(area.nRow);
        return rows;
    }
    // The row of the definition named so, or -1.
    int RowOf(const char* name) const
    {
        const auto& rows = Score()->GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].strName == name)
                return static_cast<int>(i);
        return -1;
    }
    // A press of the left button on the row list, as the mouse gives it.
    void PressList(CPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pWidget = List()->GetWidget();
        const QPointF point(at.x, at.y);
        QMouseEvent press(QEvent::MouseButtonPress, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(pWidget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(pWidget, &release);
        PumpEvents();
    }
    // Paints the list, then presses the middle of the mark of the named
    // row in key frame column nColumn.
    void PressCell(const char* name, int nColumn, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        PaintRows();
        const int nRow = RowOf(name);
        for (const CScoreHitArea& area : List()->GetCellAreas())
            if (area.nRow == nRow && area.nColumn == nColumn) {
                PressList(area.rect.CenterPoint(), modifiers);
                return;
            }
        ADD_FAILURE() << "no mark painted for " << name << " in column " << nColumn;
    }
    static CSize SizeOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc.Size();
    }
    // A press of the right button on the row list.
    void RightPressList(CPoint at)
    {
        QWidget* pWidget = List()->GetWidget();
        const QPointF point(at.x, at.y);
        QMouseEvent press(QEvent::MouseButtonPress, point, pWidget->mapToGlobal(point), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &press);
        PumpEvents();
    }
    // The row menu as a right click on the named row's name opens it, with
    // nChoose chosen (0: none).
    qxtest::OfferedPopup RowMenu(const char* name, UINT nChoose)
    {
        PaintRows();
        const int nRow = std::max(RowOf(name), 0) - List()->GetTopIndex();
        return qxtest::ChooseInPopup(
            [&] { RightPressList(CPoint(20, nRow * CScoreListBox::kRowHeight + CScoreListBox::kRowHeight / 2)); },
            nChoose);
    }
    // The x of the object of the definition in each key frame, -1 where the
    // frame has none.
    std::vector<int> PlacesOf(CShapeParent* pParent) const
    {
        std::vector<int> places;
        for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k) {
            const ShapeByFrame* pShape = Frame(k)->FindShapeByParent(pParent);
            places.push_back(pShape ? static_cast<int>(pShape->GetX()) : -1);
        }
        return places;
    }
    std::vector<int> UndoCounts() const
    {
        std::vector<int> counts;
        for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k)
            counts.push_back(Frame(k)->GetUndoCount());
        return counts;
    }
    // Objects a, b, ... in every key frame at x 10, 20, 30..., each key
    // frame with an earlier version in its history; the timeline open.
    std::vector<qxtest::TestParent*> OpenObjectsInEveryFrame(const char* name, int nKeyFrames, int nObjects)
    {
        OpenMovie(name, nKeyFrames);
        std::vector<int> frames;
        for (int k = 0; k < nKeyFrames; ++k)
            frames.push_back(k);
        const auto parents = AddObjects(std::vector<std::vector<int>>(static_cast<size_t>(nObjects), frames));
        for (int k = 0; k < nKeyFrames; ++k) {
            Frame(k)->NewModFrame(0, "Earlier", 0);
            for (qxtest::TestParent* pParent : parents)
                Frame(k)->FindShapeByParent(pParent)->SetXTranslate(10.0f * static_cast<float>(k + 1));
        }
        EXPECT_TRUE(ChooseMenu(kScoreTimeline));
        Idle();
        return parents;
    }
    std::string MarksOfRow(int i) const
    {
        const auto& rows = Score()->GetRows();
        return std::string(rows[static_cast<size_t>(i)].marks.begin(), rows[static_cast<size_t>(i)].marks.end());
    }
};

TEST_F(TimelineWindowTest, OpensFromTheMenuAndClosesByKeyAndCloseBox)
{
    OpenMovie("qx_score_open", 3);
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_NE(nullptr, Score());
    EXPECT_TRUE(m_pFrame->m_bScoreDlgOpen);
    EXPECT_TRUE(Score()->IsWindowVisible());
    // The title bar is made with it and stays hidden.
    ASSERT_NE(nullptr, m_pFrame->m_pScoreTitle);
    EXPECT_FALSE(m_pFrame->m_pScoreTitle->IsWindowVisible());
    Idle();
    EXPECT_TRUE(MenuEntry(kScoreTimeline)->isChecked());
    // Each of the four tabs shows its own picture.
    auto* pTabs = Score()->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(nullptr, pTabs);
    ASSERT_EQ(4, pTabs->count());
    std::vector<QImage> pictures;
    for (int i = 0; i < pTabs->count(); ++i) {
        ASSERT_FALSE(pTabs->tabIcon(i).isNull()) << i;
        pictures.push_back(pTabs->tabIcon(i).pixmap(16, 16).toImage());
        for (int j = 0; j < i; ++j)
            EXPECT_NE(pictures[static_cast<size_t>(j)], pictures.back()) << j << " " << i;
    }
    for (int i = 0; i < pTabs->count(); ++i)
        EXPECT_EQ(pTabs->tabText(i), pTabs->tabToolTip(i)) << i;
    // The window opens wide enough to show every tab whole.
    EXPECT_LE(pTabs->tabRect(pTabs->count() - 1).right(), pTabs->width());
    // Its collapse button and the title bar's button show the title-bar
    // pictures and say what they do; they swap the window and its title bar.
    EXPECT_EQ(0, Score()->GetCollapseButton().GetCellOffset());
    EXPECT_EQ(CString("Collapse to Title Bar"), Score()->GetCollapseButton().GetTip());
    auto* pTitle = dynamic_cast<CScoreTitleDlg*>(m_pFrame->m_pScoreTitle);
    ASSERT_NE(nullptr, pTitle);
    EXPECT_EQ(9, pTitle->GetRestoreButton().GetCellOffset());
    EXPECT_EQ(CString("Expand to Full Size"), pTitle->GetRestoreButton().GetTip());
    Score()->GetCollapseButton().SendMessage(BM_CLICK);
    PumpEvents();
    EXPECT_FALSE(Score()->IsWindowVisible());
    EXPECT_TRUE(pTitle->IsWindowVisible());
    pTitle->GetRestoreButton().SendMessage(BM_CLICK);
    PumpEvents();
    EXPECT_TRUE(Score()->IsWindowVisible());
    EXPECT_FALSE(pTitle->IsWindowVisible());
    // One rectangle in each of the three key frames, selected in the first.
    ASSERT_EQ(1u, Score()->GetRows().size());
    EXPECT_EQ("#oo", MarksOfRow(0));
    EXPECT_EQ(std::vector<std::string>{"R                #oo"}, RowTexts());

    // Shift+F3 closes it, title bar and all.
    PressKey(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(nullptr, m_pFrame->m_pScoreDlg);
    EXPECT_EQ(nullptr, m_pFrame->m_pScoreTitle);
    EXPECT_FALSE(m_pFrame->m_bScoreDlgOpen);
    Idle();
    EXPECT_FALSE(MenuEntry(kScoreTimeline)->isChecked());

    // The close box asks the main window once, however often it is pressed.
    PressKey(Qt::Key_F3, Qt::ShiftModifier);
    ASSERT_NE(nullptr, Score());
    Score()->SendMessage(WM_CLOSE, 0, 0);
    Score()->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents();
    EXPECT_EQ(nullptr, m_pFrame->m_pScoreDlg);
    EXPECT_FALSE(m_pFrame->m_bScoreDlgOpen);
}

// Every button of the four pages shows a picture of the main window's
// button strip, none a blank cell.
TEST_F(TimelineWindowTest, ThePagesButtonsShowPictures)
{
    OpenMovie("qx_score_buttons", 2);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_NE(nullptr, Score());
    const CBitmap& strip = m_pFrame->m_bmpShared3;
    ASSERT_TRUE(strip.IsLoaded());
    const struct
    {
        UINT nPage, nButton;
    } buttons[] = {
        {CScoreDlg::kSelectionPage, CSelectionScorePage::IDC_CLONE},
        {CScoreDlg::kSelectionPage, CSelectionScorePage::IDC_SHIFT},
        {CScoreDlg::kSelectionPage, CSelectionScorePage::IDC_LENGTH},
        {CScoreDlg::kSelectionPage, CSelectionScorePage::IDC_EDIT},
        {CScoreDlg::kSelectionPage, CScorePage::IDC_HELP},
        {CScoreDlg::kEffectsPage, CEffectsScorePage::IDC_ADD},
        {CScoreDlg::kEffectsPage, CEffectsScorePage::IDC_LENGTH},
        {CScoreDlg::kEffectsPage, CEffectsScorePage::IDC_EDIT},
        {CScoreDlg::kActionsPage, CActionSoundPage::IDC_ADD},
        {CScoreDlg::kActionsPage, CActionSoundPage::IDC_EDIT},
        {CScoreDlg::kStoryBoardPage, CStoryBoardPage::IDC_SIZE},
    };
    for (const auto& b : buttons) {
        CScorePage* pPage = Score()->GetScorePage(b.nPage);
        ASSERT_NE(nullptr, pPage) << b.nPage;
        auto* pButton = dynamic_cast<CBmpButton*>(pPage->GetDlgItem(static_cast<int>(b.nButton)));
        ASSERT_NE(nullptr, pButton) << b.nButton;
        const int x0 = pButton->GetCellOffset();
        ASSERT_GE(x0, 0) << b.nButton;
        const COLORREF crBackground = strip.GetPixel(0, 0);
        bool bPicture = false;
        for (int y = 0; y < strip.GetHeight() && !bPicture; ++y)
            for (int x = x0; x < x0 + 16 && x < strip.GetWidth(); ++x)
                bPicture = bPicture || strip.GetPixel(x, y) != crBackground;
        EXPECT_TRUE(bPicture) << b.nPage << " " << b.nButton;
    }
}

// Moved and closed, the window opens again where it stood, on the page it
// showed.
TEST_F(TimelineWindowTest, OpensAgainWhereItWasClosed)
{
    OpenMovie("qx_score_place", 2);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_NE(nullptr, Score());
    Score()->SetWindowPos(nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Score()->ShowTab(2);
    PumpEvents();
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_EQ(nullptr, Score());
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_NE(nullptr, Score());
    CRect rc;
    Score()->GetWindowRect(&rc);
    EXPECT_EQ(CPoint(123, 77), rc.TopLeft());
    EXPECT_EQ(CScoreDlg::kActionsPage, Score()->GetActivePageId());
}

// A mask's row and the rows of the objects its depth reaches below it carry
// their marks between name and frames; the other rows do not.
TEST_F(TimelineWindowTest, RowsShowTheMaskAndTheObjectsItCovers)
{
    OpenMovie("qx_score_mask", 1);
    Rect(0)->GetParentShape()->SetLevel(0);
    qxtest::TestParent* pMask = nullptr;
    int level = 1;
    for (const char* name : {"a", "b", "c", "mask"}) {
        auto* pParent = new qxtest::TestParent(name, level++);
        m_pDoc->GetCurrentMovie()->AddShapeParent(pParent);
        ASSERT_TRUE(Frame(0)->AddShape(new qxtest::TestShape(pParent)));
        pMask = pParent;
    }
    pMask->SetIsMask(1);
    pMask->SetMaskDepth(2);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    const auto row = [](std::string name, char layer) { return name.append(16 - name.size(), ' ') + layer + "o"; };
    EXPECT_EQ((std::vector<std::string>{row("mask", 'M'), row("c", 'm'), row("b", 'm'), row("a", ' '), row("R", ' ')}),
              RowTexts());
}

// Between name and cells a row shows its object's kind from the strip of
// kinds, and a mask or a masked object its second picture; an object of no
// known kind shows nothing there. The effects page shows the same.
TEST_F(TimelineWindowTest, RowsShowTheKindAndMaskPictures)
{
    OpenMovie("qx_score_kinds", 1);
    Rect(0)->GetParentShape()->SetLevel(0);
    std::vector<qxtest::TestParent*> parents;
    for (const char* name : {"button", "video", "text", "window", "mask"}) {
        parents.push_back(new qxtest::TestParent(name, static_cast<int>(parents.size()) + 1));
        m_pDoc->GetCurrentMovie()->AddShapeParent(parents.back());
        ASSERT_TRUE(Frame(0)->AddShape(new qxtest::TestShape(parents.back())));
    }
    parents[0]->m_bButton = 1;
    parents[1]->m_bVideo = 1;
    parents[2]->m_bText = 1;
    parents[3]->m_bWindow = 1;
    parents[4]->SetIsMask(1);
    parents[4]->SetMaskDepth(1);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    CDibSection strip;
    int nDepth = 0;
    ASSERT_TRUE(QxLoadBitmapResource(kScoreKindIcons, strip, nDepth));
    ASSERT_EQ(340, strip.GetWidth());
    // The 10 x 11 picture at (x, y) of the painted list: the strip's cell at
    // sx, or -1 for plain white.
    const auto shows = [&](const CDibSection& painted, int x, int y, int sx) {
        for (int dy = 0; dy < 11; ++dy)
            for (int dx = 0; dx < 10; ++dx) {
                const DWORD got = painted.GetBits()[(y + dy) * painted.GetWidth() + x + dx] & 0xFFFFFF;
                const DWORD want = sx < 0 ? 0xFFFFFF : strip.GetBits()[dy * strip.GetWidth() + sx + dx] & 0xFFFFFF;
                if (got != want)
                    return false;
            }
        return true;
    };
    struct Case
    {
        const char* name;
        int nKind, nLayer;
    } cases[] = {{"mask", -1, 80}, {"window", 320, 70}, {"text", 10, -1},
                 {"video", 50, -1}, {"button", 0, -1}, {"R", 20, -1}};
    CDibSection painted;
    ASSERT_TRUE(QxPaintWindowInto(List(), painted));
    const int x = List()->GetFrameOrigin() - 31;
    for (const Case& c : cases) {
        const int top = RowOf(c.name) * CScoreListBox::kRowHeight + 4;
        ASSERT_GE(RowOf(c.name), 0) << c.name;
        EXPECT_TRUE(shows(painted, x, top, c.nKind)) << c.name;
        EXPECT_TRUE(shows(painted, x + 15, top, c.nLayer)) << c.name;
    }
    // The effects page: its rows are those of the objects, in their order.
    Score()->ShowTab(1);
    auto* pEffectsPage = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
    ASSERT_NE(nullptr, pEffectsPage);
    CDibSection effects;
    ASSERT_TRUE(QxPaintWindowInto(pEffectsPage->GetEffectsList(), effects));
    const int ex = pEffectsPage->GetEffectsList()->GetFrameOrigin() - 31;
    EXPECT_TRUE(shows(effects, ex, RowOf("button") * CScoreListBox::kRowHeight + 4, 0));
    EXPECT_TRUE(shows(effects, ex + 15, RowOf("window") * CScoreListBox::kRowHeight + 4, 70));
}

TEST_F(TimelineWindowTest, IsRefusedWhilePlayingOrInBonesMode)
{
    OpenMovie("qx_score_refused", 2);
    for (BOOL CMainFrame::*pFlag : {&CMainFrame::m_bBonesMode, &CMainFrame::m_bPlaying}) {
        m_pFrame->*pFlag = 1;
        Idle();
        EXPECT_FALSE(MenuEntry(kScoreTimeline)->isEnabled());
        PressKey(Qt::Key_F3, Qt::ShiftModifier);
        m_pFrame->OpenTimeline();
        EXPECT_EQ(nullptr, m_pFrame->m_pScoreDlg);
        EXPECT_FALSE(m_pFrame->m_bScoreDlgOpen);
        m_pFrame->*pFlag = 0;
    }
}

TEST_F(TimelineWindowTest, ScoreFollowsTheKeyFramesAtIdle)
{
    OpenMovie("qx_score_follow", 2);
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_EQ("#o", MarksOfRow(0));
    m_pFrame->InsertKeyFrames(0, 2);
    Idle();
    // The copies stand behind the first key frame; the selection stays.
    EXPECT_EQ(4, Score()->GetColumnCount());
    EXPECT_EQ("#ooo", MarksOfRow(0));
}

TEST_F(TimelineWindowTest, InsertKeyFramesAddsARunOfCopiesAndEndsTheHistories)
{
    OpenMovie("qx_insert_frames", 5);
    SelectRectangle();
    // Some history to lose: a move of the rectangle in the first key frame.
    ASSERT_TRUE(ChooseMenu(33002)); // Center
    ASSERT_TRUE(Frame(0)->CanUndo());
    const std::string before = SavedBytes();

    m_pFrame->InsertKeyFrames(0, 0);
    EXPECT_EQ(5, m_pDoc->GetKeyFrameCount());
    EXPECT_TRUE(Frame(0)->CanUndo());
    EXPECT_EQ(before, SavedBytes());

    m_pFrame->InsertKeyFrames(0, 3);
    ASSERT_EQ(8, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(8, m_pDoc->GetScene(0)->GetFrameCount());
    EXPECT_EQ(8, m_pFrame->NavFrameCount());
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Frame(i)->CanUndo()) << i;
    // Frames 1 to 3 hold the centred rectangle of frame 0; frame 4 is the old frame 1.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Box(0), Box(i)) << i;
    EXPECT_NE(Box(0), Box(4));
    EXPECT_TRUE(Rect(0)->IsSelected());
    EXPECT_TRUE(m_pFrame->m_bObjectsSelected);
    EXPECT_EQ(0, m_pFrame->m_nFrameUndoKind);
}

TEST_F(TimelineWindowTest, AppendCopyOfLastFrameGrowsOnlyTheCurrentScene)
{
    OpenMovie("qx_append_last", 5);
    m_pDoc->GetScene(0)->SetFrameCount(2);
    m_pDoc->AddScene(new CScene("Second"));
    m_pDoc->GetScene(1)->SetFrameCount(3);
    m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    const CRect lastOfFirst = Box(1);

    m_pFrame->AppendCopyOfLastFrame();
    ASSERT_EQ(6, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(3, m_pDoc->GetScene(0)->GetFrameCount());
    EXPECT_EQ(3, m_pDoc->GetScene(1)->GetFrameCount());
    EXPECT_EQ(lastOfFirst, Box(2));
}

TEST_F(TimelineWindowTest, AfterKeyFramesChangedCopiesTheSelectionIntoTheFollowingFrames)
{
    OpenMovie("qx_after_changed", 4);
    SelectRectangle();
    m_pFrame->AfterKeyFramesChanged(0, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1, Frame(i)->GetShapeCount()) << i;

    m_pFrame->AfterKeyFramesChanged(0, 2);
    EXPECT_EQ(1, Frame(0)->GetShapeCount());
    EXPECT_EQ(2, Frame(1)->GetShapeCount());
    EXPECT_EQ(2, Frame(2)->GetShapeCount());
    EXPECT_EQ(1, Frame(3)->GetShapeCount());
    // The copy in frame 1 is the first frame's rectangle (at a paste's
    // small offset), not the frame's own one further right.
    EXPECT_NEAR(Box(0).left, Box(1).left, 5);
    EXPECT_NEAR(Box(0).top, Box(1).top, 5);
    EXPECT_TRUE(Rect(0)->IsSelected());
}

// The objects go into the following key frames through the object
// clipboard, which takes a selected group whole but refuses an object
// picked inside a group: then nothing at all is pasted, not even what the
// clipboard held before.
TEST_F(TimelineWindowTest, AfterKeyFramesChangedTakesAWholeGroupButNotAnObjectInsideOne)
{
    OpenMovie("qx_after_changed_group", 3);
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(57634));   // Edit > Copy: the rectangle waits in the clipboard
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(0)->AddShape(pGroup));
    Frame(0)->UnselectShapes(FALSE);

    struct Case
    {
        const char* what;
        std::function<void()> select;
        int nShapesAfter;   // in key frame 1, which holds its own rectangle
        size_t nMessages;
    };
    const Case cases[] = {
        {"an object inside the group", [&] { pMembers[1]->Select(); }, 1, 1},
        {"the group", [&] { pGroup->Select(); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(0)->UnselectShapes(FALSE);
        c.select();
        m_pFrame->UpdateSelectionState();
        Messages().Clear();
        m_pFrame->AfterKeyFramesChanged(0, 1);
        EXPECT_EQ(c.nShapesAfter, Frame(1)->GetShapeCount());
        EXPECT_EQ(1, Frame(2)->GetShapeCount());
        ASSERT_EQ(c.nMessages, Messages().Count());
        if (c.nMessages) {
            EXPECT_STREQ("Not yet working for group items.", Messages().Last());
        }
    }
}

TEST_F(TimelineWindowTest, TopAndBottomTakeEffectAtTheNextStart)
{
    OpenMovie("qx_navbar_side", 1);
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const int nDock = m_pFrame->m_nNavBarDock;
    struct Case
    {
        UINT nID;
        int nPos;
    };
    for (const Case c : {Case{33015, 0x2800}, Case{33016, 0x8200}}) {
        Messages().Clear();
        m_pFrame->SendMessage(WM_COMMAND, c.nID, 0);
        EXPECT_EQ(c.nPos, pApp->nNavToolBarPos) << c.nID;
        ASSERT_EQ(1u, Messages().Count()) << c.nID;
        EXPECT_STREQ("Change will take effect next time Mervolanth is opened.", Messages().Last());
        EXPECT_EQ(nDock, m_pFrame->m_nNavBarDock) << c.nID;
    }
}

// The window opens large enough to show every row's cells; the page and
// its list, ruler and scroll bar follow when it is resized or maximised.
TEST_F(TimelineWindowTest, OpensShowingEveryRowAndItsListsFollowTheWindowsSize)
{
    OpenMovie("qx_score_size", 3);
    AddObjects({{0}, {0, 1}, {1, 2}, {2}, {0, 2}, {1}});
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    ASSERT_EQ(7u, Score()->GetRows().size());
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6}), PaintRows());
    // Every mark of every row: twelve in all (the rectangle's three).
    EXPECT_EQ(12u, List()->GetCellAreas().size());

    CScorePage* pPage = Score()->GetScorePage();
    CRect rcClient;
    Score()->GetClientRect(&rcClient);
    const CSize list = SizeOf(List()), header = SizeOf(&pPage->GetHeader());
    // The other pages' lists and the story board follow as well.
    auto* pEffects = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
    auto* pActions = dynamic_cast<CActionSoundPage*>(Score()->GetScorePage(CScoreDlg::kActionsPage));
    auto* pBoard = dynamic_cast<CStoryBoardPage*>(Score()->GetScorePage(CScoreDlg::kStoryBoardPage));
    ASSERT_TRUE(pEffects && pActions && pBoard);
    const CSize effects = SizeOf(pEffects->GetEffectsList()), actions = SizeOf(pActions->GetActionList());
    const CSize board = SizeOf(&pBoard->GetBoard());
    CRect rcBar;
    pPage->GetScrollBar().GetWindowRect(&rcBar);
    Score()->GetWidget()->resize(rcClient.Width() + 120, rcClient.Height() + 80);
    PumpEvents();
    EXPECT_EQ(CSize(list.cx + 120, list.cy + 80), SizeOf(List()));
    EXPECT_EQ(CSize(effects.cx + 120, effects.cy + 80), SizeOf(pEffects->GetEffectsList()));
    EXPECT_EQ(CSize(actions.cx + 120, actions.cy + 80), SizeOf(pActions->GetActionList()));
    EXPECT_EQ(CSize(board.cx + 120, board.cy + 80), SizeOf(&pBoard->GetBoard()));
    EXPECT_EQ(CSize(header.cx + 120, header.cy), SizeOf(&pPage->GetHeader()));
    CRect rcBarNow;
    pPage->GetScrollBar().GetWindowRect(&rcBarNow);
    EXPECT_EQ(rcBar.top + 80, rcBarNow.top);
    EXPECT_EQ(rcBar.Width() + 120, rcBarNow.Width());

    // Maximised, the list keeps its margins to the window's edges.
    Score()->GetClientRect(&rcClient);
    const CSize margins(rcClient.Width() - SizeOf(List()).cx, rcClient.Height() - SizeOf(List()).cy);
    Score()->ShowWindow(SW_MAXIMIZE);
    PumpEvents();
    CRect rcMax;
    Score()->GetClientRect(&rcMax);
    ASSERT_NE(rcMax.Size(), rcClient.Size());
    EXPECT_EQ(margins, CSize(rcMax.Width() - SizeOf(List()).cx, rcMax.Height() - SizeOf(List()).cy));
}

// Another scene made current shows its own objects and key frames at once.
TEST_F(TimelineWindowTest, SwitchingSceneShowsTheNewScenesRows)
{
    OpenMovie("qx_score_scenes", 4);
    AddObjects({{0, 1}, {2, 3}});
    m_pDoc->GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(2);
    m_pDoc->AddScene(pSecond);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    EXPECT_EQ((std::vector<std::string>{"a", "R"}),
              (std::vector<std::string>{static_cast<const char*>(Score()->GetRows()[0].strName),
                                        static_cast<const char*>(Score()->GetRows()[1].strName)}));

    // Change Scene, picking the second.
    CDialog::SetModalDriver([](CDialog& d) {
        dynamic_cast<CListBox*>(d.GetDlgItem(CScenePick::IDC_SCENES))->SetCurSel(1);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    m_pFrame->SendMessage(WM_COMMAND, 33207, 0);
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(1, m_pDoc->GetCurrentScene());
    Idle();
    ASSERT_EQ(2, Score()->GetColumnCount());
    ASSERT_EQ(2u, Score()->GetRows().size());
    EXPECT_EQ(CString("b"), Score()->GetRows()[0].strName);
    EXPECT_EQ("oo", MarksOfRow(0));
    EXPECT_EQ(CString("R"), Score()->GetRows()[1].strName);
    EXPECT_EQ((std::set<int>{0, 1}), PaintRows());
}

// A mark selects its object in its key frame and makes that key frame
// current; Shift adds to the selection; a name goes to the first key
// frame that holds the object.
TEST_F(TimelineWindowTest, ClicksOnTheRowsSelectObjectsAndGoToTheirFrames)
{
    OpenMovie("qx_score_click", 3);
    AddObjects({{0, 1, 2}, {1, 2}});
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    const auto selectedIn = [&](int frame) {
        std::vector<std::string> names;
        for (int s = 0; s < Frame(frame)->GetShapeCount(); ++s)
            if (Frame(frame)->GetShape(s)->IsSelected()) {
                CString name;
                Frame(frame)->GetShape(s)->GetParentShape()->GetName(name);
                names.emplace_back(static_cast<const char*>(name));
            }
        return names;
    };
    const int nUndos = Frame(2)->GetUndoCount();
    PressCell("b", 2);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(std::vector<std::string>{"b"}, selectedIn(2));
    EXPECT_EQ(".o#", MarksOfRow(RowOf("b")));
    // The selection is no step of the key frame's history.
    EXPECT_EQ(nUndos, Frame(2)->GetUndoCount());

    PressCell("R", 2, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<std::string>{"R", "b"}), selectedIn(2));
    EXPECT_EQ('#', MarksOfRow(RowOf("R"))[2]);
    EXPECT_EQ('#', MarksOfRow(RowOf("b"))[2]);

    // A plain click elsewhere replaces the selection, in the other frames too.
    PressCell("a", 0);
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(std::vector<std::string>{"a"}, selectedIn(0));
    EXPECT_TRUE(selectedIn(2).empty());

    // The name of b, whose first key frame is the second.
    PaintRows();
    PressList(CPoint(20, RowOf("b") * CScoreListBox::kRowHeight + CScoreListBox::kRowHeight / 2));
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(std::vector<std::string>{"b"}, selectedIn(1));
}

// Two objects on one stacking level both get rows, the later one first.
TEST_F(TimelineWindowTest, ObjectsSharingAStackingLevelBothGetRows)
{
    OpenMovie("qx_score_level", 2);
    const auto parents = AddObjects({{0}, {1}});
    parents[1]->SetLevel(parents[0]->GetLevel());
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_EQ(3u, Score()->GetRows().size());
    EXPECT_EQ(CString("b"), Score()->GetRows()[0].strName);
    EXPECT_EQ(".o", MarksOfRow(0));
    EXPECT_EQ(CString("a"), Score()->GetRows()[1].strName);
    EXPECT_EQ("o.", MarksOfRow(1));
}

// The object page's buttons: "length" offers the commands that lengthen the
// movie and runs the one chosen; "clone" copies the selection to the next
// key frame; "edit" opens the List of Key Frames.
TEST_F(TimelineWindowTest, ThePagesButtonsLengthenTheMovieCopyToTheNextFrameAndListTheKeyFrames)
{
    OpenMovie("qx_score_buttons", 2);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    CScorePage* pPage = Score()->GetScorePage();
    const auto click = [&](UINT nID) {
        pPage->GetDlgItem(nID)->SendMessage(BM_CLICK);
        PumpEvents();
    };

    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(1628, "3");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { click(CSelectionScorePage::IDC_LENGTH); }, 33158);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ((std::vector<UINT>{33158, 33157}), offered.Ids());
    EXPECT_TRUE(offered.bChosen);
    EXPECT_EQ(5, m_pDoc->GetKeyFrameCount());
    Idle();
    EXPECT_EQ(5, Score()->GetColumnCount());

    // The second key frame's rectangle, copied into the blank frame after it.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    SelectRectangle();
    ASSERT_EQ(0, Frame(2)->GetShapeCount());
    click(CSelectionScorePage::IDC_CLONE);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(1, Frame(2)->GetShapeCount());

    ASSERT_FALSE(m_pFrame->m_bFramesDlgOpen);
    click(CSelectionScorePage::IDC_EDIT);
    EXPECT_TRUE(m_pFrame->m_bFramesDlgOpen);
}

constexpr UINT kEditUndo = 57643, kEditRedo = 57644;

// Shift Right from the row menu, of an object that lasts to the last key
// frame: a key frame is added at the end and each state moves one key frame
// later. One Undo takes the frame and the move back to the saved bytes, and
// every key frame keeps its earlier history.
TEST_F(TimelineWindowTest, ShiftRightAddsAFrameAndOneUndoGivesBackTheBytes)
{
    CShapeParent* pA = OpenObjectsInEveryFrame("qx_score_shift_right", 3, 1)[0];
    PressCell("a", 0);
    const std::string before = SavedBytes();
    const std::vector<int> mods = UndoCounts();
    m_pDoc->SetModifiedFlag(FALSE);

    const qxtest::OfferedPopup offered = RowMenu("a", CSelectionScorePage::kShiftRight);
    ASSERT_TRUE(offered.bChosen);
    EXPECT_EQ((std::vector<int>{-1, 10, 20, 30}), PlacesOf(pA));
    EXPECT_EQ(4, m_pDoc->GetKeyFrameCount());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The rectangle of the last key frame is in the added one too.
    EXPECT_EQ(2, Frame(3)->GetShapeCount());
    Idle();
    EXPECT_EQ(4, Score()->GetColumnCount());
    // The selected state moved with the rest.
    EXPECT_EQ(".#oo", MarksOfRow(RowOf("a")));

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(3, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(before, SavedBytes());
    EXPECT_EQ(mods, UndoCounts());
    // The earlier versions are still there to undo.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Frame(k)->CanUndo()) << k;
}

// With several scenes Shift Right stays in the current scene: an object
// that lasts to the scene's end gets a blank key frame after it, counted
// in the scene; the next scene is left alone, and Undo takes it all back.
TEST_F(TimelineWindowTest, ShiftRightStaysInTheCurrentScene)
{
    OpenMovie("qx_score_shift_scenes", 5);
    CShapeParent* pA = AddObjects({{0, 1, 2}})[0];
    for (int k = 0; k < 3; ++k)
        Frame(k)->FindShapeByParent(pA)->SetXTranslate(10.0f * static_cast<float>(k + 1));
    m_pDoc->GetScene(0)->SetFrameCount(3);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(2);
    m_pDoc->AddScene(pSecond);
    m_pFrame->SetNavScrollRange(1, 3, FALSE);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    PressCell("a", 2);
    const std::string before = SavedBytes();

    ASSERT_TRUE(RowMenu("a", CSelectionScorePage::kShiftRight).bChosen);
    EXPECT_EQ(6, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(4, m_pDoc->GetScene(0)->GetFrameCount());
    EXPECT_EQ(2, m_pDoc->GetScene(1)->GetFrameCount());
    EXPECT_EQ((std::vector<int>{-1, 10, 20, 30, -1, -1}), PlacesOf(pA));
    // The added key frame is blank but for the object carried into it.
    EXPECT_EQ(1, Frame(3)->GetShapeCount());

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(5, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(3, m_pDoc->GetScene(0)->GetFrameCount());
    EXPECT_EQ(before, SavedBytes());
}

// Shift Left and Delete in All Frames... from the row menu, each one
// undoable step across the key frames; Delete asks first and No changes
// nothing. Shift Right of an object that ends before the last key frame
// adds none.
TEST_F(TimelineWindowTest, ShiftLeftAndDeleteInAllFramesAreOneUndoableStep)
{
    struct Case
    {
        const char* name;         // of the case's object
        int nPresent;             // the object only in key frames 0 .. nPresent - 1
        UINT nCommand;
        int nAnswer;              // to the question, 0 for none
        std::vector<int> places;  // afterwards
    };
    const Case cases[] = {
        {"a", 3, CSelectionScorePage::kShiftLeft, 0, {20, 30, -1}},
        {"b", 3, CSelectionScorePage::kDeleteInAllFrames, IDYES, {-1, -1, -1}},
        {"c", 3, CSelectionScorePage::kDeleteInAllFrames, IDNO, {10, 20, 30}},
        {"d", 2, CSelectionScorePage::kShiftRight, 0, {-1, 10, 20}},
    };
    const auto parents = OpenObjectsInEveryFrame("qx_score_steps", 3, 4);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        CShapeParent* pObject = parents[i];
        for (int k = c.nPresent; k < 3; ++k)
            delete Frame(k)->ReplaceShapeOfParent(pObject, nullptr);
        Score()->RebuildRows();
        PressCell(c.name, 1);
        const std::string before = SavedBytes();
        const std::vector<int> mods = UndoCounts();
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        if (c.nAnswer)
            Messages().QueueAnswer(c.nAnswer);
        EXPECT_TRUE(RowMenu(c.name, c.nCommand).bChosen);
        EXPECT_EQ(c.places, PlacesOf(pObject));
        EXPECT_EQ(3, m_pDoc->GetKeyFrameCount());
        EXPECT_EQ(c.nAnswer ? 1u : 0u, Messages().Count());
        if (c.nAnswer == IDNO) {
            EXPECT_FALSE(m_pDoc->IsModified());
            EXPECT_EQ(before, SavedBytes());
            continue;
        }
        EXPECT_TRUE(m_pDoc->IsModified());
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(before, SavedBytes());
        EXPECT_EQ(mods, UndoCounts());
        // Redo does the step again, and Undo takes it back once more.
        ASSERT_TRUE(ChooseMenu(kEditRedo));
        EXPECT_EQ(c.places, PlacesOf(pObject));
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(before, SavedBytes());
    }
}

// The row menu opens on the right button only while a row is selected; it
// offers Add to Symbol Library... only at the Advanced and Bones levels,
// checks the scope in force and enables Rename... for one row.
TEST_F(TimelineWindowTest, TheRowMenuFollowsTheSelectedRowsAndTheSkillLevel)
{
    OpenMovie("qx_score_row_menu", 2);
    AddObjects({{0, 1}});
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    EXPECT_FALSE(RowMenu("a", 0).bShown);

    PressCell("a", 0);
    const int nLevel = QxApp().nSkillLevel;
    struct Case
    {
        int nLevel;
        bool bLibrary;
    };
    for (const Case& c : {Case{QX_SKILL_BASIC, false}, Case{QX_SKILL_ADVANCED, true}, Case{QX_SKILL_BONES, true}}) {
        QxApp().nSkillLevel = c.nLevel;
        const qxtest::OfferedPopup offered = RowMenu("a", 0);
        ASSERT_TRUE(offered.bShown);
        std::vector<UINT> expected = {0, 33101, 33159, 33060, 33061, 33240, 33199, 33198};
        if (c.bLibrary)
            expected.push_back(33206);
        EXPECT_EQ(expected, offered.Ids()) << c.nLevel;
        EXPECT_EQ((std::vector<UINT>{554, 557, 558, 559}), [&] {
            std::vector<UINT> ids;
            for (const auto& e : offered.subEntries)
                ids.push_back(e.first);
            return ids;
        }());
        // Rename... with one row selected.
        EXPECT_TRUE(offered.enabled[1]);
    }
    QxApp().nSkillLevel = nLevel;

    // The menu key opens it near the list's top left corner.
    const qxtest::OfferedPopup byKey = qxtest::ChooseInPopup(
        [&] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
            QCoreApplication::sendEvent(List()->GetWidget(), &key);
        },
        0);
    ASSERT_TRUE(byKey.bShown);
    EXPECT_EQ(List()->GetWidget()->mapToGlobal(QPoint(5, 5)), byKey.at);

    // The page's shift button offers the two shifts.
    CScorePage* pPage = Score()->GetScorePage();
    const qxtest::OfferedPopup shift = qxtest::ChooseInPopup(
        [&] { pPage->GetDlgItem(CSelectionScorePage::IDC_SHIFT)->SendMessage(BM_CLICK); }, 0);
    EXPECT_EQ((std::vector<UINT>{33060, 33061}), shift.Ids());

    // Two rows selected: Rename... is disabled.
    PressCell("R", 0, Qt::ShiftModifier);
    const qxtest::OfferedPopup two = RowMenu("a", 0);
    ASSERT_TRUE(two.bShown);
    EXPECT_FALSE(two.enabled[1]);
}

// Move Up and Move Down step the selected object's depth through the main
// window; the top row goes no higher.
TEST_F(TimelineWindowTest, MoveUpStopsAtTheTopRowAndMoveDownSendsBackward)
{
    OpenMovie("qx_score_depth", 1);
    const auto parents = AddObjects({{0}, {0}});
    // b has the top row but lies at the bottom of the key frame.
    ShapeByFrame* pB = Frame(0)->FindShapeByParent(parents[1]);
    ASSERT_TRUE(Frame(0)->RemoveShape(pB));
    ASSERT_TRUE(Frame(0)->InsertShape(pB, 0));
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    ASSERT_EQ(0, RowOf("b"));
    const auto depthOf = [&](CShapeParent* pParent) {
        return Frame(0)->IndexOfShape(Frame(0)->FindShapeByParent(pParent));
    };
    PressCell("b", 0);
    EXPECT_TRUE(RowMenu("b", CSelectionScorePage::kMoveUp).bChosen);
    EXPECT_EQ(0, depthOf(parents[1]));
    PressCell("a", 0);
    const int nA = depthOf(parents[0]);
    EXPECT_TRUE(RowMenu("a", CSelectionScorePage::kMoveDown).bChosen);
    EXPECT_EQ(nA - 1, depthOf(parents[0]));
}

// Rename... from the row menu: a refused name and the clip's own name change
// nothing (the document stays unmodified); a free name renames the clip.
TEST_F(TimelineWindowTest, RenameFromTheRowsChangesOnlyWhatTheDialogAccepted)
{
    OpenMovie("qx_score_rename", 1);
    const auto addClip = [&](const char* name) {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(m_pDoc);
        m_pDoc->AddShapeParent(pClip);
        pClip->GetClipMovie()->AddKeyFrame(new CKeyFrame);
        auto* pInstance = new CSpriteByFrame(pClip);
        pInstance->SetXTranslate(300.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pInstance));
        return pClip;
    };
    CShapeSprite* pClip = addClip("mc1");
    addClip("mc2");
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    PressCell("mc1", 0);
    struct Case
    {
        const char* typed;
        const char* name;   // afterwards
        bool bModified;
    };
    const Case cases[] = {{"mc2", "mc1", false}, {"no good", "mc1", false}, {"mc1", "mc1", false},
                          {"hero", "hero", true}};
    for (const Case& c : cases) {
        m_pDoc->SetModifiedFlag(FALSE);
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CRenameShapeDlg::IDC_NAME, c.typed);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_TRUE(RowMenu("mc1", CSelectionScorePage::kRenameObject).bChosen) << c.typed;
        CDialog::SetModalDriver(nullptr);
        CString name;
        pClip->GetName(name);
        EXPECT_EQ(CString(c.name), name) << c.typed;
        EXPECT_EQ(c.bModified, m_pDoc->IsModified() != 0) << c.typed;
    }
}

// A group's row opens by its box: its members get rows of their own, and
// closing it takes them away again. A member is not shifted on its own.
TEST_F(TimelineWindowTest, GroupRowsOpenAndCloseByTheirBox)
{
    OpenMovie("qx_score_groups", 2);
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(1)->AddShape(pGroup));
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    EXPECT_EQ(2u, Score()->GetRows().size());
    ASSERT_GE(RowOf("G1"), 0);
    EXPECT_TRUE(Score()->GetRows()[static_cast<size_t>(RowOf("G1"))].bGroup);
    const auto pressBox = [&](bool bOpen) {
        PaintRows();
        const auto& areas = bOpen ? List()->GetExpandAreas() : List()->GetCollapseAreas();
        ASSERT_EQ(1u, areas.size());
        PressList(areas.front().rect.CenterPoint());
    };
    pressBox(true);
    ASSERT_EQ(4u, Score()->GetRows().size());
    ASSERT_GE(RowOf("M1"), 0);
    EXPECT_EQ(".o", MarksOfRow(RowOf("M1")));
    EXPECT_EQ(1, Score()->GetRows()[static_cast<size_t>(RowOf("M2"))].nDepth);
    // The group stays open when the window is closed and opened again.
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    ASSERT_EQ(4u, Score()->GetRows().size());

    // A member selected from its row is not shifted: the author hears so
    // once, and nothing changes.
    PressCell("M1", 1);
    ASSERT_EQ('#', MarksOfRow(RowOf("M1"))[1]);
    const std::string before = SavedBytes();
    Messages().Clear();
    EXPECT_TRUE(RowMenu("M1", CSelectionScorePage::kShiftRight).bChosen);
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(2, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(before, SavedBytes());

    // Delete in All Frames takes the member out of its group, as one step.
    Messages().QueueAnswer(IDYES);
    EXPECT_TRUE(RowMenu("M1", CSelectionScorePage::kDeleteInAllFrames).bChosen);
    // The step's own copy of the group, in the key frame's new version.
    const ShapeByFrame* pNow = Frame(1)->FindShapeByParent(pGroup->GetParentShape());
    ASSERT_NE(nullptr, pNow);
    ASSERT_EQ(1, pNow->GetMemberCount());
    EXPECT_EQ(pMembers[1]->GetParentShape(), pNow->GetMember(0)->GetParentShape());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(before, SavedBytes());
    Idle();
    ASSERT_GE(RowOf("M1"), 0);

    pressBox(false);
    EXPECT_EQ(2u, Score()->GetRows().size());
    EXPECT_EQ(-1, RowOf("M1"));
}

// On the effects page too a group's row opens and closes by its box, its
// members' rows indented; a name selects its object in the first key frame
// that holds it.
TEST_F(TimelineWindowTest, EffectsPageGroupBoxesAndNames)
{
    OpenMovie("qx_score_effect_groups", 2);
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(1)->AddShape(pGroup));
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    Score()->ShowTab(1);
    auto* pPage = dynamic_cast<CEffectsScorePage*>(Score()->GetScorePage(CScoreDlg::kEffectsPage));
    ASSERT_NE(nullptr, pPage);
    CEffectsListBox* pEffects = pPage->GetEffectsList();
    const auto rowOf = [&](const char* name) {
        const auto& rows = pEffects->GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].strName == name)
                return static_cast<int>(i);
        return -1;
    };
    const auto press = [&](CPoint at) {
        CDibSection pixels;
        ASSERT_TRUE(QxPaintWindowInto(pEffects, pixels));
        QWidget* pWidget = pEffects->GetWidget();
        const QPointF point(at.x, at.y);
        QMouseEvent down(QEvent::MouseButtonPress, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &up);
        PumpEvents();
    };
    const auto boxOf = [&](const char* name) {
        return CPoint(3 + 5, rowOf(name) * CScoreListBox::kRowHeight + 9);
    };
    ASSERT_EQ(2u, pEffects->GetRows().size());
    ASSERT_GE(rowOf("G1"), 0);
    EXPECT_TRUE(pEffects->GetRows()[static_cast<size_t>(rowOf("G1"))].bGroup);
    press(boxOf("G1"));
    ASSERT_EQ(4u, pEffects->GetRows().size());
    ASSERT_GE(rowOf("M2"), 0);
    EXPECT_EQ(1, pEffects->GetRows()[static_cast<size_t>(rowOf("M2"))].nDepth);
    EXPECT_TRUE(Score()->IsGroupOpen(pGroup->GetParentShape()));

    // The group's name: key frame 2, the first that holds it.
    ASSERT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    press(CPoint(40, rowOf("G1") * CScoreListBox::kRowHeight + 9));
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_TRUE(Frame(1)->FindShapeByParent(pGroup->GetParentShape())->IsSelected());

    press(boxOf("G1"));
    EXPECT_EQ(2u, pEffects->GetRows().size());
    EXPECT_EQ(-1, rowOf("M1"));
}

// The frame scroll bar reaches the last key frame of a long scene.
TEST_F(TimelineWindowTest, TheFrameScrollReachesTheEndOfALongScene)
{
    OpenMovie("qx_score_long", 2000);
    ASSERT_TRUE(ChooseMenu(kScoreTimeline));
    Idle();
    CScrollBar& bar = Score()->GetScorePage()->GetScrollBar();
    int nMin = 0, nMax = 0;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(1999, nMax);
    Score()->SetFirstVisibleFrame(1998);
    Score()->GetScorePage()->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                                         reinterpret_cast<LPARAM>(&bar));
    EXPECT_EQ(1999, Score()->GetFirstVisibleFrame());
    Score()->GetScorePage()->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                                         reinterpret_cast<LPARAM>(&bar));
    EXPECT_EQ(1999, Score()->GetFirstVisibleFrame());
}

} // namespace

}  // namespace timeline_window_test
