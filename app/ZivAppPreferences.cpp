// The preferences of the application: reading them at start-up with their
// defaults and adjustments, and writing them back at exit.
#include "app/Registry.h"
#include "app/WindowsVersion.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"

#include <algorithm>

namespace {

// One number or colour of the store and the member it lands in.
struct NumberPreference
{
    const char* name;
    int& (*number)(CZivApp&);
    COLORREF& (*colour)(CZivApp&);
};

#define QX_N(name, member) {name, [](CZivApp& a) -> int& { return a.member; }, nullptr}
#define QX_C(name, member) {name, nullptr, [](CZivApp& a) -> COLORREF& { return a.member; }}

// In the order start-up reads them.
const NumberPreference kNumbers[] = {
    QX_N("bLargeIconToolbar", bLargeIconToolbar),
    QX_N("bStatusBarOn", bStatusBarOn),
    QX_N("bDrawModeAfter", bDrawModeAfter),
    QX_N("bScenesIconPref", bScenesIconPref),
    QX_N("bRetainSelection", bRetainSelection),
    QX_N("bGridOnTop", bGridOnTop),
    QX_N("bMFCYieldExtra", bMFCYieldExtra),
    QX_N("bMarkOfWeb", bMarkOfWeb),
    QX_N("bEnableOpenGL", bEnableOpenGL),
    QX_N("bDrawSymbolsPref", bDrawSymbolsPref),
    QX_N("bDontAskSkillLevel", bDontAskSkillLevel),
    QX_N("bDontAskGuideWizard", bDontAskGuideWizard),
    QX_N("bDontAskSuggestions", bDontAskSuggestions),
    QX_N("bDontShowHtml5Video", bDontShowHtml5Video),
    QX_N("bDontShowCSS3Compat", bDontShowCSS3Compat),
    QX_N("bDontAskLocalHttp", bDontAskLocalHttp),
    QX_N("bDontSurveyAgain", bDontSurveyAgain),
    QX_N("bDontShowTextLibAgain", bDontShowTextLibAgain),
    QX_N("bDontShowClipLibAgain", bDontShowClipLibAgain),
    QX_N("bDontResponsiveAgain", bDontResponsiveAgain),
    QX_N("bDontResponsive2Again", bDontResponsive2Again),
    QX_N("bDontAskSaveClass", bDontAskSaveClass),
    QX_N("nProjectFolderOrder", m_nProjectFolderOrder),
    QX_N("nCoreClassesOrder", m_nCoreClassesOrder),
    QX_N("bNotifySwfHtmlExport", bNotifySwfHtmlExport),
    QX_N("bChangeAllInstances", bChangeAllInstances),
    QX_N("bAddToMovieMsg", bAddToMovieMsg),
    QX_N("bShowScore", bShowScore),
    QX_N("bShowShapes", bShowShapes),
    QX_N("bShowFrames", bShowFrames),
    QX_N("bShowExplorer", bShowExplorer),
    QX_N("bPreviewEntireMovie", bPreviewEntireMovie),
    QX_N("bLimitCheckPopups", bLimitCheckPopups),
    QX_N("bAddToSymbolLibrary", bAddToSymbolLibrary),
    QX_N("bLargeIcons1", bLargeIcons1),
    QX_N("bLargeIcons2", bLargeIcons2),
    QX_N("bDragResizingMovieFrame", bDragResizingMovieFrame),
    QX_N("bViewSounds", bViewSounds),
    QX_N("bViewActions", bViewActions),
    QX_N("bViewSprites", bViewSprites),
    QX_N("bDefaultAS3", bDefaultAS3),
    QX_N("bDefaultAS3v10", bDefaultAS3v10),
    QX_N("bVerticalScroll", bVerticalScroll),
    QX_N("bHorizontalScroll", bHorizontalScroll),
    QX_N("nIconSpacing", nIconSpacing),
    QX_N("nIconSize", nIconSize),
    QX_N("nIconColumns", nIconColumns),
    QX_N("nIconSubmenu", nIconSubmenu),
    QX_N("nMouseWheel", nMouseWheel),
    QX_N("nTweenUnit", nTweenUnit),
    QX_N("nSkillLevel", nSkillLevel),
    QX_N("nBrowser", nBrowser),
    QX_N("nMovieWidth", nMovieWidth),
    QX_N("nMovieHeight", nMovieHeight),
    QX_N("nFrameRate", nFrameRate),
    QX_N("nDefaultTweens", nDefaultTweens),
    QX_N("nFontSize", nFontSize),
    QX_C("cBonesColor", cBonesColor),
    QX_C("cGridColor", cGridColor),
    QX_C("cCanvasColor", cCanvasColor),
    QX_N("nXPropertyDlg", nXPropertyDlg), QX_N("nYPropertyDlg", nYPropertyDlg),
    QX_N("nXFramesDlg", nXFramesDlg), QX_N("nYFramesDlg", nYFramesDlg),
    QX_N("nXScenesDlg", nXScenesDlg), QX_N("nYScenesDlg", nYScenesDlg),
    QX_N("nXSymbolsDlg", nXSymbolsDlg), QX_N("nYSymbolsDlg", nYSymbolsDlg),
    QX_N("nXShapesDlg", nXShapesDlg), QX_N("nYShapesDlg", nYShapesDlg),
    QX_N("nXScoreDlg", nXScoreDlg), QX_N("nYScoreDlg", nYScoreDlg),
    QX_N("nXExplorerDlg", nXExplorerDlg), QX_N("nYExplorerDlg", nYExplorerDlg),
    QX_N("nXExplorerFindDlg", nXExplorerFindDlg), QX_N("nYExplorerFindDlg", nYExplorerFindDlg),
    QX_N("nXFillDlg", nXFillDlg), QX_N("nYFillDlg", nYFillDlg),
    QX_N("nXNumericDlg", nXNumericDlg), QX_N("nYNumericDlg", nYNumericDlg),
    QX_N("nXToolsDlg", nXToolsDlg), QX_N("nYToolsDlg", nYToolsDlg),
    QX_N("nNavToolBarPos", nNavToolBarPos),
    QX_N("nGridTrans", nGridTrans),
    QX_N("nMaxHScroll", nMaxHScroll),
    QX_N("nMaxVScroll", nMaxVScroll),
    QX_N("nScriptFontWeight", nScriptFontWeight),
    QX_N("nScriptFontSize", nScriptFontSize),
    QX_N("nScriptCharSet", nScriptCharSet),
    QX_N("bScriptItalic", bScriptItalic),
    QX_N("nPrevFontSize", nPrevFontSize),
    QX_N("nPrevFontCharSet", nPrevFontCharSet),
    QX_N("nPrevFontSizeUnit", nPrevFontSizeUnit),
    QX_N("nViewSpriteParentTrans", nViewSpriteParentTrans),
    QX_N("nGridSize", m_FramePrefs.nGridSize),
    QX_N("bGrid", m_FramePrefs.bGrid),
    QX_N("bSnapToGrid", m_FramePrefs.bSnapToGrid),
    QX_N("nBorderThickDef", m_FramePrefs.nBorderThickDef),
    QX_N("nFillTransDef", m_FramePrefs.nFillTransDef),
    QX_N("nBorderTransDef", m_FramePrefs.nBorderTransDef),
    QX_C("nFillColorDef", m_FramePrefs.nFillColorDef),
    QX_C("nBorderColorDef", m_FramePrefs.nBorderColorDef),
    QX_C("nUnselPointColorCustom", m_FramePrefs.nUnselPointColorCustom),
    QX_N("nViewOffsetX", m_FramePrefs.nViewOffsetX),
    QX_N("nViewOffsetY", m_FramePrefs.nViewOffsetY),
    QX_N("nAutoSaveMinutes", m_FramePrefs.nAutoSaveMinutes),
    QX_N("bAutoSave", m_FramePrefs.bAutoSave),
    QX_N("nLocalUndos", m_DocPrefs.nLocalUndos),
    QX_N("nGlobalUndos", m_DocPrefs.nGlobalUndos),
    QX_N("bSaveCompressed", m_DocPrefs.bSaveCompressed),
    QX_N("bTraceOutput", m_DocPrefs.bTraceOutput),
    QX_N("nHtml5UseSubdir", m_DocPrefs.nHtml5UseSubdir),
    QX_N("nHtml5Onload", m_DocPrefs.nHtml5Onload),
    QX_N("nPrecision", m_DocPrefs.nPrecision),
    QX_N("bLoadJavascript", m_DocPrefs.bLoadJavascript),
    QX_N("bPreloadHtml5Images", m_DocPrefs.bPreloadHtml5Images),
    QX_N("bCenterDiv", m_DocPrefs.bCenterDiv),
    QX_N("bCanvasAbsolute", m_DocPrefs.bCanvasAbsolute),
    QX_N("bCanvasResponsive", m_DocPrefs.bCanvasResponsive),
};

#undef QX_N
#undef QX_C

// One text of the store and the member it lands in.
struct TextPreference
{
    const char* name;
    CString& (*text)(CZivApp&);
};

#define QX_S(name, member) {name, [](CZivApp& a) -> CString& { return a.member; }}
const TextPreference kTexts[] = {
    QX_S("Last Version", m_strLastVersion),
    QX_S("Clip Art Path", m_strClipArtFolder),
    QX_S("Text Effects Path", m_strTextEffectsFolder),
    QX_S("Button Path", m_strButtonsFolder),
    QX_S("Animated Art Path", m_strAnimatedArtFolder),
    QX_S("Web Interfaces Path", m_strWebInterfacesFolder),
    QX_S("Insert Movie Path", m_strInsertMovieFolder),
    QX_S("ScriptFontName", m_strScriptFontName),
    QX_S("PrevFontName", m_strPrevFontName),
    QX_S("sHtml5Subdir", m_DocPrefs.sHtml5Subdir),
};
#undef QX_S

// The five gallery folders: their preference and the string-table entry of
// the folder's name beside the program.
struct GalleryFolder
{
    CString CZivApp::*member;
    UINT nNameId;
};
const GalleryFolder kGalleries[] = {
    {&CZivApp::m_strClipArtFolder, 2512},     {&CZivApp::m_strTextEffectsFolder, 2484},
    {&CZivApp::m_strButtonsFolder, 2553},     {&CZivApp::m_strAnimatedArtFolder, 2574},
    {&CZivApp::m_strWebInterfacesFolder, 2578},
};

// The eleven window positions with the largest x and y they may take below
// the screen's right and bottom edges.
struct WindowPosition
{
    int CZivApp::*x;
    int CZivApp::*y;
    int nRightMargin;
    int nBottomMargin;
};
const WindowPosition kPositions[] = {
    {&CZivApp::nXPropertyDlg, &CZivApp::nYPropertyDlg, 50, 90},
    {&CZivApp::nXFramesDlg, &CZivApp::nYFramesDlg, 50, 90},
    {&CZivApp::nXScenesDlg, &CZivApp::nYScenesDlg, 50, 90},
    {&CZivApp::nXSymbolsDlg, &CZivApp::nYSymbolsDlg, 50, 90},
    {&CZivApp::nXShapesDlg, &CZivApp::nYShapesDlg, 50, 90},
    {&CZivApp::nXScoreDlg, &CZivApp::nYScoreDlg, 50, 50},
    {&CZivApp::nXExplorerDlg, &CZivApp::nYExplorerDlg, 50, 90},
    {&CZivApp::nXExplorerFindDlg, &CZivApp::nYExplorerFindDlg, 50, 90},
    {&CZivApp::nXFillDlg, &CZivApp::nYFillDlg, 50, 90},
    {&CZivApp::nXNumericDlg, &CZivApp::nYNumericDlg, 50, 90},
    {&CZivApp::nXToolsDlg, &CZivApp::nYToolsDlg, 30, 90},
};

const char* const kKey = QX_PREFERENCES_KEY;

} // namespace

