// The main window's access to the navigation bar (frame scroll bar, frame
// caption and time, scene name, tween length) and to the zoom box of the
// docking bar that shows one, and the refresh of the navigation bar for the
// current key frame; stepping to the previous or next key frame of the
// scene, the duration between a key frame and the next, and the marks that
// make the timeline window rebuild parts of itself.
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/TreeItem.h"
#include "panels/FrameDurationDlg.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdint>

// Passes values between the frame window and its navigation bar, and steps or retimes the current
// key frame. The wrappers test m_pNavBar first, so they can be called before the bar exists or
// after it has gone. RefreshNavBar gathers the frame count, visible number, caption, time and
// tween length from the document and pushes them through those wrappers. Duration edits are stored
// in the key frames, registered for undo and redo, then shown on the bar, while the timeline
// window only gets a mark.
int CMainFrame::GetNavScrollPos() const
{
    // Positions count from 1, so without a bar the first frame is reported.
    return m_pNavBar ? m_pNavBar->GetFramePos() : 1;
}

void CMainFrame::SetNavScrollPos(int nPos, BOOL bRedraw)
{
    if (m_pNavBar)
        m_pNavBar->SetFramePos(nPos, bRedraw);
}

void CMainFrame::SetNavScrollRange(int nMin, int nMax, BOOL bRedraw)
{
    if (m_pNavBar)
        m_pNavBar->SetFrameRange(nMin, nMax, bRedraw);
    // The range's end is the current scene's frame count, bar or no bar.
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetCurrentSceneFrameCount(nMax);
}

// Without a bar both outputs stay untouched, so callers must initialise them.
void CMainFrame::GetNavScrollRange(int* pMin, int* pMax) const
{
    if (m_pNavBar)
        m_pNavBar->GetFrameRange(pMin, pMax);
}

void CMainFrame::EnableNavScrollBar(UINT nArrows)
{
    if (m_pNavBar)
        m_pNavBar->EnableFrameArrows(nArrows);
}

void CMainFrame::SetNavFrameText(const CString& text)
{
    if (m_pNavBar)
        m_pNavBar->SetFrameText(text);
}

void CMainFrame::SetNavFrameText2(const CString& text)
{
    if (m_pNavBar)
        m_pNavBar->SetElapsedText(text);
}

void CMainFrame::ShowNavTweenLength(int nCount, BOOL bInSeconds)
{
    if (m_pNavBar)
        m_pNavBar->ShowTweenLength(nCount, bInSeconds);
}

void CMainFrame::ShowNavSceneName()
{
    CZivDoc* pDoc = GetDocument();
    if (!m_pNavBar || !pDoc)
        return;
    const int nScene = pDoc->GetCurrentScene();
    if (nScene < 0 || nScene >= pDoc->GetSceneCount())
        return;
    m_pNavBar->ShowSceneName(pDoc);
}

// Counts from key frame 0 of the document and leaves the current one out. At 12 frames a second
// with key frame 2 current, two earlier key frames of 11 tweens give (11 + 1) * 2 = 24 frames,
// shown as 2.0; the first key frame shows 0.0. A rate of zero or less gives an empty text instead
// of a division by zero.
CString CMainFrame::FormatNavFrameTime() const
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->m_nFrameRate <= 0)
        return CString();
    // Every key frame before the current one spans its tweens and itself.
    long long frames = 0;
    const int nCount = pDoc->GetKeyFrameCount();
    for (int i = 0; i < nCount && i < m_nCurrentKeyFrame; ++i)
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(i))
            frames += pFrame->GetTweenCount(pDoc) + 1;
    CString text;
    text.Format("%#5.1f", static_cast<double>(frames) / pDoc->m_nFrameRate);
    // The format pads to five characters; this strips the padding before the unit is added.
    text.Remove(' ');
    return text + " " + AfxLoadStringOr(2885, "sec");
}

void CMainFrame::ShowNavFrameTime()
{
    SetNavFrameText2(FormatNavFrameTime());
}

// The scene's own count replaces the document's when scenes are in use and the current one is
// found. The result is at least 1, so a range starting at 1 is never reversed.
int CMainFrame::NavFrameCount() const
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return 1;
    int nCount = pDoc->GetKeyFrameCount();
    if (pDoc->UsesScenes())
        if (CScene* pScene = pDoc->GetScene(pDoc->GetCurrentScene()))
            nCount = pScene->GetFrameCount();
    return std::max(1, nCount);
}

