// Opening a project: read into a fresh main movie and empty library and
// sample lists, so that a file that cannot be read leaves the project as it
// was; and the components project the library starts with.
#include "file/ProjectFile.h"

#include "common/Globals.h"
#include "file/DeferredHistoryPurge.h"
#include "common/RunReport.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "file/OpenFile.h"
#include "file/ProjectPaths.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ModelHost.h"
#include "text/fonts/GlyphHolder.h"
#include "model/MovieHolder.h"
#include "model/MovieTree.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/LineStreamBuf.h"
#include "platform/RunAsker.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

BOOL g_bZivComponentsNoticeShown = 0;

namespace {

// The pictures of the timeline's slide shows and the files of its media
// players' entries, looked for once a project is open: each one found or
// located by the author, or marked missing (and then not asked for again).
void LocateComponentMedia(CZivProjectFile* pDoc, CZivMovie& movie)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        if (auto* pShow = dynamic_cast<CShapeSlideShow*>(pParent)) {
            for (int n = 0; n < pShow->GetSlideCount(); ++n)
                if (CSlidePage* pSlide = pShow->GetSlidePage(n); !pSlide->m_bImageMissing)
                    pSlide->CheckImageFile(pDoc);
        } else if (auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pParent)) {
            for (int n = 0; n < pPlayer->GetItemCount(); ++n)
                if (CPlayerItem* pItem = pPlayer->GetItem(n); !pItem->m_bFileMissing)
                    pItem->LocateFile(pDoc);
        }
    }
}

// Whether the movie holds components or says that it includes them.
bool UsesComponents(const CZivProject& doc)
{
    if (doc.m_bIncludeVersion6Components || doc.m_bIncludeVersion8Components)
        return true;
    return WalkMovieTree(static_cast<const CZivMovie*>(doc.m_pMainMovie), [](const CZivMovie& movie) {
        for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
            const CShapeParent* p = movie.m_ShapeParents[i];
            if (p && (p->IsComponentDefinition() || p->IsVersion6Component() || p->IsVersion9Component()))
                return true;
        }
        return false;
    });
}

// What an open replaces, kept until the new project has been read.
struct DocumentState
{
    CZivProjectSettings settings;
    int movieWidth, movieHeight, frameRate, defaultTweens, swfVersion, fileVersion;
    int v6, v8;
    COLORREF background;
    CString traceImage, docClass, projectFolder;
    CZivMovie* pMainMovie;
    CZivMovieHolder* pMainHolder;
    CZivMovie* pCurrentMovie;
    CZivMovieHolder* pCurrentHolder;
    std::vector<CZivMovieHolder*> holders;
    std::vector<CScene*> scenes;
    int insertOffsets[8];

    // The project's movies, holders and scenes, which leave its lists.
    void TakeMovies(CZivProject& project)
    {
        pMainMovie = project.m_pMainMovie;
        pMainHolder = project.m_pMainMovieHolder;
        pCurrentMovie = project.ZvDocCurrentMovie;
        pCurrentHolder = project.m_pCurrentMovieHolder;
        for (int i = 0; i < project.m_MovieHolders.GetSize(); ++i)
            holders.push_back(project.m_MovieHolders[i]);
        for (int i = 0; i < project.m_Scenes.GetSize(); ++i)
            scenes.push_back(project.m_Scenes[i]);
        project.m_Scenes.RemoveAll();
        project.m_MovieHolders.RemoveAll();
    }
};

// The entries of a document list, taken out of it in their order.
template <typename Entry, typename List>
std::vector<Entry*> TakeEntries(List& list)
{
    std::vector<Entry*> taken;
    for (int i = 0; i < list.GetSize(); ++i)
        taken.push_back(list[i]);
    list.RemoveAll();
    return taken;
}

template <typename Entry, typename List>
void PutEntries(List& list, const std::vector<Entry*>& entries)
{
    for (Entry* p : entries)
        list.Add(p);
}

// The library gives up its use of each asset, last first; an asset that no
// one uses any more is deleted.
template <typename Asset>
void GiveUpAssets(const std::vector<Asset*>& assets)
{
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) {
        Asset* pAsset = *it;
        if (!pAsset)
            continue;
        pAsset->Release();
        if (pAsset->GetUseCount() < 1)
            delete pAsset;
    }
}

// The same for clip timelines: one that goes is emptied first, as its
// content refers to it.
void GiveUpClips(const std::vector<CZivMovie*>& clips)
{
    for (auto it = clips.rbegin(); it != clips.rend(); ++it)
        CZivMovie::ReleaseClip(*it);
}

// The library owns its binary data outright.
void DeleteObjects(const std::vector<CObject*>& objects)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

// The symbol library and the colour samples of the document, set aside while
// a project is read into empty lists. A failed read gives up what it put in
// the lists and puts the former entries back in their order; a successful
// one gives the former entries up. The component clips are not the
// project's: they stay listed throughout.
class ParkedLibrary
{
public:
    explicit ParkedLibrary(CZivProject& doc) : m_Doc(doc)
    {
        m_AllClips = TakeEntries<CZivMovie>(doc.m_LibMovieClips);
        for (CZivMovie* pMovie : m_AllClips) {
            if (pMovie && pMovie->m_bComponentMovie)
                doc.m_LibMovieClips.Add(pMovie);
            else
                m_Clips.push_back(pMovie);
        }
        m_Sounds = TakeEntries<CSwfSound>(doc.m_LibSounds);
        m_Bitmaps = TakeEntries<CShapeBitmap>(doc.m_LibBitmaps);
        m_Binaries = TakeEntries<CObject>(doc.m_LibBinaries);
        m_Fonts = TakeEntries<CShapeFont>(doc.m_LibFonts);
        m_Solid = TakeEntries<CObject>(doc.m_SolidSamples);
        m_Gradient = TakeEntries<CObject>(doc.m_GradientSamples);
    }
    ParkedLibrary(const ParkedLibrary&) = delete;
    ParkedLibrary& operator=(const ParkedLibrary&) = delete;

