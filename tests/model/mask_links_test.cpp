// Mask links of a key frame, the score's sound and action marks, and the
// reference trace lines of per-frame shapes.
#include "actions/Action.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ScoreEventTable.h"
#include "model/ShapeButton.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/VertexByFrame.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame action or button action of a given type; a go-to-frame carries
// its target or goes to the previous or next frame.
class TestAction : public CAction
{
public:
    explicit TestAction(int type, int target = 0, BOOL bPrevious = FALSE, BOOL bNext = FALSE)
        : m_nTarget(target), m_bPrevious(bPrevious), m_bNext(bNext)
    {
        m_nType = type;
    }
    CAction* Clone() const override { return new TestAction(m_nType, m_nTarget, m_bPrevious, m_bNext); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL IsGoTo() const override { return m_nType == 10; }
    int GetGoToFrame() const override { return m_nTarget; }
    BOOL GoesToPreviousFrame() const override { return m_bPrevious; }
    BOOL GoesToNextFrame() const override { return m_bNext; }

    int m_nTarget;
    BOOL m_bPrevious, m_bNext;
};

class MaskLinksTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        frame = doc->GetKeyFrame(0);
        ASSERT_NE(frame, nullptr);
    }

    // A square of a new definition, whose level is above every earlier one.
    NSidedByFrame* NewSquare()
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(9, 9, 9), 1, RGB(0, 0, 0), 1);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}})
            pShape->AddLineVertex(x, y, 0);
        return pShape;
    }

    NSidedByFrame* AddSquare(CKeyFrame* pFrame)
    {
        NSidedByFrame* pShape = NewSquare();
        EXPECT_TRUE(pFrame->AddShape(pShape));
        return pShape;
    }

    // Every selected, editable shape of the frame moves right by dx.
    void MoveSelected(float dx)
    {
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            frame->GetShape(i)->MoveIfSelected(dx, 0.0f);
    }

    void EmptyFrame()
    {
        while (frame->GetShapeCount() > 0) {
            ShapeByFrame* pShape = frame->GetShape(frame->GetShapeCount() - 1);
            frame->RemoveShape(pShape);
            delete pShape;
        }
    }

    static void MakeMask(ShapeByFrame* pShape, int depth)
    {
        pShape->GetParentShape()->SetIsMask(1);
        pShape->GetParentShape()->SetMaskDepth(depth);
    }

    CKeyFrame* frame = nullptr;
};

TEST_F(MaskLinksTest, AMaskOfDepthTwoLinksTheTwoShapesDirectlyBelowIt)
{
    NSidedByFrame* pLowest = AddSquare(frame);
    NSidedByFrame* pMiddle = AddSquare(frame);
    NSidedByFrame* pUpper = AddSquare(frame);
    NSidedByFrame* pMask = AddSquare(frame);
    MakeMask(pMask, 2);
    // The shape just below is itself a mask with a shadow; the lowest has a
    // shadow it keeps.
    MakeMask(pUpper, 1);
    pUpper->GetParentShape()->SetShadow(TRUE);
    pLowest->GetParentShape()->SetShadow(TRUE);
    pLowest->SetLinkedShape(pLowest);   // a stale link the pass clears

    frame->AssignMaskLinks(movie, 0, FALSE);

    EXPECT_EQ(pLowest->GetLinkedShape(), nullptr);
    EXPECT_EQ(pMiddle->GetLinkedShape(), pMask);
    EXPECT_EQ(pUpper->GetLinkedShape(), pMask);
    EXPECT_EQ(pMask->GetLinkedShape(), nullptr);
    // A linked mask is a mask no longer and has lost its shadow.
    CShapeParent* pUpperDef = pUpper->GetParentShape();
    EXPECT_FALSE(pUpperDef->IsMask());
    EXPECT_EQ(pUpperDef->GetMaskDepth(), -1);
    EXPECT_FALSE(pUpperDef->m_bShadow);
    EXPECT_TRUE(pLowest->GetParentShape()->m_bShadow);
    EXPECT_TRUE(pMask->GetParentShape()->IsMask());

    // Skipped, the pass changes nothing; once the mask is no mask, it clears
    // every link.
    pMask->GetParentShape()->SetIsMask(0);
    frame->AssignMaskLinks(movie, 0, TRUE);
    EXPECT_EQ(pMiddle->GetLinkedShape(), pMask);
    frame->AssignMaskLinks(movie, 0, FALSE);
    EXPECT_EQ(pMiddle->GetLinkedShape(), nullptr);
    EXPECT_EQ(pUpper->GetLinkedShape(), nullptr);
}

