// The main window: its state, accessors and look-ups, bitmap recolouring,
// and its creation (menus of the skill level, status bar, bitmaps, hidden
// tool bar, user-interface font, fonts; the tools, overlays and list models
// are made in app/MainFrameCreateTools.cpp).
#include "app/MainFrame.h"

#include "app/DocumentationDlg.h"
#include "app/HelpCommands.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "platform/IdleUpdate.h"
#include "platform/StringTable.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/ListWindowDlgs.h"
#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "text/fonts/FontName.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Keeps the main window's editing state as members and copies it into shared records, which
// PublishCanvasState and PublishGridState fill, so a changed member shows there after the next
// publish. The constructor resets that state and registers the command handlers before any window
// exists; OnCreate later makes the menu, bars, fonts and tools in an order where each step uses
// what earlier ones made. Tools, overlays and list models live in arrays this window owns, are
// looked up by id, and are deleted in the destructor. The reset methods nest: ResetEditState calls
// ForgetProjectEdits, which calls ForgetDrawing.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

constexpr UINT kCmdEditDocumentation = 754;

// The hidden tool bar's buttons (6200 stands twice).
constexpr UINT kToolBarButtons[] = {
    338,   32881, 32979, 32978, 635,   33195, 32775, 32780, 32997, 32779, 287,   32781, 32783, 640,   945,
    946,   641,   136,   33063, 32904, 32786, 4147,  4148,  32811, 32812, 146,   32840, 32878, 32784, 32951,
    33066, 33110, 33085, 33117, 33082, 33081, 33221, 33222, 792,   793,   794,   33224, 795,   33225, 32874,
    32873, 229,   116,   32872, 6200,  57600, 57601, 57603, 632,   32952, 638,   33150, 32907, 33067, 4144,
    4145,  57643, 57644, 4133,  132,   57670, 731,   637,   730,   32981, 33227, 993,   33233, 6084,  33223,
    33306, 33333, 33258, 33256, 33259, 33257, 33253, 32947, 33204, 33208, 6200,  33196, 33243, 33261, 6191,
    33264, 33320, 33325, 33321, 33311, 33323, 33324, 33322, 33328, 6229,
};
// Stops the build when an id is added to or dropped from the table by accident; a deliberate
// change must update the count too.
static_assert(std::size(kToolBarButtons) == 100);

// Linear search that skips null slots and returns the first item with the id, so of two items
// sharing an id the later one is not reachable this way.
template <class T>
T* FindById(const CTypedPtrArray<CObArray, T*>& items, UINT nID)
{
    // Id 0 stands for "none": ResetEditState sets the current tool and overlay to 0, and looking
    // them up then gives null rather than an item.
    if (nID == 0)
        return nullptr;
    for (int i = 0; i < items.GetSize(); ++i)
        if (items[i] && items[i]->GetID() == nID)
            return items[i];
    return nullptr;
}

