// CMainFrame: the main window of the program and the home of the editing
// state that is not part of the document: the current canvas tool and
// transform overlay, the selection scope and edit mode, the index of the key
// frame shown on the canvas, the zoom and canvas geometry, the values new
// shapes take, the play state, and the floating windows and bars. It owns
// every canvas tool, transform overlay and list model, each found again by
// the command id of its menu entry or palette button.
//
// How the application creates it: the application registers one
// single-document template (platform/DocTemplate.h) for resource 128 with
// the run-time classes of CZivDoc, CMainFrame and CZivView:
//
//     auto* pTemplate = new CSingleDocTemplate(128, RUNTIME_CLASS(CZivDoc),
//                                              RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZivView));
//     pTemplate->OpenDocumentFile(pathOrNull);   // project named on the command line, or a new one
//
// The template makes the document, then the frame with LoadFrame (the frame's
// OnCreate builds menus, status bar, fonts, bitmaps, tools, overlays, list
// models and font lists; its client area is the canvas view), runs the
// document's new or open step and the view's first update, and shows the
// window. Read the skill level (QxApp().nSkillLevel) before the template
// runs: creation loads the menu of that level. The frame and the view are
// then reached through QxGetMainFrame() and CMainFrame::GetView().
#pragma once

#include "model/EditStyle.h"
#include "platform/Collections.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"
#include "text/fonts/InstalledFonts.h"

#include <functional>
#include <vector>

class CAction;
class CDibSurface;
class CDrawTool;
class COverlay;
class CTreeList;
class CFontName;
class CZivDoc;
class CZivView;
class CShapeParent;
class CZivMovieHolder;
class CZivMovie;
class ShapeByFrame;
class CKeyFrame;
class CTopToolBar;
class CNavBar;
class CNavBarX;
class CPagesBar;
class CListsBarA;
class CListsBarW;
class CSpriteBar;
class CSymbolBar;
class CBonesBar;
class CSingleStepBar;
class CToolRowBar;
class CToolsDlgBase;
class CSubMenuBar;
class CSwfImportProgressDlg;

// Command ids the main window itself uses.
namespace MainFrameIds {
constexpr UINT kSelectObjects = 32882, kSelectObjectsAll = 32894, kSelectObjectsToFirst = 32916,
               kSelectObjectsToLast = 32917;
constexpr UINT kSelectPoints = 32881, kSelectPointsAll = 32895, kSelectPointsToFirst = 32915,
               kSelectPointsToLast = 32914;
constexpr UINT kSelectJoints = 625, kSelectJointsAll = 626, kSelectJointsToFirst = 627, kSelectJointsToLast = 628;
constexpr UINT kScopeThisFrame = 554, kScopeAllFrames = 557, kScopeToFirst = 558, kScopeToLast = 559;
constexpr UINT kSelectShapePoint = 677, kSelectBonesPoint = 678, kResetScope = 512;
constexpr UINT kScaleOverlay = 4147, kRotateOverlay = 4148, kSlantOverlay = 146, kSquishOverlay = 32840,
               kPerspectiveOverlay = 32878;
constexpr UINT kZoomRectTool = 32949;
constexpr UINT kZoomChoice = 4170, kNoPan = 32839, kNoZoom = 110, kWireFrame = 32939;
constexpr UINT kFirstKeyFrame = 111, kLastKeyFrame = 112;
constexpr UINT kHelpTopics = 57670;
constexpr UINT kPlayOnce = 32877, kPlayLoop = 32858, kSingleStep = 32871, kStopPlay = 229, kEscStop = 247,
               kFastestSpeed = 32879;
constexpr UINT kListOfObjects = 4144, kListOfKeyFrames = 4145, kListOfScenes = 33208, kMovieOverview = 33150,
               kListOfPages = 33317;
} // namespace MainFrameIds

