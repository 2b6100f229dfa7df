// Key-frame operations over the selection of its current version: selected
// points, bounds, and the arranging commands (align, centre, flip, quarter
// turns, spacing), each shape doing its own part.
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cmath>
#include <vector>

namespace {

// The bounds of one shape under the identity transform.
CRect ShapeBounds(ShapeByFrame* pShape, CPoint origin, float zoom)
{
    // The trailing arguments mean no extra transform, but origin and zoom still apply. The result
    // is therefore in the caller's view units, or in plain movie units when called with (0, 0) and
    // 1.
    CRect rc;
    pShape->GetBounds(rc, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return rc;
}

// Works edge by edge, so a shape of zero width or height still extends the result. It relies on rc
// starting inside out, as the callers' SetRect(5000, 5000, -5000, -5000) does, so that the first
// shape replaces the edges.
void Grow(CRect& rc, const CRect& other)
{
    if (other.left < rc.left) rc.left = other.left;
    if (other.top < rc.top) rc.top = other.top;
    if (other.right > rc.right) rc.right = other.right;
    if (other.bottom > rc.bottom) rc.bottom = other.bottom;
}

// Float counterpart of Grow for single points. The edges start inside out at plus and minus 2^31,
// so they mean something only once found is TRUE.
struct PointBoundsF
{
    float l = 2147483648.0f, t = 2147483648.0f, r = -2147483648.0f, b = -2147483648.0f;
    BOOL found = FALSE;
    void Add(float x, float y)
    {
        // Four separate tests, with no else between them, because the first point has to set both
        // the low and the high edge of each axis.
        if (x < l) l = x;
        if (y < t) t = y;
        if (x > r) r = x;
        if (y > b) b = y;
        found = TRUE;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Selected points

BOOL CKeyFrame::GetSelectedPoint(float& x, float& y) const
{
    x = y = 0.0f;
    // Outside point edit mode the answer is 0 with x and y zeroed.
    if (!QxMainWindow().bPointEditMode)
        return 0;
    // The same flag and coordinates go through all the shapes, so each one sees what earlier
    // shapes found. A shape returning 0 ends the search and the whole call fails. x and y may
    // already have been written by then, so callers must test the return value first.
    BOOL bFound = FALSE;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && !pShape->GetSelectedPoint(&bFound, &x, &y))
            return 0;
    }
    return bFound;
}

CVertexParent* CKeyFrame::GetSingleSelectedVertexParent() const
{
    if (!QxMainWindow().bPointEditMode)
        return nullptr;
    CVertexParent* pFound = nullptr;
    // The count is shared by all shapes and runs on from one to the next, so two selected points
    // in different shapes count as two. The loop stops as soon as it passes one, and a parent is
    // returned only for a count of exactly one.
    int count = 0;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        if (CVertexParent* pParent = pShape->GetSingleSelectedVertexParent(&count))
            pFound = pParent;
        if (count > 1)
            return nullptr;
    }
    return count == 1 ? pFound : nullptr;
}

BOOL CKeyFrame::HaveCommonTransformCentre(float& x, float& y) const
{
    // The pair starts at -1, -1 and is handed from shape to shape, so each one checks against what
    // earlier shapes left there. The first disagreement gives 0. A frame without shapes returns 1
    // with both values still -1.
    x = y = -1.0f;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && !pShape->CheckCommonCentre(&x, &y))
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Bounds

BOOL CKeyFrame::GetShapesBounds(CRect& rc, CPoint origin, float zoom) const
{
    // If no shape is found, rc stays inside out and FALSE is returned. Callers that ignore the
    // result get a negative width and height.
    rc.SetRect(5000, 5000, -5000, -5000);
    BOOL bFound = FALSE;
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i)) {
            Grow(rc, ShapeBounds(pShape, origin, zoom));
            bFound = TRUE;
        }
    }
    return bFound;
}

BOOL CKeyFrame::GetSelectionBounds(CRect& rc, CPoint origin, float zoom) const
{
    rc.SetRect(5000, 5000, -5000, -5000);
    BOOL bFound = FALSE;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable()) {
            Grow(rc, ShapeBounds(pShape, origin, zoom));
            bFound = TRUE;
        }
    }
    return bFound;
}

