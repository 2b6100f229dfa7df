// The box of an object at its own place and scale, as both page writers ask
// it of every object in every key frame.
#pragma once

#include "model/NSidedByFrame.h"
#include "platform/Geometry.h"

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
