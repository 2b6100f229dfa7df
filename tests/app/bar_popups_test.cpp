// The navigation bar at work and the small commands of the bars and of the
// Points and Pages menus, as the user reaches them: the bar shows the current
// key frame, its start time, its tween length and the scene, and its arrows
// follow the ends; the Play and Add Frame pop-ups open from their bar buttons
// with the entries of the skill level, and a chosen entry runs; Pages > Add
// Page adds a page with its tab and goes to it; the colours of selected and
// unselected points.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/UnselectedPointColorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/Scene.h"
#include "platform/CmdTarget.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScrollBar>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kPlayPopup = 496, kAddFramePopup = 860, kAddPage = 6216;
constexpr UINT kFirstKeyFrame = 111, kLastKeyFrame = 112;
constexpr UINT kSingleStep = 32871, kAddBlankFrame = 32826;

class BarWindow : public qxtest::ProgramWindow
{
public:
    explicit BarWindow(int nSkillLevel = QX_SKILL_ADVANCED) : ProgramWindow(nSkillLevel) {}

    // Key frames with these tween counts in the one scene, the first current.
    void MakeFrames(const std::vector<int>& tweens)
    {
        for (size_t i = 1; i < tweens.size(); ++i)
            m_pDoc->AppendNewKeyFrame();
        for (size_t i = 0; i < tweens.size(); ++i)
            m_pDoc->GetKeyFrame(static_cast<int>(i))->SetTweenCount(tweens[i]);
        m_pDoc->GetScene(0)->SetFrameCount(static_cast<int>(tweens.size()));
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        PumpEvents();
    }

    void IdleUpdate() const { m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0); }

    // The bar's button after the idle update set its state; null when the
    // button is missing, disabled or hidden.
    QAction* EnabledBarButton(CWnd* pBar, UINT nID) const
    {
        IdleUpdate();
        QAction* pAction = qxtest::FindBarButton(pBar, nID);
        return pAction && pAction->isEnabled() && pAction->isVisible() ? pAction : nullptr;
    }

    // Presses the bar's button as the user does; false when the button is
    // missing or disabled.
    bool ClickBarButton(CWnd* pBar, UINT nID)
    {
        QAction* pAction = EnabledBarButton(pBar, nID);
        if (!pAction)
            return false;
        pAction->trigger();
        PumpEvents();
        return true;
    }
};

// --- the navigation bar ------------------------------------------------------

// Tweens 9 and 8 at 12 frames per second: the third key frame starts after 19
// frames, at 1.6 seconds. The bar's first and last buttons move between the
// ends, the frame scroll bar's arrows follow them.
TEST(NavigationBar, ShowsTheFrameItsTimeTweensAndArrowsAsTheUserMoves)
{
    BarWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f->m_pNavBar);
    w.Doc()->m_nFrameRate = 12;
    w.MakeFrames({9, 8, 3});
    CNavBar* pNav = f->m_pNavBar;

    struct Step
    {
        UINT nButton;
        int nFrame;
        const char* pszTime;
        const char* pszTweens;
        UINT nArrows; // 1 left arrow off, 2 right arrow off
    };
    // The tween length shows in seconds: (tweens + 1) / 12.
    for (const Step& s : {Step{kLastKeyFrame, 2, " 1.6 sec", " 0.333 sec", 2},
                          Step{kFirstKeyFrame, 0, " 0.0 sec", " 0.833 sec", 1}}) {
        SCOPED_TRACE(s.nButton);
        ASSERT_TRUE(w.ClickBarButton(pNav, s.nButton));
        EXPECT_EQ(s.nFrame, f->m_nCurrentKeyFrame);
        EXPECT_EQ(s.nFrame + 1, pNav->GetFramePos());
        EXPECT_EQ(3, pNav->GetFrameLimit());
        EXPECT_EQ(s.pszTime, pNav->GetElapsedText());
        EXPECT_EQ(s.pszTweens, pNav->GetTweenText());
        EXPECT_EQ(s.nArrows, pNav->GetFrameArrows());
        // The caption names the frame by its number.
        EXPECT_NE(-1, pNav->GetFrameText().Find(std::to_string(s.nFrame + 1).c_str())) << pNav->GetFrameText();
    }

    // The middle frame through the frame scroll bar's right arrow: both
    // arrows on.
    auto* pScroll = pNav->GetWidget()->findChild<QScrollBar*>();
    ASSERT_NE(nullptr, pScroll);
    pScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    PumpEvents();
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    EXPECT_EQ(" 0.8 sec", pNav->GetElapsedText());
    EXPECT_EQ(0u, pNav->GetFrameArrows());

    // A second scene: the bar counts its frames and names it.
    w.Doc()->AddNamedScene("Intro");
    PumpEvents();
    EXPECT_EQ(1, pNav->GetFrameLimit());
    EXPECT_EQ(1, pNav->GetFramePos());
    EXPECT_EQ(" Intro", pNav->GetSceneText());
    // One frame: the last value stands, the left arrow is off.
    EXPECT_EQ(1u, pNav->GetFrameArrows());
}

