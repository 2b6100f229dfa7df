// The document's symbol library: five lists of assets (clip movies, sounds,
// bitmaps, binary data, fonts). The library is one user of every asset it
// lists: listing an asset adds a use, taking it out gives the use up, and
// emptying the library deletes the assets that nothing else uses.
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"
#include "text/fonts/ShapeFont.h"

#include <set>

namespace {

constexpr UINT kSymbolNameId = 3192;   // "Symbol"

// Every asset of the list into the set.
template <class List>
void MarkKeptEntries(const List& list, std::set<const void*>& kept)
{
    for (int i = 0; i < list.GetSize(); ++i)
        kept.insert(list[i]);
}

// The entries of the list that are not in the set, last first, out of the
// list; each given to the release that gives up the library's use.
template <class List, class Release>
void RemoveUnkeptEntries(List& list, const std::set<const void*>& kept, Release release)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        auto* pAsset = list[i];
        if (kept.count(pAsset))
            continue;
        list.RemoveAt(i);
        release(pAsset);
    }
}

template <class Asset>
void ReleaseUnkeptAsset(Asset* pAsset)
{
    if (!pAsset)
        return;
    pAsset->Release();
    if (pAsset->GetUseCount() < 1)
        delete pAsset;
}

} // namespace

void CZivDoc::MarkLibraryKept()
{
    m_KeptLibraryEntries.clear();
    MarkKeptEntries(m_LibMovieClips, m_KeptLibraryEntries);
    MarkKeptEntries(m_LibSounds, m_KeptLibraryEntries);
    MarkKeptEntries(m_LibBitmaps, m_KeptLibraryEntries);
    MarkKeptEntries(m_LibBinaries, m_KeptLibraryEntries);
    MarkKeptEntries(m_LibFonts, m_KeptLibraryEntries);
    m_bLibraryMarked = TRUE;
}

void CZivDoc::RemoveUnkeptLibraryEntries()
{
    if (!m_bLibraryMarked)
        return;
    const std::set<const void*>& kept = m_KeptLibraryEntries;
    RemoveUnkeptEntries(m_LibSounds, kept, ReleaseUnkeptAsset<CSwfSound>);
    RemoveUnkeptEntries(m_LibBitmaps, kept, ReleaseUnkeptAsset<CShapeBitmap>);
    RemoveUnkeptEntries(m_LibBinaries, kept, QxReleaseLibBinary);
    RemoveUnkeptEntries(m_LibFonts, kept, ReleaseUnkeptAsset<CShapeFont>);
    RemoveUnkeptEntries(m_LibMovieClips, kept, CZivMovie::ReleaseClip);
}

int CZivDoc::CountSymbolUses(CZivMovie* pStart, CZivMovie* pClip)
{
    int uses = 0;
    if (pStart && pClip)
        CountMovieUsages(nullptr, nullptr, pStart, pClip, uses);
    return uses;
}

int CZivDoc::CountUserLibMovieClips() const
{
    int n = 0;
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i)
        n += m_LibMovieClips[i] && !m_LibMovieClips[i]->m_bComponentMovie ? 1 : 0;
    return n;
}

CString CZivDoc::GetNewLibrarySymbolName() const
{
    CString name;
    name.Format("%s %d", static_cast<LPCTSTR>(AfxLoadStringOr(kSymbolNameId, "Symbol")), CountUserLibMovieClips() + 1);
    return name;
}

// ---------------------------------------------------------------------------
// Finding entries by their files

CSwfSound* CZivDoc::FindLibSound(const CString& path) const
{
    for (int i = 0; i < m_LibSounds.GetSize(); ++i) {
        if (m_LibSounds[i] && m_LibSounds[i]->GetFileName() == path)
            return m_LibSounds[i];
    }
    return nullptr;
}

CShapeBitmap* CZivDoc::FindLibBitmap(const CString& name) const
{
    for (int i = 0; i < m_LibBitmaps.GetSize(); ++i) {
        if (m_LibBitmaps[i] && m_LibBitmaps[i]->GetFileName() == name)
            return m_LibBitmaps[i];
    }
    return nullptr;
}

CSwfBinary* CZivDoc::FindLibBinary(const CString& fileName) const
{
    for (int i = 0; i < m_LibBinaries.GetSize(); ++i) {
        auto* pBinary = dynamic_cast<CSwfBinary*>(m_LibBinaries[i]);
        if (pBinary && pBinary->GetFileName() == fileName)
            return pBinary;
    }
    return nullptr;
}

BOOL CZivDoc::SaveLibMovieClips(ZivOutStream& out)
{
    return ZivWriteLibMovieClips(out, this);
}

BOOL CZivDoc::SaveLibBinaries(ZivOutStream& out)
{
    return ZivWriteLibBinaries(out, this);
}

// ---------------------------------------------------------------------------
// Where a clip is used

void CZivDoc::FindMovieUsagePaths(CZivMovie* pWalked, const CString& path, const CZivMovie* pTarget,
                                  std::vector<CString>& paths)
{
    std::set<const CZivMovie*> onPath;
    FindMovieUsagePathsBelow(pWalked, path, pTarget, onPath, paths);
}

// The paths of the placed instances of the target in the walked movie and,
// depth first, in the clips placed in it: the path of the movie, "/" and the
// instance name. Inside a button's states an instance is placed when a
// state's key frame shows it, and its name is followed by a blank and the
// state's name. A timeline met again further down (a clip that places
// itself, or clips that place each other) ends there.
void CZivDoc::FindMovieUsagePathsBelow(CZivMovie* pMovie, const CString& path, const CZivMovie* pTarget,
                                       std::set<const CZivMovie*>& onPath, std::vector<CString>& paths)
{
    if (!pMovie || !onPath.insert(pMovie).second)
        return;
    static const char* const kStates[] = {"Up", "Over", "Down"};
    const BOOL bButton = pMovie->m_bButtonMovie;
    for (int i = 0; i < pMovie->m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = pMovie->m_ShapeParents[i];
        CZivMovie* pShown = pParent ? pParent->GetClipMovie() : nullptr;
        if (!pShown)
            continue;
        CString name;
        pParent->GetName(name);
        std::vector<CString> places;
        if (bButton) {
            for (int k = 0; k < 3 && k < pMovie->GetKeyFrameCount(); ++k)
                if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k); pFrame && pFrame->UsesParent(pParent))
                    places.push_back(path + "/" + name + " " + kStates[k]);
        } else if (pMovie->IsShapeParentUsed(pParent)) {
            places.push_back(path + "/" + name);
        }
        for (const CString& place : places) {
            if (pShown == pTarget)
                paths.push_back(place);
            FindMovieUsagePathsBelow(pShown, place, pTarget, onPath, paths);
        }
    }
    onPath.erase(pMovie);
}
