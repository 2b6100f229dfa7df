// CZivApp: the application object. Its InitInstance is the program's start-up:
// it records the program folder, reads the user's preferences from the
// settings store, makes the one document, the main window and the canvas view
// through the single-document template, opens the project named on the
// command line or a new document, hands the preferences to the main window
// and the document, restores the window placement, brings up the tool
// palette of the skill level, prepares the folders, takes the per-user
// running marker, reads the catalogues of media-player styles, component
// skins and preloader classes and the option file, and greets the user with
// the welcome page. ExitInstance saves the window placement and the
// preferences.
//
// The object is also the home of program-wide state other parts read through
// AfxGetApp(): the preferences, the folders, the outside-editor lists and the
// canvas view.
#pragma once

#include "app/AppLists.h"
#include "app/OutsideEditor.h"
#include "common/Globals.h"
#include "common/ProcessWatcher.h"
#include "platform/Collections.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/String.h"
#include "platform/SystemInfo.h"
#include "platform/WinApp.h"

#include <atomic>
#include <memory>

class CMainFrame;
class CRegistry;
class CSingleDocTemplate;
class CView;
class CZivDoc;

// The key of the preferences in the user's settings store.
constexpr const char* QX_PREFERENCES_KEY = "Software\\Quillaxon";

// Skill levels: the command ids of their menu entries.
constexpr int QX_SKILL_WIZARDS = 779;
constexpr int QX_SKILL_BASIC = 33095;
constexpr int QX_SKILL_ADVANCED = 33096;
constexpr int QX_SKILL_BONES = 773;
constexpr int QX_SKILL_JQUERY_MOBILE = 6213;

// Preferences that the main window keeps; the application reads them and
// hands them over when the main window exists.
struct QxFramePreferences
{
    int nGridSize = 0;
    BOOL bGrid = 0;
    BOOL bSnapToGrid = 0;
    int nBorderThickDef = 1;
    int nFillTransDef = 0;
    int nBorderTransDef = 0;
    COLORREF nFillColorDef = RGB(255, 255, 207);
    COLORREF nBorderColorDef = RGB(0, 0, 0);
    COLORREF nUnselPointColorCustom = RGB(51, 51, 51);
    int nViewOffsetX = 0;
    int nViewOffsetY = 0;
    int nAutoSaveMinutes = 2;
    BOOL bAutoSave = 0;
};

// Preferences that the document keeps.
struct QxDocumentPreferences
{
    int nLocalUndos = 3;
    int nGlobalUndos = 2;
    BOOL bSaveCompressed = 1;
    BOOL bTraceOutput = 1;
    int nHtml5UseSubdir = 1;
    int nHtml5Onload = 0;
    int nPrecision = 0;
    CString sHtml5Subdir = "js";
    BOOL bLoadJavascript = 1;
    BOOL bPreloadHtml5Images = 1;
    BOOL bCenterDiv = 1;
    BOOL bCanvasAbsolute = 1;
    BOOL bCanvasResponsive = 0;
};

class CZivApp : public CWinApp, public CAppValues
{
    DECLARE_DYNAMIC(CZivApp)
public:
    CZivApp();
    ~CZivApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // --- what the shared controls read (common/Globals.h)
    BOOL UsesCommonControls6() const override { return m_bCommonControls6; }
    double PaletteFontScale() const override { return m_fPaletteFontScale; }
    CString ProgramFolder() const override { return m_strProgramFolder; }
    BOOL GetClassPathValues(CClassPathValues& values) const override;
    CString UiFontName() const override { return m_strUiFontName; }
    int UiFontSize() const override { return nFontSize; }
    BYTE UiFontCharSet() const override { return m_nFontCharSet; }
    BOOL AtHtml5Level() const override;
    BOOL ShowAnimationHint() const override { return m_bShowAnimationHint; }
    BOOL KeepsPlainProjectCopy() const override { return m_bMakeAsciiZiv; }

