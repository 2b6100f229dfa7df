// Points > Get Position... and Set Position... as the author reaches them:
// enabled only with exactly one selected point (a vertex or a curve's
// control point), the position shown as the status bar shows it, the
// remembered point proposed by Set Position, the range check of the new
// position, the move as one undo step, and Cancel changing nothing. The
// Drawing/Selection and selection-scope pages; "Select Which Shape ".
#include "app/MainFrame.h"
#include "app/PreferencesDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/VertexByFrame.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "tools/GlobalSelect.h"
#include "tools/SelectionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

namespace selection_dialogs_test {

namespace {

constexpr UINT kSelectPoints = MainFrameIds::kSelectPoints, kGetPosition = 32900, kSetPosition = 32899, kUndo = 57643;

class PointPositionTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        Redraw();
    }

    // An outline at (x, y): a line to (100, 0), then a curve to (100, 60)
    // whose control point is (140, 30), then a line to (0, 60).
    ShapeByFrame* AddOutline(int x, int y)
    {
        auto* pDef = new NSidedShape("Outline", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 40, 40), 0, RGB(0, 0, 0), 1);
        pShape->AddLineVertex(0, 0, 0);
        pShape->AddLineVertex(100, 0, 0);
        pShape->AddCurveVertex(100, 60, 140, 30, 0);
        pShape->AddLineVertex(0, 60, 0);
        pShape->SetXTranslate(static_cast<float>(x));
        pShape->SetYTranslate(static_cast<float>(y));
        EXPECT_TRUE(m_pDoc->GetKeyFrame(0)->AddShape(pShape));
        Redraw();
        return pShape;
    }
    ShapeByFrame* Shape() const { return m_pDoc->GetKeyFrame(0)->GetShape(0); }
    CKeyFrame* Key() const { return m_pDoc->GetKeyFrame(0); }

    QAction* Entry(UINT nID) const { return m_w->MenuEntry(nID); }
    bool IsEnabled(UINT nID)
    {
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        QAction* pAction = Entry(nID);
        return pAction && pAction->isEnabled();
    }
    // Chooses the menu entry with the dialog it opens driven by drive.
    void Run(UINT nID, const std::function<void(CDialog&)>& drive)
    {
        m_nShown = 0;
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            ++m_nShown;
            m_caption = d.GetWidget()->windowTitle().toStdString();
            drive(d);
        });
        ASSERT_TRUE(m_w->ChooseMenu(nID)) << nID;
        CDialog::SetModalDriver(previous);
    }
    static std::string Text(CDialog& d, UINT nID)
    {
        CString text;
        d.GetDlgItemText(static_cast<int>(nID), text);
        return text.GetString();
    }
    static void Type(CDialog& d, UINT nID, const char* text) { d.SetDlgItemText(static_cast<int>(nID), text); }
    static void Press(CDialog& d, UINT nID) { d.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK); }
    // The vertex's position on the stage.
    static std::pair<float, float> VertexAt(const ShapeByFrame* pShape, int i)
    {
        return {pShape->GetX() + pShape->GetVertex(i)->GetX(), pShape->GetY() + pShape->GetVertex(i)->GetY()};
    }

    // A movie point as the dialogs show it: from the stage's corner, as
    // the status bar counts.
    std::string Shown(float v, bool bY) const
    {
        const CPoint corner = m_pFrame->m_rcMovieFrame.TopLeft(), origin = m_pFrame->m_ptMovieOrigin;
        const float offset = static_cast<float>(bY ? corner.y - origin.y : corner.x - origin.x) / m_pFrame->m_fZoom;
        CString text;
        text.Format("%g", static_cast<double>(v - offset));
        return text.GetString();
    }
    std::string ShownX(float v) const { return Shown(v, false); }
    std::string ShownY(float v) const { return Shown(v, true); }

    int m_nShown = 0;
    std::string m_caption;
};