BOOL CKeyFrame::GetSelectionBoundsF(float& l, float& t, float& r, float& b, CPoint origin, float zoom) const
{
    // Same selection test as GetSelectionBounds, but keeps fractions that an integer rectangle
    // would lose.
    PointBoundsF bounds;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape || !pShape->IsSelectedAndEditable())
            continue;
        float sl = 0.0f, st = 0.0f, sr = 0.0f, sb = 0.0f;
        pShape->GetBoundsF(sl, st, sr, sb, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        // Two opposite corners are enough to cover the shape's whole rectangle.
        bounds.Add(sl, st);
        bounds.Add(sr, sb);
    }
    // The outputs are written even when nothing was found, and then hold the plus and minus 2^31
    // starting values.
    l = bounds.l;
    t = bounds.t;
    r = bounds.r;
    b = bounds.b;
    return bounds.found;
}

BOOL CKeyFrame::GetMarkedShapesBounds(CRect& rc, CPoint origin, float zoom) const
{
    rc.SetRect(5000, 5000, -5000, -5000);
    BOOL bFound = FALSE;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        // The mark sits on the parent shape, not on this frame's version of it. Shapes without a
        // parent are passed over, and selection and editability play no part.
        if (pShape && pShape->GetParentShape() && pShape->GetParentShape()->m_bMarked) {
            Grow(rc, ShapeBounds(pShape, origin, zoom));
            bFound = TRUE;
        }
    }
    return bFound;
}

BOOL CKeyFrame::GetSelectedPointsBoundsF(float& l, float& t, float& r, float& b, CPoint origin, float zoom) const
{
    PointBoundsF bounds;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        // The shape need only be editable, not selected, because here the flagged vertices are the
        // selection.
        if (!pShape || !pShape->IsEditable())
            continue;
        for (int v = 0; v < pShape->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pShape->GetVertex(v);
            if (!pVertex || !pVertex->IsFlagged())
                continue;
            // Vertex positions are relative to their shape, so the shape position is added before
            // zooming. Rounding comes before the origin is added, which puts the point on a whole
            // pixel: shape 10, vertex 2.4, zoom 2 and origin 100 give 24.8, then 25, then 125.
            const float x = std::floor((pShape->GetX() + pVertex->GetX()) * zoom + 0.5f) + static_cast<float>(origin.x);
            const float y = std::floor((pShape->GetY() + pVertex->GetY()) * zoom + 0.5f) + static_cast<float>(origin.y);
            bounds.Add(x, y);
        }
    }
    l = bounds.l;
    t = bounds.t;
    r = bounds.r;
    b = bounds.b;
    return bounds.found;
}

BOOL CKeyFrame::GetSelectedPointsBounds(CRect& rc, CPoint origin, float zoom) const
{
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    rc.SetRect(5000, 5000, -5000, -5000);
    if (!GetSelectedPointsBoundsF(l, t, r, b, origin, zoom))
        return FALSE;
    // The casts drop no fraction, since each edge was already rounded and then offset by an
    // integer. A single point gives a rectangle of zero size, which still counts as found here.
    rc.SetRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Arranging

void CKeyFrame::AlignSelection(AlignEdge edge)
{
    if (GetShapeCount() == 0 || QxMainWindow().bPointEditMode)
        return;
    CRect rc;
    // A selection with no width or no height, such as a straight horizontal line, is left alone,
    // and SetChanged is not reached.
    if (!GetSelectionBounds(rc, CPoint(0, 0), 1.0f) || rc.Width() == 0 || rc.Height() == 0)
        return;
    // All shapes get the call, with no selection test in this loop. The target edge comes from the
    // selected shapes' joint bounds, measured once before anything moves, so earlier moves cannot
    // shift it.
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        switch (edge) {
        case AlignEdge::Left: pShape->AlignLeft(static_cast<float>(rc.left)); break;
        case AlignEdge::Right: pShape->AlignRight(static_cast<float>(rc.right)); break;
        case AlignEdge::Top: pShape->AlignTop(static_cast<float>(rc.top)); break;
        case AlignEdge::Bottom: pShape->AlignBottom(static_cast<float>(rc.bottom)); break;
        case AlignEdge::HorizCenter:
            // Halving in float keeps the half unit: left 10 and right 25 give 17.5, where integer
            // division would give 17.
            pShape->AlignCenterX(static_cast<float>(rc.left) + static_cast<float>(rc.right - rc.left) / 2.0f);
            break;
        case AlignEdge::VertCenter:
            pShape->AlignCenterY(static_cast<float>(rc.top) + static_cast<float>(rc.bottom - rc.top) / 2.0f);
            break;
        }
    }
    SetChanged();
}