TEST_F(MaskLinksTest, AGroupIsCountedAndLinkedThroughItsMembers)
{
    NSidedByFrame* pLowest = AddSquare(frame);
    NSidedByFrame* pA = NewSquare();
    NSidedByFrame* pB = NewSquare();
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {pA, pB});
    ASSERT_TRUE(frame->AddShape(pGroup));
    NSidedByFrame* pMask = AddSquare(frame);
    MakeMask(pMask, 2);

    // The depth counts the group's two members, not the group.
    int count = 0, level = 0;
    pGroup->CollectLevelUpTo(2, count, level);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(level, pA->GetLevel());
    count = 0;
    pGroup->CollectLevelUpTo(0, count, level);
    EXPECT_EQ(count, 0);

    frame->AssignMaskLinks(movie, 0, FALSE);
    EXPECT_EQ(pA->GetLinkedShape(), pMask);
    EXPECT_EQ(pB->GetLinkedShape(), pMask);
    EXPECT_EQ(pGroup->GetLinkedShape(), nullptr);
    EXPECT_EQ(pLowest->GetLinkedShape(), nullptr);
}

TEST_F(MaskLinksTest, TheFloorIsTheHighestOverTheKeyFramesOfTheMovie)
{
    // Key frame 0: low, middle, mask; key frame 1: middle, mask. Depth 2
    // reaches the low shape in key frame 0 but only the middle one in key
    // frame 1, so the floor is the middle shape's level.
    NSidedByFrame* pLow = AddSquare(frame);
    NSidedByFrame* pMiddle = AddSquare(frame);
    NSidedByFrame* pMask = AddSquare(frame);
    MakeMask(pMask, 2);
    movie->AppendNewKeyFrame();
    CKeyFrame* pSecond = movie->GetKeyFrame(1);
    ASSERT_NE(pSecond, nullptr);
    auto* pMiddle2 = new NSidedByFrame(pMiddle->GetParentShape(), RGB(9, 9, 9), 1, RGB(0, 0, 0), 1);
    ASSERT_TRUE(pSecond->AddShape(pMiddle2));
    auto* pMask2 = new NSidedByFrame(pMask->GetParentShape(), RGB(9, 9, 9), 1, RGB(0, 0, 0), 1);
    ASSERT_TRUE(pSecond->AddShape(pMask2));

    frame->AssignMaskLinks(movie, 0, FALSE);
    EXPECT_EQ(pLow->GetLinkedShape(), nullptr);
    EXPECT_EQ(pMiddle->GetLinkedShape(), pMask);
}

// A mask inside a group (as Group makes one of a masked drawing, the group
// a level above its members) covers the shapes directly below it in the
// group and, past the group's first member, those below the group; never
// the shapes above it.
TEST_F(MaskLinksTest, AMaskInsideAGroupCoversTheShapesDirectlyBelowIt)
{
    struct Case
    {
        const char* what;
        int members;   // plain members below the mask in the group
        int depth;
        const char* linked;   // per shape from the bottom: the shape below the group, the members, the shape above
    };
    const Case cases[] = {
        {"over both members", 2, 2, "-~~-"},
        {"over the member just below it", 2, 1, "--~-"},
        {"past the group's first member", 1, 2, "~~-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyFrame();
        std::vector<ShapeByFrame*> order{AddSquare(frame)};
        std::vector<ShapeByFrame*> members;
        for (int i = 0; i < c.members; ++i)
            members.push_back(NewSquare());
        NSidedByFrame* pMask = NewSquare();
        MakeMask(pMask, c.depth);
        CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {});
        for (ShapeByFrame* pMember : members)
            pGroup->AddMember(pMember);
        pGroup->AddMember(pMask);
        ASSERT_TRUE(frame->AddShape(pGroup));
        order.insert(order.end(), members.begin(), members.end());
        order.push_back(AddSquare(frame));
        movie->NumberParentsByFirstUse();
        ASSERT_GT(pGroup->GetParentShape()->GetLevel(), pMask->GetParentShape()->GetLevel());

        frame->AssignMaskLinks(movie, 0, FALSE);
        std::string linked;
        for (const ShapeByFrame* pShape : order)
            linked += pShape->GetLinkedShape() == pMask ? '~' : pShape->GetLinkedShape() ? '?' : '-';
        EXPECT_EQ(c.linked, linked);
        EXPECT_TRUE(pMask->GetParentShape()->IsMask());
    }
}

