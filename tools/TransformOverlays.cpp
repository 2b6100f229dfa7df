// The slant, scale, squish and perspective overlays, and the catalogue of
// every overlay the main window makes.
#include "tools/TransformOverlays.h"

#include "app/MainFrame.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeByFrame.h"
#include "tools/FillOverlays.h"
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
    // Where handles overlap, the one earlier in the array wins. The result is used directly as a
    // handle number, so each overlay must fill its array in the order top, bottom, left, right,
    // then any extra handle.
    for (size_t i = 0; i < N; ++i)
        if (handles[i].PtInRect(point))
            return static_cast<int>(i) + 1;
    return 0;
}

// Adds a half and truncates toward zero.
int RoundHalfUp(double v)
{
    // For negative values this differs from rounding to the nearest: 2.7 gives 3, but -2.7 gives
    // -2. Callers therefore round one edge and negate the result for the opposite one, so that
    // both move equally far.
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

// Works like the tool catalogue: the second line, for instance, yields a new CScaleOverlay made
// with id 4147. The fill and rotate overlays come from other headers but are listed here too, so
// one walk makes them all.
constexpr QxOverlayEntry kOverlays[] = {
    {146, "CSlantOverlay", &Make<CSlantOverlay>},
    {4147, "CScaleOverlay", &Make<CScaleOverlay>},
    {4148, "CRotateOverlay", &Make<CRotateOverlay>},
    {32950, "CGradientFillOverlay", &Make<CGradientFillOverlay>},
    {33018, "CGradientScaleOverlay", &Make<CGradientScaleOverlay>},
    {643, "CBitmapScaleOverlay", &Make<CBitmapScaleOverlay>},
    {32999, "CBitmapRotate", &Make<CBitmapRotate>},
    {33000, "CBitmapShift", &Make<CBitmapShift>},
    {32840, "CSquishOverlay", &Make<CSquishOverlay>},
    {32878, "CPerspectiveOverlay", &Make<CPerspectiveOverlay>},
};

} // namespace

std::span<const QxOverlayEntry> QxOverlayCatalogue()
{
    return kOverlays;
}

// ---------------------------------------------------------------------------
// Shared steps

void CEdgeOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    // HandleAt tests the rectangles stored by the last DrawHandles, so the overlay must have been
    // drawn before a press can hit anything.
    m_nActive = HandleAt(point);
    if (m_nActive == kNone) {
        ShowCurrentCursor();
        return;
    }
    ShowCursor(HandleCursor(m_nActive));
    BeginDrag(point);
}

// Returns 1 only for a move that belongs to a drag, which the caller then turns into an edit. Any
// other move over a selection just sets the cursor for the handle under the pointer, or the
// current tool's cursor when there is none.
BOOL CEdgeOverlay::TrackMove(UINT nFlags, CPoint point)
{
    if (!HasSelection())
        return 0;
    if (IsDragMove(nFlags))
        return 1;
    const int nHit = HandleAt(point);
    ShowCursor(nHit == kNone ? m_pMainFrame->m_hCurrentCursor : HandleCursor(nHit));
    return 0;
}

void CEdgeOverlay::ResetBox(const CRect& rc)
{
    // The halving is done in integers before the conversion, so edges at 10 and 15 give a centre
    // of 12, not 12.5.
    m_fCentreX = static_cast<float>((rc.left + rc.right) / 2);
    m_fCentreY = static_cast<float>((rc.top + rc.bottom) / 2);
    m_rcBounds = rc;
    ClearOffsets();
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_nActive = kNone;
    // Clears the mark of an undo snapshot already taken, so the next drag does not count on the
    // one from before.
    m_pMainFrame->SetDragSnapshotTaken(0);
}

void CEdgeOverlay::ClearOffsets()
{
    // The pixel offsets drive the outline and the fractions drive the edit. Both describe the same
    // drag, so they are cleared together.
    m_dTop = m_dBottom = m_dLeft = m_dRight = 0;
    m_fLeft = m_fRight = m_fTop = m_fBottom = 0.0f;
}

