// The style script of a key frame in the ActionScript 1/2 export: the body
// starts a text with the shared style object and lets every shape of the key
// frame append the set-up script of a component that first shows there
// (CZivMovie::CollectStyleScripts, ShapeByFrame::AppendComponentStartCode).
// The component kinds write their own lines (ShapeByFrame::WriteFrameScript).
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

void ShapeByFrame::AppendComponentStartCode(CZivProjectFile* pDoc, CString& text, int n, BOOL& bAdded)
{
    CShapeParent* pParent = GetParentShape();
    // Only the first generation of components is set up by script; the two
    // later ones carry their settings in their clips.
    if (!IsComponent() || !pParent || pParent->IsVersion1() || pParent->IsVersion2())
        return;
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    if (n > 0 && pMovie) {
        // The nearest earlier frame whose key frame plays decides.
        for (int k = n - 1; k >= 0; --k) {
            CKeyFrame* pEarlier = pMovie->GetKeyFrame(pMovie->FindNthKeyFrameIndex(k));
            if (!pEarlier || pEarlier->m_bSkipInPlay)
                continue;
            if (pEarlier->FindShapeByParent(pParent))
                return;   // already set up there
            break;
        }
    }
    bAdded = 1;
    CString code;
    WriteFrameScript(code);
    text += code;
}

int CZivMovie::CollectStyleScripts(CString& text, int i)
{
    CKeyFrame* pFrame = i >= 0 && i < GetKeyFrameCount() ? GetKeyFrame(i) : nullptr;
    CZivProjectFile* pDoc = QxProjectFileOf(GetDocument());
    CZivProject* pProject = QxProjectOf(pDoc);
    if (!pFrame || !pProject)
        return 0;
    // The shapes look back through the document's current movie: for the
    // length of the walk that is this movie.
    CZivMovie* pCurrent = pProject->ZvDocCurrentMovie;
    pProject->ZvDocCurrentMovie = this;
    const int n = GetVisibleFrameNumber(i);
    BOOL bAdded = 0;
    for (int k = 0; k < pFrame->GetShapeCount(); ++k)
        if (ShapeByFrame* pShape = pFrame->GetShape(k))
            pShape->AppendComponentStartCode(pDoc, text, n, bAdded);
    pProject->ZvDocCurrentMovie = pCurrent;
    return bAdded ? 1 : 0;
}
