// The joint tools and the bones windows through the program's window: the
// joint tool picks the joints of a shape's skeleton by click (Shift adds and
// toggles) and band, and a drag of a bone's first joint keeps the bone's
// length as one undo step "Move bones"; the join-points tool, chosen on the
// bones palette, glues the joints of three bones of a bones pose into one
// and joins nothing when a box holds two points of one bone or the frame is
// no bones pose; the bones palette opens with Views > Tools in bones mode
// and follows the main window at idle; the Bones page and its colour picker
// change the bones colour only on OK.
#include "ToolWindow.h"

#include "app/BonesDialogs.h"
#include "model/BonesShape.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/IdleUpdate.h"
#include "support/BoneFixtures.h"
#include "tools/JointTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <string>

namespace joint_tools_test {

namespace {

using namespace MainFrameIds;

constexpr UINT kUndo = 57643, kViewTools = 32927, kJoinButton = 1451, kSelectJointButton = 1460;

class JointToolsTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        m_w->MakeFrames(1);
    }

    // A bone on a bones definition of its own, at (x, y), with joints.
    CBonesByFrame* MakeBone(float x, float y, std::initializer_list<std::pair<float, float>> joints)
    {
        return qxtest::NewBone(*m_pDoc, x, y, joints);
    }
    // A rectangle at (50, 50) in key frame 0 with a skeleton of one bone
    // from (100, 60) to (130, 100): 50 long.
    NSidedByFrame* MakeRiggedShape()
    {
        auto* pDef = new NSidedShape("S1", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 10, 10), 1, 0, 1);
        pShape->SetXTranslate(50);
        pShape->SetYTranslate(50);
        for (auto [x, y] : {std::pair{0, 0}, {120, 0}, {120, 80}, {0, 80}})
            pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        auto* pSkeleton = new CSkeleton;
        pSkeleton->AddBone(MakeBone(100, 60, {{0, 0}, {30, 40}}));
        pShape->SetSkeleton(pSkeleton);
        EXPECT_TRUE(m_pDoc->GetKeyFrame(0)->AddShape(pShape));
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        Redraw();
        return pShape;
    }
    // The skeleton's bone in the key frame's current version.
    ShapeByFrame* Bone() const
    {
        ShapeByFrame* pShape = m_w->Current()->GetShape(0);
        return pShape && pShape->GetSkeleton() ? pShape->GetSkeleton()->GetBone(0) : nullptr;
    }
    std::string JointFlags() const
    {
        std::string s;
        for (int j = 0; Bone() && j < Bone()->GetVertexCount(); ++j)
            s += Bone()->GetVertex(j)->IsFlagged() ? '1' : '0';
        return s;
    }
    // The joint tool of the This Frame scope, posted as the bars post it.
    void ChooseJointTool()
    {
        m_pFrame->PostMessage(WM_COMMAND, kSelectJoints, 0);
        qxtest::Pump();
        ASSERT_EQ(static_cast<int>(kSelectJoints), m_pFrame->m_nCurrentTool);
    }
    void WaitForHold()
    {
        QElapsedTimer clock;
        clock.start();
        while (m_pView->m_nHoldTimer != 0 && !m_pView->m_bHoldElapsed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void Drag(QPoint from, QPoint to, int moves, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        m_w->Mouse(QEvent::MouseButtonPress, from, mods);
        WaitForHold();
        for (int i = 1; i <= moves; ++i)
            m_w->Mouse(QEvent::MouseMove, from + (to - from) * i / moves, mods);
        m_w->Mouse(QEvent::MouseButtonRelease, to, mods);
        qxtest::Pump();
    }
    // Opens the bones palette in bones mode with Views > Tools.
    CBonesToolsDlg* OpenBonesPalette()
    {
        m_pFrame->m_bBonesMode = 1;
        EXPECT_TRUE(m_w->ChooseMenu(kViewTools));
        auto* pPalette = dynamic_cast<CBonesToolsDlg*>(m_pFrame->m_pBonesTools);
        if (pPalette)
            m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        return pPalette;
    }
    void Press(CBonesToolsDlg* pPalette, UINT nButton)
    {
        CPictureButton* pButton = pPalette->GetButton(nButton);
        ASSERT_NE(nullptr, pButton);
        ASSERT_TRUE(pButton->IsWindowEnabled()) << nButton;
        pPalette->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(pButton));
        qxtest::Pump();
    }
};

