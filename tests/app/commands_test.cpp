// The main window's commands as the user reaches them: every entry of the
// menus of each skill level is routed or listed as pending (and pending ones
// stay disabled), the bars' and palette's buttons follow their commands, the
// keys of the accelerator table run enabled commands only, the scene menu of
// the navigation bar, the SWF export entry, the zoom list, the ways back
// home for the stage and the navigation bar's frame scroll bar.
#include "app/MainFrame.h"
#include "app/AddSceneDlg.h"
#include "app/RenameSceneDlg.h"
#include "app/ScenePickDlg.h"
#include "platform/Controls.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "panels/ScorePage.h"
#include "panels/ScoreWindow.h"
#include "platform/Menu.h"
#include "platform/PopupDriver.h"
#include "platform/Resources.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/Scene.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace MainFrameIds;

using qxtest::PressKeyOn;
using qxtest::PumpEvents;

// The program's window at a skill level, made as the application makes it.
class CommandWindow : public qxtest::ProgramWindow
{
public:
    explicit CommandWindow(int nSkillLevel = QX_SKILL_ADVANCED)
        : ProgramWindow(nSkillLevel)
    {
    }

    // Three key frames in the one scene, the first current.
    void MakeThreeFrames()
    {
        m_pDoc->AppendNewKeyFrame();
        m_pDoc->AppendNewKeyFrame();
        m_pDoc->GetScene(0)->SetFrameCount(3);
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        PumpEvents();
    }

    // The idle update the event loop sends when it has nothing to do.
    void IdleUpdate() const { m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0); }
};

// What a new document's window shows disabled although the command is
// handled: stepping needs single-step mode, Play Once two key frames, and
// First and Last Key Frame another frame to go to; Undo, Redo and their
// history windows need an edit, and the flips, quarter turns, Center,
// Select Same Color, the transform overlays, the numeric transform and the
// drop shadow, filters, blend mode and the effects a selection, Append to Line a line end to extend, Get and Set
// Position one selected point; Help's installation support has no link to offer.
const std::set<UINT> kDisabledInANewDocument = {32873, 32874, 32877, kFirstKeyFrame, kLastKeyFrame,
                                                57643, 57644, 32918, 32919, 32811, 32812, 32813, 32814, 33002, 32929,
                                                32883, 146, 4147, 4148, 32840, 32878, 33077, 32888, 32934, 32935,
                                                32900, 32899, 32950, 33018, 643, 32999, 33000, 32808, 32809,
                                                33004, 33084, 32991, 33071, 33072, 33073, 33074, 33075, 33076, 4143, 6217, 33211, 33212, 602, 603, 32807, 32810, 32816, 32817, 32823, 32824, 57637, 33241, 288, 32891, 33255, 33210, 32889, 32902, 32903, 33235,
                                                33081, 33222, 33192, 633, 33237, 33238, 32975, 32976, 33300, 32870,
                                                32981, 637, 730, 33227, 731, 33261, 993, 33223,
                                                33306, 33333, 33272};
// The HTML5 levels' own entries: disabled at the other levels.
const std::set<UINT> kHtml5Only = {6229};

// --- menus -------------------------------------------------------------------

