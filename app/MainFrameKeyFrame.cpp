// The current key frame: the one way to change it, the refreshes of the list
// windows that follow a change, and the movie frame's place on the canvas.
#include "app/MainFrame.h"

#include "app/TreeList.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

namespace {

// The key frame that a visible frame number of the navigation shows: of the
// movie, or of the current scene when the document has several.
int KeyFrameOfNavigationFrame(const CZivDoc* pDoc, int nVisible)
{
    int n = pDoc->GetKeyFrameOfVisibleFrame(nVisible);
    if (pDoc->UsesScenes() && pDoc->GetSceneCount() > 1)
        n += pDoc->GetSceneFirstFrame(pDoc->GetCurrentScene());
    return n;
}

} // namespace

void CMainFrame::MapKeyFrameCommands()
{
    MapCommand(kFirstKeyFrame, &CMainFrame::OnFirstKeyFrame);
    MapUpdate(kFirstKeyFrame, &CMainFrame::OnUpdateFirstKeyFrame);
    MapCommand(kLastKeyFrame, &CMainFrame::OnLastKeyFrame);
    MapUpdate(kLastKeyFrame, &CMainFrame::OnUpdateLastKeyFrame);
}

void CMainFrame::OnFirstKeyFrame()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    if (CZivDoc* pDoc = GetDocument())
        SetCurrentKeyFrame(KeyFrameOfNavigationFrame(pDoc, 0), 0, 1, 0, 1, 1, 0);
}

void CMainFrame::OnLastKeyFrame()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    int nMin = 0, nMax = 0;
    GetNavScrollRange(&nMin, &nMax);
    if (CZivDoc* pDoc = GetDocument())
        SetCurrentKeyFrame(KeyFrameOfNavigationFrame(pDoc, nMax - 1), 0, 1, 0, 1, 1, 0);
}

void CMainFrame::OnUpdateFirstKeyFrame(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && GetNavScrollPos() >= 2 && !IsEditingButtonMovie() && !m_bBonesMode);
}

void CMainFrame::OnUpdateLastKeyFrame(CCmdUI* pCmdUI)
{
    int nMin = 0, nMax = 0;
    GetNavScrollRange(&nMin, &nMax);
    pCmdUI->Enable(!m_bPlaying && GetNavScrollPos() < nMax && !IsEditingButtonMovie() && !m_bBonesMode);
}

void CMainFrame::SetCurrentKeyFrame(int frame, BOOL bVisibleNumber, BOOL bRefreshKeyFrameList, BOOL bCarrySelection,
                                    BOOL bRefreshObjectsAndTimeline, BOOL bRefreshOverviewSelection,
                                    BOOL bNoPanelRefreshAfterPaint)
{
    m_bConfirmOtherFrames = 1;
    EndCurrentMode(1, 0);
    CZivDoc* pDoc = GetDocument();
    const CZivApp* pApp = QxGetZivApp();
    const BOOL bRetainSelection = pApp ? pApp->bRetainSelection : TRUE;

    // The selection of the old frame, marked on its definitions (or its
    // points' identities), goes with the author to the new frame.
    m_bCarrySelection = 0;
    if (bCarrySelection && pDoc) {
        m_bCarrySelection = MarkSelectionForOtherFrames();
        // The old frame's selection is dropped everywhere; the marks bring
        // it back on the new frame.
        if (bRetainSelection && m_nSelectionScope == 0) {
            if (m_bObjectsSelected)
                pDoc->ResetFrames();
            else if (m_bPointsSelected)
                pDoc->RefreshFrames();
        }
    }
    // The notice that a motion path sets the position may come once more.
    if (pDoc)
        pDoc->m_bMotionPathMessageShown = 0;
    if (m_nFrameUndoKind == 5)
        m_nFrameUndoKind = 0;

    const int count = pDoc ? pDoc->GetKeyFrameCount() : 0;
    if (frame >= count)
        frame = count - 1;
    if (frame < 0)
        frame = 0;
    if (pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1) {
        const int scene = pDoc->GetSceneOfFrame(frame);
        if (scene != pDoc->GetCurrentScene()) {
            pDoc->SetCurrentScene(scene);
            SetNavScrollPos(1, 1);
            const CScene* pScene = pDoc->GetScene(scene);
            SetNavScrollRange(1, pScene ? pScene->GetFrameCount() : 1, 0);
            RefreshSceneListSelection();
        }
    } else {
        CloseScenesList();
    }
    m_nPasteCount = 0;
    m_nCurrentKeyFrame = frame;
    if (bVisibleNumber && pDoc) {
        const int index = pDoc->GetKeyFrameOfVisibleFrame(frame);
        // A number without a visible frame keeps the clamped index.
        if (index >= 0)
            m_nCurrentKeyFrame = index;
    }
    PublishCanvasState();
    // The objects of the new frame learn which occurrence of their
    // definition they are.
    if (pDoc && !IsEditingButtonMovie())
        pDoc->NumberShapeOccurrences(m_nCurrentKeyFrame);
    UpdateSelectionState();

    if (pDoc && !IsEditingButtonMovie()) {
        CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
        const int v = pDoc->GetVisibleFrameNumber(pDoc->GetFrameInScene()) + 1;
        if (pKeyFrame) {
            CString caption;
            pKeyFrame->GetDisplayName(caption, v, TRUE, FALSE);
            SetNavFrameText(caption);
        }
        ShowNavFrameTime();
        ShowNavSceneName();
        if (pKeyFrame)
            ShowNavTweenLength(pKeyFrame->GetTweenCount(pDoc), pKeyFrame->GetTweenUnit());
        // The range follows the frames the movie has now, then the thumb
        // the current one.
        SetNavScrollRange(1, NavFrameCount(), 0);
        int nMin = 1, nMax = 1;
        GetNavScrollRange(&nMin, &nMax);
        SetNavScrollPos(v, 1);
        // The left-arrow call comes last: one frame leaves only it off.
        EnableNavScrollBar(0);
        if (v == nMax)
            EnableNavScrollBar(2);
        if (v == 1)
            EnableNavScrollBar(1);

        if (bRetainSelection && m_nSelectionScope == 0 && m_bCarrySelection && pKeyFrame) {
            ApplyCarriedSelection(0);
            RefreshListSelections(1);
        }
    }
    InvalidateView(TRUE);
    if (!IsEditingButtonMovie()) {
        RefreshObjectList(bRefreshObjectsAndTimeline);
        if (bRefreshKeyFrameList) {
            RefreshKeyFrameListSelection();
            if (bRefreshOverviewSelection)
                RefreshOverviewSelection();
        }
    }
    if (!bNoPanelRefreshAfterPaint)
        if (CZivView* pView = GetView())
            pView->m_bRefreshAfterEdit = 1;
    RefreshPropertiesPanel();
    FocusView();
}