TEST_F(JointToolsTest, JointsArePickedByClickShiftClickAndBand)
{
    MakeRiggedShape();
    ChooseJointTool();
    const QPoint first = At(100, 60), second = At(130, 100);
    m_w->Click(first);
    EXPECT_EQ("10", JointFlags());
    EXPECT_TRUE(m_pFrame->m_bJointsSelected);
    m_w->Click(second, Qt::ShiftModifier);
    EXPECT_EQ("11", JointFlags()) << "Shift adds";
    m_w->Click(first, Qt::ShiftModifier);
    EXPECT_EQ("01", JointFlags()) << "Shift toggles";
    m_w->Click(first);
    EXPECT_EQ("10", JointFlags()) << "a plain click keeps only the joint hit";
    // A band around the second joint only: the first is dropped.
    Drag(At(120, 90), At(140, 110), 3);
    EXPECT_EQ("01", JointFlags());
    // The shape's own points are no joints.
    for (int i = 0; i < m_w->Current()->GetShape(0)->GetVertexCount(); ++i)
        EXPECT_FALSE(m_w->Current()->GetShape(0)->GetVertex(i)->IsFlagged());
    m_w->Click(At(300, 250));
    EXPECT_EQ("00", JointFlags());
    EXPECT_FALSE(m_pFrame->m_bJointsSelected);
}

TEST_F(JointToolsTest, DraggingABonesFirstJointKeepsItsLengthAsOneUndoStep)
{
    MakeRiggedShape();
    ChooseJointTool();
    m_w->Click(At(100, 60));
    ASSERT_EQ("10", JointFlags());
    const std::string before = m_w->FrameRecords();
    // Dragged 100 to the right of the second joint, the first joint ends
    // 50 from it on that line.
    Drag(At(100, 60), At(230, 100), 6);
    ShapeByFrame* pBone = Bone();
    ASSERT_NE(nullptr, pBone);
    const float x0 = pBone->GetVertex(0)->GetX(), y0 = pBone->GetVertex(0)->GetY();
    const float x1 = pBone->GetVertex(1)->GetX(), y1 = pBone->GetVertex(1)->GetY();
    EXPECT_NEAR(50.0, std::hypot(x0 - x1, y0 - y1), 0.01);
    EXPECT_NEAR(80.0f, x0, 1.0f);
    EXPECT_NEAR(40.0f, y0, 1.0f);
    EXPECT_FLOAT_EQ(30.0f, x1);
    EXPECT_FLOAT_EQ(40.0f, y1);
    EXPECT_STREQ("Move bones", static_cast<const char*>(m_w->Current()->GetCurrentMod()->m_strLabel));

    // One undo step gives the frame back.
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());
}

TEST_F(JointToolsTest, ArrowKeysMoveTheSelectedJointsOnly)
{
    MakeRiggedShape();
    ChooseJointTool();
    m_w->PressKey(Qt::Key_Right);
    EXPECT_FLOAT_EQ(30.0f, Bone()->GetVertex(1)->GetX()) << "no joint selected: nothing moves";
    m_w->Click(At(130, 100));
    ASSERT_EQ("01", JointFlags());
    m_w->PressKey(Qt::Key_Down);
    // The last joint turns about the first, keeping the length.
    const float x1 = Bone()->GetVertex(1)->GetX(), y1 = Bone()->GetVertex(1)->GetY();
    EXPECT_NEAR(50.0, std::hypot(x1, y1), 0.01);
    EXPECT_GT(y1, 40.0f);
}

// A bones pose as key frame 1: three bones meeting near (100, 100), the
// first at the top of the stacking order.
class JoinPointsTest : public JointToolsTest
{
protected:
    void MakePose()
    {
        m_pDoc->GetCurrentMovie()->AppendNewBonesFrame();
        m_pDoc->GetScene(0)->SetFrameCount(2);
        CKeyFrame* pPose = m_pDoc->GetKeyFrame(1);
        ASSERT_NE(nullptr, pPose);
        pPose->AddShape(MakeBone(0, 0, {{50, 50}, {98, 99}}));     // bottom
        pPose->AddShape(MakeBone(0, 0, {{103, 97}, {150, 50}}));   // middle
        pPose->AddShape(MakeBone(0, 0, {{100, 100}, {100, 160}})); // top
        m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
        Redraw();
    }
    void ChooseJoinTool()
    {
        auto* pPalette = dynamic_cast<CBonesToolsDlg*>(m_pFrame->m_pBonesTools);
        if (!pPalette)
            pPalette = OpenBonesPalette();
        ASSERT_NE(nullptr, pPalette);
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Press(pPalette, kJoinButton);
        ASSERT_EQ(553, m_pFrame->m_nCurrentTool);
    }
};

