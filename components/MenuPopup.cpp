#include "components/MenuPopup.h"

#include "file/ZivTagStream.h"

IMPLEMENT_DYNAMIC(CMenuPopup, CObject)
IMPLEMENT_DYNCREATE(CMainmenuPopup, CMenuPopup)
IMPLEMENT_DYNCREATE(CSubmenuPopup, CMenuPopup)

CMenuPopup::~CMenuPopup()
{
    RemoveAll();
}

CMenuItem* CMenuPopup::GetAt(int index) const
{
    if (index < 0 || index >= m_Items.GetSize())
        return nullptr;
    return m_Items.GetAt(index);
}

BOOL CMenuPopup::RemoveAt(int index)
{
    if (index < 0 || index >= m_Items.GetSize())
        return 0;
    CMenuItem* pItem = m_Items.GetAt(index);
    m_Items.RemoveAt(index);
    delete pItem;
    return 1;
}

BOOL CMenuPopup::Remove(CMenuItem* pItem)
{
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        if (m_Items.GetAt(i) == pItem)
            return RemoveAt(i);
    }
    return 0;
}

void CMenuPopup::Swap(int i, int j)
{
    const int count = m_Items.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CMenuItem* pItem = m_Items.GetAt(i);
    m_Items.SetAt(i, m_Items.GetAt(j));
    m_Items.SetAt(j, pItem);
}

void CMenuPopup::RemoveAll()
{
    for (int i = m_Items.GetSize() - 1; i >= 0; --i)
        delete m_Items.GetAt(i);
    m_Items.RemoveAll();
}

BOOL CMenuPopup::Save(ZivOutStream& out)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CMenuPopup pointer");
        return 0;
    }
    out.Line("$or$").Value(m_Orientation);
    out.Line("$wi$").Value(m_ItemWidth);
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        CMenuItem* pItem = m_Items.GetAt(i);
        if (pItem && !pItem->Save(out))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

BOOL CMenuPopup::LoadHeader(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CMenuPopup";
    if (!in.ExpectTag(line, "$or$"))
        return 0;
    m_Orientation = in.ReadInt(line);
    if (!in.ExpectTag(line, "$wi$"))
        return 0;
    m_ItemWidth = in.ReadInt(line);
    return 1;
}

void CMenuPopup::CopyInto(CMenuPopup* pTarget) const
{
    pTarget->m_Orientation = m_Orientation;
    pTarget->m_ItemWidth = m_ItemWidth;
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        if (CMenuItem* pItem = m_Items.GetAt(i)) {
            if (CMenuItem* pCopy = pItem->Clone())
                pTarget->Add(pCopy);
        }
    }
}

CMenuPopup* CMainmenuPopup::Clone() const
{
    auto* pClone = new CMainmenuPopup;
    CopyInto(pClone);
    return pClone;
}

CMenuPopup* CSubmenuPopup::Clone() const
{
    auto* pClone = new CSubmenuPopup;
    CopyInto(pClone);
    return pClone;
}
