// Every command the main window carries out can be reached by the user: some
// control posts it (a menu entry of any skill level, a pop-up menu, a key,
// a bar or palette button, a row or button of the properties panel, a
// control of another window that hands its command to the main window), or
// it is one of the few the program means to be reached by their id alone.
// And every command that the main window's menus, keys, bars, palettes and
// panel rows offer it has a handler.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ToolRowBars.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/BmpButton.h"
#include "model/widgets/JQueryWidgets.h"
#include "panels/ComponentPropertiesDlg.h"
#include "panels/ImportedPropertiesDlg.h"
#include "panels/JQueryWidgetPropertiesDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "platform/Controls.h"
#include "platform/Resources.h"
#include "support/ProgramWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kLevels[] = {QX_SKILL_WIZARDS,  QX_SKILL_BASIC,           QX_SKILL_ADVANCED,
                       QX_SKILL_BONES,    QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE};

// The properties panel's dialogs with their rows and top buttons in reach.
template <class T>
class RowsOf : public T
{
public:
    using T::T;
    using T::GetRows;
    using T::GetTopButtons;
};

// Commands that controls of other windows post to the main window, where
// no menu, key, bar button or panel row offers them as well, and those the
// program posts to itself after another command: each with what posts it.
const std::map<UINT, const char*> kPostedByOtherWindows = {
    {497, "the fill windows' close box"},
    {32990, "the add-to-page methods dialog's Next button, putting the movie into a page"},
    {33148, "the add-to-page methods dialog's Next button, copying code into a page"},
    {499, "the properties panel's close box"},
    {547, "the drop shadow window's close box"},
    {548, "the List of Key Frames' close box"},
    {601, "the List of Objects' close box"},
    {639, "the timeline window's close box"},
    {667, "the numeric transform window's close box"},
    {750, "the Movie Overview's close box"},
    {928, "the List of Scenes' close box"},
    {947, "the symbol library's close box"},
    {953, "the guide window's close box"},
    {1015, "the floating help window's close box"},
    {6222, "the pages list's close box"},
    {550, "the List of Key Frames' Move Up button"},
    {551, "the List of Key Frames' Move Down button"},
    {32864, "the List of Key Frames' Reverse button"},
    {32936, "the List of Key Frames' Cut button"},
    {32937, "the List of Key Frames' Copy button"},
    {32938, "the List of Key Frames' Paste button"},
    {604, "the List of Objects' Lock All button"},
    {605, "the List of Objects' Lock button"},
    {504, "the button-states bar's Up button"},
    {777, "the Web Interfaces command, once its gallery has closed"},
    {505, "the button-states bar's Over button"},
    {506, "the button-states bar's Down button"},
    {553, "the bones palette's Share Joints button"},
    {629, "the bones palette's Unjoin button"},
    {634, "the bones palette's Add Skeleton button"},
    {625, "the tool palette's point drawer"},
    {626, "the tool palette's point drawer"},
    {627, "the tool palette's point drawer"},
    {628, "the tool palette's point drawer"},
    {32894, "the tool palette's select drawer"},
    {32916, "the tool palette's select drawer"},
    {32917, "the tool palette's select drawer"},
    {703, "the clip bar's way back"},
    {959, "the button-states bar's way back"},
    {6063, "the bones bar's Orient button"},
    {785, "the wizards bar's first step"},
    {786, "the wizards bar's second step"},
    {787, "the wizards bar's third step"},
    {788, "the wizards bar's list"},
    {922, "the navigation bar's scene button"},
    {6197, "the main bars' level box"},
    {4170, "the zoom list"},
    {229, "the play bars' Stop button"},
    {116, "the single-step bar's Convert to Key button"},
    {915, "Import FLV..., after its dialog"},
    {952, "the guide's text step"},
    {762, "the video tool, its hint after the video is placed"},
    {1016, "a wizard, its position hint when it ends"},
    {1020, "the change to the wizards level, its hint"},
    {6134, "Convert to Button, its hint"},
    {6135, "Convert to Movie Clip, its hint"},
    {6206, "the slide show tool, its hint"},
    {6207, "the media player tool, its hint"},
    {839, "the SWF import report's Stop button and close box"},
    {823, "the Movie Overview's Properties... on a component or its actions"},
    {753, "the Movie Overview's Edit... on a button's actions or sounds"},
    {608, "nothing: the document claims it and does nothing"},
    {33015, "the Preferences dialog, when its navigation bar place changes to the top"},
    {33016, "the Preferences dialog, when its navigation bar place changes to the bottom"},
};

