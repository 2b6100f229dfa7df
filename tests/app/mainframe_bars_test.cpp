// The main window's docking bars and tool palettes, the catalogues read at
// start-up and the welcome page: which bars each skill level starts with,
// their captions, their side and the status bar as the preferences say,
// bars shown and hidden by id keeping their texts, the palettes of the
// levels and icon settings with their buttons, the media-player styles,
// component skins and preloader classes read from a small program folder,
// and the welcome dialog.
#include "app/MainFrame.h"
#include "app/Registry.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/IntroDlg.h"
#include "components/AS3ComponentSkin.h"
#include "model/Scene.h"
#include "platform/DocTemplate.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

using qxtest::Messages;

// Runs what is waiting, windows that were let go included.
void Pump()
{
    // Handling one event may post another or let go of a further window, hence several rounds. The
    // second call is needed because processEvents does not deliver DeferredDelete events by itself
    // when no event loop is running.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The application object with the preferences a test sets, and a main
// window made through the document template as the program makes it.
class BarsTest : public ::testing::Test
{
protected:
    // Closes the window also when an ASSERT has left the test early. After a test that closed its
    // window itself this runs a second time, on a template pointer that is already null.
    void TearDown() override { CloseWindow(); }

    // Opens a window at the given level and returns its frame. The level is written before the
    // window is made, because the bars are chosen while the frame is being created. Both m_app and
    // the object that QxApp() gives receive it, so code reading either one sees the same level.
    CMainFrame* OpenWindow(int nSkillLevel)
    {
        m_app.nSkillLevel = nSkillLevel;
        QxApp().nSkillLevel = nSkillLevel;
        // The call fills m_pDoc and m_pFrame through its arguments. The template it returns is
        // kept, since it holds the document and the frame alive.
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
        return m_pFrame;
    }

    // Ends the window's life in a fixed order: the template first, then the two plain pointers,
    // which would otherwise dangle, then the level back to advanced for the next user of QxApp().
    // The pump comes last so that deletions deferred by the closing are carried out before another
    // window opens.
    void CloseWindow()
    {
        // The template takes the frame (its bars and palettes go with it)
        // and the document with it.
        m_pTemplate.reset();
        m_pFrame = nullptr;
        m_pDoc = nullptr;
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
        Pump();
    }

    // Reads the text of a child of a bar. A null bar or a missing child gives an empty string, so
    // a comparison fails with a readable message instead of a crash.
    static CString LabelOf(CWnd* pBar, UINT nLabelId)
    {
        CString text;
        if (CWnd* pLabel = pBar ? pBar->GetDlgItem(static_cast<int>(nLabelId)) : nullptr)
            pLabel->GetWindowText(text);
        return text;
    }

    // Members are destroyed in reverse order, so the application object, declared before the
    // template, outlives it.
    CZivApp m_app;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    // Not owned here: both pointers are valid from OpenWindow until CloseWindow and null
    // otherwise.
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

// --- bars at creation ----------------------------------------------------------

struct LevelBars
{
    int nLevel;
    std::vector<UINT> shown;
    // Names just the bars whose absence is checked. A bar in neither list is left open: the bones
    // row, for example, says nothing of kNavBarX or kListsBarW.
    std::vector<UINT> absent;
    UINT nListsBar;
    const char* pszInterface; // what the lists bar's label shows
};

TEST_F(BarsTest, EachSkillLevelStartsWithItsBarsAndCaptions)
{
    using namespace BarIds;
    // The expected labels begin with a space because the bars put one before their text, and the
    // comparison is exact.
    const LevelBars cases[] = {
        {QX_SKILL_WIZARDS, {kNavBarX, kListsBarW}, {kNavBar, kPagesBar, kListsBarA}, kListsBarW,
         " Wizards for effects/slideshow"},
        {QX_SKILL_BASIC, {kNavBar, kListsBarA}, {kNavBarX, kPagesBar, kListsBarW}, kListsBarA, " Basic skills interface"},
        {QX_SKILL_ADVANCED, {kNavBar, kListsBarA}, {kNavBarX, kPagesBar}, kListsBarA, " Advanced skills interface"},
        {QX_SKILL_BONES, {kNavBar, kListsBarA}, {kPagesBar}, kListsBarA, " Cartooning with bones"},
        {QX_SKILL_HTML5_KEYFRAMES, {kNavBar, kListsBarA}, {kPagesBar}, kListsBarA, " Html5 with Keyframe Animation"},
        {QX_SKILL_JQUERY_MOBILE, {kPagesBar, kListsBarA}, {kNavBar, kNavBarX}, kListsBarA,
         " Html5 with jQuery Mobile Pages"},
    };
    // The bars depend on the level at creation, so each row gets a window of its own and closes it
    // at the end of the round.
    for (const LevelBars& c : cases) {
        SCOPED_TRACE(c.nLevel);
        CMainFrame* pFrame = OpenWindow(c.nLevel);
        ASSERT_NE(pFrame, nullptr);
        for (UINT nBar : c.shown) {
            // The bar is looked up in two ways, through the frame's own lookup and as a child
            // window by id, and both must give the same object.
            CTopToolBar* pBar = pFrame->GetDockingBar(nBar);
            ASSERT_NE(pBar, nullptr) << nBar;
            // The bar is a window of the main window under its own id.
            EXPECT_EQ(pFrame->GetDlgItem(static_cast<int>(nBar)), pBar) << nBar;
            EXPECT_EQ(pBar->GetMainFrame(), pFrame);
        }
        for (UINT nBar : c.absent) {
            EXPECT_EQ(pFrame->GetDockingBar(nBar), nullptr) << nBar;
            EXPECT_EQ(pFrame->GetDlgItem(static_cast<int>(nBar)), nullptr) << nBar;
        }
        EXPECT_EQ(LabelOf(pFrame->GetDockingBar(c.nListsBar), 6197), c.pszInterface);
        // The wizard bar is read at this level alone: the basic, advanced and jQuery rows list it
        // as absent, so there would be no object to ask.
        if (c.nLevel == QX_SKILL_WIZARDS) {
            EXPECT_EQ(pFrame->m_pNavBarX->GetLabel(), " Wizard");
        }
        // The bars wear the tint of the main movie from the start.
        EXPECT_EQ(pFrame->m_crFrameTint, RGB(230, 220, 220));
        CloseWindow();
    }
}

TEST_F(BarsTest, ListsBarTakesTheCommandListOfTheLevelAndScreen)
{
    struct Case
    {
        int nLevel, nWidth;
        BOOL bLargeIcons;
        int nList;
        size_t nCount;
    };
    // The rows at 900 and 901 stand on both sides of the width limit: 900 still gives list 1, 901
    // gives list 2. Large icons need more room, so a width of 1600 gives list 1 again. The jQuery
    // level takes list 0 in spite of its wide screen.
    const Case cases[] = {
        {QX_SKILL_JQUERY_MOBILE, 1600, FALSE, 0, 18}, {QX_SKILL_BASIC, 900, FALSE, 1, 22},
        {QX_SKILL_BASIC, 901, FALSE, 2, 26},          {QX_SKILL_ADVANCED, 1600, TRUE, 1, 22},
    };
    for (const Case& c : cases) {
        const int nList = CListsBarA::ChooseList(c.nLevel, c.nWidth, c.bLargeIcons);
        EXPECT_EQ(nList, c.nList) << c.nLevel << " " << c.nWidth;
        EXPECT_EQ(CListsBarA::CommandList(nList).size(), c.nCount);
    }
    // Every list keeps the slots of the zoom box and of the interface name.
    for (int nList = 0; nList < 3; ++nList) {
        const std::vector<UINT> ids = CListsBarA::CommandList(nList);
        // The zoom slot may stand anywhere in a list, while the slot of the interface name has to
        // be the last one.
        EXPECT_NE(std::find(ids.begin(), ids.end(), 4174u), ids.end());
        EXPECT_EQ(ids.back(), 6199u);
    }

    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    ASSERT_NE(pFrame->m_pListsBarA, nullptr);
    CComboBox& zoom = pFrame->m_pListsBarA->GetZoomCombo();
    ASSERT_EQ(zoom.GetCount(), 11);
    CString entry;
    zoom.GetLBText(0, entry);
    EXPECT_EQ(entry, ".5x");
    zoom.GetLBText(10, entry);
    EXPECT_EQ(entry, "10x");
    // A new window starts on the second entry, not on the first, which is the half size.
    EXPECT_EQ(zoom.GetCurSel(), 1);
    EXPECT_EQ(pFrame->m_pListsBarA->FindZoomIndex(0.5f), 0);
    // A factor that is not in the list gives -1, and GetZoomAt answers 0 for -1, so the result of
    // a failed search can be passed on and recognised by its zero. For listed entries the two are
    // inverse: index 0 stands for 0.5 and index 3 for 3.
    EXPECT_EQ(pFrame->m_pListsBarA->FindZoomIndex(1.5f), -1);
    EXPECT_EQ(pFrame->m_pListsBarA->GetZoomAt(-1), 0.0f);
    EXPECT_EQ(pFrame->m_pListsBarA->GetZoomAt(3), 3.0f);
}

// --- preferences: the navigation side and the status bar ------------------------

TEST_F(BarsTest, NavigationSideAndStatusBarFollowThePreferences)
{
    struct Case
    {
        DWORD nNavPos;
        BOOL bStatusBar;
        DWORD dwAlign;
    };
    // Two rows are enough to cover both sides and both states of the status bar: top with the bar
    // off, bottom with the bar on.
    const Case cases[] = {{QX_NAVBAR_TOP, FALSE, CBRS_ALIGN_TOP}, {QX_NAVBAR_BOTTOM, TRUE, CBRS_ALIGN_BOTTOM}};
    for (const Case& c : cases) {
        // Stored, then read back as at start-up.
        {
            // The registry object lives in this block alone, so it is gone before the window
            // opens. The window then depends on what ReadPreferences put into m_app.
            CRegistry registry(HKEY_CURRENT_USER);
            registry.WriteDword(QX_PREFERENCES_KEY, "nNavToolBarPos", c.nNavPos);
            registry.WriteDword(QX_PREFERENCES_KEY, "bStatusBarOn", c.bStatusBar);
            m_app.ReadPreferences(registry, 1280, 800);
        }
        // The rest of the round would prove nothing if the stored side had not been read back, so
        // a mismatch stops the test here.
        ASSERT_EQ(m_app.nNavToolBarPos, static_cast<int>(c.nNavPos));
        CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
        ASSERT_NE(pFrame->m_pNavBar, nullptr);
        EXPECT_EQ(pFrame->m_pNavBar->GetBarAlignment(), c.dwAlign);
        EXPECT_EQ(pFrame->m_nNavBarDock, static_cast<int>(c.nNavPos));
        // The main tool bar is always at the top.
        EXPECT_EQ(pFrame->m_pListsBarA->GetBarAlignment(), CBRS_ALIGN_TOP);
        // The visible bit is a large number, not 1, so it is turned into TRUE or FALSE before it
        // is compared with a BOOL.
        EXPECT_EQ(pFrame->GetStatusBar().GetStyle() & WS_VISIBLE ? TRUE : FALSE, c.bStatusBar);

        // Views > Status Bar flips the preference and the bar, and the
        // changed value is written back.
        pFrame->SendMessage(WM_COMMAND, 32930, 0);
        EXPECT_EQ(m_app.bStatusBarOn, !c.bStatusBar);
        EXPECT_EQ(pFrame->GetStatusBar().GetStyle() & WS_VISIBLE ? TRUE : FALSE, !c.bStatusBar);
        {
            CRegistry registry(HKEY_CURRENT_USER);
            ASSERT_TRUE(m_app.WritePreferences(registry));
            // Starts as 7, which is neither TRUE nor FALSE, so a read that reports success without
            // storing a value would show up.
            DWORD value = 7;
            ASSERT_TRUE(registry.ReadDword(QX_PREFERENCES_KEY, "bStatusBarOn", value));
            EXPECT_EQ(value, static_cast<DWORD>(!c.bStatusBar));
        }
        CloseWindow();
    }
}

// --- showing and hiding bars by id ----------------------------------------------

TEST_F(BarsTest, ButtonBarKeepsItsTextsWhileHiddenAndIsNotReappliedWhileShown)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    // The names are set before the bar is shown because it takes its texts from these slots when
    // it appears. Slot 2 holds the edited symbol and slot 3 the text of the way back. The bar adds
    // its own prefix: "Play Button" is shown as " Button Play Button".
    pFrame->m_strBarNames[2] = "Play Button";
    pFrame->m_strBarNames[3] = "Scene 1";
    pFrame->ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
    CSymbolBar* pBar = pFrame->m_pSymbolBar;
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(LabelOf(pBar, 4270), " Button Play Button");
    EXPECT_EQ(pBar->GetButtonText(959), " Scene 1");
    // Of the state buttons 504 and 505, the first is pressed on a new bar. This is the starting
    // state that the later checks compare with.
    EXPECT_TRUE(pBar->IsButtonChecked(504));
    EXPECT_FALSE(pBar->IsButtonChecked(505));

    // Showing it again changes nothing: not the texts, not the pressed state.
    pBar->PressState(505);
    // The new name stays in the slot without reaching the visible bar. Hiding the bar later writes
    // the bar's own name over it, so "Other" is never shown.
    pFrame->m_strBarNames[2] = "Other";
    pFrame->ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
    EXPECT_EQ(pFrame->m_pSymbolBar, pBar);
    EXPECT_EQ(LabelOf(pBar, 4270), " Button Play Button");
    EXPECT_TRUE(pBar->IsButtonChecked(505));

    // Hiding copies the texts back and destroys the bar; showing restores them
    // and presses Up again.
    pBar->SetEditedSymbolName("Renamed");
    pFrame->ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
    // Lets a deferred deletion of the bar window take place before its id is looked up.
    Pump();
    EXPECT_EQ(pFrame->m_pSymbolBar, nullptr);
    EXPECT_EQ(pFrame->GetDlgItem(BarIds::kSymbolBar), nullptr);
    // The name comes back without the prefix, so showing the bar again gives " Button Renamed" and
    // does not add the word twice.
    EXPECT_EQ(pFrame->m_strBarNames[2], "Renamed");
    EXPECT_EQ(pFrame->m_strBarNames[3], "Scene 1");
    pFrame->ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
    // The old pBar points to a destroyed bar from the hiding onwards. The new bar has to be
    // reached through the frame's member.
    ASSERT_NE(pFrame->m_pSymbolBar, nullptr);
    EXPECT_EQ(LabelOf(pFrame->m_pSymbolBar, 4270), " Button Renamed");
    EXPECT_TRUE(pFrame->m_pSymbolBar->IsButtonChecked(504));
    EXPECT_FALSE(pFrame->m_pSymbolBar->IsButtonChecked(505));

    // Hiding a bar that is not there does nothing; an unknown id neither.
    pFrame->ShowDockingBar(BarIds::kBonesBar, FALSE, 0);
    // 4242 belongs to no bar, so nothing may be created under it either.
    pFrame->ShowDockingBar(4242, TRUE, 0);
    EXPECT_EQ(pFrame->m_pBonesBar, nullptr);
    EXPECT_EQ(pFrame->GetDlgItem(4242), nullptr);
}

TEST_F(BarsTest, ClipAndBonesBarsCarryTheirNamesAcrossHiding)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_BONES);
    // Slots 0 and 1 belong to the clip bar, as edited name and way back, and slot 4 to the bones
    // bar. The button bar's slots 2 and 3 are not touched here.
    pFrame->m_strBarNames[0] = "Walker";
    pFrame->m_strBarNames[1] = "Main Movie";
    pFrame->m_strBarNames[4] = "Body";
    pFrame->ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
    // Showing the bones bar leaves the clip bar in place: both pointers are checked after both
    // calls.
    pFrame->ShowDockingBar(BarIds::kBonesBar, TRUE, 0);
    ASSERT_NE(pFrame->m_pSpriteBar, nullptr);
    ASSERT_NE(pFrame->m_pBonesBar, nullptr);
    EXPECT_EQ(LabelOf(pFrame->m_pSpriteBar, 4270), " Movie Clip Walker");
    EXPECT_EQ(pFrame->m_pSpriteBar->GetButtonText(703), " Main Movie");
    EXPECT_EQ(LabelOf(pFrame->m_pBonesBar, 4270), " Shape Body");
    // The bones bar's way back always names the shape body.
    EXPECT_EQ(pFrame->m_pBonesBar->GetButtonText(531), " Shape body");
    EXPECT_TRUE(pFrame->m_pBonesBar->IsButtonChecked(6064));

    pFrame->m_pSpriteBar->SetEditedSymbolName("Runner");
    pFrame->m_pBonesBar->SetShapeName("Arm");
    pFrame->ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
    pFrame->ShowDockingBar(BarIds::kBonesBar, FALSE, 0);
    // Read without a pump in between: the texts are copied back inside the hiding call, not when
    // the window is finally deleted. The name that was not edited, in slot 1, returns unchanged.
    EXPECT_EQ(pFrame->m_strBarNames[0], "Runner");
    EXPECT_EQ(pFrame->m_strBarNames[1], "Main Movie");
    EXPECT_EQ(pFrame->m_strBarNames[4], "Arm");
}

