// The project's edited timeline: object numbers and the history of the
// whole edited movie.
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

CZivProjectFile* QxProjectFileOfMovie(const CZivMovie* pMovie)
{
    return QxProjectFileOf(QxProjectOfMovie(pMovie));
}

CZivProject* QxProjectOfMovie(const CZivMovie* pMovie)
{
    return pMovie && pMovie->GetDocument() ? pMovie->GetDocument() : QxGetProject();
}

int CZivProject::NewObjectNumber() { return Movie() ? Movie()->NewObjectNumber() : 0; }

void CZivProject::ClearGlobalFlags()
{
    if (!Movie())
        return;
    for (int i = 0; i < Movie()->GetKeyFrameCount(); ++i) {
        if (CKeyFrame* pFrame = Movie()->m_KeyFrames[i])
            pFrame->ClearGlobalFlags();
    }
}

void CZivProject::TrimHistory(int keep)
{
    if (!Movie())
        return;
    for (int i = 0; i < Movie()->GetKeyFrameCount(); ++i) {
        if (CKeyFrame* pFrame = Movie()->m_KeyFrames[i])
            pFrame->TrimHistory(keep);
    }
}
