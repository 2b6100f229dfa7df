// The document's walks for the places where a clip's movie is used and for
// the movie that holds a definition, and the count of used definitions of
// one kind over a movie tree. A place is a definition that shows the
// clip and is used in some key frame of the movie holding it. The walks go
// through every clip shown below the root, once per definition that shows
// it, so a clip placed twice has its own places counted twice. Only a loop
// ends a walk early: a clip that shows the movie being walked, or shows a
// movie further up the same path.
#include "app/MovieUsage.h"
#include "app/ZivDoc.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <set>

IMPLEMENT_DYNAMIC(CMovieUsage, CObject)

namespace {

// The definitions of the movie that show a clip, in list order; with
// bGlyphs the symbol glyph definitions after them.
template <class Visit>
void ForEachClipParent(CZivMovie& movie, bool bGlyphs, Visit&& visit)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
        if (CShapeParent* p = movie.GetShapeParent(i); p && p->GetClipMovie())
            visit(p);
    if (!bGlyphs)
        return;
    for (int i = 0; i < movie.GetSymbolGlyphParentCount(); ++i)
        if (CShapeParent* p = movie.GetSymbolGlyphParent(i); p && p->GetClipMovie())
            visit(p);
}

bool IsUsedIn(CZivMovie* pMovie, CShapeParent* pParent)
{
    return pMovie && pParent && pMovie->IsShapeParentUsed(pParent);
}

struct UsageWalk
{
    std::set<const CZivMovie*> onPath;

    // Enters the clip's movie unless that closes a loop.
    template <class Below>
    void Enter(CZivMovie* pWalked, CShapeParent* pParent, Below&& below)
    {
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip == pWalked || onPath.count(pClip))
            return;
        onPath.insert(pWalked);
        below(pParent, pWalked, pClip);
        onPath.erase(pWalked);
    }
};

void Collect(UsageWalk& walk, CZivDoc& doc, CShapeParent* pParent, CZivMovie* pMovie, CZivMovie* pWalked,
             const CZivMovie* pTarget)
{
    if (!pWalked)
        return;
    if (pWalked == pTarget && IsUsedIn(pMovie, pParent))
        doc.AddMovieUsage(new CMovieUsage(pMovie, pParent));
    ForEachClipParent(*pWalked, false, [&](CShapeParent* p) {
        walk.Enter(pWalked, p, [&](CShapeParent* q, CZivMovie* m, CZivMovie* w) {
            Collect(walk, doc, q, m, w, pTarget);
        });
    });
}

void Count(UsageWalk& walk, bool bByName, const CString& name, CShapeParent* pParent, CZivMovie* pMovie,
           CZivMovie* pWalked, const CZivMovie* pTarget, int& counter)
{
    if (!pWalked)
        return;
    const bool bSame = bByName ? pWalked->GetLinkageName() == name : pWalked == pTarget;
    if (bSame && IsUsedIn(pMovie, pParent))
        ++counter;
    ForEachClipParent(*pWalked, true, [&](CShapeParent* p) {
        walk.Enter(pWalked, p, [&](CShapeParent* q, CZivMovie* m, CZivMovie* w) {
            Count(walk, bByName, name, q, m, w, pTarget, counter);
        });
    });
}

CZivMovie* FindHolder(UsageWalk& walk, CZivMovie* pWalked, const CShapeParent* pParent)
{
    if (!pWalked)
        return nullptr;
    if (pWalked->HasShapeParent(pParent))
        return pWalked;
    CZivMovie* pFound = nullptr;
    ForEachClipParent(*pWalked, false, [&](CShapeParent* p) {
        if (pFound)
            return;
        walk.Enter(pWalked, p, [&](CShapeParent*, CZivMovie*, CZivMovie* w) { pFound = FindHolder(walk, w, pParent); });
    });
    return pFound;
}

} // namespace

void CZivDoc::CollectMovieUsages(CShapeParent* pParent, CZivMovie* pMovie, CZivMovie* pWalked, const CZivMovie* pTarget)
{
    UsageWalk walk;
    Collect(walk, *this, pParent, pMovie, pWalked, pTarget);
}

void CZivDoc::CountMovieUsages(CShapeParent* pParent, CZivMovie* pMovie, CZivMovie* pWalked, CZivMovie* pTarget,
                               int& counter)
{
    if (!pTarget)
        return;
    // A component clip of an ActionScript 3 movie is one class: every clip
    // of the same linkage name is a use of it.
    const bool bByName = pTarget->m_bComponentMovie && IsAS3();
    const CString name = bByName ? pTarget->GetLinkageName() : CString();
    UsageWalk walk;
    Count(walk, bByName, name, pParent, pMovie, pWalked, pTarget, counter);
}

CZivMovie* CZivDoc::FindMovieOfParent(CZivMovie* pRoot, const CShapeParent* pParent)
{
    if (!pParent)
        return nullptr;
    UsageWalk walk;
    return FindHolder(walk, pRoot, pParent);
}

void CZivDoc::AddMovieUsage(CMovieUsage* pUsage)
{
    if (pUsage)
        m_MovieUsages.emplace_back(pUsage);
}

CMovieUsage* CZivDoc::GetMovieUsage(int index) const
{
    return index >= 0 && index < GetMovieUsageCount() ? m_MovieUsages[static_cast<size_t>(index)].get() : nullptr;
}

void CZivDoc::ClearMovieUsages()
{
    m_MovieUsages.clear();
}