// --- refreshes of the list windows -------------------------------------------

void CMainFrame::RefreshObjectList(BOOL /*bAlsoTimeline*/)
{
    if (m_bShapesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfObjects))
            pList->Rebuild(1);
}

void CMainFrame::RefreshMovieOverview(BOOL /*bUnused*/)
{
    if (m_bAllObjectsDlgOpen && m_pAllObjectsDlg)
        if (CTreeList* pList = FindListWindow(kMovieOverview))
            pList->Rebuild(1);
}

void CMainFrame::RefreshOverviewSelection()
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (pFrame && pFrame->m_bOverviewChanged)
        return; // the next paint of the frame rebuilds the overview
    if (m_bAllObjectsDlgOpen && m_pAllObjectsDlg)
        if (CTreeList* pList = FindListWindow(kMovieOverview))
            pList->ShowSelection();
}

void CMainFrame::RefreshListWindows(BOOL /*bUnused*/)
{
    if (m_bShapesDlgOpen)
        RefreshObjectList(1);
    if (m_bAllObjectsDlgOpen)
        RefreshMovieOverview(1);
}

void CMainFrame::RefreshListSelections(BOOL bAlsoOverview)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (pFrame && pFrame->m_bContentChanged)
        return; // the next paint of the frame rebuilds the lists
    if (m_bShapesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfObjects))
            pList->ShowSelection();
    if (bAlsoOverview && m_bAllObjectsDlgOpen && m_pAllObjectsDlg)
        if (CTreeList* pList = FindListWindow(kMovieOverview))
            pList->ShowSelection();
}

void CMainFrame::RefreshKeyFrameListSelection()
{
    if (m_bFramesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfKeyFrames))
            pList->ShowSelection();
}

void CMainFrame::RefreshSceneList(BOOL bFull)
{
    if (m_bScenesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfScenes))
            pList->Rebuild(bFull);
    if (m_bAllObjectsDlgOpen)
        RefreshMovieOverview(1);
}

void CMainFrame::RefreshSceneListSelection()
{
    if (m_bScenesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfScenes))
            pList->ShowSelection();
}

void CMainFrame::RefreshPageList(BOOL bFull)
{
    if (m_bPagesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfPages))
            pList->Rebuild(bFull);
}

void CMainFrame::RefreshPageListSelection()
{
    if (m_bPagesDlgOpen)
        if (CTreeList* pList = FindListWindow(kListOfPages))
            pList->ShowSelection();
}

// --- the movie frame on the canvas -------------------------------------------

