// The SWF export of a project (swf/SwfExportAS12.h): the entry of every SWF
// file, the ActionScript 1/2 driver, and the steps of the project that only
// the driver takes (the go-to frame checks, the merging of equal library
// assets, the library definitions ahead of the movie, a preloader read from
// another project file).
#include "swf/SwfExportAS12.h"

#include "common/KeyGroups.h"
#include "common/RunReport.h"
#include "effects/Preloader.h"
#include "file/OpenFile.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "swf/ExportAS3.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/LastFrameStop.h"
#include "swf/SwfExportRun.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

CString CZivProject::GetExportTemporaryFolder() const
{
    const CString folder = UserFolders::TempFolder();
    return folder.IsEmpty() ? folder : folder + "/";
}

// Each timeline is checked until all of its go-to frames are valid: one
// check resets and reports one go-to frame. Every clip is checked once, under
// the name of the object that first places it.
void CZivProject::CheckGotoFrames(CZivMovie* pMovie, const CString& label, CStringArray& list)
{
    std::set<CZivMovie*> done;
    std::vector<std::pair<CZivMovie*, CString>> pending{{pMovie, label}};
    while (!pending.empty()) {
        auto [pCurrent, name] = pending.back();
        pending.pop_back();
        if (!pCurrent || !done.insert(pCurrent).second)
            continue;
        // Every failed check resets one action, so the actions bound the repeats.
        int actions = 0;
        for (int i = 0; i < pCurrent->GetKeyFrameCount(); ++i)
            if (CKeyFrame* pFrame = pCurrent->GetKeyFrame(i))
                actions += pFrame->GetActionCount();
        for (int i = 0; i < pCurrent->GetShapeParentCount(); ++i)
            if (CShapeParent* pParent = pCurrent->GetShapeParent(i))
                actions += pParent->GetActionCount();
        for (int repeat = 0; repeat <= actions && !pCurrent->CheckGotoFrames(name, list); ++repeat) {
        }
        for (int i = pCurrent->GetShapeParentCount() - 1; i >= 0; --i) {
            CShapeParent* pParent = pCurrent->GetShapeParent(i);
            CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
            if (!pClip)
                continue;
            CString clip;
            pParent->GetName(clip);
            pending.emplace_back(pClip, clip);
        }
    }
}

BOOL QxExportProjectSwf(CZivProject& project, LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview)
{
    if (!project.m_pMainMovie)
        return FALSE;
    // A sound preview that still plays stops before the file is written.
    CSwfSound::StopPlayback();
    // One run writes the file (or joins the run under way).
    const CSwfExportRunScope run(project);
    // The media files the export reads that are missing as named are looked
    // for under another case through folders read once.
    const SystemPath::CaseLookupScope caseLookup;
    {
        CStringArray checked;
        project.CheckGotoFrames(project.m_pMainMovie, "Main movie", checked);
    }
    CStringArray lines;
    run.Run().RemoveUnexportableMotionScripts(project.m_pMainMovie, CString(), lines);
    if (lines.GetSize() > 0)
        QxModelHost().ShowRemovedMotionScripts(lines);
    // Versions 9 and 10 go through the ActionScript 3 export. The choice of
    // 5, 6 or 7 (the scripts' trial compile) does not change that, and the
    // export of ActionScript 1 and 2 makes the whole choice itself: here it
    // goes no further than 8.
    int version = project.GetContentVersionFrom8();
    if (project.m_nSwfVersion > 0)
        version = project.m_nSwfVersion;
    BOOL bResult = FALSE;
    if (version > 8) {
        if (QxExport().exportAS3)
            bResult = QxExport().exportAS3(project, path, bPublish, bToDestination, bPreview);
        else
            bResult = QxExportSwfAS3(project, path, bPublish, bToDestination, bPreview);
    } else {
        bResult = QxExportProjectSwfAS12(project, run.Run(), path, bPublish, bToDestination);
        // A preview of a movie that does not loop stops on its last frame
        // (the ActionScript 3 export writes its stop as a frame script).
        if (bResult && bToDestination && path && *path && run.Run().StopsOnLastFrame())
            bResult = QxStopSwfFileOnLastFrame(path);
    }
    run.Run().RestoreMotionScripts();
    return bResult;
}

