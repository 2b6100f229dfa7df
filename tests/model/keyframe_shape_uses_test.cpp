// What a file read adds through a key frame's shape uses lands as the key
// frame's own AddShape and the walk for a member's group would place it:
// the same entries (reserved empty ones filled first, in order), the same
// refusals with the same message (a definition already used, by a shape or
// a member of a group at any depth), members in the first shape holding a
// group of their group definition, and still after a shape is removed and
// its definition added again.
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Step { Shape, Group, Member, RemoveFirstOf };

struct Case
{
    Step step;
    int definition;   // into the fixture's definitions
    int group = -1;   // a member's group definition
};

class KeyFrameShapeUsesTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            CString name;
            name.Format("S%d", i + 1);
            definitions.push_back(new NSidedShape(name, 1));
            doc->AddShapeParent(definitions.back());
        }
        for (int i = 0; i < 3; ++i) {
            CString name;
            name.Format("G%d", i + 1);
            definitions.push_back(new CShapeGroupParent(name));
            doc->AddShapeParent(definitions.back());
        }
    }

    ShapeByFrame* Make(const Case& c)
    {
        if (c.definition >= 4)
            return new CShapeGroup(definitions[static_cast<size_t>(c.definition)]);
        return new NSidedByFrame(definitions[static_cast<size_t>(c.definition)], RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
    }

    // A key frame of five entries: the first, third and fifth empty, the
    // second and fourth on S4 (as a damaged file may hold them).
    CKeyFrame* FrameWithEmptyEntries()
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        movie->AddKeyFrame(pFrame);
        for (int i = 0; i < 5; ++i) {
            CString name;
            name.Format("T%d", static_cast<int>(held.size()) + 1);
            auto* pDef = new NSidedShape(name, 1);
            doc->AddShapeParent(pDef);
            EXPECT_TRUE(pFrame->AddShape(new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1)));
            held.push_back(pDef);
        }
        for (int i = 0; i < 5; ++i) {
            delete pFrame->GetShape(i);
            pFrame->SetShapeAt(i % 2 ? new NSidedByFrame(definitions[3], RGB(0, 0, 200), 0, RGB(0, 0, 200), 1) : nullptr,
                               i);
        }
        return pFrame;
    }

    // A key frame whose entries hold the shapes given (null: an empty entry).
    CKeyFrame* FrameOf(const std::vector<ShapeByFrame*>& entries)
    {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        movie->AddKeyFrame(pFrame);
        for (size_t i = 0; i < entries.size(); ++i) {
            CString name;
            name.Format("T%d", static_cast<int>(held.size()) + 1);
            auto* pDef = new NSidedShape(name, 1);
            doc->AddShapeParent(pDef);
            EXPECT_TRUE(pFrame->AddShape(new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1)));
            held.push_back(pDef);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            delete pFrame->GetShape(static_cast<int>(i));
            pFrame->SetShapeAt(entries[i], static_cast<int>(i));
        }
        return pFrame;
    }

    // The walk the reader did for a member's group.
    static BOOL WalkAddToGroup(CKeyFrame* pFrame, ShapeByFrame* pShape, CShapeParent* pGroup)
    {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pEach = pFrame->GetShape(i);
            if (ShapeByFrame* pFound = pEach ? pEach->FindGroupOfParent(pGroup) : nullptr) {
                pFound->AddGroupMember(pShape);
                return 1;
            }
        }
        return 0;
    }

    // Definitions entry by entry, a group's members after it.
    static void Describe(const ShapeByFrame* pShape, std::vector<const CShapeParent*>& out)
    {
        out.push_back(pShape ? pShape->GetParentShape() : nullptr);
        if (pShape && pShape->IsKindOf(RUNTIME_CLASS(CShapeGroup))) {
            const auto* pGroup = static_cast<const CShapeGroup*>(pShape);
            out.push_back(nullptr);
            for (int i = 0; i < pGroup->GetMemberCount(); ++i)
                Describe(pGroup->GetMember(i), out);
            out.push_back(nullptr);
        }
    }
    static std::vector<const CShapeParent*> Contents(const CKeyFrame* pFrame)
    {
        std::vector<const CShapeParent*> out;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            Describe(pFrame->GetShape(i), out);
        return out;
    }

    std::vector<CShapeParent*> definitions;
    std::vector<CShapeParent*> held;
};

