// The stretch of a box-sized object (an HTML div, a component): such an
// object keeps an identity matrix and changes only its position and box, so
// a stretch of the selection is turned into a new position and a new box.
#pragma once

#include "model/ShapeByFrame.h"

#include <cmath>

struct QxStretchedBox
{
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
};

// The box of source after a stretch of the selection bounds (left, right,
// top, bottom) by the factors e, f (horizontal) and g, h (vertical). A side
// that moves by no more than a pixel keeps its length. FALSE when the
// source has no extent.
inline bool QxStretchBox(const ShapeByFrame& source, float left, float right, float top, float bottom, float e,
                         float f, float g, float h, QxStretchedBox& out)
{
    const float W = source.GetBoxWidth(), H = source.GetBoxHeight();
    if (W == 0.0f || H == 0.0f)
        return false;
    const float x0 = source.GetX(), y0 = source.GetY();
    out.x = x0 + f * (x0 - left) + e * (right - x0);
    out.y = y0 + h * (y0 - top) + g * (bottom - y0);
    const float dx = W * f - W * e, dy = H * h - H * g;
    float u = 1.0f, v = 1.0f;
    if (std::fabs(dx) > 1.0f && std::fabs(dy) > 1.0f) {
        u = dx / W + 1.0f;
        v = dy / H + 1.0f;
    } else if (std::fabs(dx) > 1.0f) {
        u = dx / W + 1.0f;
    } else {
        v = dy / H + 1.0f;
    }
    out.width = W * u;
    out.height = H * v;
    return true;
}