namespace {

// Takes every entry of one list into the other, leaving the first empty.
template <class List>
void MoveEntries(List& from, List& to)
{
    to.RemoveAll();
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
    from.RemoveAll();
}


// The fields that SameLibraryFont compares, compared the same way.
auto LibraryFontKey(const CShapeFont& font)
{
    return std::make_tuple(font.m_strFontName, font.m_bSmallText, font.m_nF2, font.m_bItalic, font.m_nWeight,
                           font.m_nCharSet, font.m_nHeightMode);
}

bool SameLibraryFont(const CShapeFont& a, const CShapeFont& b)
{
    return a.m_strFontName == b.m_strFontName && a.m_bSmallText == b.m_bSmallText && a.m_nF2 == b.m_nF2
           && a.m_bItalic == b.m_bItalic && a.m_nWeight == b.m_nWeight && a.m_nCharSet == b.m_nCharSet
           && a.m_nHeightMode == b.m_nHeightMode;
}

// Two library sounds or bitmaps are one asset only when they show the same
// file under the same identity: entries that scripts know by different
// names or linkages stay apart.
template <class Asset>
bool SameLibraryAsset(const Asset& a, const Asset& b)
{
    return a.GetRuntimeClass() == b.GetRuntimeClass() && a.GetFileName() == b.GetFileName()
           && a.GetName() == b.GetName() && a.m_LinkageName == b.m_LinkageName && a.m_ClassName == b.m_ClassName
           && a.m_BaseClass == b.m_BaseClass && a.m_bExport == b.m_bExport;
}

// The fields that SameLibraryAsset compares, compared the same way.
template <class Asset>
auto LibraryAssetKey(const Asset& asset)
{
    return std::make_tuple(static_cast<const void*>(asset.GetRuntimeClass()), asset.GetFileName(), asset.GetName(),
                           asset.m_LinkageName, asset.m_ClassName, asset.m_BaseClass, asset.m_bExport);
}

// Every later entry equal to an earlier one points to the first of them.
// same holds only for entries of one key, so each entry meets only the
// later entries of its key, in list order. The walk writes nothing but the
// links, which leaves the keys as they are; an entry once linked stays
// linked and is passed by, so it is passed over for good.
template <class Asset, class Key, class Same>
void AliasEqualEntries(CTypedPtrArray<CObArray, Asset*>& list, Key key, Same same)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i])
            list[i]->m_pAlias = nullptr;
    CKeyGroups<decltype(key(std::declval<const Asset&>())), QxTupleHash> byKey(list, key);
    for (int i = 0; i < list.GetSize(); ++i) {
        Asset* pKept = list[i];
        if (!pKept || pKept->m_pAlias)
            continue;
        const std::vector<int>& sameKey = byKey.Group(i);
        const int start = byKey.FirstOpen(i, [&list](int j) { return list[j]->m_pAlias != nullptr; });
        for (int r = start; r < static_cast<int>(sameKey.size()); ++r) {
            Asset* pOther = list[sameKey[r]];
            if (pOther && pOther != pKept && !pOther->m_pAlias && same(*pKept, *pOther))
                pOther->m_pAlias = pKept;
        }
    }
}

// The links hold for one export: an asset deleted later must not be
// pointed to.
template <class Asset>
void ClearAliases(CTypedPtrArray<CObArray, Asset*>& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i])
            list[i]->m_pAlias = nullptr;
}

} // namespace

void CZivProject::MergeDuplicateAssets()
{
    AliasEqualEntries(m_LibFonts, LibraryFontKey, SameLibraryFont);
    AliasEqualEntries(m_LibSounds, LibraryAssetKey<CSwfSound>, SameLibraryAsset<CSwfSound>);
    AliasEqualEntries(m_LibBitmaps, LibraryAssetKey<CShapeBitmap>, SameLibraryAsset<CShapeBitmap>);
    if (CExportSwf0* pWriter = CSwfExportRun::WriterOf(this))
        pWriter->ForgetSharedAssets();
}

