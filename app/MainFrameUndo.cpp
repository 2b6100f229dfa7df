// Edit > Undo and Edit > Redo, and the Undo and Redo History windows. Edits
// of the objects are undone in the current key frame's own history (an edit
// that reached several key frames is undone in all of them together); the
// last edit of the key-frame list is taken back from the frames the
// document kept for it.
#include "app/FrameUndoKinds.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "tools/HistoryDlg.h"
#include "view/ZivView.h"

#include <algorithm>

namespace {

constexpr UINT kEditUndo = 57643, kEditRedo = 57644, kUndoHistory = 32918, kRedoHistory = 32919;
using namespace FrameUndoKinds;

} // namespace

void CMainFrame::MapUndoCommands()
{
    MapCommand(kEditUndo, &CMainFrame::OnEditUndo);
    MapUpdate(kEditUndo, &CMainFrame::OnUpdateEditUndo);
    MapCommand(kEditRedo, &CMainFrame::OnEditRedo);
    MapUpdate(kEditRedo, &CMainFrame::OnUpdateEditRedo);
    MapCommand(kUndoHistory, &CMainFrame::OnUndoHistory);
    MapUpdate(kUndoHistory, &CMainFrame::OnUpdateUndoHistory);
    MapCommand(kRedoHistory, &CMainFrame::OnRedoHistory);
    MapUpdate(kRedoHistory, &CMainFrame::OnUpdateRedoHistory);
}

int CMainFrame::ClampedKeyFrameIndex() const
{
    const CZivDoc* pDoc = GetDocument();
    const int count = pDoc ? pDoc->GetKeyFrameCount() : 0;
    return m_nCurrentKeyFrame >= count ? count - 1 : m_nCurrentKeyFrame;
}

namespace {

BOOL CanUndoAnything(const CMainFrame* pFrame)
{
    const CZivDoc* pDoc = pFrame->GetDocument();
    if (pDoc == nullptr)
        return 0;
    return pDoc->CanUndoKeyFrame(pFrame->ClampedKeyFrameIndex()) || pDoc->GetCopiedKeyFrameCount() > 0 ||
           pFrame->m_nFrameUndoKind == kFrameAdded || pFrame->m_nFrameUndoKind == kFrameAddedWithEdit ||
           !pFrame->m_DefinitionUndos.empty();
}

BOOL CanRedoAnything(const CMainFrame* pFrame)
{
    const CZivDoc* pDoc = pFrame->GetDocument();
    return pDoc && pDoc->CanRedoKeyFrame(pFrame->ClampedKeyFrameIndex());
}

} // namespace

void CMainFrame::AddDefinitionEdit(std::function<void()> undo, std::function<void()> redo)
{
    QxDefinitionEdit edit;
    edit.undo = std::move(undo);
    edit.redo = std::move(redo);
    edit.pDoc = GetDocument();
    m_DefinitionUndos.push_back(std::move(edit));
    m_DefinitionRedos.clear();
    // Redo now means this edit, not a deletion undone before it.
    ForgetFrameRedo();
}

BOOL CMainFrame::CanRedoDefinitionEdit() const
{
    if (m_DefinitionRedos.empty())
        return 0;
    const QxDefinitionEdit& edit = m_DefinitionRedos.back();
    const CZivDoc* pDoc = GetDocument();
    const CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(edit.nKeyFrame) : nullptr;
    return pKeyFrame && pKeyFrame->GetUndoCount() == edit.nUndos && pKeyFrame->GetRedoCount() == edit.nRedos;
}

void CMainFrame::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bUndoLocked && !m_bPlaying && CanUndoAnything(this));
}

void CMainFrame::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bUndoLocked && !m_bPlaying &&
                   (CanRedoAnything(this) || CanRedoFrameDelete() || CanRedoDefinitionEdit()));
}

void CMainFrame::OnUpdateUndoHistory(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && CanUndoAnything(this));
}

void CMainFrame::OnUpdateRedoHistory(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && CanRedoAnything(this));
}

namespace {

// What shows the key frame after an undo or redo: the canvas (with the
// properties panel after its paint), the list of objects with the timeline
// and the movie overview.
void RefreshAfterUndo(CMainFrame* pFrame)
{
    // Versions from before (after) a group or ungroup hold other members.
    pFrame->RelinkGroupDefinitions();
    // The version brought back carries its own selection: what the marks
    // show is what the selection commands act on.
    pFrame->UpdateSelectionState();
    if (CZivView* pView = pFrame->GetView()) {
        pView->m_bRefreshAfterEdit = 1;
        pView->Invalidate(TRUE);
    }
    pFrame->RefreshObjectList(1);
    pFrame->RefreshMovieOverview(1);
}

} // namespace

