#include "html5/export/Html5Bounds.h"

#include "common/Numbers.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Where a coordinate of an edge's end lands at the unit transform: the
// snapped pixel of the value moved by the object's whole offset, as the
// outline's walk maps it.
int UnitPixel(float value, int offset)
{
    const double u = static_cast<double>(value);
    return QxSnap((1.0 * u + 0.0 + offset) * 1.0);
}

// The box of the outline's smallest and largest coordinates at the unit
// transform, moved by the object's whole offset; false where the offset is
// not finite.
bool PlaceBox(const ShapeWVByFrame& shape, float left, float top, float right, float bottom, CRect& rect)
{
    const float px = shape.GetX(), py = shape.GetY();
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    const int ox = static_cast<int>(1.0f * px), oy = static_cast<int>(1.0f * py);
    int l = UnitPixel(left, ox), r = UnitPixel(right, ox);
    int t = UnitPixel(top, oy), b = UnitPixel(bottom, oy);
    // A side of no extent is widened by one each way, as the walk's box is.
    if (l == r)
    {
        --l;
        ++r;
    }
    if (t == b)
    {
        --t;
        ++b;
    }
    rect.left = l;
    rect.top = t;
    rect.right = r;
    rect.bottom = b;
    return true;
}

// LineOutlineBox of an outline of four vertices (a picture's or a
// rectangle's corners, most outlines), its corners read at once.
template <bool kUpright>
bool CornersBox(const ShapeWVByFrame& shape, CVertexByFrame* const* vertices, CRect& rect, bool* pUpright)
{
    const CVertexByFrame *v0 = vertices[0], *v1 = vertices[1], *v2 = vertices[2], *v3 = vertices[3];
    if (!v0 || !v1 || !v2 || !v3)
        return false;
    const std::type_info& line = typeid(CLineVertexByFrame);
    if (typeid(*v0) != line || typeid(*v1) != line || typeid(*v2) != line || typeid(*v3) != line)
        return false;
    const float x0 = v0->GetX(), y0 = v0->GetY(), x1 = v1->GetX(), y1 = v1->GetY();
    const float x2 = v2->GetX(), y2 = v2->GetY(), x3 = v3->GetX(), y3 = v3->GetY();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2)
        || !std::isfinite(y2) || !std::isfinite(x3) || !std::isfinite(y3))
        return false;
    if constexpr (kUpright)
        *pUpright = x0 == x3 && x1 == x2 && y0 == y1 && y2 == y3;
    // In the order the walk over the vertices takes them.
    const float left = std::min(std::min(std::min(x0, x1), x2), x3);
    const float right = std::max(std::max(std::max(x0, x1), x2), x3);
    const float top = std::min(std::min(std::min(y0, y1), y2), y3);
    const float bottom = std::max(std::max(std::max(y0, y1), y2), y3);
    return PlaceBox(shape, left, top, right, bottom, rect);
}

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
