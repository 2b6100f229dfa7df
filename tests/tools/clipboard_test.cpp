// The object and frame clipboards through the window's menus, keys and the
// commands the frame lists send: where copies land, which definition they
// take, what one undo takes back, that a paste that cannot make every copy
// changes nothing, and that cut frames leave the movie with the actions
// that name later frames following them.
#include "actions/Action.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "platform/CmdTarget.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace clipboard_test {

namespace {

using qxtest::Messages;

constexpr UINT kUndo = 57643, kCopy = 57634, kCut = 57635, kPaste = 57637, kPasteToEnd = 288,
               kPasteToBeginning = 32891, kClearEditBuffer = 33255;
constexpr UINT kCutFrames = 32936, kCopyFrames = 32937, kPasteFrames = 32938;

// A go-to-frame action that only keeps its target's index.
class CGoToDouble : public CAction
{
public:
    explicit CGoToDouble(int target) : m_nTarget(target) {}
    CAction* Clone() const override { return new CGoToDouble(m_nTarget); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    void FrameDeleted(int d) override
    {
        if (m_nTarget > d)
            --m_nTarget;
    }
    BOOL IsGoTo() const override { return TRUE; }
    int GetGoToFrame() const override { return m_nTarget; }
    int m_nTarget;
};

class ClipboardTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("clipboard", 5);
        ASSERT_NE(nullptr, m_pFrame);
    }
    // The commands the frame lists send: carried out when their rule
    // enables them.
    bool SendFrameCommand(UINT nID)
    {
        if (!QxIsCommandEnabled(m_pFrame, nID))
            return false;
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
        return true;
    }
    // The x positions of the shapes of key frame i, bottom first.
    std::vector<float> Xs(int i) const
    {
        std::vector<float> xs;
        for (int s = 0; s < Frame(i)->GetShapeCount(); ++s)
            xs.push_back(Frame(i)->GetShape(s)->GetX());
        return xs;
    }
    // The first rectangle's x in every key frame.
    std::vector<float> FirstXs() const
    {
        std::vector<float> xs;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            xs.push_back(Frame(i)->GetShapeCount() ? Frame(i)->GetShape(0)->GetX() : -1.0f);
        return xs;
    }
    void SelectFrames(std::initializer_list<int> frames)
    {
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            Frame(i)->Deselect();
        for (int i : frames)
            Frame(i)->Select();
    }
    // The author steps to key frame i.
    void ShowFrame(int i)
    {
        m_pFrame->SetCurrentKeyFrame(i, 0, 1, 0, 1, 1, 0);
        qxtest::PumpEvents();
    }
    CShapeParent* Definition() const { return Rect(0)->GetParentShape(); }
};

TEST_F(ClipboardTest, PastesLandThreeThenSixAsideAndOnThePlaceAfterAFrameChange)
{
    EXPECT_FALSE(IsMenuEnabled(kPaste));
    SelectRectangle();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(1, m_pDoc->GetCopiedShapeCount());
    ASSERT_TRUE(IsMenuEnabled(kPaste));

    PressKey(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(ChooseMenu(kPaste));
    EXPECT_EQ((std::vector<float>{50, 53, 56}), Xs(0));
    // The frame held the definition: each copy has one of its own, and
    // only the copies are selected.
    EXPECT_NE(Definition(), Frame(0)->GetShape(1)->GetParentShape());
    EXPECT_NE(Frame(0)->GetShape(1)->GetParentShape(), Frame(0)->GetShape(2)->GetParentShape());
    EXPECT_FALSE(Frame(0)->GetShape(0)->IsSelected());
    EXPECT_TRUE(Frame(0)->GetShape(2)->IsSelected());

    // Another frame: the next paste lands on the copied object's place.
    ShowFrame(1);
    ASSERT_TRUE(ChooseMenu(kPaste));
    ASSERT_TRUE(ChooseMenu(kPaste));
    EXPECT_EQ((std::vector<float>{150, 50, 53}), Xs(1));

    // Each paste is one undo step of its frame.
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ((std::vector<float>{150, 50}), Xs(1));
    EXPECT_EQ(3, Frame(0)->GetShapeCount());
}

TEST_F(ClipboardTest, CutTakesTheObjectsOutAsOneStepAndPasteBringsThemBackShared)
{
    SelectRectangle();
    const std::string before = SavedBytes();
    PressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(0, Frame(0)->GetShapeCount());
    ASSERT_EQ(1, m_pDoc->GetCopiedShapeCount());

    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(before, SavedBytes());

    // Cut again and paste: the object is back where it was, on its definition.
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCut));
    ASSERT_TRUE(ChooseMenu(kPaste));
    ASSERT_EQ(1, Frame(0)->GetShapeCount());
    EXPECT_EQ(50.0f, Rect(0)->GetX());
    EXPECT_EQ(Rect(1)->GetParentShape(), Rect(0)->GetParentShape());
    EXPECT_TRUE(Rect(0)->IsSelected());
}

