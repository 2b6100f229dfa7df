// The painting of the per-frame text field: its box, its text and, on the
// canvas, its instance-name label.
#include "text/shapes/TextFieldByFrame.h"

#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "text/shapes/TextField.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"

#include <algorithm>
#include <cmath>

void CTextFieldByFrame::Paint(ShapePaintArgs& a)
{
    CTextField* p = GetTextField();
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return;
    }
    const float zoom = a.zoom;
    pSurface->SetLineColor(p->GetBorder() ? RGB(0, 0, 0) : RGB(153, 153, 153));
    pSurface->SetLineWidth(1);
    const int left = static_cast<int>(zoom * m_fX) + a.origin.x;
    const int top = static_cast<int>(zoom * m_fY) + a.origin.y;
    int right = left + static_cast<int>(zoom * m_fWidth);
    const int bottom = top + static_cast<int>(zoom * m_fHeight);
    pSurface->DrawFrame(left, top, right, bottom);

    if (p->GetScrollBar() && m_fHeight > 2.0f * static_cast<float>(p->GetSliderWidth())) {
        int v[14];
        p->GetScrollBarValues(v);
        const int sw = static_cast<int>(zoom * static_cast<float>(v[0]));
        const int sb = static_cast<int>(zoom * static_cast<float>(v[1]));
        const int tw = static_cast<int>(zoom * static_cast<float>(v[7]));
        const int tb = static_cast<int>(zoom * static_cast<float>(v[8]));
        auto alpha = [](int transparency) { return std::clamp(255 - transparency, 0, 255); };
        auto blend = [&](int x, int y, int w, int h, int color, int transparency) {
            const auto c = static_cast<COLORREF>(color);
            pSurface->BlendRect(x, y, w, h, GetRValue(c), GetGValue(c), GetBValue(c), alpha(transparency));
        };
        const int x0 = right - tw - 1;
        const int y0 = top + 1;
        const int H = bottom - top - 2;
        if (v[11])
            blend(x0, y0, tw, H, v[12], v[13]);
        if (tb > 0) {
            blend(x0, y0, tb, H, v[9], v[10]);
            blend(x0 + tw - tb, y0, tb, H, v[9], v[10]);
            blend(x0 + tb, y0, tw - 2 * tb, tb, v[9], v[10]);
            blend(x0 + tb, y0 + H - tb, tw - 2 * tb, tb, v[9], v[10]);
        }
        const int d = static_cast<int>(static_cast<float>(tw - sw) * 0.5f);
        if (v[4])
            blend(x0 + d, y0 + tb, sw, sw, v[5], v[6]);
        if (sb > 0) {
            blend(x0 + d, y0 + tb, sb, sw, v[2], v[3]);
            blend(x0 + d + sw - sb, y0 + tb, sb, sw, v[2], v[3]);
            blend(x0 + d + sb, y0 + tb, sw - 2 * sb, sb, v[2], v[3]);
            blend(x0 + d + sb, y0 + tb + sw - sb, sw - 2 * sb, sb, v[2], v[3]);
        }
        right = right - tw - 1;
    }

    const int right1 = right - 1;
    const int bottom1 = bottom - 1;
    pSurface->ThickLine(left, top, right1, bottom1, RGB(0, 0, 0), 1, 0);
    pSurface->ThickLine(right1, top, left, bottom1, RGB(0, 0, 0), 1, 0);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(left);
        a.pDirty->right = static_cast<float>(right1);
        a.pDirty->top = static_cast<float>(top);
        a.pDirty->bottom = static_cast<float>(bottom1);
    }

    if (!a.bNoMarks) {
        CRect box;
        GetBounds(box, a.origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const int margin = static_cast<int>(zoom * 4.0f);
        COLORREF crFrame = 0;
        if (QxEffectMarkColour(p, crFrame))
            DrawRectOutline(pSurface, box, margin, crFrame);
        DrawNameLabel(a.pDoc, pSurface, box.left, box.right, box.top, 12);
    }
}
