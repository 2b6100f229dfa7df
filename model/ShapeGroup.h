// CShapeGroup: a group in one key frame. It is a per-frame shape whose
// definition is a group definition (CShapeGroupParent) and it owns the
// per-frame shapes of its members in that frame, first = lowest. A member
// can be a group in turn. The key frame lists only the group.
//
// A group has no outline and no transform of its own: its extent is the
// union of its members', its painting and its tweens are its members', and
// moving, scaling or colouring it is moving, scaling or colouring its
// members. What the group adds is its definition's effects, which it works
// out once and hands to every member (an enclosing group's values win), the
// four corner handles of a selected group, and an optional bones skeleton
// of its own that follows the members' transforms.
//
// Every group has the tree item's marker flag set; other per-frame shapes
// do not. Each member's definition and per-frame shape point to the group
// definition (m_pGroupParent, not counted).
//
// The operations are spread over topic files:
//   ShapeGroup.cpp         membership, finding, skeleton, cloning, record
//   ShapeGroupSelect.cpp   selection, locking, the edits that change members
//   ShapeGroupPaint.cpp    bounds, painting, handles, the bones transforms, tweens
//   ShapeGroupForward.cpp  the operations handed on to the members
//   ShapeGroupTree.cpp     the properties panel and the objects tree
//
// CTextGroup is the same class for groups of text glyphs; its record is
// the group's, so it reads back as a plain CShapeGroup.
#pragma once

#include "model/ShapeByFrame.h"
#include "platform/Collections.h"

class CShapeGroupParent;
class ZivRecordContext;

class CShapeGroup : public ShapeByFrame
{
    DECLARE_DYNAMIC(CShapeGroup)
public:
    // Without a definition (the reader and the clones set it afterwards).
    CShapeGroup();
    // With the definition, counted.
    explicit CShapeGroup(CShapeParent* pParent);
    // Deletes every member from the last to the first, then the skeleton.
    ~CShapeGroup() override;

    CShapeGroup(const CShapeGroup&) = delete;
    CShapeGroup& operator=(const CShapeGroup&) = delete;

    // ------------------------------------------------------------------
    // Membership (ShapeGroup.cpp)

    int GetMemberCount() const override { return m_Members.GetSize(); }
    // Entry i (may be empty while the group is read); none outside the list.
    ShapeByFrame* GetMember(int index) const override;
    // Links the member's definition and per-frame shape to this group's
    // definition, updates the depths of the member and of its members, and
    // stores it in the first empty entry, else at the end.
    void AddMember(ShapeByFrame* pMember);
    // The same, updating the depth of the member's own definition only.
    void AddMemberShallow(ShapeByFrame* pMember);
    // The reader's attachment of a member: AddMemberShallow.
    void AddGroupMember(ShapeByFrame* pMember) override { AddMemberShallow(pMember); }
    // AddMemberShallow for a caller that knows the member is neither this
    // group nor one of its members, and that entry index is the first empty
    // one (the size when none is): links it and stores it there.
    void AddNewMemberShallowAt(ShapeByFrame* pMember, int index);
    // Links the member's definition (not its per-frame link) and inserts it
    // before entry index; -1 stores it as AddMember does.
    void InsertMember(ShapeByFrame* pMember, int index);
    // Links both and inserts before entry index (clamped to the list).
    void InsertMemberAt(ShapeByFrame* pMember, int index);
    // Unlinks the member and takes it out of the list without deleting it;
    // nothing when it is not a member.
    void RemoveMember(ShapeByFrame* pMember);
    // Exchanges two entries; nothing when either index is outside the list.
    void SwapMembers(int i, int j);
    // Ungroups in the key frame that lists this group: every member, last
    // first, is taken out and put into the key frame at the group's place,
    // so that the members keep their stacking order above the group. The
    // group is left empty in the frame; the caller removes and deletes it.
    // Answers the number of members moved (0 when the frame does not list
    // the group).
    int UngroupInto(CKeyFrame* pFrame);
    // The position of the member in the list; -1 when absent.
    int IndexOfMember(const ShapeByFrame* pMember) const;
    // Removes the empty entries that a record announced but did not supply.
    void DropEmptyMembers();
    // Every member updates its depth, then the definition gets the length
    // of its group chain; answers the definition.
    CShapeParent* UpdateGroupDepth() override;
    // Removes and deletes, from the last member to the first, the members
    // whose definition shows the movie; member groups pass it on.
    void ForgetMovie(CZivMovie* pMovie) override;