// Expects h to hold the handles in the order top, bottom, left, right, as last drawn. An edge may
// not be pulled past the near side of the opposite handle; beyond it the method returns 0 and the
// offset keeps its last accepted value. Offsets are measured from the start of the drag, not from
// the previous move, so they do not add up over moves.
BOOL CEdgeOverlay::DragEdge(const CRect* h, CPoint point)
{
    const CPoint start = m_pMainFrame->m_ptDragStart;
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
    // Handles other than the four edges, and no handle at all, change nothing here.
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Slant

void CSlantOverlay::SetBounds(const CRect& rc)
{
    ResetBox(rc);
    // The four corners are kept apart because after a slant they no longer form an upright
    // rectangle.
    m_xTL = m_xBL = rc.left;
    m_xTR = m_xBR = rc.right;
    m_yTL = m_yTR = rc.top;
    m_yBL = m_yBR = rc.bottom;
}

void CSlantOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    const CPoint outline[4] = {
        {m_xTL + dt, m_yTL + dl}, {m_xTR + dt, m_yTR + dr}, {m_xBR + db, m_yBR + dr}, {m_xBL + db, m_yBL + dl}};
    DrawClosed(pSurface, outline);
    // Both top corners shift sideways by dt, so the handle does too, but only the left one moves
    // by dl and only the right one by dr, so its height takes half of their sum. With dl = 10 and
    // dr = 0 the top handle sinks by 5.
    m_rcHandles[0] = DrawHandle(pSurface, (m_xTL + m_xTR) / 2 + dt, (m_yTL + m_yTR + dl + dr) / 2);
    m_rcHandles[1] = DrawHandle(pSurface, (m_xBL + m_xBR) / 2 + db, (m_yBL + m_yBR + dl + dr) / 2);
    m_rcHandles[2] = DrawHandle(pSurface, (m_xTL + m_xBL + dt + db) / 2, dl + (m_yTL + m_yBL) / 2);
    m_rcHandles[3] = DrawHandle(pSurface, (m_xTR + m_xBR + dt + db) / 2, dr + (m_yTR + m_yBR) / 2);
}

int CSlantOverlay::HandleAt(CPoint point) const
{
    return HitHandle(m_rcHandles, point);
}

// The left and right edges move up and down.
HCURSOR CSlantOverlay::HandleCursor(int nHandle) const
{
    return EdgeCursor(nHandle >= kLeft);
}

void CSlantOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    // Every slant drag takes its own undo snapshot. A slant changes the
    // drawing of a symbol an object shows: the question whether every
    // instance is to change comes now, before the drag, not in its middle.
    if (HandleAt(point) != kNone) {
        m_pMainFrame->SetDragSnapshotTaken(0);
        QxAskBeforeSymbolTransform(CurrentKeyFrame());
    }
    CEdgeOverlay::OnLButtonDown(nFlags, point);
}

void CSlantOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!TrackMove(nFlags, point))
        return;
    const CPoint start = m_pMainFrame->m_ptDragStart;
    // Each edge slides along its own direction: top and bottom follow the pointer's x, left and
    // right its y. The other three offsets are still 0 from ClearOffsets.
    switch (m_nActive) {
    case kTop: m_dTop = point.x - start.x; break;
    case kBottom: m_dBottom = point.x - start.x; break;
    case kLeft: m_dLeft = point.y - start.y; break;
    case kRight: m_dRight = point.y - start.y; break;
    default: return;
    }
    // The vertical shifts are taken relative to the height of their edge, the horizontal ones
    // relative to the width. A left edge 200 high moved by 20 gives 20 * 1.2 / 200 = 0.12, while
    // the outline moves by the plain 20 pixels.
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
    if (!ReleaseEndsDrag())
        return;
    // Uses the fractions of the last move, so it has to run before ClearOffsets sets them to zero.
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
    // The corners have taken in the offsets by now; leaving them set would make DrawHandles add
    // them a second time.
    ClearOffsets();
    m_pMainFrame->SetDragSnapshotTaken(0);
}

// ---------------------------------------------------------------------------
// Scale