TEST_F(BarsTest, PlayBarAndNavigationBarsTakeTurns)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    // The play bar is the wizard's kind of navigation bar with another label. Showing it removes
    // the normal navigation bar, so the two pointers are never both set in this sequence.
    pFrame->ShowPlayBar("Play - Once");
    EXPECT_EQ(pFrame->m_pNavBar, nullptr);
    ASSERT_NE(pFrame->m_pNavBarX, nullptr);
    EXPECT_EQ(pFrame->m_pNavBarX->GetLabel(), " Play - Once");
    // The level decides which bar returns: at the advanced level it is m_pNavBar, and the pages
    // bar stays away.
    pFrame->ShowNavigationBars();
    EXPECT_NE(pFrame->m_pNavBar, nullptr);
    EXPECT_EQ(pFrame->m_pNavBarX, nullptr);
    EXPECT_EQ(pFrame->m_pPagesBar, nullptr);

    // The lists bar goes and comes back with the level's name.
    pFrame->HideListsBar();
    EXPECT_EQ(pFrame->m_pListsBarA, nullptr);
    // The lists bar is made anew here, so its interface text has to be filled in again from the
    // current level.
    pFrame->ShowListsBar();
    ASSERT_NE(pFrame->m_pListsBarA, nullptr);
    EXPECT_EQ(pFrame->m_pListsBarA->GetInterfaceText(), " Advanced skills interface");
}