void CKeyFrame::AlignSelectionLeft() { AlignSelection(AlignEdge::Left); }
void CKeyFrame::AlignSelectionRight() { AlignSelection(AlignEdge::Right); }
void CKeyFrame::AlignSelectionTop() { AlignSelection(AlignEdge::Top); }
void CKeyFrame::AlignSelectionBottom() { AlignSelection(AlignEdge::Bottom); }
void CKeyFrame::AlignSelectionHorizCenter() { AlignSelection(AlignEdge::HorizCenter); }
void CKeyFrame::AlignSelectionVertCenter() { AlignSelection(AlignEdge::VertCenter); }

void CKeyFrame::CenterSelection()
{
    if (GetShapeCount() == 0 || QxMainWindow().bPointEditMode)
        return;
    CRect rc;
    if (!GetSelectionBounds(rc, CPoint(0, 0), 1.0f) || rc.Width() == 0 || rc.Height() == 0)
        return;
    const CZivProject* pProject = QxGetProject();
    const int w = pProject ? pProject->m_nMovieWidth : 0;
    const int h = pProject ? pProject->m_nMovieHeight : 0;
    // The stage is laid symmetrically around (304, 203), so its centre stays there whatever the
    // movie size. A width of 550 spans 29 to 579. Without a project the size is 0 and the centre
    // is the same point.
    const CRect stage(304 - w / 2, 203 - h / 2, 304 + w / 2, 203 + h / 2);
    const CPoint centre = stage.CenterPoint();
    float dx = static_cast<float>(centre.x) - (static_cast<float>(rc.left) + static_cast<float>(rc.Width()) / 2.0f);
    float dy = static_cast<float>(centre.y) - (static_cast<float>(rc.top) + static_cast<float>(rc.Height()) / 2.0f);
    // While a movie other than the main one is being edited, the target shifts by half the stage
    // size and the clip offset.
    if (pProject && pProject->GetCurrentMovie() != pProject->GetMainMovie()) {
        dx -= static_cast<float>(w) / 2.0f + static_cast<float>(QxMainWindow().nClipOffsetX);
        dy -= static_cast<float>(h) / 2.0f + static_cast<float>(QxMainWindow().nClipOffsetY);
    }
    // One whole-number move is worked out for the selection as a group, so the shapes keep their
    // distances from each other. A dx of 12.6 becomes 13.
    const float mx = static_cast<float>(static_cast<int>(dx + 0.5f));
    const float my = static_cast<float>(static_cast<int>(dy + 0.5f));
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->MoveIfSelected(mx, my);
    }
    SetChanged();
}

// Shared gate for flips and quarter turns. The rectangle is in view pixels, taken from flagged
// points in point edit mode and from selected shapes otherwise. Callers divide by the zoom to get
// back to movie units, so a zero zoom is refused here. Zero width or height is refused too, which
// rules out a single point.
BOOL CKeyFrame::GetArrangeBounds(CRect& rc) const
{
    if (GetShapeCount() == 0)
        return FALSE;
    const QxMainWindowState& window = QxMainWindow();
    const CPoint origin(window.nOriginX, window.nOriginY);
    const BOOL bFound = window.bPointEditMode ? GetSelectedPointsBounds(rc, origin, window.fZoom)
                                              : GetSelectionBounds(rc, origin, window.fZoom);
    return bFound && rc.Width() != 0 && rc.Height() != 0 && window.fZoom != 0.0f;
}

