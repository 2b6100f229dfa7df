// CModelHost: what the movie model, the project file, the text objects and
// the script compiler ask of the program around them: the refreshes of the
// window's panels, the canvas and its overlays, the progress of long work.
// The window installs its own host when it makes the document; without one
// (a test, a tool, an export run on its own) the defaults below do nothing
// and answer as a program without a window would.
#pragma once

#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CBitmap;
class CZivProject;
class CDibSurface;
class CKeyFrame;
class CMainFrame;
class CShapeFont;
class CShapeParent;
class CZivProjectFile;
class CZivProject;
class CZivMovie;
class ShapeByFrame;
class CSwfSound;
class CGlyphHolder;
class CInstalledFonts;
struct LOGFONT;
struct PROCESS_INFORMATION;

class CModelHost
{
public:
    virtual ~CModelHost() = default;

    // --- waiting events and progress
    // Handles the window's waiting events during long work: 1 when the
    // program was asked to quit (never with bIdle).
    virtual int PumpMessages(BOOL bIdle)
    {
        (void)bIdle;
        return 0;
    }
    // Appends the text, with the audit trail, to the bug report of the
    // project's document.
    virtual void WriteBugReport(CZivProject* pProject, const CString& text)
    {
        (void)pProject;
        (void)text;
    }

    // --- panels and lists
    // The timeline after count key frames from first took objects carried
    // on, and the insertion of count new key frames after first.
    virtual void AfterKeyFramesChanged(int first, int count)
    {
        (void)first;
        (void)count;
    }
    virtual void InsertKeyFrames(int first, int count)
    {
        (void)first;
        (void)count;
    }
    // The top-left corner of the canvas selection in stage units, for the
    // properties panel; FALSE without a selection rectangle.
    virtual BOOL GetSelectionStagePosition(double& left, double& top)
    {
        (void)left;
        (void)top;
        return FALSE;
    }

    // --- canvas, overlays and play
    // A main window is there to show the model's changes.
    virtual BOOL HasMainWindow() { return 0; }
    // The main window, for callers above the model that want it back (the
    // model itself only hands it on).
    virtual CMainFrame* MainWindow() { return nullptr; }
    // The document's background and trace images, painted into the canvas.
    virtual void DrawBackgroundImage(CDibSurface* pSurface, POINT origin, float zoom)
    {
        (void)pSurface, (void)origin, (void)zoom;
    }
    virtual void DrawTraceImage(CDibSurface* pSurface, POINT origin, float zoom)
    {
        (void)pSurface, (void)origin, (void)zoom;
    }
    // The current overlay's handles, and what the current tool shows while
    // a gesture goes on, over the canvas's picture.
    virtual void DrawCurrentOverlay(CDibSurface* pSurface) { (void)pSurface; }
    virtual void DrawToolTransient(CDibSurface* pSurface) { (void)pSurface; }
    // The canvas's footprint grid takes the key frame's shapes.
    virtual void UpdateCanvasFootprints(CKeyFrame* pFrame) { (void)pFrame; }
    // After an object was selected alone (or the selection emptied): the
    // window's selection state, the canvas and the lists' selections.
    virtual void ShowSelectedObject(BOOL bSelected) { (void)bSelected; }
    // The main window's own current key frame (HasMainWindow only), and
    // setting it.
    virtual int MainWindowKeyFrame() { return 0; }
    virtual void SetMainWindowKeyFrame(int index) { (void)index; }
    // The Create bones mode: whether the pose frame was filled, the shape
    // that takes the new skeleton, and the end of the pose.
    virtual BOOL IsBonesFrameFilled() { return 0; }
    virtual ShapeByFrame* BonesShape() { return nullptr; }
    virtual void EndBonesShape() {}
    // The button state being edited (0 Up, 1 Over, 2 Down).
    virtual int ButtonStateMode() { return 0; }