TEST_F(BarsTest, PagesBarShowsOneTabPerSceneWhenItComesBack)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_JQUERY_MOBILE);
    ASSERT_NE(m_pDoc, nullptr);
    // The scenes go straight into the document while the pages bar is already there. Going through
    // the play bar destroys that bar, and the one made afterwards builds its tabs from the scenes
    // it finds.
    m_pDoc->m_Scenes.Add(new CScene("Home"));
    m_pDoc->m_Scenes.Add(new CScene("About"));
    pFrame->ShowPlayBar("Play - Loop");
    EXPECT_EQ(pFrame->m_pPagesBar, nullptr);
    pFrame->ShowNavigationBars();
    ASSERT_NE(pFrame->m_pPagesBar, nullptr);
    EXPECT_EQ(pFrame->m_pNavBarX, nullptr);
    EXPECT_EQ(pFrame->m_pNavBar, nullptr);
    const int nScenes = m_pDoc->GetSceneCount();
    ASSERT_EQ(pFrame->m_pPagesBar->GetTabCount(), nScenes);
    // Counted from the end because the document may hold scenes of its own before these two. With
    // three scenes, for example, "Home" is tab 1 and "About" tab 2.
    EXPECT_EQ(pFrame->m_pPagesBar->GetTabText(nScenes - 2), "Home");
    EXPECT_EQ(pFrame->m_pPagesBar->GetTabText(nScenes - 1), "About");
    // Asked again while the bar is shown, it adds no second set of tabs.
    pFrame->ShowNavigationBars();
    EXPECT_EQ(pFrame->m_pPagesBar->GetTabCount(), nScenes);
    // The pages bar lies along the bottom whatever the navigation side.
    EXPECT_EQ(pFrame->m_pPagesBar->GetBarAlignment(), CBRS_ALIGN_BOTTOM);
}

