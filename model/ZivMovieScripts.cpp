// The version probes of the scripts (model/ZivMovieScripts.h): one movie's
// (CZivMovie), the movie tree's (CZivDoc) and the trial write around them;
// the version the scripts are read in.
#include "model/ZivMovieScripts.h"

#include "actions/Action.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"

#include <algorithm>

namespace {

BOOL g_bProbeRunning = FALSE;

CZivDoc* DocumentOf(const CZivMovie& movie)
{
    return movie.GetDocument() ? movie.GetDocument() : QxDocumentOf(QxGetProject());
}

// Every action of the movie written for the probes.
void WriteActionsForProbe(CZivMovie& movie)
{
    CZivDoc* pDoc = DocumentOf(movie);
    CExportSwf0* pWriter = pDoc ? pDoc->GetExportSwf() : nullptr;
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
    const CZivDoc* pDoc = DocumentOf(*this);
    return pDoc && pDoc->ScriptNeedsVersion6() ? 1 : 0;
}

int CZivMovie::ActionsNeedVersion7()
{
    WriteActionsForProbe(*this);
    const CZivDoc* pDoc = DocumentOf(*this);
    return pDoc && pDoc->ScriptNeedsVersion7() ? 1 : 0;
}

void CZivDoc::TreeNeedsVersion6Script(CZivMovie* pMovie, BOOL& bFound)
{
    bFound = WalkMovieTree(pMovie, [](CZivMovie& movie) { return movie.NeedsVersion6Script() != 0; }) ? 1 : 0;
}

void CZivDoc::TreeNeedsVersion7Script(CZivMovie* pMovie, BOOL& bFound)
{
    bFound = WalkMovieTree(pMovie, [](CZivMovie& movie) { return movie.NeedsVersion7Script() != 0; }) ? 1 : 0;
}

BOOL QxRunScriptProbe(CZivDoc& doc, BOOL bVersion7)
{
    CZivMovie* pMain = doc.GetMainMovie();
    if (g_bProbeRunning || !pMain)
        return FALSE;
    CExportSwf0* pWriter = doc.EnsureExportSwf();
    if (pWriter->IsOpen())
        return FALSE;
    if (!TreeHasActions(pMain)) {
        // Nothing to compile: the mark is left clear, as the trial write
        // would leave it, without the write.
        if (bVersion7)
            doc.SetScriptNeedsVersion7(FALSE);
        else
            doc.SetScriptNeedsVersion6(FALSE);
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
        doc.SetScriptNeedsVersion7(FALSE);
        doc.TreeNeedsVersion7Script(pMain, bFound);
    } else {
        doc.SetScriptNeedsVersion6(FALSE);
        doc.TreeNeedsVersion6Script(pMain, bFound);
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

int QxScriptSourceVersion(CZivDoc* pDoc)
{
    if (!pDoc)
        return 0;
    int version = pDoc->GetSwfVersion();
    if (const CExportSwf0* pWriter = pDoc->GetExportSwf())
        version = std::max(version, pWriter->GetVersion());
    return version;
}

void QxMakeIncludePathAbsolute(CZivDoc* pDoc, CString& path)
{
    if (pDoc)
        pDoc->MakeAbsolutePath(path);
}
