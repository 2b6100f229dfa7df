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

} // namespace
