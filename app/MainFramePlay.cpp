// The main window's side of playing the movie in the canvas: Play Once, Play
// in Internal Player (a loop) and Single Step. Play Once and the loop call the
// document's play routine, which paints frame after frame and lets messages
// through between them; the stop commands run nested inside it and end play
// by clearing the flags it reads. Around a play the window takes the play
// layout (floating windows closed, palette and lists bar hidden, play bar and
// single-step bar shown, play tint) and puts the editing layout back after.
#include "app/MainFrame.h"

#include "app/BarsSwitching.h"

#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "view/ZivView.h"

namespace {

constexpr int kTintMainMovie = 0, kTintClip = 1, kTintPlay = 3;

BOOL IsMainMovie(const CZivDoc* pDoc)
{
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    return !pMovie || pMovie->m_bMainMovie;
}

} // namespace

void CMainFrame::MapPlayCommands()
{
    using namespace MainFrameIds;
    MapCommand(kPlayOnce, &CMainFrame::OnPlayOnce);
    MapUpdate(kPlayOnce, &CMainFrame::OnUpdatePlayOnce);
    MapCommand(kPlayLoop, &CMainFrame::OnPlayLoop);
    MapUpdate(kPlayLoop, &CMainFrame::OnUpdatePlayLoop);
    MapCommand(kSingleStep, &CMainFrame::OnSingleStep);
    MapUpdate(kSingleStep, &CMainFrame::OnUpdateSingleStep);
    MapCommand(kStopPlay, &CMainFrame::OnStopPlay);
    MapUpdate(kStopPlay, &CMainFrame::OnUpdateStopPlay);
    MapCommand(kEscStop, &CMainFrame::OnEscStop);
    MapCommand(kFastestSpeed, &CMainFrame::OnFastestSpeed);
    MapUpdate(kFastestSpeed, &CMainFrame::OnUpdateFastestSpeed);
}

// ---------------------------------------------------------------------------
// Command states

void CMainFrame::OnUpdatePlayOnce(CCmdUI* pCmdUI)
{
    const CZivDoc* pDoc = GetDocument();
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    pCmdUI->Enable(pMovie && pMovie->GetKeyFrameCount() >= 2 && !m_bSingleStep && !m_bPlayLoop &&
                   !IsEditingButtonMovie() && !m_bBonesMode && IsMainMovie(pDoc));
    pCmdUI->SetCheck(m_bPlayOnce ? 1 : 0);
}

void CMainFrame::OnUpdatePlayLoop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bSingleStep && !m_bPlayOnce && !IsEditingButtonMovie() && !m_bBonesMode &&
                   IsMainMovie(GetDocument()));
    pCmdUI->SetCheck(m_bPlayLoop ? 1 : 0);
}

void CMainFrame::OnUpdateSingleStep(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlayOnce && !m_bPlayLoop && !IsEditingButtonMovie() && !m_bBonesMode &&
                   IsMainMovie(GetDocument()));
    pCmdUI->SetCheck(m_bSingleStep ? 1 : 0);
}

void CMainFrame::OnUpdateStopPlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bPlayLoop || m_bPlayOnce || m_bPlaying);
}