// The document's main movie and its five library lists step aside while a
// preloader project is loaded into the document.
void CZivProject::ParkLibraries(CSwfParkedExport& parked)
{
    parked.pMainMovie = m_pMainMovie;
    parked.pMainHolder = m_pMainMovieHolder;
    parked.pCurrentMovie = ZvDocCurrentMovie;
    parked.pCurrentHolder = m_pCurrentMovieHolder;
    parked.bParked = 1;
    MoveEntries(m_LibMovieClips, m_LibMovieClips2);
    MoveEntries(m_LibSounds, m_LibSounds2);
    MoveEntries(m_LibBitmaps, m_LibBitmaps2);
    MoveEntries(m_LibBinaries, m_LibBinaries2);
    MoveEntries(m_LibFonts, m_LibFonts2);
}

// What the preloader project brought goes (its fonts are only dropped from
// the list: the font records keep them), and the document's own movie and
// lists come back.
void CZivProject::RestoreLibraries(CSwfParkedExport& parked)
{
    if (!parked.bParked)
        return;
    if (m_pMainMovieHolder && m_pMainMovieHolder != parked.pMainHolder) {
        m_pMainMovieHolder->Release();
        if (!m_pMainMovieHolder->IsActive())
            delete m_pMainMovieHolder;
    }
    for (int i = m_LibMovieClips.GetSize() - 1; i >= 0; --i) {
        CZivMovie::ReleaseClip(m_LibMovieClips[i]);
    }
    m_LibMovieClips.RemoveAll();
    QxReleaseLibraryEntries(m_LibSounds);
    QxReleaseLibraryEntries(m_LibBitmaps);
    for (int i = m_LibBinaries.GetSize() - 1; i >= 0; --i)
        delete m_LibBinaries[i];
    m_LibBinaries.RemoveAll();
    m_LibFonts.RemoveAll();

    MoveEntries(m_LibMovieClips2, m_LibMovieClips);
    MoveEntries(m_LibSounds2, m_LibSounds);
    MoveEntries(m_LibBitmaps2, m_LibBitmaps);
    MoveEntries(m_LibBinaries2, m_LibBinaries);
    MoveEntries(m_LibFonts2, m_LibFonts);
    m_pMainMovie = parked.pMainMovie;
    m_pMainMovieHolder = parked.pMainHolder;
    CCurrentMovieSaver(this).SetMovie(parked.pCurrentHolder);
    ZvDocCurrentMovie = parked.pCurrentMovie;
    parked = CSwfParkedExport();
}

// Each library list takes one id per entry, whether or not it defines;
// an entry is defined once per export (the session's flag says the list
// was). A failed write closes the writer, dropping its bytes, and forgets
// the export's ids and resources. FALSE without an export under way.
template <class T, class DefineOne>
BOOL DefineLibraryList(CZivProject& project, CTypedPtrArray<CObArray, T*>& list, int* pCounter, BOOL bDefine,
                       BOOL CSwfExportSession::*pWritten, DefineOne defineOne)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&project);
    if (!pWriter)
        return 0;
    BOOL& bWritten = pWriter->Session().*pWritten;
    for (int i = 0; i < list.GetSize(); ++i) {
        const int id = ++*pCounter;
        T* pEntry = list[i];
        if (!pEntry || !bDefine || bWritten)
            continue;
        // A merged entry is known by the id of the one it was merged into,
        // which comes earlier in the list and is defined once.
        if (pEntry->m_pAlias) {
            pEntry->m_nExportId = pEntry->m_pAlias->m_nExportId;
            continue;
        }
        pEntry->m_nExportId = id;
        defineOne(*pWriter, id, pEntry);
        if (pWriter->HasFailed()) {
            pWriter->Close(TRUE);
            project.ClearSharedExportLinks();
            project.ClearExportIds();
            project.ClearExportResources();
            return 0;
        }
    }
    if (bDefine)
        bWritten = 1;
    return 1;
}

BOOL CZivProject::DefineLibraryFonts(int* pCounter, BOOL bDefine)
{
    return DefineLibraryList(*this, m_LibFonts, pCounter, bDefine, &CSwfExportSession::m_bSharedFontsWritten,
                             [](CExportSwf0& writer, int id, CShapeFont* pFont) {
                                 if (QxExport().defineFont)
                                     QxExport().defineFont(writer, id, pFont);
                             });
}