TEST_F(BarsTest, TintOfEachModeReachesTheBars)
{
    // Mode 7 has no colour of its own and falls back to that of mode 0, the main movie.
    const std::pair<int, COLORREF> cases[] = {{0, RGB(230, 220, 220)}, {1, RGB(220, 230, 220)},
                                              {2, RGB(240, 220, 200)}, {3, RGB(240, 230, 220)},
                                              {4, RGB(220, 220, 230)}, {7, RGB(230, 220, 220)}};
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    // The frame's stored tint and the static function are checked against the same table, so the
    // two cannot drift apart unnoticed.
    for (const auto& [nMode, cr] : cases) {
        pFrame->SetFrameTint(nMode);
        EXPECT_EQ(pFrame->m_crFrameTint, cr) << nMode;
        EXPECT_EQ(CMainFrame::FrameTintOfMode(nMode), cr) << nMode;
    }
}

TEST_F(BarsTest, NavigationBarShowsTweenLengthInTweensOrSeconds)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    ASSERT_NE(pFrame->m_pNavBar, nullptr);
    // The frame rate has to be set before the length is shown in seconds, since the text is worked
    // out from it.
    m_pDoc->m_nFrameRate = 12;
    pFrame->m_pNavBar->ShowTweenLength(9, FALSE);
    EXPECT_EQ(pFrame->m_pNavBar->GetTweenText(), " 9 tweens");
    // Five tweens span six frames: (5 + 1) / 12 gives 0.500 seconds. Dividing the tweens alone, 5
    // / 12, would give 0.417.
    pFrame->m_pNavBar->ShowTweenLength(5, TRUE);
    EXPECT_EQ(pFrame->m_pNavBar->GetTweenText(), " 0.500 sec");
    // The frame scroll bar keeps its range, position and arrows.
    pFrame->m_pNavBar->SetFrameRange(1, 7, TRUE);
    // Position 9 lies beyond the limit of 7 set above, so the bar stops at 7 and the limit itself
    // does not move.
    pFrame->m_pNavBar->SetFramePos(9, TRUE);
    EXPECT_EQ(pFrame->m_pNavBar->GetFramePos(), 7);
    EXPECT_EQ(pFrame->m_pNavBar->GetFrameLimit(), 7);
    pFrame->m_pNavBar->EnableFrameArrows(ESB_DISABLE_RTDN);
    EXPECT_EQ(pFrame->m_pNavBar->GetFrameArrows(), ESB_DISABLE_RTDN);
    pFrame->m_pNavBar->SetFrameText("Frame 3");
    EXPECT_EQ(pFrame->m_pNavBar->GetFrameText(), " Frame 3");
}