    // --- start-up pieces
    // Reads every preference from the store (missing values keep their
    // defaults; cx and cy are the full-screen client size the screen
    // dependent defaults and limits use).
    void ReadPreferences(const CRegistry& registry, int cx, int cy);
    // Writes every preference back (at exit, so that changes made during the
    // run are there at the next start). False when a write failed.
    bool WritePreferences(CRegistry& registry) const;
    // The document's preferences and the stage values of a first document.
    void ApplyDocumentPreferences(CZivDoc* pDoc) const;
    // Takes the document's preferences back (before they are written).
    void CollectDocumentPreferences(const CZivDoc* pDoc);
    // Registers the single-document template of the document, the main
    // window and the canvas view.
    void CreateDocTemplate();
    // The project named on the command line, or empty.
    CString ProjectOnCommandLine() const;
    // Opens the project (empty: a new document) through the template, which
    // makes the document, the main window and the view the first time. A
    // project that is missing or cannot be read is reported and a new
    // document made instead. False when not even that could be made.
    BOOL OpenStartupDocument(const CString& projectPath);
    // Reads the option flags of "quillaxon.ini" in the program folder when
    // the file exists; all stay false without it.
    void ReadOptionFile();
    // The gallery folders after a version change, and the insert folder.
    void PrepareGalleryFolders();
    void UpdateToolPaletteWidth();
    // The main window's preferences: handed over at start-up, taken back
    // when it closes.
    void ApplyFramePreferences(CMainFrame* pFrame) const;
    void CollectFramePreferences(const CMainFrame* pFrame);
    // Opens the list windows the preferences ask for, then focuses the view.
    void ShowStartupWindows();
    // The welcome page ("intro.html" in the program folder) in its modal
    // dialog; the "Animation missing?" line follows m_bShowAnimationHint.
    // Answers the dialog's result.
    INT_PTR ShowWelcomePage();

    // --- the main window's placement (profile section "MainWinPos")
    BOOL RestoreWindowPlacement();
    void SaveWindowPlacement();
    void StoreWindowPlacement(const WINDOWPLACEMENT& placement);

    // The font character set of an ANSI code page.
    static BYTE CharSetOfCodePage(int nCodePage);
    // The characters a font embedded with these flags must hold (the
    // font library, embedded fonts of the script build).
    void BuildCharacterSet(int nEmbedFlags, BYTE charSet, const CString& other, CString& out) const;
    // Whether the id is one of the six skill levels.
    static bool IsSkillLevel(int nLevel);

