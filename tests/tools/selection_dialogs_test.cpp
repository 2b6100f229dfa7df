// Points > Get Position... and Set Position... as the author reaches them:
// enabled only with exactly one selected point (a vertex or a curve's
// control point), the position shown as the status bar shows it, the
// remembered point proposed by Set Position, the range check of the new
// position, the move as one undo step, and Cancel changing nothing.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "support/MessageLog.h"
#include "tools/SelectionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QAction>

#include <functional>
#include <string>

namespace {

constexpr UINT kSelectPoints = 32785, kGetPosition = 32900, kSetPosition = 32899, kUndo = 57643;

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
    // The stage's corner is where the status bar counts from.
    const CPoint corner = m_pFrame->m_rcMovieFrame.TopLeft();
    const CPoint origin = m_pFrame->m_ptMovieOrigin;
    ASSERT_EQ(corner, origin) << "the test expects the stage at the movie origin";
    Run(kGetPosition, [&](CDialog& d) {
        EXPECT_EQ("180", Text(d, CGetPointPosition::IDC_X));
        EXPECT_EQ("70", Text(d, CGetPointPosition::IDC_Y));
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
        EXPECT_EQ("40", Text(d, CSetPointPosition::IDC_CURRENT_X));
        EXPECT_EQ("100", Text(d, CSetPointPosition::IDC_CURRENT_Y));
        EXPECT_EQ("180", Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ("70", Text(d, CSetPointPosition::IDC_NEW_Y));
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
        EXPECT_EQ("180", Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ("70", Text(d, CSetPointPosition::IDC_NEW_Y));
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
    EXPECT_FLOAT_EQ(1200.0f, Shape()->GetX() + pCurve->GetControlX());
    EXPECT_FLOAT_EQ(-500.0f, Shape()->GetY() + pCurve->GetControlY());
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
        EXPECT_EQ("140", Text(d, CSetPointPosition::IDC_NEW_X));
        EXPECT_EQ("40", Text(d, CSetPointPosition::IDC_NEW_Y));
        Press(d, IDCANCEL);
    });
}

} // namespace
