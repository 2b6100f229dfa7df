// The tree component: record, copies and set-up code.
#include "components/ShapeTree.h"

#include "common/TextEscape.h"
#include "components/TreeComponentItem.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <memory>
#include <new>

IMPLEMENT_DYNAMIC(CShapeTree, CAS3OnlyComponent)

CShapeTree::CShapeTree()
{
    SetKindNames("", "qx.components.Tree", "Tree", TRUE);
}

CShapeTree::CShapeTree(LPCTSTR name, CTreeComponentTreeItem* pRoot) : CShapeTree()
{
    SetName(name);
    m_RootItem = pRoot;
}

CShapeTree::~CShapeTree()
{
    delete m_RootItem;
}

CTreeComponentTreeItem* CShapeTree::NewRoot()
{
    return new CTreeComponentTreeItem("root label", "0");
}

void CShapeTree::SetRootItem(CTreeComponentTreeItem* pRoot)
{
    if (pRoot == m_RootItem)
        return;
    delete m_RootItem;
    m_RootItem = pRoot;
    if (m_RootItem)
        m_RootItem->m_Parent = nullptr;
}

CObject* CShapeTree::GetTreeItems() const
{
    return m_RootItem;
}

void CShapeTree::SetTreeItems(CObject* pItems)
{
    SetRootItem(dynamic_cast<CTreeComponentTreeItem*>(pItems));
}

CObject* CShapeTree::CopyContent() const
{
    return m_RootItem ? m_RootItem->Clone() : NewRoot();
}

void CShapeTree::RestoreContent(const CObject* pContent)
{
    if (const auto* pRoot = dynamic_cast<const CTreeComponentTreeItem*>(pContent))
        SetRootItem(pRoot->Clone());
}

int CShapeTree::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$ste$", "CShapeTree"))
        return 0;
    out.Item("$it$", m_Italic);
    if (!CShapeComponent::SaveParent(out, pDoc, bAllParent))
        return 0;
    // A tree read without a root is written with a new one, so that the
    // record always reads back with the root a tree must have.
    out.Line("$trb$");
    if (m_RootItem) {
        if (!m_RootItem->Save(out))
            return 0;
    } else {
        std::unique_ptr<CTreeComponentTreeItem> pRoot(NewRoot());
        if (!pRoot->Save(out))
            return 0;
    }
    out.Line("$tre$");
    return out.Good() ? 1 : 0;
}

int CShapeTree::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeTree";
    if (!ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeTree::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    auto* p = dynamic_cast<CShapeTree*>(pTarget);
    if (!p || p == this)
        return;
    p->SetRootItem(static_cast<CTreeComponentTreeItem*>(CopyContent()));
}

void CShapeTree::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    target.SetItalic(m_Italic);
}

void CShapeTree::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteExtraLine(text, extra);
    text += CString("htmlLabels = true; ") + kComponentLineEnd;
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    text += "listItem.label.defaultTextFormat = " + TextFormatText() + ";" + kComponentLineEnd;
    text += CString("var treeData:XML = ") + kComponentLineEnd;
    text += CString("<data>") + kComponentLineEnd;
    std::unique_ptr<CTreeComponentTreeItem> pNewRoot(m_RootItem ? nullptr : NewRoot());
    const CTreeComponentTreeItem* pRoot = m_RootItem ? m_RootItem : pNewRoot.get();
    pRoot->WriteXml(text);
    text += CString("</data>; ") + kComponentLineEnd;
    text += CString("setDataXML(treeData, false); ") + kComponentLineEnd;
    // The id stands in a string literal here, so it is escaped as one.
    text += "expand('id', '" + QxEscapeScriptString(pRoot->m_Id) + "', true); " + kComponentLineEnd;
}

CTweenShape* CShapeTree::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenTree(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
