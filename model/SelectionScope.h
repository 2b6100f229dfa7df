// Selecting one object, one vertex or one curve control point in the key
// frames of a selection scope: 0 this frame, 1 all frames, 2 this frame to
// the first, 3 this frame to the last (any other value: this frame). The
// selection edits of the tools and the shapes' own selection passes share
// these; the scope of the moment is QxModelHost().SelectionScope().
#pragma once

class CVertexByFrame;
class ShapeByFrame;

void QxSelectShapeInScope(ShapeByFrame* pShape, int nScope);
void QxSelectVertexInScope(CVertexByFrame* pVertex, int nScope);
void QxSelectControlInScope(CVertexByFrame* pVertex, int nScope);
