// CKeyFrame: one key frame of a timeline. It owns what the frame shows and
// does: its per-frame shapes (kept in the current version of its edit
// history, so that every edit can be undone), its frame sounds and actions,
// its name and the number of tween frames computed after it. Nearly all of
// its interface is virtual so that frame groups and bones frames can replace
// what they need.
#pragma once

#include "model/TreeItem.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"

#include <memory>

class CAction;
class CModifiedFrame;
class CFillPreviewCache;
class CSharedJoint;
class CShapeParent;
class CSwfSound;
class CVertexByFrame;
class CVertexParent;
class CZivProjectFile;
class CZivProject;
class CZivMovie;
class ShapeByFrame;
class ZivOutStream;
class ZivInStream;
class CMainFrame;
class CGradient;
class CDC;
class CDibSurface;
class CMask;
class CShapeFootPrint;
struct QxMainWindowState;
class CColourPickControl;
class CFillPreviewValues;
struct QxBorderPreviewValues;
struct QxShadowPreviewValues;

class CKeyFrame : public CTreeItem
{
    DECLARE_DYNAMIC(CKeyFrame)
public:
    CKeyFrame();
    ~CKeyFrame() override;

    // --- tree-item overrides
    int GetGroupDepth() const override;
    void SetName(const CString& name) override { m_strName = name; }
    void GetName(CString& name) const override { name = m_strName; }
    void Select() override { m_bSelected = 1; }
    void Deselect() override { m_bSelected = 0; }

    // --- construction and copies
    // The first history entry, "Initial empty mod"; every creator calls it.
    virtual void InitHistory();
    // A copy with clones of the shapes, the sounds (each gains a use) and,
    // with bCopyActions, copies of the actions. The user's name is not copied.
    CKeyFrame* Duplicate(BOOL bCopyActions) const;
    // A new frame whose current version copies this one's shapes.
    virtual CKeyFrame* CloneContent() const;
    // A new empty frame (history initialised).
    virtual CKeyFrame* NewEmptyFrame() const;
    // A new plain key frame with an empty initial version; used for blank
    // frames made next to any entry of a key-frame list.
    CKeyFrame* NewBlankKeyFrame() const;
    // Copies the selected shapes into the frame after the current one, or
    // into a new frame when there is none in the movie or in the scene.
    virtual CKeyFrame* CopySelectionToNextFrame();

    // --- name, labels and group
    virtual void GetDisplayName(CString& out, int n, BOOL bWithPrefix, BOOL bFrameWord);
    virtual void GetLabel(CString& out, int n, BOOL bWithPrefix);
    // The tree label for frame number n: the user's name, else n.
    void MakeLabel(int n);
    CKeyFrame* GetGroup() const { return m_pGroup; }
    void SetGroup(CKeyFrame* pGroup) { m_pGroup = pGroup; }
    BOOL IsSelected() const { return m_bSelected; }
    const CString& GetUserName() const { return m_strName; }
    // Whether the Movie Overview shows this frame's objects, actions and
    // sounds opened; kept here so that a rebuild of the overview opens them
    // again.
    void SetOverviewFlag(BOOL bOpen) { m_bOverviewObjectsOpen = bOpen ? 1 : 0; }
    void SetOverviewActionsFlag(BOOL bOpen) { m_bOverviewActionsOpen = bOpen ? 1 : 0; }
    void SetOverviewSoundsFlag(BOOL bOpen) { m_bOverviewSoundsOpen = bOpen ? 1 : 0; }
    BOOL GetOverviewFlag() const { return m_bOverviewObjectsOpen; }
    BOOL GetOverviewActionsFlag() const { return m_bOverviewActionsOpen; }
    BOOL GetOverviewSoundsFlag() const { return m_bOverviewSoundsOpen; }

    // --- general values
    virtual int GetValue1() const { return m_nValue1; }
    virtual int GetValue2() const { return m_nValue2; }
    virtual int GetValue3() const { return m_nValue3; }
    virtual int GetValue4() const { return m_nValue4; }
    virtual void SetValue1(int v) { m_nValue1 = v; }
    virtual void SetValue2(int v) { m_nValue2 = v; }
    virtual void SetValue3(int v) { m_nValue3 = v; }
    virtual void SetValue4(int v) { m_nValue4 = v; }

