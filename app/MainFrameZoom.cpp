// The zoom the author picks in a bar's zoom list, and the ways back home
// for the canvas: No Pan (the stage to its home place at the same zoom)
// and No Zoom (zoom 1 with the stage at home).
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "tools/Overlay.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

namespace {

// A pan coordinate snapped to a whole multiple of the zoom, negative
// values away from zero.
int SnapToZoom(int v, float fZoom)
{
    const float fQuotient = static_cast<float>(v) / fZoom;
    const int q = static_cast<int>(v < 1 ? fQuotient - 0.5f : fQuotient + 0.5f);
    return static_cast<int>(static_cast<float>(q) * fZoom);
}

} // namespace

void CMainFrame::MapZoomCommands()
{
    MapCommand(kZoomChoice, &CMainFrame::OnZoomChoice);
    // The zoom list is no menu entry: its update has nothing to set.
    MapUpdate(kZoomChoice, std::function<void(CCmdUI*)>([](CCmdUI*) {}));
    MapCommand(kNoPan, &CMainFrame::OnNoPan);
    MapUpdate(kNoPan, &CMainFrame::OnUpdateNoPan);
    MapCommand(kNoZoom, &CMainFrame::OnNoZoom);
    MapUpdate(kNoZoom, &CMainFrame::OnUpdateNoZoom);
    MapCommand(kWireFrame, &CMainFrame::OnWireFrame);
    MapUpdate(kWireFrame, &CMainFrame::OnUpdateWireFrame);
}

void CMainFrame::OnWireFrame()
{
    m_bWireFrame = !m_bWireFrame;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateWireFrame(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    pCmdUI->SetCheck(m_bWireFrame ? 1 : 0);
}

void CMainFrame::OnZoomChoice()
{
    if (m_bPlaying)
        return;
    CTopToolBar* pBar = GetZoomBar();
    const float fZoom = pBar ? pBar->GetZoomAt(m_nZoomComboIndex) : 0.0f;
    // An index outside the list gives no factor: nothing to apply.
    if (!(fZoom > 0.0f))
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;

    // The selection's centre, or a fixed point, comes to the middle of the view.
    auto selectionBounds = [&](CRect& rc) {
        if (!pFrame)
            return FALSE;
        if (m_bPointsSelected)
            return pFrame->GetSelectedPointsBounds(rc, m_ptMovieOrigin, m_fZoom);
        if (m_bObjectsSelected)
            return pFrame->GetSelectionBounds(rc, m_ptMovieOrigin, m_fZoom);
        return FALSE;
    };
    CPoint focus(300, 200);
    CRect rcSelection;
    if (selectionBounds(rcSelection) && rcSelection.Width() != 0 && rcSelection.Height() != 0)
        focus = CPoint((rcSelection.left + rcSelection.right) / 2, (rcSelection.top + rcSelection.bottom) / 2);
    const int mx = static_cast<int>(static_cast<float>(focus.x - m_ptMovieOrigin.x) / m_fZoom + 0.5f);
    const int my = static_cast<int>(static_cast<float>(focus.y - m_ptMovieOrigin.y) / m_fZoom + 0.5f);

    m_fZoom = fZoom;
    if (m_fZoom != 1.0f) {
        CRect rcClient(0, 0, 0, 0);
        if (CZivView* pView = GetView())
            pView->GetClientRect(rcClient);
        const int w = rcClient.Width(), h = rcClient.Height();
        m_ptPanPosition.x = static_cast<int>(static_cast<float>(w / 2) - static_cast<float>(mx) * m_fZoom + 0.5f) +
                            m_ptScrollPos.x;
        m_ptPanPosition.y = static_cast<int>(static_cast<float>(h / 2) - static_cast<float>(my) * m_fZoom + 0.5f) +
                            m_ptScrollPos.y;
        m_ptPanPosition.x = SnapToZoom(m_ptPanPosition.x, m_fZoom);
        m_ptPanPosition.y = SnapToZoom(m_ptPanPosition.y, m_fZoom);
    } else {
        CenterMovieFrame();
    }
    m_ptLastPanPosition = m_ptPanPosition;
    UpdateScrollOrigin();
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    if (COverlay* pOverlay = FindOverlay(static_cast<UINT>(m_nCurrentOverlay))) {
        CRect rcBounds;
        if (selectionBounds(rcBounds) && rcBounds.Width() != 0 && rcBounds.Height() != 0)
            pOverlay->SetBounds(rcBounds);
    }
    PublishCanvasState();
    InvalidateView(TRUE);
    FocusView();
}

void CMainFrame::OnNoPan()
{
    if (m_bPlaying)
        return;
    m_nCurrentTool = 0;
    SelectDefaultTool();
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    CenterMovieFrame();
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateNoPan(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
    pCmdUI->SetCheck(IsMovieFrameCentered());
}

void CMainFrame::OnNoZoom()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    m_nPrevTool = m_nCurrentTool;
    m_nPrevOverlay = m_nCurrentOverlay;
    m_hPrevCursor = m_hCurrentCursor;
    m_nCurrentTool = 0;
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    m_fZoom = 1.0f;
    CenterMovieFrame();
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    PublishCanvasState();
    InvalidateView(TRUE);
    UpdateZoomCombo(1.0f);
}

void CMainFrame::OnUpdateNoZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
    pCmdUI->SetCheck(m_fZoom == 1.0f);
}
