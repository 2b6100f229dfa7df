// CRotateOverlay: turning the selection about a movable centre.
#include "tools/RotateOverlay.h"

#include "app/MainFrame.h"
#include "model/KeyFrame.h"
#include "platform/StringTable.h"
#include "tools/GlobalOps.h"
#include "view/DibSurface.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRotateOverlay, COverlay)

namespace {

constexpr UINT kRotationText = 2563, kDegreesText = 2564;

HCURSOR RotateCursor()
{
    if (HCURSOR h = AfxLoadCursor(COverlay::kRotateCursor))
        return h;
    return LoadStandardCursor(IDC_CROSS);
}

} // namespace

// Screen y grows downwards, so v is negated to make upwards positive. The quotient loses the
// separate signs of u and v, so opposite points share an angle: about (100, 100), both (110, 90)
// and (90, 110) give pi/4. TurnTo makes up for this with its half turns. A zero u is handled apart
// because it cannot be a divisor; the centre itself gives 0.
double CRotateOverlay::AngleAbout(double x, double y, double cx, double cy)
{
    const double u = x - cx, v = -(y - cy);
    if (u == 0.0) {
        if (v > 0.0)
            return kPi / 2.0;
        if (v < 0.0)
            return -kPi / 2.0;
        return 0.0;
    }
    return std::atan(v / u);
}

// The sign flips because AngleAbout counts upwards as positive. The cast cuts towards zero: -1
// radian is 57.29 degrees and shows 57, while -4 radians gives 229 and shows -131.
int CRotateOverlay::ShownDegrees(double dRotation)
{
    int nDegrees = static_cast<int>(-dRotation * 180.0 / kPi);
    if (nDegrees > 179)
        nDegrees -= 360;
    return nDegrees;
}

void CRotateOverlay::SetBounds(const CRect& rc)
{
    m_pMainFrame->SetDragSnapshotTaken(0);
    m_dAngle = m_dStartAngle = m_dPrevAngle = 0.0;
    m_dCosine = 1.0;
    m_dSine = 0.0;
    m_nHalfTurnFlag = m_nHalfTurnCounter = 0;
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    m_rcCentreHandle.SetRectEmpty();
    m_dxCentre = m_dyCentre = 0;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_nMode = kNoDrag;
    // Comes last, so that the middle of the box set above cannot overwrite a centre this call puts
    // in place.
    TakeRememberedCentre();
}

void CRotateOverlay::SetBoundsAndCentre(const CRect& rc, float centreX, float centreY)
{
    // SetBounds puts the centre in the middle of the box, so the given one is written after it. It
    // goes from movie to canvas units: 50 at zoom 2 with the origin at 10 becomes 110.
    SetBounds(rc);
    const CPoint o = m_pMainFrame->m_ptMovieOrigin;
    const float z = m_pMainFrame->m_fZoom;
    m_fCentreX = centreX * z + static_cast<float>(o.x);
    m_fCentreY = centreY * z + static_cast<float>(o.y);
}

void CRotateOverlay::DrawHandles(CDibSurface* pSurface)
{
    // While the handle is dragged the centre itself stays put and the offset follows the pointer;
    // the release adds the two.
    const int a = static_cast<int>(static_cast<float>(m_dxCentre) + m_fCentreX + 1.0f);
    const int b = static_cast<int>(static_cast<float>(m_dyCentre) + m_fCentreY + 1.0f);
    // A white copy one pixel to the lower right keeps the black marker
    // visible on a dark selection.
    pSurface->SetLineWidth(1);
    pSurface->SetLineStyle(0);
    pSurface->SetLineColor(RGB(255, 255, 255));
    DrawCentreMarker(pSurface, a, b);
    pSurface->SetLineColor(RGB(0, 0, 0));
    DrawCentreMarker(pSurface, a - 1, b - 1);
    // Hit tests use the place last painted. SetBounds empties this rectangle, so until the next
    // painting a press turns the selection.
    m_rcCentreHandle = CRect(a - 1 - kHandleHalf, b - 1 - kHandleHalf, a - 1 + kHandleHalf, b - 1 + kHandleHalf);
}

void CRotateOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_rcCentreHandle.PtInRect(point)) {
        m_nMode = kMovingCentre;
        ShowCursor(LoadStandardCursor(IDC_SIZEALL));
    } else {
        m_nMode = kRotating;
        ShowCursor(RotateCursor());
        m_dStartAngle = AngleAbout(point.x, point.y, m_fCentreX, m_fCentreY);
        m_dPrevAngle = m_dStartAngle;
        m_nHalfTurnFlag = m_nHalfTurnCounter = 0;
    }
    BeginDrag(point);
}

