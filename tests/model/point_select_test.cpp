// Point and joint picks of a shape (a click keeps or selects the point
// under it, Shift adds and toggles, a band selects what it encloses) and
// the drag of selected joints: a dragged joint keeps its bone's length and
// turns about its neighbour, glued bones follow, bound vertices follow
// their joints, and a bone of no length divides by nothing.
#include "ShapeFixtures.h"
#include "../file/ProjectFixtures.h"

#include "model/BoneMapping.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/PointPick.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/SymbolFixtures.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::DrawnShape;

std::string Flags(const ShapeByFrame* pShape)
{
    std::string s;
    for (int i = 0; i < pShape->GetVertexCount(); ++i)
        s += pShape->GetVertex(i)->IsFlagged() ? '1' : '0';
    return s;
}

void SetFlags(ShapeByFrame* pShape, const std::string& flags)
{
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        if (flags[static_cast<size_t>(i)] == '1')
            pShape->GetVertex(i)->SetFlagged();
        else
            pShape->GetVertex(i)->ClearFlagged();
    }
}

QxPointPick Pick(BOOL bShift)
{
    QxPointPick pick;
    pick.origin = CPoint(0, 0);
    pick.zoom = 1.0f;
    pick.bShift = bShift;
    return pick;
}

// --- picks ---------------------------------------------------------------------

