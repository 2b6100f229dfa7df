// The undoable edits as the author runs them: scope This Frame records one
// single-frame step; scope All Frames asks once after the current key frame
// changed and ties the other frames' steps together with one change number,
// or (No) keeps the change in the current frame alone and returns to This
// Frame; drags and nudges record one step per key frame however many moves
// they make; a propagation skips a key frame whose selection has no width,
// goes on with the others and says which it skipped.
#include "tools/EditWindow.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalOps.h"

#include <gtest/gtest.h>

namespace edit_ops_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kRotateRight90 = 32814, kRotateLeft90 = 32813, kCenter = 33002, kEditUndo = 57643, kEditRedo = 57644;
const char* const kQuestion = "Are you sure you want to change other frames?";

class EditOpsTest : public qxtest::EditWindowTest
{
};

// What the key frame's newest step says: label, multi-frame mark, number.
struct Step
{
    CString label;
    BOOL bGlobal;
    int nNumber;
};

Step NewestStep(CKeyFrame* pFrame)
{
    CModifiedFrame* pMod = pFrame->GetCurrentMod();
    return {pMod->m_strLabel, pMod->m_bGlobal, pMod->m_nEditNumber};
}

// The ease in/out edit has no menu entry (the properties panel's row runs
// it): its step is named as the undo list shows it.
TEST_F(EditOpsTest, TheEasingEditRecordsAStepNamedEasing)
{
    OpenMovie("edit_easing", 1);
    SelectRectangle();
    const int mods = Frame(0)->GetModCount();
    CGlobalEasing(2, m_pFrame).Execute();
    ASSERT_EQ(mods + 1, Frame(0)->GetModCount());
    EXPECT_EQ(CString("Easing"), NewestStep(Frame(0)).label);
}

TEST_F(EditOpsTest, ThisFrameScopeRecordsOneSingleFrameStepAndLeavesTheOthers)
{
    OpenMovie("edit_this_frame", 3);
    SelectRectangle();
    const int mods1 = Frame(1)->GetModCount();
    const int mods0 = Frame(0)->GetModCount();
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(mods0 + 1, Frame(0)->GetModCount());
    const Step step = NewestStep(Frame(0));
    EXPECT_EQ(CString("Rotate"), step.label);
    EXPECT_EQ(0, step.bGlobal);
    EXPECT_EQ(0, step.nNumber);
    // The 60 x 40 rectangle stands 40 x 60 now; the other frames keep theirs.
    EXPECT_EQ(40, Box(0).Width());
    EXPECT_EQ(60, Box(0).Height());
    EXPECT_EQ(mods1, Frame(1)->GetModCount());
}

TEST_F(EditOpsTest, AllFramesAsksOnceAfterTheCurrentFrameChangedAndYesChangesEveryFrameAsOneChange)
{
    OpenMovie("edit_all_yes", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    // The answer is given while the current frame already shows the change.
    int widthAtQuestion = -1;
    MessageBoxResponder previous = SetMessageBoxResponder([&](const CString& text, const CString& caption, UINT type) {
        widthAtQuestion = Box(0).Width();
        Messages().QueueAnswer(IDYES);
        return Messages().Answer(text, caption, type);
    });
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString(kQuestion), Messages().Last());
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), Messages().Messages()[0].type);
    EXPECT_EQ(40, widthAtQuestion);
    const Step first = NewestStep(Frame(0));
    EXPECT_NE(0, first.nNumber);
    for (int i = 0; i < 3; ++i) {
        const Step step = NewestStep(Frame(i));
        EXPECT_EQ(CString("Rotate"), step.label) << i;
        EXPECT_EQ(1, step.bGlobal) << i;
        EXPECT_EQ(first.nNumber, step.nNumber) << i;
        EXPECT_EQ(40, Box(i).Width()) << i;
    }
    // A Yes holds until the current key frame changes: the next edit asks nothing.
    ASSERT_TRUE(ChooseMenu(kRotateLeft90));
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(60, Box(2).Width());
    SetMessageBoxResponder(previous);
}

