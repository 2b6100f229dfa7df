// The main window's list windows and hints: the Views (and Pages) commands
// that open and close the List of Objects, the List of Key Frames, the List
// of Scenes, the List of Pages and the Movie Overview, the commands of the lists' own pop-up
// menus that hide them, and the hint commands that show a help page in the
// floating "Hint" window.
#include "app/MainFrame.h"

#include "app/AllObjectsDlg.h"
#include "app/ListWindowDlgs.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"

using namespace MainFrameIds;

namespace {

constexpr UINT kHideKeyFrames = 4167, kHideShapeList = 168, kZoom = 4243;

// The hint commands: the help page's string and the window that shows it.
struct HintCommand
{
    UINT nID;
    UINT nPageString;
    bool bVideo;              // the HTML5 video player's hint
    bool bNotInButtonStates;  // nothing while a button's states are edited
};
constexpr HintCommand kHints[] = {
    {1016, 1017, false, true},  {1020, 1021, false, true}, {6134, 6137, false, false},
    {6135, 6136, false, true},  {6206, 6208, false, false}, {6207, 6209, false, false},
    {762, 126, true, false},
};
// Where a hint opens on the screen.
constexpr int kHintX = 250, kHintY = 5;

BOOL IsMainMovieEdited(const CZivDoc* pDoc)
{
    return pDoc && pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
}

} // namespace

void CMainFrame::MapListWindowCommands()
{
    // The toggles: with the window open the command closes it.
    const auto toggle = [this](BOOL bOpen, void (CMainFrame::*pfnOpen)(), void (CMainFrame::*pfnClose)(),
                               BOOL bNotInButtonStates) {
        if (m_bPlaying || m_bBonesMode || (bNotInButtonStates && IsEditingButtonMovie()))
            return;
        EndCurrentMode(0, 0);
        if (bOpen)
            (this->*pfnClose)();
        else
            (this->*pfnOpen)();
    };
    MapCommand(kListOfObjects, [this, toggle] {
        toggle(m_bShapesDlgOpen, &CMainFrame::OpenObjectsList, &CMainFrame::CloseObjectsList, FALSE);
    });
    MapCommand(kListOfKeyFrames, [this, toggle] {
        toggle(m_bFramesDlgOpen, &CMainFrame::OpenFramesList, &CMainFrame::CloseFramesList, TRUE);
    });
    MapCommand(kListOfScenes, [this, toggle] {
        toggle(m_bScenesDlgOpen, &CMainFrame::OpenScenesList, &CMainFrame::CloseScenesList, TRUE);
    });
    MapCommand(kListOfPages, [this, toggle] {
        toggle(m_bPagesDlgOpen, &CMainFrame::OpenPagesList, &CMainFrame::ClosePagesList, TRUE);
    });
    MapCommand(kMovieOverview, [this, toggle] {
        toggle(m_bAllObjectsDlgOpen, &CMainFrame::OpenMovieOverview, &CMainFrame::CloseMovieOverview, FALSE);
    });
    MapCommand(kHideKeyFrames, [this] {
        if (!m_bPlaying)
            SendMessage(WM_COMMAND, kListOfKeyFrames, 0);
    });
    MapCommand(kHideShapeList, [this] {
        if (!m_bPlaying)
            SendMessage(WM_COMMAND, kListOfObjects, 0);
    });

    MapUpdate(kListOfObjects, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode);
        pCmdUI->SetCheck(m_bShapesDlgOpen ? 1 : 0);
    });
    MapUpdate(kListOfKeyFrames, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
        pCmdUI->SetCheck(m_bFramesDlgOpen ? 1 : 0);
    });
    for (UINT nID : {kListOfScenes, kListOfPages}) {
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && IsMainMovieEdited(GetDocument()) && !m_bBonesMode);
            pCmdUI->SetCheck((nID == kListOfScenes ? m_bScenesDlgOpen : m_bPagesDlgOpen) ? 1 : 0);
        });
    }
    MapUpdate(kMovieOverview, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode);
        pCmdUI->SetCheck(m_bAllObjectsDlgOpen ? 1 : 0);
    });
    MapUpdate(kHideKeyFrames, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_bFramesDlgOpen && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
    MapUpdate(kHideShapeList, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_bShapesDlgOpen && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });

    for (const HintCommand& hint : kHints) {
        MapCommand(hint.nID, [this, hint] {
            if (m_bPlaying || m_bBonesMode || (hint.bNotInButtonStates && IsEditingButtonMovie()))
                return;
            EndCurrentMode(0, 0);
            // A new hint takes the place of the one shown.
            if (m_bFloatingHelpOpen)
                CloseFloatingHelp();
            if (hint.bVideo)
                ShowVideoHint(hint.nPageString, kHintX, kHintY);
            else
                ShowHint(hint.nPageString, kHintX, kHintY);
        });
    }
    // The zoom id of the bars' zoom box: nothing of its own.
    MapCommand(kZoom, [] {});
    MapUpdate(kZoom, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
}

