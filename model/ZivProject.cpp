/*
 * Keeps the pointer to the project being worked on and implements the project's scene arithmetic,
 * symbol-class list, button search and web paths. Scenes store only a length, so a scene's
 * position is the sum of the lengths before it, and inserting or resizing one moves those after
 * it. The editing queries first ask UsesScenes and otherwise treat the edited movie as one stretch
 * from frame 0. End frames are exclusive throughout.
 */
#include "model/ZivProject.h"

#include "common/Globals.h"
#include "model/ExportedClips.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "swf/SymbolClass.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {
// Not owned: setting another project replaces the pointer and deletes nothing.
CZivProject* g_pProject = nullptr;
} // namespace

CZivProject* QxGetProject() { return g_pProject; }
void QxSetProject(CZivProject* pProject) { g_pProject = pProject; }

std::vector<CString> QxExportedClipLinkageNames()
{
    std::vector<CString> names;
    const CZivProject* pProject = QxGetProject();
    if (!pProject)
        return names;
    for (int i = 0; i < pProject->GetLibMovieClipCount(); ++i) {
        const CZivMovie* pMovie = pProject->GetLibMovieClip(i);
        // Component movies are left out even when marked exported; the names keep the library's
        // order, and repeated names stay.
        if (pMovie && pMovie->IsExported() && !pMovie->m_bComponentMovie)
            names.push_back(pMovie->GetLinkageName());
    }
    return names;
}

BOOL CZivProject::GetClassPathValues(CClassPathValues& values) const
{
    const CAppValues* pApp = QxAppValues();
    return pApp && pApp->GetClassPathValues(values);
}

int CZivProject::CurrentKeyFrameCount() const { return Movie() ? Movie()->GetKeyFrameCount() : 0; }

CScene* CZivProject::GetScene(int index) const
{
    if (index < 0 || index >= m_Scenes.GetSize())
        return nullptr;
    return m_Scenes[index];
}

int CZivProject::AddScene(CScene* pScene)
{
    return m_Scenes.Add(pScene);
}

void CZivProject::InsertScene(int index, CScene* pScene)
{
    // With three scenes, -1 and 3 append, while -2 inserts at the front.
    if (index == -1 || index >= m_Scenes.GetSize()) {
        m_Scenes.Add(pScene);
        return;
    }
    m_Scenes.InsertAt(index < 0 ? 0 : index, pScene);
}

int CZivProject::GetSceneIndex(const CScene* pScene) const
{
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        if (m_Scenes[i] == pScene)
            return i;
    }
    return -1;
}

void CZivProject::DeleteAllScenes()
{
    for (int i = m_Scenes.GetSize() - 1; i >= 0; --i)
        delete m_Scenes[i];
    m_Scenes.RemoveAll();
    // Reset along with the list, as the old index would point past its end.
    m_nCurrentScene = 0;
}

void CZivProject::SetCurrentScene(int index)
{
    // An index outside the list is ignored and the current scene stays.
    if (index >= 0 && index < m_Scenes.GetSize())
        m_nCurrentScene = index;
}

BOOL CZivProject::IsButtonMovie() const
{
    return Movie() && Movie() != m_pMainMovie && Movie()->m_bButtonMovie;
}

BOOL CZivProject::UsesScenes() const
{
    return Movie() && Movie() == m_pMainMovie && !IsButtonMovie() && !QxMainWindow().bBonesMode;
}

// Works on the main movie whichever movie is being edited, so it does not ask UsesScenes. Both
// ends are cut to the movie's key frames: with scenes of 4, 5 and 3 frames in a movie of 10, scene
// 2 gives 9 and 12, cut to 9 and 10. An index past the list gives an empty range.
void CZivProject::GetSceneFrameRange(int index, int& first, int& end) const
{
    const int frames = m_pMainMovie ? m_pMainMovie->GetKeyFrameCount() : 0;
    first = 0;
    for (int i = 0; i < index && i < m_Scenes.GetSize(); ++i)
        first += m_Scenes[i]->GetFrameCount();
    end = first + (GetScene(index) ? GetScene(index)->GetFrameCount() : 0);
    first = std::min(first, frames);
    end = std::min(end, frames);
}

int CZivProject::GetSceneFirstFrame(int n) const
{
    if (!UsesScenes())
        return 0;
    int first = 0;
    for (int i = 0; i < n && i < m_Scenes.GetSize(); ++i)
        first += m_Scenes[i]->GetFrameCount();
    return first;
}

int CZivProject::GetSceneEndFrame(int n) const
{
    if (!UsesScenes())
        return CurrentKeyFrameCount();
    int end = 0;
    // Includes scene n itself, unlike the sum for the first frame: with scenes of 4 and 6 frames,
    // scene 1 starts at 4 and ends at 10.
    for (int i = 0; i <= n && i < m_Scenes.GetSize(); ++i)
        end += m_Scenes[i]->GetFrameCount();
    return end;
}

int CZivProject::GetCurrentSceneFirstFrame() const
{
    return GetSceneFirstFrame(m_nCurrentScene);
}