TEST_F(JoinPointsTest, ABoxGluesOnePointOfEachBoneOntoTheTopmostOne)
{
    MakePose();
    ChooseJoinTool();
    CKeyFrame* pPose = m_w->Current();
    Drag(At(90, 90), At(110, 110), 3);
    ASSERT_EQ(1, pPose->GetJointCount());
    CSharedJoint* pJoint = pPose->GetJoint(0);
    ASSERT_EQ(3, pJoint->GetPointCount());
    EXPECT_EQ(pPose->GetShape(2), pJoint->GetPoint(0)->pShape);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(100.0f, pJoint->GetPoint(i)->pVertex->GetX());
        EXPECT_FLOAT_EQ(100.0f, pJoint->GetPoint(i)->pVertex->GetY());
    }
    auto* pTool = dynamic_cast<JoinPointsTool*>(m_pFrame->FindTool(553));
    ASSERT_NE(nullptr, pTool);
    EXPECT_EQ(nullptr, pTool->joint) << "the gathered joint went to the frame";
}

TEST_F(JoinPointsTest, TwoPointsOfOneBoneOrAnOrdinaryFrameJoinNothing)
{
    MakePose();
    ChooseJoinTool();
    CKeyFrame* pPose = m_w->Current();
    const std::string before = m_w->FrameRecords();
    // The box holds both joints of the top bone as well.
    Drag(At(90, 90), At(110, 170), 3);
    EXPECT_EQ(0, pPose->GetJointCount());
    EXPECT_EQ(before, m_w->FrameRecords());
    // A click joins nothing either.
    m_w->Click(At(100, 100));
    EXPECT_EQ(0, pPose->GetJointCount());

    // Key frame 0 is no bones pose: its objects keep their points.
    for (float x : {98.0f, 102.0f}) {
        auto* pDef = new NSidedShape(x < 100 ? "S2" : "S3", 0);
        m_pDoc->AddShapeParent(pDef);
        auto* pLine = new NSidedByFrame(pDef, 0, 1, 0, 0);
        pLine->AddLineVertex(x, 100, 0);
        pLine->AddLineVertex(x, 200, 0);
        m_pDoc->GetKeyFrame(0)->AddShape(pLine);
    }
    m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    Redraw();
    ChooseJoinTool();
    const std::string plain = m_w->FrameRecords();
    Drag(At(90, 90), At(110, 110), 3);
    EXPECT_EQ(plain, m_w->FrameRecords());
}

