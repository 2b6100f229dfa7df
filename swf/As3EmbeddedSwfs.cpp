// SWF files kept as bytes in an ActionScript 3 movie (see swf/EmbeddedSwfs.h):
// the records made before the file is begun, and the classes and reserved
// characters that the program build makes of them.
#include "swf/EmbeddedSwfs.h"
#include "swf/SwfExportRun.h"

#include "common/RunReport.h"
#include "model/ModelHost.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "script/as3/As3BuildState.h"
#include "swf/ExportSession.h"
#include "swf/ExportSwf.h"
#include "swf/SymbolClass.h"

#include <functional>

namespace {

const char* const kSwfBytesPackage = "qx.swfbytes";
const char* const kSwfInstancesPackage = "qx.swfinstances";

// Whether the object has its record already: an object of a clip that two
// objects show, or of a library clip that a timeline also places, is met
// more than once on the walk and travels once.
BOOL HasSwfFileMovie(const CAs3BuildState& doc, const CShapeParent* pObject)
{
    for (int i = 0; i < doc.m_SwfFileMovieIds.GetSize(); ++i)
        if (const auto* pRecord = dynamic_cast<const CSwfFileMovieID*>(doc.m_SwfFileMovieIds[i]);
            pRecord && pRecord->m_pObject == pObject)
            return TRUE;
    return FALSE;
}

// What the walk of both record makers takes along: make answers whether an
// object takes a record, enter whether the walk goes into the object's clip,
// record makes the record. bRecordChangesFrames: a record is a whole movie
// written of its own (an effect's file), whose preparation may change what
// the timelines' key frames hold; records counts those made so far.
struct SwfFileWalk
{
    CAs3BuildState& state;
    const std::function<BOOL(CShapeParent&)>& make;
    const std::function<BOOL(CShapeParent&)>& enter;
    const std::function<void(CZivMovie&, CShapeParent&)>& record;
    BOOL bRecordChangesFrames;
    int records = 0;
};

// The walk of both record makers: the timeline's used objects that take a
// record (make answers whether the object is one), then depth first the
// clips of its used objects that enter answers yes for; from the main
// timeline on, the library's exported clips too, which the program makes
// classes of whether or not a frame places them.
void WalkForSwfFiles(SwfFileWalk& walk, CZivMovie* pTimeline)
{
    if (!pTimeline)
        return;
    CAs3BuildState& state = walk.state;
    const CZivProject& doc = state.GetProject();
    // Whether the timeline's key frames hold the object, asked afresh after
    // a record (here or in a clip's walk) that may have changed them.
    CZivMovie::CObjectUse use(*pTimeline);
    int seen = walk.records;   // the records made when use last answered
    const auto isUsed = [&](CShapeParent& object) {
        if (walk.bRecordChangesFrames && seen != walk.records) {
            use.Forget();
            seen = walk.records;
        }
        return !use.IsUnused(object);
    };
    for (int i = 0; i < pTimeline->GetShapeParentCount(); ++i) {
        CShapeParent* pObject = pTimeline->GetShapeParent(i);
        if (pObject && walk.make(*pObject) && isUsed(*pObject) && !HasSwfFileMovie(state, pObject)) {
            walk.record(*pTimeline, *pObject);
            ++walk.records;
        }
    }
    for (int i = 0; i < pTimeline->GetShapeParentCount(); ++i) {
        CShapeParent* pObject = pTimeline->GetShapeParent(i);
        CZivMovie* pClip = pObject ? pObject->GetClipMovie() : nullptr;
        // A clip that shows itself is not entered again.
        if (pClip && pClip != pTimeline && walk.enter(*pObject) && isUsed(*pObject))
            WalkForSwfFiles(walk, pClip);
    }
    if (pTimeline != doc.GetMainMovie())
        return;
    for (int i = 0; i < doc.m_LibMovieClips.GetSize(); ++i)
        if (CZivMovie* pClip = doc.m_LibMovieClips[i]; pClip && pClip != pTimeline && !pClip->m_bButtonMovie
                                                       && pClip->IsExported())
            WalkForSwfFiles(walk, pClip);
}

} // namespace

