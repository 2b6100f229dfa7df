// Bones frames: joints kept in the history versions, and the joint upkeep.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/FrameGroup.h"
#include "model/ModifiedFrame.h"
#include "model/SharedJoint.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qxtest::PolyShape;
using qxtest::TestParent;

namespace {

class BonesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        frame = std::make_unique<CBonesFrame>();
        frame->InitHistory();
    }
    void TearDown() override
    {
        frame.reset();
        for (auto* p : identities)
            delete p;
        QxSetDocument(nullptr);
    }
    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CBonesFrame> frame;
    TestParent parent;
    std::vector<CVertexParent*> identities;
};

TEST_F(BonesTest, VersionsCopyJointsOntoTheCopiedShapes)
{
    EXPECT_TRUE(frame->GetCurrentMod()->IsKindOf(RUNTIME_CLASS(CModifiedBonesFrame)));
    // One definition per bone: a frame holds a definition once.
    TestParent second;
    auto* pA = new PolyShape(&parent);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 1, 1);
    auto* pB = new PolyShape(&second);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 2, 2);
    frame->AddShape(pA);
    frame->AddShape(pB);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pVa);
    pJoint->AddPoint(pB, pVb);
    frame->AddJoint(pJoint);

    frame->NewModFrame(0, "Move bone", 0);
    ASSERT_EQ(frame->GetJointCount(), 1);
    CSharedJoint* pCopy = frame->GetJoint(0);
    EXPECT_NE(pCopy, pJoint);
    for (int p = 0; p < 2; ++p) {
        CSharedJoint::Point* pPoint = pCopy->GetPoint(p);
        EXPECT_EQ(pPoint->pShape, frame->GetShape(p));
        EXPECT_NE(pPoint->pShape, p == 0 ? static_cast<ShapeByFrame*>(pA) : pB);
        EXPECT_EQ(pPoint->pVertex, frame->GetShape(p)->GetVertex(0));
    }
    // Undo brings back the joint of the older version.
    frame->Undo(1);
    EXPECT_EQ(frame->GetJoint(0), pJoint);
    frame.reset();
}

TEST_F(BonesTest, StaleJointPointsAndSinglePointJointsGo)
{
    TestParent second, third;
    auto* pA = new PolyShape(&parent);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 0, 0);
    auto* pB = new PolyShape(&second);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 0, 0);
    auto* pC = new PolyShape(&third);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVc = pC->AddPoint(identities.back(), 0, 0);
    frame->AddShape(pA);
    frame->AddShape(pB);
    frame->AddShape(pC);
    auto* pKept = new CSharedJoint;
    pKept->AddPoint(pA, pVa);
    pKept->AddPoint(pB, pVb);
    pKept->AddPoint(pC, pVc);
    auto* pGoes = new CSharedJoint;
    pGoes->AddPoint(pC, pVc);
    pGoes->AddPoint(pB, pVb);
    frame->AddJoint(pKept);
    frame->AddJoint(pGoes);
    frame->RemoveShape(pB);
    frame->RemoveStaleJointPoints();
    ASSERT_EQ(frame->GetJointCount(), 1);
    EXPECT_EQ(frame->GetJoint(0), pKept);
    EXPECT_EQ(pKept->GetPointCount(), 2);
    delete pB;
    frame.reset();
}

TEST_F(BonesTest, UnjoiningSpreadsThePointsApart)
{
    TestParent second, third;
    std::vector<CVertexByFrame*> vertices;
    TestParent* defs[] = {&parent, &second, &third};
    auto* pJoint = new CSharedJoint;
    for (TestParent* pDef : defs) {
        auto* pBone = new PolyShape(pDef);
        identities.push_back(new CVertexParent);
        vertices.push_back(pBone->AddPoint(identities.back(), 10, 10));
        frame->AddShape(pBone);
        pJoint->AddPoint(pBone, vertices.back());
    }
    frame->AddJoint(pJoint);
    vertices[1]->SetFlagged();
    frame->UnjoinSelectedJoints();
    EXPECT_EQ(frame->GetJointCount(), 0);
    EXPECT_FLOAT_EQ(vertices[0]->GetX(), 16.0f);
    EXPECT_FLOAT_EQ(vertices[1]->GetY(), 13.0f);
    EXPECT_FLOAT_EQ(vertices[2]->GetX(), 10.0f);
    frame.reset();
}

TEST_F(BonesTest, AligningPullsThePointsOntoTheFirst)
{
    TestParent second;
    auto* pA = new PolyShape(&parent);
    pA->SetXTranslate(100);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 5, 5);
    auto* pB = new PolyShape(&second);
    pB->SetXTranslate(50);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 0, 0);
    frame->AddShape(pA);
    frame->AddShape(pB);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pVa);
    pJoint->AddPoint(pB, pVb);
    frame->AddJoint(pJoint);
    frame->AlignJointPoints(FALSE);
    EXPECT_FLOAT_EQ(pB->GetX() + pVb->GetX(), 105.0f);
    EXPECT_FLOAT_EQ(pVb->GetY(), 5.0f);
    frame.reset();
}

} // namespace
