// File > Preferences..., and the pop-up menus that list the outside audio
// and image editors the user registered in the preferences: the sound and
// fill dialogs open them from their buttons that start an outside editor,
// and receive the chosen editor's command.
#include "app/MainFrame.h"

#include "app/ConfigureWizard.h"
#include "app/OutsideEditor.h"
#include "app/PreferencesDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/Menu.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <algorithm>

namespace {

constexpr UINT kEditorsMenu = 535;
// The commands of the editors 0 to 5.
constexpr UINT kAudioEditorCommands[CMainFrame::kMaxEditorMenuItems] = {32984, 32985, 32986, 32987, 32988, 32989};
constexpr UINT kImageEditorCommands[CMainFrame::kMaxEditorMenuItems] = {33040, 644, 645, 646, 647, 648};

// Loads the editors' pop-up, fits it to the names and tracks it.
template <class TEditor>
void TrackEditorMenu(const CTypedPtrArray<CObArray, TEditor*>& editors, const UINT* pCommands, UINT nAlign,
                     CWnd* pOwner, int x, int y)
{
    CMenu menu;
    if (!pOwner || !menu.LoadMenu(kEditorsMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    const int n = editors.GetSize();
    while (pPopup->GetMenuItemCount() > n)
        pPopup->DeleteMenu(static_cast<UINT>(pPopup->GetMenuItemCount() - 1), MF_BYPOSITION);
    const int nShown = std::min(n, static_cast<int>(CMainFrame::kMaxEditorMenuItems));
    for (int i = 0; i < nShown; ++i) {
        const TEditor* pEditor = editors[i];
        const CString name = pEditor ? pEditor->m_strName : CString();
        if (i < pPopup->GetMenuItemCount())
            pPopup->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, pCommands[i], name);
        else
            pPopup->AppendMenu(MF_STRING, pCommands[i], name);
    }
    pPopup->TrackPopupMenu(nAlign | TPM_LEFTBUTTON, x, y, pOwner);
}

} // namespace

void CMainFrame::ShowAudioEditorMenu(CWnd* pOwner, int x, int y)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp)
        TrackEditorMenu(pApp->m_AudioEditors, kAudioEditorCommands, TPM_LEFTALIGN, pOwner, x, y);
}

void CMainFrame::ShowImageEditorMenu(CWnd* pOwner, int x, int y)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp)
        TrackEditorMenu(pApp->m_ImageEditors, kImageEditorCommands, TPM_RIGHTALIGN, pOwner, x, y);
}

// ---------------------------------------------------------------------------
// File > Preferences...

