// The slant, scale, squish and perspective overlays, and the catalogue of
// every overlay the main window makes.
#include "tools/TransformOverlays.h"

#include "app/MainFrame.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "tools/GlobalOps.h"
#include "tools/RotateOverlay.h"
#include "view/DibSurface.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CSlantOverlay, COverlay)
IMPLEMENT_DYNAMIC(CScaleOverlay, COverlay)
IMPLEMENT_DYNAMIC(CSquishOverlay, COverlay)
IMPLEMENT_DYNAMIC(CPerspectiveOverlay, COverlay)

namespace {

// The index (1-based) of the first handle holding the point, 0 for none.
template <size_t N> int HitHandle(const CRect (&handles)[N], CPoint point)
{
    for (size_t i = 0; i < N; ++i)
        if (handles[i].PtInRect(point))
            return static_cast<int>(i) + 1;
    return 0;
}

// Adds a half and truncates toward zero.
int RoundHalfUp(double v)
{
    return static_cast<int>(v + 0.5);
}

HCURSOR EdgeCursor(bool bVertical)
{
    return LoadStandardCursor(bVertical ? IDC_SIZENS : IDC_SIZEWE);
}

template <class T> COverlay* Make(UINT nID, CMainFrame* pMainFrame)
{
    return new T(nID, pMainFrame);
}

// The fill overlays are not made yet: their commands stay without handler.
constexpr QxOverlayEntry kOverlays[] = {
    {146, "CSlantOverlay", &Make<CSlantOverlay>},
    {4147, "CScaleOverlay", &Make<CScaleOverlay>},
    {4148, "CRotateOverlay", &Make<CRotateOverlay>},
    {32950, "CGradientFillOverlay", &Make<COverlay>},
    {33018, "CGradientScaleOverlay", &Make<COverlay>},
    {643, "CBitmapScaleOverlay", &Make<COverlay>},
    {32999, "CBitmapRotate", &Make<COverlay>},
    {33000, "CBitmapShift", &Make<COverlay>},
    {32840, "CSquishOverlay", &Make<CSquishOverlay>},
    {32878, "CPerspectiveOverlay", &Make<CPerspectiveOverlay>},
};

} // namespace

std::span<const QxOverlayEntry> QxOverlayCatalogue()
{
    return kOverlays;
}

// ---------------------------------------------------------------------------
// Slant

void CSlantOverlay::SetBounds(const CRect& rc)
{
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_xTL = m_xBL = rc.left;
    m_xTR = m_xBR = rc.right;
    m_yTL = m_yTR = rc.top;
    m_yBL = m_yBR = rc.bottom;
    m_nActive = kNone;
    m_pMainFrame->SetDragSnapshotTaken(0);
}

void CSlantOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    const CPoint outline[4] = {
        {m_xTL + dt, m_yTL + dl}, {m_xTR + dt, m_yTR + dr}, {m_xBR + db, m_yBR + dr}, {m_xBL + db, m_yBL + dl}};
    DrawClosed(pSurface, outline);
    m_rcHandles[0] = DrawHandle(pSurface, (m_xTL + m_xTR) / 2 + dt, (m_yTL + m_yTR + dl + dr) / 2);
    m_rcHandles[1] = DrawHandle(pSurface, (m_xBL + m_xBR) / 2 + db, (m_yBL + m_yBR + dl + dr) / 2);
    m_rcHandles[2] = DrawHandle(pSurface, (m_xTL + m_xBL + dt + db) / 2, dl + (m_yTL + m_yBL) / 2);
    m_rcHandles[3] = DrawHandle(pSurface, (m_xTR + m_xBR + dt + db) / 2, dr + (m_yTR + m_yBR) / 2);
}

void CSlantOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    m_nActive = HitHandle(m_rcHandles, point);
    if (m_nActive == kNone) {
        ShowCurrentCursor();
        return;
    }
    ShowCursor(EdgeCursor(m_nActive >= kLeft));
    m_pMainFrame->SetDragSnapshotTaken(0);
    BeginDrag(point);
}

void CSlantOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!HasSelection())
        return;
    if (!IsDragMove(nFlags)) {
        const int nHit = HitHandle(m_rcHandles, point);
        ShowCursor(nHit == kNone ? m_pMainFrame->m_hCurrentCursor : EdgeCursor(nHit >= kLeft));
        return;
    }
    const CPoint start = m_pMainFrame->m_ptDragStart;
    switch (m_nActive) {
    case kTop: m_dTop = point.x - start.x; break;
    case kBottom: m_dBottom = point.x - start.x; break;
    case kLeft: m_dLeft = point.y - start.y; break;
    case kRight: m_dRight = point.y - start.y; break;
    default: return;
    }
    m_fLeft = static_cast<float>(m_dLeft * 1.2 / (m_yBL - m_yTL));
    m_fRight = static_cast<float>(m_dRight * 1.2 / (m_yBR - m_yTR));
    m_fTop = static_cast<float>(m_dTop * 1.2 / (m_xTR - m_xTL));
    m_fBottom = static_cast<float>(m_dBottom * 1.2 / (m_xBR - m_xBL));
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    CGlobalSlant(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom).Execute();
    RepaintNow();
    m_pMainFrame->m_ptLastDrag = point;
}

void CSlantOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return;
    }
    if (!m_pMainFrame->m_bDragging)
        return;
    CGlobalSlant(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom).Propagate();
    EndDrag(point);
    m_nActive = kNone;
    // The outline keeps the slanted corners; the box is not measured anew
    // (a slanted selection's box would no longer match the handles).
    m_xTL += m_dTop;
    m_xTR += m_dTop;
    m_xBL += m_dBottom;
    m_xBR += m_dBottom;
    m_yTL += m_dLeft;
    m_yBL += m_dLeft;
    m_yTR += m_dRight;
    m_yBR += m_dRight;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_pMainFrame->SetDragSnapshotTaken(0);
}

// ---------------------------------------------------------------------------
// Scale

void CScaleOverlay::SetBounds(const CRect& rc)
{
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_rcOutline = rc;
    m_pMainFrame->SetDragSnapshotTaken(0);
    m_nActive = kNone;
}

void CScaleOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int L = m_rcOutline.left, R = m_rcOutline.right, T = m_rcOutline.top, B = m_rcOutline.bottom;
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    const CPoint outline[4] = {{L + dl, T + dt}, {R + dr, T + dt}, {R + dr, B + db}, {L + dl, B + db}};
    DrawClosed(pSurface, outline);
    m_rcHandles[0] = DrawHandle(pSurface, (L + R + dl + dr) / 2, T + dt);
    m_rcHandles[1] = DrawHandle(pSurface, (L + R + dl + dr) / 2, B + db);
    m_rcHandles[2] = DrawHandle(pSurface, L + dl, (T + B + dt + db) / 2);
    m_rcHandles[3] = DrawHandle(pSurface, R + dr, (T + B + dt + db) / 2);
    m_rcHandles[4] = DrawHandle(pSurface, R + dr, T + dt, kCornerHandleHalf);
}

static HCURSOR ScaleCursor(int nHandle)
{
    if (nHandle == CScaleOverlay::kCorner)
        if (HCURSOR h = AfxLoadCursor(COverlay::kCornerCursor))
            return h;
    return EdgeCursor(nHandle <= CScaleOverlay::kBottom);
}

void CScaleOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    m_nActive = HitHandle(m_rcHandles, point);
    if (m_nActive == kNone) {
        ShowCurrentCursor();
        return;
    }
    ShowCursor(ScaleCursor(m_nActive));
    BeginDrag(point);
}

