// The parts of the project that the project file reads and writes: the
// current movie's registries that its records fill, the colour samples, the
// preloader and page script, and the paths its records name; and the project
// file (CZivProjectFile): the records' look-ups in the movie being edited and
// the steps of its save before anything is written.
#include "model/ZivProject.h"

#include "file/ProjectFile.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"
#include "text/fonts/ShapeFont.h"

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

// ---------------------------------------------------------------------------
// The project file

CZivProjectFile::~CZivProjectFile()
{
    if (QxGetProject() == this)
        QxSetProject(nullptr);
    ReleaseProjectContents();
}

void CZivProjectFile::ReleaseProjectContents()
{
    DeleteAllScenes();
    // The library clips' objects refer to the project's fonts, bitmaps and
    // sounds, which go with the main movie: they are emptied first (the
    // clips themselves stay until the main movie's placements let go).
    for (int i = 0; i < m_LibMovieClips.GetSize(); ++i)
        if (CZivMovie* pClip = m_LibMovieClips[i])
            pClip->DeleteContents();
    if (m_pMainMovieHolder) {
        m_pMainMovieHolder->Release();
        if (!m_pMainMovieHolder->IsActive()) {
            delete m_pMainMovieHolder;
            m_pMainMovieHolder = nullptr;
        }
    }
    ClearExportResources();
    DeleteLabelFrames();
    m_MovieHolders.RemoveAll();
    // The catalogues read at start-up, each from its last entry to its first.
    for (auto it = m_EasingEquations.rbegin(); it != m_EasingEquations.rend(); ++it)
        it->reset();
    m_EasingEquations.clear();
    m_MediaPlayerStyles.DeleteAll();
    m_AS3ComponentSkins.DeleteAll();
    DeleteLibraries();
    DeleteSamples();
    SetPreloader(nullptr);
    SetJQueryScript(nullptr);
    // The holder that another user keeps is no longer the project's.
    m_pMainMovieHolder = nullptr;
}

void CZivProjectFile::DeleteLibraries()
{
    // A clip movie that goes is emptied first: its content refers to it.
    for (int i = m_LibMovieClips.GetSize() - 1; i >= 0; --i)
        CZivMovie::ReleaseClip(m_LibMovieClips[i]);
    m_LibMovieClips.RemoveAll();
    m_bComponentsLoaded = 0;
    QxReleaseLibraryEntries(m_LibSounds);
    QxReleaseLibraryEntries(m_LibBitmaps);
    for (int i = m_LibBinaries.GetSize() - 1; i >= 0; --i)
        QxReleaseLibBinary(m_LibBinaries[i]);
    m_LibBinaries.RemoveAll();
    QxReleaseLibraryEntries(m_LibFonts);
    m_LibMovieClips2.RemoveAll();
    m_LibSounds2.RemoveAll();
    m_LibBitmaps2.RemoveAll();
    m_LibBinaries2.RemoveAll();
    m_LibFonts2.RemoveAll();
}

int CZivProjectFile::GetShapeParentIndex(CShapeParent* pParent, BOOL bAllParent)
{
    if (!Movie())
        return -1;
    return bAllParent ? Movie()->FindShapeParent(pParent) : Movie()->FindSelParent(pParent);
}

CShapeParent* CZivProjectFile::GetShapeParent(int index)
{
    return Movie() ? Movie()->GetShapeParent(index) : nullptr;
}

BOOL CZivProjectFile::IsMovieShapeParent(CShapeParent* pParent)
{
    return Movie() && Movie()->FindShapeParent(pParent) >= 0;
}

int CZivProjectFile::GetBitmapIndex(CShapeBitmap* pBitmap, BOOL bAllParent)
{
    if (!Movie())
        return -1;
    return bAllParent ? Movie()->FindBitmapIndex(pBitmap) : Movie()->FindSelBitmapIndex(pBitmap);
}

CShapeBitmap* CZivProjectFile::GetBitmap(int index)
{
    return Movie() ? Movie()->GetShapeBitmap(index) : nullptr;
}

CZivProjectFile* QxProjectFileOf(CZivProject* pProject) { return dynamic_cast<CZivProjectFile*>(pProject); }

CZivProjectFile* QxProjectFileOfContext(ZivRecordContext& context) { return dynamic_cast<CZivProjectFile*>(&context); }

ZivRecordContext* QxRecordContextOf(CZivProjectFile* pFile) { return pFile; }

CZivProject* QxProjectOf(CZivProjectFile* pFile) { return pFile; }

const CZivProject* QxProjectOf(const CZivProjectFile* pFile) { return pFile; }

CZivMovie* QxRecordMovie(ZivRecordContext& ctx, CZivProjectFile* pFile)
{
    if (CZivProjectFile* p = QxProjectFileOfContext(ctx))
        pFile = p;
    return pFile ? pFile->GetCurrentMovie() : nullptr;
}

void CZivProjectFile::MergeDuplicatesInMovieTree(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
        movie.MergeDuplicateFonts();
        movie.MergeDuplicateSounds();
        movie.MergeDuplicateBitmaps();
    });
}

void CZivProjectFile::AdjustPaths(CZivMovie* pMovie, const CString& newFolder)
{
    if (!pMovie)
        return;
    CPtrArray converted;
    if (pMovie == GetMainMovie()) {
        for (int i = 0; i < GetLibBitmapCount(); ++i) {
            CShapeBitmap* pBitmap = GetLibBitmap(i);
            if (!pBitmap)
                continue;
            pBitmap->SetFileName(pMovie->AdjustedPath(pBitmap->GetFileName(), newFolder));
            converted.Add(pBitmap);
        }
    }
    WalkMovieTree(pMovie, [&](CZivMovie& movie) { movie.AdjustPaths(newFolder, converted); });
}

ZivSaveRequest ZivProjectFileSaveRequest(CZivProjectFile& project, const CString& target, BOOL bCompressed)
{
    ZivSaveRequest request;
    request.target = target;
    request.bCompressed = bCompressed;
    request.mergeAssets = [&project] { project.MergeDuplicatesInMovieTree(project.m_pMainMovie); };
    request.adjustPaths = [&project](const CString& folder) { project.AdjustPaths(project.m_pMainMovie, folder); };
    return request;
}