// --- tool palettes --------------------------------------------------------------

TEST_F(BarsTest, PaletteOfEachLevelAndIconSetting)
{
    // One combination of level and icon settings with the palette class, dialog template, button
    // size and number of buttons it must lead to.
    struct Case
    {
        int nLevel, nIconSize, nIconColumns;
        const char* pszClass;
        UINT nTemplate;
        int nButtonSize;
        int nButtons;
    };
    // Icon size 1 gives buttons of 26 and size 0 of 18, except at the basic and wizard levels,
    // which ignore the settings. With large icons, column setting 0 selects a 1X class at the
    // advanced, bones and keyframe levels. The jQuery level keeps one class and changes just its
    // template. With small icons the column setting makes no difference, as the second and third
    // rows show.
    const Case cases[] = {
        {QX_SKILL_ADVANCED, 1, 0, "CTools1XADlg", 4876, 26, 18}, {QX_SKILL_ADVANCED, 0, 0, "CToolsADlg", 4319, 18, 18},
        {QX_SKILL_ADVANCED, 0, 1, "CToolsADlg", 4319, 18, 18},   {QX_SKILL_ADVANCED, 1, 1, "CToolsADlg", 4851, 26, 18},
        {QX_SKILL_BONES, 1, 1, "CToolsCDlg", 4851, 26, 18},      {QX_SKILL_BONES, 1, 0, "CTools1XCDlg", 4876, 26, 18},
        {QX_SKILL_HTML5_KEYFRAMES, 0, 0, "CToolsMDlg", 4775, 18, 16},
        {QX_SKILL_HTML5_KEYFRAMES, 1, 0, "CTools1XMDlg", 4877, 26, 16},
        {QX_SKILL_JQUERY_MOBILE, 1, 0, "CToolsJDlg", 4878, 26, 16},
        {QX_SKILL_JQUERY_MOBILE, 1, 1, "CToolsJDlg", 4860, 26, 16},
        {QX_SKILL_BASIC, 1, 0, "CToolsZDlg", 4360, 18, 9},       {QX_SKILL_WIZARDS, 0, 0, "CToolsZDlg", 4360, 18, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszClass) + " " + std::to_string(c.nTemplate));
        // Both settings must be in place before CreateToolPalette runs, because it picks the class
        // and the template from them.
        m_app.nIconSize = c.nIconSize;
        m_app.nIconColumns = c.nIconColumns;
        CMainFrame* pFrame = OpenWindow(c.nLevel);
        if (c.nLevel == QX_SKILL_WIZARDS) {
            // The wizards have a palette only at their drawing step.
            pFrame->m_nWizardStep = 1;
            pFrame->CreateToolPalette();
            EXPECT_EQ(pFrame->m_pToolsZ, nullptr);
            pFrame->m_nWizardStep = 2;
        }
        pFrame->CreateToolPalette();
        // The palettes have no common pointer in the frame, so the five members are gathered and
        // counted. Exactly one may be set, and the assertion on the count also guarantees that
        // pPalette is not null below.
        CToolsDlgBase* palettes[] = {pFrame->m_pToolsZ, pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM,
                                     pFrame->m_pToolsJ};
        int nExisting = 0;
        CToolsDlgBase* pPalette = nullptr;
        for (CToolsDlgBase* p : palettes)
            if (p) {
                ++nExisting;
                pPalette = p;
            }
        ASSERT_EQ(nExisting, 1);
        // The runtime class name tells the 1X variants from the plain ones, which the base pointer
        // type cannot do.
        EXPECT_STREQ(pPalette->GetRuntimeClass()->m_lpszClassName, c.pszClass);
        EXPECT_EQ(pPalette->GetTemplateID(), c.nTemplate);
        EXPECT_EQ(pFrame->m_nToolButtonSize, c.nButtonSize);
        EXPECT_EQ(pPalette->GetButtonCount(), c.nButtons);
        EXPECT_TRUE(pPalette->IsWindowVisible());
        // The palette stands where the palettes stood last.
        CRect rc;
        pPalette->GetWindowRect(&rc);
        EXPECT_EQ(rc.left, m_app.nXToolsDlg);
        CloseWindow();
    }
}

