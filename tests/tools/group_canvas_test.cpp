// A group on the canvas, driven through the real view as the user drives it:
// a click on any member selects the group as a whole, a drag moves every
// member in one undo step, undo and redo give back the key frame's records,
// and a selected group shows its four corner handles.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "tools/ToolWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>
#include <string>
#include <vector>

namespace group_canvas_test {

namespace {

using namespace MainFrameIds;

constexpr UINT kUndo = 57643, kRedo = 57644;

class GroupCanvasTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Three rectangles in one group, and a loose one beside them.
        m_pGroup = new CShapeGroup(AddDefinition(new CShapeGroupParent("G1")));
        for (int i = 0; i < 3; ++i)
            m_pGroup->AddMember(NewRect(40.0f + 50.0f * i, 40.0f + 20.0f * i));
        ASSERT_TRUE(Key()->AddShape(m_pGroup));
        m_pLoose = NewRect(300, 200);
        ASSERT_TRUE(Key()->AddShape(m_pLoose));
        Redraw();
    }
    CShapeParent* AddDefinition(CShapeParent* pDef)
    {
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        return pDef;
    }
    // A 30 x 20 rectangle at (x, y) on a definition of its own.
    NSidedByFrame* NewRect(float x, float y)
    {
        CString name;
        m_pDoc->GetNewShapeName(name);
        auto* pShape = new NSidedByFrame(AddDefinition(new NSidedShape(name, 1)), RGB(200, 40, 40), 0, 0, 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        return pShape;
    }
    CKeyFrame* Key() const { return m_pDoc->GetKeyFrame(0); }
    // The key frame's group now (each edit works on a new copy).
    ShapeByFrame* Group() const { return Key()->FindShapeByParent(m_pGroup->GetParentShape()); }
    void Drag(QPoint from, QPoint to, int moves)
    {
        m_w->Mouse(QEvent::MouseButtonPress, from);
        QElapsedTimer clock;
        clock.start();
        while (m_pView->m_nHoldTimer != 0 && !m_pView->m_bHoldElapsed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 1; i <= moves; ++i)
            m_w->Mouse(QEvent::MouseMove, from + (to - from) * i / moves);
        m_w->Mouse(QEvent::MouseButtonRelease, to);
        qxtest::Pump();
    }

    CShapeGroup* m_pGroup = nullptr;
    NSidedByFrame* m_pLoose = nullptr;
};

TEST_F(GroupCanvasTest, AClickOnAMemberSelectsTheGroupAndADragMovesEveryMember)
{
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    m_w->Click(At(150, 90));   // inside the third member
    ShapeByFrame* pGroup = Group();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(pGroup->IsSelected());
    EXPECT_FALSE(m_pLoose->IsSelected());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pGroup->GetMember(i)->IsSelected());

    const std::string before = m_w->FrameRecords();
    Drag(At(55, 50), At(85, 70), 6);
    pGroup = Group();
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetMemberCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pGroup->GetMember(i)->GetX(), 70.0f + 50.0f * i);
        EXPECT_FLOAT_EQ(pGroup->GetMember(i)->GetY(), 60.0f + 20.0f * i);
    }
    EXPECT_FLOAT_EQ(pGroup->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(Key()->FindShapeByParent(m_pLoose->GetParentShape())->GetX(), 300.0f);
    const std::string moved = m_w->FrameRecords();
    EXPECT_NE(before, moved);

    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());
    ASSERT_TRUE(m_w->ChooseMenu(kRedo));
    EXPECT_EQ(moved, m_w->FrameRecords());
}

TEST_F(GroupCanvasTest, ASelectedGroupShowsItsCornerHandlesOnTheCanvas)
{
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    // The group's rectangle runs from (40, 40) to (170, 100): a handle's
    // left edge at each corner, none on a member's own corner inside it.
    const QPoint left(-ShapeByFrame::GetHandleHalfSize(), 0);
    const QPoint points[5] = {At(40, 40) + left, At(170, 40) + left, At(170, 100) + left, At(40, 100) + left,
                              At(70, 40) + left};
    auto pixels = [&] {
        std::vector<COLORREF> v;
        for (const QPoint& p : points)
            v.push_back(m_pView->GetSurface()->GetPixel(p.x(), p.y()));
        return v;
    };
    const std::vector<COLORREF> unselected = pixels();
    m_w->Click(At(50, 50));
    ASSERT_TRUE(Group()->IsSelected());
    Redraw();
    const std::vector<COLORREF> selected = pixels();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(unselected[i], selected[i]) << "corner " << i;
    EXPECT_EQ(unselected[4], selected[4]);
}

} // namespace

}  // namespace group_canvas_test