void CScaleOverlay::SetBounds(const CRect& rc)
{
    ResetBox(rc);
    // The outline is kept apart from m_rcBounds because a drag changes the outline on release,
    // while the corner handle takes its proportions from the box.
    m_rcOutline = rc;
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
    // The corner handle sits at the top right with a size of its own. As the last in the array it
    // loses to an edge handle where the two overlap.
    m_rcHandles[4] = DrawHandle(pSurface, R + dr, T + dt, kCornerHandleHalf);
}

int CScaleOverlay::HandleAt(CPoint point) const
{
    return HitHandle(m_rcHandles, point);
}

HCURSOR CScaleOverlay::HandleCursor(int nHandle) const
{
    // If the corner cursor cannot be loaded, the corner falls through to the sideways arrow, since
    // its number lies above kBottom.
    if (nHandle == kCorner)
        if (HCURSOR h = AfxLoadCursor(kCornerCursor))
            return h;
    return EdgeCursor(nHandle <= kBottom);
}

BOOL CScaleOverlay::DragOffsets(CPoint point)
{
    if (m_nActive != kCorner)
        return DragEdge(m_rcHandles, point);
    // Only the pointer's x counts: the outline grows or shrinks about its
    // middle with the box's proportions.
    const CRect* h = m_rcHandles;
    // The pointer must stay above and to the right of the middle between the opposite handles,
    // with a margin of 2 pixels, so the outline cannot collapse or turn over.
    if (point.y > (h[1].top + h[0].bottom) / 2 - 2 || point.x < (h[2].right + h[3].left) / 2 + 2)
        return 0;
    m_dRight = point.x - m_pMainFrame->m_ptDragStart.x;
    m_dLeft = -m_dRight;
    // For a 200 x 100 box pulled 20 to the right, m_dLeft is -20 and m_dTop is int(-10 + 0.5) =
    // -9, so m_dBottom becomes 9. Pulled 20 to the left, m_dTop is 10 and m_dBottom -10.
    m_dTop = RoundHalfUp(static_cast<double>(m_dLeft) * m_rcBounds.Height() / m_rcBounds.Width());
    m_dBottom = -m_dTop;
    return 1;
}

void CScaleOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!TrackMove(nFlags, point))
        return;
    if (!DragOffsets(point))
        return;
    const float W = static_cast<float>(m_rcOutline.Width()), H = static_cast<float>(m_rcOutline.Height());
    // Signed shares of the outline's size: a right edge moved 30 outward on a width of 120 gives
    // 0.25, a left edge moved 30 outward gives -0.25.
    m_fLeft = static_cast<float>(m_dLeft) / W;
    m_fRight = static_cast<float>(m_dRight) / W;
    m_fTop = static_cast<float>(m_dTop) / H;
    m_fBottom = static_cast<float>(m_dBottom) / H;
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    ExecuteScale(l, r, t, b);
    if (!EditsFill())
        m_pMainFrame->ShowCursorPosition(point);
    RepaintNow();
    m_pMainFrame->m_ptLastDrag = point;
}

void CScaleOverlay::ExecuteScale(float l, float r, float t, float b)
{
    CGlobalScale(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom).Execute();
}

// Chooses the way to propagate from what is selected. Without a text field the scale goes through
// Propagate, with text fields alone through PropagateTextFields, and a mixed selection goes
// through neither. Objects that are not both selected and editable do not count.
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
    if (!ReleaseEndsDrag())
        return;
    // Needs the fractions of the last move, and the outline below needs the pixel offsets, so
    // ClearOffsets comes after both.
    PropagateScale();
    EndDrag(point);
    m_nActive = kNone;
    // The outline shows the new extent (a fill's may leave the box, which
    // stays the objects').
    m_rcOutline.left += m_dLeft;
    m_rcOutline.right += m_dRight;
    m_rcOutline.top += m_dTop;
    m_rcOutline.bottom += m_dBottom;
    ClearOffsets();
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds(EditsFill());
    InvalidateAfterDrag();
}

// ---------------------------------------------------------------------------
// Squish

