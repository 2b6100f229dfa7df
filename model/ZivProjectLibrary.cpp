// CZivProject: the movies, assets and the library of the project: the
// library's entries, the counts over the movie tree, the project's paths and
// temporary files, the easing equations, the catalogues of styles and skins,
// the colour swatches, and the walks over the movie tree that load its media
// and make its button symbols into button clips.
#include "model/ZivProject.h"

#include "common/Path.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/MovieHolder.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "text/fonts/ShapeFont.h"

#include <set>
#include <vector>

namespace {

template <typename Asset>
Asset* LibraryEntryAt(const CTypedPtrArray<CObArray, Asset*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
}

// The movie and every clip movie reached through its objects, each once.
void LoadMediaWalk(CZivMovie* pMovie, int nBitmapsOnly, std::set<CZivMovie*>& done)
{
    if (!pMovie || !done.insert(pMovie).second)
        return;
    pMovie->LoadMediaFiles(nBitmapsOnly, 1);
    for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = pList->GetAt(i);
            if (CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr)
                LoadMediaWalk(pClip, nBitmapsOnly, done);
        }
    }
}

// The main movie, the library's clips and the clips below them.
template <class Visit>
void ForEachExportedMovie(CZivProject& project, Visit visit)
{
    WalkMovieTree(project.GetMainMovie(), visit);
    for (int i = 0; i < project.GetLibMovieClipCount(); ++i)
        WalkMovieTree(project.GetLibMovieClip(i), visit);
}

void DeleteSwatchList(CTypedPtrArray<CObArray, CObject*>& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
}

} // namespace

CZivMovie* CZivProject::GetLibMovieClip(int i) const { return LibraryEntryAt(m_LibMovieClips, i); }
CSwfSound* CZivProject::GetLibSound(int i) const { return LibraryEntryAt(m_LibSounds, i); }
CShapeBitmap* CZivProject::GetLibBitmap(int i) const { return LibraryEntryAt(m_LibBitmaps, i); }
CShapeFont* CZivProject::GetLibFont(int i) const { return LibraryEntryAt(m_LibFonts, i); }

void CZivProject::CountUsedParentsInTree(const CZivMovie* pMovie, CZivMovie::InstanceKind kind, int& count) const
{
    // Once per place: a clip shown through two definitions is counted twice,
    // with everything inside it. Only a loop back onto the path ends a branch.
    std::set<const CZivMovie*> onPath;
    auto walk = [&](auto& self, const CZivMovie* pWalked) -> void {
        if (!pWalked)
            return;
        pWalked->CountUsedParents(kind, count);
        onPath.insert(pWalked);
        for (int i = 0; i < pWalked->GetShapeParentCount(); ++i) {
            const CShapeParent* pParent = pWalked->GetShapeParent(i);
            const CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
            if (pClip && !onPath.count(pClip))
                self(self, pClip);
        }
        onPath.erase(pWalked);
    };
    walk(walk, pMovie);
}

void CZivProject::ShareSoundExportId(const CString& fileName, int exportId)
{
    ForEachExportedMovie(*this, [&](CZivMovie& movie) { movie.ShareSoundExportId(fileName, exportId); });
}

void CZivProject::ShareBitmapExportId(const CString& fileName, int exportId)
{
    ForEachExportedMovie(*this, [&](CZivMovie& movie) { movie.ShareBitmapExportId(fileName, exportId); });
}

void CZivProject::MakeAbsolutePath(CString& path) const
{
    // A path with a drive or a root is absolute already.
    if (path.Find(':') >= 0 || (!path.IsEmpty() && SystemPath::IsSeparator(path[0])))
        return;
    CString folder = m_strProjectFolder;
    if (folder.IsEmpty() && !m_strWorkFolder.IsEmpty())
        folder = AddTrailingSlash(m_strWorkFolder);
    CString result = CPath(path).GetAbsolutePath(folder);
    if (result.IsEmpty())
        result = folder + path;
    path = result;
}

CString CZivProject::MakeRelativePath(const CString& path) const
{
    const CString base = GetProgramFolderBase();
    // A project never saved, or kept in the program's folder.
    if (m_strProjectFolder.IsEmpty() || m_strProjectFolder == base)
        return path;
    CPath parsed(path);
    if (parsed.IsRelative())
        return path;
    const CString relative = parsed.GetRelativeTo(RemoveTrailingSlash(m_strProjectFolder));
    return relative.IsEmpty() ? path : relative;
}

BOOL CZivProject::HasExtension(const CString& path, LPCTSTR lpszExtension)
{
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return FALSE;
    const CString extension = path.Mid(dot + 1);
    return extension.GetLength() == 3 && extension.CompareNoCase(lpszExtension) == 0;
}

CString CZivProject::GetTempFileFolder()
{
    return UserFolders::TempFolder();
}

CString CZivProject::GetTempBufferPath()
{
    return GetTempFileFolder() + "/~tempbuf.ziv";
}