TEST_F(PointPositionTest, EnabledOnlyWithExactlyOneSelectedPoint)
{
    AddOutline(40, 40);
    ASSERT_TRUE(m_w->ChooseMenu(kSelectPoints));
    EXPECT_FALSE(IsEnabled(kGetPosition));
    EXPECT_FALSE(IsEnabled(kSetPosition));
    m_w->Click(At(140, 40));
    EXPECT_TRUE(IsEnabled(kGetPosition));
    EXPECT_TRUE(IsEnabled(kSetPosition));
    // A second vertex makes two points: neither command can say which.
    m_w->Click(At(40, 40), Qt::ShiftModifier);
    EXPECT_FALSE(IsEnabled(kGetPosition));
    EXPECT_FALSE(IsEnabled(kSetPosition));
    // The control point of the curve alone is one point.
    m_w->Click(At(180, 70));
    ASSERT_TRUE(Shape()->GetVertex(2)->IsControlFlagged());
    ASSERT_FALSE(Shape()->GetVertex(2)->IsFlagged());
    EXPECT_TRUE(IsEnabled(kGetPosition));
    // The curve's vertex and its control point together are two.
    m_w->Click(At(140, 100), Qt::ShiftModifier);
    ASSERT_TRUE(Shape()->GetVertex(2)->IsFlagged());
    EXPECT_FALSE(IsEnabled(kGetPosition));
}