void CSquishOverlay::SetBounds(const CRect& rc)
{
    ResetBox(rc);
    // The area is fixed here and not during the drag, so rounded edges cannot make it drift from
    // one move to the next.
    m_fArea = static_cast<float>(rc.Width() * rc.Height());
    m_xTL = m_xBL = rc.left;
    m_xTR = m_xBR = rc.right;
    m_yTL = m_yTR = rc.top;
    m_yBL = m_yBR = rc.bottom;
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

int CSquishOverlay::HandleAt(CPoint point) const
{
    return HitHandle(m_rcHandles, point);
}

HCURSOR CSquishOverlay::HandleCursor(int nHandle) const
{
    return EdgeCursor(nHandle <= kBottom);
}

void CSquishOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    m_nActive = HandleAt(point);
    // A press beside the handles still starts a drag, which moves nothing.
    ShowCursor(m_nActive == kNone ? m_pMainFrame->m_hCurrentCursor : HandleCursor(m_nActive));
    // With no handle active, DragEdge takes its default branch and OnMouseMove returns before any
    // edit runs.
    BeginDrag(point);
}

void CSquishOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!TrackMove(nFlags, point))
        return;
    if (!DragEdge(m_rcHandles, point))
        return;
    const int W0 = m_rcBounds.Width(), H0 = m_rcBounds.Height();
    // The crossing edges move by half the change of their length, each
    // way, so that the area stays the one the overlay started with.
    auto crossing = [&](double newLength, int length, int& d1, int& d2) {
        // Example: a 200 x 100 box has area 20000. Its top pulled down by 20 leaves a height of
        // 80, which calls for a width of 250; d is 25, so the left edge moves by -25 and the right
        // by 25.
        const double d = (newLength - length) * 0.5;
        d1 = -RoundHalfUp(d);
        d2 = -d1;
    };
    // Offsets grow downward and to the right, so a positive one shortens the box at the top or
    // left edge and lengthens it at the bottom or right. That is why the signs differ. The default
    // branch is the right edge, as DragEdge has turned away everything else.
    switch (m_nActive) {
    case kTop: crossing(m_fArea / static_cast<double>(H0 - m_dTop), W0, m_dLeft, m_dRight); break;
    case kBottom: crossing(m_fArea / static_cast<double>(H0 + m_dBottom), W0, m_dLeft, m_dRight); break;
    case kLeft: crossing(m_fArea / static_cast<double>(W0 - m_dLeft), H0, m_dTop, m_dBottom); break;
    default: crossing(m_fArea / static_cast<double>(W0 + m_dRight), H0, m_dTop, m_dBottom); break;
    }
    // All four are shares of the box as it was before the drag, including the two edges that moved
    // only to keep the area.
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
    if (!ReleaseEndsDrag())
        return;
    CGlobalSquish(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom).Propagate();
    EndDrag(point);
    m_nActive = kNone;
    // Each edge carries its two corners along, so the outline stays an upright rectangle, unlike a
    // slanted one, and the box can be measured again below.
    m_xTL += m_dLeft;
    m_xBL += m_dLeft;
    m_xTR += m_dRight;
    m_xBR += m_dRight;
    m_yTL += m_dTop;
    m_yTR += m_dTop;
    m_yBL += m_dBottom;
    m_yBR += m_dBottom;
    ClearOffsets();
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds();
    InvalidateAfterDrag();
}

// ---------------------------------------------------------------------------
// Perspective

void CPerspectiveOverlay::SetBounds(const CRect& rc)
{
    ResetBox(rc);
    m_dxCentre = m_dyCentre = 0;
    m_rcOutline = rc;
    // Must follow ResetBox, which puts the centre in the middle of the box and would overwrite a
    // centre set earlier.
    TakeRememberedCentre();
}