namespace {

// Opens a list window into its slot: a window left in the slot (hidden
// around a play) goes first; the new one is shown, filled and left without
// the focus, which goes back to the canvas.
template <class TWindow, class... TArgs>
void OpenListWindow(CMainFrame* pFrame, CWnd*& pSlot, BOOL& bOpen, UINT nModelId, TArgs... args)
{
    if (pSlot) {
        CWnd* pOld = pSlot;
        pSlot = nullptr;
        pOld->DestroyWindow();
    }
    bOpen = 1;
    auto* pWindow = new TWindow(pFrame, args...);
    pSlot = pWindow;
    if (!pWindow->Create(pWindow->GetTemplateID(), pFrame)) {
        pSlot = nullptr;
        bOpen = 0;
        delete pWindow;
        return;
    }
    pWindow->ShowWindow(SW_SHOWNA);
    if (CTreeList* pModel = pFrame->FindListWindow(nModelId))
        pModel->Rebuild(1);
}

} // namespace

void CMainFrame::OpenObjectsList()
{
    if (m_bPlaying || m_bBonesMode || m_bShapesDlgOpen)
        return;
    OpenListWindow<CShapesDlg>(this, m_pShapesDlg, m_bShapesDlgOpen, kListOfObjects);
    QxCreateTitleBar<CShapesTitleDlg>(this);
    FocusView();
}

void CMainFrame::OpenFramesList()
{
    if (m_bPlaying || m_bBonesMode || m_bFramesDlgOpen || IsEditingButtonMovie())
        return;
    const CZivDoc* pDoc = GetDocument();
    if (pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1)
        OpenListWindow<CFramesScenesDlg>(this, m_pFramesDlg, m_bFramesDlgOpen, kListOfKeyFrames);
    else
        OpenListWindow<CFramesDlg>(this, m_pFramesDlg, m_bFramesDlgOpen, kListOfKeyFrames);
    QxCreateTitleBar<CFramesTitleDlg>(this);
    FocusView();
}

void CMainFrame::OpenScenesList()
{
    const CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || m_bBonesMode || m_bScenesDlgOpen || IsEditingButtonMovie() || !pDoc || !pDoc->UsesScenes())
        return;
    OpenListWindow<CScenesDlg>(this, m_pScenesDlg, m_bScenesDlgOpen, kListOfScenes);
    QxCreateTitleBar<CScenesTitleDlg>(this);
    RefreshMovieOverview(1);
    FocusView();
}

void CMainFrame::OpenPagesList()
{
    if (m_bPlaying || m_bBonesMode || m_bPagesDlgOpen || IsEditingButtonMovie())
        return;
    OpenListWindow<CPagesDlg>(this, m_pPagesDlg, m_bPagesDlgOpen, kListOfPages);
    QxCreateTitleBar<CPagesTitleDlg>(this);
    FocusView();
}

void CMainFrame::OpenMovieOverview()
{
    if (m_bPlaying || m_bBonesMode || m_bAllObjectsDlgOpen)
        return;
    OpenListWindow<CAllObjectsDlg>(this, m_pAllObjectsDlg, m_bAllObjectsDlgOpen, kMovieOverview, GetDocument());
    QxCreateTitleBar<CExplorerTitleDlg>(this);
    FocusView();
}

namespace {

template <class TWindow>
void OpenHint(CMainFrame* pFrame, UINT nPageStringId, int x, int y)
{
    if (pFrame->m_bPlaying || pFrame->m_bFloatingHelpOpen)
        return;
    if (pFrame->m_pFloatingHelpDlg) {
        // A hint hidden around a play goes before a new one comes.
        CWnd* pOld = pFrame->m_pFloatingHelpDlg;
        pFrame->m_pFloatingHelpDlg = nullptr;
        pOld->DestroyWindow();
    }
    pFrame->m_bFloatingHelpOpen = 1;
    auto* pHint = new TWindow(nPageStringId, pFrame, x, y);
    pFrame->m_pFloatingHelpDlg = pHint;
    if (!pHint->Create(CFloatingHelpDlg::IDD, pFrame)) {
        pFrame->m_pFloatingHelpDlg = nullptr;
        pFrame->m_bFloatingHelpOpen = 0;
        delete pHint;
        return;
    }
    // A hint whose page cannot be read would be an empty window: it goes
    // before it shows.
    if (pHint->m_Browser.GetPlainText().Trim().IsEmpty()) {
        pFrame->m_pFloatingHelpDlg = nullptr;
        pFrame->m_bFloatingHelpOpen = 0;
        pHint->DestroyWindow(); // deletes the window object
        return;
    }
    pHint->ShowWindow(SW_SHOWNA);
}

} // namespace

void CMainFrame::ShowHint(UINT nPageStringId, int x, int y)
{
    OpenHint<CFloatingHelpDlg>(this, nPageStringId, x, y);
    FocusView();
}

void CMainFrame::ShowVideoHint(UINT nPageStringId, int x, int y)
{
    OpenHint<CHtml5VideoFloatingHelpDlg>(this, nPageStringId, x, y);
    FocusView();
}
