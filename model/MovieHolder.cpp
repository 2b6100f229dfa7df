#include "model/MovieHolder.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <set>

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