void CPerspectiveOverlay::DrawHandles(CDibSurface* pSurface)
{
    const int L = m_rcOutline.left, R = m_rcOutline.right, T = m_rcOutline.top, B = m_rcOutline.bottom;
    const int dt = m_dTop, db = m_dBottom, dl = m_dLeft, dr = m_dRight;
    BeginOutline(pSurface);
    // Each edge is mirrored by its opposite: with dt = -10 the top rises by 10 and the bottom
    // sinks by 10. The middle therefore stays put, and the handles can use mx and my without
    // offsets.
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
    // HandleAt looks for the centre in this rectangle, so it has to follow the marker each time
    // the marker is drawn.
    m_rcCentreHandle = CRect(cx - kHandleHalf, cy - kHandleHalf, cx + kHandleHalf, cy + kHandleHalf);
    DrawCentreMarker(pSurface, cx, cy);
}

HCURSOR CPerspectiveOverlay::HandleCursor(int nHandle) const
{
    if (nHandle == kCentre)
        return LoadStandardCursor(IDC_SIZEALL);
    return EdgeCursor(nHandle <= kBottom);
}

int CPerspectiveOverlay::HandleAt(CPoint point) const
{
    // The edge handles are tried first, so they win where the centre has been moved on top of one.
    if (const int nHit = HitHandle(m_rcHandles, point))
        return nHit;
    if (m_rcCentreHandle.PtInRect(point))
        return kCentre;
    return kNone;
}

void CPerspectiveOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    // The perspective changes the drawing of a symbol an object shows: the
    // question whether every instance is to change comes now, before the
    // drag, not in its middle. A drag of the centre runs the edit too (with
    // no change), so it asks as well.
    if (HandleAt(point) != kNone)
        QxAskBeforeSymbolTransform(CurrentKeyFrame());
    CEdgeOverlay::OnLButtonDown(nFlags, point);
}

void CPerspectiveOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (!TrackMove(nFlags, point))
        return;
    // The centre may go anywhere, since DragEdge and its limits are bypassed. The edge offsets
    // stay 0, so the edit below runs with zero fractions.
    if (m_nActive == kCentre) {
        const CPoint start = m_pMainFrame->m_ptDragStart;
        m_dxCentre = point.x - start.x;
        m_dyCentre = point.y - start.y;
    } else if (!DragEdge(m_rcHandles, point)) {
        return;
    }
    const float W = static_cast<float>(m_rcOutline.Width()), H = static_cast<float>(m_rcOutline.Height());
    // The factor 2 matches the mirrored edge: a right edge moved 25 on a width of 200 widens the
    // drawn outline to 250, a change of 50 / 200 = 0.25.
    m_fLeft = 2.0f * static_cast<float>(m_dLeft) / W;
    m_fRight = 2.0f * static_cast<float>(m_dRight) / W;
    m_fTop = 2.0f * static_cast<float>(m_dTop) / H;
    m_fBottom = 2.0f * static_cast<float>(m_dBottom) / H;
    // The centre as a share of the outline, 0 at the left edge and 1 at the right: a centre at 150
    // in an outline from 100 to 300 gives 0.25. It is the centre from before the drag, as
    // m_dxCentre is added only on release.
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
    if (!ReleaseEndsDrag())
        return;
    // Moving the centre changes nothing in the frames.
    if (m_nActive != kCentre)
        CGlobalPerspective(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom, m_fRelCentreX, m_fRelCentreY)
            .Propagate();
    EndDrag(point);
    m_nActive = kNone;
    m_fCentreX += static_cast<float>(m_dxCentre);
    m_fCentreY += static_cast<float>(m_dyCentre);
    // Takes in the same mirrored offsets that DrawHandles adds, so the outline does not jump when
    // they are cleared. A left edge pulled by -10 moves left by 10 and the right edge by 10 the
    // other way.
    m_rcOutline.left += m_dLeft - m_dRight;
    m_rcOutline.top += m_dTop - m_dBottom;
    m_rcOutline.right += m_dRight - m_dLeft;
    m_rcOutline.bottom += m_dBottom - m_dTop;
    ClearOffsets();
    m_dxCentre = m_dyCentre = 0;
    m_fRelCentreX = m_fRelCentreY = 0.0f;
    m_pMainFrame->SetDragSnapshotTaken(0);
    MeasureBounds();
    InvalidateAfterDrag();
}
