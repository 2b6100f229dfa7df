#include "app/ZivApp.h"

#include "app/IniFile.h"
#include "app/Registry.h"
#include "app/ScriptEditorSources.h"
#include "app/SkillLevel.h"
#include "app/ZivDoc.h"
#include "model/EditStyle.h"
#include "model/ZivMovie.h"
#include "common/IntroDlg.h"
#include "common/Globals.h"
#include "platform/CmdTarget.h"
#include "platform/DocCommands.h"
#include "platform/DocTemplate.h"
#include "platform/File.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "platform/View.h"

#include "app/MainFrame.h"
#include "text/shapes/EmbedChars.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CZivApp, CWinApp)

namespace {

// The application's title: the name of its profile.
CString ApplicationTitle()
{
    CString title;
    if (!AfxLoadString(57344, title) || title.IsEmpty())
        title = "Mervolanth";
    return title;
}

// Commands the start-up uses.
constexpr UINT ID_INTERACTIVE_TUTORIAL = 33220;
constexpr UINT ID_INSERT_WEB_INTERFACE = 33117;
constexpr UINT ID_PRODUCT_WEBSITE = 32922;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_VIEW_SCORE = 638;
constexpr UINT ID_VIEW_LIST_OF_OBJECTS = 4144;
constexpr UINT ID_VIEW_LIST_OF_KEY_FRAMES = 4145;
constexpr UINT ID_VIEW_MOVIE_OVERVIEW = 33150;

const char* const kPlacementSection = "MainWinPos";

// The span from low to high moved, its length kept, to lie within workLow
// to workHigh; a span longer than the room starts at workLow.
template <class T>
void ShiftSpanInto(T& low, T& high, T workLow, T workHigh)
{
    if (low < workLow) {
        const int shift = workLow - low;
        low += shift;
        high += shift;
    }
    if (high > workHigh) {
        const int shift = high - workHigh;
        low -= shift;
        high -= shift;
    }
    if (low < workLow)
        low = workLow;
}

} // namespace

CZivApp* QxGetZivApp()
{
    return dynamic_cast<CZivApp*>(AfxGetApp());
}

CZivApp::CZivApp() : CWinApp(ApplicationTitle())
{
    m_WindowPlacement.length = sizeof(WINDOWPLACEMENT);
    for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        MapUpdate(nID, &CZivApp::OnUpdateFileCommand);
    MapHelpCommands();
    // The script editors offer the program's dictionary, script library and
    // symbol-name tables.
    QxSetScriptEditorSources(&QxProgramScriptEditorSources());
}

void CZivApp::OnUpdateFileCommand(CCmdUI* pCmdUI)
{
    // A project is made, opened or saved only from the main timeline, and
    // not while a movie plays.
    const CMainFrame* pFrame = QxGetMainFrame();
    const CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : GetDocument();
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    BOOL bEnable = !QxMainWindow().bPlaying && (!pMovie || pMovie->m_bMainMovie);
    if (pFrame)
        bEnable = bEnable && !pFrame->m_bPlaying && !pFrame->IsEditingButtonMovie();
    pCmdUI->Enable(bEnable);
}

CZivApp::~CZivApp()
{
    if (QxGetScriptEditorSources() == &QxProgramScriptEditorSources())
        QxSetScriptEditorSources(nullptr);
    FreeAudioEditors();
    FreeImageEditors();
}

void CZivApp::FreeAudioEditors()
{
    for (int i = 0; i < m_AudioEditors.GetSize(); ++i)
        delete m_AudioEditors[i];
    m_AudioEditors.RemoveAll();
}

void CZivApp::FreeImageEditors()
{
    for (int i = 0; i < m_ImageEditors.GetSize(); ++i)
        delete m_ImageEditors[i];
    m_ImageEditors.RemoveAll();
}

BYTE CZivApp::CharSetOfCodePage(int nCodePage)
{
    switch (nCodePage) {
    case 1250: return 238;
    case 1251: return 204;
    case 1252: return 0;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    default: return 0;
    }
}

