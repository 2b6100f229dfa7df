// The project's library lists: the project is one user of every asset it
// lists; listing an asset adds a use, taking it out gives the use up.
#include "model/ZivProject.h"

#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"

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

template <typename Asset>
Asset* EntryAt(const CTypedPtrArray<CObArray, Asset*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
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

CZivMovie* CZivProject::GetLibMovieClip(int i) const { return EntryAt(m_LibMovieClips, i); }
CSwfSound* CZivProject::GetLibSound(int i) const { return EntryAt(m_LibSounds, i); }
CShapeBitmap* CZivProject::GetLibBitmap(int i) const { return EntryAt(m_LibBitmaps, i); }
CShapeFont* CZivProject::GetLibFont(int i) const { return EntryAt(m_LibFonts, i); }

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
