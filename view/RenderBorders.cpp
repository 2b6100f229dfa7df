#include "view/RenderBorders.h"

#include "view/DibSurface.h"
#include "view/Mask.h"

#include <algorithm>
#include <cmath>

// One segment from point p to point i: anti-aliased in the given colour, or
// a plain line from the current position (in the colour set up front) when
// bPlainToo.
void CRenderBorders::Segment(int p, int i, COLORREF cr, bool bPlainToo)
{
    const PolygonPoint& from = m_pPoints[p];
    const PolygonPoint& to = m_pPoints[i];
    const bool bMasked = m_bUseMask && m_pMask && m_pMask->IsInUse();
    if (m_bAntiAliasLines) {
        if (bMasked)
            m_pSurface->MaskedThickLine(m_pMask, from.x, from.y, to.x, to.y, cr, m_nWidth, m_nTransparency);
        else
            m_pSurface->ThickLine(from.x, from.y, to.x, to.y, cr, m_nWidth, m_nTransparency);
    } else if (bPlainToo) {
        if (bMasked)
            m_pSurface->MaskedLineTo(m_pMask, to.x, to.y);
        else
            m_pSurface->LineTo(to.x, to.y);
    }
}

void CRenderBorders::Render()
{
    if (!m_pSurface || !m_pPoints || m_nPoints <= 0)
        return;
    const int N = m_nPoints;
    const int c = std::clamp(m_nClosed, 0, N);
    if (!m_bAntiAliasLines) {
        m_pSurface->SetLineWidth(m_nWidth);
        m_pSurface->SetLineColor(m_crMain);
        m_pSurface->SetLineStyle(0);
        m_pSurface->SetOffset(m_pPoints[N - 1].x, m_pPoints[N - 1].y);
    }
    for (int i = 0; i < c; ++i) {
        if (m_pPoints[i].restart)
            m_pSurface->SetOffset(m_pPoints[i].x, m_pPoints[i].y);
        else
            Segment(i == 0 ? N - 1 : i - 1, i, m_crMain, true);
    }
    if (!m_bContinueInMainColor && !m_bContinueInSecondColor)
        return;
    const COLORREF cr = m_bContinueInMainColor ? m_crMain : m_crSecond;
    for (int i = c; i < N; ++i) {
        // Without a closed part the continuation's first point has nothing
        // before it: it only sets the position.
        if (m_pPoints[i].restart || i == 0)
            m_pSurface->SetOffset(m_pPoints[i].x, m_pPoints[i].y);
        else
            Segment(i - 1, i, cr, m_bContinueInMainColor != 0);
    }
}


void CRenderBordersGL::Segment(int p, int i, COLORREF cr)
{
    auto px = [](float v) {
        const float r = std::round(v);
        return r < -2147483520.0f ? INT32_MIN + 128 : (r > 2147483520.0f ? INT32_MAX - 128 : static_cast<int>(r));
    };
    const PolygonPointF& from = m_pPoints[p];
    const PolygonPointF& to = m_pPoints[i];
    m_pSurface->ThickLine(px(from.x), px(from.y), px(to.x), px(to.y), cr, m_nWidth, m_nTransparency);
}

void CRenderBordersGL::Render()
{
    if (!m_pSurface || !m_pPoints || m_nPoints <= 0)
        return;
    const int N = m_nPoints;
    const int c = std::clamp(m_nClosed, 0, N);
    for (int i = 0; i < c; ++i)
        Segment(i == 0 ? N - 1 : i - 1, i, m_crMain);
    if (!m_bContinueInMainColor && !m_bContinueInSecondColor)
        return;
    const COLORREF cr = m_bContinueInMainColor ? m_crMain : m_crSecond;
    for (int i = std::max(c, 1); i < N; ++i)
        Segment(i - 1, i, cr);
}