TEST_F(PointPositionTest, GetPositionShowsThePointAndSetPositionProposesIt)
{
    AddOutline(40, 40);
    ASSERT_TRUE(m_w->ChooseMenu(kSelectPoints));
    m_w->Click(At(180, 70));
    // The stage does not stand at the canvas origin here.
    ASSERT_FALSE(m_pFrame->m_rcMovieFrame.TopLeft() == m_pFrame->m_ptMovieOrigin);
    Run(kGetPosition, [&](CDialog& d) {
        EXPECT_EQ(ShownX(180), Text(d, CGetPointPosition::IDC_X));
        EXPECT_EQ(ShownY(70), Text(d, CGetPointPosition::IDC_Y));
        Press(d, IDOK);
    });
    EXPECT_EQ(1, m_nShown);
    EXPECT_EQ("Get Point Position", m_caption);
    EXPECT_TRUE(m_pFrame->m_bPointPositionValid);

    // Another point selected: Set Position offers to move it to the one
    // remembered; Cancel moves nothing and keeps the remembered point.
    m_w->Click(At(40, 100));
    const std::string before = m_w->FrameRecords();
    Run(kSetPosition, [&](CDialog& d) {
        EXPECT_EQ(ShownX(40), Text(d, CSetPointPosition::IDC_CURRENT_X));
        EXPECT_EQ(ShownY(100), Text(d, CSetPointPosition::IDC_CURRENT_Y));
        EXPECT_EQ(ShownX(180), Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ(ShownY(70), Text(d, CSetPointPosition::IDC_NEW_Y));
        Press(d, IDCANCEL);
    });
    EXPECT_EQ("Set Point Position", m_caption);
    EXPECT_EQ(before, m_w->FrameRecords());
    EXPECT_EQ(0, Key()->GetUndoCount());
    EXPECT_TRUE(m_pFrame->m_bPointPositionValid);

    // OK moves it there in one undo step and forgets the remembered point.
    Run(kSetPosition, [&](CDialog& d) { Press(d, IDOK); });
    EXPECT_EQ(std::make_pair(180.0f, 70.0f), VertexAt(Shape(), 3));
    EXPECT_FALSE(m_pFrame->m_bPointPositionValid);
    ASSERT_EQ(1, Key()->GetUndoCount());
    EXPECT_STREQ("Move point", Key()->GetUndoModAt(0)->m_strLabel);
    EXPECT_TRUE(m_pDoc->IsModified());
    // Nothing remembered: the current point is proposed.
    Run(kSetPosition, [&](CDialog& d) {
        EXPECT_EQ(ShownX(180), Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ(ShownY(70), Text(d, CSetPointPosition::IDC_NEW_Y));
        Press(d, IDCANCEL);
    });
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());
}

TEST_F(PointPositionTest, SetPositionMovesAControlPointAndChecksTheRange)
{
    AddOutline(40, 40);
    ASSERT_TRUE(m_w->ChooseMenu(kSelectPoints));
    m_w->Click(At(180, 70));
    struct Case
    {
        const char* x;
        const char* y;
        const char* message; // null: accepted
    };
    const Case cases[] = {
        {"1200.5", "10", "Enter a number between -500 and 1200."},
        {"10", "-500.5", "Enter a number between -500 and 1200."},
        {"abc", "10", "Enter a number."},
        {"1200", "-500", nullptr},
    };
    for (const Case& c : cases) {
        qxtest::Messages().Clear();
        bool bOpenAfterOk = false;
        Run(kSetPosition, [&](CDialog& d) {
            Type(d, CSetPointPosition::IDC_NEW_X, c.x);
            Type(d, CSetPointPosition::IDC_NEW_Y, c.y);
            Press(d, IDOK);
            bOpenAfterOk = d.GetWidget()->isVisible();
            if (bOpenAfterOk)
                Press(d, IDCANCEL);
        });
        EXPECT_EQ(c.message != nullptr, bOpenAfterOk) << c.x << " " << c.y;
        EXPECT_STREQ(c.message ? c.message : "", qxtest::Messages().Last()) << c.x << " " << c.y;
    }
    // Only the accepted case moved the control point; the vertex stayed.
    const CVertexByFrame* pCurve = Shape()->GetVertex(2);
    EXPECT_EQ("1200", ShownX(Shape()->GetX() + pCurve->GetControlX()));
    EXPECT_EQ("-500", ShownY(Shape()->GetY() + pCurve->GetControlY()));
    EXPECT_EQ(std::make_pair(140.0f, 100.0f), VertexAt(Shape(), 2));
    EXPECT_EQ(1, Key()->GetUndoCount());
}

TEST_F(PointPositionTest, AStaleGetPositionWithoutOnePointRemembersNothing)
{
    AddOutline(40, 40);
    ASSERT_TRUE(m_w->ChooseMenu(kSelectPoints));
    m_w->Click(At(140, 40));
    m_w->Click(At(40, 40), Qt::ShiftModifier);
    // The command arrives although two points are selected (sent while
    // its menu entry still showed it enabled): nothing is shown, and Set
    // Position later proposes the current point, not a made-up one.
    m_nShown = 0;
    auto previous = CDialog::SetModalDriver([&](CDialog& d) {
        ++m_nShown;
        Press(d, IDCANCEL);
    });
    m_pFrame->SendMessage(WM_COMMAND, kGetPosition, 0);
    CDialog::SetModalDriver(previous);
    EXPECT_EQ(0, m_nShown);
    EXPECT_FALSE(m_pFrame->m_bPointPositionValid);
    m_w->Click(At(140, 40));
    Run(kSetPosition, [&](CDialog& d) {
        EXPECT_EQ(ShownX(140), Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ(ShownY(40), Text(d, CSetPointPosition::IDC_NEW_Y));
        Press(d, IDCANCEL);
    });
}

} // namespace

// --- the selection option pages

namespace {

class SelectionPagesTest : public qxtest::ToolWindowTest
{
};

TEST_F(SelectionPagesTest, TheDrawingSelectionPageWritesEachChoiceAtOnce)
{
    QxPreferenceValues values;
    values.bRetainSelection = 1;
    values.bEnableOpenGL = 1;
    values.nGlobalUndos = 3;
    values.nLocalUndos = -1;
    CPreferencesDlg prefs(values, QX_SKILL_ADVANCED);
    CSelectionOptionsPage page;
    page.SetPreferencesDlg(&prefs);
    page.LoadFromWorkingCopy();
    ASSERT_TRUE(page.Create(CSelectionOptionsPage::IDD, m_pFrame));
    EXPECT_EQ("Drawing/Selection", page.GetWidget()->windowTitle().toStdString());
    auto checked = [&](UINT nID) { return page.IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED; };
    EXPECT_TRUE(checked(CSelectionOptionsPage::IDC_RETAIN));
    EXPECT_TRUE(checked(CSelectionOptionsPage::IDC_OPENGL));
    EXPECT_FALSE(checked(CSelectionOptionsPage::IDC_DRAW_MODE));
    EXPECT_STREQ("4", qxtest::Selected(page, CSelectionOptionsPage::IDC_GLOBAL_UNDO));
    EXPECT_STREQ("", qxtest::Selected(page, CSelectionOptionsPage::IDC_LOCAL_UNDO));
    EXPECT_EQ(8u, qxtest::Entries(page, CSelectionOptionsPage::IDC_LOCAL_UNDO).size());
    EXPECT_EQ(4u, qxtest::Entries(page, CSelectionOptionsPage::IDC_GLOBAL_UNDO).size());
    // Two choices are never shown.
    for (UINT nID : {CSelectionOptionsPage::IDC_DRAW_SYMBOLS, CSelectionOptionsPage::IDC_ADD_TO_LIBRARY}) {
        EXPECT_FALSE(page.GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
        EXPECT_FALSE(page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
    }

    qxtest::Click(page, CSelectionOptionsPage::IDC_DRAW_MODE);
    EXPECT_EQ(1, prefs.bDrawModeAfter);
    qxtest::Click(page, CSelectionOptionsPage::IDC_OPENGL);
    EXPECT_EQ(0, prefs.bEnableOpenGL);
    qxtest::Click(page, CSelectionOptionsPage::IDC_RETAIN);
    EXPECT_EQ(0, prefs.bRetainSelection);
    qxtest::Choose(page, CSelectionOptionsPage::IDC_LOCAL_UNDO, "3");
    EXPECT_EQ(2, prefs.nLocalUndos);
    qxtest::Choose(page, CSelectionOptionsPage::IDC_GLOBAL_UNDO, "1");
    EXPECT_EQ(0, prefs.nGlobalUndos);
    EXPECT_EQ(0, prefs.bDragResizingMovieFrame);
    page.DestroyWindow();
}

TEST_F(SelectionPagesTest, TheScopePagePostsAChoiceAndFollowsTheMenuWithoutPosting)
{
    CSelectionOptions page(m_pFrame, m_pFrame);
    ASSERT_TRUE(page.Create(CSelectionOptions::IDD, m_pFrame));
    EXPECT_STREQ("This Frame", qxtest::Selected(page, CSelectionOptions::IDC_SCOPE));
    EXPECT_EQ(554u, page.GetScopeCommand());
    EXPECT_STREQ("Selection scope (this frame, all frames, this frame to start, this frame to end)",
                 qxtest::Combo(page, CSelectionOptions::IDC_SCOPE)->GetTip());

    qxtest::Choose(page, CSelectionOptions::IDC_SCOPE, "All Frames");
    EXPECT_EQ(557u, page.GetScopeCommand());
    qxtest::Pump();
    EXPECT_EQ(1, m_pFrame->m_nSelectionScope);

    // The menu changes the scope; the page is told and posts nothing back.
    ASSERT_TRUE(m_w->ChooseMenu(559));
    const int nScope = m_pFrame->m_nSelectionScope;
    page.SetScope(559);
    qxtest::Pump();
    EXPECT_STREQ("This Frame To Last Frame", qxtest::Selected(page, CSelectionOptions::IDC_SCOPE));
    EXPECT_EQ(nScope, m_pFrame->m_nSelectionScope);
    // Another command is not a scope.
    page.SetScope(32775);
    EXPECT_EQ(559u, page.GetScopeCommand());
}

} // namespace

// --- Select Which Shape

namespace {

class GroupSelectTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // A group of A and B, and C beside it.
        m_pGroup = new CShapeGroup(AddDefinition(new CShapeGroupParent("G1")));
        m_pA = NewRect("A", 40);
        m_pB = NewRect("B", 120);
        m_pGroup->AddMember(m_pA);
        m_pGroup->AddMember(m_pB);
        ASSERT_TRUE(m_pDoc->GetKeyFrame(0)->AddShape(m_pGroup));
        m_pC = NewRect("C", 250);
        ASSERT_TRUE(m_pDoc->GetKeyFrame(0)->AddShape(m_pC));
        Redraw();
    }
    CShapeParent* AddDefinition(CShapeParent* pDef)
    {
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        return pDef;
    }
    NSidedByFrame* NewRect(const char* name, float x)
    {
        auto* pShape = new NSidedByFrame(AddDefinition(new NSidedShape(name, 1)), RGB(200, 40, 40), 0, 0, 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(40);
        return pShape;
    }
    void SelectOnly(ShapeByFrame* pShape)
    {
        CGlobalUnselectShapes unselect(m_pFrame);
        unselect.Execute();
        CGlobalSelectShape select(m_pFrame, pShape);
        select.Execute();
        m_pFrame->UpdateSelectionState();
        qxtest::Pump();
    }
    // The tree's rows, depth-first, as "text" or "  text" under the root.
    static std::vector<std::string> Rows(CTreeCtrl& tree)
    {
        std::vector<std::string> rows;
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
            rows.push_back(tree.GetItemText(h).GetString());
            for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c))
                rows.push_back("  " + std::string(tree.GetItemText(c).GetString()));
        }
        return rows;
    }
    // A left-button press on the row with the text, as the mouse gives it.
    static void PressRow(CTreeCtrl& tree, const char* text)
    {
        HTREEITEM hFound = nullptr;
        for (HTREEITEM h = tree.GetRootItem(); h && !hFound; h = tree.GetNextSiblingItem(h)) {
            if (tree.GetItemText(h) == text)
                hFound = h;
            for (HTREEITEM c = tree.GetChildItem(h); c && !hFound; c = tree.GetNextSiblingItem(c))
                if (tree.GetItemText(c) == text)
                    hFound = c;
        }
        ASSERT_NE(nullptr, hFound) << text;
        CRect rc;
        ASSERT_TRUE(tree.GetItemRect(hFound, &rc));
        auto* pTree = qobject_cast<QAbstractItemView*>(tree.GetWidget());
        ASSERT_NE(nullptr, pTree);
        const QPointF at(rc.CenterPoint().x, rc.CenterPoint().y);
        QMouseEvent press(QEvent::MouseButtonPress, at, pTree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTree->viewport(), &press);
    }
    // Opens the dialog for the selection, answering it with drive.
    int Open(const std::function<void(CGroupSelect&)>& drive)
    {
        int nShown = 0;
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            ++nShown;
            auto* pDlg = dynamic_cast<CGroupSelect*>(&d);
            ASSERT_NE(nullptr, pDlg);
            EXPECT_EQ("Select Which Shape ", d.GetWidget()->windowTitle().toStdString());
            EXPECT_TRUE(m_pFrame->m_bGroupSelectOpen);
            drive(*pDlg);
        });
        m_pFrame->OpenGroupSelect();
        CDialog::SetModalDriver(previous);
        return nShown;
    }

    CShapeGroup* m_pGroup = nullptr;
    NSidedByFrame *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
};