TEST_F(KeyFrameShapeUsesTest, AddsAndRefusesAsTheKeyFrameAndTheWalkDo)
{
    // S1..S4 are shapes' definitions, G1..G3 (4..6) groups'.
    const std::vector<Case> cases = {
        {Step::Shape, 0},                // into the first empty entry
        {Step::Shape, 1},                // into the next one
        {Step::Shape, 0},                // S1 again: refused
        {Step::Shape, 3},                // S4 stands in entries 1 and 3: refused
        {Step::Group, 4},                // G1 into the last empty entry
        {Step::Member, 2, 4},            // S3 into G1
        {Step::Shape, 2},                // S3 is a member's: refused
        {Step::Group, 5},                // G2
        {Step::Member, 5, 4},            // a group on G2 inside G1, before the top-level one
        {Step::Shape, 5},                // G2 again: refused
        {Step::Member, 1, 5},            // into the first group of G2: the one in G1
        {Step::Member, 0, 6},            // no group of G3: not placed
        {Step::Group, 6},                // G3
        {Step::RemoveFirstOf, 0},        // the S1 shape taken out
        {Step::Shape, 0},                // and S1 added again
        {Step::Shape, 0},                // once only
        {Step::Member, 0, 5},            // a member may repeat a definition
    };
    CKeyFrame* pByKeyFrame = FrameWithEmptyEntries();
    CKeyFrame* pByUses = FrameWithEmptyEntries();
    ASSERT_EQ(Contents(pByKeyFrame), Contents(pByUses));
    CKeyFrame::CShapeUses uses;
    qxtest::MessageLog& messages = qxtest::Messages();
    int refused = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const Case& c = cases[i];
        if (c.step == Step::RemoveFirstOf) {
            for (CKeyFrame* pFrame : {pByKeyFrame, pByUses}) {
                ShapeByFrame* pShape = pFrame->FindShapeByParent(definitions[static_cast<size_t>(c.definition)]);
                ASSERT_NE(pShape, nullptr);
                ASSERT_TRUE(pFrame->RemoveShape(pShape));
                delete pShape;
            }
        } else {
            ShapeByFrame* pA = Make(c);
            ShapeByFrame* pB = Make(c);
            messages.Clear();
            BOOL bA = 0, bB = 0;
            if (c.step == Step::Member) {
                CShapeParent* pGroup = definitions[static_cast<size_t>(c.group)];
                bA = WalkAddToGroup(pByKeyFrame, pA, pGroup);
                bB = uses.AddToGroup(pByUses, pB, pGroup);
            } else {
                bA = pByKeyFrame->AddShape(pA);
                const size_t shown = messages.Count();
                bB = uses.AddShape(pByUses, pB);
                ASSERT_EQ(messages.Count(), 2 * shown);
                if (shown) {
                    EXPECT_EQ(messages.Messages()[0].text, messages.Messages()[1].text);
                    ++refused;
                }
            }
            EXPECT_EQ(bA, bB);
            if (!bA)
                delete pA;
            if (!bB)
                delete pB;
        }
        EXPECT_EQ(Contents(pByKeyFrame), Contents(pByUses));
    }
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(pByUses->GetShapeCount(), 7);
}

