// Skeletons, shared joints and bone mappings: the lists, the joint queries,
// aligning shared joints, the record and the weights of a mapped vertex.
#include "file/ZivTagStream.h"
#include "model/BoneMapping.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using qxtest::Messages;

namespace {

// A bone: a polyline of joints at (x, y) on a definition of its own.
struct Bones
{
    // Each bone is built on a raw pointer to one of these definitions. Holding them by unique_ptr
    // keeps their addresses fixed while the vector grows, and the tests declare Bones before the
    // skeleton so that the definitions are destroyed after it.
    std::vector<std::unique_ptr<NSidedShape>> defs;
    // Joints are given relative to the bone's translation, and their order in the list becomes
    // their vertex index. The helper keeps no pointer to the returned bone.
    NSidedByFrame* Make(float x, float y, std::initializer_list<std::pair<float, float>> joints)
    {
        defs.push_back(std::make_unique<NSidedShape>("B", 0));
        auto* pBone = new NSidedByFrame(defs.back().get(), 0, 1, 0, 0);
        pBone->SetXTranslate(x);
        pBone->SetYTranslate(y);
        for (auto [jx, jy] : joints)
            pBone->AddLineVertex(jx, jy, 0);
        return pBone;
    }
};

TEST(SkeletonTest, ListsFillTheFirstEmptySlotAndRemoveWithoutDeleting)
{
    Bones bones;
    CSkeleton skeleton;
    // Three empty entries come first, so the first three bones must fill them and only the fourth
    // may lengthen the list: the count ends at 4, not 7.
    skeleton.m_Bones.SetSize(3);
    for (int i = 0; i < 4; ++i)
        skeleton.AddBone(bones.Make(0, 0, {{0, 0}, {10, 0}}));
    EXPECT_EQ(skeleton.GetBoneCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(skeleton.GetBone(i), nullptr);
    EXPECT_EQ(skeleton.IndexOfBone(skeleton.GetBone(2)), 2);

    auto* pMap = new CLineBonesMapping;
    // Never added to the skeleton, so removing it must answer 0 and leave the count at 1.
    CLineBonesMapping outside;
    skeleton.AddMapping(pMap);
    EXPECT_EQ(skeleton.RemoveMapping(&outside), 0);
    EXPECT_EQ(skeleton.GetMappingCount(), 1);
    auto* pOther = new CSplineBonesMapping;
    EXPECT_EQ(skeleton.ReplaceMapping(pMap, pOther), 1);
    EXPECT_EQ(skeleton.GetMapping(0), pOther);
    // Replacing and removing only detach a mapping. The caller still has to delete it, and a
    // skeleton that deleted it too would free it twice.
    delete pMap;
    EXPECT_EQ(skeleton.RemoveMapping(pOther), 1);
    EXPECT_EQ(skeleton.GetMappingCount(), 0);
    delete pOther;
}

TEST(SkeletonTest, NeighboursAlongABoneAndAcrossAJoint)
{
    Bones bones;
    CSkeleton skeleton;
    NSidedByFrame* pA = bones.Make(0, 0, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // A's last joint lies at 0 + 30 and B's first at 30 + 0, so they coincide at x = 30. Sharing a
    // position does not join them; only a CSharedJoint does.
    NSidedByFrame* pB = bones.Make(30, 0, {{0, 0}, {10, 0}, {20, 0}});
    skeleton.AddBone(pA);
    skeleton.AddBone(pB);
    auto v = [](NSidedByFrame* b, int i) { return b->GetVertex(i); };
    struct Case { CVertexByFrame* a; NSidedByFrame* ba; CVertexByFrame* b; NSidedByFrame* bb; int result; };
    // The sense is inverted: 1 means not neighbours. Vertices 0 and 2 are two apart and give 1,
    // while adjacent vertices, a vertex with itself and a null vertex give 0.
    const Case sameBone[] = {
        {v(pA, 0), pA, v(pA, 2), pA, 1}, {v(pA, 1), pA, v(pA, 2), pA, 0}, {v(pA, 2), pA, v(pA, 2), pA, 0},
        {nullptr, pA, v(pA, 2), pA, 0},
    };
    for (const Case& c : sameBone)
        EXPECT_EQ(skeleton.AreNotNeighbours(c.a, c.ba, c.b, c.bb), c.result);
    // Unjoined bones are never neighbours; glue A's end to B's start.
    EXPECT_EQ(skeleton.AreNotNeighbours(v(pA, 3), pA, v(pB, 1), pB), 1);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, v(pA, 3));
    pJoint->AddPoint(pB, v(pB, 0));
    skeleton.AddJoint(pJoint);
    // A's vertex 3 now stands for B's vertex 0, which is next to B's vertex 1. B's vertex 2 is two
    // steps from the joint, so the next check still gives 1, there with the bones passed in the
    // opposite order.
    EXPECT_EQ(skeleton.AreNotNeighbours(v(pA, 3), pA, v(pB, 1), pB), 0);
    EXPECT_EQ(skeleton.AreNotNeighbours(v(pB, 2), pB, v(pA, 3), pA), 1);
    EXPECT_EQ(skeleton.AreJoined(v(pA, 3), v(pB, 0)), 1);
    EXPECT_EQ(skeleton.AreJoined(v(pA, 2), v(pB, 0)), 0);
    EXPECT_EQ(skeleton.AreJoined(v(pA, 3), nullptr), 0);
}

TEST(SkeletonTest, AligningMovesEveryPointToTheFirstPointOfItsJoint)
{
    Bones bones;
    CSkeleton skeleton;
    NSidedByFrame* p1 = bones.Make(0, 0, {{5, 5}});
    NSidedByFrame* p2 = bones.Make(100, 0, {{1, 1}});
    NSidedByFrame* p3 = bones.Make(0, 50, {{2, 2}});
    auto* pJoint = new CSharedJoint;
    // Order matters: p1 is added first, so its joint at (5, 5) is the target. The others start at
    // (101, 1) and (2, 52).
    for (NSidedByFrame* b : {p1, p2, p3}) {
        skeleton.AddBone(b);
        pJoint->AddPoint(b, b->GetVertex(0));
    }
    skeleton.AddJoint(pJoint);
    skeleton.AlignSharedJoints(0);
    for (NSidedByFrame* b : {p1, p2, p3}) {
        EXPECT_FLOAT_EQ(b->GetX() + b->GetVertex(0)->GetX(), 5.0f);
        EXPECT_FLOAT_EQ(b->GetY() + b->GetVertex(0)->GetY(), 5.0f);
    }
    // With the sum above also 5, this shows that the first point's own bone and vertex stay where
    // they were.
    EXPECT_FLOAT_EQ(p1->GetVertex(0)->GetX(), 5.0f);
}

TEST(SkeletonTest, RecordCountsAndPointsReadBack)
{
    CSkeleton empty;
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    ASSERT_EQ(empty.Write(out, nullptr, 1), 1);
    // An empty skeleton still writes both counts. The reading cases below start at $nb$, so Read
    // expects $sk$ to have been consumed already.
    EXPECT_EQ(text.str(), "$sk$\r\n$nb$\r\n0\r\n$nj$\r\n0\r\n");

    struct Case { int version; const char* text; int result; int bones; bool oldBones; const char* message; };
    // Version 34 succeeds on empty text, so nothing is read for it. A bone count takes effect
    // before $nj$ is read, which is why the failed $nk$ case still has 2 bones, whereas the
    // oversized count is refused and leaves 0.
    const Case cases[] = {
        {110, "$nb$\n3\n$nj$\n1\n", 1, 3, false, nullptr},
        {87, "$nb$\n0\n$nj$\n0\n", 1, 0, true, nullptr},
        {34, "", 1, 0, true, nullptr},
        {110, "$nx$\n3\n", 0, 0, false, "expected $nb$ in CSkeleton"},
        {110, "$nb$\n2\n$nk$\n0\n", 0, 2, false, "expected $nj$ in CSkeleton"},
        {110, "$nb$\n2000000000\n", 0, 0, false, "bad value for $nb$ in CSkeleton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case so that Last() cannot answer with a message from an earlier one.
        Messages().Clear();
        std::istringstream in(c.text);
        ZivRecordContext ctx;
        ctx.m_FileVersion = c.version;
        ZivInStream reader(in, ctx);
        CSkeleton skeleton;
        char line[256];
        EXPECT_EQ(skeleton.Read(reader, nullptr, line), c.result);
        EXPECT_EQ(skeleton.GetBoneCount(), c.bones);
        EXPECT_EQ(ctx.m_bOldBones != 0, c.oldBones);
        if (c.message) {
            EXPECT_EQ(Messages().Last(), c.message);
        }
    }

    // A point resolves against the bones read before it.
    Bones bones;
    CSkeleton skeleton;
    skeleton.AddBone(bones.Make(0, 0, {{0, 0}, {1, 1}}));
    auto* pJoint = new CSharedJoint;
    skeleton.AddJoint(pJoint);
    struct Point { const char* text; int result; };
    // $sh$ picks the bone and $ve$ its vertex. With one bone of two vertices, only bone 0 with
    // vertex 0 or 1 resolves; an index equal to the count or below zero fails.
    const Point points[] = {{"$sh$\n0\n$ve$\n1\n", 1}, {"$sh$\n1\n$ve$\n0\n", 0}, {"$sh$\n0\n$ve$\n2\n", 0},
                            {"$sh$\n-1\n$ve$\n0\n", 0}};
    for (const Point& p : points) {
        std::istringstream in(p.text);
        ZivRecordContext ctx;
        ZivInStream reader(in, ctx);
        char line[256];
        EXPECT_EQ(skeleton.ReadBonesPoint(reader, pJoint, line), p.result) << p.text;
    }
    // All four records were read into the same joint, so a count of 1 proves that the failed ones
    // added no point.
    EXPECT_EQ(pJoint->GetPointCount(), 1);
}

TEST(BoneMappingTest, CloneKeepsKindAndReferencesAndWeightsFollowTheNearerJoint)
{
    CLineBonesMapping line;
    EXPECT_EQ(line.IsSpline(), 0);
    CBonesMapping base;
    EXPECT_EQ(base.Clone(), nullptr);
    CSplineBonesMapping spline;
    // Only an address to compare, not a real shape: cloning has to copy the pointer without
    // following it.
    spline.m_pShape = reinterpret_cast<ShapeByFrame*>(&line);
    spline.m_nValid = 7;
    std::unique_ptr<CBonesMapping> copy(spline.Clone());
    EXPECT_EQ(copy->IsSpline(), 1);
    EXPECT_EQ(copy->m_pShape, spline.m_pShape);
    // The clone does not carry over the source's 7.
    EXPECT_EQ(copy->m_nValid, 1);
    CSplineBonesMapping target;
    line.CopyTo(&target);
    // Copying from a line mapping leaves the target's own kind unchanged.
    EXPECT_EQ(target.IsSpline(), 1);

    using J = CBonesMapping::JointState;
    // Follow takes both joints' old states, then both new ones, and writes the moved point here.
    // It returns false when neither joint has moved far enough.
    float x = 0, y = 0;
    // One joint (B the same as A): the point moves exactly with it.
    EXPECT_TRUE(CBonesMapping::Follow(0, 0, 3, 4, J{0, 0, 0, 0}, J{0, 0, 0, 0}, J{0, 0, 2, 1}, J{0, 0, 2, 1}, x, y));
    // The joint moved by (2, 1), so (3, 4) becomes (5, 5).
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    // Midway between two joints: the average of their moves.
    EXPECT_TRUE(CBonesMapping::Follow(0, 0, 5, 0, J{0, 0, 0, 0}, J{0, 0, 10, 0}, J{0, 0, 0, 2}, J{0, 0, 10, 4}, x, y));
    // A rose by 2 and B by 4, and (5, 0) is equally far from both: (2 + 4) / 2 = 3.
    EXPECT_FLOAT_EQ(y, 3.0f);
    // Next to joint A: follows A fully.
    EXPECT_TRUE(CBonesMapping::Follow(0, 0, 0, 0, J{0, 0, 0, 0}, J{0, 0, 10, 0}, J{0, 0, 0, 2}, J{0, 0, 10, 4}, x, y));
    EXPECT_FLOAT_EQ(y, 2.0f);
    // No joint moved by 0.0001: nothing changes.
    EXPECT_FALSE(CBonesMapping::Follow(0, 0, 1, 1, J{0, 0, 1, 1}, J{0, 0, 2, 2}, J{0, 0, 1.00005f, 1}, J{0, 0, 2, 2}, x, y));
}

} // namespace