CEasingEqn* CZivProject::FindEasingEquation(int id) const
{
    for (const auto& p : m_EasingEquations)
        if (p && p->GetId() == id)
            return p.get();
    return nullptr;
}

void CZivProject::AddEasingEquation(CEasingEqn* pEquation)
{
    if (pEquation)
        m_EasingEquations.emplace_back(pEquation);
}

int CZivProject::GetMediaPlayerStyleCount() const
{
    return m_MediaPlayerStyles.GetSize();
}

CMediaPlayerStyle* CZivProject::GetMediaPlayerStyle(int index) const
{
    return m_MediaPlayerStyles.GetSafe(index);
}

CMediaPlayerStyle* CZivProject::FindMediaPlayerStyle(const CString& name) const
{
    return m_MediaPlayerStyles.FindFirst(&CMediaPlayerStyle::m_strName, name);
}

int CZivProject::GetAS3ComponentSkinCount() const
{
    return m_AS3ComponentSkins.GetSize();
}

CAS3ComponentSkin* CZivProject::GetAS3ComponentSkin(int index) const
{
    return m_AS3ComponentSkins.GetSafe(index);
}

CAS3ComponentSkin* CZivProject::FindAS3ComponentSkin(const CString& name) const
{
    return m_AS3ComponentSkins.FindFirst(&CAS3ComponentSkin::m_strName, name);
}

void CZivProject::DeleteSamples()
{
    DeleteSwatchList(m_SolidSamples);
    DeleteSwatchList(m_GradientSamples);
}

// ---------------------------------------------------------------------------
// Listing and unlisting the library's assets: the library is one user of
// every asset it lists.

namespace {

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

} // namespace

BOOL CZivProject::AddLibMovieClip(CZivMovie* p) { return AddEntry(m_LibMovieClips, p); }
BOOL CZivProject::AddLibSound(CSwfSound* p) { return AddEntry(m_LibSounds, p); }
BOOL CZivProject::AddLibBitmap(CShapeBitmap* p) { return AddEntry(m_LibBitmaps, p); }
BOOL CZivProject::AddLibFont(CShapeFont* p) { return AddEntry(m_LibFonts, p); }

// The binary-data list is a list of objects; what it holds are CSwfBinary
// assets, counted like the assets of the other lists.
BOOL CZivProject::AddLibBinary(CObject* pBinary)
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

BOOL CZivProject::RemoveLibMovieClip(CZivMovie* p) { return RemoveEntry(m_LibMovieClips, p); }
BOOL CZivProject::RemoveLibSound(CSwfSound* p) { return RemoveEntry(m_LibSounds, p); }
BOOL CZivProject::RemoveLibBitmap(CShapeBitmap* p) { return RemoveEntry(m_LibBitmaps, p); }
BOOL CZivProject::RemoveLibFont(CShapeFont* p) { return RemoveEntry(m_LibFonts, p); }

BOOL CZivProject::RemoveLibBinary(CObject* pBinary)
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

CObject* CZivProject::GetLibBinary(int i) const
{
    return i >= 0 && i < m_LibBinaries.GetSize() ? m_LibBinaries[i] : nullptr;
}

BOOL CZivProject::IsLibraryMovie(const CZivMovie* pMovie) const
{
    return pMovie && IndexOf(m_LibMovieClips, pMovie) >= 0;
}

// ---------------------------------------------------------------------------
// Component clips of the library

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

int CZivProject::ComponentKindOfLinkage(const CString& linkage)
{
    for (const ComponentKindOfName& entry : kComponentKinds) {
        if (linkage == entry.name)
            return entry.kind;
    }
    return 0;
}

void CZivProject::LoadMediaInTree(CZivMovie* pMovie, int nBitmapsOnly, int /*nUnused*/)
{
    std::set<CZivMovie*> done;
    LoadMediaWalk(pMovie, nBitmapsOnly, done);
}

void CZivProject::PrepareMovieTree(CZivMovieHolder* pHolder)
{
    // Each holder once: clips that hold each other end the walk.
    std::set<const CZivMovieHolder*> visited;
    std::vector<CZivMovieHolder*> pending{pHolder};
    while (!pending.empty()) {
        CZivMovieHolder* pNext = pending.back();
        pending.pop_back();
        CZivMovie* pMovie = pNext ? pNext->GetMovie() : nullptr;
        if (!pMovie || !visited.insert(pNext).second)
            continue;
        // Symbols marked to become buttons become button clips first, so
        // that their new movies are walked too.
        pMovie->ConvertButtonSymbols(pNext);
        for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
            for (int i = 0; i < pList->GetSize(); ++i) {
                CShapeParent* pParent = pList->GetAt(i);
                CZivMovieHolder* pClipHolder = pParent ? pParent->GetClipHolder() : nullptr;
                // The character clips of by-character text effects are not entered.
                if (pClipHolder && pClipHolder != pNext && !pParent->IsSymbolGlyphParent())
                    pending.push_back(pClipHolder);
            }
        }
    }
}