    // --- tween count and unit
    // The stored count, or the document's default when it is -1.
    virtual int GetTweenCount(const CZivProject* pProject) const;
    virtual int GetTweenCount() const;
    // Stores -1 when the count equals the document's default, so that the
    // frame follows later changes of the default.
    virtual void SetTweenCount(int count);
    virtual void SetTweenCountRaw(int count) { m_nTweens = count; }
    virtual int GetTweenUnit(int ignored) const { (void)ignored; return m_nTweenUnit; }
    virtual int GetTweenUnit() const { return m_nTweenUnit; }
    virtual void SetTweenUnit(int unit) { m_nTweenUnit = unit; }
    int GetStoredTweens() const { return m_nTweens; }

    // --- painting (canvas state in model/KeyFramePaint.h)
    // Paints the frame with every layer into the canvas surface, made the
    // client area's size, and copies it to the device context (when given).
    void Paint(CDibSurface* pSurface, CMask* pMask, const CRect& rcClient, CDC* pDC, CPoint origin, float zoom);
    // Whether a part of the canvas can be painted again alone: every object
    // is a plain outline that draws within its bounds (no drop shadow, mask
    // or effect) and no context frame (onion skins, a parent movie, a
    // button's first state, a bones pose) is shown.
    BOOL CanPaintPart() const;
    // Paints again only rcPart (client pixels) of the canvas surface, which
    // holds the last paint of this frame at the same origin and zoom. Every
    // layer is painted at the real origin into the work surface (made the
    // canvas's size), but the objects whose bounds miss the part are left
    // out; the part then goes to the canvas and to the device context (when
    // given). The pixels of the part are those a paint of the whole canvas
    // gives. FALSE, painting nothing, when the frame cannot be painted in
    // part (CanPaintPart) or the canvas is not of the client area's size.
    BOOL PaintPart(CDibSurface* pCanvas, CDibSurface* pWork, CMask* pMask, const CRect& rcClient, const CRect& rcPart,
                   CDC* pDC, CPoint origin, float zoom);
    // A step of the fill dialog's preview painted again in rcPart alone, as
    // PaintPart paints it, from what the cache kept of the frame at the
    // step before (see view/FillPreviewCache.h): the objects the step
    // changes are painted over the kept picture of the objects under them,
    // and the kept picture of those over them is laid on top. The canvas
    // takes the pixels the changed objects can paint, each as a paint of
    // the whole canvas gives it. A step that finds the cache made for
    // another frame, origin, zoom, size, set of objects or a smaller area
    // makes it again first. FALSE, painting nothing, as PaintPart.
    BOOL PaintFillPreviewStep(CFillPreviewCache& cache, CDibSurface* pCanvas, CDibSurface* pWork, CMask* pMask,
                              const CRect& rcClient, const CRect& rcPart, CDC* pDC, CPoint origin, float zoom);
    // The client pixels that the paint of every object a fill preview step
    // changes can reach: the selected objects and every other object of
    // their definitions, each box widened by its border and the anti-aliased
    // edge. FALSE when nothing is selected, or when a selected object's fill
    // lives elsewhere (a symbol's instance, whose drawing other instances
    // show too; a group, whose members' definitions other objects may
    // share), so that the whole canvas must be painted.
    BOOL GetFillPreviewArea(CRect& rc, CPoint origin, float zoom) const;
    // The same without decorations: the picture of the frame alone.
    void PaintPreview(CDibSurface* pSurface, CMask* pMask, const CRect& rcClient, CDC* pDC, CPoint origin,
                      float zoom);
    // Thumbnails into a window's own surface (already of the window's
    // size), copied to its device context when one is given.
    void PaintFitted(CDibSurface* pSurface, CDC* pDC);
    void PaintZoomed(CDibSurface* pSurface, CDC* pDC, int width, int height);
    void PaintGridCell(CDibSurface* pSurface, CDC* pDC, int columns, int column, int row);
    // The same with bounds given by the caller, shifted by the origin.
    void PaintGridCellFitted(CDibSurface* pSurface, CDC* pDC, int columns, int column, int row, const CRect& bounds,
                             CPoint origin);
    // One frame of a storyboard page with its outline and shadow; the
    // surface is left to the caller to show.
    void PaintStoryboardCell(CDibSurface* pSurface, int columns, int column, int row, int gap, int captionHeight,
                             float scale, const CRect& page);
    // Lets every shape refresh its links to the document before a paint.
    void AttachShapesToDocument(CZivProjectFile* pDoc);

