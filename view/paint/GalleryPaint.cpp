/*
 * Turns the selected cell number into a pixel square and draws its frame as four filled strips.
 */
#include "view/paint/GalleryPaint.h"

#include "view/DibSurface.h"

void QxPaintGallerySelection(CDibSurface& surface, int columns, int rows, int selected)
{
    if (columns <= 0 || selected < 0 || selected >= columns * rows || !surface.GetBits())
        return;
    const int s = surface.GetWidth() / columns;
    if (s <= 10)
        return;
    // On a 300-pixel surface with 3 columns, cell 4 gives x = 105, y = 105 and w = 90.
    const int x = (selected % columns) * s + 5, y = (selected / columns) * s + 5, w = s - 10;
    constexpr int r = 228, g = 166, b = 139, t = 2;
    surface.FillRect(x, y, w, t, r, g, b);
    surface.FillRect(x, y + w - t, w, t, r, g, b);
    surface.FillRect(x, y, t, w, r, g, b);
    surface.FillRect(x + w - t, y, t, w, r, g, b);
}
