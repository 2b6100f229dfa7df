// The motion path dialog as the properties panel's motion path row opens
// it (command 6138): the kinds offered, the path found, the choice taking
// effect while the dialog is open, OK keeping a straight line or no path,
// Cancel putting back what was there, the single-frame refusal, and the
// preview's scale and path.
#include "tools/MotionPathDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr UINT kMotionPathCommand = 6138;

class MotionPathDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_NE(m_pDoc, nullptr);
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (m_pFrame)
            m_pFrame->DestroyWindow();
    }

    // An object in `frames` key frames, a 20 x 20 square moving right by 100
    // each key frame; its instance in the first key frame is selected.
    CShapeParent* NewObject(int frames)
    {
        CZivMovie* pMovie = m_pDoc->GetMainMovie();
        while (pMovie->GetKeyFrameCount() < frames)
            pMovie->AppendNewKeyFrame();
        auto* pDef = new NSidedShape("Mover", 1);
        pDef->AssignNextLevelIn(pMovie);
        m_pDoc->AddShapeParent(pDef);
        for (int f = 0; f < frames; ++f) {
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            pShape->SetXTranslate(200.0f + 100.0f * f);
            pShape->SetYTranslate(200.0f);
            for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            EXPECT_TRUE(pMovie->GetKeyFrame(f)->AddShape(pShape));
            if (f == 0)
                pShape->Select();
        }
        m_pDoc->SetModifiedFlag(FALSE);
        return pDef;
    }

    // Runs the command with the driver acting in the dialog.
    void Run(const std::function<void(CMotionPathDlg&)>& act)
    {
        m_nOpened = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++m_nOpened;
            act(static_cast<CMotionPathDlg&>(d));
        });
        m_pFrame->PostMessage(WM_COMMAND, kMotionPathCommand);
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }

    static int NameIdOf(const CShapeParent* pDef)
    {
        return pDef->GetMotionPath() ? pDef->GetMotionPath()->GetNameId() : -1;
    }

    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    int m_nOpened = 0;
};

TEST_F(MotionPathDlgTest, OpensOnNoneAndCancelPutsBackTheAbsentPath)
{
    CShapeParent* pDef = NewObject(3);
    Run([&](CMotionPathDlg& d) {
        EXPECT_EQ(qxtest::ListEntries(d, CMotionPathDlg::IDC_LIST), (std::vector<CString>{"None", "Linear"}));
        EXPECT_EQ(qxtest::ListSelected(d, CMotionPathDlg::IDC_LIST), CString("None"));
        EXPECT_EQ(qxtest::Entries(d, CMotionPathDlg::IDC_VIEW),
                  (std::vector<CString>{"first frame", "last frame"}));
        // While open the object has the stand-in for no path; a choice
        // takes effect at once.
        EXPECT_EQ(NameIdOf(pDef), 0);
        qxtest::ChooseListEntry(d, CMotionPathDlg::IDC_LIST, "Linear");
        EXPECT_EQ(NameIdOf(pDef), 6141);
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_nOpened, 1);
    EXPECT_EQ(pDef->GetMotionPath(), nullptr);
    EXPECT_FALSE(m_pDoc->IsModified());

    // OK on "None" leaves no path object either.
    Run([](CMotionPathDlg& d) { qxtest::Click(d, IDOK); });
    EXPECT_EQ(pDef->GetMotionPath(), nullptr);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MotionPathDlgTest, LinearOnOkIsKeptAndCancelKeepsAFoundLinearPath)
{
    CShapeParent* pDef = NewObject(3);
    Run([](CMotionPathDlg& d) {
        qxtest::ChooseListEntry(d, CMotionPathDlg::IDC_LIST, "Linear");
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(NameIdOf(pDef), 6141);
    EXPECT_TRUE(m_pDoc->IsModified());
    const CMotionPath* pFound = pDef->GetMotionPath();

    // Opened again: "Linear" is shown; choosing "None" and cancelling gives
    // back a straight line (a copy of the one found).
    m_pDoc->SetModifiedFlag(FALSE);
    Run([&](CMotionPathDlg& d) {
        EXPECT_EQ(qxtest::ListSelected(d, CMotionPathDlg::IDC_LIST), CString("Linear"));
        qxtest::ChooseListEntry(d, CMotionPathDlg::IDC_LIST, "None");
        EXPECT_EQ(NameIdOf(pDef), 0);
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(NameIdOf(pDef), 6141);
    EXPECT_NE(pDef->GetMotionPath(), pFound);
    EXPECT_FALSE(m_pDoc->IsModified());

    // Choosing "None" with OK removes the path.
    Run([](CMotionPathDlg& d) {
        qxtest::ChooseListEntry(d, CMotionPathDlg::IDC_LIST, "None");
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(pDef->GetMotionPath(), nullptr);
}

TEST_F(MotionPathDlgTest, AnObjectOnASingleKeyFrameIsRefused)
{
    CShapeParent* pDef = NewObject(1);
    Run([](CMotionPathDlg& d) { qxtest::Click(d, IDOK); });
    EXPECT_EQ(m_nOpened, 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString("The object must occupy more than a single frame."));
    EXPECT_EQ(pDef->GetMotionPath(), nullptr);

    // Nothing selected: the command does nothing.
    qxtest::Messages().Clear();
    m_pDoc->GetKeyFrame(0)->UnselectShapes(TRUE);
    Run([](CMotionPathDlg& d) { qxtest::Click(d, IDOK); });
    EXPECT_EQ(m_nOpened, 0);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

TEST(MotionPathPreview, TheMovieFitsWithAMarginAndIsNeverEnlarged)
{
    EXPECT_NEAR(CMotionPathDlg::PreviewScale(332, 260, 550, 300), 332.0f / 660.0f, 1e-6);
    EXPECT_FLOAT_EQ(CMotionPathDlg::PreviewScale(332, 260, 100, 80), 1.0f);
    EXPECT_FLOAT_EQ(CMotionPathDlg::PreviewScale(0, 260, 550, 300), 1.0f);
}

TEST_F(MotionPathDlgTest, ThePreviewDrawsTheLineBetweenTheFirstAndLastMarks)
{
    m_pDoc->m_nMovieWidth = 550;
    m_pDoc->m_nMovieHeight = 300;
    CShapeParent* pDef = NewObject(3);
    pDef->SetMotionPath(new CLinearMotionPath);
    Run([&](CMotionPathDlg& d) {
        EXPECT_TRUE(d.IsPreviewPending());
        d.DrawPreview();
        const CDibSurface& s = d.GetPreviewSurface();
        ASSERT_GT(s.GetWidth(), 0);
        const float scale = CMotionPathDlg::PreviewScale(s.GetWidth(), s.GetHeight(), 550, 300);
        const float ox = (s.GetWidth() - 550 * scale) / 2, oy = (s.GetHeight() - 300 * scale) / 2;
        // The marks: the centres (210, 210) and (410, 210) on the canvas.
        auto px = [&](float x) { return static_cast<int>(std::lround(ox + (x - (304 - 275)) * scale)); };
        const int y = static_cast<int>(std::lround(oy + (210 - (203 - 150)) * scale));
        const int mid = (px(210) + px(410)) / 2;
        EXPECT_EQ(s.GetPixel(mid, y), RGB(255, 0, 0));
        // A cross arm beside the first mark, its centre left clear of it.
        EXPECT_EQ(s.GetPixel(px(210) - 4, y), RGB(0, 0, 0));
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(NameIdOf(pDef), 6141);
}

} // namespace
