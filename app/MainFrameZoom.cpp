// The zoom the author picks in a bar's zoom list, the bars' Zoom button
// (a menu of the zoom tools), and the ways back home for the canvas: No Pan
// (the stage to its home place at the same zoom) and No Zoom (zoom 1 with
// the stage at home).
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Menu.h"
#include "tools/Overlay.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

namespace {

constexpr UINT kZoomButton = 132, kZoomMenu = 189, kZoomIn = 4149, kZoomOut = 108;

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
    MapCommand(kZoomButton, &CMainFrame::OnZoomButton);
    MapUpdate(kZoomButton, std::function<void(CCmdUI*)>([this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(kZoomIn) || m_nCurrentTool == static_cast<int>(kZoomOut));
    }));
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

void CMainFrame::OnZoomButton()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    CMenu menu;
    if (!menu.LoadMenu(kZoomMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CTopToolBar* pBar = GetZoomBar();
    CRect rc;
    if (!pPopup || !pBar || !pBar->GetButtonScreenRect(kZoomButton, rc))
        return;
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.bottom, this);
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
    // Bounds without area, inverted ones among them, give no focus and
    // no overlay box.
    if (selectionBounds(rcSelection) && rcSelection.Width() > 0 && rcSelection.Height() > 0)
        focus = CPoint((rcSelection.left + rcSelection.right) / 2, (rcSelection.top + rcSelection.bottom) / 2);
    const int mx = static_cast<int>(static_cast<float>(focus.x - m_ptMovieOrigin.x) / m_fZoom + 0.5f);
    const int my = static_cast<int>(static_cast<float>(focus.y - m_ptMovieOrigin.y) / m_fZoom + 0.5f);

    m_fZoom = fZoom;
    if (m_fZoom != 1.0f) {
        CenterOnMoviePoint(mx, my);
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
        if (selectionBounds(rcBounds) && rcBounds.Width() > 0 && rcBounds.Height() > 0)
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
