// The working copy of the Preferences dialog, and CPreferencePage, the base
// of every page of the dialog. The dialog gives each page its back pointer
// and lets it copy its values out of the working copy before the page's
// window exists (see app/PreferencesDlg.h); a page's handlers then write
// each change into the working copy at once through GetPreferencesDlg().
#pragma once

#include "platform/PropertySheet.h"
#include "platform/String.h"

class CPreferencesDlg;

// The values the dialog edits, named after the preferences they hold.
struct QxPreferenceValues
{
    // --- View
    // The user-interface style: the skill level as an index (0 Wizards,
    // 1 Basic, 2 Advanced, 3 Cartooning with Bones, 4 Html5 with Keyframe
    // Animation, 5 Html5 with jQuery Mobile).
    int nSkillStyle = 1;
    BOOL bGridOnTop = 0;
    int nGridTrans = 0;                  // percent, 0-100
    COLORREF cGridColor = RGB(200, 200, 200);
    COLORREF cCanvasColor = RGB(150, 150, 150);
    int nFontSize = 8;                   // points, 7-10
    BOOL bVerticalScroll = 0;
    BOOL bHorizontalScroll = 0;
    int nMaxVScroll = 3000;              // 100-10000
    int nMaxHScroll = 3000;              // 100-10000
    int nMouseWheel = 0;                 // 0 scrolls, 1 zooms

    // --- Drawing/Selection
    BOOL bDrawModeAfter = 0;
    BOOL bRetainSelection = 0;
    BOOL bDrawSymbolsPref = 0;
    BOOL bAddToSymbolLibrary = 0;
    BOOL bEnableOpenGL = 0;
    int nGlobalUndos = 1;                // undo levels minus one (0-3)
    int nLocalUndos = 2;                 // undo levels minus one (0-7)
    BOOL bDragResizingMovieFrame = 0;

    // --- Toolbars
    int nNavBarPosition = 0;             // 0 bottom, 1 top
    BOOL bThreeToolbarIcons = 0;         // the inverse of bLargeIconToolbar
    BOOL bScenesIconPref = 0;
    BOOL bLimitCheckPopups = 0;
    int nIconSize = 1;                   // list indexes
    int nIconColumns = 0;
    int nIconSpacing = 1;
    int nIconSubmenu = 0;

    // --- Messages/Warnings
    BOOL bChangeAllInstances = 0;
    BOOL bAddToMovieMsg = 0;
    BOOL bAnimationMissing = 0;
    BOOL bTaskHints = 0;                 // the inverse of bDontAskSuggestions
    BOOL bNotifySwfHtmlExport = 0;

    // --- Play
    int nBrowser = 0;                    // 0 the built-in preview, 1 the default browser
    BOOL bMFCYieldExtra = 0;
    BOOL bMarkOfWeb = 0;
    CString strWorkFolder;               // the play folder

    // --- Save
    BOOL bSaveCompressed = 0;
    BOOL bAutoSave = 0;
    int nAutoSaveInterval = 0;           // list index (10 to 60 minutes)

    // --- Scripting: the script editor's font, and the document's default
    // ActionScript 3 imports and trace output
    int nScriptFontWeight = 500;
    int nScriptFontSize = 10;            // points
    CString strScriptFontName = "Courier New";
    int nScriptCharSet = 0;
    BOOL bScriptItalic = 0;
    BOOL bImportComponents = 0;
    BOOL bImportCore = 0;
    BOOL bImportMath = 0;
    BOOL bImportDisplay = 0;
    BOOL bImportSkins = 0;
    BOOL bImportUi = 0;
    BOOL bTraceOutput = 0;
};

// The skill level a style index names (any other index: Html5 with Keyframe
// Animation), and the index of a level (any other level: 4).
int QxSkillLevelOfStyle(int nStyle);
int QxStyleOfSkillLevel(int nSkillLevel);

// A page of the Preferences dialog.
class CPreferencePage : public CPropertyPage
{
    DECLARE_DYNAMIC(CPreferencePage)
public:
    CPreferencePage(UINT nIDTemplate, LPCTSTR lpszCaption) : CPropertyPage(nIDTemplate, lpszCaption) {}

    void SetPreferencesDlg(CPreferencesDlg* pDlg) { m_pPrefsDlg = pDlg; }
    CPreferencesDlg* GetPreferencesDlg() const { return m_pPrefsDlg; }
    // Copies the page's values out of the dialog's working copy (called once,
    // before the page's window exists). The default copies nothing.
    virtual void LoadFromWorkingCopy() {}

protected:
    CPreferencesDlg* m_pPrefsDlg = nullptr; // not owned
};
