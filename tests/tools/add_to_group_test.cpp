// Objects > Add to Group through its menu entry and key: the selected
// objects join the selected group in every key frame, below and above its
// members in their stacking order, unselected objects between them stay
// out, a frame without the group gets one, and one undo takes it all back.
#include "app/AddToGroupSelect.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "support/DialogControls.h"
#include "support/GroupFixtures.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxtest::Messages;

constexpr UINT kAddToGroup = 33210, kUndo = 57643;

class AddToGroupTest : public qxtest::EditWindowTest
{
protected:
    // Key frame 0: R, A, U, G { M }, B; key frame 1: R, A, B (no group).
    void SetUp() override
    {
        OpenMovie("addtogroup", 2);
        ASSERT_NE(nullptr, m_pFrame);
        m_pA = NewRect("A", 10);
        m_pU = NewRect("U", 20);
        m_pGroup = qxtest::NewGroupOf(*m_pDoc, {NewRect("M", 30)});
        m_pB = NewRect("B", 40);
        for (ShapeByFrame* pShape : {static_cast<ShapeByFrame*>(m_pA), static_cast<ShapeByFrame*>(m_pU),
                                      static_cast<ShapeByFrame*>(m_pGroup), static_cast<ShapeByFrame*>(m_pB)})
            ASSERT_TRUE(Frame(0)->AddShape(pShape));
        ASSERT_TRUE(Frame(1)->AddShape(m_pA->CloneFrame()));
        ASSERT_TRUE(Frame(1)->AddShape(m_pB->CloneFrame()));
        m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
    }
    NSidedByFrame* NewRect(const char* name, float x)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 120, 0), 0, 0, 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        return pShape;
    }
    void Select(std::initializer_list<ShapeByFrame*> shapes)
    {
        for (ShapeByFrame* pShape : shapes)
            pShape->Select();
        m_pFrame->UpdateSelectionState();
    }
    // The names of the frame's objects, bottom first, a group's members in
    // braces.
    static std::string Names(const ShapeByFrame* pShape)
    {
        CString name;
        pShape->GetParentShape()->GetName(name);
        std::string text = name.GetString();
        if (const auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, const_cast<ShapeByFrame*>(pShape))) {
            text = "G{";
            for (int i = 0; i < pGroup->GetMemberCount(); ++i)
                text += (i ? " " : "") + Names(pGroup->GetMember(i));
            text += "}";
        }
        return text;
    }
    std::string Layout(int f) const
    {
        std::string text;
        for (int i = 0; i < Frame(f)->GetShapeCount(); ++i)
            text += (i ? " " : "") + Names(Frame(f)->GetShape(i));
        return text;
    }

    NSidedByFrame* m_pA = nullptr;
    NSidedByFrame* m_pU = nullptr;
    NSidedByFrame* m_pB = nullptr;
    CShapeGroup* m_pGroup = nullptr;
};

TEST_F(AddToGroupTest, SelectedObjectsJoinTheGroupInEveryFrameAsOneUndoStep)
{
    ASSERT_EQ("R A U G{M} B", Layout(0));
    Select({m_pA});
    EXPECT_FALSE(IsMenuEnabled(kAddToGroup));
    Select({m_pA, m_pGroup, m_pB});
    ASSERT_TRUE(IsMenuEnabled(kAddToGroup));
    const std::string before = SavedBytes();

    PressKey(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ("R U G{A M B}", Layout(0));
    EXPECT_EQ("R G{A B}", Layout(1));
    EXPECT_TRUE(Frame(0)->FindShapeByParent(m_pGroup->GetParentShape())->IsSelected());
    EXPECT_TRUE(m_pDoc->IsModified());

    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ(before, SavedBytes());
    EXPECT_EQ("R A B", Layout(1));
}

TEST_F(AddToGroupTest, WithoutASelectedGroupItSaysSoAndChangesNothing)
{
    Select({m_pA, m_pB});
    const std::string before = SavedBytes();
    Messages().Clear();
    ASSERT_TRUE(ChooseMenu(kAddToGroup));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(std::string::npos, std::string(Messages().Last().GetString()).find("No group was selected"));
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(AddToGroupTest, WithTwoGroupsTheAuthorChoosesOneOrCancels)
{
    CShapeGroup* pOther = qxtest::NewGroupOf(*m_pDoc, {NewRect("N", 50)});
    ASSERT_TRUE(Frame(0)->AddShape(pOther));
    m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
    Select({m_pA, m_pGroup, pOther});
    const std::string before = SavedBytes();

    // The list holds the groups, the topmost first; Cancel changes nothing.
    int nRows = -1;
    auto previous = CDialog::SetModalDriver([&](CDialog& d) {
        nRows = dynamic_cast<CListBox*>(d.GetDlgItem(CAddToGroupSelect::IDC_GROUPS))->GetCount();
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(ChooseMenu(kAddToGroup));
    EXPECT_EQ(2, nRows);
    EXPECT_EQ(before, SavedBytes());

    // The second row is the lower group: A joins it below its member, the
    // other selected group above it.
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(CAddToGroupSelect::IDC_GROUPS));
        pList->SetCurSel(1);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(ChooseMenu(kAddToGroup));
    CDialog::SetModalDriver(previous);
    EXPECT_EQ("R U G{A M G{N}} B", Layout(0));
}

// The chooser lists every group of the key frame, widget groups too: the
// command takes a selected toolbar as a group.
TEST_F(AddToGroupTest, TheChooserListsWidgetGroupsToo)
{
    auto* pBarDef = new CShapeJQueryToolbar("tbar1");
    pBarDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pBarDef);
    auto* pBar = new CJQueryToolbarShapeGroup(pBarDef);
    ASSERT_TRUE(Frame(0)->AddShape(pBar));
    m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
    Select({m_pA, m_pGroup, pBar});
    std::vector<CString> rows;
    auto previous = CDialog::SetModalDriver([&](CDialog& d) {
        rows = qxtest::ListEntries(d, CAddToGroupSelect::IDC_GROUPS);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(ChooseMenu(kAddToGroup));
    CDialog::SetModalDriver(previous);
    EXPECT_EQ((std::vector<CString>{"tbar1", "G1"}), rows);
}

// A widget added to a widget group is marked as a member of the group's
// kind, as the group's content dialog marks its members: a button that
// joins a toolbar writes itself as the toolbar's, not as a free widget.
TEST_F(AddToGroupTest, AWidgetJoiningAWidgetGroupIsMarkedItsMember)
{
    auto* pBarDef = new CShapeJQueryToolbar("tbar1");
    pBarDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pBarDef);
    auto* pBar = new CJQueryToolbarShapeGroup(pBarDef);
    ASSERT_TRUE(Frame(0)->AddShape(pBar));
    auto* pButtonDef = new CShapeJQueryButton("jbtn1", "Go", nullptr, 18);
    pButtonDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
    m_pDoc->AddShapeParent(pButtonDef);
    auto* pButton = new CJQueryButtonByFrame(pButtonDef);
    ASSERT_TRUE(Frame(0)->AddShape(pButton));
    m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
    ASSERT_FALSE(pButtonDef->IsGrouped());
    Select({pBar, pButton});
    PressKey(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    const auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, Frame(0)->FindShapeByParent(pBarDef));
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(1, pGroup->GetMemberCount());
    EXPECT_TRUE(pButtonDef->IsInToolbar());
    EXPECT_FALSE(pButtonDef->IsInContainer() || pButtonDef->IsInListView() || pButtonDef->IsInNavbar());
}

} // namespace