TEST_F(BarsTest, PaletteButtonsPostTheirToolsAndShowTheCurrentOnePressed)
{
    // Small icons, so that the advanced level makes its plain palette.
    m_app.nIconSize = 0;
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    pFrame->CreateToolPalette();
    CToolsDlgBase* pPalette = pFrame->m_pToolsA;
    ASSERT_NE(pPalette, nullptr);

    // The select buttons post the command of the current scope, which makes
    // that select tool current.
    for (const auto& [nScope, nTool] : {std::pair{0, 32882}, std::pair{2, 32916}, std::pair{3, 32917}}) {
        pFrame->m_nSelectionScope = nScope;
        // Cleared in every round, so a tool left over from the round before cannot pass for the
        // result of this click.
        pFrame->m_nCurrentTool = 0;
        CToolbarBtn* pButton = pPalette->GetButton(1449);
        ASSERT_NE(pButton, nullptr);
        qxtest::ClickToolButton(pButton);
        // The button posts its command, so the current tool changes only once the queue has been
        // run.
        Pump();
        EXPECT_EQ(pFrame->m_nCurrentTool, nTool) << "scope " << nScope;
    }
    struct Case
    {
        UINT nFirst;
        int nScope;
        UINT nPosted;
    };
    // ScopeCommand turns the base command of a tool into that of a scope: 32882 with scope 1
    // becomes 32894. A scope outside the known ones, such as 4 or -1, gives 0, and so does 32784,
    // a command that has no scoped forms, even with scope 0.
    const Case cases[] = {{32882, 1, 32894}, {32881, 1, 32895}, {32881, 2, 32915}, {32881, 3, 32914},
                          {625, 2, 627},     {32882, 4, 0},     {32882, -1, 0},    {32784, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CToolsDlgBase::ScopeCommand(c.nFirst, c.nScope), c.nPosted) << c.nFirst << " " << c.nScope;

    // The idle update presses the button of the current tool and follows the
    // play and bones states.
    pFrame->m_nCurrentTool = 32895;
    // The update message is sent by hand because a test has no idle time in which the program
    // would send it.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pPalette->GetButton(1460)->IsPressed());
    EXPECT_FALSE(pPalette->GetButton(1449)->IsPressed());
    EXPECT_FALSE(pPalette->GetButton(1470)->IsPressed()); // the fill button never shows pressed
    pFrame->m_bBonesMode = TRUE;
    // Scope 0 makes the select button post 32882, a command that bones mode leaves enabled, while
    // button 1465 is switched off.
    pFrame->m_nSelectionScope = 0;
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pPalette->GetButton(1449)->IsWindowEnabled());
    EXPECT_FALSE(pPalette->GetButton(1465)->IsWindowEnabled());
    // In another scope the button posts a select command that bones mode
    // disables: the button follows it.
    pFrame->m_nSelectionScope = 3;
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pPalette->GetButton(1449)->IsWindowEnabled());
    // Bones mode is switched off before playing is switched on, so the disabled button in the next
    // check is due to playing.
    pFrame->m_bBonesMode = FALSE;
    pFrame->m_bPlaying = TRUE;
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pPalette->GetButton(1449)->IsWindowEnabled());
    pFrame->m_bPlaying = FALSE;
}

TEST_F(BarsTest, ViewsToolsFlipsTheLevelPaletteButNotTheBasicOne)
{
    CMainFrame* pFrame = OpenWindow(QX_SKILL_ADVANCED);
    pFrame->CreateToolPalette();
    ASSERT_NE(pFrame->m_pToolsA, nullptr);
    // The command hides the palette without destroying it: the pointer stays set and just the
    // visibility changes. CloseAllToolPalettes, further down, is what clears the pointer.
    pFrame->SendMessage(WM_COMMAND, 32927, 0);
    ASSERT_NE(pFrame->m_pToolsA, nullptr);
    EXPECT_FALSE(pFrame->m_pToolsA->IsWindowVisible());
    pFrame->SendMessage(WM_COMMAND, 32927, 0);
    EXPECT_TRUE(pFrame->m_pToolsA->IsWindowVisible());
    pFrame->CloseAllToolPalettes();
    EXPECT_EQ(pFrame->m_pToolsA, nullptr);
    // The next part needs a window of another level, so the first one goes before it is opened.
    CloseWindow();

    pFrame = OpenWindow(QX_SKILL_BASIC);
    pFrame->CreateToolPalette();
    ASSERT_NE(pFrame->m_pToolsZ, nullptr);
    // At the basic level the same command has no effect, so the palette is still visible after a
    // single send.
    pFrame->SendMessage(WM_COMMAND, 32927, 0);
    EXPECT_TRUE(pFrame->m_pToolsZ->IsWindowVisible());
    // Hidden and shown again, a palette keeps being the same window.
    CToolsDlgBase* pBefore = pFrame->m_pToolsZ;
    pFrame->HideToolPalette();
    EXPECT_FALSE(pBefore->IsWindowVisible());
    pFrame->ShowToolPalette();
    EXPECT_EQ(pFrame->m_pToolsZ, pBefore);
    EXPECT_TRUE(pBefore->IsWindowVisible());
}

// --- catalogues -----------------------------------------------------------------

class CatalogueTest : public BarsTest
{
protected:
    // Points the application at an empty temporary folder, so the loaders see just the files a
    // test writes. Validity is checked first because an invalid temporary folder has no usable
    // path.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_app.m_strProgramFolder = m_folder.path().toUtf8().constData();
    }
    // Writes a file below the program folder and makes the missing folders on its way. There is no
    // text mode, so line ends reach the disk exactly as given. The file is closed when the
    // function returns, before a loader reads it. A failed assertion leaves this helper but not
    // the calling test; the failure is still recorded.
    void Write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_folder;
};

