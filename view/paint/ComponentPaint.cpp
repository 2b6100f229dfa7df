// Painting of the components: the crossed box of the size they show, with
// the marks of their effects and their name label.
#include "components/ComponentByFrame.h"

void CComponentByFrame::Paint(ShapePaintArgs& a)
{
    float w = 0.0f, ht = 0.0f;
    GetShownSize(w, ht);
    PaintCrossedBox(a, w, ht);
}