BOOL CScaleOverlay::DragOffsets(CPoint point)
{
    const CPoint start = m_pMainFrame->m_ptDragStart;
    const CRect* h = m_rcHandles;
    switch (m_nActive) {
    case kTop:
        if (point.y > h[1].top)
            return 0;
        m_dTop = point.y - start.y;
        return 1;
    case kBottom:
        if (point.y < h[0].bottom)
            return 0;
        m_dBottom = point.y - start.y;
        return 1;
    case kLeft:
        if (point.x > h[3].left)
            return 0;
        m_dLeft = point.x - start.x;
        return 1;
    case kRight:
        if (point.x < h[2].right)
            return 0;
        m_dRight = point.x - start.x;
        return 1;
    case kCorner: {
        // Only the pointer's x counts: the outline grows or shrinks about
        // its middle with the box's proportions.
        if (point.y > (h[1].top + h[0].bottom) / 2 - 2 || point.x < (h[2].right + h[3].left) / 2 + 2)
            return 0;
        m_dRight = point.x - start.x;
        m_dLeft = -m_dRight;
        m_dTop = RoundHalfUp(static_cast<double>(m_dLeft) * m_rcBounds.Height() / m_rcBounds.Width());
        m_dBottom = -m_dTop;
        return 1;
    }
    default:
        return 0;
    }
}

void CScaleOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!HasSelection())
        return;
    if (!IsDragMove(nFlags)) {
        const int nHit = HitHandle(m_rcHandles, point);
        ShowCursor(nHit == kNone ? m_pMainFrame->m_hCurrentCursor : ScaleCursor(nHit));
        return;
    }
    if (!DragOffsets(point))
        return;
    const float W = static_cast<float>(m_rcOutline.Width()), H = static_cast<float>(m_rcOutline.Height());
    m_fLeft = static_cast<float>(m_dLeft) / W;
    m_fRight = static_cast<float>(m_dRight) / W;
    m_fTop = static_cast<float>(m_dTop) / H;
    m_fBottom = static_cast<float>(m_dBottom) / H;
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    CGlobalScale(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom).Execute();
    m_pMainFrame->ShowCursorPosition(point);
    RepaintNow();
    m_pMainFrame->m_ptLastDrag = point;
}

void CScaleOverlay::PropagateScale()
{
    BOOL bTextField = 0, bOther = 0;
    if (CKeyFrame* pFrame = CurrentKeyFrame()) {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape || !pShape->IsSelectedAndEditable())
                continue;
            (pShape->IsTextField() ? bTextField : bOther) = 1;
        }
    }
    CGlobalScale scale(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom);
    if (!bTextField)
        scale.Propagate();
    else if (!bOther)
        scale.PropagateTextFields();
}

void CScaleOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return;
    }
    if (!m_pMainFrame->m_bDragging)
        return;
    PropagateScale();
    EndDrag(point);
    m_nActive = kNone;
    m_rcOutline.left += m_dLeft;
    m_rcOutline.right += m_dRight;
    m_rcOutline.top += m_dTop;
    m_rcOutline.bottom += m_dBottom;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds();
    InvalidateAfterDrag();
}

// ---------------------------------------------------------------------------
// Squish

void CSquishOverlay::SetBounds(const CRect& rc)
{
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    m_fArea = static_cast<float>(rc.Width() * rc.Height());
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_xTL = m_xBL = rc.left;
    m_xTR = m_xBR = rc.right;
    m_yTL = m_yTR = rc.top;
    m_yBL = m_yBR = rc.bottom;
    m_pMainFrame->SetDragSnapshotTaken(0);
    m_nActive = kNone;
}

void CSquishOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    const CPoint outline[4] = {
        {m_xTL + dl, m_yTL + dt}, {m_xTR + dr, m_yTR + dt}, {m_xBR + dr, m_yBR + db}, {m_xBL + dl, m_yBL + db}};
    DrawClosed(pSurface, outline);
    m_rcHandles[0] = DrawHandle(pSurface, (m_xTL + m_xTR + dl + dr) / 2, (m_yTL + m_yTR) / 2 + dt);
    m_rcHandles[1] = DrawHandle(pSurface, (m_xBL + m_xBR + dl + dr) / 2, (m_yBL + m_yBR) / 2 + db);
    m_rcHandles[2] = DrawHandle(pSurface, dl + (m_xTL + m_xBL) / 2, (m_yTL + m_yBL + dt + db) / 2);
    m_rcHandles[3] = DrawHandle(pSurface, dr + (m_xTR + m_xBR) / 2, (m_yTR + m_yBR + dt + db) / 2);
}

void CSquishOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    m_nActive = HitHandle(m_rcHandles, point);
    // A press beside the handles still starts a drag, which moves nothing.
    ShowCursor(m_nActive == kNone ? m_pMainFrame->m_hCurrentCursor : EdgeCursor(m_nActive <= kBottom));
    BeginDrag(point);
}

void CSquishOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!HasSelection())
        return;
    if (!IsDragMove(nFlags)) {
        const int nHit = HitHandle(m_rcHandles, point);
        ShowCursor(nHit == kNone ? m_pMainFrame->m_hCurrentCursor : EdgeCursor(nHit <= kBottom));
        return;
    }
    const CPoint start = m_pMainFrame->m_ptDragStart;
    const int W0 = m_rcBounds.Width(), H0 = m_rcBounds.Height();
    const CRect* h = m_rcHandles;
    // The crossing edges move by half the change of their length, each
    // way, so that the area stays the one the overlay started with.
    auto crossing = [&](double newLength, int length, int& d1, int& d2) {
        const double d = (newLength - length) * 0.5;
        d1 = -RoundHalfUp(d);
        d2 = -d1;
    };
    switch (m_nActive) {
    case kTop:
        if (point.y > h[1].top)
            return;
        m_dTop = point.y - start.y;
        crossing(m_fArea / static_cast<double>(H0 - m_dTop), W0, m_dLeft, m_dRight);
        break;
    case kBottom:
        if (point.y < h[0].bottom)
            return;
        m_dBottom = point.y - start.y;
        crossing(m_fArea / static_cast<double>(H0 + m_dBottom), W0, m_dLeft, m_dRight);
        break;
    case kLeft:
        if (point.x > h[3].left)
            return;
        m_dLeft = point.x - start.x;
        crossing(m_fArea / static_cast<double>(W0 - m_dLeft), H0, m_dTop, m_dBottom);
        break;
    case kRight:
        if (point.x < h[2].right)
            return;
        m_dRight = point.x - start.x;
        crossing(m_fArea / static_cast<double>(W0 + m_dRight), H0, m_dTop, m_dBottom);
        break;
    default:
        return;
    }
    m_fLeft = static_cast<float>(m_dLeft) / static_cast<float>(W0);
    m_fRight = static_cast<float>(m_dRight) / static_cast<float>(W0);
    m_fTop = static_cast<float>(m_dTop) / static_cast<float>(H0);
    m_fBottom = static_cast<float>(m_dBottom) / static_cast<float>(H0);
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    CGlobalSquish(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom).Execute();
    RepaintNow();
    m_pMainFrame->m_ptLastDrag = point;
}

void CSquishOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return;
    }
    if (!m_pMainFrame->m_bDragging)
        return;
    CGlobalSquish(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom).Propagate();
    EndDrag(point);
    m_nActive = kNone;
    m_xTL += m_dLeft;
    m_xBL += m_dLeft;
    m_xTR += m_dRight;
    m_xBR += m_dRight;
    m_yTL += m_dTop;
    m_yTR += m_dTop;
    m_yBL += m_dBottom;
    m_yBR += m_dBottom;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds();
    InvalidateAfterDrag();
}

// ---------------------------------------------------------------------------
// Perspective

void CPerspectiveOverlay::SetBounds(const CRect& rc)
{
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_dxCentre = m_dyCentre = 0;
    m_rcOutline = rc;
    m_nActive = kNone;
    m_pMainFrame->SetDragSnapshotTaken(0);
    TakeRememberedCentre();
}

void CPerspectiveOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int L = m_rcOutline.left, R = m_rcOutline.right, T = m_rcOutline.top, B = m_rcOutline.bottom;
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    const int top = T + dt - db, bottom = B + db - dt, left = L + dl - dr, right = R + dr - dl;
    const CPoint outline[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    DrawClosed(pSurface, outline);
    const int mx = static_cast<int>((L + R) / 2 + 0.5), my = static_cast<int>((T + B) / 2 + 0.5);
    m_rcHandles[0] = DrawHandle(pSurface, mx, top);
    m_rcHandles[1] = DrawHandle(pSurface, mx, bottom);
    m_rcHandles[2] = DrawHandle(pSurface, left, my);
    m_rcHandles[3] = DrawHandle(pSurface, right, my);
    const int cx = static_cast<int>(static_cast<float>(m_dxCentre) + m_fCentreX);
    const int cy = static_cast<int>(static_cast<float>(m_dyCentre) + m_fCentreY);
    m_rcCentreHandle = CRect(cx - kHandleHalf, cy - kHandleHalf, cx + kHandleHalf, cy + kHandleHalf);
    DrawCentreMarker(pSurface, cx, cy);
}

