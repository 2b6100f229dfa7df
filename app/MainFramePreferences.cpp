// File > Preferences..., and the pop-up menus that list the outside audio
// and image editors the user registered in the preferences: the sound and
// fill dialogs open them from their buttons that start an outside editor,
// and receive the chosen editor's command.
#include "app/MainFrame.h"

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
constexpr UINT kNavBarTop = 33015, kNavBarBottom = 33016;

// The values of the dialog, gathered from their three holders.
QxPreferenceValues GatherPreferences(const CZivApp& app, const CZivDoc* pDoc, const CMainFrame& frame)
{
    QxPreferenceValues v;
    v.bGridOnTop = app.bGridOnTop;
    v.nFontSize = app.nFontSize;
    v.bVerticalScroll = app.bVerticalScroll;
    v.bHorizontalScroll = app.bHorizontalScroll;
    v.nMaxVScroll = app.nMaxVScroll;
    v.nMaxHScroll = app.nMaxHScroll;
    v.nMouseWheel = app.nMouseWheel;
    v.bDrawModeAfter = app.bDrawModeAfter;
    v.bRetainSelection = app.bRetainSelection;
    v.bDrawSymbolsPref = app.bDrawSymbolsPref;
    v.bAddToSymbolLibrary = app.bAddToSymbolLibrary;
    v.bEnableOpenGL = app.bEnableOpenGL;
    v.bDragResizingMovieFrame = app.bDragResizingMovieFrame;
    v.bThreeToolbarIcons = app.bLargeIconToolbar ? 0 : 1;
    v.bScenesIconPref = app.bScenesIconPref;
    v.bLimitCheckPopups = app.bLimitCheckPopups;
    v.nIconSize = app.nIconSize;
    v.nIconColumns = app.nIconColumns;
    v.nIconSpacing = app.nIconSpacing;
    v.nIconSubmenu = app.nIconSubmenu;
    v.bChangeAllInstances = app.bChangeAllInstances;
    v.bAddToMovieMsg = app.bAddToMovieMsg;
    v.bAnimationMissing = app.m_bShowAnimationHint;
    v.bTaskHints = app.bDontAskSuggestions ? 0 : 1;
    v.bNotifySwfHtmlExport = app.bNotifySwfHtmlExport;
    v.nBrowser = app.nBrowser;
    v.bMFCYieldExtra = app.bMFCYieldExtra;
    v.bMarkOfWeb = app.bMarkOfWeb;
    if (pDoc) {
        v.nGridTrans = pDoc->m_nGridTransparency;
        v.cGridColor = pDoc->m_crGrid;
        v.cCanvasColor = pDoc->m_crCanvas;
        v.nGlobalUndos = pDoc->m_nGlobalUndos - 1;
        v.nLocalUndos = pDoc->m_nLocalUndos - 1;
        v.strWorkFolder = pDoc->m_strWorkFolder;
        v.bSaveCompressed = pDoc->m_bSaveCompressed;
    }
    v.nNavBarPosition = frame.m_nNavBarDock != QX_NAVBAR_BOTTOM ? 1 : 0;
    v.bAutoSave = frame.m_bAutoSave;
    v.nAutoSaveInterval = frame.m_nAutoSaveInterval;
    return v;
}

// Stores the dialog's values back into their holders.
void StorePreferences(const CPreferencesDlg& d, CZivApp& app, CZivDoc* pDoc, CMainFrame& frame)
{
    app.bGridOnTop = d.bGridOnTop;
    app.nFontSize = d.nFontSize;
    app.bVerticalScroll = d.bVerticalScroll;
    app.bHorizontalScroll = d.bHorizontalScroll;
    app.nMaxVScroll = d.nMaxVScroll;
    app.nMaxHScroll = d.nMaxHScroll;
    app.nMouseWheel = d.nMouseWheel;
    app.bDrawModeAfter = d.bDrawModeAfter;
    app.bRetainSelection = d.bRetainSelection;
    app.bDrawSymbolsPref = d.bDrawSymbolsPref;
    app.bAddToSymbolLibrary = d.bAddToSymbolLibrary;
    app.bEnableOpenGL = d.bEnableOpenGL;
    app.bDragResizingMovieFrame = d.bDragResizingMovieFrame;
    app.bLargeIconToolbar = d.bThreeToolbarIcons ? 0 : 1;
    app.bScenesIconPref = d.bScenesIconPref;
    app.bLimitCheckPopups = d.bLimitCheckPopups;
    app.nIconSubmenu = d.nIconSubmenu;
    app.bChangeAllInstances = d.bChangeAllInstances;
    app.bAddToMovieMsg = d.bAddToMovieMsg;
    app.m_bShowAnimationHint = d.bAnimationMissing;
    app.bDontAskSuggestions = d.bTaskHints ? 0 : 1;
    app.bNotifySwfHtmlExport = d.bNotifySwfHtmlExport;
    app.nBrowser = d.nBrowser != 0 ? 1 : 0;
    app.bMFCYieldExtra = d.bMFCYieldExtra;
    app.bMarkOfWeb = d.bMarkOfWeb;
    if (pDoc) {
        pDoc->m_nGridTransparency = d.nGridTrans;
        pDoc->m_crGrid = d.cGridColor;
        pDoc->m_crCanvas = d.cCanvasColor;
        pDoc->m_nGlobalUndos = d.nGlobalUndos + 1;
        pDoc->m_nLocalUndos = d.nLocalUndos + 1;
        pDoc->m_strWorkFolder = d.strWorkFolder;
        pDoc->m_bSaveCompressed = d.bSaveCompressed;
    }
    frame.m_bAutoSave = d.bAutoSave;
    frame.m_nAutoSaveInterval = d.nAutoSaveInterval;
}

} // namespace

void CMainFrame::MapPreferencesCommands()
{
    MapCommand(kPreferences, &CMainFrame::OnPreferences);
    MapUpdate(kPreferences, &CMainFrame::OnUpdatePreferences);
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

    const QxPreferenceValues before = GatherPreferences(*pApp, pDoc, *this);
    const int nLevelBefore = pApp->nSkillLevel;
    CPreferencesDlg dialog(before, nLevelBefore);
    if (dialog.DoModal() != IDOK)
        return;
    StorePreferences(dialog, *pApp, pDoc, *this);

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
        pApp->nIconSize = dialog.nIconSize;
        pApp->nIconSpacing = dialog.nIconSpacing;
        pApp->nIconColumns = dialog.nIconColumns;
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

    pApp->FreeAudioEditors();
    for (int i = 0; i < dialog.GetAudioEditorCount(); ++i)
        if (const CAudioEditor* pEditor = dialog.GetAudioEditor(i))
            pApp->m_AudioEditors.Add(pEditor->Clone());
    pApp->FreeImageEditors();
    for (int i = 0; i < dialog.GetImageEditorCount(); ++i)
        if (const CImageEditor* pEditor = dialog.GetImageEditor(i))
            pApp->m_ImageEditors.Add(pEditor->Clone());

    // There is no OpenGL drawing here: the surface only keeps the flag.
    if (pView) {
        if (CDibSurface* pSurface = pView->GetSurface())
            pSurface->EnableOpenGL(pApp->bEnableOpenGL);
        pView->Invalidate(TRUE);
    }
}
