// CZivMovie: one timeline of the project, the document's main movie or the
// movie of a placed clip, button, video clip, component or sprite glyph. It
// keeps the timeline's key frames and the registries that they share (shape
// definitions of four kinds, fonts, glyph holders, bitmaps, sounds), the work
// lists that other operations fill for a while, and the passes that count,
// clean up, order and name what the registries hold.
#pragma once

#include "model/SlotList.h"
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CKeyFrame;
class CShapeParent;
class CShapeFont;
class CGlyphHolder;
class CShapeBitmap;
class CSwfSound;
class ShapeByFrame;
class CTweenShape;
class CTweenVertex;
class CZivProjectFile;
class CZivProject;
class CParentOrder;
class CFrameGroup;
class CZivMovieHolder;
class ZivInStream;
class ZivOutStream;

class CZivMovie : public CObject
{
    DECLARE_DYNAMIC(CZivMovie)
public:
    CZivMovie();
    ~CZivMovie() override;

    // --- life
    // The project the movie belongs to (not owned), or null.
    void SetDocument(CZivProject* pProject) { m_pDocument = pProject; }
    CZivProject* GetDocument() const { return m_pDocument; }
    void DeleteContents();
    // Drops one use of a clip timeline; the last use empties it (its content
    // refers to it) and deletes it. An empty pointer is ignored.
    static void ReleaseClip(CZivMovie* pMovie);
    void DisownContents() { m_bOwnsContents = 0; }
    // Deletes the copied shapes and the copied frames; answers the count of
    // the last list emptied (0).
    int ClearCopyBuffers();
    void MarkFramesChanged() { m_bFramesChanged = 1; m_bFrameOrderChanged = 1; }
    void MarkChanged() { MarkFramesChanged(); }
    void SetSaveIndexUnlessComponent(int n) { if (!m_bComponentMovie) m_nSaveIndex = n; }
    void SetSaveIndexIfComponent(int n) { if (m_bComponentMovie) m_nSaveIndex = n; }
    int GetSaveIndex() const { return m_nSaveIndex; }
    void AddRef() { ++m_nRefCount; }
    void Release() { --m_nRefCount; }
    int GetRefCount() const { return m_nRefCount; }
    void SetExportId(unsigned id) { m_nExportId = id; }
    unsigned GetExportId() const { return m_nExportId; }
    void SetWorkFont(CShapeFont* pFont) { m_pWorkFont = pFont; }
    CShapeFont* GetWorkFont() const { return m_pWorkFont; }
    void SetRememberedFrame(int index) { m_nRememberedFrame = index; }
    int GetRememberedFrame() const { return m_nRememberedFrame; }
    void SetImportFramePos(int n) { m_nImportFramePos = n; }
    int GetImportFramePos() const { return m_nImportFramePos; }
    void SetFramesChanged(BOOL b) { m_bFramesChanged = b; }
    BOOL GetFramesChanged() const { return m_bFramesChanged; }
    void SetFrameOrderChanged(BOOL b) { m_bFrameOrderChanged = b; }
    BOOL GetFrameOrderChanged() const { return m_bFrameOrderChanged; }
    void SaveIndexBases();
    void RestoreIndexBases();
    // The next number of the movie's object counter.
    int NewObjectNumber() { return ++m_nObjectCounter; }

    // --- key-frame list
    int GetKeyFrameCount() const { return m_KeyFrames.GetSize(); }
    // The entry at the index; an index at or past the end gives the last
    // entry; null for a negative index or an empty list.
    CKeyFrame* GetKeyFrame(int index) const;
    // The key frame at the main window's current frame index.
    CKeyFrame* GetCurrentKeyFrame() const;
    void AddKeyFrame(CKeyFrame* pFrame);
    // The same, looking for the empty entry from nFrom on: a reader that
    // fills the entries a count reserved, in order, knows those before are
    // taken. Answers the entry's index.
    int AddKeyFrameFrom(int nFrom, CKeyFrame* pFrame);
    // Inserts at the index (clamped into 0..count).
    void InsertKeyFrameAt(int index, CKeyFrame* pFrame);
    void AddFrameGroup(CKeyFrame* pGroup, int index);
    // Replaces the entry at an index inside the list; FALSE otherwise.
    BOOL SetKeyFrameAt(int index, CKeyFrame* pFrame);
    BOOL RemoveKeyFrame(CKeyFrame* pFrame);
    // Sizes the list (new slots empty); refuses a negative size. Answers the size.
    int SetKeyFrameArraySize(int n);
    void RemoveEmptyKeyFrameSlots();
    void CompactKeyFrames() { RemoveEmptyKeyFrameSlots(); }
    // Deletes the frames built for playback and export and empties their list.
    void DeleteAltKeyFrames();
    // Whether key frame i can step back (forward) in its own edit history;
    // 0 for an index outside the list.
    BOOL CanUndoKeyFrame(int index) const;
    BOOL CanRedoKeyFrame(int index) const;
    // The objects of key frame i lose their selection marks (and their
    // definitions' too).
    void ResetFrame(int index);
    // The font last used by the text tools; not owned.
    void SetCurrentFont(CShapeFont* pFont) { m_pCurrentFont = pFont; }
    CShapeFont* GetCurrentFont() const { return m_pCurrentFont; }
    // The font of the instance-name labels drawn on the canvas: made on
    // first use, owned by the movie (a font set replaces and deletes the
    // former one), never in the font list, so never saved.
    CShapeFont* GetNameLabelFont() const { return m_pNameLabelFont.get(); }
    void SetNameLabelFont(CShapeFont* pFont);
    BOOL GetChangedFlagA() const { return m_bFramesChanged; }
    void SetChangedFlagA(BOOL b) { m_bFramesChanged = b; }
    BOOL GetChangedFlagB() const { return m_bFrameOrderChanged; }
    void SetChangedFlagB(BOOL b) { m_bFrameOrderChanged = b; }
    // Empties the document's table of template slots.
    void ClearTemplateSlots();
    int GetKeyFrameIndex(const CKeyFrame* pFrame) const;
    int IndexOfKeyFrame(const CKeyFrame* pFrame) const { return GetKeyFrameIndex(pFrame); }
    int FindKeyFrame(const CKeyFrame* pFrame) const { return GetKeyFrameIndex(pFrame); }
    int FindNthKeyFrameIndex(int n) const;
    int GetVisibleFrameNumber(int index) const;
    // The number of entries that are not frame groups.
    int GetVisibleFrameCount() const;
    // The pictures Play Once paints: the tweens of every key frame but the
    // last, and one picture for each key frame.
    int GetPlayedPictureCount() const;
    void DeselectAllKeyFrames();
    void AppendNewKeyFrame();
    void AppendNewBonesFrame();
    void AppendBonesFrame() { AppendNewBonesFrame(); }
    void RelabelKeyFrames();
    // Every key frame stores its current index.
    void NumberKeyFrames();
    // Every action of the key frames and of the definitions finds its target again.
    void UpdateActionTargets();
    void RelinkActions() { UpdateActionTargets(); }
    // Key frame d goes away: the actions that name later frames follow.
    void OnKeyFrameDeleted(int d);
    int InsertKeyFrameCopy(int a, BOOL bToEnd);
    int InsertBlankKeyFrame(int a, BOOL bToEnd);
    int CopyToNextFrame();
    void InsertBlankFrameAtSceneStart();
    BOOL IsShapeParentUsed(CShapeParent* pParent) const;