void CKeyFrame::FlipSelectionVertically()
{
    CRect rc;
    if (!GetArrangeBounds(rc))
        return;
    const QxMainWindowState& window = QxMainWindow();
    const float c = static_cast<float>(rc.top) + static_cast<float>(rc.bottom - rc.top) / 2.0f;
    // Undoes origin and zoom to get the mirror line in movie units. With top 100, bottom 300,
    // origin 50 and zoom 2, the middle is 200 and the line lies at 75. All shapes mirror about
    // this one line, so the selection flips as a whole.
    const float y = (c - static_cast<float>(window.nOriginY)) / window.fZoom;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            pShape->MirrorY(y);
    }
    SetChanged();
}

void CKeyFrame::FlipSelectionHorizontally()
{
    CRect rc;
    if (!GetArrangeBounds(rc))
        return;
    const QxMainWindowState& window = QxMainWindow();
    const float c = static_cast<float>(rc.left) + static_cast<float>(rc.right - rc.left) / 2.0f;
    const float x = (c - static_cast<float>(window.nOriginX)) / window.fZoom;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            pShape->MirrorX(x);
    }
    SetChanged();
}

void CKeyFrame::SetTransformCentre(float x, float y)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->SetTransformCentre(x, y);
    }
}

// Turns the pixel rectangle from GetArrangeBounds back into movie units, then rotates about its
// middle. The caller must have had TRUE from GetArrangeBounds, because z is a divisor. The sign of
// sine picks the direction: 1.0 for left, -1.0 for right.
static void QuarterTurn(CKeyFrame* pFrame, const CRect& rc, double sine)
{
    const QxMainWindowState& window = QxMainWindow();
    const float z = window.fZoom;
    const float l = (static_cast<float>(rc.left) - static_cast<float>(window.nOriginX)) / z;
    const float r = (static_cast<float>(rc.right) - static_cast<float>(window.nOriginX)) / z;
    const float t = (static_cast<float>(rc.top) - static_cast<float>(window.nOriginY)) / z;
    const float b = (static_cast<float>(rc.bottom) - static_cast<float>(window.nOriginY)) / z;
    // The centre is set before the rotation, so the shapes already have the new one when they
    // turn.
    pFrame->SetTransformCentre((l + r) / 2.0f, (t + b) / 2.0f);
    pFrame->RotateSelection(l, r, t, b, sine, 0.0, 0.5f, 0.5f);
}

void CKeyFrame::RotateSelectionLeft90()
{
    CRect rc;
    if (GetArrangeBounds(rc))
        QuarterTurn(this, rc, 1.0);
}

void CKeyFrame::RotateSelectionRight90()
{
    CRect rc;
    if (GetArrangeBounds(rc))
        QuarterTurn(this, rc, -1.0);
}

