// CFrameGroup: a heading in a timeline's key-frame list that groups the frames
// after it. It carries the tree-item marker, so counts of real frames skip it,
// and it shows, plays and holds nothing itself.
// CBonesFrame: a key frame that holds a bones pose; its history versions keep
// the pose's shared joints with the shapes.
#pragma once

#include "model/KeyFrame.h"

class CFrameGroup : public CKeyFrame
{
    DECLARE_DYNAMIC(CFrameGroup)
public:
    CFrameGroup();
    ~CFrameGroup() override = default;

    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bClipboard) override;
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc) override;

    // Adding and removing succeed without changing anything.
    BOOL IsParentUnique(CShapeParent*) const override { return 1; }
    BOOL RemoveAction(CAction*) override { return 1; }
    BOOL RemoveActionAt(int) override { return 1; }
    BOOL RemoveShape(ShapeByFrame*) override { return 1; }
    BOOL RemoveSoundAt(int, CZivMovie*) override { return 1; }
    BOOL RemoveSound(CSwfSound*, CZivMovie*) override { return 1; }
    BOOL AddShapeAsDrawing(ShapeByFrame*) override { return 1; }
    BOOL AddShape(ShapeByFrame*) override { return 1; }
    BOOL InsertShape(ShapeByFrame*, int) override { return 1; }

    // Nothing held, nothing found.
    BOOL IsParentAbove(CShapeParent*, CShapeParent*) const override { return 0; }
    BOOL IsParentBelow(CShapeParent*, CShapeParent*) const override { return 0; }
    BOOL UsesParent(CShapeParent*) const override { return 0; }
    ShapeByFrame* ReplaceShapeOfParent(CShapeParent*, ShapeByFrame*) override { return nullptr; }
    BOOL ReplaceShapeWithSameParent(ShapeByFrame*) override { return 0; }
    int GetTweenCount(const CZivProject*) const override { return 0; }
    int GetTweenCount() const override { return 0; }
    int GetShapeCount() const override { return 0; }
    int GetSoundCount() const override { return 0; }
    int GetActionCount() const override { return 0; }
    ShapeByFrame* FindShapeByParent(CShapeParent*, int = -1) const override { return nullptr; }
    ShapeByFrame* GetShape(int) const override { return nullptr; }
    CKeyFrame* CloneContent() const override { return nullptr; }
    CKeyFrame* CopySelectionToNextFrame() override { return nullptr; }
    CKeyFrame* NewEmptyFrame() const override { return nullptr; }
    CKeyFrame* GetPreviousKeyFrame() override { return nullptr; }
    CKeyFrame* GetNextKeyFrame() override { return nullptr; }
    CSwfSound* GetSound(int) const override { return nullptr; }
    CAction* GetAction(int) const override { return nullptr; }
    int IndexOfShape(const ShapeByFrame*) const override { return -1; }

    // Do nothing.
    void SetTweenCount(int) override {}
    void SelectOnly(ShapeByFrame*) override {}
    void InsertShapeByLevel(ShapeByFrame*) override {}
    void AddSound(CSwfSound*) override {}
    void SetShapeAt(ShapeByFrame*, int) override {}
    void InsertVertexInAllVersions(CShapeParent*, CVertexParent*, int) override {}
    void MoveSelection(float, float) override {}
    void MoveSelectionByPixels(int, int, float) override {}
    void RotateSelection(float, float, float, float, double, double, float, float) override {}
    void UnselectShapes(BOOL) override {}
    void UnselectPoints() override {}
    void UnselectVertices() override {}
    void UnselectControlPoints() override {}
    BOOL GetSelectedPoint(float& x, float& y) const override { x = y = 0.0f; return 1; }
    CVertexParent* GetSingleSelectedVertexParent() const override { return nullptr; }
    BOOL GetSelectionBoundsF(float&, float&, float&, float&, CPoint, float) const override { return 0; }
    BOOL GetSelectionBounds(CRect&, CPoint, float) const override { return 0; }
    BOOL GetMarkedShapesBounds(CRect&, CPoint, float) const override { return 0; }
    BOOL GetSelectedPointsBoundsF(float&, float&, float&, float&, CPoint, float) const override { return 0; }
    BOOL GetSelectedPointsBounds(CRect&, CPoint, float) const override { return 0; }
    void FlipSelectionVertically() override {}
    void FlipSelectionHorizontally() override {}
    void RotateSelectionLeft90() override {}
    void RotateSelectionRight90() override {}
    void CenterSelection() override {}
    void ScaleContent(BOOL, float, float, float, float, float) override {}
    void ClearShapes() override {}
    void DeleteSelectedShapes() override {}
    void SelectShapesOfSelectedParents() override {}
    void ClearGlobalFlags() override {}
    void AddAction(CAction* pAction) override;
    void SwapActions(int, int) override {}
    void CountParentUses(CShapeParent*, int&) const override {}
    void CountParentUsesInFrame(CShapeParent*, int&) const override {}
    void CountVertexParentUses(CVertexParent*, int&) const override {}
    void CountSoundUses(const CSwfSound*, int&) const override {}
};

class CBonesFrame : public CKeyFrame
{
    DECLARE_DYNAMIC(CBonesFrame)
public:
    CBonesFrame();
    ~CBonesFrame() override = default;

    int GetJointCount() const override;
    void InitHistory() override;
    void AlignJointPoints(BOOL bSelectedOnly) override;
    void RemoveStaleJointPoints() override;
    void AddJoint(CSharedJoint* pJoint) override;
    void RemoveJointAt(int index) override;
    void UnjoinSelectedJoints() override;
    void SelectJointPartners() override;
    CSharedJoint* GetJoint(int index) const override;
    // The bones of a bones pose are its shapes: no skeleton upkeep here.
    void UpdateSkeletons1() override {}
    void UpdateSkeletons2() override {}
    void ForgetShape(ShapeByFrame*) override {}
    void ForgetSkeletonItem(CObject*) override {}
    void UpdateSkeletonItem(CObject*, CObject*) override {}

protected:
    CModifiedFrame* MakeMod(BOOL bGlobal, const CString& label, int nEditNumber) const override;
};
