#include "model/MovieHolder.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <set>
#include <vector>

IMPLEMENT_DYNAMIC(CZivMovieHolder, CObject)

CZivMovieHolder::CZivMovieHolder(CZivMovie* pMovie)
    : m_pMovie(pMovie)
{
    m_rcView.SetRectEmpty();
}

CZivMovieHolder::~CZivMovieHolder()
{
    if (!m_pMovie)
        return;
    if (m_pMovie->GetRefCount() != 0) {
        UnlinkChildMovies();
    } else {
        m_pMovie->DeleteContents();
        delete m_pMovie;
        m_pMovie = nullptr;
    }
}

void CZivMovieHolder::AddRef()
{
    ++m_nUseCount;
    if (m_pMovie)
        m_pMovie->AddRef();
}

void CZivMovieHolder::Release()
{
    --m_nUseCount;
    if (m_pMovie)
        m_pMovie->Release();
}

void CZivMovieHolder::ReplaceMovie(CZivMovie* pMovie)
{
    if (pMovie == m_pMovie)
        return;
    if (m_pMovie) {
        m_pMovie->Release();
        if (m_pMovie->GetRefCount() == 0) {
            m_pMovie->DeleteContents();
            delete m_pMovie;
        }
        m_pMovie = nullptr;
    }
    if (pMovie)
        pMovie->AddRef();
    m_pMovie = pMovie;
}

BOOL CZivMovieHolder::IsMovieInChain(const CZivMovie* pMovie) const
{
    if (pMovie == nullptr)
        return 0;
    // A parent link that leads back into the chain ends the walk.
    std::set<const CZivMovieHolder*> seen;
    for (const CZivMovieHolder* p = this; p && seen.insert(p).second; p = p->GetParentHolder()) {
        if (p->GetMovie() == pMovie)
            return 1;
    }
    return 0;
}

namespace {

// Links the child holders below a holder, each holder once: clips that hold
// each other in a loop end the walk instead of recursing without end.
void LinkChildren(CZivMovieHolder* pHolder, std::set<const CZivMovieHolder*>& visited)
{
    if (!pHolder || !pHolder->GetMovie() || !visited.insert(pHolder).second)
        return;
    CZivMovie* pMovie = pHolder->GetMovie();
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        CZivMovieHolder* pChild = pParent ? pParent->GetClipHolder() : nullptr;
        if (!pChild || !pParent->GetClipMovie() || visited.count(pChild))
            continue;
        pChild->SetParentHolder(pHolder);
        LinkChildren(pChild, visited);
    }
}

} // namespace

void CZivMovieHolder::LinkChildMovies()
{
    std::set<const CZivMovieHolder*> visited;
    LinkChildren(this, visited);
}

void CZivMovieHolder::UnlinkChildMovies()
{
    if (!m_pMovie)
        return;
    for (int i = 0; i < m_pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = m_pMovie->GetShapeParent(i);
        if (!pParent || !pParent->GetClipMovie())
            continue;
        if (CZivMovieHolder* pChild = pParent->GetClipHolder())
            pChild->SetParentHolder(nullptr);
    }
}

void CZivMovieHolder::GetDisplayName(CString& name) const
{
    const QxMainWindowState& window = QxMainWindow();
    const CZivMovieHolder* pButton = window.pEditedButtonHolder;
    const BOOL bButtonEdit = window.bEditingButtonMovie && pButton
        && (pButton == this || pButton->GetParentHolder() == this);
    if (bButtonEdit || !m_pParentHolder) {
        AfxLoadString(2557, name);
        return;
    }
    CZivMovie* pParentMovie = m_pParentHolder->GetMovie();
    if (!pParentMovie)
        return;
    for (int i = 0; i < pParentMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pParentMovie->GetShapeParent(i);
        if (pParent && pParent->GetClipHolder() == this) {
            pParent->GetName(name);
            return;
        }
    }
}

CShapeParent* CZivMovieHolder::FindHoldingParent() const
{
    CZivMovie* pParentMovie = m_pParentHolder ? m_pParentHolder->GetMovie() : nullptr;
    if (!pParentMovie)
        return nullptr;
    for (int i = 0; i < pParentMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pParentMovie->GetShapeParent(i);
        if (pParent && pParent->GetClipHolder() == this)
            return pParent;
    }
    return nullptr;
}

namespace {

// The flat layout: the holder itself (unless it is a button's, a video
// clip's or a component's), then every used clip of its movie; each holder
// is listed once, so clips that hold each other end the walk.
void FillFlat(CZivMovieHolder* pHolder, CMovieTreeTarget* pTarget, const CString& path, HTREEITEM hParent,
              std::set<const CZivMovieHolder*>& visited)
{
    if (!pHolder || pHolder->IsInUse() == 0 || !visited.insert(pHolder).second)
        return;
    if (!pHolder->m_bButton && !pHolder->m_bVideo && !pHolder->m_bComponent)
        pTarget->FillObjects(pHolder, nullptr, path, hParent);
    CZivMovie* pMovie = pHolder->GetMovie();
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (!pParent || !pParent->GetClipMovie() || pParent->GetRefCount() <= 0 || !pMovie->IsShapeParentUsed(pParent))
            continue;
        FillFlat(pParent->GetClipHolder(), pTarget, path, hParent, visited);
    }
}

} // namespace

void CZivMovieHolder::FillMovieTree(CMovieTreeTarget* pTarget, CShapeParent* pParent, const CString& path,
                                    HTREEITEM hParent)
{
    (void)pParent;
    if (!pTarget || m_nUseCount == 0)
        return;
    if (QxApp().bFlatObjectTree) {
        std::set<const CZivMovieHolder*> visited;
        FillFlat(this, pTarget, path, hParent, visited);
        return;
    }
    HTREEITEM hItem = hParent;
    if (!m_bRoot) {
        // The holders above this one, outermost first; a parent link that
        // leads back into the chain ends it.
        std::vector<CZivMovieHolder*> chain;
        std::set<const CZivMovieHolder*> seen{this};
        for (CZivMovieHolder* pUp = m_pParentHolder; pUp && seen.insert(pUp).second; pUp = pUp->GetParentHolder())
            chain.insert(chain.begin(), pUp);
        for (CZivMovieHolder* pHolder : chain) {
            CString label;
            CShapeParent* pHolding = pHolder->FindHoldingParent();
            if (pHolding)
                pHolding->GetName(label);
            else
                AfxLoadString(2557, label);
            const int image = pHolder->m_bRoot ? 3 : 35;
            HTREEITEM hNew = pTarget->InsertClipItem(pHolder, label, image, hItem);
            pTarget->Expand(hItem);
            hItem = hNew;
        }
    }
    pTarget->FillObjects(this, FindHoldingParent(), path, hItem);
    pTarget->Expand(hItem);
}
