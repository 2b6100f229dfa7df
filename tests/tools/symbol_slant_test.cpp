// The slant overlay on an object drawn as a symbol and turned a quarter: the
// question whether every instance is to change comes when the handle is
// pressed, never during the drag; the drag slants the object where it stands
// by the overlay's formulas; each drag is one undo step, and undo takes the
// symbol's drawing back with the object.
#include "support/SymbolFixtures.h"
#include "tools/OverlayWindow.h"
#include "tools/TransformOverlays.h"
#include "model/VertexByFrame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace symbol_slant_test {

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643, kEditRedo = 57644, kRotateRight90 = 32814;

class SymbolSlantTest : public qxtest::OverlayWindowTest
{
protected:
};

TEST_F(SymbolSlantTest, ATurnedSymbolSlantsInPlaceAskingFirstAndEachDragUndoesExactly)
{
    OpenBoxes("slant_turned_symbol", 1, 100, 50);
    ASSERT_NE(nullptr, qxtest::ConvertToSymbolInPlace(*m_pDoc, Frame(0), Rect(0)));
    SelectRectangle();
    ASSERT_TRUE(Rect(0)->IsNonText());
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    const CRect turned = Box(0);
    ASSERT_EQ(50, turned.Width());
    ASSERT_EQ(100, turned.Height());
    const std::string s0 = SymbolState();
    const int mods = Frame(0)->GetModCount();

    auto* pSlant = Start<CSlantOverlay>(kSlantOverlay);
    ASSERT_NE(nullptr, pSlant);
    Messages().Clear();
    const QPoint top = Centre(pSlant->m_rcHandles[0]);
    Messages().QueueAnswer(IDYES);
    Mouse(QEvent::MouseButtonPress, top);
    // Asked on the press, before anything moved.
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(-1, Messages().Last().Find("This will change all instances of this symbol."));
    EXPECT_EQ(s0, SymbolState());
    for (int i = 1; i <= 5; ++i)
        Mouse(QEvent::MouseMove, top + QPoint(2 * i, 0));
    EXPECT_EQ(1u, Messages().Count());
    // The top edge goes 10 x 1.2 / 50 of the height (24) to the right, the
    // bottom edge stays: the object keeps its place and height.
    const CRect live = Box(0);
    EXPECT_EQ(turned.left, live.left);
    EXPECT_EQ(turned.top, live.top);
    EXPECT_EQ(turned.bottom, live.bottom);
    EXPECT_NEAR(turned.right + 24, live.right, 1);
    Release(top + QPoint(10, 0));
    const std::string s1 = SymbolState();
    EXPECT_EQ(mods + 1, Frame(0)->GetModCount());

    // A second drag, of the right edge down by 10: the right edge goes down
    // 10 x 1.2 / 100 of the width.
    const QPoint right = Centre(pSlant->m_rcHandles[3]);
    Drag(right, right + QPoint(0, 10));
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(mods + 2, Frame(0)->GetModCount());
    const std::string s2 = SymbolState();
    EXPECT_NE(s1, s2);

    // Undo goes back drag by drag, exactly, and redo forward again.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(s1, SymbolState());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(s0, SymbolState());
    EXPECT_EQ(turned, Box(0));
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(s1, SymbolState());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(s2, SymbolState());
}

TEST_F(SymbolSlantTest, NoToTheQuestionLeavesTheSymbolAsItIs)
{
    OpenBoxes("slant_symbol_no", 1, 100, 50);
    ASSERT_NE(nullptr, qxtest::ConvertToSymbolInPlace(*m_pDoc, Frame(0), Rect(0)));
    SelectRectangle();
    const std::string s0 = SymbolState();
    auto* pSlant = Start<CSlantOverlay>(kSlantOverlay);
    ASSERT_NE(nullptr, pSlant);
    Messages().Clear();
    const QPoint top = Centre(pSlant->m_rcHandles[0]);
    Messages().QueueAnswer(IDNO);
    Drag(top, top + QPoint(10, 0));
    EXPECT_EQ(1u, Messages().Count());
    const CRect box = Box(0);
    EXPECT_EQ(100, box.Width());
    EXPECT_EQ(50, box.Height());
    // A later start of the overlay asks again.
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(s0, SymbolState());
    pSlant = Start<CSlantOverlay>(kSlantOverlay);
    Messages().QueueAnswer(IDYES);
    Drag(Centre(pSlant->m_rcHandles[0]), Centre(pSlant->m_rcHandles[0]) + QPoint(10, 0));
    EXPECT_EQ(2u, Messages().Count());
    EXPECT_NE(100, Box(0).Width());
}

} // namespace

}  // namespace symbol_slant_test
