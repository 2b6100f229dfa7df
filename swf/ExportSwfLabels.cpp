// The records that name the characters of a file: ExportAssets (linkage
// names of ActionScript 1/2), SymbolClass (ActionScript 3 classes) and
// DefineSceneAndFrameLabelData (the main movie's scenes and labels); and
// the export's library-symbols step, which writes, between the asset
// pre-passes and the body, the clips that nothing defines on the way, the
// library symbols that scripts reach by name, the clip the version-6
// components play video into, and ExportAssets.
#include "common/RunReport.h"
#include "components/MediaPlayer.h"
#include "components/MediaPlayerStyle.h"
#include "components/SlideShow.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/Scene.h"
#include "model/ShapeFlv.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"
#include "swf/SymbolClass.h"
#include "platform/ImagePixels.h"
#include "platform/SystemPath.h"
#include "swf/SwfExportRun.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CSymbolClass, CObject)
IMPLEMENT_DYNAMIC(CMotionScriptMCSymbolClass, CSymbolClass)
IMPLEMENT_DYNAMIC(CMotionScriptMainMCSymbolClass, CSymbolClass)
IMPLEMENT_DYNAMIC(CPackageSymbolClass, CSymbolClass)
IMPLEMENT_DYNAMIC(CMovieSymbolClass, CSymbolClass)
IMPLEMENT_DYNAMIC(C3DSpriteSymbolClass, CSymbolClass)

