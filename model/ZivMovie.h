// CZivMovie: one timeline of the project, the document's main movie or the
// movie of a placed clip, button, video clip, component or sprite glyph. It
// keeps the timeline's key frames and the registries that they share (shape
// definitions of four kinds, fonts, glyph holders, bitmaps, sounds), the work
// lists that other operations fill for a while, and the passes that count,
// clean up, order and name what the registries hold.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class CKeyFrame;
class CShapeParent;
class CShapeFont;
class CGlyphHolder;
class CShapeBitmap;
class CSwfSound;
class ShapeByFrame;
class CTweenShape;
class CTweenVertex;
class CZivDoc;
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
    void SetDocument(CZivDoc* pDoc) { m_pDocument = pDoc; }
    CZivDoc* GetDocument() const { return m_pDocument; }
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
    // Paints the tween shapes at step s over the stage, sized to the rectangle.
    void PaintTweenStep(class CDibSurface* pSurface, class CMask* pMask, const struct RECT& rcClient,
                        class CMainFrame* pFrame, int step);
    void ShowStepInSingleStepBar(CKeyFrame* pFrame);
    void PaintSingleStep(class CZivView* pView, class CDC* pDC);
    void StartSingleStep();
    void StepForward();
    void StepBackward();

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
    void CleanUpBeforeExport();
    void AbortSwfExport();
    // Resets the first go-to frame of the movie's frame or button actions that
    // lies beyond its key frames, shows why (the movie named by the label) and
    // adds the message to the list; 1 when every go-to frame is valid.
    int CheckGotoFrames(const CString& label, CStringArray& list);
    // Export pre-passes over the main key-frame list (list 0) or the second
    // one (list 1): the occurrence count of every definition whose effects
    // close its last appearance (fade-out, shrink, zoom-out, a rotation over
    // the final frames); and, for key frame index, the occurrence counts of
    // every definition with transitions or spin and rotate effects with the
    // running occurrence number of each of its per-frame shapes there.
    void NumberTransitionInstances(int list);
    void NumberEffectInstances(int index, int list);
    void ClearFrameMarks();
    // Tween frames + 1 of every key frame but the last, plus 1.
    int GetTotalFrameCount() const;
    // A library clip is exported when it has a linkage name.
    BOOL IsExported() const { return !m_LinkageName.IsEmpty(); }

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
    // Whether a text, component or clip definition of the movie already has
    // the instance name.
    BOOL IsInstanceNameUsed(const CString& name) const;
    // Whether two definitions of the movie share a name (unnamed ones aside).
    BOOL HasDuplicateInstanceNames() const;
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
    CTypedPtrArray<CObArray, CShapeParent*> m_ShapeParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_BonesParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_CharGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelBonesParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelSymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedShapeParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedBonesParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_OrderedParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SelCharGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedCharGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_SavedSymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeFont*> m_ShapeFonts;
    CTypedPtrArray<CObArray, CShapeFont*> m_SelFonts;
    CTypedPtrArray<CObArray, CShapeFont*> m_SavedFonts;
    CTypedPtrArray<CObArray, CGlyphHolder*> m_GlyphHolders;
    CTypedPtrArray<CObArray, CGlyphHolder*> m_SelGlyphHolders;
    CTypedPtrArray<CObArray, CGlyphHolder*> m_SavedGlyphHolders;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_ShapeBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_SelBitmaps;
    CTypedPtrArray<CObArray, CShapeBitmap*> m_SavedBitmaps;
    CTypedPtrArray<CObArray, CSwfSound*> m_Sounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_SelSounds;
    CTypedPtrArray<CObArray, CSwfSound*> m_SavedSounds;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_CopiedShapes;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_SavedCopiedShapes;
    CTypedPtrArray<CObArray, CTweenShape*> m_TweenShapes;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_HeldCopiedShapes;
    CPtrArray m_TweenVertices;   // CTweenVertex entries of the HTML5 export; not owned

    // --- scalars
    BOOL m_bOwnsContents = 1;
    BOOL m_bFramesChanged = 1;
    BOOL m_bFrameOrderChanged = 1;
    BOOL m_bIncludeInExport = 1;
    unsigned m_nExportId = 0;
    int m_nSaveIndex = 0;
    int m_nTweenShapesBuilt = 0;
    int m_nTweenShapeCount = 0;
    int m_nRememberedFrame = 0;
    int m_IndexBase[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int m_nObjectCounter = 0;
    int m_nImportFramePos = 0;
    CString m_ClassName;
    CString m_BaseClassName;
    CZivDoc* m_pDocument = nullptr;
    CShapeFont* m_pWorkFont = nullptr;
    CShapeFont* m_pCurrentFont = nullptr;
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

private:
    void ResetCachedFrames() const;
    void MarkDocumentModified() const;
    void MakeInstanceName(InstanceKind kind, CString& name) const;
    void UnselectFrameForInsert(CKeyFrame* pFrame) const;
};

// The index bases of the registries, in the order of CZivMovie::m_IndexBase
// and of the document's bases.
enum QxIndexBase {
    qxBaseShapeParents, qxBaseBonesParents, qxBaseFonts, qxBaseGlyphHolders,
    qxBaseCharGlyphParents, qxBaseSymbolGlyphParents, qxBaseSounds, qxBaseBitmaps
};