TEST_F(CatalogueTest, MediaPlayerStylesAreReadFromTheirFolders)
{
    Write("Bin/media player/Plain/name.txt", "Plain and simple\r\nsecond line\r\n");
    // The file alternates between a key line and a value line. An unknown key such as "nothing" is
    // passed over together with its value 9, so the pair after it is still read in step.
    Write("Bin/media player/Plain/info.txt", "minw\n150\nmaxh\n500\npl\n1\nnothing\n9\naudvid\nvideo\n");
    // Blank lines at the start and the end are dropped, while the one between the two calls is
    // kept.
    Write("Bin/media player/Plain/load.as", "\r\nfirst();\r\n\r\nlast();\r\n");
    Write("Bin/media player/Plain/back.PNG", "x");
    // Of the three extra files just this one counts as an image of the style. The extension is
    // matched without regard to case, but .jpeg and .txt are not taken.
    Write("Bin/media player/Plain/skin.jpeg", "x");
    Write("Bin/media player/Plain/notes.txt", "x");
    Write("Bin/media player/Wide/info.txt", "maxw\n900\n");
    // A file lying directly in the folder of styles, not in a folder of its own, makes no style,
    // so the count below stays at 2.
    Write("Bin/media player/loose.txt", "not a style");

    CZivDoc doc;
    doc.LoadMediaPlayerStyles(&m_app);
    ASSERT_EQ(doc.GetMediaPlayerStyleCount(), 2);
    CMediaPlayerStyle* pPlain = doc.FindMediaPlayerStyle("Plain");
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->m_strTitle, "Plain and simple");
    EXPECT_EQ(pPlain->m_strScript, "first();\r\n\r\nlast();");
    EXPECT_EQ(pPlain->m_bSizeLimits, 1);
    EXPECT_EQ(pPlain->m_nMinWidth, 150);
    // The file names no maximum width, so this is the value a style starts with. The style "Wide"
    // below replaces it with 900.
    EXPECT_EQ(pPlain->m_nMaxWidth, 600);
    EXPECT_EQ(pPlain->m_nMaxHeight, 500);
    EXPECT_EQ(pPlain->m_bPlaylist, 1);
    EXPECT_EQ(pPlain->m_nMedia, 0); // a value without digits reads as 0
    ASSERT_EQ(pPlain->GetFileCount(), 1);
    CString image;
    pPlain->GetFile(0, image);
    EXPECT_NE(image.Find("back.PNG"), -1);
    CMediaPlayerStyle* pWide = doc.FindMediaPlayerStyle("Wide");
    ASSERT_NE(pWide, nullptr);
    EXPECT_EQ(pWide->m_bSizeLimits, 0); // only "minw" switches the limits on
    EXPECT_EQ(pWide->m_nMaxWidth, 900);
    // The search compares names exactly, including upper and lower case.
    EXPECT_EQ(doc.FindMediaPlayerStyle("plain"), nullptr);

    // Loading again replaces the list.
    doc.LoadMediaPlayerStyles(&m_app);
    // Appending instead of replacing would give 4 here.
    EXPECT_EQ(doc.GetMediaPlayerStyleCount(), 2);
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(CatalogueTest, ComponentSkinsFollowTheLineRules)
{
    // Longer than the reader accepts for one line. It stands between "two" and "three" in the
    // events file, so whatever follows it must be missing from the result.
    const QByteArray longLine(3000, 'x');
    Write("Bin/AS3/Skins/Blue/name.txt", "Blue sky\n");
    Write("Bin/AS3/Skins/Blue/info.txt", "swfv\n10\nargb\n1\n");
    Write("Bin/AS3/Skins/Blue/ScrollBar/setup.as", "a\r\n\r\nb\r\n");
    Write("Bin/AS3/Skins/Blue/ScrollBar/imports.as", "\nimport x;\n");
    Write("Bin/AS3/Skins/Blue/ScrollBar/events.as", "one\ntwo\n" + longLine + "\nthree\n");
    Write("Bin/AS3/Skins/Blue/ScrollBar/size.txt", "maxw\n300\nminh\n20\n");
    // Empty lines in the image list are skipped, so "thumb.png" gets index 1 and not 2.
    Write("Bin/AS3/Skins/Blue/ScrollBar/imagelist.txt", "track.png\n\nthumb.png\n\n");
    Write("Bin/AS3/Skins/Blue/MediaPlayer/size.txt", "minw\n200\n");
    // A skin with no title file and no component folders. It shows which values stay at their
    // defaults: an empty title and player version 9.
    Write("Bin/AS3/Skins/Plain/info.txt", "colors\n2\n");

    CZivDoc doc;
    doc.LoadAS3ComponentSkins(&m_app);
    ASSERT_EQ(doc.GetAS3ComponentSkinCount(), 2);
    CAS3ComponentSkin* pBlue = doc.FindAS3ComponentSkin("Blue");
    ASSERT_NE(pBlue, nullptr);
    EXPECT_EQ(doc.FindAS3ComponentSkin("blue"), nullptr);
    EXPECT_EQ(pBlue->m_strTitle, "Blue sky");
    EXPECT_EQ(pBlue->m_nFlashVersion, 10);
    EXPECT_EQ(pBlue->m_bArgb, 1);
    // Each folder inside the skin counts as one component, here ScrollBar and MediaPlayer. The
    // name and info files of the skin itself do not count.
    EXPECT_EQ(pBlue->GetComponentInfoCount(), 2);
    CAS3ComponentInfo* pScroll = pBlue->FindComponentInfo("ScrollBar");
    ASSERT_NE(pScroll, nullptr);
    // The component points back to the skin that holds it.
    EXPECT_EQ(pScroll->m_pSkin, pBlue);
    EXPECT_EQ(pScroll->m_strSetup, "a\r\n\r\nb");
    EXPECT_EQ(pScroll->m_strImports, "import x;");
    EXPECT_EQ(pScroll->m_strEvents, "one\r\ntwo"); // a too long line ends the file
    // The size file of this component has "maxw" and "minh" but no "minw", so its limits are read
    // and still not switched on. MediaPlayer below has "minw" and gets the flag.
    EXPECT_EQ(pScroll->m_bSizeLimits, 0);
    EXPECT_EQ(pScroll->m_nMaxWidth, 300);
    EXPECT_EQ(pScroll->m_nMinHeight, 20);
    ASSERT_EQ(pScroll->GetImageCount(), 2);
    CString image;
    pScroll->GetImage(1, image);
    EXPECT_EQ(image, "thumb.png");
    CAS3ComponentInfo* pPlayer = pBlue->FindComponentInfo("MediaPlayer");
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_EQ(pPlayer->m_bSizeLimits, 1);
    EXPECT_EQ(pPlayer->m_nMinWidth, 200);
    CAS3ComponentSkin* pPlain = doc.FindAS3ComponentSkin("Plain");
    ASSERT_NE(pPlain, nullptr);
    EXPECT_TRUE(pPlain->m_strTitle.IsEmpty());
    EXPECT_EQ(pPlain->m_nColors, 2);
    EXPECT_EQ(pPlain->m_nFlashVersion, 9);
}

