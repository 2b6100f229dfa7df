// The tween vertices drawn on a device context at scale 1: from the current
// point to the vertex's place at a fraction of the tween, straight for a
// line vertex, along the flattened curve for a curve vertex. The current
// point is left at the vertex's place.
#include "model/TweenVertex.h"

#include "common/Numbers.h"
#include "platform/DC.h"

void CTweenVertex::LineToAt(CDC* pDC, float f, CPoint& current, CPoint origin) const
{
    GetScreenPointAt(f, current, origin);
    if (pDC)
        pDC->LineTo(current.x, current.y);
}

// The place is truncated to the pixel.
void CTweenLineVertex::DrawTo(CDC* pDC, float f, CPoint& current, CPoint origin)
{
    LineToAt(pDC, f, current, origin);
}

// The end is rounded to the pixel; the curve is flattened four levels deep.
void CTweenSplineVertex::DrawTo(CDC* pDC, float f, CPoint& current, CPoint origin)
{
    const int ex = origin.x + QxSnap(GetXAt(f));
    const int ey = origin.y + QxSnap(GetYAt(f));
    const double cx = origin.x + static_cast<double>(GetXControlAt(f));
    const double cy = origin.y + static_cast<double>(GetYControlAt(f));
    FlatPoint flat[kFlatBufferSize];
    int n = 0;
    Flatten(1.0f, 4, 1, current.x, current.y, cx, cy, ex, ey, flat, &n);
    if (pDC)
        for (int i = 0; i < n; ++i)
            pDC->LineTo(QxSnap(flat[i].x), QxSnap(flat[i].y));
    current = CPoint(ex, ey);
}
