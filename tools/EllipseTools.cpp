/*
 * Turns the box of a drag into a round outline. The mouse handlers pass the pointer on to the base
 * tool's box tracking and release; BuildOutline puts the two corners in order and hands the box to
 * the outline function of its figure. The ellipse takes two steps: its outline is built as a
 * circle, which AdjustNewShape then scales vertically on the new shape.
 */
#include "tools/EllipseTools.h"

#include "app/MainFrame.h"
#include "model/ShapeWVByFrame.h"

IMPLEMENT_DYNAMIC(DrawEllipseTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawCircleTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawCircleSplineTool, DrawCircleTool)

namespace {

constexpr UINT kCircleSplineTool = 287;
// The picture of the circle of curves on the palettes' tool strips.
constexpr int kCircleSplineCell = 11;

} // namespace

void DrawEllipseTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    if (nFlags & MK_SHIFT)
        HandOverTo(kCircleSplineTool, kCircleSplineCell);
    PrimitiveShapeTool::OnLButtonDown(nFlags, point);
}

void DrawEllipseTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ReleaseBox(point, Corner::Band);
}

void DrawEllipseTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 1);
}

BOOL DrawEllipseTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    // The ratio and centre are dropped here; AdjustNewShape works them out again from the same
    // box.
    float ratio = 1.0f;
    CPoint centre;
    return QxEllipseOutline(QxOrderedBox(anchor, corner), outline, ratio, centre);
}

void DrawEllipseTool::AdjustNewShape(ShapeWVByFrame* pShape, CPoint anchor, CPoint corner)
{
    NewOutline outline;
    float ratio = 1.0f;
    CPoint centre;
    const CMainFrame* f = m_pMainFrame;
    if (!pShape || !f || f->m_fZoom <= 0.0f || !QxEllipseOutline(QxOrderedBox(anchor, corner), outline, ratio, centre))
        return;
    // Canvas pixels become movie units, truncated toward zero: centre y 201, origin 50 and zoom 2
    // give 151 / 2 = 75.5, so 75.
    const float centreLine =
        static_cast<float>(static_cast<int>(static_cast<float>(centre.y - f->m_ptMovieOrigin.y) / f->m_fZoom));
    pShape->ScaleYAbout(ratio, centreLine);
}

void DrawCircleTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ReleaseBox(point, Corner::Band);
}

void DrawCircleTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 1, 1);
}

BOOL DrawCircleTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    QxCircleSegmentsOutline(QxOrderedBox(anchor, corner), outline);
    return 1;
}

BOOL DrawCircleSplineTool::BuildOutline(CPoint anchor, CPoint corner, NewOutline& outline)
{
    // Without a main window the zoom counts as 1.
    QxCircleCurvesOutline(QxOrderedBox(anchor, corner), m_pMainFrame ? m_pMainFrame->m_fZoom : 1.0f, outline);
    return 1;
}