void CMainFrame::OnUpdateFastestSpeed(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bFastestSpeed ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Layout around a play

void CMainFrame::CloseWindowsForPlay()
{
    m_bReopenPropertiesPanel = m_bPropertiesShown ? 1 : 0;
    m_bReopenShapesDlg = m_bShapesDlgOpen ? 1 : 0;
    m_bReopenFramesDlg = m_bFramesDlgOpen ? 1 : 0;
    m_bReopenScoreDlg = m_bScoreDlgOpen ? 1 : 0;
    m_bReopenScenesDlg = m_bScenesDlgOpen ? 1 : 0;
    m_bReopenPagesDlg = m_bPagesDlgOpen ? 1 : 0;
    m_bReopenSymbolLibrary = m_bSymbolLibraryOpen ? 1 : 0;
    m_bReopenAllObjectsDlg = m_bAllObjectsDlgOpen ? 1 : 0;
    // The floating windows go out of sight; their menu commands show them again.
    struct Slot
    {
        CWnd* pWnd;
        BOOL* pOpen;
    };
    const Slot slots[] = {
        {m_pUndoHistoryDlg, &m_bUndoHistoryOpen}, {m_pRedoHistoryDlg, &m_bRedoHistoryOpen},
        {m_pFloatingHelpDlg, &m_bFloatingHelpOpen}, {m_pFillDlg, &m_bFillDlgOpen},
        {m_pPropertiesDlg, &m_bPropertiesShown}, {m_pAllObjectsDlg, &m_bAllObjectsDlgOpen},
        {m_pFramesDlg, &m_bFramesDlgOpen}, {m_pScenesDlg, &m_bScenesDlgOpen},
        {m_pPagesDlg, &m_bPagesDlgOpen}, {m_pSymbolLibrary, &m_bSymbolLibraryOpen},
        {m_pShapesDlg, &m_bShapesDlgOpen}, {m_pScoreDlg, &m_bScoreDlgOpen},
        {m_pNumericTransform, &m_bNumericTransformOpen},
    };
    for (const Slot& slot : slots) {
        if (slot.pWnd)
            slot.pWnd->ShowWindow(SW_HIDE);
        *slot.pOpen = 0;
    }
}

namespace {

// The windows closed for a play come back by their menu commands, in this order.
void ReopenWindows(CMainFrame* pFrame)
{
    const struct
    {
        BOOL CMainFrame::*pFlag;
        UINT nCommand;
    } windows[] = {
        {&CMainFrame::m_bReopenShapesDlg, 4144},    {&CMainFrame::m_bReopenFramesDlg, 4145},
        {&CMainFrame::m_bReopenPropertiesPanel, 32952}, {&CMainFrame::m_bReopenScoreDlg, 638},
        {&CMainFrame::m_bReopenScenesDlg, 33208},   {&CMainFrame::m_bReopenPagesDlg, 33317},
        {&CMainFrame::m_bReopenSymbolLibrary, 33204}, {&CMainFrame::m_bReopenAllObjectsDlg, 33150},
    };
    for (const auto& w : windows) {
        if (pFrame->*(w.pFlag))
            pFrame->SendMessage(WM_COMMAND, w.nCommand, 0);
    }
}

} // namespace

void CMainFrame::EndPlay(CZivDoc* pDoc, CZivView* pView, int keyFrame)
{
    (void)pView;
    m_bPlaying = 0;
    m_bPlayOnce = 0;
    m_bPlayLoop = 0;
    const BOOL bMain = IsMainMovie(pDoc);
    SetFrameTint(bMain ? kTintMainMovie : kTintClip);
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    ShowToolPalette();
    {
        QxBarsSwitching switching;
        ShowNavigationBars();
        ShowNavSceneButtons();
        ShowDockingBar(BarIds::kSingleStepBar, FALSE, 0);
        if (bMain)
            ShowListsBar();
        else
            ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
    }
    SetCurrentKeyFrame(keyFrame, 1, 1, 0, 1, 1, 0);
    PublishCanvasState();
    if (!m_bClosePending)
        ReopenWindows(this);
}

void CMainFrame::StopPlay()
{
    m_bPlaying = 0;
    m_bPlayLoop = 0;
    m_bPlayOnce = 0;
    SetFrameTint(kTintMainMovie);
    PublishCanvasState();
}

void CMainFrame::EndSingleStep()
{
    if (m_bPlayOnce || m_bPlayLoop)
        return;
    CZivDoc* pDoc = GetDocument();
    CZivView* pView = GetView();
    m_bSingleStep = 0;
    m_bPlaying = 0;
    m_fZoom = m_fSavedZoom;
    const BOOL bMain = IsMainMovie(pDoc);
    SetFrameTint(bMain ? kTintMainMovie : kTintClip);
    ShowToolPalette();
    {
        QxBarsSwitching switching;
        ShowDockingBar(BarIds::kSingleStepBar, FALSE, 0);
        if (bMain)
            ShowListsBar();
        else
            ShowDockingBar(BarIds::kSpriteBar, TRUE, 0);
        // The scroll bars come back first: putting them back scrolls home.
        if (pView)
            pView->RestoreScrollBars();
        m_ptScrollPos = m_ptSavedScrollPos;
        if (pView)
            pView->ScrollToPosition(m_ptScrollPos.x, m_ptScrollPos.y);
        UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    }
    ShowNavigationBars();
    ShowNavSceneButtons();
    if (pDoc) {
        if (pDoc->GetCurrentMovie())
            pDoc->GetCurrentMovie()->DeleteTweenShapes();
        SetCurrentKeyFrame(pDoc->m_nStepKeyFrame, 1, 1, 0, 1, 1, 0);
    }
    PublishCanvasState();
    if (!m_bClosePending)
        ReopenWindows(this);
    if (pView)
        pView->Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// The commands

namespace {

// Play Once and the loop share everything but the flags and the bar text.
void RunPlay(CMainFrame* pFrame, BOOL bLoop)
{
    CZivDoc* pDoc = pFrame->GetDocument();
    CZivView* pView = pFrame->GetView();
    pFrame->CloseWindowsForPlay();
    if (!bLoop)
        pFrame->m_nCurrentOverlay = 0;
    pFrame->m_bPlaying = 1;
    pFrame->m_bPlayOnce = bLoop ? 0 : 1;
    pFrame->m_bPlayLoop = bLoop ? 1 : 0;
    if (bLoop)
        pFrame->SetFrameTint(kTintPlay);
    // The stage is shown at its own size while it plays.
    pFrame->UpdateMovieFrameRect(pFrame->m_ptFramePosition, 1.0f);
    if (!bLoop)
        pFrame->SetFrameTint(kTintPlay);
    {
        QxBarsSwitching switching;
        pFrame->ShowPlayBar(bLoop ? "Play - Loop" : "Play - Once");
        pFrame->ShowDockingBar(BarIds::kSingleStepBar, TRUE, 0);
        if (pFrame->m_pSingleStepBar)
            pFrame->m_pSingleStepBar->HideStepButtons();
        if (IsMainMovie(pDoc))
            pFrame->HideListsBar();
        else
            pFrame->ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
    }
    pFrame->HideToolPalette();
    if (pView)
        pView->SetFocus();
    if (!bLoop)
        pFrame->SetFrameTint(kTintPlay);
    pFrame->PublishCanvasState();
    const int keyFrame = pDoc ? pDoc->PlayOnCanvas(pView) : 0;
    pFrame->EndPlay(pDoc, pView, keyFrame);
}

} // namespace

void CMainFrame::OnPlayOnce()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    RunPlay(this, FALSE);
    // A close asked for during play completes now (and deletes the window).
    if (m_bClosePending)
        OnClose();
}

void CMainFrame::OnPlayLoop()
{
    EndCurrentMode(0, 0);
    if (m_bPlayLoop) {
        // The second press stops the loop; the first handler restores the layout.
        StopPlay();
    } else {
        const CZivDoc* pDoc = GetDocument();
        const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
        if (m_bPlaying || !pMovie || pMovie->GetKeyFrameCount() == 1)
            return;
        RunPlay(this, TRUE);
    }
    if (m_bClosePending)
        OnClose();
}

void CMainFrame::OnSingleStep()
{
    if (m_bPlayOnce || m_bPlayLoop)
        return;
    EndCurrentMode(0, 0);
    CZivDoc* pDoc = GetDocument();
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || pMovie->GetVisibleFrameCount() < 2)
        return;
    if (m_bSingleStep) {
        EndSingleStep();
    } else {
        // The view comes back as it was when stepping started; saving it
        // again on the way out would keep the stepping layout instead.
        m_fSavedZoom = m_fZoom;
        m_ptSavedScrollPos = m_ptScrollPos;
        CZivView* pView = GetView();
        if (pView)
            pView->RemoveScrollBars();
        m_ptScrollPos = CPoint(0, 0);
        CloseWindowsForPlay();
        m_bSingleStep = 1;
        m_bPlaying = 1;
        UpdateMovieFrameRect(m_ptFramePosition, 1.0f);
        SetFrameTint(kTintPlay);
        {
            QxBarsSwitching switching;
            ShowPlayBar("Single Step");
            ShowDockingBar(BarIds::kSingleStepBar, TRUE, 0);
            if (m_pSingleStepBar)
                m_pSingleStepBar->ShowStepButtons();
            if (IsMainMovie(pDoc))
                HideListsBar();
            else
                ShowDockingBar(BarIds::kSpriteBar, FALSE, 0);
        }
        HideToolPalette();
        if (pView)
            pView->SetFocus();
        PublishCanvasState();
        pDoc->StartSingleStep();
        if (pView)
            pView->Invalidate(FALSE);
    }
    if (m_bClosePending)
        OnClose();
}

