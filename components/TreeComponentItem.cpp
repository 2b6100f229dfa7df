#include "components/TreeComponentItem.h"

#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "components/ComponentEditor.h"
#include "components/ShapeComponent.h"
#include "file/ZivTagStream.h"
#include "platform/TreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeComponentTreeItem, CTreeItem)

namespace {

// The picture of every row of the editor's tree.
constexpr int kElementImage = 14;

} // namespace

CTreeComponentTreeItem::CTreeComponentTreeItem() : CTreeComponentTreeItem("label", "1") {}

CTreeComponentTreeItem::CTreeComponentTreeItem(const CString& label, const CString& id) : m_Label(label), m_Id(id) {}

CTreeComponentTreeItem::~CTreeComponentTreeItem()
{
    for (int i = m_Children.GetSize() - 1; i >= 0; --i)
        delete m_Children.GetAt(i);
    m_Children.RemoveAll();
}

CTreeComponentTreeItem* CTreeComponentTreeItem::GetChild(int index) const
{
    if (index < 0 || index >= m_Children.GetSize())
        return nullptr;
    return m_Children.GetAt(index);
}

int CTreeComponentTreeItem::IndexOfChild(const CTreeComponentTreeItem* pChild) const
{
    for (int i = 0; i < m_Children.GetSize(); ++i)
        if (m_Children.GetAt(i) == pChild)
            return i;
    return -1;
}

void CTreeComponentTreeItem::AddChild(CTreeComponentTreeItem* pChild)
{
    if (!pChild)
        return;
    pChild->m_Parent = this;
    m_Children.Add(pChild);
}

BOOL CTreeComponentTreeItem::RemoveChild(CTreeComponentTreeItem* pChild)
{
    const int index = IndexOfChild(pChild);
    if (index < 0)
        return 0;
    m_Children.RemoveAt(index);
    delete pChild;
    return 1;
}

void CTreeComponentTreeItem::SwapChildren(int i, int j)
{
    const int count = m_Children.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CTreeComponentTreeItem* pChild = m_Children.GetAt(i);
    m_Children.SetAt(i, m_Children.GetAt(j));
    m_Children.SetAt(j, pChild);
}

CTreeComponentTreeItem* CTreeComponentTreeItem::Clone() const
{
    auto* pClone = new CTreeComponentTreeItem(m_Label, m_Id);
    pClone->m_Parent = m_Parent;
    for (int i = 0; i < m_Children.GetSize(); ++i)
        if (const CTreeComponentTreeItem* pChild = m_Children.GetAt(i))
            pClone->AddChild(pChild->Clone());
    return pClone;
}

BOOL CTreeComponentTreeItem::Edit(BOOL bForce, CWnd* pParentWnd)
{
    return QxComponentEditor().EditTreeElement(*this, bForce, pParentWnd);
}

BOOL CTreeComponentTreeItem::EditAndAddChild(CTreeComponentTreeItem* pNew, CWnd* pParentWnd)
{
    if (!pNew)
        return 0;
    if (!pNew->Edit(TRUE, pParentWnd)) {
        delete pNew;
        return 0;
    }
    AddChild(pNew);
    return 1;
}

void CTreeComponentTreeItem::WriteXml(CString& text) const
{
    text += "<item label='" + QxEscapeXmlLiteralAttribute(m_Label) + "' id='" + QxEscapeXmlLiteralAttribute(m_Id)
            + "'>" + kComponentLineEnd;
    for (int i = 0; i < m_Children.GetSize(); ++i)
        if (const CTreeComponentTreeItem* pChild = m_Children.GetAt(i))
            pChild->WriteXml(text);
    text += CString("</item>") + kComponentLineEnd;
}

BOOL CTreeComponentTreeItem::Save(ZivOutStream& out) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTreeComponentTreeItem pointer");
        return 0;
    }
    out.Line("$tci$");
    out.Line("$n$").Value(m_Label);
    out.Line("$v$").Value(m_Id);
    for (int i = 0; i < m_Children.GetSize(); ++i) {
        const CTreeComponentTreeItem* pChild = m_Children.GetAt(i);
        if (pChild && !pChild->Save(out))
            return 0;
    }
    out.Line("$tce$");
    return out.Good() ? 1 : 0;
}

BOOL CTreeComponentTreeItem::Load(ZivInStream& in, char* line)
{
    // Labels and ids of any length come back whole: a long one is written
    // in the escaped form, which the text reader takes at any length.
    in.Context().m_LoadingClass = "CTreeComponentTreeItem";
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_Label = in.ReadText(line);
    if (!in.ExpectTag(line, "$v$"))
        return 0;
    m_Id = in.ReadText(line);
    return in.Failed() ? 0 : 1;
}

void CTreeComponentTreeItem::ClearSelectedMarks()
{
    m_Selected = 0;
    for (int i = 0; i < m_Children.GetSize(); ++i)
        if (CTreeComponentTreeItem* pChild = m_Children.GetAt(i))
            pChild->m_Selected = 0;
}

void CTreeComponentTreeItem::FillTreeControl(CTreeCtrl& tree, HTREEITEM hParent)
{
    // The row carries the element's tree id, by which the editor finds the
    // element again (none once it is gone).
    HTREEITEM hItem = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, m_Label,
                                      kElementImage, kElementImage, 0, 0, static_cast<LPARAM>(GetTreeId()),
                                      hParent ? hParent : TVI_ROOT, TVI_LAST);
    SetHTreeItem(hItem);
    for (int i = 0; i < m_Children.GetSize(); ++i)
        if (CTreeComponentTreeItem* pChild = m_Children.GetAt(i))
            pChild->FillTreeControl(tree, hItem);
}

void CTreeComponentTreeItem::ExpandSelected(CTreeCtrl& tree)
{
    HTREEITEM hItem = GetHTreeItem();
    if (!hItem)
        QxRunReport().Tell("hItem is NULL(1) -- write this down", MB_OK, ReportSeverity::kError);
    else if (m_Selected)
        tree.SelectItem(hItem);
    BOOL bChildMarked = 0;
    for (int i = 0; i < m_Children.GetSize(); ++i) {
        if (CTreeComponentTreeItem* pChild = m_Children.GetAt(i)) {
            pChild->ExpandSelected(tree);
            bChildMarked = bChildMarked || pChild->m_Selected;
        }
    }
    if (hItem && bChildMarked)
        tree.Expand(hItem, TVE_EXPAND);
}
