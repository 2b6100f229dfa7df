// The document's side of the bones mode: the current movie's key frames are
// parked while the bones of one shape are edited in a bones frame of their
// own, and come back when the mode ends.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"

void CZivDoc::PrepareBonesMode()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->UnselectAllBonePoints();
}

void CZivDoc::SaveFramesForBones()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->EnterBonesCreation();
    ResetCachedFrames();
}

void CZivDoc::AddBonesFrame()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->AppendNewBonesFrame();
    ResetCachedFrames();
}

BOOL CZivDoc::LeaveBonesMode()
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (pMovie)
        pMovie->LeaveBonesCreation();
    ResetCachedFrames();
    // A movie that keeps its bones frame has not taken its key frames back:
    // leaving the mode now would lose them.
    if (pMovie && pMovie->GetParkedKeyFrameCount() > 0)
        return FALSE;
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    if (pFrame)
        pFrame->m_bBonesMode = 0;
    QxMainWindow().bBonesMode = 0;
    return TRUE;
}