void CMainFrame::RefreshNavBar()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    PublishCanvasState();
    CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    const int nCount = NavFrameCount();
    SetNavScrollRange(1, nCount, 1);
    // Frames are numbered as the user sees them: frame groups take no number.
    const int p = pDoc->GetVisibleFrameNumber(pDoc->GetFrameInScene()) + 1;
    if (pKeyFrame) {
        CString caption;
        pKeyFrame->GetDisplayName(caption, p, TRUE, FALSE);
        SetNavFrameText(caption);
    }
    ShowNavFrameTime();
    ShowNavSceneName();
    // With no current key frame the caption and tween length keep their last values; time, scene
    // name and position are still refreshed.
    if (pKeyFrame)
        ShowNavTweenLength(pKeyFrame->GetTweenCount(pDoc), pKeyFrame->GetTweenUnit());
    // Preset because the call below changes nothing when there is no bar.
    int nMin = 1, nMax = nCount;
    GetNavScrollRange(&nMin, &nMax);
    SetNavScrollPos(p, 1);
    // The last value stands: one frame leaves the left arrow off.
    EnableNavScrollBar(0);
    // In a range of 1 to 5, frame 3 sends just 0, frame 5 sends 0 then 2, and frame 1 sends 0 then
    // 1. A range of 1 to 1 sends 0, 2, 1.
    if (p == nMax)
        EnableNavScrollBar(2);
    if (p == 1)
        EnableNavScrollBar(1);
}

CTopToolBar* CMainFrame::GetZoomBar() const
{
    // The order is the priority: the first bar found wins, even if several exist.
    for (CTopToolBar* pBar : {GetDockingBar(BarIds::kSymbolBar), GetDockingBar(BarIds::kBonesBar),
                              GetDockingBar(BarIds::kSpriteBar), GetDockingBar(BarIds::kListsBarA),
                              GetDockingBar(BarIds::kListsBarW), GetDockingBar(BarIds::kSingleStepBar)})
        if (pBar)
            return pBar;
    return nullptr;
}

void CMainFrame::UpdateZoomCombo(float fZoom)
{
    if (CTopToolBar* pBar = GetZoomBar())
        pBar->SelectZoom(fZoom);
}

void CMainFrame::CloseScenesList()
{
    if (!m_pScenesDlg)
        return;
    CWnd* pWindow = m_pScenesDlg;
    // The members are cleared before the window is destroyed, because DestroyWindow sends its
    // messages synchronously and code run by them must already see the list as closed.
    m_pScenesDlg = nullptr;
    m_bScenesDlgOpen = 0;
    pWindow->DestroyWindow();
    if (CWnd* pTitle = m_pScenesTitle) {
        m_pScenesTitle = nullptr;
        pTitle->DestroyWindow();
    }
}

// --- Previous and Next Frame, the frame duration

BOOL CMainFrame::CanGoToPrevFrame() const
{
    const CZivDoc* pDoc = GetDocument();
    return pDoc && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode &&
           m_nCurrentKeyFrame > pDoc->GetCurrentSceneFirstFrame();
}

BOOL CMainFrame::CanGoToNextFrame() const
{
    CZivDoc* pDoc = GetDocument();
    // The end frame is exclusive: with an end of 8, the last step allowed is from 6 to 7.
    return pDoc && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode &&
           m_nCurrentKeyFrame < pDoc->GetCurrentSceneEndFrame() - 1;
}

void CMainFrame::OnPrevFrame()
{
    // Tested before the mode is ended, so a refused step leaves the current mode running.
    if (!CanGoToPrevFrame())
        return;
    EndCurrentMode(1, 1);
    SetCurrentKeyFrame(m_nCurrentKeyFrame - 1, 0, 1, 1, 1, 1, 0);
}

void CMainFrame::OnNextFrame()
{
    if (!CanGoToNextFrame())
        return;
    EndCurrentMode(1, 1);
    SetCurrentKeyFrame(m_nCurrentKeyFrame + 1, 0, 1, 1, 1, 1, 0);
}

