// Painting of the HTML div objects: the crossed box with the marks of its
// effects and its name label.
#include "model/ShapeDiv.h"

void CDivByFrame::Paint(ShapePaintArgs& a)
{
    // The box is drawn at its size in whole canvas units.
    PaintCrossedBox(a, static_cast<float>(static_cast<int>(GetBoxWidth())),
                    static_cast<float>(static_cast<int>(GetBoxHeight())));
}
