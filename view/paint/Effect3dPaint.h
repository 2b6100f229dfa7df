// The canvas picture of an object with a 3D effect: one frame of the
// effect's clip, drawn as the export draws it (the same script run, the
// same projected faces, filled in their order, farthest first) and placed
// where the export places the clip.
#pragma once

#include "model/ShapeByFrame.h"

// Paints frame `frame` of the object's first 3D effect (its last frame when
// frame is below 0 or beyond the clip); FALSE, with nothing painted, when
// the object has no 3D effect or its script cannot be read.
BOOL QxPaint3dEffect(ShapePaintArgs& a, ShapeByFrame* pShape, int frame);