BOOL CZivProject::DefineLibrarySounds(int* pCounter, BOOL bDefine)
{
    return DefineLibraryList(*this, m_LibSounds, pCounter, bDefine, &CSwfExportSession::m_bSharedSoundsWritten,
                             [this](CExportSwf0& writer, int id, CSwfSound* pSound) {
                                 if (pSound->IsMissing())
                                     return;
                                 CString file = pSound->GetFileName();
                                 MakeAbsolutePath(file);
                                 if (QxExport().defineSound)
                                     QxExport().defineSound(writer, id, pSound, file);
                             });
}

BOOL CZivProject::DefineLibraryBitmaps(int* pCounter, BOOL bDefine)
{
    return DefineLibraryList(*this, m_LibBitmaps, pCounter, bDefine, &CSwfExportSession::m_bSharedBitmapsWritten,
                             [](CExportSwf0& writer, int id, CShapeBitmap* pBitmap) {
                                 if (!pBitmap->m_bFileMissing && QxExport().defineBitmap)
                                     QxExport().defineBitmap(writer, id, pBitmap);
                             });
}

// The frames of a preloader taken from another project: the check frame,
// the preloader's own clips and frames, and the loop frame. The document's
// own movie and libraries are back in place whatever the outcome. Answers
// the number of frames written, or -1 when the export stops.
int CZivProject::ExportFilePreloader(const CPreloaderEffect& style, int movieFrames, int* pCounter, BOOL bPublish)
{
    CSwfExportRun* pRun = CSwfExportRun::Of(this);
    if (!pRun)
        return -1;
    CExportSwf0* pWriter = &pRun->Writer();
    CString file = style.GetPreloaderFile();
    const int percentage = style.GetLoadPercentage();
    const double fraction = percentage / 100.0;
    const BOOL bBar = style.HasProgressBar();
    MakeAbsolutePath(file);
    if (!HasExtension(file, "ziv")) {
        QxRunReport().Tell("Preloader file is not a .ziv file.", MB_OK, ReportSeverity::kError, file);
        return -2;
    }

    // The main movie's content and the libraries step aside; the preloader
    // project is read into the emptied main movie. Coming back deletes
    // whatever the preloader brought.
    ParkLibraries(pRun->m_ParkedExport);
    CZivMovie* pMovie = m_pMainMovie;
    CZivMovieHolder* pHolder = m_pMainMovieHolder;
    if (pHolder)
        CCurrentMovieSaver(this).SetMovie(pHolder);
    pMovie->SetAsideContent();
    const auto restore = [&]() {
        pMovie->RestoreSetAsideContent();
        RestoreLibraries(pRun->m_ParkedExport);
    };
    for (int& offset : m_InsertOffsets)
        offset = 0;
    m_bLoadingPreloader = 1;
    // The project file is read through the project's document.
    int ok = 0;
    if (CZivProjectFile* pDoc = QxProjectFileOf(this)) {
        CPreloaderFile reader(pDoc, file);
        ok = reader.Open();
    }
    m_bLoadingPreloader = 0;
    if (!ok) {
        restore();
        return -1;
    }
    if (pHolder)
        PrepareMovieTree(pHolder);

    // The preloader's frames, and the frame the check jumps to.
    int P = 1;
    for (int k = 0; k + 1 < pMovie->GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k))
            P += pFrame->GetTweenCount(this) + 1;
    pWriter->WriteFilePreloaderCheck(fraction, bBar, P + 1);
    m_nPreloaderJumpFrame = P + movieFrames * percentage / 100 + 1;
    m_nPreloaderObjectCount = pMovie->GetShapeParentCount();

    PrepareExport(pMovie);
    // The clips that the preloader's frames place are defined ahead of them.
    if (!pMovie->ExportClips(pCounter, bPublish, 0, FALSE)) {
        restore();
        return -1;
    }
    if (!pMovie->WriteSwfBody(nullptr, pCounter, bPublish, TRUE, FALSE, FALSE, TRUE, TRUE)) {
        restore();
        return -1;
    }
    pMovie->ClearFrameMarks();
    pWriter->WriteFilePreloaderLoop(m_nPreloaderObjectCount, bBar);
    restore();
    return pWriter->HasFailed() ? -1 : P + 1;
}