TEST_F(JointToolsTest, BonesPaletteFollowsTheMainWindowAndKeepsItsPlace)
{
    MakeRiggedShape();
    CBonesToolsDlg* pPalette = OpenBonesPalette();
    ASSERT_NE(nullptr, pPalette);
    EXPECT_TRUE(pPalette->IsWindowVisible());
    CString caption;
    pPalette->GetWindowText(caption);
    EXPECT_STREQ("Tools", static_cast<const char*>(caption));
    for (const QxBonesButton& b : CBonesToolsDlg::Buttons())
        EXPECT_NE(nullptr, pPalette->GetButton(b.nControlId)) << b.nControlId;
    // The join button needs two objects in the frame; the select-joint
    // button chooses the point tool and shows pressed.
    EXPECT_FALSE(pPalette->GetButton(kJoinButton)->IsWindowEnabled());
    Press(pPalette, kSelectJointButton);
    EXPECT_EQ(static_cast<int>(kSelectPoints), m_pFrame->m_nCurrentTool);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pPalette->GetButton(kSelectJointButton)->IsPressed());
    // The scale overlay shows the transform button pressed.
    m_pFrame->m_nCurrentTool = static_cast<int>(kScaleOverlay);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pPalette->GetButton(1468)->IsPressed());
    EXPECT_FALSE(pPalette->GetButton(kSelectJointButton)->IsPressed());
    // While the movie plays every button is disabled.
    m_pFrame->m_bPlaying = 1;
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (const QxBonesButton& b : CBonesToolsDlg::Buttons())
        EXPECT_FALSE(pPalette->GetButton(b.nControlId)->IsWindowEnabled()) << b.nControlId;
    m_pFrame->m_bPlaying = 0;

    // Views > Tools hides and shows it; a moved palette reopens in place.
    ASSERT_TRUE(m_w->ChooseMenu(kViewTools));
    EXPECT_FALSE(pPalette->IsWindowVisible());
    ASSERT_TRUE(m_w->ChooseMenu(kViewTools));
    EXPECT_TRUE(pPalette->IsWindowVisible());
    pPalette->SetWindowPos(nullptr, 140, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect placed;
    pPalette->GetWindowRect(&placed);
    m_pFrame->OpenBonesPalette();
    ASSERT_NE(nullptr, m_pFrame->m_pBonesTools);
    CRect reopened;
    m_pFrame->m_pBonesTools->GetWindowRect(&reopened);
    EXPECT_EQ(placed.TopLeft(), reopened.TopLeft());
}

TEST_F(JointToolsTest, KeysPressedOnTheBonesPaletteReachTheMainWindow)
{
    CBonesToolsDlg* pPalette = OpenBonesPalette();
    ASSERT_NE(nullptr, pPalette);
    ASSERT_NE(4133, m_pFrame->m_nCurrentTool);
    // H is the main window's key for the pan tool; the palette has the
    // keyboard when it is pressed.
    qxtest::PressKeyOn(pPalette->GetWidget(), Qt::Key_H, Qt::NoModifier, "h");
    EXPECT_EQ(4133, m_pFrame->m_nCurrentTool);
}

// --- the Bones page -------------------------------------------------------------

TEST_F(JointToolsTest, BonesPageChangesTheColourOnlyOnOk)
{
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const COLORREF start = RGB(159, 0, 48), picked = RGB(1, 2, 3);
    pApp->cBonesColor = start;

    struct Case
    {
        const char* name;
        bool bPickerOk;
        UINT nPageButton;
        COLORREF expected;
    };
    for (const Case& c : {Case{"picker OK, page OK", true, IDOK, picked},
                          Case{"picker cancelled, page OK", false, IDOK, start},
                          Case{"picker OK, page cancelled", true, IDCANCEL, start}}) {
        SCOPED_TRACE(c.name);
        pApp->cBonesColor = start;
        std::unique_ptr<CBonesOptionsPage> pPage(CBonesOptionsPage::CreatePage(m_pFrame));
        COLORREF shown = 0, offered = 0;
        BOOL bFlatPoints = 0, bFlatBones = 1;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pPicker = dynamic_cast<CBonesColorDlg*>(&d)) {
                offered = pPicker->GetColor();
                if (c.bPickerOk) {
                    pPicker->SetColor(picked);
                    pPicker->OnOK();
                }
                return;
            }
            auto& page = dynamic_cast<CBonesOptionsPage&>(d);
            bFlatBones = page.m_btnBones.IsFlat();
            bFlatPoints = page.m_btnShapePoints.IsFlat() && page.m_btnJointPoints.IsFlat() &&
                          page.m_btnCurvePoints.IsFlat();
            CWnd* pSwatch = page.GetDlgItem(CBonesOptionsPage::IDC_BONES_COLOR);
            ASSERT_NE(nullptr, pSwatch);
            pSwatch->SendMessage(BM_CLICK, 0, 0);
            shown = page.m_btnBones.GetColor();
            page.GetDlgItem(c.nPageButton)->SendMessage(BM_CLICK, 0, 0);
        });
        pPage->DoModal();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(start, offered) << "the picker starts from the page's colour";
        EXPECT_EQ(c.bPickerOk ? picked : start, shown) << "the swatch shows the picked colour";
        EXPECT_EQ(c.expected, pApp->cBonesColor);
        EXPECT_TRUE(bFlatPoints);
        EXPECT_FALSE(bFlatBones);
    }
}

} // namespace

}  // namespace joint_tools_test