TEST_F(GroupSelectTest, AClickedMemberIsSelectedAloneAndTheRootKeepsTheGroup)
{
    SelectOnly(m_pGroup);
    EXPECT_EQ(1, Open([&](CGroupSelect& d) {
                  EXPECT_EQ((std::vector<std::string>{"G1", "  B", "  A"}), Rows(d.GetTree()));
                  PressRow(d.GetTree(), "G1");
              }));
    EXPECT_TRUE(m_pGroup->IsSelected());
    // The canvas ignores releases a moment longer: the click that closed
    // the dialog may still let go over it. The timer ends that.
    EXPECT_TRUE(m_pFrame->m_bGroupSelectOpen);
    ASSERT_EQ(CMainFrame::kGroupSelectTimerId, m_pFrame->m_nGroupSelectTimer);
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::kGroupSelectTimerId, 0);
    EXPECT_FALSE(m_pFrame->m_bGroupSelectOpen);
    EXPECT_EQ(0u, m_pFrame->m_nGroupSelectTimer);

    EXPECT_EQ(1, Open([&](CGroupSelect& d) { PressRow(d.GetTree(), "B"); }));
    EXPECT_TRUE(m_pB->IsSelected());
    EXPECT_FALSE(m_pA->IsSelected());
    EXPECT_FALSE(m_pGroup->IsSelected());
    EXPECT_FALSE(m_pC->IsSelected());
}

TEST_F(GroupSelectTest, NothingOpensWithoutOneSelectedGroup)
{
    SelectOnly(m_pC);
    EXPECT_EQ(0, Open([](CGroupSelect&) {}));
    // The group and another object together are not one selection.
    CGlobalSelectShape select(m_pFrame, m_pGroup);
    select.Execute();
    EXPECT_EQ(0, Open([](CGroupSelect&) {}));
}

} // namespace

}  // namespace selection_dialogs_test