BOOL QxBeginProjectMovie(CZivProject& project, CExportSwf0& writer, int version)
{
    if (!writer.BeginMovie(version, project.m_nMovieWidth, project.m_nMovieHeight, project.m_nFrameRate))
        return FALSE;
    if (CString folder; QxModelHost().GetExportProgramFolder(project, folder))
        writer.SetProgramFolder(folder);
    // The main movie's positions are measured from the stage's corner on the
    // canvas, which follows the movie's size: brought up to date first.
    if (POINT origin; QxModelHost().UpdateExportStageOrigin(origin))
        writer.Session().m_StageOrigin = origin;
    writer.SetCompression(project.m_bCompressSwf);
    return TRUE;
}

BOOL QxExportProjectSwfAS12(CZivProject& project, CSwfExportRun& run, LPCTSTR path, BOOL bPublish,
                            BOOL bToDestination)
{
    CExportSwf0* pWriter = &run.Writer();
    CZivMovie* const pMain = project.m_pMainMovie;
    // The steps of the kinds that export themselves through hooks (the
    // preloader's frames, the media-player skins, the library symbols) are
    // taken only for a project open in a document (for a project alone they
    // are left out).
    const bool bInDocument = QxProjectFileOf(&project) != nullptr;
    const CString target = path ? path : "";
    // The scripts mark what player they need as they compile in this export.
    project.SetScriptNeedsVersion6(FALSE);
    project.SetScriptNeedsVersion7(FALSE);
    // The ini file's "LoadStylesOnExport" asks for the media-player styles
    // to be read afresh before every export.
    QxModelHost().ReloadStylesForExport(project);
    const BOOL bTemplate = target.GetLength() >= 4 && target.Right(4).CompareNoCase(".swt") == 0;
    const auto endExport = [&]() {
        project.ForgetKeptVersionFeatures();
        pMain->FreeExportTemporaries();
        ClearAliases(project.m_LibFonts);
        ClearAliases(project.m_LibSounds);
        ClearAliases(project.m_LibBitmaps);
    };
    auto stop = [&](BOOL bAborted) {
        if (!bAborted)
            pWriter->Close(TRUE);
        endExport();
        pMain->ClearFrameMarks();
        // The movies' assets forget the shared copies before they go.
        project.ClearSharedExportLinks();
        project.ClearExportIds();
        project.ClearExportResources();
        return FALSE;
    };

    project.ClearExportResources();
    project.TidyTreeAndKeepVersionFeatures();
    const int version = project.GetSwfVersion();
    project.ForgetKeptVersionFeatures();
    if (!QxBeginProjectMovie(project, *pWriter, version))
        return stop(FALSE);
    if (bPublish && bToDestination)
        QxModelHost().WarnExternalUrlsWithLocalSecurity(project, version);

    // Frames of the main movie: every visible key frame but the last brings
    // its tween frames and itself, the last one frame; a key frame outside
    // the play interval brings none. The visible key frames are the ones
    // FindNthKeyFrameIndex counts, taken in one walk.
    int frames = 0;
    const int visible = pMain->GetVisibleFrameCount();
    for (int i = 0, n = 0; n < visible && i < pMain->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMain->GetKeyFrame(i);
        if (!pFrame || pFrame->IsMarked())
            continue;
        const BOOL bLastVisible = ++n == visible;
        if (!pFrame->m_bOutsidePlayInterval)
            frames += bLastVisible ? 1 : pFrame->GetTweenCount(bInDocument ? &project : nullptr) + 1;
    }
    if (visible == 0)
        frames = 1;
    pWriter->WriteFrameCountPlaceholder(frames);
    if (version >= 8)
        pWriter->WriteFileAttributes(project.m_nPlaybackSecurity == 1 ? 1 : 0, project.m_strMetaTitle, project.m_strMetaDescription, FALSE);
    pWriter->WriteSetBackgroundColor(project.m_crBackground);
    if (bTemplate)
        pWriter->WriteEmptyTag51();

    // The preloader's frames come before the movie's own.
    int counter = 0;
    const CPreloaderEffect* pStyle = dynamic_cast<const CPreloaderEffect*>(project.GetPreloader());
    if (project.m_bHasPreloader && pStyle) {
        int written = 0;
        if (pStyle->IsFilePreloader())
            written = project.ExportFilePreloader(*pStyle, frames, &counter, bPublish);
        else if (QxExport().writePreloader && bInDocument)
            written = QxExport().writePreloader(project, *pWriter, *pStyle, &counter, frames);
        if (written == -2)
            return stop(FALSE);
        if (written < 0) {
            pMain->AbortSwfExport();
            return stop(TRUE);
        }
        pWriter->Session().m_nPreloaderFrames = written;
    }

    project.ClearExportResources();
    project.PrepareMovieTree(project.m_pMainMovieHolder);
    project.KeepVersionFeaturesForExport();
    project.PrepareExport(pMain);
    project.BuildExportResources();
    if (bPublish)
        project.MergeDuplicateAssets();
    if (bInDocument && QxExport().writeMediaPlayerSkins && !QxExport().writeMediaPlayerSkins(project, *pWriter))
        return stop(FALSE);
    project.ClearExportFlags(pMain);
    if (project.m_bLoadDefinitionsFirst
        && !(project.DefineLibraryFonts(&counter, TRUE) && project.DefineLibrarySounds(&counter, TRUE)
             && project.DefineLibraryBitmaps(&counter, TRUE)))
        return stop(TRUE);

    if (!pMain->ExportSwfFonts(&counter))
        return stop(FALSE);
    if (!pMain->ExportSwfBitmaps(&counter))
        return stop(TRUE);
    if (bInDocument && QxExport().exportLibrarySymbols
        && !QxExport().exportLibrarySymbols(project, *pWriter, &counter, bPublish, bTemplate)) {
        pMain->AbortSwfExport();
        return stop(TRUE);
    }

    CSwfExportSession& session = pWriter->Session();
    if (frames + session.m_nPreloaderFrames > 16000) {
        QxRunReport().Tell("There are more than 16,000 frames (key frames plus tweens). SWF cannot be created.", MB_OK,
                           ReportSeverity::kError);
        pMain->AbortSwfExport();
        return stop(TRUE);
    }
    if (!pMain->WriteSwfBody(nullptr, &counter, bPublish, FALSE, bTemplate, FALSE, TRUE, TRUE))
        return stop(TRUE);
    pMain->ClearFrameMarks();
    if (pMain->GetKeyFrameCount() == 1 && project.m_bHasPreloader && session.m_nPreloaderFrames > 0)
        session.m_nPreloaderFrames += 2;

    pWriter->PatchFrameCount(frames + session.m_nPreloaderFrames + session.m_nTrailingFrames);
    pWriter->WriteEndTag();
    // Scripts with errors wrote nothing: the author learns which part of the
    // movie is missing from the file. (Counted now: finishing the file ends
    // the export's session.)
    const size_t nLeftOut = session.m_ScriptsWithErrors.size();
    BOOL bWritten;
    if (bToDestination) {
        bWritten = pWriter->Finish(target);
        if (!bWritten)
            pWriter->Close(TRUE);   // the bytes written are dropped
    } else {
        bWritten = pWriter->Finish(project.GetExportTemporaryFolder() + "~temp2.swf");
        pWriter->Close(TRUE);
    }
    endExport();
    project.ClearSharedExportLinks();
    project.ClearExportIds();
    project.ClearExportResources();
    const BOOL bDone = bWritten && !pWriter->HasFailed();
    if (bDone && nLeftOut > 0) {
        CString text;
        text.Format("%d script%s with errors %s left out of the SWF file.", static_cast<int>(nLeftOut),
                    nLeftOut == 1 ? "" : "s", nLeftOut == 1 ? "was" : "were");
        QxRunReport().Tell(text, MB_OK | MB_ICONINFORMATION, ReportSeverity::kWarning, target);
    }
    return bDone;
}
