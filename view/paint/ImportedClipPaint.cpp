// Painting of the imported clips: a video clip with its name label, an
// imported clip as its crossed-out import rectangle.
#include "model/ImportedClip.h"

#include "model/RectFloat.h"
#include "view/DibSurface.h"

void CFlvSpriteByFrame::Paint(ShapePaintArgs& a)
{
    CSpriteByFrame::Paint(a);
    // The base class has already painted the clip, so these conditions hold back just the name
    // label, which goes on last.
    if (a.bNoMarks || a.pSurface == nullptr || m_pParent == nullptr || !IsVisible())
        return;
    CRect box;
    GetBounds(box, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    DrawNameLabel(a.pDoc, a.pSurface, box.left, box.right, box.top, 12);
}

void CSpriteImportByFrame::Paint(ShapePaintArgs& a)
{
    int T = 0;
    float s = 1.0f, tx = 0.0f, ty = 0.0f, m[4];
    if (!BeginClipPaint(a, T, s, tx, ty, m))
        return;
    CPoint c[4];
    Corners(a.origin, a.zoom * s, tx, ty, m, c);
    if (CDibSurface* pSurface = a.pSurface) {
        const COLORREF black = RGB(0, 0, 0);
        // The modulo closes the outline: the fourth edge runs from corner 3 back to corner 0. The
        // diagonals below join corners 0 and 2, then 1 and 3.
        for (int i = 0; i < 4; ++i)
            pSurface->ThickLine(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y, black, 1, T);
        pSurface->ThickLine(c[0].x, c[0].y, c[2].x, c[2].y, black, 1, T);
        pSurface->ThickLine(c[1].x, c[1].y, c[3].x, c[3].y, black, 1, T);
    }
    // The extent is reported even when there was no surface to draw on.
    if (a.pDirty) {
        CRect painted;
        BoxOf(c, painted);
        *a.pDirty = CRectFloat(static_cast<float>(painted.left), static_cast<float>(painted.top),
                               static_cast<float>(painted.right), static_cast<float>(painted.bottom));
    }

    // DrawEffectFrame hands back the box that places the label; when it returns false, the label
    // is left out too.
    CRect box;
    if (!DrawEffectFrame(a, box))
        return;
    DrawNameLabel(a.pDoc, a.pSurface, box.left, box.right, box.top, 12);
}