TEST(CommandRouting, EveryMenuEntryIsRoutedAndEnabledByItsRule)
{
    for (int nLevel : {QX_SKILL_WIZARDS, QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES,
                       QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(nLevel);
        CommandWindow w(nLevel);
        ASSERT_NE(nullptr, w.Frame());
        int nEntries = 0;
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* pMenu, const QString& path) {
            // The menu's entries are brought up to date before it shows.
            Q_EMIT pMenu->aboutToShow();
            for (QAction* pAction : pMenu->actions()) {
                if (QMenu* pSub = pAction->menu()) {
                    walk(pSub, path + " > " + pSub->title());
                    continue;
                }
                if (pAction->isSeparator())
                    continue;
                ++nEntries;
                const UINT nID = pAction->data().toUInt();
                const std::string where = (path + " > " + pAction->text()).toStdString() + " (" + std::to_string(nID) + ")";
                AFX_CMDHANDLERINFO info;
                const bool bHandled = w.Frame()->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
                EXPECT_TRUE(bHandled) << where << " has no handler";
                if (bHandled) {
                    const bool bHtml5 = nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_JQUERY_MOBILE;
                    const bool bOff = kDisabledInANewDocument.count(nID) != 0 || (kHtml5Only.count(nID) != 0 && !bHtml5);
                    EXPECT_EQ(!bOff, pAction->isEnabled()) << where;
                }
            }
        };
        for (QAction* pTop : w.Window()->menuBar()->actions())
            if (pTop->menu())
                walk(pTop->menu(), pTop->menu()->title());
        EXPECT_GT(nEntries, 30);
    }
}

// The pop-up menus: the canvas's context menus, the timeline's frame menu,
// the Movie Overview's item menus, the palettes' drawer menus and the bars'
// pop-ups, every one the program describes. Each opens as the program opens
// it, its commands going to the window that owns it; each entry is handled
// there.
TEST(CommandRouting, EveryPopupEntryIsRoutedToTheWindowThatOwnsIt)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_TRUE(w.ChooseMenu(33150)); // Movie Overview
    ASSERT_TRUE(w.ChooseMenu(638));   // Score/Timeline
    CWnd* pOverview = f->m_pAllObjectsDlg;
    auto* pScore = dynamic_cast<CScoreDlg*>(f->m_pScoreDlg);
    ASSERT_NE(nullptr, pOverview);
    ASSERT_NE(nullptr, pScore);
    CWnd* pScorePage = pScore->GetScorePage();
    ASSERT_NE(nullptr, pScorePage);
    // The menus of the timeline's other pages go to their pages.
    CWnd* pEffectsPage = pScore->GetScorePage(CScoreDlg::kEffectsPage);
    CWnd* pActionsPage = pScore->GetScorePage(CScoreDlg::kActionsPage);
    CWnd* pBoardPage = pScore->GetScorePage(CScoreDlg::kStoryBoardPage);
    ASSERT_TRUE(pEffectsPage && pActionsPage && pBoardPage);
    const std::map<UINT, CWnd*> kPageMenus = {{1537, pEffectsPage}, {4377, pEffectsPage}, {4446, pActionsPage},
                                              {4749, pActionsPage}, {4452, pActionsPage}, {4451, pActionsPage},
                                              {4449, pBoardPage}};

    // The menus the program shows in place of its menu bar; and the editors'
    // pop-up, whose entries are made from the editors the user set up.
    const std::set<UINT> kNotPopups = {128, 721, 4767, 4790, 535};
    const std::set<UINT> kOverviewMenus = {4428, 4429, 4608, 4432, 4491, 4431, 4430, 4442, 4426};
    // The frame menu, and the object page's row and shift menus.
    const std::set<UINT> kScorePageMenus = {486, 481, 4420};
    std::vector<UINT> menus;
    {
        const char* pszText = QxFindResource("menus.txt");
        ASSERT_NE(nullptr, pszText);
        std::istringstream in(pszText);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("MENU ", 0) == 0)
                menus.push_back(static_cast<UINT>(std::stoul(line.substr(5))));
    }
    ASSERT_GT(menus.size(), 40u);

    int nEntries = 0;
    for (UINT nMenu : menus) {
        if (kNotPopups.count(nMenu))
            continue;
        CWnd* pOwner = kOverviewMenus.count(nMenu) ? pOverview : kScorePageMenus.count(nMenu) ? pScorePage : f;
        if (const auto it = kPageMenus.find(nMenu); it != kPageMenus.end())
            pOwner = it->second;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nMenu)) << nMenu;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CMenu* pPopup = menu.GetSubMenu(i);
            if (!pPopup)
                continue;
            std::function<void(QMenu*)> check = [&](QMenu* pMenu) {
                for (QAction* pAction : pMenu->actions()) {
                    if (pAction->isSeparator())
                        continue;
                    if (QMenu* pSub = pAction->menu()) {
                        Q_EMIT pSub->aboutToShow();
                        check(pSub);
                        continue;
                    }
                    ++nEntries;
                    const UINT nID = pAction->data().toUInt();
                    const std::string where = "menu " + std::to_string(nMenu) + " > " +
                                              pAction->text().toStdString() + " (" + std::to_string(nID) + ")";
                    AFX_CMDHANDLERINFO info;
                    const bool bHandled = pOwner->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
                    EXPECT_TRUE(bHandled) << where << " has no handler";
                }
            };
            QxSetPopupDriver([&](CMenu& shown) { check(shown.m_hMenu); });
            pPopup->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, pOwner);
            QxSetPopupDriver(nullptr);
        }
    }
    EXPECT_GT(nEntries, 200);
}