class CMainFrame : public CFrameWnd, public CInstalledFonts
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // --- accessors
    CZivDoc* GetDocument() const;
    CZivView* GetView() const;
    CDrawTool* FindTool(UINT nID) const;
    COverlay* FindOverlay(UINT nID) const;
    CTreeList* FindListWindow(UINT nID) const;
    void DrawCurrentOverlay(CDibSurface* pSurface) const;
    // The current tool's transient outline (rubber band, outline in progress).
    void DrawToolTransient(CDibSurface* pSurface) const;
    void ResetEditState();
    // When another project replaces the one shown (File > New, File > Open):
    // what the window kept of the project that goes (its current key frame,
    // the shapes being drawn, the undo steps of the key-frame list and of the
    // definitions) is let go, before the new project is read or made.
    void ForgetProjectEdits();
    // The shapes of the project shown go for a while, the project stays
    // (an open lets go of what the file it writes aside holds): the window
    // forgets the shape being drawn and its marks of the selection, and
    // keeps its undo steps and its place.
    void ForgetDrawing();
    // The undo and redo steps of the definitions made in the document (some
    // hold key frames of its movies) go, or all of them without one; the
    // document asks before its content goes.
    void ForgetDefinitionEdits(const CZivDoc* pOf = nullptr);
    // Then the new project shows from its first key frame: the navigation
    // bar's caption, time, tween length, range and arrows, the selection
    // state and the lists follow it.
    void ShowProjectFromFirstKeyFrame();
    void OnFillDialogChanged() {}
    // Whether the timeline being edited is a button's states.
    BOOL IsEditingButtonMovie() const;

    // --- bitmaps: recolour the background taken from a corner (0 top-left,
    // 1 top-right, 2 bottom-right, 3 bottom-left; any other value: black)
    void ReplaceCornerColor(CBitmap* pBitmap, COLORREF crNew, int nCorner) const;
    void SetBitmapBackgroundToButtonFace(CBitmap* pBitmap, int nCorner) const;
    void SetBitmapBackgroundToWhite(CBitmap* pBitmap, int nCorner) const;
    // The button-face colour as a display of the given depth shows it; -1
    // when such a display leaves bitmaps unchanged.
    static LONGLONG ButtonFaceForDepth(COLORREF crFace, int nBitsPerPixel);

    // --- help: opens the help file with the desktop's program; a failure
    // is reported by its reason. The file is the program's help file.
    void WinHelp(DWORD_PTR dwData, UINT nCmd);
    CString GetHelpFilePath() const;
    // The message for a result of the opening; empty for success.
    static CString HelpFailureText(int nResult, const CString& path);

    // --- window creation
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The height of the user-interface font for a screen client width and
    // the system menu font's height.
    static LONG ComputeUIFontHeight(int nScreenClientWidth, LONG nMenuFontHeight);
    // The saved window width from the "MainWinPos" values (0 unless a
    // normal window was saved).
    static int SavedWindowWidth(int nSaved, int nShow, int nLeft, int nRight);

    // --- installed fonts
    BOOL BuildFontLists();
    void BuildSortedFontList();
    int GetFontCount() const override { return m_InstalledFonts.GetSize(); }
    int GetSortedFontCount() const { return m_SortedFonts.GetSize(); }
    int GetFixedFontCount() const { return m_FixedFonts.GetSize(); }
    CFontName* GetFontName(int index) const override;
    CFontName* GetSortedFontName(int index) const;
    CFontName* GetFixedFontName(int index) const;
    void GetScriptNameForCodePage(const CString& face, CString& out) const override;
    void GetScriptNameForCharset(const CString& face, int charSet, CString& out) const override;
    // One enumerated face into the installed (or fixed-pitch) list.
    void AddEnumeratedFont(const LOGFONT& lf, DWORD nFontType, BOOL bFixedList);
    // Takes the faces named by the lines of the file out of the lists.
    void ApplyFontExclusions(const CString& path);
    CString GetFontExclusionPath() const;

    // --- current tool, overlay and edit mode
    void EndCurrentMode(BOOL bEndOverlay, BOOL bEndPoints);
    void SelectDefaultTool();
    BOOL HasObjectsInFrame() const;
    void ResetObjectScope();
    void ResetPointScope();
    // The select tool of an edit mode (0 objects, 1 points, 2 joints) and scope.
    static UINT SelectToolFor(int nEditMode, int nScope);

    // --- editing state the edit operations read and write
    // Selection scope: 0 This Frame, 1 All Frames, 2 this frame to the
    // first, 3 this frame to the last. Edit mode: 0 objects, 1 points, 2 joints.
    int GetSelectionScope() const { return m_nSelectionScope; }
    int GetEditMode() const { return m_nEditMode; }
    int GetCurrentKeyFrameIndex() const { return m_nCurrentKeyFrame; }
    // The current key frame of the movie being edited; null without a
    // document or when the index names no key frame.
    CKeyFrame* CurrentKeyFrame() const;
    // While set, the next change that reaches other key frames asks first.
    BOOL IsAskOnceSet() const { return m_bConfirmOtherFrames; }
    void SetAskOnce(BOOL bSet) { m_bConfirmOtherFrames = bSet; }
    // Set once a drag or a run of arrow-key nudges has recorded its undo version.
    BOOL IsDragSnapshotTaken() const { return m_bTransformStarted; }
    void SetDragSnapshotTaken(BOOL bSet) { m_bTransformStarted = bSet; }
    // While set, an edit may change the shared drawing of a symbol.
    BOOL IsSymbolChangeAllowed() const { return m_bChangeAllInstances; }
    void SetSymbolChangeAllowed(BOOL bSet) { m_bChangeAllInstances = bSet; }
    // The canvas origin of the stage and the zoom that convert canvas
    // coordinates to model units: (canvas - origin) / zoom.
    CPoint GetCanvasOrigin() const { return m_ptMovieOrigin; }
    float GetZoom() const { return m_fZoom; }

    // --- the drawing-tool, point-tool, pan and zoom-tool commands
    // (app/MainFrameDrawCommands.cpp)
    void MapDrawCommands();
    // Remembers the current tool, overlay and cursor as the previous ones,
    // and brings them back (the one-shot pan and zoom-rectangle tools).
    void RememberCurrentTool();
    void RestorePreviousTool();
    // The zoom a change may reach at most: beyond it canvas coordinates of
    // the movie would no longer fit the integers the canvas works in.
    static constexpr float kMaxZoom = 100.0f;
    static float ClampZoom(float fZoom);
    // Puts the movie point (mx, my) at the centre of the view at the current zoom.
    void CenterOnMoviePoint(int mx, int my);
    // After a zoom change: scroll origin, zoomed size, stage rectangle and a
    // full repaint; bSaveFramePosition also keeps the stage's place.
    void ApplyZoom(BOOL bSaveFramePosition);
    // Hands the current overlay the box of the selection; without one, no
    // tool and no overlay stay current.
    void UpdateOverlayBounds();

    // --- Points > Append to Line (app/MainFramePointCommands.cpp)
    void MapPointCommands();
    void OnAppendToLine();
    void OnUpdateAppendToLine(CCmdUI* pCmdUI);
    // --- Edit > Undo and Redo and the history windows (app/MainFrameUndo.cpp)
    void MapUndoCommands();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUndoHistory();
    void OnRedoHistory();
    void OnUpdateUndoHistory(CCmdUI* pCmdUI);
    void OnUpdateRedoHistory(CCmdUI* pCmdUI);
    // Records an edit of object definitions that no key frame's history
    // holds, by what takes it back and what does it again; a new one drops
    // the edits undone before it from Redo.
    void AddDefinitionEdit(std::function<void()> undo, std::function<void()> redo);
    // Whether Edit > Redo does the last undone definition edit again: no
    // step of the key frame it was undone in has been undone or made since.
    BOOL CanRedoDefinitionEdit() const;
    // Takes back the last edit of the key-frame list; 1 when there was one.
    BOOL UndoFrameEdit();
    // Deletes the key frames kept for a frame-level undo.
    void FreeCopiedKeyFrames();
    void AddToNavRange(int delta);
    // The current key frame index, or the last one's when it is past the end.
    int ClampedKeyFrameIndex() const;
    // Closes an open Undo or Redo History window; a closing window says it goes.
    void CloseHistoryWindows();
    void ForgetHistoryWindow(CWnd* pWindow);
    // The screen position of the top-left corner of the first shown bar
    // button that carries the command; FALSE when no shown bar has one.
    BOOL GetCommandButtonPos(UINT nID, CPoint& pt) const;
    // --- adding, deleting and reversing key frames and pages
    // (app/MainFrameFrames.cpp); previous and next frame, the frame duration
    // and the timeline's rebuild marks (app/MainFrameNav.cpp)
    void MapFrameCommands();
    void OnDeleteFrame();
    void OnDeletePage();
    BOOL CanDeleteFrame() const;
    BOOL CanDeletePage() const;
    // Adds a key frame after the current one or at the end of its scene,
    // a copy of the current one or blank.
    void AddFrame(BOOL bCopy, BOOL bToEnd);
    BOOL CanAddBlankFrame() const;
    BOOL CanAddBlankFrameToEnd() const { return CanAddBlankFrame(); }
    BOOL CanAddCopyOfFrame() const { return CanAddBlankFrame(); }
    BOOL CanAddCopyOfFrameToEnd() const { return CanAddBlankFrame(); }
    void OnCopyToNextFrame();
    void OnDefaultTweens();
    void OnReverseFrames();
    BOOL CanReverseFrames() const;
    BOOL SelectionHasGroupedFrames() const;
    // The overlay current before a frame is copied comes back on the new
    // frame: remembered first, re-posted after.
    void RememberActiveOverlay();
    void PostPendingCommand();
    // Puts back (Undo) or takes out again (Redo) the key frames of the last
    // Delete Frame; FALSE when there is nothing to redo.
    BOOL RedoFrameDelete();
    BOOL CanRedoFrameDelete() const;
    void ForgetFrameRedo()
    {
        m_FrameRedo.clear();
        m_FrameRedoList.clear();
    }
    // After the key-frame list changed: with bRelabel the frames' labels and
    // the navigation caption, then the List of Key Frames and the overview.
    void RefreshKeyFrameViews(BOOL bRelabel);
    void OnPrevFrame();
    void OnNextFrame();
    BOOL CanGoToPrevFrame() const;
    BOOL CanGoToNextFrame() const;
    void OnFrameDuration();
    // Gives the key frames the duration (tween count and unit) as one edit
    // that Undo takes back and Redo makes again; the navigation bar shows
    // the current key frame's and the document is modified.
    void SetKeyFrameDurations(const std::vector<CKeyFrame*>& frames, int nTweens, BOOL bInSeconds);
    void OnImportSoundNote();
    // The timeline window rebuilds its frame columns, object rows or effect
    // rows at its next refresh when marked; nothing while it is closed.
    void MarkTimelineFramesDirty();
    void MarkTimelineRowsDirty();
    void MarkTimelineEffectsDirty();
    BOOL m_bTimelineFramesDirty = 0, m_bTimelineRowsDirty = 0, m_bTimelineEffectsDirty = 0;
    // Where each key frame of the last Delete Frame stood, in the order the
    // copied-frames buffer holds them; Undo puts them back there.
    std::vector<int> m_DeletedFrameIndexes, m_DeletedFrameScenes;
    // The key frames an Undo of Delete Frame put back (owned by the movie),
    // and the movie's whole key-frame list right after: Redo deletes them
    // again only while the list is still the same.
    std::vector<CKeyFrame*> m_FrameRedo, m_FrameRedoList;
    CKeyFrame* m_pAddedFrame = nullptr; // the key frame of the last adding command
    // --- the menu commands that run an edit of the selection
    // (app/MainFrameEditOps.cpp)
    void MapEditOpCommands();
    // The depth order commands and the numeric transform window
    // (app/MainFrameTransformDlgs.cpp).
    void MapDepthOrderCommands();
    // Carries the numeric transform's pending change to the other key
    // frames and closes its window; nothing when it is not open.
    void CloseNumericTransform();
    void MapNumericCommands();
    // Transforms > Scale/Translate Movie... and its selected-frames and
    // selected-objects forms: scale by a percentage and move by whole
    // pixels across the key frames of the movie being edited.
    void MapScaleTranslateCommands();
    void ScaleTranslateMovie(BOOL bAllFrames, BOOL bAllObjects, const CString& caption);
    // Selection and point dialogs (app/MainFrameSelectionDialogs.cpp):
    // Points > Get Position... and Set Position..., the group-select dialog.
    void MapSelectionDialogCommands();
    void OnGetPointPosition();
    void OnSetPointPosition();
    CKeyFrame* CurrentKeyFrameForPoints() const;
    // Shows "Select Which Shape " for the one selected group of the current
    // key frame; nothing otherwise.
    void OpenGroupSelect();
    // The modeless fill dialog: destroys it and clears its open flag;
    // nothing when none is open. Command 497 calls it.
    void CloseFillDialog();
    // The text-field commands of the fonts (app/MainFrameFonts.cpp): 955 opens
    // the embedding dialog for the selected text fields.
    void MapFontCommands();
    void OnEmbedFonts();
    // --- text fields, divs and the movie-frame drag (app/MainFrameBoxTools.cpp):
    // Add Dynamic Text, Div Element with Custom Html and Reposition Movie
    // Frame make their canvas tool current. Break Apart Text
    // (app/MainFrameTextOutlines.cpp) turns the selected texts into
    // characters or into one drawn shape each.
    void MapBoxToolCommands();
    // --- Objects > Add jQuery Mobile Widget (app/MainFrameJQueryWidgets.cpp).
    void MapJQueryWidgetCommands();
    // Command 6220, the text row of a widget's properties: the text of the
    // topmost selected widget in its text dialog.
    void EditJQueryWidgetText();
    // Command 6225, the content row of a widget group's properties: the
    // Content dialog of the topmost selected group.
    void OpenJQueryGroupContent();
    void MapTextOutlineCommands();
    // Morph hint and motion path rows of the properties panel
    // (app/MainFrameMotionPath.cpp): 931 the morphing hints, 6138 the motion path.
    void MapMotionPathCommands();
    void OnMorphingHints();
    void OnMotionPath();
    // --- the fill overlays: Rotate/Shift Gradient Fill, Scale Gradient
    // Fill and the image-fill transforms (app/MainFrameFillOverlays.cpp)
    void MapFillOverlayCommands();
    void StartFillOverlay(UINT nID);
    void OnUpdateFillOverlay(UINT nID, CCmdUI* pCmdUI);
    // The text tool commands outside the canvas (app/MainFrameTextTools.cpp):
    // 952 adds a text in the middle of the stage, 32905 edits the selected
    // text, 663 the font of the selected text fields.
    void MapTextToolCommands();
    void OnAddTextNoClick();
    void OnEditText();
    void OnUpdateEditText(CCmdUI* pCmdUI);
    void OnTextFieldFont();
    // --- Morph Source, Hide/Show Objects and Invert Selection
    // (app/MainFrameMorphSource.cpp, app/MainFrameHide.cpp)
    void MapMorphSourceCommands();
    void OnMorphSource();
    void MapHideCommands();
    void OnHideObjects();
    void OnInvertSelection();
    // --- Rename of an object from the canvas pop-up menus, and the actions
    // that follow a renamed instance (app/MainFrameRename.cpp)
    void MapRenameCommands();
    void OnRenameObject();
    // Every action of the current movie (frame actions and those of every
    // definition) whose target is the old instance name gets the new one.
    void RetargetActions(const CString& oldName, const CString& newName);
    // Every action of the current movie's definitions and key frames.
    void ForEachCurrentMovieAction(const std::function<void(CAction*)>& visit);
    // An instance renamed (from an explorer tree): everything of the current
    // movie that addressed the old name addresses the new one.
    void RenameInstance(const CString& oldName, const CString& newName);
    // Hint windows are offered unless the author asked for no suggestions.
    static BOOL OffersHints();
    // --- closing the window and the values kept for the next start
    // (app/MainFrameClose.cpp): the close stops a play, asks to save,
    // writes the option values, deletes the temporary files, closes the
    // floating windows and palettes and arms the close timer.
    void MapCloseCommands();
    void OnClose() override;
    void OnAppExit();
    // Hands the option values to the application and writes them to the
    // settings store.
    void WriteClosingSettings();
    // Deletes the program's temporary files; missing ones are skipped.
    void DeleteTemporaryFiles();
    // Help > Simple Task Assistant, Objects > Space Evenly and the
    // movie-version check (app/MainFrameSpacing.cpp).
    void MapSpacingCommands();
    void OnSimpleTaskAssistant();
    // The quick commands that add, modify and remove the simple effects,
    // the motion script and the drop shadow of the selected objects
    // (app/MainFrameQuickEffects.cpp).
    void MapQuickEffectCommands();
    // Effects > Fade/Size... and Effects > Spin/Rotate...
    // (app/MainFrameEffectSwitches.cpp).
    void MapEffectSwitchCommands();
    void MapMotionScriptCommands();
    void OnEffectsMotionScript();
    void OnEffectSwitchCommand(UINT nID);
    // The effects button of the tool palettes shows the effects command's
    // picture (cell of the palettes' strips) and repeats it when clicked.
    void ShowEffectsCommandOnPalettes(UINT nID, int nCell);
    // The object the Effects commands act on: the first one of the key
    // frame, in its order, that is selected; none without one.
    static ShapeByFrame* FirstSelectedIn(CKeyFrame* pFrame);
    // After an effects dialog, OK or Cancel alike: the timeline rows, the
    // properties panel and the canvas brought up to date, and the select
    // tool made current once the command has returned.
    void RefreshAfterEffectsDialog();
    // The one selected object of the current key frame an Effects command
    // acts on; none, after saying why, without a selection or with several.
    ShapeByFrame* SingleEffectsTarget();
    // Effects > Flash 8 Filters... (app/MainFrameFilterCommands.cpp).
    void MapFilterCommands();
    void OnEffectsFlash8Filters();
    // Effects > 3D... (app/MainFrameEffect3dCommand.cpp).
    void MapEffect3dCommands();
    void OnEffects3d();
    // True when the movie is, or has just been made, an ActionScript 3
    // movie; false when the user declined the change.
    BOOL EnsureAS3Movie();
    // The same move asked by the components' version row, with the
    // document's own question of what the change means for the movie.
    BOOL EnsureAS3MovieForComponents();
    // Both: the movie to version 9 when the question agrees, its objects'
    // ActionScript 1/2 actions removed after a copy of the project is kept.
    BOOL MoveToAS3(const std::function<BOOL()>& confirm);
    // Esc while drawing point by point: the shape is finished as a double
    // click on its last point finishes it (app/MainFramePlay.cpp).
    void FinishPointDrawing();
    // The switches of the properties panel's rows: symbol, button states
    // and bones (app/MainFrameSymbolSwitches.cpp).
    void MapSymbolSwitchCommands();
    void OnButtonStates(UINT nID);
    void OnBonesSwitch(UINT nID);
    void OnConvertToSymbol();
    void OnConvertFromSymbol();

    // --- current key frame
    void SetCurrentKeyFrame(int frame, BOOL bVisibleNumber, BOOL bRefreshKeyFrameList, BOOL bCarrySelection,
                            BOOL bRefreshObjectsAndTimeline, BOOL bRefreshOverviewSelection,
                            BOOL bNoPanelRefreshAfterPaint);
    // First and Last Key Frame of the navigation bar: the first or last
    // shown key frame of the movie (of the current scene when there are several).
    void MapKeyFrameCommands();
    void OnFirstKeyFrame();
    void OnLastKeyFrame();
    void OnUpdateFirstKeyFrame(CCmdUI* pCmdUI);
    void OnUpdateLastKeyFrame(CCmdUI* pCmdUI);
    void UpdateMovieFrameRect(CPoint origin, float zoom);
    void DrawMovieFrameBorder(const CRect& visible, CDibSurface* pSurface, int dx) const;
    void RefreshObjectList(BOOL bAlsoTimeline);
    void RefreshMovieOverview(BOOL bUnused);
    void RefreshOverviewSelection();
    void RefreshListWindows(BOOL bUnused);
    void RefreshListSelections(BOOL bAlsoOverview);
    void RefreshKeyFrameListSelection();
    void RefreshSceneList(BOOL bFull);
    void RefreshSceneListSelection();
    void RefreshPageList(BOOL bFull);
    void RefreshPageListSelection();
    BOOL IsKeyFrameListOpen() const { return m_bFramesDlgOpen; }

    // --- canvas geometry shared with the canvas view
    void GetDefaultMovieOrigin(int& x, int& y) const;
    void CenterMovieFrame();
    BOOL IsMovieFrameCentered() const { return m_ptPanPosition == m_ptFramePosition; }
    void UpdateScrollOrigin();
    // Repaints the canvas at once after a scroll.
    void RefreshAfterScroll(CZivView* pView);
    // The background of a paint: the canvas colour around the stage, the
    // stage (grown by its zoomed border, at least a pixel) in the stage colour.
    void DrawClippedToMovieFrame(const CRect& rcClient, CDibSurface* pSurface, CZivDoc* pDoc, COLORREF crStage,
                                 COLORREF crCanvas) const;
    // Ends a play on the canvas: the play loop stops when it finds the
    // play flag cleared.
    void StopPlaying();

    // --- canvas playback (app/MainFramePlay.cpp): Play Once, Play in
    // Internal Player (a loop), Single Step and the commands that end them
    void MapPlayCommands();
    // --- the zoom list's choice and the ways back home (app/MainFrameZoom.cpp)
    void MapZoomCommands();
    void OnZoomChoice();
    void OnNoPan();
    void OnUpdateNoPan(CCmdUI* pCmdUI);
    void OnNoZoom();
    void OnUpdateNoZoom(CCmdUI* pCmdUI);
    // Options > Wire Frame Rendering: the canvas paints outlines only.
    void OnWireFrame();
    void OnUpdateWireFrame(CCmdUI* pCmdUI);
    // --- drawing settings, grid and snap (app/MainFrameDrawingSettings.cpp,
    // app/MainFrameGrid.cpp) and the bars' Zoom button (app/MainFrameZoom.cpp)
    void MapDrawingSettingsCommands();
    // --- the selection's fill colour window (app/MainFrameFillColors.cpp)
    void MapFillColorCommands();
    void OnFillSelected();
    // The topmost selected, pickable object of the current key frame, or null.
    ShapeByFrame* TopSelectedShape();
    // Gives the current fill colour and transparency to the selected
    // objects as one undoable edit.
    void ApplyFillToSelection();
    // A gradient, or the image of a file with its placement, as the fill
    // of the selected objects, one undoable edit each. An image that
    // cannot be read changes nothing (FALSE).
    void ApplyGradientToSelection(const class CGradient& gradient);
    BOOL ApplyImageToSelection(const CString& imageFile, const float imageMatrix[6]);
    // Repaints the canvas.
    void InvalidateView(BOOL bErase = TRUE) const;
    // The line colour window (114) and Movie > Background Color... (1055),
    // and the line colour given to the selection as one undoable edit.
    void OnLineColor();
    void OnBackgroundColor();
    // "Line Style" for the selection (943): taper and widest width.
    void OnBorderStyle();
    void ApplyLineColorToSelection();
    // Shows a modeless colour window in the main window's fill-dialog slot.
    void OpenFillWindow(class CFillDlg* pDlg, UINT nTemplate);
    void MapGridCommands();
    // Border width (pixels) and its fraction for new shapes, applied to the
    // selection as one undoable edit ("Border").
    void SetBorderWidth(int nWidth, float fFraction);
    // Takes the border width, fill and closed settings from the object (the
    // topmost selected one when none is given) and refreshes the panel.
    void UpdateFromSelectedShape(ShapeByFrame* pShape);
    void OnZoomButton();
    void OnPlayOnce();
    void OnPlayLoop();
    void OnSingleStep();
    void OnStopPlay();
    void OnEscStop();
    void OnFastestSpeed();
    void OnUpdatePlayOnce(CCmdUI* pCmdUI);
    void OnUpdatePlayLoop(CCmdUI* pCmdUI);
    void OnUpdateSingleStep(CCmdUI* pCmdUI);
    void OnUpdateStopPlay(CCmdUI* pCmdUI);
    void OnUpdateFastestSpeed(CCmdUI* pCmdUI);
    // Remembers which floating windows are open and closes them.
    void CloseWindowsForPlay();
    // Restores the editing layout after a play; the shown frame number the
    // play stopped at becomes current.
    void EndPlay(CZivDoc* pDoc, CZivView* pView, int keyFrame);
    void EndSingleStep();
    // Stop Play, Esc Stop, the second Play in Internal Player, and Esc in
    // the canvas: the flags of the play loop are cleared.
    void StopPlay();
    void StopCanvasPlay() { StopPlay(); }
    BOOL m_bReopenPropertiesPanel = 0, m_bReopenShapesDlg = 0, m_bReopenFramesDlg = 0, m_bReopenScoreDlg = 0,
         m_bReopenScenesDlg = 0, m_bReopenPagesDlg = 0, m_bReopenSymbolLibrary = 0, m_bReopenAllObjectsDlg = 0;
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

    // --- status bar texts of the canvas (pane 0) and the selection flags
    // Unless a movie plays: two blanks and the text.
    void SetStatusText(LPCTSTR lpszText);
    // The pointer (view pixels) in movie coordinates, the stage size on the
    // stage's border, and the box of what is dragged, drawn or selected.
    void ShowCursorPosition(CPoint point);
    void ShowSelectionSize();
    // Whether an object, or else a point, of the current key frame is selected.
    void UpdateSelectionState();
    BOOL HasSelectedObject() const;
    void ResetDragBounds();
    void ResetDrawBounds();
    BOOL IsDragBoundsEmpty() const;
    BOOL IsDrawBoundsEmpty() const;
    // The texts themselves (pane 0 receives them).
    CString FormatCursorPosition(CPoint point) const;
    CString FormatSelectionSize() const;
    // --- the properties panel (app/MainFrameProperties.cpp)
    // Keeps the panel in step with the selection: reloads a dialog that
    // still fits, else replaces it; nothing while no panel is shown, and
    // nothing when called again while a refresh runs.
    void RefreshPropertiesPanel();
    // The same from the message loop, once the caller's message is done.
    void PostPropertiesPanelRefresh();
    // The panel waits in one of its own handlers (a message box, the help
    // window): meanwhile nothing may replace or close it.
    BOOL IsPropertiesPanelBusy() const;
    // Condenses the selection of the current key frame.
    void GetSelectionProperties(class CSelectionSummary& summary);
    // Objects > Properties (32952): closes an open panel, else opens it.
    void OnObjectsProperties();
    // Opens the panel for the selection (nothing while it is open).
    void ShowPropertiesDialog();
    void MapPropertiesPanelCommands();
    // The commands of the panel's rows that set a value on the selected
    // objects (app/MainFramePropertyRows.cpp).
    void MapPropertyRowCommands();
    // Nothing while a movie plays; else ends the current mode, gives every
    // object of the current key frame the change, repaints the canvas when
    // asked and the key frame holds objects, refreshes the panel and marks
    // the document modified.
    void ForEachObjectOfKeyFrame(const std::function<void(ShapeByFrame*)>& apply, BOOL bInvalidate);
    // The hit area of buttons, symbols and groups in percent (100 to 200).
    void SetHitAreaPercent(int nPercent);
    // The line spacing of texts in percent of the natural spacing.
    void SetTextLeading(int nPercent);
    // The alignment of texts: 0 left, 1 center, 2 right, 3 full.
    void SetTextAlign(int nAlign);
    // A switch of text fields, 1 on and 0 off.
    void SetTextFieldSwitch(void (ShapeByFrame::*pSetter)(int), int nValue);
    // Morphing off (606) and on (607), mask (609) and no mask (610), bitmap
    // caching on (1010) and off (1011).
    void ApplyObjectCommand(UINT nID);
    // The masking depth typed in the panel's row (611).
    void OnClippingDepth();
    // Options > Show All Masking set on or off: every mask of the current
    // movie shows its masking, or none does; the canvas and lists redraw.
    void SetShowAllMasking(BOOL bShow);
    // The drop shadow row (534): opens the drop shadow window on the
    // topmost selected object's shadow (a window already open goes first).
    void OnDropShadow();
    void OnUpdateDropShadow(CCmdUI* pCmdUI);
    // Effects > Drop Shadow... (32981): the palettes' effects button takes
    // the drop shadow, then the window opens as for the row, except on a
    // jQuery Mobile widget and, at the HTML5 levels, on an HTML div.
    void OnEffectsDropShadow();
    // The modify command (33023): the window on the topmost selected object.
    void OnModifyDropShadow();
    // Opens the drop shadow window on the object's shadow (a window already
    // open goes first); nothing without an object.
    void OpenDropShadowWindow(ShapeByFrame* pTarget);
    // The HTML div row (6230): edits the HTML of the topmost selected div;
    // OK gives the text to every selected div of the current key frame.
    void OnEditHtmlDiv();
    // The ease in/out row (6049): chooses the easing of the selected
    // objects as one undoable edit.
    void OnEaseInOut();
    // The version of components, 6, 8 or 9; changing between ActionScript
    // 1/2 and 3 asks first.
    void OnComponentVersion(int nVersion);
    // The text field rows "  Leading" (956), which opens the leading window
    // on the topmost selected object, and "  Variable name" (930), which
    // gives the name typed in the panel to the selected text fields.
    void OnTextFieldLeading();
    void OnTextFieldVariableName();
    // A renamed text field keeps the Set Dynamic Text actions of the current
    // movie that fill it (frame and button actions; names match exactly).
    void RetargetDynamicTextActions(const CString& oldName, const CString& newName);
    BOOL m_bRefreshingPanel = 0;

    // --- navigation bar access (each does nothing without its bar)
    int GetNavScrollPos() const;
    void SetNavScrollPos(int nPos, BOOL bRedraw);
    // Also tells the document the frame count of its current scene.
    void SetNavScrollRange(int nMin, int nMax, BOOL bRedraw);
    void GetNavScrollRange(int* pMin, int* pMax) const;
    void EnableNavScrollBar(UINT nArrows);
    void SetNavFrameText(const CString& text);
    void SetNavFrameText2(const CString& text);
    void ShowNavTweenLength(int nCount, BOOL bInSeconds);
    void ShowNavSceneName();
    void ShowNavFrameTime();
    // The start time of the current key frame as the bar shows it.
    CString FormatNavFrameTime() const;
    // Range, position, caption, time, scene name and tween length of the
    // navigation bar for the current key frame.
    void RefreshNavBar();
    // The key frames the navigation bar counts: the current scene's, or the
    // movie's without scenes (at least 1).
    int NavFrameCount() const;
    // The first bar with a zoom box: button, bones, movie-clip, lists bars,
    // single-step bar.
    CTopToolBar* GetZoomBar() const;
    void UpdateZoomCombo(float fZoom);
    void CloseScenesList();

    // --- docking bars: a bar exists exactly while it is shown
    // Creates and shows (bShow) or hides and destroys the bar of the id; the
    // third value is not used.
    void ShowDockingBar(UINT nBarId, BOOL bShow, int nUnused);
    // The bar of the id while it is shown, else null.
    CTopToolBar* GetDockingBar(UINT nBarId) const;
    // The tint of the bars for an editing mode (0 main movie, 1 movie clip,
    // 2 bones, 3 play, 4 button states; others as 0).
    void SetFrameTint(int nMode);
    static COLORREF FrameTintOfMode(int nMode);
    void HideListsBar();
    void ShowListsBar();
    // The tool rows beside the main tool bar: shown, those of the current
    // skill level (the others go); hidden, all of them.
    void ShowToolRows(BOOL bShow);
    void ShowNavigationBars();
    void ShowPlayBar(const CString& text);
    void ShowNavSceneButtons();

    // --- bar pop-ups, Add Page and the colours of points
    // (app/MainFrameBarPopups.cpp)
    void MapBarPopupCommands();
    // The menu of the Play pop-up at a skill level.
    static UINT PlayPopupMenuOf(int nSkillLevel);
    // Shows the first pop-up of menu nMenu with its right edge at the right
    // end of the bar's button nButton, for the main window's commands;
    // nothing when the bar, the button or the menu is missing.
    void TrackBarButtonMenu(CTopToolBar* pBar, UINT nButton, UINT nMenu);
    void OnPlayPopup();
    void OnAddFramePopup();
    void OnUpdateBarPopup(CCmdUI* pCmdUI);
    void OnAddPage();
    void OnUpdateAddPage(CCmdUI* pCmdUI);
    void OnSelectedPointColor(UINT nID);
    void OnUpdateSelectedPointColor(CCmdUI* pCmdUI);
    void OnUnselectedPointCustom();
    void OnUnselectedPointDefault();
    void OnUpdateUnselectedPointColor(CCmdUI* pCmdUI);
    // The custom colour of unselected points; the canvas shows it at once.
    void SetUnselectedPointColor(COLORREF crColor);
    // The single-step bar as the play code sees it, nothing without it
    // (app/MainFramePlay.cpp):
    // the progress position and range (0 to n), and its label, which shows
    // a blank and the text, or " Tween " and the text.
    void SetPlayProgress(int nPos);
    void SetPlayProgressRange(int n);
    void ShowPlayText(const CString& text);
    void ShowPlayTweenText(const CString& text);

    // --- tool palettes of the skill levels (one slot each)
    void CreateBasicPalette();
    void ShowBasicPalette();
    void HideBasicPalette();
    void CloseBasicPalette();
    void CreateAdvancedPalette();
    void ShowAdvancedPalette();
    void HideAdvancedPalette();
    void CloseAdvancedPalette();
    void CreateCartoonPalette();
    void ShowCartoonPalette();
    void HideCartoonPalette();
    void CloseCartoonPalette();
    void CreateHtml5Palette();
    void ShowHtml5Palette();
    void HideHtml5Palette();
    void CloseHtml5Palette();
    void CreateJQueryPalette();
    void ShowJQueryPalette();
    void HideJQueryPalette();
    void CloseJQueryPalette();
    // The palette of the current skill level.
    void CreateToolPalette();
    void HideToolPalette();
    void ShowToolPalette();
    void CreateToolPaletteForSkill();
    void CloseAllToolPalettes();
    // Forwards the idle update to the floating windows and palettes.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    // The state the movie model reads (current frame, point mode, zoom...).
    void PublishCanvasState() const;
    // The grid's origin in view pixels: the stage's top left corner, or the
    // clip's origin while a clip's timeline is edited.
    CPoint GetGridOrigin() const;
    // The grid snap, its size and origin, for the drags of points.
    void PublishGridState() const;

    // --- floating windows (created when first opened; null while closed)
    CWnd* m_pFramesDlg = nullptr;
    CWnd* m_pScenesDlg = nullptr;
    CWnd* m_pPagesDlg = nullptr;
    CWnd* m_pSymbolLibrary = nullptr;
    CWnd* m_pGuideWizard = nullptr;
    CWnd* m_pShapesDlg = nullptr;
    CWnd* m_pScoreDlg = nullptr;
    CWnd* m_pPropertiesDlg = nullptr;
    CWnd* m_pNumericTransform = nullptr;
    CWnd* m_pFillDlg = nullptr;
    CWnd* m_pAllObjectsDlg = nullptr;
    CWnd* m_pUndoHistoryDlg = nullptr;
    CWnd* m_pRedoHistoryDlg = nullptr;
    CWnd* m_pDropShadowDlg = nullptr;
    CWnd* m_pSwfImportProgress = nullptr;
    CWnd* m_pFloatingHelpDlg = nullptr;

    // --- docking bars (null while hidden)
    CNavBar* m_pNavBar = nullptr;
    CNavBarX* m_pNavBarX = nullptr;
    CPagesBar* m_pPagesBar = nullptr;
    CListsBarW* m_pListsBarW = nullptr;
    CListsBarA* m_pListsBarA = nullptr;
    CSpriteBar* m_pSpriteBar = nullptr;
    CSymbolBar* m_pSymbolBar = nullptr;
    CBonesBar* m_pBonesBar = nullptr;
    CSingleStepBar* m_pSingleStepBar = nullptr;
    // The tool rows, in the order of QxToolRows().
    CToolRowBar* m_pToolRows[7] = {};

    // --- tool palettes (null while they do not exist)
    CToolsDlgBase* m_pToolsZ = nullptr;
    CToolsDlgBase* m_pToolsA = nullptr;
    CToolsDlgBase* m_pToolsC = nullptr;
    CToolsDlgBase* m_pToolsM = nullptr;
    CToolsDlgBase* m_pToolsJ = nullptr;
    // The bones palette's slot: filled by the bones mode.
    CWnd* m_pBonesTools = nullptr;

    // --- framework objects
    CStatusBar m_wndStatusBar;
    CMenu m_menuBasic, m_menuAdvanced, m_menuMobile, m_menuJQuery;
    // Skill levels: the Wizards level has its own copy of the basic menu, so
    // that what it leaves out stays in the Basic level's menu.
    CMenu m_menuWizards;
    BOOL m_bWizardsMenuLoaded = 0;
    CFont m_fontUI, m_fontUI2;
    CBrush m_brushFrameTint;
    COLORREF m_crFrameTint = 0;
    CToolBar m_wndToolBar;
    CBitmap m_bmpToolBar;
    CBitmap m_bmpShared1, m_bmpShared2, m_bmpShared3, m_bmpShared4, m_bmpShared5;
    CString m_strBarNames[5];
    CString m_strJQueryPropertyText;

    // --- editing state (defaults in the constructor and ResetEditState)
    BOOL m_bCarriedPointsSelected = 0;
    BOOL m_bPointPositionValid = 0;
    BOOL m_bBasicMenuLoaded = 0, m_bAdvancedMenuLoaded = 0, m_bMobileMenuLoaded = 0, m_bJQueryMenuLoaded = 0;
    BOOL m_bListsBarWide = 0;
    BOOL m_bUndoLocked = 0;
    BOOL m_bHasSelectionBounds = 0;
    int m_nOverlayToReactivate = 0;
    int m_nSubToolBarId = 0;
    int m_nPasteCount = 0;
    int m_nObjectClipKind = 0;
    int m_nFrameUndoKind = 0;
    // Edits of object definitions that no key frame's history holds (the
    // lengths of effects dragged on the timeline): Edit > Undo runs the
    // newest entry's undo, which puts its edit back, before it undoes
    // anything else, and keeps the entry for Edit > Redo with the current
    // key frame and the lengths of that frame's histories at that moment.
    struct QxDefinitionEdit
    {
        std::function<void()> undo, redo;
        int nKeyFrame = -1, nUndos = 0, nRedos = 0;
        const CZivDoc* pDoc = nullptr;   // the document the edit was made in
    };
    std::vector<QxDefinitionEdit> m_DefinitionUndos, m_DefinitionRedos;
    int m_nNavBarDock = 0;
    UINT_PTR m_nGroupSelectTimer = 0, m_nCloseTimer = 0, m_nPropertiesTimer = 0, m_nAutoSaveTimer = 0;
    int m_nWizardKind = 0, m_nWizardStep = 0;
    int m_nWizardChoice = 0;
    int m_nZoomComboIndex = 0;
    int m_nClipboardMark = 0;
    int m_nFrameEditIndex = 0;
    int m_nAddedFrameIndex = 0;
    int m_nJQueryPropertyValue = 0;
    int m_nToolButtonSize = 18;
    int m_nSubToolButtonSize = 16;
    float m_ptStoredPoint[2] = {0.0f, 0.0f};
    float m_fDragInfo[3] = {0.0f, 0.0f, 0.0f};
    float m_rcSelectionBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CTypedPtrArray<CObArray, CDrawTool*> m_Tools;
    CTypedPtrArray<CObArray, COverlay*> m_Overlays;
    CTypedPtrArray<CObArray, CTreeList*> m_ListWindows;
    CTypedPtrArray<CObArray, CFontName*> m_InstalledFonts;
    CTypedPtrArray<CObArray, CFontName*> m_SortedFonts;
    CTypedPtrArray<CObArray, CFontName*> m_FixedFonts;
    BOOL m_bOverlayMainMovie = 0;
    BOOL m_bCarrySelection = 0;
    BOOL m_bObjectsSelected = 0;
    BOOL m_bPointsSelected = 0;
    BOOL m_bJointsSelected = 0;
    BOOL m_bVertexDrag = 0;
    BOOL m_bShapesDlgOpen = 0, m_bFramesDlgOpen = 0, m_bScenesDlgOpen = 0, m_bPagesDlgOpen = 0,
         m_bSymbolLibraryOpen = 0, m_bGuideOpen = 0, m_bScoreDlgOpen = 0, m_bAllObjectsDlgOpen = 0,
         m_bPropertiesShown = 0, m_bNumericTransformOpen = 0, m_bUndoHistoryOpen = 0, m_bRedoHistoryOpen = 0,
         m_bFloatingHelpOpen = 0;
    BOOL m_bAntialiased = 1;
    BOOL m_bShowAllMasking = 0;
    BOOL m_bWireFrame = 0;
    BOOL m_bGrid = 0;
    BOOL m_bSnapToGrid = 0;
    BOOL m_bHidePointSelection = 0;
    BOOL m_bHideObjects = 0;
    BOOL m_bBonesMode = 0;
    BOOL m_bSingleStep = 0, m_bPlaying = 0, m_bPlayOnce = 0, m_bPlayLoop = 0, m_bFastestSpeed = 0,
         m_bClosePending = 0;
    BOOL m_bPointMode = 0;
    BOOL m_bLastSegmentClosed = 1;
    BOOL m_bFillDlgOpen = 0;
    BOOL m_bConfirmOtherFrames = 1;
    BOOL m_bChangeAllInstances = 0;
    BOOL m_bAskedChangeAllInstances = 0;
    BOOL m_bBonesFrameFilled = 0;
    BOOL m_bSelectionMarked = 0;
    BOOL m_bAllObjectsLocked = 0;
    BOOL m_bReactivateOverlay = 0;
    BOOL m_bViewBonesJoints = 0;
    BOOL m_bGroupSelectOpen = 0;
    BOOL m_bSkipCompleteCopyQuestion = 0;
    BOOL m_bSwfUseMovieSize = 1, m_bSwfKeyFramePerLabel = 1, m_bSwfOverrideLabels = 1;
    BOOL m_bAutoSave = 0;
    BOOL m_bAutoSaveAllowed = 1;
    BOOL m_bCaptureRequested = 0;   // capture the movie frame after the next paint
    BOOL m_bDragging = 0;           // a tool or overlay drags (set on button down, cleared on up)
    // --- gesture state of the canvas tools
    BOOL m_bMovedByDrag = 0;        // a drag has moved the selection
    CPoint m_ptDragStart{0, 0};     // canvas point of the press; the accumulated nudge offset
    CPoint m_ptLastDrag{0, 0};      // the last canvas point of a drag
    CPoint m_ptRawPress{0, 0};      // the press point before the grid snap
    int m_nCurrentTool = 0;
    int m_nPrevTool = 0;
    int m_nCurrentOverlay = 0;
    int m_nPrevOverlay = 0;
    int m_nBorderStyleA = 2, m_nBorderStyleB = 0;
    int m_nPointHitSize = 3;
    int m_nSelectionScope = 0;
    int m_nEditMode = 0;
    int m_nSelectedPointColor = 32942;
    int m_nUnselectedPointColor = 33010;
    int m_nButtonStateMode = 0;
    int m_nFillTransDef = 0, m_nBorderTransDef = 0;
    int m_nCurrentKeyFrame = 0;
    CSize m_szZoomedMovie{600, 400};
    CPoint m_ptFrameTopLeftTwips{0, 0}, m_ptFrameTopLeft{0, 0};
    int m_nMovieBorderWidth = 2;
    int m_nPrintPageWidth = 0, m_nPrintPageHeight = 0, m_nPrintRows = 0, m_nPrintColumns = 0;
    CPoint m_ptBonesShapeOrigin{0, 0};
    int m_nGridSize = 0;
    int m_nBorderThickDef = 1;
    int m_nAnsiCodePage = -1;
    int m_nSwfImportMode = 0, m_nSwfFrameMapping = 2;
    int m_nSavedWindowWidth = 0;
    int m_nStarPoints = 5, m_nPolygonSides = 5;
    int m_nAutoSaveInterval = 2;
    float m_fZoom = 1.0f;
    float m_fSavedZoom = 1.0f;
    float m_fOverlayState1 = 0.0f, m_fOverlayState2 = 0.0f;
    HCURSOR m_hCurrentCursor = nullptr;
    HCURSOR m_hPrevCursor = nullptr;
    // Bounds of what is dragged and of the shape being drawn: smallest x,
    // largest x, smallest y, largest y; empty while reset.
    float m_rcDragBounds[4] = {2147483648.0f, -2147483648.0f, 2147483648.0f, -2147483648.0f};
    float m_rcDrawBounds[4] = {2147483648.0f, -2147483648.0f, 2147483648.0f, -2147483648.0f};
    CRect m_rcMovieFrame{0, 0, 600, 400};
    CRect m_rcMovieFrameUnzoomed{0, 0, 0, 0};
    CPoint m_ptViewOffset{0, 0};
    CPoint m_ptPanPosition{0, 0}, m_ptLastPanPosition{0, 0};
    CPoint m_ptFramePosition{0, 0};
    CPoint m_ptScrollPos{0, 0}, m_ptSavedScrollPos{0, 0};
    CPoint m_ptMovieOrigin{0, 0};
    CPoint m_ptFrameOffset{0, 0};
    CPoint m_ptLastClick{0, 0}, m_ptLastClick2{0, 0};
    CPoint m_ptKeyMoveTotal{0, 0};
    BOOL m_bTransformStarted = 0;
    COLORREF m_crInitialFillColor = 0x808000;
    // The current drawing settings (model/EditStyle.h): the fill and border
    // of new shapes, which the fill and border commands also give the
    // selection. These name the fields of the program's one record of them.
    COLORREF& m_crFillColor = QxEditStyle().crBody;
    int& m_nFillTransparency = QxEditStyle().nBodyTransparency;
    COLORREF& m_crBorderColor = QxEditStyle().crBorder;
    int& m_nBorderTransparency = QxEditStyle().nBorderTransparency;
    int& m_nBorderWidth = QxEditStyle().nBorderThickness;
    float& m_fBorderWidthScale = QxEditStyle().fBorderScale;
    BOOL& m_bFilledShape = QxEditStyle().bFilled;
    COLORREF m_crUnselectedPointCustom = 0x333333;
    COLORREF m_crFillColorDef = 0xCFFFFF;
    COLORREF m_crBorderColorDef = 0;
    // The free-hand shape in progress: the shape taking the vertices, and
    // the shape the key frame takes (the same one unless it is drawn as a
    // symbol, where it is the symbol's instance).
    ShapeByFrame* m_pDrawingShape = nullptr;
    ShapeByFrame* m_pDrawingInserted = nullptr;
    ShapeByFrame* m_pBonesShape = nullptr;
    CShapeParent* m_pButtonMovie = nullptr;

    // --- bones tools: the bones palette and Share Joints between Bones
    // (app/MainFrameBones.cpp)
    void MapBonesCommands();
    // Makes the bones palette anew (destroying an open one) and shows it.
    void OpenBonesPalette();
    // Closes the fill and effect windows (they are hidden until reopened).
    void CloseFillDialogs();
    void OnShareJoints();
    void OnUpdateShareJoints(CCmdUI* pCmdUI);
    // Bones mode: Create bones (the Draw step), Identify rotation joint of
    // each bone (the Orient step) and the bones bar's way out.
    void OnCreateBones();
    void OnIdentifyRotationJoints();
    void OnEndBonesMode();
    // Whether the bones bar shows its Draw button.
    void ShowBonesDrawButton(BOOL bShow);
    // The floating and modeless windows that the bones mode closes; the
    // symbol library and the properties panel only with bAll.
    void CloseWindowsForBones(BOOL bAll);
    // Joints and the ready human skeleton of the bones frame
    // (app/MainFrameSkeleton.cpp).
    void MapSkeletonCommands();
    void OnUnjoinSharedJoints();
    void OnViewBonesJoints();
    void OnUpdateViewBonesJoints(CCmdUI* pCmdUI);
    void OnAddBasicHumanSkeleton();
    // Button states: Up, Over and Down while a button's states are edited
    // (app/MainFrameButtonStates.cpp).
    void MapButtonStateCommands();
    void OnButtonUpState();
    void OnButtonOverState();
    void OnButtonDownState();
    // Puts a copy of the object into the key frame of another state and
    // selects it.
    void CopyObjectToButtonState(ShapeByFrame* pSource, CKeyFrame* pTarget);
    // The steps the three state commands share (state 0 Up, 1 Over, 2 Down).
    void EnterButtonState(int nState);
    // The editors of a button's actions and sounds: Button Actions, the
    // button's sound, Edit Button Actions/Sounds... and the Movie Overview's
    // button entries (app/MainFrameButtonActions.cpp).
    void MapButtonActionCommands();
    // The one selected, editable button of the current key frame (also
    // kept in m_pButtonMovie); null with none, and null after the message
    // nMessage when a second one is selected.
    CShapeParent* FindSelectedButton(UINT nMessage, const char* pszMessage);
    // No selected, editable object of the current key frame is other than a
    // button; with bLookIntoGroups a selected group counts by its members.
    BOOL OnlyButtonsSelected(BOOL bLookIntoGroups);

    // --- the main window's timers (app/MainFrameTimers.cpp): the deferred
    // refresh of the properties panel, the grace period after the
    // group-select dialog, the completion of a close and the autosave. Each
    // timer has an id of its own.
    static constexpr UINT_PTR kGroupSelectTimerId = 1222, kPropertiesTimerId = 1223, kCloseTimerId = 1227,
                              kAutoSaveTimerId = 1229;
    void OnTimer(UINT_PTR nIDEvent) override;
    // Each stops its own timer when it runs, starts it again for its full
    // period and answers the timer's id, or 0 after a failure (which it
    // reports). The caller stores the answer in the timer's slot.
    UINT_PTR StartGroupSelectTimer();
    UINT_PTR StartPropertiesRefreshTimer();
    UINT_PTR StartAutoSaveTimer();
    // Each empties its slot; FALSE when the slot was empty or the kill failed.
    BOOL StopGroupSelectTimer();
    BOOL StopPropertiesRefreshTimer();
    BOOL StopAutoSaveTimer();
    void ClearGroupSelectFlag() { m_bGroupSelectOpen = 0; }
    // Writes the autosave copy of a named project unless closing forbade it.
    void AutoSaveIfAllowed();
    // Starts the autosave timer when the preference asks for autosave and
    // none runs; a save of the project calls it.
    void ArmAutoSave();
    // The autosave period in milliseconds of an interval index (0 to 5:
    // 10 to 60 minutes; other values are brought into that range).
    static UINT AutoSavePeriod(int nInterval);
    // A refresh of the properties panel 250 ms from now; a request while one
    // waits restarts the wait, so a burst gives one refresh. Only while the
    // panel is shown unless bEvenIfClosed (then it opens for the selection).
    void RequestPropertiesRefresh(BOOL bEvenIfClosed);
    // Makes Select/Move Objects - This Frame current after a list or the
    // timeline changed the selection; selected points of the key frame go.
    void SwitchToSelectTool(CKeyFrame* pKeyFrame);

    // --- Last Selection, the Shift+arrow moves and the key-frame order
    // (app/MainFrameKeyMoves.cpp); it also maps the Align commands.
    void MapKeyMoveCommands();
    // Marks the definitions (and with points, the points) of what is
    // selected in the current key frame; FALSE outside scope This Frame.
    BOOL MarkSelectionForOtherFrames();
    // Selects in the current key frame what the marks name.
    void ApplyCarriedSelection(BOOL bUnselectFirst);
    // Moves the selection 10 view pixels for an arrow's virtual-key code;
    // a run of moves is one undo step.
    void MoveSelectionByKey(UINT nVirtKey);
    void OnLastSelection();
    void OnUpdateLastSelection(CCmdUI* pCmdUI);
    void OnSwapWithLeftFrame();
    void OnSwapWithRightFrame();
    void OnUpdateSwapWithLeftFrame(CCmdUI* pCmdUI);
    void OnUpdateSwapWithRightFrame(CCmdUI* pCmdUI);
    void OnRenumberFrames();
    void OnUpdateRenumberFrames(CCmdUI* pCmdUI);

    // --- Objects > Align (app/MainFrameAlign.cpp)
    void MapAlignCommands();
    // More than one, more than two selected pickable objects in the current
    // key frame (a group counting its selected members).
    BOOL HasTwoSelected() const;
    BOOL HasThreeSelected() const;

    // --- bar lookups and single-selection queries (app/MainFrameStatus.cpp)
    // The point just below the left part of the bar button of the command,
    // in screen coordinates; pt is left as it was when no searched bar has it.
    void GetBarButtonAnchor(UINT nID, CPoint& pt) const;
    // Exactly one selected, pickable object of the kind in the current key
    // frame (groups ask their members).
    BOOL HasSingleSelectedSymbol() const;
    BOOL HasSingleSelectedGroup() const;
    BOOL HasSingleSelectedSprite() const;
    BOOL HasSingleSelectedObject() const;
    BOOL HasSingleSelectedDrawnSymbol() const;
    BOOL HasSingleSelectedMarkedText() const;
    // --- deleting, locking and the depth of objects (app/MainFrameObjects.cpp):
    // Delete Objects, the lock buttons, Bring Forward, Send Backward, Bring
    // to Front and Send to Back
    void MapObjectCommands();
    // The enabling rules of Bring Forward and Send Backward (also those of
    // the Objects window's Up and Down buttons).
    BOOL CanBringForward() const;
    BOOL CanSendBackward() const;
    // Move Up and Move Down of the timeline's selection menu: enabled while
    // something is selected; each sends Bring Forward (Send Backward) when
    // that command's rule holds.
    BOOL CanMoveSelection() const;
    void MoveSelectionUp();
    void MoveSelectionDown();
    BOOL CanLockSelected() const;
    // The selected objects of the current key frame go directly above
    // (below) the level of the target in every key frame; bRefresh repaints
    // the canvas and the lists. Answers whether a frame changed (a refusal
    // for the masks has shown its message).
    BOOL BringSelectionAbove(CShapeParent* pTarget, BOOL bRefresh);
    BOOL SendSelectionBelow(CShapeParent* pTarget, BOOL bRefresh);
    // Before a group is made: the objects between the two definitions that
    // are not selected in the current key frame go above pTop (below
    // pBottom) in every key frame, under the caller's undo label and change
    // number. Answers 1 when a frame changed, 0 when none did, -1 when the
    // masks refused the move.
    int GatherAboveForGroup(CShapeParent* pTop, CShapeParent* pBottom, const CString& label, int nChange);
    int GatherBelowForGroup(CShapeParent* pTop, CShapeParent* pBottom, const CString& label, int nChange);

    // --- grouping and selecting (app/MainFrameGrouping.cpp): Group, Ungroup,
    // Select All, Unselect All and Last Segment Closed
    void MapGroupingCommands();
    void OnGroup();
    void OnUngroup();
    void OnSelectAll();
    void OnUnselectAll();
    // Every definition of the current movie points to the group definition
    // that holds its objects in the key frames' current versions, or to none
    // (after an undo or redo brought other versions back).
    void RelinkGroupDefinitions();
    // --- the object and frame clipboards: Cut, Copy and Paste of objects and
    // of key frames, the Delete key (app/MainFrameClipboard.cpp); Objects >
    // Add to Group (app/MainFrameAddToGroup.cpp)
    void MapClipboardCommands();
    void MapAddToGroupCommands();
    // The selected objects of the current key frame into the object clipboard.
    void CopySelectedObjects();
    // Pastes the object clipboard into the key frame (its objects first
    // unselected, the copies selected), as one undo step. FALSE, with a
    // message and every frame as it was, when a copy could not be made.
    BOOL PasteObjects(CKeyFrame* pFrame, BOOL bAskCompleteCopy, BOOL bCompleteCopy);
    // The same into every key frame from first to last (indices), as one
    // undo step over the movie's key frames.
    BOOL PasteObjectsIntoFrames(int first, int last);
    // The enabling rules that the list windows borrow.
    BOOL CanCopyFrames() const;
    BOOL CanCutFrames() const;
    BOOL CanPasteFrames() const;
    BOOL CanCutObjects() const;
    BOOL CanCopyObjects() const;
    BOOL CanPasteObjects() const;
    BOOL CanPasteObjectsToEnd() const;
    BOOL CanDeleteObjects() const;
    void OnCopyObjects();
    void OnCutObjects();
    void OnPasteObjects(BOOL bCompleteCopy);
    void OnPasteObjectsToEnds(BOOL bToEnd);
    void OnCopyFrames();
    void OnCutFrames();
    void OnPasteFrames();
    void OnAddToGroup();
    BOOL CanAddToGroup() const;
    // --- floating windows, list windows, hints and palette sub-tool bars
    // Closing (app/MainFrameWindows.cpp): each close operation does nothing
    // without its window; the command a window posts when it is closed runs
    // its close operation.
    void MapFloatingWindowCommands();
    void CloseObjectsList();
    void CloseFramesList();
    void ClosePagesList();
    void CloseSymbolLibrary();
    void CloseTimeline();
    // The properties panel: its place is kept for the next time it opens.
    void CloseFloatingWindow();
    void CloseFillAndEffectDialogs();
    void CloseMovieOverview();
    void CloseGuide();
    void CloseFloatingHelp();
    void CloseSwfImportProgress();
    void CloseUndoHistory();
    void CloseRedoHistory();
    // The bones palette: made anew, shown (made when missing), hidden, destroyed.
    void CreateBonesPalette();
    void ShowBonesPalette();
    void HideBonesPalette();
    void CloseBonesPalette();
    // Hands the application which floating windows are open, so that the
    // next start opens them again.
    void SaveFloatingWindowState() const;
    // Opening the list windows and hints (app/MainFrameListWindows.cpp).
    void MapListWindowCommands();
    void OpenObjectsList();
    void OpenFramesList();
    void OpenScenesList();
    void OpenPagesList();
    void OpenMovieOverview();
    // The "Hint" window with the help page named by the string, at a screen place.
    void ShowHint(UINT nPageStringId, int x, int y);
    void ShowVideoHint(UINT nPageStringId, int x, int y);
    // Sub-tool bars and pop-up menus of the palettes' group buttons
    // (app/MainFrameSubTools.cpp). Palette codes: 131 the advanced, HTML5 or
    // jQuery Mobile palette, 775 the cartooning palette, 552 the bones
    // palette, 0 the palette that exists.
    BOOL CreateSubToolBar(UINT nBarId, UINT nBitmapId, const UINT* pCommands, int nCount, BOOL bTopRightTransparent);
    BOOL DestroySubToolBar(UINT nBarId);
    BOOL FloatSubToolBar(UINT nBarId, UINT nButtonId, int nPaletteCode);
    BOOL PopupSubToolMenu(UINT nMenuId, UINT nButtonId, int nPaletteCode);
    void OnPaletteSelectPointButton();
    void OnPaletteImportsButton();
    void OnPaletteMakeSpriteButton();
    void OnPaletteMakeButtonButton();
    void OnPaletteLibrariesButton();
    // The palette window of a palette code, or null.
    CWnd* PaletteOfCode(int nPaletteCode) const;
    CSubMenuBar* m_pSubToolBar = nullptr;
    // The transform button of the palettes shows the last transform chosen
    // (picture cell and command) (app/MainFrameTools.cpp).
    void ShowTransformOnPalette(int nCell, UINT nID);
    // The drawers of the palettes' drawer buttons (app/MainFrameSubTools.cpp):
    // nothing while a movie plays; else the current canvas mode ends, the
    // group opens beside its palette button (an icon bar with "nIconSubmenu"
    // 1, else a pop-up menu) and no tool or overlay is current.
    void OpenSelectPointDrawer();
    void OpenImportDrawer();
    void OpenMovieClipDrawer();
    void OpenButtonDrawer();
    void OpenLibraryDrawer();
    void OpenShapeDrawer();
    void OpenComponentDrawer();
    void OpenJQueryWidgetDrawer();
    void OpenFreehandDrawer();
    void OpenTransformDrawer();
    void OpenEffectDrawer();
    void OpenPointByPointDrawer();
    void OpenTextDrawer();
    // The commands the drawer of a palette button offers (those of the two
    // HTML5 levels with bHtml5); empty for a button without a drawer.
    static std::vector<UINT> DrawerCommandsOf(UINT nButtonId, BOOL bHtml5);
    // The palette buttons' enablers (app/MainFrameTools.cpp): no movie
    // playing on the canvas; the tools that add objects also not in bones mode.
    BOOL CanSelectObjects() const;
    BOOL CanSelectPoints() const;
    BOOL CanAddPoint() const;
    BOOL CanDeletePoint() const;
    BOOL CanDrawLine() const;
    BOOL CanAddCurve() const;
    BOOL CanTransform() const;
    BOOL CanApplyEffect() const;
    BOOL CanFill() const;
    BOOL CanImport() const;
    BOOL CanAddMovieClip() const;
    BOOL CanAddButton() const;
    BOOL CanInsertFromLibrary() const;
    BOOL CanAddJQueryWidget() const;
    BOOL CanDrawPrimitive() const;
    BOOL CanAddComponent() const;
    BOOL CanDrawFreehand() const;
    BOOL CanDrawPointByPoint() const;
    BOOL CanAddText() const;
    // Recolours a strip's background (its corner pixel's colour) to the
    // stored bar tint, for the pressed pictures of the palettes.
    void SetBitmapBackgroundToStoredColor(CBitmap* pBitmap, int nCorner) const;
    // --- timeline window, navigation-bar side, key-frame insertion, wizards
    // and the Navigation Overview (app/MainFrameTimelineWindow.cpp,
    // app/MainFrameWizards.cpp, app/NavOverviewDlg.cpp)
    void MapTimelineWindowCommands();
    void OnViewsScoreTimeline();
    // Makes and shows the timeline window (and its hidden title bar);
    // nothing while playing, in a button's states, in bones mode or when open.
    void OpenTimeline();
    void OnNavBarTop();
    void OnNavBarBottom();
    // Appends count copies of key frame first behind it, each a copy of the
    // one before; the key frames' undo histories end here.
    void InsertKeyFrames(int first, int count);
    // Appends a copy of the last key frame of the current scene (of the movie).
    void AppendCopyOfLastFrame();
    // Copies the selected objects of the current key frame into key frames
    // first + 1 to first + count.
    void AfterKeyFramesChanged(int first, int count);
    CWnd* m_pScoreTitle = nullptr;
    // The title bars of the other floating panels (app/TitleBarDlg.h); each
    // exists while its panel does.
    CWnd* m_pShapesTitle = nullptr;
    CWnd* m_pFramesTitle = nullptr;
    CWnd* m_pScenesTitle = nullptr;
    CWnd* m_pPagesTitle = nullptr;
    CWnd* m_pSymbolsTitle = nullptr;
    CWnd* m_pPropertiesTitle = nullptr;
    CWnd* m_pFillTitle = nullptr;
    CWnd* m_pExplorerTitle = nullptr;
    void MapWizardCommands();
    void OnWizardChosen();
    void OnWizardStep1();
    // Step 1 of the text and image effect wizards: their dialog, then OK's
    // follow-up or Cancel's Undo.
    void RunEffectWizard(CZivDoc& doc);
    // Step 1 of the slide show wizard: its sheet, then the movie takes the
    // size and colour the sheet ended with, when the sheet built.
    void RunSlideShowWizard(CZivDoc& doc);
    void RunWizardStep2();
    void OnWizardStep3();
    void ResetWizardStep();
    // The wizard step, also shown on the wizards' lists bar.
    void SetWizardStep(int nStep);
    void OnNavigationOverview();

    // --- clip and button timelines: the list windows suspended around a
    // change of content (app/MainFrameListSuspend.cpp), entering and leaving
    // the timelines of clips and buttons (app/MainFrameTimelines.cpp), new
    // and converted clips and buttons (app/MainFrameNewSymbols.cpp)
    // Closes the small windows and the windows that cannot survive a change
    // of content, empties the trees of the others and remembers which were
    // open; ReopenListWindows opens or refills them for the new content.
    void CloseListWindows();
    void ReopenListWindows();
    // Windows to open at the next ReopenListWindows outside a button's
    // states though they were not open before (the way out of the states).
    BOOL m_bFramesDlgPending = 0, m_bScoreDlgPending = 0, m_bScenesDlgPending = 0, m_bPagesDlgPending = 0;
    // The canvas view as one block: what a timeline switch saves and restores.
    struct CanvasViewState
    {
        float fZoom = 1.0f;
        CPoint ptScrollPos, ptPanPosition, ptFrameOffset, ptViewOffset, ptFramePosition, ptLastPanPosition;
        CRect rcMovieFrame, rcMovieFrameUnzoomed;
        CPoint ptFrameTopLeftTwips, ptFrameTopLeft;
        CSize szZoomedMovie;
    };
    CanvasViewState SaveViewState() const;
    void RestoreViewState(const CanvasViewState& state);
    // The block kept by a holder for the timeline it shows.
    static void StoreViewState(CZivMovieHolder* pHolder, const CanvasViewState& state);
    static CanvasViewState LoadViewState(const CZivMovieHolder* pHolder);
    CanvasViewState m_ButtonViewState;
    void MapTimelineCommands();
    // A clip of the current timeline opened at a key frame (-1: the one
    // current when it was last left); a button's states opened at a state
    // (0 Up, 1 Over, 2 Down); leaving for the parent holder at a key frame.
    void EnterClipTimeline(CShapeParent* pClip, int keyFrame);
    void EnterButtonTimeline(CShapeParent* pButton, int state);
    void ExitClipTimeline(CZivMovieHolder* pParent, int keyFrame);
    void ExitButtonTimeline(CZivMovieHolder* pParent, int keyFrame);
    // m_nButtonStateMode while a button's state (0 Up, 1 Over, 2 Down) is shown.
    static int ButtonStateMode(int state);
    // The state navigation bar's label for a state ("Up State" ...).
    static CString ButtonStateLabel(int state);
    // The symbol the library opened for editing, as a clip or as a button.
    void EnterLibraryClipTimeline();
    void EnterLibraryButtonTimeline();
    // Goes to any timeline, at the key frame (or the first).
    void EditSymbolTimeline(CZivMovieHolder* pTarget, CKeyFrame* pKeyFrame);
    // The offset by which the clipboard's objects move from one timeline to another.
    void GetClipboardShift(const CZivMovie* pFrom, const CZivMovie* pTo, int& dx, int& dy) const;
    // The display name of a holder, the library symbol's own for its holder.
    CString HolderDisplayName(CZivMovieHolder* pHolder) const;
    // Frame offset that puts the movie's origin in the middle of the canvas.
    void CenterTimelineOrigin();
    CShapeParent* m_pLibraryEditSymbol = nullptr; // owned
    CZivMovieHolder* m_pLibraryEditHolder = nullptr;
    CZivMovie* m_pLibraryEditReturnMovie = nullptr;
    void MapNewSymbolCommands();
    void AddNewClip();
    void AddNewButton();
    void OnConvertToMovieClip();
    void OnConvertToButton();
    // Timeline switches, shared steps (app/MainFrameTimelines.cpp): the four
    // windows that a button's states cannot show (List of Key Frames,
    // timeline, List of Scenes, List of Pages) are noted and closed on the
    // way in, and asked back on the way out.
    struct StateWindowsOpen
    {
        BOOL bFrames = 0, bScore = 0, bScenes = 0, bPages = 0;
    };
    StateWindowsOpen CloseStateWindows();
    void ReopenStateWindowsLater(const StateWindowsOpen& open);
    // Writes the clipboard of the timeline being left (the current one) to
    // "~tempbuf.ziv" and empties it; the kind written (0: nothing). A
    // clipboard that cannot be written stays with that timeline.
    int CarryClipboardOut(CZivMovie* pLeft);
    // Keeps the canvas view of the timeline a button's states are entered
    // from, in its holder and in m_ButtonViewState.
    void KeepViewForButtonStates(CZivMovieHolder* pEnteredFrom);
    // The common start of the joint commands (app/MainFrameSkeleton.cpp):
    // ends the canvas mode and re-arms the all-instances question; FALSE
    // while a movie plays or when the key frame holds no object.
    BOOL BeginJointCommand();
    // Command 6219: the jQuery Mobile property that a properties-panel row
    // left in m_strJQueryPropertyText and m_nJQueryPropertyValue goes to the
    // objects of the current key frame (app/MainFrameSymbolSwitches.cpp).
    void OnJQueryProperty();

    // --- the symbol library: its window, Add to Symbol Library, placing and
    // editing library symbols (app/MainFrameSymbolLibrary.cpp)
    void MapSymbolLibraryCommands();
    void OpenSymbolLibrary();
    // Clears the open window's preview and refills its pages.
    void RefreshSymbolLibrary();
    // Objects > Add to Symbol Library: the topmost selected clip or button
    // of the current key frame.
    void AddSelectionToLibrary();
    // Offers the timeline to the library under a name the author gives,
    // then (ActionScript 3, when asked) its class details; 1 when added.
    BOOL AddToSymbolLibrary(CZivMovie* pMovie);
    // A new instance of the library timeline in the timeline being edited.
    void PlaceLibrarySymbol(CZivMovie* pMovie);
    // A new component of the drawing tool of the command, at the tool's
    // default size in the middle of the stage (the current clip's origin
    // inside a clip), selected; FALSE when no tool has the command.
    BOOL PlaceComponentByTool(UINT nToolId);
    // Opens the library timeline on the canvas, as a clip or a button's
    // states, from the main movie.
    void EditLibrarySymbol(CZivMovie* pMovie, BOOL bButton);
    // AddToSymbolLibrary for a new or converted clip, when the preference
    // "bAddToSymbolLibrary" asks for it.
    void OfferToSymbolLibrary(CZivMovie* pMovie);
    // The timeline of the topmost selected clip or button of the current
    // key frame, or null.
    CZivMovie* SelectedClipMovie() const;

    // --- skill levels, File > Preferences and the outside-editor menus,
    // resizing, Export for Web and the user-interface pop-up, and the keys
    // that floating windows pass on (app/MainFrameSkillLevels.cpp,
    // app/MainFramePreferences.cpp, app/MainFrameResize.cpp,
    // app/MainFrameFloatKeys.cpp)
    void MapSkillLevelCommands();
    // Each switch rebuilds the menu, palette and bars of its level; choosing
    // the level that is current relabels the lists bar only.
    void SwitchToBasicSkillLevel();
    void SwitchToWizardsSkillLevel();
    void SwitchToAdvancedSkillLevel();
    void SwitchToBonesSkillLevel();
    void SwitchToHtml5SkillLevel();
    void SwitchToJQueryMobileSkillLevel();
    void SwitchToSkillLevel(int nLevel);
    // The main menu of a level, loaded the first time it is asked for; null
    // (after a message) when it cannot be loaded.
    CMenu* LoadLevelMenu(int nLevel);
    void OnSkillLevel(UINT nID);
    void OnUpdateSkillLevel(CCmdUI* pCmdUI);
    // The libraries and effects pop-ups of the basic palette.
    void OnBasicLibrariesMenu();
    void OnBasicEffectsMenu();
    void OnExportForWeb();
    void OnUpdateExportForWeb(CCmdUI* pCmdUI);
    void OnSelectSkillLevel();
    void OnUpdateSelectSkillLevel(CCmdUI* pCmdUI);
    // A press on the level box (the lists bar's interface label): the
    // levels of the Select User Interface button, below the box.
    void OnLevelBox();
    // The menu of the Export for Web button at a skill level.
    static UINT ExportForWebMenuOf(int nSkillLevel);
    // Shows the first pop-up of the menu below the zoom bar's button (or
    // control in a slot): extending to its left, or with TPM_LEFTALIGN to
    // its right.
    void TrackZoomBarMenu(UINT nButton, UINT nMenu, UINT nAlign = TPM_RIGHTALIGN);
    // The pop-up menus of the outside audio and image editors, at a screen
    // point for the owner, which receives the chosen editor's command
    // (32984 onwards for audio, 33040, 644 onwards for images).
    void ShowAudioEditorMenu(CWnd* pOwner, int x, int y);
    void ShowImageEditorMenu(CWnd* pOwner, int x, int y);
    static constexpr int kMaxEditorMenuItems = 6;
    // --- File > Preferences... (app/MainFramePreferences.cpp)
    void MapPreferencesCommands();
    // Shows the Preferences dialog with the values of the application, the
    // document and this window, and applies what it changed after OK.
    void OnPreferences();
    // Enabled unless a movie plays, a button's state is edited or the bones
    // mode is on.
    void OnUpdatePreferences(CCmdUI* pCmdUI);
    // The main window's size changed: the bars laid out for its width are
    // made again; minimizing ends the canvas mode.
    void MapResizeMessages();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    BOOL m_bRebuildingBars = 0;
    // The floating windows hand their keys here first: a few keys post the
    // main window's command. Answers 1 when it posted one (the window then
    // drops the key). pMsg is the platform's key message.
    BOOL MapKeyToCommand(const struct MSG* pMsg);
    // Makes the window hand its keys to MapKeyToCommand (bSkip, when given,
    // answers whether a key is to stay with the window). A dialog with a
    // default button keeps Enter (bKeepsEnter), which presses that button.
    static void PassKeysToMainFrame(CWnd* pWindow, BOOL (*pfnSkip)(CWnd*) = nullptr, BOOL bKeepsEnter = FALSE);

    // --- the list-items editor of a list component (app/MainFrameListItems.cpp)
    void MapListItemsCommands();
    // Import FLV (33195) and the video import it posts (915)
    // (app/MainFrameVideoImport.cpp).
    void MapVideoImportCommands();
    // Import Animated Gif (6176) and Import 3D Model (6177)
    // (app/MainFrameClipImport.cpp).
    void MapClipImportCommands();
    void RunClipImport(UINT nID);
    // Import SWF (635): the mode, the file, the folder of extracted files,
    // then the import with its report window (app/MainFrameSwfImport.cpp).
    void MapSwfImportCommands();
    void OnImportSwf();
    // Import Vector Graphic (32978) and Import SVG Graphic (33291): the
    // file, then the importer its extension names
    // (app/MainFrameImportVector.cpp).
    void MapVectorImportCommands();
    void OnImportVectorGraphic();
    void OnImportSvgGraphic();
    void ImportVectorFile(bool bSvgOnly);
    // While an editable-movie import runs: its report window (in
    // m_pSwfImportProgress) stays until the run is over.
    BOOL m_bSwfImportRunning = FALSE;
    BOOL m_bImportSwfUseSize = TRUE;
    // Import SWF as an Object: the file, then the object.
    void ImportSwfAsObject();
    // --- File > Import Image (app/MainFrameImportImage.cpp)
    void MapImageImportCommands();
    void OnImportImage();
    // The opening of the palette's import commands (image, animated GIF,
    // 3D model, vector graphic, SWF, FLV): false while a movie plays or
    // bones are made; otherwise the canvas mode ends, the import button
    // takes the command's picture, the command is the current tool and the
    // wizards' level gives way to the basic level (not for FLV).
    bool BeginPaletteImport(UINT nID);
    // The components' skin, content, media player, item and scroll bar
    // commands and File > Import (app/MainFrameComponentCommands.cpp).
    void MapComponentCommands();
    // The settings rows of the selected components, from the properties
    // panel (app/MainFrameComponentCommands.cpp).
    void MapComponentRowCommands();
    // Play in Web Browser (32928) (app/PreviewClipAS3.cpp).
    void MapPlayInBrowserCommands();
    // The clip's timeline alone in the preview page, handed to the
    // browser: on the ActionScript 3 road with bAS3, else on the 1/2 road.
    // FALSE when it could not be written.
    BOOL PlayClipInBrowser(CZivMovie& clip, BOOL bAS3);
    // The tool palettes' library button repeats the library command (File
    // > Insert from Animation Libraries) used last (app/LibraryGalleries.cpp).
    void ShowLibraryCommandOnPalettes(UINT nID);
    // The frame actions dialog (752, F8), a clip's actions (1498) and
    // parameters (755) (app/MainFrameFrameActions.cpp).
    void MapFrameActionCommands();
    void OnImportFlv();
    void OnImportVideoFile();
    // Opens "List Box Items" on the topmost selected object's definition;
    // then the properties panel is refreshed and the document modified.
    void OnListItems();
    // Refreshes the timeline window at its next refresh (nothing while closed).
    void RefreshTimeline();