TEST_F(ClipboardTest, CopyWithoutASelectionSaysSoAndKeepsTheClipboard)
{
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCopy));
    Frame(0)->UnselectShapes(TRUE);
    m_pFrame->UpdateSelectionState();
    for (UINT nID : {kCopy, kCut}) {
        Messages().Clear();
        ASSERT_TRUE(ChooseMenu(nID));
        EXPECT_EQ(1u, Messages().Count());
        EXPECT_EQ(1, m_pDoc->GetCopiedShapeCount());
    }
    // Clear Edit Buffer empties it.
    ASSERT_TRUE(ChooseMenu(kClearEditBuffer));
    EXPECT_EQ(0, m_pDoc->GetCopiedShapeCount());
    EXPECT_FALSE(IsMenuEnabled(kPaste));
    EXPECT_FALSE(IsMenuEnabled(kClearEditBuffer));
}

TEST_F(ClipboardTest, PasteToEndAndToBeginningReachTheirFramesAsOneStep)
{
    // A square that only the clipboard holds: every frame of the range
    // shares its definition.
    auto* pDef = new NSidedShape("S", 1);
    pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pDef);
    auto* pSquare = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, 0, 1);
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        pSquare->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pSquare->SetXTranslate(5);
    m_pDoc->AddCopiedShape(pSquare);
    ShowFrame(2);
    const std::string before = SavedBytes();

    ASSERT_TRUE(ChooseMenu(kPasteToEnd));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i >= 2 ? 2 : 1, Frame(i)->GetShapeCount()) << i;
    EXPECT_EQ(pDef, Frame(4)->GetShape(1)->GetParentShape());
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(before, SavedBytes());

    // The rectangle is in every frame: the range gets one new definition,
    // three units aside.
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCopy));
    ASSERT_TRUE(ChooseMenu(kPasteToBeginning));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i <= 2 ? 2 : 1, Frame(i)->GetShapeCount()) << i;
    CShapeParent* pNew = Frame(0)->GetShape(1)->GetParentShape();
    EXPECT_NE(Definition(), pNew);
    EXPECT_EQ(pNew, Frame(2)->GetShape(1)->GetParentShape());
    EXPECT_EQ(253.0f, Frame(2)->GetShape(1)->GetX());
}

TEST_F(ClipboardTest, APasteThatCannotCopyEveryObjectChangesNothing)
{
    // The second clipboard object's definition cannot be copied; both are
    // in the frame already, so both need a definition of their own.
    auto* pPlain = new ShapeWV;
    pPlain->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pPlain);
    auto* pOutline = new NSidedByFrame(pPlain, RGB(0, 200, 0), 0, 0, 1);
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
        pOutline->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    ASSERT_TRUE(Frame(0)->AddShape(pOutline));
    SelectRectangle();
    pOutline->Select();
    m_pFrame->UpdateSelectionState();
    ASSERT_TRUE(ChooseMenu(kCopy));
    ASSERT_EQ(2, m_pDoc->GetCopiedShapeCount());

    const std::string before = SavedBytes();
    const int nUndo = Frame(0)->GetUndoCount();
    const int nDefinitions = m_pDoc->GetShapeParentCount();
    Messages().Clear();
    ASSERT_TRUE(ChooseMenu(kPaste));
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(before, SavedBytes());
    EXPECT_EQ(nUndo, Frame(0)->GetUndoCount());
    EXPECT_EQ(nDefinitions, m_pDoc->GetShapeParentCount());
}

TEST_F(ClipboardTest, TheClipboardGoesThroughThePrivateTemporaryFolderIntoANewDocument)
{
    const std::filesystem::path work = std::filesystem::current_path();
    const std::string folder = CZivDoc::GetTempFileFolder().GetString();
    EXPECT_EQ(0u, std::string(CZivDoc::GetTempBufferPath().GetString()).rfind(folder, 0));
    EXPECT_NE(work, std::filesystem::path(folder));

    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCopy));
    // A new project, as File > New makes it in the document.
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    ShowFrame(0);
    EXPECT_FALSE(std::filesystem::exists(work / "~tempbuf.ziv"));
    ASSERT_EQ(1, m_pDoc->GetCopiedShapeCount());
    ASSERT_EQ(1, m_pDoc->GetKeyFrameCount());
    ASSERT_EQ(0, m_pDoc->GetKeyFrame(0)->GetShapeCount());
    ASSERT_TRUE(ChooseMenu(kPaste));
    ASSERT_EQ(1, m_pDoc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(50.0f, m_pDoc->GetKeyFrame(0)->GetShape(0)->GetX());
}

