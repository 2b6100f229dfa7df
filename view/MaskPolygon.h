// Coverage kinds of the polygon filler: an outline filled into the clip mask
// as coverage bytes, or into the footprint grid grown by a margin.
#pragma once

#include "view/Polygon.h"

class CShapeFootPrint;

class CMaskPolygon : public CPolygon
{
public:
    CMaskPolygon(CMask* pMask, unsigned nSubLines, unsigned nShift);

    void FillRun(int x0, int x1, int row) override;
    void LeftEdgePixel(int col, int row, long long xL) override;
    void RightEdgePixel(int col, int row, long long xR) override;
};

class CFootPrintPolygon : public CPolygon
{
public:
    explicit CFootPrintPolygon(CShapeFootPrint* pFootPrint);

    // Each run is written grown by 2 cells sideways and 1 up and down.
    void FillRun(int x0, int x1, int row) override;

private:
    CShapeFootPrint* m_pFootPrint;
};
