// The commands that change the list of key frames of the movie being
// edited: Delete Frame and Delete Page, the four adding commands (after the
// current key frame or at the end of its scene, a copy or blank) with their
// pop-up menu on the navigation bar, Copy to Next Frame, Default Tweens and
// Reverse Frames. Delete Frame keeps the key frames it takes, so that Undo
// can put them back where they stood (and Redo take them out again); an
// adding command leaves the key frame it added for Undo to take back.
#include "app/FrameUndoKinds.h"
#include "app/MainFrame.h"

#include "app/DefaultTweensDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "app/TreeList.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/TabCtrl.h"
#include "tools/Overlay.h"

#include <algorithm>

namespace {

constexpr UINT kDeleteFrame = 4143, kDeletePage = 6217, kAddCopyToEnd = 142, kAddCopy = 32825,
               kAddBlankToEnd = 4001, kAddBlank = 32826, kDefaultTweens = 270, kCopyToNextFrame = 33159,
               kReverseFrames = 32864, kPrevFrame = 33212, kNextFrame = 33211,
               kFrameDuration = 826, kImportSoundNote = 33190;
using namespace FrameUndoKinds;

} // namespace

void CMainFrame::MapFrameCommands()
{
    MapCommand(kDeleteFrame, &CMainFrame::OnDeleteFrame);
    MapUpdate(kDeleteFrame, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanDeleteFrame()); });
    MapCommand(kDeletePage, &CMainFrame::OnDeletePage);
    MapUpdate(kDeletePage, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanDeletePage()); });
    MapCommand(kAddCopyToEnd, [this] { AddFrame(TRUE, TRUE); });
    MapCommand(kAddCopy, [this] { AddFrame(TRUE, FALSE); });
    MapCommand(kAddBlankToEnd, [this] { AddFrame(FALSE, TRUE); });
    MapCommand(kAddBlank, [this] { AddFrame(FALSE, FALSE); });
    MapCommand(kDefaultTweens, &CMainFrame::OnDefaultTweens);
    for (UINT nID : {kAddCopyToEnd, kAddCopy, kAddBlankToEnd, kAddBlank, kDefaultTweens})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddBlankFrame()); });
    // Posted by the timeline's pop-up and the list windows; no update rule.
    MapCommand(kCopyToNextFrame, &CMainFrame::OnCopyToNextFrame);
    MapCommand(kReverseFrames, &CMainFrame::OnReverseFrames);
    // Stepping, the duration and the sound note (app/MainFrameNav.cpp).
    MapCommand(kPrevFrame, &CMainFrame::OnPrevFrame);
    MapUpdate(kPrevFrame, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoToPrevFrame()); });
    MapCommand(kNextFrame, &CMainFrame::OnNextFrame);
    MapUpdate(kNextFrame, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanGoToNextFrame()); });
    MapCommand(kFrameDuration, &CMainFrame::OnFrameDuration);
    MapCommand(kImportSoundNote, &CMainFrame::OnImportSoundNote);
}

// --- refreshes after the key-frame list changed

void CMainFrame::RefreshKeyFrameViews(BOOL bRelabel)
{
    CZivDoc* pDoc = GetDocument();
    if (bRelabel && pDoc) {
        pDoc->RenumberSceneNames();
        if (CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame)) {
            CString caption;
            pKeyFrame->GetDisplayName(caption, pDoc->GetVisibleFrameNumber(pDoc->GetFrameInScene()) + 1, TRUE, FALSE);
            SetNavFrameText(caption);
        }
    }
    if (m_bFramesDlgOpen)
        if (CTreeList* pList = FindListWindow(MainFrameIds::kListOfKeyFrames))
            pList->Rebuild(bRelabel);
    RefreshMovieOverview(1);
}

// --- Delete Frame and Delete Page

BOOL CMainFrame::CanDeleteFrame() const
{
    if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
        return FALSE;
    // Without a navigation bar its range is the count it would show.
    int nMin = 1, nMax = NavFrameCount();
    GetNavScrollRange(&nMin, &nMax);
    return nMax >= 2;
}

BOOL CMainFrame::CanDeletePage() const
{
    const CZivDoc* pDoc = GetDocument();
    return !m_bPlaying && !m_bBonesMode && !IsEditingButtonMovie() && pDoc && pDoc->GetSceneCount() >= 2 &&
           pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
}

namespace {

// The indexes of the selected key frames, in order. With none selected
// (no list or timeline shows a frame selection) the current key frame is
// the one meant.
std::vector<int> FramesToDelete(CZivDoc* pDoc, int nCurrent)
{
    std::vector<int> indexes;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(i); pFrame && pFrame->IsSelected())
            indexes.push_back(i);
    if (indexes.empty() && nCurrent >= 0 && nCurrent < pDoc->GetKeyFrameCount())
        indexes.push_back(nCurrent);
    return indexes;
}