    // --- other key-frame lists
    int GetAltKeyFrameCount() const { return m_AltKeyFrames.GetSize(); }
    CKeyFrame* GetAltKeyFrame(int index) const;
    void AddAltKeyFrame(CKeyFrame* pFrame);
    // The same from entry nFrom on, as AddKeyFrameFrom; answers the index.
    int AddAltKeyFrameFrom(int nFrom, CKeyFrame* pFrame);
    BOOL RemoveAltKeyFrame(CKeyFrame* pFrame);
    int GetParkedKeyFrameCount() const { return m_ParkedKeyFrames.GetSize(); }
    CKeyFrame* GetParkedKeyFrame(int index) const;
    int GetScratchFrameACount() const { return m_ScratchFramesA.GetSize(); }
    CKeyFrame* GetScratchFrameA(int index) const;
    int GetScratchFrameBCount() const { return m_ScratchFramesB.GetSize(); }
    CKeyFrame* GetScratchFrameB(int index) const;
    int GetSavedKeyFrameCount() const { return m_SavedKeyFrames.GetSize(); }
    CKeyFrame* GetSavedKeyFrame(int index) const;
    int GetFrameBufferCount() const { return m_FrameBuffer.GetSize(); }
    CKeyFrame* GetFrameBufferFrame(int index) const;
    void AddToFrameBuffer(CKeyFrame* pFrame);
    void AddFrameBufferFrame(CKeyFrame* pFrame) { AddToFrameBuffer(pFrame); }
    void ForgetFrameBuffer() { m_FrameBuffer.RemoveAll(); }
    int GetWorkShapeCount() const { return m_CopiedShapes.GetSize(); }
    ShapeByFrame* GetWorkShape(int index) const;
    void AddCopiedShape(ShapeByFrame* pShape);
    void AddWorkShape(ShapeByFrame* pShape) { AddCopiedShape(pShape); }
    void ForgetCopiedShapes() { m_CopiedShapes.RemoveAll(); }
    void ForgetWorkShapes() { ForgetCopiedShapes(); }

    // --- registries of definitions
    void AddShapeParent(CShapeParent* pParent);
    void AddBonesParent(CShapeParent* pParent);
    void AddCharGlyphParent(CShapeParent* pParent);
    void AddSymbolGlyphParent(CShapeParent* pParent);
    void AddSelParent(CShapeParent* pParent);
    void AddSelBonesParent(CShapeParent* pParent);
    // Entry i, or null for an index outside the list.
    CShapeParent* GetShapeParent(int index) const;
    CShapeParent* GetBonesParent(int index) const;
    CShapeParent* GetCharGlyphParent(int index) const;
    CShapeParent* GetSymbolGlyphParent(int index) const;
    CShapeParent* GetSelParent(int index) const;
    CShapeParent* GetSelBonesParent(int index) const;
    CShapeParent* GetOrderedParent(int index) const;
    void SetOrderedParentAt(int index, CShapeParent* pParent);
    void InsertOrderedParentAt(int index, CShapeParent* pParent, int count = 1);
    void AddOrderedParent(CShapeParent* pParent);
    int GetOrderedParentCount() const { return m_OrderedParents.GetSize(); }
    // Places definition d (not null) in the save order after pOther (none:
    // first), by the rule of CParentOrder::PlaceAfter: while
    // NumberParentsByFirstUse runs, in the order it is making; else in the
    // list above, where the first entry of each definition counts.
    void PlaceOrderedParentAfter(CShapeParent* d, CShapeParent* pOther);
    int GetShapeParentCount() const { return m_ShapeParents.GetSize(); }
    int GetBonesParentCount() const { return m_BonesParents.GetSize(); }
    int GetCharGlyphParentCount() const { return m_CharGlyphParents.GetSize(); }
    int GetSymbolGlyphParentCount() const { return m_SymbolGlyphParents.GetSize(); }
    int GetSelParentCount() const { return m_SelParents.GetSize(); }
    int GetSelBonesParentCount() const { return m_SelBonesParents.GetSize(); }
    int FindShapeParent(const CShapeParent* pParent) const;
    int FindBonesParent(const CShapeParent* pParent) const;
    int FindCharGlyphParent(const CShapeParent* pParent) const;
    int FindSymbolGlyphParent(const CShapeParent* pParent) const;
    int FindSelParent(const CShapeParent* pParent) const;
    int FindSelBonesParent(const CShapeParent* pParent) const;
    int FindSelCharGlyphParent(const CShapeParent* pParent) const;
    int FindSelSymbolGlyphParent(const CShapeParent* pParent) const;
    int GetShapeParentPosition(const CShapeParent* pParent) const { return FindShapeParent(pParent) + 1; }

    // --- depth
    CShapeParent* GetShapeParentAtDepth(int depth) const;
    CShapeParent* GetBonesParentAtDepth(int depth) const;
    void MoveDepthUp(CShapeParent* pA, CShapeParent* pB);
    void MoveDepthDown(CShapeParent* pA, CShapeParent* pB);
    // The parents between the two depths move one place; the second takes
    // the first one's depth.
    void MoveShapeDepth(CShapeParent* pFirst, CShapeParent* pSecond) { MoveDepthDown(pFirst, pSecond); }