BOOL CZivApp::AtHtml5Level() const
{
    return QxIsHtml5Level(nSkillLevel) ? 1 : 0;
}

CZivDoc* CZivApp::GetDocument() const
{
    return m_pDocTemplate ? dynamic_cast<CZivDoc*>(m_pDocTemplate->GetDocument()) : nullptr;
}

void CZivApp::PublishSettings() const
{
    QxAppSettings& settings = QxApp();
    settings.nTweenUnit = nTweenUnit;
    settings.nMovieWidth = nMovieWidth;
    settings.nMovieHeight = nMovieHeight;
    settings.nFrameRate = nFrameRate;
    settings.nDefaultTweens = nDefaultTweens;
    settings.nSkillLevel = nSkillLevel;
    settings.bVersion9Movies = bDefaultAS3;
    settings.bVersion10Movies = bDefaultAS3v10;
    settings.strWorkFolder = m_strWorkFolder;
    // Messages/Warnings: whether an edit of a symbol's drawing asks first.
    QxEditStyle().bAskSymbolChange = bChangeAllInstances;
}

BOOL CZivApp::InitInstance()
{
    // The graphics library, the control library's version, control
    // containment, rich-edit support and the menu look need no start-up on
    // this toolkit: its controls are all there.
    m_bCommonControls6 = 1;

    m_strProgramFolder = SystemPath::ProgramFolder();

    SetRegistryKey("Tarnwell");
    // The File menu's recent files: four entries, kept in the profile.
    LoadStdProfileSettings(4);
    InitTempFolder();
    m_strCoreClassesFolder = m_strProgramFolder + "/Bin/AS3/Classes";

    const CString fontName = GetMessageFontFaceName();
    if (!fontName.IsEmpty())
        m_strUiFontName = fontName;
    CString codePage;
    m_nFontCharSet = CharSetOfCodePage(QxGetKeyboardAnsiCodePage(codePage) ? std::atoi(codePage) : 0);
    m_strPrevFontName = m_strUiFontName;
    nPrevFontCharSet = m_nFontCharSet;

    {
        CRegistry registry(HKEY_CURRENT_USER);
        ReadPreferences(registry, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    }
    m_bInitializing = 0;
    PublishSettings();

    // The one document, its main window and its canvas view.
    CreateDocTemplate();
    if (!OpenStartupDocument(ProjectOnCommandLine()))
        return FALSE;

    CZivDoc* pDoc = GetDocument();
    CFrameWnd* pFrame = m_pDocTemplate->GetFrame();
    QxSetDocument(pDoc);
    if (!m_pCanvasView)
        m_pCanvasView = dynamic_cast<CView*>(pFrame->GetActiveView());
    if (bLimitCheckPopups) {
        m_FramePrefs.nViewOffsetX = std::clamp(m_FramePrefs.nViewOffsetX, -300, 300);
        m_FramePrefs.nViewOffsetY = std::clamp(m_FramePrefs.nViewOffsetY, -300, 300);
    }
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(pFrame)) {
        QxSetMainFrame(pMainFrame);
        ApplyFramePreferences(pMainFrame);
        // The canvas starts at its home position, which the offsets just
        // read move: the stage in the middle of a full-screen window.
        pMainFrame->CenterMovieFrame();
        pMainFrame->UpdateMovieFrameRect(pMainFrame->m_ptMovieOrigin, pMainFrame->m_fZoom);
        // What the main window holds is taken back when it closes, before
        // it goes, so that it can be kept for the next start.
        QxWhenWindowCloses(pMainFrame, [this, pMainFrame] {
            CollectFramePreferences(pMainFrame);
            pMainFrame->SaveFloatingWindowState();
            CollectDocumentPreferences(GetDocument());
            WINDOWPLACEMENT placement;
            if (GetWindowPlacement(pMainFrame, &placement))
                StoreWindowPlacement(placement);
        });
    }
    m_nSystemLangId = GetSystemDefaultLangID();

    ApplyDocumentPreferences(pDoc);
    if (pDoc) {
        pDoc->m_pApp = this;
        pDoc->InitDocument();
    }

    if (RestoreWindowPlacement()) {
        SetWindowPlacement(pFrame, &m_WindowPlacement);
        pFrame->ShowWindow(SW_SHOW);
    } else {
        pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    }
    pFrame->UpdateWindow();

    // The tool palette of the skill level; without the scene buttons
    // preference the navigation bar hides its scene controls.
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(pFrame)) {
        pMainFrame->CreateToolPalette();
        if (!bScenesIconPref)
            pMainFrame->ShowNavSceneButtons();
        // The navigation bar shows the first key frame of the new or opened
        // project from the start.
        pMainFrame->RefreshNavBar();
    }

    LoadLinks();

    if (CMenu* pMenu = pFrame->GetMenu()) {
        pMenu->DeleteMenu(ID_INSERT_WEB_INTERFACE, MF_BYCOMMAND);
        pMenu->ModifyMenu(ID_PRODUCT_WEBSITE, MF_BYCOMMAND | MF_STRING, ID_PRODUCT_WEBSITE, "Mervolanth Website...");
        pMenu->ModifyMenu(ID_APP_ABOUT, MF_BYCOMMAND | MF_STRING, ID_APP_ABOUT, "About Mervolanth...");
        pFrame->DrawMenuBar();
    }

    if (m_pCanvasView) {
        m_pCanvasView->Invalidate(TRUE);
        m_pCanvasView->SetFocus();
    }

    // Previews, captures and scratch files go to this run's private
    // temporary folder, which goes at exit, else to the user's cache
    // folder of the program: never to the folder the program was started
    // from (a checkout, the home folder) unless the author chooses a play
    // folder.
    m_strWorkFolder = m_strTempFolder;
    if (m_strWorkFolder.IsEmpty())
        m_strWorkFolder = UserFolders::CacheFolder();
    m_bStarting = 0;
    if (pDoc)
        pDoc->m_strWorkFolder = m_strWorkFolder;
    PublishSettings();

    PrepareGalleryFolders();

    // The marker that tells other programs that this one runs; whether it
    // existed already does not matter.
    m_RunningMarker.Create("QuillaxonMutex");

    // The catalogues the editor offers: media-player styles, component
    // skins and preloader classes.
    if (pDoc) {
        pDoc->LoadMediaPlayerStyles(this);
        pDoc->LoadAS3ComponentSkins(this);
        pDoc->LoadAS3PreloaderClasses(this);
        pDoc->BuildAS3Catalogue();
    }

    ReadOptionFile();
    ShowStartupWindows();
    ShowWelcomePage();

    if (nSkillLevel != QX_SKILL_WIZARDS && !bDontAskGuideWizard) {
        CString question;
        AfxLoadString(3325, question);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
            pFrame->PostMessage(WM_COMMAND, ID_INTERACTIVE_TUTORIAL);
        bDontAskGuideWizard = 1;
    }
    return TRUE;
}

