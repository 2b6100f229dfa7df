// The coverage passes of a shape outline: the outline filled into the clip
// mask, or grown into the footprint grid.
#pragma once

#include "model/PolygonPoint.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CMask;
class CShapeFootPrint;

class CRenderMask
{
public:
    // pPoints: the outline point buffer, x and y in sub-pixel units. The
    // box, zoom, restart flag and origin are carried but not read.
    CRenderMask(CMask* pMask, unsigned nSubLines, unsigned nShift, int nPoints, const PolygonPoint* pPoints,
                const RECT& rcBox, float fZoom, int nRestart, POINT ptOrigin);
    virtual ~CRenderMask();

    void Render();

private:
    CMask* m_pMask;
    unsigned m_n;
    unsigned m_s;
    int m_nPoints;
    const PolygonPoint* m_pPoints;
    RECT m_rcBox;
    float m_fZoom;
    int m_nRestart;
    POINT m_ptOrigin;
};

class CRenderFootPrint
{
public:
    // pPoints: the outline point buffer, x and y in pixels.
    CRenderFootPrint(CShapeFootPrint* pFootPrint, int nPoints, const PolygonPoint* pPoints);
    virtual ~CRenderFootPrint();

    void Render();

private:
    CShapeFootPrint* m_pFootPrint;
    int m_nPoints;
    const PolygonPoint* m_pPoints;
};
