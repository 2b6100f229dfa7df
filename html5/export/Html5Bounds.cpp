#include "html5/export/Html5Bounds.h"

#include "common/Numbers.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

using qx_html5_bounds::CornersBox;
using qx_html5_bounds::PlaceBox;

// The box of an outline whose vertices are all plain line ends: the mapping
// of a coordinate and its snap never decrease, so the outline's smallest and
// largest pixels are those of its smallest and largest coordinates. False
// where the outline has anything else (a curve, a vertex of another kind, a
// missing vertex, a value that is not finite, more points than a walk takes).
// With kUpright, also whether the outline is an upright rectangle.
template <bool kUpright>
bool LineOutlineBox(const ShapeWVByFrame& shape, CRect& rect, bool* pUpright)
{
    // The vertices read from the outline's own list, without a call for each.
    const int count = shape.m_Vertices.GetSize();
    if (count <= 0 || count >= kMaxOutlinePoints)
        return false;
    CVertexByFrame* const* vertices = shape.m_Vertices.GetData();
    if (count == 4)
        return CornersBox<kUpright>(shape, vertices, rect, pUpright);
    // The first four corners, for the upright test.
    float xs[4] = {0, 0, 0, 0}, ys[4] = {0, 0, 0, 0};
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < count; ++i)
    {
        const CVertexByFrame* v = vertices[i];
        if (!v || typeid(*v) != typeid(CLineVertexByFrame))
            return false;
        const float x = v->GetX(), y = v->GetY();
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        if (kUpright && i < 4)
        {
            xs[i] = x;
            ys[i] = y;
        }
        if (i == 0)
        {
            left = right = x;
            top = bottom = y;
            continue;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if constexpr (kUpright)
        *pUpright = count == 4 && xs[0] == xs[3] && xs[1] == xs[2] && ys[0] == ys[1] && ys[2] == ys[3];
    return PlaceBox(shape, left, top, right, bottom, rect);
}

} // namespace

bool QxHtml5LineBounds(const ShapeByFrame* pShape, CRect& rect)
{
    // Only the plain many-sided shape boxes its outline by the walk alone;
    // every other kind keeps its own GetBounds.
    return pShape && typeid(*pShape) == typeid(NSidedByFrame)
           && LineOutlineBox<false>(static_cast<const NSidedByFrame&>(*pShape), rect, nullptr);
}

bool QxHtml5LineBounds(const ShapeByFrame* pShape, CRect& rect, bool& bUpright)
{
    return pShape && typeid(*pShape) == typeid(NSidedByFrame)
           && LineOutlineBox<true>(static_cast<const NSidedByFrame&>(*pShape), rect, &bUpright);
}

CRect QxHtml5UnitBounds(const ShapeByFrame* pShape)
{
    CRect rect;
    if (!pShape)
        return rect;
    if (QxHtml5LineBounds(pShape, rect))
        return rect;
    const_cast<ShapeByFrame*>(pShape)->GetBounds(rect, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                                                 0.0f, 0);
    return rect;
}
