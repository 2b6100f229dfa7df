// The bones mode through the program's window: Objects > Create bones parks
// the movie's key frames and puts a copy of the selected object's skeleton
// into a bones frame (Draw step, 5); the bones bar's Orient and Draw
// buttons switch steps (6, 5) without copying the skeleton again; its body
// button ends the mode (4), giving the bones back to the object and the key
// frames back to the movie. The bones palette's Unjoin and Add Basic Human
// Skeleton buttons and Options > View Bones Joints work on the bones frame.
#include "app/BonesDialogs.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "model/BonesShape.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/IdleUpdate.h"
#include "support/BoneFixtures.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr UINT kCreateBones = 6064, kOrient = 6063, kEndBones = 531, kViewBonesJoints = 633,
               kAddSkeletonButton = 1450, kJoinButton = 1451, kUnjoinButton = 1452, kSelectJointButton = 1460;

class BonesModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>();
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame);
        while (m_pDoc->GetKeyFrameCount() < 2)
            m_pDoc->AppendNewKeyFrame();
        m_pDoc->GetScene(0)->SetFrameCount(2);
        m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
        qxtest::PumpEvents();
    }
    void TearDown() override { m_w.reset(); }

    // A selected rectangle of w x h at (x, y) in key frame 1.
    NSidedByFrame* AddRectangle(float x, float y, float w, float h)
    {
        auto* pDef = new NSidedShape("S1", 1);
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 10, 10), 1, 0, 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        EXPECT_TRUE(m_pDoc->GetKeyFrame(1)->AddShape(pShape));
        pShape->Select();
        m_pFrame->UpdateSelectionState();
        return pShape;
    }
    // The rectangle with a skeleton of two bones joined at (100, 100).
    NSidedByFrame* AddRiggedRectangle()
    {
        NSidedByFrame* pShape = AddRectangle(50, 50, 120, 80);
        qxtest::RigWithTwoBones(*m_pDoc, *pShape, 0, 0, {{60, 60}, {100, 100}}, {{100, 100}, {150, 110}});
        return pShape;
    }
    // Objects > Create bones, as the author chooses it.
    void CreateBones() { ASSERT_TRUE(m_w->ChooseMenu(kCreateBones)); }
    void Post(UINT nID)
    {
        m_pFrame->PostMessage(WM_COMMAND, nID, 0);
        qxtest::PumpEvents();
    }
    void PressBonesBar(UINT nID)
    {
        QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pBonesBar, nID);
        ASSERT_NE(nullptr, pButton) << nID;
        pButton->trigger();
        qxtest::PumpEvents();
    }
    void PressPalette(UINT nButton)
    {
        auto* pPalette = dynamic_cast<CBonesToolsDlg*>(m_pFrame->m_pBonesTools);
        ASSERT_NE(nullptr, pPalette);
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        CPictureButton* pButton = pPalette->GetButton(nButton);
        ASSERT_NE(nullptr, pButton);
        ASSERT_TRUE(pButton->IsWindowEnabled()) << nButton;
        pPalette->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(pButton));
        qxtest::PumpEvents();
    }
    CKeyFrame* Current() const { return m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame); }
    CString NavLabel() const { return m_pFrame->m_pNavBarX ? m_pFrame->m_pNavBarX->GetLabel() : CString("-"); }
    // Which points of the frame's objects are flagged, object by object.
    std::string Flags() const
    {
        std::string s;
        for (int i = 0; i < Current()->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = Current()->GetShape(i);
            for (int v = 0; v < pShape->GetVertexCount(); ++v)
                s += pShape->GetVertex(v)->IsFlagged() ? '1' : '0';
            s += ' ';
        }
        return s;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
};