    // The former project's own clips go now (it was written aside, and is
    // read back from there when the read fails): the lists that come back
    // hold the component clips and the samples only.
    void LetGoOfClips()
    {
        std::vector<CZivMovie*> kept;
        for (CZivMovie* pMovie : m_AllClips) {
            if (std::find(m_Clips.begin(), m_Clips.end(), pMovie) == m_Clips.end())
                kept.push_back(pMovie);
        }
        GiveUpClips(m_Clips);
        m_Clips.clear();
        m_AllClips = kept;
    }

    // The read failed: what it listed goes, the former lists come back.
    void PutBack()
    {
        std::vector<CZivMovie*> readClips;
        for (CZivMovie* pMovie : TakeEntries<CZivMovie>(m_Doc.m_LibMovieClips)) {
            if (std::find(m_AllClips.begin(), m_AllClips.end(), pMovie) == m_AllClips.end())
                readClips.push_back(pMovie);
        }
        GiveUpClips(readClips);
        GiveUpAssets(TakeEntries<CSwfSound>(m_Doc.m_LibSounds));
        GiveUpAssets(TakeEntries<CShapeBitmap>(m_Doc.m_LibBitmaps));
        DeleteObjects(TakeEntries<CObject>(m_Doc.m_LibBinaries));
        GiveUpAssets(TakeEntries<CShapeFont>(m_Doc.m_LibFonts));
        m_Doc.DeleteSamples();
        PutEntries(m_Doc.m_LibMovieClips, m_AllClips);
        PutEntries(m_Doc.m_LibSounds, m_Sounds);
        PutEntries(m_Doc.m_LibBitmaps, m_Bitmaps);
        PutEntries(m_Doc.m_LibBinaries, m_Binaries);
        PutEntries(m_Doc.m_LibFonts, m_Fonts);
        PutEntries(m_Doc.m_SolidSamples, m_Solid);
        PutEntries(m_Doc.m_GradientSamples, m_Gradient);
    }

    // The read succeeded: the former library goes. A sample list that the
    // project sized replaces the former samples; one it did not size keeps
    // them, and the samples read join them as if added after them.
    void GiveUp(const CZivFile& file)
    {
        GiveUpClips(m_Clips);
        GiveUpAssets(m_Sounds);
        GiveUpAssets(m_Bitmaps);
        DeleteObjects(m_Binaries);
        GiveUpAssets(m_Fonts);
        KeepOrReplace(m_Doc.m_SolidSamples, m_Solid, file.m_bSolidSamplesSized,
                      [this](CObject* p) { m_Doc.AddSolidSample(p, -1); });
        KeepOrReplace(m_Doc.m_GradientSamples, m_Gradient, file.m_bGradientSamplesSized,
                      [this](CObject* p) { m_Doc.AddGradientSample(p, -1); });
    }

private:
    template <typename Add>
    static void KeepOrReplace(CTypedPtrArray<CObArray, CObject*>& list, const std::vector<CObject*>& former,
                              BOOL bSized, Add add)
    {
        if (bSized) {
            DeleteObjects(former);
            return;
        }
        const std::vector<CObject*> read = TakeEntries<CObject>(list);
        PutEntries(list, former);
        for (CObject* p : read)
            add(p);
    }

    CZivProject& m_Doc;
    std::vector<CZivMovie*> m_AllClips;   // the former list, components included
    std::vector<CZivMovie*> m_Clips;      // the project's own clips of it
    std::vector<CSwfSound*> m_Sounds;
    std::vector<CShapeBitmap*> m_Bitmaps;
    std::vector<CObject*> m_Binaries;
    std::vector<CShapeFont*> m_Fonts;
    std::vector<CObject*> m_Solid;
    std::vector<CObject*> m_Gradient;
};

void DropMainHolder(CZivMovieHolder* pHolder)
{
    if (!pHolder)
        return;
    pHolder->Release();
    if (!pHolder->IsActive())
        delete pHolder;
}

// Whether the project is all in its own file, so that an open may write it
// aside, let its objects go while the new file is read, and read it back
// the same when the read fails: nothing in it or about it that the file
// does not hold. Not so when there is anything to undo or redo (the key
// frames' versions, the glyph holders' states, the window's own steps),
// a clipboard or frames set aside in a movie, a clip being edited, a
// preloader or page script (the document keeps those very objects), or a
// sound, bitmap, font or binary (their files are read again, and may have
// changed or gone since); such a project stays whole until the read ends.
bool ReadsBackWhole(CZivProject& project)
{
    if (!project.m_pMainMovie || !project.m_pMainMovieHolder || project.GetCurrentMovie() != project.m_pMainMovie)
        return false;
    if (project.GetLibSoundCount() > 0 || project.GetLibBitmapCount() > 0 || project.GetLibBinaryCount() > 0
        || project.GetLibFontCount() > 0 || project.GetPreloader() || project.GetJQueryScript()
        || QxModelHost().HoldsEditsOf(&project))
        return false;
    const auto outside = [](const CZivMovie& movie) {
        if (movie.m_Sounds.GetSize() > 0 || movie.m_ShapeBitmaps.GetSize() > 0 || movie.m_ShapeFonts.GetSize() > 0
            || movie.m_AltKeyFrames.GetSize() > 0 || movie.m_ParkedKeyFrames.GetSize() > 0
            || movie.GetScratchFrameACount() > 0 || movie.GetScratchFrameBCount() > 0
            || movie.GetFrameBufferCount() > 0 || movie.GetWorkShapeCount() > 0)
            return true;
        for (int i = 0; i < movie.m_KeyFrames.GetSize(); ++i) {
            if (const CKeyFrame* pFrame = movie.m_KeyFrames[i]; pFrame && pFrame->GetModCount() > 1)
                return true;
        }
        for (int i = 0; i < movie.m_GlyphHolders.GetSize(); ++i) {
            if (const CGlyphHolder* pHolder = movie.m_GlyphHolders[i]; pHolder && pHolder->GetStateCount() > 1)
                return true;
        }
        return false;
    };
    if (WalkMovieTree(static_cast<const CZivMovie*>(project.m_pMainMovie), outside))
        return false;
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && !pClip->m_bComponentMovie && WalkMovieTree(pClip, outside))
            return false;
    }
    return true;
}

