// The ActionScript 3 road of the SWF export: the driver that writes one
// movie of version 9 and above, and the pass that defines the buttons of
// every timeline ahead of the frames.
//
// The file's order: the header, FileAttributes (with the ActionScript 3
// flag) and Metadata, SetBackgroundColor, DefineSceneAndFrameLabelData,
// the assets and buttons that come ahead, the program (DoABC), the clips,
// SymbolClass, the frames of the main movie and End. The export works on
// copies of what it needs and leaves the project as it was.
#include "swf/ExportAS3.h"
#include "swf/SwfExportRun.h"

#include "components/AS3ComponentSkin.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "media/SwfSound.h"
#include "model/ModelHost.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/ImagePixels.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/EmbedBytesAS3.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportAS12.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SymbolClass.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kIdsInstanceNameIssues = 3984;      // "Instance Name Issues"
constexpr UINT kIdsInstanceNameConflicts = 3985;   // "There are some instance name conflicts. ..."
constexpr UINT kIdCantFindSoundFile = 2282;        // "Can't find sound file  "

// Every timeline of the project, the main movie's first, then depth first
// through the clips that objects show and the library; each once.
void ForEachTimeline(CZivProject& project, const std::function<void(CZivMovie&)>& visit)
{
    std::set<CZivMovie*> seen;
    std::function<void(CZivMovie*)> walk = [&](CZivMovie* pMovie) {
        if (!pMovie || !seen.insert(pMovie).second)
            return;
        visit(*pMovie);
        for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents})
            for (int i = 0; i < pList->GetSize(); ++i)
                if (CShapeParent* pParent = pList->GetAt(i))
                    walk(pParent->GetClipMovie());
    };
    walk(project.GetMainMovie());
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i)
        walk(project.m_LibMovieClips[i]);
}

// The frames of the main movie as the body writes them: every key frame
// but the last brings its tween frames and itself, the last one frame; a
// frame group's entry and a key frame outside the play interval none.
int CountFrames(const CZivProject* pProject, CZivMovie& movie)
{
    int frames = 0;
    const int count = movie.GetKeyFrameCount();
    for (int i = 0; i < count; ++i) {
        CKeyFrame* pFrame = movie.GetKeyFrame(i);
        if (pFrame && !pFrame->IsMarked() && !pFrame->m_bOutsidePlayInterval)
            frames += i == count - 1 ? 1 : pFrame->GetTweenCount(pProject) + 1;
    }
    return frames > 0 ? frames : 1;
}

// The id a button sound plays under (0: none).
int SoundId(const CSwfSound* pSound)
{
    if (pSound && pSound->m_pAlias)
        pSound = pSound->m_pAlias;
    return pSound && pSound->m_nExportId >= 0 && !pSound->IsMissing() ? pSound->m_nExportId : 0;
}

