// The skill levels while the program runs: each level has its own main
// menu, tool palette, lists bar and navigation bars, and choosing a level
// rebuilds them. Also the pop-ups of the bars' Export for Web and Select
// User Interface buttons, and the libraries and effects pop-ups of the
// basic palette.
#include "app/MainFrame.h"

#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <iterator>

namespace {

constexpr UINT kBasicLibraries = 727, kBasicEffects = 728, kExportForWeb = 632,
               kSelectSkillLevel = LevelChooserIds::kSelectLevel, kLevelBox = LevelChooserIds::kLevelBox;
// Menus: the level pop-up, the basic palette's libraries and effects, the
// export menus of the Flash and the HTML5 levels.
constexpr UINT kLevelsMenu = 4788, kLibrariesMenu = 726, kEffectsMenu = 725, kExportMenu = 471,
               kHtml5ExportMenu = 4777;
// Palette buttons the pop-ups open at.
constexpr UINT kLibrariesButton = 1520, kToolsEffectsButton = 1514;
// Menu entries a switch changes.
constexpr UINT kWebInterfaces = 33117, kProductWebsite = 32922, kAbout = 57664;
constexpr UINT kWizardsHint = 1020;
constexpr UINT kWizardString = 2891; // "Wizard"

// The level as the bars and palettes read it, and as the application keeps
// it for the next start.
void SetSkillLevel(int nLevel)
{
    QxApp().nSkillLevel = nLevel;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->nSkillLevel = nLevel;
}

// The screen rectangle of a button of a palette; FALSE without either.
BOOL PaletteButtonRect(CToolsDlgBase* pPalette, UINT nButton, CRect& rc)
{
    CWnd* pButton = pPalette && pPalette->GetSafeHwnd() ? pPalette->GetButton(nButton) : nullptr;
    if (!pButton || !pButton->GetSafeHwnd())
        return FALSE;
    pButton->GetWindowRect(&rc);
    return TRUE;
}

} // namespace

void CMainFrame::MapSkillLevelCommands()
{
    for (UINT nID : {QX_SKILL_WIZARDS, QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES,
                     QX_SKILL_JQUERY_MOBILE}) {
        MapCommandRange(nID, nID, &CMainFrame::OnSkillLevel);
        MapUpdate(nID, &CMainFrame::OnUpdateSkillLevel);
    }
    MapCommand(kBasicLibraries, &CMainFrame::OnBasicLibrariesMenu);
    MapCommand(kBasicEffects, &CMainFrame::OnBasicEffectsMenu);
    MapCommand(kExportForWeb, &CMainFrame::OnExportForWeb);
    MapUpdate(kExportForWeb, &CMainFrame::OnUpdateExportForWeb);
    MapCommand(kSelectSkillLevel, &CMainFrame::OnSelectSkillLevel);
    MapUpdate(kSelectSkillLevel, &CMainFrame::OnUpdateSelectSkillLevel);
    MapCommand(kLevelBox, &CMainFrame::OnLevelBox);
    MapUpdate(kLevelBox, &CMainFrame::OnUpdateSelectSkillLevel);
    MapResizeMessages();
}

// ---------------------------------------------------------------------------
// The level commands

void CMainFrame::OnSkillLevel(UINT nID)
{
    switch (nID) {
    case QX_SKILL_WIZARDS: SwitchToWizardsSkillLevel(); break;
    case QX_SKILL_BASIC: SwitchToBasicSkillLevel(); break;
    case QX_SKILL_ADVANCED: SwitchToAdvancedSkillLevel(); break;
    case QX_SKILL_BONES: SwitchToBonesSkillLevel(); break;
    case QX_SKILL_HTML5_KEYFRAMES: SwitchToHtml5SkillLevel(); break;
    case QX_SKILL_JQUERY_MOBILE: SwitchToJQueryMobileSkillLevel(); break;
    default: break;
    }
}

void CMainFrame::OnUpdateSkillLevel(CCmdUI* pCmdUI)
{
    const CZivDoc* pDoc = GetDocument();
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && pMovie && pMovie->m_bMainMovie);
    pCmdUI->SetCheck(QxApp().nSkillLevel == static_cast<int>(pCmdUI->m_nID));
}