void CMainFrame::OnFrameDuration()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (pKeyFrame) {
        CFrameDurationDlg dialog(CFrameDurationDlg::IDD_FRAME, pKeyFrame->GetTweenCount(pDoc),
                                 pKeyFrame->GetTweenUnit(), nullptr);
        if (dialog.DoModal() == IDOK)
            SetKeyFrameDurations({pKeyFrame}, dialog.m_nTweens, dialog.m_nUnit);
    }
    // Reached after Cancel and without a key frame too; just the refusal at the top skips it.
    FocusView();
}

// Null entries are skipped. List each key frame once: a second entry would record the already
// changed values as its earlier state.
void CMainFrame::SetKeyFrameDurations(const std::vector<CKeyFrame*>& frames, int nTweens, BOOL bInSeconds)
{
    struct Duration
    {
        std::uint64_t nFrameId;
        int nTweens;
        BOOL bInSeconds;
    };
    // The counts as stored (-1 follows the document's default).
    std::vector<Duration> before, after;
    for (CKeyFrame* pKeyFrame : frames) {
        if (!pKeyFrame)
            continue;
        // Must precede the setters, or undo would record the new values.
        before.push_back({pKeyFrame->GetTreeId(), pKeyFrame->GetStoredTweens(), pKeyFrame->GetTweenUnit()});
        pKeyFrame->SetTweenCount(nTweens);
        pKeyFrame->SetTweenUnit(bInSeconds);
        // The count is read back after the setter, so redo replays what was really stored.
        after.push_back({pKeyFrame->GetTreeId(), pKeyFrame->GetStoredTweens(), bInSeconds});
    }
    // No key frame changed, so no undo step is registered and the document is not marked modified.
    if (before.empty())
        return;
    // The key frames are found again by id: one that went since is left
    // alone.
    const auto apply = [](const std::vector<Duration>& durations) {
        for (const Duration& d : durations)
            if (auto* pKeyFrame = dynamic_cast<CKeyFrame*>(CTreeItem::FindByTreeId(d.nFrameId))) {
                // The raw setter takes back a stored value, so an undo can restore -1 and the key
                // frame follows the default again.
                pKeyFrame->SetTweenCountRaw(d.nTweens);
                pKeyFrame->SetTweenUnit(d.bInSeconds);
            }
        // Looked up on each run, since undo and redo happen long after this call has returned.
        CMainFrame* pMainFrame = QxGetMainFrame();
        CZivDoc* pNow = pMainFrame ? pMainFrame->GetDocument() : nullptr;
        if (!pNow)
            return;
        pNow->SetModifiedFlag(TRUE);
        // The bar describes the current key frame, which need not be among those changed.
        if (const CKeyFrame* pCurrent = pNow->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame))
            pMainFrame->ShowNavTweenLength(pCurrent->GetTweenCount(pNow), pCurrent->GetTweenUnit());
        pMainFrame->MarkTimelineFramesDirty();
    };
    // The values are already set; this run adds the modified flag, the bar refresh and the
    // timeline mark.
    apply(after);
    // Both closures hold copies of the lists, because the locals end with this call.
    AddDefinitionEdit([apply, before] { apply(before); }, [apply, after] { apply(after); });
}

void CMainFrame::OnImportSoundNote()
{
    if (m_bPlaying)
        return;
    AfxMessageBox(AfxLoadStringOr(2953, "For button sounds, double-click on the button to access its properties.\n\n"
                                        "Otherwise, use menu bar Views > Actions and Sounds or the Actions and Sounds "
                                        "tabbed page of the Timeline."),
                  MB_OK | MB_ICONINFORMATION);
}

// --- the timeline window's rebuild marks

void CMainFrame::MarkTimelineFramesDirty()
{
    // With no timeline window nothing is marked; otherwise repeated calls just leave the same flag
    // set.
    if (m_pScoreDlg)
        m_bTimelineFramesDirty = 1;
}

void CMainFrame::MarkTimelineRowsDirty()
{
    if (m_pScoreDlg)
        m_bTimelineRowsDirty = 1;
}

void CMainFrame::MarkTimelineEffectsDirty()
{
    if (m_pScoreDlg)
        m_bTimelineEffectsDirty = 1;
}