    // --- application preferences (named as their stored values)
    BOOL bLargeIconToolbar = 1;
    BOOL bStatusBarOn = 1;
    BOOL bDrawModeAfter = 0;
    BOOL bScenesIconPref = 1;
    BOOL bRetainSelection = 1;
    BOOL bGridOnTop = 0;
    BOOL bMFCYieldExtra = 1;
    BOOL bMarkOfWeb = 1;
    BOOL bEnableOpenGL = 0;
    BOOL bDrawSymbolsPref = 1;
    BOOL bDontAskSkillLevel = 0;
    BOOL bDontAskGuideWizard = 0;
    BOOL bDontAskSuggestions = 0;
    BOOL bDontShowHtml5Video = 0;
    BOOL bDontShowCSS3Compat = 0;
    BOOL bDontAskLocalHttp = 0;
    BOOL bDontSurveyAgain = 0;
    BOOL bDontShowTextLibAgain = 0;
    BOOL bDontShowClipLibAgain = 0;
    BOOL bDontResponsiveAgain = 0;
    BOOL bDontResponsive2Again = 0;
    BOOL bDontAskSaveClass = 0;
    BOOL bNotifySwfHtmlExport = 1;
    BOOL bChangeAllInstances = 0;
    BOOL bAddToMovieMsg = 1;
    BOOL bShowScore = 0;
    BOOL bShowShapes = 0;
    BOOL bShowFrames = 0;
    BOOL bShowExplorer = 0;
    BOOL bPreviewEntireMovie = 0;
    BOOL bLimitCheckPopups = 1;
    BOOL bAddToSymbolLibrary = 0;
    BOOL bLargeIcons1 = 1;
    BOOL bLargeIcons2 = 1;
    BOOL bDragResizingMovieFrame = 1;
    BOOL bViewSounds = 0;
    BOOL bViewActions = 0;
    BOOL bViewSprites = 0;
    BOOL bDefaultAS3 = 0;
    BOOL bDefaultAS3v10 = 0;
    BOOL bVerticalScroll = 0;
    BOOL bHorizontalScroll = 0;
    int nIconSpacing = 1;
    int nIconSize = 1;
    int nIconColumns = 0;
    int nIconSubmenu = 0;
    int nMouseWheel = 0;
    int nTweenUnit = 1;
    int nSkillLevel = QX_SKILL_BASIC;
    int nBrowser = 0;
    int nMovieWidth = 550;
    int nMovieHeight = 300;
    int nFrameRate = 16;
    int nDefaultTweens = 6;
    int nFontSize = 8;
    COLORREF cBonesColor = RGB(159, 0, 48);
    COLORREF cGridColor = RGB(200, 200, 200);
    COLORREF cCanvasColor = RGB(150, 150, 150);
    int nXPropertyDlg = 0, nYPropertyDlg = 70;
    int nXFramesDlg = 0, nYFramesDlg = 70;
    int nXScenesDlg = 0, nYScenesDlg = 70;
    int nXSymbolsDlg = 150, nYSymbolsDlg = 70;
    int nXShapesDlg = 0, nYShapesDlg = 70;
    int nXScoreDlg = 120, nYScoreDlg = 0;
    // The timeline window's page shown last (its template id).
    unsigned nScorePage = 4375;
    // The height of a story board row of the timeline window (pixels); not kept.
    int nStoryBoardSize = 75;
    int nXExplorerDlg = 0, nYExplorerDlg = 70;
    int nXExplorerFindDlg = 0, nYExplorerFindDlg = 270;
    int nXFillDlg = 60, nYFillDlg = 15;
    int nXNumericDlg = 0, nYNumericDlg = 70;
    int nXToolsDlg = 15, nYToolsDlg = 90;
    int nNavToolBarPos = 33280;
    int nGridTrans = 0;
    int nMaxHScroll = 3000;
    int nMaxVScroll = 3000;
    int nScriptFontWeight = 500;
    int nScriptFontSize = 10;
    int nScriptCharSet = 0;
    BOOL bScriptItalic = 0;
    int nPrevFontSize = 24;
    int nPrevFontCharSet = 0;
    int nPrevFontSizeUnit = 0;
    int nViewSpriteParentTrans = 210;
    QxFramePreferences m_FramePrefs;
    QxDocumentPreferences m_DocPrefs;

