// Single stepping through a movie's in-between frames on the canvas: the
// step commands, the single-step bar and the frames painted.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/Dib.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "app/DocumentCommandFixture.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr UINT kStepForward = 32873;
constexpr UINT kStepBackward = 32874;

constexpr COLORREF kBody = RGB(220, 0, 0);

using qxtest::PumpEvents;

class TweenSteppingTest : public qxtest::DocumentCommandTest
{
protected:
    const char* FolderName() const override { return "qx_step"; }

    void BuildMovie(const std::vector<std::pair<int, float>>& frames) { BuildRectangleMovie(frames, kBody); }

    void StartSingleStep(int currentKeyFrame)
    {
        m_pFrame->m_nCurrentKeyFrame = currentKeyFrame;
        m_pFrame->m_bSingleStep = 1;
        m_pDoc->StartSingleStep();
    }

    // The left edge of the rectangle on the canvas as painted, in movie
    // units from the origin; -1 when it is not shown.
    int PaintedLeftEdge()
    {
        m_pView->QxPaint();
        const CDibSurface* pSurface = m_pView->GetSurface();
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        const int y = o.y + 50;
        for (int x = o.x; x < pSurface->GetWidth(); ++x) {
            const COLORREF c = pSurface->GetPixel(x, y);
            if (GetRValue(c) > 150 && GetGValue(c) < 100)
                return x - o.x;
        }
        return -1;
    }

};

struct StepPosition
{
    int keyFrame;
    int step;
    int left; // the rectangle's left edge as painted
};

TEST_F(TweenSteppingTest, SteppingWalksTheInBetweenFramesInOrderAndStopsAtTheEnds)
{
    // Three tween frames from x 0 to 120, two from 120 to 240; the last key
    // frame plays none of its own.
    BuildMovie({{3, 0.0f}, {2, 120.0f}, {5, 240.0f}});
    StartSingleStep(0);
    EXPECT_EQ(1, m_pDoc->GetCurrentMovie()->GetTweenShapeCount());

    const StepPosition path[] = {
        {0, 0, 0}, {0, 1, 30}, {0, 2, 60}, {0, 3, 90}, {1, 0, 120}, {1, 1, 160}, {1, 2, 200}, {2, 0, 240},
    };
    const int n = static_cast<int>(std::size(path));
    auto expectAt = [&](const StepPosition& p, const char* what) {
        EXPECT_EQ(p.keyFrame, m_pDoc->m_nStepKeyFrame) << what << " " << p.left;
        EXPECT_EQ(p.step, m_pDoc->m_nStepFrame) << what << " " << p.left;
        EXPECT_NEAR(p.left, PaintedLeftEdge(), 2) << what << " " << p.keyFrame << "/" << p.step;
    };
    expectAt(path[0], "start");
    for (int i = 1; i < n; ++i) {
        ASSERT_TRUE(Route(kStepForward));
        expectAt(path[i], "forward");
    }
    // At the last key frame the step stays.
    EXPECT_FALSE(Update(kStepForward).m_bEnabled);
    Route(kStepForward);
    expectAt(path[n - 1], "past the end");

    for (int i = n - 2; i >= 0; --i) {
        ASSERT_TRUE(Route(kStepBackward));
        expectAt(path[i], "backward");
    }
    EXPECT_FALSE(Update(kStepBackward).m_bEnabled);
    Route(kStepBackward);
    expectAt(path[0], "before the start");
}

TEST_F(TweenSteppingTest, SteppingStartsAtTheCurrentKeyFrameAndShowsItInTheBar)
{
    BuildMovie({{3, 0.0f}, {2, 120.0f}, {5, 240.0f}});
    m_pFrame->ShowDockingBar(BarIds::kSingleStepBar, TRUE, 0);
    CSingleStepBar* pBar = m_pFrame->m_pSingleStepBar;
    ASSERT_NE(nullptr, pBar);

    StartSingleStep(1);
    EXPECT_EQ(1, m_pDoc->m_nStepKeyFrame);
    EXPECT_EQ(0, m_pDoc->m_nStepFrame);
    EXPECT_EQ(1, pBar->GetProgressPos());
    EXPECT_NE(-1, pBar->GetFrameLabelText().Find("2"));
    EXPECT_NEAR(120, PaintedLeftEdge(), 2);

    // Backward from the key frame's start reaches the previous key frame's
    // last in-between frame.
    Route(kStepBackward);
    EXPECT_EQ(0, m_pDoc->m_nStepKeyFrame);
    EXPECT_EQ(3, m_pDoc->m_nStepFrame);
    EXPECT_EQ(0, pBar->GetProgressPos());
    EXPECT_NE(-1, pBar->GetTweenLabelText().Find("3"));
    EXPECT_NEAR(90, PaintedLeftEdge(), 2);

    // Outside single-step mode the step keys do nothing.
    m_pFrame->m_bSingleStep = 0;
    Route(kStepForward);
    EXPECT_EQ(0, m_pDoc->m_nStepKeyFrame);
    EXPECT_EQ(3, m_pDoc->m_nStepFrame);
}

TEST_F(TweenSteppingTest, OnlyKeyFrameStepsThroughItsOwnTweens)
{
    // A movie of one key frame keeps its tweens (it is also the last one);
    // its shape has no partner and stays where it is.
    BuildMovie({{4, 50.0f}});
    StartSingleStep(0);
    ASSERT_EQ(1, m_pDoc->GetCurrentMovie()->GetTweenShapeCount());
    EXPECT_FALSE(Update(kStepForward).m_bEnabled);
    for (int step = 1; step <= 4; ++step) {
        m_pDoc->GetCurrentMovie()->StepForward();
        EXPECT_EQ(step, m_pDoc->m_nStepFrame);
        EXPECT_NEAR(50, PaintedLeftEdge(), 2) << step;
    }
    m_pDoc->GetCurrentMovie()->StepForward();
    EXPECT_EQ(4, m_pDoc->m_nStepFrame);
    EXPECT_EQ(0, m_pDoc->m_nStepKeyFrame);
}

} // namespace