CMenu* CMainFrame::LoadLevelMenu(int nLevel)
{
    struct LevelMenu
    {
        CMenu* pMenu;
        BOOL* pLoaded;
        UINT nResource;
        const char* pszFailure;
    };
    LevelMenu menu{&m_menuAdvanced, &m_bAdvancedMenuLoaded, 128, "Could not load advanced skill menu."};
    if (nLevel == QX_SKILL_BASIC)
        menu = {&m_menuBasic, &m_bBasicMenuLoaded, 721, "Could not load basic skill menu."};
    else if (nLevel == QX_SKILL_WIZARDS)
        menu = {&m_menuWizards, &m_bWizardsMenuLoaded, 721, "Could not load basic skill menu."};
    else if (nLevel == QX_SKILL_HTML5_KEYFRAMES)
        menu = {&m_menuMobile, &m_bMobileMenuLoaded, 4767, "Could not load mobile skill menu."};
    else if (nLevel == QX_SKILL_JQUERY_MOBILE)
        menu = {&m_menuJQuery, &m_bJQueryMenuLoaded, 4790, "Could not load jquery skill menu."};
    // A level's menu is loaded once and kept for the next time.
    if (!*menu.pLoaded) {
        *menu.pLoaded = menu.pMenu->LoadMenu(menu.nResource);
        if (!*menu.pLoaded) {
            AfxMessageBox(menu.pszFailure, MB_OK);
            return nullptr;
        }
    }
    return menu.pMenu;
}

void CMainFrame::SwitchToSkillLevel(int nLevel)
{
    const bool bWizards = nLevel == QX_SKILL_WIZARDS;
    CloseListWindows();

    // The level that is current only names itself again on the lists bar.
    if (QxApp().nSkillLevel == nLevel) {
        for (CTopToolBar* pBar : {GetDockingBar(BarIds::kSymbolBar), GetDockingBar(BarIds::kBonesBar),
                                  GetDockingBar(BarIds::kSpriteBar), GetDockingBar(BarIds::kListsBarA),
                                  GetDockingBar(BarIds::kListsBarW), GetDockingBar(BarIds::kSingleStepBar)}) {
            if (pBar) {
                pBar->ShowSkillLevel(nLevel);
                break;
            }
        }
        ReopenListWindows();
        return;
    }

    // The document's catalogues that depend on the level.
    CZivApp* pApp = QxGetZivApp();
    if (CZivDoc* pDoc = GetDocument(); pDoc && pApp) {
        pDoc->LoadMediaPlayerStyles(pApp);
        pDoc->LoadAS3ComponentSkins(pApp);
        pDoc->LoadAS3PreloaderClasses(pApp);
        pDoc->ClearAS3Catalogue();
        pDoc->BuildAS3Catalogue();
    }
    // The wizard and basic levels draw new shapes as symbols and have no
    // scene buttons; the others follow the preferences.
    if (pApp) {
        const bool bSimple = bWizards || nLevel == QX_SKILL_BASIC;
        pApp->m_bDrawSymbolsEffective = bSimple ? 1 : pApp->bDrawSymbolsPref;
        pApp->m_bScenesIconEffective = bSimple ? 0 : pApp->bScenesIconPref;
    }

    // Palettes and bars of the new level.
    CloseAllToolPalettes();
    HideListsBar();
    SetSkillLevel(nLevel);
    ShowNavigationBars();
    ShowNavSceneButtons();
    if (bWizards) {
        // The wizards start with the palette hidden and the caption bar.
        m_nWizardStep = 0;
        CreateToolPaletteForSkill();
        HideToolPalette();
        CString wizard;
        if (!AfxLoadString(kWizardString, wizard) || wizard.IsEmpty())
            wizard = "Wizard";
        ShowPlayBar(wizard);
        ShowListsBar();
        m_nWizardKind = 0;
    } else {
        CreateToolPaletteForSkill();
        ShowListsBar();
    }

    // The menu of the level.
    if (CMenu* pMenu = LoadLevelMenu(nLevel); pMenu && !SetMenu(pMenu))
        AfxMessageBox("Could not set menu.", MB_OK);
    if (CMenu* pMenu = GetMenu()) {
        if (bWizards)
            pMenu->DeleteMenu(kWebInterfaces, MF_BYCOMMAND);
        pMenu->ModifyMenu(kProductWebsite, MF_BYCOMMAND | MF_STRING, kProductWebsite, "Mervolanth Website...");
        pMenu->ModifyMenu(kAbout, MF_BYCOMMAND | MF_STRING, kAbout, "About Mervolanth...");
    }
    DrawMenuBar();

    UpdateZoomCombo(m_fZoom);
    ReopenListWindows();
    if (bWizards && OffersHints())
        PostMessage(WM_COMMAND, kWizardsHint, 0);

    // No tool is current; Select/Move follows.
    m_nCurrentTool = 0;
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    UpdateSelectionState();
    PublishCanvasState();
    PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    FocusView();
}