    // --- other program-wide state
    BOOL m_bCommonControls6 = 0;
    CView* m_pCanvasView = nullptr;
    WINDOWPLACEMENT m_WindowPlacement;
    CString m_strProgramFolder;
    CString m_strCoreClassesFolder;
    CString m_strWorkFolder;
    CString m_strTempFolder;
    CString m_strUiFontName = "Arial";
    BYTE m_nFontCharSet = 0;
    WORD m_nSystemLangId = 0;
    CString m_strCurrentVersion = "7.0";
    CString m_strLastVersion;
    CString m_strClipArtFolder;
    CString m_strTextEffectsFolder;
    CString m_strButtonsFolder;
    CString m_strAnimatedArtFolder;
    CString m_strWebInterfacesFolder;
    CString m_strInsertMovieFolder;
    CString m_strScriptFontName = "Arial";
    CString m_strPrevFontName = "Arial";
    CString m_strWebsiteLink;
    CString m_strSupportMailLink;
    CString m_strForumLink;
    CString m_strInstallSupportLink;
    BOOL m_bStarting = 1;
    // Set until start-up has read the preferences: till then a resize of
    // the main window rebuilds no bar.
    BOOL m_bInitializing = 1;
    BOOL m_bEditorRunning = 0;
    // Set by a dialog that starts an outside editor, cleared when it closes:
    // only while it is set does the process watcher (WaitInfo) tell the
    // dialog that the editor ended. One flag with QxEditorWatchFlag(), which
    // the watcher's thread reads.
    BOOL& m_bEditorWatch = QxEditorWatchFlag();
    // Set by the canvas play loops before each frame and cleared by the play
    // timer on its own thread; read afresh on every pass.
    std::atomic<int> m_bWaitingForFrame{0};
    BOOL m_bSuppressPaint = 0;
    BOOL m_bShowAnimationHint = 1;
    BOOL m_bScenesIconEffective = 1;
    BOOL m_bDrawSymbolsEffective = 1;
    float m_fToolPaletteWidth = 130.0f;
    // The pixels per inch with which the tool palettes and their option
    // pages scale their template font (the same value as above).
    float& m_fPaletteFontScale = m_fToolPaletteWidth;
    int m_nProjectFolderOrder = 0;
    int m_nCoreClassesOrder = 1;
    CTypedPtrArray<CObArray, CAudioEditor*> m_AudioEditors;
    CTypedPtrArray<CObArray, CImageEditor*> m_ImageEditors;
    // Empty the editor lists, deleting their entries.
    void FreeAudioEditors();
    void FreeImageEditors();
    CStringArray m_SharedClassPaths;
    CAppOwnedList<CTransitionID> m_TransitionIds;
    CAppOwnedList<CConvolutionMatrix> m_ConvolutionMatrices;
    CAppOwnedList<CScriptLibraryTreeItem> m_ScriptLibraryItems;
    CAppOwnedList<CScriptLibraryIndex> m_ScriptLibraryIndexes;
    // Option flags of "quillaxon.ini".
    BOOL m_bMakeAsciiZiv = 0;
    BOOL m_bLoadStylesOnExport = 0;
    BOOL m_bLoadAS3SkinsOnExport = 0;

    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // The document of the template, or null.
    CZivDoc* GetDocument() const;

    // --- outside editors, class paths and the temporary folder (app/ZivAppLists.cpp)
    // The editor lists own their entries: Add takes ownership, Remove and
    // Delete delete what they take out. An index outside a list is an error
    // of the caller (the list's own range check).
    int GetAudioEditorCount() const { return m_AudioEditors.GetSize(); }
    CAudioEditor* GetAudioEditor(int nIndex) const { return m_AudioEditors.GetAt(nIndex); }
    void AddAudioEditor(CAudioEditor* pEditor);
    BOOL RemoveAudioEditor(CAudioEditor* pEditor);
    BOOL RemoveAudioEditorAt(int nIndex);
    void DeleteAudioEditors() { FreeAudioEditors(); }
    int GetImageEditorCount() const { return m_ImageEditors.GetSize(); }
    CImageEditor* GetImageEditor(int nIndex) const { return m_ImageEditors.GetAt(nIndex); }
    void AddImageEditor(CImageEditor* pEditor);
    BOOL RemoveImageEditor(CImageEditor* pEditor);
    BOOL RemoveImageEditorAt(int nIndex);
    void DeleteImageEditors() { FreeImageEditors(); }
    // Starts editor nIndex on the sound's file / on the image file (made
    // absolute against the project folder in place), as its own process with
    // the file as its one argument. FALSE at once while an editor started
    // here still runs; FALSE with a message when the editor cannot be
    // started. On success m_bEditorRunning is set and pInfo holds the
    // process for the caller's watcher (WaitInfo), which clears the flag.
    BOOL LaunchAudioEditor(int nIndex, PROCESS_INFORMATION* pInfo, const class CSwfSound* pSound);
    BOOL LaunchImageEditor(int nIndex, PROCESS_INFORMATION* pInfo, CString& imagePath);

