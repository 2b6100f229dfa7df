// Painting of the loaded SWF objects: the crossed box that imported objects
// (loaded SWF files and videos) show on the canvas, with the marks of their
// effects and their name label.
#include "model/ShapeSwf.h"

#include "model/RectFloat.h"
#include "model/ShapeFlv.h"
#include "view/DibSurface.h"
#include "view/paint/InstancePaint.h"

#include <algorithm>

namespace {

// The transparency of the box's lines: the transitions at this key frame,
// the override, then the fade.
int ImportBoxTransparency(const CSymbolByFrame& shape, const CShapeParent& p, const ShapePaintArgs& a)
{
    int T = QxKeyFrameTransparencies(p, shape.GetOccurrence(), 0, 0, a).body;
    if (a.nFade > 0)
        T = std::clamp(T + ((255 - T) * a.nFade >> 8), 0, 255);
    return T;
}

// The box's corners on the surface, clockwise from the top left: the box
// moved by the effects' offset and scaled by their matrix, then carried
// through the caller's matrix with the instance's and the effects' zoom. A
// caller that folds the translation has it added to the offset.
void PlaceImportBox(CSymbolByFrame& shape, CShapeParent& p, const ShapePaintArgs& a, const CRect& box,
                    CPoint corner[4])
{
    const QxEffectValues e = QxEffectsAtFrame(shape, p, a, shape.GetX(), shape.GetY(), a.fOffsetX, a.fOffsetY);
    const QxMatrix22 m = QxInstanceMatrix(shape, QxEffectMatrix(a, e));
    float tx = e.x, ty = e.y, ox = e.dx, oy = e.dy;
    if (a.bFoldTranslation) {
        ox += tx;
        oy += ty;
        tx = ty = 0.0f;
    }
    const float z = a.zoom * e.zoom;
    const float t = e.scaleX, u = e.scaleY;
    const int x0 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.left) * t);
    const int x1 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.right) * t);
    const int y0 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.top) * u);
    const int y1 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.bottom) * u);
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(xs[i]), y = static_cast<float>(ys[i]);
        corner[i].x = static_cast<int>(x * z * m.m00 + y * z * m.m01 + tx * z + static_cast<float>(a.origin.x));
        corner[i].y = static_cast<int>(x * z * m.m10 + y * z * m.m11 + ty * z + static_cast<float>(a.origin.y));
    }
}

// The box's four sides and its two diagonals in black, which are then the
// drawn area.
void CrossImportBox(ShapePaintArgs& a, const CPoint corner[4], int transparency)
{
    const COLORREF black = RGB(0, 0, 0);
    CDibSurface* pSurface = a.pSurface;
    for (int i = 0; i < 4; ++i)
        pSurface->ThickLine(corner[i].x, corner[i].y, corner[(i + 1) % 4].x, corner[(i + 1) % 4].y, black, 1,
                            transparency);
    pSurface->ThickLine(corner[0].x, corner[0].y, corner[2].x, corner[2].y, black, 1, transparency);
    pSurface->ThickLine(corner[1].x, corner[1].y, corner[3].x, corner[3].y, black, 1, transparency);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->right = static_cast<float>(std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->top = static_cast<float>(std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
        a.pDirty->bottom = static_cast<float>(std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
    }
}

} // namespace

void CSwfByFrame::Paint(ShapePaintArgs& args)
{
    CRect box;
    if (m_pParent)
        m_pParent->GetImportRect(box);
    QxPaintImportBox(*this, args, box);
}

void CFlvByFrame::Paint(ShapePaintArgs& args)
{
    QxPaintImportBox(*this, args, Box());
}

void QxPaintImportBox(CSymbolByFrame& shape, ShapePaintArgs& a, const CRect& box)
{
    CShapeParent* p = shape.GetParentShape();
    if (p == nullptr || a.pSurface == nullptr || !p->m_bVisible || !QxShowsInPass(*p, a))
        return;
    const int transparency = ImportBoxTransparency(shape, *p, a);
    CPoint corner[4];
    PlaceImportBox(shape, *p, a, box, corner);
    CrossImportBox(a, corner, transparency);
    QxPaintInstanceMarks(shape, *p, a, 1);
}
