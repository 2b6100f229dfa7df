// The box of an object at its own place and scale, as both page writers ask
// it of every object in every key frame.
#pragma once

#include "common/Numbers.h"
#include "model/NSidedByFrame.h"
#include "model/VertexByFrame.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

// The object's GetBounds at the origin, zoom 1 and no transform. An outline
// of straight edges alone (a picture's or a rectangle's four corners) is
// boxed from its corners' coordinates; the box is the same pixel for pixel.
CRect QxHtml5UnitBounds(const ShapeByFrame* pShape);

// The box QxHtml5UnitBounds gives where the outline's corners alone give it
// (reading the object only, so several threads may ask at once); false
// where the object is to be measured by QxHtml5UnitBounds itself.
bool QxHtml5LineBounds(const ShapeByFrame* pShape, CRect& rect);
// The same, also telling from the same corners whether the outline is an
// upright rectangle: four corners, the first and the fourth on one
// vertical, the second and the third on another, the first two and the
// last two each on a horizontal.
bool QxHtml5LineBounds(const ShapeByFrame* pShape, CRect& rect, bool& bUpright);

// The box QxHtml5LineBounds gives an outline of exactly four line corners
// (every picture's), with whether they make an upright rectangle; false
// where the outline is anything else (QxHtml5LineBounds then decides). In
// the header so that a writer that boxes every picture in every key frame
// reaches it in one call, not through the general measure's.
inline bool QxHtml5CornersBounds(const ShapeWVByFrame& shape, CRect& rect, bool& bUpright);

// Whether the object is a plain many-sided shape (exactly that kind, the
// kind of most pictures and drawn outlines), which QX_HTML5_READ may then
// ask without its virtual calls.
inline bool QxIsHtml5PlainOutline(const ShapeByFrame* pShape)
{
    return pShape && typeid(*pShape) == typeid(NSidedByFrame);
}

// What the object's virtual read Read() answers. Kind is the object's
// exact kind where it is known (NSidedByFrame, by QxIsHtml5PlainOutline):
// the read is then that kind's own, called directly, so that the compiler
// sees its answer (an inline member, or the base's constant); with Kind
// ShapeByFrame it is asked virtually as anywhere else.
#define QX_HTML5_READ(Kind, pShape, Read)                                                                         \
    (std::is_same_v<Kind, ShapeByFrame> ? (pShape)->Read() : static_cast<const Kind*>(pShape)->Kind::Read())

namespace qx_html5_bounds {

// Where a coordinate of an edge's end lands at the unit transform: the
// snapped pixel of the value moved by the object's whole offset, as the
// outline's walk maps it.
inline int UnitPixel(float value, int offset)
{
    const double u = static_cast<double>(value);
    return QxSnap((1.0 * u + 0.0 + offset) * 1.0);
}

// The box of the outline's smallest and largest coordinates at the unit
// transform, moved by the object's whole offset; false where the offset is
// not finite.
inline bool PlaceBox(const ShapeWVByFrame& shape, float left, float top, float right, float bottom, CRect& rect)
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

// The box of an outline of four vertices (a picture's or a rectangle's
// corners, most outlines), its corners read at once.
template <bool kUpright>
inline bool CornersBox(const ShapeWVByFrame& shape, CVertexByFrame* const* vertices, CRect& rect, bool* pUpright)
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

} // namespace qx_html5_bounds

inline bool QxHtml5CornersBounds(const ShapeWVByFrame& shape, CRect& rect, bool& bUpright)
{
    return shape.m_Vertices.GetSize() == 4
           && qx_html5_bounds::CornersBox<true>(shape, shape.m_Vertices.GetData(), rect, &bUpright);
}