// The former project of an open, written aside in the project format into
// a scratch file of the user's cache folder (plain: its writing is a part
// of every such open, and the file stays in the system's cache), which is
// removed when the open ends.
// Writes a scratch file in the cache folder through write(out) under a
// report that tells no one; its path, or empty (and no file) when it could
// not be written whole or the writing told anything.
template <class Write>
CString WriteScratchFile(const char* lpszName, CZivProjectFile* pDoc, Write&& write)
{
    const CString path = UserFolders::CacheScratchPath(lpszName, "ziv");
    if (path.IsEmpty())
        return path;
    ZivRecordContext& context = *QxRecordContextOf(pDoc);
    const BOOL bProblemBefore = context.m_bSaveProblem;
    context.m_bSaveProblem = 0;
    CRunReport quiet(&QxSilentAsker());
    bool bWritten = false;
    {
        CRunScope scope(quiet);
        SafeFile::CAtomicFile file;
        if (file.Open(path)) {
            ZivOutStream out(file.Stream(), context);
            bWritten = write(out) && out.Good() && !context.m_bSaveProblem && quiet.GetEntries().empty()
                       && file.Commit(false);
            if (!bWritten)
                file.Abandon();
        }
    }
    context.m_bSaveProblem = bProblemBefore;
    if (bWritten)
        return path;
    SafeFile::Remove(path);
    return CString();
}

class CFormerProjectFile
{
public:
    CFormerProjectFile() = default;
    ~CFormerProjectFile()
    {
        if (!m_strPath.IsEmpty())
            SafeFile::Remove(m_strPath);
    }
    CFormerProjectFile(const CFormerProjectFile&) = delete;
    CFormerProjectFile& operator=(const CFormerProjectFile&) = delete;

    const CString& Path() const { return m_strPath; }
    // The file stays where it is when this goes: its path.
    CString Keep()
    {
        CString path = m_strPath;
        m_strPath.Empty();
        return path;
    }

    // Writes the project as a save writes it, leaving it as it was (the
    // edit history's end is deferred and never committed); false, and no
    // file, when the file cannot be written or the writing told anything.
    bool Write(CZivProject& project, CZivProjectFile* pDoc)
    {
        const CString path = WriteScratchFile("former-project", pDoc, [&](ZivOutStream& out) {
            CCurrentMovieSaver saver(&project);
            saver.SetMovie(project.m_pMainMovieHolder);
            const CDeferredHistoryPurge history;
            ZivWriteHeader(out, pDoc, TRUE);
            ZivWriteDocumentObjects(out, pDoc);
            ZivWriteSettings(out, pDoc, TRUE);
            ZivWriteSamples(out, pDoc);
            bool bWritten = true;
            for (int i = 0; i < project.GetSceneCount() && bWritten; ++i) {
                CScene* pScene = project.GetScene(i);
                bWritten = !pScene || pScene->Save(out, pDoc);
            }
            const int saveCounter = project.m_nMovieSaveCounter;
            project.m_nMovieSaveCounter = 0;
            ZivClearMovieSaveNumbers(pDoc);
            bWritten = bWritten && ZivWriteLibrary(out, pDoc)
                       && project.m_pMainMovie->SaveContent(out, project.m_pMainMovieHolder);
            project.m_nMovieSaveCounter = saveCounter;
            out.Line("$end$");
            saver.Restore();
            return bWritten;
        });
        if (path.IsEmpty())
            return false;
        m_strPath = path;
        return true;
    }

private:
    CString m_strPath;
};

// Whether the key frame of a former project may let the shapes of all its
// versions go while a file is read, and have them read back from their
// records into the same versions: its record only reads the model (plain
// outlines of the movie's definitions) and so do the shapes of the versions
// it can undo or redo to; every version is a plain one that owns its shapes
// (none shared with another), and they are all there, none of them in the
// middle of an edit. The versions themselves, with what they note of the
// definitions, stay.
bool ShapesReadBack(const CKeyFrame* pFrame)
{
    if (!ZivKeyFrameRecordOnlyReads(pFrame) || !pFrame->m_bOwnsContent || !pFrame->GetCurrentMod())
        return false;
    const int versions = pFrame->GetModCount();
    std::vector<const ShapeByFrame*> seen;
    int shapes = 0;
    bool bCurrentListed = false;
    for (int m = 0; m < versions; ++m) {
        const CModifiedFrame* pMod = pFrame->GetMod(m);
        if (!pMod || typeid(*pMod) != typeid(CModifiedFrame) || !pMod->m_bOwnsShapes)
            return false;
        const bool bCurrent = pMod == pFrame->GetCurrentMod();
        bCurrentListed = bCurrentListed || bCurrent;
        for (int i = 0; i < pMod->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pMod->GetShape(i);
            if (!pShape || pShape->RemembersEdit() || (!bCurrent && !ZivShapeRecordOnlyReads(pShape)))
                return false;
            if (versions > 1)
                seen.push_back(pShape);
        }
        shapes += pMod->GetShapeCount();
    }
    if (versions > 1) {
        std::sort(seen.begin(), seen.end());
        if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
            return false;
    }
    return bCurrentListed && shapes > 0;
}

