// Bone bindings of a per-frame shape: vertices bound to the nearest bone
// points, the footprint keeping bindings on one side of the painted area,
// mappings carried over to a copy, and the mappings following a vertex
// that changes kind or goes.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/BoneMapping.h"
#include "model/BonesShape.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "support/BoneFixtures.h"
#include "support/DocumentFixture.h"
#include "view/ShapeFootPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BoneBindingTest : public qxtest::DocumentTest
{
protected:
    // A bone on a new bones definition of the current movie, at (x, y).
    CBonesByFrame* MakeBone(float x, float y, std::initializer_list<std::pair<float, float>> joints)
    {
        return qxtest::NewBone(*doc, x, y, joints);
    }
    // A drawn outline in key frame 0 holding a skeleton of the bones.
    NSidedByFrame* MakeHolder(std::initializer_list<std::pair<float, float>> points,
                              std::initializer_list<CBonesByFrame*> bones)
    {
        auto* pDef = new NSidedShape("S1", 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 10, 10), 1, 0, 1);
        for (auto [x, y] : points)
            pShape->AddLineVertex(x, y, 0);
        auto* pSkeleton = new CSkeleton;
        for (CBonesByFrame* p : bones)
            pSkeleton->AddBone(p);
        pShape->SetSkeleton(pSkeleton);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pShape;
    }
    // The mappings of the vertex, in list order.
    static std::vector<CBonesMapping*> MappingsOf(const CSkeleton* pSkeleton, const CVertexByFrame* pVertex)
    {
        std::vector<CBonesMapping*> found;
        for (int i = 0; i < pSkeleton->GetMappingCount(); ++i) {
            CBonesMapping* p = pSkeleton->GetMapping(i);
            if (p && p->m_pShapeVertex == pVertex)
                found.push_back(p);
        }
        return found;
    }
};