// Whether deleting the key frames would leave the movie, or one of its
// scenes, without a frame to show.
bool LeavesNoFrame(CZivDoc* pDoc, const std::vector<int>& indexes)
{
    const int count = pDoc->GetKeyFrameCount();
    std::vector<bool> going(static_cast<size_t>(count), false);
    for (int i : indexes)
        going[static_cast<size_t>(i)] = true;
    const bool bScenes = pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
    const int nScenes = bScenes ? pDoc->GetSceneCount() : 1;
    for (int s = 0; s < nScenes; ++s) {
        const int first = bScenes ? pDoc->GetSceneFirstFrame(s) : 0;
        const int end = bScenes ? std::min(pDoc->GetSceneEndFrame(s), count) : count;
        bool bStays = false;
        for (int i = first; i < end && !bStays; ++i) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
            bStays = pFrame && !going[static_cast<size_t>(i)] && !pFrame->IsMarked();
        }
        if (!bStays)
            return true;
    }
    return false;
}

// The scene frame counts follow a key frame taken out of (delta -1) or put
// back into (delta 1) the scene that holds the index.
void CountInScene(CZivDoc* pDoc, int nScene, int delta)
{
    if (!pDoc->UsesScenes())
        return;
    if (CScene* pScene = pDoc->GetScene(nScene))
        pScene->SetFrameCount(std::max(0, pScene->GetFrameCount() + delta));
}

} // namespace

namespace {

// Takes the key frames at the indexes (ascending) out of the movie into the
// copied-frames buffer, where Undo finds them, and shows the frame before
// them. FALSE, with the movie as it was, when one cannot be taken out.
bool TakeOutKeyFrames(CMainFrame* f, CZivDoc* pDoc, CZivMovie* pMovie, const std::vector<int>& indexes)
{
    // What a frame-level undo kept before goes now, with the object clipboard.
    pDoc->ClearCopyBuffers();
    f->m_nObjectClipKind = 0;
    f->m_nFrameUndoKind = 0;
    f->ForgetFrameRedo();
    f->m_DeletedFrameIndexes.clear();
    f->m_DeletedFrameScenes.clear();

    std::vector<CKeyFrame*> frames;
    std::vector<int> scenes;
    for (int i : indexes) {
        frames.push_back(pDoc->GetKeyFrame(i));
        scenes.push_back(pDoc->GetSceneOfFrame(i));
    }
    // Every key frame is taken out, from the last; one that cannot be puts
    // the ones already taken back, so the movie is never left half done.
    for (size_t k = frames.size(); k-- > 0;) {
        if (!pMovie->RemoveKeyFrame(frames[k])) {
            for (size_t j = k + 1; j < frames.size(); ++j) {
                pDoc->InsertKeyFrame(indexes[j], frames[j]);
                CountInScene(pDoc, scenes[j], 1);
            }
            pMovie->UpdateActionTargets();
            return false;
        }
        CountInScene(pDoc, scenes[k], -1);
    }
    // The frames are gone for good only now: their actions learn it, each
    // keeps just its current version and the buffer holds them for Undo.
    for (size_t k = frames.size(); k-- > 0;)
        pMovie->OnKeyFrameDeleted(indexes[k]);
    for (CKeyFrame* pFrame : frames) {
        pFrame->DiscardOtherMods();
        pDoc->AddCopiedKeyFrame(pFrame);
    }
    f->m_DeletedFrameIndexes = indexes;
    f->m_DeletedFrameScenes = scenes;
    f->m_nFrameEditIndex = indexes.front();
    f->m_nFrameUndoKind = kFramesDeleted;

    const int count = pDoc->GetKeyFrameCount();
    f->SetNavScrollPos(1, FALSE);
    f->SetNavScrollRange(1, f->NavFrameCount(), FALSE);
    f->MarkTimelineFramesDirty();
    f->MarkTimelineRowsDirty();
    // The first shown key frame before the place of the last one deleted
    // becomes current.
    const int target = std::clamp(indexes.back() - static_cast<int>(indexes.size()) + 1, 1, std::max(1, count));
    for (int d = target - 1; d >= 0; --d) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(d);
        if (pFrame && !pFrame->IsMarked()) {
            f->SetCurrentKeyFrame(d, 0, 1, 0, 1, 1, 0);
            break;
        }
    }
    f->RefreshKeyFrameViews(0);
    pDoc->SetModifiedFlag(TRUE);
    pDoc->DeleteUnreferencedObjects();
    return true;
}

} // namespace