    // --- editing state
    // The user's action goes into the document's audit trail.
    virtual void AddUserAction(CZivProject* pProject, const CString& text) { (void)pProject, (void)text; }
    // An edit of the objects ends what a frame-level undo could take back.
    virtual void FreeCopiedKeyFrames() {}
    // Selecting an object ends point editing and the wider scopes.
    virtual void EndPointEditing() {}
    // The window's lists of objects and frames and the movie overview.
    virtual void RefreshObjectList(BOOL bAlsoTimeline) { (void)bAlsoTimeline; }
    virtual void RefreshMovieOverview(BOOL bUnused) { (void)bUnused; }
    virtual void RefreshListWindows(BOOL bUnused) { (void)bUnused; }
    // The timeline's frames and rows are drawn again.
    virtual void MarkTimelineDirty() {}
    // A command for the main window once the current one is done.
    virtual void PostCommand(UINT nId) { (void)nId; }
    // After a jump in a history window of the document's movie: the canvas,
    // the list of objects and the overview show the new versions.
    virtual void RefreshAfterHistoryJump(CZivProject* pProject) { (void)pProject; }
    // After an undo took empty frames off the end: the navigation bar's
    // range (range frames, count key frames), the current key frame and the
    // lists. FALSE when no main window shows them.
    virtual BOOL ShowFramesLeftAfterUndo(CZivProject* pProject, int count, int range)
    {
        (void)pProject, (void)count, (void)range;
        return 0;
    }
    // After frames were added at the end: the range grows by them, the lists
    // refresh and the canvas shows them.
    virtual void ShowFramesAddedAtEnd(CZivProject* pProject, int added) { (void)pProject, (void)added; }
    // After inserted frames were placed: the range runs to range frames,
    // the lists refresh and the canvas repaints.
    virtual void ShowInsertedFrames(int range) { (void)range; }
    // The choices of the "Add to Movie" question, in its order.
    enum AddToMovieChoice { kCurrentFrame = 0, kAllFrames, kCurrentToLast, kCurrentToNextLabel, kCurrentToSceneEnd };
    // Whether a new object asks where it goes (the preference).
    virtual BOOL AsksAddToMovie() { return 1; }
    // Asks where a new object goes (with the scene choice when bScenes):
    // the choice, or -1 when the author cancels. Nobody to ask: the default.
    virtual int AskAddToMovieChoice(BOOL bScenes, const CString& caption, int nDefault)
    {
        (void)bScenes, (void)caption;
        return nDefault;
    }
    // A path made relative to the document's project folder where it lies
    // inside it (the program's own folder never counts as one).
    virtual CString MakeRelativePath(CZivProjectFile* pDoc, const CString& path)
    {
        (void)pDoc;
        return path;
    }
    // The selection scope that selecting an object, a point or a control
    // point follows: 0 this frame, 1 all frames, 2 this frame to the first,
    // 3 this frame to the last. Without a window, the published one.
    virtual int SelectionScope();
    // A holder of its own for a button state's drawing: a copy of the
    // drawing on a copy of its definition, named and listed in the current
    // movie; none without a document.
    virtual CGlyphHolder* CopyStateDrawing(const CGlyphHolder* pHolder)
    {
        (void)pHolder;
        return nullptr;
    }