void CZivApp::CreateDocTemplate()
{
    m_pDocTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                          RUNTIME_CLASS(CZivView));
    // New, Open, the recent files and Exit work on this template's document.
    AddDocTemplate(m_pDocTemplate.get());
}

CString CZivApp::ProjectOnCommandLine() const
{
    // The first argument that is not an option names the project.
    for (int i = 0; i < GetArgumentCount(); ++i) {
        const CString& argument = GetArgument(i);
        if (!argument.IsEmpty() && argument[0] != '-')
            return argument;
    }
    return CString();
}

BOOL CZivApp::OpenStartupDocument(const CString& projectPath)
{
    if (!m_pDocTemplate)
        CreateDocTemplate();

    if (!projectPath.IsEmpty()) {
        const int dot = projectPath.ReverseFind('.');
        const CString extension = dot >= 0 ? projectPath.Mid(dot + 1) : CString();
        CFile file;
        if (extension.CompareNoCase("ziv") != 0) {
            AfxMessageBox(2028, MB_OK);
        } else if (SystemPath::IsDirectory(projectPath) || !file.Open(projectPath, CFile::modeRead)) {
            CString message;
            AfxLoadString(2038, message);
            AfxMessageBox(message + " " + projectPath);
        } else {
            file.Close();
            CDocument* pOpened = m_pDocTemplate->OpenDocumentFile(projectPath);
            CZivDoc* pDoc = GetDocument();
            // A project that was read has its main movie; one that was not
            // leaves a new document in its place.
            if (pOpened && pDoc && pDoc->GetMainMovie())
                return TRUE;
        }
    }
    return m_pDocTemplate->OpenDocumentFile(nullptr) != nullptr && m_pDocTemplate->GetFrame() != nullptr;
}