void CAs3BuildState::RegisterEmbeddedSwfsOfTree(CZivMovie* pTimeline, int& counter)
{
    // A record names the object's file and its classes: the key frames
    // stay as they are.
    const std::function<BOOL(CShapeParent&)> make = [](CShapeParent& object) {
        return object.IsSwfDefinition() && object.GetSwfEm();
    };
    const std::function<BOOL(CShapeParent&)> enter = [](CShapeParent& object) {
        return !object.IsComponentDefinition();
    };
    const std::function<void(CZivMovie&, CShapeParent&)> record = [&](CZivMovie&, CShapeParent& object) {
        RegisterEmbeddedSwf(&object, counter);
    };
    SwfFileWalk walk{*this, make, enter, record, FALSE};
    WalkForSwfFiles(walk, pTimeline);
}

void CAs3BuildState::WriteMotionScriptSwfsOfTree(CZivMovie* pTimeline, int& counter)
{
    // An object whose file could not be written is placed without its
    // effect; the writer has told why.
    const std::function<BOOL(CShapeParent&)> make = [](CShapeParent& object) { return object.HasTextMotionScript(); };
    const std::function<BOOL(CShapeParent&)> enter = [](CShapeParent& object) {
        return !object.HasMotionScriptFlag() && !object.IsComponentDefinition();
    };
    const std::function<void(CZivMovie&, CShapeParent&)> record = [&](CZivMovie& timeline, CShapeParent& object) {
        WriteMotionScriptSwf(&timeline, &object, counter);
    };
    SwfFileWalk walk{*this, make, enter, record, TRUE};
    WalkForSwfFiles(walk, pTimeline);
}

BOOL CAs3BuildState::WriteMotionScriptSwf(CZivMovie* pTimeline, CShapeParent* pObject, int& counter)
{
    CZivProject& project = m_Project;
    const CSwfExportRunScope run(project);
    CExportSwf0* pWriter = &run.Writer();
    if (!pTimeline || !pObject || !project.m_pMainMovie || !pWriter)
        return FALSE;
    // The movie is written as one of version 8 without a preloader: the
    // project's settings are back as they were on every way out.
    struct Restore
    {
        CZivProject& doc;
        int version = doc.m_nSwfVersion;
        BOOL bPreloader = doc.m_bHasPreloader;
        ~Restore()
        {
            doc.m_nSwfVersion = version;
            doc.m_bHasPreloader = bPreloader;
            doc.m_pMainMovie->FreeExportTemporaries();
            doc.m_pMainMovie->ClearFrameMarks();
            doc.ClearSharedExportLinks();
            doc.ClearExportIds();
            doc.ClearExportResources();
        }
    } restore{project};
    project.m_nSwfVersion = 8;
    project.m_bHasPreloader = 0;
    project.ClearExportResources();
    project.PrepareMovieTree(project.m_pMainMovieHolder);
    project.PrepareExport(project.m_pMainMovie);
    project.BuildExportResources();
    project.ClearExportFlags(project.m_pMainMovie);
    project.ClearExportIds();
    if (!pWriter->BeginMovie(8, project.m_nMovieWidth, project.m_nMovieHeight, project.m_nFrameRate)) {
        pWriter->Close(TRUE);
        return FALSE;
    }
    if (CString folder; QxModelHost().GetExportProgramFolder(project, folder))
        pWriter->SetProgramFolder(folder);
    pWriter->SetCompression(0);
    pWriter->WriteFrameCountPlaceholder(1);
    pWriter->WriteFileAttributes(project.m_nPlaybackSecurity == 1 ? 1 : 0, project.m_strMetaTitle,
                                 project.m_strMetaDescription, FALSE);
    pWriter->WriteSetBackgroundColor(project.m_crBackground);
    int id = 0;
    if (!pTimeline->ExportSwfFonts(&id) || !pTimeline->ExportSwfBitmaps(&id)
        || !pTimeline->ExportMotionScriptClipsOfShape(&id, pObject) || pObject->GetClipExportId() == 0) {
        pWriter->Close(TRUE);
        return FALSE;
    }
    // The effect clip at the movie's origin: the loader that shows the file
    // stands where the object stands.
    pWriter->WritePlaceObject2(pObject->GetClipExportId(), 1, "test", nullptr, 0, 0, 0x10000, 0x10000, 0, 0, 0);
    pWriter->WriteShowFrame();
    pWriter->PatchFrameCount(1 + pWriter->Session().m_nTrailingFrames);
    pWriter->WriteEndTag();
    CString number;
    number.Format("%d", counter);
    const CString file = project.GetExportTemporaryFolder() + "ms_" + number + ".swf";
    const BOOL bWritten = pWriter->Finish(file) && !pWriter->HasFailed();
    pWriter->Close(TRUE);
    pObject->SetClipExportId(0);
    if (!bWritten)
        return FALSE;
    ++counter;
    auto* pRecord = new CSwfFileMovieID(pObject, file);
    pRecord->m_strBytesClass = "ms_" + number + "_swf";
    pRecord->m_strInstanceClass = "ms_" + number + "_mc";
    pRecord->m_strBytesPackage = kSwfBytesPackage;
    pRecord->m_strInstancePackage = kSwfInstancesPackage;
    AddSwfFileMovie(pRecord);
    return TRUE;
}