// Every shape of the list (group members too) forgets its tween partner;
// the partners are looked for again when next wanted.
void ClearTweenLinks(const CTypedPtrArray<CObArray, ShapeByFrame*>& shapes)
{
    for (int i = 0; i < shapes.GetSize(); ++i) {
        ShapeByFrame* pShape = shapes[i];
        if (!pShape)
            continue;
        pShape->ClearTweenLink();
        if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pShape))
            ClearTweenLinks(pGroup->m_Members);
    }
}

void ClearTweenLinks(const CTypedPtrArray<CObArray, CKeyFrame*>& frames)
{
    for (int i = 0; i < frames.GetSize(); ++i) {
        if (const CKeyFrame* pFrame = frames[i]) {
            for (int m = 0; m < pFrame->GetModCount(); ++m) {
                if (const CModifiedFrame* pMod = pFrame->GetMod(m))
                    ClearTweenLinks(pMod->m_Shapes);
            }
        }
    }
}

// The shapes of the former project's key frames that their records hold
// whole (ShapesReadBack), those of every version of a key frame's edit
// history with them, written aside into a scratch file of the user's cache
// folder and let go while the new file is read, and read back into the
// same versions of the same key frames when the read fails. Everything
// else of the project stays as it is: its definitions, the versions
// themselves (their labels, edit numbers and what they note of the
// definitions), its other key frames, its media, its clipboard, the
// window's undo steps. The file is removed when the open ends.
class CFormerFrameShapes
{
public:
    CFormerFrameShapes() = default;
    ~CFormerFrameShapes()
    {
        if (!m_strPath.IsEmpty())
            SafeFile::Remove(m_strPath);
    }
    CFormerFrameShapes(const CFormerFrameShapes&) = delete;
    CFormerFrameShapes& operator=(const CFormerFrameShapes&) = delete;

    // The file stays where it is when this goes: its path.
    CString Keep()
    {
        CString path = m_strPath;
        m_strPath.Empty();
        return path;
    }

    // Writes the shapes of the main movie's key frames that may go, key
    // frame after key frame and version after version (each version's ended
    // by an end tag); false, and no file, when none may go, the file cannot
    // be written or the writing told anything.
    bool Write(CZivProject& project, CZivProjectFile* pDoc)
    {
        CZivMovie* pMovie = project.m_pMainMovie;
        // Tweens made for the canvas keep their key frames' shapes.
        if (!pMovie || !project.m_pMainMovieHolder || project.GetCurrentMovie() != pMovie
            || pMovie->GetScratchFrameACount() > 0 || pMovie->GetScratchFrameBCount() > 0)
            return false;
        std::vector<CKeyFrame*> frames;
        for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(i); ShapesReadBack(pFrame))
                frames.push_back(pFrame);
        }
        if (frames.empty() || !WriteFrames(frames, pDoc))
            return false;
        m_pMovie = pMovie;
        m_Frames = std::move(frames);
        return true;
    }

    // The shapes written go.
    void LetGo()
    {
        CZivMovie* pMovie = m_pMovie;
        // No shape that stays keeps a link to one that goes.
        ClearTweenLinks(pMovie->m_KeyFrames);
        ClearTweenLinks(pMovie->m_AltKeyFrames);
        ClearTweenLinks(pMovie->m_ParkedKeyFrames);
        ClearTweenLinks(pMovie->m_FrameBuffer);
        ClearTweenLinks(pMovie->m_CopiedShapes);
        for (CKeyFrame* pFrame : m_Frames) {
            for (int m = 0; m < pFrame->GetModCount(); ++m)
                DeleteShapes(pFrame, pFrame->GetMod(m));
        }
    }

    // Reads the shapes back into their key frames' versions, in their order,
    // in the project's main movie as it stands again, each key frame's
    // current version current again; false when the file could not be read
    // whole (a version keeps none of the shapes of a record read in part).
    bool ReadBack(CZivProject& project, CZivProjectFile* pDoc)
    {
        ZivRecordContext& context = *QxRecordContextOf(pDoc);
        CRunReport quiet(&QxSilentAsker(), false);
        CRunScope scope(quiet);
        SafeFile::CInputFile input;
        if (!input.Open(m_strPath))
            return false;
        CCurrentMovieSaver saver(&project);
        saver.SetMovie(project.m_pMainMovieHolder);
        int offsets[8];
        for (int i = 0; i < 8; ++i) {
            offsets[i] = project.m_InsertOffsets[i];
            project.m_InsertOffsets[i] = 0;
        }
        const int version = context.m_FileVersion;
        context.m_FileVersion = project.m_nProjectFileVersion;
        bool ok = true;
        CKeyFrame* pReading = nullptr;
        CModifiedFrame* pReadingMod = nullptr;
        CModifiedFrame* pCurrent = nullptr;
        project.m_bReading = 1;
        try {
            ZivInStream in(input.Stream(), context, input.Size());
            CZivFile reader(pDoc, m_strPath);
            for (CKeyFrame* pFrame : m_Frames) {
                pReading = pFrame;
                pCurrent = pFrame->m_pCurrentMod;
                // The records add their shapes to the version made current
                // for them.
                for (int m = 0; m < pFrame->GetModCount() && ok; ++m) {
                    pReadingMod = pFrame->GetMod(m);
                    pFrame->m_pCurrentMod = pReadingMod;
                    ok = reader.ReadFrameShapes(in, pFrame, input.Size()) != 0;
                }
                pFrame->m_pCurrentMod = pCurrent;
                if (!ok)
                    break;
            }
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        project.m_bReading = 0;
        // A version read in part holds none of its shapes rather than a
        // shape without all its points.
        if (!ok && pReading) {
            pReading->m_pCurrentMod = pCurrent;
            DeleteShapes(pReading, pReadingMod);
        }
        context.m_FileVersion = version;
        for (int i = 0; i < 8; ++i)
            project.m_InsertOffsets[i] = offsets[i];
        saver.Restore();
        return ok && quiet.GetEntries().empty();
    }

private:
    // Writes the shapes of every version of the key frames into a new file.
    // The file's block is written out whenever it has little room left, so
    // that it never fills: a full block would take a second one of the same
    // size for the file's own thread to write behind the formatting, a
    // megabyte that stays free in the heap, cut up, while the file is read,
    // much beside a project of a few megabytes. Past a few such writes the
    // blocks fill and that thread writes them: beside a larger project the
    // megabyte is little, and the writing behind the formatting saves the
    // time of the writes.
    bool WriteFrames(const std::vector<CKeyFrame*>& frames, CZivProjectFile* pDoc)
    {
        constexpr std::ptrdiff_t kRoomLeft = 64 * 1024;
        constexpr int kWrittenOut = 8;
        const CString path = WriteScratchFile("former-shapes", pDoc, [&](ZivOutStream& out) {
            auto* pLines = dynamic_cast<CLineStreamBuf*>(out.Stream().rdbuf());
            int writtenOut = 0;
            for (const CKeyFrame* pFrame : frames) {
                for (int m = 0; m < pFrame->GetModCount(); ++m) {
                    const CModifiedFrame* pMod = pFrame->GetMod(m);
                    for (int i = 0; i < pMod->GetShapeCount(); ++i) {
                        if (!pMod->GetShape(i)->Write(out, pDoc, TRUE))
                            return false;
                        if (pLines && writtenOut < kWrittenOut && !pLines->Room(kRoomLeft)) {
                            if (!out.Stream().flush())
                                return false;
                            ++writtenOut;
                        }
                    }
                    out.Line("$end$");
                }
            }
            return true;
        });
        if (path.IsEmpty())
            return false;
        m_strPath = path;
        return true;
    }

    // The version's shapes go (those of the key frame's current one through
    // the key frame, which marks itself changed).
    static void DeleteShapes(CKeyFrame* pFrame, CModifiedFrame* pMod)
    {
        if (!pMod)
            return;
        std::vector<ShapeByFrame*> shapes;
        for (int i = 0; i < pMod->GetShapeCount(); ++i)
            shapes.push_back(pMod->GetShape(i));
        if (pMod == pFrame->GetCurrentMod())
            pFrame->ClearShapes();
        else
            pMod->m_Shapes.RemoveAll();
        for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
            delete *it;
    }

    CString m_strPath;
    CZivMovie* m_pMovie = nullptr;
    std::vector<CKeyFrame*> m_Frames;   // of the main movie, in their order, every version written
};

