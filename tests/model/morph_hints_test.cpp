// The morph hint as the properties panel's morphing-hints row sets it
// (command 931): the dialog shows the top selected object's hint, OK sets
// it on the definitions of the selected objects, Cancel
// changes nothing, and the hint keeps the outline tween from turning.
#include "tools/MorphingHints.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShapeWV.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr UINT kMorphingHintsCommand = 931;

class MorphHintsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_NE(m_pDoc, nullptr);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (m_pFrame)
            m_pFrame->DestroyWindow();
    }

    // A 100 x 100 square about (50, 50) turned by the angle, of the
    // definition, in the key frame.
    NSidedByFrame* AddSquare(NSidedShape* pDef, int frame, double degrees)
    {
        auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
        const double a = degrees * 3.14159265358979 / 180.0;
        for (auto [cx, cy] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}}) {
            const double x = cx - 50, y = cy - 50;
            pShape->AddLineVertex(static_cast<float>(50 + x * std::cos(a) - y * std::sin(a)),
                                  static_cast<float>(50 + x * std::sin(a) + y * std::cos(a)), 0);
        }
        EXPECT_TRUE(m_pDoc->GetMainMovie()->GetKeyFrame(frame)->AddShape(pShape));
        return pShape;
    }

    NSidedShape* NewDefinition(const char* name)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(m_pDoc->GetMainMovie());
        m_pDoc->AddShapeParent(pDef);
        pDef->m_fRx = 50;
        pDef->m_fRy = 50;
        return pDef;
    }

    // Runs the command; the driver reads the check box and presses a button.
    UINT Run(UINT nButton, int nSetTo = -1)
    {
        UINT shown = 99;
        CDialog::SetModalDriver([&](CDialog& d) {
            shown = d.IsDlgButtonChecked(CMorphingHints::IDC_NOT_ROTATION);
            if (nSetTo >= 0 && shown != static_cast<UINT>(nSetTo))
                qxtest::Click(d, CMorphingHints::IDC_NOT_ROTATION);
            qxtest::Click(d, nButton);
        });
        m_pFrame->PostMessage(WM_COMMAND, kMorphingHintsCommand);
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        return shown;
    }

    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(MorphHintsTest, OkSetsTheHintOfTheSelectedObjectsAndCancelChangesNothing)
{
    NSidedShape* pLower = NewDefinition("Lower");
    NSidedShape* pOther = NewDefinition("Other");
    NSidedShape* pTop = NewDefinition("Top");
    AddSquare(pLower, 0, 0)->Select();
    AddSquare(pOther, 0, 0);
    AddSquare(pTop, 0, 0)->Select();
    pTop->SetMorphHintNu(1);
    m_pDoc->SetModifiedFlag(FALSE);

    // The dialog shows the topmost selected object's hint.
    EXPECT_EQ(Run(IDCANCEL, 0), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(pTop->GetMorphHintNu(), 1);
    EXPECT_EQ(pLower->GetMorphHintNu(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());

    Run(IDOK, 1);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(pLower->GetMorphHintNu(), 1);
    EXPECT_EQ(pTop->GetMorphHintNu(), 1);
    EXPECT_EQ(pOther->GetMorphHintNu(), 0);

    Run(IDOK, 0);
    EXPECT_EQ(pLower->GetMorphHintNu(), 0);
    EXPECT_EQ(pTop->GetMorphHintNu(), 0);
}

TEST_F(MorphHintsTest, TheHintKeepsTheOutlineTweenFromTurning)
{
    NSidedShape* pDef = NewDefinition("Turning");
    NSidedByFrame* pStart = AddSquare(pDef, 0, 0);
    m_pDoc->GetMainMovie()->AppendNewKeyFrame();
    NSidedByFrame* pEnd = AddSquare(pDef, 1, 45);
    pStart->Select();

    auto rotating = [&] {
        CTweenShapeWV tween(m_pDoc, 0, RGB(255, 255, 255), pStart, 3, pEnd, 0);
        tween.Compute();
        return tween.IsRotating() != 0;
    };
    EXPECT_TRUE(rotating());
    Run(IDOK, 1);
    ASSERT_EQ(pDef->GetMorphHintNu(), 1);
    EXPECT_FALSE(rotating());
}

} // namespace