namespace {

constexpr UINT kPreferences = 32908;
constexpr UINT kConfigure = 33213;
constexpr UINT kNavBarTop = 33015, kNavBarBottom = 33016;

// One value of the working copy and its holder: Link copies the holder's
// value into the working copy (gathering) or back (storing), so that both
// directions walk the same list and cannot drift apart.
template <class T>
void Link(bool bStore, T& working, T& holder)
{
    if (bStore)
        holder = working;
    else
        working = holder;
}

// A flag the dialog shows inverted.
void LinkInverted(bool bStore, BOOL& working, BOOL& holder)
{
    if (bStore)
        holder = working ? 0 : 1;
    else
        working = holder ? 0 : 1;
}

// Undo levels: the dialog's lists start at one level.
void LinkLevels(bool bStore, int& working, int& holder)
{
    if (bStore)
        holder = working + 1;
    else
        working = holder - 1;
}

// Gathers the dialog's values from their three holders (bStore false) or
// stores them back (bStore true). The navigation bar's position is only
// gathered: it changes through its own command.
void ExchangePreferences(bool bStore, QxPreferenceValues& v, CZivApp& app, CZivDoc* pDoc, CMainFrame& frame)
{
    Link(bStore, v.bGridOnTop, app.bGridOnTop);
    Link(bStore, v.nScriptFontWeight, app.nScriptFontWeight);
    Link(bStore, v.nScriptFontSize, app.nScriptFontSize);
    Link(bStore, v.strScriptFontName, app.m_strScriptFontName);
    Link(bStore, v.nScriptCharSet, app.nScriptCharSet);
    Link(bStore, v.bScriptItalic, app.bScriptItalic);
    if (pDoc) {
        BOOL* pImports[] = {&v.bImportComponents, &v.bImportCore, &v.bImportMath,
                            &v.bImportDisplay,    &v.bImportSkins, &v.bImportUi};
        for (int i = 0; i < 6; ++i)
            Link(bStore, *pImports[i], pDoc->m_DefaultImports[i]);
        Link(bStore, v.bTraceOutput, pDoc->m_bTraceOutput);
    }
    Link(bStore, v.nFontSize, app.nFontSize);
    Link(bStore, v.bVerticalScroll, app.bVerticalScroll);
    Link(bStore, v.bHorizontalScroll, app.bHorizontalScroll);
    Link(bStore, v.nMaxVScroll, app.nMaxVScroll);
    Link(bStore, v.nMaxHScroll, app.nMaxHScroll);
    Link(bStore, v.nMouseWheel, app.nMouseWheel);
    Link(bStore, v.bDrawModeAfter, app.bDrawModeAfter);
    Link(bStore, v.bRetainSelection, app.bRetainSelection);
    Link(bStore, v.bDrawSymbolsPref, app.bDrawSymbolsPref);
    Link(bStore, v.bAddToSymbolLibrary, app.bAddToSymbolLibrary);
    Link(bStore, v.bEnableOpenGL, app.bEnableOpenGL);
    Link(bStore, v.bDragResizingMovieFrame, app.bDragResizingMovieFrame);
    LinkInverted(bStore, v.bThreeToolbarIcons, app.bLargeIconToolbar);
    Link(bStore, v.bScenesIconPref, app.bScenesIconPref);
    Link(bStore, v.bLimitCheckPopups, app.bLimitCheckPopups);
    Link(bStore, v.nIconSize, app.nIconSize);
    Link(bStore, v.nIconColumns, app.nIconColumns);
    Link(bStore, v.nIconSpacing, app.nIconSpacing);
    Link(bStore, v.nIconSubmenu, app.nIconSubmenu);
    Link(bStore, v.bChangeAllInstances, app.bChangeAllInstances);
    Link(bStore, v.bAddToMovieMsg, app.bAddToMovieMsg);
    Link(bStore, v.bAnimationMissing, app.m_bShowAnimationHint);
    LinkInverted(bStore, v.bTaskHints, app.bDontAskSuggestions);
    Link(bStore, v.bNotifySwfHtmlExport, app.bNotifySwfHtmlExport);
    // The dialog keeps the browser as 0 or 1.
    Link(bStore, v.nBrowser, app.nBrowser);
    Link(bStore, v.bMFCYieldExtra, app.bMFCYieldExtra);
    Link(bStore, v.bMarkOfWeb, app.bMarkOfWeb);
    if (pDoc) {
        Link(bStore, v.nGridTrans, pDoc->m_nGridTransparency);
        Link(bStore, v.cGridColor, pDoc->m_crGrid);
        Link(bStore, v.cCanvasColor, pDoc->m_crCanvas);
        LinkLevels(bStore, v.nGlobalUndos, pDoc->m_nGlobalUndos);
        LinkLevels(bStore, v.nLocalUndos, pDoc->m_nLocalUndos);
        if (bStore && v.strWorkFolder != pDoc->m_strWorkFolder)
            pDoc->m_bPlayFolderChosen = TRUE;
        Link(bStore, v.strWorkFolder, pDoc->m_strWorkFolder);
        Link(bStore, v.bSaveCompressed, pDoc->m_bSaveCompressed);
    }
    if (!bStore)
        v.nNavBarPosition = frame.m_nNavBarDock != QX_NAVBAR_BOTTOM ? 1 : 0;
    Link(bStore, v.bAutoSave, frame.m_bAutoSave);
    Link(bStore, v.nAutoSaveInterval, frame.m_nAutoSaveInterval);
}

} // namespace