// Deletes the objects as well as the entries, since the arrays hold plain pointers. The array must
// therefore be the sole owner; null entries do no harm.
template <class T>
void DeleteAll(CTypedPtrArray<CObArray, T*>& items)
{
    for (int i = items.GetSize() - 1; i >= 0; --i)
        delete items[i];
    items.RemoveAll();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

CMainFrame::CMainFrame()
{
    // A new window draws with the start-up settings until the preferences
    // give their defaults.
    QxEditStyle().ResetDrawingSettings();
    // Must come before anything reads the edit state. It also publishes that state, at a time when
    // there may be no view or document yet; the look-ups it uses answer null or 0 then.
    ResetEditState();
    // From here on handlers are only registered, not run. The tools and overlays do not exist
    // until OnCreate calls CreateTools.
    MapCommands();
    MapBarAndPaletteCommands();
    MapPlayCommands();
    MapZoomCommands();
    MapDrawingSettingsCommands();
    MapFillColorCommands();
    MapGridCommands();
    MapDrawCommands();
    MapPointCommands();
    MapKeyFrameCommands();
    MapUndoCommands();
    MapEditOpCommands();
    MapDepthOrderCommands();
    MapNumericCommands();
    MapScaleTranslateCommands();
    MapSelectionDialogCommands();
    MapFontCommands();
    MapBonesCommands();
    MapBoxToolCommands();
    MapJQueryWidgetCommands();
    MapTextOutlineCommands();
    MapMotionPathCommands();
    MapFillOverlayCommands();
    MapTextToolCommands();
    MapKeyMoveCommands();
    MapFrameCommands();
    MapObjectCommands();
    MapClipboardCommands();
    MapTimelineWindowCommands();
    MapFloatingWindowCommands();
    MapMorphSourceCommands();
    MapHideCommands();
    MapRenameCommands();
    MapBarPopupCommands();
    MapTimelineCommands();
    MapSkillLevelCommands();
    MapCloseCommands();
    MapSpacingCommands();
    MapQuickEffectCommands();
    MapEffectSwitchCommands();
    MapFilterCommands();
    MapEffect3dCommands();
    MapMotionScriptCommands();
    MapSymbolSwitchCommands();
    MapSymbolLibraryCommands();
    MapPreferencesCommands();
    MapListItemsCommands();
    MapPropertiesPanelCommands();
    MapPropertyRowCommands();
    MapButtonActionCommands();
    // The documentation of a clip, from the properties panel's row.
    MapCommand(kCmdEditDocumentation, [this] { QxEditDocumentation(*this); });
    MapUpdate(kCmdEditDocumentation, [this](CCmdUI* pCmdUI) { QxUpdateEditDocumentation(*this, pCmdUI); });
    MapVideoImportCommands();
    MapClipImportCommands();
    MapSwfImportCommands();
    MapImageImportCommands();
    MapVectorImportCommands();
    MapComponentCommands();
    MapPlayInBrowserCommands();
    MapFrameActionCommands();
    MapComponentRowCommands();
    for (const QxCommandEntry& entry : QxImportedRowCommands(this))
        MapCommand(entry.nID, entry.run);
    // Guide commands may lack an update handler; an update is mapped just for the entries that
    // bring one, so an empty function is not registered.
    for (const QxCommandEntry& entry : QxGuideCommands(this)) {
        MapCommand(entry.nID, entry.run);
        if (entry.update)
            MapUpdate(entry.nID, entry.update);
    }
    // The first main window made becomes the global one; a further one leaves that record alone,
    // and the destructor clears it only if it still names the window being destroyed.
    if (!QxGetMainFrame())
        QxSetMainFrame(this);
}

CMainFrame::~CMainFrame()
{
    DeleteAll(m_Tools);
    DeleteAll(m_Overlays);
    DeleteAll(m_ListWindows);
    DeleteAll(m_InstalledFonts);
    DeleteAll(m_SortedFonts);
    DeleteAll(m_FixedFonts);
    delete m_pLibraryEditSymbol;
    m_fontUI.DeleteObject();
    m_fontUI2.DeleteObject();
    m_bmpToolBar.DeleteObject();
    // CDialog was given the address of this bitmap in LoadSharedBitmaps, so it must let go of it
    // before the bitmap is deleted.
    CDialog::ForgetHelpPicture(&m_bmpShared3);
    m_bmpShared3.DeleteObject();
    m_bmpShared5.DeleteObject();
    m_bmpShared4.DeleteObject();
    m_bmpShared2.DeleteObject();
    m_bmpShared1.DeleteObject();
    // Comes last, so the global main window stays set while the tools, overlays and list models
    // above are being destroyed.
    if (QxGetMainFrame() == this)
        QxSetMainFrame(nullptr);
}

// Returns the editing state to its start values: no tool, no overlay, zoom 1. It includes the
// project-related reset, so a caller need not call ForgetProjectEdits as well.
void CMainFrame::ResetEditState()
{
    m_nCurrentTool = 0;
    m_nCurrentOverlay = 0;
    m_nPrevOverlay = 0;
    m_bPointMode = 0;
    m_nSubToolBarId = 0;
    m_nObjectClipKind = 0;
    m_nClipboardMark = 0;
    m_nPointHitSize = 3;
    m_nSelectionScope = 0;
    m_nEditMode = 0;
    m_bHidePointSelection = 0;
    m_bHideObjects = 0;
    m_bAllObjectsLocked = 0;
    ForgetProjectEdits();
    m_fZoom = 1.0f;
    m_fSavedZoom = 1.0f;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    m_ptStoredPoint[0] = m_ptStoredPoint[1] = 0.0f;
    m_bPointPositionValid = 0;
    m_fDragInfo[0] = m_fDragInfo[1] = m_fDragInfo[2] = 0.0f;
    // ForgetProjectEdits has already published once, but before the zoom was reset; without this
    // second call the shared state would keep the former zoom.
    PublishCanvasState();
}

// Drops definition edits from both the undo and the redo list. With a null pOf both lists are
// emptied; otherwise just the edits of that document go, and the remaining ones keep their order.
void CMainFrame::ForgetDefinitionEdits(const CZivDoc* pOf)
{
    for (auto* pEdits : {&m_DefinitionUndos, &m_DefinitionRedos}) {
        if (!pOf) {
            pEdits->clear();
            continue;
        }
        pEdits->erase(std::remove_if(pEdits->begin(), pEdits->end(),
                                     [pOf](const QxDefinitionEdit& edit) { return edit.pDoc == pOf; }),
                      pEdits->end());
    }
}

// Drops what refers to the content of the project: the current key frame index, paste count, undo
// and redo records, and the shape being drawn. Settings such as zoom and edit mode stay as they
// are.
void CMainFrame::ForgetProjectEdits()
{
    m_nCurrentKeyFrame = 0;
    m_nPasteCount = 0;
    // The key frames and definitions these undo steps name go with the
    // project; a new project starts with nothing to undo or redo.
    m_nFrameUndoKind = 0;
    m_nFrameEditIndex = 0;
    m_nAddedFrameIndex = 0;
    // Only the pointer is dropped here; the key frame is not deleted.
    m_pAddedFrame = nullptr;
    m_DeletedFrameIndexes.clear();
    m_DeletedFrameScenes.clear();
    ForgetFrameRedo();
    ForgetDefinitionEdits();
    m_bConfirmOtherFrames = 1;
    ForgetDrawing();
}

// Clears the selection flags and the pointers to the shape being drawn, which must not outlast the
// drawing they point into, then publishes the result.
void CMainFrame::ForgetDrawing()
{
    m_bObjectsSelected = 0;
    m_bPointsSelected = 0;
    m_bJointsSelected = 0;
    m_pDrawingShape = nullptr;
    m_pDrawingInserted = nullptr;
    PublishCanvasState();
}

void CMainFrame::ShowProjectFromFirstKeyFrame()
{
    SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
}

// ---------------------------------------------------------------------------
// Accessors and look-ups

CZivView* CMainFrame::GetView() const
{
    return CZivView::GetCanvasView();
}

// When there is a view, its document decides, and the answer is null if that document is not a
// CZivDoc. The global document is used just when no view exists.
CZivDoc* CMainFrame::GetDocument() const
{
    if (CZivView* pView = GetView())
        return dynamic_cast<CZivDoc*>(pView->GetDocument());
    return QxGetDocument();
}

CDrawTool* CMainFrame::FindTool(UINT nID) const
{
    return FindById(m_Tools, nID);
}

COverlay* CMainFrame::FindOverlay(UINT nID) const
{
    return FindById(m_Overlays, nID);
}

CTreeList* CMainFrame::FindListWindow(UINT nID) const
{
    return FindById(m_ListWindows, nID);
}

// Draws nothing when the current overlay is 0 or its id is not in the list.
void CMainFrame::DrawCurrentOverlay(CDibSurface* pSurface) const
{
    if (COverlay* pOverlay = FindOverlay(static_cast<UINT>(m_nCurrentOverlay)))
        pOverlay->DrawHandles(pSurface);
}

void CMainFrame::DrawToolTransient(CDibSurface* pSurface) const
{
    if (const CDrawTool* pTool = FindTool(static_cast<UINT>(m_nCurrentTool)))
        pTool->DrawTransient(pSurface);
}

// Answers 0 without a document, which lets PublishCanvasState run as early as the constructor.
BOOL CMainFrame::IsEditingButtonMovie() const
{
    CZivDoc* pDoc = GetDocument();
    return pDoc && pDoc->IsButtonMovie();
}

// Copies members into the shared window, grid and paint records. The method is const for the
// window but changes global state. Code that changes one of these members has to call it again, or
// readers of the records go on with the former value.
void CMainFrame::PublishCanvasState() const
{
    QxMainWindowState& state = QxMainWindow();
    state.nCurrentKeyFrame = m_nCurrentKeyFrame;
    state.bPointEditMode = m_bPointMode;
    state.bBonesMode = m_bBonesMode;
    state.bPlaying = m_bPlaying;
    state.nOriginX = m_ptMovieOrigin.x;
    state.nOriginY = m_ptMovieOrigin.y;
    state.fZoom = m_fZoom;
    state.bEditingButtonMovie = IsEditingButtonMovie();
    PublishGridState();

    QxCanvasPaintState& paint = QxCanvasPaint();
    paint.bGrid = m_bGrid;
    paint.nGridSpacing = m_nGridSize;
    paint.rcStage = m_rcMovieFrame;
    paint.nStageBorder = m_nMovieBorderWidth;
    paint.crStageFrame = RGB(204, 204, 153);
    paint.bAntiAlias = m_bAntialiased;
    paint.bOutlineOnly = m_bWireFrame;
    paint.nToolId = m_nCurrentTool;
    paint.nSelectionScope = m_nSelectionScope;
    paint.nSelectedPointColor = m_nSelectedPointColor;
    paint.nUnselectedPointColor = m_nUnselectedPointColor;
    paint.crUnselectedPointCustom = m_crUnselectedPointCustom;
    // The sense is inverted here: the member says hide, the record says show.
    paint.bPointDecorations = !m_bHidePointSelection;
    paint.pPoseShape = m_pBonesShape;
    paint.bViewBonesJoints = m_bViewBonesJoints;
    // Onion skinning is the document's setting (Options > Onion Skinning).
    const CZivDoc* pDoc = GetDocument();
    // Without a document onion skinning is off and both frame counts are 0, rather than keeping
    // values from a document that has gone.
    paint.bOnionSkin = pDoc ? pDoc->m_bOnionSkinning : 0;
    paint.nOnionBefore = pDoc ? pDoc->m_nOnionFramesBefore : 0;
    paint.nOnionAfter = pDoc ? pDoc->m_nOnionFramesAfter : 0;
}

// While a movie other than the main one is edited, the grid starts at the movie origin less the
// frame position: origin (400, 300) and position (50, 20) give (350, 280). For the main movie, or
// with no document, it starts at the top left corner of the stage.
CPoint CMainFrame::GetGridOrigin() const
{
    const CZivDoc* pDoc = GetDocument();
    if (pDoc && pDoc->GetCurrentMovie() != pDoc->GetMainMovie())
        return CPoint(m_ptMovieOrigin.x - m_ptFramePosition.x, m_ptMovieOrigin.y - m_ptFramePosition.y);
    return CPoint(m_rcMovieFrame.left, m_rcMovieFrame.top);
}

void CMainFrame::PublishGridState() const
{
    QxPointEditState& edit = QxPointEdit();
    edit.bSnapToGrid = m_bSnapToGrid;
    edit.nGridSize = m_nGridSize;
    edit.ptGridOrigin = GetGridOrigin();
}

void CMainFrame::InvalidateView(BOOL bErase) const
{
    if (CZivView* pView = GetView())
        pView->Invalidate(bErase);
}

void CMainFrame::FocusView() const
{
    if (CZivView* pView = GetView())
        pView->SetFocus();
}

// ---------------------------------------------------------------------------
// Bitmap recolouring

void CMainFrame::ReplaceCornerColor(CBitmap* pBitmap, COLORREF crNew, int nCorner) const
{
    if (!pBitmap || !pBitmap->IsLoaded())
        return;
    const int w = pBitmap->GetWidth();
    const int h = pBitmap->GetHeight();
    COLORREF crRef = RGB(0, 0, 0);
    switch (nCorner) {
    case 0: crRef = pBitmap->GetPixel(0, 0); break;
    case 1: crRef = pBitmap->GetPixel(w - 1, 0); break;
    case 2: crRef = pBitmap->GetPixel(w - 1, h - 1); break;
    case 3: crRef = pBitmap->GetPixel(0, h - 1); break;
    default: break;
    }
    // The reference colour was read before the loop, so overwriting the corner pixel itself does
    // not disturb the comparison.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (pBitmap->GetPixel(x, y) == crRef)
                pBitmap->SetPixel(x, y, crNew);
}

// Gives the button face colour to paint into bitmaps at a screen depth, or -1 for a depth it does
// not handle. The wide signed return type keeps -1 apart from real colours.
LONGLONG CMainFrame::ButtonFaceForDepth(COLORREF crFace, int nBitsPerPixel)
{
    if (nBitsPerPixel >= 24 || nBitsPerPixel == 8)
        return crFace;
    if (nBitsPerPixel != 16)
        return -1;
    if (crFace == 0xD0CCD0)
        return 0xCFCBCF;
    if (crFace == 0xC0C0C0)
        return 0xBFBFBF;
    // At 16 bits each channel goes down by one and stops at 0, so RGB(240, 240, 0) becomes
    // RGB(239, 239, 0); without the stop a zero channel would wrap to 255.
    auto lower = [](int c) { return std::max(0, c - 1); };
    return RGB(lower(GetRValue(crFace)), lower(GetGValue(crFace)), lower(GetBValue(crFace)));
}

void CMainFrame::SetBitmapBackgroundToButtonFace(CBitmap* pBitmap, int nCorner) const
{
    const LONGLONG cr = ButtonFaceForDepth(GetSysColor(COLOR_BTNFACE), QxScreenBitsPerPixel());
    // At a depth without a known face colour the result is -1 and the bitmap keeps its own
    // background.
    if (cr >= 0)
        ReplaceCornerColor(pBitmap, static_cast<COLORREF>(cr), nCorner);
}

void CMainFrame::SetBitmapBackgroundToWhite(CBitmap* pBitmap, int nCorner) const
{
    ReplaceCornerColor(pBitmap, RGB(255, 255, 255), nCorner);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base class runs first because the style assigned below replaces the whole value,
    // including whatever the base class put there.
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Overlapped with caption, system menu, sizing border and both boxes,
    // created maximized, the document title in the caption.
    cs.style = static_cast<LONG>(0x01CF8000);
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The menus are drawn by the platform's own menu look: nothing to switch on.
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// Picks a font height from the screen width W: 800 gives -14, 1920 gives -17. Heights are
// negative, so the smaller number is the larger font.
LONG CMainFrame::ComputeUIFontHeight(int W, LONG nMenuFontHeight)
{
    const bool bMedium = W > 650 && W >= 651 && W <= 1049;
    const bool bLarge = W > 650 && W >= 1261;
    LONG h = bLarge ? -17 : (bMedium ? -14 : -13);
    // Never larger than the menu font.
    if (h < nMenuFontHeight && nMenuFontHeight < 0)
        h = nMenuFontHeight;
    return h;
}

// Works out a width from the saved window place: left 100 and right 1132 give 1024. It is 0 when
// nothing was saved (nSaved is -1) or when nShow is not 1.
int CMainFrame::SavedWindowWidth(int nSaved, int nShow, int nLeft, int nRight)
{
    return nSaved != -1 && nShow == 1 ? nRight - nLeft - 8 : 0;
}

// A failure is reported to the user but does not stop the creation of the window.
void CMainFrame::LoadSkillMenu()
{
    if (!SetMenu(LoadLevelMenu(QxApp().nSkillLevel)))
        AfxMessageBox("Could not set menu.", MB_OK);
}

void CMainFrame::LoadSharedBitmaps()
{
    struct Entry
    {
        CBitmap* pBitmap;
        UINT nID;
    };
    const Entry entries[] = {{&m_bmpShared1, 4542}, {&m_bmpShared3, 4356}, {&m_bmpShared5, 4882},
                             {&m_bmpShared4, 4357}, {&m_bmpShared2, 4414}, {&m_bmpToolBar, 4532}};
    // Each bitmap is recoloured right after loading, taking its top left pixel as background. One
    // that fails to load is skipped by the recolouring.
    for (const Entry& e : entries) {
        e.pBitmap->LoadBitmap(e.nID);
        SetBitmapBackgroundToButtonFace(e.pBitmap, 0);
    }
    // The dialogs' help buttons show the strip's question mark.
    CDialog::SetHelpPicture(&m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth, &m_bmpShared4);
}

// Makes two fonts from one description, the system menu font with an adjusted height. Failing to
// make m_fontUI2 ends window creation; failing to make m_fontUI just leaves the status bar with
// the font it had.
BOOL CMainFrame::CreateUIFonts()
{
    LOGFONT lf{};
    if (!QxGetMenuFont(lf)) {
        // Cleared again in case the failed call wrote part of the structure. The fallback height
        // is also a limit below: on a screen 1920 wide the chosen -17 is cut back to -14.
        lf = LOGFONT{};
        std::strcpy(lf.lfFaceName, "Tahoma");
        lf.lfHeight = -14;
        lf.lfWeight = 500;
        lf.lfCharSet = ANSI_CHARSET;
    }
    lf.lfHeight = ComputeUIFontHeight(GetSystemMetrics(SM_CXFULLSCREEN), lf.lfHeight);
    if (!m_fontUI2.CreateFontIndirect(&lf))
        return FALSE;
    if (m_fontUI.CreateFontIndirect(&lf))
        m_wndStatusBar.SetFont(&m_fontUI, TRUE);
    return TRUE;
}

// Returning -1 makes the creation of the window fail. The order matters: the status bar must exist
// before CreateUIFonts sets its font, and the shared bitmaps must be loaded and recoloured before
// the tool bar is given its picture.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadSkillMenu();
    // The bars wear the tint of the main movie.
    SetFrameTint(0);

    // Status bar: one stretching pane.
    if (!m_wndStatusBar.Create(this, 0x50008200, 59393))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.SetIndicators(indicators, 1))
        return -1;

    LoadSharedBitmaps();

    // The framework tool bar: made with every button, then hidden.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50002834, CRect(3, 3, 3, 3), 796))
        return -1;
    m_wndToolBar.SetBitmap(&m_bmpToolBar);
    m_wndToolBar.SetButtons(kToolBarButtons, static_cast<int>(std::size(kToolBarButtons)));

    if (!CreateUIFonts())
        return -1;

    EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowControlBar(&m_wndToolBar, FALSE, TRUE);
    m_pBonesTools = nullptr;
    const CZivApp* pApp = QxGetZivApp();
    // Without an application object the status bar is shown.
    ShowControlBar(&m_wndStatusBar, pApp ? pApp->bStatusBarOn : TRUE, FALSE);

    // The first docking bars of the skill level.
    if (QxApp().nSkillLevel == QX_SKILL_WIZARDS) {
        ShowDockingBar(BarIds::kNavBarX, TRUE, 1);
        ShowDockingBar(BarIds::kListsBarW, TRUE, 1);
        CString wizard;
        // The label falls back to English text when the string is absent or empty.
        if (!AfxLoadString(2891, wizard) || wizard.IsEmpty())
            wizard = "Wizard";
        if (m_pNavBarX)
            m_pNavBarX->SetLabel(wizard);
    } else {
        if (CWinApp* pWinApp = AfxGetApp()) {
            // The default of -1 for "saved" and "show" marks a first start with no stored place;
            // SavedWindowWidth then gives 0.
            const int nSaved = static_cast<int>(pWinApp->GetProfileInt("MainWinPos", "saved", -1));
            const int nShow = static_cast<int>(pWinApp->GetProfileInt("MainWinPos", "show", -1));
            const int nLeft = static_cast<int>(pWinApp->GetProfileInt("MainWinPos", "left", 0));
            const int nRight = static_cast<int>(pWinApp->GetProfileInt("MainWinPos", "right", 0));
            m_nSavedWindowWidth = SavedWindowWidth(nSaved, nShow, nLeft, nRight);
        }
        ShowDockingBar(QxApp().nSkillLevel == QX_SKILL_JQUERY_MOBILE ? BarIds::kPagesBar : BarIds::kNavBar, TRUE, 1);
        ShowDockingBar(BarIds::kListsBarA, TRUE, 1);
        ShowToolRows(TRUE);
    }

    CreateTools();

    CString codePage;
    // Takes at most the first six characters as a number; 0 means that no code page was found or
    // that the text does not start with a number.
    m_nAnsiCodePage = QxGetKeyboardAnsiCodePage(codePage) ? std::atoi(codePage.Left(6)) : 0;

    BuildFontLists();
    BuildSortedFontList();
    // The publish in the constructor ran before the window and its tools were made, so the shared
    // records are filled anew.
    PublishCanvasState();
    // The palettes and floating windows follow the state at idle time.
    QxEnableIdleUpdates(this);
    return 0;
}