// --- the Play and Add Frame pop-ups --------------------------------------------

// Pressing the Play button shows the Play pop-up of the skill level, from
// the pages bar at the jQuery Mobile level and from the navigation bar at
// the others; the Add Frame button shows its pop-up at every level. The
// entries are those of the level's menu (0 stands for the Play Portion of
// Movie sub-menu).
TEST(BarPopups, PlayAndAddFrameButtonsShowThePopupOfTheSkillLevel)
{
    struct Case
    {
        int nLevel;
        UINT nButton;
        UINT nMenu;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, kPlayPopup, 306, {32928, 0, 4241, 33226, 32871, 32977}},
        {QX_SKILL_BONES, kPlayPopup, 306, {32928, 0, 4241, 33226, 32871, 32977}},
        {QX_SKILL_BASIC, kPlayPopup, 4510, {32928, 33226, 32977}},
        {QX_SKILL_HTML5_KEYFRAMES, kPlayPopup, 4774, {33269, 33226, 32871}},
        {QX_SKILL_JQUERY_MOBILE, kPlayPopup, 4843, {33269, 33226}},
        {QX_SKILL_ADVANCED, kAddFramePopup, 4567, {32825, 142, 32826, 4001}},
        {QX_SKILL_BASIC, kAddFramePopup, 4567, {32825, 142, 32826, 4001}},
    };
    // The wizards have no navigation bar; their Play menu is the basic one.
    EXPECT_EQ(4510u, CMainFrame::PlayPopupMenuOf(QX_SKILL_WIZARDS));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.nLevel << ", menu " << c.nMenu);
        BarWindow w(c.nLevel);
        CMainFrame* f = w.Frame();
        if (c.nButton == kPlayPopup) {
            EXPECT_EQ(c.nMenu, CMainFrame::PlayPopupMenuOf(c.nLevel));
        }
        CWnd* pBar = c.nLevel == QX_SKILL_JQUERY_MOBILE && c.nButton == kPlayPopup
                         ? static_cast<CWnd*>(f->m_pPagesBar)
                         : static_cast<CWnd*>(f->m_pNavBar);
        QAction* pButton = w.EnabledBarButton(pBar, c.nButton);
        ASSERT_NE(nullptr, pButton);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pButton, 0);
        ASSERT_TRUE(offered.bShown);
        EXPECT_EQ(c.ids, offered.Ids());
    }
}

// An entry chosen in a pop-up runs: Add Blank Frame puts a new empty key
// frame after the current one and goes to it; Single Step starts stepping.
TEST(BarPopups, AnEntryChosenInThePopupRuns)
{
    BarWindow w;
    CMainFrame* f = w.Frame();
    w.MakeFrames({4, 2});
    CKeyFrame* pFirst = w.Doc()->GetKeyFrame(0);
    CKeyFrame* pSecond = w.Doc()->GetKeyFrame(1);

    QAction* pAddFrame = w.EnabledBarButton(f->m_pNavBar, kAddFramePopup);
    ASSERT_NE(nullptr, pAddFrame);
    ASSERT_TRUE(qxtest::ChooseInPopup(pAddFrame, kAddBlankFrame).bChosen);
    ASSERT_EQ(3, w.Doc()->GetKeyFrameCount());
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    EXPECT_EQ(pFirst, w.Doc()->GetKeyFrame(0));
    EXPECT_EQ(pSecond, w.Doc()->GetKeyFrame(2));
    EXPECT_EQ(0, w.Doc()->GetKeyFrame(1)->GetShapeCount());

    ASSERT_FALSE(f->m_bSingleStep);
    // Stepping lays the movie out unscrolled; ending it gives back the
    // author's zoom and scroll.
    f->m_fZoom = 2.0f;
    f->GetView()->ScrollToPosition(40, 30);
    qxtest::PumpEvents();
    const CPoint scrolled = f->m_ptScrollPos;
    ASSERT_NE(CPoint(0, 0), scrolled);
    QAction* pPlay = w.EnabledBarButton(f->m_pNavBar, kPlayPopup);
    ASSERT_NE(nullptr, pPlay);
    ASSERT_TRUE(qxtest::ChooseInPopup(pPlay, kSingleStep).bChosen);
    EXPECT_TRUE(f->m_bSingleStep);
    EXPECT_EQ(CPoint(0, 0), f->m_ptScrollPos);
    ASSERT_TRUE(w.ChooseMenu(kSingleStep)); // the menu bar's entry ends it
    EXPECT_FALSE(f->m_bSingleStep);
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(scrolled, f->m_ptScrollPos);
}

