// The perspective overlay on an object drawn as a symbol and turned a
// quarter: the question whether every instance is to change comes when the
// handle is pressed, before anything changes, never during the drag; the
// drag puts the object in perspective where it stands, by the overlay's
// factors about the middle of its box; each drag is one undo step that
// undo takes back exactly, the symbol's drawing with the object.
#include "support/SymbolFixtures.h"
#include "tools/OverlayWindow.h"
#include "tools/TransformOverlays.h"
#include "model/VertexByFrame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643, kEditRedo = 57644, kRotateRight90 = 32814;

class SymbolPerspectiveTest : public qxtest::OverlayWindowTest
{
protected:
    // A 100 x 50 rectangle made a symbol and turned a quarter, selected.
    void OpenTurnedSymbol(const std::string& name)
    {
        OpenBoxes(name, 1, 100, 50);
        ASSERT_NE(nullptr, qxtest::ConvertToSymbolInPlace(*m_pDoc, Frame(0), Rect(0)));
        SelectRectangle();
        ASSERT_TRUE(Rect(0)->IsNonText());
        ASSERT_TRUE(ChooseMenu(kRotateRight90));
    }
    static void ExpectNear(const CRect& expected, const CRect& box, const char* when)
    {
        EXPECT_NEAR(expected.left, box.left, 1) << when;
        EXPECT_NEAR(expected.top, box.top, 1) << when;
        EXPECT_NEAR(expected.right, box.right, 1) << when;
        EXPECT_NEAR(expected.bottom, box.bottom, 1) << when;
    }
};

TEST_F(SymbolPerspectiveTest, ATurnedSymbolTakesThePerspectiveInPlaceAskingOnThePress)
{
    // The turned object's box is 75..125 x 5..105 (50 wide, 100 high), its
    // middle at (100, 55).
    struct Case
    {
        const char* name;
        int nHandle;  // 1 top, 2 bottom, 3 left, 4 right, 5 centre
        QPoint move;
        int answer;
        CRect expected;
    };
    const Case cases[] = {
        // Right edge 10 right: factor 2 x 10 / 50 = 0.4; the right edge goes
        // 10 out and grows to 1.2 of its height, the left edge 10 in the
        // other way and shrinks to 0.8.
        {"right", 4, QPoint(10, 0), IDYES, CRect(65, -5, 135, 115)},
        // Top edge 10 up: factor 2 x -10 / 100 = -0.2; the top edge goes 10
        // up and widens to 1.1 of its width, the bottom edge 10 down and
        // narrows to 0.9.
        {"top", 1, QPoint(0, -10), IDYES, CRect(72, -5, 128, 115)},
        // The centre moves; the edit runs with no perspective and changes
        // nothing, but it still asks first.
        {"centre", 5, QPoint(15, 5), IDYES, CRect(75, 5, 125, 105)},
        // No to the question: the symbol stays as it is.
        {"no", 4, QPoint(10, 0), IDNO, CRect(75, 5, 125, 105)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTurnedSymbol(std::string("perspective_turned_symbol_") + c.name);
        const CRect turned = Box(0);
        ASSERT_EQ(CRect(75, 5, 125, 105), turned);
        const std::string s0 = SymbolState();
        const int mods = Frame(0)->GetModCount();

        auto* pPerspective = Start<CPerspectiveOverlay>(kPerspectiveOverlay);
        ASSERT_NE(nullptr, pPerspective);
        Messages().Clear();
        const CRect& rcHandle = c.nHandle == CPerspectiveOverlay::kCentre ? pPerspective->m_rcCentreHandle
                                                                          : pPerspective->m_rcHandles[c.nHandle - 1];
        const QPoint handle = Centre(rcHandle);
        Messages().QueueAnswer(c.answer);
        Mouse(QEvent::MouseButtonPress, handle);
        // Asked on the press, before anything changed.
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_NE(-1, Messages().Last().Find("This will change all instances of this symbol."));
        EXPECT_EQ(s0, SymbolState());
        EXPECT_EQ(mods, Frame(0)->GetModCount());
        for (int i = 1; i <= 5; ++i)
            Mouse(QEvent::MouseMove, handle + c.move * i / 5);
        EXPECT_EQ(1u, Messages().Count());
        ExpectNear(c.expected, Box(0), "live");
        Release(handle + c.move);
        EXPECT_EQ(1u, Messages().Count());
        ExpectNear(c.expected, Box(0), "released");
        EXPECT_EQ(mods + 1, Frame(0)->GetModCount());
        EXPECT_EQ(CString("Perspective"), Frame(0)->GetCurrentMod()->m_strLabel);
        const std::string s1 = SymbolState();

        // One undo step, taken back exactly and done again.
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(s0, SymbolState());
        EXPECT_EQ(turned, Box(0));
        ASSERT_TRUE(ChooseMenu(kEditRedo));
        EXPECT_EQ(s1, SymbolState());
        CloseWindow();
        qxtest::PumpEvents();
    }
}

TEST_F(SymbolPerspectiveTest, TwoDragsGoWhereAPlainDrawingGoesAndUndoOneByOne)
{
    // The same two drags, of the right edge out and then of the bottom edge
    // down (the second on the box the first left), on a turned plain
    // rectangle and on the turned symbol: the symbol's box follows the
    // plain one's after each drag.
    auto dragTwice = [&](CPerspectiveOverlay* pPerspective) {
        std::vector<CRect> boxes;
        const QPoint right = Centre(pPerspective->m_rcHandles[3]);
        Drag(right, right + QPoint(10, 0));
        boxes.push_back(Box(0));
        const QPoint bottom = Centre(pPerspective->m_rcHandles[1]);
        Drag(bottom, bottom + QPoint(0, 10));
        boxes.push_back(Box(0));
        return boxes;
    };
    OpenBoxes("perspective_plain_two_drags", 1, 100, 50);
    ASSERT_TRUE(ChooseMenu(kRotateRight90));
    const std::vector<CRect> plain = dragTwice(Start<CPerspectiveOverlay>(kPerspectiveOverlay));
    CloseWindow();
    qxtest::PumpEvents();

    OpenTurnedSymbol("perspective_symbol_two_drags");
    const std::string s0 = SymbolState();
    const int mods = Frame(0)->GetModCount();
    auto* pPerspective = Start<CPerspectiveOverlay>(kPerspectiveOverlay);
    ASSERT_NE(nullptr, pPerspective);
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    const QPoint right = Centre(pPerspective->m_rcHandles[3]);
    Drag(right, right + QPoint(10, 0));
    ExpectNear(plain[0], Box(0), "first drag");
    const std::string s1 = SymbolState();
    // The second drag asks no more: the answer holds for the rest of the
    // command.
    const QPoint bottom = Centre(pPerspective->m_rcHandles[1]);
    Drag(bottom, bottom + QPoint(0, 10));
    ExpectNear(plain[1], Box(0), "second drag");
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(mods + 2, Frame(0)->GetModCount());
    const std::string s2 = SymbolState();

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(s1, SymbolState());
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(s0, SymbolState());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(s1, SymbolState());
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    EXPECT_EQ(s2, SymbolState());
}

} // namespace