// The members of groups whose records reserved entries, filled one after
// another as a read does: reserved entries first, in order, then at the end;
// a nested group's members into it; a shape already a member, or the group
// itself, left where it is; and after a member is taken out of the group.
TEST_F(KeyFrameShapeUsesTest, FillsGroupsAsAddMemberShallowDoes)
{
    enum class Fill { Member, Again, Itself, RemoveMember };
    struct FillCase
    {
        Fill step;
        int definition;   // a new member's; for Again and RemoveMember the step that added it
        int group;        // the group definition
    };
    // S1..S4 are shapes' definitions, G1..G3 (4..6) groups'. The G1 group
    // reserves five entries and holds S4 in the second.
    const std::vector<FillCase> cases = {
        {Fill::Member, 0, 4},         // S1 into entry 0
        {Fill::Member, 1, 4},         // S2 into entry 2
        {Fill::Member, 5, 4},         // a group on G2 into entry 3
        {Fill::Member, 2, 5},         // S3 into the nested G2 group (at its end)
        {Fill::Member, 0, 4},         // S1 again (members may repeat one) into entry 4
        {Fill::Member, 1, 4},         // no empty entry left: at the end
        {Fill::Again, 0, 4},          // step 0's shape is a member already
        {Fill::Member, 3, 5},         // the nested group again, at its end
        {Fill::Itself, 0, 4},         // the G1 group into itself: nothing
        {Fill::Member, 3, 6},         // no group of G3: not placed
        {Fill::RemoveMember, 1, 4},   // step 1's shape taken out of G1
        {Fill::Member, 2, 4},         // at the end of the shorter list
        {Fill::Again, 1, 4},          // the shape taken out, back in at the end
        {Fill::Member, 0, 4},
    };
    std::vector<CKeyFrame*> frames;
    std::vector<std::vector<ShapeByFrame*>> added(2, std::vector<ShapeByFrame*>(cases.size(), nullptr));
    std::vector<CShapeGroup*> tops;
    for (int k = 0; k < 2; ++k) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        movie->AddKeyFrame(pFrame);
        auto* pTop = new CShapeGroup(definitions[4]);
        pTop->m_Members.SetSize(5);
        pTop->m_Members.SetAt(1, Make({Step::Shape, 3}));
        ASSERT_TRUE(pFrame->AddShape(pTop));
        frames.push_back(pFrame);
        tops.push_back(pTop);
    }
    CKeyFrame::CShapeUses uses;
    const auto links = [](const CShapeGroup* pGroup) {
        std::vector<const CShapeParent*> out;
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            const ShapeByFrame* pMember = pGroup->GetMember(i);
            out.push_back(pMember ? pMember->GetGroupParent() : nullptr);
        }
        return out;
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const FillCase& c = cases[i];
        CShapeParent* pGroup = definitions[static_cast<size_t>(c.group)];
        if (c.step == Fill::RemoveMember) {
            for (int k = 0; k < 2; ++k)
                tops[static_cast<size_t>(k)]->RemoveMember(added[static_cast<size_t>(k)][static_cast<size_t>(c.definition)]);
        } else {
            BOOL answers[2];
            for (int k = 0; k < 2; ++k) {
                ShapeByFrame* pShape = c.step == Fill::Member   ? Make({Step::Shape, c.definition})
                                       : c.step == Fill::Itself ? tops[static_cast<size_t>(k)]
                                                                : added[static_cast<size_t>(k)][static_cast<size_t>(c.definition)];
                answers[k] = k == 0 ? WalkAddToGroup(frames[0], pShape, pGroup) : uses.AddToGroup(frames[1], pShape, pGroup);
                if (c.step == Fill::Member && !answers[k])
                    delete pShape;
                else if (c.step == Fill::Member)
                    added[static_cast<size_t>(k)][i] = pShape;
            }
            EXPECT_EQ(answers[0], answers[1]);
        }
        EXPECT_EQ(Contents(frames[0]), Contents(frames[1]));
        EXPECT_EQ(links(tops[0]), links(tops[1]));
    }
    EXPECT_EQ(tops[1]->GetMemberCount(), 8);
    // The shape uses hold the members: their definitions are refused as shapes.
    qxtest::MessageLog& messages = qxtest::Messages();
    messages.Clear();
    ShapeByFrame* pShape = Make({Step::Shape, 2});
    EXPECT_FALSE(uses.AddShape(frames[1], pShape));
    delete pShape;
    EXPECT_EQ(messages.Count(), 1u);
}

} // namespace

