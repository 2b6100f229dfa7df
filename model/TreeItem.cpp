#include "model/TreeItem.h"

IMPLEMENT_DYNAMIC(CTreeItem, CObject)

CTreeItem::CTreeItem()
    : m_hTreeItem(nullptr), m_pMovieItem(nullptr), m_bMarked(0)
{
}

CTreeItem::~CTreeItem() = default;

void CTreeItem::CopyTo(CTreeItem* pOther) const
{
    if (!pOther)
        return;
    pOther->m_bMarked = m_bMarked;
    pOther->m_strTreeName = m_strTreeName;
    pOther->m_hTreeItem = nullptr;
    pOther->m_pMovieItem = nullptr;
}
