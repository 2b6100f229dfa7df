// The window's answers to what the model asks of it (model/ModelHost.h): each
// goes to the document or the main window of the moment, and does nothing
// while neither exists.
#pragma once

#include "model/ModelHost.h"

// Implements the model's host interface on top of the application's window, so that model code can
// ask for drawing, dialogs, refreshes and settings through CModelHost alone. Methods that take a
// project serve that project's document, and those without one serve whatever document, window or
// application is current. The class declares no fields, so one object can serve successive
// documents. Answers given through reference parameters come with a BOOL, which callers check
// before reading them.
class CZivModelHost : public CModelHost
{
public:
    // --- waiting events and progress
    int PumpMessages(BOOL bIdle) override;
    void WriteBugReport(CZivProject* pProject, const CString& text) override;

    // --- panels and lists
    void AfterKeyFramesChanged(int first, int count) override;
    void InsertKeyFrames(int first, int count) override;
    // left and top are in stage units, with origin and zoom taken out. FALSE also covers empty
    // drag bounds and a zoom of zero.
    BOOL GetSelectionStagePosition(double& left, double& top) override;

    // --- canvas, overlays and play
    BOOL HasMainWindow() override;
    // May be null; the pointer is looked up afresh at each call, so callers should not keep it.
    CMainFrame* MainWindow() override;
    void DrawBackgroundImage(CDibSurface* pSurface, POINT origin, float zoom) override;
    void DrawTraceImage(CDibSurface* pSurface, POINT origin, float zoom) override;
    void DrawCurrentOverlay(CDibSurface* pSurface) override;
    void DrawToolTransient(CDibSurface* pSurface) override;
    void UpdateCanvasFootprints(CKeyFrame* pFrame) override;
    void ShowSelectedObject(BOOL bSelected) override;
    int MainWindowKeyFrame() override;
    void SetMainWindowKeyFrame(int index) override;
    BOOL IsBonesFrameFilled() override;
    ShapeByFrame* BonesShape() override;
    // Clears the filled flag along with the shape, so a caller that still needs the shape must
    // fetch it with BonesShape first.
    void EndBonesShape() override;
    int ButtonStateMode() override;

    // --- editing state
    void AddUserAction(CZivProject* pProject, const CString& text) override;
    void FreeCopiedKeyFrames() override;
    void EndPointEditing() override;
    void RefreshObjectList(BOOL bAlsoTimeline) override;
    void RefreshMovieOverview(BOOL bUnused) override;
    void RefreshListWindows(BOOL bUnused) override;
    void MarkTimelineDirty() override;
    void PostCommand(UINT nId) override;
    void RefreshAfterHistoryJump(CZivProject* pProject) override;
    // count limits the current key frame, while range is the upper end of the navigation bar; the
    // two are separate numbers.
    BOOL ShowFramesLeftAfterUndo(CZivProject* pProject, int count, int range) override;
    // added is the number of new frames, not the new total.
    void ShowFramesAddedAtEnd(CZivProject* pProject, int added) override;
    // range is the new total for the bar, unlike the increment that ShowFramesAddedAtEnd takes.
    void ShowInsertedFrames(int range) override;
    BOOL AsksAddToMovie() override;
    // Gives one of the choice constants of CModelHost, or -1 when nothing was chosen, so test for
    // a negative result before using it.
    int AskAddToMovieChoice(BOOL bScenes, const CString& caption, int nDefault) override;
    CString MakeRelativePath(CZivProjectFile* pDoc, const CString& path) override;
    int SelectionScope() override;
    // Gives null when the holder is null or no document is open.
    CGlyphHolder* CopyStateDrawing(const CGlyphHolder* pHolder) override;

    // --- text and fonts
    CString GetUiFontName() const override;
    int GetUiFontCharSet() const override;
    BOOL CreateLabelGlyphs(CZivProjectFile* pDoc, LOGFONT& logFont, CShapeFont* pFont, const CString& text) override;
    CShapeFont* ChooseLibraryFont() override;
    const CInstalledFonts* InstalledFontsOf(CMainFrame* pFrame) override;
    // color is both the starting colour and the result.
    BOOL PickTextColor(CMainFrame* pFrame, COLORREF& color) override;

    // --- scripts and export
    void ShowRemovedMotionScripts(const CStringArray& lines) override;
    void RepaintCanvas() override;
    void ReloadStylesForExport(CZivProject& project) override;
    BOOL GetExportProgramFolder(CZivProject& project, CString& folder) override;
    BOOL UpdateExportStageOrigin(POINT& origin) override;
    void WarnExternalUrlsWithLocalSecurity(CZivProject& project, int version) override;
    void ShowExportReport(const CString& text, const CString& caption) override;
    CString ImportedClipScript(CZivProject& project, const CShapeParent& object, BOOL bPreview,
                               BOOL& bNoticeShown) override;

    // --- controls, library and media
    const CBitmap* SharedButtonImages(int n) override;
    // Both outputs are copies taken at the time of the call and do not follow later scrolling or
    // zooming.
    BOOL GetStageFrame(CRect& rcStage, CPoint& ptOrigin) override;
    void SetCurrentKeyFrame(int nFrame) override;
    BOOL IsInstanceNameFree(const CString& name) override;

    // --- vector import
    void EndModeForImport() override;
    // Pairs with EndModeForImport: that one runs before the import, this one after it, when the
    // selection has to stay.
    void EndVectorImport() override;
    void ShowAllMasking(CZivMovie& movie) override;
    void ShowImportMessages(const CStringArray& lines, const CString& caption) override;

    // --- SWF import
    void ShowImportedStageSize(int width, int height) override;

    // --- sound previews
    void PlaySoundInTestPage(const CZivProject* pProject, CSwfSound& sound) override;

    // --- outside audio editors of the sound panels
    int AudioEditorCount() override;
    void ShowAudioEditorMenu(CWnd* pOwner, int x, int y) override;
    BOOL LaunchAudioEditor(int nIndex, PROCESS_INFORMATION* pInfo, const CSwfSound* pSound) override;
    BOOL IsAudioEditorRunning() override;
    // The flag is kept by the application, so IsAudioEditorRunning gives the same answer to every
    // panel that asks.
    void SetAudioEditorRunning(BOOL bRunning) override;

    // --- outlines drawn as symbols
    BOOL DrawsOutlinesAsSymbols() override;

    // --- media/
    int LocateMissingSoundFile(CZivProjectFile* pDoc, const CString& storedPath, CString& usePath) override;
    // --- import
    BOOL LocateImageFile(CZivProjectFile* pDoc, const CString& storedPath, const CString& absolutePath,
                         CString& usePath) override;
    // --- model/
    int AskNumberOfFramesToAdd() override;
    // --- file/
    BOOL HoldsEditsOf(const CZivProject* pProject) override;
};
