// The document's symbol library: five lists of assets (clip movies, sounds,
// bitmaps, binary data, fonts). The library is one user of every asset it
// lists: listing an asset adds a use, taking it out gives the use up, and
// emptying the library deletes the assets that nothing else uses.
#include "app/ZivDoc.h"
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

template <typename Asset>
int IndexOf(const CTypedPtrArray<CObArray, Asset*>& list, const Asset* pAsset)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] == pAsset)
            return i;
    }
    return -1;
}

// Appends the asset and counts the library's use, unless it is listed already.
template <typename Asset>
BOOL AddEntry(CTypedPtrArray<CObArray, Asset*>& list, Asset* pAsset)
{
    if (!pAsset || IndexOf(list, pAsset) >= 0)
        return 0;
    list.Add(pAsset);
    pAsset->AddRef();
    return 1;
}

template <typename Asset>
BOOL RemoveEntry(CTypedPtrArray<CObArray, Asset*>& list, Asset* pAsset)
{
    const int index = pAsset ? IndexOf(list, pAsset) : -1;
    if (index < 0)
        return 0;
    pAsset->Release();
    list.RemoveAt(index);
    return 1;
}

template <typename Asset>
Asset* EntryAt(const CTypedPtrArray<CObArray, Asset*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
}

// Gives up the library's use of every asset, last first; an asset that no
// one uses any more is deleted.
template <typename Asset>
void ReleaseAll(CTypedPtrArray<CObArray, Asset*>& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        Asset* pAsset = list[i];
        if (!pAsset)
            continue;
        pAsset->Release();
        if (pAsset->GetUseCount() < 1)
            delete pAsset;
    }
    list.RemoveAll();
}

} // namespace

BOOL CZivDoc::AddLibMovieClip(CZivMovie* p) { return AddEntry(m_LibMovieClips, p); }
BOOL CZivDoc::AddLibSound(CSwfSound* p) { return AddEntry(m_LibSounds, p); }
BOOL CZivDoc::AddLibBitmap(CShapeBitmap* p) { return AddEntry(m_LibBitmaps, p); }
BOOL CZivDoc::AddLibFont(CShapeFont* p) { return AddEntry(m_LibFonts, p); }

// The binary-data list is a list of objects; what it holds are CSwfBinary
// assets, counted like the assets of the other lists.
BOOL CZivDoc::AddLibBinary(CObject* pBinary)
{
    if (!pBinary)
        return 0;
    for (int i = 0; i < m_LibBinaries.GetSize(); ++i) {
        if (m_LibBinaries[i] == pBinary)
            return 0;
    }
    m_LibBinaries.Add(pBinary);
    if (auto* pAsset = dynamic_cast<CSwfBinary*>(pBinary))
        pAsset->AddRef();
    return 1;
}

BOOL CZivDoc::RemoveLibMovieClip(CZivMovie* p) { return RemoveEntry(m_LibMovieClips, p); }
BOOL CZivDoc::RemoveLibSound(CSwfSound* p) { return RemoveEntry(m_LibSounds, p); }
BOOL CZivDoc::RemoveLibBitmap(CShapeBitmap* p) { return RemoveEntry(m_LibBitmaps, p); }
BOOL CZivDoc::RemoveLibFont(CShapeFont* p) { return RemoveEntry(m_LibFonts, p); }