namespace {

constexpr int kFirstSkinId = 17000;
constexpr const char* kVideoHolderName = "ZC8_VideoHolder";

// The file name without its folder and extension.
CString FileTitle(const CString& path)
{
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            start = i + 1;
    CString name = path.Mid(start);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

struct AssetEntry
{
    int id;
    CString name;
};

// The skin images of the media-player styles the movie uses, under the ids
// the export defined them with: 17000 upward over the used styles' files.
void CollectSkinEntries(const CZivProject& project, std::vector<AssetEntry>& entries)
{
    int id = kFirstSkinId;
    for (int s = 0; s < project.GetMediaPlayerStyleCount(); ++s) {
        const CMediaPlayerStyle* pStyle = project.GetMediaPlayerStyle(s);
        if (!pStyle || !pStyle->m_bUsed)
            continue;
        CString prefix = pStyle->m_strName;
        prefix.Remove(' ');
        for (int f = 0; f < pStyle->GetFileCount(); ++f) {
            CString file;
            pStyle->GetFile(f, file);
            entries.push_back({id++, prefix + "_" + FileTitle(file)});
        }
    }
}

// Defines the images of the styles marked used as bitmaps under the ids
// that ExportAssets names them by (17000 upward). A missing image stops the
// export with its message; an image that cannot be read stops it too.
BOOL WriteUsedSkinImages(CZivProject& project, CExportSwf0& writer)
{
    int id = kFirstSkinId;
    for (int s = 0; s < project.GetMediaPlayerStyleCount(); ++s) {
        const CMediaPlayerStyle* pStyle = project.GetMediaPlayerStyle(s);
        if (!pStyle || !pStyle->m_bUsed)
            continue;
        for (int f = 0; f < pStyle->GetFileCount(); ++f) {
            CString file;
            pStyle->GetFile(f, file);
            if (!SystemPath::Exists(file) || SystemPath::IsDirectory(file)) {
                QxRunReport().Tell("Can't find media player skin image " + file, MB_OK, ReportSeverity::kError, file);
                return FALSE;
            }
            ImageFilePixels image;
            if (!ReadImageFilePixels(file, image) || image.width < 1 || image.height < 1)
                return FALSE;
            // Images with alpha stay lossless where the style asks for its
            // alpha channel ("argb"), else they go as JPEG with alpha.
            if (!writer.WriteImagePixels(id++, image, file, !pStyle->m_bArgb, project.m_nSkinJpegQuality))
                return FALSE;
        }
    }
    return TRUE;
}

// Marks the styles that the media players of the main movie and of the
// clips in it wear, and defines the images of the marked styles.
BOOL WriteMediaPlayerSkins(CZivProject& project, CExportSwf0& writer)
{
    std::set<std::string> worn;
    WalkMovieTree(project.GetMainMovie(), [&](CZivMovie& movie) {
        for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i)
            if (const auto* pPlayer = dynamic_cast<const CShapeMediaPlayer*>(movie.m_ShapeParents.GetAt(i));
                pPlayer && !pPlayer->IsVersion9())
                worn.insert(std::string(pPlayer->GetStyleName().GetString()));
    });
    for (int s = 0; s < project.GetMediaPlayerStyleCount(); ++s)
        if (CMediaPlayerStyle* pStyle = project.GetMediaPlayerStyle(s))
            pStyle->m_bUsed = worn.count(std::string(pStyle->m_strName.GetString())) ? 1 : 0;
    return WriteUsedSkinImages(project, writer);
}

void WriteAssetsTag(CExportSwf0& writer, const std::vector<AssetEntry>& entries)
{
    if (entries.empty())
        return;
    writer.BeginTag(kTagExportAssets);
    writer.WriteU16(static_cast<int>(entries.size()));
    for (const AssetEntry& entry : entries) {
        writer.WriteU16(entry.id & 0xFFFF);
        writer.WriteString(entry.name, TRUE);
    }
    writer.EndTag(FALSE);
}

// A class of a motion script's clip whose object got no clip in this file
// (no key frame holds it): its id would name another character.
bool IsUnwrittenMotionScriptClip(const CSymbolClass& entry)
{
    const CShapeParent* pObject = entry.GetMotionScriptObject();
    return pObject && pObject->GetClipExportId() < 1;
}

// SymbolClass of the entries not written yet that pass the filter, last made first.
void WriteSymbolClasses(CExportSwf0& writer, CZivProject* pProject, const std::function<bool(const CSymbolClass&)>& take)
{
    if (!pProject)
        return;
    std::vector<CSymbolClass*> chosen;
    for (auto it = pProject->m_SymbolClasses.rbegin(); it != pProject->m_SymbolClasses.rend(); ++it)
        if (*it && !(*it)->written && take(**it) && !IsUnwrittenMotionScriptClip(**it))
            chosen.push_back(it->get());
    if (chosen.empty())
        return;
    writer.BeginTag(kTagSymbolClass);
    writer.WriteU16(static_cast<int>(chosen.size()));
    for (CSymbolClass* pEntry : chosen) {
        writer.WriteU16(pEntry->GetCharacterId() & 0xFFFF);
        writer.WriteString(pEntry->qualifiedName, TRUE);
        pEntry->written = 1;
    }
    writer.EndTag(TRUE);
}

// The movie's timeline and those of the clips placed in it, each once.
void WalkTimeline(CZivMovie* pMovie, std::set<CZivMovie*>& seen, const std::function<void(CZivMovie&)>& visit)
{
    if (!pMovie || !seen.insert(pMovie).second)
        return;
    visit(*pMovie);
    for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents})
        for (int i = 0; i < pList->GetSize(); ++i)
            if (CShapeParent* pObject = pList->GetAt(i))
                WalkTimeline(pObject->GetClipMovie(), seen, visit);
}

// Every clip timeline of the document: the main movie's, the library's and
// those placed inside them, each once.
void ForEachTimeline(CZivProject& project, const std::function<void(CZivMovie&)>& visit)
{
    std::set<CZivMovie*> seen;
    WalkTimeline(project.GetMainMovie(), seen, visit);
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i)
        WalkTimeline(project.m_LibMovieClips[i], seen, visit);
}

// Whether a timeline of the document holds a media player: the one kind
// that plays video into the video holder clip.
bool HoldsMediaPlayer(CZivProject& project)
{
    bool bFound = false;
    ForEachTimeline(project, [&bFound](CZivMovie& movie) {
        for (int i = 0; !bFound && i < movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* pObject = movie.GetShapeParent(i))
                bFound = pObject->IsMediaPlayerDefinition() != 0;
    });
    return bFound;
}

