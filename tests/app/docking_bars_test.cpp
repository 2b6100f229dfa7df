// The docking bars as the user works them: the navigation bar's frame
// scroll bar moves between the key frames of the current scene, its tween
// label shows the length in tweens or seconds, the scene label stays when
// the current scene is none; the pages bar's tabs go to the first page of
// their name; the single-step bar's progress; the bars' picture strips.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

#include <string>
#include <vector>

namespace {

using qxtest::PumpEvents;

class BarsWindow : public qxtest::ProgramWindow
{
public:
    explicit BarsWindow(int nSkillLevel = QX_SKILL_ADVANCED) : ProgramWindow(nSkillLevel) {}

    // Scenes with these key-frame counts, in order; the first frame current.
    void MakeScenes(const std::vector<int>& counts)
    {
        int nTotal = 0;
        for (int n : counts)
            nTotal += n;
        for (int i = 1; i < nTotal; ++i)
            Doc()->AppendNewKeyFrame();
        Doc()->GetScene(0)->SetFrameCount(counts[0]);
        for (size_t i = 1; i < counts.size(); ++i) {
            auto* pScene = new CScene(("Scene " + std::to_string(i + 1)).c_str());
            pScene->SetFrameCount(counts[i]);
            Doc()->m_Scenes.Add(pScene);
        }
        GoTo(0);
    }

    void GoTo(int nFrame)
    {
        Frame()->SetCurrentKeyFrame(nFrame, 0, 1, 0, 1, 1, 0);
        PumpEvents();
    }