void CZivApp::ReadOptionFile()
{
    const CString path = m_strProgramFolder + "/quillaxon.ini";
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return;
    CIni ini(path);
    m_bMakeAsciiZiv = ini.ReadFlag("Settings", "MakeAsciiZiv", FALSE);
    m_bLoadStylesOnExport = ini.ReadFlag("Settings", "LoadStylesOnExport", FALSE);
    m_bLoadAS3SkinsOnExport = ini.ReadFlag("Settings", "LoadAS3SkinsOnExport", FALSE);
}

CString CZivApp::DefaultGalleryFolder(UINT nNameId) const
{
    CString name;
    AfxLoadString(nNameId, name);
    return m_strProgramFolder + "/" + name;
}

void CZivApp::PrepareGalleryFolders()
{
    CString CZivApp::*const galleries[] = {&CZivApp::m_strClipArtFolder, &CZivApp::m_strTextEffectsFolder,
                                          &CZivApp::m_strButtonsFolder, &CZivApp::m_strAnimatedArtFolder,
                                          &CZivApp::m_strWebInterfacesFolder};
    const UINT nameIds[] = {2512, 2484, 2553, 2574, 2578};
    const bool bNewVersion = m_strLastVersion != m_strCurrentVersion;
    for (size_t i = 0; i < std::size(galleries); ++i) {
        CString& folder = this->*galleries[i];
        if (bNewVersion || folder.IsEmpty())
            folder = DefaultGalleryFolder(nameIds[i]);
    }
    if (m_strInsertMovieFolder.IsEmpty())
        m_strInsertMovieFolder = UserFolders::DocumentsFolder();
    else
        m_strInsertMovieFolder.Remove('?');
}

INT_PTR CZivApp::ShowWelcomePage()
{
    CString caption;
    if (!AfxLoadString(3163, caption) || caption.IsEmpty())
        caption = "Welcome";
    CIntroDlg dialog(448, m_strProgramFolder + "/intro.html", 406, 296, caption, nullptr);
    dialog.m_bShowAnimationHint = m_bShowAnimationHint;
    return dialog.DoModal();
}

void CZivApp::ShowStartupWindows()
{
    // Each window opens through its Views menu command, which opens it
    // while it is closed (as all are at start-up).
    CWnd* pMain = m_pDocTemplate ? m_pDocTemplate->GetFrame() : nullptr;
    if (pMain) {
        const std::pair<BOOL, UINT> windows[] = {{bShowScore, ID_VIEW_SCORE},
                                                 {bShowShapes, ID_VIEW_LIST_OF_OBJECTS},
                                                 {bShowFrames, ID_VIEW_LIST_OF_KEY_FRAMES},
                                                 {bShowExplorer, ID_VIEW_MOVIE_OVERVIEW}};
        for (const auto& [bShow, nID] : windows) {
            if (bShow)
                pMain->SendMessage(WM_COMMAND, nID);
        }
    }
    if (m_pCanvasView)
        m_pCanvasView->SetFocus();
}