// The pop-ups hang from the top of their button; from a bar docked at the
// window's bottom, where that would run off the window, they stand on the
// button instead.
TEST(BarPopups, FromABarAtTheBottomThePopupsOpenUpward)
{
    struct Case
    {
        int nNavPos;
        DWORD dwAlign;
        bool bUpward;
    };
    const Case cases[] = {{QX_NAVBAR_BOTTOM, CBRS_ALIGN_BOTTOM, true}, {QX_NAVBAR_TOP, CBRS_ALIGN_TOP, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nNavPos);
        std::unique_ptr<CZivApp> pApp;
        if (!AfxGetApp())
            pApp = std::make_unique<CZivApp>();
        QxGetZivApp()->nNavToolBarPos = c.nNavPos;
        {
            BarWindow w;
            CMainFrame* f = w.Frame();
            ASSERT_EQ(c.dwAlign, f->m_pNavBar->GetBarAlignment());
            CRect rcWindow;
            f->GetWindowRect(&rcWindow);
            for (UINT nButton : {kAddFramePopup, kPlayPopup}) {
                SCOPED_TRACE(nButton);
                CRect rcButton;
                ASSERT_TRUE(f->m_pNavBar->GetButtonScreenRect(nButton, rcButton));
                QAction* pButton = w.EnabledBarButton(f->m_pNavBar, nButton);
                ASSERT_NE(nullptr, pButton);
                int nHeight = 0;
                QxSetPopupDriver([&](CMenu& popup) { nHeight = popup.GetPopupHeight(); });
                pButton->trigger();
                PumpEvents();
                QxSetPopupDriver(nullptr);
                ASSERT_GT(nHeight, 0);
                const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(pButton, 0);
                ASSERT_TRUE(offered.bShown);
                if (c.bUpward) {
                    EXPECT_EQ(rcButton.top - nHeight, offered.at.y());
                } else {
                    EXPECT_EQ(rcButton.top, offered.at.y());
                }
                EXPECT_GE(offered.at.y(), rcWindow.top);
                EXPECT_LE(offered.at.y() + nHeight, rcWindow.bottom);
            }
        }
        QxGetZivApp()->nNavToolBarPos = QX_NAVBAR_BOTTOM;
    }
}

// The pop-up buttons are off while a movie plays or in bones mode.
TEST(BarPopups, PopupButtonsAreOffInBonesMode)
{
    BarWindow w;
    CMainFrame* f = w.Frame();
    w.IdleUpdate();
    EXPECT_TRUE(f->m_pNavBar->IsButtonEnabled(kPlayPopup));
    EXPECT_TRUE(f->m_pNavBar->IsButtonEnabled(kAddFramePopup));
    f->m_bBonesMode = 1;
    w.IdleUpdate();
    EXPECT_FALSE(f->m_pNavBar->IsButtonEnabled(kPlayPopup));
    EXPECT_FALSE(f->m_pNavBar->IsButtonEnabled(kAddFramePopup));
    f->m_bBonesMode = 0;
}

// Posted while the jQuery Mobile level shows no pages bar: the canvas mode
// ends, and no pop-up opens for want of its bar.
TEST(BarPopups, PlayPopupWithoutItsBarOnlyEndsTheCanvasMode)
{
    BarWindow w(QX_SKILL_JQUERY_MOBILE);
    CMainFrame* f = w.Frame();
    f->ShowDockingBar(BarIds::kPagesBar, FALSE, 0);
    f->m_nCurrentOverlay = 4147;
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup([f] { f->SendMessage(WM_COMMAND, kPlayPopup, 0); }, 0);
    EXPECT_EQ(0, f->m_nCurrentOverlay);
    EXPECT_FALSE(offered.bShown);
}

// --- Pages > Add Page --------------------------------------------------------------