TEST_F(EditOpsTest, NoKeepsTheChangeInTheCurrentFrameResetsTheScopeAndUndoRevertsOnlyThatFrame)
{
    OpenMovie("edit_all_no", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    const std::string before = SavedBytes();
    const int mods1 = Frame(1)->GetModCount();
    Messages().QueueAnswer(IDNO);
    ASSERT_TRUE(ChooseMenu(kCenter));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(0, m_pFrame->m_nSelectionScope);
    EXPECT_EQ(0, NewestStep(Frame(0)).bGlobal);
    EXPECT_NE(50, Box(0).left);
    EXPECT_EQ(mods1, Frame(1)->GetModCount());
    // Undo through its key takes the project back byte for byte.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(50, Box(0).left);
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(EditOpsTest, OneFrameMovieInAllFramesScopeAsksNothingAndKeepsTheQuestionArmed)
{
    OpenMovie("edit_one_frame", 1);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    EXPECT_EQ(0u, Messages().Count());
    const Step step = NewestStep(Frame(0));
    EXPECT_EQ(1, step.bGlobal);
    EXPECT_NE(0, step.nNumber);
    EXPECT_TRUE(m_pFrame->IsAskOnceSet());
}

TEST_F(EditOpsTest, UndoAndRedoThroughTheMenusRestoreEachStateExactly)
{
    OpenMovie("edit_undo_redo", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    EXPECT_FALSE(IsMenuEnabled(kEditRedo));
    const std::string s0 = SavedBytes();
    Messages().QueueAnswer(IDYES);
    ASSERT_TRUE(ChooseMenu(kCenter));
    const std::string s1 = SavedBytes();
    ASSERT_NE(s0, s1);
    // Undo of a change of every frame takes every frame back.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(50 + 100 * i, Box(i).left) << i;
    EXPECT_EQ(s0, SavedBytes());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(s1, SavedBytes());
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s0, SavedBytes());
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s1, SavedBytes());
    EXPECT_FALSE(IsMenuEnabled(kEditRedo));
    // While a movie plays neither runs.
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsMenuEnabled(kEditUndo));
    m_pFrame->m_bPlaying = 0;
}

// A drag as the tools run it: the button clears the drag-snapshot flag,
// every move executes the transform with the total offset, the release
// carries it to the other key frames.
TEST_F(EditOpsTest, ADragOfTenMovesIsOneStepPerKeyFrameWithTheNumberOfTheRelease)
{
    OpenMovie("edit_drag", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    Messages().QueueAnswer(IDYES);
    std::vector<int> mods;
    for (int i = 0; i < 3; ++i)
        mods.push_back(Frame(i)->GetModCount());
    const int left0 = Box(0).left;
    m_pFrame->SetDragSnapshotTaken(0);
    for (int step = 1; step <= 10; ++step) {
        CGlobalMoveShapes move(m_pFrame, 2 * step, step, 1.0f);
        move.Execute();
    }
    EXPECT_EQ(mods[0] + 1, Frame(0)->GetModCount());
    EXPECT_EQ(mods[1], Frame(1)->GetModCount());
    CGlobalMoveShapes release(m_pFrame, 20, 10, 1.0f);
    release.Propagate();
    const int number = NewestStep(Frame(0)).nNumber;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mods[static_cast<size_t>(i)] + 1, Frame(i)->GetModCount()) << i;
        EXPECT_EQ(CString("Move"), NewestStep(Frame(i)).label) << i;
        EXPECT_EQ(number, NewestStep(Frame(i)).nNumber) << i;
    }
    // The total offset, not the sum of the steps.
    EXPECT_EQ(left0 + 20, Box(0).left);
    EXPECT_EQ(left0 + 100 + 20, Box(1).left);
}

TEST_F(EditOpsTest, TenNudgesInARowAreOneStepPerKeyFrame)
{
    OpenMovie("edit_nudge", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    Messages().QueueAnswer(IDYES);
    std::vector<int> mods;
    for (int i = 0; i < 3; ++i)
        mods.push_back(Frame(i)->GetModCount());
    const int left2 = Box(2).left;
    m_pFrame->SetDragSnapshotTaken(0);
    for (int key = 1; key <= 10; ++key) {
        CGlobalMoveShapesOnKey nudge(m_pFrame, key, 0, 1.0f);
        nudge.Execute();
        nudge.Propagate();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mods[static_cast<size_t>(i)] + 1, Frame(i)->GetModCount()) << i;
    EXPECT_EQ(left2 + 10, Box(2).left);
    EXPECT_EQ(1u, Messages().Count());
}

TEST_F(EditOpsTest, APropagationSkipsAKeyFrameWhoseSelectionHasNoWidthAndGoesOn)
{
    OpenMovie("edit_zero_width", 3);
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    SelectRectangle();
    // In the second key frame a vertical line is what is selected; the third
    // has its rectangle selected.
    Rect(2)->Select();
    Rect(1)->Deselect();
    auto* pDef = new NSidedShape("L", 1);
    m_pDoc->AddShapeParent(pDef);
    auto* pLine = new NSidedByFrame(pDef, RGB(0, 0, 0), 0, RGB(0, 0, 0), 0);
    pLine->AddLineVertex(0.0f, 0.0f, 0);
    pLine->AddLineVertex(0.0f, 40.0f, 0);
    pLine->SetXTranslate(170.0f);
    ASSERT_TRUE(Frame(1)->AddShape(pLine));
    pLine->Select();
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    ASSERT_TRUE(Frame(1)->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f));
    ASSERT_EQ(l, r) << "the fixture's line";
    Messages().QueueAnswer(IDYES);
    const int mods1 = Frame(1)->GetModCount();
    const int mods2 = Frame(2)->GetModCount();
    const CRect box2 = Box(2);
    m_pFrame->SetDragSnapshotTaken(0);
    const CRect box0 = SelectionBox(0);
    CGlobalScale scale(m_pFrame, static_cast<float>(box0.left), static_cast<float>(box0.right),
                       static_cast<float>(box0.top), static_cast<float>(box0.bottom), 0.0f, 30.0f, 0.0f, 0.0f);
    scale.Execute();
    // The numeric window's release measures the boxes in floating point.
    CGlobalScale release(m_pFrame, 0.0f, 30.0f, 0.0f, 0.0f);
    release.PropagatePrecise();
    // The line's frame keeps the snapshot it took and its line; the frame
    // after it takes the change; the status bar names the skipped frame.
    EXPECT_EQ(mods1 + 1, Frame(1)->GetModCount());
    float l1 = 0.0f, t1 = 0.0f, r1 = 0.0f, b1 = 0.0f;
    ASSERT_TRUE(Frame(1)->GetSelectionBoundsF(l1, t1, r1, b1, CPoint(0, 0), 1.0f));
    EXPECT_EQ(std::make_pair(l, b), std::make_pair(l1, b1));
    EXPECT_EQ(mods2 + 1, Frame(2)->GetModCount());
    EXPECT_NE(box2.Width(), Box(2).Width());
    EXPECT_NEAR(31 * box2.Width(), Box(2).Width(), 2); // the right side grew by 30 widths
    const CString status = m_pFrame->GetStatusBar().GetPaneText(0);
    EXPECT_NE(-1, status.Find("key frame 2")) << status.GetString();
}

} // namespace