void CZivApp::ApplyFramePreferences(CMainFrame* pFrame) const
{
    const QxFramePreferences& prefs = m_FramePrefs;
    pFrame->m_nGridSize = prefs.nGridSize;
    pFrame->m_bGrid = prefs.bGrid;
    pFrame->m_bSnapToGrid = prefs.bSnapToGrid;
    pFrame->m_nBorderThickDef = prefs.nBorderThickDef;
    pFrame->m_nFillTransDef = prefs.nFillTransDef;
    pFrame->m_nBorderTransDef = prefs.nBorderTransDef;
    pFrame->m_crFillColorDef = prefs.nFillColorDef;
    pFrame->m_crBorderColorDef = prefs.nBorderColorDef;
    pFrame->m_crUnselectedPointCustom = prefs.nUnselPointColorCustom;
    pFrame->m_ptViewOffset = CPoint(prefs.nViewOffsetX, prefs.nViewOffsetY);
    pFrame->m_nAutoSaveInterval = prefs.nAutoSaveMinutes;
    pFrame->m_bAutoSave = prefs.bAutoSave;
    // The drawing settings start from the defaults.
    pFrame->m_crFillColor = prefs.nFillColorDef;
    pFrame->m_nFillTransparency = prefs.nFillTransDef;
    pFrame->m_crBorderColor = prefs.nBorderColorDef;
    pFrame->m_nBorderTransparency = prefs.nBorderTransDef;
    pFrame->m_nBorderWidth = prefs.nBorderThickDef;
}

void CZivApp::CollectFramePreferences(const CMainFrame* pFrame)
{
    QxFramePreferences& prefs = m_FramePrefs;
    prefs.nGridSize = pFrame->m_nGridSize;
    prefs.bGrid = pFrame->m_bGrid;
    prefs.bSnapToGrid = pFrame->m_bSnapToGrid;
    prefs.nBorderThickDef = pFrame->m_nBorderThickDef;
    prefs.nFillTransDef = pFrame->m_nFillTransDef;
    prefs.nBorderTransDef = pFrame->m_nBorderTransDef;
    prefs.nFillColorDef = pFrame->m_crFillColorDef;
    prefs.nBorderColorDef = pFrame->m_crBorderColorDef;
    prefs.nUnselPointColorCustom = pFrame->m_crUnselectedPointCustom;
    prefs.nViewOffsetX = pFrame->m_ptViewOffset.x;
    prefs.nViewOffsetY = pFrame->m_ptViewOffset.y;
    prefs.nAutoSaveMinutes = pFrame->m_nAutoSaveInterval;
    prefs.bAutoSave = pFrame->m_bAutoSave;
}

// ---------------------------------------------------------------------------
// Window placement

