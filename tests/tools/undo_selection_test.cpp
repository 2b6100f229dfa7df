// After Edit > Undo and Edit > Redo the selection commands act on what the
// canvas shows selected: an object that comes back selected is deleted by
// the Delete key and unselected by Unselect All.
#include "ShapeToolWindow.h"

#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace undo_selection_test {

namespace {

constexpr UINT kRectangle = 32775, kSelectObjects = 32882, kUnselectAll = 32824, kFlipHoriz = 32811;

class UndoSelectionTest : public qxtest::ShapeToolTest
{
protected:
    // A rectangle drawn with its tool, then clicked with Select/Move.
    ShapeByFrame* DrawAndSelectRectangle()
    {
        EXPECT_TRUE(ChooseMenu(kRectangle));
        Drag(QPoint(100, 100), QPoint(220, 180));
        EXPECT_TRUE(ChooseMenu(kSelectObjects));
        m_window.Click(QPoint(300, 300));
        m_window.Click(QPoint(160, 140));
        EXPECT_EQ(1, KeyFrame()->GetShapeCount());
        ShapeByFrame* pShape = KeyFrame()->GetShapeCount() == 1 ? KeyFrame()->GetShape(0) : nullptr;
        EXPECT_TRUE(pShape && pShape->IsSelected());
        return pShape;
    }
    ShapeByFrame* OnlyShape() const { return KeyFrame()->GetShapeCount() == 1 ? KeyFrame()->GetShape(0) : nullptr; }
};

TEST_F(UndoSelectionTest, AnObjectBackSelectedAfterUndoOrRedoIsDeletedAndUnselectedAsShown)
{
    struct Case
    {
        const char* pszDescription;
        // From a selected rectangle to the rectangle shown selected after an
        // undo or a redo.
        std::function<void()> bringBack;
    };
    const Case cases[] = {
        {"Undo of a Delete",
         [this] {
             m_window.PressKey(Qt::Key_Delete);
             ASSERT_EQ(0, KeyFrame()->GetShapeCount());
             m_window.PressKey(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"Redo of a flip after Unselect All",
         [this] {
             ASSERT_TRUE(ChooseMenu(kFlipHoriz));
             m_window.PressKey(Qt::Key_Z, Qt::ControlModifier);
             ASSERT_TRUE(ChooseMenu(kUnselectAll));
             ASSERT_FALSE(OnlyShape()->IsSelected());
             m_window.PressKey(Qt::Key_Y, Qt::ControlModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDescription);
        for (const bool bDelete : {true, false}) {
            SCOPED_TRACE(bDelete ? "then Delete" : "then Unselect All");
            // The rectangle of the case before goes.
            m_window.PressKey(Qt::Key_A, Qt::ControlModifier);
            m_window.PressKey(Qt::Key_Delete);
            ASSERT_EQ(0, KeyFrame()->GetShapeCount());
            ASSERT_NE(nullptr, DrawAndSelectRectangle());
            c.bringBack();
            ShapeByFrame* pBack = OnlyShape();
            ASSERT_NE(nullptr, pBack);
            ASSERT_TRUE(pBack->IsSelected()) << "the marks show it selected";
            if (bDelete) {
                m_window.PressKey(Qt::Key_Delete);
                EXPECT_EQ(0, KeyFrame()->GetShapeCount());
            } else {
                m_window.PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
                ASSERT_NE(nullptr, OnlyShape());
                EXPECT_FALSE(OnlyShape()->IsSelected());
                EXPECT_FALSE(Frame()->m_bObjectsSelected);
            }
        }
    }
}

} // namespace

}  // namespace undo_selection_test
