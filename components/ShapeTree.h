// CShapeTree: the tree component, a hierarchy of labelled elements, each
// with an id, under one root. The tree owns its root and through it every
// element (CTreeComponentTreeItem).
//
// The tree exists only as an ActionScript 3 component (qx.components.Tree):
// its set-up code hands the whole tree to the class as an XML literal and
// opens the root. It has no ActionScript 1/2 form, so a movie that goes down
// to an ActionScript 1/2 version loses its trees.
#pragma once

#include "components/AS3OnlyComponents.h"

class CTreeComponentTreeItem;

class CShapeTree : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CShapeTree)
public:
    // The reader's tree: no root until the reader attaches one.
    CShapeTree();
    // The drawing tool's tree: takes ownership of the root.
    CShapeTree(LPCTSTR name, CTreeComponentTreeItem* pRoot);
    ~CShapeTree() override;

    BOOL IsTreeDefinition() const override { return 1; }
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }

    // --- contents
    CTreeComponentTreeItem* GetRootItem() const { return m_RootItem; }
    // Takes ownership; a root the tree had is deleted.
    void SetRootItem(CTreeComponentTreeItem* pRoot);
    CObject* GetTreeItems() const override;
    void SetTreeItems(CObject* pItems) override;
    // A copy of every element, and the elements given back from one.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;

    // --- record: "$ste$", "$it$", the component record, then the root and
    // its elements between "$trb$" and "$tre$".
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$it$" and the component record; the elements follow as records the
    // reader dispatches.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies: deep, every element.
    CShapeComponent* NewOfKind() const override { return new CShapeTree; }
    void CopyTo(CShapeParent* pTarget) const override;
    void CopySettingsTo(CShapeComponent& target) const override;

    // --- code
    // The skin's extra statements, HTML labels, the size, the text format,
    // the tree as XML given to setDataXML and the root opened.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    // A new root: "root label", id "0", no children.
    static CTreeComponentTreeItem* NewRoot();

    int m_Italic = 0;   // "$it$"

private:
    CTreeComponentTreeItem* m_RootItem = nullptr;   // owned; "$trb$" ... "$tre$"
};