TEST(CommandRouting, BarAndPaletteButtonsFollowTheirCommands)
{
    CommandWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f->m_pNavBar);
    ASSERT_NE(nullptr, f->m_pListsBarA);
    w.IdleUpdate();
    for (CDockBar* pBar : {static_cast<CDockBar*>(f->m_pNavBar), static_cast<CDockBar*>(f->m_pListsBarA)}) {
        for (int i = 0; i < pBar->GetCount(); ++i) {
            const UINT nID = pBar->GetItemID(i);
            if (nID == 0 || pBar->GetItemControl(i) || pBar->IsButtonHidden(nID))
                continue;
            SCOPED_TRACE(nID);
            AFX_CMDHANDLERINFO info;
            const bool bHandled = f->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
            EXPECT_TRUE(bHandled);
            EXPECT_EQ(bHandled && kDisabledInANewDocument.count(nID) == 0, pBar->IsButtonEnabled(nID) != FALSE);
        }
    }
    // Help Topics on the bar is enabled, Undo (nothing to undo) is not; while a
    // movie plays the select tools' buttons go grey.
    EXPECT_TRUE(f->m_pListsBarA->IsButtonEnabled(kHelpTopics));
    EXPECT_FALSE(f->m_pListsBarA->IsButtonEnabled(57643));

    // The palette: Select/Move posts its tool; the components button, whose
    // drawer holds the built component tools, is enabled.
    f->ShowToolPalette();
    PumpEvents();
    CToolsDlgBase* pPalette = f->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    f->m_nCurrentTool = 0;
    w.IdleUpdate();
    CToolbarBtn* pSelect = pPalette->GetButton(1449);
    CToolbarBtn* pComponents = pPalette->GetButton(1531);
    ASSERT_NE(nullptr, pSelect);
    ASSERT_NE(nullptr, pComponents);
    EXPECT_TRUE(pSelect->IsWindowEnabled());
    EXPECT_TRUE(pComponents->IsWindowEnabled());
    qxtest::ClickToolButton(pSelect);
    PumpEvents();
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    f->m_bPlaying = 1;
    w.IdleUpdate();
    EXPECT_FALSE(pSelect->IsWindowEnabled());
    f->m_bPlaying = 0;
    f->CloseAllToolPalettes();
}