bool CZivApp::IsSkillLevel(int nLevel)
{
    return nLevel == QX_SKILL_WIZARDS || nLevel == QX_SKILL_BASIC || nLevel == QX_SKILL_ADVANCED ||
           nLevel == QX_SKILL_BONES || nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_HTML5_JQUERY;
}

void CZivApp::ReadPreferences(const CRegistry& registry, int cx, int cy)
{
    // Defaults that depend on the system.
    bEnableOpenGL = g_WindowsVersion.IsNT5OrLater() ? 1 : 0;
    nIconSize = cx < 1280 ? 0 : 1;
    nXPropertyDlg = cx - 280;
    nXFramesDlg = cx - 150;
    nXScenesDlg = cx - 250;
    nXShapesDlg = cx - 250;
    nYScoreDlg = cy - 185;
    nXExplorerDlg = cx - 200;
    nXExplorerFindDlg = cx - 300;
    nXNumericDlg = cx - 300;
    nPrevFontCharSet = m_nFontCharSet;
    m_strPrevFontName = m_strUiFontName;

    for (const NumberPreference& pref : kNumbers) {
        const CString name(pref.name);
        if (name == "nTweenUnit" && registry.ValueExists(kKey, "bViewSprites"))
            nTweenUnit = 0;
        if (name == "nIconSize" && registry.ValueExists(kKey, "nIconSize"))
            nIconColumns = 1;
        DWORD value = 0;
        if (registry.ReadDword(kKey, pref.name, value)) {
            if (pref.number)
                pref.number(*this) = static_cast<int>(value);
            else
                pref.colour(*this) = value & 0x00FFFFFF;
        }
        if (name == "bChangeAllInstances" && registry.ValueExists(kKey, "bAnimationMissing"))
            m_bShowAnimationHint = 0;
        if (name == "nIconColumns")
            UpdateToolPaletteWidth();
    }

    // Numbers with a range of their own.
    if (nIconSpacing < 0 || nIconSpacing > 2)
        nIconSpacing = 1;
    if (nIconSize < 0 || nIconSize > 1)
        nIconSize = 0;
    if (nIconColumns < 0 || nIconColumns > 1)
        nIconColumns = 0;
    if (nIconSubmenu < 0 || nIconSubmenu > 1)
        nIconSubmenu = 0;
    // The class search orders: first, last or not at all; a stored pair
    // that the shared class paths dialog would refuse is not taken either.
    if (m_nProjectFolderOrder < kSearchFirst || m_nProjectFolderOrder > kDontSearch ||
        m_nCoreClassesOrder < kSearchFirst || m_nCoreClassesOrder > kDontSearch ||
        (m_nProjectFolderOrder == m_nCoreClassesOrder && m_nProjectFolderOrder != kDontSearch)) {
        m_nProjectFolderOrder = kSearchFirst;
        m_nCoreClassesOrder = kSearchLast;
    }
    UpdateToolPaletteWidth();
    // Any of the six levels stays as chosen; anything else is the basic level.
    if (!IsSkillLevel(nSkillLevel))
        nSkillLevel = QX_SKILL_BASIC;
    m_bScenesIconEffective =
        (nSkillLevel == QX_SKILL_WIZARDS || nSkillLevel == QX_SKILL_BASIC) ? 0 : bScenesIconPref;
    nScriptCharSet &= 0xFF;
    nPrevFontCharSet &= 0xFF;
    // Values the program divides by or sizes with.
    nMovieWidth = std::max(nMovieWidth, 1);
    nMovieHeight = std::max(nMovieHeight, 1);
    nFrameRate = std::clamp(nFrameRate, 1, 255);
    nDefaultTweens = std::max(nDefaultTweens, 0);
    nGridTrans = std::clamp(nGridTrans, 0, 100);
    m_DocPrefs.nLocalUndos = std::clamp(m_DocPrefs.nLocalUndos, 1, 8);
    m_DocPrefs.nGlobalUndos = std::clamp(m_DocPrefs.nGlobalUndos, 1, 4);
    m_FramePrefs.nAutoSaveMinutes = std::max(m_FramePrefs.nAutoSaveMinutes, 0);
    m_FramePrefs.nGridSize = std::max(m_FramePrefs.nGridSize, 0);

    if (bLimitCheckPopups) {
        for (const WindowPosition& pos : kPositions) {
            int& x = this->*pos.x;
            int& y = this->*pos.y;
            x = std::max(std::min(x, cx - pos.nRightMargin), 0);
            y = std::max(std::min(y, cy - pos.nBottomMargin), 0);
        }
    }

    // The outside editors: names and locations, as many pairs as both have.
    struct EditorLists
    {
        const char* names;
        const char* locations;
        bool bAudio;
    };
    for (const EditorLists& lists : {EditorLists{"AudEditors", "AudEditorLocs", true},
                                     EditorLists{"ImgEditors", "ImgEditorLocs", false}}) {
        CStringArray names, locations;
        if (!registry.ReadStringArray(kKey, lists.names, names) ||
            !registry.ReadStringArray(kKey, lists.locations, locations))
            continue;
        const int count = std::min(names.GetSize(), locations.GetSize());
        for (int i = 0; i < count; ++i) {
            if (lists.bAudio)
                m_AudioEditors.Add(new CAudioEditor(names[i], locations[i]));
            else
                m_ImageEditors.Add(new CImageEditor(names[i], locations[i]));
        }
    }
    CStringArray paths;
    if (registry.ReadStringArray(kKey, "SharedClassPaths", paths))
        m_SharedClassPaths.Append(paths);

    for (const TextPreference& pref : kTexts) {
        CString value;
        if (registry.ReadString(kKey, pref.name, value))
            pref.text(*this) = value;
    }
}