void CMainFrame::OnDeleteFrame()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !CanDeleteFrame())
        return;
    pMovie->NumberKeyFrames();
    if (pDoc->GetKeyFrameCount() == 0)
        return;
    const std::vector<int> indexes = FramesToDelete(pDoc, m_nCurrentKeyFrame);
    if (indexes.empty())
        return;
    if (LeavesNoFrame(pDoc, indexes)) {
        AfxMessageBox(AfxLoadStringOr(2525, "Not allowed to delete all the frames."), MB_OK);
        return;
    }
    const int answer =
        AfxMessageBox(AfxLoadStringOr(2069, "Are you sure you want to delete frame(s)?"), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || answer == IDCANCEL)
        return;
    TakeOutKeyFrames(this, pDoc, pMovie, indexes);
}

BOOL CMainFrame::CanRedoFrameDelete() const
{
    const CZivDoc* pDoc = GetDocument();
    if (m_FrameRedo.empty() || !pDoc || pDoc->GetKeyFrameCount() != static_cast<int>(m_FrameRedoList.size()))
        return FALSE;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i)
        if (pDoc->GetKeyFrame(i) != m_FrameRedoList[static_cast<size_t>(i)])
            return FALSE;
    return TRUE;
}

BOOL CMainFrame::RedoFrameDelete()
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !CanRedoFrameDelete()) {
        ForgetFrameRedo();
        return FALSE;
    }
    // The key frames Undo put back go again, without a second question.
    std::vector<int> indexes;
    for (CKeyFrame* pFrame : m_FrameRedo)
        indexes.push_back(pDoc->FindKeyFrame(pFrame));
    std::sort(indexes.begin(), indexes.end());
    if (LeavesNoFrame(pDoc, indexes)) {
        ForgetFrameRedo();
        return FALSE;
    }
    pDoc->m_AuditTrail.AddUserAction("Redo frame edit");
    return TakeOutKeyFrames(this, pDoc, pMovie, indexes);
}

void CMainFrame::OnDeletePage()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    // The last page stays: a movie always has one to show.
    if (!pDoc || !CanDeletePage())
        return;
    const int answer = AfxMessageBox("Are you sure you want to delete the current page?",
                                     MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO || answer == IDCANCEL)
        return;
    const int nDeleted = pDoc->GetCurrentScene();
    // The page's key frames are deleted with it: nothing kept for Undo may
    // point at them.
    FreeCopiedKeyFrames();
    ForgetFrameRedo();
    m_nObjectClipKind = 0;
    m_nFrameUndoKind = 0;
    pDoc->DeleteCurrentScene();
    if (!m_pPagesBar)
        return;
    CTabCtrl& tabs = m_pPagesBar->GetTabCtrl();
    if (nDeleted >= 0 && nDeleted < tabs.GetItemCount())
        tabs.DeleteItem(nDeleted);
    m_pPagesBar->RecalcTabs();
    const int nTab = tabs.GetCurSel();
    const CString name = nTab >= 0 ? tabs.GetItemText(nTab) : CString();
    for (int s = 0; s < pDoc->GetSceneCount(); ++s) {
        CScene* pScene = pDoc->GetScene(s);
        if (pScene && pScene->GetSceneName() == name) {
            SetCurrentKeyFrame(pDoc->GetSceneFirstFrame(s), 0, 1, 0, 1, 1, 0);
            break;
        }
    }
}

// --- adding key frames

BOOL CMainFrame::CanAddBlankFrame() const
{
    return !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode;
}

void CMainFrame::RememberActiveOverlay()
{
    m_bReactivateOverlay = 0;
    if (m_nCurrentOverlay == 0)
        return;
    m_bReactivateOverlay = 1;
    m_nOverlayToReactivate = static_cast<int>(m_nCurrentOverlay);
    const COverlay* pOverlay = FindOverlay(m_nCurrentOverlay);
    m_fOverlayState1 = pOverlay ? pOverlay->GetCentreX() : 0.0f;
    m_fOverlayState2 = pOverlay ? pOverlay->GetCentreY() : 0.0f;
}

void CMainFrame::PostPendingCommand()
{
    if (!m_bReactivateOverlay)
        return;
    PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nOverlayToReactivate), 0);
}

namespace {

// What every adding command does once the document made the key frame at
// n: the navigation range grows by the frames added, the new key frame
// becomes current with its label, and Undo can take it back.
void ShowAddedFrame(CMainFrame* f, CZivDoc* pDoc, int n, int nNavMax)
{
    f->SetNavScrollRange(1, nNavMax, FALSE);
    // The label first, so that the navigation bar shows the new frame's.
    CKeyFrame* pAdded = pDoc->GetKeyFrame(n);
    if (pAdded)
        pAdded->MakeLabel(n + 1);
    f->SetCurrentKeyFrame(n, 0, 0, 0, 1, 1, 0);
    f->ForgetFrameRedo();
    f->m_nAddedFrameIndex = n;
    f->m_pAddedFrame = pAdded;
    f->m_nFrameUndoKind = kFrameAdded;
    f->MarkTimelineFramesDirty();
    f->MarkTimelineRowsDirty();
    f->RefreshKeyFrameViews(0);
}

} // namespace

