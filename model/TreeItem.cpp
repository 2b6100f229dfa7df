#include "model/TreeItem.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CTreeItem, CObject)

namespace {

// The live tree items by their ids (the user-interface thread's only). The
// table is never destroyed, so that items that outlive static destruction
// can still leave it.
std::unordered_map<std::uint64_t, CTreeItem*>& LiveItems()
{
    static auto* items = new std::unordered_map<std::uint64_t, CTreeItem*>();
    return *items;
}

std::uint64_t g_nLastTreeId = 0;

} // namespace

CTreeItem::CTreeItem()
    : m_hTreeItem(nullptr), m_pMovieItem(nullptr), m_bMarked(0)
{
}

CTreeItem::CTreeItem(const CTreeItem& other)
    : CObject(), m_hTreeItem(other.m_hTreeItem), m_pMovieItem(other.m_pMovieItem),
      m_strTreeName(other.m_strTreeName), m_bMarked(other.m_bMarked)
{
}

CTreeItem& CTreeItem::operator=(const CTreeItem& other)
{
    // The id stays: it names this object, not its values.
    m_hTreeItem = other.m_hTreeItem;
    m_pMovieItem = other.m_pMovieItem;
    m_bMarked = other.m_bMarked;
    m_strTreeName = other.m_strTreeName;
    return *this;
}

CTreeItem::~CTreeItem()
{
    if (m_nTreeId)
        LiveItems().erase(m_nTreeId);
}

std::uint64_t CTreeItem::GiveTreeId() const
{
    m_nTreeId = ++g_nLastTreeId;
    LiveItems().emplace(m_nTreeId, const_cast<CTreeItem*>(this));
    return m_nTreeId;
}

CTreeItem* CTreeItem::FindByTreeId(std::uint64_t nId)
{
    const auto& items = LiveItems();
    const auto it = items.find(nId);
    return it == items.end() ? nullptr : it->second;
}

void CTreeItem::CopyTo(CTreeItem* pOther) const
{
    if (!pOther)
        return;
    pOther->m_bMarked = m_bMarked;
    pOther->m_strTreeName = m_strTreeName;
    pOther->m_hTreeItem = nullptr;
    pOther->m_pMovieItem = nullptr;
}