    // Folders searched for ActionScript class files besides the project's
    // folder and the core classes folder, in search order.
    int GetSharedClassPathCount() const { return m_SharedClassPaths.GetSize(); }
    CString GetSharedClassPath(int nIndex) const { return m_SharedClassPaths.GetAt(nIndex); }
    void AddSharedClassPath(const CString& folder) { m_SharedClassPaths.Add(folder); }
    void RemoveSharedClassPath(int nIndex) { m_SharedClassPaths.RemoveAt(nIndex); }
    void SwapSharedClassPaths(int i, int j);
    CString GetCoreClassesFolder() const { return m_strCoreClassesFolder; }
    // The search order of m_nProjectFolderOrder and m_nCoreClassesOrder
    // (the class search's own values, CClassPathValues).
    static constexpr int kSearchFirst = 0, kSearchLast = 1, kDontSearch = 2;
    // Looks for "<package>/<class>.as": first the project folder or the core
    // classes folder (whichever is to be searched first), then the shared
    // class paths in order, then the one to be searched last. path receives
    // the last candidate tried. FindClassFile reports a failure; the quiet
    // twin does not.
    BOOL FindClassFile(const CZivDoc* pDoc, const CString& packagePath, const CString& className, CString& path) const;
    BOOL FindClassFileQuiet(const CZivDoc* pDoc, const CString& packagePath, const CString& className,
                            CString& path) const;
    // The folder of a package, in the same order; failing that, whether a
    // library entry's ActionScript 3 class lives in that package
    // (bInLibrary). Reports a failure.
    BOOL FindPackagePath(const CZivDoc* pDoc, const CString& packagePath, CString& path, BOOL& bInLibrary) const;

    // The per-run temporary folder (start-up).
    void InitTempFolder();

