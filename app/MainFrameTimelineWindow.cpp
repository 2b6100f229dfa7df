// The timeline window and the operations that make the movie longer: the
// Score/Timeline command that opens and closes the timeline window, the
// inert Shift on Timeline command, the Top and Bottom choices of the side
// the navigation bar docks on at the next start, and the insertion of key
// frames behind a key frame (InsertKeyFrames, AppendCopyOfLastFrame,
// AfterKeyFramesChanged) for the effect dialogs and the timeline. Their
// callers keep their own undo records; none of the three stores one.
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/ScoreWindow.h"
#include "panels/StoryBoardPage.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kStoryBoard = 33067;
constexpr UINT kScoreTimeline = 638, kShiftOnTimeline = 33013, kNavBarTop = 33015, kNavBarBottom = 33016;
// The object clipboard's kind after a copy (m_nObjectClipKind).
constexpr int kObjectsCopied = 2;

// Every key frame of the current movie keeps only its current version.
void DiscardAllOtherMods(CZivDoc* pDoc)
{
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f)
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f))
            pFrame->DiscardOtherMods();
}

// Marks the definitions of the objects selected in the key frame (and no others).
void MarkSelectedParents(CZivDoc* pDoc, CKeyFrame* pFrame)
{
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pDoc->GetShapeParent(i))
            pParent->m_bMarked = 0;
    if (!pFrame)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->MarkParentIfSelected();
}

// Selects the objects of the key frame whose definitions carry the mark.
void SelectMarkedParents(CKeyFrame* pFrame)
{
    if (!pFrame)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i);
            pShape && pShape->GetParentShape() && pShape->GetParentShape()->m_bMarked)
            pShape->Select();
}

} // namespace

void CMainFrame::MapTimelineWindowCommands()
{
    const auto blocked = [this] { return m_bPlaying || IsEditingButtonMovie() || m_bBonesMode; };
    MapCommand(kScoreTimeline, [this] { OnViewsScoreTimeline(); });
    MapUpdate(kScoreTimeline, [this, blocked](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!blocked());
        pCmdUI->SetCheck(m_bScoreDlgOpen ? 1 : 0);
    });
    // Moving objects in time is done on the timeline itself; the command
    // only tells the bars whether it applies.
    MapCommand(kShiftOnTimeline, [] {});
    MapUpdate(kShiftOnTimeline, [this, blocked](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!blocked() && m_bObjectsSelected);
        pCmdUI->SetCheck(0);
    });
    MapCommand(kNavBarTop, [this] { OnNavBarTop(); });
    MapCommand(kNavBarBottom, [this] { OnNavBarBottom(); });
    MapUpdate(kNavBarTop, [this, blocked](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!blocked());
        pCmdUI->SetCheck(m_nNavBarDock == QX_NAVBAR_TOP ? 1 : 0);
    });
    MapUpdate(kNavBarBottom, [this, blocked](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!blocked());
        pCmdUI->SetCheck(m_nNavBarDock == QX_NAVBAR_BOTTOM ? 1 : 0);
    });
    // The story board: the key frame chosen there with Go To becomes current.
    MapCommand(kStoryBoard, [this] {
        if (m_bPlaying)
            return;
        CZivDoc* pDoc = GetDocument();
        CStoryBoardDlg dlg(pDoc, this, this);
        dlg.DoModal();
        const int nFrame = dlg.GetSelectedKeyFrame();
        if (dlg.m_bGoTo && pDoc && nFrame >= 0 && nFrame < pDoc->GetKeyFrameCount())
            SetCurrentKeyFrame(nFrame, 0, 1, 0, 1, 1, 0);
    });
    MapUpdate(kStoryBoard, [this, blocked](CCmdUI* pCmdUI) { pCmdUI->Enable(!blocked()); });
    MapWizardCommands();
}

void CMainFrame::OnViewsScoreTimeline()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(0, 0);
    if (m_bScoreDlgOpen)
        CloseTimeline();
    else
        OpenTimeline();
}

void CMainFrame::OpenTimeline()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode || m_bScoreDlgOpen)
        return;
    if (m_pScoreDlg) {
        // A window left hidden (around a play) goes before the new one comes.
        CWnd* pOld = m_pScoreDlg;
        m_pScoreDlg = nullptr;
        pOld->DestroyWindow();
    }
    m_bScoreDlgOpen = 1;
    auto* pScore = new CScoreDlg(this, GetDocument(), QxGetZivApp());
    m_pScoreDlg = pScore;
    if (!pScore->Create(CScoreDlg::IDD, this)) {
        m_pScoreDlg = nullptr;
        m_bScoreDlgOpen = 0;
        delete pScore;
        return;
    }
    pScore->ShowWindow(SW_SHOWNA);
    // What the window shows now is current.
    m_bTimelineFramesDirty = m_bTimelineRowsDirty = m_bTimelineEffectsDirty = 0;

    if (!m_pScoreTitle) {
        auto* pTitle = new CScoreTitleDlg(this);
        m_pScoreTitle = pTitle;
        if (!pTitle->Create(CScoreTitleDlg::IDD, this)) {
            m_pScoreTitle = nullptr;
            delete pTitle;
        }
    }
    FocusView();
}