bool CZivApp::WritePreferences(CRegistry& registry) const
{
    auto& self = const_cast<CZivApp&>(*this);
    // All values go to the file in one write.
    Settings::Batch batch(HKEY_CURRENT_USER, kKey);
    bool bAll = true;
    for (const NumberPreference& pref : kNumbers) {
        const DWORD value = pref.number ? static_cast<DWORD>(pref.number(self)) : pref.colour(self);
        bAll = registry.WriteDword(kKey, pref.name, value) && bAll;
    }
    if (!m_bShowAnimationHint)
        bAll = registry.WriteDword(kKey, "bAnimationMissing", 1) && bAll;

    // The gallery folders are stored only when the user chose other folders
    // than the program's own, so that a moved program finds its galleries.
    for (const TextPreference& pref : kTexts) {
        CString value = pref.text(self);
        for (const GalleryFolder& gallery : kGalleries) {
            if (&(self.*gallery.member) == &pref.text(self) && value == DefaultGalleryFolder(gallery.nNameId))
                value.Empty();
        }
        if (CString(pref.name) == "Last Version")
            value = m_strCurrentVersion;
        bAll = registry.WriteString(kKey, pref.name, value) && bAll;
    }

    CStringArray audioNames, audioLocations, imageNames, imageLocations;
    for (int i = 0; i < m_AudioEditors.GetSize(); ++i) {
        audioNames.Add(m_AudioEditors[i]->m_strName);
        audioLocations.Add(m_AudioEditors[i]->m_strLocation);
    }
    for (int i = 0; i < m_ImageEditors.GetSize(); ++i) {
        imageNames.Add(m_ImageEditors[i]->m_strName);
        imageLocations.Add(m_ImageEditors[i]->m_strLocation);
    }
    bAll = registry.WriteStringArray(kKey, "AudEditors", audioNames) && bAll;
    bAll = registry.WriteStringArray(kKey, "AudEditorLocs", audioLocations) && bAll;
    bAll = registry.WriteStringArray(kKey, "ImgEditors", imageNames) && bAll;
    bAll = registry.WriteStringArray(kKey, "ImgEditorLocs", imageLocations) && bAll;
    bAll = registry.WriteStringArray(kKey, "SharedClassPaths", m_SharedClassPaths) && bAll;
    return batch.Commit() && bAll;
}