protected:
    // --- commands of the current tool, overlay and edit mode
    void OnSelectTool(UINT nID);
    void OnSelectObjects(UINT nID);
    void OnSelectPointsOrJoints(UINT nID);
    void OnSelectionScope(UINT nID);
    void OnSelectShapePoint();
    void OnSelectBonesPoint();
    void OnResetScope();
    void OnUpdateSelectTool(CCmdUI* pCmdUI);
    void OnUpdateSelectionScope(CCmdUI* pCmdUI);
    void OnUpdateNotPlaying(CCmdUI* pCmdUI);
    void OnUpdateHelpTopics(CCmdUI* pCmdUI);
    // --- the transform overlays: Slant, Scale/Resize, Squish, Perspective
    // and Rotate put their overlay over the selection (app/MainFrameTools.cpp)
    void OnSlant();
    void OnScale();
    void OnSquish();
    void OnPerspective();
    void OnRotate();
    void StartTransformOverlay(UINT nID);
    // The box of the selected points, or else objects, of the key frame in
    // canvas pixels; FALSE when nothing is selected or the box has no width
    // or no height.
    BOOL MeasureSelectionBox(const CKeyFrame* pFrame, CRect& rc) const;
    void OnUpdateTransformOverlay(CCmdUI* pCmdUI);
    void OnDrawTool(UINT nID);
    void OnStarOrPolygon(UINT nID);
    void OnEditPoints();
    void OnDeletePoint(UINT nID);
    void OnAddPointOrCurve(UINT nID);
    void OnMovePoint();
    void OnInsertPoint();
    void OnPan();
    void OnObjectDepth();
    void OnBonesToolAlias(UINT nID);
    void OnZoomTool(UINT nID);
    void OnUpdateDrawTool(CCmdUI* pCmdUI);
    void OnUpdatePointTool(CCmdUI* pCmdUI);
    void OnUpdateZoomTool(CCmdUI* pCmdUI);
    void OnHelpTopics();
    void OnViewTools();
    void OnUpdateViewTools(CCmdUI* pCmdUI);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);

private:
    void MapCommands();
    // Creates and shows the panel's dialog for the summary, with its title bar.
    void OpenPropertiesPanel(const class CSelectionSummary& summary, BOOL bAnythingSelected, BOOL bButtonTimeline);
    LRESULT OnRefreshPanelLater(WPARAM, LPARAM);
    void LoadSkillMenu();
    void CreateTools();
    void LoadSharedBitmaps();
    // Makes the palette of a slot anew (destroying the old one).
    void MakePalette(CToolsDlgBase*& pSlot, int nKind);
    void ShowPalette(CToolsDlgBase*& pSlot, int nKind);
    void HidePalette(CToolsDlgBase* pSlot);
    void ClosePalette(CToolsDlgBase*& pSlot);
    void MapBarAndPaletteCommands();
    BOOL CreateUIFonts();
    // The scope (0..3) of a select tool or scope command, -1 for other ids.
    static int ScopeOfCommand(UINT nID);
    void FocusView() const;
};