void CMainFrame::AddFrame(BOOL bCopy, BOOL bToEnd)
{
    if (!CanAddBlankFrame())
        return;
    if (bCopy)
        RememberActiveOverlay();
    EndCurrentMode(1, bCopy ? 0 : 1);
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->GetCurrentMovie()) {
        m_bReactivateOverlay = 0;
        return;
    }
    // The range the navigation bar shows is the current scene's frame count.
    const int nMax = NavFrameCount();
    const int count = pDoc->GetKeyFrameCount();
    const int n = bCopy ? pDoc->InsertKeyFrameCopy(m_nCurrentKeyFrame, bToEnd)
                        : pDoc->InsertBlankKeyFrame(m_nCurrentKeyFrame, bToEnd);
    if (n < 0 || pDoc->GetKeyFrameCount() != count + 1) {
        m_bReactivateOverlay = 0;
        return;
    }
    ShowAddedFrame(this, pDoc, n, nMax + 1);
    if (bCopy)
        PostPendingCommand();
}

void CMainFrame::OnCopyToNextFrame()
{
    if (m_bPlaying)
        return;
    RememberActiveOverlay();
    EndCurrentMode(1, 0);
    if (!m_bObjectsSelected) {
        m_bReactivateOverlay = 0;
        AfxMessageBox(AfxLoadStringOr(2070, "First select a shape."), MB_OK);
        return;
    }
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->GetCurrentMovie()) {
        m_bReactivateOverlay = 0;
        return;
    }
    int nMax = NavFrameCount();
    const int before = pDoc->GetKeyFrameCount();
    const int n = pDoc->ExtendAfterLastFrame();
    if (before < pDoc->GetKeyFrameCount())
        ++nMax;
    ShowAddedFrame(this, pDoc, n, nMax);
    // Undo takes back only a key frame that was added.
    if (before == pDoc->GetKeyFrameCount())
        m_nFrameUndoKind = 0;
    PostPendingCommand();
}

void CMainFrame::OnDefaultTweens()
{
    if (!CanAddBlankFrame())
        return;
    EndCurrentMode(1, 0);
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    CDefaultTweensDlg dialog(pDoc->m_nDefaultTweens, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_nTweens != pDoc->m_nDefaultTweens)
        pDoc->SetModifiedFlag(TRUE);
    pDoc->m_nDefaultTweens = dialog.m_nTweens;
    QxApp().nDefaultTweens = dialog.m_nTweens;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->nDefaultTweens = dialog.m_nTweens;
    if (CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame))
        ShowNavTweenLength(pKeyFrame->GetTweenCount(pDoc), pKeyFrame->GetTweenUnit());
    ShowNavFrameTime();
}

// --- Reverse Frames

BOOL CMainFrame::SelectionHasGroupedFrames() const
{
    const CZivDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->GetKeyFrameCount() == 0)
        return TRUE;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        const CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame && pFrame->IsSelected() && !pFrame->IsMarked() && pFrame->GetGroup())
            return TRUE;
    }
    return FALSE;
}

BOOL CMainFrame::CanReverseFrames() const
{
    const CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return FALSE;
    int nSelected = 0;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        const CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame && pFrame->IsSelected() && !pFrame->IsMarked())
            ++nSelected;
    }
    return nSelected >= 2 && !SelectionHasGroupedFrames() && !IsEditingButtonMovie() && !m_bBonesMode;
}

void CMainFrame::OnReverseFrames()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    const int n = pDoc ? pDoc->GetKeyFrameCount() : 0;
    if (n < 1)
        return;
    // Key frames of a frame group, a button's states and a bones pose keep
    // their order.
    if (SelectionHasGroupedFrames() || IsEditingButtonMovie() || m_bBonesMode)
        return;
    std::vector<int> indexes;
    std::vector<CKeyFrame*> frames;
    for (int i = 0; i < n; ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame && pFrame->IsSelected()) {
            indexes.push_back(i);
            frames.push_back(pFrame);
        }
    }
    const size_t m = frames.size();
    for (size_t p = 0; p < m; ++p)
        pDoc->SetKeyFrameAt(frames[m - 1 - p], indexes[p]);
    const int b = std::min(m_nCurrentKeyFrame + 1, n);
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    for (int d = b - 1; d >= 0; --d) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(d);
        if (pFrame && !pFrame->IsMarked()) {
            SetCurrentKeyFrame(d, 0, 0, 0, 1, 1, 0);
            RefreshKeyFrameViews(0);
            break;
        }
    }
    pDoc->SetModifiedFlag(TRUE);
}