TEST(BarPopups, AddPageAddsATabAndGoesToTheNewPageButRefusesANameInUse)
{
    BarWindow w(QX_SKILL_JQUERY_MOBILE);
    CMainFrame* f = w.Frame();
    CZivDoc* pDoc = w.Doc();
    ASSERT_NE(nullptr, f->m_pPagesBar);
    const int nTabsBefore = f->m_pPagesBar->GetTabCount();

    struct Case
    {
        const char* name;
        CString typed;
        bool bAdded;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"a new name", "Contact", true, nullptr},
        {"the name of that page again", "Contact", false, "Name already used."},
        {"an empty name", "", false, "Name is blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        const int nScenes = pDoc->GetSceneCount();
        const int nTabs = f->m_pPagesBar->GetTabCount();
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(1821, c.typed);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK, 0, 0);
        });
        ASSERT_TRUE(w.ChooseMenu(kAddPage));
        CDialog::SetModalDriver(nullptr);
        if (c.bAdded) {
            ASSERT_EQ(nScenes + 1, pDoc->GetSceneCount());
            ASSERT_EQ(nTabs + 1, f->m_pPagesBar->GetTabCount());
            EXPECT_EQ(c.typed, f->m_pPagesBar->GetTabText(nTabs));
            EXPECT_EQ(nTabs, f->m_pPagesBar->GetTabCtrl().GetCurSel());
            // The new page's first frame is the current one.
            EXPECT_EQ(nScenes, pDoc->GetCurrentScene());
            EXPECT_EQ(pDoc->GetSceneFirstFrame(nScenes), f->m_nCurrentKeyFrame);
            EXPECT_EQ(0u, Messages().Count());
        } else {
            EXPECT_EQ(nScenes, pDoc->GetSceneCount());
            EXPECT_EQ(nTabs, f->m_pPagesBar->GetTabCount());
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_EQ(c.pszMessage, Messages().Last());
        }
    }
    EXPECT_EQ(nTabsBefore + 1, f->m_pPagesBar->GetTabCount());
}

// --- colours of points ------------------------------------------------------------

TEST(PointColors, SelectedPointsTakeTheChosenShadeAndTheEntryShowsChecked)
{
    BarWindow w;
    CMainFrame* f = w.Frame();
    EXPECT_TRUE(w.MenuEntry(32942)->isChecked());
    for (UINT nID : {32940u, 32941u, 32942u}) {
        SCOPED_TRACE(nID);
        ASSERT_TRUE(w.ChooseMenu(nID));
        EXPECT_EQ(static_cast<int>(nID), f->m_nSelectedPointColor);
        EXPECT_EQ(static_cast<int>(nID), QxCanvasPaint().nSelectedPointColor);
        for (UINT nOther : {32940u, 32941u, 32942u})
            EXPECT_EQ(nOther == nID, w.MenuEntry(nOther)->isChecked()) << nOther;
    }
    f->m_bPlaying = 1;
    EXPECT_FALSE(w.MenuEntry(32941)->isEnabled());
    EXPECT_FALSE(w.MenuEntry(33009)->isEnabled());
    EXPECT_FALSE(w.MenuEntry(33010)->isEnabled());
    f->m_bPlaying = 0;
}

// Custom...: OK takes the colour typed; Cancel keeps the custom colour there
// was; a value out of range is corrected in its field (300 red is 255). The
// choice is Custom whatever the picker's answer.
TEST(PointColors, CustomColourOfUnselectedPointsComesFromThePicker)
{
    BarWindow w;
    CMainFrame* f = w.Frame();
    const COLORREF typed = RGB(10, 20, 30);
    struct Case
    {
        const char* name;
        const char* red;
        UINT nButton;
        size_t nMessages;
        COLORREF crAfter;
    };
    const Case cases[] = {
        {"OK", "10", IDOK, 0, typed},
        {"Cancel", "90", IDCANCEL, 0, typed},
        {"out of range", "300", IDOK, 0, RGB(255, 20, 30)},
    };
    COLORREF before = f->m_crUnselectedPointCustom;
    ASSERT_NE(typed, before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w.ChooseMenu(33010));
        COLORREF offered = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& picker = dynamic_cast<CUnselectedPointColorDlg&>(d);
            offered = picker.GetColor();
            CWnd* pFields = picker.GetFieldsPage();
            pFields->SetDlgItemText(CUnselectedPointColorDlg::IDC_RED, c.red);
            pFields->SetDlgItemText(CUnselectedPointColorDlg::IDC_GREEN, "20");
            pFields->SetDlgItemText(CUnselectedPointColorDlg::IDC_BLUE, "30");
            d.GetDlgItem(static_cast<int>(c.nButton))->SendMessage(BM_CLICK, 0, 0);
        });
        Messages().Clear();
        ASSERT_TRUE(w.ChooseMenu(33009));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(before, offered);
        EXPECT_EQ(c.nMessages, Messages().Count());
        EXPECT_EQ(c.crAfter, f->m_crUnselectedPointCustom);
        EXPECT_EQ(c.crAfter, QxCanvasPaint().crUnselectedPointCustom);
        EXPECT_EQ(33009, f->m_nUnselectedPointColor);
        EXPECT_EQ(33009, QxCanvasPaint().nUnselectedPointColor);
        EXPECT_TRUE(w.MenuEntry(33009)->isChecked());
        EXPECT_FALSE(w.MenuEntry(33010)->isChecked());
        before = f->m_crUnselectedPointCustom;
    }
    ASSERT_TRUE(w.ChooseMenu(33010));
    EXPECT_EQ(33010, QxCanvasPaint().nUnselectedPointColor);
}

} // namespace
