// CShapeList: the list model of the List of Objects (command 4144). It
// fills the Shapes panel's tree with the objects of the current key frame
// (front-most first, group members below their group), shows the canvas
// selection in it, and turns a selection made in the tree into the
// selection of the key frame.
#pragma once

#include "app/TreeList.h"

class CKeyFrame;
class CShapeTreeCtrl;
class ShapeByFrame;

class CShapeList : public CTreeList
{
    DECLARE_DYNAMIC(CShapeList)
public:
    explicit CShapeList(CMainFrame* pMainFrame);

    void Rebuild(BOOL bFull) override;
    // Shows the key frame's selection in the tree; a tree built from
    // another key frame (or one whose objects changed) is built again.
    void ShowSelection() override;
    void OnTreeSelection(HTREEITEM hItem) override;
    // Adds one object as the first item under the root.
    void AddObject(ShapeByFrame* pShape);

    // The tree of the open Shapes panel, or null.
    CShapeTreeCtrl* GetTree() const;

private:
    CKeyFrame* CurrentKeyFrame() const;
    // Whether the tree's items stand for the key frame's objects as they
    // are now (an edit or an undo puts copies in their place). Compares
    // the items' data with the objects; reads nothing through the items.
    BOOL IsTreeOf(const CKeyFrame* pFrame) const;

    CKeyFrame* m_pCurrent = nullptr;   // the key frame the tree was built from; not owned
    BOOL m_bApplying = 0;              // a tree selection is being applied
};