static HCURSOR PerspectiveCursor(int nHandle)
{
    if (nHandle == CPerspectiveOverlay::kCentre)
        return LoadStandardCursor(IDC_SIZEALL);
    return EdgeCursor(nHandle <= CPerspectiveOverlay::kBottom);
}

// The handle under the point: the four edges, then the centre.
static int PerspectiveHit(const CPerspectiveOverlay& o, CPoint point)
{
    if (const int nHit = HitHandle(o.m_rcHandles, point))
        return nHit;
    return o.m_rcCentreHandle.PtInRect(point) ? CPerspectiveOverlay::kCentre : CPerspectiveOverlay::kNone;
}

void CPerspectiveOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    m_nActive = PerspectiveHit(*this, point);
    if (m_nActive == kNone) {
        ShowCurrentCursor();
        return;
    }
    ShowCursor(PerspectiveCursor(m_nActive));
    BeginDrag(point);
}

void CPerspectiveOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!HasSelection())
        return;
    if (!IsDragMove(nFlags)) {
        const int nHit = PerspectiveHit(*this, point);
        ShowCursor(nHit == kNone ? m_pMainFrame->m_hCurrentCursor : PerspectiveCursor(nHit));
        return;
    }
    const CPoint start = m_pMainFrame->m_ptDragStart;
    const CRect* h = m_rcHandles;
    switch (m_nActive) {
    case kTop:
        if (point.y > h[1].top)
            return;
        m_dTop = point.y - start.y;
        break;
    case kBottom:
        if (point.y < h[0].bottom)
            return;
        m_dBottom = point.y - start.y;
        break;
    case kLeft:
        if (point.x > h[3].left)
            return;
        m_dLeft = point.x - start.x;
        break;
    case kRight:
        if (point.x < h[2].right)
            return;
        m_dRight = point.x - start.x;
        break;
    case kCentre:
        m_dxCentre = point.x - start.x;
        m_dyCentre = point.y - start.y;
        break;
    default:
        return;
    }
    const float W = static_cast<float>(m_rcOutline.Width()), H = static_cast<float>(m_rcOutline.Height());
    m_fLeft = 2.0f * static_cast<float>(m_dLeft) / W;
    m_fRight = 2.0f * static_cast<float>(m_dRight) / W;
    m_fTop = 2.0f * static_cast<float>(m_dTop) / H;
    m_fBottom = 2.0f * static_cast<float>(m_dBottom) / H;
    m_fRelCentreX = (m_fCentreX - static_cast<float>(m_rcOutline.left)) / W;
    m_fRelCentreY = (m_fCentreY - static_cast<float>(m_rcOutline.top)) / H;
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    CGlobalPerspective(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom, m_fRelCentreX,
                       m_fRelCentreY)
        .Execute();
    RepaintNow();
    m_pMainFrame->m_ptLastDrag = point;
}

void CPerspectiveOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return;
    }
    if (!m_pMainFrame->m_bDragging)
        return;
    // Moving the centre changes nothing in the frames.
    if (m_nActive != kCentre)
        CGlobalPerspective(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom, m_fRelCentreX, m_fRelCentreY)
            .Propagate();
    EndDrag(point);
    m_nActive = kNone;
    m_fCentreX += static_cast<float>(m_dxCentre);
    m_fCentreY += static_cast<float>(m_dyCentre);
    m_rcOutline.left += m_dLeft - m_dRight;
    m_rcOutline.top += m_dTop - m_dBottom;
    m_rcOutline.right += m_dRight - m_dLeft;
    m_rcOutline.bottom += m_dBottom - m_dTop;
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_dxCentre = m_dyCentre = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds();
    InvalidateAfterDrag();
}
