// The list windows around a change of content. Opening a project, inserting
// one, entering or leaving the timeline of a clip or a button, switching
// the skill level and the like replace the objects that the floating list
// windows show. Before such a change CloseListWindows closes the small
// windows and those that are made anew each time (properties panel, List of
// Scenes, List of Pages) and empties the lists of the others, which stay
// open so that their places survive; after it ReopenListWindows opens or
// refills each for the new content. Which were open is remembered in the
// reopen flags; the pending flags ask for windows that were not open (the
// way out of a button's states, where some windows cannot be shown).
#include "app/MainFrame.h"

#include "app/ListWindowDlgs.h"
#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "panels/ScoreWindow.h"
#include "platform/Controls.h"

using namespace MainFrameIds;

namespace {

constexpr UINT kTimelineCommand = 638, kSymbolLibraryCommand = 33204;

// Empties the list of a list window that stays open; nothing for the
// windows that have no list of their own.
void EmptyListWindow(CWnd* pWindow)
{
    if (auto* pShapes = dynamic_cast<CShapesDlg*>(pWindow))
        pShapes->DeleteAllItems();
    if (auto* pExplorer = dynamic_cast<CExplorerListDlg*>(pWindow))
        pExplorer->EmptyList();
}

} // namespace

void CMainFrame::CloseListWindows()
{
    CloseUndoHistory();
    CloseRedoHistory();
    CloseFloatingHelp();
    CloseFillDialog();
    CloseFillAndEffectDialogs();
    CloseNumericTransform();
    // Scenes and pages: a window closed now leaves its flag as it was, so a
    // window open at an earlier suspension still comes back.
    if (m_bScenesDlgOpen) {
        m_bReopenScenesDlg = 1;
        CloseScenesList();
    }
    if (m_bPagesDlgOpen) {
        m_bReopenPagesDlg = 1;
        ClosePagesList();
    }
    m_bReopenPropertiesPanel = m_bPropertiesShown ? 1 : 0;
    if (m_bPropertiesShown)
        CloseFloatingWindow();
    m_bReopenShapesDlg = m_bShapesDlgOpen ? 1 : 0;
    if (m_bShapesDlgOpen)
        EmptyListWindow(m_pShapesDlg);
    m_bReopenFramesDlg = m_bFramesDlgOpen ? 1 : 0;
    if (m_bFramesDlgOpen)
        EmptyListWindow(m_pFramesDlg);
    // The timeline and the overview keep their windows; what they list is
    // built again on the way back.
    m_bReopenScoreDlg = m_bScoreDlgOpen ? 1 : 0;
    if (auto* pScore = m_bScoreDlgOpen ? dynamic_cast<CScoreDlg*>(m_pScoreDlg) : nullptr)
        pScore->ClearRows();
    m_bReopenAllObjectsDlg = m_bAllObjectsDlgOpen ? 1 : 0;
    if (m_bAllObjectsDlgOpen)
        EmptyListWindow(m_pAllObjectsDlg);
}

void CMainFrame::ReopenListWindows()
{
    const CZivDoc* pDoc = GetDocument();
    const BOOL bButtonStates = IsEditingButtonMovie();
    // A window that exists is refilled through its list model, else its
    // menu command opens it.
    const auto refillOrOpen = [this](CWnd* pWindow, UINT nCommand) {
        if (pWindow) {
            if (CTreeList* pModel = FindListWindow(nCommand))
                pModel->Rebuild(1);
        } else {
            SendMessage(WM_COMMAND, nCommand, 0);
        }
    };
    if (m_bReopenShapesDlg)
        refillOrOpen(m_pShapesDlg, kListOfObjects);
    if ((m_bReopenFramesDlg || m_bFramesDlgPending) && !bButtonStates) {
        if (m_pFramesDlg) {
            // The window lists by scene when the document has several scenes;
            // a window of the other kind gives way to the right one.
            const BOOL bScenesKind = dynamic_cast<CFramesScenesDlg*>(m_pFramesDlg) != nullptr;
            const BOOL bFits = bScenesKind ? (pDoc && pDoc->UsesScenes())
                                           : !(pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1);
            if (bFits) {
                refillOrOpen(m_pFramesDlg, kListOfKeyFrames);
            } else {
                CloseFramesList();
                PostMessage(WM_COMMAND, kListOfKeyFrames, 0);
            }
        } else {
            SendMessage(WM_COMMAND, kListOfKeyFrames, 0);
        }
        m_bFramesDlgPending = 0;
    }
    if ((m_bReopenScoreDlg || m_bScoreDlgPending) && !bButtonStates) {
        if (auto* pScore = m_bScoreDlgOpen ? dynamic_cast<CScoreDlg*>(m_pScoreDlg) : nullptr)
            pScore->RebuildRows();
        else
            SendMessage(WM_COMMAND, kTimelineCommand, 0);
        m_bScoreDlgPending = 0;
    }
    if (m_bReopenAllObjectsDlg)
        refillOrOpen(m_pAllObjectsDlg, kMovieOverview);
    // A library hidden around a play counts as closed.
    if (m_bReopenSymbolLibrary && !m_bSymbolLibraryOpen)
        SendMessage(WM_COMMAND, kSymbolLibraryCommand, 0);
    else
        RefreshSymbolLibrary();   // an open library lists the timelines that stand now
    if ((m_bReopenScenesDlg || m_bScenesDlgPending) && !m_pScenesDlg && !bButtonStates) {
        SendMessage(WM_COMMAND, kListOfScenes, 0);
        m_bScenesDlgPending = 0;
    }
    if ((m_bReopenPagesDlg || m_bPagesDlgPending) && !m_pPagesDlg && !bButtonStates) {
        SendMessage(WM_COMMAND, kListOfPages, 0);
        m_bPagesDlgPending = 0;
    }
}
