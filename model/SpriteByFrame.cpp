#include "model/SpriteByFrame.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/ClipMovieWalk.h"
#include "model/KeyFrame.h"
#include "model/PolygonPoint.h"
#include "model/RectFloat.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <climits>
#include <vector>

IMPLEMENT_DYNCREATE(CSpriteByFrame, CSymbolByFrame)

namespace {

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

int CSpriteByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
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
    CClipMovieWalk walk(GetClipMovie());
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