TEST_F(BonesModeTest, DrawOrientAndEndStepsKeepTheSkeletonAndTheFrames)
{
    NSidedByFrame* pShape = AddRiggedRectangle();
    CKeyFrame* pFirst = m_pDoc->GetKeyFrame(0);
    CreateBones();

    // Draw step: the key frames are parked behind one bones frame that
    // holds the skeleton's copy, whose joint joins the copies.
    ASSERT_TRUE(m_pFrame->m_bBonesMode);
    EXPECT_EQ(5, m_pFrame->m_nButtonStateMode);
    EXPECT_TRUE(m_pDoc->m_bBonesDrawStep);
    EXPECT_EQ(pShape, m_pFrame->m_pBonesShape);
    EXPECT_EQ(CPoint(50, 50), m_pFrame->m_ptBonesShapeOrigin);
    EXPECT_EQ(1, m_pDoc->m_nParkedFrame);
    ASSERT_EQ(1, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    CKeyFrame* pBones = m_pDoc->GetKeyFrame(0);
    ASSERT_TRUE(pBones->IsKindOf(RUNTIME_CLASS(CBonesFrame)));
    ASSERT_EQ(2, pBones->GetShapeCount());
    ASSERT_EQ(1, pBones->GetJointCount());
    CSharedJoint* pJoint = pBones->GetJoint(0);
    EXPECT_EQ(pBones->GetShape(0), pJoint->GetPoint(0)->pShape);
    EXPECT_EQ(pBones->GetShape(0)->GetVertex(1), pJoint->GetPoint(0)->pVertex);
    EXPECT_EQ(pBones->GetShape(1)->GetVertex(0), pJoint->GetPoint(1)->pVertex);
    EXPECT_EQ(0, pShape->GetSkeleton()->GetBoneCount());
    ASSERT_NE(nullptr, m_pFrame->m_pBonesBar);
    EXPECT_TRUE(m_pFrame->m_pBonesBar->IsButtonChecked(kCreateBones));
    EXPECT_EQ(CString(" Shape S1"), m_pFrame->m_pBonesBar->GetTitleText());
    EXPECT_NE(nullptr, m_pFrame->m_pBonesTools);
    EXPECT_EQ(CString(" Draw Step"), NavLabel());
    EXPECT_EQ(RGB(240, 220, 200), m_pFrame->m_crFrameTint);

    // Orient step: the bone tool with the first point of the first bone marked.
    PressBonesBar(kOrient);
    EXPECT_EQ(6, m_pFrame->m_nButtonStateMode);
    EXPECT_FALSE(m_pDoc->m_bBonesDrawStep);
    EXPECT_TRUE(m_pDoc->m_bBonesOrientStep);
    EXPECT_EQ(6065, m_pFrame->m_nCurrentTool);
    EXPECT_EQ(nullptr, m_pFrame->m_pBonesTools);
    EXPECT_TRUE(m_pFrame->m_pBonesBar->IsButtonChecked(kOrient));
    EXPECT_FALSE(m_pFrame->m_pBonesBar->IsButtonChecked(kCreateBones));
    EXPECT_EQ("10 00 ", Flags());
    EXPECT_EQ(CString(" Orient Step"), NavLabel());
    Current()->GetShape(1)->GetVertex(1)->SetFlagged();
    PressBonesBar(kOrient);   // already there: nothing
    EXPECT_EQ("10 01 ", Flags());

    // Back to Draw: the skeleton is not copied a second time.
    PressBonesBar(kCreateBones);
    EXPECT_EQ(5, m_pFrame->m_nButtonStateMode);
    EXPECT_EQ(2, m_pDoc->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(1, m_pDoc->GetKeyFrameCount());
    EXPECT_NE(nullptr, m_pFrame->m_pBonesTools);

    // The body button ends the mode: the bones go back to the object.
    m_pFrame->m_fZoom = 2.0f;
    PressBonesBar(kEndBones);
    EXPECT_FALSE(m_pFrame->m_bBonesMode);
    EXPECT_EQ(4, m_pFrame->m_nButtonStateMode);
    EXPECT_FALSE(m_pDoc->m_bBonesDrawStep);
    EXPECT_EQ(nullptr, m_pFrame->m_pBonesShape);
    ASSERT_EQ(2, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(pFirst, m_pDoc->GetKeyFrame(0));
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(2, pShape->GetSkeleton()->GetBoneCount());
    EXPECT_EQ(1, pShape->GetSkeleton()->GetJointCount());
    EXPECT_FLOAT_EQ(1.0f, m_pFrame->m_fZoom);
    EXPECT_EQ(nullptr, m_pFrame->m_pBonesBar);
    EXPECT_EQ(32882, m_pFrame->m_nCurrentTool) << "Select/Move follows";

    // Outside the mode the steps and the way out do nothing.
    for (UINT nID : {kEndBones, kOrient}) {
        Post(nID);
        EXPECT_EQ(4, m_pFrame->m_nButtonStateMode) << nID;
        EXPECT_EQ(2, m_pDoc->GetKeyFrameCount()) << nID;
    }
}

TEST_F(BonesModeTest, EndingTheModeInAButtonsOverStateKeepsThatState)
{
    constexpr UINT kAddButton = 33221, kOverState = 505, kUpState = 504;
    ASSERT_TRUE(m_w->ChooseMenu(kAddButton));
    ASSERT_TRUE(m_pFrame->IsEditingButtonMovie());
    AddRectangle(50, 50, 120, 80);  // into the Over state, key frame 1
    const auto pressState = [this](UINT nID) {
        QAction* pButton = qxtest::FindBarButton(m_pFrame->m_pSymbolBar, nID);
        ASSERT_NE(nullptr, pButton) << nID;
        pButton->trigger();
        qxtest::PumpEvents();
    };
    pressState(kOverState);
    ASSERT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    ASSERT_EQ(1, m_pFrame->m_nButtonStateMode);

    Current()->GetShape(0)->Select();
    m_pFrame->UpdateSelectionState();
    CreateBones();
    ASSERT_TRUE(m_pFrame->m_bBonesMode);
    PressBonesBar(kEndBones);
    ASSERT_FALSE(m_pFrame->m_bBonesMode);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(1, m_pFrame->m_nButtonStateMode);
    EXPECT_EQ(nullptr, m_pFrame->m_pSpriteBar);
    CString label = NavLabel();
    label.Trim();
    EXPECT_EQ(CString("Over State"), label);

    // Up still answers.
    pressState(kUpState);
    EXPECT_EQ(0, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_EQ(4, m_pFrame->m_nButtonStateMode);
}

TEST_F(BonesModeTest, CreateBonesNeedsExactlyOneSelectedObject)
{
    struct Case { const char* what; int nShapes; BOOL bSelectAll; };
    const Case cases[] = {{"no object", 0, FALSE}, {"nothing selected", 1, FALSE}, {"two selected", 2, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame lets go of the shapes of the case before; they are freed here.
        while (Current()->GetShapeCount() > 0) {
            ShapeByFrame* pOld = Current()->GetShape(0);
            Current()->RemoveShape(pOld);
            delete pOld;
        }
        for (int i = 0; i < c.nShapes; ++i)
            AddRectangle(10.0f + 50.0f * static_cast<float>(i), 10, 40, 40);
        if (!c.bSelectAll)
            Current()->UnselectShapes(FALSE);
        const int nMode = m_pFrame->m_nButtonStateMode;
        CreateBones();
        EXPECT_FALSE(m_pFrame->m_bBonesMode);
        EXPECT_EQ(nMode, m_pFrame->m_nButtonStateMode);
        EXPECT_FALSE(m_pDoc->m_bBonesDrawStep);
        EXPECT_EQ(2, m_pDoc->GetKeyFrameCount());
        EXPECT_EQ(nullptr, m_pFrame->m_pBonesBar);
    }
}

TEST_F(BonesModeTest, TheHumanSkeletonTakesTheObjectsHeightAndCentre)
{
    // Refused without an object being given bones.
    Post(634);
    EXPECT_EQ(0, Current()->GetShapeCount());

    NSidedByFrame* pShape = AddRectangle(100, 20, 200, 355);   // centre (200, 197.5)
    CreateBones();
    ASSERT_TRUE(m_pFrame->m_bBonesMode);
    PressPalette(kAddSkeletonButton);
    CKeyFrame* pBones = Current();
    ASSERT_EQ(3, pBones->GetShapeCount());
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < 3; ++i) {
        ShapeByFrame* pBone = pBones->GetShape(i);
        ASSERT_TRUE(pBone->IsBones());
        for (int v = 0; v < pBone->GetVertexCount(); ++v) {
            const float x = pBone->GetX() + pBone->GetVertex(v)->GetX();
            const float y = pBone->GetY() + pBone->GetVertex(v)->GetY();
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // Half size: 370 wide, 355 high, centred up to the whole-unit offset.
    EXPECT_FLOAT_EQ(370.0f, right - left);
    EXPECT_FLOAT_EQ(355.0f, bottom - top);
    EXPECT_FLOAT_EQ(200.0f, (left + right) / 2);
    EXPECT_NEAR(197.5f, (top + bottom) / 2, 1.0f);

    // Shoulders: arms 5 with spine 2; hips: spine 6 with legs 5.
    ASSERT_EQ(2, pBones->GetJointCount());
    const int expected[2][4] = {{0, 5, 1, 2}, {1, 6, 2, 5}};
    for (int j = 0; j < 2; ++j) {
        CSharedJoint* pJoint = pBones->GetJoint(j);
        ASSERT_EQ(2, pJoint->GetPointCount());
        for (int p = 0; p < 2; ++p) {
            ShapeByFrame* pBone = pBones->GetShape(expected[j][2 * p]);
            EXPECT_EQ(pBone, pJoint->GetPoint(p)->pShape) << j << p;
            EXPECT_EQ(pBone->GetVertex(expected[j][2 * p + 1]), pJoint->GetPoint(p)->pVertex) << j << p;
        }
        const CVertexByFrame* pA = pJoint->GetPoint(0)->pVertex;
        const CVertexByFrame* pB = pJoint->GetPoint(1)->pVertex;
        EXPECT_FLOAT_EQ(pA->GetX(), pB->GetX());
        EXPECT_FLOAT_EQ(pA->GetY(), pB->GetY());
    }
    // The arms' points left of the middle turn the other way.
    std::string orientation;
    for (int v = 0; v < pBones->GetShape(0)->GetVertexCount(); ++v)
        orientation += pBones->GetShape(0)->GetVertex(v)->GetVertexParent()->GetBoneOrientation() ? '1' : '0';
    EXPECT_EQ("11111000000", orientation);

    // Leaving the mode gives the object the three bones.
    PressBonesBar(kEndBones);
    ASSERT_NE(nullptr, pShape->GetSkeleton());
    EXPECT_EQ(3, pShape->GetSkeleton()->GetBoneCount());
    EXPECT_EQ(2, pShape->GetSkeleton()->GetJointCount());
}

TEST_F(BonesModeTest, UnjoinSpreadsTheJointsPointsAndViewJointsIsAModeSwitch)
{
    // View Bones Joints is for the bones mode only.
    QAction* pView = m_w->MenuEntry(kViewBonesJoints);
    ASSERT_NE(nullptr, pView);
    EXPECT_FALSE(pView->isEnabled());

    AddRectangle(50, 50, 100, 100);
    CreateBones();
    ASSERT_TRUE(m_pFrame->m_bBonesMode);
    CKeyFrame* pBones = Current();
    CBonesByFrame* pBone[3];
    for (int i = 0; i < 3; ++i) {
        pBone[i] = qxtest::NewBone(*m_pDoc, 0, 0, {{10.0f * static_cast<float>(i), 0}, {100, 100}});
        ASSERT_TRUE(pBones->AddShape(pBone[i]));
    }
    auto* pJoint = new CSharedJoint;
    for (CBonesByFrame* p : pBone)
        pJoint->AddPoint(p, p->GetVertex(1));
    pBones->AddJoint(pJoint);

    // No point of the joint selected: nothing comes apart.
    m_pFrame->m_nCurrentTool = 553;
    PressPalette(kUnjoinButton);
    EXPECT_EQ(1, pBones->GetJointCount());
    EXPECT_NE(553, m_pFrame->m_nCurrentTool);
    EXPECT_NE(0, m_pFrame->m_nCurrentTool);

    pBone[0]->GetVertex(1)->SetFlagged();
    PressPalette(kUnjoinButton);
    EXPECT_EQ(0, pBones->GetJointCount());
    const float moved[3] = {6, 3, 0};   // the last point of the joint stays
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(100 + moved[i], pBone[i]->GetVertex(1)->GetX()) << i;
        EXPECT_FLOAT_EQ(100 + moved[i], pBone[i]->GetVertex(1)->GetY()) << i;
    }

    pView = m_w->MenuEntry(kViewBonesJoints);
    ASSERT_TRUE(pView->isEnabled());
    EXPECT_FALSE(pView->isChecked());
    ASSERT_TRUE(m_w->ChooseMenu(kViewBonesJoints));
    EXPECT_TRUE(m_pFrame->m_bViewBonesJoints);
    PressBonesBar(kEndBones);
    EXPECT_FALSE(m_w->MenuEntry(kViewBonesJoints)->isEnabled());
    Current()->GetShape(0)->Select();
    CreateBones();
    pView = m_w->MenuEntry(kViewBonesJoints);
    EXPECT_TRUE(pView->isEnabled());
    EXPECT_TRUE(pView->isChecked());
}

// On a bones frame without bones the joint buttons are not offered, so
// neither Share Joints nor Unjoin can take the chosen tool away.
TEST_F(BonesModeTest, JointButtonsOnAnEmptyBonesFrameKeepTheTool)
{
    AddRectangle(50, 50, 100, 100);
    Post(kCreateBones);
    ASSERT_TRUE(m_pFrame->m_bBonesMode);
    ASSERT_EQ(0, Current()->GetShapeCount());
    PressPalette(kSelectJointButton);
    const int tool = m_pFrame->m_nCurrentTool;
    auto* pPalette = dynamic_cast<CBonesToolsDlg*>(m_pFrame->m_pBonesTools);
    ASSERT_NE(nullptr, pPalette);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (UINT nButton : {kJoinButton, kUnjoinButton})
        EXPECT_FALSE(pPalette->GetButton(nButton)->IsWindowEnabled()) << nButton;
    EXPECT_EQ(tool, m_pFrame->m_nCurrentTool);
}

} // namespace