void CMainFrame::UpdateMovieFrameRect(CPoint origin, float zoom)
{
    CZivDoc* pDoc = GetDocument();
    const unsigned W = pDoc ? static_cast<unsigned>(pDoc->m_nMovieWidth) : 550u;
    const unsigned H = pDoc ? static_cast<unsigned>(pDoc->m_nMovieHeight) : 300u;
    const int cx = 304;
    const int cy = 203;
    const int hw = static_cast<int>(W / 2);
    const int hh = static_cast<int>(H / 2);
    // The frame holds the whole stage: of an odd size, its last column or
    // row lies past the centre's other half.
    const int right = cx - hw + static_cast<int>(W);
    const int bottom = cy - hh + static_cast<int>(H);
    auto scaled = [zoom](int v) { return static_cast<int>(static_cast<float>(v) * zoom); };
    m_rcMovieFrame = CRect(scaled(cx - hw) + origin.x, scaled(cy - hh) + origin.y, scaled(right) + origin.x,
                           scaled(bottom) + origin.y);
    m_rcMovieFrameUnzoomed = CRect(cx - hw + m_ptFramePosition.x, cy - hh + m_ptFramePosition.y,
                                   right + m_ptFramePosition.x, bottom + m_ptFramePosition.y);
    m_ptFrameTopLeft = CPoint(cx - hw, cy - hh);
    m_ptFrameTopLeftTwips = CPoint(20 * m_ptFrameTopLeft.x, 20 * m_ptFrameTopLeft.y);
    const int z = static_cast<int>(zoom + 0.5f);
    m_szZoomedMovie = CSize(static_cast<int>(W) * z, static_cast<int>(H) * z);
}

void CMainFrame::DrawMovieFrameBorder(const CRect& visible, CDibSurface* pSurface, int dx) const
{
    if (!pSurface)
        return;
    CRect rc = m_rcMovieFrame;
    rc.right += 1;
    rc.bottom += 1;
    rc.left += dx;
    rc.right += dx;
    if (rc.left < visible.left && rc.right > visible.right && rc.top < visible.top && rc.bottom > visible.bottom)
        return; // the border is out of sight
    const int w = std::max(1, static_cast<int>(static_cast<float>(m_nMovieBorderWidth) * m_fZoom));
    rc.InflateRect(w, w);
    pSurface->SetLineWidth(w);
    pSurface->SetLineColor(RGB(204, 204, 153));
    pSurface->SetBorders(rc);
}

void CMainFrame::DrawClippedToMovieFrame(const CRect& rcClient, CDibSurface* pSurface, CZivDoc* /*pDoc*/,
                                         COLORREF crStage, COLORREF crCanvas) const
{
    if (!pSurface)
        return;
    // A clip's or a button's timeline has no stage edge, and a stage that
    // covers the whole view leaves no canvas around it: all stage colour.
    const CZivDoc* pShown = GetDocument();
    const BOOL bMainMovie = pShown && pShown->GetCurrentMovie() == pShown->GetMainMovie();
    const CRect& f = m_rcMovieFrame;
    if (IsEditingButtonMovie() || !bMainMovie ||
        (f.left < rcClient.left && f.right > rcClient.right && f.top < rcClient.top && f.bottom > rcClient.bottom)) {
        pSurface->FillColor(crStage);
        return;
    }
    pSurface->FillColor(crCanvas);
    const int w = std::max(1, static_cast<int>(static_cast<float>(m_nMovieBorderWidth) * m_fZoom));
    CRect stage = m_rcMovieFrame;
    stage.InflateRect(w, w);
    // The surface's rectangle fill takes left, top, width and height.
    const CRect fill(stage.left, stage.top, stage.Width(), stage.Height());
    pSurface->FillRectColor(fill, crStage);
}

void CMainFrame::GetDefaultMovieOrigin(int& x, int& y) const
{
    x = (GetSystemMetrics(SM_CXFULLSCREEN) - 640) / 2 + m_ptViewOffset.x + 15;
    y = (GetSystemMetrics(SM_CYFULLSCREEN) - 510) / 2 + m_ptViewOffset.y;
}

void CMainFrame::CenterMovieFrame()
{
    int x = 0, y = 0;
    GetDefaultMovieOrigin(x, y);
    m_ptFramePosition = CPoint(x + m_ptFrameOffset.x, y + m_ptFrameOffset.y);
    m_ptPanPosition = m_ptFramePosition;
    m_ptLastPanPosition = m_ptPanPosition;
    UpdateScrollOrigin();
}

void CMainFrame::UpdateScrollOrigin()
{
    m_ptMovieOrigin = CPoint(m_ptPanPosition.x - m_ptScrollPos.x, m_ptPanPosition.y - m_ptScrollPos.y);
    PublishCanvasState();
}

void CMainFrame::RefreshAfterScroll(CZivView* pView)
{
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    // The overlay's outline follows the selection.
    if (m_nCurrentOverlay != 0)
        UpdateOverlayBounds();
    if (pView)
        pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMainFrame::StopPlaying()
{
    m_bPlaying = 0;
    m_bPlayOnce = 0;
    m_bPlayLoop = 0;
    PublishCanvasState();
}
