// The parts of the project that the project file reads and writes: the
// current movie's registries that its records fill, the colour samples, the
// preloader and page script, and the paths its records name.
#include "model/ZivProject.h"

#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <string>

// Forwarders to the movie being edited. Without a movie (before the first
// new document) they answer none or 0 and change nothing.

ShapeByFrame* CZivProject::GetCopiedShape(int i) const { return Movie() ? Movie()->GetWorkShape(i) : nullptr; }
void CZivProject::AddCopiedShape(ShapeByFrame* p) { if (Movie()) Movie()->AddWorkShape(p); }
void CZivProject::AddCopiedKeyFrame(CKeyFrame* p) { if (Movie()) Movie()->AddFrameBufferFrame(p); }
int CZivProject::GetCopiedShapeCount() const { return Movie() ? Movie()->GetWorkShapeCount() : 0; }
int CZivProject::GetKeyFrameCount() const { return Movie() ? Movie()->GetKeyFrameCount() : 0; }
void CZivProject::SetKeyFrameArraySize(int n) { if (Movie()) Movie()->SetKeyFrameArraySize(n); }
void CZivProject::AddShapeParent(CShapeParent* p) { if (Movie()) Movie()->AddShapeParent(p); }
void CZivProject::AddBonesShapeParent(CShapeParent* p) { if (Movie()) Movie()->AddBonesParent(p); }
void CZivProject::AddTextParent(CShapeParent* p) { if (Movie()) Movie()->AddCharGlyphParent(p); }
void CZivProject::AddSpriteParent(CShapeParent* p) { if (Movie()) Movie()->AddSymbolGlyphParent(p); }
void CZivProject::AddFont(CShapeFont* p) { if (Movie()) Movie()->AddShapeFont(p); }
void CZivProject::AddGlyphHolder(CGlyphHolder* p) { if (Movie()) Movie()->AddGlyphHolder(p); }
void CZivProject::AddSound(CSwfSound* p) { if (Movie()) Movie()->AddSound(p); }
void CZivProject::AddBitmap(CShapeBitmap* p) { if (Movie()) Movie()->AddShapeBitmap(p); }

void CZivProject::AddKeyFrame(CKeyFrame* pFrame)
{
    ResetCachedFrames();
    if (Movie())
        Movie()->AddKeyFrame(pFrame);
}

// ---------------------------------------------------------------------------
// Colour swatches

namespace {

void AddSample(CTypedPtrArray<CObArray, CObject*>& list, CObject* pSample, int index)
{
    if (!pSample)
        return;
    if (index == -1) {
        int slot = -1;
        for (int i = 0; i < list.GetSize() && slot < 0; ++i) {
            if (!list[i])
                slot = i;
        }
        if (slot >= 0)
            list[slot] = pSample;
        else
            list.Add(pSample);
    } else {
        list.InsertAt(std::clamp(index, 0, static_cast<int>(list.GetSize())), pSample);
    }
    // The list keeps its limit: the entries past it are deleted from the end.
    for (int i = list.GetSize() - 1; i >= CZivProject::kMaxSamples; --i) {
        delete list[i];
        list.RemoveAt(i);
    }
}

void RemoveSample(CTypedPtrArray<CObArray, CObject*>& list, int index)
{
    if (index >= 0 && index < list.GetSize())
        list.RemoveAt(index);
}

CObject* SampleAt(const CTypedPtrArray<CObArray, CObject*>& list, int index)
{
    return index >= 0 && index < list.GetSize() ? list[index] : nullptr;
}

void ResizeSamples(CTypedPtrArray<CObArray, CObject*>& list, int n)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
    list.SetSize(std::clamp(n, 0, CZivProject::kMaxSamples));
}

} // namespace

void CZivProject::AddSolidSample(CObject* pSample, int index) { AddSample(m_SolidSamples, pSample, index); }
void CZivProject::AddGradientSample(CObject* pSample, int index) { AddSample(m_GradientSamples, pSample, index); }
void CZivProject::RemoveSolidSample(int index) { RemoveSample(m_SolidSamples, index); }
void CZivProject::RemoveGradientSample(int index) { RemoveSample(m_GradientSamples, index); }
CObject* CZivProject::GetSolidSample(int index) const { return SampleAt(m_SolidSamples, index); }
CObject* CZivProject::GetGradientSample(int index) const { return SampleAt(m_GradientSamples, index); }
void CZivProject::SetSolidSampleCount(int n) { ResizeSamples(m_SolidSamples, n); }
void CZivProject::SetGradientSampleCount(int n) { ResizeSamples(m_GradientSamples, n); }

// ---------------------------------------------------------------------------
// Preloader and page script

void CZivProject::SetPreloader(CObject* pPreloader)
{
    if (pPreloader != m_pPreloader.get())
        m_pPreloader.reset(pPreloader);
    m_bHasPreloader = m_pPreloader ? 1 : 0;
}

void CZivProject::SetJQueryScript(CObject* pScript)
{
    if (pScript != m_pJQueryScript.get())
        m_pJQueryScript.reset(pScript);
}

// ---------------------------------------------------------------------------
// Paths

namespace {

// The file name after the path's last separator; only a path with a drive,
// from Windows, is also split at "\".
CString NameOf(const CString& path)
{
    const size_t slash = path.str().find_last_of(SystemPath::HasDrive(path) ? "/\\" : "/");
    return slash == std::string::npos ? path : CString(path.str().substr(slash + 1));
}

} // namespace

int CZivProject::FindFileInMovedFolder(const CString& path, CString& found) const
{
    if (m_MovedFilesFolder.IsEmpty())
        return 0;
    const CString name = NameOf(path);
    if (name.IsEmpty())
        return 0;
    const CString candidate = m_MovedFilesFolder + "/" + name;
    if (!SafeFile::Exists(candidate))
        return 0;
    found = candidate;
    return 1;
}