void CMainFrame::SwitchToBasicSkillLevel() { SwitchToSkillLevel(QX_SKILL_BASIC); }
void CMainFrame::SwitchToWizardsSkillLevel() { SwitchToSkillLevel(QX_SKILL_WIZARDS); }
void CMainFrame::SwitchToAdvancedSkillLevel() { SwitchToSkillLevel(QX_SKILL_ADVANCED); }
void CMainFrame::SwitchToBonesSkillLevel() { SwitchToSkillLevel(QX_SKILL_BONES); }
void CMainFrame::SwitchToHtml5SkillLevel() { SwitchToSkillLevel(QX_SKILL_HTML5_KEYFRAMES); }
void CMainFrame::SwitchToJQueryMobileSkillLevel() { SwitchToSkillLevel(QX_SKILL_JQUERY_MOBILE); }

// ---------------------------------------------------------------------------
// The basic palette's libraries and effects pop-ups

void CMainFrame::OnBasicLibrariesMenu()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    CRect rc;
    CMenu menu;
    if (!PaletteButtonRect(m_pToolsZ, kLibrariesButton, rc) || !menu.LoadMenu(kLibrariesMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0)) {
        // The web interfaces are not offered on this palette.
        pPopup->DeleteMenu(0, MF_BYPOSITION);
        pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
    }
}

void CMainFrame::OnBasicEffectsMenu()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    CRect rc;
    if (!PaletteButtonRect(m_pToolsZ, kToolsEffectsButton, rc) && !PaletteButtonRect(m_pToolsJ, kToolsEffectsButton, rc))
        return;
    CMenu menu;
    if (!menu.LoadMenu(kEffectsMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

// ---------------------------------------------------------------------------
// Export for Web and Select User Interface for Task/Skill Level

UINT CMainFrame::ExportForWebMenuOf(int nSkillLevel)
{
    return QxIsHtml5Level(nSkillLevel) ? kHtml5ExportMenu : kExportMenu;
}

void CMainFrame::TrackZoomBarMenu(UINT nButton, UINT nMenu, UINT nAlign)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    // Below the button, at its left edge.
    CTopToolBar* pBar = GetZoomBar();
    CRect rc;
    if (!pBar || !pBar->GetButtonScreenRect(nButton, rc))
        return;
    CMenu menu;
    if (!menu.LoadMenu(nMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(nAlign | TPM_LEFTBUTTON, rc.left, rc.bottom, this);
}

void CMainFrame::OnExportForWeb()
{
    TrackZoomBarMenu(kExportForWeb, ExportForWebMenuOf(QxApp().nSkillLevel));
}

void CMainFrame::OnSelectSkillLevel()
{
    // Every level is offered, the Flash levels and the HTML5 levels apart.
    TrackZoomBarMenu(kSelectSkillLevel, kLevelsMenu);
}

void CMainFrame::OnLevelBox()
{
    TrackZoomBarMenu(kLevelBox, kLevelsMenu, TPM_LEFTALIGN);
}

void CMainFrame::OnUpdateExportForWeb(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
}

void CMainFrame::OnUpdateSelectSkillLevel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
}
