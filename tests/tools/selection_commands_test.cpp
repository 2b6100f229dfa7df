// The main window's commands on the selection as a whole, reached by their
// keys and menus: Shift+arrow moves (10 view pixels a press, one undo step a
// run), Objects > Last Selection, the Align commands, and the moves of the
// selected key frames that the key-frame lists post.
#include "tools/EditWindow.h"

#include "model/NSidedShape.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"

#include <gtest/gtest.h>

namespace selection_commands_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kLastSelection = 32991, kEditUndo = 57643, kSwapWithLeftFrame = 550, kSwapWithRightFrame = 551,
               kRectangleTool = 32775, kAlignLeft = 33071;

class SelectionCommandsTest : public qxtest::EditWindowTest
{
protected:
    // A second rectangle (its own definition), 30 x 20 at (x, y), in key frame i.
    ShapeByFrame* AddSecondRectangle(int i, float x, float y)
    {
        auto* pDef = new NSidedShape("S", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(Frame(i)->AddShape(pShape));
        return pShape;
    }
    bool IsCommandEnabled(UINT nID) { return QxIsCommandEnabled(m_pFrame, nID) != FALSE; }
};

TEST_F(SelectionCommandsTest, ShiftArrowsMoveTenViewPixelsAPressAsOneUndoStep)
{
    OpenMovie("keymove_zoom", 2);
    m_pFrame->m_fZoom = 2.0f;
    SelectRectangle();
    ASSERT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
    const CRect before = Box(0);
    const std::string records = SavedBytes();
    const int mods = Frame(0)->GetModCount();

    struct Press
    {
        int nKey;
        int dx, dy; // movie units after the press, from the start
    };
    // At zoom 2 each press moves 5 movie units.
    const Press presses[] = {{Qt::Key_Right, 5, 0}, {Qt::Key_Right, 10, 0}, {Qt::Key_Down, 10, 5}, {Qt::Key_Left, 5, 5},
                             {Qt::Key_Up, 5, 0}};
    for (const Press& p : presses) {
        PressKey(p.nKey, Qt::ShiftModifier);
        EXPECT_EQ(before.left + p.dx, Box(0).left) << p.nKey;
        EXPECT_EQ(before.top + p.dy, Box(0).top) << p.nKey;
    }
    EXPECT_EQ(CPoint(10, 0), m_pFrame->m_ptKeyMoveTotal);
    // The run is one step "Move" of this key frame; the other is untouched.
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Move"), Frame(0)->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(before.left + 100, Box(1).left);
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(records, SavedBytes());

    // Choosing a select tool ends the run: the next press starts a new one.
    ASSERT_TRUE(ChooseMenu(kSelectObjects));
    SelectRectangle();
    PressKey(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(before.left - 5, Box(0).left);
    EXPECT_EQ(CPoint(-10, 0), m_pFrame->m_ptKeyMoveTotal);
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(SelectionCommandsTest, ShiftArrowsDoNothingWithoutASelectionOrUnderADrawingTool)
{
    OpenMovie("keymove_refused", 1);
    const CRect before = Box(0);
    // Nothing selected.
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(before, Box(0));
    // A drawing tool is current.
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kRectangleTool));
    m_pFrame->UpdateSelectionState();
    ASSERT_TRUE(m_pFrame->m_bObjectsSelected);
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(before, Box(0));
}

TEST_F(SelectionCommandsTest, LastSelectionSelectsTheCarriedObjectsInTheNewKeyFrame)
{
    OpenMovie("last_selection", 2);
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const BOOL bRetain = pApp->bRetainSelection;
    pApp->bRetainSelection = 0;
    // Nothing carried yet: the command is off.
    EXPECT_FALSE(IsMenuEnabled(kLastSelection));

    SelectRectangle();
    ASSERT_TRUE(Rect(0)->IsSelected());
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 1, 1, 1, 0);
    // Without "retain selection" the new key frame starts unselected...
    EXPECT_FALSE(Rect(1)->IsSelected());
    EXPECT_FALSE(m_pFrame->m_bObjectsSelected);
    // ...and Ctrl+L brings the selection of the key frame left behind.
    PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Rect(1)->IsSelected());
    EXPECT_TRUE(m_pFrame->m_bObjectsSelected);

    // With objects selected it first unselects every key frame's objects:
    // only the current key frame's carried object ends up selected.
    Rect(0)->Select();
    ASSERT_TRUE(ChooseMenu(kLastSelection));
    EXPECT_FALSE(Rect(0)->IsSelected());
    EXPECT_TRUE(Rect(1)->IsSelected());
    pApp->bRetainSelection = bRetain;
}

