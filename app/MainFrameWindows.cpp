// The main window's floating windows: the close operation of each window and
// the command that a window posts to the main window when the user closes
// it, the bones palette's create, show, hide and close, and the open windows
// handed to the application when the main window closes, for the next start.
//
// A floating window exists exactly while its slot holds it. The main window
// clears the slot and asks the window to destroy itself; a window that goes
// by itself clears its own slot. A close command that comes twice (from the
// window and from its title) finds the slot empty the second time.
#include "app/MainFrame.h"

#include "app/BonesDialogs.h"
#include "app/ZivApp.h"
#include "platform/IdleUpdate.h"

namespace {

// The commands the floating windows post when they are closed.
constexpr UINT kCloseObjectsList = 601, kCloseFramesList = 548, kCloseScenesList = 928, kClosePagesList = 6222,
               kCloseSymbolLibrary = 947, kCloseTimeline = 639, kCloseProperties = 499, kCloseNumeric = 667,
               kCloseFillAndEffect = 547, kCloseMovieOverview = 750, kCloseGuide = 953, kCloseFloatingHelp = 1015,
               kCloseSwfImportProgress = 839;

// Clears the open flag and the slot, then destroys the window.
void CloseSlot(CWnd*& pSlot, BOOL* pOpen)
{
    if (!pSlot)
        return;
    if (pOpen)
        *pOpen = 0;
    CWnd* pWindow = pSlot;
    pSlot = nullptr;
    pWindow->DestroyWindow();
}

} // namespace

void CMainFrame::MapFloatingWindowCommands()
{
    MapCommand(kCloseObjectsList, [this] { CloseObjectsList(); });
    MapCommand(kCloseFramesList, [this] { CloseFramesList(); });
    MapCommand(kCloseScenesList, [this] { CloseScenesList(); });
    MapCommand(kClosePagesList, [this] { ClosePagesList(); });
    MapCommand(kCloseSymbolLibrary, [this] { CloseSymbolLibrary(); });
    MapCommand(kCloseTimeline, [this] { CloseTimeline(); });
    MapCommand(kCloseProperties, [this] { CloseFloatingWindow(); });
    MapCommand(kCloseNumeric, [this] { CloseNumericTransform(); });
    MapCommand(kCloseFillAndEffect, [this] { CloseFillAndEffectDialogs(); });
    MapCommand(kCloseMovieOverview, [this] { CloseMovieOverview(); });
    MapCommand(kCloseGuide, [this] { CloseGuide(); });
    MapCommand(kCloseFloatingHelp, [this] { CloseFloatingHelp(); });
    MapCommand(kCloseSwfImportProgress, [this] { CloseSwfImportProgress(); });
    MapListWindowCommands();
}

void CMainFrame::CloseObjectsList()
{
    CloseSlot(m_pShapesDlg, &m_bShapesDlgOpen);
    CloseSlot(m_pShapesTitle, nullptr);
}

void CMainFrame::CloseFramesList()
{
    CloseSlot(m_pFramesDlg, &m_bFramesDlgOpen);
    CloseSlot(m_pFramesTitle, nullptr);
}

void CMainFrame::ClosePagesList()
{
    CloseSlot(m_pPagesDlg, &m_bPagesDlgOpen);
    CloseSlot(m_pPagesTitle, nullptr);
}

void CMainFrame::CloseSymbolLibrary()
{
    CloseSlot(m_pSymbolLibrary, &m_bSymbolLibraryOpen);
    CloseSlot(m_pSymbolsTitle, nullptr);
}

void CMainFrame::CloseTimeline()
{
    if (!m_pScoreDlg)
        return;
    m_bScoreDlgOpen = 0;
    // What the timeline still has to bring up to date is done before it goes.
    SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    CloseSlot(m_pScoreDlg, nullptr);
    CloseSlot(m_pScoreTitle, nullptr);
}

void CMainFrame::CloseFloatingWindow()
{
    if (!m_pPropertiesDlg)
        return;
    // The panel opens next time where it stands now, even partly off the screen.
    if (CZivApp* pApp = QxGetZivApp()) {
        CRect rc;
        m_pPropertiesDlg->GetWindowRect(&rc);
        pApp->nXPropertyDlg = rc.left;
        pApp->nYPropertyDlg = rc.top;
    }
    CloseSlot(m_pPropertiesDlg, &m_bPropertiesShown);
    CloseSlot(m_pPropertiesTitle, nullptr);
}

void CMainFrame::CloseFillAndEffectDialogs()
{
    CloseFillDialog();
    CloseSlot(m_pDropShadowDlg, nullptr);
}

void CMainFrame::CloseMovieOverview()
{
    CloseSlot(m_pAllObjectsDlg, &m_bAllObjectsDlgOpen);
    CloseSlot(m_pExplorerTitle, nullptr);
}

void CMainFrame::CloseGuide()
{
    if (!m_pGuideWizard)
        return;
    CloseSlot(m_pGuideWizard, &m_bGuideOpen);
    // The list windows the tutorial put away come back.
    ReopenListWindows();
}

void CMainFrame::CloseFloatingHelp()
{
    CloseSlot(m_pFloatingHelpDlg, &m_bFloatingHelpOpen);
}

void CMainFrame::CloseSwfImportProgress()
{
    // The report of an import that still runs stays with the run, which
    // stops after its current tag and then lets the window go.
    if (m_bSwfImportRunning)
        return;
    CloseSlot(m_pSwfImportProgress, nullptr);
}

void CMainFrame::CloseUndoHistory()
{
    if (CWnd* pWindow = m_pUndoHistoryDlg) {
        ForgetHistoryWindow(pWindow);
        pWindow->DestroyWindow();
    }
}

void CMainFrame::CloseRedoHistory()
{
    if (CWnd* pWindow = m_pRedoHistoryDlg) {
        ForgetHistoryWindow(pWindow);
        pWindow->DestroyWindow();
    }
}

// ---------------------------------------------------------------------------
// The bones palette

void CMainFrame::CreateBonesPalette()
{
    OpenBonesPalette();
}

void CMainFrame::ShowBonesPalette()
{
    if (!m_pBonesTools)
        OpenBonesPalette();
    else
        m_pBonesTools->SetWindowPos(nullptr, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CMainFrame::HideBonesPalette()
{
    if (m_pBonesTools)
        m_pBonesTools->SetWindowPos(nullptr, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

void CMainFrame::CloseBonesPalette()
{
    CloseSlot(m_pBonesTools, nullptr);
}

// ---------------------------------------------------------------------------
// Kept for the next start

void CMainFrame::SaveFloatingWindowState() const
{
    // The places of the windows are kept by the windows themselves when
    // they go; which of them are open is known only here.
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    pApp->bShowShapes = m_bShapesDlgOpen ? 1 : 0;
    pApp->bShowFrames = m_bFramesDlgOpen ? 1 : 0;
    pApp->bShowScore = m_bScoreDlgOpen ? 1 : 0;
    pApp->bShowExplorer = m_bAllObjectsDlgOpen ? 1 : 0;
}
