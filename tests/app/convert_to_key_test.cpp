// Convert to Key on the single-step bar: the in-between frame shown becomes
// a key frame of its own, which the canvas shows.
#include "app/DocumentCommandFixture.h"
#include "app/TopToolBar.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "support/ProgramWindow.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

constexpr UINT kStepForward = 32873, kConvertToKey = 116;

class ConvertToKeyTest : public qxtest::DocumentCommandTest
{
protected:
    const char* FolderName() const override { return "qx_convert_key"; }

    // The single-step bar's button, pressed.
    void Press(UINT nID)
    {
        QAction* pAction = qxtest::FindBarButton(m_pFrame->m_pSingleStepBar, nID);
        ASSERT_NE(nullptr, pAction) << nID;
        pAction->trigger();
        qxtest::PumpEvents();
    }
    // The left edge of the red rectangle as the canvas paints it, in movie
    // units from the origin; -1 when it is not shown.
    int PaintedLeftEdge()
    {
        m_pView->QxPaint();
        const CDibSurface* pSurface = m_pView->GetSurface();
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        for (int x = o.x; x < pSurface->GetWidth(); ++x) {
            const COLORREF c = pSurface->GetPixel(x, o.y + 50);
            if (GetRValue(c) > 150 && GetGValue(c) < 100)
                return x - o.x;
        }
        return -1;
    }
};

// Ten in-between frames from x 0 to 110 (10 a frame): at position 3 the old
// key frame keeps 2, the new one at x 30 takes 7 and is shown at its start;
// on a key frame itself there is nothing to convert.
TEST_F(ConvertToKeyTest, TheShownInBetweenFrameBecomesTheNextKeyFrame)
{
    BuildRectangleMovie({{10, 0.0f}, {4, 110.0f}}, RGB(220, 0, 0));
    m_pFrame->ShowDockingBar(BarIds::kSingleStepBar, TRUE, 0);
    ASSERT_NE(nullptr, m_pFrame->m_pSingleStepBar);
    m_pFrame->m_nCurrentKeyFrame = 0;
    m_pFrame->m_bSingleStep = 1;
    m_pDoc->StartSingleStep();
    EXPECT_FALSE(Update(kConvertToKey).m_bEnabled);
    for (int i = 0; i < 3; ++i)
        Press(kStepForward);
    ASSERT_EQ(3, m_pDoc->m_nStepFrame);
    EXPECT_NEAR(30, PaintedLeftEdge(), 2);
    EXPECT_TRUE(Update(kConvertToKey).m_bEnabled);

    Press(kConvertToKey);
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    ASSERT_EQ(3, pMovie->GetKeyFrameCount());
    EXPECT_EQ(2, pMovie->GetKeyFrame(0)->GetTweenCount());
    EXPECT_EQ(7, pMovie->GetKeyFrame(1)->GetTweenCount());
    ASSERT_EQ(1, pMovie->GetKeyFrame(1)->GetShapeCount());
    EXPECT_EQ(1, m_pDoc->m_nStepKeyFrame);
    EXPECT_EQ(0, m_pDoc->m_nStepFrame);
    EXPECT_EQ(1, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_FALSE(Update(kConvertToKey).m_bEnabled);
    // The new key frame holds the rectangle where the step showed it, and
    // stepping on from it moves on as before.
    EXPECT_NEAR(30, PaintedLeftEdge(), 2);
    Press(kStepForward);
    EXPECT_NEAR(40, PaintedLeftEdge(), 2);
}

} // namespace