int CZivProject::GetCurrentSceneEndFrame()
{
    const int end = GetSceneEndFrame(m_nCurrentScene);
    // A lone scene must span the whole timeline, so a stored length that has fallen behind is
    // corrected here, which is why this method is not const. With several scenes the difference
    // cannot be assigned to one of them, and the sum is returned as it is.
    if (UsesScenes() && m_Scenes.GetSize() == 1 && end != CurrentKeyFrameCount()) {
        m_Scenes[0]->SetFrameCount(CurrentKeyFrameCount());
        return CurrentKeyFrameCount();
    }
    return end;
}

int CZivProject::GetFrameInScene() const
{
    return QxMainWindow().nCurrentKeyFrame - GetCurrentSceneFirstFrame();
}

int CZivProject::GetSceneOfFrame(int f) const
{
    if (!UsesScenes())
        return 0;
    int first = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        const int end = first + m_Scenes[i]->GetFrameCount();
        // The range is half-open, so a scene without frames never matches. A frame past the last
        // scene falls through to 0.
        if (first <= f && f < end)
            return i;
        first = end;
    }
    return 0;
}

void CZivProject::SetCurrentSceneFrameCount(int count)
{
    if (!UsesScenes())
        return;
    if (CScene* pScene = GetScene(m_nCurrentScene))
        pScene->SetFrameCount(count);
}

BOOL CZivProject::IsSceneStart(int f) const
{
    if (f == 0)
        return TRUE;
    if (m_Scenes.GetSize() < 2)
        return FALSE;
    int sum = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        sum += m_Scenes[i]->GetFrameCount();
        if (f == sum)
            return TRUE;
    }
    return FALSE;
}

BOOL CZivProject::IsSceneEnd(int f) const
{
    if (f == 0 || m_Scenes.GetSize() == 0)
        return FALSE;
    int sum = 0;
    for (int i = 0; i < m_Scenes.GetSize(); ++i) {
        sum += m_Scenes[i]->GetFrameCount();
        // Scenes of 4 and 6 frames have the sums 4 and 10, so frames 3 and 9 are ends.
        if (f + 1 == sum)
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Export: the symbol classes of the movie's characters

void CZivProject::AddSymbolClass(CSymbolClass* pEntry)
{
    // The list takes ownership of the raw pointer; adding the same object twice would give it two
    // independent owners and delete it twice.
    if (pEntry)
        m_SymbolClasses.emplace_back(pEntry);
}

BOOL CZivProject::HasSymbolClass(const CString& className) const
{
    for (const auto& pEntry : m_SymbolClasses)
        if (pEntry && pEntry->className == className)
            return 1;
    return 0;
}

namespace {

// Whether the timeline, or a clip timeline placed inside it (each once),
// holds a button object whose timeline is the clip.
BOOL PlacesAsButton(const CZivMovie* pTimeline, const CZivMovie* pClip, std::set<const CZivMovie*>& seen)
{
    // The set also ends the recursion when timelines contain each other.
    if (!pTimeline || !seen.insert(pTimeline).second)
        return 0;
    for (int i = 0; i < pTimeline->GetShapeParentCount(); ++i) {
        const CShapeParent* pObject = pTimeline->GetShapeParent(i);
        const CZivMovie* pInner = pObject ? pObject->GetClipMovie() : nullptr;
        if (!pInner)
            continue;
        // Tested before descending, and for each object, so a clip already visited through a plain
        // placement is still found when a later object places it as a button.
        if (pObject->IsButton() && pInner == pClip)
            return 1;
        if (PlacesAsButton(pInner, pClip, seen))
            return 1;
    }
    return 0;
}

} // namespace

BOOL CZivProject::IsPlacedAsButton(CZivMovie* pTimeline, CZivMovie* pClip) const
{
    std::set<const CZivMovie*> seen;
    return PlacesAsButton(pTimeline, pClip, seen);
}

namespace {
// Whether the path, as MakeRelativePath answers it, lies outside the folder
// it was made relative to.
bool IsOutsideProject(const CString& path)
{
    return path.IsEmpty() || path[0] == '/' || (path.GetLength() > 2 && path[1] == ':') || path.Left(3) == "../" ||
           path == "..";
}
} // namespace

void CZivProject::MakeWebPath(const CString& path, CString& out)
{
    CString absolute = path;
    MakeAbsolutePath(absolute);
    CString result = MakeRelativePath(absolute);
    if (IsOutsideProject(result)) {
        // Outside the project folder: relative to the play folder, else the
        // file's name alone.
        const CString projectFolder = m_strProjectFolder;
        // MakeRelativePath works from the project folder, so the play folder takes its place for
        // one call and is put back straight after. The absolute path was made before the swap and
        // is unaffected.
        m_strProjectFolder = m_strWorkFolder;
        const CString again = m_strWorkFolder.IsEmpty() ? CString() : MakeRelativePath(absolute);
        m_strProjectFolder = projectFolder;
        if (!again.IsEmpty() && !IsOutsideProject(again)) {
            result = again;
        } else {
            CString name = absolute;
            // Backslashes go first so that one search finds the last separator.
            name.Replace('\\', '/');
            const int nSlash = name.ReverseFind('/');
            result = nSlash >= 0 ? name.Mid(nSlash + 1) : name;
        }
    }
    if (result.Left(2) == ".\\" || result.Left(2) == "./")
        result = result.Mid(2);
    result.Replace('\\', '/');
    // Must follow the separator change, which would otherwise turn the escaping backslash into a
    // slash: img\it's.png becomes img/it's.png, then img/it\'s.png.
    result.Replace("'", "\\'");
    out = result;
}
