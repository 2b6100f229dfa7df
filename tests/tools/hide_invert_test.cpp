// Objects > Hide Objects / Show Objects (Ctrl+H) and Objects > Invert
// Selection (Ctrl+I) on the program's window, reached by their keys and
// menu entries.
#include "tools/ToolWindow.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kHideObjects = 32902, kInvertSelection = 32903;

class HideInvertTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        m_w->MakeFrames(2);
        // Five squares side by side in both key frames.
        for (int i = 0; i < 5; ++i) {
            auto* pDef = new NSidedShape("", 1);
            pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
            m_pDoc->AddShapeParent(pDef);
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            const float x = 20.0f + 60.0f * static_cast<float>(i);
            for (auto [dx, dy] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 40.0f}})
                pShape->AddLineVertex(x + dx, 20.0f + dy, 0);
            ASSERT_TRUE(Key(0)->AddShape(pShape));
            ASSERT_TRUE(Key(1)->AddShape(pShape->CloneFrame()));
            m_defs.push_back(pDef);
        }
    }

    CKeyFrame* Key(int f) const { return m_pDoc->GetKeyFrame(f); }
    ShapeByFrame* Object(int i) const { return Key(0)->GetShape(i); }
    void Select(std::initializer_list<int> objects)
    {
        for (int i : objects)
            Object(i)->Select();
        m_pFrame->UpdateSelectionState();
    }
    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (int i = 0; i < Key(0)->GetShapeCount(); ++i)
            selected.push_back(Object(i)->IsSelected() != FALSE);
        return selected;
    }
    QString EntryText(UINT nID) const
    {
        QAction* pEntry = m_w->MenuEntry(nID);
        return pEntry ? pEntry->text() : QString();
    }
    bool Enabled(UINT nID) const
    {
        QAction* pEntry = m_w->MenuEntry(nID);
        return pEntry && pEntry->isEnabled();
    }

    std::vector<CShapeParent*> m_defs;
};

TEST_F(HideInvertTest, HideObjectsHidesTheSelectionInEveryKeyFrameAndShowObjectsShowsAll)
{
    // One definition was hidden before (as the timeline's eye does).
    m_defs[4]->m_bVisible = 0;
    EXPECT_FALSE(Enabled(kHideObjects));
    Select({1, 3});
    ASSERT_TRUE(Enabled(kHideObjects));
    EXPECT_TRUE(EntryText(kHideObjects).startsWith("&Hide Objects"));

    m_w->PressKey(Qt::Key_H, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i != 1 && i != 3 && i != 4, m_defs[i]->m_bVisible != 0) << i;
    // Hidden objects are unselected and cannot be picked in any key frame.
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), Selected());
    EXPECT_FALSE(m_pFrame->m_bObjectsSelected);
    for (int f = 0; f < 2; ++f)
        EXPECT_FALSE(Key(f)->GetShape(1)->IsEditable()) << f;
    // With nothing selected the entry stays, renamed, to show them again.
    EXPECT_TRUE(EntryText(kHideObjects).startsWith("Show Objects"));
    ASSERT_TRUE(Enabled(kHideObjects));

    ASSERT_TRUE(m_w->ChooseMenu(kHideObjects));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(m_defs[i]->m_bVisible) << i;
    EXPECT_TRUE(EntryText(kHideObjects).startsWith("Hide Objects"));
    EXPECT_FALSE(Enabled(kHideObjects));
}

TEST_F(HideInvertTest, InvertSelectionSwapsThePickableObjectsOnly)
{
    EXPECT_FALSE(Enabled(kInvertSelection));
    // Objects 0, 1 and 2 selected; 4 locked while selected, 3 locked unselected.
    Select({0, 1, 2, 4});
    m_defs[3]->m_bLocked = 1;
    m_defs[4]->m_bLocked = 1;
    ASSERT_TRUE(Enabled(kInvertSelection));

    m_w->PressKey(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true}), Selected());
    EXPECT_FALSE(m_pFrame->m_bObjectsSelected);

    // Unlocked, object 3 is picked by the next inversion.
    m_defs[3]->m_bLocked = 0;
    Select({0});
    ASSERT_TRUE(m_w->ChooseMenu(kInvertSelection));
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), Selected());
    EXPECT_TRUE(m_pFrame->m_bObjectsSelected);
}

} // namespace
