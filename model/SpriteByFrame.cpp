#include "model/SpriteByFrame.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/PolygonPoint.h"
#include "model/RectFloat.h"
#include "view/Mask.h"
#include "model/ZivMovie.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <climits>
#include <vector>

IMPLEMENT_DYNCREATE(CSpriteByFrame, CSymbolByFrame)

namespace {

// The clip movies whose first frame is being painted or measured, outermost
// first. A movie met again further in (a clip inside itself, through a
// damaged file or an edit) is skipped there, so every walk ends.
std::vector<const CZivMovie*>& MoviesInWalk()
{
    static thread_local std::vector<const CZivMovie*> movies;
    return movies;
}

class MovieWalk
{
public:
    explicit MovieWalk(const CZivMovie* pMovie)
    {
        auto& movies = MoviesInWalk();
        m_bEntered = pMovie && std::find(movies.begin(), movies.end(), pMovie) == movies.end();
        if (m_bEntered)
            movies.push_back(pMovie);
    }
    ~MovieWalk()
    {
        if (m_bEntered)
            MoviesInWalk().pop_back();
    }
    MovieWalk(const MovieWalk&) = delete;
    MovieWalk& operator=(const MovieWalk&) = delete;
    bool Entered() const { return m_bEntered; }

private:
    bool m_bEntered = false;
};

template <typename Pred>
BOOL AnyShapeOfMovie(const CZivMovie* pMovie, Pred pred)
{
    if (pMovie == nullptr)
        return 0;
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pred(pShape))
                return 1;
        }
    }
    return 0;
}

} // namespace

CZivMovie* CSpriteByFrame::GetClipMovie() const
{
    return m_pParent ? m_pParent->GetClipMovie() : nullptr;
}

CKeyFrame* CSpriteByFrame::GetFirstClipFrame() const
{
    CZivMovie* pMovie = GetClipMovie();
    return pMovie && pMovie->GetKeyFrameCount() > 0 ? pMovie->GetKeyFrame(0) : nullptr;
}

void CSpriteByFrame::ComposeMatrix(float S, float T, float P, float Q, float out[4]) const
{
    const float sx = m_fScaleX, sy = m_fScaleY, r0 = m_fRotateSkew0, r1 = m_fRotateSkew1;
    out[0] = sx * S + r0 * Q;
    out[1] = sy * T + r1 * P;
    out[2] = r0 * T + sx * P;
    out[3] = r1 * S + sy * Q;
}

int CSpriteByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$sps$", "bad CSpriteByFrame pointer");
}

BOOL CSpriteByFrame::ContainsMovieClip() const
{
    return AnyShapeOfMovie(GetClipMovie(), [](ShapeByFrame* p) { return p->IsMovieClip(); });
}

BOOL CSpriteByFrame::ContainsButton() const
{
    return AnyShapeOfMovie(GetClipMovie(), [](ShapeByFrame* p) { return p->IsButton(); });
}

ShapeByFrame* CSpriteByFrame::CloneFrame()
{
    auto* p = new CSpriteByFrame;
    CSymbolByFrame::CopyTo(p);
    return p;
}

// ---------------------------------------------------------------------------
// Bounds

template <typename Fn>
CRect& CSpriteByFrame::UnionOfChildren(CRect& rect, CPoint origin, float zoom, float c, float d, float e, float f,
                                       float g, float h, BOOL bFlag, Fn childBounds)
{
    float x = m_fX, y = m_fY;
    if (bFlag)
        QxFoldOffset(c, d, e, f, g, h, x, y);
    const CPoint point(origin.x + static_cast<int>(x * zoom), origin.y + static_cast<int>(y * zoom));
    CKeyFrame* pFrame = GetFirstClipFrame();
    MovieWalk walk(GetClipMovie());
    if (pFrame == nullptr || pFrame->GetShapeCount() == 0 || !walk.Entered()) {
        rect.SetRect(point.x, point.y, point.x + 10, point.y + 10);
        return rect;
    }
    float m[4];
    ComposeMatrix(c, d, e, f, m);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape == nullptr)
            continue;
        CRect child;
        childBounds(pShape, child, point, m);
        left = std::min(left, static_cast<int>(child.left));
        top = std::min(top, static_cast<int>(child.top));
        right = std::max(right, static_cast<int>(child.right));
        bottom = std::max(bottom, static_cast<int>(child.bottom));
    }
    if (left > right || top > bottom) {
        rect.SetRect(point.x, point.y, point.x + 10, point.y + 10);
        return rect;
    }
    if (right == left)
        right = left + 1;
    if (bottom == top)
        bottom = top + 1;
    rect.SetRect(left, top, right, bottom);
    return rect;
}

CRect& CSpriteByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                 float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    return UnionOfChildren(rect, origin, zoom, c, d, e, f, g, h, bFlag,
                           [zoom](ShapeByFrame* pShape, CRect& child, CPoint point, const float* m) {
                               pShape->GetBounds(child, point, zoom, 1.0f, m[0], m[1], m[2], m[3], 0.0f, 0.0f, 1);
                           });
}

CRect& CSpriteByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                        float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    return UnionOfChildren(rect, origin, zoom, c, d, e, f, g, h, bFlag,
                           [zoom](ShapeByFrame* pShape, CRect& child, CPoint point, const float* m) {
                               pShape->GetControlBounds(child, point, zoom, 1.0f, m[0], m[1], m[2], m[3], 0.0f,
                                                        0.0f, 1);
                           });
}

// ---------------------------------------------------------------------------
// Paint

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

    int TB = 0;
    T = 0;
    for (int i = 0; i < p->GetTransitionCount(); ++i) {
        if (CEffect* pEffect = p->GetTransition(i))
            pEffect->AdjustColors(m_nOccurrence, 0, p->m_nTweenCount, 0, &T, &TB);
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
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
    if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
        || p->HasCssEffectFlag() || p->GetBlendMode() > 1)
        DrawRectOutline(a.pSurface, box, margin, RGB(150, 130, 255));
    else if (p->HasTransition() || p->HasSpinRotate())
        DrawRectOutline(a.pSurface, box, margin, RGB(0, 155, 70));
    return 1;
}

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
    if (MovieWalk walk(GetClipMovie()); !bEmpty && walk.Entered()) {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape == nullptr)
                continue;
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
            // The content's own positions go through the clip's matrix, as
            // in the exported movie: the clip transforms its timeline whole.
            child.fOffsetX = child.fOffsetY = 0.0f;
            child.bFoldTranslation = 1;
            pShape->Paint(child);
        }
    } else {
        // Nothing drawn: the clip's point is what the caller hears of.
        float l = 0, t = 0, r = 0, b = 0;
        GetBoundsF(l, t, r, b, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        PolygonPointF corner{};
        corner.x = l;
        corner.y = t;
        QxMarkDrawnArea(a, &corner, 1, 1);
    }

    CRect box;
    DrawEffectFrame(a, box);
}