void CMainFrame::MapPreferencesCommands()
{
    MapCommand(kPreferences, &CMainFrame::OnPreferences);
    MapUpdate(kPreferences, &CMainFrame::OnUpdatePreferences);
    // File > Configure...: the task and skill wizard applies its own
    // settings on Finish (the result is not needed).
    MapCommand(kConfigure, [] {
        CConfigureWizardSheet wizard;
        wizard.DoModal();
    });
    // It changes no canvas state, so bones editing leaves it open.
    MapUpdate(kConfigure, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie()); });
}

void CMainFrame::OnUpdatePreferences(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
}

void CMainFrame::OnPreferences()
{
    CZivApp* pApp = QxGetZivApp();
    if (m_bPlaying || !pApp)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();

    QxPreferenceValues before;
    ExchangePreferences(false, before, *pApp, pDoc, *this);
    const int nLevelBefore = pApp->nSkillLevel;
    CPreferencesDlg dialog(before, nLevelBefore);
    if (dialog.DoModal() != IDOK)
        return;
    QxPreferenceValues after = dialog;
    ExchangePreferences(true, after, *pApp, pDoc, *this);
    QxEditStyle().bAskSymbolChange = pApp->bChangeAllInstances;

    // The canvas view reads its scroll, wheel and rendering settings from
    // its own copy.
    CZivView::Preferences& viewPrefs = CZivView::Prefs();
    viewPrefs.bVerticalScroll = pApp->bVerticalScroll;
    viewPrefs.bHorizontalScroll = pApp->bHorizontalScroll;
    viewPrefs.nMaxVScroll = pApp->nMaxVScroll;
    viewPrefs.nMaxHScroll = pApp->nMaxHScroll;
    viewPrefs.nMouseWheel = pApp->nMouseWheel;
    viewPrefs.bEnableOpenGL = pApp->bEnableOpenGL;
    CZivView* pView = GetView();
    if (pView && (dialog.bVerticalScroll != before.bVerticalScroll ||
                  dialog.bHorizontalScroll != before.bHorizontalScroll ||
                  dialog.nMaxVScroll != before.nMaxVScroll || dialog.nMaxHScroll != before.nMaxHScroll))
        pView->RestoreScrollBars();

    const int nLevel = QxSkillLevelOfStyle(dialog.nSkillStyle);
    if (nLevel != nLevelBefore)
        OnSkillLevel(static_cast<UINT>(nLevel));

    if (dialog.nIconSize != before.nIconSize || dialog.nIconSpacing != before.nIconSpacing ||
        dialog.nIconColumns != before.nIconColumns) {
        pApp->UpdateToolPaletteWidth();
        CloseAllToolPalettes();
        CreateToolPaletteForSkill();
    }

    // Above the Basic level the drawing-as-symbols and scene-button choices
    // are in force as the user set them.
    switch (pApp->nSkillLevel) {
    case QX_SKILL_ADVANCED:
    case QX_SKILL_BONES:
    case QX_SKILL_HTML5_KEYFRAMES:
    case QX_SKILL_JQUERY_MOBILE:
        pApp->m_bDrawSymbolsEffective = pApp->bDrawSymbolsPref;
        pApp->m_bScenesIconEffective = pApp->bScenesIconPref;
        break;
    default: break;
    }
    if (dialog.bScenesIconPref != before.bScenesIconPref)
        ShowNavSceneButtons();

    if (dialog.nNavBarPosition != before.nNavBarPosition)
        PostMessage(WM_COMMAND, dialog.nNavBarPosition ? kNavBarTop : kNavBarBottom, 0);

    pApp->DeleteAudioEditors();
    for (int i = 0; i < dialog.GetAudioEditorCount(); ++i)
        if (const CAudioEditor* pEditor = dialog.GetAudioEditor(i))
            pApp->AddAudioEditor(pEditor->Clone());
    pApp->DeleteImageEditors();
    for (int i = 0; i < dialog.GetImageEditorCount(); ++i)
        if (const CImageEditor* pEditor = dialog.GetImageEditor(i))
            pApp->AddImageEditor(pEditor->Clone());

    // There is no OpenGL drawing here: the surface only keeps the flag.
    if (pView) {
        if (CDibSurface* pSurface = pView->GetSurface())
            pSurface->EnableOpenGL(pApp->bEnableOpenGL);
        pView->Invalidate(TRUE);
    }
}