void CMainFrame::OnEditUndo()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    if (!m_DefinitionUndos.empty()) {
        QxDefinitionEdit edit = std::move(m_DefinitionUndos.back());
        m_DefinitionUndos.pop_back();
        edit.undo();
        // Redo finds it again while the key frame's histories stay as now.
        edit.nKeyFrame = ClampedKeyFrameIndex();
        const CZivDoc* pDoc = GetDocument();
        if (const CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(edit.nKeyFrame) : nullptr) {
            edit.nUndos = pKeyFrame->GetUndoCount();
            edit.nRedos = pKeyFrame->GetRedoCount();
        }
        m_DefinitionRedos.push_back(std::move(edit));
        RefreshAfterUndo(this);
        return;
    }
    if (UndoFrameEdit())
        return;
    CZivDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->GetKeyFrameCount() == 0)
        return;
    // Redo now means this edit, not a deletion undone before it.
    ForgetFrameRedo();
    pDoc->Undo(ClampedKeyFrameIndex());
    RefreshAfterUndo(this);
}

void CMainFrame::OnEditRedo()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    // An undone Delete Frame is done again before any edit of the objects.
    if (CanRedoFrameDelete() && RedoFrameDelete())
        return;
    // The last definition edit undone, when nothing was undone after it.
    if (CanRedoDefinitionEdit()) {
        QxDefinitionEdit edit = std::move(m_DefinitionRedos.back());
        m_DefinitionRedos.pop_back();
        edit.redo();
        m_DefinitionUndos.push_back(std::move(edit));
        RefreshAfterUndo(this);
        return;
    }
    CZivDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->GetKeyFrameCount() == 0)
        return;
    pDoc->Redo(ClampedKeyFrameIndex());
    RefreshAfterUndo(this);
}

// The navigation bar (and with it the current scene's frame count) follows
// key frames put back or taken out.
void CMainFrame::AddToNavRange(int delta)
{
    int nMin = 1, nMax = NavFrameCount();
    GetNavScrollRange(&nMin, &nMax);
    SetNavScrollPos(1, FALSE);
    SetNavScrollRange(1, std::max(1, nMax + delta), FALSE);
}

BOOL CMainFrame::UndoFrameEdit()
{
    CZivDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return 0;
    const bool bAdded = m_nFrameUndoKind == kFrameAdded || m_nFrameUndoKind == kFrameAddedWithEdit;
    if (!bAdded && pDoc->GetCopiedKeyFrameCount() == 0)
        return 0;
    pDoc->m_AuditTrail.AddUserAction("Undo frame edit");
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    if (pMovie)
        pMovie->NumberKeyFrames();
    if (bAdded) {
        // The edit made with the key frame goes from every key frame first,
        // leaving no redo behind (it cannot be redone without the frame).
        // Any edit since would have ended this undo (a new version frees
        // what a frame-level undo could take back), so it is the last one.
        if (m_nFrameUndoKind == kFrameAddedWithEdit && m_pAddedFrame) {
            const int nEdit = m_pAddedFrame->GetModEditNumber();
            for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k)
                if (CKeyFrame* pFrame = pDoc->GetKeyFrame(k))
                    pFrame->AbandonNewestMod(nEdit);
        }
        // The added key frame goes, when it is still where it was added; the
        // frame before it becomes current.
        m_nFrameUndoKind = 0;
        CKeyFrame* pAdded = pDoc->GetKeyFrame(m_nAddedFrameIndex);
        int from = std::min(m_nCurrentKeyFrame + 1, pDoc->GetKeyFrameCount()) - 1;
        if (pAdded && pAdded == m_pAddedFrame && pDoc->GetKeyFrameCount() > 1 &&
            pDoc->FindKeyFrame(pAdded) == m_nAddedFrameIndex) {
            // The frame it was added after (or the scene's last) is shown.
            from = m_nAddedFrameIndex - 1;
            if (pMovie)
                pMovie->OnKeyFrameDeleted(m_nAddedFrameIndex);
            pDoc->RemoveKeyFrame(pAdded);
            m_pAddedFrame = nullptr;
            delete pAdded;
            AddToNavRange(-1);
        }
        MarkTimelineFramesDirty();
        MarkTimelineRowsDirty();
        for (int d = std::min(from, pDoc->GetKeyFrameCount() - 1); d >= 0; --d) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(d);
            if (pFrame && !pFrame->IsMarked()) {
                SetCurrentKeyFrame(d, 0, 1, 0, 1, 1, 0);
                break;
            }
        }
        RefreshKeyFrameViews(0);
        if (pMovie)
            pMovie->UpdateActionTargets();
        return 1;
    }
    // The kept frames go back where they were taken from; the movie owns
    // them again. Deleted frames return to their own places (and scenes).
    const int inserted = pDoc->GetCopiedKeyFrameCount();
    const bool bOwnPlaces =
        m_nFrameUndoKind == kFramesDeleted && static_cast<int>(m_DeletedFrameIndexes.size()) == inserted;
    // Cut frames also return to their own places (the scene that lost them
    // is the current one, and the bar's range takes them back below).
    const bool bCutPlaces =
        m_nFrameUndoKind == kFramesCut && static_cast<int>(m_DeletedFrameIndexes.size()) == inserted;
    const int index = std::min(m_nFrameEditIndex, pDoc->GetKeyFrameCount());
    std::vector<CKeyFrame*> restored;
    int nUnmarked = 0;
    for (int i = 0; i < inserted; ++i) {
        CKeyFrame* pFrame = pDoc->GetCopiedKeyFrame(i);
        const int at = bOwnPlaces || bCutPlaces
                           ? std::min(m_DeletedFrameIndexes[static_cast<size_t>(i)], pDoc->GetKeyFrameCount())
                           : index + i;
        if (bOwnPlaces && pDoc->UsesScenes() && i < static_cast<int>(m_DeletedFrameScenes.size()))
            if (CScene* pScene = pDoc->GetScene(m_DeletedFrameScenes[static_cast<size_t>(i)]))
                pScene->SetFrameCount(pScene->GetFrameCount() + 1);
        pDoc->InsertKeyFrame(at, pFrame);
        restored.push_back(pFrame);
        if (pFrame && !pFrame->IsMarked())
            ++nUnmarked;
    }
    pDoc->ForgetCopiedKeyFrames();
    if (bOwnPlaces) {
        m_FrameRedo = restored;
        m_FrameRedoList.clear();
        for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i)
            m_FrameRedoList.push_back(pDoc->GetKeyFrame(i));
        SetNavScrollRange(1, NavFrameCount(), FALSE);
    } else {
        AddToNavRange(nUnmarked);
    }
    m_DeletedFrameIndexes.clear();
    m_DeletedFrameScenes.clear();
    m_nFrameUndoKind = 0;
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    SetCurrentKeyFrame(std::min(m_nCurrentKeyFrame, pDoc->GetKeyFrameCount() - 1), 0, 1, 0, 1, 1, 0);
    if (pMovie)
        pMovie->UpdateActionTargets();
    RefreshKeyFrameViews(0);
    pDoc->SetModifiedFlag(TRUE);
    return 1;
}

