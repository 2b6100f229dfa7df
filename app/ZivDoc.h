// CZivDoc: the one document of the application, the open project. It owns
// the main movie and its holder, the scenes, the per-project settings and the
// audit trail, points to the movie being edited (the main movie or the movie
// of a clip opened for editing) and forwards most model operations to that
// movie. It is a project file (CZivProjectFile, model/ZivProject.h): the
// project with the record context of its streams, which the window adds to.
#pragma once

#include "app/MovieUsage.h"
#include "app/PlayTimer.h"
#include "components/AS3ComponentSkin.h"
#include "effects/EasingEqn.h"
#include "file/ZivTagStream.h"
#include "model/FillPreview.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Collections.h"
#include "platform/Dib.h"
#include "platform/Document.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "tools/AuditTrail.h"
#include "view/DibSurface.h"

#include <memory>
#include <set>
#include <vector>

class CKeyFrame;
class CScene;
class CShapeParent;
class CShapeFont;
class CGlyphHolder;
class CShapeBitmap;
class CSwfSound;
class ShapeByFrame;
class CTweenShape;
class CZivMovieHolder;
class CMainFrame;
class CExportSwf0;
class CMovieTreeTarget;
class CMotionScriptEffect;
class CZivView;
class CDC;
class CZivApp;
class CCmdUI;

class CZivDoc : public CDocument, public CZivProjectFile
{
    DECLARE_DYNCREATE(CZivDoc)
public:
    CZivDoc();
    ~CZivDoc() override;

    // --- life
    void InitDocument();
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void ResetDocumentContents();
    void SetModifiedFlag(BOOL bModified = TRUE) override;

    // --- movies