    // --- text and fonts
    // The face and the character set of the program's own texts (name
    // labels, the outlines of characters the chosen font lacks).
    virtual CString GetUiFontName() const { return "Arial"; }
    virtual int GetUiFontCharSet() const { return 0; }
    // Makes the glyphs of an instance-name label in the label font (library
    // mode: they stay in the font), as the text tool of the document's main
    // window does, which also notes a substituted face or an unreadable
    // outline in the status bar. FALSE when no glyphs could be made. (The
    // default, beside the label painting in view/paint/NameLabel.cpp, makes
    // them in the label font alone.)
    virtual BOOL CreateLabelGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text);
    // The font library's "Add Font": the author chooses the face of a new
    // library font in the window's dialog, and the font comes with the
    // glyphs of every character of its character set. Null when cancelled,
    // and without a window.
    virtual CShapeFont* ChooseLibraryFont() { return nullptr; }
    // The faces a main window lists for the text dialogs it opens; none
    // without the window.
    virtual const CInstalledFonts* InstalledFontsOf(CMainFrame* pFrame)
    {
        (void)pFrame;
        return nullptr;
    }
    // The plain colour picker of a text dialog (no transparency), over the
    // main window: TRUE with the colour chosen, FALSE when cancelled, and
    // without a window.
    virtual BOOL PickTextColor(CMainFrame* pFrame, COLORREF& color)
    {
        (void)pFrame, (void)color;
        return FALSE;
    }

    // --- scripts and export
    // Shows the author the motion scripts that an export took off (one line
    // each); nothing without the window.
    virtual void ShowRemovedMotionScripts(const CStringArray& lines) { (void)lines; }
    // The canvas is painted again once an HTML5 export took effects off.
    virtual void RepaintCanvas() {}
    // Before an export: the media-player styles are read afresh from the
    // program's folders when the application's settings ask for it
    // ("LoadStylesOnExport"); nothing without the application.
    virtual void ReloadStylesForExport(CZivProject& project) { (void)project; }
    // The folder of the program's files that an export copies in, as the
    // application of the project's document knows it; FALSE without one.
    virtual BOOL GetExportProgramFolder(CZivProject& project, CString& folder)
    {
        (void)project, (void)folder;
        return FALSE;
    }
    // The stage's corner on the canvas in twips, brought up to date with the
    // movie's size first; FALSE, origin left alone, without a main window.
    virtual BOOL UpdateExportStageOrigin(POINT& origin)
    {
        (void)origin;
        return FALSE;
    }
    // Warns once that web pages of other domains may not show when a file of
    // version 8 or later plays with local file security; nothing without
    // the window.
    virtual void WarnExternalUrlsWithLocalSecurity(CZivProject& project, int version)
    {
        (void)project, (void)version;
    }
    // The report an export shows once its file is written (a list of what
    // it changed or left out), under the caption; nothing without a window.
    virtual void ShowExportReport(const CString& text, const CString& caption) { (void)text, (void)caption; }
    // The frame script of the clip of an imported GIF or 3D model, written
    // from its template beside the program (a relative source made absolute
    // for a preview); the missing GIF player's notice once a build
    // (bNoticeShown). Empty without the application.
    virtual CString ImportedClipScript(CZivProject& project, const CShapeParent& object, BOOL bPreview,
                                       BOOL& bNoticeShown)
    {
        (void)project, (void)object, (void)bPreview, (void)bNoticeShown;
        return CString();
    }

    // --- controls, library and media
    // The main window's strip of shared button images n (1 to 5), or null.
    // Strip 3 holds the small buttons of the dialogs, 16 pixels a cell.
    static constexpr int kSmallButtonStrip = 3, kSmallButtonWidth = 16;
    static constexpr int kSmallUpCell = 1, kSmallDownCell = 2, kSmallDeleteCell = 3, kSmallAddCell = 10,
                         kSmallBrowseCell = 23, kSmallHelpCell = 28;
    virtual const CBitmap* SharedButtonImages(int n)
    {
        (void)n;
        return nullptr;
    }
    // The stage's frame on the canvas and the canvas origin (window pixels):
    // FALSE, both left alone, without a main window.
    virtual BOOL GetStageFrame(CRect& rcStage, CPoint& ptOrigin)
    {
        (void)rcStage;
        (void)ptOrigin;
        return FALSE;
    }
    // Makes the key frame the current one of the edited movie, as a click on
    // its cell in the timeline does.
    virtual void SetCurrentKeyFrame(int nFrame) { (void)nFrame; }
    // No object on the main movie's stage has the name as its instance
    // name; TRUE without a document.
    virtual BOOL IsInstanceNameFree(const CString& name)
    {
        (void)name;
        return TRUE;
    }

    // --- vector import
    // Before an import into the key frame: the canvas's mode ends and the
    // window switches to Select/Move (no overlay, the arrow), so that what
    // the import selects stays selected.
    virtual void EndModeForImport() {}
    // After it: Select/Move stays the tool with the imported shapes
    // selected, and the canvas and the lists show them.
    virtual void EndVectorImport() {}
    // An import made every mask of the movie show its masking: the
    // window's Options > Show All Masking turns on with them.
    virtual void ShowAllMasking(CZivMovie& movie) { (void)movie; }
    // The problems an import met, one a line, shown to the author.
    virtual void ShowImportMessages(const CStringArray& lines, const CString& caption)
    {
        (void)lines, (void)caption;
    }

    // --- SWF import
    // The movie took an imported SWF's stage size: the application keeps
    // it as the size of new movies, and the canvas shows the stage at zoom
    // 1, centred, with the zoom box saying so.
    virtual void ShowImportedStageSize(int width, int height) { (void)width, (void)height; }

    // --- sound previews
    // Plays a sound that the program cannot play itself (MP3) in a small
    // movie of its own, shown in the preview page; nothing without the
    // window.
    virtual void PlaySoundInTestPage(const CZivProject* pProject, CSwfSound& sound) { (void)pProject, (void)sound; }

    // --- outside audio editors of the sound panels
    // The editors set in the preferences, the menu of them shown at the
    // point (window pixels) for the owner, whose commands start them.
    virtual int AudioEditorCount() { return 0; }
    virtual void ShowAudioEditorMenu(CWnd* pOwner, int x, int y) { (void)pOwner, (void)x, (void)y; }
    // Starts editor nIndex on the sound's file: FALSE when it did not start;
    // otherwise pInfo holds the process and an editor is running.
    virtual BOOL LaunchAudioEditor(int nIndex, PROCESS_INFORMATION* pInfo, const CSwfSound* pSound)
    {
        (void)nIndex, (void)pInfo, (void)pSound;
        return FALSE;
    }
    // An editor started from the program still runs; its end clears it.
    virtual BOOL IsAudioEditorRunning() { return FALSE; }
    virtual void SetAudioEditorRunning(BOOL bRunning) { (void)bRunning; }

    // --- outlines drawn as symbols
    // The program's setting that new outlines are drawn as symbols.
    virtual BOOL DrawsOutlinesAsSymbols() { return FALSE; }

    // --- media/
    // A sound's file is not where the project says (storedPath): the
    // document's moved-files folder, then the author in the window's
    // "Cannot Find File" dialog. 1 and the path to use in usePath, or 0 when
    // the file stays missing; nobody to ask without the window.
    virtual int LocateMissingSoundFile(CZivProjectFile* pDoc, const CString& storedPath, CString& usePath)
    {
        (void)pDoc, (void)storedPath, (void)usePath;
        return 0;
    }
    // --- import
    // The file of an image the project uses (storedPath as the project keeps
    // it, absolutePath made absolute against its folder), asked when it is
    // neither there nor in the project's moved-files folder (the image looks
    // there first): where the author points to in the window's "Cannot Find
    // File" dialog. TRUE and the path to use, FALSE when it stays missing.
    // Without the window, nobody is asked.
    virtual BOOL LocateImageFile(CZivProjectFile* pDoc, const CString& storedPath, const CString& absolutePath,
                                 CString& usePath)
    {
        (void)pDoc, (void)storedPath, (void)absolutePath, (void)usePath;
        return FALSE;
    }
    // --- model/
    // How many frames Add Blank Frames... and Duplicate Last Frame... add:
    // the author's answer in the window's "Number of Frames" dialog (1 to
    // 999), 0 on Cancel. Nobody to ask without the window: none are added.
    virtual int AskNumberOfFramesToAdd() { return 0; }
    // --- file/
    // Whether the window holds undo or redo steps of its own that name the
    // project's key frames or definitions (a frame deletion to undo, an
    // edit of a definition): an open that would write the project aside
    // and read it back keeps it whole instead. Without the window, none.
    virtual BOOL HoldsEditsOf(const CZivProject* pProject)
    {
        (void)pProject;
        return FALSE;
    }
};

// The installed host, or one whose answers are the defaults above.
CModelHost& QxModelHost();
void QxSetModelHost(CModelHost* pHost);