// Members of groups that nest, with a group definition that more than one
// group of the key frame stands on: each member goes to the group the walk
// along the key frame finds first for its group definition, also when a
// group added later comes before the one found so far (in an earlier entry
// of the key frame, or earlier in the same entry), and after a group was
// taken out of its group between adds.
TEST_F(KeyFrameShapeUsesTest, NestedMembersGoToTheGroupTheWalkFindsFirst)
{
    enum class Nest { Member, TakeOutLast };
    struct NestCase
    {
        Nest step;
        int definition;   // a new member's (S1..S4 are 0..3, G1..G3 4..6)
        int group;        // the group definition it names
    };
    // Each key frame: [empty, G1 {empty, G2, empty, empty}, G3, empty].
    const std::vector<NestCase> cases = {
        {Nest::Member, 0, 5},        // S1 into the only G2 group, inside G1
        {Nest::Member, 1, 6},        // S2 into the only G3 group, in the third entry
        {Nest::Member, 6, 4},        // a G3 group into G1: the first G3 now
        {Nest::Member, 2, 6},        // S3 into it, not into the third entry's
        {Nest::Member, 5, 6},        // a G2 group into the nested G3: before G1's G2
        {Nest::Member, 0, 5},        // S1 into that one
        {Nest::Member, 5, 5},        // a G2 group inside the first G2
        {Nest::Member, 1, 5},        // still into the outer of the two
        {Nest::Member, 4, 4},        // a G1 group inside G1: the outer stays first
        {Nest::Member, 3, 4},        // S4 into the outer G1's last empty entry
        {Nest::Member, 3, 3},        // S4 names no group definition: not placed
        {Nest::TakeOutLast, 5, 6},   // the first G2 taken out of the nested G3
        {Nest::Member, 2, 5},        // into G1's G2 again
        {Nest::Member, 5, 6},        // a G2 group into the nested G3 after S3
        {Nest::Member, 3, 5},        // into the new one
    };
    std::vector<CKeyFrame*> frames;
    for (int k = 0; k < 2; ++k) {
        auto* pG1 = new CShapeGroup(definitions[4]);
        pG1->m_Members.SetSize(4);
        pG1->m_Members.SetAt(1, new CShapeGroup(definitions[5]));
        const std::vector<ShapeByFrame*> layout = {nullptr, pG1, new CShapeGroup(definitions[6]), nullptr};
        frames.push_back(FrameOf(layout));
    }
    ASSERT_EQ(frames[1]->GetShapeCount(), 4);
    CKeyFrame::CShapeUses uses;
    std::vector<ShapeByFrame*> takenOut;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const NestCase& c = cases[i];
        CShapeParent* pGroup = definitions[static_cast<size_t>(c.group)];
        if (c.step == Nest::TakeOutLast) {
            for (CKeyFrame* pFrame : frames) {
                auto* pOuter = static_cast<CShapeGroup*>(pFrame->FindShapeByParent(pGroup));
                ASSERT_NE(pOuter, nullptr);
                ShapeByFrame* pLast = pOuter->GetMember(pOuter->GetMemberCount() - 1);
                ASSERT_EQ(pLast->GetParentShape(), definitions[static_cast<size_t>(c.definition)]);
                pOuter->RemoveMember(pLast);
                takenOut.push_back(pLast);
            }
        } else {
            ShapeByFrame* pA = Make({Step::Shape, c.definition});
            ShapeByFrame* pB = Make({Step::Shape, c.definition});
            const BOOL bA = WalkAddToGroup(frames[0], pA, pGroup);
            const BOOL bB = uses.AddToGroup(frames[1], pB, pGroup);
            EXPECT_EQ(bA, bB);
            if (!bA)
                delete pA;
            if (!bB)
                delete pB;
        }
        EXPECT_EQ(Contents(frames[0]), Contents(frames[1]));
    }
    for (ShapeByFrame* pShape : takenOut)
        delete pShape;
}