namespace {

// Objects > Select Same Color picks every object of a colour of the
// selection, however many colours the selection holds.
TEST_F(EditOpsTest, SelectSameColorTakesEveryColourOfTheSelection)
{
    OpenMovie("edit_same_color", 1);
    constexpr int kColours = 120;
    std::vector<ShapeByFrame*> twins;
    for (int copy = 0; copy < 2; ++copy) {
        for (int c = 0; c < kColours; ++c) {
            auto* pDef = new NSidedShape("S", 1);
            m_pDoc->AddShapeParent(pDef);
            auto* pShape = new NSidedByFrame(pDef, RGB(c, 10, 0), 0, RGB(0, 0, 0), 1);
            for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            ASSERT_TRUE(Frame(0)->AddShape(pShape));
            if (copy == 0)
                pShape->Select();
            else
                twins.push_back(pShape);
        }
    }
    m_pFrame->UpdateSelectionState();
    const int mods = Frame(0)->GetModCount();
    ASSERT_TRUE(ChooseMenu(32929));
    for (int c = 0; c < kColours; ++c)
        EXPECT_TRUE(twins[static_cast<size_t>(c)]->IsSelected()) << c;
    // The rectangle of another colour stays out; no undo step is recorded.
    EXPECT_FALSE(Rect(0)->IsSelected());
    EXPECT_EQ(mods, Frame(0)->GetModCount());
}

} // namespace

namespace {

// What a frame deletion leaves for Undo: the key frame out of the movie,
// kept by the document, and where it was.
void TakeOutSecondFrame(CZivDoc* pDoc, CMainFrame* pFrame, CKeyFrame* pTaken)
{
    pDoc->RemoveKeyFrame(pTaken);
    pDoc->AddCopiedKeyFrame(pTaken);
    pFrame->m_nFrameEditIndex = 1;
    pFrame->m_nFrameUndoKind = 4;
    pFrame->SetNavScrollRange(1, pDoc->GetKeyFrameCount(), FALSE);
}

TEST_F(EditOpsTest, UndoPutsTakenKeyFramesBackUntilTheNextEditOfAnObject)
{
    OpenMovie("edit_frame_undo", 3);
    CKeyFrame* pSecond = Frame(1);
    TakeOutSecondFrame(m_pDoc, m_pFrame, pSecond);
    ASSERT_EQ(2, m_pDoc->GetKeyFrameCount());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(pSecond, Frame(1));
    EXPECT_EQ(0, m_pDoc->GetCopiedKeyFrameCount());
    EXPECT_EQ(3, m_pDoc->GetScene(0)->GetFrameCount());
    EXPECT_EQ(CString("Undo frame edit"),
              m_pDoc->GetAuditTrail().GetEntry(m_pDoc->GetAuditTrail().GetCount() - 1));

    // An edit of an object in between ends the frame-level undo: Undo then
    // takes back that edit.
    TakeOutSecondFrame(m_pDoc, m_pFrame, Frame(1));
    SelectRectangle();
    const std::string before = SavedBytes();
    ASSERT_TRUE(ChooseMenu(kCenter));
    EXPECT_EQ(0, m_pDoc->GetCopiedKeyFrameCount());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(2, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(before, SavedBytes());
}

} // namespace

}  // namespace edit_ops_test