// Commands that no control of the program posts, by design: their strings
// are tool tips and status texts only, and other code reaches them by id.
const std::map<UINT, const char*> kReachedByIdOnly = [] {
    std::map<UINT, const char*> ids;
    // The quick effects: add, modify and remove one simple effect of every
    // selected object, each with its small dialog or none.
    for (UINT nID : {33023, 33024, 33025, 33026, 33027, 33028, 33029, 33030, 33043, 33044, 33045, 33047, 33048, 33051,
                     33086, 33087, 33088, 33090, 33091, 33094, 33098, 33099, 33100, 33106, 33107, 33108, 33119, 33120,
                     33121})
        ids[nID] = "a quick effect: a tool tip only, reached by its id";
    ids[33343] = "the web page editor's help page (its status text only)";
    return ids;
}();

// The command ids of every entry of every menu of the resources (the main
// menus of each level and every pop-up) and of the accelerator keys; the
// main window's keys also go into keys.
void AddResourceCommands(std::set<UINT>& posted, std::set<UINT>& keys)
{
    const char* pszText = QxFindResource("menus.txt");
    ASSERT_NE(nullptr, pszText);
    std::istringstream in(pszText);
    std::string line;
    size_t nBefore = posted.size();
    // The main window's table of keys.
    constexpr UINT kMainKeys = 128;
    UINT nTable = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "ITEM") {
            UINT nID = 0;
            if (words >> nID)
                posted.insert(nID);
        } else if (word == "ACCELERATORS") {
            words >> nTable;
        } else if (word == "KEY") {
            // KEY "keys" id
            const size_t nEnd = line.rfind('"');
            if (nEnd != std::string::npos) {
                const auto nID = static_cast<UINT>(std::stoul(line.substr(nEnd + 1)));
                posted.insert(nID);
                if (nTable == kMainKeys)
                    keys.insert(nID);
            }
        }
    }
    EXPECT_GT(posted.size(), nBefore + 300);
    EXPECT_GT(keys.size(), 40u);
}

// The entries of the menu bar as a window of the level shows them (entries
// the program adds while it runs, the recent files among them).
void AddMenuBarCommands(CMainFrame* pFrame, std::set<UINT>& posted)
{
    std::function<void(QMenu*)> walk = [&](QMenu* pMenu) {
        Q_EMIT pMenu->aboutToShow();
        for (QAction* pAction : pMenu->actions()) {
            if (QMenu* pSub = pAction->menu())
                walk(pSub);
            else if (!pAction->isSeparator())
                posted.insert(pAction->data().toUInt());
        }
    };
    auto* pWindow = qobject_cast<QMainWindow*>(pFrame->GetWidget());
    ASSERT_NE(nullptr, pWindow);
    for (QAction* pTop : pWindow->menuBar()->actions())
        if (pTop->menu())
            walk(pTop->menu());
}

