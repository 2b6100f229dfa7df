// Painting of the clip instances: the first frame of the clip's movie under
// the instance's transform and transparency, or the clip's point when it
// shows nothing, and the marks of the clip's effects.
#include "model/SpriteByFrame.h"

#include "effects/Effect.h"
#include "model/ClipMovieWalk.h"
#include "model/KeyFrame.h"
#include "model/PolygonPoint.h"
#include "model/ShapeParent.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"
#include "view/paint/InstancePaint.h"

#include <algorithm>

BOOL CSpriteByFrame::BeginClipPaint(ShapePaintArgs& a, int& T, float& s, float& tx, float& ty, float m[4])
{
    CShapeParent* p = m_pParent;
    if (p == nullptr || !IsVisible())
        return 0;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return 0;
    }

    // The instance's own transparency, as the exported movie fades the
    // clip by it, changed by the definition's transitions; an inherited
    // fade over it.
    T = QxKeyFrameTransparencies(*p, m_nOccurrence, m_nBodyTransparency, 0, a).body;
    if (a.nFade > 0)
        T = T + (((255 - T) * a.nFade) >> 8);
    T = std::clamp(T, 0, 255);

    float ex = 1.0f, ey = 1.0f, e0 = 0.0f, e1 = 0.0f;
    float ox = a.fOffsetX, oy = a.fOffsetY;
    s = 1.0f;
    tx = m_fX;
    ty = m_fY;
    GetEffectValues(&s, &ex, &ey, &e0, &e1, &tx, &ty, &ox, &oy, p, p->GetTransitionCount(),
                    p->GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2, a.cx,
                    a.cy);
    QxFoldTranslation(a, tx, ty);
    // The effect's terms after the caller's, then the instance's matrix; the
    // effect's scale acts once, through that matrix.
    const float S = a.A * ex + a.C * e1, Tm = a.B * ey + a.D * e0;
    const float P = a.C * ey + a.A * e1, Q = a.D * ex + a.B * e0;
    ComposeMatrix(S, Tm, P, Q, m);
    return 1;
}

BOOL CSpriteByFrame::DrawEffectFrame(const ShapePaintArgs& a, CRect& box)
{
    if (a.bNoMarks || a.pSurface == nullptr)
        return 0;
    CShapeParent* p = m_pParent;
    GetBounds(box, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int margin = static_cast<int>(a.zoom * 4.0f);
    COLORREF crFrame = 0;
    if (QxEffectMarkColour(p, crFrame))
        DrawRectOutline(a.pSurface, box, margin, crFrame);
    return 1;
}

namespace {

// What the clip's content is painted with: the clip's point, zoom, matrix
// and fade, no marks and no overrides of its own. The content's own
// positions go through the clip's matrix, as in the exported movie: the
// clip transforms its timeline whole.
ShapePaintArgs SpriteContentArgs(const ShapePaintArgs& a, CPoint point, float zoom, const float m[4], int T)
{
    ShapePaintArgs child = a;
    child.origin = point;
    child.zoom = zoom;
    child.A = m[0];
    child.B = m[1];
    child.C = m[2];
    child.D = m[3];
    child.nFade = T;
    child.bNoMarks = 1;
    child.fScale = child.fScaleX = child.fScaleY = child.fSkew0 = child.fSkew1 = kUnsetFloat;
    child.n1 = child.n2 = child.cx = child.cy = kUnsetInt;
    child.nBodyTransparency = child.nBorderTransparency = kUnsetInt;
    child.fOffsetX = child.fOffsetY = 0.0f;
    child.bFoldTranslation = 1;
    return child;
}

// Nothing drawn: the clip's point is what the caller hears of.
void MarkSpritePoint(CSpriteByFrame& clip, const ShapePaintArgs& a)
{
    float l = 0, t = 0, r = 0, b = 0;
    clip.GetBoundsF(l, t, r, b, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    PolygonPointF corner{};
    corner.x = l;
    corner.y = t;
    QxMarkDrawnArea(a, &corner, 1, 1);
}

} // namespace

void CSpriteByFrame::Paint(ShapePaintArgs& a)
{
    int T = 0;
    float s = 1.0f, tx = 0.0f, ty = 0.0f, m[4];
    if (!BeginClipPaint(a, T, s, tx, ty, m))
        return;
    const float zoom = a.zoom * s;
    const CPoint point(a.origin.x + static_cast<int>(tx * zoom), a.origin.y + static_cast<int>(ty * zoom));

    CKeyFrame* pFrame = GetFirstClipFrame();
    const BOOL bEmpty = pFrame == nullptr || pFrame->GetShapeCount() == 0;
    // The walk lasts while the content paints: the outline below measures
    // the clip afresh.
    if (CClipMovieWalk walk(GetClipMovie()); !bEmpty && walk.Entered()) {
        const ShapePaintArgs content = SpriteContentArgs(a, point, zoom, m, T);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pFrame->GetShape(i)) {
                ShapePaintArgs child = content;
                pShape->Paint(child);
            }
        }
    } else {
        MarkSpritePoint(*this, a);
    }

    CRect box;
    DrawEffectFrame(a, box);
}
