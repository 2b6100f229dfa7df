// Whether the filled shapes of a key frame show a point: each shape's
// contours (their corners, restart marks beginning new ones) by the
// even-odd rule, and, for a shape under a mask, the mask's too (the first
// mask above it in the frame).
#pragma once

#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/VertexByFrame.h"

namespace qxtest {

inline bool Shows(CKeyFrame* frame, double x, double y)
{
    const auto covers = [&](ShapeByFrame* p) {
        auto* s = dynamic_cast<NSidedByFrame*>(p);
        if (!s || !s->IsFilled())
            return false;
        bool in = false;
        int first = 0;
        const int n = s->GetVertexCount();
        for (int i = 0; i < n; ++i) {
            const int next = i + 1 < n && !s->GetVertex(i + 1)->IsRestart() ? i + 1 : first;
            const CVertexByFrame* a = s->GetVertex(i);
            const CVertexByFrame* b = s->GetVertex(next);
            const double ax = a->GetX() + s->GetX(), ay = a->GetY() + s->GetY();
            const double bx = b->GetX() + s->GetX(), by = b->GetY() + s->GetY();
            if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax)
                in = !in;
            if (next == first)
                first = i + 1;
        }
        return in;
    };
    for (int i = 0; i < frame->GetShapeCount(); ++i) {
        ShapeByFrame* p = frame->GetShape(i);
        if (p->IsMask() || !covers(p))
            continue;
        if (!p->HasMask())
            return true;
        for (int k = i + 1; k < frame->GetShapeCount(); ++k)
            if (frame->GetShape(k)->IsMask()) {
                if (covers(frame->GetShape(k)))
                    return true;
                break;
            }
    }
    return false;
}

} // namespace qxtest