TEST_F(SelectionCommandsTest, NothingIsCarriedInAllFramesScope)
{
    OpenMovie("last_selection_all", 2);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 1, 1, 1, 0);
    EXPECT_FALSE(m_pFrame->m_bCarrySelection);
    EXPECT_FALSE(IsMenuEnabled(kLastSelection));
}

TEST_F(SelectionCommandsTest, AlignNeedsTwoSelectedObjectsAndLinesThemUp)
{
    OpenMovie("align_left", 1);
    ShapeByFrame* pSecond = AddSecondRectangle(0, 200.0f, 120.0f);
    SelectRectangle();
    // One selected object: every Align entry is off.
    for (UINT nID = kAlignLeft; nID <= kAlignLeft + 5; ++nID)
        EXPECT_FALSE(IsMenuEnabled(nID)) << nID;
    CGlobalSelectShape(m_pFrame, pSecond).Execute();
    m_pFrame->UpdateSelectionState();
    EXPECT_TRUE(m_pFrame->HasTwoSelected());
    EXPECT_FALSE(m_pFrame->HasThreeSelected());
    for (UINT nID = kAlignLeft; nID <= kAlignLeft + 5; ++nID)
        EXPECT_TRUE(IsMenuEnabled(nID)) << nID;
    // Still on while bones are being made, off while a movie plays.
    m_pFrame->m_bBonesMode = 1;
    EXPECT_TRUE(IsCommandEnabled(kAlignLeft));
    m_pFrame->m_bBonesMode = 0;
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsCommandEnabled(kAlignLeft));
    m_pFrame->m_bPlaying = 0;

    const int mods = Frame(0)->GetModCount();
    const int leftmost = Box(0).left;
    PressKey(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    CRect first, second;
    Rect(0)->GetBounds(first, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pSecond = Frame(0)->GetShape(1);
    pSecond->GetBounds(second, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(leftmost, first.left); // the leftmost edge stays
    EXPECT_EQ(120, second.top);      // only across
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Align"), Frame(0)->GetCurrentMod()->m_strLabel);
}

TEST_F(SelectionCommandsTest, SwappingKeyFramesKeepsTheSameKeyFrameCurrent)
{
    OpenMovie("swap_frames", 3);
    CKeyFrame* pFirst = Frame(0);
    CKeyFrame* pMiddle = Frame(1);
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    pMiddle->Select();
    m_pDoc->SetModifiedFlag(FALSE);

    m_pFrame->SendMessage(WM_COMMAND, kSwapWithLeftFrame, 0);
    EXPECT_EQ(pMiddle, Frame(0));
    EXPECT_EQ(pFirst, Frame(1));
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_TRUE(m_pDoc->IsModified());
    // The selected key frame leads the scene now: no further move left.
    EXPECT_FALSE(IsCommandEnabled(kSwapWithLeftFrame));
    EXPECT_TRUE(IsCommandEnabled(kSwapWithRightFrame));

    m_pFrame->SendMessage(WM_COMMAND, kSwapWithRightFrame, 0);
    m_pFrame->SendMessage(WM_COMMAND, kSwapWithRightFrame, 0);
    EXPECT_EQ(pMiddle, Frame(2));
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_FALSE(IsCommandEnabled(kSwapWithRightFrame));
}

} // namespace

}  // namespace selection_commands_test