TEST_F(BoneBindingTest, VerticesBindToTheNearestNeighbouringBonePoints)
{
    // Bone A along y = 0 with three points; bone B upright at x = 0 below
    // it, glued to nothing. The holder sits at (0, 0).
    CBonesByFrame* pA = MakeBone(0, 0, {{0, 0}, {100, 0}, {200, 0}});
    CBonesByFrame* pB = MakeBone(0, 30, {{0, 0}, {0, 30}});
    NSidedByFrame* pHolder = MakeHolder({{110, -5}, {50, -5}, {0, 12}}, {pA, pB});
    // Vertex 3 is a curve vertex: its control point follows the same points.
    pHolder->AddCurveVertex(190, 5, 195, 10, 0);
    pHolder->BindToOwnSkeleton(nullptr, CPoint(0, 0));
    CSkeleton* pSkeleton = pHolder->GetSkeleton();

    struct Case
    {
        int vertex;
        CVertexByFrame *pFirst, *pSecond;
        int mappings;
    };
    const Case cases[] = {
        // Nearest, then the nearer of its neighbours along the bone.
        {0, pA->GetVertex(1), pA->GetVertex(2), 1},
        // Two points at equal distance: the first one found stays nearest.
        {1, pA->GetVertex(0), pA->GetVertex(1), 1},
        // The nearer points of bone B are no neighbours of A's point: the
        // vertex follows its one nearest point.
        {2, pA->GetVertex(0), pA->GetVertex(0), 1},
        // A curve vertex gets a line and a spline mapping.
        {3, pA->GetVertex(2), pA->GetVertex(1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        const std::vector<CBonesMapping*> maps = MappingsOf(pSkeleton, pHolder->GetVertex(c.vertex));
        ASSERT_EQ(static_cast<int>(maps.size()), c.mappings);
        for (size_t k = 0; k < maps.size(); ++k) {
            EXPECT_EQ(maps[k]->IsSpline(), k == 1 ? 1 : 0);
            EXPECT_EQ(maps[k]->m_pJointA, c.pFirst);
            EXPECT_EQ(maps[k]->m_pJointB, c.pSecond);
            EXPECT_EQ(maps[k]->m_pBoneA, pA);
            EXPECT_EQ(maps[k]->m_pShape, pHolder);
        }
    }
    EXPECT_EQ(pSkeleton->GetMappingCount(), 5);
}

TEST_F(BoneBindingTest, TheFootprintKeepsBindingsOnOneSideOfThePaintedArea)
{
    // A painted band across rows 20..29 (the offset moves the canvas by 5
    // down into the grid): a vertex above the band reaches only the bone
    // point above it.
    CShapeFootPrint footprint;
    ASSERT_TRUE(footprint.Create(200, 100));
    footprint.Clear();
    for (int y = 20; y < 30; ++y)
        footprint.FillSpan(0, 199, y, 1);
    CBonesByFrame* pBone = MakeBone(0, 0, {{10, 40}, {10, 0}});
    NSidedByFrame* pHolder = MakeHolder({{12, 45}, {150, 90}}, {pBone});
    pHolder->BindToOwnSkeleton(&footprint, CPoint(0, 5));
    CSkeleton* pSkeleton = pHolder->GetSkeleton();
    std::vector<CBonesMapping*> maps = MappingsOf(pSkeleton, pHolder->GetVertex(0));
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->m_pJointA, pBone->GetVertex(0));
    EXPECT_EQ(maps[0]->m_pJointB, pBone->GetVertex(0));

    // Without a skeleton nothing happens; a vertex that reaches no point
    // gets no mapping.
    for (int y = 0; y < 100; ++y)
        footprint.FillSpan(0, 199, y, y % 2);
    pSkeleton->Clear();
    pHolder->BindToOwnSkeleton(&footprint, CPoint(0, 0));
    EXPECT_EQ(pSkeleton->GetMappingCount(), 0);
    auto* pDef = new NSidedShape("S2", 1);
    doc->AddShapeParent(pDef);
    NSidedByFrame plain(pDef, 0, 1, 0, 1);
    plain.AddLineVertex(1, 1, 0);
    plain.BindToOwnSkeleton(nullptr, CPoint(0, 0));
    EXPECT_EQ(plain.GetSkeleton(), nullptr);
}

TEST_F(BoneBindingTest, CopiedMappingsFollowTheCopyByPosition)
{
    CBonesByFrame* pUpper = MakeBone(0, 0, {{0, 0}, {40, 0}});
    CBonesByFrame* pLower = MakeBone(40, 0, {{0, 0}, {0, 30}});
    NSidedByFrame* pHolder = MakeHolder({{0, 5}, {45, 25}, {10, 10}}, {pUpper, pLower});
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pUpper, pUpper->GetVertex(1));
    pJoint->AddPoint(pLower, pLower->GetVertex(0));
    CSkeleton* pSource = pHolder->GetSkeleton();
    pSource->AddJoint(pJoint);
    pHolder->BindToOwnSkeleton(nullptr, CPoint(0, 0));
    ASSERT_EQ(pSource->GetMappingCount(), 3);

    // A copy of the skeleton: bones, joints and mappings cloned, every
    // reference still the source's until the copy's holder takes them.
    std::unique_ptr<ShapeByFrame> pCopy(pHolder->CloneFrame());
    ASSERT_NE(pCopy, nullptr);
    auto target = std::make_unique<CSkeleton>();
    for (int b = 0; b < pSource->GetBoneCount(); ++b)
        target->AddBone(pSource->GetBone(b)->CloneFrame());
    for (int m = 0; m < pSource->GetMappingCount(); ++m)
        target->AddMapping(pSource->GetMapping(m)->Clone());
    pCopy->CopyMappings(pSource, target.get(), pHolder);
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        const CBonesMapping* pFrom = pSource->GetMapping(m);
        const CBonesMapping* pTo = target->GetMapping(m);
        EXPECT_EQ(pTo->m_pShape, pCopy.get());
        EXPECT_EQ(pTo->m_pShapeVertex, pCopy->GetVertex(CSkeleton::IndexOfVertexIn(pHolder, pFrom->m_pShapeVertex)));
        const int a = pSource->IndexOfBone(pFrom->m_pBoneA);
        EXPECT_EQ(pTo->m_pBoneA, target->GetBone(a));
        EXPECT_EQ(pTo->m_pJointA,
                  target->GetBone(a)->GetVertex(CSkeleton::IndexOfVertexIn(pFrom->m_pBoneA, pFrom->m_pJointA)));
        EXPECT_NE(pTo->m_pJointB, nullptr);
    }

    // Moving the mappings back to the holder by vertex identity.
    pHolder->RetargetMappings(target.get(), pCopy.get());
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(target->GetMapping(m)->m_pShapeVertex, pSource->GetMapping(m)->m_pShapeVertex);
    // The copied bones were cloned for the target, which deletes them.
}