// Every button of every bar and palette of each skill level runs a handled
// handled command.
TEST(CommandRouting, EveryBarAndPaletteButtonIsRouted)
{
    const UINT kBars[] = {BarIds::kNavBar,   BarIds::kNavBarX,   BarIds::kPagesBar,   BarIds::kListsBarW,
                          BarIds::kListsBarA, BarIds::kSpriteBar, BarIds::kSymbolBar, BarIds::kBonesBar,
                          BarIds::kSingleStepBar};
    for (int nLevel : {QX_SKILL_WIZARDS, QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES,
                       QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(nLevel);
        CommandWindow w(nLevel);
        CMainFrame* f = w.Frame();
        f->ShowToolPalette();
        PumpEvents();
        w.IdleUpdate();
        int nButtons = 0;
        auto check = [&](UINT nID, const std::string& where) {
            ++nButtons;
            AFX_CMDHANDLERINFO info;
            const bool bHandled = f->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
            EXPECT_TRUE(bHandled) << where << " has no handler";
        };
        for (UINT nBar : kBars) {
            CTopToolBar* pBar = f->GetDockingBar(nBar);
            if (!pBar)
                continue;
            for (int i = 0; i < pBar->GetCount(); ++i) {
                const UINT nID = pBar->GetItemID(i);
                if (nID == 0 || pBar->GetItemControl(i))
                    continue;
                check(nID, "bar " + std::to_string(nBar) + " button " + std::to_string(nID));
            }
        }
        for (CToolsDlgBase* pPalette : {f->m_pToolsZ, f->m_pToolsA, f->m_pToolsC, f->m_pToolsM, f->m_pToolsJ}) {
            if (!pPalette || !pPalette->GetSafeHwnd())
                continue;
            for (UINT nButton : pPalette->GetButtonIds()) {
                const UINT nID = pPalette->GetButtonCommand(nButton);
                CToolbarBtn* pButton = pPalette->GetButton(nButton);
                if (nID == 0 || !pButton)
                    continue;
                check(nID, "palette button " + std::to_string(nButton) + " (" + std::to_string(nID) + ")");
            }
        }
        EXPECT_GE(nButtons, 10);
        f->CloseAllToolPalettes();
    }
}

// Options > Wire Frame Rendering: the canvas paints outlines only, the
// entry is checked; a second choice ends it. Not while a movie plays.
TEST(CommandRouting, WireFrameRenderingTogglesTheCanvasOutlines)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    EXPECT_FALSE(w.MenuEntry(kWireFrame)->isChecked());
    ASSERT_TRUE(w.ChooseMenu(kWireFrame));
    EXPECT_TRUE(f->m_bWireFrame);
    EXPECT_TRUE(QxCanvasPaint().bOutlineOnly);
    EXPECT_TRUE(w.MenuEntry(kWireFrame)->isChecked());
    ASSERT_TRUE(w.ChooseMenu(kWireFrame));
    EXPECT_FALSE(f->m_bWireFrame);
    EXPECT_FALSE(QxCanvasPaint().bOutlineOnly);
    f->m_bPlaying = 1;
    EXPECT_FALSE(w.MenuEntry(kWireFrame)->isEnabled());
    f->m_bPlaying = 0;
}

// --- keys ----------------------------------------------------------------------

