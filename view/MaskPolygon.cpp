/*
 * Turns the polygon filler's callbacks into writes: whole runs become spans in the mask or
 * footprint, mask edge pixels partial coverage.
 */
#include "view/MaskPolygon.h"

#include "view/Mask.h"
#include "view/ShapeFootPrint.h"

CMaskPolygon::CMaskPolygon(CMask* pMask, unsigned nSubLines, unsigned nShift)
    : CPolygon(nullptr, pMask, FALSE, TRUE, nSubLines, nShift, FALSE, FALSE)
{
}

void CMaskPolygon::FillRun(int x0, int x1, int row)
{
    m_pMask->FillSpan(x0, x1, row, 255);
}

void CMaskPolygon::LeftEdgePixel(int col, int row, long long xL)
{
    // The pixel's part right of xL: with m_n 16, m_s 4, col 2 and xL 36, a is 12, stored as 191.
    const long long a = static_cast<long long>(m_n) * (col + 1LL) - xL;
    m_pMask->SetCoverage(col, row, static_cast<int>((a * 255) >> m_s));
}

void CMaskPolygon::RightEdgePixel(int col, int row, long long xR)
{
    // Mirrored: the pixel's part left of xR.
    const long long a = xR - static_cast<long long>(col) * m_n;
    m_pMask->SetCoverage(col, row, static_cast<int>((a * 255) >> m_s));
}

CFootPrintPolygon::CFootPrintPolygon(CShapeFootPrint* pFootPrint)
    : CPolygon(nullptr, nullptr, FALSE, TRUE, 1, 0, FALSE, FALSE)
    , m_pFootPrint(pFootPrint)
{
    // A run just outside the grid still grows into it.
    if (pFootPrint)
        SetTargetSize(pFootPrint->GetWidth() + 2, pFootPrint->GetHeight() + 1);
}

void CFootPrintPolygon::FillRun(int x0, int x1, int row)
{
    // A run 5..8 in row 3 marks 4..9 in rows 2 and 4, and 3..10 in row 3.
    m_pFootPrint->FillSpan(x0 - 1, x1 + 1, row - 1, 1);
    m_pFootPrint->FillSpan(x0 - 2, x1 + 2, row, 1);
    m_pFootPrint->FillSpan(x0 - 1, x1 + 1, row + 1, 1);
}
