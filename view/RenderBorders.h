// The outline passes of a shape: the segments of the outline drawn on the
// surface, either as the surface's one-pixel lines or as its anti-aliased
// thick lines, optionally through the clip mask. Points 0..c - 1 form the
// closed part; points c..N - 1 an open continuation.
#pragma once

#include "model/PolygonPoint.h"
#include "platform/WinTypes.h"

class CDibSurface;
class CMask;
class CPaintBands;

// What both outline passes are given; TPoint is the outline's point record.
template <typename TPoint>
class TBorderPass
{
public:
    TBorderPass(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bAntiAliasLines, BOOL bContinueInMainColor,
                BOOL bContinueInSecondColor, int nClosed, int nPoints, const TPoint* pPoints, COLORREF crSecond,
                COLORREF crMain, int nWidth, int nTransparency)
        : m_pSurface(pSurface)
        , m_pMask(pMask)
        , m_bUseMask(bUseMask)
        , m_bAntiAliasLines(bAntiAliasLines)
        , m_bContinueInMainColor(bContinueInMainColor)
        , m_bContinueInSecondColor(bContinueInSecondColor)
        , m_nClosed(nClosed)
        , m_nPoints(nPoints)
        , m_pPoints(pPoints)
        , m_crSecond(crSecond)
        , m_crMain(crMain)
        , m_nWidth(nWidth)
        , m_nTransparency(nTransparency < 0 ? 0 : (nTransparency > 255 ? 255 : nTransparency))
    {
    }
    virtual ~TBorderPass() = default;

protected:
    CDibSurface* m_pSurface;
    CMask* m_pMask;
    BOOL m_bUseMask;
    BOOL m_bAntiAliasLines;
    BOOL m_bContinueInMainColor;
    BOOL m_bContinueInSecondColor;
    int m_nClosed;
    int m_nPoints;
    const TPoint* m_pPoints;
    COLORREF m_crSecond;
    COLORREF m_crMain;
    int m_nWidth;
    int m_nTransparency;
};

class CRenderBorders : public TBorderPass<PolygonPoint>
{
public:
    // pPoints: the outline point buffer, x and y in pixels.
    using TBorderPass::TBorderPass;

    void Render();

private:
    // The bands of a repaint that take the segments, when they can.
    CPaintBands* InBands() const;
    // bLoop: the outline is drawn round to its start.
    void Segment(int p, int i, COLORREF cr, bool bPlainToo, bool bLoop);
};

// The outline pass for surfaces that carry an OpenGL context. Surfaces here
// carry none, so the segments are drawn as the surface's anti-aliased thick
// lines, in the order and with the colours the OpenGL pass uses: every
// segment of the closed part (move-to flags are not honoured), then the
// continuation.
class CRenderBordersGL : public TBorderPass<PolygonPointF>
{
public:
    // pPoints: the outline point buffer, x and y as floats in pixels.
    using TBorderPass::TBorderPass;

    void Render();

private:
    void Segment(int p, int i, COLORREF cr, bool bLoop);
};