void CZivApp::UpdateToolPaletteWidth()
{
    m_fToolPaletteWidth = nIconSize == 0 ? 130.0f : 160.0f;
    if (nIconSpacing == 0)
        m_fToolPaletteWidth -= 10.0f;
    else if (nIconSpacing == 2)
        m_fToolPaletteWidth += 10.0f;
}

void CZivApp::ApplyDocumentPreferences(CZivDoc* pDoc) const
{
    if (!pDoc)
        return;
    pDoc->m_nLocalUndos = m_DocPrefs.nLocalUndos;
    pDoc->m_nGlobalUndos = m_DocPrefs.nGlobalUndos;
    pDoc->m_bSaveCompressed = m_DocPrefs.bSaveCompressed;
    pDoc->m_bTraceOutput = m_DocPrefs.bTraceOutput;
    pDoc->m_nHtml5UseSubdir = m_DocPrefs.nHtml5UseSubdir;
    pDoc->m_nHtml5Onload = m_DocPrefs.nHtml5Onload;
    pDoc->m_nPrecision = m_DocPrefs.nPrecision;
    pDoc->m_strHtml5Subdir = m_DocPrefs.sHtml5Subdir;
    pDoc->m_bLoadJavascript = m_DocPrefs.bLoadJavascript;
    pDoc->m_bPreloadHtml5Images = m_DocPrefs.bPreloadHtml5Images;
    pDoc->m_bCenterDiv = m_DocPrefs.bCenterDiv;
    pDoc->m_bCanvasAbsolute = m_DocPrefs.bCanvasAbsolute;
    pDoc->m_bCanvasResponsive = m_DocPrefs.bCanvasResponsive;
    if (pDoc->m_bFirstDocument) {
        pDoc->m_nMovieWidth = nMovieWidth;
        pDoc->m_nMovieHeight = nMovieHeight;
        pDoc->m_nFrameRate = nFrameRate;
        pDoc->m_nDefaultTweens = nDefaultTweens;
    }
    pDoc->m_crCanvas = cCanvasColor;
    pDoc->m_crGrid = cGridColor;
    pDoc->m_nGridTransparency = nGridTrans;
}

