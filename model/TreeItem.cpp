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

CTreeItem::CTreeItem(const CTreeItem& other) : CObject(), m_bMarked(other.m_bMarked)
{
    SetHTreeItem(other.GetHTreeItem());
    SetMovieItem(other.GetMovieItem());
    SetTreeName(other.GetTreeName());
}

CTreeItem& CTreeItem::operator=(const CTreeItem& other)
{
    // The id stays: it names this object, not its values.
    SetHTreeItem(other.GetHTreeItem());
    SetMovieItem(other.GetMovieItem());
    m_bMarked = other.m_bMarked;
    SetTreeName(other.GetTreeName());
    return *this;
}

CTreeItem::~CTreeItem()
{
    if (m_pShown && m_pShown->nTreeId)
        LiveItems().erase(m_pShown->nTreeId);
}

CTreeItem::Shown* CTreeItem::NewShown() const
{
    return new Shown;
}

CTreeItem::Shown& CTreeItem::TakeShown() const
{
    if (!m_pShown)
        m_pShown.reset(NewShown());
    return *m_pShown;
}

const CString& CTreeItem::NoTreeName()
{
    static const CString none;
    return none;
}

void CTreeItem::SetHTreeItem(HTREEITEM hTreeItem)
{
    if (hTreeItem || m_pShown)
        TakeShown().hTreeItem = hTreeItem;
}

void CTreeItem::SetMovieItem(CMovieItem* pMovieItem)
{
    if (pMovieItem || m_pShown)
        TakeShown().pMovieItem = pMovieItem;
}

std::uint64_t CTreeItem::GiveTreeId() const
{
    Shown& shown = TakeShown();
    shown.nTreeId = ++g_nLastTreeId;
    LiveItems().emplace(shown.nTreeId, const_cast<CTreeItem*>(this));
    return shown.nTreeId;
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
    pOther->SetTreeName(GetTreeName());
    pOther->SetHTreeItem(nullptr);
    pOther->SetMovieItem(nullptr);
}