void CRotateOverlay::ShowHoverCursor(CPoint point) const
{
    ShowCursor(m_rcCentreHandle.PtInRect(point) ? LoadStandardCursor(IDC_SIZEALL) : RotateCursor());
}

void CRotateOverlay::TurnTo(CPoint point)
{
    m_dAngle = AngleAbout(point.x, point.y, m_fCentreX, m_fCentreY);
    // Say the press was at 0.785 and the pointer passes above the centre: the arc tangent goes
    // from 1.5 to -1.5. That jump sets the flag to 1 and the counter to -1. Theta is then -2.285,
    // or -5.43 with the counter, which is the same direction as the true turn of 0.86. The next
    // crossing sets both back to 0.
    if (std::fabs(m_dPrevAngle - m_dAngle) > kHalfTurnJump) {
        m_nHalfTurnFlag = 1 - m_nHalfTurnFlag;
        m_nHalfTurnCounter = -1 - m_nHalfTurnCounter;
    }
    const double theta = m_dAngle - m_dStartAngle;
    m_dCosine = std::cos(theta + m_nHalfTurnCounter * kPi);
    m_dSine = std::sin(theta + m_nHalfTurnFlag * kPi);
    CString rotation, degrees, text;
    AfxLoadString(kRotationText, rotation);
    AfxLoadString(kDegreesText, degrees);
    text.Format("%s %d %s", static_cast<const char*>(rotation), ShownDegrees(theta + m_nHalfTurnCounter * kPi),
                static_cast<const char*>(degrees));
    m_pMainFrame->SetStatusText(text);
    m_dPrevAngle = m_dAngle;
}

void CRotateOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!HasSelection())
        return;
    if (!IsDragMove(nFlags)) {
        ShowHoverCursor(point);
        return;
    }
    CMainFrame* f = m_pMainFrame;
    if (m_nMode == kMovingCentre) {
        m_dxCentre = point.x - f->m_ptDragStart.x;
        m_dyCentre = point.y - f->m_ptDragStart.y;
        f->ShowCursorPosition(point);
        RepaintNow();
        f->m_ptLastDrag = point;
        return;
    }
    if (m_nMode != kRotating)
        return;
    TurnTo(point);
    // The centre as a fraction of the box: 150 in a box that starts at 100 and is 200 wide gives
    // 0.25. It may lie outside 0 to 1.
    m_fRelCentreX = (m_fCentreX - static_cast<float>(m_rcBounds.left)) / static_cast<float>(m_rcBounds.Width());
    m_fRelCentreY = (m_fCentreY - static_cast<float>(m_rcBounds.top)) / static_cast<float>(m_rcBounds.Height());
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    ExecuteRotate(l, r, t, b);
    RepaintNow();
    f->m_ptLastDrag = point;
}

void CRotateOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (!ReleaseEndsDrag())
        return;
    CMainFrame* f = m_pMainFrame;
    // Must run before the mode is reset, because PropagateRotate reads it.
    if (m_nMode != kNoDrag)
        PropagateRotate();
    EndDrag(point);
    m_nMode = kNoDrag;
    m_fCentreX += static_cast<float>(m_dxCentre);
    m_fCentreY += static_cast<float>(m_dyCentre);
    // A fill overlay's centre is its own: it is not stored on the frame.
    CKeyFrame* pFrame = EditsFill() ? nullptr : CurrentKeyFrame();
    if (pFrame) {
        const CPoint o = f->m_ptMovieOrigin;
        const float z = f->m_fZoom;
        pFrame->SetTransformCentre((m_fCentreX - static_cast<float>(o.x)) / z,
                                   (m_fCentreY - static_cast<float>(o.y)) / z);
    }
    MeasureBounds(EditsFill());
    // The offsets are part of the centre now; left standing, DrawHandles would add them a second
    // time.
    m_dxCentre = m_dyCentre = 0;
    m_dAngle = m_dStartAngle = 0.0;
    m_dCosine = 1.0;
    m_dSine = 0.0;
    f->SetDragSnapshotTaken(0);
    InvalidateAfterDrag();
}

void CRotateOverlay::ExecuteRotate(float l, float r, float t, float b)
{
    CGlobalRotate(m_pMainFrame, l, r, t, b, m_dSine, m_dCosine, m_fRelCentreX, m_fRelCentreY).Execute();
}

void CRotateOverlay::PropagateRotate()
{
    // A move of the centre alone changes no object.
    if (m_nMode == kRotating)
        CGlobalRotate(m_pMainFrame, m_dSine, m_dCosine, m_fRelCentreX, m_fRelCentreY).Propagate();
}
