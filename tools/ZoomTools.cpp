/*
 * Each click or finished drag converts a canvas position to a movie point, sets the main frame's
 * m_fZoom, places the stage, updates the zoom list and ends with ApplyZoom. The movie point has to
 * be taken before m_fZoom changes, because the conversion divides by the zoom in force. The band
 * tool spreads the work over three handlers that share the frame's drag state: the press starts
 * it, moves record m_ptLastDrag, and the release reads it.
 */
#include "tools/ZoomTools.h"

#include "app/MainFrame.h"
#include "view/ZivView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ZoomTool, CDrawTool)
IMPLEMENT_DYNAMIC(ZoomInTool, ZoomTool)
IMPLEMENT_DYNAMIC(ZoomOutTool, ZoomTool)
IMPLEMENT_DYNAMIC(ZoomInToFitTool, CDrawTool)

namespace {

CPoint MoviePoint(const CMainFrame* f, CPoint point)
{
    // The added half makes the truncating cast round positive values to the nearest: 31 pixels at
    // zoom 2 give 15.5, hence 16.
    return CPoint(static_cast<int>(static_cast<float>(point.x - f->m_ptMovieOrigin.x) / f->m_fZoom + 0.5f),
                  static_cast<int>(static_cast<float>(point.y - f->m_ptMovieOrigin.y) / f->m_fZoom + 0.5f));
}

} // namespace

CPoint ZoomTool::MoviePointAt(CPoint point) const
{
    return MoviePoint(m_pMainFrame, point);
}

void ZoomInTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    f->m_ptDragStart = f->m_ptLastDrag = point;
    const CPoint m = MoviePointAt(point);
    if (f->m_fZoom < 0.6f) {
        f->m_fZoom = 1.0f;
        f->CenterMovieFrame();
    } else {
        f->m_fZoom = CMainFrame::ClampZoom(f->m_fZoom + 1.0f);
        f->CenterOnMoviePoint(m.x, m.y);
    }
    f->UpdateZoomCombo(f->m_fZoom);
    f->ApplyZoom(TRUE);
}

void ZoomOutTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    f->m_ptDragStart = f->m_ptLastDrag = point;
    const CPoint m = MoviePointAt(point);
    // Zoom 1 goes straight to 0.5, since subtracting a whole step would leave 0; 2 becomes 1 and
    // takes the branch that centres the stage.
    f->m_fZoom = f->m_fZoom < 1.1f ? 0.5f : CMainFrame::ClampZoom(f->m_fZoom - 1.0f);
    if (f->m_fZoom != 1.0f) {
        f->UpdateZoomCombo(f->m_fZoom);
        f->CenterOnMoviePoint(m.x, m.y);
    } else {
        f->CenterMovieFrame();
        f->UpdateZoomCombo(f->m_fZoom);
    }
    f->ApplyZoom(TRUE);
}

void ZoomInToFitTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    f->ResetDrawBounds();
    ToCanvas(point);
    SnapToGrid(point);
    BeginDrag(point);
}

void ZoomInToFitTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!IsDragging(nFlags))
        return;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    f->m_ptLastDrag = point;
    SetTransientRect(CRect(f->m_ptDragStart, point));
}

void ZoomInToFitTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    CMainFrame* f = m_pMainFrame;
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    if (!f->m_bDragging)
        return;
    f->m_bDragging = 0;
    ClearTransient();

    // The band ends at the last recorded move, not at the release point. Normalizing lets a drag
    // run up or left without giving negative sizes.
    CRect band(f->m_ptDragStart, f->m_ptLastDrag);
    band.NormalizeRect();
    const CPoint m = MoviePoint(f, band.CenterPoint());
    CRect rcClient(0, 0, 0, 0);
    if (CZivView* pView = f->GetView())
        pView->GetClientRect(rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    // Bands under 60 by 40 pixels count as that size, which also avoids dividing by zero. A 200 by
    // 100 band in an 800 by 600 view gives 4 and 6; the larger wins, so zoom 1 becomes 6.
    const int rx = band.Width() >= 60 ? W / band.Width() : W / 60;
    const int ry = band.Height() >= 40 ? H / band.Height() : H / 40;
    const int factor = std::max(rx, ry);
    float fZoom = static_cast<float>(static_cast<int>(static_cast<float>(factor) * f->m_fZoom));
    // Whole-number truncation can reach 0, as when factor 1 meets zoom 0.5.
    if (fZoom == 0.0f)
        fZoom = 0.5f;
    f->m_fZoom = CMainFrame::ClampZoom(fZoom);
    if (f->m_fZoom != 1.0f)
        f->CenterOnMoviePoint(m.x, m.y);
    else
        f->CenterMovieFrame();
    f->UpdateZoomCombo(f->m_fZoom);
    f->ApplyZoom(FALSE);
    f->RestorePreviousTool();
}