// Every button of every bar and palette of the window, hidden ones too.
void AddBarAndPaletteCommands(CMainFrame* pFrame, std::set<UINT>& posted)
{
    const UINT kBars[] = {BarIds::kNavBar,   BarIds::kNavBarX,   BarIds::kPagesBar,   BarIds::kListsBarW,
                          BarIds::kListsBarA, BarIds::kSpriteBar, BarIds::kSymbolBar, BarIds::kBonesBar,
                          BarIds::kSingleStepBar};
    std::vector<UINT> bars(std::begin(kBars), std::end(kBars));
    for (const QxToolRowDef& row : QxToolRows())
        bars.push_back(row.nBarId);
    for (UINT nBar : bars) {
        CTopToolBar* pBar = pFrame->GetDockingBar(nBar);
        for (int i = 0; pBar && i < pBar->GetCount(); ++i) {
            // A push button placed on the bar posts its own id; the bars'
            // spacers and dividers are pictures, not commands.
            if (CWnd* pControl = pBar->GetItemControl(i)) {
                if (dynamic_cast<CSpacerBtn*>(pControl) || dynamic_cast<CStaticBitmapBtn*>(pControl))
                    continue;
                if (dynamic_cast<CButton*>(pControl) && pControl->GetDlgCtrlID() > 0)
                    posted.insert(static_cast<UINT>(pControl->GetDlgCtrlID()));
            } else if (const UINT nID = pBar->GetItemID(i)) {
                posted.insert(nID);
            }
        }
    }
    pFrame->ShowToolPalette();
    qxtest::PumpEvents();
    for (CToolsDlgBase* pPalette : {pFrame->m_pToolsZ, pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM,
                                    pFrame->m_pToolsJ})
        if (pPalette && pPalette->GetSafeHwnd())
            for (UINT nButton : pPalette->GetButtonIds())
                if (const UINT nID = pPalette->GetButtonCommand(nButton))
                    posted.insert(nID);
    pFrame->CloseAllToolPalettes();
}

// What the rows and top buttons of each dialog of the properties panel
// post: a row's command, each choice's command.
void AddRowCommands(const std::vector<QxDialogRow>& rows, std::set<UINT>& posted,
                    const std::function<const QxRowDef*(int)>& findRow = QxFindRowDef)
{
    for (const QxDialogRow& row : rows) {
        const QxRowDef* pDef = findRow(row.nRowId);
        if (!pDef)
            continue;
        if (pDef->nCommand)
            posted.insert(pDef->nCommand);
        for (UINT nID : pDef->choiceCommands)
            if (nID)
                posted.insert(nID);
        if (pDef->nBlankCommand)
            posted.insert(pDef->nBlankCommand);
    }
}

template <class T>
void AddDialogRowCommands(CMainFrame* pFrame, std::set<UINT>& posted)
{
    const CPropertyValues values;
    RowsOf<T> dialog("", values, FALSE, pFrame);
    AddRowCommands(dialog.GetRows(), posted);
    if (const auto* pButtons = dialog.GetTopButtons()) {
        posted.insert(pButtons->nFirstCommand);
        posted.insert(pButtons->nSecondCommand);
    }
}

void AddPropertiesPanelCommands(CMainFrame* pFrame, std::set<UINT>& posted)
{
    const size_t nBefore = posted.size();
    AddDialogRowCommands<CNonTextPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CNonTextBonesPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CGroupPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CGroupBonesPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CTextPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CTextFieldPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CSpritePropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CButtonPropertiesDlg>(pFrame, posted);
    AddDialogRowCommands<CHtmlDivPropertiesDlg>(pFrame, posted);
    // The components' dialog of each kind, opened on each version (a row
    // may take its form from the version it opens with).
    for (int nKind = 45; nKind <= 85; ++nKind) {
        if (!CComponentPropertiesDlg::IsComponentKind(nKind))
            continue;
        for (int nVersion : {0, 1, 2}) {
            CPropertyValues values;
            values.SetInt(109, nVersion);
            RowsOf<CComponentPropertiesDlg> dialog("", values, FALSE, pFrame, nKind);
            AddRowCommands(dialog.GetRows(), posted);
        }
    }
    for (int nKind = 45; nKind <= 85; ++nKind)
        if (CImportedPropertiesDlg::IsImportedKind(nKind)) {
            RowsOf<CImportedPropertiesDlg> dialog("", CPropertyValues(), FALSE, pFrame, nKind);
            AddRowCommands(dialog.GetRows(), posted);
        }
    // The widgets' dialogs make the rows of their widget's parameters: a
    // button's and a toolbar's, from their shipped templates.
    CZivApp* pApp = QxGetZivApp();
    const CString folder = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    CShapeJQueryButton button("jbtn1", "OK", nullptr, 18);
    CShapeJQueryToolbar toolbar("tbar1");
    for (auto [nKind, pWidget] : {std::pair<int, CShapeParent*>{74, &button}, {76, &toolbar}}) {
        RowsOf<CJQueryWidgetPropertiesDlg> dialog("", CPropertyValues(), FALSE, pFrame, nKind, pWidget);
        AddRowCommands(dialog.GetRows(), posted, [&dialog](int nRow) { return dialog.FindRowDef(nRow); });
    }
    pApp->m_strProgramFolder = folder;
    EXPECT_GT(posted.size(), nBefore);
}