void CMainFrame::FreeCopiedKeyFrames()
{
    m_nFrameUndoKind = 0;
    m_DeletedFrameIndexes.clear();
    m_DeletedFrameScenes.clear();
    ForgetFrameRedo();
    CZivDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    for (int i = pDoc->GetCopiedKeyFrameCount() - 1; i >= 0; --i)
        delete pDoc->GetCopiedKeyFrame(i);
    pDoc->ForgetCopiedKeyFrames();
}

// --- history windows

void CMainFrame::CloseHistoryWindows()
{
    for (CWnd* pWindow : {m_pUndoHistoryDlg, m_pRedoHistoryDlg}) {
        if (pWindow) {
            ForgetHistoryWindow(pWindow);
            pWindow->DestroyWindow();
        }
    }
}

void CMainFrame::ForgetHistoryWindow(CWnd* pWindow)
{
    if (pWindow == m_pUndoHistoryDlg) {
        m_pUndoHistoryDlg = nullptr;
        m_bUndoHistoryOpen = 0;
    }
    if (pWindow == m_pRedoHistoryDlg) {
        m_pRedoHistoryDlg = nullptr;
        m_bRedoHistoryOpen = 0;
    }
}

BOOL CMainFrame::GetCommandButtonPos(UINT nID, CPoint& pt) const
{
    for (UINT nBar : {BarIds::kNavBar, BarIds::kNavBarX, BarIds::kPagesBar, BarIds::kListsBarW, BarIds::kListsBarA,
                      BarIds::kSpriteBar, BarIds::kSymbolBar, BarIds::kBonesBar, BarIds::kSingleStepBar}) {
        CTopToolBar* pBar = GetDockingBar(nBar);
        CRect rc;
        if (pBar && pBar->GetSafeHwnd() && pBar->IsWindowVisible() && pBar->GetButtonScreenRect(nID, rc)) {
            pt = rc.TopLeft();
            return TRUE;
        }
    }
    return FALSE;
}

void CMainFrame::OnUndoHistory()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    if (m_bUndoHistoryOpen)
        return;
    m_bUndoHistoryOpen = 1;
    auto* pDlg = new CUndoHistoryDlg(this);
    m_pUndoHistoryDlg = pDlg;
    pDlg->Create(CModHistoryDlg::IDD, this);
    pDlg->ShowWindow(SW_SHOW);
}

void CMainFrame::OnRedoHistory()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    if (m_bRedoHistoryOpen)
        return;
    m_bRedoHistoryOpen = 1;
    auto* pDlg = new CRedoHistoryDlg(this);
    m_pRedoHistoryDlg = pDlg;
    pDlg->Create(CModHistoryDlg::IDD, this);
    pDlg->ShowWindow(SW_SHOW);
}