    // Finding.
    // The first member at any depth whose definition is the given one,
    // members before the group itself; else this group when its own
    // definition is it; else none.
    ShapeByFrame* FindByParent(CShapeParent* pParent) override;
    // This group when its definition is the given one, else the first
    // member group at any depth that answers.
    ShapeByFrame* FindGroupOfParent(CShapeParent* pParent) override;
    // A member's definition is the given one, or a member group contains it.
    BOOL ContainsParent(CShapeParent* pParent) const override;

    // The group's own skeleton (owned).
    CSkeleton* GetSkeleton() const override { return m_pSkeleton; }
    BOOL HasSkeleton() const override { return m_pSkeleton != nullptr; }
    void SetSkeleton(CSkeleton* pSkeleton) override;
    BOOL AddSkeleton() override;
    BOOL RemoveSkeleton() override;
    void ForgetShapeInSkeleton(ShapeByFrame* pShape) override;
    // The bone-binding operations on the own skeleton: every member first,
    // then the group's own skeleton.
    void BindToOwnSkeleton(const CShapeFootPrint* pFootPrint, CPoint offset) override;
    void RetargetOwnSkeleton(ShapeByFrame* pOther) override;
    void SelectOwnBone(BOOL bFlag) override;
    void MarkOwnBoundVertices() override;
    void ClearOwnBoneVertexFlags() override;
    void RemoveOwnMappingsOfShape(const ShapeByFrame* pShape) override;
    void ReleaseVertexBinding(const CVertexByFrame* pVertex) override;
    void ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew) override;

    CObject* GetGroupLink() const override { return m_pGroupTag; }
    void SetGroupLink(CObject* pLink) override { m_pGroupTag = pLink; }
    BOOL HasStates() const override;

    // Cloning.
    // A group of the same class with the per-frame values, the definition
    // (counted), clones of every member and a copy of the skeleton.
    ShapeByFrame* CloneFrame() override;
    // A group of the same class under the given definition, without members.
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    ShapeByFrame* CloneWithoutBones() override;
    // A copy for another movie: a copy of the definition (new "G" name, own
    // stacking level, added to the current movie), a new group under it and
    // the members' own copies. Members of a kind that cannot be copied are
    // left out.
    ShapeByFrame* PasteIntoMovie(CZivProjectFile* pDoc) override;
    // The copy of one member for PasteIntoMovie: a group pastes itself, any
    // other member gets a copy of its definition with a new "S" name.
    virtual ShapeByFrame* PasteMember(ShapeByFrame* pMember, CZivProjectFile* pDoc, CZivMovie* pMovie);
    // The name of the pasted copy's definition: a new "G" name.
    virtual void NamePastedDefinition(CZivMovie* pMovie, CString& name) const;

    // The record "$sg$": the links, the member count, the skeleton and the
    // members' own records.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The members' SVG elements in member order; all of them when the group
    // itself is selected and editable. 0 at the first member that fails.
    BOOL WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy) override;

    // The key frame's walks reach members through the group.
    BOOL DiffersFromParent(CShapeParent* pParent) const override;
    // After the members, the group's own definition's level.
    int* GetLevel(int* pLevel) const override;
    BOOL RaiseLevel(int* pMax) override;
    void LowerToLevelOfMarked(int* pMin) override;
    // The members, then the group's own definition, are asked; an empty
    // entry met is removed.
    BOOL IsNotOfParent(CShapeParent* pParent) const override;
    void PlaceParentAfter(CZivProjectFile* pDoc, CShapeParent* pOther) override;
    void CountUsesOfParent(CShapeParent* pParent, int* pCount) override;
    void CountUsesOfVertexParent(CVertexParent* pVertexParent, int* pCount) override;
    void LookUpInMovie(CZivMovie* pMovie) override;
    void LookUpVertexParents(CZivMovie* pMovie) override;
    void LookUpBitmap(CZivMovie* pMovie) override;
    void LookUpSounds(CZivMovie* pMovie) override;
    void LookUpFont(CZivMovie* pMovie) override;
    void AddParentToCopied() override;
    void AddParentToCopiedOnce() override;
    // Passed to the members unless the group itself is selected and
    // editable; then the group becomes the button and its members plain
    // shapes.
    void ToggleButton() override;
    void AttachToDocument(CZivProjectFile* pDoc) override;

    // ------------------------------------------------------------------
    // Selection, locking and the edits that change members
    // (ShapeGroupSelect.cpp)

    void Select() override;
    void Deselect() override;
    void SelectInAllFrames() override;
    void SelectToFirstFrame() override;
    void SelectToLastFrame() override;
    void MarkParentIfSelected() override;
    int* CollectSelectedParent(int* pCount) override;
    void SelectIfParentMarked() override;
    void PushSelectEdit(CZivProjectFile* pDoc) override;
    void SelectIfParentSelected() override;
    void UnselectWithBones(BOOL bClearDefinition) override;
    void PropagateSelection() override;
    // Any member answers yes; the group's own flag is not looked at.
    BOOL IsSelectedAndEditable() const override;
    BOOL HasSelection() override;
    BOOL CountSelectedGroups(BOOL* pFound) override;
    BOOL FindSelectedButton() override;
    ShapeByFrame* GetIfSelected() override;
    void ToggleLock() override;
    void SetLock(BOOL bLock) override;
    // Replaces the member of the definition (at any depth) with the new
    // shape and answers the old one, which the caller deletes.
    ShapeByFrame* ReplaceMemberOfParent(CShapeParent* pParent, ShapeByFrame* pNew) override;
    // Puts the shape in place of the member of the same definition, which
    // is deleted; 1 when found.
    BOOL ReplaceMemberWithSameParent(ShapeByFrame* pShape) override;
    // Deletes the selected members at any depth (a selected member group as
    // a whole) and answers 1 when the group is left empty, so that its
    // container deletes it in turn. The key frame forgets each deleted
    // member first.
    BOOL DeleteSelectedMembers(CKeyFrame* pFrame);
    // The group itself is selected (in this frame or in all) and editable.
    BOOL IsSelectedAsWhole() const { return IsSelected() && IsEditable(); }
    // Some member, at any depth, is selected while the group is not.
    BOOL IsSelectedGroupItem() const override;

    // ------------------------------------------------------------------
    // Bounds, painting, handles, bones transforms and tweens
    // (ShapeGroupPaint.cpp)

    BOOL ContainsPoint(CPoint point, CPoint origin, float zoom) override;
    // The union of the members' rectangles; (0, 0, 1, 1) without members;
    // a side of zero length is made one unit long.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    void GetXExtent(float& least, float& greatest) override;
    void GetYExtent(float& least, float& greatest) override;
    BOOL GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX, float fScaleY,
                         float fSkew0, float fSkew1, int n1, int n2, int cx, int cy) override;
    // The rectangles of this frame and of the group's shape in the next key
    // frame (this frame's again when there is none) for the tweens: the
    // rectangle, centre, width and height of each; all unset when not valid.
    void GetTweenRects(BOOL bValid, CKeyFrame* pNext, CRect& rcThis, CRect& rcNext, int* pValues8);
    // Works out the definition's effect values that the call leaves unset,
    // paints every member with them, then the effect marker and the bones.
    void Paint(ShapePaintArgs& args) override;
    void DrawFootprint(CShapeFootPrint* pFootPrint, CPoint origin) override;
    void DrawFootprint2(CShapeFootPrint* pFootPrint, CPoint origin) override;
    // A selected group draws four corner handles on its rectangle; else
    // every member draws its own.
    void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                            COLORREF crMarker, CPoint origin, float zoom) override;
    void PaintSkeletonHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                              COLORREF crMarker, CPoint origin, float zoom) override;
    void PaintSkeletonMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom) override;
    // The canvas's selection marks: the corner handles of a group selected
    // as a whole, else the members' own marks.
    void DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                  COLORREF crUnselected, CPoint origin, float zoom) override;
    void DrawToolHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                         COLORREF crUnselected, CPoint origin, float zoom) override;
    void DrawPointDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                              COLORREF crUnselected, CPoint origin, float zoom) override;
    // The components of the handle interior's blend: white, alpha 170.
    static int GetHandleFillRed() { return 255; }
    static int GetHandleFillGreen() { return 255; }
    static int GetHandleFillBlue() { return 255; }
    static int GetHandleFillAlpha() { return 170; }

    // Transforms that also move the group's own bones (members first).
    void MirrorX(float x0) override;
    void MirrorY(float y0) override;
    int MoveIfSelected(float dx, float dy) override;
    void MoveFromReference(ShapeByFrame* pReference, float dx, float dy) override;
    void StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                     float h) override;
    void SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                  float h) override;
    void RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs, float g,
                    float h) override;
    void StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                             float g, float h) override;
    void TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                   float h, float l, float m) override;

    // Tweens: the members' tweens, with the group's effect values. The
    // per-frame shape's tween operations hand a group's call to these.
    void CountGroupTweens(int* pCount, int flag);
    // The values the group's own effects set for its members' tweens at
    // its key frame and the next (pNext), where the caller left them unset:
    // the scale, spin and rotate factor pairs (floats), the fades (ints 8
    // to 11) and, when a scale or turn is set, the group's centres, widths
    // and heights (ints 0 to 7) and rectangles in both, about which the
    // members grow and turn.
    void FillEffectOverrides(CKeyFrame* pNext, float floats6[6], int ints12[12], int rectA[4], int rectB[4]);
    int BuildGroupTweens(CZivProjectFile* pDoc, int tweens, CKeyFrame* pNext, int nextTweens, CKeyFrame* pNext2,
                         int next2Tweens, CKeyFrame* pNext3, CKeyFrame* pPrev, int prevTweens, CKeyFrame* pPrev2,
                         int prev2Tweens, CKeyFrame* pPrev3, int prev3Tweens, const int* rectA, const int* rectB,
                         int unused, int tweenSetting, int option, const float* floats6,
                         const int* ints12);
    void ClearTweenLink() override;
    void LinkTween(CZivProjectFile* pDoc, CKeyFrame* pFrame) override;

    // ------------------------------------------------------------------
    // The properties panel and the objects tree (ShapeGroupTree.cpp). A
    // group selected as a whole is merged and shown as one shape; otherwise
    // its members merge themselves. Its tree entry (image 34) holds its
    // members' entries, last member first.

    void FillPropertyValues(ShapePropertyValues& values) override;
    void InsertTreeItem(CTreeCtrlEx* pTree, HTREEITEM hParent) override;
    void InsertTreeItemUnder(CTreeCtrlEx* pTree, HTREEITEM hParent, BOOL bExpand) override;
    BOOL SelectTreeItem(CTreeCtrlEx* pTree) override;
    BOOL DeselectTreeItem(CTreeCtrlEx* pTree) override;
    void SelectTreeItemAdd(CTreeCtrlEx* pTree, BOOL* pFirst) override;
    void SelectFromTree(CZivDoc* pDoc, CTreeCtrlEx* pTree, CKeyFrame* pFrame) override;
    void NoteSelectionChange(BOOL bWithVertices) override;
    BOOL RecordSelectionChanges(BOOL bVertices) override;

    // ------------------------------------------------------------------
    // Operations handed on to the members (ShapeGroupForward.cpp)

    void WriteSwfPlacement(CExportSwf0* pWriter, int nStateFlags) override;
    BOOL AllowsEditOfSelection() override;
    int HitVertex(CPoint point, CPoint origin, float zoom) override;
    int HitControlPoint(CPoint point, CPoint origin, float zoom) override;
    int HitSegment(CPoint point, CPoint origin, float zoom) override;
    void SetXTranslate(float x) override;
    void SetYTranslate(float y) override;
    void MoveBy(float dx, float dy) override;
    CVertexByFrame* GetLastVertex() override;
    void SetEaseIfSelected(int ease) override;
    void SetEase(int ease) override;
    BOOL ContainsSymbol() override;
    BOOL ContainsMovieClip() const override;
    BOOL ContainsButton() const override;
    void SetBodyColor(COLORREF color) override;
    void SetBodyTransparency(int transparency) override;
    void CloseOutline() override;
    void OpenOutline() override;
    void ScaleAbout(float factor, float cx, float cy) override;
    void ScaleYAbout(float factor, float y0) override;
    void ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew) override;
    BOOL InsertVertexAtClick(CPoint point, CPoint origin, float zoom, float offsetX, float offsetY) override;
    BOOL InsertVertexInOtherFrame(CShapeParent* pParent, CVertexParent* pVertexParent) override;
    BOOL AddPointAtOpenEnd(CPoint point, CPoint origin, float zoom) override;
    void RemoveIfEmpty(CKeyFrame* pFrame) override;
    int CountSelectedEditable(int* pCounter) override;
    int AlignLeft(float x) override;
    int AlignRight(float x) override;
    int AlignTop(float y) override;
    int AlignBottom(float y) override;
    int AlignCenterX(float x) override;
    int AlignCenterY(float y) override;
    BOOL ClassifySelectedSymbols(BOOL* pButton, BOOL* pOther) override;
    BOOL AllSelectedAreButtons() override;
    BOOL AllSelectedAreMovieClips() override;
    BOOL AllSelectedAreTexts() override;
    BOOL AllSelectedAreTextFields() override;
    BOOL NoSelectedTextField() override;
    BOOL CountSelectedGradients(int* pCounter) override;
    BOOL CountSelectedBitmapFills(int* pCounter) override;
    BOOL FindSingleSelectedSymbol(BOOL* pFound) override;
    BOOL FindSingleSelected(BOOL* pFound) override;
    BOOL FindSingleSelectedMovieClip(BOOL* pFound) override;
    BOOL FindSingleSelectedNonText(BOOL* pFound) override;
    BOOL FindSingleSelectedTextWithStates(BOOL* pFound) override;
    BOOL NoteSelected(BOOL* pSelected) override;
    BOOL NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged) override;
    BOOL FindSelectedMovieClip() override;
    ShapeByFrame* GetIfSelectedWithGradient() override;
    ShapeByFrame* GetIfSelectedWithBitmapFill() override;
    void FlagVerticesOfMarkedParents() override;
    void FlagControlsOfMarkedParents() override;
    void ClearVertexAndControlFlags() override;
    void ClearVertexFlagsOfEditedShape() override;
    void ClearVertexFlags() override;
    void ClearAllControlFlags() override;
    void PushSelectFlaggedVertices() override;
    void PropagateVertexSelection() override;
    void UnselectInstance() override;
    void UnselectInstancePoints() override;
    void ResetFlaggedVertices() override;
    void ApplyFlaggedVertices() override;
    BOOL StoreDragStart() override;
    void UpdateSingleSelectionFlag(int* pFlag) override;
    BOOL GetSelectedPoint(BOOL* pFound, float* pX, float* pY) override;
    BOOL SetSelectedPoint(float x, float y) override;
    CVertexParent* GetSingleSelectedVertexParent(int* pCount) override;
    BOOL CheckCommonCentre(float* pX, float* pY) override;
    void SetTransformCentre(float x, float y) override;
    BOOL SelectPointAt(float x, float y) override;
    void SetSkeletonMarks(BOOL bMark) override;
    void UnselectBonePoints() override;
    void MovePointsFromReference(ShapeByFrame* pReference, float dx, float dy) override;
    void MoveFlaggedVerticesFrom(ShapeByFrame* pReference, float dx, float dy) override;
    void MoveBonePointsFromReference(ShapeByFrame* pReference, float dx, float dy) override;
    void ScaleFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                            float g, float h) override;
    void SquishFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                             float g, float h) override;
    void RotateFromReference(ShapeByFrame* pReference, float left, float right, float top, float bottom,
                             double sine, double cosine, float fx, float fy) override;
    void SlantFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                            float g, float h) override;
    void PerspectiveFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                  float g, float h, float l, float m) override;
    void ScaleGradientFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                    float f, float g, float h) override;
    void ScaleBitmapFillFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                      float f, float g, float h) override;
    void ReshapeGradientFromReference(ShapeByFrame* pReference, float left, float right, float top, float bottom,
                                      double sine, double cosine, float fx, float fy) override;
    void RotateBitmapFillFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                       float bottom, double sine, double cosine, float fx, float fy) override;
    void ShiftBitmapFillFromReference(ShapeByFrame* pReference, float dx, float dy) override;
    void MoveVertexFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom) override;
    void MoveControlPointFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom) override;
    void ApplyCurrentBorderColor() override;
    void ApplyCurrentBorderWidth() override;
    void ApplyCurrentBorderStyle() override;
    int SetBitmapFill(CShapeBitmap* pBitmap, float scaleX, float scaleY, float skew0, float skew1, float offsetX,
                      float offsetY) override;
    void SetGradientFill(const CGradient* pGradient) override;
    void PrepareFillColorChange(BOOL* pFlag) override;
    void ApplyCurrentFillColor(BOOL bFlag) override;
    void TurnFillOn() override;
    void TurnFillOff() override;
    void SetDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency) override;
    // Preset effects: every member in turn; the members' answers added up.
    int AddFadeIn(int frames, int bAddFrames) override;
    int AddFadeOut(int frames, int bAddFrames) override;
    int AddExpand(int frames, int bAddFrames) override;
    int AddShrink(int frames, int bAddFrames) override;
    int AddZoomIn(int frames, int bAddFrames, int percent) override;
    int AddZoomOut(int frames, int bAddFrames, int percent) override;
    int AddSpin(int direction, int degrees) override;
    int AddRotate(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames) override;
    int AddPresetNone() override;
    int AddFadeInIfMarked(int frames, int bAddFrames) override;
    int AddFadeOutIfMarked(int frames, int bAddFrames) override;
    int AddExpandIfMarked(int frames, int bAddFrames) override;
    int AddShrinkIfMarked(int frames, int bAddFrames) override;
    int AddZoomInIfMarked(int frames, int bAddFrames, int percent) override;
    int AddZoomOutIfMarked(int frames, int bAddFrames, int percent) override;
    int AddSpinIfMarked(int direction, int degrees) override;
    int AddRotateIfMarked(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames) override;
    int AddPresetNoneIfMarked() override;
    int SetFadeInTiming(int frames, int bAddFrames) override;
    int SetFadeOutTiming(int frames, int bAddFrames) override;
    int SetExpandTiming(int frames, int bAddFrames) override;
    int SetShrinkTiming(int frames, int bAddFrames) override;
    int SetZoomInTiming(int frames, int percent, int bAddFrames) override;
    int SetZoomOutTiming(int frames, int percent, int bAddFrames) override;
    int SetSpinSettings(int direction, int degrees) override;
    int SetRotateSettings(int direction, int degrees, int bFirst, int bLast, int bBetween, int firstFrames, int lastFrames, int bAddFrames) override;
    int RemoveMotionScript() override;
    int Remove3dEffect() override;
    int RemoveFilter() override;
    int RemoveFilterV10() override;
    int RemoveCssEffect() override;
    int RemoveTextillateEffect() override;
    int RemoveFadeIn() override;
    int RemoveFadeOut() override;
    int RemoveExpand() override;
    int RemoveShrink() override;
    int RemoveZoomIn() override;
    int RemoveZoomOut() override;
    int RemoveSpin() override;
    int RemoveRotate() override;
    int RemoveDropShadow() override;
    int SetTextFieldValues(int v1, int v2, int v3, int v4, int v5, int v6, int v7, int v8, int v9, int v10, int v11, int v12, int v13, int v14) override;
    void DeleteFlaggedVertices(BOOL* pAllDeleted) override;
    void ToggleFlaggedVertexKinds() override;
    void ResetSymbolChangeMark() override;
    void ClearSymbolMarkIfInstance(BOOL* pFlag) override;
    void NewSymbolVersion(const CString& label) override;
    void SyncVerticesWithParent(CShapeParent* pParent, int argument) override;
    void EndInlineEdit() override;
    // Previews, colour picking, the colour table and the settings of the
    // selected definitions: handed on to the members (the group's own
    // definition takes the edit mark, the hide marks and its state holders).
    void ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused) override;
    void RestoreFill() override;
    void EndFillPreview() override;
    void ApplyBorderPreview(const QxBorderPreviewValues& dialog) override;
    void RestoreBorder() override;
    void ApplyShadowPreview(const QxShadowPreviewValues& dialog) override;
    void RestoreShadow() override;
    BOOL PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas) override;
    BOOL PickGradientAt(CPoint point, CFillPreviewValues& dialog) override;
    void AddToColourTable() override;
    void InvertBodyColour() override;
    void ReplaceFoundColour(int index, COLORREF color, int transparency) override;
    void ReplaceSetColour(int index, COLORREF color, int transparency) override;
    void RemoveAllEffects(BOOL* pHadEffects) override;
    void CloseOutlineIfSelected() override;
    void OpenOutlineIfSelected() override;
    void SmoothMotionOffIfSelected() override;
    void SmoothMotionOnIfSelected() override;
    void MakeMaskIfSelected() override;
    void ClearMaskIfSelected() override;
    void SetMaskDepthIfSelected(int depth) override;
    void SetSymbolBcOnIfSelected() override;
    void SetSymbolBcOffIfSelected() override;
    void SetFieldReadOnlyIfSelected(int value) override;
    void SetFieldXsIfSelected(int value) override;
    void SetFieldBorderIfSelected(int value) override;
    void SetWordWrapIfSelected(int value) override;
    void SetFieldHtmlIfSelected(int value) override;
    void SetFieldMultilineIfSelected(int value) override;
    void SetFieldPasswordIfSelected(int value) override;
    void SetFieldScrollBarIfSelected(int value) override;
    void SetBlendModeIfSelected(int mode) override;
    void SetHitAreaIfSelected(int value) override;
    void SetLineSpacingIfSelected(int value) override;
    void SetAlignmentIfSelected(int value) override;
    void ForEachSelectedComponent(const std::function<void(CComponentByFrame&)>& apply) override;
    BOOL IsInstanceOfClip(CZivMovie* pMovie) override;
    BOOL IsSelectedInGroup() override;
    BOOL HasSelectedButton() override;
    ShapeByFrame* GetIfSelectedText() override;
    BOOL HasSelectedTextOfType(int type, BOOL* pFlag) override;
    BOOL UsesSound(BOOL* pFlag, const CSwfSound* pSound) override;
    BOOL UsesStateHolder(BOOL* pFlag, const CGlyphHolder* pHolder) override;
    BOOL UsesBitmap(BOOL* pFlag, const CShapeBitmap* pBitmap) override;
    BOOL UsesFont(BOOL* pFlag, const CShapeFont* pFont) override;
    void MarkParentForEdit() override;
    void ResetParentFlagIfOf(CShapeParent* pParent) override;
    void SetParentFlag() override;
    void ResetParentFlagAndDeselect() override;
    void AddSelectedBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                           int* pTop, BOOL* pFlag) override;
    void AddBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom, int* pTop,
                   BOOL* pFlag) override;
    void AddBoundsIfMarked(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                           int* pTop, BOOL* pFlag) override;
    void AddSelectedBoundsF(CPoint origin, float zoom, float* pRight, float* pLeft, float* pBottom, float* pTop,
                            BOOL* pFlag) override;
    CModifiedGlyph* GetModifiedGlyph(const CString& label) override;

    // Mask links, score marks and reference traces reach the members
    // (model/ShapeByFrameMasks.cpp). The group clears its own link and
    // tween mark; its own definition writes a trace line before the members.
    void CollectLevelUpTo(int n, int& count, int& level) const override;
    void ClearLinkedShape() override;
    void AssignTweenLinks(CZivMovie* pMovie, CKeyFrame* pFrame) override;
    void AttachUnderMask(ShapeByFrame* pMask, int maskLevel, int floor) override;
    void CollectEffectFrames(ScoreEventTable& table, int row, int fps) override;
    void TraceReferences(CString& report, int frame, CShapeParent* pParent, BOOL bBuffer) override;
    void TraceVertexReferences(CString& report, int frame, CVertexParent* pVertexParent) override;

    // ------------------------------------------------------------------
    // Fields.

    CObject* m_pGroupTag = nullptr;                      // kept for its users; not owned, saved or copied
    CSkeleton* m_pSkeleton = nullptr;                    // owned
    CTypedPtrArray<CObArray, ShapeByFrame*> m_Members;   // owned, first = lowest