void CMainFrame::OnStopPlay()
{
    if (m_bSingleStep) {
        EndSingleStep();
        return;
    }
    if (CZivDoc* pDoc = GetDocument())
        pDoc->StopPlayTimer();
    m_bPlaying = 0;
    m_bPlayLoop = 0;
    m_bPlayOnce = 0;
    PublishCanvasState();
}

void CMainFrame::OnEscStop()
{
    if (m_bPlayLoop || m_bPlayOnce) {
        StopPlay();
    } else if (m_bSingleStep) {
        EndSingleStep();
    } else if (!m_bPlaying) {
        // An overlay gives way to Select/Move.
        FinishPointDrawing();
        if (FindOverlay(static_cast<UINT>(m_nCurrentOverlay)))
            PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    }
}

void CMainFrame::FinishPointDrawing()
{
    // Point by Point, its open-border form and Line.
    const int tool = m_nCurrentTool;
    if (tool != 32781 && tool != 32783 && tool != 32784)
        return;
    if (CDrawTool* pTool = FindTool(static_cast<UINT>(tool)))
        pTool->Finish();
}

void CMainFrame::OnFastestSpeed()
{
    if (m_bFastestSpeed) {
        m_bFastestSpeed = 0;
    } else {
        m_bFastestSpeed = 1;
        m_bAntialiased = 0;
    }
    PublishCanvasState();
}

// ---------------------------------------------------------------------------
// The single-step bar as the play code sees it

void CMainFrame::SetPlayProgress(int nPos)
{
    if (m_pSingleStepBar)
        m_pSingleStepBar->SetProgress(nPos);
}

void CMainFrame::SetPlayProgressRange(int n)
{
    if (m_pSingleStepBar)
        m_pSingleStepBar->SetProgressRange(0, n);
}

void CMainFrame::ShowPlayText(const CString& text)
{
    if (m_pSingleStepBar)
        m_pSingleStepBar->SetFrameText(text);
}

void CMainFrame::ShowPlayTweenText(const CString& text)
{
    if (m_pSingleStepBar)
        m_pSingleStepBar->SetTweenText(text);
}
