// CZivDoc: the one document of the application, the open project. It owns
// the main movie and its holder, the scenes, the per-project settings and the
// audit trail, points to the movie being edited (the main movie or the movie
// of a clip opened for editing) and forwards most model operations to that
// movie. It is also the record context of the project streams: the reading
// state and the look-ups that records make in the current movie.
#pragma once

#include "app/PlayTimer.h"
#include "effects/EasingEqn.h"
#include "file/ZivProjectSettings.h"
#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"
#include "platform/Collections.h"
#include "platform/Dib.h"
#include "platform/Document.h"
#include "platform/String.h"
#include "tools/AuditTrail.h"
#include "view/DibSurface.h"

#include <memory>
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
class CMotionScriptEffect;
class CZivView;
class CDC;
class CZivApp;
class CCmdUI;

class CZivDoc : public CDocument, public ZivRecordContext, public CZivProjectSettings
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
    CZivMovie* GetMainMovie() const { return m_pMainMovie; }
    CZivMovieHolder* GetMainMovieHolder() const { return m_pMainMovieHolder; }
    CZivMovie* GetCurrentMovie() const { return ZvDocCurrentMovie; }
    CZivMovieHolder* GetCurrentMovieHolder() const { return m_pCurrentMovieHolder; }
    CExportSwf0* GetExportSwf() const { return m_pExportSwf; }
    // Makes a clip's movie: numbered from the document's movie counter.
    int NextMovieNumber() { return ++m_nNextMovieId; }

    // --- project file (app/ZivDocFile.cpp)
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Reads the project into the document: 1 when it was read; otherwise
    // the document is left as it was.
    int OpenProject(LPCTSTR path);
    BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Writes the document to the target: 1 when it was written (or, for an
    // autosave, when there was nothing to save); the former file stays
    // whole when anything fails.
    int OnSave(LPCTSTR path, BOOL bAutoSave);
    void AutoSave();
    // Loads the components project the library starts with; 0 when it is
    // missing or cannot be read.
    int OpenComponentsProject();
    // 1 and the path when the file's name is found in the moved-files folder.
    int FindFileInMovedFolder(const CString& path, CString& found) const;
    // Where the program keeps the files it writes for itself: the temporary
    // copies of this run and the save log.
    static CString GetTempFileFolder();

    // --- trace file
    // Appends a report with the audit trail to "bugreport.txt" in the
    // user's data folder.
    void WriteBugReport(const CString& text) override;
    CString GetBugReportPath() const;
    CAuditTrail& GetAuditTrail() { return m_AuditTrail; }

    // --- record look-ups in the current movie
    int GetShapeParentIndex(CShapeParent* pParent, BOOL bAllParent) override;
    CShapeParent* GetShapeParent(int index) override;
    BOOL IsMovieShapeParent(CShapeParent* pParent) override;
    int GetBitmapIndex(CShapeBitmap* pBitmap, BOOL bAllParent) override;
    CShapeBitmap* GetBitmap(int index) override;

    // --- forwarders to the current movie: clipboard
    int ClearCopyBuffers();
    ShapeByFrame* GetCopiedShape(int index) const;
    CKeyFrame* GetCopiedKeyFrame(int index) const;
    void AddCopiedShape(ShapeByFrame* pShape);
    void AddCopiedKeyFrame(CKeyFrame* pFrame);
    void ForgetCopiedShapes();
    void ForgetCopiedKeyFrames();
    int GetCopiedShapeCount() const;
    int GetCopiedKeyFrameCount() const;
    int GetCopiedSoundIndex(const CSwfSound* pSound) const;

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
    int GetKeyFrameCount() const;
    int GetPlayFrameCount() const;
    void AddKeyFrame(CKeyFrame* pFrame);
    void InsertKeyFrame(int index, CKeyFrame* pFrame);
    void AddAltKeyFrame(CKeyFrame* pFrame);
    void SetKeyFrameArraySize(int size);
    void NumberParentsByFirstUse();
    void AddTweenShape(CTweenShape* pTween);
    // The easing equation with the id, or none; the document owns the list.
    CEasingEqn* FindEasingEquation(int id) const;
    void AddEasingEquation(CEasingEqn* pEquation);
    std::vector<std::unique_ptr<CEasingEqn>> m_EasingEquations;

    // --- forwarders: registries
    void AddShapeParent(CShapeParent* pParent);
    void AddBonesShapeParent(CShapeParent* pParent);
    void AddTextParent(CShapeParent* pParent);
    void AddSpriteParent(CShapeParent* pParent);
    void AddFont(CShapeFont* pFont);
    void AddGlyphHolder(CGlyphHolder* pHolder);
    void AddSound(CSwfSound* pSound);
    void AddBitmap(CShapeBitmap* pBitmap);
    CShapeParent* GetBonesParent(int index) const;
    CShapeParent* GetCharGlyphParent(int index) const;
    CShapeParent* GetSymbolGlyphParent(int index) const;
    CShapeFont* GetFont(int index) const;
    CGlyphHolder* GetGlyphHolder(int index) const;
    CShapeFont* FindFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode,
                         BOOL bSmallText, int secondFlag) const;
    CSwfSound* GetSound(int index) const;
    CShapeParent* GetShapeParentAtDepth(int depth) const;
    int GetShapeParentIndex(const CShapeParent* pParent) const;
    int GetBonesParentIndex(const CShapeParent* pParent) const;
    int GetFontIndex(const CShapeFont* pFont) const;
    int GetGlyphHolderIndex(const CGlyphHolder* pHolder) const;
    int GetSoundIndex(const CSwfSound* pSound) const;
    int GetBitmapIndex(const CShapeBitmap* pBitmap) const;
    int GetCharGlyphParentIndex(const CShapeParent* pParent) const;
    int GetSymbolGlyphParentIndex(const CShapeParent* pParent) const;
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
    void GetNewSpriteName(CString& name) const;
    void GetNewGroupName(CString& name) const;
    void GetNewMovieClipInstanceName(CString& name) const;
    void GetNewButtonInstanceName(CString& name) const;
    int NewObjectNumber();
    // Adds to count the used definitions of a kind in the movie and, below
    // it, in the movie of every clip it holds (each movie counted once).
    void CountUsedParentsInTree(const CZivMovie* pMovie, CZivMovie::InstanceKind kind, int& count) const;

    // --- movie-tree checks: each sets the flag to 1 when the movie, or the
    // movie of any clip placed in it (each movie visited once), has the
    // feature, and to 0 when none has it
    void TreeHasScriptActions(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasScriptActionsOutsideComponents(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasHtmlText(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasMotionScripts(const CZivMovie* pMovie, BOOL& bFound, int version) const;
    void TreeHasVersion8Effects(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasVersion10Filters(const CZivMovie* pMovie, BOOL& bFound) const;
    void TreeHasVersion10MotionScripts(const CZivMovie* pMovie, BOOL& bFound) const;

    // --- forwarders: clean-up
    void PurgeUnusedParents();
    int DeleteUnreferencedObjects();
    // Whole-movie history: every key frame of the current movie.
    void ClearGlobalFlags();
    void TrimHistory(int keep);

    // --- scenes and frame arithmetic
    int GetSceneCount() const { return m_Scenes.GetSize(); }
    // The scene at the index, or null outside the list.
    CScene* GetScene(int index) const;
    int AddScene(CScene* pScene);
    void InsertScene(int index, CScene* pScene);
    int GetSceneIndex(const CScene* pScene) const;
    void DeleteAllScenes();
    BOOL IsButtonMovie() const;
    BOOL UsesScenes() const;
    int GetSceneFirstFrame(int n) const;
    int GetSceneEndFrame(int n) const;
    int GetCurrentSceneFirstFrame() const;
    int GetCurrentSceneEndFrame();
    int GetFrameInScene() const;
    int GetSceneOfFrame(int f) const;
    void SetCurrentSceneFrameCount(int count);
    BOOL IsSceneStart(int f) const;
    BOOL IsSceneEnd(int f) const;
    BOOL IsFirstKeyFrameOfScene(const CKeyFrame* pFrame, const CScene* pScene) const;
    BOOL IsParentInScene(CShapeParent* pParent, const CScene* pScene) const;
    void AddNamedScene(const CString& name);
    void DeleteCurrentScene();
    void ShowCurrentScene();
    int GetCurrentScene() const { return m_nCurrentScene; }
    void SetCurrentScene(int index);
    // The Add Scene command: asks for the name, then adds the scene.
    void OnAddScene();
    // The Rename Scene command: the current scene takes the new name.
    void OnRenameScene();
    // The Delete Scene command: refuses the last scene, asks, then deletes.
    void OnDeleteScene();

    // --- paths and long operations
    // A path relative to the project folder (or, for a project never saved,
    // to the work folder) made absolute, in place. Paths with a drive or a
    // root stay as they are.
    void MakeAbsolutePath(CString& path) const;
    // The path relative to the project's folder when it can be made, else
    // the path unchanged.
    CString MakeRelativePath(const CString& path) const;
    // Whether the text after the path's last '.' is exactly three characters
    // equal to the extension, letter case ignored.
    static BOOL HasExtension(const CString& path, LPCTSTR lpszExtension);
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

    // --- play timer
    // Starts the timer that paces one frame of the canvas play loop.
    BOOL StartPlayTimer();
    void StopPlayTimer();

    // --- scene clipboard
    void ClearCopiedScenes();
    void AddCopiedScene(CScene* pScene);
    int GetCopiedSceneCount() const { return m_CopiedScenes.GetSize(); }
    CScene* GetCopiedScene(int index) const;

    // --- SWF export (app/ZivDocExport.cpp): the export command, the entry of
    // every SWF that the program makes, and the ActionScript 1/2 driver.
    // The entry and the driver answer whether the file was written.
    void OnExportSwf();
    BOOL ExportSwf(LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview);
    BOOL ExportSwfAS12(LPCTSTR path, BOOL bPublish, BOOL bToDestination);
    // Takes the motion scripts that cannot be exported off the objects of the
    // movie and of its clips for the length of one export, with one line per
    // script; RestoreMotionScripts puts them back in place.
    void RemoveUnexportableMotionScripts(CZivMovie* pMovie, const CString& clipName, CStringArray& lines);
    void RestoreMotionScripts();
    // The folder of the writer's temporary files, with a trailing separator.
    CString GetExportTemporaryFolder() const;

    // --- export preparation over the movie tree (app/ZivDocPrepare.cpp)
    void ClearExportFlags(CZivMovie* pMovie);
    void ClearStartScriptScans(CZivMovie* pMovie);
    void ClearMovieNumbers(CZivMovie* pMovie);
    void PrepareExport(CZivMovie* pMovie);
    void PrepareMovieTree(CZivMovieHolder* pHolder);
    void TidyTreeForExport(CZivMovie* pMovie);
    void CollectExportResources(CZivMovie* pMovie);
    void BuildExportResources();
    void ClearSharedExportLinks();
    void ClearExportResources();
    void ClearExportIds();
    int GetExportFontCount() const;
    CShapeFont* GetExportFont(int i) const;
    int GetExportSoundCount() const;
    CSwfSound* GetExportSound(int i) const;
    int GetExportBitmapCount() const;
    CShapeBitmap* GetExportBitmap(int i) const;
    int GetSharedFontCount() const;
    CShapeFont* GetSharedFont(int i) const;
    int GetSharedSoundCount() const;
    CSwfSound* GetSharedSound(int i) const;
    int GetSharedBitmapCount() const;
    CShapeBitmap* GetSharedBitmap(int i) const;
    void DeleteUnreferencedInTree(CZivMovie* pMovie);
    void TidyMovieTree(CZivMovie* pMovie);
    void RescaleTweenCountsInTree(CZivMovie* pMovie, int oldRate, int newRate);
    BOOL IsKeyFrameInMovieTree(const CKeyFrame* pFrame) const;

    // --- SWF version choice, moved media files and helpers (app/ZivDocPrepare.cpp)
    int GetSwfVersion();
    BOOL NeedsVersion10();
    BOOL NeedsVersion9();
    BOOL NeedsVersion8();
    BOOL NeedsVersion7();
    BOOL NeedsVersion6();
    BOOL FindInMovedFilesFolder(const CString& storedPath, CString& result) const;
    int FindPoolString(const CString& text) const;
    void MarkShapeRecordWritten() { m_bShapeRecordWritten = 1; }
    BOOL IsEditingButtonStates() const { return IsButtonMovie(); }
    int GetLabelFrameCount() const { return m_LabelFrames.GetSize(); }
    CObject* GetLabelFrame(int i) const { return m_LabelFrames.GetAt(i); }
    void AddLabelFrame(CObject* pFrame);
    void InsertLabelFrame(int index, CObject* pFrame) { m_LabelFrames.InsertAt(index, pFrame); }
    void DeleteLabelFrames();

    // --- export settings and state
    BOOL m_bCompressSwf = 1;             // "Compress"
    BOOL m_bNetworkAccess = 0;           // local playback security: access the network only
    CString m_strMetaTitle;
    CString m_strMetaDescription;
    BOOL m_bLoadDefinitionsFirst = 0;    // "Export images and sounds at beginning of swf" ($ldf$)
    BOOL m_bUnnamedTextFields = 0;       // place text fields without instance names ($vo$)
    BOOL m_bHasPreloader = 0;
    BOOL m_bHtmlTextNeedsVersion8 = 0;
    CString m_strMovedFilesFolder;
    CString m_strSwfExportPath;          // the path chosen in the As SWF dialog
    int m_nExportStage = 0;
    int m_nTrailingFrames = 0;
    int m_nPreloaderFrames = 0;
    int m_nVideoHolderId = -1;
    int m_nTransitionsBitmapId = -1;
    BOOL m_bClipsNotExportedAhead = 0;
    BOOL m_bSharedFontsWritten = 0;
    BOOL m_bSharedSoundsWritten = 0;
    BOOL m_bSharedBitmapsWritten = 0;
    BOOL m_bShapeRecordWritten = 0;
    CStringArray m_PoolStrings;          // the ActionScript 1/2 constant pool
    CTypedPtrArray<CObArray, CObject*> m_LabelFrames;
    CTypedPtrArray<CObArray, CShapeFont*> m_ExportFonts;     // not owned
    CTypedPtrArray<CObArray, CShapeFont*> m_ExportFonts2;    // owned
    CTypedPtrArray<CObArray, CSwfSound*> m_ExportSounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_ExportSounds2;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_ExportBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_ExportBitmaps2;
    // The motion scripts taken off for the running export: definition,
    // position in its list and the script.
    struct ParkedMotionScript { CShapeParent* pParent; int index; CMotionScriptEffect* pScript; };
    std::vector<ParkedMotionScript> m_ParkedMotionScripts;
    // The document's writer, made at its first use and kept while the
    // document lives (m_pExportSwf points to it).
    CExportSwf0* EnsureExportSwf();
    std::shared_ptr<CExportSwf0> m_pOwnedExportSwf;

    // --- members
    CExportSwf0* m_pExportSwf = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    CZivMovie* m_pMainMovie = nullptr;
    CZivMovie* ZvDocCurrentMovie = nullptr;
    CZivMovieHolder* m_pMainMovieHolder = nullptr;
    CZivMovieHolder* m_pCurrentMovieHolder = nullptr;

    BOOL m_bInitialising = 1;   // until the first new document or open completes
    BOOL m_bBugReportFirstWrite = 1;
    BOOL m_bProjectJustOpened = 0;
    int m_nProjectFileVersion = kZivFileVersion;
    int m_nNextMovieNumber = 0;
    CTypedPtrArray<CObArray, CScene*> m_Scenes;
    CTypedPtrArray<CObArray, CScene*> m_CopiedScenes;
    CTypedPtrArray<CObArray, CZivMovieHolder*> m_MovieHolders;   // not owned
    BOOL m_bNoModifiedFlag = 0;
    BOOL m_bFirstDocument = 1;
    BOOL m_bSuspendFramePaint = 0;
    BOOL m_bOnionSkinning = 0;
    BOOL m_bSaveCompressed = 1;
    int m_nMovieWidth = 900;
    int m_nMovieHeight = 600;
    int m_nFrameRate = 20;
    int m_nDefaultTweens = 10;
    int m_nCurrentScene = 0;
    int m_nCaptureState = 0;
    int m_InsertOffsets[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int m_nFileVersionRead = 0;
    int m_nGlobalUndos = 2;
    int m_nLocalUndos = 3;
    int m_nOnionFramesBefore = 4;
    int m_nOnionFramesAfter = 4;
    int m_nSwfVersion = -2;
    int m_nCopiedScenePaste = 0;
    int m_nNextMovieId = 0;
    int m_nCachedFrameA = -1;
    int m_nCachedFrameB = -1;
    BOOL m_bIncludeVersion6Components = 0;
    BOOL m_bIncludeVersion8Components = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    COLORREF m_crCanvas = RGB(120, 120, 120);
    COLORREF m_crGrid = RGB(200, 200, 200);
    CString m_strBackgroundImageFile;
    CString m_strProjectFolder;
    CString m_strWorkFolder;
    CString m_strAS3DocClassDefault = "doc_ziv";
    CString m_strAS3DocClass;
    CString m_strVersionReason;
    CAuditTrail m_AuditTrail;

    // Preferences handed over by the application at start-up.
    CZivApp* m_pApp = nullptr;
    BOOL m_bTraceOutput = 1;
    int m_nHtml5UseSubdir = 1;
    int m_nHtml5Onload = 0;
    int m_nPrecision = 0;
    CString m_strHtml5Subdir = "js";
    BOOL m_bLoadJavascript = 1;
    BOOL m_bPreloadHtml5Images = 1;
    BOOL m_bCenterDiv = 1;
    BOOL m_bCanvasAbsolute = 1;
    BOOL m_bCanvasResponsive = 0;
    int m_nGridTransparency = 0;

    // The background image behind the stage.
    POINT m_BackgroundImageOffset = {0, 0};
    int m_nBackgroundJpegQuality = 90;
    std::unique_ptr<CDibSection> m_pBackgroundBitmap;
    BOOL m_bBackgroundBitmapSet = 0;
    SIZE m_BackgroundImageSize = {0, 0};
    CDibSurface m_BackgroundSurface;

    // Paces the frames of the canvas play loops.
    CPlayTimerCallback m_PlayTimerCallback;
    CPlayTimer m_PlayTimer{&m_PlayTimerCallback};

private:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }
    void ResetCachedFrames() { m_nCachedFrameA = -1; m_nCachedFrameB = -1; }
};
