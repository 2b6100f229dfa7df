// The index of key frames' objects by definition answers as the key frames
// themselves do: for plain objects from its own table, for a key frame that
// holds a group (whose members use definitions too) through the key frame.
#include "model/KeyFrame.h"
#include "model/KeyFrameParentIndex.h"
#include "model/ShapeGroup.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KeyFrameParentIndexTest : public qxtest::DocumentTest
{
protected:
    // A rectangle on a definition of its own, in the key frame when given.
    NSidedByFrame* AddRect(CKeyFrame* pFrame)
    {
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        if (pFrame) {
            EXPECT_TRUE(pFrame->AddShape(pShape));
        }
        return pShape;
    }

    // The index's answers and the key frame's own for each definition.
    static void ExpectSameAnswers(CKeyFrameParentIndex& index, CKeyFrame* pFrame,
                                  const std::vector<CShapeParent*>& parents)
    {
        for (CShapeParent* p : parents) {
            EXPECT_EQ(index.Uses(pFrame, p), pFrame->UsesParent(p)) << p;
            EXPECT_EQ(index.FindFirst(pFrame, p), pFrame->FindShapeByParent(p)) << p;
            EXPECT_EQ(index.FindLast(pFrame, p), pFrame->FindLastShapeByParent(p)) << p;
        }
    }
};

TEST_F(KeyFrameParentIndexTest, AnswersAsTheKeyFramesDoWithAndWithoutGroups)
{
    // Key frame 1: a table's worth of plain objects; key frame 2: A again
    // among others, and a group whose members are on definitions of their
    // own; key frame 3: A and B alone.
    CKeyFrame* pPlain = doc->GetKeyFrame(0);
    ASSERT_NE(pPlain, nullptr);
    movie->AppendNewKeyFrame();
    movie->AppendNewKeyFrame();
    CKeyFrame* pGrouped = movie->GetKeyFrame(1);
    CKeyFrame* pFew = movie->GetKeyFrame(2);
    ASSERT_NE(pGrouped, nullptr);
    ASSERT_NE(pFew, nullptr);
    std::vector<CShapeParent*> parents;
    for (int k = 0; k < 16; ++k)
        parents.push_back(AddRect(pPlain)->GetParentShape());
    ShapeByFrame* pA = pPlain->GetShape(0);
    ShapeByFrame* pB = pPlain->GetShape(1);
    ASSERT_TRUE(pGrouped->AddShape(pA->CloneFrame()));
    for (int k = 0; k < 14; ++k)
        parents.push_back(AddRect(pGrouped)->GetParentShape());
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*doc, pMembers);
    ASSERT_TRUE(pGrouped->AddShape(pGroup));
    ASSERT_TRUE(pFew->AddShape(pA->CloneFrame()));
    ASSERT_TRUE(pFew->AddShape(pB->CloneFrame()));
    NSidedByFrame* pUnused = AddRect(nullptr);
    parents.push_back(pUnused->GetParentShape());
    delete pUnused;
    for (CShapeParent* p : {pGroup->GetParentShape(), pMembers[0]->GetParentShape(), pMembers[1]->GetParentShape()})
        parents.push_back(p);

    CKeyFrameParentIndex index;
    // Asked twice: the second answers come from what the first walk kept.
    for (int round = 0; round < 2; ++round)
        for (CKeyFrame* pFrame : {pPlain, pGrouped, pFew})
            ExpectSameAnswers(index, pFrame, parents);
    EXPECT_EQ(index.FindFirst(pPlain, pB->GetParentShape()), pB);
    EXPECT_EQ(index.FindLast(pPlain, parents[15]), pPlain->GetShape(15));
    EXPECT_TRUE(index.Uses(pGrouped, pMembers[1]->GetParentShape()));
    EXPECT_FALSE(index.Uses(pPlain, pMembers[1]->GetParentShape()));
    EXPECT_FALSE(index.Uses(pFew, parents[2]));
    // No key frame: no object.
    EXPECT_FALSE(index.Uses(nullptr, pA->GetParentShape()));
    EXPECT_EQ(index.FindFirst(nullptr, pA->GetParentShape()), nullptr);
    EXPECT_EQ(index.FindLast(nullptr, pA->GetParentShape()), nullptr);
}

// The rows of a timeline's objects by definition, gathered in one walk of
// the key frames, answer as each key frame does: the same definitions in
// the same places, places that change, a key frame holding a group, an
// empty and a missing key frame.
TEST_F(KeyFrameParentIndexTest, TimelineRowsAnswerAsEachKeyFrameDoes)
{
    for (int k = 1; k < 6; ++k)
        movie->AppendNewKeyFrame();
    std::vector<CKeyFrame*> frames;
    for (int k = 0; k < 6; ++k)
        frames.push_back(movie->GetKeyFrame(k));
    for (CKeyFrame* pFrame : frames)
        ASSERT_NE(pFrame, nullptr);
    // Key frame 0: five objects; 1: the same in the same places; 2: the
    // first two swapped, one left out; 3: a group among
    // them; 4: empty; 5: the last object alone.
    std::vector<ShapeByFrame*> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(AddRect(frames[0]));
    std::vector<CShapeParent*> parents;
    for (ShapeByFrame* p : first)
        parents.push_back(p->GetParentShape());
    for (ShapeByFrame* p : first)
        ASSERT_TRUE(frames[1]->AddShape(p->CloneFrame()));
    for (int i : {1, 0, 3, 4})
        ASSERT_TRUE(frames[2]->AddShape(first[static_cast<size_t>(i)]->CloneFrame()));
    ASSERT_TRUE(frames[3]->AddShape(first[0]->CloneFrame()));
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*doc, pMembers);
    ASSERT_TRUE(frames[3]->AddShape(pGroup));
    ASSERT_TRUE(frames[3]->AddShape(first[2]->CloneFrame()));
    ASSERT_TRUE(frames[5]->AddShape(first[4]->CloneFrame()));
    for (CShapeParent* p : {pGroup->GetParentShape(), pMembers[0]->GetParentShape(), pMembers[1]->GetParentShape()})
        parents.push_back(p);

    // The timeline as gathered, and with a missing key frame in the middle.
    const struct
    {
        const char* what;
        std::vector<const CKeyFrame*> frames;
    } cases[] = {
        {"every key frame", {frames[0], frames[1], frames[2], frames[3], frames[4], frames[5]}},
        {"a missing key frame", {frames[0], nullptr, frames[2], frames[3], frames[5]}},
        {"the group first", {frames[3], frames[0], frames[2]}},
    };
    for (const auto& c : cases) {
        CKeyFrameObjectRows rows;
        rows.Gather(c.frames);
        std::vector<ShapeByFrame*> row;
        for (CShapeParent* p : parents) {
            rows.RowOf(p, row);
            ASSERT_EQ(row.size(), c.frames.size()) << c.what;
            for (size_t k = 0; k < c.frames.size(); ++k)
                EXPECT_EQ(row[k], c.frames[k] ? c.frames[k]->FindShapeByParent(p) : nullptr)
                    << c.what << ", key frame " << k << ", definition " << p;
        }
    }
    // The fourth object at the third place of key frame 2; a member inside the group.
    CKeyFrameObjectRows rows;
    rows.Gather({frames[0], frames[1], frames[2], frames[3]});
    std::vector<ShapeByFrame*> row;
    rows.RowOf(parents[3], row);
    EXPECT_EQ(row[2], frames[2]->GetShape(2));
    rows.RowOf(pMembers[1]->GetParentShape(), row);
    EXPECT_NE(row[3], nullptr);
    EXPECT_EQ(row[0], nullptr);
}

} // namespace