    // --- shapes of the current version
    virtual int GetShapeCount() const;
    // Drops the empty entries that a file's shape count reserved and no
    // record filled (a refused or missing shape).
    void DropEmptyShapeSlots();
    // Shape i of the current version, or null for an index outside the list.
    virtual ShapeByFrame* GetShape(int index) const;
    virtual int IndexOfShape(const ShapeByFrame* pShape) const;
    virtual BOOL AddShapeAsDrawing(ShapeByFrame* pShape);
    virtual BOOL AddShape(ShapeByFrame* pShape);
    virtual BOOL InsertShape(ShapeByFrame* pShape, int index);
    // Adds shapes (none null) of distinct definitions, none of them a group, as AddShape
    // would one after another (empty entries first, then at the end), each
    // refused with AddShape's message when the key frame already holds its
    // definition; the key frame is looked at once for all of them, not once
    // a shape. Answers the refused shapes, in order.
    std::vector<ShapeByFrame*> AddDistinctShapes(const std::vector<ShapeByFrame*>& shapes);

    // What the shapes of a plain key frame stand on, for a file read that
    // adds its shapes and group members one after another: the definitions
    // that IsParentUnique finds among the shapes and their members, the first
    // empty entry, and for each group definition the group that the walk
    // along the key frame with FindGroupOfParent finds first, with the path
    // of groups that leads to it. It follows one key frame at a time and is
    // made again from the key frame whenever that is another one, or its
    // current list another list or of another length than after the last
    // add through this, or when the path to a group asked for no longer
    // leads to it. A key frame of another kind is not followed (its own
    // members answer). For each group it adds members to it keeps the
    // group's members and first empty entry, taken again from the group
    // when the group shows another length, or not the last member added
    // through this where it was put (a group changed otherwise between
    // adds, keeping both and the paths, is not noticed; a file read changes
    // none).
    class CShapeUses
    {
    public:
        CShapeUses();
        ~CShapeUses();
        CShapeUses(const CShapeUses&) = delete;
        CShapeUses& operator=(const CShapeUses&) = delete;

        // Whether the key frame is a plain one with a current version (made
        // again first when needed); the calls below want one.
        bool Follows(const CKeyFrame* pFrame);
        // Follows no key frame until the next call (the one followed may
        // go); what it held is made again from the next key frame.
        void Forget();
        // As AddShape answers and shows.
        BOOL AddShape(CKeyFrame* pFrame, ShapeByFrame* pShape);
        // Adds the shape as a member of the group that the walk along the
        // key frame finds first for its group definition; FALSE when none.
        BOOL AddToGroup(CKeyFrame* pFrame, ShapeByFrame* pShape, CShapeParent* pGroupParent);

    private:
        struct Uses;
        void Make(const CKeyFrame* pFrame);
        // The shape's definitions (its own and its members').
        void TakeDefinitions(const ShapeByFrame* pShape);
        // Those and the groups of the shape at entry top.
        void Take(ShapeByFrame* pShape, int top);

        std::unique_ptr<Uses> m_p;
    };
    virtual void InsertShapeByLevel(ShapeByFrame* pShape);
    virtual void SetShapeAt(ShapeByFrame* pShape, int index);
    virtual BOOL RemoveShape(ShapeByFrame* pShape);
    virtual void ClearShapes();
    virtual ShapeByFrame* ReplaceShapeOfParent(CShapeParent* pParent, ShapeByFrame* pReplacement);
    virtual BOOL ReplaceShapeWithSameParent(ShapeByFrame* pShape);

    // --- sounds and actions
    virtual int GetSoundCount() const;
    virtual CSwfSound* GetSound(int index) const;
    virtual void AddSound(CSwfSound* pSound);
    virtual BOOL RemoveSound(CSwfSound* pSound, CZivMovie* pMovie);
    virtual BOOL RemoveSoundAt(int index, CZivMovie* pMovie);
    BOOL ReplaceSound(CSwfSound* pOld, CSwfSound* pNew);
    virtual void CountSoundUses(const CSwfSound* pSound, int& count) const;
    virtual int GetActionCount() const;
    virtual CAction* GetAction(int index) const;
    virtual void AddAction(CAction* pAction);
    virtual BOOL RemoveAction(CAction* pAction);
    virtual BOOL RemoveActionAt(int index);
    virtual void SwapActions(int i, int j);