// A mask that shows its masking goes with the selection exactly when every
// shape it masks is selected and editable: then it is selected, moves with
// them and is editable for that edit only; otherwise it is unselected and
// stays. A mask that does not show its masking is an ordinary shape here.
TEST_F(MaskLinksTest, AMaskShowingItsMaskingGoesWithTheShapesItMasksWhenAllAreSelected)
{
    struct Case {
        const char* what;
        bool a, b, below;      // selected: the two masked shapes, the one below the mask's reach
        bool bLocked;          // the second masked shape is locked
        bool bMaskSelected;    // the mask was selected before (Select All selects it)
        bool bShowing;         // the mask shows its masking
        bool bCarried;
    };
    const Case cases[] = {
        {"both masked shapes", true, true, false, false, false, true, true},
        {"everything, after Select All", true, true, true, false, true, true, true},
        {"one of the two", true, false, false, false, true, true, false},
        {"only the shape it does not mask", false, false, true, false, true, true, false},
        {"both, one of them locked", true, true, false, true, false, true, false},
        {"nothing", false, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyFrame();
        NSidedByFrame* pBelow = AddSquare(frame);
        NSidedByFrame* pA = AddSquare(frame);
        NSidedByFrame* pB = AddSquare(frame);
        NSidedByFrame* pMask = AddSquare(frame);
        MakeMask(pMask, 2);
        CShapeParent* pMaskDef = pMask->GetParentShape();
        pMaskDef->SetShowMasking(c.bShowing);
        for (auto [pShape, bSelect] : {std::pair{pA, c.a}, {pB, c.b}, {pBelow, c.below}, {pMask, c.bMaskSelected}})
            if (bSelect)
                pShape->Select();
        pB->SetLock(c.bLocked);
        const float maskX = pMask->GetX(), aX = pA->GetX();
        {
            const CMasksWithSelection masks(frame, movie);
            EXPECT_EQ(c.bCarried ? 1 : 0, masks.GetCarriedCount());
            EXPECT_EQ(c.bCarried, pMask->IsSelectedAndEditable() != 0);
            MoveSelected(5.0f);
        }
        EXPECT_FLOAT_EQ(maskX + (c.bCarried ? 5.0f : 0.0f), pMask->GetX());
        EXPECT_FLOAT_EQ(aX + (c.a ? 5.0f : 0.0f), pA->GetX());
        EXPECT_EQ(c.bCarried, pMask->IsSelected() != 0);
        // Afterwards the mask shows its masking again and is not edited by
        // itself.
        EXPECT_TRUE(pMaskDef->IsShowingMasking());
        EXPECT_FALSE(pMask->IsEditable());
        pB->SetLock(FALSE);
    }

    // Not showing its masking, a mask is a shape as any other: left as it
    // is, selected or not.
    EmptyFrame();
    NSidedByFrame* pA = AddSquare(frame);
    NSidedByFrame* pMask = AddSquare(frame);
    MakeMask(pMask, 1);
    pA->Select();
    {
        const CMasksWithSelection masks(frame, movie);
        EXPECT_EQ(0, masks.GetCarriedCount());
        MoveSelected(5.0f);
    }
    EXPECT_FALSE(pMask->IsSelected());
    EXPECT_FLOAT_EQ(0.0f, pMask->GetX());
}

// For the edits that move each selected shape on its own, a mask that goes
// with the selection stays out of the edit and then moves as the shapes it
// masks moved: by their one move, or, where they moved apart, by the mean of
// their moves (over the middle of them). A mask whose shapes are not all
// selected stays.
TEST_F(MaskLinksTest, AMaskFollowsTheShapesItMasksAfterTheyMovedEachOnItsOwn)
{
    struct Case
    {
        const char* what;
        float a, b;   // the moves of the two masked shapes
        bool bBothSelected;
        float mask;   // the mask's move
    };
    const Case cases[] = {
        {"one move", 7.5f, 7.5f, true, 7.5f},
        {"apart", 0.0f, -200.0f, true, -100.0f},
        {"one of them selected", 7.5f, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyFrame();
        NSidedByFrame* pA = AddSquare(frame);
        NSidedByFrame* pB = AddSquare(frame);
        NSidedByFrame* pMask = AddSquare(frame);
        MakeMask(pMask, 2);
        pMask->GetParentShape()->SetShowMasking(1);
        pA->Select();
        if (c.bBothSelected)
            pB->Select();
        pMask->Select();   // as Select All leaves it
        CMasksFollowingSelection masks(frame, movie);
        // The mask is no part of the edit.
        EXPECT_FALSE(pMask->IsSelectedAndEditable());
        pA->MoveIfSelected(c.a, 1.0f);
        pB->MoveIfSelected(c.b, 1.0f);
        masks.Follow();
        EXPECT_FLOAT_EQ(c.mask, pMask->GetX());
        EXPECT_FLOAT_EQ(c.bBothSelected ? 1.0f : 0.0f, pMask->GetY());
    }
}

// --- score marks -------------------------------------------------------------

class ScoreMarksTest : public MaskLinksTest
{
protected:
    // A movie of `count` key frames of 5 in-between frames each, one table
    // row per key frame.
    void MakeRows(int count)
    {
        while (movie->GetKeyFrameCount() < count)
            movie->AppendNewKeyFrame();
        table.rows.assign(static_cast<size_t>(count), ScoreEventRow{});
        for (int i = 0; i < count; ++i) {
            movie->GetKeyFrame(i)->SetTweenCount(5);
            table.rows[static_cast<size_t>(i)].pKeyFrame = movie->GetKeyFrame(i);
        }
    }

    // A button instance in the key frame whose over sound lasts `seconds`.
    CButtonByFrame* NewButton(CKeyFrame* pFrame, float seconds)
    {
        auto* pDef = new CShapeButton("Button1");
        pDef->AssignNextLevelIn(movie);
        doc->AddShapeParent(pDef);
        if (seconds > 0) {
            auto* pSound = new CWavSound;
            pSound->m_fDuration = seconds;
            doc->AddSound(pSound);
            pDef->SetOverSound(pSound);
        }
        auto* pInstance = new CButtonByFrame(pDef);
        EXPECT_TRUE(pFrame->AddShape(pInstance));
        return pInstance;
    }

    std::vector<int> EventColumn(int slot) const
    {
        std::vector<int> column;
        for (const ScoreEventRow& row : table.rows)
            column.push_back(row.events[slot]);
        return column;
    }

    ScoreEventTable table;
};

TEST_F(ScoreMarksTest, ATwoSecondSoundAtTwelveFramesASecondSpansFiveRows)
{
    MakeRows(8);
    CButtonByFrame* pButton = NewButton(movie->GetKeyFrame(1), 2.0f);
    CShapeParent* pDef = pButton->GetParentShape();
    // Slot 0 of the second row is taken: the sound goes to slot 1 in every row.
    table.rows[2].events[0] = 5;

    pButton->CollectEffectFrames(table, 1, 12);
    EXPECT_EQ(EventColumn(1), (std::vector<int>{0, 1, 2, 2, 2, 2, 0, 0}));
    EXPECT_EQ(table.rows[1].parents[1], pDef);
    EXPECT_EQ(table.rows[2].parents[1], nullptr);
    EXPECT_TRUE(pDef->m_bEditMark);

    // A second instance of the same definition enters nothing more.
    const std::vector<int> before = EventColumn(1);
    pButton->CollectEffectFrames(table, 4, 12);
    EXPECT_EQ(EventColumn(1), before);
    EXPECT_EQ(EventColumn(2), std::vector<int>(8, 0));
}

TEST_F(ScoreMarksTest, StopSoundsEndsTheSpanAndNoFrameRateRunsToTheEnd)
{
    struct Case
    {
        const char* name;
        int stopRow;    // key frame with a Stop Sounds action, or -1
        int fps;
        int loops;
        std::vector<int> column;
    } cases[] = {
        {"stop in the fourth row", 3, 12, 0, {0, 1, 2, 0, 0, 0}},
        {"stop in the start row", 1, 12, 0, {0, 0, 0, 0, 0, 0}},
        {"frame rate 0", -1, 0, 0, {0, 1, 2, 2, 2, 2}},
        {"one second looped twice", -1, 12, 2, {0, 1, 2, 2, 2, 2}},
        {"one second once", -1, 12, 1, {0, 1, 2, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeRows(6);
        if (c.stopRow >= 0)
            movie->GetKeyFrame(c.stopRow)->AddAction(new TestAction(7));
        CButtonByFrame* pButton = NewButton(movie->GetKeyFrame(1), c.loops ? 1.0f : 2.0f);
        pButton->GetParentShape()->SetOverSoundLoop(c.loops);
        pButton->CollectEffectFrames(table, 1, c.fps);
        EXPECT_EQ(EventColumn(0), c.column);
    }
}

TEST_F(ScoreMarksTest, ActionsTakeTheFreeSlotsOfTheStartRowAfterTheSound)
{
    MakeRows(8);
    CButtonByFrame* pButton = NewButton(movie->GetKeyFrame(5), 0.5f);
    CShapeParent* pDef = pButton->GetParentShape();
    pDef->AddAction(new TestAction(4));                          // Stop Movie
    pDef->AddAction(new TestAction(10, 3));                      // back to key frame 3
    pDef->AddAction(new TestAction(10, 8));                      // on to key frame 8
    pDef->AddAction(new TestAction(10, 0, FALSE, TRUE));         // the next frame
    pDef->AddAction(new TestAction(10, 9, TRUE, FALSE));         // the previous frame
    table.rows[5].events[1] = 3;

    pButton->CollectEffectFrames(table, 5, 12);
    const ScoreEventRow& row = table.rows[5];
    EXPECT_EQ(std::vector<int>(row.events, row.events + 7), (std::vector<int>{1, 3, 4, 11, 12, 12, 11}));
    for (int slot : {0, 2, 3, 4, 5, 6})
        EXPECT_EQ(row.parents[slot], pDef) << slot;
    EXPECT_EQ(table.rows[6].events[0], 2);

    // With every slot taken, an action overwrites slot 0.
    pDef->m_bEditMark = 0;
    pDef->SetOverSound(nullptr);
    for (int& e : table.rows[2].events)
        e = 9;
    pButton->CollectEffectFrames(table, 2, 12);
    EXPECT_EQ(table.rows[2].events[0], 11);   // the last action: to the previous frame
    EXPECT_EQ(table.rows[2].parents[0], pDef);
}

// --- reference traces -----------------------------------------------------------

TEST_F(MaskLinksTest, TraceLinesNameTheKeyFrameOrTheBuffer)
{
    NSidedByFrame* pShape = AddSquare(frame);
    NSidedByFrame* pOther = NewSquare();
    CString report;
    pShape->TraceReferences(report, 3, pShape->GetParentShape(), FALSE);
    pShape->TraceReferences(report, 3, pShape->GetParentShape(), TRUE);
    pShape->TraceReferences(report, 3, pOther->GetParentShape(), FALSE);
    EXPECT_EQ(report, CString("      ModFrame 3 -- 1\n      BufferShape  -- 1\n"));

    // Only a shape with a vertex of the vertex parent names its key frame.
    report.Empty();
    CVertexParent* pVertexParent = pShape->GetVertex(1)->GetVertexParent();
    pShape->TraceVertexReferences(report, 7, pVertexParent);
    pOther->TraceVertexReferences(report, 8, pVertexParent);
    EXPECT_EQ(report, CString("      ModFrame 7 -- 1\n"));
    delete pOther;
}

} // namespace
