// The painting of the per-frame text field: its box with its scroll bar,
// crossed, and on the canvas the marks of its effects and its instance-name
// label.
#include "text/shapes/TextFieldByFrame.h"

#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "text/shapes/TextField.h"
#include "view/DibSurface.h"
#include "view/paint/InstancePaint.h"

#include <algorithm>
#include <cmath>

namespace {

// The field's box in surface pixels.
struct FieldBox
{
    int left, top, right, bottom;
};

FieldBox PlaceField(const ShapePaintArgs& a, float x, float y, float width, float height)
{
    const float zoom = a.zoom;
    const int left = static_cast<int>(zoom * x) + a.origin.x;
    const int top = static_cast<int>(zoom * y) + a.origin.y;
    return {left, top, left + static_cast<int>(zoom * width), top + static_cast<int>(zoom * height)};
}

// The frame: black for a field with a border, grey for one without.
void DrawFieldFrame(CDibSurface* pSurface, const CTextField& field, const FieldBox& box)
{
    pSurface->SetLineColor(field.GetBorder() ? RGB(0, 0, 0) : RGB(153, 153, 153));
    pSurface->SetLineWidth(1);
    pSurface->DrawFrame(box.left, box.top, box.right, box.bottom);
}

// One part of the scroll bar as the field sets it, seven of its values in a
// row: width and border width (canvas units), the border's colour and
// transparency, whether it is filled, the fill's colour and transparency.
struct BarPart
{
    int width, border, borderColour, borderTransparency, bFilled, fillColour, fillTransparency;
};

BarPart BarPartAt(const int* v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

// A box of a part in surface pixels, with its border's width.
struct BarBox
{
    int x, y, w, h;
    int border;
};

void BlendBarRect(CDibSurface* pSurface, int x, int y, int w, int h, int colour, int transparency)
{
    const auto c = static_cast<COLORREF>(colour);
    pSurface->BlendRect(x, y, w, h, GetRValue(c), GetGValue(c), GetBValue(c), std::clamp(255 - transparency, 0, 255));
}

// A part's box: its fill where it has one, then its border blended as four
// strips inside the box (the sides full height, top and bottom between them).
void PaintBarBox(CDibSurface* pSurface, const BarBox& b, const BarPart& part)
{
    if (part.bFilled)
        BlendBarRect(pSurface, b.x, b.y, b.w, b.h, part.fillColour, part.fillTransparency);
    if (b.border <= 0)
        return;
    const int t = b.border, colour = part.borderColour, transparency = part.borderTransparency;
    BlendBarRect(pSurface, b.x, b.y, t, b.h, colour, transparency);
    BlendBarRect(pSurface, b.x + b.w - t, b.y, t, b.h, colour, transparency);
    BlendBarRect(pSurface, b.x + t, b.y, b.w - 2 * t, t, colour, transparency);
    BlendBarRect(pSurface, b.x + t, b.y + b.h - t, b.w - 2 * t, t, colour, transparency);
}

int ZoomedBarUnits(float zoom, int units)
{
    return static_cast<int>(zoom * static_cast<float>(units));
}

// The scroll bar inside the frame's right side: the track down the field's
// height, then the slider at its top, centred across it. Answers the width
// the bar takes from the field.
int PaintScrollBar(CDibSurface* pSurface, const CTextField& field, const FieldBox& box, float zoom)
{
    int v[14];
    field.GetScrollBarValues(v);
    const BarPart slider = BarPartAt(v), track = BarPartAt(v + 7);
    const int sw = ZoomedBarUnits(zoom, slider.width), sb = ZoomedBarUnits(zoom, slider.border);
    const int tw = ZoomedBarUnits(zoom, track.width), tb = ZoomedBarUnits(zoom, track.border);
    const int x0 = box.right - tw - 1;
    const int y0 = box.top + 1;
    PaintBarBox(pSurface, {x0, y0, tw, box.bottom - box.top - 2, tb}, track);
    const int d = static_cast<int>(static_cast<float>(tw - sw) * 0.5f);
    PaintBarBox(pSurface, {x0 + d, y0 + tb, sw, sw, sb}, slider);
    return tw + 1;
}

// The diagonals across the box (left of the scroll bar), which is then the
// drawn area.
void CrossField(ShapePaintArgs& a, const FieldBox& box)
{
    const int right1 = box.right - 1;
    const int bottom1 = box.bottom - 1;
    a.pSurface->ThickLine(box.left, box.top, right1, bottom1, RGB(0, 0, 0), 1, 0);
    a.pSurface->ThickLine(right1, box.top, box.left, bottom1, RGB(0, 0, 0), 1, 0);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(box.left);
        a.pDirty->right = static_cast<float>(right1);
        a.pDirty->top = static_cast<float>(box.top);
        a.pDirty->bottom = static_cast<float>(bottom1);
    }
}

} // namespace

void CTextFieldByFrame::Paint(ShapePaintArgs& a)
{
    CTextField* p = GetTextField();
    if (p == nullptr || a.pSurface == nullptr || !p->m_bVisible || !QxShowsInPass(*p, a))
        return;
    FieldBox box = PlaceField(a, m_fX, m_fY, m_fWidth, m_fHeight);
    DrawFieldFrame(a.pSurface, *p, box);
    // A field no taller than two sliders shows no scroll bar.
    if (p->GetScrollBar() && m_fHeight > 2.0f * static_cast<float>(p->GetSliderWidth()))
        box.right -= PaintScrollBar(a.pSurface, *p, box, a.zoom);
    CrossField(a, box);
    QxPaintInstanceMarks(*this, *p, a, 1);
}