TEST_F(ClipboardTest, CopiedFramesArePastedBeforeTheLastSelectedFrame)
{
    SelectFrames({1, 2});
    ASSERT_TRUE(SendFrameCommand(kCopyFrames));
    ASSERT_EQ(2, m_pDoc->GetCopiedKeyFrameCount());
    SelectFrames({4});
    ASSERT_TRUE(SendFrameCommand(kPasteFrames));
    EXPECT_EQ((std::vector<float>{50, 150, 250, 350, 150, 250, 450}), FirstXs());
    // The pasted frames are copies, unselected; the clipboard keeps its own.
    EXPECT_NE(Frame(1), Frame(4));
    EXPECT_FALSE(Frame(4)->IsSelected());
    EXPECT_EQ(2, m_pDoc->GetCopiedKeyFrameCount());
}

TEST_F(ClipboardTest, FramesThatCannotBeCopiedWholeAreNeitherCopiedNorPasted)
{
    // Key frame 2 also holds an object of a kind that makes no copy of itself.
    auto* pPlain = new ShapeWV;
    pPlain->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pPlain);
    auto* pUncopyable = new ShapeWVByFrame;
    pUncopyable->SetParent(pPlain);
    ASSERT_TRUE(Frame(2)->AddShape(pUncopyable));
    SelectFrames({1});
    ASSERT_TRUE(SendFrameCommand(kCopyFrames));
    ASSERT_EQ(1, m_pDoc->GetCopiedKeyFrameCount());
    CKeyFrame* pCopied = m_pDoc->GetCopiedKeyFrame(0);

    // Copying frames 1 and 2 is refused whole: the earlier copy stays on
    // the clipboard, with where it came from.
    SelectFrames({2, 3});
    Messages().Clear();
    ASSERT_TRUE(SendFrameCommand(kCopyFrames));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("The frames could not be copied. Nothing was changed."), Messages().Last());
    ASSERT_EQ(1, m_pDoc->GetCopiedKeyFrameCount());
    EXPECT_EQ(pCopied, m_pDoc->GetCopiedKeyFrame(0));
    EXPECT_EQ(1, m_pFrame->m_nFrameEditIndex);

    // Cut takes the frame itself; pasting it needs a copy that cannot be
    // made, so nothing is pasted, not even the copyable frame before it.
    SelectFrames({1, 2});
    ASSERT_TRUE(SendFrameCommand(kCutFrames));
    ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    const std::vector<float> before = FirstXs();
    SelectFrames({2});
    Messages().Clear();
    ASSERT_TRUE(SendFrameCommand(kPasteFrames));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("The frames could not be pasted. Nothing was changed."), Messages().Last());
    EXPECT_EQ(before, FirstXs());
    EXPECT_EQ(2, m_pDoc->GetCopiedKeyFrameCount());
}

TEST_F(ClipboardTest, CutFramesLeaveTheMovieAndActionsFollowTheFramesAfterThem)
{
    auto* pGoTo = new CGoToDouble(4);
    Frame(0)->AddAction(pGoTo);
    CKeyFrame* pSecond = Frame(1);
    CKeyFrame* pFourth = Frame(3);
    SelectFrames({1, 3});
    ASSERT_TRUE(SendFrameCommand(kCutFrames));
    EXPECT_EQ((std::vector<float>{50, 250, 450}), FirstXs());
    ASSERT_EQ(2, m_pDoc->GetCopiedKeyFrameCount());
    EXPECT_EQ(pSecond, m_pDoc->GetCopiedKeyFrame(0));
    EXPECT_EQ(pFourth, m_pDoc->GetCopiedKeyFrame(1));
    // The fifth key frame is the third now.
    EXPECT_EQ(2, pGoTo->GetGoToFrame());
    EXPECT_LT(m_pFrame->m_nCurrentKeyFrame, m_pDoc->GetKeyFrameCount());
    // Undo puts each cut frame back in its own place.
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ((std::vector<float>{50, 150, 250, 350, 450}), FirstXs());
    EXPECT_EQ(pSecond, Frame(1));
    EXPECT_EQ(pFourth, Frame(3));
}

TEST_F(ClipboardTest, CutOfNeighbouringFramesIsUndoneAndCuttingEveryFrameIsRefused)
{
    SelectFrames({1, 2});
    ASSERT_TRUE(SendFrameCommand(kCutFrames));
    EXPECT_EQ((std::vector<float>{50, 350, 450}), FirstXs());
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ((std::vector<float>{50, 150, 250, 350, 450}), FirstXs());

    SelectFrames({0, 1, 2, 3, 4});
    const std::string all = SavedBytes();
    Messages().Clear();
    ASSERT_TRUE(SendFrameCommand(kCutFrames));
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(5, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(all, SavedBytes());
}

} // namespace

}  // namespace clipboard_test