    QScrollBar* FrameScrollBar() const
    {
        return Frame()->m_pNavBar ? Frame()->m_pNavBar->GetWidget()->findChild<QScrollBar*>() : nullptr;
    }
};

// --- the frame scroll bar -------------------------------------------------------

// Scroll positions count the key frames of the current scene from 1; the
// scene that starts at key frame S = 3 has four key frames (3 to 6).
TEST(NavigationScroll, ArrowsPagesAndThumbGoToTheKeyFramesOfTheScene)
{
    constexpr int S = 3;
    struct Case
    {
        const char* pszName;
        int nPosition;  // where the bar stands, 1 to 4
        QAbstractSlider::SliderAction action;
        int nThumb;     // for a thumb move
        int nExpected;  // the current key frame afterwards
    };
    const Case cases[] = {
        {"line right", 2, QAbstractSlider::SliderSingleStepAdd, 0, 2 + S},
        {"line right at the end does nothing", 4, QAbstractSlider::SliderSingleStepAdd, 0, 3 + S},
        {"line left", 3, QAbstractSlider::SliderSingleStepSub, 0, 3 + S - 2},
        {"line left at 1 does nothing", 1, QAbstractSlider::SliderSingleStepSub, 0, S},
        {"page right", 1, QAbstractSlider::SliderPageStepAdd, 0, 1 + S},
        {"thumb to 1 is the scene's first key frame", 4, QAbstractSlider::SliderMove, 1, S},
        {"thumb to 3", 1, QAbstractSlider::SliderMove, 3, 2 + S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        BarsWindow w;
        w.MakeScenes({S, 4});
        w.GoTo(S + c.nPosition - 1);
        ASSERT_EQ(c.nPosition, w.Frame()->m_pNavBar->GetFramePos());
        ASSERT_EQ(4, w.Frame()->m_pNavBar->GetFrameLimit());
        QScrollBar* pScroll = w.FrameScrollBar();
        ASSERT_NE(nullptr, pScroll);
        if (c.action == QAbstractSlider::SliderMove)
            pScroll->setSliderPosition(c.nThumb);
        else
            pScroll->triggerAction(c.action);
        PumpEvents();
        EXPECT_EQ(c.nExpected, w.Frame()->m_nCurrentKeyFrame);
        // The refresh moved the bar to the frame reached.
        EXPECT_EQ(c.nExpected - S + 1, w.Frame()->m_pNavBar->GetFramePos());
    }
}

TEST(NavigationScroll, NothingMovesWhileAMoviePlays)
{
    BarsWindow w;
    w.MakeScenes({3});
    w.Frame()->m_bPlaying = TRUE;
    w.FrameScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    PumpEvents();
    w.Frame()->m_bPlaying = FALSE;
    EXPECT_EQ(0, w.Frame()->m_nCurrentKeyFrame);
}

// --- the labels ------------------------------------------------------------------

TEST(NavigationLabels, TweenLengthInTweensOrSeconds)
{
    struct Case
    {
        int nTweens;
        int nUnit; // 1: seconds
        int nRate;
        const char* pszText;
    };
    // In seconds the length is (tweens + 1) / rate with three decimals.
    const Case cases[] = {{0, 1, 12, " 0.083 sec"}, {5, 0, 12, " 5 tweens"}, {23, 1, 24, " 1.000 sec"},
                          {0, 0, 12, " 0 tweens"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        BarsWindow w;
        w.Doc()->m_nFrameRate = c.nRate;
        CKeyFrame* pKeyFrame = w.Doc()->GetKeyFrame(0);
        pKeyFrame->SetTweenCountRaw(c.nTweens);
        pKeyFrame->SetTweenUnit(c.nUnit);
        w.GoTo(0);
        EXPECT_EQ(c.pszText, w.Frame()->m_pNavBar->GetTweenText());
    }
}

TEST(NavigationLabels, SceneLabelStaysWhenTheCurrentSceneIsNone)
{
    BarsWindow w;
    w.MakeScenes({1, 1});
    CNavBar* pNav = w.Frame()->m_pNavBar;
    pNav->ShowSceneControls(TRUE);
    pNav->ShowSceneName(w.Doc());
    const CString shown = pNav->GetSceneText();
    ASSERT_FALSE(shown.IsEmpty());
    for (int nScene : {-1, 2, 7}) {
        w.Doc()->m_nCurrentScene = nScene;
        pNav->ShowSceneName(w.Doc());
        EXPECT_EQ(shown, pNav->GetSceneText()) << nScene;
    }
}

// The scene label and the Select Scene button show together, the button
// enabled; without them their places stay empty and the button disabled.
TEST(NavigationLabels, SceneControlsShowAndHideTogether)
{
    BarsWindow w;
    w.MakeScenes({1, 1});
    CNavBar* pNav = w.Frame()->m_pNavBar;
    ASSERT_NE(nullptr, pNav);
    for (BOOL bShow : {TRUE, FALSE, TRUE}) {
        SCOPED_TRACE(bShow);
        pNav->ShowSceneControls(bShow);
        EXPECT_EQ(bShow, pNav->AreSceneControlsShown());
        EXPECT_EQ(!bShow, pNav->IsButtonHidden(922));
        EXPECT_EQ(!bShow, pNav->IsButtonHidden(920));
        EXPECT_EQ(bShow, pNav->IsButtonEnabled(922));
    }
    pNav->ShowSceneName(w.Doc());
    EXPECT_EQ(" " + w.Doc()->GetScene(0)->m_strName, pNav->GetSceneText());
}

// --- the pages bar -----------------------------------------------------------------

TEST(PagesBar, ATabGoesToTheFirstPageOfItsName)
{
    BarsWindow w(QX_SKILL_JQUERY_MOBILE);
    // Pages of 2, 1 and 3 key frames; the third shares the second's name.
    w.MakeScenes({2, 1, 3});
    w.Doc()->GetScene(2)->m_strName = w.Doc()->GetScene(1)->m_strName;
    CPagesBar* pPages = w.Frame()->m_pPagesBar;
    ASSERT_NE(nullptr, pPages);
    pPages->GetTabCtrl().DeleteAllItems();
    for (const CString& name : {w.Doc()->GetScene(0)->m_strName, w.Doc()->GetScene(1)->m_strName,
                                w.Doc()->GetScene(2)->m_strName, CString("Nowhere")})
        pPages->AppendTab(name);
    auto* pTabs = pPages->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(nullptr, pTabs);

    struct Case
    {
        int nTab;
        int nExpected;
    };
    // Either "Scene 2" tab goes to the first page of that name (frame 2); a
    // tab whose name no page has leaves the frame.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{1, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.nTab);
        pTabs->setCurrentIndex(c.nTab);
        PumpEvents();
        EXPECT_EQ(c.nExpected, w.Frame()->m_nCurrentKeyFrame);
    }
}

// --- the single-step bar -------------------------------------------------------------

TEST(SingleStepBar, ProgressAnswersThePreviousPosition)
{
    BarsWindow w;
    w.Frame()->ShowDockingBar(BarIds::kSingleStepBar, TRUE, 0);
    CSingleStepBar* pBar = w.Frame()->m_pSingleStepBar;
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(0, pBar->GetProgressPos());
    pBar->SetProgressRange(0, 4);
    EXPECT_EQ(0, pBar->SetProgress(3));
    EXPECT_EQ(3, pBar->SetProgress(4));
    EXPECT_EQ(4, pBar->GetProgressPos());
    pBar->SetTweenText("0");
    EXPECT_EQ(" Tween 0", pBar->GetTweenLabelText());

    // During plain playback only Stop Play remains of the buttons.
    pBar->HideStepButtons();
    for (UINT nID : {32874u, 32873u, 116u, 32872u}) {
        EXPECT_TRUE(pBar->IsButtonHidden(nID)) << nID;
        EXPECT_FALSE(pBar->IsButtonEnabled(nID)) << nID;
    }
    EXPECT_FALSE(pBar->IsButtonHidden(229));
    pBar->ShowStepButtons();
    for (UINT nID : {32874u, 32873u, 116u, 32872u})
        EXPECT_FALSE(pBar->IsButtonHidden(nID)) << nID;

    // A bar without a window has no position to answer.
    CSingleStepBar unmade;
    EXPECT_EQ(-1, unmade.SetProgress(2));
}

// --- picture strips -----------------------------------------------------------------

// The navigation strip is 80 pixels wide: as 24-pixel images it holds three
// whole ones, which go to the first three buttons; the others have none.
TEST(BarStrips, AStripGivesAsManyPicturesAsItHoldsWhole)
{
    BarsWindow w;
    CListsBarA* pBar = w.Frame()->m_pListsBarA;
    ASSERT_NE(nullptr, pBar);
    ASSERT_TRUE(pBar->LoadStrip(4542, 24));
    const UINT ids[] = {57600, 57601, 57603, 632, 32952};
    for (size_t i = 0; i < std::size(ids); ++i) {
        QAction* pAction = qxtest::FindBarButton(pBar, ids[i]);
        ASSERT_NE(nullptr, pAction) << ids[i];
        EXPECT_EQ(i < 3, !pAction->icon().isNull()) << ids[i];
    }
    // A strip that is not there leaves the bar working, without pictures.
    EXPECT_FALSE(pBar->LoadStrip(9, 24));
}

} // namespace