void CZivApp::CollectDocumentPreferences(const CZivDoc* pDoc)
{
    if (!pDoc)
        return;
    m_DocPrefs.nLocalUndos = pDoc->m_nLocalUndos;
    m_DocPrefs.nGlobalUndos = pDoc->m_nGlobalUndos;
    m_DocPrefs.bSaveCompressed = pDoc->m_bSaveCompressed;
    m_DocPrefs.bTraceOutput = pDoc->m_bTraceOutput;
    m_DocPrefs.nHtml5UseSubdir = pDoc->m_nHtml5UseSubdir;
    m_DocPrefs.nHtml5Onload = pDoc->m_nHtml5Onload;
    m_DocPrefs.nPrecision = pDoc->m_nPrecision;
    m_DocPrefs.sHtml5Subdir = pDoc->m_strHtml5Subdir;
    m_DocPrefs.bLoadJavascript = pDoc->m_bLoadJavascript;
    m_DocPrefs.bPreloadHtml5Images = pDoc->m_bPreloadHtml5Images;
    m_DocPrefs.bCenterDiv = pDoc->m_bCenterDiv;
    m_DocPrefs.bCanvasAbsolute = pDoc->m_bCanvasAbsolute;
    m_DocPrefs.bCanvasResponsive = pDoc->m_bCanvasResponsive;
    cCanvasColor = pDoc->m_crCanvas;
    cGridColor = pDoc->m_crGrid;
    nGridTrans = pDoc->m_nGridTransparency;
}
