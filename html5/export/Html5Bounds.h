// The box of an object at its own place and scale, as both page writers ask
// it of every object in every key frame.
#pragma once

#include "platform/Geometry.h"

class ShapeByFrame;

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