    // --- project file (app/ZivDocFile.cpp)
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Reads the project into the document: 1 when it was read; otherwise
    // the document is left as it was.
    int OpenProject(LPCTSTR path);
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Writes the document to the target: 1 when it was written (or, for an
    // autosave, when there was nothing to save); the former file stays
    // whole when anything fails.
    int OnSave(LPCTSTR path, BOOL bAutoSave);
    void AutoSave();
    // Loads the components project the library starts with; 0 when it is
    // missing or cannot be read.
    int OpenComponentsProject();
    // The same from the given project file; its clips join the library as
    // component clips. Nothing of a file that fails to read stays.
    int OpenComponentsProject(const CString& path);
    // Set once the user has been told that the components could not be
    // loaded: the notice is given once while the program runs.
    static BOOL& s_bComponentsNoticeShown;
    // Writes what the edited timeline has copied (frames, else objects) to
    // that file before a new document or an open replaces it: the kind
    // written for the paste afterwards, 0 when nothing was copied or written.
    int KeepCopiedForNextProject();

    // --- trace file
    // Appends a report with the audit trail to "bugreport.txt" in the
    // user's data folder.
    void WriteBugReport(const CString& text) override;
    CString GetBugReportPath() const;
    CAuditTrail& GetAuditTrail() { return m_AuditTrail; }

    // --- record look-ups in the current movie (the project file's), beside
    // the forwarders of the same names below
    using CZivProjectFile::GetBitmapIndex;
    using CZivProjectFile::GetShapeParentIndex;

    // --- forwarders to the current movie: clipboard
    int ClearCopyBuffers();
    CKeyFrame* GetCopiedKeyFrame(int index) const;
    void ForgetCopiedShapes();
    void ForgetCopiedKeyFrames();
    int GetCopiedKeyFrameCount() const;
    int GetCopiedSoundIndex(const CSwfSound* pSound) const;
    void AddCopiedParent(CShapeParent* pParent);
    void AddCopiedParent2(CShapeParent* pParent);
    CShapeParent* GetCopiedParent(int index) const;
    CShapeParent* GetCopiedParent2(int index) const;
    int GetCopiedParentIndex(const CShapeParent* pParent) const;
    int GetCopiedParent2Index(const CShapeParent* pParent) const;
    int GetCopiedGlyphHolderIndex(const CGlyphHolder* pHolder) const;
    int GetCopiedBitmapIndex(const CShapeBitmap* pBitmap) const;
    int GetCopiedParentCount() const;
    int GetCopiedParent2Count() const;

    // --- painting: the key frame at the index paints into the view's
    // surface at the origin and zoom and the surface goes to the device context
    void DrawFrame(CZivView* pView, int index, CDC* pDC, int x, int y, float zoom);

    // --- forwarders: key frames
    void AppendNewKeyFrame();
    void AppendBonesFrame();
    int GetKeyFrameIndex(const CKeyFrame* pFrame) const;
    int FindKeyFrame(const CKeyFrame* pFrame) const;
    int GetKeyFrameOfVisibleFrame(int n) const;
    int GetVisibleFrameNumber(int index) const;
    void AddFrameGroup(CKeyFrame* pGroup, int index);
    void SetKeyFrameAt(CKeyFrame* pFrame, int index);
    CKeyFrame* GetKeyFrame(int index) const;
    CKeyFrame* GetAltKeyFrame(int index) const;
    // Entry i of the key frames set aside while a bones pose is made.
    CKeyFrame* GetSecondFrameListEntry(int index) const;
    void RemoveKeyFrame(CKeyFrame* pFrame);
    CKeyFrame* GetCurrentKeyFrameItem() const;
    int InsertKeyFrameCopy(int index, BOOL bToEnd);
    int InsertBlankKeyFrame(int index, BOOL bToEnd);
    int GetPlayFrameCount() const;
    void InsertKeyFrame(int index, CKeyFrame* pFrame);
    void AddAltKeyFrame(CKeyFrame* pFrame);
    void CompactKeyFrames();
    void DeleteAltKeyFrames();
    // The objects of key frame i lose their selection.
    void ResetFrame(int index);
    BOOL CanUndoKeyFrame(int index) const;
    BOOL CanRedoKeyFrame(int index) const;
    void SetCurrentFont(CShapeFont* pFont);
    CShapeFont* GetCurrentFont() const;
    BOOL GetMovieChangedFlag() const;
    void SetMovieChangedFlag(BOOL bChanged);
    BOOL GetMovieChangedFlag2() const;
    void ClearTemplateSlots();
    void AddTweenShape(CTweenShape* pTween);

    // --- forwarders: registries
    CShapeParent* GetBonesParent(int index) const;
    CShapeParent* GetCharGlyphParent(int index) const;
    CGlyphHolder* GetGlyphHolder(int index) const;
    CSwfSound* GetSound(int index) const;
    CSwfSound* FindSoundByName(const CString& name) const;
    CShapeBitmap* FindBitmapByName(const CString& name) const;
    // The document's image of a file, read into a new image of the movie
    // when it has none yet; null when the file cannot be read.
    CShapeBitmap* GetBitmapOfFile(const CString& path);
    // The parents in save order.
    CShapeParent* GetSavedParent(int index) const;
    void InsertSavedParent(int index, CShapeParent* pParent);
    void SetSavedParent(int index, CShapeParent* pParent);
    int GetSavedParentIndex(const CShapeParent* pParent) const;
    int GetSavedParentCount() const;
    void MoveShapeDepth(CShapeParent* pFirst, CShapeParent* pSecond);
    CShapeParent* GetShapeParentAtDepth(int depth) const;
    int GetShapeParentIndex(const CShapeParent* pParent) const;
    int GetBonesParentIndex(const CShapeParent* pParent) const;
    int GetGlyphHolderIndex(const CGlyphHolder* pHolder) const;
    int GetSoundIndex(const CSwfSound* pSound) const;
    int GetBitmapIndex(const CShapeBitmap* pBitmap) const;
    int GetCharGlyphParentIndex(const CShapeParent* pParent) const;
    int GetShapeParentCount() const;
    int GetBonesShapeCount() const;
    int GetCharGlyphParentCount() const;
    int GetSymbolGlyphParentCount() const;
    int GetFontCount() const;
    int GetGlyphHolderCount() const;
    int GetSoundCount() const;
    int GetBitmapCount() const;
    // The read-slot reservations; the counts held in m_InsertOffsets are added.
    void SetShapeParentArraySize(int count);
    void SetBonesParentArraySize(int count);
    void SetFontArraySize(int count);
    void SetGlyphHolderArraySize(int count);
    void SetCharGlyphParentArraySize(int count);
    void SetSymbolGlyphParentArraySize(int count);
    void SetSoundArraySize(int count);
    void SetBitmapArraySize(int count);

    // --- forwarders: names
    void GetNewShapeName(CString& name) const;
    void GetNewBonesName(CString& name) const;
    void GetNewGroupName(CString& name) const;
    void GetNewMovieClipInstanceName(CString& name) const;
    void GetNewButtonInstanceName(CString& name) const;
    BOOL IsInstanceNameUsed(const CString& name) const;
    BOOL HasDuplicateInstanceNames() const;

    // --- movie-tree checks: each sets the flag to 1 when the movie, or the
    // movie of any clip placed in it (each movie visited once), has the
    // feature, and to 0 when none has it
    void TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasHtmlText(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasMotionScripts(const CZivMovie* pMovie, BOOL& bFound, int version) const;
    void TreeHasVersion8Effects(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasVersion10Filters(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasVersion10MotionScripts(const CZivMovie* pMovie, BOOL& bFound) const;
    // Also marks the version-6 components for inclusion when one is found.
    void TreeHasVersion6Components(const CZivMovie* pMovie, BOOL& bFound);
    // Four outputs, each set by the first movie that has the feature; the
    // walk ends as soon as any is set and leaves the others as they were.
    void TreeHasVersion9Features(const CZivMovie* pMovie, BOOL& bComponent, BOOL& bAnimatedGif, BOOL& bImported3D,
                                 BOOL& bMotionScript) const;
    void TreeHasVersion10ComponentSkins(const CZivMovie* pMovie, BOOL& bFound);
    void TreeHasEmbeddedFonts(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasVideo(const CZivMovie* pMovie, BOOL& bFound) const;
    // Over the definitions only; the answer is the result.
    BOOL TreeHasExternalUrls(const CZivMovie* pMovie) const;
    void LibraryHasSharedSlideShow(BOOL& bFound) const;
    // Warns once that web pages of other domains may not show when a file
    // of version 8 or later plays with local file security.
    void WarnExternalUrlsWithLocalSecurity(int version);

    // --- forwarders: clean-up
    void PurgeUnusedParents();
    int DeleteUnreferencedObjects();

    // --- forwarders: merging and instance names (app/ZivDocMerge.cpp)
    void MergeDuplicateFonts();
    void MergeDuplicateSounds();
    void MergeDuplicateBitmaps();
    void MakeInstanceNamesUnique();
    // The steps before a save (MergeDuplicatesInMovieTree, AdjustPaths) are
    // the project file's.

    // --- forwarders: whole-movie passes (app/ZivDocPasses.cpp)
    // Selection resets of the current movie's key frames: objects of every
    // frame (or of all but one), symbol points outside a frame, bone points,
    // points, vertices and control points of every frame.
    void ResetFrames();
    void ResetOtherFrames(CKeyFrame* pFrame);
    void RefreshFrameShapes(CKeyFrame* pFrame);
    void InvalidateOtherFrames(CKeyFrame* pFrame);
    void RefreshFrames();
    void InvalidateFrames();
    void UpdateFramesA();
    void UpdateFramesB();
    // The shapes of the definition get their fill placed again.
    void ForEachShapeInFrames(CShapeParent* pParent);
    void PrepareShapesForOldFiles();
    // The symbols keep only their current drawing.
    void ResetFontUsage();
    // Refresh broadcasts of the current movie (the movie's operations of
    // the same names).
    void UpdateAllFrames();
    void UpdateAllFramesB();
    void UpdateBonesFrames();
    void ResetShapeCaches();
    void ResetEffectCachesA();
    void ResetEffectCachesB();
    void SetFramesValue(int value);
    void NotifyFrames();
    // app/ZivDocFrames.cpp
    void RefreshKeyFrameItems();
    void AfterKeyFramesDeleted();
    // app/ZivDocInsert.cpp
    void PrepareSecondFrames();

    // --- forwarders: undo, redo and frame lists (app/ZivDocFrames.cpp)
    // Edit > Undo and Edit > Redo from the key frame at the index.
    void Undo(int index);
    void Redo(int index);
    // A jump in the undo-history (redo-history) window.
    void HistoryStepBack(CZivMovie::HistoryList& list);
    void HistoryStepForward(CZivMovie::HistoryList& list);
    void MoveSelectedKeyFramesLater();
    void MoveSelectedKeyFramesEarlier();
    // Copies the current key frame's selection into the next key frame, or
    // into a new one after the last key frame of the scene; the new index.
    int ExtendAfterLastFrame();
    void RenumberSceneNames();

    // --- forwarders: insertion and templates (app/ZivDocInsert.cpp)
    // Reads another project into the current movie's side list, its movies
    // numbered first and its tree prepared after; with bProjectFolder the
    // file's own folder is the project folder while it is read, so that the
    // files it refers to are found beside it, and the loaded assets keep
    // their files by absolute paths. 1 when read; 0 with the document as it
    // was.
    int ClearForInsert(const CString& path, BOOL bDeleteSide, BOOL bInvert, BOOL bProjectFolder, BOOL bPurgeLibrary);
    void InsertMovieFrames(BOOL bShift);
    // Template slot i takes the colour and transparency, and so do the
    // loaded shapes that had its former ones.
    void SetTemplateSlot(int slot, COLORREF color, int transparency);
    // The loaded shapes' body colours and transparencies fill the free
    // template slots.
    void ResetTemplateShapes();
    // A template or project file read into the current movie's side frames
    // for insertion (the side frames read before go), its colours added to
    // the free template slots. 1 when read. With bPurgeLibrary the library
    // entries not marked as kept go before the read (MarkLibraryKept).
    int LoadFileForInsert(const CString& path, BOOL bPurgeLibrary = FALSE);
    // The loaded template fitted to the text and settings
    // (CZivMovie::ApplyTemplateText); the number of its key frames.
    int GenerateTextEffect(const CString& text, const CString& faceName, int weight, BOOL bItalic, int charSet,
                           int size, int factor, int offsetX, int offsetY, int speed, int keyFrameLimit,
                           const CString& templatePath);

    // --- forwarders: per-object passes (app/ZivDocPrepass.cpp)
    // The movie being edited runs the pass over its main key-frame list.
    void NumberShapeOccurrences(int index);
    void GetShapeFrameRange(CShapeParent* pParent, int& count, int& first, int& last);
    int GetOtherParentIndex(const CShapeParent* pParent) const;
    void UpdateDepthNumbers();

    // --- forwarders: playback (app/ZivDocPlay.cpp)
    // The canvas play of the main window's Play Once and Play in Internal
    // Player: the shown frame number where playing stopped.
    int PlayOnCanvas(CZivView* pView);
    void DrawPlayFrame(CZivView* pView, CDC* pDC);
    int CaptureFrames(class CWnd* pWnd);
    // File > Export/Publish Movie > As Frame Captures... (32872).
    static constexpr UINT kCmdCaptureFrames = 32872;
    void OnCaptureFrames();
    void OnUpdateCaptureFrames(CCmdUI* pCmdUI);
    // Maps the capture command to the handlers above.
    static void MapPlayCommands(CCmdMapOf<CZivDoc>& map);
    // Splits m_CaptureFile into base, extension and first number (1 without
    // digits) and clears m_bCaptureWhilePlaying; FALSE, after a message,
    // when the extension is missing or (when checked) not bmp, jpg or png.
    BOOL ParseCaptureFileName(BOOL bCheckExtension);
    // Asks for the first capture's file in the format ("BMP" 0, "JPG" 1,
    // "PNG" 2), defaultName and the format's extension offered, and splits
    // it into the capture names; FALSE when cancelled or refused.
    BOOL AskCaptureFile(int nFormat, const CString& defaultName, class CWnd* pWnd);
    // The browser road of the frame captures (app/SwfCapture.cpp).
    void CaptureFromBrowser();
    // The AVI (bAvi) or animated GIF (bGif) export of the movie through the
    // browser's captures (app/ZivDocVideo.cpp).
    void CaptureAndExport(BOOL bAvi, BOOL bGif);
    int m_nCaptureCounter = 0;           // makes the default capture names
    BOOL m_bCaptureWhilePlaying = 0;     // the play loop captures every picture it paints
    CString m_CaptureDefaultName;        // prefix of the default capture names
    // The play intervals last chosen in Play Portion of Movie: the first and
    // last key frame of the absolute one, the frames before and after the
    // current key frame of the relative one; -1 when none.
    int m_nPlayIntervalStart = -1, m_nPlayIntervalEnd = -1;
    int m_nPlayFramesBefore = -1, m_nPlayFramesAfter = -1;
    BOOL m_bSelectionMade = 0;           // an explorer tree selected objects

    // --- scenes and frame arithmetic
    BOOL IsFirstKeyFrameOfScene(const CKeyFrame* pFrame, const CScene* pScene) const;
    BOOL IsParentInScene(CShapeParent* pParent, const CScene* pScene) const;
    void AddNamedScene(const CString& name);
    void DeleteCurrentScene();
    void ShowCurrentScene();
    // The Add Scene command: asks for the name, then adds the scene.
    void OnAddScene();
    // The Rename Scene command: the current scene takes the new name.
    void OnRenameScene();
    // The Delete Scene command: refuses the last scene, asks, then deletes.
    void OnDeleteScene();
    // The Select Scene command: the scene menu at the navigation bar's
    // scene button.
    void OnSelectScene();
    // The Change Scene command: the scene picker, then the chosen scene's
    // first frame.
    void OnChangeScene();
    // The scene and export commands are enabled on the main movie's own
    // timeline while nothing plays and no bones are made.
    void OnUpdateMainMovieCommand(CCmdUI* pCmdUI);
    static void MapSceneCommands(CCmdMapOf<CZivDoc>& map);
    // Edit > Clear Edit Buffer (app/ZivDocClipboard.cpp): the object and frame
    // clipboards are emptied, the edit history forgets which edits reached
    // other frames, the fonts their usage and the movie tree is tidied.
    static void MapEditBufferCommands(CCmdMapOf<CZivDoc>& map);
    void OnClearEditBuffer();
    // The main window the document's commands act on, or null.
    CMainFrame* CommandFrame() const;
    // Before a new or opened project shows: the main window's point and
    // object selection scopes back to this frame, the canvas scrolled to 0, 0,
    // and what the window kept of the project that goes (its current key
    // frame, its frame and definition undo steps) let go.
    void ResetCanvasForNewProject();
    // When the new or opened project is complete: the main window shows its
    // first key frame (navigation bar, selection, lists).
    void ShowNewProject();

    // --- paths and long operations
    // The program's folder of the project's paths.
    CString GetProgramFolderBase() const override;
    // Lets waiting window messages through during a long operation; with
    // bIdle runs the application's idle processing too. Answers non-zero when
    // it stopped because the application is quitting.
    int PumpMessages(BOOL bIdle);

    // --- background image
    // Loads m_strBackgroundImageFile: 1 when there is no file or it was
    // loaded, 0 when it was refused or failed (the path is then emptied).
    int LoadBackgroundImage();
    // Blends the image onto the surface at the stage origin and zoom.
    void DrawBackgroundImage(CDibSurface* pSurface, POINT origin, float fZoom) const;
    // Applies the choice of the Background Image dialog: the file as the
    // dialog gives it, the stage position and the JPEG quality text; an
    // unchanged file only moves the image, an empty one drops it.
    void SetBackgroundImage(const CString& path, int nLeft, int nTop, const CString& quality);
    void DeleteBackgroundBitmap();
    void OnUpdateBackgroundImage(CCmdUI* pCmdUI);

    // --- preloader preview (the preloader and the page script are the project's)
    BOOL m_bPreloaderPreview = 0;        // a preloader preview's export is running
    BOOL m_bPreloaderPreviewChoice = 1;  // the preview shows the first preloader style

    // --- symbol library window and commands (app/ZivDocLibraries.cpp)
    // How many places show pClip below pStart: definitions showing it that
    // are used in some key frame of the timeline holding them, counted once
    // per place of that timeline (CountMovieUsages). For a component clip of
    // an ActionScript 3 movie every clip of the same linkage name counts.
    int CountSymbolUses(CZivMovie* pStart, CZivMovie* pClip);
    // The library's clip and button entries that are not component clips.
    int CountUserLibMovieClips() const;
    // The name a new library symbol is offered: "Symbol" (string 3192), a
    // blank and one more than CountUserLibMovieClips.
    CString GetNewLibrarySymbolName() const;
    // The first sound entry whose file path, or bitmap entry whose file
    // name, is the text exactly; null when none is.
    CSwfSound* FindLibSound(const CString& path) const;
    CShapeBitmap* FindLibBitmap(const CString& name) const;
    // The library's clips written into the project (file/ZivFile.h,
    // ZivWriteLibMovieClips); 1 when written, 0 at the first failure.
    BOOL SaveLibMovieClips(ZivOutStream& out);
    // Appends the places where the target clip is shown, below the walked
    // movie whose path is given ("Main Movie" for the main movie):
    // "Main Movie/mc1", and "Main Movie/btn1/mc2 Over" inside a button state.
    void FindMovieUsagePaths(CZivMovie* pWalked, const CString& path, const CZivMovie* pTarget,
                             std::vector<CString>& paths);
    // --- video import (app/ZivDocVideoImport.cpp)
    // The video file made an object of the current movie (width x height
    // pixels); FALSE when nothing was placed.
    BOOL ImportVideo(const CString& path, int width, int height);
    // --- a SWF as one object (app/ZivDocVideoImport.cpp)
    // Reads the file's size, frames and frame labels (the labels become the
    // document's frame-label list) and makes it one object of the current
    // movie (CZivMovie::ImportSwfAsObject with the slide options); a file of
    // version 9 or later first needs an ActionScript 3 movie. FALSE when
    // nothing was placed.
    BOOL ImportSwfAsObject(const CString& path, BOOL bSlides, BOOL bNameFrames, int tweenMode);
    // The folder the last chosen media file came from.
    CString m_strMediaFolder;
    // --- places of clips and holders of definitions (app/ZivDocUsages.cpp)
    // Appends a usage record (movie, definition) to the usage list for every
    // definition showing the target that is used in the movie holding it,
    // below the walked movie; pParent and pMovie name the place by which the
    // walked movie was reached (none at the root).
    void CollectMovieUsages(CShapeParent* pParent, CZivMovie* pMovie, CZivMovie* pWalked, const CZivMovie* pTarget);
    // The same places counted into counter, once per place: a clip placed
    // twice counts what it holds twice. Clips shown by symbol glyphs count
    // too; an ActionScript 3 component clip counts every clip of its
    // linkage name.
    void CountMovieUsages(CShapeParent* pParent, CZivMovie* pMovie, CZivMovie* pWalked, CZivMovie* pTarget,
                          int& counter);
    // The first movie of the tree below pRoot whose definitions hold pParent.
    CZivMovie* FindMovieOfParent(CZivMovie* pRoot, const CShapeParent* pParent);
    void AddMovieUsage(CMovieUsage* pUsage);   // the list takes it
    int GetMovieUsageCount() const { return static_cast<int>(m_MovieUsages.size()); }
    CMovieUsage* GetMovieUsage(int index) const;
    void ClearMovieUsages();
    // Class names of the library (app/ZivDocClassNames.cpp); IsAS3 is the
    // project's.
    // The movie is exported for version 10 or later: the player's version
    // 10 classes (and Vector) may be used.

    // --- changing the SWF version between ActionScript 1/2 and 3
    // (app/ZivDocVersion.cpp)
    // A change from one road to the other (8 or below to 9 or above, or
    // back) lists what it means for this movie and asks Yes/No; true when
    // the user agreed or the change stays on one road.
    // bAskAlways FALSE: a change that affects nothing in the movie goes ahead
    // without a question (the version choosers of the export settings).
    // bNameNewVersion: the question names newVersion, for a caller that sets
    // exactly that version; otherwise it names the first version of the road
    // (9 or 8).
    BOOL ConfirmVersionChange(int oldVersion, int newVersion, BOOL bAskAlways = TRUE, BOOL bNameNewVersion = FALSE);
    // Called before the export version changes; keeps no copy.
    void BackupBeforeVersionChange() {}
    // Removes, from the definitions of the movie and of every clip below it
    // (each movie once), the actions that have no ActionScript 3 form, last
    // to first, and appends the code of each to the report under one
    // heading. The document is marked modified when an action went.
    void RemoveAS1Code(CZivMovie* pMovie, CString& report, int version);
    // Whether no object a script can address by name (a text field, a clip,
    // a button, a component with a timeline, an object with a motion script)
    // bears the name in the movie or, depth first, the timelines placed in it.
    BOOL IsInstanceNameFree(CZivMovie* pMovie, const CString& name) const;
    // The keep marks of an insertion: MarkLibraryKept marks every entry the
    // five lists hold now; RemoveUnkeptLibraryEntries takes out every entry
    // added since (those the previews of another project brought in), last
    // first, deleting the assets that nothing else uses. Before any marking
    // nothing is taken out: the author's entries are never lost to it.
    void MarkLibraryKept();
    void RemoveUnkeptLibraryEntries();
    std::set<const void*> m_KeptLibraryEntries;
    BOOL m_bLibraryMarked = FALSE;
    // (The working lists of the library operations, m_LibMovieClips2 ...,
    // are the project's.)
    std::vector<std::unique_ptr<CMovieUsage>> m_MovieUsages;   // the usage list, owned

    // Whether the stage shows the background image.
    BOOL HasBackgroundBitmap() const override { return m_bBackgroundBitmapSet && m_pBackgroundBitmap ? 1 : 0; }
    BOOL IsBackgroundImageShown() const override { return HasBackgroundBitmap(); }
    CStringArray m_CapturedFiles;
    // --- the catalogues read from the program's folders at start-up: the
    // media-player styles, the ActionScript 3 component skins and the names
    // of the ActionScript 3 preloader classes
    void LoadMediaPlayerStyles(CZivApp* pApp);
    void LoadAS3ComponentSkins(CZivApp* pApp);
    void LoadAS3PreloaderClasses(CZivApp* pApp);
    // --- the ActionScript 3 motion scripts (app/ZivDocAS3Catalogues.cpp):
    // the motion scripts described in the program's "Motion Scripts AS3"
    // folder, read once: a later load reads nothing until the catalogue
    // is cleared. The catalogue owns its entries.
    void LoadAS3MotionScripts();
    void ClearAS3MotionScripts();
    int GetAS3MotionScriptCount() const { return m_AS3MotionScripts.GetSize(); }
    class CMotionScriptAS3Parameters* GetAS3MotionScript(int i) const;
    BOOL m_bAS3MotionScriptsLoaded = FALSE;
    CStringArray m_Html5PageStrings[2];

    // The document's small commands: routed here by the framework.
    static constexpr UINT kCmdStepForward = 32873;
    static constexpr UINT kCmdStepBackward = 32874;
    static constexpr UINT kCmdConvertToKey = 116;
    static constexpr UINT kCmdClaimed608 = 608;
    static constexpr UINT kCmdExportSwf = 4000;
    void OnUpdateStepForward(CCmdUI* pCmdUI);
    void OnUpdateStepBackward(CCmdUI* pCmdUI);
    void OnUpdateConvertToKey(CCmdUI* pCmdUI);
    void OnConvertToKey();
    void OnCommand608() {}
    void OnStepForward();
    void OnStepBackward();
    // Play > Single Step: the main window has entered single-step mode.
    void StartSingleStep();
    // File > Trace Image > Display Image... and Clear Image.
    void OnDisplayTraceImage();
    void OnUpdateDisplayTraceImage(CCmdUI* pCmdUI);
    void OnClearTraceImage();
    void OnUpdateClearTraceImage(CCmdUI* pCmdUI);

    // --- play timer
    // Starts the timer that paces one frame of the canvas play loop.
    BOOL StartPlayTimer();
    void StopPlayTimer();

    // --- scene clipboard
    void ClearCopiedScenes();
    void AddCopiedScene(CScene* pScene);
    int GetCopiedSceneCount() const { return m_CopiedScenes.GetSize(); }
    CScene* GetCopiedScene(int index) const;
    // --- editing the scene list (app/ZivDocScenes.cpp): the Scenes window's
    // buttons act on the scenes it marked selected (CScene::m_bSelected).
    // Up and Down gather the selected scenes before the scene that precedes
    // the first of them or behind the one that follows the last of them;
    // Delete and Cut refuse to remove every scene; Copy and Cut fill the
    // scene clipboard with copies; Paste inserts copies of it before the
    // last selected scene (or at the end), named with GetPastedScenePrefix.
    void MoveSelectedScenesUp();
    void MoveSelectedScenesDown();
    void CutSelectedScenes();
    void CopySelectedScenes();
    void PasteScenes();
    void DeleteSelectedScenes();
    // Marks every key frame outside the selected scenes as outside the play
    // interval and asks for the browser preview.
    void PlaySelectedScenes();
    // "" for 0, "Copy of " for 1, "Copy (n) of " for n above 1.
    static CString GetPastedScenePrefix(int counter);
    BOOL IsSceneSelected(int index) const;
    int CountSelectedScenes() const;

    // --- SWF export (app/ZivDocExport.cpp): the export command, and the
    // entries to the project's export (swf/SwfExportAS12.h): the entry of
    // every SWF that the program makes, and the ActionScript 1/2 driver.
    // The entry and the driver answer whether the file was written.
    void OnExportSwf();
    BOOL ExportSwf(LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview);
    BOOL ExportSwfAS12(LPCTSTR path, BOOL bPublish, BOOL bToDestination);
    // Browser previews (app/PreviewPages.cpp): the movie "~player.swf" and
    // its page "~test.html" in the run's private temporary folder; the
    // page's path goes to m_strPreviewPage once it is written whole. The
    // shape preview exports the whole document without its preloader (and,
    // with bOpen, opens the page with the desktop's browser); the movie
    // preview exports what the current movie plays, its alternate key
    // frames when it plays those alone. The effect-movie and document
    // previews export the whole document without its preloader too (pages
    // of version 6 and 5). The motion-script, 3D effect and media-player
    // skin previews write the selected object of the current key frame
    // alone, with the effect (or skin style) given in place of its own,
    // which it gets back; without a selected object they write nothing.
    void PreviewShapeInBrowser(CShapeParent* pShapeParent, int nVersion, BOOL bOpen, int nScrollLeft,
                               int nScrollTop);
    void PreviewEffectMovieInBrowser(int nScrollLeft, int nScrollTop);
    void PreviewDocumentInBrowser(BOOL bOpen, int nScrollLeft, int nScrollTop);
    void PreviewMotionScriptInBrowser(CMotionScriptEffect* pEffect, int nScrollLeft, int nScrollTop);
    void Preview3dEffectInBrowser(class CEffect* pEffect, int nScrollLeft, int nScrollTop);
    void PreviewMediaPlayerSkinInBrowser(const CString& styleName, int nScrollLeft, int nScrollTop);
    void PreviewMovieInPage(int nScrollLeft, int nScrollTop);
    CString m_strPreviewPage;
    // --- marks over the movie tree (app/ZivDocPrepare.cpp; the export's
    // preparation is the project's)
    void ClearStartScriptScans(CZivMovie* pMovie);
    void ClearMovieNumbers(CZivMovie* pMovie);
    void DeleteUnreferencedInTree(CZivMovie* pMovie);
    // Renumbers the definitions by first use in every movie of the tree
    // whose definitions' levels do not ascend with their use.
    void NumberParentsInTree(CZivMovie* pMovie);
    // Projects of file version 79 stored the definitions' rotation centres
    // in window pixels: they become movie units by the canvas origin and zoom
    // (an unset centre, -1 and -1, stays), in every movie of the tree.
    void RepairVersion79(CZivMovie* pMovie);
    void TidyMovieTree(CZivMovie* pMovie);
    void RescaleTweenCountsInTree(CZivMovie* pMovie, int oldRate, int newRate);
    BOOL IsKeyFrameInMovieTree(const CKeyFrame* pFrame) const;

    // --- moved media files and helpers (app/ZivDocPrepare.cpp; the SWF
    // version the export writes is the project's)
    BOOL FindInMovedFilesFolder(const CString& storedPath, CString& result) const;
    BOOL IsEditingButtonStates() const { return IsButtonMovie(); }

    // --- export settings and state
    // (the export settings that the project file keeps are the project's)
    CString m_strSwfExportPath;          // the path chosen in the As SWF dialog

    // --- the rest of the document's state (app/ZivDoc.cpp)
    // The project-file settings under the names the exports and pages use.
    BOOL& m_bLoop = m_Loop;                                  // "$loop$"
    BOOL& m_bWindowModeTransparent = m_TransparentBackground; // "$wm$"
    BOOL& m_bAllowFullScreen = m_AllowFullScreen;            // "$fu$"
    BOOL& m_bTextVariableIsObjectName = m_TextVarIsName;     // "$vo$"
    BOOL& m_bMediaAtStart = m_MediaAtStart;                  // "$ldf$"
    int& m_nOptionPk1 = m_DefaultImports[0];                 // "$pk1$" .. "$pk6$"
    int& m_nOptionPk2 = m_DefaultImports[1];
    int& m_nOptionPk3 = m_DefaultImports[2];
    int& m_nOptionPk4 = m_DefaultImports[3];
    int& m_nOptionPk5 = m_DefaultImports[4];
    int& m_nOptionPk6 = m_DefaultImports[5];
    int& m_nOptionH5p = m_Html5P;                            // "$h5p$"
    int& m_nOptionH5e = m_Html5Library;                      // "$h5e$"
    int& m_nEmbedMethod = m_EmbedScript;                     // "$eb$": 0 swfobject.js, 1 AC_RunActiveContent.js
    CString& m_strFlashVars = m_FlashVars;                   // "$fva$"
    CString& m_strMetadataTitle = m_MetaTitle;               // "$mdt$"
    CString& m_strMetadataDescription = m_MetaDescription;   // "$mdd$"
    CString& m_strSwfSubfolder = m_SwfSubfolder;             // "$fol$"
    CString& m_strRenderMode = m_RMode;                      // "$rmode$"
    // Values that the project reader, the frame capture and the main window
    // keep here between their steps.
    BOOL m_bSkipRemovedCodeDialog = 0;
    int m_MainWindowStates[2] = {0, 0};
    int m_MainWindowValues[2] = {0, 0};
    int m_nInsertWidth = 0, m_nInsertHeight = 0;   // stage size of a project being inserted
    int m_nInsertKind = 0;                         // 1216 or 1217: the inserted stage size is taken
    COLORREF m_crInsertBackground = RGB(255, 255, 255);
    COLORREF m_crDefaultText = RGB(0, 0, 0);       // colour of new text
    int m_nReadClipState = 0;
    int m_nSecondFrameIndex = 0;                   // entry of the set-aside key frames painted
    int m_nCaptureWidth = 0, m_nCaptureHeight = 0;
    CString m_strCaptureFolder, m_strCaptureName, m_strCaptureFile;
    CString m_strCaptureBaseName = "capture";
    CString m_strLastExportFile;
    CString m_strWizardValue;
    CString m_strUploadPage, m_strUploadFolder;
    CString m_strHtml5SubdirPrevious = "js";
    CTime m_tTimeA = CTime::GetCurrentTime();
    CTime m_tTimeB = CTime::GetCurrentTime();
    CTime m_tTimeC = CTime::GetCurrentTime();
    // Parameter and skin catalogues of the HTML5 and ActionScript 3 exports;
    // the document owns the entries.
    CObArray m_Html5MotionScripts;
    CObArray m_Html5TextMotionScripts;
    CObArray m_Html5ComponentSkins;
    CObArray m_Html5Transitions;
    CObArray m_AS3MotionScripts;
    // Deletes the entries of the five catalogues above and empties them.
    void DeleteParameterLists();

    // --- members
    CMainFrame* m_pMainFrame = nullptr;

    BOOL m_bBugReportFirstWrite = 1;
    BOOL m_bProjectJustOpened = 0;
    int m_nNextMovieNumber = 0;
    CTypedPtrArray<CObArray, CScene*> m_CopiedScenes;
    BOOL m_bNoModifiedFlag = 0;
    BOOL m_bFirstDocument = 1;
    BOOL m_bPlayFolderChosen = 0;  // the author chose the play folder this run
    BOOL m_bOnionSkinning = 0;
    BOOL m_bSaveCompressed = 1;
    int m_nCaptureState = 0;
    int m_nOnionFramesBefore = 4;
    int m_nOnionFramesAfter = 4;
    int m_nCopiedScenePaste = 0;
    // When the main window was last minimized (seconds since 1970; 0 never).
    long long m_tMinimized = 0;
    CAuditTrail m_AuditTrail;
    // The background image behind the stage (m_pBackgroundBitmap and its
    // size are the project's).
    CDibSurface m_BackgroundSurface;

    // Preferences handed over by the application at start-up.
    CZivApp* m_pApp = nullptr;

    // --- canvas images and media (app/ZivDocBackground.cpp)
    // The Background Image command (32896) and the map of its handlers.
    void OnBackgroundImage();
    static void MapBackgroundCommands(CCmdMapOf<CZivDoc>& map);
    // The first paint after the start and after each project opening: the
    // background image and the media files of the movie tree are loaded.
    void ReloadMedia();
    // The paint while the media load: the stage and the area around it in
    // their plain colours.
    void PaintWhileBusy(CZivView* pView, CDC* pDC, CMainFrame* pFrame);
    // Loads an image file as the trace image, centred in a 609 x 406 area;
    // FALSE (and no trace image) when it cannot be read.
    BOOL LoadTraceImage(const CString& path);
    void ClearTraceImage();
    // Blends the trace image, half transparent, at the origin and zoom.
    void DrawTraceImage(CDibSurface* pSurface, POINT origin, float fZoom) const;
    // The next numbered capture file: base, zero padding to the digits
    // (at most five zeros), number and extension.
    CString FormatCaptureFileName() const;
    BOOL m_bRedrawAfterOpen = 0;   // 0 until a paint has loaded the media
    BOOL m_bLoadingMedia = 0;      // set while ReloadMedia runs
    std::unique_ptr<CDibSection> m_pTraceImage;
    BOOL m_bShowTraceImage = 0;
    CString m_strTraceImageFile;   // the file the trace image was read from
    CDibSurface m_TraceSurface;
    CRect m_TraceImageRect;        // left, top and size in movie units
    CString m_CaptureFile;         // the capture being written
    CString m_CaptureBase;         // the path before the number
    CString m_CaptureExt = "png";  // "bmp", "jpg" or "png"
    int m_nCaptureNumber = 0;
    int m_nCaptureDigits = 0;

    // Paces the frames of the canvas play loops.
    CPlayTimerCallback m_PlayTimerCallback;
    CPlayTimer m_PlayTimer{&m_PlayTimerCallback};

    // --- bones mode (app/ZivDocBones.cpp): the main window's Create bones
    // and End bones mode move the current movie's key frames aside for a
    // bones frame and bring them back.
    // The bones of every skeleton of the movie start with no joint selected.
    void PrepareBonesMode();
    // The movie's key frames are parked; the main window's current key
    // frame is kept and becomes 0.
    void SaveFramesForBones();
    // Appends a new bones frame to the current movie's key frames.
    void AddBonesFrame();
    // The bones of the bones frame go back into the shape's skeleton, the
    // parked key frames and the kept current key frame come back and the
    // main window leaves the mode. FALSE when the movie keeps the bones
    // frame (its key frames stay parked): the window then stays in the mode.
    BOOL LeaveBonesMode();
    // The step of the bones mode the canvas tools work in; both 0 outside it.
    BOOL m_bBonesDrawStep = 0;
    BOOL m_bBonesOrientStep = 0;

    // --- images changed on disk (app/ZivDocReload.cpp): the main window
    // asks when it is maximized. Each image of the current movie whose file
    // was written after m_ReferenceTime is read again; so is a changed
    // background image, which is dropped (file name emptied) when it can no
    // longer be read.
    void ReloadChangedBitmaps();

    // --- publishing and movie commands (app/ZivDocPublish.cpp): the SWF with
    // its web page, the SWF statistics, onion skinning, the default text
    // colour and the export settings.
    static void MapPublishCommands(CCmdMapOf<CZivDoc>& map);
    // File > Export/Publish Movie > As Html5 Web Page and the HTML5 export
    // settings (app/ZivDocHtml5.cpp).
    static void MapHtml5Commands(CCmdMapOf<CZivDoc>& map);
    void OnExportSwfHtml();
    void OnSwfStatistics();
    void OnOnionSkinning();
    void OnDefaultTextColor();
    void OnExportSettings();
    // Enabling: closed while the movie plays, a button's states are edited
    // or bones are made; the movie-wide commands also while a clip is edited.
    void OnUpdateMovieWideCommand(CCmdUI* pCmdUI);
    void OnUpdateTimelineCommand(CCmdUI* pCmdUI);
    // Closed only while the movie plays or bones are made.
    void OnUpdateOpenCommand(CCmdUI* pCmdUI);
    // FALSE while the movie plays; otherwise ends the canvas mode.
    BOOL BeginDocumentCommand(BOOL bEndOverlay, BOOL bEndPoints);

    // --- File > Action Script Classes (app/ZivDocClassCommands.cpp): the
    // class file editor on a new or an opened class file, the shared class
    // paths and the document class. Each first makes sure the movie is an
    // ActionScript 3 movie, offering to set version 9. Closed while the
    // movie plays.
    static void MapClassCommands(CCmdMapOf<CZivDoc>& map);
    void OnNewClass();
    void OnOpenClass();
    void OnClassRootPaths();
    void OnDocumentClass();
    void OnUpdateClassCommand(CCmdUI* pCmdUI);
    // TRUE when the movie is ActionScript 3, or the user agreed to set its
    // SWF version to 9 (which is done here).
    BOOL MakeSureAS3ForClasses();
    // Writes the page that shows the SWF (already written) at swfPath; FALSE
    // when the page could not be written (reported).
    BOOL WriteSwfHtmlPage(const CString& swfPath, const CString& htmlPath);
    // Copies the embedding script of m_nEmbedMethod into the folder.
    BOOL CopyHtmlEmbedScript(const CString& folder);
    // Whether a change between two entries of the version list is accepted
    // (asks when it crosses between ActionScript 1/2 and 3).
    BOOL ConfirmFlashVersionChange(int oldIndex, int newIndex);
    // The lowest version that the movie's features need (5 to 10).
    int GetMinimumSwfVersion();
    // Takes the values of the export settings after OK.
    void ApplyExportSettings(const class CExportSettingsDlg& dialog);

private:
    static void MapDocumentCommands(CCmdMapOf<CZivDoc>& map);
    // Steps shared by the scene-list edits (app/ZivDocScenes.cpp).
    void PrepareSceneListEdit();
    void FillSceneWorkingLists();
    void RebuildFramesFromScenes();
    void ReorderScenes(const std::vector<CScene*>& order);
    void RemoveSelectedScenes();
    void CopySelectedScenesToClipboard();
    void RefreshAfterSceneListEdit();
    void FindMovieUsagePathsBelow(CZivMovie* pMovie, const CString& path, const CZivMovie* pTarget,
                                  std::set<const CZivMovie*>& onPath, std::vector<CString>& paths);

public:
    // --- help pages, play folder, loop flag, web paths (app/ZivDocHelp.cpp)
    static void MapHelpCommands(CCmdMapOf<CZivDoc>& map);
    // (CZivProject::MakeWebPath: a page-relative web path.)
    // The files of the last frame capture, one a capture in its order,
    // whether it could be written or not (a failure is told as it happens).
    void ClearCapturedFiles() { m_CapturedFiles.RemoveAll(); }
    void AddCapturedFile(const CString& file) { m_CapturedFiles.Add(file); }
    void OnFaq();
    void OnLoopMovie();
    void OnSetPlayDirectory();
    void OnCreateMobileApp();
    void OnAddToWordPressPage();
    void OnDiagnoseWebPage();

public:
    // The class-path settings of the document's application, else the
    // running one's (app/ZivDocAbcPools.cpp).
    BOOL GetClassPathValues(CClassPathValues& values) const override;

public:
    // --- clip pre-passes, ExportAssets and SymbolClass (swf/ExportClipPrepass.cpp,
    // swf/ExportSwfLabels.cpp)
    // (The frames ahead of the first scene, m_nFramesBeforeFirstScene, are the project's.)

public:
    // --- what the ActionScript 1/2 body asks of the document about its
    // first frame (swf/ExportMovieBody.cpp)

    // --- binary files of the library (app/ZivDocLibraries.cpp): the list holds
    // objects that hold CSwfBinary assets.
    // The first listed binary whose file name is exactly the text, or none.
    class CSwfBinary* FindLibBinary(const CString& fileName) const;
    // Writes every listed binary's "$bflb$" record; 0 at the first that fails.
    BOOL SaveLibBinaries(ZivOutStream& out);

    // --- the animation libraries and the insertion of another project
    // (app/ZivDocLibraryInserts.cpp)
    static void MapLibraryInsertCommands(CCmdMapOf<CZivDoc>& map);
    // The web interfaces gallery's choice and how it ended, kept until the
    // insertion that it posts runs.
    CString m_strInterfaceFile;
    int m_nInterfaceResult = 0;
};

// The document that holds the project, for the window's calls that are
// handed the project; null for a project without a document.
CZivDoc* QxDocumentOf(CZivProject* pProject);