// One button of the timeline: what its state frames use, the hit area,
// DefineButton2 and DefineButtonSound. 0 when the export stops.
int DefineButton(CZivProject& project, CZivMovie& movie, CShapeParent& button, int depthNumber, int* pCounter,
                 BOOL bCleanUp, BOOL bSecondary)
{
    CExportSwf0& writer = *CSwfExportRun::WriterOf(&project);
    CZivMovie* pTimeline = button.GetClipMovie();
    for (CSwfSound* pSound : {button.GetUpSound(), button.GetOverSound(), button.GetDownSound()}) {
        if (!pSound || pSound->m_nExportId >= 0)
            continue;
        const int id = ++*pCounter;
        if (!movie.ExportSwfSound(id, pSound))
            return 0;
    }
    const CAbcDocument* pAbc = CAs3BuildState::Of(&project);
    const int background = pAbc && pAbc->HasBackgroundBitmap() ? 1 : 0;
    const int depth = (depthNumber + background + 1) & 0xFFFF;

    pTimeline->m_bDefinedInExport = 1;
    if (!pTimeline->ExportNestedClips(pCounter, bCleanUp, bSecondary, 0)) {
        pTimeline->ClearFrameMarks();
        return 0;
    }
    {
        CCurrentMovieSaver saver(&project);
        if (CZivMovieHolder* pHolder = button.GetClipHolder())
            saver.SetMovie(pHolder);
        const int ok = pTimeline->WriteSwfBody(&button, pCounter, bCleanUp, bSecondary, 0, 1, 1, 0);
        saver.Restore();
        pTimeline->ClearFrameMarks();
        if (!ok)
            return 0;
    }

    // A hit rectangle of its own unless the up frame's one plain shape, at
    // full size, serves as the hit area.
    CKeyFrame* pUp = pTimeline->GetKeyFrameCount() > 0 ? pTimeline->GetKeyFrame(0) : nullptr;
    CKeyFrame* pOver = pTimeline->GetKeyFrameCount() > 1 ? pTimeline->GetKeyFrame(1) : nullptr;
    const int upCount = pUp ? pUp->GetShapeCount() : 0;
    BOOL bHit = button.GetHitArea() != 100 || upCount != 1;
    for (int k = 0; k < upCount && !bHit; ++k)
        if (ShapeByFrame* pShape = pUp->GetShape(k); pShape && (pShape->IsText() || pShape->IsMovieClip()))
            bHit = 1;
    int hit = 0;
    if (bHit) {
        const int id = ++*pCounter;
        CRect r;
        CKeyFrame* pBox = upCount > 0 ? pUp : pOver;
        // A frame without bounds gets no rectangle: the up record serves.
        if (pBox && pBox->GetShapesBounds(r, CPoint(0, 0), 1.0f)) {
            const double f = (button.GetHitArea() - 100) / 100.0;
            const int ex = SwfTrunc(r.Width() * f * 0.5);
            const int ey = SwfTrunc(r.Height() * f * 0.5);
            // In the button's own coordinates, as its state frames are.
            writer.WriteHitRectShape(id, r.left - ex, r.right + ex, r.top - ey, r.bottom + ey, 0, 0);
            hit = id;
        }
    }
    const int character = ++*pCounter;
    if (!writer.CheckCharacterId(character))
        return 0;
    button.SetClipExportId(character);
    writer.WriteButtonFromTimeline(character, pTimeline, hit, depth, 0, 0, FALSE);
    writer.EndTag(FALSE);
    const int up = SoundId(button.GetUpSound()), over = SoundId(button.GetOverSound());
    const int down = SoundId(button.GetDownSound());
    if (up || over || down)
        writer.WriteDefineButtonSound(character, up, button.GetUpSoundLoop(), over, button.GetOverSoundLoop(), down,
                                      button.GetDownSoundLoop());
    return writer.HasFailed() ? 0 : 1;
}

// Whether the class is that of a library sound exported under a class name.
bool IsLibrarySoundClass(const CZivProject& project, const CString& qualified)
{
    for (int i = 0; i < project.m_LibSounds.GetSize(); ++i)
        if (const CSwfSound* pSound = project.m_LibSounds[i]; pSound && pSound->IsExported(TRUE)
                                                              && pSound->m_ClassName == qualified)
            return true;
    return false;
}

} // namespace

int QxExportAS3Buttons(CZivMovie& movie, int* pCounter, BOOL bCleanUp, BOOL bSecondary)
{
    CZivProject* pProject = movie.GetDocument();
    if (!pProject || !pCounter)
        return 0;
    const std::vector<int> depths = QxDepthNumbers(movie);
    std::set<CZivMovie*> done;
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        if (!pParent || !pParent->IsButton() || !pParent->GetClipMovie())
            continue;
        // Buttons that show one timeline share its definition.
        if (!done.insert(pParent->GetClipMovie()).second) {
            for (int k = 0; k < i; ++k)
                if (CShapeParent* pEarlier = movie.GetShapeParent(k);
                    pEarlier && pEarlier->IsButton() && pEarlier->GetClipMovie() == pParent->GetClipMovie())
                    pParent->SetClipExportId(pEarlier->GetClipExportId());
            continue;
        }
        if (!DefineButton(*pProject, movie, *pParent, depths[static_cast<size_t>(i)], pCounter, bCleanUp, bSecondary))
            return 0;
    }
    return 1;
}