// The ids the main window routes to a handler: its own table, its canvas
// view's, the document's and the application's.
std::set<UINT> RoutedCommands(CMainFrame* pFrame)
{
    std::set<UINT> routed;
    std::vector<CCmdTarget*> targets = {pFrame, pFrame->GetActiveView(), pFrame->GetDocument(), AfxGetApp()};
    for (CCmdTarget* pTarget : targets) {
        if (!pTarget)
            continue;
        for (const auto& [nFirst, nLast] : pTarget->GetCommandRanges()) {
            // The framework's own commands (the system menu, the recent
            // files) are the platform's.
            if (nFirst >= 0xE000)
                continue;
            for (UINT nID = nFirst; nID <= nLast; ++nID)
                routed.insert(nID);
        }
    }
    return routed;
}

TEST(CommandReach, EveryHandledCommandIsPostedAndEveryOfferedOneHandled)
{
    std::set<UINT> posted, keys;
    AddResourceCommands(posted, keys);
    // What the menu bar, the bars, the palettes, the panel's rows and the
    // main window's keys offer goes to the main window.
    std::set<UINT> offered = keys;
    std::set<UINT> routed;
    for (int nLevel : kLevels) {
        SCOPED_TRACE(nLevel);
        qxtest::ProgramWindow w(nLevel);
        ASSERT_NE(nullptr, w.Frame());
        AddMenuBarCommands(w.Frame(), offered);
        AddBarAndPaletteCommands(w.Frame(), offered);
        // The panel's dialogs hold the rows of every level.
        if (nLevel == kLevels[0])
            AddPropertiesPanelCommands(w.Frame(), offered);
        const std::set<UINT> here = RoutedCommands(w.Frame());
        routed.insert(here.begin(), here.end());
    }
    posted.insert(offered.begin(), offered.end());
    for (const auto& [nID, pszControl] : kPostedByOtherWindows) {
        EXPECT_TRUE(routed.count(nID)) << nID << " (" << pszControl << ") has no handler";
        EXPECT_FALSE(posted.count(nID)) << nID << " is offered by a menu, key, bar or row as well";
        posted.insert(nID);
    }
    for (const auto& [nID, pszWhat] : kReachedByIdOnly) {
        EXPECT_TRUE(routed.count(nID)) << nID << " (" << pszWhat << ") has no handler";
        EXPECT_FALSE(posted.count(nID)) << nID << " (" << pszWhat << ") is offered by a control now";
        posted.insert(nID);
    }
    ASSERT_GT(routed.size(), 500u);

    int nUnreached = 0;
    for (UINT nID : routed) {
        if (posted.count(nID))
            continue;
        ++nUnreached;
        ADD_FAILURE() << nID << " has a handler but no control posts it: give it its control";
    }
    EXPECT_EQ(0, nUnreached);

    // Nothing the main window is offered goes unhandled (the framework's
    // own commands, the recent files among them, are the platform's).
    int nUnhandled = 0;
    for (UINT nID : offered) {
        if (nID == 0 || nID >= 0xE000 || routed.count(nID))
            continue;
        ++nUnhandled;
        ADD_FAILURE() << nID << " is offered to the main window but nothing handles it";
    }
    EXPECT_EQ(0, nUnhandled);
}

} // namespace