BOOL CZivApp::RestoreWindowPlacement()
{
    WINDOWPLACEMENT current;
    CWnd* pMain = m_pMainWnd;
    if (pMain)
        GetWindowPlacement(pMain, &current);

    const int saved = static_cast<int>(GetProfileInt(kPlacementSection, "saved", -1));
    m_WindowPlacement.length = sizeof(WINDOWPLACEMENT);
    m_WindowPlacement.showCmd = GetProfileInt(kPlacementSection, "show", -1);
    m_WindowPlacement.flags = GetProfileInt(kPlacementSection, "flags", -1);
    m_WindowPlacement.ptMinPosition.x = static_cast<int>(GetProfileInt(kPlacementSection, "minposx", current.ptMinPosition.x));
    m_WindowPlacement.ptMinPosition.y = static_cast<int>(GetProfileInt(kPlacementSection, "minposy", current.ptMinPosition.y));
    m_WindowPlacement.ptMaxPosition.x = static_cast<int>(GetProfileInt(kPlacementSection, "maxposx", current.ptMaxPosition.x));
    m_WindowPlacement.ptMaxPosition.y = static_cast<int>(GetProfileInt(kPlacementSection, "maxposy", current.ptMaxPosition.y));
    RECT& rc = m_WindowPlacement.rcNormalPosition;
    rc.left = static_cast<int>(GetProfileInt(kPlacementSection, "left", current.rcNormalPosition.left));
    rc.top = static_cast<int>(GetProfileInt(kPlacementSection, "top", current.rcNormalPosition.top));
    rc.right = static_cast<int>(GetProfileInt(kPlacementSection, "right", current.rcNormalPosition.right));
    rc.bottom = static_cast<int>(GetProfileInt(kPlacementSection, "bottom", current.rcNormalPosition.bottom));
    if (saved == -1)
        return FALSE;

    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetWorkArea(work);
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);

    const bool bIntersects = rc.left < work.right && rc.right > work.left && rc.top < work.bottom &&
                             rc.bottom > work.top && rc.right > rc.left && rc.bottom > rc.top;
    if (!bIntersects) {
        m_WindowPlacement = current;
    } else {
        ShiftSpanInto(rc.left, rc.right, work.left, work.right);
        ShiftSpanInto(rc.top, rc.bottom, work.top, work.bottom);
    }

    const UINT show = m_WindowPlacement.showCmd;
    if (show == SW_HIDE || show == SW_MINIMIZE || show == SW_SHOWMINIMIZED || show == SW_SHOWMINNOACTIVE)
        m_WindowPlacement.showCmd = SW_SHOWNORMAL;
    else if (current.showCmd == SW_SHOWMAXIMIZED && show != SW_SHOWMAXIMIZED)
        m_WindowPlacement.showCmd = SW_SHOWMAXIMIZED;
    else if (show > SW_SHOWDEFAULT)
        m_WindowPlacement.showCmd = SW_SHOWNORMAL;
    return TRUE;
}

void CZivApp::StoreWindowPlacement(const WINDOWPLACEMENT& placement)
{
    m_WindowPlacement = placement;
    m_WindowPlacement.length = sizeof(WINDOWPLACEMENT);
    m_bPlacementStored = TRUE;
}

void CZivApp::SaveWindowPlacement()
{
    const WINDOWPLACEMENT& wp = m_WindowPlacement;
    WriteProfileInt(kPlacementSection, "saved", 1);
    WriteProfileInt(kPlacementSection, "show", static_cast<int>(wp.showCmd));
    WriteProfileInt(kPlacementSection, "flags", static_cast<int>(wp.flags));
    WriteProfileInt(kPlacementSection, "minposx", wp.ptMinPosition.x);
    WriteProfileInt(kPlacementSection, "minposy", wp.ptMinPosition.y);
    WriteProfileInt(kPlacementSection, "maxposx", wp.ptMaxPosition.x);
    WriteProfileInt(kPlacementSection, "maxposy", wp.ptMaxPosition.y);
    WriteProfileInt(kPlacementSection, "left", wp.rcNormalPosition.left);
    WriteProfileInt(kPlacementSection, "top", wp.rcNormalPosition.top);
    WriteProfileInt(kPlacementSection, "right", wp.rcNormalPosition.right);
    WriteProfileInt(kPlacementSection, "bottom", wp.rcNormalPosition.bottom);
}

int CZivApp::ExitInstance()
{
    // The preferences changed during the run are kept for the next start.
    CollectDocumentPreferences(GetDocument());
    {
        CRegistry registry(HKEY_CURRENT_USER);
        WritePreferences(registry);
    }
    // The main window hands its placement over when it closes.
    if (m_bPlacementStored)
        SaveWindowPlacement();
    m_RunningMarker.Close();
    if (QxGetDocument() == GetDocument())
        QxSetDocument(nullptr);
    return CWinApp::ExitInstance();
}

void CZivApp::BuildCharacterSet(int nEmbedFlags, BYTE charSet, const CString& other, CString& out) const
{
    QxBuildCharacterSet(nEmbedFlags, charSet, other, out);
}