void QxWriteEmbeddedAssets(CZivProject& project, CExportSwf0& writer, int* pCounter)
{
    CAbcDocument* pAbc = CAs3BuildState::Of(&project);
    // The characters reserved for classes of the program: empty sprites.
    for (const int id : writer.Session().m_ReservedIds)
        writer.WriteEmptySprite(id);
    if (!pAbc)
        return;
    const CObArray& embeds = pAbc->GetAS3EmbedRecords();
    // A class the program took in twice (through a package import and by
    // its name) has one character.
    std::set<std::string> written;
    for (int i = 0; i < embeds.GetSize(); ++i) {
        const auto* pEmbed = dynamic_cast<const CEmbedBytes*>(embeds[i]);
        if (!pEmbed
            || !written.insert(std::string(pEmbed->m_strPackage.GetString()) + ":" + pEmbed->m_strClassName.GetString())
                    .second)
            continue;
        const CString& className = pEmbed->m_strClassName;
        const CString& package = pEmbed->m_strPackage;
        const CString& source = pEmbed->m_strSource;
        const BOOL bBytes = pAbc->IsAS3SubclassOfQualified(className, package, "ByteArray", "flash.utils");
        const BOOL bBitmap = pAbc->IsAS3SubclassOfQualified(className, package, "BitmapData", "flash.display");
        const BOOL bSound = pAbc->IsAS3SubclassOfQualified(className, package, "Sound", "flash.media");
        const BOOL bFont = pAbc->IsAS3SubclassOfQualified(className, package, "Font", "flash.text");
        if (!bBytes && !bBitmap && !bSound && !bFont)
            QxRunReport().Tell(package + "." + className + " " + QxLoadText(3975), MB_OK, ReportSeverity::kWarning,
                               className);
        const int id = ++*pCounter;
        const CString qualified = package.IsEmpty() ? className : package + "." + className;
        if (bBytes || (!bBitmap && !bSound && !bFont)) {
            project.AddSymbolClass(new CPackageSymbolClass(className, className, qualified, id));
            writer.WriteDefineBinaryData(id, source);
            continue;
        }
        if (bFont) {
            // A font whose file cannot be read stops the remaining assets;
            // a library font that is not there leaves its class unlinked.
            const int written = QxWriteEmbeddedFont(project, writer, *pEmbed, id);
            if (written < 0)
                return;
            if (written > 0)
                project.AddSymbolClass(new CPackageSymbolClass(className, className, qualified, written));
            continue;
        }
        if (bSound) {
            CString trimmed = source;
            trimmed.TrimRight();
            // A library sound whose file is not there: its class stays
            // without a sound, and the file is named. (An Embed tag's sound
            // that cannot be read stops the export below.)
            if ((!SystemPath::Exists(trimmed) || SystemPath::IsDirectory(trimmed))
                && IsLibrarySoundClass(project, qualified)) {
                QxRunReport().Tell(QxLoadText(kIdCantFindSoundFile) + source, MB_OK, ReportSeverity::kWarning, source);
                continue;
            }
            // The writer reports a file it cannot read and stops the export.
            if (!(CZivProject::HasExtension(trimmed, "wav") ? writer.WriteWavSound(source, id)
                                                        : writer.WriteMp3Sound(source, id)))
                return;
            project.AddSymbolClass(new CPackageSymbolClass(className, className, qualified, id));
            continue;
        }
        ImageFilePixels image;
        if (!SystemPath::Exists(source) || !ReadImageFilePixels(source, image) || image.width < 1
            || image.height < 1) {
            // The remaining assets are left out; the export goes on.
            QxRunReport().Tell("Can't find library bitmap or media player skin image " + source, MB_OK,
                               ReportSeverity::kWarning, source);
            return;
        }
        project.AddSymbolClass(new CPackageSymbolClass(className, className, qualified, id));
        if (package.Left(8) == "qx.skins") {
            // A skin's images: those with alpha lossless where the skin asks
            // for its alpha channel ("argb"), or when it is not installed;
            // else JPEG at the skin images' quality.
            const CAS3ComponentSkin* pSkin = project.FindAS3ComponentSkin(package.Mid(package.ReverseFind('.') + 1));
            if (!writer.WriteImagePixels(id, image, source, pSkin && !pSkin->m_bArgb, project.m_SkinJpegQuality))
                return;
            continue;
        }
        writer.WriteBitmapLossless2(id, image.width, image.height, image.colors.data(), image.alpha.data());
    }
}