// Evens out the gaps between selected shapes along one axis. The first and last in order stay put
// and only those between them move. For spans 0 to 10, 15 to 25 and 50 to 60, the free space is 40
// less the middle width of 10, so 30, and each of the two gaps becomes 15. The middle shape moves
// by 10, to 25 to 35.
void CKeyFrame::SpaceSelection(BOOL bVertical)
{
    struct Entry
    {
        ShapeByFrame* pShape;
        CRect rc;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            entries.push_back({pShape, ShapeBounds(pShape, CPoint(0, 0), 1.0f)});
    }
    const size_t n = entries.size();
    // With fewer than three shapes there is none between the ends to move.
    if (n < 3)
        return;
    auto lowEdge = [bVertical](const CRect& rc) { return bVertical ? rc.top : rc.left; };
    auto highEdge = [bVertical](const CRect& rc) { return bVertical ? rc.bottom : rc.right; };
    // Bubble sort by the low edge; ties keep their list order.
    for (BOOL bSwapped = TRUE; bSwapped;) {
        bSwapped = FALSE;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (lowEdge(entries[i].rc) > lowEdge(entries[i + 1].rc)) {
                std::swap(entries[i], entries[i + 1]);
                bSwapped = TRUE;
            }
        }
    }
    // Starts as the distance between the two outer shapes, from which the loop takes the sizes of
    // the inner ones. If those are larger than the distance, the result is negative and the shapes
    // end up overlapping by equal amounts.
    float space = static_cast<float>(lowEdge(entries[n - 1].rc) - highEdge(entries[0].rc));
    for (size_t i = 1; i + 1 < n; ++i)
        space -= static_cast<float>(highEdge(entries[i].rc) - lowEdge(entries[i].rc));
    const float gap = space / static_cast<float>(n - 1);
    for (size_t i = 1; i + 1 < n; ++i) {
        // The wanted gap less the present one. Going in ascending order matters, because entry i -
        // 1 must already be in its final place.
        const float move = gap - static_cast<float>(lowEdge(entries[i].rc) - highEdge(entries[i - 1].rc));
        if (bVertical)
            entries[i].pShape->MoveBy(0.0f, move);
        else
            entries[i].pShape->MoveBy(move, 0.0f);
        // The stored rectangle follows its shape, since the next pass measures from it. Without
        // this the next gap would be taken from the old position.
        const int shift = static_cast<int>(move);
        if (bVertical)
            entries[i].rc.OffsetRect(0, shift);
        else
            entries[i].rc.OffsetRect(shift, 0);
    }
    SetChanged();
}

void CKeyFrame::SpaceSelectionHorizontally() { SpaceSelection(FALSE); }
void CKeyFrame::SpaceSelectionVertically() { SpaceSelection(TRUE); }
// Both directions: across, then down.
void CKeyFrame::SpaceSelectionBoth()
{
    // The second call collects, measures and sorts the shapes afresh, so it works from the
    // positions the first one left.
    SpaceSelection(FALSE);
    SpaceSelection(TRUE);
}

// Scales by q and then moves, either all shapes or only those whose parent is marked.
void CKeyFrame::ScaleContent(BOOL bAll, float q, float cx, float cy, float dx, float dy)
{
    // For marked shapes the passed cx and cy are replaced by the middle of their joint bounds,
    // rounded to a whole unit: 10 and 25 give 17.5, then 18. If nothing is marked, the inside-out
    // bounds give 0, but the loop below then skips all shapes anyway.
    if (!bAll) {
        CRect rc;
        GetMarkedShapesBounds(rc, CPoint(0, 0), 1.0f);
        cx = static_cast<float>(static_cast<int>(static_cast<float>(rc.left + rc.right) / 2.0f + 0.5f));
        cy = static_cast<float>(static_cast<int>(static_cast<float>(rc.top + rc.bottom) / 2.0f + 0.5f));
    }
    for (int i = 0; i < GetShapeCount(); ++i) {
        ShapeByFrame* pShape = GetShape(i);
        if (!pShape)
            continue;
        if (!bAll && !(pShape->GetParentShape() && pShape->GetParentShape()->m_bMarked))
            continue;
        // Scaling comes first so that dx and dy are applied at full size, not multiplied by q.
        pShape->ScaleAbout(q, cx, cy);
        pShape->MoveBy(dx, dy);
    }
    SetChanged();
}

int CKeyFrame::SetSelectionEasing(int ease)
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->SetEaseIfSelected(ease);
    }
    // The result says only that the frame has shapes, not that any of them was selected or took
    // the new easing.
    return GetShapeCount() > 0 ? 1 : 0;
}

void CKeyFrame::UnselectPoints()
{
    // Covers vertices and control points in one pass, over all shapes whether selected or not.
    // Like the two narrower versions below, it does not call SetChanged, unlike the arranging
    // commands.
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->ClearVertexAndControlFlags();
    }
}

void CKeyFrame::UnselectVertices()
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->ClearVertexFlags();
    }
}

void CKeyFrame::UnselectControlPoints()
{
    for (int i = 0; i < GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = GetShape(i))
            pShape->ClearAllControlFlags();
    }
}