    // --- assets
    void AddShapeFont(CShapeFont* pFont);
    void AddGlyphHolder(CGlyphHolder* pHolder);
    void AddSound(CSwfSound* pSound);
    void AddShapeBitmap(CShapeBitmap* pBitmap);
    BOOL RemoveGlyphHolder(CGlyphHolder* pHolder);
    BOOL RemoveSound(CSwfSound* pSound);
    CShapeFont* GetShapeFont(int index) const;
    CGlyphHolder* GetGlyphHolder(int index) const;
    CSwfSound* GetSound(int index) const;
    CShapeBitmap* GetShapeBitmap(int index) const;
    int GetShapeFontCount() const { return m_ShapeFonts.GetSize(); }
    int GetGlyphHolderCount() const { return m_GlyphHolders.GetSize(); }
    int GetSoundCount() const { return m_Sounds.GetSize(); }
    int GetShapeBitmapCount() const { return m_ShapeBitmaps.GetSize(); }
    int FindFontIndex(const CShapeFont* pFont) const;
    int FindGlyphHolderIndex(const CGlyphHolder* pHolder) const;
    int FindSoundIndex(const CSwfSound* pSound) const;
    int FindBitmapIndex(const CShapeBitmap* pBitmap) const;
    int FindSelFontIndex(const CShapeFont* pFont) const;
    int FindSelGlyphHolderIndex(const CGlyphHolder* pHolder) const;
    int FindSelSoundIndex(const CSwfSound* pSound) const;
    int FindSelBitmapIndex(const CShapeBitmap* pBitmap) const;
    CShapeFont* FindFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode,
                         BOOL bSmallText, int secondFlag) const;
    CSwfSound* FindSoundByFile(const CString& path) const;
    // The first sound or bitmap with the name, or none.
    CSwfSound* FindSoundByName(const CString& name) const;
    CShapeBitmap* FindBitmapByName(const CString& name) const;
    // Index in the parents in save order, or -1.
    int FindOrderedParent(const CShapeParent* pParent) const;
    CShapeBitmap* FindBitmapByFile(const CString& path) const;

    // --- read slots: the registry gets n empty slots past the document's index base
    void ReserveShapeParentSlots(int n);
    void ReserveBonesParentSlots(int n);
    void ReserveCharGlyphParentSlots(int n);
    void ReserveSymbolGlyphParentSlots(int n);
    void ReserveFontSlots(int n);
    void ReserveGlyphHolderSlots(int n);
    void ReserveSoundSlots(int n);
    void ReserveBitmapSlots(int n);

    // --- project records (file/ZivMovieContent.cpp)
    // Writes the movie's content block: clip fields, counts and the records
    // of its lists, with the movie current; 1 also for a component movie,
    // of which nothing is written.
    int SaveContent(ZivOutStream& out, CZivMovieHolder* pHolder);
    // Reads the clip fields that follow "$fnm$" into the movie.
    int ReadClipFields(ZivInStream& in);
    // The object clipboard (shapes form, 1) or the frame buffer (frames
    // form, 2) written as a project file; 0 when there is nothing to write
    // or the write failed.
    int WriteClipboardToFile(const CString& path, BOOL bRenumber);
    // The object clipboard (kind 1) or the frame buffer (kind 2) alone
    // written as a project file; answers the kind, or 0 when that buffer is
    // empty or the write failed (the file named is then left as it was).
    int WriteCopyBufferToFile(const CString& path, int kind);
    // Edit > Paste to File... for copied objects and for copied frames: each
    // writes its own buffer to the path the author chose; the answer is that
    // of WriteCopyBufferToFile, 0 without a path (the choice cancelled). The
    // objects' command needs copied objects, the frames' copied frames.
    int PasteObjectsToFile(const CString& path);
    int PasteFramesToFile(const CString& path);
    BOOL UpdatePasteObjectsToFile() const;
    BOOL CanPasteFramesToFile() const;
    // The selected shapes (or, with bSelectedOnly clear, all shapes) of the
    // key frames, of one key frame, or one shape taken out of its group,
    // written with what they use to the temporary buffer file; 1 when
    // written, 0 when there was nothing to write or the write failed.
    int WriteSelectionToTempBuffer(BOOL bSelectedOnly, BOOL bMerge);
    int WriteFrameSelectionToTempBuffer(CKeyFrame* pFrame, BOOL bSelectedOnly, BOOL bMerge);
    int WriteShapeToTempBuffer(ShapeByFrame* pShape);
    // Reads a file written by WriteClipboardToFile into this movie's object
    // clipboard (kind 1) or frame buffer (else), moved by dx, dy.
    int PasteFromTempBuffer(const CString& path, int kind, int dx, int dy);

    // --- tween shapes
    void SetTweenShapeCount(int n);
    BOOL AppendTweenShape(CTweenShape* pTween);
    CTweenShape* GetTweenShape(int index) const;
    int GetTweenShapeCount() const { return m_TweenShapes.GetSize(); }
    // Deletes the tween shapes and empties the list.
    void DeleteTweenShapes();

    // --- single stepping on the canvas (model/ZivMovieStep.cpp). Frame
    // numbers count the key frames shown (frame groups skipped).
    // Builds the tween shapes of shown key frame n; answers the tween count
    // used (0 for the last of several key frames).
    int PrepareKeyFrameTweens(int n, class CMainFrame* pFrame, BOOL bShowLabel, int option);
    // The passes a play starts with: the effects' instance numbers and
    // counts and the symbols' rotation pivots.
    void RunPlayPasses();
    // Shown key frame n's tween shapes as the play loop builds them on
    // reaching it: after the play's passes and the key frames before it,
    // so that the effects count its instances as in the play. Answers the
    // tween count used.
    int PrepareSteppedKeyFrame(int n, class CMainFrame* pFrame, int option);
    // Paints the tween shapes at step s over the stage, sized to the rectangle.
    void PaintTweenStep(class CDibSurface* pSurface, class CMask* pMask, const struct RECT& rcClient,
                        class CMainFrame* pFrame, int step);
    // The frame of an object's 3D clip shown at step s of the prepared key
    // frame: the frames played since the object came on the stage, as the
    // exported clip counts them from its placement.
    int Get3dClipFrame(CShapeParent* pParent, int step) const;
    void ShowStepInSingleStepBar(CKeyFrame* pFrame);
    void PaintSingleStep(class CZivView* pView, class CDC* pDC);
    void StartSingleStep();
    void StepForward();
    void StepBackward();
    // Convert to Key while single stepping: the in-between frame shown
    // becomes a key frame of its own after the shown one, which keeps the
    // in-between frames before it; the new one, which takes the rest, is shown
    // (app/ZivMovieStepToKey.cpp).
    void ConvertStepToKeyFrame();

    // --- SWF export (swf/ExportMovie*.cpp). Export operations answer 1 on
    // success and 0 when the export was abandoned.
    int ExportSwfBody(CShapeParent* pHolder, int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate,
                      BOOL bClip, BOOL bDefinitionsPass, BOOL bFramesPass);
    int WriteSwfBody(CShapeParent* pHolder, int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate,
                     BOOL bTwoPass, BOOL bDefinitionsPass, BOOL bFramesPass);
    void ResetExportIds();
    int ExportSwfFonts(int* pCounter);
    int ExportSwfFont(int id, CShapeFont* pFont);
    int ExportSwfFontOrAbort(int id, CShapeFont* pFont);
    int ExportSwfBitmaps(int* pCounter);
    int ExportSwfBitmap(int id, CShapeBitmap* pBitmap);
    // Defines one event sound (DefineSound) under the id, once per export;
    // a merged sound defines the one it was merged into.
    int ExportSwfSound(int id, CSwfSound* pSound);
    void CleanUpBeforeExport();
    void AbortSwfExport();
    // Objects made for the running export only (temporary clips and shapes
    // around a timeline): the movie owns them until the export ends, and an
    // abort deletes them, last first.
    void AddExportTemporary(CObject* pObject);
    void FreeExportTemporaries();
    CObArray m_ExportTemporaries;
    // Resets the first go-to frame of the movie's frame or button actions that
    // lies beyond its key frames, shows why (the movie named by the label) and
    // adds the message to the list; 1 when every go-to frame is valid.
    int CheckGotoFrames(const CString& label, CStringArray& list);
    void ClearFrameMarks();
    // Tween frames + 1 of every key frame but the last, plus 1.
    int GetTotalFrameCount() const;
    // Whether scripts can reach the clip by name in the exported movie: in
    // an ActionScript 3 movie when it has a class name and its "Include in
    // export" switch is on, otherwise when it has a linkage name.
    BOOL IsExported() const;

    // --- the symbol library's view of a clip timeline (model/ZivMovieLibrary.cpp)
    // The name scripts know the clip by: its class name in an ActionScript 3
    // movie (SWF version above 8), else its linkage identifier. Setting it
    // writes the same field by the same rule.
    CString GetLinkageName() const;
    void SetLinkageName(const CString& name);
    void GetClassDetails(CString& linkage, CString& className, CString& baseClass, int& exportOrder,
                         BOOL& bExport) const;
    void SetClassNames(const CString& className, const CString& baseClass, int exportOrder, BOOL bExport);

    // --- merging duplicate assets, unique instance names, asset paths (model/ZivMovieMerge.cpp)
    // Of two assets that are the same, the later one's users move to the
    // earlier one; then every asset of the kind that nothing uses goes.
    // Fonts are the same with equal face name, small-text flag, second flag,
    // italic, weight, character set and height mode; a font taken over from
    // SWF is never merged away. Sounds and bitmaps are the same with equal
    // file and equal name, linkage, class, base class and export flag.
    // Each font then keeps only the glyphs its texts show; a character glyph
    // parent whose last glyph went (swept or with its font) goes too.
    void MergeDuplicateFonts();
    void MergeDuplicateSounds();
    void MergeDuplicateBitmaps();
    // Names that scripts address: only m_ShapeParents is searched. Whether the
    // first definition that bears the name and needs a unique one (or has a
    // motion script or 3D effect asking for a name) is used in a key frame.
    BOOL IsInstanceNameTaken(const CString& name) const;
    // Whether a used definition shares its name with another such definition.
    BOOL HasDuplicateInstanceName(CShapeParent* pParent) const;
    // Whether two definitions that need unique names share one.
    BOOL HasDuplicateUniqueNames() const;
    // The later of two such definitions with one name takes a new name from
    // the instance-name generator of its kind.
    void GiveDuplicatesNewNames();
    // Saving into the new project folder (as the document keeps it, with its
    // separator): on the first save the paths of the files the movie refers
    // to become relative to it; when the folder changes they are resolved
    // against the old one and made relative to the new one. The main movie
    // also converts the library's sounds. The second form converts no object
    // listed in converted and lists each one it converts, so that a walk over
    // several movies converts a shared asset once.
    void AdjustPaths(const CString& newFolder);
    void AdjustPaths(const CString& newFolder, CPtrArray& converted);
    // One path converted as the movie's paths are for that save; empty and
    // unconvertible paths stay as they are.
    CString AdjustedPath(const CString& path, const CString& newFolder) const;

    // --- whole-movie passes, asset marking, reloads and feature queries (model/ZivMoviePasses.cpp)
    // Key frame i, when it exists, paints itself into the view's surface.
    void PaintKeyFrame(class CZivView* pView, int index, class CDC* pDC, class CPoint origin, float zoom);
    // Selection resets broadcast to every key frame (or to one, or to all
    // but one).
    void UnselectAllShapes();
    void UnselectShapesInFrame(int index);
    void UnselectShapesOutsideFrame(CKeyFrame* pFrame);
    // The other frames lose their symbol points, except those of the
    // symbols whose points are selected in the frame.
    void UnselectPointsOutsideFrame(CKeyFrame* pFrame);
    void UnselectBonePointsOutsideFrame(CKeyFrame* pFrame);
    void UnselectAllPoints();
    void UnselectAllBonePoints();
    void UnselectAllVertices();
    void UnselectAllControlPoints();
    // Refresh broadcasts. The caches they drop: the definitions' running
    // tween counter, the shapes' in-between partner and tween-built mark;
    // "updating" a shape of the current key frame is the refresh of its
    // links to the document that a paint makes first.
    void ResetShapeCaches();
    void ResetEffectCachesA();
    void ResetEffectCachesB();
    void UpdateAllFrames();
    void UpdateAllFramesB();
    void UpdateBonesFrames();
    // Every key frame takes the tween count.
    void SetFramesValue(int value);
    // Every key frame's shapes refresh their links to the document.
    void NotifyFrames();
    // Every key frame rebuilds its object list and overview at its next paint.
    void RefreshKeyFrameItems();
    // After key frames were taken out: cached frame indexes reset, movie
    // and document marked changed, the current scene counts what is left.
    void AfterKeyFramesDeleted();
    // The side frames' shapes made ready for a preview (main movie only).
    void PrepareSecondFrames();
    void ShiftFrameActionsAfterDelete(int d) { OnKeyFrameDeleted(d); }
    // Create bones: the key frames are parked while the pose frame is made;
    // leaving builds the main window's new skeleton from the pose frame and
    // brings the parked frames and the former current frame back.
    class CMainFrame* EnterBonesCreation();
    void LeaveBonesCreation();
    void BuildSkeletonFromFrame();
    // Sets the used flags of the shape and symbol-glyph definitions, the
    // bitmaps and the sounds.
    void MarkUsedObjects();
    void ReloadChangedBitmaps();
    void ReloadChangedSounds();
    // The shapes of the definition in every key frame get their fill placed
    // again at scale 1, without skew, at their top left.
    void ForEachShapeInFrames(CShapeParent* pParent);
    // The same in one walk for the shapes of any of the definitions, in
    // every key frame but the one given (none: in all of them).
    void ForEachShapeInFrames(const std::unordered_set<const CShapeParent*>& parents,
                              const CKeyFrame* pExcept = nullptr);
    // The same in one key frame of the movie; 0 when the frame is none of
    // the movie's key frames (nothing placed).
    BOOL ForEachShapeInFrame(const std::unordered_set<const CShapeParent*>& parents, const CKeyFrame* pFrame);
    void PrepareShapesForOldFiles() { UpgradeOldFrameShapes(); }
    void UpgradeOldFrameShapes();
    void TidyUp();
    // Feature queries over this movie's definitions (not its clips).
    BOOL HasScriptActions() const;
    BOOL HasHtmlTextField() const;
    BOOL HasScrollingTextField() const;
    BOOL HasMotionScript() const;
    // A motion script that needs the version (-1: any motion script).
    BOOL HasParentWithValue(int version) const;
    BOOL HasFilterBlendOrCaching() const;
    BOOL HasVersion10Filter() const;
    BOOL HasVersion6Component() const;
    // The first definition with a version-9 feature sets its one flag.
    BOOL FindVersion9Feature(BOOL& bComponent, BOOL& bAnimatedGif, BOOL& bImported3D, BOOL& bMotionScript) const;
    BOOL HasVersion10MotionScript() const;
    BOOL HasVersion10ComponentSkin() const;
    BOOL HasTextFieldWithFont() const;
    BOOL HasVideoObject() const;

    // --- undo and redo across key frames, moving selected key frames, frame-list operations (model/ZivMovieFrames.cpp)
    // Edit > Undo and Edit > Redo from key frame i (an index past the end is
    // the last key frame): the frame's own last edit, or the edit that every
    // key frame shares when the frame's version belongs to one.
    void UndoMovieEdit(int i);
    void RedoMovieEdit(int i);
    // What the undo-history and redo-history windows give a jump: their
    // entries, newest first, each a version of the current key frame's
    // history or none, and the entry the user chose. An undo entry without
    // a version may stand for an edit of the frame list, which the window's
    // owner undoes; the owner closes the window after the jump.
    class HistoryList
    {
    public:
        virtual ~HistoryList() = default;
        virtual int GetChosen() const = 0;
        virtual class CModifiedFrame* GetEntryMod(int index) const = 0;
        virtual BOOL IsFrameEditEntry(int index) const = 0;
        virtual void UndoFrameEdit() = 0;
        virtual void Close() = 0;
    };
    void UndoToHistoryEntry(HistoryList& list);
    void RedoToHistoryEntry(HistoryList& list);
    // Whether key frame i (past the end: the last) can undo (redo); 0
    // without key frames.
    BOOL CanUndoFrame(int i) const;
    BOOL CanRedoFrame(int i) const;
    // The selected key frames, as one block in their order, pass the key
    // frame after the last (before the first) of them; nothing moves when
    // the current scene's last (first) key frame is selected.
    void MoveSelectedFramesRight();
    void MoveSelectedFramesLeft();
    void MoveSelectedKeyFramesLater() { MoveSelectedFramesRight(); }
    void MoveSelectedKeyFramesEarlier() { MoveSelectedFramesLeft(); }
    void RenumberSceneNames() { RelabelKeyFrames(); }
    // Frames > Increase Movie Length: Add Blank Frames... and Duplicate Last
    // Frame... ask the number of frames (through the model's host); the
    // counted forms add n frames
    // (blank ones made from the current key frame, or copies of the last
    // key frame without selection) after the current scene or the movie.
    void AddBlankFrames();
    void DuplicateLastFrame();
    void AddBlankFrames(int n);
    void DuplicateLastFrame(int n);
    // Tween counts that follow the movie speed keep their duration.
    void RescaleTweensForSpeed(int oldSpeed, int newSpeed);
    // The frames the timeline plays, with the second key-frame list alone
    // or laid over the key frames when the movie says so.
    int CountPlayedFrames() const;
    void DeleteAllButFirstKeyFrame();
    // Empties every entry without deleting the key frames.
    void ForgetKeyFrames();
    // The shift from stage to clip coordinates (left alone for the main
    // movie), and the loaded frames moved by it.
    void GetClipOriginShift(float& dx, float& dy) const;
    void ShiftAltFramesToClipOrigin();

    // --- loading another movie for insertion and placing its frames (model/ZivMovieInsert.cpp)
    // Reads another project file into this movie, which must be the
    // document's current one: its key frames into the side list
    // (m_AltKeyFrames), its definitions and assets into the registries after
    // those already held. Flags: empty the side list first; invert the
    // loaded body colours when the file's background contrasts with the
    // document's; number the movies first; prepare the movie tree after; take
    // unused library entries out first. 1 when read; 0 after the reader's
    // message, with the movie, the library and the samples as before.
    int ClearForInsert(const CString& path, BOOL bDeleteSide, BOOL bInvert, BOOL bNumberMovies, BOOL bPrepareTree,
                       BOOL bPurgeLibrary);
    // A deep copy of entry index of the object clipboard (or of the shape),
    // its definition and assets copied too, made through the temporary
    // project file; none when there is no such object or the copy failed.
    ShapeByFrame* CopyWorkShapeThroughTempFile(int index);
    ShapeByFrame* CopyShapeThroughTempFile(ShapeByFrame* pShape);
    // Lets waiting window messages through; 0 with bIdle, else nonzero when
    // it stopped because the application is quitting.
    int PumpMessages(class CZivApp* pApp, BOOL bIdle);
    // Colour samples of the side frames, kept in the document's template
    // slots (ClearTemplateSlots empties them): each distinct body colour and
    // transparency in the first free slot (twelve at most); slot i's new
    // colour given to the shapes that have its current one; slot i's current
    // colour given to the shapes that have its initial one.
    void CollectSamples();
    void SetSample(int i, COLORREF color, int transparency);
    void ApplySampleToShapes(int i);
    // The side frames into the timeline: appended after the last key frame
    // (into a clip moved to its origin when bShift is set); merged into the
    // shown frames first to last as one undoable edit, the timeline extended
    // as needed; appended into a converted clip's timeline moved by (-x, -y)
    // (PlaceFramesWithoutButtons also makes plain objects of former button
    // instances); the first side frame's shapes copied into key frame index
    // (past the end: the last one). The side list is empty afterwards.
    void InsertMovieFrames(BOOL bShift);
    void InsertMovieFramesAtSelection(int first, int last, const CString& label, BOOL bShift);
    void PlaceConvertedFrames(float x, float y);
    void PlaceFramesWithoutButtons(float x, float y);
    void PlaceFirstSideFrameShapes(float x, float y, int index);

    // --- text-effect templates and inserted projects (model/ZivMovieTemplates.cpp)
    // Both work on the side frames a template or project file was just read
    // into (ClearForInsert) and on the objects read with them (from the
    // document's first inserted object index on).
    // Gives the template's text objects the author's text in the font and
    // size given: whole, word by word or letter by letter as the template's
    // own texts are divided, reading the template again (templatePath) while
    // it has fewer text objects than the text has pieces; drops the objects
    // and key frames left over, spaces the pieces for their new widths and
    // centres the text on half the movie's width (plus offsetX). Then the
    // colour samples, the stretch (factor key frames for each key-frame
    // step, at most keyFrameLimit key frames) and the speed (0 very slow to
    // 4 very fast, 2 unchanged). Answers the number of side frames; 0 for an
    // empty text, which changes nothing.
    int ApplyTemplateText(const CString& text, const CString& faceName, int weight, BOOL bItalic, int charSet,
                          int size, int factor, int offsetX, int offsetY, int speed, int keyFrameLimit,
                          const CString& templatePath);
    // The colour samples, the move by the offsets, the stretch and the speed
    // alone, for a project inserted without text.
    int ApplyInsertSettings(int factor, int offsetX, int offsetY, int speed, int keyFrameLimit);

    // --- export pre-passes, object queries and per-object passes (model/ZivMoviePrepass.cpp)
    // The passes that walk key frames take a list flag: 0 walks m_KeyFrames,
    // 1 the second list m_AltKeyFrames. A key frame holds a definition when
    // one of its shapes (or a member of a group) is an instance of it.
    // Finds, per symbol, one point of its own coordinates that every pair of
    // neighbouring key frames holding it keeps on the same stage point (a
    // rigid rotation); sets or clears m_bRigidRotation and the four pivot
    // values. Buttons, other kinds and symbols marked "$nu$" only lose the flag.
    void FindRotationPivots(int list);
    // Every drawn (non-text) symbol's glyph holder takes the body colour and
    // transparency of the symbol's first instance in the key frames.
    void ResolveNonTextParents();
    // The number of key frames that hold each definition with a closing
    // transition (fade-out, shrink, zoom-out) or a rotate effect (0 for others).
    void CountTransitionAppearances(int list);
    // The number of key frames that hold each definition with transitions or
    // spin and rotate effects; the instance in key frame index gets the number
    // of earlier key frames that hold it.
    void NumberEffectInstances(int index, int list);
    // The pre-passes every export runs on a timeline before it writes it:
    // pivots, then appearance counts, each over the second key-frame list
    // when that is exported (alone or over the main list) and over the main
    // list unless the second plays alone; then the colours of drawn symbols.
    void RunExportPrepasses(BOOL bAltAlone, BOOL bAltOver);
    // NumberEffectInstances for every key frame of the list, in one walk.
    void NumberAllEffectInstances(int list);
    // How many key frames of the list hold the definition, the first and the
    // last of them (0, -1, -1 when none does).
    void GetShapeFrameRange(CShapeParent* pParent, int& count, int& first, int& last, int list) const;
    // The whole content moves to the stash lists (the movie is empty
    // afterwards), and comes back; the return deletes what the movie held
    // in the meantime.
    void SetAsideContent();
    void RestoreSetAsideContent();
    // Index among the symbol-glyph definitions of a selection being written
    // out, or -1.
    int FindOtherParent(const CShapeParent* pParent) const;
    // Every definition's depth number (m_nSwfDepth) from its save index: one
    // more for each drop shadow at or below it and each scroll bar below it,
    // one less for each definition below it that no key frame holds.
    void UpdateDepthNumbers();
    // The definitions that a shape of a plain key frame (of either list)
    // belongs to: CShapeParent::IsUnusedInMovie answers 0 for each of them,
    // so that only the others need its walk over the key frames.
    std::unordered_set<const CShapeParent*> DefinitionsShownInKeyFrames() const;
    // Which definitions no key frame of the movie holds, as
    // CShapeParent::IsUnusedInMovie answers, for a walk that asks of many:
    // DefinitionsShownInKeyFrames is gathered when first asked for (again
    // after Forget, once the key frames may have changed), and only the
    // definitions outside it are looked for key frame by key frame.
    class CObjectUse
    {
    public:
        explicit CObjectUse(CZivMovie& movie) : m_Movie(movie) {}
        BOOL IsUnused(CShapeParent& object);
        void Forget() { m_bGathered = FALSE; }

    private:
        CZivMovie& m_Movie;
        BOOL m_bGathered = FALSE;
        std::unordered_set<const CShapeParent*> m_Shown;
    };
    // object queries and per-object passes (model/ZivMovieObjects.cpp)
    // Sets bFound to 1 when the movie is this one or the movie of a clip
    // placed in it, at any depth; leaves it alone otherwise.
    void FindNestedMovie(const CZivMovie* pMovie, int& bFound) const;
    // 1 when a copied object, or an object of a copied key frame, is an
    // instance of a clip whose movie is the given one.
    int IsMovieOnClipboard(const CZivMovie* pMovie) const;
    // Takes the definition out of the list (not deleted, count unchanged);
    // 1 when it was there.
    int RemoveShapeParent(CShapeParent* pParent);
    int HasShapeParent(const CShapeParent* pParent) const;
    // Marks the definitions that the masks of the movie cover.
    void MarkMaskedLayers();
    // Stores, for each used definition with a filter, the frames it spans.
    void ComputeFilterSpans();
    // Stored rotation centres from window into canvas units, by the canvas
    // origin and zoom of the window state (the published one for null).
    void ConvertRotationCentres(const struct QxMainWindowState* pWindow);
    // Every selected object loses its definition's effects; bFound becomes 1
    // when one had any.
    void StripEffectsOfSelection(int& bFound);
    void EndInlineEdits();
    // 1 when the main movie's last key frame starts a motion script.
    int LastFrameStartsMotionScript() const;
    // Every sound (bitmap) of the file that has no export id yet takes the id.
    void ShareSoundExportId(const CString& fileName, int exportId);
    void ShareBitmapExportId(const CString& fileName, int exportId);

    // --- playback in the canvas (model/ZivMoviePlay.cpp)
    // The tween count shown key frame n plays: its own, 0 for the last of
    // several key frames and outside the shown frames.
    int GetPlayedTweenCount(int n) const;
    // Plays the shown key frames and their tweens into the view while the
    // main window plays once or in a loop (capturing each picture while the
    // document captures); answers the shown frame number where it stopped.
    int PlayInView(class CZivView* pView);
    // The step commands' states in single-step mode.
    void UpdateStepForward(class CCmdUI* pCmdUI);
    void UpdateStepBackward(class CCmdUI* pCmdUI);
    // The frame reached by single stepping, painted and copied to the context.
    void DrawPlayFrame(class CZivView* pView, class CDC* pDC);
    // The internal-player frame captures: asks for the scope, the format and
    // the file, then captures; answers 1 when captures were made or started.
    int CaptureFrames(class CWnd* pWnd);
    // The main window's canvas picture as shown: the stage's rectangle of the
    // view (moved right by the play offset) saved as the document's next
    // numbered capture file; 1 when written.
    int CaptureViewFrame(class CZivView* pView, const CString& path, int offsetX);

    // --- symbols marked to become buttons (model/ZivMovieButtons.cpp)
    // Each definition of the list (of the movie's definitions, in the first
    // form) whose button flag is set and that is in use becomes a button
    // clip: the flag is cleared, a CShapeButton takes its name, level, mask
    // settings, effects, motion path, button actions and state sounds, its
    // movie gets the up, over and down key frames, and every instance of
    // the definition in the movie's key frames becomes a button instance.
    // The holder is this movie's. Answers the number converted.
    int ConvertButtonSymbols(CZivMovieHolder* pHolder);
    // pOnlyFrame: only the definitions that key frame uses are converted,
    // and only their instances in that key frame replaced.
    int ConvertButtonSymbols(CZivMovieHolder* pHolder, const CTypedPtrArray<CObArray, CShapeParent*>& parents,
                             CKeyFrame* pOnlyFrame = nullptr);

    // --- clean-up
    int DeleteUnreferencedObjects();
    void PurgeUnusedVertexParents();
    void DiscardGlyphHolderHistory();

    // --- levels and save order
    int SortShapeParentsByLevel();
    int CheckLevelsUnique() const;
    int CheckLevelsAscend() const;
    void NumberParentsByFirstUse();
    // Sort; when that fails, renumber by first use and sort again.
    int RepairLevelOrder();

    // The kinds that get instance names; each counter adds the used
    // definitions of its kind in this movie.
    enum InstanceKind {
        kindSwf, kindVideo, kindGif, kind3dImport, kindTextField, kindClip, kindButton,
        kindScrollBar, kindPushButton, kindCheckBox, kindSlider, kindListBox, kindComboBox,
        kindScrollPane, kindSlideShow, kindMediaPlayer, kindSpectrum, kindTextEditor,
        kindDateChooser, kindColorPicker, kindKnob, kindMenu, kindTree, kindWindow,
        kindJqText, kindJqButton, kindJqToolbar, kindJqListView, kindJqNavbar,
        kindJqTextInput, kindJqCheckBox, kindJqRadio, kindJqContainer, kindCount
    };
    // --- instance names: a prefix per kind and the first free number
    // Whether a definition is of the kind that an instance-name counter counts.
    static BOOL IsOfInstanceKind(const CShapeParent* pParent, InstanceKind kind);
    void MakeSwfInstanceName(CString& name) const;
    void MakeVideoInstanceName(CString& name) const;
    void MakeAnimatedGifInstanceName(CString& name) const;
    void Make3dImportInstanceName(CString& name) const;
    void MakeTextInstanceName(CString& name) const;
    void MakeClipInstanceName(CString& name) const;
    void MakeButtonInstanceName(CString& name) const;
    void MakeScrollBarInstanceName(CString& name) const;
    void MakePushButtonInstanceName(CString& name) const;
    void MakeCheckBoxInstanceName(CString& name) const;
    void MakeSliderInstanceName(CString& name) const;
    void MakeListBoxInstanceName(CString& name) const;
    void MakeComboBoxInstanceName(CString& name) const;
    void MakeScrollPaneInstanceName(CString& name) const;
    void MakeSlideShowInstanceName(CString& name) const;
    void MakeMediaPlayerInstanceName(CString& name) const;
    void MakeSpectrumInstanceName(CString& name) const;
    void MakeTextEditorInstanceName(CString& name) const;
    void MakeDateChooserInstanceName(CString& name) const;
    void MakeColorPickerInstanceName(CString& name) const;
    void MakeKnobInstanceName(CString& name) const;
    void MakeMenuInstanceName(CString& name) const;
    void MakeTreeInstanceName(CString& name) const;
    void MakeWindowInstanceName(CString& name) const;
    void MakeDivInstanceName(CString& name) const;
    void MakeJqTextInstanceName(CString& name) const;
    void MakeJqButtonInstanceName(CString& name) const;
    void MakeJqToolbarInstanceName(CString& name) const;
    void MakeJqListViewInstanceName(CString& name) const;
    void MakeJqNavbarInstanceName(CString& name) const;
    void MakeJqTextInputInstanceName(CString& name) const;
    void MakeJqCheckBoxInstanceName(CString& name) const;
    void MakeJqRadioInstanceName(CString& name) const;
    void MakeJqContainerInstanceName(CString& name) const;

    void CountUsedParents(InstanceKind kind, int& count) const;
    void CountUsedSwfParents(int& count) const { CountUsedParents(kindSwf, count); }
    void CountUsedVideoParents(int& count) const { CountUsedParents(kindVideo, count); }
    void CountUsedGifParents(int& count) const { CountUsedParents(kindGif, count); }
    void CountUsed3dImportParents(int& count) const { CountUsedParents(kind3dImport, count); }
    void CountUsedTextFieldParents(int& count) const { CountUsedParents(kindTextField, count); }
    void CountUsedClipParents(int& count) const { CountUsedParents(kindClip, count); }
    void CountUsedButtonParents(int& count) const { CountUsedParents(kindButton, count); }

    // --- default names
    void MakeDefaultShapeName(CString& name) const;
    void MakeGroupName(CString& name) const;
    void MakeBonesName(CString& name) const;
    void MakeSpriteName(CString& name) const;
    void MakeDefaultGroupName(CString& name) const { MakeGroupName(name); }
    // While one of these lives (a save of the movie), FindShapeParent,
    // FindBonesParent, FindCharGlyphParent, FindSymbolGlyphParent,
    // FindFontIndex, FindGlyphHolderIndex, FindSoundIndex and FindBitmapIndex
    // answer from maps made from their lists, each the first index that holds
    // the object as the walk along the list finds it. A map is made at the
    // first look-up in its list and made again when the list has changed
    // since. Scopes may nest; the maps go with the outermost.
    class CIndexedLookups
    {
    public:
        explicit CIndexedLookups(CZivMovie& movie);
        ~CIndexedLookups();
        CIndexedLookups(const CIndexedLookups&) = delete;
        CIndexedLookups& operator=(const CIndexedLookups&) = delete;

    private:
        CZivMovie& m_movie;
    };

    // While one of these lives (the write of the copied definitions and
    // shapes), FindSelParent and FindSelBonesParent answer from maps of the
    // copy lists, each the first index that holds the definition as the walk
    // along the list finds it. While it lives the lists may only grow at their
    // end (AddSelParent, AddSelBonesParent); a map takes in the entries added
    // since its last look-up, and is made again when its list got shorter.
    // Scopes may nest (an inner one may empty and fill the lists again): each
    // scope that opens or closes starts the maps afresh; they go with the
    // outermost.
    class CCopiedLookups
    {
    public:
        explicit CCopiedLookups(CZivMovie& movie);
        ~CCopiedLookups();
        CCopiedLookups(const CCopiedLookups&) = delete;
        CCopiedLookups& operator=(const CCopiedLookups&) = delete;

    private:
        CZivMovie& m_movie;
    };

    void MakeDefaultBonesName(CString& name) const { MakeBonesName(name); }
    void MakeDefaultSpriteName(CString& name) const { MakeSpriteName(name); }

    // --- lists
    CTypedPtrArray<CObArray, CKeyFrame*> m_KeyFrames;
    CTypedPtrArray<CObArray, CKeyFrame*> m_AltKeyFrames;
    CTypedPtrArray<CObArray, CKeyFrame*> m_ParkedKeyFrames;
    CTypedPtrArray<CObArray, CKeyFrame*> m_ScratchFramesA;
    CTypedPtrArray<CObArray, CKeyFrame*> m_ScratchFramesB;
    CTypedPtrArray<CObArray, CKeyFrame*> m_FrameBuffer;
    CTypedPtrArray<CObArray, CKeyFrame*> m_SavedKeyFrames;
    CTypedPtrArray<CObArray, CKeyFrame*> m_SavedFrameBuffer;
    QxSlotList<CShapeParent> m_ShapeParents;
    QxSlotList<CShapeParent> m_BonesParents;
    QxSlotList<CShapeParent> m_CharGlyphParents;
    QxSlotList<CShapeParent> m_SymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelBonesParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelSymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedShapeParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedBonesParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_OrderedParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelCharGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedCharGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedSymbolGlyphParents;
    QxSlotList<CShapeFont> m_ShapeFonts;
    CTypedPtrArray<CObArray, CShapeFont*> m_SelFonts;
    CTypedPtrArray<CObArray, CShapeFont*> m_SavedFonts;
    QxSlotList<CGlyphHolder> m_GlyphHolders;
    CTypedPtrArray<CObArray, CGlyphHolder*> m_SelGlyphHolders;
    CTypedPtrArray<CObArray, CGlyphHolder*> m_SavedGlyphHolders;
    QxSlotList<CShapeBitmap> m_ShapeBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_SelBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_SavedBitmaps;
    QxSlotList<CSwfSound> m_Sounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_SelSounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_SavedSounds;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_CopiedShapes;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_SavedCopiedShapes;
    CTypedPtrArray<CObArray, CTweenShape*> m_TweenShapes;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_HeldCopiedShapes;
    CPtrArray m_TweenVertices;   // CTweenVertex entries of the HTML5 export; not owned

    // --- scalars
    BOOL m_bOwnsContents = 1;
    // Deletes the key frames and what the movie owns (DeleteContents less
    // the project's swatches).
    void DeleteOwnedContents();
    BOOL m_bFramesChanged = 1;
    BOOL m_bFrameOrderChanged = 1;
    BOOL m_bIncludeInExport = 1;
    unsigned m_nExportId = 0;
    int m_nSaveIndex = 0;
    int m_nTweenShapesBuilt = 0;
    int m_nTweenShapeCount = 0;
    int m_nPreparedKeyFrame = -1;   // the shown key frame the tween shapes belong to
    int m_nRememberedFrame = 0;
    int m_IndexBase[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int m_nObjectCounter = 0;
    int m_nImportFramePos = 0;
    CString m_ClassName;
    CString m_BaseClassName;
    CZivProject* m_pDocument = nullptr;
    CShapeFont* m_pWorkFont = nullptr;
    CShapeFont* m_pCurrentFont = nullptr;
    std::unique_ptr<CShapeFont> m_pNameLabelFont;
    int m_nComponentKind = 0;
    BOOL m_bDefinedInExport = 0;
    BOOL m_bInitClipDetermined = 0;
    BOOL m_bClassHandled = 0;
    BOOL m_bMainMovie = 1;
    BOOL m_bButtonMovie = 0;
    BOOL m_bVideoMovie = 0;
    BOOL m_bComponentMovie = 0;
    BOOL m_bComponentInstance = 0;
    BOOL m_bPlayAltOnly = 0;
    BOOL m_bOverlayAlt = 0;
    int m_nExportOrder = 0;
    int m_nInitClipOrder = -1;
    int m_nAltOffset = 0;
    int m_nRefCount = 0;
    int m_nMovieNumber = 0;
    CString m_LinkageName;
    CString m_Description;

    // --- export steps (model/ZivMovieExportSteps.cpp)
    // The script that plays the video of a video-holder clip, for its first
    // frame (frameIndex 0); 1 when text was set to it, else 0 (text untouched).
    int WriteVideoHolderScript(CString& text, int frameIndex);
    // 1 when an address action of a key frame or an object goes to the web
    // ("http:" or "https:").
    int HasWebLinks() const;
    // Locates and loads the bitmaps (and, unless bImagesOnly, the sounds) not
    // loaded yet. One that cannot be found or read is marked missing and
    // stays where it is used; the export leaves it out.
    void LoadMediaFiles(int bImagesOnly, int loadArgument);
    // Adds the files that the movie's objects load at run time to the list
    // of files to put on the server (paths relative to the project).
    void CollectUploadFiles(CStringArray& list);
    // Adds a path once, with forward slashes.
    static void AddUploadFile(CStringArray& list, const CString& path);

    // --- probes over one movie (model/ZivMovieProbes.cpp)
    // 1 when a button's up, over or down key frame holds an object whose
    // definition shows a bitmap.
    int HasImageButtons() const;
    // The glyphs of every text and text field rebuilt from its font and text
    // (the characters its font lacks are read again).
    void RebuildTextGlyphs();

    // --- buttons made from objects and states (model/ZivMovieStateButtons.cpp)
    // Every copy goes through the temporary project file, so the target
    // movie gets its own definitions, bitmaps, fonts and sounds.
    // The object, written from the source movie, read into key frame 0 of
    // the button's movie centred on the origin (cx, cy is its centre), its
    // definitions made plain objects; 1 when copied.
    int CopyObjectToButtonUpFrame(CZivMovieHolder* pSource, ShapeByFrame* pObject, float cx, float cy,
                                  CZivMovieHolder* pButton);
    // The whole content of the clip read into key frame index of the
    // button's movie, moved by (dx, dy); 1 when copied.
    int CopyClipToButtonState(CZivMovieHolder* pClip, float dx, float dy, int index, CZivMovieHolder* pButton);
    // The selected objects of the key frame moved into the up state of the
    // button instance the frame holds, centred there; fully transparent
    // objects are dropped. Nothing happens without a button instance.
    void MoveSelectionIntoButton(CKeyFrame* pFrame);
    // The definitions with button states made buttons (ConvertButtonSymbols)
    // over the whole movie, or over the definitions one key frame uses.
    int ConvertStateShapesToButtons(CZivMovieHolder* pHolder) { return ConvertButtonSymbols(pHolder); }
    int ConvertStateShapesInFrame(CZivMovieHolder* pHolder, CKeyFrame* pFrame);
    // A clip instance (a sprite glyph marked as a button state) whose clip
    // holds a copy of the state drawing; null for a kind that cannot be a
    // state (texts, clips and drawn shapes can).
    ShapeByFrame* MakeStateClip(ShapeByFrame* pState, CZivMovieHolder* pHolder);

    // --- video as an object (model/ZivMoviePlace.cpp)
    // A video clip made for the file: a clip whose movie holds the video
    // object centred on its origin, placed with PlaceNewObject and selected.
    // FALSE when nothing was placed.
    BOOL ImportVideoAsObject(const CString& path, int width, int height);

    // --- a SWF file as one object (model/ZivMoviePlace.cpp)
    // The file (width x height pixels, frameCount frames) as one loaded-SWF
    // object in the current key frame, selected; with bSlides the project's
    // frame labels (the file's, read before) first become key frames
    // (LayOutSwfSlides) and the object goes into the current key frame and
    // every later one, else PlaceNewObject decides. FALSE when nothing was
    // placed.
    BOOL ImportSwfAsObject(const CString& path, int width, int height, int frameCount, BOOL bSlides,
                           BOOL bNameFrames, int tweenMode);
    // The project's frame labels (with "beginslides" at frame 0 and
    // "endslides" at the last frame where the labels leave them out) as key
    // frames from the current one on, each at its label's distance in
    // frames: tweenMode 0 one key frame for every frame, 1 one key frame for
    // each label, 2 key frames of the default tween length within each
    // label's stretch. With bNameFrames a key frame at a label's own frame
    // takes the label's name. No labels: nothing changes.
    void LayOutSwfSlides(int frameCount, BOOL bNameFrames, int tweenMode);

    // --- placing a new object (model/ZivMoviePlace.cpp)
    // Each centres the object (stage centre in the main movie, the origin in
    // a clip's movie) and puts it into key frames of this movie under "Add to
    // Movie": the given key frame takes the object itself, the others a copy.
    // PlaceNewObject asks the author where when the movie has several key
    // frames; PlaceObjectToLastFrame takes the current key frame and every
    // later one; PlaceObjectFromFrame the given key frame and every later one.
    // FALSE when nothing was placed (the dialog cancelled): the object is then
    // deleted and its definition cleaned up.
    BOOL PlaceNewObject(CKeyFrame* pFrame, ShapeByFrame* pObject);
    BOOL PlaceObjectToLastFrame(CKeyFrame* pFrame, ShapeByFrame* pObject);
    BOOL PlaceObjectFromFrame(CKeyFrame* pFrame, ShapeByFrame* pObject);
    // Only the centring: the object's bounds at scale 1 moved onto the stage
    // centre (a clip's origin), by whole pixels.
    void CentreNewObject(ShapeByFrame* pObject) const;

    // --- version probes of the scripts (model/ZivMovieScripts.cpp)
    // Compile every action of the movie into the document's SWF writer (the
    // key frames' actions, then those of the shape definitions) and answer
    // the document's player-6 (player-7) script mark afterwards. The caller
    // begins the writer, clears the mark and throws the bytes away.
    int ActionsNeedVersion6();
    int ActionsNeedVersion7();
    int NeedsVersion6Script() { return ActionsNeedVersion6(); }
    int NeedsVersion7Script() { return ActionsNeedVersion7(); }

private:
    // Labels one key frame ("Scene n" for a frame group, its number for
    // a frame, its own name when it has one), counting it into groups or
    // frames.
    static void LabelKeyFrame(CKeyFrame* pFrame, int& groups, int& frames);
    // What the label depends on besides the counts: group or frame, own
    // name or none.
    static int LabelKind(const CKeyFrame* pFrame);
    // What the last labelling of the key frames left: how many entries it
    // labelled, the last of them with the label it gave, and the counts it
    // had reached. A key frame appended right after it is labelled alone.
    struct KeyFrameLabels
    {
        int count = -1;
        const CKeyFrame* pLast = nullptr;
        CString lastLabel;
        int lastKind = 0;
        int groups = 0;
        int frames = 0;
    } m_Labels;
    // The maps of the registry look-ups while a CIndexedLookups lives.
    struct LookupMaps;
    std::unique_ptr<LookupMaps> m_pLookups;
    int m_nLookupScopes = 0;
    // The maps of the copy-list look-ups while a CCopiedLookups lives.
    struct CopiedMaps;
    std::unique_ptr<CopiedMaps> m_pCopiedLookups;
    int m_nCopiedScopes = 0;
    // The save order that NumberParentsByFirstUse is placing into, while it runs.
    CParentOrder* m_pPlacingOrder = nullptr;
    // mode: a choice of the "Add to Movie" dialog; firstN > 0 starts the walk
    // over the unmarked key frames there and takes every one.
    BOOL PlaceObjectInFrames(CKeyFrame* pFrame, ShapeByFrame* pObject, int mode, int firstN, BOOL bAlwaysGlobal);
    void ResetCachedFrames() const;
    void MarkDocumentModified() const;
    void MakeInstanceName(InstanceKind kind, CString& name) const;
    void UnselectFrameForInsert(CKeyFrame* pFrame) const;
    // GetShapeFrameRange for each definition given, from one walk of the key
    // frames of the list: the answers in the order of the definitions (one
    // listed twice gets its answer twice).
    struct ShapeFrameRange
    {
        int count = 0;
        int first = -1;
        int last = -1;
    };
    std::vector<ShapeFrameRange> GetShapeFrameRanges(const std::vector<CShapeParent*>& parents, int list) const;

public:
    // --- the clip, button and effect-clip pre-passes of the SWF export
    // (swf/ExportClipPrepass.cpp) and the test placements of the previews
    // (swf/ExportTestPlacement.cpp). The pre-passes write a DefineSprite for
    // every clip timeline before anything places it: a definitions pass of
    // the body before the sprite's header, then a frames pass inside it with
    // the running id rewound, so that both take the same ids. 1 on success,
    // 0 when the export was abandoned. The three flags are the body's
    // clean-up, file-preloader and template flags.
    int ExportNestedClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate);
    int ExportAsSprite(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate);
    int ExportAsButton(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate);
    int ExportClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate);
    int ExportMotionScriptClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate);
    int ExportMotionScriptClipsOfShape(int* pCounter, CShapeParent* pObject);
    // Marks the library clips that a motion script of the movie (or of a
    // clip inside it) names by linkage name.
    void MarkLibClipsUsedByMotionScripts();
    // The single frame of a preview movie: the character placed at depth 1
    // as "test" in the middle of the stage (pixels), then ShowFrame. 1.
    int PlaceTestInstance(CShapeParent* pObject, int width, int height);
    int PlaceTestMovie(int width, int height);
    int PlaceTestButton(int width, int height, int* pCounter);
    // Set on a library clip that a motion script uses by name; cleared with
    // the export marks.
    BOOL m_bUsedByMotionScript = 0;

    // --- the component style script of a key frame (model/ZivMovieScriptsStyle.cpp)
    // Lets every shape of key frame i append the set-up script of a component
    // that first shows there (ShapeByFrame::AppendComponentStartCode) to
    // text; 1 when one did, else 0.
    int CollectStyleScripts(CString& text, int i);

    // --- library items placed into the movie (model/ZivMovieLibraryInsert.cpp)
    // Every project file of the folder read into the side list, each file's
    // last side frame named after the file ("a b.ziv" gives "ab"); the scan
    // stops at the first file that cannot be read. bPrepareClip prepares the
    // movie tree after each file (buttons made, clips set up).
    void LoadLibraryFolder(const CString& folder, int bPrepareClip);
    // Side frame index placed into the key frames of the scope: clip art as
    // one new group per key frame ("Add Clip Art"), a button as its objects
    // ("Add Library Button"). Answers the clean-up's DeleteUnreferencedObjects.
    int InsertLibraryClipArt(int scope, int index);
    int InsertLibraryButton(int scope, int index);
    // The order of the #initclip block of the first script action of the
    // movie's first key frame, read once per export: the movie joins the
    // document's list of init-clip movies when it has one. ActionScript 1/2
    // only.
    void CheckInitClip();
    // The DoInitAction tag of that script for the movie's character id
    // (nothing without an id). ActionScript 1/2 only.
    void WriteInitClipActions();

    // --- the clips of 3D effects (swf/ExportClipPrepass.cpp): each 3D effect
    // of an object writes its clip (C3dEffect::WriteSwfClip) from the object's
    // per-frame shape in the first key frame that holds it, the running id
    // raised by one before each; the object keeps the id of the last one.
    // Export3dEffectClips walks the movie's objects and, for objects without
    // 3D effects, the clips they are (1; 0 when the writer failed);
    // Export3dEffectClipsOfShape does one object (0 also when no key frame
    // holds it).
    int Export3dEffectClips(int* pCounter);
    int Export3dEffectClipsOfShape(int* pCounter, CShapeParent* pObject);
};

// The index bases of the registries, in the order of CZivMovie::m_IndexBase
// and of the document's bases.
enum QxIndexBase {
    qxBaseShapeParents, qxBaseBonesParents, qxBaseFonts, qxBaseGlyphHolders,
    qxBaseCharGlyphParents, qxBaseSymbolGlyphParents, qxBaseSounds, qxBaseBitmaps
};
