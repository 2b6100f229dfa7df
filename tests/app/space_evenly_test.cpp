// Objects > Space Evenly as the author reaches it: enabled with three
// selected objects, the outer two stay and the middle one moves so that the
// gaps are equal, as one undo step.
#include "tools/EditWindow.h"

#include "app/ToolRowBars.h"
#include "platform/IdleUpdate.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

constexpr UINT kSpaceHorizontally = 33237, kSpaceVertically = 33238, kSpaceBoth = 33239, kEditUndo = 57643;

class SpaceEvenlyTest : public qxtest::EditWindowTest
{
protected:
    // A 30 x 20 rectangle of its own definition at (x, y) in key frame 0.
    ShapeByFrame* AddRectangle(float x, float y)
    {
        auto* pDef = new NSidedShape("S", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }
    static CPoint TopLeft(ShapeByFrame* pShape)
    {
        CRect rc;
        pShape->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return rc.TopLeft();
    }
    void Select(ShapeByFrame* pShape)
    {
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
    }
    bool IsCommandEnabled(UINT nID) { return QxIsCommandEnabled(m_pFrame, nID) != FALSE; }
};

TEST_F(SpaceEvenlyTest, SpacesTheMiddleObjectAndUndoesInOneStep)
{
    OpenMovie("space_evenly", 1);   // the 60 x 40 rectangle at (50, 30)
    ShapeByFrame* pMiddle = AddRectangle(200.0f, 100.0f);
    ShapeByFrame* pLast = AddRectangle(400.0f, 300.0f);
    SelectRectangle();
    Select(pMiddle);
    // Two selected: nothing to space.
    EXPECT_FALSE(IsMenuEnabled(kSpaceHorizontally));
    EXPECT_FALSE(IsMenuEnabled(kSpaceVertically));
    EXPECT_FALSE(IsCommandEnabled(kSpaceBoth));
    Select(pLast);
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsCommandEnabled(kSpaceHorizontally));
    m_pFrame->m_bPlaying = 0;

    // Across: from 110 to 400 less the middle's 30, two gaps of 130; down:
    // from 70 to 300 less its 20, two gaps of 105.
    const struct
    {
        UINT nID;
        CPoint middle;
    } cases[] = {{kSpaceHorizontally, {240, 100}}, {kSpaceVertically, {200, 175}}, {kSpaceBoth, {240, 175}}};
    for (const auto& c : cases) {
        const int mods = Frame(0)->GetModCount();
        if (c.nID == kSpaceBoth) {
            // No menu entry: the Space Evenly row's Both button.
            m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
            QAction* pButton = qxtest::FindBarButton(m_pFrame->GetDockingBar(ToolRowIds::kSpacing), c.nID);
            ASSERT_NE(pButton, nullptr);
            ASSERT_TRUE(pButton->isEnabled());
            pButton->trigger();
            qxtest::PumpEvents();
        } else {
            ASSERT_TRUE(ChooseMenu(c.nID)) << c.nID;
        }
        EXPECT_EQ(c.middle, TopLeft(Frame(0)->GetShape(1))) << c.nID;
        EXPECT_EQ(CPoint(50, 30), TopLeft(Frame(0)->GetShape(0))) << c.nID;
        EXPECT_EQ(CPoint(400, 300), TopLeft(Frame(0)->GetShape(2))) << c.nID;
        EXPECT_EQ(mods + 1, Frame(0)->GetModCount()) << c.nID;
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(CPoint(200, 100), TopLeft(Frame(0)->GetShape(1))) << c.nID;
    }
}

} // namespace