// Whether the library has clips, sounds or bitmaps that scripts reach by
// linkage name (a component's timeline only with two frames or more, or
// with the version-6 components on).
BOOL LibraryExportsByName(const CZivProject& project)
{
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && !pClip->GetLinkageName().IsEmpty()
            && (!pClip->m_bComponentMovie || pClip->GetTotalFrameCount() >= 2 || project.m_bIncludeVersion6Components))
            return 1;
    }
    for (int i = 0; i < project.m_LibSounds.GetSize(); ++i)
        if (project.m_LibSounds[i] && !project.m_LibSounds[i]->m_LinkageName.IsEmpty())
            return 1;
    for (int i = 0; i < project.m_LibBitmaps.GetSize(); ++i)
        if (project.m_LibBitmaps[i] && !project.m_LibBitmaps[i]->m_LinkageName.IsEmpty())
            return 1;
    return 0;
}

// The assets of a list by file name, for the look-up of the entry an asset
// of the same file takes its id from: the last entry of the name, or when
// that is the asset itself, the last one before it that is another asset.
// The entries and their file names stay as they are during the export's
// library step; their ids are read when asked.
template <typename Asset>
class CLastOfFile
{
public:
    void Add(Asset* pAsset)
    {
        Entry& entry = m_byFile[pAsset->GetFileName()];
        if (entry.pLast != pAsset)
            entry.pBefore = entry.pLast;
        entry.pLast = pAsset;
    }
    // The entry whose id the asset takes, or none when it keeps its own.
    Asset* Lender(const Asset* pAsset) const
    {
        const auto it = m_byFile.find(pAsset->GetFileName());
        if (it == m_byFile.end())
            return nullptr;
        return it->second.pLast != pAsset ? it->second.pLast : it->second.pBefore;
    }

private:
    struct Entry
    {
        Asset* pLast = nullptr;
        Asset* pBefore = nullptr;   // the last one other than pLast
    };
    std::unordered_map<CString, Entry> m_byFile;
};

// The sounds (bitmaps) of the movie tree by file name, gathered on the first
// look-up: the walk meets the same movies and assets at every step of the
// library step, which writes only ids.
template <typename Asset, typename Each>
class CTreeAssetsByFile
{
public:
    CTreeAssetsByFile(CZivProject& project, Each each) : m_project(project), m_each(each) {}
    // Every asset of the movie tree with the file name takes the id.
    void PropagateId(const CString& file, int id)
    {
        if (!m_bGathered) {
            ForEachTimeline(m_project, [&](CZivMovie& movie) {
                m_each(movie, [&](Asset* pAsset) {
                    if (pAsset)
                        m_byFile[pAsset->GetFileName()].push_back(pAsset);
                });
            });
            m_bGathered = true;
        }
        if (const auto it = m_byFile.find(file); it != m_byFile.end())
            for (Asset* pAsset : it->second)
                pAsset->m_nExportId = id;
    }

private:
    CZivProject& m_project;
    Each m_each;
    bool m_bGathered = false;
    std::unordered_map<CString, std::vector<Asset*>> m_byFile;
};

// The library's assets of one list (sounds, bitmaps) with a linkage name
// that no earlier step has defined: an asset of the same file in the
// export's list lends its id; otherwise the asset takes the next id and is
// defined, and every asset of the movie tree with that file takes its id.
// FALSE when the writer failed.
template <typename Asset, typename Each, typename Missing, typename Define>
BOOL DefineLinkedAssets(CZivProject& project, CExportSwf0& writer, int* pCounter, int exportCount,
                        Asset* (CZivProject::*exportAt)(int) const, CTypedPtrArray<CObArray, Asset*>& library,
                        Each each, Missing missing, Define define)
{
    CLastOfFile<Asset> exported;
    for (int k = 0; k < exportCount; ++k)
        if (Asset* pAsset = (project.*exportAt)(k))
            exported.Add(pAsset);
    CTreeAssetsByFile<Asset, Each> tree(project, each);
    for (int i = 0; i < library.GetSize(); ++i) {
        Asset* pAsset = library[i];
        if (!pAsset || pAsset->m_LinkageName.IsEmpty())
            continue;
        if (const Asset* pSame = exported.Lender(pAsset))
            pAsset->m_nExportId = pSame->m_nExportId;
        if (pAsset->m_nExportId >= 0 || missing(*pAsset))
            continue;
        const int id = ++*pCounter;
        pAsset->m_nExportId = id;
        define(id, pAsset);
        if (writer.HasFailed())
            return 0;
        tree.PropagateId(pAsset->GetFileName(), id);
    }
    return 1;
}