    // --- lists other parts fill and read (app/ZivAppLists.cpp)
    // Each list owns its entries. The Put operations store an entry at an
    // index, growing the list (an entry already there is deleted); the Add
    // operations append. Reading an index outside a list is an index fault.
    int GetTransitionIdCount() const { return m_TransitionIds.GetSize(); }
    // The entry at the index; none beyond the entries read.
    CTransitionID* GetTransitionId(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_TransitionIds.GetSize() ? m_TransitionIds.At(nIndex) : nullptr;
    }
    // The slide-show transitions of "Bin/transition_id_table.txt" in the
    // program folder, read on the first call of the run (a missing or
    // unreadable file is reported once and leaves the table empty); later
    // calls do nothing (app/TransitionIds.cpp).
    void LoadTransitionIds();
    // The index of the entry whose identifier is the text, or -1. A
    // project's identifier is only ever looked up here.
    int FindTransitionId(LPCTSTR lpszId) const;
    BOOL m_bTransitionIdsLoaded = 0;
    void PutTransitionId(int nIndex, CTransitionID* pEntry) { m_TransitionIds.PutAt(nIndex, pEntry); }
    void DeleteTransitionIds() { m_TransitionIds.DeleteAll(); }
    int GetConvolutionMatrixCount() const { return m_ConvolutionMatrices.GetSize(); }
    CConvolutionMatrix* GetConvolutionMatrix(int nIndex) const { return m_ConvolutionMatrices.At(nIndex); }
    void PutConvolutionMatrix(int nIndex, CConvolutionMatrix* pEntry) { m_ConvolutionMatrices.PutAt(nIndex, pEntry); }
    void DeleteConvolutionMatrices() { m_ConvolutionMatrices.DeleteAll(); }
    // The preset of the key, or null.
    CConvolutionMatrix* FindConvolutionMatrix(int key) const;
    // The presets of "Bin/convolution_matrices.txt" in the program folder,
    // read once a run when a filter dialog first asks; a missing or
    // unreadable file says so that once and leaves no presets.
    void LoadConvolutionMatrices();
    // Reads a presets file into the list, replacing it: a first line with
    // the count, then per preset its key, bias, a field not used, the nine
    // cells and a one-word name; lines with fewer fields and keys already
    // given are left out. FALSE, after the message, when the file is
    // missing or cannot be read.
    BOOL ReadConvolutionMatrices(const CString& path);
    BOOL m_bConvolutionMatricesTried = 0;
    int GetScriptLibraryItemCount() const { return m_ScriptLibraryItems.GetSize(); }
    CScriptLibraryTreeItem* GetScriptLibraryItem(int nIndex) const { return m_ScriptLibraryItems.At(nIndex); }
    void AddScriptLibraryItem(CScriptLibraryTreeItem* pItem) { m_ScriptLibraryItems.Append(pItem); }
    int GetScriptLibraryIndexCount() const { return m_ScriptLibraryIndexes.GetSize(); }
    CScriptLibraryIndex* GetScriptLibraryIndex(int nIndex) const { return m_ScriptLibraryIndexes.At(nIndex); }
    void AddScriptLibraryIndex(CScriptLibraryIndex* pIndex) { m_ScriptLibraryIndexes.Append(pIndex); }
    // The script library (app/ScriptLibrary.cpp): loaded once per run, the
    // first time it is asked for, from "Bin/AS3/Script library" below the
    // program folder. The scan reads one folder level into the parent (the
    // top-level list when null) and recurses into sub-folders.
    void LoadScriptLibrary();
    void ScanScriptLibraryFolder(const CString& folder, CScriptLibraryTreeItem* pParent);
    BOOL m_bScriptLibraryLoaded = 0;
    // The items whose keyword is the text (case blind), in index order.
    void FindScriptLibraryKeyword(const CString& keyword, CTypedPtrArray<CObArray, CScriptLibraryTreeItem*>& items) const;

protected:
    // File > New, Open, Save and Save As: enabled while no movie plays and
    // the main timeline (not a clip's or a button state's) is being edited.
    void OnUpdateFileCommand(CCmdUI* pCmdUI);

private:
    // Copies the values the model reads into the program-wide settings.
    void PublishSettings() const;
    // The gallery folder a preference falls back to.
    CString DefaultGalleryFolder(UINT nNameId) const;

    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    CNamedMutex m_RunningMarker;
    BOOL m_bPlacementStored = FALSE;

public:
    // --- the Help menu's links, the About box and the tip of the day
    // (app/ZivAppHelp.cpp). None of the commands runs while a movie plays.
    // Puts the Help commands into the command map and loads the links.
    void MapHelpCommands();
    // Loads the link strings of the string table into the four links.
    void LoadLinks();
    // Hands the link to the desktop (web and mail addresses to its opener,
    // local files by path or "file:" address; never through a shell) and
    // tells a failure in words. Nothing while a movie plays.
    void OpenLink(const CString& link);
    // The desktop's answer for the link: above 32 when it was handed on,
    // else the reason (2 a missing file, 27 an address of a kind that is
    // not opened, 31 no program for it).
    static int ShellOpenLink(const CString& link);
    // Every "Quillaxon" of the text becomes "Mervolanth" (letter case
    // significant): the name the user knows the product by.
    static void ReplaceProductName(CString& text);
    void OnAppAbout();
    void OnHelpWebsite();
    void OnHelpEmail();
    void OnHelpForum();
    void OnHelpInstallSupport();
    void OnHelpTutorials();
    void OnHelpExamples();
    void OnHelpExchange();
    void OnHelpTipOfTheDay();
};

// The application object, or null when the running application is none.
CZivApp* QxGetZivApp();