void CAs3BuildState::RegisterEmbeddedSwf(CShapeParent* pObject, int& counter)
{
    CString number;
    number.Format("%d", counter++);
    CString file;
    pObject->GetSourcePath(file);
    m_Project.MakeAbsolutePath(file);
    auto* pRecord = new CSwfFileMovieID(pObject, file);
    CString name = "__EmbedSwf" + number;
    MakeUniqueInstanceName(name);
    pRecord->m_strBytesClass = name;
    pRecord->m_strInstanceClass = name;
    pRecord->m_strBytesPackage = kSwfBytesPackage;
    pRecord->m_strInstancePackage = kSwfInstancesPackage;
    AddSwfFileMovie(pRecord);
}

BOOL QxDeclareEmbeddedSwfClasses(CAs3BuildState& doc, CExportSwf0& writer, int* pCounter)
{
    CSwfExportSession& session = writer.Session();
    for (int i = 0; i < doc.m_SwfFileMovieIds.GetSize(); ++i) {
        const auto* pRecord = dynamic_cast<const CSwfFileMovieID*>(doc.m_SwfFileMovieIds[i]);
        if (!pRecord)
            continue;
        // A file that is not there would leave a loader of nothing.
        if (!SystemPath::Exists(pRecord->m_strFile) || SystemPath::IsDirectory(pRecord->m_strFile)) {
            QxRunReport().Tell("Can't find binary file " + pRecord->m_strFile, MB_OK, ReportSeverity::kError,
                               pRecord->m_strFile);
            return FALSE;
        }
        const int id = ++*pCounter;
        if (!writer.CheckCharacterId(id))
            return FALSE;
        session.m_ReservedIds.push_back(id);
        session.m_ReservedObjectIds[pRecord->m_pObject] = id;
        doc.DeclareEmbeddedByteArrayClass(pRecord->m_strBytesClass, pRecord->m_strFile, pRecord->m_strBytesPackage);
        doc.DeclareSwfInstanceClass(pRecord->m_strInstanceClass, pRecord->m_strInstancePackage,
                                    pRecord->m_strBytesClass, pRecord->m_strBytesPackage);
        doc.GetProject().AddSymbolClass(new CPackageSymbolClass(pRecord->m_strInstanceClass, pRecord->m_strInstanceClass,
                                                   pRecord->m_strInstancePackage + "." + pRecord->m_strInstanceClass,
                                                   id));
    }
    return TRUE;
}