// Library sounds and bitmaps with a linkage name that no earlier step has
// defined (DefineLinkedAssets). FALSE when the writer failed.
BOOL DefineLinkedLibraryAssets(CZivProject& project, CExportSwf0& writer, int* pCounter)
{
    const auto eachSound = [](CZivMovie& movie, auto set) {
        for (int s = 0; s < movie.GetSoundCount(); ++s)
            set(movie.GetSound(s));
    };
    const auto defineSound = [&](int id, CSwfSound* pSound) {
        CString file = pSound->GetFileName();
        project.MakeAbsolutePath(file);
        if (QxExport().defineSound)
            QxExport().defineSound(writer, id, pSound, file);
    };
    if (!DefineLinkedAssets(project, writer, pCounter, project.GetExportSoundCount(), &CZivProject::GetExportSound,
                            project.m_LibSounds, eachSound, [](const CSwfSound& sound) { return sound.IsMissing(); },
                            defineSound))
        return 0;
    const auto eachBitmap = [](CZivMovie& movie, auto set) {
        for (int b = 0; b < movie.GetShapeBitmapCount(); ++b)
            set(movie.GetShapeBitmap(b));
    };
    const auto defineBitmap = [&](int id, CShapeBitmap* pBitmap) {
        if (QxExport().defineBitmap)
            QxExport().defineBitmap(writer, id, pBitmap);
    };
    return DefineLinkedAssets(project, writer, pCounter, project.GetExportBitmapCount(), &CZivProject::GetExportBitmap,
                              project.m_LibBitmaps, eachBitmap,
                              [](const CShapeBitmap& bitmap) { return bitmap.m_bFileMissing != 0; }, defineBitmap);
}

// The pictures and sounds of every slide show of every timeline, each file
// of a show once, named "ZC8_SLIDEIMAGE_" ("ZC8_SLIDESOUND_") and a counter
// that runs on across the shows. FALSE when the writer failed.
BOOL DefineSlideMedia(CZivProject& project, CExportSwf0& writer, int* pCounter)
{
    std::vector<std::pair<int, CString>>& entries = writer.Session().m_SlideAssets;
    entries.clear();
    int nextImage = 0, nextSound = 0;
    BOOL ok = 1;
    ForEachTimeline(project, [&](CZivMovie& movie) {
        for (int i = 0; ok && i < movie.m_ShapeParents.GetSize(); ++i)
            if (auto* pShow = dynamic_cast<CShapeSlideShow*>(movie.m_ShapeParents.GetAt(i)))
                ok = pShow->ExportSlideImages(QxProjectFileOf(&project), writer, pCounter, nextImage, entries)
                     && pShow->ExportSlideSounds(QxProjectFileOf(&project), writer, pCounter, nextSound, entries);
    });
    return ok && !writer.HasFailed();
}

// The masks of the slide shows' wipes, "Bin/transitions.gif" of the
// program folder, as the bitmap "ZC8_Transitions": when the export
// settings ask for it always or a slide's transition wipes through it.
// FALSE stops the export (the file is missing or unreadable, or the writer
// failed).
BOOL DefineTransitionsBitmap(CZivProject& project, CExportSwf0& writer, int* pCounter)
{
    BOOL bNeeded = project.m_bExportTransitionsGif ? 1 : 0;
    ForEachTimeline(project, [&](CZivMovie& movie) {
        for (int i = 0; !bNeeded && i < movie.m_ShapeParents.GetSize(); ++i)
            if (auto* pShow = dynamic_cast<CShapeSlideShow*>(movie.m_ShapeParents.GetAt(i)))
                pShow->NeedsTransitionsBitmap(&bNeeded);
    });
    if (!bNeeded)
        return 1;
    const auto* pFile = dynamic_cast<const CExportSwf*>(&writer);
    const CString path = (pFile ? pFile->GetProgramFolder() : SystemPath::ProgramFolder()) + "/Bin/transitions.gif";
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path)) {
        QxRunReport().Tell("can't find transitions.gif in Bin folder", MB_OK, ReportSeverity::kError, path);
        return 0;
    }
    const int id = ++*pCounter;
    if (!writer.DefineLosslessImageFile(id, path))
        return 0;
    writer.Session().m_nTransitionsBitmapId = id;
    return 1;
}