protected:
    // The record's links: the definition's position and the enclosing
    // group's (-1 for none, or for a shape written on its own); a missing
    // one goes to the bug report and answers 0.
    int FindRecordLinks(ZivRecordContext& ctx, BOOL bAllParent, int& index, int& groupIndex) const;
    // "$ngi$" with the member count, the skeleton and the members' records.
    int WriteMemberRecords(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    // "$p$" (a definition the group takes), "$gp$" (a group of the movie
    // or -1) and, from version 35 on, "$ngi$": the members it announces are
    // empty entries that the member records fill.
    int ReadLinksAndMembers(ZivInStream& in, char* line);
    // The kind of definition a group of this class stands for.
    virtual BOOL TakesDefinition(const CShapeParent* pParent) const;
    // An empty group of the same class.
    virtual CShapeGroup* NewEmpty() const { return new CShapeGroup; }
    // Whether CloneFrame copies the skeleton.
    virtual BOOL ClonesSkeleton() const { return 1; }
    // The member of the paired group (a copy of this group made before an
    // edit) at the same index; none when the pair does not match.
    ShapeByFrame* PairedMember(ShapeByFrame* pOther, int index) const;
    // The member links of AddMember and its variants.
    void LinkMember(ShapeByFrame* pMember, BOOL bFrameLink, BOOL bDeep);
    // The group's definition's effect values at its frame, filling the
    // values the caller left unset; true when they change the paint.
    BOOL FillEffectValues(ShapePaintArgs& args);
    // Moves each bone vertex of the skeleton, when the group is selected
    // and editable, to the position the rule gives from the snapshot's.
    template <class Rule>
    void TransformBones(ShapeByFrame* pSnapshot, Rule rule);
};

class CTextGroup : public CShapeGroup
{
    DECLARE_DYNAMIC(CTextGroup)
public:
    CTextGroup() = default;

protected:
    CShapeGroup* NewEmpty() const override { return new CTextGroup; }
    BOOL ClonesSkeleton() const override { return 0; }
};