TEST_F(CatalogueTest, PreloaderClassesAreTheScriptFilesOfTheirFolder)
{
    Write("Bin/AS3/Classes/qx/preloaders/Bar.as", "package {}");
    Write("Bin/AS3/Classes/qx/preloaders/Ring.as", "package {}");
    Write("Bin/AS3/Classes/qx/preloaders/readme.txt", "");
    Write("Bin/AS3/Classes/qx/preloaders/Loud.AS", "package {}");   // not "Loud.as"
    // A folder whose name ends like a script file must not be listed as a class.
    QDir().mkpath(m_folder.filePath("Bin/AS3/Classes/qx/preloaders/Folder.as"));
    CZivDoc doc;
    // An entry from before the load, which has to be gone afterwards: the loader empties the list
    // before it fills it.
    doc.m_AS3PreloaderClasses.Add("stale");
    doc.LoadAS3PreloaderClasses(&m_app);
    ASSERT_EQ(doc.m_AS3PreloaderClasses.GetSize(), 2);
    // Names are stored without their extension and in alphabetical order.
    EXPECT_EQ(doc.m_AS3PreloaderClasses[0], "Bar");
    EXPECT_EQ(doc.m_AS3PreloaderClasses[1], "Ring");
}

TEST_F(CatalogueTest, MissingFoldersGiveEmptyCatalogues)
{
    // Nothing has been written to the program folder, so none of the catalogue folders exists. The
    // loaders must take this as an empty catalogue and show no message.
    CZivDoc doc;
    doc.LoadMediaPlayerStyles(&m_app);
    doc.LoadAS3ComponentSkins(&m_app);
    doc.LoadAS3PreloaderClasses(&m_app);
    EXPECT_EQ(doc.GetMediaPlayerStyleCount(), 0);
    EXPECT_EQ(doc.GetAS3ComponentSkinCount(), 0);
    EXPECT_EQ(doc.m_AS3PreloaderClasses.GetSize(), 0);
    EXPECT_EQ(Messages().Count(), 0u);
}

// --- welcome page ---------------------------------------------------------------

TEST_F(CatalogueTest, WelcomePageShowsTheProgramsPageAndTheHintAsThePreferenceSays)
{
    Write("intro.html", "<html><body><h1>Hello author</h1></body></html>");
    for (const BOOL bHint : {TRUE, FALSE}) {
        m_app.m_bShowAnimationHint = bHint;
        CString caption, page, text;
        // Starts as the opposite of the expected value, so the check at the end fails if the
        // driver was not run.
        BOOL bHintShown = !bHint;
        // The driver acts in place of the user while the modal dialog is open. It copies what it
        // sees into the locals, since the dialog no longer exists when ShowWelcomePage returns. An
        // assertion that fails inside leaves just the lambda.
        const auto previous = CDialog::SetModalDriver([&](CDialog& dialog) {
            auto* pIntro = dynamic_cast<CIntroDlg*>(&dialog);
            ASSERT_NE(pIntro, nullptr);
            pIntro->GetWindowText(caption);
            page = pIntro->GetPagePath();
            text = pIntro->GetBrowser().GetPlainText();
            bHintShown = pIntro->GetDlgItem(CIntroDlg::kAnimationHintId)->IsWindowVisible();
            // Ends the modal loop. Its id becomes the result that ShowWelcomePage returns.
            pIntro->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(m_app.ShowWelcomePage(), IDOK);
        // The driver holds references to locals of this round, so the former driver is put back
        // before they go out of scope.
        CDialog::SetModalDriver(previous);
        EXPECT_EQ(caption, "Welcome");
        EXPECT_EQ(page, m_app.m_strProgramFolder + "/intro.html");
        EXPECT_NE(text.Find("Hello author"), -1);
        EXPECT_EQ(bHintShown, bHint);
    }
}

TEST(WelcomePageTest, ProgramsOwnPageReads)
{
    // Opens the real page from the source tree through the dialog itself, with no application
    // object or temporary folder.
    CIntroDlg dialog(448, CString(QX_SOURCE_DIR) + "/resources/program/intro.html", 406, 296, "Welcome");
    CString text;
    const auto previous = CDialog::SetModalDriver([&](CDialog& d) {
        // The cast needs no check because the dialog above is the one being run.
        text = static_cast<CIntroDlg&>(d).GetBrowser().GetPlainText();
    });
    // The driver presses no button, and a dialog left in this way ends as cancelled.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CDialog::SetModalDriver(previous);
    EXPECT_NE(text.Find("Welcome to Mervolanth"), -1);
    EXPECT_NE(text.Find("first movie"), -1);
}

} // namespace