BOOL CZivDoc::RemoveLibBinary(CObject* pBinary)
{
    for (int i = 0; pBinary && i < m_LibBinaries.GetSize(); ++i) {
        if (m_LibBinaries[i] == pBinary) {
            if (auto* pAsset = dynamic_cast<CSwfBinary*>(pBinary))
                pAsset->Release();
            m_LibBinaries.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}


CObject* CZivDoc::GetLibBinary(int i) const
{
    return i >= 0 && i < m_LibBinaries.GetSize() ? m_LibBinaries[i] : nullptr;
}

BOOL CZivDoc::IsLibraryMovie(const CZivMovie* pMovie) const
{
    return pMovie && IndexOf(m_LibMovieClips, pMovie) >= 0;
}

void CZivDoc::DeleteLibraries()
{
    // A clip movie that goes is emptied first: its content refers to it.
    for (int i = m_LibMovieClips.GetSize() - 1; i >= 0; --i) {
        CZivMovie::ReleaseClip(m_LibMovieClips[i]);
    }
    m_LibMovieClips.RemoveAll();
    m_bComponentsLoaded = 0;
    ReleaseAll(m_LibSounds);
    ReleaseAll(m_LibBitmaps);
    for (int i = m_LibBinaries.GetSize() - 1; i >= 0; --i)
        QxReleaseLibBinary(m_LibBinaries[i]);
    m_LibBinaries.RemoveAll();
    ReleaseAll(m_LibFonts);
    m_LibMovieClips2.RemoveAll();
    m_LibSounds2.RemoveAll();
    m_LibBitmaps2.RemoveAll();
    m_LibBinaries2.RemoveAll();
    m_LibFonts2.RemoveAll();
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

// ---------------------------------------------------------------------------
// Writing the library into the project

namespace {

// The component kind a component clip takes from its linkage name.
struct ComponentKindOfName
{
    const char* name;
    int kind;
};
constexpr ComponentKindOfName kComponentKinds[] = {
    {"ZC8_Button", 16001},  {"ZC8_ComboBox", 16002}, {"ZC8_ContentPane", 16003}, {"ZC8_Object", 16004},
    {"ZC8_Slider", 16005},  {"ZC8_Switch", 16006},   {"ZC8_SlideShow", 16007},   {"ZC8_MediaPlayer", 16009},
};

} // namespace

int CZivDoc::ComponentKindOfLinkage(const CString& linkage)
{
    for (const ComponentKindOfName& entry : kComponentKinds) {
        if (linkage == entry.name)
            return entry.kind;
    }
    return 0;
}

BOOL CZivDoc::SaveLibMovieClips(ZivOutStream& out)
{
    // The clips are written as the main movie's library, whatever timeline
    // is open for editing; the open one is current again afterwards.
    CCurrentMovieSaver saver(this);
    if (m_pMainMovieHolder)
        saver.SetMovie(m_pMainMovieHolder);
    int ok = 1;
    for (int i = 0; ok && i < m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pMovie = m_LibMovieClips[i];
        if (!pMovie)
            continue;
        // Component clips are the program's, made anew with every document:
        // they leave no record, but take their kind from their class.
        if (pMovie->m_bComponentMovie) {
            CString linkage, className, baseClass;
            int order = 0;
            BOOL bExport = 0;
            pMovie->GetClassDetails(linkage, className, baseClass, order, bExport);
            if (const int kind = ComponentKindOfLinkage(linkage))
                pMovie->m_nComponentKind = kind;
            continue;
        }
        out.Line(pMovie->m_bButtonMovie ? "$btl$" : "$mcl$");
        // The content is written with the clip's timeline current, through
        // a holder of its own for the length of the write.
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        pHolder->SetIsButton(pMovie->m_bButtonMovie);
        pHolder->SetParentHolder(GetCurrentMovieHolder());
        ok = pMovie->SaveContent(out, pHolder);
        pHolder->Release();
        delete pHolder;
        if (ok)
            out.Line("$mcel$");
    }
    saver.Restore();
    return ok;
}

BOOL CZivDoc::SaveLibSounds(ZivOutStream& out)
{
    for (int i = 0; i < m_LibSounds.GetSize(); ++i) {
        if (m_LibSounds[i] && !m_LibSounds[i]->SaveLibrary(out, this))
            return 0;
    }
    return 1;
}

BOOL CZivDoc::SaveLibBitmaps(ZivOutStream& out)
{
    for (int i = 0; i < m_LibBitmaps.GetSize(); ++i) {
        if (m_LibBitmaps[i] && !m_LibBitmaps[i]->SaveLibraryRecord(out, this))
            return 0;
    }
    return 1;
}

BOOL CZivDoc::SaveLibFonts(ZivOutStream& out)
{
    for (int i = 0; i < m_LibFonts.GetSize(); ++i) {
        if (m_LibFonts[i] && !m_LibFonts[i]->SaveLibraryFont(out, this, 1))
            return 0;
    }
    return 1;
}

BOOL CZivDoc::SaveLibBinaries(ZivOutStream& out)
{
    for (int i = 0; i < m_LibBinaries.GetSize(); ++i) {
        auto* pBinary = dynamic_cast<CSwfBinary*>(m_LibBinaries[i]);
        if (pBinary && !pBinary->Save(out, this))
            return 0;
    }
    return 1;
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