TEST(CommandKeys, EnabledCommandsRunFromTheCanvasAndTheBarsDisabledOnesDoNothing)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    // Space chooses Select/Move, from the canvas and from a bar alike.
    f->m_nCurrentTool = 0;
    PressKeyOn(w.Canvas(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    f->m_nCurrentTool = 0;
    PressKeyOn(f->m_pNavBar->GetWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);

    // While a movie plays Select/Move is disabled, and so is its key.
    f->m_nCurrentTool = 0;
    f->m_bPlaying = 1;
    PressKeyOn(w.Canvas(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(0, f->m_nCurrentTool);
    f->m_bPlaying = 0;

    // F1: the help file (none lies beside the program here, which is said).
    qxtest::Messages().Clear();
    PressKeyOn(w.Canvas(), Qt::Key_F1);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString("The following file was not found: ") + f->GetHelpFilePath(), qxtest::Messages().Last());

    // P is the properties panel's key in every window of the main window:
    // the field does not get it, and a second P closes the panel again.
    QLineEdit field(w.Frame()->GetWidget());
    PressKeyOn(&field, Qt::Key_P, Qt::NoModifier, "p");
    qxtest::PumpEvents();
    EXPECT_EQ(QString(), field.text());
    EXPECT_TRUE(f->m_bPropertiesShown);
    PressKeyOn(w.Canvas(), Qt::Key_P, Qt::NoModifier, "p");
    qxtest::PumpEvents();
    EXPECT_FALSE(f->m_bPropertiesShown);
    PressKeyOn(&field, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(QString("x"), field.text());
    // While a movie plays Space's command is disabled: the key is taken and
    // the field does not get it either.
    f->m_bPlaying = 1;
    PressKeyOn(&field, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(QString("x"), field.text());
    f->m_bPlaying = 0;

    // Another top-level window keeps its keys.
    QLineEdit other;
    other.show();
    const int nToolBefore = f->m_nCurrentTool;
    PressKeyOn(&other, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(QString(" "), other.text());
    EXPECT_EQ(nToolBefore, f->m_nCurrentTool);
}

TEST(CommandKeys, CtrlEnterPlaysInALoopUntilEsc)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    w.MakeThreeFrames();
    w.Doc()->m_nFrameRate = 50;
    // Esc comes while the loop plays; a guard ends a loop that ignores it.
    // The timers go with the test (they belong to timerOwner), so none fires
    // into a later test.
    bool bEscSent = false;
    QObject timerOwner;
    QTimer::singleShot(150, &timerOwner, [&] {
        bEscSent = f->m_bPlayLoop != 0;
        PressKeyOn(w.Canvas(), Qt::Key_Escape);
    });
    QTimer::singleShot(3000, &timerOwner, [&] { f->StopPlay(); });
    PressKeyOn(w.Canvas(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(bEscSent);
    EXPECT_EQ(0, f->m_bPlayLoop);
    EXPECT_EQ(0, f->m_bPlaying);
}

TEST(CommandKeys, SingleStepFromThePlayMenuThenTheStepKeysAndButtons)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    w.MakeThreeFrames();
    for (int i = 0; i < 3; ++i)
        w.Doc()->GetKeyFrame(i)->SetTweenCount(2);
    ASSERT_TRUE(w.ChooseMenu(kSingleStep));
    ASSERT_TRUE(f->m_bSingleStep);
    const int nStart = w.Doc()->m_nStepFrame;
    // ">" is typed with Shift on most keyboards; it steps forward all the same.
    PressKeyOn(w.Canvas(), Qt::Key_Greater, Qt::ShiftModifier, ">");
    EXPECT_EQ(nStart + 1, w.Doc()->m_nStepFrame);
    PressKeyOn(w.Canvas(), Qt::Key_Less, Qt::ShiftModifier, "<");
    EXPECT_EQ(nStart, w.Doc()->m_nStepFrame);

    // The single-step bar: stepping forward is there, and Convert to Key
    // once the step is on an in-between frame.
    ASSERT_NE(nullptr, f->m_pSingleStepBar);
    PressKeyOn(w.Canvas(), Qt::Key_Greater, Qt::ShiftModifier, ">");
    w.IdleUpdate();
    EXPECT_TRUE(f->m_pSingleStepBar->IsButtonEnabled(CZivDoc::kCmdStepForward));
    EXPECT_EQ(w.Doc()->m_nStepFrame != 0, f->m_pSingleStepBar->IsButtonEnabled(CZivDoc::kCmdConvertToKey) != FALSE);
    const int nBefore = w.Doc()->m_nStepFrame;
    qxtest::FindBarButton(f->m_pSingleStepBar, CZivDoc::kCmdStepForward)->trigger();
    PumpEvents();
    EXPECT_EQ(nBefore + 1, w.Doc()->m_nStepFrame);

    ASSERT_TRUE(w.ChooseMenu(kSingleStep)); // the second choice ends it
    EXPECT_FALSE(f->m_bSingleStep);
}

// --- scenes ----------------------------------------------------------------------

TEST(SceneCommands, AddAndRenameFromTheNavigationBarsSceneMenu)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    CNavBar* pNav = f->m_pNavBar;
    ASSERT_NE(nullptr, pNav);
    f->ShowNavSceneButtons();
    w.IdleUpdate();
    QAction* pSceneButton = qxtest::FindBarButton(pNav, 922);
    ASSERT_NE(nullptr, pSceneButton);
    ASSERT_TRUE(pSceneButton->isVisible());
    ASSERT_TRUE(pSceneButton->isEnabled());

    // Picks the entry of the scene menu.
    auto chooseInSceneMenu = [&](UINT nID) { return qxtest::ChooseInPopup(pSceneButton, nID).bChosen; };

    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(CAddScene::IDC_NAME, "Intro");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(chooseInSceneMenu(33200));
    ASSERT_EQ(2, w.Doc()->GetSceneCount());
    EXPECT_EQ(CString("Intro"), w.Doc()->GetScene(1)->m_strName);
    EXPECT_EQ(1, w.Doc()->GetCurrentScene());
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    EXPECT_EQ(CString(" Intro"), pNav->GetSceneText());
    int nMin = 0, nMax = 0;
    pNav->GetFrameRange(&nMin, &nMax);
    EXPECT_EQ(1, nMax);

    CDialog::SetModalDriver([](CDialog& d) {
        CString shown;
        d.GetDlgItemText(CRenameScene::IDC_NAME, shown);
        EXPECT_EQ(CString("Intro"), shown);
        d.SetDlgItemText(CRenameScene::IDC_NAME, "Opening");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(chooseInSceneMenu(33202));
    EXPECT_EQ(CString("Opening"), w.Doc()->GetScene(1)->m_strName);
    EXPECT_EQ(CString(" Opening"), pNav->GetSceneText());

    // Change Scene: the picker lists the scenes with the current one
    // selected; OK goes to the chosen scene's first frame, Cancel nowhere.
    CDialog::SetModalDriver([](CDialog& d) {
        auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(CScenePick::IDC_SCENES));
        ASSERT_NE(nullptr, pList);
        ASSERT_EQ(2, pList->GetCount());
        CString name;
        pList->GetText(1, name);
        EXPECT_EQ(CString("Opening"), name);
        EXPECT_EQ(1, pList->GetCurSel());
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(chooseInSceneMenu(33207));
    EXPECT_EQ(1, w.Doc()->GetCurrentScene());
    CDialog::SetModalDriver([](CDialog& d) {
        dynamic_cast<CListBox*>(d.GetDlgItem(CScenePick::IDC_SCENES))->SetCurSel(0);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(chooseInSceneMenu(33207));
    EXPECT_EQ(0, w.Doc()->GetCurrentScene());
    EXPECT_EQ(0, f->m_nCurrentKeyFrame);
    EXPECT_EQ(CString(" Scene 1"), pNav->GetSceneText());
}

// --- export ------------------------------------------------------------------------

TEST(ExportCommand, TheFileMenuExportsTheMovieAsSwf)
{
    CommandWindow w;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("menu_export_" + std::to_string(::getpid()) + ".swf");
    std::filesystem::remove(path);
    CString offered = "?";
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        offered = dialog.GetInitialName();
        dialog.SetPathName(path.string().c_str());
        return IDOK;
    });
    ASSERT_TRUE(w.ChooseMenu(CZivDoc::kCmdExportSwf));
    EXPECT_EQ(CString(), offered); // an untitled project offers no name
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 20u);
    std::filesystem::remove(path);

    // While a movie plays the entry is disabled.
    w.Frame()->m_bPlaying = 1;
    EXPECT_FALSE(w.MenuEntry(CZivDoc::kCmdExportSwf)->isEnabled());
    w.Frame()->m_bPlaying = 0;
}

// The export writes the name chosen, as chosen, and replaces a former file
// only with a complete new one.
TEST(ExportCommand, AFailedExportKeepsTheFormerFileAndANewSpellingIsANewFile)
{
    CommandWindow w;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("menu_export_dir_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto contentOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::ofstream(dir / "movie.swf") << "former";
    fs::path chosen;
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(chosen.string().c_str());
        return IDOK;
    });

    chosen = dir / "Movie.swf";
    ASSERT_TRUE(w.ChooseMenu(CZivDoc::kCmdExportSwf));
    EXPECT_GT(fs::file_size(dir / "Movie.swf"), 20u);
    EXPECT_EQ(contentOf(dir / "movie.swf"), "former");

    // A disk that fills up while the file is written.
    chosen = dir / "movie.swf";
    SafeFile::SetWriteLimitForTesting(10);
    ASSERT_TRUE(w.ChooseMenu(CZivDoc::kCmdExportSwf));
    SafeFile::SetWriteLimitForTesting(-1);
    EXPECT_EQ(contentOf(dir / "movie.swf"), "former");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);

    CFileDialog::SetResponder(nullptr);
    fs::remove_all(dir);
}

// --- zoom and the way home ------------------------------------------------------------

TEST(ZoomList, ChoosingAFactorZoomsTheCanvasAroundTheFixedPoint)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f->m_pListsBarA);
    auto* pCombo = qobject_cast<QComboBox*>(f->m_pListsBarA->GetZoomCombo().GetWidget());
    ASSERT_NE(nullptr, pCombo);
    auto choose = [&](int nIndex) {
        pCombo->setCurrentIndex(nIndex);
        Q_EMIT pCombo->activated(nIndex); // the user's choice
        PumpEvents();
    };
    const int nWidth1 = f->m_rcMovieFrame.Width();
    const CPoint origin1 = f->m_ptMovieOrigin;
    choose(2); // "2x"
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_EQ(2 * nWidth1, f->m_rcMovieFrame.Width());
    // The movie point under view pixel (300, 200) comes to the view's middle.
    CRect rcClient;
    w.View()->GetClientRect(rcClient);
    const int mx = static_cast<int>(static_cast<float>(300 - origin1.x) + 0.5f);
    EXPECT_NEAR(rcClient.Width() / 2, f->m_ptMovieOrigin.x + 2 * mx, 2);
    EXPECT_FALSE(f->IsMovieFrameCentered());

    choose(1); // "1x": the stage goes home
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(nWidth1, f->m_rcMovieFrame.Width());
    EXPECT_TRUE(f->IsMovieFrameCentered());
    int x = 0, y = 0;
    f->GetDefaultMovieOrigin(x, y);
    EXPECT_EQ(CPoint(x, y), f->m_ptMovieOrigin);
}

TEST(ZoomList, WheelingOutStopsAtTheSmallestZoomAndTheOptionsBringTheStageHome)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    int x = 0, y = 0;
    f->GetDefaultMovieOrigin(x, y);
    const CPoint home(x, y);
    auto wheel = [&](int delta, QPoint at) {
        QWheelEvent event(QPointF(at), QPointF(w.Canvas()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.Canvas(), &event);
        PumpEvents();
    };
    const QPoint corner(20, 20);
    wheel(-120, corner);
    EXPECT_EQ(0.5f, f->m_fZoom);
    const CRect rcSmallest = f->m_rcMovieFrame;
    // More turns out at the smallest zoom leave the stage where it is.
    for (int i = 0; i < 5; ++i)
        wheel(-120, corner);
    EXPECT_EQ(0.5f, f->m_fZoom);
    EXPECT_EQ(rcSmallest, f->m_rcMovieFrame);

    // Options > No Pan: the stage home at the same zoom, then checked.
    EXPECT_FALSE(w.MenuEntry(kNoPan)->isChecked());
    ASSERT_TRUE(w.ChooseMenu(kNoPan));
    EXPECT_TRUE(f->IsMovieFrameCentered());
    EXPECT_EQ(0.5f, f->m_fZoom);
    EXPECT_TRUE(w.MenuEntry(kNoPan)->isChecked());

    // Options > No Zoom: zoom 1 at home, the zoom list says so.
    wheel(120, corner);
    wheel(120, corner);
    EXPECT_EQ(2.0f, f->m_fZoom);
    EXPECT_FALSE(w.MenuEntry(kNoZoom)->isChecked());
    ASSERT_TRUE(w.ChooseMenu(kNoZoom));
    EXPECT_EQ(1.0f, f->m_fZoom);
    EXPECT_EQ(home, f->m_ptMovieOrigin);
    EXPECT_EQ(1, f->m_pListsBarA->GetZoomCombo().GetCurSel());
}

// --- navigation bar ------------------------------------------------------------------

TEST(NavigationBar, TheFrameScrollBarMovesBetweenKeyFrames)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    w.MakeThreeFrames();
    CNavBar* pNav = f->m_pNavBar;
    ASSERT_NE(nullptr, pNav);
    auto* pScroll = pNav->GetWidget()->findChild<QScrollBar*>();
    ASSERT_NE(nullptr, pScroll);
    // The thumb starts at the first key frame, at the left end, one frame's
    // share of the bar long.
    EXPECT_EQ(1, pScroll->pageStep());
    EXPECT_EQ(1, pScroll->minimum());
    EXPECT_EQ(3, pScroll->maximum());
    EXPECT_EQ(1, pScroll->value());
    EXPECT_TRUE(pNav->GetFrameText().Find("1") >= 0);

    pScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the right arrow
    PumpEvents();
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    EXPECT_EQ(2, pScroll->value());
    const CString second = pNav->GetFrameText();
    EXPECT_TRUE(second.Find("2") >= 0) << second.GetString();

    pScroll->setSliderPosition(3); // the thumb dragged to the end
    PumpEvents();
    EXPECT_EQ(2, f->m_nCurrentKeyFrame);
    EXPECT_EQ(3, pScroll->value());

    // While a movie plays the bar changes nothing.
    f->m_bPlaying = 1;
    pScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    PumpEvents();
    EXPECT_EQ(2, f->m_nCurrentKeyFrame);
    f->m_bPlaying = 0;
}

TEST(NavigationBar, FirstAndLastKeyFrameButtons)
{
    CommandWindow w;
    CMainFrame* f = w.Frame();
    w.MakeThreeFrames();
    CNavBar* pNav = f->m_pNavBar;
    QAction* pFirst = qxtest::FindBarButton(pNav, kFirstKeyFrame);
    QAction* pLast = qxtest::FindBarButton(pNav, kLastKeyFrame);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pLast);
    auto expectButtons = [&](bool bFirst, bool bLast) {
        w.IdleUpdate();
        EXPECT_EQ(bFirst, pNav->IsButtonEnabled(kFirstKeyFrame) != FALSE);
        EXPECT_EQ(bLast, pNav->IsButtonEnabled(kLastKeyFrame) != FALSE);
    };
    // On the first frame only Last is offered, on the last only First.
    expectButtons(false, true);
    pLast->trigger();
    PumpEvents();
    EXPECT_EQ(2, f->m_nCurrentKeyFrame);
    EXPECT_EQ(3, f->GetNavScrollPos());
    expectButtons(true, false);
    pFirst->trigger();
    PumpEvents();
    EXPECT_EQ(0, f->m_nCurrentKeyFrame);
    EXPECT_EQ(1, f->GetNavScrollPos());

    // While a movie plays neither is offered.
    f->m_bPlaying = 1;
    expectButtons(false, false);
    f->m_bPlaying = 0;

    // With two scenes the buttons stay inside the current one: the second
    // scene holds key frames 1 and 2.
    w.Doc()->GetScene(0)->SetFrameCount(1);
    auto* pScene = new CScene("Second");
    pScene->SetFrameCount(2);
    w.Doc()->AddScene(pScene);
    f->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    PumpEvents();
    ASSERT_EQ(1, w.Doc()->GetCurrentScene());
    expectButtons(true, false);
    pFirst->trigger();
    PumpEvents();
    EXPECT_EQ(1, f->m_nCurrentKeyFrame);
    expectButtons(false, true);
    pLast->trigger();
    PumpEvents();
    EXPECT_EQ(2, f->m_nCurrentKeyFrame);
}

} // namespace