BOOL QxStopAS3File(CZivProject& project, CZivMovie& main, BOOL bAborted, CZivMovie* pAlsoUnmarked)
{
    if (bAborted)
        main.AbortSwfExport();
    else if (CExportSwf0* pWriter = CSwfExportRun::WriterOf(&project))
        pWriter->Close(TRUE);
    main.FreeExportTemporaries();
    main.ClearFrameMarks();
    if (pAlsoUnmarked)
        pAlsoUnmarked->ClearFrameMarks();
    project.ClearSharedExportLinks();
    project.ClearExportIds();
    project.ClearExportResources();
    if (CAs3BuildState* pState = CAs3BuildState::Of(&project))
        pState->ClearSwfFileMovieIds();
    return FALSE;
}

BOOL QxExportSwfAS3(CZivProject& project, LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview)
{
    CZivMovie* pMain = project.GetMainMovie();
    if (!pMain)
        return FALSE;
    const CSwfExportRunScope run(project);
    CExportSwf0* pWriter = &run.Writer();
    // The build state is the run's: it goes with the run.
    CAs3BuildState* const pAbc = &run.Run().As3State();
    const CString target = path ? path : "";
    const BOOL bTemplate = CZivProject::HasExtension(target, "swt");
    auto stop = [&](BOOL bAborted) { return QxStopAS3File(project, *pMain, bAborted); };

    project.ClearExportResources();
    if (bPublish)
        project.TidyTreeForExport(pMain);
    // The SWF files that go into the movie as bytes, numbered afresh.
    pAbc->ClearSwfFileMovieIds();
    int swfFiles = 0;
    pAbc->WriteMotionScriptSwfsOfTree(pMain, swfFiles);
    pAbc->RegisterEmbeddedSwfsOfTree(pMain, swfFiles);
    const int version = project.GetSwfVersion();
    if (!QxBeginProjectMovie(project, *pWriter, version))
        return stop(FALSE);

    const int frames = CountFrames(&project, *pMain);
    pWriter->WriteFrameCountPlaceholder(frames);
    // An ActionScript 3 movie always carries its metadata record.
    pWriter->WriteFileAttributes((project.m_nPlaybackSecurity == 1 ? 1 : 0) | kFileAttrHasMetadata,
                                 project.m_strMetaTitle, project.m_strMetaDescription, TRUE);
    if (project.m_strMetaTitle.IsEmpty() && project.m_strMetaDescription.IsEmpty())
        pWriter->WriteMetadata(project.m_strMetaTitle, project.m_strMetaDescription);
    pWriter->WriteSetBackgroundColor(project.m_crBackground);
    if (bTemplate)
        pWriter->WriteEmptyTag51();
    // Behind a preloader the movie's frames start at frame 3.
    const int leading = QxAS3PreloaderFrames(project);
    CStringArray preloaderNotes;
    QxAS3PreloaderNotes(project, preloaderNotes);
    project.m_nFramesBeforeFirstScene = leading;
    pWriter->WriteSceneAndFrameLabels(&project);

    project.ClearExportResources();
    project.PrepareMovieTree(project.GetMainMovieHolder());
    project.PrepareExport(pMain);
    project.BuildExportResources();
    project.ClearExportFlags(pMain);
    // Ids and marks of the timelines are this export's alone.
    ForEachTimeline(project, [&](CZivMovie& movie) {
        if (&movie != pMain)
            movie.SetExportId(0);
        movie.m_bDefinedInExport = 0;
    });
    pMain->SetExportId(0);

    int counter = 0;
    if (project.m_bLoadDefinitionsFirst
        && !(project.DefineLibraryFonts(&counter, TRUE) && project.DefineLibrarySounds(&counter, TRUE)
             && project.DefineLibraryBitmaps(&counter, TRUE)))
        return stop(FALSE);
    if (!pMain->ExportSwfFonts(&counter))
        return stop(FALSE);
    if (!pMain->ExportSwfBitmaps(&counter))
        return stop(TRUE);

    // The buttons of every timeline, before anything places them.
    BOOL bButtons = 1;
    ForEachTimeline(project, [&](CZivMovie& movie) {
        if (bButtons && !QxExportAS3Buttons(movie, &counter, bPublish, 0))
            bButtons = 0;
    });
    if (!bButtons)
        return stop(TRUE);

    // The clips of projected frames of the 3D effects, ahead of the program,
    // which makes the classes of those that play once.
    if (!pMain->Export3dEffectClips(&counter))
        return stop(TRUE);

    CAS3MovieProgram program(project);
    program.SetPreview(bPreview);
    program.SetStopOnLastFrame(run.Run().StopsOnLastFrame());
    program.SetCharacterCounter(&counter);
    if (!program.Write(*pWriter))
        return stop(TRUE);
    // The clips of the ActionScript 3 motion scripts, whose classes the
    // program holds: each linked to the object's clip id (the by-character
    // effects are left to their own files).
    if (program.GetMotionScriptCount() > 0) {
        project.m_bAS3MotionScriptPass = 1;
        const int written = pMain->ExportMotionScriptClips(&counter, bPublish, 0, bTemplate);
        project.m_bAS3MotionScriptPass = 0;
        if (!written)
            return stop(TRUE);
    }
    // The preloader's two frames hold the program alone: the main
    // timeline's class is linked in the first, the clips come after them.
    if (leading > 0) {
        pWriter->WriteSymbolClassFirstGroup(&project);
        pWriter->WriteShowFrame();
        pWriter->WriteShowFrame();
    }
    QxWriteEmbeddedAssets(project, *pWriter, &counter);
    if (pWriter->HasFailed())
        return stop(TRUE);

    // The clips the frames place, ahead of them.
    if (!pMain->ExportClips(&counter, bPublish, 0, bTemplate))
        return stop(TRUE);
    // The library's clips exported under a class name that nothing places.
    for (int i = 0; i < project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && pClip->IsExported() && !pClip->m_bButtonMovie && !pClip->m_bDefinedInExport
            && !pClip->ExportAsSprite(&counter, bPublish, 0, bTemplate))
            return stop(TRUE);
    }
    pWriter->Session().m_bClipsNotExportedAhead = 0;
    pWriter->WriteSymbolClass(&project);

    CSwfExportSession& session = pWriter->Session();
    if (frames + leading > 16000) {
        QxRunReport().Tell(QxLoadText(2888), MB_OK, ReportSeverity::kError);
        return stop(TRUE);
    }
    if (!pMain->WriteSwfBody(nullptr, &counter, bPublish, FALSE, bTemplate, FALSE, TRUE, TRUE))
        return stop(TRUE);
    pMain->ClearFrameMarks();
    // A movie of one key frame behind a preloader ends with two frames of
    // its own, the last of which stops it.
    int closing = 0;
    if (leading > 0 && pMain->GetKeyFrameCount() == 1) {
        closing = 2;
        pWriter->WriteShowFrame();
        pWriter->WriteShowFrame();
    }

    pWriter->PatchFrameCount(frames + leading + closing + session.m_nTrailingFrames);
    pWriter->WriteEndTag();
    // The instances the file names otherwise than the project, told once
    // the file is there.
    const std::vector<CString> renamed = session.m_InstanceNameChanges;
    BOOL bWritten;
    if (bToDestination) {
        bWritten = pWriter->Finish(target);
        if (!bWritten)
            pWriter->Close(TRUE);
    } else {
        bWritten = pWriter->Finish(project.GetExportTemporaryFolder() + "~temp2.swf");
        pWriter->Close(TRUE);
    }
    pMain->FreeExportTemporaries();
    project.ClearSharedExportLinks();
    project.ClearExportIds();
    project.ClearExportResources();
    pAbc->ClearSwfFileMovieIds();
    if (bWritten && !renamed.empty()) {
        CString report = QxLoadText(kIdsInstanceNameConflicts);
        report += "\r\n";
        for (const CString& change : renamed)
            report += "\r\n" + change;
        QxModelHost().ShowExportReport(report, QxLoadText(kIdsInstanceNameIssues));
    }
    // A preview (the preloader dialog's among them) tells nothing of its own.
    if (bWritten && !bPreview && preloaderNotes.GetSize() > 0) {
        CString report;
        for (int i = 0; i < preloaderNotes.GetSize(); ++i)
            report += (i > 0 ? "\r\n" : "") + preloaderNotes[i];
        QxModelHost().ShowExportReport(report, "Preloader");
    }
    return bWritten && !pWriter->HasFailed();
}