// The read of a project file into a fresh main movie of the project, with
// the component clips when they are not loaded yet (bComponents). ok: 1
// when the file was read; the main holder made, and the file, stay for the
// steps after, read or not.
struct ProjectRead
{
    CZivMovieHolder* pHolder = nullptr;
    std::optional<COpenFile> file;
    int ok = 0;
    bool bOutOfMemory = false;
    bool bComponentsMissing = false;

    void Run(CZivProject& project, CZivProjectFile* pDoc, const CString& path, bool bComponents)
    {
        // A failed allocation anywhere in the read (a count in the file that
        // asks for more than there is, a project larger than the memory)
        // ends it as a failed read does.
        try {
            auto pNewMovie = std::make_unique<CZivMovie>();
            CZivMovie* pMovie = pNewMovie.get();
            pMovie->m_bMainMovie = 1;
            pMovie->SetDocument(&project);
            pMovie->m_nMovieNumber = ++project.m_nNextMovieId;
            pHolder = new CZivMovieHolder(pNewMovie.release());
            pHolder->m_bRoot = 1;
            pHolder->AddRef();
            project.m_pMainMovie = pMovie;
            project.m_pMainMovieHolder = pHolder;
            CCurrentMovieSaver(&project).SetMovie(pHolder);

            for (int& base : project.m_InsertOffsets)
                base = 0;
            project.m_bReading = 1;
            project.m_nSwfVersion = -2;
            if (bComponents && !project.m_bComponentsLoaded) {
                if (ZivOpenInstalledComponentsProject(project))
                    project.m_bComponentsLoaded = 1;
                else
                    bComponentsMissing = true;
            }

            file.emplace(pDoc, path);
            ok = file->Open();
        } catch (const std::bad_alloc&) {
            bOutOfMemory = true;
            ok = 0;
        }
        project.m_bReading = 0;
    }

    // What a failed read had made goes.
    void Discard(CZivProject& project)
    {
        for (int i = 0; i < project.m_Scenes.GetSize(); ++i)
            delete project.m_Scenes[i];
        project.m_Scenes.RemoveAll();
        project.m_MovieHolders.RemoveAll();
        DropMainHolder(pHolder);
        pHolder = nullptr;
        project.m_pMainMovie = nullptr;
        project.m_pMainMovieHolder = nullptr;
    }
};

} // namespace

int ZivReadComponentsProject(CZivProject& doc, const CString& path)
{
    CZivProjectFile* pDoc = QxProjectFileOf(&doc);
    if (!pDoc)
        return 0;
    ZivRecordContext& context = *QxRecordContextOf(pDoc);
    // The file is read by the project reader into a timeline of its own, so
    // that nothing of the components project's main timeline reaches the
    // movie being edited; its library clips are appended to the library.
    // The reader puts back what it changed of the document when it fails.
    const int before = doc.m_LibMovieClips.GetSize();
    const int version = context.m_FileVersion;
    int offsets[8];
    for (int i = 0; i < 8; ++i)
        offsets[i] = doc.m_InsertOffsets[i];

    auto* pScratch = new CZivMovie;
    pScratch->SetDocument(&doc);
    auto* pHolder = new CZivMovieHolder(pScratch);
    pHolder->AddRef();
    int ok = 0;
    {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(pHolder);
        ok = pScratch->ClearForInsert(path, TRUE, FALSE, TRUE, FALSE, FALSE);
        saver.Restore();
    }
    DropMainHolder(pHolder);
    context.m_FileVersion = version;
    for (int i = 0; i < 8; ++i)
        doc.m_InsertOffsets[i] = offsets[i];
    if (!ok)
        return 0;

    // Every clip of the file is a component clip; the known ones also learn
    // which component they are from their linkage name.
    static const struct { const char* name; int kind; } kKinds[] = {
        {"ZC8_Button", 16001},   {"ZC8_ComboBox", 16002}, {"ZC8_ContentPane", 16003},
        {"ZC8_Object", 16004},   {"ZC8_Slider", 16005},   {"ZC8_Switch", 16006},
        {"ZC8_SlideShow", 16007}, {"ZC8_MediaPlayer", 16009},
    };
    for (int i = before; i < doc.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = doc.m_LibMovieClips[i];
        if (!pClip)
            continue;
        pClip->m_bComponentMovie = 1;
        for (const auto& k : kKinds) {
            if (pClip->m_LinkageName == k.name) {
                pClip->m_nComponentKind = k.kind;
                break;
            }
        }
    }
    return 1;
}


