// The version probes of the scripts (model/ZivMovieScripts.h): one movie's
// (CZivMovie), the movie tree's (CZivProject) and the trial write around them;
// the version the scripts are read in.
#include "model/ZivMovieScripts.h"
#include "swf/SwfExportRun.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"

#include <algorithm>

namespace {

BOOL g_bProbeRunning = FALSE;

// Every action of the movie written for the probes.
void WriteActionsForProbe(CZivMovie& movie)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(QxProjectOfMovie(&movie));
    if (!pWriter)
        return;
    // The key frames as FindNthKeyFrameIndex numbers them, in one walk:
    // empty slots and frame groups are passed over. Writing an action reads
    // the key frames but adds, removes or moves none.
    for (int i = 0; i < movie.GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = movie.GetKeyFrame(i);
        if (!pFrame || pFrame->IsMarked())
            continue;
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            if (CAction* pAction = pFrame->GetAction(a))
                pAction->WriteSwfActions(pWriter);
    }
    // The objects' actions are condition records: each starts a length mark.
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        if (!pParent)
            continue;
        for (int a = 0; a < pParent->GetActionCount(); ++a) {
            if (CAction* pAction = pParent->GetAction(a)) {
                pWriter->MarkActionLength();
                pAction->WriteSwfActions(pWriter);
            }
        }
    }
}

// Whether any movie of the tree holds an action that the probes would
// write: a key frame's or an object's (every key frame of the list is looked
// at, the probes' among them).
bool TreeHasActions(CZivMovie* pMain)
{
    return WalkMovieTree(pMain, [](CZivMovie& movie) {
        for (int i = 0; i < movie.GetKeyFrameCount(); ++i)
            if (const CKeyFrame* pFrame = movie.GetKeyFrame(i); pFrame && pFrame->GetActionCount() > 0)
                return true;
        for (int i = 0; i < movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* pParent = movie.GetShapeParent(i); pParent && pParent->GetActionCount() > 0)
                return true;
        return false;
    });
}

} // namespace

int CZivMovie::ActionsNeedVersion6()
{
    WriteActionsForProbe(*this);
    const CZivProject* pProject = QxProjectOfMovie(this);
    return pProject && pProject->ScriptNeedsVersion6() ? 1 : 0;
}

int CZivMovie::ActionsNeedVersion7()
{
    WriteActionsForProbe(*this);
    const CZivProject* pProject = QxProjectOfMovie(this);
    return pProject && pProject->ScriptNeedsVersion7() ? 1 : 0;
}

void CZivProject::TreeNeedsVersion6Script(CZivMovie* pMovie, BOOL& bFound)
{
    bFound = WalkMovieTree(pMovie, [](CZivMovie& movie) { return movie.NeedsVersion6Script() != 0; }) ? 1 : 0;
}

void CZivProject::TreeNeedsVersion7Script(CZivMovie* pMovie, BOOL& bFound)
{
    bFound = WalkMovieTree(pMovie, [](CZivMovie& movie) { return movie.NeedsVersion7Script() != 0; }) ? 1 : 0;
}

BOOL QxRunScriptProbe(CZivProject& project, BOOL bVersion7)
{
    CZivMovie* pMain = project.GetMainMovie();
    if (g_bProbeRunning || !pMain)
        return FALSE;
    // The probe writes through the run under way, else through one of its own.
    const CSwfExportRunScope run(project);
    CExportSwf0* pWriter = &run.Writer();
    if (pWriter->IsOpen())
        return FALSE;
    if (!TreeHasActions(pMain)) {
        // Nothing to compile: the mark is left clear, as the trial write
        // would leave it, without the write.
        if (bVersion7)
            project.SetScriptNeedsVersion7(FALSE);
        else
            project.SetScriptNeedsVersion6(FALSE);
        return FALSE;
    }
    const int versionWord = pWriter->GetVersion();
    if (!pWriter->BeginMovie(5, 10, 10, 10)) {
        pWriter->Close(TRUE);
        pWriter->SetVersion(versionWord);
        return FALSE;
    }
    g_bProbeRunning = TRUE;
    BOOL bFound = FALSE;
    if (bVersion7) {
        project.SetScriptNeedsVersion7(FALSE);
        project.TreeNeedsVersion7Script(pMain, bFound);
    } else {
        project.SetScriptNeedsVersion6(FALSE);
        project.TreeNeedsVersion6Script(pMain, bFound);
    }
    g_bProbeRunning = FALSE;
    pWriter->Close(TRUE);
    pWriter->SetVersion(versionWord);
    return bFound;
}

BOOL QxIsScriptProbeRunning()
{
    return g_bProbeRunning;
}

int QxScriptSourceVersion(CZivProject* pProject)
{
    if (!pProject)
        return 0;
    int version = pProject->GetSwfVersion();
    const CExportSwf0* pWriter = CSwfExportRun::WriterOf(pProject);
    version = std::max(version, pWriter ? pWriter->GetVersion() : pProject->m_nSwfVersionWord);
    return version;
}

void QxMakeIncludePathAbsolute(const CZivProject* pProject, CString& path)
{
    if (pProject)
        pProject->MakeAbsolutePath(path);
}
