// CZivDoc: the one document of the application, the open project. It owns
// the main movie and its holder, the scenes, the per-project settings and the
// audit trail, points to the movie being edited (the main movie or the movie
// of a clip opened for editing) and forwards most model operations to that
// movie. It is also the record context of the project streams: the reading
// state and the look-ups that records make in the current movie.
#pragma once

#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"
#include "platform/Collections.h"
#include "platform/Document.h"
#include "platform/String.h"
#include "tools/AuditTrail.h"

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

class CZivDoc : public CDocument, public ZivRecordContext
{
    DECLARE_DYNAMIC(CZivDoc)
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

    // --- scene clipboard
    void ClearCopiedScenes();
    void AddCopiedScene(CScene* pScene);
    int GetCopiedSceneCount() const { return m_CopiedScenes.GetSize(); }
    CScene* GetCopiedScene(int index) const;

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

private:
    CZivMovie* Movie() const { return ZvDocCurrentMovie; }
    void ResetCachedFrames() { m_nCachedFrameA = -1; m_nCachedFrameB = -1; }
};