int ZivOpenInstalledComponentsProject(CZivProject& project)
{
    // The program's own file, named as installed (the program does not move
    // while it runs): one status call tells whether there is a file to read,
    // and no folder is searched for a name that differs in case when it is
    // missing.
    static const CString path = SystemPath::ProgramFolder() + "/components/zc8.ziv";
    if (!SystemPath::TargetIsFile(path))
        return 0;
    return ZivReadComponentsProject(project, path);
}

int ZivKeepCopiedForNextProject(CZivProject& project)
{
    // The file's path is worked out only when something was copied.
    CZivMovie* pEdited = project.GetCurrentMovie();
    if (!pEdited || (pEdited->GetFrameBufferCount() == 0 && pEdited->GetWorkShapeCount() == 0))
        return 0;
    return pEdited->WriteClipboardToFile(CZivProject::GetTempBufferPath(), 1);
}

void ZivDeleteUnreferencedInTree(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.DeleteUnreferencedObjects(); });
}

void ZivNumberParentsInTree(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
        if (!movie.CheckLevelsAscend())
            movie.NumberParentsByFirstUse();
    });
}

void ZivRepairVersion79(CZivMovie* pMovie)
{
    const QxMainWindowState& window = QxMainWindow();
    if (window.fZoom <= 0.0f)
        return;
    MovieTreeOptions options;
    options.bSymbolGlyphs = false;
    // The stored centres are in window units: each movie turns them into
    // canvas units with the window's origin and zoom.
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.ConvertRotationCentres(nullptr); }, options);
}