TEST(PointPickTest, ClicksAndBandsFollowShift)
{
    // The rectangle's corners stand on (10, 20), (110, 20), (110, 70), (10, 70).
    struct Case
    {
        const char* name;
        const char* before;
        bool bBand;
        CPoint at;
        CRect band;
        BOOL bShift;
        const char* after;
    };
    const Case cases[] = {
        {"a click keeps only the point hit", "1000", false, {110, 20}, {}, 0, "0100"},
        {"Shift adds the point hit", "1000", false, {110, 20}, {}, 1, "1100"},
        {"Shift unselects a selected point hit", "1100", false, {10, 20}, {}, 1, "0100"},
        {"a click on a selected point keeps it", "1010", false, {10, 20}, {}, 0, "1000"},
        {"a click on nothing unselects all", "1111", false, {60, 45}, {}, 0, "0000"},
        {"a band selects inside and drops outside", "0010", true, {}, {0, 10, 120, 30}, 0, "1100"},
        {"a band with Shift toggles inside and keeps outside", "1010", true, {}, {0, 10, 120, 30}, 1, "0110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnShape rect = qxtest::MakeRectangle();
        SetFlags(rect.shape.get(), c.before);
        QxPointPick pick = Pick(c.bShift);
        if (c.bBand)
            rect.shape->BoxSelectPoints(pick, c.band);
        else
            rect.shape->ClickSelectPoints(pick, c.at);
        EXPECT_EQ(c.after, Flags(rect.shape.get()));
        EXPECT_EQ(std::string(c.after) != c.before, pick.bChanged != 0);
        EXPECT_EQ(std::string(c.after).find('1') != std::string::npos, pick.bAnySelected != 0);
    }
}

TEST(PointPickTest, OneClickKeepsOnlyTheFirstOfOverlappingSelectedPoints)
{
    // Two rectangles on the same place, the upper one picked first.
    DrawnShape upper = qxtest::MakeRectangle(), lower = qxtest::MakeRectangle();
    SetFlags(upper.shape.get(), "1000");
    SetFlags(lower.shape.get(), "1000");
    QxPointPick pick = Pick(0);
    upper.shape->ClickSelectPoints(pick, CPoint(10, 20));
    lower.shape->ClickSelectPoints(pick, CPoint(10, 20));
    EXPECT_EQ("1000", Flags(upper.shape.get()));
    EXPECT_EQ("0000", Flags(lower.shape.get()));
    EXPECT_EQ(1, pick.nCount);

    // A shape closed to point editing is left alone.
    lower.shape->m_bPointEditing = 0;
    SetFlags(lower.shape.get(), "0001");
    QxPointPick other = Pick(0);
    lower.shape->ClickSelectPoints(other, CPoint(10, 20));
    EXPECT_EQ("0001", Flags(lower.shape.get()));
    EXPECT_FALSE(lower.shape->HasSelectedPointAtPress(CPoint(10, 70), CPoint(0, 0), 1.0f));
    EXPECT_TRUE(upper.shape->HasSelectedPointAtPress(CPoint(11, 21), CPoint(0, 0), 1.0f));
    EXPECT_FALSE(upper.shape->HasSelectedPointAtPress(CPoint(110, 20), CPoint(0, 0), 1.0f));
}

TEST(PointPickTest, ASymbolInstancePicksItsMastersPointsThroughItsMatrix)
{
    qxtest::TestDocument built;
    CZivDoc& doc = *built.doc;
    qxtest::Messages().Clear();
    QxMainWindow().nCurrentKeyFrame = 0;
    // A 100 x 50 rectangle at (10, 10) kept as a symbol; the instance stands
    // at the rectangle's place and is drawn twice as wide.
    auto* pDefinition = new NSidedShape("R1", 1);
    doc.AddShapeParent(pDefinition);
    auto* pShape = new NSidedByFrame(pDefinition, RGB(200, 40, 40), 2, RGB(0, 0, 255), 1);
    pShape->SetXTranslate(10.0f);
    pShape->SetYTranslate(10.0f);
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
        pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    CKeyFrame* pFrame = doc.GetKeyFrame(0);
    pFrame->AddShape(pShape);
    pShape->Select();
    auto* pInstance = dynamic_cast<CNonTextByFrame*>(qxtest::ConvertToSymbolInPlace(doc, pFrame, pShape));
    ASSERT_NE(nullptr, pInstance);
    pInstance->SetScaleX(2.0f);
    ShapeByFrame* pMaster = pInstance->GetMaster();
    ASSERT_NE(nullptr, pMaster);
    ASSERT_EQ(4, pMaster->GetVertexCount());

    // The master's second corner shows at the instance's place plus twice
    // its own x: a click there picks it, a band around it too.
    const float cornerX = pInstance->GetX() + 2.0f * (pMaster->GetX() + pMaster->GetVertex(1)->GetX());
    const float cornerY = pInstance->GetY() + pMaster->GetY() + pMaster->GetVertex(1)->GetY();
    const CPoint corner(static_cast<int>(cornerX + 0.5f), static_cast<int>(cornerY + 0.5f));
    QxPointPick click = Pick(0);
    pInstance->ClickSelectPoints(click, corner);
    EXPECT_EQ("0100", Flags(pMaster));
    QxPointPick band = Pick(0);
    pInstance->BoxSelectPoints(band, CRect(corner.x - 3, corner.y - 3, corner.x + 3, corner.y + 60));
    EXPECT_EQ("0110", Flags(pMaster));
    EXPECT_TRUE(pInstance->HasSelectedPointAtPress(corner, CPoint(0, 0), 1.0f));

    // While another instance edits the master, this one leaves it alone.
    pInstance->GetParentShape()->GetGlyphHolder()->m_bChangedOnce = 1;
    QxPointPick ignored = Pick(0);
    pInstance->ClickSelectPoints(ignored, CPoint(0, 0));
    EXPECT_EQ("0110", Flags(pMaster));
    EXPECT_FALSE(ignored.bChanged);
    pInstance->m_bEditsMaster = 1;
    QxPointPick editing = Pick(0);
    pInstance->ClickSelectPoints(editing, CPoint(0, 0));
    EXPECT_EQ("0000", Flags(pMaster));
}

// --- skeletons -----------------------------------------------------------------

// A shape with a skeleton of bones (open polylines at (10, 10)); the
// definitions live as long as the fixture.
struct Rig
{
    std::vector<std::unique_ptr<NSidedShape>> defs;
    DrawnShape holder = qxtest::MakeDrawnShape(1, 1, 0.0f, 0.0f);
    CSkeleton* pSkeleton = new CSkeleton;

    explicit Rig(std::vector<std::vector<std::pair<float, float>>> bones)
    {
        holder.shape->AddLineVertex(25, 30, 0);
        holder.shape->AddLineVertex(200, 200, 0);
        for (const auto& joints : bones) {
            defs.push_back(std::make_unique<NSidedShape>("B", 0));
            auto* pBone = new NSidedByFrame(defs.back().get(), 0, 1, 0, 0);
            pBone->SetXTranslate(10.0f);
            pBone->SetYTranslate(10.0f);
            for (auto [x, y] : joints)
                pBone->AddLineVertex(x, y, 0);
            pSkeleton->AddBone(pBone);
        }
        holder.shape->SetSkeleton(pSkeleton);
    }
    ShapeByFrame* Bone(int i) const { return pSkeleton->GetBone(i); }
    CVertexByFrame* Joint(int bone, int j) const { return Bone(bone)->GetVertex(j); }
    void Glue(int boneA, int jointA, int boneB, int jointB)
    {
        auto* pJoint = new CSharedJoint;
        pJoint->AddPoint(Bone(boneA), Joint(boneA, jointA));
        pJoint->AddPoint(Bone(boneB), Joint(boneB, jointB));
        pSkeleton->AddJoint(pJoint);
    }
    // The holder's vertex i follows the two joints of a bone.
    void Bind(int vertex, int bone, int jointA, int jointB)
    {
        auto* pMapping = new CLineBonesMapping;
        pMapping->m_pShapeVertex = holder.shape->GetVertex(vertex);
        pMapping->m_pShape = holder.shape.get();
        pMapping->m_pJointA = Joint(bone, jointA);
        pMapping->m_pJointB = Joint(bone, jointB);
        pMapping->m_pBoneA = pMapping->m_pBoneB = Bone(bone);
        pSkeleton->AddMapping(pMapping);
    }
};

struct Pt
{
    float x, y;
};

void ExpectJoints(const ShapeByFrame* pBone, const std::vector<Pt>& expected)
{
    ASSERT_EQ(static_cast<int>(expected.size()), pBone->GetVertexCount());
    for (int j = 0; j < pBone->GetVertexCount(); ++j) {
        EXPECT_NEAR(expected[static_cast<size_t>(j)].x, pBone->GetVertex(j)->GetX(), 1e-3) << "joint " << j;
        EXPECT_NEAR(expected[static_cast<size_t>(j)].y, pBone->GetVertex(j)->GetY(), 1e-3) << "joint " << j;
    }
}

TEST(BoneDragTest, ADraggedJointKeepsItsBonesLength)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<float, float>> joints;
        int flagged;
        Pt drag;
        std::vector<int> rotationJoints;
        std::vector<Pt> after;
    };
    const Case cases[] = {
        // (0, 0)-(30, 40) is 50 long: dragged right of its second joint, the
        // first joint ends 50 to the right of it.
        {"the first joint turns about the second", {{0, 0}, {30, 40}}, 0, {130, 40}, {}, {{80, 40}, {30, 40}}},
        {"the last joint turns about the one before", {{0, 0}, {30, 40}}, 1, {-30, 60}, {}, {{0, 0}, {0, 50}}},
        {"a middle joint carries the joints after it", {{0, 0}, {30, 40}, {60, 40}}, 1, {20, -40}, {},
         {{0, 0}, {50, 0}, {80, 0}}},
        {"a rotation joint before makes the joint turn about the next one", {{0, 0}, {30, 40}, {60, 40}}, 1,
         {30, -40}, {0, 1}, {{30, -30}, {60, 10}, {60, 40}}},
        {"a drag onto the pivot moves nothing", {{0, 0}, {30, 40}}, 0, {30, 40}, {}, {{0, 0}, {30, 40}}},
        {"a bone of no length stays where it is", {{5, 5}, {5, 5}}, 0, {10, 0}, {}, {{5, 5}, {5, 5}}},
        {"a bone of one joint does not move", {{5, 5}}, 0, {10, 0}, {}, {{5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig now({c.joints}), before({c.joints});
        for (int j : c.rotationJoints)
            now.Joint(0, j)->GetVertexParent()->SetBoneOrientation(1);
        now.Joint(0, c.flagged)->SetFlagged();
        now.holder.shape->DragBonePoints(before.holder.shape.get(), c.drag.x, c.drag.y);
        ExpectJoints(now.Bone(0), c.after);
        for (int j = 0; j < now.Bone(0)->GetVertexCount(); ++j)
            EXPECT_TRUE(std::isfinite(now.Joint(0, j)->GetX()) && std::isfinite(now.Joint(0, j)->GetY()));
    }
}

TEST(BoneDragTest, GluedBonesAndBoundVerticesFollowAndRepeatedStepsDoNotAccumulate)
{
    const std::vector<std::vector<std::pair<float, float>>> bones = {{{0, 0}, {30, 40}}, {{30, 40}, {60, 40}}};
    Rig now(bones), before(bones);
    for (Rig* pRig : {&now, &before}) {
        pRig->Glue(0, 1, 1, 0);
        pRig->Bind(0, 0, 0, 1);
    }
    now.Joint(0, 1)->SetFlagged();
    // Two steps of one drag, each from the snapshot: the second one wins.
    now.holder.shape->DragBonePoints(before.holder.shape.get(), 5, 5);
    now.holder.shape->DragBonePoints(before.holder.shape.get(), 20, -40);
    ExpectJoints(now.Bone(0), {{0, 0}, {50, 0}});
    // The glued bone moved with the joint, by (20, -40) in all.
    EXPECT_FLOAT_EQ(30.0f, now.Bone(1)->GetX());
    EXPECT_FLOAT_EQ(-30.0f, now.Bone(1)->GetY());
    ExpectJoints(now.Bone(1), {{30, 40}, {60, 40}});
    // (25, 30) lies as far from both joints: it moves by half the second
    // joint's displacement.
    EXPECT_FLOAT_EQ(35.0f, now.holder.shape->GetVertex(0)->GetX());
    EXPECT_FLOAT_EQ(10.0f, now.holder.shape->GetVertex(0)->GetY());
    EXPECT_FLOAT_EQ(200.0f, now.holder.shape->GetVertex(1)->GetX());
}

TEST(BonePickTest, JointsArePickedUpToTheFirstBoneClosedToEditing)
{
    Rig rig({{{0, 0}, {30, 40}}, {{10, 0}}, {{20, 0}}});
    rig.Bone(1)->m_bPointEditing = 0;
    QxPointPick band = Pick(0);
    rig.holder.shape->BoxSelectBonePoints(band, CRect(0, 0, 200, 200));
    EXPECT_EQ("11", Flags(rig.Bone(0)));
    EXPECT_EQ("0", Flags(rig.Bone(1)));
    EXPECT_EQ("0", Flags(rig.Bone(2)));
    EXPECT_TRUE(band.bAnySelected);
    // The holder's own points are not joints.
    EXPECT_EQ("00", Flags(rig.holder.shape.get()));

    // A click on the second joint (at 40, 50) keeps only it; a drag that
    // starts on it starts on a selected joint.
    QxPointPick click = Pick(0);
    rig.holder.shape->ClickSelectBonePoints(click, CPoint(40, 50));
    EXPECT_EQ("01", Flags(rig.Bone(0)));
    EXPECT_TRUE(rig.holder.shape->HasSelectedBonePointAtPress(CPoint(40, 50), CPoint(0, 0), 1.0f));
    EXPECT_FALSE(rig.holder.shape->HasSelectedBonePointAtPress(CPoint(10, 10), CPoint(0, 0), 1.0f));
    QxPointPick shift = Pick(1);
    rig.holder.shape->ClickSelectBonePoints(shift, CPoint(10, 10));
    EXPECT_EQ("11", Flags(rig.Bone(0)));
}

} // namespace