TEST_F(BoneBindingTest, MappingsFollowAVertexThatChangesKindOrGoes)
{
    CBonesByFrame* pBone = MakeBone(0, 0, {{0, 0}, {50, 0}});
    NSidedByFrame* pHolder = MakeHolder({{0, 5}, {50, 5}, {25, 40}, {5, 30}}, {pBone});
    pHolder->BindToOwnSkeleton(nullptr, CPoint(0, 0));
    CSkeleton* pSkeleton = pHolder->GetSkeleton();
    ASSERT_EQ(pSkeleton->GetMappingCount(), 4);

    // Line to curve: the line mapping, in its place, follows the new vertex
    // and a spline mapping on the same bone points joins it for the control
    // point, as a fresh binding of a curve vertex would give.
    CBonesMapping* pBefore = MappingsOf(pSkeleton, pHolder->GetVertex(1))[0];
    CVertexByFrame* pJointA = pBefore->m_pJointA;
    CVertexByFrame* pJointB = pBefore->m_pJointB;
    pHolder->ToggleVertexKind(pHolder->GetVertex(1)->GetVertexParent());
    ASSERT_TRUE(pHolder->GetVertex(1)->IsSpline());
    std::vector<CBonesMapping*> maps = MappingsOf(pSkeleton, pHolder->GetVertex(1));
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0], pBefore);
    EXPECT_EQ(pSkeleton->GetMapping(1), pBefore);
    EXPECT_EQ(maps[1]->IsSpline(), 1);
    for (CBonesMapping* p : maps) {
        EXPECT_EQ(p->m_pJointA, pJointA);
        EXPECT_EQ(p->m_pJointB, pJointB);
    }

    // Curve to line: a curve mapping alone turns into a line mapping on the
    // same points, in its place; beside a line mapping it goes.
    pSkeleton->RemoveMapping(pBefore);
    delete pBefore;
    pHolder->ToggleVertexKind(pHolder->GetVertex(1)->GetVertexParent());
    maps = MappingsOf(pSkeleton, pHolder->GetVertex(1));
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->IsSpline(), 0);
    EXPECT_EQ(maps[0]->m_pJointA, pJointA);
    EXPECT_EQ(maps[0]->m_pJointB, pJointB);
    pHolder->ToggleVertexKind(pHolder->GetVertex(1)->GetVertexParent());
    pHolder->ToggleVertexKind(pHolder->GetVertex(1)->GetVertexParent());
    EXPECT_EQ(MappingsOf(pSkeleton, pHolder->GetVertex(1)).size(), 1u);
    ASSERT_EQ(pSkeleton->GetMappingCount(), 4);

    // A removed vertex takes its mapping with it; removing a vertex without
    // mappings changes nothing.
    CVertexByFrame* pGone = pHolder->GetVertex(2);
    pHolder->RemoveVertex(2);
    EXPECT_EQ(pSkeleton->GetMappingCount(), 3);
    for (int i = 0; i < pSkeleton->GetMappingCount(); ++i)
        EXPECT_NE(pSkeleton->GetMapping(i)->m_pShapeVertex, pGone);
    pHolder->RemoveMappingsOfVertex(pSkeleton, pGone);
    EXPECT_EQ(pSkeleton->GetMappingCount(), 3);

    // The key frame removes the holder's mappings of a shape.
    doc->GetKeyFrame(0)->RemoveOwnMappingsOfShape(pHolder);
    EXPECT_EQ(pSkeleton->GetMappingCount(), 0);
}

} // namespace
