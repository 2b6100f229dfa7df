// Small utilities of the document: project-relative paths, letting messages
// through during long operations, and the play timer.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/Path.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessagePump.h"
#include "platform/SystemPath.h"

CString CZivDoc::GetProgramFolderBase() const
{
    return m_pApp ? AddTrailingSlash(m_pApp->m_strProgramFolder) : CString();
}

int CZivDoc::PumpMessages(BOOL /*bIdle*/)
{
    // The toolkit runs its own idle work while it handles the waiting
    // events, so there is nothing more to run for the idle flag.
    return QxPumpWaitingMessages() ? 0 : 1;
}

BOOL CZivDoc::StartPlayTimer()
{
    // A timer still running would clear the new frame's wait when the start
    // stops it, so it is stopped before the wait begins.
    StopPlayTimer();
    if (CZivApp* pApp = m_PlayTimerCallback.GetApp())
        pApp->m_bWaitingForFrame = 1;
    UINT nError = 0;
    if (!m_PlayTimer.Start(PlayTimerDelay(m_nFrameRate), nError, QX_PLAY_TIMER_RESOLUTION)) {
        // Without a timer the loop must not wait for ever.
        if (CZivApp* pApp = m_PlayTimerCallback.GetApp())
            pApp->m_bWaitingForFrame = 0;
        return FALSE;
    }
    return TRUE;
}

void CZivDoc::StopPlayTimer()
{
    if (m_PlayTimer.IsRunning())
        m_PlayTimer.Stop();
}

// ---------------------------------------------------------------------------
// The document's small commands. The step commands and Convert to Key act on
// the movie being edited while the main window single-steps through it.

void CZivDoc::MapDocumentCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdStepForward, &CZivDoc::OnStepForward);
    map.MapUpdate(kCmdStepForward, &CZivDoc::OnUpdateStepForward);
    map.MapCommand(kCmdStepBackward, &CZivDoc::OnStepBackward);
    map.MapUpdate(kCmdStepBackward, &CZivDoc::OnUpdateStepBackward);
    map.MapCommand(kCmdConvertToKey, &CZivDoc::OnConvertToKey);
    map.MapUpdate(kCmdConvertToKey, &CZivDoc::OnUpdateConvertToKey);
    // Claimed so that the command goes no further along the routing.
    map.MapCommand(kCmdClaimed608, &CZivDoc::OnCommand608);
    MapSceneCommands(map);
    MapEditBufferCommands(map);
    map.MapCommand(kCmdExportSwf, &CZivDoc::OnExportSwf);
    map.MapUpdate(kCmdExportSwf, &CZivDoc::OnUpdateMainMovieCommand);
    MapHelpCommands(map);
}

CMainFrame* CZivDoc::CommandFrame() const
{
    return m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
}

void CZivDoc::OnUpdateMainMovieCommand(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = CommandFrame();
    BOOL bEnable = !QxMainWindow().bPlaying && GetCurrentMovie() == m_pMainMovie;
    if (pFrame)
        bEnable = bEnable && !pFrame->m_bPlaying && !pFrame->IsEditingButtonMovie() && !pFrame->m_bBonesMode;
    pCmdUI->Enable(bEnable);
}

namespace {

BOOL IsSingleStepping(const CZivDoc& doc)
{
    const CMainFrame* pFrame = doc.m_pMainFrame ? doc.m_pMainFrame : QxGetMainFrame();
    return pFrame && pFrame->m_bSingleStep;
}

} // namespace

// The step keys reach the document also when no menu asked the update
// handler first; outside single-step mode there are no tweens to step.
void CZivDoc::OnStepForward()
{
    if (CZivMovie* pMovie = GetCurrentMovie(); pMovie && IsSingleStepping(*this))
        pMovie->StepForward();
}

void CZivDoc::OnStepBackward()
{
    if (CZivMovie* pMovie = GetCurrentMovie(); pMovie && IsSingleStepping(*this))
        pMovie->StepBackward();
}

void CZivDoc::StartSingleStep()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->StartSingleStep();
}

void CZivDoc::OnUpdateStepForward(CCmdUI* pCmdUI)
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->UpdateStepForward(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CZivDoc::OnUpdateStepBackward(CCmdUI* pCmdUI)
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->UpdateStepBackward(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CZivDoc::OnUpdateConvertToKey(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = CommandFrame();
    pCmdUI->Enable(IsSingleStepping(*this) && m_nStepFrame != 0 && pFrame && !pFrame->IsEditingButtonMovie() &&
                   !pFrame->m_bBonesMode);
}

void CZivDoc::OnConvertToKey()
{
    if (CZivMovie* pMovie = GetCurrentMovie(); pMovie && IsSingleStepping(*this))
        pMovie->ConvertStepToKeyFrame();
}