void CMainFrame::OnNavBarTop()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->nNavToolBarPos = QX_NAVBAR_TOP;
    CString text = AfxLoadStringOr(2084, "Change will take effect next time Quillaxon is opened.");
    text.Replace("Quillaxon", "Mervolanth");
    AfxMessageBox(text, MB_OK);
}

void CMainFrame::OnNavBarBottom()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    if (CZivApp* pApp = QxGetZivApp())
        pApp->nNavToolBarPos = QX_NAVBAR_BOTTOM;
    CString text = AfxLoadStringOr(2084, "Change will take effect next time Quillaxon is opened.");
    text.Replace("Quillaxon", "Mervolanth");
    AfxMessageBox(text, MB_OK);
}

void CMainFrame::InsertKeyFrames(int first, int count)
{
    CZivDoc* pDoc = GetDocument();
    // A count below 1 adds nothing and leaves the undo histories alone.
    if (count <= 0 || !pDoc || !pDoc->GetCurrentMovie() || !pDoc->GetKeyFrame(first))
        return;
    DiscardAllOtherMods(pDoc);
    CKeyFrame* pCurrent = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    MarkSelectedParents(pDoc, pCurrent);

    // The copies form a run behind first, each a copy of the one before;
    // the navigation range grows by one a copy.
    int nMin = 1, nMax = NavFrameCount();
    GetNavScrollRange(&nMin, &nMax);
    int pos = first;
    for (int i = 0; i < count; ++i) {
        const int before = pDoc->GetKeyFrameCount();
        const int added = pDoc->InsertKeyFrameCopy(pos, FALSE);
        if (added < 0 || pDoc->GetKeyFrameCount() != before + 1)
            break;
        pos = added;
        ++nMax;
        SetNavScrollRange(1, nMax, 0);
    }

    const int n = 1 + pDoc->GetVisibleFrameNumber(pDoc->GetFrameInScene());
    GetNavScrollRange(&nMin, &nMax);
    SetNavScrollPos(n, 1);
    EnableNavScrollBar(0);
    if (n == nMax)
        EnableNavScrollBar(2);
    if (n == 1)
        EnableNavScrollBar(1);

    // The in-between frames are recomputed, which clears every selection;
    // then the objects selected before are selected again.
    pDoc->UpdateAllFrames();
    SelectMarkedParents(pDoc->GetKeyFrame(m_nCurrentKeyFrame));
    UpdateSelectionState();
    m_nAddedFrameIndex = 0;
    m_nFrameUndoKind = 0;
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    MarkTimelineEffectsDirty();
    RefreshKeyFrameViews(0);
    InvalidateView(TRUE);
}

void CMainFrame::AppendCopyOfLastFrame()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->GetCurrentMovie() || pDoc->GetKeyFrameCount() < 1)
        return;
    DiscardAllOtherMods(pDoc);
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    MarkTimelineEffectsDirty();
    int last = pDoc->GetKeyFrameCount() - 1;
    if (pDoc->UsesScenes() && pDoc->GetSceneCount() > 1) {
        const int s = pDoc->GetSceneOfFrame(m_nCurrentKeyFrame);
        const CScene* pScene = pDoc->GetScene(s);
        if (pScene && pScene->GetFrameCount() > 0)
            last = pDoc->GetSceneFirstFrame(s) + pScene->GetFrameCount() - 1;
    }
    int nMin = 1, nMax = NavFrameCount();
    GetNavScrollRange(&nMin, &nMax);
    const int before = pDoc->GetKeyFrameCount();
    if (pDoc->InsertKeyFrameCopy(last, FALSE) >= 0 && pDoc->GetKeyFrameCount() == before + 1)
        SetNavScrollRange(1, nMax + 1, 0);
    m_nAddedFrameIndex = 0;
    m_nFrameUndoKind = 0;
}

void CMainFrame::AfterKeyFramesChanged(int first, int count)
{
    CZivDoc* pDoc = GetDocument();
    if (count <= 0 || !pDoc || !pDoc->GetCurrentMovie())
        return;
    CKeyFrame* pCurrent = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    MarkSelectedParents(pDoc, pCurrent);
    // The clipboard refuses a selected group with its message; then nothing
    // is pasted and the rest still runs.
    BOOL bGroupItem = FALSE;
    for (int i = 0; pCurrent && i < pCurrent->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pCurrent->GetShape(i); pShape && pShape->IsSelectedGroupItem())
            bGroupItem = TRUE;
    CopySelectedObjects();
    // A refused copy leaves the clipboard as it was: that is not pasted.
    if (!bGroupItem && m_nObjectClipKind == kObjectsCopied && pDoc->GetCopiedShapeCount() > 0)
        PasteObjectsIntoFrames(first + 1, first + count);
    pDoc->UpdateAllFrames();
    SelectMarkedParents(pDoc->GetKeyFrame(m_nCurrentKeyFrame));
    UpdateSelectionState();
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    InvalidateView(TRUE);
}
