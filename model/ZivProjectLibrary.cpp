// CZivProject: the movies, assets and the library of the project: the
// library's entries, the counts over the movie tree, the project's paths and
// temporary files, the easing equations, the catalogues of styles and skins
// and the colour swatches.
#include "model/ZivProject.h"

#include "common/Path.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/ShapeParent.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "text/fonts/ShapeFont.h"

#include <set>

namespace {

template <typename Asset>
Asset* LibraryEntryAt(const CTypedPtrArray<CObArray, Asset*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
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
