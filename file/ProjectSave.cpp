// Saving a project: written to temporary files and put in place in one
// step, so that a failed save leaves the former file whole.
#include "file/ProjectFile.h"

#include "common/RunReport.h"
#include "file/DeferredHistoryPurge.h"
#include "file/GzStreamBuf.h"
#include "file/HsBuffer.h"
#include "file/ProjectPaths.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "model/FillPreview.h"
#include "model/ModelHost.h"
#include "model/MovieTree.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FileFind.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"

#include <memory>

namespace {

// The bytes of a finished file appended to a stream; false when either side
// fails.
bool CopyInto(const CString& from, std::ostream& to)
{
    SafeFile::CInputFile input;
    if (!input.Open(from))
        return false;
    std::istream& in = input.Stream();
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof(buffer));
        const std::streamsize n = in.gcount();
        if (n > 0 && !to.write(buffer, n))
            return false;
    }
    return !in.bad() && to.good();
}

} // namespace

int ZivSaveProject(CZivProject& project, const ZivSaveRequest& request)
{
    CZivProjectFile* pDoc = QxProjectFileOf(&project);
    if (!pDoc)
        return 0;
    const CString& target = request.target;
    const BOOL bAutoSave = request.bAutoSave;
    if (!ZivHasExtension(target, "ziv")) {
        QxRunReport().Tell(QxLoadText(2951), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    // A file its owner made read-only is not replaced. The one look at the
    // target also says whether the save makes it, and the file written
    // beside it takes what the look found.
    const SystemPath::TargetStatus former = SystemPath::LookAtTarget(target);
    if (former.bReadOnly) {
        QxRunReport().Tell("Cannot save: \"" + ZivProjectPaths::NameOf(target) + "\" is read-only.", MB_OK, ReportSeverity::kError,
                           target);
        return 0;
    }
    project.m_ScriptName = ZivProjectPaths::TitleOf(target) + "_ziv";
    for (const char* gone : {" ", "~", ".", "-"})
        project.m_ScriptName.Replace(gone, "");
    project.m_ShapeLost = 0;
    // What an open fill preview left to place goes into the file placed.
    QxPlaceWaitingFills();

    // Each step reached is in the file before the save goes on, so that a
    // save that crashes leaves the last one.
    UserFolders::CDataFileLog log;
    if (!log.Open("debugsave.txt")) {
        QxRunReport().Tell(QxLoadText(2007), MB_OK, ReportSeverity::kError, target);
        return 0;
    }
    auto note = [&log](const char* text) { log.Note(text); };

    note("before save from main movie  ");
    CCurrentMovieSaver saver(&project);
    saver.SetMovie(project.m_pMainMovieHolder);
    QxModelHost().AddUserAction(&project, "Save Document");
    // Every text gets the glyphs of its characters in its font, as an open
    // gives them, before the fonts are merged and swept: a new text field's
    // font has none until then, and the project must read back as written.
    WalkMovieTree(project.m_pMainMovie, [](CZivMovie& movie) { movie.RebuildTextGlyphs(); });
    if (request.mergeAssets)
        request.mergeAssets();
    note("after global cleanups  ");

    const CString folder = ZivProjectPaths::FolderOf(target);
    if (request.adjustPaths)
        request.adjustPaths(folder);
    note("after AdjustPaths  ");
    project.m_ProjectFolderNoSlash = ZivProjectPaths::WithoutSlash(folder);
    if (project.m_strProjectFolder != folder)
        project.m_strProjectFolder = folder;

    // The backup keeps the former file of this project, under its own name.
    project.m_TargetWasNew = 0;
    project.m_BackupPath = folder + "~backup_" + ZivProjectPaths::NameOf(target);
    note("before create backup file  ");
    if (!former.bExists)
        project.m_TargetWasNew = 1;
    else if (!bAutoSave)
        SafeFile::Copy(target, project.m_BackupPath);

    // The plain text is written beside the target, under a name of its own
    // that takes the target's only once the file is complete. A compressed
    // save writes the gzip stream (at level 9) in the same pass to a
    // temporary file of this run, copied over the target once complete.
    // The file beside the target is made first in both cases, so that a
    // target that cannot be written stops the save before anything else.
    const CString tempFolder = request.bCompressed ? CZivProject::GetTempFileFolder() : CString();
    const CString gzPath = tempFolder + "/~tempgz.ziv";
    SafeFile::CAtomicFile plain;
    CGzFile gz;
    std::unique_ptr<CGzStreamBuf> gzBuffer;
    std::unique_ptr<std::ostream> gzStream;
    if (!plain.Open(target, former)) {
        QxRunReport().Tell(QxLoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    if (request.bCompressed && tempFolder.IsEmpty()) {
        QxRunReport().Tell(QxLoadText(2007) + " " + gzPath, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    if (request.bCompressed) {
        CHsBuffer check(kZivGzBufferSize);
        if (!check.IsValid()) {
            QxRunReport().Tell("Out of memory", MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
        if (!gz.Open(gzPath, "wb9")) {
            QxRunReport().Tell("Unable to open zlib file in CZivDoc::OnSave", MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
        gz.SetWriteThreads(ZivSaveThreads());
        gzBuffer = std::make_unique<CGzStreamBuf>(gz, kZivGzBufferSize);
        gzStream = std::make_unique<std::ostream>(gzBuffer.get());
    }
    project.m_SavedPath = target;

    // The scenes cover the main movie's key frames.
    int frames = 0;
    for (int i = 0; i < project.GetSceneCount(); ++i)
        frames += project.GetScene(i) ? project.GetScene(i)->GetFrameCount() : 0;
    const int excess = frames - project.m_pMainMovie->GetKeyFrameCount();
    note("before adjust scenes  ");
    if (excess != 0 && project.GetSceneCount() > 0) {
        CScene* pLast = project.GetScene(project.GetSceneCount() - 1);
        if (pLast && pLast->GetFrameCount() - excess > 0)
            pLast->SetFrameCount(pLast->GetFrameCount() - excess);
    }

    // The edit history ends only once the file is in place: a save that
    // fails keeps it. An autosave writes the same bytes, but it is a copy
    // beside the project that leaves the project as it was: the author can
    // still undo what it wrote.
    CDeferredHistoryPurge history;
    ZivOutStream out(gzStream ? *gzStream : plain.Stream(), *QxRecordContextOf(pDoc));
    auto abort = [&]() {
        plain.Abandon();
        gzStream.reset();
        gzBuffer.reset();
        gz.Close();
        SafeFile::Remove(gzPath);
        QxRunReport().Tell(QxLoadText(2026), MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    };
    ZivWriteHeader(out, pDoc, TRUE);
    note("before saving preloader  ");
    ZivWriteDocumentObjects(out, pDoc);
    ZivWriteSettings(out, pDoc, TRUE);
    ZivWriteSamples(out, pDoc, note);
    note("before saving scenes  ");
    for (int i = 0; i < project.GetSceneCount(); ++i) {
        CScene* pScene = project.GetScene(i);
        if (pScene && !pScene->Save(out, pDoc))
            return abort();
    }
    project.m_nMovieSaveCounter = 0;
    ZivClearMovieSaveNumbers(pDoc);
    note("before saving libmovieclips  ");
    if (!ZivWriteLibrary(out, pDoc))
        return abort();
    note("before saving movie clips  ");
    if (!project.m_pMainMovie->SaveContent(out, project.m_pMainMovieHolder))
        return abort();
    out.Line("$end$");
    note("before compressing file  ");
    if (gzStream) {
        gzStream->flush();
        const bool bWritten = gzStream->good();
        gzStream.reset();
        gzBuffer.reset();
        if (gz.Close() != ZLIB_OK || !bWritten) {
            QxRunReport().Tell("Unable to compress data using gzwrite\r\n" + target, MB_OK, ReportSeverity::kError,
                               target);
            SafeFile::Remove(gzPath);
            saver.Restore();
            return 0;
        }
        note("before copying compressed file to final file  ");
        // The former file is replaced only by a complete new one.
        const bool bCopied = CopyInto(gzPath, plain.Stream()) && plain.Commit();
        SafeFile::Remove(gzPath);
        if (!bCopied) {
            plain.Abandon();
            QxRunReport().Tell(QxLoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
            saver.Restore();
            return 0;
        }
    } else if (!plain.Commit()) {
        QxRunReport().Tell(QxLoadText(2007) + " " + target, MB_OK, ReportSeverity::kError, target);
        saver.Restore();
        return 0;
    }
    if (!bAutoSave)
        history.Commit();
    note("before SaveMovie restore  ");
    saver.Restore();

    if (!bAutoSave) {
        // The file is safely written: only now is the project unmodified.
        if (request.written)
            request.written();
        if (ZivProjectPaths::NameOf(target).Find("AutoSave_") != 0) {
            CFileFind finder;
            BOOL more = finder.FindFile(folder + "AutoSave_*.ziv");
            while (more) {
                more = finder.FindNextFile();
                // The search ignores case; only the program's own autosaves go.
                const CString name = finder.GetFileName();
                if (!finder.IsDirectory() && name.Find("AutoSave_") == 0 && name.Right(4) == ".ziv")
                    SafeFile::Remove(finder.GetFilePath());
            }
        }
    }
    if (project.m_ShapeLost)
        QxRunReport().Tell(QxLoadText(2942), MB_OK, ReportSeverity::kWarning, target);
    note("before final return  ");
    return 1;
}