    // --- navigation among the frames that are not frame groups
    virtual CKeyFrame* GetPreviousKeyFrame();
    virtual CKeyFrame* GetNextKeyFrame();

    // --- project record
    virtual BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bClipboard);
    virtual BOOL Load(ZivInStream& in, CZivProjectFile* pDoc);

    // --- edit history
    virtual CModifiedFrame* NewModFrame(BOOL bGlobal, const CString& label, int nEditNumber);
    virtual CModifiedFrame* NewModFrame(BOOL bGlobal, const char* label, int nEditNumber);
    virtual int NewEditNumber();
    void SetModGlobal(BOOL bGlobal);
    CKeyFrame* SetModEdited(int nEditNumber);
    BOOL GetModGlobal() const;
    int GetModEditNumber() const;
    BOOL IsNextModGlobal() const;
    BOOL CanUndo() const;
    BOOL CanUndoMod() const;
    BOOL CanRedo() const;
    CModifiedFrame* GetPreviousMod() const;
    BOOL Undo(int steps);
    BOOL UndoEdit(int nEditNumber);
    BOOL Redo(int steps);
    BOOL RedoEdit(int nEditNumber);
    int GetUndoCount() const;
    int GetRedoCount() const;
    CModifiedFrame* GetUndoModAt(int i) const;
    CModifiedFrame* GetRedoModAt(int i) const;
    void DiscardOtherMods();
    // Takes back and forgets the newest version when it is the current one
    // and carries the edit number: an edit that failed after its undo
    // version was made leaves no trace in the history. Answers whether a
    // version went.
    BOOL AbandonNewestMod(int nEditNumber);
    virtual void TrimHistory(int keep);
    virtual void ClearGlobalFlags();
    void ResetHistoryEntries();
    virtual void InsertVertexInAllVersions(CShapeParent* pParent, CVertexParent* pVertex, int position);
    virtual void CountParentUses(CShapeParent* pParent, int& count) const;
    virtual void CountParentUsesInFrame(CShapeParent* pParent, int& count) const;
    virtual void CountVertexParentUses(CVertexParent* pVertexParent, int& count) const;
    CModifiedFrame* GetCurrentMod() const { return m_pCurrentMod; }
    CModifiedFrame* GetNewestMod() const { return m_pNewestMod; }
    int GetModCount() const { return static_cast<int>(m_Mods.GetSize()); }
    CModifiedFrame* GetMod(int index) const;

    // --- joints of a bones pose (nothing in a plain key frame)
    virtual int GetJointCount() const { return 0; }
    virtual void AlignJointPoints(BOOL bSelectedOnly) { (void)bSelectedOnly; }
    virtual void RemoveStaleJointPoints() {}
    virtual void AddJoint(CSharedJoint* pJoint);
    virtual void RemoveJointAt(int index) { (void)index; }
    virtual void UnjoinSelectedJoints() {}
    virtual void SelectJointPartners() {}
    virtual CSharedJoint* GetJoint(int index) const { (void)index; return nullptr; }

    // --- queries over the shapes
    virtual BOOL IsParentUnique(CShapeParent* pParent) const;
    virtual BOOL IsParentAbove(CShapeParent* pA, CShapeParent* pB) const;
    virtual BOOL IsParentBelow(CShapeParent* pA, CShapeParent* pB) const;
    // Whether a shape (or a group member) uses the definition: the frame
    // holds an instance of it.
    virtual BOOL UsesParent(CShapeParent* pParent) const;
    virtual BOOL IsSingleSelection() const;
    int CountSelectedShapes() const;
    virtual ShapeByFrame* FindShapeByParent(CShapeParent* pParent, int hint = -1) const;
    virtual ShapeByFrame* FindLastShapeByParent(CShapeParent* pParent) const;
    virtual ShapeByFrame* GetTopSelected() const;
    virtual ShapeByFrame* GetTopSelectedShape() const;
    virtual ShapeByFrame* GetSingleSelectedSymbol() const;

    virtual BOOL GetSelectedPoint(float& x, float& y) const;
    // Point position: the shapes in order until one moves its first
    // selected point to the stage point; false when none has one.
    virtual BOOL MoveSelectedPoint(float x, float y);
    virtual CVertexParent* GetSingleSelectedVertexParent() const;
    BOOL HaveCommonTransformCentre(float& x, float& y) const;
    // Morph source: every object of the current version (group members
    // too) drawn from pOld is bound to pNew, each vertex to pNew's vertex
    // definition at the same place; a vertex whose kind differs becomes one
    // of the new kind. The caller discards the other versions first.
    void ReplaceDefinition(CShapeParent* pOld, CShapeParent* pNew);

    // --- bounds (origin and zoom convert to window pixels; (0, 0) and 1 give
    // stage units); each answers whether a shape contributed
    virtual BOOL GetShapesBounds(CRect& rc, CPoint origin, float zoom) const;
    virtual BOOL GetSelectionBoundsF(float& l, float& t, float& r, float& b, CPoint origin, float zoom) const;
    virtual BOOL GetSelectionBounds(CRect& rc, CPoint origin, float zoom) const;
    virtual BOOL GetMarkedShapesBounds(CRect& rc, CPoint origin, float zoom) const;
    virtual BOOL GetSelectedPointsBoundsF(float& l, float& t, float& r, float& b, CPoint origin, float zoom) const;
    virtual BOOL GetSelectedPointsBounds(CRect& rc, CPoint origin, float zoom) const;

    // --- arranging the selection
    virtual void FlipSelectionVertically();
    virtual void FlipSelectionHorizontally();
    virtual void RotateSelectionLeft90();
    virtual void RotateSelectionRight90();
    virtual void SpaceSelectionHorizontally();
    virtual void SpaceSelectionVertically();
    virtual void SpaceSelectionBoth();
    virtual void AlignSelectionLeft();
    virtual void AlignSelectionRight();
    virtual void AlignSelectionTop();
    virtual void AlignSelectionBottom();
    virtual void AlignSelectionHorizCenter();
    virtual void AlignSelectionVertCenter();
    virtual void CenterSelection();
    void SetTransformCentre(float x, float y);
    virtual void ScaleContent(BOOL bAll, float q, float cx, float cy, float dx, float dy);
    virtual int SetSelectionEasing(int ease);
    virtual void UnselectPoints();
    virtual void UnselectVertices();
    virtual void UnselectControlPoints();
    // Clears the point selection of the bones of every shape's skeleton.
    virtual void UnselectBonePoints();

    // --- moves and transforms relative to the previous version's shapes
    virtual void MoveSelection(float dx, float dy);
    virtual void MoveSelectionByPixels(int dx, int dy, float zoom);
    virtual void RotateSelection(float l, float r, float t, float b, double sine, double cosine, float fx, float fy);

    // --- deleting
    virtual void DeleteShapesOfParent(CShapeParent* pParent);
    virtual void DeleteSelectedShapes();
    virtual void RemoveInstancesOfMovie(CZivMovie* pMovie);

    // --- selection upkeep
    virtual void SelectOnly(ShapeByFrame* pShape);
    virtual void UnselectShapes(BOOL bClearDefinition);
    // Selects the shapes whose definitions are selected in every frame.
    virtual void SelectShapesOfSelectedParents();
    // Selects the shapes whose definitions carry the edit mark.
    virtual void SelectShapesOfMarkedParents();
    // Each selected, editable shape carries its selection to the key frames
    // of the selection scope; then the single selected symbol's transform is
    // reported to the main window.
    virtual void PropagateShapeSelection();
    // The same for the flagged vertices and control points of every shape.
    virtual void PropagateVertexSelection();
    // Symbol instances deselect the drawing their symbol shares (its points).
    virtual void UnselectSymbolShapes();
    virtual void UnselectSymbolPoints();
    // The vertices whose identity carries the selection in every frame lose
    // it (reset) or take it as this frame's own (apply).
    virtual void ResetFlaggedVertices();
    virtual void ApplyFlaggedVertices();
    // With exactly one selected, editable symbol instance: the main window's
    // has-symbol flag and the instance's four matrix values; otherwise the
    // flag and the values cleared.
    virtual void ReportSelectedSymbolTransform(QxMainWindowState& window) const;

    // --- selection queries over the shapes
    // Each selected, editable shape stores its position as its drag start;
    // 1 when any did.
    virtual BOOL StoreSelectedPositions();
    // 1 when exactly one shape is selected and editable.
    virtual BOOL HasSingleSelection() const;

    // --- moves and transforms relative to the previous version's shapes
    // (the caller made the new version; shape i of the previous version is
    // the reference of shape i)
    // Moves the selection so that its left top lands at (a, b) plus the
    // pointer's offset from it, in stage units at the main window's zoom.
    virtual void MoveSelectionTo(float a, float b, float px, float py);
    virtual void MoveSelectedPointsTo(float a, float b, float px, float py);
    virtual void MoveSelectedPoints(float dx, float dy);
    virtual void MoveSelectedPointsByPixels(int dx, int dy, float zoom);
    virtual void MoveSelectedBonePoints(int dx, int dy, float zoom);
    virtual void ScaleSelection(float a, float b, float c, float d, float e, float f, float g, float h);
    virtual void ScaleSelectionGradients(float a, float b, float c, float d, float e, float f, float g, float h);
    virtual void ScaleSelectionBitmapFills(float a, float b, float c, float d, float e, float f, float g, float h);
    virtual void SlantSelection(float a, float b, float c, float d, float e, float f, float g, float h);
    virtual void SquishSelection(float a, float b, float c, float d, float e, float f, float g, float h);
    virtual void PerspectiveSelection(float a, float b, float c, float d, float e, float f, float g, float h,
                                      float l, float m);
    virtual void ReshapeSelectionGradients(float l, float r, float t, float b, double sine, double cosine, float fx,
                                           float fy);
    virtual void RotateSelectionBitmapFills(float l, float r, float t, float b, double sine, double cosine, float fx,
                                            float fy);
    virtual void ShiftSelectionBitmapFills(float dx, float dy);

    // --- properties of the selection, from the main window's style values
    virtual void SetSelectionBodyColor();
    virtual void SetSelectionGradientFill(const CGradient* pGradient);
    // The bitmap is the movie's bitmap at the index; answers the last
    // shape's answer, 0 without shapes.
    virtual int SetSelectionBitmapFill(int bitmapIndex, float scaleX, float scaleY, float skew0, float skew1,
                                       float offsetX, float offsetY);
    virtual void SetSelectionFillColor();
    virtual void SetSelectionFillTransparent();
    virtual void SetSelectionBorderColor();
    virtual void SetSelectionBorderThickness();
    virtual void SetSelectionBorderStyle();
    virtual void SetSelectionDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency);

    // --- deleting points and converting text
    // Deletes the selected points and control points; warns once through
    // the caller's flag when a point had to stay.
    virtual void DeleteSelectedPoints(BOOL* pWarned);
    virtual void BreakTextIntoCharacters();
    virtual void ConvertTextToShapes();

    // --- upkeep passed to every shape
    // The canvas view's footprint grid, made the size of its client area
    // and cleared, takes every shape's first and then second footprint
    // layer at the main window's origin.
    virtual void UpdateFootprints();
    void UpdateFootprints(CShapeFootPrint& footprint, int width, int height, CPoint origin);
    // Selects the point at the stage position in the first shape that has one.
    virtual void SelectPointAt(float x, float y);
    virtual void SetSoundMarks(CSwfSound* pSound);
    virtual void SetSkeletonMarks(BOOL bMark);
    virtual void PrepareTweenLinks(CZivProjectFile* pDoc, int ignored, BOOL bSkip);
    // Unless skipped: every shape forgets its mask, then every shape, topmost
    // first, links the shapes its mask covers (model/ShapeByFrameMasks.cpp).
    void AssignMaskLinks(CZivMovie* pMovie, int ignored, BOOL bSkip);
    virtual void UpdateSkeletons1();
    virtual void UpdateSkeletons2();
    virtual void ForgetShape(ShapeByFrame* pShape);
    virtual void ForgetSkeletonItem(CObject* pItem);
    virtual void UpdateSkeletonItem(CObject* pA, CObject* pB);
    // The bone-mapping upkeep of every shape of the current version: the
    // shape leaves, the vertex goes, the vertex is replaced.
    void RemoveOwnMappingsOfShape(const ShapeByFrame* pShape);
    void ReleaseVertexBindings(const CVertexByFrame* pVertex);
    void ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew);
    // One step of a drag of flagged points, from the previous version, by
    // an offset in canvas units or in view pixels divided by the zoom: the
    // points snap to the grid when its snap is on (QxPointEdit).
    void DragFlaggedVertices(float dx, float dy);
    void DragFlaggedVerticesInView(int dx, int dy, float zoom);

    // --- versions over every shape of every version
    // After a new version: when any shape is a symbol instance, every
    // symbol starts a new state of its drawing under the label.
    void ApplyToShapesIfAny(const CString& label);
    virtual void SyncVerticesInAllVersions(CShapeParent* pParent, int argument);

    // --- members
    void* m_pSpare = nullptr;
    int m_nValue1 = 1, m_nValue2 = 0, m_nValue3 = 0, m_nValue4 = 0;
    int m_nTweens = -1;
    int m_nTweenUnit;
    CModifiedFrame* m_pCurrentMod = nullptr;
    CModifiedFrame* m_pNewestMod = nullptr;
    CTypedPtrArray<CObArray, CModifiedFrame*> m_Mods;
    CTypedPtrArray<CObArray, CSwfSound*> m_Sounds;
    CTypedPtrArray<CObArray, CAction*> m_Actions;
    BOOL m_bSelected = 0;
    BOOL m_bContentChanged = 1;
    BOOL m_bOverviewChanged = 1;
    BOOL m_bOwnsContent = 1;
    CString m_strName;
    CKeyFrame* m_pGroup = nullptr;
    int m_nSpare1 = 1;
    BOOL m_bStreamSound = 0;
    BOOL m_bSkipInPlay = 0;
    int m_nSpare2 = 0, m_nSpare3 = 0;
    int m_nSoundLoops = 0;
    int m_nExportIndex = -1;
    BOOL m_bOutsidePlayInterval = 0;   // not exported (set by the play-interval preview)
    CString m_strCaption1, m_strCaption2, m_strCaption3;
    BOOL m_bOverviewObjectsOpen = 0, m_bOverviewActionsOpen = 0, m_bOverviewSoundsOpen = 0;
    // The label the List of Key Frames showed at its last build.
    CString m_strPrevListLabel;

    // --- previews of the fill, border and drop-shadow dialogs, the pickers
    // and the colour table (model/KeyFrameDefinitionSettings.cpp). Every
    // shape of the frame gets the call in order; the apply forms then mark
    // the dialog's preview started, so that only its first preview makes
    // the shapes remember what they showed.
    void ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused);
    void RestoreFill();
    void EndFillPreview();
    void ApplyBorderPreview(QxBorderPreviewValues& dialog);
    void RestoreBorder();
    void ApplyShadowPreview(QxShadowPreviewValues& dialog);
    void RestoreShadow();
    // The topmost shape that answers takes the pick; true when one did.
    BOOL PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas);
    BOOL PickGradientAt(CPoint point, CFillPreviewValues& dialog);
    // Clears the current document's colour table and fills it from the
    // selected shapes.
    void CollectColourTable();
    // Every shape of the frame, in order, gets the call (the settings of the
    // selected definitions are set this way).
    template <class Fn>
    void VisitShapes(Fn fn)
    {
        for (int i = 0; i < GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = GetShape(i))
                fn(pShape);
        }
        SetChanged();
    }

protected:
    // Makes the version to append to the history: a bones frame makes a bones version.
    virtual CModifiedFrame* MakeMod(BOOL bGlobal, const CString& label, int nEditNumber) const;
    int IndexOfMod(const CModifiedFrame* pMod) const;
    // Makes the version at the index current, taking back (or making again)
    // the definition flags of the versions passed over.
    void MoveToMod(int target);
    void SetChanged() { m_bContentChanged = 1; m_bOverviewChanged = 1; }
    // The shape list of the current version.
    CTypedPtrArray<CObArray, ShapeByFrame*>* CurrentShapes() const;

private:
    enum class AlignEdge { Left, Right, Top, Bottom, HorizCenter, VertCenter };
    void AlignSelection(AlignEdge edge);
    void SpaceSelection(BOOL bVertical);
    // The bounds that flip and the quarter turns work on, in window pixels.
    BOOL GetArrangeBounds(CRect& rc) const;
};