int ZivOpenProject(CZivProject& project, const CString& path, BOOL bStartup, IZivOpenSteps& steps)
{
    CZivProjectFile* pDoc = QxProjectFileOf(&project);
    if (!pDoc)
        return 0;
    ZivRecordContext& context = *QxRecordContextOf(pDoc);
    // The project's folder becomes the working folder below: the path is
    // taken whole before that.
    const CString target = path.IsEmpty() ? CString() : SystemPath::FullPathName(path);
    // The files the project names that are missing as named are looked for
    // under another case through folders read once.
    const SystemPath::CaseLookupScope caseLookup;
    project.m_MovedFilesFolder.Empty();
    project.m_LookInMovedFolder = 1;
    project.m_ScriptName = ZivProjectPaths::TitleOf(target) + "_ziv";
    project.m_ScriptName.Replace(" ", "");
    if (!ZivHasExtension(target, "ziv")) {
        QxRunReport().Tell(QxLoadText(2028), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    if (QxMainWindow().bPlaying)
        return 0;
    // What shows the project that goes lets go of its objects, and shows
    // the project that stands when the open ends, read or not.
    steps.BeginReplacing();
    // Files the project names relative to its folder are found from there.
    if (!SystemPath::SetCurrentDirectory(ZivProjectPaths::WithoutSlash(ZivProjectPaths::FolderOf(target))))
        QxRunReport().Tell("couldn't set current working directory", MB_OK, ReportSeverity::kWarning, target);

    // What the author cut or copied survives the open: the object clipboard
    // (or the copied frames) of the movie being edited goes through the
    // temporary project file and comes back into the project read.
    int nCopiedKind = 0;
    int nExportVersionBefore = 0;
    if (!bStartup) {
        QxModelHost().AddUserAction(&project, "Open Document");
        nCopiedKind = ZivKeepCopiedForNextProject(project);
        nExportVersionBefore = project.m_nSwfVersion;
    }

    // A project that its own file holds whole is written aside and let go
    // while the file is read, and read back from there when the read
    // fails: the open then holds one project at a time. Any other is kept
    // aside whole until the file has been read.
    const int nShownKeyFrame = QxMainWindow().nCurrentKeyFrame;
    std::optional<CFormerProjectFile> former;
    if (!bStartup && ReadsBackWhole(project)) {
        former.emplace();
        if (!former->Write(project, pDoc))
            former.reset();
    }
    // Any other lets go of the shapes of the key frames that their records
    // hold whole, written aside; the rest of it stays until the file has
    // been read.
    std::optional<CFormerFrameShapes> formerShapes;
    if (!bStartup && !former) {
        formerShapes.emplace();
        if (formerShapes->Write(project, pDoc)) {
            steps.FormerShapesLetGo();
            formerShapes->LetGo();
        } else {
            formerShapes.reset();
        }
    }

    // Everything the open replaces is kept aside until the file has been read.
    DocumentState old{static_cast<const CZivProjectSettings&>(project),
                      project.m_nMovieWidth, project.m_nMovieHeight, project.m_nFrameRate, project.m_nDefaultTweens,
                      project.m_nSwfVersion, context.m_FileVersion,
                      project.m_bIncludeVersion6Components, project.m_bIncludeVersion8Components,
                      project.m_crBackground, project.m_strBackgroundImageFile, project.m_strAS3DocClass,
                      project.m_strProjectFolder, project.m_pMainMovie, project.m_pMainMovieHolder,
                      project.ZvDocCurrentMovie, project.m_pCurrentMovieHolder, {}, {}, {}};
    for (int i = 0; i < 8; ++i)
        old.insertOffsets[i] = project.m_InsertOffsets[i];
    old.TakeMovies(project);
    ParkedLibrary library(project);
    if (former) {
        // The former project's objects go now; its settings and samples,
        // which are few, stay aside.
        project.m_pMainMovie = nullptr;
        project.m_pMainMovieHolder = nullptr;
        project.ZvDocCurrentMovie = nullptr;
        project.m_pCurrentMovieHolder = nullptr;
        for (CScene* p : old.scenes)
            delete p;
        old.scenes.clear();
        old.holders.clear();
        if (old.pMainMovie && old.pMainHolder)
            DropMainHolder(old.pMainHolder);
        else
            delete old.pMainMovie;
        library.LetGoOfClips();
        steps.FormerProjectLetGo();
        old.pMainMovie = nullptr;
        old.pMainHolder = nullptr;
        old.pCurrentMovie = nullptr;
        old.pCurrentHolder = nullptr;
    }

    project.m_bLoading = 1;
    steps.ReadingStarted();
    project.m_bOldBonesFlag = 0;
    project.m_strAS3DocClass.Empty();
    project.m_nCachedFrameA = project.m_nCachedFrameB = -1;
    project.m_NumberedMovies.clear();

    // A failed allocation anywhere in the read ends the open as a failed
    // read does: the former project comes back. Missing components do not
    // stop a project from opening; the user hears of them once while the
    // program runs, when a project that uses them has been read.
    const int componentsBefore = project.m_bComponentsLoaded;
    ProjectRead read;
    read.Run(project, pDoc, target, true);
    const int ok = read.ok;
    const bool bOutOfMemory = read.bOutOfMemory;
    const bool bComponentsMissing = read.bComponentsMissing;
    std::optional<COpenFile>& file = read.file;
    project.m_bLoading = 0;
    steps.ReadingEnded();

    if (!ok) {
        // Where the records were being read, the line and the class say
        // where the read stopped; a file that could not be opened, expanded
        // or recognised has had its message already. Over a project written
        // aside, the message comes once that project has been read back, so
        // that the window shows it while the message is up.
        CString failure;
        if (bOutOfMemory) {
            failure = "Out of memory while reading the file\r\n" + target;
        } else if (file && file->FailedWhileParsing()) {
            failure.Format("A problem was encountered in parsing the .ziv file, near line %d, while loading class %s\r\n%s",
                           context.m_FileLineNumber, static_cast<LPCTSTR>(context.m_LoadingClass),
                           static_cast<LPCTSTR>(target));
        }
        if (!former && !formerShapes && !failure.IsEmpty())
            QxRunReport().Tell(failure, MB_OK, ReportSeverity::kError, target);
        // The half-read project goes; the document is as it was.
        file.reset();
        read.Discard(project);
        library.PutBack();
        // Component clips read for this open went with the rest.
        project.m_bComponentsLoaded = componentsBefore;
        CString keptAside;
        if (former) {
            // The former project is read back from its file, as an open
            // reads a project, telling nothing (it is the program's own
            // file, with no files of its own to look for).
            CRunReport quiet(&QxSilentAsker(), false);
            CRunScope scope(quiet);
            ParkedLibrary samples(project);
            project.m_bLoading = 1;
            project.m_NumberedMovies.clear();
            ProjectRead back;
            back.Run(project, pDoc, former->Path(), false);
            project.m_bLoading = 0;
            if (back.ok) {
                samples.GiveUp(*back.file);
                if (project.GetSceneCount() == 0) {
                    auto* pScene = new CScene(QxLoadText(3187) + " 1");
                    pScene->SetFrameCount(std::max(1, project.m_pMainMovie->GetKeyFrameCount()));
                    project.AddScene(pScene);
                }
                if (project.m_pMainMovie->GetKeyFrameCount() == 0)
                    project.GetCurrentMovie()->AppendNewKeyFrame();
            } else {
                // It could not be read back (the memory ran out again): the
                // document is left with an empty project rather than a half-read one,
                // and the file written aside stays, for the author to open.
                keptAside = former->Keep();
                back.file.reset();
                back.Discard(project);
                samples.PutBack();
                ProjectRead empty;
                empty.Run(project, pDoc, CString(), false);
                empty.file.reset();
                if (project.GetCurrentMovie()) {
                    auto* pScene = new CScene(QxLoadText(3187) + " 1");
                    pScene->SetFrameCount(1);
                    project.AddScene(pScene);
                    project.GetCurrentMovie()->AppendNewKeyFrame();
                }
            }
            old.TakeMovies(project);
        }
        static_cast<CZivProjectSettings&>(project) = old.settings;
        project.m_nMovieWidth = old.movieWidth;
        project.m_nMovieHeight = old.movieHeight;
        project.m_nFrameRate = old.frameRate;
        project.m_nDefaultTweens = old.defaultTweens;
        project.m_nSwfVersion = old.swfVersion;
        context.m_FileVersion = old.fileVersion;
        project.m_bIncludeVersion6Components = old.v6;
        project.m_bIncludeVersion8Components = old.v8;
        project.m_crBackground = old.background;
        project.m_strBackgroundImageFile = old.traceImage;
        project.m_strAS3DocClass = old.docClass;
        project.m_strProjectFolder = old.projectFolder;
        project.m_pMainMovie = old.pMainMovie;
        project.m_pMainMovieHolder = old.pMainHolder;
        project.ZvDocCurrentMovie = old.pCurrentMovie;
        project.m_pCurrentMovieHolder = old.pCurrentHolder;
        for (CZivMovieHolder* p : old.holders)
            project.m_MovieHolders.Add(p);
        for (CScene* p : old.scenes)
            project.m_Scenes.Add(p);
        for (int i = 0; i < 8; ++i)
            project.m_InsertOffsets[i] = old.insertOffsets[i];
        if (former && project.GetCurrentMovie()) {
            project.m_ProjectFolderNoSlash = ZivProjectPaths::WithoutSlash(project.m_strProjectFolder);
            WalkMovieTree(project.m_pMainMovie, [](CZivMovie& movie) { movie.RebuildTextGlyphs(); });
            project.GetCurrentMovie()->RelabelKeyFrames();
            project.m_bHasPreloader = project.GetPreloader() ? 1 : 0;
            steps.FormerProjectReadBack(nShownKeyFrame);
            if (!keptAside.IsEmpty())
                steps.FormerProjectLost();
        }
        CString shapesAside;
        if (formerShapes) {
            if (formerShapes->ReadBack(project, pDoc)) {
                steps.FormerShapesReadBack(nShownKeyFrame);
            } else {
                // What could not be read back stays in its file; the document
                // is no longer the project's file, so that a save cannot write
                // the project without them over it.
                shapesAside = formerShapes->Keep();
                steps.FormerShapesReadBack(nShownKeyFrame);
                steps.FormerProjectLost();
            }
        }
        if ((former || formerShapes) && !failure.IsEmpty())
            QxRunReport().Tell(failure, MB_OK, ReportSeverity::kError, target);
        if (!keptAside.IsEmpty())
            QxRunReport().Tell("The project that was open could not be read back after the failed open. It was "
                               "kept in this file, which File > Open opens:\r\n" + keptAside,
                               MB_OK, ReportSeverity::kError, keptAside);
        if (!shapesAside.IsEmpty())
            QxRunReport().Tell("The shapes of some key frames of the project that was open could not be read back "
                               "after the failed open. The project is no longer saved over its file; the shapes "
                               "were kept in this file:\r\n" + shapesAside,
                               MB_OK, ReportSeverity::kError, shapesAside);
        return 0;
    }

    // The former project goes.
    for (CScene* p : old.scenes) {
        if (p)
            delete p;
    }
    if (old.pMainMovie && old.pMainHolder)
        DropMainHolder(old.pMainHolder);
    else
        delete old.pMainMovie;
    library.GiveUp(*file);
    steps.FormerProjectGone();
    if (bComponentsMissing && !g_bZivComponentsNoticeShown && UsesComponents(project)) {
        g_bZivComponentsNoticeShown = 1;
        QxRunReport().Tell("Can't load AS1 component library", MB_OK, ReportSeverity::kWarning, target);
    }

    project.m_strProjectFolder = ZivProjectPaths::FolderOf(target);
    project.m_ProjectFolderNoSlash = ZivProjectPaths::WithoutSlash(project.m_strProjectFolder);
    CCurrentMovieSaver(&project).SetMovie(project.m_pMainMovieHolder);
    if (project.GetSceneCount() == 0) {
        CString name;
        if (QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY) {
            name = "Page1";
        } else {
            name = QxLoadText(3187) + " 1";
        }
        auto* pScene = new CScene(name);
        pScene->SetFrameCount(project.m_pMainMovie->GetKeyFrameCount() > 0 ? project.m_pMainMovie->GetKeyFrameCount() : 1);
        project.AddScene(pScene);
    }
    if (project.m_pMainMovie->GetKeyFrameCount() == 0)
        project.GetCurrentMovie()->AppendNewKeyFrame();
    steps.ProjectStands(bStartup);
    // Shapes of projects before version 18 get their upgrade; the objects
    // that nothing references go.
    project.m_nFileVersionRead = context.m_FileVersion;
    project.m_pMainMovie->UpgradeOldFrameShapes();
    project.m_nFileVersionRead = project.m_nProjectFileVersion;
    if (!bStartup)
        ZivDeleteUnreferencedInTree(project.m_pMainMovie);
    project.m_OpenedFileVersion = context.m_FileVersion;
    context.m_FileVersion = project.m_nProjectFileVersion;
    ZivNumberParentsInTree(project.m_pMainMovie);
    if (project.GetCurrentMovie()->HasDuplicateUniqueNames())
        QxRunReport().Tell(QxLoadText(2030), MB_OK, ReportSeverity::kWarning, target);
    // The clipboard comes back unless the project changes between the
    // script generations (below version 9 and from 9 on).
    if (nCopiedKind != 0 && nExportVersionBefore != 0 && (nExportVersionBefore < 9) == (project.m_nSwfVersion < 9))
        project.GetCurrentMovie()->PasteFromTempBuffer(CZivProject::GetTempBufferPath(), nCopiedKind, 0, 0);
    // Every text of the movie and of the clips inside it gets the glyphs of
    // its characters in its font.
    WalkMovieTree(project.m_pMainMovie, [](CZivMovie& movie) { movie.RebuildTextGlyphs(); });
    // After the bitmaps and sounds the reader looked for, the slides' and
    // playlists' files, in the movie and in the library's clips.
    const auto locate = [pDoc](CZivMovie& movie) { LocateComponentMedia(pDoc, movie); };
    WalkMovieTree(project.m_pMainMovie, locate);
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i)
        WalkMovieTree(project.m_LibMovieClips[i], locate);
    if (!bStartup && project.m_OpenedFileVersion == 79)
        ZivRepairVersion79(project.m_pMainMovie);
    project.GetCurrentMovie()->RelabelKeyFrames();
    project.m_bHasPreloader = project.GetPreloader() ? 1 : 0;
    project.m_bInitialising = 0;
    QxMainWindow().nCurrentKeyFrame = 0;
    steps.ProjectOpened(target, bStartup);
    if (project.m_bOldBonesFlag)
        QxRunReport().Tell(QxLoadText(3742), MB_OK, ReportSeverity::kNote, target);
    return 1;
}