// The library-symbols step of the ActionScript 1/2 export, between the
// asset pre-passes and the body. FALSE stops the export.
BOOL ExportLibrarySymbols(CZivProject& project, CExportSwf0& writer, int* pCounter, BOOL bPublish, BOOL bTemplate)
{
    CZivMovie* pMain = project.GetMainMovie();
    if (!pMain)
        return 0;
    // Ids and marks of the clip timelines are this export's alone: a
    // timeline that is not written now must not keep an earlier export's id,
    // and one written by an earlier export is written again.
    ForEachTimeline(project, [&](CZivMovie& movie) {
        if (&movie != pMain)
            movie.SetExportId(0);
        movie.m_bDefinedInExport = 0;
        movie.m_bUsedByMotionScript = 0;
    });
    const BOOL bExportsNeeded = LibraryExportsByName(project);
    // The media player plays video into a clip it finds by name; a movie
    // without one carries no video stream.
    if ((project.m_bIncludeVersion6Components || project.m_bIncludeVersion8Components) && HoldsMediaPlayer(project)
        && !project.DefineVideoHolder(pCounter, bPublish, 0, bTemplate))
        return 0;

    // Library clips that motion scripts use by name.
    pMain->MarkLibClipsUsedByMotionScripts();
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && pClip->m_bUsedByMotionScript && !pClip->m_bDefinedInExport
            && !pClip->ExportAsSprite(pCounter, bPublish, 0, bTemplate))
            return 0;
    }
    project.m_bAS3MotionScriptPass = 0;
    if (!pMain->ExportMotionScriptClips(pCounter, bPublish, 0, bTemplate))
        return 0;
    if (!pMain->Export3dEffectClips(pCounter))
        return 0;

    // The placed clips ahead of the body, unless they are written where
    // they are first placed.
    if (project.m_bLoadDefinitionsFirst || bExportsNeeded) {
        if (!pMain->ExportClips(pCounter, bPublish, 0, bTemplate))
            return 0;
        CSwfExportRun::WriterOf(&project)->Session().m_bClipsNotExportedAhead = 0;
    } else {
        CSwfExportRun::WriterOf(&project)->Session().m_bClipsNotExportedAhead = 1;
    }

    // A component timeline of several frames needs the version-6
    // components from now on; then the library clips scripts reach by name.
    BOOL bMultiFrameComponent = 0;
    project.UpdateComponentSetting(&bMultiFrameComponent);
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = project.m_LibMovieClips[i];
        if (!pClip || pClip->GetLinkageName().IsEmpty() || pClip->m_bDefinedInExport || pClip->m_bUsedByMotionScript)
            continue;
        if (pClip->m_bComponentMovie && !bMultiFrameComponent && !project.m_bIncludeVersion6Components)
            continue;
        if (!pClip->ExportAsSprite(pCounter, bPublish, 0, bTemplate))
            return 0;
    }

    if (!DefineLinkedLibraryAssets(project, writer, pCounter))
        return 0;
    if (!DefineTransitionsBitmap(project, writer, pCounter))
        return 0;
    if (!DefineSlideMedia(project, writer, pCounter))
        return 0;
    writer.WriteExportAssets(&project);
    return !writer.HasFailed();
}

} // namespace

int CSymbolClass::GetCharacterId() const
{
    if (const CZivMovie* pMovie = GetMovie())
        return static_cast<int>(pMovie->GetExportId());
    const CShapeParent* pObject = GetMotionScriptObject();
    if (pObject && IsMotionScriptClip())
        return pObject->GetClipExportId();
    if (!pObject)
        return characterId;
    if (IsMotionScriptMainClip())
        return pObject->GetClipExportId() - 1;
    return characterId;
}

void CZivProject::UpdateComponentSetting(BOOL* pFound)
{
    CZivProject& project = *this;
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && pClip->m_bComponentMovie && pClip->GetTotalFrameCount() > 1) {
            project.m_bIncludeVersion6Components = 1;
            if (pFound)
                *pFound = 1;
            return;
        }
    }
}

