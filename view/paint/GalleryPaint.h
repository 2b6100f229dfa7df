// The frame around the selected cell of a gallery grid.
#pragma once

class CDibSurface;

// Cells are squares of the surface's width over the columns, numbered row by
// row; the frame is 2 pixels wide, 5 pixels inside the selected cell. Does
// nothing for a selection outside the grid.
void QxPaintGallerySelection(CDibSurface& surface, int columns, int rows, int selected);
