// The main window's own timers, each deferring work until the message that
// asked for it has been handled: the refresh of the properties panel after
// tools and commands made objects (250 ms after the last request), the end
// of the grace period after the group-select dialog closed (500 ms), the
// completion of a close of the window (500 ms) and the autosave of a saved
// project. Every timer has an id of its own, so that one purpose never
// takes the expiry of another; a timer's slot holds its id while it runs
// and 0 otherwise. Here too: making the object select tool current for the
// lists and the timeline.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/MessageBox.h"

#include <algorithm>

using namespace MainFrameIds;

namespace {

constexpr UINT kGroupSelectPeriod = 500, kPropertiesPeriod = 250, kClosePeriod = 500;
constexpr UINT kPropertiesCommand = 32952; // Objects > Properties

} // namespace

// ---------------------------------------------------------------------------
// Starting and stopping

namespace {

// Starts the window timer; a failure is told in a system-modal box.
UINT_PTR StartWindowTimer(CMainFrame* pFrame, UINT_PTR nId, UINT nPeriod, const char* pszCaption)
{
    const UINT_PTR nTimer = pFrame->SetTimer(nId, nPeriod, nullptr);
    if (nTimer == 0)
        pFrame->MessageBox("Unable to obtain timer", pszCaption, MB_OK | MB_SYSTEMMODAL);
    return nTimer;
}

// Kills the timer of the slot and empties the slot, whether or not the
// kill worked.
BOOL StopWindowTimer(CMainFrame* pFrame, UINT_PTR& nSlot)
{
    if (nSlot == 0)
        return FALSE;
    const BOOL bKilled = pFrame->KillTimer(nSlot);
    nSlot = 0;
    return bKilled;
}

} // namespace

UINT_PTR CMainFrame::StartGroupSelectTimer()
{
    StopGroupSelectTimer();
    return StartWindowTimer(this, kGroupSelectTimerId, kGroupSelectPeriod, "IDT_TIMER_0");
}

UINT_PTR CMainFrame::StartPropertiesRefreshTimer()
{
    StopPropertiesRefreshTimer();
    return StartWindowTimer(this, kPropertiesTimerId, kPropertiesPeriod, "IDT_TIMER_0");
}

UINT_PTR CMainFrame::StartAutoSaveTimer()
{
    StopAutoSaveTimer();
    return StartWindowTimer(this, kAutoSaveTimerId, AutoSavePeriod(m_nAutoSaveInterval), "IDT_TIMER_2");
}

BOOL CMainFrame::StopGroupSelectTimer()
{
    return StopWindowTimer(this, m_nGroupSelectTimer);
}

BOOL CMainFrame::StopPropertiesRefreshTimer()
{
    return StopWindowTimer(this, m_nPropertiesTimer);
}

BOOL CMainFrame::StopAutoSaveTimer()
{
    return StopWindowTimer(this, m_nAutoSaveTimer);
}

UINT CMainFrame::AutoSavePeriod(int nInterval)
{
    // The preference offers 10, 20, ... 60 minutes.
    const int nIndex = std::clamp(nInterval, 0, 5);
    return static_cast<UINT>(nIndex + 1) * 10u * 60u * 1000u;
}

// ---------------------------------------------------------------------------
// The work the timers defer

void CMainFrame::RequestPropertiesRefresh(BOOL bEvenIfClosed)
{
    if (!bEvenIfClosed && !m_bPropertiesShown)
        return;
    m_nPropertiesTimer = StartPropertiesRefreshTimer();
}

void CMainFrame::AutoSaveIfAllowed()
{
    if (!m_bAutoSaveAllowed)
        return;
    if (CZivDoc* pDoc = GetDocument())
        pDoc->AutoSave();
}

void CMainFrame::ArmAutoSave()
{
    if (m_bAutoSave && m_bAutoSaveAllowed && m_nAutoSaveTimer == 0)
        m_nAutoSaveTimer = StartAutoSaveTimer();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 0) {
        CFrameWnd::OnTimer(nIDEvent);
        return;
    }
    if (nIDEvent == m_nGroupSelectTimer) {
        StopGroupSelectTimer();
        ClearGroupSelectFlag();
    } else if (nIDEvent == m_nPropertiesTimer) {
        StopPropertiesRefreshTimer();
        // The panel closes; Objects > Properties opens it again for the
        // selection of now. A panel waiting in one of its handlers is
        // rebuilt a little later.
        if (IsPropertiesPanelBusy()) {
            m_nPropertiesTimer = StartPropertiesRefreshTimer();
        } else {
            CloseFloatingWindow();
            PostMessage(WM_COMMAND, kPropertiesCommand, 0);
        }
    } else if (nIDEvent == m_nAutoSaveTimer) {
        StopAutoSaveTimer();
        AutoSaveIfAllowed();
        // The next copy follows one period later.
        ArmAutoSave();
    } else if (nIDEvent == m_nCloseTimer) {
        // The close goes on as the framework closes a frame; the timer ends
        // with the window (or runs again when the close was cancelled).
        StopWindowTimer(this, m_nCloseTimer);
        CFrameWnd::OnClose();
        return;
    }
    CFrameWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------
// The object select tool for the lists and the timeline

void CMainFrame::SwitchToSelectTool(CKeyFrame* pKeyFrame)
{
    const bool bPointTool = m_nCurrentTool == static_cast<int>(kSelectPoints) ||
                            m_nCurrentTool == static_cast<int>(kSelectPointsAll) ||
                            m_nCurrentTool == static_cast<int>(kSelectPointsToLast) ||
                            m_nCurrentTool == static_cast<int>(kSelectPointsToFirst);
    if (bPointTool || m_bPointsSelected) {
        if (pKeyFrame)
            pKeyFrame->UnselectPoints();
        m_bPointsSelected = 0;
    }
    for (UINT nTool : {kSelectObjects, kSelectObjectsAll, kSelectObjectsToFirst, kSelectObjectsToLast})
        if (m_nCurrentTool == static_cast<int>(nTool))
            return;
    m_nCurrentTool = static_cast<int>(kSelectObjects);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    m_nSelectionScope = 0;
    m_bPointMode = 0;
}