BOOL CZivProject::DefineVideoHolder(int* pCounter, BOOL bPublish, BOOL bFlag, BOOL bTemplate)
{
    CZivProject& project = *this;
    // A clip made for this export alone: one video object of 160 x 120
    // without a file at the clip's origin, in the clip's only key frame.
    CShapeFlvSprite clip("_video");
    clip.InitMovie(&project);
    CZivMovie* pMovie = clip.GetClipMovie();
    if (!pMovie)
        return 0;
    if (pMovie->GetKeyFrameCount() == 0)
        pMovie->AppendNewKeyFrame();
    pMovie->SetLinkageName(kVideoHolderName);
    pMovie->m_bVideoMovie = 1;
    CShapeFlv* pVideo = CShapeFlv::CShapeFlvFor("_video", "", 160, 120);
    pVideo->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pVideo);
    auto* pShape = new CFlvByFrame(pVideo);
    pShape->SetXTranslate(0.0f);
    pShape->SetYTranslate(0.0f);
    if (!pMovie->GetKeyFrame(0)->AddShape(pShape)) {
        delete pShape;
        return 0;
    }
    if (!pMovie->ExportAsSprite(pCounter, bPublish, bFlag, bTemplate))
        return 0;
    CSwfExportRun::WriterOf(&project)->Session().m_nVideoHolderId = static_cast<int>(pMovie->GetExportId());
    return 1;
}


void CExportSwf0::WriteExportAssets(CZivProject* pProject)
{
    if (!pProject)
        return;
    const BOOL bAS3 = pProject->IsAS3();
    std::vector<AssetEntry> entries;
    for (int i = 0; i < pProject->m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = pProject->m_LibMovieClips[i];
        if (pClip && pClip->IsExported() && pClip->GetExportId() != 0)
            entries.push_back({static_cast<int>(pClip->GetExportId()), pClip->GetLinkageName()});
    }
    for (int i = 0; i < pProject->m_LibSounds.GetSize(); ++i) {
        const CSwfSound* pSound = pProject->m_LibSounds[i];
        if (pSound && pSound->IsExported(bAS3) && pSound->m_nExportId > 0)
            entries.push_back({pSound->m_nExportId, pSound->GetLinkageOrClass(bAS3)});
    }
    for (int i = 0; i < pProject->m_LibBitmaps.GetSize(); ++i) {
        const CShapeBitmap* pBitmap = pProject->m_LibBitmaps[i];
        if (pBitmap && pBitmap->IsExported(bAS3) && pBitmap->m_nExportId > 0)
            entries.push_back({pBitmap->m_nExportId, bAS3 ? pBitmap->m_ClassName : pBitmap->m_LinkageName});
    }
    if (Session().m_nTransitionsBitmapId != -1)
        entries.push_back({Session().m_nTransitionsBitmapId, "ZC8_Transitions"});
    CollectSkinEntries(*pProject, entries);
    if (Session().m_nVideoHolderId != -1)
        entries.push_back({Session().m_nVideoHolderId, kVideoHolderName});
    for (const auto& slide : Session().m_SlideAssets)
        entries.push_back({slide.first, slide.second});
    WriteAssetsTag(*this, entries);
}

void CExportSwf0::WriteComponentExportAssets(CZivProject* pProject)
{
    if (!pProject)
        return;
    std::vector<AssetEntry> entries;
    for (int i = 0; i < pProject->m_LibMovieClips.GetSize(); ++i) {
        const CZivMovie* pClip = pProject->m_LibMovieClips[i];
        if (pClip && pClip->m_bComponentMovie && pClip->IsExported() && pClip->GetExportId() != 0)
            entries.push_back({static_cast<int>(pClip->GetExportId()), pClip->GetLinkageName()});
    }
    CollectSkinEntries(*pProject, entries);
    if (Session().m_nVideoHolderId != -1)
        entries.push_back({Session().m_nVideoHolderId, kVideoHolderName});
    WriteAssetsTag(*this, entries);
}

void CExportSwf0::WriteSymbolClass(CZivProject* pProject)
{
    WriteSymbolClasses(*this, pProject, [](const CSymbolClass&) { return true; });
}

void CExportSwf0::WriteSymbolClassFirstGroup(CZivProject* pProject)
{
    WriteSymbolClasses(*this, pProject, [](const CSymbolClass& entry) { return entry.mainTimelineClass != 0; });
}

void CExportSwf0::WriteSymbolClassOtherGroup(CZivProject* pProject)
{
    WriteSymbolClasses(*this, pProject, [](const CSymbolClass& entry) { return entry.mainTimelineClass == 0; });
}

void CExportSwf0::WriteSceneAndFrameLabels(CZivProject* pProject)
{
    if (!pProject || !pProject->GetMainMovie())
        return;
    CZivMovie* pMain = pProject->GetMainMovie();
    const int scenes = pProject->GetSceneCount();
    // One walk over the scenes' key frames: the frame each starts at, and
    // the named key frames. The frames ahead of the first scene (a
    // preloader's) move everything after its start; key frames outside the
    // play interval have no frames, so they move nothing and their labels
    // and the scenes left without frames are not written.
    const auto written = [&](int s) {
        int first = 0, end = 0;
        pProject->GetSceneFrameRange(s, first, end);
        for (int k = first; k < end; ++k)
            if (CKeyFrame* pFrame = pMain->GetKeyFrame(k); pFrame && !pFrame->m_bOutsidePlayInterval)
                return true;
        return false;
    };
    int shownScenes = 0;
    for (int s = 0; s < scenes; ++s)
        if (written(s))
            ++shownScenes;
    const auto walk = [&](const std::function<void(int scene, int offset)>& sceneStart,
                          const std::function<void(int offset, const CString& name)>& label) {
        int offset = 0;
        for (int s = 0; s < scenes; ++s) {
            if (shownScenes == 0 || written(s))
                sceneStart(s, offset);
            if (s == 0)
                offset += pProject->m_nFramesBeforeFirstScene;
            int first = 0, end = 0;
            pProject->GetSceneFrameRange(s, first, end);
            for (int k = first; k < end; ++k) {
                CKeyFrame* pFrame = pMain->GetKeyFrame(k);
                if (!pFrame || pFrame->m_bOutsidePlayInterval)
                    continue;
                CString name;
                pFrame->GetName(name);
                if (!name.IsEmpty())
                    label(offset, name);
                offset += pFrame->GetTweenCount(pProject) + 1;
            }
        }
    };
    BeginTag(kTagDefineSceneAndFrameLabelData);
    WriteU30(static_cast<DWORD>(shownScenes == 0 ? scenes : shownScenes));
    int labels = 0;
    walk(
        [&](int s, int offset) {
            WriteU30(static_cast<DWORD>(offset));
            CString name;
            if (CScene* pScene = pProject->GetScene(s))
                name = pScene->GetSceneName();
            WriteString(name, TRUE);
        },
        [&](int, const CString&) { ++labels; });
    WriteU30(static_cast<DWORD>(labels));
    walk([](int, int) {},
         [&](int offset, const CString& name) {
             WriteU30(static_cast<DWORD>(offset));
             WriteString(name, TRUE);
         });
    EndTag(TRUE);
}

void CExportSwf0::WriteSingleSceneLabel()
{
    BeginTag(kTagDefineSceneAndFrameLabelData);
    WriteU30(1);
    WriteU30(0);
    WriteString("xx", TRUE);
    WriteU30(0);
    EndTag(TRUE);
}

void QxInstallClipExportHooks()
{
    QxExportHooks& hooks = QxExport();
    if (!hooks.exportLibrarySymbols)
        hooks.exportLibrarySymbols = ExportLibrarySymbols;
    if (!hooks.writeMediaPlayerSkins)
        hooks.writeMediaPlayerSkins = WriteMediaPlayerSkins;
}

BOOL QxWriteSkinImagesOfStyle(CZivProject& project, CExportSwf0& writer, const CString& styleName)
{
    for (int s = 0; s < project.GetMediaPlayerStyleCount(); ++s)
        if (CMediaPlayerStyle* pStyle = project.GetMediaPlayerStyle(s))
            pStyle->m_bUsed = pStyle->m_strName == styleName ? 1 : 0;
    return WriteUsedSkinImages(project, writer);
}
